// The ground-description classes answer a location object through the interfaces the object
// asks them by.
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_QuarloObject.h"

namespace {
// The fixture builds a ground description with two boreholes and one sample, then reaches it from
// the base class through an interface, as a location object does. The tests call through that
// interface and look at the effect on the boreholes and the sample.
class ObjectGroundDescription : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    Root = TGClass_UGL_ObjectGroundDescription::CreateRoot();
    First = AddItemOf<TGClass_UGL_Borehole>(Root->UGL_Boreholes());
    First->SetDescriptionTypeMacro(QStringLiteral("TYPEA"));
    Second = AddItemOf<TGClass_UGL_Borehole>(Root->UGL_Boreholes());
    Second->SetDescriptionTypeMacro(QStringLiteral("TYPEB"));
    Sample = AddItemOf<TGClass_UGL_Sample>(Second->SampleData()->UGL_Samples());
    // The identifier is made of the project PRJ001, the object number 0001 and the sample's own
    // part 00001X.
    Sample->SetINVID(QStringLiteral("PRJ001000100001X"));
    // The object reaches the description only as class data of a table.
    TG_Quarlo* asClassData = Root.get();
    Ground = dynamic_cast<IQuarloObjectGroundDescription*>(asClassData);
    ASSERT_NE(Ground, nullptr);
  }
  // Root owns the whole tree. The plain pointers below refer into it and are valid only as long as
  // it lives.
  TQuarloPtr<TGClass_UGL_ObjectGroundDescription> Root;
  TGClass_UGL_Borehole* First = nullptr;
  TGClass_UGL_Borehole* Second = nullptr;
  TGClass_UGL_Sample* Sample = nullptr;
  IQuarloObjectGroundDescription* Ground = nullptr;
};

TEST_F(ObjectGroundDescription, FindsTheBoreholeOfADescriptionTypeMacro) {
  EXPECT_EQ(Ground->UGL_FindBorehole(QStringLiteral("TYPEB")), Second);
  // An empty macro matches the first borehole, whatever its own macro is; with no boreholes the
  // answer is null.
  EXPECT_EQ(Ground->UGL_FindBorehole(QString()), First);
  EXPECT_EQ(Ground->UGL_FindBorehole(QStringLiteral("typeb")), nullptr);  // letter case counts
  EXPECT_EQ(Ground->UGL_FindBorehole(QStringLiteral("TYPEC")), nullptr);
  TG_Quarlo* borehole = Second;
  EXPECT_NE(dynamic_cast<IQuarloGroundDescriptionBorehole*>(borehole), nullptr);
  auto empty = TGClass_UGL_ObjectGroundDescription::CreateRoot();
  EXPECT_EQ(static_cast<IQuarloObjectGroundDescription*>(empty.get())->UGL_FindBorehole(QString()), nullptr);
}

TEST_F(ObjectGroundDescription, BoreholesWithoutAStandardMakeTheConfigurationInvalid) {
  // The fixture gives neither borehole a standard, which is enough for this answer.
  EXPECT_TRUE(Ground->UGL_InvalidConfigFile());
}

TEST_F(ObjectGroundDescription, MovesTheSamplesToTheNewObjectNumber) {
  // Only the leading project and number are exchanged: PRJ001 0001 becomes PRJ002 0007, with 7
  // padded to four places, and 00001X stays.
  Ground->UGL_ChangeSampleINVIDs(QStringLiteral("PRJ002"), 7);
  EXPECT_EQ(Sample->INVID(), QStringLiteral("PRJ002000700001X"));
  // A number without four places is refused and changes no sample.
  EXPECT_THROW(Ground->UGL_ChangeSampleINVIDs(QStringLiteral("PRJ003"), 10000), EQuarloError);
  EXPECT_THROW(Ground->UGL_ChangeSampleINVIDs(QStringLiteral("PRJ003"), -2), EQuarloError);
  EXPECT_EQ(Sample->INVID(), QStringLiteral("PRJ002000700001X"));
}

TEST_F(ObjectGroundDescription, ShowsEveryBoreholeInTheNewUnitSystem) {
  Ground->UGL_UnitSystemConvert(QStringLiteral("{US-GUID}"));
  EXPECT_EQ(First->CurrentUnitSystem(), QStringLiteral("{US-GUID}"));
  EXPECT_EQ(Second->CurrentUnitSystem(), QStringLiteral("{US-GUID}"));
}
}  // namespace
