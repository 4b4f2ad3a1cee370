// Calculation formulas: option bits and the detection-limit treatment, the parser text,
// sum formulas, actions, GIS files, states, the list's questions and the formula file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_TableParts.h"

namespace {
// Exercises one formula list and its formulas through their public calls and compares the answers
// with literal values. Each test starts with an empty list and a temporary folder of its own,
// fills the list through Add, then changes options, texts or run-time state. Some tests also touch
// process-wide state: the fixture gives back the UI bridge and the dictionary folder hook, while
// the test that opens the configuration closes it itself. In the file test the order matters,
// since the import reads what the export wrote.
class CalcFormulas : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered for each test because the class identifiers are reset before each one; it has to
    // precede the first CreateRoot.
    RegisterTableClasses();
    LoadAllStringResources();
    // Hints and error messages are compared as English texts below.
    UserLanguage = gstr_english;
    List = TGClass_CalcFormulas::CreateRoot();
    // A fatal failure here makes GoogleTest skip the test body, so no test works with a missing
    // folder.
    ASSERT_TRUE(Dir.isValid());
  }
  void TearDown() override {
    // The file test installs handlers that capture its local variables by reference, so they must
    // not stay installed once its body has ended.
    QuarloUIBridge().Reset();
    SetDictionarySystemFolderHook(nullptr);
  }
  // The list holds the new formula and the caller only gets a pointer to work with. Adding does
  // not check the name: "a" can join a list that already has "A", and only ClassIsValid objects.
  TGClass_CalcFormula* Add(const QString& Name, const QString& Formula = {}, const QString& Destination = {}) {
    TGClass_CalcFormula* f = List->AddCalcFormula();
    f->SetName(Name);
    f->SetFormula(Formula);
    f->SetDestination(Destination);
    return f;
  }
  QTemporaryDir Dir;
  TQuarloPtr<TGClass_CalcFormulas> List;
};
}  // namespace

TEST_F(CalcFormulas, DetectionLimitTypeReadsBitsInOrder) {
  TGClass_CalcFormula* f = Add(QStringLiteral("F"));
  // With several bits set the lowest one decides: bit 7 (zero) before bit 11 (min) before bit 13
  // (value), and none of them means max. For example 2048 + 8192 = 10240 reads as min.
  struct Read {
    quint32 Bits;
    TCalcFormulaDTL Type;
  } reads[] = {{0, tcfdtl_max}, {1u << 7, tcfdtl_zero}, {1u << 11, tcfdtl_min}, {1u << 13, tcfdtl_value},
               {(1u << 7) | (1u << 11), tcfdtl_zero}, {(1u << 11) | (1u << 13), tcfdtl_min},
               {(1u << 7) | (1u << 13), tcfdtl_zero}};
  for (const Read& r : reads) {
    // Bit 2 belongs to another option and is set in each case to show that it does not disturb the
    // reading.
    f->SetOptions(qint32(r.Bits | (1u << 2)));
    EXPECT_EQ(f->DTLType(), r.Type) << r.Bits;
  }
  struct Write {
    TCalcFormulaDTL Type;
    quint32 Bits;
  } writes[] = {{tcfdtl_max, 0}, {tcfdtl_min, 1u << 11}, {tcfdtl_zero, 1u << 7}, {tcfdtl_value, 1u << 13}};
  for (const Write& w : writes) {
    // All three type bits start out set, so a setter that only added its own bit would fail: after
    // writing max, the leftover bit 7 would still read as zero.
    f->SetOptions(qint32((1u << 7) | (1u << 11) | (1u << 13) | (1u << 2) | (1u << 17)));
    f->SetDTLType(w.Type);
    // The whole word is compared, so bits 2 and 17 must survive. For min that is 2048 + 4 + 131072
    // = 133124.
    EXPECT_EQ(quint32(f->Options()), w.Bits | (1u << 2) | (1u << 17)) << int(w.Type);
    EXPECT_EQ(f->DTLType(), w.Type);
  }
}

TEST_F(CalcFormulas, OptionBitsAndTexts) {
  TGClass_CalcFormula* f = Add(QStringLiteral("F"), QStringLiteral("$A$+$B$"));
  EXPECT_EQ(f->GetAction(), tcfa_Nothing);
  f->SetActive(true);
  f->SetObjectCreateOnly(true);
  // An exact comparison, 4 + 131072 = 131076: the two setters touch one bit each and a new formula
  // brings no others.
  EXPECT_EQ(quint32(f->Options()), (1u << 2) | (1u << 17));
  f->SetOptions(f->Options() | (1 << 10));
  EXPECT_TRUE(f->FPSUnits());

  EXPECT_EQ(f->MacroForParser(), QStringLiteral("$A$+$B$"));
  f->SetProvideText(true);
  // The section sign takes two bytes in UTF-8, so fromLatin1 would turn it into two characters and
  // the comparison would fail.
  EXPECT_EQ(f->MacroForParser(), QString::fromUtf8("§T>$A$+$B$"));

  // A sum needs at least two fields joined by plus signs alone; a single field, an empty text or
  // one minus, multiplication or division rules it out.
  struct Sum {
    const char* Formula;
    bool IsSum;
  } sums[] = {{"$A$+$B$", true}, {"$A$+$B$-$C$", false}, {"$A$", false}, {"$A$+$B$*2", false},
              {"$A$+$B$/2", false}, {"", false}};
  for (const Sum& s : sums) {
    f->SetFormula(QString::fromLatin1(s.Formula));
    EXPECT_EQ(f->IsSumFormula(), s.IsSum) << s.Formula;
  }

  f->SetDestinationDataType(QStringLiteral("TEMP"));
  // The data type alone gives no identifier; an action must be chosen as well.
  EXPECT_TRUE(f->ActionIdent().isEmpty());
  f->SetAction(tcfa_CopyRecord);
  EXPECT_EQ(f->ActionIdent(), QStringLiteral("1|TEMP"));
}

TEST_F(CalcFormulas, GISFormulasAndTheirFiles) {
  // Set before any file name is asked for: the full path is this folder, the destination and
  // ".geojson", while the install name leaves the folder out.
  SetDictionarySystemFolderHook([] { return QStringLiteral("/sys/lib"); });
  TGClass_CalcFormula* noSource = Add(QStringLiteral("G1"), QStringLiteral("$egis(Layer=a Mode=b)"),
                                      QStringLiteral("RIVERS"));
  // Naming a Source means no file is required. The capitals here and the small letters in G1 show
  // that the macro is recognised in either case.
  TGClass_CalcFormula* source = Add(QStringLiteral("G2"), QStringLiteral("$EGIS(x) (Layer=a Source=web)"),
                                    QStringLiteral("ROADS"));
  TGClass_CalcFormula* plain = Add(QStringLiteral("P"), QStringLiteral("$A$"), QStringLiteral("X"));
  EXPECT_TRUE(noSource->IsEGISFormula());
  EXPECT_TRUE(source->IsEGISFormula());
  EXPECT_FALSE(plain->IsEGISFormula());
  EXPECT_EQ(noSource->GetRequiredFileName(), QStringLiteral("/sys/lib/RIVERS.geojson"));
  EXPECT_EQ(noSource->GetRequiredFileNameInstall(), QStringLiteral("RIVERS.geojson"));
  EXPECT_TRUE(source->GetRequiredFileName().isEmpty());
  EXPECT_FALSE(plain->HasRequiredFileName());

  // The list starts with an entry to show that names are appended and not replaced. Of the three
  // formulas only G1 adds one.
  QStringList files{QStringLiteral("kept")}, install;
  List->GetRequiredFileNames(files);
  List->GetRequiredFileNamesInstall(install);
  EXPECT_EQ(files, (QStringList{QStringLiteral("kept"), QStringLiteral("/sys/lib/RIVERS.geojson")}));
  EXPECT_EQ(install, QStringList{QStringLiteral("RIVERS.geojson")});

  EXPECT_TRUE(List->HasEGISFormulas(false));
  // With true only active formulas count, and none is active yet.
  EXPECT_FALSE(List->HasEGISFormulas(true));
  // Being a GIS formula and active is enough; it counts although it needs no file.
  source->SetActive(true);
  EXPECT_TRUE(List->HasEGISFormulas(true));
}

TEST_F(CalcFormulas, StateImagesAndHints) {
  TGClass_CalcFormula* f = Add(QStringLiteral("F"));
  EXPECT_EQ(f->CalculationState, tfcalcs_Unknown);
  // -1 stands for no field, as 0 would be a valid index.
  EXPECT_EQ(f->DestinationFieldIndex, -1);
  ASSERT_TRUE(f->DestinationField);
  // Stays set through the whole loop, so the cases also show that the error text appears as a hint
  // only in the error state.
  f->CalculationError = QStringLiteral("division by zero");
  struct Case {
    TFormulaCalculationState State;
    qint32 Image;
    // A null QString compares equal to an empty one, so {} covers both.
    QString Hint;
  } cases[] = {
      {tfcalcs_Unknown, 382, {}},
      {tfcalcs_NotCalculatedOnlyComplete, 264, QStringLiteral("Data is not present for all parameters")},
      {tfcalcs_NotCalculatedNoRecordValues, 264, QStringLiteral("There is no data for any parameter")},
      {tfcalcs_NotCalculatedConditionFalse, 432, QStringLiteral("The condition is not met")},
      {tfcalcs_NotCalculatedConditionNotChanged, 432, QStringLiteral("The condition result has not changed")},
      {tfcalcs_CalculatedStarted, 382, {}},
      {tfcalcs_Calculated, 46, {}},
      {tfcalcs_CalculatedError, 93, QStringLiteral("division by zero")},
      {tfcalcs_CalculatedNoOverwrite, 38,
       QStringLiteral("The target data field already contains a value. This was not overwritten.")},
      {tfcalcs_CalculatedNotLastValid, 432,
       QStringLiteral("Not the last valid result of a formula group with the same target data field.")},
  };
  for (const Case& c : cases) {
    f->CalculationState = c.State;
    EXPECT_EQ(f->GetCalculationStateImage(), c.Image) << int(c.State);
    EXPECT_EQ(f->GetCalculationStateHint(), c.Hint) << int(c.State);
  }
  // A text destination shows the plain result.
  f->DestinationField->SetField_Type(QStringLiteral("C"));
  f->CalculationResult = QStringLiteral("12.5");
  EXPECT_EQ(f->UICalculationResult(), QStringLiteral("12.5"));

  // Copies carry the run-time state.
  f->DestinationFieldIndex = 3;
  f->DestinationField->SetField_Name(QStringLiteral("DEST"));
  TQuarloPtr<TGClass_CalcFormulas> copies = TGClass_CalcFormulas::CreateRoot();
  auto* copy = QuarloCast<TGClass_CalcFormula>(copies->AddClassCopyToCollection(f));
  EXPECT_EQ(copy->DestinationFieldIndex, 3);
  EXPECT_EQ(copy->CalculationResult, QStringLiteral("12.5"));
  EXPECT_EQ(copy->DestinationField->Field_Name(), QStringLiteral("DEST"));
  // Equal names would also come from a shared field object; the differing pointers prove that the
  // copy has its own, so that changing one leaves the other alone.
  EXPECT_NE(copy->DestinationField.get(), f->DestinationField.get());
}

// An owner that decides whether what lies below it may be edited (a measurement data type
// does so for its formulas).
class TFrameEditOwnerStandIn : public TG_Quarlo, public IQuarloFrameEditOwner {
  QUARLO_CLASS(TFrameEditOwnerStandIn, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Formulas, TGClass_CalcFormulas))
 public:
  // Open to the test, which flips the answer while the formula stays in place.
  bool CanEdit = true;
  bool INFO_FrameCanEdit() const override { return CanEdit; }

 protected:
  TFrameEditOwnerStandIn() = default;
};

TEST_F(CalcFormulas, TheFormulaSaysWhetherItsFrameMayEditIt) {
  // The system-data switch first; without an owner that decides, the switch alone.
  TGClass_CalcFormula* loose = Add(QStringLiteral("F"));
  EXPECT_TRUE(loose->FRAME_CanEdit());
  InitQuarloConfig(Dir.path());
  // Fatal, because the next lines dereference both pointers.
  ASSERT_TRUE(QuarloConfig() && QuarloConfig()->ConfigSystem());
  QuarloConfig()->ConfigSystem()->SystemEdit = false;
  EXPECT_FALSE(loose->FRAME_CanEdit());
  QuarloConfig()->ConfigSystem()->SystemEdit = true;
  EXPECT_TRUE(loose->FRAME_CanEdit());
  // Then the nearest owner that decides answers, also through the list between them.
  auto owner = TFrameEditOwnerStandIn::CreateRoot();
  // The formula lies two levels below the deciding owner, with the list between them giving no
  // answer of its own.
  TGClass_CalcFormula* owned = owner->Formulas()->AddCalcFormula();
  EXPECT_TRUE(owned->FRAME_CanEdit());
  owner->CanEdit = false;
  EXPECT_FALSE(owned->FRAME_CanEdit());
  QuarloConfig()->ConfigSystem()->SystemEdit = false;
  // The owner agrees again, so the refusal below can only come from the switch: both must allow
  // editing.
  owner->CanEdit = true;
  EXPECT_FALSE(owned->FRAME_CanEdit());
  // Closed while the temporary folder it was opened on still exists.
  DoneQuarloConfig();
}

TEST_F(CalcFormulas, ListQuestionsCompareDestinationsExactly) {
  TGClass_CalcFormula* a = Add(QStringLiteral("A"), QStringLiteral("$X$"), QStringLiteral("DEPTH"));
  TGClass_CalcFormula* fps = Add(QStringLiteral("FPS"), QStringLiteral("$Y$"), QStringLiteral("UNITS"));
  // Replaces the whole option word with bit 10, the bit FPSUnits reads and by which
  // RemoveFPSFormulas picks this entry.
  fps->SetOptions(1 << 10);
  EXPECT_FALSE(List->HasActiveFormulas());
  EXPECT_TRUE(List->HasFieldDestination(QStringLiteral("DEPTH")));
  EXPECT_FALSE(List->HasFieldDestination(QStringLiteral("Depth")));
  a->SetActive(true);
  EXPECT_TRUE(List->HasDestinationActive(QStringLiteral("DEPTH")));
  EXPECT_FALSE(List->HasDestinationActive(QStringLiteral("depth")));
  List->DeaktivateAll();
  EXPECT_FALSE(List->HasActiveFormulas());
  List->RemoveFPSFormulas();
  ASSERT_EQ(List->Count(), 1);
  // The same object remains, not a copy, so the pointer from Add is still good.
  EXPECT_EQ(List->CalcFormula(0), a);

  // Unlike destinations, names are compared without regard to case, so "a" collides with "A".
  TGClass_CalcFormula* b = Add(QStringLiteral("a"));
  TTG_ValidInfo info;
  EXPECT_FALSE(b->ClassIsValid(b, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("This name already exists."));
  b->SetName(QString());
  EXPECT_FALSE(b->ClassIsValid(b, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The name cannot be empty!"));
  b->SetName(QStringLiteral("B"));
  TTG_ValidInfo ok;
  // The formula is itself in the list it is checked against, and does not count as its own
  // duplicate.
  EXPECT_TRUE(b->ClassIsValid(b, ok));
}

TEST_F(CalcFormulas, FormulaFileThroughTheBridge) {
  Add(QStringLiteral("Sum"), QStringLiteral("$A$+$B$"), QStringLiteral("C"))->SetActive(true);
  const QString path = Dir.filePath(QStringLiteral("formulas.QCF"));
  QString asked;
  // Plays the save dialog: it fills in the path and returns true, as when the user confirms.
  QuarloUIBridge().SetUIOnGetSaveFileName([&](const QString& AFilter, QString& FileName, const QString&, bool) {
    asked = AFilter;
    FileName = path;
    return true;
  });
  List->AfterExportQuarloClass();
  EXPECT_EQ(asked, QStringLiteral("Quarlo Calculation Formulas (*.qcf)|*.QCF"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  TQuarloStream stream(f.readAll());
  TSReader reader(stream);
  const TStreamHeader header = reader.ReadStreamHeader();
  EXPECT_EQ(header.Ident, QStringLiteral("Quarlo-CalcFormulas"));
  EXPECT_EQ(header.OldStreamClassID, 0);
  const TSTMIdf shared = SharedStmIdf(u"Quarlo-CalcFormulas");
  EXPECT_EQ(header.Version.VHi, shared.STM_SVHi);
  EXPECT_EQ(header.Version.VLo, shared.STM_SVLo);
  // Comparing with the shared identifier alone would follow any change made there; the literal
  // pins the major version written to the file.
  EXPECT_EQ(header.Version.VHi, 1);

  // The import hands this list and the loaded one to the comparison.
  TQuarloPtr<TG_Quarlo> owner = TGClass_Plausibilities::CreateRoot();
  TQuarloPtr<TGClass_CalcFormulas> target = TGClass_CalcFormulas::CreateRuntime(owner.get());
  // The loaded list must arrive with this number and the same owner, which is checked after the
  // import.
  target->SetIdent(4);
  int opened = 0;
  QuarloUIBridge().SetUIOnGetOpenFileName([&](const QString&, QString& FileName, const QString&) {
    ++opened;
    FileName = path;
    return true;
  });
  EXPECT_FALSE(target->ImportCollectionClass());  // no comparison event: nothing asked
  EXPECT_EQ(opened, 0);

  TG_Quarlo* left = nullptr;
  QString title, rightCaption, loadedName, loadedFormula;
  TG_Quarlo* loadedOwner = nullptr;
  int loadedIdent = 0;
  // Takes what the checks need out of the loaded list during the call, so that nothing afterwards
  // relies on that list still existing.
  QuarloUIBridge().SetUIOnCompareClasses([&](TG_Quarlo* L, TG_Quarlo* R, const QString& Caption, const QString&,
                                             const QString&, const QString&, const QString& RightCaption, qint32) {
    left = L;
    title = Caption;
    rightCaption = RightCaption;
    auto* loaded = QuarloCast<TGClass_CalcFormulas>(R);
    loadedOwner = loaded->ParentQuarlo;
    loadedIdent = loaded->Ident();
    // With any other count the two texts stay empty and the comparisons below fail, without an
    // index out of range.
    if (loaded->Count() == 1) {
      loadedName = loaded->CalcFormula(0)->Name();
      loadedFormula = loaded->CalcFormula(0)->Formula();
    }
    return true;
  });
  EXPECT_TRUE(target->ImportCollectionClass());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(left, target.get());
  EXPECT_EQ(title, QStringLiteral("Import formulae"));
  EXPECT_EQ(rightCaption, QStringLiteral("Imported formulae"));
  EXPECT_EQ(loadedName, QStringLiteral("Sum"));
  EXPECT_EQ(loadedFormula, QStringLiteral("$A$+$B$"));
  EXPECT_EQ(loadedOwner, owner.get());
  EXPECT_EQ(loadedIdent, 4);

  // A file that is no formula list is refused.
  const QString other = Dir.filePath(QStringLiteral("other.QCF"));
  TQuarloPtr<TGClass_Plausibilities> rules = TGClass_Plausibilities::CreateRoot();
  // The extension is the one formula files use, so the refusal has to come from the content.
  rules->SaveQuarloClassToFile(other);
  QuarloUIBridge().SetUIOnGetOpenFileName([&](const QString&, QString& FileName, const QString&) {
    FileName = other;
    return true;
  });
  EXPECT_THROW(target->ImportCollectionClass(), EQuarloError);
  // A cancelled dialog ends the import with false, whereas the wrong file raises an exception.
  QuarloUIBridge().SetUIOnGetOpenFileName([&](const QString&, QString&, const QString&) { return false; });
  EXPECT_FALSE(target->ImportCollectionClass());
}
