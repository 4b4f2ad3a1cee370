// The well design column against prepared drawing elements: its units and standards, its
// macro variables, the layout as master (base offsets, usable height, pages and their
// limit), the centre axis kept in place, the least width, the bands and centre lines, the
// hanging elements, the casing of diameter 0, the depth texts it never writes and the sizes
// of 0 that leave it with its error frame instead of a division.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>

#include "LogPicturesDouble.h"
#include "PageGraphicDouble.h"
#include "base/FormatSettings.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "platform/DeviceContext.h"
#include "support/TestPictureFolder.h"
#include "support/MagickColours.h"

namespace {

using namespace logtest;

// Sets up a well column inside a stand-alone log frame, feeds it drawing elements and checks what
// it calculated and drew. The elements come from the fixture's fill function, which
// pictures.FillWell calls, so a test swaps fill and then runs Build to get another well. Build
// creates the element pictures and calculates the layout; Draw then paints into a recording
// device, after which the well's Last... members and the recorded calls can be compared. Four
// tests go further than the default recording: two read pixels back from a painted image, one
// walks the groups of a vector export, and one compares the calls of a dragged outline with an
// expected recording.
TDrawSign Grey() {
  TDrawSign s;
  s.BackColor = 0x808080;
  return s;
}

// AFolge is the number of the piezometer the element belongs to, AHG and ALG are its upper and
// lower depth in metres, and ADum is its diameter in mm. The result is a bare new object: each
// caller hands it to CasingElements at once, or after setting a few more fields.
gp::TSVO_WellPic* Casing(quint8 AType, double AHG, double ALG, double ADum, double AWs = 0, quint8 AFolge = 1) {
  return new gp::TSVO_WellPic(AFolge, AHG, ALG, ADum, 0, AWs, Grey(), AType, 1, 1, 0);
}

// Rounds halves away from zero, as std::round does, so 12.5 gives 13.
qint32 WRound(double x) { return qint32(std::round(x)); }


// Whether every colour is within 12 of the colour value ARef (red in the low byte).
bool AllNear(const QList<std::array<int, 3>>& AColours, quint32 ARef) {
  // An empty list means that no pixel was read, so it must not count as a match; the loop below
  // would accept it.
  if (AColours.isEmpty()) return false;
  for (const auto& c : AColours)
    if (std::abs(c[0] - int(ARef & 0xFF)) >= 12 || std::abs(c[1] - int((ARef >> 8) & 0xFF)) >= 12 ||
        std::abs(c[2] - int((ARef >> 16) & 0xFF)) >= 12)
      return false;
  return true;
}

// Each test gets a fresh frame and well with a fixed scale, so the expected numbers can be worked
// out by hand. Positions are in tenths of a millimetre: at the vertical scale of 1:100 one metre
// takes 100 units, and at the horizontal 1:10 a diameter of 300 mm takes 300 units.
class DrawWell : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected texts such as 10.00 and 1.10 need the decimal point, whatever the locale of the
    // run.
    SetFormatSettings(TFormatSettings::English());
    RegisterGraphicColumnClasses();
    RegisterQuarloClassTable({{TGClass_LogTestFrame::StaticClass(), QuarloNoForms, 60470}});
    // The string resources are loaded once and stay for the later tests of the same process.
    if (!StringResources()) LoadAllStringResources();
    frame = TGClass_LogTestFrame::CreateRoot();
    // With automatic scaling on, the scale of 100 set below would not be a fixed basis for the
    // expected positions.
    frame->Scale->SetAutoScale(false);
    frame->Scale->SetAutoRange(true);
    frame->Scale->SetScale(100);
    well = TGClass_DrawWell::CreateRoot();
    // Frame and well refer to each other: the well finds its location and scale through its
    // parent, and the frame takes the well as its master. Both links have to be set before
    // anything is calculated.
    well->ParentQuarlo = frame.get();
    well->IsMaster = true;
    frame->Master = well.get();
    well->SetElementPosition(100, 100, 1000, 2500);
    // A well of 300 mm from -0.5 m to 30 m with one casing of 100 mm down to 10 m.
    fill = [](gp::TSVO_DrawWellElements& e) {
      e.MinDepth = -0.5;
      e.MaxDepth = 30;
      e.MaxWellDiameter = 300;
      e.CasingLeftStart = 150;
      e.BoreholeElements.Insert(new gp::TSVO_BackFillPic(-0.5, 30, 300, Grey(), -1));
      e.CasingElements.Insert(Casing(1, 0, 10, 100));
      e.DepthTexts.Add(10);
      e.HasWellDesignElements = true;
    };
    // The lambda reads the member fill when it is called and not here, so a test can assign a new
    // fill later without registering it again.
    pictures.FillWell = [this](gp::TSVO_DrawWellElements& e) { fill(e); };
  }
  void TearDown() override {
    // The well goes first because it points to the frame as its parent.
    well.reset();
    frame.reset();
    SetFormatSettings(saved);
  }
  // Initialised when the fixture is constructed, which is before SetUp changes the settings, so it
  // holds the values TearDown has to put back.
  const TFormatSettings saved = FormatSettings();
  // Creating the pictures has to come first, as the calculation works on the elements collected
  // there. Tests that change only a layout setting call CalcDraw alone and keep the elements.
  void Build() {
    well->CreateElementPictures();
    well->CalcDraw(nullptr);
  }
  void Draw() {
    // Clears the earlier recording, so that counts of calls concern this drawing only.
    dc.Clear();
    well->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  }
  TGClass_WellHorScale* Scale() { return well->HorScale(); }
  TGClass_GraphicBasic* B() { return well->GetBasic(); }

  TLogPicturesDouble pictures;
  // Declared after pictures, so it is constructed after it and destroyed before it; the scope must
  // not outlive the object it refers to.
  TLogPicturesScope scope{pictures};
  std::function<void(gp::TSVO_DrawWellElements&)> fill;
  TQuarloPtr<TGClass_LogTestFrame> frame;
  TQuarloPtr<TGClass_DrawWell> well;
  TRecordingDC dc;
};

TEST_F(DrawWell, UnitsStandardsAndDefaultMacrosComeFromTheLocation) {
  EXPECT_EQ(well->INFO_GetDepthUnitSymbol(), QStringLiteral("m"));
  pictures.WellFacts.WidthUnit = QStringLiteral("cm");
  EXPECT_EQ(well->INFO_GetWidthUnitSymbol(), QStringLiteral("cm"));
  // Without a location the units fall back to m and mm, although the facts still hold cm.
  frame->Object.reset();
  EXPECT_EQ(well->INFO_GetDepthUnitSymbol(), QStringLiteral("m"));
  EXPECT_EQ(well->INFO_GetWidthUnitSymbol(), QStringLiteral("mm"));
  EXPECT_TRUE(well->GetWellVersionName().isEmpty());
  frame->Object = TGClass_LoadedQuarloObject::CreateRoot();

  // The two standards come from different places: SignTRC takes the 3 set in the graphic options,
  // while TextTRC takes the 1 of the location. The number of the text standard also ends the
  // default macro, hence %DEFAULT1.
  pictures.WellFacts.WellStandard = 1;
  well->WellParams()->GetWellGraphicOptions()->SetWellTRC(3);
  // A text of the user type has to keep its own macro when the defaults are filled in; the
  // borehole text, left as it is, shows the default beside it.
  well->WellParams()->GetWellText()->TextFilter()->SetTextType(wtmt_user);
  well->WellParams()->GetWellText()->TextFilter()->SetTextMacro(QStringLiteral("mine"));
  Build();
  EXPECT_EQ(well->SignTRC, 3);
  EXPECT_EQ(well->TextTRC, 1);
  EXPECT_EQ(well->WellParams()->GetWellText()->TextBorehole()->TextMacro(), QStringLiteral("%DEFAULT1"));
  EXPECT_EQ(well->WellParams()->GetWellText()->TextFilter()->TextMacro(), QStringLiteral("mine"));
  // The version number is used only when the location keeps versions.
  well->WellParams()->GetWellSourceOptions()->SetWellSource_Intv(4);
  Build();
  EXPECT_EQ(pictures.AskedWellVersion, 0);
  pictures.WellFacts.HasVersions = true;
  Build();
  EXPECT_EQ(pictures.AskedWellVersion, 4);
}

TEST_F(DrawWell, TheDocumentsLibraryLoadReachesTheWellStandardsLibraries) {
  // 250 has no tables of its own: the default symbol library.
  CreateTranslationTypesInstance();
  InitSymbolRegistry();
  // The guard frees the registry on every way out of the test, also when a check throws.
  const auto freeRegistry = qScopeGuard([] { FreeSymbolRegistry(); });
  // The library is removed first, so finding it at the end proves that the call below loaded it.
  SymbolRegistry()->UnLoadSymbolLib(QStringLiteral("QUARDEF"));
  well->WellParams()->GetWellGraphicOptions()->SetWellTRC(250);
  // The call goes through the base type, the way code that knows only graphic elements would make
  // it.
  TGClass_GraphicElementar* element = well.get();
  element->LoadSgnSymTabs(QString());
  EXPECT_NE(SymbolRegistry()->FindSymbolLib(QStringLiteral("QUARDEF")), nullptr);
}

TEST_F(DrawWell, MacroVariablesKeepTheValuesTheyHave) {
  Build();
  TLTO_CalculatedLocTypeVars vars;
  // Variable 5 is there beforehand with a value of its own. Adding the parameters must fill in the
  // others and leave this one alone.
  vars.Insert(new TLTO_CalculatedLocTypeVar(5, QStringLiteral("kept")));
  // Widening by 10 percent gives the factor 1 + 10/100, shown as 1.10 in variable 6. The scale
  // itself stays 1:10 in variable 4.
  Scale()->SetBoreHolePercent(10);
  well->INFO_AddMacroParameters(vars);
  EXPECT_EQ(vars.GetValue(4), QStringLiteral("1:10"));
  EXPECT_EQ(vars.GetValue(5), QStringLiteral("kept"));
  EXPECT_EQ(vars.GetValue(6), QStringLiteral("1.10"));
  EXPECT_EQ(vars.GetValue(24), QStringLiteral("10.00"));  // piezometer 1: 0 to 10 m
  EXPECT_EQ(vars.GetValue(25), QStringLiteral("0.00"));
}

TEST_F(DrawWell, AsMasterItReservesTheTopAndCountsItsPages) {
  Build();
  ASSERT_TRUE(well->CalcOK) << int(well->CalcError);
  // The well starts at -0.5 m, and half a metre at 100 units per metre puts depth 0 at 50 units
  // below the top.
  EXPECT_EQ(B()->BasePY(), 50);
  EXPECT_EQ(well->YWideForUse, B()->YWide() - 50 - 100);
  EXPECT_DOUBLE_EQ(well->GetPageBeg(1), -0.5);
  // Depths 0 to 30 m take 3000 units, and a page advances by one unit less than its usable height.
  // With a usable height of 2350, for example, this gives 3000 / 2349 + 1 = 2 pages; the integer
  // division drops the remainder and the 1 adds the begun page.
  EXPECT_EQ(well->CALC_GetPageCount(), 3000 / (well->YWideForUse - 1) + 1);
  EXPECT_DOUBLE_EQ(well->GetPageEnd(well->CALC_GetPageCount()), 30);

  // 1,000 pages are drawn, 1,001 are not.
  const qint32 perPage = well->YWideForUse - 1;
  const struct {
    double depth;
    // The added 0.01 m is one unit at this scale. It starts one more page after 999 or 1000 full
    // ones, so the two depths lie just on either side of the limit.
    bool ok;
  } cases[] = {{999.0 * perPage / 100 + 0.01, true}, {1000.0 * perPage / 100 + 0.01, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    // The depth is captured by reference to the loop's case, so Build has to run within the same
    // pass.
    fill = [&](gp::TSVO_DrawWellElements& e) {
      e.MaxDepth = c.depth;
      e.MaxWellDiameter = 300;
      e.DepthTexts.Add(1);
      e.HasWellDesignElements = true;
    };
    Build();
    EXPECT_EQ(well->CalcOK, c.ok);
    if (!c.ok) { EXPECT_EQ(well->CalcError, QLCE_TooManyPages); }
  }
}

TEST_F(DrawWell, TheCentreAxisStaysWhenTheWidthChanges) {
  fill = [](gp::TSVO_DrawWellElements& e) {
    e.MaxDepth = 10;
    e.MaxWellDiameter = 340;
    e.DepthTexts.Add(1);
    e.HasWellDesignElements = true;
  };
  Build();
  ASSERT_TRUE(well->CalcOK);
  EXPECT_EQ(Scale()->LastGraphicWidth(), 340);
  // Pretends that the well was last drawn 300 units wide, while its 340 mm now need 340 units.
  Scale()->SetLastGraphicWidth(300);
  const qint32 x = B()->XPos(), w = B()->XWide();
  well->CalcDraw(nullptr);
  EXPECT_EQ(B()->XPos(), x);  // without the setting nothing moves
  Scale()->SetUseCenterAxis(true);
  // Set again because the calculation stores the current width, which would leave no difference to
  // make up for.
  Scale()->SetLastGraphicWidth(300);
  well->CalcDraw(nullptr);
  // The well grows by 40 units, so its axis would shift by 20 to the right. Moving the left edge
  // 20 to the left cancels that, and widening the element by the same 20 leaves its right edge
  // where it was.
  EXPECT_EQ(B()->XPos(), x - 20);
  EXPECT_EQ(B()->XWide(), w + 20);
  EXPECT_EQ(Scale()->LastGraphicWidth(), 340);
}

TEST_F(DrawWell, ANewHorizontalScaleMovesTheElementOnlyWhenTheScaleChanged) {
  Build();
  Scale()->SaveParams();
  // A stored width that does not fit must not trigger a move by itself: only a change against the
  // saved parameters counts.
  Scale()->SetLastGraphicWidth(1);
  EXPECT_FALSE(well->SetNewHorScale());
  const qint32 x = B()->XPos();
  Scale()->SetScale(5);  // 300 mm: 300 units become 600
  TIntRect r;
  EXPECT_TRUE(well->SetNewHorScale(r));
  // The move is half of the growth, (600 - 300) / 2 = 150. It is measured from the real earlier
  // width of 300 and not from the 1 stored above, which would have given about 299.
  EXPECT_EQ(B()->XPos(), x - 150);
  EXPECT_EQ(Scale()->LastGraphicWidth(), 600);
  // The call saves the new parameters as well, so a second call would find nothing to do.
  EXPECT_FALSE(Scale()->ParamsChanged());
}

TEST_F(DrawWell, TheRoomForTextsAndTheLeastWidth) {
  TGClass_WellText* t = well->WellParams()->GetWellText();
  t->WellTextOptions()->SetDrawDepth(false);
  t->WellTextOptions()->SetDrawData(false);
  Build();
  EXPECT_EQ(B()->BasePX(), 150);
  qint32 w = 0, y1 = -1, y2 = -1;
  fill = [](gp::TSVO_DrawWellElements& e) {
    e.MaxDepth = 10;
    e.MaxWellDiameter = 100;
    e.DepthTexts.Add(1);
    e.HasWellDesignElements = true;
  };
  Build();
  EXPECT_TRUE(well->GetMinElWide(-1, w, y1, y2));
  // The 100 mm well takes 100 units and the other 300 are room beside it, which fits 150 on each
  // side.
  EXPECT_EQ(w, 400);
  EXPECT_EQ(y1, 0);
  EXPECT_EQ(y2, 10);
  t->WellTextOptions()->SetDrawData(true);
  // The least width follows the option without a new Build. With the data texts on, 500 units are
  // reserved for them beside the 100 of the well and 150 for the other side, 750 in all.
  EXPECT_TRUE(well->GetMinElWide(-1, w, y1, y2));
  EXPECT_EQ(w, 100 + 150 + 500);
  t->WellTextOptions()->SetDrawDepth(true);
  // The base offset, unlike the least width, belongs to the calculated layout, so the depth texts
  // need a new Build before it can be checked.
  Build();
  EXPECT_GT(B()->BasePX(), 50);
  EXPECT_GT(well->ALineHigh, 0);
}

TEST_F(DrawWell, ABandMarkedNotToDrawEndsTheBandsButNotTheCentreLines) {
  fill = [](gp::TSVO_DrawWellElements& e) {
    e.MaxDepth = 9;
    e.MaxWellDiameter = 300;
    e.BoreholeElements.Insert(new gp::TSVO_BackFillPic(0, 3, 300, Grey(), -1));
    auto* hidden = new gp::TSVO_BackFillPic(3, 6, 300, Grey(), -1);
    // The band in the middle is marked, so that a visible one follows it: the band drawing must
    // stop here and not just skip this one.
    hidden->DrawElType = gp::svowpdt_nodraw;
    e.BoreholeElements.Insert(hidden);
    e.BoreholeElements.Insert(new gp::TSVO_BackFillPic(6, 9, 300, Grey(), -1));
    e.DepthTexts.Add(1);
    e.HasWellDesignElements = true;
  };
  well->WellParams()->GetWellGraphicOptions()->Lines()->SetDrawCenterLine(true);
  Build();
  ASSERT_TRUE(well->CalcOK);
  Draw();
  ASSERT_EQ(well->LastBands.size(), 1);
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  // The axis lies half the diameter, 150 units, right of the base offset. It is converted with the
  // same page system that Draw uses, as the recorded segments are in device coordinates.
  const qint32 axis = world.ConWX(B()->XPos() + B()->BasePX() + 150);
  EXPECT_EQ(well->LastBands[0].Left + (well->LastBands[0].Right - well->LastBands[0].Left) / 2,
            B()->XPos() + B()->BasePX() + 150);
  qint32 centre = 0;
  for (const QLine& l : dc.Segments())
    if (l.x1() == axis && l.x2() == axis) ++centre;
  // One centre line for each of the three bands, the hidden one and the one after it included.
  EXPECT_EQ(centre, 3);
}

TEST_F(DrawWell, ABandOfNoDiameterHasItsCentreLineAmidTheCasingsBesideIt) {
  fill = [](gp::TSVO_DrawWellElements& e) {
    e.MaxDepth = 9;
    e.MaxWellDiameter = 300;
    e.CasingLeftStart = 150;
    // With a diameter of 0 the band has no width of its own to take a centre from, so it has to
    // come from the casing next to it.
    e.BoreholeElements.Insert(new gp::TSVO_BackFillPic(0, 9, 0, Grey(), -1));
    e.CasingElements.Insert(Casing(0, 0, 10, 100, 0, 2));
    e.DepthTexts.Add(1);
    e.HasWellDesignElements = true;
  };
  well->WellParams()->GetPiezometers()->SetAutoOffsets(true);
  well->WellParams()->GetWellGraphicOptions()->Lines()->SetDrawCenterLine(true);
  Build();
  ASSERT_TRUE(well->CalcOK);
  Draw();
  ASSERT_EQ(well->LastBands.size(), 1);
  const TIntRect& band = well->LastBands[0];
  // The band spans the casing of piezometer 2 with 10 units on each side.
  EXPECT_GT(band.Right - band.Left, 20);
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  const qint32 centre = world.ConWX(band.Left + (band.Right - band.Left) / 2);
  qint32 lines = 0;
  // Looks for one segment that runs from the top of the band to its bottom; other vertical lines
  // at the same x do not count.
  for (const QLine& l : dc.Segments())
    if (l.x1() == centre && l.x2() == centre && l.y1() == world.ConWY(band.Top) && l.y2() == world.ConWY(band.Bottom))
      ++lines;
  EXPECT_EQ(lines, 1);
}

TEST_F(DrawWell, HangingElementsAlternateSidesAndACasingOfNoDiameterIsOneUnitWide) {
  fill = [](gp::TSVO_DrawWellElements& e) {
    e.MaxDepth = 10;
    e.MaxWellDiameter = 300;
    e.CasingLeftStart = 150;
    // Two hanging elements, one below the other, show the change of sides: the first has to end
    // left of the axis and the second to begin right of it.
    e.CasingElements.Insert(Casing(21, 1, 2, 100));
    e.CasingElements.Insert(Casing(21, 3, 4, 100));
    e.CasingElements.Insert(Casing(2, 5, 6, 0));
    e.DepthTexts.Add(1);
    e.HasWellDesignElements = true;
  };
  Build();
  Draw();
  ASSERT_EQ(well->LastHangingBoxes.size(), 2);
  const qint32 axis = B()->XPos() + B()->BasePX() + 150;
  EXPECT_LT(well->LastHangingBoxes[0].Right, axis);
  EXPECT_GT(well->LastHangingBoxes[1].Left, axis);
  ASSERT_EQ(well->LastElements.size(), 3);
  EXPECT_EQ(well->LastElements[2].first, 2);
  // A diameter of 0 would give an empty rectangle; the element is kept one unit wide instead.
  EXPECT_EQ(well->LastElements[2].second.Right - well->LastElements[2].second.Left, 1);
}

TEST_F(DrawWell, DepthTextsBelowTheNoValueMarkAreNeverWritten) {
  fill = [](gp::TSVO_DrawWellElements& e) {
    e.MaxDepth = 10;
    e.MaxWellDiameter = 300;
    // Mixed with a valid depth, so the result shows that only the mark is left out and the texts
    // after it are still written.
    e.DepthTexts.Add(-9999);
    e.DepthTexts.Add(2);
    e.HasWellDesignElements = true;
  };
  Build();
  Draw();
  EXPECT_EQ(well->LastDepthTexts, QStringList{QStringLiteral("2.00")});
}

TEST_F(DrawWell, ASizeOfZeroShowsTheErrorFrameInsteadOfDividing) {
  // Elements whose own size gives a divisor of 0.
  const struct {
    const char* what;
    quint8 type;
  } cases[] = {{"triangles", 9}, {"stripes", 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Copied out of the case and captured by value, so fill does not refer to the loop variable.
    const quint8 type = c.type;
    fill = [type](gp::TSVO_DrawWellElements& e) {
      e.MaxDepth = 10;
      e.MaxWellDiameter = 300;
      e.CasingElements.Insert(Casing(type, 1, 2, 0));
      e.DepthTexts.Add(1);
      e.HasWellDesignElements = true;
    };
    Build();
    // The layout itself is valid here. The size of 0 shows only while drawing, where the element
    // is refused and counted.
    ASSERT_TRUE(well->CalcOK);
    Draw();
    EXPECT_EQ(well->LastRefusedElements, 1);
    EXPECT_EQ(well->LastErrorFrameColor, 0xFF00FF);
  }
  // Circles of a one-unit high element still draw.
  fill = [](gp::TSVO_DrawWellElements& e) {
    e.MaxDepth = 10;
    e.MaxWellDiameter = 300;
    // Upper and lower depth are equal, so the height does not come from the depths.
    e.CasingElements.Insert(Casing(16, 1, 1, 100));
    e.DepthTexts.Add(1);
    e.HasWellDesignElements = true;
  };
  Build();
  Draw();
  EXPECT_EQ(well->LastRefusedElements, 0);

  // A horizontal factor of 0: not calculated, with its problem and the red frame.
  const struct {
    const char* what;
    void (*set)(TGClass_WellHorScale&);
  } widths[] = {{"constant 0", [](TGClass_WellHorScale& s) {
                   s.SetUseConstantWide(true);
                   s.SetConstantWide(0);
                 }},
                {"widen -100", [](TGClass_WellHorScale& s) { s.SetBoreHolePercent(-100); }},
                {"scale 0", [](TGClass_WellHorScale& s) { s.SetScale(0); }}};
  for (const auto& c : widths) {
    SCOPED_TRACE(c.what);
    // A fresh scale object is assigned before each case to undo the previous one; otherwise the
    // constant width of 0 would still apply in the next two cases.
    TQuarloPtr<TGClass_WellHorScale> fresh = TGClass_WellHorScale::CreateRoot();
    Scale()->AssignClass(fresh.get());
    c.set(*Scale());
    Build();
    EXPECT_FALSE(well->CalcOK);
    // All three settings end in the same error: a fixed width of 0, a factor of 1 - 100/100 = 0,
    // and a scale of 0, by which the diameter could not be divided.
    EXPECT_EQ(well->CalcError, QLCE_NoWellWidth);
    TQL_ProblemInfo problem;
    well->GetProblemInfo(problem);
    EXPECT_EQ(problem.ProblemMsg, 20344);
    Draw();
    // Colour values hold red in the low byte, so this is red, while a refused element or a missing
    // well gives 0xFF00FF, magenta.
    EXPECT_EQ(well->LastErrorFrameColor, 0x0000FF);
  }
}

TEST_F(DrawWell, APickHitsTheCalculatedWellAndTheTableTextsOfferTheirTablesFields) {
  // Before the first calculation there is no well to hit, so the same point gives -1 here and 1
  // after Build.
  TQL_RightInfo before;
  well->GetRightInfo(nullptr, QPoint(200, 200), before);
  EXPECT_EQ(before.RightIParam, -1);
  Build();
  ASSERT_TRUE(well->CalcOK);
  TQL_RightInfo hit;
  well->GetRightInfo(nullptr, QPoint(200, 200), hit);
  EXPECT_EQ(hit.RightIParam, 1);
  EXPECT_EQ(well->TreeViewUI_DefaultClass(), frame->Scale.get());

  TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
  QString hint;
  TGClass_WellText* text = well->WellParams()->GetWellText();
  EXPECT_TRUE(well->BuildParameterTree(text->TextFilter(), 0, tree.get(), hint));
  EXPECT_EQ(hint, ResStr(2715));
  EXPECT_TRUE(well->BuildParameterTree(text, 0, tree.get(), hint));  // not a table text
  // Only the filter text asked for the fields of a table. The call for the whole text group
  // succeeded as well but added no request.
  ASSERT_EQ(pictures.AskedTableTypes.size(), 1);
  EXPECT_EQ(pictures.AskedTableTypes[0], text->TextFilter()->TabType());
  // Without a location there is nothing to ask, so the call still succeeds and the count stays at
  // 1.
  frame->Object.reset();
  EXPECT_TRUE(well->BuildParameterTree(text->TextBorehole(), 0, tree.get(), hint));
  EXPECT_EQ(pictures.AskedTableTypes.size(), 1);
}

TEST_F(DrawWell, WithoutWellOrLocationItReportsAndFrames) {
  // Adds nothing and leaves HasWellDesignElements unset, which stands for a location without a
  // well design.
  fill = [](gp::TSVO_DrawWellElements&) {};
  Build();
  EXPECT_FALSE(well->HasPict());
  TQL_ProblemInfo problem;
  well->GetProblemInfo(problem);
  EXPECT_EQ(problem.ProblemMsg, 1197);
  Draw();
  EXPECT_EQ(well->LastErrorFrameColor, 0xFF00FF);
  frame->Object.reset();
  Build();
  Draw();
  // Blue, the high byte being blue: a missing location is told apart from a location without a
  // well, whose frame is magenta.
  EXPECT_EQ(well->LastErrorFrameColor, 0xFF0000);
  EXPECT_EQ(well->GetUserClassName(), ResStr(1065) + u' ' + ResStr(1082));
  EXPECT_EQ(well->GetBasic()->GetIdent() & 0xFF, QLOT_DrawWell);
}

}  // namespace

namespace {

// The figures of graphic types 5, 6, 8, 10 and 12 on a picture: their fill sign inside, the
// paper where they leave it.
TEST_F(DrawWell, TheFiguresAreFilledWithTheirSignOnThePicture) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "no ImageMagick";
  // A local object instead of plain calls, so the registry is freed even when a failed ASSERT
  // leaves the test early.
  struct TRegistry {
    TRegistry() { InitSignRegistry(); }
    ~TRegistry() { FreeSignRegistry(); }
  } registry;
  fill = [](gp::TSVO_DrawWellElements& e) {
    e.MaxDepth = 30;
    e.MaxWellDiameter = 300;
    e.CasingLeftStart = 150;
    // Grey with one (empty) main sign, so that the rectangle fills have a colour too.
    auto add = [&](quint8 AType, double AHG, double ALG) {
      gp::TSVO_WellPic* c = Casing(AType, AHG, ALG, 200);
      c->FillSign.MainSignC = 1;
      c->FillSign.MainSign[0] = {0, 1};
      e.CasingElements.Insert(c);
    };
    add(5, 1, 4);
    add(6, 5, 8);
    add(8, 9, 12);
    add(10, 13, 18);
    add(12, 20, 28);
    e.DepthTexts.Add(1);
    e.HasWellDesignElements = true;
  };
  Build();
  ASSERT_TRUE(well->CalcOK);
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  // The image is as large as the page in device units, so converted page points can be used
  // directly as pixel positions.
  QImage image(world.ConWX(2100), world.ConWY(2970), QImage::Format_RGB32);
  ASSERT_GT(image.width(), 100);
  image.fill(Qt::white);
  {
    // The inner block destroys the painter context before the image is saved, so nothing is
    // painting on it any more.
    TPainterDC pdc(image);
    well->DrawToDevice(&pdc, nullptr, world, TQL_DrawOptions());
  }
  // Read back from a file of this run only (the locale runs go side by side), kept in the pictures.
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString png = scratch.filePath(QStringLiteral("well-figures.png"));
  ASSERT_TRUE(image.save(png));
  QDir().mkpath(TestPictureFolder());
  const QString kept = TestPictureFolder() + QStringLiteral("/well-figures.png");
  // QFile::copy does not overwrite an existing file, so the picture of an earlier run has to go
  // first.
  QFile::remove(kept);
  QFile::copy(png, kept);
  ASSERT_EQ(well->LastElements.size(), 5);
  // A few pixels around the page point (AX, AY).
  auto at = [&](double AX, double AY) {
    const int x = world.ConWX(qint32(std::lround(AX))), y = world.ConWY(qint32(std::lround(AY)));
    // A block of 3 by 3 pixels with the point in its middle. AllNear wants all of them to match,
    // so the points must keep clear of the outlines.
    return MagickColoursIn(png, QRect(x - 1, y - 1, 3, 3));
  };
  auto rect = [&](int i) { return well->LastElements[i].second; };
  const struct {
    const char* what;
    int index;
    // Fractions make the points independent of the element's size. In a rectangle 200 units wide
    // and 300 high, 0.03 and 0.97 lie 6 units from the left edge and 9 above the bottom, in the
    // corner a trapezoid leaves free.
    double fx, fy;  // the point as fractions of the element's rectangle
    quint32 colour;
  } cases[] = {
      {"trapezoid inside", 0, 0.5, 0.5, 0x808080}, {"trapezoid's lower corner outside", 0, 0.03, 0.97, 0xFFFFFF},
      {"triangle inside", 1, 0.5, 0.3, 0x808080},  {"triangle's lower corner outside", 1, 0.1, 0.9, 0xFFFFFF},
      {"open trapezoid inside", 2, 0.4, 0.5, 0x808080}, {"cone's casing above", 3, 0.3, 0.2, 0x808080},
      {"cone's tip", 3, 0.4, 0.97, 0x808080},       {"cone's lower corner outside", 3, 0.03, 0.99, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TIntRect r = rect(c.index);
    EXPECT_TRUE(AllNear(at(r.Left + c.fx * (r.Right - r.Left), r.Top + c.fy * (r.Bottom - r.Top)), c.colour));
  }
  // Type 12: the hook's filled bar on the left of the element, and the arc above its right edge.
  const TIntRect r = rect(4);
  // For a width of 200 units q is 50, x0 is 50 left of the element, rr is 60, f is 28 and yc is
  // 250 below the top. The first sample then lies 124 left of the element and 100 below its top,
  // in the middle of the bar.
  const qint32 w = r.Right - r.Left, q = WRound(w / 4.0), x0 = r.Left - q, rr = WRound(1.2 * q),
               f = WRound(q / 1.8), yc = r.Top + w + q;
  // A thinner bar would leave no room for the sampled pixels.
  ASSERT_GT(f, 2);
  EXPECT_TRUE(AllNear(at(x0 - rr - f / 2.0, (r.Top + yc - q) / 2.0), 0x808080));
  EXPECT_TRUE(AllNear(at(r.Left + w / 2.0, r.Top + (yc - r.Top) / 2.0), 0xFFFFFF));
  // Arcs are easier to count as recorded calls than to find among pixels, so the well is drawn
  // once more into a recording device.
  TRecordingDC arcs;
  well->DrawToDevice(&arcs, nullptr, world, TQL_DrawOptions());
  EXPECT_EQ(arcs.CallsNamed({QStringLiteral("Arc")}).size(), 2) << arcs.Calls.join(u'\n').toStdString();
}

// In a vector export the figures of graphic types 5, 6, 8 and 10 keep their fill: each gives
// a hatch record in its fill colour whose outline is the figure (a point on the element's
// bottom edge between its corners, which no rectangle fill has).
TEST_F(DrawWell, TheFiguresKeepTheirFillInAVectorExport) {
  struct TRegistry {
    TRegistry() { InitSignRegistry(); }
    ~TRegistry() { FreeSignRegistry(); }
  } registry;
  const QList<quint8> types{5, 6, 8, 10};
  fill = [&](gp::TSVO_DrawWellElements& e) {
    e.MaxDepth = 30;
    e.MaxWellDiameter = 300;
    e.CasingLeftStart = 150;
    double top = 1;
    for (quint8 t : types) {
      e.CasingElements.Insert(Casing(t, top, top + 4, 200));
      // Each element is 4 m high with 2 m of space after it, so no figure touches the rectangle of
      // the next.
      top += 6;
    }
    e.HasWellDesignElements = true;
  };
  Build();
  ASSERT_TRUE(well->CalcOK);
  TQuarloPtr<TGClass_GrfExpGroup> parent = TGClass_GrfExpGroup::CreateRoot();
  // No device but a parent group: the drawing goes into export objects below that group.
  well->DrawToDevice(nullptr, parent.get(), TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  struct THatch {
    QList<QPoint> Points;
    quint32 Colour;
  };
  QList<THatch> hatches;
  // A std::function, because the lambda calls itself for nested groups, where hatches can lie at
  // any depth.
  std::function<void(TG_Quarlo*)> collect = [&](TG_Quarlo* AGroup) {
    TGClass_GrfExpElements* elements = GrfExpElementsOf(AGroup);
    for (int i = 0; elements && i < elements->Count(); ++i) {
      TG_Quarlo* item = elements->CollectionItemClass(i);
      if (auto* hatch = QuarloDynCast<TGClass_GrfExpHatch>(item)) {
        const QList<qint32> v = hatch->GrfExpBaseInfo()->Points()->Values();
        THatch h{{}, hatch->GraphicSign()->Colors()->SignColor()};
        // The values are a flat list of x and y in turn; the condition k + 1 < size leaves out a
        // last value without a partner.
        for (qsizetype k = 0; k + 1 < v.size(); k += 2) h.Points << QPoint(v[k], v[k + 1]);
        hatches << h;
      } else if (QuarloDynCast<TGClass_GrfExpGroup>(item)) {
        collect(item);
      }
    }
  };
  collect(parent.get());
  ASSERT_EQ(well->LastElements.size(), types.size());
  for (const auto& [type, r] : well->LastElements) {
    SCOPED_TRACE(int(type));
    const auto figure = [&](const THatch& h) {
      bool apex = false;
      for (const QPoint& p : h.Points) {
        // One point outside the element's rectangle rules the hatch out, so the hatch of another
        // element cannot be taken for this one.
        if (p.x() < r.Left || p.x() > r.Right || p.y() < r.Top || p.y() > r.Bottom) return false;
        // The corners themselves do not count: a plain rectangle has points only there, while
        // these figures narrow towards the bottom.
        if (p.y() == r.Bottom && p.x() > r.Left && p.x() < r.Right) apex = true;
      }
      // The triangle of type 6 has three points and the other figures have four.
      return apex && h.Colour == 0x808080 && h.Points.size() == (type == 6 ? 3 : 4);
    };
    EXPECT_TRUE(std::any_of(hatches.begin(), hatches.end(), figure));
  }
}

// A plain casing outlines its fill with its own line type over the casing pen's colour: one
// of line type 0 (none) shows no outline on the picture, one of line type 1 (solid) a red one.
TEST_F(DrawWell, ACasingFillIsOutlinedWithTheElementsLineType) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "no ImageMagick";
  struct TRegistry {
    TRegistry() { InitSignRegistry(); }
    ~TRegistry() { FreeSignRegistry(); }
  } registry;
  constexpr quint32 kRed = 0x0000FF;
  TGClass_Line* pen = well->WellParams()->GetWellGraphicOptions()->Lines()->CasingLineOptions();
  // A solid red pen for both casings, so that only the line type of the element itself can make
  // the difference.
  pen->SetStyle(1);
  pen->SetColor(TColorRef(kRed));
  pen->SetWidthHMM(5);
  fill = [](gp::TSVO_DrawWellElements& e) {
    e.MaxDepth = 30;
    e.MaxWellDiameter = 300;
    e.CasingLeftStart = 150;
    auto add = [&](double AHG, double ALG, quint8 ALineType) {
      gp::TSVO_WellPic* c = Casing(1, AHG, ALG, 200);
      c->LineType = ALineType;
      e.CasingElements.Insert(c);
    };
    add(2, 10, 0);
    add(14, 22, 1);
    e.HasWellDesignElements = true;
  };
  Build();
  ASSERT_TRUE(well->CalcOK);
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  QImage image(world.ConWX(2100), world.ConWY(2970), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    TPainterDC pdc(image);
    well->DrawToDevice(&pdc, nullptr, world, TQL_DrawOptions());
  }
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString png = scratch.filePath(QStringLiteral("well-casing-line-types.png"));
  ASSERT_TRUE(image.save(png));
  QDir().mkpath(TestPictureFolder());
  const QString kept = TestPictureFolder() + QStringLiteral("/well-casing-line-types.png");
  QFile::remove(kept);
  QFile::copy(png, kept);
  ASSERT_EQ(well->LastElements.size(), 2);
  // The pixels across the element's left and right edges half-way down.
  auto edges = [&](int i) {
    // Half-way down, the sampled strips keep away from the top and bottom edges. Each is 7 pixels
    // wide around a vertical edge, which allows for rounding and the width of the pen.
    const TIntRect r = well->LastElements[i].second;
    const int y = world.ConWY((r.Top + r.Bottom) / 2);
    QList<std::array<int, 3>> out = MagickColoursIn(png, QRect(world.ConWX(r.Left) - 3, y - 2, 7, 5));
    out += MagickColoursIn(png, QRect(world.ConWX(r.Right) - 3, y - 2, 7, 5));
    return out;
  };
  auto hasRed = [](const QList<std::array<int, 3>>& AColours) {
    // One reddish pixel is enough, and the wide limits accept an edge pixel mixed with its
    // neighbours.
    return std::any_of(AColours.begin(), AColours.end(),
                       [](const auto& c) { return c[0] > 200 && c[1] < 80 && c[2] < 80; });
  };
  const QList<std::array<int, 3>> none = edges(0), solid = edges(1);
  // An empty list has no red in it either, so without this check a failed reading would pass as a
  // missing outline.
  ASSERT_FALSE(none.isEmpty());
  EXPECT_FALSE(hasRed(none)) << "a casing of line type 0 outlined";
  EXPECT_TRUE(hasRed(solid)) << "a casing of line type 1 without its outline";
}

}  // namespace

namespace {

// The position point is the well axis on the base line, in page and world units, and the
// dragged position's outline keeps the column where the axis is.
TEST_F(DrawWell, ThePositionPointIsTheAxisOnTheBaseLine) {
  TQuarloPtr<logtest::TGClass_ColumnTestGraphic> graphic = logtest::TGClass_ColumnTestGraphic::Make(true);
  frame->ParentQuarlo = graphic.get();
  Build();
  ASSERT_TRUE(well->CalcOK);
  TGClass_GraphicPage* page = graphic->Page.get();
  // InnerRight and BasePX both count from the left edge of the element, so half their difference
  // is the way from the base offset to the axis.
  const qint32 half = (well->InnerRight - B()->BasePX()) / 2;
  ASSERT_GT(half, 0);
  ASSERT_GT(B()->BasePY(), 0);  // the well begins above depth 0
  EXPECT_DOUBLE_EQ(B()->RXPos(), page->GetWX(B()->BeginPX() + half));
  EXPECT_DOUBLE_EQ(B()->RYPos(), page->GetWY(B()->BasePY()));

  well->SetPosPoint(1, 0, 0, 0);
  // A reference to the page's own record, so the checks further down see what later calls of
  // SetPosPoint write.
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  EXPECT_EQ(p.ObjPointX1, B()->XPos() + B()->BasePX() + half);
  EXPECT_EQ(p.ObjPointY1, B()->YPos() + B()->BasePY());
  EXPECT_DOUBLE_EQ(p.ObjPointWX1, page->GetWX(p.ObjPointX1));
  EXPECT_DOUBLE_EQ(p.ObjPointWY1, page->GetWY(p.ObjPointY1));
  qint32 x = 0, y = 0;
  // The way back: from the axis point to the upper left corner of the element, by taking off the
  // same offsets.
  well->PosPoint2XY(p.ObjPointX1, p.ObjPointY1, x, y);
  EXPECT_EQ(x, B()->XPos());
  EXPECT_EQ(y, B()->YPos());
  // Dragged by (100, 40): the new point's marks and the column rectangle moved alike.
  well->SetPosPoint(2, 0, 100, 40);
  EXPECT_EQ(p.ObjPointX1, B()->XPos() + 100 + B()->BasePX() + half);

  TQL_ObjPKoord& moving = page->ObjPosPoint;
  moving.ChangeStatus = 0;
  // The new point holds the dragged axis position, while the second pair carries the width and
  // height of the column instead of a point.
  moving.NewPointX1 = p.ObjPointX1;
  moving.NewPointY1 = p.ObjPointY1;
  moving.NewPointX2 = B()->XWide();
  moving.NewPointY2 = B()->YWide();
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  TRecordingDC faks, expected;
  well->DrawPositionFaks(&faks, world);
  // Taking BasePX and half off the dragged axis must give the old corner moved by (100, 40).
  const qint32 x1 = B()->XPos() + 100, y1 = B()->YPos() + 40;
  world.RectangleEdges(expected, x1, y1, x1 + B()->XWide(), y1 + B()->YWide(), 5);
  world.Rectangle(expected, x1 + B()->BasePX(), y1, x1 + well->InnerRight, y1 + B()->YWide());
  // The whole recordings are compared, so the order of the calls counts as well as their
  // coordinates.
  EXPECT_EQ(faks.Calls, expected.Calls);
  // The graphic is local and is destroyed before TearDown releases the frame, so the frame must
  // not keep pointing to it.
  frame->ParentQuarlo = nullptr;
}

}  // namespace

namespace {

// Type 7 draws the element's symbol of the symbol table into its rectangle: a box symbol
// gives one rectangle.
TEST_F(DrawWell, ASymbolElementDrawsItsSymbol) {
  struct TRegistries {
    TRegistries() {
      // Both registries have to exist before the library is handed over, and they are freed in the
      // opposite order.
      InitSymbolRegistry();
      InitSignRegistry();
      TQuarloPtr<TGClass_SymbolLib> lib = TGClass_SymbolLib::CreateRoot();
      int line = 0;
      // A library of one symbol with the number 3, whose only figure is a rectangle, so a single
      // recorded call is enough to recognise it.
      lib->CreateFromASCII({QStringLiteral("[Box#3]"), QStringLiteral("Rectangle=0,0,100,100")}, QString(), line);
      SymbolRegistry()->RefreshSymbolLib(QStringLiteral("QUARDEF"), std::move(lib));
    }
    ~TRegistries() {
      FreeSignRegistry();
      FreeSymbolRegistry();
    }
  } registries;
  {
    fill = [](gp::TSVO_DrawWellElements& e) {
      constexpr qint32 number = 3;  // the box symbol of the library above
      e.MaxDepth = 10;
      e.MaxWellDiameter = 300;
      gp::TSVO_WellPic* c = Casing(7, 1, 4, 200);
      c->SymbolNr = number;
      e.CasingElements.Insert(c);
      e.DepthTexts.Add(1);
      e.HasWellDesignElements = true;
    };
    Build();
    ASSERT_TRUE(well->CalcOK);
    Draw();
    // Exactly one: the symbol is drawn once, and no plain casing rectangle is drawn along with it.
    EXPECT_EQ(dc.CallsNamed({QStringLiteral("Rectangle")}).size(), 1) << dc.Calls.join(u'\n').toStdString();
  }
}

}  // namespace
