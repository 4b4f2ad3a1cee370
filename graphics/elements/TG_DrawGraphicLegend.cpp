/*
 * Builds a legend from the items of a linked source element and draws it as ordinary elements.
 * CalcDraw copies the items, measures their texts, has the collection place them and stores the
 * alignment shifts; DRAW_GetElementList later turns that copy into rectangles, texts, lines and
 * symbols. The two share m_RuntimeLegendItems, m_XDiff1 and m_XDiff2, so a calculation has to come
 * before drawing for anything but the background to appear. If a later calculation finds no source
 * items, the earlier copy remains and CalcOK is false.
 */
#include "graphics/elements/TG_DrawGraphicLegend.h"

#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicElementAttributes.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"

void TGClass_DrawGraphicLegend::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  m_Rahmen = TIntRect{};
  m_XDiff1 = m_XDiff2 = 0;
  // Starts with an empty collection, so drawing before the first calculation finds no items rather
  // than a null pointer.
  m_RuntimeLegendItems = TGClass_LegendItems::CreateRuntime(this);
}

void TGClass_DrawGraphicLegend::FreeRuntime() {
  // Released before the base run-time data, the reverse of the order in InitRuntime.
  m_RuntimeLegendItems.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawGraphicLegend::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetIdentKind(QLOT_DrawGraphicLegend);
}

void TGClass_DrawGraphicLegend::InitHelp() {
  SetHelpClassID(2698);
  if (Basic()) Basic()->SetHelpClassID(2700);
}

QString TGClass_DrawGraphicLegend::GetUserClassName() {
  const TGClass_GraphicBasic* basic = GetBasic();
  return basic && !basic->ElementName().isEmpty() ? basic->ElementName() : GetObjName();
}

QString TGClass_DrawGraphicLegend::GetObjName() { return ResStr(1335); }

void TGClass_DrawGraphicLegend::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

TG_Quarlo* TGClass_DrawGraphicLegend::TreeViewUI_DefaultClass() { return Options(); }

QString TGClass_DrawGraphicLegend::GetLink_LinkToName() {
  return Options() ? Options()->SourceElementName() : QString();
}

bool TGClass_DrawGraphicLegend::Link_IsLinkedTo(const QString& ALinkToName) {
  // An unlinked legend has an empty link name, which would otherwise match an element without a
  // name.
  if (ALinkToName.isEmpty()) return false;
  return ALinkToName.compare(GetLink_LinkToName(), Qt::CaseInsensitive) == 0;
}

// Returns null for a missing source, for a legend linked to itself and for an element that does
// not produce legend items. CalcDraw works on a copy of the result, so the source's own items keep
// their values.
TGClass_LegendItems* TGClass_DrawGraphicLegend::FindLegendItems() {
  TG_Quarlo* source = Link_GetLinkTo();
  if (!source || source == this) return nullptr;
  auto* producer = dynamic_cast<IQuarloLegendItemProducer*>(source);
  return producer ? QuarloDynCast<TGClass_LegendItems>(producer->LEGEND_GetItems()) : nullptr;
}

void TGClass_DrawGraphicLegend::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  // The missing link name is reported first, since without it no source can be looked up. A name
  // that leads nowhere and a source with no items share the second message.
  if (GetLink_LinkToName().isEmpty()) {
    ProblemInfo.ProblemMsg = 3868;
    ProblemInfo.SolutionMsg = 3869;
    return;
  }
  TGClass_LegendItems* items = FindLegendItems();
  if (!items || items->Count() == 0) {
    ProblemInfo.ProblemMsg = 3870;
    ProblemInfo.SolutionMsg = 3871;
  }
}

void TGClass_DrawGraphicLegend::CalcDraw(TDeviceContext* CalcDC) {
  // Cleared first, so each path that skips the layout leaves it false; KeepInSectionBreakOff
  // answers with this flag.
  CalcOK = false;
  TGClass_LegendItems* source = FindLegendItems();
  TGClass_GraphicBasic* b = GetBasic();
  TGClass_LegendItemStructure* st = ItemStructure();
  TGClass_LegendOptions* op = Options();
  // An empty collection counts as none: size and layout stay.
  if (source && source->Count() > 0 && b && st && op) {
    // Has to precede the size changes below, as it registers the rectangle from before the new
    // layout.
    AddRectToUpdNew(ScreenRefreshRectangle);
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    // A fresh collection for each calculation; the measured sizes and the fixed width are written
    // into it and not into the source.
    m_RuntimeLegendItems = TGClass_LegendItems::CreateRuntime(this);
    m_RuntimeLegendItems->AssignClass(source);
    TGClass_LegendItems* items = m_RuntimeLegendItems.get();

    // Texts and text symbols measured with the item structure's font.
    TRecordingDC measuring;
    TDeviceContext& dc = CalcDC ? *CalcDC : measuring;
    {
      auto text = TGClass_DrawText::CreateRuntime(this);
      text->PrepareSimpleText(this, b->Layer(), st->Font());
      // One text object measures all items, so the font is selected once. Being declared after
      // text, the selection is destroyed first, while the object whose font it was given still
      // exists. The block ends both before the layout starts.
      TFontSelection selected(*text->Font(), &world, dc, false, false);
      for (TGClass_LegendItem* item : ItemsOf<TGClass_LegendItem>(items)) {
        qint32 w = 0, h = 0, m = 0;
        text->OutPutText = item->Text();
        text->CalcExtention(dc, world, w, h, m);
        // The width is taken from m, the third result of the measurement; w is filled but not
        // used.
        item->TextSizeX = m;
        item->TextSizeY = h;
        if (TGClass_SymbolText* st2 = item->FirstSymbolText()) {
          text->OutPutText = st2->Text();
          text->CalcExtention(dc, world, w, h, m);
          item->SymbolTextSizeX = m;
          item->SymbolTextSizeY = h;
        }
      }
    }

    // Maxima.
    qint32 MX = 0, MY = 0;
    items->TextSymbolX = items->TextSymbolY = 0;
    for (TGClass_LegendItem* item : ItemsOf<TGClass_LegendItem>(items)) {
      // The fixed width replaces the measured one before the maximum is formed, so MX becomes the
      // fixed width however long the texts are.
      if (op->UseFixedWidth()) item->TextSizeX = op->FixedWidth();
      MX = qMax(MX, item->TextSizeX);
      MY = qMax(MY, item->TextSizeY);
      if (item->HasTextSymbol()) {
        items->TextSymbolX = qMax(items->TextSymbolX, item->SymbolTextSizeX);
        items->TextSymbolY = qMax(items->TextSymbolY, item->SymbolTextSizeY);
      }
    }

    // Layout: never narrower, always the computed height.
    qint32 W = b->XWide(), H = b->YWide();
    items->CalculatePositions(GraphicLegend(), W, H, MX, MY);
    if (b->XWide() < W) b->SetXWide(W);
    b->SetYWide(H);
    m_Rahmen = TIntRect{b->XPos(), b->YPos(), b->XPos() + W, b->YPos() + H};

    // Spare width beside the grid, not negative because the element was widened to W above. The
    // shifts move the left and right edges: with a width of 500 and W at 300, D is 200. Centred
    // gives 100 and -100, right-aligned 200 and 0, left-aligned 0 and -200, and in each case the
    // background is 300 wide.
    const qint32 D = b->XWide() - W;
    switch (op->Align()) {
      case 1:
        m_XDiff1 = D / 2;
        m_XDiff2 = -(D / 2);
        break;
      case 2:
        m_XDiff1 = D;
        m_XDiff2 = 0;
        break;
      default:
        m_XDiff1 = 0;
        m_XDiff2 = -D;
        break;
    }
    CalcOK = items->Count() > 0;
  }
  // Runs on each path, also without items, and after the size has been set so that the base class
  // sees the new one.
  TGClass_GraphicElementar::CalcDraw(CalcDC);
}

void TGClass_DrawGraphicLegend::DRAW_GetElementList(TG_Quarlo* AList, const TWO_System&, quint8 ALayer) {
  IQuarloGraphic* graphic = nullptr;
  TGClass_GraphicBasic* b = GetBasic();
  TGClass_LegendItemStructure* st = ItemStructure();
  TGClass_LegendOptions* op = Options();
  if (!AList || !GetGraphicInterface(graphic) || !b || !st || !op || !m_RuntimeLegendItems) return;
  const qint32 X = b->XPos(), Y = b->YPos();
  TGClass_Font* font = st->Font();
  const quint16 align = font ? font->TextAlign() : 0;

  // Both shifts enter the width because m_XDiff1 has already moved the left edge: 500 - 100 - 100
  // leaves 300.
  graphic->OBJECTS_AddRectangle(AList, X + m_XDiff1, Y, b->XWide() + m_XDiff2 - m_XDiff1, b->YWide(), ALayer,
                                GraphicLegend()->SignOutline());

  auto addText = [&](qint32 AX, qint32 AY, const QString& AText, qint32 AWidth) {
    auto* text = QuarloDynCast<TGClass_DrawText>(graphic->OBJECTS_AddText(AList, AX, AY, ALayer, AText, align, font));
    if (!text) return;
    if (text->TextFrame() && st->TextFrame()) text->TextFrame()->AssignClass(st->TextFrame());
    // Word break and width must be set before the recalculation, which would otherwise lay the
    // text out without them.
    if (op->UseFixedWidth()) {
      text->TextParams()->SetWordBreak(true);
      text->GetBasic()->SetXWide(AWidth);
      text->CalcDrawCanvas();
    }
  };

  // The item rectangles are relative to the legend's corner. With X 1000, a shift of 100 and
  // T.Left 20, the text starts at 1120.
  for (TGClass_LegendItem* item : ItemsOf<TGClass_LegendItem>(m_RuntimeLegendItems.get())) {
    const TIntRect& T = item->TextRect;
    const TIntRect& S = item->SymbolRect;
    if (!item->Text().isEmpty()) addText(X + m_XDiff1 + T.Left, Y + T.Top, item->Text(), T.Right - T.Left);
    const qint32 x = X + S.Left + m_XDiff1, y = Y + S.Top, w = S.Right - S.Left, h = S.Bottom - S.Top;
    // All symbols of an item share one box and are added in list order, so a line and a marker can
    // lie on top of each other.
    for (TG_Quarlo* symbol : ItemsOf<TG_Quarlo>(item->LegendSymbols())) {
      if (auto* so = QuarloDynCast<TGClass_SignOutLine>(symbol)) {
        graphic->OBJECTS_AddRectangle(AList, x, y, w, h, ALayer, so);
      } else if (auto* line = QuarloDynCast<TGClass_Line>(symbol)) {
        // A horizontal line through the middle of the box; a height of 30 puts it 15 below the
        // top. It is created without a style, and the legend's line style is copied into it
        // afterwards.
        auto* el = QuarloDynCast<TGClass_GraphicElementar>(
            graphic->OBJECTS_AddLine(AList, x, y + h / 2, w, 0, ALayer, nullptr));
        if (!el) continue;
        if (auto* target = QuarloDynCast<TGClass_Line>(el->GetOutLine())) target->AssignClass(line);
      } else if (auto* ds = QuarloDynCast<TGClass_DataSeqSymbol>(symbol)) {
        if (!ds->Symbol()) continue;
        if (ds->Symbol()->SymbolDefs()) ds->Symbol()->SymbolDefs()->SetScaleRotatedSymbol(false);
        // A size of -1 means that the symbol fills the box. The position uses half of the item
        // structure's symbol size, not sw or sh, so symbols with a size of their own keep the same
        // anchor.
        const qint32 sw = ds->XWide() == -1 ? w : ds->XWide();
        const qint32 sh = ds->YWide() == -1 ? h : ds->YWide();
        graphic->OBJECTS_AddSymbol(AList, x + st->SymbolWidth() / 2, y + st->SymbolHeight() / 2, sw, sh, ALayer,
                                   ds->Symbol());
      } else if (auto* ts = QuarloDynCast<TGClass_SymbolText>(symbol)) {
        addText(x, y, ts->Text(), w);
      }
    }
  }
}

void TGClass_DrawGraphicLegend::CheckLegendCalcDraw() {
  IQuarloGraphicGroup* group = nullptr;
  if (!GetGraphicGroupInterface(group)) return;
  // The group is reached through its interface, so a cast is needed to ask it as an element. A
  // group that is not such an element causes no recalculation.
  auto* owner = dynamic_cast<TGClass_GraphicElementar*>(group);
  if (owner && owner->INFO_NeedLegendReCalc()) CalcDrawCanvas();
}
