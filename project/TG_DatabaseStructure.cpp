// The structure check and update of a project database: every system table, the registries
// and the project-manager table compared with their definitions in the system table schema
// and created, extended or widened; project GUIDs filled in where older databases lack them.
#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"

namespace {
// Physical table name without a schema. Hand-built SQL takes it through QXO_GetSchemaTabName
// first, while QXO_FieldExists gets it as it stands.
const QString kLOCREG = QStringLiteral("QUARLO_LOC_LOCREG");
// The physical name of the project-manager table. The structure list knows this table by the
// descriptor PRJMGR, so the two names cannot be exchanged.
const QString kPRJMGR = QStringLiteral("LOCPRMGR");

// Throws for an unknown descriptor, so callers may use the reference without a null check. It
// refers to the shared definition: whoever needs a variant has to change a copy, as
// STRUCTURE_CreateMESREG does.
const TGClass_TableStructure& SystemStructure(const QString& ADescriptor) {
  const TGClass_TableStructure* s = SharedSystemStructures().GetSystemStructure(ADescriptor);
  if (!s) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {ADescriptor}, EC_DataStructureError);
  return *s;
}

// Judges the physical column type, not the field type of the definition; STRUCTURE_WidenTextFields
// requires both to be text.
bool IsTextType(TFieldType AType) {
  switch (AType) {
    case ftString: case ftMemo: case ftFmtMemo: case ftFixedChar: case ftWideString:
    case ftOraClob: case ftFixedWideChar: case ftWideMemo:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Puts both names into the SQL unchanged, so the caller passes them already qualified. Each form
// joins on PRJ_ID and has no condition on the old value: a registry row with a matching project is
// overwritten even if it holds a GUID.
QString ProjectGUIDCopyStatement(TQXO_ProviderType AProvider, const QString& ARegistry, const QString& AManager) {
  const QString& L = ARegistry;
  const QString& P = AManager;
  switch (AProvider) {
    case ProviderType_MSAccess:
    case ProviderType_MySQL:
      // MySQL and MariaDB know no UPDATE ... FROM; they take the joined form of Access.
      return QStringLiteral("UPDATE ") + L + QStringLiteral(" INNER JOIN ") + P + QStringLiteral(" ON ") + P +
             QStringLiteral(".PRJ_ID=") + L + QStringLiteral(".PRJ_ID SET ") + L + QStringLiteral(".ProjectGUID=") + P +
             QStringLiteral(".QUARLOGUID");
    case ProviderType_Oracle:
      // There is no WHEN NOT MATCHED branch, so registry rows without a project stay as they are
      // and none are inserted.
      return QStringLiteral("MERGE INTO ") + L + QStringLiteral(" USING ") + P + QStringLiteral(" ON (") + P +
             QStringLiteral(".PRJ_ID=") + L + QStringLiteral(".PRJ_ID) WHEN MATCHED THEN UPDATE SET ") + L +
             QStringLiteral(".ProjectGUID=") + P + QStringLiteral(".QUARLOGUID");
    case ProviderType_Firebird:
      // Firebird knows no UPDATE ... FROM either; its MERGE names the target column plainly.
      return QStringLiteral("MERGE INTO ") + L + QStringLiteral(" USING ") + P + QStringLiteral(" ON (") + P +
             QStringLiteral(".PRJ_ID=") + L + QStringLiteral(".PRJ_ID) WHEN MATCHED THEN UPDATE SET ProjectGUID=") + P +
             QStringLiteral(".QUARLOGUID");
    default:
      // For L = REG and P = MGR this gives UPDATE REG SET ProjectGUID=MGR.QUARLOGUID FROM MGR
      // WHERE MGR.PRJ_ID=REG.PRJ_ID. The target column stands without its table because PostgreSQL
      // rejects a qualified name on the left of SET.
      return QStringLiteral("UPDATE ") + L + QStringLiteral(" SET ProjectGUID=") + P + QStringLiteral(".QUARLOGUID FROM ") +
             P + QStringLiteral(" WHERE ") + P + QStringLiteral(".PRJ_ID=") + L + QStringLiteral(".PRJ_ID");
  }
}

bool TGClass_Database::INFO_IsEmptyDatabase() const {
  // Asks the structures held in memory, not the server. With no structure list at all the database
  // counts as empty.
  return !FDatabaseStructures || !FDatabaseStructures->HasTable(QStringLiteral("LOCREG"));
}

void TGClass_Database::STRUCTURE_PrepareDatabase() {
  if (INFO_IsEmptyDatabase()) STRUCTURE_CheckSystemTables(true);
}

// Runs one DDL command for the table and then works on with cmd->TabDef, which goes in as the
// defined fields and is afterwards read as the fields of the physical table. Spelling and widths
// are settled on that list before it is registered, so the order of the last three steps matters.
void TGClass_Database::STRUCTURE_CheckSystemTable(const QString& Pool, const QString& TabName, TDDLAction DDLAction,
                                                  TCheckTableOptions Options, const QString& CombinationIndexDefs) {
  TQXOBASDatabase& link = Link();
  // The caller's pool and descriptor are joined first, for example LOC_ and LOCREG to LOC_LOCREG;
  // without the creator option that text then gets the prefix form.
  const QString table = (Options & ctopt(ctopt_CallFromLTPCreator)) ? Pool + TabName
                                                                      : TQXODatabase::QXO_GetPrefixTabName(Pool + TabName);
  const TGClass_TableStructure& definition = SystemStructure(TabName);
  TQXO_DF_DDLCommandSet set;
  TQXO_DF_DDLCommand* cmd = set.Add();
  cmd->DDLAction = DDLAction;
  // Added whatever the caller asks for, because the steps below rely on the command having
  // succeeded.
  cmd->CommandOptions = Options | ctopt(ctopt_RaiseException);
  cmd->TableName = table;
  definition.FieldDefs()->AssignToDFTabDef(cmd->TabDef);
  // The extension definition is optional and found by a name suffix, for LOCREG under
  // LOCREGSYSEXTSTR. If there is none, TabDefExt stays empty and the spelling loop below changes
  // nothing.
  if (Options & ctopt(ctopt_AppendExtendedFields))
    if (const TGClass_TableStructure* ext =
            SharedSystemStructures().GetSystemStructure(TabName + QStringLiteral("SYSEXTSTR")))
      ext->FieldDefs()->AssignToDFTabDef(cmd->TabDefExt);
  // The text becomes a single list entry: INVID,DAT_TYPE describes one index over two columns, not
  // two indexes.
  if (!CombinationIndexDefs.isEmpty()) cmd->CombinationIndexDefs = QStringList{CombinationIndexDefs};
  link.QXO_DDLCommandSet(set, {});
  // Extension fields found in the table keep the spelling of their definition (servers
  // report column names in their own letter case).
  for (int i = 0; i < cmd->TabDef.Count(); ++i)
    if (const TQXO_DF_FldEntry* ext = cmd->TabDefExt.FindField(cmd->TabDef.Items(i)->FldName))
      cmd->TabDef.Items(i)->FldName = ext->FldName;
  // Must precede the registration: it raises the lengths in cmd->TabDef for columns it managed to
  // widen, and the registered structure should show those.
  STRUCTURE_WidenTextFields(definition, table, cmd->TabDef, cmd->CombinationIndexDefs);
  FDatabaseStructures->AddDatabaseStructure(definition, cmd->TabDef, Options & ctopt(ctopt_RemoveFieldPrjID));
}

// Used when the measurement registry does not exist yet. The table is built from a changed copy of
// the definition, but registered under the shared definition together with the fields of the
// command.
void TGClass_Database::STRUCTURE_CreateMESREG() {
  TQXOBASDatabase& link = Link();
  const TGClass_TableStructure& definition = SystemStructure(QStringLiteral("MESREG"));
  // The SMPDATE change below must not reach the shared definition, which other callers of
  // SystemStructure read too. The const_cast only satisfies the parameter type of AssignClass.
  auto copy = TGClass_TableStructure::CreateRoot();
  copy->AssignClass(const_cast<TGClass_TableStructure*>(&definition));
  if (TGClass_FieldDef* date = copy->FieldDefs()->FindFieldDef(QStringLiteral("SMPDATE"))) MES_SMPDateToTimeStamp(*date);
  TQXO_DF_DDLCommandSet set;
  TQXO_DF_DDLCommand* cmd = set.Add();
  cmd->DDLAction = tddl_Create;
  cmd->CommandOptions = ctopt(ctopt_AllowAlternateOrder) | ctopt(ctopt_RaiseException);
  cmd->TableName = QStringLiteral("QUARLO_MES_MESREG");
  copy->FieldDefs()->AssignToDFTabDef(cmd->TabDef);
  cmd->CombinationIndexDefs = QStringList{QStringLiteral("INVID,DAT_TYPE")};
  link.QXO_DDLCommandSet(set, {});
  FDatabaseStructures->AddDatabaseStructure(definition, cmd->TabDef, false);
}

// Widens text columns that are shorter than their definition and never narrows one. A failure does
// not reach the caller; APhysicalFields is changed only after the database work has succeeded, so
// it keeps describing the real table.
void TGClass_Database::STRUCTURE_WidenTextFields(const TGClass_TableStructure& Structure, const QString& ATable,
                                                 TQXO_DF_TabDef& APhysicalFields, const QStringList& AIndexDefs) {
  QList<TQXO_DF_FldEntry> widen;
  const TGClass_FieldDefs* defs = Structure.FieldDefs();
  for (int i = 0; i < defs->Count(); ++i) {
    const TGClass_FieldDef* f = defs->Field(i);
    const TQXO_DF_FldEntry* phys = APhysicalFields.FindField(f->Field_Name());
    // Skips fields the table lacks, columns that are not physically text, and fields whose
    // definition is not plain text.
    if (!phys || !IsTextType(phys->FldBDETyp) || f->FieldType() != quardft_Text) continue;
    // A column of 20 with a defined length of 40 goes on to be widened; one of 50 is left alone,
    // so longer values already stored are not cut.
    if (phys->FldLen >= f->Field_Len()) continue;
    // Starting from the physical entry keeps the column's own name spelling and database type;
    // only field type and length come from the definition.
    TQXO_DF_FldEntry wanted = *phys;
    wanted.FldType = f->FieldType();
    wanted.FldLen = quint8(f->Field_Len());
    widen.append(wanted);
  }
  if (widen.isEmpty()) return;
  TQXOBASDatabase& link = Link();
  try {
    TStringList indexes;
    link.QXO_TableGetIndexList(ATable, indexes);
    QString names;
    // The line break keeps neighbouring index names apart, so a field name cannot match across the
    // end of one and the start of the next.
    for (int i = 0; i < indexes.Count(); ++i) names += indexes[i] + u'\n';
    // Servers fold the letter case of unquoted index names (PostgreSQL to lower case), so
    // the names are searched without regard to case.
    bool dropIndexes = false;
    // An index is tied to a column only by its name containing the field name. One hit is enough
    // to drop and rebuild all indexes of the table, since the drop works on the whole table.
    for (const TQXO_DF_FldEntry& f : widen) dropIndexes = dropIndexes || names.contains(f.FldName, Qt::CaseInsensitive);
    // The new lengths go into a separate copy because the recovery below still needs the old ones
    // from APhysicalFields.
    TQXO_DF_TabDef rebuilt = APhysicalFields;
    for (const TQXO_DF_FldEntry& f : widen) rebuilt.FindField(f.FldName)->FldLen = f.FldLen;
    // MySQL and MariaDB commit every DDL statement at once: there no transaction is opened,
    // and after a failure the indexes that were dropped are made again where possible.
    const bool transactional = link.ProviderType() != ProviderType_MySQL;
    if (transactional) link.QXO_BeginTransaction();
    bool dropped = false;
    try {
      if (dropIndexes) {
        link.QXO_TableDropAllIndex(ATable);
        dropped = true;
      }
      for (const TQXO_DF_FldEntry& f : widen) link.AlterTableModifyField(ATable, f);
      if (dropIndexes) link.QXOCreateIndexTable(rebuilt, ATable, AIndexDefs);
      // From here the indexes exist again, so the handler has nothing to restore.
      dropped = false;
      if (transactional) link.QXO_CommitTransaction();
    } catch (...) {
      if (transactional) {
        link.QXO_RollbackTransaction();
      } else if (dropped) {
        try {
          link.QXOCreateIndexTable(APhysicalFields, ATable, AIndexDefs);
        } catch (const std::exception&) {
          // The indexes stay missing until the next check widens the table.
        }
      }
      // Passes on to the outer handler, which swallows the error; what counts is that the update
      // of the recorded lengths below is skipped.
      throw;
    }
    for (const TQXO_DF_FldEntry& f : widen) APhysicalFields.FindField(f.FldName)->FldLen = f.FldLen;
  } catch (const std::exception&) {
    // The table keeps its old width; the check goes on.
  }
}

// Gives a new GUID to each project whose value is null or empty. The updates are collected in one
// command set and sent together at the end, so an error while collecting writes nothing.
void TGClass_Database::TABLE_SetMissingGUIDs() {
  TQXOBASDatabase& link = Link();
  TStringList ids;
  link.ReadFieldValues(QStringLiteral("SELECT PRJ_ID FROM ") + link.QXO_GetSchemaTabName(kPRJMGR) +
                           QStringLiteral(" WHERE QUARLOGUID IS NULL OR QUARLOGUID = ''"),
                       ids);
  if (ids.Count() == 0) return;
  TQXO_DF_TabDef fields;
  // The order of these two fields is the order of the values in each record: position 0 is the key
  // PRJ_ID, position 1 the new GUID.
  fields.Add({QStringLiteral("PRJ_ID"), quardft_Text, 6, 0, ftString, 0});
  fields.Add({QStringLiteral("QUARLOGUID"), quardft_Text, 38, 0, ftString, 1});
  TQXO_DF_ExecuteCommandSet set;
  for (int i = 0; i < ids.Count(); ++i) {
    TQXO_DF_DataRecord rec;
    rec.SetStringValue(0, ids[i]);
    rec.SetStringValue(1, NewGuidText());
    link.IDCMD_RecordActionCommand(tecmd_update, &rec, set, kPRJMGR, QStringLiteral("PRJ_ID"), fields, -1, false);
  }
  link.QXO_ExecuteCommandSet(set);
}

// Column first, values second: TABLE_SetMissingGUIDs selects on QUARLOGUID and would fail on a
// table without it.
void TGClass_Database::STRUCTURE_AddProjectManagerGUID() {
  if (!ProjectManagerStructure()) PRJMAN_Prepare();
  TGClass_TableStructure* s = ProjectManagerStructure();
  if (s && !s->FieldDefs()->HasField(QStringLiteral("QUARLOGUID"))) {
    // The field is added to the structure in memory first, because the ALTER statement below takes
    // its column description from that structure.
    TGClass_FieldDef* guid = s->FieldDefs()->AddTextFieldDef(QStringLiteral("QUARLOGUID"), 38);
    guid->SetHasIndex(true);
    TQXO_DF_TabDef fields;
    s->FieldDefs()->AssignToDFTabDef(fields);
    Link().AlterTableAddField(kPRJMGR, fields, QStringLiteral("QUARLOGUID"));
    // The registered structure is dropped before the table is checked again, so the old field list
    // does not remain. The pointer s is not used after this.
    FDatabaseStructures->DeleteTableStructure(QStringLiteral("PRJMGR"));
    PRJMAN_CheckTable();
  }
  // Also runs when the field was there already, so projects left without a GUID are filled in
  // either way.
  TABLE_SetMissingGUIDs();
}

// Brings the project GUIDs into the object registry. A failure is swallowed, so opening the
// database does not depend on it; the inner handler rolls back first so that no transaction stays
// open.
void TGClass_Database::STRUCTURE_CopyProjectGUIDs() {
  TQXOBASDatabase& link = Link();
  const QString L = link.QXO_GetSchemaTabName(kLOCREG);
  const QString P = link.QXO_GetSchemaTabName(kPRJMGR);
  try {
    link.QXO_BeginTransaction();
    try {
      const qint64 missing =
          link.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(PRJ_ID) FROM ") + L +
                                     QStringLiteral(" WHERE ProjectGUID IS NULL"))
              .toLongLong();
      // The count only decides whether the statement runs at all. With one null among 500 rows, it
      // rewrites every row that has a matching project, not just that one.
      if (missing > 0) link.ExecuteSQL(ProjectGUIDCopyStatement(link.ProviderType(), L, P));
      link.QXO_CommitTransaction();
    } catch (...) {
      link.QXO_RollbackTransaction();
      throw;
    }
  } catch (const std::exception&) {
    // The locations keep their empty project GUIDs.
  }
}

// Caches field positions from the registered structure, so it has to run after MESREG was
// registered. Without that structure both positions are -1.
void TGClass_Database::MEASUREMENTS_ReadMESREGFieldIndexes() {
  const TGClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("MESREG"));
  FMESREGField_PARSMPID = s ? s->FieldDefs()->FindFieldIndex(QStringLiteral("PARSMPID")) : -1;
  FMESREGField_QUARLOGUID = s ? s->FieldDefs()->FindFieldIndex(QStringLiteral("QUARLOGUID")) : -1;
}

// Depends on LOCTYPES being registered already; otherwise the position becomes -1.
void TGClass_Database::OBJECTTYPE_FindLOCTYPESVersionField() {
  const TGClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("LOCTYPES"));
  FLOCTYPESField_GENVERS = s ? s->FieldDefs()->FindFieldIndex(QStringLiteral("GEN_VERS")) : -1;
}

// The steps build on each other: GUID gaps are detected before the registry is touched, manager
// GUIDs exist before they are copied, and field positions are read after their tables are
// registered. Create turns the plain check into check-or-create for the tables that use A.
void TGClass_Database::STRUCTURE_CheckSystemTables(bool Create) {
  TQXOBASDatabase& link = Link();
  const TDDLAction A = Create ? tddl_CheckOrCreate : tddl_Check;
  const QString LOC = QStringLiteral("LOC_"), SYS = QStringLiteral("SYS_");
  // 1. system information
  if (Create)
    SYSINFO_WriteDBVersion(9);
  else
    SYSINFO_Read();
  // 2. the project manager
  PRJMAN_Prepare();
  // 3. what older databases lack
  bool needProjectGUID = false, needManagerGUID = false;
  // Asked before step 4, because the registry check can extend the table and a missing ProjectGUID
  // column would then no longer be noticed. A new database needs neither repair.
  if (!Create) {
    try {
      needProjectGUID = !link.QXO_FieldExists(kLOCREG, QStringLiteral("ProjectGUID"));
    } catch (const std::exception&) {
      needProjectGUID = false;  // no registry: step 4 reports it
    }
    // With UniqueLocationID set on the connection the flag stays false, and the manager table gets
    // no GUID column here.
    if (!link.UniqueLocationID()) needManagerGUID = !link.QXO_FieldExists(kPRJMGR, QStringLiteral("QUARLOGUID"));
  }
  // 4. to 7. the object registry and the project GUIDs
  STRUCTURE_CheckSystemTable(LOC, QStringLiteral("LOCREG"), A, ctopt(ctopt_AppendExtendedFields), QString());
  // Must come before the copy, which reads QUARLOGUID from the manager table. If both flags are
  // set, the column is added, filled and only then copied to the registry.
  if (needManagerGUID) STRUCTURE_AddProjectManagerGUID();
  if (needProjectGUID) STRUCTURE_CopyProjectGUIDs();
  // The usual opening of a database that has both columns or was not asked for the manager's:
  // single gaps are filled, for example for projects added without a GUID.
  if (!Create && !needManagerGUID && !needProjectGUID) {
    const TGClass_TableStructure* s = ProjectManagerStructure();
    // The column may still be absent here, since it is not looked for when UniqueLocationID is
    // set; without this test the query would fail.
    if (s && s->FieldDefs()->HasField(QStringLiteral("QUARLOGUID"))) TABLE_SetMissingGUIDs();
    STRUCTURE_CopyProjectGUIDs();
  }
  // 8. filters and samples
  STRUCTURE_CheckSystemTable(LOC, QStringLiteral("FILREG"), A, ctopt(ctopt_RemoveFieldPrjID), QString());
  STRUCTURE_CheckSystemTable(LOC, QStringLiteral("PRBREG"), A, ctopt(ctopt_RemoveFieldPrjID), QString());
  // 9. and 10. the measurement registry
  if (TABLE_Exists(QStringLiteral("QUARLO_MES_MESREG")))
    STRUCTURE_CheckSystemTable(QStringLiteral("MES_"), QStringLiteral("MESREG"), tddl_CheckOrCreate,
                               ctopt(ctopt_ExpandStructure) | ctopt(ctopt_AllowAlternateOrder),
                               QStringLiteral("INVID,DAT_TYPE"));
  else
    STRUCTURE_CreateMESREG();
  // Placed after both branches, since each of them registers MESREG.
  MEASUREMENTS_ReadMESREGFieldIndexes();
  // 11. and 12. the object-type system tables
  STRUCTURE_CheckSystemTable(SYS, QStringLiteral("LOCTYPES"), A, ctopt(ctopt_AppendExtendedFields), QString());
  for (const char* t : {"LOCTABS", "LOCTABTY", "LOCSTRS"})
    STRUCTURE_CheckSystemTable(SYS, QString::fromLatin1(t), A, 0, QString());
  OBJECTTYPE_FindLOCTYPESVersionField();
  // 13. stored definitions and the measurement system tables
  STRUCTURE_CheckSystemTable(SYS, QStringLiteral("PRJDEFS"), A, 0, QString());
  // These tables are created even when Create is false, so a database that lacks them gains them
  // at its next check.
  for (const char* t : {"INVTYPES", "INVTABS", "DATTYPES", "STFGRP"})
    STRUCTURE_CheckSystemTable(SYS, QString::fromLatin1(t), tddl_CheckOrCreate, 0, QString());
  STRUCTURE_CheckSystemTable(SYS, QStringLiteral("MESSTRS"), tddl_CheckOrCreate, ctopt(ctopt_ExpandStructure),
                             QString());
}

// Fills empty units from the system definitions, first in measurement data types, then in
// object-type tables. Units that are already set are not replaced, and each part is skipped when
// its system source is absent.
void TGClass_Database::STRUCTURE_CompleteFieldUnits() {
  // Data types: every field whose unit is missing.
  if (TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject()) {
    QList<TGClass_MeasurementDataType*> mine;
    for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(FMeasurementDescription->DataTypes()))
      d->COMPLEX_GetPointer(mine);
    for (TGClass_MeasurementDataType* d : mine) {
      TGClass_MeasurementDataType* sys = system->DATATYPE_COMPLEX_FindDataType(d->Descriptor());
      // A data type unknown to the system description has nothing to be completed from.
      if (!sys) continue;
      auto fields = TGClass_FieldDefs::CreateRoot();
      d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*fields, dtfltp_ParametersOnly);
      auto sysFields = TGClass_FieldDefs::CreateRoot();
      sys->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*sysFields, dtfltp_ParametersOnly);
      for (int i = 0; i < fields->Count(); ++i) {
        TGClass_FieldDef* f = fields->Field(i);
        if (!f->Field_Unit().isEmpty()) continue;
        // Matched by name, because the two lists need not hold the same fields in the same order.
        const TGClass_FieldDef* g = sysFields->FindFieldDef(f->Field_Name());
        if (!g || g->Field_Unit().isEmpty() || g->Field_Unit() == f->Field_Unit()) continue;
        auto completed = QuarloPtrCast<TGClass_FieldDef>(f->CreateRootClassCopy());
        completed->SetField_Unit(g->Field_Unit());
        if (TGClass_LocalizeStrings* mineLong = completed->Field_LongLocalizeStrings())
          if (TGClass_LocalizeStrings* theirs = g->Field_LongLocalizeStrings()) mineLong->AssignClass(theirs);
        // The parameter itself (not the list's copy) takes the new definition once its row is written.
        MEASUREMENTS_MESSTRS_FIELDUPDATE(*d, d->MESPARAM_DATTYPE_FindFieldDef(f->Field_Name()), *completed);
      }
    }
  }
  const TGClass_ObjectTypeDefinitions* library = SystemObjectTypeDefinitions();
  if (!library) return;
  for (TGClass_TableStructure* s : ObjectTypeDefinitions()->DefinitionsCoreStructures()) {
    const TGClass_TableStructure* sys = library->FindDefinitionsCoreStructure(s->StructureDescriptor());
    if (!sys) continue;
    TGClass_FieldDefs* fields = s->FieldDefs();
    // Ends the field loop and also marks the table for rewriting. If B and C lack units and the
    // library has kg for B and s for C, this run sets B and a later one C. A field without a
    // library unit does not end the search.
    bool completed = false;
    // One field per table and open: the first whose unit is missing.
    for (int i = 0; i < fields->Count() && !completed; ++i) {
      TGClass_FieldDef* f = fields->Field(i);
      if (!f->Field_Unit().isEmpty()) continue;
      const TGClass_FieldDef* g = sys->FieldDefs()->FindFieldDef(f->Field_Name());
      if (!g || g->Field_Unit().isEmpty() || g->Field_Unit() == f->Field_Unit()) continue;
      f->SetField_Unit(g->Field_Unit());
      if (TGClass_LocalizeStrings* mine = f->Field_LongLocalizeStrings())
        if (TGClass_LocalizeStrings* theirs = g->Field_LongLocalizeStrings()) mine->AssignClass(theirs);
      completed = true;
    }
    // The rows are rewritten from the structure changed just above, and only for tables in which a
    // unit was filled in.
    if (completed) OBJECTTYPE_RewriteLOCSTRS(*s);
  }
}

// Converts the definitions in memory first and then writes rows from them; writing earlier would
// store the old units again. Rows are written for all parameters and core tables, whether or not
// their unit changed.
void TGClass_Database::STRUCTURE_ConvertDynamicUnits() {
  // The data types first: their parameters' rows take the converted units.
  FMeasurementDescription->DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem();
  {
    QList<TGClass_MeasurementDataType*> all;
    for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(FMeasurementDescription->DataTypes()))
      d->COMPLEX_GetPointer(all);
    for (TGClass_MeasurementDataType* d : all) {
      // The list is built after the conversion, so the rows written from it carry the converted
      // units.
      auto fields = TGClass_FieldDefs::CreateRoot();
      d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*fields, dtfltp_ParametersOnly);
      for (int i = 0; i < fields->Count(); ++i) MEASUREMENTS_MESSTRS_FIELDUPDATE(*d, *fields->Field(i));
    }
  }
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  // Must come before the loops below, which store what the definitions now hold.
  definitions->ConvertDynamicUnitToUCSSystem();
  for (TGClass_TableStructure* s : definitions->DefinitionsCoreStructures()) OBJECTTYPE_RewriteLOCSTRS(*s);
  // Without a version only GEN_OPT is written.
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(definitions->GetObjectTypes()))
    OBJECTTYPE_UpdateLOCTYPES(t->Descriptor(), t->Options(), QString(), t->GetDisplayNameCLDefault());
}
