/*
 * Builds the process-wide core configuration from the command line and the ini file.
 * InitQuarloConfig drives the sequence: Prepare settles the folders and finds the ini file,
 * ReadQuarloIni then fills the sections and lists, and the locale's date format comes last. The
 * order matters because the program-data folder decides which ini file is opened and what the root
 * macro in its paths expands to. The folder is also handed to a process-wide setting, which
 * DoneQuarloConfig clears again.
 */
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/TG_StringResources.h"

namespace {

TQuarloPtr<TGClass_QuarloConfig> g_config;
QStringList g_commandLine;
// A separate flag, so that an empty list set on purpose still replaces the process's own
// arguments.
bool g_commandLineSet = false;

// The initializer registers the callback, which returns the configuration and the command-line
// override to their starting state.
const bool g_reset = RegisterProcessStateReset("controller/TG_QuarloConfig", [] {
  g_config.reset();
  g_commandLine.clear();
  g_commandLineSet = false;
});

const QString kSystem = QStringLiteral("System");

// A folder text from the ini file or the command line: "\" becomes "/", and exactly one
// trailing delimiter.
QString FolderText(const QString& text) {
  // For example "D:\Data\\" becomes "D:/Data/". The loop stops at one character, so "///" shrinks
  // to "/", and the early return keeps that root from growing to "//".
  QString t = text;
  t.replace(QLatin1Char('\\'), kPathDelim);
  while (t.size() > 1 && t.endsWith(kPathDelim)) t.chop(1);
  if (t == QStringLiteral("/")) return t;
  return t + kPathDelim;
}

// A path text from the ini file with every root macro expanded and "/" for "\".
QString ExpandMacro(const QString& text) {
  QString t = ReplaceRootMacro(text);
  t.replace(QLatin1Char('\\'), kPathDelim);
  return t;
}

}  // namespace

// An override wins; otherwise the arguments come from Qt, and without an application object the
// list is empty. Argument 0 is replaced by the full program path because InitFolders derives the
// folders from it, and the text typed to start the program may lack a folder.
QStringList QuarloCommandLine() {
  if (g_commandLineSet) return g_commandLine;
  if (QCoreApplication::instance()) {
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) args[0] = QCoreApplication::applicationFilePath();
    return args;
  }
  return {};
}

void SetQuarloCommandLine(const QStringList& Arguments) {
  g_commandLine = Arguments;
  g_commandLineSet = true;
}

// Starts from a cleared Info, so nothing from an earlier call remains. The prefixes -ti, -af and
// -em are matched with exact case and before the file test; what belongs to them is taken from the
// same argument, so "-emPrint" gives "Print".
void ReadStartInfo(const QStringList& Arguments, QUARLO_StartInfo& Info) {
  Info = QUARLO_StartInfo();
  if (Arguments.isEmpty()) return;
  Info.ApplicationEXE = Arguments.first();
  for (qsizetype i = 1; i < Arguments.size(); ++i) {
    QString arg = Arguments[i];
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (arg.size() >= 2 && arg.startsWith(QLatin1Char('\'')) && arg.endsWith(QLatin1Char('\'')))
      arg = arg.mid(1, arg.size() - 2);
    arg = StripQuotes(arg);
    if (arg.startsWith(QLatin1String("-ti"))) {
      Info.StartAsTray = true;
    } else if (arg.startsWith(QLatin1String("-af"))) {
      // A folder that does not exist is ignored and AF_Folder stays as it was. The test runs on a
      // copy with "/" because a backslash is no separator on every platform.
      const QString folder = arg.mid(3);
      if (!folder.isEmpty() && QFileInfo(QString(folder).replace(QLatin1Char('\\'), kPathDelim)).isDir())
        Info.AF_Folder = FolderText(folder);
    } else if (arg.startsWith(QLatin1String("-em"))) {
      Info.ExecuteMethod = arg.mid(3);
    } else if (SameText(arg, u"-Service")) {
      // The option takes effect only in the maker's internal environment; elsewhere it is consumed
      // and leaves the flag false.
      Info.StartAsService = IsMakerInternalEnvironment();
    } else if (!arg.isEmpty() && QFileInfo(arg).isFile()) {
      Info.LoadGraphicFile = arg;
    }
  }
}

// ---------------------------------------------------------------------------------------

void TGClass_QuarloConfigSystem::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FProgramDataFolder.clear();
  FApplicationFolder.clear();
  SyslibFolder.clear();
  SystemEdit = true;
  SystemPassword.clear();
  SystemPasswordOK = false;
  ExecuteFolder.clear();
  SystemLayoutList.clear();
  ComServerPlugins = ChangeUGLGUID = EditKelvorConfig = false;
  LongHelpShortCut = 112;
  UseOnlineUpdate = false;
  InstallSource.clear();
  UserInterfaceEffects = true;
  GoogleAPIKey.clear();
  MxSDCard = false;
}

// The fallback is resolved at every call, so a later change of the application folder shows up at
// once while no program-data folder is set.
QString TGClass_QuarloConfigSystem::GetProgramDataFolder() const {
  return FProgramDataFolder.isEmpty() ? FApplicationFolder : FProgramDataFolder;
}

// The leading "::" selects the process-wide function; without it the method would call itself. It
// receives the effective folder, so clearing the value here passes on the application folder
// instead of an empty text.
void TGClass_QuarloConfigSystem::SetProgramDataFolder(const QString& Value) {
  FProgramDataFolder = Value.isEmpty() ? QString() : IncludeTrailingPathDelimiter(Value);
  ::SetProgramDataFolder(GetProgramDataFolder());
}

// The process-wide folder is updated here too, since the application folder is the effective one
// while no program-data folder is set.
void TGClass_QuarloConfigSystem::SetApplicationFolder(const QString& Value) {
  FApplicationFolder = Value.isEmpty() ? QString() : IncludeTrailingPathDelimiter(Value);
  ::SetProgramDataFolder(GetProgramDataFolder());
}

QString TGClass_QuarloConfigSystem::Sub(const char* folder) const {
  return GetProgramDataFolder() + QString::fromLatin1(folder) + kPathDelim;
}

// An empty name is refused first; otherwise it would equal an unset SystemLayoutList.
bool TGClass_QuarloConfigSystem::FileIsSystemLayoutList(const QString& FileName) const {
  // File names: case folded the same way whatever the process locale.
  return !FileName.isEmpty() && QString::compare(FileName, SystemLayoutList, Qt::CaseInsensitive) == 0;
}

// ProgramData is read first because the default SYSLIB folder and the root macro both depend on
// it. Many of the reads pass the field's present value as the default, so a missing key keeps what
// InitRuntime or an earlier read left there.
void TGClass_QuarloConfigSystem::ReadFromQuarloIni(const TCustomIniFile& IniFile) {
  const QString programData = IniFile.ReadString(kSystem, QStringLiteral("ProgramData"), QString());
  // The empty text is excluded because FolderText would turn it into "/".
  if (!programData.isEmpty()) SetProgramDataFolder(FolderText(programData));

  const QString sysPath = IniFile.ReadString(kSystem, QStringLiteral("SysPath"), QString());
  SyslibFolder = FolderText(sysPath.isEmpty() ? GetProgramDataFolder() + QStringLiteral("SYSLIB")
                                              : ExpandMacro(sysPath));

  SystemEdit = IniReadNotFalseRule(IniFile, kSystem, QStringLiteral("SysObjChange"), SystemEdit);
  SystemPassword = IniFile.ReadString(kSystem, QStringLiteral("SysPassword"), SystemPassword);
  ExecuteFolder = IniFile.ReadString(kSystem, QStringLiteral("ExecutePath"), ExecuteFolder);
  SystemLayoutList = IniFile.ReadString(kSystem, QStringLiteral("SysQLL"), SystemLayoutList);
  ComServerPlugins = IniReadTrueRule(IniFile, kSystem, QStringLiteral("ComServerPlugins"), ComServerPlugins);
  ChangeUGLGUID = IniReadTrueRule(IniFile, kSystem, QStringLiteral("ChangeUGLGUID"), ChangeUGLGUID);
  EditKelvorConfig = IniReadTrueRule(IniFile, kSystem, QStringLiteral("EditKelvorConfig"), EditKelvorConfig);
  InstallSource =
      IncludeTrailingPathDelimiter(IniFile.ReadString(kSystem, QStringLiteral("InstallSource"), QString()));
  const QString help = IniFile.ReadString(kSystem, QStringLiteral("LongHelpShortCut"), QString());
  // Accepts F1 to F12 and maps them to the key codes 112 to 123: "F5" gives 111 + 5 = 116. At most
  // two characters after the F are looked at, and any other text leaves the shortcut unchanged.
  if (help.startsWith(QLatin1Char('F'))) {
    qint32 n = 0;
    if (TryStrToIntText(help.mid(1, 2), n) && n >= 1 && n <= 12) LongHelpShortCut = quint16(111 + n);
  }
  LongHelpShortCutKey = LongHelpShortCut;
  UseOnlineUpdate = IniReadTrueRule(IniFile, kSystem, QStringLiteral("UseOnlineUpdate"), UseOnlineUpdate);
  UserInterfaceEffects =
      IniReadNotFalseRule(IniFile, kSystem, QStringLiteral("UserInterfaceEffects"), UserInterfaceEffects);
  GoogleAPIKey = IniFile.ReadString(kSystem, QStringLiteral("GoogleAPIKey"), GoogleAPIKey);
}

// ---------------------------------------------------------------------------------------

TGClass_QuarloConfig::TGClass_QuarloConfig() = default;
// Defined here because the header only forward-declares TStringList and TExtIniFile, and
// destroying a unique_ptr needs the complete type.
TGClass_QuarloConfig::~TGClass_QuarloConfig() = default;

void TGClass_QuarloConfig::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The loop runs over addresses because a unique_ptr cannot be copied into the braces. A new list
  // has to be added here, or its pointer stays null when ReadQuarloIni uses it, and also in
  // FreeRuntime.
  for (auto* list : {&FSystemDatabasesGroups, &FSystemDataBases, &FDBHiddenList, &FDatTypesOrder, &FTextMacros,
                     &FRelatedModuleCommands, &FSystemLayoutLists, &FSystemLayoutFolders, &FProjectHistoryList,
                     &FGraphicHistoryList, &FLayoutTypesList})
    *list = std::make_unique<TStringList>();
  FSystemDatabasesGroups->SetDuplicates(dupAccept);
  FDataseqCalculations = TGClass_DataseqCalculations::CreateRuntime(this);
  // A first copy of the process-wide settings; InitQuarloConfig replaces it with one that carries
  // the locale's date format.
  FFormatSettings = FormatSettings();
}

// The objects made in InitRuntime are released before the base class tears down its part. Pointers
// handed out by the list getters end here.
void TGClass_QuarloConfig::FreeRuntime() {
  FIniFile.reset();
  for (auto* list : {&FSystemDatabasesGroups, &FSystemDataBases, &FDBHiddenList, &FDatTypesOrder, &FTextMacros,
                     &FRelatedModuleCommands, &FSystemLayoutLists, &FSystemLayoutFolders, &FProjectHistoryList,
                     &FGraphicHistoryList, &FLayoutTypesList})
    list->reset();
  FDataseqCalculations.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_QuarloConfig::GetExecuteFolder() const { return FExecuteFolder; }

QString TGClass_QuarloConfig::GetSystemConfigFile() const {
  return GetConfigSystem()->GetConfigFolder() + QStringLiteral("SystemConfig.sys");
}

void TGClass_QuarloConfig::Prepare(const QString& ProgramDataFolder) {
  InitFolders(ProgramDataFolder);
  FQuarloIniFileName = GetConfigSystem()->GetProgramDataFolder() + QStringLiteral("QUARLO.INI");
  // The ini file is found without regard to case, as on the platform it comes from.
  const QString folder = GetConfigSystem()->GetProgramDataFolder();
  // On a file system that tells case apart, "Quarlo.ini" is found too and its real spelling is
  // taken over. If no entry matches, the upper-case name set above stays.
  const QStringList entries = QDir(folder).entryList(QDir::Files);
  for (const QString& e : entries)
    if (SameText(e, u"QUARLO.INI")) {
      FQuarloIniFileName = folder + e;
      break;
    }
}

// The application folder is the parent of the program's folder: "/opt/q/bin/app" gives the execute
// folder "/opt/q/bin/" and the application folder "/opt/q/". For the program data an explicit
// argument wins over -af, and if both are missing the empty value makes the application folder
// serve.
void TGClass_QuarloConfig::InitFolders(const QString& ProgramDataFolder) {
  TGClass_QuarloConfigSystem* system = GetConfigSystem();
  const QStringList args = QuarloCommandLine();
  const QString exe = args.isEmpty() ? QString() : args.first();
  FExecuteFolder = ExtractFilePath(exe);
  system->SetApplicationFolder(ExtractFilePath(ExcludeTrailingPathDelimiter(FExecuteFolder)));
  if (!ProgramDataFolder.isEmpty()) {
    system->SetProgramDataFolder(FolderText(ProgramDataFolder));
    return;
  }
  QUARLO_StartInfo info;
  ReadStartInfo(args, info);
  system->SetProgramDataFolder(info.AF_Folder);
}

// Needs the file name that Prepare found. A ProgramData key in the file moves the folder for
// everything read afterwards, but FQuarloIniFileName keeps pointing to the file that was opened.
void TGClass_QuarloConfig::ReadQuarloIni() {
  FIniFile = std::make_unique<TExtIniFile>(FQuarloIniFileName);
  const TExtIniFile& ini = *FIniFile;

  // The system section goes first because ExpandMacro, used further down, relies on the
  // program-data folder it may set.
  GetConfigSystem()->ReadFromQuarloIni(ini);
  GetConfigDatabase()->ReadFromQuarloIni(ini);
  TGClass_QuarloConfigSpecialFunctions* special = GetConfigSpecialFunctions();
  special->ReadFromQuarloIni(ini);
  // Asked only after the special functions have read their own settings from the same file.
  if (special->CustomerSwitch(cs_CityAdministration)) ReadStreetServiceSettings(ini);
  GetConfigDictionaryEdit()->Dictionaries()->Clear();
  GetConfigDictionaryEdit()->ReadFromQuarloIni(ini);
  GetConfigInputCategories()->Categories()->Clear();
  GetConfigInputCategories()->ReadFromQuarloIni(ini);

  FSystemDatabasesGroups->Clear();
  FSystemDatabasesGroups->AddStrings(IniSectionValues(ini, QStringLiteral("SystemDataBasesGroups")));
  FSystemDatabasesGroups->Sort();
  FDBHiddenList->Assign(IniSectionValues(ini, QStringLiteral("DBHiddenList")));
  FDatTypesOrder->Assign(IniSectionLines(ini, QStringLiteral("DatTypesOrder")));
  FTextMacros->Assign(IniSectionLines(ini, QStringLiteral("TextMacros")));
  FRelatedModuleCommands->Assign(IniSectionLines(ini, RelatedModuleSection()));

  // Emptied first because ReadDataseqCalculations only appends.
  FDataseqCalculations->FreeAll();
  ReadDataseqCalculations(IniSectionValues(ini, QStringLiteral("DataSequenceCalculation")));

  LocalRTFFolder = FolderText(ExpandMacro(ini.ReadString(QStringLiteral("Help"), QStringLiteral("LocalRTF"), QString())));
  KelvorDefaultUnitSystem = ini.ReadString(QStringLiteral("Kelvor"), QStringLiteral("DefaultUnitSystem"), QString());
  // A negative time is raised to 0, which stands for no limit: -5 is stored as 0.
  KelvorRunTimeOut = qMax(0, ini.ReadInteger(QStringLiteral("Kelvor"), QStringLiteral("RunTimeOut"), 0));

  QStringList lists;
  for (const QString& v : IniSectionValues(ini, QStringLiteral("LayoutLists"))) lists.append(ExpandMacro(v));
  FSystemLayoutLists->Assign(lists);
  QStringList folders;
  for (const QString& v : IniSectionValues(ini, QStringLiteral("LayoutFolders"))) folders.append(ExpandMacro(v));
  FSystemLayoutFolders->Assign(folders);
}

void TGClass_QuarloConfig::ReadDataseqCalculations(const QStringList& List) {
  for (const QString& value : List) {
    TGClass_DataseqCalculation* calc = FDataseqCalculations->AddCalculation();
    // Only a layout entry names a file, so only that branch expands the root macro and turns
    // backslashes; a formula is stored exactly as written.
    if (ContainsTextIgnoreCase(QStringLiteral(".QLO"), value)) {
      calc->SetCalculationType(tdsct_layout);
      calc->SetName(ExpandMacro(value));
    } else {
      calc->SetCalculationType(tdsct_formula);
      calc->SetName(value);
    }
  }
}

void TGClass_QuarloConfig::ReadStreetServiceSettings(const TCustomIniFile& IniFile) {
  GetConfigSpecialFunctions()->ReadStreetServiceSettings(IniFile);
}

void TGClass_QuarloConfig::RefreshSystemDatabases() {
  FSystemDatabasesGroups->Clear();
  // A temporary reader takes the groups from disk, so FIniFile and the other lists stay untouched.
  const TExtIniFile ini(FQuarloIniFileName);
  FSystemDatabasesGroups->AddStrings(IniSectionValues(ini, QStringLiteral("SystemDataBasesGroups")));
}

// The list is rebuilt from the folder at every call, so its earlier content is lost even for a
// caller still holding the pointer.
TStringList* TGClass_QuarloConfig::GetSystemDataBases() {
  FSystemDataBases->Clear();
  TStringList files;
  FindFiles(ExcludeTrailingPathDelimiter(GetConfigSystem()->GetConfigFolder()), QStringLiteral("*.CON"), files,
            false);
  for (int i = 0; i < files.Count(); ++i) {
    const QString name = ExtractFileName(files[i]);
    // The cut is at the first dot, not the last: "North.Old.CON" is listed as "North".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    FSystemDataBases->Add(dot < 0 ? name : name.left(dot));
  }
  return FSystemDataBases.get();
}

bool TGClass_QuarloConfig::CanEditDictionary(const QString& Desc) const {
  if (GetConfigSystem()->SystemEdit) return true;
  return GetConfigDictionaryEdit()->CanEditDictionary(Desc);
}

void TGClass_QuarloConfig::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
  // Opens the file on demand, so a value can be written before ReadQuarloIni has run.
  if (!FIniFile) FIniFile = std::make_unique<TExtIniFile>(FQuarloIniFileName);
  FIniFile->WriteString(Section, Ident, Value);
}

void TGClass_QuarloConfig::SaveQuarloIniFile(const QString& /*FileName*/) {
  if (FIniFile) FIniFile->UpdateFile();
}

// ---------------------------------------------------------------------------------------

TGClass_QuarloConfig* QuarloConfig() { return g_config.get(); }

// The old object is freed first and the new one is published only at the end. QuarloConfig()
// therefore returns nullptr while Prepare and ReadQuarloIni run, and code reached from them must
// not depend on it.
void InitQuarloConfig(const QString& ProgramDataFolder) {
  g_config.reset();
  auto config = TGClass_QuarloConfig::CreateRoot();
  config->Prepare(ProgramDataFolder);
  config->ReadQuarloIni();
  InitLocaleDateOrder();
  // Every date the system formats takes the two-digit day and month in the locale's order;
  // the rest of the locale's settings stay as they are.
  TFormatSettings fs = FormatSettings();
  // Only this field of the copy changes; the result goes to the configuration, whose private
  // member is reachable through the friend declaration, and to the process-wide settings.
  fs.ShortDateFormat = LocaleDatePattern();
  config->FFormatSettings = fs;
  SetFormatSettings(fs);
  g_config = std::move(config);
}

void DoneQuarloConfig() {
  g_config.reset();
  // Clears the process-wide folder as well, which would otherwise outlive the configuration that
  // set it.
  SetProgramDataFolder(QString());
}
