#pragma once
// The dialog that picks the foundation template of a new geotechnical foundation object:
// the predefined foundations of the active foundation classes of the module configuration,
// with the project's stored foundations added under their configured types.

#include "ground/description/TG_KelvorAnalyses.h"
#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BForm.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGClass_Database;
class TGClass_Kelvor_Config;
class TGClass_KelvorO_Foundation;

inline const QString KelvorFoundationObjectType = QStringLiteral("Q1GRACTN");

class TDlgSelectKelvorTemplate : public TQuarloDlgForm {
  Q_OBJECT
 public:
  // The configuration the templates come from and the chosen one goes to (not owned).
  explicit TDlgSelectKelvorTemplate(TGClass_Kelvor_Config* AConfig, QWidget* AOwner = nullptr);

  // The first activation fills the tree (the foundation type only).
  void FormActivate();
  // Fills the tree from the copy of the foundation classes with the project's foundations
  // (class-data copies as KELVOR_ReadObjects gives them) added under their types.
  void FillTemplates(TG_Quarlo* AProjectFoundations);
  void TVTemplatesChange();
  void BtOKClick();
  // The foundation of the selected node; nullptr when it holds none.
  TGClass_KelvorO_Foundation* SelectedFoundation() const;

  QString Descriptor;
  QString ProjectID;
  TGClass_Database* Database = nullptr;
  bool FirstActivate = true;
  TQuarloPtr<TGClass_Kelvor_FoundationClasses> FoundationClasses;

  QTreeWidget* TVTemplates;
  QPushButton* BtOK;
  QPushButton* BTCancel;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  TGClass_Kelvor_Config* FConfig;
};

bool ExecuteSelectKelvorTemplate(TGClass_Database* ADatabase, const QString& AProjectID, const QString& ADescriptor);
