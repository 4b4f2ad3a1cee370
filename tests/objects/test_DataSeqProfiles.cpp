// Data sequences combined by depth (design profiles, summary tables, formula sequences), the
// grids and parameter trees of sequences, and the read-only rule of the register.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "base/StringList.h"
#include "dictionaries/TG_TreeNodeData.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objects/ObjectClasses.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "tables/TG_Plausibility.h"

using namespace objectfixture;

namespace {
// Checks what an object derives from its data sequences: design profiles built from layer depths,
// tables that join several sequences by depth, sequences calculated by formula, the read-only rule
// of the register, and the structures and trees offered to grids and parameter lists. The tests
// build their objects with ProfileObject and fill the tables directly, without an import. Fields
// are addressed by index, so the field order given in ProfileObject is part of every expectation.
// Sequences are numbered in the order of creation, SOND0001 first, and some tests rely on this.
class DataSeqProfiles : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }
};

using Obj = TGClass_QuarloObject;

// Returns a new object per call, so sequences and numbering start afresh. The depth is field 3 in
// SNDDAT but field 2 in SCHICHT and field 4 in PROBEN.
TQuarloPtr<TGClass_QuarloObject> ProfileObject() {
  return MakeObject(QStringLiteral("BOHRUNG"),
                    {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
                     {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}},
                     {"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO"}},
                     {"PROBEN", 9, {"LOCID", "RECID", "INVID", "SMPNAME", "DEPTH:N"}, "PRB"}});
}

// Fits SNDDAT rows, where 3 is the depth and 4 the value. Texts are passed on unformatted, so "2"
// and "2.0" can both occur.
void Row(TGClass_Table* ATable, const QString& ADepth, const QString& AValue) {
  AddRow(ATable, {{3, ADepth}, {4, AValue}});
}

// An empty depth reads as 0 here; Column keeps the text where that difference matters.
QList<double> Depths(const TGClass_Table* ATable) {
  QList<double> r;
  for (int i = 0; i < ATable->RecordCount(); ++i) r << ATable->GetRecord(i)->GetValue(3).toDouble();
  return r;
}

QStringList Column(const TGClass_Table* ATable, int AField) {
  QStringList r;
  for (int i = 0; i < ATable->RecordCount(); ++i) r << ATable->GetRecord(i)->GetValue(AField);
  return r;
}
}  // namespace

TEST_F(DataSeqProfiles, DesignProfileDepthsFromTheLayers) {
  struct {
    Obj::TSVO_DesignProfilType Kind;
    QList<double> Depths;
  } cases[] = {
      {Obj::dpt_doubleLayer, {0, 1.999, 2.0, 2.001, 4.999, 5.0, 5.001, 8.0}},
      {Obj::dpt_singleLayer, {0, 2.0, 5.0, 8.0}},
      {Obj::dpt_user, {}},
  };
  for (const auto& c : cases) {
    TQuarloPtr<TGClass_QuarloObject> object = ProfileObject();
    TGClass_Table* layers = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
    // The layers have to exist before the profile is created, because its depths are taken from
    // them.
    for (const char* bottom : {"2.0", "5.0", "8.0"}) AddRow(layers, {{2, QLatin1String(bottom)}});
    object->DATASEQ_CreateDesignProfile(QStringLiteral("Wall"), c.Kind);
    for (const char* prefix : {"_DPBE:", "_DPLE:", "_DPHE:"}) {
      TGClass_Table* t = object->DATASEQ_FindTableByName(QLatin1String(prefix) + QStringLiteral("Wall"));
      // Holds for the user kind too: the three sequences are created even when they have no rows.
      ASSERT_NE(t, nullptr) << prefix;
      EXPECT_EQ(Depths(t), c.Depths) << prefix << " kind " << int(c.Kind);
      if (t->RecordCount() > 1) {
        // The layer bottom was entered as "2.0", but the profile stores its depths with three
        // decimals.
        EXPECT_EQ(t->GetRecord(1)->GetValue(3), c.Kind == Obj::dpt_doubleLayer ? QStringLiteral("1.999")
                                                                                : QStringLiteral("2.000"));
        // Creation sets depths alone; the values are left for the user to fill in.
        EXPECT_TRUE(t->GetRecord(1)->GetValueEmpty(4));
      }
    }
  }
}

TEST_F(DataSeqProfiles, EditTableShowsTheThreeEstimatesByDepth) {
  TQuarloPtr<TGClass_QuarloObject> object = ProfileObject();
  // The same table serves the whole test: preparing, renaming and deleting a profile all show in
  // it.
  TGClass_Table* edit = object->EditDesignProfileTable();
  ASSERT_NE(edit, nullptr);
  TGClass_FieldDefs* fields = edit->TableStructureInstance()->FieldDefs();
  ASSERT_EQ(fields->Count(), 7);
  EXPECT_EQ(fields->Field(3)->Field_Name(), QStringLiteral("DEPTH"));
  EXPECT_EQ(fields->Field(4)->Field_Name(), QStringLiteral("BE"));
  EXPECT_EQ(fields->Field(5)->Field_Long(), QStringLiteral("Low E."));
  EXPECT_EQ(fields->Field(6)->Field_Fmt(), QStringLiteral("10"));

  // No high estimate is created, so column 6 stays empty; the missing sequence hinders neither
  // renaming nor deleting.
  Row(object->DATASEQ_CreateNew(QStringLiteral("_DPBE:Wall")), QStringLiteral("1.0"), QStringLiteral("10"));
  TGClass_Table* low = object->DATASEQ_CreateNew(QStringLiteral("_DPLE:Wall"));
  Row(low, QStringLiteral("2.0"), QStringLiteral("7"));
  // Entered after 2.0 on purpose: the edit table must come out sorted by depth, not in order of
  // entry.
  Row(low, QStringLiteral("1.0"), QStringLiteral("8"));
  object->DATASEQ_PrepareDesignProfileTable(QStringLiteral("Wall"));
  EXPECT_EQ(edit->DisplayName(), QStringLiteral("Wall"));
  ASSERT_EQ(edit->RecordCount(), 2);
  EXPECT_EQ(Column(edit, 3), (QStringList{QStringLiteral("1.0"), QStringLiteral("2.0")}));
  // The best estimate has no row at 2.0, so its cell is empty while the row exists for the low
  // estimate.
  EXPECT_EQ(Column(edit, 4), (QStringList{QStringLiteral("10"), QString()}));
  EXPECT_EQ(Column(edit, 5), (QStringList{QStringLiteral("8"), QStringLiteral("7")})) << "the low estimate's own depth";
  EXPECT_EQ(Column(edit, 6), (QStringList{QString(), QString()}));
  // Records are numbered from 1 in the sorted order.
  EXPECT_EQ(edit->GetRecord(1)->RecordID, 2);

  // Just the new name is passed; the profile meant is the one last prepared in the edit table.
  object->DATASEQ_RenameDesignProfile(QStringLiteral("Pier"));
  EXPECT_EQ(edit->DisplayName(), QStringLiteral("Pier"));
  QString desc;
  ASSERT_TRUE(object->DATASEQ_IsRegistered(QStringLiteral("_DPLE:Pier"), &desc));
  EXPECT_EQ(desc, QStringLiteral("SOND0002")) << "the number stays";
  EXPECT_EQ(object->DATASEQ_FindTableByName(QStringLiteral("_DPLE:Pier"))->RecordCount(), 2) << "the rows stay";
  EXPECT_FALSE(object->DATASEQ_IsRegistered(QStringLiteral("_DPBE:Wall")));

  object->DATASEQ_DeleteDesignProfile(QStringLiteral("Pier"));
  EXPECT_FALSE(object->DATASEQ_IsRegistered(QStringLiteral("_DPBE:Pier")));
  EXPECT_FALSE(object->DATASEQ_IsRegistered(QStringLiteral("_DPLE:Pier")));
  // Deleting the profile on display also empties the edit table.
  EXPECT_EQ(edit->RecordCount(), 0);
}

// Joins a (2, 1 and an empty depth) with b (2.0 and 3). Depths are compared as numbers, so "2" and
// "2.0" share one row, which keeps the text of a. The result is four rows: empty, 1, 2, 3.
TEST_F(DataSeqProfiles, SummaryTableOneRowPerDepth) {
  TQuarloPtr<TGClass_QuarloObject> object = ProfileObject();
  TGClass_Table* a = object->DATASEQ_CreateNew(QStringLiteral("a"));
  Row(a, QStringLiteral("2"), QStringLiteral("20"));
  Row(a, QStringLiteral("1"), QStringLiteral("10"));
  Row(a, QString(), QStringLiteral("99"));  // an empty depth matches nothing
  TGClass_Table* b = object->DATASEQ_CreateNew(QStringLiteral("b"));
  Row(b, QStringLiteral("2.0"), QStringLiteral("200"));
  Row(b, QStringLiteral("3"), QStringLiteral("300"));
  const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("missing")};
  // With a list of names this builds the structure alone; the rows come from
  // DATASEQ_FillSummaryTable, which should get the same names because the columns follow them.
  TQuarloPtr<TGClass_Table> summary = object->DATASEQ_CreateSummaryTable(names, QString());
  TGClass_FieldDefs* fields = summary->TableStructureInstance()->FieldDefs();
  // Three key fields, the depth and one column per name, including the name that has no sequence.
  ASSERT_EQ(fields->Count(), 7);
  EXPECT_EQ(fields->Field(3)->Field_Name(), QStringLiteral(">DS:DEPTH"));
  // The field name is in upper case; the long name keeps the sequence name as written.
  EXPECT_EQ(fields->Field(4)->Field_Name(), QStringLiteral(">DS:A"));
  EXPECT_EQ(fields->Field(4)->Field_Long(), QStringLiteral("a"));
  EXPECT_TRUE(fields->Field(5)->MesParamNegativeAllowed());
  object->DATASEQ_FillSummaryTable(names, summary.get());
  ASSERT_EQ(summary->RecordCount(), 4);
  EXPECT_EQ(Column(summary.get(), 3), (QStringList{QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
  EXPECT_EQ(Column(summary.get(), 4), (QStringList{QStringLiteral("99"), QStringLiteral("10"), QStringLiteral("20"), QString()}));
  EXPECT_EQ(Column(summary.get(), 5), (QStringList{QString(), QString(), QStringLiteral("200"), QStringLiteral("300")}));
  EXPECT_EQ(Column(summary.get(), 6), (QStringList{QString(), QString(), QString(), QString()}));

  // This overload takes the sequences that exist, hence 4 + 2 fields, and returns the table
  // already filled.
  TQuarloPtr<TGClass_Table> all = object->DATASEQ_CreateSummaryTable(true, QString());
  EXPECT_EQ(all->TableStructureInstance()->FieldDefs()->Count(), 6);
  EXPECT_EQ(all->RecordCount(), 4);
  // Without names not even the key and depth fields are created.
  EXPECT_EQ(object->DATASEQ_CreateSummaryTable(QStringList{}, QString())->TableStructureInstance()->FieldDefs()->Count(), 0);
}

// The brackets after the target set the format: [,3] gives a decimal comma and three decimals, so
// 1.5 * 2 is "3,000"; [4] gives 11.5 as "11.5000". Without brackets there are two decimals, and
// 1.5 / 4 = 0.375 becomes "0.38". Text before the target, such as the X, is ignored.
TEST_F(DataSeqProfiles, FormulaSequencesWithTheirFormats) {
  struct {
    const char* Formula;
    const char* Target;
    QStringList Values;
  } cases[] = {
      {"$T1[,3]$=$>DS:A$*2", "T1", {"3,000", "5,000"}},
      {"$T2[4]$=$>DS:A$+$>DS:B$", "T2", {"11.5000", ""}},
      {"X $T3$ = $>DS:A$ / 4", "T3", {"0.38", "0.63"}},
      {"$T4$=$>DS:NOSUCH$*2", "T4", {}},
  };
  for (const auto& c : cases) {
    TQuarloPtr<TGClass_QuarloObject> object = ProfileObject();
    TGClass_Table* a = object->DATASEQ_CreateNew(QStringLiteral("A"));
    Row(a, QStringLiteral("1.0"), QStringLiteral("1.5"));
    Row(a, QStringLiteral("2.0"), QStringLiteral("2.5"));
    // B has a value at 1.0 but none at 2.0, so the sum in T2 is empty there and not 2.5.
    Row(object->DATASEQ_CreateNew(QStringLiteral("B")), QStringLiteral("1.0"), QStringLiteral("10"));
    object->DATASEQ_CalculateFormula(QLatin1String(c.Formula));
    TGClass_Table* target = object->DATASEQ_FindTableByName(QLatin1String(c.Target));
    // T4 is created although its source does not exist; it just has no rows.
    ASSERT_NE(target, nullptr) << c.Formula;
    EXPECT_EQ(Column(target, 4), c.Values) << c.Formula;
    if (target->RecordCount() > 0) { EXPECT_EQ(target->GetRecord(0)->GetValue(3), QStringLiteral("1.0")); }
  }
  TQuarloPtr<TGClass_QuarloObject> object = ProfileObject();
  object->DATASEQ_CalculateFormula(QStringLiteral("T5=$>DS:A$"));  // no target between dollars
  object->DATASEQ_CalculateFormula(QStringLiteral("$T6$=  "));      // no expression
  // Incomplete formulas raise no error and register nothing.
  EXPECT_FALSE(object->DATASEQ_IsRegistered(QStringLiteral("T5")));
  EXPECT_FALSE(object->DATASEQ_IsRegistered(QStringLiteral("T6")));
}

TEST_F(DataSeqProfiles, ReadOnlyRuleOfTheRegisterIsEvaluatedOnce) {
  TQuarloPtr<TGClass_QuarloObject> object = ProfileObject();
  TGClass_TableStructure* reg =
      object->QuarloObjectDefinitions()->FindObjectTypeCoreStructure(QStringLiteral("BOHRUNG"), QStringLiteral("SNDREG"));
  ASSERT_NE(reg, nullptr);
  TGClass_Plausibility* rule = reg->Plausibilities()->AddPlausibility();
  rule->SetName(QStringLiteral("Locked"));
  // SOND0001 has SNDID 1 and meets the condition; SOND0002 has 2, and 2 < 2 is false.
  rule->SetFormula(QStringLiteral("$SNDID$<2"));
  rule->SetPlausiMode(pm_UnPlausible);
  rule->SetPlausiType(pt_RecordReadOnly);
  object->DATASEQ_CreateNew(QStringLiteral("Locked"));
  object->DATASEQ_CreateNew(QStringLiteral("Open"));
  EXPECT_TRUE(object->DATASEQ_IsReadOnly(QStringLiteral("SOND0001")));
  EXPECT_FALSE(object->DATASEQ_IsReadOnly(QStringLiteral("SOND0002")));
  EXPECT_FALSE(object->DATASEQ_IsReadOnly(QStringLiteral("SOND0009"))) << "not registered";
  TGClass_Record* locked = object->DATASEQ_ReturnSndRegRecord(QStringLiteral("SOND0001"));
  EXPECT_EQ(locked->RecordReadOnlyType, rroyt_ReadOnlyConditionTrue) << "stored in the record";
  // Later calls answer the stored type: the rule is not evaluated again.
  locked->SetValue(2, QStringLiteral("5"));
  // With SNDID 5 the formula would now be false, so this answer can only come from the stored
  // type.
  EXPECT_EQ(object->RECORD_CalculateReadOnlyCondition(locked), rroyt_ReadOnlyConditionTrue);
  rule->SetPlausiEnabled(false);
  TGClass_Record* open = object->DATASEQ_ReturnSndRegRecord(QStringLiteral("SOND0002"));
  // Resetting the type forces a new evaluation. SNDID 1 would meet the rule if it were enabled, so
  // the result shows that a disabled rule is passed over.
  open->RecordReadOnlyType = rroyt_NotCalculated;
  open->SetValue(2, QStringLiteral("1"));
  EXPECT_EQ(object->RECORD_CalculateReadOnlyCondition(open), rroyt_ReadOnlyConditionFalse) << "a disabled rule";
}

TEST_F(DataSeqProfiles, GridStructuresAndParameterTrees) {
  TQuarloPtr<TGClass_QuarloObject> object = ProfileObject();
  object->DATASEQ_CreateNew(QStringLiteral("Tip"));
  object->DATASEQ_CreateNew(QStringLiteral("Friction"));
  TQuarloPtr<TGClass_Table> grid = TGClass_Table::CreateRoot();
  grid->TableStructureInstance()->AssignClass(object->TABLES_FindDataStructure(QStringLiteral("SNDDAT")));
  // Becomes field 5, a second value column behind the five fields of SNDDAT.
  grid->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("SECOND"), QStringLiteral("N"), 10, 2);
  // Turns the value columns from field 4 on into text, the added one included, and leaves the
  // depth numeric.
  object->DATASEQ_PrepareEditStructure(grid.get(), QStringLiteral("SOND0001"));
  TGClass_FieldDefs* fields = grid->TableStructureInstance()->FieldDefs();
  EXPECT_EQ(fields->Field(4)->FieldType(), quardft_Text);
  EXPECT_EQ(fields->Field(5)->FieldType(), quardft_Text);
  EXPECT_EQ(fields->Field(3)->FieldType(), quardft_Double) << "the depth stays a number";

  auto tree = TGClass_QuarloTree::CreateRoot();
  object->DATASEQ_BuildParameters(tree.get(), nullptr, LtoBit(lbtvo_AddKein) | LtoBit(lbtvo_SndForXY), QString());
  ASSERT_EQ(tree->Items()->Count(), 1);
  TGClass_QuarloTreeNode* node = tree->Items()->Node(0);
  EXPECT_TRUE(node->Text().contains(QStringLiteral("SNDDAT")));
  QStringList items;
  for (int i = 0; i < node->Items()->Count(); ++i) items << node->Items()->Node(i)->Text();
  // One item more than the two sequences of the object.
  ASSERT_EQ(items.size(), 3) << items.join(u'|').toStdString();
  EXPECT_TRUE(items.join(u'|').contains(QStringLiteral(">DS:Tip"))) << items.join(u'|').toStdString();

  auto samples = TGClass_QuarloTree::CreateRoot();
  QString inv;
  object->DATASEQ_BuildSampleParameters(samples.get(), nullptr, inv);
  // The name comes back through the reference and is the one given to PROBEN in ProfileObject.
  EXPECT_EQ(inv, QStringLiteral("PRB"));
  ASSERT_EQ(samples->Items()->Count(), 1);
  // One node per field of PROBEN; the layer tree below likewise has the four fields of SCHICHT.
  EXPECT_EQ(samples->Items()->Node(0)->Items()->Count(), 5);

  auto layers = TGClass_QuarloTree::CreateRoot();
  object->DATASEQ_BuildLayerParameters(layers.get(), nullptr);
  ASSERT_EQ(layers->Items()->Count(), 1);
  EXPECT_EQ(layers->Items()->Node(0)->Items()->Count(), 4);

  auto fieldsTree = TGClass_QuarloTree::CreateRoot();
  object->TABLES_AddFieldNames(9, fieldsTree.get(), nullptr, 0, QString());
  object->TABLES_AddFieldNames(QStringLiteral("NOSUCH"), fieldsTree.get(), nullptr, 0, QString());
  // Type 9 adds one node; the unknown table name is passed over without an error.
  EXPECT_EQ(fieldsTree->Items()->Count(), 1);

  TStringList names;
  TLTO_TabSet tabs;
  // The set filters by table type: the object has four tables, and just types 10 and 11 are
  // listed.
  tabs.set(10);
  tabs.set(11);
  object->TABLES_AddTableNamesImages(names, tabs);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_TRUE(names[0].contains(u'\t')) << "with the image index";
}
