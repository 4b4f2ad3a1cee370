// The site plan of 10,000 points (--points=N) rebuilt (paper positions, the label search
// over the grid index, the symbol, label and tag-line elements) and drawn onto a raster
// page, paired with a peer that answers the same rectangle queries with GEOS STRtrees (the
// symbols in one tree; the labels in a tree rebuilt every 64 placed labels, the newest in a
// short list) and draws the same symbols, texts and tag lines at the found places with a
// bare QPainter loop. Paired rounds (--paired_rounds=N, default 7): peer / site plan is
// printed as "site plan / peer" (the site plan's time over the peer's). Before the benchmarks,
// whatever the filter, a pass of each is checked: every label the plan placed must be the
// peer's (the same object, the same box), and the plan's page is compared with the peer's as
// ImageMagick reads them (bench/BenchPictures.h); a difference ends the program with status 1.
// QUARLO_BENCH_PICTURES names a folder that keeps both PNG files.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <random>
#include <string>

#include "BenchPictures.h"
#include "GraphicBenchPage.h"
#include "PairedRounds.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/sections/SitePlanTestSupport.h"

namespace {
using namespace bench_page;
using namespace siteplantest;

int kPoints = 10000;
constexpr double kSide = 20000;  // metres; 1:10000 makes 2000 paper units
// The share of the peer's inked pixels the plan's page may differ in: the symbol's small circle
// is stamped a pixel aside and the labels' glyphs are smoothed otherwise (72 and 118 of 156,655
// pixels at 10,000 points, where no label finds a place; 3.1 % at 2,000 points, 3.9 % at 300).
constexpr double kAllowedShare = 0.05;

// The test document, every layer visible for drawing.
class TBenchSitePlanGraphic : public TGClass_SitePlanTestGraphic {
  QUARLO_CLASS(TBenchSitePlanGraphic, TGClass_SitePlanTestGraphic)
 public:
  bool LAYER_IsVisible(qint32) override { return true; }
  bool LAYER_IsUserLayer(qint32) override { return true; }
  bool LAYER_IsVisibleOnOutput(qint32, TQL_DestType) override { return true; }
  TGClass_GraphicPage* GetPreparedGraphicPage() override { return Page.get(); }
  TQuarloPtr<TGClass_GraphicPage> Page = TGClass_GraphicPage::CreateRoot();

 protected:
  TBenchSitePlanGraphic() = default;
};

struct TPoint {
  double X, Y;
  QString Name;
};
std::vector<TPoint>& Points() {
  static std::vector<TPoint> pts = [] {
    std::vector<TPoint> v;
    std::mt19937 rng(145);
    std::uniform_real_distribution<double> d(0, kSide);
    for (int i = 0; i < kPoints; ++i) v.push_back({d(rng), d(rng), QStringLiteral("B%1").arg(i + 1)});
    return v;
  }();
  return pts;
}

TBenchSitePlanGraphic* Graphic() {
  static TQuarloPtr<TBenchSitePlanGraphic> g = [] {
    auto graphic = TBenchSitePlanGraphic::CreateRoot();
    TGClass_SitePlan* plan = graphic->Plan();
    plan->Params()->SetMapScale(100000);
    plan->Params()->SetRoundStep(1000);
    plan->Params()->SetXPosition(50), plan->Params()->SetYPosition(50);
    int i = 0;
    for (const TPoint& p : Points()) {
      TGClass_SitePlanObject* o = AddItemOf<TGClass_SitePlanObject>(plan->Objects());
      o->SetProjectID(QStringLiteral("P")), o->SetLocationID(qint16(i % 30000));
      o->SetXCoord(p.X), o->SetYCoord(p.Y), o->SetXCalcCoord(p.X), o->SetYCalcCoord(p.Y);
      o->QuarloObject = std::make_unique<TTestLocation>(QHash<QString, QString>{
          {QStringLiteral("LONGNAME"), p.Name}, {QStringLiteral("INVID"), QString::number(++i)}});
    }
    plan->Objects()->HandleObjectsChange();
    plan->SetFrameToObjectMax();
    plan->SitePlanStartStop();
    return graphic;
  }();
  return g.get();
}

int SitePlanOnce() {
  TBenchSitePlanGraphic* g = Graphic();
  g->Plan()->CheckSitePlanObjects(sitecfl_CoordFrame);
  QImage& image = RasterPage();
  image.fill(Qt::white);
  TPainterDC dc(image);
  TQL_DrawOptions options;
  options.ClipRect = TIntRect{0, 0, kPageW, kPageH};
  g->Objects()->DrawAll(&dc, nullptr, World(), options);
  return 0;
}

// --- the peer

GEOSGeometry* Box(GEOSContextHandle_t h, const TIntRect& r) {
  return GEOSGeom_createRectangle_r(h, r.Left, r.Top, r.Right, r.Bottom);
}

struct TPeerIndex {
  GEOSContextHandle_t H = nullptr;
  std::vector<TIntRect> Symbols, Labels;
  GEOSSTRtree* SymbolTree = nullptr;
  GEOSSTRtree* LabelTree = nullptr;
  size_t InLabelTree = 0;
  std::vector<GEOSGeometry*> Envelopes;
  ~TPeerIndex() {
    if (SymbolTree) GEOSSTRtree_destroy_r(H, SymbolTree);
    if (LabelTree) GEOSSTRtree_destroy_r(H, LabelTree);
    for (GEOSGeometry* e : Envelopes) GEOSGeom_destroy_r(H, e);
  }
  GEOSSTRtree* Build(const std::vector<TIntRect>& rects, size_t n) {
    GEOSSTRtree* t = GEOSSTRtree_create_r(H, 10);
    for (size_t i = 0; i < n; ++i) {
      GEOSGeometry* e = Box(H, rects[i]);
      Envelopes.push_back(e);
      GEOSSTRtree_insert_r(H, t, e, reinterpret_cast<void*>(i));
    }
    return t;
  }
  void AddLabel(const TIntRect& r) {
    Labels.push_back(r);
    if (Labels.size() - InLabelTree < 64) return;
    if (LabelTree) GEOSSTRtree_destroy_r(H, LabelTree);
    LabelTree = Build(Labels, Labels.size());
    InLabelTree = Labels.size();
  }
  // Whether a rectangle of the tree (other than Self) meets the query box (points as 1x1 boxes).
  struct TQuery {
    const std::vector<TIntRect>* Rects;
    TIntRect Q;
    bool IsPoint;
    size_t Self;
    bool Hit = false, Disable = false;
  };
  static void Visit(void* item, void* data) {
    auto* q = static_cast<TQuery*>(data);
    const size_t i = reinterpret_cast<size_t>(item);
    if (i == q->Self || q->Hit) return;
    const TIntRect& r = (*q->Rects)[i];
    q->Hit = q->IsPoint ? SitePlanPointInRect(r, {q->Q.Left, q->Q.Top}) : SitePlanRectsIntersect(r, q->Q);
  }
  bool Query(GEOSSTRtree* t, const std::vector<TIntRect>& rects, const TIntRect& q, bool point, size_t self) {
    if (!t) return false;
    TQuery query{&rects, q, point, self};
    GEOSGeometry* g = point ? GEOSGeom_createPointFromXY_r(H, q.Left, q.Top) : Box(H, q);
    GEOSSTRtree_query_r(H, t, g, &TPeerIndex::Visit, &query);
    GEOSGeom_destroy_r(H, g);
    return query.Hit;
  }
  bool SymbolHit(const TIntRect& q, bool point, size_t self) { return Query(SymbolTree, Symbols, q, point, self); }
  bool LabelHit(const TIntRect& q, bool point) {
    if (Query(LabelTree, Labels, q, point, size_t(-1))) return true;
    for (size_t i = InLabelTree; i < Labels.size(); ++i)
      if (point ? SitePlanPointInRect(Labels[i], {q.Left, q.Top}) : SitePlanRectsIntersect(Labels[i], q)) return true;
    return false;
  }
};

// The labels the peer placed: the object's index among those in the final plan and its box.
std::vector<std::pair<qsizetype, TIntRect>>& PeerLabels() {
  static std::vector<std::pair<qsizetype, TIntRect>> labels;
  return labels;
}

// The places the site plan found, drawn with a QPainter: the search is run again by the
// peer against its trees.
int PeerOnce() {
  TGClass_SitePlan* plan = Graphic()->Plan();
  TPeerIndex idx;
  idx.H = GEOS_init_r();
  QList<TGClass_SitePlanObject*> objs;
  QList<QString> names;  // the names of the points, as the peer made them (by the location's number)
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(plan->Objects()))
    if (o->IsInFinalPlan) {
      objs << o, idx.Symbols.push_back(o->SymbolRect);
      names << Points()[size_t(o->QuarloObject->FieldContent(QStringLiteral("INVID")).toInt() - 1)].Name;
    }
  idx.SymbolTree = idx.Build(idx.Symbols, idx.Symbols.size());
  TSitePlanPlaceParams P;
  P.MiniX = 50, P.MiniY = 50, P.MaxiX = 50 + plan->PlanLCMM, P.MaxiY = 50 + plan->PlanHCMM;
  struct TPlaced {
    QPoint Symbol, D;
    TIntRect Label;
    QString Name;
    qsizetype Object;
  };
  std::vector<TPlaced> placed;
  for (qsizetype k = 0; k < objs.size(); ++k) {
    TGClass_SitePlanObject* o = objs[k];
    P.RH = o->CurrentTextH, P.RB = o->CurrentTextW;
    bool enabled[19];
    std::fill(std::begin(enabled), std::end(enabled), true);
    int found = 0;
    qint32 d = P.BegDiff;
    for (;;) {
      for (int i = 1; i <= 18; ++i) {
        if (!enabled[i]) continue;
        const QPoint D = SitePlanDirectionPoint(o->SymbolRect, i, d + P.LBDiff);
        const QPoint T = SitePlanDirectionPoint(o->SymbolRect, i, P.ToFactor);
        const TIntRect B = SitePlanLabelBox(D, i, P.RH, P.RB);
        if (!(B.Left >= P.MiniX && B.Right - 1 <= P.MaxiX && B.Top >= P.MiniY && B.Bottom - 1 <= P.MaxiY)) continue;
        const TIntRect pd{D.x(), D.y(), D.x(), D.y()}, pt{T.x(), T.y(), T.x(), T.y()};
        const bool sym = idx.SymbolHit(pd, true, size_t(k)) || idx.SymbolHit(pt, true, size_t(k));
        if (sym) enabled[i] = false;
        if (sym || idx.LabelHit(pd, true) || idx.LabelHit(pt, true) || idx.SymbolHit(B, false, size_t(k)) ||
            idx.LabelHit(B, false))
          continue;
        if (!found) found = i;
      }
      if (found) break;
      d += P.SFactor;
      if (!(d < P.MaxDiff) || std::none_of(enabled + 1, enabled + 19, [](bool b) { return b; })) break;
    }
    if (!found) continue;
    const QPoint G = SitePlanDirectionPoint(o->SymbolRect, found, d + P.LBDiff);
    const TIntRect label = SitePlanLabelBox(G, found, P.RH, P.RB);
    idx.AddLabel(label);
    placed.push_back(
        {{o->FinalPapX, o->FinalPapY}, SitePlanDirectionPoint(o->SymbolRect, found, d), label, names[k], k});
  }
  GEOS_finish_r(idx.H);
  idx.H = nullptr;
  QImage& image = RasterPage();
  image.fill(Qt::white);
  QPainter p(&image);
  const TWO_System& w = World();
  auto dev = [&](qint32 x, qint32 y) { return QPoint(w.ConWX(x), w.ConWY(y)); };
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(std::max(2, w.ConWS(30)));
  p.setFont(font);
  const int ascent = QFontMetrics(font).ascent();
  // Every symbol in the plan (a black circle filling its box), then the placed labels: the
  // tag line from the label's end to the symbol's middle, the text at the top left of its box.
  p.setPen(QPen(Qt::black, 0));
  for (TGClass_SitePlanObject* o : objs) {
    const TIntRect& r = o->SymbolRect;
    const QPoint a = dev(r.Left, r.Top), b = dev(r.Right, r.Bottom);
    p.drawEllipse(QRect(a, b - QPoint(2, 2)));
  }
  PeerLabels().clear();
  for (const TPlaced& t : placed) {
    PeerLabels().push_back({t.Object, t.Label});
    p.drawLine(dev(t.D.x(), t.D.y()), dev(t.Symbol.x(), t.Symbol.y()));
    p.drawText(dev(t.Label.Left, t.Label.Top) + QPoint(0, ascent), t.Name);
  }
  return int(placed.size());
}

// The check before the benchmarks: a pass of the site plan against a pass of the peer. Every
// label the plan placed must be the one the peer's search placed (the same object, the same
// box), and the plan's page is compared with the peer's as ImageMagick reads them.
void CheckAgainstPeer() {
  SitePlanOnce();
  const QImage plan = RasterPage().copy();
  std::vector<std::pair<qsizetype, TIntRect>> planLabels;
  qsizetype k = 0;
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(Graphic()->Plan()->Objects())) {
    if (!o->IsInFinalPlan) continue;
    if (o->TextPosCalculated) planLabels.push_back({k, o->TextRect});
    ++k;
  }
  PeerOnce();
  const auto& peer = PeerLabels();
  qsizetype differ = qsizetype(std::max(planLabels.size(), peer.size())) - qsizetype(std::min(planLabels.size(), peer.size()));
  for (size_t i = 0; i < std::min(planLabels.size(), peer.size()); ++i)
    if (planLabels[i].first != peer[i].first || !(planLabels[i].second == peer[i].second)) ++differ;
  std::printf("labels placed: %zu by the site plan, %zu by the peer, %lld differing\n", planLabels.size(), peer.size(),
              (long long)differ);
  if (differ > 0)
    BenchCheckFailed("the site plan's labels differ from the peer's in " + std::to_string(differ) + " of " +
                     std::to_string(peer.size()));
  CheckPictureAgainstPeer((std::to_string(kPoints) + " points").c_str(), plan, RasterPage(), kAllowedShare,
                          qEnvironmentVariable("QUARLO_BENCH_PICTURES"));
}

void BM_SitePlan(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SitePlanOnce());
  state.SetItemsProcessed(state.iterations() * kPoints);
}
void BM_Peer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PeerOnce());
  state.SetItemsProcessed(state.iterations() * kPoints);
}
}  // namespace

BENCHMARK(BM_SitePlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 7);
  kPoints = TakeSizeArgument(argc, argv, "points", 10000);
  const std::string label = std::to_string(kPoints) + " points: site plan / GEOS STRtree + QPainter";
  RegisterSitePlanTestClasses();
  RegisterQuarloClassTable({{TBenchSitePlanGraphic::StaticClass(), QuarloNoForms, 60805}});
  StartGraphicBenchRegistries();
  Graphic();
  CheckAgainstPeer();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  RunGraphicBenchmarks(argc, argv, pairedRounds, label.c_str(), [] { return PeerOnce(); }, [] { return SitePlanOnce(); });
  StopGraphicBenchRegistries();
  return BenchExitStatus();
}
