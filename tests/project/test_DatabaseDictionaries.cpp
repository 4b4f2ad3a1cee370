// The dictionaries of a project database, live on every test server: a database dictionary
// read from a table (with and without a norm column, sorted), one loaded earlier from another
// database kept until the external refresh, a table that cannot be read or is no SQL name
// recorded in the item, the row condition of the item's where tree, dictionaries made from any
// table, and the loading of listed dictionaries with and without ignoring errors.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "database/TG_GQWhere.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"

namespace {

// "code=long[=norm]" of every code, in order.
QStringList Codes(const TGClass_Dictionary* ADictionary) {
  QStringList out;
  // No dictionary gives an empty list, so a failed lookup shows up as a failed comparison and not
  // as a crash.
  if (!ADictionary) return out;
  for (TGClass_DictionaryCode* c : ItemsOf<TGClass_DictionaryCode>(ADictionary->Codes())) {
    QString s = c->Code() + u'=' + c->DefaultLong();
    // The norm is added when there is one, so "G=Gravel" against "G=Gravel=gr" tells whether the
    // norm column was read.
    if (!c->DefaultNormText().isEmpty()) s += u'=' + c->DefaultNormText();
    out << s;
  }
  return out;
}

// Each test starts with a fresh registration and a source table of three rows, and adds the
// dictionary items it needs through DatabaseItem.
class LiveDictionaries : public LiveDatabaseTest {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    OpenLive(QStringLiteral("LIVE"));
    if (IsSkipped()) return;
    ASSERT_NE(FDB, nullptr);
    ASSERT_TRUE(Folder.isValid());
    // The system library becomes an empty temporary folder, so a name such as NOFILE is sure to
    // have no file, whatever is installed on the machine. The hook captures this fixture and is
    // therefore cleared in TearDown.
    SetDictionarySystemFolderHook([this] { return Folder.path(); });
    // The root is not owned by the fixture: FreeDictionaryRegistrationRoot ends it, and Reg must
    // not be used after that.
    Reg = CreateDictionaryRegistrationRoot();
    FDB->QXODatabase()->QXO_FDC_ExecuteScalar(QStringLiteral("CREATE TABLE QUARLO_DICSRC (CODE VARCHAR(10), LONGT VARCHAR(40), NORMT VARCHAR(40), GRP INTEGER)"));
    // The codes go in as S, G, K, which is not their alphabetical order, so a result G, K, S
    // proves that the dictionary was sorted. S and K share GRP 1 and G has GRP 2, for the row
    // conditions.
    Exec("INSERT INTO QUARLO_DICSRC (CODE, LONGT, NORMT, GRP) VALUES ('S', 'Sand', 'sa', 1)");
    Exec("INSERT INTO QUARLO_DICSRC (CODE, LONGT, NORMT, GRP) VALUES ('G', 'Gravel', 'gr', 2)");
    // The doubled apostrophes are SQL's way to write one inside a literal; the stored text is Clay
    // 'fat'.
    Exec("INSERT INTO QUARLO_DICSRC (CODE, LONGT, NORMT, GRP) VALUES ('K', 'Clay ''fat''', 'cl', 1)");
  }
  // Runs after a skipped SetUp too, when no registration root was created, so these calls have to
  // work in that state as well.
  void TearDown() override {
    FreeDictionaryRegistrationRoot();
    SetDictionarySystemFolderHook({});
    CloseLive();
  }
  void Exec(const char* ASQL) { FDB->QXODatabase()->ExecuteSQL(QString::fromLatin1(ASQL)); }
  // Registers the item and reads nothing: the table is queried by the first load. That is why a
  // test can still change the source, the code column or the condition afterwards. An empty ANorm
  // stands for no norm column.
  TGClass_DictionaryRegistrationItem* DatabaseItem(const QString& ADesc, const QString& ASource,
                                                   const QString& ANorm = QString()) {
    TGClass_DictionaryRegistrationItem* item = Reg->AddRegistrationItem(ADesc, ADesc + QStringLiteral(" name"),
                                                                         QString(), 0, 0);
    item->SetIsDatabaseDictionary(true);
    item->SetDatabaseSource(ASource);
    item->SetDatabaseFieldCode(QStringLiteral("CODE"));
    item->SetDatabaseFieldLong(QStringLiteral("LONGT"));
    item->SetDatabaseFieldNorm(ANorm);
    return item;
  }

  QTemporaryDir Folder;
  TGClass_DictionaryRegistration* Reg = nullptr;
};

TEST_P(LiveDictionaries, ReadsTwoColumnsWithoutANormColumnAndThreeWithOne) {
  TGClass_DictionaryRegistrationItem* plain = DatabaseItem(QStringLiteral("DBPLAIN"), QStringLiteral("QUARLO_DICSRC"));
  TGClass_DictionaryRegistrationItem* norm =
      DatabaseItem(QStringLiteral("DBNORM"), QStringLiteral("QUARLO_DICSRC"), QStringLiteral("NORMT"));
  // Asked for in small letters although the item is DBPLAIN: descriptors are found in any letter
  // case.
  TGClass_Dictionary* d = FDB->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("dbplain"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Codes(d), (QStringList{"G=Gravel", "K=Clay 'fat'", "S=Sand"}));
  EXPECT_EQ(d->Description()->DisplayName(), QStringLiteral("DBPLAIN name"));
  // The load leaves its outcome in the item: the success flag and the name of the database the
  // codes came from. The refresh tests below depend on that name.
  EXPECT_TRUE(plain->Dic_DatabaseSuccLoad);
  EXPECT_EQ(plain->Dic_DatabaseName, QStringLiteral("LIVE"));
  EXPECT_EQ(Codes(FDB->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBNORM"))),
            (QStringList{"G=Gravel=gr", "K=Clay 'fat'=cl", "S=Sand=sa"}));
  EXPECT_TRUE(norm->Dic_DatabaseSuccLoad);
  // A second request returns the loaded dictionary; no item or a file item gives none.
  EXPECT_EQ(FDB->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBPLAIN")), d);
  EXPECT_EQ(FDB->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("NOSUCH")), nullptr);
  Reg->AddRegistrationItem(QStringLiteral("FILEDIC"), QStringLiteral("File"), QString(), 0, 0);
  EXPECT_EQ(FDB->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("FILEDIC")), nullptr);
}

TEST_P(LiveDictionaries, ADictionaryFromAnotherDatabaseStaysUntilTheExternalRefresh) {
  TGClass_DictionaryRegistrationItem* item = DatabaseItem(QStringLiteral("DBEXT"), QStringLiteral("QUARLO_DICSRC"));
  // An entry is the code, a tab and the long text, which Codes() gives back as "X=From elsewhere".
  const QStringList other{QStringLiteral("X\tFrom elsewhere")};
  Reg->CreateInMemDic(QStringLiteral("DBEXT"), QStringLiteral("DBEXT name"), 0, &other);
  // Set by hand to make the dictionary look as if it had been read from another database. The load
  // below then returns it unchanged, although the item's source table exists here with other
  // codes.
  item->Dic_DatabaseName = QStringLiteral("OTHERDB");
  EXPECT_EQ(Codes(FDB->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBEXT"))), QStringList{"X=From elsewhere"});
  FDB->DICTIONARY_CheckLoadRQZZDictionaries();
  EXPECT_EQ(Codes(Reg->GetDictionaryByDescriptor(QStringLiteral("DBEXT"))), QStringList{"X=From elsewhere"});

  // The refresh takes the dictionaries the database's own definitions name: none yet.
  FDB->DICTIONARY_RefreshExternalDBDictionaries();
  EXPECT_EQ(Codes(Reg->GetDictionaryByDescriptor(QStringLiteral("DBEXT"))), QStringList{"X=From elsewhere"});
  // Now an object type of this database names DBEXT, so the next refresh includes it. NOSUCH has
  // no registration item and must not stop the refresh.
  TGClass_ObjectType* type = FDB->ObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(QStringLiteral("XDICTYPE"));
  type->ObjectTypeDictionaries()->AddString(QStringLiteral("DBEXT"));
  type->ObjectTypeDictionaries()->AddString(QStringLiteral("NOSUCH"));
  FDB->DICTIONARY_RefreshExternalDBDictionaries();
  EXPECT_EQ(Codes(Reg->GetDictionaryByDescriptor(QStringLiteral("DBEXT"))),
            (QStringList{"G=Gravel", "K=Clay 'fat'", "S=Sand"}));
  EXPECT_EQ(item->Dic_DatabaseName, QStringLiteral("LIVE"));
  // Read from this database now: a second refresh keeps the same dictionary.
  TGClass_Dictionary* now = Reg->GetDictionaryByDescriptor(QStringLiteral("DBEXT"));
  FDB->DICTIONARY_RefreshExternalDBDictionaries();
  // Compares the addresses: a dictionary read again with equal codes would be a new object and
  // fail here.
  EXPECT_EQ(Reg->GetDictionaryByDescriptor(QStringLiteral("DBEXT")), now);

  // The explicit refresh reads again whatever database it came from.
  Exec("INSERT INTO QUARLO_DICSRC (CODE, LONGT) VALUES ('A', 'Anhydrite')");
  FDB->DICTIONARY_RefreshDBDictionaries({QStringLiteral("DBEXT")});
  // Sorted by code, A comes before G and so stands at index 0. value() gives an empty text when
  // the list is too short, so a failed refresh is reported and does not crash.
  EXPECT_EQ(Codes(Reg->GetDictionaryByDescriptor(QStringLiteral("DBEXT"))).value(0), QStringLiteral("A=Anhydrite"));
  Exec("INSERT INTO QUARLO_DICSRC (CODE, LONGT) VALUES ('B', 'Basalt')");
  FDB->DICTIONARY_CheckReLoadDBObjectTypeDictionaries(QStringLiteral("DBEXT"));
  // B follows A and stands at index 1, so this call has read the table again too, although the
  // dictionary was already loaded from this database.
  EXPECT_EQ(Codes(Reg->GetDictionaryByDescriptor(QStringLiteral("DBEXT"))).value(1), QStringLiteral("B=Basalt"));
}

TEST_P(LiveDictionaries, AFailedFillLeavesAnEmptyDictionaryAndTheReasonInTheItem) {
  struct TCase {
    const char* Name;
    const char* Source;
    const char* Code;
  };
  // The first source is a proper name that the server does not find. The other three are texts
  // that would change the statement if they were put into it as they are, so they must be turned
  // down as names. The third would drop the source table, hence the count of rows at the end.
  const std::vector<TCase> cases = {
      {"missing table", "QUARLO_NO_SUCH_TABLE", "CODE"},
      {"table that is no SQL name", "QUARLO_DICSRC WHERE GRP = 2", "CODE"},
      {"table with a second statement", "QUARLO_DICSRC; DROP TABLE QUARLO_DICSRC", "CODE"},
      {"column that is no SQL name", "QUARLO_DICSRC", "CODE FROM QUARLO_DICSRC --"},
  };
  int n = 0;
  for (const TCase& c : cases) {
    // A descriptor of its own for each case, DBBAD0 to DBBAD3, because a second request for a
    // loaded dictionary returns the one that is there and would not try the new source.
    const QString desc = QStringLiteral("DBBAD%1").arg(n++);
    TGClass_DictionaryRegistrationItem* item = DatabaseItem(desc, QString::fromLatin1(c.Source));
    // Replaces the column CODE that DatabaseItem has set; for the first three cases it is the same
    // name again.
    item->SetDatabaseFieldCode(QString::fromLatin1(c.Code));
    TGClass_Dictionary* d = nullptr;
    EXPECT_NO_THROW(d = FDB->DICTIONARY_LoadDatabaseDictionary(desc)) << c.Name;
    // A failed load still gives a registered dictionary, with no codes. A caller therefore cannot
    // tell failure from null and has to look at Dic_DatabaseSuccLoad.
    ASSERT_NE(d, nullptr) << c.Name;
    EXPECT_EQ(Reg->GetDictionaryByDescriptor(desc), d) << c.Name;
    EXPECT_EQ(d->Codes()->Count(), 0) << c.Name;
    EXPECT_FALSE(item->Dic_DatabaseSuccLoad) << c.Name;
    // The error starts with message 1745 around the quoted display name, such as "DBBAD0 name",
    // and a line break. What follows is not compared, since the reason differs by case and server.
    EXPECT_TRUE(item->Dic_DatabaseLoadError.startsWith(ResStrFmt(1745, {QStringLiteral("\"%1 name\"").arg(desc)}) +
                                                       QStringLiteral("\r\n")))
        << c.Name << ": " << item->Dic_DatabaseLoadError.toStdString();
  }
  // Nothing was dropped.
  EXPECT_EQ(Codes(FDB->DICTIONARY_CreateInMemDatabaseDictionary(QStringLiteral("$CHK"), QStringLiteral("Check"), 0,
                                                               QStringLiteral("QUARLO_DICSRC"), QStringLiteral("CODE"),
                                                               QStringLiteral("LONGT"), QString()))
                .size(),
            3);
}

TEST_P(LiveDictionaries, TheRowConditionOfTheItemsWhereTreeSelectsTheRows) {
  TGClass_DictionaryRegistrationItem* item = DatabaseItem(QStringLiteral("DBCOND"), QStringLiteral("QUARLO_DICSRC"));
  TGClass_DRI_DBOption* option = item->DRI_DBOption();
  ASSERT_NE(option, nullptr);
  // Slot 1 of the option is chosen first and then filled by SetObject with the same number.
  option->InitVariantQuarloClass(1);
  auto where = TGClass_GQWhere::CreateRoot();
  TGClass_GQWhere* stored = where.get();
  // release() hands the tree over to the option. The plain pointer stored stays usable for adding
  // conditions as long as the option keeps this object, which the next line confirms.
  option->SetObject(1, where.release());
  ASSERT_EQ(option->GetChildObject(1), stored);
  // A where tree without conditions is no condition: every row.
  FDB->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBCOND"));
  EXPECT_TRUE(item->Dic_DatabaseSuccLoad) << item->Dic_DatabaseLoadError.toStdString();
  // Three codes show that an empty tree adds no condition to the statement.
  EXPECT_EQ(Codes(Reg->GetDictionaryByDescriptor(QStringLiteral("DBCOND"))).size(), 3);
  // One condition: only the rows it names.
  stored->AddOr()->AddAnd(QStringLiteral("GRP"), QStringLiteral("= 1"), true);
  // A refresh and not a load: the dictionary is loaded already, and a load would return it without
  // looking at the new condition.
  FDB->DICTIONARY_RefreshDBDictionaries({QStringLiteral("DBCOND")});
  EXPECT_TRUE(item->Dic_DatabaseSuccLoad) << item->Dic_DatabaseLoadError.toStdString();
  // GRP = 1 holds for S and K, so G is gone, and the two are sorted by code.
  EXPECT_EQ(Codes(Reg->GetDictionaryByDescriptor(QStringLiteral("DBCOND"))), (QStringList{"K=Clay 'fat'", "S=Sand"}));
  // Two groups: either.
  stored->AddOr()->AddAnd(QStringLiteral("CODE"), QStringLiteral("= 'G'"), true);
  FDB->DICTIONARY_RefreshDBDictionaries({QStringLiteral("DBCOND")});
  // The groups are joined by OR: GRP = 1 gives S and K, CODE = 'G' adds the third row. Joined by
  // AND they would give none, as G has GRP 2.
  EXPECT_EQ(Codes(Reg->GetDictionaryByDescriptor(QStringLiteral("DBCOND"))).size(), 3);
}

TEST_P(LiveDictionaries, ARowConditionOfAnotherClassIsNotDropped) {
  TGClass_DictionaryRegistrationItem* item = DatabaseItem(QStringLiteral("DBCOND"), QStringLiteral("QUARLO_DICSRC"));
  TGClass_DRI_DBOption* option = item->DRI_DBOption();
  ASSERT_NE(option, nullptr);
  option->InitVariantQuarloClass(1);
  // An id list is no where tree, so no row condition can be made from it.
  option->SetObject(1, TGClass_IDList::CreateRoot().release());
  // Makes sure that the slot has kept the object. If it were empty, the load would meet no foreign
  // class and the test would say nothing.
  ASSERT_NE(option->GetChildObject(1), nullptr);
  FDB->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBCOND"));
  // The load has to fail: leaving the condition out would fill the dictionary with three rows that
  // the item meant to restrict.
  EXPECT_FALSE(item->Dic_DatabaseSuccLoad) << "every row would have been taken";
  // Searched for inside the text, because a load error has a general message in front of the
  // reason.
  EXPECT_TRUE(item->Dic_DatabaseLoadError.contains(ResStrFmt(30383, {QStringLiteral("DBCOND")})));
  EXPECT_EQ(Reg->GetDictionaryByDescriptor(QStringLiteral("DBCOND"))->Codes()->Count(), 0);
}

TEST_P(LiveDictionaries, ADictionaryFromAnyTableReplacesTheLoadedOneUnsorted) {
  const QStringList old{QStringLiteral("Z\tOld")};
  // Loaded under the same descriptor first, so that the call below has something to replace. The
  // pointer is not used again after that, as the old dictionary has left the registration.
  TGClass_Dictionary* before = Reg->CreateInMemDic(QStringLiteral("$MEM"), QStringLiteral("Old"), 0, &old);
  ASSERT_NE(before, nullptr);
  TGClass_Dictionary* d = FDB->DICTIONARY_CreateInMemDatabaseDictionary(
      QStringLiteral("$MEM"), QStringLiteral("From the table"), 7, QStringLiteral("QUARLO_DICSRC"),
      QStringLiteral("CODE"), QStringLiteral("LONGT"), QStringLiteral("NORMT"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Reg->GetDictionaryByDescriptor(QStringLiteral("$MEM")), d);
  // One loaded dictionary, not two: the new one took the place of the old.
  EXPECT_EQ(Reg->LoadedDictionaries()->Count(), 1);
  EXPECT_EQ(d->Description()->DisplayName(), QStringLiteral("From the table"));
  // The 7 passed as third argument arrives here as the default standard.
  EXPECT_EQ(d->Description()->DefaultStandard(), 7);
  // Number and membership are compared, not the order: this way of loading does not sort, and
  // without a sort the order of the rows is the server's.
  EXPECT_EQ(Codes(d).size(), 3);
  EXPECT_TRUE(Codes(d).contains(QStringLiteral("S=Sand=sa")));
}

TEST_P(LiveDictionaries, ListedDictionariesLoadFromTheirSourcesAndErrorsRaiseUnlessIgnored) {
  DatabaseItem(QStringLiteral("DBLIST"), QStringLiteral("QUARLO_DICSRC"));
  // An unknown descriptor is tried as a file of the system library, which has none.
  QStringList list{QStringLiteral("NOFILE"), QStringLiteral("DBLIST")};
  // NOFILE has no registration item and no file, and without the ignore option that raises an
  // error.
  EXPECT_THROW(FDB->DICTIONARY_LoadDictionaries(list, 0), EQuarloError);
  // Filled anew, because the function changes the list it is given and the call that raised may
  // have done so already.
  list = {QStringLiteral("NOFILE"), QStringLiteral("DBLIST")};
  EXPECT_NO_THROW(FDB->DICTIONARY_LoadDictionaries(list, dilopt_IgnoreException));
  EXPECT_EQ(list, QStringList{"NOFILE"}) << "the database dictionary is moved out of the list";
  EXPECT_EQ(Codes(Reg->GetDictionaryByDescriptor(QStringLiteral("DBLIST"))).size(), 3);
  // The single form finds the dictionary in any letter case and returns the loaded object itself.
  // With the ignore option a failure gives null instead of an error.
  EXPECT_EQ(FDB->DICTIONARY_LoadDictionary(QStringLiteral("dblist"), 0),
            Reg->GetDictionaryByDescriptor(QStringLiteral("DBLIST")));
  EXPECT_EQ(FDB->DICTIONARY_LoadDictionary(QStringLiteral("NOFILE"), dilopt_IgnoreException), nullptr);
}

TEST_P(LiveDictionaries, DataTypeDictionariesLoadOnceAndFailuresAreNamedTogether) {
  RegisterMeasurementClasses();
  DatabaseItem(QStringLiteral("DBLIST"), QStringLiteral("QUARLO_DICSRC"));
  auto description = TGClass_MeasurementDescription::CreateRoot();
  // Adds a data type with one parameter group and a field for each dictionary, F1, F2 and so on,
  // as the dictionaries are found through the fields that name them.
  auto addType = [&](const char* ADesc, QStringList ADictionaries) {
    TGClass_MeasurementDataType* d = description->DataTypes()->AddDataType(QLatin1String(ADesc));
    TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G"));
    int n = 0;
    for (const QString& dic : ADictionaries)
      g->ParamDefs()->AddField(QStringLiteral("F%1").arg(++n), QStringLiteral("C"), 10, 0)->SetField_Dic(dic);
  };
  // FAIL1 and FAIL2 name no file of the system library.
  addType("ABC", {"FAIL1", "DBLIST"});
  // FAIL1 is named a second time, by another data type. The message below still lists it once:
  // FAIL1,FAIL2.
  addType("XYZ", {"FAIL2", "FAIL1"});
  try {
    FDB->DICTIONARY_LoadDataTypesDictionaries(*description);
    // Reached when the call raises nothing; without it the test would pass in that case.
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), ResStrFmt(7527, {QStringLiteral("FAIL1,FAIL2")}) +
                               QStringLiteral("\r\n You may need to reinstall the object type!"));
  }
  // The failures are collected and raised at the end: DBLIST stands behind FAIL1 in its type and
  // was loaded all the same.
  EXPECT_EQ(Codes(Reg->GetDictionaryByDescriptor(QStringLiteral("DBLIST"))).size(), 3);
  // A second call loads nothing: the unloaded dictionary stays unloaded and nothing fails.
  Reg->UnLoadDictionary(QStringLiteral("DBLIST"));
  EXPECT_NO_THROW(FDB->DICTIONARY_LoadDataTypesDictionaries(*description));
  // The data types count as dealt with after the first call, even though that call failed. A
  // dictionary unloaded since then is not brought back.
  EXPECT_EQ(Reg->GetDictionaryByDescriptor(QStringLiteral("DBLIST")), nullptr);

  // With an exception handler in the bridge the failure goes there.
  addType("NEW", {"FAIL3"});
  QStringList shown;
  // The handler writes to the local list shown, so the bridge must be reset before this test ends,
  // or it would keep a reference to a variable that is gone.
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& e) { shown << QString::fromUtf8(e.what()); });
  EXPECT_NO_THROW(FDB->DICTIONARY_LoadDataTypesDictionaries(*description));
  // One report, for FAIL3 of the new type; the earlier types are not tried again.
  EXPECT_EQ(shown.size(), 1);
  QuarloUIBridge().Reset();
}

TEST_P(LiveDictionaries, AnObjectTypeLoadsItsDatabaseDictionariesFromHereAlsoWhenRegisteredAlready) {
  DatabaseItem(QStringLiteral("DBLIST"), QStringLiteral("QUARLO_DICSRC"));
  FDB->STRUCTURE_PrepareDatabase();
  // The system definitions are shared by the process and not owned by this test, so they are freed
  // by their own function at the end.
  TGClass_ObjectTypeDefinitions* library = CreateSystemObjectTypeDefinitions();
  TGClass_TableStructure* table = library->AddCoreTableStructure(QStringLiteral("BOH1"));
  table->Description()->SetTab_Type(17);
  // The path that the registration has to follow: object type BOHR has the core table BOH1, its
  // field ART names the dictionary DBLIST, and that has a database item.
  table->FieldDefs()->AddTextFieldDef(QStringLiteral("ART"), 10)->SetField_Dic(QStringLiteral("DBLIST"));
  library->GetObjectTypes()->AddObjectType(QStringLiteral("BOHR"))->SetCoreTableDescriptors({QStringLiteral("BOH1")});
  const TLTO_TabSet all = AllTableTypes();
  // Without the dictionaries first, then registered already: false, and the dictionaries load.
  EXPECT_TRUE(FDB->OBJECTTYPE_Register(QStringLiteral("BOHR"), nullptr,
                                       otrop_WithoutLoadingDictionaries | otrop_LoadTabsDictionaries, all, {}));
  // Both options were given, and the one against loading wins: the type is registered and its
  // dictionary is still missing.
  EXPECT_EQ(Reg->GetDictionaryByDescriptor(QStringLiteral("DBLIST")), nullptr);
  EXPECT_FALSE(FDB->OBJECTTYPE_Register(QStringLiteral("BOHR"), nullptr, otrop_LoadTabsDictionaries, all, {}));
  EXPECT_EQ(Codes(Reg->GetDictionaryByDescriptor(QStringLiteral("DBLIST"))),
            QStringList({"G=Gravel", "K=Clay 'fat'", "S=Sand"}));
  // The codes came from the database that the type was registered in, and the item has noted its
  // name.
  EXPECT_EQ(Reg->GetRegistrationItemByDescriptor(QStringLiteral("DBLIST"))->Dic_DatabaseName, QStringLiteral("LIVE"));
  FreeSystemObjectTypeDefinitions();
}

// Every new item declares an empty where-tree: it holds no condition, so every row is taken.
TEST_P(LiveDictionaries, ANewItemsEmptyWhereTreeTakesEveryRow) {
  TGClass_DictionaryRegistrationItem* item = DatabaseItem(QStringLiteral("DBNEWW"), QStringLiteral("QUARLO_DICSRC"));
  // The option is checked to exist and left as it is. The test of the row condition puts a tree in
  // by hand; here the item's own initial state is what the load meets.
  TGClass_DRI_DBOption* option = item->DRI_DBOption();
  ASSERT_NE(option, nullptr);
  TGClass_Dictionary* d = FDB->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBNEWW"));
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(item->Dic_DatabaseSuccLoad) << item->Dic_DatabaseLoadError.toStdString();
  // Any code will do as proof: a failed load would have left the dictionary with none.
  EXPECT_GT(d->Codes()->Count(), 0);
}

// Runs each TEST_P above once per listed server, with the server's name as the last part of the
// test name, so that a failure shows where it happened.
INSTANTIATE_TEST_SUITE_P(Servers, LiveDictionaries,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
}  // namespace
