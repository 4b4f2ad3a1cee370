#pragma once
// Per-installation settings and the update list:
// - the proxy settings (kept in the user's settings store, never in a file);
// - the system configuration "SystemConfig.sys" with its user part;
// - the builds of the online update (the least the update list needs) and the update list
//   "QUARLO-UPDATES", one entry per major version.

#include <QList>
#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.Declare.h"
#include "platform/DateTime.h"

class TGClass_HTTP_ProxyConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_ProxyConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseProxy),
                    (String, 2, ProxyServer),
                    (Word16, 3, ProxyPort, 80),
                    (String, 4, ProxyUserName),
                    (String, 5, ProxyPassword))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 335; }

  // The stored (scrambled) form.
  QString GetDecodedProxyPassword() const;
  void SetDecodedProxyPassword(const QString& Value);

  // The user's settings store, sub key "UserSettings\", section "Proxy".
  void REGSave();
  void REGRestore();

 protected:
  TGClass_HTTP_ProxyConfig() = default;
};

class TGClass_User_Config : public TG_Quarlo {
  QUARLO_CLASS(TGClass_User_Config, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GetHTTP_ProxyConfig, TGClass_HTTP_ProxyConfig))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 334; }

 protected:
  TGClass_User_Config() = default;
};

class TGClass_SystemConfig : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_SystemConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GetUser_Config, TGClass_User_Config))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 45; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void TreeViewUI_CreateChildNodes() override;
  // The proxy settings go to the settings store and are cleared, so that the file never
  // carries them; AfterTGStore reads them back.
  void BeforeTGStore() override;
  void AfterTGStore() override;

  // The system configuration file of the core configuration (configuration folder +
  // "SystemConfig.sys"), or FileName when given.
  void LoadFromConfig(const QString& FileName = QString());
  void SaveToConfig(const QString& FileName = QString());

 protected:
  TGClass_SystemConfig() = default;
};

// --- builds of the online update ---------------------------------------------------------

// The program's own build: number and time come from the build (CMake's QUARLO_BUILD_NR and
// QUARLO_BUILD_TIME), "Q2671223" and 45363.5631819676 unless the build sets others.
QString QuarloOwnBuildNr();
TDateTime QuarloOwnBuildTime();
// The running program's executable, the target of the main program file of a build; a test
// may set another (empty: the process's own).
QString UpdateExecutablePath();
void SetUpdateExecutablePath(const QString& APath);
// Whether an action's file name stays inside its target folder: relative, no ".." part, no
// empty part, no drive letter. Both "\" and "/" separate folders.
bool UpdateFileNameSafe(const QString& AFileName);

inline constexpr quint16 QX_UpdateFileOutside = 20600;  // "The update file %s would be installed outside its folder."
inline constexpr quint16 QX_UpdateModeUnknown = 20601;  // "The update file %s has the unknown copy mode %s."

class TGClass_UpdateAction : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UpdateAction, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FileName),
                    (String, 2, Status),
                    (String, 3, ErrorMsg),
                    (DateTime, 4, FileDate),
                    (Byte, 5, Updatemode, 2),
                    (Plain(Byte), 6, Done),
                    (String, 7, NameGerman),
                    (String, 8, NameEnglish))
 public:
  void InitHelp() override {}
  QString GetUserClassName() override { return GetPVString(7); }
  qint32 GetImageIndex() override { return 203; }

  // Stored as a byte property.
  bool Done() const { return GetPVByte(6) != 0; }
  void SetDone(bool Value) { SetPVByte(6, Value ? 1 : 0); }

  // The path the file is installed to (folders separated by "/"); empty for a file name
  // that would leave its folder (UpdateFileNameSafe).
  QString GetDestFile() const;
  // The file in the update folder.
  QString GetSourceFile() const;
  // Installs the file from the update folder with a backup of the file it replaces. The
  // outcome is left in Done and ErrorMsg; file-system failures raise EQuarloError. The
  // target is written beside itself and renamed into place, so it is never half written.
  void DoAction(const QString& ABackupFolder);
  // The main program file (its name part "quarlo.exe", ignoring case).
  bool IsMainExecutable() const;

 protected:
  TGClass_UpdateAction() = default;
};

class TGClass_UpdateActions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UpdateActions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UpdateAction, tcfb_allbuttons))
 public:
  void InitHelp() override {}
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 180; }
  QList<TGClass_UpdateAction*> Actions() const;
  TGClass_UpdateAction* AddAction(const QString& FileName);
  // One new action per line, in list order.
  void FillUpdateActionsFiles(const QStringList& AFileList);
  // The file names of the actions, in collection order (the list is cleared first).
  void GetFileList(QStringList& AFileList) const;

 protected:
  TGClass_UpdateActions() = default;
};

class TGClass_BuildUpdate : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BuildUpdate, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Version),
                    (String, 2, BuildNr),
                    (DateTime, 3, BuildTime),
                    (Child, 4, UpdateActions, TGClass_UpdateActions),
                    (String, 5, BackupFolder))
 public:
  void InitHelp() override {}
  QString GetUserClassName() override { return BuildNr(); }
  qint32 GetImageIndex() override { return 129; }
  void TreeViewUI_CreateChildNodes() override;

  // Same version, build number and time, identical update actions.
  bool IsEqual(TGClass_BuildUpdate* ABuildUpdate);
  bool CompareWith(TGClass_BuildUpdate* ABuildUpdate) { return ABuildUpdate && IsEqual(ABuildUpdate); }
  // An action's file name contains ATargetFile (case-sensitive).
  bool HasUpdateFile(const QString& ATargetFile) const;
  // Appends a copy of this build to the local build list (through its update-list root).
  void AddToLocalCollection();
  // Whether every action is installed; corrects the Done flags (ShouldSave tells whether any
  // changed) and deletes the update folder when asked and everything is done.
  bool IsDone(bool DeleteFilesIfDone, bool& ShouldSave);
  // FileDate of each action: the modification time of ARootPath + its file name, else 0.
  void SetClassFileDates(const QString& ARootPath);
  // 1: this build number is newer than ABuildNr, 0: the same (ignoring case), -1: older.
  // Raises EConvertError when a digit group (positions 2-4, 5-6, 7-8) is no integer.
  qint32 CompareBuildNr(const QString& ABuildNr) const;

 protected:
  TGClass_BuildUpdate() = default;
};

class TGClass_BuildUpdates : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BuildUpdates, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_BuildUpdate, tcfb_SpecialButtonSet))
 public:
  void InitHelp() override {}
  QString GetUserClassName() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_BuildUpdate*> Builds() const;
  // From the newest build back, the build that replaces AUpdateFile after skipping
  // ACountMinus such builds; nullptr when there are not enough.
  TGClass_BuildUpdate* GetLastUpdateByUpdateFile(const QString& AUpdateFile, qint32 ACountMinus) const;
  // The builds of the local build list (of the program's major version, else its first
  // entry) copied into this object; false, and this object unchanged, without the file.
  bool GetLocalBuildUpdates();
  // The last build after GetLocalBuildUpdates; nullptr without one.
  TGClass_BuildUpdate* GetLastBuildUpdateFromLocal();

 protected:
  TGClass_BuildUpdates() = default;
};

// The local build list: the program-data folder + "builds.qol".
QString LocalBuildListFile();
// The major version of the program (10 unless the build sets another).
qint32 QuarloMajorVersion();

// --- the update list ----------------------------------------------------------------------

// The main program file whose builds the update list follows.
inline const QString kMainUpdateFile = QStringLiteral("quarlo.exe");

class TGClass_Update : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Update, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, MajorVersion),
                    (Child, 2, GetBuildUpdates, TGClass_BuildUpdates))
 public:
  void InitHelp() override {}
  QString GetUserClassName() override { return QString::number(MajorVersion()); }
  TVariant GetSortValue() override;
  void TreeViewUI_CreateChildNodes() override;

  // The newest build that replaces the main program file.
  TGClass_BuildUpdate* GetLastBuildUpdate() const;

 protected:
  TGClass_Update() = default;
};

class TGClass_Updates : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_Updates, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Update, tcfb_allbuttons))
 public:
  void InitHelp() override {}
  QString GetUserClassName() override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // Lists of version 1 carry 8-bit texts.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;

  QList<TGClass_Update*> UpdateItems() const;
  // 0: the first entry; otherwise the first entry of that major version.
  TGClass_Update* FindUpdate(quint8 MajorVersion) const;
  TGClass_BuildUpdate* GetLastBuildUpdate(qint32 ASpecificMajorVersion) const;
  // Loads the list from AFileName into this object (nullptr without error when the file
  // does not exist) and picks the build as GetLastUpdateByUpdateFile does.
  TGClass_BuildUpdate* GetLastUpdateFromFileByUpdateFile(const QString& AFileName, const QString& AUpdateFile,
                                                         quint8 AMajorVersion, qint32 ACountMinus);
  // Adds a copy of the build under its major version (the text before the first "." of
  // its version) unless the newest build there is equal to it.
  void AddBuildUpdate(TGClass_BuildUpdate* ABuildUpdate);

 protected:
  TGClass_Updates() = default;
};
