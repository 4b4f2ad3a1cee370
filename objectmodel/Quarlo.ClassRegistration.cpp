/*
 * Puts the persistent classes into the class registry at start-up, by way of tables of class rows.
 * The identifier tables go in first, because a row without an identifier finds its number there by
 * class name. RegisterQuarloClassTable then binds each class to its number and, where the row asks
 * for it, sets its JSON attributes. The registry is the shared state that later lookups by
 * identifier or name read.
 */
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include <stdexcept>

#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.GISClassIDs.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/TG_DocumentRecords.h"
#include "objectmodel/TG_QuarloCxViews.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

QList<TG_QuarloClass> QuarloClassesOf(const QList<TQuarloClassRow>& Rows) {
  QList<TG_QuarloClass> classes;
  for (const TQuarloClassRow& row : Rows) classes.append(row.Class);
  return classes;
}

void RegisterQuarloClassTable(const QList<TQuarloClassRow>& Rows) {
  TG_ClassRegistry& registry = QuarloClassRegistry();
  for (const TQuarloClassRow& row : Rows) {
    const QString name = row.Class->ClassName();
    quint16 id = row.ClassID;
    // Zero means that the number comes from the registry entry of the same name, so the identifier
    // tables must have been registered before.
    if (id == 0) {
      const TG_ClassRegistryEntry* entry = registry.EntryByName(name);
      if (!entry)
        throw std::runtime_error(("Class not in the identifier tables: " + name).toStdString());
      id = entry->QuarloClassGUID;
    }
    RegisterQuarloClass(row.Class, id);  // refuses an identifier held under another name
    // The attribute table is built from the class's own declaration, so a row needs only the
    // option.
    if (row.Options & QuarloJSONForm)
      RegisterQuarloAttributes(row.Class, QuarloAttributesFromDeclarations(row.Class));
  }
}

const QList<TQuarloClassRow>& ObjectModelClassTable() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const QList<TQuarloClassRow> rows{
      {TGClass_QuarloCollection::StaticClass()},
      {TGClass_String::StaticClass()},
      {TGClass_StringResourceEntry::StaticClass()},
      {TGClass_StringResources::StaticClass()},
      {TGClass_StringList::StaticClass()},
      {TGClass_IDList::StaticClass()},
      {TGClass_FloatList::StaticClass()},
      {TGClass_LocalizeString::StaticClass(), QuarloJSONForm},
      {TGClass_LocalizeStrings::StaticClass()},
      {TGClass_QuarloCompareResult::StaticClass()},
      {TGClass_QuarloCxColumn::StaticClass()},
      {TGClass_QuarloCxColumns::StaticClass()},
      {TGClass_QuarloCxView::StaticClass()},
      {TGClass_QuarloCxFilter::StaticClass()},
      {TGClass_QuarloCxFilters::StaticClass()},
      {TGClass_QuarloCxViews::StaticClass()},
      {TGClass_QuarloCxUserView::StaticClass()},
      {TGClass_ADC_NewDocument::StaticClass()},
      {TGClass_ADC_NewRTFTemplate::StaticClass()},
      {TGClass_CommandScript::StaticClass()},
      {TGClass_CommandScripts::StaticClass()},
  };
  return rows;
}

const QList<TG_QuarloClass>& ObjectModelClasses() {
  static const QList<TG_QuarloClass> classes = QuarloClassesOf(ObjectModelClassTable());
  return classes;
}

void RegisterObjectModelClasses() {
  const TQuarloRegistrationOnce once(&RegisterObjectModelClasses);
  // Other folders' routines call this one first, so it can be reached repeatedly.
  if (!once.Due()) return;
  RegisterQuarloDataClassIDs();
  RegisterQuarloClassIDs();
  // The GIS identifiers may already have been registered on their own.
  if (!GISClassIDsRegistered()) RegisterGISClassIDs();
  // Must come last: these rows carry no identifier and would be refused if their names were not
  // yet known.
  RegisterQuarloClassTable(ObjectModelClassTable());
}
