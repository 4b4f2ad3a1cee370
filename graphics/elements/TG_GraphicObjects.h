#pragma once
// The element tree: the ordered list of drawable elements of a graphic document, group or
// object frame. The list order is the stacking order: the first element is drawn first
// (bottom) and hit-tested last. It searches by kind, name and layer, collects matching
// elements into other lists, draws the whole list (never re-entered on the same tree),
// hit-tests for the mouse, builds the object-tree nodes of its elements and walks the tree
// in three fixed orders. A group is an item that offers IQuarloGraphicGroup; its members are
// its group's element tree.

#include <QPoint>
#include <initializer_list>

#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_GraphicObjects;

// A set of element kinds (a kind of ordinal 64 or more is in no set).
class TQL_OTypeSet {
 public:
  TQL_OTypeSet() = default;
  TQL_OTypeSet(std::initializer_list<TQL_OType> Kinds) {
    for (TQL_OType k : Kinds) Include(k);
  }
  void Include(quint16 Kind) {
    if (Kind < 64) FBits |= quint64(1) << Kind;
  }
  bool Contains(quint16 Kind) const { return Kind < 64 && (FBits >> Kind) & 1; }

 private:
  quint64 FBits = 0;
};

// Every item in list order; directly after a group come its members, one level deep.
class TAllElementsEnumerator {
 public:
  explicit TAllElementsEnumerator(const TGClass_GraphicObjects* AGraphicObjects) : FGraphicObjects(AGraphicObjects) {}
  bool MoveNext();
  TGClass_GraphicElementar* Current() const;

 private:
  qint32 FElementIndex = -1;
  qint32 FGroupIndex = -2;
  const TGClass_GraphicObjects* FGraphicObjects;
};

// Only the items that are groups (plain groups and object frames), in list order.
class TGroupElementsEnumerator {
 public:
  explicit TGroupElementsEnumerator(const TGClass_GraphicObjects* AGraphicObjects) : FGraphicObjects(AGraphicObjects) {}
  bool MoveNext();
  TGClass_GraphicElementar* Current() const;

 private:
  qint32 FElementIndex = -1;
  const TGClass_GraphicObjects* FGraphicObjects;
};

// Only the single-object and multi-object frames, in list order.
class TFrameElementsEnumerator {
 public:
  explicit TFrameElementsEnumerator(const TGClass_GraphicObjects* AGraphicObjects) : FGraphicObjects(AGraphicObjects) {}
  bool MoveNext();
  TGClass_GraphicElementar* Current() const;

 private:
  qint32 FElementIndex = -1;
  const TGClass_GraphicObjects* FGraphicObjects;
};

template <class TEnumerator>
class TElementsEnumerable {
 public:
  explicit TElementsEnumerable(const TGClass_GraphicObjects* AGraphicObjects) : FGraphicObjects(AGraphicObjects) {}
  TEnumerator GetEnumerator() const { return TEnumerator(FGraphicObjects); }
  // The elements in the enumerator's order (an item kept as the record of a class not built
  // yet is no element and is left out).
  QList<TGClass_GraphicElementar*> ToList() const {
    QList<TGClass_GraphicElementar*> out;
    TEnumerator e(FGraphicObjects);
    while (e.MoveNext())
      if (TGClass_GraphicElementar* element = e.Current()) out << element;
    return out;
  }

 private:
  const TGClass_GraphicObjects* FGraphicObjects;
};
using TAllElements = TElementsEnumerable<TAllElementsEnumerator>;
using TGroupElements = TElementsEnumerable<TGroupElementsEnumerator>;
using TFrameElements = TElementsEnumerable<TFrameElementsEnumerator>;

class TGClass_GraphicObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicObjects, TG_Quarlo)
  // Elements only; a stored element of a class not built yet is kept as its record.
  QUARLO_PROPERTIES((Items, TGClass_GraphicElementar))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 61; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;

  // The item at Index as an element; nullptr for an item of another class or out of range.
  TGClass_GraphicElementar* Element(qint32 Index) const;
  qint32 ElementCount() const { return Count(); }
  // The group interface of an item; nullptr when the item is no group.
  static IQuarloGraphicGroup* AsGroup(TG_Quarlo* Item);
  // The member tree of a group item; nullptr for other items.
  static TGClass_GraphicObjects* MembersOf(TG_Quarlo* Item);

  qint32 CountByType(TQL_OType WhatType) const;
  TGClass_GraphicElementar* FindByName(TQL_OType WhatType, const QString& AName) const;
  TGClass_GraphicElementar* FindByNameAndLayer(TQL_OType WhatType, const QString& AName, qint32 ALayer) const;
  TGClass_GraphicElementar* ELEMENTS_FindMostLeft(const TQL_OTypeSet& AElementTypes, bool AOnlySelected) const;
  // Each adds the matching items to the item list of Destination; the owners stay (use a
  // borrowing container).
  void CollectObjects(TG_Quarlo* Destination, TQL_OType ObjectType, quint8 ObjectLayer) const;
  void CollectObjects(TG_Quarlo* Destination, const TQL_OTypeSet& ObjectTypes) const;
  void CollectObjects(TG_Quarlo* Destination, const QString& ObjectName) const;
  void CollectObjects(TG_Quarlo* Destination, const QString& ObjectName, const QString& LayerIDList) const;
  void ChangeLayer(quint8 NewLayer);
  // Draws every item that passes its draw filter, in list order; returns at once while a
  // drawing of this tree runs. InDrawToDevice is cleared also when an element raises.
  void DrawAll(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World, const TQL_DrawOptions& DrawOpt);
  // Removes and frees the items owned elsewhere (generated sub-elements).
  void DeleteGraphicSubElements();
  TGClass_GraphicElementar* GetSelectableGroupByMouse(bool CtrlPress, const QPoint& MousePos, qint32 ASelWide) const;
  TGClass_GraphicElementar* GetSelectableElementByMouse(const QPoint& MousePos, qint32 ASelWide,
                                                        bool OnlySubElements) const;
  bool IsUserElement(TGClass_GraphicElementar* Element) const;

  const TAllElements& AllElements() const { return FAllElements; }
  const TGroupElements& GroupElements() const { return FGroupElements; }
  const TFrameElements& FrameElements() const { return FFrameElements; }

  bool InDrawToDevice = false;

 protected:
  TGClass_GraphicObjects() = default;

 private:
  TAllElements FAllElements{this};
  TGroupElements FGroupElements{this};
  TFrameElements FFrameElements{this};
};
