// The object-type structure update of a project database: an object type whose definition in
// the system library became newer is brought up to date one type at a time (new tables as
// system rows, new fields into the data, default-value and history tables, allowed changes of
// fields altered), the estimate of its duration, the missing GUIDs of a table, and the object
// maintenance that follows an update (data sequences into blobs, formulas), reached through a
// hook that the object data access above fills.
#include <algorithm>
#include <limits>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_TypesAndConsts.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "project/TG_Database.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {
TGClass_Database::TStructureObjectMaintenance& Maintenance() {
  static TGClass_Database::TStructureObjectMaintenance m;
  return m;
}

// The table types an object type's table lists are built from.
const TLTO_TabSet& StandardTableTypes() {
  static const TLTO_TabSet set = TabSetOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 22, 25, 26,
                                           27, 28, 29, 30, 31, 32, 33, 34, 37});
  return set;
}

// The descriptors of the object type's core tables in these definitions.
QStringList CoreTableList(const TGClass_ObjectTypeDefinitions& ADefinitions, const QString& AObjectTypeDescriptor) {
  TStringList list;
  ADefinitions.AddTableNames(AObjectTypeDescriptor, list, StandardTableTypes(), lbtlo_CoreTablesOnly | lbtlo_Descriptor);
  return list.ToStringList();
}

QStringList CoreTableNames(const TGClass_ObjectType& AType) {
  QStringList out;
  if (const TGClass_StringList* names = AType.CoreTableNames())
    for (qsizetype i = 0; i < names->Count(); ++i) out << names->GetString(i);
  return out;
}

bool ContainsText(const QStringList& AList, const QString& AValue) {
  return std::any_of(AList.begin(), AList.end(), [&](const QString& s) { return SameText(s, AValue); });
}

// The physical data table of a structure: the document pool for document descriptions.
QString DataTableName(const TGClass_TableStructure& S) {
  return (S.Description()->Tab_Type() == 33 ? QStringLiteral("QUARLO_ADC_") : QStringLiteral("QUARLO_LOC_")) +
         S.StructureDescriptor();
}
QString DefaultTableName(const TGClass_TableStructure& S) { return QStringLiteral("QUARLO_DEF_") + S.StructureDescriptor(); }
QString HistoryTableName(const TGClass_TableStructure& S) { return QStringLiteral("QUARLO_HIS_") + S.StructureDescriptor(); }

// A copy of F appended to ADefs.
TGClass_FieldDef* AppendFieldCopy(TGClass_FieldDefs& ADefs, const TGClass_FieldDef& F) {
  TGClass_FieldDef* copy = AddItemOf<TGClass_FieldDef>(&ADefs);
  copy->AssignClass(const_cast<TGClass_FieldDef*>(&F));
  return copy;
}

// The fields in ascending order of Field_Cnt (stable: equal numbers keep their order).
QList<TGClass_FieldDef*> FieldsByCount(const TGClass_FieldDefs& ADefs) {
  QList<TGClass_FieldDef*> out;
  for (int i = 0; i < ADefs.Count(); ++i) out << ADefs.Field(i);
  std::stable_sort(out.begin(), out.end(),
                   [](const TGClass_FieldDef* a, const TGClass_FieldDef* b) { return a->Field_Cnt() < b->Field_Cnt(); });
  return out;
}

// The access layer's form of one field.
TQXO_DF_FldEntry EntryOf(const TGClass_FieldDef& F) {
  auto one = TGClass_FieldDefs::CreateRoot();
  AppendFieldCopy(*one, F);
  TQXO_DF_TabDef def;
  one->AssignToDFTabDef(def);
  return *def.Items(0);
}

// The tables an allowed change of F goes to, in order.
QStringList ModifyTables(const TGClass_TableStructure& DBS) {
  QStringList tables;
  if (DBS.DefaultTableFieldDefs) tables << DefaultTableName(DBS);
  if (DBS.HistoryTableFieldDefs) tables << HistoryTableName(DBS);
  if (!DBS.Description()->IsClassData()) tables << DataTableName(DBS);
  return tables;
}

// The error of a field change that the field definitions do not allow on a column with values.
EQuarloError FieldChangeRefused(const TGClass_TableStructure& DBS, const TGClass_FieldDef& F) {
  const QString text = ResStr(8604) + ResStr(7019) + QStringLiteral(". ") +
                       ResStrFmt(10503, {DBS.StructureDescriptor() + u'.' + F.Field_Name()}) + u' ' + ResStr(8645);
  return EQuarloError::CreateStr(text, EC_Unknown);
}
}  // namespace

void TGClass_Database::SetStructureObjectMaintenance(TStructureObjectMaintenance AMaintenance) {
  Maintenance() = std::move(AMaintenance);
}

const TGClass_Database::TStructureObjectMaintenance& TGClass_Database::StructureObjectMaintenance() {
  return Maintenance();
}

void TGClass_Database::STRUCTURE_CheckObjectTypeTables(const QString& AObjectTypeDescriptor) {
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  const TGClass_ObjectType* type = definitions ? definitions->FindObjectType(AObjectTypeDescriptor, false) : nullptr;
  if (!type || !definitions->ObjectType_StructureNeedsUpdate(AObjectTypeDescriptor)) return;
  if (type->GetIsDocumentDescription())
    OBJECTTYPE_CheckObjectTypeADCTables(AObjectTypeDescriptor);
  else
    OBJECTTYPE_CheckObjectTypeLOCTables(AObjectTypeDescriptor);
}

QStringList TGClass_Database::STRUCTURE_ModifyFieldStatements(const TQXODatabase& ADialect,
                                                              const TGClass_TableStructure& DBS,
                                                              const TGClass_FieldDef& F) {
  QStringList out;
  const TQXO_DF_FldEntry entry = EntryOf(F);
  for (const QString& table : ModifyTables(DBS)) out << ADialect.SQL_ModifyField(table, entry);
  return out;
}

void TGClass_Database::STRUCTURE_DoUpdate(const QString& AObjectTypeDescriptor) {
  const QString D = AObjectTypeDescriptor;
  if (D.isEmpty()) return;
  SYSINFO_WriteDBVersion(9);
  TGClass_ObjectTypeDefinitions* dbDefs = ObjectTypeDefinitions();
  const TGClass_ObjectTypeDefinitions* libDefs = SystemObjectTypeDefinitions();
  TGClass_ObjectType* DBType = dbDefs ? dbDefs->FindObjectType(D, false) : nullptr;
  TGClass_ObjectType* LibType = libDefs ? libDefs->FindObjectType(D, false) : nullptr;
  if (!DBType || !LibType) return;
  // Objects loaded from now on read a copy of the type as it is updated.
  dbDefs->DropSharedCopies();
  TQXOBASDatabase& link = Link();

  // Every table and column name that will reach DDL (the tables, the fields of new tables,
  // the new fields of the tables there are) is checked before anything changes.
  const QStringList libTables = CoreTableList(*libDefs, D);
  for (const QString& name : libTables) {
    const TGClass_TableStructure* LibS = libDefs->FindDefinitionsCoreStructure(name);
    if (!LibS) continue;
    CheckSQLIdentifier(DataTableName(*LibS));
    const TGClass_TableStructure* DBS = dbDefs->FindDefinitionsCoreStructure(name);
    for (int i = 0; i < LibS->FieldDefs()->Count(); ++i) {
      const QString field = LibS->FieldDefs()->GetFieldName(i);
      if (SameText(field, QStringLiteral("PRJ_ID"))) continue;
      if (!DBS || !DBS->FieldDefs()->FindFieldDef(field)) CheckDDLColumnName(field);
    }
  }

  STRUCTURE_CheckObjectTypeTables(D);
  const QStringList dbTables = CoreTableList(*dbDefs, D);
  TProgressScope progress(ResStr(8800) + QStringLiteral(" [") + LibType->GetDisplayNameCLDefault() + u']',
                          qint32(dbTables.size()));
  OBJECT_PrepareLinkedObjectTypes(D, nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});

  // The rows the system tables hold already: the definitions in memory are not reloaded
  // after an update, so a second run must not write the rows of the first one again (a
  // doubled SYS_LOCTABTY row makes the database fail its next open).
  QStringList knownTabs, knownTables;
  if (DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCTABS")))
    for (const QVariantList& row : SelectBound(link,
                                               QStringLiteral("SELECT TAB_DESC FROM ") +
                                                   link.QXO_GetSchemaTabName(QStringLiteral("QUARLO_SYS_LOCTABS")) +
                                                   QStringLiteral(" WHERE GEN_DESC = ?"),
                                               {DBType->Descriptor()})
                                       .Rows)
      knownTabs << row.value(0).toString().trimmed();
  if (DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCTABTY"))) {
    TStringList list;
    link.ReadFieldValues(QStringLiteral("SELECT TAB_DESC FROM ") +
                             link.QXO_GetSchemaTabName(QStringLiteral("QUARLO_SYS_LOCTABTY")),
                         list);
    for (int i = 0; i < list.Count(); ++i) knownTables << list[i].trimmed();
  }

  // The object type's rows of SYS_LOCTABS for the tables it gained.
  const QStringList dbNames = CoreTableNames(*DBType);
  for (const QString& name : CoreTableNames(*LibType))
    if (!ContainsText(dbNames, name) && !ContainsText(knownTabs, name)) OBJECTTYPE_InsertLOCTABS(DBType->Descriptor(), name);

  // New tables: their system rows only; the physical tables come with the next check.
  for (const QString& name : libTables) {
    if (dbDefs->FindDefinitionsCoreStructure(name) || ContainsText(knownTables, name)) continue;
    const TGClass_TableStructure* S = libDefs->FindDefinitionsCoreStructure(name);
    if (!S) continue;
    OBJECTTYPE_LOCTABTY(tecmd_insert, *S);
    // The rows hold the project-id field as the system tables do; a copy carries it, so
    // the library's structure is never changed.
    auto rows = TGClass_FieldDefs::CreateRoot();
    for (int i = 0; i < S->FieldDefs()->Count(); ++i) AppendFieldCopy(*rows, *S->FieldDefs()->Field(i));
    rows->AddFieldPrjID();
    for (int i = 0; i < rows->Count(); ++i) OBJECTTYPE_InsertLOCSTRS(S->StructureDescriptor(), *rows->Field(i));
  }

  // SQLite cannot change a column (and keeps any value in any column): there the changed
  // definition is only written into the system rows.
  const bool canModify = link.ProviderType() != ProviderType_SQLite;
  auto modify = [&](const QString& ATable, const TGClass_FieldDef& F) {
    if (canModify) link.AlterTableModifyField(ATable, EntryOf(F));
  };
  auto addColumn = [&](const QString& ATable, const TGClass_FieldDefs& AFields, const QString& AName) {
    if (link.QXO_FieldExists(ATable, AName)) return;
    TQXO_DF_TabDef def;
    AFields.AssignToDFTabDef(def);
    link.AlterTableAddField(ATable, def, AName);
  };

  for (const QString& name : dbTables) {
    TGClass_TableStructure* DBS = dbDefs->FindDefinitionsCoreStructure(name);
    const TGClass_TableStructure* LibS = libDefs->FindDefinitionsCoreStructure(name);
    if (!DBS || !LibS || LibS->FieldDefs()->Count() == 0) continue;
    OBJECTTYPE_LOCTABTY(tecmd_update, *LibS);
    DBS->FieldDefs()->SortUpByValue(5, false);
    if (GAction) GAction->SetActionTxtInc(DBS->Description()->DisplayNameCLDefault());
    const bool classData = DBS->Description()->IsClassData();
    for (const TGClass_FieldDef* F : FieldsByCount(*LibS->FieldDefs())) {
      if (TGClass_FieldDef* G = DBS->FieldDefs()->FindFieldDef(F->Field_Name())) {
        if (!DB_FieldNeedsUpdate(*G, *F)) continue;
        if (DB_CanUpdateField(*G, *F)) {
          for (const QString& table : ModifyTables(*DBS)) modify(table, *F);
        } else {
          // A class-data table holds no column of its fields to count or change.
          if (classData) continue;
          if (link.GetRecordCount(DataTableName(*DBS), G->Field_Name(), QString()) > 0) throw FieldChangeRefused(*DBS, *F);
          modify(DataTableName(*DBS), *F);
        }
        continue;
      }
      const qint64 lastCnt = DBS->FieldDefs()->Count() > 0
                                 ? DBS->FieldDefs()->Field(DBS->FieldDefs()->Count() - 1)->Field_Cnt()
                                 : 0;
      AppendFieldCopy(*DBS->FieldDefs(), *F)->SetField_Cnt(lastCnt);
      if (DBS->DefaultTableFieldDefs) {
        AppendFieldCopy(*DBS->DefaultTableFieldDefs, *F);
        addColumn(DefaultTableName(*DBS), *DBS->DefaultTableFieldDefs, F->Field_Name());
      }
      if (DBS->HistoryTableFieldDefs) {
        AppendFieldCopy(*DBS->HistoryTableFieldDefs, *F);
        addColumn(HistoryTableName(*DBS), *DBS->HistoryTableFieldDefs, F->Field_Name());
      }
      addColumn(DataTableName(*DBS), *DBS->FieldDefs(), F->Field_Name());
    }
    OBJECTTYPE_LOCSTRS(tecmd_update, *LibS);
  }

  TStringList invTypes;
  libDefs->GetObjectTypeInvTypes(D, invTypes);
  if (invTypes.Count() > 0 && MeasurementDescription()->InvTypes()->AddPossibleInvTypes(invTypes.ToStringList()))
    MEASUREMENTS_INVTYPESTABS(tecmd_update, QString());
  DOCUMENTS_SetMissingGUIDs();
  OBJECTTYPE_UpdateLOCTYPES(LibType->Descriptor(), LibType->Options(), LibType->GetVersionStr(),
                            LibType->GetDisplayNameCLDefault());
  OBJECTTYPE_UpdateSystemDataTypes(*LibType);
}

qint32 TGClass_Database::STRUCTURE_CheckEffort(const QString& AObjectTypeDescriptor, bool AIncludeFormulas,
                                               TAfterDBObjectTypeUpdateActions& ARequiredActions) {
  const QString D = AObjectTypeDescriptor;
  const TGClass_ObjectTypeDefinitions* libDefs = SystemObjectTypeDefinitions();
  const TGClass_ObjectTypeDefinitions* dbDefs = ObjectTypeDefinitions();
  if (!libDefs || !dbDefs) return 0;
  TQXOBASDatabase& link = Link();
  qint64 R = 0;
  for (const QString& name : CoreTableList(*libDefs, D)) {
    const TGClass_TableStructure* LibS = libDefs->FindDefinitionsCoreStructure(name);
    const TGClass_TableStructure* DBS = dbDefs->FindDefinitionsCoreStructure(name);
    if (!LibS || !DBS || LibS->FieldDefs()->Count() == 0 || DBS->FieldDefs()->Count() == 0) continue;
    const QString table = QStringLiteral("QUARLO_LOC_") + DBS->StructureDescriptor();
    const TGClass_TableDescription* lib = LibS->Description();
    if (lib->Tab_Type() == 10 && ((LibS->FieldDefs()->HasField(quardft_Blob) && !DBS->FieldDefs()->HasField(quardft_Blob)) ||
                                  (lib->IsMainTab() && !DBS->Description()->IsMainTab()))) {
      if (const TGClass_TableStructure* data = libDefs->FindObjectTypeDataStructure(D, 11, false, 0)) {
        const QString dataTable = QStringLiteral("QUARLO_LOC_") + data->StructureDescriptor();
        CheckSQLIdentifier(dataTable);
        R += 2 * link.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(DISTINCT LOCID) FROM ") +
                                            link.QXO_GetSchemaTabName(dataTable))
                     .toLongLong();
      }
      ARequiredActions |= aou_sndblob;
    }
    qint64 counted = 0;
    for (const TGClass_FieldDef* F : FieldsByCount(*LibS->FieldDefs())) {
      const bool missing = !DBS->FieldDefs()->FindFieldDef(F->Field_Name());
      if ((missing && (SameText(F->Field_Name(), QStringLiteral("QUARLOGUID")) || !F->Field_Def().isEmpty())) ||
          (AIncludeFormulas && LibS->FieldDef_HasFormula(F->Field_Name())))
        ++counted;
    }
    if (counted == 0) continue;
    // The table is read once, however many of its fields are counted: a table with a blob
    // column counts nothing, any other one second per full thousand rows above ten rows
    // for each counted field.
    TQXO_DF_TabDef columns;
    link.CreateTabStructureFromTable(table, columns, 0);
    bool blob = false;
    for (int i = 0; i < columns.Count(); ++i)
      blob = blob || columns.Items(i)->FldType == quardft_Blob || SameText(columns.Items(i)->FldName, QStringLiteral("SNDDATA"));
    if (blob) continue;
    const qint64 rows = link.GetRecordCount(table, QStringLiteral("*"), QString());
    if (rows > 10) R += counted * (rows / 1000);
  }
  if (const TGClass_ObjectType* type = libDefs->FindObjectType(D, false))
    if (const TGClass_StringList* systemTypes = type->SystemDataTypes()) R += systemTypes->Count();
  return qint32(std::min<qint64>(R, std::numeric_limits<qint32>::max()));
}

bool TGClass_Database::TABLE_SetMissingGUIDs(const QString& APrefixTableName, const QString& ADescriptor,
                                             const QString& IdFieldName) {
  const TGClass_TableStructure* s = DatabaseStructures()->TableStructureByDescriptor(ADescriptor);
  if (!s || !s->FieldDefs()->HasField(QStringLiteral("QUARLOGUID"))) return false;
  TQXOBASDatabase& link = Link();
  CheckSQLIdentifier(APrefixTableName);
  CheckSQLIdentifier(IdFieldName);
  TQXO_DF_TabDef all;
  s->FieldDefs()->AssignToDFTabDef(all);
  const TQXO_DF_FldEntry* id = all.FindField(IdFieldName);
  const TQXO_DF_FldEntry* guid = all.FindField(QStringLiteral("QUARLOGUID"));
  if (!id) throw EQuarloError::CreateResFmt(30041, {IdFieldName}, EC_DataStructureError);
  // Only the GUID is written: the other columns (the document data among them) stay as
  // they are and are not read.
  const TBoundRows rows = SelectBound(link,
                                      QStringLiteral("SELECT ") + id->FldName + QStringLiteral(" FROM ") +
                                          link.QXO_GetSchemaTabName(APrefixTableName) +
                                          QStringLiteral(" WHERE QUARLOGUID IS NULL OR QUARLOGUID = ''"),
                                      {});
  if (rows.Rows.isEmpty()) return false;
  // The two values are bound as what they are, whatever physical types the structure holds.
  const bool numeric = id->FldType == quardft_Int || id->FldType == quardft_Double;
  TQXO_DF_TabDef fields;
  fields.Add({id->FldName, numeric ? quardft_Int : quardft_Text, id->FldLen, 0, numeric ? ftInteger : ftString, 0});
  fields.Add({guid->FldName, quardft_Text, 38, 0, ftString, 1});
  TQXO_DF_ExecuteCommandSet set;
  for (const QVariantList& row : rows.Rows) {
    TQXO_DF_DataRecord rec;
    if (numeric)
      rec.SetIntValue(0, row.value(0).toLongLong());
    else
      rec.SetStringValue(0, row.value(0).toString());
    rec.SetStringValue(1, NewGuidText());
    link.IDCMD_RecordActionCommand(tecmd_update, &rec, set, APrefixTableName, id->FldName, fields, -1, false);
  }
  link.QXO_ExecuteCommandSet(set);
  return true;
}

bool TGClass_Database::DOCUMENTS_SetMissingGUIDs() {
  return TABLE_SetMissingGUIDs(QStringLiteral("QUARLO_ADC_ADCDATA"), QStringLiteral("ADCDATA"), QStringLiteral("ADC_ID"));
}

namespace {
struct TRegistryObject {
  QString ProjectID;
  qint32 ObjectID = 0;
  QString LongName;
  QString ObjectType;
};

QList<TRegistryObject> RegistryObjects(TQXODatabase& ALink) {
  const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(
      ALink,
      QStringLiteral("SELECT PRJ_ID, LOCID, LONGNAME, LOCTYPE FROM ") +
          ALink.QXO_GetSchemaTabName(QStringLiteral("QUARLO_LOC_LOCREG")) + QStringLiteral(" ORDER BY INVID"),
      {});
  QList<TRegistryObject> out;
  for (const QVariantList& r : rows.Rows)
    out.append({r.value(0).toString().trimmed(), r.value(1).toInt(), r.value(2).toString(), r.value(3).toString()});
  return out;
}

QString StepText(qsizetype APosition, qsizetype ACount, const QString& ALongName) {
  return u'(' + ResStrFmt(1707, {qint32(APosition), qint32(ACount)}) + QStringLiteral(") ") + ALongName;
}
}  // namespace

bool TGClass_Database::STRUCTURE_ConvertDataSequences(const QString& AObjectTypeDescriptor) {
  const TGClass_ObjectTypeDefinitions* libDefs = SystemObjectTypeDefinitions();
  const TGClass_ObjectTypeDefinitions* dbDefs = ObjectTypeDefinitions();
  if (!libDefs || !dbDefs) return true;
  const TGClass_TableStructure* registry = libDefs->FindObjectTypeCoreStructure(AObjectTypeDescriptor, 10, false, 0);
  if (!registry) return true;
  QStringList types;
  dbDefs->GetObjectTypesByTabList(&types, registry->StructureDescriptor());
  for (QString& t : types) t = t.toUpper();
  const QList<TRegistryObject> objects = RegistryObjects(Link());
  TProgressScope progress(8695, qint32(objects.size()), qxaOpt_AllowCancel);
  for (qsizetype i = 0; i < objects.size(); ++i) {
    if (GAction && ActionCancelRequested) return false;
    const TRegistryObject& o = objects[i];
    TProgressScope::Step(StepText(i + 1, objects.size(), o.LongName));
    if (!types.contains(o.ObjectType.toUpper())) continue;
    if (Maintenance().ConvertSndToBlob) Maintenance().ConvertSndToBlob(*this, o.ProjectID, o.ObjectID);
  }
  return true;
}

bool TGClass_Database::STRUCTURE_CalculateFormulas() {
  const TGClass_ObjectTypeDefinitions* dbDefs = ObjectTypeDefinitions();
  if (!dbDefs) return true;
  TQXOBASDatabase& link = Link();
  const QList<TRegistryObject> objects = RegistryObjects(link);
  TProgressScope progress(10409, qint32(objects.size()), qxaOpt_AllowCancel);
  link.QXO_BeginTransaction();
  try {
    QString lastType;
    bool lastHasFormulas = false;
    for (qsizetype i = 0; i < objects.size(); ++i) {
      if (GAction && ActionCancelRequested) {
        link.QXO_RollbackTransaction();
        return false;
      }
      const TRegistryObject& o = objects[i];
      TProgressScope::Step(StepText(i + 1, objects.size(), o.LongName));
      // The answer is kept while consecutive objects have the same type.
      if (i == 0 || !SameText(o.ObjectType, lastType)) {
        lastType = o.ObjectType;
        lastHasFormulas = dbDefs->ObjectType_HasFormulas(o.ObjectType);
      }
      if (lastHasFormulas && Maintenance().CalculateFormulas) Maintenance().CalculateFormulas(*this, o.ProjectID, o.ObjectID);
    }
    link.QXO_CommitTransaction();
  } catch (const std::exception&) {
    link.QXO_RollbackTransaction();
    return false;
  }
  return true;
}
