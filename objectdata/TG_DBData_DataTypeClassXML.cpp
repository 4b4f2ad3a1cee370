// An object stored as class XML text in a field of loaded measurement records, read through
// the class XML reader that refuses damaged documents and leaves the object unchanged.
#include "objectdata/TG_DBData_DataType.h"
#include "objectmodel/Quarlo.XML.h"
#include "tables/TG_Record.h"

bool TGClass_DBData_DataType::QuarloClassNeeded(TG_Quarlo& AObject, int AFieldIndex) const {
  if (!StateLoaded || !FLoaded || FLoaded->RecordCount() == 0) return false;
  const QString text = FLoaded->GetRecord(0)->GetValue(AFieldIndex);
  if (text.isEmpty()) return false;
  LoadFromClassXMLString(AObject, text);
  return true;
}
