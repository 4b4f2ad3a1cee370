/*
 * Answers which grouping commands fit the current selection and reduces the selected elements to
 * one extent, layer or anchor setting. The queries walk SelectedObjects afresh and keep no result,
 * so they follow whatever list the document has filled in. The command tests also report a count
 * through C, which is written even when the answer is false. Elements are told apart by class
 * through IsGroup, which also accepts classes derived from the group, or by identifier through
 * KindOf.
 */
#include "graphics/documents/TG_MultiSelected.h"

#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Gives 0 for a null element and for one without a basic part, so callers can compare kinds
// without a check of their own.
quint16 KindOf(const TGClass_GraphicElementar* E) {
  const TGClass_GraphicBasic* basic = E ? E->GetBasic() : nullptr;
  return basic ? basic->GetIdent() : 0;
}
bool IsGroup(const TGClass_GraphicElementar* E) { return QuarloDynCast<TGClass_GraphicGroup>(E) != nullptr; }
bool InsideGroup(const TGClass_GraphicElementar* E) { return E && E->HasAsParent(TGClass_GraphicGroup::StaticClass()); }

}  // namespace

QString TGClass_MultiObjectsGrp::GetUserClassName() { return ResStr(3118); }
QString TGClass_MultiAnchorsGrp::GetUserClassName() { return ResStr(8678); }
QString TGClass_MultiSelectedObjects::GetUserClassName() { return ResStr(3115); }

void TGClass_MultiSelectedObjects::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo{};
}

void TGClass_MultiSelectedObjects::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(GroupFunctions());
  TreeViewUI_AddChildClass(GroupAnchors());
}

TGClass_Graphic* TGClass_MultiSelectedObjects::GetParentGraphic() const {
  if (SelectedObjects.isEmpty()) return nullptr;
  return QuarloDynCast<TGClass_Graphic>(SelectedObjects.first()->GetParentClass(TGClass_Graphic::StaticClass()));
}

bool TGClass_MultiSelectedObjects::CanCreateGroup(qint32& C) const {
  C = qint32(SelectedObjects.size());
  if (C <= 1) return false;
  for (TGClass_GraphicElementar* e : SelectedObjects)
    if (IsGroup(e) || InsideGroup(e)) return false;  // groups do not nest
  return true;
}

// A frame anywhere in the selection refuses the command, and C then holds the groups met before
// it: group, frame, group gives false with C = 1.
bool TGClass_MultiSelectedObjects::CanDestroyGroup(qint32& C) const {
  C = 0;
  for (TGClass_GraphicElementar* e : SelectedObjects) {
    if (IsFrameKind(KindOf(e))) return false;
    if (KindOf(e) == QLOT_GraphicGroup) ++C;
  }
  return C > 0;
}

bool TGClass_MultiSelectedObjects::CanDisableGrpElements(qint32& C) const {
  C = 0;
  // The condition adds 0 or 1, so members of groups are counted and the groups themselves are not.
  for (TGClass_GraphicElementar* e : SelectedObjects) C += !IsGroup(e) && InsideGroup(e);
  return C > 0;
}

bool TGClass_MultiSelectedObjects::CanEnableGrpElements(qint32& C) const {
  C = 0;
  for (TGClass_GraphicElementar* e : SelectedObjects) C += IsGroup(e);
  return C > 0;
}

// Frames count like groups, but the two frame kinds cannot be mixed. Two groups and a
// single-object frame give C = 3 and true; one frame of each kind gives C = 2 and false.
bool TGClass_MultiSelectedObjects::CanJoinGroups(qint32& C) const {
  C = 0;
  bool single = false, multi = false;
  for (TGClass_GraphicElementar* e : SelectedObjects) {
    const quint16 k = KindOf(e);
    if (k == QLOT_GraphicGroup || k == QLOT_SObjectFrame || k == QLOT_MObjectFrame) ++C;
    single = single || k == QLOT_SObjectFrame;
    multi = multi || k == QLOT_MObjectFrame;
  }
  if (single && multi) return false;
  return C > 1;
}

bool TGClass_MultiSelectedObjects::GetExtRSumme(TIntRect& ARect) const {
  ARect = TIntRect{};
  if (SelectedObjects.isEmpty()) return false;
  bool first = true;
  for (TGClass_GraphicElementar* e : SelectedObjects) {
    const TIntRect& r = e->ExtR;
    // The first extent is taken whole, because a union with the empty rectangle would bring that
    // rectangle's own coordinates into the result.
    ARect = first ? r
                  : TIntRect{qMin(ARect.Left, r.Left), qMin(ARect.Top, r.Top), qMax(ARect.Right, r.Right),
                             qMax(ARect.Bottom, r.Bottom)};
    first = false;
  }
  return true;
}

bool TGClass_MultiSelectedObjects::HasElementsInGroup() const {
  for (TGClass_GraphicElementar* e : SelectedObjects)
    if (InsideGroup(e)) return true;
  return false;
}

void TGClass_MultiSelectedObjects::SetAnchorType(TGraphicAnchorType Value, bool ADynamic) {
  // Elements without a basic part have no anchor to set and are passed over.
  for (TGClass_GraphicElementar* e : SelectedObjects)
    if (TGClass_GraphicBasic* basic = e->GetBasic()) {
      basic->SetAnchorType(Value);
      basic->SetAnchorDynamic(ADynamic);
    }
}

QString TGClass_MultiSelectedObjects::GetMultiSelectedLayerName(qint32& LayerNumber) const {
  LayerNumber = -1;
  if (SelectedObjects.isEmpty()) return {};
  LayerNumber = SelectedObjects.first()->GetBasic()->Layer();
  const QString name = SelectedObjects.first()->GetLayerName(LayerNumber);
  for (TGClass_GraphicElementar* e : SelectedObjects)
    if (e->GetBasic()->Layer() != LayerNumber) {
      LayerNumber = -1;
      return ResStr(3116);
    }
  return name;
}
