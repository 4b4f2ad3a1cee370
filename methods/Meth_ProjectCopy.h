#pragma once
// The method forms that copy projects: one project of a project node into the same or
// another database under a new id (TMethProjectCopy), every project of a database into
// another one under their own ids (TMethProjectCopyAll), and the dialog that lists the
// objects whose global identifiers both databases hold (TDlgShowCopyDiffs), which refuse a
// copy before anything is written. A project copy is all or nothing: when any step after
// the new project was registered fails, the new project is removed again.

#include <QStringList>
#include <functional>

#include "exchange/import/TG_QuarloObjectTransfer.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "tables/TG_GUIDCopy.h"
#include "ui/Q3BForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TQuarloListView;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGClass_Database;
class TGClass_Dictionary;
class TGClass_ProjectParams;
class TQOMDB_Database;
class TQOMDB_Databases;
class TQOMDB_Project;

using TProjectAddObjectOptions = TGClass_DBData_Object::TAddObjectOptions;
inline constexpr TProjectAddObjectOptions kCopyMeasurementOptions = 448;  // bits 6, 7 and 8
inline constexpr TProjectAddObjectOptions kCopyDocumentsOption = 4;       // bit 2


class TDlgShowCopyDiffs : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgShowCopyDiffs(QWidget* AOwner = nullptr);
  void FillTV(const TGClass_CopyGUIDsDiffs& ADiffs);
  QLabel* lbl_Hint;
  QTreeWidget* OTList;
  QPushButton* ButtonOK;
};

// True when the copy must stop: the target holds global identifiers of the source (of the
// project AProjectID when given); the collisions are shown.
bool CheckCopyGUIDs(TGClass_Database& ASource, TGClass_Database& ATarget, const QString& AProjectID);
void ShowCopyDiffsDialog(const TGClass_CopyGUIDsDiffs& ADiffs);

// Copies the project of ASource into ATarget under the parameters AParams (registered by
// this call) in one piece: a failure after the registration removes the new project again,
// and is passed on. AParams gets the registered id. With AReplaceProjectDetails the copied
// objects take the new project's extended details into their general data.
void CopyProjectAtomically(TGClass_Database& ASource, TGClass_Database& ATarget, const QString& ASourceProjectID,
                           TGClass_ProjectParams& AParams, const QStringList& AObjectTypes,
                           const QStringList& ARemoveLayerVersions, TProjectAddObjectOptions AOptions,
                           bool AExtendDataTypes, bool AReplaceProjectDetails = false);

class TMethProjectCopy : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethProjectCopy(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 89; }

  void FormActivate();
  void DBCBoxClick();
  void EDF_BB_ClientChange();
  void UpdateCopyOptions();
  void ButtonOKClick();
  // The extended face (the database runs the extended project manager).
  bool Extended() const;

  TQOMDB_Databases* QOMDB_Databases = nullptr;
  TQOMDB_Database* DestQOMDB_Database = nullptr;
  TQOMDB_Project* SourceProjectNode = nullptr;
  TGClass_Database* SourceDatabase = nullptr;
  TGClass_ProjectParams* ProjectParams = nullptr;
  bool FirstActivate = true;
  TProjectAddObjectOptions AddObjectOptions = 0;
  QStringList SourceObjectTypes;
  QStringList VersionCodes;
  bool SourceObjectsHasDocuments = false;
  // The transfer object of the copy; it names the layer-description versions.
  TQuarloPtr<TGClass_QuarloObjectTransfer> FQuarloObjectTransfer;
  qint32 MethodImage = -1;
  // The id the last copy was made under.
  QString CopiedPrjID;

  // The head: the method's icon beside the tracing caption and the help text.
  QLabel* MethodIcon;
  QLabel* TracingCaption;
  QLabel* LBHelp;
  QLabel* LBDB;
  QComboBox* DBCBox;
  QGroupBox* GBDefault;
  QLineEdit* EPrjName;
  QLineEdit* EPrjAlias;
  QLineEdit* EPrjAutor;
  QLineEdit* EPrjID;
  QCheckBox* CBUserPrjID;
  QLabel* Label2;
  // The extended face inside the panel that the standard face leaves out.
  QWidget* PNHide;
  QGroupBox* GBBrask;
  QLabel* LBF_Name;
  QLineEdit* EDF_Name;
  QLabel* LBF_Report;
  QLineEdit* EDF_Report;
  QLabel* LBF_Autor;
  QLineEdit* EDF_Autor;
  QLabel* LBF_Title;
  QLineEdit* EDF_Title;
  QLabel* LBF_Client;
  QLineEdit* EDF_Client;
  QLabel* LBF_GeoPos;
  QComboBox* EDF_GeoPos;
  QLabel* LBF_BB_Client;
  QComboBox* EDF_BB_Client;
  QLabel* LBF_BB_Contr;
  QComboBox* EDF_BB_Contr;
  QLabel* LBF_BB_LTP;
  QComboBox* EDF_BB_LTP;
  TGClass_Dictionary* GeoPosDictionary = nullptr;
  TGClass_Dictionary* RQZZClientDic = nullptr;
  TGClass_Dictionary* RQZZContractorDic = nullptr;
  TGClass_Dictionary* RQZZLTPDic = nullptr;
  QGroupBox* GpBCopyOptions;
  QTreeWidget* FOptionsTreeList;
  QTreeWidgetItem* FOptionNodeData;
  QTreeWidgetItem* FOptionNodeMES;
  QTreeWidgetItem* FOptionNodeADC;
  QTreeWidgetItem* FOptionNodeVersions;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  void BuildCopyOptionsTree();
  void FillCopyControls();
};

class TMethProjectCopyAll : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethProjectCopyAll(QWidget* AOwner = nullptr);
  ~TMethProjectCopyAll() override;

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 91; }

  void DBListViewChange();
  void ButtonOKClick();
  // Empties the list; the nodes listed in it forget their items.
  void ReleaseListedDatabases();

  TQOMDB_Databases* DBSKnoten = nullptr;
  TQOMDB_Database* SourceDB = nullptr;
  TQOMDB_Database* DestDB = nullptr;
  TProjectAddObjectOptions AddObjectOptions = 0;
  qint32 MethodImage = -1;
  // The projects copied completely by the last run.
  int CopiedCount = 0;

  // The head: the method's icon beside the tracing caption and the first help text.
  QLabel* MethodIcon;
  QLabel* TracingCaption;
  QLabel* LBHelp1;
  QLabel* LBHelp2;
  QLabel* LBHelp3;
  QLabel* LBDB;
  // The target databases as the databases node lists them (with a connection, the source
  // left out).
  TQuarloListView* DBListView;
  QGroupBox* GpBCopyOptions;
  QCheckBox* CBxLOC;
  QCheckBox* CBxMES;
  QCheckBox* CBxADC;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;
};
