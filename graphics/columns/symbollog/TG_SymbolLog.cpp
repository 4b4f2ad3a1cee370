/*
 * Builds and draws a narrow column of layer symbols that follows the depth scale and the pages of
 * the frame's master. CreateElementPictures loads the symbols from the frame object and leaves
 * FSymbolLogPictures null unless at least one was found. CalcDraw then sets CalcOK from those
 * pictures and the master's state, and DrawToDevice draws the layers of the current page or falls
 * back to an error frame. FLanguageID, settled while loading, picks the sign and symbol tables for
 * both the drawing and the legend, so loading has to come first.
 */
#include "graphics/columns/symbollog/TG_SymbolLog.h"

#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/ColumnElement.h"
#include "graphics/columns/ColumnSupport.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_KonsSample.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace gp = SV_GraphicPics;

namespace {
constexpr quint16 kMoveVertical = 4 | 16;
// A layer whose first ConsistencyRefs entry has this DrawType is tied to its bottom depth in
// DrawToDevice. With pages 0 to 10 and 10 to 20, a layer from 8 to 12 touches both pages but is
// drawn on the second, where 12 lies. Layers with another DrawType are drawn on both.
constexpr quint8 kOneSymbol = 42;
}  // namespace

QString TGClass_SymbolLogDataSource::GetUserClassName() { return ResStr(3141); }

void TGClass_SymbolLog::InitHelp() {
  SetHelpClassID(1317);
  SymbolLogDataSource()->SetHelpClassID(1312);
  LineType()->SetHelpClassID(1319);
}

QString TGClass_SymbolLog::GetUserClassName() { return ResStr(2494); }

void TGClass_DrawSymbolLog::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  FSymbolLogPictures.reset();
  FLanguageID = 0;
}

void TGClass_DrawSymbolLog::FreeRuntime() {
  FSymbolLogPictures.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawSymbolLog::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  GetBasic()->SetIdentKind(QLOT_DrawSymbolLog);
}

void TGClass_DrawSymbolLog::InitHelp() {
  SetHelpClassID(1314);
  GetBasic()->SetHelpClassID(1316);
}

QString TGClass_DrawSymbolLog::GetUserClassName() { return ElementNameOr(*this, ResStr(1507)); }

QString TGClass_DrawSymbolLog::GetObjName() { return ResStr(1507); }

void TGClass_DrawSymbolLog::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// The index argument is ignored: the object is the one named by the source's MFrameObjIndex,
// whatever index the caller asks for.
TG_Quarlo* TGClass_DrawSymbolLog::DATA_GetObject(qint32) {
  return FrameObjectByNumber(*this, Source()->MFrameObjIndex());
}

void TGClass_DrawSymbolLog::MFrameGetUsedObjects(TStringList& IDList) {
  AddFrameObjectIndex(*this, Source()->MFrameObjIndex(), IDList);
}

TGClass_LoadedQuarloObject* TGClass_DrawSymbolLog::SymbolObject() { return LoadedFrameObject(*this); }

void TGClass_DrawSymbolLog::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  ReportNothingFound(*this, ProblemInfo, FSymbolLogPictures != nullptr, 1508);
}

// Both depth limits are set to 0, so the column asks for no depth range of its own. Without
// pictures the result is false, though the width is still filled in.
bool TGClass_DrawSymbolLog::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  ObjXWide = ColumnWidth(AUserWide, 20, 20);
  ObjYBeg = 0;
  ObjYEnd = 0;
  return HasPict();
}

// Clears the style bits 4 and 16 together (mask 20).
void TGClass_DrawSymbolLog::CheckStyle() { RemoveStyle(kMoveVertical); }

// The old pictures go first, so each early return leaves the element without pictures instead of
// with those of a former object or setting.
void TGClass_DrawSymbolLog::CreateElementPictures() {
  FSymbolLogPictures.reset();
  TGClass_LoadedQuarloObject* object = SymbolObject();
  if (!object) return;
  IQuarloLogPictures& source = LogPictures();
  const QString table = GetFinalLogDataTableDesc(Source()->DataSource());
  const QString dataSource = GetFinalLogDataSourceDesc(Source()->DataSource());
  const TLogTableInfo info = source.TableInfo(*object, table, dataSource, INFO_UnitSystem());
  if (!info.Found) return;
  // A SymbolLogTRC other than 0 overrides the standard reported with the table; 0 means follow the
  // table.
  FLanguageID = Source()->SymbolLogTRC() != 0 ? Source()->SymbolLogTRC() : info.Standard;
  // The list is filled in a local pointer and handed over only when it holds something. HasPict,
  // GetProblemInfo and CalcDraw can therefore take a non-null FSymbolLogPictures as "there is
  // something to draw".
  auto pics = std::make_unique<gp::TQOG_SymbolLogPictures>();
  if (!source.SymbolLogPictures(*object, dataSource, Source()->GroupCode(), Source()->UseComponentData(), FLanguageID,
                                *pics) ||
      pics->Count() == 0)
    return;
  FSymbolLogPictures = std::move(pics);
  // The angle and the depth factor go through the same rescaling call, one after the other, before
  // the elevation shift is applied to the result.
  if (UseAngleInGraphic()) FSymbolLogPictures->RecalcBoreholeAngle(GetAngleFactorFromFrame());
  if (UseDepthFactorInGraphic()) FSymbolLogPictures->RecalcBoreholeAngle(GetDepthFactorFromFrame());
  if (double highest = 0; DATA_MFrameUseElevation(highest))
    FSymbolLogPictures->RecalcElevation(highest - DATA_GetElevation());
}

void TGClass_DrawSymbolLog::CalcDraw() {
  AddRectToUpdNew(CalculateScreenRefreshRectangle());
  CalcOK = false;
  CalcError = 0;
  // CalcOK needs both: pictures of its own and a calculated master, because the page limits used
  // for drawing are the master's.
  if (FSymbolLogPictures) CalcOK = MasterCalculated(*this);
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw();
}

void TGClass_DrawSymbolLog::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                         const TQL_DrawOptions& DrawOpt) {
  LastErrorFrameColor = -1;
  LastDrawnPictures.clear();
  TGClass_GraphicElementar* master = CALC_GetMaster();
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (master && CalcOK && scale) {
    const double s = scale->GetGraphicOutScaleUCS(master->INFO_GetDepthUnitSymbol());
    // An unusable scale ends the drawing without a frame. The check also protects the depth
    // conversion below from a scale of 0.
    if (!(std::isfinite(s) && s > 0) || !FSymbolLogPictures) return;
    QString signTable, symbolTable;
    SignSymbolTables(FLanguageID, signTable, symbolTable);
    const qint32 page = GetGraphActPage();
    const double beg = master->GetPageBeg(page), end = master->GetPageEnd(page);
    TGClass_GraphicBasic* b = GetBasic();
    // The symbols take half the column width and start a quarter in: XPos 100 and XWide 40 give x
    // = 110 and a width of 20.
    const qint32 x = b->XPos() + b->XWide() / 2 - b->XWide() / 4;
    const qint32 width = b->XWide() / 2;
    LastSymbolAxis = x;
    LastSymbolWidth = width;
    TG_Quarlo* group = CheckExportBlock(ParentClass, QString());
    for (qint32 i = 0; i < FSymbolLogPictures->Count(); ++i) {
      const gp::TQOG_SymbolLogPicture* pic = FSymbolLogPictures->At(i);
      qint32 top = 0, bottom = 0;
      if (!CalculateLayerY(beg, end, pic->PictureTop, pic->PictureBottom, s, top, bottom, false)) continue;
      // One symbol of the library is shown once: on the page of its bottom depth.
      if (pic->ConsistencyRefs[0].DrawType == kOneSymbol &&
          !((pic->PictureBottom > beg || SameDepth(pic->PictureBottom, beg)) &&
            (pic->PictureBottom < end || SameDepth(pic->PictureBottom, end))))
        continue;
      LastDrawnPictures.append(i);
      DrawKons(DrawDC, group, World, b->Layer(), QStringLiteral("SYMBOLLOG"), DrawOpt.OutDest == QLDT_Screen, x, top,
               bottom, width, width, pic->ConsistencyRefs, symbolTable, signTable, SymbolLogParams()->GetLineType());
    }
    // A calculated column ends here even when no layer falls on this page, so an empty page shows
    // no error frame.
    return;
  }
  // Inside the object layer of a section this column shows no frame for its object at all.
  if (ShowNoDataFrame(DrawOpt) && SymbolObject() && ElementInSectionObjectLayer()) return;
  DrawNoContentFrame(*this, DrawDC, World, DrawOpt, FSymbolLogPictures != nullptr, LastErrorFrameColor);
}

void TGClass_DrawSymbolLog::DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World,
                                     qint32 ActCorner, qint32 ByX, qint32 ByY) {
  if (!DrawsOwnFaks(*this, FaksDC, FaxMode, World, ActCorner, ByX, ByY)) return;
  const TIntRect m = DrawFaksEdges(*this, *FaksDC, World, ByX, ByY);
  World.Ellipse(*FaksDC, m.Left, m.Top, m.Right, m.Bottom);
}

void TGClass_DrawSymbolLog::LEGEND_AddItems(qint32 ItemTypes, TG_Quarlo* DestinationItems) {
  auto* items = QuarloDynCast<TGClass_LegendItems>(DestinationItems);
  // ItemTypes is a bit set in which legit_Consistency is a bit number, not a mask, hence the
  // shift.
  if (!items || !(ItemTypes & (1 << legit_Consistency)) || !FSymbolLogPictures || !Source()->ShowInLegend()) return;
  QString signTable, symbolTable;
  SignSymbolTables(FLanguageID, signTable, symbolTable);
  for (qint32 i = 0; i < FSymbolLogPictures->Count(); ++i)
    items->AddConsistencyLegendSymbol(FSymbolLogPictures->At(i)->ConsistencyRefs, signTable,
                                      SymbolLogParams()->GetLineType());
}
