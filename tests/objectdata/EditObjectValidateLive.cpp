// The SABIS checks of an edited general-data record live on every test server: the
// elevation marker, an archive number another object holds, and coordinates another object
// stands at.
#include <gtest/gtest.h>

#include "LiveObjectDataDatabase.h"
#include "EditObjectFixture.h"
#include "database/DatabaseTestSupport.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/TG_TableDescription.h"

using namespace objectfixture;
using namespace editfixture;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class EditObjectValidateLive : public LiveObjectDataDatabase {
 protected:
  void SetUp() override {
    if (!OpenObjectDataDatabase()) return;
    // The general data of the SEP3 objects in the database, with one other object.
    TQXO_DF_TabDef defs;
    // The columns are those that the archive lookup compares; the coordinates are in the location
    // register instead.
    for (const char* name : {"PRJ_ID", "TK25", "ARFACHEXT", "ARNUM"})
      defs.Add({QLatin1String(name), quardft_Text, 40, 0, ftString, 0});
    defs.Add({QStringLiteral("LOCID"), quardft_Int, 10, 0, ftInteger, 0});
    Link().CreateTableInDB(defs, QStringLiteral("QUARLO_LOC_ABDBSEP3"));
    // Makes ABDBSEP3 known to the database as an object type whose core table is its general data.
    FDB->ObjectTypeDefinitions()->AddCoreTableStructure(U("ABDBSEP3"))->Description()->SetTab_Type(1);
    FDB->ObjectTypeDefinitions()->ObjectTypes()->AddObjectType(U("ABDBSEP3"))->SetCoreTableDescriptors({"ABDBSEP3"});
    Exec(QStringLiteral("INSERT INTO ") + Table("LOC_LOCREG") +
         QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, XCOORD, YCOORD, LONGNAME, PHYSFILE, ProjectGUID) "
                        "VALUES ('P00012', 3, 'ABDBSEP3', 'P000120003000000', 0, 3500000.25, 5600000.5, 'Other well', "
                        "'01.02.2024', '{P}')"));
    Exec(QStringLiteral("INSERT INTO ") + Table("LOC_ABDBSEP3") +
         QStringLiteral(" (PRJ_ID, LOCID, TK25, ARFACHEXT, ARNUM) VALUES ('P00012', 3, '4711', 'GW', '7')"));
    // The edit procedure of the connection as the location object sees it, below the database.
    Procedure = QuarloPtrCast<TEditTestDatabase>(TEditTestDatabase::StaticClass()->CreateRuntime(FDB));
    Object = MakeEditObject(
        U("ABDBSEP3"),
        {{"ABDBSEP3", 1, {"LOCID", "RECID", "TK25", "ARFACHEXT", "ARNUM", "XCOORD:N", "YCOORD:N", "HFIND"}}},
        Procedure.get());
    General = Object->TABLES_TableNeeded(U("ABDBSEP3"));
    // The coordinates equal those of object 3, but the archive number 8 differs from its 7, so at
    // first only the coordinates clash.
    Record = AddRow(General, {{2, U("4711")}, {3, U("GW")}, {4, U("8")}, {5, U("3500000.25")}, {6, U("5600000.5")}});
  }
  // Releases from the inside out: the object before its owner, and the owner before the connection
  // closes.
  void TearDown() override {
    Object.reset();
    Procedure.reset();
    CloseLive();
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  QString Table(const char* ALogical) { return Link().QXO_GetSchemaPrefixTabName(QString::fromLatin1(ALogical)); }
  void Exec(const QString& ASQL) { Link().ExecuteSQL(ASQL); }

  TTG_ValidInfo& Validate(const QStringList& AListed) {
    TQuarloPtr<TGClass_IDList> fields = TGClass_IDList::CreateRoot();
    for (const QString& name : AListed) fields->AddID(quint32(General->FindFieldIndex(name)));
    // Replaces the info of the previous call, so a reference returned earlier is no longer valid
    // after this.
    Info = std::make_unique<TTG_ValidInfo>();
    Object->Edit_ValidateRecordContent(General, Record, fields.get(), *Info);
    return *Info;
  }

  TQuarloPtr<TEditTestDatabase> Procedure;
  TQuarloPtr<TGClass_QuarloEditObject> Object;
  TGClass_Table* General = nullptr;
  TGClass_Record* Record = nullptr;
  std::unique_ptr<TTG_ValidInfo> Info;
};

TEST_P(EditObjectValidateLive, SABISChecksOfTheGeneralData) {
  const QStringList all{U("TK25"), U("ARFACHEXT"), U("ARNUM"), U("XCOORD"), U("YCOORD"), U("HFIND")};
  EXPECT_TRUE(Validate(all).IsValid) << "without the SABIS procedure nothing is looked up";

  // From here on the lookups run; the record itself has not changed.
  Procedure->Procedure = U("SABIS");
  TTG_ValidInfo& duplicate = Validate(all);
  EXPECT_FALSE(duplicate.IsValid);
  EXPECT_EQ(duplicate.InFieldIndex, General->FindFieldIndex(U("XCOORD")));
  // The message names the other object by its LONGNAME from the location register.
  EXPECT_EQ(duplicate.ErrorMessage, ResStrFmt(1625, {U("Other well")}));
  EXPECT_TRUE(Validate({U("TK25"), U("ARNUM"), U("YCOORD")}).IsValid) << "XCOORD not listed";

  // "007" clashes with the stored '7', so leading zeros do not make a new number. The coordinates
  // still clash as well, but the archive number is reported first.
  Record->SetValue(4, U("007"));
  TTG_ValidInfo& archive = Validate(all);
  EXPECT_FALSE(archive.IsValid);
  EXPECT_EQ(archive.InFieldIndex, General->FindFieldIndex(U("ARNUM")));
  EXPECT_FALSE(ResStr(9129).isEmpty());
  EXPECT_EQ(archive.ErrorMessage, ResStr(9129));
  Record->SetValue(3, U("GW' OR '1'='1"));
  EXPECT_TRUE(Validate({U("ARNUM")}).IsValid) << "the section is a bound value, not part of the statement";

  // The elevation marker D is refused, and it is reported ahead of the coordinates, which still
  // match object 3.
  Record->SetValue(7, U("D"));
  TTG_ValidInfo& elevation = Validate(all);
  EXPECT_FALSE(elevation.IsValid);
  EXPECT_EQ(elevation.InFieldIndex, General->FindFieldIndex(U("HFIND")));
  EXPECT_EQ(elevation.ErrorMessage, ResStr(1908));

  Record->SetValue(7, U("d"));
  // Moves the record from 3500000.25 to 3500001, away from object 3.
  Record->SetValue(5, U("3500001"));
  EXPECT_TRUE(Validate(all).IsValid) << "exactly D; another place; no number taken";
}

const auto kServers = ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB);
// Puts the server's name into the test name, so that a failure shows which server it came from.
std::string ServerName(const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); }
INSTANTIATE_TEST_SUITE_P(Servers, EditObjectValidateLive, kServers, ServerName);

}  // namespace
