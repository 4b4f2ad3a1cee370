#include "objecttypes/Quarlo.ObjectTypeClasses.h"

#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "tables/Quarlo.TableClasses.h"

const QList<TQuarloClassRow>& ObjectTypeClassTable() {
  // The dictionary registration's classes are the dictionaries' (DictionaryClassTable); no
  // class of this folder is persistent yet.
  static const QList<TQuarloClassRow> rows;
  return rows;
}

void RegisterObjectTypeClasses() {
  RegisterDictionaryClasses();
  RegisterTableClasses();
  RegisterQuarloClassTable(ObjectTypeClassTable());
}
