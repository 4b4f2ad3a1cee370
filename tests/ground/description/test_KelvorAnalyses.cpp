// The analysis definitions of the module configuration: ground behaviours and their names,
// foundation classes and types, analysis types with their process type, program path,
// models, norms and references.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorFoundations.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// The form a generated GUID must have: braces, upper-case hexadecimal digits and groups of 8, 4,
// 4, 4 and 12. The anchors refuse any text around it. Most tests use short texts such as "{A}",
// which do not have this form and are just compared as text.
const QRegularExpression GuidForm(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));

// Fixture that registers the classes and loads the texts, with helpers that build the nested lists
// of foundation classes, types and norms. Tests that need names from the module configuration
// create it themselves, so the others show the behaviour without one.
class KelvorAnalyses : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    // Names such as "untitled" and "not defined" are compared in English, so the language is fixed
    // before each test.
    UserLanguage = gstr_english;
  }
  // This runs after each test, including those that never set up a configuration, and keeps one
  // test's configuration from reaching the next.
  void TearDown() override { DoneQuarloConfig(); }

  // The given GUID replaces the one a new type generates for itself. The new item belongs to the
  // collection, so the tests do not free the returned pointer.
  static TGClass_Kelvor_FoundationType* AddType(TGClass_Kelvor_FoundationClass* C, const char* Guid, const char* Name) {
    auto* t = AddItemOf<TGClass_Kelvor_FoundationType>(C->FoundationTypes());
    t->SetGUID(QString::fromLatin1(Guid));
    t->SetName(QString::fromLatin1(Name));
    return t;
  }
  static TGClass_Kelvor_FoundationClass* AddClass(TGClass_Kelvor_FoundationClasses* Classes, const char* Guid) {
    auto* c = AddItemOf<TGClass_Kelvor_FoundationClass>(Classes);
    c->SetGUID(QString::fromLatin1(Guid));
    return c;
  }
  // A norm starts as active and not as a default; tests that need something else change it on the
  // returned pointer.
  static TGClass_Kelvor_Analyse_Norm* AddNorm(TGClass_Kelvor_Analyse_Model* M, const char* Guid, const char* Name) {
    auto* n = AddItemOf<TGClass_Kelvor_Analyse_Norm>(M->Kelvor_Norms());
    n->SetGUID(QString::fromLatin1(Guid));
    n->SetName(QString::fromLatin1(Name));
    return n;
  }
};

TEST_F(KelvorAnalyses, ANewBehaviourIsFirmAndNamedByTheLoadedDictionary) {
  auto gm = TGClass_Kelvor_Analyse_GM::CreateRoot();
  auto* b = AddItemOf<TGClass_Kelvor_Analyse_GM_GBehaviour>(gm->GetGroundBehaviours());
  EXPECT_EQ(b->GBehaviourCode(), QStringLiteral("f"));
  EXPECT_EQ(b->GetUserClassName(), QStringLiteral("?"));  // no configuration
  // The name is looked up when it is asked for and not stored in the behaviour. The same object
  // therefore changes from "?" to "firm" as the configuration and then the matching code appear.
  TGClass_Kelvor_Config* config = CreateKelvorConfiguration();
  EXPECT_EQ(b->GetUserClassName(), QStringLiteral("?"));  // the dictionary lacks it
  TGClass_DictionaryCodes* codes = config->GetDictionaryGroundBehaviour()->Codes();
  codes->CODE_Add(QStringLiteral("F"), QStringLiteral("FIRM"), QString());
  EXPECT_EQ(b->GetUserClassName(), QStringLiteral("?"));  // the code is compared exactly
  codes->CODE_Add(QStringLiteral("f"), QStringLiteral("firm"), QString());
  EXPECT_EQ(b->GetUserClassName(), QStringLiteral("firm"));
  // A stored entry keeps its code.
  b->SetGBehaviourCode(QStringLiteral("s"));
  auto back = TGClass_Kelvor_Analyse_GM::CreateRoot();
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(gm->SaveQuarloClassToBytes()));
  EXPECT_EQ(back->GetGroundBehaviours()->Behaviours().at(0)->GBehaviourCode(), QStringLiteral("s"));
  EXPECT_EQ(gm->GetUserClassName(), QStringLiteral("Ground model"));
  EXPECT_EQ(gm->GetGroundBehaviours()->GetUserClassName(), QStringLiteral("Ground behaviours"));
}

// Lookups go through the classes in their order and stop at the first hit. {T} is in both, so the
// type "early" and the class {C1} answer, and the two lookups must agree on this.
TEST_F(KelvorAnalyses, TheEarlierClassAnswersForATypeGUIDTwoClassesHold) {
  auto classes = TGClass_Kelvor_FoundationClasses::CreateRoot();
  TGClass_Kelvor_FoundationClass* first = AddClass(classes.get(), "{C1}");
  TGClass_Kelvor_FoundationClass* second = AddClass(classes.get(), "{C2}");
  AddType(first, "{A}", "A");
  TGClass_Kelvor_FoundationType* early = AddType(first, "{T}", "early");
  AddType(second, "{T}", "late");
  TGClass_Kelvor_FoundationType* b = AddType(second, "{B}", "B");
  EXPECT_EQ(classes->FoundFoundationType(QStringLiteral("{T}")), early);
  EXPECT_EQ(classes->FoundFoundationClassGUID(QStringLiteral("{T}")), QStringLiteral("{C1}"));
  EXPECT_EQ(classes->FoundFoundationType(QStringLiteral("{B}")), b);
  EXPECT_EQ(classes->FoundFoundationClassGUID(QStringLiteral("{B}")), QStringLiteral("{C2}"));
  EXPECT_EQ(classes->FoundFoundationType(QStringLiteral("{t}")), nullptr);  // exact text
  EXPECT_EQ(classes->FoundFoundationClassGUID(QStringLiteral("{X}")), QString());
  TStringList list;
  // The list does not merge equal GUIDs. It holds A, early, late and B, which puts "early" at
  // index 1 and B at index 3, with the type itself attached as the object of the entry.
  classes->GetFoundationTypesList(list);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[1], QStringLiteral("early"));
  EXPECT_EQ(list.Objects(3), b);
}

TEST_F(KelvorAnalyses, ANewFoundationTypeAndItsCopyGetFreshGUIDs) {
  auto classes = TGClass_Kelvor_FoundationClasses::CreateRoot();
  TGClass_Kelvor_FoundationClass* c = AddClass(classes.get(), "{C}");
  EXPECT_TRUE(c->IsActive());
  auto* t = AddItemOf<TGClass_Kelvor_FoundationType>(c->FoundationTypes());
  EXPECT_EQ(t->DrawType(), kelvfddt_none);
  EXPECT_FALSE(t->HasSections());
  EXPECT_TRUE(GuidForm.match(t->GUID()).hasMatch()) << t->GUID().toStdString();
  EXPECT_EQ(t->GetUserClassName(), QStringLiteral("untitled"));
  // The list of predefined foundations exists from the start, empty, so callers need no check for
  // null on a new type.
  ASSERT_NE(t->PreDefinedFoundations(), nullptr);
  EXPECT_TRUE(t->PreDefinedFoundations()->Foundations().isEmpty());
  t->SetName(QStringLiteral("Pile"));
  auto* second = AddItemOf<TGClass_Kelvor_FoundationType>(c->FoundationTypes());
  EXPECT_TRUE(GuidForm.match(second->GUID()).hasMatch());
  EXPECT_NE(second->GUID(), t->GUID());
  // A copy is its source's copy, GUID included (the class library assigns after adding),
  // as the module's units do.
  auto* copy = static_cast<TGClass_Kelvor_FoundationType*>(c->FoundationTypes()->AddClassCopyToCollection(t));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), QStringLiteral("Pile"));
  EXPECT_EQ(copy->GUID(), t->GUID());
}

// Predefined foundations stay as stored until their class is built, and are written back.
TEST_F(KelvorAnalyses, StoredPredefinedFoundationsAreWrittenBackUnchanged) {
  auto type = TGClass_Kelvor_FoundationType::CreateRoot();
  type->SetName(QStringLiteral("Spudcan"));
  // Its record without the list, which the bytes below add as stored.
  TG_Object* list = type->DeleteChildObject(9);
  ASSERT_NE(list, nullptr);
  list->Free();
  TQuarloStream s;
  type->SaveQuarloClassToStream(s);
  // The type's object record with one more child: number 9, class 813, no items.
  QByteArray bytes = s.Bytes();
  TQuarloStream child;
  TSWriter w(child);
  // Writes the head of an empty list record by hand, so that the loaded bytes do not depend on how
  // the class itself would write it.
  w.WriteObjectHead(9, 813, 0);
  // Tag, number, class identifier (16 bits), item count (32 bits).
  ASSERT_EQ(quint8(bytes[0]), STag_Object);
  // One byte of tag, one of number and two of class identifier put the item count at offset 4,
  // lowest byte first. Its two low bytes are enough for the check below.
  const qint32 count = qint32(quint8(bytes[4])) | qint32(quint8(bytes[5])) << 8;
  // Only the lowest byte of the count is raised, without a carry. Below 255 the sum still fits: a
  // count of 254 becomes 255, while 255 would turn into 0.
  ASSERT_LT(count, 255);
  bytes[4] = char(count + 1);
  // The new child goes to the end of the record and the raised count makes the reader expect it.
  // Without the higher count it would not be taken as part of the type.
  bytes += child.Bytes();
  auto loaded = TGClass_Kelvor_FoundationType::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  ASSERT_NE(loaded->PreDefinedFoundations(), nullptr);
  EXPECT_EQ(loaded->Name(), QStringLiteral("Spudcan"));
  // The comparison is byte by byte, so the child must come back with the same number and class and
  // in the same last place.
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
}

// A type stored without predefined foundations (an older file) has an empty list once
// loaded, and keeps it when it is written again.
TEST_F(KelvorAnalyses, ATypeStoredWithoutPredefinedFoundationsHasAnEmptyList) {
  auto type = TGClass_Kelvor_FoundationType::CreateRoot();
  type->SetName(QStringLiteral("Pile"));
  // The type's object record without its child 9.
  TG_Object* list = type->DeleteChildObject(9);
  ASSERT_NE(list, nullptr);
  list->Free();
  // This is the older form of the record: child 9 is missing altogether, which is different from
  // being there without items.
  const QByteArray without = type->SaveQuarloClassToBytes();
  auto loaded = TGClass_Kelvor_FoundationType::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(without));
  EXPECT_EQ(loaded->Name(), QStringLiteral("Pile"));
  ASSERT_NE(loaded->PreDefinedFoundations(), nullptr);
  EXPECT_TRUE(loaded->PreDefinedFoundations()->Foundations().isEmpty());
  auto again = TGClass_Kelvor_FoundationType::CreateRoot();
  // The loaded type is saved and read once more, to show that the list added on loading does not
  // get in the way of writing.
  ASSERT_TRUE(again->LoadQuarloClassFromBytes(loaded->SaveQuarloClassToBytes()));
  EXPECT_NE(again->PreDefinedFoundations(), nullptr);
}

TEST_F(KelvorAnalyses, TheProcessTypeChoosesTheTreeChildren) {
  auto analyses = TGClass_Kelvor_Analyses::CreateRoot();
  auto* basic = AddItemOf<TGClass_Kelvor_Analyse>(analyses.get());
  EXPECT_EQ(basic->AnalysisProcessType(), kanltp_basic);
  // Property 14 stores the process type as a number in text form: "0" for basic and "1" for
  // postprocessing. The getter and the property string are two views of the same value.
  EXPECT_EQ(basic->GetPVString(14), QStringLiteral("0"));
  EXPECT_TRUE(basic->IsActive());
  // The comparison covers the order of the children as well as the objects themselves. A basic
  // analysis shows its models in the middle place, a postprocessing one its result types.
  EXPECT_EQ(basic->TreeChildren(),
            (QList<TG_Quarlo*>{basic->PropertyRefs(), basic->Models(), basic->ParameterTranslations()}));
  // The type is changed through the stored property and not through its setter, then saved and
  // loaded, so the children below follow from what the stream holds.
  basic->SetPVString(14, QStringLiteral("1"));
  auto back = TGClass_Kelvor_Analyses::CreateRoot();
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(analyses->SaveQuarloClassToBytes()));
  TGClass_Kelvor_Analyse* post = back->Analyses().at(0);
  EXPECT_EQ(post->AnalysisProcessType(), kanltp_postprocessing);
  EXPECT_EQ(post->TreeChildren(),
            (QList<TG_Quarlo*>{post->PropertyRefs(), post->ExeResultTypes(), post->ParameterTranslations()}));
  post->SetAnalysisProcessType(kanltp_basic);
  EXPECT_EQ(post->GetPVString(14), QStringLiteral("0"));
  EXPECT_EQ(post->GetUserClassName(), QStringLiteral("Name of assessment"));
}

TEST_F(KelvorAnalyses, TheActiveAnalysesOfAProcessTypeAndTheirDependencies) {
  auto analyses = TGClass_Kelvor_Analyses::CreateRoot();
  // The analyses are searched in the order in which they are added, and the expectations below
  // depend on that order.
  auto add = [&](const char* guid, const char* name, bool active, TKelvorAnalysisProcessType type,
                 const char* dependsOn) {
    auto* a = AddItemOf<TGClass_Kelvor_Analyse>(analyses.get());
    a->SetGUID(QString::fromLatin1(guid));
    a->SetName(QString::fromLatin1(name));
    a->SetIsActive(active);
    a->SetAnalysisProcessType(type);
    a->SetDependOnAnalysisGUID(QString::fromLatin1(dependsOn));
    return a;
  };
  add("{A}", "A", true, kanltp_basic, "");
  add("{B}", "B", false, kanltp_basic, "");
  add("{C}", "C", true, kanltp_postprocessing, "{A}");
  add("{D}", "D", true, kanltp_basic, "{A}");
  TStringList list;
  // B is left out because it is inactive and C because it is of the other process type, which
  // leaves A and D.
  analyses->GetActiveAnalysis(list, kanltp_basic);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], QStringLiteral("A"));
  EXPECT_EQ(list[1], QStringLiteral("D"));
  // The variables start with some text so that it shows when they are emptied. Both C and D depend
  // on {A}, and C is reported as the first of them. Nothing depends on {C}, so the second call has
  // to clear both results instead of leaving the earlier ones.
  QString guid = QStringLiteral("x"), name = QStringLiteral("y");
  EXPECT_TRUE(analyses->IsDependedAnalysis(QStringLiteral("{A}"), guid, name));
  EXPECT_EQ(guid, QStringLiteral("{C}"));
  EXPECT_EQ(name, QStringLiteral("C"));
  EXPECT_FALSE(analyses->IsDependedAnalysis(QStringLiteral("{C}"), guid, name));
  EXPECT_EQ(guid, QString());
  EXPECT_EQ(name, QString());
}

TEST_F(KelvorAnalyses, TheRootMacroInAnyCaseResolvesToTheApplicationFolder) {
  QTemporaryDir dir;
  const QString prog = dir.path() + QStringLiteral("/Prog/");
  ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("BIN")));
  SetQuarloCommandLine({prog + QStringLiteral("BIN/quarlo")});
  InitQuarloConfig(QString());
  const QString app = QuarloConfig()->GetConfigSystem()->GetApplicationFolder();
  // With an empty folder the expected paths would lose their first part, and the cases could pass
  // without the macro having been resolved to anything.
  ASSERT_FALSE(app.isEmpty());
  auto a = TGClass_Kelvor_Analyse::CreateRoot();
  // The macro is replaced wherever it occurs, twice in "$%QuarloRoot$a;$%QUARLOROOT$b", and in any
  // case of letters. The folder already ends with its separator, so none is added before
  // "kelvor/run.exe". Without the percent sign the text is no macro and stays as it is, like a
  // path that has none.
  struct Case {
    const char* path;
    QString expected;
  } cases[] = {
      {"$%QUARLOROOT$kelvor/run.exe", app + QStringLiteral("kelvor/run.exe")},
      {"$%quarloroot$kelvor/run.exe", app + QStringLiteral("kelvor/run.exe")},
      {"$%QuarloRoot$a;$%QUARLOROOT$b", app + QStringLiteral("a;") + app + QStringLiteral("b")},
      {"/opt/run", QStringLiteral("/opt/run")},
      {"$QUARLOROOT$x", QStringLiteral("$QUARLOROOT$x")},
  };
  for (const Case& c : cases) {
    a->SetExecuteApplication(QString::fromLatin1(c.path));
    EXPECT_EQ(a->FinalExecuteApplication(), c.expected) << c.path;
  }
}

TEST_F(KelvorAnalyses, NormsTakeTheirNameAsXMLNameWhenTheStreamHasNone) {
  auto norm = TGClass_Kelvor_Analyse_Norm::CreateRoot();
  EXPECT_EQ(norm->Name(), QString());
  EXPECT_EQ(norm->XMLName(), QString());
  EXPECT_TRUE(norm->IsActive());
  norm->SetName(QStringLiteral("EC7"));
  norm->SetXMLName(QStringLiteral("ec7-xml"));
  const QByteArray withXML = norm->SaveQuarloClassToBytes();
  auto back = TGClass_Kelvor_Analyse_Norm::CreateRoot();
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(withXML));
  EXPECT_EQ(back->XMLName(), QStringLiteral("ec7-xml"));
  // The same norm written without property 4, as older streams are.
  norm->FreeI(norm->FindProperty(4));
  ASSERT_EQ(norm->FindProperty(4), nullptr);
  // back still holds "ec7-xml" from the load before. Reading a stream without the property must
  // replace that by the name, so an old XML name does not survive.
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(norm->SaveQuarloClassToBytes()));
  EXPECT_EQ(back->XMLName(), QStringLiteral("EC7"));
  EXPECT_EQ(back->Name(), QStringLiteral("EC7"));
}

TEST_F(KelvorAnalyses, ModelsNormsAndFoundationTypes) {
  TGClass_Kelvor_Config* config = CreateKelvorConfiguration();
  TGClass_Kelvor_FoundationClass* cls = AddClass(config->GetKelvor_FoundationClasses(), "{CLS}");
  AddType(cls, "{PILE}", "Pile");
  auto* a = AddItemOf<TGClass_Kelvor_Analyse>(config->GetKelvor_Analyses());
  TGClass_Kelvor_Analyse_Models* models = a->Models();
  auto* m = AddItemOf<TGClass_Kelvor_Analyse_Model>(models);
  m->SetGUID(QStringLiteral("{M}"));
  m->SetModelXMLTagName(QStringLiteral("Bearing"));
  // Marked as default but inactive: being active takes precedence, so this norm never appears
  // among the defaults. Those are given as GUIDs joined by commas, in the order of the list.
  TGClass_Kelvor_Analyse_Norm* inactive = AddNorm(m, "{N1}", "Old");
  inactive->SetUseAsDefault(true);
  inactive->SetIsActive(false);
  TGClass_Kelvor_Analyse_Norm* n = AddNorm(m, "{N2}", "EC7");
  EXPECT_EQ(m->Kelvor_Norms()->GetDefaultNorms(), QString());  // the only default is inactive
  n->SetUseAsDefault(true);
  AddNorm(m, "{N3}", "DIN")->SetUseAsDefault(true);
  EXPECT_EQ(m->Kelvor_Norms()->GetDefaultNorms(), QStringLiteral("{N2},{N3}"));

  auto* entry = AddItemOf<TGClass_Kelvor_Analyse_FD_Type>(n->Foundations());
  EXPECT_EQ(entry->GetUserClassName(), QStringLiteral("not defined"));
  // The entry stores no more than the GUID of the type. Name and type are looked up in the
  // foundation classes of the configuration, so they follow changes there.
  entry->SetFoundationTypeGUID(QStringLiteral("{PILE}"));
  EXPECT_EQ(entry->GetUserClassName(), QStringLiteral("Pile"));
  EXPECT_EQ(entry->GetFoundationType()->GUID(), QStringLiteral("{PILE}"));
  EXPECT_TRUE(models->HasFoundationType(QStringLiteral("{PILE}")));
  // GUIDs are compared exactly, whereas the XML tag name of a model is found in any case:
  // "BEARING" finds "Bearing".
  EXPECT_FALSE(models->HasFoundationType(QStringLiteral("{pile}")));
  EXPECT_EQ(models->GetFirstFoundationClassGUID(), QStringLiteral("{CLS}"));
  EXPECT_EQ(models->ModelByXMLTagName(QStringLiteral("BEARING")), m);
  EXPECT_EQ(models->ModelByXMLTagName(QStringLiteral("other")), nullptr);
  EXPECT_TRUE(models->IsValidModelNorm(QStringLiteral("{M}"), QStringLiteral("{N2}")));
  EXPECT_FALSE(models->IsValidModelNorm(QStringLiteral("{M}"), QStringLiteral("{N9}")));

  // The name does not depend on the foundation type: {N2} gives "EC7" even where {RAFT} makes the
  // combination invalid. If the model or the norm is not found, the GUID of the norm is returned
  // as the name, so there is still something to display.
  struct Case {
    const char* model;
    const char* norm;
    const char* type;
    bool valid;
    QString name;
  } cases[] = {
      {"{M}", "{N2}", "{PILE}", true, QStringLiteral("EC7")},
      {"{M}", "{N2}", "{RAFT}", false, QStringLiteral("EC7")},
      {"{M}", "{N9}", "{PILE}", false, QStringLiteral("{N9}")},
      {"{X}", "{N2}", "{PILE}", false, QStringLiteral("{N2}")},
  };
  for (const Case& c : cases) {
    QString name = QStringLiteral("before");
    EXPECT_EQ(models->IsValidForNormAndFoundation(QString::fromLatin1(c.model), QString::fromLatin1(c.norm),
                                                  QString::fromLatin1(c.type), name),
              c.valid)
        << c.norm;
    EXPECT_EQ(name, c.name) << c.norm;
  }
  // Behaviours of every norm's ground model.
  AddItemOf<TGClass_Kelvor_Analyse_GM_GBehaviour>(n->GroundModel()->GetGroundBehaviours());
  AddItemOf<TGClass_Kelvor_Analyse_GM_GBehaviour>(inactive->GroundModel()->GetGroundBehaviours());
  TStringList behaviours;
  models->AddBehaviours(behaviours);
  // The behaviour of the inactive norm counts too, and the two entries are not merged although
  // both still have the code of a new behaviour.
  EXPECT_EQ(behaviours.Count(), 2);
  // Outside a configuration an entry knows no type.
  auto loose = TGClass_Kelvor_Analyse_FD_Type::CreateRoot();
  loose->SetFoundationTypeGUID(QStringLiteral("{PILE}"));
  EXPECT_EQ(loose->GetFoundationType(), nullptr);
}

TEST_F(KelvorAnalyses, AReferenceToAVanishedAnalysisShowsItsTemporaryName) {
  auto analyses = TGClass_Kelvor_Analyses::CreateRoot();
  auto* a = AddItemOf<TGClass_Kelvor_Analyse>(analyses.get());
  a->SetName(QStringLiteral("Bearing capacity"));
  // A reference below the analysis list.
  auto* ref = static_cast<TGClass_Kelvor_AnalyseRef*>(
      analyses->AddClassToCollection(TGClass_Kelvor_AnalyseRef::StaticClass()));
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->ModuleExecutionType(), met_Sequential);
  // The reference holds the GUID and finds the analysis through the list it is in, so it shows the
  // current name of that analysis.
  ref->SetGUID(a->GUID());
  EXPECT_EQ(ref->GetUserClassName(), QStringLiteral("Bearing capacity"));
  // Three steps lead to the name: the analysis found by GUID, then the temporary name, and
  // "Invalid" when both are missing.
  ref->SetGUID(QStringLiteral("{GONE}"));
  EXPECT_EQ(ref->GetUserClassName(), QStringLiteral("Invalid"));
  ref->TempDisplayName = QStringLiteral("Settlement");
  EXPECT_EQ(ref->GetUserClassName(), QStringLiteral("Settlement"));

  auto* resultType = AddItemOf<TGClass_Kelvor_Analyse_ExeResultType>(a->ExeResultTypes());
  EXPECT_EQ(resultType->GetUserClassName(), QStringLiteral("not defined"));
  // A result type finds its analysis in the same way. Without a GUID it reads "not defined", which
  // differs from a reference whose analysis has gone.
  resultType->SetResultAnalysisTypeGUID(a->GUID());
  EXPECT_EQ(resultType->GetUserClassName(), QStringLiteral("Bearing capacity"));
}

TEST_F(KelvorAnalyses, ParameterTranslationsIgnoreCase) {
  auto translations = TGClass_Kelvor_ParameterTranslations::CreateRoot();
  auto* t = AddItemOf<TGClass_Kelvor_ParameterTranslation>(translations.get());
  EXPECT_EQ(t->GetUserClassName(), QStringLiteral("untitled"));
  t->SetXMLName(QStringLiteral("settlement"));
  t->SetDisplayName(QStringLiteral("Settlement s"));
  // A name without a translation comes back unchanged, so a caller can display the result in
  // either case.
  EXPECT_EQ(translations->Translate(QStringLiteral("SETTLEMENT")), QStringLiteral("Settlement s"));
  EXPECT_EQ(translations->Translate(QStringLiteral("tilt")), QStringLiteral("tilt"));
}

}  // namespace
