// The polyline import of ungenerate line files: points, id lines, limits, the companion sign
// table (a stand-in table and the SQLite table), cancelling and a file that cannot be read.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <map>

#include "DocumentTestSupport.h"
#include "base/Quarlo.Progress.h"
#include "graphics/documents/TG_GraphicUngenerate.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_SignLib.h"

using namespace doctest;

namespace {

// A companion table kept in memory.
class TStubSignTable : public IQuarloUngenerateSignTable {
 public:
  explicit TStubSignTable(std::map<qint32, TUngenerateSignRow> ARows) : Rows(std::move(ARows)) {}
  bool FindRow(qint32 PolyID, TUngenerateSignRow& Row) override {
    auto it = Rows.find(PolyID);
    if (it == Rows.end()) return false;
    Row = it->second;
    return true;
  }
  std::map<qint32, TUngenerateSignRow> Rows;
};

class Ungenerate : public DocumentTest {
 protected:
  void TearDown() override {
    SetUngenerateSignTableOpener({});
    ActionCancelRequested = false;
  }
  // Writes the lines as a file and imports it into the document's elements.
  TQL_ELM_UngResult Import(const QByteArray& AText, const QString& AName = QStringLiteral("lines.lin")) {
    WriteFile(Path(AName), AText);
    TQL_ELM_UngResult r;
    // Through the graphic interface, as the import dialog and other callers reach it.
    IQuarloGraphic* document = graphic.get();
    document->OBJECTS_LoadUngenerateLin(Tree(), Path(AName), 3, r);
    return r;
  }
  void ClearTree() {
    while (Tree()->Count() > 0) Tree()->AtFree(0);
  }
  TGClass_DrawPolyLine* Poly(int i) const { return QuarloDynCast<TGClass_DrawPolyLine>(Tree()->CollectionItemClass(i)); }
  void UseTable(std::map<qint32, TUngenerateSignRow> ARows) {
    SetUngenerateSignTableOpener([ARows](const QString&) { return std::make_unique<TStubSignTable>(ARows); });
  }
  static TUngenerateSignRow Row(qint32 id, const QString& tab, qint64 signID) {
    TUngenerateSignRow r;
    r.PolyID = id;
    r.SignTab = tab;
    r.SignID = signID;
    r.SignCol = 0x112233;
    r.BkCol = 0x445566;
    r.Transp = 1;
    r.SignPenW = 3;
    r.OutlPenID = 0x102;
    r.OutlPenCol = 0x0000FF00;
    r.OutlPenW = 1;
    return r;
  }
};

TEST_F(Ungenerate, OnePolylineWithItsExtentAndTheDefaultRedOutline) {
  const int before = Tree()->Count();
  const TQL_ELM_UngResult r = Import("10\n1.0,2.0\n3.5 4.5\nEND\nEND\n");
  ASSERT_EQ(Tree()->Count(), before + 1);
  TGClass_DrawPolyLine* p = Poly(before);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->PolyPoints()->PointCount(), 2);
  EXPECT_DOUBLE_EQ(p->PolyPoints()->PointAt(0)->RX(), 1.0);
  EXPECT_DOUBLE_EQ(p->PolyPoints()->PointAt(0)->RY(), 2.0);
  EXPECT_DOUBLE_EQ(p->PolyPoints()->PointAt(1)->RX(), 3.5);
  EXPECT_DOUBLE_EQ(p->PolyPoints()->PointAt(1)->RY(), 4.5);
  EXPECT_EQ(p->PolyPoints()->PointAt(1)->X(), 0);
  EXPECT_FALSE(p->PolyPoints()->PointAt(1)->Unstetig());
  EXPECT_EQ(r.PolyC, 1);
  EXPECT_EQ(r.PntC, 2);
  EXPECT_DOUBLE_EQ(r.MinX, 1.0);
  EXPECT_DOUBLE_EQ(r.MaxX, 3.5);
  EXPECT_DOUBLE_EQ(r.MinY, 2.0);
  EXPECT_DOUBLE_EQ(r.MaxY, 4.5);
  EXPECT_FALSE(r.OverMaxPP);
  EXPECT_FALSE(r.HasSignDefs);
  EXPECT_EQ(p->Basic()->Layer(), 3);
  EXPECT_TRUE(p->Basic()->Style() & 32);
  EXPECT_EQ(p->SignOutLine()->OutLine()->Color(), 255);
}

TEST_F(Ungenerate, NumberTokensAndIdLines) {
  // D exponents are read as E; a lower-case e ends a token, so "1.5e3 2" has three tokens
  // and is an id line, as is "x y z"; a polyline left open at the end is kept, not counted.
  const int before = Tree()->Count();
  const TQL_ELM_UngResult r = Import("1\n1.5D+03,2E2\n1.5e3 2\n7 8 9\nend\n2\n5 6\n");
  ASSERT_EQ(Tree()->Count(), before + 2);
  TGClass_DrawPolyLine* p = Poly(before);
  ASSERT_EQ(p->PolyPoints()->PointCount(), 1);
  EXPECT_DOUBLE_EQ(p->PolyPoints()->PointAt(0)->RX(), 1500.0);
  EXPECT_DOUBLE_EQ(p->PolyPoints()->PointAt(0)->RY(), 200.0);
  EXPECT_EQ(Poly(before + 1)->PolyPoints()->PointCount(), 1);
  EXPECT_EQ(r.PolyC, 1);
  EXPECT_EQ(r.PntC, 2);
  // Both three-number lines are reported, and the document holds the warning.
  EXPECT_EQ(r.XYZLineC, 2);
  EXPECT_EQ(r.FirstXYZLine, 3);
  ASSERT_FALSE(graphic->ExceptionStack.isEmpty());
  EXPECT_TRUE(graphic->ExceptionStack.last().contains(QStringLiteral("first: line 3"))) << graphic->ExceptionStack.last().toStdString();
}

TEST_F(Ungenerate, AnEmptyFileKeepsTheStartValues) {
  const int before = Tree()->Count();
  const TQL_ELM_UngResult r = Import("");
  EXPECT_EQ(Tree()->Count(), before);
  EXPECT_EQ(r.MinX, 1e27);
  EXPECT_EQ(r.MaxX, -1e27);
  EXPECT_EQ(r.MinY, 1e27);
  EXPECT_EQ(r.MaxY, -1e27);
  EXPECT_EQ(r.PolyC, 0);
  EXPECT_TRUE(graphic->ExceptionStack.isEmpty());
}

TEST_F(Ungenerate, ThePointLimit) {
  for (int n : {8192, 8193}) {
    QByteArray text = "1\n";
    for (int i = 0; i < n; ++i) text += QByteArray::number(i) + " 1\n";
    text += "END\n";
    ClearTree();
    const TQL_ELM_UngResult r = Import(text);
    ASSERT_EQ(Tree()->Count(), 1);
    EXPECT_EQ(Poly(0)->PolyPoints()->PointCount(), 8192) << n;
    EXPECT_EQ(r.PntC, 8192);
    EXPECT_EQ(r.OverMaxPP, n > 8192) << n;
    EXPECT_DOUBLE_EQ(r.MaxX, 8191.0);
  }
}

TEST_F(Ungenerate, SignRowsOfTheCompanionTable) {
  TUngenerateSignRow two = Row(2, QStringLiteral("VEKTOR123"), 131074);
  TUngenerateSignRow brush = Row(3, QStringLiteral("bitmap"), 5);
  brush.SignCol = -1;  // a sign colour is taken as it is
  brush.BkCol = -1;
  TUngenerateSignRow white = Row(4, QStringLiteral("NOLIB"), 7);
  white.BkCol = -1;
  TUngenerateSignRow empty = Row(5, QString(), 7);
  TUngenerateSignRow own = Row(6, QStringLiteral("TLIB"), 7);
  own.BkCol = -1;
  UseTable({{2, two}, {3, brush}, {4, white}, {5, empty}, {6, own}});
  // Sign 7 of the loaded library "TLIB" has its own background colour.
  InitSignRegistry();
  struct TFreeRegistry {
    ~TFreeRegistry() { FreeSignRegistry(); }
  } const freeRegistry;
  {
    auto lib = TGClass_SignLib::CreateRoot();
    TGClass_BasicSign* sign = lib->AddSign();
    sign->SetSignNumber(7);
    sign->SetBKColor(0x00ABCDEF);
    sign->SetSYColor(0x00010203);
    lib->CreateNumberIdxTab(false);
    SignRegistry()->RefreshSignLib(QStringLiteral("TLIB"), std::move(lib));
  }
  ClearTree();
  const TQL_ELM_UngResult r =
      Import("2\n1 1\nEND\n3\n1 1\nEND\n4\n1 1\nEND\n5\n1 1\nEND\n9\n1 1\nEND\n6\n1 1\nEND\n");
  EXPECT_TRUE(r.HasSignDefs);
  ASSERT_EQ(Tree()->Count(), 6);
  TGClass_GraphicSign* s = Poly(0)->SignOutLine()->Sign();
  EXPECT_EQ(s->SignDefs()->SignTab(), QStringLiteral("VEKTOR12"));
  EXPECT_EQ(s->SignDefs()->SignType(), FTQL_Vector);
  EXPECT_EQ(s->SignDefs()->MainSign1()->Index(), 2);
  EXPECT_EQ(s->SignDefs()->MainSign1()->Intensity(), 3);
  EXPECT_EQ(s->SignDefs()->MainSign2()->Index(), 2);
  EXPECT_EQ(s->SignDefs()->MainSign2()->Intensity(), 3);
  EXPECT_EQ(s->Colors()->BackColor(), 0x445566);
  EXPECT_EQ(s->Colors()->SignColor(), 0x112233);
  EXPECT_TRUE(s->Colors()->Transparent());
  EXPECT_EQ(s->Colors()->PenWidth(), 2);
  TGClass_Line* outline = Poly(0)->SignOutLine()->OutLine();
  EXPECT_EQ(outline->Style(), 2);
  EXPECT_EQ(outline->Color(), 0x0000FF00);
  EXPECT_FALSE(outline->ExtendedPen());
  EXPECT_EQ(outline->Width(), 0);
  // "BITMAP" in any case: a brush with the sign number as it is, a white background for -1.
  TGClass_GraphicSign* b = Poly(1)->SignOutLine()->Sign();
  EXPECT_EQ(b->SignDefs()->SignType(), FTQL_Brush);
  EXPECT_EQ(b->SignDefs()->MainSign1()->Index(), 5);
  EXPECT_EQ(b->SignDefs()->MainSign1()->Intensity(), 1);
  EXPECT_EQ(b->Colors()->BackColor(), 0xFFFFFF);
  EXPECT_EQ(b->Colors()->SignColor(), 0xFFFFFFFFu);
  // A background of -1: white when the library is not loaded, else the library sign's own
  // background; the sign colour stays the row's.
  EXPECT_EQ(Poly(2)->SignOutLine()->Sign()->Colors()->BackColor(), 0xFFFFFF);
  EXPECT_EQ(Poly(2)->SignOutLine()->Sign()->Colors()->SignColor(), 0x112233);
  EXPECT_EQ(Poly(5)->SignOutLine()->Sign()->Colors()->BackColor(), 0x00ABCDEF);
  EXPECT_EQ(Poly(5)->SignOutLine()->Sign()->Colors()->SignColor(), 0x112233);
  // An empty sign table name and an id without a row keep the defaults (no red outline
  // while a table was read).
  const TQuarloPtr<TGClass_SignOutLine> fresh = TGClass_SignOutLine::CreateRoot();
  for (int i : {3, 4}) {
    EXPECT_EQ(Poly(i)->SignOutLine()->OutLine()->Color(), fresh->OutLine()->Color()) << i;
    EXPECT_EQ(Poly(i)->SignOutLine()->Sign()->SignDefs()->SignTab(), fresh->Sign()->SignDefs()->SignTab()) << i;
  }
}

TEST_F(Ungenerate, ACancelFreesOnlyWhatTheImportMade) {
  TGClass_DocElement* mine = Add(0, 0, 10, 10);
  const int before = Tree()->Count();
  ActionCancelRequested = true;
  const TQL_ELM_UngResult r = Import("1\n1 2\nEND\n");
  EXPECT_EQ(Tree()->Count(), before);
  EXPECT_EQ(Tree()->IndexOf(mine), before - 1);
  EXPECT_EQ(r.PolyC, 0);
}

TEST_F(Ungenerate, AFileThatCannotBeOpened) {
  TQL_ELM_UngResult r;
  try {
    graphic->OBJECTS_LoadUngenerateLin(Tree(), Path(QStringLiteral("missing.lin")), 1, r);
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1686);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("missing.lin")));
  }
}

TEST_F(Ungenerate, TheSQLiteCompanionTable) {
  // The table named like the line file, in "<name>.sqlite" beside it.
  const QString dbFile = Path(QStringLiteral("outline.sqlite"));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ung_test"));
    db.setDatabaseName(dbFile);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE outline (POLYID INTEGER, SIGNTAB TEXT, SIGNID INTEGER, SIGNCOL INTEGER, "
                                      "BKCOL INTEGER, TRANSP INTEGER, SIGNPENW INTEGER, OUTLPENID INTEGER, "
                                      "OUTLPENCOL INTEGER, OUTLPENW INTEGER)")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO outline VALUES (7, 'QUARDEF', 131074, 1, 2, 0, 0, 1, 65280, 4)")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO outline VALUES (8, 'QUARDEF', 3, 1, 2, 0, 0, 1, 255, 1)")));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("ung_test"));
  ClearTree();
  // The id of a line that is no plain number is bound as a value, never read as SQL.
  TQL_ELM_UngResult r = Import("7\n1 1\nEND\n8\n2 2\nEND\n", QStringLiteral("outline.lin"));
  EXPECT_TRUE(r.HasSignDefs);
  ASSERT_EQ(Tree()->Count(), 2);
  EXPECT_EQ(Poly(0)->SignOutLine()->Sign()->SignDefs()->MainSign2()->Index(), 2);
  EXPECT_EQ(Poly(0)->SignOutLine()->OutLine()->Color(), 65280);
  EXPECT_EQ(Poly(0)->SignOutLine()->OutLine()->Width(), 3);
  EXPECT_EQ(Poly(1)->SignOutLine()->Sign()->SignDefs()->MainSign1()->Index(), 3);

  // A table name is looked for as a value: a name the database does not hold, however it is
  // written, is a missing table (1044 naming it), and the database's tables stay as they are.
  for (const char* name : {"", "1abc", "a b", "outline\";DROP TABLE outline;--", "outline\" --", "a-b", "\xc3\xa4"}) {
    try {
      OpenUngenerateSignTableSQLite(dbFile, QString::fromUtf8(name));
      ADD_FAILURE() << name;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 1044) << name;
      EXPECT_TRUE(e.Errors().contains(QString::fromUtf8(name))) << name;
    }
  }
  for (const char* name : {"outline", "OUTLINE"}) {
    std::unique_ptr<IQuarloUngenerateSignTable> table = OpenUngenerateSignTableSQLite(dbFile, QString::fromLatin1(name));
    TUngenerateSignRow row;
    ASSERT_NE(table, nullptr) << name;
    EXPECT_TRUE(table->FindRow(8, row)) << name;
    EXPECT_EQ(row.OutlPenCol, 255) << name;
  }
  // A missing table or one without a field of the definition: the file cannot be read
  // (1044, naming the file), and a line file with such a companion imports nothing.
  auto refused = [&](const QString& ATable) {
    try {
      OpenUngenerateSignTableSQLite(dbFile, ATable);
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 1044) << ATable.toStdString();
      EXPECT_TRUE(e.Message().contains(dbFile)) << e.Message().toStdString();
      return true;
    }
    return false;
  };
  EXPECT_TRUE(refused(QStringLiteral("other")));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ung_test2"));
    db.setDatabaseName(dbFile);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE short (POLYID INTEGER, SIGNTAB TEXT)")));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("ung_test2"));
  EXPECT_TRUE(refused(QStringLiteral("short")));
  ASSERT_TRUE(QFile::copy(dbFile, Path(QStringLiteral("short.sqlite"))));
  ClearTree();
  try {
    Import("1\n1 1\nEND\n", QStringLiteral("short.lin"));
    ADD_FAILURE() << "a companion table without its fields was taken as none";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1044);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("short.sqlite"))) << e.Message().toStdString();
  }
  EXPECT_EQ(Tree()->Count(), 0);
  // A companion file that is no database: the error names it (1044); nothing is imported.
  WriteFile(Path(QStringLiteral("broken.sqlite")), QByteArray(4096, 'x'));
  ClearTree();
  try {
    Import("1\n1 1\nEND\n", QStringLiteral("broken.lin"));
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("broken.sqlite"))) << e.Message().toStdString();
  }
  EXPECT_EQ(Tree()->Count(), 0);
}

}  // namespace
