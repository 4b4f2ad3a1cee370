// The analyses of geotechnical objects: norm lists and variation counts, alignment with the
// configured definitions at load, required analyses, exclusive norms, the frame key of
// post-processing analyses, the check of needed selections and the exchange parameters.
#include <QXmlStreamWriter>

#include "KelvorObjectsTestSupport.h"
#include "objectmodel/Quarlo.Collections.h"

namespace {

// Checks how the analyses of an object hold their chosen norms and how they follow the configured
// definitions. SetUp provides a fresh Location, and MassAnalyses() creates one ground mass there
// on first use and returns its analyses. Add() imitates a user's choice, including the hook that
// brings in default norms and required analyses. Tests that want the bare collection behaviour use
// AddItemOf on a root collection instead, so nothing is filled in. Definitions have to be
// configured before an analysis that refers to them is added or loaded.
class KelvorObjectAnalyses : public KelvorObjectsTest {
 protected:
  void SetUp() override {
    KelvorObjectsTest::SetUp();
    Location = TKelvorTestLocation::CreateRoot();
  }
  TGClass_KelvorO_Analyses* MassAnalyses() {
    if (!GM) GM = Location->Create<TGClass_KelvorO_GroundMass>();
    return GM->GetKelvorO_Analyses();
  }
  static TGClass_KelvorO_Analyse* Add(TGClass_KelvorO_Analyses* Analyses, const char* Guid) {
    auto* a = AddItemOf<TGClass_KelvorO_Analyse>(Analyses);
    // The GUID is set before the hook runs, because the hook finds the definition by it, and with
    // it the default norms and the analysis it requires.
    a->SetGUID(QString::fromLatin1(Guid));
    a->AfterUserAddCollectionItem();
    // The returned item is not always the first of the collection, since a required analysis may
    // have been put in front of it.
    return a;
  }
  // Keeps the order of the collection, which matters where a required analysis has to stand first.
  static QStringList Guids(const TGClass_KelvorO_Analyses* Analyses) {
    QStringList out;
    for (TGClass_KelvorO_Analyse* a : Analyses->Analyses()) out << a->GUID();
    return out;
  }
  static QStringList NormGuidsOf(TG_Quarlo* Items) {
    QStringList out;
    for (TGClass_Kelvor_Analyse_Norm* n : ItemsOf<TGClass_Kelvor_Analyse_Norm>(Items)) out << n->GUID();
    return out;
  }

  TQuarloPtr<TKelvorTestLocation> Location;
  TGClass_KelvorO_GroundMass* GM = nullptr;
};

TEST_F(KelvorObjectAnalyses, BlankItemsAreDroppedAndAnEmptyChoiceCountsNoVariation) {
  auto norms = TGClass_KelvorO_ModelNorms::CreateRoot();
  // The variation count is a product over the model norms, so a collection without any gives 1 and
  // not 0.
  EXPECT_EQ(norms->GetVariationCount(), 1);
  auto* m = AddItemOf<TGClass_KelvorO_ModelNorm>(norms.get());
  // Blank entries, a trailing comma and blanks around a GUID must not raise the count; a list of
  // blanks alone counts 0.
  const struct {
    const char* list;
    int count;
  } cases[] = {{"{A}, ,{B}", 2}, {"{A},,{B},", 2}, {" {A} ", 1}, {"", 0}, {" , ", 0}};
  for (const auto& c : cases) {
    m->SetNormGUIDs(QString::fromLatin1(c.list));
    EXPECT_EQ(m->NormCount(), c.count) << c.list;
  }
  m->SetNormGUIDs(QStringLiteral("{A},{b}"));
  // GUIDs are compared without regard to case: the stored {b} is found as {B}.
  EXPECT_TRUE(m->HasNormGUID(QStringLiteral("{B}")));
  EXPECT_FALSE(m->HasNormGUID(QStringLiteral("{C}")));
  auto* other = AddItemOf<TGClass_KelvorO_ModelNorm>(norms.get());
  other->SetNormGUIDs(QStringLiteral("{X},{Y},{Z}"));
  // Two norms on the first model times three on the second, 2 * 3 = 6. One model without a choice
  // then makes the whole product 0.
  EXPECT_EQ(norms->GetVariationCount(), 6);
  other->SetNormGUIDs(QString());
  EXPECT_EQ(norms->GetVariationCount(), 0);
}

TEST_F(KelvorObjectAnalyses, LoadingFollowsTheDefinitionsModelsAndNorms) {
  TGClass_Kelvor_Analyse* d = Definition("{A}", "A");
  TGClass_Kelvor_Analyse_Model* m1 = Model(d, "{M1}", "First");
  Norm(m1, "{N1}", "One", true);
  Norm(m1, "{N2}", "Two", true);
  TGClass_Kelvor_Analyse_Model* m2 = Model(d, "{M2}", "Second");
  // Not marked as a default, so finding {N3} after loading shows that the stored choice was kept
  // and not replaced by defaults.
  Norm(m2, "{N3}", "Three");
  // Stored: a model norm for M2 with a norm the configuration dropped, one for a model it
  // no longer has.
  auto analyses = TGClass_KelvorO_Analyses::CreateRoot();
  auto* a = AddItemOf<TGClass_KelvorO_Analyse>(analyses.get());
  auto* stale = AddItemOf<TGClass_KelvorO_ModelNorm>(a->GetModelNorms());
  stale->SetModelGUID(QStringLiteral("{M9}"));
  auto* kept = AddItemOf<TGClass_KelvorO_ModelNorm>(a->GetModelNorms());
  kept->SetModelGUID(QStringLiteral("{M2}"));
  kept->SetNormGUIDs(QStringLiteral("{N3},{GONE}"));
  a->SetGUID(QStringLiteral("{A}"));
  auto back = TGClass_KelvorO_Analyses::CreateRoot();
  // The alignment happens during loading, so the stored state has to pass through bytes into a
  // second collection.
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(analyses->SaveQuarloClassToBytes()));
  QStringList loaded;
  for (TGClass_KelvorO_ModelNorm* n : back->Analyses().at(0)->GetModelNorms()->ModelNorms())
    loaded << n->ModelGUID() + u'=' + n->NormGUIDs();
  // M1 was not stored and is added with its two default norms, M9 is dropped with its model, and
  // M2 loses only {GONE}. The order is that of the definition.
  EXPECT_EQ(loaded, (QStringList{QStringLiteral("{M1}={N1},{N2}"), QStringLiteral("{M2}={N3}")}));
  TGClass_KelvorO_ModelNorm* first = back->Analyses().at(0)->GetModelNorms()->ModelNorms().at(0);
  EXPECT_EQ(first->GetUserClassName(), QStringLiteral("First : One,Two"));
  // Two chosen norms make the input a list.
  EXPECT_EQ(first->InputModelNorm()->VariationType(), ipnt_list);
  EXPECT_EQ(first->InputModelNorm()->PropertyDefinitions()->Description(), QStringLiteral("First"));
  EXPECT_EQ(back->Analyses().at(0)->GetUserClassName(), QStringLiteral("A"));
  // Without definition nothing is dropped.
  a->SetGUID(QStringLiteral("{UNKNOWN}"));
  // Loads into the same collection again and replaces its content. The size of 2 is that of the
  // stored model norms, M9 and M2, both kept because there is no definition to compare them with.
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(analyses->SaveQuarloClassToBytes()));
  EXPECT_EQ(back->Analyses().at(0)->GetModelNorms()->ModelNorms().size(), 2);
  EXPECT_EQ(back->Analyses().at(0)->GetUserClassName(), QStringLiteral("Analysis"));
  EXPECT_EQ(back->Analyses().at(0)->GetModelNorms()->ModelNorms().at(1)->GetUserClassName(), QStringLiteral(" : ???"));
}

TEST_F(KelvorObjectAnalyses, ARequiredAnalysisComesFirstAndCannotBeDeleted) {
  Norm(Model(Definition("{A}", "Bearing"), "{MA}", "MA"), "{NA}", "NA", true);
  // The last argument names the analysis that this one depends on, so Settlement needs Bearing.
  Norm(Model(Definition("{B}", "Settlement", "{A}"), "{MB}", "MB"), "{NB}", "NB", true);
  TGClass_KelvorO_Analyses* analyses = MassAnalyses();
  // Only B is added, yet A appears in front of it with its default norm, just as if the user had
  // chosen it too.
  TGClass_KelvorO_Analyse* b = Add(analyses, "{B}");
  EXPECT_EQ(Guids(analyses), (QStringList{QStringLiteral("{A}"), QStringLiteral("{B}")}));
  TGClass_KelvorO_Analyse* a = analyses->Analyses().at(0);
  ASSERT_EQ(a->GetModelNorms()->ModelNorms().size(), 1);
  EXPECT_EQ(a->GetModelNorms()->ModelNorms().at(0)->NormGUIDs(), QStringLiteral("{NA}"));
  // Filled beforehand, so that the comparison proves the refusal writes its own text. The
  // permitted deletion further down must empty it again.
  QString message = QStringLiteral("x");
  EXPECT_FALSE(analyses->CanDeleteCollectionItem(a, message));
  EXPECT_EQ(message, QStringLiteral("The analysis 'Bearing' is required to perform the analysis 'Settlement' and can "
                                    "not be deleted."));
  EXPECT_TRUE(analyses->CanDeleteCollectionItem(b, message));
  EXPECT_EQ(message, QString());
  QList<TGClass_KelvorO_Analyse*> serie;
  // The series begins with the analysis asked for and continues with the one it needs, the reverse
  // of their order in the collection.
  analyses->GetAnalysisSerie(b, serie);
  EXPECT_EQ(serie, (QList<TGClass_KelvorO_Analyse*>{b, a}));
  EXPECT_TRUE(analyses->IsDependedOnAnalysis(QStringLiteral("{A}")));
  EXPECT_FALSE(analyses->IsDependedOnAnalysis(QStringLiteral("{B}")));
  // The list offers the active basic definitions the collection does not hold yet.
  Definition("{C}", "Sliding");
  auto offered = TGClass_QuarloCollection::CreateRoot();
  EXPECT_EQ(analyses->ListViewUI_SelectNewClass(offered.get()), QStringLiteral("Analysis types"));
  ASSERT_EQ(offered->Count(), 1);
  EXPECT_EQ(static_cast<TGClass_KelvorO_Analyse*>(offered->CollectionItemClass(0))->GUID(), QStringLiteral("{C}"));
}

TEST_F(KelvorObjectAnalyses, EveryAnalysisThatNeedsTheItemRefusesItsDeletionAndCyclesEnd) {
  Definition("{A}", "Bearing");
  Definition("{B}", "Settlement", "{A}");
  Definition("{C}", "Tilt", "{A}");
  TGClass_KelvorO_Analyses* analyses = MassAnalyses();
  Add(analyses, "{C}");  // the second definition that needs A, added alone with A
  EXPECT_EQ(Guids(analyses), (QStringList{QStringLiteral("{A}"), QStringLiteral("{C}")}));
  QString message;
  // B needs A as well and is defined before C, but the object does not hold it. The search must go
  // on past B and name Tilt, the analysis that is really there.
  EXPECT_FALSE(analyses->CanDeleteCollectionItem(analyses->Analyses().at(0), message));
  EXPECT_EQ(message, QStringLiteral("The analysis 'Bearing' is required to perform the analysis 'Tilt' and can not "
                                    "be deleted."));
  // Definitions that need each other give a series that ends.
  Definition("{X}", "X", "{Y}");
  Definition("{Y}", "Y", "{X}");
  // Filled without the user hook, so the two items are exactly those added here.
  auto loop = TGClass_KelvorO_Analyses::CreateRoot();
  auto* x = AddItemOf<TGClass_KelvorO_Analyse>(loop.get());
  x->SetGUID(QStringLiteral("{X}"));
  auto* y = AddItemOf<TGClass_KelvorO_Analyse>(loop.get());
  y->SetGUID(QStringLiteral("{Y}"));
  QList<TGClass_KelvorO_Analyse*> serie;
  // The series goes from X to Y and back to X, which is already in it, and stops there. Without
  // that check the walk would never end.
  loop->GetAnalysisSerie(x, serie);
  EXPECT_EQ(serie, (QList<TGClass_KelvorO_Analyse*>{x, y}));
}

TEST_F(KelvorObjectAnalyses, AnExclusiveNormNeedsAnAnalysisThatDependsOnTheOther) {
  TGClass_Kelvor_Analyse* x = Definition("{X}", "X");
  // The flag belongs to the norm, so the restriction takes effect only where this norm is chosen.
  Norm(Model(x, "{MX}", "Capacity"), "{NX}", "Euro", true)->SetUseForExclusiveGroundModel(true);
  TGClass_Kelvor_Analyse* y = Definition("{Y}", "Y");
  Norm(Model(y, "{MY}", "MY"), "{NY}", "NY", true);
  TGClass_KelvorO_Analyses* analyses = MassAnalyses();
  TGClass_KelvorO_Analyse* ax = Add(analyses, "{X}");
  TGClass_KelvorO_ModelNorm* exclusive = ax->GetModelNorms()->ModelNorms().at(0);
  EXPECT_EQ(Invalid(exclusive), QString());  // alone it is allowed
  // Y has no dependency in either direction, so the exclusive norm of X, accepted a moment ago, is
  // now refused.
  Add(analyses, "{Y}");
  EXPECT_EQ(Invalid(exclusive),
            QStringLiteral("X\r\n\r\nThe following exclusive models may not be used:\r\n\r\nCapacity: Euro"));
  QString text;
  EXPECT_TRUE(analyses->HasExclusiveAnalyses(text));
  EXPECT_EQ(text, QStringLiteral("<X>\r\nCapacity: Euro"));
  // The dependency is read from the definition at each check, so the same items become valid
  // without being loaded or prepared again.
  y->SetDependOnAnalysisGUID(QStringLiteral("{X}"));
  EXPECT_EQ(Invalid(exclusive), QString());
  // Cleared before the other direction is tried, so that each direction is shown to be enough on
  // its own.
  y->SetDependOnAnalysisGUID(QString());
  x->SetDependOnAnalysisGUID(QStringLiteral("{Y}"));
  EXPECT_EQ(Invalid(exclusive), QString());
  // The same norm is not exclusive on a foundation.
  EXPECT_FALSE(exclusive->IsExclusiveNorm(nullptr));
}

TEST_F(KelvorObjectAnalyses, ANormExclusiveForFoundationsIsListedForAGroundMassOnly) {
  TGClass_Kelvor_Analyse* d = Definition("{A}", "A");
  TGClass_Kelvor_Analyse_Model* m = Model(d, "{M}", "M");
  Norm(m, "{N1}", "Plain", true);
  Norm(m, "{N2}", "Special")->SetUseForExclusiveFoundation(true);
  // Inactive norms are not offered in any of the cases below, whatever the object or the variation
  // type.
  Norm(m, "{N3}", "Retired")->SetIsActive(false);
  TGClass_KelvorO_ModelNorm* onMass = Add(MassAnalyses(), "{A}")->GetModelNorms()->ModelNorms().at(0);
  // The foundation gets a location of its own, apart from the one that holds the ground mass.
  auto foundationLocation = TKelvorTestLocation::CreateRoot();
  auto* foundation = foundationLocation->Create<TGClass_KelvorO_Foundation>();
  TGClass_KelvorO_ModelNorm* onFoundation =
      Add(foundation->GetKelvorO_Analyses(), "{A}")->GetModelNorms()->ModelNorms().at(0);
  // On a foundation a list leaves out the exclusive norm N2, because a list could combine it with
  // others. A constant selects a single norm and may offer both. On the ground mass the flag has
  // no effect on the list.
  const struct {
    TGClass_KelvorO_ModelNorm* norm;
    TInputPropertyVariationType type;
    QStringList offered;
  } cases[] = {
      {onMass, ipnt_list, {QStringLiteral("{N1}"), QStringLiteral("{N2}")}},
      {onFoundation, ipnt_list, {QStringLiteral("{N1}")}},
      {onFoundation, ipnt_listAllButton, {QStringLiteral("{N1}")}},
      {onFoundation, ipnt_constant, {QStringLiteral("{N1}"), QStringLiteral("{N2}")}},
  };
  for (const auto& c : cases) {
    // A new collection for each case, so that no norms offered in an earlier case are counted
    // again.
    auto items = TGClass_QuarloCollection::CreateRoot();
    c.norm->GetPossibleNormConfigs(items.get(), c.type);
    EXPECT_EQ(NormGuidsOf(items.get()), c.offered) << int(c.type);
  }
  // Chosen alone, as a constant, the exclusive norm is the only one a list may offer.
  onFoundation->SetFromXMLValue(QStringLiteral("SPECIAL"));
  EXPECT_EQ(onFoundation->NormGUIDs(), QStringLiteral("{N2}"));
  auto items = TGClass_QuarloCollection::CreateRoot();
  onFoundation->GetPossibleNormConfigs(items.get(), ipnt_list);
  // The offer depends on the current choice: with N2 chosen the list holds N2 alone, where it held
  // N1 alone before.
  EXPECT_EQ(NormGuidsOf(items.get()), QStringList{QStringLiteral("{N2}")});
  onFoundation->PrepareInputModelNorm();
  EXPECT_EQ(onFoundation->InputModelNorm()->InputValueList(), QString());
  EXPECT_EQ(onFoundation->InputModelNorm()->PropertyDefinitions()->Description(), QStringLiteral("Applicable m"));
}

TEST_F(KelvorObjectAnalyses, PostProcessingAnalysesHaveAFrameKeyOfTheirOwn) {
  Definition("{P}", "Post")->SetAnalysisProcessType(kanltp_postprocessing);
  Definition("{B}", "Basic");
  auto analyses = TGClass_KelvorO_Analyses::CreateRoot();
  auto* post = AddItemOf<TGClass_KelvorO_Analyse>(analyses.get());
  post->SetGUID(QStringLiteral("{P}"));
  auto* basic = AddItemOf<TGClass_KelvorO_Analyse>(analyses.get());
  basic->SetGUID(QStringLiteral("{B}"));
  // Has no GUID and so no definition. It falls back to the ordinary frame key, and its check asks
  // for an analysis.
  auto* none = AddItemOf<TGClass_KelvorO_Analyse>(analyses.get());
  EXPECT_EQ(post->GetFrameClass(nullptr), TGFrame_KelvorO_AnalysePostProcessing::StaticClass());
  EXPECT_EQ(basic->GetFrameClass(nullptr), TGClass_KelvorO_Analyse::StaticClass());
  EXPECT_EQ(none->GetFrameClass(nullptr), TGClass_KelvorO_Analyse::StaticClass());
  EXPECT_EQ(Invalid(none), QStringLiteral("Please add an analysis and select the desired standards on the models."));
}

TEST_F(KelvorObjectAnalyses, NeededParamsAskEveryAnalysisAndNormOfTheRun) {
  auto run = TGClass_KelvorO_Analyses::CreateRoot();
  auto object = TGClass_KelvorO_Analyses::CreateRoot();
  // Adds an analysis with one model norm directly. No definitions are configured here, so the
  // outcome rests on the three GUID texts alone.
  auto add = [](TGClass_KelvorO_Analyses* to, const char* analysis, const char* model, const char* norms) {
    auto* a = AddItemOf<TGClass_KelvorO_Analyse>(to);
    a->SetGUID(QString::fromLatin1(analysis));
    auto* m = AddItemOf<TGClass_KelvorO_ModelNorm>(a->GetModelNorms());
    m->SetModelGUID(QString::fromLatin1(model));
    m->SetNormGUIDs(QString::fromLatin1(norms));
    return m;
  };
  // The object offers two norms of one model; the run below is the side whose needs are checked
  // against it.
  add(object.get(), "{A}", "{M}", "{N1},{N2}");
  EXPECT_FALSE(run->HasNeededParams(object.get()));  // empty, against an object with analyses
  // One of the object's two norms is enough, and the case of the GUID does not matter.
  TGClass_KelvorO_ModelNorm* wanted = add(run.get(), "{A}", "{M}", "{n2}");
  EXPECT_TRUE(run->HasNeededParams(object.get()));
  wanted->SetNormGUIDs(QStringLiteral("{N3}"));
  EXPECT_FALSE(run->HasNeededParams(object.get()));
  // An empty choice is not taken as asking for nothing: it counts as not fulfilled, like the
  // unknown norm before it.
  wanted->SetNormGUIDs(QString());
  EXPECT_FALSE(run->HasNeededParams(object.get()));
  // Back to a norm the object has, so that the missing analysis B alone decides the last check.
  wanted->SetNormGUIDs(QStringLiteral("{N1}"));
  add(run.get(), "{B}", "{M}", "{N1}");
  EXPECT_FALSE(run->HasNeededParams(object.get()));  // the object lacks analysis B
}

TEST_F(KelvorObjectAnalyses, ModelNormParametersOfTheExchangeFile) {
  TGClass_Kelvor_Analyse* d = Definition("{A}", "A");
  TGClass_Kelvor_Analyse_Model* m = Model(d, "{M}", "Capacity");
  Norm(m, "{N1}", "EC7", true);
  Norm(m, "{N2}", "DIN", true);
  TGClass_KelvorO_ModelNorm* norm = Add(MassAnalyses(), "{A}")->GetModelNorms()->ModelNorms().at(0);
  // Reads the norm anew at each call, so the changes made between the calls show up in the text.
  auto xml = [&] {
    QString out;
    QXmlStreamWriter w(&out);
    norm->KelvorXML(w);
    return out;
  };
  norm->SetUseNormInAnalysisName(true);
  // Two chosen norms are written as a variation with a list of values. The names of the model and
  // of the norms are written in lower case.
  EXPECT_EQ(xml(), QStringLiteral("<parameter guid=\"{M}\" name=\"capacity\" use-in-object-ids=\"yes\" "
                                  "variation=\"values\" values=\"ec7,din\" type=\"enum\"/>"));
  norm->SetUseNormInAnalysisName(false);
  // With a single norm the list gives way to one value, and with the flag off the attribute for
  // object ids is missing.
  norm->SetNormGUIDs(QStringLiteral("{N2}"));
  EXPECT_EQ(xml(), QStringLiteral("<parameter guid=\"{M}\" name=\"capacity\" value=\"din\" type=\"enum\"/>"));
  norm->SetModelGUID(QStringLiteral("{GONE}"));
  // The GUID is still written for a model that the definition does not know. Name and value are
  // empty, even though {N2} is still chosen, because the norm's name is looked up through the
  // model.
  EXPECT_EQ(xml(), QStringLiteral("<parameter guid=\"{GONE}\" name=\"\" value=\"\" type=\"enum\"/>"));
}

}  // namespace
