#include "objecttypes/Quarlo.ObjectTypeClasses.h"

#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "objecttypes/TG_DictionaryRegistration.h"

#include "tables/Quarlo.TableClasses.h"

const QList<TQuarloClassRow>& ObjectTypeClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_DRI_DBOption::StaticClass(), QuarloJSONForm},
      {TGClass_DictionaryRegistrationItem::StaticClass(), QuarloJSONForm},
      {TGClass_DictionaryRegistrationItems::StaticClass(), QuarloJSONForm},
      {TGClass_DictionaryRegistration::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterObjectTypeClasses() {
  RegisterDictionaryClasses();
  RegisterTableClasses();
  RegisterQuarloClassTable(ObjectTypeClassTable());
}
