#pragma once
// Graphics and layouts of old program versions (graphic streams of low version 15 and
// lower) are a tree of legacy objects (TQL_Coll and its elements, legacy/). These operations
// fill a new TGClass_Graphic from such a tree: the document, its layers and page, the element
// tree and the shared value conversions (lines, fonts, fill signs, symbols, texts,
// pictures), and the old user palettes. Every property not named keeps its class default.
//
// Column, data-sequence and report elements get their parameters from the old element's
// parameter record, object frames their frame parameters, chart elements the time line of
// their old chart. Graphics embedded in pictures are converted down to MaxLegacyGraphicNesting levels;
// a deeper one leaves its picture empty and the document's exception list names it.

#include <QByteArray>
#include <QString>

class TQL_Coll;
class TSObject;
struct TQLBT_BaseLineParam;
struct T3SDSign;
struct TQLBT_BaseFillParam;
struct TQLBT_RasterFillParam;
struct TQLBT_SymbolParam;
struct TQLBT_TextParam;
struct TQLBT_PictParam;
struct TSLogFont;
class TPALO_UserPals;
class TGClass_Graphic;
class TGClass_Line;
class TGClass_Font;
class TGClass_GraphicSign;
class TGClass_SignOutLine;
class TGClass_GraphicSymbol;
class TGClass_TextOut;
class TGClass_Picture;
class TGClass_UserPalette;
class TGClass_GraphicObjects;
class TQuarloStream;
class TQL_LayoutList;
class TQLO_Schnitt;
class TQLO_SScenen;
struct TQLPG_ScaleP;
class TGClass_Section;
class TGClass_SectionScenes;
class TGClass_ScaleParams;
class TGClass_LayoutList;

inline constexpr int MaxLegacyGraphicNesting = 8;
inline constexpr quint16 QX_LegacyGraphicTooDeep = 20453;  // "An embedded graphic nested deeper than %s levels ..."

// Reads the legacy document at the stream's position (8-bit texts; the text mode is 3 again
// afterwards, also on failure) and converts it into AGraphic.
void LoadLegacyGraphicStream(TGClass_Graphic& AGraphic, TQuarloStream& S);
// The conversion of one document; ADepth counts the pictures it is embedded in.
void AssignLegacyGraphic(const TQL_Coll& AOld, TGClass_Graphic& AGraphic, int ADepth = 0);
// One legacy element appended to AList as a new element; nothing for kinds not converted.
void AssignLegacyElement(const TSObject& AOld, TGClass_GraphicObjects& AList, TGClass_Graphic& ARoot, int ADepth);

void AssignLegacyLine(const TQLBT_BaseLineParam& AOld, TGClass_Line& ALine);
void AssignLegacyFont(const TSLogFont& AOld, quint32 AColor, TGClass_Font& AFont);
void AssignLegacySign(const T3SDSign& AOld, TGClass_GraphicSign& ASign);
void AssignLegacyFillParam(const TQLBT_BaseFillParam& AOld, TGClass_GraphicSign& ASign);
void AssignLegacyFillOutline(const TQLBT_BaseFillParam& AOld, TGClass_SignOutLine& ASignOutLine);
void AssignLegacyRasterFill(const TQLBT_RasterFillParam& AOld, TGClass_SignOutLine& ASignOutLine);
void AssignLegacySymbol(const TQLBT_SymbolParam& AOld, TGClass_GraphicSymbol& ASymbol);
void AssignLegacyText(const TQLBT_TextParam& AOld, TGClass_TextOut& AText);
void AssignLegacyPicture(const TQLBT_PictParam& AOld, TGClass_Picture& APicture, TGClass_Graphic& ARoot, int ADepth);
// The picture that old pictures of a missing image-list file (picture kind 2) show: the bytes
// of an enhanced metafile, which the program sets from its image lists' picture for missing
// files; empty when there is none (such a picture then stays an empty metafile picture).
QByteArray& LegacyMissingFilePicture();
// The first palette of each kind; every entry named "untitled"; each palette ends with at
// least one entry. The colour palette is not touched.
void AssignLegacyUserPalettes(const TPALO_UserPals& AOld, TGClass_UserPalette& APalette);
// Reads the old palette object at the stream's position (8-bit texts) and gives the converted
// palette to APalette through its stored form; a damaged stream raises and leaves APalette as
// it was. The user palette's load calls it for the earlier format (installed by
// RegisterGraphicDocumentClasses).
void LoadLegacyUserPaletteStream(TGClass_UserPalette& APalette, TQuarloStream& S);

// A new element of a column, report or chart kind appended to AList; nullptr for another kind.
class TGClass_GraphicElementar;
TGClass_GraphicElementar* NewLegacyColumnElement(TGClass_GraphicObjects& AList, quint16 AKind);
// The parameters of a column, data-sequence or report element from the old element's record;
// nothing when the old element and the new one are not of matching kinds.
void AssignLegacyColumnParams(const TSObject& AOld, TGClass_GraphicElementar& AElement);

// The parameter records of old columns into the parameters of the current elements (also the
// scene objects of sections).
struct TQLPG_EDinColDP;
struct TQLPG_EAusbauDP;
struct TQLPG_EProbenDP;
struct TQLPG_EGrundwDP;
struct TQLPG_EMSkalaDP;
struct TQLPG_ESonderDP;
struct TQLPG_ESondiDP;
struct TQLPG_LTableParam;
class TQLPG_LTableCol;
class TColl;
class TGClass_Log;
class TGClass_Well;
class TGClass_WellTableText;
class TGClass_Samples;
class TGClass_GWater;
class TGClass_DepthScale;
class TGClass_SymbolLog;
class TGClass_DataSeq;
class TGClass_ReportParams;
class TGClass_ReportCol;
void AssignLegacyLog(const TQLPG_EDinColDP& AOld, TGClass_Log& ALog);
void AssignLegacyWell(const TQLPG_EAusbauDP& AOld, TGClass_Well& AWell);
// The first option of ATransOpts (TWBO_DSTransOpt) for the text's table column; without one
// the text keeps its defaults.
void AssignLegacyWellTableText(const TColl* ATransOpts, TGClass_WellTableText& AText);
void AssignLegacySamples(const TQLPG_EProbenDP& AOld, TGClass_Samples& ASamples);
void AssignLegacyGroundwater(const TQLPG_EGrundwDP& AOld, TGClass_GWater& AWater);
void AssignLegacyDepthScale(const TQLPG_EMSkalaDP& AOld, TGClass_DepthScale& AScale);
void AssignLegacySymbolLog(const TQLPG_ESonderDP& AOld, TGClass_SymbolLog& ALog);
// One series (the old record's parameter) with its axes, grid and caption.
void AssignLegacyDataSequence(const TQLPG_ESondiDP& AOld, TGClass_DataSeq& ASeq);
void AssignLegacyReport(const TQLPG_LTableParam& AOld, TGClass_ReportParams& AParams);
void AssignLegacyReportColumn(const TQLPG_LTableCol& AOld, TGClass_ReportCol& ACol);

// Old layout lists: every layout, the pictures with their names, groups and reports with
// their ids as stored (the list's first calculation then drops ids that name no layout).
void AssignLegacyLayoutList(const TQL_LayoutList& AOld, TGClass_LayoutList& AList);
// Reads the old list at the stream's position (8-bit texts) and gives the converted list to
// AList through its stored form; a damaged stream raises and leaves AList as it was.
void LoadLegacyLayoutListStream(TGClass_LayoutList& AList, TQuarloStream& S);

// The master cross-section of an old document: objects with their scene ids, projects,
// parameters, section line and scenes (old column kinds as element kinds, other kinds
// skipped; each scene object filled from its old column record or text).
void AssignLegacySection(const TQLO_Schnitt& AOld, TGClass_Section& ASection);
void AssignLegacySectionScenes(const TQLO_SScenen* AOld, TGClass_SectionScenes& AScenes);
void AssignLegacyScaleParams(const TQLPG_ScaleP& AOld, TGClass_ScaleParams& AScale);
// Whether the old section holds objects, line points or scenes (else none is made).
bool LegacySectionHoldsAnything(const TQLO_Schnitt& AOld);

// The master site plan of an old document: objects (sorted by their sort value, descending),
// projects, parameters and scenes (kind 34 becomes a text scene; frame, text, line and
// symbol scenes filled from their old parameters).
class TQLO_Plan;
class TQLO_PScenen;
struct TQLP_LPSymDef;
class TGClass_SitePlan;
class TGClass_SitePlanScenes;
class TGClass_SitePlanSymbol;
void AssignLegacySitePlan(const TQLO_Plan& AOld, TGClass_SitePlan& APlan);
void AssignLegacySitePlanScenes(const TQLO_PScenen* AOld, TGClass_SitePlanScenes& AScenes);
void AssignLegacySitePlanSymbol(const TQLP_LPSymDef& AOld, TGClass_SitePlanSymbol& ASymbol);
// Whether the old site plan holds objects or scenes (else none is made).
bool LegacySitePlanHoldsAnything(const TQLO_Plan& AOld);
// Scene streams of the old format read at the stream's position (8-bit texts, by the stream's
// own version) and given to the scenes converted; a damaged stream raises and leaves them as
// they were (installed for the scenes by RegisterGraphicDocumentClasses).
class TQuarloStream;
void LoadLegacySectionScenesStream(TGClass_SectionScenes& AScenes, TQuarloStream& S);
void LoadLegacySitePlanScenesStream(TGClass_SitePlanScenes& AScenes, TQuarloStream& S);

// The parameters of an old profile frame: connection, project, location and INVID, scale
// parameters, and for a frame that holds its data the embedded old object as the frame's
// embedded location object.
class TQLO_Profil;
class TGClass_SObjectFrame;
void AssignLegacyObjectFrame(const TQLO_Profil& AOld, TGClass_SObjectFrame& AFrame, TGClass_Graphic& ARoot);

// Old time-series charts: the chart type becomes the time line; for an old time-series chart
// its series (data, aggregations and their sources, calculated lines), the time axis, both
// value axes and the template fonts.
struct TQLPG_GRFChartParam;
class TCTO_QXChartPen;
class TCTO_QXChartBrush;
class TCTO_QXChartFont;
class TCTO_QXSeriesPointer;
class TCTO_QXChartAxis;
class TCTO_QXBaseSeries;
class TGClass_QXChartParams;
class TGClass_DataSeqSymbol;
class TGClass_QXTimeLineYAxis;
void AssignLegacyTimeLineChart(const TQLPG_GRFChartParam& AOld, TGClass_QXChartParams& AParams);
// "$<data type>:<name>@B<lower limit, 2 decimals>$", then " / <factor, 4 decimals>" unless
// the factor is 1, then " * (-1)" when inverted.
QString LegacySeriesFormula(const TCTO_QXBaseSeries& AOld);
void AssignLegacyChartPen(const TCTO_QXChartPen& AOld, TGClass_Line& ALine);
void AssignLegacyChartBrush(const TCTO_QXChartBrush& AOld, TGClass_SignOutLine& ASignOutLine);
// The size -(height x 72 / 96) rounded (0 for a positive height), the angle in tenths.
void AssignLegacyChartFont(const TCTO_QXChartFont& AOld, qint32 AAngle, TGClass_Font& AFont);
void AssignLegacySeriesPointer(const TCTO_QXSeriesPointer& AOld, TGClass_DataSeqSymbol& ASymbol);
void AssignLegacyChartYAxis(const TCTO_QXChartAxis& AOld, TGClass_QXTimeLineYAxis& AAxis);

// Whether an element of the tree (groups and frames included) is a chart.
bool GraphicHasChartElement(TGClass_GraphicObjects* AList);
