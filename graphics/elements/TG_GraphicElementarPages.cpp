// Depth pagination of the depth elements of an object frame: the choice of the scale, the
// user-defined and automatic page breaks of the master, the flexible-page list they leave in
// the frame, the followers' placement on the master's pages and the depth texts.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/pages/TG_ScaleParams.h"

namespace {

// A page-unit value from a 64-bit sum or a real: clamped to the 32-bit range (a NaN gives 0),
// so that a far-away depth lies off the page instead of wrapping round.
qint32 ClampPageUnit(double Value) { return RoundToInt32(Value); }

bool PositiveFinite(double Value) { return std::isfinite(Value) && Value > 0; }

// The pagination of one master calculation: the page world, the cursor bottom and the offset
// that only the first page carries. The element's top and base offset are read once: during
// the pass nothing but NewPage changes them (the kinds' CalculatePlace moves only the cursor).
// For a kind whose placing only moves the cursor the pictures that end inside the current page
// cannot break it: such a run is stepped over at once (SkipInside), its depths read in blocks.
class TMasterPagination {
 public:
  TMasterPagination(TGClass_GraphicElementar& AElement, TFlexPages& APages, const TWO_System& AWorld,
                    double AOutScale, qint32 AOriginalBasePY)
      : E(AElement), Pages(APages), World(AWorld), S(AOutScale), OriginalBasePY(AOriginalBasePY),
        CursorOnly(AElement.PlaceMovesCursorOnly()) {
    TGClass_GraphicBasic* basic = E.GetBasic();
    Bottom = World.ConWY(double(basic->YPos()) + double(basic->YWide()));
    Begin = double(basic->YPos()) + double(basic->BasePY());
    E.ScreenActTextBegin = World.ConWY(BeginPY());
    Pages.PageCount = 1;
  }

  double BeginPY() const { return Begin; }
  // The device y of depth D on the page that starts at depth P.
  qint32 Y(double D, double P) const { return World.ConWY(ClampPageUnit(BeginPY() + std::nearbyint((D - P) / S))); }
  bool Below(qint32 DeviceY) const { return DeviceY > Bottom; }

  // From picture A on, the pictures whose base lies inside the page that starts at depth P:
  // with a cursor-only kind their placing changes nothing but the cursors, so they are passed
  // in one step and the cursors set as the last of them sets them (its top no higher than P
  // with ClampTop, as the automatic breaks draw it). Returns the first picture whose base lies
  // below the page, or the count; A itself without a cursor-only kind.
  qint32 SkipInside(qint32 A, qint32 Count, double P, bool ClampTop) {
    if (!CursorOnly) return A;
    if (Tops.empty()) {
      Tops.resize(kBlock);
      Bases.resize(kBlock);
    }
    qint32 a = A;
    double lastTop = 0;
    qint32 lastEnd = 0;
    while (a < Count) {
      const qint32 n = std::min(Count - a, kBlock);
      E.PictDepths(a, n, Tops.data(), Bases.data());
      qint32 j = 0;
      if (Threshold()) {
        // The page-unit y against the last one above the bottom: no world conversion a picture.
        // Below a known limit depth the comparison holds, above it not; a base that is no
        // number is compared as it is.
        const TDepthLimit& limit = InsideLimit(P);
        const auto inside = [&](double Base) {
          if (limit.Known) {
            if (Base <= limit.Depth) return true;
            if (Base > limit.Depth) return false;
          }
          return PageUnitY(Base, P) <= LastInside;
        };
        for (; j < n && inside(Bases[j]); ++j) {
        }
        if (j > 0) lastEnd = Y(Bases[j - 1], P);
      } else {
        for (; j < n; ++j) {
          const qint32 e = Y(Bases[j], P);
          if (Below(e)) break;
          lastEnd = e;
        }
      }
      if (j > 0) lastTop = Tops[j - 1];
      a += j;
      if (j < n) break;
    }
    if (a > A) {
      E.ScreenRealPictureBegin = Y(ClampTop ? std::max(lastTop, P) : lastTop, P);
      E.ScreenActTextEnd = lastEnd;
      E.ScreenActTextBegin = lastEnd;
    }
    return a;
  }

  // The world's y conversion is rounded and affine: when it does not fall, the page-unit values
  // above the bottom are those up to one, LastInside (found once by halving); false otherwise.
  bool Threshold() {
    if (ThresholdKnown) return HasThreshold;
    ThresholdKnown = true;
    constexpr qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    if (World.ConWY(double(lo)) > World.ConWY(double(hi))) return HasThreshold = false;
    if (Below(World.ConWY(double(lo)))) {
      LastInside = lo - 1;  // nothing is above the bottom
    } else {
      qint64 a = lo, b = hi;  // ConWY(a) is above the bottom
      while (a < b) {
        const qint64 m = a + (b - a + 1) / 2;
        if (Below(World.ConWY(double(m))))
          b = m - 1;
        else
          a = m;
      }
      LastInside = a;
    }
    return HasThreshold = true;
  }

  // The page-unit y of depth D on the page that starts at depth P.
  qint32 PageUnitY(double D, double P) const { return ClampPageUnit(BeginPY() + std::nearbyint((D - P) / S)); }

  // The greatest depth whose page-unit y on the page that starts at P is not beyond
  // LastInside: PageUnitY never falls as the depth grows (with a positive finite scale and a
  // finite page start and offset), so the depths up to it are those inside. Known is false
  // when no depth is inside or the premises fail. Found once per page start by halving over
  // the doubles in their order.
  struct TDepthLimit {
    bool Known = false;
    double Depth = 0;
    double Page = 0, Begin = 0;
    bool Made = false;
  };
  const TDepthLimit& InsideLimit(double P) {
    if (Limit.Made && Limit.Page == P && Limit.Begin == BeginPY()) return Limit;
    Limit = TDepthLimit();
    Limit.Made = true;
    Limit.Page = P;
    Limit.Begin = BeginPY();
    if (!PositiveFinite(S) || !std::isfinite(P) || !std::isfinite(BeginPY())) return Limit;
    const auto in = [&](qint64 K) { return PageUnitY(DoubleOfKey(K), P) <= LastInside; };
    qint64 lo = KeyOfDouble(-std::numeric_limits<double>::infinity());
    qint64 hi = KeyOfDouble(std::numeric_limits<double>::infinity());
    if (!in(lo)) return Limit;
    while (lo < hi) {  // in(lo) holds
      const qint64 m = lo + qint64((quint64(hi) - quint64(lo) + 1) / 2);
      if (in(m))
        lo = m;
      else
        hi = m - 1;
    }
    Limit.Known = true;
    Limit.Depth = DoubleOfKey(lo);
    return Limit;
  }
  // The doubles other than NaN in their order as integers (-0 and 0 alike) and back.
  static qint64 KeyOfDouble(double D) {
    qint64 i = 0;
    std::memcpy(&i, &D, sizeof i);
    return i >= 0 ? i : std::numeric_limits<qint64>::min() - i;
  }
  static double DoubleOfKey(qint64 K) {
    const qint64 i = K >= 0 ? K : std::numeric_limits<qint64>::min() - K;
    double d = 0;
    std::memcpy(&d, &i, sizeof d);
    return d;
  }

  // A new page: error 4 beyond the page limit.
  bool NewPage() {
    if (Pages.PageCount + 1 > TGClass_GraphicElementar::MaxFlexPages) {
      E.CalcError = QLCE_TooManyPages;
      return false;
    }
    ++Pages.PageCount;
    TGClass_GraphicBasic* basic = E.GetBasic();
    basic->SetBasePY(OriginalBasePY);
    Begin = double(basic->YPos()) + double(basic->BasePY());
    E.ScreenActTextBegin = World.ConWY(BeginPY());
    return true;
  }

  // Pagination by picture ranges (no automatic breaks).
  void ByPictures(TDeviceContext* CalcDC) {
    const qint32 count = E.PictCount();
    qint32 first = 0, lastBreak = -1;
    Pages.PagePictures.emplace_back(0, 0);
    QString text;
    double p = E.PictHG(first);  // the depth the page starts at, read again on a new page
    for (qint32 a = 0; a < count;) {
      a = SkipInside(a, count, p, false);
      if (a >= count) break;
      const double top = E.PictHG(a), bottom = E.PictLG(a);
      E.ScreenRealPictureBegin = Y(top, p);
      E.ScreenActTextEnd = Y(bottom, p);
      if (!E.CalculatePlace(CalcDC, World, a, bottom - top, text)) {
        E.CalcError = QLCE_PictureNotPlaced;
        return;
      }
      if (Below(E.ScreenActTextBegin) || Below(E.ScreenActTextEnd)) {
        // The picture did not fit on a fresh page either (or picture 0 on the first page).
        if (a - 1 == lastBreak) {
          E.CalcError = QLCE_PictureNotPlaced;
          return;
        }
        Pages.PagePictures.back().EndPic = a - 1;
        if (!NewPage()) return;
        Pages.PagePictures.emplace_back(a, a);
        first = a;
        p = E.PictHG(first);
        lastBreak = a - 1;
        continue;  // picture a again, on the new page
      }
      ++a;
    }
    Pages.PagePictures.back().EndPic = count - 1;
  }

  // Pagination by depth ranges (automatic breaks).
  void ByDepths(TDeviceContext* CalcDC) {
    const qint32 count = E.PictCount();
    TGClass_GraphicBasic* basic = E.GetBasic();
    const double d = (double(basic->YWide()) - double(basic->BasePY())) * S;
    if (!PositiveFinite(d)) {
      E.CalcError = QLCE_NoFitAtScale;  // no room for a page
      return;
    }
    const double t = BreakStep(d);
    Pages.PageDepths.emplace_back(E.PictHG(0), E.PictHG(0));
    auto startPageAt = [this](double depth) {
      Pages.PageDepths.back().EndDepth = depth;
      if (!NewPage()) return false;
      Pages.PageDepths.emplace_back(depth, depth);
      return true;
    };
    QString text;
    for (qint32 i = 0; i < count;) {
      const double p = Pages.PageDepths.back().BeginDepth;
      i = SkipInside(i, count, p, true);
      if (i >= count) break;
      const double top = std::max(E.PictHG(i), p), bottom = E.PictLG(i);
      const qint32 e = Y(bottom, p);
      if (Below(e) && i > 0) {
        const double previous = E.PictLG(i - 1);
        if (previous >= p + d - d / 10 && previous <= p + d) {
          if (!startPageAt(previous)) return;
          continue;
        }
      }
      E.ScreenRealPictureBegin = Y(top, p);
      E.ScreenActTextEnd = e;
      if (!E.CalculatePlace(CalcDC, World, i, bottom - top, text)) {
        E.CalcError = QLCE_PictureNotPlaced;
        return;
      }
      if (Below(e)) {
        // The remainder of the picture goes to the next page, which starts at the page start
        // rounded down to the step plus the page length rounded down to the step.
        if (!startPageAt(std::trunc(p / t) * t + std::trunc(d / t) * t)) return;
        continue;
      }
      if ((Below(E.ScreenActTextBegin) || Below(E.ScreenActTextEnd)) && !startPageAt(bottom)) return;
      ++i;
    }
    Pages.PageDepths.back().EndDepth = E.PictLG(count - 1);
  }

  // The smallest of 0.1, 0.2, 0.5 ... 50 larger than a twentieth of the page; 100 otherwise.
  static double BreakStep(double PageLength) {
    static constexpr double steps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50};
    for (double s : steps)
      if (s > PageLength / 20) return s;
    return 100;
  }

 private:
  static constexpr qint32 kBlock = 1024;  // pictures whose depths are read at once
  TGClass_GraphicElementar& E;
  TFlexPages& Pages;
  const TWO_System& World;
  const double S;
  const qint32 OriginalBasePY;
  const bool CursorOnly;
  std::vector<double> Tops, Bases;  // the depths of the block being stepped over
  bool ThresholdKnown = false, HasThreshold = false;
  qint64 LastInside = 0;  // the last page-unit y whose device y is not below the bottom
  TDepthLimit Limit;      // of the page start last asked for
  qint32 Bottom = 0;
  double Begin = 0;  // the page-unit y of the page start: top plus base offset
};

}  // namespace

// --- calculation ---------------------------------------------------------------------------

void TGClass_GraphicElementar::DoCalculation(TDeviceContext* CalcDC, bool NullBased) {
  CalcOK = false;
  CalcError = QLCE_None;
  if (!INFO_GetScaleParams()) return;
  TGClass_GraphicBasic* basic = GetBasic();
  if (HasPict()) {
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    CalcError = PrepareCalculation(world);
    if (CalcError == QLCE_None) {
      CorrectBasePY(world);
      if (IsMaster) {
        CalculateMaster(CalcDC, world);
        CorrectBasePY(world);
      } else {
        TGClass_GraphicElementar* master = CALC_GetMaster();
        if (!master) {
          CalcError = QLCE_NoMasterInFrame;
        } else if (!master->CalcOK) {
          CalcError = QLCE_MasterNotDrawn;
        } else {
          // Both end on the same line.
          basic->SetYWide(master->GetBasic()->YWide() + basic->BasePY() - master->GetBasic()->BasePY());
          CalculateNoMaster(CalcDC, world, master, NullBased);
        }
      }
    }
    ReleaseCalculation();
  }
  if (!CalcOK) {
    // The plain rectangle of the element.
    basic->SetYPos(basic->YPos() + basic->BasePY());
    basic->SetYWide(basic->YWide() - basic->BasePY());
    basic->SetBasePY(0);
    InnerBottom = basic->YWide();
  }
}

void TGClass_GraphicElementar::CalculateMaster(TDeviceContext* CalcDC, const TWO_System& World) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  TFlexPages* pages = CALC_GetFlexPages();
  if (!scale || !pages) return;
  pages->Clear();
  const QString unit = INFO_GetDepthUnitSymbol();
  const double l = scale->GetUCSUserBreakBy(unit);
  if (scale->UserBreak() && PositiveFinite(l)) {
    const double r = scale->AutoRange() ? GetMaxTiefe() : scale->RangeFinalTo() - scale->RangeFinalFrom();
    const double q = r / l;
    // A range of 0 or below still has its one page; a range without a number has none.
    if (!std::isfinite(q) || q > MaxFlexPages) {
      CalcError = QLCE_TooManyPages;
      return;
    }
    pages->PageCount = std::max<qint32>(1, qint32(std::ceil(q)));
    CalcOK = true;
    return;
  }
  if (!scale->AutoBreak() && !CheckAutoScaling()) {
    CalcError = QLCE_NoFitAtScale;
    return;
  }
  const double s = scale->GetGraphicOutScaleUCS(unit);
  if (!PositiveFinite(s)) {
    CalcError = QLCE_NoFitAtScale;  // scale 0: no depth fits
    return;
  }
  if (PictCount() <= 0) {
    CalcOK = true;
    return;
  }
  TGClass_GraphicBasic* basic = GetBasic();
  const qint32 originalBasePY = basic->BasePY();
  const qint32 offset = scale->MoveNullBase() ? CALC_GetMaxYBaseOffset() : 0;
  basic->SetBasePY(originalBasePY + offset);
  try {
    TMasterPagination pagination(*this, *pages, World, s, originalBasePY);
    if (scale->AutoBreak())
      pagination.ByDepths(CalcDC);
    else
      pagination.ByPictures(CalcDC);
  } catch (...) {
    basic->SetBasePY(originalBasePY);
    throw;
  }
  basic->SetBasePY(originalBasePY);
  CalcOK = CalcError == QLCE_None;
}

void TGClass_GraphicElementar::CalculateNoMaster(TDeviceContext* CalcDC, const TWO_System& World,
                                                 TGClass_GraphicElementar* MasterEl, bool NullBased) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale || !MasterEl) return;
  TGClass_GraphicBasic* basic = GetBasic();
  const QString unit = INFO_GetDepthUnitSymbol();
  if (scale->UserBreak() && PositiveFinite(scale->GetUCSUserBreakBy(unit))) {
    InnerBottom = basic->YWide();
    CalcOK = true;
    return;
  }
  const double s = scale->GetGraphicOutScaleUCS(unit);
  if (!PositiveFinite(s)) {
    CalcError = QLCE_NoFitAtScale;
    return;
  }
  const qint32 pageCount = std::min(MasterEl->CALC_GetPageCount(), MaxFlexPages);
  const qint32 count = PictCount();
  QString text;
  for (qint32 p = 1; p <= pageCount; ++p) {
    ScreenActTextBegin = World.ConWY(double(basic->YPos()) + double(basic->BasePY()));
    const double pageStart = MasterEl->GetPageBeg(p), pageEnd = MasterEl->GetPageEnd(p);
    for (qint32 j = 0; j < count; ++j) {
      double newStart = 0, newEnd = 0;
      TIntRect layer;
      if (!CalculateLayerY(pageStart, pageEnd, PictHG(j), PictLG(j), s, newStart, newEnd, layer)) continue;
      ScreenRealPictureBegin = World.ConWY(layer.Top);
      ScreenActTextEnd = World.ConWY(layer.Bottom);
      if (!CalculatePlace(CalcDC, World, j, newEnd - newStart, text)) {
        CalcError = QLCE_PictureNotPlaced;
        return;
      }
      if (NullBased && j == count - 1 && SameValue(PictLG(j), newEnd)) {
        ScreenActTextEnd = World.ConWY(layer.Bottom);
        if (!CalculatePlace(CalcDC, World, j + 1, 0, text)) {
          CalcError = QLCE_PictureNotPlaced;
          return;
        }
      }
    }
  }
  CalcOK = true;
  InnerBottom = basic->YWide();
}

bool TGClass_GraphicElementar::CalculatePlace(TDeviceContext*, const TWO_System&, qint32, double, QString&) {
  return false;
}

void TGClass_GraphicElementar::PictDepths(qint32 From, qint32 Count, double* Tops, double* Bases) {
  for (qint32 j = 0; j < Count; ++j) {
    Tops[j] = PictHG(From + j);
    Bases[j] = PictLG(From + j);
  }
}

void TGClass_GraphicElementar::CheckTextAlign(qint32 TheAlign, bool AllowHoles, qint32 ScreenNettoHigh,
                                              qint32 AScreenTextBlockHigh, qint32& AAlignedTextBlockTop) {
  if (ScreenActTextBegin < ScreenRealPictureBegin) {
    if (AllowHoles) {
      if (ScreenActTextBegin < ScreenActTextEnd - ScreenNettoHigh)
        ScreenActTextBegin = std::min(ScreenRealPictureBegin, ScreenActTextEnd - ScreenNettoHigh);
    } else {
      ScreenActTextBegin = ScreenRealPictureBegin;
    }
  }
  switch (TheAlign) {
    case 1:
      AAlignedTextBlockTop = ScreenActTextBegin;
      ScreenActTextBegin = std::max(ScreenActTextEnd, ScreenActTextBegin + ScreenNettoHigh);
      break;
    case 2:
      if (ScreenActTextEnd < ScreenActTextBegin + ScreenNettoHigh) {
        AAlignedTextBlockTop = ScreenActTextBegin + (ScreenNettoHigh - AScreenTextBlockHigh) / 2;
        ScreenActTextBegin += ScreenNettoHigh;
      } else {
        AAlignedTextBlockTop = ScreenActTextBegin + (ScreenActTextEnd - ScreenActTextBegin - AScreenTextBlockHigh) / 2;
        ScreenActTextBegin = ScreenActTextEnd;
      }
      break;
    case 3:
      ScreenActTextBegin = std::max(ScreenActTextEnd, ScreenActTextBegin + ScreenNettoHigh);
      AAlignedTextBlockTop = ScreenActTextBegin - AScreenTextBlockHigh;
      break;
    default:
      break;
  }
}

// --- page ranges ----------------------------------------------------------------------------

namespace {
enum class TPageSide { Begin, End };
}

static double PageDepth(TGClass_GraphicElementar& E, qint32 OnPage, TPageSide Side) {
  TGClass_ScaleParams* scale = E.INFO_GetScaleParams();
  if (!scale || !E.CalcOKAndHasPict()) return 0;
  double value = 0;
  bool lowerFirst = false;
  if (scale->UserBreak()) {
    value = Side == TPageSide::Begin ? E.GetDrawVonUserBreak(OnPage) : E.GetDrawBisUserBreak(OnPage);
    lowerFirst = true;
  } else if (!E.IsMaster) {
    TGClass_GraphicElementar* master = E.CALC_GetMaster();
    if (master && master != &E)
      value = Side == TPageSide::Begin ? master->GetPageBeg(OnPage) : master->GetPageEnd(OnPage);
    lowerFirst = true;
  } else {
    const TFlexPages* pages = E.CALC_GetFlexPages();
    if (pages && OnPage <= E.CALC_GetPageCount()) {
      if (scale->AutoBreak())
        value = Side == TPageSide::Begin ? pages->BeginDepth(OnPage) : pages->EndDepth(OnPage);
      else
        value = Side == TPageSide::Begin ? E.PictHG(pages->BeginPic(OnPage)) : E.PictLG(pages->EndPic(OnPage));
    }
  }
  if (Side == TPageSide::Begin && lowerFirst && OnPage == 1 && scale->AutoRange() && E.GetBasic()->BasePY() > 0 &&
      E.PictHG(0) < value)
    value = E.PictHG(0);
  return value;
}

double TGClass_GraphicElementar::GetPageBeg(qint32 OnPage) { return PageDepth(*this, OnPage, TPageSide::Begin); }
double TGClass_GraphicElementar::GetPageEnd(qint32 OnPage) { return PageDepth(*this, OnPage, TPageSide::End); }

TGClass_GraphicElementar* TGClass_GraphicElementar::CALC_GetMaster() const {
  IQuarloGraphicGroup* group = nullptr;
  return GetGraphicGroupInterface(group) ? group->CALC_GetFrameMaster() : nullptr;
}

double TGClass_GraphicElementar::CALC_GetMasterPageStartDepth(qint32 APageNumber) {
  TGClass_GraphicElementar* master = CALC_GetMaster();
  return master ? master->GetPageBeg(APageNumber) : 0;
}

double TGClass_GraphicElementar::CALC_GetMasterPageEndDepth(qint32 APageNumber) {
  TGClass_GraphicElementar* master = CALC_GetMaster();
  return master ? master->GetPageEnd(APageNumber) : 0;
}

qint32 TGClass_GraphicElementar::CALC_GetMasterPageCount() {
  TGClass_GraphicElementar* master = CALC_GetMaster();
  return master ? master->CALC_GetPageCount() : 0;
}

QString TGClass_GraphicElementar::CALC_GetMasterDepthUnitSymbol() {
  TGClass_GraphicElementar* master = CALC_GetMaster();
  return master ? master->INFO_GetDepthUnitSymbol() : QStringLiteral("m");
}

double TGClass_GraphicElementar::CALC_GetMasterDepthValue(const QString& AElementUnitSymbol, double ADepthValue) {
  const QString masterUnit = CALC_GetMasterDepthUnitSymbol();
  if (masterUnit == AElementUnitSymbol) return ADepthValue;
  TGClass_GUnitSystem* units = GlobalUnitSystem();
  double converted = ADepthValue;
  if (units && units->Convert(masterUnit, AElementUnitSymbol, ADepthValue, converted)) return converted;
  return ADepthValue;
}

qint32 TGClass_GraphicElementar::CALC_GetMaxYBaseOffset() const {
  IQuarloGraphicGroup* group = nullptr;
  return GetGraphicGroupInterface(group) ? group->CALC_GetFrameMaxYBaseOffset() : 0;
}

bool TGClass_GraphicElementar::DRAW_IsOnPage(qint32 APageNumber) {
  if (IsMaster) return CALC_GetPageCount() >= APageNumber;
  return CALC_GetMasterPageCount() >= APageNumber;
}

qint32 TGClass_GraphicElementar::GetNullBaseLine() {
  TGClass_GraphicBasic* basic = GetBasic();
  if (!CalcOK) return basic->YPos();
  if (IsMaster) return basic->YPos() + basic->BasePY();
  TGClass_GraphicElementar* master = CALC_GetMaster();
  if (!master) return basic->YPos();
  return master->GetBasic()->YPos() + master->GetBasic()->BasePY();
}

bool TGClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd,
                                               double OutScale, double& NewLayerStart, double& NewLayerEnd,
                                               TIntRect& LayerRect) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale || !PositiveFinite(OutScale)) return false;
  if (!IntervalOverlap(PageStart, PageEnd, LayerStart, LayerEnd, NewLayerStart, NewLayerEnd)) return false;
  double c = GetNullBaseLine();
  double reference = PageStart;
  if (GetGraphActPage() == 1) {
    if (scale->MoveNullBase()) c += CALC_GetMaxYBaseOffset();
    reference = scale->AutoRange() ? 0 : scale->RangeFrom();
  }
  LayerRect.Top = ClampPageUnit(c + std::nearbyint((NewLayerStart - reference) / OutScale));
  LayerRect.Bottom = ClampPageUnit(c + std::nearbyint((NewLayerEnd - reference) / OutScale));
  return true;
}

bool TGClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd,
                                               double OutScale, qint32& LayerTop, qint32& LayerBottom,
                                               bool SetCursors) {
  double newStart = 0, newEnd = 0;
  TIntRect rect;
  if (!CalculateLayerY(PageStart, PageEnd, LayerStart, LayerEnd, OutScale, newStart, newEnd, rect)) return false;
  LayerTop = rect.Top;
  LayerBottom = rect.Bottom;
  if (SetCursors) {
    ScreenRealPictureBegin = LayerTop;
    ScreenActTextEnd = LayerBottom;
  }
  return true;
}

bool TGClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double Depth, double OutScale,
                                               qint32& LayerTop) {
  qint32 bottom = 0;
  return CalculateLayerY(PageStart, PageEnd, Depth, Depth, OutScale, LayerTop, bottom, false);
}

// --- scale parameters of the frame -----------------------------------------------------------

double TGClass_GraphicElementar::GetOutScaleFromFrame() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  return scale ? scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol()) : 1;
}

bool TGClass_GraphicElementar::UseAngleInGraphic() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  return scale && scale->UseAngleInGraphic();
}

double TGClass_GraphicElementar::GetAngleFactorFromFrame() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  return scale ? scale->AngleFactor : 1;
}

bool TGClass_GraphicElementar::UseDepthFactorInGraphic() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  return scale && scale->UseFactor();
}

double TGClass_GraphicElementar::GetDepthFactorFromFrame() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  return scale ? scale->ScaleFactor() : 1;
}

double TGClass_GraphicElementar::GetDrawVonUserBreakD() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return 0;
  const double l = scale->GetUCSUserBreakBy(INFO_GetDepthUnitSymbol());
  // Without a page length there are no whole pages to round to.
  if (!PositiveFinite(l)) return scale->RangeFrom();
  return std::trunc(scale->RangeFrom() / l) * l;
}

double TGClass_GraphicElementar::GetDrawVonUserBreak(qint32 OnPage) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return 0;
  return GetDrawVonUserBreakD() + double(OnPage - 1) * scale->GetUCSUserBreakBy(INFO_GetDepthUnitSymbol());
}

double TGClass_GraphicElementar::GetDrawBisUserBreak(qint32 OnPage) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return 0;
  return GetDrawVonUserBreakD() + double(OnPage) * scale->GetUCSUserBreakBy(INFO_GetDepthUnitSymbol());
}

double TGClass_GraphicElementar::GetPageMeter() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return 0;
  if (scale->UserBreak()) return scale->GetUCSUserBreakBy(INFO_GetDepthUnitSymbol());
  return (double(GetBasic()->YWide()) - double(GetBasic()->BasePY())) * GetOutScaleFromFrame();
}

quint16 TGClass_GraphicElementar::RoundUpScale(quint32 N) {
  const quint32 step = N < 20 ? 5 : N < 100 ? 10 : N < 200 ? 25 : N < 500 ? 50 : N < 1000 ? 100 : N < 10000 ? 500 : 1000;
  const quint64 rounded = N == 0 ? step : (quint64(N - 1) / step + 1) * step;
  return quint16(std::min<quint64>(rounded, std::numeric_limits<quint16>::max()));
}

bool TGClass_GraphicElementar::CheckAutoScaling() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return false;
  double sumM = 0, maecht = 0;
  GetSumAndMae(sumM, maecht);
  const QString unit = INFO_GetDepthUnitSymbol();
  sumM = ScaleValueToMetres(sumM, unit);
  maecht = ScaleValueToMetres(maecht, unit);
  if (!std::isfinite(sumM) || !std::isfinite(maecht)) return false;
  const double h = double(GetBasic()->YWide()) - double(CALC_GetYBaseOffset());
  // The needed scale from a quotient: capped at the largest 16-bit scale.
  auto needed = [](double quotient) {
    const double n = std::trunc(quotient * 10000) + 1;
    return quint32(std::clamp(n, 1.0, double(std::numeric_limits<quint16>::max())));
  };
  if (scale->FitToPage()) {
    if (h - 150 <= 0) return false;  // no room for the whole depth
    scale->SetScale(RoundUpScale(needed(sumM / (h - 150))));
  } else if (scale->AutoScale()) {
    if (h <= 0) return false;
    quint32 n = needed(maecht / h);
    n = std::max(n, quint32(std::clamp(std::trunc(sumM / 3) + 1, 1.0, 65535.0)));
    if (n > scale->Scale()) scale->SetScale(RoundUpScale(n));
  }
  if (scale->Scale() == 0) return false;
  return std::nearbyint(maecht / (double(scale->Scale()) / 10000)) <= h;
}

QString TGClass_GraphicElementar::GetAngleTiefenText(double ATiefe, double NNHoehe, double ElevationOffset,
                                                     qint32 Decimals) {
  ATiefe -= ElevationOffset;
  if (!UseAngleInGraphic() && UseAngleTiefenText()) ATiefe *= GetAngleFactorFromFrame();
  if (UseDepthAndAbsoluteText())
    return FloatToStrFixed(ATiefe, Decimals) + QStringLiteral(" (") + FloatToStrFixed(NNHoehe - ATiefe, Decimals) + u')';
  if (UseAbsoluteTiefenText()) return FloatToStrFixed(NNHoehe - ATiefe, Decimals);
  return FloatToStrFixed(ATiefe, Decimals);
}
