// Project parameters, the project list, definition items and a database's projects.
#include <gtest/gtest.h>

#include "ProjectTestSupport.h"
#include "base/Clock.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

namespace {
// Checks project data from the inside out: the parameters of one project, the list that finds
// projects by identifier or GUID, the definition items with their queries, and finally projects
// inside a database. The fixture only registers the classes; each test builds its own objects. Two
// rules return throughout: identifiers match in any letter case, while GUIDs match exactly. Tests
// that replace the clock or start the configuration undo this themselves, because both are shared
// by the whole process.
class Projects : public ::testing::Test {
 protected:
  void SetUp() override { RegisterProjectTestClasses(); }
};

// Splits the list's text at its line ends and drops empty parts, so an empty identifier does not
// appear here. A test that cares about one asks Count and GetString.
QStringList IDs(const TGClass_ProjectParams& p) { return p.PrjIDs()->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
}  // namespace

TEST_F(Projects, SetPrjIDReplacesTheMainIdentifierAndKeepsTheOthers) {
  auto p = TGClass_ProjectParams::CreateRoot();
  p->SetPrjID(QStringLiteral("AB12"));
  p->PrjIDs()->AddString(QStringLiteral("CD34"));
  EXPECT_EQ(IDs(*p), (QStringList{QStringLiteral("AB12"), QStringLiteral("CD34")}));
  // The same identifier in another letter case: the list stays, property 1 takes the new case.
  p->SetPrjID(QStringLiteral("ab12"));
  // The main identifier and the list are kept apart: after a change of case only, the property
  // reads "ab12" while the list still holds "AB12".
  EXPECT_EQ(p->GetPrjID(), QStringLiteral("ab12"));
  EXPECT_EQ(IDs(*p), (QStringList{QStringLiteral("AB12"), QStringLiteral("CD34")}));
  p->SetPrjID(QStringLiteral("EF56"));
  // The old main identifier leaves the list and the new one is added at the end. The main
  // identifier is therefore not always the first entry.
  EXPECT_EQ(IDs(*p), (QStringList{QStringLiteral("CD34"), QStringLiteral("EF56")}));
  // An additional identifier answers in any letter case.
  EXPECT_TRUE(p->HasPrjID(QStringLiteral("cd34")));
  EXPECT_TRUE(p->HasPrjID(QStringLiteral("ef56")));
  // "AB12" was replaced as main identifier, so the project no longer answers to it.
  EXPECT_FALSE(p->HasPrjID(QStringLiteral("AB12")));
}

TEST_F(Projects, ClearPropertiesKeepsTheGUIDAndLeavesAnEmptyIdentifier) {
  auto p = TGClass_ProjectParams::CreateRoot();
  p->SetPrjID(QStringLiteral("AB12"));
  p->SetPrjName(QStringLiteral("N"));
  p->SetPrjAlias(QStringLiteral("A"));
  p->SetPrjOptions(prjopt_IsReadOnly | prjopt_ProjectIsHidden);
  p->SetPrjAuthor(QStringLiteral("U"));
  p->SetPrjCreateDate(TDateTime(45000));
  p->SetPrjDatabaseName(QStringLiteral("DB"));
  p->SetPrjGUID(QStringLiteral("{G}"));
  p->EnhancedProjectParams()->AddString(QStringLiteral("E0"));
  p->ClearProperties();
  EXPECT_TRUE(p->GetPrjID().isEmpty());
  // Clearing does not empty the list of identifiers; one entry with an empty text remains,
  // matching the empty main identifier.
  EXPECT_EQ(p->PrjIDs()->Count(), 1);
  EXPECT_TRUE(p->PrjIDs()->GetString(0).isEmpty());
  EXPECT_TRUE(p->PrjName().isEmpty() && p->PrjAlias().isEmpty() && p->PrjAuthor().isEmpty());
  EXPECT_TRUE(p->PrjDatabaseName().isEmpty());
  EXPECT_EQ(p->PrjOptions(), 0u);
  EXPECT_EQ(double(p->PrjCreateDate()), 0.0);
  EXPECT_EQ(p->EnhancedProjectParams()->Count(), 0);
  EXPECT_EQ(p->PrjGUID(), QStringLiteral("{G}"));
  // The next real identifier replaces the empty entry.
  p->SetPrjID(QStringLiteral("XY"));
  EXPECT_EQ(IDs(*p), QStringList{QStringLiteral("XY")});
}

TEST_F(Projects, OptionBitsAndDeletion) {
  auto p = TGClass_ProjectParams::CreateRoot();
  EXPECT_TRUE(p->CanDelete());
  // Being hidden does not prevent deletion, but read-only and the explicit ban do, each on its
  // own. The last case sets two other bits and shows that they affect neither answer.
  struct TCase {
    quint32 Options;
    bool Hidden, CanDelete;
  } cases[] = {{prjopt_ProjectIsHidden, true, true},
               {prjopt_IsReadOnly, false, false},
               {prjopt_NoProjectDelete, false, false},
               {prjopt_QueryReadOnly | prjopt_NoObjectExport, false, true}};
  for (const TCase& c : cases) {
    p->SetPrjOptions(c.Options);
    EXPECT_EQ(p->ProjectIsHidden(), c.Hidden) << c.Options;
    EXPECT_EQ(p->CanDelete(), c.CanDelete) << c.Options;
  }
  // Starts from zero because the loop left its last bits set. SetOption then turns on one bit, and
  // the whole value becomes 2.
  p->SetPrjOptions(0);
  p->SetOption(prjopt_NoObjectInsert, true);
  EXPECT_TRUE(p->NoObjectInsert());
  EXPECT_EQ(p->PrjOptions(), 2u);
  p->SetPrjName(QStringLiteral("Quarry"));
  EXPECT_EQ(p->GetUserClassName(), QStringLiteral("Quarry"));
  EXPECT_EQ(p->GetImageIndex(), 99);
}

TEST_F(Projects, TheListFindsAddsAndRemovesByAnyIdentifier) {
  auto list = TGClass_ProjectList::CreateRoot();
  auto* a = AddItemOf<TGClass_ProjectParams>(list.get());
  a->SetPrjID(QStringLiteral("AA01"));
  a->PrjIDs()->AddString(QStringLiteral("AA02"));
  a->SetPrjGUID(QStringLiteral("{abc}"));
  // Found through its additional identifier and in another letter case, so the search has to look
  // at the identifiers of each project and not at the main ones only.
  EXPECT_EQ(list->FindProjectParams(QStringLiteral("aa02")), a);
  EXPECT_EQ(list->FindProjectParamsByGUID(QStringLiteral("{abc}")), a);
  EXPECT_EQ(list->FindProjectParamsByGUID(QStringLiteral("{ABC}")), nullptr);  // exact
  EXPECT_EQ(list->FindProjectGUID(QStringLiteral("AA01")), QStringLiteral("{abc}"));
  // An unknown identifier gives an empty text and no error.
  EXPECT_TRUE(list->FindProjectGUID(QStringLiteral("ZZ")).isEmpty());

  // A project whose main identifier is an additional one of a listed project is not added.
  auto other = TGClass_ProjectParams::CreateRoot();
  other->SetPrjID(QStringLiteral("AA02"));
  list->CheckAddProjectParams(other.get());
  EXPECT_EQ(list->ItemCount(), 1);
  // The same object is used again with an identifier the list does not know, and now it is added.
  other->SetPrjID(QStringLiteral("BB01"));
  list->CheckAddProjectParams(other.get());
  ASSERT_EQ(list->ItemCount(), 2);
  EXPECT_NE(list->Projects()[1], other.get());  // a copy
  list->ChangeDatabaseName(QStringLiteral("NEWDB"));
  for (const TGClass_ProjectParams* p : list->Projects()) EXPECT_EQ(p->PrjDatabaseName(), QStringLiteral("NEWDB"));
  // An additional identifier is enough to remove the whole project. The pointer "a" is not used
  // after this.
  list->RemoveProjectParams(QStringLiteral("aa02"));
  ASSERT_EQ(list->ItemCount(), 1);
  EXPECT_EQ(list->Projects()[0]->GetPrjID(), QStringLiteral("BB01"));

  // A short stored id answers to its listed form too; a project stored with that form itself
  // answers first, wherever it stands.
  list->FreeAll();
  auto* shortID = AddItemOf<TGClass_ProjectParams>(list.get());
  shortID->SetPrjID(QStringLiteral("AB12"));
  EXPECT_EQ(list->FindProjectParams(QStringLiteral("??AB12")), shortID);
  auto* padded = AddItemOf<TGClass_ProjectParams>(list.get());
  padded->SetPrjID(QStringLiteral("??AB12"));
  // The exact match stands second in the list, behind a project that fits only in its filled-up
  // form. A search that took the first fit of either kind would return the wrong one.
  EXPECT_EQ(list->FindProjectParams(QStringLiteral("??AB12")), padded);
  EXPECT_EQ(list->FindProjectParams(QStringLiteral("AB12")), shortID);
}

TEST_F(Projects, DefinitionItemsAnswerByIdentifierKindAndQuery) {
  auto items = TGClass_PrjDefItems::CreateRoot();
  // Each call appends an item, so the order of the calls below is the order in which the items are
  // searched.
  auto add = [&](qint32 ident, const char* desc, const QString& enhDesc) {
    auto* i = AddItemOf<TGClass_PrjDefItem>(items.get());
    i->SetObj_Ident(ident);
    i->SetObj_Desc(QString::fromLatin1(desc));
    i->Obj_EnhDesc = enhDesc;
    return i;
  };
  // The first item has an identifier of its own. The other two share -1, where the descriptor has
  // to tell them apart.
  TGClass_PrjDefItem* group = add(5, "locexgrp", QStringLiteral("X"));
  TGClass_PrjDefItem* typed = add(-1, "LOCQUERY", QStringLiteral("BH"));
  TGClass_PrjDefItem* blank = add(-1, "MESQUERY", QString());
  EXPECT_EQ(items->GetDefObjByIdent(5, QString()), group);
  // With -1 the descriptor decides, and its letter case does not matter.
  EXPECT_EQ(items->GetDefObjByIdent(-1, QStringLiteral("bh")), typed);
  EXPECT_EQ(items->GetDefObjByIdent(-1, QString()), blank);  // the first with an empty descriptor
  EXPECT_EQ(items->GetDefObjByIdent(6, QString()), nullptr);
  EXPECT_TRUE(items->HasObjects(QStringLiteral("LocExGrp")));
  EXPECT_FALSE(items->HasObjects(QStringLiteral("MESGROUP")));
  EXPECT_TRUE(group->IsLocGroup());
  // "locexgrp" is a group of locations but not one of the database kinds, so the tests for
  // database groups have to say no.
  EXPECT_FALSE(group->IsDBLocGroup());
  EXPECT_FALSE(group->IsDBLocQueryOrGroup());
  EXPECT_TRUE(typed->IsDBLocQueryOrGroup() && typed->IsLocQuery());
  EXPECT_TRUE(blank->IsMesQuery() && blank->IsDBMesQueryOrGroup() && !blank->IsMesGroup());

  // Without a query object no type query is found.
  EXPECT_EQ(items->QUERREL_HasObjectTypeQuery(QStringLiteral("BH")), nullptr);
  auto query = test_support::TGClass_GQQuery::CreateRoot();
  query->SetObjectDesc(QStringLiteral("BoreHole"));
  typed->InitializeQuery(query.get());
  ASSERT_NE(typed->Obj_Data(), nullptr);
  // The item keeps a copy of the query, which is why the same query object can be given another
  // descriptor below and used for the next item.
  EXPECT_NE(typed->Obj_Data(), query.get());
  EXPECT_EQ(typed->QueryObjectDescriptor(), QStringLiteral("BoreHole"));
  EXPECT_EQ(items->QUERREL_HasObjectTypeQuery(QStringLiteral("BOREHOLE")), typed);  // any case
  query->SetObjectDesc(QStringLiteral("WaterLevel"));
  blank->InitializeQuery(query.get());
  EXPECT_EQ(items->QUERREL_HasInvTypeQuery(QStringLiteral("WaterLevel")), blank);
  EXPECT_EQ(items->QUERREL_HasInvTypeQuery(QStringLiteral("WATERLEVEL")), nullptr);  // exact
}

TEST_F(Projects, AQueryStreamThatCannotBeReadLeavesNoQueryObject) {
  auto item = TGClass_PrjDefItem::CreateRoot();
  auto query = test_support::TGClass_GQQuery::CreateRoot();
  query->SetObjectDesc(QStringLiteral("BH"));
  TQuarloStream good;
  query->SaveQuarloClassToStream(good);
  // Writing leaves the position behind the last byte, so the stream is set back before it is read.
  good.SetPosition(0);
  item->LoadQueryStream(good);
  ASSERT_NE(item->Obj_Data(), nullptr);
  EXPECT_EQ(item->QueryObjectDescriptor(), QStringLiteral("BH"));

  // Half of the bytes, so that reading starts on valid data and fails on the way.
  TQuarloStream damaged(good.Bytes().left(good.Size() / 2));
  EXPECT_THROW(item->LoadQueryStream(damaged), EQuarloError);
  // The failed load also removes the query loaded before. A caller cannot count on the old one
  // after an error.
  EXPECT_EQ(item->Obj_Data(), nullptr);
}

TEST_F(Projects, CreateStringHasThreeCommasAndAFourthForTheAlias) {
  auto db = TGClass_Database::CreateRoot();
  db->SetDatabaseName(QStringLiteral("LAB"));
  auto* project = AddItemOf<TGClass_DatabaseProject>(db->DatabaseProjectsCache());
  project->ProjectParams()->SetPrjID(QStringLiteral("P1"));
  // A name that differs from the database's own, to show which of the two is used: inside a
  // database the database's name wins, and the text below reads "LAB".
  project->ProjectParams()->SetPrjDatabaseName(QStringLiteral("ELSEWHERE"));
  // Starts as true so that the false result is seen to come from the call.
  bool hasName = true;
  EXPECT_EQ(project->PROJECT_CreateString(hasName), QStringLiteral("1,LAB,P1,"));
  EXPECT_FALSE(hasName);
  project->ProjectParams()->SetPrjName(QStringLiteral("Dam"));
  project->ProjectParams()->SetPrjAlias(QStringLiteral("D"));
  // With an alias a fifth field follows behind a fourth comma; without one that comma is missing
  // too.
  EXPECT_EQ(project->PROJECT_CreateString(hasName), QStringLiteral("1,LAB,P1,Dam,D"));
  EXPECT_TRUE(hasName);
  // Names with "," or quotes come back whole; plain names are written as before.
  for (const char* name : {"Dam, north", "\"Weir\" 2", "a,\"b\",c", "plain name"}) {
    project->ProjectParams()->SetPrjName(QString::fromUtf8(name));
    // Written and split again, the name has to come back unchanged. A comma inside it must not add
    // a field, and quotes inside it must not be lost.
    EXPECT_EQ(TGClass_DatabaseProject::PROJECT_SplitString(project->PROJECT_CreateString(hasName)),
              (QStringList{"1", "LAB", "P1", QString::fromUtf8(name), "D"}))
        << name;
  }
  // The comma at the end stands for an empty name, so there are four fields and not three. No
  // alias field is made up.
  EXPECT_EQ(TGClass_DatabaseProject::PROJECT_SplitString(QStringLiteral("1,LAB,P1,")),
            (QStringList{"1", "LAB", "P1", ""}));
  project->ProjectParams()->SetPrjName(QStringLiteral("Dam"));
  EXPECT_EQ(project->GetClassKey(), QStringLiteral("P1"));
  EXPECT_EQ(db->DatabaseProjectsCache()->FindProject(QStringLiteral("p1")), project);

  // Outside a database: the parameters' database name; no identifiers, no numbers.
  auto loose = TGClass_DatabaseProject::CreateRoot();
  loose->ProjectParams()->SetPrjDatabaseName(QStringLiteral("ELSEWHERE"));
  EXPECT_EQ(loose->GetDatabaseName(), QStringLiteral("ELSEWHERE"));
  EXPECT_TRUE(loose->PROJECT_GeneratePrjID().isEmpty());
  QString id = QStringLiteral("P1");
  // Without a database there is nothing to take a number from; both calls say so with -1 and raise
  // no error.
  EXPECT_EQ(loose->OBJECT_GetFreeID(id), -1);
  EXPECT_EQ(loose->OBJECT_GetFirstFreeID(), -1);
  ASSERT_NE(loose->ProjectQueries(), nullptr);
}

TEST_F(Projects, NewProjectIdentifiersCountSecondsSince2005InBase35) {
  // Moments are days, and 38353 is the first of January 2005, so n / 86400.0 adds n seconds.
  // Digits run from 0 to 9 and A to Y, lowest first. For 86400 seconds: 86400 = 20 + 18 * 35 + 0 *
  // 35^2 + 2 * 35^3, which gives K, I, 0, 2 and then zeros: "KI0200".
  struct TCase {
    double Moment;
    const char* ID;
  } cases[] = {
      {38353.0, "000000"},                   // the first second
      {38353.0 + 35.0 / 86400.0, "010000"},  // least significant digit first
      {38353.0 + 34.0 / 86400.0, "Y00000"},
      {38353.0 + 1.0 + 0.4 / 86400.0, "KI0200"},  // 86400 s, a part second dropped
      {38352.0, FallbackProjectID},               // before 2005
      {std::numeric_limits<double>::quiet_NaN(), FallbackProjectID},
  };
  for (const TCase& c : cases) EXPECT_EQ(ProjectIDFromMoment(TDateTime(c.Moment)), QString::fromLatin1(c.ID)) << c.Moment;
  // 35^6 seconds and more: cut to six digits.
  EXPECT_EQ(ProjectIDFromMoment(TDateTime(38353.0 + 1838265625.0 / 86400.0)), QStringLiteral("000000"));
  // The fixed clock makes the result known: 36 seconds are 1 + 1 * 35, so the two lowest digits
  // are both 1.
  SetNowClock([] { return TDateTime(38353.0 + 36.0 / 86400.0); });
  auto db = TGClass_Database::CreateRoot();
  EXPECT_EQ(db->PRJMAN_GeneratePrjID(), QStringLiteral("110000"));
  // The clock is shared by the whole process, so the fixed one must not stay in place for later
  // tests.
  SetNowClock(nullptr);
}

TEST_F(Projects, TheExtendedProjectManagerIsTheConfigurationsSwitchNotTheTablesColumns) {
  auto db = TGClass_Database::CreateRoot();
  EXPECT_FALSE(db->HasBRASKEProjectManager());
  // The table gets the extended columns on purpose; the answer has to stay false, since the
  // columns are no criterion.
  TGClass_TableStructure* prjmgr = db->DatabaseStructures()->AddTableStructure(QStringLiteral("PRJMGR"));
  prjmgr->FieldDefs()->AddField(QStringLiteral("PRJ_ID"), QStringLiteral("T"), 20, 0);
  prjmgr->FieldDefs()->AddField(QStringLiteral("PRJ_GEOPOS"), QStringLiteral("T"), 20, 0);
  EXPECT_FALSE(db->HasBRASKEProjectManager()) << "a table with the extended columns";
  // Both conditions: the dictionary "Q1GEOZON" registered and the geotechnical project dialog.
  InitQuarloConfig(QString());
  // Another test in the same process may have created the registration already. The existing one
  // is used then, and a new one is made only if there is none.
  TGClass_DictionaryRegistration* registration =
      DictionaryRegistrationRoot() ? DictionaryRegistrationRoot() : CreateDictionaryRegistrationRoot();
  // The two conditions are switched one at a time: dialog alone, both, dictionary alone. Only the
  // middle state may answer true, so the order of these steps is part of the test.
  QuarloConfig()->ConfigDatabase()->GeotechnicalProjectDialog = true;
  EXPECT_FALSE(db->HasBRASKEProjectManager()) << "the dialog without the dictionary";
  registration->AddRegistrationItem(QStringLiteral("Q1GEOZON"), QStringLiteral("Zones"), QString(), 0, 0);
  EXPECT_TRUE(db->HasBRASKEProjectManager());
  QuarloConfig()->ConfigDatabase()->GeotechnicalProjectDialog = false;
  EXPECT_FALSE(db->HasBRASKEProjectManager()) << "the dictionary without the dialog";
  DoneQuarloConfig();
  // A close renews the run-time lists.
  db->QuarloClose();
  // The configuration has ended by now, so this call also has to cope without one and answer
  // false.
  EXPECT_FALSE(db->HasBRASKEProjectManager());
  EXPECT_EQ(db->GetImageIndex(), -1);  // no connection yet
  // With no connection set up, opening the link and asking for a table both answer false and raise
  // no error.
  EXPECT_FALSE(db->INIT_OpenPhysicalLink());
  EXPECT_FALSE(db->TABLE_Exists(QStringLiteral("QUARLO_LOC_LOCREG")));
}
