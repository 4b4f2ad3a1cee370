// The key-date generator: its hints, the query texts of the three dialects (names checked,
// the key date and the tolerance bounded), the points made from the rows read, and the
// PostgreSQL query run on a throwaway server (nearest by days, the tolerance's both ends, the
// location of a project stored with a short id).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>
#include <algorithm>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "database/DatabaseTestSupport.h"
#include "gis/GISClasses.h"
#include "gis/generators/TG_EGIS_KeyDate.h"
#include "gis/kit/GISKit.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesParamGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DateTime.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// Checks the key-date generator at three depths: the SQL text alone, a complete generator run
// whose database read is replaced by a callback, and the PostgreSQL text executed on a real
// server. For a generator run the fixture supplies the rows: a test sets Columns, Rows or
// ReadError, calls Execute and then WaitForRun. The callback records the SQL in LastSQL and either
// throws or fills the destination table, after which the outcome is read from Preview, Done and
// the finished message. The two server tests work without the fixture, create their tables through
// OpenKeyDateServer and are skipped when no server is available.
const TEGISKeyDateNames Names{QStringLiteral("S.QUARLO_LOC_LOCREG"), QStringLiteral("S.QUARLO_LOC_FILREG"),
                              QStringLiteral("S.QUARLO_MES_GWSTAB01"), QStringLiteral("LEVEL")};

// Holds what a generator borrows during a run. Generators receive plain addresses of Map,
// Description and Preview and callbacks capturing the fixture; they are locals of the test bodies,
// so they are destroyed before these members.
class GISKeyDate : public ::testing::Test {
 protected:
  // The string resources and the English language must be in place before a test starts, because
  // hints and finished messages are compared as literal English text.
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Map = TGClass_EGIS_Map::CreateRoot();
    // The target system of the preview layer: a row whose EPSG is 25832 keeps its coordinates, and
    // one in 4326 has to be converted to it.
    Map->MapSettings()->SetEPSGCode(25832);
    Description = TGClass_MeasurementDescription::CreateRoot();
    TGClass_MeasurementDataType* gws = Description->DataTypes()->AddDataType(QStringLiteral("GWS"));
    TGClass_MeasurementParameterGroup* g = gws->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    // LEVEL is numeric and NOTE is text, so one data type serves both the accepted parameter and
    // the "must be numerical" refusal.
    g->ParamDefs()->AddField(QStringLiteral("LEVEL"), QStringLiteral("N"), 20, 3);
    g->ParamDefs()->AddField(QStringLiteral("NOTE"), QStringLiteral("C"), 40, 0);
    // BIG receives no parameters here. BIG:LEVEL must nevertheless report the large data model and
    // not an unknown parameter, which fixes the order of those two checks.
    TGClass_MeasurementDataType* big = Description->DataTypes()->AddDataType(QStringLiteral("BIG"));
    big->SetOptionBit(MesDataTypeOpt::LDM, true);
  }
  // Builds the replacement for the database access. Description is passed as a plain pointer and
  // Read captures the fixture, so neither may go away while a run is in progress.
  TEGISKeyDateSource Source(TQXO_ProviderType AProvider) {
    TEGISKeyDateSource s;
    s.Provider = AProvider;
    s.Description = Description.get();
    // Adds a prefix but no schema: MES_GWSTAB01 becomes QUARLO_MES_GWSTAB01, which is why LastSQL
    // is later searched for "FROM QUARLO_MES_GWSTAB01 " without the "S." of Names.
    s.PrefixTabName = [](const QString& ATab) { return QStringLiteral("QUARLO_") + ATab; };
    // Stores the SQL before it can throw, so LastSQL is set for a failed read as well. Tests
    // change Rows, Columns and ReadError between runs, after WaitForRun has returned.
    s.Read = [this](const QString& ASQL, TGClass_Table& ADest) {
      LastSQL = ASQL;
      if (ReadError) throw EQuarloError::CreateStr(QStringLiteral("connection lost"));
      FillRows(ADest);
    };
    return s;
  }
  // Returns a generator that is ready to execute, with 31 March 2024 as its key date. The
  // tolerance stays at the generator's own default unless the test sets it.
  TQuarloPtr<TGClass_EGIS_KeyDateMeasurement> NewGenerator(const QString& AParameter,
                                                           TQXO_ProviderType AProvider = ProviderType_PostGre) {
    auto gen = TGClass_EGIS_KeyDateMeasurement::CreateRoot();
    gen->SetPreviewGIS(&Preview);
    gen->MapPreview_InitByMap(Map.get());
    gen->SetParameterName(AParameter);
    gen->SetReferenceDate(QDateTimeToDateTime(QDateTime(QDate(2024, 3, 31), QTime(0, 0))));
    gen->SetSource(Source(AProvider));
    // The counter belongs to the fixture, not to the generator, so it adds up the finished runs of
    // all generators in one test.
    gen->OnDone = [this](TGClass_EGIS_GeneratorAbstract*) { ++Done; };
    return gen;
  }
  // Defines the fields first and then appends the records, since values are set by field position.
  // The cells of a row must therefore stand in the order of Columns.
  void FillRows(TGClass_Table& ADest) {
    TGClass_FieldDefs* defs = ADest.TableStructure()->FieldDefs();
    // The type follows from the column name: three names are text, EPSG is an integer and the rest
    // are doubles. A new text column has to be added to this condition, or its cells would go into
    // a double field.
    for (const char* name : Columns)
      if (QLatin1String(name) == QLatin1String("LONGNAME") || QLatin1String(name) == QLatin1String("INVID") ||
          QLatin1String(name) == QLatin1String("SMPDATE"))
        defs->AddTextFieldDef(QString::fromLatin1(name), 40);
      else if (QLatin1String(name) == QLatin1String("EPSG"))
        defs->AddIntFieldDef(QString::fromLatin1(name));
      else
        defs->AddDoubleFieldDef(QString::fromLatin1(name));
    for (const QStringList& row : Rows) {
      TGClass_Record* rec = ADest.AppendRecord();
      // All cells are given as text, and the field takes the value from it. An empty string is how
      // a test writes an empty value, also for a numeric field.
      for (int i = 0; i < row.size(); ++i) rec->SetValue(i, row[i]);
    }
  }
  // Alternates between waiting for the pool's workers and processing this thread's events, because
  // a run may need both to finish. It returns at once for a generator that did not start. The
  // round limit ends the loop if Running stays true, and the caller's expectations then show it.
  static void WaitForRun(TGClass_EGIS_GeneratorAbstract& gen) {
    for (int i = 0; i < 10000 && gen.Running(); ++i) {
      QThreadPool::globalInstance()->waitForDone();
      QCoreApplication::processEvents();
    }
  }

  TQuarloPtr<TGClass_EGIS_Map> Map;
  TQuarloPtr<TGClass_MeasurementDescription> Description;
  TGISViewer Preview;
  // The same order as the query's select list. The error test replaces this list to leave out
  // YCOORD.
  QList<const char*> Columns{"XCOORD", "YCOORD", "EPSG", "LONGNAME", "INVID", "LEVEL", "SMPDATE"};
  QList<QStringList> Rows;
  QString LastSQL;
  bool ReadError = false;
  qint32 Done = 0;
};

// Checks each hint together with its effect: Execute must start a run where the hint is empty and
// must not start one where there is a message.
TEST_F(GISKeyDate, Hints) {
  struct TCase {
    const char* Parameter;
    TQXO_ProviderType Provider;
    qint32 Tolerance;
    const char* Hint;
  };
  // The accepted cases include both ends of the tolerance, 0 and 36600, and a parameter in lower
  // case. GWSLEVEL has no colon, so its data type is empty and the message quotes ''. The text
  // with DROP TABLE is looked up whole as a parameter name and is refused as unknown.
  const QList<TCase> cases{
      {"GWS:LEVEL", ProviderType_PostGre, 1, ""},
      {"GWS:level", ProviderType_Oracle, 0, ""},
      {"GWS:LEVEL", ProviderType_MSAccess, 36600, ""},
      {"GWS:LEVEL", ProviderType_SQLite, 1, "The database system you are using is currently not supported."},
      {"GWS:LEVEL", ProviderType_Unknown, 1, "The database system you are using is currently not supported."},
      {"GWSLEVEL", ProviderType_PostGre, 1, "The data type '' is unknown!"},
      {"XYZ:LEVEL", ProviderType_PostGre, 1, "The data type 'XYZ' is unknown!"},
      {"BIG:LEVEL", ProviderType_PostGre, 1, "Datatypes in large data model (LDM) are currently not supported."},
      {"GWS:DEPTH", ProviderType_PostGre, 1, "The parameter [DEPTH] is unknown."},
      {"GWS:LEVEL; DROP TABLE X", ProviderType_PostGre, 1, "The parameter [LEVEL; DROP TABLE X] is unknown."},
      {"GWS:NOTE", ProviderType_PostGre, 1, "The parameter must be numerical."},
      {"GWS:LEVEL", ProviderType_PostGre, -1, "The tolerance must lie between 0 and 36600 days."},
      {"GWS:LEVEL", ProviderType_PostGre, 36601, "The tolerance must lie between 0 and 36600 days."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Parameter);
    auto gen = NewGenerator(QString::fromLatin1(c.Parameter), c.Provider);
    gen->SetTolerance(c.Tolerance);
    EXPECT_EQ(gen->CanExecuteHint().toStdString(), c.Hint);
    gen->Execute();
    EXPECT_EQ(gen->Running(), QByteArray(c.Hint).isEmpty());
    WaitForRun(*gen);
  }
}

TEST_F(GISKeyDate, ANewObjectTakesTodayAndATolerenceOfOneDay) {
  // A clock showing 15:30 proves that the time of day is dropped: the expected key date is
  // midnight of 14 July 2023.
  SetNowClock([] { return QDateTimeToDateTime(QDateTime(QDate(2023, 7, 14), QTime(15, 30))); });
  auto later = TGClass_EGIS_KeyDateMeasurement::CreateRoot();
  // The fixed clock is taken away right after the construction, so it does not reach the tests
  // that follow.
  SetNowClock({});
  EXPECT_EQ(DateTimeToQDateTime(later->ReferenceDate()), QDateTime(QDate(2023, 7, 14), QTime(0, 0)));
  EXPECT_EQ(later->Tolerance(), 1);
  QString type, param;
  // The split is made at the first colon, and later ones stay in the parameter: GWS:A:B gives GWS
  // and A:B.
  later->SetParameterName(QStringLiteral("GWS:A:B"));
  later->SplitParameterName(type, param);
  EXPECT_EQ(type, QStringLiteral("GWS"));
  EXPECT_EQ(param, QStringLiteral("A:B"));
}

TEST_F(GISKeyDate, QueryTextsOfTheThreeDialects) {
  // A day and a month of one digit show the padding: the date texts need 05.03.2024, while
  // DateSerial takes 2024, 3, 5. With a tolerance of 2, the Access range runs from 3 March up to
  // but not including 8 March, so any time of day on the 7th still counts.
  const QDate key(2024, 3, 5);
  const QString access = EGISKeyDateSQL(ProviderType_MSAccess, Names, key, 2);
  const QString oracle = EGISKeyDateSQL(ProviderType_Oracle, Names, key, 2);
  const QString pg = EGISKeyDateSQL(ProviderType_PostGre, Names, key, 2);
  for (const QString& sql : {access, oracle, pg}) {
    EXPECT_FALSE(sql.contains(QStringLiteral("<#"))) << sql.toStdString();
    // The order of the columns matters to readers that fetch by position: the server tests take
    // LONGNAME from column 3, followed by INVID, the parameter and SMPDATE.
    EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT S.QUARLO_LOC_LOCREG.XCOORD, S.QUARLO_LOC_LOCREG.YCOORD, "
                                              "S.QUARLO_LOC_LOCREG.EPSG, S.QUARLO_LOC_LOCREG.LONGNAME, ")));
    EXPECT_TRUE(sql.contains(QStringLiteral(" FROM S.QUARLO_MES_GWSTAB01 ")));
    EXPECT_TRUE(sql.contains(QStringLiteral(".LEVEL, ")));
  }
  // Access: the key date from its numbers, whole days, the filter register by the given name.
  EXPECT_TRUE(access.contains(QStringLiteral("SMPDATE >= DateSerial(2024, 3, 5) - 2 AND SMPDATE < DateSerial(2024, 3, 5) + 2 + 1")));
  // DateDiff with 'd' counts calendar days and is signed; ABS makes a measurement before the key
  // date rank like one equally far after it.
  EXPECT_TRUE(access.contains(QStringLiteral("ABS(DateDiff('d', DateSerial(2024, 3, 5), SMPDATE))")));
  EXPECT_TRUE(access.contains(QStringLiteral("FROM S.QUARLO_LOC_FILREG)")));
  // DateValue would interpret a date text by the regional settings of the machine, whereas
  // DateSerial gets its numbers separately.
  EXPECT_FALSE(access.contains(QStringLiteral("DateValue")));
  // The leading space makes this find a register name without its schema. In the qualified name a
  // dot stands before QUARLO, so the correct text does not match.
  EXPECT_FALSE(access.contains(QStringLiteral(" QUARLO_LOC_FILREG")));
  // Oracle: every date text read with the four-digit year.
  EXPECT_TRUE(oracle.contains(QStringLiteral("TO_DATE('05.03.2024 00:00', 'DD.MM.YYYY HH24:MI')")));
  EXPECT_TRUE(oracle.contains(QStringLiteral("TO_DATE('05.03.2024', 'DD.MM.YYYY') - 2")));
  // PARTITION BY restarts the ranking for each INVID, so measuring points do not compete with one
  // another.
  EXPECT_TRUE(oracle.contains(QStringLiteral("RANK() OVER (PARTITION BY INVID")));
  // A search for 'DD.MM.YY without what follows would also hit the correct 'DD.MM.YYYY'. The
  // trailing space here and the closing quote in the next check limit the match to a two-digit
  // year.
  EXPECT_FALSE(oracle.contains(QStringLiteral("'DD.MM.YY ")));
  EXPECT_FALSE(oracle.contains(QStringLiteral("'DD.MM.YY'")));
  // Joining a date to a text converts it implicitly, in Oracle by the date format of the session,
  // so the result would vary with the client.
  EXPECT_FALSE(oracle.contains(QStringLiteral("smpdate||")));
  // PostgreSQL: the distance in days, not the day part of an age.
  EXPECT_TRUE(pg.contains(QStringLiteral("ABS(CAST(SMPDATE AS DATE) - TO_DATE('05.03.2024', 'DD.MM.YYYY'))")));
  // An age is split into months and days. In PostgreSQL, subtracting one DATE from another gives
  // the whole number of days instead.
  EXPECT_FALSE(pg.contains(QStringLiteral("age(")));
  // Oracle and PostgreSQL: the location by the object part of the row's own project id, of a
  // whole identifier of that id; nothing at a place fixed for six characters.
  for (const QString& sql : {oracle, pg}) {
    // The identifier is the project id, four characters for the object and six more, hence + 10
    // for the length and + 4 for the compared part. For P00001 that means 16 characters, of which
    // the first 10 are compared; for AB12 it means 14 and 8. As the text must end with this join,
    // no sorting follows it, and the server tests sort the rows themselves.
    EXPECT_TRUE(sql.endsWith(QStringLiteral(
        "LEFT JOIN S.QUARLO_LOC_LOCREG ON LENGTH(TABMES.INVID) = LENGTH(S.QUARLO_LOC_LOCREG.PRJ_ID) + 10 AND "
        "SUBSTR(TABMES.INVID, 1, LENGTH(S.QUARLO_LOC_LOCREG.PRJ_ID) + 4) = SUBSTR(S.QUARLO_LOC_LOCREG.INVID, 1, "
        "LENGTH(S.QUARLO_LOC_LOCREG.PRJ_ID) + 4)")))
        << sql.toStdString();
    // A fixed cut at ten characters fits only ids of six characters; with AB12 it would include
    // two characters from beyond the object part.
    EXPECT_FALSE(sql.contains(QStringLiteral(", 1, 10)")));
  }
  // A dialect without a query yields an empty text, not an exception.
  EXPECT_TRUE(EGISKeyDateSQL(ProviderType_SQLite, Names, key, 2).isEmpty());
  EXPECT_TRUE(EGISKeyDateSQL(ProviderType_MSSQLServer, Names, key, 2).isEmpty());
}

// Runs each case against all three dialects, so a check missing from one of them shows up under
// its provider number.
TEST_F(GISKeyDate, NamesKeyDateAndToleranceAreCheckedBeforeTheyReachTheText) {
  struct TCase {
    const char* What;
    TEGISKeyDateNames Names;
    QDate Key;
    qint32 Tolerance;
    quint16 Error;  // 0: accepted
  };
  // Copies Names and replaces one entry: 0 is the location register, 1 the filter register, 2 the
  // measurement table and 3 the parameter. The pointers refer to the local copy, so Names itself
  // stays unchanged.
  auto with = [](int AIndex, const char* AName) {
    TEGISKeyDateNames n = Names;
    QString* fields[] = {&n.LocReg, &n.FilReg, &n.MesTable, &n.Parameter};
    *fields[AIndex] = QString::fromUtf8(AName);
    return n;
  };
  const QDate key(2024, 3, 5);
  // A name may have a schema before a dot, but each part must be filled, must not begin with a
  // digit and may hold neither spaces, quotes nor non-ASCII letters. The bytes C3 A9 are one
  // accented letter in UTF-8. Year 10000 is a valid QDate but does not fit the four-digit year of
  // the date texts. A tolerance out of range has its own error number.
  const QList<TCase> cases{
      {"plain", Names, key, 0, 0},
      {"no schema", with(0, "QUARLO_LOC_LOCREG"), key, 0, 0},
      {"quote in the parameter", with(3, "LEVEL'--"), key, 1, 30041},
      {"statement in the parameter", with(3, "LEVEL FROM X; DROP TABLE Y"), key, 1, 30041},
      {"empty parameter", with(3, ""), key, 1, 30041},
      {"digit first", with(3, "1LEVEL"), key, 1, 30041},
      {"space in the table", with(2, "QUARLO MES"), key, 1, 30041},
      {"empty part", with(1, "S..FILREG"), key, 1, 30041},
      {"trailing dot", with(0, "S."), key, 1, 30041},
      {"non-ASCII letter", with(3, "LEVEL\xC3\xA9"), key, 1, 30041},
      {"negative tolerance", Names, key, -1, 20412},
      {"tolerance past the bound", Names, key, 36601, 20412},
      {"tolerance at the bound", Names, key, 36600, 0},
      {"invalid date", Names, QDate(), 1, 30041},
      {"five-digit year", Names, QDate(10000, 1, 1), 1, 30041},
  };
  for (TQXO_ProviderType provider : {ProviderType_MSAccess, ProviderType_Oracle, ProviderType_PostGre})
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.What) + " / provider " + std::to_string(int(provider)));
      try {
        const QString sql = EGISKeyDateSQL(provider, c.Names, c.Key, c.Tolerance);
        // Reached when no exception was thrown, so a case that should have been refused fails
        // here. An accepted case that throws fails in the handler instead, because its expected
        // number is 0.
        EXPECT_EQ(c.Error, 0);
        EXPECT_TRUE(sql.contains(c.Names.Parameter));
      } catch (const EQuarloError& e) {
        EXPECT_EQ(e.QXError(), c.Error) << e.Message().toStdString();
      }
    }
}

TEST_F(GISKeyDate, RowsBecomeLabelledPointsInTheMapsSystem) {
  // One row for each way of placing a point: already in the map's system, geographic and to be
  // converted, EPSG 0, EPSG 1 with an empty name and value, and no coordinates at all.
  Rows = {{"500000", "5700000", "25832", "Alpha", "P000010001000000", "12.5", "30.03.2024"},
          {"7", "51", "4326", "Beta", "P000010002000000", "3.25", "31.03.2024"},
          {"1000", "2000", "0", "Gamma", "P000010003000000", "4", "01.04.2024"},
          {"1100", "2100", "1", "", "P000010004000000", "", "01.04.2024"},
          {"", "", "", "", "P000010005000000", "5", "31.03.2024"}};
  auto gen = NewGenerator(QStringLiteral("GWS:level"));
  gen->SetTolerance(3);
  gen->Execute();
  EXPECT_TRUE(gen->Running());
  WaitForRun(*gen);
  EXPECT_FALSE(gen->Running());
  EXPECT_EQ(Done, 1);
  // The parameter as the data type spells it; the key date and tolerance of the object.
  EXPECT_TRUE(LastSQL.contains(QStringLiteral("TABMES.LEVEL")));
  EXPECT_TRUE(LastSQL.contains(QStringLiteral("TO_DATE('31.03.2024', 'DD.MM.YYYY') + 3")));
  EXPECT_TRUE(LastSQL.contains(QStringLiteral("FROM QUARLO_MES_GWSTAB01 ")));
  // The message counts the rows read, not the points drawn: five rows, but four shapes.
  EXPECT_EQ(gen->GetFinishedMessage(), QStringLiteral("5 measurement values found."));
  // The pointer refers to the layer of the first run. The second run replaces that layer, so the
  // pointer is not used after it.
  auto* layer = dynamic_cast<TGISLayerVector*>(Preview.Get(TGClass_EGIS_KeyDateMeasurement::PreviewLayerName).get());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->EPSG, 25832);
  ASSERT_EQ(layer->Shapes.size(), 4) << "a row without coordinates has no place";
  EXPECT_EQ(layer->Shapes[0].Parts[0][0], QPointF(500000, 5700000));
  // 7 E 51 N in zone 32, as cs2cs gives it: 359666.70 m east, 5651728.68 m north.
  EXPECT_NEAR(layer->Shapes[1].Parts[0][0].x(), 359666.70, 0.01);
  EXPECT_NEAR(layer->Shapes[1].Parts[0][0].y(), 5651728.68, 0.01);
  EXPECT_EQ(layer->Shapes[2].Parts[0][0], QPointF(1000, 2000)) << "EPSG 0: unconverted";
  EXPECT_EQ(layer->Shapes[3].Parts[0][0], QPointF(1100, 2100)) << "EPSG 1: unconverted";
  const int name = layer->FieldIndex(QStringLiteral("LONGNAME"));
  const int level = layer->FieldIndex(QStringLiteral("LEVEL"));
  // Both indexes are used to access Values below, so a missing field has to stop the test here.
  ASSERT_GE(name, 0);
  ASSERT_GE(level, 0);
  EXPECT_EQ(layer->Shapes[0].Values[name].toString(), QStringLiteral("Alpha"));
  EXPECT_DOUBLE_EQ(layer->Shapes[1].Values[level].toDouble(), 3.25);
  // The value must be an invalid variant; a 0 would look like a measured level.
  EXPECT_FALSE(layer->Shapes[3].Values[level].isValid()) << "an empty value stays empty";
  EXPECT_EQ(layer->Params.Value(QStringLiteral("Label.Value")),
            QStringLiteral("<b><u>{LONGNAME}</u></b></br>{SMPDATE}: {LEVEL}"));
  EXPECT_EQ(layer->Params.Value(QStringLiteral("Label.Visible")), QStringLiteral("True"));
  EXPECT_TRUE(gen->CanSaveData());
  TFileSuggestions names;
  gen->GetSuggestionSaveFileNames(names);
  ASSERT_EQ(names.size(), 1);
  EXPECT_EQ(names[0]->FileName, QStringLiteral("Key date measurement (GWS:level)"));
  // A second run replaces the layer.
  Rows.clear();
  // Runs the same generator again with an empty result: the earlier rows and the earlier layer
  // must not survive.
  gen->Execute();
  WaitForRun(*gen);
  EXPECT_EQ(Done, 2);
  EXPECT_EQ(gen->GetFinishedMessage(), QStringLiteral("0 measurement values found."));
  qint32 layers = 0;
  // Adds 1 for each layer with the preview name, so a run that merely appended its layer would
  // give 2.
  for (const auto& l : Preview.Items()) layers += l->Name == TGClass_EGIS_KeyDateMeasurement::PreviewLayerName;
  EXPECT_EQ(layers, 1);
}

TEST_F(GISKeyDate, ErrorsOfTheReadAndTheConversionCompleteWithTheirText) {
  {
    ReadError = true;
    auto gen = NewGenerator(QStringLiteral("GWS:LEVEL"));
    gen->Execute();
    WaitForRun(*gen);
    EXPECT_FALSE(gen->Running());
    EXPECT_EQ(Done, 1);
    EXPECT_EQ(gen->GetFinishedMessage(), QStringLiteral("connection lost"));
    ReadError = false;
    // A failed run must leave the generator usable: the same object runs again and reports its own
    // result in place of the old error text.
    gen->Execute();
    WaitForRun(*gen);
    EXPECT_EQ(Done, 2);
    EXPECT_EQ(gen->GetFinishedMessage(), QStringLiteral("0 measurement values found."));
  }
  // A result without YCOORD: the converter's error, the rows read kept.
  Columns = {"XCOORD", "EPSG", "LONGNAME", "INVID", "LEVEL", "SMPDATE"};
  // The cells follow the shortened column list, so the second one is the EPSG code 0.
  Rows = {{"1", "0", "A", "X", "1", "31.03.2024"}};
  auto gen = NewGenerator(QStringLiteral("GWS:LEVEL"));
  gen->Execute();
  WaitForRun(*gen);
  EXPECT_FALSE(gen->Running());
  // The third run of this test, counted on from the two of the other generator.
  EXPECT_EQ(Done, 3);
  EXPECT_TRUE(gen->GetFinishedMessage().contains(QStringLiteral("YCOORD"))) << gen->GetFinishedMessage().toStdString();
  // The read had already succeeded when the conversion failed, so its table must still be
  // available.
  ASSERT_NE(gen->ResultTable(), nullptr);
  EXPECT_EQ(gen->ResultTable()->RecordCount(), 1);
}

// The throwaway PostgreSQL server opened as AConnection, with the location register and the
// measurement table of the key-date queries made (closed on a failure: see lastError).
QSqlDatabase OpenKeyDateServer(const TTestDatabase& AServer, const QString& AConnection) {
  // Qt keeps the connection under this name until removeDatabase is called. The caller has to do
  // that once its own database and query objects are gone.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), AConnection);
  db.setHostName(AServer.Host());
  db.setPort(AServer.Port());
  db.setUserName(AServer.User());
  db.setPassword(AServer.Password());
  db.setDatabaseName(AServer.Name());
  if (!db.open()) return db;
  QSqlQuery q(db);
  // INVID has room for 16 characters, which is just enough for the longest project id of 6 plus
  // the 10 that follow it.
  for (const char* sql :
       {"CREATE TABLE QUARLO_LOC_LOCREG (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(16), LONGNAME "
        "VARCHAR(40), XCOORD DOUBLE PRECISION, YCOORD DOUBLE PRECISION, EPSG INTEGER)",
        "CREATE TABLE QUARLO_MES_GWSTAB01 (INVID VARCHAR(16), SMPDATE DATE, SMPTIME VARCHAR(8), LEVEL DOUBLE "
        "PRECISION)"})
    if (!q.exec(QString::fromLatin1(sql))) {
      // Closing the database tells the caller about the failure, as its isOpen assertion then ends
      // the test.
      ADD_FAILURE() << sql << ": " << q.lastError().text().toStdString();
      db.close();
      return db;
    }
  return db;
}

// The PostgreSQL query on a throwaway server: per point the nearest measurement by days.
TEST(GISKeyDateServer, PostgreSQLTakesTheNearestByDays) {
  TTestDatabase server(TTestServer::PG);
  if (!server.Available()) GTEST_SKIP() << server.SkipReason();
  // The server's database name becomes part of the connection name, which keeps it apart from
  // other connections in this process.
  const QString connection = QStringLiteral("keydate_") + server.Name();
  {
    // The inner block exists for the lifetime of db and the queries: they must be destroyed before
    // removeDatabase, which otherwise finds the connection still in use.
    QSqlDatabase db = OpenKeyDateServer(server, connection);
    ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    QSqlQuery q(db);
    for (const char* sql :
         {"INSERT INTO QUARLO_LOC_LOCREG VALUES ('P00001', 1, 'P000010001000000', 'Alpha', 1, 2, 25832)",
          "INSERT INTO QUARLO_LOC_LOCREG VALUES ('P00001', 2, 'P000010002000000', 'Beta', 3, 4, 25832)",
          // Alpha: 31 days before (its age is 1 month 2 days: a day part of 2) and 3 days before.
          "INSERT INTO QUARLO_MES_GWSTAB01 VALUES ('P000010001000001', DATE '2024-02-29', '10:00', 31)",
          "INSERT INTO QUARLO_MES_GWSTAB01 VALUES ('P000010001000001', DATE '2024-03-28', '10:00', 3)",
          // Beta: on the last day of the tolerance after, one past it, an empty value on the key date.
          "INSERT INTO QUARLO_MES_GWSTAB01 VALUES ('P000010002000001', DATE '2024-05-01', NULL, 31)",
          "INSERT INTO QUARLO_MES_GWSTAB01 VALUES ('P000010002000001', DATE '2024-04-30', NULL, 30)",
          "INSERT INTO QUARLO_MES_GWSTAB01 VALUES ('P000010002000001', DATE '2024-03-31', NULL, NULL)",
          // A measurement without a location.
          "INSERT INTO QUARLO_MES_GWSTAB01 VALUES ('P000099999000001', DATE '2024-03-31', NULL, 7)"})
      ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql << ": " << q.lastError().text().toStdString();
    // The filter register is named here, but OpenKeyDateServer creates no such table. The
    // PostgreSQL query must therefore run without touching it.
    const TEGISKeyDateNames names{QStringLiteral("QUARLO_LOC_LOCREG"), QStringLiteral("QUARLO_LOC_FILREG"),
                                  QStringLiteral("QUARLO_MES_GWSTAB01"), QStringLiteral("LEVEL")};
    // Runs the query for one tolerance and returns each row as LONGNAME|INVID|LEVEL|date. A
    // measurement without a location has a null name, so its line begins with the bar.
    auto rows = [&](qint32 tolerance) {
      std::vector<std::string> out;
      QSqlQuery r(db);
      const QString sql = EGISKeyDateSQL(ProviderType_PostGre, names, QDate(2024, 3, 31), tolerance);
      if (!r.exec(sql)) ADD_FAILURE() << r.lastError().text().toStdString() << "\n" << sql.toStdString();
      while (r.next())
        out.push_back((r.value(3).toString() + u'|' + r.value(4).toString() + u'|' + r.value(5).toString() + u'|' +
                       r.value(6).toDate().toString(Qt::ISODate))
                          .toStdString());
      // The query promises no order, so the lines are sorted before they are compared. The bar
      // sorts after the letters, which puts the line without a name last.
      std::sort(out.begin(), out.end());
      return out;
    };
    using TRows = std::vector<std::string>;
    // Holds for a tolerance of 31, which reaches from 29 February to 1 May. Alpha offers distances
    // of 31 and 3, Beta of 31 and 30. Beta's empty value on the key date would have distance 0,
    // but it must not win.
    const TRows all{"Alpha|P000010001000001|3|2024-03-28", "Beta|P000010002000001|30|2024-04-30",
                    "|P000099999000001|7|2024-03-31"};
    EXPECT_EQ(rows(31), all) << "3 days rank before 31";
    EXPECT_EQ(rows(30), all) << "the last day of the tolerance counts";
    // Beta has a row on this day, but its value is empty, so Beta does not appear.
    EXPECT_EQ(rows(0), (TRows{"|P000099999000001|7|2024-03-31"})) << "the key date only";
    // Alpha's nearest measurement is 3 days away. Its older one, whose age has a day part of 2,
    // must not slip in either.
    EXPECT_EQ(rows(2), (TRows{"|P000099999000001|7|2024-03-31"}));
    EXPECT_EQ(rows(3), (TRows{"Alpha|P000010001000001|3|2024-03-28", "|P000099999000001|7|2024-03-31"}));
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

// The PostgreSQL query on a throwaway server: a measurement finds the location of its own
// object in a project stored with a short id ("AB12") as in the one whose id begins with it
// ("AB1200"), even where the short id's object part begins an identifier of the longer one
// ("AB12" + "0001" beside "AB1200" + "0100").
TEST(GISKeyDateServer, PostgreSQLFindsTheLocationOfProjectsOfEveryIdLength) {
  TTestDatabase server(TTestServer::PG);
  if (!server.Available()) GTEST_SKIP() << server.SkipReason();
  const QString connection = QStringLiteral("keydate_ids_") + server.Name();
  {
    QSqlDatabase db = OpenKeyDateServer(server, connection);
    ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    QSqlQuery q(db);
    // The columns are project id, object number and identifier. The identifier is the id, the
    // number padded to four digits and six zeros: AB12 with 12 gives AB12 0012 000000.
    const char* const locations[][3] = {{"AB12", "1", "AB120001000000"},       {"AB12", "12", "AB120012000000"},
                                        {"AB1200", "1", "AB12000001000000"},   {"AB1200", "100", "AB12000100000000"},
                                        {"P00001", "1", "P000010001000000"}};
    // The long name is built as id/number, for example AB1200/100, so the result shows directly
    // which location a measurement was joined to.
    for (const auto& l : locations)
      ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG VALUES ('%1', %2, '%3', '%1/%2', 1, 2, 25832)")
                             .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]))))
          << q.lastError().text().toStdString();
    // AB12000100GW1001 begins with AB120001, the object part of AB12/1. Its length of 16 instead
    // of 14 keeps it from that location. Object 99 of AB12 has no location.
    const char* const measurements[] = {"AB120001GW1001", "AB120012GW1001", "AB12000001GW1001", "AB12000100GW1001",
                                        "P000010001GW1001", "AB120099GW1001"};
    for (const char* m : measurements)
      ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO QUARLO_MES_GWSTAB01 VALUES ('%1', DATE '2024-03-31', NULL, 1)")
                             .arg(QLatin1String(m))))
          << q.lastError().text().toStdString();
    const TEGISKeyDateNames names{QStringLiteral("QUARLO_LOC_LOCREG"), QStringLiteral("QUARLO_LOC_FILREG"),
                                  QStringLiteral("QUARLO_MES_GWSTAB01"), QStringLiteral("LEVEL")};
    // All measurements lie on the key date itself, so tolerance 0 drops none of them and the join
    // alone decides the result.
    const QString sql = EGISKeyDateSQL(ProviderType_PostGre, names, QDate(2024, 3, 31), 0);
    std::vector<std::string> rows;
    QSqlQuery r(db);
    ASSERT_TRUE(r.exec(sql)) << r.lastError().text().toStdString() << "\n" << sql.toStdString();
    while (r.next()) rows.push_back((r.value(4).toString() + u'>' + r.value(3).toString()).toStdString());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"AB12000001GW1001>AB1200/1", "AB12000100GW1001>AB1200/100",
                                              "AB120001GW1001>AB12/1", "AB120012GW1001>AB12/12",
                                              "AB120099GW1001>", "P000010001GW1001>P00001/1"}))
        << "each measurement once, with its own object's location; one without a location keeps its row";
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

}  // namespace
