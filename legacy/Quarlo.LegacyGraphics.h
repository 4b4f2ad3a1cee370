#pragma once
// Graphic documents and layouts ("Quarlo20-CADGRF"), layout lists ("Quarlo20-LAYLST") and
// section and plan scenario files ("Quarlo20-SSCENE", "Quarlo20-PSCENE") of earlier
// versions as legacy objects: the document root TQL_Coll, the drawing elements, layers,
// units and projection, layout lists, section and plan parameters with their scenes, and
// the drawing parameters of the borehole-column elements. Read only; the graphic documents
// and the site-plan scenes convert them.
//
// Positions and sizes are 32-bit in documents of low version 10 and above, 16-bit widened
// before; other version-dependent fields are named at their class. Lo and Hi are the load
// version of "Quarlo20-CADGRF" when the field is read.

#include <QByteArray>
#include <QString>
#include <memory>

#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyGraphicRecords.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "legacy/Quarlo.LegacyStreams.h"

class TQL_Coll;

// Set by the readers of section and plan scenario files for the length of their read: the
// scenes then read their parameters by the scenario file's version.
bool LegacySceneLoadingFlag();
class TLegacySceneLoadingScope {
 public:
  TLegacySceneLoadingScope();
  ~TLegacySceneLoadingScope();
  TLegacySceneLoadingScope(const TLegacySceneLoadingScope&) = delete;
  TLegacySceneLoadingScope& operator=(const TLegacySceneLoadingScope&) = delete;

 private:
  bool FOld;
};

// A 16-bit number.
class TInt16Obj : public TSObject {
  SOBJECT_CLASS(TInt16Obj)
 public:
  void Load(TSReader& S) override;
  qint16 Wert = 0;
};

// A bitmap: its size and that many bytes (the size is checked against the bytes left).
class TSBitmap : public TSObject {
  SOBJECT_CLASS(TSBitmap)
 public:
  void Load(TSReader& S) override;
  qint32 FSize = 0;
  QByteArray FImage;
};

// A picture in the form of the picture class: a type byte (files of low version above 14;
// type 1 before), a 32-bit length and the picture's bytes (checked against the bytes left).
struct TSPictureData {
  quint8 PictureType = 0;
  QByteArray Data;
  void Read(TSReader& S, quint8 AFileLo);
};

enum TGRFChartType : quint8 { grf_EmptyChart, grf_GGLChart, grf_DurovChart };

// A picture of an element: by BildType a bitmap (1), an embedded document (3, marked
// inserted), picture data (4) or a file name (5, 6). A failed read leaves BildType 0.
struct TQLBT_PictParam {
  quint8 BildType = 0;
  std::unique_ptr<TSBitmap> AnBitmap;
  std::unique_ptr<TQL_Coll> AnQuarlo;
  TSPictureData AnJPG;
  QString AnName;
  bool Transparent = false;
  quint32 MonoColor = 0;
  quint8 OriXYLen = 0;
  void Read(TSReader& S);
  TQLBT_PictParam();
  ~TQLBT_PictParam();
};

class TWBO_DSTransOpt : public TSObject {
  SOBJECT_CLASS(TWBO_DSTransOpt)
 public:
  void Load(TSReader& S) override;
  quint8 TabType = 0;
  bool UseText = false;
  QString TransKey;
  quint8 TxAlign = 0;
};

// Selections of a column: read, or new and empty in old documents; an empty collection
// receives one new data selection.
std::unique_ptr<TIVO_Selections> ReadColumnSelections(TSReader& S, bool AStored);

struct TQLPG_EDinColDP {
  QString ActTabDesc;
  bool ActTabAuto = false;
  QString ActQBEDesc;
  quint8 ColDrawType = 0, TrcDrvBS = 0, TrcDrvBSArt = 0;
  qint16 TrcDrvBSWide = 0;
  quint8 BSColDraw = 0, TrcDrvTxArt = 0, TrcDrvTxAlign = 0;
  quint8 TXWhat = 0;  // the text type: 0 standard texts, 1 SEP, 2 plain texts, 3 user-defined
  QString TXFormel;
  bool TXReducEqual = false, TXTeufe = false, TXTeufeNN = false, TXGeologie = false;
  TSLogFont TXFont;
  quint32 TXFontC = 0;
  bool TXFontOpaque = false;
  TQLBT_BaseLineParam LNRand, LNGrenze, LNAnstrich;
  quint8 TabUmrType = 0;
  TQLBT_RasterFillParam TabUmrFill;
  bool KSDraw = false;
  quint32 KSColor = 0;
  bool BSDrawFilter = false, SignLineWide = false, WhatSignUse = false, NoDrawCol = false, DrawVertLine = false,
       BSTransparent = false, DepthRelSubs = false, IgnDBBS = false;
  bool SignSVQuery = false;
  quint8 SVQueryType = 0;
  QString SVQueryField, SVQueryDef;
  TQuerySign SVQuerySign;
  QString SVQueryFile;
  qint16 SVQueryID = 0;
  bool NullBased = false;
  TQLPG_ScaleP DlgScaleP;
  TQLPG_ExtScaleP DlgExtScaleP;
  void Read(TSReader& S);
};

struct TQLPG_EProbenDP {
  quint8 PrbDrawType = 0, TrcDrvPB = 0, TrcDrvPBArt = 0;
  qint16 TrcDrvPBWide = 0;  // a stored 0 reads 20
  qint16 TrcDrvPBHigh = 0;
  quint8 PBColDraw = 0;
  bool PBDrawInt = false;
  QString PBArten;
  quint8 TrcDrvTxArt = 0, TrcDrvTxAlign = 0;  // a stored alignment 0 reads 3
  bool TXText = false;
  QString TXFormel;
  bool TXTeufeNN = false, TXAnstrich = false;
  TSLogFont TXFont;
  quint32 TXFontC = 0;
  TQLBT_BaseLineParam LNGrenze, LNAnstrich, LNRand;
  bool PBCorrBreite = false, PBIgnoreLapp = false, PBArtenAsExcl = false;
  TQLPG_ScaleP DlgScaleP;
  TQLPG_ExtScaleP DlgExtScaleP;
  void Read(TSReader& S);
};

struct TQLPG_ESondiDP {
  QString SondiName;
  bool ActTabAuto = false;
  double SOVerStep = 0;
  bool SOVerTeil = false, SOVerText = false, SOVerNN = false;
  quint8 SOVerKomma = 0;
  TQLBT_BaseLineParam SOVerMainLine, SOVerHelpLine;
  double SOHorStep = 0;
  bool SOHorTeil = false, SOHorLogScale = false, SOHorSpiegel = false, SOHorUser = false;
  double SOHorUserVon = 0, SOHorUserBis = 0;
  qint16 SOHorAbstand = 0;
  bool SOHorText = false;
  quint8 SOHorKomma = 0;
  TQLBT_BaseLineParam SOHorMainLine, SOHorHelpLine;
  bool SOGittVorder = false;
  TSLogFont SOGittFont;
  quint32 SOGittFontC = 0;
  bool SOHeaderDraw = false;
  TSLogFont SOWertFont;
  quint32 SOWertFontC = 0;
  bool SOWertWHor = false, SOWertOverX = false, SOWertCenter = false, SOWertDNull = false, SOWertINull = false;
  TQLBT_BaseLineParam SOWertLine;
  quint8 SOTypVerb = 0;
  qint16 SOPointWideX = 0;  // below 1 reads 10
  qint16 SOPointWideY = 0;
  TQLBT_RasterFillParam SOFill;
  bool SOLineToNull = false;
  quint8 SOGittEndLen = 0;
  TQLBT_RasterFillParam GittFill;
  TQLBT_SymbolParam SymbParam;
  TSLogFont SOCaptFont;
  quint32 SOCaptFontC = 0;
  QString PBArten, SecSondiName, SecPBArten;
  quint8 SODiffKomma = 0;
  bool PBArtenAsExcl = false, SecPBArtenAsExcl = false;
  std::unique_ptr<TIVO_Selections> MessSelections, SecMessSelections;
  TQLPG_ScaleP DlgScaleP;
  TQLPG_ExtScaleP DlgExtScaleP;
  void Read(TSReader& S);
};

struct TQLPG_EAusbauDP {
  qint16 ASBHorScale = 0;
  bool ASBHorScaleKorr = false, ASBHorAutoScale = false;
  quint8 TrcDrvASB = 0, TrcDrvASArt = 0;
  quint8 ASBColDraw = 0;
  bool ASBDrawWand = false;
  quint32 ASBWandColor = 0;
  qint16 ASBLineWide = 0;
  quint8 TrcDrvTxArt = 0;
  bool TXTeufe = false, TXTeufeNN = false, TXDummy = false;
  std::unique_ptr<TColl> TXTransOpt;  // TWBO_DSTransOpt
  TSLogFont TXFont;
  quint32 TXFontC = 0;
  quint8 ASBHorConst = 0;  // a constant width in tens of page units; 0 for none
  bool SignLineWide = false;
  bool ASBAutoDist = true;
  qint16 ASBDistanzen[9] = {};
  bool HideBohrl = false, HideSEinb = false;
  bool HideRT[9] = {};  // piezometers 1 to 9 not drawn
  QString DrawVersion;
  TQLPG_ScaleP DlgScaleP;
  TQLPG_ExtScaleP DlgExtScaleP;
  void Read(TSReader& S);
};

struct TQLPG_EGrundwDP {
  QString ActTabDesc;
  bool ActTabAuto = false;
  quint8 GWTrc = 0;
  TSLogFont TXFont;
  quint32 TXFontC = 0;
  bool GWTiefe = false, GWNN = false, GWText = false;
  quint8 TXKomma = 0;
  bool GWAnstriche = false;
  quint32 GWASColor = 0, GWDRColor = 0;
  bool GWCorrBreite = false, TXFontOpaque = false, GWText2 = false;
  void Read(TSReader& S);
};

struct TQLPG_EMSkalaDP {
  quint8 MSTyp = 0, MSOrient = 0;
  quint32 MSColSk = 0, MSColAn = 0;
  bool MSMess = false;
  double MSStep = 0;
  bool MSUseO = false;
  double MSBeg = 0, MSEnd = 0;
  bool MSTeil = false;
  TSLogFont TXFont;
  quint32 TXFontC = 0;
  quint8 TXKomma = 0;
  double MSFact = 1;  // 0 or less reads 1
  void Read(TSReader& S);
};

struct TQLPG_ESonderDP {
  QString ActTabDesc;
  bool ActTabAuto = false;
  qint16 SpezCode = 0;
  quint32 DrawColor = 0;
  bool DrawText = false;
  TSLogFont TXFont;
  quint32 TXFontC = 0;
  void Read(TSReader& S);
  // The parameters of the special column in old section scenes.
  static TQLPG_ESonderDP Default();
};

struct TQLPG_LTableParam {
  QString ActTabDesc;
  bool ActTabAuto = false;
  qint16 TopMargin = 0, BottomMargin = 0, LeftMargin = 0, RightMargin = 0;
  TQLBT_BaseLineParam LNRand, LNHorLines, LNVerLines;
  std::unique_ptr<TColl> ColDefs;  // TQLPG_LTableCol
  QString PBArten;
  std::unique_ptr<TSObject> ReportDefs;
  bool PBArtenAsExcl = false, CheckEmptyLines = false, CheckColBeg = false;
  std::unique_ptr<TIVO_Selections> MessSelections;
  void Read(TSReader& S);
};

struct TQLPG_VarPictParam {
  QString TheVar;
  quint8 TrcNumb = 0, TXWhat = 0, ImageSource = 0, ImageLayer = 0;
  bool PrintIcon = false;
  quint8 Dummy = 0;
  void Read(TSReader& S);
};

struct TQLPG_GRFChartParam {
  quint8 GRFChartType = grf_GGLChart;
  std::unique_ptr<TSObject> GRFChart;  // a chart (TCTO_QXChart or its time-line form)
  void Read(TSReader& S);
};

// ---------------------------------------------------------------------------------------
// Document, layers, units, projection

class TQLO_Layer : public TSObject {
  SOBJECT_CLASS(TQLO_Layer)
 public:
  void Load(TSReader& S) override;
  bool IsVisible() const { return (Options & 1) != 0; }
  quint8 Number = 0;
  QString Name;
  qint32 Options = 0;
  qint16 ObjCount = 0;
};

// Layers by name, compared by character codes.
class TQLO_Layers : public TSortedByStringColl {
  SOBJECT_CLASS(TQLO_Layers)
 public:
  using TSortedByStringColl::TSortedByStringColl;
  int Compare(const QString& Key1, const QString& Key2) const override;
  QString KeyOf(const TSObject* Item) const override;
};

struct TQL_PrjSysParams {
  qint32 PapX = 0, PapY = 0;
  double WldX = 0, WldY = 0, WldXS = 0, WldYS = 0;
  bool ToRight = false, ToDown = false, IsOn = false;
};

struct TQL_PageParams {
  quint8 PageFormat = 0, PageOrient = 0;
  qint32 PageFX = 0, PageFY = 0;
};

class TQLO_Unit : public TSObject {
  SOBJECT_CLASS(TQLO_Unit)
 public:
  void Load(TSReader& S) override;
  double Faktor = 0;
  QString ProjectionUnitName;
};

// Units by factor, a larger factor first.
class TQLO_Units : public TSortedColl {
  SOBJECT_CLASS(TQLO_Units)
 public:
  using TSortedColl::TSortedColl;
  int Compare(const void* Key1, const void* Key2) const override;
  const void* KeyOf(const TSObject* Item) const override;
};

class TQLO_PrjSystem : public TSObject {
  SOBJECT_CLASS(TQLO_PrjSystem)
 public:
  void Load(TSReader& S) override;
  TQL_PrjSysParams PrjParams;
  TQL_PageParams PageParams;
  double DefFaktor = 0;
  QString DefUnit;
  std::unique_ptr<TQLO_Units> PosUnits;
  std::unique_ptr<TQLO_Units> SizeUnits;
};

class TQLO_Schnitt;
class TQLO_Plan;

// A graphic document or layout: its version header, then its elements and their context.
class TQL_Coll : public TColl {
  SOBJECT_CLASS(TQL_Coll)
 public:
  TQL_Coll();
  ~TQL_Coll() override;
  // Sections are new and empty up to low version 1, plans up to 3; the attribute definition
  // is read from low version 14 on.
  void Load(TSReader& S) override;
  quint8 Precision = 0;
  qint16 LListID = 0;
  quint8 LayoutType = 0;
  QString LongName;
  quint8 ActLayer = 0;
  std::unique_ptr<TQLO_Layers> GraphLayer;
  std::unique_ptr<TQLO_PrjSystem> PrjSystem;
  std::unique_ptr<TQLO_Schnitt> SchnittParams;
  std::unique_ptr<TQLO_Plan> PlanParams;
  std::unique_ptr<TSObject> AttributeDef;
  bool IsInserted = false;
};

// ---------------------------------------------------------------------------------------
// Layout lists

class TQL_LayoutList : public TSObject {
  SOBJECT_CLASS(TQL_LayoutList)
 public:
  // Groups, reports and images are new and empty up to the list's low version 12.
  void Load(TSReader& S) override;
  quint8 CodeWord1 = 0;
  std::unique_ptr<TSObject> LayoutList;
  quint8 CodeWord2 = 0;
  std::unique_ptr<TColl> LayoutGroups, LayoutReports, LayoutImages;
};

class TQL_LayoutGroup : public TSObject {
  SOBJECT_CLASS(TQL_LayoutGroup)
 public:
  void Load(TSReader& S) override;
  QString GroupName;
  std::unique_ptr<TSObject> LayoutIDs;
};

class TQL_LayoutReport : public TSObject {
  SOBJECT_CLASS(TQL_LayoutReport)
 public:
  void Load(TSReader& S) override;
  QString ReportName;
  std::unique_ptr<TSObject> LayoutIDs;
};

class TQL_LayoutImage : public TSObject {
  SOBJECT_CLASS(TQL_LayoutImage)
 public:
  void Load(TSReader& S) override;
  QString ImageName;
  TSPictureData Image;  // the type byte by the layout list's low version
};

// ---------------------------------------------------------------------------------------
// Drawing elements

class TQLO_EBasis : public TSObject {
  SOBJECT_CLASS(TQLO_EBasis)
 public:
  void Load(TSReader& S) override;
  quint8 Ident = 0;
  qint32 XPos = 0, YPos = 0;
  double RXPos = 0, RYPos = 0;
  qint16 ObjAngle = 0;
  TSRect GroupRect;
  bool Selecte = false;
  qint16 Style = 0;
  quint8 Layer = 0;
  qint32 BaseDummy = 0;
};

class TQLO_EBaseRectangle : public TQLO_EBasis {
  SOBJECT_CLASS(TQLO_EBaseRectangle)
 public:
  void Load(TSReader& S) override;
  qint32 XWide = 0, YWide = 0;
  double RXWide = 0, RYWide = 0;
  qint16 MinXWide = 0, MinYWide = 0;
};

// Not registered: the base of ellipses and symbols.
class TQLO_EBaseEllipse : public TQLO_EBasis {
  SOBJECT_CLASS(TQLO_EBaseEllipse)
 public:
  void Load(TSReader& S) override;
  qint32 XWide = 0, YWide = 0;
  double RXWide = 0, RYWide = 0;
  qint32 MinXWide = 0, MinYWide = 0;
};

class TQLO_ECircle : public TQLO_EBasis {
  SOBJECT_CLASS(TQLO_ECircle)
 public:
  void Load(TSReader& S) override;
  qint32 Radius = 0;
  double RRadius = 0;
  qint32 MinRadius = 0;
  TQLBT_BaseFillParam DrawParam;
};

class TQLO_EEllipse : public TQLO_EBaseEllipse {
  SOBJECT_CLASS(TQLO_EEllipse)
 public:
  void Load(TSReader& S) override;
  TQLBT_BaseFillParam DrawParam;
};

class TQLO_ERectangle : public TQLO_EBaseRectangle {
  SOBJECT_CLASS(TQLO_ERectangle)
 public:
  void Load(TSReader& S) override;
  TQLBT_BaseFillParam DrawParam;
};

class TQLO_ESymbol : public TQLO_EBaseEllipse {
  SOBJECT_CLASS(TQLO_ESymbol)
 public:
  void Load(TSReader& S) override;
  TQLBT_SymbolParam DrawParam;
};

class TQLO_ELine : public TQLO_EBaseRectangle {
  SOBJECT_CLASS(TQLO_ELine)
 public:
  void Load(TSReader& S) override;
  TQLBT_BaseLineParam DrawParam;
  std::unique_ptr<TSObject> AttrDS;  // from low version 14 on
};

class TQLO_EPolyPoint : public TSObject {
  SOBJECT_CLASS(TQLO_EPolyPoint)
 public:
  void Load(TSReader& S) override;
  qint32 X = 0, Y = 0;
  double RX = 0, RY = 0;
};

class TQLO_EPolyline : public TQLO_EBaseRectangle {
  SOBJECT_CLASS(TQLO_EPolyline)
 public:
  void Load(TSReader& S) override;
  TQLBT_BaseFillParam DrawParam;
  std::unique_ptr<TColl> PP;  // TQLO_EPolyPoint
  std::unique_ptr<TSObject> AttrDS;
};

class TQLO_EText : public TQLO_EBaseRectangle {
  SOBJECT_CLASS(TQLO_EText)
 public:
  void Load(TSReader& S) override;
  TQLBT_TextParam TextParam;
};

class TQLO_ESCText : public TQLO_EText {
  SOBJECT_CLASS(TQLO_ESCText)
};

class TQLO_EPicture : public TQLO_EBaseRectangle {
  SOBJECT_CLASS(TQLO_EPicture)
 public:
  void Load(TSReader& S) override;
  TQLBT_PictParam PictParam;
};

class TQLO_EVarPict : public TQLO_EPicture {
  SOBJECT_CLASS(TQLO_EVarPict)
 public:
  void Load(TSReader& S) override;
  TQLPG_VarPictParam VarPictParam;
};

class TQLO_EGGL : public TQLO_EPicture {
  SOBJECT_CLASS(TQLO_EGGL)
 public:
  void Load(TSReader& S) override;
  TQLPG_GRFChartParam GRFChartParam;
};

class TQLO_PGElement : public TQLO_EBaseRectangle {
  SOBJECT_CLASS(TQLO_PGElement)
 public:
  void Load(TSReader& S) override;
  bool FirstPSet = false;
  TSRect InnRect;
  qint32 GOKBeg = 0;
};

#define QLO_COLUMN(Cls, Param)                 \
  class Cls : public TQLO_PGElement {          \
    SOBJECT_CLASS(Cls)                         \
   public:                                     \
    void Load(TSReader& S) override {          \
      TQLO_PGElement::Load(S);                 \
      DrawParam.Read(S);                       \
    }                                          \
    Param DrawParam;                           \
  };
QLO_COLUMN(TQLO_EMSkala, TQLPG_EMSkalaDP)
QLO_COLUMN(TQLO_ELTable, TQLPG_LTableParam)
QLO_COLUMN(TQLO_ESonder, TQLPG_ESonderDP)
QLO_COLUMN(TQLO_EGrundW, TQLPG_EGrundwDP)
QLO_COLUMN(TQLO_EDinCol, TQLPG_EDinColDP)
QLO_COLUMN(TQLO_EProben, TQLPG_EProbenDP)
QLO_COLUMN(TQLO_ESondi, TQLPG_ESondiDP)
QLO_COLUMN(TQLO_EAusbau, TQLPG_EAusbauDP)
#undef QLO_COLUMN

class TQLPG_LTableCol : public TSObject {
  SOBJECT_CLASS(TQLPG_LTableCol)
 public:
  void Load(TSReader& S) override;
  QString TextMakro;
  quint8 TrcNumb = 0;
  TSLogFont TXFont;
  quint32 TXFontC = 0;
  quint8 HorAlign = 0, VerAlign = 0;
  qint16 ColWide = 0;
  bool IgnDBBS = false, RemoveDups = false, ReplBS = false;
};

class TQLO_GroupElements : public TColl {
  SOBJECT_CLASS(TQLO_GroupElements)
};

class TQLO_EGroup : public TQLO_EBaseRectangle {
  SOBJECT_CLASS(TQLO_EGroup)
 public:
  void Load(TSReader& S) override;
  bool WantSel = false;
  qint32 OriMinXWide = 0, OriMinYWide = 0;
  std::unique_ptr<TQLO_GroupElements> TheObjects;
};

// The groups that hold one element each, without data of their own.
#define QLO_GROUP(Cls)                 \
  class Cls : public TQLO_EGroup {     \
    SOBJECT_CLASS(Cls)                 \
  };
QLO_GROUP(TQLO_Circle)
QLO_GROUP(TQLO_Ellipse)
QLO_GROUP(TQLO_Rectangle)
QLO_GROUP(TQLO_Symbol)
QLO_GROUP(TQLO_Line)
QLO_GROUP(TQLO_PolyLine)
QLO_GROUP(TQLO_Text)
QLO_GROUP(TQLO_Picture)
QLO_GROUP(TQLO_VarPict)
QLO_GROUP(TQLO_DinCol)
QLO_GROUP(TQLO_MSkala)
QLO_GROUP(TQLO_SCText)
QLO_GROUP(TQLO_GGL)
QLO_GROUP(TQLO_Sondi)
QLO_GROUP(TQLO_Sonder)
QLO_GROUP(TQLO_LTable)
QLO_GROUP(TQLO_Proben)
QLO_GROUP(TQLO_Grundw)
QLO_GROUP(TQLO_Ausbau)
#undef QLO_GROUP

struct TQLPG_ProfilDP {
  quint8 JoinTyp = 0;
  std::unique_ptr<TPJO_PrjID> ThePrjID;
  qint16 ActLocID = 0;
  QString ActINVID;
  TQLPG_ScaleP ScaleP;
  QString ScaleVon;
  bool VertAlign = true;
  bool UserBreak = false;
  double UserBreakD = 0;
  std::unique_ptr<TSObject> FrameDefs;
};

class TQLO_Profil : public TQLO_EGroup {
  SOBJECT_CLASS(TQLO_Profil)
 public:
  void Load(TSReader& S) override;
  TQLPG_ProfilDP PGParams;
  std::unique_ptr<TSObject> TheSV;
};

// ---------------------------------------------------------------------------------------
// Sections and plans

class TQLO_PSBrg : public TSObject {
  SOBJECT_CLASS(TQLO_PSBrg)
 public:
  void Load(TSReader& S) override;
  QString PrjID;
  qint16 LocID = 0;
  double XCoord = 0, YCoord = 0, XCoordKorr = 0, YCoordKorr = 0;
  double VIXCoord = 0, VIYCoord = 0;
  qint16 Abschnitt = 0;
  QString ShortName, LongName;
  double ZBeg = 0, ZEnd = 0;
  quint8 PosArt = 0;
  bool ScUse[50] = {};  // the scene ids 1 to 50 the borehole is drawn in
};

// Boreholes of a section by XCoord, descending.
class TQLO_SchnittBrg : public TSortedColl {
  SOBJECT_CLASS(TQLO_SchnittBrg)
 public:
  using TSortedColl::TSortedColl;
  int Compare(const void* Key1, const void* Key2) const override;
  const void* KeyOf(const TSObject* Item) const override;
};

class TQLO_SLinePoint : public TSObject {
  SOBJECT_CLASS(TQLO_SLinePoint)
 public:
  void Load(TSReader& S) override;
  double RX = 0, RY = 0;
  QString PrjID;
  qint16 LocID = 0;
};

// The column parameters a section or plan scene holds.
struct TQLO_SceneColumns {
  TQLPG_EDinColDP DinColP;
  TQLPG_EAusbauDP AusbauP;
  TQLPG_ESondiDP SondiP;
  TQLPG_EProbenDP ProbenP;
  TQLPG_EGrundwDP GrundwP;
  TQLPG_EMSkalaDP MSkalaP;
  void Read(TSReader& S);
};

class TQLO_SScene : public TSObject {
  SOBJECT_CLASS(TQLO_SScene)
 public:
  // The special column is read from the scenario file's low version 5 on.
  void Load(TSReader& S) override;
  QString ScName;
  quint8 ScType = 0;
  qint16 UsrWide = 0, OffX = 0, OffY = 0;
  TQLO_SceneColumns Columns;
  TQLBT_TextParam VTextP;
  TQLPG_ESonderDP SonderP;
};

// A section scenario file: while it is read on its own (the scene loading flag), the
// scenes read by its version.
class TQLO_SScenen : public TSObject {
  SOBJECT_CLASS(TQLO_SScenen)
 public:
  void Load(TSReader& S) override;
  TQLPG_ScaleP SaveScaleP;
  std::unique_ptr<TColl> SceneList;  // TQLO_SScene
};

class TQLO_Schnitt : public TSObject {
  SOBJECT_CLASS(TQLO_Schnitt)
 public:
  void Load(TSReader& S) override;
  std::unique_ptr<TQLO_SchnittBrg> BrgList;
  std::unique_ptr<TSObject> PrjList;
  std::unique_ptr<TColl> SchnittL;  // TQLO_SLinePoint
  std::unique_ptr<TQLO_SScenen> Scenen;
  double Meridian = 0;
  TQLPG_ScaleP ScaleP;
  double HorScale = 0;
  qint32 PosX = 0, PosY = 0;
  bool KonfPage = false, KonfPrj = false, KonfLay = false;
  bool CutNN = false;
  double CutNNValue = 0;
  bool Sueden = false;
  QString CalcNNVar;
};

class TQLO_LPBrg : public TSObject {
  SOBJECT_CLASS(TQLO_LPBrg)
 public:
  void Load(TSReader& S) override;
  QString PrjID;
  qint16 LocID = 0;
  double XCoord = 0, YCoord = 0, XCoordKorr = 0, YCoordKorr = 0;
  QString ShortName, LongName;
};

// Boreholes of a plan by XCoord, descending.
class TQLO_LPBrgL : public TSortedColl {
  SOBJECT_CLASS(TQLO_LPBrgL)
 public:
  using TSortedColl::TSortedColl;
  int Compare(const void* Key1, const void* Key2) const override;
  const void* KeyOf(const TSObject* Item) const override;
};

struct TQLP_LPRahmDef {
  TQLBT_BaseLineParam RahmLineP;
  qint32 RahmDraw = 0;
  TQLBT_BaseLineParam GittLineP;
  qint16 GittDraw = 0;
  double GittStep = 0;
  TSLogFont TextFontP;
  quint32 TextFontC = 0;
  qint16 TextDraw = 0;
  quint8 TextKomma = 0;
};

struct TQLP_LPSymDef {
  TQLBT_SymbolParam SymbolP;
  quint8 SymType = 0;
  QString SymFld;
  quint8 ColType = 0;
  QString ColFld;
  quint8 WidType = 0;
  QString WidFld;
  qint16 SWide = 0;
  quint8 PenType = 0;
};

class TQLO_PScene : public TSObject {
  SOBJECT_CLASS(TQLO_PScene)
 public:
  void Load(TSReader& S) override;
  QString ScName;
  quint8 ScType = 0;
  qint16 UsrWide = 0, OffX = 0, OffY = 0;
  TQLP_LPRahmDef LPRahmP;
  TQLP_LPSymDef LPSymP;
  TQLBT_BaseLineParam AnstrichP;
  TQLBT_TextParam VTextP;
  TQLO_SceneColumns Columns;
};

class TQLO_PScenen : public TSObject {
  SOBJECT_CLASS(TQLO_PScenen)
 public:
  void Load(TSReader& S) override;
  TQLPG_ScaleP SaveScaleP;
  std::unique_ptr<TColl> SceneList;  // TQLO_PScene
};

class TQLO_Plan : public TSObject {
  SOBJECT_CLASS(TQLO_Plan)
 public:
  void Load(TSReader& S) override;
  std::unique_ptr<TQLO_LPBrgL> BrgList;
  std::unique_ptr<TSObject> PrjList;
  std::unique_ptr<TQLO_PScenen> Scenen;
  double Meridian = 0;
  TQLPG_ScaleP ScaleP;
  bool RoundEcken = false;
  double StepWide = 0;
  double MapScale = 0;
  qint32 PosX = 0, PosY = 0;
  bool KonfPage = false, KonfPrj = false;
  qint16 DPBZAnWide = 0;
  bool DPBZIgnLimit = false, DPBZOver = false, DPBZCenter = false;
  bool Sueden = false;
};
