/*
 * Copies project rows into a private SQLite memory database, joins them there with rows the caller
 * supplies, and turns row sets into JSON or CSV text. The steps share one TDataHelperLocalSQL and
 * depend on order: the caller's rows and LOCREG must both have been added before
 * SQL_Action_LOCTYPES or SQL_Action_JoinTables runs. Joined rows then go to a handler, of which
 * OnQueryOpenAndAddToContainer stores them as BuildJSON text. Updates and free statements skip the
 * local database and run on the project connection through RunOnProject. Names are checked and
 * joined into the SQL text, because a "?" mark can stand only for a value.
 */
#include "gis/tools/DataHelperBase.h"
#include "project/TG_QuarloDataset.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <nlohmann/json.hpp>

#include "base/EXT_EXC.h"
#include "database/QXO_CORE.h"
#include "database/QXO_TypesAndConsts.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQueryHelper.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

using json = nlohmann::json;

// The largest JSON form taken back.
constexpr qsizetype kMaxJSONBytes = 64 << 20;

// Qt keeps connections in one table per process, and adding a name a second time replaces the
// first connection. The counter therefore gives each helper its own name ("QuarloDataHelper_0",
// then "_1"), and being atomic it also does so for helpers made in different threads.
QAtomicInteger<quint64> gLocalConnections;

bool IsExcluded(const QString& AName) {
  const QStringList& excluded = TDataHelperBase::ExcludedJSONFields();
  return std::any_of(excluded.begin(), excluded.end(),
                     [&](const QString& e) { return AName.compare(e, Qt::CaseInsensitive) == 0; });
}

// A local name: a plain SQL identifier (no schema).
void CheckLocalName(const QString& AName) { CheckSQLIdentifier(AName); }

// The name of a project database table in the local database: its part after the schema.
QString LocalNameOf(const QString& ATableName) { return ATableName.section(u'.', -1); }

// Also used for failures on the project connection, so the message does not tell which of the two
// databases refused the statement.
[[noreturn]] void LocalError(const QSqlError& AError) {
  throw EQuarloError::CreateResFmt(QX_DataHelperLocalSQL, {AError.text()});
}

// Expects a statement that has already run. The columns are taken before the first next(), so a
// result without rows still yields its fields. The old definitions go first, which keeps field i
// equal to column i in the loop below.
void ReadRows(QSqlQuery& q, TGClass_Table& ATable) {
  ATable.ClearRecords();
  TGClass_FieldDefs* defs = ATable.TableStructure()->FieldDefs();
  defs->FreeAll();
  const QSqlRecord columns = q.record();
  for (int i = 0; i < columns.count(); ++i) defs->AddMemoFieldDef(columns.fieldName(i));
  while (q.next()) {
    TGClass_Record* r = ATable.AppendRecord();
    for (int i = 0; i < columns.count(); ++i)
      if (!q.isNull(i)) r->SetValue(i, q.value(i).toString());
  }
}

// The statement's values bound to its "?" marks on the project database's connection.
QSqlQuery RunOnProject(TGClass_Database* ADatabase, const QString& ASQL, const QVariantList& AValues) {
  // No driver error exists at this point, so the message carries the statement itself.
  if (!ADatabase || !ADatabase->QXODatabase()) throw EQuarloError::CreateResFmt(QX_DataHelperLocalSQL, {ASQL});
  // Values are bound by position from 0, so their order in AValues must be the order of the "?"
  // marks in the text.
  QSqlQuery q(ADatabase->QXODatabase()->NativeFDConnection());
  if (!q.prepare(ASQL)) LocalError(q.lastError());
  for (int i = 0; i < AValues.size(); ++i) q.bindValue(i, AValues[i]);
  if (!q.exec()) LocalError(q.lastError());
  return q;
}

void ReadProjectRows(TGClass_Database* ADatabase, const TQXO_SQLFragment& AStatement, TGClass_Table& ATable) {
  TGClass_GQQueryHelper::ReadQueryStatement(ADatabase, AStatement, &ATable, false);
}

}  // namespace

// --- the local database

TDataHelperLocalSQL::TDataHelperLocalSQL()
    : FConnectionName(QStringLiteral("QuarloDataHelper_%1").arg(gLocalConnections.fetchAndAddOrdered(1))) {
  // The ":memory:" database belongs to this one connection: no other helper sees its tables, and
  // they vanish when it closes. Qt allows a connection to be used only in the thread that created
  // it, so a helper has to stay in its thread.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
  db.setDatabaseName(QStringLiteral(":memory:"));
  if (!db.open()) LocalError(db.lastError());
}

TDataHelperLocalSQL::~TDataHelperLocalSQL() {
  {
    // The inner block ends the life of this handle before removeDatabase, which expects that no
    // handle or query still uses the connection. The "false" keeps the lookup from opening a
    // closed connection.
    QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(FConnectionName);
}

bool TDataHelperLocalSQL::HasTable(const QString& AName) const {
  return QSqlDatabase::database(FConnectionName, false).tables().contains(AName, Qt::CaseInsensitive);
}

// All names are checked and the column list is built before the DROP, so a bad name or a table
// without fields raises while a local table of that name is still intact.
void TDataHelperLocalSQL::AddTable(const QString& AName, const TGClass_Table& ATable) {
  CheckLocalName(AName);
  const TGClass_FieldDefs* defs = ATable.TableStructure()->FieldDefs();
  QStringList columns;
  for (int i = 0; i < defs->Count(); ++i) {
    const QString name = defs->Field(i)->Field_Name();
    CheckLocalName(name);
    // Numbers keep their kind, so that local conditions compare them as numbers.
    const TQuarloFieldType type = defs->Field(i)->FieldType();
    // The declared type sets SQLite's column affinity: the text "10" bound to an INTEGER column is
    // stored as the number 10 and sorts after 9, while as text "10" would come before "9". Columns
    // of other kinds get no type and keep the text as bound.
    columns << name + (type == quardft_Int      ? QStringLiteral(" INTEGER")
                       : type == quardft_Double ? QStringLiteral(" REAL")
                                                : QString());
  }
  if (columns.isEmpty()) throw EQuarloError::CreateResFmt(QX_DataHelperLocalSQL, {AName});
  QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
  QSqlQuery q(db);
  // Drop and create run before the transaction starts, so a failed insert leaves the new table in
  // place but empty, with the former rows gone.
  if (!q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + AName)) LocalError(q.lastError());
  if (!q.exec(QStringLiteral("CREATE TABLE ") + AName + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
              u')'))
    LocalError(q.lastError());
  // One transaction around the inserts makes them take effect together and spares SQLite a commit
  // per row.
  if (!db.transaction()) LocalError(db.lastError());
  QStringList marks(columns.size(), QStringLiteral("?"));
  // Prepared once and run again for each record; three columns give "VALUES (?,?,?)".
  if (!q.prepare(QStringLiteral("INSERT INTO ") + AName + QStringLiteral(" VALUES (") + marks.join(u',') + u')'))
    LocalError(q.lastError());
  for (int r = 0; r < ATable.RecordCount(); ++r) {
    const TGClass_Record* rec = ATable.GetRecord(r);
    for (int i = 0; i < columns.size(); ++i) {
      // Field i of the record belongs to column i because the columns were collected in field
      // order. Each position is bound anew, with a null for an empty text, so no value of the
      // previous record carries over.
      const QString v = rec->GetValue(i);
      q.bindValue(i, v.isEmpty() ? QVariant() : QVariant(v));
    }
    if (!q.exec()) {
      // The rollback has to come first, since LocalError raises and does not return.
      db.rollback();
      LocalError(q.lastError());
    }
  }
  if (!db.commit()) LocalError(db.lastError());
}

void TDataHelperLocalSQL::Query(const TQXO_SQLFragment& AStatement, TGClass_Table& ATable) {
  QSqlQuery q(QSqlDatabase::database(FConnectionName, false));
  // ReadRows walks the result once from front to back, so the driver need not keep rows already
  // passed. The setting must come before the statement runs.
  q.setForwardOnly(true);
  if (!q.prepare(AStatement.Text)) LocalError(q.lastError());
  for (int i = 0; i < AStatement.Values.size(); ++i) q.bindValue(i, AStatement.Values[i]);
  if (!q.exec()) LocalError(q.lastError());
  ReadRows(q, ATable);
}

// --- the steps

const QStringList& TDataHelperBase::ExcludedJSONFields() {
  // Built on the first call and shared from then on, so the returned reference stays valid.
  // IsExcluded compares without regard to case.
  static const QStringList fields{QStringLiteral("PRJ_ID"), QStringLiteral("LOCID"), QStringLiteral("INVID"),
                                  QStringLiteral("INVID_1"), QStringLiteral("RECID")};
  return fields;
}

// Run this before SQL_Action_LOCTYPES and SQL_Action_JoinTables, whose statements name LOCREG
// directly. A second call replaces the rows of the first.
void TDataHelperBase::SQL_Action_LOCREG(const QString& ALOCREGTable, TGClass_Database* ADatabase,
                                        TDataHelperLocalSQL& ALocalSQL) {
  CheckQualifiedSQLName(ALOCREGTable);
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  ReadProjectRows(ADatabase, {QStringLiteral("Select LOCTYPE, INVID, PRJ_ID, LOCID, ProjectGUID FROM ") + ALOCREGTable, {}},
                  *rows);
  ALocalSQL.AddTable(QStringLiteral("LOCREG"), *rows);
}

// The inner join drops registry rows without a partner: with INVID 1 and 2 of type "A" and 3 of
// type "B", a caller's table holding 1 and 2 gives just "A". The statement has no ORDER BY, so
// callers must not rely on the order of the types.
QStringList TDataHelperBase::SQL_Action_LOCTYPES(const QString& AMemTabName, TDataHelperLocalSQL& ALocalSQL) {
  CheckLocalName(AMemTabName);
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  ALocalSQL.Query({QStringLiteral("SELECT Distinct(LOCTYPE) FROM LOCREG INNER JOIN ") + AMemTabName +
                       QStringLiteral(" ON LOCREG.INVID = ") + AMemTabName + QStringLiteral(".INVID"),
                   {}},
                  *rows);
  QStringList types;
  for (int r = 0; r < rows->RecordCount(); ++r) types << rows->GetRecord(r)->GetValue(0);
  return types;
}

void TDataHelperBase::SQL_Action_JoinTables(const QString& AMemTabName, TGClass_Database* ADatabase,
                                            const QStringList& ATableList, const TQueryOpenEvent& OnQueryOpenEvent,
                                            TGClass_QuarloDataContainer* AResultDatasetContainer,
                                            TDataHelperLocalSQL& ALocalSQL, bool AIncludeProjectGUID,
                                            const TQXO_SQLFragment& AWhereClause) {
  CheckLocalName(AMemTabName);
  // Each table is copied, joined and handed over before the next one starts. Two tables that
  // differ only in their schema share a local name, and the second copy replaces the first after
  // that one's join is done. An error ends the loop, but handlers already called keep their
  // effect.
  for (const QString& table : ATableList) {
    CheckQualifiedSQLName(table);
    const QString t = LocalNameOf(table);
    {
      // The block frees this copy of the whole table before the join builds its own result.
      TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
      ReadProjectRows(ADatabase, {QStringLiteral("Select * from ") + table, {}}, *rows);
      ALocalSQL.AddTable(t, *rows);
    }
    // The names are put in directly (checked above), not by replacing markers in a text.
    TQXO_SQLFragment statement{QStringLiteral("SELECT ") + t + QStringLiteral(".*, LOCREG.INVID") +
                                   (AIncludeProjectGUID ? QStringLiteral(", LOCREG.ProjectGUID") : QString()) +
                                   QStringLiteral(" FROM (") + t + QStringLiteral(" INNER JOIN LOCREG ON (") + t +
                                   QStringLiteral(".LOCID = LOCREG.LOCID) AND (") + t +
                                   QStringLiteral(".PRJ_ID = LOCREG.PRJ_ID)) INNER JOIN ") + AMemTabName +
                                   QStringLiteral(" ON LOCREG.INVID = ") + AMemTabName + QStringLiteral(".INVID"),
                               {}};
    // The statement ends inside a join condition here, so the clause must bring its own keyword,
    // such as WHERE.
    if (!AWhereClause.IsEmpty()) statement.Append(AWhereClause);
    // Lives only until the end of this pass, so a handler must copy what it wants to keep.
    TQuarloPtr<TGClass_Table> joined = TGClass_Table::CreateRoot();
    ALocalSQL.Query(statement, *joined);
    if (OnQueryOpenEvent) {
      // For "X.LOC_PIPE" the match is at 2 and the handler receives "PIPE", the text from position
      // 6.
      const qsizetype at = table.indexOf(QStringLiteral("LOC_"), 0, Qt::CaseInsensitive);
      OnQueryOpenEvent(at < 0 ? table : table.mid(at + 4), *joined, AResultDatasetContainer);
    }
  }
}

void TDataHelperBase::OnQueryOpenAndAddToContainer(const QString& ATableName, const TGClass_Table& AJoinQuery,
                                                   TGClass_QuarloDataContainer* AResultDatasetContainer) {
  if (!AResultDatasetContainer) return;
  TGClass_QuarloDataset* dataset = AResultDatasetContainer->QuarloDatasets()->AddDataset();
  dataset->SetDescriptor(ATableName);
  dataset->SetDataFormat(sfJSON);
  // The rows are turned into text at once, so the dataset does not depend on AJoinQuery after the
  // call. Fields excluded from the JSON form are lost here.
  dataset->SetTable(BuildJSON(AJoinQuery));
}

qint32 TDataHelperBase::SQL_Action_UpdateRecordByMemTableRecord(TGClass_Database* ADatabase, const QString& ATableName,
                                                                const TGClass_FieldDefs& ADestStructure,
                                                                const TGClass_Table& AMemTable, int ARow,
                                                                const TQXO_SQLFragment& AWhereClausel,
                                                                const QStringList& ASkipFieldList) {
  CheckQualifiedSQLName(ATableName);
  // When no record is found, the update still runs and sets the fields not skipped to NULL, so
  // ARow must name an existing record.
  const TGClass_Record* rec = AMemTable.FindRecord(ARow);
  const TGClass_FieldDefs* source = AMemTable.TableStructure()->FieldDefs();
  QString sql = QStringLiteral("UPDATE ") + ATableName + QStringLiteral(" SET");
  QVariantList values;
  bool first = true;
  for (int i = 0; i < ADestStructure.Count(); ++i) {
    const QString name = ADestStructure.Field(i)->Field_Name();
    if (ASkipFieldList.contains(name, Qt::CaseInsensitive)) continue;
    CheckSQLIdentifier(name);
    // The comma depends on a flag and not on i, because the first fields may be skipped.
    if (!first) sql += u',';
    first = false;
    sql += u' ' + name + QStringLiteral(" = ?");
    const int at = source->FindFieldIndex(name);
    const QString v = rec && at >= 0 ? rec->GetValue(at) : QString();
    values << (v.isEmpty() ? QVariant() : QVariant(v));
  }
  sql += u' ' + AWhereClausel.Text;
  // The clause's values must follow the SET values, as its marks do in the text: "SET A = ?, B = ?
  // WHERE ID = ?" needs the values of A, B and ID in that order.
  values += AWhereClausel.Values;
  QSqlQuery q = RunOnProject(ADatabase, sql, values);
  return q.numRowsAffected();
}

// Copies the text character by character and swaps marks for "?": "A = :ID AND T = '12:AB'"
// becomes "A = ? AND T = '12:AB'" with one value. A name used twice adds its value twice, since
// the marks are bound by position.
qint32 TDataHelperBase::SQL_Action_ExecuteQuery(TGClass_Database* ADatabase, const QString& ASQL,
                                                const TGClass_Table* AMemTable, int ARow) {
  // The named marks outside quoted texts become "?" marks with the record's values.
  const TGClass_Record* rec = AMemTable ? AMemTable->FindRecord(ARow) : nullptr;
  const TGClass_FieldDefs* defs = AMemTable ? AMemTable->TableStructure()->FieldDefs() : nullptr;
  QString sql;
  QVariantList values;
  // Null while outside quotes, otherwise the character that will close the text. A doubled quote,
  // as in 'it''s', closes and reopens at once, so the state stays right.
  QChar quote;
  for (qsizetype i = 0; i < ASQL.size(); ++i) {
    const QChar c = ASQL[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      sql += c;
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
      sql += c;
      continue;
    }
    // A mark needs a letter or underscore after the colon and no colon before it. Thus "x::int"
    // passes unchanged: the first colon is followed by a colon, the second preceded by one.
    if (c == u':' && i + 1 < ASQL.size() && (ASQL[i + 1].isLetter() || ASQL[i + 1] == u'_') &&
        (i == 0 || ASQL[i - 1] != u':')) {
      qsizetype j = i + 1;
      while (j < ASQL.size() && (ASQL[j].isLetterOrNumber() || ASQL[j] == u'_')) ++j;
      const QString name = ASQL.mid(i + 1, j - i - 1);
      const int at = defs ? defs->FindFieldIndex(name) : -1;
      const QString v = rec && at >= 0 ? rec->GetValue(at) : QString();
      values << (v.isEmpty() ? QVariant() : QVariant(v));
      sql += u'?';
      // The loop's ++i then lands on the first character after the name.
      i = j - 1;
      continue;
    }
    sql += c;
  }
  QSqlQuery q = RunOnProject(ADatabase, sql, values);
  // Qt gives -1 when the driver cannot tell the number, and the value has no meaning for a SELECT.
  return q.numRowsAffected();
}

// One matching name is enough; an empty list gives false.
bool TDataHelperBase::internal_DatasetContainsFields(const TGClass_Table& ADataSet, const QStringList& AFieldList) {
  const TGClass_FieldDefs* defs = ADataSet.TableStructure()->FieldDefs();
  for (int i = 0; i < defs->Count(); ++i)
    if (AFieldList.contains(defs->Field(i)->Field_Name(), Qt::CaseInsensitive)) return true;
  return false;
}

QString TDataHelperBase::BuildJSON(const TGClass_Table& ADataSet) {
  const TGClass_FieldDefs* defs = ADataSet.TableStructure()->FieldDefs();
  // Holds the original positions of the fields written, so each row lines up with "Fields": from
  // LOCID, NAME, RECID only index 1 is kept, and each row has one value.
  QList<int> kept;
  json fields = json::array();
  for (int i = 0; i < defs->Count(); ++i) {
    const TGClass_FieldDef* f = defs->Field(i);
    if (IsExcluded(f->Field_Name())) continue;
    kept << i;
    fields.push_back({{"Name", f->Field_Name().toStdString()},
                      {"Type", f->Field_Type().toStdString()},
                      {"Size", int(f->Field_Len())}});
  }
  json rows = json::array();
  for (int r = 0; r < ADataSet.RecordCount(); ++r) {
    const TGClass_Record* rec = ADataSet.GetRecord(r);
    json row = json::array();
    for (int i : kept) {
      const QString v = rec->GetValue(i);
      row.push_back(v.isEmpty() ? json() : json(v.toStdString()));
    }
    rows.push_back(std::move(row));
  }
  const json doc{{"Fields", std::move(fields)}, {"Rows", std::move(rows)}};
  // Written on one line; text that is not valid UTF-8 gets replacement characters where the
  // library would otherwise throw.
  return QString::fromStdString(doc.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Gives back a complete table or raises; the owning pointer frees a half-filled table when an
// error is thrown.
TQuarloPtr<TGClass_Table> TDataHelperBase::ReadJSON(const QByteArray& AText) {
  auto damaged = [](const QString& AWhy) { return EQuarloError::CreateResFmt(QX_DataHelperJSONDamaged, {AWhy}); };
  if (AText.size() > kMaxJSONBytes) throw damaged(QStringLiteral("too large"));
  // The final "false" turns off the parser's exceptions, so bad text arrives as a discarded value
  // and is reported like the other damage.
  const json doc = json::parse(AText.constBegin(), AText.constEnd(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw damaged(QStringLiteral("no JSON object"));
  const auto fields = doc.find("Fields");
  const auto rows = doc.find("Rows");
  if (fields == doc.end() || rows == doc.end() || !fields->is_array() || !rows->is_array())
    throw damaged(QStringLiteral("\"Fields\" and \"Rows\" are no lists"));
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
  for (const json& f : *fields) {
    // The key is tested before it is read, because operator[] on a constant JSON object requires
    // that the key exists.
    if (!f.is_object() || !f.contains("Name") || !f["Name"].is_string()) throw damaged(QStringLiteral("a field without a name"));
    const QString name = QString::fromStdString(f["Name"].get<std::string>());
    const QString type = f.contains("Type") && f["Type"].is_string() ? QString::fromStdString(f["Type"].get<std::string>())
                                                                     : QStringLiteral("C");
    // A missing "Size", or one that is not an integer such as 12.5, counts as 0. A missing or
    // non-text "Type" likewise falls back to "C".
    const qint64 size = f.contains("Size") && f["Size"].is_number_integer() ? f["Size"].get<qint64>() : 0;
    if (name.isEmpty() || type.size() != 1 || size < 0 || size > 255)
      throw damaged(QStringLiteral("the field \"%1\"").arg(name));
    // Values are looked up by field name elsewhere, so a name may occur only once.
    if (defs->FindFieldIndex(name) >= 0) throw damaged(QStringLiteral("the field \"%1\" twice").arg(name));
    defs->AddField(name, type, size, 0);
  }
  const int columns = defs->Count();
  for (const json& row : *rows) {
    // Values are matched to fields by position alone, so a row with fewer or more values than
    // fields cannot be assigned.
    if (!row.is_array() || int(row.size()) != columns) throw damaged(QStringLiteral("a row of another width"));
    TGClass_Record* rec = table->AppendRecord();
    for (int i = 0; i < columns; ++i) {
      const json& v = row[size_t(i)];
      // A null leaves the field unset, the counterpart of BuildJSON writing null for an empty
      // text. Numbers are refused: 5 must arrive as "5".
      if (v.is_null()) continue;
      if (!v.is_string()) throw damaged(QStringLiteral("a value that is no text"));
      rec->SetValue(i, QString::fromStdString(v.get<std::string>()));
    }
  }
  return table;
}

QString TDataHelperBase::BuildCSV(const TGClass_Table& AQuery) {
  // Quotes a cell only when needed: a"b becomes "a""b", while plain text stays as it is. The copy
  // is there because replace changes the string it is called on.
  auto cell = [](const QString& v) {
    if (!v.contains(u',') && !v.contains(u'"') && !v.contains(u'\n') && !v.contains(u'\r')) return v;
    return u'"' + QString(v).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
  };
  const TGClass_FieldDefs* defs = AQuery.TableStructure()->FieldDefs();
  QStringList line;
  // All fields are written, including those the JSON form leaves out, and the header line appears
  // even without records.
  for (int i = 0; i < defs->Count(); ++i) line << cell(defs->Field(i)->Field_Name());
  QString text = line.join(u',') + QStringLiteral("\r\n");
  for (int r = 0; r < AQuery.RecordCount(); ++r) {
    line.clear();
    for (int i = 0; i < defs->Count(); ++i) line << cell(AQuery.GetRecord(r)->GetValue(i));
    text += line.join(u',') + QStringLiteral("\r\n");
  }
  return text;
}

QString TDataHelperBase::GetEmptyRecord(const QString& ATableName, TGClass_Database* ADatabase) {
  CheckQualifiedSQLName(ATableName);
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  TGClass_GQQueryHelper::ReadQueryStatement(ADatabase, {QStringLiteral("Select * from ") + ATableName, {}}, rows.get(),
                                            true);
  // Whatever records the read brought in are dropped, so the result has an empty "Rows" list and
  // only the field descriptions remain.
  rows->ClearRecords();
  return BuildJSON(*rows);
}
