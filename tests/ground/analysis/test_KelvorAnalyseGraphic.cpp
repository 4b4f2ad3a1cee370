// An analysis prepared for layouts and reports on a real location object: the general-data
// fields of the analysis, its ground model and foundation, the ground-model and foundation
// tables, and the table of the earlier results a post-processing analysis uses.
#include <gtest/gtest.h>

#include "../../objects/ObjectFixture.h"
#include "AnalysisTestSupport.h"
#include "base/StoredDates.h"
#include "objects/ObjectClasses.h"
#include "tables/TG_Record.h"

using namespace objectfixture;

namespace {

// Puts a run into a real location object: the run hangs on the ANLY table as its class data, and
// preparing it writes into the other tables of the same object. Object owns the tables and through
// them the run, so Analysis is only a borrowed pointer.
class KelvorAnalyseGraphic : public KelvorAnalysisTest {
 protected:
  void SetUp() override {
    KelvorAnalysisTest::SetUp();
    RegisterObjectClasses();
    // Q1PCAREL takes the earlier results; the tests read its value 2 as the result's GUID
    // (CONSANGUID) and value 3 as the GUID of its type (ANTYPEGUID).
    Object = MakeObject(QStringLiteral("Q1GRANLY"), {{"GEN", 1, {"LOCID", "RECID", "SHORTNAME"}},
                                                    {"ANLY", 36, {"LOCID", "RECID"}},
                                                    {"Q1PCAREL", 3, {"LOCID", "RECID", "CONSANGUID", "ANTYPEGUID"}}});
    AddRow(Object->TABLES_TableNeeded(QStringLiteral("GEN")), {});
    Object->TABLES_TableNeeded(QStringLiteral("Q1PCAREL"));
    TGClass_Table* holder = Object->TABLES_TableNeeded(QStringLiteral("ANLY"));
    TQuarloPtr<TGClass_KelvorO_AnalyseExecute> analysis = TGClass_KelvorO_AnalyseExecute::CreateRoot();
    // The pointer is taken before release() gives the run to the table, and it is valid for as
    // long as Object lives.
    Analysis = analysis.get();
    holder->SetTableClassData(analysis.release());
  }
  void TearDown() override {
    // The object goes first, while the base fixture it was built on is still in place.
    Object.reset();
    KelvorAnalysisTest::TearDown();
  }
  QString General(const char* AField) { return Object->GENDATA_GetFieldContent(QString::fromLatin1(AField)); }
  // Counts the definitions of that name, with each comparison adding 0 or 1: a missing field gives
  // 0 and one added twice gives 2.
  int FieldCount(const char* AField) {
    const TGClass_FieldDefs* f = Object->TABLES_FindGenDataStructure()->FieldDefs();
    int n = 0;
    for (int i = 0; i < f->Count(); ++i) n += f->Field(i)->Field_Name() == QLatin1String(AField);
    return n;
  }
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_KelvorO_AnalyseExecute* Analysis = nullptr;
};

TEST_F(KelvorAnalyseGraphic, TheAnalysisItsGroundModelAndItsFoundationBecomeFieldsAndTables) {
  Analysis->SetName(QStringLiteral("A1"));
  Analysis->SetKernelName(QStringLiteral("K"));
  Analysis->SetExecuteMessage(QStringLiteral("done"));
  Analysis->SetKernelRun(45356.5);  // 5 March 2024, 12:00
  Depth->GetFieldDef()->SetField_Fmt(QStringLiteral("20.2"));  // bottoms with two decimals
  auto* model = Data.Add<TGClass_KelvorO_GroundMass>(QStringLiteral("Q1GRGRM"), QStringLiteral("GM1"), Guid(1));
  for (double bottom : {2.5, 4.0}) {
    auto* unit = AddItemOf<TGClass_KelvorO_GroundUnit>(model->GetKelvorO_GroundUnits());
    unit->SetBottom(1, bottom);
    unit->SetGroundType(QStringLiteral("S"));
  }
  auto* foundation = Data.Add<TGClass_KelvorO_Foundation>(QStringLiteral("Q1GRACTN"), QStringLiteral("F1"), Guid(2));
  // Fills up to three sections, however many a new foundation already has, so that the foundation
  // table must show exactly three records.
  while (foundation->SubInputPropertyValues()->Sections().size() < 3)
    AddItemOf<TGClass_InputPropertiesValues>(foundation->SubInputPropertyValues());
  Analysis->SetGroundMassGUIDs(Guid(1));
  Analysis->SetActionGUIDs(Guid(2));

  // Both rounds expect the same values and counts; appending without clearing would show in the
  // second as 4 ground units or 6 sections.
  for (int round = 0; round < 2; ++round) {
    Analysis->GObjectClassData_PrepareForGraphic(nullptr, QString());
    EXPECT_EQ(General("%ANALYSIS_NAME"), QStringLiteral("A1"));
    EXPECT_EQ(General("%KERNELNAME"), QStringLiteral("K"));
    EXPECT_EQ(General("%EXECUTEMESSAGE"), QStringLiteral("done"));
    // The half day in 45356.5 matters: the field must hold the time of the run as well as its
    // date.
    EXPECT_EQ(General("%KERNELRUN"), DateTimeToStoredTextMs(45356.5));
    EXPECT_EQ(General("%GROUNDMODEL_NAME"), QStringLiteral("GM1"));
    EXPECT_EQ(General("%FOUNDATION_NAME"), QStringLiteral("F1"));
    // A second preparation neither doubles a field nor a record.
    EXPECT_EQ(FieldCount("%ANALYSIS_NAME"), 1);
    TGClass_Table* units = Object->TABLES_FindTable(QStringLiteral("%GROUNDMODEL"));
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->RecordCount(), 2);
    EXPECT_EQ(units->GetRecord(0)->GetValue(2), QStringLiteral("2.50"));
    EXPECT_EQ(units->GetRecord(1)->GetValue(2), QStringLiteral("4.00"));
    EXPECT_EQ(units->GetRecord(1)->GetValue(4), QStringLiteral("Sand"));  // the ground type's name
    TGClass_Table* sections = Object->TABLES_FindTable(QStringLiteral("%FOUNDATION"));
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(sections->RecordCount(), 3);
  }
}

TEST_F(KelvorAnalyseGraphic, WithoutGroundModelOrFoundationOnlyTheAnalysisFieldsAppear) {
  Analysis->SetName(QStringLiteral("A2"));
  Analysis->GObjectClassData_PrepareForGraphic(nullptr, QString());
  EXPECT_EQ(General("%ANALYSIS_NAME"), QStringLiteral("A2"));
  EXPECT_EQ(FieldCount("%GROUNDMODEL_NAME"), 0);
  // The tables are not created at all, so the lookup gives null and not an empty table.
  EXPECT_EQ(Object->TABLES_FindTable(QStringLiteral("%GROUNDMODEL")), nullptr);
  EXPECT_EQ(Object->TABLES_FindTable(QStringLiteral("%FOUNDATION")), nullptr);
}

TEST_F(KelvorAnalyseGraphic, TheEarlierResultsTableFollowsTheChoice) {
  TGClass_KelvorO_Analyse_ExeResults* chosen = Analysis->GetPostProcExeResults();
  for (int n : {5, 6}) {
    auto* r = AddItemOf<TGClass_KelvorO_Analyse_ExeResult>(chosen);
    r->SetResultAnalysisGUID(Guid(n));
    // The types are Guid(15) and Guid(16), kept apart from the results' own GUIDs so that swapped
    // columns would be noticed.
    r->SetResultAnalysisTypeGUID(Guid(n + 10));
  }
  Analysis->RefreshPostProcsOnSVObject();
  // The pointer is used again after the check below, which updates this same table in place.
  TGClass_Table* table = Object->TABLES_FindTable(QStringLiteral("Q1PCAREL"));
  ASSERT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->GetRecord(1)->GetValue(2), Guid(6));
  EXPECT_EQ(table->GetRecord(1)->GetValue(3), Guid(16));
  // A result that no longer exists leaves the choice and the table.
  Data.Rows << TKelvorObjectRow{};
  Data.Rows.last().ObjectGUID = Guid(6);
  // Only Guid(6) has a row, so the entry for Guid(5) goes and 6 moves from record 1 to record 0.
  // No second refresh is called: the check brings the table up to date itself.
  Analysis->CheckExistingPostProcExeResults();
  ASSERT_EQ(table->RecordCount(), 1);
  EXPECT_EQ(table->GetRecord(0)->GetValue(2), Guid(6));
}

// The kind of the analysis comes from the object type of the location object that carries it:
// a post-processing analysis on "Q1GRPANL" (in any case), a basic one on every other type.
using KelvorAnalyseOwner = KelvorAnalysisTest;
TEST_F(KelvorAnalyseOwner, ThePostProcessingKindComesFromTheObjectTypeOfItsLocation) {
  RegisterObjectClasses();
  struct TCase {
    const char* Type;
    TKelvorAnalysisProcessType Kind;
  };
  // The third case repeats the second in lower case. The last uses the ground-model type and shows
  // that any other type falls back to basic.
  for (const TCase& c : {TCase{"Q1GRANLY", kanltp_basic}, TCase{"Q1GRPANL", kanltp_postprocessing},
                         TCase{"q1grpanl", kanltp_postprocessing}, TCase{"Q1GRGRM", kanltp_basic}}) {
    SCOPED_TRACE(c.Type);
    TQuarloPtr<TGClass_QuarloObject> object =
        MakeObject(QString::fromLatin1(c.Type), {{"GEN", 1, {"LOCID", "RECID"}}, {"ANLY", 36, {"LOCID", "RECID"}}});
    TQuarloPtr<TGClass_KelvorO_AnalyseExecute> analysis = TGClass_KelvorO_AnalyseExecute::CreateRoot();
    // Taken before the table becomes the owner in the next statement; the object is built anew for
    // each case, so the kind cannot be left over from the one before.
    TGClass_KelvorO_AnalyseExecute* carried = analysis.get();
    object->TABLES_TableNeeded(QStringLiteral("ANLY"))->SetTableClassData(analysis.release());
    EXPECT_EQ(carried->AnalysisProcessType(), c.Kind);
  }
  // Without a location object: basic.
  EXPECT_EQ(TGClass_KelvorO_AnalyseExecute::CreateRoot()->AnalysisProcessType(), kanltp_basic);
}

}  // namespace
