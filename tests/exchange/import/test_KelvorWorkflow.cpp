// The workflow records of the analysis module: their captions by sort identifier, the input
// object named after the analysis of its enclosing collection ("Invalid" without one), and
// the new references offered from that collection.
#include <gtest/gtest.h>

#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_KelvorWorkflow.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Checks the workflow records against a small collection of analyses, {A} Settlement and {B}
// Bearing capacity, which the fixture builds anew for each test. A record finds its surroundings
// through ParentQuarlo: once that points to an analysis of the collection, the record can turn a
// GUID into a name or offer the analyses for selection. The expected captions are English, so the
// string resources and the user language are set before any record is created.
class KelvorWorkflow : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterImportClasses();
    Analyses = TGClass_Kelvor_Analyses::CreateRoot();
    for (const auto& [guid, name] : {std::pair{"{A}", "Settlement"}, std::pair{"{B}", "Bearing capacity"}}) {
      auto* a = AddItemOf<TGClass_Kelvor_Analyse>(Analyses.get());
      a->SetGUID(QLatin1String(guid));
      a->SetName(QLatin1String(name));
    }
  }
  TQuarloPtr<TGClass_Kelvor_Analyses> Analyses;
};

TEST_F(KelvorWorkflow, CaptionsAndNamesComeFromTheEnclosingAnalyses) {
  auto workflow = TGClass_Kelvor_Workflow::CreateRoot();
  EXPECT_EQ(workflow->GetUserClassName(), QStringLiteral("Dependencies"));
  EXPECT_EQ(workflow->GetDependentAnalyses()->GetUserClassName(), QStringLiteral("Dependent assessments"));
  EXPECT_EQ(workflow->GetCompatibleAnalyses()->GetUserClassName(), QStringLiteral("Compatible assessments"));
  // Outside a collection: nothing offered, the input object invalid.
  TQuarloPtr<TG_Quarlo> offered = TG_Quarlo::CreateRoot();
  // The list fills the collection it is handed, so the count of offered tells what was found.
  workflow->GetDependentAnalyses()->ListViewUI_SelectNewClass(offered.get());
  EXPECT_EQ(offered->Count(), 0);
  auto loose = TGClass_Kelvor_InputObject::CreateRoot();
  // {B} exists in the fixture, so "Invalid" comes from the missing parent here and not from an
  // unknown GUID.
  loose->SetAnalyseGUID(QStringLiteral("{B}"));
  EXPECT_EQ(loose->GetUserClassName(), QStringLiteral("Invalid"));
  // Inside the collection.
  TGClass_Kelvor_Analyse* first = ItemsOf<TGClass_Kelvor_Analyse>(Analyses.get()).ToList().first();
  // Owned here, enclosed there (as a stored analysis holds its workflow).
  TGClass_Kelvor_Workflow* inner = workflow.get();
  // Setting the parent on the workflow alone is enough: its inner lists reach the collection
  // through it.
  inner->ParentQuarlo = first;
  EXPECT_EQ(inner->GetCompatibleAnalyses()->ListViewUI_SelectNewClass(offered.get()), QStringLiteral("Analysis types"));
  ASSERT_EQ(offered->Count(), 2);
  QStringList refs;
  for (TGClass_Kelvor_AnalyseRef* r : ItemsOf<TGClass_Kelvor_AnalyseRef>(offered.get()))
    refs << r->GUID() + u' ' + r->TempDisplayName;
  EXPECT_EQ(refs, (QStringList{QStringLiteral("{A} Settlement"), QStringLiteral("{B} Bearing capacity")}));
  TGClass_Kelvor_InputObject* input = loose.get();
  // The parent is the Settlement analysis, yet the caption becomes "Bearing capacity": the name is
  // looked up by GUID in the collection and not taken from the parent.
  input->ParentQuarlo = first;
  EXPECT_EQ(input->GetUserClassName(), QStringLiteral("Bearing capacity"));
  // No analysis has the GUID {C}, so an unknown GUID ends in "Invalid" even with a valid parent.
  input->SetAnalyseGUID(QStringLiteral("{C}"));
  EXPECT_EQ(input->GetUserClassName(), QStringLiteral("Invalid"));
  EXPECT_EQ(input->SelectedFrom(), tsf_project);
}

TEST_F(KelvorWorkflow, TheListsOfferAddAndDeleteOnly) {
  for (TG_Quarlo* list : {static_cast<TG_Quarlo*>(TGClass_Kelvor_AnalyseRefs::CreateRoot().release()),
                          static_cast<TG_Quarlo*>(TGClass_Kelvor_InputObjects::CreateRoot().release())}) {
    // The array holds released raw pointers, so each pass takes its list over at once and frees it
    // at the end.
    TQuarloPtr<TG_Quarlo> owned(list);
    TCollectionOptions options;
    list->GetCollectionClassInfo(options);
    // Compared for equality, so an extra button fails just as a missing one does.
    EXPECT_EQ(options.CollectionFrameButton, TCollectionFrameButtons(tcfbtn_Add) | tcfbtn_Delete);
    EXPECT_TRUE(options.CollectionFrameOption.testFlag(tcfb_addnewclassinstance));
    EXPECT_TRUE(options.CollectionFrameOption.testFlag(tcfb_SpecialButtonSet));
    EXPECT_FALSE(options.CollectionFrameOption.testFlag(tcfb_allbuttons));
  }
  EXPECT_TRUE(TGClass_Kelvor_InputObjects::CreateRoot()->ListViewUI_SelectNewClass(nullptr).isEmpty());
}

}  // namespace
