/*
 * Sends the pages of a graphic document to a running print job or to a registered preview
 * receiver, and renders a chosen rectangle of the page as a bitmap for the clipboard. Both page
 * paths make one page after the other active, draw or record it, and advance the document's
 * counter Q4_ActPrnPage; PrintLayoutPrintPageNumber sets that counter first and returns where it
 * ended. The preview receiver is shared by the whole process and must be set before
 * PrintPreviewGraph can deliver anything. PrintSystemFrame shifts elements of the document itself
 * while it draws, and a scope guard shifts them back.
 */
#include "graphics/printing/TG_GraphicPrint.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScopeGuard>
#include <vector>

#include "base/EXT_EXC.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_GraphicBasic.h"

namespace {

// Built on first use, so it exists whenever SetPrintPreviewReceiver is first called. Until then it
// is empty and PrintPreviewGraph delivers no page.
TPrintEvent_OnPageRendered& PreviewReceiver() {
  static TPrintEvent_OnPageRendered receiver;
  return receiver;
}

// Renders for an export until it goes out of scope.
class TExportScope {
 public:
  // The context found on entry is kept, so the destructor returns to it even when printing ends
  // with an exception.
  explicit TExportScope(TGClass_Graphic& G) : FG(G), FOld(G.RenderContext()) { G.SetRenderContext(RC_Export); }
  ~TExportScope() { FG.SetRenderContext(FOld); }

 private:
  TGClass_Graphic& FG;
  TQuarloRenderContext FOld;
};

// A document that reports 0 pages counts as one page, so the preview loop runs at least once.
qint32 PageCountOf(TGClass_Graphic& G) { return qMax(1, G.GetGraphicPage()->PageInformation.PageCount); }

// False for a null element or one without a basic part, so a match also proves that GetBasic() is
// not null. The layer change in CreateSystemPrintFrameBitmap relies on that.
bool NameIs(TGClass_GraphicElementar* E, const char* AName) {
  const TGClass_GraphicBasic* basic = E ? E->GetBasic() : nullptr;
  return basic && basic->ElementName().compare(QLatin1String(AName), Qt::CaseInsensitive) == 0;
}

// Override cursors need a QGuiApplication; without one both ends do nothing. Qt stacks these
// cursors, so FOn makes sure that a restore only follows a set.
class TWaitCursor {
 public:
  TWaitCursor() : FOn(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (FOn) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~TWaitCursor() {
    if (FOn) QGuiApplication::restoreOverrideCursor();
  }

 private:
  bool FOn;
};

}  // namespace

void SetPrintPreviewReceiver(TPrintEvent_OnPageRendered AReceiver) { PreviewReceiver() = std::move(AReceiver); }

void PrintGraph(TGClass_Graphic& AGraphic, TQuarloPrinter& APrinter) {
  if (!AGraphic.CanPrint()) return;
  TExportScope exporting(AGraphic);
  TQL_DrawOptions options;
  InitDrawOptions(AGraphic.ActLayer(), options);
  options.OutDest = QLDT_Printer;
  options.DrawGroup = false;
  options.DrawEmptyFrames = !AGraphic.IsQuickLayout();
  const qint32 count = PageCountOf(AGraphic);
  APrinter.CheckFromToPageNumbers(count);
  QPainter* painter = APrinter.Handle();
  if (!painter) throw EQuarloError::CreateRes(31069);  // "No print job is running."
  for (qint32 i = APrinter.FromPage; i <= APrinter.ToPage; ++i) {
    AGraphic.SetActiveGraphPage(i);
    const TPrinterParams p = APrinter.GetPrinterParams();
    // Width of one unprintable side margin in device units, assuming equal margins. With a
    // resolution of 5000 across a printable 20000 on paper of 21000 this is 5000 / 20000 * 1000 /
    // 2 = 125. It is 0 when the printable size is missing or not smaller than the paper.
    const qint32 a = p.PrintableSize.x() > 0 && p.PrintableSize.x() < p.PaperSize.x()
                         ? qint32(double(p.Resolution.x()) / p.PrintableSize.x() * (p.PaperSize.x() - p.PrintableSize.x()) / 2)
                         : 0;
    const qint32 b = p.PrintableSize.y() > 0 && p.PrintableSize.y() < p.PaperSize.y()
                         ? qint32(double(p.Resolution.y()) / p.PrintableSize.y() * (p.PaperSize.y() - p.PrintableSize.y()) / 2)
                         : 0;
    // Maps the whole paper, not just its printable part, to the device. In the example above 0 to
    // 21000 goes to -125 to 5125, which keeps the scale of 0.25 and places the page relative to
    // the paper's edge.
    const TWO_System world(0, p.PaperSize.y(), p.PaperSize.x(), 0, -a, p.Resolution.y() + b, p.Resolution.x() + a, -b,
                           false, UnFit);
    options.ClipRect = TIntRect{0, 0, p.PaperSize.x(), p.PaperSize.y()};
    {
      // The painter belongs to the whole job, so each page gives back the state it found. The
      // guard is declared before the device context and therefore restores after that is gone.
      painter->save();
      const auto restore = qScopeGuard([&] { painter->restore(); });
      TPainterDC dc(*painter);
      AGraphic.GetGraphicObjects()->DrawAll(&dc, nullptr, world, options);
    }
    // A new printer page only between the printed pages.
    if (i < APrinter.ToPage) APrinter.NewPage();
    // The last page is counted too, so the counter ends at the number of the page that follows the
    // document.
    ++AGraphic.Q4_ActPrnPage;
  }
}

qint32 PrintLayoutPrintPageNumber(TGClass_Graphic& AGraphic, TQuarloPrinter& APrinter, qint32 APrintPageNumber) {
  AGraphic.Q4_ActPrnPage = APrintPageNumber;
  // The return value is read before this guard runs, so the reset to 1 does not change it.
  // Starting at 5, three printed pages give 8; a document that cannot be printed gives 5 again.
  const auto reset = qScopeGuard([&] { AGraphic.Q4_ActPrnPage = 1; });
  PrintGraph(AGraphic, APrinter);
  return AGraphic.Q4_ActPrnPage;
}

void PrintPreviewGraph(TGClass_Graphic& AGraphic, TQuarloPrinter* APrinter, const QString& AObjectName,
                       qint32 AObjectIndex) {
  (void)APrinter;
  if (!AGraphic.CanPrint()) return;
  const qint32 count = PageCountOf(AGraphic);
  for (qint32 i = 1; i <= count; ++i) {
    if (const TPrintEvent_OnPageRendered& receiver = PreviewReceiver()) {
      // The page must be active before the copy is made and the page recorded, so that both stand
      // for page i.
      AGraphic.SetActiveGraphPage(i);
      TQuarloPtr<TG_Quarlo> copy = AGraphic.CreateCopy();
      std::unique_ptr<QPicture> meta = AGraphic.GetMetaFile(TGClass_Graphic::mfo_All | TGClass_Graphic::mfo_WholePage);
      // The copy keeps, as its preview numbering, the number and count the page texts of the
      // recorded page show: an export that numbers the page the same takes the recorded page.
      if (auto* graphic = dynamic_cast<TGClass_Graphic*>(copy.get())) {
        const TPageInformation& shown = AGraphic.GetGraphicPage()->PageInformation;
        TPageInformation& kept = graphic->GetGraphicPage()->PageInformation;
        kept.FPrintPreviewCurrentPage = shown.GetPageNumber();
        kept.FPrintPreviewPageCount = shown.GetTotalPageCount();
      }
      // Ownership of the recording and the copy passes on here, so the numbering has to be in the
      // copy before this call.
      receiver(std::move(meta), std::move(copy), AGraphic.GetPageSizeX(), AGraphic.GetPageSizeY(),
               AGraphic.Description(), i, count, AObjectName, AObjectIndex);
    }
    ++AGraphic.Q4_ActPrnPage;
  }
}

QImage CreateSystemPrintFrameBitmap(TGClass_Graphic& AGraphic, const TIntRect& VisRect) {
  const qint32 n = AGraphic.LAYER_NumberByName(QLatin1String(SystemPrintFrameName));
  std::vector<std::pair<TGClass_GraphicBasic*, quint8>> moved;
  for (TGClass_GraphicElementar* e : TAllElements(AGraphic.GetGraphicObjects()).ToList()) {
    const bool line = e->GetBasic() && e->GetBasic()->GetIdent() == QLOT_DrawLine;
    if ((line && (NameIs(e, SystemPrintFrameTopName) || NameIs(e, SystemPrintFrameBottomName))) ||
        (dynamic_cast<TGClass_DrawRectangle*>(e) && NameIs(e, SystemPrintFrameName))) {
      moved.emplace_back(e->GetBasic(), e->GetBasic()->Layer());
      e->GetBasic()->SetLayer(0);
    }
  }
  const auto back = qScopeGuard([&] {
    for (auto& [basic, layer] : moved) basic->SetLayer(n == -1 ? 0 : quint8(n));
  });
  const qint32 w0 = VisRect.Right - VisRect.Left, h0 = VisRect.Bottom - VisRect.Top;
  const qint32 longer = qMax(w0, h0);
  // Checked before the division: an empty rectangle could make the scale 0.
  if (w0 <= 0 || h0 <= 0) throw EQuarloError::CreateRes(31070);  // "Invalid image size."
  // The longer side is scaled to PrintFrameResolution and the other in proportion, enlarging small
  // rectangles as well. At a resolution of 1000, 20000 x 10000 gives f = 20 and a bitmap of 1000 x
  // 500.
  const double f = double(longer) / AGraphic.PrintFrameResolution;
  const qint32 w = qMin(RoundToInt32(w0 / f), AGraphic.PrintFrameResolution);
  const qint32 h = qMin(RoundToInt32(h0 / f), AGraphic.PrintFrameResolution);
  return AGraphic.CreateBitmap(VisRect, w, h, 4, AGraphic.GetActiveGraphPage(), false, QLDT_Printer);
}

QImage PrintSystemFrame(TGClass_Graphic& AGraphic, TGClass_GraphicElementar* ASelectedRectangle) {
  auto* rect = dynamic_cast<TGClass_DrawRectangle*>(ASelectedRectangle);
  // Leaves before the cursor, the document or the clipboard is touched.
  if (!rect || !rect->GetBasic()) return QImage();
  TWaitCursor wait;
  TGClass_GraphicBasic* rb = rect->GetBasic();
  const qint32 left = rb->XPos(), bottom = rb->YPos() + rb->YWide(), right = rb->XPos() + rb->XWide();
  TGClass_GraphicObjects* top = AGraphic.GetGraphicObjects();
  // What is moved, to be put back.
  TGClass_GraphicElementar* group = nullptr;
  qint32 groupDX = 0, groupDY = 0;
  struct TMovedScale {
    TGClass_GraphicElementar* Scale;
    qint32 DX;
  };
  std::vector<TMovedScale> scales;
  // Captures by reference, so the variables it uses are declared above it and outlive it. The wait
  // cursor, declared earlier still, stays until everything is back.
  const auto restore = qScopeGuard([&] {
    // The search below runs from the end because a scale that is itself a top-level element is in
    // the list twice, and only the appended entry may go.
    for (const TMovedScale& s : scales) {
      s.Scale->MoveBy(-s.DX, 0);
      // The appended entry is taken out again, not freed.
      for (int k = top->Count() - 1; k >= 0; --k)
        if (top->CollectionItemClass(k) == s.Scale) {
          top->AtDelete(k);
          break;
        }
    }
    if (group) {
      group->MoveBy(-groupDX, -groupDY);
      AGraphic.GetGraphicLayers()->LayerNeeded(QLatin1String(SystemPrintFrameGroupName), false, false);
    }
  });
  // Only the first top-level group with the name is used. It is moved, not resized, until its left
  // and bottom edges meet those of the rectangle.
  for (qint32 i = 0; i < top->ElementCount(); ++i) {
    TGClass_GraphicElementar* e = top->Element(i);
    if (e && TGClass_GraphicObjects::AsGroup(e) && NameIs(e, SystemPrintFrameGroupName)) {
      AGraphic.GetGraphicLayers()->LayerNeeded(QLatin1String(SystemPrintFrameGroupName), true, false);
      const TGClass_GraphicBasic* gb = e->GetBasic();
      groupDX = left - gb->XPos();
      groupDY = bottom - (gb->YPos() + gb->YWide());
      e->MoveBy(groupDX, groupDY);
      group = e;
      break;
    }
  }
  bool haveRight = false, haveLeft = false;
  // A separate list, because the loop appends scales to the very collection it was gathered from.
  const QList<TGClass_GraphicElementar*> all = TAllElements(top).ToList();
  for (TGClass_GraphicElementar* e : all) {
    if (!e->GetBasic() || e->GetBasic()->GetIdent() != QLOT_DrawDepthScale) continue;
    auto* scale = dynamic_cast<IQuarloPrintFrameScale*>(e);
    if (!scale) continue;
    const TDepthScaleTickSide side = scale->PrintFrameTickSide();
    qint32 dx = 0;
    // At most one scale per tick side is taken, the first found; ticks to the right go to the left
    // edge, ticks to the left to the right edge, each one unit inside. For a rectangle from 1000
    // to 6000, a scale at 3000 with width 400 moves by 1001 - 3000 = -1999 or by 5999 - 3400 =
    // 2599.
    if (side == dsto_right && !haveRight) {
      haveRight = true;
      dx = (left + 1) - e->GetBasic()->XPos();
    } else if (side == dsto_left && !haveLeft) {
      haveLeft = true;
      dx = (right - 1) - (e->GetBasic()->XPos() + e->GetBasic()->XWide());
    } else {
      continue;
    }
    e->MoveBy(dx, 0);
    scales.push_back({e, dx});
    top->Insert(e);  // drawn above everything else
  }
  // Has to be drawn before the guard runs, while group and scales are still in place.
  QImage bitmap = CreateSystemPrintFrameBitmap(AGraphic, TIntRect{left, rb->YPos(), right, bottom});
  // The clipboard exists only with a QGuiApplication; without one the caller still gets the
  // bitmap.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::clipboard()->setImage(bitmap);
  return bitmap;
}
