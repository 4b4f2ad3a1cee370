// The depths of a ground description in the units of the object type's depth field
// ("DEPTHTO") and sample-length field ("SMPLENGTH"), reached through the location object:
// symbols, shown values, input back into the stored unit, and the conversion in place.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "base/FormatSettings.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/UnitTestSystem.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"
#include "objecttypes/TG_Mask.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

using namespace objectfixture;

namespace {
const QString kUS = QString::fromLatin1(UnitSystemUSCustomaryGUID);
// One foot is 0.3048 m, so 1 m is about 3.28084 ft. The factor is written out independently of the
// unit system under test.
constexpr double kFeetPerMetre = 1 / 0.3048;

// Sets up a small length group as the global unit system and a GD table whose two depth fields
// behave differently: DEPTHTO has a view of its own for US customary units, SMPLENGTH has none.
// The PLAIN table has neither field and serves the fallback test.
class ObjectGroundUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    auto units = TGClass_GUnitSystem::CreateRoot();
    // Each unit is defined through one listed before it: ft is 12 in, in is 0.0254 m, so 1 ft is
    // 12 * 0.0254 = 0.3048 m, which agrees with kFeetPerMetre.
    AddTestGroup(*units, QStringLiteral("Länge"), {{"m", ""}, {"cm", "m/100"}, {"in", "0.0254*m"}, {"ft", "12*in"}});
    units->BuildUnitDictionary();
    // The dictionary is built before this line because the move leaves the local pointer empty.
    SetGlobalUnitSystem(std::move(units));
    Object = MakeObject(QStringLiteral("BOREHOLE"),
                        {{"GEN", 1, {"SHORTNAME"}}, {"GD", 2, {"DEPTHTO:N", "SMPLENGTH:N", "A"}}, {"PLAIN", 2, {"A"}}});
    Holder = Object->TABLES_TableNeeded(QStringLiteral("GD"));
    ASSERT_NE(Holder, nullptr);
    TGClass_FieldDefs* fields = Object->TableStructureOf(Holder)->FieldDefs();
    // Depths stored in metres, shown in feet with 3 decimals in US customary units.
    TGClass_FieldDef* depth = fields->FindFieldDef(QStringLiteral("DEPTHTO"));
    depth->SetField_Unit(QStringLiteral("m"));
    // The digit after the point gives the decimals: "8.2" shows 2.5 as 2.50.
    depth->SetField_Fmt(QStringLiteral("8.2"));
    TGClass_ParameterView* feet =
        QuarloCast<TGClass_ParameterViews>(depth->Field_ParameterViews())->AddView(QStringLiteral("ft"));
    feet->SetFormat(QStringLiteral("8.3"));
    // Listing the unit system in the view is what selects feet and the format "8.3" for it. Unit
    // systems not listed in a view keep the field's own unit and format.
    feet->UnitSystems()->AddString(kUS);
    // Sample lengths in centimetres with 1 decimal in every unit system.
    TGClass_FieldDef* length = fields->FindFieldDef(QStringLiteral("SMPLENGTH"));
    length->SetField_Unit(QStringLiteral("cm"));
    length->SetField_Fmt(QStringLiteral("8.1"));
    Borehole = Connect(Holder);
  }
  void TearDown() override {
    // The descriptions are released while the object and the global unit system still exist; only
    // then is the unit system taken away.
    Object->UGL_ReleaseGroundDescriptions();
    SetGlobalUnitSystem({});
  }
  // Gives the table a new ground description with one borehole and connects it to the object. The
  // borehole is returned as a bare pointer and lives as long as the table's class data.
  TGClass_UGL_Borehole* Connect(TGClass_Table* ATable) {
    ATable->SetTableClassData(TGClass_UGL_ObjectGroundDescription::CreateRoot().release());
    auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(ATable->TableClassData());
    TGClass_UGL_Borehole* borehole = AddItemOf<TGClass_UGL_Borehole>(ground->UGL_Boreholes());
    Object->UGL_ConnectGroundDescription(ATable);
    return borehole;
  }
  TGClass_UGL_Layer* AddLayer(TGClass_UGL_LayerData* AData, double ABottom) {
    TGClass_UGL_Layer* layer = AddItemOf<TGClass_UGL_Layer>(AData->UGL_Layers());
    layer->SetBottom(ABottom);
    return layer;
  }
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_Table* Holder = nullptr;
  TGClass_UGL_Borehole* Borehole = nullptr;
};

TEST_F(ObjectGroundUnits, TheObjectGivesTheFieldsOfTheDescriptionsTable) {
  ASSERT_NE(Borehole->FindDepthFieldDef(QStringLiteral("DEPTHTO")), nullptr);
  EXPECT_EQ(Borehole->FindDepthFieldDef(QStringLiteral("DEPTHTO"))->Field_Unit(), QStringLiteral("m"));
  EXPECT_EQ(Borehole->FindDepthFieldDef(QStringLiteral("NOSUCH")), nullptr);
  // No unit system is set for data input here, so the stored unit counts, and that is the metre.
  EXPECT_TRUE(Borehole->UIUnitSystemSI());
}

TEST_F(ObjectGroundUnits, DepthsAreShownInTheUnitOfTheUnitSystem) {
  // Both formats run through the same checks because the XML text must keep the decimal point even
  // where German settings show a comma.
  for (const TFormatSettings& fs : {TFormatSettings::English(), TFormatSettings::German()}) {
    SetFormatSettings(fs);
    Borehole->BaseEdit_SetUnitSystem(QString());
    EXPECT_EQ(Borehole->UnitSystemSymbol(false, -1), QStringLiteral("m"));
    EXPECT_EQ(Borehole->DepthValueToXML(2.5, false), QStringLiteral("2.50"));
    // Sample offsets are stored in metres and shown in centimetres.
    EXPECT_EQ(Borehole->UnitSystemSymbol(true, -1), QStringLiteral("cm"));
    // 0.25 m is 25 cm. The true argument selects the sample-length field and false the depth
    // field, each with its own unit and decimals.
    EXPECT_NEAR(Borehole->DepthValueToView(0.25, true), 25, 1e-9);
    EXPECT_EQ(Borehole->DepthValueToXML(0.25, true), QStringLiteral("25.0"));
    EXPECT_NEAR(Borehole->DepthValueFromView(25, true), 0.25, 1e-9);

    Borehole->BaseEdit_SetUnitSystem(kUS);
    EXPECT_EQ(Borehole->UnitSystemSymbol(false, -1), QStringLiteral("ft"));
    EXPECT_NEAR(Borehole->DepthValueToView(1, false), kFeetPerMetre, 1e-9);
    EXPECT_EQ(Borehole->DepthValueDisplayDecimals(false), 3);
    // 1 m is 3.28084 ft, rounded to the view's 3 decimals and not to the 2 of the field.
    EXPECT_EQ(Borehole->DepthValueToXML(1, false), QStringLiteral("3.281"));
    EXPECT_NEAR(Borehole->DepthValueFromView(kFeetPerMetre, false), 1, 1e-9);
  }
  SetFormatSettings(TFormatSettings::German());
  // Unlike the XML text, the text for display follows the format settings, hence the comma.
  // English is set again afterwards because the settings are global.
  EXPECT_EQ(Borehole->DepthValueToViewString(1, false), QStringLiteral("3,281"));
  SetFormatSettings(TFormatSettings::English());
}

// A new description shows its depths in the unit system the user enters data in, and input is
// in metres exactly when that unit system's depth unit is the metre (whatever is shown).
TEST_F(ObjectGroundUnits, DepthsStartInTheUnitSystemOfDataInput) {
  auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(Holder->TableClassData());
  ASSERT_NE(ground, nullptr);
  // Has to precede the creation of the second borehole, which takes its shown unit system from
  // this global name.
  SetCurrentUnitSystemName(kUS);
  TGClass_UGL_Borehole* second = AddItemOf<TGClass_UGL_Borehole>(ground->UGL_Boreholes());
  const QString shown = second->CurrentUnitSystem();
  const QString symbol = second->UnitSystemSymbol(false, -1);
  const bool metres = second->UIUnitSystemSI();
  // Switches only what the borehole shows. The answer of UIUnitSystemSI() stays false, since it
  // follows the global name and not the shown unit system.
  second->BaseEdit_SetUnitSystem(QString());
  const bool metresWhileShownInDatabaseUnits = second->UIUnitSystemSI();
  // The global name is put back before the checks, which is why the answers were kept in locals.
  // The last check asks the borehole again and gets true, now that the name is empty.
  SetCurrentUnitSystemName(QString());
  EXPECT_EQ(shown, kUS);
  EXPECT_EQ(symbol, QStringLiteral("ft"));
  EXPECT_FALSE(metres);
  EXPECT_FALSE(metresWhileShownInDatabaseUnits);
  EXPECT_TRUE(second->UIUnitSystemSI());
}

// A ground type's name macro is expanded in the unit system the user works in.
TEST_F(ObjectGroundUnits, NameMacrosOfGroundTypesAreExpandedInTheUnitSystemOfTheUser) {
  TGClass_TableStructure* structure = Object->TableStructureOf(Holder);
  ASSERT_NE(structure, nullptr);
  TQuarloPtr<TGClass_Record> record = TGClass_Record::CreateRoot();
  // The macro asks for the unit symbol of DEPTHTO and not for a value, so a record without content
  // is enough.
  const QString inDatabaseUnits = Object->UGL_TranslateRecordData(QStringLiteral("$DEPTHTO~$"), 0, *record, *structure);
  SetCurrentUnitSystemName(kUS);
  const QString inUSUnits = Object->UGL_TranslateRecordData(QStringLiteral("$DEPTHTO~$"), 0, *record, *structure);
  SetCurrentUnitSystemName(QString());
  EXPECT_EQ(inDatabaseUnits, QStringLiteral("m"));
  EXPECT_EQ(inUSUnits, QStringLiteral("ft"));
}

TEST_F(ObjectGroundUnits, ATableWithoutDepthFieldShowsDepthsAsStored) {
  // Connects a second table of the same object. Without DEPTHTO there is no unit to convert from,
  // so even US customary units leave the symbol m, the factor 1 and 2 decimals.
  TGClass_UGL_Borehole* plain = Connect(Object->TABLES_TableNeeded(QStringLiteral("PLAIN")));
  plain->BaseEdit_SetUnitSystem(kUS);
  EXPECT_EQ(plain->UnitSystemSymbol(false, -1), QStringLiteral("m"));
  EXPECT_DOUBLE_EQ(plain->DepthValueToView(1, false), 1);
  EXPECT_EQ(plain->DepthValueDisplayDecimals(false), 2);
  EXPECT_TRUE(plain->UIUnitSystemSI());
}

TEST_F(ObjectGroundUnits, ConvertingTheObjectConvertsTheStoredDepthsInPlace) {
  TGClass_UGL_Layer* main = AddLayer(Borehole->LayerData(), 1);
  TGClass_UGL_SubLayer* sub = AddItemOf<TGClass_UGL_SubLayer>(main->UGL_SubLayers());
  sub->SetTop(0.5);  // neither flagged as given: converted all the same
  sub->SetBottom(0.75);
  TGClass_UGL_Sample* sample = AddItemOf<TGClass_UGL_Sample>(Borehole->SampleData()->UGL_Samples());
  sample->SampleTop = 2;
  sample->SampleBottom = 3;
  // A layer inside a sample is a further level the conversion must reach. Its bottom of 0.5 m
  // becomes about 1.64 ft: it takes the depth unit, not the centimetres of the sample-length
  // field.
  TGClass_UGL_Layer* sampleLayer = AddLayer(sample->LayerData(), 0.5);

  // Into the unit system the values are in: only the shown unit system changes.
  Object->UGL_GroundDescription()->UGL_UnitSystemConvert(QString());
  EXPECT_DOUBLE_EQ(main->Bottom(), 1);

  // Unlike BaseEdit_SetUnitSystem(), which changes only the display, this rewrites the stored
  // numbers: a bottom of 1 becomes about 3.28, and the borehole then names US customary as its
  // unit system.
  Object->UGL_GroundDescription()->UGL_UnitSystemConvert(kUS);
  EXPECT_EQ(Borehole->CurrentUnitSystem(), kUS);
  EXPECT_NEAR(main->Bottom(), kFeetPerMetre, 1e-9);
  EXPECT_NEAR(sub->Top(), 0.5 * kFeetPerMetre, 1e-9);
  EXPECT_NEAR(sub->Bottom(), 0.75 * kFeetPerMetre, 1e-9);
  EXPECT_NEAR(sample->SampleTop, 2 * kFeetPerMetre, 1e-9);
  EXPECT_NEAR(sample->SampleBottom, 3 * kFeetPerMetre, 1e-9);
  EXPECT_NEAR(sampleLayer->Bottom(), 0.5 * kFeetPerMetre, 1e-9);
}
}  // namespace
