#pragma once
// The property frame of a list of object-type updates: one ticked row per update with the
// object type's name, its installed version and the new version. A caller takes the ticked
// updates (GetUpdates). Forced updates cannot be unticked.

#include "ui/Q3BFrame.h"

class QLabel;
class QTreeWidget;
class TGClass_ObjectTypeUpdates;

class TGfrm_ObjectTypeUpdates : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGfrm_ObjectTypeUpdates(QWidget* AOwner = nullptr);

  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  // Adds a copy of the update of every ticked row to ATarget.
  void GetUpdates(TGClass_ObjectTypeUpdates* ATarget) const;
  bool HasItemsChecked() const;

  bool FInBuildTree = false;
  QWidget* pan_Tree;
  QTreeWidget* CxTreeList;
  QWidget* pan_Info;
  QLabel* lbl_Info;

 signals:
  // A tick changed outside the rebuild (also reported as property change 350).
  void CheckedChanged();

 private:
  TGClass_ObjectTypeUpdates* Updates() const;
};
