/*
 * Hands the classes of the navigation tree's nodes to the class registration.
 * RegisterNavigationClasses is the entry: it asks the once-guard whether the work is due, has the
 * query and object data classes registered first, and then passes on the table of class
 * descriptors.
 */
#include "navigation/DB_TREE.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "queries/QueryClasses.h"

namespace {
// The nodes are run-time objects, never stored: no exchange forms. The node classes the
// identifier tables do not name (the other system item nodes) need no row.
const QList<TQuarloClassRow>& NavigationClassTable() {
  // Built at the first call, so the StaticClass() calls run then and not during static
  // initialisation; the returned reference stays valid after the call.
  static const QList<TQuarloClassRow> rows{
      {TQOM_Elementar::StaticClass()},       {TQOMDB_Databases::StaticClass()},   {TQOMDB_DatabaseGroup::StaticClass()},
      {TQOMDB_Database::StaticClass()},      {TQOMDB_Project::StaticClass()},     {TQOMDB_Objects::StaticClass()},
      {TQOMDB_MesPoints::StaticClass()},     {TQOMDB_ObjectQuery::StaticClass()}, {TQOMDB_Object::StaticClass()},
      {TQOMDB_MesQuery::StaticClass()},      {TQOMDB_MesPoint::StaticClass()},    {TQOMDB_MesSelection::StaticClass()},
      {TQOMDB_Documents::StaticClass()},     {TQOMDB_DocumentElement::StaticClass()},
      {TQOMSY_System::StaticClass()},        {TQOMSY_ObjectTypes::StaticClass()}, {TQOMSY_ObjectType::StaticClass()},
      {TQOMSY_Dictionaries::StaticClass()},  {TQOMSY_Dictionary::StaticClass()},  {TQOMSY_DataTypes::StaticClass()},
      {TQOMSY_DataType::StaticClass()},      {TQOMSY_Folder::StaticClass()},      {TQOM_Quarlo::StaticClass()},
  };
  return rows;
}
}  // namespace

void RegisterNavigationClasses() {
  // The guard is keyed by this function's own address. A call that is not due returns before it
  // reaches the two registrations this one builds on.
  const TQuarloRegistrationOnce once(&RegisterNavigationClasses);
  if (!once.Due()) return;
  RegisterQueryClasses();
  RegisterObjectDataClasses();
  RegisterQuarloClassTable(NavigationClassTable());
}
