// Layer records (a main record with its components, or plain layers in depth order) and
// detail records of a master key.
#include <cmath>

#include "base/NumberText.h"
#include "tables/TG_Record.h"
#include "tables/TG_RecordValues.h"
#include "tables/TG_Table.h"

namespace {
// A record's depth as GetValueReal reads it, from the value in place (no copy of its text).
double DepthOf(const TGClass_Record* R, int Field) {
  if (!R) return std::nan("");
  const TMEMClass_RecordValue* v =
      Field >= 0 && Field <= 0xFFFF ? R->MEMValues().GetRecordValue(quint16(Field)) : nullptr;
  return v ? TextToFloatOrNaN(v->Value) : std::nan("");
}
}  // namespace

// Adds a record at APosition, or at the end for -1. With components, ALayerID -1 starts a new
// layer whose main record has counter 0; another id adds a component to that layer.
TGClass_Record* TGClass_Table::CreateLayerRecord(qint32 ALayerID, int APosition) {
  TGClass_TableData* data = TableData();
  const qint32 id = data->RecordIDs_GetFreeRecordID();
  TGClass_Record* record = APosition == -1 ? data->AppendRecord() : data->InsertRecord(APosition);
  record->RecordID = id;
  record->SetRecordState(trst_update);
  // The defaults go in first, so that the layer id, counter and number set below win over them.
  SetDefaultValues(record);
  TGClass_TableStructure* structure = GetTableStructure();
  if (structure->LayerHasComponents()) {
    const int idField = structure->GetDepthLayerIDFld();
    const int cntField = structure->GetDepthLayerCntFld();
    if (ALayerID == -1) {
      record->SetValueInt(idField, data->LAYER_GetFreeLayerID(idField));
      record->SetValueInt(cntField, 0);
    } else {
      // The free counter is asked for before the layer id is written into the new record.
      record->SetValueInt(cntField, data->LAYER_GetFreeLayerCntr(ALayerID, idField, cntField));
      record->SetValueInt(idField, ALayerID);
    }
  }
  if (structure->TableType() == 19) {
    bool ok = false;
    // Characters 5 to 8 of the descriptor are read as a number, so "ABCD0012" gives 12. If they
    // are not a number, field 2 keeps its default.
    const int number = TableDescriptor().mid(4, 4).toInt(&ok);
    if (ok) record->SetValueInt(2, number);
  }
  return record;
}

// Deleting a main record takes all components of its layer with it, while deleting a component
// removes only that one.
void TGClass_Table::DeleteObjectRecord(TGClass_Record* ARecord) {
  if (!ARecord) return;
  TGClass_TableStructure* structure = GetTableStructure();
  if (structure->LayerHasComponents()) {
    const int idField = structure->GetDepthLayerIDFld();
    const int cntField = structure->GetDepthLayerCntFld();
    if (ARecord->GetValueInt(cntField) == 0) {
      const qint32 layer = ARecord->GetValueInt(idField);
      // Running backwards keeps the indexes still to be visited valid after a deletion. ARecord
      // itself is spared here, since it is still needed for the search below.
      for (int i = RecordCount() - 1; i >= 0; --i) {
        TGClass_Record* r = GetRecord(i);
        if (r != ARecord && r->GetValueInt(idField) == layer) DeleteRecord(i);
      }
    }
  }
  // The position is looked up only now, because the deletions above may have moved the record.
  const int index = TableData()->IndexOf(ARecord);
  if (index >= 0) DeleteRecord(index);
}

// AIndex counts matching records and not table rows. With ALayerID -1 the main records are
// counted, otherwise the components of that layer. With counters 0, 1, 0 in the table, main index
// 1 is the third row.
TGClass_Record* TGClass_Table::FindRecord(int AIndex, qint32 ALayerID, int ALayerIDFld, int ALayerCntFld) const {
  if (AIndex < 0) return nullptr;
  int counted = -1;
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    const qint32 counter = r->GetValueInt(ALayerCntFld);
    const bool counts = ALayerID == -1 ? counter == 0 : (r->GetValueInt(ALayerIDFld) == ALayerID && counter > 0);
    if (counts && ++counted == AIndex) return r;
  }
  return nullptr;
}

// AIndex receives the rank among the main records, which FindRecord accepts with layer id -1. A
// null result does not reset it, so the returned pointer has to be tested and not the index.
TGClass_Record* TGClass_Table::FindMainRecord(qint32 ALayerID, int ALayerIDFld, int ALayerCntFld, int& AIndex) const {
  AIndex = -1;
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    if (r->GetValueInt(ALayerCntFld) != 0) continue;
    ++AIndex;
    if (r->GetValueInt(ALayerIDFld) == ALayerID) return r;
  }
  return nullptr;
}

TGClass_Record* TGClass_Table::FindMainRecord(const TGClass_Record* AGRecord, int& AMainIndex) const {
  AMainIndex = -1;
  if (!AGRecord) return nullptr;
  TGClass_TableStructure* structure = GetTableStructure();
  if (!structure->LayerHasComponents()) {
    // Without components each record is its own main record, and the index is simply its position
    // in the table.
    AMainIndex = TableData()->IndexOf(AGRecord);
    return const_cast<TGClass_Record*>(AGRecord);
  }
  const int idField = structure->GetDepthLayerIDFld();
  const int cntField = structure->GetDepthLayerCntFld();
  return FindMainRecord(AGRecord->GetValueInt(idField), idField, cntField, AMainIndex);
}

// Translates a table row into the rank of its main record and, for a component, its rank within
// the layer. ASubDS stays -1 when the row is the main record itself.
bool TGClass_Table::FindLayerRecord(int ARecordIndex, int ALayerIDFld, int ALayerCntFld, qint32& ALayerID,
                                    int& AMainDS, int& ASubDS) const {
  ALayerID = -1;
  AMainDS = -1;
  ASubDS = -1;
  TGClass_Record* record = FindRecord(ARecordIndex);
  if (!record) return false;
  ALayerID = record->GetValueInt(ALayerIDFld);
  // Without a main record AMainDS keeps what the look-up left: the number of main records - 1.
  TGClass_Record* main = FindMainRecord(ALayerID, ALayerIDFld, ALayerCntFld, AMainDS);
  if (!main) return false;
  if (main == record) return true;
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    if (r->GetValueInt(ALayerIDFld) != ALayerID || r->GetValueInt(ALayerCntFld) <= 0) continue;
    ++ASubDS;
    if (r == record) return true;
  }
  return false;
}

// Remembers the last main record passed on the way. Null means either that the layer is the first
// one or that it was not found.
TGClass_Record* TGClass_Table::FindPreviousMainRecord(qint32 ALayerID, int ALayerIDFld, int ALayerCntFld) const {
  TGClass_Record* previous = nullptr;
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    if (r->GetValueInt(ALayerCntFld) != 0) continue;
    if (r->GetValueInt(ALayerIDFld) == ALayerID) return previous;
    previous = r;
  }
  return nullptr;
}

// Gathers the field indexes once, so that a loop over many layers can pass them on instead of
// looking them up for each record.
TLayerDepthFields TGClass_Table::LayerDepthFields() const {
  TLayerDepthFields fields;
  TGClass_TableStructure* structure = GetTableStructure();
  fields.Components = structure->LayerHasComponents();
  fields.To = structure->GetDepthToFldNr();
  if (fields.Components) {
    fields.From = structure->GetDepthFromFldNr();
    fields.LayerID = structure->GetDepthLayerIDFld();
    fields.LayerCnt = structure->GetDepthLayerCntFld();
  }
  return fields;
}

void TGClass_Table::GetLayerTopBottom(const TGClass_Record* ALayerRecord, double& ADepthFrom, double& ADepthTo,
                                      bool& ATopCalculated, bool& ABottomCalculated) const {
  // No layer record asks for no fields (the structure may be missing then).
  GetLayerTopBottom(ALayerRecord, -1, ALayerRecord ? LayerDepthFields() : TLayerDepthFields(), ADepthFrom, ADepthTo,
                    ATopCalculated, ABottomCalculated);
}

// Works out top and bottom of a layer from the stored depths. With components, a main record
// reaches from the end depth of the previous main record to its own; plain layers take their
// neighbours in table order. AIndexHint and AMemo only save searching and parsing. A memo must not
// be reused after depths or the order of records have changed, since its depth is not read again.
void TGClass_Table::GetLayerTopBottom(const TGClass_Record* ALayerRecord, int AIndexHint,
                                      const TLayerDepthFields& AFields, double& ADepthFrom, double& ADepthTo,
                                      bool& ATopCalculated, bool& ABottomCalculated, TLayerDepthMemo* AMemo) const {
  ADepthFrom = 0;
  ADepthTo = 0;
  ATopCalculated = false;
  ABottomCalculated = false;
  if (!ALayerRecord) return;
  const int toField = AFields.To;
  if (AFields.Components) {
    const int idField = AFields.LayerID;
    const int cntField = AFields.LayerCnt;
    const qint32 layer = ALayerRecord->GetValueInt(idField);
    if (ALayerRecord->GetValueInt(cntField) != 0) {
      int mainIndex = -1;
      // The range of the main record is taken first as a fallback. With main records ending at 2
      // and 5, a component of the second one without depths of its own gets 2 to 5.
      if (TGClass_Record* main = FindMainRecord(layer, idField, cntField, mainIndex)) {
        ADepthTo = DepthOf(main, toField);
        if (TGClass_Record* before = FindRecord(mainIndex - 1, -1, idField, cntField))
          ADepthFrom = DepthOf(before, toField);
      }
      const int fromField = AFields.From;
      // A depth stored in the component wins over the fallback; the flag tells the caller that the
      // value was derived.
      if (!ALayerRecord->GetValueEmpty(fromField)) ADepthFrom = ALayerRecord->GetValueReal(fromField);
      else ATopCalculated = true;
      if (!ALayerRecord->GetValueEmpty(toField)) ADepthTo = ALayerRecord->GetValueReal(toField);
      else ABottomCalculated = true;
    } else {
      ADepthTo = DepthOf(ALayerRecord, toField);
      if (TGClass_Record* previous = FindPreviousMainRecord(layer, idField, cntField))
        ADepthFrom = DepthOf(previous, toField);
    }
    return;
  }
  const TGClass_TableData* data = TableData();
  // The hint counts only if that row really holds this record; otherwise the record is searched
  // for.
  const int index = AIndexHint >= 0 && AIndexHint < data->RecordCount() && data->Record(AIndexHint) == ALayerRecord
                        ? AIndexHint
                        : data->IndexOf(ALayerRecord);
  const auto depthOf = [AMemo, toField](const TGClass_Record* R) {
    return AMemo && R && R == AMemo->Record ? AMemo->Depth : DepthOf(R, toField);
  };
  const double x = depthOf(ALayerRecord);
  ADepthTo = x;
  // Negative depths lie above zero level, and there the record's own depth is the top. With -3
  // followed by -1 the layer reaches from -3 to -1.
  if (x < 0) {
    ADepthFrom = x;
    TGClass_Record* next = FindRecord(index + 1);
    // The last layer, or one followed by a positive depth, ends at 0. A next depth that is NaN
    // stays NaN, because std::min returns its first argument then.
    ADepthTo = next ? std::min(depthOf(next), 0.0) : 0.0;
  } else if (const TGClass_Record* previous =
                 index <= 0                                                  ? nullptr
                 : AMemo && AMemo->Data == data && AMemo->Record && AMemo->Index == index - 1
                     ? AMemo->Record
                     : FindRecord(index - 1)) {
    const double p = depthOf(previous);
    // After a negative depth the first layer below zero level starts at 0: -1 followed by 4 gives
    // 0 to 4. After 2 it starts at 2.
    ADepthFrom = p < 0 ? 0.0 : p;
  }
  // Leaves this record for the next call, so a walk down the table finds its previous record and
  // that depth already read.
  if (AMemo) *AMemo = {data, ALayerRecord, index, x};
}

void TGClass_Table::GetLayerTopBottom(const TGClass_Record* ALayerRecord, double& ADepthFrom,
                                      double& ADepthTo) const {
  bool top = false, bottom = false;
  GetLayerTopBottom(ALayerRecord, ADepthFrom, ADepthTo, top, bottom);
}

bool TGClass_Table::CheckLayerRecordRange(const TGClass_Record* ALayerRecord, int I, bool IsNullBased,
                                          bool IsDepthNumb, int DepthFromFld, int DepthToFld, double& ADepthFrom,
                                          double& ADepthTo) const {
  // The records and their count are asked for only on the paths that read the next record.
  const auto last = [&](const TGClass_TableData& AData) { return I >= AData.RecordCount() - 1; };
  const auto next = [&](const TGClass_TableData& AData) {
    return I + 1 >= 0 && I + 1 < AData.RecordCount() ? AData.Record(I + 1) : nullptr;
  };
  if (IsNullBased && !IsDepthNumb) {
    const TGClass_TableData& data = *TableData();
    if (!last(data)) {
      // Here a layer ends where the next record's depth value lies, so with 0, 3 and 7 record 1
      // gets the bottom 7.
      ADepthTo = DepthOf(next(data), DepthToFld);
      return true;
    }
    ADepthTo = DepthOf(ALayerRecord, DepthToFld);
    return false;
  }
  const double a = DepthOf(ALayerRecord, DepthToFld);
  ADepthTo = a;
  if (DepthFromFld != -1 || IsDepthNumb) {
    const double b = DepthOf(ALayerRecord, DepthFromFld);
    // An empty or non-negative start depth leaves ADepthFrom as the caller set it.
    if (std::isnan(b) || !(b < 0)) return true;
    ADepthFrom = b;
    if (DepthFromFld != -1) return true;
    ADepthTo = std::min(ADepthTo, 0.0);
    return true;
  }
  if (!(a < 0)) return true;
  ADepthFrom = a;
  const TGClass_TableData& data = *TableData();
  if (last(data)) {
    ADepthTo = 0;
    return true;
  }
  // As with the plain layers, a negative record reaches to the next depth but not beyond 0: -2
  // followed by 5 gives -2 to 0.
  ADepthTo = std::min(DepthOf(next(data), DepthToFld), 0.0);
  return true;
}

// Keys are compared exactly, including case, and an empty master key counts the records whose key
// is empty.
int TGClass_Table::DetailRecordCount(int ADetailKeyIndex, const QString& AMasterKey) const {
  int n = 0;
  for (int i = 0; i < RecordCount(); ++i) n += GetRecord(i)->GetValue(ADetailKeyIndex) == AMasterKey ? 1 : 0;
  return n;
}

// ARecordIndex counts only the records of this master key, from 0. It is the inverse of
// GetDetailRecordIndex.
TGClass_Record* TGClass_Table::FindDetailRecord(int ARecordIndex, int ADetailKeyIndex,
                                                const QString& AMasterKey) const {
  if (ARecordIndex < 0) return nullptr;
  int n = -1;
  for (int i = 0; i < RecordCount(); ++i)
    if (GetRecord(i)->GetValue(ADetailKeyIndex) == AMasterKey && ++n == ARecordIndex) return GetRecord(i);
  return nullptr;
}

// The result is -1 when the record belongs to another master key or is not in the table.
int TGClass_Table::GetDetailRecordIndex(const TGClass_Record* ADetailARecord, int ADetailKeyIndex,
                                        const QString& AMasterKey) const {
  int n = -1;
  for (int i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* r = GetRecord(i);
    if (r->GetValue(ADetailKeyIndex) != AMasterKey) continue;
    ++n;
    if (r == ADetailARecord) return n;
  }
  return -1;
}
