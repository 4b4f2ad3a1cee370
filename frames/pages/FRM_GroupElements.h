#pragma once
// The elements of a group element (an object frame or a multi-object frame) in drawing
// order: the later an element stands, the more it lies on top. Selected elements move to
// the front or back (buttons or dragging within the list) or are deleted.
#include <QPoint>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QTreeWidgetItem;
class TQuarloListView;

class TGFRM_GroupElements : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GroupElements(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void SetStatus();
  void SB_UpClick();
  void SB_DownClick();
  void SB_DeleteClick();
  // A drop of the list's own selection at the viewport point Pos.
  void DropAt(QPoint Pos);
  void GroupViewDblClick(QTreeWidgetItem* Item);

  TQuarloPanel *FramePanel, *LVPanel, *HintPanel;
  TQuarloListView* GroupView;
  TQuarloButton *SB_Up, *SB_Down, *SB_Delete;
  TQuarloLabel* LB1;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void HandleUpDown();
  void HandleDelete();
  void RefreshTree();
};
