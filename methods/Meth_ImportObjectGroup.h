#pragma once
// The method form that builds an object group from an import file: the rows of an outside
// table (read by the import helper) are matched through linked fields against the objects of
// the database (of the node's project), and the objects found become a new group. Three
// steps: the data source, the object link (a table of the database and its fields paired
// with the file's columns by dragging or double clicks) and the execution (the preview of the
// matches, the comparison option, the group's name and the protocol). The settings are kept
// in configuration files (".IOG"); no object data is changed.

#include <QStringList>

#include "exchange/import/TG_ImportObjectGroup.h"
#include "ui/Q3BForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;
class TGClass_Database;
class TGClass_Record;
class TImportLinkList;
class TQOMDB_Objects;
class TQOMDB_ObjectQuery;
class TQuarloCxGrid;
class TQuarloImportFilePreview;

class TMeth_ImportObjectGroup : public TQuarloMethodForm {
  Q_OBJECT
 public:
  enum TGroupImportPage : quint8 { gipDataSource, gipObjectLink, gipExecute };

  explicit TMeth_ImportObjectGroup(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* ANode) override;
  int GetHelpID() override;
  // Mode 1 the data source, 2 the object link, 3 the execution page with sample data.
  void SetHelpCtrlClassMode(bool AHelpMode) override;
  void SetHelpDemonstration(int AMode);
  bool IsHelpPicture() const { return FDatabase == nullptr; }

  TGClass_ImportObjectGroup* ImportObjectGroup() const { return FImportObjectGroup.get(); }
  TQuarloImportFilePreview* ImportFilePreview() const { return FImportFilePreview; }
  TGroupImportPage VisiblePage() const;

  void Btn_ClassClick(QObject* ASender);
  void ShowStep(TGroupImportPage APage);
  void FillObjectTables();
  // The descriptors of the table list, in list order.
  QStringList ObjectTableDescriptors() const;
  void DataSource_OnDataSourceChange();
  void DataSource_OnDateFormatChange();
  void ObjectLink_TableChange();
  void RefreshObjectLinks(bool ARefresh);
  void FillDatabaseFieldList();
  void FillDataSourceList();
  void LinkNodes(QTreeWidgetItem* AFieldNode, QTreeWidgetItem* AColumnNode);
  void ObjectLink_Auto();
  void ObjectLink_Delete();
  void ObjectLink_DeleteAll();
  void ObjectLink_DeleteInvalid();
  void UpdateObjectLinkButtons();
  void SetupExecutePage();
  void BuildPreview();
  void Execute_CaseClick();
  void Execute_CBPreviewFilterChange();
  void UpdateExecuteButtons();
  // Creates the group; the created group's node, nullptr when nothing was created.
  TQOMDB_ObjectQuery* Execute_ExecuteNowClick();
  void Execute_ShowProtocolPage(bool AShow);
  void Execute_SaveProtocolClick();
  void BTLoadConfigClick();
  void BTSaveConfigClick();
  void LoadConfigFile(const QString& AFileName);
  // The rows the preview grid shows with its filter.
  int PreviewVisibleRows() const;

  QLabel* MethodIcon;
  QLabel* LBHelp;
  QToolButton* Btn_DataSource;
  QToolButton* Btn_ObjectLink;
  QToolButton* Btn_Execute;
  QPushButton* BTLoadConfig;
  QPushButton* BTSaveConfig;
  QPushButton* ButtonHelp;
  QPushButton* ButtonCancel;
  QWidget* PNDataSource;
  QWidget* PNObjectLink;
  QWidget* PNExecute;

  QGroupBox* GBObjectLink;
  QLabel* LBObjectTables;
  QComboBox* CBObjectTable;
  QLabel* LBParameterDataSource;
  QLabel* LBParameterLinks;
  QLineEdit* EDObjectLinkSearch;
  QLineEdit* EDObjectLinkDataSearch;
  QWidget* PNParametersDB;
  QWidget* PNParametersData;
  QWidget* PNParameterLinks;
  TImportLinkList* FParameterListDB;
  TImportLinkList* FParameterListData;
  TQuarloCxGrid* FObjectLinks = nullptr;
  QPushButton* BTObjectLinkAuto;
  QPushButton* BTObjectLinkDelete;
  QPushButton* BTObjectLinkDeleteAll;
  QToolButton* BTObjectLinkDeleteInvalid;
  QLabel* LBParameterIV;

  QGroupBox* GBExecute;
  QLabel* LBExecutePreview;
  QComboBox* CBPreviewFilter;
  QGroupBox* GBCompareOptions;
  QCheckBox* CBCase;
  QGroupBox* GBExecuteNow;
  QLabel* LBGroupName;
  QLineEdit* EDGroupName;
  QPushButton* BTExecuteNow;
  QWidget* PNExecuteGrid;
  QWidget* PNExecutePreview;
  QWidget* PNExecuteLegend;
  QLabel* LBEL_Single;
  QLabel* LBEL_Multi;
  QLabel* LBEL_No;
  QLabel* LBBuildPreview;
  TQuarloCxGrid* FExecutePreview = nullptr;
  QWidget* PNExecuteProtocol;
  QLabel* LBProtocol;
  QPlainTextEdit* MemoProtocoll;
  QPushButton* BTSaveProtocol;

  // The number of preview builds (tests see a rebuild).
  int PreviewBuilds = 0;

 private:
  void BuildObjectLinkPage();
  void BuildExecutePage();
  void ReleaseObjectLinks();
  void ReleaseExecutePreview();
  void CreateExecutePreview();
  void SetHelpText(const QStringList& ATexts);
  // The table descriptor the matching may use: TableDesc when it names a listed table, else
  // the selected entry's (written back).
  void CheckTableDesc();
  TGClass_Table* SourceTable() const;

  TGClass_Database* FDatabase = nullptr;
  TQOMDB_Objects* FNode = nullptr;
  bool FInSetup = false;
  TQuarloImportFilePreview* FImportFilePreview = nullptr;
  TQuarloPtr<TGClass_ImportObjectGroup> FImportObjectGroup;
  TQuarloPtr<TGClass_Table> FHelpImportData;
  int FHelpMode = 0;
};
