// Table structure checks and the DDL commands: create, check, extend, alter, drop.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "database/QXO_CORE.h"
#include "database/QXO_KeptWrites.h"
#include "database/TG_DatabaseSettingsDDL.h"

namespace {
// Replaces each "%s" from left to right with the next argument. It is a single pass over the word,
// so a "%s" inside an inserted argument is not filled again. Placeholders beyond the last argument
// become empty text, and spare arguments are ignored. Example: "ADD %s %s" with {"A", "INTEGER"}
// gives "ADD A INTEGER".
QString Filled(const QString& word, const QStringList& args) {
  QString out;
  int next = 0;
  for (qsizetype i = 0; i < word.size(); ++i) {
    if (word[i] == u'%' && i + 1 < word.size() && word[i + 1] == u's') {
      out += next < args.size() ? args[next] : QString();
      ++next;
      // Steps over the "s" as well, otherwise it would be copied after the argument.
      ++i;
    } else {
      out += word[i];
    }
  }
  return out;
}
}  // namespace

// Takes the type word from the dialect settings. Only text fields carry a length: with the word
// "VARCHAR" and FldLen 40 the result is "VARCHAR(40)". A type without a case of its own gives a
// fixed text and no exception here.
QString TQXODatabase::QXO_FieldTypeText(const TQXO_DF_FldEntry& AField) const {
  const TGClass_DatabaseSettingsDDL* d = FDatabaseSettings->DDL();
  switch (AField.FldType) {
    case quardft_Text: return d->DDLVARCHAR() + u'(' + QString::number(AField.FldLen) + u')';
    case quardft_Int: return d->DDLINTEGER();
    case quardft_Double: return d->DDLFLOAT();
    case quardft_Date: return d->DDLDATE();
    case quardft_TimeStamp: return d->DDLTIMESTAMP();
    case quardft_Blob: return d->DDLBLOB();
    case quardft_Memo: return d->DDLMEMO();
    default: return QStringLiteral("UNKNOWN FIELDTYPE");
  }
}

// --- statement text ---------------------------------------------------------------------

QString TQXODatabase::SQL_CreateTable(const QString& ATableName, const TQXO_DF_TabDef& ADef) const {
  const QString s = QXO_GetSchemaTabName(ATableName);
  CheckQualifiedSQLName(s);
  QStringList cols;
  for (int i = 0; i < ADef.Count(); ++i) {
    const TQXO_DF_FldEntry& f = *ADef.Items(i);
    // A column name cannot be bound as a parameter and goes into the statement as plain text, so
    // it is checked first.
    CheckSQLIdentifier(f.FldName);
    cols.append(f.FldName + u' ' + QXO_FieldTypeText(f));
  }
  return QStringLiteral("CREATE TABLE ") + s + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
}

// Builds one statement per indexed field, then one per entry of ACombList, and executes nothing.
// In FldOpt, bit 1 asks for an index and bit 2 makes it unique. Bit 2 counts only together with
// bit 1: 3 gives a unique index, 1 a plain one, 2 none.
QStringList TQXODatabase::SQL_CreateIndexes(const TQXO_DF_TabDef& ATabDef, const QString& ATableName,
                                            const QStringList& ACombList) const {
  const QString s = QXO_GetSchemaTabName(ATableName);
  CheckQualifiedSQLName(s);
  QStringList out;
  for (int i = 0; i < ATabDef.Count(); ++i) {
    const TQXO_DF_FldEntry& f = *ATabDef.Items(i);
    if (!(f.FldOpt & 1)) continue;
    // The number is the field's position in the definition, not a running count of indexes. With
    // the first and third field of table T indexed, the names are T_I1 and T_I3.
    const QString name = ATableName + QStringLiteral("_I") + QString::number(i + 1);
    CheckSQLIdentifier(name);
    CheckSQLIdentifier(f.FldName);
    out.append(Format((f.FldOpt & 2) ? QStringLiteral("CREATE UNIQUE INDEX %s ON %s (%s)")
                                     : QStringLiteral("CREATE INDEX %s ON %s (%s)"),
                      {name, s, f.FldName}));
  }
  // Combined indexes are never unique. They count from _C1 by their place in the list, so their
  // names cannot clash with the _I names of single fields.
  for (int j = 0; j < ACombList.size(); ++j) {
    const QString name = ATableName + QStringLiteral("_C") + QString::number(j + 1);
    CheckSQLIdentifier(name);
    CheckSQLColumnList(ACombList[j]);
    out.append(Format(QStringLiteral("CREATE INDEX %s ON %s (%s)"), {name, s, ACombList[j]}));
  }
  return out;
}

QString TQXODatabase::SQL_DropTable(const QString& ATableName) const {
  const QString s = QXO_GetSchemaTabName(ATableName);
  CheckQualifiedSQLName(s);
  return QStringLiteral("DROP TABLE ") + s;
}

// Returns a list because the number of statements depends on the dialect. Callers have to execute
// every entry, in order.
QStringList TQXODatabase::SQL_DropFields(const QString& ATableName, const QStringList& AFields) const {
  const QString s = QXO_GetSchemaTabName(ATableName);
  CheckQualifiedSQLName(s);
  for (const QString& f : AFields) CheckSQLIdentifier(f);
  const QString w = FDatabaseSettings->DDL()->DDLDROPCOLUMN();
  const TQXO_ProviderType p = DialectProvider();
  if (p == ProviderType_SQLite) {
    // SQLite drops one column per statement.
    QStringList out;
    for (const QString& f : AFields) out.append(QStringLiteral("ALTER TABLE ") + s + u' ' + w + u' ' + f);
    return out;
  }
  // PostgreSQL, MySQL and MariaDB repeat the clause for every column.
  if (p == ProviderType_PostGre || p == ProviderType_MySQL) {
    // With the word "DROP COLUMN" and the fields A and B, the single statement ends in "DROP
    // COLUMN A, DROP COLUMN B".
    QStringList parts;
    for (const QString& f : AFields) parts.append(u' ' + w + u' ' + f);
    return {QStringLiteral("ALTER TABLE ") + s + u' ' + parts.join(u',')};
  }
  // The leading blank separates the names from a word without a placeholder and is trimmed off
  // when the names go into one. For the fields A and B, "DROP (%s)" becomes "DROP (A,B)", while
  // "DROP COLUMN" becomes "DROP COLUMN A,B".
  const QString l = u' ' + AFields.join(u',');
  const QString clause = w.contains(QStringLiteral("%s")) ? Filled(w, {l.trimmed()}) : w + l;
  return {QStringLiteral("ALTER TABLE ") + s + u' ' + clause};
}

QString TQXODatabase::SQL_AddField(const QString& ATableName, const TQXO_DF_FldEntry& AField) const {
  const QString s = QXO_GetSchemaTabName(ATableName);
  CheckQualifiedSQLName(s);
  CheckSQLIdentifier(AField.FldName);
  // Name and type follow the dialect's word in this order, so the word "ADD" gives "ALTER TABLE T
  // ADD A INTEGER".
  const QString word = FDatabaseSettings->DDL()->DDLADDCOLUMN() + QStringLiteral(" %s %s");
  return QStringLiteral("ALTER TABLE ") + s + u' ' + Filled(word, {AField.FldName, QXO_FieldTypeText(AField)});
}

QString TQXODatabase::SQL_ModifyField(const QString& ATableName, const TQXO_DF_FldEntry& AField) const {
  const QString s = QXO_GetSchemaTabName(ATableName);
  CheckQualifiedSQLName(s);
  CheckSQLIdentifier(AField.FldName);
  const QString w = FDatabaseSettings->DDL()->DDLALTERCOLUMN();
  const QStringList args{AField.FldName, QXO_FieldTypeText(AField)};
  // The dialect's word may place name and type itself, as in "ALTER COLUMN %s TYPE %s"; otherwise
  // both are appended. The search ignores case but Filled knows only the small "s", hence "%S" is
  // turned into "%s" first. The replacement works on a copy because w is const.
  const QString clause = w.contains(QStringLiteral("%s"), Qt::CaseInsensitive) ? Filled(QString(w).replace(QStringLiteral("%S"), QStringLiteral("%s")), args)
                                                                               : Filled(w + QStringLiteral(" %s %s"), args);
  return QStringLiteral("ALTER TABLE ") + s + u' ' + clause;
}

// Depending on the dialect, the names share one statement or get one each. An empty name list
// gives no statement at all, so callers can run the result without testing it.
QStringList TQXODatabase::SQL_DropIndexes(const QString& ATabName, const QStringList& AIndexNames) const {
  QStringList out;
  if (AIndexNames.isEmpty()) return out;
  const QString s = QXO_GetSchemaTabName(ATabName);
  CheckQualifiedSQLName(s);
  const TQXO_ProviderType provider = DialectProvider();
  // Index names come from the server's catalogue and may hold blanks: such a name goes in
  // quotes (backquotes for MySQL, which reads double quotes as a text).
  const QChar quote = provider == ProviderType_MySQL ? u'`' : u'"';
  QStringList names;
  for (const QString& n : AIndexNames) names.append(QuotedSQLIdentifier(n, quote));
  switch (provider) {
    case ProviderType_Oracle:
      for (const QString& n : names) out.append(QStringLiteral("DROP INDEX ") + n);
      break;
    case ProviderType_MSSQLServer: {
      QStringList parts;
      // SQL Server gets every index with its table in front: I1 and I2 of table T become T."I1",
      // T."I2".
      for (const QString& n : names) parts.append(ATabName + u'.' + n);
      out.append(QStringLiteral("DROP INDEX ") + parts.join(QStringLiteral(", ")));
      break;
    }
    case ProviderType_SQLite:
      // SQLite drops one index per statement.
      for (const QString& n : names) out.append(QStringLiteral("DROP INDEX ") + DBOwner() + n);
      break;
    case ProviderType_MySQL:
      // MySQL and MariaDB name the table of every index dropped.
      for (const QString& n : names) out.append(QStringLiteral("DROP INDEX ") + n + QStringLiteral(" ON ") + s);
      break;
    case ProviderType_PostGre: {
      QStringList parts;
      for (const QString& n : names) parts.append(DBOwner() + n);
      out.append(QStringLiteral("DROP INDEX ") + parts.join(u','));
      break;
    }
    case ProviderType_MSAccess:
      out.append(QStringLiteral("DROP INDEX ") + names.join(u',') + QStringLiteral(" ON ") + ATabName);
      break;
    default:
      out.append(QStringLiteral("DROP INDEX ") + names.join(u','));
      break;
  }
  return out;
}

// --- catalogue ------------------------------------------------------------------------------

QList<TQXOColumnDef> TQXODatabase::TableColumns(const QString& ASchemaTableName) {
  CheckQualifiedSQLName(ASchemaTableName);
  QList<TQXOColumnDef> cols;
  // The query lives inside the lambda, so it is destroyed before InTransactionScope gets control
  // back. Only the column list outlives it.
  auto work = [&] {
    QSqlQuery q(NativeFDConnection());
    q.setForwardOnly(true);
    // No rows are transferred: the column definitions are all that is needed.
    if (!q.exec(QStringLiteral("SELECT * FROM ") + ASchemaTableName + QStringLiteral(" WHERE 1=0")))
      RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
    cols = ColumnsOf(q.record(), ASchemaTableName);
  };
  // PostgreSQL refuses all further statements of a transaction once one has failed, and a probe
  // for a missing table is expected to fail. Outside a transaction nothing needs protecting, so
  // the work runs directly.
  if (FTransactionDepth > 0)
    InTransactionScope(work);  // a savepoint keeps a failure from ending the transaction
  else
    work();
  return cols;
}

// Existence means that the table can be selected from, so a view answers true as well. Any
// standard exception from the probe reads as false, whatever its cause. RequireFDC stands outside
// the try, so what it throws reaches the caller.
bool TQXODatabase::QXO_TableExists(const QString& TabName) {
  RequireFDC("IQXO1");
  const qsizetype dot = TabName.indexOf(u'.');
  // Cuts off everything up to the first dot and lets QXO_GetSchemaTabName qualify the rest. "X.T"
  // is therefore looked up as T under the configured naming, not under X.
  const QString s = QXO_GetSchemaTabName(dot < 0 ? TabName : TabName.mid(dot + 1));
  FLogger->QXO_AddLogCmd(QStringLiteral("TABLEEXIST:") + s, QStringLiteral("SELECT * FROM ") + s);
  bool exists = false;
  try {
    TableColumns(s);
    exists = true;
  } catch (const std::exception&) {
    exists = false;
  }
  FLogger->QXO_AddLogSuccess(exists ? QStringLiteral("RESULT:TRUE") : QStringLiteral("RESULT:FALSE"));
  return exists;
}

// Unlike QXO_TableExists, this raises when the table cannot be read; false means that the table
// was read and has no such column.
bool TQXODatabase::QXO_FieldExists(const QString& ATabName, const QString& AFieldName) {
  RequireFDC("IQXO1");
  for (const TQXOColumnDef& c : TableColumns(QXO_GetSchemaTabName(ATabName)))
    if (SameText(c.Name, AFieldName)) return true;
  return false;
}

// Adds at most one entry, the name just as the caller wrote it. If the table is not found, the
// list stays unchanged.
void TQXODatabase::QXO_GetTableList(TStringList& AList, const QString& ATabName) {
  if (QuarloDBType() != FDC_DataBase) return;
  if (QXO_TableExists(ATabName)) AList.Add(ATabName);
}

void TQXODatabase::QXO_AccessOnly_GetTableNamesList(TStringList& AList, TQXO_DataBaseType ADBType) {
  if (ADBType != FDC_DataBase) return;
  FLogger->QXO_AddLogCmd(QStringLiteral("GETTABLENAMES"), QString());
  try {
    RequireFDC("IQXO1");
    const QSqlDatabase db = NativeFDConnection();
    const QString schema = FDatabaseSettings->Schema();
    QStringList names = db.tables(QSql::Tables) + db.tables(QSql::Views);
    for (const QString& n : names) {
      // Only a name with a dot can be filtered out. With the schema "S", the names "S.T" and "T"
      // stay and "X.T" is skipped; with an empty schema every name stays.
      if (!schema.isEmpty() && n.contains(u'.') && !SameText(n.section(u'.', 0, 0), schema)) continue;
      AList.Add(n);
    }
    // tables() returns just a list, so a driver failure shows only in lastError(). The names found
    // so far are already in AList when this raises.
    if (db.lastError().isValid()) RaiseDBError(db.lastError().text(), db.lastError().nativeErrorCode());
    FLogger->QXO_AddLogSuccess(QString());
  } catch (const std::exception& e) {
    FLogger->QXO_AddLogExc(e);
    throw EQuarloError(8194, ExceptionMessage(e), EC_QXO_Error, -1);
  }
}

// Collects the indexes that can be dropped on their own and leaves out those that belong to a key
// or constraint. Providers without a case add nothing, which makes QXO_TableDropAllIndex do
// nothing for them.
void TQXODatabase::QXO_TableGetIndexList(const QString& ATabName, TStringList& AList) {
  if (QuarloDBType() != FDC_DataBase) throw EQuarloError(0, QStringLiteral("IQXO20200828"), EC_Unknown, -1);
  RequireFDC("IQXO20200828");
  const QString table = ATabName.section(u'.', -1);
  QString schema = ATabName.contains(u'.') ? ATabName.section(u'.', 0, 0) : FDatabaseSettings->Schema();
  // The configured schema may end in a dot, but the catalogue queries compare the bare name: "S."
  // becomes "S".
  if (schema.endsWith(u'.')) schema.chop(1);
  QSqlQuery q(NativeFDConnection());
  q.setForwardOnly(true);
  bool ok = true;
  switch (FProviderType) {
    case ProviderType_SQLite:
      CheckSQLIdentifier(table);
      ok = q.exec(QStringLiteral("PRAGMA index_list(") + table + u')');
      while (ok && q.next()) {
        const QString n = q.value(1).toString();
        // SQLite creates these indexes itself for PRIMARY KEY and UNIQUE constraints and refuses
        // to drop them.
        if (!n.startsWith(QLatin1String("sqlite_autoindex"))) AList.Add(n);
      }
      break;
    case ProviderType_PostGre:
      // An empty schema falls back to the connection's current one. PostgreSQL folds unquoted
      // names to lower case, so both values are compared in lower case. Indexes behind a primary
      // key or unique constraint are excluded because DROP INDEX fails on them.
      ok = q.prepare(QStringLiteral(
          "SELECT i.indexname FROM pg_indexes i WHERE i.schemaname = COALESCE(NULLIF(:s, ''), current_schema()) "
          "AND i.tablename = LOWER(:t) AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conname = i.indexname "
          "AND c.contype IN ('p', 'u')) ORDER BY i.indexname"));
      q.bindValue(QStringLiteral(":s"), schema.toLower());
      q.bindValue(QStringLiteral(":t"), table);
      ok = ok && q.exec();
      while (ok && q.next()) AList.Add(q.value(0).toString());
      break;
    case ProviderType_MySQL:
      // STATISTICS holds one row per column of an index, so an index over two columns would appear
      // twice without DISTINCT.
      ok = q.prepare(QStringLiteral(
          "SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
          "COALESCE(NULLIF(:s, ''), DATABASE()) AND TABLE_NAME = :t AND INDEX_NAME <> 'PRIMARY' ORDER BY INDEX_NAME"));
      q.bindValue(QStringLiteral(":s"), schema);
      q.bindValue(QStringLiteral(":t"), table);
      // When prepare has failed, exec is skipped, so lastError() still holds the reason from
      // prepare for the check after the switch.
      ok = ok && q.exec();
      while (ok && q.next()) AList.Add(q.value(0).toString());
      break;
    default:
      break;
  }
  if (!ok) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
}

void TQXODatabase::QXO_TableDropAllIndex(const QString& ATabName) {
  TStringList list;
  QXO_TableGetIndexList(ATabName, list);
  if (list.Count() == 0) return;
  QStringList names;
  for (int i = 0; i < list.Count(); ++i) names.append(list[i]);
  const QStringList statements = SQL_DropIndexes(ATabName, names);
  FLogger->QXO_AddLogCmd(QStringLiteral("DROPINDEX:") + ATabName, statements.join(QStringLiteral("\r\n")));
  // Some dialects need one statement per index. The shared transaction lets a failure undo the
  // earlier drops where the server can roll back DDL; MySQL and MariaDB commit each one at once.
  InTransactionScope([&] {
    for (const QString& sql : statements) ExecSQL(sql);
  });
  FLogger->QXO_AddLogSuccess(QString());
}

void TQXODatabase::QXOCreateIndexTable(const TQXO_DF_TabDef& ATabDef, const QString& ATableName,
                                       const QStringList& ACombList) {
  // All statements are built, and their names checked, before the first one runs. A bad name in
  // the last index therefore stops the work before any index exists.
  const QStringList statements = SQL_CreateIndexes(ATabDef, ATableName, ACombList);
  for (const QString& sql : statements) {
    FLogger->QXO_AddLogCmd(QStringLiteral("CREATEINDEX:") + QXO_GetSchemaTabName(ATableName), sql);
    // For other database types the statement is only logged.
    if (QuarloDBType() == FDC_DataBase) ExecSQL(sql);
    FLogger->QXO_AddLogSuccess(QString());
  }
}

// --- DDL operations ----------------------------------------------------------------------------

void TQXODatabase::CheckTable(TQXO_DF_DDLCommand& ACmd) {
  RequireFDC("IQXO3");
  QString sql;
  // This SELECT is only for the log; the columns are read by TableColumns with its own statement.
  QXO_CreateSimpleSelect(ACmd.TableName, false, QStringLiteral("*"), QString(), QString(), sql);
  FLogger->QXO_AddLogCmd(QStringLiteral("CHECKTABLE:") + ACmd.TableName, sql);
  QList<TQXOColumnDef> cols;
  try {
    cols = TableColumns(QXO_GetSchemaTabName(ACmd.TableName));
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, 1892, {ACmd.TableName}, EC_QXO_Error);
  }
  // Gets the columns found, the wanted definition and the extension fields. The success entry is
  // written only if the comparison returns without an exception.
  QXO_CompareStructure(cols, ACmd.TabDef, &ACmd.TabDefExt, ACmd.CommandOptions, ACmd.TableName);
  FLogger->QXO_AddLogSuccess(QString());
}

// Adds the extension fields that TabDef does not know by name, and only if the command asks for
// it. It calls CheckTable, so it belongs after a first successful check.
void TQXODatabase::AppendExtensionFields(TQXO_DF_DDLCommand& ACmd) {
  if (!(ACmd.CommandOptions & ctopt(ctopt_AppendExtendedFields))) return;
  bool added = false;
  for (int i = 0; i < ACmd.TabDefExt.Count(); ++i) {
    const TQXO_DF_FldEntry& f = *ACmd.TabDefExt.Items(i);
    if (ACmd.TabDef.FindField(f.FldName)) continue;
    try {
      AddField(ACmd.TableName, f);
      added = true;
    } catch (const std::exception&) {
      // The first failure ends the loop without an exception; AddField has logged it already. If
      // the second of three fields fails, the first stays in the table, the third is not tried,
      // and the check below still runs.
      break;
    }
  }
  if (added) CheckTable(ACmd);
}

// Accepts two database types but executes statements only for FDC_DataBase; for REM_Database they
// are built and logged.
void TQXODatabase::CreateTable(TQXO_DF_DDLCommand& ACmd) {
  if (QuarloDBType() != FDC_DataBase && QuarloDBType() != REM_Database)
    throw EQuarloError(0, QStringLiteral("IQXO2"), EC_Unknown, -1);
  const QString s = QXO_GetSchemaTabName(ACmd.TableName);
  try {
    TQXO_DF_TabDef def = ACmd.TabDef;
    // The extension fields join the local definition before any statement is built, so table and
    // indexes both cover them. This is why the command set does not call AppendExtensionFields
    // after a create.
    if (ACmd.CommandOptions & ctopt(ctopt_AppendExtendedFields))
      for (int i = 0; i < ACmd.TabDefExt.Count(); ++i) def.Add(*ACmd.TabDefExt.Items(i));
    const QString sql = SQL_CreateTable(ACmd.TableName, def);
    // Building the index statements here runs their name checks before the table is created. The
    // text itself is not used, since QXOCreateIndexTable builds it again.
    const QStringList indexes = SQL_CreateIndexes(def, ACmd.TableName, ACmd.CombinationIndexDefs);
    FLogger->QXO_AddLogCmd(QStringLiteral("CREATETABLE:") + s, sql);
    if (QuarloDBType() == FDC_DataBase) {
      bool created = false;
      try {
        // Table and indexes stand or fall together. PostgreSQL and SQLite roll the table
        // back with the transaction; MariaDB commits DDL at once, so there the table is
        // dropped again when an index fails.
        InTransactionScope([&] {
          ExecSQL(sql);
          // Set only after CREATE TABLE has succeeded. If the table was there before, the create
          // fails, the flag stays false, and the cleanup does not drop the existing table.
          created = true;
          QXOCreateIndexTable(def, ACmd.TableName, ACmd.CombinationIndexDefs);
        });
      } catch (...) {
        if (created && FProviderType == ProviderType_MySQL) {
          QSqlQuery q(NativeFDConnection());
          // QSqlQuery::exec reports failure through its return value, not by an exception. A
          // failed drop therefore does not replace the index error passed on by the throw below.
          q.exec(SQL_DropTable(ACmd.TableName));
        }
        throw;
      }
    } else {
      Q_UNUSED(indexes);
    }
    FLogger->QXO_AddLogSuccess(QString());
  } catch (const std::exception& e) {
    FLogger->QXO_AddLogExc(e);
    ReRaiseWithDetailRes(e, 2, 1884, {s, FDatabaseName}, EC_QXO_Error);
  }
}

// Does not test for existence first, so dropping a missing table raises. The statement is built
// inside the try, so a rejected name is logged and reported the same way as a server error.
void TQXODatabase::DropTable(const QString& ATableName) {
  RequireFDC("IQXO5");
  const QString s = QXO_GetSchemaTabName(ATableName);
  try {
    const QString sql = SQL_DropTable(ATableName);
    FLogger->QXO_AddLogCmd(QStringLiteral("DROPTABLE:") + s, sql);
    ExecSQL(sql);
    FLogger->QXO_AddLogSuccess(QString());
  } catch (const std::exception& e) {
    FLogger->QXO_AddLogExc(e);
    ReRaiseWithDetailRes(e, 2, 1924, {s, FDatabaseName}, EC_QXO_Error);
  }
}

void TQXODatabase::DropFields(const QString& ATableName, const QStringList& AFields) {
  RequireFDC("IQXO6");
  const QString s = QXO_GetSchemaTabName(ATableName);
  try {
    const QStringList statements = SQL_DropFields(ATableName, AFields);
    FLogger->QXO_AddLogCmd(QStringLiteral("DROPFIELDS:"), s);
    FLogger->QXO_AddLogLine(statements.join(QStringLiteral("\r\n")));
    // Matters for SQLite, where each column has its own statement: if the second drop fails, the
    // first is rolled back too.
    InTransactionScope([&] {
      for (const QString& sql : statements) ExecSQL(sql);
    });
    FLogger->QXO_AddLogSuccess(QString());
  } catch (const std::exception& e) {
    FLogger->QXO_AddLogExc(e);
    ReRaiseWithDetailRes(e, 2, 5181, {s}, EC_QXO_Error);
  }
}

// Runs a single statement and opens no transaction of its own. A failure is logged and raised
// again with field and table name, and AppendExtensionFields uses that exception as its signal to
// stop.
void TQXODatabase::AddField(const QString& ATableName, const TQXO_DF_FldEntry& AField) {
  RequireFDC("IQXO7");
  const QString s = QXO_GetSchemaTabName(ATableName);
  try {
    const QString sql = SQL_AddField(ATableName, AField);
    FLogger->QXO_AddLogCmd(QStringLiteral("ALTERTABLE:") + s, sql);
    ExecSQL(sql);
    FLogger->QXO_AddLogSuccess(QString());
  } catch (const std::exception& e) {
    FLogger->QXO_AddLogExc(e);
    ReRaiseWithDetailRes(e, 2, 5164, {AField.FldName, s}, EC_QXO_Error);
  }
}

void TQXODatabase::ModifyField(const QString& ATableName, const TQXO_DF_FldEntry& AField) {
  RequireFDC("IQXO8");
  const QString s = QXO_GetSchemaTabName(ATableName);
  try {
    // The field's name and its complete new type go into the statement; the present column is not
    // read or compared first.
    const QString sql = SQL_ModifyField(ATableName, AField);
    FLogger->QXO_AddLogCmd(QStringLiteral("ALTERTABLE:"), sql);
    ExecSQL(sql);
    FLogger->QXO_AddLogSuccess(QString());
  } catch (const std::exception& e) {
    FLogger->QXO_AddLogExc(e);
    ReRaiseWithDetailRes(e, 2, 5251, {AField.FldName, s}, EC_QXO_Error);
  }
}

// Runs the commands in list order and writes the outcome into each command. No transaction is
// opened around the whole set, so a later failure does not undo earlier commands here.
void TQXODatabase::QXO_DDLCommandSet(TQXO_DF_DDLCommandSet& DDLCommandSet, const QStringList& AList) {
  DropStatementColumns();
  QXO_DropKeptReads(*this);
  TWaitCursorScope cursor(FShowQXOCursor);
  FLogger->QXO_AddLogHeader(QStringLiteral("DDLCMDSET:"), FDatabaseName);
  try {
    for (auto& cmdPtr : DDLCommandSet.CommandSet) {
      TQXO_DF_DDLCommand& cmd = *cmdPtr;
      // Each command has its own try, so one failure need not end the set. The result flags are
      // assigned after the steps they vouch for, and a failed command keeps the earlier values of
      // those not reached.
      try {
        switch (cmd.DDLAction) {
          case tddl_Exists:
            cmd.TabExists = QXO_TableExists(cmd.TableName);
            break;
          case tddl_Check:
            CheckTable(cmd);
            AppendExtensionFields(cmd);
            cmd.TabExists = true;
            cmd.StrCheckOK = true;
            break;
          case tddl_CheckOrCreate:
            if (QXO_TableExists(cmd.TableName)) {
              // Set before the check, so a table that exists but fails the check is still reported
              // as existing, with StrCheckOK left as it was. In tddl_Check both flags wait for the
              // check.
              cmd.TabExists = true;
              CheckTable(cmd);
              AppendExtensionFields(cmd);
            } else {
              CreateTable(cmd);
              cmd.TabExists = true;
              // Reads the new table back, so StrCheckOK rests on what the server really created
              // and not on the statement sent.
              CheckTable(cmd);
            }
            cmd.StrCheckOK = true;
            break;
          case tddl_Create:
            // There is no probe beforehand, so an existing table makes this command fail, unlike
            // tddl_CheckOrCreate.
            CreateTable(cmd);
            cmd.TabExists = true;
            CheckTable(cmd);
            cmd.StrCheckOK = true;
            break;
          case tddl_Delete:
            DropTable(cmd.TableName);
            break;
          case tddl_DropFields:
            // AList is used by this action alone, and every tddl_DropFields command in the set
            // gets the same list.
            DropFields(cmd.TableName, AList);
            break;
          case tddl_AddField:
            // Only the first field of TabDef is used; an empty definition makes the command do
            // nothing. The same holds for tddl_ModifyField.
            if (cmd.TabDef.Count() > 0) AddField(cmd.TableName, *cmd.TabDef.Items(0));
            break;
          case tddl_ModifyField:
            if (cmd.TabDef.Count() > 0) ModifyField(cmd.TableName, *cmd.TabDef.Items(0));
            break;
          case tddl_unknown:
            break;
        }
      } catch (const std::exception&) {
        // Without this option the error ends here and the next command runs. With it, the
        // exception leaves the loop: if the second of three commands fails, the third is not
        // started.
        if (cmd.CommandOptions & ctopt(ctopt_RaiseException)) throw;
      }
    }
  } catch (...) {
    // The footer is written on this path too, so each header in the log gets its closing entry.
    FLogger->QXO_AddLogFooter(QStringLiteral("DDLCMDSET:"));
    throw;
  }
  FLogger->QXO_AddLogFooter(QStringLiteral("DDLCMDSET:"));
}
