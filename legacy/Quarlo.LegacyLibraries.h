#pragma once
// Charts embedded in graphic documents ("Quarlo30-Chart", time lines "Quarlo30-Z-Layout"),
// symbol and sign libraries ("Quarlo20-SYMLIB", "Quarlo20-SGNLIB"), user palettes
// ("Quarlo-USRPAL") and project identifiers of earlier versions as legacy objects. Read
// only; the graphic documents and the sign libraries convert them.

#include <QList>
#include <QPoint>
#include <QString>
#include <memory>

#include "base/StringList.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyGraphicRecords.h"
#include "legacy/Quarlo.LegacyStreams.h"

// ---------------------------------------------------------------------------------------
// Charts

enum TAxisLabelStyle : quint8 { talAuto, talNone, talValue, talMark, talText };
enum TGradientDirection : quint8 {
  gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft, gdFromCenter, gdFromTopLeft, gdFromBottomLeft
};
enum TLegendStyle : quint8 { lsAuto, lsSeries, lsValues, lsLastValues };
enum TLegendAlignment : quint8 { laLeft, laRight, laTop, laBottom };
enum TLegendTextStyle : quint8 {
  ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent, ltsXValue, ltsValue, ltsPercent,
  ltsXAndValue, ltsXAndPercent
};
enum TSeriesPointerStyle : quint8 {
  psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar, psDiamond, psSmallDot, psNothing
};
enum TBarStyle : quint8 { bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient, bsCone };
enum TMultiBar : quint8 { mbNone, mbSide, mbStacked, mbStacked100, mbSideAll };
// The font styles of a chart font (a set).
enum TCTO_FontStyle : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TCTO_QXChartBrush : public TSObject {
  SOBJECT_CLASS(TCTO_QXChartBrush)
 public:
  void Load(TSReader& S) override;
  quint32 Color = 0;
  quint8 Style = 0;
};

class TCTO_QXChartPen : public TSObject {
  SOBJECT_CLASS(TCTO_QXChartPen)
 public:
  void Load(TSReader& S) override;
  quint32 Color = 0;
  quint8 Mode = 0;
  quint8 Style = 0;
  qint16 Width = 0;
  bool Visible = false;
};

class TCTO_QXChartFont : public TSObject {
  SOBJECT_CLASS(TCTO_QXChartFont)
 public:
  // Each of the four style bytes sets its style only when it is exactly 1.
  void Load(TSReader& S) override;
  QString Name;
  qint16 Height = 0;
  quint32 Color = 0;
  quint8 Style = 0;  // TCTO_FontStyle bits
};

class TCTO_QXSeriesPointer : public TSObject {
  SOBJECT_CLASS(TCTO_QXSeriesPointer)
 public:
  void Load(TSReader& S) override;
  std::unique_ptr<TCTO_QXChartPen> Pen;
  std::unique_ptr<TCTO_QXChartBrush> Brush;
  quint8 Style = psRectangle;
  qint16 HorizSize = 0;
  qint16 VertSize = 0;
  bool Visible = false;
  bool Draw3d = false;
  bool InflateMargins = false;
};

class TCTO_QXChartWall : public TSObject {
  SOBJECT_CLASS(TCTO_QXChartWall)
 public:
  void Load(TSReader& S) override;
  std::unique_ptr<TCTO_QXChartBrush> Brush;
  quint32 Color = 0;
  std::unique_ptr<TCTO_QXChartPen> Pen;
};

class TCTO_QXChartGradient : public TSObject {
  SOBJECT_CLASS(TCTO_QXChartGradient)
 public:
  void Load(TSReader& S) override;
  quint8 Direction = gdTopBottom;
  quint32 StartColor = 0;
  quint32 EndColor = 0;
  bool Visible = false;
};

class TCTO_QXChartTitle : public TSObject {
  SOBJECT_CLASS(TCTO_QXChartTitle)
 public:
  void Load(TSReader& S) override;
  bool AdjustFrame = false;
  quint8 Alignment = 0;
  std::unique_ptr<TCTO_QXChartBrush> Brush;
  std::unique_ptr<TCTO_QXChartFont> Font;
  std::unique_ptr<TCTO_QXChartPen> Frame;
  std::unique_ptr<TStringList> Text;
  bool Visible = false;
};

class TCTO_QXChartAxisTitle : public TSObject {
  SOBJECT_CLASS(TCTO_QXChartAxisTitle)
 public:
  void Load(TSReader& S) override;
  qint16 Angle = 0;
  QString Caption;
  std::unique_ptr<TCTO_QXChartFont> Font;
};

class TCTO_QXChartLegend : public TSObject {
  SOBJECT_CLASS(TCTO_QXChartLegend)
 public:
  void Load(TSReader& S) override;
  quint8 Alignment = laLeft;
  quint32 Color = 0;
  qint16 ColorWidth = 0;
  std::unique_ptr<TCTO_QXChartPen> DividingLines;
  std::unique_ptr<TCTO_QXChartFont> Font;
  std::unique_ptr<TCTO_QXChartPen> Frame;
  bool Inverted = false;
  quint8 LegendStyle = lsAuto;
  quint32 ShadowColor = 0;
  qint16 ShadowSize = 0;
  quint8 TextStyle = ltsPlain;
  bool Visible = false;
  bool ResizeChart = false;
  qint16 HorizMargin = 0;
  qint16 VertMargin = 0;
  qint16 TopPos = 0;
  qint32 FirstValue = 0;
};

class TCTO_QXChartAxis : public TSObject {
  SOBJECT_CLASS(TCTO_QXChartAxis)
 public:
  void Load(TSReader& S) override;
  bool Automatic = false, AutomaticMaximum = false, AutomaticMinimum = false;
  std::unique_ptr<TCTO_QXChartPen> Axis;
  QString AxisValuesFormat;
  QString DateTimeFormat;
  bool ExactDateTime = false;
  std::unique_ptr<TCTO_QXChartPen> Grid;
  double Increment = 0;
  bool Inverted = false;
  bool Labels = false;
  qint16 LabelsAngle = 0;
  std::unique_ptr<TCTO_QXChartFont> LabelsFont;
  bool LabelsOnAxis = false;
  qint16 LabelsSeparation = 0;
  qint16 LabelsSize = 0;
  quint8 LabelStyle = talAuto;
  bool Logarithmic = false;
  double Maximum = 0;
  double Minimum = 0;
  qint16 MinorTickCount = 0;
  qint16 MinorTickLength = 0;
  std::unique_ptr<TCTO_QXChartPen> MinorTicks;
  bool RoundFirstLabel = false;
  qint16 TickInnerLength = 0;
  qint16 TickLength = 0;
  bool TickOnLabelsOnly = false;
  std::unique_ptr<TCTO_QXChartPen> TicksInner;
  std::unique_ptr<TCTO_QXChartPen> Ticks;
  std::unique_ptr<TCTO_QXChartAxisTitle> Title;
  qint16 TitleSize = 0;
  bool Visible = false;
};

class TCTO_QXBaseSeries : public TSObject {
  SOBJECT_CLASS(TCTO_QXBaseSeries)
 public:
  void Load(TSReader& S) override;
  QString DatTypDesc;
  QString FField;
  QString Name;
  qint16 FieldNr = 0;
  qint16 IdIndex = 0;
  bool ShowZero = false;
  qint16 Aggregation = 0;
  qint16 Typ = 0;
  double Faktor = 0;
  double UnderLimit = 0;
  bool ShowInLegend = false;
  bool XValueDateTime = false;
  bool YValueDateTime = false;
  qint16 HorAxis = 0;
  qint16 VertAxis = 0;
  QString Comment;
  bool Invert = false;
  QString InvId;
};

class TCTO_QXPointSeries : public TCTO_QXBaseSeries {
  SOBJECT_CLASS(TCTO_QXPointSeries)
 public:
  void Load(TSReader& S) override;
  std::unique_ptr<TCTO_QXSeriesPointer> Pointer;
};

class TCTO_QXLineSeries : public TCTO_QXBaseSeries {
  SOBJECT_CLASS(TCTO_QXLineSeries)
 public:
  void Load(TSReader& S) override;
  std::unique_ptr<TCTO_QXChartPen> LinePen;
  quint8 LineBrush = 0;
  std::unique_ptr<TCTO_QXSeriesPointer> Pointer;
  bool Stairs = false;
  bool InvertedStairs = false;
};

class TCTO_QXBarSeries : public TCTO_QXBaseSeries {
  SOBJECT_CLASS(TCTO_QXBarSeries)
 public:
  void Load(TSReader& S) override;
  std::unique_ptr<TCTO_QXChartBrush> BarBrush;
  std::unique_ptr<TCTO_QXChartPen> BarPen;
  quint8 BarStyle = bsRectangle;
  quint8 MultiBar = mbNone;
};

class TCTO_QXAreaSeries : public TCTO_QXBaseSeries {
  SOBJECT_CLASS(TCTO_QXAreaSeries)
 public:
  void Load(TSReader& S) override;
  std::unique_ptr<TCTO_QXChartBrush> AreaBrush;
  std::unique_ptr<TCTO_QXChartPen> AreaPen;
};

// The series list of a chart (declared, not registered: a chart's list is read as the
// collection class its object record names).
class TCTO_QXSeriesList : public TColl {
  SOBJECT_CLASS(TCTO_QXSeriesList)
};

class TCTO_QXChart : public TSObject {
  SOBJECT_CLASS(TCTO_QXChart)
 public:
  void Load(TSReader& S) override;
  quint32 Color = 0;
  std::unique_ptr<TCTO_QXChartBrush> Brush;
  quint8 BevelInner = 0, BevelOuter = 0;
  qint16 BevelWidth = 0, BorderWidth = 0;
  quint8 BorderStyle = 0;
  bool AxisVisible = false;
  quint32 BackColor = 0;
  std::unique_ptr<TCTO_QXChartAxis> BottomAxis;
  std::unique_ptr<TCTO_QXChartWall> BottomWall;
  qint16 Chart3dPercent = 0;
  bool ClipPoints = false;
  std::unique_ptr<TCTO_QXChartTitle> Foot;
  std::unique_ptr<TCTO_QXChartPen> Frame;
  std::unique_ptr<TCTO_QXChartGradient> Gradient;
  std::unique_ptr<TCTO_QXChartAxis> LeftAxis;
  std::unique_ptr<TCTO_QXChartWall> LeftWall;
  std::unique_ptr<TCTO_QXChartLegend> Legend;
  qint16 MarginBottom = 0, MarginLeft = 0, MarginRight = 0, MarginTop = 0;
  std::unique_ptr<TCTO_QXChartAxis> RightAxis;
  std::unique_ptr<TCTO_QXChartTitle> Title;
  std::unique_ptr<TCTO_QXChartAxis> TopAxis;
  bool View3D = false, View3DWalls = false;
  std::unique_ptr<TColl> SeriesList;  // TCTO_QXBaseSeries and its kinds
  QString Comment;
  qint16 MetaResolutionX = 0, MetaResolutionY = 0;
};

// A time-line chart: the chart, then its own version header ("Quarlo30-Z-Layout").
class TCTO_QXZeitreihe : public TCTO_QXChart {
  SOBJECT_CLASS(TCTO_QXZeitreihe)
 public:
  // Dates above 693594 (days from year 1) are reduced by 693594 to date-time values.
  void Load(TSReader& S) override;
  quint8 ChartType = 0;
  double FirstDate = 0;
  double LastDate = 0;
  bool DateAutomatic = false;
};

// ---------------------------------------------------------------------------------------
// Symbol and sign libraries

enum TSymDrawType : quint8 {
  SymNull, SymEllipse, SymRectangle, SymLine, SymPoly, SymArc, SymChord, SymPie, SymCircle
};
enum TSgnDrawType : quint8 {
  SgnInvalid, SgnNull, Sgn12a, Sgn12b, Sgn12c, Sgn4, Sgn1A, Sgn1B, SgnWA, SgnWB, SgnAddA, SgnAddB
};

class TSymBase : public TSObject {
  SOBJECT_CLASS(TSymBase)
 public:
  void Load(TSReader& S) override;
  quint8 DrawType = SymNull;
};

class TSymCiRect : public TSymBase {
  SOBJECT_CLASS(TSymCiRect)
 public:
  void Load(TSReader& S) override;
  qint16 X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

class TSymArc : public TSymBase {
  SOBJECT_CLASS(TSymArc)
 public:
  void Load(TSReader& S) override;
  qint16 X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
};

class TSymPoly : public TSymBase {
  SOBJECT_CLASS(TSymPoly)
 public:
  // A count of 0 or less reads no points; a count the bytes cannot hold is a damaged stream.
  void Load(TSReader& S) override;
  qint16 PCount = 0;
  QList<QPoint> PPolP;
};

class TSymDraw : public TSObject {
  SOBJECT_CLASS(TSymDraw)
 public:
  // A nameless symbol is named by its number.
  void Load(TSReader& S) override;
  qint16 SymNumb = 0;
  QString SymName;
  std::unique_ptr<TColl> EmptyDraw;  // drawing primitives (TSymBase kinds)
  std::unique_ptr<TColl> FullDraw;
};

class TAllSym : public TSObject {
  SOBJECT_CLASS(TAllSym)
 public:
  // The library "RUSYMB" (any case) reads its name and symbols as Cyrillic texts.
  void Load(TSReader& S) override;
  QString Descriptor;
  QString DisplayName;
  qint32 SymOptions = 0;
  std::unique_ptr<TColl> Symbole;  // TSymDraw
};

class TSgnDraw : public TSObject {
  SOBJECT_CLASS(TSgnDraw)
 public:
  // A nameless sign is named by its number; widths are 100 unless a library of low version
  // above 0 stores them for a sign of type SgnWA or SgnWB.
  void Load(TSReader& S) override;
  qint16 SgnNumb = 0;
  QString SgnName;
  quint8 SgnType = SgnInvalid;
  quint32 SgnBkCol = 0;
  std::unique_ptr<TColl> EmptyDraw[3];
  std::unique_ptr<TColl> FullDraw[3];
  TSRect DrawExt;
  quint32 SgnVwCol = 0;
  qint16 SgnHWide = 100;
  qint16 SgnVWide = 100;
};

class TAllSgn : public TSObject {
  SOBJECT_CLASS(TAllSgn)
 public:
  // The library "RUSIGN" (any case) reads its name and signs as Cyrillic texts.
  void Load(TSReader& S) override;
  QString Descriptor;
  QString DisplayName;
  qint32 SgnOptions = 0;
  std::unique_ptr<TColl> Signaturen;  // TSgnDraw
};

// ---------------------------------------------------------------------------------------
// User palettes

class TPALO_UsrFillEntry : public TSObject {
  SOBJECT_CLASS(TPALO_UsrFillEntry)
 public:
  void Load(TSReader& S) override;
  QString FillName;
  TQLBT_BaseFillParam FillParam;
};

class TPALO_UsrLineEntry : public TSObject {
  SOBJECT_CLASS(TPALO_UsrLineEntry)
 public:
  void Load(TSReader& S) override;
  QString LineName;
  TQLBT_BaseLineParam LineParam;
};

class TPALO_UsrFontEntry : public TSObject {
  SOBJECT_CLASS(TPALO_UsrFontEntry)
 public:
  void Load(TSReader& S) override;
  TQLBT_TextParam TextParam;
};

class TPALO_UsrSymbEntry : public TSObject {
  SOBJECT_CLASS(TPALO_UsrSymbEntry)
 public:
  void Load(TSReader& S) override;
  QString SymbName;
  TQLBT_SymbolParam SymbParam;
};

// The four palette kinds: a descriptor, a name, options and the entries.
class TPALO_UsrPal : public TSObject {
 public:
  void Load(TSReader& S) override;
  QString Descriptor;
  QString DisplayName;
  qint32 Options = 0;

 protected:
  std::unique_ptr<TColl> FEntries;
};

class TPALO_UsrFillPal : public TPALO_UsrPal {
  SOBJECT_CLASS(TPALO_UsrFillPal)
 public:
  TColl* Signaturen() const { return FEntries.get(); }
};
class TPALO_UsrLinePal : public TPALO_UsrPal {
  SOBJECT_CLASS(TPALO_UsrLinePal)
 public:
  TColl* Linien() const { return FEntries.get(); }
};
class TPALO_UsrFontPal : public TPALO_UsrPal {
  SOBJECT_CLASS(TPALO_UsrFontPal)
 public:
  TColl* Texte() const { return FEntries.get(); }
};
class TPALO_UsrSymbPal : public TPALO_UsrPal {
  SOBJECT_CLASS(TPALO_UsrSymbPal)
 public:
  TColl* Symbole() const { return FEntries.get(); }
};

class TPALO_UserPals : public TSObject {
  SOBJECT_CLASS(TPALO_UserPals)
 public:
  void Load(TSReader& S) override;
  // The palette at that position; nullptr below 0 or beyond the last.
  TPALO_UsrFillPal* GetFillPal(int AIndex) const;
  TPALO_UsrLinePal* GetLinePal(int AIndex) const;
  TPALO_UsrFontPal* GetFontPal(int AIndex) const;
  TPALO_UsrSymbPal* GetSymbPal(int AIndex) const;
  std::unique_ptr<TColl> FillPals, LinePals, TextPals, SymbPals;
};

// ---------------------------------------------------------------------------------------
// Project identifiers

class TPJO_BasicPrjParam : public TSObject {
  SOBJECT_CLASS(TPJO_BasicPrjParam)
 public:
  void Load(TSReader& S) override;
  QString PrjId;
  QString PrjName;
  QString PrjAlias;
  char PrjType = 0;
  qint32 PrjOpt = 0;
  QString PrjAutor;
  double PrjDate = 0;
  // From the texts A and C: A without C, C without A; C when it holds a backslash and A
  // holds "LocDataBase" or "_PDB_", else A.
  QString DBIdent;
};

class TPJO_PrjID : public TPJO_BasicPrjParam {
  SOBJECT_CLASS(TPJO_PrjID)
 public:
  // Empty texts, zero values and an empty ExtPrjInfo.
  TPJO_PrjID();
  void Load(TSReader& S) override;
  // Copies the identity and DBIdent of ASource; ExtPrjInfo stays.
  void FillFromV2PrjParams(const TPJO_BasicPrjParam& ASource);
  std::unique_ptr<TStringList> ExtPrjInfo;
};
