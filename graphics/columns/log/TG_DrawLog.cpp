/*
 * Draws a borehole log on a graphic page, either as a depth-scaled column with signs, ticks and
 * depth texts, as a text table, or as a column of scanned pictures. CreateElementPictures first
 * collects layers, components, filters and texts from the object's data; CalcDraw then lays them
 * out, and DrawToDevice paints the part that lies on the current page. Depths become page units by
 * division through OutScale, where 0 stands for no usable scale. Texts are matched to layers by
 * index, and their vertical placement runs through shared members such as ScreenActTextBegin,
 * AlignedTextBlockTop and ScreenTextBlockHigh, so layers have to be visited from top to bottom.
 */
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/elements/TG_SectionTool.h"

#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/ColumnSupport.h"
#include "graphics/columns/log/TG_PictureLog.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/primitives/TG_Picture.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_KonsSample.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolDraw.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "platform/DeviceContext.h"


namespace gp = SV_GraphicPics;

namespace {

// Handed to the layer pictures, to the comparison of neighbouring layers and to the fill of layer
// signs. These uses have to agree, otherwise ReduceEqualLayers could join layers that
// FillLayerRect would paint differently.
constexpr qint32 kBreakProz = 60;
// The width a text without word break is measured in.
constexpr qint32 kUnlimitedWidth = 100000;
// Frame colours for a log that could not be calculated. The blue part stands in the high byte and
// red in the low byte, so 0xFF0000 is blue and 0x0000FF is red.
constexpr TColorRef kNoObjectFrame = 0xFF0000;    // blue
constexpr TColorRef kNothingFoundFrame = 0xFF00FF;  // magenta
constexpr TColorRef kNotCalculatedFrame = 0x0000FF; // red

// A missing line and a line of style 0 both count as invisible, so callers may hand over a null
// line to leave an edge out.
bool LineVisible(const TGClass_Line* L) { return L && L->Style() != 0; }

void DrawLine(TGClass_Line* L, TDeviceContext* DC, TG_Quarlo* Group, const TWO_System& World, quint8 Layer,
              qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  if (LineVisible(L)) L->MakeLine(DC, Group, World, Layer, X1, Y1, X2, Y2);
}

// A tick of four points: the first two at Y1, the last two at Y2.
void DrawTick(TGClass_Line* L, TDeviceContext* DC, TG_Quarlo* Group, const TWO_System& World, quint8 Layer,
              const qint32 X[4], qint32 Y1, qint32 Y2) {
  // Flat, slanted, flat: with X = 260, 295, 305, 315, Y1 = 100 and Y2 = 130 the tick runs level at
  // 100 up to 295, drops to 130 at 305 and ends level at 315. With Y1 equal to Y2 it is one
  // straight line.
  DrawLine(L, DC, Group, World, Layer, X[0], Y1, X[1], Y1);
  DrawLine(L, DC, Group, World, Layer, X[1], Y1, X[2], Y2);
  DrawLine(L, DC, Group, World, Layer, X[2], Y2, X[3], Y2);
}

// Compares whole codes without regard to case; a code that merely begins with a listed one does
// not match.
bool IsOneOf(const QString& AType, std::initializer_list<const char*> ACodes) {
  for (const char* c : ACodes)
    if (AType.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

// Number of repeated blocks that fill a layer H units high. A rest of more than half a block earns
// one more block: H = 110 with blocks of 30 gives 3 and a rest of 20, so 4, while H = 100 leaves
// 10 and stays at 3. The answer is at least 1, also for a height or block height of 0 or less, so
// callers can divide by it.
qint32 InterbeddingBlockCount(qint32 H, qint32 BlockHeight) {
  if (BlockHeight <= 0 || H <= 0) return 1;
  qint32 n = std::max(1, H / BlockHeight);
  if (H - n * BlockHeight > BlockHeight / 2.0) ++n;
  return n;
}

// Pushes text blocks up until the last one ends at ALastBottom, closing the free gaps from the
// bottom upwards and keeping order and heights. Blocks 0-10, 20-30 and 30-45 with a limit of 40
// overhang by 5; the nearest gap lies above the second block, so the second and third become 15-25
// and 25-40.
void MoveBreakTextsUp(QList<TBreakTextBlock>& ABlocks, qint32 ASmallestTop, qint32 ALastBottom) {
  while (!ABlocks.isEmpty() && ABlocks.last().Bottom > ALastBottom) {
    const qint32 overhang = ABlocks.last().Bottom - ALastBottom;
    if (ABlocks.size() == 1) {
      const qint32 move = std::min(overhang, std::max(0, ABlocks[0].Top - ASmallestTop));
      ABlocks[0].Top -= move;
      ABlocks[0].Bottom -= move;
      return;
    }
    // Finds the lowest block with free space above it. The first block is measured against
    // ASmallestTop, which keeps the texts from rising above the first layer on the page.
    qsizetype gapAfter = -1;
    qint32 gap = 0;
    for (qsizetype i = ABlocks.size() - 1; i >= 0; --i) {
      const qint32 before = i == 0 ? ASmallestTop : ABlocks[i - 1].Bottom;
      if (ABlocks[i].Top > before) {
        gapAfter = i;
        gap = ABlocks[i].Top - before;
        break;
      }
    }
    // No gap is left, so the blocks stand packed from ASmallestTop down and the remaining overhang
    // stays.
    if (gapAfter < 0) return;
    // Each pass either removes the whole overhang or closes one gap completely, which is what
    // brings the outer loop to an end.
    const qint32 move = std::min(overhang, gap);
    for (qsizetype i = gapAfter; i < ABlocks.size(); ++i) {
      ABlocks[i].Top -= move;
      ABlocks[i].Bottom -= move;
    }
  }
}

// ---- persistent class --------------------------------------------------------------------

void TGClass_DrawLog::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  TRCBSWide = 100;
  // Has to exist before ClearElementPictures, which empties it, and before the picture log
  // methods, most of which use it without a null test.
  FGraphicADCs = std::make_unique<TADCGraphicADCs>();
  ClearElementPictures();
}

// Releases in the reverse direction of InitRuntime: the log's own data goes first and the base
// class last.
void TGClass_DrawLog::FreeRuntime() {
  // The section tools hold plain pointers to the logs whose layers they collect.
  TQO_SectionTool::ForgetElement(this);
  // The cached measuring text was made with this log as its owner, so ForgetMeasures drops it
  // while the log is still intact.
  FLegendItems.reset();
  ForgetMeasures();
  ClearElementPictures();
  FGraphicADCs.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawLog::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  GetBasic()->SetIdentKind(QLOT_DrawLog);
}

void TGClass_DrawLog::InitHelp() {
  SetHelpClassID(2454);
  GetBasic()->SetHelpClassID(2456);
}

QString TGClass_DrawLog::GetUserClassName() {
  QString name = GetBasic()->ElementName();
  if (name.isEmpty()) name = ResStr(1064);
  if (IsMaster) name += u' ' + ResStr(1082);
  return name;
}

QString TGClass_DrawLog::GetObjName() {
  QString name = ResStr(IsTable() ? 1081 : 1064);
  if (IsMaster) name += u' ' + ResStr(1082);
  // The bracket names the layer data source; without one there is nothing to bracket.
  if (LogObject())
    if (const QString source = GetLayerDataSourceDesc(); !source.isEmpty()) name += QStringLiteral(" [") + source + u']';
  return name;
}

// The argument is ignored: a log has one data object, chosen in its data source. The stored frame
// index counts from 1 and the base class is asked with an index from 0, so a stored 3 asks for 2.
TG_Quarlo* TGClass_DrawLog::DATA_GetObject(qint32) {
  return TGClass_GraphicElementar::DATA_GetObject(qint32(LogParams()->LogDataSource()->MFrameObjIndex()) - 1);
}

void TGClass_DrawLog::MFrameGetUsedObjects(TStringList& IDList) {
  AddFrameObjectIndex(*this, LogParams()->LogDataSource()->MFrameObjIndex(), IDList);
}

void TGClass_DrawLog::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  TGClass_GraphicElementar::GetProblemInfo(ProblemInfo);
  // Without a data object, or after a successful calculation, whatever the base class reported
  // stands.
  if (!LogObject() || CalcOK) return;
  // A solution of -1 keeps the SolutionMsg set by the base class, whereas 0 overwrites it with 0.
  auto set = [&](quint16 AProblem, qint32 ASolution) {
    ProblemInfo.ProblemMsg = AProblem;
    if (ASolution >= 0) ProblemInfo.SolutionMsg = quint16(ASolution);
  };
  TGClass_LogDataSource* source = LogParams()->LogDataSource();
  // A query error is more specific than the general checks below and therefore returns at once. An
  // error code without a case of its own falls through to them.
  if (source->SignSourceType() == dlogsst_query && FClassError != qlqce_OK) {
    const bool single = source->LayerQuery()->LayerQueryType() == dloglqt_singlequery;
    switch (FClassError) {
      case qlqce_classfile: set(4402, 4403); return;
      case qlqce_opid: set(4404, 4405); return;
      case qlqce_loctype: set(4450, 0); return;
      case qlqce_tabs: set(1186, -1); return;
      case qlqce_calc: set(4406, single ? 4451 : 4407); return;
      case qlqce_params: set(2282, 0); return;
      default: break;
    }
  }
  // A picture log takes its place from a master log, so having another log as master means the
  // pictures are the problem, and otherwise the master is. CalcDraw sets CalcOK by the same two
  // conditions.
  if (IsPictureLog()) {
    TGClass_GraphicElementar* master = CALC_GetMaster();
    if (master && master != this)
      set(2880, 2882);
    else
      set(2910, -1);
    return;
  }
  if (!HasPict()) {
    set(1186, -1);
  } else if (CalcError == QLCE_NoFitAtScale) {
    set(1187, 1188);
  }
}

TIntRect TGClass_DrawLog::CalculateScreenRefreshRectangle() {
  TIntRect r = TGClass_GraphicElementar::CalculateScreenRefreshRectangle();
  // The header of a picture log is painted above its page rectangle by DrawPictureColumn, so the
  // area to refresh is extended up to the top of the parent element.
  if (!LogParams() || !IsPictureLog()) return r;
  if (auto* parent = QuarloDynCast<TGClass_GraphicElementar>(GetParentGraphicElementar()))
    if (const TGClass_GraphicBasic* b = parent->GetBasic()) r.Top = std::min(r.Top, b->YPos());
  ScreenRefreshRectangle = r;
  return r;
}

// Null when no object is assigned or when it is of another class. Most methods here test for that
// before they read data, since a log without an object is a normal state that gets its own frame
// colour.
TGClass_LoadedQuarloObject* TGClass_DrawLog::LogObject() {
  return QuarloDynCast<TGClass_LoadedQuarloObject>(DATA_GetObject(0));
}

QString TGClass_DrawLog::GetLayerDataSourceDesc() {
  return LogObject() ? GetFinalLogDataSourceDesc(LogParams()->LogDataSource()->DataSource()) : QString();
}

QString TGClass_DrawLog::GetLayerTableDesc() {
  return LogObject() ? GetFinalLogDataTableDesc(LogParams()->LogDataSource()->DataSource()) : QString();
}

// ---- options -----------------------------------------------------------------------------

void TGClass_DrawLog::PrepareLogOptions() {
  // The defaults are set before the first return, so a log without an object or table still has a
  // width of 100, two decimals and an empty table info.
  FNullBased = false;
  FDepthDecimals = 2;
  TRCBSWide = 100;
  FTableInfo = TLogTableInfo();
  TGClass_LoadedQuarloObject* object = LogObject();
  if (!object) return;
  IQuarloLogPictures& source = LogPictures();
  const QString table = GetLayerTableDesc(), dataSource = GetLayerDataSourceDesc();
  FTableInfo = source.TableInfo(*object, table, dataSource, INFO_UnitSystem());
  if (!FTableInfo.Found) return;
  const TGClass_TranslationTypes* types = TranslationTypesInstance();
  const quint8 standard = quint8(FTableInfo.Standard);
  TGClass_LogLayers* layers = Layers();
  // A value of 0 in the options means that the table's own standard applies. The sign standard is
  // settled first because the automatic merge type and the automatic log width below are looked up
  // with it.
  FSignTRC = layers->LogTRC() ? layers->LogTRC() : standard;
  FSignMergeTRC = Graphic()->MainLayers()->LayerSign()->SignType();
  if (FSignMergeTRC == dlogst_auto)
    FSignMergeTRC = TLayerSignType(types ? types->GetSignMergeType(FSignTRC) : qint32(dlogst_merge));
  // Three sources in order: the width entered by the user, the width the translation types give
  // for the sign standard, or 100 if there are no translation types. Since this rewrites
  // TRCBSWide, positions derived from the width have to be computed after this method.
  TRCBSWide = layers->LogWidthAuto() ? (types ? types->GetBoreholeLogWide(FSignTRC) : 100) : layers->LogWidth();
  FTextTRC = TextOptions()->TextTRC() ? TextOptions()->TextTRC() : standard;
  FTextAlignTC = TextOptions()->TextAlignTRC()
                     ? TextOptions()->TextAlignTRC()
                     : quint8(types ? types->GetBoreholeTextAlign(standard) : qint32(da_Bottom));
  // Text types other than the user-defined one get their macro from the data source again on each
  // call, because it depends on the text standard. A user-defined macro is left as it was entered.
  if (TextMacro()->TextType() != TWB_WhatText::UserDef)
    TextMacro()->SetTextMacro(source.DefaultMacro(*object, table, dataSource, FTextTRC, TextMacro()->TextType()));
  FNullBased = FTableInfo.NullBased;
  // The decimals of the options count when the option is switched on; otherwise those of the table
  // apply.
  FDepthDecimals = TextOptions()->SetDecimals() ? TextOptions()->Decimals() : FTableInfo.DepthDecimals;
}

QString TGClass_DrawLog::GetDefaultTextMacro() {
  TGClass_LoadedQuarloObject* object = LogObject();
  if (!object) return {};
  return LogPictures().DefaultMacro(*object, GetLayerTableDesc(), GetLayerDataSourceDesc(), TextOptions()->TextTRC(),
                                    TextMacro()->TextType());
}

// Adjusts the element when the space needed left of the column changes, for instance between
// column and table. Position and width change by opposite amounts, so the right edge stays: with
// the base going from 150 to 50, XPos 1000 and XWide 2000 become 900 and 2100, and both end at
// 3000.
void TGClass_DrawLog::SwitchDrawType() {
  const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
  TGClass_GraphicBasic* b = GetBasic();
  const qint32 newBase = CalculateBasePX(world), oldBase = b->BasePX();
  b->SetXPos(b->XPos() + newBase - oldBase);
  b->SetXWide(b->XWide() + oldBase - newBase);
}

// Widens or narrows the column and moves the element's left edge while the right edge stays. From
// 100 to 160 the difference is 60: XPos falls by 60, XWide grows by 60 and BasePX by 30. Answers
// false for an unchanged width, without a refresh or a message to the frame.
bool TGClass_DrawLog::SetNewBSWide(qint32 ANewWidth) {
  if (ANewWidth == TRCBSWide) return false;
  // The old area is registered before anything moves and the new one after SetExtention; with just
  // one of them, parts of the former picture could remain on the screen.
  AddRectToUpdNew(CalculateScreenRefreshRectangle());
  const qint32 d = ANewWidth - TRCBSWide;
  TGClass_GraphicBasic* b = GetBasic();
  b->SetXPos(b->XPos() - d);
  b->SetXWide(b->XWide() + d);
  // Taking d - d / 2 instead of d / 2 gives the odd unit to the base: a difference of 5 moves it
  // by 3.
  b->SetBasePX(b->BasePX() + d - d / 2);
  // InnerRight is the column's right edge measured from XPos, the same rule PrepareCalculation
  // follows, so it has to be renewed with the width and the base.
  InnerRight = ANewWidth + b->BasePX();
  SetExtention();
  AddRectToUpdNew(CalculateScreenRefreshRectangle());
  TRCBSWide = ANewWidth;
  FrameCALC_ChildUpdated(this, QLPU_Move);
  return true;
}

// Width left for the data text, matching the x positions in DrawTextColumns. A table keeps 20
// units free on both sides. Beside a column the text starts 70 units right of it and ends 50
// before the element's edge: XWide 1000 and InnerRight 250 leave 630.
qint32 TGClass_DrawLog::WideForText() {
  const qint32 xWide = GetBasic()->XWide();
  return IsTable() ? xWide - 40 : xWide - InnerRight - 120;
}

// True for the query operations whose result is itself the text of a layer; CreateLayerTexts then
// expands the macro with the query result instead of reading layer texts from the data source.
bool TGClass_DrawLog::UsesQueryTexts() const {
  const TGClass_LogDataSource* ds = LogParams()->LogDataSource();
  if (ds->SignSourceType() != dlogsst_query || ds->LayerQuery()->LayerQueryType() != dloglqt_operation) return false;
  const TLayerQueryOperationType type = ds->LayerQuery()->LayerQueryOperation()->OperationType();
  return type == dloglct_generalisation || type == dloglct_profiletype || type == dloglct_geothermic;
}

// Depth units per page unit, or 0 when there are no scale parameters or the value is negative,
// infinite or not a number. Callers divide by the result and therefore test for 0 first.
double TGClass_DrawLog::OutScale() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return 0;
  const double s = scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  return std::isfinite(s) && s > 0 ? s : 0;
}

// ---- pictures ----------------------------------------------------------------------------

void TGClass_DrawLog::ClearElementPictures() {
  FLayerPics.reset();
  FWellPics.reset();
  FComponentPics.reset();
  FLayerTexts.reset();
  FSubLayerTexts.reset();
  // InitRuntime and FreeRuntime call this method too, and the documents object may not exist at
  // that time.
  if (FGraphicADCs) FGraphicADCs->Clear();
}

// Rebuilds everything that is drawn from the data. The order matters: reducing equal layers needs
// pictures and texts paired by index, and CalcElevations may put an extra text in front, so it
// comes later. The base position depends on the top of the first layer and is therefore corrected
// last, after angle and elevation have changed the depths.
void TGClass_DrawLog::CreateElementPictures() {
  ClearElementPictures();
  if (IsPictureLog()) {
    CreatePictureLogData();
  } else {
    CreateLayerPictures();
    CreateLayerTexts();
    ReduceEqualLayers();
  }
  LEGEND_FinalCalculation();
  RecalcBoreholeAngle();
  double elevation = 0;
  if (DATA_MFrameUseElevation(elevation)) CalcElevations(elevation);
  CorrectBasePY(TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY()));
}

void TGClass_DrawLog::CreateLayerPictures() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  TGClass_LoadedQuarloObject* object = LogObject();
  if (!scale || !object) return;
  // Fills the standards, the merge type and FTableInfo that are copied into the pictures below.
  PrepareLogOptions();
  if (!FTableInfo.Found) return;
  IQuarloLogPictures& source = LogPictures();
  const QString dataSource = GetLayerDataSourceDesc();
  const QString objectType = source.ObjectType(*object);
  FLayerPics = std::make_unique<gp::TSVO_LayerPics>();
  FClassError = qlqce_OK;
  gp::TSVO_LayerPics& pics = *FLayerPics;
  const TGClass_LayerSignLevel* level = Graphic()->MainLayers()->LayerSignLevel();
  pics.ATRCDrv = FSignTRC;
  pics.TextTrc = FTextTRC;
  pics.MergeLevel = level->MergedLevel();
  pics.BackColorLevel = level->BackColorLevel();
  pics.SignLevel = level->SignLevel();
  pics.BSDrawTrc = FSignMergeTRC;
  pics.DoMerge = level->LevelType() == dlogsl_merge;
  pics.Von = scale->RangeFinalFrom();
  pics.Bis = scale->RangeFinalTo();
  pics.AutoRange = scale->AutoRange();
  pics.BreakProz = kBreakProz;
  TGClass_SubLayers* sub = Graphic()->SubLayers();
  // Interbedding limits exist for two families of object types; for other types the picture list
  // keeps its own initial values.
  if (IsOneOf(objectType, {"BOBISBAY"})) {
    pics.MaxInterCount = sub->SubLayersBISBAY()->SubLayersBISBAYParams()->MaxAnzahl();
    pics.MinInterPercent = sub->SubLayersBISBAY()->SubLayersBISBAYParams()->MinProzent();
  } else if (IsOneOf(objectType, {"Q1BORLOG", "GTBORLOG", "UGBORLOG"})) {
    pics.MaxInterCount = sub->SubLayersQ1()->SubLayersQ1Interbedding()->SubLayersQ1InterbeddingParams()->MaxAnzahl();
  }
  // With a query as sign source the layers come from the query result, otherwise directly from the
  // data source. An empty list is dropped in both cases, because HasPict and DrawToDevice take a
  // null FLayerPics as the sign that nothing was found.
  if (LogParams()->LogDataSource()->SignSourceType() == dlogsst_query) {
    CreateQueryLayerPictures(*object, objectType, pics);
    if (pics.Count() == 0) FLayerPics.reset();
  } else if (!source.LayerPictures(*object, dataSource, pics) || pics.Count() == 0) {
    FLayerPics.reset();
  }

  // Component pictures of the standard of the object's type.
  if (sub->DrawSubLayers()) {
    struct TKind {
      std::initializer_list<const char*> Codes;
      TGClass_SubLayersAreaBase* Area;
      TLogComponentKind Kind;
      const char* Field;
    };
    // One row per family of object types: the codes it serves, the sub-layer settings to read the
    // sign levels from, the way the data source reads components, and the field that names the
    // component type. A new object type is added here.
    const TKind kinds[] = {
        {{"ABDBHLUG", "ALGBRLP"}, sub->SubLayersRAVO()->SubLayersRAVOLayers(), TLogComponentKind::RAVO_Z1, "EGART"},
        {{"Z1BORLOG"}, sub->SubLayersZ1()->SubLayersZ1Layers(), TLogComponentKind::RAVO_Z1, "LAYERTYPE"},
        {{"GSANHA", "ABDBSEP3"}, sub->SubLayersZ1()->SubLayersZ1Layers(), TLogComponentKind::RAVO_Z1, "SART"},
        {{"RIVAZUZO", "ENISOBOR", "ENISO002", "OENB4400"},
         sub->SubLayersZ1()->SubLayersZ1Layers(),
         TLogComponentKind::RAVO_Z1,
         "SUBLAYTP"},
        {{"Q1BORLOG", "GTBORLOG", "UGBORLOG"}, sub->SubLayersQ1()->SubLayersQ1Layers(), TLogComponentKind::Q1, ""},
        {{"Q3BORLOG", "MEBORLOG"}, sub->SubLayersQ3()->SubLayersQ3Layers(), TLogComponentKind::Q1, ""},
        {{"R1BORLOG"}, sub->SubLayersR1()->SubLayersR1Layers(), TLogComponentKind::Q1, ""},
    };
    for (const TKind& k : kinds) {
      // The first row that lists the object type is taken and the loop ends there, so a code
      // listed twice would be served by its first row.
      if (!IsOneOf(objectType, k.Codes)) continue;
      FComponentPics = std::make_unique<gp::TSVO_ComponentPics>(gp::TComponentPicsOrder());
      gp::TSVO_ComponentPics& c = *FComponentPics;
      const TGClass_LayerSignLevel* l = k.Area->AreaSignLevel();
      c.ATRCDrv = FSignTRC;
      c.TextTRC = FTextTRC;
      c.BSDrawTrc = FSignMergeTRC;
      c.MergeLevel = l->MergedLevel();
      c.BackColorLevel = l->BackColorLevel();
      c.SignLevel = l->SignLevel();
      c.DoMerge = l->LevelType() == dlogsl_merge;
      c.Von = pics.Von;
      c.Bis = pics.Bis;
      c.AutoRange = pics.AutoRange;
      // Components are optional: if they cannot be read the log is still drawn with its main
      // layers.
      if (!source.ComponentPictures(*object, dataSource, k.Kind, QLatin1String(k.Field), c)) FComponentPics.reset();
      break;
    }
  }

  // Filters are read whether or not sub-layers are drawn; DrawLayerColumn decides by its own
  // option if they appear.
  FWellPics = std::make_unique<gp::TSVO_WellPics>();
  if (!source.FilterPictures(*object, FSignTRC, *FWellPics)) FWellPics.reset();
}

void TGClass_DrawLog::CreateQueryLayerPictures(TGClass_LoadedQuarloObject& AObject, const QString& AObjectType,
                                               gp::TSVO_LayerPics& APics) {
  IQuarloLogPictures& source = LogPictures();
  const QString tableDesc = GetLayerTableDesc();
  TGClass_Table* table = source.LayerQueryTable(AObject, tableDesc);
  // Leaving without a table keeps FClassError at qlqce_OK, so the log is reported as having no
  // data rather than a failed query.
  if (!table) return;
  // Layer queries are limited to these object types. Others set an error code that GetProblemInfo
  // turns into a message, and the log then gets the frame for a failed calculation.
  if (!IsOneOf(AObjectType, {"ABDBSEP3", "KA5LOKAT", "SNUISAG", "ABDBHLUG", "ALGBRLP", "Q1BORLOG", "GSANHA",
                             "LGRBSTV2"})) {
    FClassError = qlqce_loctype;
    return;
  }
  // A ground description is queried through a table the object fills from it.
  TQuarloPtr<TGClass_Table> groundDescription;
  const TGClass_TableDescription* description =
      table->GetTableStructure() ? table->GetTableStructure()->Description() : nullptr;
  // The layers are written into a temporary table and the query runs on that one. It is declared
  // outside this block because table points into it until the query has finished.
  if (description && description->IsObjectGroundDescription()) {
    groundDescription = TGClass_Table::CreateRoot();
    source.GroundDescriptionTable(AObject, GetLayerDataSourceDesc(), *table, *groundDescription);
    if (groundDescription->RecordCount() == 0) return;
    table = groundDescription.get();
  }
  TGClass_LogLayerQuery* query = LogParams()->LogDataSource()->LayerQuery();
  if (query->LayerQueryType() == dloglqt_singlequery) {
    // One clause on one field; the layers that meet it get the query sign.
    TGClass_LogLayerSingleQuery* single = query->LayerSingleQuery();
    const TGClass_GraphicSign* sign = single->QuerySign();
    QString field = single->QueryField();
    // Drops the table part of a qualified field name: a field A.B becomes B, and a name without a
    // dot stays whole.
    if (const qsizetype dot = field.indexOf(u'.'); dot >= 0) field = field.mid(dot + 1);
    const QString definition = single->QueryDefinition();
    const QString name = field + u' ' + ResStr(4433) + QStringLiteral(" '") + definition + u'\'';
    TQuarloPtr<TGClass_SVQ_LayerQuery> layerQuery = TGClass_SVQ_LayerQuery::CreateRoot();
    layerQuery->MakeSingleClausel(AObjectType, sign->SignDefs()->SignTab(), field, name, definition,
                                  sign->MainSignIndex(), sign->Colors()->SignColor(), sign->Colors()->BackColor());
    // The query has to be initialised with the info of the queried table before the classification
    // runs; the operation branch below keeps the same order.
    layerQuery->SVQMain_InitLayerQueryExecute(source.LayerQueryInfo(AObject, tableDesc));
    // The query writes the classified layers into APics, and its return value becomes the error
    // code that GetProblemInfo and DrawToDevice evaluate later.
    FClassError = layerQuery->SVQMain_CalcClassificationSign(0, *table, APics.Von, APics.Bis, APics.AutoRange, 1,
                                                             nullptr, nullptr, &APics);
    return;
  }
  TGClass_LogLayerQueryOperation* op = query->LayerQueryOperation();
  TGClass_SVQ_LayerQuery* layerQuery = LoadOperationLayerQuery();
  // LoadOperationLayerQuery has already set the error code.
  if (!layerQuery) return;
  // Called ahead of the classification below, which is handed the operation's parameters.
  op->PrepareOperationParams();
  layerQuery->SVQMain_InitLayerQueryExecute(source.LayerQueryInfo(AObject, tableDesc));
  FClassError = layerQuery->SVQMain_CalcClassificationSign(
      LayerQueryEngineOperation(op->OperationType()), *table, APics.Von, APics.Bis, APics.AutoRange,
      op->OperationID(), op->OperationParams(), op->GeothermicOptions(), &APics);
}

// Fetches the query definition of the chosen operation from the global registry; the pointer is
// not released here. Any failure, be it no registry, an exception or no result, ends as null with
// FClassError set to qlqce_classfile. GetSignSymbolTables calls this as well, so drawing can set
// the error too.
TGClass_SVQ_LayerQuery* TGClass_DrawLog::LoadOperationLayerQuery() {
  TGClass_SVQ_LayerQuery* layerQuery = nullptr;
  if (TSVQ_LayerQueries* registry = GlobalLayerQueries()) {
    try {
      layerQuery = registry->LoadLayerQuery(
          LogParams()->LogDataSource()->LayerQuery()->LayerQueryOperation()->GetOperationFileName(), true);
    } catch (const EQuarloError&) {
      layerQuery = nullptr;  // a missing or damaged file is reported as such
    }
  }
  if (!layerQuery) FClassError = qlqce_classfile;
  return layerQuery;
}

void TGClass_DrawLog::GetSignSymbolTables(QString& ASignTable, QString& ASymbolTable) {
  ASignTable.clear();
  ASymbolTable.clear();
  // The tables of the sign standard are the starting point. A query replaces the sign table with
  // its own, while the symbol table stays that of the standard.
  if (const TGClass_TranslationTypes* types = TranslationTypesInstance())
    types->GetSignSymbTables(FSignTRC, ASignTable, ASymbolTable);
  TGClass_LogDataSource* source = LogParams()->LogDataSource();
  if (source->SignSourceType() != dlogsst_query) return;
  TGClass_LogLayerQuery* query = source->LayerQuery();
  if (query->LayerQueryType() == dloglqt_singlequery) {
    ASignTable = query->LayerSingleQuery()->QuerySign()->SignDefs()->SignTab();
  } else if (TGClass_SVQ_LayerQuery* layerQuery = LoadOperationLayerQuery()) {
    ASignTable = layerQuery->SignDesc();
  }
  // Loads the library before the fills that name it. A failed load is swallowed so that drawing
  // goes on.
  if (TSGN_SgnReg* signs = SignRegistry(); signs && !ASignTable.isEmpty()) {
    try {
      signs->LoadSignLib(ASignTable, true);
    } catch (const EQuarloError&) {
      // The registry draws with the libraries it holds.
    }
  }
}

void TGClass_DrawLog::CreateLayerTexts() {
  FLayerTexts.reset();
  FSubLayerTexts.reset();
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  TGClass_LoadedQuarloObject* object = LogObject();
  if (!scale || !object) return;
  // The query result hangs on the layer pictures, so these have to be created first; without them
  // there are no query texts. Component texts at their own depth are not created in this branch.
  if (UsesQueryTexts()) {
    // The operation's texts: the macro expanded with each layer's query result.
    FLayerTexts = std::make_unique<gp::TSVO_LayerTexts>();
    if (!FLayerPics || !LogPictures().QueryLayerTexts(*object, TextMacro()->GetTextMacro(), *FLayerPics, *FLayerTexts))
      FLayerTexts.reset();
    return;
  }
  PrepareLogOptions();
  FLayerTexts = std::make_unique<gp::TSVO_LayerTexts>();
  // Created just on request. Otherwise the data source gets a null pointer and FSubLayerTexts
  // stays null, which the drawing code reads as no texts of this kind.
  if (TextOptions()->DepthRelatedComponents()) FSubLayerTexts = std::make_unique<gp::TSVO_SubLayerTexts>();
  LogPictures().LayerTexts(*object, GetLayerDataSourceDesc(), FTextTRC, INFO_UnitSystem(), scale->RangeFinalFrom(),
                           scale->RangeFinalTo(), scale->AutoRange(), TextMacro()->MacroOptions(),
                           TextMacro()->GetTextMacro(), scale->AngleFactor, *FLayerTexts, FSubLayerTexts.get());
}

// Joins neighbouring layers that would look the same. A table compares the texts alone; a column
// compares the signs, then the consistency and the text if these are shown. With layers 0-2, 2-5
// and 5-6 of which the first two are equal, the first becomes 0-5 and is then compared with 5-6.
void TGClass_DrawLog::ReduceEqualLayers() {
  if (!TextMacro()->Reduce() || !FLayerPics || !FLayerTexts) return;
  const bool table = IsTable();
  const bool plasticity = Graphic()->LogSpecialElements()->LogPlasticity()->DrawPlasticity();
  const bool data = TextOptions()->DrawData();
  qsizetype i = 1;
  while (i < FLayerPics->Count()) {
    gp::TSVO_LayerPic* upper = FLayerPics->At(i - 1);
    gp::TSVO_LayerPic* lower = FLayerPics->At(i);
    const QString upperText = GetLayerText(qint32(i - 1)), lowerText = GetLayerText(qint32(i));
    bool equal;
    if (table) {
      equal = upperText == lowerText;
    } else {
      equal = upper->FillSign.EqualWith(lower->FillSign, kBreakProz, FSignMergeTRC);
      if (equal && plasticity) equal = ConsistencyRefsEqual(upper->Konsistenz, lower->Konsistenz);
      if (equal && data) equal = upperText == lowerText;
    }
    // The index advances only for unequal layers. After a merge the next layer has moved to
    // position i and is compared with the enlarged one.
    if (!equal) {
      ++i;
      continue;
    }
    // The upper layer takes over the lower end before the lower picture is freed.
    upper->LG = lower->LG;
    FLayerPics->AtFree(i);
    // Picture and text are removed at the same index, which keeps the pairing. The extra text of a
    // null-based log stays right behind the last layer's text: 3 pictures and 4 texts become 2 and
    // 3.
    if (i < FLayerTexts->Count()) FLayerTexts->AtFree(i);
  }
}

// Scales the depths of everything placed by depth with the angle factor and then with the scale
// factor; with both options on, both are applied one after the other. FLayerTexts is not involved,
// because its texts are found by index.
void TGClass_DrawLog::RecalcBoreholeAngle() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return;
  auto apply = [&](double factor) {
    if (FLayerPics) FLayerPics->RecalcBoreholeAngle(factor);
    if (FComponentPics) FComponentPics->RecalcBoreholeAngle(factor);
    if (FWellPics) FWellPics->RecalcBoreholeAngle(factor);
    if (FSubLayerTexts) FSubLayerTexts->RecalcBoreholeAngle(factor);
  };
  if (scale->UseAngleInGraphic()) apply(scale->AngleFactor);
  if (scale->UseFactor()) apply(scale->ScaleFactor());
}

// Shifts the log so that logs of different ground height share one zero line. With a highest
// elevation of 105 and an own elevation of 100 the offset is 5. All depth lists get the same
// offset, since mixing shifted and unshifted lists would put components beside their layers.
void TGClass_DrawLog::CalcElevations(double MaxElevation) {
  if (!LogObject()) return;
  const double offset = MaxElevation - DATA_GetElevation();
  if (FLayerPics) FLayerPics->RecalcElevation(offset);
  // A positive offset puts a blank text in front, which moves each existing text up by one index.
  if (FLayerTexts && offset > 0) FLayerTexts->AtInsert(0, new ::TSVO_LayerText(-1, nullptr));
  if (FComponentPics) FComponentPics->RecalcElevation(offset);
  if (FWellPics) FWellPics->RecalcElevation(offset);
  if (FSubLayerTexts) FSubLayerTexts->RecalcElevation(offset);
}

// An index outside the list gives an empty text. DrawTextColumns uses that when it asks with the
// number of layers, where a null-based log keeps its extra text and others have nothing.
QString TGClass_DrawLog::GetLayerText(qint32 AIndex) const {
  if (!FLayerTexts || AIndex < 0 || AIndex >= FLayerTexts->Count()) return {};
  return FLayerTexts->At(AIndex)->TheText;
}

// Falls back to metres while no table info has been read, which is also the state right after
// PrepareLogOptions clears it.
QString TGClass_DrawLog::INFO_GetDepthUnitSymbol() {
  return FTableInfo.DepthUnit.isEmpty() ? QStringLiteral("m") : FTableInfo.DepthUnit;
}

// The first and last entries serve as the smallest and largest depth without a search, so the list
// has to be ordered by depth. Without layers both answers are 0.
double TGClass_DrawLog::GetMinTiefe() { return FLayerPics && FLayerPics->Count() ? FLayerPics->At(0)->HG : 0; }
double TGClass_DrawLog::GetMaxTiefe() {
  return FLayerPics && FLayerPics->Count() ? FLayerPics->At(FLayerPics->Count() - 1)->LG : 0;
}
double TGClass_DrawLog::GetMaxTiefeParams() { return LogObject() ? FTableInfo.MaxDepth : 0; }
bool TGClass_DrawLog::HasPict() {
  // A picture log counts as filled as soon as one document exists; the other kinds need layer
  // pictures.
  if (IsPictureLog()) return FGraphicADCs && FGraphicADCs->ADCList->ItemCount() > 0;
  return FLayerPics != nullptr;
}
qint32 TGClass_DrawLog::PictCount() { return FLayerPics ? qint32(FLayerPics->Count()) : 0; }
double TGClass_DrawLog::PictHG(qint32 Nr) { return Nr >= 0 && Nr < PictCount() ? FLayerPics->At(Nr)->HG : 0; }
double TGClass_DrawLog::PictLG(qint32 Nr) { return Nr >= 0 && Nr < PictCount() ? FLayerPics->At(Nr)->LG : 0; }

// SumM becomes the total of the layer thicknesses and Maecht the greatest single one: layers 0-2
// and 2-5 give 5 and 3. Without layers both are 0.
void TGClass_DrawLog::GetSumAndMae(double& SumM, double& Maecht) {
  SumM = Maecht = 0;
  for (qint32 i = 0; i < PictCount(); ++i) {
    const double t = PictLG(i) - PictHG(i);
    SumM += t;
    Maecht = std::max(Maecht, t);
  }
}

TG_Quarlo* TGClass_DrawLog::TreeViewUI_DefaultClass() { return INFO_GetScaleParams(); }

bool TGClass_DrawLog::UseAbsoluteTiefenText() { return TextOptions()->AbsoluteDepth(); }
bool TGClass_DrawLog::UseAngleTiefenText() { return TextOptions()->UseObjectAngle(); }

// ---- calculation -------------------------------------------------------------------------

std::unique_ptr<TGClass_DrawText, void (*)(TGClass_DrawText*)> TGClass_DrawLog::MakeTextElement() {
  return MakeScratchText(this, GetBasic()->Layer(), LogParams()->LogText()->Schriftart());
}

// Keeps one text element for repeated measuring. It carries the font it was created with, so
// ForgetMeasures has to run before a new calculation or drawing, as CalcDraw and DrawTextColumns
// do.
TGClass_DrawText* TGClass_DrawLog::MeasureText() {
  if (!FMeasureText) FMeasureText = MakeTextElement();
  return FMeasureText.get();
}

void TGClass_DrawLog::ForgetMeasures() {
  FMeasureText.reset();
  // A negative height means not measured yet; CalculatePlace then measures a sample depth once and
  // reuses the result for the following layers.
  FDepthTextHeight = -1;
}

// Space left of the column: the width of a sample depth text plus 50 units for the ticks, so a
// text 120 wide gives 170. A table has no depth texts and gets a fixed 50. The recording device
// lets this run without an output device.
qint32 TGClass_DrawLog::CalculateBasePX(const TWO_System& World) {
  if (IsTable()) return 50;
  auto text = MakeTextElement();
  TRecordingDC dc;
  qint32 w = 0, h = 0;
  text->CalcTextExtentionWordBreak(dc, World, QStringLiteral("888.00"), kUnlimitedWidth, w, h);
  return w + 50;
}

// Checks that top, bottom and thickness of each layer can be expressed in page units at this
// scale. PrepareCalculation turns a false into an error before any layout is done with such
// values.
bool TGClass_DrawLog::DepthsFitPages() {
  const double s = OutScale();
  if (!(s > 0) || !std::isfinite(s)) return true;  // the layout refuses the scale itself
  qint32 y = 0;
  for (qint32 i = 0; i < PictCount(); ++i)
    if (!PageUnits(PictHG(i) / s, y) || !PageUnits(PictLG(i) / s, y) || !PageUnits((PictLG(i) - PictHG(i)) / s, y))
      return false;
  return true;
}

// Distance from the element's start to the depth zero line. A top at -3 with a scale of 0.5 gives
// 6 units. With a fixed range a first layer that starts below zero needs no such distance, with an
// automatic range it does.
qint32 TGClass_DrawLog::CalculateBasePY(const TWO_System&) {
  const double s = OutScale();
  if (s <= 0 || PictCount() == 0) return 0;
  const double t = PictHG(0);
  const bool autoRange = INFO_GetScaleParams()->AutoRange();
  if (!autoRange && t > 0) return 0;
  // A depth that is no number or lies beyond every page has no line: the calculation
  // reports it (PrepareCalculation).
  return PageUnitsOrZero(std::abs(t) / s);
}

// Answers 0 when the layout may go on and an error code otherwise. The options come first because
// they can change the column width, then the base position, and InnerRight last because it is the
// sum of both. A table ends 20 units before its right edge instead.
quint8 TGClass_DrawLog::PrepareCalculation(const TWO_System& World) {
  if (!LogObject()) return 0;
  if (!DepthsFitPages()) return QLCE_NoFitAtScale;
  PrepareLogOptions();
  CorrectBasePX(World);
  InnerRight = IsTable() ? GetBasic()->XWide() - 20 : GetBasic()->BasePX() + TRCBSWide;
  return 0;
}

void TGClass_DrawLog::CalcDraw(TDeviceContext* CalcDC) {
  ForgetMeasures();
  AddRectToUpdNew(CalculateScreenRefreshRectangle());
  if (IsPictureLog()) {
    // Rendered pages are kept per page and depth range, so they are dropped here and get rendered
    // anew at the next drawing.
    FGraphicADCs->ClearPictureLogPages();
    GetBasic()->SetMinXWide(10);
    TGClass_GraphicElementar* master = CALC_GetMaster();
    // A picture log has no scale layout of its own and needs another log as master to take the
    // pages from.
    CalcOK = HasPict() && master && master != this;
  } else {
    GetBasic()->SetMinXWide(IsTable() ? 30 : 400);
    // A divisor of 0 (an output scale of 0, a column width of 0) is an error, never a
    // division.
    if (!IsTable() && TRCBSWide <= 0) {
      CalcOK = false;
      CalcError = QLCE_TooNarrow;
    } else {
      DoCalculation(CalcDC, FNullBased);
    }
  }
  // The world position follows from the page position the calculation has just set. The frame is
  // told last, when position and extent are final, and learns whether the master or a dependent
  // log has changed.
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw();
  FrameCALC_ChildUpdated(this, IsMaster ? QLPU_Master : QLPU_NoMaster);
}

// For a column the reference point is the middle of the column at the zero line of the depths, not
// the element's corner; DrawPositionFaks converts back from that point. A table keeps what the
// base class computed, and without a page the point is 0, 0.
void TGClass_DrawLog::CalcWorldCoord() {
  TGClass_GraphicElementar::CalcWorldCoord();
  if (IsTable()) return;
  TGClass_GraphicBasic* b = GetBasic();
  if (!GetGraphicPage()) {
    b->SetRXPos(0);
    b->SetRYPos(0);
    return;
  }
  const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
  b->SetRXPos(world.ConWX(b->BeginPX() + TRCBSWide / 2));
  b->SetRYPos(world.ConWY(b->BasePY()));
}

// A width of -1 asks for the default of 800. The depths are cut to whole numbers, so a depth of
// 12.7 is answered as 12. ObjXWide is filled even if the answer is false for want of layers.
bool TGClass_DrawLog::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return false;
  ObjXWide = AUserWide == -1 ? 800 : AUserWide;
  if (!FLayerPics) return false;
  if (scale->AutoRange()) {
    ObjYBeg = 0;
    ObjYEnd = qint32(GetMaxTiefe());
  } else {
    ObjYBeg = qint32(scale->RangeFrom());
    ObjYEnd = qint32(scale->RangeTo());
  }
  return true;
}

// Measures the text of one layer and finds the top of its block. The caller sets
// ScreenRealPictureBegin and ScreenActTextEnd to the layer's page range beforehand; the thickness
// argument is not used. Results are left in RealMLineTextXWide, ScreenTextBlockHigh and
// AlignedTextBlockTop.
bool TGClass_DrawLog::CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, qint32 PictNr, double,
                                     QString& TheText) {
  TheText.clear();
  qint32 textHeight = 0, depthHeight = 0;
  RealMLineTextXWide = 0;
  TRecordingDC measuring;
  TDeviceContext& dc = CalcDC ? *CalcDC : measuring;
  TGClass_Font* font = LogParams()->LogText()->Schriftart();
  const bool data = FLayerTexts && TextOptions()->DrawData();
  const bool depth = TextOptions()->DrawDepth() && !IsTable();
  if (data || depth) {
    TGClass_DrawText* text = MeasureText();
    if (data) {
      TheText = GetLayerText(PictNr);
      // An angled text is not measured: it is drawn along its layer and takes no height in the
      // text column.
      if (!TheText.isEmpty() && font->FontAngle() == 0) {
        qint32 w = 0;
        text->CalcTextExtentionWordBreak(dc, World, TheText, WideForText(), w, textHeight);
        RealMLineTextXWide = w;
      }
    }
    if (depth) {
      if (FDepthTextHeight < 0) {
        qint32 w = 0;
        text->CalcTextExtentionWordBreak(dc, World, QStringLiteral("888.00"), kUnlimitedWidth, w, FDepthTextHeight);
      }
      depthHeight = FDepthTextHeight;
    }
  }
  // The block is as high as the taller of data and depth text, so a one-line depth still finds
  // room beside a layer without data text.
  ScreenTextBlockHigh = std::max(textHeight, depthHeight);
  // Word breaks cannot make a single long word narrower, so the measured width may exceed the
  // column. False then tells that the text does not fit, and the block top is not updated.
  if (RealMLineTextXWide > 0 && RealMLineTextXWide > WideForText()) return false;
  CheckTextAlign(FTextAlignTC, false, ScreenTextBlockHigh, ScreenTextBlockHigh, AlignedTextBlockTop);
  return true;
}

// ---- drawing -----------------------------------------------------------------------------

struct TGClass_DrawLog::TDrawPass {
  // Values shared by the helpers during one drawing of the column. Left, Right and Centre are page
  // units, PageStart and PageEnd are depths, and Scale converts between the two. Overdrawn is set
  // when something has been painted over the main layers, so that their borders are drawn again at
  // the end.
  TDeviceContext* DC = nullptr;
  TG_Quarlo* Group = nullptr;
  const TWO_System* World = nullptr;
  bool Screen = true;
  // The output the pass draws for: a DXF file takes no automatically scaled fill signs.
  TQL_DestType Dest = QLDT_Screen;
  quint8 Layer = 0;
  qint32 Left = 0, Right = 0, Centre = 0;
  double PageStart = 0, PageEnd = 0, Scale = 0;
  QString SignTable, SymbolTable;
  bool Overdrawn = false;
};

void TGClass_DrawLog::FillLayerRect(TDrawPass& P, const QString& ABlock, const TIntRect& ARect,
                                    const TLayerSign& ASign, TGClass_Line* ASide, TGClass_Line* ABoundary,
                                    bool ATransparent) {
  TSGN_SgnReg* signs = SignRegistry();
  // Without a sign registry the layer stays unpainted; lines and texts are drawn all the same.
  if (!signs) return;
  const TGClass_MainLayers* main = Graphic()->MainLayers();
  signs->DINFillRect(P.DC, P.Group, *P.World, P.Layer, ABlock, P.Screen, ARect, P.SignTable, ASign,
                     main->SignPenWidth(), ASide, ABoundary, main->DrawColors(), ATransparent,
                     CanUseAutoScaleSign(P.Dest), FSignMergeTRC, kBreakProz);
}

// Paints the log if the calculation succeeded, otherwise a coloured frame that shows the reason:
// blue without an object, magenta when no layers were found, red for the remaining failures,
// including a failed query.
void TGClass_DrawLog::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                   const TQL_DrawOptions& DrawOpt) {
  // -1 stands for no error frame; the colour is stored further down if one is drawn.
  LastErrorFrameColor = -1;
  if (CalcOK) {
    if (!DRAW_IsOnPage(GetGraphActPage())) return;
    TG_Quarlo* group = CheckExportBlock(ParentClass, QString());
    if (IsPictureLog()) {
      DrawPictureColumn(DrawDC, group, World, DrawOpt);
      return;
    }
    // A table has texts and no column. For a column log the texts follow the column.
    if (!IsTable()) DrawLayerColumn(DrawDC, group, World, DrawOpt);
    DrawTextColumns(DrawDC, group, World, DrawOpt);
    return;
  }
  if (!ShowNoDataFrame(DrawOpt)) return;
  TColorRef colour = kNotCalculatedFrame;
  if (!LogObject()) {
    colour = kNoObjectFrame;
  } else if (!FLayerPics &&
             (LogParams()->LogDataSource()->SignSourceType() != dlogsst_query || FClassError == qlqce_OK)) {
    // Within a section's object layer a log without data stays blank instead of getting a frame.
    if (ElementInSectionObjectLayer()) return;
    colour = kNothingFoundFrame;
  }
  LastErrorFrameColor = qint32(colour);
  DrawErrorFaks(DrawDC, World, colour);
}

// Outline shown while the element is dragged or resized. Moving the whole column log, corner 0,
// shows the corners of the element and the column as a bar; other corners and logs that are a mere
// frame use the base class.
void TGClass_DrawLog::DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner,
                               qint32 ByX, qint32 ByY) {
  if (IsFrameOnlyLog() || ActCorner != 0) {
    TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (!FaksDC) return;
  const TIntRect& e = ExtR;
  const qint32 begin = GetBasic()->BeginPX();
  World.RectangleEdges(*FaksDC, e.Left + ByX, e.Top + ByY, e.Right + ByX, e.Bottom + ByY, 5);
  // The limits keep the bar inside the element: its left side stays at least 50 and its right side
  // at least 20 units before the right edge.
  World.Rectangle(*FaksDC, std::min(e.Right - 50, begin) + ByX, e.Top + ByY,
                  std::min(e.Right - 20, begin + TRCBSWide) + ByX, e.Bottom + ByY);
}

void TGClass_DrawLog::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  const TGClass_GraphicPage* page = GetGraphicPage();
  if (!FaksDC || !page) return;
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  const TGClass_GraphicBasic* b = GetBasic();
  const bool column = !IsTable();
  // The page's points give the reference point of a column, which is its middle at the depth zero
  // line. The upper left corner follows by subtraction: with a base of 150 and a width of 100, x
  // is 200 less than the point. Tables use the point as it is.
  auto marker = [&](qint32 APX, qint32 APY, qint32 AWide, qint32 AHigh) {
    const double x = column ? double(APX) - (b->BasePX() + TRCBSWide / 2) : APX;
    const double y = column ? double(APY) - b->BasePY() : APY;
    if (IsFrameOnlyLog()) {
      World.Rectangle(*FaksDC, x, y, x + AWide, y + AHigh);
      return;
    }
    World.RectangleEdges(*FaksDC, x, y, x + AWide, y + AHigh, 5);
    World.Rectangle(*FaksDC, x + b->BasePX(), y, x + b->BasePX() + TRCBSWide, y + AHigh);
  };
  // Status 1 draws the old and the new place, status 2 just the old and status 0 just the new one.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    marker(p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) marker(p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

void TGClass_DrawLog::CreatePictureLogData() {
  TGClass_LoadedQuarloObject* object = LogObject();
  if (!object) return;
  LogPictures().PictureLogDocuments(*this, *object, LogParams()->LogDataSource()->DocumentSource(), INFO_UnitSystem(),
                                    *FGraphicADCs);
}

// Returns the image of a page, rendering it at the first request and keeping it for later ones.
// The key is the page number with its depth range, so another range gets another image. Null means
// there are no documents at all.
TADCPictureLogPage* TGClass_DrawLog::RenderedPictureLogPage(qint32 APage, double ABeg, double AEnd) {
  TGClass_DocumentItems& documents = *FGraphicADCs->ADCList;
  if (documents.ItemCount() == 0) return nullptr;
  TADCSortedPictureLog pictureLog;
  for (qint32 i = 0; i < documents.ItemCount(); ++i) pictureLog.Add(documents.Item(i));
  TGClass_LogBoreholeDocuments* options = LogParams()->LogBoreholeDocuments();
  TADCPictureLogPages& pages = FGraphicADCs->PictureLogPages;
  TADCPictureLogPage* page = pages.FindPage(APage, ABeg, AEnd);
  if (!page) {
    // The page is stored even if no picture covers its range, so an empty page is not searched
    // again each time.
    page = pages.AddPage(APage, ABeg, AEnd);
    if (pictureLog.GetFirstPicture(ABeg, AEnd)) {
      QImage image;
      if (pictureLog.PreparePageImage(image, *options, ABeg, AEnd)) {
        double beg = ABeg;
        // FindPicture has to move beg onwards for this loop to end; the copy leaves ABeg as the
        // start of the page range for FillImage.
        while (TGClass_DocumentItem* item = pictureLog.FindPicture(beg, AEnd))
          options->FillImage(*item, image, ABeg, AEnd);
        page->PageImage->BitmapToImage(image);
      }
    }
  }
  // The header is taken once from the first picture on page 1 and shared by all pages. It is built
  // when the first page with an image is rendered, which need not be page 1, and takes that
  // image's size.
  if (options->LogBoreholeDocumentsHeader()->DrawHeader() && !pages.Header && !page->PageImage->IsEmpty()) {
    const double firstBeg = GetPageBeg(1), firstEnd = GetPageEnd(1);
    if (TGClass_DocumentItem* first = pictureLog.GetFirstPicture(firstBeg, firstEnd))
      options->AddHeader(first, pages, page->PageImage->Width(), page->PageImage->Height(), firstBeg, firstEnd);
  }
  return page;
}

void TGClass_DrawLog::DrawPictureColumn(TDeviceContext* DrawDC, TG_Quarlo* Group, const TWO_System& World,
                                        const TQL_DrawOptions& DrawOpt) {
  const qint32 pageNumber = GetGraphActPage();
  const double beg = GetPageBeg(pageNumber), end = GetPageEnd(pageNumber);
  TADCPictureLogPage* page = RenderedPictureLogPage(pageNumber, beg, end);
  const double s = OutScale();
  if (!page || !INFO_GetScaleParams() || !(s > 0)) return;
  TGClass_LogBoreholeDocuments* options = LogParams()->LogBoreholeDocuments();
  const TGClass_GraphicBasic* b = GetBasic();
  qint32 top = 0, bottom = 0;
  // The whole page range is passed as if it were one layer, which yields the top and bottom of the
  // picture column.
  if (!CalculateLayerY(beg, end, beg, end, s, top, bottom, false)) return;
  // These rectangles and the cut values below are stored in the options object, which also
  // supplies the frame's rectangle at the end.
  options->PageRect = TIntRect{b->XPos(), top, b->XPos() + b->XWide(), bottom};
  options->FrameRect = options->PageRect;
  TSJPGImage& image = *page->PageImage;
  if (!image.IsEmpty() && DrawDC) {
    const qint32 iw = image.Width(), ih = image.Height();
    TIntRect dest = World.ConWRect(options->PageRect);
    TIntRect source{0, 0, iw, ih};
    options->DisplayWidth = iw;
    options->NewLeft = 0;
    options->MaxCutLeft = 0;
    // Without full alignment the image keeps its proportions and is cut at the sides instead of
    // being squeezed. An image of 1000 by 1000 for a target 200 wide and 400 high shows 200 / 400
    // * 1000 = 500 columns.
    if (!options->AlignFull()) {
      const double dw = dest.Right - dest.Left, dh = dest.Bottom - dest.Top;
      const double wanted = dh > 0 ? dw / dh * ih : double(iw);
      const qint32 display = std::clamp<qint32>(PageUnitsOrZero(std::clamp(wanted, 1.0, double(iw))), 1, iw);
      // The wanted cut is limited so that the visible part stays inside the image: with 1000
      // columns, 500 shown and a cut of 700, left becomes 500.
      qint32 left = std::max(0, options->CutLeft());
      if (left + display > iw) left = iw - display;
      options->DisplayWidth = display;
      options->NewLeft = left;
      options->MaxCutLeft = display < iw ? iw - display : 0;
      source = TIntRect{left, 0, left + display, ih};
      FitRectViaWorldSystem(ih, display, options->Align(), dest);
    }
    image.DrawWithoutEffects(*DrawDC, dest, source, false);
    TGClass_LogBoreholeDocumentsHeader* header = options->LogBoreholeDocumentsHeader();
    const TADCPictureLogPages& pages = FGraphicADCs->PictureLogPages;
    if (header->DrawHeader() && pages.Header && !pages.Header->HeaderImage->IsEmpty() &&
        (header->RepeatHeader() || pageNumber == 1)) {
      TSJPGImage& head = *pages.Header->HeaderImage;
      // The header is cut at the same left column and to the same width as the picture, so its
      // labels stay above the tracks they belong to.
      const qint32 left = std::min(options->NewLeft, std::max(0, head.Width() - 1));
      const TIntRect headSource{left, 0, std::min(head.Width(), left + options->DisplayWidth), head.Height()};
      TIntRect headDest = dest;
      headDest.Bottom = dest.Top;
      // The header stands on the upper edge of the picture and is scaled in height by the same
      // factor: a picture 1000 rows high shown on 400 units turns 100 header rows into 40 units.
      headDest.Top = dest.Top - PageUnitsOrZero(double(dest.Bottom - dest.Top) / ih * head.Height());
      FitRectViaWorldSystem(head.Height(), headSource.Right - headSource.Left, options->Align(), headDest);
      head.DrawWithoutEffects(*DrawDC, headDest, headSource, false);
    }
  }
  // Drawn last so that the image does not cover the outline, and also on a page whose image is
  // empty.
  TQuarloPtr<TGClass_DrawRectangle> frame = TGClass_DrawRectangle::CreateRoot();
  frame->SimpleRectangleOut(this, b->Layer(), DrawDC, Group, World, options->SignOutLine(), DrawOpt,
                            options->FrameRect);
}

// Paints in layers from back to front: main layer fills and plasticity, interbedding, area
// components, symbols, filters, and finally borders and lines. Changing the order would hide the
// later parts under the fills.
void TGClass_DrawLog::DrawLayerColumn(TDeviceContext* DrawDC, TG_Quarlo* Group, const TWO_System& World,
                                      const TQL_DrawOptions& DrawOpt) {
  TDrawPass p;
  p.DC = DrawDC;
  p.Group = Group;
  p.World = &World;
  p.Screen = DrawOpt.OutDest == QLDT_Screen;
  p.Dest = DrawOpt.OutDest;
  TGClass_GraphicBasic* b = GetBasic();
  p.Layer = b->Layer();
  p.Left = b->BeginPX();
  p.Right = b->XPos() + InnerRight;
  p.Centre = p.Left + (p.Right - p.Left) / 2;
  TGClass_LogPlasticity* plasticity = Graphic()->LogSpecialElements()->LogPlasticity();
  // The column's fills and the plasticity column go into sub-groups of the export group.
  TG_Quarlo* plasticityGroup = Group;
  // Applies when an export collects its elements in groups; otherwise the column and the
  // plasticity are written to the group that was passed in.
  if (TGClass_GrfExpElements* elements = GrfExpElementsOf(Group)) {
    auto subGroup = [&](const QString& AName) {
      auto* g = QuarloCast<TGClass_GrfExpGroup>(elements->AddClassToCollection(TGClass_GrfExpGroup::StaticClass()));
      g->SetBaseInfo(p.Left, b->YPos(), p.Right, b->YPos() + b->YWide(), p.Layer, AName);
      return static_cast<TG_Quarlo*>(g);
    };
    p.Group = subGroup(QStringLiteral("BoreholeLog"));
    plasticityGroup = plasticity->DrawPlasticity() ? subGroup(QStringLiteral("Plasticity")) : p.Group;
  }
  p.Scale = OutScale();
  if (p.Scale <= 0 || !FLayerPics) return;
  const qint32 page = GetGraphActPage();
  p.PageStart = GetPageBeg(page);
  p.PageEnd = GetPageEnd(page);
  // Looked up once per drawing, since a query as sign source can load files for it.
  GetSignSymbolTables(p.SignTable, p.SymbolTable);

  TGClass_LogLayers* layers = Layers();
  TGClass_MainLayers* main = Graphic()->MainLayers();
  const bool drawMain = layers->DrawLayers() && main->DrawMainLayers();

  // The pictures of this page with their rectangles.
  struct TOnPage {
    qint32 Index;
    double Top, Bottom;
    TIntRect Rect;
  };
  // Collected once because two loops need the same rectangles: the fills at the start and the
  // borders at the end, after the components have been painted.
  QList<TOnPage> onPage;
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  qint32 first = 0, last = PictCount() - 1;
  TFlexPages* pages = CALC_GetFlexPages();
  // With automatic pages for the master log the page list says which layers belong to this page.
  // With user or automatic breaks all layers are tested, and CalculateLayerY drops those outside
  // the page.
  if (IsMaster && pages && !scale->UserBreak() && !scale->AutoBreak() && page <= qint32(pages->PagePictures.size())) {
    first = pages->BeginPic(page);
    last = pages->EndPic(page);
  }
  for (qint32 i = std::max(0, first); i <= last && i < PictCount(); ++i) {
    const gp::TSVO_LayerPic* pic = FLayerPics->At(i);
    if (pic->DrawType == gp::svoldt_nodraw) continue;
    // Top and Bottom will hold the depths of the part that lies on the page, which can be less
    // than the whole layer.
    TOnPage o{i, 0, 0, {}};
    if (!CalculateLayerY(p.PageStart, p.PageEnd, pic->HG, pic->LG, p.Scale, o.Top, o.Bottom, o.Rect)) continue;
    o.Rect.Left = p.Left;
    o.Rect.Right = p.Right;
    onPage.append(o);
  }

  qint32 number = 0;
  for (const TOnPage& o : onPage) {
    const gp::TSVO_LayerPic* pic = FLayerPics->At(o.Index);
    // Blocks are numbered by their place on the page from 1, not by the layer's index.
    ++number;
    if (drawMain)
      FillLayerRect(p, QStringLiteral("MAINLAYER%1").arg(number), o.Rect, pic->FillSign,
                    main->LayerBorders()->Sides(), main->LayerBorders()->Boundaries(), main->Transparent());
    if (plasticity->DrawPlasticity())
      DrawKons(p.DC, plasticityGroup, World, p.Layer, QStringLiteral("PLASTICITY"), p.Screen, p.Right + 20, o.Rect.Top,
               o.Rect.Bottom, 15, 20, pic->Konsistenz, p.SymbolTable, p.SignTable, plasticity->LineType());
  }

  TGClass_SubLayers* sub = Graphic()->SubLayers();
  if (TGClass_LoadedQuarloObject* object = LogObject()) {
    // The sub-layer settings are switched to the object's type before their interbedding lines and
    // minimum block height are read.
    sub->SetConfigTypeByDesc(LogPictures().ObjectType(*object));
    // The BISBAY interbedding is drawn with the sub-layers only; the Q1 interbedding always.
    if (sub->ConfigType() == slcft_bisbay && sub->DrawSubLayers()) {
      const TGClass_SubLayersBISBAYLines* lines = sub->SubLayersBISBAY()->SubLayersBISBAYLines();
      DrawInterbedding(p, lines->Wechselfolge(), lines->Abfolge(), lines->Mischgestein(),
                       sub->SubLayersBISBAY()->SubLayersBISBAYParams()->MinBlockHeight());
    } else if (sub->ConfigType() == slcft_q1) {
      const TGClass_SubLayersQ1Interbedding* inter = sub->SubLayersQ1()->SubLayersQ1Interbedding();
      const TGClass_Line* line = inter->SubLayersQ1InterbeddingLines()->Wechselfolge();
      DrawInterbedding(p, line, line, line, inter->SubLayersQ1InterbeddingParams()->MinBlockHeight());
    }
  }
  // Area components.
  if (FComponentPics && sub->DrawSubLayers() && sub->GetDrawAreaComponents() && sub->GetAreaLayerBorders()) {
    const qint32 offset = sub->GetAreaXOffset();
    TGClass_LayerBorders* borders = sub->GetAreaLayerBorders();
    for (qsizetype i = 0; i < FComponentPics->Count(); ++i) {
      const gp::TSVO_ComponentPic* c = FComponentPics->At(i);
      if (c->DrawType != gp::svocdt_layer) continue;
      double top = 0, bottom = 0;
      TIntRect r;
      if (!CalculateLayerY(p.PageStart, p.PageEnd, c->HG, c->LG, p.Scale, top, bottom, r)) continue;
      r.Left = p.Left + offset;
      r.Right = p.Right + offset;
      // Components lie over the main layers and may cover their borders, which makes the border
      // loop at the end draw them again.
      p.Overdrawn = true;
      FillLayerRect(p, QStringLiteral("SUBLAYER"), r, c->FillSign, borders->Sides(), borders->Boundaries(),
                    c->Transparent);
    }
  }

  // Symbol components: each symbol centred right of the column's axis at its depth.
  if (FComponentPics && sub->DrawSubLayers() && sub->GetDrawSymbolComponents() && sub->GetSymbolSignOutLine()) {
    TQuarloPtr<TGClass_GraphicSymbol> symbol = TGClass_GraphicSymbol::CreateRoot();
    if (!p.SymbolTable.isEmpty()) symbol->SymbolDefs()->SetSymbTab(p.SymbolTable);
    symbol->SignOutLine()->AssignClass(sub->GetSymbolSignOutLine());
    const qint32 xw = sub->GetSymbolXWide(), yw = sub->GetSymbolYWide();
    const qint32 x = p.Centre + sub->GetSymbolXOffset();
    for (qsizetype i = 0; i < FComponentPics->Count(); ++i) {
      const gp::TSVO_ComponentPic* c = FComponentPics->At(i);
      // The upper page limit is left out and the lower one included, so a symbol on a page break
      // is drawn once: at depth 10 it belongs to the page 0-10 and not to 10-20.
      if (c->DrawType != gp::svocdt_symbol || !(p.PageStart < c->Mitte && c->Mitte <= p.PageEnd)) continue;
      qint32 y = 0;
      if (!DepthPageY(*this, p.PageStart, p.PageEnd, c->Mitte, p.Scale, y)) continue;
      // The table index is a 16-bit number; without the limit a negative or larger value would
      // wrap round to another symbol.
      symbol->SymbolDefs()->SetIndex(quint16(std::clamp(c->SymbolNr, 0, 0xFFFF)));
      DrawSymbolToWorld(p.DC, p.Group, symbol.get(), World, p.Layer, x - xw / 2, y - yw / 2, xw, yw);
    }
  }

  // Well filters: a bar of a fifth of the column in its middle.
  if (FWellPics && Graphic()->LogSpecialElements()->LogFilters()->DrawFilters()) {
    // With a column 100 wide, q is 20 and m is 40, so the bar runs from 40 to 60.
    const qint32 w = p.Right - p.Left, q = w / 5, m = (w - q) / 2;
    // One line object serves all filters; its style is set anew for each of them.
    TQuarloPtr<TGClass_Line> line = TGClass_Line::CreateRoot();
    for (qsizetype i = 0; i < FWellPics->Count(); ++i) {
      const gp::TSVO_WellPic* f = FWellPics->At(i);
      double top = 0, bottom = 0;
      TIntRect r;
      if (!CalculateLayerY(p.PageStart, p.PageEnd, f->HG, f->LG, p.Scale, top, bottom, r)) continue;
      r.Left = p.Left + m;
      r.Right = p.Right - m;
      line->SetStyle(f->LineType);
      TLayerSign sign;
      sign.CreateFromDrawSign(f->FillSign);
      if (TSGN_SgnReg* signs = SignRegistry())
        signs->DINFillRect(p.DC, p.Group, World, p.Layer, QStringLiteral("FILTER%1").arg(i + 1), p.Screen, r,
                           p.SignTable, sign, main->SignPenWidth(), line.get(), line.get(), main->DrawColors(), false,
                           CanUseAutoScaleSign(p.Dest), dlogst_merge, 0);
    }
  }

  // Borders and lines.
  TGClass_LogLines* lines = Graphic()->LogSpecialElements()->LogLines();
  for (const TOnPage& o : onPage) {
    // Redraws the borders of the main layers if something was painted over them. The sign type
    // dlogst_firstmainprozent is left out of this.
    if (p.Overdrawn && drawMain && main->LayerSign()->SignType() != dlogst_firstmainprozent) {
      TGClass_LayerBorders* borders = main->LayerBorders();
      DrawLine(borders->Sides(), p.DC, p.Group, World, p.Layer, p.Left, o.Rect.Top, p.Left, o.Rect.Bottom);
      DrawLine(borders->Sides(), p.DC, p.Group, World, p.Layer, p.Right, o.Rect.Top, p.Right, o.Rect.Bottom);
      DrawLine(borders->Boundaries(), p.DC, p.Group, World, p.Layer, p.Left, o.Rect.Top, p.Right, o.Rect.Top);
      DrawLine(borders->Boundaries(), p.DC, p.Group, World, p.Layer, p.Left, o.Rect.Bottom, p.Right, o.Rect.Bottom);
    }
    if (lines->DrawLines())
      DrawLine(lines->CenterLine(), p.DC, p.Group, World, p.Layer, p.Centre, o.Rect.Top, p.Centre, o.Rect.Bottom);
    // The bottom line closes the log under its last layer. It needs the layer's true end on this
    // page, which the comparison with the cut depth shows, and a layer that reaches the depth
    // recorded for the object, so a log that ends earlier stays open.
    if (lines->DrawLines() && o.Index == PictCount() - 1 && o.Bottom == PictLG(o.Index) &&
        PictLG(o.Index) >= GetMaxTiefeParams())
      DrawLine(lines->BottomLine(), p.DC, p.Group, World, p.Layer, p.Left, o.Rect.Bottom, p.Right, o.Rect.Bottom);
  }
}

// Splits layers with several components into bands: repeated blocks, one sequence from top to
// bottom, or strips side by side. The bands are painted over the main fill already drawn.
void TGClass_DrawLog::DrawInterbedding(TDrawPass& P, const TGClass_Line* AInterLine, const TGClass_Line* ASeqLine,
                                       const TGClass_Line* AMixLine, qint32 ABlockHeight) {
  if (!FLayerPics) return;
  TGClass_MainLayers* main = Graphic()->MainLayers();
  for (qsizetype li = 0; li < FLayerPics->Count(); ++li) {
    const gp::TSVO_LayerPic* pic = FLayerPics->At(li);
    if (pic->DrawType == gp::svoldt_mainlayer || pic->DrawType == gp::svoldt_nodraw || !pic->SubPics ||
        pic->SubPics->Count() == 0)
      continue;
    double clipTop = 0, clipBottom = 0;
    TIntRect layer;
    if (!CalculateLayerY(P.PageStart, P.PageEnd, pic->HG, pic->LG, P.Scale, clipTop, clipBottom, layer)) continue;
    const double T = pic->LG - pic->HG;
    qint32 h = 0;
    // Uses the full thickness, not the part on the page, so a layer that runs over a page break
    // gets the same number of blocks on both pages and the pattern continues.
    if (!PageUnits(T / P.Scale, h)) continue;
    // Sorting works on a copy of the list, so the order stored in the layer picture does not
    // change.
    QList<gp::TSVO_ComponentPic*> parts = pic->SubPics->List();
    gp::StableSortItems<gp::TSVO_ComponentPic>(parts, gp::TComponentPicsOrder());
    auto band = [&](const gp::TSVO_ComponentPic* c, double from, double to, const TGClass_Line* line) {
      double a = 0, z = 0;
      TIntRect r;
      if (!CalculateLayerY(P.PageStart, P.PageEnd, from, to, P.Scale, a, z, r)) return;
      // Band edges within 5 units of the layer's edge are moved onto it. Otherwise rounding could
      // leave a narrow strip of the main fill visible or add a line just beside the border.
      if (std::abs(r.Top - layer.Top) < 5) r.Top = layer.Top;
      if (std::abs(r.Bottom - layer.Bottom) < 5) r.Bottom = layer.Bottom;
      r.Left = P.Left;
      r.Right = P.Right;
      P.Overdrawn = true;
      FillLayerRect(P, QStringLiteral("SUBLAYER"), r, c->FillSign, main->LayerBorders()->Sides(), nullptr,
                    main->Transparent());
      // The dividing line belongs to the top of a band and is left out where that is the top of
      // the layer, which has its own border.
      if (r.Top > layer.Top)
        DrawLine(const_cast<TGClass_Line*>(line), P.DC, P.Group, *P.World, P.Layer, P.Left, r.Top, P.Right, r.Top);
    };
    // Shares are percentages; a negative one counts as 0.
    auto share = [](const gp::TSVO_ComponentPic* c) { return c->Anteil < 0 ? 0.0 : c->Anteil / 100.0; };
    switch (pic->DrawType) {
      case gp::svoldt_interbedding: {
        const qint32 n = InterbeddingBlockCount(h, ABlockHeight);
        for (qint32 k = 1; k <= n; ++k) {
          // Block borders are computed from the layer's top each time, so rounding does not add
          // up. A layer from 0 to 3 with 2 blocks has its first block from 0 to 1.5.
          double top = pic->HG + (k - 1) * T / n;
          const double blockBottom = pic->HG + k * T / n;
          for (qsizetype j = 0; j < parts.size(); ++j) {
            // The last component takes whatever is left, so the block is filled even if the shares
            // stay below 100. In a block from 0 to 1.5 with shares of 60 and 40 the first band
            // ends at 0.9 and the second at 1.5.
            const double bottom = j + 1 == parts.size() ? blockBottom : top + share(parts[j]) * T / n;
            band(parts[j], top, bottom, AInterLine);
            top = bottom;
          }
        }
        break;
      }
      case gp::svoldt_sequence: {
        double top = pic->HG;
        for (qsizetype j = 0; j < parts.size(); ++j) {
          // As in the blocks above, but once over the whole layer, with the last component ending
          // at the layer's bottom.
          const double bottom = j + 1 == parts.size() ? pic->LG : top + share(parts[j]) * T;
          band(parts[j], top, bottom, ASeqLine);
          top = bottom;
        }
        break;
      }
      case gp::svoldt_merge: {
        const qint32 w = P.Right - P.Left;
        qint32 x = P.Left;
        for (qsizetype j = 0; j < parts.size(); ++j) {
          // Here the shares divide the column's width: with a width of 100 and shares of 30 and 70
          // the strips are 30 and 70 wide. The last strip ends at the right edge.
          const qint32 right = j + 1 == parts.size() ? P.Right : x + PageUnitsOrZero(w * share(parts[j]));
          // The strips take the layer's rectangle on this page as it is, because a page break cuts
          // their height and not their widths.
          TIntRect r = layer;
          r.Left = x;
          r.Right = right;
          P.Overdrawn = true;
          FillLayerRect(P, QStringLiteral("SUBLAYER"), r, parts[j]->FillSign, nullptr,
                        main->LayerBorders()->Boundaries(), main->Transparent());
          if (x > P.Left)
            DrawLine(const_cast<TGClass_Line*>(AMixLine), P.DC, P.Group, *P.World, P.Layer, x, layer.Top, x,
                     layer.Bottom);
          x = right;
        }
        break;
      }
      default:
        break;
    }
  }
}

// Writes data and depth texts with their ticks, and the frames or lines of a table. Texts may need
// more room than their layers, so each block starts no higher than the end of the one before and
// slanted ticks lead back to the layer. With user or automatic page breaks the texts of a page are
// placed together first; otherwise each layer is placed and drawn in turn.
void TGClass_DrawLog::DrawTextColumns(TDeviceContext* DrawDC, TG_Quarlo* Group, const TWO_System& World,
                                      const TQL_DrawOptions& DrawOpt) {
  TGClass_LogTextOptions* options = TextOptions();
  const bool data = options->DrawData(), depth = options->DrawDepth() && !IsTable();
  if ((!data && !depth) || !LogObject()) return;
  const double s = OutScale();
  if (s <= 0 || !FLayerPics) return;
  TGClass_GraphicBasic* b = GetBasic();
  // The font may have changed since the last calculation. The guard drops the measures again on
  // every way out, as this method has several returns.
  ForgetMeasures();
  const auto forget = qScopeGuard([&] { ForgetMeasures(); });
  auto text = MakeTextElement();
  // The texts stand without a background of their own; the switch is on again afterwards.
  DrawTextBackgroundRect = false;
  // The switch is shared beyond this object, so it has to be restored on the early returns too.
  const auto restore = qScopeGuard([] { DrawTextBackgroundRect = true; });
  const qint32 page = GetGraphActPage();
  const double pageStart = GetPageBeg(page), pageEnd = GetPageEnd(page);
  double elevationOffset = 0;
  // The same offset CalcElevations added to the depths; the depth text needs it to show the true
  // depth instead of the shifted one.
  if (double maxElevation = 0; DATA_MFrameUseElevation(maxElevation))
    elevationOffset = maxElevation - DATA_GetElevation();
  const double elevation = DATA_GetOverAllElevation();
  const qint32 right = b->XPos() + InnerRight, left = b->BeginPX();
  const qint32 dataX = IsTable() ? b->XPos() + 20 : right + 70;
  // Ticks fill the space between column and texts: the data tick ends at right + 65, just before
  // the text at right + 70, and the depth tick ends at left - 50, where the right edge of the
  // depth text stands.
  const qint32 dataTick[4] = {right + 10, right + 45, right + 55, right + 65};
  const qint32 depthTick[4] = {left - 10, left - 30, left - 40, left - 50};
  TGClass_Line* ticks = options->TextTicks();
  const quint8 layer = b->Layer();
  TRecordingDC measuring;
  TDeviceContext* calcDC = DrawDC ? DrawDC : &measuring;
  // First free y position for a text. It grows as texts are placed, so it has to start at the
  // element's top on each drawing.
  ScreenActTextBegin = b->YPos();
  // A column log's depth texts and data texts go into sub-groups of the export group.
  TG_Quarlo* depthGroup = Group;
  TG_Quarlo* dataGroup = Group;
  if (TGClass_GrfExpElements* elements = !IsTable() ? GrfExpElementsOf(Group) : nullptr) {
    auto subGroup = [&](qint32 ALeft, qint32 ARight, const QString& AName) {
      auto* g = QuarloCast<TGClass_GrfExpGroup>(elements->AddClassToCollection(TGClass_GrfExpGroup::StaticClass()));
      g->SetBaseInfo(ALeft, b->YPos(), ARight, b->YPos() + b->YWide(), layer, AName);
      return static_cast<TG_Quarlo*>(g);
    };
    if (depth) depthGroup = subGroup(b->XPos(), left, QStringLiteral("DepthText"));
    if (data) dataGroup = subGroup(right, b->XPos() + b->XWide(), QStringLiteral("DataText"));
  }

  auto depthText = [&](double d) { return GetAngleTiefenText(d, elevation, elevationOffset, FDepthDecimals); };
  auto drawDepth = [&](double d, qint32 top, bool bottomAligned) {
    qint32 w = 0, h = 0;
    const QString t = depthText(d);
    text->CalcTextExtentionWordBreak(*calcDC, World, t, kUnlimitedWidth, w, h);
    // For a bottom-aligned text the given y is its lower edge, so with y 130 and a height of 20 it
    // starts at 110.
    const qint32 y = bottomAligned ? top - h : top;
    text->RectangleTextOutFontAlign(DrawDC, depthGroup, World, DrawOpt, false,
                                    TIntRect{left - 50 - w, y, left - 50, y + h}, t);
  };
  // The depth-related component texts of a layer below its data text, each at its depth
  // (half a line up) but never above the end of the text before it.
  auto componentTexts = [&](const gp::TSVO_LayerPic* APic) {
    if (!FSubLayerTexts || !options->DepthRelatedComponents()) return;
    qint32 lineWidth = 0, lineHeight = 0;
    text->CalcTextExtentionWordBreak(*calcDC, World, QStringLiteral("888.00"), kUnlimitedWidth, lineWidth, lineHeight);
    // Starts at the end of the layer's data text, which layerEntry has just placed.
    qint32 running = AlignedTextBlockTop + ScreenTextBlockHigh;
    const double deepest = GetMaxTiefe();
    for (qsizetype k = 0; k < FSubLayerTexts->Count(); ++k) {
      const gp::TSVO_SubLayerText* c = FSubLayerTexts->At(k);
      const double d = c->BeiTiefe;
      // A depth on a border belongs to the lower layer, and the bottom of the deepest layer
      // belongs to that layer. With layers 0-2 and 2-5 a text at 2 goes to the second layer, and
      // one at 5 is not lost.
      if (c->TheText.isEmpty() || !((APic->HG <= d && d < APic->LG) || (d == APic->LG && d == deepest))) continue;
      qint32 y = 0;
      if (!DepthPageY(*this, pageStart, pageEnd, d, s, y)) continue;
      y = std::max(running, y - lineHeight / 2);
      qint32 w = 0, h = 0;
      text->CalcTextExtentionWordBreak(*calcDC, World, c->TheText, WideForText(), w, h);
      text->RectangleTextOutFontAlign(DrawDC, dataGroup, World, DrawOpt, true,
                                      TIntRect{dataX, y, dataX + WideForText(), y + h}, c->TheText);
      running = y + h;
    }
    // Moves the free position below the component texts, so the next layer's text does not run
    // into them.
    ScreenActTextBegin = std::max(ScreenActTextBegin, running);
  };

  // A borehole table: framed rows, or rows between lines.
  TGClass_LogTable* table = Graphic()->LogTable();
  const bool framedTable = IsTable() && table->TableType() != dlogtt_table;
  const bool linedTable = IsTable() && table->TableType() == dlogtt_table;
  const qint32 tableLeft = b->XPos(), tableRight = b->XPos() + b->XWide();
  auto rowFrame = [&] {
    const TGClass_Font* font = LogParams()->LogText()->Schriftart();
    // The frame encloses the text as written and not the whole text width, so its left side
    // follows the font's alignment.
    qint32 x = dataX;
    if (font->TextAlignCenter())
      x += WideForText() / 2 - RealMLineTextXWide / 2;
    else if (font->TextAlignRight())
      x += WideForText() - RealMLineTextXWide;
    const TIntRect frame{x - 4, AlignedTextBlockTop - 4, x + RealMLineTextXWide + 4,
                         AlignedTextBlockTop + ScreenTextBlockHigh + 4};
    if (table->TableType() == dlogtt_circle) {
      TQuarloPtr<TGClass_DrawCircle> circle = TGClass_DrawCircle::CreateRoot();
      circle->ParentQuarlo = this;
      TGClass_GraphicBasic* cb = circle->GetBasic();
      const double w = frame.Right - frame.Left, h = frame.Bottom - frame.Top;
      cb->SetXPos(frame.Left + (frame.Right - frame.Left) / 2);
      cb->SetYPos(frame.Top + (frame.Bottom - frame.Top) / 2);
      // The circle goes through the corners of the frame: its radius is half the diagonal, so a
      // frame 30 by 40 gives 25, and the position is the frame's middle.
      cb->SetXWide(PageUnitsOrZero(std::sqrt(w * w + h * h) / 2));
      cb->SetLayer(layer);
      circle->SignOutLine()->AssignClass(table->SignOutLine());
      circle->SetExtention();
      circle->DrawToDevice(DrawDC, dataGroup, World, DrawOpt);
      return;
    }
    TQuarloPtr<TGClass_DrawRectangle> rectangle = TGClass_DrawRectangle::CreateRoot();
    rectangle->Rounded = table->TableType() == dlogtt_roundrectangle;
    rectangle->SimpleRectangleOut(this, layer, DrawDC, dataGroup, World, table->SignOutLine(), DrawOpt, frame);
  };
  // The line above a row (at ASeparator) joined at both edges to the previous row's bottom,
  // and the previous row's sides.
  bool rowsDrawn = false;
  qint32 previousTop = 0, previousBottom = 0, previousTextEnd = 0;
  // Uses previousTop and previousBottom for the sides, so these must still describe the row whose
  // sides are wanted when this is called.
  auto rowLines = [&](qint32 ASeparator, qint32 ATickEnd, bool ASides) {
    DrawLine(table->Boundaries(), DrawDC, dataGroup, World, layer, tableLeft + 20, ASeparator, tableRight - 20,
             ASeparator);
    DrawLine(table->Ticks(), DrawDC, dataGroup, World, layer, tableLeft, ATickEnd, tableLeft + 10, ATickEnd);
    DrawLine(table->Ticks(), DrawDC, dataGroup, World, layer, tableLeft + 10, ATickEnd, tableLeft + 20, ASeparator);
    DrawLine(table->Ticks(), DrawDC, dataGroup, World, layer, tableRight, ATickEnd, tableRight - 10, ATickEnd);
    DrawLine(table->Ticks(), DrawDC, dataGroup, World, layer, tableRight - 10, ATickEnd, tableRight - 20, ASeparator);
    if (!ASides) return;
    DrawLine(table->Sides(), DrawDC, dataGroup, World, layer, tableLeft, previousTop, tableLeft, previousBottom);
    DrawLine(table->Sides(), DrawDC, dataGroup, World, layer, tableRight, previousTop, tableRight, previousBottom);
  };
  // A row ends below its layer or below its text, whichever reaches further down.
  auto separatorOfPrevious = [&] { return std::max(previousBottom, previousTextEnd); };

  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return;
  const bool breakMode = scale->UserBreak() || scale->AutoBreak();
  const bool angled = LogParams()->LogText()->Schriftart()->FontAngle() != 0;
  const qint32 elementBottom = b->YPos() + b->YWide();

  // A data text in the block from ATop, AHeight high; an angled text stands along its layer.
  auto drawData = [&](const QString& AText, qint32 ATop, qint32 AHeight, const TIntRect& ALayer) {
    if (!angled) {
      text->RectangleTextOutFontAlign(DrawDC, dataGroup, World, DrawOpt, true,
                                      TIntRect{dataX, ATop, dataX + WideForText(), ATop + AHeight}, AText);
      return;
    }
    // The layer's height is used as the width of the text area as well, which gives the rotated
    // text a square beside its layer.
    const qint32 h = ALayer.Bottom - ALayer.Top;
    text->RectangleTextOutFontAlign(DrawDC, dataGroup, World, DrawOpt, true,
                                    TIntRect{dataX, ALayer.Top, dataX + h, ALayer.Bottom}, AText);
  };
  // The data tick of a column log from its layer to the current text block.
  auto dataTickOf = [&](double ATop, const TIntRect& ALayer) {
    const qint32 blockEnd = AlignedTextBlockTop + ScreenTextBlockHigh;
    if (FTextAlignTC == da_Bottom) {
      DrawTick(ticks, DrawDC, dataGroup, World, layer, dataTick, ALayer.Bottom, blockEnd);
    } else if (FTextAlignTC == da_Center) {
      // With centred texts the ticks mark layer borders. Each layer draws its lower one, so the
      // upper border at the start of the page needs a tick of its own.
      if (pageStart == ATop) DrawTick(ticks, DrawDC, dataGroup, World, layer, dataTick, ALayer.Top, ALayer.Top);
      DrawTick(ticks, DrawDC, dataGroup, World, layer, dataTick, ALayer.Bottom,
               ALayer.Bottom >= ScreenActTextBegin ? ALayer.Bottom : blockEnd);
    } else {
      DrawTick(ticks, DrawDC, dataGroup, World, layer, dataTick, ALayer.Top, AlignedTextBlockTop);
    }
  };
  // The depth texts of a layer whose part on the page runs from ATop to ABottom (depths) and
  // ALayer (page units); ANextFree is the first free y after its text block.
  auto depthTexts = [&](double ATop, double ABottom, const TIntRect& ALayer, bool AAllowed, qint32 ANextFree) {
    const qint32 blockEnd = AlignedTextBlockTop + ScreenTextBlockHigh;
    if (FTextAlignTC == da_Bottom) {
      // A layer that reaches the page end may be cut there, and its depth is then written just
      // when the layer's text is allowed on this page. A layer that ends earlier gets its bottom
      // depth in any case.
      if ((pageEnd == ABottom && AAllowed) || ABottom < pageEnd) {
        drawDepth(ABottom, blockEnd, true);
        DrawTick(ticks, DrawDC, depthGroup, World, layer, depthTick, ALayer.Bottom, blockEnd);
      }
    } else if (FTextAlignTC == da_Center) {
      if (pageStart == ATop && AAllowed) {
        drawDepth(ATop, ALayer.Top, false);
        DrawTick(ticks, DrawDC, depthGroup, World, layer, depthTick, ALayer.Top, ALayer.Top);
      }
      // The depth stands at the layer's border as long as the texts leave room there; otherwise it
      // moves to the end of the text block and the tick slants.
      const qint32 y = ALayer.Bottom < ANextFree ? blockEnd : ALayer.Bottom;
      drawDepth(ABottom, y, false);
      DrawTick(ticks, DrawDC, depthGroup, World, layer, depthTick, ALayer.Bottom, y);
    } else if ((pageStart == ATop && AAllowed) || ATop > pageStart) {
      drawDepth(ATop, AlignedTextBlockTop, false);
      DrawTick(ticks, DrawDC, depthGroup, World, layer, depthTick, ALayer.Top, AlignedTextBlockTop);
    }
  };

  const qint32 count = PictCount();
  // Angled texts are left to the loops further down, since they follow their layers and cannot be
  // moved in blocks.
  if (breakMode && data && !angled) {
    // Break mode: the texts of the page are placed first, then moved up where they run past
    // the last layer, then drawn.
    struct TRecord {
      qint32 Index;
      QString Text;
      qint32 Width;
      TIntRect Real;         // the layer on the page
      double Top, Bottom;    // its part on the page
      bool Allowed, Layer, Extra;
    };
    QList<TRecord> records;
    // Runs parallel to records: entry k of both belongs to the same text, so the two are appended
    // together. Moving changes just the blocks.
    QList<TBreakTextBlock> blocks;
    qint32 smallestTop = std::numeric_limits<qint32>::max(), lastLayerBottom = 0;
    qint32 lineWidth = 0, lineHeight = 0;
    text->CalcTextExtentionWordBreak(*calcDC, World, QStringLiteral("888.00"), kUnlimitedWidth, lineWidth, lineHeight);
    // A null-based log has one text more than layers; the additional entry reuses the last layer's
    // picture and gets a place below it.
    const qint32 entries = count + (FNullBased && count > 0 ? 1 : 0);
    for (qint32 i = 0; i < entries; ++i) {
      const bool extra = i == count;
      const gp::TSVO_LayerPic* pic = FLayerPics->At(extra ? count - 1 : i);
      if (pic->DrawType == gp::svoldt_nodraw) continue;
      double top = 0, bottom = 0;
      TIntRect r;
      if (!CalculateLayerY(pageStart, pageEnd, pic->HG, pic->LG, s, top, bottom, r)) continue;
      if (extra) {
        // Below the last layer, one line high.
        r.Top = r.Bottom;
        r.Bottom = r.Top + lineHeight;
        top = bottom;
      }
      smallestTop = std::min(smallestTop, r.Top);
      lastLayerBottom = r.Bottom;
      // With texts limited to one page per layer, the page that holds the reference depth gets the
      // text. A layer from 8 to 12 on a page from 10 to 20 shows its text there with bottom
      // alignment, as 12 lies on the page, and not with top alignment, as 8 does not.
      const double reference = FTextAlignTC == da_Bottom ? pic->LG : pic->HG;
      const bool allowed = !options->TextOnLayerBottomOnly() || (pageStart <= reference && reference <= pageEnd);
      const QString t = allowed ? GetLayerText(i) : QString();
      qint32 w = 0, h = 0;
      if (!t.isEmpty()) text->CalcTextExtentionWordBreak(*calcDC, World, t, WideForText(), w, h);
      // CheckTextAlign works on these members, so layer range and block height are set before the
      // call, and its result is read from AlignedTextBlockTop.
      ScreenRealPictureBegin = r.Top;
      ScreenActTextEnd = r.Bottom;
      ScreenTextBlockHigh = h;
      CheckTextAlign(FTextAlignTC, false, h, h, AlignedTextBlockTop);
      records.append({i, t, w, r, top, bottom, allowed, true, extra});
      // Appended even for an empty text, with a height of 0, because the ticks and depths of the
      // layer still need a position.
      blocks.append({AlignedTextBlockTop, AlignedTextBlockTop + h});
      if (extra || !allowed || !FSubLayerTexts || !options->DepthRelatedComponents()) continue;
      const double deepest = GetMaxTiefe();
      for (qsizetype k = 0; k < FSubLayerTexts->Count(); ++k) {
        const gp::TSVO_SubLayerText* c = FSubLayerTexts->At(k);
        const double d = c->BeiTiefe;
        if (c->TheText.isEmpty() || !((pic->HG <= d && d < pic->LG) || (d == pic->LG && d == deepest))) continue;
        qint32 y = 0;
        if (!DepthPageY(*this, pageStart, pageEnd, d, s, y)) continue;
        // Half a line above its depth, but not above the end of the block before it.
        y = std::max(blocks.last().Bottom, y - lineHeight / 2);
        qint32 cw = 0, ch = 0;
        text->CalcTextExtentionWordBreak(*calcDC, World, c->TheText, WideForText(), cw, ch);
        // Not marked as a layer, so the drawing loop writes the text and adds no tick, row line or
        // depth for it.
        records.append({i, c->TheText, cw, r, top, bottom, true, false, false});
        blocks.append({y, y + ch});
        ScreenActTextBegin = std::max(ScreenActTextBegin, y + ch);
      }
    }
    if (records.isEmpty()) return;
    // Moves up what runs past the last layer. It has to come before the first output, as a text
    // already drawn could not be moved.
    MoveBreakTextsUp(blocks, smallestTop, lastLayerBottom);

    for (qsizetype k = 0; k < records.size(); ++k) {
      const TRecord& rec = records[k];
      // The shared members are loaded again from the moved block, because rowFrame and depthTexts
      // read them.
      AlignedTextBlockTop = blocks[k].Top;
      ScreenTextBlockHigh = blocks[k].Bottom - blocks[k].Top;
      RealMLineTextXWide = rec.Width;
      if (framedTable && !rec.Text.isEmpty()) rowFrame();
      if (rec.Allowed && !rec.Text.isEmpty()) drawData(rec.Text, AlignedTextBlockTop, ScreenTextBlockHigh, rec.Real);
      if (!rec.Layer) continue;
      const qint32 previousEnd = k == 0 ? smallestTop : blocks[k - 1].Bottom;
      // The border between two texts: at the layer's top or the text's top, whichever is higher,
      // but not inside the text before. With the text before ending at 40, a layer top at 60 and a
      // text top at 50, the tick ends at 50.
      const qint32 tickEnd = std::max(previousEnd, std::min(rec.Real.Top, AlignedTextBlockTop));
      if (!IsTable()) {
        if (k > 0)
          DrawTick(ticks, DrawDC, dataGroup, World, layer, dataTick, rec.Real.Top, tickEnd);
        else if (rec.Allowed && FTextAlignTC != da_Bottom)
          DrawTick(ticks, DrawDC, dataGroup, World, layer, dataTick, smallestTop, smallestTop);
      }
      if (linedTable) {
        previousTop = rec.Real.Top;
        previousBottom = rec.Real.Bottom;
        const qint32 y = k == 0 ? smallestTop : tickEnd;
        rowLines(y, y, true);
      }
      // The extra entry lies at the bottom of the last layer, so with top alignment it supplies
      // that depth. With the other alignments the last layer has written it itself.
      if (depth && !(rec.Extra && FTextAlignTC != da_Top))
        depthTexts(rec.Top, rec.Bottom, rec.Real, rec.Allowed, std::max(rec.Real.Bottom, blocks[k].Bottom));
    }
    const qint32 textEnd = blocks.last().Bottom;
    if (linedTable) {
      // The closing line goes below the last text if that runs past the last layer; the sides are
      // then extended from the layer's bottom down to it.
      const qint32 y = std::max(lastLayerBottom, textEnd);
      previousTop = lastLayerBottom;
      previousBottom = y;
      rowLines(y, y, y != lastLayerBottom);
    }
    if (!IsTable() && records.last().Allowed && FTextAlignTC != da_Top)
      DrawTick(ticks, DrawDC, dataGroup, World, layer, dataTick, lastLayerBottom, lastLayerBottom);
    ScreenActTextBegin = std::max(ScreenActTextBegin, textEnd);
    return;
  }

  qint32 lastBottom = 0;
  bool lastEndsHere = false;
  // One layer on the page: its text placed and drawn with its ticks, row lines and depth texts.
  // Answers false once a screen drawing has run past the element's bottom.
  auto layerEntry = [&](qint32 i, double top, double bottom, const TIntRect& r, bool allowed, double thickness,
                        bool components) {
    const gp::TSVO_LayerPic* pic = FLayerPics->At(i);
    // The layer's place on the page, which CalculatePlace needs for the alignment.
    ScreenRealPictureBegin = r.Top;
    ScreenActTextEnd = r.Bottom;
    QString t;
    CalculatePlace(calcDC, World, i, thickness, t);
    // Ends the work on the screen once texts are placed below the element, where they would not be
    // of use. Other outputs go on to the last layer.
    if (DrawOpt.OutDest == QLDT_Screen && ScreenActTextBegin > elementBottom + ScreenTextBlockHigh) return false;
    if (framedTable && data && allowed && !t.isEmpty()) rowFrame();
    if (data && allowed && !t.isEmpty()) drawData(t, AlignedTextBlockTop, ScreenTextBlockHigh, r);
    if (data && allowed && !IsTable()) dataTickOf(top, r);
    if (linedTable) {
      // The line above a row is drawn when the next row begins, since the end of the previous text
      // is known by then. The first row gets a line at its top and no sides.
      if (rowsDrawn)
        rowLines(separatorOfPrevious(), previousBottom, true);
      else
        rowLines(r.Top, r.Top, false);
    }
    rowsDrawn = true;
    // Remembered for the lines of the next row, so this has to follow the rowLines call above.
    previousTop = r.Top;
    previousBottom = r.Bottom;
    previousTextEnd = r.Bottom < ScreenActTextBegin ? AlignedTextBlockTop + ScreenTextBlockHigh : r.Bottom;
    if (depth && allowed) depthTexts(top, bottom, r, allowed, ScreenActTextBegin);
    if (components) componentTexts(pic);
    lastBottom = r.Bottom;
    return true;
  };

  TFlexPages* pages = CALC_GetFlexPages();
  if (IsMaster && !breakMode && pages && page >= 1 && page <= qint32(pages->PagePictures.size())) {
    // The master's pages hold whole layers: each text is placed for its layer's full thickness.
    for (qint32 i = std::max(0, pages->BeginPic(page)); i <= pages->EndPic(page) && i < count; ++i) {
      const gp::TSVO_LayerPic* pic = FLayerPics->At(i);
      if (pic->DrawType == gp::svoldt_nodraw) continue;
      double top = 0, bottom = 0;
      TIntRect r;
      if (!CalculateLayerY(pageStart, pageEnd, pic->HG, pic->LG, s, top, bottom, r)) continue;
      // Top and bottom of the whole layer are passed here, while the other loop passes the part
      // that lies on the page.
      if (!layerEntry(i, pic->HG, pic->LG, r, true, pic->LG - pic->HG, true)) break;
      lastEndsHere = i == count - 1;
    }
  } else {
    for (qint32 i = 0; i < count; ++i) {
      const gp::TSVO_LayerPic* pic = FLayerPics->At(i);
      if (pic->DrawType == gp::svoldt_nodraw) continue;
      double top = 0, bottom = 0;
      TIntRect r;
      if (!CalculateLayerY(pageStart, pageEnd, pic->HG, pic->LG, s, top, bottom, r)) continue;
      const double reference = FTextAlignTC == da_Bottom ? pic->LG : pic->HG;
      const bool allowed = !options->TextOnLayerBottomOnly() || (pageStart <= reference && reference <= pageEnd);
      if (!layerEntry(i, top, bottom, r, allowed, bottom - top, allowed)) break;
      // The closing texts belong to the page on which the last layer really ends, not to one where
      // it is cut off.
      lastEndsHere = i == count - 1 && bottom == pic->LG;
    }
  }
  // Closes the last row, which no following row does.
  if (linedTable && rowsDrawn) rowLines(separatorOfPrevious(), previousBottom, true);
  if (lastEndsHere) {
    // Closing texts: the extra text of null-based layers and the last bottom depth.
    if (data && FNullBased) {
      const QString extra = GetLayerText(count);
      if (!extra.isEmpty()) {
        qint32 w = 0, h = 0;
        text->CalcTextExtentionWordBreak(*calcDC, World, extra, WideForText(), w, h);
        // Below the last layer or below the last text, whichever reaches further down.
        const qint32 y = std::max(ScreenActTextBegin, lastBottom);
        text->RectangleTextOutFontAlign(DrawDC, dataGroup, World, DrawOpt, true,
                                        TIntRect{dataX, y, dataX + WideForText(), y + h}, extra);
        if (!IsTable()) DrawTick(ticks, DrawDC, dataGroup, World, layer, dataTick, lastBottom, y);
        ScreenActTextBegin = y + h;
      }
    }
    // Under da_Center the layer entry has written the last bottom depth already.
    if (depth && FTextAlignTC == da_Top) {
      const qint32 y = std::max(ScreenActTextBegin, lastBottom);
      drawDepth(PictLG(count - 1), y, false);
      DrawTick(ticks, DrawDC, depthGroup, World, layer, depthTick, lastBottom, y);
    }
  }
}
