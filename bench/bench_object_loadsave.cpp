// Loading and saving location objects through the object data access: 10,000 objects (two
// projects of 5,000) of one type with general data, 10 layer rows and one class-data blob
// each, on SQLite, PostgreSQL and MariaDB.
//   load  OBJECT_LoadData of every object, beside the same SELECTs and blob reads through the
//         command-line tool (sqlite3, psql, mariadb): one process, all statements in one script;
//   save  every object loaded (untimed) and saved again through OBJECT_SaveData with its
//         general data and layers replaced and its class data written, each save its own
//         transaction and, a second task, all saves inside one transaction of the caller.
//         The saves with a transaction each run beside the tool sending per object the same
//         deletes, inserts and blob update, each object in a transaction of its own (the
//         same work, a commit per object), and beside the tool's bulk script of one
//         transaction (a second row). The saves in one transaction run beside the bulk
//         script: sqlite3 and mariadb with the same deletes, inserts and blob updates inside
//         one transaction, psql with one delete per table and \copy of the same rows. Their
//         objects are loaded (untimed) in batches of kSaveBatch before any of them is saved,
//         and each batch's saves are timed until the server has answered all of them (what
//         waits in the connection's pipeline is sent and its answers read, timed), the
//         begin and the commit timed too: no save's work goes to a later untimed load.
// Every save of a side writes values of a generation of its own (each side's pass a new one:
// the long names, the layers' petrography and the class data's notes change), and after it
// every stored row of the three tables is read back through a connection of its own and
// compared with that generation's values and class-data stream; every load compares the loaded
// object with the stored generation (general data, every layer value, the class data's stream).
// A difference ends the program with an error. The load's statements are checked against the
// SQL log of one load (a difference ends the program), and the commands one save sends are printed. The data is built once per server
// with a few bulk statements (untimed), on PostgreSQL with its tables analyzed after (the
// statistics the server's autovacuum gathers on its own). Paired rounds of
// wall time: each round times both sides in turn (the first alternating); printed are p50
// and p95 per object of the layer (over all rounds), the tool's mean per object, what the
// tool's start alone takes, and the median of the rounds' ratios layer / tool.
//
//   source scripts/db-servers.sh; quarlo_db_start; build/bench/bench/bench_object_loadsave; quarlo_db_stop
// Without QUARLO_TEST_PG (QUARLO_TEST_MARIADB) the PostgreSQL (MariaDB) pairs are skipped. --paired_rounds=N sets the rounds (3);
// --pg_only=1 skips the SQLite and MariaDB pairs (a profile of the PostgreSQL side alone),
// --mariadb_only=1 the SQLite and PostgreSQL pairs; --tasks=N runs
// only the tasks of the bits of N (1 the load, 2 the saves with a transaction each, 4 the saves
// in one transaction; 7, all of them, unless given).
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "BenchObjects.h"
#include "BenchServers.h"
#include "PairedRounds.h"
#include "base/EXT_INIT.h"
#include "database/QXO_Logger.h"
#include "database/TG_DatabaseSettings.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
using namespace BenchObjects;
constexpr int kObjectsPerProject = 5000;
// The objects loaded ahead of the saves in one transaction (see SaveAll).
constexpr int kSaveBatch = 500;
struct TProject {
  const char* ID;
  const char* GUID;
};
constexpr TProject kProjects[] = {{"AB0001", "{BENCH-A1}"}, {"CD0002", "{BENCH-C2}"}};

// The database, opened, with BOHRUNG registered and the 10,000 objects in a few bulk
// statements; the two projects are listed.
TQuarloPtr<TGClass_Database> MakeDatabase(const QByteArray& ABlob) {
  auto db = NewDatabase();
  OpenWithBenchType(*db);
  for (const TProject& p : kProjects)
    InsertBenchProject(*db, QLatin1String(p.ID), QLatin1String(p.GUID), kObjectsPerProject, ABlob);
  return db;
}

// The statements OBJECT_LoadData sends for one object, built as it builds them: the table
// reads with the object condition and the stored sort order, the class-data blob read with
// its two values written in.
QByteArray LoadStatements(TGClass_Database& ADatabase, const QString& AProjectID, int AID) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const QString condition = link.SQL_GetObjectIDCondition(AProjectID, AID);
  QByteArray out;
  for (const QString& desc : {kGeneral, kLayerTable}) {
    TGClass_TableStructure* s = ADatabase.ObjectTypeDefinitions()->FindDefinitionsCoreStructure(desc);
    QString order = ADatabase.ObjectTypeDefinitions()->GetObjectTypeVarsSQLOrder(kType, desc);
    if (order.isEmpty() && s) order = s->GetDatabaseReadSortFieldName();
    QString param;
    out += link.QXO_CreateSimpleSelect(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + desc), false,
                                       QStringLiteral("*"), condition, order, param)
               .toUtf8() +
           ";\n";
  }
  out += (QStringLiteral("SELECT GCLASSDATA FROM ") +
          link.QXO_GetSchemaTabName(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + kClass)) +
          QStringLiteral(" WHERE PRJ_ID = %1 AND LOCID = %2;\n").arg(link.QXO_QuotedText(AProjectID)).arg(AID))
             .toUtf8();
  return out;
}

// The statements of the SQL log of one load, without white space, "?" as they stand.
QStringList LoggedStatements(const QStringList& ALines) {
  static const QRegularExpression head(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\S+    ([A-Z]+)(:(\\S*))?:$"));
  static const QRegularExpression space(QStringLiteral("\\s+"));
  QStringList out;
  for (qsizetype i = 0; i < ALines.size(); ++i) {
    const QRegularExpressionMatch m = head.match(ALines[i]);
    if (!m.hasMatch() || i + 2 >= ALines.size()) continue;
    const QString command = m.captured(1);
    if (command != QStringLiteral("QUERY") && command != QStringLiteral("PARAMQUERY") &&
        command != QStringLiteral("EXECUTE") && command != QStringLiteral("PARAMEXEC"))
      continue;
    out << QString(ALines[i + 2]).remove(space);
  }
  return out;
}

// The check that the tool's script of one object is what the layer sends: the log of one
// load against LoadStatements (the bound values of the blob read as "?"). The object is one
// of the project loaded last, whose defaults are read already.
void CheckLoadStatements(TGClass_Database& ADatabase, TGClass_DBData_Object& AAccess) {
  const QString project = QLatin1String(std::end(kProjects)[-1].ID);
  TQXOLogTarget target;
  {
    TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(&ADatabase);
    SetQXOLogTarget(&target);
    AAccess.OBJECT_LoadData(ADatabase, *o, project, 7);
    SetQXOLogTarget(nullptr);
  }
  QStringList logged = LoggedStatements(target.Lines);
  // Where the layer keeps its read statements the object's values are bound; the tool's
  // script holds them written in.
  static const QRegularExpression bound(QStringLiteral("\\(PRJ_ID=:P\\d+\\)AND\\(LOCID=:P\\d+\\)"));
  for (QString& s : logged) s.replace(bound, QStringLiteral("(PRJ_ID='") + project + QStringLiteral("')AND(LOCID=7)"));
  static const QRegularExpression space(QStringLiteral("\\s+"));
  QStringList expected;
  for (const QByteArray& line : LoadStatements(ADatabase, project, 7).split('\n'))
    if (!line.isEmpty()) expected << QString::fromUtf8(line.chopped(1)).remove(space);
  expected.last().replace(QStringLiteral("PRJ_ID='") + project + QStringLiteral("'ANDLOCID=7"), QStringLiteral("PRJ_ID=?ANDLOCID=?"));
  if (logged != expected) {
    fprintf(stderr, "the load sent other statements than the tool's script holds:\n");
    for (const QString& s : logged) fprintf(stderr, "  layer: %s\n", qPrintable(s));
    for (const QString& s : expected) fprintf(stderr, "  tool:  %s\n", qPrintable(s));
    throw std::runtime_error("the statements differ");
  }
  printf("%d statements per object load, the same in the tool's script\n", int(logged.size()));
}

// What one save sends: the statements of the SQL log by their kind (untimed, printed).
void PrintSaveStatements(TGClass_Database& ADatabase, TGClass_DBData_Object& AAccess) {
  const QString project = QLatin1String(std::end(kProjects)[-1].ID);
  TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(&ADatabase);
  AAccess.OBJECT_LoadData(ADatabase, *o, project, 7);
  for (const QString& desc : {kGeneral, kLayerTable, kClass}) {
    TGClass_TableData* data = o->TABLES_FindTable(desc)->GetTableData();
    data->WasUpdateC = true;
    if (desc != kClass) data->DuplRecIDsLoaded = true;
  }
  TQXOLogTarget target;
  SetQXOLogTarget(&target);
  AAccess.OBJECT_SaveData(ADatabase, *o, 0);
  SetQXOLogTarget(nullptr);
  int all = 0;
  const QMap<QString, int> kinds = LoggedCommandKinds(target.Lines, all);
  QStringList parts;
  for (auto i = kinds.cbegin(); i != kinds.cend(); ++i) parts << QStringLiteral("%1 %2").arg(i.value()).arg(i.key());
  printf("one save sends %d logged commands: %s\n", all, qPrintable(parts.join(QStringLiteral(", "))));
}

// The generation of values the stored objects hold (0: the bulk insert's; every side's pass
// of a save writes the next one), and the class-data blob of each generation.
int StoredGeneration = 0;
const QByteArray& GenerationBlob(int AGeneration) {
  static QMap<int, QByteArray> blobs;
  auto at = blobs.find(AGeneration);
  if (at == blobs.end()) at = blobs.insert(AGeneration, ClassDataBlob(AGeneration));
  return *at;
}
const QByteArray& GenerationStream(int AGeneration) {
  static QMap<int, QByteArray> streams;
  auto at = streams.find(AGeneration);
  if (at == streams.end()) at = streams.insert(AGeneration, ObjectBlobPayload(GenerationBlob(AGeneration)));
  return *at;
}

// Why the loaded object AID differs from generation AGeneration of the stored values (general
// data, every layer's values, the class data's stream); empty when it does not.
QString LoadedDifference(TGClass_QuarloObject& AObject, int AID, int AGeneration) {
  if (AObject.GENDATA_GetLongName() != LongName(AID, AGeneration))
    return QStringLiteral("long name \"%1\"").arg(AObject.GENDATA_GetLongName());
  const TGClass_Table* layers = AObject.TABLES_FindTable(kLayerTable);
  if (!layers || layers->RecordCount() != kLayers) return QStringLiteral("not %1 layers").arg(kLayers);
  const int depth = layers->FindFieldIndex(QStringLiteral("DEPTH")), depthTo = layers->FindFieldIndex(QStringLiteral("DEPTHTO")),
            code = layers->FindFieldIndex(QStringLiteral("CODE")), petro = layers->FindFieldIndex(QStringLiteral("PETRO"));
  if (depth < 0 || depthTo < 0 || code < 0 || petro < 0) return QStringLiteral("a layer field is missing");
  quint32 seen = 0;
  for (int i = 0; i < layers->RecordCount(); ++i) {
    const TGClass_Record* r = layers->GetRecord(i);
    const int j = r->RecordID;
    if (j < 1 || j > kLayers || (seen & (1u << j)) != 0) return QStringLiteral("layer id %1").arg(j);
    seen |= 1u << j;
    if (r->GetValueReal(depth) != (j - 1) * 1.5 || r->GetValueReal(depthTo) != j * 1.5 || r->GetValue(code) != Code(j) ||
        r->GetValue(petro) != Petro(j, AGeneration))
      return QStringLiteral("layer %1: %2, %3, %4, %5")
          .arg(j)
          .arg(r->GetValue(depth), r->GetValue(depthTo), r->GetValue(code), r->GetValue(petro));
  }
  const TGClass_Table* cls = AObject.TABLES_FindTable(kClass);
  if (!cls || !cls->TableClassData()) return QStringLiteral("no class data");
  if (cls->TableClassData()->SaveQuarloClassToBytes() != GenerationStream(AGeneration))
    return QStringLiteral("the class data differs");
  return {};
}

// Throws when the loaded object differs from the stored generation.
void CheckLoaded(TGClass_QuarloObject& AObject, const QString& AProjectID, int AID) {
  const QString difference = LoadedDifference(AObject, AID, StoredGeneration);
  if (difference.isEmpty()) return;
  fprintf(stderr, "object %s/%d loaded with %s, generation %d stored\n", qPrintable(AProjectID), AID,
          qPrintable(difference), StoredGeneration);
  throw std::runtime_error("a loaded object differs from the stored one");
}

void LoadOne(TGClass_Database& ADatabase, TGClass_DBData_Object& AAccess, const QString& AProjectID, int AID,
             std::vector<double>* ATimes, double& ASum) {
  TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(&ADatabase);
  const double start = WallSeconds();
  AAccess.OBJECT_LoadData(ADatabase, *o, AProjectID, AID);
  const double t = WallSeconds() - start;
  ASum += t;
  if (ATimes) ATimes->push_back(t);
  CheckLoaded(*o, AProjectID, AID);
}

// One load of every object, each compared with the stored values (throws on a difference).
bool LoadAll(TGClass_Database& ADatabase, TGClass_DBData_Object& AAccess, std::vector<double>* ATimes, double& ASum) {
  ASum = 0;
  for (const TProject& p : kProjects)
    for (int id = 1; id <= kObjectsPerProject; ++id) LoadOne(ADatabase, AAccess, QLatin1String(p.ID), id, ATimes, ASum);
  return true;
}

// Of the saves in one transaction: the time of the save calls alone, of the batches'
// flushes and of the commit, summed over the rounds (printed after the pair). The calls and
// the commit alone are what this pair timed before its flushes were timed.
double SaveCallSeconds = 0, SaveFlushSeconds = 0, SaveCommitSeconds = 0;

// An object loaded (compared with the stored values), given the values of generation
// AGeneration (its long name, its layers' petrography, its class data read from that
// generation's blob, as a load reads it: the save's kept archive is that blob) and marked for
// a save of its general data, layers and class data; nullptr when a table is missing.
TQuarloPtr<TGClass_QuarloObject> LoadForSave(TGClass_Database& ADatabase, TGClass_DBData_Object& AAccess,
                                             const QString& AProjectID, int AID, int AGeneration) {
  TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(&ADatabase);
  AAccess.OBJECT_LoadData(ADatabase, *o, AProjectID, AID);
  CheckLoaded(*o, AProjectID, AID);
  for (const QString& desc : {kGeneral, kLayerTable, kClass}) {
    TGClass_Table* table = o->TABLES_FindTable(desc);
    if (!table) return nullptr;
    TGClass_TableData* data = table->GetTableData();
    data->WasUpdateC = true;
    if (desc != kClass) data->DuplRecIDsLoaded = true;
  }
  TGClass_Table* general = o->TABLES_FindTable(kGeneral);
  const int longName = general->FindFieldIndex(QStringLiteral("LONGNAME"));
  if (general->RecordCount() != 1 || longName < 0) return nullptr;
  general->GetRecord(0)->SetValue(longName, LongName(AID, AGeneration));
  TGClass_Table* layers = o->TABLES_FindTable(kLayerTable);
  const int petro = layers->FindFieldIndex(QStringLiteral("PETRO"));
  if (petro < 0) return nullptr;
  for (int i = 0; i < layers->RecordCount(); ++i)
    layers->GetRecord(i)->SetValue(petro, Petro(layers->GetRecord(i)->RecordID, AGeneration));
  TG_Quarlo* classData = o->TABLES_FindTable(kClass)->TableClassData();
  if (!classData) return nullptr;
  LoadClassDataFromBlobKeepingPacked(*classData, GenerationBlob(AGeneration), true);
  classData->GObjectClassData_AfterLoad();
  return o;
}

// Every object loaded (untimed) and saved with its general data and layers replaced and its
// class data written (timed). With AOneTransaction all saves inside one transaction of the
// caller: the objects of a batch are loaded first, then saved, and the batch is timed from
// its first save until everything it sent is answered (the pipeline flushed, a set of COPY
// statements ended); the begin and the commit are timed too. ATimes gets each save call.
bool SaveAll(TGClass_Database& ADatabase, TGClass_DBData_Object& AAccess, bool AOneTransaction, int AGeneration,
             std::vector<double>* ATimes, double& ASum) {
  ASum = 0;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  if (!AOneTransaction) {
    for (const TProject& p : kProjects)
      for (int id = 1; id <= kObjectsPerProject; ++id) {
        TQuarloPtr<TGClass_QuarloObject> o = LoadForSave(ADatabase, AAccess, QLatin1String(p.ID), id, AGeneration);
        if (!o) return false;
        const double start = WallSeconds();
        AAccess.OBJECT_SaveData(ADatabase, *o, 0);
        const double t = WallSeconds() - start;
        ASum += t;
        if (ATimes) ATimes->push_back(t);
      }
    return true;
  }
  ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(kType);
  double start = WallSeconds();
  link.QXO_BeginTransaction();
  ASum += WallSeconds() - start;
  std::vector<TQuarloPtr<TGClass_QuarloObject>> batch;
  batch.reserve(kSaveBatch);
  for (const TProject& p : kProjects)
    for (int first = 1; first <= kObjectsPerProject; first += kSaveBatch) {
      batch.clear();
      for (int id = first; id < first + kSaveBatch && id <= kObjectsPerProject; ++id) {
        batch.push_back(LoadForSave(ADatabase, AAccess, QLatin1String(p.ID), id, AGeneration));
        if (!batch.back()) return false;
      }
      start = WallSeconds();
      for (const TQuarloPtr<TGClass_QuarloObject>& o : batch) {
        const double one = WallSeconds();
        AAccess.OBJECT_SaveData(ADatabase, *o, 0);
        const double t = WallSeconds() - one;
        SaveCallSeconds += t;
        if (ATimes) ATimes->push_back(t);
      }
      const double flush = WallSeconds();
      link.QXO_FlushStatementBatch();
      link.QXO_EndPendingSet();
      const double end = WallSeconds();
      SaveFlushSeconds += end - flush;
      ASum += end - start;
    }
  start = WallSeconds();
  link.QXO_CommitTransaction();
  SaveCommitSeconds += WallSeconds() - start;
  ASum += WallSeconds() - start;
  return true;
}

// The tool's load script: the statements of every object.
QByteArray ToolLoadScript(TGClass_Database& ADatabase) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  QByteArray script;
  for (const TProject& p : kProjects) {
    // The first load of a project after another project's reads the project's defaults.
    QString param;
    script += link.QXO_CreateSimpleSelect(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("DEF_") + kGeneral), false,
                                          QStringLiteral("*"),
                                          link.SQL_GetObjectIDCondition(QLatin1String(p.ID),
                                                                        TGClass_DBData_Object::DefaultsObjectID),
                                          QString(), param)
                  .toUtf8() +
              ";\n";
    for (int id = 1; id <= kObjectsPerProject; ++id) script += LoadStatements(ADatabase, QLatin1String(p.ID), id);
  }
  return script;
}

// Per object the deletes, inserts and blob update the save sends: inside one transaction,
// or with AEachCommits each object in a transaction of its own. The blob as the server's
// literal (SQLite and MariaDB X'..', PostgreSQL '\x..').
QByteArray StatementsSaveScript(TQXOBASDatabase& ALink, int AGeneration, bool AEachCommits) {
  const QByteArray& ABlob = GenerationBlob(AGeneration);
  const QString general = Physical(ALink, kGeneral), layers = Physical(ALink, kLayerTable),
                cls = Physical(ALink, kClass);
  const QByteArray blob = ALink.ProviderType() != ProviderType_PostGre ? "X'" + ABlob.toHex() + "'"
                                                                        : "'\\x" + ABlob.toHex() + "'::bytea";
  QByteArray script = AEachCommits ? "" : "BEGIN;\n";
  for (const TProject& p : kProjects)
    for (int id = 1; id <= kObjectsPerProject; ++id) {
      if (AEachCommits) script += "BEGIN;\n";
      const QString where = QStringLiteral(" WHERE PRJ_ID = '%1' AND LOCID = %2").arg(QLatin1String(p.ID)).arg(id);
      QString s = QStringLiteral("DELETE FROM ") + general + where + QStringLiteral(";\nINSERT INTO ") + general +
                  QStringLiteral(" (PRJ_ID, LOCID, RECID, SHORTNAME, LONGNAME) VALUES ('%1', %2, 1, '%3', '%4');\n")
                      .arg(QLatin1String(p.ID))
                      .arg(id)
                      .arg(ShortName(id), LongName(id, AGeneration)) +
                  QStringLiteral("DELETE FROM ") + layers + where + QStringLiteral(";\nINSERT INTO ") + layers +
                  QStringLiteral(" (PRJ_ID, LOCID, RECID, DEPTH, DEPTHTO, CODE, PETRO) VALUES ");
      for (int j = 1; j <= kLayers; ++j)
        s += QStringLiteral("%1('%2', %3, %4, %5, %6, '%7', '%8')")
                 .arg(j > 1 ? QStringLiteral(", ") : QString(), QLatin1String(p.ID))
                 .arg(id)
                 .arg(j)
                 .arg(Depth(j), DepthTo(j), Code(j), Petro(j, AGeneration));
      script += s.toUtf8() + ";\nUPDATE " + cls.toUtf8() + " SET GCLASSDATA = " + blob + where.toUtf8() + ";\n";
      if (AEachCommits) script += "COMMIT;\n";
    }
  return AEachCommits ? script : script + "COMMIT;\n";
}

// sqlite3's and mariadb's bulk script: the same statements inside one transaction.
QByteArray SqliteSaveScript(TQXOBASDatabase& ALink, int AGeneration) {
  return StatementsSaveScript(ALink, AGeneration, false);
}

// psql: one delete per table of the objects' rows and \copy of the same rows, the class
// data with its blob, inside one transaction.
QByteArray PsqlSaveScript(TQXOBASDatabase& ALink, int AGeneration) {
  const QByteArray& ABlob = GenerationBlob(AGeneration);
  const QString general = Physical(ALink, kGeneral), layers = Physical(ALink, kLayerTable),
                cls = Physical(ALink, kClass);
  QStringList ids;
  for (const TProject& p : kProjects) ids << u'\'' + QLatin1String(p.ID) + u'\'';
  const QString in = QStringLiteral(" WHERE PRJ_ID IN (") + ids.join(QStringLiteral(", ")) + QStringLiteral(");\n");
  QByteArray script = "BEGIN;\n";
  script += (QStringLiteral("DELETE FROM ") + general + in + QStringLiteral("\\copy ") + general +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, SHORTNAME, LONGNAME) FROM STDIN\n"))
                .toUtf8();
  for (const TProject& p : kProjects)
    for (int id = 1; id <= kObjectsPerProject; ++id)
      script += QStringLiteral("%1\t%2\t1\t%3\t%4\n")
                    .arg(QLatin1String(p.ID))
                    .arg(id)
                    .arg(ShortName(id), LongName(id, AGeneration))
                    .toUtf8();
  script += "\\.\n";
  script += (QStringLiteral("DELETE FROM ") + layers + in + QStringLiteral("\\copy ") + layers +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, DEPTH, DEPTHTO, CODE, PETRO) FROM STDIN\n"))
                .toUtf8();
  for (const TProject& p : kProjects)
    for (int id = 1; id <= kObjectsPerProject; ++id)
      for (int j = 1; j <= kLayers; ++j)
        script += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                      .arg(QLatin1String(p.ID))
                      .arg(id)
                      .arg(j)
                      .arg(Depth(j), DepthTo(j), Code(j), Petro(j, AGeneration))
                      .toUtf8();
  script += "\\.\n";
  script += (QStringLiteral("DELETE FROM ") + cls + in + QStringLiteral("\\copy ") + cls +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, GCLASSDATA) FROM STDIN\n"))
                .toUtf8();
  // bytea in the text form of COPY: "\x" and the hex digits, the backslash doubled.
  const QByteArray blob = "\\\\x" + ABlob.toHex();
  for (const TProject& p : kProjects)
    for (int id = 1; id <= kObjectsPerProject; ++id)
      script += QByteArray(p.ID) + '\t' + QByteArray::number(id) + "\t1\t" + blob + '\n';
  script += "\\.\nCOMMIT;\n";
  return script;
}

// Every stored row of the general data, the layers and the class data, read through the
// checking connection AReader, against the values of generation AGeneration: each object's row
// of general data, its kLayers layer rows and its class-data blob (its stream), no row more.
// Throws, naming the first difference, when they differ.
void CheckStoredRows(QSqlDatabase& AReader, TQXOBASDatabase& ALink, int AGeneration, const char* ASide) {
  const auto fail = [&](const QString& AWhat) {
    fprintf(stderr, "%s: %s (generation %d saved)\n", ASide, qPrintable(AWhat), AGeneration);
    throw std::runtime_error("the stored rows differ from what the save wrote");
  };
  const auto rows = [&](const QString& ATable, const QString& AColumns) {
    QSqlQuery q(AReader);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT PRJ_ID, LOCID, RECID, ") + AColumns + QStringLiteral(" FROM ") +
                Physical(ALink, ATable) + QStringLiteral(" ORDER BY PRJ_ID, LOCID, RECID")))
      fail(QStringLiteral("the rows of %1 could not be read: %2").arg(ATable, q.lastError().text()));
    return q;
  };
  const auto key = [](const QSqlQuery& q, const TProject& p, int id, int recid) {
    return q.value(0).toString() == QLatin1String(p.ID) && q.value(1).toInt() == id && q.value(2).toInt() == recid;
  };
  {
    QSqlQuery q = rows(kGeneral, QStringLiteral("SHORTNAME, LONGNAME"));
    for (const TProject& p : kProjects)
      for (int id = 1; id <= kObjectsPerProject; ++id)
        if (!q.next() || !key(q, p, id, 1) || q.value(3).toString() != ShortName(id) ||
            q.value(4).toString() != LongName(id, AGeneration))
          fail(QStringLiteral("general data of %1/%2: %3").arg(QLatin1String(p.ID)).arg(id).arg(q.value(4).toString()));
    if (q.next()) fail(QStringLiteral("a row of general data more"));
  }
  {
    QSqlQuery q = rows(kLayerTable, QStringLiteral("DEPTH, DEPTHTO, CODE, PETRO"));
    for (const TProject& p : kProjects)
      for (int id = 1; id <= kObjectsPerProject; ++id)
        for (int j = 1; j <= kLayers; ++j)
          if (!q.next() || !key(q, p, id, j) || q.value(3).toDouble() != (j - 1) * 1.5 ||
              q.value(4).toDouble() != j * 1.5 || q.value(5).toString() != Code(j) ||
              q.value(6).toString() != Petro(j, AGeneration))
            fail(QStringLiteral("layer %3 of %1/%2: %4").arg(QLatin1String(p.ID)).arg(id).arg(j).arg(q.value(6).toString()));
    if (q.next()) fail(QStringLiteral("a layer row more"));
  }
  {
    QSqlQuery q = rows(kClass, QStringLiteral("GCLASSDATA"));
    const QByteArray& stream = GenerationStream(AGeneration);
    for (const TProject& p : kProjects)
      for (int id = 1; id <= kObjectsPerProject; ++id)
        if (!q.next() || !key(q, p, id, 1) || ObjectBlobPayload(q.value(3).toByteArray()) != stream)
          fail(QStringLiteral("class data of %1/%2").arg(QLatin1String(p.ID)).arg(id));
    if (q.next()) fail(QStringLiteral("a class-data row more"));
  }
}

double Percentile(std::vector<double> ATimes, double AP) {
  if (ATimes.empty()) return 0;
  const size_t at = std::min(ATimes.size() - 1, size_t(AP * double(ATimes.size())));
  std::nth_element(ATimes.begin(), ATimes.begin() + std::ptrdiff_t(at), ATimes.end());
  return ATimes[at];
}

// A tool's script beside the layer's pass, with what it does: the script that writes the
// values of a generation (a load's script reads and ignores it).
struct TPeer {
  const char* Name;
  std::function<QByteArray(int)> Script;
};

struct TTask {
  const char* Name;
  // The pass of a generation: per-object times, their sum.
  std::function<bool(int, std::vector<double>*, double&)> Layer;
  std::vector<TPeer> Peers;
  // Whether the sides write (each pass a new generation, its rows checked after it).
  bool Writes = false;
};

// Each round runs the layer's pass and every peer's script, the layer first in the even
// rounds and last in the odd ones; a ratio per peer.
void RunPair(const char* AServer, const TTask& ATask, const std::function<bool(const QByteArray&)>& ATool,
             QSqlDatabase& AReader, TQXOBASDatabase& ALink, int ARounds) {
  const int objects = kObjectsPerProject * int(std::size(kProjects));
  const size_t peers = ATask.Peers.size();
  std::vector<double> times;
  std::vector<std::vector<double>> ratios(peers);
  times.reserve(size_t(objects) * size_t(ARounds));
  double layerSum = 0, startSum = 0;
  std::vector<double> toolSums(peers, 0);
  for (int r = 0; r < ARounds; ++r) {
    double tl = 0;
    std::vector<double> tt(peers, 0);
    for (size_t side = 0; side <= peers; ++side) {
      const bool layer = r % 2 == 0 ? side == 0 : side == peers;
      const size_t peer = r % 2 == 0 ? side - 1 : side;
      bool ok = false;
      const int generation = ATask.Writes ? StoredGeneration + 1 : StoredGeneration;
      if (layer) {
        ok = ATask.Layer(generation, &times, tl);
      } else {
        const QByteArray script = ATask.Peers[peer].Script(generation);
        const double start = WallSeconds();
        ok = ATool(script);
        tt[peer] = WallSeconds() - start;
      }
      const QByteArray sideName =
          QByteArray(AServer) + ' ' + ATask.Name + ", " + (layer ? "layer" : ATask.Peers[peer].Name);
      if (!ok) {
        fprintf(stderr, "%s: the side failed\n", sideName.constData());
        throw std::runtime_error("a side of the pair failed");
      }
      if (ATask.Writes) {
        CheckStoredRows(AReader, ALink, generation, sideName.constData());
        StoredGeneration = generation;
      }
    }
    const double start = WallSeconds();
    ATool("SELECT 1;\n");
    startSum += WallSeconds() - start;
    layerSum += tl;
    QString line = QStringLiteral("%1 %2 round %3: layer %4 ms").arg(QLatin1String(AServer), QLatin1String(ATask.Name)).arg(r + 1).arg(tl * 1000, 0, 'f', 0);
    for (size_t k = 0; k < peers; ++k) {
      toolSums[k] += tt[k];
      if (tt[k] > 0) ratios[k].push_back(tl / tt[k]);
      line += QStringLiteral(", %1 %2 ms").arg(QLatin1String(ATask.Peers[k].Name)).arg(tt[k] * 1000, 0, 'f', 0);
    }
    printf("%s\n", qPrintable(line));
    fflush(stdout);
  }
  for (size_t k = 0; k < peers; ++k) {
    std::vector<double>& rk = ratios[k];
    if (rk.empty()) continue;
    std::nth_element(rk.begin(), rk.begin() + std::ptrdiff_t(rk.size() / 2), rk.end());
    printf("%s %s of %d objects: layer p50 %.0f us, p95 %.0f us, mean %.0f us per object; tool (%s) %.0f us per "
           "object (mean, its start %.0f ms per run); median ratio layer/tool %.2f over %d rounds\n",
           AServer, ATask.Name, objects, Percentile(times, 0.50) * 1e6, Percentile(times, 0.95) * 1e6,
           layerSum * 1e6 / ARounds / objects, ATask.Peers[k].Name, toolSums[k] * 1e6 / ARounds / objects,
           startSum * 1000 / ARounds, rk[rk.size() / 2], ARounds);
  }
  fflush(stdout);
}

void RunServer(const char* AServer, const QString& AConnection,
               const std::function<QByteArray(TQXOBASDatabase&, int)>& ASaveScript,
               const std::function<bool(const QByteArray&)>& ATool, int ARounds, int ATasks) {
  RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"), AConnection);
  StoredGeneration = 0;
  const QByteArray& blob = GenerationBlob(0);
  const double built = WallSeconds();
  auto db = MakeDatabase(blob);
  printf("%s: %d objects built in %.0f ms (class-data blob %d bytes)\n", AServer,
         kObjectsPerProject * int(std::size(kProjects)), (WallSeconds() - built) * 1000, int(blob.size()));
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  // One untimed load of every object: the registry of both projects and their defaults are
  // read once, as in a session that has opened its projects.
  double unused = 0;
  LoadAll(*db, *access, nullptr, unused);
  QSqlDatabase reader = OpenBenchReader(AConnection, QStringLiteral("bench_check ") + QLatin1String(AServer));
  // PostgreSQL: the statistics of the tables just filled, which the server's autovacuum gathers
  // within a minute of a change that large. Without them the plans of the key statements (both
  // sides' reads, deletes and updates of an object) read the project's index of two values, and
  // the figures would tell when the autovacuum came.
  if (db->QXODatabase()->ProviderType() == ProviderType_PostGre) {
    QSqlQuery analyze(reader);
    if (!analyze.exec(QStringLiteral("ANALYZE")))
      throw std::runtime_error("ANALYZE failed: " + analyze.lastError().text().toStdString());
  }
  CheckStoredRows(reader, *db->QXODatabase(), StoredGeneration, "the built rows");
  CheckLoadStatements(*db, *access);
  PrintSaveStatements(*db, *access);
  TQXOBASDatabase& link = *db->QXODatabase();
  const QByteArray reads = ToolLoadScript(*db);
  const TTask load{"load", [&](int, std::vector<double>* t, double& s) { return LoadAll(*db, *access, t, s); },
                   {{"the same reads", [&](int) { return reads; }}}};
  const auto bulk = [&](int g) { return ASaveScript(link, g); };
  const TTask own{"save (a transaction each)",
                  [&](int g, std::vector<double>* t, double& s) { return SaveAll(*db, *access, false, g, t, s); },
                  {{"a commit per object", [&](int g) { return StatementsSaveScript(link, g, true); }},
                   {"bulk, one commit", bulk}},
                  true};
  TTask one{"save (in one transaction)",
            [&](int g, std::vector<double>* t, double& s) { return SaveAll(*db, *access, true, g, t, s); },
            {{"bulk, one commit", bulk}},
            true};
  // On PostgreSQL the bulk script sends one delete per table and COPY; the same statements
  // as the layer's, in one transaction, are a second peer (on SQLite and MariaDB they are the
  // bulk script).
  if (link.ProviderType() == ProviderType_PostGre)
    one.Peers.push_back({"the same statements, one commit", [&](int g) { return StatementsSaveScript(link, g, false); }});
  if (ATasks & 1) RunPair(AServer, load, ATool, reader, link, ARounds);
  if (ATasks & 2) RunPair(AServer, own, ATool, reader, link, ARounds);
  SaveCallSeconds = SaveFlushSeconds = SaveCommitSeconds = 0;
  if (ATasks & 4) RunPair(AServer, one, ATool, reader, link, ARounds);
  const double perObject = 1e6 / ARounds / (kObjectsPerProject * int(std::size(kProjects)));
  printf("%s save (in one transaction), the layer's mean per object: the save calls %.0f us, the batches' flushes "
         "%.0f us, the commit %.0f us\n",
         AServer, SaveCallSeconds * perObject, SaveFlushSeconds * perObject, SaveCommitSeconds * perObject);
  // What the last side stored loads back as stored.
  LoadAll(*db, *access, nullptr, unused);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  const bool pgOnly = TakeSizeArgument(argc, argv, "pg_only", 0) != 0;
  const bool mariadbOnly = TakeSizeArgument(argc, argv, "mariadb_only", 0) != 0;
  const bool sqlite = !pgOnly && !mariadbOnly;
  const int tasks = TakeSizeArgument(argc, argv, "tasks", 7);
  LoadAllStringResources();
  RegisterObjectDataClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  MakeLibrary();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("objects.db"));
  QFile(file).open(QIODevice::WriteOnly);
  try {
    if (sqlite)
      RunServer("SQLite file", QStringLiteral("DriverID=SQLite;Database=") + file, SqliteSaveScript,
                SqliteFileTool(file), rounds, tasks);
    TBenchPostgres pg;
    if (mariadbOnly) {
    } else if (!CreateBenchPostgres(QStringLiteral("qxo_bench_objects_"), pg)) {
      printf("PostgreSQL: QUARLO_TEST_PG is not set, skipped\n");
    } else {
      RunServer("PostgreSQL", pg.ConnectionString(), PsqlSaveScript, pg.QuietPsqlTool(), rounds, tasks);
    }
    TBenchMariaDB maria;
    if (pgOnly) {
    } else if (!CreateBenchMariaDB(QStringLiteral("qxo_bench_objects_"), maria)) {
      printf("MariaDB: QUARLO_TEST_MARIADB is not set, skipped\n");
    } else {
      RunServer("MariaDB", maria.ConnectionString(), SqliteSaveScript, maria.QuietClientTool(), rounds, tasks);
    }
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
