// One project database in its least form.
#include "project/TG_Database.h"

#include <cmath>

#include "base/Clock.h"
#include "base/Quarlo.Text.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ProjectParams.h"

namespace {
TDatabaseOpenHooks& Hooks() {
  static TDatabaseOpenHooks hooks;
  return hooks;
}

// 1 January 2005 as a day number of the date-time double.
constexpr double kProjectIDEpoch = 38353.0;
}  // namespace

void SetDatabaseOpenHooks(TDatabaseOpenHooks AHooks) { Hooks() = std::move(AHooks); }
const TDatabaseOpenHooks& DatabaseOpenHooks() { return Hooks(); }

namespace {
TQueryExecuteRunner& QueryRunner() {
  static TQueryExecuteRunner runner;
  return runner;
}
}  // namespace

void SetQueryExecuteRunner(TQueryExecuteRunner ARunner) { QueryRunner() = std::move(ARunner); }

void TGClass_Database::QUERY_Execute(TG_Quarlo* AGQQuery, TGClass_ProjectParams* ProjectParams,
                                     quint8 ParamsSourceOptions, const QString& AUnitSystem,
                                     quint8 ConvertValuesOptions) {
  const TQueryExecuteRunner& runner = QueryRunner();
  if (!runner) throw EQuarloError::CreateRes(QX_QueryLibraryNotRegistered);
  runner(*this, AGQQuery, ProjectParams, ParamsSourceOptions, AUnitSystem, ConvertValuesOptions);
}

namespace {
// The six-character identifier of a count of seconds since 1 January 2005.
QString ProjectIDFromSeconds(qint64 ASeconds) {
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXY";
  QString id;
  while (ASeconds > 0 && id.size() < 6) {
    id += QLatin1Char(digits[ASeconds % 35]);
    ASeconds /= 35;
  }
  while (id.size() < 6) id += u'0';
  return id;
}

// The whole seconds from 1 January 2005 to ANow; -1 for a moment before 2005 or one that is no number.
qint64 SecondsSinceProjectIDEpoch(TDateTime ANow) {
  const double days = double(ANow) - kProjectIDEpoch;
  // Beyond about 10^11 days the seconds no longer fit; such a moment is no moment of use.
  if (!std::isfinite(days) || days < 0 || days > 1.0e11) return -1;
  // Milliseconds first, so that a moment stored as a double keeps its whole second.
  return qint64(std::llround(days * 86400000.0) / 1000);
}

// Whether a listed or open project or a row of the project-manager table holds APrjID.
bool ProjectIDTaken(TGClass_Database& ADb, const QString& APrjID) {
  if (ADb.GetProjectList() && ADb.GetProjectList()->FindProjectParams(APrjID)) return true;
  if (ADb.GetDatabaseProjectsCache() && ADb.GetDatabaseProjectsCache()->FindProject(APrjID)) return true;
  if (!ADb.IsOpen()) return false;
  try {
    return ADb.PRJMAN_PrjIdExists(APrjID);
  } catch (const std::exception&) {
    // No project-manager table to ask: the creation's own check reports what is wrong.
    return false;
  }
}

// How many following seconds a new identifier may step on to when the earlier ones are taken.
constexpr int kProjectIDSteps = 1000;
}  // namespace

QString ProjectIDFromMoment(TDateTime ANow) {
  const qint64 seconds = SecondsSinceProjectIDEpoch(ANow);
  return seconds < 0 ? QString::fromLatin1(FallbackProjectID) : ProjectIDFromSeconds(seconds);
}

// --- life cycle

void TGClass_Database::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FQXODatabase.reset();
  INIT_CreateRuntimeObjects();
  FQOMVisible = true;
  FObjectTypeVersionSets = QuarloPtrCast<TGClass_ObjectTypeVersionOptionSets>(
      CreateRuntimeClass(TGClass_ObjectTypeVersionOptionSets::StaticClass()));
  FProjectManager = std::make_unique<TQuarloProjectManager>();
  std::lock_guard<std::mutex> lock(FTableNameCacheLock);
  FTableNameCache.clear();
}

void TGClass_Database::FreeRuntime() {
  {
    std::lock_guard<std::mutex> lock(FTableNameCacheLock);
    FTableNameCache.clear();
  }
  FProjectManager.reset();
  FQXODatabase.reset();
  INIT_FreeRuntimeObjects();
  FObjectTypeVersionSets.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_Database::INIT_CreateRuntimeObjects() {
  DuplicateName = false;
  FDatabaseStructures =
      QuarloPtrCast<TGClass_TableStructures>(CreateRuntimeClass(TGClass_TableStructures::StaticClass()));
  FDatabaseQueries = QuarloPtrCast<TGClass_PrjDefItems>(CreateRuntimeClass(TGClass_PrjDefItems::StaticClass()));
  FUserRights = QuarloPtrCast<TGClass_UserRights>(CreateRuntimeClass(TGClass_UserRights::StaticClass()));
  FObjectTypeDefinitions = QuarloPtrCast<TGClass_ObjectTypeDefinitions>(
      CreateRuntimeClass(TGClass_ObjectTypeDefinitions::StaticClass()));
  FMeasurementDescription = QuarloPtrCast<TGClass_MeasurementDescription>(
      CreateRuntimeClass(TGClass_MeasurementDescription::StaticClass()));
  FObjectRegistry = QuarloPtrCast<TGClass_ObjectRegistry>(CreateRuntimeClass(TGClass_ObjectRegistry::StaticClass()));
  FLastSaveObjectFailed = false;
  FHasDocumentTables = false;
  FDocumentAliasNames.reset();
  FHasLayerQueryTables = false;
  FSysInfo = TGClass_Table::CreateRoot();
  FIsInitializedSysInfo = false;
  FDatDictObjectTypes.clear();
  FObjectTypeUpdates =
      QuarloPtrCast<TGClass_ObjectTypeUpdates>(CreateRuntimeClass(TGClass_ObjectTypeUpdates::StaticClass()));
  FObjectDetailsMeasurements =
      QuarloPtrCast<TGClass_ObjectDetails>(CreateRuntimeClass(TGClass_ObjectDetails::StaticClass()));
  FObjectDetailsDocuments =
      QuarloPtrCast<TGClass_ObjectDetails>(CreateRuntimeClass(TGClass_ObjectDetails::StaticClass()));
}

void TGClass_Database::INIT_FreeRuntimeObjects() {
  FDatabaseStructures.reset();
  FDatabaseQueries.reset();
  FUserRights.reset();
  FMeasurementDescription.reset();
  FObjectTypeDefinitions.reset();
  FObjectRegistry.reset();
  FSysInfo.reset();
  FDatDictObjectTypes.clear();
  FObjectTypeUpdates.reset();
  FObjectDetailsMeasurements.reset();
  FObjectDetailsDocuments.reset();
}

QString TGClass_Database::GetUserClassName() {
  return FQXODatabase ? FQXODatabase->QXODatabaseName() : DatabaseName();
}

qint32 TGClass_Database::GetImageIndex() { return FQXODatabase ? FQXODatabase->ClosedImageIndex() : -1; }

// --- the physical link

void TGClass_Database::INIT_CreatePhysicalLink(TQXO_DataBaseType ADatabaseType, const QString& ADatabaseName) {
  FQXODatabase = std::make_unique<TQXOBASDatabase>(ADatabaseType, ADatabaseName);
  SetDatabaseName(ADatabaseName);
}

bool TGClass_Database::INIT_OpenPhysicalLink(const QString& AUserName, const QString& APassword, bool ASkipLogin) {
  if (!FQXODatabase) return false;
  if (FQXODatabase->IsOpen()) return true;
  FQXODatabase->DatabaseSettings()->SetUserName(AUserName);
  FQXODatabase->DatabaseSettings()->SetPassword(APassword);
  const bool opened = QuarloOpen(ASkipLogin, QString(), true);
  if (opened) INIT_AfterOpen();
  return opened && FQXODatabase->IsOpen();
}

bool TGClass_Database::INIT_OpenPhysicalLink() {
  if (!FQXODatabase) return false;
  if (FQXODatabase->IsOpen()) return true;
  const bool opened = QuarloOpen(false, QString(), true);
  if (opened) INIT_AfterOpen();
  return opened && FQXODatabase->IsOpen();
}

void TGClass_Database::INIT_AfterOpen() {
  try {
    if (!FQXODatabase->RUREProjectManager()) {
      PRJMAN_ReadProjectList(*ProjectList(), true, false);
      FProjectManager->Initialize(FQXODatabase.get());
    }
  } catch (...) {
    QuarloClose();
    throw;
  }
}

void TGClass_Database::QuarloClose() {
  if (FQXODatabase) FQXODatabase->QXO_CloseDataBase();
  INIT_FreeRuntimeObjects();
  INIT_CreateRuntimeObjects();
}

// --- projects

QString TGClass_Database::PRJMAN_GeneratePrjID() const {
  // The identifier is the second of creation; when a project already holds it (two projects
  // made within one second), the next free second's identifier is taken. Asking whether an
  // identifier is taken changes nothing of this database.
  const qint64 seconds = SecondsSinceProjectIDEpoch(Now());
  if (seconds < 0) return QString::fromLatin1(FallbackProjectID);
  TGClass_Database& self = const_cast<TGClass_Database&>(*this);
  QString id = ProjectIDFromSeconds(seconds);
  for (int step = 1; step <= kProjectIDSteps && ProjectIDTaken(self, id); ++step) id = ProjectIDFromSeconds(seconds + step);
  return id;
}

QString TGClass_Database::GetProjectGUIDByPrjID(const QString& APrjID) {
  return ProjectList()->FindProjectGUID(APrjID);
}
