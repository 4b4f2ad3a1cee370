#pragma once
// Everything that defines one database connection: connection string, database type,
// schema, stored login, object-manager display options and DDL options. A system database
// keeps it as a ".CON" class-stream file, a user database fills it from the settings store
// and an ini file section.

#include <memory>

#include "base/StringList.h"
#include "database/QXO_TypesAndConsts.h"
#include "objectmodel/Quarlo.Streams.h"
#include "config/TG_DatabaseSettingsDocuments.h"
#include "config/TG_UsersAndGroups.h"
#include "database/TG_DatabaseSettingsDDL.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_DatabaseSettingsDDL;

class TExtIniFile;
class TQXODatabase;
class TGClass_DatabaseSettingsDDL;
class TGClass_DatabaseSettingsDocuments;
class TGClass_UserRestrictions;

class TGClass_DatabaseSettings : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_DatabaseSettings, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(Path), 1, ConnectionString),
                    (GetOnly(Enum), 2, DatabaseType, TQXO_DataBaseType, FDC_DataBase),
                    (Child, 3, DocumentSettings, TGClass_DatabaseSettingsDocuments),
                    (Bool, 4, AutoOpen, false),
                    (Bool, 5, HideLocationTypes, false),
                    (Bool, 6, HideEmptyLocationTypes, true),
                    (Bool, 7, HideMesPointTypes, false),
                    (Bool, 8, HideEmptyMesPointTypes, true),
                    (Bool, 9, HideDBSysQueries, false),
                    (Bool, 10, UseStoredPassword, false),
                    (Plain(String), 11, UserName, QStringLiteral(" ")),
                    (Plain(Secret), 12, Password, QStringLiteral(" ")),
                    (Child, 13, DDL, TGClass_DatabaseSettingsDDL),
                    (Plain(String), 14, CompatibilityString),
                    (Child, 15, UserRestrictions, TGClass_UserRestrictions),
                    (String, 16, QOMGroup),
                    (String, 17, Schema))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // Under the settings: the DDL options, the user restrictions, the document settings.
  void TreeViewUI_CreateChildNodes() override;

  // Property 1, read with the root macro expanded; written without "{" and "}" (except the
  // braces around a value that holds a ";", which keep it one value), with the root macro
  // folded in.
  QString ConnectionString() const;
  void SetConnectionString(const QString& AValue);
  // The text handed to the driver layer.
  QString FinalConnectionString() const { return ConnectionString(); }
  void SetConnectionString(TQXO_DataBaseType AConfiguredConnectionType, const QString& AConnectionString);
  static QString BuildFDCConnectionStringFromADO(const QString& AADOConnectionString);
  // The value of a Name=Value item of the connection string (split at ";" outside braced
  // values, names compared A to Z case-insensitively, trimmed, a braced value without its
  // braces); empty when absent.
  QString ConnectionParam(const QString& ParamName) const;

  void SetDatabaseType(TQXO_DataBaseType AValue) { SetPVByte(2, quint8(AValue)); }
  // Empty unless UseStoredPassword.
  QString UserName() const { return UseStoredPassword() ? GetPVString(11) : QString(); }
  void SetUserName(const QString& v) { SetPVString(11, v); }
  QString Password() const { return UseStoredPassword() ? GetPVString(12) : QString(); }
  void SetPassword(const QString& v) { SetPVString(12, v); }
  QString CompatibilityString() const;
  void SetCompatibilityString(const QString& AValue);

  // The compatibility string as Name=Value lines, refilled at every read.
  TStringList& ConfigParams();
  QString ConfigParam(const QString& AName);

  QString SingleJoker() const { return QStringLiteral("_"); }
  QString MultiJoker() const { return QStringLiteral("%"); }

  void ReadFromConfigFile(const TExtIniFile& AIniFile, const QString& ASectionName, bool APriorityDDLOnly);
  // The core configuration's database groups ([SystemDataBasesGroups]); empty without one.
  void GetDatabaseGroups(TStringList& AList) const;

  // Run-time members.
  TQXODatabase* QXODatabasePointer() const { return FQXODatabasePointer; }
  void SetQXODatabasePointer(TQXODatabase* p) { FQXODatabasePointer = p; }
  QString DisplayName() const { return FDisplayName; }
  void SetDisplayName(const QString& v) { FDisplayName = v; }
  bool UserRegistry() const { return FUserRegistry; }
  void SetUserRegistry(bool v) { FUserRegistry = v; }
  QString DBConfigFile() const { return FDBConfigFile; }
  void SetDBConfigFile(const QString& v) { FDBConfigFile = v; }
  QString ParamDateFormat() const { return FParamDateFormat; }
  void SetParamDateFormat(const QString& v) { FParamDateFormat = v; }
  QString SysQueryOwner() const { return FSysQueryOwner; }
  bool ObjOwnerWSLogin() const { return FObjOwnerWSLogin; }
  QString ProjectListDataSource() const { return FProjectListDataSource; }
  void SetProjectListDataSource(const QString& v) { FProjectListDataSource = v; }
  qint32 StatusFlag() const { return FStatusFlag; }
  void SetStatusFlag(qint32 v) { FStatusFlag = v; }
  qint32 AutoOpenMethodID() const { return FAutoOpenMethodID; }
  QString AllowedObjectTypes() const { return FAllowedObjectTypes; }
  QString LoginProc() const { return FLoginProc; }
  QString LocLoadProc() const { return FLocLoadProc; }
  QString LocEditProc() const { return FLocEditProc; }

 protected:
  TGClass_DatabaseSettings() = default;

 private:
  TQXODatabase* FQXODatabasePointer = nullptr;
  std::unique_ptr<TStringList> FConfigParams;
  QString FDisplayName;
  bool FUserRegistry = false;
  QString FDBConfigFile;
  QString FParamDateFormat;
  QString FSysQueryOwner;
  bool FObjOwnerWSLogin = false;
  QString FProjectListDataSource;
  qint32 FStatusFlag = 0;
  qint32 FAutoOpenMethodID = 0;
  QString FAllowedObjectTypes;
  QString FLoginProc, FLocLoadProc, FLocEditProc;
};

// Splits a connection string at ";" into trimmed, non-empty Name=Value items; a value in
// braces runs to its closing brace, so a ";" inside it stays in the value.
QStringList SplitConnectionString(const QString& AConnectionString);
// The value of the item named AName (A to Z case-insensitive), trimmed, a braced value
// without its braces; empty when absent.
QString ConnectionStringParam(const QString& AConnectionString, const QString& AName);

// Start-up registration of the database layer: the controller's classes, then the classes
// built here. A program calls it once, before any load.
void RegisterDatabaseClasses();
