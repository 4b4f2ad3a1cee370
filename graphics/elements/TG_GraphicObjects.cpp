/*
 * Walks, searches, draws, hit-tests and prunes an ordered list of graphic elements and builds
 * their tree nodes. Nearly all methods loop over Element, which gives null for an item that is no
 * element, so the loops test for it. AsGroup recognises a group and MembersOf opens it: the
 * all-elements walk, the element hit test and the tree building go one level into groups, while
 * the searches, collectors and ChangeLayer look at the list's own items only. Painting runs
 * forward and mouse tests run backward, so the element painted last is hit first. DrawAll guards
 * itself with the InDrawToDevice flag.
 */
#include "graphics/elements/TG_GraphicObjects.h"

#include <algorithm>
#include <limits>

#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {
constexpr int kGraphicGroupClassID = 117;

// A null element and an element without a basic part both give kind 0. Callers therefore test for
// null themselves, or a search for kind 0 would count items that are no elements.
quint16 KindOf(const TGClass_GraphicElementar* E) {
  const TGClass_GraphicBasic* basic = E ? E->GetBasic() : nullptr;
  return basic ? basic->GetIdent() : 0;
}
qint32 LayerOf(const TGClass_GraphicElementar* E) {
  const TGClass_GraphicBasic* basic = E ? E->GetBasic() : nullptr;
  return basic ? basic->Layer() : 0;
}
QString NameOf(const TGClass_GraphicElementar* E) {
  const TGClass_GraphicBasic* basic = E ? E->GetBasic() : nullptr;
  return basic ? basic->ElementName() : QString();
}
// Case is ignored, so "Frame1" matches "FRAME1".
bool SameName(const TGClass_GraphicElementar* E, const QString& AName) {
  return NameOf(E).compare(AName, Qt::CaseInsensitive) == 0;
}
// Left and top edges belong to the rectangle, right and bottom do not: with Left 10 and Right 20,
// x = 10 is inside and x = 20 is outside.
bool Contains(const TIntRect& R, const QPoint& P) {
  return P.x() >= R.Left && P.x() < R.Right && P.y() >= R.Top && P.y() < R.Bottom;
}
}  // namespace

// --- enumerators ---------------------------------------------------------------------------

bool TAllElementsEnumerator::MoveNext() {
  // FGroupIndex holds the state: -2 is outside a group, -1 is on the group item itself, 0 and up
  // is a member. For A, G(m1, m2), B the walk gives A, G, m1, m2, B.
  if (FGroupIndex >= -1) {
    ++FGroupIndex;
    const TGClass_GraphicObjects* members = TGClass_GraphicObjects::MembersOf(FGraphicObjects->Element(FElementIndex));
    if (members && FGroupIndex <= members->ElementCount() - 1) return true;
    // The members are used up, or there is no member list; leaving the group state lets the same
    // call go on to the next item of the outer list.
    FGroupIndex = -2;
  }
  ++FElementIndex;
  if (FElementIndex >= FGraphicObjects->ElementCount()) return false;
  // The group is reported first; -1 makes the next call step to member 0.
  if (TGClass_GraphicObjects::AsGroup(FGraphicObjects->Element(FElementIndex))) FGroupIndex = -1;
  return true;
}

TGClass_GraphicElementar* TAllElementsEnumerator::Current() const {
  TGClass_GraphicElementar* item = FGraphicObjects->Element(FElementIndex);
  // At -1 and -2 the item itself is the answer; only an index from 0 up looks into the member
  // list.
  if (FGroupIndex >= 0)
    if (const TGClass_GraphicObjects* members = TGClass_GraphicObjects::MembersOf(item))
      return members->Element(FGroupIndex);
  return item;
}

bool TGroupElementsEnumerator::MoveNext() {
  while (++FElementIndex < FGraphicObjects->ElementCount())
    if (TGClass_GraphicObjects::AsGroup(FGraphicObjects->Element(FElementIndex))) return true;
  return false;
}

TGClass_GraphicElementar* TGroupElementsEnumerator::Current() const { return FGraphicObjects->Element(FElementIndex); }

bool TFrameElementsEnumerator::MoveNext() {
  while (++FElementIndex < FGraphicObjects->ElementCount()) {
    const quint16 kind = KindOf(FGraphicObjects->Element(FElementIndex));
    if (kind == QLOT_SObjectFrame || kind == QLOT_MObjectFrame) return true;
  }
  return false;
}

TGClass_GraphicElementar* TFrameElementsEnumerator::Current() const { return FGraphicObjects->Element(FElementIndex); }

// --- the tree --------------------------------------------------------------------------------

void TGClass_GraphicObjects::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // A flag left set would make DrawAll return without drawing.
  InDrawToDevice = false;
}

void TGClass_GraphicObjects::FreeRuntime() { TG_Quarlo::FreeRuntime(); }

void TGClass_GraphicObjects::InitHelp() { SetHelpClassID(1904); }

// The name depends on where the tree sits: a parent of the group class selects the first text, any
// other place the second.
QString TGClass_GraphicObjects::GetUserClassName() { return ResStr(HasAsParent(kGraphicGroupClassID) ? 3094 : 3096); }

void TGClass_GraphicObjects::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

TGClass_GraphicElementar* TGClass_GraphicObjects::Element(qint32 Index) const {
  return QuarloDynCast<TGClass_GraphicElementar>(CollectionItemClass(Index));
}

// The cast goes from the object to an interface it may implement beside its class; a null item
// gives null, so callers can pass the result of Element unchecked.
IQuarloGraphicGroup* TGClass_GraphicObjects::AsGroup(TG_Quarlo* Item) {
  return dynamic_cast<IQuarloGraphicGroup*>(Item);
}

TGClass_GraphicObjects* TGClass_GraphicObjects::MembersOf(TG_Quarlo* Item) {
  IQuarloGraphicGroup* group = AsGroup(Item);
  return group ? group->GetGroupObjects() : nullptr;
}

qint32 TGClass_GraphicObjects::CountByType(TQL_OType WhatType) const {
  qint32 n = 0;
  // The condition counts as 1 or 0. The null test comes first because KindOf also gives 0 for a
  // missing element.
  for (qint32 i = 0; i < ElementCount(); ++i) n += Element(i) && KindOf(Element(i)) == WhatType;
  return n;
}

TGClass_GraphicElementar* TGClass_GraphicObjects::FindByName(TQL_OType WhatType, const QString& AName) const {
  for (qint32 i = 0; i < ElementCount(); ++i) {
    TGClass_GraphicElementar* e = Element(i);
    if (e && KindOf(e) == WhatType && SameName(e, AName)) return e;
  }
  return nullptr;
}

TGClass_GraphicElementar* TGClass_GraphicObjects::FindByNameAndLayer(TQL_OType WhatType, const QString& AName,
                                                                     qint32 ALayer) const {
  for (qint32 i = 0; i < ElementCount(); ++i) {
    TGClass_GraphicElementar* e = Element(i);
    if (e && KindOf(e) == WhatType && SameName(e, AName) && LayerOf(e) == ALayer) return e;
  }
  return nullptr;
}

// Compares the X position of the basic part, not the drawn extent. On a tie the earlier item
// stays, since only a smaller X replaces it: for 40, 12, 12 the second element is returned. Null
// means nothing matched.
TGClass_GraphicElementar* TGClass_GraphicObjects::ELEMENTS_FindMostLeft(const TQL_OTypeSet& AElementTypes,
                                                                        bool AOnlySelected) const {
  TGClass_GraphicElementar* found = nullptr;
  qint32 left = std::numeric_limits<qint32>::max();
  for (qint32 i = 0; i < ElementCount(); ++i) {
    TGClass_GraphicElementar* e = Element(i);
    if (!e || !AElementTypes.Contains(KindOf(e)) || (AOnlySelected && !e->IsSelected())) continue;
    const qint32 x = e->GetBasic() ? e->GetBasic()->XPos() : 0;
    if (x < left) {
      left = x;
      found = e;
    }
  }
  return found;
}

void TGClass_GraphicObjects::CollectObjects(TG_Quarlo* Destination, TQL_OType ObjectType, quint8 ObjectLayer) const {
  for (qint32 i = 0; i < ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = Element(i); e && KindOf(e) == ObjectType && LayerOf(e) == ObjectLayer)
      Destination->Insert(e);
}

void TGClass_GraphicObjects::CollectObjects(TG_Quarlo* Destination, const TQL_OTypeSet& ObjectTypes) const {
  for (qint32 i = 0; i < ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = Element(i); e && ObjectTypes.Contains(KindOf(e))) Destination->Insert(e);
}

void TGClass_GraphicObjects::CollectObjects(TG_Quarlo* Destination, const QString& ObjectName) const {
  for (qint32 i = 0; i < ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = Element(i); e && SameName(e, ObjectName)) Destination->Insert(e);
}

void TGClass_GraphicObjects::CollectObjects(TG_Quarlo* Destination, const QString& ObjectName,
                                            const QString& LayerIDList) const {
  // The list text is parsed once before the loop; with "3,7" an element must lie on layer 3 or 7
  // and also bear the name.
  TQuarloPtr<TGClass_IDList> layers = TGClass_IDList::CreateRoot();
  layers->SetSeparatedIDs(LayerIDList, u',', true, false);
  for (qint32 i = 0; i < ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = Element(i); e && layers->HasID(quint32(LayerOf(e))) && SameName(e, ObjectName))
      Destination->Insert(e);
}

void TGClass_GraphicObjects::ChangeLayer(quint8 NewLayer) {
  for (qint32 i = 0; i < ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = Element(i)) e->ChangeLayer(NewLayer, false);
}

void TGClass_GraphicObjects::DrawAll(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                     const TQL_DrawOptions& DrawOpt) {
  TQL_DrawOptions options = DrawOpt;
  // This test must stand before the scope guard is made; otherwise a nested call would clear the
  // flag while the outer drawing still runs.
  if (InDrawToDevice) return;
  InDrawToDevice = true;
  const auto done = qScopeGuard([this] { InDrawToDevice = false; });
  for (qint32 i = 0; i < ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = Element(i)) e->CheckDraw(DrawDC, ParentClass, World, options);
}

void TGClass_GraphicObjects::DeleteGraphicSubElements() {
  for (qint32 i = 0; i < Count(); ++i) {
    TG_Quarlo* item = CollectionItemClass(i);
    if (item && item->ParentQuarlo != this) {
      // The item leaves the list before it is freed, so the list never holds a pointer to a dead
      // object.
      AtDelete(i);
      item->Free();
      // The following item has moved to index i, so the index steps back. With own, gen, gen,
      // removing index 1 brings the second gen to 1, which is then tested next.
      --i;
    }
  }
}

TGClass_GraphicElementar* TGClass_GraphicObjects::GetSelectableGroupByMouse(bool CtrlPress, const QPoint& MousePos,
                                                                            qint32 ASelWide) const {
  // Runs from the top of the stack down, so where groups overlap the one drawn last wins.
  for (qint32 i = ElementCount() - 1; i >= 0; --i) {
    TGClass_GraphicElementar* e = Element(i);
    if (!e || !AsGroup(e) || !e->ElementInWorkLayer()) continue;
    const TIntRect& r = e->ExtR;
    // With Ctrl the whole area of the group counts; without it only a band along its border does,
    // so a click in the middle can reach the members.
    if (CtrlPress) {
      if (Contains(r, MousePos)) return e;
      continue;
    }
    // For Left 100, Right 200 and ASelWide 3 the band runs from 97 to 103 and from 197 to 203. In
    // a group narrower than twice ASelWide the inner rectangle turns inside out and contains no
    // point, so the whole outer area hits.
    const TIntRect outer{r.Left - ASelWide, r.Top - ASelWide, r.Right + ASelWide, r.Bottom + ASelWide};
    const TIntRect inner{r.Left + ASelWide, r.Top + ASelWide, r.Right - ASelWide, r.Bottom - ASelWide};
    if (Contains(outer, MousePos) && !Contains(inner, MousePos)) return e;
  }
  return nullptr;
}

TGClass_GraphicElementar* TGClass_GraphicObjects::GetSelectableElementByMouse(const QPoint& MousePos, qint32 ASelWide,
                                                                              bool OnlySubElements) const {
  for (qint32 i = ElementCount() - 1; i >= 0; --i) {
    TGClass_GraphicElementar* e = Element(i);
    if (!e) continue;
    // A group is never answered itself: its members are, topmost first. With only
    // sub-elements the loose items of this list are left out (the members of its groups and
    // the generated items owned elsewhere stay).
    if (AsGroup(e)) {
      if (const TGClass_GraphicObjects* members = MembersOf(e))
        for (qint32 j = members->ElementCount() - 1; j >= 0; --j)
          if (TGClass_GraphicElementar* m = members->Element(j); m && m->IsSelectableOnPoint(MousePos, ASelWide))
            return m;
      continue;
    }
    // An item whose parent is this list is a loose one; generated items have another parent and
    // pass.
    if (OnlySubElements && e->ParentQuarlo == this) continue;
    if (e->IsSelectableOnPoint(MousePos, ASelWide)) return e;
  }
  return nullptr;
}

bool TGClass_GraphicObjects::IsUserElement(TGClass_GraphicElementar* Element) const {
  if (!Element) return false;
  // These three layers rule an element out even when it is visible, so they are tested before
  // visibility.
  if (Element->ElementInSectionObjectLayer() || Element->ElementInSitePlanLayer() ||
      Element->ElementInEmbeddedLayoutLayer())
    return false;
  return Element->ElementInVisibleLayer() || Element->ElementHasVisibleChilds();
}

namespace {
// The nodes of an element's parts below its node (AMembers: its member list when it is a
// group): an element the nodes its own tree hook gives (those of its property dialog), a
// group its parts but its member list, whose members follow directly.
void AddElementPartNodes(TGClass_GraphicElementar* AElement, TGClass_GraphicObjects* AMembers) {
  if (!AElement || !AElement->TreeViewUI_HasConnection()) return;
  if (!AMembers) {
    AElement->TreeViewUI_CreateChildNodes();
    return;
  }
  QList<TG_Quarlo*> parts;
  // A part with SortID 0 gets no node, and the member list is skipped because the caller adds the
  // members itself.
  for (TG_Object* item : AElement->Items())
    if (TG_Quarlo* part = item->AsQuarlo(); part && part != AMembers && part->SortID != 0) parts.append(part);
  // The stable sort keeps parts of equal SortID in item order: 20, 10, 20 becomes 10, then the
  // first 20, then the second.
  std::stable_sort(parts.begin(), parts.end(), [](const TG_Quarlo* a, const TG_Quarlo* b) { return a->SortID < b->SortID; });
  for (TG_Quarlo* part : parts) AElement->TreeViewUI_AddChildClass(part);
}
}  // namespace

// Every element the user edits, each with the nodes of its parts below it.
void TGClass_GraphicObjects::TreeViewUI_CreateChildNodes() {
  // With compare information every item gets a node, including those the user cannot edit and
  // those that are no elements; the IsUserElement filter applies only to the normal tree below.
  if (Compare_HasCompareInfo(this)) {
    for (qint32 i = 0; i < Count(); ++i) {
      TG_Quarlo* item = CollectionItemClass(i);
      if (!item) continue;
      if (TGClass_GraphicObjects* members = MembersOf(item)) {
        TreeViewUI_AddChildNode(item, nullptr);
        for (qint32 j = 0; j < members->Count(); ++j) item->TreeViewUI_AddChildClass(members->CollectionItemClass(j));
      } else {
        TreeViewUI_AddChildClass(item);
      }
    }
    return;
  }
  for (qint32 i = 0; i < ElementCount(); ++i) {
    TGClass_GraphicElementar* e = Element(i);
    if (!e || !IsUserElement(e)) continue;
    // The element's node comes first, since the part and member nodes are placed below it.
    TreeViewUI_AddChildNode(e, nullptr);
    TGClass_GraphicObjects* members = MembersOf(e);
    AddElementPartNodes(e, members);
    if (members)
      for (qint32 j = 0; j < members->ElementCount(); ++j)
        if (TGClass_GraphicElementar* m = members->Element(j); m && IsUserElement(m)) {
          // Members are filtered one by one, so a shown group can have members without a node.
          // Passing e hangs the node under the group.
          TreeViewUI_AddChildNode(m, e);
          AddElementPartNodes(m, MembersOf(m));
        }
  }
}

// Only what IsUserElement accepts may be deleted. An item that is no element casts to null and is
// refused too, with the message filled in; on success the message is cleared so no old text
// remains.
bool TGClass_GraphicObjects::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  if (IsUserElement(QuarloDynCast<TGClass_GraphicElementar>(Item))) {
    MessageText.clear();
    return true;
  }
  MessageText = ResStr(2059);
  return false;
}
