// The item model of one grid level over the table's own records.
#include <QBrush>

#include "gui/grid/QuarloCxGrid.h"
#include "objecttypes/TG_Mask.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

// AMasterKeyIndex is a field of the master's table and ADetailKeyIndex a field of ATable: a row
// belongs to this level when its detail key field holds the master record's key value.
TQuarloCxDataSource::TQuarloCxDataSource(TGClass_Table* ATable, int AMasterKeyIndex, int ADetailKeyIndex,
                                         QObject* AParent)
    : QAbstractTableModel(AParent),
      FQuarloTable(ATable),
      FMasterKeyIndex(AMasterKeyIndex),
      FDetailKeyIndex(ADetailKeyIndex) {}

// Captions are replaced by empty strings, one for each column, so they have to be filled after
// this call.
void TQuarloCxDataSource::SetFieldList(const QList<int>& AFields) {
  beginResetModel();
  FFields = AFields;
  Captions = QStringList(FFields.size(), QString());
  endResetModel();
}

TGClass_FieldDef* TQuarloCxDataSource::FieldDefOfColumn(int AColumn) const {
  const int field = FieldIndexOfColumn(AColumn);
  if (field < 0 || !FQuarloTable) return nullptr;
  return FQuarloTable->TableStructure()->FieldDefs()->Field(field);
}

// Another master record means another key and so another set of rows, which is why the whole model
// is reset.
void TQuarloCxDataSource::SetMasterRecordIndex(int AIndex) {
  if (AIndex == FMasterRecordIndex) return;
  beginResetModel();
  FMasterRecordIndex = AIndex;
  endResetModel();
}

// The chain from the top-most master down to this level; the last relation's key is the
// key of this level's rows.
QString TQuarloCxDataSource::MasterKey() const {
  // A level without a master has no key. For details, an empty result means that no master record
  // could be resolved, and the callers then treat the level as having no rows.
  if (!FMaster) return {};
  std::vector<TMasterRelation> chain;
  const TQuarloCxDataSource* level = this;
  const TQuarloCxDataSource* master = FMaster;
  // Climbs from this level and inserts at the front, so the chain ends up with the top-most master
  // first. It stops at a level that has no master record chosen; the relation below that level
  // then finds no record and the key comes out empty.
  while (master && level->FMasterRecordIndex != -1) {
    TMasterRelation relation;
    relation.RecordIndex = level->FMasterRecordIndex;
    relation.MasterDataSource = const_cast<TQuarloCxDataSource*>(master);
    relation.DetailDataSource = const_cast<TQuarloCxDataSource*>(level);
    relation.ParentRecordIndex = master->FMaster ? master->FMasterRecordIndex : -1;
    chain.insert(chain.begin(), relation);
    level = master;
    master = master->FMaster;
  }
  if (chain.empty()) return {};
  // Points into the chain's own elements, which is valid because the chain does not change size
  // during the loop.
  const QString* previousKey = nullptr;
  for (TMasterRelation& relation : chain) {
    TGClass_Table* table = relation.MasterDataSource->FQuarloTable;
    TGClass_Record* record = nullptr;
    // The top-most record is found by its table index. Lower down, the index counts only among the
    // details of the previous key. For levels A, B and C, the record in A gives the key that
    // selects the rows of B, and the chosen row of B gives the key for C.
    if (relation.ParentRecordIndex == -1 && !relation.MasterDataSource->FMaster)
      record = table->FindRecord(relation.RecordIndex);
    else if (previousKey && !previousKey->isEmpty())
      record = table->FindDetailRecord(relation.RecordIndex, relation.MasterDataSource->FDetailKeyIndex, *previousKey);
    // A record that is not found leaves the key empty, which makes the lower relations fail as
    // well.
    if (record) relation.Key = record->GetValue(relation.DetailDataSource->FMasterKeyIndex);
    previousKey = &relation.Key;
  }
  return chain.back().Key;
}

// The key is worked out anew at each call, so the count follows the current master record. An
// empty key gives 0 instead of counting details whose key field is empty.
int TQuarloCxDataSource::RecordCount() const {
  if (!FQuarloTable) return 0;
  if (!FMaster) return FQuarloTable->RecordCount();
  const QString key = MasterKey();
  return key.isEmpty() ? 0 : FQuarloTable->DetailRecordCount(FDetailKeyIndex, key);
}

// At the top level the index is the table's record index; in a detail level it is the position
// among the records with the master's key. IndexOfRecord is the reverse and follows the same
// distinction.
TGClass_Record* TQuarloCxDataSource::GetRecordHandle(int ARecordIndex) const {
  if (ARecordIndex < 0 || !FQuarloTable) return nullptr;
  if (!FMaster) return FQuarloTable->FindRecord(ARecordIndex);
  const QString key = MasterKey();
  return key.isEmpty() ? nullptr : FQuarloTable->FindDetailRecord(ARecordIndex, FDetailKeyIndex, key);
}

int TQuarloCxDataSource::IndexOfRecord(const TGClass_Record* ARecord) const {
  if (!ARecord) return -1;
  if (!FMaster) return ARecord->RecordIndex();
  const QString key = MasterKey();
  return key.isEmpty() ? -1 : FQuarloTable->GetDetailRecordIndex(ARecord, FDetailKeyIndex, key);
}

// Prepares the validation options on first use, so the type is known even for a field nobody has
// asked about yet. A missing table or field gives VNoV, which sends GetValue and SetValue to their
// plain text branch.
TVAL_VType TQuarloCxDataSource::FieldVType(int AFieldIndex) const {
  if (!FQuarloTable || AFieldIndex < 0) return VNoV;
  TGClass_FieldDef* field = FQuarloTable->TableStructure()->FieldDefs()->Field(AFieldIndex);
  if (!field) return VNoV;
  if (!field->ValidateOptions) FQuarloTable->TableStructure()->PrepareFieldValidationOptions(field);
  return field->ValidateOptions ? field->ValidateOptions->ValidateType() : VNoV;
}

// Gives typed values: real numbers in the current unit system, dates and times as double, and an
// invalid QVariant for an empty field. SetValue undoes the same unit conversion, so the two must
// change together.
QVariant TQuarloCxDataSource::GetValue(TGClass_Record* ARecord, int AFieldIndex) const {
  if (!ARecord || ARecord->GetValueEmpty(AFieldIndex)) return {};
  switch (FieldVType(AFieldIndex)) {
    case VRangeV: return ARecord->GetValueInt(AFieldIndex);
    case VRealV: {
      TGClass_FieldDef* field = FQuarloTable->TableStructure()->FieldDefs()->Field(AFieldIndex);
      return field->UnitConvertFromBasic(ARecord->GetValueReal(AFieldIndex), FieldAllowUserEditUnit,
                                         CurrentUnitSystemName());
    }
    case VPxDate: return double(ARecord->GetValueDate(AFieldIndex));
    case VPxDateTime: return double(ARecord->GetValueTimeStamp(AFieldIndex));
    case VPxTime: return double(ARecord->GetValueTime(AFieldIndex));
    default: return ARecord->GetValue(AFieldIndex);
  }
}

void TQuarloCxDataSource::SetValue(TGClass_Record* ARecord, int AFieldIndex, const QVariant& AValue) {
  // The flag works once: it swallows the next write and resets itself, without touching the field
  // or the record state.
  if (FSkipSetValue) {
    FSkipSetValue = false;
    return;
  }
  if (!ARecord) return;
  // A null or invalid variant clears the field as text, whatever its type, so that it is not
  // stored as 0.
  if (AValue.isNull() || !AValue.isValid()) {
    ARecord->SetValue(AFieldIndex, QString());
  } else {
    switch (FieldVType(AFieldIndex)) {
      case VRangeV: ARecord->SetValueInt(AFieldIndex, AValue.toInt()); break;
      case VRealV: {
        TGClass_FieldDef* field = FQuarloTable->TableStructure()->FieldDefs()->Field(AFieldIndex);
        ARecord->SetValueReal(AFieldIndex, field->UnitConvertToBasic(AValue.toDouble(), FieldAllowUserEditUnit,
                                                                     CurrentUnitSystemName()));
        break;
      }
      case VPxDate: ARecord->SetValueDate(AFieldIndex, AValue.toDouble()); break;
      case VPxDateTime: ARecord->SetValueTimeStamp(AFieldIndex, AValue.toDouble()); break;
      case VPxTime: ARecord->SetValueTime(AFieldIndex, AValue.toDouble()); break;
      default: ARecord->SetValue(AFieldIndex, AValue.toString()); break;
    }
  }
  ARecord->SetRecordState(trst_update);
}

// Timestamps are formatted here; other types, and empty timestamps, get their text from the table.
QString TQuarloCxDataSource::GetDisplayText(TGClass_Record* ARecord, int AFieldIndex) const {
  if (!ARecord) return {};
  if (FieldVType(AFieldIndex) == VPxDateTime && !ARecord->GetValueEmpty(AFieldIndex))
    return TimeStampDisplayText(ARecord->GetValueTimeStamp(AFieldIndex));
  return FQuarloTable->Edit_ContentToDisplayControl(ARecord, AFieldIndex);
}

// Gives a new record the key that ties it to the current master. Without it the record would not
// count among this level's rows.
void TQuarloCxDataSource::SetDetailKey(TGClass_Record* ARecord) {
  if (ARecord && FMaster) ARecord->SetValue(FDetailKeyIndex, MasterKey());
}

// The row is taken before the table grows, as beginInsertRows needs the position in the old state.
// The key is set before endInsertRows because views may read the new row as soon as that is
// called.
TGClass_Record* TQuarloCxDataSource::AppendRecord() {
  const int row = RecordCount();
  beginInsertRows({}, row, row);
  TGClass_Record* record = FQuarloTable->AppendObjectRecord();
  SetDetailKey(record);
  endInsertRows();
  return record;
}

// Two numbers are in use: the row within this level for the model signals, and the table's record
// index for the insertion itself. In a detail level they can differ.
TGClass_Record* TQuarloCxDataSource::InsertRecord(TGClass_Record* ABefore) {
  if (!ABefore) return nullptr;
  const int row = IndexOfRecord(ABefore);
  beginInsertRows({}, qMax(0, row), qMax(0, row));
  TGClass_Record* record = FQuarloTable->InsertObjectRecord(ABefore->RecordIndex());
  SetDetailKey(record);
  endInsertRows();
  return record;
}

// The row must be looked up while the record still exists. A record outside this level gives -1
// and is deleted without row signals, since no row of the model goes away.
void TQuarloCxDataSource::DeleteRecord(TGClass_Record* ARecord) {
  if (!ARecord) return;
  const int row = IndexOfRecord(ARecord);
  if (row >= 0) beginRemoveRows({}, row, row);
  FQuarloTable->DeleteRecord(ARecord->RecordIndex());
  if (row >= 0) endRemoveRows();
}

void TQuarloCxDataSource::DataChanged() {
  beginResetModel();
  endResetModel();
}

// Group rows stand behind the records: with 10 records and 3 groups they take rows 10 to 12. Old
// ones are removed before new ones are added, each with its own signals, so that views never see a
// row count that does not match.
void TQuarloCxDataSource::SetGroupRows(const QList<TQuarloCxDataGroup>& AGroups) {
  const int records = RecordCount();
  if (!FGroupRows.isEmpty()) {
    beginRemoveRows({}, records, records + int(FGroupRows.size()) - 1);
    FGroupRows.clear();
    endRemoveRows();
  }
  if (AGroups.isEmpty()) return;
  beginInsertRows({}, records, records + int(AGroups.size()) - 1);
  FGroupRows = AGroups;
  endInsertRows();
}

int TQuarloCxDataSource::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return FGroupRows.isEmpty() ? RecordCount() : RecordCount() + int(FGroupRows.size());
}
int TQuarloCxDataSource::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(FFields.size()); }

QVariant TQuarloCxDataSource::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int field = FieldIndexOfColumn(index.column());
  if (field < 0) return {};
  // Group rows must be handled before the roles below, because no record stands behind them. Their
  // text appears in the first column only.
  if (const int g = GroupOfRow(index.row()); g >= 0)
    return role == Qt::DisplayRole && index.column() == 0 ? QVariant(FGroupRows[g].Text) : QVariant();
  switch (role) {
    case Qt::DisplayRole: return GetDisplayText(GetRecordHandle(index.row()), field);
    case Qt::EditRole: return FQuarloTable->Edit_ContentToEditControl(GetRecordHandle(index.row()), field);
    case Qt::UserRole: return GetValue(GetRecordHandle(index.row()), field);
    default: return {};
  }
}

bool TQuarloCxDataSource::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || (role != Qt::EditRole && role != Qt::UserRole) || IsGroupRow(index.row())) return false;
  SetValue(GetRecordHandle(index.row()), FieldIndexOfColumn(index.column()), value);
  // Reports the whole row, so views read the record's other cells again too.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}

QVariant TQuarloCxDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (role == Qt::DisplayRole) return section >= 0 && section < Captions.size() ? Captions[section] : QString();
    if (role == Qt::FontRole && TableView && TableView->ColumnHeaderItalic(section)) {
      QFont font;
      font.setItalic(true);
      return font;
    }
    return {};
  }
  // An empty string replaces the row numbers that Qt's base class would supply.
  if (role == Qt::DisplayRole) return QString();
  return {};
}

Qt::ItemFlags TQuarloCxDataSource::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // A group row can be selected (it stands for its group's records) but takes no editor; the
  // views keep the focus off it.
  if (IsGroupRow(index.row())) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Cells become editable only in edit mode. The four types listed here skip the State_CanEditCell
  // test.
  if (TableView && TableView->DataEditMode()) {
    // Button columns open their (read-only) editor for the button even where typing is
    // refused, and a memo its drop-down with the whole text.
    const int field = FieldIndexOfColumn(index.column());
    const TVAL_VType type = FieldVType(field);
    if (type == VLinkV || type == VUserBtn || type == VDictV || type == VMemoV ||
        TableView->State_CanEditCell(GetRecordHandle(index.row()), field))
      f |= Qt::ItemIsEditable;
  }
  return f;
}
