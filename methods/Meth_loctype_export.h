#pragma once
// The method form that exports chosen object types of the system library, with what they
// need from it and optionally the presentation layouts, into a zip file another
// installation imports.

#include "objectmodel/TG_QuarloTree.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "ui/Q3BForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TArchiveTargetRow;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class TLTExport : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TLTExport(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void InitAfterShow() override;
  void SetHelpCtrlClassMode(bool) override {}
  int GetHelpID() override { return 7142; }

  // Fills the tree from the object types below the system library folder, the type of the
  // node ticked.
  void FillTree();
  // The open-folder button and OK after every tick and file choice.
  void SetState();
  // The descriptors of the ticked object-type rows, in tree order.
  QStringList CheckedDescriptors() const;
  void ButtonOKClick();

  QString m_SourceDesc;
  QString m_LayoutDir;
  std::unique_ptr<TObjectTypeEntries> m_SourceColl;
  TQuarloPtr<TGClass_QuarloTree> QuarloTree;
  bool FInSetup = false;
  QString TracingCaption;
  qint32 MethodImage = -1;

  QLabel* TracingLabel;
  QLabel* LBHelp;
  QLabel* LBArten;
  QTreeWidget* TV;
  TArchiveTargetRow* Target;
  QLabel* lbl_Top3;
  QCheckBox* cbx_LayoutDir;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  void AddTreeNode(QTreeWidgetItem* AParent, TGClass_QuarloTreeNode* ANode);
};
