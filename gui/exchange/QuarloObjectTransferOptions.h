#pragma once
// The options of an object transfer in a tree list: one item per visible option node with
// its caption, image, check box (the children of a radio or check group), enabled state and
// the version code in a hidden second column. A check by the user goes to the transfer
// (SetOptionChecked), and the tree follows every change of the transfer's options.
#include <QHash>
#include <QObject>
#include <functional>

class QTreeWidgetItem;
class TQuarloCxTreeList;
class TGClass_QuarloObjectTransfer;
class TTransferOptionNode;

class TQuarloObjectTransferOptionsView : public QObject {
 public:
  // Sets up the columns ("Preferences", the hidden "Version") and shows the options; the
  // tree and the transfer outlive the view.
  TQuarloObjectTransferOptionsView(TQuarloCxTreeList& ATree, TGClass_QuarloObjectTransfer& ATransfer);
  ~TQuarloObjectTransferOptionsView() override;
  void Refresh();
  QTreeWidgetItem* ItemOf(const TTransferOptionNode* ANode) const;
  // Called after a check by the user has gone to the transfer (the form's state follows).
  std::function<void()> OnUserChange;

 private:
  void AddNode(TTransferOptionNode* ANode, QTreeWidgetItem* AParent);
  void ItemChanged(QTreeWidgetItem* AItem, int AColumn);
  TQuarloCxTreeList& FTree;
  TGClass_QuarloObjectTransfer& FTransfer;
  QHash<QTreeWidgetItem*, TTransferOptionNode*> FNodes;
  bool FFilling = false;
};
