// The open and close of a project database: the three opens, the test for the unsupported
// unique-location-id format, the object-type version check and update detection, and the
// layer-query tables the open tests.
#include <QCoreApplication>
#include <QWindow>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/TG_SystemStructures.h"

namespace {
TDatabaseOpenParts& OpenParts() {
  static TDatabaseOpenParts parts;
  return parts;
}
const bool kReset = RegisterProcessStateReset("project/TG_DatabaseOpen", [] { OpenParts() = {}; });

const QString kLOCREG = QStringLiteral("QUARLO_LOC_LOCREG");
const QString kPRJMGR = QStringLiteral("LOCPRMGR");
const QString kLOCTYPES = QStringLiteral("QUARLO_SYS_LOCTYPES");

// The progress window of one open: every Start matched by one Stop.
class TOpenProgress {
 public:
  TOpenProgress() {
    if (GAction) {
      GAction->Start(quint16(2325), 2);
      GAction->SetActionRes(1997);
      FRunning = true;
    }
  }
  ~TOpenProgress() { Stop(); }
  void Stop() {
    if (FRunning && GAction) GAction->Stop();
    FRunning = false;
  }
  void Restart(qint32 AMax) {
    Stop();
    if (GAction) {
      GAction->Start(quint16(2325), AMax);
      FRunning = true;
    }
  }
  void Step(quint16 AMessage) {
    if (FRunning && GAction) GAction->SetActionRes(AMessage);
  }

 private:
  bool FRunning = false;
};
}  // namespace

void SetDatabaseOpenParts(TDatabaseOpenParts AParts) { OpenParts() = std::move(AParts); }

QEvent::Type DatabaseApplicationCommandEvent() {
  static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
  return type;
}

bool ShowObjectTypeVersionOfError(const std::exception& AError) {
  const auto* e = dynamic_cast<const EDBObjectTypeVersionError*>(&AError);
  if (!e || !e->VersionSets()) return false;
  const auto& show = QuarloUIBridge().UIOnShowObjectTypeVersion();
  if (!show) return false;
  show(e->VersionSets());
  return true;
}

void TGClass_Database::CheckUniqueLocationID(bool AIsEmptyDatabase) {
  if (AIsEmptyDatabase) return;
  TQXOBASDatabase& link = Link();
  if (link.GetRecordCount(kPRJMGR, QStringLiteral("PRJ_ID"), QString()) >= 1) return;
  if (link.GetRecordCount(link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")), QStringLiteral("PRJ_ID"),
                          QString()) != 0)
    link.SetUniqueLocationID(true);
}

bool TGClass_Database::OPEN_CheckObjectTypeVersions() {
  FObjectTypeVersionSets->Clear();
  const TGClass_ObjectTypeDefinitions* library = SystemObjectTypeDefinitions();
  if (library)
    for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypeDefinitions()->GetObjectTypes()))
      library->GetObjectTypeValidVersionMessage(t->Descriptor(), t->GetVersionStr(), at_OnOpenDB,
                                                FObjectTypeVersionSets.get());
  if (FObjectTypeVersionSets->ItemCount() == 0) return true;
  if (FObjectTypeVersionSets->HasError()) return false;
  if (const auto& show = QuarloUIBridge().UIOnShowObjectTypeVersion()) show(FObjectTypeVersionSets.get());
  return true;
}

void TGClass_Database::OPEN_RaiseObjectTypeVersionError() {
  const EQuarloError plain =
      EQuarloError::CreateStr(FObjectTypeVersionSets->GetErrorTexts(DatabaseName()), EC_DBObjectTypeVersion);
  // The error carries a copy of the version messages: the database's own sets are renewed
  // when it closes.
  auto copy = QuarloPtrCast<TGClass_ObjectTypeVersionOptionSets>(
      CreateRuntimeClass(TGClass_ObjectTypeVersionOptionSets::StaticClass()));
  copy->AssignClass(FObjectTypeVersionSets.get());
  throw EDBObjectTypeVersionError(
      plain, std::shared_ptr<TGClass_ObjectTypeVersionOptionSets>(copy.release(), TG_ObjectDeleter()));
}

bool TGClass_Database::OPEN_CheckObjectTypeUpdates() {
  FObjectTypeUpdates->Clear();
  bool result = false;
  const TGClass_ObjectTypeDefinitions* library = SystemObjectTypeDefinitions();
  if (!library) return false;
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypeDefinitions()->GetObjectTypes())) {
    const TGClass_ObjectType* newer = library->FindObjectType(t->Descriptor(), false);
    if (!newer || !t->VersionIsLower(newer->GetVersionStr())) continue;
    FObjectTypeUpdates->AddUpdate(t, newer, QString());
    if (!result) result = newer->HasErrorSinceVersion(t->GetVersionStr());
  }
  return result;
}

void TGClass_Database::ForgetTableNames() {
  std::lock_guard<std::mutex> lock(FTableNameCacheLock);
  FTableNameCache.clear();
}

bool TGClass_Database::QuarloOpen(bool SkipLogin, const QString& AMDBFileName, bool ACheckObjectTypes) {
  if (!FQXODatabase || FQXODatabase->IsOpen()) return false;
  TOpenProgress progress;
  if (!AMDBFileName.isEmpty())
    FQXODatabase->QXO_OpenMSAccessDataBase(AMDBFileName);
  else
    FQXODatabase->QXO_OpenConfigDataBase(SkipLogin);
  if (!FQXODatabase->IsOpen()) return false;
  // Names cached before this open may belong to an earlier state of the database.
  ForgetTableNames();
  try {
    const bool empty = !TABLE_Exists(kLOCREG) && !TABLE_Exists(kPRJMGR);
    CheckUniqueLocationID(empty);
    if (FQXODatabase->UniqueLocationID()) {
      const QString text = ResStr(10581);
      QuarloClose();
      if (const auto& show = QuarloUIBridge().UIOnShowErrorMessage()) {
        show(text);
        return false;
      }
      throw EQuarloError::CreateStr(text, EC_DataStructureError);
    }
    if (empty) {
      STRUCTURE_CheckSystemTables(true);
      return true;
    }
    if (!TABLE_Exists(kLOCTYPES)) return false;
    progress.Restart(4);
    STRUCTURE_CheckSystemTables(false);
    SYSINFO_CheckDBVersion();
    progress.Step(1912);
    OBJECTTYPE_LoadAllSystemData();
    MEASUREMENTS_LoadSystemData();
    if (ACheckObjectTypes) {
      if (!OPEN_CheckObjectTypeVersions()) OPEN_RaiseObjectTypeVersionError();
      if (OPEN_CheckObjectTypeUpdates()) {
        const auto& show = QuarloUIBridge().UIOnShowObjectTypeVersion();
        if (!show) OPEN_RaiseObjectTypeVersionError();
        const QString name = DatabaseName();
        QuarloClose();
        progress.Stop();
        // The main form takes the update from here.
        RegWriteString(QStringLiteral("System"), QString(), QStringLiteral("ObjectTypeUpdatesDB"), name);
        if (QWindow* mainForm = QuarloUIBridge().ApplicationMainForm())
          QCoreApplication::postEvent(mainForm, new TDatabaseApplicationCommand(AM_ObjectTypeUpdatesDB, 0));
        return false;
      }
    }
    TStringList findings;
    if (!OBJECT_CheckDataSequences(findings)) {
      if (const auto& show = QuarloUIBridge().UIOnShowDBDataSequenceError()) {
        show(this, findings);
        QuarloClose();
        return false;
      }
      throw EQuarloError::CreateStr(ResStr(10546) + u' ' + ResStr(8645), EC_DataStructureError);
    }
    const bool dynamicUnits = ObjectTypeDefinitions()->HasDynamicUnits();
    if (dynamicUnits && HasImperialObjects())
      throw EQuarloError::CreateRes(8694, EC_Unknown);
    if (dynamicUnits) {
      STRUCTURE_ConvertDynamicUnits();
    } else {
      try {
        STRUCTURE_CompleteFieldUnits();
      } catch (const std::exception&) {
        // The units stay as they are until the next open.
      }
    }
    progress.Step(2125);
    if (const auto& queries = OpenParts().LoadDatabaseQueries) {
      try {
        queries(*this);
      } catch (const std::exception&) {
        // The database opens without its stored queries.
      }
    } else {
      QUERY_LoadDatabaseQueries();
    }
    LAYERQUERIES_CheckTables(false);
    DOCUMENTS_CheckTables(false);
    if (const auto& opened = QuarloUIBridge().UIOnDatabaseOpen()) opened(DatabaseName());
    return true;
  } catch (...) {
    QuarloClose();
    throw;
  }
}

void TGClass_Database::QuarloOpenObjectTypeUpdate(bool ASkipLogin, const QString& AMDBFileName) {
  if (!FQXODatabase) return;
  if (FQXODatabase->IsOpen()) QuarloClose();
  TOpenProgress progress;
  if (!AMDBFileName.isEmpty())
    FQXODatabase->QXO_OpenMSAccessDataBase(AMDBFileName);
  else
    FQXODatabase->QXO_OpenConfigDataBase(ASkipLogin);
  if (!FQXODatabase->IsOpen()) return;
  ForgetTableNames();
  try {
    const bool empty = !TABLE_Exists(kLOCREG) && !TABLE_Exists(kPRJMGR);
    if (empty || !TABLE_Exists(kLOCTYPES)) return;
    progress.Restart(4);
    STRUCTURE_CheckSystemTables(false);
    SYSINFO_CheckDBVersion();
    progress.Step(1912);
    OBJECTTYPE_LoadAllSystemData();
    MEASUREMENTS_LoadSystemData();
    OPEN_CheckObjectTypeUpdates();
  } catch (...) {
    QuarloClose();
    throw;
  }
}

// --- the layer-query tables

void TGClass_Database::LAYERQUERIES_CheckTables(bool IsEmptyOneTableDB) {
  if (IsEmptyOneTableDB) return;
  try {
    LAYERQUERIES_PrepareTables(tddl_Check);
  } catch (const std::exception&) {
    // A database without layer-query tables opens without them.
  }
}

void TGClass_Database::STRUCTURE_PrepareSystemTableSet(TDDLAction DDLAction,
                                                       std::initializer_list<TSystemTableSpec> ATables) {
  TQXO_DF_DDLCommandSet set;
  QList<const TGClass_TableStructure*> definitions;
  for (const TSystemTableSpec& t : ATables) {
    const TGClass_TableStructure* s = SharedSystemStructures().GetSystemStructure(QString::fromLatin1(t.Structure));
    if (!s) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {QString::fromLatin1(t.Structure)}, EC_DataStructureError);
    TQXO_DF_DDLCommand* cmd = set.Add();
    cmd->DDLAction = DDLAction;
    cmd->TableName = TQXODatabase::QXO_GetPrefixTabName(QString::fromLatin1(t.Table));
    s->FieldDefs()->AssignToDFTabDef(cmd->TabDef);
    cmd->CommandOptions = ctopt(ctopt_RaiseException);
    if (t.Extension) {
      cmd->CommandOptions |= ctopt(ctopt_AppendExtendedFields);
      if (const TGClass_TableStructure* ext = SharedSystemStructures().GetSystemStructure(QString::fromLatin1(t.Extension)))
        ext->FieldDefs()->AssignToDFTabDef(cmd->TabDefExt);
    }
    definitions << s;
  }
  Link().QXO_DDLCommandSet(set, {});
  for (int i = 0; i < definitions.size(); ++i)
    FDatabaseStructures->AddDatabaseStructure(*definitions[i], set.CommandSet[size_t(i)]->TabDef, false);
}

void TGClass_Database::LAYERQUERIES_PrepareTables(TDDLAction DDLAction) {
  STRUCTURE_PrepareSystemTableSet(DDLAction, {{"QLQ_EXECUTE", "QLQEXEC"}, {"QLQ_RESDESC", "QLQDESC"}, {"QLQ_LAYER", "QLQLAYER"}});
  FHasLayerQueryTables = true;
}
