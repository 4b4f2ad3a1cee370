// The editing operations of the graphic document: the undo steps (whole-document snapshots),
// the selection queries, the editing commands, grouping, fixing and locking, page size and
// page count, typed coordinates and the driver of the section tool.

#include <array>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QRegion>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/sections/TG_Section.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicEditHooks.h"
#include "graphics/documents/TG_GraphicEditTools.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

using namespace graphicedit;

namespace {

// The factory lives in a function-local static, built on first use, so a library can set it during
// its own start-up whatever the order in which global objects are initialised.
TPictureElementFactory& PictureFactorySlot() {
  static TPictureElementFactory factory;
  return factory;
}

// Left and top edges inside, right and bottom outside.
bool RectHolds(const TIntRect& R, const QPoint& P) {
  return P.x() >= R.Left && P.x() < R.Right && P.y() >= R.Top && P.y() < R.Bottom;
}

// Includes the members of groups, unlike TopOf, which gives only the top level. Which of the two a
// method uses decides whether a group's members are treated one by one.
QList<TGClass_GraphicElementar*> AllOf(TGClass_GraphicObjects* Tree) { return TAllElements(Tree).ToList(); }

// The shift of a duplicate: the length of four pixels in page units, rounded up to the next
// of the steps 10, 50, 100, 500, 1000 and 5000.
qint32 CloneShift(const TWO_System& World) {
  // The comparison is strict, so a value equal to a step moves on to the next: 7 units give a
  // shift of 10, 10 give 50, and 1000 or more give 5000.
  const qint32 d = RoundToInt32(World.ConToW(4));
  for (qint32 step : {10, 50, 100, 500, 1000})
    if (d < step) return step;
  return 5000;
}

}  // namespace

void SetPictureElementFactory(TPictureElementFactory AFactory) { PictureFactorySlot() = std::move(AFactory); }
const TPictureElementFactory& PictureElementFactory() { return PictureFactorySlot(); }

bool TGClass_Graphic::Sel(const TGClass_GraphicElementar* E) const {
  // The one test of "selected" for this file. It takes the active layer and the all-layers switch
  // into account, so an element may carry the selection flag and still not count; changing either
  // setting changes the answer.
  return E && E->IsSelected(GetGraphicLayers()->ActLayer(), GetGraphicLayers()->UseAllLayers());
}

// ==== undo steps ========================================================================

void TGClass_Graphic::InitialisizeBackSteps() { BackSteps = std::make_unique<TQLO_BackSteps>(); }

void TGClass_Graphic::PrepareBackFunction() {
  // The new step list has to exist first, because ResetBackStream returns at once without one.
  InitialisizeBackSteps();
  ResetBackStream();
}

void TGClass_Graphic::ResetBackStream() {
  if (!BackSteps) return;
  BackSteps->TheSteps.clear();
  BackSteps->ActStep = 0;
  // The state as it is now becomes step 1, without a name and without progress display. It is the
  // state that undoing the first edit leads back to, so this has to run after a document is loaded
  // and before it is edited.
  StoreToBackStream(QString(), 0, false);
  // Steps are counted from 1. The position is set even if nothing could be stored, which is why
  // readers of ActStep compare it with the number of steps.
  BackSteps->ActStep = 1;
}

bool TGClass_Graphic::StoreToBackStream(const QString& ATPref, quint16 AText, bool DisableGauge) {
  // The fill-pattern preview of a sign graphic is refreshed first; a plain document has none.
  SIG_Change();
  // A limit of one step or fewer switches undo off, since going back needs the state before and
  // the state after.
  if (!BackSteps || ::GraphicOptions().UndoStepCount <= 1) return false;
  if (BackSteps->Memory(true) + TheSize > ::GraphicOptions().UndoStepMemory && BackSteps->TheSteps.size() <= 1)
    return false;
  auto step = std::make_unique<TQLO_BackStep>();
  const bool wasLayout = GetGraphicOption(gob_IsLayout);
  const bool gauge = !DisableGauge && TheSize > BackStepGaugeSize;
  try {
    // The snapshot is written without the layout mark; the restore object below sets the mark back
    // whether writing succeeds or fails. RestoreBackStep in turn keeps the mark the document has
    // at that moment.
    SetIsLayout(false);
    struct TRestore {
      TGClass_Graphic* G;
      bool WasLayout, Gauge;
      ~TRestore() {
        G->ExcludeGraphicState(gsta_InBackStepStore);
        if (Gauge && GAction) GAction->Stop();
        G->SetIsLayout(WasLayout);
      }
    } const restore{this, wasLayout, gauge};
    if (gauge && GAction) {
      GAction->Start(QX_StepUndoCaption, 2, 0);
      GAction->SetActionRes(QX_StepUndoInfo);
    }
    // The state tells the saving code that an undo step is being written and not a file; it is
    // withdrawn by the restore object.
    IncludeGraphicState(gsta_InBackStepStore);
    SaveQuarloClassToStream(*step->TheStream);
  } catch (const std::exception& e) {
    // The edit itself stands; only its undo step is missing, and the user is told so.
    LastBackStepError = ResStrFmt(QX_UndoStepNotStored, {QString::fromUtf8(e.what())});
    ExceptionStack.append(LastBackStepError);
    return false;
  }
  // The name is the prefix followed by the text resource; text 0 adds nothing, as for the base
  // step.
  step->StepName = ATPref + (AText ? ResStr(AText) : QString());
  while (BackSteps->ActStep < qint32(BackSteps->TheSteps.size())) BackSteps->TheSteps.pop_back();
  // A new edit ends the redo branch: with five steps and ActStep 3, steps 4 and 5 are dropped and
  // the new one becomes step 4. Freezing comes before the append, so this call does not reach the
  // new step.
  BackSteps->Freeze(true);
  BackSteps->TheSteps.push_back(std::move(step));
  BackSteps->ActStep = qint32(BackSteps->TheSteps.size());
  LastBackStepError.clear();
  return true;
}

void TGClass_Graphic::FreezeBackStream() {
  if (BackSteps) BackSteps->Freeze(false);
}

qint32 TGClass_Graphic::GetActBackStep() const { return BackSteps ? BackSteps->ActStep : 0; }
qint32 TGClass_Graphic::GetBackStepCount() const { return BackSteps ? qint32(BackSteps->TheSteps.size()) : 0; }
qint64 TGClass_Graphic::GetBackStepMemory() const { return BackSteps ? BackSteps->Memory(false) : 0; }

// True while a change to the selected element has not become a step of its own; the menu then
// names that element.
bool TGClass_Graphic::BackStepInProps() const { return IsChangedGraph && Q4_SelectedElement; }

bool TGClass_Graphic::AllowBack() const {
  if (!CanEdit() || !BackSteps) return false;
  // Step 1 is the base, so there is something to go back to from step 2 on. At step 1 undo is
  // offered only for a pending change of the selected element.
  return BackSteps->ActStep > 1 || (BackSteps->ActStep > 0 && BackStepInProps());
}

bool TGClass_Graphic::AllowRecall() const {
  // Redo is possible while later steps exist, that is, after an undo and until the next stored
  // edit removes them.
  return CanEdit() && BackSteps && BackSteps->ActStep < qint32(BackSteps->TheSteps.size());
}

QString TGClass_Graphic::GetBackStepMenuName() {
  QString caption = ResStr(QX_UndoMenuCaption);
  if (!BackSteps) return caption;
  QString name;
  if (BackStepInProps()) {
    name = Q4_SelectedElement->GetObjName() + u' ' + ResStr(QX_StepChange);
  } else {
    // No step describes the last edit while storing is off (or the document is too large
    // for the memory limit): the plain caption then.
    const qint32 index = BackSteps->ActStep - 1;
    if (index < 0 || index >= qint32(BackSteps->TheSteps.size())) return caption;
    name = BackSteps->TheSteps[size_t(index)]->StepName;
  }
  const qsizetype tab = caption.indexOf(u'\t');
  // The name goes before the tab that separates the shortcut: a caption "Undo", tab, shortcut
  // becomes "Undo: Delete", tab, shortcut. A caption without a tab stays without the name.
  if (tab >= 0) caption.insert(tab, QStringLiteral(": ") + name);
  return caption;
}

bool TGClass_Graphic::RestoreBackStep(qint32 AStep) {
  // Out-of-range steps are refused here, so undo and redo can simply ask for one step less or one
  // more.
  if (!BackSteps || AStep < 1 || AStep > qint32(BackSteps->TheSteps.size())) return false;
  TQuarloStream& s = *BackSteps->TheSteps[size_t(AStep - 1)]->TheStream;
  // The stream stands wherever the last write or read ended, and a step can be restored
  // repeatedly, so reading starts again from the beginning.
  s.SetPosition(0);
  const bool wasLayout = GetGraphicOption(gob_IsLayout);
  // Size, session and file name belong to the open document and not to its past content; loading
  // the snapshot replaces the whole document, so they are set aside and put back.
  const qint64 size = TheSize;
  const quint16 session = SessionID;
  const QString fileName = FClassFileName;
  LoadQuarloClassFromStream(s);
  SetIsLayout(wasLayout);
  TheSize = size;
  SessionID = session;
  FClassFileName = fileName;
  BackSteps->ActStep = AStep;
  // The document now differs from what was last shown or saved, so it is marked, recalculated and
  // its pages counted before the selection is worked out from the loaded elements.
  IsBadGraph = true;
  CalcAllDraw(CalcContext, false);
  SetGRLPagesC();
  // Loading has replaced the elements, so the recorded selection has to be rebuilt from the flags
  // of the new ones.
  Q4_SelectionChangedSelectUnknown();
  return true;
}

bool TGClass_Graphic::UndoBackStep() { return CanEdit() && BackSteps && RestoreBackStep(BackSteps->ActStep - 1); }
bool TGClass_Graphic::RedoBackStep() { return CanEdit() && BackSteps && RestoreBackStep(BackSteps->ActStep + 1); }

// ==== selection and element queries =====================================================

TGClass_GraphicElementar* TGClass_Graphic::Q4_GetFirstGroupByType(const TQL_OTypeSet& AElementTypes) const {
  // Only the top level is searched; a matching element inside a group is not found.
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects()))
    if (AElementTypes.Contains(KindOf(e))) return e;
  return nullptr;
}

TGClass_GraphicElementar* TGClass_Graphic::FIND_SFrameElementByIdent(quint16 AIdent, const QString& ALayerName) const {
  // Looks in the first single-object frame and nowhere else, even if a later frame holds such an
  // element.
  auto* frame = dynamic_cast<TGClass_GraphicGroup*>(Q4_GetFirstGroupByType({QLOT_SObjectFrame}));
  return frame ? frame->FIND_ElementByIdent(AIdent, ALayerName) : nullptr;
}

qint32 TGClass_Graphic::Q4_CountElementsByType(quint16 WhatType) const {
  qint32 n = 0;
  // Frames are counted at the top level only; for any other kind the groups add their own count to
  // it.
  const bool frameKind = IsFrameKind(WhatType);
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) {
    if (KindOf(e) == WhatType) ++n;
    if (!frameKind)
      if (auto* g = dynamic_cast<TGClass_GraphicGroup*>(e)) n += g->CountElementsByType(WhatType);
  }
  return n;
}

void TGClass_Graphic::GetSimpleLayerElements(quint8 ALayer, const TQL_OTypeSet& AElTypes,
                                             QList<TGClass_GraphicElementar*>& AObjects) const {
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects()))
    if (e->GetBasic()->Layer() == ALayer && AElTypes.Contains(KindOf(e))) AObjects.append(e);
}

quint16 TGClass_Graphic::Q4_GetEqualSelectedObjects() const {
  if (GetGraphicObjects()->ElementCount() == 0) return QLOT_Null;
  quint16 kind = QLOT_Null;
  // A separate flag is needed because the kind of the first selected element may itself be 0, the
  // value KindOf gives when there are no basic parameters.
  bool first = true;
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects())) {
    if (!Sel(e)) continue;
    if (first) {
      kind = KindOf(e);
      first = false;
    } else if (KindOf(e) != kind) {
      return QLOT_Null;
    }
  }
  // Selected plain groups give no common kind, as their contents may differ. The same null kind is
  // returned for mixed kinds and for no selection.
  return kind == QLOT_GraphicGroup ? quint16(QLOT_Null) : kind;
}

void TGClass_Graphic::Q4_SelectEqualObjects(TDeviceContext* DC, const TWO_System& World, quint16 WhatID) {
  const quint8 layer = ActLayer();
  const bool all = GetGraphicLayers()->UseAllLayers();
  // Already selected elements are left out, so their marks are not drawn a second time. The
  // recount follows once, after the whole loop.
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects()))
    if (!Sel(e) && KindOf(e) == WhatID) e->SetSelection(DC, World, layer, all, true);
  Q4_SelectionChangedSelectUnknown();
}

TGClass_GraphicElementar* TGClass_Graphic::DragOver(const TWO_System& World, const QPoint& MPos,
                                                    const TQL_OTypeSet& WantedTypes, bool& Accept) const {
  Accept = false;
  // ExtR is in page units, so the mouse position is converted before it is compared.
  const QPoint p(RoundToInt32(World.ConXW(MPos.x())), RoundToInt32(World.ConYW(MPos.y())));
  // The selected element goes first when it has a wanted kind and lies under the mouse, even if
  // another one covers it. After it the list is searched from the end, so later elements win over
  // earlier ones.
  if (Q4_SelectedElement && WantedTypes.Contains(KindOf(Q4_SelectedElement)) && RectHolds(Q4_SelectedElement->ExtR, p)) {
    Accept = true;
    return Q4_SelectedElement;
  }
  const QList<TGClass_GraphicElementar*> top = TopOf(GetGraphicObjects());
  for (qsizetype i = top.size() - 1; i >= 0; --i)
    if (WantedTypes.Contains(KindOf(top[i])) && RectHolds(top[i]->ExtR, p)) {
      Accept = true;
      return top[i];
    }
  return nullptr;
}

bool TGClass_Graphic::Q4_RightInfoOK(const TWO_System& World, const QPoint& AMousePos, TQL_RightInfo& ARightInfo,
                                     TGClass_GraphicElementar*& ARightElement) {
  Q4_UpdRectNew = Q4_UpdRectOld = TIntRect{};
  // The catch distance follows the size of the markers at the present zoom but never falls below 3
  // page units, so thin elements can still be hit when zoomed in.
  const qint32 catchDistance = qMax(3, RoundToInt32(World.ConToW(::GraphicOptions().MarkerWide)));
  const QPoint p(RoundToInt32(World.ConXW(AMousePos.x())), RoundToInt32(World.ConYW(AMousePos.y())));
  ARightInfo.RightIParam = -1;
  ARightInfo.RightDParam.clear();
  TGClass_GraphicLayers* layers = GetGraphicLayers();
  const bool oldAll = layers->UseAllLayers();
  // The switch to all layers is temporary; the destructor puts the old setting back on each of the
  // returns below.
  struct TRestore {
    TGClass_GraphicLayers* L;
    bool Old;
    ~TRestore() { L->SetUseAllLayers(Old); }
  } const restore{layers, oldAll};
  layers->SetUseAllLayers(true);
  // In an ordinary document the selected element answers first, wherever the click was. A quick
  // layout ignores the selection and goes by position only, and its groups are not searched
  // either.
  TGClass_GraphicElementar* candidate = IsQuickLayout() ? nullptr : Q4_SelectedElement;
  if (!candidate) candidate = GetGraphicObjects()->GetSelectableElementByMouse(p, catchDistance, false);
  if (!candidate && !IsQuickLayout()) candidate = GetGraphicObjects()->GetSelectableGroupByMouse(true, p, catchDistance);
  ARightElement = candidate;
  if (!candidate) return false;
  candidate->GetRightInfo(GetGraphicPage(), p, ARightInfo);
  return true;
}

qint32 TGClass_Graphic::RecountSelection() {
  QList<TGClass_GraphicElementar*> selected;
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects())) {
    if (!Sel(e)) continue;
    // A selected group stands for its members.
    if (auto* owner = dynamic_cast<TGClass_GraphicGroup*>(e->ParentQuarlo ? e->ParentQuarlo->ParentQuarlo : nullptr))
      if (Sel(owner)) continue;
    selected.append(e);
  }
  // Count, single element and multiple selection are derived together from the flags, so after a
  // direct change of flags this has to run or the three disagree. The list for multiple selection
  // is filled from two elements on.
  Q4_CountSelected = qint32(selected.size());
  Q4_SelectedElement = Q4_GetSingleSelectedObject();
  if (Q4_MultiSelected) Q4_MultiSelected->SelectedObjects = selected.size() > 1 ? selected : QList<TGClass_GraphicElementar*>{};
  return Q4_CountSelected;
}

void TGClass_Graphic::Q4_SelectionChangedSelectUnknown() {
  // Recount first, then texts, then the message: the status line and the receivers of the message
  // read the results of the count.
  RecountSelection();
  Q4_StatusTexts();
  PostGraphicMessage(gmc_SelectionRefresh, 1);
}

void TGClass_Graphic::Q4_SelectionChangedUnselectAll() {
  // Clears the records, not the flags on the elements. UI_UnselectAll therefore takes the flags
  // back first; otherwise the next recount would find the old selection again.
  Q4_SelectedElement = nullptr;
  Q4_CountSelected = 0;
  if (Q4_MultiSelected) Q4_MultiSelected->ClearSelection();
  Q4_StatusTexts();
  PostGraphicMessage(gmc_SelectionRefresh, 1);
}

void TGClass_Graphic::UI_UnselectAll() {
  // The selection is taken back as the editor sets it: in the active layer (or in all of
  // them), the changed marks joining the update region.
  SetFullSelection(nullptr, UIScreenWorld, false);
  Q4_SelectionChangedUnselectAll();
}

bool TGClass_Graphic::SetSelectionToThis(TGClass_GraphicElementar* AnElement) {
  // An element already selected is left as it is, together with any others selected beside it;
  // false means that nothing was changed.
  if (!AnElement || Sel(AnElement)) return false;
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects())) e->SetSelectionFlag(false);
  AnElement->SetSelectionFlag(true);
  Q4_SelectionChangedSelectUnknown();
  // Set once more after the recount, since the recount goes by Sel and with it by the active
  // layer, whereas the caller wants exactly this element.
  Q4_SelectedElement = AnElement;
  return true;
}

void TGClass_Graphic::SetFullSelection(TDeviceContext* DrawDC, const TWO_System& World, bool SetIt) {
  const quint8 act = GetGraphicLayers()->ActLayer();
  const bool all = GetGraphicLayers()->UseAllLayers();
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) e->SetSelection(DrawDC, World, act, all, SetIt);
}

void TGClass_Graphic::SetAllSelectionFlag(bool SetIt) {
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) e->SetSelectionFlag(SetIt);
}

TGClass_GraphicElementar* TGClass_Graphic::Q4_GetSingleSelectedObject() const {
  TGClass_GraphicElementar* found = nullptr;
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects())) {
    if (!Sel(e)) continue;
    // A selected group and its selected members are one object here, so only the group is
    // considered. A second independent element gives nullptr.
    if (auto* owner = dynamic_cast<TGClass_GraphicGroup*>(e->ParentQuarlo ? e->ParentQuarlo->ParentQuarlo : nullptr))
      if (Sel(owner)) continue;
    if (found) return nullptr;
    found = e;
  }
  return found;
}

TGClass_GraphicElementar* TGClass_Graphic::Q4_GetSingleSelectedGroup() const {
  TGClass_GraphicElementar* found = nullptr;
  for (TGClass_GraphicElementar* e : TGroupElements(GetGraphicObjects()).ToList()) {
    if (!Sel(e)) continue;
    if (found) return nullptr;
    found = e;
  }
  return found;
}

qint32 TGClass_Graphic::CountSelectedOnlyDelAV() const {
  qint32 n = 0;
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) {
    // A selected element counts once and its members are not looked at. Only in a group that is
    // not selected itself are the selected members counted.
    if (Sel(e)) {
      if (e->CanDeleteInGroup()) ++n;
    } else if (TGClass_GraphicObjects* members = TGClass_GraphicObjects::MembersOf(e)) {
      for (TGClass_GraphicElementar* m : TopOf(members))
        if (Sel(m) && m->CanDeleteInGroup()) ++n;
    }
  }
  return n;
}

bool TGClass_Graphic::Q4_SelectedElementHasType(quint16 WhatType) const {
  return Q4_SelectedElement && KindOf(Q4_SelectedElement) == WhatType;
}

TGClass_GraphicElementar* TGClass_Graphic::GetFirstUnselectedObject() const {
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects()))
    if (!Sel(e)) return e;
  return nullptr;
}

TGClass_GraphicElementar* TGClass_Graphic::GetLastUnselectedObject() const {
  const QList<TGClass_GraphicElementar*> top = TopOf(GetGraphicObjects());
  for (qsizetype i = top.size() - 1; i >= 0; --i)
    if (!Sel(top[i])) return top[i];
  return nullptr;
}

void TGClass_Graphic::CalcInvRgn(const TWO_System& ScreenWorld, QRegion& AInvRgn) const {
  // Two rectangles are added, where the changed elements stood and where they stand now, so both
  // places are repainted. AInvRgn is extended and not cleared; empty rectangles are passed over
  // because they would become a spot on the screen.
  for (const TIntRect& r : {Q4_UpdRectOld, Q4_UpdRectNew}) {
    if (RectIsEmpty(r)) continue;
    const TIntRect d = ScreenWorld.ConWRect(r);
    // A mapping that turns an axis over swaps the corners; normalizing puts them in order before
    // they join the region.
    AInvRgn += QRect(QPoint(d.Left, d.Top), QPoint(d.Right, d.Bottom)).normalized();
  }
}

void TGClass_Graphic::ClearScreenBuffers() {
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects())) e->ClearScreenBuffer();
}

void TGClass_Graphic::FindElementsByName(const QString& AName, TG_Quarlo* ACollection) {
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) e->FindElementsByName(AName, ACollection);
}

qint32 TGClass_Graphic::Q4_CountSelectedGroupsByType(quint16 WhatType) const {
  qint32 n = 0;
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects()))
    if (KindOf(e) == WhatType && Sel(e)) ++n;
  return n;
}

// ==== editing commands ==================================================================

void TGClass_Graphic::Clone(const TWO_System& World, TIntRect& InvRect) {
  Q4_UpdRectNew = TIntRect{};
  const qint32 shift = CloneShift(World);
  TGClass_GraphicObjects* tree = GetGraphicObjects();
  // TopOf returns a copy of the list, so the copies appended during the loop are not copied again.
  for (TGClass_GraphicElementar* e : TopOf(tree)) {
    if (Sel(e)) {
      AddToUpdateRect(e->ExtR);
      auto* copy = QuarloCast<TGClass_GraphicElementar>(tree->AddClassCopyToCollection(e));
      if (!copy) continue;
      copy->MoveBy(shift, 0);
      // The copy is calculated for the first time, and the state tells the elements so. It must be
      // withdrawn even if the calculation fails, or later calculations would count as first ones
      // too.
      IncludeGraphicState(gsta_InFirstCalculation);
      try {
        copy->CalcDraw(CalcContext);
      } catch (...) {
        ExcludeGraphicState(gsta_InFirstCalculation);
        throw;
      }
      ExcludeGraphicState(gsta_InFirstCalculation);
      // The copy stays selected and becomes the selection.
      e->SetSelectionFlag(false);
    } else if (auto* g = dynamic_cast<TGClass_GraphicGroup*>(e)) {
      // The group's remembered move limits are reset before its members change, and again
      // afterwards when the copies have taken their places.
      g->ResetMoveStatus();
      bool copied = false;
      TGClass_GraphicObjects* members = g->GetGroupObjects();
      for (TGClass_GraphicElementar* m : TopOf(members)) {
        if (!Sel(m)) continue;
        AddToUpdateRect(m->ExtR);
        auto* copy = QuarloCast<TGClass_GraphicElementar>(members->AddClassCopyToCollection(m));
        if (!copy) continue;
        copy->MoveBy(shift, 0);
        copy->SetParams();
        m->SetSelectionFlag(false);
        copied = true;
      }
      g->ResetMoveStatus();
      if (copied) {
        // Order numbers are renewed and the group recalculated once, after all its copies are in,
        // instead of after each one.
        members->SetSortIDsByOrder();
        g->CalcDraw(CalcContext);
      }
    }
  }
  tree->SetSortIDsByOrder();
  IsBadGraph = true;
  SetGRLPagesC();
  InvRect = Q4_UpdRectNew;
  // Stored before the selection records are renewed; the flags already stand on the copies, and
  // the snapshot keeps the elements as they are now.
  StoreToBackStream(QString(), QX_StepDuplicate);
  Q4_SelectionChangedSelectUnknown();
}

void TGClass_Graphic::ForgetSelected(const TGClass_GraphicElementar* AElement) {
  // A deletion by layer keeps the selection of the other elements: the one going must not
  // stay behind in it.
  if (AElement == Q4_SelectedElement) Q4_SelectedElement = nullptr;
  if (AElement == Q4_SingleSelectedGroup) Q4_SingleSelectedGroup = nullptr;
  if (Q4_MultiSelected) Q4_MultiSelected->SelectedObjects.removeAll(const_cast<TGClass_GraphicElementar*>(AElement));
}

bool TGClass_Graphic::DeleteGraphicElements(qint32 LayerID, bool FromCut) {
  Q4_UpdRectNew = TIntRect{};
  // -1 asks for the selection; any other number deletes all elements of that layer, selected or
  // not.
  const bool byLayer = LayerID != -1;
  auto matches = [&](TGClass_GraphicElementar* e) {
    return byLayer ? qint32(e->GetBasic()->Layer()) == LayerID : Sel(e);
  };
  bool deleted = false;
  TGClass_GraphicObjects* tree = GetGraphicObjects();
  // The index moves on only if nothing was removed, since after a removal the next element has the
  // same index. The count is read afresh in each round for the same reason.
  for (qint32 i = 0; i < tree->Count();) {
    TGClass_GraphicElementar* e = tree->Element(i);
    if (!e) {
      ++i;
      continue;
    }
    if (matches(e)) {
      AddToUpdateRect(e->ExtR);
      e->BeforeUserDelete();
      // The selection records hold plain pointers, so they are cleared while the element still
      // exists. The update rectangle and BeforeUserDelete need it alive too.
      ForgetSelected(e);
      tree->AtFree(i);
      deleted = true;
      continue;
    }
    if (auto* g = dynamic_cast<TGClass_GraphicGroup*>(e)) {
      TGClass_GraphicObjects* members = g->GetGroupObjects();
      bool inGroup = false;
      for (qint32 j = 0; j < members->Count();) {
        TGClass_GraphicElementar* m = members->Element(j);
        // Members can refuse to be deleted; a refusing one stays and the loop goes past it.
        if (m && matches(m) && m->CanDeleteInGroup()) {
          AddToUpdateRect(m->ExtR);
          m->BeforeUserDelete();
          ForgetSelected(m);
          members->AtFree(j);
          inGroup = deleted = true;
        } else {
          ++j;
        }
      }
      if (inGroup) {
        // The group adapts once, after all its deletions. The general update is left out if the
        // elevation check reports a change, and the legends follow last.
        if (!g->CheckFrameElevationChange()) g->ParentUpdate(nullptr, QLPU_Delete);
        g->LEGEND_CalcAfterElementDelete();
      }
    }
    ++i;
  }
  if (!deleted) return false;
  IsBadGraph = true;
  SetGRLPagesC();
  // Deleting by layer stores no undo step and does not refresh the selection display; the caller
  // has to see to both. With nothing deleted the method has already returned, so no empty step
  // arises.
  if (!byLayer) {
    Q4_SelectionChangedUnselectAll();
    StoreToBackStream(QString(), FromCut ? QX_StepCut : QX_StepDelete);
  }
  return true;
}

void TGClass_Graphic::DeleteActKnoten(TIntRect& InvRect) {
  auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(Q4_SelectedElement);
  // ActSelPunkt 0 means that no point of the polyline is chosen. The kind is compared as well as
  // the class, so elements of derived kinds are left alone. No undo step is stored here.
  if (!poly || KindOf(poly) != QLOT_DrawPolyLine || poly->ActSelPunkt == 0) return;
  poly->DeleteActKnoten(InvRect);
  Q4_RefreshSelectedObjName();
  IsBadGraph = true;
}

TQuarloPtr<TGClass_GraphicObjects> TGClass_Graphic::ReadPastedElements(TQuarloStream& S) {
  // Outside bytes: only an element list is taken, read by the checked reader (counts and
  // nesting against the bytes that remain).
  S.SetPosition(0);
  // The first reader only looks at the header to learn the class. The stream is then set back, and
  // a second reader takes the list from its start.
  TSReader probe(S);
  probe.ReadObjectTag();
  probe.ReadByte();
  if (QuarloClassRegistry().GetQuarloClass(probe.ReadWord16()) != TGClass_GraphicObjects::StaticClass())
    throw EQuarloError::CreateRes(QX_StreamBadBlock, EC_IOError);
  S.SetPosition(0);
  TQuarloPtr<TGClass_GraphicObjects> pasted = TGClass_GraphicObjects::CreateRoot();
  TSReader reader(S);
  pasted->LoadFromReader(reader);
  return pasted;
}

bool TGClass_Graphic::PasteElementsFromStream(TQuarloStream& S) {
  // A damaged stream changes nothing: it is read whole before anything is inserted.
  TQuarloPtr<TGClass_GraphicObjects> pasted = ReadPastedElements(S);
  // The old selection is taken back only after reading has succeeded, so a stream that raises an
  // error leaves it in place.
  UI_UnselectAll();
  // Seven pixels in page units: at any zoom the pasted elements stand visibly beside the
  // originals, to the right and below. Fixed elements keep their place.
  const qint32 s = RoundToInt32(UIScreenWorld.ConToW(7));
  TGClass_GraphicObjects* tree = GetGraphicObjects();
  IncludeGraphicState(gsta_InFirstCalculation);
  struct TEnd {
    TGClass_Graphic* G;
    ~TEnd() { G->ExcludeGraphicState(gsta_InFirstCalculation); }
  } const end{this};
  const quint8 layer = ActLayer();
  // Index 0 is used throughout because moving or freeing an item shortens the source list. Items
  // that are no graphic elements must be freed, or the loop would not end.
  while (pasted->Count() > 0) {
    auto* e = dynamic_cast<TGClass_GraphicElementar*>(pasted->At(0));
    if (!e) {
      pasted->AtFree(0);
      continue;
    }
    e->ChangeLayer(layer, false);
    tree->MoveCollectionItemFrom(pasted.get(), 0);
    if (!e->IsFixed()) e->MoveBy(s, s);
    // Calculated after the move into the document, since the element then has its new parent, and
    // after the shift, so that its world coordinates fit the final place.
    e->CalcDraw(CalcContext);
    e->CalcWorldCoord();
  }
  tree->SetSortIDsByOrder();
  IsBadGraph = true;
  SetGRLPagesC();
  Q4_SelectionChangedSelectUnknown();
  StoreToBackStream(QString(), QX_StepInsert);
  return true;
}

bool TGClass_Graphic::PastePictureFromPng(const QByteArray& APng) {
  const TPictureElementFactory& factory = PictureElementFactory();
  if (!factory) return false;
  // A null result stands for bytes that are no picture; the document and its selection are still
  // untouched at this point.
  TQuarloPtr<TGClass_GraphicElementar> picture = factory(APng);
  if (!picture) return false;
  picture->AfterInsert(1000, 1000, 0, ActLayer());
  picture->GetBasic()->SetXPos(0);
  picture->GetBasic()->SetYPos(0);
  picture->SetExtention();
  picture->CalcWorldCoord();
  UI_UnselectAll();
  picture->SetSelectionFlag(true);
  // The plain pointer is taken before release() hands the element over to the document's list,
  // which owns it from then on.
  TGClass_GraphicElementar* placed = picture.get();
  GetGraphicObjects()->Insert(picture.release());
  placed->ParentQuarlo = GetGraphicObjects();
  GetGraphicObjects()->SetSortIDsByOrder();
  IsBadGraph = true;
  // The picture is known to be the whole selection, so the records are set directly and no recount
  // is made.
  Q4_SelectedElement = placed;
  Q4_CountSelected = 1;
  // The status bar names the pasted picture, its layer and its place.
  Q4_OneObjectMessage();
  PostGraphicMessage(gmc_SelectionRefresh, 1);
  StoreToBackStream(QString(), QX_StepInsert);
  return true;
}

bool TGClass_Graphic::UI_PasteFromClipboard() {
  // The clipboard belongs to a GUI application; in a process with a plain core application nothing
  // can be pasted.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return false;
  const QString own = ClipboardFormatMimeType(QuarloClipboardFormat);
  // The program's own format comes first: it brings real elements, whereas the image is only a
  // picture of them. An error while reading it is not answered by falling back to the image.
  if (data->hasFormat(own)) {
    TQuarloStream s(data->data(own));
    return PasteElementsFromStream(s);
  }
  if (data->hasFormat(QStringLiteral("image/png"))) return PastePictureFromPng(data->data(QStringLiteral("image/png")));
  return false;
}

bool TGClass_Graphic::AssignPropsFromPalette() {
  if (!CanEdit()) return false;
  Q4_UpdRectNew = TIntRect{};
  bool changed = false;
  // All selected elements are asked even after one has changed. If none took anything over, no
  // undo step is stored.
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects()))
    if (Sel(e) && e->AssignPropsFromPalette()) changed = true;
  if (changed) {
    IsBadGraph = true;
    StoreToBackStream(QString(), QX_StepProperties);
  }
  return changed;
}

bool TGClass_Graphic::DoArangeNN() {
  if (Q4_CountSelectedGroupsByType(QLOT_SObjectFrame) < 2) return false;
  TGClass_GraphicElementar* ref = GetGraphicObjects()->ELEMENTS_FindMostLeft({QLOT_SObjectFrame}, true);
  // The leftmost frame sets the height and does not move. If it gives no elevation there is
  // nothing to align to, and the user is told.
  auto* refInfo = dynamic_cast<IQuarloFrameElevation*>(ref);
  double refElevation = 0;
  qint32 refStart = 0;
  if (!refInfo || !refInfo->DATA_GetElevationInfo(refElevation, refStart)) {
    ShowMessageRes(QX_AlignNoData, QX_AlignCaption, mtWarning);
    return false;
  }
  TGClass_ScaleParams* scale = ref->INFO_GetScaleParams();
  const double outScale = scale ? scale->GraphicOutScale() : 0;
  // Written as a negated comparison so that a scale which is not a number is refused together with
  // zero and negative ones; it is the divisor below.
  if (!(outScale > 0)) return false;
  bool moved = false;
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) {
    if (e == ref || KindOf(e) != QLOT_SObjectFrame || !Sel(e)) continue;
    auto* info = dynamic_cast<IQuarloFrameElevation*>(e);
    double elevation = 0;
    qint32 start = 0;
    if (!info || !info->DATA_GetElevationInfo(elevation, start)) continue;
    // The elevation difference in page units, less the difference already there. With elevations
    // 100 and 98 and a scale of 0.01 the frame belongs 200 units below the reference; if it
    // already starts 50 lower, it moves down by 150. Higher ground gives a negative value and
    // moves the frame up.
    const qint32 dy = RoundToInt32((refElevation - elevation) / outScale) - (start - refStart);
    if (dy == 0) continue;
    // A shift of more than a page height would carry the frame off the page; this frame is left
    // where it is with a warning, and the others are still aligned. The value is widened to 64
    // bits before abs.
    if (std::abs(qint64(dy)) > GetPageSizeY()) {
      ShowMessageResFmt(QX_AlignTooFar, {e->GetLocationShortName()}, QX_AlignCaption, mtWarning);
      continue;
    }
    e->MoveBy(0, dy);
    IsBadGraph = true;
    moved = true;
  }
  if (moved) StoreToBackStream(QString(), QX_StepGroundSurface);
  return moved;
}

// ==== fixing, locking, layers, groups, frames =========================================

void TGClass_Graphic::FixSelectedObjects(bool DoBackStreaming) {
  // Goes through groups as well, and each selected element passes the style on to its children.
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects()))
    if (Sel(e)) e->AddStyleIncludeChilds(gs_Fixed);
  IsBadGraph = true;
  if (DoBackStreaming) StoreToBackStream(QString(), QX_StepFix);
  // The position panel shows the fixed elements' coordinates.
  Q4_CoordChangedUnknown();
}

void TGClass_Graphic::UnFixSelectedObjects(bool DoBackStreaming) {
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects()))
    if (Sel(e)) {
      e->RemoveStyleIncludeChilds(gs_Fixed);
      // The separate locks for the two directions are lifted as well; otherwise an element fixed
      // in one direction would still not move freely.
      e->SetFixedVertical(false);
      e->SetFixedHorizontal(false);
    }
  IsBadGraph = true;
  if (DoBackStreaming) StoreToBackStream(QString(), QX_StepUnfix);
}

void TGClass_Graphic::EnableDisableGroupElements(bool EnableIt) {
  Q4_UpdRectNew = TIntRect{};
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) {
    auto* g = dynamic_cast<TGClass_GraphicGroup*>(e);
    if (!g) continue;
    const bool groupSelected = Sel(g);
    for (TGClass_GraphicElementar* m : TopOf(g->GetGroupObjects())) {
      // Locking takes all members of a selected group, or single selected members of any group. A
      // locked member also loses its selection flag, as it could no longer be picked to remove it.
      if (!EnableIt && (groupSelected || Sel(m))) {
        m->AddStyle(gs_NoSelect);
        m->SetSelectionFlag(false);
        AddToUpdateRect(m->ExtR);
      } else if (EnableIt && groupSelected && !m->CanSelect()) {
        m->RemoveStyle(gs_NoSelect);
        AddToUpdateRect(m->ExtR);
      }
    }
  }
  IsBadGraph = true;
  StoreToBackStream(QString(), EnableIt ? QX_StepUnlock : QX_StepLock);
  Q4_SelectionChangedSelectUnknown();
}

void TGClass_Graphic::SetNewLayerForSelectedObjects(quint8 AChgLayer) {
  const bool all = GetGraphicLayers()->UseAllLayers();
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) {
    e->ChangeLayer(AChgLayer, true);
    // While only the active layer counts, an element moved to another layer would keep a flag that
    // the selection test does not see; the flags are therefore cleared.
    if (!all) e->SetSelectionFlag(false);
  }
  IsBadGraph = true;
  StoreToBackStream(QString(), QX_StepNewLayer);
  Q4_SelectionChangedSelectUnknown();
}

bool TGClass_Graphic::CanCreateGroup() const {
  qint32 c = 0;
  // The count that the multiple selection reports through its parameter is not needed here.
  return CanEdit() && Q4_CountSelected > 1 && Q4_MultiSelected && Q4_MultiSelected->CanCreateGroup(c);
}

void TGClass_Graphic::CreateGroup(TIntRect& AInvRect) {
  if (!Q4_MultiSelected || Q4_MultiSelected->SelectedObjects.isEmpty()) return;
  // The group takes the common rectangle of the selection as its own, so this has to be worked out
  // before the elements move into it.
  Q4_MultiSelected->GetExtRSumme(AInvRect);
  TGClass_GraphicObjects* tree = GetGraphicObjects();
  auto* group = AddItemOf<TGClass_GraphicGroup>(tree);
  group->GetBasic()->SetLayer(ActLayer());
  group->SetElementPosition(AInvRect.Left, AInvRect.Top, AInvRect.Right - AInvRect.Left, AInvRect.Bottom - AInvRect.Top);
  TGClass_GraphicObjects* members = group->GetGroupObjects();
  const QList<TGClass_GraphicElementar*> selection = Q4_MultiSelected->SelectedObjects;
  // Goes through the document's order and not the order of selection, so members keep their
  // drawing order. Selected elements inside other groups are not at the top level and stay there.
  for (TGClass_GraphicElementar* e : TopOf(tree)) {
    if (e == group || !selection.contains(e)) continue;
    members->MoveCollectionItemFrom(tree, e);
    e->SetSelectionFlag(false);
    // Members answer to the group from now on: they lose their flag and cannot be selected singly.
    // DestroyGroup takes this style away again.
    e->AddStyle(gs_NoSelect);
  }
  members->SetSortIDsByOrder();
  tree->SetSortIDsByOrder();
  group->SetSelectionFlag(true);
  // The extent is renewed after the members have moved in and before the world coordinates are
  // derived.
  group->SetExtention();
  group->CalcWorldCoord();
  IsBadGraph = true;
  StoreToBackStream(QString(), QX_StepGroup);
  Q4_SelectionChangedSelectUnknown();
}

bool TGClass_Graphic::CanDestroyGroup() const { return CanEdit() && Q4_CountSelectedGroupsByType(QLOT_GraphicGroup) > 0; }

void TGClass_Graphic::DestroyGroup(TIntRect& AInvRect) {
  AInvRect = TIntRect{};
  TGClass_GraphicObjects* tree = GetGraphicObjects();
  for (TGClass_GraphicElementar* e : TopOf(tree)) {
    if (KindOf(e) != QLOT_GraphicGroup || !Sel(e)) continue;
    auto* g = dynamic_cast<TGClass_GraphicGroup*>(e);
    if (!g) continue;
    AInvRect = Unite(AInvRect, g->ExtR);
    TGClass_GraphicObjects* members = g->GetGroupObjects();
    // The group is emptied before it is freed, because members still in its list would go with it.
    // They become selected, so the user can go on with the same elements.
    while (members->Count() > 0) {
      auto* m = dynamic_cast<TGClass_GraphicElementar*>(members->At(0));
      tree->MoveCollectionItemFrom(members, 0);
      if (m) {
        m->RemoveStyle(gs_NoSelect);
        m->SetSelectionFlag(true);
      }
    }
    // The record must not keep pointing at a group about to be freed; the selection is recounted
    // from the flags at the end.
    if (g == Q4_SelectedElement) Q4_SelectedElement = nullptr;
    tree->FreeCollectionItem(g);
  }
  tree->SetSortIDsByOrder();
  IsBadGraph = true;
  StoreToBackStream(QString(), QX_StepUngroup);
  Q4_SelectionChangedSelectUnknown();
}

bool TGClass_Graphic::CanJoinGroups() const {
  qint32 c = 0;
  return CanEdit() && Q4_CountSelected > 1 && Q4_MultiSelected && Q4_MultiSelected->CanJoinGroups(c);
}

void TGClass_Graphic::JoinGroups(TIntRect& AInvRect) {
  TGClass_GraphicObjects* tree = GetGraphicObjects();
  // An object frame is preferred as the target, as it keeps its connection to the data; a plain
  // group is taken only when no frame is found.
  auto* target = dynamic_cast<TGClass_GraphicGroup*>(tree->ELEMENTS_FindMostLeft({QLOT_SObjectFrame, QLOT_MObjectFrame}, true));
  if (!target) target = dynamic_cast<TGClass_GraphicGroup*>(tree->ELEMENTS_FindMostLeft({QLOT_GraphicGroup}, true));
  if (!target) return;
  AInvRect = target->ExtR;
  TIntRect all = target->ExtR;
  const QList<TGClass_GraphicElementar*> top = TopOf(tree);
  for (TGClass_GraphicElementar* e : top)
    if (Sel(e) && (KindOf(e) == QLOT_GraphicGroup || IsFrameKind(KindOf(e)))) all = Unite(all, e->ExtR);
  target->SetElementPosition(all.Left, all.Top, all.Right - all.Left, all.Bottom - all.Top);
  AInvRect = Unite(AInvRect, all);
  for (TGClass_GraphicElementar* e : top) {
    if (e == target || !Sel(e) || !(KindOf(e) == QLOT_GraphicGroup || IsFrameKind(KindOf(e)))) continue;
    auto* g = dynamic_cast<TGClass_GraphicGroup*>(e);
    if (!g) continue;
    AInvRect = Unite(AInvRect, g->ExtR);
    TGClass_GraphicObjects* from = g->GetGroupObjects();
    while (from->Count() > 0) {
      auto* m = dynamic_cast<TGClass_GraphicElementar*>(from->At(0));
      target->GetGroupObjects()->MoveCollectionItemFrom(from, 0);
      // Each member is set up for its new group after the move, when it already belongs to the
      // target's list.
      if (m) target->SetUpNewElementar(m);
    }
    // The entry in top is no longer valid after this, which does no harm since each entry is
    // visited once in this second pass.
    tree->FreeCollectionItem(g);
  }
  target->CalcDraw(CalcContext);
  target->GetGroupObjects()->SetSortIDsByOrder();
  tree->SetSortIDsByOrder();
  IsBadGraph = true;
  StoreToBackStream(QString(), QX_StepMergeGroups);
  SetSelectionToThis(target);
}

void TGClass_Graphic::ChangeFrame(TGClass_GraphicElementar* SourceFrame, TIntRect& AInvRect) {
  AInvRect = TIntRect{};
  const quint16 kind = KindOf(SourceFrame);
  if (kind != QLOT_SObjectFrame && kind != QLOT_MObjectFrame) return;
  auto* source = dynamic_cast<TGClass_GraphicGroup*>(SourceFrame);
  TGClass_GraphicObjects* tree = GetGraphicObjects();
  // The index is kept because the new frame is inserted at that place; it therefore stands at the
  // same depth among the other elements when the source is gone.
  const qint32 index = tree->IndexOf(source);
  if (!source || index < 0) return;
  const quint16 newKind = kind == QLOT_SObjectFrame ? QLOT_MObjectFrame : QLOT_SObjectFrame;
  TGClass_GraphicGroup* frame = nullptr;
  auto* sourceFrame = dynamic_cast<TGClass_ObjectFrame*>(source);
  if (sourceFrame) {
    // An object frame becomes a new frame of the other class: the source's basic parameters,
    // its members and a copy of its frame queries.
    TG_QuarloClass other = newKind == QLOT_SObjectFrame ? TGClass_SObjectFrame::StaticClass()
                                                        : TGClass_MObjectFrame::StaticClass();
    auto* made = dynamic_cast<TGClass_ObjectFrame*>(tree->InsertClassToCollection(index, other));
    if (!made) return;
    made->GetBasic()->AssignClass(source->GetBasic());
    // Assigning the basic parameters also brings the source's kind along, so the new kind has to
    // be set afterwards.
    made->GetBasic()->SetIdentKind(newKind);
    TGClass_GraphicObjects* members = source->GetGroupObjects();
    while (members->ElementCount() > 0) made->GetGroupObjects()->MoveCollectionItemFrom(members, 0);
    // The queries are copied and not moved, as the source still owns its own until it is freed.
    // Either frame may have none.
    if (sourceFrame->FrameQueries() && made->FrameQueries()) made->FrameQueries()->AssignClass(sourceFrame->FrameQueries());
    frame = made;
  } else {
    // A group of a frame kind of any other class: a copy of its own class with the new kind.
    frame = dynamic_cast<TGClass_GraphicGroup*>(tree->InsertClassCopyToCollection(index, source));
    if (!frame) return;
    frame->GetBasic()->SetIdentKind(newKind);
  }
  // The rectangle and the selection record are dealt with while the source still exists; it is
  // freed directly afterwards.
  AInvRect = source->ExtR;
  if (source == Q4_SelectedElement) Q4_SelectedElement = nullptr;
  tree->FreeCollectionItem(source);
  tree->SetSortIDsByOrder();
  // Data are refreshed only when the source is gone and the order renewed, then extent and world
  // coordinates follow from the new content.
  frame->DATA_Refresh(false);
  frame->SetExtention();
  frame->CalcWorldCoord();
  IsBadGraph = true;
  StoreToBackStream(QString(), QX_StepConvertFrame);
  // The copied basic parameters carry the source's selection flag: cleared first, so that the
  // new frame becomes the selected element.
  frame->SetSelectionFlag(false);
  SetSelectionToThis(frame);
}

// ==== pages =============================================================================

bool TGClass_Graphic::CanSetNewPage() const {
  const TGClass_PageParams* params = GetGraphicPage()->GetPageParams();
  // Asks each top-level element whether it can follow from the old to the present size; a single
  // refusal is enough. The new size must already stand in the page parameters, with the old one
  // beside it.
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects()))
    if (!e->PageSizeCanChange(params->OldPageSizeX, params->OldPageSizeY, params->GetPageSizeX(), params->GetPageSizeY()))
      return false;
  return true;
}

void TGClass_Graphic::SetNewPage() {
  TGClass_PageParams* params = GetGraphicPage()->GetPageParams();
  const qint32 x = params->GetPageSizeX(), y = params->GetPageSizeY();
  // The elements get both sizes to work out their change. The old size is overwritten only after
  // all have been told, and then equals the new one, so a second call would report no change.
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects()))
    e->PageSizeChanged(params->OldPageSizeX, params->OldPageSizeY, x, y);
  // The portal image keeps its size relative to the page.
  if (TGClass_GraphicExtConfig* ext = GetGraphicExtConfig())
    if (TGClass_QLGraphicWebConfig* web = ext->WebConfig())
      web->PageSizeChanged(params->OldPageSizeX, params->OldPageSizeY, x, y);
  params->OldPageSizeX = x;
  params->OldPageSizeY = y;
  CalcAllDraw(CalcContext, false);
  SetGRLPagesC();
  IsBadGraph = true;
  // The position fields show where the selection stands on the new page.
  Q4_CoordChangedUnknown();
}

void TGClass_Graphic::SetNewPage(qint32 NewPageSizeX, qint32 NewPageSizeY) {
  TGClass_PageParams* params = GetGraphicPage()->GetPageParams();
  // The present size becomes the old one before it is replaced; in the other order the elements
  // would be told the new size twice.
  params->OldPageSizeX = params->GetPageSizeX();
  params->OldPageSizeY = params->GetPageSizeY();
  params->SetPageSizeX(NewPageSizeX);
  params->SetPageSizeY(NewPageSizeY);
  SetNewPage();
}

void TGClass_Graphic::SetGRLPagesC() {
  TPageInformation& info = GetGraphicPage()->PageInformation;
  // At least one page, even in an empty document; otherwise the element with the most pages
  // decides.
  qint32 count = 1;
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) count = qMax(count, e->CALC_GetPageCount());
  info.PageCount = count;
  // The current page is only ever lowered here: on page 5 of a layout that shrinks to 3 pages the
  // view goes to page 3.
  if (info.CurrentPage > count) info.CurrentPage = count;
  if (!IsInsertedPicture()) PostGraphicMessage(gmc_PageCount, 0);
  // The links of the page now shown, in page units.
  PORTAL_GetLinkMapFullPage();
}

// ==== typed coordinates =================================================================

namespace {
void ClampInto(const TIntRect& R, qint32& X, qint32& Y) {
  // The limits themselves are allowed, so a point may lie on the right or bottom edge, unlike in
  // RectHolds.
  X = qBound(R.Left, X, R.Right);
  Y = qBound(R.Top, Y, R.Bottom);
}
TGClass_GraphicGroup* GroupOf(TGClass_GraphicElementar* E) {
  // An element hangs in a list, and the list in its owner. At the top level the owner is the
  // document and the result is nullptr.
  TG_Quarlo* list = E->ParentQuarlo;
  return dynamic_cast<TGClass_GraphicGroup*>(list ? list->ParentQuarlo : nullptr);
}
}  // namespace

void TGClass_Graphic::CorrectPosChanging(TGClass_GraphicElementar* TheObj, TQL_ObjPKoord& APos) {
  const quint16 kind = KindOf(TheObj);
  TGClass_GraphicGroup* group = GroupOf(TheObj);
  // A line in a group is corrected point by point, each end kept within the group. A line at the
  // top level takes the general way below.
  if (kind == QLOT_DrawLine && group) {
    ClampInto(group->ExtR, APos.NewPointX1, APos.NewPointY1);
    ClampInto(group->ExtR, APos.NewPointX2, APos.NewPointY2);
    return;
  }
  qint32 dx = APos.NewPointX1 - APos.ObjPointX1, dy = APos.NewPointY1 - APos.ObjPointY1;
  if (dx || dy) {
    // Element and group limit the shift through the two reference parameters; the result is
    // written back as the stored position plus the shift allowed, so the input field shows what
    // will really happen.
    TheObj->CheckByXByY(0, false, false, 1, dx, dy);
    APos.NewPointX1 = APos.ObjPointX1 + dx;
    APos.NewPointY1 = APos.ObjPointY1 + dy;
  }
  // The size: circles take the width change only (handle 2), ellipses and symbols half of
  // both (handle 4, as ChangeObjKoord applies them); all are written back as coordinates,
  // the stored value plus the constrained change.
  qint32 sx = APos.NewPointX2 - APos.ObjPointX2, sy = APos.NewPointY2 - APos.ObjPointY2;
  if (!sx && !sy) return;
  if (kind == QLOT_DrawCircle) {
    sy = 0;
    TheObj->CheckByXByY(2, false, false, 1, sx, sy);
    APos.NewPointX2 = APos.ObjPointX2 + sx;
  } else if (kind == QLOT_DrawEllipse || kind == QLOT_DrawSymbol) {
    // Whole-number halving: a stored width of 100 and a typed 121 give 21 / 2 = 10, and if nothing
    // limits it the corrected width is 120. ChangeObjKoord halves in the same way, so both arrive
    // at the same size.
    qint32 hx = sx / 2, hy = sy / 2;
    TheObj->CheckByXByY(4, false, false, 1, hx, hy);
    APos.NewPointX2 = APos.ObjPointX2 + 2 * hx;
    APos.NewPointY2 = APos.ObjPointY2 + 2 * hy;
  } else {
    TheObj->CheckByXByY(4, false, false, 1, sx, sy);
    APos.NewPointX2 = APos.ObjPointX2 + sx;
    APos.NewPointY2 = APos.ObjPointY2 + sy;
  }
}

bool TGClass_Graphic::ChangeObjKoord(TGClass_GraphicElementar* TheObj, const TQL_ObjPKoord& NewPosition) {
  TGClass_GraphicGroup* group = GroupOf(TheObj);
  // The group's remembered move limits are cleared before the change and again after it, since
  // they depend on where its members stand.
  if (group) group->ResetMoveStatus();
  const quint16 kind = KindOf(TheObj);
  bool changed = false;
  TGClass_GraphicBasic* b = TheObj->GetBasic();
  if (kind == QLOT_DrawLine) {
    AddToOldUpdateRect(TheObj->ExtR);
    qint32 x1 = NewPosition.ObjPointX1, y1 = NewPosition.ObjPointY1;
    qint32 x2 = NewPosition.ObjPointX2, y2 = NewPosition.ObjPointY2;
    if (group) {
      ClampInto(group->ExtR, x1, y1);
      ClampInto(group->ExtR, x2, y2);
    }
    b->SetXPos(x1);
    b->SetYPos(y1);
    b->SetXWide(x2 - x1);
    b->SetYWide(y2 - y1);
    // A typed end above or left of the start: the line runs downwards again, its world
    // coordinates follow.
    if (auto* line = QuarloDynCast<TGClass_DrawLine>(TheObj)) line->RotateWell();
    TheObj->SetExtention();
    changed = true;
  } else {
    qint32 dx = NewPosition.NewPointX1 - NewPosition.ObjPointX1, dy = NewPosition.NewPointY1 - NewPosition.ObjPointY1;
    // The typed position is checked once more here, so the method does not rely on
    // CorrectPosChanging having run before.
    TheObj->CheckByXByY(0, false, false, 1, dx, dy);
    if (dx || dy) {
      TheObj->MoveBy(dx, dy);
      changed = true;
    }
    qint32 sx = NewPosition.NewPointX2 - NewPosition.ObjPointX2, sy = NewPosition.NewPointY2 - NewPosition.ObjPointY2;
    qint32 corner = 4;
    if (kind == QLOT_DrawCircle) {
      sy = 0;
      corner = 2;
    } else if (kind == QLOT_DrawEllipse || kind == QLOT_DrawSymbol) {
      sx /= 2;
      sy /= 2;
    }
    // The size is checked after the move, as the room left depends on the new position.
    TheObj->CheckByXByY(corner, false, false, 1, sx, sy);
    if (sx || sy) {
      TheObj->CornerMove(CalcContext, corner, false, sx, sy, 1);
      changed = true;
    }
  }
  if (changed) {
    if (group) group->ResetMoveStatus();
    AddToUpdateRect(TheObj->ExtR);
    IsBadGraph = true;
    // Where the element stands now (the element may have limited what was typed): the
    // page's position record and whoever shows it follow.
    TheObj->SetPosPoint(1, 0, 0, 0);
    Q4_OneObjectKoordMessage();
  }
  return changed;
}

void TGClass_Graphic::GetExtRForSelectedTypes(const TQL_OTypeSet* ElTypes, TIntRect& AInvRect) const {
  // AInvRect is extended and not cleared, so the caller has to start with an empty rectangle. A
  // null ElTypes admits all kinds. Elements without width or height add nothing, as Unite leaves
  // them out.
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects()))
    if (Sel(e) && (!ElTypes || ElTypes->Contains(KindOf(e)))) AInvRect = Unite(AInvRect, e->ExtR);
}

void TGClass_Graphic::GetExtRForLayerElements(quint8 ALayer, TIntRect& AInvRect) const {
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects()))
    if (e->GetBasic()->Layer() == ALayer) AInvRect = Unite(AInvRect, e->ExtR);
}

void TGClass_Graphic::CountLayerElements() {
  // One counter for each possible value of the 8-bit layer number, so the number serves as index
  // directly and one pass over the elements is enough for all layers.
  std::array<quint16, 256> counts{};
  for (TGClass_GraphicElementar* e : AllOf(GetGraphicObjects())) ++counts[e->GetBasic()->Layer()];
  for (TGClass_Layer* l : Layers()->Layers()) l->ObjCount = counts[l->Number()];
}

// ==== the section tool ==================================================================

void TGClass_Graphic::FindSectionToolLayer(const QPoint& WorldMousePos, bool ShiftPress) {
  Q4_UpdRectNew = TIntRect{};
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) {
    auto* g = dynamic_cast<TGClass_GraphicGroup*>(e);
    if (!g) continue;
    // The break leaves only the inner loop: in each group the first log that reports a layer ends
    // the search, and the next group is still asked.
    for (TGClass_GraphicElementar* m : TopOf(g->GetGroupObjects()))
      if (auto* log = dynamic_cast<IQuarloSectionToolLayers*>(m))
        if (log->FindSectionToolLayer(*SectionTool, GetGraphicPage(), WorldMousePos, ShiftPress)) break;
  }
}

void TGClass_Graphic::ShowSelectedSectionToolLayers(QPainter& APainter, const TWO_System& World) const {
  const TQO_SectionToolItems& items = SectionTool->SectionToolItems;
  if (items.Count() == 0) return;
  const TColorRef c = ::GraphicOptions().SectionToolColor;
  // The lowest byte of the colour value is red, then green, then blue: 0x0000FF gives pure red.
  const QColor color(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  const qint32 w = qMax(1, ::GraphicOptions().MarkerWide);
  APainter.save();
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(color);
  for (int i = 0; i < items.Count(); ++i) {
    const TIntRect& r = items.At(i)->RightInfo.RightRect;
    for (const QPoint corner : {QPoint(r.Left, r.Top), QPoint(r.Right, r.Top), QPoint(r.Left, r.Bottom),
                                QPoint(r.Right, r.Bottom)}) {
      // The corners are converted singly and the squares are drawn in pixels, so the markers keep
      // their size at any zoom. With a marker width of 3 each square is 7 pixels wide, from x - 3
      // to x + 3.
      const qint32 x = World.ConWX(corner.x()), y = World.ConWY(corner.y());
      APainter.drawRect(QRect(x - w, y - w, 2 * w + 1, 2 * w + 1));
    }
  }
  APainter.restore();
}

bool TGClass_Graphic::UI_AddSectionToolPoly(TGClass_SignOutLine* ASignOutLine) {
  // A connection needs at least two picked layers; nothing is created otherwise.
  if (SectionTool->SectionToolItems.Count() < 2) return false;
  TGClass_GraphicObjects* tree = GetGraphicObjects();
  auto* poly = AddItemOf<TGClass_DrawPolyLine>(tree);
  poly->GetBasic()->SetIdentKind(QLOT_DrawPolyLine);
  poly->GetBasic()->SetLayer(ActLayer());
  poly->AddStyle(gs_Fixed);
  // The points must be filled in before the polyline is calculated, and the outline is assigned
  // before that too, so that the first calculation sees both.
  SectionTool->FillPolyPoints(GetGraphicPage(), poly->PolyPoints());
  if (ASignOutLine && poly->SignOutLine()) poly->SignOutLine()->AssignClass(ASignOutLine);
  poly->CalcDraw(CalcContext);
  IsBadGraph = true;
  // Selected before the undo step is stored, so going back to this step also brings back the
  // selection.
  SetSelectionToThis(poly);
  StoreToBackStream(poly->GetObjName() + u' ', QX_StepDraw);
  return true;
}

// ==== the print frame of a zoomed cross-section ==========================================

TGClass_GraphicElementar* TGClass_Graphic::COM_OpenGraphicFile(const TCustomIniFile& AParams) {
  const QString method = QStringLiteral("Method");
  // Only this one method name is handled, in any case of letters; for others the document stays
  // unchanged and the answer is nullptr.
  if (AParams.ReadString(method, QStringLiteral("Name"), QString()).compare(QStringLiteral("ZoomCrossSection"),
                                                                          Qt::CaseInsensitive) != 0)
    return nullptr;
  const QString frameName = QStringLiteral("system print frame");
  GetGraphicLayers()->LayerNeeded(frameName, true, true);
  const auto real = [&](const char* AIdent) {
    const double v = TextToFloatOrNaN(AParams.ReadString(method, QLatin1String(AIdent), QString()));
    // A missing or unreadable number counts as 0, so a damaged parameter does not stop the call.
    return std::isfinite(v) ? v : 0.0;
  };
  // The full page width is the starting value; each side is replaced by itself only if the section
  // can place its point, so one side may come from the section and the other from the page edge.
  qint32 x1 = 0;
  qint32 x2 = GetPageSizeX();
  if (TGClass_Section* section = GetMasterCross()) {
    bool ok = false;
    const qint32 a = section->CalculatePaperX(real("X1"), real("Y1"), ok);
    if (ok) x1 = a;
    const qint32 b = section->CalculatePaperX(real("X2"), real("Y2"), ok);
    if (ok) x2 = b;
  }
  PrintFrameResolution = AParams.ReadInteger(method, QStringLiteral("Resolution"), 1000);
  TGClass_GraphicElementar* topLine = GetGraphicObjects()->FindByName(QLOT_DrawLine, frameName + QStringLiteral(" Top"));
  TGClass_GraphicElementar* bottomLine =
      GetGraphicObjects()->FindByName(QLOT_DrawLine, frameName + QStringLiteral(" Bottom"));
  const qint32 top = topLine ? topLine->GetBasic()->YPos() : 0;
  // Two lines named after the frame set its upper and lower edge; the page edges serve where one
  // is missing. With the lines at 200 and 2800 the height is 2600 and the rectangle ends at 2800
  // again.
  const qint32 height = (bottomLine ? bottomLine->GetBasic()->YPos() : GetPageSizeY()) - top;
  const TIntRect rect{x1, top, x2, top + height};
  auto* frame = GetGraphicObjects()->FindByName(QLOT_DrawRectangle, frameName);
  // The frame is recognised by its name: a second call moves the existing rectangle and keeps its
  // line settings instead of adding another one. The name given at the end of the other branch
  // makes this possible.
  if (frame) {
    frame->SetElementRectangle(rect);
  } else {
    frame = QuarloDynCast<TGClass_GraphicElementar>(
        OBJECTS_AddRectangle(GetGraphicObjects(), x1, top, x2 - x1, height, ActLayer(), nullptr));
    if (!frame) return nullptr;
    frame->RemoveStyle(32);
    if (auto* line = QuarloDynCast<TGClass_Line>(frame->GetOutLine())) {
      line->SetColor(TColorRef(255));
      line->SetWidthHMM(100);
    }
    frame->GetBasic()->SetElementName(frameName);
  }
  // The flag and the record are both set before the notification, which is meant for a single
  // selected element. No undo step is stored here.
  frame->SetSelectionFlag(true);
  Q4_SelectedElement = frame;
  Q4_SelectionChangedToOne();
  return frame;
}
