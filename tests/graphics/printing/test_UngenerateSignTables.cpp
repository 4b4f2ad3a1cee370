// The sign table of a line file in the Access database beside it (written by the tests' own
// writer of such files): its rows, ordered by POLYID, give the imported polylines their signs;
// a database without the table or without a field of the definition stops the import with
// 1044 naming the database; a line file without a database falls back to the SQLite companion.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "graphics/documents/DocumentTestSupport.h"
#include "graphics/documents/TG_GraphicUngenerate.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/printing/TG_UngenerateSignTables.h"
#include "support/JetFileWriter.h"

using namespace doctest;

namespace {

using jetfile::TColumnKind;

class UngenerateSignDatabase : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // As the program does at its start.
    InstallUngenerateSignTableOpener();
  }
  void TearDown() override { SetUngenerateSignTableOpener({}); }
  // The sign table named ATable; AWithout leaves that field out.
  static jetfile::TTable Signs(const QString& ATable, const QList<QList<QVariant>>& ARows,
                               const QString& AWithout = QString()) {
    jetfile::TTable t{ATable, {}, {}};
    const struct {
      const char* Name;
      TColumnKind Kind;
    } fields[] = {{"POLYID", TColumnKind::Long},    {"SIGNTAB", TColumnKind::Text},  {"SIGNID", TColumnKind::Long},
                  {"SIGNCOL", TColumnKind::Long},   {"BKCOL", TColumnKind::Long},    {"TRANSP", TColumnKind::Short},
                  {"SIGNPENW", TColumnKind::Short}, {"OUTLPENID", TColumnKind::Short}, {"OUTLPENCOL", TColumnKind::Long},
                  {"OUTLPENW", TColumnKind::Short}};
    int skipped = -1;
    for (int i = 0; i < int(std::size(fields)); ++i) {
      if (AWithout == QLatin1String(fields[i].Name)) {
        skipped = i;
        continue;
      }
      t.Columns.append({QString::fromLatin1(fields[i].Name), fields[i].Kind, 8});
    }
    for (QList<QVariant> row : ARows) {
      if (skipped >= 0) row.removeAt(skipped);
      t.Rows.append(row);
    }
    return t;
  }
  TQL_ELM_UngResult Import(const QByteArray& AText, const QString& AName) {
    WriteFile(Path(AName), AText);
    TQL_ELM_UngResult r;
    graphic->OBJECTS_LoadUngenerateLin(Tree(), Path(AName), 3, r);
    return r;
  }
  TGClass_DrawPolyLine* Poly(int i) const { return QuarloDynCast<TGClass_DrawPolyLine>(Tree()->CollectionItemClass(i)); }
  void ClearTree() {
    while (Tree()->Count() > 0) Tree()->AtFree(0);
  }
};

TEST_F(UngenerateSignDatabase, TheRowsOfTheAccessTableGiveThePolylinesTheirSigns) {
  // Stored out of order; the first row of an id counts once the table is ordered by POLYID.
  WriteFile(Path(QStringLiteral("faults.mdb")),
            jetfile::WriteJet4File({Signs(QStringLiteral("faults"),
                                          {{2, QStringLiteral("BITMAP"), 5, 0x112233, 0x445566, 1, 3, 2, 0x00FF00, 3},
                                           {1, QString(), 0, 0, 0, 0, 0, 0, 0, 0},
                                           {2, QStringLiteral("BITMAP"), 9, 0, 0, 0, 0, 0, 0, 0}})}));
  ClearTree();
  const TQL_ELM_UngResult r = Import("1\n0 0\n1 1\nEND\n2\n2 2\n3 3\nEND\n3\n4 4\nEND\nEND\n", QStringLiteral("faults.lin"));
  EXPECT_TRUE(r.HasSignDefs);
  ASSERT_EQ(Tree()->Count(), 3);
  TGClass_GraphicSign* sign = Poly(1)->SignOutLine()->Sign();
  EXPECT_EQ(sign->SignDefs()->SignType(), FTQL_Brush);
  EXPECT_EQ(sign->SignDefs()->MainSign1()->Index(), 5);
  EXPECT_EQ(sign->Colors()->BackColor(), 0x445566);
  EXPECT_EQ(sign->Colors()->SignColor(), 0x112233);
  EXPECT_TRUE(sign->Colors()->Transparent());
  EXPECT_EQ(sign->Colors()->PenWidth(), 2);
  TGClass_Line* outline = Poly(1)->SignOutLine()->OutLine();
  EXPECT_EQ(outline->Style(), 2);
  EXPECT_EQ(outline->Color(), 0x00FF00);
  EXPECT_EQ(outline->Width(), 2);
  // An empty sign table name and an id without a row keep the defaults, not the red outline
  // of an import without a table.
  const TQuarloPtr<TGClass_SignOutLine> fresh = TGClass_SignOutLine::CreateRoot();
  for (int i : {0, 2}) EXPECT_EQ(Poly(i)->SignOutLine()->OutLine()->Color(), fresh->OutLine()->Color()) << i;
}

TEST_F(UngenerateSignDatabase, ADatabaseWithoutTheTableOrAFieldStopsTheImport) {
  const struct {
    const char* Line;
    const char* Database;
    jetfile::TTable Table;
    const char* Detail;
  } cases[] = {
      {"short.lin", "short.MDB", Signs(QStringLiteral("short"), {{1, QString(), 0, 0, 0, 0, 0, 0, 0, 0}}, QStringLiteral("OUTLPENW")),
       "OUTLPENW"},
      {"other.lin", "other.Mdb", Signs(QStringLiteral("elsewhere"), {}), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    const QString database = Path(QString::fromLatin1(c.Database));
    WriteFile(database, jetfile::WriteJet4File({c.Table}));
    ClearTree();
    try {
      Import("1\n1 1\nEND\n", QString::fromLatin1(c.Line));
      ADD_FAILURE() << "imported without its sign table";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 1044);
      EXPECT_TRUE(e.Message().contains(database)) << e.Message().toStdString();
      if (c.Detail) {
        EXPECT_TRUE(e.Errors().contains(QString::fromLatin1(c.Detail))) << e.Errors().join(u'|').toStdString();
      }
    }
    EXPECT_EQ(Tree()->Count(), 0);
  }
}

// A line file of any name finds its companion table under that name, in the Access database
// and in the SQLite companion alike: the fills of the table's own rows (a second table of a
// like name beside it gives others) come with the polylines. A name the Access reader cannot
// put into its statement stops the import with 1044 naming the database; no fills are
// dropped in silence.
TEST_F(UngenerateSignDatabase, ALineFileOfAnyNameGetsTheFillsOfItsOwnTable) {
  const auto row = [](qint32 AColour) {
    return QList<QVariant>{1, QStringLiteral("BITMAP"), 5, AColour, 0x445566, 0, 0, 0, AColour, 0};
  };
  const auto writeSQLite = [&](const QString& AFile, const QList<std::pair<QString, qint32>>& ATables) {
    const QString connection = QStringLiteral("ung_names");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
      db.setDatabaseName(AFile);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      for (const auto& [name, colour] : ATables) {
        const QString quoted = u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE %1 (POLYID INTEGER, SIGNTAB TEXT, SIGNID INTEGER, SIGNCOL INTEGER, "
                                          "BKCOL INTEGER, TRANSP INTEGER, SIGNPENW INTEGER, OUTLPENID INTEGER, "
                                          "OUTLPENCOL INTEGER, OUTLPENW INTEGER)")
                               .arg(quoted)))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(quoted)));
        for (const QVariant& v : row(colour)) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(connection);
  };
  const struct {
    const char* Name;
    bool Access;  // also as an Access database (its names hold no "." and no brackets)
  } cases[] = {{"plain", true},       {"a-b", true},          {"a b", true},     {"M\xc3\xbcll", true},
               {"o'k", true},         {"Boden-Liste 2 (alt)", true}, {"x\"y", false}, {"Lage.2024", false},
               {"a[1]", false},       {"\xc3\x84rger; DROP TABLE t", false},
               // ".lin": a table without a name is still the table of that name.
               {"", false}};
  qint32 colour = 0x010101;
  for (const auto& c : cases) {
    const QString name = QString::fromUtf8(c.Name);
    for (const bool access : {false, true}) {
      if (access && !c.Access) continue;
      SCOPED_TRACE(std::string(c.Name) + (access ? " (Access)" : " (SQLite)"));
      QTemporaryDir dir;
      ASSERT_TRUE(dir.isValid());
      const QString line = dir.filePath(name + QStringLiteral(".lin"));
      colour += 0x010203;
      // A table of a like name beside the line file's own, with other fills.
      const QString decoy = name + QStringLiteral("_");
      if (access)
        WriteFile(dir.filePath(name + QStringLiteral(".MDB")),
                  jetfile::WriteJet4File({Signs(decoy, {row(0x777777)}), Signs(name, {row(colour)})}));
      else
        writeSQLite(dir.filePath(name + QStringLiteral(".sqlite")), {{decoy, 0x777777}, {name, colour}});
      WriteFile(line, "1\n0 0\n10 0\n10 10\n0 0\nEND\nEND\n");
      ClearTree();
      TQL_ELM_UngResult r;
      graphic->OBJECTS_LoadUngenerateLin(Tree(), line, 3, r);
      EXPECT_TRUE(r.HasSignDefs);
      ASSERT_EQ(Tree()->Count(), 1);
      TGClass_GraphicSign* sign = Poly(0)->SignOutLine()->Sign();
      EXPECT_EQ(sign->SignDefs()->SignType(), FTQL_Brush);
      EXPECT_EQ(sign->SignDefs()->MainSign1()->Index(), 5);
      EXPECT_EQ(sign->Colors()->SignColor(), colour);
      EXPECT_EQ(sign->Colors()->BackColor(), 0x445566);
      EXPECT_EQ(Poly(0)->SignOutLine()->OutLine()->Color(), colour);
    }
  }
  // Brackets cannot stand in the Access reader's statement, nor a ";" in the path of its
  // connection, and a character outside the Basic Multilingual Plane is no character of the
  // names the driver lists: the import stops, naming the database, and nothing is imported.
  for (const char* name : {"a[1]", "x;y", "Probe\xf0\x9f\x98\x80"}) {
    SCOPED_TRACE(name);
    QTemporaryDir dir;
    const QString database = dir.filePath(QString::fromUtf8(name) + QStringLiteral(".mdb"));
    WriteFile(database, jetfile::WriteJet4File({Signs(QString::fromUtf8(name), {row(0x123456)})}));
    WriteFile(dir.filePath(QString::fromUtf8(name) + QStringLiteral(".lin")), "1\n0 0\n1 1\nEND\n");
    ClearTree();
    try {
      TQL_ELM_UngResult r;
      graphic->OBJECTS_LoadUngenerateLin(Tree(), dir.filePath(QString::fromUtf8(name) + QStringLiteral(".lin")), 3, r);
      ADD_FAILURE() << "imported without the fills of its table";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 1044);
      EXPECT_TRUE(e.Message().contains(database)) << e.Message().toStdString();
    }
    EXPECT_EQ(Tree()->Count(), 0);
  }
}

TEST_F(UngenerateSignDatabase, WithoutADatabaseTheLinesComeInRed) {
  ClearTree();
  const TQL_ELM_UngResult r = Import("1\n1 1\nEND\n", QStringLiteral("plain.lin"));
  EXPECT_FALSE(r.HasSignDefs);
  ASSERT_EQ(Tree()->Count(), 1);
  EXPECT_EQ(Poly(0)->SignOutLine()->OutLine()->Color(), 255);
  EXPECT_TRUE(UngenerateSignDatabaseOf(Path(QStringLiteral("plain.lin"))).isEmpty());
}

}  // namespace
