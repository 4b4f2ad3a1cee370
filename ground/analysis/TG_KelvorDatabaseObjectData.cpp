/*
 * Reads and deletes the module's objects in one open project database and lists earlier results
 * for selection. Objects are found in two steps: a key query yields project and object ids, then
 * each object is loaded and its class data copied out, so callers hold nothing that depends on the
 * loaded object. Child rows and result rows come from bound SQL instead and load no objects. Both
 * allow for a project that stores data under several ids, which ProjectIDsOf gathers. The access
 * object that does the loading and deleting is either borrowed or owned, and the instance
 * withdraws itself from the global registrations when destroyed.
 */
#include "ground/analysis/TG_KelvorDatabaseObjectData.h"

#include <algorithm>

#include "base/EXT_EXC.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
// Turns a database null into an empty text, so the row structures need no separate null state.
QString TextOf(const QVariant& AValue) { return AValue.isNull() ? QString() : AValue.toString(); }
}  // namespace

TKelvorDatabaseObjectData::TKelvorDatabaseObjectData(TGClass_Database& ADatabase, const QString& AProjectID,
                                                     TGClass_DBData_Object* AAccess)
    : FDatabase(ADatabase), FProjectID(AProjectID), FAccess(AAccess) {
  // FAccess is the pointer used everywhere; FOwnAccess is filled only when none was passed and
  // then keeps it alive. A passed access must outlive this object.
  if (!FAccess) {
    FOwnAccess = TGClass_DBData_Object::CreateRoot();
    FAccess = FOwnAccess.get();
  }
}

// Compares before clearing, so an instance registered later in its place stays registered, while
// no pointer to this one is left behind.
TKelvorDatabaseObjectData::~TKelvorDatabaseObjectData() {
  if (KelvorObjectData() == this) SetKelvorObjectData(nullptr);
  if (KelvorResultList() == this) SetKelvorResultList(nullptr);
}

// Answers copies of the class data in the order of the keys. The list can be shorter than the key
// list, because objects of other projects may be filtered out and objects without class data are
// left out.
std::vector<TQuarloPtr<TG_Quarlo>> TKelvorDatabaseObjectData::KELVOR_ReadObjects(const QString& Descriptor,
                                                                                 bool OwnProject, int ObjectOpt,
                                                                                 const QString& ObjectGUID) {
  std::vector<TQuarloPtr<TG_Quarlo>> list;
  for (const TGClass_DBData_Object::TKelvorObjectKey& key :
       FAccess->KELVOR_ReadObjectKeys(FDatabase, FProjectID, Descriptor, ObjectOpt, ObjectGUID)) {
    // Filtered on the key, before the costly load of the object.
    if (OwnProject && key.ProjectID != FProjectID) continue;
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&FDatabase);
    FAccess->OBJECT_LoadData(FDatabase, *object, key.ProjectID, key.ObjectID, TabSetOf({1}), TLTO_TabSet());
    TGClass_Table* table = object->GENDATA_GetQuarloClassTable();
    // The class data belongs to the loaded object, which is released at the end of this pass; the
    // copy is what survives for the caller.
    if (TG_Quarlo* classData = table ? table->TableClassData() : nullptr)
      list.push_back(classData->CreateRootClassCopy());
  }
  return list;
}

// Uses the same key order and the same choice of object as KELVOR_ReadObjects, so the sequences
// belong to the class data that a caller takes as the first there.
QList<TKelvorDataSequence> TKelvorDatabaseObjectData::KELVOR_ReadDataSequences(const QString& Descriptor,
                                                                              const QString& ObjectGUID) {
  QList<TKelvorDataSequence> list;
  if (!TGClass_DBData_Object::KELVOR_IsGUIDText(ObjectGUID)) return list;
  constexpr int kListTableType = 10;
  constexpr int kSequenceTableType = 11;
  // The name and depth indexes are both 3 but apply to different tables: id and name to the list
  // of sequences, depth and value to the rows of one sequence.
  constexpr int kIdField = 2, kNameField = 3, kDepthField = 3, kValueField = 4;
  for (const TGClass_DBData_Object::TKelvorObjectKey& key :
       FAccess->KELVOR_ReadObjectKeys(FDatabase, FProjectID, Descriptor, 0, ObjectGUID)) {
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&FDatabase);
    FAccess->OBJECT_LoadData(FDatabase, *object, key.ProjectID, key.ObjectID,
                             TabSetOf({1, kListTableType, kSequenceTableType}), TLTO_TabSet());
    // The same object as KELVOR_ReadObjects' first: the first with class data.
    TGClass_Table* classTable = object->GENDATA_GetQuarloClassTable();
    // An object without class data is passed over and the next key is tried.
    if (!classTable || !classTable->TableClassData()) continue;
    // Has to run before DATASEQ_GetTable is used below, since it makes sure that the sequences'
    // data is loaded.
    FAccess->OBJECT_CheckLoadDataSeqData(FDatabase, *object);
    TGClass_Table* sequences = object->TABLES_FindTableByType(kListTableType);
    // From here on this object decides: if it has no sequence list the answer is empty, and later
    // objects are not tried.
    if (!sequences) return list;
    for (int i = 0; i < sequences->RecordCount(); ++i) {
      const TGClass_Record* record = sequences->GetRecord(i);
      TKelvorDataSequence sequence;
      sequence.Name = record->GetValue(kNameField);
      // An entry without an id or table is still listed by name, with HasTable false. That differs
      // from a table with no rows, where HasTable is true and both lists are empty.
      const bool hasId = !record->GetValueEmpty(kIdField);
      if (const TGClass_Table* table = hasId ? object->DATASEQ_GetTable(record->GetValueInt(kIdField)) : nullptr) {
        sequence.HasTable = true;
        for (int r = 0; r < table->RecordCount(); ++r) {
          // Depths and values are appended in pairs, so the same index in both lists belongs to
          // the same row.
          sequence.Depths << table->GetRecord(r)->GetValue(kDepthField);
          sequence.Values << table->GetRecord(r)->GetValue(kValueField);
        }
      }
      list.append(sequence);
    }
    return list;
  }
  return list;
}

bool TKelvorDatabaseObjectData::KELVOR_HasResultObject(const QString& ObjectGUID) {
  return FAccess->KELVOR_HasResultObject(FDatabase, ObjectGUID);
}

// KELVOR_ReadChildRows takes the three columns by position, so their order here must match its
// r[0] to r[2].
QString TKelvorDatabaseObjectData::ChildRowsStatement(TGClass_Database& ADatabase) {
  return QStringLiteral("SELECT LOCID, OBJECTGUID, PARENTGUID FROM ") +
         ADatabase.SQL_GetTableName(QStringLiteral("LOC_Q1GROOPT")) +
         QStringLiteral(" WHERE PRJ_ID = ? AND PARENTGUID = ? ORDER BY LOCID");
}

QStringList TKelvorDatabaseObjectData::ProjectIDs() { return ProjectIDsOf(FProjectID); }

// The given id comes first even when the project list does not know it, so the answer has at least
// one entry. Blank ids and repeats differing only in case are dropped: "P1" with the listed ids
// "P1", "p1" and "P2" gives "P1", "P2".
QStringList TKelvorDatabaseObjectData::ProjectIDsOf(const QString& AProjectID) {
  QStringList ids{AProjectID};
  if (TGClass_ProjectList* projects = FDatabase.GetProjectList())
    if (TGClass_ProjectParams* params = projects->FindProjectParams(AProjectID)) {
      QStringList all{params->GetPrjID()};
      if (TGClass_StringList* further = params->GetPrjIDs())
        for (qsizetype i = 0; i < further->Count(); ++i) all << further->GetString(i);
      for (const QString& id : all)
        if (!id.isEmpty() && !ids.contains(id, Qt::CaseInsensitive)) ids << id;
    }
  return ids;
}

// Answers an empty list for a GUID not in stored form or without a database link, before any SQL
// is built.
QList<TKelvorObjectRow> TKelvorDatabaseObjectData::KELVOR_ReadChildRows(const QString& ParentGUID) {
  QList<TKelvorObjectRow> rows;
  if (!TGClass_DBData_Object::KELVOR_IsGUIDText(ParentGUID) || !FDatabase.QXODatabase()) return rows;
  // Results may be stored under a further id of the project when its first one was full.
  for (const QString& projectID : ProjectIDs()) {
    const TGClass_Database::TBoundRows read = TGClass_Database::SelectBound(
        *FDatabase.QXODatabase(), ChildRowsStatement(FDatabase), {projectID, ParentGUID});
    for (const QVariantList& r : read.Rows) {
      bool ok = false;
      const qint64 id = TextOf(r[0]).trimmed().toLongLong(&ok);
      // A row whose LOCID is not a whole number is skipped, as it could not be addressed later.
      // The project id it was found under is kept, because OBJECT_Delete needs exactly that one.
      if (ok) rows.append({id, TextOf(r[1]), TextOf(r[2]), projectID});
    }
  }
  return rows;
}

void TKelvorDatabaseObjectData::OBJECT_Delete(const TKelvorObjectRow& Row) {
  // A row without a project id counts as one of the project's own id.
  const QString projectID = Row.ProjectID.isEmpty() ? FProjectID : Row.ProjectID;
  // Only the project's own objects: a row of another project is never deleted here.
  if (!ProjectIDs().contains(projectID, Qt::CaseInsensitive)) return;
  FAccess->OBJECT_Delete(FDatabase, projectID, qint32(Row.LocID),
                         TGClass_DBData_Object::doopt_CheckRemoveObjectFromGroups);
}

QString TKelvorDatabaseObjectData::DatabaseName() { return FDatabase.DatabaseName(); }

QList<TKelvorProjectEntry> TKelvorDatabaseObjectData::Projects() {
  QList<TKelvorProjectEntry> list;
  if (TGClass_ProjectList* projects = FDatabase.GetProjectList())
    for (TGClass_ProjectParams* p : projects->Projects()) list.append({p->PrjID(), p->PrjName()});
  return list;
}

// Joins the general table twice: once as the generator and once, under the alias, as the results
// whose PARENTGUID points to it. The marks are positional, and those of the project ids stand in
// the join, ahead of the WHERE clause; ResultRows binds in that order.
QString TKelvorDatabaseObjectData::ResultStatement(TGClass_Database& ADatabase, int ATypeCount, int AIdCount) {
  const QString L = ADatabase.SQL_GetTableName(QStringLiteral("LOC_LOCREG")).trimmed();
  const QString G = ADatabase.SQL_GetTableName(QStringLiteral("LOC_Q1GROOPT")).trimmed();
  const QString R = QStringLiteral("QUARLO_LOC_Q1GROOPT_1");
  // The results are stored in their generator's project, under its own id or, when that one
  // is full, under a further id of the project; a result object (OBJECTOPT 2, of the
  // generator's type too) is no generator of its ground-model and foundation results.
  QStringList ids;
  // At least one mark is written, since an empty IN list is not valid SQL. Two ids give "?, ?".
  for (int i = 0; i < std::max(1, AIdCount); ++i) ids << QStringLiteral("?");
  // The four texts are inserted by a single arg call, which replaces all places in one pass, so a
  // percent sign inside a table name is not taken for a placeholder.
  QString sql = QStringLiteral(
                    "SELECT %1.INVID, %1.LONGNAME, %3.ANTYPEGUID, %3.RESOBJNAME, %3.OBJECTGUID FROM %1 "
                    "INNER JOIN %2 ON (%1.PRJ_ID = %2.PRJ_ID) AND (%1.LOCID = %2.LOCID) "
                    "INNER JOIN %2 %3 ON (%3.PARENTGUID = %2.OBJECTGUID) AND (%3.PRJ_ID IN (%4)) "
                    "WHERE (%1.LOCTYPE = ?) AND (%1.PRJ_ID = ?) AND "
                    "((%2.OBJECTOPT IS NULL) OR (%2.OBJECTOPT <> 2))")
                    .arg(L, G, R, ids.join(QStringLiteral(", ")));
  // Without types there is no condition and results of every type match. The outer brackets keep
  // the OR chain together against the preceding AND conditions.
  if (ATypeCount > 0) {
    QStringList conditions;
    for (int i = 0; i < ATypeCount; ++i) conditions << u'(' + R + QStringLiteral(".ANTYPEGUID=?)");
    sql += QStringLiteral(" AND (") + conditions.join(QStringLiteral(" OR ")) + u')';
  }
  sql += QStringLiteral(" ORDER BY %1.LONGNAME, %1.INVID, %2.ANTYPEGUID").arg(L, R);
  return sql;
}

// The values must match the marks of ResultStatement in number and order. With the ids P1 and P2
// and two type GUIDs these are P1, P2, "Q1GRANLY", P1 and the two GUIDs: six values for six marks.
QList<TKelvorResultListRow> TKelvorDatabaseObjectData::ResultRows(const QString& ProjectID,
                                                                  const QStringList& TypeGUIDs) {
  QList<TKelvorResultListRow> rows;
  if (!FDatabase.QXODatabase()) return rows;
  const QStringList ids = ProjectIDsOf(ProjectID);
  QVariantList values;
  for (const QString& id : ids) values << id;
  values << QStringLiteral("Q1GRANLY") << ProjectID;
  int types = 0;
  // Entries that are no GUID are ignored, and types counts only the bound ones, so the statement
  // gets as many marks as there are values.
  for (const QString& guid : TypeGUIDs)
    if (TGClass_DBData_Object::KELVOR_IsGUIDText(guid)) {
      values << guid;
      ++types;
    }
  // Asked for types of which none is a GUID: no result has such a type.
  if (!TypeGUIDs.isEmpty() && types == 0) return rows;
  const TGClass_Database::TBoundRows read =
      TGClass_Database::SelectBound(*FDatabase.QXODatabase(), ResultStatement(FDatabase, types, int(ids.size())), values);
  for (const QVariantList& r : read.Rows)
    rows.append({TextOf(r[0]), TextOf(r[1]), TextOf(r[2]), TextOf(r[3]), TextOf(r[4])});
  return rows;
}
