// The editor's state machine of the graphic document: a press starts creating an element,
// taking a handle, dragging the selection or a rubber band; moves update the overlay state
// that the editor view draws; the release applies the change with its undo step.

#include <QHash>
#include <QPainter>

#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/pictures/TG_DrawEllipse.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicEditTools.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/reports/TG_DrawReport.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"

using namespace graphicedit;

namespace {

constexpr quint16 QX_NoObject = 1059;     // "no object"
constexpr quint16 QX_NObjects = 1060;     // "%d Objects"
// Upper limit for the points of one polyline. The click path and the Ctrl-press insertion of the
// point editor both test it before they add, so neither takes a line beyond 8192 points.
constexpr qint32 MaxPolyPoints = 8192;

// Maps an element kind to the class that is instantiated for it. The table is built on the first
// call and handed out by reference, so RegisterCreatableElement can add or replace entries later.
// A kind also needs a case in CreationOf before CreateByTool makes it; an entry here alone is not
// enough.
QHash<quint16, TG_QuarloClass>& CreatableTable() {
  static QHash<quint16, TG_QuarloClass> table = [] {
    QHash<quint16, TG_QuarloClass> t;
    t.insert(QLOT_DrawRectangle, TGClass_DrawRectangle::StaticClass());
    t.insert(QLOT_DrawCircle, TGClass_DrawCircle::StaticClass());
    t.insert(QLOT_DrawText, TGClass_DrawText::StaticClass());
    t.insert(QLOT_DrawLine, TGClass_DrawLine::StaticClass());
    t.insert(QLOT_DrawPolyLine, TGClass_DrawPolyLine::StaticClass());
    t.insert(QLOT_DrawSymbol, TGClass_DrawSymbol::StaticClass());
    t.insert(QLOT_SObjectFrame, TGClass_SObjectFrame::StaticClass());
    t.insert(QLOT_MObjectFrame, TGClass_MObjectFrame::StaticClass());
    t.insert(QLOT_DrawGraphicLegend, TGClass_DrawGraphicLegend::StaticClass());
    t.insert(QLOT_DrawLog, TGClass_DrawLog::StaticClass());
    t.insert(QLOT_DrawWell, TGClass_DrawWell::StaticClass());
    t.insert(QLOT_DrawDepthScale, TGClass_DrawDepthScale::StaticClass());
    t.insert(QLOT_DrawGWater, TGClass_DrawGWater::StaticClass());
    t.insert(QLOT_DrawSamples, TGClass_DrawSamples::StaticClass());
    t.insert(QLOT_DrawVarText, TGClass_DrawVarText::StaticClass());
    t.insert(QLOT_DrawEllipse, TGClass_DrawEllipse::StaticClass());
    t.insert(QLOT_DrawPicture, TGClass_DrawPicture::StaticClass());
    t.insert(QLOT_DrawDataSequence, TGClass_DrawDataSequence::StaticClass());
    t.insert(QLOT_DrawSymbolLog, TGClass_DrawSymbolLog::StaticClass());
    t.insert(QLOT_DrawVarPicture, TGClass_DrawVarPicture::StaticClass());
    t.insert(QLOT_DrawQXChart, TGClass_DrawQXChart::StaticClass());
    t.insert(QLOT_DrawReport, TGClass_DrawReport::StaticClass());
    return t;
  }();
  return table;
}

// The creation table: whether the kind needs a single selected group, its minimum sizes
// (-1: the element's own), a fixed width, whether it takes the frame's height at YPos 0,
// and the style bits it loses.
struct TCreation {
  bool NeedsGroup = false;
  // In page units, like XWide. CreateByTool tests for >= 0, so a 0 in the table would be applied
  // as a real size; only a negative value leaves the element's own.
  qint32 MinX = -1, MinY = -1;
  qint32 XWide = -1;
  bool FrameHeight = false;
  quint16 RemoveStyle = 0;
};

// Fills C and returns true for a kind the mouse can create; for other kinds C stays as it was.
// Each case assigns a whole TCreation, so the values left out go back to their defaults. The depth
// scale, for example, gets a minimum of 50 by 200, the fixed width 100 and the frame's height, and
// loses vertical moving and both scalings; groundwater differs only in keeping its horizontal
// scaling.
bool CreationOf(quint16 Kind, TCreation& C) {
  switch (Kind) {
    case QLOT_DrawLog:
    case QLOT_DrawWell: C = {true, 400, 200}; return true;
    case QLOT_DrawDepthScale: C = {true, 50, 200, 100, true, quint16(gs_MoveV | gs_ScaleV | gs_ScaleH)}; return true;
    case QLOT_DrawGWater: C = {true, 50, 200, 100, true, quint16(gs_MoveV | gs_ScaleV)}; return true;
    case QLOT_DrawSamples: C = {true, 100, 200}; return true;
    case QLOT_DrawVarText:
    case QLOT_DrawVarPicture:
    case QLOT_DrawQXChart:
    case QLOT_DrawGraphicLegend: C = {true}; return true;
    case QLOT_DrawRectangle:
    case QLOT_DrawEllipse:
    case QLOT_DrawCircle:
    case QLOT_DrawText:
    case QLOT_DrawLine:
    case QLOT_DrawPolyLine:
    case QLOT_DrawPicture:
    case QLOT_DrawSymbol: C = {}; return true;
    case QLOT_SObjectFrame:
    case QLOT_MObjectFrame: C = {false, 500, 200}; return true;
    case QLOT_DrawDataSequence: C = {true, 50, 200}; return true;
    case QLOT_DrawSymbolLog: C = {true, 20, 100, 30, true, quint16(gs_MoveV | gs_ScaleV)}; return true;
    case QLOT_DrawReport: C = {true, 30, 10}; return true;
    default: return false;
  }
}

// The edges count as inside, so a press exactly on a group's border still belongs to the group. R
// must have Left <= Right and Top <= Bottom, otherwise no point lies in it.
bool Inside(const TIntRect& R, const QPoint& P) {
  return P.x() >= R.Left && P.x() <= R.Right && P.y() >= R.Top && P.y() <= R.Bottom;
}
// Common edges are allowed: an element that exactly fills the rubber band is within it.
bool RectWithin(const TIntRect& Inner, const TIntRect& Outer) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right && Inner.Bottom <= Outer.Bottom;
}
TIntRect Shifted(const TIntRect& R, qint32 dx, qint32 dy) {
  return TIntRect{R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy};
}
bool IsCreationTool(quint16 Tool) {
  TCreation c;
  return CreationOf(Tool, c);
}
// The lowest byte is red, the next green, the third blue. 0x00FF6060, used for the guides,
// therefore gives red 96, green 96, blue 255, a light blue.
QColor ColorOf(TColorRef C) { return QColor(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF)); }

}  // namespace

// A second registration for the same kind replaces the first one.
void RegisterCreatableElement(quint16 AKind, TG_QuarloClass AClass) { CreatableTable().insert(AKind, AClass); }
// Returns nullptr for a kind without a class; CreateByTool then stops before it touches the
// selection.
TG_QuarloClass CreatableElementClass(quint16 AKind) { return CreatableTable().value(AKind, nullptr); }
// Returns a reference to the one flag that all open graphics share; callers switch snapping by
// assigning to the result.
bool& GraphicEditorSnap() {
  static bool snap = true;
  return snap;
}
// Shared by all graphics, like the snap flag. While it is on, mouse moves with a tool chosen
// report the cursor's page position.
bool& GraphicEditorShowCursor() {
  static bool show = true;
  return show;
}

// Converts view pixels to whole page units. The state machine compares and subtracts points only
// in these units, so when one unit covers several pixels, a mouse move within that unit counts as
// no move.
QPoint TGClass_Graphic::PagePoint(const QPoint& APixels) const {
  return QPoint(RoundToInt32(UIScreenWorld.ConXW(APixels.x())), RoundToInt32(UIScreenWorld.ConYW(APixels.y())));
}
// Two screen pixels in page units at the current zoom, so the value must be asked for again after
// a zoom.
qint32 TGClass_Graphic::TwoPixels() const { return RoundToInt32(UIScreenWorld.ConToW(2)); }
// The reach of a click in page units: the marker width on the screen, but at least 3, so that a
// strong magnification does not shrink it to nothing.
qint32 TGClass_Graphic::CatchDistance() const {
  return qMax(3, RoundToInt32(UIScreenWorld.ConToW(::GraphicOptions().MarkerWide)));
}

// ---- status texts -----------------------------------------------------------------------

void TGClass_Graphic::Q4_OneObjectMessage() {
  if (!Q4_SelectedElement) return;
  // The status bar's position and size texts read the page's position of the element.
  Q4_SelectedElement->SetPosPoint(1, 0, 0, 0);
  qint32 layer = Q4_SelectedElement->GetBasic()->Layer();
  // Name and layer name are joined by a tab. The text must be stored before the message goes out,
  // because the message itself carries none.
  CurrentElementName = Q4_SelectedElement->GetObjName() + u'\t' + Q4_SelectedElement->GetLayerName(layer);
  SendGraphicMessage(gmc_StatusText, 0);
  SendGraphicMessage(gmc_Selection, 1);
}

// Renews the text only: no position report and no selection message, for cases where the name
// changed but the selection did not, such as a polyline that gained a point.
void TGClass_Graphic::Q4_RefreshSelectedObjName() {
  if (!Q4_SelectedElement) return;
  qint32 layer = Q4_SelectedElement->GetBasic()->Layer();
  CurrentElementName = Q4_SelectedElement->GetObjName() + u'\t' + Q4_SelectedElement->GetLayerName(layer);
  SendGraphicMessage(gmc_StatusText, 0);
}

void TGClass_Graphic::Q4_NoObjectMessage() {
  // The tab stays although there is no layer name, so that the text keeps its two parts.
  CurrentElementName = ResStr(QX_NoObject) + u'\t';
  SendGraphicMessage(gmc_StatusText, 0);
  PostGraphicMessage(gmc_Selection, 0);
}

void TGClass_Graphic::Q4_MoreThenOneObjectMessage() {
  // Reads Q4_CountSelected, which must be up to date before the call.
  CurrentElementName = ResStrFmt(QX_NObjects, {Q4_CountSelected}) + u'\t';
  SendGraphicMessage(gmc_StatusText, 0);
  PostGraphicMessage(gmc_Selection, 3);
}

void TGClass_Graphic::Q4_StatusTexts() {
  if (Q4_CountSelected == 0)
    Q4_NoObjectMessage();
  else if (Q4_CountSelected == 1)
    Q4_OneObjectMessage();
  else
    Q4_MoreThenOneObjectMessage();
}

// Q4_SelectedElement must already be set: Q4_OneObjectMessage returns without a message when it is
// nullptr.
void TGClass_Graphic::Q4_SelectionChangedToOne() {
  if (Q4_MultiSelected) Q4_MultiSelected->ClearSelection();
  Q4_CountSelected = 1;
  Q4_OneObjectMessage();
}

void TGClass_Graphic::Q4_CoordChangedUnknown() {
  if (Q4_SelectedElement) {
    // The position report of the moved element first, so that the status bar's position
    // and size texts follow it (moves by typed coordinates come here).
    Q4_SelectedElement->SetPosPoint(1, 0, 0, 0);
    Q4_OneObjectKoordMessage();
  } else
    PostGraphicMessage(gmc_Selection, 3);
}

// With two or more elements selected, the position is the top left of their common rectangle plus
// the offset of the running drag, because the elements themselves stay in place until the release.
// With Left 100 and a drag of 25 the text is that of 125. In the other cases the page's own
// position texts are used.
QString TGClass_Graphic::GetStatusPanelPosText() const {
  const TGClass_GraphicPage* page = GetGraphicPage();
  TIntRect r;
  // The order of the tests matters: Q4_MultiSelected is used only with a count of at least 2, and
  // r is valid only after GetExtRSumme returned true.
  if (Q4_SelectedElement || Q4_CountSelected < 2 || !Q4_MultiSelected->GetExtRSumme(r))
    return page->GetPosXTxt() + u'\t' + page->GetPosYTxt();
  return page->GetPagePosXTxt(r.Left + Q4_ActByX) + u'\t' + page->GetPagePosYTxt(r.Top + Q4_ActByY);
}

QString TGClass_Graphic::GetStatusPanelSizeText() const {
  const TGClass_GraphicPage* page = GetGraphicPage();
  if (Q4_SelectedElement) return page->GetWideXTxt() + u'\t' + page->GetWideYTxt();
  TIntRect r;
  // Without a size to show the result is empty and has no tab, unlike the position text. The drag
  // offset is left out because moving does not change the size.
  if (Q4_CountSelected < 2 || !Q4_MultiSelected->GetExtRSumme(r)) return QString();
  return page->GetPageSizeXTxt(r.Right - r.Left) + u'\t' + page->GetPageSizeYTxt(r.Bottom - r.Top);
}

void TGClass_Graphic::UI_LanguageChanged() {
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) {
    // One member that needs its data again is enough to refresh its whole group; otherwise the
    // element is only calculated anew. refresh can become true only inside the test for g, so g is
    // not nullptr where DATA_Refresh is called.
    bool refresh = false;
    auto* g = dynamic_cast<TGClass_GraphicGroup*>(e);
    if (g)
      for (TGClass_GraphicElementar* m : TopOf(g->GetGroupObjects()))
        if (m->LanguageChangedNeedsDATARefresh()) refresh = true;
    if (refresh)
      g->DATA_Refresh(false);
    else
      e->CalcDraw(CalcContext);
  }
  SetGRLPagesC();
}

// ---- helpers of the state machine -------------------------------------------------------

bool TGClass_Graphic::Q4_FindASnap(TGClass_GraphicElementar* NotThisElement, QPoint& SnapPos) {
  // Asks the elements outside groups and the direct members of each top-level group for a snap
  // point near SnapPos, and takes the nearest. The groups themselves are not asked. SnapPos is
  // overwritten only at the end, so every distance is measured from the original point; without a
  // hit it stays unchanged and the result is false.
  bool found = false;
  double best = 0;
  QPoint winner = SnapPos;
  auto ask = [&](TGClass_GraphicElementar* e) {
    // The element being drawn or resized is left out, otherwise it would snap to its own points.
    if (e == NotThisElement) return;
    QPoint p;
    if (!e->SnapPoint(GetGraphicPage(), SnapPos, p)) return;
    const double d = PointDistance(p, SnapPos);
    // With equal distances the later element in the list wins: of two points 3 units away, the
    // second is taken.
    if (!found || d <= best) {
      best = d;
      winner = p;
      found = true;
    }
  };
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) {
    if (auto* g = dynamic_cast<TGClass_GraphicGroup*>(e)) {
      for (TGClass_GraphicElementar* m : TopOf(g->GetGroupObjects())) ask(m);
    } else {
      ask(e);
    }
  }
  if (found) SnapPos = winner;
  return found;
}

void TGClass_Graphic::CheckSelectedByXByY(qint32 ActCorner, bool Shift, qint32& ByX, qint32& ByY) {
  // The offsets pass through every selected element in turn, and each one sees what those before
  // it have already changed. The caller goes on with the single resulting pair, so a selection of
  // several elements is moved by one common offset. Both values may come back as 0.
  const bool poly = Q4_PolyStarted;
  for (TGClass_GraphicElementar* e : TAllElements(GetGraphicObjects()).ToList())
    if (Sel(e)) e->CheckByXByY(ActCorner, poly, Shift, TwoPixels(), ByX, ByY);
}

void TGClass_Graphic::IntMoveSelectedObjects(qint32 ByX, qint32 ByY) {
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) {
    // The move status is reset before and after each element, so that no mark from an earlier
    // operation affects this move and none of this move remains.
    e->ResetMoveStatus();
    // A selected group moves its members itself. They are looked at one by one only when the group
    // is not selected; otherwise they would be moved twice.
    if (Sel(e)) {
      e->MoveBy(ByX, ByY);
      e->ElementarCalcDraw();
    } else if (auto* g = dynamic_cast<TGClass_GraphicGroup*>(e)) {
      for (TGClass_GraphicElementar* m : TopOf(g->GetGroupObjects()))
        if (Sel(m)) {
          m->MoveBy(ByX, ByY);
          m->ElementarCalcDraw();
        }
    }
    e->ResetMoveStatus();
  }
}

void TGClass_Graphic::Q4_RemoveInsertedElement() {
  // The pointer is kept locally and the selection is cleared before the element is freed, so that
  // nothing in the selection still refers to it. Freeing goes through the list that holds the
  // element.
  TGClass_GraphicElementar* e = Q4_SelectedElement;
  Q4_SelectedElement = nullptr;
  Q4_ResetAllSelection();
  if (e && e->ParentQuarlo) e->ParentQuarlo->FreeCollectionItem(e);
}

// Takes a handle of the single selected element when P lies within T of it in both directions.
// Q4_ActCorner then tells the following moves and the release that this is a resize; without a hit
// it keeps its 0. If handles overlap on a tiny element, the first in the list wins.
bool TGClass_Graphic::SelectHandle(const QPoint& P, qint32 T) {
  TGClass_GraphicElementar* e = Q4_SelectedElement;
  if (!e || !Sel(e)) return false;
  const TGClass_GraphicBasic* b = e->GetBasic();
  auto near = [&](const QPoint& c) { return qAbs(P.x() - c.x()) <= T && qAbs(P.y() - c.y()) <= T; };
  QList<QPair<quint8, QPoint>> handles;
  // A line has handles only at its two ends. They come from the position and the signed width and
  // height, not from ExtR, since the line may run up or to the left.
  if (KindOf(e) == QLOT_DrawLine) {
    handles = {{1, QPoint(b->XPos(), b->YPos())}, {4, QPoint(b->XPos() + b->XWide(), b->YPos() + b->YWide())}};
  } else {
    // The corner numbers are 1 top left, 2 top right, 3 bottom left and 4 bottom right.
    // DragFeedback relies on them to choose the edges that move.
    const TIntRect r = e->ExtR;
    handles = {{1, QPoint(r.Left, r.Top)}, {2, QPoint(r.Right, r.Top)}, {3, QPoint(r.Left, r.Bottom)},
               {4, QPoint(r.Right, r.Bottom)}};
  }
  for (const auto& h : handles)
    if (near(h.second)) {
      Q4_ActCorner = h.first;
      // The drag counts from the handle itself, not from the press. With the handle at x 100, a
      // press at 102 and a release at 120, dx is 20 and the edge ends under the mouse at 120, not
      // at 118.
      Q4_OriMousePosLeftClick = Q4_OldMousePos = h.second;
      return true;
    }
  return false;
}

void TGClass_Graphic::SelectByClick(const QPoint& P, bool Shift, bool Ctrl, qint32 T) {
  TGClass_GraphicObjects* tree = GetGraphicObjects();
  // Groups are searched first, with Ctrl passed on to that search; single elements are tried only
  // when no group answers.
  TGClass_GraphicElementar* found = tree->GetSelectableGroupByMouse(Ctrl, P, T);
  if (!found) found = tree->GetSelectableElementByMouse(P, T, false);
  if (!found) {
    UI_UnselectAll();
    return;
  }
  if (Shift) {
    // A member of a selected group is left alone.
    TG_Quarlo* list = found->ParentQuarlo;
    // An element's parent is the list that holds it, and the list's parent is the group. For a
    // top-level element the cast gives nullptr and the test is skipped.
    auto* owner = dynamic_cast<TGClass_GraphicGroup*>(list ? list->ParentQuarlo : nullptr);
    if (owner && Sel(owner)) return;
    // Shift toggles this one element and leaves the others as they are; the count and the status
    // texts are then worked out anew.
    found->SetSelectionFlag(!found->GetBasic()->Selected());
    Q4_SelectionChangedSelectUnknown();
    return;
  }
  SetSelectionToThis(found);
}

// Inserts an element at the press with a starting size of a few units and prepares the drag that
// gives it its final size. All refusals by kind, class or group come before UI_UnselectAll, so a
// refused press leaves the selection as it was.
void TGClass_Graphic::CreateByTool(quint16 Kind, QPoint P) {
  TCreation c;
  if (!CreationOf(Kind, c)) return;
  TG_QuarloClass cls = CreatableElementClass(Kind);
  if (!cls) return;  // a kind whose library is not part of this program
  if (GraphicEditorSnap()) Q4_FindASnap(nullptr, P);
  TGClass_GraphicGroup* group = nullptr;
  // Frames go to the top level of the page. Other kinds go into the single selected group if there
  // is one, and then only for a press inside it: a press outside creates nothing rather than an
  // element on the page. The group must be fetched here, before the selection is cleared below.
  if (!IsFrameKind(Kind)) {
    // The one selected group (plain group or object frame).
    group = dynamic_cast<TGClass_GraphicGroup*>(Q4_GetSingleSelectedGroup());
    // Kept beyond this press: AddPolyPoint uses it to refuse polyline points outside the group.
    Q4_SingleSelectedGroup = group;
    if (group && !Inside(group->ExtR, P)) return;
  }
  if (c.NeedsGroup && !group) return;
  UI_UnselectAll();
  TGClass_GraphicObjects* list = group ? group->GetGroupObjects() : GetGraphicObjects();
  auto* e = dynamic_cast<TGClass_GraphicElementar*>(list->AddClassToCollection(cls));
  if (!e) return;
  TGClass_GraphicBasic* b = e->GetBasic();
  b->SetIdentKind(Kind);
  const qint32 w2 = TwoPixels();
  e->AfterInsert(w2, w2, w2, ActLayer());
  // The table's values are set after AfterInsert, so that they have the last word over what it
  // sets up.
  if (c.MinX >= 0) b->SetMinXWide(c.MinX);
  if (c.MinY >= 0) b->SetMinYWide(c.MinY);
  if (c.XWide >= 0) b->SetXWide(c.XWide);
  // Within a single-object frame the element takes the frame's full height; in any other group it
  // starts with 100.
  if (c.FrameHeight) b->SetYWide(group && KindOf(group) == QLOT_SObjectFrame ? group->GetBasic()->YWide() : 100);
  if (c.RemoveStyle) e->RemoveStyle(c.RemoveStyle);
  Q4_SelectedElement = e;
  b->SetXPos(P.x());
  b->SetYPos(c.FrameHeight ? 0 : P.y());
  e->CalcWorldCoord();
  e->SetExtention();
  e->SetSelectionFlag(true);
  Q4_CountSelected = 1;
  Q4_OneObjectMessage();
  if (auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(e)) {
    // From here on presses go to AddPolyPoint and releases are ignored, until a double click ends
    // the line.
    Q4_PolyStarted = Q4_LastPolyPointOK = true;
    poly->PolyPoints()->AddSimplePoint(P);
    // The point numbers count from 1: the first point is stored, so the next one to be set is
    // number 2.
    poly->ActSelPunkt = 2;
    // A rectangle without area at the first point, which AddPolyPoint widens with each further
    // point.
    e->ExtR = TIntRect{P.x(), P.y(), P.x(), P.y()};
  }
  // Corner 4 makes the drag size the element from its bottom right. The full-height kinds have a
  // fixed width and get 0, so the drag moves them instead.
  Q4_ActCorner = c.FrameHeight ? 0 : 4;
  Q4_MouseLButtonOK = true;
}

// Adds the next point of the polyline being drawn. False means the press was refused, and the
// caller then keeps a double click from ending the line; true does not always mean that a point
// was added.
bool TGClass_Graphic::AddPolyPoint(QPoint P, bool Shift) {
  auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(Q4_SelectedElement);
  if (!poly) return false;
  if (Q4_SingleSelectedGroup) {
    auto* g = dynamic_cast<TGClass_GraphicElementar*>(Q4_SingleSelectedGroup);
    if (g && !Inside(g->ExtR, P)) return false;
  }
  if (GraphicEditorSnap()) Q4_FindASnap(poly, P);
  TGClass_PolyPoints* points = poly->PolyPoints();
  if (points->PointCount() >= MaxPolyPoints) return false;
  const TGClass_PolyPoint* last = points->PointCount() ? points->PointAt(points->PointCount() - 1) : nullptr;
  qint32 dx = P.x() - Q4_OriMousePosLeftClick.x(), dy = P.y() - Q4_OriMousePosLeftClick.y();
  poly->CheckByXByY(Q4_ActCorner, true, Shift, TwoPixels(), dx, dy);
  // A second press on the last point, as in a double click, adds no duplicate but still counts as
  // accepted, so that the double click can finish the line.
  if (last && QPoint(last->X(), last->Y()) == P) return true;
  EditOverlay.Segment = false;
  // With Shift the point is placed by the corrected offset from the last point. If the check turns
  // an offset of 40, 3 into 40, 0, a last point at 100, 100 is followed by 140, 100. Without Shift
  // the point is P itself and the corrected offset is not used.
  const QPoint np = Shift && last ? QPoint(last->X() + dx, last->Y() + dy) : P;
  points->AddSimplePoint(np);
  poly->ActSelPunkt = points->PointCount() + 1;
  poly->ExtR = Bounds(poly->ExtR, TIntRect{np.x(), np.y(), np.x(), np.y()});
  // The name counts the points.
  Q4_RefreshSelectedObjName();
  return true;
}

void TGClass_Graphic::RubberBandSelect(const TIntRect& R) {
  auto trySelect = [&](TGClass_GraphicElementar* e) {
    // The element must lie completely within the band; touching or crossing it is not enough.
    if (e->CanSelect() && !Sel(e) && RectWithin(e->ExtR, R) && e->ElementInUserLayer()) {
      e->SetSelectionFlag(true);
      return true;
    }
    return false;
  };
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) {
    // A group that lies within the band is taken as a whole. Its members are tried only while the
    // group is not selected, so a member is not selected here in addition to its group.
    if (trySelect(e)) continue;
    if (auto* g = dynamic_cast<TGClass_GraphicGroup*>(e))
      if (!Sel(g))
        for (TGClass_GraphicElementar* m : TopOf(g->GetGroupObjects())) trySelect(m);
  }
  Q4_SelectionChangedSelectUnknown();
}

// ---- the mouse --------------------------------------------------------------------------

void TGClass_Graphic::UI_LButtonDown(quint16 QLObjType, const TGraphicMouse& AMouse) {
  Q4_UpdRectNew = Q4_UpdRectOld = TIntRect{};
  const QPoint P = PagePoint(AMouse.Pos);
  const qint32 T = CatchDistance();
  // This case comes before the reset below, which would clear the group that limits the points and
  // the start of the current segment. The start moves on only when the point was accepted.
  if (QLObjType == QLOT_DrawPolyLine && Q4_PolyStarted && CanEdit()) {
    if (AddPolyPoint(P, AMouse.Shift)) {
      Q4_OriMousePosLeftClick = Q4_OldMousePos = P;
      Q4_FirstMouseMove = Q4_MouseLButtonOK = Q4_LastPolyPointOK = true;
    } else {
      Q4_LastPolyPointOK = false;
    }
    return;
  }
  Q4_OriMousePosLeftClick = Q4_OldMousePos = P;
  // Stays false unless a path below accepts the press for tracking. While it is false, moves give
  // no drag feedback and the release does nothing.
  Q4_MouseLButtonOK = false;
  Q4_FirstMouseMove = true;
  Q4_SingleSelectedGroup = nullptr;
  Q4_ActCorner = 0;
  Q4_ActByX = Q4_ActByY = 0;
  EditOverlay.Clear();
  if (IsCreationTool(QLObjType)) {
    if (CanEdit()) CreateByTool(QLObjType, P);
    return;
  }
  if (QLObjType == QLOT_PolyEdit) {
    if (!CanEdit()) return;
    Q4_UpdRectNew = TIntRect{};
    auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(Q4_SelectedElement);
    if (!poly) return;
    if (AMouse.Ctrl) {
      // A new point at P; the press is not tracked.
      if (poly->PolyPoints() && poly->PolyPoints()->PointCount() < MaxPolyPoints) {
        poly->InsertKnoten(P, Q4_UpdRectNew);
        IsBadGraph = true;
      }
      Q4_RefreshSelectedObjName();
      return;
    }
    QPoint at = P;
    poly->FoundSelKnoten(at, UIScreenWorld);
    // ActSelPunkt counts from 1 and a value below 1 means that no point was hit; hence the - 1 for
    // PointAt below.
    if (poly->ActSelPunkt < 1) return;
    if (AMouse.Shift) {
      // The point's discontinuity flips; the press is not tracked.
      const TIntRect old = poly->ExtR;
      TGClass_PolyPoint* point = poly->PolyPoints()->PointAt(poly->ActSelPunkt - 1);
      point->SetUnstetig(!point->Unstetig());
      poly->SetExtention();
      // The flip can change the shape of the line, so the area to redraw covers the extent before
      // and after it.
      Q4_UpdRectNew = Unite(old, poly->ExtR);
      IsBadGraph = true;
      return;
    }
    // The drag's offset counts from the press itself, not from the point found.
    Q4_MouseLButtonOK = true;
    return;
  }
  // In quick layout the null tool skips selecting, and so does a press with Alt and Ctrl; both are
  // still tracked, so that the release can look for a link. The empty zoom branch keeps that tool
  // away from the final return, so its band is tracked too. The null tool without edit rights and
  // all tools not named here end in that return.
  if (QLObjType != QLOT_Null || !IsQuickLayout()) {
    if (!(AMouse.Alt && AMouse.Ctrl)) {
      if (QLObjType == QLOT_Null && CanEdit()) {
        // Handles go first: near a corner a neighbouring element could otherwise be selected
        // instead of the resize starting. After SelectByClick the press remains tracked, so one
        // press can select an element and drag it, or open a band on empty ground.
        if (!SelectHandle(P, T)) SelectByClick(P, AMouse.Shift, AMouse.Ctrl, T);
      } else if (QLObjType == QLOT_ZoomIn) {
      } else if (QLObjType == QLOT_SectionTool) {
        // The section tool does its work on the press; there is no drag to follow.
        FindSectionToolLayer(P, AMouse.Shift);
        return;
      } else if (QLObjType == QLOT_PenTool) {
        TGClass_GraphicElementar* e = GetGraphicObjects()->GetSelectableElementByMouse(P, T, true);
        if (!e) {
          if (Q4_CountSelected) {
            UI_UnselectAll();
          }
          return;
        }
        SetSelectionToThis(e);
      } else {
        return;
      }
    }
  }
  Q4_MouseLButtonOK = true;
}

void TGClass_Graphic::UI_LButtonMouseMove(quint16 QLObjType, const TGraphicMouse& AMouse) {
  const QPoint P = PagePoint(AMouse.Pos);
  // The cursor position is reported with a tool chosen and no drag running. Point editing and an
  // unfinished polyline report it even while the button is tracked.
  if (GraphicEditorShowCursor() && QLObjType != QLOT_Null &&
      (!Q4_MouseLButtonOK || QLObjType == QLOT_PolyEdit || Q4_PolyStarted)) {
    TQL_ObjPKoord& pos = GetGraphicPage()->ObjPosPoint;
    pos.ObjPointType = PPT_Curs;
    pos.ObjPointX1 = P.x();
    pos.ObjPointY1 = P.y();
    pos.ObjPointWX1 = GetGraphicPage()->GetWX(P.x());
    pos.ObjPointWY1 = GetGraphicPage()->GetWY(P.y());
    PostGraphicMessage(gmc_Selection, 2);
  }
  // A move that ends on the same page point is dropped, so Q4_FirstMouseMove stays true until the
  // mouse has really left the point of the press.
  if (!Q4_MouseLButtonOK || P == Q4_OldMousePos) return;
  Q4_OldMousePos = P;
  Q4_FirstMouseMove = false;
  DragFeedback(QLObjType, P, AMouse.Shift);
}

namespace {
// The dragged element's position as it would be after the drag, for the status bar.
void ReportDraggedPosition(TGClass_Graphic& AGraphic, TGClass_GraphicElementar* AElement, qint32 ACorner, qint32 ByX,
                           qint32 ByY) {
  // Mode 2 takes the corner and the offset of the drag; the reports of a resting element use mode
  // 1 with zeros.
  AElement->SetPosPoint(2, ACorner, ByX, ByY);
  AGraphic.PostGraphicMessage(gmc_Selection, 1);
}
}  // namespace

// Rebuilds the overlay marks from the start of the drag and the current point. The elements keep
// their coordinates until UI_LButtonUp, so each call starts from the unchanged ExtR and offsets do
// not add up over several moves.
void TGClass_Graphic::DragFeedback(quint16 QLObjType, const QPoint& P, bool Shift) {
  TGraphicMouse AMouse;
  AMouse.Shift = Shift;
  qint32 dx = P.x() - Q4_OriMousePosLeftClick.x(), dy = P.y() - Q4_OriMousePosLeftClick.y();
  EditOverlay.Outlines.clear();
  EditOverlay.RubberBand = false;
  EditOverlay.Segment = false;
  EditOverlay.KnotPoly = nullptr;
  auto band = [&] {
    EditOverlay.RubberBand = true;
    // The corners are sorted, because the mouse may be above or to the left of the start.
    EditOverlay.RubberRect = TIntRect{qMin(P.x(), Q4_OriMousePosLeftClick.x()), qMin(P.y(), Q4_OriMousePosLeftClick.y()),
                                      qMax(P.x(), Q4_OriMousePosLeftClick.x()), qMax(P.y(), Q4_OriMousePosLeftClick.y())};
  };
  if (IsCreationTool(QLObjType)) {
    if (Q4_PolyStarted) {
      if (auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(Q4_SelectedElement))
        if (TGClass_PolyPoints* pts = poly->PolyPoints(); pts->PointCount() > 0) {
          const TGClass_PolyPoint* last = pts->PointAt(pts->PointCount() - 1);
          EditOverlay.Segment = true;
          EditOverlay.SegmentLine = QLine(last->X(), last->Y(), P.x(), P.y());
        }
      return;
    }
    if (!Q4_SelectedElement) return;
    Q4_SelectedElement->CheckByXByY(Q4_ActCorner, false, AMouse.Shift, TwoPixels(), dx, dy);
    Q4_ActByX = dx, Q4_ActByY = dy;
    const TIntRect r = Q4_SelectedElement->ExtR;
    // With corner 4 only the right and bottom edges follow: 100, 100 to 102, 102 dragged by 50, 30
    // shows 100, 100 to 152, 132. With corner 0 the whole rectangle is shifted.
    EditOverlay.Outlines.append(Q4_ActCorner == 4 ? TIntRect{r.Left, r.Top, r.Right + dx, r.Bottom + dy} : Shifted(r, dx, dy));
    ReportDraggedPosition(*this, Q4_SelectedElement, Q4_ActCorner, dx, dy);
    return;
  }
  if (QLObjType == QLOT_Null || QLObjType == QLOT_PenTool) {
    // The taken handle is tested first, since its element also counts as selected and would
    // otherwise be moved.
    if (Q4_ActCorner && Q4_SelectedElement) {
      Q4_SelectedElement->CheckByXByY(Q4_ActCorner, false, AMouse.Shift, TwoPixels(), dx, dy);
      Q4_ActByX = dx, Q4_ActByY = dy;
      const TIntRect r = Q4_SelectedElement->ExtR;
      TIntRect o = r;
      // Corners 1 and 3 lie on the left edge, 1 and 2 on the top edge. Dragging corner 3 therefore
      // changes Left and Bottom.
      if (Q4_ActCorner == 1 || Q4_ActCorner == 3) o.Left += dx; else o.Right += dx;
      if (Q4_ActCorner == 1 || Q4_ActCorner == 2) o.Top += dy; else o.Bottom += dy;
      EditOverlay.Outlines.append(o);
      ReportDraggedPosition(*this, Q4_SelectedElement, Q4_ActCorner, dx, dy);
    } else if (Q4_CountSelected > 0) {
      CheckSelectedByXByY(0, AMouse.Shift, dx, dy);
      // Kept for GetStatusPanelPosText, which adds the offset to the position of a multiple
      // selection.
      Q4_ActByX = dx, Q4_ActByY = dy;
      for (TGClass_GraphicElementar* e : TAllElements(GetGraphicObjects()).ToList())
        if (Sel(e)) EditOverlay.Outlines.append(Shifted(e->ExtR, dx, dy));
      if (Q4_CountSelected == 1 && Q4_SelectedElement)
        ReportDraggedPosition(*this, Q4_SelectedElement, 0, dx, dy);
      else
        PostGraphicMessage(gmc_Selection, 3);
    } else {
      band();
    }
    return;
  }
  if (QLObjType == QLOT_PolyEdit) {
    if (auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(Q4_SelectedElement)) {
      // dx and dy are corrected in place; the overlay shows the corrected offset, and the release
      // runs the same correction before it moves the point.
      poly->KorrPolyEdit(dx, dy);
      Q4_ActByX = dx, Q4_ActByY = dy;
      EditOverlay.KnotPoly = poly;
      EditOverlay.KnotByX = dx;
      EditOverlay.KnotByY = dy;
    }
    return;
  }
  if (QLObjType == QLOT_ZoomIn) band();
}

void TGClass_Graphic::UI_DrawScrollFakse(quint16 QLObjType, const QPoint& AMousePos, bool ShiftPress) {
  // After scrolling the same pixel lies on another page point, so the marks are worked out again.
  // Before the first real move there are no marks to show.
  if (!Q4_MouseLButtonOK || Q4_FirstMouseMove) return;
  Q4_OldMousePos = PagePoint(AMousePos);
  DragFeedback(QLObjType, Q4_OldMousePos, ShiftPress);
}

void TGClass_Graphic::UI_EraseScrollFakse(quint16 QLObjType, const QPoint& AMousePos) {
  (void)QLObjType;
  if (!Q4_MouseLButtonOK || Q4_FirstMouseMove) return;
  Q4_OldMousePos = PagePoint(AMousePos);
  // The drag's marks go; the guides and the section tool's marks stay.
  EditOverlay.Outlines.clear();
  EditOverlay.RubberBand = false;
  EditOverlay.Segment = false;
  EditOverlay.KnotPoly = nullptr;
}

// Applies what the drag has shown. The offsets are worked out again from the release point, after
// snapping, and go through the same checks as in DragFeedback. InvRect is set only on paths that
// reach their end; the early returns leave it as the caller passed it.
void TGClass_Graphic::UI_LButtonUp(quint16 QLObjType, const TGraphicMouse& AMouse, TIntRect& InvRect) {
  // The points of a polyline are set by presses, so a release during its creation has nothing to
  // apply.
  if (Q4_PolyStarted || !Q4_MouseLButtonOK) return;
  Q4_MouseLButtonOK = false;
  Q4_UpdRectNew = Q4_UpdRectOld = TIntRect{};
  QPoint P = PagePoint(AMouse.Pos);
  const bool moved = !Q4_FirstMouseMove;
  EditOverlay.Clear();
  if (IsCreationTool(QLObjType)) {
    TGClass_GraphicElementar* e = Q4_SelectedElement;
    if (!e) return;
    if (GraphicEditorSnap() && Q4_ActCorner) Q4_FindASnap(e, P);
    // A click without a drag gives no size, so the new element is removed again. The full-height
    // kinds have corner 0 and stay, since their size is already fixed.
    if (P == Q4_OriMousePosLeftClick && Q4_ActCorner) {
      Q4_RemoveInsertedElement();
      PostGraphicMessage(gmc_ElementInserted, 0);
      return;
    }
    qint32 dx = P.x() - Q4_OriMousePosLeftClick.x(), dy = P.y() - Q4_OriMousePosLeftClick.y();
    e->CheckByXByY(Q4_ActCorner, false, AMouse.Shift, TwoPixels(), dx, dy);
    TG_Quarlo* list = e->ParentQuarlo;
    auto* group = dynamic_cast<TGClass_GraphicGroup*>(list ? list->ParentQuarlo : nullptr);
    // The group sets up its new member before the final size is applied and the drawing
    // calculated, so that both already work with the group's parameters.
    if (group) {
      group->SetUpNewElementar(e);
      group->ResetMoveStatus();
    }
    if (Q4_ActCorner) {
      e->CornerMove(CalcContext, Q4_ActCorner, AMouse.Ctrl, dx, dy, TwoPixels());
      SetGRLPagesC();
    } else if (moved && (dx || dy)) {
      e->MoveBy(dx, dy);
    }
    e->CalcDraw(CalcContext);
    if (group) group->ResetMoveStatus();
    // Legends and data sequences that follow the new element lay themselves out again.
    e->Link_RefreshDependingElements();
    AddToUpdateRect(e->ExtR);
    // The undo step is stored last, when the size, the calculation and the dependent elements are
    // done.
    StoreToBackStream(e->GetObjName() + u' ', QX_StepDraw);
    IsBadGraph = true;
    InvRect = Q4_UpdRectNew;
    PostGraphicMessage(gmc_ElementInserted, 0);
    return;
  }
  if (QLObjType == QLOT_Null || QLObjType == QLOT_PenTool) {
    if ((IsQuickLayout() || (AMouse.Alt && AMouse.Ctrl)) && LinkMapItems->FindItem(P)) {
      PostGraphicMessage(gmc_PortalLink, 0);
      return;
    }
    // Quick layout changes nothing by dragging. Outside it, a release on the point of the press
    // was a plain click, and the press has already done the selecting.
    if (IsQuickLayout() || P == Q4_OriMousePosLeftClick) return;
    // Only a dragged handle snaps; a selection moved as a whole does not.
    if (GraphicEditorSnap() && Q4_ActCorner && Q4_SelectedElement) Q4_FindASnap(Q4_SelectedElement, P);
    qint32 dx = P.x() - Q4_OriMousePosLeftClick.x(), dy = P.y() - Q4_OriMousePosLeftClick.y();
    if (!Q4_ActCorner && Q4_CountSelected > 0) {
      CheckSelectedByXByY(0, AMouse.Shift, dx, dy);
      // The checks can reduce the offset to nothing; no undo step is then stored.
      if (!dx && !dy) return;
      IntMoveSelectedObjects(dx, dy);
      PostGraphicMessage(gmc_ElementsMoved, 1);
      IsBadGraph = true;
      StoreToBackStream(QString(), QX_StepMove);
      // The elements now lie at their new place. An offset left here would be added to the
      // position text a second time by the message that follows.
      Q4_ActByX = Q4_ActByY = 0;
      if (Q4_CountSelected > 1) PostGraphicMessage(gmc_Selection, 3);
    } else if (!Q4_ActCorner) {
      // The band ends inside the visible window: what lies beyond it is not taken.
      const TWO_System& w = UIScreenWorld;
      // The window's two limits may come in either order, hence the minimum and maximum around
      // them.
      P.setX(qBound(RoundToInt32(qMin(w.WorldX1, w.WorldX2)), P.x(), RoundToInt32(qMax(w.WorldX1, w.WorldX2))));
      P.setY(qBound(RoundToInt32(qMin(w.WorldY1, w.WorldY2)), P.y(), RoundToInt32(qMax(w.WorldY1, w.WorldY2))));
      const QPoint o = Q4_OriMousePosLeftClick;
      RubberBandSelect(TIntRect{qMin(P.x(), o.x()), qMin(P.y(), o.y()), qMax(P.x(), o.x()), qMax(P.y(), o.y())});
    } else if (Q4_SelectedElement) {
      Q4_SelectedElement->CheckByXByY(Q4_ActCorner, false, AMouse.Shift, TwoPixels(), dx, dy);
      if (!dx && !dy) return;
      // The old extent must be noted before CornerMove changes it, so that the area the element
      // leaves is redrawn as well.
      AddToOldUpdateRect(Q4_SelectedElement->ExtR);
      Q4_SelectedElement->CornerMove(CalcContext, Q4_ActCorner, AMouse.Ctrl, dx, dy, TwoPixels());
      SetGRLPagesC();
      PostGraphicMessage(gmc_ElementsMoved, 1);
      IsBadGraph = true;
      StoreToBackStream(QString(), QX_StepScale);
    }
    InvRect = Unite(Q4_UpdRectOld, Q4_UpdRectNew);
    return;
  }
  if (QLObjType == QLOT_PolyEdit) {
    auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(Q4_SelectedElement);
    if (!poly) return;
    if (GraphicEditorSnap()) Q4_FindASnap(poly, P);
    // Tested after snapping: a point that snaps back to where it was pressed is not moved.
    if (P == Q4_OriMousePosLeftClick) return;
    Q4_UpdRectOld = poly->ExtR;
    qint32 dx = P.x() - Q4_OriMousePosLeftClick.x(), dy = P.y() - Q4_OriMousePosLeftClick.y();
    poly->KorrPolyEdit(dx, dy);
    if (!dx && !dy) return;
    poly->MoveKnoten(dx, dy);
    IsBadGraph = true;
    AddToUpdateRect(poly->ExtR);
    InvRect = Unite(Q4_UpdRectOld, Q4_UpdRectNew);
  }
}

// Ends the polyline being drawn, or passes the double click of the selection tools to the selected
// element and, if it does not handle it, on as a message. True means that the element handled it
// or a polyline was finished.
bool TGClass_Graphic::UI_LButtonDblClk(const QPoint& AMousePos, quint16 QLObjType, TIntRect& InvRect) {
  InvRect = TIntRect{};
  if (QLObjType == QLOT_Null || QLObjType == QLOT_PenTool) {
    Q4_MouseLButtonOK = false;
    if (Q4_SelectedElement && Q4_SelectedElement->MOUSE_DblClickHandled(PagePoint(AMousePos))) return true;
    PostGraphicMessage(gmc_DblClick, 0);
  }
  // After a refused point the line stays open, so a double click outside the group does not end
  // it.
  if (!Q4_PolyStarted || !Q4_LastPolyPointOK) return false;
  Q4_PolyStarted = false;
  Q4_ActCorner = 0;
  Q4_MouseLButtonOK = false;
  EditOverlay.Segment = false;
  auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(Q4_SelectedElement);
  if (!poly) return false;
  poly->SetExtention();
  InvRect = poly->ExtR;
  // One point is no line, so the element is removed. InvRect was set before that, because the
  // extent can no longer be read afterwards.
  if (poly->PolyPoints()->PointCount() <= 1) {
    Q4_RemoveInsertedElement();
    return false;
  }
  poly->CalcWorldCoord();
  StoreToBackStream(poly->GetObjName() + u' ', QX_StepDraw, true);
  IsBadGraph = true;
  return true;
}

bool TGClass_Graphic::UI_KeyboardMoveSelectedObjects(qint32 X, qint32 Y, TIntRect& InvRect) {
  // The same limits as for a drag with the mouse. When they leave no offset, the result is false
  // and InvRect is not touched.
  CheckSelectedByXByY(0, false, X, Y);
  if (!X && !Y) return false;
  Q4_UpdRectNew = Q4_UpdRectOld = TIntRect{};
  IntMoveSelectedObjects(X, Y);
  InvRect = Unite(Q4_UpdRectOld, Q4_UpdRectNew);
  IsBadGraph = true;
  // The status bar's position texts follow the move.
  Q4_CoordChangedUnknown();
  StoreToBackStream(QString(), QX_StepMove);
  return true;
}

// ---- guides and the overlay -------------------------------------------------------------

bool TGClass_Graphic::UI_CheckShowPositionAligns() {
  // The flags are cleared before anything else, so that switched-off guides or an empty selection
  // also remove the old ones.
  for (bool& f : EditOverlay.EdgeFlags) f = false;
  if (!::GraphicOptions().ShowAlignLines) return false;
  TIntRect ref;
  bool any = false;
  const QList<TGClass_GraphicElementar*> all = TAllElements(GetGraphicObjects()).ToList();
  for (TGClass_GraphicElementar* e : all)
    if (Sel(e)) {
      // The first selected element sets the rectangle. A union with the empty start value would
      // pull it towards 0, 0.
      ref = any ? Unite(ref, e->ExtR) : e->ExtR;
      any = true;
    }
  if (!any) return false;
  const qint32 refEdges[4] = {ref.Left, ref.Top, ref.Right, ref.Bottom};
  bool found = false;
  for (TGClass_GraphicElementar* e : all) {
    if (Sel(e)) continue;
    const qint32 edges[4] = {e->ExtR.Left, e->ExtR.Top, e->ExtR.Right, e->ExtR.Bottom};
    for (int side = 0; side < 4; ++side)
      if (!EditOverlay.EdgeFlags[side] && edges[side] == refEdges[side]) {
        EditOverlay.EdgeFlags[side] = true;
        EditOverlay.Edges[side] = refEdges[side];
        found = true;
      }
  }
  return found;
}

bool TGClass_Graphic::UI_HasDrawPositionAligns() const {
  for (bool f : EditOverlay.EdgeFlags)
    if (f) return true;
  return false;
}

void TGClass_Graphic::UI_DrawEditOverlay(QPainter& APainter, const TWO_System& World) {
  APainter.save();
  {
    // The block ends the device context before the painter is used directly again; the brush and
    // pen are set only after it.
    TPainterDC dc(APainter);
    DrawTheSelection(&dc, World);
  }
  APainter.setBrush(Qt::NoBrush);
  QPen dotted(Qt::black, 0, Qt::DotLine);
  APainter.setPen(dotted);
  auto rect = [&](const TIntRect& r) {
    // The rectangle is normalized because the conversion to pixels can swap its corners.
    APainter.drawRect(QRect(QPoint(World.ConWX(r.Left), World.ConWY(r.Top)), QPoint(World.ConWX(r.Right), World.ConWY(r.Bottom))).normalized());
  };
  if (EditOverlay.RubberBand) rect(EditOverlay.RubberRect);
  for (const TIntRect& r : EditOverlay.Outlines) rect(r);
  if (EditOverlay.Segment) {
    const QLine& l = EditOverlay.SegmentLine;
    APainter.drawLine(World.ConWX(l.x1()), World.ConWY(l.y1()), World.ConWX(l.x2()), World.ConWY(l.y2()));
  }
  if (EditOverlay.KnotPoly) {
    TPainterDC dc(APainter);
    dc.SelectPen(CreatePenIndirect(PS_DOT, 1, 0));
    EditOverlay.KnotPoly->KnotenFaks(&dc, World, EditOverlay.KnotByX, EditOverlay.KnotByY);
  }
  if (UI_HasDrawPositionAligns()) {
    APainter.setPen(QPen(ColorOf(0x00FF6060), 0));
    const qint32 w = GetPageSizeX(), h = GetPageSizeY();
    // The sides are in the order left, top, right, bottom. 0 and 2 give vertical lines over the
    // page height, 1 and 3 horizontal lines over its width.
    for (int side : {0, 2})
      if (EditOverlay.EdgeFlags[side]) {
        const qint32 x = World.ConWX(EditOverlay.Edges[side]);
        APainter.drawLine(x, World.ConWY(0), x, World.ConWY(h));
      }
    for (int side : {1, 3})
      if (EditOverlay.EdgeFlags[side]) {
        const qint32 y = World.ConWY(EditOverlay.Edges[side]);
        APainter.drawLine(World.ConWX(0), y, World.ConWX(w), y);
      }
  }
  APainter.restore();
  // Called after restore, so it gets the painter with the caller's settings, not the overlay's pen
  // and brush.
  ShowSelectedSectionToolLayers(APainter, World);
}

void TGClass_Graphic::DrawTheSelection(TDeviceContext* DC, const TWO_System& World) {
  const quint8 layer = ActLayer();
  const bool all = GetGraphicLayers()->UseAllLayers();
  // Only the top-level elements are called; the marks of selected members are left to their
  // group's DrawSelection.
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) e->DrawSelection(DC, World, layer, all);
}
