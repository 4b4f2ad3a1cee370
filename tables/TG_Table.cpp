#include "tables/TG_Table.h"

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_Records = 5210;
}

TGClass_Record* TGClass_TableData::Record(int Index) const { return QuarloCast<TGClass_Record>(At(Index)->AsQuarlo()); }

TGClass_Record* TGClass_TableData::AppendRecord() {
  return QuarloCast<TGClass_Record>(AddClassToCollection(TGClass_Record::StaticClass()));
}

TGClass_Record* TGClass_TableData::AppendRecord(qint32 ARecordID, bool ARecordUpdated) {
  TGClass_Record* record = AppendRecord();
  record->RecordID = ARecordID;
  if (ARecordUpdated) record->SetRecordState(trst_update);
  return record;
}

int TGClass_TableData::FindRecordIndexByFieldValue(int AFieldIndex, const QString& AValue) const {
  for (int i = 0; i < Count(); ++i)
    if (Record(i)->GetValue(AFieldIndex) == AValue) return i;
  return -1;
}

TGClass_Record* TGClass_TableData::FindRecordByFieldValue(int AFieldIndex, const QString& AValue) const {
  const int i = FindRecordIndexByFieldValue(AFieldIndex, AValue);
  return i < 0 ? nullptr : Record(i);
}

QString TGClass_TableData::GetUserClassName() { return ResStr(QX_Records); }

void TGClass_TableData::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_Record::StaticClass();
  CollectionOptions.OrderImportant = false;
}

// ---------------------------------------------------------------------------------------

void TGClass_Table::InitProperties() {
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
  InitVariantQuarloClass(3);
}

TGClass_TableStructure* TGClass_Table::GetTableStructure() const {
  if (TGClass_TableStructure* own = TableStructureInstance()) return own;
  throw EQuarloError::CreateStr(QStringLiteral("TGClass_Table: no table structure"));
}

bool TGClass_Table::EmptyTableClassData() const {
  TG_Quarlo* data = TableClassData();
  return data && data->ClassType() == TG_Quarlo::StaticClass();
}

QString TGClass_Table::StructureDescriptor() const { return GetTableStructure()->StructureDescriptor(); }

QString TGClass_Table::TableDescriptor() const {
  const QString own = DataDescriptor();
  return own.isEmpty() ? StructureDescriptor() : own;
}

QString TGClass_Table::DisplayName() const {
  TGClass_TableDescription* description = GetTableStructure()->Description();
  const QString name = description ? description->DisplayNameCLDefault() : QString();
  return name.isEmpty() ? TableDescriptor() : name;
}

int TGClass_Table::FindFieldIndex(const QString& FieldName) const {
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  return fields ? fields->FindFieldIndex(FieldName) : -1;
}

TGClass_Record* TGClass_Table::FindRecord(int AIndex) const {
  return AIndex >= 0 && AIndex < RecordCount() ? GetRecord(AIndex) : nullptr;
}

int TGClass_Table::FindMainRecord(const TGClass_Record& ARecord) const {
  const int index = TableData()->IndexOf(&ARecord);
  if (index < 0) return -1;
  TGClass_TableStructure* structure = GetTableStructure();
  const int idField = structure->GetDepthLayerIDFld();
  const int cntField = structure->GetDepthLayerCntFld();
  if (!structure->LayerHasComponents()) return index;
  // The main records in table order, counted: the first of the record's layer gives its
  // main index.
  const qint32 layerID = ARecord.GetValueInt(idField);
  int mainIndex = -1;
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    if (r->GetValueInt(cntField) != 0) continue;
    ++mainIndex;
    if (r->GetValueInt(idField) == layerID) return mainIndex;
  }
  return -1;
}

qint32 TGClass_Table::GetImageIndex() { return GetTableStructure()->GetImageIndex(); }

bool TGClass_Table::CollectionCompareItemID(QString& ID) {
  ID = TableDescriptor();
  return true;
}
