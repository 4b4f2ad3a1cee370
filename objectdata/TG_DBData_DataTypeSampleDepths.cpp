// The sample depths of the loaded measurement data from the location objects: each object
// loaded once, with only its samples table, into an objects cache of its own.
#include "objectdata/TG_DBData_DataType.h"

#include "base/Codes.h"
#include "database/QXO_BASE.h"
#include "project/TG_Database.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

// The cache starts empty; SampleTopDepth fills it object by object.
TMesdataObjectsCacheSampleDepths::TMesdataObjectsCacheSampleDepths(TGClass_Database& ADatabase)
    : FDatabase(ADatabase), FCache(TGClass_QuarloObjectsCache::CreateRuntime()) {}

TMesdataObjectsCacheSampleDepths::~TMesdataObjectsCacheSampleDepths() = default;

// Both answers are remembered, so an unregistered object costs one query however many of its
// samples are asked for. The colon keeps the keys apart: "AB1" with 2 gives "AB1:2" and "AB" with
// 12 gives "AB:12".
bool TMesdataObjectsCacheSampleDepths::ObjectRegistered(const QString& AProjectID, qint32 AObjectID) {
  const QString key = AProjectID + u':' + QString::number(AObjectID);
  const auto known = FRegistered.constFind(key);
  if (known != FRegistered.constEnd()) return *known;
  TQXOBASDatabase& link = *FDatabase.QXODatabase();
  const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(
      link,
      QStringLiteral("SELECT COUNT(*) FROM ") + link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
          QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ?"),
      {AProjectID, qint64(AObjectID)});
  // No row, an empty row and a count of 0 all mean not registered.
  const bool registered = !rows.Rows.isEmpty() && !rows.Rows.first().isEmpty() && rows.Rows.first().first().toLongLong() > 0;
  FRegistered.insert(key, registered);
  return registered;
}

bool TMesdataObjectsCacheSampleDepths::SampleTopDepth(const QString& AINVID, double& ATop) {
  QString project;
  qint32 number = 0;
  if (!SplitPrefixedNumber(AINVID, project, number)) return false;
  // The cache is asked before the registry, so an object it already holds needs no registry query.
  // An object found in neither ends here, before the cache is told to load it.
  if (!FCache->GetQuarloObjects()->FindLQuarloObject(project, number) && !ObjectRegistered(project, number))
    return false;
  TGClass_QuarloObject* object = FCache->FormelQuarloObjectNeeded(FDatabase, AINVID, TabSetOf({SampleTableType}));
  if (!object) return false;
  TGClass_Table* samples = object->TABLES_FindTableByType(SampleTableType);
  if (!samples) return false;
  const int invid = samples->TableStructure()->FieldDefs()->FindFieldIndex(QStringLiteral("INVID"));
  const int top = samples->TableStructure()->FieldDefs()->FindFieldIndex(QStringLiteral("INVZBEG"));
  // A samples table without one of the two fields counts as having no depth.
  if (invid < 0 || top < 0) return false;
  const TGClass_Record* sample = samples->GetTableData()->FindRecordByFieldValue(invid, AINVID);
  if (!sample) return false;
  // ATop is written only on this path; after a false result the caller's variable still holds its
  // old value.
  ATop = sample->GetValueReal(top);
  return true;
}
