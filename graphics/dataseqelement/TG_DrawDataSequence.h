#pragma once
// The data-sequence element (element kind 35): measurement series along depth of the objects
// of the enclosing frame, drawn as curves, bars, tables or symbols against a vertical depth
// axis and a horizontal value axis. Its configuration is a TGClass_DataSeq; before a
// calculation it loads the values of every serie from the frame's objects (by the source
// prefix of the parameter name) and builds the pictures; the calculation lays the element
// out (margins, value column, widths, pages) and the drawing draws the page's depth range.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_CurveArea.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/pages/QL_OBJ.h"

class TGClass_QuarloObject;
class TGClass_Table;
class TGClass_DrawText;
class TFlexPages;
class TGClass_QuarloTree;

class TGClass_DrawDataSequence : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawDataSequence, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, SOParams, TGClass_DataSeq, 3))
 public:
  static constexpr quint16 ClassID = 138;
  // Calculation error codes of the layout.
  static constexpr quint8 kErrValueColumn = 5;
  static constexpr quint8 kErrWidth = 9;
  static constexpr quint8 kErrNoSeries = 12;

  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 57; }
  QString GetObjName() override;
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  qint32 GetCalculationLevel() override { return 1; }
  QString GetLink_LinkToName() override;
  bool Link_IsLinkedTo(const QString& ALinkToName) override;
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  TIntRect CalculateScreenRefreshRectangle() override;
  void LoadSgnSymTabs(const QString& ChangeQUARDEF) override;
  QString GetEmptyParameterTVName() override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  // Refused while a serie's colour legend pass runs.
  bool BeforeUserDelete() override;

  // --- loading
  void ClearElementPictures() override;
  // Loads every serie from the frame objects and builds its pictures. Refused (nothing
  // changed) while a colour legend pass runs.
  void CreateElementPictures() override;
  QString INFO_GetDepthUnitSymbol() override;
  double GetMaxTiefeParams() override;
  bool UseLocSondData(TGClass_QuarloObject* AQuarloObject) const;
  void CheckLegendChart(TGClass_DataSeqSerie* ASerie);
  bool INFO_ElementDrawAllMFrameSeries() override;
  // The ground-unit services of the interval statistics: the location of the current data
  // object adds the ground unit of each depth of ADataTable (field 2) and the layers of each
  // unit to ADepthTable, or gives the depth range of its ground-unit layers (left unchanged
  // without a location). Virtual: the ground model's units answer them through the location.
  virtual void AddGroundUnitData(TGClass_Table* ADataTable, TGClass_Table* ADepthTable, const QString& GroundUnitField);
  virtual void GetSVMinMaxDepth(double& AMinDepth, double& AMaxDepth);
  void MFrameGetUsedObjects(TStringList& IDList) override;

  // --- pictures offered to the pages
  double GetMaxTiefe() override;
  bool HasPict() override;
  qint32 PictCount() override;
  double PictLG(qint32 Nr) override;
  double PictHG(qint32 Nr) override;
  void PictDepths(qint32 From, qint32 Count, double* Tops, double* Bases) override;
  void GetSumAndMae(double& SumM, double& Maecht) override;
  TFlexPages* CALC_GetFlexPages() override { return FFlexPages.get(); }
  qint32 CALC_GetPageCount() override;

  // --- layout
  qint32 GetDefaultBasePX() override { return 150; }
  qint32 CalculateBasePX(const TWO_System& World) override;
  qint32 CalculateBasePY(const TWO_System& World) override;
  quint8 PrepareCalculation(const TWO_System& World) override;
  bool CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, qint32 PictNr, double Height,
                      QString& TheText) override;
  // Its placing writes no text: it only moves the cursor to the picture's end.
  bool PlaceMovesCursorOnly() override { return true; }
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw(TDeviceContext* CalcDC) override;
  void CalcDraw() override { CalcDrawCanvas(); }
  using TGClass_GraphicElementar::GetMinElWide;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  // The rubber band of a move: the corner marks of the element and the curve area's
  // rectangle from BeginPX; a corner drag keeps the plain outline.
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;
  // The position markers of the page's object position point in the same form.
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  // The object position point lies at the curve area's base (BasePX, BasePY).
  void SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) override;
  // The element's corner of a position point, which lies at the curve area's upper left corner.
  void PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const;
  TGClass_ValueAxisParams* GetMainValueAxisParams() const;
  void ParamAxisChange();
  bool CheckDrawWithOutData();
  void GetDataSeqValueRange(double& Von, double& Bis);
  double GetMFrameElevationOffset();
  // On the first page of a multi-object frame that aligns its objects by elevation: that
  // offset in drawing units (the curve area starts that much lower); else 0.
  qint32 GetMFramePixelOffset();

  // --- drawing
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  void IntDrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                       const TQL_DrawOptions& DrawOpt) override;
  // The X of a value in the current area (see the drawing state), clamped to +-1073741823.
  double ValueToX(double Value, bool ValueOK) const;
  // ValueToX for a serie on an area from ALeft to ARight with that axis and value range.
  double ValueToXOn(TGClass_DataSeqSerie* ASerie, TGClass_ValueAxisParams* AAxis, double AMin, double AMax,
                    qint32 ALeft, qint32 ARight, double Value, bool ValueOK);
  // The text of a table value: "n.i.", "n.t.", "n.f." for 0, -88, -99 with InterpretValues.
  QString TableText(TGClass_DataSeqSerie* ASerie, double Value, bool ValueOK, const QString& AText) const;
  // The source of the final name for a parameter (query name first), as the loading uses it.
  TSV_DataSequenceSource SourceOf(const TGClass_DataSeqParam* AParamDef, const QString& AFinalName) const;

  // --- choice lists and parameter trees of the property frames
  void TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 PropID, TStrings& List) override;
  QString TabList_GetInfoHint(qint32 PropID) override;
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;

  // --- quick view: the value range (IQuarloQVRangeSelector) and the series' selectors
  bool QView_HasQVSelectors(TG_Quarlo* List) override;
  bool QView_SelectorParamChange(const QString& SelectorName, const QString& SelectorParam) override;
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config) override;
  void QView_AddElementReferences(TG_Quarlo* Config, TG_Quarlo* ElementTypes, TG_Quarlo* References) override;
  bool QView_PrepareConfigClass(TG_Quarlo* Config) override;
  void QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) override;
  // The value axis a range configuration edits: nullptr unless it names this element; the
  // common axis without a serie (or when the serie is no longer here), else the serie's own.
  TGClass_ValueAxisParams* QView_RangeAxis(TG_Quarlo* Config) const;

  // --- legend
  void LEGEND_FinalCalculation() override;
  // The legend texts of a serie's macros: the parameter's long and short name and unit, then
  // the object's macros (nothing for a parameter from a query).
  void ExpandLegendMacros(TGClass_DataSeqSerie* ASerie);
  TG_Quarlo* LEGEND_GetItems() override { return FLegendItems.get(); }
  TGClass_LegendItems* LegendItems() const { return FLegendItems.get(); }

  TGClass_DataSeqSeries* Series() const { return SOParams() ? SOParams()->Serien() : nullptr; }
  TGClass_DataSeqSeriesOptions* SeriesOptions() const { return SOParams() ? SOParams()->SeriesOptions() : nullptr; }

  // run-time layout
  qint32 WertWide = 0;
  qint32 MinRightPlace = 0;
  qint32 CaptionPlaceHigh = 20;
  qint32 UsedArangedSeriesCount = 0;
  QString SelectedMFrameObjectID;
  // The colour of the last error frame drawn (-1: none).
  qint32 LastErrorFrameColor = -1;
  // Per drawn serie and object entry: the outline colour it was drawn with (tests and the
  // highlighted frame object).
  struct TDrawnEntry {
    QString Serie;
    QString INVID;
    TColorRef Color = 0;
  };
  QList<TDrawnEntry> LastDrawnEntries;
  // The peak text rows and the mini-table texts of the last draw.
  QList<qint32> LastPeakTextY;
  QStringList LastTableTexts;
  // The points handed to the renderers in the last draw, and (for the curves not handed on
  // while they are made: with a link band, colour bands, peak or table values) the X of each
  // point's linked value (0 without one).
  QList<QPoint> LastPoints;
  QList<qint32> LastLinkX;

 protected:
  TGClass_DrawDataSequence() = default;

  // One location's values for one parameter; virtual so that a frame without a database can
  // feed the element.
  virtual void LoadSerieSourceTable(TGClass_DataSeqSerie* ASerie, TGClass_QuarloObject* AObject,
                                    TGClass_DataSeqParam* AParamDef, const QString& AFinalName,
                                    const QString& AMacro, TGClass_Table& ADestTable, bool AIsLink);
  virtual void LoadSerieFromOtherSource(TGClass_DataSeqSerie* ASerie, TGClass_QuarloObject* AObject,
                                        TGClass_DataSeqParam* AParamDef, const QString& AFinalName,
                                        const QString& AMacro, TGClass_Table& ADestTable, bool AIsLink);
  // The rows of the frame query AQuery for frame object AIndex; false without a result.
  // Virtual so that a frame without a database can answer.
  virtual bool FrameQueryRows(TG_Quarlo* AQuery, qint32 AIndex, TGClass_Table& ADest);

 private:
  struct TArea {
    qint32 Left = 0, Top = 0, Right = 0, Bottom = 0, UnshiftedTop = 0;
    TGClass_DataSeqSerie* Serie = nullptr;
    TGClass_ValueAxisParams* Axis = nullptr;
    double Min = 0, Max = 0;
    bool DrawValueAxis = true;
    qint32 MiniTableWide = 0;
  };
  // The point table of one object of a serie draw (plain numbers).
  struct TSeriePoints;
  struct TDrawState {
    TDeviceContext* DC = nullptr;
    TG_Quarlo* Group = nullptr;
    const TWO_System* World = nullptr;
    const TQL_DrawOptions* Opt = nullptr;
    double From = 0, To = 0, OutScale = 1;
    qint32 PixelOffset = 0;
    qint32 YBaseOffset = 0;
    // The text element that draws the pass's texts one after another, made for the first.
    TQuarloPtr<TGClass_DrawText> Text;
  };

  void LoadSerieData(TGClass_DataSeqSerie* ASerie);
  void LoadOneObject(TGClass_DataSeqSerie* ASerie, qint32 AIndex);
  // Measurement sources (samples, the object, well filters) and the frame query, through the
  // frame's measurement-data list.
  void LoadMesSondi(TGClass_DataSeqSerie* ASerie, TGClass_QuarloObject* AObject, TGClass_DataSeqParam* AParamDef,
                    const QString& AFinalName, const QString& AMacro, TGClass_Table& ADestTable,
                    TSV_DataSequenceSource ASource, bool AIsLink);
  // The source table of a serie's final name on an object (its depth unit and greatest depth):
  // the sequence, the layer table, the filters or the samples; nullptr for general data,
  // queries and what is missing.
  const TGClass_Table* SourceTableOf(TGClass_QuarloObject* AObject, TSV_DataSequenceSource ASource,
                                     const QString& AFinalName) const;
  // The value table of a query parameter, its labels by AMacro; the query's result makes the
  // legend texts of ALegendMacros (none for a link's parameter).
  void LoadQuerySondi(TGClass_QuarloObject* AObject, TGClass_DataSeqParam* AParamDef, const QString& AMacro,
                      TGClass_LegendMacros* ALegendMacros, TGClass_Table& ADestTable);
  TGClass_DataSeqSerie* MasterSerie(SV_GraphicPics::TSVO_DataSeqPics*& APics) const;
  void AreaAxis(TArea& A) const;
  void DrawCurveArea(TDrawState& S, TArea& A);
  void DrawDepthAxis(TDrawState& S, TArea& A, bool Ticks, bool Grid);
  // The ticks and labels of both axes; with a Y base offset the value axis's at the top
  // moved by it, with its top axis line there.
  void DrawTickAndLabelPass(TDrawState& S, TArea& A);
  void DrawValueAxisTicks(TDrawState& S, TArea& A, bool Ticks, bool Grid);
  void DrawAxisLines(TDrawState& S, TArea& A, bool TopLeft);
  void DrawSerieCaption(TDrawState& S, TArea& A, TGClass_DataSeqSerie* ASerie, qint32 AOffset = 0);
  void DrawSeparateValueAxes(TDrawState& S, TArea& A);
  void DrawSeriesOfArea(TDrawState& S, TArea& A, quint8 Flags);
  void DrawSerieByType(TDrawState& S, TArea& A, TGClass_DataSeqSerie* ASerie, quint8 Flags);
  void DrawSerie(TDrawState& S, TArea& A, TGClass_DataSeqSerie* ASerie, TDataSeqDrawType AType);
  void BuildSeriePoints(TDrawState& S, TArea& A, TGClass_DataSeqSerie* ASerie, TDataSequenceObjectData& AData,
                        TDataSeqDrawType AType, TSeriePoints& APoints);
  // The device place of a serie point (X, Y, and LinkX of a link value): false for a point
  // without a finite place; LinkOK turns false for a link value without one.
  bool SeriePointPlace(const TDrawState& S, const TArea& A, double Depth, double Value, bool ValueOK,
                       double LinkValue, bool& LinkOK, qint32& X, qint32& Y, qint32& LinkX) const;
  // AddSeriePoint of a curve point while neither peak nor table values are drawn: the point
  // alone, with nothing drawn beside it.
  void AddPlainCurvePoint(const TDrawState& S, const TArea& A, TSeriePoints& APoints,
                          const SV_GraphicPics::TSVO_DataSeqPic& P);
  void AddSeriePoint(TDrawState& S, TArea& A, TGClass_DataSeqSerie* ASerie, TDataSeqDrawType AType,
                     TSeriePoints& APoints, double Depth, double Value, bool ValueOK, double LinkValue, bool LinkOK,
                     const QString& AText, bool NewSegment, bool Continuation, double AngleValue, quint32 Color);
  void TextOut(TDrawState& S, TGClass_Font* AFont, quint16 Align, qint32 X, qint32 Y, const QString& AText);
  void Line(TDrawState& S, TGClass_Line* ALine, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
  qint32 TextHeight(TDrawState& S, TGClass_Font* AFont, const QString& AText);

  std::unique_ptr<TFlexPages> FFlexPages;
  TQuarloPtr<TGClass_LegendItems> FLegendItems;
  TGClass_QuarloObject* FStatisticMasterSV = nullptr;
  // The frame object being loaded and its final angle parameter name.
  qint32 FLoadIndex = 0;
  QString FLoadAngleName;
  // Drawing state of the serie being drawn.
  const TArea* FArea = nullptr;
  double FHorScale = 1;
  QPoint FPrevPoint;
  bool FHasPrevPoint = false;
  qint32 FLastPeakY = 0;
  bool FSymbolPass = false;
  QString FHeldText;
  // ValueToX's mapping of the area being drawn, made whenever FArea and FHorScale are set.
  struct TValueMap {
    bool ZeroShift = false;  // a valid 0 is placed at -0.1
    bool Log = false;
    double Start = 0, LogStart = 0, LogMulti = 1;
    qint32 Left = 0;
  };
  TValueMap ValueMapOf(const TArea& A) const;
  TValueMap FValueMap;
  // The plain curve's placing of the points being built: the inverses of its depth and value
  // scales (Ready: both finite and not zero, and a linear value axis).
  struct TPlainPlacing {
    bool Ready = false;
    double DepthInverse = 0, ValueInverse = 0;
  };
  TPlainPlacing FPlainPlacing;
  // The peak and table settings of the serie being drawn, read once per serie draw.
  TGClass_DataSeqPeakValues* FPeak = nullptr;
  TGClass_DataSeqTable* FTable = nullptr;
  bool FPeakValues = false, FTableValues = false, FSerieCurveSymbols = false;
  // The master serie and its pictures while CalcDraw calculates (the pictures do not change
  // meanwhile): the pagination asks for every picture's depths.
  bool FMasterCached = false;
  TGClass_DataSeqSerie* FCachedMaster = nullptr;
  SV_GraphicPics::TSVO_DataSeqPics* FCachedMasterPics = nullptr;
  // The master pictures' tops, bases and longest text, read in one pass when a calculation
  // first asks for one of them (its layout, scale check and pagination all do) and kept for the
  // next calculations while the pictures are the same list with the same change mark and count
  // (any change of the pictures takes a new mark); with each picture's value, its colour and
  // whether it has a value (bit 0) and a link value (bit 1), which a plain curve's drawing of
  // these pictures reads instead of the pictures themselves.
  struct TMasterDepths {
    bool Made = false;
    const SV_GraphicPics::TSVO_DataSeqPics* Pics = nullptr;
    quint64 Mark = 0;
    qsizetype Count = 0;
    std::vector<double> Tops, Bases, Values;
    std::vector<quint32> Colors;
    std::vector<quint8> Flags;
    qsizetype TextLength = 0;
    // GetSumAndMae's results for the start depth SumStart (HasSums: there was a scale).
    bool HasSums = false;
    double SumStart = 0, SumM = 0, Maecht = 0;
    // Forgets the depths and keeps the arrays' room for the next calculation (fresh room of
    // that size is mapped page by page by the system at every calculation).
    void Drop() {
      std::vector<double> tops = std::move(Tops), bases = std::move(Bases), values = std::move(Values);
      std::vector<quint32> colors = std::move(Colors);
      std::vector<quint8> flags = std::move(Flags);
      *this = TMasterDepths();
      tops.clear();
      bases.clear();
      values.clear();
      colors.clear();
      flags.clear();
      Tops = std::move(tops);
      Bases = std::move(bases);
      Values = std::move(values);
      Colors = std::move(colors);
      Flags = std::move(flags);
    }
  };
  TMasterDepths FCachedDepths;
  // The room of the last plain curve's area and outline, for the next drawing.
  TCurveAreaBuffers FCurveBuffers;
  const TMasterDepths* CachedDepths();
  // The change mark of the master pictures of the calculation (0: no object data holds them).
  quint64 CachedMasterMark() const;
  // The kept depths when they were read from D's pictures as they are now, else nullptr.
  const TMasterDepths* KeptPicturesOf(const TDataSequenceObjectData& D) const;
  // A plain curve point placed by multiplying (see FPlainPlacing) and added: false (nothing
  // added) where the product could round otherwise than the division.
  bool AddPlainCurvePointByProduct(const TDrawState& S, const TArea& A, TSeriePoints& APoints, double Depth,
                                   double Value, bool ValueOK, quint32 Color);
  // The depth GetSumAndMae measures the first picture from; false without scale parameters.
  bool SumStart(double& Start);
};
