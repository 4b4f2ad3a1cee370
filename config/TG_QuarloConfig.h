#pragma once
// The core configuration: where the installation keeps its data and how it is set up,
// read from the core ini file "QUARLO.INI" and from the command line. One object,
// `QuarloConfig()`, exists from InitQuarloConfig to DoneQuarloConfig; its getters are the one
// source of every folder and system file name of the class library.
//
// Folder texts end in exactly one path delimiter. Paths built here use "/"; texts read
// from the ini file may use "\" (they are turned into "/").

#include <QString>
#include <QStringList>
#include <memory>

#include "base/FormatSettings.h"
#include "objectmodel/Quarlo.Declare.h"
#include "config/TG_QuarloConfigSections.h"

class TGClass_QuarloConfigDatabase;
class TGClass_QuarloConfigSpecialFunctions;
class TGClass_QuarloConfigDictionaryEdit;
class TGClass_QuarloConfigInputCategories;

class TCustomIniFile;
class TExtIniFile;
class TStringList;
class TGClass_DataseqCalculations;

// The start options of the command line.
struct QUARLO_StartInfo {
  bool StartAsTray = false;
  QString AF_Folder;        // "-af<folder>" when that folder exists, with trailing delimiter
  QString LoadGraphicFile;  // the last argument that names an existing file
  QString ExecuteMethod;    // the text behind "-em"
  QString ApplicationEXE;   // argument 0
  bool StartAsService = false;
};

// The command line the configuration reads: the process's own unless a test set another.
QStringList QuarloCommandLine();
void SetQuarloCommandLine(const QStringList& Arguments);

void ReadStartInfo(const QStringList& Arguments, QUARLO_StartInfo& Info);
inline void ReadStartInfo(QUARLO_StartInfo& Info) { ReadStartInfo(QuarloCommandLine(), Info); }

class TGClass_QuarloConfigSystem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloConfigSystem, TG_Quarlo)
 public:
  void InitRuntime() override;
  void ReadFromQuarloIni(const TCustomIniFile& IniFile);

  // The program-data folder; the application folder when none is set.
  QString GetProgramDataFolder() const;
  void SetProgramDataFolder(const QString& Value);
  QString GetApplicationFolder() const { return FApplicationFolder; }
  void SetApplicationFolder(const QString& Value);
  QString ProgramDataFolder() const { return GetProgramDataFolder(); }
  QString ApplicationFolder() const { return GetApplicationFolder(); }

  // Derived folders and files, computed at every read; nothing is created or tested.
  QString GetConfigFolder() const { return Sub("CONFIG"); }
  QString GetLayoutFolder() const { return Sub("LAYOUTS"); }
  QString GetQueryDefFolder() const { return Sub("QUERYDEF"); }
  QString GetSourceFolder() const { return Sub("SOURCE"); }
  QString GetCGMLibFolder() const { return Sub("CGMLIB"); }
  QString GetPluginFolder() const { return Sub("PLUGIN"); }
  QString GetPortalFolder() const { return Sub("PORTAL"); }
  QString GetWebSitesFolder() const { return Sub("PORTAL/WEBSITES"); }
  QString GetWebTemplatesFolder() const { return Sub("PORTAL/TEMPLATES"); }
  QString GetSRTMCacheFolder() const { return Sub("EGIS/SRTMCACHE"); }
  QString GetEGISLayoutFolder() const { return Sub("EGIS/LAYOUTS"); }
  QString GetUpdateFolder() const { return Sub("UPDATE"); }
  QString GetUpdateLodeportFolder() const { return Sub("UPDATELODEPORT"); }
  QString GetLodeportFolder() const { return Sub("LODEPORT"); }
  QString GetMxDatabasesFolder() const { return Sub("databases"); }
  QString GetXMLTemplateFile() const { return GetConfigFolder() + QStringLiteral("XMLTemplates.qxc"); }
  QString GetGrainConfFile() const { return GetConfigFolder() + QStringLiteral("GrainConf.qxc"); }
  QString GetQuarloGrainConfFile() const { return GetGrainConfFile(); }
  QString GetKelvorConfFile() const { return GetConfigFolder() + QStringLiteral("KelvorConfig.set"); }
  QString GetUsersAndGroupsConfFile() const { return GetConfigFolder() + QStringLiteral("UsersAndGroups.set"); }
  QString GetMethodRestrictionConfig() const { return GetConfigFolder() + QStringLiteral("MethodRestrictions.set"); }
  QString GetSEP3ConvConf() const { return GetConfigFolder() + QStringLiteral("ABDBSEP3.CNV"); }
  QString GetSurferTemplateFile() const { return GetConfigFolder() + QStringLiteral("InterpolationTemplates.set"); }

  // FileName names the system layout list (file names compared without regard to case).
  bool FileIsSystemLayoutList(const QString& FileName) const;
  void FreeLookSysObjects() {
    SystemEdit = true;
    SystemPasswordOK = true;
  }

  QString SyslibFolder;
  bool SystemEdit = true;
  // Held in memory only: never written to a log, a message or a description.
  QString SystemPassword;
  bool SystemPasswordOK = false;
  QString ExecuteFolder;
  QString SystemLayoutList;
  bool ComServerPlugins = false;
  bool ChangeUGLGUID = false;
  bool EditKelvorConfig = false;
  quint16 LongHelpShortCut = 112;
  bool UseOnlineUpdate = false;
  QString InstallSource;
  bool UserInterfaceEffects = true;
  QString GoogleAPIKey;  // a secret like SystemPassword
  bool MxSDCard = false;

 protected:
  TGClass_QuarloConfigSystem() = default;

 private:
  QString Sub(const char* folder) const;
  QString FProgramDataFolder;
  QString FApplicationFolder;
};

class TGClass_QuarloConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GetConfigSystem, TGClass_QuarloConfigSystem),
                    (Child, 2, GetConfigDatabase, TGClass_QuarloConfigDatabase),
                    (Child, 3, GetConfigSpecialFunctions, TGClass_QuarloConfigSpecialFunctions),
                    (Child, 4, GetConfigDictionaryEdit, TGClass_QuarloConfigDictionaryEdit),
                    (Child, 5, GetConfigInputCategories, TGClass_QuarloConfigInputCategories))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;

  TGClass_QuarloConfigSystem* ConfigSystem() const { return GetConfigSystem(); }
  TGClass_QuarloConfigDatabase* ConfigDatabase() const { return GetConfigDatabase(); }
  TGClass_QuarloConfigSpecialFunctions* ConfigSpecialFunctions() const { return GetConfigSpecialFunctions(); }
  TGClass_QuarloConfigDictionaryEdit* ConfigDictionaryEdit() const { return GetConfigDictionaryEdit(); }
  TGClass_QuarloConfigInputCategories* ConfigInputCategories() const { return GetConfigInputCategories(); }

  QString GetQuarloIniFileName() const { return FQuarloIniFileName; }
  QString QuarloIniFileName() const { return FQuarloIniFileName; }
  // The folder of the program file, with trailing delimiter.
  QString GetExecuteFolder() const;
  QString ExecuteFolder() const { return GetExecuteFolder(); }
  QString GetSystemConfigFile() const;
  QString SystemConfigFile() const { return GetSystemConfigFile(); }

  void Prepare(const QString& ProgramDataFolder);
  void InitFolders(const QString& ProgramDataFolder);
  // Opens the ini file anew and reads every section. Lists and collections are cleared
  // first, so reading twice gives the same content as reading once.
  void ReadQuarloIni();
  void ReadDataseqCalculations(const QStringList& List);
  void ReadStreetServiceSettings(const TCustomIniFile& IniFile);
  void RefreshSystemDatabases();
  // The names (up to the first ".") of the "*.CON" files of the configuration folder; the
  // list belongs to this object.
  TStringList* GetSystemDataBases();
  TStringList* SystemDataBases() { return GetSystemDataBases(); }
  // SystemEdit allows every dictionary; otherwise [DictionaryEdit] decides.
  bool CanEditDictionary(const QString& Desc) const;
  // Writes one key of the open ini file (written to disk at once).
  void WriteString(const QString& Section, const QString& Ident, const QString& Value);
  // Writes the open ini file to its own file; the argument does not redirect the write.
  void SaveQuarloIniFile(const QString& FileName);

  // The settings for texts of the core: the process-wide ones with the short date format
  // built from the locale's date order (the process-wide value is never changed).
  const TFormatSettings& CoreFormatSettings() const { return FFormatSettings; }

  TStringList* SystemDatabasesGroups() const { return FSystemDatabasesGroups.get(); }
  TStringList* DBHiddenList() const { return FDBHiddenList.get(); }
  TStringList* DatTypesOrder() const { return FDatTypesOrder.get(); }
  TStringList* TextMacros() const { return FTextMacros.get(); }
  TStringList* RelatedModuleCommands() const { return FRelatedModuleCommands.get(); }
  TStringList* SystemLayoutLists() const { return FSystemLayoutLists.get(); }
  TStringList* SystemLayoutFolders() const { return FSystemLayoutFolders.get(); }
  TStringList* ProjectHistoryList() const { return FProjectHistoryList.get(); }
  TStringList* GraphicHistoryList() const { return FGraphicHistoryList.get(); }
  TStringList* LayoutTypesList() const { return FLayoutTypesList.get(); }
  TGClass_DataseqCalculations* DataseqCalculations() const { return FDataseqCalculations.get(); }
  QString LocalRTFFolder;
  QString KelvorDefaultUnitSystem;
  // Seconds a calculation program of the geotechnical module may run ([Kelvor] RunTimeOut);
  // 0, the default: no limit.
  int KelvorRunTimeOut = 0;

  // The section of the related external module's commands.
  static QString RelatedModuleSection() { return QStringLiteral("RelatedModuleCommands"); }

 protected:
  TGClass_QuarloConfig();
  ~TGClass_QuarloConfig() override;

 private:
  friend void InitQuarloConfig(const QString& ProgramDataFolder);
  std::unique_ptr<TExtIniFile> FIniFile;
  QString FQuarloIniFileName;
  QString FExecuteFolder;
  TFormatSettings FFormatSettings;
  std::unique_ptr<TStringList> FSystemDatabasesGroups, FSystemDataBases, FDBHiddenList, FDatTypesOrder,
      FTextMacros, FRelatedModuleCommands, FSystemLayoutLists, FSystemLayoutFolders, FProjectHistoryList,
      FGraphicHistoryList, FLayoutTypesList;
  TQuarloPtr<TGClass_DataseqCalculations> FDataseqCalculations;
};

// The program-wide core configuration; nullptr outside InitQuarloConfig .. DoneQuarloConfig.
TGClass_QuarloConfig* QuarloConfig();
// Creates the configuration (freeing one that exists), Prepare, ReadQuarloIni, and the
// locale date order. The program-data folder of the root macro follows it.
void InitQuarloConfig(const QString& ProgramDataFolder);
void DoneQuarloConfig();
