#pragma once
// Small persistent classes that the user-interface tests show in trees, lists and frames.
#include <QStringList>
#include <stdexcept>

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValidInfo.h"

// A named node: property 1 its name, property 2 its image index, property 3 a number,
// property 4 a flag.
class TGClass_UiNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UiNode, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    if (InitProperty<TG_PropertyInt32>(2)) SetPVInt32(2, 1);
    InitProperty<TG_PropertyInt32>(3);
    InitProperty<TG_PropertyByte>(4);
  }
  // A node named "fails" cannot give its name.
  QString GetUserClassName() override {
    if (GetPVString(1) == "fails") throw std::runtime_error("no name");
    return GetPVString(1);
  }
  void SetUserClassName(const QString& AName) override { SetPVString(1, AName.isEmpty() ? "new" : AName); }
  qint32 GetImageIndex() override { return GetPVInt32(2); }
  // Property 3 set to 1: the node shows an expand button before it has children.
  bool GetTreeViewUI_NodeHasChildren() override { return GetPVInt32(3) == 1; }
  // A node named "bad" is invalid.
  bool ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) override {
    if (GetPVString(1) != "bad") return true;
    ValidInfo.IsValid = false;
    ValidInfo.ErrorMessage = "bad name";
    return false;
  }

 protected:
  TGClass_UiNode() = default;
};

// A collection of nodes with rules for adding and deleting.
class TGClass_UiList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UiList, TG_Quarlo)
 public:
  QString Name = "list";
  bool AddFirst = false;
  QStringList Refuse;          // names refused without message
  QStringList RefuseWithText;  // names refused with a message
  QString GetUserClassName() override { return Name; }
  bool ListViewUI_AddFirst() override { return AddFirst; }
  // A collection of nodes; edits of its items post 331.
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override {
    TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
    CollectionOptions.CollectionClass = TGClass_UiNode::StaticClass();
    CollectionOptions.PropsMsg = 331;
  }
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override {
    const QString name = Item->GetUserClassName();
    MessageText = RefuseWithText.contains(name) ? "cannot delete " + name : QString();
    return !Refuse.contains(name) && !RefuseWithText.contains(name);
  }

 protected:
  TGClass_UiList() = default;
};

// A node that loads its children when it is first expanded; FailLoad makes the load raise.
class TGClass_UiLazy : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UiLazy, TG_Quarlo)
 public:
  static inline bool FailLoad = false;
  static inline int Loads = 0;
  QString GetUserClassName() override { return "lazy"; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }
  void TreeViewUI_AddChildsOnExpand() override {
    ++Loads;
    if (FailLoad) throw std::runtime_error("load failed");
    for (const char* n : {"x", "y"}) AddClassToCollection(TGClass_UiNode::StaticClass())->SetPVString(1, n);
    TreeViewUI_AddChildNodes(nullptr);
  }
  void TreeViewUI_HandleExpandingEvent(bool& AllowExpansion) override {
    if (ItemCount() > 0 || !TreeViewUI_CanAddChildsOnExpand()) {
      AllowExpansion = true;
      return;
    }
    TreeViewUI_BeginUpdate();
    try {
      TreeViewUI_AddChildsOnExpand();
      AllowExpansion = ItemCount() > 0;
      if (!AllowExpansion) TreeViewUI_SetHasChildren(false);
    } catch (...) {
      TreeViewUI_SetHasChildren(true);
      TreeViewUI_EndUpdate();
      throw;
    }
    TreeViewUI_EndUpdate();
  }

 protected:
  TGClass_UiLazy() = default;
};

constexpr quint16 kUiNodeID = 60101;
constexpr quint16 kUiListID = 60102;
constexpr quint16 kUiLazyID = 60103;

inline void RegisterUiTestClasses() {
  RegisterQuarloClass(TGClass_UiNode::StaticClass(), kUiNodeID);
  RegisterQuarloClass(TGClass_UiList::StaticClass(), kUiListID);
  RegisterQuarloClass(TGClass_UiLazy::StaticClass(), kUiLazyID);
  TGClass_UiLazy::FailLoad = false;
  TGClass_UiLazy::Loads = 0;
}

inline TG_Quarlo* AddUiNode(TG_Quarlo* owner, const QString& name) {
  TG_Quarlo* q = owner->AddClassToCollection(TGClass_UiNode::StaticClass());
  q->SetPVString(1, name);
  return q;
}

inline QStringList UiNames(const TG_Quarlo* owner) {
  QStringList out;
  for (TG_Object* item : owner->Items())
    if (const TG_Quarlo* q = item->AsQuarlo()) out << q->GetPVString(1);
  return out;
}

inline QList<qint32> UiSortIDs(const TG_Quarlo* owner) {
  QList<qint32> out;
  for (TG_Object* item : owner->Items())
    if (const TG_Quarlo* q = item->AsQuarlo()) out << q->SortID;
  return out;
}
