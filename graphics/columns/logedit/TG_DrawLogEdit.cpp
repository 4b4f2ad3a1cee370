// What the borehole log offers the graphic editor and the legend: the layer rectangles on
// the page, picking the layer under the mouse, snapping to layer boundaries, collecting
// layer intervals for the section tool, the position point, the lists and parameter trees
// of its property frames, the layer preview set-up, and the legend items of its layers and
// of the columns beside it.

#include <algorithm>
#include <cmath>

#include "config/TG_TranslationTypes.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/elements/TG_SectionTool.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace gp = SV_GraphicPics;

namespace {
// Checked for x and y separately, so the catch area is a square around the mouse.
constexpr qint32 kSnapTolerance = 20;
// The masks turn a legend category number into the bit that LEGEND_AddItems is called with, one
// category per call.
constexpr qint32 kConsistencyBit = 1 << legit_Consistency;
constexpr qint32 kSamplesBit = 1 << legit_Samples;
constexpr qint32 kGroundwaterBit = 1 << legit_Groundwater;

// All four edges count as inside, so a point on the boundary shared by two layers lies in both;
// the caller's order decides which one wins.
bool Contains(const TIntRect& R, const QPoint& P) {
  return P.x() >= R.Left && P.x() <= R.Right && P.y() >= R.Top && P.y() <= R.Bottom;
}

qint32 RoundUnits(double x) {
  if (!std::isfinite(x)) return 0;
  // Clamped before the cast, because converting a double outside the integer range is undefined.
  // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
  return qint32(std::clamp(std::round(x), -1.0e9, 1.0e9));
}

constexpr qint32 PR_Borehole = 23, PR_DrawGWater = 78, PR_Piezo = 81, PR_DocManager = 157;
// The table types of the data-source list, in the order offered.
constexpr qint32 kListTableTypes[] = {9, 8, 31, 4, 27, 15, 32, 5, 28, 6, 29, 7, 30};

bool SameCode(const QString& AType, std::initializer_list<const char*> ACodes) {
  for (const char* c : ACodes)
    if (AType.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Appends copies of the items of ASource (compacted) behind those of ADestination.
void AppendCompacted(TGClass_LegendItems& ADestination, TGClass_LegendItems& ASource) {
  // Compacted before the count is read, so a list that is empty afterwards adds nothing.
  ASource.Compact();
  if (ASource.ItemCount() > 0) ADestination.AddCollectionClassItems(&ASource);
}
}  // namespace

// Pairs each rectangle with its layer index, because layers outside the page are left out and the
// position in the list is therefore not the index. The result is empty when nothing is calculated,
// the scale is missing or not positive, or the log is not on the active page. Hit testing and
// snapping both build on it.
QList<std::pair<qint32, TIntRect>> TGClass_DrawLog::LayerRectangles(bool ForSnapping) {
  QList<std::pair<qint32, TIntRect>> rects;
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  const qint32 page = GetGraphActPage();
  const double s = OutScale();
  if (!CalcOK || !FLayerPics || !scale || !(s > 0) || !DRAW_IsOnPage(page)) return rects;
  const TGClass_GraphicBasic* b = GetBasic();
  qint32 left = 0, right = 0;
  if (IsTable()) {
    left = b->XPos();
    right = b->XPos() + b->XWide();
  } else {
    left = b->BeginPX();
    // Snapping uses only the band TRCBSWide wide, so that its right corners lie on the edge of
    // that band; picking reaches on to InnerRight.
    right = ForSnapping ? b->BeginPX() + TRCBSWide : b->XPos() + InnerRight;
  }
  TFlexPages* pages = CALC_GetFlexPages();
  // Without a page division of its own to go by, the log cuts its layers by the depth range of the
  // page. Otherwise the flexible pages name the first and last layer directly.
  if (!IsMaster || scale->UserBreak() || !pages) {
    const double beg = GetPageBeg(page), end = GetPageEnd(page);
    for (qint32 i = 0; i < PictCount(); ++i) {
      qint32 top = 0, bottom = 0;
      if (!CalculateLayerY(beg, end, PictHG(i), PictLG(i), s, top, bottom, false)) continue;
      rects.append({i, TIntRect{left, top, right, bottom}});
    }
    return rects;
  }
  // Both ends are limited to existing layers; with no layers, last becomes -1 and the list stays
  // empty.
  const qint32 first = std::max(0, pages->BeginPic(page)), last = std::min(PictCount() - 1, pages->EndPic(page));
  if (first > last) return rects;
  // Positions are measured from the top of the page's first layer, which lies at YPos. With that
  // top at 12, s at 0.01 and YPos at 100, a layer from 14 to 17 spans 300 to 600. Equal depths
  // round to the same y, so adjoining layers meet without a gap.
  const double t = PictHG(first);
  for (qint32 i = first; i <= last; ++i)
    rects.append({i, TIntRect{left, b->YPos() + RoundUnits((PictHG(i) - t) / s), right,
                              b->YPos() + RoundUnits((PictLG(i) - t) / s)}});
  return rects;
}

void TGClass_DrawLog::GetRightInfo(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, TQL_RightInfo& RightInfo) {
  TGClass_GraphicElementar::GetRightInfo(ThePage, MousePnt, RightInfo);
  for (const auto& [index, rect] : LayerRectangles(false))
    if (Contains(rect, MousePnt)) {
      // Counted from 1, so that FindSectionToolLayer can take anything below 1 as no layer hit.
      // The base class has filled RightInfo before, and its values stay when no layer contains the
      // mouse.
      RightInfo.RightIParam = index + 1;
      RightInfo.RightRect = rect;
      RightInfo.RightDParam = GetLayerDataSourceDesc();
      return;
    }
}

// Looks for the nearest snap point among the corners of the layer boundaries and, where log lines
// are drawn, their middle. SPoint is written only when a candidate lies within the tolerance, that
// is, when the result is true.
bool TGClass_DrawLog::SnapPoint(TGClass_GraphicPage*, const QPoint& MousePnt, QPoint& SPoint) {
  bool edges = false, centre = false;
  if (IsTable()) {
    edges = Graphic()->LogTable()->TableType() == dlogtt_table;
  } else {
    edges = Layers()->DrawLayers() && Layers()->MainLayers()->DrawMainLayers();
    centre = Graphic()->LogSpecialElements()->LogLines()->DrawLines();
  }
  if (!edges && !centre) return false;
  const QList<std::pair<qint32, TIntRect>> rects = LayerRectangles(true);
  if (rects.isEmpty()) return false;
  QList<qint32> ys;
  for (const auto& r : rects) ys << r.second.Top << r.second.Bottom;
  const qint32 page = GetGraphActPage();
  if (page > 1)
    for (qint32& y : ys) y += GetBasic()->BasePY();
  // All rectangles of one call share left and right, so the first one stands for all.
  const qint32 left = rects.first().second.Left, right = rects.first().second.Right;
  bool found = false;
  qint64 best = 0;
  for (qint32 y : ys) {
    QList<QPoint> candidates;
    if (edges) candidates << QPoint(left, y) << QPoint(right, y);
    if (centre) candidates << QPoint(left + (right - left) / 2, y);
    for (const QPoint& c : candidates) {
      if (std::abs(c.x() - MousePnt.x()) > kSnapTolerance || std::abs(c.y() - MousePnt.y()) > kSnapTolerance) continue;
      // Squared distances are enough for comparing. With the mouse at (100, 100), (90, 110) scores
      // 200 and beats (115, 100) with 225, while (121, 100) has already been dropped by the
      // tolerance.
      const qint64 dx = c.x() - MousePnt.x(), dy = c.y() - MousePnt.y(), d = dx * dx + dy * dy;
      // Ties go to the later candidate.
      if (!found || d <= best) {
        SPoint = c;
        best = d;
        found = true;
      }
    }
  }
  return found;
}

// Keeps one interval per log in the section tool. The first click stores the hit layer together
// with the sign data it is drawn with; further clicks need Shift and extend, shorten or remove the
// interval. False means that the click changed nothing.
bool TGClass_DrawLog::FindSectionToolLayer(TQO_SectionTool& ASectionTool, TGClass_GraphicPage* ThePage,
                                           const QPoint& MousePnt, bool ShiftPress) {
  TQL_RightInfo hit;
  GetRightInfo(ThePage, MousePnt, hit);
  if (hit.RightIParam < 1 || !FLayerPics) return false;
  TQO_SectionToolItem* item = ASectionTool.FindItem(this);
  if (item) {
    if (!ShiftPress) return false;
    // A reference into the stored item: the assignments below change the selection itself.
    TIntRect& a = item->RightInfo.RightRect;
    const TIntRect& h = hit.RightRect;
    // Reported once with the old extent and once with the new one, so that an area the interval
    // gives up is covered too.
    AddRectToUpdNew(a);
    // The comparisons are strict, so a neighbour that only touches the interval does not overlap
    // and extends it.
    const bool overlap = a.Top < h.Bottom && h.Top < a.Bottom;
    bool remove = false;
    if (!overlap) {
      // Layers in between are taken in as well: 100 to 200 and a click on 300 to 400 give 100 to
      // 400.
      a.Top = std::min(a.Top, h.Top);
      a.Bottom = std::max(a.Bottom, h.Bottom);
    } else if (a.Top == h.Top) {
      // The topmost layer is cut off: 100 to 400 less 100 to 200 leaves 200 to 400. If it was the
      // only layer, nothing is left and the item goes.
      a.Top = h.Bottom;
      remove = a.Top >= a.Bottom;
    } else if (a.Bottom == h.Bottom) {
      a.Bottom = h.Top;
      remove = a.Top >= a.Bottom;
    } else {
      // A layer in the middle cannot be taken out without splitting the interval, so the whole
      // selection is dropped.
      remove = true;
    }
    AddRectToUpdNew(a);
    // Must come last, since a refers into the item being freed.
    if (remove) ASectionTool.SectionToolItems.FreeItem(item);
    return true;
  }
  auto* added = new TQO_SectionToolItem;
  added->GraphicElement = this;
  added->RightInfo = hit;
  added->LayerSign = FLayerPics->At(hit.RightIParam - 1)->FillSign;
  // The library the column is drawn with: a layer query's own when the signs come from one.
  QString symbols;
  // The call delivers both tables; only the sign table is kept with the item.
  GetSignSymbolTables(added->SignTab, symbols);
  added->SignMergeTRC = FSignMergeTRC;
  added->BreakProz = FLayerPics->BreakProz;
  ASectionTool.SectionToolItems.Insert(added);
  AddRectToUpdNew(hit.RightRect);
  return true;
}

void TGClass_DrawLog::SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) {
  // Has to run first, because the offsets below are added to the point it sets. Tables keep that
  // point as it is.
  TGClass_GraphicElementar::SetPosPoint(AMode, ActCorner, ByX, ByY);
  if (IsTable()) return;
  TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_GraphicBasic* b = GetBasic();
  if (!page || !b) return;
  TQL_ObjPKoord& p = page->ObjPosPoint;
  // Moves the point to the middle of the TRCBSWide band.
  p.ObjPointX1 += b->BasePX() + TRCBSWide / 2;
  p.ObjPointY1 += b->BasePY();
  // The W coordinates are derived again from the shifted point; otherwise the two pairs would
  // disagree.
  p.ObjPointWX1 = page->GetWX(p.ObjPointX1);
  p.ObjPointWY1 = page->GetWY(p.ObjPointY1);
}

QString TGClass_DrawLog::TabList_GetInfoHint(qint32) { return ResStr(2715); }

// Fills the data-source list in the order in which it is offered. The borehole entry is there even
// without a loaded object; the others depend on the object.
void TGClass_DrawLog::TabList_AddListItems(TG_Quarlo*, qint32, TStrings& List) {
  TabList_AddListItem(List, u'(' + ResStr(1038) + u')', PR_Borehole);
  TGClass_LoadedQuarloObject* object = LogObject();
  if (!object) return;
  IQuarloLogPictures& source = LogPictures();
  source.LayerTableEntries(*object, List);
  if (const QString groundwater = source.TableDisplayName(*object, QStringLiteral("ONGRUNDW")); !groundwater.isEmpty())
    TabList_AddListItem(List, groundwater, PR_DrawGWater);
  for (qint32 type : kListTableTypes) source.TableEntriesOfType(*object, type, List);
  // Adds nine numbered entries whose codes are padded to four digits, from [ABRT0001] to
  // [ABRT0009].
  if (source.HasTableOfType(*object, 6))
    for (int i = 1; i <= 9; ++i)
      TabList_AddListItem(List,
                          ResStr(3248) + u' ' + QString::number(i) + QStringLiteral(" [ABRT") +
                              QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')) + u']',
                          PR_Piezo);
  TabList_AddListItem(List, ResStr(2857) + QStringLiteral(" [>DOC]"), PR_DocManager);
}

bool TGClass_DrawLog::BuildParameterTree(TG_Quarlo*, qint32, TGClass_QuarloTree* Tree, QString& InfoHint) {
  InfoHint = ResStr(2715);
  TGClass_LoadedQuarloObject* object = LogObject();
  // True is returned here too: the hint is set and the tree simply gets no parameters.
  if (!object || !Tree) return true;
  // Query texts take precedence, so a picture log that uses them is offered the parameters of the
  // query.
  const TLogParameterSource kind = UsesQueryTexts()  ? TLogParameterSource::QueryTexts
                                   : IsPictureLog() ? TLogParameterSource::PictureLog
                                                    : TLogParameterSource::LayerTable;
  LogPictures().AddParameters(*object, kind, GetLayerTableDesc(), Tree);
  return true;
}

// Sets the log up in three steps whose order matters: reset, copy from the template, then the
// fixed preview settings, which therefore override what was copied. Without a template, defaults
// chosen by object type follow.
void TGClass_DrawLog::LayerPreview_Init(const QString& AObjectTypeDescriptor, const QString& ADrawTableDescriptor,
                                        qint32 ATranslationID, TGClass_GraphicElementar* ATemplateLog) {
  TGClass_Log* params = LogParams();
  params->ResetProperties();
  TGClass_DrawLog* templ = QuarloDynCast<TGClass_DrawLog>(ATemplateLog);
  // A log given as its own template has just been reset and holds nothing to copy, so it is
  // treated as having none.
  if (templ == this) templ = nullptr;
  if (templ) {
    params->LogDataSource()->AssignClass(templ->LogParams()->LogDataSource());
    params->LogGraphic()->AssignClass(templ->LogParams()->LogGraphic());
    params->LogText()->AssignClass(templ->LogParams()->LogText());
  }
  // Limited before narrowing, since 256 would otherwise wrap round to 0.
  const quint8 standard = quint8(std::clamp<qint32>(ATranslationID, 0, 255));
  params->LogDataSource()->SetDataSource(ADrawTableDescriptor);
  Graphic()->SetDrawType(dlogdt_Borhole);
  Layers()->SetLogWidthAuto(false);
  Layers()->SetLogTRC(standard);
  if (!templ) Graphic()->SubLayers()->SetDrawSubLayers(true);
  TextOptions()->SetDrawDepth(false);
  TextOptions()->SetDrawData(false);
  TextMacro()->SetIgnoreUnknownFields(true);
  TextOptions()->SetTextTRC(standard);
  // The text type and sign levels below are defaults and would overwrite the template's own.
  if (templ) return;
  TextMacro()->SetTextType(TWB_WhatText::Klartext);
  // For these object types the main layers and the sub-layers get the same merged sign level.
  if (SameCode(AObjectTypeDescriptor, {"ABDBHLUG", "ALGBRLP"}))
    for (TGClass_LayerSignLevel* level :
         {Graphic()->MainLayers()->LayerSignLevel(),
          Graphic()->SubLayers()->SubLayersRAVO()->SubLayersRAVOLayers()->AreaSignLevel()}) {
      level->SetLevelType(dlogsl_merge);
      level->SetBackColorLevel(2);
      level->SetSignLevel(1);
    }
  // Has to follow the Klartext default above, which it replaces for these types.
  if (SameCode(AObjectTypeDescriptor, {"Q1BORLOG", "GTBORLOG", "UGBORLOG"}))
    TextMacro()->SetTextType(TWB_WhatText::DIN);
}

QString TGClass_DrawLog::LayerPreview_TextMacro() {
  const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
  PrepareCalculation(world);
  return TextMacro()->GetTextMacro();
}

QString TGClass_DrawLog::GetBoreholeVersionName() {
  TGClass_LoadedQuarloObject* object = LogObject();
  return object ? LogPictures().LayerVersionName(*object, GetLayerDataSourceDesc()) : QString();
}

// Each LEGEND_FinalCalculation assigns a new list, so a pointer fetched earlier no longer shows
// the current legend.
TG_Quarlo* TGClass_DrawLog::LEGEND_GetItems() { return FLegendItems.get(); }

// Rebuilds the legend from the calculated layers, components, wells and neighbouring columns. Main
// signs go straight into FLegendItems, while every other kind is gathered in a list of its own and
// appended at the end, so the kinds stay together although they are met layer by layer. Without
// layers the legend is an empty list, not a null one.
void TGClass_DrawLog::LEGEND_FinalCalculation() {
  FLegendItems = TGClass_LegendItems::CreateRoot();
  if (!FLayerPics || FLayerPics->Count() == 0) return;
  // The tables the column is drawn with: a layer query's signs come from its own library.
  QString signTable, symbolTable;
  GetSignSymbolTables(signTable, symbolTable);
  TQuarloPtr<TGClass_LegendItems> subSigns = TGClass_LegendItems::CreateRoot();
  TQuarloPtr<TGClass_LegendItems> componentSymbols = TGClass_LegendItems::CreateRoot();
  TQuarloPtr<TGClass_LegendItems> consistency = TGClass_LegendItems::CreateRoot();
  TQuarloPtr<TGClass_LegendItems> samples = TGClass_LegendItems::CreateRoot();
  TQuarloPtr<TGClass_LegendItems> groundwater = TGClass_LegendItems::CreateRoot();
  TQuarloPtr<TGClass_LegendItems> filters = TGClass_LegendItems::CreateRoot();
  const bool subLayers = Layers()->SubLayers()->DrawSubLayers();
  TGClass_LogPlasticity* plasticity = Graphic()->LogSpecialElements()->LogPlasticity();
  for (qint32 i = 0; i < FLayerPics->Count(); ++i) {
    const gp::TSVO_LayerPic* pic = FLayerPics->At(i);
    const TLayerSign& sign = pic->FillSign;
    // The count is capped at 4 here, and at 6 for the sub-signs, whatever the sign reports.
    for (qint32 m = 0; m < std::min<qint32>(sign.MainLegendSignsC, 4); ++m)
      FLegendItems->AddSignOutLineItem(sign.MainLegendSigns[m].LegendText, legit_LayerMainSign, signTable,
                                       sign.MainLegendSigns[m]);
    if (subLayers && pic->SubPics)
      for (qint32 c = 0; c < pic->SubPics->Count(); ++c) {
        const gp::TSVO_ComponentPic* part = pic->SubPics->At(c);
        // A component without a positive Anteil or without a main sign gives no entry.
        if (part->Anteil <= 0 || part->FillSign.MainLegendSignsC < 1) continue;
        TLegendSign legend = part->FillSign.MainLegendSigns[0];
        // The component's own text goes before that of its sign.
        FLegendItems->AddSignOutLineItem(part->LegendText.isEmpty() ? legend.LegendText : part->LegendText,
                                         legit_LayerMainSign, signTable, legend);
      }
    for (qint32 n = 0; n < std::min<qint32>(sign.SubLegendSignsC, 6); ++n) {
      const TLegendSign& sub = sign.SubLegendSigns[n];
      // With dlogst_nen sub-signs are listed among the main signs, with dlogst_merge in their own
      // group; any other setting leaves them out.
      if (FSignMergeTRC == dlogst_nen)
        FLegendItems->AddSignOutLineItem(sub.LegendText, legit_LayerMainSign, signTable, sub);
      else if (FSignMergeTRC == dlogst_merge)
        if (TGClass_SignOutLine* item =
                subSigns->AddSignOutLineItem(sub.LegendText, legit_LayerSubSign, signTable, sub)) {
          // A sub-sign is shown as the help sign of an empty vector sign of the log's table.
          TGClass_MergedSign* defs = item->Sign()->SignDefs();
          // Cleared first, as clearing later would undo the settings that follow.
          defs->Clear();
          defs->SetSignTab(signTable);
          defs->SetSignType(FTQL_Vector);
          // The legend signs can outnumber SubSigns; from there on the index comes from the legend
          // sign itself.
          defs->HelpSign()->SetIndex(quint16(n < sign.SubSignsC ? sign.SubSigns[n].Index : sub.SignIndex1));
        }
    }
    if (plasticity->DrawPlasticity() && plasticity->ShowInLegend())
      consistency->AddConsistencyLegendSymbol(pic->Konsistenz, signTable, plasticity->LineType());
  }
  // The components of the standard of the object's type (the same for every layer).
  TGClass_SubLayers* sub = Layers()->SubLayers();
  if (subLayers && FComponentPics && LogObject()) {
    // The type is set before the component settings are read below, so that they are those of this
    // object type.
    sub->SetConfigTypeByDesc(LogPictures().ObjectType(*LogObject()));
    for (qsizetype i = 0; i < FComponentPics->Count(); ++i) {
      const gp::TSVO_ComponentPic* c = FComponentPics->At(i);
      // Symbols are gathered separately, whereas area components join the main signs and need a
      // positive Anteil and a sign.
      if (c->DrawType == gp::svocdt_symbol) {
        if (sub->GetDrawSymbolComponents())
          componentSymbols->AddComponentLegendSymbol(symbolTable, c->LegendText, c->SymbolNr, sub->GetSymbolXWide(),
                                                     sub->GetSymbolYWide(), sub->GetSymbolSignOutLine());
      } else if (sub->GetDrawAreaComponents() && c->Anteil > 0 && c->FillSign.MainLegendSignsC > 0) {
        FLegendItems->AddSignOutLineItem(c->LegendText, legit_LayerMainSign, signTable,
                                         c->FillSign.MainLegendSigns[0]);
      }
    }
  }
  if (Graphic()->LogSpecialElements()->LogFilters()->DrawFilters() && FWellPics)
    for (qint32 i = 0; i < FWellPics->Count(); ++i) {
      const gp::TSVO_WellPic* f = FWellPics->At(i);
      filters->AddFilterLegendSymbol(TLegendWellPic{f->LegendText, f->FillSign}, signTable);
    }
  IQuarloGraphicGroup* group = nullptr;
  // Inside a section object layer the neighbours are not asked.
  if (!ElementInSectionObjectLayer() && GetGraphicGroupInterface(group) && group)
    if (TGClass_GraphicObjects* objects = group->GetGroupObjects())
      for (qint32 i = 0; i < objects->ElementCount(); ++i) {
        TGClass_GraphicElementar* e = objects->Element(i);
        if (!e || e == this) continue;
        // The low byte of the identifier gives the kind; the upper bits must be masked off before
        // comparing.
        const quint16 kind = e->GetBasic()->GetIdent() & 0xFF;
        if (kind != QLOT_DrawGWater && kind != QLOT_DrawSamples && kind != QLOT_DrawSymbolLog) continue;
        // Each neighbour is asked once per category, so that its items land in the matching list.
        e->LEGEND_AddItems(kConsistencyBit, consistency.get());
        e->LEGEND_AddItems(kSamplesBit, samples.get());
        e->LEGEND_AddItems(kGroundwaterBit, groundwater.get());
      }
  // Each list is compacted by itself before joining, which keeps the groups in the fixed order of
  // the loop below, behind the main signs.
  FLegendItems->Compact();
  for (TGClass_LegendItems* list :
       {subSigns.get(), componentSymbols.get(), consistency.get(), filters.get(), groundwater.get(), samples.get()})
    AppendCompacted(*FLegendItems, *list);
}
