// The depth scale beside a borehole log: its stored settings (no property 7 of the axis,
// the help tick's own length, the cross-section range, a pasted font), its width, step and
// labels in the four counting modes, the user range and the start at 0, help ticks,
// alternating rectangles, labels without main ticks, and the checked divisors and tick
// count. A 100 m scale (1 m is 100 page units) and a measurer of 10 units a character.
#include <gtest/gtest.h>

#include <QSet>
#include <chrono>
#include <cmath>
#include <tuple>

#include "MasterLogTest.h"
#include "base/NumberText.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "support/TestSupport.h"

namespace {

using namespace logtest;

class FixedMeasurer : public TTextMeasurer {
 public:
  QSize TextExtent(const TDeviceContext&, const QString& Text) const override { return QSize(10 * int(Text.size()), 20); }
  qint32 LineHeight(const TDeviceContext&) const override { return 20; }
};

// A depth scale whose object stands at a given elevation.
class TGClass_ElevatedDepthScale : public TGClass_DrawDepthScale {
  QUARLO_CLASS(TGClass_ElevatedDepthScale, TGClass_DrawDepthScale)
 public:
  double ScaleElevation() override { return UseElevation ? Elevation : TGClass_DrawDepthScale::ScaleElevation(); }
  bool UseElevation = false;
  double Elevation = 0;

 protected:
  TGClass_ElevatedDepthScale() = default;
};

class DepthScale : public MasterLogTest {
 protected:
  void SetUp() override {
    SetUpMasterLog(400, 1000);
    RegisterQuarloClassTable({{TGClass_ElevatedDepthScale::StaticClass(), QuarloNoForms, 60540}});
    scale = TGClass_ElevatedDepthScale::CreateRoot();
    log->LogParams()->LogText()->Schriftart()->TextMeasurer = &measurer;
    PlaceColumn(*scale, 100, 200);
    scale->DrawParam()->GetText()->GetSchriftart()->TextMeasurer = &measurer;
    pictures.Layers = {{0, 5, Sign(1, 0x00FFFF), QString()}};
    pictures.Info.MaxDepth = 5;
  }
  void TearDown() override {
    scale.reset();
    MasterLogTest::TearDown();
  }
  void Build() {
    log->CreateElementPictures();
    log->CalcDraw(nullptr);
    ASSERT_TRUE(log->CalcOK) << int(log->CalcError);
    scale->CalcDraw(nullptr);
  }
  void Draw() {
    dc.Clear();
    scale->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  }
  QStringList Labels() const { return scale->LastDrawnLabels; }
  void Elevation(double AElevation) {
    scale->UseElevation = true;
    scale->Elevation = AElevation;
  }
  TGClass_DepthScaleAxis* Axis() const { return scale->DrawParam()->GetAxis(); }
  TGClass_DepthScaleGraphic* Look() const { return scale->DrawParam()->GetGraphic(); }
  // The horizontal segments drawn from x, by their y.
  QList<qint32> TicksFrom(qint32 X, qint32 Length) const {
    QList<qint32> ys;
    for (const QLine& l : dc.Segments())
      if (l.y1() == l.y2() && std::min(l.x1(), l.x2()) == X && std::abs(l.x2() - l.x1()) == Length) ys << l.y1();
    return ys;
  }
  FixedMeasurer measurer;
  TQuarloPtr<TGClass_ElevatedDepthScale> scale;
};

TEST_F(DepthScale, TheAxisStoresTwelvePropertiesWithoutASeventh) {
  TQuarloPtr<TGClass_DepthScaleAxis> axis = TGClass_DepthScaleAxis::CreateRoot();
  EXPECT_EQ(QuarloDeclaredRows(TGClass_DepthScaleAxis::StaticClass()).Find(7), nullptr);
  axis->SetDirection(dsc_absolute);
  axis->SetUserRange(true);
  axis->SetRangeFrom(3.5);
  axis->SetRangeTo(-7.25);
  axis->SetStep(0.5);
  axis->SetAnzahlTeil(4);
  axis->SetUseAnzahlHaupt(true);
  axis->SetAnzahlHaupt(7);
  axis->SetUseObjectAngle(true);
  axis->SetStartByNull(true);
  axis->SetCrossSectionHeight(true);
  axis->SetScaleAxisUnit(su_ft);
  TQuarloPtr<TGClass_DepthScaleAxis> copy = TGClass_DepthScaleAxis::CreateRoot();
  ASSERT_TRUE(copy->LoadQuarloClassFromBytes(axis->SaveQuarloClassToBytes()));
  EXPECT_EQ(copy->Direction(), dsc_absolute);
  EXPECT_TRUE(copy->UserRange());
  EXPECT_DOUBLE_EQ(copy->RangeFrom(), 3.5);
  EXPECT_DOUBLE_EQ(copy->RangeTo(), -7.25);
  EXPECT_DOUBLE_EQ(copy->Step(), 0.5);
  EXPECT_EQ(copy->AnzahlTeil(), 4);
  EXPECT_TRUE(copy->UseAnzahlHaupt());
  EXPECT_EQ(copy->AnzahlHaupt(), 7);
  EXPECT_TRUE(copy->UseObjectAngle());
  EXPECT_TRUE(copy->StartByNull());
  EXPECT_TRUE(copy->CrossSectionHeight());
  EXPECT_EQ(copy->ScaleAxisUnit(), su_ft);
}

TEST_F(DepthScale, ANewHelpTickIsFifteenLongAndAMainTickKeepsTen) {
  TQuarloPtr<TGClass_DepthScale> ds = TGClass_DepthScale::CreateRoot();
  EXPECT_EQ(ds->GetGraphic()->GetMainTick()->TickLength(), 10);
  EXPECT_EQ(ds->GetGraphic()->GetHelpTick()->TickLength(), 15);
  EXPECT_EQ(ds->GetGraphic()->RectangleWidth(), 10);
  EXPECT_EQ(ds->GetText()->AnzKomma(), 1);
  EXPECT_EQ(ds->GetAxis()->AnzahlHaupt(), 2);
  // A loaded help tick keeps its stored length.
  ds->GetGraphic()->GetHelpTick()->SetTickLength(3);
  TQuarloPtr<TGClass_DepthScale> copy = TGClass_DepthScale::CreateRoot();
  ASSERT_TRUE(copy->LoadQuarloClassFromBytes(ds->SaveQuarloClassToBytes()));
  EXPECT_EQ(copy->GetGraphic()->GetHelpTick()->TickLength(), 3);
  EXPECT_EQ(copy->GetGraphic()->GetMainTick()->GetUserClassName(), ResStr(3056));
  EXPECT_EQ(copy->GetGraphic()->GetHelpTick()->GetUserClassName(), ResStr(3057));
}

TEST_F(DepthScale, ACrossSectionSetsItsHeightRangeFromTopToBottom) {
  Axis()->CheckCrossSectionHeight(80, 120);
  EXPECT_TRUE(Axis()->UserRange());
  EXPECT_DOUBLE_EQ(Axis()->RangeFrom(), 120);
  EXPECT_DOUBLE_EQ(Axis()->RangeTo(), 80);
}

TEST_F(DepthScale, APastedFontChangesOnlyTheLabelFont) {
  TGClass_DepthScaleText* text = scale->DrawParam()->GetText();
  text->SetTickOrientation(dsto_left);
  text->SetAnzKomma(3);
  TQuarloPtr<TGClass_Font> font = TGClass_Font::CreateRoot();
  font->SetFontSize(17);
  TTG_ClipboardInfo info;
  text->GetClipboardInfo(TGClass_Font::StaticClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Contains(tclpo_PasteClass));
  EXPECT_EQ(info.ItemClassName, ResStr(1022));
  text->ExecutePasteFromClipboard(font.get(), tclpo_CopyClass);
  EXPECT_NE(text->GetSchriftart()->FontSize(), 17);
  text->ExecutePasteFromClipboard(font.get(), tclpo_PasteClass);
  EXPECT_EQ(text->GetSchriftart()->FontSize(), 17);
  EXPECT_EQ(text->GetTickOrientation(), dsto_left);
  EXPECT_EQ(text->AnzKomma(), 3);
  EXPECT_EQ(scale->PrintFrameTickSide(), dsto_left);
}

TEST_F(DepthScale, TheWidthIsAtLeastFiftyAndTwoHundredWhenNotGiven) {
  for (const auto& [asked, width] : {std::pair{-1, 200}, std::pair{30, 50}, std::pair{50, 50}, std::pair{321, 321}}) {
    qint32 w = 0, y1 = 1, y2 = 1;
    EXPECT_TRUE(scale->GetMinElWide(asked, w, y1, y2));
    EXPECT_EQ(w, width) << asked;
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 0);
  }
}

TEST_F(DepthScale, AStepOfZeroOrBelowIsOne) {
  for (double step : {0.0, -2.0, 2.5}) {
    Axis()->SetStep(step);
    Build();
    ASSERT_TRUE(scale->CalcOK);
    EXPECT_DOUBLE_EQ(scale->UsedStep, step > 0 ? step : 1) << step;
  }
}

TEST_F(DepthScale, TheLabelWidthIsMeasuredOnFourToThirtyCharacters) {
  // The ticks -2 to 7 of the page 0 to 5 m without decimals: "-2" is the longest.
  scale->DrawParam()->GetText()->SetAnzKomma(0);
  Build();
  EXPECT_EQ(scale->MeasuredLabelLength, 2);
  EXPECT_EQ(scale->GetBasic()->XWide(), 20 + 20);
  // No page shows anything: four "8".
  Axis()->SetUserRange(true);
  Axis()->SetRangeFrom(900);
  Axis()->SetRangeTo(1000);
  Build();
  EXPECT_EQ(scale->MeasuredLabelLength, 4);
  EXPECT_EQ(scale->GetBasic()->XWide(), 40 + 20);
  // Labels of more than 30 characters (heights near 1e13 with 18 decimals) are measured as
  // 30; the rectangles add their width.
  Axis()->SetUserRange(false);
  Axis()->SetDirection(dsc_absolute);
  scale->DrawParam()->GetText()->SetAnzKomma(18);
  Look()->SetDrawType(dsdt_rectangles);
  Elevation(1e13);
  Build();
  EXPECT_GT(scale->TickLabel(0).size(), 30);
  EXPECT_EQ(scale->MeasuredLabelLength, 30);
  EXPECT_EQ(scale->GetBasic()->XWide(), 300 + 10 + 20);
}

TEST_F(DepthScale, ScaleWithTicksToTheLeftKeepsItsRightEdge) {
  scale->DrawParam()->GetText()->SetTickOrientation(dsto_left);
  Build();
  EXPECT_EQ(scale->GetBasic()->XPos() + scale->GetBasic()->XWide(), 300);
  EXPECT_EQ(scale->GetBasic()->XWide(), 60);
  scale->DrawParam()->GetText()->SetTickOrientation(dsto_right);
  scale->SetElementPosition(100, 100, 200, 2500);
  Build();
  EXPECT_EQ(scale->GetBasic()->XPos(), 100);
}

TEST_F(DepthScale, FixedTickLengthsWidenTheScaleAndAShorterHelpTickKeepsThatWidth) {
  // Labels of two characters make the scale 40 wide; a fixed main tick of 100 widens it to
  // 100, and a fixed help tick of 80 then fits in that width and changes nothing.
  scale->DrawParam()->GetText()->SetAnzKomma(0);
  for (const auto& [mainLength, helpLength, width] :
       {std::tuple{100, 80, 100}, std::tuple{80, 100, 100}, std::tuple{30, 20, 40}}) {
    for (TGClass_TickLine* tick : {Look()->GetMainTick(), Look()->GetHelpTick()}) tick->SetAutoLength(false);
    Look()->GetMainTick()->SetTickLength(quint8(mainLength));
    Look()->GetHelpTick()->SetTickLength(quint8(helpLength));
    scale->SetElementPosition(100, 100, 200, 2500);
    Build();
    ASSERT_TRUE(scale->CalcOK);
    EXPECT_EQ(scale->GetBasic()->XWide(), width) << mainLength << " " << helpLength;
  }
}

TEST_F(DepthScale, TheFourCountingModesLabelTheirTicks) {
  Build();
  EXPECT_EQ(scale->TickLabel(0), FloatToStrFixed(0, 1));
  EXPECT_EQ(scale->TickLabel(3), FloatToStrFixed(3, 1));
  Axis()->SetDirection(dsc_up);
  EXPECT_EQ(scale->TickLabel(0), u'-' + FloatToStrFixed(0, 1));
  EXPECT_EQ(scale->TickLabel(2), u'-' + FloatToStrFixed(2, 1));
  // Absolute heights from an elevation of 105.3 with a step of 2.
  Axis()->SetDirection(dsc_absolute);
  Axis()->SetStep(2);
  Elevation(105.3);
  Build();
  ASSERT_TRUE(scale->CalcOK);
  EXPECT_DOUBLE_EQ(scale->StartNN, 104);
  scale->DrawParam()->GetText()->SetAnzKomma(0);
  EXPECT_EQ(scale->TickLabel(0), QStringLiteral("104"));
  EXPECT_EQ(scale->TickLabel(1), QStringLiteral("102"));
  EXPECT_EQ(scale->TickLabel(2), QStringLiteral("100"));
  double label = 0, depth = 0;
  scale->TickValue(1, label, depth);
  EXPECT_NEAR(depth, 3.3, 1e-9);
  // The automatic step: a page of 24 m in two intervals.
  Axis()->SetDirection(dsc_down);
  Axis()->SetUseAnzahlHaupt(true);
  Build();
  EXPECT_GT(scale->UsedStep, 1);
}

TEST_F(DepthScale, TheAutomaticStepLabelsEachTickWithItsOwnValue) {
  // From a step of metres down to steps below a metre: the tick values are rounded at the
  // step's own digit, so every drawn label is a multiple of the step and no two are alike.
  scale->DrawParam()->GetText()->SetAnzKomma(2);
  Axis()->SetUseAnzahlHaupt(true);
  for (const int intervals : {10, 50, 200}) {
    Axis()->SetAnzahlHaupt(quint8(intervals));
    Build();
    ASSERT_TRUE(scale->CalcOK) << intervals;
    const double step = scale->UsedStep;
    ASSERT_GT(step, 0) << intervals;
    for (const qint64 m : {1, 3, 7})
      EXPECT_EQ(scale->TickLabel(m), FloatToStrFixed(double(m) * step, 2)) << intervals << " tick " << m;
    Draw();
    const QStringList labels = Labels();
    ASSERT_GE(labels.size(), 2) << intervals << " step " << step << " " << labels.join(u' ').toStdString();
    EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size()) << labels.join(u' ').toStdString();
  }
}

TEST_F(DepthScale, AUserRangeShowsOnlyItsPartAndMovesTheAxisStartDown) {
  Build();
  Axis()->SetUserRange(true);
  Axis()->SetRangeFrom(10);
  Axis()->SetRangeTo(20);
  scale->GetBasic()->SetYWide(5000);  // as high as the page's 50 m
  double beg = 0, end = 50;
  qint32 offset = 0;
  EXPECT_FALSE(scale->CalcScaleRange(beg, end, offset));
  EXPECT_DOUBLE_EQ(beg, 10);
  EXPECT_DOUBLE_EQ(end, 20);
  EXPECT_EQ(offset, 1000);
  // A range wholly below the page and its room: nothing.
  Axis()->SetRangeFrom(60);
  Axis()->SetRangeTo(70);
  beg = 0, end = 50, offset = 0;
  EXPECT_TRUE(scale->CalcScaleRange(beg, end, offset));
  // Without a user range a page from -2 m starts the scale at 0 when asked.
  Axis()->SetUserRange(false);
  for (bool byNull : {false, true}) {
    Axis()->SetStartByNull(byNull);
    beg = -2, end = 5, offset = 0;
    EXPECT_FALSE(scale->CalcScaleRange(beg, end, offset));
    EXPECT_DOUBLE_EQ(beg, byNull ? 0 : -2);
    EXPECT_EQ(offset, byNull ? 200 : 0);
  }
}

TEST_F(DepthScale, FourHelpTicksStandAtFifths) {
  Axis()->SetAnzahlTeil(4);
  Build();
  Draw();
  const qint32 top = log->GetBasic()->YPos() + log->GetBasic()->BasePY();
  const QList<qint32> help = TicksFrom(100, 15);
  for (qint32 y : {20, 40, 60, 80, 120, 480}) EXPECT_TRUE(help.contains(top + y)) << y;
  EXPECT_FALSE(help.contains(top + 100));
  EXPECT_EQ(help.size(), 5 * 4);
}

// The page range is the frame's answer over its depth columns: a log that starts 2 m above
// ground is labelled from -2 m at its top (not from 0 at its null line).
TEST_F(DepthScale, APageFollowsTheRangeTheFrameAnswers) {
  pictures.Layers = {{-2, 5, Sign(1, 0x00FFFF), QString()}};
  Build();
  ASSERT_TRUE(scale->CalcOK) << int(scale->CalcError);
  double beg = 0, end = 0;
  qint32 offset = 0;
  frame->CALC_GetPageDepthRange(1, beg, end, offset);
  EXPECT_DOUBLE_EQ(beg, -2);
  EXPECT_DOUBLE_EQ(end, 5);
  // The log grew upwards to show the 2 m above its null line: the page starts at its top.
  ASSERT_EQ(log->GetBasic()->BasePY(), 200);
  const qint32 top = log->GetBasic()->YPos();
  EXPECT_EQ(offset, top - frame->GetBasic()->YPos());
  Draw();
  QStringList expected;
  for (int m = -2; m <= 5; ++m) expected << FloatToStrFixed(m, 1);
  EXPECT_EQ(Labels(), expected);
  const QList<qint32> ticks = TicksFrom(100, Look()->GetMainTick()->TickLength());
  ASSERT_FALSE(ticks.isEmpty());
  EXPECT_EQ(ticks.first(), top);
  EXPECT_TRUE(ticks.contains(top + 200)) << "0 m, 2 m below the top";
}

TEST_F(DepthScale, RectanglesAlternateByTheirTickNumberAlsoOnACutPage) {
  Look()->SetDrawType(dsdt_rectangles);
  Build();
  Draw();
  const qint32 top = log->GetBasic()->YPos() + log->GetBasic()->BasePY();
  auto filledTops = [&] {
    QList<qint32> tops;
    for (const QString& c : dc.CallsNamed({QStringLiteral("Rectangle"), QStringLiteral("FillRect")}))
      if (const qint32 t = c.section(u' ', 2, 2).toInt(); !tops.contains(t)) tops << t;
    return tops;
  };
  // Odd ticks close the filled segments 0-1, 2-3 and 4-5 m.
  QList<qint32> tops = filledTops();
  EXPECT_EQ(tops, (QList<qint32>{top, top + 200, top + 400}));
  // A range starting at 3.5 m: the segment 3-4 m is even, so the first filled one is 4-5 m.
  Axis()->SetUserRange(true);
  Axis()->SetRangeFrom(3.5);
  Axis()->SetRangeTo(5);
  Build();
  Draw();
  tops = filledTops();
  EXPECT_EQ(tops, (QList<qint32>{top + 400}));
}

TEST_F(DepthScale, WithoutMainTicksTheLabelsStillStand) {
  for (const bool tick : {true, false}) {
    Look()->GetMainTick()->SetAutoLength(tick);
    Look()->GetMainTick()->SetTickLength(0);
    Build();
    Draw();
    const qint32 length = scale->GetBasic()->XWide();
    EXPECT_EQ(TicksFrom(100, length).isEmpty(), !tick);
    QStringList expected;
    for (int m = 0; m <= 5; ++m) expected << FloatToStrFixed(m, 1);
    EXPECT_EQ(Labels(), expected);
  }
}

TEST_F(DepthScale, ATinyStepOrNoScaleGivesTheErrorFrameAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  Axis()->SetStep(1e-9);
  Build();
  EXPECT_FALSE(scale->CalcOK);
  EXPECT_EQ(scale->CalcError, QLCE_TooManyTicks);
  Draw();
  EXPECT_EQ(scale->LastErrorFrameColor, 0xFF00FF);
  TQL_ProblemInfo problem;
  scale->GetProblemInfo(problem);
  EXPECT_EQ(problem.ProblemMsg, 20340);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  // The largest step that still fits the cap works.
  Axis()->SetStep(5.0 / double(kMaxDepthScaleTicks - 10));
  Build();
  EXPECT_TRUE(scale->CalcOK);
  // An output scale of 0.
  Axis()->SetStep(1);
  Build();
  frame->Scale->SetScale(0);
  scale->CalcDraw(nullptr);
  EXPECT_FALSE(scale->CalcOK);
  EXPECT_DOUBLE_EQ(scale->AxisOutScale(), 0);
  Draw();
  EXPECT_EQ(scale->LastErrorFrameColor, 0xFF00FF);
  // Without a master; without a data object the frame is blue.
  frame->Scale->SetScale(100);
  frame->Master = nullptr;
  scale->CalcDraw(nullptr);
  EXPECT_EQ(scale->CalcError, QLCE_NoUsableMaster);
  frame->Object.reset();
  Draw();
  EXPECT_EQ(scale->LastErrorFrameColor, 0xFF0000);
}

}  // namespace
