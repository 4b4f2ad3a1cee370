// The system information of a project database (SYS_SYSINFO with the database version),
// the cache of physical table names, tables from registered or system structures, the root
// folder of a file database and two SQL texts.
#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDatabase.h"

namespace {
const QString kSysInfoTable = QStringLiteral("QUARLO_SYS_SYSINFO");

// A cached name answers to ATableName when its table part is the same (letter case ignored)
// and a schema part, when it has one, is the connection's schema.
bool CachedNameMatches(const QString& ACached, const QString& ATableName, const QString& ASchema) {
  const qsizetype dot = ACached.lastIndexOf(u'.');
  const QString table = ATableName.section(u'.', -1);
  if (dot < 0) return SameText(ACached, table);
  if (!SameText(ACached.mid(dot + 1), table)) return false;
  QString schema = ASchema;
  if (schema.endsWith(u'.')) schema.chop(1);
  return !schema.isEmpty() && SameText(ACached.left(dot), schema);
}
}  // namespace

TQXOBASDatabase& TGClass_Database::Link() const {
  if (!FQXODatabase || !FQXODatabase->IsOpen())
    throw EQuarloError::CreateResFmt(31062, EC_QXO_Error, {DatabaseName()});  // "The database %s is not open."
  return *FQXODatabase;
}

// --- SQL and file texts

QString TGClass_Database::SQL_GetTableName(const QString& InTabName) const {
  return FQXODatabase ? FQXODatabase->QXO_GetSchemaPrefixTabName(InTabName) : TQXODatabase::QXO_GetPrefixTabName(InTabName);
}

void TGClass_Database::SQL_GetValueList(const QString& APrjID, const QString& Pool, const QString& TabField,
                                        const QString& Clausel, bool Distinct, TStringList& ValueList) {
  TQXOBASDatabase& link = Link();
  QString table, field;
  const qsizetype dot = TabField.indexOf(u'.');
  if (dot >= 0) {
    table = TabField.left(dot);
    field = TabField.mid(dot + 1);
  }
  const QString tableName = TQXODatabase::QXO_GetPrefixTabName(Pool + table);
  QString condition = APrjID.isEmpty() ? QString() : link.SQL_GetProjectIDCondition(APrjID);
  if (!Clausel.isEmpty())
    condition = condition.isEmpty() ? Clausel : condition + QStringLiteral(" AND (") + Clausel + u')';
  QString sql;
  link.QXO_CreateSimpleSelect(tableName, Distinct, field, condition, field, sql);
  ValueList.Clear();
  link.ReadFieldValues(sql, ValueList);
}

QString TGClass_Database::DBRootFolder() const {
  if (!FQXODatabase) return QString();
  // Only a file database has a folder; a server's "Database" names a database.
  const TQXO_ProviderType provider = FQXODatabase->DialectProvider();
  if (provider != ProviderType_SQLite && provider != ProviderType_MSAccess) return QString();
  const QString file = FQXODatabase->DesktopDBFileName();
  if (file.isEmpty() || file == QStringLiteral(":memory:")) return QString();
  QString folder = QFileInfo(file).absolutePath();
  while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\'))) folder.chop(1);
  return folder;
}

QString TGClass_Database::FILE_CheckDBRoot(const QString& AFileName) const {
  QString s = AFileName;
  return s.replace(QStringLiteral("$%DBROOT$"), DBRootFolder(), Qt::CaseInsensitive);
}

// --- tables

bool TGClass_Database::TABLE_SetStructureFromDatabaseStructure(const QString& ADescriptor, TGClass_Table& ATable) const {
  TGClass_TableStructure* s = FDatabaseStructures ? FDatabaseStructures->TableStructureByDescriptor(ADescriptor) : nullptr;
  if (!s) return false;
  ATable.TableStructureInstance()->AssignClass(s);
  return true;
}

TQuarloPtr<TGClass_Table> TGClass_Database::TABLE_CreateFromSystemStructure(const QString& ADescriptor) const {
  TGClass_TableStructure* s = SharedSystemStructures().GetSystemStructure(ADescriptor);
  if (!s) return nullptr;
  auto table = TGClass_Table::CreateRoot();
  table->TableStructureInstance()->AssignClass(s);
  return table;
}

bool TGClass_Database::TableNameCacheHas(const QString& ATableName) const {
  const QString schema = FQXODatabase ? FQXODatabase->DBOwner() : QString();
  std::lock_guard<std::mutex> lock(FTableNameCacheLock);
  for (const QString& n : FTableNameCache)
    if (CachedNameMatches(n, ATableName, schema)) return true;
  return false;
}

bool TGClass_Database::TABLE_Exists(const QString& TableName) {
  if (!IsOpen()) return false;
  if (TableNameCacheHas(TableName)) return true;
  // The fetch runs outside the lock: all names of the schema where the driver lists them,
  // otherwise the one name when it exists.
  TStringList fetched;
  try {
    FQXODatabase->QXO_AccessOnly_GetTableNamesList(fetched, FQXODatabase->QuarloDBType());
  } catch (const std::exception&) {
    fetched.Clear();
  }
  bool listed = false;
  const QString schema = FQXODatabase->DBOwner();
  for (int i = 0; i < fetched.Count() && !listed; ++i) listed = CachedNameMatches(fetched[i], TableName, schema);
  // A list that does not name the table is asked once more for the table itself (views and
  // tables of another owner that a driver does not list).
  if (!listed) FQXODatabase->QXO_GetTableList(fetched, TableName);
  {
    std::lock_guard<std::mutex> lock(FTableNameCacheLock);
    FTableNameCache.clear();
    for (int i = 0; i < fetched.Count(); ++i) FTableNameCache.append(fetched[i]);
  }
  return TableNameCacheHas(TableName);
}

void TGClass_Database::TABLE_DropInDB(const QString& APrefixTableName) {
  Link().DoNotUse_DropTableInDB(APrefixTableName);
  // Servers report names in their own letter case (PostgreSQL in lower case).
  std::lock_guard<std::mutex> lock(FTableNameCacheLock);
  FTableNameCache.removeIf([&](const QString& n) { return SameText(n, APrefixTableName); });
}

QStringList TGClass_Database::TableNameCache() const {
  std::lock_guard<std::mutex> lock(FTableNameCacheLock);
  return FTableNameCache;
}

// --- SYS_SYSINFO

void TGClass_Database::SYSINFO_PrepareTable() {
  TABLE_SetStructureFromDatabaseStructure(QStringLiteral("SYSINFO"), *FSysInfo);
  FCheckedDBVersion = 1;
}

void TGClass_Database::SYSINFO_Read() {
  try {
    STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QStringLiteral("SYSINFO"), tddl_Check,
                               ctopt(ctopt_AppendExtendedFields), QString());
    SYSINFO_PrepareTable();
    TableDB_ReadFullTableContent(Link(), kSysInfoTable, *FSysInfo, 0, QString());
  } catch (const std::exception&) {
    // A database without a readable SYS_SYSINFO opens without a version row.
  }
}

void TGClass_Database::SYSINFO_Create() {
  STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QStringLiteral("SYSINFO"), tddl_CheckOrCreate,
                             ctopt(ctopt_AppendExtendedFields), QString());
  SYSINFO_PrepareTable();
  FIsInitializedSysInfo = true;
}

void TGClass_Database::SYSINFO_WriteDBVersion(qint32 Version) {
  if (!FIsInitializedSysInfo) SYSINFO_Create();
  TGClass_Record* row = FSysInfo->GetTableData()->FindRecordByFieldValue(1, QStringLiteral("1"));
  TExeCmdAction action = tecmd_update;
  if (row) {
    if (row->GetValueInt(3) >= Version) return;
  } else {
    const qint32 id = Link().GetFreeID(kSysInfoTable, QStringLiteral("INFO_ID"));
    row = FSysInfo->AppendRecord();
    row->SetValueInt(0, id);
    action = tecmd_insert;
  }
  row->SetValueInt(1, 1);
  row->SetValue(2, QStringLiteral("Database version"));
  row->SetValue(3, QString::number(Version));
  TableDB_RecordActionExecute(Link(), action, row, kSysInfoTable, QStringLiteral("INFO_ID"),
                              *FSysInfo->TableStructure()->FieldDefs(), -1, false);
  FCheckedDBVersion = Version;
}

void TGClass_Database::SYSINFO_WriteProjectStructureExt(const TGClass_FieldDefs* AFieldDefs) {
  if (!AFieldDefs) return;
  if (!FIsInitializedSysInfo) SYSINFO_Create();
  TGClass_FieldDefs* defs = FSysInfo->TableStructure()->FieldDefs();
  TGClass_FieldDef* blob = defs->FindFieldDef(QStringLiteral("GCLASSDATA"));
  // The schema of SYS_SYSINFO lists no GCLASSDATA: without that column nothing is written.
  if (!blob) throw EQuarloError::CreateRes(QX_SysInfoWithoutClassData, EC_QXO_Error);
  TGClass_Record* row = FSysInfo->GetTableData()->FindRecordByFieldValue(1, QStringLiteral("3"));
  if (!row) {
    const qint32 id = Link().GetFreeID(kSysInfoTable, QStringLiteral("INFO_ID"));
    row = FSysInfo->AppendRecord();
    row->SetValueInt(0, id);
    row->SetValueInt(1, 3);
    row->SetValue(2, QStringLiteral("ProjectStructureExt"));
    TableDB_RecordActionExecute(Link(), tecmd_insert, row, kSysInfoTable, QStringLiteral("INFO_ID"), *defs, -1, false);
  }
  TQuarloStream stream;
  const_cast<TGClass_FieldDefs*>(AFieldDefs)->SaveQuarloClassToStream(stream);
  Link().QXO_PutBlobData(kSysInfoTable, QStringLiteral("GCLASSDATA"),
                         QStringLiteral("INFO_ID = ") + QString::number(row->GetValueInt(0)),
                         TFieldType(blob->PhysicalDataType), stream);
}

void TGClass_Database::SYSINFO_CheckDBVersion() {
  TGClass_Record* row = FSysInfo->GetTableData()->FindRecordByFieldValue(1, QStringLiteral("1"));
  if (!row) return;
  FCheckedDBVersion = row->GetValueInt(3);
  if (FCheckedDBVersion <= HighestDatabaseVersion) return;
  const QString text =
      ResStrFmt(8986, {DatabaseName(), QString::number(FCheckedDBVersion) + QStringLiteral(".0"),
                          QString::number(HighestDatabaseVersion) + QStringLiteral(".0")}) +
      QStringLiteral("\r\n\r\n") + ResStr(8987) + QStringLiteral("\r\n\r\n") + ResStr(8988);
  throw EQuarloError::CreateStr(text, EC_Unknown);
}
