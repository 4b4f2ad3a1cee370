// The data-type check before a copy between databases: the same database and no difference
// go on without a dialog, differences ask the installed dialog (the options change only when
// it proceeds), no dialog stops the copy, and the saved lines quote a field holding the
// separator or a quote.
#include <gtest/gtest.h>

#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_DataTypeDiffsCheck.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/TG_TableStructure.h"

namespace {

// Fixture with two databases of the same structure and a recording dialog in place of the user.
// Tests create differences with AddDataType, run the check, then look at what the dialog noted and
// at the options they passed in.
class DataTypeDiffsCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConversionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Source = TGClass_Database::CreateRoot();
    Target = TGClass_Database::CreateRoot();
    Target->SetDatabaseName(QStringLiteral("Archive"));
    // Both databases get the same object type, table and investigation type, so differences come
    // from the data types a test adds. BOR has to agree in three places: on the table description,
    // in InvTypes and in AddDataType, which looks it up.
    for (TGClass_Database* db : {Source.get(), Target.get()}) {
      TGClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
      TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(QStringLiteral("BH"));
      TGClass_TableStructure* s = defs->AddCoreTableStructure(QStringLiteral("BHGEN"));
      s->Description()->SetTab_Type(1);
      s->Description()->SetTab_InvestigationType(QStringLiteral("BOR"));
      type->SetCoreTableDescriptors({QStringLiteral("BHGEN")});
      db->MeasurementDescription()->InvTypes()->AddInvType(QStringLiteral("BOR"), TMesPointRegType(0));
    }
    // The dialog notes its call and sets an option bit before it answers with Proceed. The bit is
    // set even for a refusal, which lets a test see that the check drops the options of a refused
    // dialog.
    SetNamedDialog(QLatin1String(kShowDataTypeDiffsDialogName),
                   [this](TGClass_MeasurementDataTypeDiffs& ADiffs, const QString& AName, TAddObjectOptions& AOptions) {
                     ++Shown;
                     ShownName = AName;
                     for (TGClass_MeasurementDataTypeDiff* d : ItemsOf<TGClass_MeasurementDataTypeDiff>(&ADiffs))
                       Kinds << int(d->DataTypeDiffType());
                     AOptions |= MeasurementOption_SkipEmptyDataTypes;
                     return Proceed;
                   });
  }
  // The registered function captures this, so it has to be replaced by an empty one before the
  // fixture object is destroyed.
  void TearDown() override { SetNamedDialog(QLatin1String(kShowDataTypeDiffsDialogName), {}); }
  // A root data type with the parameters, listed for the investigation type "BOR".
  static void AddDataType(TGClass_Database& ADb, const char* ADesc, std::initializer_list<const char*> AParams) {
    TGClass_MeasurementDescription* m = ADb.MeasurementDescription();
    TGClass_MeasurementDataType* d = m->DataTypes()->AddDataType(QLatin1String(ADesc));
    d->SetDataTypeName(QStringLiteral("Type ") + QLatin1String(ADesc));
    for (const char* p : AParams) {
      // The group is made for the first parameter and found again for later ones: CL and NA become
      // two fields of one group G.
      TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->GROUPS_FindGroup(QStringLiteral("G"));
      if (!g) g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G"));
      g->ParamDefs()->AddField(QLatin1String(p), QStringLiteral("N"), 10, 2)->SetField_Grp(QStringLiteral("G"));
    }
    // Relies on the BOR entry made in SetUp, as the result of the lookup is used directly.
    m->InvTypes()->FindInvType(QStringLiteral("BOR"))->DataTypes()->AddString(QLatin1String(ADesc));
  }
  TQuarloPtr<TGClass_Database> Source, Target;
  int Shown = 0;
  QString ShownName;
  QList<int> Kinds;
  bool Proceed = true;
};

TEST_F(DataTypeDiffsCheck, SameDatabaseAndNoDifferenceGoOnWithoutADialog) {
  AddDataType(*Source, "WA", {"CL"});
  TAddObjectOptions options = MeasurementOption_HandleMeasurements;
  // Target has no WA yet, so the two databases do differ here; passing Source on both sides must
  // still succeed without a dialog.
  EXPECT_TRUE(CheckTargetDataTypeDiffs(*Source, *Source, {QStringLiteral("BH")}, options));
  AddDataType(*Target, "WA", {"CL"});
  EXPECT_TRUE(CheckTargetDataTypeDiffs(*Source, *Target, {QStringLiteral("BH")}, options));
  EXPECT_EQ(Shown, 0);
  // The dialog would have added its skip bit, so unchanged options are a second sign that it did
  // not run.
  EXPECT_EQ(options, MeasurementOption_HandleMeasurements);
}

TEST_F(DataTypeDiffsCheck, DifferencesAskTheDialogAndOnlyItsYesChangesTheOptions) {
  AddDataType(*Source, "WA", {"CL", "NA"});
  AddDataType(*Source, "SO", {"X"});
  AddDataType(*Target, "WA", {"CL"});
  TAddObjectOptions options = MeasurementOption_HandleMeasurements;
  EXPECT_TRUE(CheckTargetDataTypeDiffs(*Source, *Target, {QStringLiteral("BH")}, options));
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(ShownName, QStringLiteral("Archive"));
  // SO is absent from the target and gives one entry; its parameter X is not listed separately. WA
  // exists there without NA, which gives the second. The missing type comes first although WA was
  // added before SO.
  EXPECT_EQ(Kinds, (QList<int>{measdtdt_DataTypeMissing, measdtdt_ParameterMissing}));
  EXPECT_EQ(options, MeasurementOption_HandleMeasurements | MeasurementOption_SkipEmptyDataTypes);

  // Shown and Kinds keep growing over the calls of one test, so checks with fixed values belong
  // before this second call.
  Proceed = false;
  options = MeasurementOption_HandleMeasurements;
  EXPECT_FALSE(CheckTargetDataTypeDiffs(*Source, *Target, {QStringLiteral("BH")}, options));
  EXPECT_EQ(options, MeasurementOption_HandleMeasurements);
  // Without a dialog no user can agree: the copy stops, the options stay.
  SetNamedDialog(QLatin1String(kShowDataTypeDiffsDialogName), {});
  EXPECT_FALSE(CheckTargetDataTypeDiffs(*Source, *Target, {QStringLiteral("BH")}, options));
  EXPECT_EQ(options, MeasurementOption_HandleMeasurements);
  // A name that is not a known dialog is turned down with false.
  EXPECT_FALSE(SetNamedDialog(QStringLiteral("TDlg_Other"), {}));
}

TEST(DataTypeDiffLines, SeparatorAndQuotesAreQuoted) {
  // This test has no fixture, so it registers the classes itself before creating objects.
  RegisterConversionClasses();
  auto diffs = TGClass_MeasurementDataTypeDiffs::CreateRoot();
  const auto add = [&](const char* desc, const char* param, const char* type) {
    auto* d = AddItemOf<TGClass_MeasurementDataTypeDiff>(diffs.get());
    d->SetDiffDescription(QString::fromUtf8(desc));
    d->SetSourceParameterName(QString::fromUtf8(param));
    d->SetDataTypeName(QString::fromUtf8(type));
  };
  add("unit mg/l", "CL", "Water (WA)");
  add("a;b", "say \"x\"", "plain");
  add("a,b", "", "c");
  // Fields come out as description, parameter, type name. A field with the separator is put in
  // quotes, and quotes inside a field are doubled: say "x" becomes "say ""x""". The comma in a,b
  // needs no quoting here, and the empty parameter keeps its place between two separators.
  EXPECT_EQ(DataTypeDiffLines(*diffs, u';'),
            (QStringList{QStringLiteral("unit mg/l;CL;Water (WA)"), QStringLiteral("\"a;b\";\"say \"\"x\"\"\";plain"),
                         QStringLiteral("a,b;;c")}));
  // With a comma as separator the same description a,b does get its quotes, so quoting depends on
  // the separator passed in.
  EXPECT_EQ(DataTypeDiffLines(*diffs, u',').last(), QStringLiteral("\"a,b\",,c"));
}

}  // namespace
