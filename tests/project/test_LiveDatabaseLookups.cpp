// The measurement rows of one object deleted, the layer-query tables, the terrain height and
// district look-ups, imperial objects, data-sequence rows, the filters of one object type and
// the query component, live on every test server.
#include <gtest/gtest.h>

#include <initializer_list>

#include "LiveDatabaseTest.h"
#include "ProjectTestSupport.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "database/DatabaseTestSupport.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_FDQuery.h"
#include "base/NumberText.h"
#include "config/TG_UsersAndGroups.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

using namespace livetable;

namespace {

// Gives each test an open database and an initialised configuration, plus helpers that create
// small tables directly over the link. Tests set their look-up queries through Special(), so the
// configuration has to exist before the body runs.
class LiveLookups : public LiveDatabaseTest {
 protected:
  void SetUp() override {
    OpenLive(QStringLiteral("LIVE"));
    // A skip ends just the function that raised it, so SetUp asks for itself. Going on could turn
    // a skipped server into a failed test at the assertions below.
    if (IsSkipped()) return;
    ASSERT_NE(FDB, nullptr);
    ASSERT_TRUE(FDB->IsOpen());
    InitQuarloConfig(QString());
  }
  void TearDown() override {
    // googletest runs TearDown even when SetUp skipped or failed, and SetUp may have left before
    // InitQuarloConfig; hence the check.
    if (QuarloConfig()) DoneQuarloConfig();
    CloseLive();
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  TGClass_QuarloConfigSpecialFunctions* Special() { return QuarloConfig()->ConfigSpecialFunctions(); }

  // A table of these columns and rows (values in their stored text forms, "" for NULL).
  void Table(const QString& AName, std::initializer_list<TCol> ACols, const QList<QStringList>& ARows) {
    CreateTable(Link(), AName, ACols, ARows);
  }
  // Sorted as text, so callers need no ORDER BY and can compare with a fixed list. A COUNT query
  // gives a list of one entry. As text, "10" would come before "2".
  QStringList Values(const QString& ASQL) {
    TStringList list;
    Link().ReadFieldValues(ASQL, list);
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out.append(list[i]);
    out.sort();
    return out;
  }
  // Adds an entry to the in-memory project list and runs no SQL of its own.
  void Listed(const QString& AID, const QString& AGUID) {
    auto p = TGClass_ProjectParams::CreateRoot();
    p->SetPrjID(AID);
    p->SetPrjGUID(AGUID);
    FDB->ProjectList()->CheckAddProjectParams(p.get());
  }
};

// --- measurements of an object

TEST_P(LiveLookups, DeletingAnObjectsMeasurementsTakesEveryRowOfItsINVIDsAndNothingElse) {
  // The data types to delete are reached in steps: the registry row of object 7 gives the type
  // BHL, its core table BHLGEN the investigation type GWM, and GWM the data type HYD. Each of
  // these links has to be set up here, or the measurement tables would not be found.
  TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
  defs->AddCoreTableStructure(QStringLiteral("BHLGEN"))->Description()->SetTab_InvestigationType(QStringLiteral("GWM"));
  defs->ObjectTypes()->AddObjectType(QStringLiteral("BHL"))->SetCoreTableDescriptors({QStringLiteral("BHLGEN")});
  TGClass_MeasurementDescription* d = FDB->MeasurementDescription();
  TGClass_MeasurementDataType* hyd = d->DataTypes()->AddDataType(QStringLiteral("HYD"));
  // HYS sits in a group below HYD and is not named by GWM. Its tables are expected to lose their
  // rows too, so the deletion has to descend into the groups.
  TGClass_MeasurementDataType* hys = hyd->MeasurementDataTypeGroups()
                                         ->AddGroup(QStringLiteral("Subs"))
                                         ->MeasurementDataTypes()
                                         ->AddDataType(QStringLiteral("HYS"));
  hys->TABLE_SetLDM();
  d->DataTypes()->AddDataType(QStringLiteral("OTH"));  // used by no object type
  d->InvTypes()->AddInvType(QStringLiteral("GWM"), mprt_FilReg)->AddDataType(QStringLiteral("HYD"));

  Table(QStringLiteral("QUARLO_LOC_LOCREG"), {{"PRJ_ID"}, {"LOCID", cInt}, {"LOCTYPE"}},
        {{"P00001", "7", "BHL"}, {"P00001", "8", "BHL"}});
  // An INVID is the project id, four digits of object number and six more characters: "P00001"
  // "0007" "001002". The first two rows belong to object 7. Object 0070 and project Q00001 are
  // near misses that a match on too few or wrong characters would take along.
  const QList<QStringList> rows{{"P000010007000000"}, {"P000010007001002"}, {"P000010008000000"},
                                {"P000010070000000"}, {"Q000010007000000"}};
  const QStringList tables{"HYDTAB01", "HYDTAB02", "HYSVAL01", "HYSTXT01", "HYSDAT01", "MESREG", "OTHTAB01"};
  for (const QString& t : tables) Table(QStringLiteral("QUARLO_MES_") + t, {{"INVID"}}, rows);

  Listed(QStringLiteral("P00001"), QStringLiteral("{G1}"));
  // Both objects are put into the cached measurement details, to see that the deletion drops
  // object 7 there as well and keeps object 8.
  FDB->ObjectDetailsMeasurements()->AddINVID(QStringLiteral("P000010007000000"));
  FDB->ObjectDetailsMeasurements()->AddINVID(QStringLiteral("P000010008000000"));

  FDB->MEASUREMENTS_DeleteObject(QStringLiteral("P00001"), 7);
  const QStringList left{"P000010008000000", "P000010070000000", "Q000010007000000"};
  for (const QString& t : tables) {
    // MESREG is not the table of a single data type, yet it loses the rows of object 7 as well.
    // OTHTAB01 keeps its five rows because GWM does not lead to OTH.
    const QStringList values = Values(QStringLiteral("SELECT INVID FROM QUARLO_MES_") + t);
    if (t == QLatin1String("OTHTAB01"))
      EXPECT_EQ(values.size(), 5) << "a data type the object type does not use";
    else
      EXPECT_EQ(values, left) << t.toStdString();
  }
  EXPECT_FALSE(FDB->ObjectDetailsMeasurements()->HasObject(QStringLiteral("P00001"), 7));
  EXPECT_TRUE(FDB->ObjectDetailsMeasurements()->HasObject(QStringLiteral("P00001"), 8));
}

// --- layer-query tables

class LiveLayerQueries : public LiveLookups {
 protected:
  void SetUp() override {
    LiveLookups::SetUp();
    // The base SetUp may have skipped or failed, and that returns from the base method only.
    // Creating tables after it would work on a database that may not be open.
    if (IsSkipped() || HasFatalFailure()) return;
    // Execution 1 is older than 2 (by date, although its time is later); 3 is the newest of
    // all but belongs to object 8; 4 has no result rows.
    Table(QStringLiteral("QUARLO_QLQ_EXECUTE"), {{"QLQ_ID", cInt}, {"OP_NAME"}, {"OP_DATE", cDate}, {"OP_TIME"}},
          {{"1", "Old", "01.05.2020", "23:00"},
           {"2", "New", "02.05.2020", "08:00"},
           {"3", "Other", "03.05.2020", "08:00"},
           {"4", "Empty", "04.05.2020", "08:00"}});
    QList<QStringList> layers;
    // Mixed order on purpose; RES_VALUE of execution 2 is 20.5 + depth.
    for (int i : {3, 1, 5, 2, 4}) {
      // The offset of RES_VALUE tells the executions apart: layer 1 has 11.5 in execution 1, 21.5
      // in 2 and 31.5 in 3. Five layers for three executions make the 15 rows that the deletion
      // test counts.
      layers.append({"P00001", "7", QString::number(i), "1", QString::number(i - 1), QString::number(i),
                     QString::number(10.5 + i)});
      layers.append({"P00001", "7", QString::number(i), "2", QString::number(i - 1), QString::number(i),
                     QString::number(20.5 + i)});
      layers.append({"P00001", "8", QString::number(i), "3", QString::number(i - 1), QString::number(i),
                     QString::number(30.5 + i)});
    }
    Table(QStringLiteral("QUARLO_QLQ_LAYER"),
          {{"PRJ_ID"}, {"LOCID", cInt}, {"RECID", cInt}, {"QLQ_ID", cInt}, {"DEPTHFROM", cReal}, {"DEPTHTO", cReal},
           {"RES_VALUE", cReal}},
          layers);
    Table(QStringLiteral("QUARLO_QLQ_RESDESC"), {{"QLQ_ID", cInt}, {"RES_ID", cInt}},
          {{"1", "1"}, {"2", "1"}, {"3", "1"}});
  }
  // A result table of two defined fields and ARecords records.
  TQuarloPtr<TGClass_Table> ResultTable(int ARecords) {
    // Two fields are defined, at positions 0 and 1; TABLES_QLQLayers writes to positions 2 to 4
    // behind them. RECID is numbered from 1 like the layers, and DEPTHTO stays empty.
    auto t = TGClass_Table::CreateRoot();
    t->TableStructure()->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
    t->TableStructure()->FieldDefs()->AddField(QStringLiteral("DEPTHTO"), QStringLiteral("N"), 20, 4);
    for (int i = 0; i < ARecords; ++i) t->AppendRecord()->SetValue(0, QString::number(i + 1));
    return t;
  }
  // Shows positions 2 to 4 of each record as id|name|value, with commas between the records. An
  // empty value converts to 0, so a record nobody wrote to reads "||0".
  static QString Behind(const TGClass_Table& ATable) {
    QStringList out;
    for (int i = 0; i < ATable.RecordCount(); ++i) {
      TGClass_Record* r = ATable.GetRecord(i);
      out << r->GetValue(2) + u'|' + r->GetValue(3) + u'|' + QString::number(r->GetValue(4).toDouble());
    }
    return out.join(u',');
  }
};

// The first part "2|New|21.5" is execution 2, its name and 20.5 + 1. The values rise from record
// to record although the layers were inserted as 3, 1, 5, 2, 4, so they are read in order of
// RECID.
TEST_P(LiveLayerQueries, TheNewestExecutionOfTheObjectFillsThePositionsBehindTheFields) {
  auto t = ResultTable(5);
  FDB->TABLES_QLQLayers(t.get(), QStringLiteral("7"), QStringLiteral("P00001"));
  EXPECT_EQ(Behind(*t), QStringLiteral("2|New|21.5,2|New|22.5,2|New|23.5,2|New|24.5,2|New|25.5"));
}

// Object 7 has five layers in the chosen execution. With four or six records the counts do not
// match, and then no record is filled, not even the ones that would have a layer.
TEST_P(LiveLayerQueries, OtherCountsOutsideValuesAndMissingTablesChangeNothing) {
  const QString untouched4 = QStringLiteral("||0,||0,||0,||0");
  auto four = ResultTable(4);
  FDB->TABLES_QLQLayers(four.get(), QStringLiteral("7"), QStringLiteral("P00001"));
  EXPECT_EQ(Behind(*four), untouched4);
  auto six = ResultTable(6);
  FDB->TABLES_QLQLayers(six.get(), QStringLiteral("7"), QStringLiteral("P00001"));
  EXPECT_EQ(Behind(*six), untouched4 + QStringLiteral(",||0,||0"));
  // The project id is a value, the object number an integer: neither widens the condition.
  auto five = ResultTable(5);
  FDB->TABLES_QLQLayers(five.get(), QStringLiteral("7"), QStringLiteral("P00001') OR ('1'='1"));
  FDB->TABLES_QLQLayers(five.get(), QStringLiteral("7) OR (1=1"), QStringLiteral("P00001"));
  EXPECT_EQ(Behind(*five), untouched4 + QStringLiteral(",||0"));
  // A null table has to be accepted without an error, and so has a missing layer table, after the
  // drop below.
  FDB->TABLES_QLQLayers(nullptr, QStringLiteral("7"), QStringLiteral("P00001"));
  FDB->TABLE_DropInDB(QStringLiteral("QUARLO_QLQ_LAYER"));
  FDB->TABLES_QLQLayers(five.get(), QStringLiteral("7"), QStringLiteral("P00001"));
  EXPECT_EQ(Behind(*five), untouched4 + QStringLiteral(",||0"));
}

TEST_P(LiveLayerQueries, DeletingAnExecutionTakesItsRowsOfTheThreeTables) {
  // Execution 4 has a row in QUARLO_QLQ_EXECUTE alone, so the other two tables must come out as
  // they were.
  FDB->LAYERQUERIES_DeleteExecutedQuery(4);  // without result rows
  EXPECT_EQ(Values(QStringLiteral("SELECT QLQ_ID FROM QUARLO_QLQ_EXECUTE")), QStringList({"1", "2", "3"}));
  EXPECT_EQ(Values(QStringLiteral("SELECT QLQ_ID FROM QUARLO_QLQ_RESDESC")), QStringList({"1", "2", "3"}));
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_QLQ_LAYER")), QStringList({"15"}));
  // Takes the five layer rows of execution 2, all of object 7, and leaves 10 of the 15.
  FDB->LAYERQUERIES_DeleteExecutedQuery(2);
  EXPECT_EQ(Values(QStringLiteral("SELECT QLQ_ID FROM QUARLO_QLQ_EXECUTE")), QStringList({"1", "3"}));
  EXPECT_EQ(Values(QStringLiteral("SELECT QLQ_ID FROM QUARLO_QLQ_RESDESC")), QStringList({"1", "3"}));
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_QLQ_LAYER WHERE QLQ_ID = 2")), QStringList({"0"}));
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_QLQ_LAYER")), QStringList({"10"}));
}

TEST_P(LiveLayerQueries, TheExecutedQueriesAreReadOnlyIntoATableOfTheirStructure) {
  auto target = TGClass_Table::CreateRoot();
  // Without a registered structure the call raises nothing and leaves the target empty, so a
  // caller cannot tell this case from a database without executions.
  FDB->LAYERQUERIES_GetExecutedQueries(*target);  // no structure "QLQEXEC" registered
  EXPECT_EQ(target->RecordCount(), 0);
  // The registered structure decides which columns are read: the table has four, the structure
  // two. That makes OP_NAME position 1 in the records below.
  TGClass_TableStructure* s = FDB->DatabaseStructures()->AddTableStructure(QStringLiteral("QLQEXEC"));
  s->FieldDefs()->AddField(QStringLiteral("QLQ_ID"), QStringLiteral("N"), 10, 0);
  s->FieldDefs()->AddField(QStringLiteral("OP_NAME"), QStringLiteral("C"), 254, 0);
  FDB->LAYERQUERIES_GetExecutedQueries(*target);
  ASSERT_EQ(target->RecordCount(), 4);
  QStringList names;
  for (int i = 0; i < 4; ++i) names << target->GetRecord(i)->GetValue(1);
  names.sort();
  EXPECT_EQ(names, QStringList({"Empty", "New", "Old", "Other"}));
}

// --- terrain height and district

TEST_P(LiveLookups, TheHeightIsRoundedAndCodesBelowMinus2000ComeWithTheirText) {
  // One row for each case: a height to round, the limit -2000, a code with a text, a code without
  // one and a code that is no whole number.
  Table(QStringLiteral("QUARLO_DGM"), {{"XK", cReal}, {"YK", cReal}, {"HOEHE", cReal}},
        {{"3500000.5", "5400000", "312.456"}, {"1", "1", "-2000"}, {"2", "2", "-2003"}, {"3", "3", "-2999"},
         {"4", "4", "-2000.5"}});
  // The first %s takes x, the second y. One stands bare and the other in quotes, so both ways of
  // writing the configured query are covered.
  Special()->SABISGetHoehe = QStringLiteral("SELECT HOEHE FROM QUARLO_DGM WHERE XK = %s AND YK = '%s'");
  QString message = QStringLiteral("old");
  EXPECT_DOUBLE_EQ(FDB->SABIS_GetHoehe(QStringLiteral("3500000.5"), QStringLiteral("5400000"), message), 312.46);
  EXPECT_EQ(message, QString());
  // -2000 itself still counts as a height: the message is empty, and codes begin below it.
  EXPECT_DOUBLE_EQ(FDB->SABIS_GetHoehe(QStringLiteral("1"), QStringLiteral("1"), message), -2000);
  EXPECT_EQ(message, QString());
  // A code is returned unchanged as the result; the message adds the number and its text.
  EXPECT_DOUBLE_EQ(FDB->SABIS_GetHoehe(QStringLiteral("2"), QStringLiteral("2"), message), -2003);
  EXPECT_EQ(message, QStringLiteral("Error:-2003: ") + ResStr(9151));
  EXPECT_TRUE(ResStr(9151).startsWith(QStringLiteral("Die gefundenen Eckpunkte")));
  EXPECT_DOUBLE_EQ(FDB->SABIS_GetHoehe(QStringLiteral("3"), QStringLiteral("3"), message), -2999);
  EXPECT_EQ(message, QStringLiteral("Error:-2999: unknown"));
  // A code with a fraction has no text, not even "unknown". Its number is written in the local
  // format, hence FloatToStrLocal in the expected message.
  EXPECT_DOUBLE_EQ(FDB->SABIS_GetHoehe(QStringLiteral("4"), QStringLiteral("4"), message), -2000.5);
  EXPECT_EQ(message, QStringLiteral("Error:") + FloatToStrLocal(-2000.5) + QStringLiteral(": "));
  // No row, and coordinates that are no numbers (the query does not run).
  for (const auto& xy : {std::pair{"9", "9"}, std::pair{"1 OR 1=1", "1"}, std::pair{"1", "1'; --"}}) {
    // The second pair has a bad x and the third a bad y, so each coordinate is checked by itself.
    // The caller gets the same -2001 and text as for a point without a row.
    EXPECT_DOUBLE_EQ(FDB->SABIS_GetHoehe(QLatin1String(xy.first), QLatin1String(xy.second), message), -2001);
    EXPECT_EQ(message, QStringLiteral("Error:-2001: ") + ResStr(9149)) << xy.first;
  }
  // A missing query is reported by an exception, unlike a missing height, which comes back as a
  // code.
  Special()->SABISGetHoehe.clear();
  EXPECT_EQ(MessageOf([&] { FDB->SABIS_GetHoehe(QStringLiteral("1"), QStringLiteral("1"), message); }),
            QStringLiteral("Missing entry in the Quarlo.ini : SABISGetHoehe"));
}

TEST_P(LiveLookups, TheDistrictComesFromTheFirstRowOrRaises9137) {
  Table(QStringLiteral("QUARLO_GEM"), {{"XK", cReal}, {"YK", cReal}, {"GEMARKUNG"}}, {{"10.5", "20", "Musterau"}});
  // Runs before the query is set, so it relies on SetUp having given this test a fresh
  // configuration without that entry.
  EXPECT_EQ(MessageOf([&] { FDB->SABIS_GetGemarkung(QStringLiteral("10.5"), QStringLiteral("20")); }),
            QStringLiteral("Missing entry in the Quarlo.ini : SABISGetGemarkung"));
  Special()->SABISGetGemarkung = QStringLiteral("SELECT GEMARKUNG FROM QUARLO_GEM WHERE XK = %s AND YK = %s");
  EXPECT_EQ(FDB->SABIS_GetGemarkung(QStringLiteral("10.5"), QStringLiteral("20")), QStringLiteral("Musterau"));
  // x is 10 instead of 10.5, so no row matches. Unlike the height look-up, this one raises; the
  // text is kept because a coordinate that is no number must give the same one.
  const QString none = MessageOf([&] { FDB->SABIS_GetGemarkung(QStringLiteral("10"), QStringLiteral("20")); });
  EXPECT_TRUE(none.startsWith(QStringLiteral("Für die Koordinaten konnte keine Gemeinde ermittelt werden."))) << none.toStdString();
  EXPECT_EQ(MessageOf([&] { FDB->SABIS_GetGemarkung(QStringLiteral("10.5 OR 1=1"), QStringLiteral("20")); }), none);
}

// --- the object registry and data sequences

TEST_P(LiveLookups, ImperialObjectsAreThoseWithBit2UpTo15) {
  // None of these may count: 0 to 3 and 8 to 11 lack the bit of value 4, 20 = 16 + 4 has it but
  // lies above 15, and the last row holds NULL.
  Table(QStringLiteral("QUARLO_LOC_LOCREG"), {{"PRJ_ID"}, {"LOCID", cInt}, {"OPT_PARAM", cInt}},
        {{"P1", "1", "0"}, {"P1", "2", "1"}, {"P1", "3", "2"}, {"P1", "4", "3"}, {"P1", "8", "8"},
         {"P1", "9", "9"}, {"P1", "10", "10"}, {"P1", "11", "11"}, {"P1", "20", "20"}, {"P1", "21", ""}});
  EXPECT_FALSE(FDB->HasImperialObjects());
  for (int imperial : {4, 5, 6, 7, 12, 13, 14, 15}) {
    // One row at a time, under a project id of its own, so that each value has to turn the answer
    // by itself and the deletion below leaves the first ten rows alone.
    Link().ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG (PRJ_ID, LOCID, OPT_PARAM) VALUES ('P2', 1, %1)")
                          .arg(imperial));
    EXPECT_TRUE(FDB->HasImperialObjects()) << imperial;
    Link().ExecuteSQL(QStringLiteral("DELETE FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = 'P2'"));
  }
}

TEST_P(LiveLookups, DeletingDataSequenceRowsTakesOnlyThatObjectsRows) {
  Table(QStringLiteral("QUARLO_LOC_SNDDAT"), {{"PRJ_ID"}, {"LOCID", cInt}, {"SNDID", cInt}},
        {{"P1", "1", "1"}, {"P1", "1", "2"}, {"P1", "2", "1"}, {"P2", "1", "1"}, {"P1' OR 'x'='x", "1", "9"}});
  // The project id is compared as a value: just the row that holds this very text goes, the one
  // with SNDID 9. The other four stay.
  FDB->DATASEQ_DeleteSndData(QStringLiteral("SNDDAT"), QStringLiteral("P1' OR 'x'='x"), 1);
  EXPECT_EQ(Values(QStringLiteral("SELECT SNDID FROM QUARLO_LOC_SNDDAT")), QStringList({"1", "1", "1", "2"}));
  // Takes both rows of object 1 in P1; object 2 of P1 and object 1 of P2 remain.
  FDB->DATASEQ_DeleteSndData(QStringLiteral("SNDDAT"), QStringLiteral("P1"), 1);
  EXPECT_EQ(Values(QStringLiteral("SELECT PRJ_ID FROM QUARLO_LOC_SNDDAT")), QStringList({"P1", "P2"}));
  // A table name cannot be bound like a value, so it is checked as an SQL name and refused with an
  // error before use.
  EXPECT_TRUE(MessageOf([&] { FDB->DATASEQ_DeleteSndData(QStringLiteral("SNDDAT; DROP TABLE X"), QStringLiteral("P1"), 1); })
                  .contains(QStringLiteral("is not a valid SQL name")));
}

TEST_P(LiveLookups, TheFiltersOfENISO002ObjectsAreListed) {
  Table(QStringLiteral("QUARLO_LOC_LOCREG"), {{"PRJ_ID"}, {"LOCID", cInt}, {"LOCTYPE"}},
        {{"P1", "1", "ENISO002"}, {"P1", "2", "BHL"}, {"P2", "1", "ENISO002"}});
  // F3 belongs to an object of another type, and F5 to a project without a registry row. F4 shares
  // the object number 1 with F1 and F2 but comes from P2, so project and number have to match
  // together.
  Table(QStringLiteral("QUARLO_LOC_FILREG"), {{"PRJ_ID"}, {"LOCID", cInt}, {"INVID"}},
        {{"P1", "1", "F1"}, {"P1", "1", "F2"}, {"P1", "2", "F3"}, {"P2", "1", "F4"}, {"P3", "1", "F5"}});
  TStringList list;
  // Must be gone afterwards: the call replaces the content of the list instead of adding to it.
  list.Add(QStringLiteral("stale"));
  FDB->GetENISO0002FilData(list);
  QStringList got;
  for (int i = 0; i < list.Count(); ++i) got << list[i];
  got.sort();
  EXPECT_EQ(got, QStringList({"F1", "F2", "F4"}));
}

// --- the query component

TEST_P(LiveLookups, TheQueryCountsRecordsFromZeroAndReadsFieldsAsText) {
  Table(QStringLiteral("QUARLO_T"), {{"ID", cInt}, {"NAME"}}, {{"1", "a"}, {"2", "b"}, {"3", ""}, {"4", "d"}});
  TGFDQuery q(Link());
  // In SQL a comparison with NULL is not true, so row 3 needs the second condition to be selected.
  // Row 4 is the one that :SKIP leaves out.
  q.SetSQL(QStringLiteral("SELECT ID, NAME FROM QUARLO_T WHERE NAME <> :SKIP OR NAME IS NULL ORDER BY ID"));
  q.BindValue(QStringLiteral("SKIP"), QStringLiteral("d"));
  q.Open();
  ASSERT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(q.GetRecNo(), 0);
  // Field names are found regardless of case.
  EXPECT_EQ(q.FieldByNameStr(QStringLiteral("name")), QStringLiteral("a"));
  q.SetRecNo(2);
  EXPECT_EQ(q.FieldByNameStr(QStringLiteral("ID")), QStringLiteral("3"));
  EXPECT_EQ(q.FieldByNameStr(QStringLiteral("NAME")), QString());  // NULL
  // An unknown field reads as an empty string, the same as NULL, and raises nothing.
  EXPECT_EQ(q.FieldByNameStr(QStringLiteral("MISSING")), QString());
  // Leaves the last record. Behind the end the fields read empty rather than repeating the last
  // row.
  q.Next();
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.FieldByNameStr(QStringLiteral("ID")), QString());
  q.SetSQL(QStringLiteral("SELECT NOPE FROM QUARLO_T"));
  // A failed Open must not leave the earlier result in place: the query is inactive and counts no
  // records.
  EXPECT_THROW(q.Open(), EQuarloError);
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.RecordCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveLookups,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
// Instantiation goes by suite name, so the derived fixture needs its own. The tests written for
// LiveLookups are not run again under it.
INSTANTIATE_TEST_SUITE_P(Servers, LiveLayerQueries,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });

// --- whether the database is shown

TEST(DatabaseVisibility, AHiddenDatabaseAndAUserOutsideTheAllowedOnesSeeNothing) {
  RegisterProjectTestClasses();
  auto db = TGClass_Database::CreateRoot();
  EXPECT_TRUE(db->GetQOMVisible());
  // Creates the link without opening it; the user restrictions hang on the settings of that link.
  db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("SHOWN"));
  TGClass_UserRestrictions* r = db->QXODatabase()->DatabaseSettings()->UserRestrictions();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(db->GetQOMVisible());
  r->SetRestrictionsEnabled(true);  // nobody is allowed
  EXPECT_FALSE(db->GetQOMVisible());
  // The plain flag is still set. GetQOMVisible() combines it with the restrictions, so the two
  // calls can differ.
  EXPECT_TRUE(db->QOMVisible());
  r->SetRestrictionsEnabled(false);
  // With the restrictions off again, the flag alone is enough to hide the database.
  db->SetQOMVisible(false);
  EXPECT_FALSE(db->GetQOMVisible());
}

}  // namespace
