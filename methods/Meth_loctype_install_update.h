#pragma once
// The method form that installs object types from a folder or a zip file into the system
// library, or updates one installed object type from such a source.

#include "objectmodel/TG_QuarloTree.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "ui/Q3BForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class TLTManager : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TLTManager(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  int GetHelpID() override { return m_DoUpdate ? 2194 : 2980; }
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;

  // The folder edit names the source folder: its object types are listed.
  void ApplyFolder();
  // The zip edit names a zip file: it is unpacked into a temporary folder, listed from there.
  void ApplyZip();
  void BuildTree(const QString& Folder);
  // OK is enabled exactly when an object-type row is ticked.
  void SetState();
  void ButtonOKClick();

  bool m_DoUpdate = false;
  QString m_UpdDesc;
  QString m_SourceDir;
  std::unique_ptr<TObjectTypeEntries> m_SourceColl;
  QStringList m_DelList;
  TQuarloPtr<TGClass_QuarloTree> QuarloTree;
  bool FInNodeCheck = false;

  QLabel* TracingLabel;
  QLabel* LBHelp;
  QLineEdit* BtnEdit_SelDir;
  QPushButton* BtnSelDir;
  QLineEdit* BtnEdit_SelZip;
  QPushButton* BtnSelZip;
  QTreeWidget* TV;
  QCheckBox* cbx_Layout;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  void AddTreeNode(QTreeWidgetItem* AParent, TGClass_QuarloTreeNode* ANode);
  void SetUpdateCaptions(bool Update);
};

// Opens the installation form modally, centred on its parent; the argument has no effect.
void ShowObjectTypeManager(const QString& SelectedTypes);
