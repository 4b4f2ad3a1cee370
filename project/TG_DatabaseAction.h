#pragma once
// Maintenance operations on one open project database (database actions), the list of them
// that the system sets up, and the list of database connection settings.
//
// The one action set up lists the stored queries and object groups of the database (the
// table SYS_PRJDEFS) with the user groups allowed to see them, and writes changed
// permissions back.

#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "database/TG_DatabaseSettings.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_MemTable.h"

class TGClass_Database;

class TGClass_DatabaseAction : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DatabaseAction, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1665;

  virtual qint32 GetActionImageIndex() { return 81; }
  qint32 ActionImageIndex() { return GetActionImageIndex(); }
  virtual QString GetExecuteCaption() { return ResStr(3526); }
  virtual bool GetExecuteEnabled() { return true; }
  virtual bool ExecuteAction() { return false; }
  virtual void AfterExecuteAction() {}
  // Prepares the action's data before its page is shown.
  virtual void BeforeCreateUI() {}
  virtual void AfterDestroyUI() {}

  std::function<void(int AMaxCount)> OnProgressBeginEvent;
  std::function<void(int ADoneCount, int ACount, const QString& AProgressText)> OnProgressEvent;
  std::function<void(const QString& AMessage)> OnFinishedMessage;

  // The database of the nearest enclosing action list; nullptr without one.
  TGClass_Database* Database() const;

 protected:
  TGClass_DatabaseAction() = default;
};

class TGClass_DatabaseActions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DatabaseActions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DatabaseAction))
 public:
  static constexpr quint16 ClassID = 1664;

  QList<TGClass_DatabaseAction*> Actions() const { return ItemsOf<TGClass_DatabaseAction>(this).ToList(); }
  // The database the actions work on (run-time; not owned).
  TGClass_Database* Database() const { return FDatabase; }
  // Takes the database and appends the permission view, made through the class registry
  // (nothing when the registry does not build it).
  void SetupActions(TGClass_Database* ADatabase);

  QString GetUserClassName() override { return ResStr(8221); }

 protected:
  TGClass_DatabaseActions() = default;

 private:
  TGClass_Database* FDatabase = nullptr;
};

class TGClass_DatabaseAction_ADC_Optimize : public TGClass_DatabaseAction {
  QUARLO_CLASS(TGClass_DatabaseAction_ADC_Optimize, TGClass_DatabaseAction)
 public:
  static constexpr quint16 ClassID = 1666;

  qint32 GetActionImageIndex() override { return 88; }
  QString GetUserClassName() override { return ResStr(11030); }
  qint32 GetImageIndex() override { return 25; }

 protected:
  TGClass_DatabaseAction_ADC_Optimize() = default;
};

// One stored query or group of the permission view, as its list shows it.
struct TQueryPermissionRow {
  QString ObjectID;     // column 0
  qint32 ImageIndex;    // 90 query, 193 group, -1 other
  QString Name;         // column 1
  QString ProjectName;  // column 2
  QString Groups;       // column 3: allowed groups, or "visible for everybody"
  TG_Quarlo* Query;     // the node's data: the query read from the stored class stream
};

class TGClass_DatabaseAction_QueryGroupRestrictionView : public TGClass_DatabaseAction {
  QUARLO_CLASS(TGClass_DatabaseAction_QueryGroupRestrictionView, TGClass_DatabaseAction)
 public:
  static constexpr quint16 ClassID = 1674;

  qint32 GetActionImageIndex() override { return 8; }
  QString GetUserClassName() override { return ResStr(11074); }
  qint32 GetImageIndex() override { return 90; }

  // Reads every stored definition but the QLQEXEC ones, with its project's name; nothing
  // when the database has no project manager table LOCPRMGR.
  void BeforeCreateUI() override;
  // The rows of the list, first to last; each row's query object is made anew and kept by
  // the action (every call adds to them).
  QList<TQueryPermissionRow> BuildList();
  // Writes the query as a class stream into OBJ_DATA of the row of that id.
  void UpdateQuery(qint32 AOBJ_ID, TG_Quarlo& AQuery);
  // Deletes the row of that id (the id bound as a parameter).
  void DeleteQuery(qint32 AOBJ_ID);

  TQuarloMemTable& MemTable() { return FMemTable; }
  QString TableName_PRJDEFS() const { return FTableName_PRJDEFS; }
  qsizetype QueryCount() const { return qsizetype(FQueries.size()); }

  void FreeRuntime() override;

 protected:
  TGClass_DatabaseAction_QueryGroupRestrictionView() = default;

 private:
  TQXOBASDatabase& Connection() const;
  TQuarloMemTable FMemTable;
  std::vector<TQuarloPtr<TG_Quarlo>> FQueries;
  QString FTableName_PRJDEFS;
};

class TGClass_DatabaseSettingsList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DatabaseSettingsList, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DatabaseSettings, tcfb_allbuttons))
 public:
  static constexpr quint16 ClassID = 1673;

  QList<TGClass_DatabaseSettings*> Settings() const { return ItemsOf<TGClass_DatabaseSettings>(this).ToList(); }

 protected:
  TGClass_DatabaseSettingsList() = default;
};
