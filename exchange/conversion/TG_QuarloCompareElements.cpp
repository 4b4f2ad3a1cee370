/*
 * Walks and re-evaluates the tree of compare elements that the compare processing builds: it
 * collects elements with a chosen action, prunes equal or deleted ones and derives an element's
 * state from its children. The walks go through ElementsIn, which hands out a snapshot of a
 * collection, so elements may be freed while a walk is running. Each element carries one state per
 * side, and SameClassState is the test for equality that the other checks build on. Pruning trusts
 * the stored states, so they have to be re-evaluated before RemoveSameElements is called.
 */
#include "exchange/conversion/TG_QuarloCompareElements.h"

#include <functional>

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 QX_Objects = 1408;


// Copies the pointers into a list of its own, so a caller can free an element without disturbing
// its loop. The pointers are borrowed; a null collection gives an empty list.
QList<TGClass_QuarloCompareElement*> ElementsIn(const TG_Quarlo* collection) {
  QList<TGClass_QuarloCompareElement*> list;
  if (!collection) return list;
  for (TGClass_QuarloCompareElement* e : ItemsOf<TGClass_QuarloCompareElement>(collection)) list.append(e);
  return list;
}

// Frees the elements of the collection (and below) that APred picks; the walk goes on with
// the next sibling and descends into what it keeps. True when anything was freed.
bool PruneWalk(TG_Quarlo* collection, const std::function<bool(TGClass_QuarloCompareElement*)>& APred) {
  // An element is tested before its children. One that only becomes empty because its children
  // were freed in this walk is therefore not picked until the next walk, which is why
  // RemoveSameElements repeats.
  bool removed = false;
  for (TGClass_QuarloCompareElement* e : ElementsIn(collection)) {
    if (APred(e)) {
      e->RemoveAndFree();
      removed = true;
    } else if (PruneWalk(e->ChildCompareElements(), APred)) {
      removed = true;
    }
  }
  return removed;
}

}  // namespace

// --- filtered children ----------------------------------------------------------------------

bool TChildClassElementEnumerator::MoveNext() {
  // Steps before it looks, so the start index of -1 leads to the first child. Without a class
  // filter every compare element passes; other classes in the collection are skipped.
  if (!FCollection) return false;
  const TQuarloItemList& items = FCollection->Items();
  while (++FChildIndex < items.size()) {
    TG_Quarlo* q = items[FChildIndex]->AsQuarlo();
    if (q && (!FChildClassType || q->InheritsFrom(FChildClassType)) &&
        q->InheritsFrom(TGClass_QuarloCompareElement::StaticClass()))
      return true;
  }
  // Parks the index at the end, so further calls keep returning false.
  FChildIndex = int(items.size());
  return false;
}

// Valid only after MoveNext returned true: the index is used unchecked, and the cast relies on the
// class test made there.
TGClass_QuarloCompareElement* TChildClassElementEnumerator::Current() const {
  return static_cast<TGClass_QuarloCompareElement*>(FCollection->Items()[FChildIndex]->AsQuarlo());
}

QList<TGClass_QuarloCompareElement*> TChildClassElements::ToList() const {
  QList<TGClass_QuarloCompareElement*> list;
  TChildClassElementEnumerator e = GetEnumerator();
  while (e.MoveNext()) list.append(e.Current());
  return list;
}

// --- element --------------------------------------------------------------------------------

void TGClass_QuarloCompareElement::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The view keeps a bare pointer to the child collection of this element.
  FChildClassElements = std::make_unique<TChildClassElements>(ChildCompareElements());
}

void TGClass_QuarloCompareElement::FreeRuntime() {
  // The view goes before the base class tears down, because it borrows the child collection.
  FChildClassElements.reset();
  TG_Quarlo::FreeRuntime();
}

qint32 TGClass_QuarloCompareElement::GetImageIndex() {
  switch (ElementType()) {
    case CmpEl_LayerDataGroup: return 491;
    case CmpEl_LayerVersion: return 23;
    default: return 1;
  }
}

void TGClass_QuarloCompareElement::TreeViewUI_CreateChildNodes() {
  for (TGClass_QuarloCompareElement* e : ChildElements()) TreeViewUI_AddChildClass(e);
}

void TGClass_QuarloCompareElement::SetCompareStates(TClassCompareState ADestinationCompareState,
                                                    TClassCompareState ASourceCompareState) {
  SetDestinationCompareState(ADestinationCompareState);
  SetSourceCompareState(ASourceCompareState);
}

QList<TGClass_QuarloCompareElement*> TGClass_QuarloCompareElement::ChildElements() const {
  return ElementsIn(ChildCompareElements());
}

// Each element has a single view, so asking again with another class changes the filter behind a
// reference obtained earlier. An enumerator copies the filter when it is created and keeps its
// own.
TChildClassElements& TGClass_QuarloCompareElement::ChildClassElements(TG_QuarloClass AChildClassType) {
  if (!FChildClassElements) FChildClassElements = std::make_unique<TChildClassElements>(ChildCompareElements());
  FChildClassElements->SetChildClassType(AChildClassType);
  return *FChildClassElements;
}

void TGClass_QuarloCompareElement::GetChildActionElements(TQuarloCompareElementList& UpdateElements) const {
  for (TGClass_QuarloCompareElement* e : ChildElements()) {
    // A delete element is itself listed, but the walk stops there, as removing it takes the
    // subtree along. For a table marked delete with three marked records below, the list gets one
    // entry, not four.
    if (e->ElementAction() != CmpElAction_Nothing) UpdateElements.append(e);
    if (e->ElementAction() != CmpElAction_DeleteDest) e->GetChildActionElements(UpdateElements);
  }
}

void TGClass_QuarloCompareElement::RemoveDeletedDestChilds() {
  PruneWalk(ChildCompareElements(),
            [](TGClass_QuarloCompareElement* e) { return e->ElementAction() == CmpElAction_DeleteDest; });
}

void TGClass_QuarloCompareElement::RemoveChildCompareElements(TG_QuarloClass AChildClassType) {
  for (TGClass_QuarloCompareElement* e : ChildElements())
    if (e->InheritsFrom(AChildClassType)) e->RemoveAndFree();
}

bool TGClass_QuarloCompareElement::SameClassState() const {
  const TClassCompareState d = DestinationCompareState(), s = SourceCompareState();
  // Missing on both sides counts as equal too, since neither side has anything to transfer. New on
  // one side and missing on the other is a difference.
  return (d == ccmpst_SameClass && s == ccmpst_SameClass) || (d == ccmpst_MissingClass && s == ccmpst_MissingClass);
}

// Looks at every depth: an equal child with a differing grandchild still makes the answer true.
// The element's own state is not part of it.
bool TGClass_QuarloCompareElement::HasDifferentChildElements() const {
  for (TGClass_QuarloCompareElement* e : ChildElements())
    if (!e->SameClassState() || e->HasDifferentChildElements()) return true;
  return false;
}

// Moves the state only towards equal; a difference found below leaves the states as they were. An
// element without children becomes equal.
void TGClass_QuarloCompareElement::CheckCompareState() {
  if (!HasDifferentChildElements()) SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
}

// Groups and layer versions merely hold other elements, so they count as containers in
// GetUpdateElements and RemoveSameElements.
bool TGClass_QuarloCompareElement::IsUpdateElement() const {
  const TCompareElementType t = ElementType();
  return t == CmpEl_DataTable || t == CmpEl_Record || t == CmpEl_Class;
}

TGClass_QuarloCompareObject* TGClass_QuarloCompareElement::CompareObject() const {
  return ParentElement<TGClass_QuarloCompareObject>();
}

void TGClass_QuarloCompareElement::RemoveAndFree() {
  // The tree node has to go first, because the element no longer exists once its collection has
  // released it.
  TreeViewUI_RemoveClass();
  if (ParentQuarlo) RemoveFromCollection();
}

// There is one slot for the handler and node, so a second save overwrites the first. Both pointers
// are borrowed.
void TGClass_QuarloCompareElement::TreeViewUI_SaveHandler() {
  SaveTreeViewUI_Handler = TreeViewUI_Handler();
  SaveTreeViewUI_TreeNode = TreeViewUI_TreeNode();
}

void TGClass_QuarloCompareElement::TreeViewUI_RestoreHandler() {
  SetTreeViewUI_Handler(SaveTreeViewUI_Handler);
  SetTreeViewUI_TreeNode(SaveTreeViewUI_TreeNode);
}

// --- table element --------------------------------------------------------------------------

qint32 TGClass_QuarloCompareElementTable::GetImageIndex() {
  const qint16 t = TableType();
  return (t == 2 || t == 18 || t == 19) ? 28 : 106;
}

QString TGClass_QuarloCompareElementTable::StructureDescriptor() const {
  const QString d = DestinationDescriptor();
  return d.startsWith(QLatin1String("SV_V")) ? QStringLiteral("SV_V0001") : d;
}

// Looks at direct children only. The result is nullptr also when both sides have equal master
// records, because the processing then drops the master element.
TGClass_QuarloCompareElementRecord* TGClass_QuarloCompareElementTable::GetLayerVersionMasterRecord() const {
  for (TGClass_QuarloCompareElement* e : ChildElements())
    if (auto* r = QuarloDynCast<TGClass_QuarloCompareElementRecord>(e))
      if (r->RecordType() == CmpRecType_Master) return r;
  return nullptr;
}

// Type 19 is the version's layer table. The processing adds no such child when the tables of both
// sides are equal, so nullptr is an ordinary result.
TGClass_QuarloCompareElementTable* TGClass_QuarloCompareElementTable::GetLayerVersionTable() const {
  for (TGClass_QuarloCompareElement* e : ChildElements())
    if (auto* t = QuarloDynCast<TGClass_QuarloCompareElementTable>(e))
      if (t->TableType() == 19) return t;
  return nullptr;
}

// --- record element -------------------------------------------------------------------------

qint32 TGClass_QuarloCompareElementRecord::GetImageIndex() {
  const TCompareElementRecordType t = RecordType();
  return (t == CmpRecType_GeneralData || t == CmpRecType_Master) ? 107 : 506;
}

// Counts field values only; differing sub-layer records below this record are left out.
bool TGClass_QuarloCompareElementRecord::HasDifferentRecordValues() const {
  for (TGClass_QuarloCompareElement* e : ChildElements())
    if (e->InheritsFrom(TGClass_QuarloCompareElementRecordValue::StaticClass()) && !e->SameClassState()) return true;
  return false;
}

// New on the destination side means that only the destination holds the value, so taking over the
// source would remove it.
bool TGClass_QuarloCompareElementRecord::HasDeleteDestinationRecordValues() const {
  for (TGClass_QuarloCompareElement* e : ChildElements())
    if (e->InheritsFrom(TGClass_QuarloCompareElementRecordValue::StaticClass()) &&
        e->DestinationCompareState() == ccmpst_NewClass)
      return true;
  return false;
}

void TGClass_QuarloCompareElementRecord::CheckRecordSameClassState() {
  if (!HasDifferentRecordValues()) SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
}

// Marks the field values equal and gives the record the passed state on both sides. Nested records
// keep their states.
void TGClass_QuarloCompareElementRecord::AfterFullUpdateRecord(TClassCompareState ANewRecordCompareState) {
  for (TGClass_QuarloCompareElement* e : ChildElements())
    if (e->InheritsFrom(TGClass_QuarloCompareElementRecordValue::StaticClass()))
      e->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  SetCompareStates(ANewRecordCompareState, ANewRecordCompareState);
}

// --- record-value element -------------------------------------------------------------------

qint32 TGClass_QuarloCompareElementRecordValue::GetImageIndex() {
  switch (DestinationCompareState()) {
    case ccmpst_SameClass: return 423;
    case ccmpst_SameClassPropsDifferent: return 452;
    case ccmpst_NewClass: return 256;
    case ccmpst_MissingClass: return 453;
    default: return 265;
  }
}

// --- compare object -------------------------------------------------------------------------

void TGClass_QuarloCompareObject::TreeViewUI_CreateChildNodes() {
  for (TGClass_QuarloCompareElement* e : Elements()) TreeViewUI_AddChildClass(e);
}

QList<TGClass_QuarloCompareElement*> TGClass_QuarloCompareObject::Elements() const {
  return ElementsIn(CompareElements());
}

void TGClass_QuarloCompareObject::GetUpdateElements(TQuarloCompareElementList& AUpdateElements) const {
  // Held as a std::function because the lambda calls itself by name, which an auto variable would
  // not allow.
  const std::function<void(const TG_Quarlo*)> walk = [&](const TG_Quarlo* collection) {
    for (TGClass_QuarloCompareElement* e : ElementsIn(collection)) {
      if (e->IsUpdateElement() && e->ElementAction() != CmpElAction_Nothing) AUpdateElements.append(e);
      walk(e->ChildCompareElements());
    }
  };
  walk(CompareElements());
}

void TGClass_QuarloCompareObject::RemoveSameElements() {
  // An equal update element goes with its whole subtree, whatever the states below it. This phase
  // comes first because it empties the containers that the second one collects.
  while (PruneWalk(CompareElements(),
                   [](TGClass_QuarloCompareElement* e) { return e->IsUpdateElement() && e->SameClassState(); })) {
  }
  // With an empty version inside a group, the first walk frees the version, the second the group,
  // and the third finds nothing and ends the loop. Update elements without children stay.
  while (PruneWalk(CompareElements(), [](TGClass_QuarloCompareElement* e) {
    return !e->IsUpdateElement() && e->ChildElements().isEmpty();
  })) {
  }
}

bool TGClass_QuarloCompareObject::HasDeleteDestElements(const TQuarloCompareElementList& AUpdateElements) const {
  for (TGClass_QuarloCompareElement* e : AUpdateElements)
    if (e->DestinationCompareState() == ccmpst_NewClass) return true;
  return false;
}

bool TGClass_QuarloCompareObject::CheckRemoveMySelf() {
  // An object that still has elements is left untouched.
  if (!Elements().isEmpty()) return false;
  TreeViewUI_RemoveClass();
  // An owned object is released through its collection, one without an owner frees itself. No
  // member may be used after this point.
  if (ParentQuarlo)
    RemoveFromCollection();
  else
    Free();
  return true;
}

// --- compare objects ------------------------------------------------------------------------

QString TGClass_QuarloCompareObjects::GetUserClassName() { return ResStr(QX_Objects); }

QList<TGClass_QuarloCompareObject*> TGClass_QuarloCompareObjects::Objects() const {
  QList<TGClass_QuarloCompareObject*> list;
  for (TGClass_QuarloCompareObject* o : ItemsOf<TGClass_QuarloCompareObject>(this)) list.append(o);
  return list;
}

TGClass_QuarloCompareObject* TGClass_QuarloCompareObjects::AddCompareObject() {
  return static_cast<TGClass_QuarloCompareObject*>(AddClassToCollection(TGClass_QuarloCompareObject::StaticClass()));
}
