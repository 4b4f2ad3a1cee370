// The ground-description export table EXP_<structure> on each throwaway server: the rows of
// a borehole's layers, a rerun, the rows of other objects, a table of another structure
// built anew, names that are no SQL names; and the unpack method's message.
#include "PublicationTestSupport.h"
#include "base/FakeDialogs.h"
#include "exchange/publication/TG_GroundDescriptionExport.h"
#include "ground/description/TG_UGL_Model.h"
#include "tables/TG_Record.h"

namespace {

// Exports the layers of one borehole to a live database and reads the rows back. SetUp builds
// three layers and an empty work table. Export then runs the three steps in their required order:
// prepare the server table, fill the work table, write the object's rows. The tests share the
// borehole, the work table and the name, so a second Export in one test goes through the same work
// table as the first.
class GroundDescriptionExport : public LiveQueryTest {
 protected:
  void SetUp() override {
    LiveQueryTest::SetUp();
    // A skip or a fatal failure in the base SetUp only returns from that function, so this one has
    // to stop by itself before it goes on.
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterPublicationClasses();
    Borehole = TGClass_UGL_Borehole::CreateRoot();
    Layer(1.5, "G", "", "Gravel,\r\nsandy");
    Layer(4, "S", "S1", "Sand");
    Layer(7.2, "T", "", "Clay");
    Work = GroundDescriptionExportTable();
    Name = GroundDescriptionExportTableName(QStringLiteral("BOSCH"));
  }
  // Gives only the bottom of a layer. Its top comes out as the bottom of the layer added before it
  // (0-1.5, 1.5-4, 4-7.2), so layers are added from top to bottom.
  void Layer(double ABottom, const char* AUnit, const char* ASymbol, const char* AText) {
    auto* l = AddItemOf<TGClass_UGL_Layer>(Borehole->LayerData()->UGL_Layers());
    l->SetBottom(ABottom);
    l->SetGroundUnit(QString::fromLatin1(AUnit));
    l->SetUnitSymbol(QString::fromLatin1(ASymbol));
    l->SetDescription(QString::fromLatin1(AText));
  }
  void Export(const char* AProject, int AID) {
    GroundDescriptionExportPrepareTable(Link(), Name, *Work);
    GroundDescriptionExportRows(Borehole.get(), QString::fromLatin1(AProject), AID, *Work);
    GroundDescriptionExportWriteObject(Link(), Name, QString::fromLatin1(AProject), AID, *Work);
  }
  // ACondition goes unchanged between the table name and ORDER BY, so it must bring its own
  // leading blank and WHERE. The fixed order makes the lists comparable, as SQL promises none
  // without it.
  QStringList Rows(const QString& ACondition = QString()) {
    TQuarloPtr<TGClass_Table> t = TGClass_Table::CreateRoot();
    TBoundSQL st{QStringLiteral("SELECT PRJ_ID, LOCID, RECID, DEPTHFROM, DEPTHTO, GROUNDUNIT, UNITSYMBOL, GEOLDESC FROM ") +
                     Link().QXO_GetSchemaTabName(Name) + ACondition + QStringLiteral(" ORDER BY PRJ_ID, LOCID, RECID"),
                 {}};
    QSqlQuery q(Link().NativeFDConnection());
    EXPECT_TRUE(q.exec(st.SQL)) << q.lastError().text().toStdString();
    QStringList rows;
    while (q.next()) {
      QStringList cells;
      // The two depths pass through double, so 1.50 and 1.5 compare equal whatever scale a server
      // returns; trimming drops the padding of fixed-width text.
      for (int i = 0; i < 8; ++i)
        cells << (i == 3 || i == 4 ? QString::number(q.value(i).toDouble()) : q.value(i).toString().trimmed());
      rows << cells.join(u'|');
    }
    return rows;
  }

  TQuarloPtr<TGClass_UGL_Borehole> Borehole;
  TQuarloPtr<TGClass_Table> Work;
  QString Name;
};

TEST_P(GroundDescriptionExport, LayersRerunAndOtherObjects) {
  Export("P00001", 1);
  // The line break in "Gravel,\r\nsandy" arrives as one blank. UNITSYMBOL holds the ground unit in
  // all three rows, also for the second layer, which was given S1.
  const QStringList expected{QStringLiteral("P00001|1|1|0|1.5|G|G|Gravel, sandy"),
                             QStringLiteral("P00001|1|2|1.5|4|S|S1|Sand"), QStringLiteral("P00001|1|3|4|7.2|T|T|Clay")};
  EXPECT_EQ(Rows(), expected);
  Export("P00001", 1);  // a rerun replaces the object's rows
  EXPECT_EQ(Rows(), expected);
  // The borehole object is used again for location 2 with a single layer, so 3 + 1 = 4 rows are
  // expected.
  Borehole->LayerData()->UGL_Layers()->FreeAll();
  Layer(2, "U", "", "Fill");
  Export("P00001", 2);
  EXPECT_EQ(Rows().size(), 4) << "the rows of another object stay";
  EXPECT_EQ(Rows().last(), QStringLiteral("P00001|2|1|0|2|U|U|Fill"));
}

TEST_P(GroundDescriptionExport, ATableOfAnotherStructureIsBuiltAnew) {
  // Shares only PRJ_ID with the export structure, so the export cannot write into it as it is.
  TQXO_DF_TabDef defs;
  defs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 6, 0, ftString, 0});
  defs.Add({QStringLiteral("OTHER"), quardft_Int, 10, 0, ftInteger, 0});
  Link().CreateTableInDB(defs, Name);
  Export("P00001", 1);
  EXPECT_EQ(Rows().size(), 3);
  // No table with the suffix _N may be left on the server once the rebuild is done.
  EXPECT_FALSE(Link().QXO_TableExists(Name + QStringLiteral("_N")));
  // A table of the right structure is kept with its rows.
  Export("P00002", 1);
  // 3 + 3 rows: had the second export rebuilt the table, only the 3 rows of P00002 would be there.
  EXPECT_EQ(Rows().size(), 6);
}

// The name becomes part of SQL text, as in Rows, so an empty name or one with a blank, quote or
// semicolon raises an error and is not escaped.
TEST_P(GroundDescriptionExport, StructureNamesMustBeSQLNames) {
  for (const char* bad : {"", "X; DROP TABLE QUARLO_LOC_BOHR", "A B", "A\"B"})
    EXPECT_THROW(GroundDescriptionExportTableName(QString::fromLatin1(bad)), EQuarloError) << bad;
  EXPECT_EQ(GroundDescriptionExportTableName(QStringLiteral("BOSCH")), QStringLiteral("QUARLO_EXP_BOSCH"));
}

TEST_P(GroundDescriptionExport, UnpackShowsNoBoxInAutomation) {
  auto methods = TGClass_PublicationMethods::CreateRoot();
  auto* unzip = AddItemOf<TGClass_PublicationMethodUnzipDataSequences>(methods.get());
  TTestNode node;
  unzip->QOMClass = &node;
  unzip->Database = FDB;
  TFakeDialogs dialogs;
  unzip->Execute();
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Text, ResStr(2410));
  // The parameters are set on the owning collection, not on the method, and still switch it to
  // automation; the message count then stays at 1.
  methods->AutomationParams = QStringLiteral("FileName=x");
  EXPECT_TRUE(unzip->InAutomationMode());
  unzip->Execute();
  EXPECT_EQ(dialogs.Messages.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, GroundDescriptionExport,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveQueryServerName);

}  // namespace
