// The project-manager table LOCPRMGR of a project database (its structure, one project's
// row, new projects' parameters and identifiers) and the project list read from it with the
// per-user list settings.
#include "base/Clock.h"
#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Text.h"
#include "base/SignRecords.h"
#include "base/StoredDates.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDatabase.h"

namespace {
const QString kPRJMGR = QStringLiteral("LOCPRMGR");
const QString kDescriptor = QStringLiteral("PRJMGR");
const char* const kExtendedColumns[] = {"PRJ_REPORT", "PRJ_TITLE",  "PRJ_CLIENT", "PRJ_GEOPOS",
                                        "PRJ_RQCLNT", "PRJ_RQCONT", "PRJ_RQLTP"};

TQuarloPtr<TGClass_TableStructure> SystemProjectManagerCopy() {
  const TGClass_TableStructure* s = SharedSystemStructures().GetSystemStructure(kDescriptor);
  if (!s) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {kDescriptor}, EC_DataStructureError);
  auto copy = TGClass_TableStructure::CreateRoot();
  copy->AssignClass(const_cast<TGClass_TableStructure*>(s));
  return copy;
}

void AddGUIDField(TGClass_TableStructure& AStructure) {
  AStructure.FieldDefs()->AddTextFieldDef(QStringLiteral("QUARLOGUID"), 38)->SetHasIndex(true);
}

bool IsProjectIDChar(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

// The list settings of a database stand in the key "Database", in the section of its name.
const QString kSettingsKey = QStringLiteral("Database");

// Runs AWork as a read that cannot write: a read-only transaction where the server has one,
// query_only on SQLite; the transaction is rolled back afterwards. Inside a transaction
// that is already open the read runs as it is.
void RunReadOnly(TQXOBASDatabase& ALink, const std::function<void()>& AWork) {
  if (ALink.InTransaction()) {
    AWork();
    return;
  }
  const TQXO_ProviderType provider = ALink.ProviderType();
  if (provider == ProviderType_MySQL) ALink.QXO_FDC_ExecuteScalar(QStringLiteral("SET TRANSACTION READ ONLY"));
  if (provider == ProviderType_SQLite) ALink.QXO_FDC_ExecuteScalar(QStringLiteral("PRAGMA query_only = ON"));
  auto restore = [&] {
    if (provider == ProviderType_SQLite) ALink.QXO_FDC_ExecuteScalar(QStringLiteral("PRAGMA query_only = OFF"));
  };
  try {
    ALink.QXO_BeginTransaction();
    try {
      if (provider == ProviderType_PostGre || provider == ProviderType_Oracle || provider == ProviderType_Firebird)
        ALink.QXO_FDC_ExecuteScalar(QStringLiteral("SET TRANSACTION READ ONLY"));
      AWork();
    } catch (...) {
      ALink.QXO_RollbackTransaction();
      throw;
    }
    ALink.QXO_RollbackTransaction();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}
}  // namespace

void CheckProjectListWhere(const QString& AWhere, TQXO_ProviderType AProvider) {
  // The administrator's condition is taken as written and checked by the database; only a
  // statement end or a comment mark outside its string literals and quoted names is refused.
  // Literals and names are read by the quoting of the server the condition goes to: each
  // server's own forms (PostgreSQL's E'...' with its backslashes and $tag$...$tag$, the
  // bracketed names of SQL Server, Access and SQLite, MariaDB's backticks); a mark that may
  // open a form this check does not read is refused.
  const bool pg = AProvider == ProviderType_PostGre;
  const bool brackets =
      AProvider == ProviderType_MSSQLServer || AProvider == ProviderType_MSAccess || AProvider == ProviderType_SQLite;
  const bool backticks = AProvider == ProviderType_MySQL || AProvider == ProviderType_SQLite;
  const bool unknown = AProvider == ProviderType_Unknown;
  const qsizetype n = AWhere.size();
  const auto refuse = [](const QString& AMark) {
    throw EQuarloError::CreateResFmt(QX_ProjectListWhereRefused, {AMark}, EC_QXO_Error);
  };
  // A character of a name as the server's lexer reads it: PostgreSQL (and SQLite, MariaDB)
  // take every character beyond ASCII into a name, whatever it is (a currency sign, a
  // no-break space, a combining mark), not only letters and digits.
  const auto wordChar = [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'$' || u >= 0x80;
  };
  // Where the last dollar-quoted string ended: its closing "$" ends a token, it begins no name.
  qsizetype dollarEnd = -1;
  // Whether the character before position AAt belongs to a name (a token goes on there).
  const auto inName = [&](qsizetype AAt) { return AAt >= 1 && AAt != dollarEnd && wordChar(AWhere[AAt - 1]); };
  // Whether the letter before position AAt stands alone as a prefix of a literal.
  const auto prefixed = [&](qsizetype AAt, QChar ALetter) {
    return AAt >= 1 && AWhere[AAt - 1].toUpper() == ALetter && !inName(AAt - 1);
  };
  // Oracle's and Firebird's alternative quoting (q'[...]', Nq'[...]') closes on another mark;
  // where the server is not known it may be either of them. A quote right after a "q" is
  // refused there whatever stands before it: what those servers take into a name differs.
  const bool qQuotes = AProvider == ProviderType_Oracle || AProvider == ProviderType_Firebird || unknown;
  qsizetype i = 0;
  while (i < n) {
    const QChar c = AWhere[i];
    if (c == u'\'' || c == u'"' || (c == u'`' && (backticks || unknown))) {
      // PostgreSQL's escape strings take a backslash before any character, the quote too.
      const bool escapes = pg && c == u'\'' && prefixed(i, u'E');
      // After a digit the "E" may end a number (older servers then read an escape string)
      // or a name: that reading is not taken.
      if (pg && c == u'\'' && i >= 2 && AWhere[i - 1].toUpper() == u'E' && AWhere[i - 2].isDigit())
        refuse(QStringLiteral("E'"));
      if (qQuotes && c == u'\'' && i >= 1 && AWhere[i - 1].toUpper() == u'Q') refuse(QStringLiteral("q'"));
      qsizetype j = i + 1;
      bool closed = false;
      while (j < n) {
        const QChar d = AWhere[j];
        if (escapes && d == u'\\') {
          j += 2;
          continue;
        }
        // Where the server is not known, a backslash might take the quote after it.
        if (unknown && d == u'\\') refuse(QStringLiteral("\\"));
        if (d == c) {
          if (j + 1 < n && AWhere[j + 1] == c) {  // a doubled quote stays inside
            j += 2;
            continue;
          }
          closed = true;
          break;
        }
        ++j;
      }
      // An unterminated literal would take the rest of the statement into it.
      if (!closed) refuse(QString(c));
      i = j + 1;
      continue;
    }
    if (c == u'[' && brackets) {
      qsizetype j = i + 1;
      bool closed = false;
      while (j < n) {
        if (AWhere[j] == u']') {
          if (j + 1 < n && AWhere[j + 1] == u']') {
            j += 2;
            continue;
          }
          closed = true;
          break;
        }
        ++j;
      }
      if (!closed) refuse(QStringLiteral("["));
      i = j + 1;
      continue;
    }
    // A "$" after a digit may follow a number (a dollar quote then) or stand in a name.
    if (c == u'$' && pg && i >= 1 && AWhere[i - 1].unicode() >= u'0' && AWhere[i - 1].unicode() <= u'9')
      refuse(QStringLiteral("$"));
    if (c == u'$' && pg && !inName(i)) {
      // A dollar-quoted string: $$...$$ or $tag$...$tag$ (the tag a name without "$" that
      // does not begin with a digit); any other "$" (a parameter) is refused. A "$" right
      // after a character of a name is a part of that name, as the server reads it.
      qsizetype j = i + 1;
      const auto tagChar = [&](QChar d, bool AFirst) {
        const char16_t u = d.unicode();
        return wordChar(d) && u != u'$' && (!AFirst || u < u'0' || u > u'9');
      };
      while (j < n && tagChar(AWhere[j], j == i + 1)) ++j;
      if (j >= n || AWhere[j] != u'$') refuse(QStringLiteral("$"));
      const QString tag = AWhere.mid(i, j - i + 1);
      const qsizetype close = AWhere.indexOf(tag, j + 1);
      if (close < 0) refuse(tag);
      i = close + tag.size();
      dollarEnd = i;
      continue;
    }
    if (unknown && (c == u'[' || c == u'$' || c == u'\\')) refuse(QString(c));
    for (const char* mark : {";", "--", "/*", "*/", "#"})
      if (QStringView(AWhere).mid(i).startsWith(QLatin1String(mark))) refuse(QString::fromLatin1(mark));
    ++i;
  }
}

// --- the project-manager table

bool TGClass_Database::HasBRASKEProjectManager() const {
  if (ForceExtendedProjectManager) return true;
  TGClass_QuarloConfig* config = QuarloConfig();
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (config && registration && config->ConfigDatabase() && config->ConfigDatabase()->GeotechnicalProjectDialog &&
      registration->HasRegistrationItem(QStringLiteral("Q1GEOZON"))) {
    try {
      registration->LoadStreamDictionary(QStringLiteral("RQZZDICO"));
    } catch (const std::exception&) {
      // The contractor dictionary is optional for the project manager itself.
    }
    return true;
  }
  return false;
}

TGClass_TableStructure* TGClass_Database::ProjectManagerStructure() const {
  return FDatabaseStructures ? FDatabaseStructures->TableStructureByDescriptor(kDescriptor) : nullptr;
}

void TGClass_Database::PRJMAN_ExtendTableBraskE(TGClass_TableStructure& AStructure) {
  TGClass_FieldDefs* defs = AStructure.FieldDefs();
  if (defs->HasExtendPrMgr_BraskE()) return;
  defs->ExtendPrMgr_BraskE();
  TQXO_DF_TabDef fields;
  defs->AssignToDFTabDef(fields);
  for (const char* column : kExtendedColumns) Link().AlterTableAddField(kPRJMGR, fields, QString::fromLatin1(column));
}

bool TGClass_Database::PRJMAN_CheckTable() {
  if (ProjectManagerStructure()) return true;
  try {
    TQXOBASDatabase& link = Link();
    auto copy = SystemProjectManagerCopy();
    const TCheckTableOptions options = ctopt(ctopt_ExpandStructure) | ctopt(ctopt_AllowAlternateOrder);
    TableDB_CheckTableInDB(link, kPRJMGR, tddl_Check, *copy->FieldDefs(), options, QString());
    if (HasBRASKEProjectManager() && !copy->FieldDefs()->HasExtendPrMgr_BraskE()) {
      PRJMAN_ExtendTableBraskE(*copy);
      TableDB_CheckTableInDB(link, kPRJMGR, tddl_Check, *copy->FieldDefs(), options, QString());
    }
    TQXO_DF_TabDef physical;
    copy->FieldDefs()->AssignToDFTabDef(physical);
    FDatabaseStructures->AddDatabaseStructure(*copy, physical, false);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TGClass_Database::PRJMAN_Prepare() {
  if (PRJMAN_CheckTable()) return;
  try {
    TQXOBASDatabase& link = Link();
    auto copy = SystemProjectManagerCopy();
    bool created = false;
    if (HasBRASKEProjectManager()) {
      try {
        copy->FieldDefs()->ExtendPrMgr_BraskE();
        AddGUIDField(*copy);
        TableDB_CheckTableInDB(link, kPRJMGR, tddl_Create, *copy->FieldDefs(), ctopt(ctopt_ExpandStructure), QString());
        created = true;
      } catch (const std::exception&) {
        copy = SystemProjectManagerCopy();
      }
    }
    if (!created) {
      AddGUIDField(*copy);
      TableDB_CheckTableInDB(link, kPRJMGR, tddl_Create, *copy->FieldDefs(),
                             ctopt(ctopt_ExpandStructure) | ctopt(ctopt_AllowAlternateOrder), QString());
    }
    TQXO_DF_TabDef physical;
    copy->FieldDefs()->AssignToDFTabDef(physical);
    FDatabaseStructures->AddDatabaseStructure(*copy, physical, false);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, 1984, {}, EC_DataStructureError);
  }
}

void TGClass_Database::PRJMAN_ProjectRecord(TExeCmdAction ACmdAction, const TGClass_ProjectParams& AProjectParams,
                                            const TGClass_FieldDefs& AFields, TQXO_DF_DataRecord& ARecord) const {
  auto set = [&](const QString& AColumn, const QString& AValue) {
    const int i = AFields.FindFieldIndex(AColumn);
    if (i >= 0) ARecord.SetStringValue(i, AValue);
  };
  set(QStringLiteral("PRJ_ID"), AProjectParams.GetPrjID());
  if (ACmdAction == tecmd_delete) return;
  set(QStringLiteral("PRJ_NAME"), AProjectParams.PrjName());
  set(QStringLiteral("PRJ_ALIAS"), AProjectParams.PrjAlias());
  set(QStringLiteral("PRJ_TYPE"), QStringLiteral("P"));
  set(QStringLiteral("PRJ_OPT"), QString::number(quint32(AProjectParams.PrjOptions())));
  set(QStringLiteral("PRJ_USER"), AProjectParams.PrjAuthor());
  set(QStringLiteral("PRJ_DATE"), DateToStoredText(AProjectParams.PrjCreateDate()));
  set(QStringLiteral("PRJ_PATH"), AProjectParams.PrjDatabaseName());
  set(QStringLiteral("QUARLOGUID"), AProjectParams.PrjGUID());
  const TGClass_StringList* enhanced = AProjectParams.EnhancedProjectParams();
  const int path = AFields.FindFieldIndex(QStringLiteral("PRJ_PATH"));
  if (enhanced->Count() == 0 || path < 0) return;
  int parameter = 0;
  for (int i = path + 1; i < AFields.Count() && parameter < enhanced->Count(); ++i) {
    if (SameText(AFields.GetFieldName(i), QStringLiteral("QUARLOGUID"))) continue;
    ARecord.SetStringValue(i, enhanced->GetString(parameter++));
  }
}

void TGClass_Database::PRJMAN_HandleProjectParams(TExeCmdAction ACmdAction, const TGClass_ProjectParams& AProjectParams) {
  TGClass_TableStructure* s = ProjectManagerStructure();
  if (!s) return;
  TQXO_DF_TabDef fields;
  s->FieldDefs()->AssignToDFTabDef(fields);
  TQXO_DF_DataRecord record;
  PRJMAN_ProjectRecord(ACmdAction, AProjectParams, *s->FieldDefs(), record);
  try {
    Link().IDCMD_RecordActionExecute(ACmdAction, &record, kPRJMGR, QStringLiteral("PRJ_ID"), fields, -1, false);
  } catch (const std::exception& e) {
    if (ACmdAction != tecmd_insert) throw;
    ReRaiseWithDetailRes(e, 2, 2685, {Link().QXO_GetSchemaTabName(kPRJMGR)}, EC_QXO_Error);
  }
}

bool TGClass_Database::PRJMAN_PrepareProjectParams(TGClass_ProjectParams& ProjectParams, const QString& AID,
                                                   const QString& AName, const QString& AAutor, const QString& AAlias,
                                                   const QString& AReport, const QString& ATitle, const QString& AClient,
                                                   const QString& AGeoPos, const QString& ARQZZClient,
                                                   const QString& ARQZZContractor, const QString& ARQZZLTP,
                                                   QString& ErrorMsg) {
  ErrorMsg.clear();
  const QString id = AID.isEmpty() ? PRJMAN_GeneratePrjID() : AID;
  bool valid = id.size() == 6;
  for (QChar c : id) valid = valid && IsProjectIDChar(c);
  if (!valid) {
    ErrorMsg = ResStr(2005);
    return false;
  }
  ProjectParams.SetPrjID(id);
  const bool extended = HasBRASKEProjectManager();
  if (!PRJMAN_CheckProjectTexts(AName, AAutor, ErrorMsg)) return false;
  ProjectParams.SetPrjName(AName);
  ProjectParams.SetPrjAuthor(AAutor);
  ProjectParams.SetPrjAlias(AAlias);
  ProjectParams.SetPrjOptions(0);
  ProjectParams.SetPrjCreateDate(Now());
  ProjectParams.SetPrjDatabaseName(DatabaseName());
  ProjectParams.SetPrjGUID(NewGuidText());
  TGClass_StringList* enhanced = ProjectParams.EnhancedProjectParams();
  enhanced->Clear();
  if (extended)
    for (const QString& v : {AReport, ATitle, AClient, AGeoPos, ARQZZClient, ARQZZContractor, ARQZZLTP})
      enhanced->AddString(v);
  return true;
}

bool TGClass_Database::PRJMAN_CheckProjectTexts(const QString& AName, const QString& AAutor, QString& ErrorMsg) const {
  if (AName.trimmed().isEmpty()) {
    ErrorMsg = ResStr(HasBRASKEProjectManager() ? 5296 : 2007);
    return false;
  }
  if (AAutor.trimmed().isEmpty()) {
    ErrorMsg = ResStr(2008);
    return false;
  }
  return true;
}

bool TGClass_Database::PRJMAN_ProjectRegistered(const QString& PrjID) {
  return !ProjectManagerStructure() || PRJMAN_PrjIdExists(PrjID);
}

bool TGClass_Database::PRJMAN_PrjIdExists(const QString& PrjID) {
  TQXOBASDatabase& link = Link();
  // The identifier goes in as a bound parameter.
  TQXOTable rows;
  rows.FieldDefs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 38, 0, ftString, 0});
  rows.AppendRecord(1)->SetStringValue(0, PrjID);
  link.ReadTableContent(QStringLiteral("SELECT COUNT(PRJ_ID) FROM ") + link.QXO_GetSchemaTabName(kPRJMGR) +
                            QStringLiteral(" WHERE PRJ_ID = :P0"),
                        rows, 0);
  return rows.RecordCount() > 0 && rows.Record(0)->GetStringValue(0).toLongLong() > 0;
}

void TGClass_Database::PRJMAN_PrjIdExist(const QString& PrjID) {
  try {
    if (PRJMAN_PrjIdExists(PrjID)) throw EQuarloError::CreateResFmt(1986, {PrjID});
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, 1987, {kPRJMGR}, EC_QXO_Error);
  }
}

// --- the list settings

bool TGClass_Database::PRJMAN_GetShowProjectList() const {
  return RegReadBool(kSettingsKey, DatabaseName(), QStringLiteral("ShowProjectList"), true);
}

qint32 TGClass_Database::PRJMAN_GetOrder() const {
  const qint32 o = RegReadInteger(kSettingsKey, DatabaseName(), QStringLiteral("ProjectListOrder"), 1);
  return (o == 0 || o == 1 || o == 2 || o == 5 || o == 6) ? o : 1;
}

qint32 TGClass_Database::PRJMAN_GetCaption() const {
  return RegReadInteger(kSettingsKey, DatabaseName(), QStringLiteral("ProjectListVisual"), 1);
}

QString TGClass_Database::PRJMAN_GetWhere() const {
  try {
    return RegReadString(kSettingsKey, DatabaseName(), QStringLiteral("ProjectListWhere"), QString());
  } catch (const std::exception&) {
    return QString();
  }
}

QString TGClass_Database::PRJMAN_GetVisDef() const {
  try {
    return RegReadString(kSettingsKey, DatabaseName(), QStringLiteral("VisualDefinition"), QString());
  } catch (const std::exception&) {
    return QString();
  }
}

QString TGClass_Database::PRJMAN_GetQOMNodeText(const TGClass_ProjectParams& ProjectParams) const {
  const QString date = DateToStoredText(ProjectParams.PrjCreateDate());
  QString d = PRJMAN_GetVisDef();
  if (d.isEmpty()) {
    switch (PRJMAN_GetCaption()) {
      case 0: return ProjectParams.ListedPrjID();
      case 2: return ProjectParams.PrjAlias();
      case 5: return ProjectParams.PrjAuthor();
      case 6: return date;
      default: return ProjectParams.PrjName();
    }
  }
  d.replace(ResStr(2050), ProjectParams.ListedPrjID());
  d.replace(ResStr(2052), ProjectParams.PrjAlias());
  d.replace(ResStr(2051), ProjectParams.PrjName());
  d.replace(ResStr(2053), date);
  d.replace(ResStr(2810), ProjectParams.PrjAuthor());
  const TGClass_StringList* enhanced = ProjectParams.EnhancedProjectParams();
  // From ten down, so that "ExtInfo10" is not read as "ExtInfo1" followed by "0".
  for (int i = 10; i >= 1; --i)
    d.replace(QStringLiteral("ExtInfo") + QString::number(i), i <= enhanced->Count() ? enhanced->GetString(i - 1) : QString());
  return d;
}

// --- the project list

void TGClass_Database::PRJMAN_ReadProjectList(TGClass_ProjectList& AProjectList, bool IgnoreDBProp,
                                              bool IgnoreConfigWhere) {
  if (!IgnoreDBProp && !PRJMAN_GetShowProjectList()) return;
  // The busy cursor for the length of the read, also when it fails.
  struct TBusy {
    TBusy() { BeginWaitCursor(); }
    ~TBusy() { EndWaitCursor(); }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
  } const busy;
  PRJMAN_ReadProjectManagerTable(AProjectList, IgnoreConfigWhere);
}

void TGClass_Database::PRJMAN_FillProjectListView(TGE_CustomListViewHandler* ListViewHandler) {
  auto list = TGClass_ProjectList::CreateRoot();
  PRJMAN_ReadProjectList(*list, true, true);
  list->ListViewUI_BuildDesc(ListViewHandler, 1, QString());
}

QString TGClass_Database::PRJMAN_GetProjectListSource() {
  const QString configured = FQXODatabase ? FQXODatabase->ProjectListDataSource() : QString();
  if (!configured.isEmpty() && SameText(configured, QStringLiteral("NULL"))) return QString();
  const QString name = configured.isEmpty() ? kPRJMGR : configured;
  // The administrator's name becomes the table name of the SELECT as written: a table, or a
  // schema and a table joined by "." (then taken without the connection's owner, and checked
  // by the database when it is read). Anything else is refused with the setting named.
  if (!IsValidQualifiedSQLName(name)) {
    EQuarloError error = EQuarloError::CreateResFmt(30041, {name}, EC_QXO_Error);
    error.SetMessage(error.Message() + QStringLiteral("\r\n") + ResStrFmt(2829, {QStringLiteral("ProjectListDataSource")}));
    throw error;
  }
  if (ProjectManagerStructure()) return name;
  if (name.contains(u'.')) return name;
  if (!configured.isEmpty()) {
    if (TABLE_Exists(name)) {
      PRJMAN_Prepare();
      return name;
    }
    EQuarloError error = EQuarloError::CreateStr(
        ResStrFmt(1882, {name, DatabaseName()}) + QStringLiteral("\r\n") + ResStr(1879) + QStringLiteral("\r\n") +
        ResStrFmt(2829, {QStringLiteral("ProjectListDataSource")}));
    if (const auto& show = QuarloUIBridge().UIOnShowException()) {
      show(error);
      return QString();
    }
    throw error;
  }
  if (TABLE_Exists(kPRJMGR)) {
    PRJMAN_Prepare();
    return kPRJMGR;
  }
  return QString();
}

void TGClass_Database::PRJMAN_ReadProjectManagerTable(TGClass_ProjectList& AProjectList, bool IgnoreConfigWhere) {
  AProjectList.FreeAll();
  const QString source = PRJMAN_GetProjectListSource();
  if (source.isEmpty()) return;
  auto table = TGClass_Table::CreateRoot();
  if (!TABLE_SetStructureFromDatabaseStructure(kDescriptor, *table)) return;
  TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  const qint32 order = PRJMAN_GetOrder();
  const QString orderField = fields->GetFieldName(order);
  const QString where = IgnoreConfigWhere ? QString() : PRJMAN_GetWhere();
  TQXOBASDatabase& link = Link();
  try {
    if (!where.isEmpty()) CheckProjectListWhere(where, link.DialectProvider());
    QString sql;
    if (source.contains(u'.')) {
      sql = QStringLiteral("SELECT * FROM ") + source;
      if (!where.isEmpty()) sql += QStringLiteral("  WHERE ") + where;
      if (!orderField.isEmpty()) sql += QStringLiteral("  ORDER BY ") + orderField;
    } else {
      link.QXO_CreateSimpleSelect(source, false, QStringLiteral("*"), where, orderField, sql);
    }
    // The condition is the administrator's text: the server itself refuses a second statement
    // in it (whatever the check above read), and the read cannot write.
    TQXOOneStatementReads oneStatement(link);
    RunReadOnly(link, [&] { TableDB_ReadTableContent(link, sql, *table, rtcoo(rtcoo_AllowAlternateOrder)); });
    if (table->RecordCount() > 0) {
      auto col = [&](const char* AName) { return fields->FindFieldIndex(QString::fromLatin1(AName)); };
      const int cID = col("PRJ_ID"), cOpt = col("PRJ_OPT"), cName = col("PRJ_NAME"), cAlias = col("PRJ_ALIAS"),
                cUser = col("PRJ_USER"), cDate = col("PRJ_DATE"), cGUID = col("QUARLOGUID"), cPath = col("PRJ_PATH");
      const bool extended = HasBRASKEProjectManager();
      for (int r = 0; r < table->RecordCount(); ++r) {
        const TGClass_Record* row = table->GetRecord(r);
        auto value = [&](int AColumn) { return AColumn < 0 ? QString() : row->GetValue(AColumn); };
        // The id keeps its stored form: every statement on the project takes it so. The
        // padded, upper-case form is the one the list shows and the one the user rights name.
        const QString id = value(cID);
        NoteProjectID(id);  // hidden ones too: their objects' identifiers are read with it
        const QString listed = ListedProjectID(id);
        const qint32 options = FUserRights->CheckProjectOptions(listed, cOpt < 0 ? 0 : row->GetValueInt(cOpt));
        if (FUserRights->CheckProjectHidden(listed, options)) continue;
        TGClass_ProjectParams* params = AddItemOf<TGClass_ProjectParams>(&AProjectList);
        // Ordered by date, the newest project comes first.
        if (order == 6) AProjectList.MoveItem(AProjectList.Count() - 1, 0);
        params->SetPrjID(id);
        params->SetPrjOptions(quint32(options));
        const QString name = value(cName);
        params->SetPrjName(name.isEmpty() ? QStringLiteral("???") : name);
        params->SetPrjAlias(value(cAlias));
        params->SetPrjAuthor(value(cUser));
        params->SetPrjCreateDate(StoredDateToDate(value(cDate)));
        params->SetPrjGUID(value(cGUID));
        params->SetPrjDatabaseName(DatabaseName());
        try {
          TGClass_StringList* enhanced = params->EnhancedProjectParams();
          if (extended) {
            for (const char* c : kExtendedColumns) enhanced->AddString(value(col(c)));
          } else if (cPath >= 0) {
            for (int i = cPath + 1; i < fields->Count(); ++i)
              if (i != cGUID) enhanced->AddString(value(i));
          }
        } catch (const std::exception&) {
          // The additional parameters are optional.
        }
        if (!params->HasPrjID(id)) params->PrjIDs()->AddString(id);
      }
    }
  } catch (const std::exception& e) {
    if (!where.isEmpty()) ReRaiseWithDetailRes(e, 1, 2808, {}, EC_QXO_Error);
    if (source.contains(u'.')) ReRaiseWithDetailRes(e, 2, 2829, {QStringLiteral("ProjectListDataSource")}, EC_QXO_Error);
    throw;
  }
  PRJMAN_AddProjectIDsByGUID(AProjectList);
}

void TGClass_Database::PRJMAN_AddProjectIDsByGUID(TGClass_ProjectList& AProjectList) {
  TQXOBASDatabase& link = Link();
  const QString R = link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString M = link.QXO_GetSchemaTabName(kPRJMGR);
  const QString sql = QStringLiteral("Select result.* from (select ") + R + QStringLiteral(".PRJ_ID, ProjectGUID from ") +
                      R + QStringLiteral(" group by ") + R + QStringLiteral(".PRJ_ID,ProjectGUID) result left join ") + M +
                      QStringLiteral(" on ") + M + QStringLiteral(".QUARLOGUID=result.ProjectGUID WHERE result.PRJ_ID <> ") +
                      M + QStringLiteral(".PRJ_ID");
  TQXOTable rows;
  rows.FieldDefs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 6, 0, ftString, 0});
  rows.FieldDefs.Add({QStringLiteral("ProjectGUID"), quardft_Text, 38, 0, ftString, 1});
  link.ReadTableContent(sql, rows, 0);
  for (int r = 0; r < rows.RecordCount(); ++r) {
    const TQXO_DF_DataRecord& row = *rows.Record(r);
    TGClass_ProjectParams* params = AProjectList.FindProjectParamsByGUID(row.GetStringValue(1));
    if (!params) continue;
    const QString id = row.GetStringValue(0);
    if (!params->HasPrjID(id)) {
      params->PrjIDs()->AddString(id);
      NoteProjectID(id);
    }
  }
}
