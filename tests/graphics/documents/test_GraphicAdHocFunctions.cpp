// The document's questions about its frames and the layout's special function: whether the
// geothermal search is switched on, whether a frame shows an object, and the world
// coordinates of every element after a projection change.
#include "DocumentTestSupport.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "objectmodel/TG_ValueLists.h"
#include "project/TG_ProjectParams.h"

using namespace doctest;

namespace {

// Counts its world-coordinate calculations.
class TGClass_WorldElement : public TGClass_DocElement {
  QUARLO_CLASS(TGClass_WorldElement, TGClass_DocElement)
 public:
  void CalcWorldCoord() override {
    ++WorldCalculations;
    TGClass_DocElement::CalcWorldCoord();
  }
  int WorldCalculations = 0;

 protected:
  TGClass_WorldElement() = default;
};

using GraphicSpecialFunctions = DocumentTest;

}  // namespace

TEST_F(GraphicSpecialFunctions, TheGeothermalSearchIsNamedInTheExtensionParametersInAnyCase) {
  TGClass_StringList* parameters = graphic->GetGraphicExtConfig()->GraphicExtParameters();
  EXPECT_FALSE(graphic->AdHocSpecialFunctionVIRAGeothermic());
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"RAZUZUDIZODUDA", true}, {"razuzudizoduda", true}, {" RaZuZuDiZoDuDa ", true},
               {"RAZUZUDIZODUD", false}, {"OTHER", false}};
  for (const auto& c : cases) {
    parameters->SetValue(QStringLiteral("SpecialFunction"), QString::fromLatin1(c.value));
    EXPECT_EQ(graphic->AdHocSpecialFunctionVIRAGeothermic(), c.on) << c.value;
  }
  parameters->SetValue(QStringLiteral("SpecialFunction"), QString());
  parameters->SetValue(QStringLiteral("SearchX"), QStringLiteral("RAZUZUDIZODUDA"));
  EXPECT_FALSE(graphic->AdHocSpecialFunctionVIRAGeothermic()) << "only the special function's key counts";
}

TEST_F(GraphicSpecialFunctions, AJoinedLocationIsOneThatATopLevelSingleObjectFrameLinks) {
  auto* frame = Add<TGClass_SObjectFrame>(0, 0, 500, 500, QLOT_SObjectFrame);
  frame->FrameParams()->GetProjectParams()->SetPVString(1, QStringLiteral("P00012"));
  frame->FrameParams()->SetLocationID(7);
  EXPECT_FALSE(graphic->HasJoinedLoc(QStringLiteral("P00012"), 7)) << "not connected";
  frame->SetConnectionType(QLSCon_Link);
  EXPECT_TRUE(graphic->HasJoinedLoc(QStringLiteral("P00012"), 7));
  EXPECT_FALSE(graphic->HasJoinedLoc(QStringLiteral("P00012"), 8));
  EXPECT_FALSE(graphic->HasJoinedLoc(QStringLiteral("P00013"), 7));
  // A multi-object frame answers nothing.
  frame->SetConnectionType(QLSCon_Empty);
  Add<TGClass_MObjectFrame>(600, 0, 500, 500, QLOT_MObjectFrame);
  EXPECT_FALSE(graphic->HasJoinedLoc(QStringLiteral("P00012"), 7));
}

TEST_F(GraphicSpecialFunctions, EveryTopLevelElementRecalculatesItsWorldCoordinates) {
  RegisterQuarloClassTable({{TGClass_WorldElement::StaticClass(), QuarloNoForms, 60991}});
  auto* a = Add<TGClass_WorldElement>(0, 0, 10, 10);
  auto* b = Add<TGClass_WorldElement>(20, 0, 10, 10);
  a->WorldCalculations = b->WorldCalculations = 0;  // placing them calculated once
  graphic->CalcAllWorldCoord();
  EXPECT_EQ(a->WorldCalculations, 1);
  EXPECT_EQ(b->WorldCalculations, 1);
}
