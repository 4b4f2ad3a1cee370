// Plug-in configurations (stored forms, defaults, duplication, validity, node states) and
// the structure definition of the core start.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/StoredFormTestSupport.h"
#include "service/QuarloCoreStart.h"
#include "project/TG_Databases.h"
#include "service/QuarloServiceClasses.h"
#include "config/TG_PluginConfiguration.h"
#include "service/TG_StructureDefinition.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldDefs.h"

namespace {

// Loads plug-in configurations from stored samples or builds them in memory, then checks what
// survives storing, what a duplicate takes over and when a configuration counts as valid. The
// fixture registers the classes and loads the string resources first, because default names are
// compared with those texts. Two tests outside the fixture create the core roots, read the objects
// through global instance functions and free the roots again. Those instances are shared by the
// whole process, so a test that creates the roots must also free them.
class Plugins : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    // The string resources outlive a single test, so they are loaded just when no earlier test has
    // done so.
    if (!StringResources()) LoadAllStringResources();
  }
};

TEST_F(Plugins, StoredFormsKeepEveryPropertyAndJSONNeverSetsTheOfficialMark) {
  auto plugins = LoadAndCheckStoredForms<TGClass_PluginConfigurations>(QStringLiteral("Plugins"));
  const QList<TGClass_PluginConfiguration*> list = plugins->Plugins();
  // Stops the test here on a wrong count, because the lines below index list[0] and list[1]
  // without a check of their own.
  ASSERT_EQ(list.size(), 2);
  const TGClass_PluginConfiguration* log = list[0];
  EXPECT_EQ(log->PluginType(), pt_QuarloMonitored);
  EXPECT_EQ(log->PluginGUID(), QStringLiteral("7D1C6A2E-4B3F-4E8A-9C05-1F2A3B4C5D6E"));
  EXPECT_EQ(log->DLLFileHint(), QStringLiteral("$%QUARLOROOT$/PLUGINS/borelog.dll"));
  EXPECT_EQ(log->ProgID(), QStringLiteral("BoreLog.Plugin"));
  {
    // The two blocks keep the language scopes apart, so the German one is not nested in the
    // English one. The same object must give a different name in each.
    TUserLanguageScope english(gstr_english);
    EXPECT_EQ(list[0]->GetUserClassName(), QStringLiteral("Borehole log"));
  }
  {
    TUserLanguageScope german(gstr_german);
    EXPECT_EQ(list[0]->GetUserClassName(), QStringLiteral("Bohrprofil"));
  }
  // Reconnected after loading: a new display name refreshes the plug-in's node.
  EXPECT_TRUE(bool(log->DisplayNameLocalizeStrings()->OnSetString_Event));

  const TGClass_PluginConfiguration* sync = list[1];
  EXPECT_EQ(sync->PluginType(), pt_ServerPlugin);
  EXPECT_FALSE(sync->Active());
  EXPECT_TRUE(sync->OfficialQuarloPlugin());
  // The two node states differ on purpose: a mix-up of the database and the project state while
  // storing would show here.
  EXPECT_EQ(sync->PluginNode()->DBNodeState(), pns_open);
  EXPECT_EQ(sync->PluginNode()->ProjectNodeState(), pns_closed);
  EXPECT_TRUE(sync->PluginNode()->WaitForFinish());
  EXPECT_TRUE(sync->UserRestrictions()->RestrictionsEnabled());

  // The whole collection in the JSON form keeps both plug-ins.
  auto plugins2 = TGClass_PluginConfigurations::CreateRoot();
  LoadFromClassJSONString(*plugins2, SaveToClassJSONString(*plugins));
  ASSERT_EQ(plugins2->Plugins().size(), 2);
  EXPECT_EQ(plugins2->Plugins()[1]->PluginGUID(), sync->PluginGUID());
  // The second plug-in is used because its values differ from the defaults of a new one (version
  // 2.4.1 instead of 1.0, project state closed instead of both), so a property lost in JSON cannot
  // pass unnoticed.
  auto fromJSON = CheckClassJSONForm(*list[1], QStringLiteral("PluginConfiguration.json"));
  EXPECT_EQ(fromJSON->PluginVersion(), QStringLiteral("2.4.1"));
  EXPECT_EQ(fromJSON->PluginType(), pt_ServerPlugin);
  EXPECT_EQ(fromJSON->PluginNode()->ProjectNodeState(), pns_closed);
  EXPECT_TRUE(fromJSON->UserRestrictions()->RestrictionsEnabled());
  // The source object has the mark set, as checked above, yet the object read from JSON has not.
  // The other properties checked here do come through.
  EXPECT_FALSE(fromJSON->OfficialQuarloPlugin());
}

TEST_F(Plugins, NewAndDuplicatedPluginsHaveTheirOwnIdentity) {
  auto plugins = TGClass_PluginConfigurations::CreateRoot();
  auto* first = static_cast<TGClass_PluginConfiguration*>(
      plugins->AddClassToCollection(TGClass_PluginConfiguration::StaticClass()));
  // 36 characters are 32 hexadecimal digits and 4 hyphens; with the braces of the usual GUID text
  // it would be 38.
  EXPECT_EQ(first->PluginGUID().size(), 36);
  EXPECT_FALSE(first->PluginGUID().contains(QLatin1Char('{')));
  EXPECT_EQ(first->PluginVersion(), QStringLiteral("1.0"));
  EXPECT_EQ(first->RequiredQuarloVersion(), QStringLiteral("9.0"));
  EXPECT_TRUE(first->Active());
  EXPECT_EQ(first->ImageIndex, -1);
  EXPECT_EQ(first->GetUserClassName(), ResStr(1042));
  const TGClass_PluginNode* node = first->PluginNode();
  EXPECT_TRUE(node->AllowOpenMethods());
  EXPECT_TRUE(node->AvailableOnDatabase());
  // Availability and node state are separate settings: a new plug-in is not available on projects
  // although its project state is pns_both.
  EXPECT_FALSE(node->AvailableOnProject());
  EXPECT_EQ(node->DBNodeState(), pns_both);
  EXPECT_EQ(node->ProjectNodeState(), pns_both);

  // Set before the copy is made, so that the cleared mark of the duplicate further down is a real
  // change and not just the default.
  first->SetOfficialQuarloPlugin(true);
  auto* copy = static_cast<TGClass_PluginConfiguration*>(
      plugins->AddClassToCollection(TGClass_PluginConfiguration::StaticClass()));
  // AssignClass copies the identity too, so both plug-ins share one GUID until the next step.
  copy->AssignClass(first);
  EXPECT_EQ(copy->PluginGUID(), first->PluginGUID());
  // Must run after AssignClass, which would otherwise bring the old GUID back. It gives the copy a
  // new GUID and clears its official mark, while the source stays as it was.
  copy->AfterUserDuplicateCollectionItem(first);
  EXPECT_NE(copy->PluginGUID(), first->PluginGUID());
  EXPECT_FALSE(copy->PluginGUID().contains(QLatin1Char('{')) || copy->PluginGUID().contains(QLatin1Char('}')));
  EXPECT_FALSE(copy->OfficialQuarloPlugin());
  EXPECT_TRUE(first->OfficialQuarloPlugin());
}

TEST_F(Plugins, SettingValidNeedsTheFileAndForAssembliesBothIdentifiers) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("plugin.dll"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file stays empty: the check needs a file that exists, not a loadable library.
  f.close();
  // Monitored and WPF plug-ins need the file, ASMID and ProgID; executable and server plug-ins
  // need just the file. For example, pt_WPF with "A" and an empty ProgID is invalid, while
  // pt_ExePlugin with both empty is valid.
  struct Case {
    TPluginType type;
    bool fileExists;
    const char* asmID;
    const char* progID;
    bool valid;
  } cases[] = {
      {pt_QuarloMonitored, true, "A", "P", true},  {pt_QuarloMonitored, true, "", "P", false},
      {pt_WPF, true, "A", "", false},              {pt_WPF, false, "A", "P", false},
      {pt_ExePlugin, true, "", "", true},          {pt_ServerPlugin, true, "", "", true},
      {pt_ServerPlugin, false, "", "", false},
  };
  auto plugin = TGClass_PluginConfiguration::CreateRoot();
  for (const Case& c : cases) {
    // One object serves all rows, so each round sets all four properties and nothing carries over
    // from the row before.
    plugin->SetPluginType(c.type);
    plugin->SetDLLFile(c.fileExists ? file : dir.filePath(QStringLiteral("missing.dll")));
    plugin->SetASMID(QString::fromLatin1(c.asmID));
    plugin->SetProgID(QString::fromLatin1(c.progID));
    EXPECT_EQ(plugin->SettingValid(), c.valid) << int(c.type) << " " << c.fileExists << " " << c.asmID << c.progID;
  }
  plugin->SetDLLFile(dir.path());  // a folder is no plug-in file
  // This type needs no identifiers, so the folder is the one reason left for the refusal.
  plugin->SetPluginType(pt_ExePlugin);
  EXPECT_FALSE(plugin->SettingValid());
}

TEST_F(Plugins, NodeStatesOfferThePluginOpenClosedOrBoth) {
  EXPECT_TRUE(TGClass_PluginNode::StateAllows(pns_open, true));
  EXPECT_FALSE(TGClass_PluginNode::StateAllows(pns_open, false));
  EXPECT_FALSE(TGClass_PluginNode::StateAllows(pns_closed, true));
  EXPECT_TRUE(TGClass_PluginNode::StateAllows(pns_closed, false));
  EXPECT_TRUE(TGClass_PluginNode::StateAllows(pns_both, true));
  EXPECT_TRUE(TGClass_PluginNode::StateAllows(pns_both, false));
  // 7 is none of the three states, and such a value must not offer the plug-in.
  EXPECT_FALSE(TGClass_PluginNode::StateAllows(TPluginNodeState(7), true));
}

TEST(StructureDefinition, CoreStartCreatesTheThirteenColumns) {
  RegisterControllerClasses();
  if (!StringResources()) LoadAllStringResources();
  // Chosen before the roots are created, because the long names of the columns are compared with
  // English texts.
  TUserLanguageScope english(gstr_english);
  CreateCoreRoots();
  const TGClass_StructureDefinition* definition = StructureDefinitionInstance();
  ASSERT_NE(definition, nullptr);
  const TGClass_FieldDefs* defs = definition->FieldDefs();
  // Holds just what varies between the columns. Decimals and counter are 0 and the remaining texts
  // empty for all of them, so the loop checks those directly.
  struct Column {
    const char* name;
    const char* type;
    int len;
    quint32 opt;
    const char* longName;
  } columns[] = {
      {"TAB_DESC", "C", 8, 1, "Descriptor"},          {"FIELD_NAME", "C", 10, 0, "Database field name"},
      {"FIELD_TYPE", "C", 1, 0, "Field format"},      {"FIELD_LEN", "N", 4, 0, "Field length"},
      {"FIELD_DEC", "N", 1, 0, "Decimal places"},     {"FIELD_CNT", "N", 4, 0, "Counter"},
      {"FIELD_OPT", "N", 10, 0, "Field options"},     {"FIELD_LONG", "C", 140, 0, "Name"},
      {"FIELD_DIC", "C", 8, 0, "Dictionary"},         {"FIELD_GRP", "C", 3, 0, "Group"},
      {"FIELD_UNIT", "C", 40, 0, "Measurement unit"}, {"FIELD_FMT", "C", 40, 0, "Output format"},
      {"FIELD_DEF", "C", 120, 0, "Default value"},
  };
  // Also guards the loop, which reads the fields by index in the order of the table.
  ASSERT_EQ(defs->Count(), 13);
  for (int i = 0; i < 13; ++i) {
    const TGClass_FieldDef* f = defs->Field(i);
    const Column& c = columns[i];
    EXPECT_EQ(f->Field_Name(), QString::fromLatin1(c.name));
    EXPECT_EQ(f->Field_Type(), QString::fromLatin1(c.type));
    EXPECT_EQ(f->Field_Len(), c.len) << c.name;
    EXPECT_EQ(f->Field_Dec(), 0);
    EXPECT_EQ(f->Field_Cnt(), 0);
    EXPECT_EQ(f->Field_Opt(), c.opt) << c.name;
    EXPECT_EQ(f->Field_Long(), QString::fromLatin1(c.longName));
    EXPECT_TRUE(f->Field_Dic().isEmpty() && f->Field_Grp().isEmpty() && f->Field_Unit().isEmpty() &&
                f->Field_Fmt().isEmpty() && f->Field_Def().isEmpty())
        << c.name;
  }
  // Has to come before FreeCoreRoots: after it the instance is gone and definition must not be
  // used.
  EXPECT_TRUE(SaveToClassJSONString(*const_cast<TGClass_StructureDefinition*>(definition))
                  .contains(QStringLiteral("\"FieldDefs\"")));
  FreeCoreRoots();
  EXPECT_EQ(StructureDefinitionInstance(), nullptr);
}

TEST(CoreRoots, TheApplicationRootWithItsDatabasesLivesFromCoreStartToCoreStop) {
  RegisterControllerClasses();
  // Holds only if earlier tests in the same process have freed their roots.
  EXPECT_EQ(QuarloApplicationInstance(), nullptr);
  CreateCoreRoots();
  ASSERT_NE(QuarloApplicationInstance(), nullptr);
  EXPECT_NE(QuarloApplicationInstance()->GetDatabases(), nullptr);
  FreeCoreRoots();
  EXPECT_EQ(QuarloApplicationInstance(), nullptr);
}

}  // namespace
