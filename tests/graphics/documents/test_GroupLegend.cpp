// The legend items of a group (seven passes by type, each compacted; the recalculation after
// a deletion), the legend element drawn through the document's factories, the enclosing
// frame as source, and the picture of legends in their arrangements.
#include <QImage>

#include "DocumentTestSupport.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/ReferencePictureSupport.h"
#include "graphics/primitives/TG_Styles.h"
#include "platform/DeviceContext.h"

using namespace doctest;

namespace {

// A member that produces legend items: one per entry of Produce (type, text, line colour).
class TGClass_LegendProducer : public TGClass_DocElement {
  QUARLO_CLASS(TGClass_LegendProducer, TGClass_DocElement)
 public:
  // The base runtime is built before Items and taken down after it in FreeRuntime, so the items
  // exist only while the base part does.
  void InitRuntime() override {
    TGClass_DocElement::InitRuntime();
    Items = TGClass_LegendItems::CreateRuntime(this);
  }
  void FreeRuntime() override {
    Items.reset();
    TGClass_DocElement::FreeRuntime();
  }
  // Hands out a borrowed pointer; Items keeps the ownership, and after FreeRuntime the answer is
  // null.
  TG_Quarlo* LEGEND_GetItems() override { return Items.get(); }
  // Calculates nothing, only counts. The tests read from it which members a recalculation reached.
  void LEGEND_FinalCalculation() override { ++FinalCalcs; }
  // The colour of the line is what tells two symbols apart in these tests: two items of one type
  // with the same colour count as the same symbol and are merged by the group. The returned item
  // belongs to Items.
  TGClass_LegendItem* Produce(TLegendItemType type, const QString& text, TColorRef colour) {
    auto line = TGClass_Line::CreateRoot();
    line->SetColor(colour);
    TGClass_LegendItem* item = Items->AddItem(text, type);
    item->AddLineLegendSymbol(line.get());
    return item;
  }
  TQuarloPtr<TGClass_LegendItems> Items;
  int FinalCalcs = 0;

 protected:
  // Protected, so tests get their producers through the Add helper and not by direct construction.
  TGClass_LegendProducer() = default;
};

class GroupLegend : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterQuarloClassTable({{TGClass_LegendProducer::StaticClass(), QuarloNoForms, 60331}});
  }
  // The kind decides whether the member counts as a log: QLOT_DrawLog makes it one, the default 0
  // does not.
  TGClass_LegendProducer* Producer(TGClass_GraphicGroup* g, quint16 kind = 0) {
    return Add<TGClass_LegendProducer>(0, 0, 100, 100, kind, g->GetGroupObjects());
  }
  // The legend finds its source by element name, so the source has to carry that name by the time
  // the link is needed. Without a group no object list is passed on. The height of 10 is only a
  // starting value.
  TGClass_DrawGraphicLegend* Legend(TGClass_GraphicGroup* g, const QString& source, qint32 x, qint32 y, qint32 w) {
    auto* l = Add<TGClass_DrawGraphicLegend>(x, y, w, 10, 0, g ? g->GetGroupObjects() : nullptr);
    l->Options()->SetSourceElementName(source);
    return l;
  }
  // The elements the legend draws, made by the document's factories.
  TQuarloPtr<TGClass_QuarloCollection> ElementList(TGClass_DrawGraphicLegend* l) {
    auto list = TGClass_QuarloCollection::CreateRoot();
    // Ties the free-standing list to the document before it is filled, since the elements are to
    // come from the document's factories.
    list->ParentQuarlo = graphic.get();
    l->DRAW_GetElementList(list.get(), page, l->GetBasic()->Layer());
    // The caller becomes the owner. Pointers taken out of the list are valid only while the
    // returned pointer is held.
    return list;
  }
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
};

// Keeps the order of the collection, so a comparison checks the sequence of the items as well as
// their texts.
QStringList Texts(TGClass_LegendItems* items) {
  QStringList t;
  for (TGClass_LegendItem* i : ItemsOf<TGClass_LegendItem>(items)) t << i->Text();
  return t;
}

// The items are produced in a mixed order, water first, to show that the result is ordered by type
// and only within a type by production. The eleven calls leave eight items: Silt joins Clay, the
// second core disappears and the unspecified type is not collected.
TEST_F(GroupLegend, SevenPassesByTypeEachCompacted) {
  auto* g = Add<TGClass_GraphicGroup>(0, 0, 2000, 2000);
  TGClass_LegendProducer* a = Producer(g);
  TGClass_LegendProducer* b = Producer(g);
  a->Produce(legit_Groundwater, QStringLiteral("water"), 1);
  a->Produce(legit_LayerMainSign, QStringLiteral("Clay"), 2);
  b->Produce(legit_LayerMainSign, QStringLiteral("Silt"), 2);  // the same symbol: merged
  b->Produce(legit_Samples, QStringLiteral("core"), 3);
  b->Produce(legit_LayerSubSign, QStringLiteral("sandy"), 4);
  a->Produce(legit_LayerComponent, QStringLiteral("stones"), 5);
  a->Produce(legit_Consistency, QStringLiteral("stiff"), 6);
  b->Produce(legit_MeasurementPoint, QStringLiteral("filter"), 7);
  b->Produce(legit_NotSpecified, QStringLiteral("never collected"), 8);
  // A line that one type holds twice stays one item; the same symbol of two types stays two.
  b->Produce(legit_Samples, QStringLiteral("core"), 3);
  // Same text and colour as the Clay main sign, but of another type. It stays a separate item and
  // follows stiff, because compacting works within one pass.
  a->Produce(legit_Consistency, QStringLiteral("Clay"), 2);
  g->LEGEND_FinalCalculation();
  EXPECT_EQ(Texts(QuarloCast<TGClass_LegendItems>(g->LEGEND_GetItems())),
            QStringList({QStringLiteral("Clay\r\nSilt"), QStringLiteral("sandy"), QStringLiteral("stones"),
                         QStringLiteral("stiff"), QStringLiteral("Clay"), QStringLiteral("filter"),
                         QStringLiteral("core"), QStringLiteral("water")}));
  // A second run starts afresh.
  g->LEGEND_FinalCalculation();
  // Still 8 and not 16: the group empties its list before it collects again.
  EXPECT_EQ(g->GetLegendItems()->Count(), 8);
}

TEST_F(GroupLegend, AfterADeletionTheLogsTheGroupAndItsLegendsRecalculate) {
  auto* g = Add<TGClass_GraphicGroup>(0, 0, 2000, 2000);
  TGClass_LegendProducer* log = Producer(g, QLOT_DrawLog);
  log->GetBasic()->SetElementName(QStringLiteral("Log"));
  TGClass_LegendProducer* other = Producer(g);
  log->Produce(legit_LayerMainSign, QStringLiteral("Clay"), 2);
  TGClass_DrawGraphicLegend* l = Legend(g, QStringLiteral("Log"), 0, 500, 1000);
  // One call does three things in turn: it recalculates the members of a log kind, collects the
  // group's items anew and calculates the legends. The test never calls CalcDraw itself, so CalcOK
  // can only come from here.
  g->LEGEND_CalcAfterElementDelete();
  EXPECT_EQ(log->FinalCalcs, 1);
  // The second producer has kind 0 and is left alone, although it sits in the same group.
  EXPECT_EQ(other->FinalCalcs, 0);
  EXPECT_EQ(g->GetLegendItems()->Count(), 1);
  EXPECT_TRUE(l->CalcOK);
}

TEST_F(GroupLegend, WithALogInTheGroupTheLegendsOfLogsDependOnEveryMember) {
  auto* g = Add<TGClass_GraphicGroup>(0, 0, 2000, 2000);
  TGClass_LegendProducer* log = Producer(g, QLOT_DrawLog);
  log->GetBasic()->SetElementName(QStringLiteral("Log"));
  TGClass_LegendProducer* other = Producer(g);
  other->GetBasic()->SetElementName(QStringLiteral("Other"));
  // Written in lower case on purpose: the link to the element named Log must be found regardless
  // of case.
  TGClass_DrawGraphicLegend* l = Legend(g, QStringLiteral("log"), 0, 500, 1000);
  EXPECT_FALSE(other->Link_HasDependingElements(nullptr)) << "without a list only direct links count";
  QList<TGClass_GraphicElementar*> list;
  // Nothing names Other as its source, yet with a list the legend of the log is reported. Passing
  // a list is not a pure query: it also has the log calculated again, as its counter shows below.
  EXPECT_TRUE(other->Link_HasDependingElements(&list));
  EXPECT_EQ(list, QList<TGClass_GraphicElementar*>{l});
  EXPECT_EQ(log->FinalCalcs, 1) << "the logs' legends are calculated again";
  // Without a member of a log kind nothing is added.
  log->GetBasic()->SetIdentKind(0);
  // Emptied first, so that an entry left from the call before cannot pass for a result of this
  // one.
  list.clear();
  EXPECT_FALSE(other->Link_HasDependingElements(&list));
  EXPECT_TRUE(list.isEmpty());
}

// A legend may name the reserved ObjectFrameLegendName in place of an element's name. The link
// then leads to the frame that holds the legend, and the frame's collected items are what it
// shows.
TEST_F(GroupLegend, TheEnclosingFrameIsTheSourceOfObjectFrameLegend) {
  TGClass_DocFrame* frame = Add<TGClass_DocFrame>(0, 0, 2000, 2000);
  EXPECT_EQ(frame->GetLink_CompareName(), ObjectFrameLegendName);
  Producer(frame)->Produce(legit_Samples, QStringLiteral("core"), 3);
  TGClass_DrawGraphicLegend* l = Legend(frame, ObjectFrameLegendName, 0, 500, 1000);
  // Has to precede CalcDraw: the frame produces no items itself and gathers them from its members
  // in this step.
  frame->LEGEND_FinalCalculation();
  EXPECT_EQ(l->Link_GetLinkTo(), frame);
  l->CalcDraw(nullptr);
  ASSERT_TRUE(l->CalcOK);
  EXPECT_EQ(Texts(l->m_RuntimeLegendItems.get()), QStringList{QStringLiteral("core")});
  // The frame lies at the top level: outside a group nothing depends on it.
  EXPECT_FALSE(frame->Link_HasDependingElements(nullptr));
}

// Two items cover the kinds of symbol: the first has a text and a line, the second no text but a
// filled box and a graphic symbol. The drawn list must therefore hold five elements in drawing
// order, the background first so that the others lie on top of it.
TEST_F(GroupLegend, TheLegendIsDrawnThroughTheFactories) {
  auto* g = Add<TGClass_GraphicGroup>(0, 0, 3000, 3000);
  TGClass_LegendProducer* src = Producer(g);
  src->GetBasic()->SetElementName(QStringLiteral("Source"));
  src->Produce(legit_NotSpecified, QStringLiteral("Line"), 0xFF);
  TGClass_LegendItem* filled = src->Items->AddItem(QString(), legit_NotSpecified);  // symbols only
  auto so = TGClass_SignOutLine::CreateRoot();
  so->SetSolidSingleColor(0x00FF00);
  filled->AddSignOutLineFromSignOutLine(so.get());
  auto sym = TGClass_GraphicSymbol::CreateRoot();
  // A width of -1 means the width of the symbol box, 100 here, while the height of 30 is taken as
  // given. Both are checked at the end of the test.
  filled->AddLegendSymbol(sym.get(), -1, 30);
  TGClass_DrawGraphicLegend* l = Legend(g, QStringLiteral("Source"), 100, 200, 1000);
  l->CalcDraw(nullptr);
  ASSERT_TRUE(l->CalcOK);
  // The part of the element's width that the legend block does not fill. No alignment is set here,
  // and half of it goes to the left, so the default is centred.
  const qint32 free = 1000 - (l->m_Rahmen.Right - l->m_Rahmen.Left);
  EXPECT_EQ(l->m_XDiff1, free / 2);
  auto list = ElementList(l);
  QStringList kinds;
  for (int i = 0; i < list->Count(); ++i) kinds << list->CollectionItemClass(i)->ClassName();
  EXPECT_EQ(kinds, QStringList({QStringLiteral("TGClass_DrawRectangle"), QStringLiteral("TGClass_DrawText"),
                                QStringLiteral("TGClass_DrawLine"), QStringLiteral("TGClass_DrawRectangle"),
                                QStringLiteral("TGClass_DrawSymbol")}))
      << "background; text and line; the empty text draws only its symbols";
  auto* back = QuarloCast<TGClass_DrawRectangle>(list->CollectionItemClass(0));
  // Positions in the list are page positions: the element's own 100 plus the shift that centres
  // the block.
  EXPECT_EQ(back->GetBasic()->XPos(), 100 + l->m_XDiff1);
  EXPECT_EQ(back->GetBasic()->XWide(), 1000 + l->m_XDiff2 - l->m_XDiff1);
  auto* line = QuarloCast<TGClass_DrawLine>(list->CollectionItemClass(2));
  EXPECT_EQ(QuarloCast<TGClass_Line>(line->GetOutLine())->Color(), 0xFFu);
  // The line symbol is horizontal, so its box has no height and spans the full 100 of the symbol
  // box.
  EXPECT_EQ(line->GetBasic()->YWide(), 0);
  EXPECT_EQ(line->GetBasic()->XWide(), 100);
  // SymbolRect is relative to the legend block, so both the element's position and the centring
  // shift have to be added.
  EXPECT_EQ(line->GetBasic()->XPos(), 100 + l->m_XDiff1 + l->m_RuntimeLegendItems->Item(0)->SymbolRect.Left);
  auto* symbol = QuarloCast<TGClass_DrawSymbol>(list->CollectionItemClass(4));
  EXPECT_EQ(symbol->GetBasic()->XWide(), 100) << "-1: the symbol box";
  EXPECT_EQ(symbol->GetBasic()->YWide(), 30);
  EXPECT_FALSE(symbol->Symbol()->SymbolDefs()->ScaleRotatedSymbol());
}

// An odd remainder shows the rounding. The block is 810 wide in an element of 911, which leaves
// 101; half of that is cut to 50, so the background starts at 100 + 50 = 150. The right side is
// also moved by 50 only, which makes the background 811 wide, one unit more than the block.
TEST_F(GroupLegend, AFreeWidthOf101StartsTheCentredBlock50UnitsRight) {
  auto* g = Add<TGClass_GraphicGroup>(0, 0, 3000, 3000);
  TGClass_LegendProducer* src = Producer(g);
  src->GetBasic()->SetElementName(QStringLiteral("S"));
  // A different colour for each item, as equal symbols would be merged into one.
  for (int i = 0; i < 3; ++i) src->Produce(legit_NotSpecified, QStringLiteral("x%1").arg(i), quint32(i + 1));
  TGClass_DrawGraphicLegend* l = Legend(g, QStringLiteral("S"), 100, 200, 911);
  l->Options()->SetUseFixedWidth(true);
  l->Options()->SetFixedWidth(200);
  l->CalcDraw(nullptr);
  auto list = ElementList(l);
  auto* back = QuarloCast<TGClass_DrawRectangle>(list->CollectionItemClass(0));
  EXPECT_EQ(back->GetBasic()->XPos(), 150);
  EXPECT_EQ(back->GetBasic()->XWide(), 911 - 50 - 50) << "the width + XDiff2 - XDiff1";
  // With the fixed width every text wraps in the width of its rectangle.
  auto* text = QuarloCast<TGClass_DrawText>(list->CollectionItemClass(1));
  EXPECT_TRUE(text->TextParams()->WordBreak());
  // The text element takes the fixed width of 200 and not the natural width of its short text;
  // together with the word break, longer texts would wrap there.
  EXPECT_EQ(text->GetBasic()->XWide(), 200);
}

// --- the picture --------------------------------------------------------------------------

constexpr qint32 kPageW = 2400, kPageH = 1500;

// All layouts go into one image, which is compared with a stored reference. The standard pens and
// brushes must exist before anything is drawn and are released again at the end, in reverse order.
TEST_F(GroupLegend, Picture) {
  InitStdPenStyles();
  InitStdBrushStyles();
  // Page units are tenths of a millimetre, 254 to the inch, shown at 96 pixels per inch: 2400 x
  // 1500 becomes 907 x 567 pixels.
  const QSize size(MulDiv(kPageW, 96, 254), MulDiv(kPageH, 96, 254));
  auto* g = Add<TGClass_GraphicGroup>(0, 0, kPageW, kPageH);
  TGClass_LegendProducer* src = Producer(g);
  src->GetBasic()->SetElementName(QStringLiteral("Src"));
  src->Produce(legit_NotSpecified, QStringLiteral("Clay"), 0x0000C0);
  // The text with a line break makes one item taller than its neighbours, so the arrangements have
  // to cope with uneven heights.
  TGClass_LegendItem* sand = src->Items->AddItem(QStringLiteral("Sand,\r\ngravelly"), legit_NotSpecified);
  auto so = TGClass_SignOutLine::CreateRoot();
  so->SetSolidSingleColor(0x00C0FF);
  sand->AddSignOutLineFromSignOutLine(so.get());
  TGClass_LegendItem* water = src->Items->AddItem(QStringLiteral("Water"), legit_NotSpecified);
  so->SetSolidSingleColor(0xC08000);
  water->AddSignOutLineFromSignOutLine(so.get());
  TGClass_LegendProducer* textSrc = Producer(g);
  textSrc->GetBasic()->SetElementName(QStringLiteral("TextSrc"));
  textSrc->Items->AddItem(QStringLiteral("Text symbols"), legit_NotSpecified)->AddSymbolText(QStringLiteral("GW"));
  textSrc->Items->AddItem(QStringLiteral("second"), legit_NotSpecified)->AddSymbolText(QStringLiteral("K"));

  QList<TGClass_DrawGraphicLegend*> legends;
  // Applied to each legend before its CalcDraw, because the font size affects the measured layout.
  // The light fill and dark outline make the extent of each block visible in the picture.
  auto frame = [](TGClass_DrawGraphicLegend* l) {
    l->GraphicLegend()->SignOutline()->SetSolidSingleColor(0xF0F0F0);
    l->GraphicLegend()->SignOutline()->OutLine()->SetColor(0x404040);
    l->ItemStructure()->Font()->SetFontSize(10);
  };
  // A step of 580 with a width of 540 leaves gaps of 40; the fourth legend runs from 1790 to 2330
  // and still fits the page width of 2400.
  for (quint8 a = 0; a < 4; ++a) {  // the four arrangements, left to right
    TGClass_DrawGraphicLegend* l = Legend(g, QStringLiteral("Src"), 50 + a * 580, 50, 540);
    l->ItemStructure()->SetTextAlign(a);
    legends << l;
  }
  // All three are 1500 wide, far more than the block needs, so that the alignment shows. They end
  // at x = 1550, which keeps the column from 1650 free for the two legends below.
  for (quint8 al = 0; al < 3; ++al) {  // left, centred, right in a wide element
    TGClass_DrawGraphicLegend* l = Legend(g, QStringLiteral("Src"), 50, 550 + al * 220, 1500);
    l->Options()->SetAlign(al);
    legends << l;
  }
  TGClass_DrawGraphicLegend* fixed = Legend(g, QStringLiteral("Src"), 1650, 550, 700);
  fixed->Options()->SetUseFixedWidth(true);
  fixed->Options()->SetFixedWidth(150);
  legends << fixed;
  // The only legend here with texts as symbols, placed in the right column under the one of fixed
  // width.
  legends << Legend(g, QStringLiteral("TextSrc"), 1650, 1100, 700);
  for (TGClass_DrawGraphicLegend* l : legends) {
    frame(l);
    l->CalcDraw(nullptr);
    // Stops the test before drawing, since a legend that was not calculated has no valid layout to
    // draw.
    ASSERT_TRUE(l->CalcOK);
  }
  // Maps the whole page onto the whole image, so page position 2400 falls on pixel 907.
  const TWO_System world{0, double(kPageH), double(kPageW), 0, 0, size.height(), size.width(), 0, false, UnFit};
  TQL_DrawOptions options;
  options.ClipRect = TIntRect{0, 0, kPageW, kPageH};
  const QImage image = RenderScene(
      [&](TDeviceContext& dc) {
        for (TGClass_DrawGraphicLegend* l : legends) l->DrawToDevice(&dc, nullptr, world, options);
      },
      size);
  const int differing = CompareWithReference(image, QStringLiteral("graphics/documents/legend-grid"),
                                             QStringLiteral("legend-grid"), 60);
  // A negative count stands for a comparison that could not be made. Without this check it would
  // satisfy the upper limit below.
  EXPECT_GE(differing, 0) << "no reference picture";
  // One pixel in a thousand may differ: 907 x 567 = 514269 pixels, so at most 514.
  EXPECT_LE(differing, image.width() * image.height() / 1000);
  FreeStdBrushStyles();
  FreeStdPenStyles();
}

}  // namespace
