/*
 * Checks an analysis run from creation to deletion: how its comma-separated foundation and
 * ground-model GUIDs turn into choice lists, names and variation counts, when it may execute, and
 * what happens to its stored results. The tests work through members of the fixture: Data holds
 * the objects and rows that can be read and records reads and deletions, Dialogs collects the
 * messages shown, and Location carries the type and option fields that decide between basic and
 * post-processing, generator and result. Order matters where the run keeps something it has read
 * or counted, so setup comes before the first question. Analyses refer to their definitions by
 * GUID, and the definitions are therefore created ahead of them.
 */
#include "AnalysisTestSupport.h"
#include "ground/analysis/TG_KelvorResultList.h"
#include "objectmodel/FakeViewHandlers.h"

namespace {
// The message about missing results puts a blank line after its heading, so the check below
// expects this twice in a row.
const QString CRLF = QStringLiteral("\r\n");
}

using KelvorAnalyseExecute = KelvorAnalysisTest;

TEST_F(KelvorAnalyseExecute, ANewAnalysisIsAGeneratorWithBothNameFlagsAndTheFixedUnitSystem) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  EXPECT_TRUE(IsKelvorGuidText(a->GUID()));
  // The run and its location must carry the same GUID, because stored results name their run by
  // it; the rows of the deletion test use a->GUID() as the parent.
  EXPECT_EQ(Location->Fields.value(QStringLiteral("OBJECTGUID")), a->GUID());
  EXPECT_EQ(Location->Fields.value(QStringLiteral("OBJECTOPT")), QStringLiteral("1"));
  EXPECT_TRUE(a->IsGenerator());
  EXPECT_TRUE(a->UseActionInAnalysisName());
  EXPECT_TRUE(a->UseGroundMassInAnalysisName());
  EXPECT_EQ(a->UnitSystemGUID(), KelvorFixedDefaultUnitSystemGUID);
  EXPECT_EQ(a->AnalysisProcessType(), kanltp_basic);
  // The type matches in lower case too, and it is asked for at each call: the same object changes
  // from basic to post-processing without being created again.
  Location->TypeDescriptor = QStringLiteral("q1grpanl");
  EXPECT_EQ(a->AnalysisProcessType(), kanltp_postprocessing);
}

TEST_F(KelvorAnalyseExecute, TheNameFlagsAreTrueAgainAfterLoading) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  a->SetName(QStringLiteral("Run"));
  // Both flags are switched off before saving, so the true values after loading show that a false
  // does not survive the round trip.
  a->SetUseActionInAnalysisName(false);
  a->SetUseGroundMassInAnalysisName(false);
  const QByteArray stored = a->SaveQuarloClassToBytes();
  auto loaded = TGClass_KelvorO_AnalyseExecute::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(stored));
  // The name is the control: it proves that the bytes were really loaded and that the flags are
  // not true merely because nothing was read.
  EXPECT_EQ(loaded->Name(), QStringLiteral("Run"));
  EXPECT_TRUE(loaded->UseActionInAnalysisName());
  EXPECT_TRUE(loaded->UseGroundMassInAnalysisName());
}

// An analysis object of the older layout was stored without the analyses and named one
// analysis type with its model norms: on loading, that analysis becomes its analysis; an
// unknown type adds none, and an object stored with its analyses is left as it is (an
// analysis the user removed stays removed).
TEST_F(KelvorAnalyseExecute, TheOlderSingleAnalysisLayoutOpensWithItsAnalysis) {
  // The type has two models with a norm each, while the stored entry below names only {M1}; the
  // check for {N1} shows that the entry's own norm is carried over.
  TGClass_Kelvor_Analyse* type = Definition("{T1}", "Pile");
  Norm(Model(type, "{M1}", "Capacity"), "{N1}", "EC7");
  Norm(Model(type, "{M2}", "Settlement"), "{N2}", "DIN");
  struct TCase {
    const char* Name;
    const char* Type;
    bool OlderLayout;
    int Analyses;
  };
  // The second case differs from the first only in its type, the third only in its layout. In the
  // third, {T1} is a known type and still adds nothing, because the empty collection was stored
  // with the object.
  for (const TCase& c : {TCase{"the older layout", "{T1}", true, 1}, TCase{"an unknown type", "{UNKNOWN}", true, 0},
                         TCase{"stored with its analyses", "{T1}", false, 0}}) {
    TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
    // Property 7 takes the GUID of the one analysis type that the older layout names.
    a->SetPropertyValue(7, QString::fromLatin1(c.Type));
    auto* norm = AddItemOf<TGClass_KelvorO_ModelNorm>(a->GetSingleModelNorms());
    norm->SetModelGUID(QStringLiteral("{M1}"));
    norm->SetNormGUIDs(QStringLiteral("{N1}"));
    // The older layout: the object written without its analyses.
    TG_Object* analyses = c.OlderLayout ? a->DeleteChildObject(16) : nullptr;
    const QByteArray stored = a->SaveQuarloClassToBytes();
    // The detached child goes back as soon as the bytes are taken. In the third case the pointer
    // is null, because nothing was detached.
    a->ReInsertObject(analyses);
    auto loaded = TGClass_KelvorO_AnalyseExecute::CreateRoot();
    ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(stored)) << c.Name;
    const QList<TGClass_KelvorO_Analyse*> got = loaded->GetKelvorO_Analyses()->Analyses();
    ASSERT_EQ(got.size(), c.Analyses) << c.Name;
    // Cases that expect no analysis end here, since the lines below index got[0].
    if (!c.Analyses) continue;
    EXPECT_EQ(got[0]->GUID(), QStringLiteral("{T1}"));
    const TGClass_KelvorO_ModelNorm* kept = got[0]->GetModelNorms()->FindModelNorm(QStringLiteral("{M1}"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->NormGUIDs(), QStringLiteral("{N1}"));
    // Saved and loaded again, the object keeps its one analysis; removed, it stays removed.
    auto again = TGClass_KelvorO_AnalyseExecute::CreateRoot();
    ASSERT_TRUE(again->LoadQuarloClassFromBytes(loaded->SaveQuarloClassToBytes()));
    ASSERT_EQ(again->GetKelvorO_Analyses()->Analyses().size(), 1);
    again->GetKelvorO_Analyses()->FreeCollectionItem(again->GetKelvorO_Analyses()->Analyses().at(0));
    auto removed = TGClass_KelvorO_AnalyseExecute::CreateRoot();
    // An analysis collection stored empty differs from one that was not stored: only the missing
    // one is filled from the single type, so {T1} must not come back here.
    ASSERT_TRUE(removed->LoadQuarloClassFromBytes(again->SaveQuarloClassToBytes()));
    EXPECT_TRUE(removed->GetKelvorO_Analyses()->Analyses().isEmpty());
  }
}

TEST_F(KelvorAnalyseExecute, FirstGuidsAreTheTextBeforTheFirstComma) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  a->SetActionGUIDs(Guid(1) + QStringLiteral(",") + Guid(2));
  // Without a comma the whole text is the first GUID.
  a->SetGroundMassGUIDs(Guid(3));
  EXPECT_EQ(a->FirstActionGUID(), Guid(1));
  EXPECT_EQ(a->FirstGroundMassGUID(), Guid(3));
}

TEST_F(KelvorAnalyseExecute, TheFoundationChoiceDropsFoundationsWithoutTheNeededParametersAndKeepsTheOrder) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  AddAnalysis(a->GetKelvorO_Analyses(), "{A}");
  for (int n : {1, 2, 3}) {
    auto* f = Data.Add<TGClass_KelvorO_Foundation>(QStringLiteral("Q1GRACTN"), QStringLiteral("F%1").arg(n), Guid(n));
    // F2 gets no entry for analysis {A}, which the run uses, and so becomes the foundation that
    // drops out.
    if (n != 2) AddAnalysis(f->GetKelvorO_Analyses(), "{A}");
  }
  // The text reads 3, blank, 2, 1. The blank entry and F2 are dropped and 3 stays ahead of 1,
  // which leaves "3,1".
  a->SetActionGUIDs(Guid(3) + QStringLiteral(", ,") + Guid(2) + QStringLiteral(",") + Guid(1));
  // Asking for the possible foundations also rewrites the choice: ActionGUIDs and
  // SaveActionGUIDSList are both pruned by this call. The possible list comes as F1, F3, the order
  // in which they were added, while the current list below follows the GUID text and starts with
  // 3.
  const auto possible = a->GetPossibleFoundationGUIDs();
  ASSERT_EQ(possible.size(), 2u);
  EXPECT_EQ(possible[0]->Name(), QStringLiteral("F1"));
  EXPECT_EQ(possible[1]->Name(), QStringLiteral("F3"));
  EXPECT_EQ(a->ActionGUIDs(), Guid(3) + QStringLiteral(",") + Guid(1));
  EXPECT_EQ(a->SaveActionGUIDSList, a->ActionGUIDs());
  const auto current = a->GetCurrentFoundationGUIDs();
  ASSERT_EQ(current.size(), 2u);
  EXPECT_EQ(current[0]->GUID(), Guid(3));
}

// The foundations and ground models of the choice lists are read once and kept: every later
// opening of either list, possible or current, uses the kept lists.
TEST_F(KelvorAnalyseExecute, TheChoiceListsAreReadOnceAndKept) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  AddAnalysis(a->GetKelvorO_Analyses(), "{A}");
  auto* f = Data.Add<TGClass_KelvorO_Foundation>(QStringLiteral("Q1GRACTN"), QStringLiteral("F1"), Guid(1));
  AddAnalysis(f->GetKelvorO_Analyses(), "{A}");
  auto* g = Data.Add<TGClass_KelvorO_GroundMass>(QStringLiteral("Q1GRGRM"), QStringLiteral("G1"), Guid(2));
  AddAnalysis(g->GetKelvorO_Analyses(), "{A}");
  a->SetActionGUIDs(Guid(1));
  a->SetGroundMassGUIDs(Guid(2));
  // Cleared after the setup, so that only reads made by the choice lists are recorded.
  Data.ReadDescriptors.clear();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(a->GetPossibleFoundationGUIDs().size(), 1u);
    EXPECT_EQ(a->GetCurrentFoundationGUIDs().size(), 1u);
    EXPECT_EQ(a->GetPossibleGroundMassGUIDs().size(), 1u);
    EXPECT_EQ(a->GetCurrentGroundMassGUIDs().size(), 1u);
  }
  // Eight calls in two rounds lead to two reads, one for each object type. A list that read for
  // itself would add its descriptor again.
  EXPECT_EQ(Data.ReadDescriptors, QStringList({QStringLiteral("Q1GRACTN"), QStringLiteral("Q1GRGRM")}));
  // What a list hands out is a copy: changing it leaves the kept entry.
  a->GetPossibleFoundationGUIDs()[0]->SetName(QStringLiteral("changed"));
  EXPECT_EQ(a->GetCurrentFoundationGUIDs()[0]->Name(), QStringLiteral("F1"));
}

TEST_F(KelvorAnalyseExecute, AResultShowsTheTreeNameOfItsOneFoundationAndItsOwnTreeName) {
  // Created with false, the object is a result and not a generator, and its class name is then its
  // own tree name.
  TGClass_KelvorO_AnalyseExecute* a = Location->Create<TGClass_KelvorO_AnalyseExecute>(false);
  a->SetTreeName(QStringLiteral("Run 1 / V2"));
  EXPECT_FALSE(a->IsGenerator());
  EXPECT_EQ(a->GetUserClassName(), QStringLiteral("Run 1 / V2"));
  auto* f = Data.Add<TGClass_KelvorO_Foundation>(QStringLiteral("Q1GRACTN"), QStringLiteral("F"), Guid(7), 2);
  f->SetTreeName(QStringLiteral("Spudcan V2"));
  a->SetActionGUIDs(Guid(7));
  const auto current = a->GetCurrentFoundationGUIDs();
  ASSERT_EQ(current.size(), 1u);
  // The foundation was added under the name F; a result lists it under its tree name instead.
  EXPECT_EQ(current[0]->Name(), QStringLiteral("Spudcan V2"));
}

TEST_F(KelvorAnalyseExecute, VariationCountsSumGroundModelsAndFoundations) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  AddAnalysis(a->GetKelvorO_Analyses(), "{A}");
  for (int n : {1, 2}) Data.Add<TGClass_KelvorO_GroundMass>(QStringLiteral("Q1GRGRM"), QStringLiteral("G"), Guid(n));
  for (int n : {3, 4, 5}) Data.Add<TGClass_KelvorO_Foundation>(QStringLiteral("Q1GRACTN"), QStringLiteral("F"), Guid(n));
  // Guid(99) has no object in Data, so the text names three ground models of which two count.
  a->SetGroundMassGUIDs(Guid(1) + QStringLiteral(",") + Guid(2) + QStringLiteral(",") + Guid(99));
  a->SetActionGUIDs(Guid(3) + QStringLiteral(",") + Guid(4) + QStringLiteral(",") + Guid(5));
  EXPECT_EQ(a->GetVariationCount(), QStringLiteral("6"));  // G = 2 (the unknown counts 0), F = 3
  EXPECT_EQ(a->CurrentGroundMassVarCount, 2);
  EXPECT_EQ(a->CurrentFoundationVarCount, 3);
  // Each analysis adds one term of ground models times foundations: 2 * 3 = 6, and two terms make
  // 12. The new term appears without a refresh, so what is kept between calls is the two factors
  // and not the finished text. With a single analysis the text is the bare number without a sum.
  AddAnalysis(a->GetKelvorO_Analyses(), "{B}");
  EXPECT_EQ(a->GetVariationCount(), QStringLiteral("6 + 6 = 12"));
  a->SetActionGUIDs(Guid(3));
  EXPECT_EQ(a->GetVariationCount(), QStringLiteral("6 + 6 = 12"));  // kept until refreshed
  // The refresh counts the foundations again: 2 ground models * 1 foundation = 2 for each of the
  // two analyses.
  EXPECT_EQ(a->GetVariationCountRefreshed(), QStringLiteral("2 + 2 = 4"));
  // Without object data no GUID can be resolved and both factors become 0, yet the two analyses
  // still give a term each.
  SetKelvorObjectData(nullptr);
  EXPECT_EQ(a->GetVariationCountRefreshed(), QStringLiteral("0 + 0 = 0"));
}

TEST_F(KelvorAnalyseExecute, ABasicGeneratorWithoutFoundationOrGroundModelIsNotReady) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  a->SetGroundMassGUIDs(QString());
  // Both inputs are missing, but the check stops at the first one: a single message appears, and
  // it names the foundation.
  EXPECT_FALSE(a->CanExecute());
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  // The line breaks are removed so that the comparison depends on the words only. remove() changes
  // the recorded message itself, which is harmless here because its text is not looked at again.
  EXPECT_EQ(Dialogs.Messages[0].Text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')),
            QStringLiteral("Foundation:Input required!"));
  EXPECT_EQ(Dialogs.Messages[0].Caption, QStringLiteral("Error"));
  EXPECT_EQ(Dialogs.Messages[0].DlgType, mtError);
  // Neither Guid(1) nor Guid(2) has an object in Data. A GUID in the text is enough to be ready;
  // whether it can be read is not part of this check.
  a->SetActionGUIDs(Guid(1));
  EXPECT_FALSE(a->CanExecute());
  EXPECT_TRUE(Dialogs.Messages[1].Text.startsWith(QStringLiteral("Ground model:")));
  a->SetGroundMassGUIDs(Guid(2));
  EXPECT_TRUE(a->CanExecute());
  // A run that is ready shows nothing, so the count stays at the two earlier refusals.
  EXPECT_EQ(Dialogs.Messages.size(), 2);
  EXPECT_TRUE(Data.ReadGUIDs.isEmpty());  // no ground model or foundation was read
}

TEST_F(KelvorAnalyseExecute, APostProcessingGeneratorNeedsAnAnalysisAndItsResultsWithinTheLimits) {
  Location->TypeDescriptor = QStringLiteral("Q1GRPANL");
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  // The missing analysis is reported first, with its own caption; the results only matter once an
  // analysis asks for them.
  EXPECT_FALSE(a->CanExecute());
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Text, QStringLiteral("Please add an analysis."));
  EXPECT_EQ(Dialogs.Messages[0].Caption, QStringLiteral("Post processing analysis types"));

  TGClass_Kelvor_Analyse* type = Definition("{C0000000-0000-0000-0000-000000000001}", "Consolidation");
  auto* need = AddItemOf<TGClass_Kelvor_Analyse_ExeResultType>(type->ExeResultTypes());
  need->SetResultAnalysisTypeGUID(QStringLiteral("{B0000000-0000-0000-0000-000000000001}"));
  // The type asks for at least one and at most two results, and the loop below adds three, one
  // more than allowed.
  need->SetMinSelectedResults(1);
  need->SetMaxSelectedResults(2);
  AddAnalysis(a->GetKelvorO_Analyses(), "{C0000000-0000-0000-0000-000000000001}");
  for (int n : {1, 2, 3}) {
    auto* r = AddItemOf<TGClass_KelvorO_Analyse_ExeResult>(a->GetPostProcExeResults());
    r->SetResultAnalysisGUID(Guid(n));
    // The result names its type in lower case, the definition in upper case. They must still
    // match, or the count further down would be 0 instead of 2.
    r->SetResultAnalysisTypeGUID(QStringLiteral("{b0000000-0000-0000-0000-000000000001}"));
  }
  QString text;
  // The same check that CanExecute relies on can be called directly; it returns the message in
  // text instead of showing it.
  EXPECT_FALSE(a->GetPostProcExeResults()->HasNeededResultObjects(type, text));
  EXPECT_TRUE(text.contains(QStringLiteral("Min: 1  -  Max: 2")));
  EXPECT_TRUE(text.startsWith(QStringLiteral("Please select the following analysis results:") + CRLF + CRLF));
  EXPECT_FALSE(a->CanExecute());
  EXPECT_EQ(Dialogs.Messages.last().Caption, QStringLiteral("Error"));
  // Taking one of the three away leaves two, which is within 1 to 2, so the run becomes ready.
  a->GetPostProcExeResults()->DeleteResult(Guid(2));
  EXPECT_EQ(a->GetPostProcExeResults()->CountResultType(need->ResultAnalysisTypeGUID()), 2);
  EXPECT_TRUE(a->CanExecute());
  // Null means that no definition was found for the analysis. The call then fails with a text
  // about the configuration in place of the list of results.
  EXPECT_FALSE(a->GetPostProcExeResults()->HasNeededResultObjects(nullptr, text));
  EXPECT_EQ(text, QStringLiteral("The Kelvor configuration file is outdated. Please contact your administrator."));
}

TEST_F(KelvorAnalyseExecute, DeletingAGeneratorDeletesEachResultWithItsGroundModelAndFoundationResult) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  EXPECT_FALSE(a->HasAnalysisResults());
  // A row starts with its number, its own GUID and the GUID of its parent. 10 and 20 are results
  // of this generator, 11, 12, 21 and 22 hang below them, and 30 belongs to another parent.
  Data.Rows = {{10, Guid(10), a->GUID(), {}}, {11, Guid(11), Guid(10), {}}, {12, Guid(12), Guid(10), {}},
               {20, Guid(20), a->GUID(), {}}, {21, Guid(21), Guid(20), {}}, {22, Guid(22), Guid(20), {}},
               {30, Guid(30), Guid(99), {}}};
  EXPECT_TRUE(a->HasAnalysisResults());
  a->GObjectClassData_ObjectDeleted();
  // The parts go before the result they hang on: 11 and 12, then 10. Row 30 is not in the list,
  // because its parent Guid(99) is not this generator.
  EXPECT_EQ(Data.Deleted, (QList<qint64>{11, 12, 10, 21, 22, 20}));
}

TEST_F(KelvorAnalyseExecute, AGuidNotInStoredFormReachesNoRead) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  // Only the last character before the brace breaks the GUID form. The row below names the same
  // text as its parent, so a lookup made with it would find a result and the test would fail.
  const QString quoted = QStringLiteral("{00000000-0000-0000-0000-00000000000'}");
  a->SetGUID(quoted);
  Data.Rows = {{10, Guid(10), quoted, {}}};
  EXPECT_FALSE(a->HasAnalysisResults());
  a->DeleteAnalysisResults();
  EXPECT_TRUE(Data.Deleted.isEmpty());
  EXPECT_EQ(a->ReadFoundation(QStringLiteral("x' OR '1'='1")), nullptr);
  // The length and the braces are right here; the lower-case a alone keeps it from being the
  // stored form.
  EXPECT_EQ(a->ReadGroundMass(QStringLiteral("{0000000a-0000-0000-0000-000000000005}")), nullptr);
  // Null alone could also mean that nothing was found. The empty list shows that the readers
  // returned before asking the data at all.
  EXPECT_TRUE(Data.ReadGUIDs.isEmpty()) << Data.ReadGUIDs.join(QLatin1Char(' ')).toStdString();
  // In order: empty, no closing brace, a leading blank, a G that is no hexadecimal digit, and
  // lower-case hexadecimal.
  for (const char* bad : {"", "{00000000-0000-0000-0000-000000000001", " {00000000-0000-0000-0000-000000000001}",
                          "{00000000-0000-0000-0000-00000000000G}", "{00000000-0000-0000-0000-0000000000a1}"})
    EXPECT_FALSE(IsKelvorGuidText(QString::fromLatin1(bad))) << bad;
  EXPECT_TRUE(IsKelvorGuidText(Guid(1)));
}

TEST_F(KelvorAnalyseExecute, CheckingEarlierResultsDropsThoseThatNoLongerExist) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  for (int n : {1, 2, 3}) AddItemOf<TGClass_KelvorO_Analyse_ExeResult>(a->GetPostProcExeResults())->SetResultAnalysisGUID(Guid(n));
  // There are rows for 1 and 3 only, so the entry for Guid(2) is dropped and the other two keep
  // their order.
  Data.Rows = {{1, Guid(1), QString(), {}}, {3, Guid(3), QString(), {}}};
  a->CheckExistingPostProcExeResults();
  const auto kept = a->GetPostProcExeResults()->Results();
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(kept[0]->ResultAnalysisGUID(), Guid(1));
  EXPECT_EQ(kept[1]->ResultAnalysisGUID(), Guid(3));
}

// The pick-list values of the two choice lists: the editor reads and changes the choice only
// through their events.
TEST_F(KelvorAnalyseExecute, ThePickListValuesShowAndChangeTheFoundationAndGroundModelChoice) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  AddAnalysis(a->GetKelvorO_Analyses(), "{A}");
  for (int n : {1, 2, 3}) {
    auto* f = Data.Add<TGClass_KelvorO_Foundation>(QStringLiteral("Q1GRACTN"), QStringLiteral("F%1").arg(n), Guid(n));
    // F2 again lacks analysis {A}, so it must vanish from the choice and from the items offered.
    if (n != 2) AddAnalysis(f->GetKelvorO_Analyses(), "{A}");
  }
  AddAnalysis(Data.Add<TGClass_KelvorO_GroundMass>(QStringLiteral("Q1GRGRM"), QStringLiteral("G"), Guid(9))
                  ->GetKelvorO_Analyses(),
              "{A}");
  a->SetActionGUIDs(Guid(3) + QStringLiteral(",") + Guid(2) + QStringLiteral(",") + Guid(1));
  a->SetGroundMassGUIDs(Guid(9));
  // Switched off first, so that the prepared value has to take the flag over from the run.
  a->SetUseActionInAnalysisName(false);

  TGClass_InputPropertyValue* action = a->InputActionGUIDS();
  ASSERT_NE(action, nullptr);
  // Preparing brings the value in line with the run: it prunes the choice, shows the names in the
  // order of the GUID text and derives the variation type from the number left, so two foundations
  // give a list and the single ground model below a constant.
  a->PrepareInputAction();
  EXPECT_EQ(a->ActionGUIDs(), Guid(3) + QStringLiteral(",") + Guid(1));  // pruned, order kept
  EXPECT_EQ(action->PropertyDefinitions()->Description(), QStringLiteral("Foundation"));
  EXPECT_EQ(action->InputValue(), QStringLiteral("F3,F1"));
  EXPECT_EQ(action->InputValueList(), QStringLiteral("F3,F1"));
  EXPECT_EQ(action->VariationType(), ipnt_list);
  EXPECT_FALSE(action->UseInAnalysisName());
  EXPECT_FALSE(action->ShowUseInAnalysisName);
  EXPECT_TRUE(action->ShowVariations);
  EXPECT_TRUE(action->AllowEdit);

  a->PrepareInputGroundMass();
  EXPECT_EQ(a->InputGroundMassGUIDS()->PropertyDefinitions()->Description(), QStringLiteral("Ground model"));
  EXPECT_EQ(a->InputGroundMassGUIDS()->InputValue(), QStringLiteral("G"));
  EXPECT_EQ(a->InputGroundMassGUIDS()->VariationType(), ipnt_constant);

  // The events: possible items (copies), current items, set items.
  auto possible = TGClass_QuarloCollection::CreateRoot();
  action->GetPossiblePickupItems(possible.get(), ipnt_list);
  ASSERT_EQ(possible->Count(), 2);
  auto current = TGClass_QuarloCollection::CreateRoot();
  action->GetCurrentPickupItems(current.get());
  ASSERT_EQ(current->Count(), 2);
  // The current items follow the GUID text, so F3 comes first, whereas the possible items start
  // with F1.
  EXPECT_EQ(static_cast<TGClass_KelvorO_Foundation*>(current->CollectionItemClass(0))->GUID(), Guid(3));
  auto chosen = TGClass_QuarloCollection::CreateRoot();
  chosen->AddClassCopyToCollection(possible->CollectionItemClass(0));  // F1
  action->SetCurrentPickupItems(chosen.get());
  EXPECT_EQ(a->ActionGUIDs(), Guid(1));
  // Setting the items writes the saved list as well; a later change back to a list takes its GUIDs
  // from there.
  EXPECT_EQ(a->SaveActionGUIDSList, Guid(1));

  // A value change: a list takes the saved list, a constant the selected foundation or none.
  a->SaveActionGUIDSList = Guid(1) + QStringLiteral(",") + Guid(3);
  action->SetVariationType(ipnt_list);
  action->SetUseInAnalysisName(true);
  a->ActionGUIDsValueChange(action, nullptr);
  EXPECT_EQ(a->ActionGUIDs(), Guid(1) + QStringLiteral(",") + Guid(3));
  // The name flag travels with the value change too: it was false on the run until the value was
  // set to true above.
  EXPECT_TRUE(a->UseActionInAnalysisName());
  action->SetVariationType(ipnt_constant);
  a->ActionGUIDsValueChange(action, possible->CollectionItemClass(1));  // F3
  EXPECT_EQ(a->ActionGUIDs(), Guid(3));
  // An object of another class counts as no selection, so the choice is emptied and does not stay
  // at F3.
  a->ActionGUIDsValueChange(action, a->InputGroundMassGUIDS());  // not a foundation
  EXPECT_EQ(a->ActionGUIDs(), QString());
}

TEST_F(KelvorAnalyseExecute, AResultsPickListValueCanNeitherBeEditedNorVaried) {
  TGClass_KelvorO_AnalyseExecute* a = Location->Create<TGClass_KelvorO_AnalyseExecute>(false);
  auto* f = Data.Add<TGClass_KelvorO_Foundation>(QStringLiteral("Q1GRACTN"), QStringLiteral("F"), Guid(7), 2);
  f->SetTreeName(QStringLiteral("Spudcan V2"));
  a->SetActionGUIDs(Guid(7));
  a->PrepareInputAction();
  EXPECT_EQ(a->InputActionGUIDS()->InputValue(), QStringLiteral("Spudcan V2"));
  EXPECT_EQ(a->InputActionGUIDS()->VariationType(), ipnt_constant);
  // A generator's value has both of these switched on; for a result the choice is only shown.
  EXPECT_FALSE(a->InputActionGUIDS()->ShowVariations);
  EXPECT_FALSE(a->InputActionGUIDS()->AllowEdit);
}

// The add command of the earlier results' collection frame.
TEST_F(KelvorAnalyseExecute, TheAddCommandOpensTheResultChoiceOnlyForPostProcessingResultTypes) {
  // A result list with a name and no content is enough, because the callback below takes the place
  // of the dialog and asks for the name only.
  struct TNoResults : IKelvorResultList {
    QString DatabaseName() override { return QStringLiteral("DB"); }
    QList<TKelvorProjectEntry> Projects() override { return {}; }
    QList<TKelvorResultListRow> ResultRows(const QString&, const QStringList&) override { return {}; }
  } results;
  QStringList calls;
  bool answer = true;
  // The callback notes each opening and returns answer, which is changed later to play both a
  // confirmed and a cancelled choice.
  SetKelvorResultSelection([&](IKelvorResultList& AList, const QString& ProjectID, TGClass_KelvorO_AnalyseExecute*) {
    calls << AList.DatabaseName() + QLatin1Char('/') + ProjectID;
    return answer;
  });
  // The callback and the list stay installed beyond this function but refer to its local
  // variables. A destructor takes them off even when a failing ASSERT returns early, and since
  // this object is declared after those variables, it is destroyed before them.
  struct TUninstall {
    ~TUninstall() {
      SetKelvorResultSelection({});
      SetKelvorResultList(nullptr);
    }
  } uninstall;
  Location->TypeDescriptor = QStringLiteral("Q1GRPANL");
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  TGClass_KelvorO_Analyse_ExeResults* collection = a->GetPostProcExeResults();

  // No post-processing result types: message 5283 and no dialog.
  EXPECT_FALSE(collection->DoUserDlgNewCollectionItems(QPoint()));
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Text, QStringLiteral("Please add an analysis."));
  EXPECT_EQ(Dialogs.Messages[0].Caption, QStringLiteral("Post processing analysis types"));
  EXPECT_EQ(Dialogs.Messages[0].DlgType, mtError);

  TGClass_Kelvor_Analyse* type = Definition("{C0000000-0000-0000-0000-000000000001}", "Consolidation");
  AddItemOf<TGClass_Kelvor_Analyse_ExeResultType>(type->ExeResultTypes())
      ->SetResultAnalysisTypeGUID(QStringLiteral("{B0000000-0000-0000-0000-000000000001}"));
  AddAnalysis(a->GetKelvorO_Analyses(), "{C0000000-0000-0000-0000-000000000001}");
  // Without a result list (no database) nothing opens.
  EXPECT_FALSE(collection->DoUserDlgNewCollectionItems(QPoint()));
  EXPECT_TRUE(calls.isEmpty());
  // Nothing else changes between the refused call and the next one, so the missing list alone kept
  // the choice from opening.
  SetKelvorResultList(&results);
  EXPECT_TRUE(collection->DoUserDlgNewCollectionItems(QPoint()));
  answer = false;
  EXPECT_FALSE(collection->DoUserDlgNewCollectionItems(QPoint()));
  // Both the confirmed and the cancelled call reached the callback; its answer is what the command
  // returns.
  EXPECT_EQ(calls, (QStringList{QStringLiteral("DB/AB12CD"), QStringLiteral("DB/AB12CD")}));
  // Still the one message from the start: neither the missing list nor the cancelled choice shows
  // another.
  EXPECT_EQ(Dialogs.Messages.size(), 1);
  // An entry outside an analysis has no add command.
  auto loose = TGClass_KelvorO_Analyse_ExeResults::CreateRoot();
  EXPECT_FALSE(loose->DoUserDlgNewCollectionItems(QPoint()));
  EXPECT_EQ(calls.size(), 2);
}

// The object tree shows an analysis object's analyses only; opening the editor expands its
// node and, for a generator without analyses, selects the analyses node.
TEST_F(KelvorAnalyseExecute, TheTreeShowsTheAnalysesAndTheEditorSelectsThemForANewGenerator) {
  TGClass_KelvorO_AnalyseExecute* a = NewGenerator();
  // The same run goes through both rounds: first empty, then with an analysis that stays.
  for (bool withAnalysis : {false, true}) {
    if (withAnalysis) AddAnalysis(a->GetKelvorO_Analyses(), "{A}");
    FakeTreeHandler tree;
    a->TreeViewUI_AddRootClassTree(&tree);
    ASSERT_EQ(tree.Roots.size(), 1);
    QList<TG_Quarlo*> children;
    for (const FakeTreeHandler::Node* c : tree.Roots[0]->Children) children << c->Data;
    EXPECT_EQ(children, (QList<TG_Quarlo*>{a->GetKelvorO_Analyses()}));
    a->AfterInitEditor();
    EXPECT_TRUE(tree.Roots[0]->Expanded);
    auto* analyses = FakeTreeHandler::N(a->GetKelvorO_Analyses()->TreeViewUI_TreeNode());
    ASSERT_NE(analyses, nullptr);
    // The analyses node is selected in the first round only, when the collection is still empty.
    EXPECT_EQ(analyses->Selected, !withAnalysis);
    // The tree belongs to this round and is gone at its end, so the run must let go of its nodes
    // first.
    a->TreeViewUI_ClearConnection();
  }
}

// The analyses of a run and their model norms ask the run: whether it is a generator (their
// checks and the norm input's editing), its process type (the collection's caption and the
// definitions it offers), and it prepares its input values again after an analysis is gone.
TEST_F(KelvorAnalyseExecute, ItsAnalysesAskTheRunForGeneratorProcessTypeAndPreparation) {
  TGClass_InputProperty* depth = Numeric(QStringLiteral("{D0000000-0000-0000-0000-000000000001}"), "RUN_DEPTH", "Depth");
  TGClass_Kelvor_Analyse* bearing = Definition("{A0000000-0000-0000-0000-000000000001}", "Bearing");
  // Only Bearing asks for the depth, so the run's value for it depends on this one analysis.
  AddRef(bearing->PropertyRefs(), depth->PropertyGUID());
  Model(bearing, "{A1000000-0000-0000-0000-000000000001}", "Soil");
  TGClass_Kelvor_Analyse* settlement = Definition("{A0000000-0000-0000-0000-000000000002}", "Settlement");
  TGClass_Kelvor_Analyse* consolidation = Definition("{A0000000-0000-0000-0000-000000000003}", "Consolidation");
  // Consolidation is the only post-processing definition; the other two are offered to a basic run
  // without any setting.
  consolidation->SetAnalysisProcessType(kanltp_postprocessing);
  auto offered = [](TGClass_KelvorO_Analyses* AAnalyses) {
    TStringList list;
    AAnalyses->GetSelectableAnalyses(list);
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) names << list[i];
    return names;
  };

  TGClass_KelvorO_AnalyseExecute* run = NewGenerator();
  TGClass_KelvorO_Analyses* analyses = run->GetKelvorO_Analyses();
  EXPECT_EQ(analyses->GetUserClassName(), ResStr(4973));
  EXPECT_EQ(Invalid(analyses), ResStr(4232)) << "an empty collection of a generator run";
  EXPECT_EQ(offered(analyses), (QStringList{"Bearing", "Settlement"})) << "an empty basic run: every basic definition";
  AddAnalysis(analyses, "{A0000000-0000-0000-0000-000000000001}");
  TGClass_KelvorO_Analyse* added = analyses->Analyses().first();
  // Bearing has one model, Soil, which gives one model-norm entry. No norm is chosen for it, and
  // the check below relies on that.
  added->PrepareModelNorms(false);
  ASSERT_EQ(added->GetModelNorms()->ModelNorms().size(), 1);
  TGClass_KelvorO_ModelNorm* norm = added->GetModelNorms()->ModelNorms().first();
  EXPECT_TRUE(Invalid(norm).endsWith(ResStr(5908))) << "a generator's model norm needs a norm: " << Invalid(norm).toStdString();
  ASSERT_EQ(run->GetInputPropertiesValues()->Values().size(), 1) << "the run's values follow its analyses";
  EXPECT_EQ(run->GetInputPropertiesValues()->Values().first()->PropertyGUID(), depth->PropertyGUID());
  EXPECT_TRUE(run->GetInputPropertiesValues()->Values().first()->GetHasVisibleReference());
  // Both basic definitions share no foundation class: the run keeps offering them.
  EXPECT_EQ(offered(analyses), (QStringList{"Bearing", "Settlement"}));
  // Freeing the analysis and announcing the deletion are separate calls; it is after the second
  // that the run has prepared its values again.
  analyses->FreeObject(added);
  analyses->AfterDeleteCollectionItem(0);
  // The value stays in the list and merely loses its visible reference, so the count is still 1.
  ASSERT_EQ(run->GetInputPropertiesValues()->Values().size(), 1);
  EXPECT_FALSE(run->GetInputPropertiesValues()->Values().first()->GetHasVisibleReference())
      << "prepared again after the deletion: the value no analysis asks for is hidden";

  // Only the type of the location changes: the caption and the definitions offered follow at once
  // for the same collection.
  Location->TypeDescriptor = QStringLiteral("Q1GRPANL");
  EXPECT_EQ(analyses->GetUserClassName(), ResStr(5277));
  EXPECT_EQ(offered(analyses), QStringList{"Consolidation"}) << "a post-processing run";

  // With option 2 the run is a result. The empty collection that gave message 4232 above now
  // passes without one.
  Location->Fields[QStringLiteral("OBJECTOPT")] = QStringLiteral("2");
  ASSERT_FALSE(run->IsGenerator());
  EXPECT_EQ(Invalid(analyses), QString()) << "a result run's collection is never checked";
  (void)settlement;
}
