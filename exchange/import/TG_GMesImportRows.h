#pragma once
// The state of an import row that the build, the samples mode and the general-data import
// share: the row's import record, whether it is to be written, whether it holds a value.
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "tables/TG_Record.h"

namespace gmes_import {

// The import record of a row; nullptr for none.
inline TGClass_GMesImportRecordInfo* InfoOf(const TGClass_Record* ARecord) {
  return ARecord ? QuarloDynCast<TGClass_GMesImportRecordInfo>(ARecord->RecordClassData()) : nullptr;
}

// Whether the row is to be written (new or updated): the record answers from its import
// record.
inline bool ToImport(const TGClass_Record* ARecord) { return ARecord && ARecord->GMesImportStateImport(); }

// Whether one of the row's first AFields fields holds more than blanks.
inline bool RowHasValues(const TGClass_Record& ARow, int AFields) {
  for (int i = 0; i < AFields; ++i)
    if (!ARow.GetValue(i).trimmed().isEmpty()) return true;
  return false;
}

}  // namespace gmes_import
