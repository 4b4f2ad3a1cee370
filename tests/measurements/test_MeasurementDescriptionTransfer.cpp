// Data types between descriptions: the system update with its checks, extending and
// updating data types, deleting, the sample-import placeholder and the differences.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/NullProgress.h"
#include "support/TestSupport.h"

namespace {

// Exercises operations that move, merge or delete measurement data types between two descriptions
// held in memory, S and T, each with a dictionary registration and a folder under one temporary
// directory. A test fills the descriptions through Root, AddParams and Sub, runs the operation on
// T and reads the result back from T. Where an update must be refused, the saved bytes of T from
// before and after the call are compared, so a partial change shows up too. The fixture is built
// anew for each test, so nothing carries over from one to the next.
class DescriptionTransfer : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the tests can rely on both folders and
  // all four objects being there.
  void SetUp() override {
    RegisterMeasurementClasses();
    LoadAllStringResources();
    // The texts compared further down, such as "(All)" and "Without import of measurements", are
    // the English ones.
    UserLanguage = gstr_english;
    ASSERT_TRUE(Dir.isValid());
    // The trailing slash is needed because file names are appended directly, as in Source +
    // "DIC.QSD".
    Source = Dir.path() + QStringLiteral("/src/");
    Target = Dir.path() + QStringLiteral("/dst/");
    ASSERT_TRUE(QDir().mkpath(Source));
    ASSERT_TRUE(QDir().mkpath(Target));
    S = TGClass_MeasurementDescription::CreateRoot();
    T = TGClass_MeasurementDescription::CreateRoot();
    SourceReg = TGClass_DictionaryRegistration::CreateRoot();
    TargetReg = TGClass_DictionaryRegistration::CreateRoot();
  }
  // A root data type with one parameter group "G" and the parameters (name:group).
  static TGClass_MeasurementDataType* Root(TGClass_MeasurementDescription& D, const char* ADesc,
                                           std::initializer_list<const char*> AParams) {
    TGClass_MeasurementDataType* d = D.DataTypes()->AddDataType(QLatin1String(ADesc));
    // The name is made different from the descriptor so that a test can tell which of the two it
    // got: "MIS" is named "Type MIS".
    d->SetDataTypeName(QStringLiteral("Type ") + QLatin1String(ADesc));
    AddParams(*d, AParams);
    return d;
  }
  // Each entry is split at the colon: "ORPHAN:NOGROUP" gives the parameter ORPHAN in group
  // NOGROUP, while "CL" has no second section and falls into "G". An empty list creates no group
  // at all.
  static void AddParams(TGClass_MeasurementDataType& D, std::initializer_list<const char*> AParams) {
    for (const char* p : AParams) {
      const QString text = QLatin1String(p);
      const QString group = text.section(u':', 1, 1).isEmpty() ? QStringLiteral("G") : text.section(u':', 1, 1);
      // Looking the group up first lets several parameters share it; {"CL", "NA"} gives one group
      // "G" with two fields.
      TGClass_MeasurementParameterGroup* g = D.MeasurementParameterGroups()->GROUPS_FindGroup(group);
      if (!g) g = D.MeasurementParameterGroups()->AddGroup(group);
      // The field stores its group's name in addition to lying in that group's list. Renaming the
      // group later therefore leaves the field pointing at the old name, which the orphan case
      // relies on.
      g->ParamDefs()->AddField(text.section(u':', 0, 0), QStringLiteral("N"), 10, 2)->SetField_Grp(group);
    }
  }
  static TGClass_MeasurementDataType* Sub(TGClass_MeasurementDataType& ARoot, const char* ADesc) {
    TGClass_MeasurementDataTypeGroups* groups = ARoot.MeasurementDataTypeGroups();
    // Only the first call creates "Subs"; further sub data types of the same root join that group.
    TGClass_MeasurementDataTypeGroup* g =
        groups->Count() ? groups->Group(0) : groups->AddGroup(QStringLiteral("Subs"));
    return g->MeasurementDataTypes()->AddDataType(QLatin1String(ADesc));
  }
  void Update(bool AWithMessage = false) {
    T->DESCRIPTION_SYSTEM_Update(*S, SourceReg.get(), TargetReg.get(), Source, Target, AWithMessage);
  }
  QTemporaryDir Dir;
  QString Source, Target;
  TQuarloPtr<TGClass_MeasurementDescription> S, T;
  TQuarloPtr<TGClass_DictionaryRegistration> SourceReg, TargetReg;
};

TEST_F(DescriptionTransfer, RootsAndSubDataTypesMustNotSwapAndNothingChangesWhenTheyWould) {
  struct TCase {
    bool SourceIsSub;
    quint16 Error;
  };
  // The error number tells the direction: 8773 when a sub data type of the source is a root in the
  // target, 8772 when a root of the source is a sub data type in the target.
  for (const TCase c : {TCase{true, 8773}, TCase{false, 8772}}) {
    // Both descriptions are replaced for each case, otherwise the types of the first case would
    // take part in the second.
    S = TGClass_MeasurementDescription::CreateRoot();
    T = TGClass_MeasurementDescription::CreateRoot();
    // "NEW" has no conflict and stands before the conflicting type. An update that checked type by
    // type while copying would already have added it, and the byte comparison would fail.
    Root(*S, "NEW", {"A"});
    if (c.SourceIsSub) {
      Sub(*Root(*S, "OWN", {}), "ABC");
      Root(*T, "ABC", {"X"});
    } else {
      Root(*S, "ABC", {"X"});
      Sub(*Root(*T, "OWN", {}), "ABC");
    }
    const QByteArray before = T->SaveQuarloClassToBytes();
    EXPECT_EQ(ErrorOf([&] { Update(); }), c.Error);
    EXPECT_EQ(T->SaveQuarloClassToBytes(), before) << "nothing changed";
  }
}

TEST_F(DescriptionTransfer, AnUpdateAddsMissingParametersKeepsTargetOnesAndAsksBeforeEachExistingType) {
  Root(*S, "ABC", {"CL", "NA", "ORPHAN:NOGROUP"});
  Root(*S, "KEEP", {"P1"});
  Root(*S, "NEW", {"Q"});
  // The pointers to the target's types are taken before the update and read after it, so the test
  // also expects existing types to be extended in place and not replaced.
  TGClass_MeasurementDataType* abc = Root(*T, "ABC", {"CL", "OWN"});
  TGClass_MeasurementDataType* keep = Root(*T, "KEEP", {});
  // The orphan's group exists on neither side of the target: give the source none either.
  S->DATATYPE_ROOT_FindDataType(QStringLiteral("ABC"))
      ->MeasurementParameterGroups()
      ->GROUPS_FindGroup(QStringLiteral("NOGROUP"))
      ->SetDescriptor(QStringLiteral("OTHER"));
  QStringList asked;
  // The answer decides about one existing type: true lets it be extended, false leaves it as it
  // is. Here only "KEEP" is declined.
  T->OnDTImportMessage = [&](TGClass_MeasurementDataType* AType) {
    asked << AType->Descriptor();
    return AType->Descriptor() != QStringLiteral("KEEP");
  };
  Update(true);
  // The exact list shows that "NEW" is not asked about, since it has no counterpart in the target,
  // and that the questions follow the order of the source.
  EXPECT_EQ(asked, (QStringList{"ABC", "KEEP"}));
  EXPECT_NE(abc->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("NA")), nullptr) << "a missing parameter is added";
  EXPECT_NE(abc->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("OWN")), nullptr) << "a target-only one stays";
  EXPECT_EQ(abc->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("ORPHAN")), nullptr)
      << "a parameter whose group neither side has is not added";
  EXPECT_EQ(keep->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("P1")), nullptr) << "answered false: unchanged";
  ASSERT_NE(T->DATATYPE_ROOT_FindDataType(QStringLiteral("NEW")), nullptr) << "new data types are still added";
  // The added parameter is numbered above the description's parameters.
  EXPECT_GT(abc->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("NA"))->Param_ID(), 0);
}

TEST_F(DescriptionTransfer, UnsafeFileNamesAreRefusedBeforeAnythingChanges) {
  TGClass_MeasurementDataType* s = Root(*S, "ABC", {"CL"});
  // The dictionary name contains parent folder steps, so a file name built from it would leave the
  // source and target folders.
  s->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("CL"))->SetField_Dic(QStringLiteral("../../evil"));
  // A second, harmless type would show in the saved bytes if anything were added before the
  // refusal.
  Root(*S, "NEW", {"A"});
  const QByteArray before = T->SaveQuarloClassToBytes();
  EXPECT_THROW(Update(), EQuarloError);
  EXPECT_EQ(T->SaveQuarloClassToBytes(), before);
  // A dictionary without a source registration item is refused before any change too.
  s->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("CL"))->SetField_Dic(QStringLiteral("DIC"));
  EXPECT_THROW(Update(), EQuarloError);
  EXPECT_EQ(T->SaveQuarloClassToBytes(), before);
}

// The progress window of the system update: what it is started with and the texts of its steps.
class TCopyProgress : public TNullProgress {
 public:
  // The object is the program's progress display for as long as it lives, so only one may exist at
  // a time and its scope must enclose the update being watched.
  TCopyProgress() { GAction = this; }
  ~TCopyProgress() override { GAction = nullptr; }
  void Start(quint16 ACaption, qint32 AMax, TQXActionOptions) override {
    // For any other caption Running stays false, and the guards in Stop and SetActionTxtInc then
    // drop that window's steps and stops as well.
    if (ACaption != 1978) return;  // the dictionaries' own window before it
    Caption = ACaption;
    Max = AMax;
    Steps.clear();
    Running = true;
  }
  void Stop() override {
    if (Running) ++Stops;
    Running = false;
  }
  void SetActionTxtInc(const QString& AText) override {
    if (Running) Steps << AText;
  }
  bool Running = false;
  quint16 Caption = 0;
  // Starting at -1 keeps "never started" apart from a window started with a maximum of 0.
  qint32 Max = -1;
  int Stops = 0;
  QStringList Steps;
};

// The sign and symbol tables of the dictionaries' symbol standard are copied under the
// "Copy fill" window, one step named by each table.
TEST_F(DescriptionTransfer, SignAndSymbolTablesAreCopiedUnderTheCopyFillWindow) {
  CreateTranslationTypesInstance();
  Root(*S, "ABC", {"CL"})->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("CL"))->SetField_Dic(QStringLiteral("DIC"));
  // The names of the sign and symbol tables depend on the standard the registration item gets, so
  // they are looked up from it and not written out here.
  const qint32 standard = SourceReg->AddRegistrationItem(QStringLiteral("DIC"), QStringLiteral("DIC"), QString(), 0, 1)
                              ->DefaultStandard();
  // The dictionary file only has to exist for this test; it is left empty.
  QFile(Source + QStringLiteral("DIC.QSD")).open(QIODevice::WriteOnly);
  const QString sign = TranslationTypesInstance()->GetSignTable(standard);
  const QString symbols = TranslationTypesInstance()->GetSymbTable(standard);
  ASSERT_FALSE(sign.isEmpty());
  QStringList names{sign};
  // A standard may come without a symbol table; only a named table is expected as a step.
  if (!symbols.isEmpty()) names << symbols;
  for (const QString& f : {sign + QStringLiteral(".SGN"), symbols + QStringLiteral(".SYM")}) {
    QFile file(Source + f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("table");
  }
  {
    // The inner scope limits the recording to this one update; leaving it clears the global
    // pointer.
    TCopyProgress progress;
    Update();
    EXPECT_EQ(progress.Caption, 1978);
    EXPECT_EQ(progress.Max, 2);
    EXPECT_EQ(progress.Steps, names);
    EXPECT_EQ(progress.Stops, 1);
  }
  EXPECT_TRUE(QFile::exists(Target + sign + QStringLiteral(".SGN")));
  FreeTranslationTypesInstance();
}

TEST_F(DescriptionTransfer, DeletingARootRemovesItsAndItsSubTypesDescriptorsFromEveryInvestigationType) {
  TGClass_MeasurementDataType* abc = Root(*T, "ABC", {});
  Sub(*abc, "SUB");
  Root(*T, "XYZ", {});
  // Two investigation types list the same three descriptors, so a deletion that stopped after the
  // first one would be noticed.
  for (const char* inv : {"I1", "I2"}) {
    TGClass_MeasurementInvType* t = AddItemOf<TGClass_MeasurementInvType>(T->InvTypes());
    t->SetDescriptor(QLatin1String(inv));
    for (const char* d : {"ABC", "SUB", "XYZ"}) t->DataTypes()->AddString(QLatin1String(d));
  }
  T->DATATYPE_COMPLEX_DeleteDataType(QStringLiteral("SUB"));  // sub data types are not deleted here
  // The complex search also reaches sub data types, whereas DATATYPE_ROOT_FindDataType is used for
  // the roots.
  EXPECT_NE(T->DATATYPE_COMPLEX_FindDataType(QStringLiteral("SUB")), nullptr);
  T->DATATYPE_COMPLEX_DeleteDataType(QStringLiteral("ABC"));
  EXPECT_EQ(T->DATATYPE_ROOT_FindDataType(QStringLiteral("ABC")), nullptr);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(T->InvTypes()->InvType(i)->DataTypeList(), QStringList{QStringLiteral("XYZ")});
}

TEST_F(DescriptionTransfer, DifferencesListMissingTypesFirstAndNothingForATypeNeitherHas) {
  Root(*S, "ABC", {"CL"});
  Root(*S, "MIS", {"X"});
  Root(*T, "ABC", {});
  TQuarloPtr<TGClass_MeasurementDataTypeDiffs> diffs = TGClass_MeasurementDataTypeDiffs::CreateRoot();
  // The order asked is ABC, NONE, MIS. The expected result has MIS first, then ABC for its missing
  // CL, and no entry for NONE, hence two.
  T->CalculateDataTypeDiffs(*S, {QStringLiteral("ABC"), QStringLiteral("NONE"), QStringLiteral("MIS")}, *diffs);
  ASSERT_EQ(diffs->Count(), 2);
  auto* first = ItemAs<TGClass_MeasurementDataTypeDiff>(diffs.get(), 0);
  EXPECT_EQ(first->DataTypeDiffType(), measdtdt_DataTypeMissing);
  // The text joins name and descriptor with two blanks before the bracket.
  EXPECT_EQ(first->DataTypeName(), QStringLiteral("Type MIS  [MIS]"));
  EXPECT_EQ(first->SourceParameterName(), QStringLiteral("(All)"));
  EXPECT_EQ(ItemAs<TGClass_MeasurementDataTypeDiff>(diffs.get(), 1)->DataTypeDiffType(), measdtdt_ParameterMissing);
}

TEST_F(DescriptionTransfer, TheSampleImportPlaceholderAndTakingOverAnInvestigationType) {
  // One call creates both the placeholder type "$SI" and its entry under the investigation type
  // "PRB".
  T->DATATYPE_AddEmptyDataTypeSampleImport(QStringLiteral("PRB"));
  TGClass_MeasurementDataType* si = T->DATATYPE_ROOT_FindDataType(QStringLiteral("$SI"));
  ASSERT_NE(si, nullptr);
  EXPECT_TRUE(si->Option_WithoutDateTime());
  EXPECT_TRUE(si->Option_WithoutName());
  EXPECT_EQ(si->GetDisplayNameCLDefault(), QStringLiteral("Without import of measurements"));
  EXPECT_EQ(T->InvTypes()->FindInvType(QStringLiteral("PRB"))->DataTypeList(), QStringList{QStringLiteral("$SI")});
  T->DATATYPE_COMPLEX_DeleteDataType(QStringLiteral("$SI"));
  EXPECT_EQ(T->DATATYPE_ROOT_FindDataType(QStringLiteral("$SI")), nullptr);

  Root(*S, "ABC", {"CL"});
  TGClass_MeasurementInvType* inv = AddItemOf<TGClass_MeasurementInvType>(S->InvTypes());
  inv->SetDescriptor(QStringLiteral("WAT"));
  // The investigation type holds only the descriptor; the data type itself is a root of S. Taking
  // over "WAT" must therefore bring both.
  inv->DataTypes()->AddString(QStringLiteral("ABC"));
  // An empty investigation type takes nothing over, which the next check shows before the same
  // call is made with "WAT".
  T->API_AddMeasurementDescription(QString(), *S);
  EXPECT_EQ(T->DATATYPE_ROOT_FindDataType(QStringLiteral("ABC")), nullptr);
  T->API_AddMeasurementDescription(QStringLiteral("WAT"), *S);
  EXPECT_NE(T->InvTypes()->FindInvType(QStringLiteral("WAT")), nullptr);
  EXPECT_NE(T->DATATYPE_ROOT_FindDataType(QStringLiteral("ABC")), nullptr);
}

}  // namespace
