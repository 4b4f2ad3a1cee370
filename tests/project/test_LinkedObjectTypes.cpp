// The object types linked to an object type are registered with it, live on every test
// server: the order, the definitions each comes from, the document description with its own
// tables, and the queries a project gets for a type newly installed.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "LiveFileDatabaseTest.h"
#include "ProjectTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "database/DatabaseTestSupport.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {
// Finds the structure before adding one, so a second call for the same table puts another field
// into the structure already there. AddTable(defs, "BOH1", "TIEFE") gives the display name "Table
// BOH1" and a text field TIEFE of length 20 with the text "Long TIEFE".
void AddTable(TGClass_ObjectTypeDefinitions& ADefs, const QString& ADesc, const QString& AField) {
  TGClass_TableStructure* s = ADefs.FindDefinitionsCoreStructure(ADesc);
  if (!s) s = ADefs.AddCoreTableStructure(ADesc);
  s->Description()->SetTab_Type(17);  // no reference structure
  s->Description()->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Table ") + ADesc);
  s->FieldDefs()->AddTextFieldDef(AField, 20, QStringLiteral("Long ") + AField);
}

// Links are plain descriptors and need not exist yet: the first test links BOHR to PEGEL and PROBE
// before it adds either. The type is returned so that a caller can go on to set options on it.
TGClass_ObjectType* AddType(TGClass_ObjectTypeDefinitions& ADefs, const QString& ADesc, const QString& ATable,
                            const QString& AField, const QStringList& ALinks = {}) {
  AddTable(ADefs, ATable, AField);
  TGClass_ObjectType* t = ADefs.GetObjectTypes()->AddObjectType(ADesc);
  t->DisplayName_LocalizeStrings()->SetString(gstr_automatic, ADesc);
  t->SetCoreTableDescriptors({ATable});
  for (const QString& l : ALinks) t->LinkedObjectTypes()->AddString(l);
  return t;
}

class LiveLinkedObjectTypes : public LiveFileDatabaseTest {
 protected:
  // The object types of SYS_LOCTYPES with the name each was written with.
  QStringList Registered() {
    // Sorting in the query makes the result independent of the server's row order, so this shows
    // which types are registered but not in which order.
    return Values("SELECT GEN_DESC FROM QUARLO_SYS_LOCTYPES ORDER BY GEN_DESC");
  }
};

// The field names differ between library and source, so the fields found in QUARLO_SYS_LOCSTRS
// afterwards tell which definition was installed.
TEST_P(LiveLinkedObjectTypes, ATypeWithTwoLinkedTypesRegistersThreeTheGivenOneFirst) {
  AddType(*FLibrary, "BOHR", "BOH1", "TIEFE", {"PEGEL", "PROBE"});
  AddType(*FLibrary, "PEGEL", "PEG1", "STAND");
  AddType(*FLibrary, "PROBE", "PRB1", "ART");
  // The source definitions hold BOHR and PEGEL with other fields; PROBE comes from the library.
  auto source = TGClass_ObjectTypeDefinitions::CreateRoot();
  // The source's BOHR names no linked types, so the three registrations expected below rest on the
  // links of the library's BOHR.
  AddType(*source, "BOHR", "BOH1", "SRCFELD");
  AddType(*source, "PEGEL", "PEG1", "SRCSTAND");
  QStringList order;
  TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
  FDB->OBJECT_PrepareLinkedObjectTypes("BOHR", source.get(), QString(), otrop_WithoutLoadingDictionaries, {}, {});
  EXPECT_EQ(Registered(), QStringList({"BOHR", "PEGEL", "PROBE"}));
  // Registered() sorts by name; the order of installation is therefore read from the definitions
  // themselves.
  for (int i = 0; i < defs->GetObjectTypes()->ItemCount(); ++i) order << defs->GetObjectTypes()->ObjectType(i)->Descriptor();
  EXPECT_EQ(order, QStringList({"BOHR", "PEGEL", "PROBE"}));
  // SRCFELD instead of TIEFE shows that the source wins over the library. PRJ_ID comes first
  // although AddTable does not define it, so it is added on registration.
  EXPECT_EQ(Values("SELECT FIELD_NAME FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'BOH1' ORDER BY FIELD_CNT"),
            QStringList({"PRJ_ID", "SRCFELD"}));
  EXPECT_EQ(Values("SELECT FIELD_NAME FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'PRB1' ORDER BY FIELD_CNT"),
            QStringList({"PRJ_ID", "ART"}));
  // Each got its data tables.
  for (const char* t : {"QUARLO_LOC_BOH1", "QUARLO_LOC_PEG1", "QUARLO_LOC_PRB1"}) EXPECT_TRUE(FDB->TABLE_Exists(t)) << t;
  // A second call installs nothing.
  FDB->OBJECT_PrepareLinkedObjectTypes("BOHR", nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
  EXPECT_EQ(Registered().size(), 3);
}

TEST_P(LiveLinkedObjectTypes, ADocumentDescriptionGetsItsDocumentTablesAndNoDataTables) {
  AddType(*FLibrary, "BOHR", "BOH1", "TIEFE", {"DOKU"});
  // Option 7 decides which tables are made: DOKU is expected to get QUARLO_ADC_DOK1 and no
  // QUARLO_LOC_DOK1, while BOHR without the option gets its LOC table.
  AddType(*FLibrary, "DOKU", "DOK1", "TITEL")->SetOption(7, true);
  FDB->OBJECT_PrepareLinkedObjectTypes("BOHR", nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
  EXPECT_EQ(Registered(), QStringList({"BOHR", "DOKU"}));
  EXPECT_TRUE(FDB->TABLE_Exists("QUARLO_ADC_DOK1"));
  EXPECT_FALSE(FDB->TABLE_Exists("QUARLO_LOC_DOK1"));
  EXPECT_TRUE(FDB->TABLE_Exists("QUARLO_LOC_BOH1"));
}

TEST_P(LiveLinkedObjectTypes, AProjectGetsTheQueriesOfATypeNewlyInstalledOnly) {
  AddType(*FLibrary, "BOHR", "BOH1", "TIEFE", {"PEGEL"});
  AddType(*FLibrary, "PEGEL", "PEG1", "STAND");
  // Set on PEG1 alone, which is why the hook gets WST for PEGEL and an empty list for BOHR.
  FLibrary->FindDefinitionsCoreStructure("PEG1")->Description()->SetTab_InvestigationType("WST");
  QStringList added;
  // The hook turns each call into one text, project:type:investigation types, so both the number
  // of calls and their arguments can be compared at once.
  SetDatabaseOpenHooks({{}, [&](TGClass_Database& d, TGClass_DatabaseProject& p, const QString& ADesc,
                                const QStringList& AInvTypes) {
                          EXPECT_EQ(&d, FDB);
                          added << p.GetDatabaseProject_ProjectID() + ":" + ADesc + ":" + AInvTypes.join(",");
                        }});
  FDB->OBJECT_PrepareLinkedObjectTypes("BOHR", nullptr, "P00001", otrop_WithoutLoadingDictionaries, {}, {});
  EXPECT_EQ(added, QStringList({"P00001:BOHR:", "P00001:PEGEL:WST"}));
  // Installed already: no queries again; without a project none at all.
  FDB->OBJECT_PrepareLinkedObjectTypes("BOHR", nullptr, "P00001", otrop_WithoutLoadingDictionaries, {}, {});
  // PROBE is new, but the call names no project: the type is registered and the hook still stays
  // silent, leaving two entries.
  AddType(*FLibrary, "PROBE", "PRB1", "ART");
  FDB->OBJECT_PrepareLinkedObjectTypes("PROBE", nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
  EXPECT_EQ(added.size(), 2);
  EXPECT_EQ(Registered(), QStringList({"BOHR", "PEGEL", "PROBE"}));
}

TEST_P(LiveLinkedObjectTypes, ATypeThatMustExistAndDoesNotIsRefusedAndNothingIsWritten) {
  AddType(*FLibrary, "BOHR", "BOH1", "TIEFE");
  try {
    // With otrop_MustExist, a definition in the library is not enough: BOHR is not registered in
    // the database yet, so the call has to raise.
    FDB->OBJECT_PrepareLinkedObjectTypes("BOHR", nullptr, QString(), otrop_MustExist | otrop_WithoutLoadingDictionaries,
                                         {}, {});
    FAIL() << "registered";
  } catch (const EQuarloError& e) {
    // The error can carry several lines; they are joined so that the check does not depend on
    // which of them names the type.
    QStringList lines;
    ErrorLinesToStrings(e, lines);
    EXPECT_TRUE(lines.join("\n").contains("BOHR")) << lines.join("\n").toStdString();
  }
  EXPECT_TRUE(Registered().isEmpty());
  EXPECT_FALSE(FDB->TABLE_Exists("QUARLO_LOC_BOH1"));
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveLinkedObjectTypes,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           // Without this generator googletest would number the instances; with it
                           // the server's name ends the test name. The names must differ from each
                           // other and hold only letters, digits and underscores.
                           return std::string(TestServerName(i.param));
                         });
}  // namespace
