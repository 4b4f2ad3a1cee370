#include "navigation/DB_TREE.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "queries/QueryClasses.h"

namespace {
// The nodes are run-time objects, never stored: no exchange forms.
const QList<TQuarloClassRow>& NavigationClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TQOM_Elementar::StaticClass()},       {TQOMDB_Databases::StaticClass()},   {TQOMDB_DatabaseGroup::StaticClass()},
      {TQOMDB_Database::StaticClass()},      {TQOMDB_Project::StaticClass()},     {TQOMDB_Objects::StaticClass()},
      {TQOMDB_MesPoints::StaticClass()},     {TQOMDB_ObjectQuery::StaticClass()}, {TQOMDB_Object::StaticClass()},
  };
  return rows;
}
}  // namespace

void RegisterNavigationClasses() {
  RegisterQueryClasses();
  RegisterObjectDataClasses();
  RegisterQuarloClassTable(NavigationClassTable());
}
