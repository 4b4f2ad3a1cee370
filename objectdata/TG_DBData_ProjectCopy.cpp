// Copying a project (its objects, location defaults, definitions and documents) into another
// project of the same or another database, a project as a data package, and deleting a
// project with all its data in one transaction of the database.
#include <QSet>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "objectdata/Quarlo.DestinationMemory.h"
#include "objectdata/Quarlo.JoinedTransaction.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_ObjectSetCopy.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_SharedObjectTypeScope.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ObjectRegistry.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 QX_CopyObjects = 2363;            // Copy objects
constexpr quint16 QX_CopyProjectDefinitions = 2373;  // Copy project definitions
constexpr quint16 QX_DeleteProject = 2321;           // Delete project
constexpr quint16 QX_DeletingRegistration = 2033;    // Deleting project registration
constexpr quint16 QX_DeletingProjectData = 2034;     // Deleting project data
constexpr quint16 QX_ProjectNotDeleted = 2032;       // The project %s - %s could not be fully deleted.

TQXOBASDatabase& OpenLinkOf(TGClass_Database& ADatabase) {
  if (!ADatabase.QXODatabase() || !ADatabase.IsOpen())
    throw EQuarloError::CreateStr(
        QStringLiteral("The database ") + ADatabase.DatabaseName() + QStringLiteral(" is not open."), EC_QXO_Error);
  return *ADatabase.QXODatabase();
}

constexpr quint16 QX_InvalidProjectID = 2005;        // The project ID is invalid ! ...

// A project id the project manager's column can hold: one to six characters, none a blank
// or a control character. The list shows shorter stored ids padded with "?" to six
// characters, and such a project is deleted by that id; the id itself is a bound value.
bool IsValidProjectID(const QString& AProjectID) {
  if (AProjectID.isEmpty() || AProjectID.size() > 6) return false;
  for (QChar c : AProjectID)
    if (c.isSpace() || c.category() == QChar::Other_Control) return false;
  return true;
}

void StepRes(quint16 AMessage) { TProgressScope::Step(ResStr(AMessage)); }

// The numbers of the objects of a project in its registry.
QList<qint32> ObjectNumbers(TGClass_Database& ADatabase, const QString& AProjectID) {
  TQuarloPtr<TGClass_Table> locations = TGClass_Table::CreateRoot();
  ADatabase.PROJECT_GetLocationList(AProjectID, *locations);
  QList<qint32> ids;
  for (int i = 0; i < locations->RecordCount(); ++i) ids << locations->GetRecord(i)->GetValueInt(0);
  return ids;
}

}  // namespace

// --- copying ---------------------------------------------------------------------------------

void TGClass_DBData_Object::PROJECT_Copy(TGClass_Database& ASource, TGClass_Database& ADestination,
                                         const QString& ASourceProjectID, const QString& ADestinationProjectID,
                                         const QStringList& AObjectTypes, const QStringList& ARemoveLayerVersions,
                                         TAddObjectOptions AOptions) {
  // The layer versions chosen for removal are not acted on by the copy.
  Q_UNUSED(ARemoveLayerVersions);
  TQXOBASDatabase& link = OpenLinkOf(ADestination);
  // The whole copy is one transaction of the destination (inside the caller's when one is
  // open): a failure leaves the destination as it was; a cancel keeps what was copied.
  TDestinationMemory memory(ADestination, ADestinationProjectID);
  // The destination's objects before the copy: a statement that commits what is open (a
  // change of structure on MariaDB) keeps the objects copied before it through a rollback,
  // and those are removed again.
  const QList<qint32> beforeList = ObjectNumbers(ADestination, ADestinationProjectID);
  const QSet<qint32> before(beforeList.cbegin(), beforeList.cend());
  const TGClass_DBData_Measurements::TCopySourceScope detach(ADestination);
  TJoinedTransaction transaction(link);
  try {
    PROJECT_CopyObjects(ASource, ADestination, ASourceProjectID, ADestinationProjectID, AObjectTypes, AOptions);
    if (!ActionCancelRequested)
      PROJECT_CopyDefaults(ASource, ADestination, ASourceProjectID, ADestinationProjectID, AObjectTypes);
    if (!ActionCancelRequested)
      PROJECT_CopyDefinitions(ASource, ADestination, ASourceProjectID, ADestinationProjectID);
    IObjectDocuments* documents = ObjectDocuments();
    IObjectDocumentsCopy* copy = ObjectDocumentsCopy();
    if (!ActionCancelRequested && (AOptions & DocumentOption_HandleDocuments) && copy && documents &&
        documents->DOCUMENTS_CanUse(ADestination))
      copy->DOCUMENTS_CopyADCs(ASource, ADestination, ASourceProjectID, ADestinationProjectID, -1, -1, 0);
    transaction.Commit();
  } catch (const std::exception& e) {
    transaction.Rollback();
    memory.Forget(transaction.Own());
    // Inside the caller's transaction the caller's rollback decides.
    if (!transaction.Own()) throw;
    // What could not be removed is named by the removal's own error (the object's number).
    QStringList kept;
    for (const qint32 id : ObjectNumbers(ADestination, ADestinationProjectID)) {
      if (before.contains(id)) continue;
      try {
        OBJECT_Delete(ADestination, ADestinationProjectID, id, 0);
      } catch (const EQuarloError& d) {
        kept << d.Errors();
      } catch (const std::exception& d) {
        kept << ExceptionMessage(d);
      }
    }
    if (kept.isEmpty()) throw;
    QStringList lines;
    try {
      ReRaiseWithDetail(e, 0, QString());
    } catch (const EQuarloError& q) {
      lines = q.Errors();
    }
    throw EQuarloError::CreateList(kept + lines);
  } catch (...) {
    transaction.Rollback();
    memory.Forget(transaction.Own());
    throw;
  }
}

void TGClass_DBData_Object::PROJECT_CopyObjects(TGClass_Database& ASource, TGClass_Database& ADestination,
                                                const QString& ASourceProjectID,
                                                const QString& ADestinationProjectID,
                                                const QStringList& AObjectTypes, TAddObjectOptions AOptions) {
  const bool sameDatabase = &ASource == &ADestination;
  // Copies within one database get new GUIDs; into another they keep theirs.
  TFormulaCalculationOptions formulaOptions = FormulaOption(trecfcopt_ObjectTable);
  if (sameDatabase) formulaOptions |= FormulaOption(trecfcopt_ObjectNewGUIDs);
  TProgressScope progress(QX_CopyObjects, 100, qxaOpt_AllowCancel);
  // The objects of the run, loaded and stored, share each type's definitions through this
  // access's cache: the type is copied and prepared once per run, not once per object.
  InitQuarloObjectsCache();
  TSharedObjectTypeScope sharedDefinitions;
  sharedDefinitions.SetHolder(QuarloObjectsCache());
  TQuarloPtr<TGClass_Table> locations = TGClass_Table::CreateRoot();
  ASource.PROJECT_GetLocationList(ASourceProjectID, *locations);
  if (GAction) GAction->SetMax(locations->RecordCount());
  // The objects of a type whose rows need no conversion go as sets (TObjectSetCopy), a batch
  // of them at a time; every other object is loaded and stored on its own.
  const auto copyOne = [&](const QString& AProjectID, qint32 AObjectID) {
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ASource);
    OBJECT_LoadData(ASource, *object, AProjectID, AObjectID);
    if (object->KELVOR_IsResultObject()) return;
    ADestination.OBJECT_PrepareLinkedObjectTypes(object->ObjectDescriptor(), ASource.ObjectTypeDefinitions(),
                                                 ADestinationProjectID, 0, TLTO_TabSet(), TLTO_TabSet());
    if (sameDatabase) {
      OBJECT_Add(&ASource, ADestination, *object, ADestinationProjectID, AOptions, formulaOptions, AObjectTypes);
      return;
    }
    TQuarloPtr<TGClass_QuarloObject> destination = TGClass_QuarloObject::Database_Create(&ADestination);
    object->IMPORT_AssignObjectTypeVersions(destination.get(), ADestination.ObjectTypeDefinitions(), false);
    destination->LocRegOptions = object->LocRegOptions;
    OBJECT_Add(&ASource, ADestination, *destination, ADestinationProjectID, AOptions, formulaOptions, AObjectTypes);
  };
  TObjectSetBatches sets(ASource, ADestination, ADestinationProjectID, AOptions, AObjectTypes, copyOne);
  for (int i = 0; i < locations->RecordCount() && !ActionCancelRequested; ++i) {
    const TGClass_Record* entry = locations->GetRecord(i);
    TProgressScope::Step(entry->GetValue(2));
    if (sets.Add(entry->GetValue(1), entry->GetValue(3), entry->GetValueInt(0))) continue;
    sets.Flush();
    copyOne(entry->GetValue(3), entry->GetValueInt(0));
  }
  sets.Flush();
}

void TGClass_DBData_Object::PROJECT_CopyDefaults(TGClass_Database& ASource, TGClass_Database& ADestination,
                                                 const QString& ASourceProjectID,
                                                 const QString& ADestinationProjectID,
                                                 const QStringList& AObjectTypes) {
  IObjectLocationDefaults* defaults = ObjectLocationDefaults();
  if (!defaults) return;
  for (const QString& type : AObjectTypes) {
    if (ActionCancelRequested) break;
    // The defaults of one type that cannot be copied are left out; the next type follows.
    try {
      // Inside the copy's transaction each type is a nested level (a savepoint): a statement
      // that fails does not end the transaction the other types and objects are in.
      InNestedLevel(OpenLinkOf(ADestination), [&] {
        TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ASource);
        defaults->LOCDEF_LoadDefaults(ASource, type, ASourceProjectID, *object);
        object->GENDATA_SetDefaults(ASource.ObjectTypeDefinitions());
        if (&ASource == &ADestination) {
          defaults->LOCDEF_SetDefaults(ADestination, *object, ADestinationProjectID, true);
        } else {
          TQuarloPtr<TGClass_QuarloObject> destination = TGClass_QuarloObject::Database_Create(&ADestination);
          object->IMPORT_AssignObjectTypeVersions(destination.get(), ADestination.ObjectTypeDefinitions(), false);
          defaults->LOCDEF_SetDefaults(ADestination, *destination, ADestinationProjectID, true);
        }
      });
    } catch (const std::exception&) {
    }
  }
}

void TGClass_DBData_Object::PROJECT_CopyDefinitions(TGClass_Database& ASource, TGClass_Database& ADestination,
                                                    const QString& ASourceProjectID,
                                                    const QString& ADestinationProjectID) {
  IProjectDefinitionsCopy* definitions = ProjectDefinitionsCopy();
  if (!definitions) return;
  TProgressScope progress(QX_CopyProjectDefinitions, 100, qxaOpt_AllowCancel);
  const QStringList items = definitions->QUERY_LoadInfo(ASource, ASourceProjectID, QString());
  definitions->QUERY_CopyDEFs(ASource, items, ADestination, ASourceProjectID, ADestinationProjectID);
}

void TGClass_DBData_Object::PROJECT_CopyToSendData(TGClass_Database& ASource, TGClass_Database& ADestination,
                                                   TGClass_DatabaseProject& SourceProject,
                                                   TAddObjectOptions AOptions) {
  TGClass_DatabaseProject* project = ADestination.PROJECT_Add();
  struct TClose {
    TGClass_Database& Database;
    TGClass_DatabaseProject* Project;
    ~TClose() {
      try {
        Database.PROJECT_Close(Project);
      } catch (...) {
      }
    }
  } close{ADestination, project};
  TGClass_ProjectParams* params = project->GetProjectParams();
  params->AssignClass(SourceProject.GetProjectParams());
  params->SetPrjDatabaseName(ADestination.DatabaseName());
  ADestination.PROJECT_Create(*params);
  ADestination.PROJECT_Open(*project);
  const QString sourceProjectID = SourceProject.DatabaseProject_ProjectID();
  if (AOptions & MeasurementOption_HandleMeasurements)
    ADestination.MEASUREMENTS_AddDataTypes(ASource, sourceProjectID);
  TStringList types;
  ASource.OBJECTTYPE_GetObjectTypes(types, sourceProjectID);
  QStringList objectTypes;
  for (int i = 0; i < types.Count(); ++i) objectTypes << types[i];
  PROJECT_Copy(ASource, ADestination, sourceProjectID, params->PrjID(), objectTypes, QStringList(), AOptions);
}

// --- deleting --------------------------------------------------------------------------------

void TGClass_DBData_Object::PROJECT_Delete(TGClass_Database& ADatabase, const TGClass_ProjectParams& ProjectParams) {
  TProgressScope progress(QX_DeleteProject, 3);
  TQXOBASDatabase& link = OpenLinkOf(ADatabase);
  const QString projectID = ProjectParams.PrjID();
  // The project manager's column holds six characters: a longer id would be cut to
  // another project's id there while the data rows are matched in full.
  if (!IsValidProjectID(projectID)) throw EQuarloError::CreateRes(QX_InvalidProjectID);
  StepRes(QX_DeletingRegistration);
  // One transaction holds the whole deletion (inside the caller's when one is open): a
  // failure leaves the project's data and its registration as they were.
  TJoinedTransaction transaction(link);
  bool registrationDeleted = false;
  try {
    ADatabase.PRJMAN_HandleProjectParams(tecmd_delete, ProjectParams);
    registrationDeleted = true;
    StepRes(QX_DeletingProjectData);
    try {
      OBJECT_RemoveFromGroups(ADatabase, projectID, -1);
      if (IObjectMeasurementsCopy* measurements = ObjectMeasurementsCopy())
        measurements->DeleteProject(ADatabase, projectID);
      PROJECT_DeleteTableRows(ADatabase, ProjectParams);
      transaction.Commit();
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 2, QX_ProjectNotDeleted, {projectID, ProjectParams.PrjName()});
    }
  } catch (...) {
    // Rolled back before the registration is written back on the same link.
    transaction.Rollback();
    // A step that committed on its own (or a caller's transaction that goes on) may have
    // taken the registration with it: the project is written back so that it can be seen
    // and deleted again.
    if (registrationDeleted) {
      try {
        if (!ADatabase.PRJMAN_PrjIdExists(projectID)) ADatabase.PRJMAN_HandleProjectParams(tecmd_insert, ProjectParams);
      } catch (...) {
      }
    }
    throw;
  }
  if (TGClass_ObjectRegistry* registry = ADatabase.ObjectRegistry()) registry->DeleteProject(ProjectParams.PrjGUID());
  ADatabase.GetProjectList()->RemoveProjectParams(projectID);
}

void TGClass_DBData_Object::PROJECT_DeleteTableRows(TGClass_Database& ADatabase,
                                                    const TGClass_ProjectParams& ProjectParams) {
  TQXOBASDatabase& link = OpenLinkOf(ADatabase);
  QStringList tables;
  QSet<QString> seen;
  auto add = [&](const QString& APoolTable) {
    CheckSQLIdentifier(APoolTable);
    if (seen.contains(APoolTable.toUpper())) return;
    seen.insert(APoolTable.toUpper());
    tables << APoolTable;
  };
  if (TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions()) {
    for (TGClass_TableStructure* structure : definitions->DefinitionsCoreStructures()) {
      const QString descriptor = structure->StructureDescriptor();
      const TGClass_TableDescription* description = structure->Description();
      add(QStringLiteral("LOC_") + descriptor);
      if (description->Tab_Type() == 1 && !description->IsClassData()) add(QStringLiteral("DEF_") + descriptor);
      if (description->HasHistory()) add(QStringLiteral("HIS_") + descriptor);
    }
  }
  for (const char* table : {"SYS_PRJDEFS", "LOC_FILREG", "LOC_PRBREG", "LOC_LOCREG"}) add(QLatin1String(table));
  // The project id is a bound value; only tables that exist are touched.
  TQXO_DF_ExecuteCommandSet set;
  for (const QString& table : tables) {
    if (!ADatabase.TABLE_Exists(TQXODatabase::QXO_GetPrefixTabName(table))) continue;
    TQXO_DF_ExecuteCommand* cmd = set.Add();
    cmd->SQLCmd = QStringLiteral("DELETE FROM ") + link.QXO_GetSchemaPrefixTabName(table) +
                  QStringLiteral(" WHERE PRJ_ID = :P0");
    cmd->TabDef.Add({QStringLiteral("PRJ_ID"), quardft_Text, 254, 0, ftString, 0});
    cmd->AppendRecord()->SetStringValue(0, ProjectParams.PrjID());
  }
  if (!set.CommandSet.empty()) link.QXO_ExecuteCommandSet(set);
  if (IObjectDocuments* documents = ObjectDocuments())
    documents->DOCUMENTS_DeleteDocumentsOfObject(ADatabase, ProjectParams.PrjID(), -1);
}
