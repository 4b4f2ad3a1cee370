/*
 * Implements a group of graphic elements that calculates, moves, draws, selects and copies its
 * members along with itself. Most operations handle the group through its base class and then pass
 * the call to a snapshot of the member list. Object frames add a rule of their own: the deepest
 * member of a master kind leads, others are aligned with it or recalculated after it, and the
 * frame grows to enclose them. A changed member reports back to the group, which readjusts its
 * siblings; a flag blocks such reports while the group itself is changing members. Scale, depth
 * range and legend items are shared through the group.
 */
#include "graphics/documents/TG_GraphicGroup.h"

#include <QPainter>
#include <QScopeGuard>
#include <cmath>
#include <limits>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "graphics/documents/TG_FrameIcons.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/elements/Quarlo.MacroParameterSource.h"
#include "graphics/primitives/TG_LayerColumnFill.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objects/TG_CurrentTranslateLanguage.h"
#include "objects/TG_QuarloObject.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQQueries.h"
#include "platform/DeviceContext.h"

// The members of these kinds take their top and height from the frame. They therefore have no say
// in the frame's own height, otherwise each would confirm the size it had just been given.
bool IsStretchedKind(quint16 AKind) {
  return AKind == QLOT_DrawDepthScale || AKind == QLOT_DrawGWater || AKind == QLOT_DrawSymbolLog;
}
bool IsFrameKind(quint16 AKind) { return AKind == QLOT_SObjectFrame || AKind == QLOT_MObjectFrame; }

namespace {

// Answers 0 for a null element or one without basic data, so the kind tests below need no null
// checks.
quint16 KindOf(const TGClass_GraphicElementar* E) {
  const TGClass_GraphicBasic* basic = E ? E->GetBasic() : nullptr;
  return basic ? basic->GetIdent() : 0;
}

// Member kinds that follow their master.
bool FollowsMaster(quint16 K) {
  // The range test relies on the numeric order of the kind constants: whatever kind is numbered
  // between the two limits follows the master too. A new constant in that range has to be checked
  // against this rule.
  return (K >= QLOT_DrawLog && K <= QLOT_DrawVarText) || K == QLOT_DrawDataSequence || K == QLOT_DrawSymbolLog ||
         K == QLOT_DrawVarPicture || K == QLOT_DrawReport;
}

}  // namespace

// --- persistent class --------------------------------------------------------------------

void TGClass_GraphicGroup::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  FInParentUpdate = false;
  FMaxYBaseOffset = 0;
  LinkSorter.clear();
  FQuarloObjectGraphics = TGClass_QuarloObjectGraphics::CreateRoot();
  FFlexPages = std::make_unique<TFlexPages>();
}

void TGClass_GraphicGroup::FreeRuntime() {
  // The sorter holds plain pointers to members, so it is emptied while they may still be in use
  // elsewhere and before the base class is torn down last.
  LinkSorter.clear();  // the members are not ours to free here
  // Buffers still held (a save that never restored) hold references only.
  for (TQuarloPtr<TGClass_QuarloCollection>* buffer : {&FObjectsBuffer, &FQueriesBuffer})
    if (*buffer) {
      (*buffer)->DeleteAll();
      buffer->reset();
    }
  FQuarloObjectGraphics.reset();
  FFlexPages.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

namespace {
// A buffer holding the items of AList by reference, in order.
TQuarloPtr<TGClass_QuarloCollection> BufferOf(TG_Quarlo& AList) {
  TQuarloPtr<TGClass_QuarloCollection> buffer = TGClass_QuarloCollection::CreateRoot();
  for (int i = 0; i < AList.Count(); ++i) buffer->Insert(AList.At(i));
  return buffer;
}
// AList holds again what ABuffer holds, and ABuffer is emptied (without freeing) and freed.
void RestoreFrom(TG_Quarlo& AList, TQuarloPtr<TGClass_QuarloCollection>& ABuffer) {
  // Without a saved buffer the list keeps its present content, so restoring without a save does
  // not empty the group.
  if (!ABuffer) return;
  AList.DeleteAll();
  for (TG_Object* item : ABuffer->DeleteAll()) AList.Insert(item);
  ABuffer.reset();
}
}  // namespace

void TGClass_GraphicGroup::EMDLAYOUTS_SaveToBuffer() {
  FObjectsBuffer = BufferOf(*GroupObjects());
  if (TG_Quarlo* queries = GetDATA_FrameQueries()) FQueriesBuffer = BufferOf(*queries);
}

void TGClass_GraphicGroup::EMDLAYOUTS_RestoreFromBuffer() {
  RestoreFrom(*GroupObjects(), FObjectsBuffer);
  if (TG_Quarlo* queries = GetDATA_FrameQueries()) {
    RestoreFrom(*queries, FQueriesBuffer);
  } else if (FQueriesBuffer) {
    // The queries are no longer reachable, so there is no list to put them back into. The
    // references are taken out first, so that freeing the buffer does not touch the items.
    FQueriesBuffer->DeleteAll();
    FQueriesBuffer.reset();
  }
}

void TGClass_GraphicGroup::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  GetBasic()->SetIdentKind(QLOT_GraphicGroup);
}

QString TGClass_GraphicGroup::GetUserClassName() {
  const QString name = GetBasic()->ElementName();
  return name.isEmpty() ? ResStr(1063) : name;
}

QString TGClass_GraphicGroup::GetObjName() { return ResStr(1063); }

void TGClass_GraphicGroup::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo{};
}

TG_QuarloClass TGClass_GraphicGroup::GetFrameClass(TG_Quarlo* ReferenzType) {
  return ReferenzType == this ? TGClass_GraphicGroup::StaticClass() : TGHint_DblClickSelect::StaticClass();
}

TG_QuarloClass TGClass_GraphicGroup::GetPositionFrameClass() {
  return IsFrameKind(KindOf(this)) ? TGFrame_ComplexGroupPos::StaticClass() : TGFrame_SimpeGroupPos::StaticClass();
}

// A snapshot in list order without null entries. Loops over it are not disturbed when the member
// list changes, but the pointers do not keep the members alive: code that frees members works on
// the list itself.
QList<TGClass_GraphicElementar*> TGClass_GraphicGroup::Members() const {
  QList<TGClass_GraphicElementar*> out;
  TGClass_GraphicObjects* members = GroupObjects();
  for (qint32 i = 0; i < members->ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = members->Element(i)) out << e;
  return out;
}

// --- parameters --------------------------------------------------------------------------

void TGClass_GraphicGroup::SetUpNewElementar(TGClass_GraphicElementar* NewElementar) {
  if (!NewElementar) return;
  NewElementar->SetParams();
  // A new element of a master kind may be deeper than the present master, so the choice is made
  // again once its parameters are set.
  if (IsMasterKind(KindOf(NewElementar))) CALC_SetFrameMaster();
}

void TGClass_GraphicGroup::PrepareLinkSorter() {
  LinkSorter.clear();
  for (TGClass_GraphicElementar* e : Members()) {
    // Level 0 goes before the rest, so members that build on others get their parameters later.
    // Prepending turns the order of the level 0 members round: A(0), B(1), C(0) gives C, A, B.
    // Higher levels are not sorted among themselves.
    if (e->GetCalculationLevel() == 0)
      LinkSorter.prepend(e);
    else
      LinkSorter.append(e);
  }
}

void TGClass_GraphicGroup::SetGroupElementParams() {
  PrepareLinkSorter();
  // The sorter has to be fresh here, and the legend comes last because it collects from members
  // whose parameters are set.
  for (TGClass_GraphicElementar* e : LinkSorter) e->SetParams();
  LEGEND_FinalCalculation();
}

qint32 TGClass_GraphicGroup::CountElementsByType(quint16 WhatType) const {
  qint32 n = 0;
  for (TGClass_GraphicElementar* e : Members()) n += KindOf(e) == WhatType;
  return n;
}

void TGClass_GraphicGroup::RemoveElementsByType(const TQL_OTypeSet& WhatTypes) {
  TGClass_GraphicObjects* members = GroupObjects();
  // Runs from the end because AtFree closes the gap: going upwards, the element after a removed
  // one would be skipped.
  for (qint32 i = members->Count() - 1; i >= 0; --i)
    if (TGClass_GraphicElementar* e = members->Element(i); e && WhatTypes.Contains(KindOf(e))) {
      // Taken out of the sorter before the element is freed, since the sorter would otherwise keep
      // a dangling pointer.
      LinkSorter.removeAll(e);
      members->AtFree(i);
    }
  members->SetSortIDsByOrder();
}

bool TGClass_GraphicGroup::HasVerticalScaleElements() const {
  for (TGClass_GraphicElementar* e : Members())
    if (IsMasterKind(KindOf(e))) return true;
  return false;
}

TGClass_GraphicElementar* TGClass_GraphicGroup::GetFirstUnSelected(quint8 ActLayer, bool UseAllLayer) const {
  for (TGClass_GraphicElementar* e : Members())
    if (!e->IsSelected(ActLayer, UseAllLayer)) return e;
  return nullptr;
}

TGClass_GraphicElementar* TGClass_GraphicGroup::GetLastUnSelected(quint8 ActLayer, bool UseAllLayer) const {
  const QList<TGClass_GraphicElementar*> members = Members();
  for (qsizetype i = members.size() - 1; i >= 0; --i)
    if (!members[i]->IsSelected(ActLayer, UseAllLayer)) return members[i];
  return nullptr;
}

void TGClass_GraphicGroup::SetScale(quint32 NewScale) {
  if (TGClass_ScaleParams* scale = INFO_GetScaleParams()) scale->SetScale(NewScale);
}

namespace {
// The number a field's expansion gives: comma or point as decimal separator, blanks around
// it ignored; false for any other text.
bool FieldNumber(TGClass_QuarloObject* AObject, const QString& AField, const QString& AUnitSystem, double& AValue) {
  const QString text = AObject->TRANSLATE_GeneralData(AField, CurrentTranslateLanguage(), AUnitSystem, TSVO_TransOpts(0)).trimmed();
  return !text.isEmpty() && TryTextToFloat(text, AValue) && std::isfinite(AValue);
}
}  // namespace

void TGClass_GraphicGroup::CALC_CheckScaleField() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return;
  TG_Quarlo* first = GetDATA_FirstObject();
  TGClass_QuarloObject* object = nullptr;
  // A loaded object is a wrapper whose inner object carries the data; any other entry is used
  // directly. If neither gives an object, the scale stays and the angle factor falls back to 1.
  if (auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(first))
    object = loaded->LoadedObject;
  else
    object = QuarloDynCast<TGClass_QuarloObject>(first);
  const QString units = INFO_UnitSystem();
  double value = 0;
  if (object && !scale->ScaleField().isEmpty() && FieldNumber(object, scale->ScaleField(), units, value) &&
      value >= 1 && value <= 30000) {
    // A scale given by the data is fixed: automatic scaling and fitting to the page are switched
    // off so that they do not replace it. A value outside 1 to 30000, or no number, changes none
    // of the three settings.
    scale->SetScale(quint32(std::nearbyint(value)));
    scale->SetAutoScale(false);
    scale->SetFitToPage(false);
  }
  // Reset first, so an angle from an earlier object does not survive when the field is now empty
  // or unusable.
  scale->AngleFactor = 1;
  if (object && !scale->AngleField().isEmpty() && FieldNumber(object, scale->AngleField(), units, value) &&
      value >= 0 && value <= 90) {
    // Brings both conventions to one angle measured from the vertical. With zero at the
    // horizontal, 30 becomes 60 and the factor cos 60° = 0.5.
    if (scale->AngleNullHorizontal()) value = 90 - value;
    // At 90 degrees the cosine is practically 0 and would flatten the depths to nothing, so the
    // factor stays 1.
    if (value < 90) scale->AngleFactor = std::cos(value * M_PI / 180.0);
  }
}

void TGClass_GraphicGroup::ResetStartOnDataSequence() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale || !scale->StartOnDataSequence()) return;
  scale->SetAutoRange(true);
  scale->SetRangeFrom(0);
  scale->SetRangeTo(0);
}

// --- IQuarloGraphicGroup -----------------------------------------------------------------

TGClass_GraphicElementar* TGClass_GraphicGroup::FIND_ElementByIdent(quint16 AIdent, const QString& ALayerName) {
  // An empty layer name means any layer, so the number is looked up only when a name is given.
  const qint32 layer = ALayerName.isEmpty() ? -1 : GetGraphLayerNumber(ALayerName);
  for (TGClass_GraphicElementar* e : Members())
    if (KindOf(e) == AIdent && (ALayerName.isEmpty() || e->GetBasic()->Layer() == layer)) return e;
  return nullptr;
}

void TGClass_GraphicGroup::CALC_ChildUpdated(TGClass_GraphicElementar* AChild, TQL_PUType AUpdateType) {
  // The group's own changes to members can come back as reports. Without this test, moving a
  // sibling in ParentUpdate would start the next ParentUpdate.
  if (FInParentUpdate) return;
  ParentUpdate(AChild, AUpdateType);
  CALC_MaxYBaseOffset();
}

void TGClass_GraphicGroup::CALC_CreateAllPictures() {
  for (TGClass_GraphicElementar* e : Members()) {
    const quint16 k = KindOf(e);
    if (IsMasterKind(k) || k == QLOT_DrawGWater || k == QLOT_DrawSymbolLog || k == QLOT_DrawReport) {
      e->ClearElementPictures();
      e->CreateElementPictures();
    }
  }
}

TGClass_GraphicElementar* TGClass_GraphicGroup::CALC_GetFrameMaster() {
  for (TGClass_GraphicElementar* e : Members())
    if (IsMasterKind(KindOf(e)) && e->IsMaster) return e;
  return nullptr;
}

TGClass_GraphicElementar* TGClass_GraphicGroup::CALC_SetFrameMaster() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return nullptr;
  // The old master has to be read before the flags are cleared below, since the flag is the only
  // mark by which it is found.
  TGClass_GraphicElementar* old = CALC_GetFrameMaster();
  const QList<TGClass_GraphicElementar*> members = Members();
  for (TGClass_GraphicElementar* e : members)
    if (IsMasterKind(KindOf(e))) e->IsMaster = false;
  // Starting at 0 means that a member without a positive depth cannot become master, so a frame
  // may have candidates and still no master. Depths 5, 8 and 8 make the second member the master
  // and leave 8 here.
  scale->MaxFrameDepth = 0;
  TGClass_GraphicElementar* candidate = nullptr;
  for (TGClass_GraphicElementar* e : members) {
    if (!IsMasterKind(KindOf(e))) continue;
    const double depth = e->GetMaxTiefe();
    if (depth > scale->MaxFrameDepth) {  // strictly greater: the earlier stays on a tie
      candidate = e;
      scale->MaxFrameDepth = depth;
    }
  }
  if (candidate) candidate->IsMaster = true;
  // With another master, results calculated under the old one no longer hold, so the master kinds
  // are marked for a new calculation.
  if (candidate != old)
    for (TGClass_GraphicElementar* e : members)
      if (IsMasterKind(KindOf(e))) e->CalcOK = false;
  return candidate;
}

void TGClass_GraphicGroup::CALC_MaxYBaseOffset() {
  // Starts again from 0, so the offset also shrinks after the member with the largest one has been
  // removed. Logs and wells are the kinds that count.
  FMaxYBaseOffset = 0;
  for (TGClass_GraphicElementar* e : Members()) {
    const quint16 k = KindOf(e);
    if (k == QLOT_DrawLog || k == QLOT_DrawWell) FMaxYBaseOffset = qMax(FMaxYBaseOffset, e->GetBasic()->BasePY());
  }
}

bool TGClass_GraphicGroup::EDIT_FrameExplose(qint32 AValue) {
  TGClass_GraphicBasic* b = GetBasic();
  bool changed = false;
  for (TGClass_GraphicElementar* m : Members()) {
    const TIntRect& r = m->ExtR;
    if (r.Left < b->XPos()) {
      // The width grows by the distance the left edge moves, so the right edge stays. Position
      // 100, width 200 and a member reaching left to 80 give position 80 and width 220, with the
      // right edge still at 300. The width must be set first because it uses the old position.
      b->SetXWide(b->XWide() + (b->XPos() - r.Left));
      b->SetXPos(r.Left);
      changed = true;
    }
    // AValue is an extra margin at the right and bottom. The frame only ever grows here; members
    // that have become smaller do not pull it in.
    if (b->XPos() + b->XWide() < r.Right + AValue) {
      b->SetXWide(r.Right + AValue - b->XPos());
      changed = true;
    }
    if (IsStretchedKind(KindOf(m))) continue;
    if (r.Top < b->YPos()) {
      b->SetYWide(b->YWide() + (b->YPos() - r.Top));
      b->SetYPos(r.Top);
      changed = true;
    }
    if (b->YPos() + b->YWide() < r.Bottom + AValue) {
      b->SetYWide(r.Bottom + AValue - b->YPos());
      changed = true;
    }
  }
  if (changed) {
    // The old area is queued before the extent is renewed and the new one after it, so both the
    // uncovered and the newly covered part are redrawn.
    AddRectToUpdNew(ScreenRefreshRectangle);
    SetExtention();
    AddRectToUpdNew(ScreenRefreshRectangle);
  }
  CalcWorldCoord();
  return changed;
}

bool TGClass_GraphicGroup::CalcMinLimits() {
  TGClass_GraphicBasic* b = GetBasic();
  // The minimum starts again at 100 and rises to the largest minimum among the members, so it can
  // fall after a removal.
  b->SetMinXWide(100);
  b->SetMinYWide(100);
  bool grown = false;
  for (TGClass_GraphicElementar* m : Members()) {
    qint32 minX = 0, minY = 0;
    m->GetMinXY(minX, minY);
    if (b->MinXWide() < minX) b->SetMinXWide(minX);
    if (b->MinYWide() < minY) b->SetMinYWide(minY);
    const TGClass_GraphicBasic* mb = m->GetBasic();
    // A member must fit at its own position, not just by its size: a frame at 0 with width 300 and
    // a member at 250 needing 100 grows to 350.
    if (b->XPos() + b->XWide() < mb->XPos() + minX) {
      b->SetXWide(mb->XPos() + minX - b->XPos());
      grown = true;
    }
    if (b->YPos() + b->YWide() < mb->YPos() + minY) {
      b->SetYWide(mb->YPos() + minY - b->YPos());
      grown = true;
    }
  }
  if (grown) SetExtention();
  return grown;
}

void TGClass_GraphicGroup::StretchElements() {
  const TGClass_GraphicBasic* b = GetBasic();
  for (TGClass_GraphicElementar* m : Members()) {
    if (!IsStretchedKind(KindOf(m))) continue;
    m->AddRectToUpdNew(m->ScreenRefreshRectangle);
    m->GetBasic()->SetYPos(b->YPos());
    m->GetBasic()->SetYWide(b->YWide());
    m->SetExtention();
    m->CalcWorldCoord();
  }
}

void TGClass_GraphicGroup::UpdateChildsByMaster(TDeviceContext* ACalcDC, TGClass_GraphicElementar* MasterEl) {
  for (TGClass_GraphicElementar* m : Members()) {
    // With a null master no member is left out, which is how the callers refresh the followers of
    // a frame that has no master.
    if (m == MasterEl || !FollowsMaster(KindOf(m))) continue;
    m->AddRectToUpdNew(m->ScreenRefreshRectangle);
    m->CalcDraw(ACalcDC);
  }
}

void TGClass_GraphicGroup::ParentUpdate(TGClass_GraphicElementar* AChild, TQL_PUType UpdateType) {
  // During the first calculation the whole group is worked through anyway, so single reports are
  // ignored.
  if (InPrimaryCalc()) return;
  FInParentUpdate = true;
  // The guard clears the flag even when a member's calculation throws; otherwise the group would
  // ignore later reports for good.
  const auto done = qScopeGuard([this] { FInParentUpdate = false; });
  TDeviceContext* context = nullptr;  // the elements measure with their own context
  if (UpdateType != QLPU_Delete && AChild) {
    if (IsMasterKind(KindOf(AChild))) {
      // Aligns the base lines of the master kinds with that of the changed member. At position 500
      // with base offset 120 the line lies at 620, so a sibling with offset 80 is placed at 540.
      const qint32 base = AChild->GetBasic()->YPos() + AChild->GetBasic()->BasePY();
      for (TGClass_GraphicElementar* q : Members()) {
        if (q == AChild || !IsMasterKind(KindOf(q))) continue;
        q->AddRectToUpdNew(q->ScreenRefreshRectangle);
        q->GetBasic()->SetYPos(base - q->GetBasic()->BasePY());
        q->SetExtention();
        q->AddRectToUpdNew(q->ScreenRefreshRectangle);
        q->WasVertMoved = true;
        q->CalcWorldCoord();
      }
    }
    if (UpdateType == QLPU_Master) UpdateChildsByMaster(context, AChild);
    EDIT_FrameExplose(0);
  } else {
    // Reached after a deletion or without a child, so AChild is not read here. The followers are
    // recalculated when the master has changed or when there is none; if the same master remains,
    // its results still stand.
    TGClass_GraphicElementar* old = CALC_GetFrameMaster();
    TGClass_GraphicElementar* now = CALC_SetFrameMaster();
    if (now != old) {
      if (now) now->CalcDraw(context);
      UpdateChildsByMaster(context, now);
    } else if (!now) {
      UpdateChildsByMaster(context, nullptr);
    }
  }
  // Stretching comes after the frame has its new height, and the minimum check comes last because
  // it looks at the positions just set.
  StretchElements();
  if (CalcMinLimits()) AddRectToUpdNew(ScreenRefreshRectangle);
}

// --- calculation -------------------------------------------------------------------------

void TGClass_GraphicGroup::CalcDraw(TDeviceContext* CalcDC) {
  CalcDraw();
  auto calcMembers = [&] {
    for (TGClass_GraphicElementar* m : Members()) {
      try {
        m->CalcDraw(CalcDC);
      } catch (const std::exception& e) {
        // In the first calculation a failing member gets the exception noted on itself and the
        // others go on, so one faulty element does not stop the document. Later the exception
        // reaches the caller.
        if (!InPrimaryCalc()) throw;
        m->INFO_AddGraphicException(e);
      }
    }
  };
  if (IsFrameKind(KindOf(this))) {
    TGClass_GraphicElementar* master = CALC_SetFrameMaster();
    StretchElements();
    if (!master) {
      calcMembers();
    } else {
      SetExtention();
      AddRectToUpdNew(ScreenRefreshRectangle);
      // The other master kinds are left out of this pass and the followers are calculated after
      // it, when the master's result exists. A follower that is of no master kind is calculated in
      // both passes; the second one gives it the master's values.
      for (TGClass_GraphicElementar* m : Members())
        if (!IsMasterKind(KindOf(m)) || m == master) m->CalcDraw(CalcDC);
      UpdateChildsByMaster(CalcDC, master);
      // Needs the base offsets that the calculations above have produced.
      CALC_MaxYBaseOffset();
    }
  } else {
    calcMembers();
  }
  CalcWorldCoord();
}

void TGClass_GraphicGroup::CalcWorldCoord() {
  TGClass_GraphicElementar::CalcWorldCoord();
  for (TGClass_GraphicElementar* m : Members()) m->CalcWorldCoord();
}

void TGClass_GraphicGroup::ResetMoveStatus() {
  for (TGClass_GraphicElementar* m : Members()) m->WasVertMoved = false;
}

void TGClass_GraphicGroup::MoveBy(qint32 ByX, qint32 ByY) {
  TGClass_GraphicElementar::MoveBy(ByX, ByY);
  // Blocks reports from the members while some have moved and others have not; a report in between
  // would resize the frame around a half-moved group.
  FInParentUpdate = true;
  const auto done = qScopeGuard([this] { FInParentUpdate = false; });
  for (TGClass_GraphicElementar* m : Members()) m->MoveBy(ByX, ByY);
}

void TGClass_GraphicGroup::CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX,
                                      qint32 ByY, qint32 World2) {
  AddRectToUpdOld(ScreenRefreshRectangle);
  IntDoCornerMove(ActCorner, ByX, ByY, World2);
  const TGClass_GraphicBasic* b = GetBasic();
  const TIntRect r{b->XPos(), b->YPos(), b->XPos() + b->XWide(), b->YPos() + b->YWide()};
  bool scale = CtrlPressed;
  // Without the Ctrl key the members are scaled only when the resized frame no longer holds them.
  // Stretched kinds do not count, as their height is adapted anyway. Members spanning 0 to 300 in
  // a frame pulled in to 250 are scaled; in one of 350 they stay as they are.
  if (!scale) {
    TIntRect u;
    bool any = false;
    for (TGClass_GraphicElementar* m : Members()) {
      if (IsStretchedKind(KindOf(m))) continue;
      const TIntRect& e = m->ExtR;
      // The first member starts the union. Joining it with the initial rectangle instead would
      // stretch the union to wherever that one lies.
      u = any ? TIntRect{qMin(u.Left, e.Left), qMin(u.Top, e.Top), qMax(u.Right, e.Right), qMax(u.Bottom, e.Bottom)} : e;
      any = true;
    }
    scale = any && (u.Left < r.Left || u.Top < r.Top || u.Right > r.Right || u.Bottom > r.Bottom);
  }
  if (scale)
    for (TGClass_GraphicElementar* m : Members()) m->ScaleToNewGroupSize(r);
  CalcWorldCoord();
  CalcDraw(CalcDC);
}

void TGClass_GraphicGroup::PageSizeChanged(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY) {
  TGClass_GraphicElementar::PageSizeChanged(OldPageX, OldPageY, NewPageX, NewPageY);
  for (TGClass_GraphicElementar* m : Members()) m->PageSizeChanged(OldPageX, OldPageY, NewPageX, NewPageY);
}

bool TGClass_GraphicGroup::PageSizeCanChange(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY) {
  if (!TGClass_GraphicElementar::PageSizeCanChange(OldPageX, OldPageY, NewPageX, NewPageY)) return false;
  for (TGClass_GraphicElementar* m : Members())
    if (!m->PageSizeCanChange(OldPageX, OldPageY, NewPageX, NewPageY)) return false;
  return true;
}

void TGClass_GraphicGroup::ChangeLayer(quint8 NewLayer, bool OnlyIfSelected) {
  // Read before the base class handles the group. A selected group takes its members along whether
  // they are selected or not; in an unselected group OnlyIfSelected is tested for each member.
  const bool groupSelected = GetBasic()->Selected();
  TGClass_GraphicElementar::ChangeLayer(NewLayer, OnlyIfSelected);
  for (TGClass_GraphicElementar* m : Members()) m->ChangeLayer(NewLayer, OnlyIfSelected && !groupSelected);
}

void TGClass_GraphicGroup::AddStyleIncludeChilds(quint16 AStyle) {
  AddStyle(AStyle);
  for (TGClass_GraphicElementar* m : Members()) m->AddStyle(AStyle);
}

void TGClass_GraphicGroup::RemoveStyleIncludeChilds(quint16 AStyle) {
  RemoveStyle(AStyle);
  for (TGClass_GraphicElementar* m : Members()) m->RemoveStyle(AStyle);
}

bool TGClass_GraphicGroup::DisableMFrameObjektListWork() {
  for (TGClass_GraphicElementar* m : Members())
    if (m->DisableMFrameObjektListWork()) return true;
  return false;
}

qint32 TGClass_GraphicGroup::CALC_GetPageCount() {
  // A group takes at least one page, and as many as its longest member: 1, 3 and 2 give 3, not 6.
  qint32 n = 1;
  for (TGClass_GraphicElementar* m : Members()) n = qMax(n, m->CALC_GetPageCount());
  return n;
}

bool TGClass_GraphicGroup::INFO_NeedLegendReCalc() {
  for (TGClass_GraphicElementar* m : Members())
    if (m->INFO_NeedLegendReCalc()) return true;
  return false;
}

bool TGClass_GraphicGroup::INFO_NeedPrintReCalc() {
  for (TGClass_GraphicElementar* m : Members())
    if (m->INFO_NeedPrintReCalc()) return true;
  return false;
}

void TGClass_GraphicGroup::ATTRIBUTES_Clear() {
  TGClass_GraphicElementar::ATTRIBUTES_Clear();
  for (TGClass_GraphicElementar* m : Members()) m->ATTRIBUTES_Clear();
}

QString TGClass_GraphicGroup::PORTAL_RenderDiv(const TWO_System& World) {
  QString out;
  for (TGClass_GraphicElementar* m : Members()) out += m->PORTAL_RenderDiv(World);
  return out;
}

void TGClass_GraphicGroup::DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName,
                                                      TStringList& List) {
  for (TGClass_GraphicElementar* m : Members()) m->DATA_HandleFrameQueryNames(OldName, NewName, List);
}

void TGClass_GraphicGroup::DATA_GetFrameQueryDataSources(TStringList& List) {
  if (auto* queries = QuarloDynCast<TGClass_GQSingleQueries>(GetDATA_FrameQueries()))
    queries->GetFrameQueryDataSources(List);
}

void TGClass_GraphicGroup::PORTAL_CheckGraphic(TStringList& Protocol) {
  IQuarloObjectFrame* enclosing = nullptr;
  // A group inside an object frame that has no queries of its own skips the comparison and goes
  // straight to the checks of its members.
  if (GetDATA_FrameQueries() || !GetObjectFrameInterface(enclosing)) {
    // A: the frame queries' data sources, each the text inside its last pair of brackets.
    TStringList sources;
    DATA_GetFrameQueryDataSources(sources);
    TStringList available;
    for (int i = 0; i < sources.Count(); ++i) {
      const QString& entry = sources[i];
      const qsizetype close = entry.lastIndexOf(u']');
      const qsizetype open = close < 0 ? -1 : entry.lastIndexOf(u'[', close);
      // "Wells [W1]" gives "W1": the brackets stand at 6 and 9, so two characters are taken from
      // 7. An entry without a closing bracket, or without an opening one before it, is used whole.
      available.Add(open < 0 ? entry : entry.mid(open + 1, close - open - 1));
    }
    // B: the names the members use, sorted, each once.
    TStringList used;
    used.SetSorted(true);
    used.SetDuplicates(dupIgnore);
    // With empty old and new names the call serves to collect the names in use; the renaming walk
    // is shared for this.
    DATA_HandleFrameQueryNames(QString(), QString(), used);
    // Starts at the second source, so the first one is not reported as unused. The reverse check
    // below does include it.
    if (available.Count() > 1)
      for (int i = 1; i < available.Count(); ++i)
        if (used.IndexOf(available[i]) < 0)
          Protocol.Add(QStringLiteral("- ") + ResStrFmt(1567, {available[i]}));
    for (int i = 0; i < used.Count(); ++i)
      if (available.IndexOf(used[i]) < 0)
        Protocol.Add(QStringLiteral("- ") + ResStrFmt(1575, {used[i]}));
  }
  TGClass_GraphicElementar::PORTAL_CheckGraphic(Protocol);
  for (TGClass_GraphicElementar* m : Members()) m->PORTAL_CheckGraphic(Protocol);
}

// --- quick view --------------------------------------------------------------------------

TG_Quarlo* TGClass_GraphicGroup::QView_IAmQVClassHandler(TG_Quarlo* Config) {
  if (QuarloDynCast<TGClass_QVC_ScaleParamsVerScale>(Config) && IsFrameKind(KindOf(this)) &&
      HasVerticalScaleElements())
    return this;
  return nullptr;
}

bool TGClass_GraphicGroup::QView_PrepareConfigClass(TG_Quarlo* Config) {
  auto* selector = QuarloDynCast<TGClass_QVC_ScaleParamsVerScale>(Config);
  if (!selector) return false;
  // Without scale parameters the selector keeps its own value, and the answer is still true
  // because the selector's class was recognized.
  if (TGClass_ScaleParams* scale = INFO_GetScaleParams()) selector->SetScale(scale->Scale());
  return true;
}

void TGClass_GraphicGroup::QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) {
  (void)TheAction;
  auto* selector = QuarloDynCast<TGClass_QVC_ScaleParamsVerScale>(Config);
  TGClass_ScaleParams* scale = selector ? INFO_GetScaleParams() : nullptr;
  if (!scale) return;
  const quint32 wanted = selector->Scale();
  if (scale->UserBreak() && scale->UserBreakBy() > 0 && scale->Scale() > 0) {
    // Keeps the user's page break at the same place on paper: a break every 5 at scale 100 becomes
    // 10 at scale 200. This must happen before SetScale, as it needs the old scale as divisor.
    const double by = scale->UserBreakBy() * double(wanted) / double(scale->Scale());
    if (by > 0) scale->SetUserBreakBy(by);
  }
  SetScale(wanted);
  CalcDrawCanvas();
}

// --- drawing and selection ---------------------------------------------------------------

void TGClass_GraphicGroup::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo*, const TWO_System& World,
                                        const TQL_DrawOptions&) {
  if (!DrawDC) return;
  // The group itself shows as eight short strokes, two at each corner of its extent. The guard
  // puts the previous pen back when the function is left.
  const TGdiPen oldPen = DrawDC->SelectPen(TGdiPen{PS_SOLID, 0, 0xC0C0C0, {}});
  const auto restore = qScopeGuard([&] { DrawDC->SelectPen(oldPen); });
  const double l = World.ConToW(5);
  const TIntRect& r = ExtR;
  World.Line(*DrawDC, r.Left, r.Top, r.Left + l, r.Top);
  World.Line(*DrawDC, r.Left, r.Top, r.Left, r.Top + l);
  World.Line(*DrawDC, r.Right, r.Top, r.Right - l, r.Top);
  World.Line(*DrawDC, r.Right, r.Top, r.Right, r.Top + l);
  World.Line(*DrawDC, r.Left, r.Bottom, r.Left + l, r.Bottom);
  World.Line(*DrawDC, r.Left, r.Bottom, r.Left, r.Bottom - l);
  World.Line(*DrawDC, r.Right, r.Bottom, r.Right - l, r.Bottom);
  World.Line(*DrawDC, r.Right, r.Bottom, r.Right, r.Bottom - l);
  if (GraphicOptions().ShowFrameIcons) DrawIcon(DrawDC, World, ExtR.Left, ExtR.Top, SRCAND);
}

namespace {
// Applying it twice gives the old pixels back, so a moving icon is removed by drawing it again at
// the same place. A white source pixel leaves the page unchanged.
constexpr quint32 kIconFaksRop = 0x00990066;  // the inverse of source exclusive-or destination
TFrameIconSource& FrameIconSlot() {
  // A static inside the function is created on first use, so setting a source during program start
  // does not depend on the order in which files are initialized. The one source serves the groups
  // together.
  static TFrameIconSource source;
  return source;
}
}  // namespace

void SetFrameIconSource(TFrameIconSource ASource) { FrameIconSlot() = std::move(ASource); }
const TFrameIconSource& FrameIconSource() { return FrameIconSlot(); }

void TGClass_GraphicGroup::DrawIcon(TDeviceContext* DrawDC, const TWO_System& World, qint32 IconPosWX,
                                    qint32 IconPosWY, quint32 Rop) {
  if (!DrawDC) return;
  const qint32 layer = GetBasic()->Layer();
  IQuarloGraphic* graphic = nullptr;
  // Groups on section-object or site-plan layers get no icon. An icon index of -1, an unset source
  // or a null picture ends the drawing quietly as well.
  if (GetGraphicInterface(graphic) &&
      (graphic->LAYER_IsSectionObjectLayer(layer) || graphic->LAYER_IsSitePlanLayer(layer)))
    return;
  const qint32 index = GetIconImageIndex();
  const TFrameIconSource& source = FrameIconSource();
  if (index == -1 || !source) return;
  const QImage picture = source(index);
  if (picture.isNull()) return;
  // The list's pictures are transparent around the symbol: laid on white first, so that
  // combining them with the page keeps the page there.
  QImage icon(picture.size(), QImage::Format_RGB32);
  icon.fill(Qt::white);
  {
    QPainter onWhite(&icon);
    onWhite.drawImage(0, 0, picture);
  }
  CopyTile(*DrawDC, World.ConWX(IconPosWX) + 2, World.ConWY(IconPosWY) + 2, icon, Rop);
}

void TGClass_GraphicGroup::DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner,
                                    qint32 ByX, qint32 ByY) {
  TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
  if (!GraphicOptions().ShowFrameIcons) return;
  qint32 x = ExtR.Left, y = ExtR.Top;
  // The icon hangs at the top left, so it follows only the movements that shift that point: cases
  // 0 and 1 in both directions, 2 vertically, 3 horizontally. Other corners leave it in place.
  switch (ActCorner) {
    case 0:
    case 1: x += ByX, y += ByY; break;
    case 2: y += ByY; break;
    case 3: x += ByX; break;
    default: break;
  }
  DrawIcon(FaksDC, World, x, y, kIconFaksRop);
}

bool TGClass_GraphicGroup::CheckDraw(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                     const TQL_DrawOptions& DrawOpt) {
  if (!ElementInVisibleLayer()) return false;
  const quint8 layer = GetBasic()->Layer();
  const TIntRect& c = DrawOpt.ClipRect;
  // Strict comparisons: rectangles that merely touch do not intersect. The result decides about
  // the corner marks alone; members are asked in any case and test for themselves.
  const bool intersects = std::max(c.Left, ExtR.Left) < std::min(c.Right, ExtR.Right) &&
                          std::max(c.Top, ExtR.Top) < std::min(c.Bottom, ExtR.Bottom);
  if (DrawOpt.DrawGroup && (DrawOpt.OnlyLayer == -1 || DrawOpt.OnlyLayer == layer) &&
      (layer == DrawOpt.ActLayer || AllLayerEnabled()) && intersects)
    DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
  if (DrawOpt.DrawEmptyFrames || DATA_HasData()) {
    // When an export block is opened for the group, its members go into that block under the
    // group's name; otherwise they go into the parent directly.
    TG_Quarlo* block = ParentClass ? CheckExportBlock(ParentClass, GetUserClassName()) : nullptr;
    for (TGClass_GraphicElementar* m : Members()) m->CheckDraw(DrawDC, block ? block : ParentClass, World, DrawOpt);
  }
  return true;
}

void TGClass_GraphicGroup::SelectionOutline(TDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide,
                                            const QPoint& PositionPoint, const QPoint AnchorPoints[4]) {
  TGClass_GraphicElementar::SelectionOutline(DrawDC, World, SelRWide, PositionPoint, AnchorPoints);
  const TIntRect d = World.ConWRect(ExtR);
  // The conversion to device units can swap the edges, so they are put in order before lengths are
  // compared.
  const qint32 left = qMin(d.Left, d.Right), right = qMax(d.Left, d.Right);
  const qint32 top = qMin(d.Top, d.Bottom), bottom = qMax(d.Top, d.Bottom);
  // Each side leaves 10 device units free at both corners. A side of 20 or less would have no line
  // left, or one running backwards, and is omitted.
  if (right - left > 20) {
    DrawDC.MoveTo(left + 10, top);
    DrawDC.LineTo(right - 10, top);
    DrawDC.MoveTo(left + 10, bottom);
    DrawDC.LineTo(right - 10, bottom);
  }
  if (bottom - top > 20) {
    DrawDC.MoveTo(left, top + 10);
    DrawDC.LineTo(left, bottom - 10);
    DrawDC.MoveTo(right, top + 10);
    DrawDC.LineTo(right, bottom - 10);
  }
  for (TGClass_GraphicElementar* m : Members())
    if (m->CanSelect()) m->InternalSelectionDraw(&DrawDC, &World, SelRWide, sdm_NotXor);
  if (GraphicOptions().ShowFrameIcons) DrawIcon(&DrawDC, World, ExtR.Left, ExtR.Top, SRCAND);
}

void TGClass_GraphicGroup::DrawSelection(TDeviceContext* DrawDC, const TWO_System& World, quint8 ActLayer,
                                         bool UseAllLayer, TSelectionDrawMode AMode) {
  for (TGClass_GraphicElementar* m : Members()) m->DrawSelection(DrawDC, World, ActLayer, UseAllLayer, AMode);
  if (IsSelected(ActLayer, UseAllLayer)) InternalSelectionDraw(DrawDC, &World, GraphicOptions().MarkerWide, AMode);
}

void TGClass_GraphicGroup::SetSelection(TDeviceContext* DrawDC, const TWO_System& World, quint8 ActLayer,
                                        bool UseAllLayer, bool SetIt) {
  // Members are cleared first, then the group is tried, and only if it did not become selected are
  // the members selected. In this way either the group or its members carry the selection, not
  // both.
  for (TGClass_GraphicElementar* m : Members()) m->SetSelection(DrawDC, World, ActLayer, UseAllLayer, false);
  if (CanSelect()) TGClass_GraphicElementar::SetSelection(DrawDC, World, ActLayer, UseAllLayer, SetIt);
  if (SetIt && !GetBasic()->Selected())
    for (TGClass_GraphicElementar* m : Members()) m->SetSelection(DrawDC, World, ActLayer, UseAllLayer, true);
}

void TGClass_GraphicGroup::SetSelectionFlag(bool SetIt) {
  TGClass_GraphicElementar::SetSelectionFlag(SetIt);
  // The members are cleared even when the group's flag is being set, which keeps the same rule as
  // SetSelection.
  for (TGClass_GraphicElementar* m : Members()) m->SetSelectionFlag(false);
}

qint32 TGClass_GraphicGroup::CountSelected(quint8 ActLayer, bool UseAllLayer, TG_Quarlo* AHolder) {
  // A selected group counts as one element and hides its members from the count. An unselected
  // group with three selected members answers 3. AHolder, when given, receives exactly the
  // elements counted.
  if (IsSelected(ActLayer, UseAllLayer)) {
    if (AHolder) AHolder->Insert(this);
    return 1;
  }
  qint32 n = 0;
  for (TGClass_GraphicElementar* m : Members()) n += m->CountSelected(ActLayer, UseAllLayer, AHolder);
  return n;
}

void TGClass_GraphicGroup::DoCopyToClipBoard(bool CopyAll, TG_Quarlo* GObjects) {
  if (!GObjects) return;
  bool any = CheckCopyToClipBoard(CopyAll);
  for (TGClass_GraphicElementar* m : Members()) any = any || m->CheckCopyToClipBoard(CopyAll);
  if (!any) return;
  const bool selected = GetBasic()->Selected();
  TQuarloPtr<TG_Quarlo> copy = CreateCopy();
  auto* group = QuarloDynCast<TGClass_GraphicGroup>(copy.get());
  if (!group) return;
  // Which members go is decided on the originals, in the same order as the copy's.
  const QList<TGClass_GraphicElementar*> originals = Members();
  TGClass_GraphicObjects* members = group->GroupObjects();
  for (qsizetype i = originals.size() - 1; i >= 0; --i) {
    // A selected group keeps its members on visible layers; otherwise only members that qualify
    // themselves stay in the copied group. Going from the end keeps the lower positions of copy
    // and originals aligned while members are removed.
    const bool keep = selected ? originals[i]->ElementInVisibleLayer() : originals[i]->CheckCopyToClipBoard(CopyAll);
    if (!keep && i < members->Count()) members->AtFree(int(i));
  }
  copy->ParentQuarlo = GObjects;
  // Ownership leaves the smart pointer here, so the copy is not freed on return and lives on in
  // GObjects.
  GObjects->Insert(copy.release());
}

void TGClass_GraphicGroup::CreateOutPutCollection(const TQL_DrawOptions& DrawOpt, TG_Quarlo* OutPutCollection) {
  // The group adds nothing for itself; its members appear in the collection as if they stood at
  // the top level.
  for (TGClass_GraphicElementar* m : Members()) m->CreateOutPutCollection(DrawOpt, OutPutCollection);
}

void TGClass_GraphicGroup::FindElementsByName(const QString& AName, TG_Quarlo* Collection) {
  for (TGClass_GraphicElementar* m : Members()) m->FindElementsByName(AName, Collection);
}

// --- the legend items of the members -----------------------------------------------------

TGClass_LegendItems* TGClass_GraphicGroup::GetLegendItems() {
  if (!FLegendItems) FLegendItems = TGClass_LegendItems::CreateRuntime(this);
  return FLegendItems.get();
}

TG_Quarlo* TGClass_GraphicGroup::LEGEND_GetItems() { return GetLegendItems(); }

void TGClass_GraphicGroup::LEGEND_FinalCalculation() {
  static constexpr TLegendItemType Passes[] = {legit_LayerMainSign,    legit_LayerSubSign, legit_LayerComponent,
                                               legit_Consistency,      legit_MeasurementPoint, legit_Samples,
                                               legit_Groundwater};
  TGClass_LegendItems* own = GetLegendItems();
  own->FreeAll();
  auto pass = TGClass_LegendItems::CreateRuntime(this);
  // The passes fix the order of the legend: main signs from the members come before the first sub
  // sign, whichever member supplies them. Each pass is compacted by itself, copied into the
  // group's own list and emptied for the next type.
  for (TLegendItemType type : Passes) {
    for (TGClass_GraphicElementar* m : Members()) m->LEGEND_CollectItems(LegendItemTypeBit(type), pass.get());
    pass->Compact();
    for (TGClass_LegendItem* item : ItemsOf<TGClass_LegendItem>(pass.get())) own->AddClassCopyToCollection(item);
    pass->FreeAll();
  }
}

void TGClass_GraphicGroup::LEGEND_CalcAfterElementDelete() {
  // Logs are renewed first because the group collects from its members, and the drawn legends come
  // last because they show the group's finished items.
  for (TGClass_GraphicElementar* m : Members())
    if (m->GetBasic() && m->GetBasic()->GetIdent() == QLOT_DrawLog) m->LEGEND_FinalCalculation();
  LEGEND_FinalCalculation();
  for (TGClass_GraphicElementar* m : Members())
    if (m->GetBasic() && m->GetBasic()->GetIdent() == QLOT_DrawGraphicLegend) m->CalcDrawCanvas();
}
// --- end of the legend items

// --- macro values and redraws -----------------------------------------------------------

void TGClass_GraphicGroup::INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars* CalcVars) {
  if (!CalcVars) return;
  // A negative count is raised to 0 first; converted directly, -1 would appear as 4294967295.
  CalcVars->Add(new TLTO_CalculatedLocTypeVar(69, QString::number(quint32(qMax(0, GetDATA_ObjectCount())))));
  if (TGClass_ScaleParams* scale = INFO_GetScaleParams()) {
    CalcVars->Add(new TLTO_CalculatedLocTypeVar(3, QStringLiteral("1:%1").arg(scale->Scale())));
    CalcVars->Add(new TLTO_CalculatedLocTypeVar(9, FloatToStrFixedDot(scale->RangeFinalFrom(), 2)));
    // With an automatic range the end is the depth of the frame's master, so CALC_SetFrameMaster
    // must have run before; otherwise the end set in the scale parameters applies.
    CalcVars->Add(new TLTO_CalculatedLocTypeVar(
        10, FloatToStrFixedDot(scale->AutoRange() ? scale->MaxFrameDepth : scale->RangeFinalTo(), 2)));
  }
  // The members' own values: a well's scales and piezometer lengths, a list comparison's names.
  for (TGClass_GraphicElementar* m : Members())
    if (auto* source = dynamic_cast<IQuarloMacroParameterSource*>(m)) source->INFO_AddMacroParameters(*CalcVars);
  IQuarloGraphicGroup* group = nullptr;
  // The same list is passed on to the group found through the interface, so its values follow
  // those of this group.
  if (GetGraphicGroupInterface(group)) group->INFO_AppendMacroParameters(CalcVars);
}

bool TGClass_GraphicGroup::RedrawAllMFrameDataSequences() {
  bool any = false;
  // The list is read anew in each round instead of from a snapshot, so a redraw that changes the
  // members does not leave a stale pointer to be called.
  for (qint32 i = 0; i < GroupObjects()->ElementCount(); ++i)
    if (TGClass_GraphicElementar* member = GroupObjects()->Element(i); member && member->INFO_ElementDrawAllMFrameSeries()) {
      member->PropertyChangeRedraw(nullptr);
      any = true;
    }
  return any;
}

bool TGClass_GraphicGroup::ADCDataChanged(TG_Quarlo* DataBase) {
  bool any = false;
  for (qint32 i = 0; i < GroupObjects()->ElementCount(); ++i)
    if (TGClass_GraphicElementar* member = GroupObjects()->Element(i);
        member && member->GetBasic() && member->GetBasic()->GetIdent() == QLOT_DrawVarPicture && member->DOCUMENTS_ADCDataChanged(DataBase))
      any = true;
  return any;
}

// The depth range of a printed page, for the depth scales' labels.
void TGClass_GraphicGroup::CALC_GetPageDepthRange(qint32 APage, double& AMinDepth, double& AMaxDepth, qint32& AYOffset) {
  // Without scale parameters the three results keep what the caller put in. FMaxYBaseOffset must
  // be current, which CALC_MaxYBaseOffset ensures after a frame calculation with a master and
  // after a member's report.
  if (TGClass_ScaleParams* scale = INFO_GetScaleParams())
    PageDepthRangeOf(Members(), *scale, GetBasic()->YPos(), FMaxYBaseOffset, APage, AMinDepth, AMaxDepth, AYOffset);
}
