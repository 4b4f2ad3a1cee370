#pragma once
// Comparison and synchronisation of two object trees of the same kind.
//
// A comparison never marks the compared objects for longer than it runs: it fills two
// result trees, one mirroring the left object (the destination) and one the right object
// (the source). Every result node carries a compare record with its state, its counterpart
// node in the other tree and the compared object it stands against. Synchronisation then
// makes the destination equal to the source node by node and rebuilds the affected nodes.
//
// Links after a comparison (X a left object, Y its matched right object, XR and YR their
// copies in the left and right result trees):
//   XR: CompareClass Y, CompareResultClass YR;  YR: CompareClass X, CompareResultClass XR
//   XR of a left-only X (NewClass): no CompareClass, CompareResultClass its placeholder
//   placeholder of X in the right tree (MissingClass): CompareClass X, CompareResultClass XR
//   descendants of equal pairs and of new and missing subtrees: no CompareClass,
//   CompareResultClass the node at the same position in the other tree.
// The compared objects must outlive the result trees.

#include <QString>
#include <QtGlobal>

#include "objectmodel/TG_OBJ.h"

// Named from the point of view of the node's own tree.
enum TClassCompareState : quint8 {
  ccmpst_Unknown = 0,                  // no comparison information
  ccmpst_SameClass = 1,                // identical to the counterpart
  ccmpst_SameClassChildsDifferent = 2, // equal properties, children differ
  ccmpst_SameClassPropsDifferent = 3,  // properties differ
  ccmpst_NewClass = 4,                 // exists only in this tree
  ccmpst_NewChildClass = 5,            // below a node that exists only in this tree
  ccmpst_MissingClass = 6,             // exists only in the other tree (a placeholder copy)
  ccmpst_MissingChildClass = 7,        // below such a placeholder
  ccmpst_DifferentItemsOrder = 8,      // a collection with the same items in another order
};

// Bit n stands for state n.
using TClassCompareStates = quint16;
constexpr TClassCompareStates CompareStateBit(TClassCompareState state) {
  return TClassCompareStates(1u << state);
}

// The compare record of one object; owned by the object. None of the links is owned.
class TG_QuarloCompare {
 public:
  TG_Quarlo* CompareClass() const { return FCompareClass; }
  void SetCompareClass(TG_Quarlo* value) { FCompareClass = value; }
  TG_Quarlo* CompareResultClass() const { return FCompareResultClass; }
  TClassCompareState CompareState() const { return FCompareState; }
  void SetCompareState(TClassCompareState value) { FCompareState = value; }
  void Assign(const TG_QuarloCompare& SourceCompare) { *this = SourceCompare; }

  TG_Quarlo* FCompareClass = nullptr;          // the compared object this node stands against
  TG_Quarlo* FCompareResultClass = nullptr;    // the counterpart node in the other tree
  TG_Quarlo* FMyCompareResultClass = nullptr;  // on a compared object: its own result copy
  TClassCompareState FCompareState = ccmpst_Unknown;
};

// The container of a result tree; after a comparison its first item is the result copy of
// the compared root.
class TGClass_QuarloCompareResult : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCompareResult, TG_Quarlo)
 protected:
  TGClass_QuarloCompareResult() = default;
};

// ---------------------------------------------------------------------------------------
// Record access

void Compare_QuarloCompareNeeded(TG_Quarlo* Q);
void Compare_QuarloCompareClear(TG_Quarlo* Q);
bool Compare_HasCompareInfo(const TG_Quarlo* Q);
// A record with a counterpart that has a record too.
bool Compare_HasCompareClassCompareInfo(const TG_Quarlo* Q);
// ccmpst_Unknown without record.
TClassCompareState Compare_GetCompareState(const TG_Quarlo* Q);
// The counterpart's state when Compare_HasCompareClassCompareInfo, else ccmpst_Unknown.
TClassCompareState Compare_GetCompareClassCompareState(const TG_Quarlo* Q);
// The nearest owner in that state; the search stops (nullptr) at the first owner without
// a record.
TG_Quarlo* Compare_FindParentClass(const TG_Quarlo* Q, TClassCompareState CompareState);
// Whether a compare view can show the differences of this node in detail.
bool Compare_CanShowDifferenceDetails(TG_Quarlo* Q);

// ---------------------------------------------------------------------------------------
// Comparison and synchronisation

// Compares Left with CompareClass into the two empty containers. The compared objects end
// without records, also when a hook of theirs fails.
void Compare_CompareClasses(TG_Quarlo* Left, TG_Quarlo* CompareClass,
                            TGClass_QuarloCompareResult* LeftResult,
                            TGClass_QuarloCompareResult* RightResult);
// On a node N of the left result tree with its counterpart: makes the destination object
// equal to the source for this node. A node in ccmpst_NewClass: the destination object and
// the counterpart node are freed and N is left in ccmpst_SameClass without counterpart,
// for the caller to remove.
void Compare_SynchronizeRightClass(TG_Quarlo* N, TG_Quarlo* RightCompareClass);
// Copies the source object into the destination object and rebuilds the two nodes.
void Compare_AssignCompareRightClass(TG_Quarlo* N, TG_Quarlo* RightCompareClass);
// Every child object of N is in ccmpst_SameClass (properties ignored; a child without
// record does not count as same).
bool Compare_AllChildrenSame(const TG_Quarlo* N);
// Owners of N in ccmpst_SameClassChildsDifferent whose children are now all the same
// become ccmpst_SameClass, up to the first owner without record or in another state.
void Compare_UpdateParentStates(TG_Quarlo* N);
void Compare_CheckItemsOrder(TG_Quarlo* N, TG_Quarlo* M);

// ---------------------------------------------------------------------------------------
// Collection items: matching and duplicates

// The item of SourceCollection that X is paired with (see CollectionCompareItemID): with
// an identifier, the first unmatched item with the same identifier (ItemsEqual: they are
// identical); without, the first unmatched item identical to X (ItemsEqual true).
TG_Quarlo* FindCollectionCompareItem(TG_Quarlo* X, TG_Quarlo* SourceCollection, bool& ItemsEqual);
// Some other child object of the owner is identical to Q.
bool IsDuplicateCollectionItem(TG_Quarlo* Q);
// Some other child object of the owner holds an equal value in property APropertyIdent.
bool IsDuplicateCollectionItemByProperty(TG_Quarlo* Q, int APropertyIdent);
// Frees every child object that has an identical sibling; of a group only the last stays.
void RemoveDuplicateCollectionItems(TG_Quarlo* Q);
