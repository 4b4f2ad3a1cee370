// Field units with the shared unit system: display units per unit system, conversion of
// values and of the older combined unit text, duplicate views, the system definition's
// display units, and the conversion factors against an independent table.
#include <gtest/gtest.h>

#include <cmath>

#include "base/FormatSettings.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/UnitTestSystem.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/Quarlo.TableClasses.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"

namespace {
// Runs field units against a small unit system of lengths, volumes and temperatures, which SetUp
// installs globally and TearDown takes away again. Values are held in the field's own unit, the
// basic one. A view on the field adds another unit with a format and a list of the unit systems it
// serves. Given the key of a unit system, the field picks the view that lists it and converts
// through the shared definitions, and without a key the basic unit stays. The same views are also
// built from older combined texts, taken over from system definitions and dissolved for graphics.
const QString kUS = QString::fromLatin1(UnitSystemUSCustomaryGUID);

TQuarloPtr<TGClass_GUnitSystem> MakeUnits() {
  auto system = TGClass_GUnitSystem::CreateRoot();
  // The units build on one another: ft is 12*in and in is 0.0254*m, so one foot comes to 0.3048 m.
  AddTestGroup(*system, QStringLiteral("Länge"),
               {{"m", ""}, {"cm", "m/100"}, {"mm", "m/1000"}, {"in", "0.0254*m"}, {"ft", "12*in"}});
  // These definitions use m and ft from the length group, so ft³ comes to 0.3048^3, about 0.0283
  // m³.
  AddTestGroup(*system, QStringLiteral("Volumen"), {{"m³", "m^3"}, {"l", "0.001*m³"}, {"ft³", "ft^3"}});
  // The affine form has an offset besides its factor: 20 °C becomes 20 + 273.15 = 293.15 K.
  AddTestGroup(*system, QStringLiteral("Temperatur"), {{"K", ""}, {"°C", "MakeAffine(273.15,1)*K"}});
  // Called once all groups are in, because the volumes refer to symbols of another group.
  system->BuildUnitDictionary();
  return system;
}

class FieldUnitSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    // Captions and messages depend on the language, so it is fixed for the comparisons.
    UserLanguage = gstr_english;
    SetGlobalUnitSystem(MakeUnits());
    List = TGClass_FieldDefs::CreateRoot();
  }
  // The unit system is global and would otherwise still be there for the tests that run next.
  void TearDown() override { SetGlobalUnitSystem({}); }
  // A double field in "m" with a US customary view in "ft" shown with two decimals.
  TGClass_FieldDef* DepthInMeters() {
    TGClass_FieldDef* f = List->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    f->SetField_Unit(QStringLiteral("m"));
    auto* views = QuarloCast<TGClass_ParameterViews>(f->Field_ParameterViews());
    TGClass_ParameterView* view = views->AddView(QStringLiteral("ft"));
    view->SetFormat(QStringLiteral("8.2"));
    // This entry is what makes the view the choice for kUS.
    view->UnitSystems()->AddString(kUS);
    return f;
  }
  TQuarloPtr<TGClass_FieldDefs> List;
};
}  // namespace

TEST_F(FieldUnitSystem, UnitOfAUnitSystemAndCaptions) {
  TGClass_FieldDef* f = DepthInMeters();
  EXPECT_EQ(f->GetUnitSymbol(FieldUnitSystemUnit, kUS), QStringLiteral("ft"));
  EXPECT_EQ(f->GetUnitSymbol(FieldUnitSystemUnit, QString()), QStringLiteral("m"));
  // The user's own unit counts only in the mode that allows it. The captions below ask with
  // FieldUnitSystemUnit and still show ft.
  f->UserEditUnitSymbol = QStringLiteral("cm");
  EXPECT_EQ(f->GetUnitSymbol(FieldAllowUserEditUnit, kUS), QStringLiteral("cm"));
  EXPECT_EQ(f->GetUnitFmt(kUS), QStringLiteral("8.2"));
  // The 2 comes from the view's format 8.2.
  EXPECT_EQ(f->GetNumericDisplayDecimals(FieldUnitSystemUnit, kUS), 2);
  EXPECT_TRUE(f->HasValidUnit());
  const auto caption = [&](const char* s) {
    return f->CheckAddFieldUnit(QString::fromUtf8(s), FieldUnitSystemUnit, kUS, BuildLocalizeUIString, gstr_english);
  };
  // A bracketed unit is replaced by the shown one, and a caption without a unit gets it appended.
  EXPECT_EQ(caption("Depth [m]"), QStringLiteral("Depth [ft]"));
  EXPECT_EQ(caption("Depth"), QStringLiteral("Depth [ft]"));
  QStringList symbols;
  f->GetUnitSymbols(symbols);
  // The basic unit comes first, then the units of the views.
  EXPECT_EQ(symbols, (QStringList{"m", "ft"}));
  // m and ft are taken, so cm is the next free symbol of the length group.
  EXPECT_EQ(f->GetFirstFreeUnitSymbol(), QStringLiteral("cm"));
  TGClass_FieldDef* integer = List->AddIntFieldDef(QStringLiteral("COUNT"));
  integer->SetField_Unit(QStringLiteral("m"));
  EXPECT_FALSE(integer->NeedUnitConvertPossible(FieldUnitSystemUnit, kUS));
}

TEST_F(FieldUnitSystem, ValuesConvertBetweenTheBasicAndTheShownUnit) {
  TGClass_FieldDef* f = DepthInMeters();
  // While negative values are not allowed, -99 and -88 are treated as special values and pass
  // through conversion unchanged.
  f->SetMesParamNegativeAllowed(false);
  // Point and comma are both read under either setting, and the results are written with a point.
  for (const TFormatSettings& fs : {TFormatSettings::English(), TFormatSettings::German()}) {
    SetFormatSettings(fs);
    EXPECT_EQ(f->UnitConvertFromBasic(QStringLiteral("1"), FieldUnitSystemUnit, kUS, false),
              QStringLiteral("3.28083989501"));
    // The last argument applies the view's format, so 3.28083989501 is cut to two decimals.
    EXPECT_EQ(f->UnitConvertFromBasic(QStringLiteral("1"), FieldUnitSystemUnit, kUS, true), QStringLiteral("3.28"));
    EXPECT_EQ(f->UnitConvertFromBasic(QStringLiteral("1,5"), FieldUnitSystemUnit, kUS, false),
              QStringLiteral("4.92125984252"));
    EXPECT_EQ(f->UnitConvertFromBasic(QStringLiteral("-99"), FieldUnitSystemUnit, kUS, false), QStringLiteral("-99"));
    EXPECT_EQ(f->UnitConvertToBasic(QStringLiteral("3.28083989501312"), FieldUnitSystemUnit, kUS),
              QStringLiteral("1"));
    // The shown text has only 12 significant digits. Multiplying it by 0.3048 gives about
    // 0.99999999999905, so going there and back through text does not quite return 1.
    EXPECT_EQ(f->UnitConvertToBasic(QStringLiteral("3,28083989501"), FieldUnitSystemUnit, kUS),
              QStringLiteral("0.999999999999"));
    EXPECT_EQ(f->UnitConvertFromBasic(QString(), FieldUnitSystemUnit, kUS, true), QString());
    EXPECT_EQ(f->UnitConvertFromBasic(QStringLiteral("2"), FieldUnitSystemUnit, QString(), false),
              QStringLiteral("2"));
  }
  EXPECT_EQ(f->UnitConvertFromBasic(-99.0, FieldUnitSystemUnit, kUS), -99.0);
  // The special value also holds in the other direction: a plain conversion would give about
  // -26.8.
  EXPECT_DOUBLE_EQ(f->UnitConvertToBasic(-88.0 / 0.3048 * 0.3048, FieldUnitSystemUnit, kUS), -88.0);
  // Now -99 is an ordinary number and is divided by 0.3048.
  f->SetMesParamNegativeAllowed(true);
  EXPECT_NEAR(f->UnitConvertFromBasic(-99.0, FieldUnitSystemUnit, kUS), -99.0 / 0.3048, 1e-9);
  EXPECT_EQ(f->UnitConvertFromBasic(QStringLiteral("-99"), FieldUnitSystemUnit, kUS, false),
            QStringLiteral("-324.803149606"));
}

TEST_F(FieldUnitSystem, FactorsAgreeWithGnuUnits) {
  // Figures from GNU units 2.22 (Debian package "units"), taken once with
  //   units -d 15 -t "1 m" ft; units -d 15 -t "1 m^3" "ft^3"; units -d 15 -t "1 in" m
  const struct {
    const char* From;
    const char* To;
    double Factor;
  } cases[] = {{"m", "ft", 3.28083989501312}, {"m³", "ft³", 35.3146667214886}, {"in", "m", 0.0254}};
  // A field in the first unit shown in the second in the US customary system.
  const auto field = [&](const char* from, const char* to) {
    // The running count gives every field its own name within the list.
    TGClass_FieldDef* f = List->AddDoubleFieldDef(QStringLiteral("F") + QString::number(List->Count()));
    f->SetField_Unit(QString::fromUtf8(from));
    TGClass_ParameterView* view = f->ParameterViews()->AddView(QString::fromUtf8(to));
    view->UnitSystems()->AddString(kUS);
    return f;
  };
  for (const auto& c : cases) {
    TFieldUnitTransform t, back;
    const TGClass_FieldDef* f = field(c.From, c.To);
    ASSERT_TRUE(f->NeedFromBasicUnitConvert(FieldUnitSystemUnit, kUS, t)) << c.From;
    // Lengths and volumes differ by a factor alone, so no offset may appear.
    EXPECT_EQ(t.Offset, 0);
    // Dividing by the expected factor makes the tolerance relative, which suits 35.3 as well as
    // 0.0254.
    EXPECT_NEAR(t.Transform(1) / c.Factor, 1, 1e-13) << c.From << " to " << c.To;
    ASSERT_TRUE(f->NeedToBasicUnitConvert(FieldUnitSystemUnit, kUS, back)) << c.To;
    EXPECT_NEAR(back.Transform(c.Factor), 1, 1e-13) << c.To << " to " << c.From;
  }
  TFieldUnitTransform celsius;
  ASSERT_TRUE(field("°C", "K")->NeedFromBasicUnitConvert(FieldUnitSystemUnit, kUS, celsius));
  EXPECT_NEAR(celsius.Transform(20), 293.15, 1e-9);
  TFieldUnitTransform none;
  // The same unit on both sides needs no conversion, and m to K has none because the dimensions
  // differ. Both cases answer false.
  EXPECT_FALSE(field("m", "m")->NeedFromBasicUnitConvert(FieldUnitSystemUnit, kUS, none));
  EXPECT_FALSE(field("m", "K")->NeedFromBasicUnitConvert(FieldUnitSystemUnit, kUS, none));
  EXPECT_FALSE(field("m", "K")->NeedUnitConvertPossible(FieldUnitSystemUnit, kUS));
  // Without a unit system nothing converts and no unit is known.
  SetGlobalUnitSystem({});
  EXPECT_FALSE(field("m", "ft")->NeedFromBasicUnitConvert(FieldUnitSystemUnit, kUS, none));
  // Field 0 is in m, which is a known unit only as long as the global system is installed.
  EXPECT_FALSE(List->Field(0)->HasValidUnit());
}

TEST_F(FieldUnitSystem, OlderCombinedUnitTextsBecomeViews) {
  TGClass_FieldDef* volume = List->AddDoubleFieldDef(QStringLiteral("VOL"));
  volume->SetField_Len(12);
  volume->SetField_Dec(2);
  // The older text holds unit@format pairs joined by an underscore. The first pair becomes the
  // basic unit and format, the second the view for US customary units, and "m3" is rewritten as
  // "m³".
  volume->SetField_Unit(QStringLiteral("m3@8.2_ft3@8.3"));
  TGClass_FieldDef* integer = List->AddIntFieldDef(QStringLiteral("CONC"));
  integer->SetField_Unit(QStringLiteral("mg/l"));
  TGClass_FieldDef* plain = List->AddDoubleFieldDef(QStringLiteral("AREA"));
  plain->SetField_Unit(QStringLiteral("m2"));
  List->ConvertDynamicUnitToUCSSystem();

  EXPECT_EQ(volume->Field_Unit(), QStringLiteral("m³"));
  EXPECT_EQ(volume->Field_Fmt(), QStringLiteral("8.2"));
  // The conversion also widens the field, from length 12 with 2 decimals to 20 with 4.
  EXPECT_EQ(volume->Field_Len(), 20);
  EXPECT_EQ(volume->Field_Dec(), 4);
  auto* views = QuarloCast<TGClass_ParameterViews>(volume->Field_ParameterViews());
  ASSERT_EQ(views->Count(), 1);
  EXPECT_EQ(views->View(0)->UnitSymbol(), QStringLiteral("ft³"));
  EXPECT_EQ(views->View(0)->Format(), QStringLiteral("8.3"));
  EXPECT_TRUE(views->View(0)->UnitSystems()->HasString(kUS, false));
  EXPECT_EQ(volume->GetUnitSymbol(FieldUnitSystemUnit, kUS), QStringLiteral("ft³"));

  // A text without a second unit gives no view. "mg/l" stays as it is, while "m2" below is still
  // rewritten as "m²".
  EXPECT_EQ(integer->Field_Unit(), QStringLiteral("mg/l"));
  EXPECT_EQ(integer->Field_ParameterViews()->Count(), 0);
  EXPECT_EQ(plain->Field_Unit(), QStringLiteral("m²"));
  EXPECT_EQ(plain->Field_ParameterViews()->Count(), 0);

  TGClass_FieldDef* depth = List->AddDoubleFieldDef(QStringLiteral("D"));
  depth->SetField_Unit(QStringLiteral("m"));
  TGClass_FieldDef* small = List->AddDoubleFieldDef(QStringLiteral("S"));
  small->SetField_Unit(QStringLiteral("mm"));
  // The added unit depends on the size of the basic one: m is shown in ft, mm in in.
  List->Internal_AddDisplayUnitsToMeter();
  EXPECT_EQ(depth->GetUnitSymbol(FieldUnitSystemUnit, kUS), QStringLiteral("ft"));
  EXPECT_EQ(small->GetUnitSymbol(FieldUnitSystemUnit, kUS), QStringLiteral("in"));
  EXPECT_EQ(volume->Field_ParameterViews()->Count(), 1);  // a field with views gets none
}

// A combined unit text whose format is empty: the converted field has the format a load
// gives a number field of its width, so that it saves, loads and saves to the same bytes.
TEST_F(FieldUnitSystem, AConvertedFieldWithoutFormatSavesAsItLoads) {
  TGClass_FieldDef* f = List->AddDoubleFieldDef(QStringLiteral("PH"));
  // Nothing stands between @ and the underscore, so the format is empty. kPa is not among the test
  // units and is still taken over as the basic unit.
  f->SetField_Unit(QStringLiteral("kPa@_ft"));
  List->ConvertDynamicUnitToUCSSystem();
  EXPECT_EQ(f->Field_Unit(), QStringLiteral("kPa"));
  EXPECT_EQ(f->Field_Fmt(), QStringLiteral("20.4"));
  const QByteArray first = List->SaveQuarloClassToBytes();
  auto again = TGClass_FieldDefs::CreateRoot();
  again->LoadQuarloClassFromBytes(first);
  // Hex text makes a difference between the bytes readable in the failure message.
  EXPECT_EQ(again->SaveQuarloClassToBytes().toHex(), first.toHex());
}

TEST_F(FieldUnitSystem, TwoViewsWithOneSymbolAreRefused) {
  TGClass_FieldDef* f = DepthInMeters();
  auto* views = QuarloCast<TGClass_ParameterViews>(f->Field_ParameterViews());
  TTG_ValidInfo valid;
  EXPECT_TRUE(views->View(0)->ClassIsValid(views->View(0), valid));
  // AddView accepts the repeated symbol. The duplicate is found only when ClassIsValid compares
  // the view with its siblings.
  views->AddView(QStringLiteral("ft"));
  TTG_ValidInfo info;
  EXPECT_FALSE(views->View(1)->ClassIsValid(views->View(1), info));
  EXPECT_EQ(info.ErrorMessage, ResStrFmt(8380, {QStringLiteral("ft")}));

  // Preparing a copy for a graphic in US customary units shows feet and drops the views.
  views->View(1)->SetUnitSymbol(QStringLiteral("in"));
  // The view for kUS lends its unit and format to the field itself. The view in "in" lists no unit
  // system and is not chosen.
  f->UnitConvertPrepareGraphic(kUS);
  EXPECT_EQ(f->Field_Unit(), QStringLiteral("ft"));
  EXPECT_EQ(f->Field_Fmt(), QStringLiteral("8.2"));
  EXPECT_EQ(f->Field_ParameterViews()->Count(), 0);
}

TEST_F(FieldUnitSystem, DisplayUnitsComeFromTheSystemDefinition) {
  TGClass_FieldDef* system = DepthInMeters();
  auto own = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* cm = own->AddDoubleFieldDef(QStringLiteral("DEPTH"));
  cm->SetField_Unit(QStringLiteral("cm"));
  TGClass_FieldDef* kelvin = own->AddDoubleFieldDef(QStringLiteral("TEMP"));
  kelvin->SetField_Unit(QStringLiteral("K"));
  // Views are taken over only when the units convert into each other, so the field in K gets none
  // from a definition in m.
  cm->AssignSystemParameterViews(system);
  kelvin->AssignSystemParameterViews(system);
  EXPECT_EQ(cm->GetUnitSymbol(FieldUnitSystemUnit, kUS), QStringLiteral("ft"));  // cm converts into m
  EXPECT_EQ(kelvin->Field_ParameterViews()->Count(), 0);
  // This call needs no matching unit: it replaces K by m, brings the views along and sets up
  // validation for real numbers.
  kelvin->AssignSystemUnitDefs(*system);
  EXPECT_EQ(kelvin->Field_Unit(), QStringLiteral("m"));
  EXPECT_EQ(kelvin->GetUnitFmt(kUS), QStringLiteral("8.2"));
  ASSERT_TRUE(kelvin->ValidateOptions);
  EXPECT_EQ(kelvin->ValidateOptions->ValidateType(), VRealV);
}

TEST_F(FieldUnitSystem, SystemUpdateTakesOverTheSourceUnitSettings) {
  TGClass_FieldDef* source = DepthInMeters();
  // The source now has ft with format 8.2 and cm, of which the first target already has ft with
  // its own format.
  source->ParameterViews()->AddView(QStringLiteral("cm"));
  auto own = TGClass_FieldDefs::CreateRoot();
  // Same unit: gains the views whose symbol it lacks, keeps its own.
  TGClass_FieldDef* depth = own->AddDoubleFieldDef(QStringLiteral("depth"));
  depth->SetField_Unit(QStringLiteral("m"));
  depth->ParameterViews()->AddView(QStringLiteral("ft"))->SetFormat(QStringLiteral("9.1"));
  // Without a unit: takes unit and views, the captions lose their bracketed unit.
  auto sourceList = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* plainSource = sourceList->AddDoubleFieldDef(QStringLiteral("LEVEL"));
  plainSource->SetField_Unit(QStringLiteral("m"));
  plainSource->ParameterViews()->AddView(QStringLiteral("in"));
  // LEVEL is a text field here and still takes over unit and views.
  TGClass_FieldDef* level = own->AddTextFieldDef(QStringLiteral("LEVEL"), 10);
  level->Field_LongLocalizeStrings()->SetString(gstr_english, QStringLiteral("Level [m]"));
  // Another unit: unchanged.
  TGClass_FieldDef* other = own->AddDoubleFieldDef(QStringLiteral("OTHER"));
  other->SetField_Unit(QStringLiteral("cm"));

  // Only cm is added. The existing ft view keeps its 9.1 and is not overwritten with 8.2.
  depth->SYSTEM_Update(*source);
  ASSERT_EQ(depth->ParameterViews()->Count(), 2);
  EXPECT_EQ(depth->ParameterViews()->View(0)->Format(), QStringLiteral("9.1"));
  EXPECT_EQ(depth->ParameterViews()->View(1)->UnitSymbol(), QStringLiteral("cm"));
  depth->SYSTEM_Update(*source);
  EXPECT_EQ(depth->ParameterViews()->Count(), 2) << "a second update adds nothing";
  // cm would convert into m, but the update asks for the same unit, so nothing is added.
  other->SYSTEM_Update(*source);
  EXPECT_EQ(other->ParameterViews()->Count(), 0);
  // The list form pairs fields by name, so only LEVEL has a counterpart.
  own->SYSTEM_Update(*sourceList);
  EXPECT_EQ(level->Field_Unit(), QStringLiteral("m"));
  ASSERT_EQ(level->ParameterViews()->Count(), 1);
  EXPECT_EQ(level->ParameterViews()->View(0)->UnitSymbol(), QStringLiteral("in"));
  // Trimmed because the comparison is about the removed "[m]", not about a blank in front of it.
  EXPECT_EQ(level->Field_LongLocalizeStrings()->GetString(gstr_english).trimmed(), QStringLiteral("Level"));
}

TEST_F(FieldUnitSystem, ListDisplayDecimalsFollowTheViewOfTheUnitSystem) {
  TGClass_FieldDef* f = DepthInMeters();
  // The field's own format has 3 decimals and the view's has 2, so each result shows which format
  // was used. The database query takes no unit system and reads the field's own.
  f->SetField_Fmt(QStringLiteral("10.3"));
  EXPECT_EQ(List->GetNumericDisplayDecimals(0, FieldUnitSystemUnit, kUS), 2);
  EXPECT_EQ(List->GetNumericDisplayDecimals(0, FieldUnitSystemUnit, QString()), 3);
  EXPECT_EQ(List->GetDatabaseUnitDisplayDecimals(0), 3);
}
