// The location defaults of a project: the general data of the pseudo object 9999 in the
// "DEF_" tables, read into and written from the default values (Field_Def) of the general
// data fields of the database's object-type definitions.
#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_BASE.h"
#include "objectdata/Quarlo.JoinedTransaction.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableStructure.h"

namespace {

const QString kDefaultsPool = QStringLiteral("DEF_");

// The lines of the enhanced project parameters (none without them).
QStringList EnhancedLines(const TGClass_ProjectParams& AParams) {
  QStringList lines;
  if (const TGClass_StringList* list = AParams.GetEnhancedProjectParams())
    for (qsizetype i = 0; i < list->Count(); ++i) lines << list->GetString(i);
  return lines;
}

// The object's project id set to another one for the duration of a scope.
class TProjectIDScope {
 public:
  TProjectIDScope(TGClass_QuarloObject& AObject, const QString& AProjectID)
      : FObject(AObject), FSaved(AObject.Params()->ProjectID()) {
    FObject.Params()->SetProjectID(AProjectID);
  }
  ~TProjectIDScope() { FObject.Params()->SetProjectID(FSaved); }
  TProjectIDScope(const TProjectIDScope&) = delete;
  TProjectIDScope& operator=(const TProjectIDScope&) = delete;

 private:
  TGClass_QuarloObject& FObject;
  QString FSaved;
};

}  // namespace

QString TGClass_DBData_Object::LOCDEF_DefaultsProjectID(TGClass_Database&, const QString& AProjectID) const {
  return AProjectID;
}

bool TGClass_DBData_Object::LOCDEF_LoadDefaults(TGClass_Database& ADatabase, const QString& AProjectID,
                                                const QString& ObjectDescriptor, TGClass_QuarloObject& QuarloObject) {
  QuarloObject.RUNTIME_Initialisation(LOCDEF_DefaultsProjectID(ADatabase, AProjectID), quint32(DefaultsObjectID),
                                      ADatabase.ObjectTypeDefinitions(), ObjectDescriptor);
  try {
    const bool found = OBJECT_ReadTables(ADatabase, QuarloObject, TabSetOf({1}), TLTO_TabSet(), kDefaultsPool);
    QuarloObject.TABLES_ResetUpdateFlags();
    QuarloObject.RUNTIME_PrepareTempTables();
    return found;
  } catch (const std::exception&) {
    // Unreadable defaults count as none: the caller falls back to the system's.
    return false;
  }
}

void TGClass_DBData_Object::LOCDEF_SetDefaults(TGClass_Database& ADatabase, const QString& AProjectID,
                                               TGClass_QuarloObject& QuarloObject, bool WithStore) {
  TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions();
  if (definitions) {
    // The type's defaults change: objects loaded from now on read a new copy of it.
    definitions->DropSharedCopies();
    for (TGClass_TableStructure* structure :
         definitions->ObjectTypeCoreStructures(QuarloObject.ObjectDescriptor(), 1)) {
      // Only a record the object holds counts: a record made now would carry the current
      // defaults, which may be another project's.
      TGClass_Table* table = QuarloObject.TABLES_FindTable(structure->StructureDescriptor());
      if (!table || table->RecordCount() == 0) continue;
      const TGClass_Record* record = table->GetRecord(0);
      TGClass_FieldDefs* fields = structure->FieldDefs();
      for (int i = 2; i < fields->Count(); ++i) fields->Field(i)->SetField_Def(record->GetValue(i));
    }
  }
  if (WithStore) LOCDEF_StoreDefaults(ADatabase, AProjectID, QuarloObject);
}

void TGClass_DBData_Object::LOCDEF_StoreDefaults(TGClass_Database& ADatabase, const QString& AProjectID,
                                                 TGClass_QuarloObject& QuarloObject) {
  TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions();
  if (!definitions || !ADatabase.QXODatabase()) return;
  const QString objectType = QuarloObject.ObjectDescriptor();
  const QString defaultsID = LOCDEF_DefaultsProjectID(ADatabase, AProjectID);
  QuarloObject.Params()->SetLocationID(quint32(DefaultsObjectID));
  QuarloObject.TABLES_SetAllUpdStatus();
  TProjectIDScope projectID(QuarloObject, defaultsID);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  // Inside a caller's transaction (the creation of a first object) the rows join it and the
  // caller has checked the tables before it began. Otherwise the tables (and with them the
  // defaults fields) are checked before an own transaction: a server that commits each DDL
  // statement would end it.
  if (!link.InTransaction()) ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(objectType);
  TJoinedTransaction transaction(link);
  for (TGClass_TableStructure* structure : definitions->ObjectTypeCoreStructures(objectType, 1)) {
    const TGClass_FieldDefs* defaultFields = structure->DefaultTableFieldDefs.get();
    if (!defaultFields) continue;
    const QString prefixed = TQXODatabase::QXO_GetPrefixTabName(kDefaultsPool + structure->StructureDescriptor());
    CheckSQLIdentifier(prefixed);
    TGClass_Database::SelectBound(
        link, QStringLiteral("DELETE FROM ") + link.QXO_GetSchemaTabName(prefixed) + QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ?"),
        {defaultsID, qint64(DefaultsObjectID)});
    const TGClass_Table* source = QuarloObject.TABLES_FindTable(structure->StructureDescriptor());
    if (!source || source->RecordCount() == 0) continue;
    // The rows as the defaults table holds them: PRJ_ID, LOCID, RECID, then the fields
    // by name.
    TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
    rows->TableStructureInstance()->AssignClass(structure);
    rows->TableStructureInstance()->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(defaultFields));
    const int prjField = defaultFields->FindFieldIndex(QStringLiteral("PRJ_ID"));
    const int locField = defaultFields->FindFieldIndex(QStringLiteral("LOCID"));
    const int recField = defaultFields->FindFieldIndex(QStringLiteral("RECID"));
    for (int r = 0; r < source->RecordCount(); ++r) {
      const TGClass_Record* from = source->GetRecord(r);
      TGClass_Record* to = rows->AppendRecord();
      for (int f = 0; f < defaultFields->Count(); ++f) {
        if (f == prjField || f == locField || f == recField) continue;
        const int index = source->FindFieldIndex(defaultFields->GetFieldName(f));
        if (index >= 2) to->SetValue(f, from->GetValue(index));
      }
      if (prjField >= 0) to->SetValue(prjField, defaultsID);
      if (locField >= 0) to->SetValue(locField, QString::number(DefaultsObjectID));
      if (recField >= 0) to->SetValue(recField, QString::number(from->RecordID > 0 ? from->RecordID : r + 1));
    }
    TableDB_InsertTableData(link, prefixed, *rows, true);
  }
  transaction.Commit();
}

void TGClass_DBData_Object::LOCDEF_GetDefaults(TGClass_Database& ADatabase, const QString& AObjectDescriptor,
                                               const QString& AProjectID) {
  TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions();
  if (!definitions) return;
  TGClass_ObjectType* type = definitions->FindObjectType(AObjectDescriptor, false);
  if (!type) return;
  if (type->LastLoadedDefaultsID == AProjectID) return;
  type->LastLoadedDefaultsID = AProjectID;
  if (AObjectDescriptor.compare(QStringLiteral("Q1GRGRM"), Qt::CaseInsensitive) != 0) {
    bool loaded = false;
    try {
      TQuarloPtr<TGClass_QuarloObject> defaults = TGClass_QuarloObject::Database_Create(&ADatabase);
      loaded = LOCDEF_LoadDefaults(ADatabase, AProjectID, AObjectDescriptor, *defaults);
      LOCDEF_SetDefaults(ADatabase, AProjectID, *defaults, false);
    } catch (const std::exception&) {
      loaded = false;
    }
    // A project without defaults does not keep those of the project before.
    if (!loaded)
      if (const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions())
        system->ResetGeneralDataDefaults(*definitions);
    return;
  }
  // The ground model takes the last-value defaults of its options from the borehole log.
  try {
    TGClass_TableStructure* options = definitions->FindDefinitionsCoreStructure(QStringLiteral("Q1GROOPT"));
    if (!options || !definitions->HasObjectType(QStringLiteral("Q1BORLOG"), false)) return;
    ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("Q1BORLOG"));
    TQuarloPtr<TGClass_QuarloObject> borehole = TGClass_QuarloObject::Database_Create(&ADatabase);
    LOCDEF_LoadDefaults(ADatabase, AProjectID, QStringLiteral("Q1BORLOG"), *borehole);
    TGClass_FieldDefs* fields = options->FieldDefs();
    for (int i = 0; i < fields->Count(); ++i) {
      TGClass_FieldDef* field = fields->Field(i);
      if (field->MesParamLastValueDefault()) field->SetField_Def(borehole->GENDATA_GetFieldContent(field->Field_Name()));
    }
  } catch (const std::exception&) {
    // The options keep their defaults.
  }
}

void TGClass_DBData_Object::LOCDEF_NeedDefaults(TGClass_Database& ADatabase, const QString& AObjectDescriptor,
                                                const QString& AProjectID) {
  TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions();
  if (!definitions || !definitions->HasObjectType(AObjectDescriptor, false)) return;
  ADatabase.OBJECT_PrepareLinkedObjectTypes(AObjectDescriptor, nullptr, AProjectID, 0, TLTO_TabSet(), TLTO_TabSet());
  LOCDEF_GetDefaults(ADatabase, AObjectDescriptor, AProjectID);
}

void TGClass_DBData_Object::LOCDEF_PrepareFirstObjectDefaults(TGClass_Database& ADatabase,
                                                              const QString& AObjectTypeDesc,
                                                              const QString& AProjectID) {
  TGClass_DatabaseProject* project = ADatabase.PROJECT_Needed(AProjectID);
  const TGClass_ProjectParams* params = project ? project->GetProjectParams() : nullptr;
  if (!params) return;
  if (AObjectTypeDesc.compare(QStringLiteral("Q1BORLOG"), Qt::CaseInsensitive) == 0) {
    if (ADatabase.HasBRASKEProjectManager()) LOCDEF_PrepareFirstQ1BORLOGDefaults(ADatabase, *params);
    return;
  }
  static const QStringList customerTypes{QStringLiteral("IBBORSND"), QStringLiteral("BROBORHL"),
                                         QStringLiteral("BORSND02")};
  if (customerTypes.contains(AObjectTypeDesc, Qt::CaseInsensitive) && ADatabase.QXODatabase() &&
      ADatabase.QXODatabase()->ProjectCreateProcHOLT_WXP())
    LOCDEF_PrepareFirstHOLT_WXPDefaults(ADatabase, *params, AObjectTypeDesc);
}

void TGClass_DBData_Object::LOCDEF_PrepareFirstQ1BORLOGDefaults(TGClass_Database& ADatabase,
                                                                const TGClass_ProjectParams& AProjectParams) {
  const QString type = QStringLiteral("Q1BORLOG");
  try {
    // The project's own defaults (or the system's) first, so that the new record does not
    // start from another project's.
    LOCDEF_GetDefaults(ADatabase, type, AProjectParams.PrjID());
    TQuarloPtr<TGClass_QuarloObject> defaults = TGClass_QuarloObject::Database_Create(&ADatabase);
    LOCDEF_LoadDefaults(ADatabase, AProjectParams.PrjID(), type, *defaults);
    defaults->GENDATA_SetFieldContent(QStringLiteral("PROJNAME"), AProjectParams.PrjName(), true, false);
    defaults->GENDATA_SetFieldContent(QStringLiteral("AUTHOR"), AProjectParams.PrjAuthor(), true, false);
    const QStringList lines = EnhancedLines(AProjectParams);
    const char* fields[] = {"REPORTNO", "PROJTITLE", "CLIENT", "GEOGRZONE"};
    for (int i = 0; i < 4 && i < lines.size(); ++i)
      defaults->GENDATA_SetFieldContent(QLatin1String(fields[i]), lines[i], true, false);
    LOCDEF_SetDefaults(ADatabase, AProjectParams.PrjID(), *defaults, true);
  } catch (const std::exception&) {
    // The project keeps the defaults it had. Inside the creation's transaction the failure
    // ends the creation instead: a failed statement may have spoilt the transaction.
    if (ADatabase.QXODatabase() && ADatabase.QXODatabase()->InTransaction()) throw;
  }
}

void TGClass_DBData_Object::LOCDEF_PrepareFirstHOLT_WXPDefaults(TGClass_Database& ADatabase,
                                                                const TGClass_ProjectParams& AProjectParams,
                                                                const QString& AObjectType) {
  try {
    LOCDEF_GetDefaults(ADatabase, AObjectType, AProjectParams.PrjID());
    TQuarloPtr<TGClass_QuarloObject> defaults = TGClass_QuarloObject::Database_Create(&ADatabase);
    LOCDEF_LoadDefaults(ADatabase, AProjectParams.PrjID(), AObjectType, *defaults);
    defaults->GENDATA_SetFieldContent(QStringLiteral("PROJECTID"), AProjectParams.PrjAlias(), true, false);
    const QStringList lines = EnhancedLines(AProjectParams);
    const char* fields[] = {"Project",   "SUBTITLE",   "PROJCITY",   "ADDRESS",    "REFERENCE", "CLIENT",
                            "CONTACTPER", "CONTACTTEL", "CONTACTEMA", "PROJECTLDR", "PROJECTASS"};
    for (int i = 0; i < 11; ++i)
      if (i < lines.size()) defaults->GENDATA_SetFieldContent(QLatin1String(fields[i]), lines[i], true, false);
    LOCDEF_SetDefaults(ADatabase, AProjectParams.PrjID(), *defaults, true);
  } catch (const std::exception&) {
    // The project keeps the defaults it had. Inside the creation's transaction the failure
    // ends the creation instead: a failed statement may have spoilt the transaction.
    if (ADatabase.QXODatabase() && ADatabase.QXODatabase()->InTransaction()) throw;
  }
}
