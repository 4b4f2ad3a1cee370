#pragma once
// The method form that imports the files of a folder as documents of the objects (or the
// measuring points) of a query node: each result object is matched with files by its value
// (a general-data field or the display name) or, with several documents per object, by an
// import format (a regular-expression standard of "CoreRegEx.cfg") that reads the object
// name and depths or a suffix from the file names. Three steps: the files, the mapping and
// the document properties (description, name, folder, storage). The run stores every
// matched file as a document in the chosen folder of the object's document structure and
// writes a protocol with a summary on top.
//
// What the run trusts: nothing of a file before it was read. The content is read, packed and
// measured (64-bit sizes) before anything is written; a replaced document is deleted in the
// same transaction in which the new one is added, so a file over the limit or a failed write
// keeps the old document. "CoreRegEx.cfg" is fetched only over https or from this computer,
// at most MaxRegExConfigSize bytes, matching the SHA-256 published beside it
// ("CoreRegEx.cfg.sha256"), and it replaces the file only after it was read back whole.

#include <QStringList>
#include <functional>

#include "exchange/publication/TG_DocumentImportRegEx.h"
#include "project/TG_Database.h"
#include "ui/Q3BForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QWidget;
class TGClass_DBData_Object;
class TGClass_GQQuery;
class TQOM_Elementar;

// The option bits of the import run.
inline constexpr quint32 ido_Zip = 1;         // compress the stored content
inline constexpr quint32 ido_Overwrite = 2;   // replace existing documents of the same name
inline constexpr quint32 ido_StoreInDB = 4;   // the content in the database (else a link)
inline constexpr quint32 ido_Depth = 8;       // depth information from the import format
inline constexpr quint32 ido_Multiple = 16;   // several documents per object by import format

// The largest "CoreRegEx.cfg" taken from the update server.
inline constexpr qint64 MaxRegExConfigSize = qint64(1024) * 1024;

// "CoreRegEx.cfg" in the configuration folder.
QString RegExConfigFileName();
// Fetches the address's body at most AMaxSize bytes long; false when it failed (test seam:
// the program's HTTP client when empty).
using TRegExConfigGet = std::function<bool(const QString& AURL, qint64 AMaxSize, QByteArray& ABody)>;
// Downloads "/quarlo/CoreRegEx.cfg" of the update server base AServerBase into AFileName:
// 20602 for an address that is neither https nor this computer, 20606 when the download
// failed, 20603 when it does not match its published digest, the reader's error when it is
// no standards file. AFileName changes only after all checks passed.
void DownloadRegExConfig(const QString& AServerBase, const QString& AFileName, const TRegExConfigGet& AGet = {});
TRegExConfigGet& RegExConfigGetHook();

// The counters of one run.
struct TImportDocumentsCounts {
  int Imported = 0;
  int Replaced = 0;
  int Present = 0;
  int Violations = 0;
};

class TMethImportDocuments : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethImportDocuments(QWidget* AOwner = nullptr);
  ~TMethImportDocuments() override;

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* ANode) override;
  int GetHelpID() override { return 8832; }
  void SetHelpCtrlClassMode(bool AHelpMode) override;

  // Step 0 files, 1 mapping, 2 document properties.
  void ShowStep(int AStep);
  int VisibleStep() const;
  void SetupMappingPage();
  void RefreshDocumentDescriptions();
  void RefreshFileList();
  // The import-format options changed (AMultipleClick: the box of several documents).
  void RegExOptionClick(bool AMultipleClick);
  void RefreshRegExStandardList();
  void UpdateControlStates();
  void FileTypeChange();
  void EditFileType();
  // Entering the file-type box (by the keyboard or the mouse) opens its dialog too.
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void Btn_SelectDirClick();
  void SetSourceDir(const QString& AFolder);
  void btn_RegisterDocDescrClick();
  void Btn_InfoClick();
  void Btn_SetDefaultRegExClick();
  // Runs the import; true when the form ended with OK.
  bool ButtonOKClick();
  quint32 ImportOptions() const;
  // The selected descriptor of the lists (column 1); empty when none is selected.
  QString SelectedMappingField() const;
  QString SelectedDescription() const;
  bool SelectDescription(const QString& ADescriptor);
  bool SelectMappingField(const QString& AFieldName);
  const TGClass_DocumentImportRegExStandard* SelectedStandard() const;

  // The run: every result object of the executed query, its files found, named, checked
  // against its existing documents and stored; the lines (with the summary on top) appended
  // to AProtocol also when the run ends by an exception.
  void ImportDocuments(TGClass_GQQuery& AQuery, const QString& ADocName, const QString& AFileType,
                       const QString& AMappingField, const QString& AFolder, const QString& ADescription,
                       const QStringList& AFiles, QStringList& AProtocol, qint64 AMaxSize, quint32 AOptions);

  QStringList FFileList;
  TGClass_Database* FCurrentDatabase = nullptr;
  QString FSourceDir;
  TQOM_Elementar* FCurrentQuery = nullptr;
  QString FPath;
  TADCAddObjectInfo FAddInfo;
  TQuarloPtr<TGClass_DocumentImportRegExStandards> FRegExStandards;
  bool FIsTargetObject = false;
  TDIRSTypes FRegExStandardTypes = 0;
  bool FInCreate = false;
  TQuarloPtr<TGClass_DBData_Object> FDBData_Object;
  TImportDocumentsCounts LastCounts;

  QLabel* MethodIcon;
  QLabel* LBHelp;
  QToolButton* btn_files;
  QToolButton* btn_Mapping;
  QToolButton* btn_Documents;
  QLabel* lbl_Step[3];
  QLabel* lbl_StepHelp[3];
  QWidget* pan_Files;
  QWidget* pan_Mapping;
  QWidget* pan_Documents;
  QGroupBox* grp_Files;
  QLineEdit* tbx_FileType;
  QToolButton* tbx_FileTypeButton;
  QPushButton* Btn_SelectDir;
  QLabel* lbl_Chose;
  QCheckBox* cbx_SubFolders;
  QLabel* lbl_FileCount;
  QLabel* lbl_FileTypeError;
  QCheckBox* cbx_MultipleFiles;
  QCheckBox* cbx_depth;
  QLabel* lbl_Ausdruck;
  QComboBox* ddl_RegExStandards;
  QToolButton* Btn_Info;
  QToolButton* Btn_SetDefaultRegEx;
  QGroupBox* grp_DestFields;
  QTreeWidget* DestFields;
  QCheckBox* cbx_UserDefinedFields;
  QLabel* lbl_MappingHelp;
  QGroupBox* grp_DescView;
  QTreeWidget* DescView;
  QWidget* pan_RegisterDocDescr;
  QLabel* lbl_RegisterDocDescr;
  QPushButton* btn_RegisterDocDescr;
  QLabel* lbl_ADCType;
  QLabel* lbl_DocName;
  QLineEdit* tbx_DocName;
  QLabel* lbl_Path;
  QLineEdit* tbx_Path;
  QLabel* lbl_PathHelp;
  QGroupBox* grp_Docs;
  QCheckBox* cbx_Overwrite;
  QCheckBox* cbx_Zip;
  QRadioButton* rbt_SaveAsFile;
  QRadioButton* rbt_SaveAsLink;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  // One file of an object stored (or refused by its size or an existing document).
  void ImportFile(const QString& AFileName, const TGClass_DocImportDepth* AEntry, const QString& APRJID,
                  const QString& AINVID, const QString& AVisName, const QString& ADocName, const QString& AFileType,
                  const QString& AFolder, const QString& ADescription, qint64 AMaxSize, quint32 AOptions,
                  QStringList& ALines);
  void LoadRegExStandards();
  bool FSettingFileType = false;
};
