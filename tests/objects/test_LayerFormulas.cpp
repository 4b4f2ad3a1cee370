// Derived values of edited records: GUIDs, layer tops from bottoms, the stratigraphy and
// DABO code fields, and the object run that leaves class-data tables alone.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ObjectFixture.h"
#include "base/Codes.h"
#include "base/EXT_INIT.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "platform/Registry.h"
#include "tables/TG_FormulaOptions.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {
// Runs the record formulas on prepared rows and checks the fields they derive.
// TABLES_CalculateRecordFormulas gets the table, a record or null for the whole table, the index
// of the edited field or -1, an optional list that collects the calculated fields, and options.
// The record state steers much of it: several formulas touch only rows marked trst_update, so the
// tests set the states themselves after adding rows. TABLES_CalculateObjectFormulas does the same
// work across the tables of an object.
constexpr quint32 WithComponents = 1u << 8;
// Keeps a table out of the run over the whole object, as the test with KLASSE shows.
constexpr quint32 ClassData = 1u << 10;
// Lets DEPTHFROM be derived: the top of a layer is the bottom of the layer above it.
constexpr quint32 LayerFromDepth = 1u << 13;

class LayerFormulas : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    // Replaces the random GUIDs by a countable series, {GUID-1}, {GUID-2} and so on, so a second
    // filling would show as a different value.
    SetGuidSource([this] { return QStringLiteral("{GUID-%1}").arg(++Issued); });
  }
  // The source refers to this fixture through its captured pointer, so it has to be removed before
  // the fixture is destroyed.
  void TearDown() override { SetGuidSource({}); }
  int Issued = 0;
};
}  // namespace

TEST_F(LayerFormulas, EmptyGuidsAreFilledOnce) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"PROBEN", 9, {"LOCID", "RECID", "QUARLOGUID"}},
                                             {"DSREG", 10, {"LOCID", "RECID", "QUARLOGUID"}}});
  TGClass_Table* samples = object->TABLES_TableNeeded(QStringLiteral("PROBEN"));
  TGClass_Record* r = AddRow(samples, {});
  object->TABLES_CalculateRecordFormulas(samples, r, -1, nullptr, 0);
  const QString first = r->GetValue(2);
  EXPECT_FALSE(first.isEmpty());
  // A filled GUID is a change to the record, so the row must be marked for update.
  EXPECT_EQ(r->RecordState(), trst_update);
  object->TABLES_CalculateRecordFormulas(samples, r, -1, nullptr, 0);
  // A second filling would have put in a later number of the series; the same value means the
  // first GUID was kept.
  EXPECT_EQ(r->GetValue(2), first);

  // The data-sequence register fills only rows already marked for update.
  TGClass_Table* reg = object->TABLES_TableNeeded(QStringLiteral("DSREG"));
  TGClass_Record* read = AddRow(reg, {});
  TGClass_Record* updated = AddRow(reg, {});
  // Two rows that differ only in their state, so that the state alone can explain the different
  // results.
  read->SetRecordState(trst_read);
  updated->SetRecordState(trst_update);
  // With null for the record the call goes through the rows of the table.
  object->TABLES_CalculateRecordFormulas(reg, nullptr, -1, nullptr, 0);
  EXPECT_TRUE(read->GetValueEmpty(2));
  EXPECT_FALSE(updated->GetValueEmpty(2));
}

// Changing the bottom of a layer affects two tops: its own, taken from the layer above, and that
// of the layer below. With bottoms 2, 5 and 9 and the middle one changed to 6, the middle layer
// runs from 2 to 6 and the third starts at 6.
TEST_F(LayerFormulas, LayerTopsFollowTheBottoms) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"SCHKOMP", 2,
                                              {"LOCID", "RECID", "INTV", "LAYERID:N", "LAYERCNTR:N", "DEPTHFROM:N",
                                               "DEPTHTO:N"},
                                              "",
                                              WithComponents | LayerFromDepth}});
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("SCHKOMP"));
  int id = 0;
  for (const char* bottom : {"2.0", "5.0", "9.0"})
    AddRow(t, {{2, QStringLiteral("1")}, {3, QString::number(++id)}, {4, QStringLiteral("0")}, {6, QLatin1String(bottom)}});
  // A component at 5.5 neither moves nor is used.
  AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("2")}, {4, QStringLiteral("1")}, {5, QStringLiteral("4.5")},
             {6, QStringLiteral("5.5")}});
  // Resets all the states, so that an update mark found later must come from the calculation.
  for (int i = 0; i < t->RecordCount(); ++i) t->GetRecord(i)->SetRecordState(trst_read);
  TGClass_Record* middle = t->GetRecord(1);
  middle->SetValue(6, QStringLiteral("6.0"));
  middle->SetRecordState(trst_update);
  auto calculated = TGClass_IDList::CreateRoot();
  object->TABLES_CalculateRecordFormulas(t, middle, 6, calculated.get(), 0);
  EXPECT_EQ(middle->GetValueReal(5), 2.0);
  // The component of layer 2 ends at 5.5 and is the last row of the table; the top is 6.0 because
  // only main layers are used.
  EXPECT_EQ(t->GetRecord(2)->GetValueReal(5), 6.0);
  EXPECT_EQ(t->GetRecord(2)->RecordState(), trst_update);
  EXPECT_EQ(t->GetRecord(3)->GetValue(5), QStringLiteral("4.5"));
  // The tops were written, but they are not reported in the list of calculated fields.
  EXPECT_EQ(calculated->Count(), 0);
  // The uppermost layer begins at 0; a record not marked for update is left alone.
  TGClass_Record* first = t->GetRecord(0);
  object->TABLES_CalculateRecordFormulas(t, first, 6, nullptr, 0);
  EXPECT_TRUE(first->GetValueEmpty(5));
  first->SetRecordState(trst_update);
  object->TABLES_CalculateRecordFormulas(t, first, 6, nullptr, 0);
  EXPECT_EQ(first->GetValueReal(5), 0.0);
  // Shows that the 0 was really stored and the field is not just empty.
  EXPECT_FALSE(first->GetValueEmpty(5));
}

// Splits STRAT into a first and a last code, STRATV and STRATB. Both "jo - ku" and "jo,,ku" give
// "jo" and "ku", without the blanks around the dash.
TEST_F(LayerFormulas, StratigraphyAndDaboCodeFields) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("LGRBSTV2"),
      {{"LGR2SVDA", 19, {"LOCID", "RECID", "INTV", "DEPTH:N", "STRAT", "STRATV", "STRATB"}},
       {"DABOSCHV", 2, {"LOCID", "RECID", "DEPTH:N", "NBS1", "A1", "NBS3", "A3"}}});
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("LGR2SVDA"));
  TGClass_Record* r = AddRow(t, {{4, QStringLiteral("jo - ku")}});
  struct Case {
    const char* strat;
    const char* from;
    const char* to;
  };
  for (const Case& c : {Case{"jo - ku", "jo", "ku"}, Case{"jo", "jo", ""}, Case{"jo,,ku", "jo", "ku"}, Case{"", "", ""}}) {
    // The same record serves all the cases, so the "ku" of the first one must be cleared when "jo"
    // alone follows.
    r->SetValue(4, QLatin1String(c.strat));
    auto calculated = TGClass_IDList::CreateRoot();
    object->TABLES_CalculateRecordFormulas(t, r, 4, calculated.get(), 0);
    EXPECT_EQ(r->GetValue(5), QLatin1String(c.from)) << c.strat;
    EXPECT_EQ(r->GetValue(6), QLatin1String(c.to)) << c.strat;
    // Both fields are reported even when they were set to empty.
    EXPECT_TRUE(calculated->HasID(5) && calculated->HasID(6)) << c.strat;
  }

  TGClass_Table* dabo = object->TABLES_TableNeeded(QStringLiteral("DABOSCHV"));
  TGClass_Record* d = AddRow(dabo, {{3, QStringLiteral("G")}, {4, QStringLiteral("1")}, {5, QStringLiteral("S")}});
  object->TABLES_CalculateRecordFormulas(dabo, d, -1, nullptr, 0);
  EXPECT_EQ(d->GetValue(4), QStringLiteral("1"));
  // A3 was empty beside a filled NBS3 and gets "3", the number in its own field name; A1 keeps the
  // "1" it had.
  EXPECT_EQ(d->GetValue(6), QStringLiteral("3"));
}

// PROBEN and KLASSE both have an empty QUARLOGUID, so the option ClassData explains why only the
// first is filled.
TEST_F(LayerFormulas, ObjectRunLeavesClassDataTablesAlone) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"ALLG", 1, {"LOCID", "RECID", "NAME"}},
                                             {"PROBEN", 9, {"LOCID", "RECID", "QUARLOGUID"}},
                                             {"KLASSE", 3, {"LOCID", "RECID", "QUARLOGUID"}, "", ClassData}});
  TGClass_Record* sample = AddRow(object->TABLES_TableNeeded(QStringLiteral("PROBEN")), {});
  TGClass_Table* klasse = object->TABLES_TableNeeded(QStringLiteral("KLASSE"));
  ASSERT_NE(klasse, nullptr);
  TGClass_Record* classRecord = AddRow(klasse, {});
  // Cleared first, so that the flag found afterwards was raised by the run itself.
  object->AnyDataChangeDetected = false;
  object->TABLES_CalculateObjectFormulas(0);
  EXPECT_FALSE(sample->GetValueEmpty(2));
  EXPECT_TRUE(classRecord->GetValueEmpty(2));
  EXPECT_TRUE(object->AnyDataChangeDetected);
}

// An edit of the agency's header record takes the person recording from its layers' edit: the
// object's owner, or at the agency's own installations the directory-service user name.
TEST_F(LayerFormulas, TheHeaderOfTheAgencysObjectsNamesThePersonRecording) {
  // Puts a registry in memory in place of the user's own, so the name written next stays inside
  // the test.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  RegWriteStringFixedRoot(QString(), QStringLiteral("System\\"), QStringLiteral("ActiveDSUserName"),
                          QStringLiteral("jdoe"));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The switch set in the loop belongs to this configuration, so it must be loaded before that.
  InitQuarloConfig(folder.path());
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("GSA"), {{"GSANHA", 1, {"LOCID", "RECID", "ERFSD", "DATUMSD", "ESTRAT"}},
                                         {"GSASCHGE", 2, {"LOCID", "RECID", "DEPTH:N", "STRAT"}}});
  // Declares the tables of type 2 as loaded; that is the type of the layer table GSASCHGE, whose
  // rows the header is derived from.
  object->LoadedTableTypes.set(2);
  TGClass_Table* header = object->TABLES_TableNeeded(QStringLiteral("GSANHA"));
  TGClass_Record* record = AddRow(header, {});
  // The layer row has to be marked as edited, because the person recording is taken over from an
  // edit of the layers.
  AddRow(object->TABLES_TableNeeded(QStringLiteral("GSASCHGE")), {{2, QStringLiteral("4")}, {3, QStringLiteral("ku-jo,q")}})
      ->SetRecordState(trst_update);
  for (bool agency : {false, true}) {
    QuarloConfig()->ConfigSpecialFunctions()->SetCustomerSwitch(cs_StateAgencyC, agency);
    // Restores a foreign value before each pass, so the second pass cannot succeed with what the
    // first one wrote.
    record->SetValue(2, QStringLiteral("old"));
    object->TABLES_CalculateRecordFormulas(header, record, -1, nullptr, FormulaOption(trecfcopt_ObjectEdit));
    EXPECT_EQ(record->GetValue(2), agency ? QStringLiteral("jdoe") : object->GetObjectOwnerName()) << agency;
    // ESTRAT takes the first code of the layer's "ku-jo,q", whichever way the switch is set.
    EXPECT_EQ(record->GetValue(4), QStringLiteral("ku")) << agency;
  }
  // Configuration and registry are shared by the whole process and must be put back for the tests
  // that follow.
  DoneQuarloConfig();
  SetUserRegistry(nullptr);
}
