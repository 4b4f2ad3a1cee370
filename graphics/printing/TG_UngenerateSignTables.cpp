/*
 * Finds the Access database that accompanies a line file, loads its sign table completely into
 * memory and answers lookups by polygon number. Opening converts each row to integers and text and
 * sorts the rows once; lookups then run on that sorted copy without touching the file. Where no
 * such database lies beside the line file, the SQLite opener takes over. Installing the opener
 * registers this choice for callers that go through the shared hook.
 */
#include "graphics/printing/TG_UngenerateSignTables.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <iterator>
#include <vector>

#include "base/EXT_EXC.h"
#include "gis/kit/GISKitAccess.h"

namespace {

// The order is fixed: the row conversion below addresses these fields by position, 0 for POLYID up
// to 9 for OUTLPENW.
const char* const kSignFields[] = {"POLYID",   "SIGNTAB",  "SIGNID",    "SIGNCOL",    "BKCOL",
                                   "TRANSP",   "SIGNPENW", "OUTLPENID", "OUTLPENCOL", "OUTLPENW"};

// Null and unreadable values become 0 instead of raising an error. A double loses its fraction, so
// 7.9 gives 7, but the text "7.9" is no whole number and gives 0.
qint64 Whole(const QVariant& AValue) {
  if (AValue.isNull()) return 0;
  if (AValue.typeId() == QMetaType::Double) {
    const double d = AValue.toDouble();
    // Whole numbers only: a value beyond 64 bits or not a number counts as 0.
    return d > -9.2e18 && d < 9.2e18 ? qint64(d) : 0;
  }
  // Must come before the text conversion: a bool turns into "true" or "false", which would both
  // parse as 0.
  if (AValue.typeId() == QMetaType::Bool) return AValue.toBool() ? 1 : 0;
  bool ok = false;
  const qint64 v = AValue.toString().trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

class TAccessSignTable final : public IQuarloUngenerateSignTable {
 public:
  explicit TAccessSignTable(std::vector<TUngenerateSignRow> ARows) : FRows(std::move(ARows)) {}
  bool FindRow(qint32 PolyID, TUngenerateSignRow& Row) override {
    // The binary search relies on the rows being sorted by PolyID. With ids 3, 5, 5, 8 a search
    // for 5 finds the first 5; a search for 4 also stops there, and the comparison below rejects
    // it, leaving Row untouched.
    const auto it = std::lower_bound(FRows.begin(), FRows.end(), PolyID,
                                     [](const TUngenerateSignRow& r, qint32 id) { return r.PolyID < id; });
    if (it == FRows.end() || it->PolyID != PolyID) return false;
    Row = *it;
    return true;
  }

 private:
  std::vector<TUngenerateSignRow> FRows;  // by POLYID; equal ids keep the table's order
};

}  // namespace

QString UngenerateSignDatabaseOf(const QString& ALineFile) {
  const QFileInfo info(ALineFile);
  const QString wanted = info.completeBaseName() + QStringLiteral(".MDB");
  const QDir dir = info.absoluteDir();
  // The folder is listed and compared without regard to case, so "map.mdb" is found for "map.lin"
  // on a case-sensitive file system too.
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(name);
  return QString();
}

std::unique_ptr<IQuarloUngenerateSignTable> OpenUngenerateSignTableAccess(const QString& ADatabaseFile,
                                                                         const QString& ATableName) {
  TGISAccessTable table;
  try {
    table = GISReadAccessTable(ADatabaseFile, ATableName);
  } catch (const std::exception& e) {
    // The database cannot be read or lacks the table: its name first, the cause below it.
    EQuarloError error = EQuarloError::CreateResFmt(QX_UngCompanionNotOpened, {ADatabaseFile}, EC_IOError);
    error.SetErrors({error.Message(), ExceptionMessage(e)});
    throw error;
  }
  qint32 columns[std::size(kSignFields)];
  for (size_t i = 0; i < std::size(kSignFields); ++i) {
    // Columns are resolved once, before any row is read, so a missing field raises the error even
    // when the table is empty.
    columns[i] = table.ColumnIndex(QString::fromLatin1(kSignFields[i]));
    if (columns[i] >= 0) continue;
    EQuarloError e = EQuarloError::CreateResFmt(QX_UngCompanionNotOpened, {ADatabaseFile}, EC_IOError);
    e.AddError(QString::fromLatin1(kSignFields[i]));  // the first field it lacks
    throw e;
  }
  std::vector<TUngenerateSignRow> rows;
  rows.reserve(size_t(table.Rows.size()));
  for (const QList<QVariant>& values : table.Rows) {
    // QList::value yields a null QVariant for an index past the end, so a short row gives 0 or an
    // empty text.
    const auto at = [&](int AField) { return values.value(columns[AField]); };
    TUngenerateSignRow row;
    row.PolyID = qint32(Whole(at(0)));
    row.SignTab = at(1).isNull() ? QString() : at(1).toString();
    row.SignID = Whole(at(2));
    row.SignCol = qint32(Whole(at(3)));
    row.BkCol = qint32(Whole(at(4)));
    row.Transp = qint32(Whole(at(5)));
    row.SignPenW = qint32(Whole(at(6)));
    row.OutlPenID = qint32(Whole(at(7)));
    row.OutlPenCol = qint32(Whole(at(8)));
    row.OutlPenW = qint32(Whole(at(9)));
    rows.push_back(row);
  }
  // Read ordered by POLYID.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TUngenerateSignRow& a, const TUngenerateSignRow& b) { return a.PolyID < b.PolyID; });
  return std::make_unique<TAccessSignTable>(std::move(rows));
}

std::unique_ptr<IQuarloUngenerateSignTable> OpenUngenerateSignTable(const QString& ALineFile) {
  const QString database = UngenerateSignDatabaseOf(ALineFile);
  // The table carries the line file's base name. Once a database is found its errors go to the
  // caller; SQLite is not tried as a fallback.
  if (!database.isEmpty()) return OpenUngenerateSignTableAccess(database, QFileInfo(ALineFile).completeBaseName());
  return OpenUngenerateSignTableSQLite(ALineFile);
}

void InstallUngenerateSignTableOpener() { SetUngenerateSignTableOpener(OpenUngenerateSignTable); }
