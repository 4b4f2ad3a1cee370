#pragma once
// The method form that imports the rows of an outside table (a workbook sheet, an Access
// table, a text or CSV file, a shape file) into a project database: measurement data of
// measuring points, sample data, new objects with their general data, or updates of the
// general data of existing objects, chosen by the navigation node it is started on. The
// form is a step dialog of four pages (data source, measuring-point or object links,
// parameter links, execution); it drives one import object, which reads the source,
// builds the preview and writes, and only collects the user's decisions.

#include <QHash>
#include <QStringList>
#include <functional>

#include "exchange/import/TG_GMesImport.h"
#include "methods/ImportFormParts.h"
#include "ui/Q3BForm.h"
#include "ui/QuarloCxTreeList.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TGClass_Database;
class TGClass_FieldDef;
class TGClass_MeasurementDataType;
class TGClass_ObjectTypeDefinitions;
class TGClass_Record;
class TGClass_StringList;
class TGClass_Table;
class TGFRM_GMesImportOptionsValidation;
class TQOM_Elementar;
class TQuarloCxGrid;
class TQuarloCxTableView;
class TQuarloImportFilePreview;
class TQuarloPanel;

// Message numbers the form uses beyond those of the import model.
inline constexpr quint16 QX_NoMesDataTypes = 5160;
inline constexpr quint16 QX_NoMesPointsInNode = 8889;
inline constexpr quint16 QX_NoMesImportPossible = 8890;
inline constexpr quint16 QX_NoRelevantDataTypes = 6137;
inline constexpr quint16 QX_NoSampleSupport = 8979;
inline constexpr quint16 QX_NoSampleImport = 8980;
inline constexpr quint16 QX_NoObjectsInNode = 6026;
inline constexpr quint16 QX_NoGenDataUpdate = 6027;
inline constexpr quint16 QX_DuplicateLinkEntries = 4632;
inline constexpr quint16 QX_ImportNotPerformed = 4633;
inline constexpr quint16 QX_NoImportableRecords = 8931;
inline constexpr quint16 QX_ImportCompleted = 8954;
inline constexpr quint16 QX_ImportCancelled = 8955;
inline constexpr quint16 QX_LoadAgainHint = 8968;           // "Choose "%s" in the window "%s" to see ..."
inline constexpr quint16 QX_LoadAgain = 6200;               // "Load again"
inline constexpr quint16 QX_MeasurementDataCaption = 6210;  // "Measurement data"
// The help texts of the pages. Where the system's own text is not at hand a text of this
// system stands in its place, under a number of its own.
inline constexpr quint16 QX_HelpMesPointLinkGen = 6033;       // "Chose the Quarlo data field and ..."
inline constexpr quint16 QX_HelpMesPointLinkGenMatch = 20590;  // how the rows are matched
inline constexpr quint16 QX_HelpMesPointLink = 20572;
inline constexpr quint16 QX_HelpParameterLink = 20591;     // the data type's parameters
inline constexpr quint16 QX_HelpParameterLinkNew = 20592;  // the object type's fields
inline constexpr quint16 QX_HelpPairLists = 8892;          // "Select and pair entries from the lists '%s' and '%s' ..."
inline constexpr quint16 QX_HelpExecuteSettings = 8971;    // "Choose the appropriate settings for the import."
inline constexpr quint16 QX_HelpExecute = 20593;           // the preview and its colours
inline constexpr quint16 QX_HelpExecuteStart = 8973;       // "Use the '%s' button to start the import."
inline constexpr quint16 QX_PerformImport = 8930;          // "Perform import"
inline constexpr quint16 QX_HelpDataSourceNew = 20576;
inline constexpr quint16 QX_HelpDataSourceUpdate = 20577;
// "The import file %s named by the parameter file does not exist or is no regular file."
inline constexpr quint16 QX_ParamsImportFileRefused = 20578;

// The number of rows the object link preview matches.
inline constexpr int ObjectLinkPreviewRows = 20;

class TMeth_Import_MeasurementData : public TQuarloMethodForm {
  Q_OBJECT
 public:
  enum TImportPage : quint8 { ipDataSource, ipMesPointLink, ipParameterLink, ipExecute };

  explicit TMeth_Import_MeasurementData(QWidget* AOwner = nullptr);

  // --- the hooks of the method form
  void InitLanguageCaptions() override;
  void SetHelpCtrlClassMode(bool AHelpMode) override;
  // The demonstration of one help page: 0-3 the pages of the measurement modes, 4-7 those
  // of the general-data modes.
  void SetHelpDemonstration(int AMode);
  void SetHelpPreviewData();
  int GetHelpID() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* ANode) override;
  void AssignStartParams(void* AParams) override;

  // --- predicates
  TGMesImportMode ImportMode() const { return FMesImport ? FMesImport->ImportMode : GMesImport_Undefined; }
  bool IsDataTypeImport() const;
  bool IsSampleImport() const { return ImportMode() == GMesImportMesData_Samples; }
  bool IsGenDataImport() const;
  TGClass_GMesImport* MesImport() const { return FMesImport.get(); }
  TGClass_Database* Database() const { return FDatabase; }
  // The object-type definitions of the system for new objects, else those of the database.
  const TGClass_ObjectTypeDefinitions* GetObjectTypeDefinitions() const;
  TQuarloImportFilePreview* ImportFilePreview() const { return FImportFilePreview; }
  TGClass_Table* ImportTable() const;
  static QColor DrawColour(TColorRef AColour);
  bool HasRows() const;
  TImportPage VisiblePage() const;

  // --- pages
  void TB_ClassClick(QObject* ASender);
  void ShowPage(TImportPage APage);
  void HideMesPointLinkPage();
  void PrepareFromParams(const QString& AParamFileName);
  void BTLoadConfigClick();
  void BTSaveConfigClick();
  // Loading from a chosen file: an ini is an import parameter file, anything else a saved
  // configuration whose parts the load dialog picks.
  void LoadConfigFile(const QString& AFileName);
  void DataSource_OnDataSourceChange();
  void DataSource_OnDateFormatChange();
  void DataSource_OnAfterDeleteRecords(TGClass_Table* ATable);

  // --- the measuring-point link page
  void ShowMesPointLinks(bool ARefresh);
  void ReleaseMesPointLinks();
  void FillMesPointListDB();
  void FillMesPointListData();
  void MesPointLink_FieldChange();
  void MesPointLink_GenDataFieldChange();
  // Links the selected (or dropped-on) items of the two lists.
  void MesPointLink_Link(QTreeWidgetItem* ADBItem, QTreeWidgetItem* ADataItem);
  void MesPointLink_Auto();
  void MesPointLink_Delete();
  void MesPointLink_DeleteAll();
  void MesPointLink_DeleteInvalid();
  void MesPointLink_ImportFile(const QString& AFileName);
  void MesPointLink_UpdateButtons();

  // --- the parameter link page
  void ShowParameterLinks(bool ARefresh);
  void ReleaseParameterLinks();
  bool FillDataTypes();
  bool FillObjectTypes();
  void FillParameterListDB();
  void FillParameterListData();
  void ParameterLink_DataObjectTypeChange();
  void ParameterLink_Link(QTreeWidgetItem* ADBItem, QTreeWidgetItem* ADataItem);
  void ParameterLink_Auto();
  void ParameterLink_Delete();
  void ParameterLink_DeleteAll();
  void ParameterLink_DeleteInvalid();
  void ParameterLink_ImportFile(const QString& AFileName);
  void ParameterLink_UpdateButtons();
  // The cell colours of the parameter link grid (the factor cell of a converted unit grey).
  void ParameterLink_CellDrawOptions(TGClass_Record* ARecord, int AFieldIndex, QColor& ABackground, QColor& AText,
                                     QFont& AFont);
  // A click on a factor cell: true when the number dialog opened (at AAt, on the screen).
  bool ParameterLink_OnCellClick(TGClass_Record* ARecord, int AFieldIndex, QPoint AAt = QPoint());
  TGClass_MeasurementDataType* ParameterLink_GetDataType(const QString& ADescriptor) const;

  // --- the execution page
  void SetupExecuteOptions();
  void BuildExecutePreview();
  void CreateExecutePreview();
  void ReleaseExecutePreview();
  void UpdateExecuteState();
  void ShowDataTypeParameterColumns(bool AAll);
  void Execute_CellDrawOptions(TGClass_Record* ARecord, int AFieldIndex, QColor& ABackground, QColor& AText);
  QString Execute_CellHint(TGClass_Record* ARecord, int AFieldIndex) const;
  void Execute_CBPreviewFilterChange();
  void Execute_ExecuteNowClick();
  void Execute_ProtocolClick();
  // The program's windows learn that the import changed the data (after every run).
  void NotifyDataChanged();
  void Execute_SaveProtocolClick();
  void Execute_ShowProtocolPage(bool AShow);
  void Execute_ShowLegendClick();
  void Execute_AddRecordsClick();
  // The record options in the property dialog at the group box; OK shows them on the page.
  void SB_Work_RecordOptionsClick();
  void Execute_UpdateRecordsClick();
  void Execute_SearchFieldChange();
  void Execute_UpdateTypeClick();
  void Execute_DetailProtocolClick();
  void BTCancelPreviewClick();
  void Exceute_OnPreviewProgress(int ADoneCount, int ACount);
  TGClass_MeasurementDataType* TargetDataType() const;
  // The records the preview grid shows with its filter.
  int PreviewVisibleRows() const;

  // --- controls
  QLabel* MethodIcon;
  QLabel* LBHelp;
  QWidget* PNTop;
  QWidget* PNSplit;
  QWidget* PNBottom;
  QToolButton* Btn_DataSource;
  QToolButton* TB_MesPointLink;
  QToolButton* TB_ParameterLink;
  QToolButton* TB_Execute;
  QPushButton* BTLoadConfig;
  QPushButton* BTSaveConfig;
  QPushButton* ButtonHelp;
  QPushButton* ButtonCancel;
  QWidget* PNDataSource;
  QWidget* PNMesPointLink;
  QWidget* PNParameterLink;
  QWidget* PNExecute;

  // measuring-point link page
  QGroupBox* GBMesPointLink;
  QLabel* LBMesPointListDB;
  QLabel* LBMesPointListData;
  TImportLinkList* FMesPointListDB;
  TImportLinkList* FMesPointListData;
  QComboBox* CBMesPointLinkField;
  QComboBox* CBMesPointLinkDBField;
  QLineEdit* EDMesPointDBSearch;
  QLineEdit* EDMesPointDataSearch;
  QWidget* PNMesPointsLinks;
  TQuarloCxGrid* FMesPointLinks = nullptr;
  QPushButton* BTMesPointAuto;
  QPushButton* BTMesPointDelete;
  QPushButton* BTMesPointDeleteAll;
  QToolButton* BTMesPointDeleteInvalid;
  QPushButton* BTMesPointImport;
  QLabel* LBMesPointLinks;
  QLabel* LBLinkPrevHint;
  QLabel* PNMesPointsIV;

  // parameter link page
  QGroupBox* GBParameterLink;
  QLabel* LBParameterDB;
  QComboBox* CBDataObjectType;
  QLabel* LBMesEditDataType;
  TImportLinkList* FParameterListDB;
  TImportLinkList* FParameterListData;
  QLineEdit* EDParameterSearch;
  QLineEdit* EDParameterDataSearch;
  QWidget* PNParameterLinks;
  TQuarloCxGrid* FParameterLinks = nullptr;
  QPushButton* BTParameterAuto;
  QPushButton* BTParameterDelete;
  QPushButton* BTParameterDeleteAll;
  QToolButton* BTParameterDeleteInvalid;
  QPushButton* BTParameterImport;
  QLabel* LBParameterIV;

  // execution page
  QGroupBox* GBExecute;
  QLabel* LBExecutePreview;
  QComboBox* CBPreviewFilter;
  QCheckBox* CBShowLegend;
  QCheckBox* CBShowAllParams;
  QWidget* PNExecuteGrid;
  QWidget* PNExecutePreview;
  TQuarloCxGrid* FExecutePreview = nullptr;
  QLabel* LBBuildPreview;
  QPushButton* BTCancelPreview;
  QWidget* PNExecuteLegend;
  QLabel* LBEL_Override;
  QGroupBox* GBRecordOptions;
  QCheckBox* CBAddRecords;
  QCheckBox* CBUpdateRecords;
  QRadioButton* RBUpdateFull;
  QRadioButton* RBUpdatePart;
  QRadioButton* RBIgnore;
  QWidget* PNSearchField;
  QLabel* LBSearchField;
  QComboBox* CBSearchField;
  QToolButton* SB_Work_RecordOptions;
  QGroupBox* GBFieldOptions;
  QWidget* pan_OptionsValidation;
  TGFRM_GMesImportOptionsValidation* FOptionsValidationFrame = nullptr;
  QGroupBox* GBExecuteNow;
  QLabel* LBCNew;
  QLabel* LBCUpdate;
  QLabel* LBCKeep;
  QLabel* LBCNoImport;
  QPushButton* BTExecuteNow;
  QPushButton* BTProtokoll;
  QCheckBox* CBOptionsDetailProtocol;
  QWidget* PNExecuteProtocol;
  QLabel* LBProtocol;
  QPlainTextEdit* MemoProtocoll;
  QPushButton* BTSaveProtocol;

  // The number of preview builds (tests see a rebuild).
  int PreviewBuilds = 0;

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void BuildTopPanel();
  void BuildMesPointLinkPage();
  void BuildParameterLinkPage();
  void BuildExecutePage();
  void SetPanelsEnabled(bool AEnabled);
  void SetModeTexts();
  // Grows the form to the least size its pages need for their texts (German ones are longer).
  void FitToTexts();
  void CheckQueryContent();
  QString ModeCaption() const;
  void SetHelpText(const QStringList& ATexts);
  QStringList SourceFieldNames() const;
  void SetupDataTypeParameters();
  void SetupObjectTypeParameters();
  void FillGenDataLinkFields();
  // A link grid on AParent showing AFields of ATable (all when empty), its rows ascending by
  // the table's first field.
  TQuarloCxGrid* CreateLinkGrid(QWidget* AParent, TGClass_Table* ATable, const QList<int>& AFields);
  QStringList ReadIniSection(const QString& AFileName, const QString& ASection) const;
  bool AskReplaceLinks(int ALinkCount);
  TGClass_StringList* FMesEditParameters = nullptr;
  TQuarloPtr<TGClass_GMesImport> FMesImport;
  TGClass_Database* FDatabase = nullptr;
  TQOM_Elementar* FNode = nullptr;
  TQuarloImportFilePreview* FImportFilePreview = nullptr;
  QStringList FNodeInvTypes;
  QHash<QString, QString> FMesPointNames;  // measuring point -> its name
  QString FObjectTypeDesc;
  QString FSampleINVTypeDesc;
  QString FSampleTableDesc;
  bool FInSetup = false;
  bool FInHelpGenDataImport = false;
  bool FMesPointLinkHidden = false;
  bool FQueryContentChecked = false;
  bool FDataTypeAdded = false;
};
