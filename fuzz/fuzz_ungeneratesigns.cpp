// The SQLite sign table beside an Ungenerate line file, from outside bytes: the input gives
// the line file's base name (any text a file name takes: "/" and NUL become "_") and the
// rows of its companion table; the target writes "<name>.sqlite" with that table and a second
// table of a like name (the name with "_" or a blank added, its last character dropped, put
// in quotes, its quotes doubled, upper-cased, or a name of the input) holding other rows
// (sign table "DECOY"), and "<name>.lin" with a polyline for every id of both tables and one
// id of neither. Then:
//  1. The table opened by the line file's name finds, for every id, exactly the first row of
//     that id in the table of the file's own name (SQLite compares ASCII letters without
//     regard to case), never a row of the other table, and nothing for an id it lacks.
//  2. The line import gives every polyline the fills it gets from the same rows handed over
//     directly (a table in memory), field by field.
//  3. A companion without the table of the file's name, or whose table lacks a field, stops
//     both with a clear EQuarloError 1044 naming the database (the table's name or the
//     missing field as its detail), and the import adds no element.
// Any other outcome ends the run.
//
// Input: a flags byte (bits 0-2 the second table's name, bit 3 a field left out, bit 4 no
// table of the file's name, bit 5 that table named in other ASCII case, bit 6 rows with NULL
// fields, bit 7 the second table made first), the name's length and bytes, the left-out
// field, the second table's own name when the input gives it, then the rows: their number,
// each a POLYID (one byte, small ids, or four), the sign table and the fields' values.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/EXT_EXC.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicUngenerate.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_Sign.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

#include "FuzzFiles.h"

namespace {

const char* const kFields[] = {"POLYID",   "SIGNTAB",  "SIGNID",    "SIGNCOL",    "BKCOL",
                               "TRANSP",   "SIGNPENW", "OUTLPENID", "OUTLPENCOL", "OUTLPENW"};
constexpr int kFieldCount = int(std::size(kFields));

// The input read from its front; zeros once it is used up.
class TBytes {
 public:
  TBytes(const uint8_t* AData, size_t ASize) : FData(AData), FSize(ASize) {}
  quint8 Byte() { return FPos < FSize ? FData[FPos++] : 0; }
  QByteArray Take(int ACount) {
    QByteArray b;
    while (ACount-- > 0 && FPos < FSize) b.append(char(FData[FPos++]));
    return b;
  }
  quint32 U32() {
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) v |= quint32(Byte()) << (8 * i);
    return v;
  }
  quint64 U64() { return quint64(U32()) | (quint64(U32()) << 32); }

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

// One row as written: a NULL field (std::nullopt) reads as 0 or an empty text.
struct TWrittenRow {
  std::optional<qint64> Values[kFieldCount];  // SIGNTAB's entry unused
  std::optional<QString> SignTab;

  TUngenerateSignRow AsRead() const {
    const auto v = [this](int i) { return Values[i].value_or(0); };
    TUngenerateSignRow r;
    r.PolyID = qint32(v(0));
    r.SignTab = SignTab.value_or(QString());
    r.SignID = v(2);
    r.SignCol = qint32(v(3));
    r.BkCol = qint32(v(4));
    r.Transp = qint32(v(5));
    r.SignPenW = qint32(v(6));
    r.OutlPenID = qint32(v(7));
    r.OutlPenCol = qint32(v(8));
    r.OutlPenW = qint32(v(9));
    return r;
  }
};

bool SameRow(const TUngenerateSignRow& a, const TUngenerateSignRow& b) {
  return a.PolyID == b.PolyID && a.SignTab == b.SignTab && a.SignID == b.SignID && a.SignCol == b.SignCol &&
         a.BkCol == b.BkCol && a.Transp == b.Transp && a.SignPenW == b.SignPenW && a.OutlPenID == b.OutlPenID &&
         a.OutlPenCol == b.OutlPenCol && a.OutlPenW == b.OutlPenW;
}

// A text of the input as a file name takes it, at most AMaxBytes bytes of UTF-8.
QString FileNameText(const QByteArray& ABytes, int AMaxBytes) {
  QString s = QString::fromUtf8(ABytes);
  s.replace(u'/', u'_');
  s.replace(QChar(0), u'_');
  while (s.toUtf8().size() > AMaxBytes) {
    s.chop(1);
    if (!s.isEmpty() && s.back().isHighSurrogate()) s.chop(1);
  }
  return s;
}

// ASCII letters in upper case, as SQLite compares names.
QString AsciiFolded(const QString& AName) {
  QString s = AName;
  for (QChar& c : s)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return s;
}

// ASCII letters in the other case.
QString AsciiFlipped(const QString& AName) {
  QString s = AName;
  for (QChar& c : s) {
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    else if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  }
  return s;
}

QString Quoted(const QString& AName) { return u'"' + QString(AName).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

qint32 PolyIDOf(TBytes& AIn) {
  const quint8 b = AIn.Byte();
  return b < 0xF0 ? qint32(b % 8) : qint32(AIn.U32());
}

TWrittenRow OwnRow(TBytes& AIn, bool ANulls) {
  TWrittenRow row;
  const quint16 nulls = ANulls ? quint16(AIn.Byte() | (AIn.Byte() << 8)) : 0;
  row.Values[0] = PolyIDOf(AIn);
  const quint8 kind = AIn.Byte();
  switch (kind % 4) {
    case 0: row.SignTab = (kind & 4) ? QStringLiteral("bitmap") : QStringLiteral("BITMAP"); break;
    case 1: row.SignTab = QString(); break;
    case 2: row.SignTab = QString::fromUtf8(AIn.Take(AIn.Byte() % 12)); break;
    default: row.SignTab = QStringLiteral("QUARDEF"); break;
  }
  // The second table's rows alone hold this sign table.
  if (row.SignTab == QLatin1String("DECOY")) row.SignTab = QStringLiteral("DECOY2");
  row.Values[2] = qint64(AIn.U64());
  for (int i = 3; i < kFieldCount; ++i) row.Values[i] = qint32(AIn.U32());
  for (int i = 0; i < kFieldCount; ++i)
    if (nulls & (1u << i)) {
      if (i == 1) row.SignTab.reset();
      else row.Values[i].reset();
    }
  return row;
}

TWrittenRow DecoyRow(TBytes& AIn) {
  TWrittenRow row;
  row.Values[0] = PolyIDOf(AIn);
  row.SignTab = QStringLiteral("DECOY");
  row.Values[2] = AIn.Byte();
  for (int i = 3; i < kFieldCount; ++i) row.Values[i] = 0x777777;
  return row;
}

// Makes the table and its rows; false when SQLite takes no such table (a name it keeps for
// itself, or one it already holds).
bool WriteTable(QSqlDatabase& ADb, const QString& AName, const std::vector<TWrittenRow>& ARows, int AWithout) {
  QStringList columns;
  for (int i = 0; i < kFieldCount; ++i)
    if (i != AWithout) columns << QString::fromLatin1(kFields[i]) + (i == 1 ? QStringLiteral(" TEXT") : QStringLiteral(" INTEGER"));
  QSqlQuery q(ADb);
  if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Quoted(AName), columns.join(QStringLiteral(", "))))) return false;
  QStringList marks;
  for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  for (const TWrittenRow& row : ARows) {
    if (!q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(Quoted(AName), marks.join(u','))))
      Fail("cannot prepare the rows");
    for (int i = 0; i < kFieldCount; ++i) {
      if (i == AWithout) continue;
      if (i == 1) q.addBindValue(row.SignTab ? QVariant(*row.SignTab) : QVariant());
      else q.addBindValue(row.Values[i] ? QVariant(qlonglong(*row.Values[i])) : QVariant());
    }
    if (!q.exec()) Fail("cannot write a row");
  }
  return true;
}

// The companion database: which of the two tables it holds.
struct TWritten {
  bool Own = false;
  bool Decoy = false;
};

TWritten WriteCompanion(const QString& AFile, const QString& AOwn, const std::vector<TWrittenRow>& AOwnRows, int AWithout,
                        const std::optional<QString>& ADecoy, const std::vector<TWrittenRow>& ADecoyRows, bool ADecoyFirst,
                        bool AOwnToo) {
  TWritten w;
  const QString connection = QStringLiteral("fuzz_ungeneratesigns");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(AFile);
    if (!db.open()) Fail("cannot write the companion database");
    if (ADecoyFirst && ADecoy) w.Decoy = WriteTable(db, *ADecoy, ADecoyRows, -1);
    if (AOwnToo) w.Own = WriteTable(db, AOwn, AOwnRows, AWithout);
    if (!ADecoyFirst && ADecoy) w.Decoy = WriteTable(db, *ADecoy, ADecoyRows, -1);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  return w;
}

// The rows handed over directly, as the companion table should give them.
class TKnownRows final : public IQuarloUngenerateSignTable {
 public:
  explicit TKnownRows(std::map<qint32, TUngenerateSignRow> ARows) : FRows(std::move(ARows)) {}
  bool FindRow(qint32 PolyID, TUngenerateSignRow& Row) override {
    const auto it = FRows.find(PolyID);
    if (it == FRows.end()) return false;
    Row = it->second;
    return true;
  }

 private:
  std::map<qint32, TUngenerateSignRow> FRows;
};

QList<TGClass_DrawPolyLine*> Polylines(TGClass_Graphic& AGraphic) {
  TGClass_GraphicObjects* tree = AGraphic.GetGraphicObjects();
  QList<TGClass_DrawPolyLine*> polys;
  for (int i = 0; i < tree->Count(); ++i)
    if (auto* p = QuarloDynCast<TGClass_DrawPolyLine>(tree->CollectionItemClass(i))) polys << p;
  return polys;
}

bool SameFills(TGClass_DrawPolyLine* a, TGClass_DrawPolyLine* b) {
  TGClass_GraphicSign* sa = a->SignOutLine()->Sign();
  TGClass_GraphicSign* sb = b->SignOutLine()->Sign();
  TGClass_MergedSign* da = sa->SignDefs();
  TGClass_MergedSign* db = sb->SignDefs();
  TGClass_Line* la = a->SignOutLine()->OutLine();
  TGClass_Line* lb = b->SignOutLine()->OutLine();
  return da->SignTab() == db->SignTab() && da->SignType() == db->SignType() &&
         da->MainSign1()->Index() == db->MainSign1()->Index() &&
         da->MainSign1()->Intensity() == db->MainSign1()->Intensity() &&
         da->MainSign2()->Index() == db->MainSign2()->Index() &&
         da->MainSign2()->Intensity() == db->MainSign2()->Intensity() &&
         sa->Colors()->BackColor() == sb->Colors()->BackColor() && sa->Colors()->SignColor() == sb->Colors()->SignColor() &&
         sa->Colors()->Transparent() == sb->Colors()->Transparent() && sa->Colors()->PenWidth() == sb->Colors()->PenWidth() &&
         la->Style() == lb->Style() && la->Color() == lb->Color() && la->ExtendedPen() == lb->ExtendedPen() &&
         la->Width() == lb->Width();
}

// The error a companion without a readable table of the file's name must give.
void CheckRefusal(const EQuarloError& e, const QString& ADatabase, const QString& ADetail) {
  if (e.QXError() != QX_UngCompanionNotOpened) Fail("a companion refused with another error than 1044");
  if (!e.Message().contains(ADatabase)) Fail("the refusal does not name the database");
  if (!e.Errors().contains(ADetail)) Fail("the refusal does not name the table or the missing field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    // The database drivers load only in an application (the replay makes its own).
    static int argc = 1;
    static char name[] = "fuzz_ungeneratesigns";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    if (!StringResources()) LoadAllStringResources();
    RegisterGraphicDocumentClasses();
    return true;
  }();
  (void)registered;

  TBytes in(data, size);
  const quint8 flags = in.Byte();
  // Room for ".sqlite" in a name of at most 255 bytes.
  const QString name = FileNameText(in.Take(in.Byte()), 200);
  const int without = (flags & 8) ? in.Byte() % kFieldCount : -1;
  const bool ownToo = !(flags & 16);
  const QString ownTable = (flags & 32) ? AsciiFlipped(name) : name;
  std::optional<QString> decoy;
  switch (flags & 7) {
    case 0: decoy = name + u'_'; break;
    case 1: {
      QString s = name;
      s.chop(1);
      if (!s.isEmpty() && s.back().isHighSurrogate()) s.chop(1);
      decoy = s;
      break;
    }
    case 2: decoy = FileNameText(in.Take(in.Byte()), 200); break;
    case 3: decoy = u'"' + name + u'"'; break;
    case 4: decoy = QString(name).replace(u'"', QStringLiteral("\"\"")); break;
    case 5: decoy = name.toUpper(); break;
    case 6: decoy = name + u' '; break;
    default: break;
  }
  // SQLite holds one table of a name, ASCII letters in either case.
  if (decoy && AsciiFolded(*decoy) == AsciiFolded(name)) decoy.reset();

  std::vector<TWrittenRow> ownRows, decoyRows;
  for (int n = in.Byte() % 9; n > 0; --n) ownRows.push_back(OwnRow(in, flags & 64));
  for (int n = in.Byte() % 5; n > 0; --n) decoyRows.push_back(DecoyRow(in));

  QTemporaryDir dir;
  if (!dir.isValid()) Fail("no temporary folder");
  // Joined by hand: filePath takes a name beginning with ":" for a resource path.
  const QString database = dir.path() + u'/' + name + QStringLiteral(".sqlite");
  const QString lineFile = dir.path() + u'/' + name + QStringLiteral(".lin");
  const TWritten written = WriteCompanion(database, ownTable, ownRows, without, decoy, decoyRows, flags & 128, ownToo);

  // The ids of both tables, then one of neither.
  std::map<qint32, TUngenerateSignRow> expected;
  for (const TWrittenRow& r : ownRows) expected.emplace(r.AsRead().PolyID, r.AsRead());  // the first of an id
  std::vector<qint32> ids;
  const auto addID = [&ids](qint32 id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  for (const TWrittenRow& r : ownRows) addID(r.AsRead().PolyID);
  for (const TWrittenRow& r : decoyRows) addID(r.AsRead().PolyID);
  qint32 absent = 1000;
  while (expected.count(absent)) ++absent;
  addID(absent);
  QByteArray lines;
  for (qint32 id : ids) lines += QByteArray::number(id) + "\n0 0\n10 0\n10 10\nEND\n";
  lines += "END\n";
  WriteFuzzInput(lineFile, lines.constData(), lines.size());

  // What a refusal must name: the table of the file's name, or the field it lacks.
  const bool readable = written.Own && without < 0;
  const QString detail = !written.Own ? name : QString::fromLatin1(kFields[without < 0 ? 0 : without]);

  // 1. The table opened by the line file's name.
  SetUngenerateSignTableOpener({});
  try {
    std::unique_ptr<IQuarloUngenerateSignTable> table = OpenUngenerateSignTableSQLite(lineFile);
    if (!readable) Fail("a companion without a readable table of the file's name was read");
    if (!table) Fail("the companion was not found");
    for (qint32 id : ids) {
      TUngenerateSignRow row;
      const bool found = table->FindRow(id, row);
      const auto it = expected.find(id);
      if (found && it != expected.end() && SameRow(row, it->second)) continue;
      if (!found && it == expected.end()) continue;
      if (found)
        for (const TWrittenRow& d : decoyRows)
          if (SameRow(row, d.AsRead())) Fail("a row of the other table");
      Fail(found ? (it == expected.end() ? "a row for an id the table lacks" : "not the first row of the id as written")
                 : "an id of the table without its row");
    }
  } catch (const EQuarloError& e) {
    if (readable) Fail("the table of the file's name was refused");
    CheckRefusal(e, database, detail);
  }

  // 2./3. The line import, against the same rows handed over directly.
  TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
  TQL_ELM_UngResult result;
  try {
    graphic->OBJECTS_LoadUngenerateLin(graphic->GetGraphicObjects(), lineFile, 3, result);
    if (!readable) Fail("a line file imported without the readable table of its name");
  } catch (const EQuarloError& e) {
    if (readable) Fail("the import refused the table of the file's name");
    CheckRefusal(e, database, detail);
    if (graphic->GetGraphicObjects()->Count() != 0) Fail("a refused import added elements");
    return 0;
  }
  if (!result.HasSignDefs) Fail("the import read no sign table");
  TQuarloPtr<TGClass_Graphic> known = TGClass_Graphic::CreateRoot();
  SetUngenerateSignTableOpener([&expected](const QString&) { return std::make_unique<TKnownRows>(expected); });
  TQL_ELM_UngResult knownResult;
  known->OBJECTS_LoadUngenerateLin(known->GetGraphicObjects(), lineFile, 3, knownResult);
  SetUngenerateSignTableOpener({});
  const QList<TGClass_DrawPolyLine*> got = Polylines(*graphic);
  const QList<TGClass_DrawPolyLine*> want = Polylines(*known);
  if (got.size() != qsizetype(ids.size()) || want.size() != got.size()) Fail("not a polyline for every id");
  for (qsizetype i = 0; i < got.size(); ++i)
    if (!SameFills(got[i], want[i])) Fail("a polyline's fills are not those of its row");
  return 0;
}
