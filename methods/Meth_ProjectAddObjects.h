#pragma once
// The method form that adds existing objects of other projects, possibly of another
// database, to the project of the selected node: objects and object queries are dragged
// from the navigation tree onto the form's list (the node goes over in memory: the drop
// takes the source tree's selected node, the drag data carries no pointer) and are
// transferred on OK.

#include <QListWidget>

#include "exchange/import/TG_QuarloObjectTransfer.h"
#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BForm.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGClass_QuarloObjectTransfer;
class TQOMDB_Project;
class TQuarloCxTreeList;
class TQuarloObjectTransferOptionsView;
class TQOM_Elementar;
class TQuarloTreeView;
class TTransferOptionNode;

// The MIME type of a drag of tree nodes; its data is empty.
inline constexpr const char* QuarloTreeNodeMimeType = "application/x-quarlo-tree-node";
// Starts a drag of the tree's selected node (the drop side reads the selection).
void StartTreeNodeDrag(TQuarloTreeView* ATree);
// The navigation node selected in the tree; nullptr without a tree or selection.
TQOM_Elementar* SelectedTreeNode(TQuarloTreeView* ATree);

class TMethProjectAddObjects;

// The transfer's answers from the navigation tree: a new object type reaches the destination
// project's node, a moved object leaves the source database's node, and the missing
// conversion file is offered for download in the check-box link dialog (only OK with the box
// checked downloads it; its link opens the installation's article on installing the file by
// hand, ConversionHelpLink).
// The address of the installation's article on installing the conversion file by hand
// (an http or https address or a local document; empty: the link opens nothing).
void SetConversionHelpLink(const QString& AAddress);
QString ConversionHelpLink();

class TProjectAddTransferHost : public IQuarloObjectTransferHost {
 public:
  explicit TProjectAddTransferHost(TMethProjectAddObjects& AForm) : FForm(AForm) {}
  void ObjectTypeAdded(const QString& AObjectType) override;
  void ObjectDeleted(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID) override;
  bool OfferConversionDownload(const QString& AFileName) override;

 private:
  TMethProjectAddObjects& FForm;
};

class TAddObjectsListView : public QListWidget {
  Q_OBJECT
 public:
  TAddObjectsListView(TMethProjectAddObjects* AForm, QWidget* AParent);
  // The node a drag from that source would drop: the selected node of a navigation tree
  // that offers adding to the project; nullptr otherwise.
  TQOM_Elementar* DropNode(QObject* ASource) const;

 protected:
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

 private:
  TMethProjectAddObjects* FForm;
};

class TMethProjectAddObjects : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethProjectAddObjects(QWidget* AOwner = nullptr);
  ~TMethProjectAddObjects() override;

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  bool CanAddToProject(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 93; }

  bool AddNode(TQOM_Elementar* ANode);
  void UpdateTransferState();
  void Btn_DeleteClick();
  void ButtonOKClick();
  void ButtonCancelClick();
  // The list shows the transfer's objects again.
  void RebuildList();

  TGClass_QuarloObjectTransfer* Transfer() const { return FQuarloObjectTransfer.get(); }
  TQOMDB_Project* DestinationProject = nullptr;
  qint32 MethodImage = -1;
  // The head: the method's icon beside the tracing caption and the help text.
  QLabel* MethodIcon;
  QLabel* TracingCaption;

  QLabel* LBHelp;
  QLabel* LBLocs;
  TAddObjectsListView* LocListView;
  QPushButton* Btn_Delete;
  QLabel* LBOptions;
  // The transfer's options, shown and set by the options view.
  TQuarloCxTreeList* OptionsTreeList;
  QLabel* LegendTexts[4];
  QLabel* lbl_AlreadyExists;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  void SetCaption();
  TProjectAddTransferHost FTransferHost{*this};
  TQuarloPtr<TGClass_QuarloObjectTransfer> FQuarloObjectTransfer;
  TQuarloObjectTransferOptionsView* FOptionsView = nullptr;  // a child of the options tree
};
