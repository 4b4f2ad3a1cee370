#pragma once
// The compare tree of two compared objects (locations) of a destination and a source
// database: one compare object per compared pair, its compare elements (groups, layer
// versions, tables, records, single field values, class data), their states on either
// side, the action the user chose, and the walks that collect, prune and re-evaluate them.
// The tree is built at run time and holds identifiers only (record ids are 32-bit).

#include <QList>
#include <QString>

#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.Declare.h"

enum TCompareElementType : quint8 {
  CmpEl_Undefined = 0,
  CmpEl_LayerDataGroup = 1,
  CmpEl_LayerVersion = 2,
  CmpEl_DataTable = 3,
  CmpEl_Record = 4,
  CmpEl_Class = 5,
};

enum TCompareElementAction : quint8 {
  CmpElAction_Nothing = 0,
  CmpElAction_Source2Dest = 1,
  CmpElAction_DeleteDest = 2,
  CmpElAction_Assign = 3,
  CmpElAction_UpdateDetails = 4,
};

enum TCompareElementRecordType : quint8 {
  CmpRecType_GeneralData = 0,
  CmpRecType_Simple = 1,
  CmpRecType_Master = 2,
  CmpRecType_ComponentMainLayer = 3,
  CmpRecType_ComponentSubLayer = 4,
};

class TGClass_QuarloCompareElement;
class TGClass_QuarloCompareElementRecord;
class TGClass_QuarloCompareObject;

// A borrowed list of elements: it never frees them.
using TQuarloCompareElementList = QList<TGClass_QuarloCompareElement*>;

// The enumeration of an element's direct children that are of one class or derived from it.
class TChildClassElementEnumerator {
 public:
  TChildClassElementEnumerator(const TG_Quarlo* ACollection, TG_QuarloClass AChildClassType)
      : FCollection(ACollection), FChildClassType(AChildClassType) {}
  bool MoveNext();
  TGClass_QuarloCompareElement* Current() const;

 private:
  const TG_Quarlo* FCollection;
  TG_QuarloClass FChildClassType;
  int FChildIndex = -1;
};

// The filtered view of an element's children (one per element, its filter set by each ask).
class TChildClassElements {
 public:
  explicit TChildClassElements(const TG_Quarlo* ACollection) : FCollection(ACollection) {}
  void SetChildClassType(TG_QuarloClass AChildClassType) { FChildClassType = AChildClassType; }
  TChildClassElementEnumerator GetEnumerator() const { return {FCollection, FChildClassType}; }
  // The children as a list (a range-for over the view).
  QList<TGClass_QuarloCompareElement*> ToList() const;

 private:
  const TG_Quarlo* FCollection;
  TG_QuarloClass FChildClassType = nullptr;
};

class TGClass_QuarloCompareElement : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCompareElement, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ElementName),
                    (Enum, 2, ElementType, TCompareElementType),
                    (Enum, 3, DestinationCompareState, TClassCompareState),
                    (Enum, 4, SourceCompareState, TClassCompareState),
                    (Enum, 5, ElementAction, TCompareElementAction),
                    (Child, 6, ChildCompareElements, TG_Quarlo))
 public:
  QString GetUserClassName() override { return ElementName(); }
  void SetUserClassName(const QString& AName) override { SetElementName(AName); }
  qint32 GetImageIndex() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void TreeViewUI_CreateChildNodes() override;

  void SetCompareStates(TClassCompareState ADestinationCompareState, TClassCompareState ASourceCompareState);
  // Appends a new child element of that class (ElementType and states left at 0).
  template <class T>
  T* AddChildElement() {
    return static_cast<T*>(ChildCompareElements()->AddClassToCollection(T::StaticClass()));
  }
  // The direct children that are compare elements, in order.
  QList<TGClass_QuarloCompareElement*> ChildElements() const;
  TChildClassElements& ChildClassElements(TG_QuarloClass AChildClassType);
  // Depth first, in order: every descendant whose action is not CmpElAction_Nothing; the
  // children of a CmpElAction_DeleteDest element are not visited. AUpdateElements only refers.
  void GetChildActionElements(TQuarloCompareElementList& UpdateElements) const;
  // Frees every descendant marked CmpElAction_DeleteDest (with its subtree and tree node).
  void RemoveDeletedDestChilds();
  // Frees every direct child of that class or derived from it.
  void RemoveChildCompareElements(TG_QuarloClass AChildClassType);
  // The states are (1, 1) or (6, 6).
  bool SameClassState() const;
  bool HasDifferentChildElements() const;
  void CheckCompareState();
  bool IsUpdateElement() const;
  // The nearest compare object above; nullptr when none.
  TGClass_QuarloCompareObject* CompareObject() const;
  // The nearest owner of that class; nullptr when none.
  template <class T>
  T* ParentElement() const {
    for (TG_Quarlo* p = ParentQuarlo; p; p = p->ParentQuarlo)
      if (p->InheritsFrom(T::StaticClass())) return static_cast<T*>(p);
    return nullptr;
  }
  // Takes the element's tree node out of its view and frees the element and its subtree.
  void RemoveAndFree();
  void TreeViewUI_SaveHandler();
  void TreeViewUI_RestoreHandler();

  TGE_CustomTreeViewHandler* SaveTreeViewUI_Handler = nullptr;
  void* SaveTreeViewUI_TreeNode = nullptr;

 protected:
  TGClass_QuarloCompareElement() = default;

 private:
  std::unique_ptr<TChildClassElements> FChildClassElements;
};

class TGClass_QuarloCompareElementTable : public TGClass_QuarloCompareElement {
  QUARLO_CLASS(TGClass_QuarloCompareElementTable, TGClass_QuarloCompareElement)
  QUARLO_PROPERTIES((Int16, 11, TableType),
                    (String, 12, DestinationDescriptor),
                    (String, 13, SourceDescriptor),
                    (Int32, 14, LoadDestinationRecordID),
                    (Int32, 15, LoadSourceRecordID),
                    (String, 16, DestinationLayerVersionDesc),
                    (String, 17, SourceLayerVersionDesc))
 public:
  qint32 GetImageIndex() override;
  // "SV_V0001" when DestinationDescriptor begins with "SV_V" (case-sensitive), else itself.
  QString StructureDescriptor() const;
  TGClass_QuarloCompareElementRecord* GetLayerVersionMasterRecord() const;
  TGClass_QuarloCompareElementTable* GetLayerVersionTable() const;

 protected:
  TGClass_QuarloCompareElementTable() = default;
};

class TGClass_QuarloCompareElementRecord : public TGClass_QuarloCompareElement {
  QUARLO_CLASS(TGClass_QuarloCompareElementRecord, TGClass_QuarloCompareElement)
  QUARLO_PROPERTIES((Int32, 11, DestinationRecordID),
                    (Int32, 12, SourceRecordID),
                    (Enum, 13, RecordType, TCompareElementRecordType, CmpRecType_Simple))
 public:
  qint32 GetImageIndex() override;
  bool HasDifferentRecordValues() const;
  bool HasDeleteDestinationRecordValues() const;
  void CheckRecordSameClassState();
  void AfterFullUpdateRecord(TClassCompareState ANewRecordCompareState);

 protected:
  TGClass_QuarloCompareElementRecord() = default;
};

class TGClass_QuarloCompareElementRecordValue : public TGClass_QuarloCompareElement {
  QUARLO_CLASS(TGClass_QuarloCompareElementRecordValue, TGClass_QuarloCompareElement)
  QUARLO_PROPERTIES((Int16, 11, FieldIndex),
                    (String, 12, FieldName),
                    (String, 13, FieldLong),
                    (String, 14, DestValue),
                    (String, 15, SourceValue))
 public:
  qint32 GetImageIndex() override;

 protected:
  TGClass_QuarloCompareElementRecordValue() = default;
};

// One differing class-data item (a borehole ground description) of a compared pair.
class TGClass_QuarloCompareElementClass : public TGClass_QuarloCompareElement {
  QUARLO_CLASS(TGClass_QuarloCompareElementClass, TGClass_QuarloCompareElement)
  QUARLO_PROPERTIES((Int16, 11, TableType),
                    (String, 12, Descriptor),
                    (Int16, 13, QuarloClassID),
                    (String, 14, SearchID))
 public:
  qint32 GetImageIndex() override { return 28; }

 protected:
  TGClass_QuarloCompareElementClass() = default;
};

class TGClass_QuarloCompareObject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCompareObject, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DestObjectName),
                    (String, 2, SourceObjectName),
                    (String, 3, DestProjectID),
                    (String, 4, SourceProjectID),
                    (Int32, 5, DestObjectID),
                    (Int32, 6, SourceObjectID),
                    (Child, 7, CompareElements, TG_Quarlo))
 public:
  QString GetUserClassName() override { return DestObjectName(); }
  void SetUserClassName(const QString& AName) override { SetDestObjectName(AName); }
  qint32 GetImageIndex() override { return 97; }
  void TreeViewUI_CreateChildNodes() override;

  template <class T>
  T* AddElement() {
    return static_cast<T*>(CompareElements()->AddClassToCollection(T::StaticClass()));
  }
  QList<TGClass_QuarloCompareElement*> Elements() const;
  // Depth first, in order: every update element whose action is not CmpElAction_Nothing,
  // also below delete actions.
  void GetUpdateElements(TQuarloCompareElementList& AUpdateElements) const;
  // Phase one frees equal update elements, phase two emptied non-update elements; each
  // phase repeats until a walk frees nothing.
  void RemoveSameElements();
  bool HasDeleteDestElements(const TQuarloCompareElementList& AUpdateElements) const;
  // No element left: takes its tree node away, frees the object, True (do not use it after).
  bool CheckRemoveMySelf();

 protected:
  TGClass_QuarloCompareObject() = default;
};

class TGClass_QuarloCompareObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCompareObjects, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QuarloCompareObject))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 126; }
  QList<TGClass_QuarloCompareObject*> Objects() const;
  TGClass_QuarloCompareObject* AddCompareObject();

 protected:
  TGClass_QuarloCompareObjects() = default;
};
