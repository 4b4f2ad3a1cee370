// Element calculation and drawing: the draw filter, the error frame, the screen buffer, the
// sign outline on devices and into exports, selection handles and anchor points, update
// regions, and the device state put back on every path.
#include "ElementTestSupport.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/primitives/TG_GrfIO.h"

using namespace elementtest;

namespace {

// A rectangle whose contour raises on a device.
class TGClass_FailingRectangle : public TGClass_DrawRectangle {
  // Registered under its own number in SetUp. It is drawn through the same DrawToDevice and
  // DrawSelection paths as an ordinary rectangle, so a raise in one of its overrides passes
  // through the real restore code.
  QUARLO_CLASS(TGClass_FailingRectangle, TGClass_DrawRectangle)
 public:
  // Counts first, then compares with >=, and raises before the base class draws. With FailAt at 1
  // the very first contour raises, and so does each later one until Contours is set lower again. A
  // higher FailAt would let that many minus one contours through.
  void DrawObjectContureToDevice(TDeviceContext& DrawDC, const TWO_System& World, quint8 Options) override {
    ++Contours;
    if (Contours >= FailAt) throw EQuarloError::CreateStr(QStringLiteral("device lost"));
    TGClass_DrawRectangle::DrawObjectContureToDevice(DrawDC, World, Options);
  }
  void DrawFaks(TDeviceContext*, qint32, const TWO_System&, qint32, qint32, qint32) override {
    throw EQuarloError::CreateStr(QStringLiteral("rubber band failed"));
  }
  void SelectionOutline(TDeviceContext&, const TWO_System&, qint32, const QPoint&, const QPoint*) override {
    throw EQuarloError::CreateStr(QStringLiteral("handles failed"));
  }
  int Contours = 0;
  int FailAt = 1;

 protected:
  TGClass_FailingRectangle() = default;
};

// Fixture for all tests here. It adds the standard pen and brush styles to the base setup and
// offers a page and draw options that the tests copy before changing them.
class ElementDrawing : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    RegisterQuarloClassTable({{TGClass_FailingRectangle::StaticClass(), QuarloNoForms, 60115}});
    InitStdPenStyles();
    InitStdBrushStyles();
    // The clip is as large as the page, so an element placed on the page passes the clip test
    // unless a test narrows the rectangle itself.
    options.ClipRect = TIntRect{0, 0, 2100, 2970};
  }
  void TearDown() override {
    // The sign registry goes first, then the styles in the reverse of the order in which SetUp
    // built them.
    FreeSignRegistry();
    FreeStdBrushStyles();
    FreeStdPenStyles();
  }
  // Draws at one device unit per element unit, which is why the expected shapes below can be read
  // straight from the element positions.
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  TQL_DrawOptions options;
};

// A snapshot of the device values that drawing may change. A test takes one before the call and
// compares it with a fresh one afterwards. A new kind of device state has to be added to the
// members, the constructor and the comparison, or a missing restore of it goes unnoticed.
struct TDCState {
  TGdiPen Pen;
  TGdiBrush Brush;
  TColorRef Text, Bk;
  int BkMode, Rop;
  // Optional, so that having no clip region at all differs from having an empty one.
  std::optional<QRegion> Clip;
  explicit TDCState(const TDeviceContext& dc)
      : Pen(dc.Pen()),
        Brush(dc.Brush()),
        Text(dc.TextColor()),
        Bk(dc.BkColor()),
        BkMode(dc.BkMode()),
        Rop(dc.ROP2()),
        Clip(dc.ClipRegion()) {}
  bool operator==(const TDCState& o) const {
    return Pen == o.Pen && Brush == o.Brush && Text == o.Text && Bk == o.Bk && BkMode == o.BkMode && Rop == o.Rop &&
           Clip == o.Clip;
  }
};

// A recording context in an unusual state, so that every restore shows.
void PrepareState(TDeviceContext& dc) {
  dc.SelectPen(CreatePenIndirect(PS_DASH, 3, 0x123456));
  dc.SelectBrush(CreateHatchBrushValue(HS_CROSS, 0x654321));
  dc.SetTextColor(0x111111);
  dc.SetBkColor(0x222222);
  dc.SetBkMode(TRANSPARENT);
  dc.SetROP2(R2_XORPEN);
  // Larger than the page in both directions: a lost clip region shows in the comparison, yet the
  // region cuts nothing off a shape on the page.
  dc.SelectClipRegion(QRegion(0, 0, 5000, 5000));
}

TEST_F(ElementDrawing, DrawOptionsMatchTestsKindLayersSelectionClipAndOutput) {
  TGClass_GeoElement* e = Add(100, 100, 100, 100, 2);
  // A rectangle is no poly kind, so the "only polys" case has to reject it. The kinds that pass
  // are tried after the table.
  e->GetBasic()->SetIdentKind(QLOT_DrawRectangle);
  // Each case changes a fresh copy of the fixture's options, so no case sees the change of
  // another.
  struct TCase {
    const char* name;
    std::function<void(TQL_DrawOptions&)> change;
    bool match;
  } cases[] = {
      {"plain", [](TQL_DrawOptions&) {}, true},
      {"only polys", [](TQL_DrawOptions& o) { o.OnlyPolys = true; }, false},
      {"other layer only", [](TQL_DrawOptions& o) { o.OnlyLayer = 3; }, false},
      {"this layer only", [](TQL_DrawOptions& o) { o.OnlyLayer = 2; }, true},
      {"only selected", [](TQL_DrawOptions& o) { o.DrawOnlySelected = true; }, false},
      {"clip touches the right edge",
       [](TQL_DrawOptions& o) {
         // The element spans 100 to 200. A clip that starts at 200 only shares the edge, and since
         // right edges are exclusive nothing overlaps.
         o.ClipRect = TIntRect{200, 0, 300, 300};
       },
       false},
      {"clip touches the top edge",
       [](TQL_DrawOptions& o) {
         // The same rule for the clip's own bottom: it ends at 100, where the element begins.
         o.ClipRect = TIntRect{0, 0, 300, 100};
       },
       false},
      {"clip overlaps one unit",
       [](TQL_DrawOptions& o) {
         // From 199 the clip shares the unit 199 to 200 in both directions, the smallest overlap
         // that counts.
         o.ClipRect = TIntRect{199, 199, 300, 300};
       },
       true},
  };
  for (const TCase& c : cases) {
    TQL_DrawOptions o = options;
    c.change(o);
    EXPECT_EQ(e->DrawOptionsMatch(o), c.match) << c.name;
  }
  TQL_DrawOptions polys = options;
  polys.OnlyPolys = true;
  e->GetBasic()->SetIdentKind(QLOT_DrawPolyLine);
  EXPECT_TRUE(e->DrawOptionsMatch(polys));
  e->GetBasic()->SetIdentKind(QLOT_DrawLine);
  EXPECT_TRUE(e->DrawOptionsMatch(polys));
  // The layer lists are tried one at a time and cleared in between, so each refusal comes from one
  // list alone.
  graphic->Hidden << 2;
  EXPECT_FALSE(e->DrawOptionsMatch(options));
  graphic->Hidden.clear();
  graphic->NotOnOutput << 2;
  EXPECT_FALSE(e->DrawOptionsMatch(options));
  graphic->NotOnOutput.clear();
  TQL_DrawOptions selected = options;
  selected.DrawOnlySelected = true;
  // The options are those that the "only selected" case refused; the selected flag is the sole
  // difference.
  e->GetBasic()->SetSelected(true);
  EXPECT_TRUE(e->DrawOptionsMatch(selected));

  TRecordingDC dc;
  TQL_DrawOptions far = options;
  far.ClipRect = TIntRect{1000, 1000, 1100, 1100};
  // CheckDraw applies the filter before drawing: it returns false and the draw counter stays at 0.
  // Only the second call, with the page-sized clip, reaches the drawing code.
  EXPECT_FALSE(e->CheckDraw(&dc, nullptr, page, far));
  EXPECT_EQ(e->Draws, 0);
  EXPECT_TRUE(e->CheckDraw(&dc, nullptr, page, options));
  EXPECT_EQ(e->Draws, 1);
}

TEST_F(ElementDrawing, TheBlueDottedErrorFrameShowsOnTheScreenOnlyWithNoDataScreen) {
  TGClass_GeoElement* e = Add(100, 100, 200, 50);
  e->UseDrawElements = true;
  e->CalcOK = false;
  // Draws the uncalculated element once on a new context and tells whether the frame appeared. It
  // also checks in each case that the device state came back and that the frame and its pen occur
  // together or not at all.
  auto frameDrawn = [&](TQL_DestType dest, bool screen, bool other) {
    TRecordingDC dc;
    const TDCState before(dc);
    TQL_DrawOptions o = options;
    o.OutDest = dest;
    o.NoDataScreen = screen;
    o.NoDataOther = other;
    e->DrawToDevice(&dc, nullptr, page, o);
    EXPECT_TRUE(TDCState(dc) == before);
    // Right and bottom are one past the element's edge: 100 + 200 + 1 = 301 and 100 + 50 + 1 =
    // 151.
    const bool drawn = dc.Shapes() == QStringList{"Rectangle 100 100 301 151"};
    // Colour values keep blue in the high byte, so 0xFF0000 is blue, not red.
    EXPECT_EQ(drawn, dc.Calls.contains(QStringLiteral("SelectPen %1 1 %2").arg(PS_DOT).arg(0xFF0000)));
    return drawn;
  };
  // Each destination follows its own switch. The screen ignores NoDataOther and the printer
  // ignores NoDataScreen, so the crossed settings draw no frame.
  EXPECT_TRUE(frameDrawn(QLDT_Screen, true, false));
  EXPECT_FALSE(frameDrawn(QLDT_Screen, false, true));
  EXPECT_FALSE(frameDrawn(QLDT_Printer, true, false));
  EXPECT_TRUE(frameDrawn(QLDT_Printer, false, true));

  // Calculated: the element list is drawn, each through its own filter, not only the
  // selected ones.
  graphic->Hidden << 9;
  // Three list items, the middle one on hidden layer 9, leave two draws. None of them is selected,
  // so a count of 2 also shows that DrawOnlySelected is not passed on to the list.
  e->ListItems = {{TIntRect{0, 0, 10, 10}, 0}, {TIntRect{0, 0, 10, 10}, 9}, {TIntRect{0, 0, 10, 10}, 0}};
  e->CalcOK = true;
  TRecordingDC dc;
  TQL_DrawOptions o = options;
  o.DrawOnlySelected = true;
  e->DrawToDevice(&dc, nullptr, page, o);
  EXPECT_EQ(e->ListDraws, 2);
}

TEST_F(ElementDrawing, TheScreenBufferIsRecordedOnceAndNeverForThePrinter) {
  TGClass_GeoElement* e = Add(100, 100, 254, 127);
  e->UseBuffer = true;
  TRecordingDC dc;
  e->DrawToDevice(&dc, nullptr, page, options);
  ASSERT_NE(e->FScreenBuffer, nullptr);
  EXPECT_EQ(e->IntDraws, 1);
  // The content of the buffer is recorded as if for the printer, although the draw itself goes to
  // the screen.
  EXPECT_EQ(e->LastIntDest, QLDT_Printer);
  // 254 units become 960 and 127 become 480, the same factor in both directions. The picture
  // starts at 0,0 and not at the element's position, which is applied when it is stretched onto
  // the device.
  EXPECT_EQ(e->FScreenBuffer->boundingRect(), QRect(0, 0, 960, 480));
  // Maps 1050 by 1485 units onto 2100 by 2970, a zoom of 2. The second draw must stretch the
  // existing picture and not record a new one, so IntDraws stays at 1.
  const TWO_System zoomed(0, 0, 1050, 1485, 0, 0, 2100, 2970, false, UnFit);
  e->DrawToDevice(&dc, nullptr, zoomed, options);
  EXPECT_EQ(e->IntDraws, 1);
  // The target is the element's rectangle on the device: 100 to 354 across at normal size, and 200
  // to 708 when zoomed.
  EXPECT_EQ(dc.CallsNamed({"StretchDraw"}),
            (QStringList{"StretchDraw 100 100 354 227", "StretchDraw 200 200 708 454"}));
  e->ClearScreenBuffer();
  e->DrawToDevice(&dc, nullptr, page, options);
  EXPECT_EQ(e->IntDraws, 2);
  // A calculation has to drop the buffer, or the next draw would show the old content.
  // PropertyChangeRedraw below must do the same; the draw between the two fills the buffer again,
  // so that the second null check proves something.
  e->CalcDraw();
  EXPECT_EQ(e->FScreenBuffer, nullptr);
  e->DrawToDevice(&dc, nullptr, page, options);
  e->PropertyChangeRedraw(nullptr);
  EXPECT_EQ(e->FScreenBuffer, nullptr);

  TGClass_GeoElement* p = Add(100, 100, 254, 127);
  p->UseBuffer = true;
  TQL_DrawOptions printer = options;
  printer.OutDest = QLDT_Printer;
  p->DrawToDevice(&dc, nullptr, page, printer);
  p->DrawToDevice(&dc, nullptr, page, printer);
  // Two printer draws record twice: the content goes directly to the device each time and no
  // buffer is left behind.
  EXPECT_EQ(p->IntDraws, 2);
  EXPECT_EQ(p->FScreenBuffer, nullptr);

  // A recording that raises keeps no half-made buffer; the next draw records again.
  TGClass_GeoElement* failing = Add(100, 100, 254, 127);
  failing->UseBuffer = true;
  failing->RaiseInIntDraw = true;
  EXPECT_THROW(failing->DrawToDevice(&dc, nullptr, page, options), EQuarloError);
  EXPECT_EQ(failing->FScreenBuffer, nullptr);
  failing->RaiseInIntDraw = false;
  failing->DrawToDevice(&dc, nullptr, page, options);
  EXPECT_NE(failing->FScreenBuffer, nullptr);
  // The attempt that raised is counted too, so one failure and one success make 2.
  EXPECT_EQ(failing->IntDraws, 2);

  // The buffer's picture reaches the pixels of a raster page, also through a bitmap copied
  // at an offset.
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The scope ends the painter before the pixels are read and before the next one opens on the
    // same image, as Qt allows one active painter for each paint device.
    TPainterDC painter(image);
    e->DrawToDevice(&painter, nullptr, page, options);
  }
  // Column 100 is the element's left edge and must be inked. The point at 200,150 lies inside and
  // stays white; 150,250 lies below the bottom edge at 227.
  EXPECT_NE(image.pixel(100, 150), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(200, 150), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(150, 250), qRgb(255, 255, 255));
  {
    TPainterDC painter(image);
    // Shifted down by 100, the inked point 100,150 of the direct draw turns up at 100,250, which
    // was outside the element before.
    e->OutBufferBMPToDevice(&painter, page, 0, 100, QPainter::CompositionMode_SourceOver);
  }
  EXPECT_NE(image.pixel(100, 250), qRgb(255, 255, 255));
  TIntRect elementRect, outRect;
  // The first rectangle is the element without the shift. The second adds 10 across and 100 down:
  // 100 + 10 = 110, 100 + 100 = 200, 354 + 10 = 364, 227 + 100 = 327.
  e->GetElementOutRect(page, 10, 100, elementRect, outRect);
  EXPECT_EQ(RectText(elementRect), QStringLiteral("100 100 354 227"));
  EXPECT_EQ(RectText(outRect), QStringLiteral("110 200 364 327"));
}

TEST_F(ElementDrawing, AnchorPointsAndSelectionHandles) {
  TGClass_GeoElement* e = Add(100, 100, 200, 100);
  QPoint points[4];
  struct TCase {
    TGraphicAnchorType type;
    QList<QPoint> points;
  } cases[] = {
      {at_LeftTop, {{100, 100}}},
      {at_Left, {{100, 100}, {100, 200}}},
      {at_LeftBottom, {{100, 200}}},
      {at_Top, {{100, 100}, {300, 100}}},
      {at_Center, {{100, 100}, {100, 200}, {300, 100}, {300, 200}}},
      {at_Bottom, {{100, 200}, {300, 200}}},
      {at_RightTop, {{300, 100}}},
      {at_Right, {{300, 100}, {300, 200}}},
      {at_RightBottom, {{300, 200}}},
  };
  for (const TCase& c : cases) {
    e->GetBasic()->SetAnchorType(c.type);
    const qint32 n = e->GetAnchorPoints(points);
    QList<QPoint> got;
    for (int i = 0; i < n; ++i) got << points[i];
    EXPECT_EQ(got, c.points) << int(c.type);
    // Callers pass the whole array on to SelectionOutline, so unused slots must hold the -1,-1
    // marker. A new QPoint is 0,0, so the markers can only come from GetAnchorPoints.
    for (int i = n; i < 4; ++i) EXPECT_EQ(points[i], QPoint(-1, -1));
  }

  TRecordingDC dc;
  const QPoint none(-1, -1);
  const QPoint noAnchors[4] = {none, none, none, none};
  // Size 3 reaches three units to either side of a corner, plus one for the exclusive edge: 100 -
  // 3 = 97 and 100 + 3 + 1 = 104.
  e->SelectionOutline(dc, page, 3, none, noAnchors);
  EXPECT_EQ(dc.Shapes(), (QStringList{"Rectangle 97 97 104 104", "Rectangle 297 97 304 104", "Rectangle 97 197 104 204",
                                      "Rectangle 297 197 304 204"}));
  dc.Clear();
  e->GetBasic()->SetAnchorType(at_Center);
  e->GetAnchorPoints(points);
  // A corner passed as an anchor point gets no plain handle. With the centre type all four corners
  // are anchors, so nothing is left to draw.
  e->SelectionOutline(dc, page, 3, none, points);
  EXPECT_TRUE(dc.Shapes().isEmpty());

  // Drawn from state: anchor squares in their colour, the position point over the top-left
  // corner, the device state put back.
  graphic->UsePage();
  GraphicOptions().ShowAnchorPoint = true;
  GraphicOptions().ShowPositionPoint = true;
  e->GetBasic()->SetAnchorType(at_Right);
  e->GetBasic()->SetSelected(true);
  dc.Clear();
  PrepareState(dc);
  const TDCState before(dc);
  // PrepareState is recorded like other calls. Clearing again leaves only what DrawSelection does,
  // while the prepared state itself stays in force.
  dc.Clear();
  e->DrawSelection(&dc, page, 0, false);
  EXPECT_TRUE(TDCState(dc) == before);
  // The order shows the passes: first the one plain handle at the lower left, then the position
  // point at the upper left, then the two anchors of the right side. Each corner is drawn once.
  EXPECT_EQ(dc.Shapes(), (QStringList{"Rectangle 97 197 104 204", "Rectangle 97 97 104 104", "Rectangle 297 97 304 104",
                                      "Rectangle 297 197 304 204"}));
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SetROP2 %1").arg(R2_COPYPEN)));  // the overlay pass copies
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SelectPen 0 0 %1").arg(GraphicOptions().AnchorPointColor)));
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SelectPen 0 0 %1").arg(GraphicOptions().PositionPointColor)));
  dc.Clear();
  e->DrawSelection(&dc, page, 0, false, sdm_NotXor);  // a raster page drawn directly
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SetROP2 %1").arg(R2_NOTXORPEN)));
  EXPECT_TRUE(TDCState(dc) == before);
  dc.Clear();
  // The element is on layer 0, so the call for layer 1 returns before it touches the device at
  // all.
  e->DrawSelection(&dc, page, 1, false);  // another layer
  EXPECT_TRUE(dc.Calls.isEmpty());
}

TEST_F(ElementDrawing, SetSelectionMarksTheHandleAreaAndDrawsNothing) {
  TGClass_GeoElement* e = Add(100, 100, 200, 100);
  TRecordingDC dc;
  graphic->Updates.clear();
  e->SetSelection(&dc, page, 0, false, true);
  EXPECT_TRUE(e->GetBasic()->Selected());
  // The marked area is the element's rectangle grown by 6 on each side: 100 - 6 = 94, 300 + 6 =
  // 306 and 200 + 6 = 206. It has to include the handles, which stick out beyond the element.
  EXPECT_EQ(graphic->Updates, (QStringList{"new 94 94 306 206"}));
  graphic->Updates.clear();
  // Setting the state that is already there marks no area, so repeated calls cause no repaint.
  e->SetSelection(&dc, page, 0, false, true);  // already selected
  EXPECT_TRUE(graphic->Updates.isEmpty());
  EXPECT_TRUE(dc.Calls.isEmpty());
  e->SetSelection(&dc, page, 1, false, false);  // other layer
  EXPECT_TRUE(e->GetBasic()->Selected());
  graphic->SitePlanLayers << 0;  // no user layer
  // A refused layer keeps the selection as it was. Once the list is empty, the same call goes
  // through and marks exactly one area.
  e->SetSelection(&dc, page, 0, true, false);
  EXPECT_TRUE(e->GetBasic()->Selected());
  graphic->SitePlanLayers.clear();
  e->SetSelection(&dc, page, 0, true, false);
  EXPECT_FALSE(e->GetBasic()->Selected());
  EXPECT_EQ(graphic->Updates.size(), 1);
  EXPECT_TRUE(dc.Calls.isEmpty());
}

TEST_F(ElementDrawing, SelectionStateClipboardAndNames) {
  TGClass_GeoElement* a = Add(0, 0, 10, 10, 1);
  TGClass_GeoElement* b = Add(0, 0, 10, 10, 2);
  a->GetBasic()->SetSelected(true);
  a->GetBasic()->SetElementName(QStringLiteral("Kopf"));
  // The selected flag alone is not enough: the element on layer 1 counts as selected only when its
  // layer is the active one or when all layers are enabled.
  graphic->ActLayer = 2;
  EXPECT_FALSE(a->IsSelected());
  graphic->AllEnabled = true;
  EXPECT_TRUE(a->IsSelected());
  EXPECT_FALSE(TGClass_GeoElement::CreateRoot()->IsSelected());
  // With a layer given, the last argument decides whether that layer has to match. It never makes
  // an unselected element count, as the last of these checks shows.
  EXPECT_TRUE(a->IsSelected(1, false));
  EXPECT_FALSE(a->IsSelected(2, false));
  EXPECT_TRUE(a->IsSelected(2, true));
  EXPECT_FALSE(b->IsSelected(2, true));

  auto holder = TGClass_QuarloCollection::CreateRoot();
  {
    // The holder only refers to elements that belong to the graphic, unlike the collection of
    // clipboard copies below. The inner scope ends the borrowing while the holder still exists.
    TQuarloBorrowedItems borrowed(holder.get());
    EXPECT_EQ(a->CountSelected(1, false, holder.get()), 1);
    EXPECT_EQ(b->CountSelected(2, false, holder.get()), 0);
    a->FindElementsByName(QStringLiteral("KOPF"), holder.get());
    b->FindElementsByName(QStringLiteral("KOPF"), holder.get());
    // The first element is in the holder twice, once from CountSelected and once from the name
    // search, which ignores case. Neither call looks for duplicates, and the second element is
    // added by neither.
    EXPECT_EQ(holder->Count(), 2);
  }
  auto copies = TGClass_QuarloCollection::CreateRoot();
  // With false only the selected element is copied. With true the selection no longer matters, but
  // hidden layers are left out, so the second round again adds just one copy.
  a->DoCopyToClipBoard(false, copies.get());
  b->DoCopyToClipBoard(false, copies.get());
  EXPECT_EQ(copies->Count(), 1);
  graphic->Hidden << 2;
  a->DoCopyToClipBoard(true, copies.get());
  b->DoCopyToClipBoard(true, copies.get());
  EXPECT_EQ(copies->Count(), 2);

  // Hit test: editable layer, selectable, inside with right and bottom edges out.
  graphic->Hidden.clear();
  EXPECT_TRUE(a->IsSelectableOnPoint(QPoint(0, 9), 3));
  // The element spans 0 to 10. Position 9 is the last one inside and 10 is already out.
  EXPECT_FALSE(a->IsSelectableOnPoint(QPoint(10, 5), 3));
  a->AddStyle(gs_NoSelect);
  EXPECT_FALSE(a->IsSelectableOnPoint(QPoint(0, 9), 3));
}

TEST_F(ElementDrawing, SignOutlinesOnADevice) {
  InstallTestSignLibrary();
  auto* rect = AddItemOf<TGClass_DrawRectangle>(Tree());
  rect->SetElementPosition(100, 100, 300, 200);
  TGClass_GraphicSign* sign = rect->SignOutLine()->Sign();
  sign->SignDefs()->MainSign1()->SetIndex(2);
  sign->Colors()->SetTransparent(true);
  TRecordingDC dc;
  PrepareState(dc);
  // PrepareState leaves the mode at TRANSPARENT, the very value the transparent sign sets.
  // Starting from OPAQUE makes both the change and its restore visible.
  dc.SetBkMode(OPAQUE);
  const TDCState before(dc);
  rect->DrawToDevice(&dc, nullptr, page, options);
  EXPECT_TRUE(TDCState(dc) == before);
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SetBkMode %1").arg(TRANSPARENT)));
  EXPECT_EQ(dc.Shapes(), (QStringList{"Rectangle 100 100 401 301"}));

  // A vector sign on the screen: tiles clipped to the contour, then the outline.
  UseVectorSign(sign, 6, 0xFFFFFF, 0);
  sign->Colors()->SetTransparent(false);
  dc.Clear();
  rect->DrawToDevice(&dc, nullptr, page, options);
  EXPECT_TRUE(TDCState(dc) == before);
  const QStringList blits = dc.CallsNamed({"BitBlt"});
  ASSERT_FALSE(blits.isEmpty());
  EXPECT_EQ(blits.first(), QStringLiteral("BitBlt 100 100 100 100 0"));
  // The contour box is 301 by 201 and a tile is 100 by 100, so the extra pixel costs one more row
  // and one more column: 3 rows of 4 tiles.
  EXPECT_EQ(blits.size(), 3 * 4);  // the region's box is one pixel wider and higher
  EXPECT_EQ(dc.Shapes(), (QStringList{"Rectangle 100 100 401 301"}));
  // Without clipping: invert, mask the contour, invert again.
  ElementEditorOptions().ClipSignBitmaps = false;
  dc.Clear();
  rect->DrawToDevice(&dc, nullptr, page, options);
  // Here the plain 300 by 200 rectangle is tiled, 2 rows of 3, once before and once after the
  // contour is masked. The total is again 12, but it is made up differently from the clipped case.
  EXPECT_EQ(dc.CallsNamed({"BitBlt"}).size(), 2 * 2 * 3);
  EXPECT_TRUE(dc.CallsNamed({"BitBlt"}).first().endsWith(QStringLiteral(" 2")));
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SetROP2 5")));
  EXPECT_TRUE(TDCState(dc) == before);

  // On the printer the hatch is drawn as vectors over the background.
  TQL_DrawOptions printer = options;
  printer.OutDest = QLDT_Printer;
  dc.Clear();
  rect->DrawToDevice(&dc, nullptr, page, printer);
  EXPECT_TRUE(TDCState(dc) == before);
  // More segments than a few border lines would give, and no bitmap copy: the hatch itself went
  // out as lines.
  EXPECT_GT(dc.Segments().size(), 3);
  EXPECT_TRUE(dc.CallsNamed({"BitBlt"}).isEmpty());
  // Its white background draws nothing there as the program starts (white to hollow); with
  // the option off it is painted white.
  const auto whiteBrush = [&] { return dc.Calls.contains(QStringLiteral("SelectBrush 0 0 16777215")); };
  EXPECT_FALSE(whiteBrush()) << dc.CallsNamed({"SelectBrush"}).join(u',').toStdString();
  ElementEditorOptions().WhiteToHollow = false;
  dc.Clear();
  rect->DrawToDevice(&dc, nullptr, page, printer);
  EXPECT_TRUE(whiteBrush()) << dc.CallsNamed({"SelectBrush"}).join(u',').toStdString();
  ElementEditorOptions().WhiteToHollow = true;
}

TEST_F(ElementDrawing, DeviceStateIsPutBackWhenDrawingRaises) {
  InstallTestSignLibrary();
  auto* rect = AddItemOf<TGClass_FailingRectangle>(Tree());
  rect->SetElementPosition(100, 100, 300, 200);
  TRecordingDC dc;
  PrepareState(dc);
  const TDCState before(dc);
  EXPECT_THROW(rect->DrawToDevice(&dc, nullptr, page, options), EQuarloError);
  EXPECT_TRUE(TDCState(dc) == before);
  rect->SignOutLine()->Sign()->Colors()->SetTransparent(true);
  // Contours was not reset, but as the count is already at the limit this second path raises on
  // its first contour as well.
  EXPECT_THROW(rect->DrawToDevice(&dc, nullptr, page, options), EQuarloError);
  EXPECT_TRUE(TDCState(dc) == before);

  UseVectorSign(rect->SignOutLine()->Sign(), 1, 0x00FFFF, 0xFF0000);
  TQL_DrawOptions printer = options;
  printer.OutDest = QLDT_Printer;
  // Transparent and filled signs are both tried on the printer, each with the counter back at 0,
  // so that the raise comes at the first contour of that draw.
  for (bool transparent : {true, false}) {
    rect->SignOutLine()->Sign()->Colors()->SetTransparent(transparent);
    rect->Contours = 0;
    EXPECT_THROW(rect->DrawToDevice(&dc, nullptr, page, printer), EQuarloError);
    EXPECT_TRUE(TDCState(dc) == before) << transparent;
  }
  ElementEditorOptions().ClipSignBitmaps = false;  // the masked contour raises
  rect->Contours = 0;
  EXPECT_THROW(rect->DrawToDevice(&dc, nullptr, page, options), EQuarloError);
  EXPECT_TRUE(TDCState(dc) == before);
  ElementEditorOptions().ClipSignBitmaps = true;  // the outline after the clipped tiles raises
  rect->Contours = 0;
  EXPECT_THROW(rect->DrawToDevice(&dc, nullptr, page, options), EQuarloError);
  EXPECT_TRUE(TDCState(dc) == before);

  // The error frame and the selection handles change pens and modes outside DrawToDevice, so they
  // need their own restore when the drawing raises.
  EXPECT_THROW(rect->DrawErrorFaks(&dc, page, 0xFF0000), EQuarloError);
  EXPECT_TRUE(TDCState(dc) == before);
  rect->GetBasic()->SetSelected(true);
  EXPECT_THROW(rect->DrawSelection(&dc, page, 0, false), EQuarloError);
  EXPECT_TRUE(TDCState(dc) == before);
}

TEST_F(ElementDrawing, ContourRegionsAndExportBlocks) {
  TGClass_GeoElement* e = Add(-40000, 100, 80000, 200);
  qint32 shade = 0;
  // The printer region comes back divided by the reported factor 2: -40000 becomes -20000, and the
  // height from 100 to 300 becomes 50 to 150. A caller has to scale by that factor to get the true
  // place. The screen region keeps factor 1 and gains one unit at the right and bottom.
  TElementRegion printer = e->GetObjectContureRegion(QLDT_Printer, page, shade);
  EXPECT_EQ(shade, 2);
  EXPECT_EQ(RectText(printer.Rect), QStringLiteral("-20000 50 20000 150"));
  TElementRegion screen = e->GetObjectContureRegion(QLDT_Screen, page, shade);
  EXPECT_EQ(shade, 1);
  EXPECT_EQ(RectText(screen.Rect), QStringLiteral("-40000 100 40001 301"));

  // Without a parent there is nothing to hang a block on, so the result is null.
  EXPECT_EQ(e->CheckExportBlock(nullptr, QString()), nullptr);
  auto parent = TGClass_GrfExpGroup::CreateRoot();
  e->GetBasic()->SetLayer(4);
  auto* block = QuarloCast<TGClass_GrfExpGroup>(e->CheckExportBlock(parent.get(), QString()));
  // An empty name makes the block take the element's own name; a given name, as further down,
  // replaces it.
  EXPECT_EQ(block->GrfExpBaseInfo()->Name(), QStringLiteral("Geo"));
  EXPECT_EQ(block->GrfExpBaseInfo()->Layer(), 4);
  // The block keeps the full coordinates as left, top, right and bottom, neither halved nor
  // widened by a pixel.
  EXPECT_EQ(block->GrfExpBaseInfo()->Points()->Values(), (QList<qint32>{-40000, 100, 40000, 300}));
  auto* named = QuarloCast<TGClass_GrfExpGroup>(e->CheckExportBlock(parent.get(), QStringLiteral("QUARLOSIGN")));
  EXPECT_EQ(named->GrfExpBaseInfo()->Name(), QStringLiteral("QUARLOSIGN"));
  // The DXF export refuses automatic scaling even while the option is on; for the screen the
  // option decides.
  EXPECT_FALSE(e->CanUseAutoScaleSign(QLDT_DXF));
  EXPECT_TRUE(e->CanUseAutoScaleSign(QLDT_Screen));
  GraphicOptions().AutoSignScale = false;
  EXPECT_FALSE(e->CanUseAutoScaleSign(QLDT_Screen));

  // A vector fill and the outline into an export: a block of the element holding the
  // "QUARLOSIGN" block of the hatch and then the outline.
  InstallTestSignLibrary();
  auto* rect = AddItemOf<TGClass_DrawRectangle>(Tree());
  rect->SetElementPosition(0, 0, 300, 200);
  UseVectorSign(rect->SignOutLine()->Sign(), 6, 0xFFFFFF, 0);
  rect->SignOutLine()->Sign()->Colors()->SetTransparent(true);  // no solid hatch
  auto exportParent = TGClass_GrfExpGroup::CreateRoot();
  // No device is passed: with an export parent alone, the same call builds blocks in place of
  // drawing.
  rect->DrawToDevice(nullptr, exportParent.get(), page, options);
  TGClass_GrfExpElements* top = GrfExpElementsOf(exportParent.get());
  ASSERT_EQ(top->Count(), 1);
  auto* own = QuarloCast<TGClass_GrfExpGroup>(top->CollectionItemClass(0));
  EXPECT_EQ(own->GrfExpBaseInfo()->Name(), ResStr(1004));
  TGClass_GrfExpElements* inner = GrfExpElementsOf(own);
  ASSERT_EQ(inner->Count(), 2);
  auto* sign = QuarloCast<TGClass_GrfExpGroup>(inner->CollectionItemClass(0));
  EXPECT_EQ(sign->GrfExpBaseInfo()->Name(), QStringLiteral("QUARLOSIGN"));
  EXPECT_GT(GrfExpElementsOf(sign)->Count(), 0);
  EXPECT_TRUE(QuarloDynCast<TGClass_GrfExpOutLine>(inner->CollectionItemClass(1)));
}

TEST_F(ElementDrawing, CalculationAndPropertyChangesCoverOldAndNewExtent) {
  TGClass_GeoElement* e = Add(10, 10, 20, 20);
  graphic->Updates.clear();
  e->GetBasic()->SetXWide(40);
  e->PropertyChangeCalcDraw(nullptr, nullptr);
  // The first entry is the extent before the change, 10 to 30, so that the old picture is wiped;
  // the others are the new one, 10 to 50. Without the first, a shrinking element would leave
  // remains on the screen.
  EXPECT_EQ(graphic->Updates, (QStringList{"new 10 10 30 30", "new 10 10 50 30", "new 10 10 50 30"}));
  graphic->Updates.clear();
  e->PropertyChangeRange(nullptr);
  EXPECT_EQ(graphic->Updates, (QStringList{"clear", "new 10 10 50 30"}));
  graphic->Updates.clear();
  e->GetBasic()->SetYWide(60);
  e->ExtR.Bottom = 70;  // as a kind's own extent would have it
  // Joins the position, now 10 to 50 across, with the extent set by hand above, which reaches down
  // to 70.
  EXPECT_EQ(RectText(e->UnionScreenRefreshRectanglePropertyChange()), QStringLiteral("10 10 50 70"));
  e->CalcOK = true;
  // New parameters make the earlier calculation invalid, so it has to run again before the content
  // is drawn.
  e->SetParams();
  EXPECT_FALSE(e->CalcOK);
  e->CalcDrawCanvas();
  EXPECT_EQ(graphic->Updates, (QStringList{"new 10 10 50 70"}));
  EXPECT_EQ(e->ScreenRefreshRectangleWidth(), 40);
  EXPECT_EQ(e->ScreenRefreshRectangleHeight(), 60);

  InstallTestSignLibrary();
  auto* rect = AddItemOf<TGClass_DrawRectangle>(Tree());
  rect->LoadSgnSymTabs(QStringLiteral("TEST"));
  EXPECT_EQ(rect->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("TEST"));
  // An empty name leaves the table loaded before in place.
  rect->LoadSgnSymTabs(QString());
  EXPECT_EQ(rect->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("TEST"));
}

TEST_F(ElementDrawing, RubberBandsOfMovesAndCornerDrags) {
  TGClass_GeoElement* e = Add(100, 100, 200, 100);
  TRecordingDC dc;
  // Corner 0 moves the whole rectangle by 10,20. Corners 1 to 4 are upper left, upper right, lower
  // left and lower right, and move only their two edges: corner 2 keeps left at 100 and shifts top
  // to 120 and right to 311. Corner 5 is out of range and draws nothing, hence six calls and five
  // shapes.
  for (qint32 corner : {0, 1, 2, 3, 4, 5}) e->DrawFaks(&dc, 1, page, corner, 10, 20);
  EXPECT_EQ(dc.Shapes(),
            (QStringList{"Rectangle 110 120 311 221", "Rectangle 110 120 301 201", "Rectangle 100 120 311 201",
                         "Rectangle 110 100 301 221", "Rectangle 100 100 311 221"}));
  dc.Clear();
  e->DrawPositionFaks(&dc, page);  // no page
  EXPECT_TRUE(dc.Calls.isEmpty());
  graphic->UsePage();
  TQL_ObjPKoord& p = graphic->Page->ObjPosPoint;
  p.ChangeStatus = 2;
  p.OldNewPointX1 = 1, p.OldNewPointY1 = 2, p.OldNewPointX2 = 3, p.OldNewPointY2 = 4;
  e->DrawPositionFaks(&dc, page);
  // The second pair acts as width and height, with the usual extra unit: 1 + 3 + 1 = 5 and 2 + 4 +
  // 1 = 7.
  EXPECT_EQ(dc.Shapes(), (QStringList{"Rectangle 1 2 5 7"}));
}

}  // namespace
