// The open and close of a project database, live on every test server: an empty database,
// the version limit, the unique-location-id format, a database without object-type tables,
// object types registered, read back and checked against the system library (version
// messages and updates), reserved column names, the physical tables of an object type and
// the completion of field units.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QWindow>
#include <QTemporaryDir>

#include "LiveFileDatabaseTest.h"
#include "ProjectTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "database/DatabaseTestSupport.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableStructure.h"

namespace {
// Flattens an exception to its single lines, so a test can look for one message among several or
// take the last one, as the reserved-column test does with contains() and last().
QStringList Lines(const std::exception& e) {
  QStringList lines;
  ErrorLinesToStrings(e, lines);
  return lines;
}

// A table of the library: type 17 (no reference structure) unless given.
TGClass_TableStructure* AddTable(TGClass_ObjectTypeDefinitions& ADefs, const QString& ADesc,
                                 const QList<std::pair<QString, QString>>& AFields, quint16 AType = 17) {
  // A description already in ADefs is reused, so a second call for it works on the same structure.
  // The field loop below does not look for names already there, so repeated names would be added
  // again.
  TGClass_TableStructure* s = ADefs.FindDefinitionsCoreStructure(ADesc);
  if (!s) s = ADefs.AddCoreTableStructure(ADesc);
  s->Description()->SetTab_Type(AType);
  s->Description()->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Table ") + ADesc);
  for (const auto& [name, unit] : AFields) {
    // Each pair is field name and unit, and an empty unit stands for a field without one. Every
    // field is text of length 20, so the tests differ only in names, units and table options.
    TGClass_FieldDef* f = s->FieldDefs()->AddTextFieldDef(name, 20, QStringLiteral("Long ") + name);
    f->SetField_Unit(unit);
  }
  return s;
}

// The type refers to its tables by description only. The tests therefore add the tables to the
// same definitions with AddTable before they register the type.
TGClass_ObjectType* AddType(TGClass_ObjectTypeDefinitions& ADefs, const QString& ADesc, const QString& AName,
                            const QStringList& ATables) {
  TGClass_ObjectType* t = ADefs.GetObjectTypes()->AddObjectType(ADesc);
  t->DisplayName_LocalizeStrings()->SetString(gstr_automatic, AName);
  t->SetCoreTableDescriptors(ATables);
  return t;
}

// A version step of the library type: 2.0.0, an error, at opening or not.
void AddVersionStep(TGClass_ObjectType& AType, TActionType AAction) {
  // The callers add the step after RegisterBohr, so the database holds the type without it and the
  // library is one step ahead. That difference is what the next open finds. With at_OnOpenDB the
  // open reports the version message, with at_None it runs into an update.
  TGClass_ObjectTypeVersionOptionSet* v = AType.ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("2.0.0"));
  v->SetActionType(AAction);
  v->SetErrorType(et_Error);
  v->SetValidVersion(QStringLiteral("2.0.0"));
  v->ValidVersionMessage()->SetString(gstr_automatic, QStringLiteral("needs 2.0"));
}

// Answers every question with Answer and counts them.
class TYesDialogs : public TNoDialogs {
 public:
  // The count is not reset between opens, so a test compares running totals: 1 after the first
  // question, 2 after the second, and still 2 when nothing more was asked.
  int Asked = 0;
  int Answer = mrYes;
  QString Last, Text;
  int MessageDlg(const TMessageDlgRequest& r) override {
    ++Asked;
    Last = r.Caption;
    Text = r.Text;
    // The same answer is given whatever buttons the request offers, so a test sets Answer before
    // the call that may ask.
    return Answer;
  }
};

// Collects the application commands posted to the main form.
class TCommandCatcher : public QObject {
 public:
  QList<quint32> Commands;
  bool eventFilter(QObject*, QEvent* AEvent) override {
    // Events of other types go on to the window unchanged. The check also makes the cast below
    // valid, because only events of the registered command type reach it.
    if (AEvent->type() != DatabaseApplicationCommandEvent()) return false;
    Commands << static_cast<TDatabaseApplicationCommand*>(AEvent)->WParam;
    // True ends the handling here, so the window itself does not see the command and the test only
    // reads which numbers arrived.
    return true;
  }
};

// Each test runs once per server listed at the end of the file. Its SQL therefore has to be
// understood by all three, and row order is fixed with ORDER BY wherever several rows are
// compared.
class LiveDatabaseOpen : public LiveFileDatabaseTest {
 protected:
  // COUNT(*) gives one row with one value. If the list came back empty, value(0) would be an empty
  // string and the count would read as 0.
  int Count(const QString& ATable) { return Values("SELECT COUNT(*) FROM " + ATable).value(0).toInt(); }
  void Exec(const QString& ASQL) { Link().ExecuteSQL(ASQL); }
  // Gives back the answer of the open, and false need not mean that the database is closed.
  // Exceptions pass through, so the tests that expect a refusal close and open in separate steps
  // and catch around the open alone.
  bool Reopen(bool ACheckObjectTypes = true) {
    FDB->QuarloClose();
    return FDB->QuarloOpen(true, QString(), ACheckObjectTypes);
  }
  // The library's type BOHR with table BOH1 (fields TIEFE in m, ART) registered.
  void RegisterBohr() {
    // One field has a unit and one has none. The quotes in the type's name show that it gets
    // through the SQL unchanged when it is written and read back.
    AddTable(*FLibrary, "BOH1", {{"TIEFE", "m"}, {"ART", ""}});
    AddType(*FLibrary, "BOHR", "Bohrung 'tief'", {"BOH1"});
    // With nullptr the type is taken from the library; the field-unit test passes its own
    // definitions there instead. ASSERT_TRUE leaves only this helper, so a test goes on after a
    // failed registration and shows follow-up errors.
    ASSERT_TRUE(FDB->OBJECTTYPE_Register("BOHR", nullptr, otrop_WithoutLoadingDictionaries, {}, {}));
  }
};

TEST_P(LiveDatabaseOpen, AnEmptyDatabaseGetsItsSystemTablesAndAnOpenDatabaseIsNotOpenedAgain) {
  ASSERT_TRUE(FDB->IsOpen());
  EXPECT_TRUE(FDB->TABLE_Exists("QUARLO_SYS_LOCTYPES"));
  EXPECT_TRUE(FDB->TABLE_Exists("QUARLO_SYS_MESSTRS"));
  EXPECT_EQ(FDB->CheckedDBVersion(), 9);
  EXPECT_EQ(Values("SELECT INFO_VAL FROM QUARLO_SYS_SYSINFO WHERE INFO_TYPE = 1"), QStringList{"9"});
  EXPECT_EQ(FDB->ObjectTypeDefinitions()->GetObjectTypes()->ItemCount(), 0);
  // The number of rows is taken before the repeated opens and compared after them, so a second
  // filling of the system table would show up.
  const int rows = Count("QUARLO_SYS_SYSINFO");
  // False here means that the database was open already. It stays open, and opening the link
  // again, with or without a user name, still answers true.
  EXPECT_FALSE(FDB->QuarloOpen(true, QString(), true));
  EXPECT_TRUE(FDB->INIT_OpenPhysicalLink());
  EXPECT_TRUE(FDB->INIT_OpenPhysicalLink(QStringLiteral("u"), QStringLiteral("p"), true));
  EXPECT_TRUE(FDB->IsOpen());
  EXPECT_EQ(Count("QUARLO_SYS_SYSINFO"), rows);
  // A database that opens again is no longer empty: its tables are checked, not made.
  EXPECT_TRUE(Reopen());
  EXPECT_EQ(FDB->CheckedDBVersion(), 9);
  // A flag that belongs to the open database: closing has to reset it, or it would carry over into
  // the next open.
  FDB->DuplicateName = true;
  FDB->QuarloClose();
  EXPECT_FALSE(FDB->DuplicateName);
  EXPECT_FALSE(FDB->IsOpen());
}

TEST_P(LiveDatabaseOpen, TheVersionIsLimitedToTenAndAMissingVersionRowKeepsOne) {
  // 10 is the highest version that still opens. The row holds the version as text, and
  // CheckedDBVersion gives it as a number.
  Exec("UPDATE QUARLO_SYS_SYSINFO SET INFO_VAL = '10' WHERE INFO_TYPE = 1");
  EXPECT_TRUE(Reopen());
  EXPECT_EQ(FDB->CheckedDBVersion(), 10);

  Exec("UPDATE QUARLO_SYS_SYSINFO SET INFO_VAL = '11' WHERE INFO_TYPE = 1");
  FDB->QuarloClose();
  try {
    FDB->QuarloOpen(true, QString(), true);
    ADD_FAILURE() << "opened";
  } catch (const EQuarloError& e) {
    // The message is three resource texts parted by blank lines. The stored 11 and the limit 10
    // appear in it as 11.0 and 10.0.
    EXPECT_EQ(e.Message(), ResStrFmt(8986, {QStringLiteral("LIVE"), QStringLiteral("11.0"), QStringLiteral("10.0")}) +
                               "\r\n\r\n" + ResStr(8987) + "\r\n\r\n" + ResStr(8988));
  }
  EXPECT_FALSE(FDB->IsOpen());

  // The refused open left the database closed, so the link is opened directly, without the version
  // check, to run the next statement. Reopen then closes it and opens it the full way.
  FDB->QXODatabase()->QXO_OpenConfigDataBase(true);
  // Without the row the open is not refused: the version counts as 1, although the database was
  // made with 9.
  Exec("DELETE FROM QUARLO_SYS_SYSINFO WHERE INFO_TYPE = 1");
  EXPECT_TRUE(Reopen());
  EXPECT_EQ(FDB->CheckedDBVersion(), 1);
}

TEST_P(LiveDatabaseOpen, LocationsWithoutProjectManagerRowsAreTheUnsupportedFormat) {
  // A location whose project AAAAA1 has no row in LOCPRMGR. This combination alone is enough to
  // make the open refuse the database.
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID) VALUES ('I1', 1, 'BOHR', 'AAAAA1')");
  FDB->QuarloClose();
  try {
    FDB->QuarloOpen(true, QString(), true);
    ADD_FAILURE() << "opened";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), ResStr(10581));
    EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
  }
  EXPECT_FALSE(FDB->IsOpen());
  QStringList shown;
  // Above, with no handler set, the refusal came as an exception. With this handler the same text
  // 10581 is delivered here once and the open answers false. The database is closed in both cases.
  QuarloUIBridge().SetUIOnShowErrorMessage([&](const QString& m) { shown << m; });
  FDB->QXODatabase()->SetUniqueLocationID(false);
  EXPECT_FALSE(FDB->QuarloOpen(true, QString(), true));
  EXPECT_EQ(shown, QStringList{ResStr(10581)});
  EXPECT_FALSE(FDB->IsOpen());
  // A project-manager row makes it an ordinary database.
  FDB->QXODatabase()->SetUniqueLocationID(false);
  // The link alone is opened to add the missing project row, since the full open would be refused
  // again. The location row stays as it was, so the project row is what makes the difference.
  FDB->QXODatabase()->QXO_OpenConfigDataBase(true);
  Exec("INSERT INTO LOCPRMGR (PRJ_ID, PRJ_NAME) VALUES ('AAAAA1', 'P')");
  EXPECT_TRUE(Reopen());
}

TEST_P(LiveDatabaseOpen, WithoutObjectTypeTablesTheOpenAnswersFalseAndStaysOpen) {
  // Dropping one system table is enough. The two checks below belong together: the answer is false
  // and the link is still open, so a caller must ask IsOpen() and not conclude from the answer.
  FDB->TABLE_DropInDB("QUARLO_SYS_LOCTYPES");
  EXPECT_FALSE(Reopen());
  EXPECT_TRUE(FDB->IsOpen());
}

TEST_P(LiveDatabaseOpen, RegisteredObjectTypesAreWrittenOnceAndReadBackAtTheNextOpen) {
  RegisterBohr();
  EXPECT_EQ(Values("SELECT GEN_NAME FROM QUARLO_SYS_LOCTYPES WHERE GEN_DESC = 'BOHR'"), QStringList{"Bohrung 'tief'"});
  // One description row for the one table BOH1, and in LOCSTRS three rows for its two fields,
  // because PRJ_ID is added in front.
  EXPECT_EQ(Count("QUARLO_SYS_LOCTABTY"), 1);
  // The fields with the project-id field in front.
  EXPECT_EQ(Values("SELECT FIELD_NAME FROM QUARLO_SYS_LOCSTRS ORDER BY FIELD_CNT"),
            QStringList({"PRJ_ID", "TIEFE", "ART"}));
  // Present already: nothing is written.
  EXPECT_FALSE(FDB->OBJECTTYPE_Register("BOHR", nullptr, otrop_WithoutLoadingDictionaries, {}, {}));
  EXPECT_EQ(Count("QUARLO_SYS_LOCTYPES"), 1);
  EXPECT_EQ(Count("QUARLO_SYS_LOCSTRS"), 3);
  // A second type sharing BOH1 gets its LOCTABS rows, BOH1 no second description.
  AddTable(*FLibrary, "PEG1", {{"STAND", "m"}});
  AddType(*FLibrary, "PEGEL", "Pegel", {"BOH1", "PEG1"});
  EXPECT_TRUE(FDB->OBJECTTYPE_Register("PEGEL", nullptr, otrop_WithoutLoadingDictionaries, {}, {}));
  EXPECT_EQ(Values("SELECT TAB_DESC FROM QUARLO_SYS_LOCTABS WHERE GEN_DESC = 'PEGEL' ORDER BY TAB_DESC"),
            QStringList({"BOH1", "PEG1"}));
  EXPECT_EQ(Values("SELECT TAB_DESC FROM QUARLO_SYS_LOCTABTY ORDER BY TAB_DESC"), QStringList({"BOH1", "PEG1"}));
  // Still 3 and not 6: the fields of a shared table are stored once, however many types use it.
  EXPECT_EQ(Values("SELECT COUNT(*) FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'BOH1'"), QStringList{"3"});

  ASSERT_TRUE(Reopen());
  TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
  ASSERT_EQ(defs->GetObjectTypes()->ItemCount(), 2);
  // The name is asked for in lower case and finds BOHR, so the case of the letters does not matter
  // in this lookup.
  const TGClass_ObjectType* bohr = defs->FindObjectType("bohr", false);
  ASSERT_NE(bohr, nullptr);
  EXPECT_EQ(bohr->GetDisplayNameCLDefault(), QStringLiteral("Bohrung 'tief'"));
  const TGClass_TableStructure* boh1 = defs->FindDefinitionsCoreStructure("BOH1");
  ASSERT_NE(boh1, nullptr);
  // The project-id field is the database's own: the definitions hold the others.
  EXPECT_EQ(boh1->FieldDefs()->Count(), 2);
  // Of the three stored rows the definitions show two, so index 0 is TIEFE and not PRJ_ID.
  // Positions in FieldDefs and in LOCSTRS therefore differ by one.
  EXPECT_EQ(boh1->FieldDefs()->GetFieldName(0), QStringLiteral("TIEFE"));
  EXPECT_EQ(defs->ObjectTypeCoreStructures("PEGEL", -1).size(), 2);
}

TEST_P(LiveDatabaseOpen, AColumnNameAServerReservesIsRefusedBeforeAnythingIsWritten) {
  for (const char* word : {"KEYS", "CHANGE", "ORDER"}) {
    EXPECT_TRUE(IsReservedColumnName(QString::fromLatin1(word))) << word;
  }
  EXPECT_FALSE(IsReservedColumnName("TIEFE"));
  EXPECT_FALSE(IsReservedColumnName("NAME")) << "the system's reserved field names stay advisory";
  EXPECT_EQ(ResStrFmt(QX_ReservedColumnName, {QStringLiteral("KEYS")}),
            QStringLiteral("The name 'KEYS' is reserved and can not be used."));
  // The refused name is the second field, after one that is allowed. A check made while writing
  // would already have left a row for TIEFE, and the counts of 0 at the end would fail.
  AddTable(*FLibrary, "BAD1", {{"TIEFE", ""}, {"KEYS", ""}});
  AddType(*FLibrary, "BAD", "Bad", {"BAD1"});
  try {
    FDB->OBJECTTYPE_Register("BAD", nullptr, otrop_WithoutLoadingDictionaries, {}, {});
    ADD_FAILURE() << "registered";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(Lines(e).contains(ResStrFmt(QX_ReservedColumnName, {QStringLiteral("KEYS")})))
        << Lines(e).join(" | ").toStdString();
    // The column message comes with a closing line that names the object type, so the last line
    // tells which registration failed and an earlier one tells why.
    EXPECT_EQ(Lines(e).last(), ResStrFmt(2010, {QStringLiteral("BAD")}));
  }
  EXPECT_EQ(Count("QUARLO_SYS_LOCTYPES"), 0);
  EXPECT_EQ(Count("QUARLO_SYS_LOCSTRS"), 0);
}

TEST_P(LiveDatabaseOpen, AnObjectTypeVersionErrorClosesAndCarriesItsMessages) {
  RegisterBohr();
  // The step goes into the library only, after the type was stored, and at_OnOpenDB makes the open
  // itself report it.
  AddVersionStep(*FLibrary->FindObjectType("BOHR", false), at_OnOpenDB);
  FDB->QuarloClose();
  try {
    FDB->QuarloOpen(true, QString(), true);
    ADD_FAILURE() << "opened";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_DBObjectTypeVersion);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("needs 2.0"))) << e.Message().toStdString();
    // The error display hands the messages to the version handler.
    EXPECT_FALSE(ShowObjectTypeVersionOfError(e));
    int shown = 0;
    QuarloUIBridge().SetUIOnShowObjectTypeVersion([&](TG_Quarlo* ASets) {
      ++shown;
      EXPECT_EQ(ASets->ItemCount(), 1);
    });
    EXPECT_TRUE(ShowObjectTypeVersionOfError(e));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(ShowObjectTypeVersionOfError(EQuarloError::CreateStr("other")));
  }
  EXPECT_FALSE(FDB->IsOpen());
  // Without the object-type checks neither the versions nor the updates are looked at.
  FDB->ObjectTypeVersionSets()->Clear();
  EXPECT_TRUE(FDB->QuarloOpen(true, QString(), false));
  EXPECT_EQ(FDB->ObjectTypeVersionSets()->ItemCount(), 0);
  EXPECT_EQ(FDB->ObjectTypeUpdates()->ItemCount(), 0);
}

TEST_P(LiveDatabaseOpen, AnUpdateWithAnErrorClosesAndLeavesTheNameForTheMainForm) {
  RegisterBohr();
  // The same step with at_None: the open does not report the version message but finds that the
  // type needs an update, and it fails with the same category.
  AddVersionStep(*FLibrary->FindObjectType("BOHR", false), at_None);
  FDB->QuarloClose();
  try {
    FDB->QuarloOpen(true, QString(), true);
    ADD_FAILURE() << "opened";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_DBObjectTypeVersion);
  }
  EXPECT_FALSE(FDB->IsOpen());
  // An empty handler is enough to change the result: the open now answers false where it threw
  // before.
  QuarloUIBridge().SetUIOnShowObjectTypeVersion([](TG_Quarlo*) {});
  QWindow mainForm;
  TCommandCatcher catcher;
  // The filter is in place and the window is known as main form before the open, because the
  // command is sent during it.
  mainForm.installEventFilter(&catcher);
  QuarloUIBridge().SetApplicationMainForm(&mainForm);
  EXPECT_FALSE(FDB->QuarloOpen(true, QString(), true));
  EXPECT_FALSE(FDB->IsOpen());
  // The command is posted and not sent, so it waits in the queue until it is delivered here.
  // Without this call the list would still be empty.
  QCoreApplication::sendPostedEvents(&mainForm);
  EXPECT_EQ(catcher.Commands, QList<quint32>{AM_ObjectTypeUpdatesDB});
  EXPECT_EQ(RegReadString(QStringLiteral("System"), QString(), QStringLiteral("ObjectTypeUpdatesDB"), QString()),
            QStringLiteral("LIVE"));
  // The update open collects the update and stays open.
  FDB->QuarloOpenObjectTypeUpdate(true, QString());
  EXPECT_TRUE(FDB->IsOpen());
  ASSERT_EQ(FDB->ObjectTypeUpdates()->ItemCount(), 1);
  EXPECT_EQ(FDB->ObjectTypeUpdates()->Update(0)->GetDestObjectType()->GetVersionStr(), QStringLiteral("2.0.0"));
}

TEST_P(LiveDatabaseOpen, AHistoryTableIsMadeAndAMismatchingDefaultTableIsAskedAboutOncePerOpen) {
  const TGClass_TableStructure* head = SharedSystemStructures().GetSystemStructure("LOCHEAD");
  ASSERT_NE(head, nullptr);
  TGClass_TableStructure* gen = FLibrary->AddCoreTableStructure("GEN1");
  // AssignClass takes a non-const source, hence the cast. The structure is the shared one of the
  // system, so nothing may be changed through this pointer.
  gen->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(head->FieldDefs()));
  gen->Description()->SetTab_Type(1);
  TGClass_TableStructure* his = AddTable(*FLibrary, "HIS1", {{"WERT", ""}});
  // Bit 9 (value 512) set on HIS1 is what brings the additional table QUARLO_HIS_HIS1 checked
  // below.
  his->Description()->SetTab_Opt(1u << 9);
  AddType(*FLibrary, "GENT", "General", {"GEN1", "HIS1"});
  ASSERT_TRUE(FDB->OBJECTTYPE_Register("GENT", nullptr, otrop_WithoutLoadingDictionaries, {}, {}));
  // A default-value table of another structure.
  Link().QXO_FDC_ExecuteScalar("CREATE TABLE QUARLO_DEF_GEN1 (OTHER VARCHAR(10))");
  TYesDialogs dialogs;
  // No is answered first, so the default table keeps its foreign structure and the next open has
  // the same reason to ask.
  dialogs.Answer = mrNo;
  SetQuarloDialogs(&dialogs);
  FDB->OBJECTTYPE_CheckObjectTypeLOCTables("GENT");
  EXPECT_TRUE(FDB->TABLE_Exists("QUARLO_LOC_GEN1"));
  EXPECT_TRUE(FDB->TABLE_Exists("QUARLO_LOC_HIS1"));
  EXPECT_TRUE(FDB->TABLE_Exists("QUARLO_HIS_HIS1"));
  EXPECT_EQ(dialogs.Asked, 1);
  EXPECT_EQ(dialogs.Last, ResStr(2210));
  EXPECT_TRUE(dialogs.Text.contains(QStringLiteral("GEN1"))) << dialogs.Text.toStdString();
  // Declined: not asked again in this open.
  FDB->OBJECTTYPE_CheckObjectTypeLOCTables("GENT");
  EXPECT_EQ(dialogs.Asked, 1);
  // After the refusal the mismatching table is not used: the structure has no default field
  // definitions, and they appear only once the table was recreated and found matching.
  EXPECT_EQ(FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure("GEN1")->DefaultTableFieldDefs, nullptr);
  // The next open asks again; recreated, the open after finds it matching and asks nothing.
  ASSERT_TRUE(Reopen());
  dialogs.Answer = mrYes;
  FDB->OBJECTTYPE_CheckObjectTypeLOCTables("GENT");
  EXPECT_EQ(dialogs.Asked, 2);
  ASSERT_TRUE(Reopen());
  FDB->OBJECTTYPE_CheckObjectTypeLOCTables("GENT");
  EXPECT_EQ(dialogs.Asked, 2);
  EXPECT_NE(FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure("GEN1")->DefaultTableFieldDefs, nullptr);
}

TEST_P(LiveDatabaseOpen, OneMissingFieldUnitOfATableIsCompletedPerOpen) {
  // The database got the table without units; the library has them.
  auto plain = TGClass_ObjectTypeDefinitions::CreateRoot();
  // The units are left empty in a separate set of definitions, which is passed to the registration
  // in place of the library. That is how the database comes to lack what the library has.
  AddTable(*plain, "BOH1", {{"TIEFE", ""}, {"DRUCK", ""}});
  AddType(*plain, "BOHR", "Bohrung", {"BOH1"});
  ASSERT_TRUE(FDB->OBJECTTYPE_Register("BOHR", plain.get(), otrop_WithoutLoadingDictionaries, {}, {}));
  AddTable(*FLibrary, "BOH1", {{"TIEFE", "m"}, {"DRUCK", "kPa"}});
  AddType(*FLibrary, "BOHR", "Bohrung", {"BOH1"});
  // Reads both units afresh at each call, in field order, so the first value is TIEFE and the
  // second DRUCK. PRJ_ID is left out by the filter.
  auto units = [&] {
    return Values("SELECT FIELD_UNIT FROM QUARLO_SYS_LOCSTRS WHERE FIELD_NAME IN ('TIEFE', 'DRUCK') ORDER BY FIELD_CNT");
  };
  EXPECT_EQ(units(), QStringList({"", ""}));
  ASSERT_TRUE(Reopen());
  // Two units are missing, and the first open fills only the first one: from ("", "") to ("m",
  // ""). The second open gives ("m", "kPa").
  EXPECT_EQ(units(), QStringList({"m", ""}));
  EXPECT_EQ(FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure("BOH1")->FieldDefs()->Field(0)->Field_Unit(),
            QStringLiteral("m"));
  ASSERT_TRUE(Reopen());
  EXPECT_EQ(units(), QStringList({"m", "kPa"}));
  // Completing a unit changes the row that is there. PRJ_ID and the two fields stay three rows
  // after both opens.
  EXPECT_EQ(Count("QUARLO_SYS_LOCSTRS"), 3);
}

TEST_P(LiveDatabaseOpen, DynamicUnitsAreConvertedAtOpenUnlessTheDatabaseHoldsImperialObjects) {
  RegisterBohr();
  const QString options = "SELECT GEN_OPT FROM QUARLO_SYS_LOCTYPES WHERE GEN_DESC = 'BOHR'";
  Exec("UPDATE QUARLO_SYS_LOCTYPES SET GEN_OPT = 65 WHERE GEN_DESC = 'BOHR'");  // bits 0 and 6
  // An object kept in imperial units (OPT_PARAM 4) refuses the conversion.
  Exec("INSERT INTO LOCPRMGR (PRJ_ID, PRJ_NAME) VALUES ('AAAAA1', 'P')");
  Exec("INSERT INTO QUARLO_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, OPT_PARAM) VALUES ('AAAAA1', 1, 'BOHR', 4)");
  FDB->QuarloClose();
  EXPECT_EQ(MessageOf([&] { FDB->QuarloOpen(true, QString(), true); }), ResStr(8694));
  EXPECT_FALSE(FDB->IsOpen());
  // The refusal closed the database, so the link is opened directly to set the object's options to
  // 0. After that the conversion has nothing against it.
  FDB->QXODatabase()->QXO_OpenConfigDataBase(true);
  Exec("UPDATE QUARLO_LOC_LOCREG SET OPT_PARAM = 0");
  FDB->QuarloClose();
  ASSERT_TRUE(FDB->QuarloOpen(true, QString(), true));
  // 65 is 1 + 64. The conversion takes bit 6 away and leaves bit 0, so 1 remains and other options
  // of the type are kept.
  EXPECT_EQ(Values(options), QStringList{"1"});
  EXPECT_FALSE(FDB->ObjectTypeDefinitions()->HasDynamicUnits());
  EXPECT_EQ(Values("SELECT FIELD_NAME FROM QUARLO_SYS_LOCSTRS ORDER BY FIELD_CNT"),
            QStringList({"PRJ_ID", "TIEFE", "ART"}));
  EXPECT_EQ(Values("SELECT GEN_NAME FROM QUARLO_SYS_LOCTYPES"), QStringList{"Bohrung 'tief'"});
}

TEST_P(LiveDatabaseOpen, StoredQueriesAndDocumentTablesFailQuietlyAndTheOpenIsReported) {
  int queries = 0;
  SetDatabaseOpenParts({[&](TGClass_Database&) {
    // Counted before the throw, so the test can tell a step that ran and failed from one that was
    // not called. The exception does not reach the caller, and the open still answers true.
    ++queries;
    throw EQuarloError::CreateStr("no queries");
  }});
  QStringList opened;
  QuarloUIBridge().SetUIOnDatabaseOpen([&](const QString& AName) { opened << AName; });
  ASSERT_TRUE(Reopen());
  EXPECT_EQ(queries, 1);
  EXPECT_FALSE(FDB->HasDocumentTables()) << "the open only tests the document tables";
  EXPECT_EQ(opened, QStringList{"LIVE"});
  FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  EXPECT_TRUE(FDB->HasDocumentTables());
  ASSERT_TRUE(Reopen());
  EXPECT_TRUE(FDB->HasDocumentTables());
  EXPECT_TRUE(FDB->DatabaseStructures()->HasTable("ADCSTRUC"));
  // Two calls of Reopen, two reports. The open made before the handler was set is not among them.
  EXPECT_EQ(opened.size(), 2);
}

TEST_P(LiveDatabaseOpen, TheLayerQueryTablesAreTestedAtOpenAndMadeOnRequest) {
  EXPECT_FALSE(FDB->HasLayerQueryTables());
  // With tddl_Check missing tables are an error and are not made; only tddl_CheckOrCreate makes
  // them. The open runs into the same lack without failing, as the first check of this test shows.
  EXPECT_THROW(FDB->LAYERQUERIES_PrepareTables(tddl_Check), EQuarloError);
  EXPECT_FALSE(FDB->HasLayerQueryTables());
  FDB->LAYERQUERIES_PrepareTables(tddl_CheckOrCreate);
  EXPECT_TRUE(FDB->HasLayerQueryTables());
  EXPECT_TRUE(FDB->TABLE_Exists("QUARLO_QLQ_LAYER"));
  ASSERT_TRUE(Reopen());
  EXPECT_TRUE(FDB->HasLayerQueryTables());
  // The structure is known as QLQLAYER while the table in the database is QUARLO_QLQ_LAYER, so the
  // two lookups need different names.
  EXPECT_TRUE(FDB->DatabaseStructures()->HasTable("QLQLAYER"));
}

// The last argument gives each run the name of its server. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Servers, LiveDatabaseOpen,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
}  // namespace
