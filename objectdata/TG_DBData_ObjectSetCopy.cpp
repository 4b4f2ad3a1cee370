// Whole objects copied into another database as sets of rows (TObjectSetCopy): one read of
// each table for all objects of a batch, one insert of each table for all of them.
#include "objectdata/TG_ObjectSetCopy.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <exception>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Progress.h"
#include "base/StoredDates.h"
#include "database/QXO_BASE.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectdata/Quarlo.JoinedTransaction.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
bool SetsEnabled = true;
const bool SetsReset = RegisterProcessStateReset("TObjectSetCopy enabled", [] { SetsEnabled = true; });

constexpr int kGeneralData = 1;
constexpr int kBinaryClassData = 37;
constexpr int kHistoryAttempts = 20;
// The table types whose rows the object's store writes by rules of their own: data
// sequences, links (their INVIDs changed or left out), well filters (with their registry),
// geometry and binary class data. Samples (with their registry rows and INVIDs) too: a
// type with a samples table goes as sets while the table holds no rows of the batch.
constexpr int kSamples = 9;
constexpr int kOwnRuleTables[] = {10, 11, 12, 31, 34, 37};

const QString kPoolLOC = QStringLiteral("LOC_");

QList<TGClass_TableStructure*> CoreStructures(TGClass_Database& ADatabase, const QString& AObjectType) {
  TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions();
  return definitions ? definitions->ObjectTypeCoreStructures(AObjectType, -1) : QList<TGClass_TableStructure*>();
}

QString TableName(TGClass_Database& ADatabase, const QString& APrefix, const QString& ADescriptor) {
  const QString name = ADatabase.SQL_GetTableName(APrefix + ADescriptor);
  CheckQualifiedSQLName(name);
  return name;
}

bool HasFormulas(const TGClass_TableStructure& AStructure) {
  TGClass_TableStructure& s = const_cast<TGClass_TableStructure&>(AStructure);
  return (s.CalcFormulas() && s.CalcFormulas()->Count() > 0) || (s.LocVarFormulas && s.LocVarFormulas->Count() > 0);
}

// The same fields, in the same order, of the same types.
bool SameFields(const TGClass_FieldDefs& A, const TGClass_FieldDefs& B) {
  if (A.Count() != B.Count()) return false;
  for (int i = 0; i < A.Count(); ++i) {
    const TGClass_FieldDef* a = A.Field(i);
    const TGClass_FieldDef* b = B.Field(i);
    if (a->Field_Name().compare(b->Field_Name(), Qt::CaseInsensitive) != 0 || a->FieldType() != b->FieldType() ||
        a->Field_Type() != b->Field_Type())
      return false;
  }
  return true;
}

bool SameOptionalFields(const TGClass_FieldDefs* A, const TGClass_FieldDefs* B) {
  if (!A || !B) return !A && !B;
  return SameFields(*A, *B);
}

// Stored class-data archives of a set kept with their conversion: each up to 1 MiB, all
// up to 32 MiB.
constexpr qsizetype kConvertedArchiveMaxBytes = qsizetype(1) << 20;
constexpr qint64 kConvertedSetMaxBytes = qint64(32) << 20;

// The archive the store writes of a stored class-data archive: loaded into an object of the
// source, taken over into one of the destination's type and packed again, as the object's
// load, the assignment to the destination's type and the store do; empty where the store
// writes no row.
QByteArray ConvertedClassData(TGClass_QuarloObject& ASourceModel, TGClass_QuarloObject& AModel,
                              const QString& ADescriptor, const QByteArray& AStored, bool ABinary) {
  ASourceModel.TABLES_DeleteTable(ADescriptor);
  TGClass_Table* read = ASourceModel.TABLES_CreateObjectTable(ADescriptor);
  if (!read || !read->TableClassData()) return QByteArray();
  LoadClassDataFromBlob(*read->TableClassData(), AStored, ABinary);
  read->TableClassData()->GObjectClassData_AfterLoad();
  AModel.TABLES_DeleteTable(ADescriptor);
  AModel.TABLES_AssignClassData(&ASourceModel);
  TGClass_Table* assigned = AModel.TABLES_FindTable(ADescriptor);
  if (!assigned || !assigned->TableClassData() || assigned->EmptyTableClassData()) return QByteArray();
  return ClassDataBlobPack(*assigned->TableClassData(), ABinary);
}

[[noreturn]] void RaiseSQLError(const QSqlQuery& AQuery, const QString& ATable) {
  throw EQuarloError::CreateStr(ATable + QStringLiteral(": ") + AQuery.lastError().text(), EC_QXO_Error);
}
}  // namespace

bool TObjectSetCopy::Enabled() { return SetsEnabled; }
void TObjectSetCopy::SetEnabled(bool AEnabled) { SetsEnabled = AEnabled; }

TObjectSetCopy::TObjectSetCopy(TGClass_Database& ASource, TGClass_Database& ADestination)
    : FSource(ASource), FDestination(ADestination) {
  Q_UNUSED(SetsReset);
}

bool TObjectSetCopy::CanCopy(const QString& AObjectType, QString* AReason) const {
  const auto refuse = [&](const QString& AWhy) {
    if (AReason) *AReason = AWhy;
    return false;
  };
  if (!SetsEnabled) return refuse(QStringLiteral("sets are off"));
  if (&FSource == &FDestination) return refuse(QStringLiteral("a copy within one database gets new GUIDs"));
  if (!FSource.QXODatabase() || !FDestination.QXODatabase()) return refuse(QStringLiteral("no connection"));
  for (const char* t : {"Q1GRACTN", "Q1GRANLY", "Q1GRPANL", "Q1GRGRM"})
    if (AObjectType.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
      return refuse(QStringLiteral("result objects of the ground models"));
  TGClass_ObjectTypeDefinitions* destinationDefinitions = FDestination.ObjectTypeDefinitions();
  TGClass_ObjectTypeDefinitions* sourceDefinitions = FSource.ObjectTypeDefinitions();
  if (!destinationDefinitions || !sourceDefinitions) return refuse(QStringLiteral("no object-type definitions"));
  const QList<TGClass_TableStructure*> source = CoreStructures(FSource, AObjectType);
  const QList<TGClass_TableStructure*> destination = CoreStructures(FDestination, AObjectType);
  if (destination.isEmpty() || source.size() != destination.size())
    return refuse(QStringLiteral("the destination holds the type in other tables"));
  for (qsizetype i = 0; i < destination.size(); ++i) {
    const TGClass_TableStructure& s = *source[i];
    const TGClass_TableStructure& d = *destination[i];
    const QString descriptor = d.StructureDescriptor();
    if (s.StructureDescriptor().compare(descriptor, Qt::CaseInsensitive) != 0 || s.TableType() != d.TableType())
      return refuse(QStringLiteral("the destination holds the type in other tables"));
    if (!SameFields(*s.FieldDefs(), *d.FieldDefs()))
      return refuse(QStringLiteral("table %1 has other fields in the destination").arg(descriptor));
    if (HasFormulas(s) || HasFormulas(d)) return refuse(QStringLiteral("table %1 has formulas").arg(descriptor));
    const TGClass_TableStructure* sourceCore = sourceDefinitions->FindDefinitionsCoreStructure(descriptor);
    const TGClass_TableStructure* core = destinationDefinitions->FindDefinitionsCoreStructure(descriptor);
    if (!core || !sourceCore) return refuse(QStringLiteral("table %1 is not a core table").arg(descriptor));
    if (d.Description()->IsClassData()) {
      if (d.Description()->IsObjectGroundDescription())
        return refuse(QStringLiteral("the ground description %1 is joined to the layers").arg(descriptor));
      const TGClass_FieldDefs* fields = core->ClassTableFieldDefs.get();
      if (!fields || fields->Count() != 5 || fields->FindFieldIndex(QStringLiteral("GCLASSDATA")) != 4 ||
          !SameOptionalFields(fields, sourceCore->ClassTableFieldDefs.get()))
        return refuse(QStringLiteral("class data %1 of another form").arg(descriptor));
      continue;
    }
    if (std::find(std::begin(kOwnRuleTables), std::end(kOwnRuleTables), d.TableType()) != std::end(kOwnRuleTables))
      return refuse(QStringLiteral("table %1 is written by rules of its own").arg(descriptor));
    for (int f = 0; f < d.FieldDefs()->Count(); ++f)
      if (d.FieldDefs()->Field(f)->FieldType() == quardft_Blob)
        return refuse(QStringLiteral("table %1 has a blob field").arg(descriptor));
    if (d.FieldDefs()->Count() < 2 ||
        d.FieldDefs()->GetFieldName(0).compare(QLatin1String("LOCID"), Qt::CaseInsensitive) != 0 ||
        d.FieldDefs()->GetFieldName(1).compare(QLatin1String("RECID"), Qt::CaseInsensitive) != 0)
      return refuse(QStringLiteral("table %1 without LOCID and RECID first").arg(descriptor));
    if (!SameOptionalFields(core->HistoryTableFieldDefs.get(), sourceCore->HistoryTableFieldDefs.get()))
      return refuse(QStringLiteral("history of %1 of another form").arg(descriptor));
  }
  // The class data of the general data is prepared anew for a copy by the object's store.
  TQuarloPtr<TGClass_QuarloObject> model = TGClass_QuarloObject::Database_Create(&FDestination);
  model->RUNTIME_Initialisation(QString(), 1, destinationDefinitions, AObjectType);
  if (model->GENDATA_IsQuarloClass(nullptr)) return refuse(QStringLiteral("the general data is a class"));
  return true;
}

void TObjectSetCopy::Copy(const QString& AObjectType, const QString& ADestinationProjectID,
                          const QList<TObject>& AObjects) {
  if (AObjects.isEmpty()) return;
  TQXOBASDatabase& from = *FSource.QXODatabase();
  TQXOBASDatabase& to = *FDestination.QXODatabase();
  TGClass_ObjectTypeDefinitions& definitions = *FDestination.ObjectTypeDefinitions();
  const QList<TGClass_TableStructure*> structures = CoreStructures(FDestination, AObjectType);

  // The objects of each source project, and the place of each object in the batch.
  QHash<QString, QList<qint32>> projects;
  QStringList projectOrder;
  QHash<QString, int> place;
  const auto key = [](const QString& AProjectID, qint32 AObjectID) {
    return AProjectID.toUpper() + u'/' + QString::number(AObjectID);
  };
  for (int i = 0; i < AObjects.size(); ++i) {
    const TObject& o = AObjects[i];
    if (!projects.contains(o.ProjectID)) projectOrder << o.ProjectID;
    projects[o.ProjectID] << o.ObjectID;
    place.insert(key(o.ProjectID, o.ObjectID), i);
  }
  const auto condition = [&](const QString& AProjectID) {
    QStringList ids;
    for (qint32 id : projects.value(AProjectID)) ids << QString::number(id);
    return QStringLiteral(" WHERE PRJ_ID = ") + from.QXO_QuotedText(AProjectID) + QStringLiteral(" AND LOCID IN (") +
           ids.join(u',') + u')';
  };
  const QString destinationProject = to.QXO_QuotedText(ADestinationProjectID);

  // The first general-data record of every object (the registry row's values), by place.
  std::vector<std::vector<std::pair<const TGClass_TableStructure*, const TGClass_Record*>>> general(
      size_t(AObjects.size()));
  std::vector<TQuarloPtr<TGClass_Table>> kept;
  TGClass_DictionaryRegistration* dictionaries = DictionaryRegistrationRoot();
  QStringList collectedDictionaries;
  // An object of the type in the destination: the class of each class-data table, whose
  // identifier the store writes with the archive.
  TQuarloPtr<TGClass_QuarloObject> model = TGClass_QuarloObject::Database_Create(&FDestination);
  model->RUNTIME_Initialisation(ADestinationProjectID, quint32(AObjects.first().NewObjectID), &definitions, AObjectType);
  TQuarloPtr<TGClass_QuarloObject> sourceModel = TGClass_QuarloObject::Database_Create(&FSource);
  sourceModel->RUNTIME_Initialisation(AObjects.first().ProjectID, quint32(AObjects.first().ObjectID),
                                      FSource.ObjectTypeDefinitions(), AObjectType);

  for (TGClass_TableStructure* structure : structures) {
    const QString descriptor = structure->StructureDescriptor();
    const QString sourceTable = TableName(FSource, kPoolLOC, descriptor);
    const QString destinationTable = TableName(FDestination, kPoolLOC, descriptor);
    if (dictionaries) {
      QStringList found;
      dictionaries->FindLoadedDBDictionaries(destinationTable, found);
      for (const QString& d : found)
        if (!collectedDictionaries.contains(d, Qt::CaseInsensitive)) collectedDictionaries << d;
    }
    TGClass_TableStructure* core = definitions.FindDefinitionsCoreStructure(descriptor);
    if (structure->Description()->IsClassData()) {
      // The stored archives as they are, one row of each object (RECID 1), one insert of all.
      const TGClass_FieldDefs& fields = *core->ClassTableFieldDefs;
      QStringList names;
      for (int f = 0; f < 5; ++f) {
        CheckSQLIdentifier(fields.GetFieldName(f));
        names << fields.GetFieldName(f);
      }
      TGClass_Table* modelTable = model->TABLES_FindTable(descriptor);
      if (!modelTable) modelTable = model->TABLES_CreateObjectTable(descriptor);
      TG_Quarlo* classData = modelTable ? modelTable->TableClassData() : nullptr;
      if (!classData) continue;
      const quint16 classID = QuarloClassRegistry().GetQuarloClassGUID(classData->ClassName());
      const bool binary = structure->TableType() == kBinaryClassData;
      QVariantList projectIDs, objectIDs, recordIDs, classIDs, archives;
      // Stored archives repeated within the set are converted once: the conversion depends on
      // the archive's bytes alone (an empty QByteArray: the store writes no row of it).
      QHash<QByteArray, QByteArray> converted;
      qint64 convertedBytes = 0;
      for (const QString& project : projectOrder) {
        QStringList columns;
        QList<QVariantList> rows;
        from.QXO_ReadBoundRows(QStringLiteral("SELECT ") + names[1] + u',' + names[4] +
                                   QStringLiteral(" FROM ") + sourceTable + condition(project) +
                                   QStringLiteral(" ORDER BY ") + names[1],
                               {}, columns, rows);
        for (const QVariantList& row : rows) {
          if (row.size() != 2 || row[1].isNull() || row[1].toByteArray().isEmpty()) continue;
          const int at = place.value(key(project, row[0].toInt()), -1);
          if (at < 0) continue;
          const QByteArray stored = row[1].toByteArray();
          QByteArray archive;
          if (const auto known = converted.constFind(stored); known != converted.cend()) {
            archive = known.value();
          } else {
            archive = ConvertedClassData(*sourceModel, *model, descriptor, stored, binary);
            if (stored.size() <= kConvertedArchiveMaxBytes && convertedBytes < kConvertedSetMaxBytes) {
              converted.insert(stored, archive);
              convertedBytes += stored.size() + archive.size();
            }
          }
          if (archive.isEmpty()) continue;
          projectIDs << ADestinationProjectID;
          objectIDs << AObjects[at].NewObjectID;
          recordIDs << 1;
          classIDs << classID;
          archives << archive;
        }
      }
      if (projectIDs.isEmpty()) continue;
      QSqlQuery insert(to.NativeFDConnection());
      if (!insert.prepare(QStringLiteral("INSERT INTO ") + destinationTable + QStringLiteral(" (") + names.join(u',') +
                          QStringLiteral(") VALUES (?,?,?,?,?)")))
        RaiseSQLError(insert, destinationTable);
      insert.addBindValue(projectIDs);
      insert.addBindValue(objectIDs);
      insert.addBindValue(recordIDs);
      insert.addBindValue(classIDs);
      insert.addBindValue(archives);
      if (!insert.execBatch()) RaiseSQLError(insert, destinationTable);
      continue;
    }

    // The rows of all objects, read into records of the structure as the object's load reads
    // them (field 0 LOCID, field 1 RECID the record id), in the load's order within an object.
    const TGClass_FieldDefs& fields = *structure->FieldDefs();
    QStringList names;
    for (int f = 0; f < fields.Count(); ++f) {
      CheckSQLIdentifier(fields.GetFieldName(f));
      names << fields.GetFieldName(f);
    }
    QString order = definitions.GetObjectTypeVarsSQLOrder(AObjectType, descriptor);
    if (order.isEmpty()) order = structure->GetDatabaseReadSortFieldName();
    TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
    rows->TableStructureInstance()->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(&fields));
    std::vector<std::pair<int, const TGClass_Record*>> records;  // place, record
    for (const QString& project : projectOrder) {
      TQuarloPtr<TGClass_Table> read = TGClass_Table::CreateRoot();
      read->TableStructureInstance()->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(&fields));
      TableDB_ReadTableContent(from,
                               QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM ") + sourceTable +
                                   condition(project) + QStringLiteral(" ORDER BY LOCID") +
                                   (order.isEmpty() ? QString() : QStringLiteral(", ") + order),
                               *read, 1, fields.Count(), 0);
      for (int r = 0; r < read->RecordCount(); ++r) {
        const TGClass_Record* record = read->GetRecord(r);
        const int at = place.value(key(project, record->GetValueInt(0)), -1);
        if (at >= 0) records.emplace_back(at, record);
      }
      kept.push_back(std::move(read));
    }
    if (structure->TableType() == kSamples && !records.empty())
      throw EQuarloError::CreateStr(QStringLiteral("The samples of ") + descriptor +
                                        QStringLiteral(" are copied object by object."),
                                    EC_QXO_Error);
    // By the objects' order in the batch, each object's rows in the load's order.
    std::stable_sort(records.begin(), records.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    if (structure->TableType() == kGeneralData)
      for (const auto& [at, record] : records)
        if (std::none_of(general[size_t(at)].begin(), general[size_t(at)].end(),
                         [&](const auto& g) { return g.first == structure; }))
          general[size_t(at)].emplace_back(structure, record);
    if (records.empty()) continue;

    // One insert of every row: the store's command with the object number bound (:P0).
    TQXO_DF_ExecuteCommandSet set;
    TQXO_DF_ExecuteCommand* cmd = set.Add();
    QString columnList = QStringLiteral("PRJ_ID"), values = destinationProject;
    for (int f = 0; f < fields.Count(); ++f) {
      if (fields.Field(f)->FieldType() == quardft_Blob) continue;
      columnList += u',' + names[f];
      values += QStringLiteral(",:P") + QString::number(f);
    }
    cmd->SQLCmd = QStringLiteral("INSERT INTO ") + destinationTable + QStringLiteral(" (") + columnList +
                  QStringLiteral(")\r\n VALUES (") + values + QStringLiteral(")\r\n");
    fields.AssignToDFTabDef(cmd->TabDef);
    for (const auto& [at, record] : records) {
      TQXO_DF_DataRecord* data = cmd->AppendRecord();
      record->AssignToDFRecord(*data);
      data->RecID = record->RecordID;
      data->SetIntValue(0, AObjects[at].NewObjectID);
      data->SetIntValue(1, record->RecordID);
    }
    to.QXO_ExecuteCommandSet(set);

    // The history rows the store writes of every row of a table with history.
    if (!core || !core->HistoryTableFieldDefs) continue;
    const TGClass_FieldDefs& history = *core->HistoryTableFieldDefs;
    QString historyName = TQXODatabase::QXO_GetPrefixTabName(kPoolLOC + descriptor);
    const qsizetype at = historyName.indexOf(QStringLiteral("LOC_"), 0, Qt::CaseInsensitive);
    if (at >= 0) historyName.replace(at, 4, QStringLiteral("HIS_"));
    CheckSQLIdentifier(historyName);
    const TDateTime now = Now();
    const QString date = DateToStoredText(now);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDateTime(now, year, month, day, hour, minute, second, msec);
    const QString time = QStringLiteral("%1:%2").arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
    TQuarloPtr<TGClass_Table> historyRows = TGClass_Table::CreateRoot();
    historyRows->TableStructureInstance()->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(&history));
    for (const auto& [place, record] : records) {
      TGClass_Record* row = historyRows->AppendRecord();
      row->AddValuesByName(*record, fields);
      row->SetValue(1, date);
      row->SetValue(2, time);
      row->SetValue(3, to.QXO_GetObjOwner());
      row->SetValue(4, ADestinationProjectID);
      row->SetValueInt(5, AObjects[place].NewObjectID);
      row->SetValueInt(6, 0);
    }
    TQXOStatementBatchPause atOnce(to);
    qint32 first = 0;
    for (int attempt = 1;; ++attempt) {
      first = qMax(first, to.GetFreeID(historyName, QStringLiteral("HISID")));
      for (int r = 0; r < historyRows->RecordCount(); ++r) historyRows->GetRecord(r)->SetValueInt(0, first + r);
      try {
        TableDB_InsertTableData(to, historyName, *historyRows, true);
        break;
      } catch (const std::exception& e) {
        QStringList lines;
        ErrorLinesToStrings(e, lines);
        const bool taken = std::any_of(lines.begin(), lines.end(), [](const QString& l) {
          return l.contains(QLatin1String("UNIQUE constraint failed")) || l.startsWith(QLatin1String("813: ")) ||
                 l.startsWith(QLatin1String("5bd1: ")) || l.startsWith(QLatin1String("426: "));
        });
        if (attempt >= kHistoryAttempts || !taken) throw;
        first += historyRows->RecordCount();
      }
    }
  }

  // The registry rows: the general data's fields, the options of the source's registry, the
  // destination project's GUID and today's date, as the store of each object writes them.
  QHash<int, qint32> options;
  const QString registryTable = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_LOCREG"));
  for (const QString& project : projectOrder) {
    QStringList columns;
    QList<QVariantList> rows;
    from.QXO_ReadBoundRows(QStringLiteral("SELECT LOCID, OPT_PARAM FROM ") + from.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
                               condition(project),
                           {}, columns, rows);
    for (const QVariantList& row : rows)
      if (row.size() == 2) options.insert(place.value(key(project, row[0].toInt()), -1), row[1].toInt());
  }
  const QString invType = model->INVID_GetLocationInvType();
  QString projectGUID;
  if (TGClass_DatabaseProject* project = FDestination.PROJECT_Needed(ADestinationProjectID))
    if (TGClass_ProjectParams* params = project->GetProjectParams()) projectGUID = params->PrjGUID();
  const QString createDate = DateTimeToQDateTime(Date()).date().toString(QStringLiteral("yyyyMMdd"));
  TQuarloPtr<TGClass_Table> registry = LocationRegistryTable(FDestination);
  const TGClass_FieldDefs& registryFields = *registry->TableStructureInstance()->FieldDefs();
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = nullptr;
  for (int i = 0; i < AObjects.size(); ++i) {
    TGClass_Record* r = registry->AppendRecord();
    TLocationRegistryValues values;
    values.ProjectID = ADestinationProjectID;
    values.ObjectID = AObjects[i].NewObjectID;
    values.ObjectType = AObjectType;
    values.INVID = ADestinationProjectID + QStringLiteral("%1").arg(values.ObjectID, 4, 10, QChar(u'0')) + invType +
                   QStringLiteral("000");
    values.Options = options.value(i, 0);
    values.CreateDate = createDate;
    values.ProjectGUID = projectGUID;
    const auto& generalRecords = general[size_t(i)];
    values.General = [&](const QString& AField) {
      for (const auto& [s, record] : generalRecords) {
        const int field = s->FieldDefs()->FindFieldIndex(AField);
        if (field < 0) continue;
        const QString value = record->GetValue(field);
        if (!value.isEmpty()) return value;
      }
      return QString();
    };
    SetLocationRegistryValues(*r, registryFields, values);
    if (!cmd)
      cmd = TableDB_RecordActionCommand(to, tecmd_insert, r, set, registryTable, QStringLiteral("INVID"), registryFields,
                                        -1, false);
    else
      r->AssignToDFRecord(*cmd->AppendRecord());
  }
  to.QXO_ExecuteCommandSet(set);

  FDestination.DICTIONARY_CheckReLoadDBObjectTypeDictionaries(AObjectType);
  if (!collectedDictionaries.isEmpty()) FDestination.DICTIONARY_RefreshDBDictionaries(collectedDictionaries);
}

// --- batches of a run --------------------------------------------------------------------

namespace {
constexpr quint16 QX_ObjectNotCreated = 2013;
constexpr qint32 kLastObjectNumber = 9998;
}  // namespace

TObjectSetBatches::TObjectSetBatches(TGClass_Database& ASource, TGClass_Database& ADestination,
                                     const QString& ADestinationProjectID, quint32 AAddOptions,
                                     const QStringList& ASourceObjectTypes, TCopyOne ACopyOne, int ABatchSize)
    : FCopy(ASource, ADestination),
      FSource(ASource),
      FDestination(ADestination),
      FDestinationProjectID(ADestinationProjectID),
      FOptions(AAddOptions),
      FSourceObjectTypes(ASourceObjectTypes),
      FCopyOne(std::move(ACopyOne)),
      FBatchSize(std::max(1, ABatchSize)) {}

bool TObjectSetBatches::TypeGoesAsRows(const QString& AObjectType, const QString& AProjectID) {
  const QString key = AObjectType.toUpper();
  const auto known = FTypes.constFind(key);
  if (known != FTypes.constEnd()) return known.value();
  bool rows = false;
  // The documents of an object go with the object's own copy only.
  if (TObjectSetCopy::Enabled() && &FSource != &FDestination && !(FOptions & DocumentOption_HandleDocuments) &&
      !AObjectType.isEmpty()) {
    // The source registers a type with the first load of one of its objects.
    if (!FSource.ObjectTypeDefinitions() || !FSource.ObjectTypeDefinitions()->HasObjectType(AObjectType, false))
      FSource.OBJECT_PrepareLinkedObjectTypes(AObjectType, nullptr, AProjectID, otrop_MustExist, TLTO_TabSet(),
                                              TLTO_TabSet());
    FDestination.OBJECT_PrepareLinkedObjectTypes(AObjectType, FSource.ObjectTypeDefinitions(), FDestinationProjectID, 0,
                                                 TLTO_TabSet(), TLTO_TabSet());
    rows = FCopy.CanCopy(AObjectType);
    if (rows) {
      FDestination.OBJECTTYPE_CheckObjectTypeLOCTables(AObjectType);
      if (!FDestination.IsInitializedSysInfo()) FDestination.SYSINFO_Read();
    }
  }
  FTypes.insert(key, rows);
  return rows;
}

bool TObjectSetBatches::Add(const QString& AObjectType, const QString& AProjectID, qint32 AObjectID,
                            const QString& ADisplayName) {
  if (!TypeGoesAsRows(AObjectType, AProjectID)) return false;
  if (!FObjects.isEmpty() && FType.compare(AObjectType, Qt::CaseInsensitive) != 0) Flush();
  FType = AObjectType;
  FObjects << TObjectSetCopy::TObject{AProjectID, AObjectID, 0};
  FNames << ADisplayName;
  if (FObjects.size() >= FBatchSize) Flush();
  return true;
}

void TObjectSetBatches::OneByOne(QList<TObjectSetCopy::TObject>* AWritten) {
  const QList<TObjectSetCopy::TObject> objects = std::exchange(FObjects, {});
  FNames.clear();
  TQXOBASDatabase& link = *FDestination.QXODatabase();
  for (const TObjectSetCopy::TObject& o : objects) {
    // Each object in a nested level: a failure takes back all of it and nothing before.
    InNestedLevel(link, [&] { FCopyOne(o.ProjectID, o.ObjectID); });
    if (AWritten) *AWritten << TObjectSetCopy::TObject{o.ProjectID, o.ObjectID, -1};
  }
}

bool TObjectSetBatches::MeasurementsAsSet(const QList<TObjectSetCopy::TObject>& AObjects) {
  auto* sets = dynamic_cast<IObjectSetMeasurementsCopy*>(TGClass_DBData_Object::ObjectMeasurementsCopy());
  if (!sets || ActionCancelRequested || AObjects.isEmpty()) return false;
  QList<QPair<qint32, qint32>> numbers;
  for (const TObjectSetCopy::TObject& o : AObjects) {
    if (o.ProjectID != AObjects.first().ProjectID) return false;
    numbers.append({o.ObjectID, o.NewObjectID});
  }
  // In a level of its own: where it fails or a cancel comes during it, nothing of it stays
  // and the objects go one by one, with that path's messages.
  struct TTakenBack {};
  bool done = false;
  try {
    InNestedLevel(*FDestination.QXODatabase(), [&] {
      done = sets->COMPLEX_CopySetMeasurements(FSource, FDestination, FType, AObjects.first().ProjectID,
                                               FDestinationProjectID, numbers, FOptions);
      if (done && ActionCancelRequested) throw TTakenBack{};
    });
  } catch (...) {
    // A cancel during it (TTakenBack) or a failure: the level is rolled back.
    return false;
  }
  return done;
}

void TObjectSetBatches::Flush(QList<TObjectSetCopy::TObject>* AWritten) {
  if (FObjects.isEmpty()) return;
  TQXOBASDatabase& link = *FDestination.QXODatabase();
  // The numbers: the objects' own (refused where one is taken: the object's own copy says
  // so), or the next free ones of the project, as the store of each object takes them.
  if (!FDestination.PROJECT_CanAddObjects(FDestinationProjectID)) return OneByOne(AWritten);
  if (FOptions & ObjectOption_UseObjectID) {
    QStringList ids;
    for (TObjectSetCopy::TObject& o : FObjects) {
      o.NewObjectID = o.ObjectID;
      ids << QString::number(o.ObjectID);
    }
    TStringList taken;
    link.ReadFieldValues(QStringLiteral("SELECT LOCID FROM ") + link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
                             QStringLiteral(" WHERE PRJ_ID = ") + link.QXO_QuotedText(FDestinationProjectID) +
                             QStringLiteral(" AND LOCID IN (") + ids.join(u',') + u')',
                         taken);
    if (taken.Count() > 0 || QSet<QString>(ids.begin(), ids.end()).size() != ids.size()) return OneByOne(AWritten);
  } else {
    TGClass_DatabaseProject* project = FDestination.PROJECT_Needed(FDestinationProjectID);
    if (!project) return OneByOne(AWritten);
    QString projectID = FDestinationProjectID;
    const qint32 first = project->OBJECT_GetFreeID(projectID);
    if (first <= 0 || projectID.compare(FDestinationProjectID, Qt::CaseInsensitive) != 0 ||
        first + FObjects.size() - 1 > kLastObjectNumber)
      return OneByOne(AWritten);
    for (int i = 0; i < FObjects.size(); ++i) FObjects[i].NewObjectID = first + i;
  }
  // The whole set in one nested level. The measurements first, each object's in a level of
  // its own, in the objects' order (their sample numbers as object by object): a failure
  // takes back that object's alone, and the rows of the objects before it follow as a set,
  // the failure raised after them. Where the rows' statements fail, the set's level is
  // rolled back and the objects go one by one.
  const QList<TObjectSetCopy::TObject> objects = FObjects;
  const QStringList names = FNames;
  int measured = int(objects.size());
  std::exception_ptr failure;
  link.QXO_BeginTransaction();
  bool measuredAsSet = !(FOptions & MeasurementOption_HandleMeasurements);
  if (!measuredAsSet) measuredAsSet = MeasurementsAsSet(objects);
  if (!measuredAsSet)
    for (int i = 0; i < objects.size(); ++i) {
      if (ActionCancelRequested) break;
      const TObjectSetCopy::TObject& o = objects[i];
      try {
        InNestedLevel(link, [&] {
          TGClass_DBData_Object::ObjectMeasurementsCopy()->COMPLEX_CopyObjectMeasurements(
              FSource, FDestination, FType, o.ProjectID, FDestinationProjectID, o.ObjectID, o.NewObjectID,
              FSourceObjectTypes, FOptions);
        });
      } catch (const std::exception& e) {
        measured = i;
        try {
          ReRaiseWithDetail(e, 1, ResStr(QX_ObjectNotCreated) + QStringLiteral(" (") + names.value(i) + u')', {},
                            EC_QXO_Error);
        } catch (...) {
          failure = std::current_exception();
        }
        break;
      }
    }
  const QList<TObjectSetCopy::TObject> written = objects.mid(0, measured);
  try {
    FCopy.Copy(FType, FDestinationProjectID, written);
    link.QXO_CommitTransaction();
  } catch (const std::exception&) {
    try {
      link.QXO_RollbackTransaction();
    } catch (...) {
    }
    return OneByOne(AWritten);
  }
  FObjects.clear();
  FNames.clear();
  FSetObjects += int(written.size());
  if (AWritten) *AWritten << written;
  if (failure) std::rethrow_exception(failure);
}
