#pragma once
// The steps of a publication: the element base (TGClass_PublicationElement), the SQL-execute
// element that runs a parametrised statement (also the item class of the service's data
// publications), the save-data element that writes the rows selected before it to a
// workbook, a file database or a CSV file, and the elements that export ground
// descriptions, unpack data sequences and close the database.
//
// An element does its work only in the copy of a publication that a user publication method
// (TGClass_PublicationMethodUserConfig) holds for a run; the stored publication never runs.
// Statements of a run go to the database with their parameter values bound; the node's
// identifiers ("$PRJID$", "$LOCID$", "$INVID$") are checked against the identifier forms
// before they stand in the text.

#include <QString>
#include <functional>

#include "config/TG_UsersAndGroups.h"
#include "exchange/publication/TG_PublicationNode.h"
#include "exchange/publication/TG_SQLExecute.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "platform/DateTime.h"
#include "tables/TG_TableComputeTypes.h"

class TGClass_Database;
class TGClass_PublicationMethodUserConfig;
class TGClass_Table;

// Messages of the system's own.
inline constexpr quint16 QX_NodeIdentifierInvalid = 20143;  // "The identifier %s of the node cannot stand in an SQL statement."
inline constexpr quint16 QX_ExportNameInvalid = 20144;      // "The table name %s is not a valid SQL name."
inline constexpr quint16 QX_AccessAsSQLite = 20145;         // "Access targets are written as SQLite files: %s"

class TGClass_PublicationElement : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PublicationElement, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (Bool, 2, Active, true))
 public:
  // The key of the frame that shows the element's options before a run; nullptr: none.
  virtual TG_QuarloClass GetExecuteOptionsClass() { return nullptr; }
  // True: the publication goes on with the next element; false: it stops.
  virtual bool Execute(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode);
  virtual void BeforeCreateUserUI() {}
  virtual void AfterDestroyUserUI() {}

  // The node's identifier macros replaced (every occurrence, any case) for an
  // object-manager node; the text unchanged for any other node and for none. An identifier
  // that is not of its form raises 20143.
  static QString ParseIDs(IQuarloPublicationNode* ANode, const QString& AText);
  QString ParsedName(IQuarloPublicationNode* ANode);
  // The element lies under a user publication method: it is a run copy.
  bool InExecuteMode() const { return RunMethod() != nullptr; }
  TGClass_PublicationMethodUserConfig* RunMethod() const;

  QString GetUserClassName() override { return Name(); }

 protected:
  TGClass_PublicationElement() = default;
};

class TGClass_PublicationWebConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PublicationWebConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Memo, 1, StyleDescription))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 508; }

 protected:
  TGClass_PublicationWebConfig() = default;
};

class TGFrame_PublicationElementSQLExecute_Options : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_PublicationElementSQLExecute_Options, TG_Quarlo)
 protected:
  TGFrame_PublicationElementSQLExecute_Options() = default;
};

class TGClass_PublicationElementSQLExecute : public TGClass_PublicationElement {
  QUARLO_CLASS(TGClass_PublicationElementSQLExecute, TGClass_PublicationElement)
  QUARLO_PROPERTIES((Child, 6, SQLExecute, TGClass_SQLExecute), (Bool, 7, ProceedChilds, false),
                    (Bool, 8, SelectData, false), (Child, 9, UserRestrictions, TGClass_UserRestrictions),
                    (Child, 10, WebConfig, TGClass_PublicationWebConfig))
 public:
  TGClass_SQLExecute* GetSQLExecute() const { return SQLExecute(); }
  TGClass_UserRestrictions* GetUserRestrictions() const { return UserRestrictions(); }
  TGClass_PublicationWebConfig* GetWebConfig() const { return WebConfig(); }

  TG_QuarloClass GetExecuteOptionsClass() override;
  bool Execute(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode) override;
  // The statement of the database's provider with the owner prefix, parameter names kept;
  // 10335 when there is none.
  QString PrepareForWebExecute(TGClass_Database* ADatabase);
  // A data publication of the service (not under a user publication): a replace parameter
  // without possible entries is invalid (20141).
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 163; }
  void InitHelp() override;
  // Below the element: its statement's table names and SQL commands, its web configuration
  // and its user restrictions.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_PublicationElementSQLExecute() = default;

 private:
  void PrepareTableNames(IQuarloPublicationNode* ANode, TGClass_GQTables& ATables);
  void ExecuteSQLForNode(TGClass_Database* ADatabase, TGClass_SQLCommand* ACommand, IQuarloPublicationNode* ANode);
};

enum TExportFileFormat : quint8 { meff_Excel = 0, meff_Access = 1, meff_CSV = 2, meff_UserDefined = 3 };
enum TExportFileNameEnhancement : quint8 { mefne_Without = 0, mefne_Date = 1, mefne_DateTime = 2 };

class TGFrame_PublicationElementSaveData_Options : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_PublicationElementSaveData_Options, TG_Quarlo)
 protected:
  TGFrame_PublicationElementSaveData_Options() = default;
};

class TGClass_PublicationElementSaveData : public TGClass_PublicationElement {
  QUARLO_CLASS(TGClass_PublicationElementSaveData, TGClass_PublicationElement)
  QUARLO_PROPERTIES((Enum, 6, ExportFormat, TExportFileFormat, meff_UserDefined),
                    (Enum, 7, ExportHeaderType, TExportHeaderType, meh_UserDefined),
                    (Child, 8, ExportFileNameLocalizeStrings, TGClass_LocalizeStrings),
                    (Enum, 9, ExportFileNameEnhancement, TExportFileNameEnhancement, mefne_Without),
                    (Child, 10, ExportWorksheetNameLocalizeStrings, TGClass_LocalizeStrings),
                    (Int32, 11, ExportWorksheetIndex, 0), (Bool, 12, ExcelAppend, false))
 public:
  // Run-time members, set from the run dialog.
  TExportFileFormat UserFormat = meff_Excel;
  TExportHeaderType UserHeaderType = meh_LongWithUnit;
  QString UserFileName;  // Access: the file, "|" and the table name

  TExportFileFormat FinalFormat() const { return ExportFormat() == meff_UserDefined ? UserFormat : ExportFormat(); }
  TExportHeaderType FinalHeaderType() const {
    return ExportHeaderType() == meh_UserDefined ? UserHeaderType : ExportHeaderType();
  }
  QString ExportFileName() const;
  QString ExportWorksheetName() const;
  QString AccessDatabaseName() const { return UserFileName.section(u'|', 0, 0); }
  QString AccessTableName() const { return UserFileName.indexOf(u'|') < 0 ? QString() : UserFileName.section(u'|', 1); }
  bool ShowExportFileName() const;
  // The rows into the sheet AWorksheetIndex (captioned when ACaption is set) of the workbook
  // AFileName: a new workbook, or with AAppend the one the file holds.
  static void WriteWorkbook(TGClass_Table& AData, const QString& AFileName, bool AAppend, int AWorksheetIndex,
                            const QString& ACaption, TExportHeaderType AHeaderType);

  TG_QuarloClass GetExecuteOptionsClass() override;
  bool Execute(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode) override;
  void BeforeCreateUserUI() override;
  void AfterDestroyUserUI() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 447; }
  void InitHelp() override { SetHelpClassID(10913); }
  void InitRuntime() override;

  // The clock of the date enhancement (tests set it); the local time when empty.
  static std::function<TDateTime()>& Clock();

 protected:
  TGClass_PublicationElementSaveData() = default;

 private:
  void SaveExcel(TGClass_PublicationMethodUserConfig& AMethod, TGClass_Table& AData);
  void SaveAccess(TGClass_Table& AData);
  void SaveCSV(TGClass_Table& AData);
};

class TGClass_PublicationElementExportGroundDesc : public TGClass_PublicationElement {
  QUARLO_CLASS(TGClass_PublicationElementExportGroundDesc, TGClass_PublicationElement)
  QUARLO_PROPERTIES((String, 6, DescriptionTypeMacro))
 public:
  bool Execute(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 28; }
  void InitHelp() override { SetHelpClassID(10615); }

 protected:
  TGClass_PublicationElementExportGroundDesc() = default;
};

class TGClass_PublicationElementUnzipDataSequences : public TGClass_PublicationElement {
  QUARLO_CLASS(TGClass_PublicationElementUnzipDataSequences, TGClass_PublicationElement)
 public:
  bool Execute(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 9; }
  void InitHelp() override { SetHelpClassID(10616); }

 protected:
  TGClass_PublicationElementUnzipDataSequences() = default;
};

class TGClass_PublicationElementCloseDatabase : public TGClass_PublicationElement {
  QUARLO_CLASS(TGClass_PublicationElementCloseDatabase, TGClass_PublicationElement)
 public:
  bool Execute(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  void InitHelp() override { SetHelpClassID(10642); }

 protected:
  TGClass_PublicationElementCloseDatabase() = default;
};
