// The query component: a statement with bound values, its result in memory, bind sources.
#include "project/TG_FDQuery.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "base/EXT_EXC.h"
#include "database/QXO_BASE.h"
#include "dictionaries/TG_Dictionary.h"

namespace {
// Puts the cursor back where it stood, past the last record too.
void RestoreRecNo(TQuarloMemTable& ATable, int AKeep) {
  // With 3 records a kept position of 0 to 2 is simply set again.
  if (AKeep >= 0 && AKeep < ATable.RecordCount()) {
    ATable.SetRecNo(AKeep);
  } else if (AKeep >= ATable.RecordCount() && ATable.RecordCount() > 0) {
    // Position 3 of 3 records is no valid argument for SetRecNo, so the cursor goes to record 2
    // and steps once past the end, which brings Eof back.
    ATable.SetRecNo(ATable.RecordCount() - 1);
    ATable.Next();
  }
}
}  // namespace

// --- bind source over a memory table

int TQuarloMemTableBindSource::rowCount(const QModelIndex& AParent) const {
  // A valid parent is a cell, and cells have no children; without the 0, tree views would show the
  // table again below each cell.
  return AParent.isValid() ? 0 : FTable.RecordCount();
}

int TQuarloMemTableBindSource::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : FTable.ColumnCount();
}

QVariant TQuarloMemTableBindSource::data(const QModelIndex& AIndex, int ARole) const {
  if (!AIndex.isValid() || (ARole != Qt::DisplayRole && ARole != Qt::EditRole)) return {};
  // An index can be older than the last Close, which empties the table, so its row and column are
  // checked again before use.
  if (AIndex.row() >= FTable.RecordCount() || AIndex.column() >= FTable.ColumnCount()) return {};
  // The table gives the text of its current record only, so even this const method has to move the
  // cursor. RestoreRecNo must follow, or painting a view would change the query's current record.
  TQuarloMemTable& table = FTable;
  const int keep = table.GetRecNo();
  table.SetRecNo(AIndex.row());
  const QString text = table.Text(AIndex.column());
  RestoreRecNo(table, keep);
  return text;
}

bool TQuarloMemTableBindSource::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) {
  if (!AIndex.isValid() || ARole != Qt::EditRole) return false;
  if (AIndex.row() >= FTable.RecordCount() || AIndex.column() >= FTable.ColumnCount()) return false;
  const int keep = FTable.GetRecNo();
  FTable.SetRecNo(AIndex.row());
  const QVariant old = FTable.Value(AIndex.column());
  // Values are written as text whatever type the control sends; an invalid QVariant stays invalid
  // and is not turned into an empty text.
  const QVariant value = AValue.isValid() ? QVariant(AValue.toString()) : QVariant();
  FTable.SetValue(AIndex.column(), value);
  RestoreRecNo(FTable, keep);
  // Emitted only after the cursor is back, so that a receiver reading the query finds its former
  // record. Writing an equal value sends no signal but still counts as success.
  if (old != value) emit dataChanged(AIndex, AIndex, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

Qt::ItemFlags TQuarloMemTableBindSource::flags(const QModelIndex& AIndex) const {
  if (!AIndex.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant TQuarloMemTableBindSource::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
  if (ARole != Qt::DisplayRole || AOrientation != Qt::Horizontal || ASection < 0 || ASection >= FTable.ColumnCount())
    return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
  return FTable.Column(ASection).Name;
}

// The table has already been changed when this is called, so nothing stands between the two calls.
// They make attached views drop their indexes and read everything again.
void TQuarloMemTableBindSource::Reset() {
  beginResetModel();
  endResetModel();
}

// --- lookup helper

TQuarloDictionaryHelper::TQuarloDictionaryHelper()
    : FBindSourceDB(std::make_unique<TQuarloMemTableBindSource>(FDictionaryTable)) {}

// Walks the rows from the top and stops at the first exact, case-sensitive match. The const_cast
// is needed because reading a row moves the cursor, which is put back before returning.
int TQuarloDictionaryHelper::FindCode(const QString& ACode) const {
  TQuarloMemTable& table = const_cast<TQuarloMemTable&>(FDictionaryTable);
  const int keep = table.GetRecNo();
  int found = -1;
  for (int i = 0; i < table.RecordCount() && found < 0; ++i) {
    table.SetRecNo(i);
    if (table.Text(0) == ACode) found = i;
  }
  RestoreRecNo(table, keep);
  return found;
}

// --- the query

TGFDQuery::TGFDQuery(TQXOBASDatabase& AConnection) : FConnection(AConnection) {}

// The bind source refers to FData, and members are destroyed only after this body, so both kinds
// of models are gone before their table.
TGFDQuery::~TGFDQuery() {
  FQuarloDictionaryList.clear();
  FBindSourceDB.reset();
}

// Drops the values too, so BindValue has to come after this call.
void TGFDQuery::SetSQL(const QString& ASQL) {
  Close();
  FSQL = ASQL;
  FBindings.clear();
}

// "ID" and ":ID" name the same value, and binding a name again replaces its value instead of
// adding a second one.
void TGFDQuery::BindValue(const QString& AName, const QVariant& AValue) {
  const QString name = AName.startsWith(u':') ? AName : QStringLiteral(":") + AName;
  for (auto& b : FBindings)
    if (b.first == name) {
      b.second = AValue;
      return;
    }
  FBindings.emplace_back(name, AValue);
}

// Keeps the statement and the bound values, so Open can run the same query again.
void TGFDQuery::Close() {
  FActive = false;
  FData.Clear();
  if (FBindSourceDB) FBindSourceDB->Reset();
}

void TGFDQuery::Open() { Run(true); }

void TGFDQuery::ExecSQL() { Run(false); }

void TGFDQuery::Run(bool AWithRows) {
  // Closing first is what leaves the query closed and empty if anything below throws.
  Close();
  QSqlQuery q(FConnection.NativeFDConnection());
  // Has to be set before the statement runs. The rows are read once from front to back, so the
  // driver need not keep them for going back.
  q.setForwardOnly(true);
  FConnection.Logger().QXO_AddLogCmd(QStringLiteral("QUERY"), FSQL);
  // Must be called directly after the failing step, while lastError still belongs to it. The error
  // is logged before it is thrown.
  auto fail = [&]() {
    EQuarloError e = EQuarloError::CreateList({q.lastError().text(), FSQL});
    e.SetErrorCategorie(EC_QXO_Error);
    FConnection.Logger().QXO_AddLogExc(e);
    throw e;
  };
  if (FBindings.empty()) {
    // Without values the statement runs as it is (drivers return no rows of some prepared
    // statements, a MariaDB CALL among them).
    if (!q.exec(FSQL)) fail();
  } else {
    if (!q.prepare(FSQL)) fail();
    for (const auto& b : FBindings) q.bindValue(b.first, b.second);
    if (!q.exec()) fail();
  }
  if (!AWithRows) return;
  // Filled apart from FData, so an exception halfway leaves no partial result in the query.
  TQuarloMemTable data;
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) {
    TQuarloFieldType t = quardft_Text;
    switch (rec.field(i).metaType().id()) {
      case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
      case QMetaType::ULongLong: case QMetaType::Bool: t = quardft_Int; break;
      case QMetaType::Double: case QMetaType::Float: t = quardft_Double; break;
      case QMetaType::QDate: t = quardft_Date; break;
      case QMetaType::QDateTime: t = quardft_TimeStamp; break;
      case QMetaType::QByteArray: t = quardft_Blob; break;
      default: break;
    }
    // A driver reports an unknown length as a negative number, which becomes 0 here.
    data.AddColumn(rec.fieldName(i), t, qMax(0, rec.field(i).length()));
  }
  while (q.next()) {
    data.Append();
    for (int i = 0; i < data.ColumnCount(); ++i) {
      // Skipping the field leaves it as Append made it, so a NULL is not stored as an empty text.
      if (q.isNull(i)) continue;
      const QVariant v = q.value(i);
      data.SetValue(i, data.Column(i).FieldType == quardft_Blob ? QVariant(v.toByteArray()) : QVariant(v.toString()));
    }
  }
  data.First();
  // Moves the contents while FData keeps its address, so the reference held by the bind source
  // stays good.
  FData = std::move(data);
  FActive = true;
  if (FBindSourceDB) {
    FBindSourceDB->Reset();
    FBindSourceDB->ChangeCurrent(GetRecNo());
  }
}

void TGFDQuery::SetRecNo(int Value) {
  // Runs first: for a number outside the records it throws, and the controls are not told of a
  // change that did not happen.
  FData.SetRecNo(Value);
  if (FBindSourceDB) FBindSourceDB->ChangeCurrent(Value);
}

void TGFDQuery::First() {
  FData.First();
  if (FBindSourceDB) FBindSourceDB->ChangeCurrent(GetRecNo());
}

void TGFDQuery::Next() {
  FData.Next();
  // Stepping past the end sends no signal, so controls stay on the last record.
  if (FBindSourceDB && !FData.Eof()) FBindSourceDB->ChangeCurrent(GetRecNo());
}

QString TGFDQuery::FieldByNameStr(const QString& AFieldName) const {
  const int i = FData.FindColumn(AFieldName);
  if (i < 0 || FData.Eof()) return QString();
  return FData.Text(i);
}

TQuarloMemTableBindSource& TGFDQuery::NeedBindSource() {
  if (!FBindSourceDB) FBindSourceDB = std::make_unique<TQuarloMemTableBindSource>(FData);
  return *FBindSourceDB;
}

TQuarloDictionaryHelper& TGFDQuery::AddDictionaryHelper(const TGClass_Dictionary& ADictionary,
                                                         const QString& AFieldName) {
  // Held by pointer, so the returned reference survives later growth of the list. The table is
  // filled behind the model's back, which is why Reset has to follow.
  auto helper = std::make_unique<TQuarloDictionaryHelper>();
  GetDictionaryAsTable(ADictionary, helper->BindingTable(), AFieldName, QStringLiteral("DisplayName"));
  helper->BindSourceDB()->Reset();
  FQuarloDictionaryList.push_back(std::move(helper));
  return *FQuarloDictionaryList.back();
}
