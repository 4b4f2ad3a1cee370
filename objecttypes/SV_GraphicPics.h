#pragma once
// The run-time pictures a borehole log is drawn from: layer pictures with their component
// pictures, layer and sub-layer texts, data-sequence values, groundwater observations,
// symbol-log intervals, samples, and the sections, elements and labels of a well. None is
// persistent; a picture lives as long as the calculation result that holds it.
//
// Depths are reals in the depth unit of the object's tables, measured downwards from the
// ground surface; HG is the top of an interval, LG its bottom. RecalcBoreholeAngle multiplies
// the depths by a factor, RecalcElevation adds an offset (with clipping at depth 0 where a
// kind of picture says so).
//
// The names stand in the namespace SV_GraphicPics: the object model's plain records of
// base/TSVO_Pictures.h (samples, groundwater marks, layer texts) are the items of these lists,
// and its simple value lists of the same names stay what the object model hands around.
//
// The comparers compare with a tolerance (CompareFloatNaN), so they are not a strict weak
// order: every sort here is the merge sort of StableSortItems, which stays within the list
// whatever the comparer answers and keeps equal items in their order.

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "base/SignRecords.h"
#include "base/TSVO_Pictures.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_Record;
class TGClass_WellGraphicOptions;
class TGClass_WellTextOptions;

namespace SV_GraphicPics {

using ::TSVO_GWaterPic;
using ::TSVO_LayerText;
using ::TSVO_SamplePic;

// Stable merge sort of item pointers by a three-way comparer (negative: Left first). An
// item of the right run goes first only when the comparer says the left one is greater, so
// equal items keep their order and an inconsistent comparer still yields a permutation.
template <class T>
void StableSortItems(QList<T*>& AItems, const std::function<int(const T*, const T*)>& ACompare) {
  const qsizetype n = AItems.size();
  if (n < 2 || !ACompare) return;
  QList<T*> buffer(n);
  for (qsizetype width = 1; width < n; width *= 2) {
    for (qsizetype lo = 0; lo < n; lo += 2 * width) {
      const qsizetype mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      qsizetype i = lo, j = mid, k = lo;
      while (i < mid && j < hi) buffer[k++] = ACompare(AItems[i], AItems[j]) > 0 ? AItems[j++] : AItems[i++];
      while (i < mid) buffer[k++] = AItems[i++];
      while (j < hi) buffer[k++] = AItems[j++];
    }
    AItems.swap(buffer);
  }
}

// A list whose Sort uses StableSortItems instead of the library sort.
template <class T, class Base>
class TSortSafeCollection : public Base {
 public:
  using Base::Base;
  void Sort() { Sort(this->FComparer); }
  void Sort(const typename Base::TComparer& AComparer) { StableSortItems<T>(this->FItems, AComparer); }
};

template <class T>
using TPicList = TSortSafeCollection<T, TQuarloObjectCollectionBase<T>>;
template <class T>
using TSortedPicList = TSortSafeCollection<T, TQuarloObjectSortedCollection<T>>;

// ---- Layer and component pictures -------------------------------------------------------

enum TSVO_ComponentDrawType : quint8 { svocdt_symbol, svocdt_layer };
enum TSVO_LayerDrawType : quint8 { svoldt_mainlayer, svoldt_interbedding, svoldt_sequence, svoldt_merge, svoldt_nodraw };

// One component of a layer: a band from HG to LG or a symbol at Mitte.
class TSVO_ComponentPic {
 public:
  TSVO_ComponentDrawType DrawType = svocdt_layer;
  double HG = 0;
  double LG = 0;
  double Mitte = 0;
  qint32 SymbolNr = 0;
  TLayerSign FillSign{};
  qint32 Anteil = -1;  // share in percent, -1 unknown
  qint32 Folge = 1;    // position within the layer, 1 for the first
  bool Transparent = false;
  QString LegendText;

  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
  // The legend text of the first main legend sign; kept when the sign has none.
  void BuildLegendTextFromFillSign();
};

// Larger share first.
struct TComponentPicsWeight {
  int operator()(const TSVO_ComponentPic* Left, const TSVO_ComponentPic* Right) const;
};
// Ascending position within the layer.
struct TComponentPicsOrder {
  int operator()(const TSVO_ComponentPic* Left, const TSVO_ComponentPic* Right) const;
};

// The sign and range settings shared by the component and layer picture lists.
struct TSVO_PicSettings {
  quint8 ATRCDrv = 0;
  quint8 TextTRC = 0;
  quint8 MergeLevel = 0;
  quint8 BackColorLevel = 0;
  TLayerSignType BSDrawTrc = dlogst_auto;
  quint8 SignLevel = 0;
  bool DoMerge = false;
  double Von = 0;
  double Bis = 0;
  bool AutoRange = false;
};

// Component pictures of a log whose layer table keeps its components in separate records;
// items are appended. Created with TComponentPicsOrder, Sort puts them in painting order.
class TSVO_ComponentPics : public TPicList<TSVO_ComponentPic>, public TSVO_PicSettings {
 public:
  TSVO_ComponentPics() = default;
  explicit TSVO_ComponentPics(TComparer AComparer) : TPicList<TSVO_ComponentPic>(std::move(AComparer)) {}
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

// The components of one layer picture, by descending share; equal shares in insertion order.
class TSVO_ComponentPicsWeight : public TSortedPicList<TSVO_ComponentPic> {
 public:
  TSVO_ComponentPicsWeight() : TSortedPicList<TSVO_ComponentPic>(TComponentPicsWeight()) {}
  // Frees every component with a known share below MinProzent; the number left.
  qint32 EntferneAnteile(quint8 MinProzent);
  // Rescales the shares to a total of about 100 (an unknown share counts 100 / Count);
  // shares that add up to 0 stay as they are.
  void NormiereZu100();
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

class TSVO_LayerPic {
 public:
  TSVO_LayerPic(double ahg, double alg, const TLayerSign& ALayerSign, const TConsistencyRefs& ADINKons);
  // A gap: not drawn, empty sign and consistency references.
  TSVO_LayerPic(double ahg, double alg);
  ~TSVO_LayerPic();
  TSVO_LayerPic(const TSVO_LayerPic&) = delete;
  TSVO_LayerPic& operator=(const TSVO_LayerPic&) = delete;

  qint32 FSortID = 0;
  double HG = 0;
  double LG = 0;
  TLayerSign FillSign{};
  TConsistencyRefs Konsistenz{};
  TGClass_Record* QLQParams = nullptr;  // owned layer-query result values, or nullptr
  TSVO_LayerDrawType DrawType = svoldt_mainlayer;
  std::unique_ptr<TSVO_ComponentPicsWeight> SubPics;  // nullptr until the first component

  // Takes ownership of AQLQParams (frees the one held before).
  void SetQLQParams(TGClass_Record* AQLQParams);
  // Creates SubPics on first use and inserts the component (owned from now on).
  void AddSubPic(TSVO_ComponentPic* APic);
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

class TSVO_LayerPics : public TPicList<TSVO_LayerPic> {
 public:
  TSVO_LayerPics() = default;

  quint8 ATRCDrv = 1;
  quint8 TextTrc = 0;
  quint8 MergeLevel = 0;
  quint8 BackColorLevel = 0;
  quint8 SignLevel = 0;
  TLayerSignType BSDrawTrc = dlogst_auto;
  bool DoMerge = false;
  double Von = 0;
  double Bis = 0;
  bool AutoRange = true;
  qint32 BreakProz = 0;
  quint8 MaxInterCount = 3;
  quint8 MinInterPercent = 10;

  // The thirteen settings, not the pictures.
  void AssignProperties(const TSVO_LayerPics& Source);
  // For each picture with components: drop small shares, keep MaxInterCount, rescale to 100.
  void FilterComponentPics();
  // Stable by bottom depth (FSortID breaks ties); NaN bottoms first.
  void SortUp();
  // Each top becomes the bottom of the picture before; the first top 0.
  void AdjustHG();
  void RecalcBoreholeAngle(double AngleFactor);
  // Shifts the pictures and clips them at depth 0; a positive offset puts a gap 0..Offset
  // in front.
  void RecalcElevation(double Offset);
};

// ---- Text pictures ---------------------------------------------------------------------

// One text per layer picture of the same index; LG -1 and no record for the placeholder.
class TSVO_LayerTexts : public TPicList<TSVO_LayerText> {
 public:
  void SortUp();
  bool IsEmptyText() const;
};

class TSVO_SubLayerText {
 public:
  TSVO_SubLayerText(double ahg, double alg, double ABeiTiefe, double ASortTiefe)
      : HG(ahg), LG(alg), BeiTiefe(ABeiTiefe), SortTiefe(ASortTiefe) {}
  double HG = 0;
  double LG = 0;
  double BeiTiefe = 0;
  double SortTiefe = 0;  // never moved by the depth operations
  QString TheText;

  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

struct TSubLayerTextComparer {
  int operator()(const TSVO_SubLayerText* Left, const TSVO_SubLayerText* Right) const;
};

class TSVO_SubLayerTexts : public TSortedPicList<TSVO_SubLayerText> {
 public:
  TSVO_SubLayerTexts() : TSortedPicList<TSVO_SubLayerText>(TSubLayerTextComparer()) {}
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

// A text as placed on one page of a log broken at a user-given depth step.
struct TSVO_UserBreakText {
  TSVO_UserBreakText(const QString& AnText, qint32 AMainTop, qint32 AMainBottom, qint32 AMainRight, qint32 ARealTop,
                     qint32 ARealBottom, double arhg, double arlg, double APicHG, double APicLG, bool AIsMain)
      : TheText(AnText),
        IsMain(AIsMain),
        MainTop(AMainTop),
        MainBottom(AMainBottom),
        MainRight(AMainRight),
        RealTop(ARealTop),
        RealBottom(ARealBottom),
        RHG(arhg),
        RLG(arlg),
        PicHG(APicHG),
        PicLG(APicLG) {}
  QString TheText;
  bool IsMain = false;
  qint32 MainTop = 0;
  qint32 MainBottom = 0;
  qint32 MainRight = 0;
  qint32 RealTop = 0;
  qint32 RealBottom = 0;
  double RHG = 0;
  double RLG = 0;
  double PicHG = 0;
  double PicLG = 0;
};

// ---- Data-sequence, groundwater, symbol-log and sample pictures ---------------------------

class TSVO_DataSeqPic {
 public:
  TSVO_DataSeqPic(double ahg, double alg, double AWert, bool AWertOK, const QString& AnTxt, qint32 AAngle)
      : HG(ahg), LG(alg), Wert(AWert), WertOK(AWertOK), TheText(AnTxt), Angle(double(AAngle)) {}
  double HG = 0;
  double LG = 0;
  double Wert = 0;
  bool WertOK = false;
  QString TheText;
  double SecWert = 0;
  bool SecWertOK = false;
  double Angle = 0;
  bool HGCalculated = false;
  bool LGCalculated = false;
  quint32 PicColor = 0xFFFFFF;

  double GetCalulationValue(bool& WertWasOK) const;
  void SetNewValue(double V);
  void RecalcBoreholeAngle(double AngleFactor);
  // LG always; HG only when it lies below depth 0.
  void RecalcElevation(double Offset);
};

struct TSVO_DataSeqRangeInfo {
  TSVO_DataSeqRangeInfo() { Reset(); }
  void Reset();
  bool AutoRange = true;
  double BeforeRangeDepth = 0;
  double BeforeRangeValue = 0;
  bool BeforeRangeFnd = false;
  double BeforeRangeSecValue = 0;
  bool BeforeRangeSecFnd = false;
  qint32 BeforeBegPicture = -1;
  double AfterRangeDepth = 1.7E38;
  double AfterRangeValue = 0;
  bool AfterRangeFnd = false;
  double AfterRangeSecValue = 0;
  bool AfterRangeSecFnd = false;
};

struct TDataSeqPicComparer {
  int operator()(const TSVO_DataSeqPic* Left, const TSVO_DataSeqPic* Right) const;
};

class TSVO_DataSeqPics : public TSortedPicList<TSVO_DataSeqPic> {
 public:
  TSVO_DataSeqPics() : TSortedPicList<TSVO_DataSeqPic>(TDataSeqPicComparer()) {}
  TSVO_DataSeqRangeInfo RangeInfo;

  void ResetRange() { RangeInfo.Reset(); }
  // The first picture in list order whose LG is exactly alg; nullptr for none or NaN.
  TSVO_DataSeqPic* GetByLG(double alg) const;
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

struct TGWaterPicComparer {
  int operator()(const TSVO_GWaterPic* Left, const TSVO_GWaterPic* Right) const;
};

class TSVO_GWaterPics : public TSortedPicList<TSVO_GWaterPic> {
 public:
  TSVO_GWaterPics() : TSortedPicList<TSVO_GWaterPic>(TGWaterPicComparer()) {}
  // The picture the drawing connects ForGW with; nullptr when there is none.
  TSVO_GWaterPic* FindSecondGW(const TSVO_GWaterPic* ForGW) const;
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

class TQOG_SymbolLogPicture {
 public:
  TQOG_SymbolLogPicture(double APictureTop, double APictureBottom);
  double PictureTop = 0;
  double PictureBottom = 0;
  TConsistencyRefs ConsistencyRefs{};

  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

struct TSymbolLogPictureComparer {
  int operator()(const TQOG_SymbolLogPicture* Left, const TQOG_SymbolLogPicture* Right) const;
};

class TQOG_SymbolLogPictures : public TSortedPicList<TQOG_SymbolLogPicture> {
 public:
  TQOG_SymbolLogPictures() : TSortedPicList<TQOG_SymbolLogPicture>(TSymbolLogPictureComparer()) {}
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

struct TSamplePicComparer {
  int operator()(const TSVO_SamplePic* Left, const TSVO_SamplePic* Right) const;
};

class TSVO_SamplePics : public TSortedPicList<TSVO_SamplePic> {
 public:
  TSVO_SamplePics() : TSortedPicList<TSVO_SamplePic>(TSamplePicComparer()) {}
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

// ---- Well and backfill pictures --------------------------------------------------------

enum TSVO_WellPicDrawType : quint8 { svowpdt_draw, svowpdt_nodraw };

class TSVO_BackFillPic {
 public:
  TSVO_BackFillPic(double ADepthFrom, double ADepthTo, double ADiameter, const TDrawSign& AFillSign, qint32 ALineType)
      : DepthFrom(ADepthFrom), DepthTo(ADepthTo), Diameter(ADiameter), FillSign(AFillSign), LineType(ALineType) {}
  double DepthFrom = 0;
  double DepthTo = 0;
  double Diameter = 0;  // 0: spans the casing strings the section meets
  TDrawSign FillSign{};
  qint32 LineType = -1;
  TSVO_WellPicDrawType DrawElType = svowpdt_draw;

  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

struct TBackFillPicComparer {
  int operator()(const TSVO_BackFillPic* Left, const TSVO_BackFillPic* Right) const;
};
struct TBackFillPicWideComparer {
  int operator()(const TSVO_BackFillPic* Left, const TSVO_BackFillPic* Right) const;
};

class TSVO_BackFillPics : public TPicList<TSVO_BackFillPic> {
 public:
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

class TSVO_BackFillPicsDepth : public TSortedPicList<TSVO_BackFillPic> {
 public:
  TSVO_BackFillPicsDepth() : TSortedPicList<TSVO_BackFillPic>(TBackFillPicComparer()) {}
};

class TSVO_WellPic {
 public:
  // LG is raised to ahg when given above it.
  TSVO_WellPic(quint8 AFolge, double ahg, double alg, double ADum, double AHGBLDum, double AWs,
               const TDrawSign& AFillSign, quint8 ADrawType, quint8 ADrawOrder, quint8 ALineType, quint8 ASymbolNr);
  // A water-level marker inside casing string AFolge.
  static TSVO_WellPic* CreateGW(quint8 AFolge, double ATiefe, double AHGBLDum);

  quint8 Folge = 0;
  double HG = 0;
  double LG = 0;
  double Dum = 0;
  double HGBLDum = 0;
  double Ws = 0;
  TDrawSign FillSign{};
  quint8 DrawType = 0;
  quint8 DrawOrder = 0;
  quint8 LineType = 0;
  quint8 SymbolNr = 0;
  TSVO_WellPicDrawType DrawElType = svowpdt_draw;
  QString LegendText;

  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

struct TWellPicComparer {
  int operator()(const TSVO_WellPic* Left, const TSVO_WellPic* Right) const;
};

class TSVO_WellPics : public TSortedPicList<TSVO_WellPic> {
 public:
  TSVO_WellPics() : TSortedPicList<TSVO_WellPic>(TWellPicComparer()) {}
  // Greatest LG minus smallest HG of casing string FolgeNr; 0 for none.
  double GetRohrFolgenLen(qint32 FolgeNr) const;
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

class TSVO_WellTextPic {
 public:
  static TSVO_WellTextPic* CreateWellTextPic(double ATeufe, quint8 AALign, double AFolgDum, double AHalfDum,
                                             const QString& ABeschrift, bool ADrawMurmel, double ADeltaX);
  double Teufe = 0;
  quint8 Align = 0;
  double FolgDum = 0;
  double HalfDum = -1;
  double DeltaX = 0;
  QString Beschrift;
  bool DrawMurmel = false;
  TSVO_WellPicDrawType DrawElType = svowpdt_draw;

  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

struct TWellTextPicComparer {
  int operator()(const TSVO_WellTextPic* Left, const TSVO_WellTextPic* Right) const;
};

class TSVO_WellTextPics : public TSortedPicList<TSVO_WellTextPic> {
 public:
  TSVO_WellTextPics() : TSortedPicList<TSVO_WellTextPic>(TWellTextPicComparer()) {}
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

// The depths to label, each once, NaN refused; a depth moved above 0 becomes the no-value
// marker -9999.0.
class TSVO_WellDepthPics : public TQuarloRealCollection {
 public:
  TSVO_WellDepthPics() : TQuarloRealCollection(false) {}
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
};

class TSVO_DrawWellElements {
 public:
  TSVO_DrawWellElements();
  ~TSVO_DrawWellElements();
  TSVO_DrawWellElements(const TSVO_DrawWellElements&) = delete;
  TSVO_DrawWellElements& operator=(const TSVO_DrawWellElements&) = delete;

  double MinDepth = 0;
  double MaxDepth = 0;
  TSVO_BackFillPics BackFillElements;
  TSVO_BackFillPics BoreholeElements;
  double MaxBoreholeDiameter = 0;
  double MaxWellDiameter = 0;
  double MaxCasingDiameter = 0;
  double MaxSpecialDiameter = 0;
  double CasingLeftStart = 0;
  double CasingDistance = 0;
  TSVO_WellDepthPics DepthTexts;
  TSVO_WellTextPics ElementTexts;
  TSVO_WellPics CasingElements;
  TSVO_WellPics SpecialElements;
  qint32 SignLanguageID = 0;
  qint32 TextLanguageID = 0;
  qint32 BoreHolePercent = 0;
  bool HasWellDesignElements = false;
  TQuarloPtr<TGClass_WellGraphicOptions> WellGraphicOptions;
  TQuarloPtr<TGClass_WellTextOptions> WellTextOptions;

  void Clear();
  // A borehole section in record order: widens MinDepth, MaxDepth and MaxBoreholeDiameter.
  void AddBoreholeSection(TSVO_BackFillPic* APic);
  // The backfill sections (taken over): ordered by top, a section without a width split at
  // the borehole sections it meets and given their widths (or the largest borehole width),
  // the extents widened; widest first when any section had a width of its own.
  void SetBackFillSections(QList<TSVO_BackFillPic*> ASections);
  // HasWellDesignElements := any depth to label; the depths then ascending.
  void FinishDepthTexts();
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);

 private:
  void WidenDepths(const TSVO_BackFillPic& APic);
};

}  // namespace SV_GraphicPics
