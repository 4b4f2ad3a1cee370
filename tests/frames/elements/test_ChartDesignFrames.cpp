// The chart design frames: a design point entered relative to the diagram area or in axis
// values, the areas, symbols and texts of the design in axis values or as fractions; the
// conversions through the chart's axes, none on an empty axis range; filled from stored forms
// they write nothing.
#include <gtest/gtest.h>

#include "ElementFrameTestSupport.h"
#include "base/FormatSettings.h"
#include "frames/elements/FRM_ChartDesignFrames.h"
#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// A number typed as the user writes it (the decimal separator of the user's format).
QString Typed(const char* Text) {
  return QString::fromLatin1(Text).replace(u'.', QChar(FormatSettings().DecimalSeparator));
}

class ChartDesignFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    element = TGClass_DrawQXChart::CreateRoot();
    SetAxes(0, 10, 0, 100);
    Chart()->SetChartType(qxtXY);
  }
  TGClass_QXChart* Chart() const { return element->QXChart(); }
  TGClass_QXChartDesign* Design() const { return element->QXChartParams()->ChartDesign(); }
  // The user ranges of the XY chart's axes.
  void SetAxes(double X0, double X1, double Y0, double Y1) {
    for (auto [axis, from, to] : {std::tuple{Chart()->XYChart()->XAxis(), X0, X1},
                                  std::tuple{Chart()->XYChart()->YAxis(), Y0, Y1}}) {
      TGClass_ValueAxisParams* a = axis->AxisParams();
      a->SetUserRange(true);
      a->SetLogScale(false);
      a->SetSpiegel(false);
      a->SetUserVon(from);
      a->SetUserBis(to);
    }
  }
  TGClass_UserPolyLine* AddPoly() const {
    auto* p = AddItemOf<TGClass_UserPolyLine>(Design()->UserPolyLines());
    p->PolyPoints()->AddPoint(0, 0, 0.5, 0.25, false);
    p->PolyPoints()->AddPoint(0, 0, 0.1, 0.9, false);
    return p;
  }
  TGClass_PolyPoint* AddPoint() const { return AddPoly()->PolyPoints()->PointAt(0); }
  std::unique_ptr<TGFRM_PolyPointR01> PointFrame(TGClass_PolyPoint* P) {
    return MakeRegisteredFrame<TGFRM_PolyPointR01>(P, nullptr, "TGFRM_PolyPointR01", Host);
  }
  TQuarloPtr<TGClass_DrawQXChart> element;
  TFrameHost Host;
};

}  // namespace

// Outside an axis chart only the relative edits are enabled and the point is set to relative
// input; in an axis chart a stored axis input is kept. The help picture writes nothing.
TEST_F(ChartDesignFrames, PointOutsideAnAxisChartTurnsRelative) {
  struct Row {
    TCTO_DiagrammTyp Type;
    bool Axis;
  };
  for (const Row& r : {Row{qxtPiper, false}, Row{qxtTri, false}, Row{qxtXY, true}, Row{qxtGrain, true},
                       Row{qxtTimeLine, true}}) {
    SCOPED_TRACE(int(r.Type));
    Chart()->SetChartType(r.Type);
    TGClass_PolyPoint* p = AddPoint();
    p->SetUseX(false);
    p->SetUseY(false);
    auto frame = PointFrame(p);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->InAxisChart(), r.Axis);
    EXPECT_EQ(p->UseX(), !r.Axis);
    EXPECT_EQ(p->UseY(), !r.Axis);
    EXPECT_EQ(frame->rbt_UseXR->isEnabled(), r.Axis);
    EXPECT_EQ(frame->rbt_UseYR->isEnabled(), r.Axis);
    EXPECT_EQ(frame->REX->isEnabled(), !r.Axis);
    EXPECT_EQ(frame->REXR->isEnabled(), r.Axis);
    EXPECT_TRUE(Host.Codes().isEmpty());
  }
  TGFRM_PolyPointR01 help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_DOUBLE_EQ(help.REXR->Value(), 0.68);
  EXPECT_DOUBLE_EQ(help.REYR->Value(), 19.5884);
}

// The stored point in an XY chart: filling writes and posts nothing.
TEST_F(ChartDesignFrames, PointFilledFromItsStoredForm) {
  TGClass_PolyPoint* p = AddPoint();
  LoadFormFixture(*p, QStringLiteral("TGClass_PolyPoint"));
  const QByteArray before = p->SaveQuarloClassToBytes();
  auto frame = PointFrame(p);
  ASSERT_TRUE(frame);
  EXPECT_EQ(p->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_DOUBLE_EQ(frame->REX->Value(), std::clamp(p->RX(), -2.0, 2.0)) << "shown within the edit's range";
  EXPECT_DOUBLE_EQ(frame->REXR->Value(), p->XAxis());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_PolyPointR01")).isEmpty());
}

// XY chart: the axis input for X disables REX and enables REXR (no code); 0.68 there stores
// XAxis 0.68 and the converted RX (201); REX limits to -2 .. 2; on an empty axis range the
// relative value stays as it is.
TEST_F(ChartDesignFrames, PointAxisInputConvertsThroughTheChart) {
  TGClass_PolyPoint* p = AddPoint();
  auto frame = PointFrame(p);
  ASSERT_TRUE(frame);
  frame->rbt_UseXR->click();
  EXPECT_FALSE(p->UseX());
  EXPECT_FALSE(frame->REX->isEnabled());
  EXPECT_TRUE(frame->REXR->isEnabled());
  EXPECT_TRUE(Host.Codes().isEmpty());
  Type(frame->REXR, Typed("0.68"));
  EXPECT_DOUBLE_EQ(p->XAxis(), 0.68);
  EXPECT_NEAR(p->RX(), 0.068, 1e-9);
  EXPECT_NEAR(frame->REX->Value(), 0.068, 1e-9);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  frame->rbt_UseYR->click();
  Type(frame->REYR, QStringLiteral("25"));
  EXPECT_NEAR(p->RY(), 0.25, 1e-9);

  frame->rbt_UseX->click();
  Host.Clear();
  const std::pair<const char*, double> typed[] = {{"3", 2}, {"-7", -2}, {"0.5", 0.5}};
  for (const auto& [text, stored] : typed) {
    Type(frame->REX, Typed(text));
    EXPECT_DOUBLE_EQ(p->RX(), stored) << text;
  }
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201, 201}));

  // An empty X range: the axis value is stored, the relative value is not divided by zero.
  SetAxes(5, 5, 0, 100);
  frame->rbt_UseXR->click();
  Type(frame->REXR, QStringLiteral("3"));
  EXPECT_DOUBLE_EQ(p->XAxis(), 3);
  EXPECT_DOUBLE_EQ(p->RX(), 0.5);
  EXPECT_TRUE(std::isfinite(frame->REX->Value()));
}

// An area: without X-axis value parameters the switch is disabled but shows the stored flag;
// in an XY chart it converts every point to axis values and back; formula and decimals store
// without a code; the name posts 208; an empty axis range converts nothing.
TEST_F(ChartDesignFrames, AreaAbsoluteCoordinates) {
  TGClass_UserPolyLine* poly = AddPoly();
  LoadFormFixture(*poly, QStringLiteral("TGClass_UserPolyLine"));
  poly->SetAbsoluteCoords(true);
  Chart()->SetChartType(qxtPiper);
  const QByteArray before = poly->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_UserPolyline>(poly, nullptr, "TGFRM_UserPolyline", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(poly->SaveQuarloClassToBytes(), before);
  EXPECT_FALSE(frame->CBAbs->isEnabled());
  EXPECT_TRUE(frame->CBAbs->isChecked()) << "the area shows the stored flag";
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_UserPolyline")).isEmpty());

  Chart()->SetChartType(qxtXY);
  poly = AddPoly();
  frame = MakeRegisteredFrame<TGFRM_UserPolyline>(poly, nullptr, "TGFRM_UserPolyline", Host);
  ASSERT_TRUE(frame->CBAbs->isEnabled());
  frame->CBAbs->click();
  EXPECT_TRUE(poly->AbsoluteCoords());
  EXPECT_DOUBLE_EQ(poly->PolyPoints()->PointAt(0)->RX(), 5);
  EXPECT_DOUBLE_EQ(poly->PolyPoints()->PointAt(0)->RY(), 25);
  frame->CBAbs->click();
  EXPECT_NEAR(poly->PolyPoints()->PointAt(0)->RX(), 0.5, 1e-6);
  EXPECT_NEAR(poly->PolyPoints()->PointAt(0)->RY(), 0.25, 1e-6);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201}));

  SetAxes(5, 5, 7, 7);
  frame->CBAbs->click();
  EXPECT_DOUBLE_EQ(poly->PolyPoints()->PointAt(0)->RX(), 0.5) << "an empty range converts nothing";
  EXPECT_DOUBLE_EQ(poly->PolyPoints()->PointAt(0)->RY(), 0.25);
  Host.Clear();
  frame->EDFormula->setText(QStringLiteral("$YVALUE$ * 6  "));
  Type(frame->EdKomma, QStringLiteral("3"));
  EXPECT_EQ(poly->Formula(), QStringLiteral("$YVALUE$ * 6"));
  EXPECT_EQ(poly->Decimals(), 3);
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->EDName->setText(QStringLiteral("Zone A \t"));
  EXPECT_EQ(poly->Name(), QStringLiteral("Zone A"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{208});
}

// A symbol: disabled and unchecked without X-axis value parameters; to axis values and back
// returns the same fraction; an empty range keeps the position; a width of 3 stores 2.
TEST_F(ChartDesignFrames, SymbolPositionAndWidth) {
  auto* symbol = AddItemOf<TGClass_UserSymbol>(Design()->UserSymbols());
  LoadFormFixture(*symbol, QStringLiteral("TGClass_UserSymbol"));
  symbol->SetAbsoluteCoords(true);
  Chart()->SetChartType(qxtTri);
  const QByteArray before = symbol->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_UserSymbol>(symbol, nullptr, "TGFRM_UserSymbol", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(symbol->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(frame->CBAbs->isEnabled());
  EXPECT_FALSE(frame->CBAbs->isChecked());
  EXPECT_DOUBLE_EQ(frame->REX->Increment(), 1) << "the step follows the stored flag";
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_UserSymbol")).isEmpty());

  Chart()->SetChartType(qxtXY);
  symbol->SetAbsoluteCoords(false);
  symbol->SetRXPos(0.123456);
  symbol->SetRYPos(0.654321);
  frame->SetupEdits();
  ASSERT_TRUE(frame->CBAbs->isEnabled());
  frame->CBAbs->click();
  EXPECT_NEAR(symbol->RXPos(), 1.23456, 1e-9);
  EXPECT_NEAR(frame->REX->Value(), 1.2346, 1e-9);
  EXPECT_DOUBLE_EQ(frame->REX->Increment(), 1);
  frame->CBAbs->click();
  EXPECT_NEAR(symbol->RXPos(), 0.123456, 1e-4);
  EXPECT_NEAR(symbol->RYPos(), 0.654321, 1e-4);
  EXPECT_DOUBLE_EQ(frame->REX->Increment(), 0.01);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201}));

  SetAxes(3, 3, 4, 4);
  const double x = symbol->RXPos(), y = symbol->RYPos();
  frame->CBAbs->click();
  EXPECT_DOUBLE_EQ(symbol->RXPos(), x);
  EXPECT_DOUBLE_EQ(symbol->RYPos(), y);

  const std::pair<const char*, double> widths[] = {{"3", 2}, {"-5", -2}, {"0.25", 0.25}};
  for (const auto& [typed, stored] : widths) {
    Type(frame->REXWide, Typed(typed));
    EXPECT_DOUBLE_EQ(symbol->RXWide(), stored) << typed;
  }
  Type(frame->REYWide, QStringLiteral("3"));
  EXPECT_DOUBLE_EQ(symbol->RYWide(), 2);
}

// A text: a name holding "%LEG:" in any letter case disables the memo, renaming enables it at
// once; the memo's lines are stored with one CR, trailing blanks and breaks dropped.
TEST_F(ChartDesignFrames, TextMemoRuleAndLines) {
  auto* text = AddItemOf<TGClass_UserText>(Design()->UserTexts());
  LoadFormFixture(*text, QStringLiteral("TGClass_UserText"));
  const QByteArray before = text->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_UserText>(text, nullptr, "TGFRM_UserText", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(text->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_UserText")).isEmpty());
  const std::pair<const char*, bool> names[] = {
      {"%leg:1", false}, {"Legend %LEG:2", false}, {"%Leg:", false}, {"Label", true}, {"%LEG 3", true}};
  for (const auto& [name, enabled] : names) {
    frame->EDName->setText(QString::fromLatin1(name));
    EXPECT_EQ(frame->TextMemo->isEnabled(), enabled) << name;
  }
  Host.Clear();
  frame->TextMemo->setPlainText(QStringLiteral("Ca\nMg  \n\n"));
  EXPECT_EQ(text->GetText(), QStringLiteral("Ca\rMg"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  frame->SetupEdits();
  EXPECT_EQ(frame->TextMemo->blockCount(), 2);
  text->SetName(QString());
  frame->SetupEdits();
  EXPECT_EQ(frame->EDName->text(), QStringLiteral("Text")) << "the user class name while the name is empty";
  TGFRM_UserText help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.TextMemo->toPlainText(), QStringLiteral("Ca"));
}
