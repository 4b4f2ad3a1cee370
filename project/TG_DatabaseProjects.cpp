// The projects of a project database: added to its cache, opened, needed, closed, created,
// their locations, and the project information of a workflow-management database.
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "project/TG_Database.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"

TGClass_DatabaseProject* TGClass_Database::PROJECT_Add() {
  TGClass_DatabaseProject* project = AddItemOf<TGClass_DatabaseProject>(DatabaseProjectsCache());
  project->ProjectParams()->SetPrjDatabaseName(DatabaseName());
  return project;
}

TGClass_DatabaseProject* TGClass_Database::PROJECT_Add(const QString& ProjectID) {
  TGClass_DatabaseProject* project = PROJECT_Add();
  project->ProjectParams()->SetPrjID(ProjectID);
  return project;
}

void TGClass_Database::PROJECT_Open(TGClass_DatabaseProject& Project) {
  TProgressScope progress(2319, 2);
  progress.Step(2124);
  try {
    // The standard and stored queries of the project come from the query work above.
    if (const auto& open = DatabaseOpenHooks().OpenProject) open(*this, Project);
    // A database whose structure check found no object registry has no rows to read.
    if (IsOpen() && !INFO_IsEmptyDatabase()) {
      const QString id = Project.GetDatabaseProject_ProjectID();
      if (!FObjectRegistry->HasProject(OBJECT_RegistryProjectKey(id))) OBJECT_ReadProjectLOCREG(id);
    }
  } catch (const std::exception& e) {
    const auto* quarlo = dynamic_cast<const EQuarloError*>(&e);
    const quint16 detail = quarlo && quarlo->QXError() == 1881 ? 1996 : 1995;
    ReRaiseWithDetailRes(e, 2, detail, {Project.GetDatabaseProject_ProjectID(), Project.ProjectName()}, EC_Unknown);
  }
  if (IsOpen() && FQXODatabase->ProjectCreateProcHOLT_WXP()) {
    try {
      PROJECT_GetHOLT_WXP_Info(*Project.ProjectParams());
    } catch (const std::exception&) {
      // The project opens without the workflow information.
    }
  }
}

TGClass_DatabaseProject* TGClass_Database::PROJECT_Needed(TGClass_ProjectParams* AProjectParams) {
  if (!AProjectParams) return nullptr;
  TGClass_DatabaseProjectsCache* cache = DatabaseProjectsCache();
  if (TGClass_DatabaseProject* cached = cache->FindProject(AProjectParams->GetPrjID())) return cached;
  TGClass_DatabaseProject* project = PROJECT_Add();
  try {
    TGClass_ProjectParams* params = project->ProjectParams();
    params->AssignClass(AProjectParams);
    params->SetPrjDatabaseName(DatabaseName());
    PROJECT_Open(*project);
    TGClass_StringList* wanted = AProjectParams->EnhancedProjectParams();
    if (wanted->Count() == 0) wanted->AssignClass(project->ProjectParams()->EnhancedProjectParams());
    if (const auto& notify = QuarloUIBridge().UIOnProjectOpen()) notify(project->GetDatabaseProject_ProjectID());
  } catch (...) {
    PROJECT_Close(project);
    throw;
  }
  return project;
}

TGClass_DatabaseProject* TGClass_Database::PROJECT_Needed(const QString& ProjectID) {
  auto params = TGClass_ProjectParams::CreateRoot();
  if (TGClass_ProjectParams* listed = ProjectList()->FindProjectParams(ProjectID)) params->AssignClass(listed);
  params->SetPrjID(ProjectID);
  return PROJECT_Needed(params.get());
}

void TGClass_Database::PROJECT_Close(const QString& ProjectID) {
  TGClass_DatabaseProjectsCache* cache = DatabaseProjectsCache();
  if (TGClass_DatabaseProject* p = cache->FindProject(ProjectID)) cache->FreeI(p);
}

void TGClass_Database::PROJECT_Close(TGClass_DatabaseProject* DatabaseProject) {
  if (!DatabaseProject) return;
  TGClass_DatabaseProjectsCache* cache = DatabaseProjectsCache();
  for (TGClass_DatabaseProject* p : cache->Projects())
    if (p == DatabaseProject) {
      cache->FreeI(p);
      return;
    }
}

void TGClass_Database::PROJECT_CloseAll() { DatabaseProjectsCache()->FreeAll(); }

void TGClass_Database::PROJECT_Create(TGClass_ProjectParams& ProjectParams) {
  TProgressScope progress(2365, 3);
  try {
    if (ProjectParams.GetPrjID().isEmpty()) ProjectParams.SetPrjID(PRJMAN_GeneratePrjID());
    progress.Step(2002);
    PRJMAN_PrjIdExist(ProjectParams.GetPrjID());
    PRJMAN_HandleProjectParams(tecmd_insert, ProjectParams);
    ProjectList()->CheckAddProjectParams(&ProjectParams);
    ProjectManager()->Initialize(FQXODatabase.get());
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, 1990, {ProjectParams.GetPrjID(), ProjectParams.PrjName()}, EC_Unknown);
  }
}

QString TGClass_Database::PROJECT_ProjectGUID(const QString& APrjID) const {
  return ProjectList()->FindProjectGUID(APrjID);
}

void TGClass_Database::PROJECT_GetLocationList(const QString& APrjID, TGClass_Table& ALocationList) {
  TQXOBASDatabase& link = Link();
  const QString guid = PROJECT_ProjectGUID(APrjID);
  // A project without a GUID is found by its id, never by an empty GUID (which would find
  // the objects of every project without one). The table layer's reader takes SQL text: the
  // value goes in as a literal of the dialect (apostrophes doubled).
  const QString condition =
      guid.isEmpty() ? link.SQL_GetProjectIDCondition(APrjID) : link.SQL_GetProjectGUIDCondition(guid);
  QString param;
  const QString sql = link.QXO_CreateSimpleSelect(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_LOCREG")),
                                                  false, QStringLiteral("LOCID,LOCTYPE,LONGNAME,PRJ_ID"), condition,
                                                  QStringLiteral("LOCID"), param);
  TableDB_ReadUnstructuredTableData(link, sql, ALocationList, 0);
}

