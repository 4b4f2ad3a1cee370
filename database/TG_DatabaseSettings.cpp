/*
 * Holds the settings of a database connection and fills them from a section of an ini file. A
 * connection text goes in through a setter that normalizes its braces and is read back through the
 * splitter, so the two must keep the same brace rule; an ADO text is first rewritten to the FDC
 * form. The section is also kept as one text without the reserved names, from which the parameter
 * list is rebuilt whenever it is asked for. Reading a section sets the connection and flags first,
 * then the DDL child and the document rules.
 */
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "database/TG_GQWhere.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "config/Quarlo.ConfigClasses.h"
#include "config/TG_DatabaseSettingsDocuments.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_UsersAndGroups.h"
#include "database/TG_DatabaseSettingsDDL.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
const QString kDefaultParamDateFormat = QStringLiteral("#mm/dd/yyyy#");

// Entries with these names are kept out of the compatibility text. AutoOpen, QOMGroup and Owner,
// for example, are read by ReadFromConfigFile straight from the ini section. A name added here can
// no longer be found through ConfigParam.
const char* const kReservedNames[] = {"ADOConnection",     "FireDACConnection",      "AutoOpen",
                                      "HideLocationTypes", "HideEmptyLocationTypes", "HideMesPointTypes",
                                      "HideEmptyMesPointTypes", "HideDBSysQueries", "PasswordEncrypt",
                                      "QOMGroup",          "Owner"};

// The lines of AText (CR LF, LF or CR) without any entry of a reserved name: a second
// "FireDACConnection=" line must not become readable as a configuration value.
QString RemoveReservedNames(const QString& AText) {
  TStringList lines;
  lines.SetText(AText);
  for (const char* name : kReservedNames) {
    const QString reserved = QString::fromLatin1(name);
    // The search is repeated after each deletion, since a name can occur more than once and Delete
    // moves the later lines up.
    for (int idx = lines.IndexOfName(reserved); idx >= 0; idx = lines.IndexOfName(reserved)) lines.Delete(idx);
  }
  return lines.Text();
}
}  // namespace

// Returns the entries trimmed, without empty ones and with their braces still on:
// "Server=a;;Password={x;y}" gives "Server=a" and "Password={x;y}". A brace that is never closed
// takes the rest of the text into its entry.
QStringList SplitConnectionString(const QString& AConnectionString) {
  // A value in braces runs to its closing brace: a ";" inside it is part of the value.
  QStringList items;
  QString item;
  bool braced = false;
  for (const QChar c : AConnectionString) {
    if (braced) {
      item += c;
      if (c == u'}') braced = false;
      continue;
    }
    if (c == u';') {
      if (!item.trimmed().isEmpty()) items.append(item.trimmed());
      item.clear();
      continue;
    }
    if (c == u'{') {
      // A brace opens a value only right after the first "=", blanks aside; in "A=x{y;z" it is an
      // ordinary character and the entry ends at the ";".
      const qsizetype eq = item.indexOf(u'=');
      braced = eq >= 0 && item.mid(eq + 1).trimmed().isEmpty();
    }
    item += c;
  }
  if (!item.trimmed().isEmpty()) items.append(item.trimmed());
  return items;
}

// The first entry of the name wins, whatever its case. Only the first "=" divides name from value,
// so a value may hold more of them. A missing name and an empty value both give an empty string,
// so a caller cannot tell them apart by isEmpty.
QString ConnectionStringParam(const QString& AConnectionString, const QString& AName) {
  for (const QString& item : SplitConnectionString(AConnectionString)) {
    const qsizetype eq = item.indexOf(u'=');
    if (eq < 0) continue;
    if (!SameText(item.left(eq).trimmed(), AName)) continue;
    const QString value = item.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(u'{') && value.endsWith(u'}')) return value.mid(1, value.size() - 2);
    return value;
  }
  return QString();
}

void TGClass_DatabaseSettings::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FQXODatabasePointer = nullptr;
  FDisplayName.clear();
  FUserRegistry = false;
  FDBConfigFile.clear();
  FParamDateFormat = kDefaultParamDateFormat;
  FSysQueryOwner = QStringLiteral("SYSTEM");
  FObjOwnerWSLogin = false;
  FProjectListDataSource.clear();
  FStatusFlag = 0;
  FAutoOpenMethodID = 0;
  FAllowedObjectTypes.clear();
  FLoginProc.clear();
  FLocLoadProc.clear();
  FLocEditProc.clear();
}

void TGClass_DatabaseSettings::FreeRuntime() {
  FConfigParams.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_DatabaseSettings::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* src = QuarloDynCast<TGClass_DatabaseSettings>(Source)) {
    FUserRegistry = src->FUserRegistry;
    FDisplayName = src->FDisplayName;
    ConfigParams().Clear();
    ConfigParams().AddStrings(src->ConfigParams());
  }
}

void TGClass_DatabaseSettings::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(11212);
}

QString TGClass_DatabaseSettings::GetUserClassName() { return ResStr(7666); }
qint32 TGClass_DatabaseSettings::GetImageIndex() { return 33; }

void TGClass_DatabaseSettings::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("DisplayName") << QStringLiteral("ConnectionString") << QStringLiteral("Schema")
        << QStringLiteral("QOMGroup") << QStringLiteral("AutoOpen") << QStringLiteral("HideLocationTypes")
        << QStringLiteral("HideEmptyLocationTypes") << QStringLiteral("HideMesPointTypes")
        << QStringLiteral("HideEmptyMesPointTypes");
}

TSTMIdf TGClass_DatabaseSettings::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  TSTMIdf idf;
  idf.STM_ID = QStringLiteral("Quarlo Database Connection Config");
  idf.STM_SVHi = idf.STM_LVHi = 1;
  idf.STM_SVLo = idf.STM_LVLo = 0;
  return idf;
}

QString TGClass_DatabaseSettings::ConnectionString() const { return GetPVPathString(1); }

// The result is a form that SplitConnectionString can read back, and passing it in again leaves it
// unchanged. "Password={a;b};Port={5432}" becomes "Password={a;b};Port=5432".
void TGClass_DatabaseSettings::SetConnectionString(const QString& AValue) {
  // Braces go, except around a value that holds a ";" (a password, say): without them the
  // value would end at its ";" and the rest would read as entries of their own.
  QString out;
  QString entry;        // the current entry so far (to see whether a "{" opens its value)
  qsizetype open = -1;  // where the braced value's text starts in out, or -1
  for (const QChar c : AValue) {
    if (open >= 0) {
      if (c != u'}') {
        if (c != u'{') out += c;
        continue;
      }
      // The value already stands in out without its braces; it is cut off from open on and put
      // back, in braces only when it holds a ";".
      const QString value = out.mid(open);
      out.truncate(open);
      out += value.contains(u';') ? u'{' + value + u'}' : value;
      // The characters of a braced value are not added to entry; this one marks the value as
      // begun, so that a second "{" in the same entry opens nothing.
      entry += u'x';
      open = -1;
      continue;
    }
    if (c == u'{') {
      const qsizetype eq = entry.indexOf(u'=');
      if (eq >= 0 && entry.mid(eq + 1).trimmed().isEmpty()) open = out.size();
      continue;
    }
    if (c == u'}') continue;
    out += c;
    entry = c == u';' ? QString() : entry + c;
  }
  SetPVPathString(1, out);  // an unclosed brace is dropped with the others
}

// An ADO text is converted before it is stored, hence the type is FDC afterwards. When the
// conversion throws, text and type stay as they were. For any other type the stored text is kept
// and only the type is set.
void TGClass_DatabaseSettings::SetConnectionString(TQXO_DataBaseType AConfiguredConnectionType,
                                                   const QString& AConnectionString) {
  if (AConfiguredConnectionType == ADO_DataBase)
    SetConnectionString(BuildFDCConnectionStringFromADO(AConnectionString));
  else if (AConfiguredConnectionType == FDC_DataBase)
    SetConnectionString(AConnectionString);
  SetDatabaseType(FDC_DataBase);
}

// "Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=db;User ID=sa" becomes
// "DRIVERID=MSSQL;Server=srv;Database=db;USER_NAME=sa". A provider that matches no prefix below
// yields the user and password alone.
QString TGClass_DatabaseSettings::BuildFDCConnectionStringFromADO(const QString& AADOConnectionString) {
  const QStringList items = SplitConnectionString(AADOConnectionString);
  if (items.isEmpty()) return QString();
  auto ado = [&](const char* name) { return ConnectionStringParam(AADOConnectionString, QString::fromLatin1(name)); };
  QList<QPair<QString, QString>> out;
  auto set = [&](const QString& name, const QString& value) {
    for (auto& entry : out)
      if (SameText(entry.first, name)) {
        entry.second = value;
        return;
      }
    out.append({name, value});
  };
  const QString p = ado("PROVIDER");
  auto starts = [&](const char* prefix) { return p.startsWith(QString::fromLatin1(prefix), Qt::CaseInsensitive); };
  if (starts("MICROSOFT.JET.OLEDB") || starts("MICROSOFT.ACE.OLEDB")) {
    set(QStringLiteral("DRIVERID"), QStringLiteral("MSACC"));
    set(QStringLiteral("Database"), ado("DATA SOURCE"));
    if (SameText(ado("MODE"), QStringLiteral("Share Deny Write")))
      set(QStringLiteral("ReadOnly"), QStringLiteral("True"));
  }
  if (starts("SQLOLEDB.1")) {
    set(QStringLiteral("DRIVERID"), QStringLiteral("MSSQL"));
    set(QStringLiteral("Server"), ado("DATA SOURCE"));
    set(QStringLiteral("Database"), ado("Initial Catalog"));
  }
  if (starts("ORAOLEDB.ORACLE.1") || starts("MSDAORA.1")) {
    set(QStringLiteral("DRIVERID"), QStringLiteral("ORA"));
    set(QStringLiteral("Database"), ado("DATA SOURCE"));
  }
  if (starts("OleSQLite.SQLiteSource.1")) {
    set(QStringLiteral("DRIVERID"), QStringLiteral("SQLite"));
    set(QStringLiteral("Database"), ado("DATA SOURCE"));
  }
  // The OLE DB provider for ODBC has no mapping here; message 10327 is raised before anything is
  // stored.
  if (starts("MSDASQL.1")) throw EQuarloError::CreateRes(10327, EC_QXO_Error);
  // An ADO text may write an empty value as a pair of double quotes; taken literally, the pair
  // would become the user name or the password.
  const QString twoQuotes = QStringLiteral("\"\"");
  const QString user = ado("USER ID");
  if (!user.isEmpty() && user != twoQuotes) set(QStringLiteral("USER_NAME"), user);
  const QString pw = ado("Password");
  if (!pw.isEmpty() && pw != twoQuotes) set(QStringLiteral("Password"), pw);
  QStringList parts;
  for (const auto& entry : out)
    if (!entry.second.isEmpty()) parts.append(entry.first + u'=' + entry.second);
  return parts.join(u';');
}

QString TGClass_DatabaseSettings::ConnectionParam(const QString& ParamName) const {
  return ConnectionStringParam(ConnectionString(), ParamName);
}

void TGClass_DatabaseSettings::TreeViewUI_CreateChildNodes() {
  TG_Quarlo* const children[] = {DDL(), UserRestrictions(), DocumentSettings()};
  for (TG_Quarlo* child : children)
    if (child) TreeViewUI_AddChildClass(child);
}

// The list comes back empty, without its earlier content, when there is no configuration or it has
// no groups.
void TGClass_DatabaseSettings::GetDatabaseGroups(TStringList& AList) const {
  AList.Clear();
  if (const TGClass_QuarloConfig* config = QuarloConfig())
    if (const TStringList* groups = config->SystemDatabasesGroups()) AList.AddStrings(*groups);
}

// Filtered on reading as well as on writing, so reserved entries stay hidden even in a stored text
// that did not pass through the setter.
QString TGClass_DatabaseSettings::CompatibilityString() const { return RemoveReservedNames(GetPVString(14)); }
void TGClass_DatabaseSettings::SetCompatibilityString(const QString& AValue) {
  SetPVString(14, RemoveReservedNames(AValue));
}

// Refills and returns the same list object at every call. An entry changed in the list alone is
// gone at the next call; to last, it has to go through SetCompatibilityString. FreeRuntime ends
// the life of a reference taken here.
TStringList& TGClass_DatabaseSettings::ConfigParams() {
  if (!FConfigParams) FConfigParams = std::make_unique<TStringList>();
  FConfigParams->SetText(CompatibilityString());
  return *FConfigParams;
}

QString TGClass_DatabaseSettings::ConfigParam(const QString& AName) { return ConfigParams().Values(AName); }

// With APriorityDDLOnly the connection and the flags stay untouched; the DDL words,
// ParamDateFormat and the document rules are read in both cases.
void TGClass_DatabaseSettings::ReadFromConfigFile(const TExtIniFile& AIniFile, const QString& ASectionName,
                                                  bool APriorityDDLOnly) {
  const QString& s = ASectionName;
  auto str = [&](const char* key, const QString& def = QString()) {
    return AIniFile.ReadString(s, QString::fromLatin1(key), def);
  };
  if (!APriorityDDLOnly) {
    QStringList entries;
    AIniFile.ReadSectionValues(s, entries);
    SetCompatibilityString(entries.join(QStringLiteral("\r\n")));
    // A connection text already stored wins over the file. Of the file's two forms the ADO one is
    // taken first.
    if (ConnectionString().isEmpty()) {
      const QString adoText = str("ADOConnection");
      const QString fdText = str("FireDACConnection");
      if (!adoText.isEmpty())
        SetConnectionString(ADO_DataBase, adoText);
      else if (!fdText.isEmpty())
        SetConnectionString(FDC_DataBase, fdText);
    }
    // The root macro may be written in any case in the ini file: with a core configuration
    // it is resolved to its program-data folder and folded in again as the stored macro.
    if (const TGClass_QuarloConfig* config = QuarloConfig()) {
      const QString folder = config->ConfigSystem()->GetProgramDataFolder();
      QString cs = ConnectionString();
      const QString macro = QStringLiteral("$%QUARLOROOT$");
      qsizetype at = 0;
      while ((at = cs.indexOf(macro, at, Qt::CaseInsensitive)) >= 0) {
        cs.replace(at, macro.size(), folder);
        // Going on behind the inserted folder ends the loop even if the folder's own path held the
        // macro text.
        at += folder.size();
      }
      SetConnectionString(cs);
    }
    SetQOMGroup(str("QOMGroup"));
    const QString owner = str("Owner");
    // Only the part before the first comma becomes the schema: "A,B" gives "A".
    SetSchema(owner.section(u',', 0, 0));
    if (SameText(str("ObjOwner", QStringLiteral("DBLOGIN")), QStringLiteral("WORKSTATIONLOGIN")))
      FObjOwnerWSLogin = true;
    FSysQueryOwner = str("SysQueryOwner", QStringLiteral("SYSTEM"));
    if (FSysQueryOwner.isEmpty()) FSysQueryOwner = QStringLiteral("SYSTEM");
    FProjectListDataSource = str("ProjectListDataSource");
    FStatusFlag = AIniFile.ReadInteger(s, QStringLiteral("StatusFlag"), 0);
    SetPVBoolean(4, AIniFile.ReadBool(s, QStringLiteral("AutoOpen"), false));
    FAutoOpenMethodID = AIniFile.ReadInteger(s, QStringLiteral("AutoOpenMethodID"), 0);
    SetPVBoolean(5, AIniFile.ReadBool(s, QStringLiteral("HideLocationTypes"), false));
    // The two HideEmpty flags default to true and the other flags read here to false, so a missing
    // key does not mean the same for each.
    SetPVBoolean(6, AIniFile.ReadBool(s, QStringLiteral("HideEmptyLocationTypes"), true));
    SetPVBoolean(7, AIniFile.ReadBool(s, QStringLiteral("HideMesPointTypes"), false));
    SetPVBoolean(8, AIniFile.ReadBool(s, QStringLiteral("HideEmptyMesPointTypes"), true));
    SetPVBoolean(9, AIniFile.ReadBool(s, QStringLiteral("HideDBSysQueries"), false));
    FAllowedObjectTypes = str("AllowedObjectTypes");
    FLoginProc = str("LoginProc");
    FLocLoadProc = str("LocLoadProc");
    FLocEditProc = str("LocEditProc");
  }
  TGClass_DatabaseSettingsDDL* ddl = DDL();
  // Ini keys in the order of the section reading; properties by their key.
  static const int kIniOrder[11] = {1, 2, 3, 4, 5, 8, 6, 7, 9, 10, 11};
  if (ddl)
    for (int prop : kIniOrder) {
      const QString key = TGClass_DatabaseSettingsDDL::DDLKey(prop);
      // A key absent from the section leaves its property as it is, while a key with an empty
      // value is still passed on.
      if (AIniFile.ValueExists(s, key)) ddl->SetUserDDL(prop, AIniFile.ReadString(s, key, QString()).trimmed());
    }
  FParamDateFormat = AIniFile.ValueExists(s, QStringLiteral("ParamDateFormat"))
                         ? AIniFile.ReadString(s, QStringLiteral("ParamDateFormat"), QString())
                         : kDefaultParamDateFormat;
  // A format written in doubled single quotes loses one at each end: "''yyyy-mm-dd''" becomes
  // "'yyyy-mm-dd'".
  if (FParamDateFormat.startsWith(QStringLiteral("''"))) FParamDateFormat = FParamDateFormat.mid(1).chopped(1);
  // Has to follow the loop above, as it asks about the DDL words just set.
  if (ddl) ddl->SetUserDefined(ddl->HasUserDDLSetting());
  // The document rules live in the same file. Their types are appended by each reading, so
  // the list is emptied first: reading the file again (as every open does) gives the same
  // list, not each type twice.
  if (TGClass_DatabaseSettingsDocuments* documents = DocumentSettings()) {
    if (TGClass_DatabaseSettingsDocTypes* types = documents->GetDatabaseSettingsDocTypes()) types->Clear();
    documents->ReadFromConfigFile(AIniFile);
  }
}

void RegisterDatabaseClasses() {
  const TQuarloRegistrationOnce once(&RegisterDatabaseClasses);
  // The guard is keyed on this function's address, and a call that is not due returns before any
  // class is registered.
  if (!once.Due()) return;
  RegisterConfigClasses();
  // The class table of the database layer.
  RegisterQuarloClassTable({
      {TGClass_DatabaseSettings::StaticClass()},
      {TGClass_DatabaseSettingsDDL::StaticClass()},
  });
  RegisterWhereTreeClasses();
}
