// Comparison of two object trees into two result trees, synchronisation of the destination
// node by node, and the matching and duplicate tests of collection items.
#include "objectmodel/Quarlo.Compare.h"

#include <algorithm>
#include <utility>


// ---------------------------------------------------------------------------------------
// Collection facts, from the object's collection description

namespace {

bool IsCollection(TG_Quarlo* q) { return q && q->CollectionClassType() != nullptr; }
bool OrderImportant(TG_Quarlo* q) { return q->CollectionOrderImportant(); }

}  // namespace

// ---------------------------------------------------------------------------------------
// The record on TG_Quarlo

void TG_QuarloCompareDeleter::operator()(TG_QuarloCompare* record) const { delete record; }

TG_QuarloCompare* TG_Quarlo::Compare_QuarloCompareNeeded() {
  TViewLinks* links = ViewLinksNeeded();
  if (!links->QuarloCompare) links->QuarloCompare.reset(new TG_QuarloCompare);
  return links->QuarloCompare.get();
}

void TG_Quarlo::Compare_QuarloCompareClear() {
  if (FFlags & kItemHasViewLinks) {
    // A block that held only the record goes with it.
    TViewLinks* links = ViewLinks();
    if (!links->TreeViewHandler && !links->TreeNodeUI && !links->ListViewHandler && !links->ListItemUI)
      FreeViewLinks();
    else
      links->QuarloCompare.reset();
  }
  for (TG_Object* item : FItems)
    if (TG_Quarlo* q = item->AsQuarlo()) q->Compare_QuarloCompareClear();
}

void TG_Quarlo::Compare_MarkSubtree(TG_Quarlo* First, TG_Quarlo* Second, TClassCompareState State) {
  if (!First || !Second) return;
  TG_QuarloCompare* first = First->Compare_QuarloCompareNeeded();
  TG_QuarloCompare* second = Second->Compare_QuarloCompareNeeded();
  first->FCompareState = State;
  first->FCompareResultClass = Second;
  second->FCompareResultClass = First;
  const qsizetype n = std::min(First->FItems.size(), Second->FItems.size());
  for (qsizetype i = 0; i < n; ++i) {
    TG_Quarlo* a = First->FItems[i]->AsQuarlo();
    TG_Quarlo* b = Second->FItems[i]->AsQuarlo();
    if (a && b) Compare_MarkSubtree(a, b, State);
  }
}

// ---------------------------------------------------------------------------------------
// Record access

void Compare_QuarloCompareNeeded(TG_Quarlo* Q) { Q->Compare_QuarloCompareNeeded(); }
void Compare_QuarloCompareClear(TG_Quarlo* Q) { Q->Compare_QuarloCompareClear(); }
bool Compare_HasCompareInfo(const TG_Quarlo* Q) { return Q && Q->Compare_CompareInfo(); }

bool Compare_HasCompareClassCompareInfo(const TG_Quarlo* Q) {
  const TG_QuarloCompare* r = Q ? Q->Compare_CompareInfo() : nullptr;
  return r && r->FCompareClass && r->FCompareClass->Compare_CompareInfo();
}

TClassCompareState Compare_GetCompareState(const TG_Quarlo* Q) {
  const TG_QuarloCompare* r = Q ? Q->Compare_CompareInfo() : nullptr;
  return r ? r->FCompareState : ccmpst_Unknown;
}

TClassCompareState Compare_GetCompareClassCompareState(const TG_Quarlo* Q) {
  if (!Compare_HasCompareClassCompareInfo(Q)) return ccmpst_Unknown;
  return Q->Compare_CompareInfo()->FCompareClass->Compare_CompareInfo()->FCompareState;
}

TG_Quarlo* Compare_FindParentClass(const TG_Quarlo* Q, TClassCompareState CompareState) {
  for (TG_Quarlo* owner = Q ? Q->ParentQuarlo : nullptr; owner; owner = owner->ParentQuarlo) {
    const TG_QuarloCompare* r = owner->Compare_CompareInfo();
    if (!r) return nullptr;
    if (r->FCompareState == CompareState) return owner;
  }
  return nullptr;
}

bool Compare_CanShowDifferenceDetails(TG_Quarlo* Q) {
  if (Q->GetDisplayCompareFrame()) return true;
  const TClassCompareState state = Compare_GetCompareState(Q);
  const bool hasRecord = Q->Compare_CompareInfo() != nullptr;
  if (IsCollection(Q)) return hasRecord && state == ccmpst_DifferentItemsOrder;
  return !hasRecord || state != ccmpst_SameClassChildsDifferent;
}

// ---------------------------------------------------------------------------------------
// Comparison

namespace {

TG_QuarloCompare* Record(TG_Quarlo* q) { return q->Compare_QuarloCompareNeeded(); }

void SetState(TG_Quarlo* q, TClassCompareState state) { Record(q)->FCompareState = state; }

// A new object of O's exact class, without declarations, appended to R.
TG_Quarlo* ResultCopy(TG_Quarlo* O, TG_Quarlo* R) {
  TQuarloPtr<TG_Quarlo> copy = O->ClassType()->CreateForAssign(R);
  TG_Quarlo* c = copy.get();
  R->ReInsertObject(copy.release());
  c->SetIdent(O->Ident());
  c->SortID = O->SortID != 0 ? qint32(R->ItemCount()) : 0;
  c->InitRuntime();
  c->AssignRuntime(O);
  return c;
}

// An item of a compared container that has been paired already.
bool HasRecord(const TG_Quarlo* q) { return q->Compare_CompareInfo() != nullptr; }

void CompareLevel(TG_Quarlo* This, TG_Quarlo* Other, TG_Quarlo* ThisRes, TG_Quarlo* OtherRes,
                  bool second) {
  const bool coll = IsCollection(This) && IsCollection(Other);
  // The loop may not see items added to This on the way; a copy of the list keeps it stable.
  const QList<TG_Object*> items = This->Items();
  for (TG_Object* item : items) {
    if (const TG_Property* p = item->AsProperty()) {
      ThisRes->ReInsertObject(TG_Property::CreateFrom(*p).release());
      continue;
    }
    TG_Quarlo* X = item->AsQuarlo();
    if (const TG_QuarloCompare* r = X->Compare_CompareInfo()) {
      if (r->FCompareState != ccmpst_SameClass)
        CompareLevel(X, r->FCompareClass, r->FMyCompareResultClass, r->FCompareResultClass, second);
      continue;
    }

    TG_Quarlo* XR = ResultCopy(X, ThisRes);
    TG_Quarlo* Y = nullptr;
    bool equal = false;
    if (coll) {
      Y = FindCollectionCompareItem(X, Other, equal);
    } else if (TG_Object* o = Other->GetObject(X->Ident())) {
      TG_Quarlo* candidate = o->AsQuarlo();
      // An object paired before (two children under one number) is not paired twice.
      if (candidate && candidate->ClassType() == X->ClassType() && !HasRecord(candidate)) {
        Y = candidate;
        equal = X->Compare_ClassIdenticalOneWay(Y);
      }
    }

    if (Y) {
      TG_Quarlo* YR = ResultCopy(Y, OtherRes);
      TG_QuarloCompare* rx = Record(X);
      rx->FCompareClass = Y;
      rx->FCompareResultClass = YR;
      rx->FMyCompareResultClass = XR;
      TG_QuarloCompare* ry = Record(Y);
      ry->FCompareClass = X;
      ry->FCompareResultClass = XR;
      ry->FMyCompareResultClass = YR;
      if (equal) {
        XR->AssignClass(X);
        YR->AssignClass(Y);
        for (TG_Quarlo* q : {X, XR, Y, YR}) SetState(q, ccmpst_SameClass);
        Record(XR)->FCompareClass = Y;
        Record(YR)->FCompareClass = X;
        TG_Quarlo::Compare_MarkSubtree(XR, YR, ccmpst_SameClass);
        TG_Quarlo::Compare_MarkSubtree(YR, XR, ccmpst_SameClass);
        continue;
      }
      const TClassCompareState state = TG_Quarlo::Compare_ClassPropertiesIdentical(X, Y)
                                           ? ccmpst_SameClassChildsDifferent
                                           : ccmpst_SameClassPropsDifferent;
      for (TG_Quarlo* q : {X, XR, Y, YR}) SetState(q, state);
      Record(XR)->FCompareClass = Y;
      Record(YR)->FCompareClass = X;
      Record(XR)->FCompareResultClass = YR;
      Record(YR)->FCompareResultClass = XR;
      CompareLevel(X, Y, XR, YR, second);
      continue;
    }

    // Only on this side: a full copy here and a placeholder copy on the other side.
    XR->AssignClass(X);
    TG_Quarlo* YR = ResultCopy(X, OtherRes);
    YR->AssignClass(X);
    TG_Quarlo::Compare_MarkSubtree(XR, YR, ccmpst_NewChildClass);
    SetState(XR, ccmpst_NewClass);
    TG_Quarlo::Compare_MarkSubtree(YR, XR, ccmpst_MissingChildClass);
    SetState(YR, ccmpst_MissingClass);
    Record(YR)->FCompareClass = X;
  }

  if (second && coll && Compare_GetCompareState(ThisRes) != ccmpst_SameClass &&
      Compare_AllChildrenSame(ThisRes)) {
    if (OrderImportant(This)) {
      SetState(ThisRes, ccmpst_DifferentItemsOrder);
      SetState(OtherRes, ccmpst_DifferentItemsOrder);
    } else {
      SetState(ThisRes, ccmpst_SameClass);
      SetState(OtherRes, ccmpst_SameClass);
      Compare_UpdateParentStates(ThisRes);
      Compare_UpdateParentStates(OtherRes);
    }
  }
  ThisRes->AfterInitClass();
  OtherRes->AfterInitClass();
}

// Clears the counterpart links of N and its descendants (their counterparts were freed).
void ClearResultLinks(TG_Quarlo* N) {
  if (TG_QuarloCompare* r = N->Compare_CompareInfo()) r->FCompareResultClass = nullptr;
  for (TG_Object* item : N->Items())
    if (TG_Quarlo* q = item->AsQuarlo()) ClearResultLinks(q);
}

}  // namespace

void Compare_CompareClasses(TG_Quarlo* Left, TG_Quarlo* CompareClass,
                            TGClass_QuarloCompareResult* LeftResult,
                            TGClass_QuarloCompareResult* RightResult) {
  if (!Left || !CompareClass || !LeftResult || !RightResult) return;
  // Containers that borrow the two roots: emptied without freeing when the scope ends.
  TQuarloPtr<TG_Quarlo> wl = TG_Quarlo::CreateRoot();
  TQuarloPtr<TG_Quarlo> wr = TG_Quarlo::CreateRoot();
  TQuarloBorrowedItems borrowL(wl.get());
  TQuarloBorrowedItems borrowR(wr.get());
  // The compared objects keep no records, also when a hook fails on the way.
  struct ClearRecords {
    TG_Quarlo* l;
    TG_Quarlo* r;
    ~ClearRecords() {
      l->Compare_QuarloCompareClear();
      r->Compare_QuarloCompareClear();
    }
  } clear{Left, CompareClass};
  wl->ReInsertObject(Left);
  wr->ReInsertObject(CompareClass);

  CompareLevel(wl.get(), wr.get(), LeftResult, RightResult, false);
  CompareLevel(wr.get(), wl.get(), RightResult, LeftResult, true);

  LeftResult->ParentQuarlo = Left->ParentQuarlo;
  RightResult->ParentQuarlo = CompareClass->ParentQuarlo;
}

bool Compare_AllChildrenSame(const TG_Quarlo* N) {
  for (const TG_Object* item : N->Items()) {
    const TG_Quarlo* q = item->AsQuarlo();
    if (q && (!q->Compare_CompareInfo() || Compare_GetCompareState(q) != ccmpst_SameClass))
      return false;
  }
  return true;
}

void Compare_UpdateParentStates(TG_Quarlo* N) {
  for (TG_Quarlo* owner = N ? N->ParentQuarlo : nullptr; owner; owner = owner->ParentQuarlo) {
    TG_QuarloCompare* r = owner->Compare_CompareInfo();
    if (!r || r->FCompareState != ccmpst_SameClassChildsDifferent) return;
    if (Compare_AllChildrenSame(owner)) r->FCompareState = ccmpst_SameClass;
  }
}

void Compare_CheckItemsOrder(TG_Quarlo* N, TG_Quarlo* M) {
  TG_Quarlo* P = N ? N->ParentQuarlo : nullptr;
  TG_Quarlo* Q = M ? M->ParentQuarlo : nullptr;
  if (!P || !Q) return;
  if (!IsCollection(P) || !Compare_AllChildrenSame(P)) return;
  if (!IsCollection(Q) || !Compare_AllChildrenSame(Q)) return;
  const TG_QuarloCompare* rp = P->Compare_CompareInfo();
  const TG_QuarloCompare* rq = Q->Compare_CompareInfo();
  // Without both compared objects there is no order to compare.
  if (!rp || !rq || !rp->FCompareClass || !rq->FCompareClass) return;
  if (rp->FCompareClass->Compare_ClassIdenticalOneWay(rq->FCompareClass)) return;
  SetState(P, ccmpst_DifferentItemsOrder);
  SetState(Q, ccmpst_DifferentItemsOrder);
}

void Compare_SynchronizeRightClass(TG_Quarlo* N, TG_Quarlo* RightCompareClass) {
  TG_Quarlo* M = RightCompareClass;
  if (!N || !M) return;
  const TClassCompareState state = Compare_GetCompareState(N);
  if (state == ccmpst_NewClass) {
    // The object exists only in the destination: remove it there.
    TG_QuarloCompare* rm = Record(M);
    if (TG_Quarlo* T = rm->FCompareClass; T && T->ParentQuarlo) T->FreeMySelf();
    rm->FCompareClass = nullptr;
    SetState(N, ccmpst_SameClass);
    SetState(M, ccmpst_SameClass);
    Compare_CheckItemsOrder(N, M);
    Compare_UpdateParentStates(N);
    Compare_UpdateParentStates(M);
    if (M->ParentQuarlo) {
      M->FreeMySelf();
      // N's subtree pointed into the freed placeholder.
      ClearResultLinks(N);
    }
    return;
  }
  if (state != ccmpst_SameClassChildsDifferent && state != ccmpst_SameClassPropsDifferent &&
      state != ccmpst_MissingClass && state != ccmpst_DifferentItemsOrder)
    return;
  TG_Quarlo* S = N->Compare_CompareInfo()->FCompareClass;
  if (!S) return;
  const TG_QuarloCompare* rm = M->Compare_CompareInfo();
  if (state == ccmpst_MissingClass && !(rm && rm->FCompareClass)) {
    // The destination lacks the object: append a copy of the source to its container.
    TG_Quarlo* P = M->ParentQuarlo;
    TG_Quarlo* D = P && P->Compare_CompareInfo() ? P->Compare_CompareInfo()->FCompareClass : nullptr;
    if (!D) return;
    Record(M)->FCompareClass = D->AddClassCopyToCollection(S);
  }
  Compare_AssignCompareRightClass(N, M);
}

void Compare_AssignCompareRightClass(TG_Quarlo* N, TG_Quarlo* RightCompareClass) {
  TG_Quarlo* M = RightCompareClass;
  if (!N || !M || !N->Compare_CompareInfo() || !M->Compare_CompareInfo()) return;
  TG_Quarlo* S = N->Compare_CompareInfo()->FCompareClass;
  TG_Quarlo* D = M->Compare_CompareInfo()->FCompareClass;
  if (!S || !D) return;
  D->AssignClass(S);

  TQuarloPtr<TGClass_QuarloCompareResult> nl = TGClass_QuarloCompareResult::CreateRoot();
  TQuarloPtr<TGClass_QuarloCompareResult> nr = TGClass_QuarloCompareResult::CreateRoot();
  Compare_CompareClasses(S, D, nl.get(), nr.get());

  for (auto [node, res] : {std::pair<TG_Quarlo*, TG_Quarlo*>{N, nl.get()}, {M, nr.get()}}) {
    TG_Quarlo* first = res->ItemCount() > 0 ? res->Items().first()->AsQuarlo() : nullptr;
    if (!first) continue;
    node->MoveCollectionItems(first);  // frees the node's own items first
    if (const TG_QuarloCompare* r = first->Compare_CompareInfo())
      Record(node)->Assign(*r);
  }
  Record(N)->FCompareResultClass = M;
  Record(M)->FCompareResultClass = N;
  Compare_CheckItemsOrder(N, M);
  Compare_UpdateParentStates(N);
  Compare_UpdateParentStates(M);
}

// ---------------------------------------------------------------------------------------
// Collection items

TG_Quarlo* FindCollectionCompareItem(TG_Quarlo* X, TG_Quarlo* SourceCollection, bool& ItemsEqual) {
  ItemsEqual = false;
  if (!X || !SourceCollection) return nullptr;
  QString id;
  const bool hasID = X->CollectionCompareItemID(id);
  for (TG_Object* item : SourceCollection->Items()) {
    TG_Quarlo* Z = item->AsQuarlo();
    if (!Z || HasRecord(Z)) continue;
    if (hasID) {
      QString zid;
      if (!Z->CollectionCompareItemID(zid) || zid != id) continue;
      ItemsEqual = X->Compare_ClassIdenticalOneWay(Z);
      return Z;
    }
    if (X->Compare_ClassIdenticalOneWay(Z)) {
      ItemsEqual = true;
      return Z;
    }
  }
  return nullptr;
}

bool IsDuplicateCollectionItem(TG_Quarlo* Q) {
  if (!Q || !Q->ParentQuarlo) return false;
  for (TG_Object* item : Q->ParentQuarlo->Items()) {
    TG_Quarlo* other = item->AsQuarlo();
    if (other && other != Q && Q->Compare_ClassIdenticalWith(other)) return true;
  }
  return false;
}

bool IsDuplicateCollectionItemByProperty(TG_Quarlo* Q, int APropertyIdent) {
  // Numbers run from 1: a bound of "item count minus one" would never look at the last
  // property, so the number only has to name a property of Q.
  if (!Q || !Q->ParentQuarlo) return false;
  const TG_Property* mine = Q->FindProperty(APropertyIdent);
  if (!mine) return false;
  for (TG_Object* item : Q->ParentQuarlo->Items()) {
    TG_Quarlo* other = item->AsQuarlo();
    if (!other || other == Q) continue;
    const TG_Object* o = other->GetObject(APropertyIdent);
    const TG_Property* theirs = o ? o->AsProperty() : nullptr;
    if (!theirs || theirs->PropertyClass() != mine->PropertyClass()) return false;
    if (PropertyValuesEqual(*mine, *theirs)) return true;
  }
  return false;
}

void RemoveDuplicateCollectionItems(TG_Quarlo* Q) {
  if (!Q) return;
  qsizetype i = 0;
  while (i < Q->ItemCount()) {
    TG_Quarlo* item = Q->Items()[i]->AsQuarlo();
    if (item && IsDuplicateCollectionItem(item)) {
      Q->FreeI(item);
      continue;
    }
    ++i;
  }
}
