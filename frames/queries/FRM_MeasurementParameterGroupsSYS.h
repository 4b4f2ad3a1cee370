#pragma once
// The parameter groups of one measurement data type of the system library as one tree of
// data type, groups and parameters (five columns), with buttons, a context menu, double
// click and drag and drop to add, copy, edit, delete and reorder them, and a search field
// that filters the parameters. Every action works on the model objects and reports a change.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QTreeWidgetItem;
class TGClass_MeasurementDataType;
class TGClass_MeasurementParameterGroups;
class TQuarloCxTreeList;
class TQuarloEdit;
class TQuarloImage;

enum TParameterNodeKind : quint8 { pnk_None, pnk_DataType, pnk_Group, pnk_Parameter };

class TGFRM_MeasurementParameterGroupsSYS : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MeasurementParameterGroupsSYS(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  bool FrameIsValid(bool ShowErrorMessage) override;

  void BuildParameterTree();
  void RefreshParameterTree(bool AKeepState);
  void SetState();
  TParameterNodeKind GetNodeKind(QTreeWidgetItem* ANode) const;
  bool CanMoveUp() const;
  bool CanMoveDown() const;
  bool CanCopy() const;
  // The menu items the node under the mouse offers (all hidden without the edit right).
  void PopUpTreePopup(QTreeWidgetItem* ANodeUnderMouse);
  // Drag and drop: may the selection be dragged, may it be dropped on ATarget, and the drop.
  bool CanBeginDrag() const;
  bool AcceptsDrop(QTreeWidgetItem* ATarget) const;
  void OnMoveTo(QTreeWidgetItem* ATarget);

  void EDSearchChange();
  void btn_AddClick();
  void btn_CopyClick();
  void btn_DelClick();
  void btn_EditClick();
  void btn_UpClick();
  void btn_DownClick();
  void OnDblClick(QTreeWidgetItem* ANode);

  bool FIsCAS = false;
  TGClass_MeasurementDataType* FDataType = nullptr;  // not owned
  QString SearchCondition;
  TQuarloPanel* FramePanel;
  TQuarloPanel* pan_NoSystemRights;
  TQuarloImage* img_NoSystemRights;
  TQuarloLabel* lbl_NoSystemRights;
  TQuarloPanel* pan_Top;
  TQuarloLabel* LBSearch;
  TQuarloEdit* EDSearch;
  TQuarloPanel* pan_Bottom;
  TQuarloCxTreeList* TreeParameters;
  TQuarloSpeedButton* btn_Add;
  TQuarloSpeedButton* btn_Edit;
  TQuarloSpeedButton* btn_Copy;
  TQuarloSpeedButton* btn_Del;
  TQuarloSpeedButton* btn_Up;
  TQuarloSpeedButton* btn_Down;
  TQuarloPopupMenu* PopUpTree;
  QAction* ParamAdd;
  QAction* ParamEdit;
  QAction* ParamDel;
  QAction* GroupAdd;
  QAction* GroupEdit;
  QAction* GroupDel;

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TGClass_MeasurementParameterGroups* Groups() const;
  void Relayout();
  bool FrameCanEdit() const;
  bool SystemEditAllowed();
  QTreeWidgetItem* AddNode(QTreeWidgetItem* AParent, TG_Quarlo* AObject);
  void FillNode(QTreeWidgetItem* ANode);
  QList<QTreeWidgetItem*> Selection() const;
  void Written();
};
