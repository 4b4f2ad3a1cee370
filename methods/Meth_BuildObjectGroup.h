#pragma once
// The method form that edits a stored object group (or measuring-point group) of the
// navigation tree: its name and the list of its entries. Objects, measuring points, other
// groups and queries are dragged from the tree into the list (or added by the tree's
// "Add to group", which the tree offers where CanAddToGroup answers yes); entries are
// reordered, removed and their names renewed from the database. The form edits a working
// copy of the group: nothing reaches the node or the database before Apply or OK.

#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TGClass_Database;
class TGClass_DatabaseProject;
class TGClass_GQQuery;
class TGClass_GQResultObjects;
class TGClass_PrjDefItem;
class TGClass_PrjDefItems;
class TQOM_Elementar;
class TQuarloListView;

class TMethBuildObjectGroup : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethBuildObjectGroup(QWidget* AOwner = nullptr);
  ~TMethBuildObjectGroup() override;

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  // A group node (object or measurement query) with its stored definition; the form then
  // works on a copy of its group.
  bool LoadQOMClass(void* Node) override;
  void DoneMethodForm() override;
  void LanguageChanged() override;
  // Whether the node may join the group: a node of the group's result kind (objects and
  // object queries, or measuring points and measurement queries), in the group's project (or
  // database for a group of the database), not in the group yet, not the group itself.
  bool CanAddToGroup(void* Node) override;
  int GetHelpID() override { return 2994; }
  void SetHelpCtrlClassMode(bool) override;

  // Adds what the node stands for (itself, or the objects of a query or group) to the
  // working copy; the list shows it and code 6 is posted when something was added.
  void AddQOMNode(TQOM_Elementar* ANode);
  // The entries of the working copy.
  TGClass_GQResultObjects* Objects() const;
  // Writes the working copy into the node's group and its stored row; "Unnamed" for an
  // empty name. Raises when the row cannot be written.
  void SaveGroup();

  // Whether a drag from that source may drop on the list: the list itself, or a navigation
  // tree whose selected node offers "Add to group".
  bool ObjectListViewDragOver(QObject* ASource) const;
  // A drop at the list's viewport point: from the list, the dragged entries move to the entry
  // there; from the tree, its selected node is added. Errors reach the error box.
  void ObjectListViewDragDrop(QObject* ASource, QPoint APos);
  void Btn_DeleteClick();
  void Btn_UpClick();
  void Btn_DownClick();
  void Btn_RefreshClick();
  void Btn_PropertiesClick();
  // Saves and leaves the form open; a failure reaches the error box.
  void BtnAssignClick();
  // Saves, then posts code 48 (close this form) and code 3; a failure reaches the error box
  // and the form stays open.
  void ButtonOKClick();
  // Posts code 48 only: nothing is saved.
  void ButtonCancelClick();

  TGClass_GQQuery* FNodeQuery = nullptr;  // not owned
  TQuarloPtr<TGClass_GQQuery> FWorkQuery;
  TGClass_DatabaseProject* FProject = nullptr;
  TGClass_Database* FDatabase = nullptr;
  TGClass_PrjDefItem* FPrjDefItem = nullptr;
  TGClass_PrjDefItems* FPrjDefItems = nullptr;
  QString FPrjDefsPool;
  qint32 MethodImage = -1;

  QLabel* MethodIcon;
  QLabel* TracingCaption;
  QLabel* LBHelp;
  QLabel* LBGroupName;
  QLineEdit* EDGroupName;
  QLabel* LBLocs;
  TQuarloListView* ObjectListView;
  QPushButton* Btn_Delete;
  QPushButton* Btn_Up;
  QPushButton* Btn_Down;
  QPushButton* Btn_Refresh;
  QPushButton* Btn_Properties;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* BtnAssign;
  QPushButton* ButtonHelp;

 protected:
  // Drops from the navigation tree add the tree's selected node; drops from the list itself
  // move the dragged entries.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // The node's kind, definition, database and project, and the captions that depend on them.
  bool CheckGroupNode(TQOM_Elementar* ANode);
  TQOM_Elementar* GroupNode() const;
  // The tree node a drag from that source would add: the selected node of a navigation tree
  // when it offers "Add to group"; nullptr otherwise.
  TQOM_Elementar* DropNode(QObject* ASource) const;
  void FillList();
  void UpdateButtons();
  bool FMesGroup = false;
};

// The tree's "Refresh object names" on a group node: the names of the node's group renewed
// from the database and, when one changed, the group's row stored and the node refreshed.
// True when a name changed; false for a node that holds no group. Errors are raised.
bool RefreshGroupNodeObjectNames(TQOM_Elementar* ANode);
