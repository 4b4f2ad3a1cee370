// The objects of the geotechnical module in a project database: analyses, actions, ground
// models and their results, found through their general table "Q1GROOPT".
#include <QRegularExpression>

#include "base/EXT_EXC.h"
#include "database/QXO_BASE.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/TG_Table.h"

namespace {
// Trims the text of a database value; null gives empty text. KELVOR_ReadObjectKeys passes both key
// columns through it: an empty LOCID then fails toInt and its row is dropped, instead of being
// taken as object 0.
QString IntText(const QVariant& AValue) { return AValue.isNull() ? QString() : AValue.toString().trimmed(); }
}  // namespace

// Accepts the braced form with upper-case hex digits grouped 8-4-4-4-12. Lower-case digits or
// missing braces fail, so a caller has to normalise the text first.
bool TGClass_DBData_Object::KELVOR_IsGUIDText(const QString& AGUID) {
  static const QRegularExpression pattern(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
  return pattern.match(AGUID).hasMatch();
}

// The order of the question marks is a contract with KELVOR_ReadObjectKeys, which binds by
// position: the type, then the GUID or the project, then the option if asked for.
QString TGClass_DBData_Object::KELVOR_ReadObjectsStatement(TGClass_Database& ADatabase, bool AWithGUID,
                                                           bool AWithObjectOpt) {
  const QString L = ADatabase.SQL_GetTableName(QStringLiteral("LOC_LOCREG")).trimmed();
  const QString G = ADatabase.SQL_GetTableName(QStringLiteral("LOC_Q1GROOPT")).trimmed();
  // Both key columns are joined, since a LOCID identifies an object only together with its
  // project; LOCID alone would pair rows of different projects.
  const QString join =
      QStringLiteral("%1 INNER JOIN %2 ON (%1.LOCID = %2.LOCID) AND (%1.PRJ_ID = %2.PRJ_ID)").arg(L, G);
  // Columns named with their table: the general table may carry a LONGNAME of its own.
  QString sql = QStringLiteral("SELECT ") + L + QStringLiteral(".PRJ_ID,") + L + QStringLiteral(".LOCID FROM ") + join +
                QStringLiteral(" WHERE (") + L + QStringLiteral(".LOCTYPE = ?)");
  // The GUID takes the place of the project condition, so a search by GUID runs over all projects
  // of the database.
  sql += AWithGUID ? QStringLiteral(" AND (") + G + QStringLiteral(".OBJECTGUID = ?)")
                   : QStringLiteral(" AND (") + L + QStringLiteral(".PRJ_ID = ?)");
  if (AWithObjectOpt) sql += QStringLiteral(" AND (") + G + QStringLiteral(".OBJECTOPT = ?)");
  // KELVOR_ReadObjects numbers its copies in this order.
  sql += QStringLiteral(" ORDER BY ") + L + QStringLiteral(".LONGNAME");
  return sql;
}

QList<TGClass_DBData_Object::TKelvorObjectKey> TGClass_DBData_Object::KELVOR_ReadObjectKeys(TGClass_Database& ADatabase,
                                                                                            const QString& ProjectID,
                                                                                            const QString& Descriptor,
                                                                                            qint32 KelvorObjectOpt,
                                                                                            const QString& ObjectGUID) {
  QList<TKelvorObjectKey> keys;
  TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions();
  if (!definitions || !definitions->HasObjectType(Descriptor, false)) return keys;
  if (!ADatabase.QXODatabase()) return keys;
  // Values follow the placeholders of the statement. For type Q1GRANLY, no GUID and option 3 they
  // are the type, the project ID and 3, matching LOCTYPE, PRJ_ID and OBJECTOPT.
  QVariantList values{Descriptor};
  values << (ObjectGUID.isEmpty() ? ProjectID : ObjectGUID);
  // Option 0 means no filter, so objects stored with OBJECTOPT 0 cannot be asked for on their own.
  // This test and the last argument of the statement call must agree, or the number of values no
  // longer fits.
  if (KelvorObjectOpt != 0) values << qint64(KelvorObjectOpt);
  const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(
      *ADatabase.QXODatabase(), KELVOR_ReadObjectsStatement(ADatabase, !ObjectGUID.isEmpty(), KelvorObjectOpt != 0),
      values);
  for (const QVariantList& row : rows.Rows) {
    if (row.size() < 2) continue;
    bool ok = false;
    const qint32 id = IntText(row[1]).toInt(&ok);
    if (!ok) continue;
    // The project ID comes from the row, not from the parameter, because a search by GUID can find
    // objects of other projects.
    keys.append({IntText(row[0]), id});
  }
  return keys;
}

// Appends to Objects and leaves what is already in it. Only table type 1 is loaded, which is
// enough to reach the class data.
void TGClass_DBData_Object::KELVOR_ReadObjects(TGClass_Database& ADatabase, const QString& ProjectID,
                                               const QString& Descriptor, TG_Quarlo& Objects, qint32 KelvorObjectOpt,
                                               const QString& ObjectGUID) {
  for (const TKelvorObjectKey& key :
       KELVOR_ReadObjectKeys(ADatabase, ProjectID, Descriptor, KelvorObjectOpt, ObjectGUID)) {
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
    OBJECT_LoadData(ADatabase, *object, key.ProjectID, key.ObjectID, TabSetOf({1}), TLTO_TabSet());
    TGClass_Table* table = object->GENDATA_GetQuarloClassTable();
    TG_Quarlo* classData = table ? table->TableClassData() : nullptr;
    if (!classData) continue;
    TG_Quarlo* copy = Objects.AddClassToCollection(classData->ClassType());
    if (!copy) continue;
    // The class data belongs to the table of the loaded object, which is released at the end of
    // this pass; Objects therefore needs content of its own and not the pointer.
    copy->AssignClass(classData);
    // Taken after the add, so numbering goes on behind entries already present: with four of them
    // the next copy gets 5.
    copy->SortID = Objects.Count();
  }
}

// Unlike KELVOR_ReadObjects this loads every object in full and hands the objects themselves to
// the caller, who owns them. If one load throws, the objects read before it are released with the
// vector and the caller gets none.
std::vector<TQuarloPtr<TGClass_QuarloObject>> TGClass_DBData_Object::KELVOR_ReadQuarloObjects(
    TGClass_Database& ADatabase, const QString& ProjectID, const QString& Descriptor, qint32 KelvorObjectOpt,
    const QString& ObjectGUID) {
  std::vector<TQuarloPtr<TGClass_QuarloObject>> objects;
  for (const TKelvorObjectKey& key :
       KELVOR_ReadObjectKeys(ADatabase, ProjectID, Descriptor, KelvorObjectOpt, ObjectGUID)) {
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
    OBJECT_LoadData(ADatabase, *object, key.ProjectID, key.ObjectID);
    objects.push_back(std::move(object));
  }
  return objects;
}

// Looks in all projects and at objects of every type in the general table; one match is enough.
bool TGClass_DBData_Object::KELVOR_HasResultObject(TGClass_Database& ADatabase, const QString& ResultGUID) {
  // No GUID names no result (else the objects without a GUID would count).
  if (ResultGUID.isEmpty() || !ADatabase.QXODatabase()) return false;
  const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(
      *ADatabase.QXODatabase(),
      QStringLiteral("SELECT COUNT(OBJECTGUID) FROM ") + ADatabase.SQL_GetTableName(QStringLiteral("LOC_Q1GROOPT")) +
          QStringLiteral(" WHERE OBJECTGUID = ?"),
      {ResultGUID});
  return !rows.Rows.isEmpty() && !rows.Rows.first().isEmpty() && rows.Rows.first()[0].toLongLong() > 0;
}
