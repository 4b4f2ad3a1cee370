// The document's questions about its frames and the layout's special function: whether the
// geothermal search is switched on, whether a frame shows an object, and the world
// coordinates of every element after a projection change.
#include <cmath>

#include "DocumentTestSupport.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_QVC_Selectors.h"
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

// A single-object frame that counts its data refreshes.
class TGClass_RefreshCountingFrame : public TGClass_SObjectFrame {
  QUARLO_CLASS(TGClass_RefreshCountingFrame, TGClass_SObjectFrame)
 public:
  void DATA_Refresh(bool ClearFrameQueryParams) override {
    ++Refreshes;
    LastClearedParams = ClearFrameQueryParams;
  }
  int Refreshes = 0;
  bool LastClearedParams = false;

 protected:
  TGClass_RefreshCountingFrame() = default;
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

// The quick view's co-ordinates belong to the document while the geothermal search is on:
// they show the stored search point, and a change writes it back as numbers of the general
// format and makes the first single-object frame search again.
TEST_F(GraphicSpecialFunctions, TheQuickViewCoordinatesAreTheSearchPoint) {
  RegisterQuarloClassTable({{TGClass_RefreshCountingFrame::StaticClass(), QuarloNoForms, 60992}});
  auto* first = Add<TGClass_RefreshCountingFrame>(0, 0, 500, 500, QLOT_SObjectFrame);
  auto* second = Add<TGClass_RefreshCountingFrame>(600, 0, 500, 500, QLOT_SObjectFrame);
  TGClass_StringList* parameters = graphic->GetGraphicExtConfig()->GraphicExtParameters();
  TQuarloPtr<TGClass_QVC_Coordinates> coordinates = TGClass_QVC_Coordinates::CreateRoot();
  EXPECT_EQ(graphic->QView_GetQVClassHandler(coordinates.get()), nullptr) << "no special function";

  parameters->SetValue(QStringLiteral("SpecialFunction"), QStringLiteral("RAZUZUDIZODUDA"));
  parameters->SetValue(QStringLiteral("SearchX"), QStringLiteral(" 3500000,5"));
  parameters->SetValue(QStringLiteral("SearchY"), QStringLiteral("5500000.25"));
  // A conversion of the point is the search's own: the quick view keeps the stored system, so
  // writing the point back does not convert it twice.
  parameters->SetValue(QStringLiteral("SourceEPSG"), QStringLiteral("31467"));
  parameters->SetValue(QStringLiteral("DestEPSG"), QStringLiteral("25832"));
  EXPECT_EQ(graphic->QView_GetQVClassHandler(coordinates.get()), graphic.get());
  graphic->QView_PrepareClass(coordinates.get());
  EXPECT_DOUBLE_EQ(coordinates->X(), 3500000.5);
  EXPECT_DOUBLE_EQ(coordinates->Y(), 5500000.25);
  EXPECT_EQ(first->Refreshes, 0) << "preparing searches nothing";

  const struct {
    double x, y;
    const char *storedX, *storedY;
  } cases[] = {
      {3500000.5, 5500000.25, "3500000.5", "5500000.25"},
      {1e13, -0.000125, "10000000000000", "-0.000125"},      // no exponent
      {1234567.891234567, 2.0 / 3.0, "1234567.89123", "0.666666666667"},  // 12 significant digits
  };
  int refreshes = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storedX);
    coordinates->SetX(c.x);
    coordinates->SetY(c.y);
    graphic->QView_DoPropChange(coordinates.get(), 321);
    EXPECT_EQ(parameters->GetValue(QStringLiteral("SearchX")), QString::fromLatin1(c.storedX));
    EXPECT_EQ(parameters->GetValue(QStringLiteral("SearchY")), QString::fromLatin1(c.storedY));
    EXPECT_EQ(first->Refreshes, ++refreshes);
    EXPECT_TRUE(first->LastClearedParams);
    EXPECT_EQ(second->Refreshes, 0) << "only the first frame searches again";
    // The written point reads back unchanged.
    graphic->QView_PrepareClass(coordinates.get());
    EXPECT_DOUBLE_EQ(coordinates->X(), QString::fromLatin1(c.storedX).toDouble());
  }
  EXPECT_EQ(parameters->GetValue(QStringLiteral("SourceEPSG")), QStringLiteral("31467")) << "other keys kept";

  parameters->SetValue(QStringLiteral("SearchX"), QStringLiteral("east"));
  graphic->QView_PrepareClass(coordinates.get());
  EXPECT_TRUE(std::isnan(coordinates->X())) << "a text that is no number";
}
