// One project database in its least form.
#include "project/TG_Database.h"

#include <cmath>

#include "base/Clock.h"
#include "base/Quarlo.Text.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/Quarlo.UIBridge.h"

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

QString ProjectIDFromMoment(TDateTime ANow) {
  const double days = double(ANow) - kProjectIDEpoch;
  // Beyond about 10^11 days the seconds no longer fit; such a moment is no moment of use.
  if (!std::isfinite(days) || days < 0 || days > 1.0e11) return QString::fromLatin1(FallbackProjectID);
  // Milliseconds first, so that a moment stored as a double keeps its whole second.
  qint64 seconds = qint64(std::llround(days * 86400000.0) / 1000);
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXY";
  QString id;
  while (seconds > 0 && id.size() < 6) {
    id += QLatin1Char(digits[seconds % 35]);
    seconds /= 35;
  }
  while (id.size() < 6) id += u'0';
  return id;
}

// --- life cycle

void TGClass_Database::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FQXODatabase.reset();
  INIT_CreateRuntimeObjects();
  FQOMVisible = true;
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
  FLastSaveObjectFailed = false;
  FHasDocumentTables = false;
  FHasLayerQueryTables = false;
  FSysInfo = TGClass_Table::CreateRoot();
  FIsInitializedSysInfo = false;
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
  FSysInfo.reset();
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
  FQXODatabase->QXO_OpenConfigDataBase(ASkipLogin);
  if (!FQXODatabase->IsOpen()) return false;
  INIT_AfterOpen();
  return FQXODatabase->IsOpen();
}

bool TGClass_Database::INIT_OpenPhysicalLink() {
  if (!FQXODatabase) return false;
  if (FQXODatabase->IsOpen()) return true;
  FQXODatabase->QXO_OpenConfigDataBase(false);
  if (!FQXODatabase->IsOpen()) return false;
  INIT_AfterOpen();
  return FQXODatabase->IsOpen();
}

void TGClass_Database::INIT_AfterOpen() {
  const auto& afterOpen = Hooks().AfterOpen;
  if (!afterOpen) return;
  try {
    afterOpen(*this);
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

TGClass_DatabaseProject* TGClass_Database::PROJECT_Needed(TGClass_ProjectParams* AProjectParams) {
  if (!AProjectParams) return nullptr;
  TGClass_DatabaseProjectsCache* cache = DatabaseProjectsCache();
  if (TGClass_DatabaseProject* cached = cache->FindProject(AProjectParams->GetPrjID())) return cached;
  TGClass_DatabaseProject* project = AddItemOf<TGClass_DatabaseProject>(cache);
  try {
    TGClass_ProjectParams* params = project->ProjectParams();
    params->AssignClass(AProjectParams);
    params->SetPrjDatabaseName(DatabaseName());
    if (const auto& open = Hooks().OpenProject) open(*this, *project);
  } catch (...) {
    cache->FreeI(project);
    throw;
  }
  TGClass_StringList* wanted = AProjectParams->EnhancedProjectParams();
  if (wanted->Count() == 0) wanted->AssignClass(project->ProjectParams()->EnhancedProjectParams());
  if (const auto& notify = QuarloUIBridge().UIOnProjectOpen()) notify(project->GetDatabaseProject_ProjectID());
  return project;
}

void TGClass_Database::PROJECT_Close(const QString& ProjectID) {
  TGClass_DatabaseProjectsCache* cache = DatabaseProjectsCache();
  if (TGClass_DatabaseProject* p = cache->FindProject(ProjectID)) cache->FreeI(p);
}

void TGClass_Database::PROJECT_CloseAll() { DatabaseProjectsCache()->FreeAll(); }

QString TGClass_Database::PRJMAN_GeneratePrjID() const { return ProjectIDFromMoment(Now()); }

QString TGClass_Database::GetProjectGUIDByPrjID(const QString& APrjID) {
  return ProjectList()->FindProjectGUID(APrjID);
}
