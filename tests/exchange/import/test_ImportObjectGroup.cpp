// The object-group import on every test server: the field links (automatic by name or long
// name, invalid ones removed), the match states of the source rows (one, several: the first
// changed from 1, none), the letter case only with MatchCaseSensitive off, the general-data
// table joined to the registry, the group filled once per location and its protocol, and a
// linked table or field that is no SQL name refused before any statement.
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_ImportObjectGroup.h"
#include <QSqlRecord>

#include "objectdata/DBDataObjectLiveFixture.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

class LiveObjectGroupImport : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    if (IsSkipped()) return;
    RegisterImportClasses();
    Type("BOHRUNG", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME", "ARNUM"}}});
    // Two locations named "B1" (one in each project), one "B2", one "b3".
    int n = 0;
    for (const auto& [project, id, name, arnum] :
         {std::tuple{"AB0001", 1, "B1", "100"}, std::tuple{"CD0002", 4, "B1", "200"}, std::tuple{"AB0001", 2, "B2", "300"},
          std::tuple{"AB0001", 3, "b3", "400"}}) {
      Register(QLatin1String(project), "BOHRUNG", id, QLatin1String(name), QStringLiteral("S%1").arg(++n));
      Row("BOGEN", QLatin1String(project), id, {QStringLiteral("SHORTNAME"), QStringLiteral("LONGNAME"), QStringLiteral("ARNUM")},
          {QStringLiteral("S%1").arg(n), QLatin1String(name), QLatin1String(arnum)});
    }
    Import = TGClass_ImportObjectGroup::CreateRoot();
    Source = TGClass_Table::CreateRoot();
    for (const char* f : {"NAME", "NUMBER"})
      Source->TableStructure()->FieldDefs()->AddTextFieldDef(QLatin1String(f), 40, QStringLiteral("Source ") + QLatin1String(f));
    Link()->DataSourceItems = {QStringLiteral("NAME"), QStringLiteral("NUMBER")};
  }
  void TearDown() override {
    Import.reset();
    Source.reset();
    LiveObjectDataTest::TearDown();
  }
  TGClass_ImportObjectGroupObjectLink* Link() { return Import->ObjectLink(); }
  void Rows(std::initializer_list<std::pair<const char*, const char*>> ARows) {
    for (const auto& [name, number] : ARows) {
      TGClass_Record* r = Source->AppendRecord();
      r->SetValue(0, QLatin1String(name));
      r->SetValue(1, QLatin1String(number));
    }
  }
  // The table's fields as the database knows them.
  void LinkTable(const char* ADesc) {
    Link()->SetTableDesc(QLatin1String(ADesc));
    Link()->SetupTableFields(
        FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BOGEN"))->FieldDefs());
  }
  // "project/location:state" per result row, and the source values.
  QStringList Result() {
    QStringList out;
    TGClass_Table* d = Import->ImportData();
    for (int i = 0; i < d->RecordCount(); ++i) {
      const TGClass_Record* r = d->GetRecord(i);
      QStringList source;
      for (int c = Import->QueryFieldCount(); c < Import->StateFieldIndex; ++c) source << r->GetValue(c);
      out << r->GetValue(0) + u'/' + r->GetValue(1) + u' ' + source.join(u',') + u':' + r->GetValue(Import->StateFieldIndex);
    }
    return out;
  }

  // The rows of a statement as "column 0/column 1".
  QStringList Values(const QString& ASQL) {
    QSqlQuery q(FDB->QXODatabase()->NativeFDConnection());
    QStringList out;
    if (!q.exec(ASQL)) return {QStringLiteral("error: ") + q.lastError().text()};
    while (q.next()) out << q.value(0).toString() + (q.record().count() > 1 ? u'/' + q.value(1).toString() : QString());
    return out;
  }

  TQuarloPtr<TGClass_ImportObjectGroup> Import;
  TQuarloPtr<TGClass_Table> Source;
};

TEST_P(LiveObjectGroupImport, RowsAreMatchedWithTheirStates) {
  LinkTable("LOCREG");
  Link()->AddLink(QStringLiteral("LONGNAME"), QStringLiteral("NAME"));
  Rows({{"B1", "x"}, {"B2", "y"}, {"B9", "z"}});
  Import->BuildImportData(*FDB, Source.get(), QString());
  // LONGNAME is one of the registry's columns and not repeated.
  EXPECT_EQ(Import->QueryFieldCount(), 3);
  EXPECT_EQ(Result(), (QStringList{"AB0001/1 B1:2", "CD0002/4 B1:2", "AB0001/2 B2:1", "/ B9:3"}));
  EXPECT_TRUE(Import->ObjectsFounded);
  EXPECT_EQ(Import->ImportData()->TableStructure()->FieldDefs()->GetFieldLongName(3), QStringLiteral("Data source: Source NAME"));
  // One project only: the project is a bound value, a quote in it selects nothing.
  Import->BuildImportData(*FDB, Source.get(), QStringLiteral("AB0001"));
  EXPECT_EQ(Result(), (QStringList{"AB0001/1 B1:1", "AB0001/2 B2:1", "/ B9:3"}));
  Import->BuildImportData(*FDB, Source.get(), QStringLiteral("AB0001' OR '1'='1"));
  EXPECT_EQ(Result(), (QStringList{"/ B1:3", "/ B2:3", "/ B9:3"}));
}

TEST_P(LiveObjectGroupImport, WithoutAValidLinkEveryRowIsNotFound) {
  LinkTable("LOCREG");
  Link()->AddLink(QStringLiteral("LONGNAME"), QStringLiteral("MISSING"));
  Link()->AddLink(QStringLiteral("NOFIELD"), QStringLiteral("NAME"));
  Rows({{"B1", "x"}, {"B2", "y"}});
  Import->BuildImportData(*FDB, Source.get(), QString());
  EXPECT_EQ(Result(), (QStringList{"/ :3", "/ :3"}));
  EXPECT_FALSE(Import->ObjectsFounded);
  EXPECT_TRUE(Link()->DeleteInvalid());
  EXPECT_EQ(Link()->LinkItems()->RecordCount(), 0);
}

TEST_P(LiveObjectGroupImport, LetterCaseCountsOnlyWithMatchCaseSensitive) {
  LinkTable("LOCREG");
  Link()->AddLink(QStringLiteral("LONGNAME"), QStringLiteral("NAME"));
  Rows({{"B3", "x"}});
  Import->BuildImportData(*FDB, Source.get(), QString());
  EXPECT_EQ(Result(), QStringList{"/ B3:3"});
  Import->Options()->SetMatchCaseSensitive(false);
  Import->BuildImportData(*FDB, Source.get(), QString());
  EXPECT_EQ(Result(), QStringList{"AB0001/3 B3:1"});
}

TEST_P(LiveObjectGroupImport, AGeneralDataFieldIsMatchedThroughTheJoinAndTheGroupTakesEachLocationOnce) {
  LinkTable("BOGEN");
  // ARNUM by its name; the long names of the fields are their names here.
  Link()->DataSourceItems = {QStringLiteral("arnum"), QStringLiteral("NAME")};
  EXPECT_TRUE(Link()->AutoLink());
  EXPECT_EQ(Link()->GetTableFieldName(QStringLiteral("arnum")), QStringLiteral("ARNUM"));
  EXPECT_EQ(Link()->GetDataSourceFieldName(QStringLiteral("LONGNAME")), QString());
  Source->TableStructure()->FieldDefs()->Field(1)->SetField_Name(QStringLiteral("arnum"));
  Rows({{"-", "100"}, {"-", "200"}, {"-", "100"}, {"-", "999"}});
  Import->BuildImportData(*FDB, Source.get(), QString());
  EXPECT_EQ(Result(), (QStringList{"AB0001/1 100:1", "CD0002/4 200:1", "AB0001/1 100:1", "/ 999:3"}));
  TQuarloPtr<TGClass_GQResult> group = TGClass_GQResult::CreateRoot();
  Import->ExecuteImportData(QStringLiteral("/data/numbers.csv"), *group, QStringLiteral("Numbers"));
  QStringList members;
  for (int i = 0; i < group->Objects()->Count(); ++i) {
    const TGClass_GQResultObject* o = group->Objects()->Object(i);
    members << o->PRJID() + u'/' + QString::number(o->LocationID());
  }
  // The same match written as one statement of the database.
  EXPECT_EQ(members, Values("SELECT r.PRJ_ID, r.LOCID FROM " + Table("LOCREG") + " r INNER JOIN " + Table("BOGEN") +
                            " g ON g.PRJ_ID = r.PRJ_ID AND g.LOCID = r.LOCID WHERE g.ARNUM IN ('100', '200', '999') "
                            "ORDER BY g.ARNUM"));
  EXPECT_EQ(Import->ImportProtocol,
            (QStringList{"Import file:", "", "/data/numbers.csv", "", "One new object group was created:", "", "Numbers",
                         "", "One Quarlo object was found for 2 data records of the import file.", "",
                         "No Quarlo object was found for 1 data records of the import file."}));
}

TEST_P(LiveObjectGroupImport, ARowMatchesOnlyALocationThatAgreesOnEveryLink) {
  LinkTable("BOGEN");
  Link()->AddLink(QStringLiteral("LONGNAME"), QStringLiteral("NAME"));
  Link()->AddLink(QStringLiteral("ARNUM"), QStringLiteral("NUMBER"));
  // B1 is the name of two locations (ARNUM 100 and 200); 300 is B2's number.
  Rows({{"B1", "200"}, {"B1", "300"}, {"b1", "100"}});
  Import->BuildImportData(*FDB, Source.get(), QString());
  EXPECT_EQ(Result(), (QStringList{"CD0002/4 B1,200:1", "/ B1,300:3", "/ b1,100:3"}));
  Import->Options()->SetMatchCaseSensitive(false);
  Import->BuildImportData(*FDB, Source.get(), QString());
  EXPECT_EQ(Result(), (QStringList{"CD0002/4 B1,200:1", "/ B1,300:3", "AB0001/1 b1,100:1"}));
}

TEST_P(LiveObjectGroupImport, ATableOrFieldThatIsNoSQLNameIsRefused) {
  for (const char* desc : {"BOGEN WHERE 1=1 --", "BOGEN;DROP TABLE X", "a-b"}) {
    LinkTable("BOGEN");
    Link()->SetTableDesc(QLatin1String(desc));
    Link()->AddLink(QStringLiteral("ARNUM"), QStringLiteral("NAME"));
    Rows({{"100", ""}});
    EXPECT_THROW(Import->BuildImportData(*FDB, Source.get(), QString()), EQuarloError) << desc;
  }
  EXPECT_EQ(Values("SELECT COUNT(*) FROM " + Table("BOGEN")), QStringList{"4"});
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectGroupImport,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveServerName);

}  // namespace
