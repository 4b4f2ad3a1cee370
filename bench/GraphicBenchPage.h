#pragma once
// The page of the graphic benchmarks: 1,000 shapes on an A4 page (texts, rectangles,
// circles, lines, polylines and symbols in equal numbers, at the same seeded random places
// in every run) and the element tree that draws them.
#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>
#include <cmath>
#include <random>
#include <vector>

#include "bench/PairedRounds.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/World.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace bench_page {

constexpr qint32 kPageW = 2100, kPageH = 2970;  // A4, page units
// The number of elements on the page (bench_graphic_draw: --elements=N); set before the
// first use of Shapes().
inline int kElements = 1000;

struct TShape {
  int Kind;  // 0 text, 1 rectangle, 2 circle, 3 line, 4 polyline, 5 symbol
  QRect R;   // page units
};

inline const TWO_System& World() {
  static const TWO_System world(0, kPageH, kPageW, 0, 0, MulDiv(kPageH, 96, 254), MulDiv(kPageW, 96, 254), 0,
                                false, UnFit);
  return world;
}

// A 96-pixel-per-inch raster page of A4, made once.
inline QImage& RasterPage() {
  static QImage image = [] {
    QImage i(MulDiv(kPageW, 96, 254), MulDiv(kPageH, 96, 254), QImage::Format_RGB32);
    i.setDotsPerMeterX(3780);
    i.setDotsPerMeterY(3780);
    return i;
  }();
  return image;
}

// A PDF of one A4 page in memory; the painter maps page units (0.1 mm) onto the writer. The
// bytes of the PDF.
template <class F>
QByteArray PdfBytesOnce(F Draw) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  writer.setResolution(254);
  QPainter p(&writer);
  Draw(p);
  p.end();
  return bytes;
}

// The same; the size of the PDF.
template <class F>
int PdfOnce(F Draw) {
  return int(PdfBytesOnce(Draw).size());
}

inline std::vector<TShape>& Shapes() {
  static std::vector<TShape> shapes = [] {
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> x(0, kPageW - 200), y(0, kPageH - 200), s(40, 180);
    std::vector<TShape> v;
    for (int i = 0; i < kElements; ++i) v.push_back({i % 6, QRect(x(gen), y(gen), s(gen), s(gen))});
    return v;
  }();
  return shapes;
}

// The element of each shape, appended to the tree.
inline void AddShapeElements(TGClass_GraphicObjects* tree) {
  for (const TShape& s : Shapes()) {
    const QRect& r = s.R;
    switch (s.Kind) {
      case 0: {
        auto* t = AddItemOf<TGClass_DrawText>(tree);
        t->TextParams()->SetText(QStringLiteral("Text %1").arg(r.x()));
        t->GetBasic()->SetXPos(r.x());
        t->GetBasic()->SetYPos(r.y());
        t->CalcDraw(nullptr);
        break;
      }
      case 1: {
        auto* e = AddItemOf<TGClass_DrawRectangle>(tree);
        e->SetElementPosition(r.x(), r.y(), r.width(), r.height());
        e->SignOutLine()->Sign()->SignDefs()->MainSign1()->SetIndex(1);
        e->SignOutLine()->Sign()->Colors()->SetBackColor(0x80FFFF);
        e->SignOutLine()->Sign()->Colors()->SetSignColor(0x80FFFF);
        break;
      }
      case 2: {
        auto* e = AddItemOf<TGClass_DrawCircle>(tree);
        e->GetBasic()->SetXPos(r.center().x());
        e->GetBasic()->SetYPos(r.center().y());
        e->SetRadius(r.width() / 2);
        e->SetExtention();
        break;
      }
      case 3: {
        auto* e = AddItemOf<TGClass_DrawLine>(tree);
        e->SetElementRectangle(TIntRect{r.left(), r.top(), r.width(), r.height()});  // position and size
        break;
      }
      case 4: {
        auto* e = AddItemOf<TGClass_DrawPolyLine>(tree);
        e->PolyPoints()->AddSimplePoint(r.left(), r.bottom());
        e->PolyPoints()->AddSimplePoint(r.center().x(), r.top());
        e->PolyPoints()->AddSimplePoint(r.right(), r.bottom());
        e->PolyPoints()->AddSimplePoint(r.right(), r.top());
        e->SetExtention();
        break;
      }
      default: {
        auto* e = AddItemOf<TGClass_DrawSymbol>(tree);
        e->GetBasic()->SetXPos(r.center().x());
        e->GetBasic()->SetYPos(r.center().y());
        e->GetBasic()->SetXWide(r.width());
        e->GetBasic()->SetYWide(r.width());
        e->SetExtention();
      }
    }
  }
}

// The same shapes drawn by a plain QPainter in the page's device coordinates: black
// one-pixel pens, texts in Arial 8 points at the page scale, symbol 1 (a circle) as an ellipse
// in the middle 80 % of its box, circles as outlines.
inline void DrawShapesWithPainter(QPainter& p) {
  const TWO_System& w = World();
  const QPen pen(Qt::black, 0);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(std::max(2, w.ConWS(MulDiv(8, 96, 72) * 2.7)));
  auto dev = [&](qint32 x, qint32 y) { return QPoint(w.ConWX(x), w.ConWY(y)); };
  for (const TShape& s : Shapes()) {
    const QRect& r = s.R;
    p.setPen(pen);
    switch (s.Kind) {
      case 0:
        p.setFont(font);
        p.drawText(dev(r.x(), r.y()) + QPoint(0, QFontMetrics(font).ascent()), QStringLiteral("Text %1").arg(r.x()));
        break;
      case 1:
        p.setBrush(QColor(0xFF, 0xFF, 0x80));
        p.drawRect(QRect(dev(r.left(), r.top()), dev(r.left() + r.width(), r.top() + r.height())));
        break;
      case 2:
        // The circle element draws its outline alone.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(dev(r.center().x(), r.center().y()), w.ConWS(r.width() / 2), w.ConWS(r.width() / 2));
        break;
      case 3:
        p.drawLine(dev(r.left(), r.top()), dev(r.right(), r.bottom()));
        break;
      case 4: {
        const QPoint pts[4] = {dev(r.left(), r.bottom()), dev(r.center().x(), r.top()), dev(r.right(), r.bottom()),
                               dev(r.right(), r.top())};
        p.drawPolyline(pts, 4);
        break;
      }
      default: {
        // Symbol 1 is a circle in the middle 80 % of the symbol's box (its width each way).
        p.setBrush(Qt::NoBrush);
        const double half = 0.4 * r.width();
        const QPoint a = dev(qint32(std::lround(r.center().x() - half)), qint32(std::lround(r.center().y() - half)));
        const QPoint b = dev(qint32(std::lround(r.center().x() + half)), qint32(std::lround(r.center().y() + half)));
        p.drawEllipse(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                            QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
      }
    }
  }
}

// The document around the elements of a graphic benchmark: every layer visible, a page.
class TBenchGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TBenchGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Elements, TGClass_GraphicObjects))
 public:
  QString GraphicFileName() const override { return {}; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  bool LAYER_IsVisible(qint32) override { return true; }
  bool LAYER_IsUserLayer(qint32) override { return true; }
  bool LAYER_IsVisibleOnOutput(qint32, TQL_DestType) override { return true; }
  TGClass_GraphicPage* GetPreparedGraphicPage() override { return Page.get(); }
  TQuarloPtr<TGClass_GraphicPage> Page = TGClass_GraphicPage::CreateRoot();

 protected:
  TBenchGraphic() = default;
};

}  // namespace bench_page

// What the graphic benchmarks need before they draw: the messages, the standard palettes and
// styles, and the symbol and sign registries with their built-in libraries only.
inline void StartGraphicBenchRegistries() {
  LoadAllStringResources();
  InitStdColorPalette();
  InitStdPenStyles();
  InitStdBrushStyles();
  SetSystemLibraryFolderHook([] { return QString(); });
  InitSymbolRegistry();
  InitSignRegistry();
}
inline void StopGraphicBenchRegistries() {
  FreeSignRegistry();
  FreeSymbolRegistry();
}

// The registered benchmarks, then, with rounds > 0, the paired ratio of the two sides under
// ALabel (time(b) / time(a)); afterA() and afterB() check every pass of their side, outside
// its time (PairedRatioChecked).
template <class A, class B, class AfterA, class AfterB>
void RunGraphicBenchmarksChecked(int& argc, char** argv, int rounds, const char* ALabel, A a, B b, AfterA afterA,
                                 AfterB afterB) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", rounds);
    std::printf("%-52s = %.2f\n", ALabel, PairedRatioChecked(rounds, a, b, afterA, afterB));
  }
  benchmark::Shutdown();
}
template <class A, class B>
void RunGraphicBenchmarks(int& argc, char** argv, int rounds, const char* ALabel, A a, B b) {
  RunGraphicBenchmarksChecked(argc, argv, rounds, ALabel, a, b, [] {}, [] {});
}
