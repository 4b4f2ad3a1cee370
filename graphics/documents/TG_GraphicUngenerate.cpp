/*
 * Reads a text file of lines into polylines on one layer and gives each the fill sign and outline
 * that a companion table holds for its id. The table comes from an installed opener or, without
 * one, from an SQLite file beside the line file, which is read whole into memory before the first
 * line is parsed. The parser keeps one open polyline: number pairs add points, other lines set the
 * id, and an END line looks up the id and closes the polyline. Counts, bounds and warnings are
 * gathered in the result along the way.
 */
#include "graphics/documents/TG_GraphicUngenerate.h"
#include "graphics/pages/TG_WorldPoints3D.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_SignLib.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// The one shared opener, created empty on first use; while it is empty, the import uses the SQLite
// companion.
TUngenerateSignTableOpener& InstalledOpener() {
  static TUngenerateSignTableOpener opener;
  return opener;
}

// --- the SQLite companion table -----------------------------------------------------------

const char* const kSignFields[] = {"POLYID",   "SIGNTAB",  "SIGNID",    "SIGNCOL",    "BKCOL",
                                   "TRANSP",   "SIGNPENW", "OUTLPENID", "OUTLPENCOL", "OUTLPENW"};

// The rows of a companion table, read whole and ordered by POLYID (equal ids keep the
// table's order).
class TSignRows final : public IQuarloUngenerateSignTable {
 public:
  explicit TSignRows(std::vector<TUngenerateSignRow> ARows) : FRows(std::move(ARows)) {
    // FindRow's binary search needs this order. As the sort is stable, the first of several rows
    // with the same id wins: ids 7, 3, 7 become 3, 7, 7, and a search for 7 returns the row that
    // came first in the table.
    std::stable_sort(FRows.begin(), FRows.end(),
                     [](const TUngenerateSignRow& a, const TUngenerateSignRow& b) { return a.PolyID < b.PolyID; });
  }
  bool FindRow(qint32 PolyID, TUngenerateSignRow& Row) override {
    const auto it = std::lower_bound(FRows.begin(), FRows.end(), PolyID,
                                     [](const TUngenerateSignRow& r, qint32 id) { return r.PolyID < id; });
    // lower_bound gives the first id not below the one sought, so the id must still be compared.
    // Row stays untouched when nothing is found.
    if (it == FRows.end() || it->PolyID != PolyID) return false;
    Row = *it;
    return true;
  }

 private:
  std::vector<TUngenerateSignRow> FRows;
};

// The connection of one read, removed with it.
class TSQLiteConnectionScope {
 public:
  // A fresh name for each read keeps it from replacing another connection, since Qt registers
  // connections by name.
  TSQLiteConnectionScope() : FName(QStringLiteral("QUARLO_LIN_SIGN_") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}
  ~TSQLiteConnectionScope() {
    {
      // The handle must be gone before removeDatabase, hence the inner block. The false argument
      // keeps Qt from opening the connection just to close it.
      QSqlDatabase db = QSqlDatabase::database(FName, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(FName);
  }
  TSQLiteConnectionScope(const TSQLiteConnectionScope&) = delete;
  TSQLiteConnectionScope& operator=(const TSQLiteConnectionScope&) = delete;
  const QString& Name() const { return FName; }

 private:
  QString FName;
};

[[noreturn]] void CompanionUnreadable(const QString& ADatabaseFile, const QString& ADetail) {
  EQuarloError e = EQuarloError::CreateResFmt(QX_UngCompanionNotOpened, {ADatabaseFile}, EC_IOError);
  e.AddError(ADetail);
  throw e;
}

// --- the line file --------------------------------------------------------------------------


double TokenReal(const QString& Token) {
  double v = 0;
  // Text that is no number, infinities and NaN all become 0, so no such value reaches the
  // coordinates or the bounds.
  if (!TryStrToFloat(Token, v, DotFormatSettings()) || !std::isfinite(v)) return 0;
  return v;
}

// The id of an id line: the first token as an integer; a real is truncated toward zero; 0
// for none, for a token that is no number and for one outside 32 bits.
qint32 TokenID(const QString& Token) {
  qint32 i = 0;
  if (TryStrToIntText(Token, i)) return i;
  const double v = TokenReal(Token);
  // The range is tested before the cast, because converting a double outside it is undefined.
  // "12.9" gives 12, "-3.7" gives -3 and "3000000000" gives 0.
  if (v >= -2147483648.0 && v <= 2147483647.0) return qint32(std::trunc(v));
  return 0;
}

quint8 WidthOfStored(qint32 AValue) {
  // Only the low byte counts, and stored widths are one higher than the width set: 0 and 1 give 0,
  // 5 gives 4, and 256 gives 0 because its low byte is 0.
  const quint8 b = quint8(AValue & 0xFF);
  return b <= 1 ? 0 : quint8(b - 1);
}

void ApplySignRow(TGClass_DrawPolyLine* APoly, const TUngenerateSignRow& Row) {
  // A row without a sign table changes nothing, not even the outline.
  if (Row.SignTab.isEmpty()) return;
  TGClass_SignOutLine* so = APoly->SignOutLine();
  TGClass_GraphicSign* sign = so->Sign();
  TGClass_MergedSign* defs = sign->SignDefs();
  TGClass_SignColors* colors = sign->Colors();
  // A background colour of -1 stands for the sign's own background: that of the library sign
  // for a vector sign whose library is loaded, white otherwise.
  TColorRef backColor = TColorRef(Row.BkCol);
  if (Row.SignTab.compare(QStringLiteral("BITMAP"), Qt::CaseInsensitive) != 0) {
    defs->SetSignTab(Row.SignTab.left(8));
    defs->SetSignType(FTQL_Vector);
    if (Row.SignID < 65536 && Row.SignID >= 0) {
      defs->MainSign1()->SetIndex(quint16(Row.SignID));
      defs->MainSign1()->SetIntensity(1);
    } else {
      // An id outside 16 bits carries two sign numbers, the low half for the first sign and the
      // next 16 bits for the second: 131077 is 2 * 65536 + 5, so the first sign is 5 and the
      // second 2.
      defs->MainSign1()->SetIndex(quint16(Row.SignID & 0xFFFF));
      defs->MainSign1()->SetIntensity(3);
      defs->MainSign2()->SetIndex(quint16((quint64(Row.SignID) >> 16) & 0xFFFF));
      defs->MainSign2()->SetIntensity(3);
    }
    if (Row.BkCol == -1) {
      // White stands unless every step of the lookup succeeds: registry, library, then the sign
      // itself.
      backColor = 0xFFFFFF;
      if (TSGN_SgnReg* reg = SignRegistry())
        if (TGClass_SignLib* lib = reg->FindSignLib(defs->SignTab()))
          if (TGClass_BasicSign* s = lib->GetSignByNumber(qint16(defs->MainSign1()->Index())))
            backColor = TColorRef(s->BKColor());
    }
  } else {
    defs->SetSignType(FTQL_Brush);
    defs->MainSign1()->SetIndex(quint16(Row.SignID));
    defs->MainSign1()->SetIntensity(1);
    if (Row.BkCol == -1) backColor = 0xFFFFFF;
  }
  colors->SetBackColor(backColor);
  colors->SetSignColor(TColorRef(Row.SignCol));
  colors->SetTransparent(Row.Transp == 1);
  colors->SetPenWidth(WidthOfStored(Row.SignPenW));
  TGClass_Line* line = so->OutLine();
  line->SetStyle(quint8(Row.OutlPenID & 0xFF));
  line->SetColor(Row.OutlPenCol);
  line->SetExtendedPen(false);
  line->SetWidth(WidthOfStored(Row.OutlPenW));
}

}  // namespace

std::unique_ptr<IQuarloUngenerateSignTable> OpenUngenerateSignTableSQLite(const QString& ADatabaseFile,
                                                                         const QString& ATableName) {
  // Declared before every database handle and query here. Locals are destroyed in reverse order,
  // so those are gone when the connection is removed, also when an exception leaves the function.
  TSQLiteConnectionScope connection;
  // Empty means success, which is why the file name stands in when the driver gives no error text.
  QString error;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection.Name());
    db.setDatabaseName(ADatabaseFile);
    // Read-only, so the import cannot change the companion, and SQLite does not create a file that
    // is missing.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      // An SQLite file opens lazily: a damaged or foreign file fails at its first read.
      QSqlQuery probe(db);
      if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        error = probe.lastError().text().isEmpty() ? ADatabaseFile : probe.lastError().text();
    } else {
      error = db.lastError().text().isEmpty() ? ADatabaseFile : db.lastError().text();
    }
  }
  if (!error.isEmpty())
    ReRaiseWithDetailRes(EQuarloError::CreateStr(error, EC_IOError), 2, QX_UngCompanionNotOpened, {ADatabaseFile},
                         EC_IOError);
  QSqlDatabase db = QSqlDatabase::database(connection.Name(), false);
  // The table is found by its name as a bound value, whatever that name holds (blanks,
  // hyphens, umlauts, quotes; SQLite compares names without regard to the case of ASCII
  // letters), its fields likewise; only the name the database gives it reaches the statement
  // that reads it, quoted as an identifier.
  // A table may have an empty name (that of the line file ".lin"): found is not "named".
  QString stored;
  bool found = false;
  QStringList fields;
  {
    QSqlQuery q(db);
    if (q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"))) {
      q.addBindValue(ATableName);
      if (q.exec() && q.next()) {
        stored = q.value(0).toString();
        found = true;
      }
    }
    if (found && q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"))) {
      q.addBindValue(stored);
      if (q.exec())
        while (q.next()) fields << q.value(0).toString();
    }
  }
  // The table must exist and hold every field of the definition: a companion file without
  // it cannot be read, and the import stops.
  if (!found || fields.isEmpty()) CompanionUnreadable(ADatabaseFile, ATableName);
  // Checked before the rows are read, so that the error names the missing field.
  for (const char* f : kSignFields)
    if (!fields.contains(QString::fromLatin1(f), Qt::CaseInsensitive)) CompanionUnreadable(ADatabaseFile, QString::fromLatin1(f));
  std::vector<TUngenerateSignRow> rows;
  {
    QSqlQuery q(db);
    // The rows are passed through once, so Qt need not cache the result.
    q.setForwardOnly(true);
    // Quotes inside the name are doubled, so a table named a"b is read as "a""b".
    if (!q.exec(QStringLiteral("SELECT POLYID, SIGNTAB, SIGNID, SIGNCOL, BKCOL, TRANSP, SIGNPENW, OUTLPENID, OUTLPENCOL, "
                               "OUTLPENW FROM ") +
                u'"' + QString(stored).replace(u'"', QStringLiteral("\"\"")) + u'"'))
      CompanionUnreadable(ADatabaseFile, q.lastError().text());
    while (q.next()) {
      TUngenerateSignRow row;
      row.PolyID = q.value(0).toInt();
      row.SignTab = q.value(1).toString();
      row.SignID = q.value(2).toLongLong();
      // Colours go through 64 bits so that values stored unsigned survive: 4294967295 becomes -1,
      // which in BKCOL selects the sign's own background.
      row.SignCol = qint32(q.value(3).toLongLong());
      row.BkCol = qint32(q.value(4).toLongLong());
      row.Transp = q.value(5).toInt();
      row.SignPenW = q.value(6).toInt();
      row.OutlPenID = q.value(7).toInt();
      row.OutlPenCol = qint32(q.value(8).toLongLong());
      row.OutlPenW = q.value(9).toInt();
      rows.push_back(row);
    }
    // next() returns false at the end and on a failure alike; without this test a damaged table
    // would pass as a shorter one.
    if (q.lastError().isValid()) CompanionUnreadable(ADatabaseFile, q.lastError().text());
  }
  return std::make_unique<TSignRows>(std::move(rows));
}

std::unique_ptr<IQuarloUngenerateSignTable> OpenUngenerateSignTableSQLite(const QString& ALineFile) {
  const QFileInfo info(ALineFile);
  // Only the last extension is replaced: "roads.old.lin" looks for "roads.old.sqlite" and in it
  // for a table "roads.old". No such file gives null, meaning no sign definitions, whereas a file
  // that cannot be read throws.
  const QString companion = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".sqlite");
  if (!QFileInfo(companion).isFile()) return nullptr;
  return OpenUngenerateSignTableSQLite(companion, info.completeBaseName());
}

// Passing an empty opener brings back the SQLite companion.
void SetUngenerateSignTableOpener(TUngenerateSignTableOpener AOpener) { InstalledOpener() = std::move(AOpener); }

void TGClass_Graphic::OBJECTS_LoadUngenerateLin(TG_Quarlo* ElementList, const QString& FName, quint8 PolyLayer,
                                                TQL_ELM_UngResult& UngResult) {
  // Reset first, so that the caller finds no values of an earlier import even if opening the table
  // or the file throws.
  UngResult = TQL_ELM_UngResult();
  TProgressScope progress(QX_UngImportCaption, 1000, qxaOpt_AllowCancel);
  TProgressScope::Step(QX_UngImportCaption);
  std::unique_ptr<IQuarloUngenerateSignTable> table =
      InstalledOpener() ? InstalledOpener()(FName) : OpenUngenerateSignTableSQLite(FName);
  UngResult.HasSignDefs = table != nullptr;
  QFile file(FName);
  if (!file.open(QIODevice::ReadOnly))
    throw EQuarloError::CreateResFmt(QX_UnableToOpenFileIO, EC_IOError, {FName});
  // Without a target list the call still reports whether sign definitions exist and still throws
  // if the file cannot be opened.
  if (!ElementList) return;
  const int codePage = SystemCodePage();
  // The elements this import made: a cancel frees these and nothing else of the list.
  std::vector<TG_Quarlo*> made;
  // Null between polylines; the next line that is not an END line creates a new element.
  TGClass_DrawPolyLine* open = nullptr;
  qint32 openPoints = 0;
  qint32 polyID = 0;
  qint32 lineNo = 0;
  bool cancelled = false;
  QByteArray bytes;
  bool tooLong = false;
  while (ReadBoundedLine(file, UngenerateMaxLineLength, bytes, tooLong)) {
    ++lineNo;
    if (GAction) GAction->IncProgressPosition();
    if (ActionCancelRequested) {
      cancelled = true;
      break;
    }
    QString line = AnsiCodePageToUnicode(bytes, codePage);
    // Tested before a polyline is created, so an extra END, such as one closing the whole file,
    // adds no empty element.
    if (line.startsWith(QStringLiteral("END"), Qt::CaseInsensitive)) {
      if (open) {
        TUngenerateSignRow row;
        if (table && table->FindRow(polyID, row)) ApplySignRow(open, row);
        ++UngResult.PolyC;
        open->SetExtention();
        open = nullptr;
      }
      continue;
    }
    if (!open) {
      open = AddItemOf<TGClass_DrawPolyLine>(ElementList);
      made.push_back(open);
      open->Basic()->SetLayer(PolyLayer);
      open->Basic()->SetStyle(open->Basic()->Style() | 32);
      if (!table) open->SignOutLine()->OutLine()->SetColor(255);
      openPoints = 0;
    }
    // Once the limit is reached, all lines up to the next END are skipped. The polyline keeps the
    // points it has, and the result records the cut.
    if (openPoints >= UngenerateMaxPolyPoints) {
      UngResult.OverMaxPP = true;
      continue;
    }
    // Exponents may be written with D, as Fortran does: "1.5D+03" becomes "1.5E+03" and reads as
    // 1500. This must follow the END test, whose word contains a D.
    line.replace(u'D', u'E');
    TNumberTokens tokens;
    // An overlong line counts as having no tokens: it adds no point and sets the id to 0.
    const int count = tooLong ? 0 : SplitNumberTokens(line, u'.', tokens, false);
    // Exactly two numbers make a point. Any other count is taken as an id line, also three, which
    // are counted for the warning as well.
    if (count == 2) {
      const double x = TokenReal(tokens[0]);
      const double y = TokenReal(tokens[1]);
      UngResult.MinX = std::min(UngResult.MinX, x);
      UngResult.MaxX = std::max(UngResult.MaxX, x);
      UngResult.MinY = std::min(UngResult.MinY, y);
      UngResult.MaxY = std::max(UngResult.MaxY, y);
      open->PolyPoints()->AddPoint(0, 0, x, y, false);
      ++openPoints;
      ++UngResult.PntC;
    } else {
      if (count == 3) {
        // Taken before the count goes up, so it holds the first such line, counted from 1.
        if (UngResult.XYZLineC == 0) UngResult.FirstXYZLine = lineNo;
        ++UngResult.XYZLineC;
      }
      polyID = count > 0 ? TokenID(tokens[0]) : 0;
    }
  }
  // Only elements made here and still in the list are freed; what the list held before stays. The
  // counts in the result remain as they were at the cancel.
  if (cancelled) {
    for (TG_Quarlo* e : made)
      if (ElementList->IndexOf(e) >= 0) ElementList->FreeCollectionItem(e);
    return;
  }
  // A file may end without a last END; the polyline still open stays in the list and gets its
  // extent here.
  if (open) open->SetExtention();
  if (UngResult.XYZLineC > 0) {
    // One warning covers all such lines, with their number and the first of them; the imported
    // elements stay.
    TStringList warning;
    warning.Add(ResStrFmt(QX_UngXYZLines, {QString::number(UngResult.XYZLineC), FName,
                                           QString::number(UngResult.FirstXYZLine)}));
    AddExceptionMessages(warning);
  }
}
