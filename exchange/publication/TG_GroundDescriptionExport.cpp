/*
 * Writes the ground layers of the queried objects as flat rows into an SQL table and, as a second
 * query method, rewrites the value rows of packed data sequences. The layer export checks the
 * target table once, then loads each object, turns its layers into rows of a work table and writes
 * them. One work table serves the whole run, so it is emptied before each object's rows are built.
 * Every object is written in its own transaction: a cancel or an error leaves the objects already
 * finished in place.
 */
#include "exchange/publication/TG_GroundDescriptionExport.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 QSM_ExportGroundDesc = 4294;
constexpr quint16 QSM_UnzipDataSequences = 2796;
const QString ExportStructure = QStringLiteral("EXPQ1QX");

// Table kinds: the layer tables (2, 18, 19) and the data-sequence tables (10, 11).
TLTO_TabSet Kinds(std::initializer_list<int> AKinds) {
  TLTO_TabSet set;
  for (int k : AKinds) set.set(size_t(k));
  return set;
}
}  // namespace

// The column order is a contract with GroundDescriptionExportRows, which fills the fields by index
// 0 to 7. A column put in the middle would shift the later values, so a change here needs the same
// change there.
TQuarloPtr<TGClass_Table> GroundDescriptionExportTable() {
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* f = table->TableStructure()->FieldDefs();
  // The two indexed fields identify the object; before each rewrite its rows are deleted by
  // project and object ID.
  f->AddField(QStringLiteral("PRJ_ID"), QStringLiteral("C"), 6, 0, 0, FieldOpt::HasIndex, QString());
  f->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 4, 0, 0, FieldOpt::HasIndex, QString());
  f->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 4, 0);
  f->AddField(QStringLiteral("DEPTHFROM"), QStringLiteral("N"), 20, 4);
  f->AddField(QStringLiteral("DEPTHTO"), QStringLiteral("N"), 20, 4);
  f->AddTextFieldDef(QStringLiteral("GROUNDUNIT"), 30);
  f->AddTextFieldDef(QStringLiteral("UNITSYMBOL"), 50);
  f->AddMemoFieldDef(QStringLiteral("GEOLDESC"));
  table->TableStructure()->Description()->SetTab_Desc(ExportStructure);
  return table;
}

QString GroundDescriptionExportTableName(const QString& AStructure) {
  const QString name = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("EXP_") + AStructure);
  // The check covers the complete physical name, since it is later joined into SQL text. The empty
  // structure is tested apart, because the bare "EXP_" could still pass as an identifier.
  if (AStructure.isEmpty() || !IsValidSQLIdentifier(name)) throw EQuarloError::CreateResFmt(QX_ExportTableName, {name});
  return name;
}

// When the check succeeds the table and its rows stay as they are. A rebuild does not copy rows:
// afterwards the table holds only what is written from then on.
void GroundDescriptionExportPrepareTable(TQXOBASDatabase& ADB, const QString& APrefixTableName, TGClass_Table& AWork) {
  TQuarloPtr<TGClass_FieldDefs> defs = TGClass_FieldDefs::CreateRoot();
  defs->AssignClass(AWork.TableStructure()->FieldDefs());
  try {
    TableDB_CheckTableInDB(ADB, APrefixTableName, tddl_CheckOrCreate, *defs, 0, QString());
    return;
  } catch (const EQuarloError&) {
    // Another structure: built anew below; the old rows stay until the new table stands.
  }
  const QString temp = APrefixTableName + QStringLiteral("_N");
  // A rebuild that broke off earlier can leave its "_N" table behind, which would stand in the way
  // of the create.
  if (ADB.QXO_TableExists(temp)) ADB.ExecuteSQL(ADB.SQL_DropTable(temp));
  TQuarloPtr<TGClass_FieldDefs> fresh = TGClass_FieldDefs::CreateRoot();
  fresh->AssignClass(AWork.TableStructure()->FieldDefs());
  TableDB_CreateTableInDB(ADB, *fresh, temp);
  // The old table has to go first, because the rename needs its name to be free. For "EXP_ABC" the
  // order is: create "EXP_ABC_N", drop "EXP_ABC", rename.
  ADB.ExecuteSQL(ADB.SQL_DropTable(APrefixTableName));
  ADB.ExecuteSQL(QStringLiteral("ALTER TABLE ") + ADB.QXO_GetSchemaTabName(temp) + QStringLiteral(" RENAME TO ") +
                 APrefixTableName);
}

// A layer supplies only its bottom depth, so its top is the bottom of the layer before, starting
// at 0. Bottoms 0.3, 1.2 and 4 give the rows 0 to 0.3, 0.3 to 1.2 and 1.2 to 4, numbered 1 to 3.
// This relies on Layers() running from top to bottom.
void GroundDescriptionExportRows(const TGClass_UGL_Borehole* ABorehole, const QString& AProjectID, qint32 AObjectID,
                                 TGClass_Table& AWork) {
  // Emptied before the null test, so an object without a borehole does not inherit the rows of the
  // object before it.
  AWork.ClearRecords();
  if (!ABorehole) return;
  double top = 0;
  int number = 0;
  for (TGClass_UGL_Layer* layer : ABorehole->Layers()) {
    TGClass_Record* r = AWork.AppendRecord();
    r->SetValue(0, AProjectID);
    r->SetValueInt(1, AObjectID);
    r->SetValueInt(2, ++number);
    r->SetValueReal(3, top);
    r->SetValueReal(4, layer->Bottom());
    r->SetValue(5, layer->GroundUnit());
    // The symbol column falls back to the ground unit, so it is empty only when both are.
    r->SetValue(6, layer->UnitSymbol().isEmpty() ? layer->GroundUnit() : layer->UnitSymbol());
    r->SetValue(7, layer->DescriptionWithoutLF());
    top = layer->Bottom();
  }
}

void GroundDescriptionExportWriteObject(TQXOBASDatabase& ADB, const QString& APrefixTableName,
                                        const QString& AProjectID, qint32 AObjectID, const TGClass_Table& AWork) {
  ADB.QXO_BeginTransaction();
  try {
    // Deleting first lets the export be repeated without doubling rows. With an empty AWork only
    // the delete takes place, which removes the rows of an object that no longer has layers.
    ADB.DeleteTableData(APrefixTableName, ADB.SQL_GetObjectIDCondition(AProjectID, AObjectID));
    if (AWork.RecordCount() > 0) TableDB_InsertTableData(ADB, APrefixTableName, AWork, true);
    ADB.QXO_CommitTransaction();
  } catch (...) {
    // Brings back the deleted rows; the rethrown exception then ends the run, as Execute does not
    // catch it.
    ADB.QXO_RollbackTransaction();
    throw;
  }
}

void TGClass_QueryMethod_ExportGroundDescriptions::Execute(TGClass_Database* ADatabase, TGClass_GQQuery* AGQQuery,
                                                           const QString& ADescriptionTypeDesc) {
  if (!ADatabase || !ADatabase->QXODatabase() || !AGQQuery) return;
  TProgressScope progress(QSM_ExportGroundDesc, AGQQuery->ObjectCount());
  // Without the system structure "EXPQ1QX" there is nothing to export into.
  TQuarloPtr<TGClass_Table> work = ADatabase->TABLE_CreateFromSystemStructure(ExportStructure);
  if (!work) return;
  TQXOBASDatabase& link = *ADatabase->QXODatabase();
  // Only the part before the first colon names the structure and the table: "ABC:1" gives "ABC",
  // and a text without a colon is taken whole. The full text is still needed below to find the
  // layer table.
  const QString structure = ADescriptionTypeDesc.section(u':', 0, 0);
  const QString table = GroundDescriptionExportTableName(structure);
  GroundDescriptionExportPrepareTable(link, table, *work);
  TQuarloPtr<TGClass_DBData_Object> accessPtr = TGClass_DBData_Object::CreateRoot();
  TGClass_DBData_Object& access = *accessPtr;
  for (int i = 0; i < AGQQuery->ObjectCount(); ++i) {
    TGClass_GQResultObject* result = AGQQuery->ObjectAt(i);
    TProgressScope::Step(result->VisName());
    // Leaves between two objects, so no transaction is open at this point.
    if (ActionCancelRequested) break;
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(ADatabase);
    access.OBJECT_LoadData(*ADatabase, *object, result->PRJID(), result->LocationID(), Kinds({2, 18, 19}),
                           TLTO_TabSet());
    const TGClass_ObjectTypeDefinitions* definitions = object->QuarloObjectDefinitions();
    const QString own = definitions ? definitions->GroundDescription_GetObjectStructureDescriptor() : QString();
    // Objects of another structure are passed over before anything is deleted. Missing definitions
    // give an empty text, which never matches, because an empty structure has already raised the
    // error in GroundDescriptionExportTableName.
    if (own.compare(structure, Qt::CaseInsensitive) != 0) continue;
    // A null result is passed on deliberately far: it yields no rows, and the write then clears
    // what the object had in the table.
    auto* borehole = QuarloDynCast<TGClass_UGL_Borehole>(object->TABLES_FindLayerDataClass(ADescriptionTypeDesc));
    GroundDescriptionExportRows(borehole, result->PRJID(), result->LocationID(), *work);
    GroundDescriptionExportWriteObject(link, table, result->PRJID(), result->LocationID(), *work);
  }
}

void TGClass_QueryMethod_ExtractDataSequences::Execute(TGClass_Database* ADatabase, TGClass_GQQuery* AGQQuery) {
  if (!ADatabase || !ADatabase->QXODatabase() || !AGQQuery) return;
  TProgressScope progress(QSM_UnzipDataSequences, AGQQuery->ObjectCount());
  TQXOBASDatabase& link = *ADatabase->QXODatabase();
  TQuarloPtr<TGClass_DBData_Object> accessPtr = TGClass_DBData_Object::CreateRoot();
  TGClass_DBData_Object& access = *accessPtr;
  // The first object's type decides for the whole run; its structures belong to that
  // object's own definitions, so only the value table's descriptor is kept.
  QString values;
  for (int i = 0; i < AGQQuery->ObjectCount(); ++i) {
    TGClass_GQResultObject* result = AGQQuery->ObjectAt(i);
    TProgressScope::Step(result->VisName());
    if (ActionCancelRequested) break;
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(ADatabase);
    access.OBJECT_LoadData(*ADatabase, *object, result->PRJID(), result->LocationID(), Kinds({10, 11}), TLTO_TabSet());
    // The value table's descriptor is set only if both structures are found and the sequence table
    // is a main table.
    if (i == 0) {
      const TGClass_ObjectTypeDefinitions* definitions = object->QuarloObjectDefinitions();
      const TGClass_TableStructure* valueStructure =
          definitions ? definitions->FindObjectTypeCoreStructure(object->ObjectDescriptor(), 11, false, -1) : nullptr;
      const TGClass_TableStructure* sequences =
          definitions ? definitions->FindObjectTypeCoreStructure(object->ObjectDescriptor(), 10, false, -1) : nullptr;
      if (valueStructure && sequences && sequences->Description() && sequences->Description()->IsMainTab())
        values = valueStructure->StructureDescriptor();
    }
    // Can only take effect in the first pass, since the text is not changed after it; the run then
    // ends without writing.
    if (values.isEmpty()) return;
    // Rows are replaced only for an object that holds packed sequences, in one transaction
    // with their rewrite: an object without them keeps its value rows.
    TGClass_Table* valueTable = object->TABLES_FindTableByType(11);
    if (!object->DATASEQ_HasBlobs() || !valueTable) continue;
    link.QXO_BeginTransaction();
    try {
      ADatabase->DATASEQ_DeleteSndData(values, object->ProjectID(), qint32(object->ObjectID()));
      // The rows loaded from the database were just deleted there, so they must be saved as
      // inserts and not as updates of existing records.
      valueTable->TableData()->RecordIDs_SetAllRecordsAsNewInserted();
      access.OBJECT_SaveData(*ADatabase, *object, SaveLOCBit(slo_ExtractDSBlobs));
      link.QXO_CommitTransaction();
    } catch (...) {
      link.QXO_RollbackTransaction();
      throw;
    }
  }
}
