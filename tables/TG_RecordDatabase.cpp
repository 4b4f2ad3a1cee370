// The exchange of records with the command data records of the database layer (which lies
// below the tables, so these are plain calls).
#include <algorithm>

#include "base/EXT_EXC.h"
#include "database/QXO_CORE.h"
#include "tables/TG_Record.h"

void TGClass_Record::AssignToDFRecord(TQXO_DF_DataRecord& Destination) const {
  Destination.ColEntries.clear();
  for (const TMEMClass_RecordValue* v : MEMValues().List()) {
    // The command record holds each field once; a record filled twice for one field by a
    // loader cannot be written.
    if (!Destination.ColEntries.emplace(int(v->FieldIndex), v->Value).second)
      throw EQuarloError::CreateStr(QStringLiteral("Duplicate field index %1 in a command data record").arg(v->FieldIndex),
                                    EC_QXO_Error);
  }
  // No value is NULL in the command record, never an empty text.
  Destination.ColEntries.erase_if([](const auto& entry) { return entry.second.isEmpty(); });
}

void TGClass_Record::AssignFromDFRecord(const TQXO_DF_DataRecord& Source) {
  Clear();
  RecordID = Source.RecID;
  for (const auto& [field, value] : Source.ColEntries) AddValue(field, value);
}

TQXO_DF_DataRecord* TGClass_Record::AddDFRecord(TQXO_DF_ExecuteCommand& ExecuteCommand) const {
  TQXO_DF_DataRecord* record = ExecuteCommand.AppendRecord();
  AssignToDFRecord(*record);
  return record;
}
