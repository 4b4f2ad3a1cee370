// The edit object of a SABIS database live on every test server: the municipality and the
// elevation looked up for new coordinates (the elevation question through the dialog
// service), no look-up for the remembered coordinates, a hand-edited elevation, and the
// archive number restored or numbered anew.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "../project/LiveDatabaseTest.h"
#include "EditObjectFixture.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "database/TG_DatabaseSettings.h"
#include "base/FakeDialogs.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/TG_TableDescription.h"

using namespace objectfixture;
using namespace editfixture;
using namespace livetable;

namespace {

// Runs the edit object against a real database on each test server, with the SABIS edit procedure
// switched on through a settings file. SetUp opens the database, creates small look-up tables for
// elevation and municipality and builds an object with one empty record. Change then sets a field
// and returns the message, while Dialogs records the questions asked and supplies the answers. The
// object remembers coordinates and the archive number between calls, so the steps inside a test
// depend on their order.
class LiveEditObject : public LiveDatabaseTest {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    // The database "LIVE" with the SABIS edit procedure in its settings.
    OpenLive(QStringLiteral("LIVE"), false, [this](TGClass_Database& ADB) {
      ASSERT_TRUE(FIniFolder.isValid());
      const QString ini = FIniFolder.filePath(QStringLiteral("settings.ini"));
      QFile file(ini);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("[LIVE]\r\nLocEditProc=SABIS\r\n");
      // Closing writes the buffered text to disk; the settings are read back from the same path on
      // the next line.
      file.close();
      ADB.QXODatabase()->DatabaseSettings()->ReadFromConfigFile(TExtIniFile(ini), QStringLiteral("LIVE"), false);
    });
    // A skip or a fatal failure inside OpenLive ends just that function, so SetUp has to stop here
    // itself before it uses FDB.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(FDB, nullptr);
    ASSERT_TRUE(FDB->IsOpen());
    // Proves that the setting from the file arrived. Without it the SABIS reactions tested below
    // would not be expected.
    ASSERT_TRUE(FDB->INFO_LocEditSABIS());
    LoadAllStringResources();
    InitQuarloConfig(QString());
    // The two %s take the X and Y coordinate, in this order, and the column names match the tables
    // created next.
    Special()->SABISGetHoehe = QStringLiteral("SELECT HOEHE FROM QUARLO_DGM WHERE XK = %s AND YK = %s");
    Special()->SABISGetGemarkung = QStringLiteral("SELECT GEMARKUNG FROM QUARLO_GEM WHERE XK = %s AND YK = %s");
    // The row for 3 and 3 yields -2003, a value that the object reports with an error text instead
    // of offering it as an elevation. QUARLO_GEM has no row for this point, so the municipality
    // look-up fails there too.
    Table(QStringLiteral("QUARLO_DGM"), {{"XK", cReal}, {"YK", cReal}, {"HOEHE", cReal}},
          {{"3500000.5", "5400000", "312.456"}, {"3500001", "5400000", "298"}, {"3", "3", "-2003"}});
    Table(QStringLiteral("QUARLO_GEM"), {{"XK", cReal}, {"YK", cReal}, {"GEMARKUNG"}},
          {{"3500000.5", "5400000", "Musterau"}, {"3500001", "5400000", "Beispielfeld"}});
    Object = MakeEditObject(QStringLiteral("GSANHA"),
                            {{"GSANHA", 1,
                              {"LOCID", "RECID", "XCOORD", "YCOORD", "ZCOORDB", "HFIND", "GEMARKUNG", "TK25",
                               "ARFACHEXT", "ARNUM"}}},
                            FDB);
    General = Object->TABLES_TableNeeded(1);
    Record = AddRow(General, {});
  }
  void TearDown() override {
    // The object was built on FDB, so it is released before the configuration and the connection
    // go.
    Object.reset();
    // SetUp may have returned before the configuration was created, for instance when a server is
    // skipped.
    if (QuarloConfig()) DoneQuarloConfig();
    CloseLive();
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  void Exec(const QString& ASQL) { Link().ExecuteSQL(ASQL); }
  TGClass_QuarloConfigSpecialFunctions* Special() { return QuarloConfig()->GetConfigSpecialFunctions(); }
  void Table(const QString& AName, std::initializer_list<TCol> ACols, const QList<QStringList>& ARows) {
    CreateTable(Link(), AName, ACols, ARows);
  }
  // Sets the field and lets the object react; the message comes back.
  QString Change(const char* AName, const QString& AValue) {
    const int index = IndexOf(General, AName);
    // As a null value leaves the record unchanged, Change(name, QString()) reports a field as
    // edited without altering it.
    if (!AValue.isNull()) Record->SetValue(index, AValue);
    auto calculated = TGClass_IDList::CreateRoot();
    auto refresh = TGClass_IDList::CreateRoot();
    QString message = QStringLiteral("untouched");
    Object->Edit_FieldContentChanged(General, Record, index, calculated.get(), refresh.get(), message);
    return message;
  }
  QString Value(const char* AName) { return Record->GetValue(IndexOf(General, AName)); }

  QTemporaryDir FIniFolder;
  // Questions collect in Messages. Answers are taken from MessageAnswers, and with none queued the
  // default button of the question counts.
  TFakeDialogs Dialogs;
  TQuarloPtr<TGClass_QuarloEditObject> Object;
  TGClass_Table* General = nullptr;
  TGClass_Record* Record = nullptr;
};

TEST_P(LiveEditObject, NewCoordinatesFetchTheMunicipalityAndAskForTheElevationNoBeingTheDefault) {
  // A value is set beforehand so that answering No can be seen to leave HFIND alone.
  Record->SetValue(IndexOf(General, "HFIND"), QStringLiteral("K"));
  Change("XCOORD", QStringLiteral("3500000.5"));  // the other coordinate is not set yet
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  EXPECT_EQ(Change("YCOORD", QStringLiteral("5400000")), QStringLiteral("untouched"));
  EXPECT_EQ(Value("GEMARKUNG"), QStringLiteral("Musterau"));
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  const TMessageDlgRequest& question = Dialogs.Messages[0];
  EXPECT_EQ(question.Caption, ResStr(9130));
  EXPECT_EQ(question.Caption, QStringLiteral("Neuberechnung der Höhe und Gemeinde"));
  EXPECT_EQ(question.DlgType, mtConfirmation);
  ASSERT_EQ(question.Buttons.size(), 2);
  EXPECT_EQ(question.Buttons[0].Kind, mbYes);
  EXPECT_EQ(question.Buttons[1].Kind, mbNo);
  EXPECT_EQ(question.DefaultResult(), mrNo);
  // The stored 312.456 is offered rounded to two decimals, as 312.46, in the number format of
  // Format.
  EXPECT_TRUE(question.Text.contains(Format(QStringLiteral("%f"), {312.46}))) << question.Text.toStdString();
  // No (the default) changes nothing.
  EXPECT_EQ(Value("ZCOORDB"), QString());
  EXPECT_EQ(Value("HFIND"), QStringLiteral("K"));
  // After No the elevation isn't remembered, but the coordinates are. That is why the same point
  // isn't asked about again.
  EXPECT_EQ(Object->REM_CurrentZCoordB, 0);
  EXPECT_EQ(Object->REM_CurrentXCoord, 3500000.5);

  // The remembered coordinates again: no look-up, no question.
  Exec(QStringLiteral("UPDATE QUARLO_GEM SET GEMARKUNG = 'Anderswo'"));
  Change("XCOORD", QString());
  EXPECT_EQ(Value("GEMARKUNG"), QStringLiteral("Musterau"));
  EXPECT_EQ(Dialogs.Messages.size(), 1);

  // New coordinates ask again; Yes takes the elevation as the digital one.
  Dialogs.MessageAnswers.push_back(mrYes);
  Change("XCOORD", QStringLiteral("3500001"));
  ASSERT_EQ(Dialogs.Messages.size(), 2);
  // The update above renamed both rows, so the second point also gives Anderswo instead of
  // Beispielfeld. This shows that the look-up ran again.
  EXPECT_EQ(Value("GEMARKUNG"), QStringLiteral("Anderswo"));
  EXPECT_EQ(Value("ZCOORDB"), QStringLiteral("298.00"));
  EXPECT_EQ(Value("HFIND"), QStringLiteral("D"));
  EXPECT_EQ(Object->REM_CurrentZCoordB, 298);

  // The elevation edited by hand is no longer digital.
  Change("ZCOORDB", QStringLiteral("301.5"));
  EXPECT_EQ(Value("HFIND"), QString());
}

TEST_P(LiveEditObject, AnUnchangedElevationAsksNothingAndAFailedLookUpUnlocksTheMunicipality) {
  // Equal to the value the look-up will return, so the elevation counts as unchanged.
  Record->SetValue(IndexOf(General, "ZCOORDB"), QStringLiteral("-2003"));
  Record->SetValue(IndexOf(General, "XCOORD"), QStringLiteral("3"));
  // The service answers the object's elevation (with an error text): nothing is asked.
  const QString message = Change("YCOORD", QStringLiteral("3"));
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  // No municipality for these coordinates: its message, and GEMARKUNG may be edited now.
  EXPECT_TRUE(message.startsWith(QStringLiteral("Für die Koordinaten konnte keine Gemeinde ermittelt werden.")))
      << message.toStdString();
  // One line means that no second text, such as one for the elevation, was appended to the
  // municipality's message.
  EXPECT_FALSE(message.contains(u'\n'));
  EXPECT_TRUE(Object->REM_SABIS_CalcGemError);
  // The failed look-up sets the flag, and with it the user may enter the municipality by hand.
  EXPECT_TRUE(Object->Edit_CanEditField(Record, IndexOf(General, "GEMARKUNG")));

  // A different elevation with an error text: the text, no question.
  Record->SetValue(IndexOf(General, "ZCOORDB"), QString());
  Record->SetValue(IndexOf(General, "XCOORD"), QStringLiteral("3.0"));
  // 3.0 is the same number as the remembered 3, so without this reset the coordinates would count
  // as known and no look-up would run.
  Object->REM_CurrentXCoord = 0;
  QString error = ResStr(2787);
  // The resource text may or may not end in a colon; the expected message has exactly one before
  // the number.
  if (!error.endsWith(u':')) error += u':';
  EXPECT_EQ(Change("XCOORD", QString()), error + QStringLiteral("-2003: ") + ResStr(9151));
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_P(LiveEditObject, TheLoadedMapSheetRestoresTheLoadedArchiveNumberWithoutAQuery) {
  Record->SetValue(IndexOf(General, "TK25"), QStringLiteral("4711"));
  Record->SetValue(IndexOf(General, "ARFACHEXT"), QStringLiteral("GW"));
  Record->SetValue(IndexOf(General, "ARNUM"), QStringLiteral("7"));
  // Has to run after the three fields are set, since it takes the current archive number 7 as the
  // loaded one.
  Object->RUNTIME_SpecialInitsAfterLoad();
  ASSERT_EQ(Object->REM_LoadARNUM, QStringLiteral("7"));
  // A different number in the record makes the restoring visible: 99 has to turn back into 7.
  Record->SetValue(IndexOf(General, "ARNUM"), QStringLiteral("99"));
  // The numbering tables do not exist: a query would fail.
  EXPECT_EQ(Change("TK25", QStringLiteral("4711")), QStringLiteral("untouched"));
  EXPECT_EQ(Value("ARNUM"), QStringLiteral("7"));
  // The counter-check: a map sheet other than the loaded one needs the query, which throws because
  // the tables are missing.
  EXPECT_THROW(Change("TK25", QStringLiteral("4712")), std::exception);
}

TEST_P(LiveEditObject, AnotherMapSheetNumbersAnewAndTheNoticeSaysSoWhenSwitchedOn) {
  // Creates the system tables, among them the registry that receives a row below. The general data
  // table isn't one of them and is created by hand.
  FDB->STRUCTURE_CheckSystemTables(true);
  TQXO_DF_TabDef defs;
  for (const char* f : {"PRJ_ID", "TK25", "ARFACHEXT", "ARNUM"}) defs.Add({QLatin1String(f), quardft_Text, 40, 0, ftString, 0});
  defs.Add({QStringLiteral("LOCID"), quardft_Int, 10, 0, ftInteger, 0});
  Link().CreateTableInDB(defs, QStringLiteral("QUARLO_LOC_GSANHA"));
  // The table alone isn't enough: the database also gets a structure of table type 1 and an object
  // type that uses it.
  FDB->ObjectTypeDefinitions()->AddCoreTableStructure(QStringLiteral("GSANHA"))->Description()->SetTab_Type(1);
  FDB->ObjectTypeDefinitions()->ObjectTypes()->AddObjectType(QStringLiteral("GSANHA"))->SetCoreTableDescriptors(
      {"GSANHA"});
  const QString registry = Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString general = Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_GSANHA"));
  Exec(QStringLiteral("INSERT INTO ") + registry +
       QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID) VALUES ('P00001', 3, 'GSANHA', 'P000010003000000')"));
  // Object 3 holds number 41 for map sheet 4712 and GW, so the next number for this pair is 42.
  Exec(QStringLiteral("INSERT INTO ") + general +
       QStringLiteral(" (PRJ_ID, LOCID, TK25, ARFACHEXT, ARNUM) VALUES ('P00001', 3, '4712', 'GW', '41')"));
  Record->SetValue(IndexOf(General, "ARFACHEXT"), QStringLiteral("GW"));
  Record->SetValue(IndexOf(General, "ARNUM"), QStringLiteral("7"));
  EXPECT_EQ(Change("TK25", QStringLiteral("4712")), QStringLiteral("untouched"));
  EXPECT_EQ(Value("ARNUM"), QStringLiteral("42"));
  Special()->ArchiveNumberNotice = true;
  // Back to 7, so that the new numbering changes the value again and the notice has a reason to
  // appear.
  Record->SetValue(IndexOf(General, "ARNUM"), QStringLiteral("7"));
  EXPECT_EQ(Change("ARFACHEXT", QString()), ResStr(9316));
  EXPECT_EQ(ResStr(9316), QStringLiteral("Hinweis: Die Archivnummer wurde neu berechnet. Bitte prüfen Sie den Eintrag."));
  EXPECT_EQ(Value("ARNUM"), QStringLiteral("42"));
  // The same number as before: no notice.
  EXPECT_EQ(Change("ARFACHEXT", QString()), QStringLiteral("untouched"));
}

TEST_P(LiveEditObject, TheRulesSeeTheConnectionsOwnerElseTheAccountName) {
  const QString owner = Link().QXO_GetObjOwner();
  // The expected name follows the connection: its owner if it has one, else the account name in
  // capitals.
  EXPECT_EQ(Object->Edit_DataBaseUserName(), owner.isEmpty() ? CurrentAccountName().toUpper() : owner);
}

// Turns the server into the suffix of the test name, so a failure shows on which server it
// happened.
std::string ServerName(const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); }
// Each TEST_P above runs once for each of the three servers, with a new fixture and therefore a
// new SetUp each time.
INSTANTIATE_TEST_SUITE_P(Servers, LiveEditObject,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), ServerName);

}  // namespace
