#pragma once
// The layer-code check dialog: shows the code tree of a coded layer description, after a
// failed input check with the error and the codes allowed at the faulty place, or on request
// with the plain-text translation of the entry.
//
// The layer-code syntax tree and the list of loaded dictionaries belong to the ground
// description; they are reached through ILayerCodeCheckContext, which that subsystem sets.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "ui/Q3BForm.h"

class QLabel;
class QListWidget;
class QTreeWidgetItem;
class TGClass_Dictionary;
class TQuarloButton;
class TQuarloPanel;
class TQuarloTreeView;
struct TTG_ValidInfo;

// One node of the code tree as the syntax tree shows it; Id names it for the questions below.
struct TLayerCodeTreeNode {
  int Id = -1;
  QString Text;
  std::vector<TLayerCodeTreeNode> Children;
};

// The layer-code syntax tree of one entry.
class ILayerCodeSyntaxTree {
 public:
  virtual ~ILayerCodeSyntaxTree() = default;
  // Checks AText against the dictionary (descriptor, soil-mapping kind); fills the error of
  // AInfo; the Id of the first faulty node, -1 when the text is correct.
  virtual int CheckSyntax(const QString& ADescriptor, bool AIsKA, const QString& AText, TTG_ValidInfo& AInfo) = 0;
  // Replaces the special node characters of the tree by their message texts.
  virtual void ReplaceNodeChars() = 0;
  // The description of the error of the last check (general / soil-mapping form).
  virtual QString GetErrorMsg(const TTG_ValidInfo& AInfo) = 0;
  virtual QString GetErrorMsgKAB(const TTG_ValidInfo& AInfo) = 0;
  // The codes allowed at the faulty place; false when there are none to show.
  virtual bool FillErrorShowList(const TTG_ValidInfo& AInfo, QStringList& ACodes) = 0;
  // The plain-text translation of AText into the standard AStandard (node characters
  // replaced, no blanks appended); builds the tree.
  virtual QString Translate(const QString& ADescriptor, bool AIsKA, const QString& AText, quint16 AStandard) = 0;
  // The tree as built by the last check or translation.
  virtual std::vector<TLayerCodeTreeNode> TreeNodes() const = 0;
  // The plain-text retranslation of a node; empty for a node without a layer code.
  virtual QString NodeRetranslation(int AId) = 0;
};

class ILayerCodeCheckContext {
 public:
  virtual ~ILayerCodeCheckContext() = default;
  // A loaded dictionary by its descriptor (without regard to case); nullptr when none.
  virtual TGClass_Dictionary* DictionaryByDescriptor(const QString& ADescriptor) = 0;
  virtual std::unique_ptr<ILayerCodeSyntaxTree> CreateSyntaxTree() = 0;
};
// Until one is set no dictionary is loaded and no error dialog opens.
void SetLayerCodeCheckContext(ILayerCodeCheckContext* AContext);
ILayerCodeCheckContext* LayerCodeCheckContext();

class TDLG_Sep3Quarlo : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDLG_Sep3Quarlo(QWidget* AOwner = nullptr);
  ~TDLG_Sep3Quarlo() override;

  QLabel* Lh;
  TQuarloPanel* SEP3V;
  TQuarloTreeView* TV;
  TQuarloPanel* PanSyn;
  QLabel* Lf;
  QLabel* LSyn1;
  QListWidget* LBCodes;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonHelp;

  QTreeWidgetItem* LastHintNode = nullptr;         // not owned
  std::unique_ptr<ILayerCodeSyntaxTree> SEP3Tree;  // nullptr without a context

  // Checks AText (length first, then the syntax) and shows the tree; AFaultyNode: the node
  // of the first fault in the tree, nullptr when none.
  void CheckLayerCode(TGClass_Dictionary& ADictionary, const QString& AText, TTG_ValidInfo& AInfo,
                      QTreeWidgetItem*& AFaultyNode);
  // The pointer moved onto ANode (nullptr: onto no node).
  void TVMouseMove(QTreeWidgetItem* ANode);
  // Fills TV from the syntax tree, fully expanded; the item of node AFaultyId, if shown.
  QTreeWidgetItem* ShowTree(int AFaultyId);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
};

// After a failed check of a layer field: opens the dialog with the error when the field's
// dictionary is loaded; true when it opened.
bool ShowLayerCodeError(TTG_ValidInfo& AInfo);
// Shows the code tree and the translation of a coded text.
void ShowLayerCodeTree(TGClass_Dictionary& ADictionary, const QString& AText);
