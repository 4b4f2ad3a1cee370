/*
 * Does the depth and ordering arithmetic for the picture elements of a borehole drawing: layers
 * with their components, texts, data sequences, groundwater, samples and well parts.
 * RecalcBoreholeAngle multiplies depths and RecalcElevation adds an offset; the lists apply both
 * to their elements. The two cannot be swapped: depth 10 with factor 0.5 and offset 2 gives 7 when
 * scaled first and 6 when shifted first. Layers and well parts are cut or marked undrawn when they
 * move above depth 0, while components, samples and groundwater only move.
 */
#include "objecttypes/SV_GraphicPics.h"

#include <cmath>

#include "base/Ext_math.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "tables/TG_Record.h"

namespace SV_GraphicPics {

namespace {

// Negating the result gives a descending order. CompareFloatNaN decides where NaN sorts, so the
// comparers go through here instead of using the plain operators.
int CompareReal(double a, double b) { return CompareFloatNaN(a, b, 0); }
bool BelowZero(double a) { return CompareReal(a, 0) < 0; }
bool AboveZero(double a) { return CompareReal(a, 0) > 0; }

// Nearest integer, halves to the even neighbour.
qint32 RoundHalfEven(double x) {
  const double r = std::round(x);
  // std::round alone takes halves away from zero, 2.5 to 3. Halving first finds the even
  // neighbour: 2.5 / 2 = 1.25 rounds to 1 and gives 2, while 3.5 / 2 = 1.75 rounds to 2 and gives
  // 4.
  if (std::fabs(x - std::trunc(x)) == 0.5) return qint32(2.0 * std::round(x / 2.0));
  return qint32(r);
}

// Top and bottom moved by Offset; an interval above depth 0 is cut there, one wholly above
// it collapses to 0..0 and reports that it is no longer drawn.
bool ShiftAndClip(double& Top, double& Bottom, double Offset) {
  // With Offset -3, 2..5 becomes -1..2 and is cut to 0..2, while 1..3 becomes -2..0 and collapses,
  // because a bottom at exactly 0 leaves nothing to draw. The cut depths are lost: a later
  // positive offset does not bring them back.
  Top += Offset;
  Bottom += Offset;
  if (!BelowZero(Top)) return true;
  if (AboveZero(Bottom)) {
    Top = 0;
    return true;
  }
  Top = Bottom = 0;
  return false;
}

// The call is bound to the element type of the list, so the picture classes need no common base.
template <class List>
void ForEachAngle(const List& AList, double AngleFactor) {
  for (auto* pic : AList.List()) pic->RecalcBoreholeAngle(AngleFactor);
}
template <class List>
void ForEachElevation(const List& AList, double Offset) {
  for (auto* pic : AList.List()) pic->RecalcElevation(Offset);
}

}  // namespace

// ---- Layer and component pictures -------------------------------------------------------

void TSVO_ComponentPic::RecalcBoreholeAngle(double AngleFactor) {
  // Top, bottom and middle change together, so Mitte keeps its relative place in the interval.
  HG *= AngleFactor;
  LG *= AngleFactor;
  Mitte *= AngleFactor;
}

void TSVO_ComponentPic::RecalcElevation(double Offset) {
  HG += Offset;
  LG += Offset;
  Mitte += Offset;
}

void TSVO_ComponentPic::BuildLegendTextFromFillSign() {
  // Only the first main legend sign counts; without one, LegendText keeps its value.
  if (FillSign.MainLegendSignsC > 0) LegendText = FillSign.MainLegendSigns[0].LegendText;
}

int TComponentPicsWeight::operator()(const TSVO_ComponentPic* Left, const TSVO_ComponentPic* Right) const {
  // Largest share first; the unknown share -1 therefore comes after a share of 0.
  return -CompareReal(double(Left->Anteil), double(Right->Anteil));
}

int TComponentPicsOrder::operator()(const TSVO_ComponentPic* Left, const TSVO_ComponentPic* Right) const {
  return CompareReal(double(Left->Folge), double(Right->Folge));
}

void TSVO_ComponentPics::RecalcBoreholeAngle(double AngleFactor) { ForEachAngle(*this, AngleFactor); }
void TSVO_ComponentPics::RecalcElevation(double Offset) { ForEachElevation(*this, Offset); }

// Frees components whose known share is below MinProzent and returns how many are left. Unknown
// shares (-1) stay whatever the limit: 60, 5 and -1 with a limit of 10 leave 60 and -1, so the
// result is 2.
qint32 TSVO_ComponentPicsWeight::EntferneAnteile(quint8 MinProzent) {
  qsizetype i = 0;
  // The index advances only past a kept entry, because removing one moves its successor to the
  // same position.
  while (i < Count()) {
    const qint32 share = FItems[i]->Anteil;
    if (share != -1 && share < qint32(MinProzent))
      AtFree(i);
    else
      ++i;
  }
  return qint32(Count());
}

// Scales the shares to a sum of about 100, giving each unknown one an equal part of 100 first. For
// 50, 30 and -1 the unknown part is 33.33 and the total 113.33, so the shares become 44, 26 and
// 29. Each is rounded on its own, which is why the sum can miss 100, here with 99. Afterwards no
// -1 is left unless the method returned early.
void TSVO_ComponentPicsWeight::NormiereZu100() {
  const qsizetype n = Count();
  if (n == 0) return;
  const double unknownShare = 100.0 / double(n);
  double total = 0;
  for (const TSVO_ComponentPic* pic : FItems) total += pic->Anteil == -1 ? unknownShare : double(pic->Anteil);
  // Known shares of 0 only: there is nothing to scale by.
  if (CompareReal(total, 0) == 0 || std::isnan(total)) return;
  for (TSVO_ComponentPic* pic : FItems) {
    if (pic->Anteil == -1)
      pic->Anteil = RoundHalfEven(unknownShare * 100.0 / total);
    else
      pic->Anteil = RoundHalfEven(double(pic->Anteil * 100) / total);
  }
}

void TSVO_ComponentPicsWeight::RecalcBoreholeAngle(double AngleFactor) { ForEachAngle(*this, AngleFactor); }
void TSVO_ComponentPicsWeight::RecalcElevation(double Offset) { ForEachElevation(*this, Offset); }

TSVO_LayerPic::TSVO_LayerPic(double ahg, double alg, const TLayerSign& ALayerSign, const TConsistencyRefs& ADINKons)
    : HG(ahg), LG(alg), FillSign(ALayerSign), Konsistenz(ADINKons) {}

// Makes an undrawn layer without sign or consistency; RecalcElevation of the layer list uses it to
// fill the gap at the top.
TSVO_LayerPic::TSVO_LayerPic(double ahg, double alg) : HG(ahg), LG(alg), DrawType(svoldt_nodraw) {
  FillSign.Reset();
  ClearConsistencyRefs(Konsistenz);
}

TSVO_LayerPic::~TSVO_LayerPic() { SetQLQParams(nullptr); }

// Takes ownership of AQLQParams and frees the record held before. Passing the record already held
// must change nothing, or it would be freed while still in use. The destructor passes nullptr to
// free the last one.
void TSVO_LayerPic::SetQLQParams(TGClass_Record* AQLQParams) {
  if (QLQParams == AQLQParams) return;
  if (QLQParams) TG_ObjectDeleter()(QLQParams);
  QLQParams = AQLQParams;
}

void TSVO_LayerPic::AddSubPic(TSVO_ComponentPic* APic) {
  // The list is made with the first component, so SubPics is null for a layer without any and must
  // be tested before use.
  if (!SubPics) SubPics = std::make_unique<TSVO_ComponentPicsWeight>();
  SubPics->Insert(APic);
}

void TSVO_LayerPic::RecalcBoreholeAngle(double AngleFactor) {
  HG *= AngleFactor;
  LG *= AngleFactor;
  if (SubPics) SubPics->RecalcBoreholeAngle(AngleFactor);
}

void TSVO_LayerPic::RecalcElevation(double Offset) {
  HG += Offset;
  LG += Offset;
  if (SubPics) SubPics->RecalcElevation(Offset);
}

// Copies the settings only; the layer pictures of Source are not taken over.
void TSVO_LayerPics::AssignProperties(const TSVO_LayerPics& Source) {
  ATRCDrv = Source.ATRCDrv;
  TextTrc = Source.TextTrc;
  MergeLevel = Source.MergeLevel;
  BackColorLevel = Source.BackColorLevel;
  SignLevel = Source.SignLevel;
  BSDrawTrc = Source.BSDrawTrc;
  DoMerge = Source.DoMerge;
  Von = Source.Von;
  Bis = Source.Bis;
  AutoRange = Source.AutoRange;
  BreakProz = Source.BreakProz;
  MaxInterCount = Source.MaxInterCount;
  MinInterPercent = Source.MinInterPercent;
}

// Thins out the components of each layer in three steps: drop small shares, limit the number,
// scale the rest. Scaling has to come last because both earlier steps take shares away. With
// MinInterPercent 5 and room for two, 60, 30 and 2 lose the 2, and 60 and 30 of a total of 90
// become 67 and 33.
void TSVO_LayerPics::FilterComponentPics() {
  for (TSVO_LayerPic* pic : FItems) {
    if (!pic->SubPics || pic->SubPics->Count() == 0) continue;
    // When every component falls below the limit, the layer keeps an empty list and there is
    // nothing to scale.
    if (pic->SubPics->EntferneAnteile(MinInterPercent) <= 0) continue;
    pic->SubPics->Truncate(MaxInterCount);
    if (pic->SubPics->Count() > 0) pic->SubPics->NormiereZu100();
  }
}

void TSVO_LayerPics::SortUp() {
  // The current positions break ties, so layers with the same bottom keep their order. The numbers
  // are renewed on each call and mean nothing outside this sort.
  for (qsizetype i = 0; i < FItems.size(); ++i) FItems[i]->FSortID = qint32(i);
  Sort([](const TSVO_LayerPic* Left, const TSVO_LayerPic* Right) {
    const int c = CompareReal(Left->LG, Right->LG);
    if (c != 0) return c;
    return Left->FSortID < Right->FSortID ? -1 : (Left->FSortID > Right->FSortID ? 1 : 0);
  });
}

// Closes gaps and overlaps by starting each layer where the one before it ends: bottoms 2, 5 and 9
// give 0..2, 2..5 and 5..9. The layers must already be in order of their bottoms, as SortUp leaves
// them; otherwise a top could end up below its own bottom.
void TSVO_LayerPics::AdjustHG() {
  double top = 0;
  for (TSVO_LayerPic* pic : FItems) {
    pic->HG = top;
    top = pic->LG;
  }
}

void TSVO_LayerPics::RecalcBoreholeAngle(double AngleFactor) { ForEachAngle(*this, AngleFactor); }

// With Offset -3, layers 0..2 and 2..5 move to -3..-1 and -1..2; the first collapses to an undrawn
// 0..0 and the second is cut to 0..2. Collapsed layers stay in the list, so its length does not
// shrink.
void TSVO_LayerPics::RecalcElevation(double Offset) {
  if (CompareReal(Offset, 0) == 0) return;
  for (TSVO_LayerPic* pic : FItems) {
    pic->RecalcElevation(Offset);
    if (!BelowZero(pic->HG)) continue;
    if (AboveZero(pic->LG)) {
      pic->HG = 0;
    } else {
      pic->DrawType = svoldt_nodraw;
      pic->HG = pic->LG = 0;
    }
  }
  // Moving down leaves a gap at the top, which an undrawn layer fills: 0..2 with Offset 1 becomes
  // 1..3 with 0..1 in front. The list therefore grows by one, and positions noted before the call
  // are off by one.
  if (Offset > 0) FItems.prepend(new TSVO_LayerPic(0, Offset));
}

// ---- Text pictures ---------------------------------------------------------------------

void TSVO_LayerTexts::SortUp() {
  // The merge sort keeps equal bottoms in their order, which is what the index tie-break of
  // the layer pictures gives.
  Sort([](const TSVO_LayerText* Left, const TSVO_LayerText* Right) { return CompareReal(Left->LG, Right->LG); });
}

// Null entries are tolerated and count as empty; a list without entries is empty too.
bool TSVO_LayerTexts::IsEmptyText() const {
  for (const TSVO_LayerText* text : FItems)
    if (text && !text->TheText.isEmpty()) return false;
  return true;
}

void TSVO_SubLayerText::RecalcBoreholeAngle(double AngleFactor) {
  HG *= AngleFactor;
  LG *= AngleFactor;
  BeiTiefe *= AngleFactor;
}

void TSVO_SubLayerText::RecalcElevation(double Offset) {
  HG += Offset;
  LG += Offset;
  BeiTiefe += Offset;
}

int TSubLayerTextComparer::operator()(const TSVO_SubLayerText* Left, const TSVO_SubLayerText* Right) const {
  // The key is SortTiefe, not BeiTiefe, and the two recalculations above leave it unchanged.
  return CompareReal(Left->SortTiefe, Right->SortTiefe);
}

void TSVO_SubLayerTexts::RecalcBoreholeAngle(double AngleFactor) { ForEachAngle(*this, AngleFactor); }
void TSVO_SubLayerTexts::RecalcElevation(double Offset) { ForEachElevation(*this, Offset); }

// ---- Data-sequence, groundwater, symbol-log and sample pictures ---------------------------

double TSVO_DataSeqPic::GetCalulationValue(bool& WertWasOK) const {
  // Without a valid value the result is 0, so a caller has to look at WertWasOK to tell that from
  // a real 0.
  WertWasOK = WertOK;
  return WertOK ? Wert : 0;
}

void TSVO_DataSeqPic::SetNewValue(double V) {
  Wert = V;
  WertOK = true;
}

void TSVO_DataSeqPic::RecalcBoreholeAngle(double AngleFactor) {
  HG *= AngleFactor;
  LG *= AngleFactor;
}

// A top at 0 stays there while the bottom moves: with Offset 2, 0..5 becomes 0..7 but 3..5 becomes
// 5..7. Nothing is cut at depth 0.
void TSVO_DataSeqPic::RecalcElevation(double Offset) {
  LG += Offset;
  if (AboveZero(HG)) HG += Offset;
}

void TSVO_DataSeqRangeInfo::Reset() {
  AutoRange = true;
  BeforeRangeDepth = BeforeRangeValue = BeforeRangeSecValue = 0;
  BeforeRangeFnd = BeforeRangeSecFnd = false;
  BeforeBegPicture = -1;
  AfterRangeDepth = 1.7E38;
  AfterRangeValue = AfterRangeSecValue = 0;
  AfterRangeFnd = AfterRangeSecFnd = false;
}

int TDataSeqPicComparer::operator()(const TSVO_DataSeqPic* Left, const TSVO_DataSeqPic* Right) const {
  return CompareReal(Left->HG, Right->HG);
}

// Returns the first picture whose bottom equals alg exactly, without tolerance. After a
// recalculation the caller must search with a depth that went through the same arithmetic.
TSVO_DataSeqPic* TSVO_DataSeqPics::GetByLG(double alg) const {
  if (std::isnan(alg)) return nullptr;
  for (TSVO_DataSeqPic* pic : FItems)
    if (pic->LG == alg) return pic;
  return nullptr;
}

void TSVO_DataSeqPics::RecalcBoreholeAngle(double AngleFactor) { ForEachAngle(*this, AngleFactor); }

void TSVO_DataSeqPics::RecalcElevation(double Offset) {
  if (CompareReal(Offset, 0) == 0) return;
  ForEachElevation(*this, Offset);
}

int TGWaterPicComparer::operator()(const TSVO_GWaterPic* Left, const TSVO_GWaterPic* Right) const {
  return CompareReal(Left->LG, Right->LG);
}

// Looks for the picture that belongs with ForGW, in two stages. The first takes the first other
// entry with the same SNumb that lies on the side the type asks for: smaller LG for types 2, 11
// and 12, greater LG for type 3, either side for 7, 13 and 14. If there is none, types 2 and 3 try
// their direct neighbour in the list. Other types get nullptr.
TSVO_GWaterPic* TSVO_GWaterPics::FindSecondGW(const TSVO_GWaterPic* ForGW) const {
  if (!ForGW) return nullptr;
  const quint8 type = ForGW->GWType;
  const bool above = type == 2 || type == 11 || type == 12;
  const bool below = type == 3;
  const bool any = type == 7 || type == 13 || type == 14;
  TSVO_GWaterPic* found = nullptr;
  for (TSVO_GWaterPic* pic : FItems) {
    if (pic == ForGW || pic->SNumb != ForGW->SNumb) continue;
    // For a type 2 picture at 8, an entry with the same SNumb at 5 matches because 5 < 8; one at 8
    // does not. The first match in list order ends the search, even if another lies closer.
    if ((above && pic->LG < ForGW->LG) || (below && pic->LG > ForGW->LG) || any) {
      found = pic;
      break;
    }
  }
  if (found) {
    if (any) return found;
    // The type is checked only after the search has stopped, so a match of another type gives
    // nullptr and the neighbours are not tried.
    return found->GWType == 1 || found->GWType == 4 ? found : nullptr;
  }
  // The neighbour stage ignores SNumb and depth and relies on list order alone: the entry before
  // for type 2, the entry after for type 3, and only if that entry is of type 1. A ForGW from
  // outside this list ends here with nullptr.
  const qsizetype i = FItems.indexOf(const_cast<TSVO_GWaterPic*>(ForGW));
  if (i < 0) return nullptr;
  if (type == 2 && i > 0 && FItems[i - 1]->GWType == 1) return FItems[i - 1];
  if (type == 3 && i < FItems.size() - 1 && FItems[i + 1]->GWType == 1) return FItems[i + 1];
  return nullptr;
}

void TSVO_GWaterPics::RecalcBoreholeAngle(double AngleFactor) {
  for (TSVO_GWaterPic* pic : FItems) pic->LG *= AngleFactor;
}

void TSVO_GWaterPics::RecalcElevation(double Offset) {
  for (TSVO_GWaterPic* pic : FItems) pic->LG += Offset;
}

TQOG_SymbolLogPicture::TQOG_SymbolLogPicture(double APictureTop, double APictureBottom)
    : PictureTop(APictureTop), PictureBottom(APictureBottom) {
  ClearConsistencyRefs(ConsistencyRefs);
}

void TQOG_SymbolLogPicture::RecalcBoreholeAngle(double AngleFactor) {
  PictureTop *= AngleFactor;
  PictureBottom *= AngleFactor;
}

void TQOG_SymbolLogPicture::RecalcElevation(double Offset) {
  PictureTop += Offset;
  PictureBottom += Offset;
}

int TSymbolLogPictureComparer::operator()(const TQOG_SymbolLogPicture* Left,
                                          const TQOG_SymbolLogPicture* Right) const {
  return CompareReal(Left->PictureBottom, Right->PictureBottom);
}

void TQOG_SymbolLogPictures::RecalcBoreholeAngle(double AngleFactor) { ForEachAngle(*this, AngleFactor); }
void TQOG_SymbolLogPictures::RecalcElevation(double Offset) { ForEachElevation(*this, Offset); }

int TSamplePicComparer::operator()(const TSVO_SamplePic* Left, const TSVO_SamplePic* Right) const {
  return CompareReal(Left->LG, Right->LG);
}

void TSVO_SamplePics::RecalcBoreholeAngle(double AngleFactor) {
  for (TSVO_SamplePic* pic : FItems) {
    pic->HG *= AngleFactor;
    pic->LG *= AngleFactor;
  }
}

void TSVO_SamplePics::RecalcElevation(double Offset) {
  // Samples are not cut at depth 0: with Offset -3, a sample at 1..2 ends at -2..-1.
  for (TSVO_SamplePic* pic : FItems) {
    pic->HG += Offset;
    pic->LG += Offset;
  }
}

// ---- Well and backfill pictures --------------------------------------------------------

void TSVO_BackFillPic::RecalcBoreholeAngle(double AngleFactor) {
  DepthFrom *= AngleFactor;
  DepthTo *= AngleFactor;
}

void TSVO_BackFillPic::RecalcElevation(double Offset) {
  // The mark is only ever set here; a later offset that moves the section down again does not
  // clear it.
  if (!ShiftAndClip(DepthFrom, DepthTo, Offset)) DrawElType = svowpdt_nodraw;
}

int TBackFillPicComparer::operator()(const TSVO_BackFillPic* Left, const TSVO_BackFillPic* Right) const {
  return CompareReal(Left->DepthFrom, Right->DepthFrom);
}

int TBackFillPicWideComparer::operator()(const TSVO_BackFillPic* Left, const TSVO_BackFillPic* Right) const {
  // Widest first; SetBackFillSections uses this order when at least one section brings its own
  // width.
  return -CompareReal(Left->Diameter, Right->Diameter);
}

void TSVO_BackFillPics::RecalcBoreholeAngle(double AngleFactor) { ForEachAngle(*this, AngleFactor); }
void TSVO_BackFillPics::RecalcElevation(double Offset) { ForEachElevation(*this, Offset); }

// The bottom is never above the top: a top of 5 with a bottom of 3 gives an element 5..5 of no
// height.
TSVO_WellPic::TSVO_WellPic(quint8 AFolge, double ahg, double alg, double ADum, double AHGBLDum, double AWs,
                           const TDrawSign& AFillSign, quint8 ADrawType, quint8 ADrawOrder, quint8 ALineType,
                           quint8 ASymbolNr)
    : Folge(AFolge),
      HG(ahg),
      LG(ahg > alg ? ahg : alg),
      Dum(ADum),
      HGBLDum(AHGBLDum),
      Ws(AWs),
      FillSign(AFillSign),
      DrawType(ADrawType),
      DrawOrder(ADrawOrder),
      LineType(ALineType),
      SymbolNr(ASymbolNr) {}

// Makes a mark at a single depth, with top and bottom equal and no diameter. The closing numbers
// are draw type, draw order, line type and symbol number. The caller receives a new object and has
// to hand it to an owner.
TSVO_WellPic* TSVO_WellPic::CreateGW(quint8 AFolge, double ATiefe, double AHGBLDum) {
  TDrawSign sign;
  sign.Reset();
  return new TSVO_WellPic(AFolge, ATiefe, ATiefe, 0, AHGBLDum, 0, sign, 4, 7, 0, 0);
}

void TSVO_WellPic::RecalcBoreholeAngle(double AngleFactor) {
  HG *= AngleFactor;
  LG *= AngleFactor;
}

void TSVO_WellPic::RecalcElevation(double Offset) {
  if (!ShiftAndClip(HG, LG, Offset)) DrawElType = svowpdt_nodraw;
}

// Orders by Folge, then by top, then by larger Dum first: at the same Folge and top, 300 comes
// before 200.
int TWellPicComparer::operator()(const TSVO_WellPic* Left, const TSVO_WellPic* Right) const {
  int c = CompareReal(double(Left->Folge), double(Right->Folge));
  if (c == 0) c = CompareReal(Left->HG, Right->HG);
  if (c == 0) c = -CompareReal(Left->Dum, Right->Dum);
  return c;
}

// Measures from the highest top to the lowest bottom of the elements with this Folge, gaps
// included: 0..10 and 12..20 give 20, not 18. No such element gives 0.
double TSVO_WellPics::GetRohrFolgenLen(qint32 FolgeNr) const {
  bool any = false;
  double top = 0, bottom = 0;
  for (const TSVO_WellPic* pic : FItems) {
    if (qint32(pic->Folge) != FolgeNr) continue;
    // The first element sets both ends; starting from the zeros above would pull the top to 0 for
    // a string that begins deeper.
    top = any ? std::min(top, pic->HG) : pic->HG;
    bottom = any ? std::max(bottom, pic->LG) : pic->LG;
    any = true;
  }
  if (!any) return 0;
  const double length = bottom - top;
  // An extremely large bottom would make the length meaningless, so such a string counts as 0.
  return length > 1.7E37 ? 0 : length;
}

void TSVO_WellPics::RecalcBoreholeAngle(double AngleFactor) { ForEachAngle(*this, AngleFactor); }
void TSVO_WellPics::RecalcElevation(double Offset) { ForEachElevation(*this, Offset); }

TSVO_WellTextPic* TSVO_WellTextPic::CreateWellTextPic(double ATeufe, quint8 AALign, double AFolgDum, double AHalfDum,
                                                      const QString& ABeschrift, bool ADrawMurmel, double ADeltaX) {
  auto* pic = new TSVO_WellTextPic;
  pic->Teufe = ATeufe;
  pic->Align = AALign;
  pic->FolgDum = AFolgDum;
  pic->HalfDum = AHalfDum;
  pic->Beschrift = ABeschrift;
  pic->DrawMurmel = ADrawMurmel;
  pic->DeltaX = ADeltaX;
  return pic;
}

void TSVO_WellTextPic::RecalcBoreholeAngle(double AngleFactor) { Teufe *= AngleFactor; }

void TSVO_WellTextPic::RecalcElevation(double Offset) {
  Teufe += Offset;
  // A text at exactly 0 is still drawn; one above it is pinned to 0 and marked undrawn.
  if (BelowZero(Teufe)) {
    Teufe = 0;
    DrawElType = svowpdt_nodraw;
  }
}

int TWellTextPicComparer::operator()(const TSVO_WellTextPic* Left, const TSVO_WellTextPic* Right) const {
  return CompareReal(Left->Teufe, Right->Teufe);
}

void TSVO_WellTextPics::RecalcBoreholeAngle(double AngleFactor) { ForEachAngle(*this, AngleFactor); }
void TSVO_WellTextPics::RecalcElevation(double Offset) { ForEachElevation(*this, Offset); }

void TSVO_WellDepthPics::RecalcBoreholeAngle(double AngleFactor) {
  for (double& depth : *this) depth *= AngleFactor;
}

void TSVO_WellDepthPics::RecalcElevation(double Offset) {
  for (double& depth : *this) {
    depth += Offset;
    // The entry is overwritten, not removed, so the number of depths stays the same. A further
    // Offset of 2 makes it -9997, which is below zero and is set back to -9999.
    if (BelowZero(depth)) depth = -9999.0;
  }
}

TSVO_DrawWellElements::TSVO_DrawWellElements()
    : WellGraphicOptions(TGClass_WellGraphicOptions::CreateRoot()),
      WellTextOptions(TGClass_WellTextOptions::CreateRoot()) {}

TSVO_DrawWellElements::~TSVO_DrawWellElements() = default;

// Frees the elements and resets the extents for a new drawing; the graphic and text options keep
// their settings.
void TSVO_DrawWellElements::Clear() {
  BackFillElements.FreeAll();
  BoreholeElements.FreeAll();
  ElementTexts.FreeAll();
  CasingElements.FreeAll();
  SpecialElements.FreeAll();
  DepthTexts.clear();
  MinDepth = 0;
  // Starts below any real depth, so that the first section passed to WidenDepths sets it. MinDepth
  // starts at 0 and changes only for a section that begins above 0.
  MaxDepth = -1.7E38;
  MaxBoreholeDiameter = MaxWellDiameter = MaxCasingDiameter = MaxSpecialDiameter = 0;
  CasingLeftStart = CasingDistance = 0;
  HasWellDesignElements = false;
}

void TSVO_DrawWellElements::WidenDepths(const TSVO_BackFillPic& APic) {
  MinDepth = std::min(MinDepth, APic.DepthFrom);
  MaxDepth = std::max(MaxDepth, APic.DepthTo);
}

// Keeps APic in BoreholeElements. All borehole sections have to be added before
// SetBackFillSections, which reads both this list and MaxBoreholeDiameter.
void TSVO_DrawWellElements::AddBoreholeSection(TSVO_BackFillPic* APic) {
  WidenDepths(*APic);
  MaxBoreholeDiameter = std::max(MaxBoreholeDiameter, APic->Diameter);
  BoreholeElements.Insert(APic);
}

// Takes over the sections, gives those without a diameter the width of the borehole, and appends
// the result to BackFillElements. Pointers in ASections must not be used afterwards, since a split
// section is deleted. Earlier contents of BackFillElements stay, so a rebuild starts with Clear.
void TSVO_DrawWellElements::SetBackFillSections(QList<TSVO_BackFillPic*> ASections) {
  TSVO_BackFillPicsDepth byDepth;
  bool anyWidth = false;
  for (TSVO_BackFillPic* pic : ASections) {
    if (AboveZero(pic->Diameter)) {
      anyWidth = true;
      byDepth.Insert(pic);
      continue;
    }
    // Split at the borehole sections it meets; each portion takes that section's width.
    bool met = false;
    for (const TSVO_BackFillPic* hole : BoreholeElements.List()) {
      const double from = std::max(pic->DepthFrom, hole->DepthFrom);
      const double to = std::min(pic->DepthTo, hole->DepthTo);
      // Sections that only touch have no common depth and are skipped. Backfill 2..10 in holes
      // 0..5 of width 300 and 5..20 of width 200 becomes 2..5 at 300 and 5..10 at 200.
      if (!(to > from)) continue;
      met = true;
      auto* portion = new TSVO_BackFillPic(from, to, hole->Diameter, pic->FillSign, pic->LineType);
      byDepth.Insert(portion);
    }
    if (met) {
      // The portions carry copies of its sign and line type, so the original is no longer needed.
      delete pic;
    } else {
      // Outside every borehole section the greatest borehole width is used; it is 0 if no section
      // was added since Clear.
      pic->Diameter = MaxBoreholeDiameter;
      byDepth.Insert(pic);
    }
  }
  // Measured on the split portions, so the extents match what is stored and not the original
  // sections.
  for (const TSVO_BackFillPic* pic : byDepth.List()) WidenDepths(*pic);
  if (anyWidth) {
    TSVO_BackFillPics wide;
    for (TSVO_BackFillPic* pic : byDepth.List()) wide.Add(pic);
    wide.Sort(TBackFillPicWideComparer());
    for (TSVO_BackFillPic* pic : wide.List()) BackFillElements.Add(pic);
    // The pictures now belong to BackFillElements. The temporary list has to give up its pointers
    // without freeing them, or BackFillElements would be left with dangling ones; the same holds
    // for byDepth below.
    wide.DeleteAll();
  } else {
    for (TSVO_BackFillPic* pic : byDepth.List()) BackFillElements.Add(pic);
  }
  byDepth.DeleteAll();
}

void TSVO_DrawWellElements::FinishDepthTexts() {
  // The flag depends on the depth texts alone, so this must run after the last of them has been
  // added.
  HasWellDesignElements = !DepthTexts.isEmpty();
  if (HasWellDesignElements) std::sort(DepthTexts.begin(), DepthTexts.end());
}

// Only depths are scaled. Diameters lie across the hole and keep their size, but the overall
// extents must follow the elements.
void TSVO_DrawWellElements::RecalcBoreholeAngle(double AngleFactor) {
  BackFillElements.RecalcBoreholeAngle(AngleFactor);
  BoreholeElements.RecalcBoreholeAngle(AngleFactor);
  DepthTexts.RecalcBoreholeAngle(AngleFactor);
  ElementTexts.RecalcBoreholeAngle(AngleFactor);
  CasingElements.RecalcBoreholeAngle(AngleFactor);
  SpecialElements.RecalcBoreholeAngle(AngleFactor);
  MinDepth *= AngleFactor;
  MaxDepth *= AngleFactor;
}

// Each list deals with depths above 0 in its own way, by cutting, pinning or overwriting them,
// while MinDepth and MaxDepth are only shifted.
void TSVO_DrawWellElements::RecalcElevation(double Offset) {
  BackFillElements.RecalcElevation(Offset);
  BoreholeElements.RecalcElevation(Offset);
  DepthTexts.RecalcElevation(Offset);
  ElementTexts.RecalcElevation(Offset);
  CasingElements.RecalcElevation(Offset);
  SpecialElements.RecalcElevation(Offset);
  MinDepth += Offset;
  MaxDepth += Offset;
}

}  // namespace SV_GraphicPics
