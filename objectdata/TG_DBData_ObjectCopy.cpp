// Copying a loaded object into a project: the common store of copies and imports
// (OBJECT_AddToProject) and the copy with its documents and measurements in one transaction
// of the destination (OBJECT_Add). The table check (DDL, which MariaDB commits at once) runs
// before the transaction begins, so a rollback leaves nothing behind on every server.
#include <QDate>
#include <optional>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectdata/Quarlo.JoinedTransaction.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_ObjectSetCopy.h"
#include "objectdata/TG_DBData_StoredDefinitions.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ProjectParams.h"

namespace {
constexpr quint16 QX_ProjectWriteProtected = 2011;
constexpr quint16 QX_ObjectNotCreated = 2013;
constexpr quint16 QX_ObjectNotImported = 2035;  // The object %s could not be imported.
constexpr quint16 QX_ObjectExists = 8483;       // The object already exists in the database.
constexpr int kLinkTable = 12;
constexpr qint32 kLastObjectNumber = 9998;

TGClass_DBData_Object::IObjectDocumentsCopy* InstalledDocumentsCopy = nullptr;
TGClass_DBData_Object::IProjectDefinitionsCopy* InstalledDefinitionsCopy = nullptr;
TGClass_DBData_Object::IObjectMeasurementsCopy* InstalledMeasurementsCopy = nullptr;
TGClass_DBData_Object::IObjectLocationDefaults* InstalledLocationDefaults = nullptr;

TQXOBASDatabase& OpenLinkOf(TGClass_Database& ADatabase) {
  if (!ADatabase.QXODatabase() || !ADatabase.IsOpen())
    throw EQuarloError::CreateStr(
        QStringLiteral("The database ") + ADatabase.DatabaseName() + QStringLiteral(" is not open."), EC_QXO_Error);
  return *ADatabase.QXODatabase();
}

// A transaction of its own, or inside the caller's a savepoint where the server has them;
// left without Commit it is rolled back.
class TStoreScope {
 public:
  explicit TStoreScope(TQXOBASDatabase& ALink) : FLink(ALink), FOwn(!ALink.InTransaction()) {
    const TQXO_ProviderType provider = ALink.ProviderType();
    FSavepoint = !FOwn && (provider == ProviderType_PostGre || provider == ProviderType_MySQL ||
                           provider == ProviderType_SQLite);
    if (FOwn)
      FLink.QXO_BeginTransaction();
    else if (FSavepoint)
      FLink.QXO_FDC_ExecuteScalar(QStringLiteral("SAVEPOINT QUARLO_OBJECT_ADD"));
  }
  ~TStoreScope() { Rollback(); }
  // True when what was written in the scope is undone.
  bool Rollback() {
    if (FDone) return FUndone;
    FDone = true;
    try {
      if (FOwn)
        FLink.QXO_RollbackTransaction();
      else if (FSavepoint)
        FLink.QXO_FDC_ExecuteScalar(QStringLiteral("ROLLBACK TO SAVEPOINT QUARLO_OBJECT_ADD"));
      FUndone = FOwn || FSavepoint;
    } catch (...) {
    }
    return FUndone;
  }
  void Commit() {
    if (FOwn)
      FLink.QXO_CommitTransaction();
    else if (FSavepoint)
      FLink.QXO_FDC_ExecuteScalar(QStringLiteral("RELEASE SAVEPOINT QUARLO_OBJECT_ADD"));
    FDone = true;
  }
  TStoreScope(const TStoreScope&) = delete;
  TStoreScope& operator=(const TStoreScope&) = delete;

 private:
  TQXOBASDatabase& FLink;
  bool FOwn;
  bool FSavepoint = false;
  bool FDone = false;
  bool FUndone = false;
};

// The registry holds a row of that project id and object number (values bound).
bool ObjectRegistered(TQXOBASDatabase& ALink, const QString& AProjectID, qint32 AObjectID) {
  TQXOTable rows;
  rows.FieldDefs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 254, 0, ftString, 0});
  rows.FieldDefs.Add({QStringLiteral("LOCID"), quardft_Int, 10, 0, ftInteger, 0});
  TQXO_DF_DataRecord* key = rows.AppendRecord(1);
  key->SetStringValue(0, AProjectID);
  key->SetIntValue(1, AObjectID);
  ALink.ReadTableContent(QStringLiteral("SELECT COUNT(*) FROM ") +
                             ALink.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
                             QStringLiteral(" WHERE PRJ_ID = :P0 AND LOCID = :P1"),
                         rows, 0);
  return rows.RecordCount() > 0 && rows.Record(0)->GetStringValue(0).toLongLong() > 0;
}

// The detail lines of e with one more line (mode and arguments as ReRaiseWithDetailRes).
QStringList LinesWithDetail(const std::exception& e, quint16 AIdent, const TVarRecs& AArgs) {
  try {
    ReRaiseWithDetailRes(e, 2, AIdent, AArgs);
  } catch (const EQuarloError& q) {
    return q.Errors();
  }
  return {};
}
// The measurements of an object or project as the measurement data access keeps them.
class TMeasurementsCopy : public TGClass_DBData_Object::IObjectMeasurementsCopy, public IObjectSetMeasurementsCopy {
 public:
  bool COMPLEX_CopySetMeasurements(TGClass_Database& ASource, TGClass_Database& ADestination,
                                   const QString& AObjectType, const QString& ASourceProjectID,
                                   const QString& ADestinationProjectID, const QList<QPair<qint32, qint32>>& AObjects,
                                   quint32 AOptions) override {
    return TGClass_DBData_Measurements::CreateRoot()->COMPLEX_CopySetMeasurements(
        ASource, ADestination, AObjectType, ASourceProjectID, ADestinationProjectID, AObjects, AOptions);
  }
  void COMPLEX_CopyObjectMeasurements(TGClass_Database& ASource, TGClass_Database& ADestination,
                                      const QString& AObjectType, const QString& ASourceProjectID,
                                      const QString& ADestinationProjectID, qint32 ASourceObjectID,
                                      qint32 ADestinationObjectID, const QStringList& ASourceObjectTypes,
                                      TAddObjectOptions AOptions) override {
    TQuarloPtr<TGClass_DBData_Measurements> measurements = TGClass_DBData_Measurements::CreateRoot();
    measurements->COMPLEX_CopyObjectMeasurements(ASource, ADestination, AObjectType, ASourceProjectID,
                                                 ADestinationProjectID, ASourceObjectID, ADestinationObjectID,
                                                 &ASourceObjectTypes, AOptions);
  }
  void DeleteProject(TGClass_Database& ADatabase, const QString& AProjectID) override {
    TGClass_DBData_Measurements::CreateRoot()->DeleteProject(ADatabase, AProjectID);
  }
};

// The location defaults as the object data access keeps them.
class TLocationDefaults : public TGClass_DBData_Object::IObjectLocationDefaults {
 public:
  void LOCDEF_LoadDefaults(TGClass_Database& ADatabase, const QString& AObjectType, const QString& AProjectID,
                           TGClass_QuarloObject& AObject) override {
    TGClass_DBData_Object::CreateRoot()->LOCDEF_LoadDefaults(ADatabase, AProjectID, AObjectType, AObject);
  }
  void LOCDEF_SetDefaults(TGClass_Database& ADatabase, TGClass_QuarloObject& AObject, const QString& AProjectID,
                          bool AWithStore) override {
    TGClass_DBData_Object::CreateRoot()->LOCDEF_SetDefaults(ADatabase, AProjectID, AObject, AWithStore);
  }
};
}  // namespace

void TGClass_DBData_Object::SetObjectDocumentsCopy(IObjectDocumentsCopy* ADocuments) {
  InstalledDocumentsCopy = ADocuments;
}
void TGClass_DBData_Object::SetProjectDefinitionsCopy(IProjectDefinitionsCopy* ADefinitions) {
  InstalledDefinitionsCopy = ADefinitions;
}
void TGClass_DBData_Object::SetObjectMeasurementsCopy(IObjectMeasurementsCopy* AMeasurements) {
  InstalledMeasurementsCopy = AMeasurements;
}
void TGClass_DBData_Object::SetObjectLocationDefaults(IObjectLocationDefaults* ADefaults) {
  InstalledLocationDefaults = ADefaults;
}
namespace {
// The documents' own copy, unless a test installs its own.
class TDatabaseDocumentsCopy : public TGClass_DBData_Object::IObjectDocumentsCopy {
 public:
  void DOCUMENTS_CopyADCs(TGClass_Database& ASource, TGClass_Database& ADestination, const QString& ASourceProjectID,
                          const QString& ADestinationProjectID, qint32 ASourceObjectID, qint32 ADestinationObjectID,
                          TAddObjectOptions AOptions) override {
    ASource.DOCUMENTS_CopyADCs(ADestination, ASourceProjectID, ADestinationProjectID, ASourceObjectID,
                               ADestinationObjectID, AOptions);
  }
};
}  // namespace

TGClass_DBData_Object::IObjectDocumentsCopy* TGClass_DBData_Object::ObjectDocumentsCopy() {
  static TDatabaseDocumentsCopy database;
  return InstalledDocumentsCopy ? InstalledDocumentsCopy : &database;
}
TGClass_DBData_Object::IProjectDefinitionsCopy* TGClass_DBData_Object::ProjectDefinitionsCopy() {
  return InstalledDefinitionsCopy ? InstalledDefinitionsCopy : &StoredDefinitions();
}
// Without an installed double the measurement data access and the object data access's own
// location defaults do the work.
TGClass_DBData_Object::IObjectMeasurementsCopy* TGClass_DBData_Object::ObjectMeasurementsCopy() {
  static TMeasurementsCopy measurements;
  return InstalledMeasurementsCopy ? InstalledMeasurementsCopy : &measurements;
}
TGClass_DBData_Object::IObjectLocationDefaults* TGClass_DBData_Object::ObjectLocationDefaults() {
  static TLocationDefaults defaults;
  return InstalledLocationDefaults ? InstalledLocationDefaults : &defaults;
}

void TGClass_DBData_Object::OBJECT_AddToProject(TGClass_Database& ADestination, TGClass_QuarloObject& AQuarloObject,
                                                QString& AProjectID, qint32 AObjectID, TAddObjectOptions AOptions,
                                                TFormulaCalculationOptions AFormulaCalculationOptions) {
  if (!ADestination.PROJECT_CanAddObjects(AProjectID)) throw EQuarloError::CreateRes(QX_ProjectWriteProtected);
  TGClass_DatabaseProject* project = ADestination.PROJECT_Needed(AProjectID);
  if (!project) throw EQuarloError::CreateRes(QX_ObjectNotCreated);
  if (AObjectID >= 1) {
    // The registry has no key that refuses a number twice: a number taken is refused here.
    if (ObjectRegistered(OpenLinkOf(ADestination), AProjectID, AObjectID))
      throw EQuarloError::CreateRes(QX_ObjectExists);
  } else {
    const QString entryProjectID = AProjectID;
    AObjectID = project->OBJECT_GetFreeID(AProjectID);
    if (AObjectID <= 0 || AObjectID > kLastObjectNumber) throw EQuarloError::CreateRes(QX_ObjectNotCreated);
    if (AProjectID.compare(entryProjectID, Qt::CaseInsensitive) != 0) ADestination.SYSINFO_WriteDBVersion(10);
  }
  // Alone (an import), the tables are checked here before the store's transaction; inside
  // a transaction of the caller the caller has checked them before it began.
  const bool inTransaction = OpenLinkOf(ADestination).InTransaction();
  // Only what this call stored is removed again: a number already taken by a stored object
  // makes the registry row fail, and that object stays as it is.
  bool registered = false;
  std::optional<TStoreScope> scope;
  try {
    AQuarloObject.TABLES_SetAllUpdStatus();
    AQuarloObject.ParentQuarlo = &ADestination;
    QString projectGUID;
    if (TGClass_ProjectParams* params = project->GetProjectParams()) projectGUID = params->PrjGUID();
    AQuarloObject.Params()->SetProjectGUID(projectGUID);
    AQuarloObject.INVID_ChangeINVID(AProjectID, AObjectID);
    if (AOptions & ObjectOption_RemoveLink)
      AQuarloObject.TABLES_DeleteSpezialTabs(kLinkTable);
    else
      AQuarloObject.INVID_ChangeLinks(AProjectID, AObjectID);
    AQuarloObject.CreateDate = DateTimeToQDateTime(Date()).date().toString(QStringLiteral("yyyyMMdd"));
    AQuarloObject.RUNTIME_PrepareClassObjects(true);
    if (AFormulaCalculationOptions & FormulaOption(trecfcopt_ObjectNewGUIDs)) AQuarloObject.TABLES_BeforeDuplicateObject();
    AQuarloObject.TABLES_CalculateObjectFormulas(AFormulaCalculationOptions);
    if (!inTransaction) ADestination.OBJECTTYPE_CheckObjectTypeLOCTables(AQuarloObject.ObjectDescriptor());
    // The registry row and the tables in one transaction (inside the caller's: a savepoint),
    // so that a failure leaves nothing of them and the connection usable for the removal.
    scope.emplace(OpenLinkOf(ADestination));
    OBJECT_LOCREGCmd(ADestination, AQuarloObject, tecmd_insert);
    registered = true;
    // The row just inserted holds the registry fields as they are: the store writes it no
    // second time.
    AQuarloObject.LocRegUpdate = false;
    OBJECT_SaveData(ADestination, AQuarloObject, SaveLOCBit(slo_History));
    scope->Commit();
  } catch (const std::exception& e) {
    QStringList lines = LinesWithDetail(e, QX_ObjectNotImported, {AQuarloObject.GENDATA_GetLongName()});
    // Undone with the store's transaction (or savepoint) nothing is left to remove;
    // otherwise the partly stored object is deleted.
    if (scope && scope->Rollback()) registered = false;
    if (registered) {
      try {
        OBJECT_Delete(ADestination, AProjectID, AObjectID, doopt_WithoutMeasurements);
      } catch (const EQuarloError& d) {
        lines = d.Errors() + lines;
      } catch (const std::exception& d) {
        lines.prepend(ExceptionMessage(d));
      }
    }
    throw EQuarloError::CreateList(lines);
  }
}

QString TGClass_DBData_Object::OBJECT_Add(TGClass_Database* ASource, TGClass_Database& ADestination,
                                          TGClass_QuarloObject& AQuarloObject, const QString& ADestinationProjectID,
                                          TAddObjectOptions AOptions,
                                          TFormulaCalculationOptions AFormulaCalculationOptions,
                                          const QStringList& SourceObjectTypes) {
  const QString sourceProjectID = AQuarloObject.ProjectID();
  const qint32 sourceObjectID = qint32(AQuarloObject.ObjectID());
  QString result = ADestinationProjectID;
  try {
    TQXOBASDatabase& link = OpenLinkOf(ADestination);
    // Everything that may change a table's structure runs before the transaction.
    ADestination.OBJECTTYPE_CheckObjectTypeLOCTables(AQuarloObject.ObjectDescriptor());
    if (!ADestination.IsInitializedSysInfo()) ADestination.SYSINFO_Read();
    TJoinedTransaction transaction(link);
    OBJECT_AddToProject(ADestination, AQuarloObject, result,
                        (AOptions & ObjectOption_UseObjectID) ? sourceObjectID : 0, AOptions,
                        AFormulaCalculationOptions);
    const qint32 newObjectID = qint32(AQuarloObject.ObjectID());
    if (ASource) {
      IObjectDocuments* documents = ObjectDocuments();
      if (!ActionCancelRequested && (AOptions & DocumentOption_HandleDocuments) && documents &&
          documents->DOCUMENTS_CanUse(ADestination))
        ObjectDocumentsCopy()->DOCUMENTS_CopyADCs(*ASource, ADestination, sourceProjectID, result, sourceObjectID,
                                                  newObjectID, AOptions);
      if (!ActionCancelRequested && (AOptions & MeasurementOption_HandleMeasurements))
        ObjectMeasurementsCopy()->COMPLEX_CopyObjectMeasurements(*ASource, ADestination,
                                                                  AQuarloObject.ObjectDescriptor(), sourceProjectID,
                                                                  result, sourceObjectID, newObjectID,
                                                                  SourceObjectTypes, AOptions);
    }
    transaction.Commit();
  } catch (const std::exception& e) {
    ReRaiseWithDetail(e, 1, ResStr(QX_ObjectNotCreated) + QStringLiteral(" (") + AQuarloObject.QOMClassName + u')', {},
                      EC_QXO_Error);
  }
  return result;
}
