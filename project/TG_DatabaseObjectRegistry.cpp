// The object registry of a project database: the registry rows and their cache, the look-ups
// against the other objects (coordinates, archive numbers), the GUIDs of the objects, and the
// data-sequence registrations with their check and repair.
#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "base/Codes.h"
#include "database/QXO_SQLiteNative.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Zip.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "measurements/TG_InvTypes.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_GUIDCopy.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableDescription.h"

namespace {
// Still without schema or physical prefix; it goes into a statement only through
// QXO_GetSchemaPrefixTabName.
const QString kLOCREG = QStringLiteral("LOC_LOCREG");

// Unassigned, null or an empty (or all blank) text.
bool IsBlank(const QVariant& AValue) {
  if (!AValue.isValid() || AValue.isNull()) return true;
  // Bytes are judged by their length alone, so a blob that holds nothing but spaces still counts
  // as content.
  if (AValue.metaType().id() == QMetaType::QByteArray) return AValue.toByteArray().isEmpty();
  return AValue.toString().trimmed().isEmpty();
}

// NULL and an empty text both come out empty; a caller that must tell them apart has to look at
// the QVariant itself.
QString TextOf(const QVariant& AValue) { return AValue.isNull() ? QString() : AValue.toString(); }

// Reads a whole number first and falls back to a floating-point reading of the text, cut toward
// zero: the text "12.7" fails as an integer and gives 12. NULL, blank or unreadable values give 0,
// so a result of 0 does not prove that the column held one.
qint32 IntOf(const QVariant& AValue) {
  bool ok = false;
  const qint64 n = AValue.toLongLong(&ok);
  if (ok) return qint32(n);
  const double d = AValue.toString().trimmed().toDouble(&ok);
  return ok && std::isfinite(d) ? qint32(d) : 0;
}

// A NULL or unreadable value gives 0, which the caller cannot tell from a stored 0.
double RealOf(const QVariant& AValue) {
  bool ok = false;
  const double d = AValue.toDouble(&ok);
  return ok ? d : 0;
}

}  // namespace

// --- bound statements

TGClass_Database::TBoundRows TGClass_Database::OBJECT_SelectBound(const QString& ASQL, const QVariantList& AValues) {
  return SelectBound(Link(), ASQL, AValues);
}

// Runs one read and copies every row into the result, so the caller may change the same table
// while walking through the rows. Values are bound by position: their order and number must match
// the question marks in ASQL. An empty AValues also selects the unprepared way of execution.
TGClass_Database::TBoundRows TGClass_Database::SelectBound(TQXODatabase& link, const QString& ASQL,
                                                           const QVariantList& AValues) {
  TBoundRows result;
  // A plain read with values, where the connection keeps its read statements: through them
  // (the same log lines, rows and error texts), so that the kept statements stay.
  if (!AValues.isEmpty() && link.QXO_KeepsReadStatements() && TQXOSQLiteNative::KeepsStructure(ASQL) &&
      QStringView(ASQL).trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
    link.QXO_ReadBoundRows(ASQL, AValues, result.Columns, result.Rows);
    return result;
  }
  // Logged before execution, so that a failing statement stands in the log too; the success or
  // exception entry below completes it.
  link.Logger().QXO_AddLogCmd(QStringLiteral("PARAMQUERY"), ASQL);
  try {
    QSqlQuery q(link.NativeFDConnection());
    // Must be set before the statement is executed. The rows are read once from first to last, so
    // the driver need not keep them for moving back.
    q.setForwardOnly(true);
    if (AValues.isEmpty()) {
      // Without values the statement goes unprepared (a CALL gives its rows only so).
      if (!q.exec(ASQL)) throw EQuarloError::CreateStr(q.lastError().text(), EC_QXO_Error);
    } else {
      if (!q.prepare(ASQL)) throw EQuarloError::CreateStr(q.lastError().text(), EC_QXO_Error);
      for (const QVariant& v : AValues) q.addBindValue(v);
      if (!q.exec()) throw EQuarloError::CreateStr(q.lastError().text(), EC_QXO_Error);
    }
    // Taken from the executed query and not from a row, so the column names are filled even when
    // no row is found. Each row below has its values in this same order, which the repair of the
    // data sequences relies on.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) result.Columns.append(rec.fieldName(i));
    while (q.next()) {
      QVariantList row;
      row.reserve(rec.count());
      for (int i = 0; i < rec.count(); ++i) row.append(q.value(i));
      result.Rows.append(row);
    }
    link.Logger().QXO_AddLogSuccess(QString());
  } catch (const std::exception& e) {
    link.Logger().QXO_AddLogExc(e);
    // The detail carries the statement with its question marks; the bound values are not added to
    // it.
    ReRaiseWithDetail(e, 1, ResStr(1405) + QStringLiteral(":\r\n") + ASQL, {}, EC_QXO_Error);
  }
  return result;
}

// The writing counterpart of SelectBound; it prepares the statement even when there are no values.
// It neither begins nor commits a transaction: a caller that needs several statements to succeed
// together opens one on the same link, as OBJECT_RepairDataSequences does.
void TGClass_Database::OBJECT_ExecBound(const QString& ASQL, const QVariantList& AValues) {
  TQXOBASDatabase& link = Link();
  link.Logger().QXO_AddLogCmd(QStringLiteral("PARAMEXEC"), ASQL);
  try {
    QSqlQuery q(link.NativeFDConnection());
    if (!q.prepare(ASQL)) throw EQuarloError::CreateStr(q.lastError().text(), EC_QXO_Error);
    for (const QVariant& v : AValues) q.addBindValue(v);
    if (!q.exec()) throw EQuarloError::CreateStr(q.lastError().text(), EC_QXO_Error);
    link.Logger().QXO_AddLogSuccess(QString());
  } catch (const std::exception& e) {
    link.Logger().QXO_AddLogExc(e);
    ReRaiseWithDetail(e, 1, ResStr(1405) + QStringLiteral(":\r\n") + ASQL, {}, EC_QXO_Error);
  }
}

// --- the registry and its cache

QString TGClass_Database::OBJECT_RegistryProjectKey(const QString& APrjID) const {
  // The cache key of a project is its GUID, or its id when the project list gives no GUID.
  // OBJECT_ReadProjectLOCREG files its rows by the same rule; if the two differed, the look-up
  // would miss the rows just read.
  const QString guid = ProjectList()->FindProjectGUID(APrjID);
  return guid.isEmpty() ? APrjID : guid;
}

// Finds an object in the cache, reading its whole project when the cache does not know it yet. An
// object still not found is read singly and added. If it has no registry row either, the exception
// of OBJECT_ReadLOCREG reaches the caller instead of a null pointer.
TObjectLOCRegistryItem* TGClass_Database::OBJECT_LOCRegistryItemNeeded(const QString& AProjectID, qint32 AObjectID) {
  const QString key = OBJECT_RegistryProjectKey(AProjectID);
  if (!FObjectRegistry->HasProject(key)) OBJECT_ReadProjectLOCREG(AProjectID);
  if (TObjectLOCRegistryItem* item = FObjectRegistry->FindObjectLOCRegistryItem(key, AProjectID, AObjectID))
    return item;
  // Reached for objects that the project read did not bring, such as one whose row was added later
  // or whose INVID could not be split.
  TObjectLOCRegistry record;
  OBJECT_ReadLOCREG(AProjectID, AObjectID, record, QString());
  // Cached under the key it is looked up by, whatever the row's own GUID column holds.
  record.ProjectGUID = key;
  return FObjectRegistry->AddObjectLOCRegistryItem(record);
}

// Splits the INVID into project id and object number and goes on with the look-up by these two. A
// text that cannot be split gives nullptr without touching the database.
TObjectLOCRegistryItem* TGClass_Database::OBJECT_LOCRegistryItemNeeded(const QString& AINVID) {
  QString projectID;
  qint32 number = 0;
  if (!SplitPrefixedNumber(AINVID, projectID, number)) return nullptr;
  return OBJECT_LOCRegistryItemNeeded(projectID, number);
}

QString TGClass_Database::OBJECT_GetObjectTypeDesc(const QString& AProjectID, qint32 AObjectID) {
  TObjectLOCRegistryItem* item = OBJECT_LOCRegistryItemNeeded(AProjectID, AObjectID);
  return item ? item->ObjectType() : QString();
}

// An empty or unsplittable INVID gives an empty text, but a well-formed one without a registry row
// raises, because the look-up ends in OBJECT_ReadLOCREG.
QString TGClass_Database::OBJECT_GetObjectTypeDesc(const QString& AINVID) {
  if (AINVID.isEmpty()) return QString();
  TObjectLOCRegistryItem* item = OBJECT_LOCRegistryItemNeeded(AINVID);
  return item ? item->ObjectType() : QString();
}

// Reads one full registry row, by INVID if ASelectINVID is given and otherwise by project id and
// object number. PRJ_ID is taken from the argument and not from the row, so a caller that selects
// by INVID must pass the project the object belongs to.
void TGClass_Database::OBJECT_ReadLOCREG(const QString& AProjectID, qint32 AObjectID, TObjectLOCRegistry& LOCRegistry,
                                         const QString& ASelectINVID) {
  // Cleared before the read, so that a missing row leaves no values of an earlier object in the
  // record.
  LOCRegistry.Clear();
  QString sql = QStringLiteral(
                    "SELECT LOCID, LOCTYPE, INVID, OPT_PARAM, XCOORD, YCOORD, ZCOORDB, ZCOORDE, SHORTNAME, LONGNAME, "
                    "PHYSFILE, EPSG, ProjectGUID FROM ") +
                Link().QXO_GetSchemaPrefixTabName(kLOCREG);
  QVariantList values;
  if (!ASelectINVID.isEmpty()) {
    sql += QStringLiteral(" WHERE INVID = ?");
    values << ASelectINVID;
  } else {
    sql += QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ?");
    values << AProjectID << qint64(AObjectID);
  }
  const TBoundRows rows = OBJECT_SelectBound(sql, values);
  if (rows.Rows.isEmpty()) throw EQuarloError::CreateResFmt(2025, {AObjectID});
  // The indexes below follow the order of the select list above; a column added in the middle
  // shifts all those after it.
  const QVariantList& r = rows.Rows.first();
  LOCRegistry.PRJ_ID = AProjectID;
  // When selected by INVID, the number comes from the row, as AObjectID did not take part in the
  // search.
  LOCRegistry.LOCID = ASelectINVID.isEmpty() ? AObjectID : IntOf(r[0]);
  LOCRegistry.LOCTYPE = TextOf(r[1]);
  LOCRegistry.INVID = TextOf(r[2]);
  LOCRegistry.OPT_PARAM = IntOf(r[3]);
  LOCRegistry.XCOORD = RealOf(r[4]);
  LOCRegistry.YCOORD = RealOf(r[5]);
  LOCRegistry.ZCOORDB = RealOf(r[6]);
  LOCRegistry.ZCOORDE = RealOf(r[7]);
  LOCRegistry.SHORTNAME = TextOf(r[8]);
  LOCRegistry.LONGNAME = TextOf(r[9]);
  // The column PHYSFILE is held in the field CREADATE, here as well as in
  // OBJECT_ReadProjectLOCREG.
  LOCRegistry.CREADATE = TextOf(r[10]);
  LOCRegistry.EPSG = IntOf(r[11]);
  LOCRegistry.ProjectGUID = TextOf(r[12]);
}

// Loads the rows of one object from a registration table into DestinationTable, chosen by
// SelectINVID if it is given and otherwise by project and object number.
void TGClass_Database::OBJECT_ReadREGTable(const QString& REGTableName, TGClass_Table& DestinationTable,
                                           const QString& AProjectID, qint32 AObjectID,
                                           TReadTableContentOptions ReadTableContentOptions,
                                           const QString& SelectINVID) {
  TQXOBASDatabase& link = Link();
  const QString table = TQXODatabase::QXO_GetPrefixTabName(REGTableName);
  // A table name cannot be bound as a value, so it is checked before it becomes part of the
  // statement.
  CheckSQLIdentifier(table);
  // The texts go in as literals of the dialect (apostrophes doubled).
  const QString condition = SelectINVID.isEmpty()
                                ? link.SQL_GetObjectIDCondition(AProjectID, AObjectID)
                                : QStringLiteral("(INVID = ") + link.QXO_QuotedText(SelectINVID) + u')';
  QString param;
  const QString sql = link.QXO_CreateSimpleSelect(table, true, QStringLiteral("*"), condition, QString(), param);
  TableDB_ReadTableContent(link, sql, DestinationTable, ReadTableContentOptions);
}

// Fills the cache with all objects of a project in one statement. Only the columns listed here are
// read: coordinates, names and EPSG of these items stay as Clear leaves them, and code that needs
// them has to use OBJECT_ReadLOCREG.
void TGClass_Database::OBJECT_ReadProjectLOCREG(const QString& APrjID) {
  const QString guid = ProjectList()->FindProjectGUID(APrjID);
  const QString key = guid.isEmpty() ? APrjID : guid;
  QString sql = QStringLiteral("SELECT LOCTYPE, INVID, OPT_PARAM, PHYSFILE, PRJ_ID, ProjectGUID FROM ") +
                Link().QXO_GetSchemaPrefixTabName(kLOCREG);
  // A project without a GUID is read by its id: "ProjectGUID = ''" would find the objects
  // of every other project without one.
  sql += guid.isEmpty() ? QStringLiteral(" WHERE PRJ_ID = ?") : QStringLiteral(" WHERE ProjectGUID = ?");
  const TBoundRows rows = OBJECT_SelectBound(sql, {guid.isEmpty() ? APrjID : guid});
  TObjectLOCRegistry record;
  try {
    for (const QVariantList& r : rows.Rows) {
      QString prefix;
      qint32 number = 0;
      // The object number comes from the INVID, not from the LOCID column. Rows whose INVID does
      // not split are left out of the cache without an error.
      if (!SplitPrefixedNumber(TextOf(r[1]), prefix, number)) continue;
      record.Clear();
      record.LOCTYPE = TextOf(r[0]);
      record.INVID = TextOf(r[1]);
      record.OPT_PARAM = IntOf(r[2]);
      record.CREADATE = TextOf(r[3]);
      // Taken from the row, since rows found by GUID may carry another project id than APrjID; the
      // cache look-up therefore asks for the key and the project id.
      record.PRJ_ID = TextOf(r[4]);
      record.LOCID = number;
      record.ProjectGUID = key;
      FObjectRegistry->AddObjectLOCRegistryItem(record);
    }
  } catch (...) {
    // A registry with one object twice leaves no half-read project behind.
    FObjectRegistry->DeleteProject(key);
    throw;
  }
}

// --- GUIDs of the objects

void TGClass_Database::OBJECT_GetHeadTabGUIDs(QHash<QString, quint8>& AGUIDList) {
  TQXOBASDatabase& link = Link();
  for (TGClass_TableStructure* s : ObjectTypeDefinitions()->DefinitionsDataStructures()) {
    if (!s->IsMainGeneralDataTable() || s->FieldDefs()->FindFieldIndex(QStringLiteral("QUARLOGUID")) < 0) continue;
    TStringList values;
    link.ReadFieldValues(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + s->StructureDescriptor()),
                         QStringLiteral("QUARLOGUID"), QString(), values);
    for (int i = 0; i < values.Count(); ++i)
      if (!AGUIDList.contains(values[i])) AGUIDList.insert(values[i], 0);
  }
}

// Compares the GUIDs of this database with those of ASourceDB, first in the project table and then
// in the data tables. One failing table makes the result false, yet the remaining ones are still
// compared, so that ADiffs covers them all. An empty APRJID compares all projects.
bool TGClass_Database::OBJECT_QuarloGUIDSOK(TGClass_Database& ASourceDB, TGClass_CopyGUIDsDiffs& ADiffs,
                                            const QString& APRJID) {
  TQXOBASDatabase& link = Link();
  TQXOBASDatabase& source = ASourceDB.Link();
  // The project id goes in as a literal of the source's dialect (apostrophes doubled).
  const QString condition = APRJID.isEmpty() ? QString() : source.SQL_GetProjectIDCondition(APRJID);
  bool result = true;
  TGClass_TableStructure* manager = DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("PRJMGR"));
  if (manager && manager->FieldDefs()->FindFieldIndex(QStringLiteral("QUARLOGUID")) >= 0) {
    auto own = TGClass_Table::CreateRoot();
    auto theirs = TGClass_Table::CreateRoot();
    // The own project table is read in full, while the source's is limited to the project asked
    // for. The data tables below are limited on both sides.
    TableDB_ReadFullTableContent(link, QStringLiteral("LOCPRMGR"), *own, rtcoo(rtcoo_ExpandStructure), QString());
    TableDB_ReadFullTableContent(source, QStringLiteral("LOCPRMGR"), *theirs, rtcoo(rtcoo_ExpandStructure),
                                 condition);
    result = own->QuarloGUIDSOK(theirs.get(), &ADiffs);
  }
  for (TGClass_TableStructure* s : ObjectTypeDefinitions()->DefinitionsDataStructures()) {
    if (s->Description()->Tab_Type() != 1) continue;
    if (s->FieldDefs()->FindFieldIndex(QStringLiteral("QUARLOGUID")) < 0) continue;
    // A structure that the source database does not define has no table there to read, so it is
    // passed over and does not count as a difference.
    if (!ASourceDB.ObjectTypeDefinitions()->HasDefinitionsCoreStructure(s->StructureDescriptor())) continue;
    const QString table = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + s->StructureDescriptor());
    auto own = TGClass_Table::CreateRoot();
    auto theirs = TGClass_Table::CreateRoot();
    TableDB_ReadFullTableContent(link, table, *own, rtcoo(rtcoo_ExpandStructure),
                                 APRJID.isEmpty() ? QString() : link.SQL_GetProjectIDCondition(APRJID));
    TableDB_ReadFullTableContent(source, table, *theirs, rtcoo(rtcoo_ExpandStructure), condition);
    // Called in a statement of its own: placed behind "result &&" it would no longer run after the
    // first failing table, and ADiffs would miss the later differences.
    const bool ok = own->QuarloGUIDSOK(theirs.get(), &ADiffs);
    result = result && ok;
  }
  return result;
}

// --- look-ups against the other objects

bool TGClass_Database::OBJECT_HasDuplicateCoordinates(const QString& INVID, double XCoord, double YCoord,
                                                      QString& ALongName) {
  // Emptied first, so that no name of an earlier call remains when the answer is false.
  ALongName.clear();
  // No object stands at a coordinate that is no number.
  if (!std::isfinite(XCoord) || !std::isfinite(YCoord)) return false;
  // The match is exact, without tolerance: 3500000.00 and 3500000.01 are different places. The
  // search covers the whole registry and not just one project, and the object's own row is
  // excluded by its INVID.
  const TBoundRows rows = OBJECT_SelectBound(
      QStringLiteral("SELECT INVID, LONGNAME FROM ") + Link().QXO_GetSchemaPrefixTabName(kLOCREG) +
          QStringLiteral(" WHERE INVID <> ? AND XCOORD = ? AND YCOORD = ?"),
      {INVID, XCoord, YCoord});
  if (rows.Rows.isEmpty()) return false;
  // With several objects at the same place only the first row's name is given; the statement sets
  // no order.
  ALongName = TextOf(rows.Rows.first()[1]);
  return true;
}

// Builds the SQL expression that reads a text column as an integer in the dialect of the
// connection. AColumn becomes part of the statement unchecked here, so callers pass fixed column
// names and not input.
QString TGClass_Database::OBJECT_IntegerOf(const QString& AColumn) const {
  switch (FQXODatabase ? FQXODatabase->DialectProvider() : ProviderType_Unknown) {
    // At most nine digits pass, so the result fits an INTEGER. "0012" becomes 12, while "12a" or a
    // ten-digit text becomes NULL, which MAX ignores and a comparison does not match.
    case ProviderType_PostGre:
      // A text that is no integer would end the statement with a conversion error.
      return QStringLiteral("(CASE WHEN TRIM(CAST(%1 AS VARCHAR(60))) ~ '^[+-]?[0-9]{1,9}$' "
                            "THEN CAST(TRIM(CAST(%1 AS VARCHAR(60))) AS INTEGER) END)")
          .arg(AColumn);
    // MySQL takes the leading digits of a text, so "12a" counts as 12 and "abc" as 0.
    case ProviderType_MySQL: return QStringLiteral("CAST(%1 AS SIGNED)").arg(AColumn);
    // TRY_CAST gives NULL for a text that is no integer, where a plain CAST would end the
    // statement with an error.
    case ProviderType_MSSQLServer: return QStringLiteral("TRY_CAST(%1 AS INTEGER)").arg(AColumn);
    case ProviderType_Oracle: return QStringLiteral("CAST(%1 AS NUMBER(10))").arg(AColumn);
    case ProviderType_MSAccess: return QStringLiteral("VAL(%1)").arg(AColumn);
    default: return QStringLiteral("CAST(%1 AS INTEGER)").arg(AColumn);
  }
}

// The FROM part shared by the number look-ups. Their conditions rely on its aliases: G is the
// general data table of the object type, R the location registry. The join needs project and
// number together, or object 5 of one project would pair with object 5 of another.
QString TGClass_Database::OBJECT_NumberingSource(const QString& AObjectDescriptor) {
  const QString general = ObjectTypeDefinitions()->FindObjectTypeDataStructureDesc(AObjectDescriptor, 1, false, 0);
  const QString table = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + general);
  CheckSQLIdentifier(table);
  return Link().QXO_GetSchemaTabName(table) + QStringLiteral(" G INNER JOIN ") +
         Link().QXO_GetSchemaPrefixTabName(kLOCREG) +
         QStringLiteral(" R ON (G.LOCID = R.LOCID) AND (G.PRJ_ID = R.PRJ_ID)");
}

// Gives the highest ARNUM with the same TK25 and ARFACHEXT plus one, leaving out the object
// itself. Gaps are not filled: 1, 2 and 7 lead to 8. The number is only calculated and not
// reserved, so it counts as taken only once it is stored.
qint32 TGClass_Database::OBJECT_GetNextARNUM(const QString& AObjectDescriptor, const QString& INVID,
                                             const QString& TK25, const QString& ARFACHExt) {
  // The maximum as an integer: the maximum of the texts would put "9" above "10".
  const TBoundRows rows = OBJECT_SelectBound(
      QStringLiteral("SELECT MAX(") + OBJECT_IntegerOf(QStringLiteral("G.ARNUM")) + QStringLiteral(") FROM ") +
          OBJECT_NumberingSource(AObjectDescriptor) +
          QStringLiteral(" WHERE R.INVID <> ? AND G.TK25 = ? AND G.ARFACHEXT = ?"),
      {INVID, TK25, ARFACHExt});
  // MAX over no matching rows still returns one row, holding NULL; the numbering then starts at 1.
  if (rows.Rows.isEmpty() || rows.Rows.first().isEmpty() || IsBlank(rows.Rows.first()[0])) return 1;
  bool ok = false;
  const qint64 highest = rows.Rows.first()[0].toLongLong(&ok);
  // Covers drivers that deliver the maximum as a decimal text: "12.0" is no integer, is read as 12
  // and gives 13. A value that is no number at all raises, as starting again at 1 could repeat a
  // number in use.
  if (!ok) {
    const double d = rows.Rows.first()[0].toDouble(&ok);
    if (!ok || !std::isfinite(d)) throw EQuarloError::CreateStr(QStringLiteral("'%1' is not a valid integer value")
                                                                    .arg(rows.Rows.first()[0].toString()));
    return qint32(d) + 1;
  }
  return qint32(highest) + 1;
}

// Tells whether another object already has this ARNUM within the same TK25 and ARFACHEXT. Both
// sides are compared as integers, so "007" finds a stored "7".
bool TGClass_Database::OBJECT_HasARNUM(const QString& AObjectDescriptor, const QString& INVID, const QString& TK25,
                                       const QString& ARFACHExt, const QString& ARNUM) {
  bool ok = false;
  const qint32 number = ARNUM.trimmed().toInt(&ok);
  if (!ok) return false;  // no other object holds a number that is none
  const TBoundRows rows = OBJECT_SelectBound(
      QStringLiteral("SELECT R.INVID FROM ") + OBJECT_NumberingSource(AObjectDescriptor) +
          QStringLiteral(" WHERE R.INVID <> ? AND G.TK25 = ? AND G.ARFACHEXT = ? AND ") +
          OBJECT_IntegerOf(QStringLiteral("G.ARNUM")) + QStringLiteral(" = ?"),
      {INVID, TK25, ARFACHExt, qint64(number)});
  return !rows.Rows.isEmpty();
}

// The same test for the pair of EINWANDNR and LFDNR. The first is compared as text, the second as
// an integer: "A1" with "03" finds a stored "A1" with "3".
bool TGClass_Database::OBJECT_HasENWNR(const QString& AObjectDescriptor, const QString& INVID, const QString& ENWNR,
                                       const QString& LFDENWNR) {
  bool ok = false;
  const qint32 number = LFDENWNR.trimmed().toInt(&ok);
  // An empty or non-numeric LFDENWNR cannot match, so the answer comes without a statement.
  if (!ok) return false;
  const TBoundRows rows = OBJECT_SelectBound(
      QStringLiteral("SELECT R.INVID FROM ") + OBJECT_NumberingSource(AObjectDescriptor) +
          QStringLiteral(" WHERE R.INVID <> ? AND G.EINWANDNR = ? AND ") + OBJECT_IntegerOf(QStringLiteral("G.LFDNR")) +
          QStringLiteral(" = ?"),
      {INVID, ENWNR, qint64(number)});
  return !rows.Rows.isEmpty();
}

// --- data sequences

QString TGClass_Database::OBJECT_ReadDataSequenceBlob(const QString& PrjID, qint32 QuarloObjectID,
                                                      qint32 DataSequenceID, const QString& RegTableDesc) {
  const QString table = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + RegTableDesc);
  CheckSQLIdentifier(table);
  const TBoundRows rows = OBJECT_SelectBound(QStringLiteral("SELECT SNDDATA FROM ") + Link().QXO_GetSchemaTabName(table) +
                                                 QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ? AND SNDID = ?"),
                                             {PrjID, qint64(QuarloObjectID), qint64(DataSequenceID)});
  // A missing row, a NULL and an empty blob all give an empty text. If several rows share the key,
  // the first one delivered is used.
  if (rows.Rows.isEmpty() || rows.Rows.first()[0].isNull()) return QString();
  const QByteArray bytes = rows.Rows.first()[0].toByteArray();
  // The first entry whatever its name, refused beyond the blob limit, in the system code page.
  return bytes.isEmpty() ? QString() : DataSequenceBlobText(bytes);
}

namespace {
// Lists each table once, ignoring case. A table named twice would have its duplicates reported
// twice by the check.
QStringList DataSequenceTables(TGClass_ObjectTypeDefinitions& ADefinitions) {
  TStringList list;
  ADefinitions.AddTableNames(QString(), list, TabSetOf({10}), lbtlo_Descriptor);
  QStringList out;
  for (int i = 0; i < list.Count(); ++i)
    if (!out.contains(list[i], Qt::CaseInsensitive)) out.append(list[i]);
  return out;
}
}  // namespace

// Reports every data sequence registered more than once and changes nothing. For each one
// AErrorList receives three entries in a row (project, long name of the object, name of the
// sequence), so readers must step through it in threes. The result is true when none is found.
bool TGClass_Database::OBJECT_CheckDataSequences(TStringList& AErrorList) {
  AErrorList.Clear();
  bool result = true;
  TQXOBASDatabase& link = Link();
  // The project's name can be looked up in LOCPRMGR only under this condition; otherwise the
  // project id itself is reported.
  const bool withManager = !link.UniqueLocationID() && link.ProjectListDataSource().isEmpty();
  const QString R = link.QXO_GetSchemaPrefixTabName(kLOCREG);
  const QString P = link.QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR"));
  for (const QString& descriptor : DataSequenceTables(*ObjectTypeDefinitions())) {
    const QString table = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + descriptor);
    CheckSQLIdentifier(table);
    const QString T = link.QXO_GetSchemaTabName(table);
    // Grouped as the repair groups (project id, object number, data-sequence number), so
    // that rows of other names are found as well; the names are looked up per group.
    const QString project = withManager ? QStringLiteral("(SELECT MAX(P.PRJ_NAME) FROM ") + P +
                                              QStringLiteral(" P WHERE P.PRJ_ID = S.PRJ_ID)")
                                        : QStringLiteral("S.PRJ_ID");
    // COUNT(SNDID) passes over NULL, so rows without a sequence number are not reported. MAX
    // reduces differing names to one per group: two rows for project P1, object 5, sequence 3,
    // named "A" and "B", give a single entry named "B".
    const QString sql = QStringLiteral("SELECT ") + project + QStringLiteral(", (SELECT MAX(L.LONGNAME) FROM ") + R +
                        QStringLiteral(" L WHERE L.PRJ_ID = S.PRJ_ID AND L.LOCID = S.LOCID), S.SNDNAME, S.SNDID "
                                       "FROM (SELECT PRJ_ID, LOCID, SNDID, MAX(SNDNAME) AS SNDNAME, COUNT(SNDID) AS "
                                       "Anzahl FROM ") +
                        T + QStringLiteral(" GROUP BY PRJ_ID, LOCID, SNDID) S WHERE S.Anzahl > 1");
    const TBoundRows rows = OBJECT_SelectBound(sql, {});
    for (const QVariantList& r : rows.Rows) {
      AErrorList.Add(TextOf(r[0]));
      AErrorList.Add(TextOf(r[1]));
      // A nameless sequence is shown under the name the repair would give it, for example SNDNAME3
      // for number 3.
      AErrorList.Add(IsBlank(r[2]) ? QStringLiteral("SNDNAME") + QString::number(IntOf(r[3])) : TextOf(r[2]));
    }
    if (!rows.Rows.isEmpty()) result = false;
  }
  return result;
}

// Puts the suffix behind the added text so that the copy keeps its file type: for "base.mdb" the
// stem is the first 8 - 3 - 1 = 4 characters, "base". Only the last suffix is split off, so
// "a.b.mdb" has the stem "a.b".
QString DataSequenceRepairBackupName(const QString& AFileName) {
  const QFileInfo info(AFileName);
  const QString suffix = info.suffix();
  const QString stem = suffix.isEmpty() ? AFileName : AFileName.left(AFileName.size() - suffix.size() - 1);
  // "Copy of" in the user's language.
  return stem + u'_' + ResStr(2362) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// Merges the rows of each repeated data sequence into one. Every group has its own transaction: an
// error undoes that group and ends the repair, while groups finished before stay repaired. A
// second run finds only the groups that are left.
void TGClass_Database::OBJECT_RepairDataSequences() {
  TQXOBASDatabase& link = Link();
  // An Access file is copied first (a failed copy raises before any table is touched).
  if (link.DialectProvider() == ProviderType_MSAccess && !link.DesktopDBFileName().isEmpty())
    CopyFileForced(link.DesktopDBFileName(), DataSequenceRepairBackupName(link.DesktopDBFileName()));
  for (const QString& descriptor : DataSequenceTables(*ObjectTypeDefinitions())) {
    const QString table = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + descriptor);
    CheckSQLIdentifier(table);
    const QString T = link.QXO_GetSchemaTabName(table);
    const TBoundRows groups = OBJECT_SelectBound(
        QStringLiteral("SELECT * FROM (SELECT PRJ_ID, LOCID, SNDID, COUNT(SNDID) AS Anzahl FROM ") + T +
            QStringLiteral(" GROUP BY PRJ_ID, LOCID, SNDID) SONDREG WHERE Anzahl > 1"),
        {});
    if (groups.Rows.isEmpty()) continue;
    // Every progress display that runs is stopped first, however deep its starts nest.
    for (int guard = 0; GAction && ActionRunning && guard < 1000; ++guard) GAction->Stop();
    TProgressScope progress(8695, qint32(groups.Rows.size()));
    const QString where = QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ? AND SNDID = ?");
    for (qsizetype j = 0; j < groups.Rows.size(); ++j) {
      progress.Step(QString::number(j + 1) + QStringLiteral(" / ") + QString::number(groups.Rows.size()));
      const QVariantList& g = groups.Rows[j];
      // Serves both the reading and the deleting statement; the order must follow the question
      // marks in the condition below.
      const QVariantList key{TextOf(g[0]), qint64(IntOf(g[1])), qint64(IntOf(g[2]))};
      const qint32 sndid = IntOf(g[2]);
      link.QXO_BeginTransaction();
      try {
        const TBoundRows rows = OBJECT_SelectBound(QStringLiteral("SELECT * FROM ") + T + where, key);
        // The group is read again inside the transaction; if it no longer has several rows,
        // nothing is changed.
        if (rows.Rows.size() > 1) {
          const qsizetype n = rows.Columns.size();
          QVariantList merged(n);
          QList<bool> blob(n, false);
          // Stays -1 for a column the table does not have, and the special treatment of that
          // column is then left out.
          int sndData = -1, recID = -1, sndName = -1;
          for (qsizetype c = 0; c < n; ++c) {
            const QString name = rows.Columns[c];
            if (name.compare(QStringLiteral("SNDDATA"), Qt::CaseInsensitive) == 0) sndData = int(c);
            if (name.compare(QStringLiteral("RECID"), Qt::CaseInsensitive) == 0) recID = int(c);
            if (name.compare(QStringLiteral("SNDNAME"), Qt::CaseInsensitive) == 0) sndName = int(c);
            for (const QVariantList& r : rows.Rows)
              if (r[c].metaType().id() == QMetaType::QByteArray) blob[c] = true;
            // Starts as a NULL of the column's own type, so that a column blank in all rows is
            // still bound with a fitting type.
            merged[c] = QVariant(rows.Rows.first()[c].metaType());
          }
          QByteArray kept;
          // The first non-blank value of a column wins, in the order the database delivers the
          // rows; SNDDATA goes by size instead. Names NULL, "A", "B" with blobs of 10, 40 and 40
          // bytes give the name "A" and the blob of the second row, so the merged row can combine
          // several originals.
          for (const QVariantList& r : rows.Rows) {
            for (qsizetype c = 0; c < n; ++c) {
              if (c == sndData) {
                const QByteArray bytes = r[c].isNull() ? QByteArray() : r[c].toByteArray();
                // Only a strictly larger blob replaces the kept one: of equal ones the earlier stays.
                if (bytes.size() > kept.size()) kept = bytes;
              } else if (!blob[c] && IsBlank(merged[c]) && !IsBlank(r[c])) {
                merged[c] = r[c];
              }
            }
          }
          // Without any data the column is written as NULL, not as a blob of length zero.
          if (sndData >= 0) merged[sndData] = kept.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(kept);
          // RECID takes the sequence number, whatever the merged rows held there.
          if (recID >= 0) merged[recID] = qint64(sndid);
          if (sndName >= 0 && IsBlank(merged[sndName])) merged[sndName] = QStringLiteral("SNDNAME") + QString::number(sndid);
          // Column names cannot be bound and become part of the INSERT, so they are checked, and
          // this happens before anything is deleted.
          for (qsizetype c = 0; c < n; ++c) CheckSQLIdentifier(rows.Columns[c]);
          QStringList marks;
          for (qsizetype c = 0; c < n; ++c) marks << QStringLiteral("?");
          // Must come before the INSERT: the merged row has the same key, and deleting afterwards
          // would remove it as well.
          OBJECT_ExecBound(QStringLiteral("DELETE FROM ") + T + where, key);
          OBJECT_ExecBound(QStringLiteral("INSERT INTO ") + T + QStringLiteral(" (") + rows.Columns.join(u',') +
                               QStringLiteral(") VALUES (") + marks.join(u',') + u')',
                           merged);
        }
        link.QXO_CommitTransaction();
      } catch (...) {
        // Brings back rows already deleted when the INSERT fails; the exception then goes on to
        // the caller.
        link.QXO_RollbackTransaction();
        throw;
      }
    }
  }
}

// --- linked object types

void TGClass_Database::OBJECT_PrepareLinkedObjectTypes(const QString& AObjectTypeDesc,
                                                       const TGClass_ObjectTypeDefinitions* ASourceObjectTypeDefinitions,
                                                       const QString& AProjectID,
                                                       TObjectTypeRegisterOptions ObjectTypeRegisterOptions,
                                                       const TLTO_TabSet& LoadTabs, const TLTO_TabSet& SkipTabs) {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  // The requested type comes first and is handled even when there are no system definitions to
  // name linked types.
  QStringList list{AObjectTypeDesc};
  if (system) system->GetLinkedObjectTypes(AObjectTypeDesc, list);
  const TGClass_ObjectTypeDefinitions* source = ASourceObjectTypeDefinitions ? ASourceObjectTypeDefinitions : system;
  for (const QString& desc : list) {
    // Chosen for each type separately: a linked type unknown to the given source is taken from the
    // system definitions.
    const TGClass_ObjectTypeDefinitions* definitions =
        source && source->HasObjectType(desc, false) ? source : system;
    // Document descriptions are registered without the caller's options and table sets and have
    // their ADC tables checked; all other types take the path through OBJECT_RegisterObjectType.
    if (definitions && definitions->ObjectTypeIsDocumentDescription(desc)) {
      OBJECTTYPE_Register(desc, definitions, 0, TLTO_TabSet(), TLTO_TabSet());
      OBJECTTYPE_CheckObjectTypeADCTables(desc);
    } else {
      OBJECT_RegisterObjectType(desc, definitions, AProjectID, ObjectTypeRegisterOptions, LoadTabs, SkipTabs);
    }
  }
}

void TGClass_Database::OBJECT_RegisterObjectType(const QString& ObjectTypeDesc,
                                                 const TGClass_ObjectTypeDefinitions* ASourceObjectTypeDefinitions,
                                                 const QString& ProjectID,
                                                 TObjectTypeRegisterOptions AObjectTypeRegisterOptions,
                                                 const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs) {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  TStringList invTypes;
  // The measurement types come from the system definitions even if the object type itself is
  // registered from another source.
  if (system) system->GetObjectTypeInvTypes(ObjectTypeDesc, invTypes);
  // The registration has to stand first in this condition: behind the test of ProjectID it would
  // be skipped whenever no project is given.
  if (OBJECTTYPE_Register(ObjectTypeDesc, ASourceObjectTypeDefinitions, AObjectTypeRegisterOptions, ALoadTabs,
                          ASkipTabs) &&
      !ProjectID.isEmpty()) {
    TGClass_DatabaseProject* project = PROJECT_Needed(ProjectID);
    if (const auto& add = DatabaseOpenHooks().AddObjectTypeQueries; add && project)
      add(*this, *project, ObjectTypeDesc, invTypes.ToStringList());
  }
  // Runs whatever the registration returned, so the tables are also checked for a type that was
  // not newly accepted.
  OBJECTTYPE_CheckObjectTypeLOCTables(ObjectTypeDesc);
  // The measurement tables are updated only when AddPossibleInvTypes returns true; a type without
  // measurement types leaves them alone.
  if (invTypes.Count() > 0 && MeasurementDescription()->InvTypes()->AddPossibleInvTypes(invTypes.ToStringList()))
    MEASUREMENTS_INVTYPESTABS(tecmd_update, QString());
}
