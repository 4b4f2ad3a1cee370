// The object types of a project database in its four system tables (SYS_LOCTYPES,
// SYS_LOCTABS, SYS_LOCTABTY, SYS_LOCSTRS): the object types of the object registry, whether
// a type is registered, the consistency of the four tables, and single-row writes. Every
// value from outside goes in as a bound parameter.
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_TypesAndConsts.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objecttypes/TG_ObjectType.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {
// These full names go into SQL, after QXO_GetSchemaTabName where a statement is built by hand. The
// registered structures are looked up under the short descriptor instead: LOCTYPES for
// QUARLO_SYS_LOCTYPES.
const QString kLOCTYPES = QStringLiteral("QUARLO_SYS_LOCTYPES");
const QString kLOCTABS = QStringLiteral("QUARLO_SYS_LOCTABS");
const QString kLOCTABTY = QStringLiteral("QUARLO_SYS_LOCTABTY");
const QString kLOCSTRS = QStringLiteral("QUARLO_SYS_LOCSTRS");
const QString kLOCREG = QStringLiteral("QUARLO_LOC_LOCREG");

// std::unique drops only neighbours that are equal, so the sort must come first; AllIn also needs
// the sorted result for its binary search. The comparison regards letter case: "Ab" and "AB" stay
// two values.
QStringList SortedDistinct(const QStringList& AValues) {
  QStringList out = AValues;
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// A shorter distinct list means that a value was there twice: A, B, A has 3 entries but 2 distinct
// ones. An empty list has no double.
bool HasDouble(const QStringList& AValues) { return SortedDistinct(AValues).size() != AValues.size(); }

// Every value of AFrom is among AIn (letter case regarded).
bool AllIn(const QStringList& AFrom, const QStringList& AIn) {
  // Both lists are distinct here, so a value that occurs many times in a column is looked up once.
  // An empty AFrom passes whatever AIn holds.
  const QStringList in = SortedDistinct(AIn);
  for (const QString& v : SortedDistinct(AFrom))
    if (!std::binary_search(in.begin(), in.end(), v)) return false;
  return true;
}

// The fields named AColumns of the registered structure (in that order); a field the
// structure lacks is left out.
TQXO_DF_TabDef FieldsOf(const TGClass_TableStructure& AStructure, const QStringList& AColumns) {
  // FindField points into the local list, so the entry is added by value to the result before that
  // list goes. The positions in the result matter: SetColumn stores a record value under the index
  // of its field here.
  TQXO_DF_TabDef all, out;
  AStructure.FieldDefs()->AssignToDFTabDef(all);
  for (const QString& c : AColumns)
    if (const TQXO_DF_FldEntry* f = all.FindField(c)) out.Add(*f);
  return out;
}

// Finds the column's position by name and stores the value in the record at that position. A
// column that AFields lacks is passed over without an error, and callers rely on this: they set
// columns that FieldsOf may have left out.
void SetColumn(const TQXO_DF_TabDef& AFields, TQXO_DF_DataRecord& ARecord, const QString& AColumn,
               const QString& AValue) {
  for (int i = 0; i < AFields.Count(); ++i)
    if (SameText(AFields.Items(i)->FldName, AColumn)) {
      // An empty value leaves the record's field unset rather than storing an empty string. A
      // record reused for a second row would therefore keep the first row's value wherever the
      // second one is empty.
      if (!AValue.isEmpty()) ARecord.SetStringValue(i, AValue);
      return;
    }
}
// OBJECTTYPE_InsertLOCSTRS spells out the same 13 columns itself. A new column has to go into both
// lists and also needs a SetColumn call in AddLOCSTRSInserts and in OBJECTTYPE_InsertLOCSTRS.
QStringList LOCSTRSColumns() {
  return {QStringLiteral("TAB_DESC"),  QStringLiteral("FIELD_NAME"), QStringLiteral("FIELD_TYPE"),
          QStringLiteral("FIELD_LEN"), QStringLiteral("FIELD_DEC"),  QStringLiteral("FIELD_CNT"),
          QStringLiteral("FIELD_OPT"), QStringLiteral("FIELD_LONG"), QStringLiteral("FIELD_DIC"),
          QStringLiteral("FIELD_GRP"), QStringLiteral("FIELD_UNIT"), QStringLiteral("FIELD_FMT"),
          QStringLiteral("FIELD_DEF")};
}

// One insert of a SYS_LOCSTRS row per field of S, FIELD_CNT as the field holds it.
void AddLOCSTRSInserts(TQXOBASDatabase& ALink, TQXO_DF_ExecuteCommandSet& ASet, const TQXO_DF_TabDef& AFields,
                       const TGClass_TableStructure& S) {
  for (int i = 0; i < S.FieldDefs()->Count(); ++i) {
    const TGClass_FieldDef& f = *S.FieldDefs()->Field(i);
    // Each field starts with a fresh record because SetColumn skips empty values: with a shared
    // record, a field without a unit would take the unit of the field before it.
    TQXO_DF_DataRecord r;
    SetColumn(AFields, r, QStringLiteral("TAB_DESC"), S.StructureDescriptor());
    SetColumn(AFields, r, QStringLiteral("FIELD_NAME"), f.Field_Name());
    SetColumn(AFields, r, QStringLiteral("FIELD_TYPE"), f.Field_Type());
    SetColumn(AFields, r, QStringLiteral("FIELD_LEN"), QString::number(f.Field_Len()));
    SetColumn(AFields, r, QStringLiteral("FIELD_DEC"), QString::number(f.Field_Dec()));
    SetColumn(AFields, r, QStringLiteral("FIELD_CNT"), QString::number(f.Field_Cnt()));
    // The unsigned option bits are written as a signed number: 0x80000000 becomes -2147483648.
    SetColumn(AFields, r, QStringLiteral("FIELD_OPT"), QString::number(qint32(f.Field_Opt())));
    SetColumn(AFields, r, QStringLiteral("FIELD_LONG"), f.Field_Long());
    SetColumn(AFields, r, QStringLiteral("FIELD_DIC"), f.Field_Dic());
    SetColumn(AFields, r, QStringLiteral("FIELD_GRP"), f.Field_Grp());
    SetColumn(AFields, r, QStringLiteral("FIELD_UNIT"), f.Field_Unit());
    SetColumn(AFields, r, QStringLiteral("FIELD_FMT"), f.Field_Fmt());
    SetColumn(AFields, r, QStringLiteral("FIELD_DEF"), f.Field_Def());
    // This only appends the insert to ASet; nothing reaches the database until the caller passes
    // the set to QXO_ExecuteCommandSet.
    ALink.IDCMD_RecordActionCommand(tecmd_insert, &r, ASet, kLOCSTRS, QStringLiteral("TAB_DESC"), AFields, -1, false);
  }
}
}  // namespace

// Replaces all SYS_LOCSTRS rows of one table by the fields that S holds now. S itself is changed
// for the length of the call and put back at its end. Without a registered LOCSTRS structure the
// call does nothing, and a database error goes to the caller as it is.
void TGClass_Database::OBJECTTYPE_RewriteLOCSTRS(TGClass_TableStructure& S) {
  TGClass_TableStructure* registered = DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCSTRS"));
  if (!registered) return;
  TQXOBASDatabase& link = Link();
  const TQXO_DF_TabDef fields = FieldsOf(*registered, LOCSTRSColumns());
  // The rows hold the project-id field as the system tables do.
  S.FieldDefs()->AddFieldPrjID();
  // The destructor takes the project-id field out again on every way out, also when the command
  // set throws. It is set up after the field was added, so a failed add is not undone.
  struct TUndo {
    TGClass_TableStructure& S;
    ~TUndo() { S.FieldDefs()->RemoveFieldPrjID(); }
  } undo{S};
  // The delete and the inserts are one command set: one transaction.
  TQXO_DF_ExecuteCommandSet set;
  // The delete needs just the key column: TAB_DESC selects all field rows of the table at once. It
  // has to enter the set before the inserts, since the new rows carry the same TAB_DESC and would
  // be deleted too.
  TQXO_DF_DataRecord key;
  SetColumn(fields, key, QStringLiteral("TAB_DESC"), S.StructureDescriptor());
  link.IDCMD_RecordActionCommand(tecmd_delete, &key, set, kLOCSTRS, QStringLiteral("TAB_DESC"), fields, -1, false);
  AddLOCSTRSInserts(link, set, fields, S);
  link.QXO_ExecuteCommandSet(set);
}

// Throws at the first rule that is broken. Type and table descriptors must be unique in their own
// tables, and each pair of linked tables must hold the same descriptors. LOCTABS and LOCSTRS may
// repeat a descriptor, because a type has several tables and a table several fields. Four empty
// tables pass.
void CheckObjectTypeSystemTableValues(const TObjectTypeSystemTableValues& AValues) {
  if (HasDouble(AValues.LOCTYPES_GEN_DESC))
    throw EQuarloError::CreateResFmt(1904, {AValues.LOCTYPESName, QStringLiteral("GEN_DESC")});
  if (HasDouble(AValues.LOCTABTY_TAB_DESC))
    throw EQuarloError::CreateResFmt(1904, {AValues.LOCTABTYName, QStringLiteral("TAB_DESC")});
  // The messages about missing descriptors use the short names in the order of the search: the
  // table that holds the value, then the one that lacks it.
  const QString types = QStringLiteral("LOCTYPES"), tabs = QStringLiteral("LOCTABS"),
                tabty = QStringLiteral("LOCTABTY"), strs = QStringLiteral("LOCSTRS");
  // The two directions together demand equal sets. With types A and B in LOCTYPES and only A in
  // LOCTABS, this test passes and the next one throws: a type without any table is an error.
  if (!AllIn(AValues.LOCTABS_GEN_DESC, AValues.LOCTYPES_GEN_DESC))
    throw EQuarloError::CreateResFmt(1905, {tabs, types});
  if (!AllIn(AValues.LOCTYPES_GEN_DESC, AValues.LOCTABS_GEN_DESC))
    throw EQuarloError::CreateResFmt(1905, {types, tabs});
  // The same pair of tests for tables: a table that no type uses is refused here, and a table that
  // a type uses but LOCTABTY does not describe is refused by the next test.
  if (!AllIn(AValues.LOCTABTY_TAB_DESC, AValues.LOCTABS_TAB_DESC))
    throw EQuarloError::CreateResFmt(1906, {tabty, tabs});
  if (!AllIn(AValues.LOCTABS_TAB_DESC, AValues.LOCTABTY_TAB_DESC))
    throw EQuarloError::CreateResFmt(1906, {tabs, tabty});
  // A table without a single field row fails here; field rows left over from a table that LOCTABTY
  // no longer has fail in the test after it.
  if (!AllIn(AValues.LOCTABTY_TAB_DESC, AValues.LOCSTRS_TAB_DESC))
    throw EQuarloError::CreateResFmt(1906, {tabty, strs});
  if (!AllIn(AValues.LOCSTRS_TAB_DESC, AValues.LOCTABTY_TAB_DESC))
    throw EQuarloError::CreateResFmt(1906, {strs, tabty});
}

void TGClass_Database::OBJECTTYPE_GetObjectTypes(TStringList& AObjectTypesList, const QString& AProjectID) {
  // The types come from the LOCTYPE column of LOCREG, within the given project. That is another
  // question than OBJECTTYPE_IsRegisteredInSystemTables asks, which looks at the LOCTYPES system
  // table.
  SQL_GetValueList(AProjectID, QStringLiteral("LOC_"), QStringLiteral("LOCREG.LOCTYPE"), QString(), true,
                   AObjectTypesList);
}

bool TGClass_Database::OBJECTTYPE_IsRegisteredInSystemTables(const QString& ADescriptor) {
  TQXOBASDatabase& link = Link();
  // The descriptor goes in as a bound parameter.
  TQXOTable rows;
  // One table serves both ways: its single record carries the value for :P0 into the call, and
  // afterwards record 0 is read as the result row.
  rows.FieldDefs.Add({QStringLiteral("GEN_DESC"), quardft_Text, 8, 0, ftString, 0});
  rows.AppendRecord(1)->SetStringValue(0, ADescriptor);
  link.ReadTableContent(QStringLiteral("SELECT COUNT(GEN_DESC) FROM ") + link.QXO_GetSchemaTabName(kLOCTYPES) +
                            QStringLiteral(" WHERE GEN_DESC = :P0"),
                        rows, 0);
  // The count is read as text and converted. No row, a zero or a text that is not a number all
  // give false.
  return rows.RecordCount() > 0 && rows.Record(0)->GetStringValue(0).toLongLong() > 0;
}

// Reads the five descriptor columns as they stand, without DISTINCT, because
// CheckObjectTypeSystemTableValues has to see the doubles. The two LOCTABS columns come from
// separate SELECTs without an order, so entries with the same index need not belong to the same
// row.
TObjectTypeSystemTableValues TGClass_Database::OBJECTTYPE_ReadSystemTableValues() {
  TQXOBASDatabase& link = Link();
  TObjectTypeSystemTableValues v;
  // Only LOCTYPES and LOCTABTY need their full names here, as these two are tested for doubles and
  // named in that message.
  v.LOCTYPESName = link.QXO_GetSchemaTabName(kLOCTYPES);
  v.LOCTABTYName = link.QXO_GetSchemaTabName(kLOCTABTY);
  auto read = [&](const QString& ATable, const QString& AColumn) {
    TStringList list;
    link.ReadFieldValues(QStringLiteral("SELECT ") + AColumn + QStringLiteral(" FROM ") +
                             link.QXO_GetSchemaTabName(ATable),
                         list);
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out.append(list[i]);
    return out;
  };
  v.LOCTYPES_GEN_DESC = read(kLOCTYPES, QStringLiteral("GEN_DESC"));
  v.LOCTABTY_TAB_DESC = read(kLOCTABTY, QStringLiteral("TAB_DESC"));
  v.LOCTABS_GEN_DESC = read(kLOCTABS, QStringLiteral("GEN_DESC"));
  v.LOCTABS_TAB_DESC = read(kLOCTABS, QStringLiteral("TAB_DESC"));
  v.LOCSTRS_TAB_DESC = read(kLOCSTRS, QStringLiteral("TAB_DESC"));
  return v;
}

// An error while reading and a broken rule both leave as a data structure error with message 1907
// added to the detail of the first exception.
void TGClass_Database::OBJECTTYPE_CheckSystemTables() {
  try {
    CheckObjectTypeSystemTableValues(OBJECTTYPE_ReadSystemTableValues());
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, 1907, {}, EC_DataStructureError);
  }
}

void TGClass_Database::OBJECTTYPE_UpdateLOCTYPES(const QString& ADescriptor, quint32 AOptValue,
                                                 const QString& AVersionStr, const QString& AName) {
  TGClass_TableStructure* s = DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCTYPES"));
  if (!s) return;
  // GEN_DESC is always among the columns because it is the key that finds the row to update.
  QStringList columns{QStringLiteral("GEN_DESC"), QStringLiteral("GEN_OPT")};
  // Without a version only the options change; the name and the version stay.
  if (!AVersionStr.isEmpty()) columns << QStringLiteral("GEN_VERS") << QStringLiteral("GEN_NAME");
  const TQXO_DF_TabDef fields = FieldsOf(*s, columns);
  TQXO_DF_DataRecord record;
  SetColumn(fields, record, QStringLiteral("GEN_DESC"), ADescriptor);
  // GEN_OPT is a signed 32-bit column on the servers: the option bits go in as that bit
  // pattern (bit 31 as a negative number) and read back the same through a 32-bit cast.
  SetColumn(fields, record, QStringLiteral("GEN_OPT"), QString::number(qint32(AOptValue)));
  // When the version is empty, GEN_VERS and GEN_NAME are not in the field list, so SetColumn drops
  // both values here and a name passed without a version has no effect.
  SetColumn(fields, record, QStringLiteral("GEN_VERS"), AVersionStr);
  SetColumn(fields, record, QStringLiteral("GEN_NAME"), AName);
  Link().IDCMD_RecordActionExecute(tecmd_update, &record, kLOCTYPES, QStringLiteral("GEN_DESC"), fields, -1, false);
}

void TGClass_Database::OBJECTTYPE_UpdateLOCREG(const QString& AINVID, qint32 AOptValue) {
  // The two fields are described by hand, so no registered structure is needed. The record is
  // filled by position: 0 is INVID, the key of the update, and 1 is OPT_PARAM, in the order of the
  // Add calls.
  TQXO_DF_TabDef fields;
  fields.Add({QStringLiteral("INVID"), quardft_Text, 38, 0, ftString, 0});
  fields.Add({QStringLiteral("OPT_PARAM"), quardft_Int, 10, 0, ftInteger, 1});
  TQXO_DF_DataRecord record;
  record.SetStringValue(0, AINVID);
  record.SetIntValue(1, AOptValue);
  Link().IDCMD_RecordActionExecute(tecmd_update, &record, kLOCREG, QStringLiteral("INVID"), fields, -1, false);
}

// Links one table to one object type. The two descriptors are not compared with the other system
// tables here; OBJECTTYPE_CheckSystemTables does that for the tables as a whole. Without a
// registered LOCTABS structure nothing is written.
void TGClass_Database::OBJECTTYPE_InsertLOCTABS(const QString& AObjectTypeDesc, const QString& ATabDesc) {
  TGClass_TableStructure* s = DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCTABS"));
  if (!s) return;
  const TQXO_DF_TabDef fields = FieldsOf(*s, {QStringLiteral("GEN_DESC"), QStringLiteral("TAB_DESC")});
  TQXO_DF_DataRecord record;
  SetColumn(fields, record, QStringLiteral("GEN_DESC"), AObjectTypeDesc);
  SetColumn(fields, record, QStringLiteral("TAB_DESC"), ATabDesc);
  try {
    Link().IDCMD_RecordActionExecute(tecmd_insert, &record, kLOCTABS, QStringLiteral("GEN_DESC"), fields, -1, false);
  } catch (const std::exception& e) {
    // The new exception names the structure and the system table, and keeps the database's own
    // error as detail.
    ReRaiseWithDetailRes(e, 2, 5247, {s->StructureDescriptor(), QStringLiteral("SYS_LOCTABS")}, EC_QXO_Error);
  }
}

// Writes or removes the LOCTABTY row of one table. An update is carried out as a delete followed
// by an insert of the full row, so there is no need to find out which columns differ.
void TGClass_Database::OBJECTTYPE_LOCTABTY(TExeCmdAction ACmdAction, const TGClass_TableStructure& ANewTableStructure) {
  TGClass_TableStructure* s = DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCTABTY"));
  const TGClass_TableDescription* d = ANewTableStructure.Description();
  if (!d) return;
  // An update sets both flags, an insert or a delete just one. An insert also needs the registered
  // structure for its columns, whereas the delete can do without it.
  const bool removes = ACmdAction == tecmd_update || ACmdAction == tecmd_delete;
  const bool inserts = (ACmdAction == tecmd_insert || ACmdAction == tecmd_update) && s;
  TQXO_DF_TabDef fields;
  if (s) {
    fields = FieldsOf(*s, {QStringLiteral("TAB_DESC"), QStringLiteral("TAB_NAME"), QStringLiteral("TAB_TYPE"),
                           QStringLiteral("TAB_OPT"), QStringLiteral("TAB_TRC"), QStringLiteral("INV_TYPE")});
  } else {
    // The key column alone is enough for a delete, so a row can be removed even when LOCTABTY has
    // no registered structure.
    fields.Add({QStringLiteral("TAB_DESC"), quardft_Text, 8, 0, ftString, 0});
  }
  TQXO_DF_DataRecord record;
  // With the one-column field list, SetColumn takes the descriptor and passes over the other five
  // values.
  SetColumn(fields, record, QStringLiteral("TAB_DESC"), d->Tab_Desc());
  SetColumn(fields, record, QStringLiteral("TAB_NAME"), d->DisplayNameCLDefault());
  SetColumn(fields, record, QStringLiteral("TAB_TYPE"), QString::number(d->Tab_Type()));
  SetColumn(fields, record, QStringLiteral("TAB_OPT"), QString::number(d->Tab_Opt()));
  SetColumn(fields, record, QStringLiteral("TAB_TRC"), QString::number(d->Tab_Language()));
  SetColumn(fields, record, QStringLiteral("INV_TYPE"), d->Tab_InvestigationType());
  // The delete and the insert of an update run as one command set, in one transaction: a
  // failed insert leaves the old row in place.
  TQXOBASDatabase& link = Link();
  TQXO_DF_ExecuteCommandSet set;
  // The delete must come first in the set: both commands have the same TAB_DESC, and in the other
  // order the delete would remove the row just inserted.
  if (removes) link.IDCMD_RecordActionCommand(tecmd_delete, &record, set, kLOCTABTY, QStringLiteral("TAB_DESC"), fields, -1, false);
  if (inserts) link.IDCMD_RecordActionCommand(tecmd_insert, &record, set, kLOCTABTY, QStringLiteral("TAB_DESC"), fields, -1, false);
  // An action that is neither insert, update nor delete ends here without touching the database,
  // as does an insert without a registered structure.
  if (set.CommandSet.empty()) return;
  try {
    link.QXO_ExecuteCommandSet(set);
  } catch (const std::exception& e) {
    // A set that only deletes passes its error on unchanged. The test also protects the next line:
    // inserts is true only when s is not null, and the message reads s.
    if (!inserts) throw;
    ReRaiseWithDetailRes(e, 2, 5247, {s->StructureDescriptor(), QStringLiteral("SYS_LOCTABTY")}, EC_QXO_Error);
  }
}

// Writes the row of a single field. In contrast to AddLOCSTRSInserts, which takes the counter as
// the field holds it, this method adds 1: a field with counter 0 is stored as FIELD_CNT 1.
void TGClass_Database::OBJECTTYPE_InsertLOCSTRS(const QString& ATableDesc, const TGClass_FieldDef& ANewFieldDef) {
  TGClass_TableStructure* s = DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCSTRS"));
  if (!s) return;
  // The field name later names a column of the data table: it must be an SQL name.
  if (!IsValidSQLIdentifier(ANewFieldDef.Field_Name()))
    throw EQuarloError::CreateResFmt(30041, {ANewFieldDef.Field_Name()}, EC_DataStructureError);
  const TQXO_DF_TabDef fields =
      FieldsOf(*s, {QStringLiteral("TAB_DESC"), QStringLiteral("FIELD_NAME"), QStringLiteral("FIELD_TYPE"),
                    QStringLiteral("FIELD_LEN"), QStringLiteral("FIELD_DEC"), QStringLiteral("FIELD_CNT"),
                    QStringLiteral("FIELD_OPT"), QStringLiteral("FIELD_LONG"), QStringLiteral("FIELD_DIC"),
                    QStringLiteral("FIELD_GRP"), QStringLiteral("FIELD_UNIT"), QStringLiteral("FIELD_FMT"),
                    QStringLiteral("FIELD_DEF")});
  const TGClass_FieldDef& f = ANewFieldDef;
  TQXO_DF_DataRecord record;
  SetColumn(fields, record, QStringLiteral("TAB_DESC"), ATableDesc);
  SetColumn(fields, record, QStringLiteral("FIELD_NAME"), f.Field_Name());
  SetColumn(fields, record, QStringLiteral("FIELD_TYPE"), f.Field_Type());
  SetColumn(fields, record, QStringLiteral("FIELD_LEN"), QString::number(f.Field_Len()));
  SetColumn(fields, record, QStringLiteral("FIELD_DEC"), QString::number(f.Field_Dec()));
  // Stored counted from 1.
  SetColumn(fields, record, QStringLiteral("FIELD_CNT"), QString::number(int(f.Field_Cnt()) + 1));
  // The option bits as the signed 32-bit pattern of the column.
  SetColumn(fields, record, QStringLiteral("FIELD_OPT"), QString::number(qint32(f.Field_Opt())));
  SetColumn(fields, record, QStringLiteral("FIELD_LONG"), f.Field_Long());
  SetColumn(fields, record, QStringLiteral("FIELD_DIC"), f.Field_Dic());
  SetColumn(fields, record, QStringLiteral("FIELD_GRP"), f.Field_Grp());
  SetColumn(fields, record, QStringLiteral("FIELD_UNIT"), f.Field_Unit());
  SetColumn(fields, record, QStringLiteral("FIELD_FMT"), f.Field_Fmt());
  SetColumn(fields, record, QStringLiteral("FIELD_DEF"), f.Field_Def());
  try {
    Link().IDCMD_RecordActionExecute(tecmd_insert, &record, kLOCSTRS, QStringLiteral("TAB_DESC"), fields, -1, false);
  } catch (const std::exception& e) {
    // The message names the field, so that with several calls in a row it is clear which one
    // failed.
    ReRaiseWithDetailRes(e, 2, 5247, {f.Field_Name(), kLOCSTRS}, EC_QXO_Error);
  }
}

// --- reserved column names

namespace {
// Words the servers refuse as plain column names, beyond the system's own list.
const QStringList& MariaDBReservedWords() {
  // Built once, at the first call. The pieces are joined by the compiler and split at single
  // spaces, so each piece but the last must end with a space: without it, CALL and CASCADE would
  // become the one word CALLCASCADE. A space after the last word would add an empty entry.
  static const QStringList words = QStringLiteral(
      "ACCESSIBLE ADD ALL ALTER ANALYZE AND AS ASC ASENSITIVE BEFORE BETWEEN BIGINT BINARY BLOB BOTH BY CALL "
      "CASCADE CASE CHANGE CHAR CHARACTER CHECK COLLATE COLUMN CONDITION CONSTRAINT CONTINUE CONVERT CREATE "
      "CROSS CURRENT_DATE CURRENT_ROLE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR DATABASE DATABASES "
      "DAY_HOUR DAY_MICROSECOND DAY_MINUTE DAY_SECOND DEC DECIMAL DECLARE DEFAULT DELAYED DELETE DESC DESCRIBE "
      "DETERMINISTIC DISTINCT DISTINCTROW DIV DOUBLE DROP DUAL EACH ELSE ELSEIF ENCLOSED ESCAPED EXCEPT EXISTS "
      "EXIT EXPLAIN FALSE FETCH FLOAT FLOAT4 FLOAT8 FOR FORCE FOREIGN FROM FULLTEXT GRANT GROUP HAVING "
      "HIGH_PRIORITY HOUR_MICROSECOND HOUR_MINUTE HOUR_SECOND IF IGNORE IN INDEX INFILE INNER INOUT INSENSITIVE "
      "INSERT INT INT1 INT2 INT3 INT4 INT8 INTEGER INTERSECT INTERVAL INTO IS ITERATE JOIN KEY KEYS KILL LEADING "
      "LEAVE LEFT LIKE LIMIT LINEAR LINES LOAD LOCALTIME LOCALTIMESTAMP LOCK LONG LONGBLOB LONGTEXT LOOP "
      "LOW_PRIORITY MATCH MAXVALUE MEDIUMBLOB MEDIUMINT MEDIUMTEXT MIDDLEINT MINUTE_MICROSECOND MINUTE_SECOND "
      "MOD MODIFIES NATURAL NOT NO_WRITE_TO_BINLOG NULL NUMERIC OFFSET ON OPTIMIZE OPTION OPTIONALLY OR ORDER OUT "
      "OUTER OUTFILE OVER PARTITION PRECISION PRIMARY PROCEDURE PURGE RANGE READ READS READ_WRITE REAL "
      "RECURSIVE REFERENCES REGEXP RELEASE RENAME REPEAT REPLACE REQUIRE RESIGNAL RESTRICT RETURN RETURNING "
      "REVOKE RIGHT RLIKE ROWS SCHEMA SCHEMAS SECOND_MICROSECOND SELECT SENSITIVE SEPARATOR SET SHOW SIGNAL "
      "SMALLINT SPATIAL SPECIFIC SQL SQLEXCEPTION SQLSTATE SQLWARNING SSL STARTING STRAIGHT_JOIN TABLE TERMINATED "
      "THEN TINYBLOB TINYINT TINYTEXT TO TRAILING TRIGGER TRUE UNDO UNION UNIQUE UNLOCK UNSIGNED UPDATE USAGE USE "
      "USING UTC_DATE UTC_TIME UTC_TIMESTAMP VALUES VARBINARY VARCHAR VARCHARACTER VARYING WHEN WHERE WHILE "
      "WINDOW WITH WRITE XOR YEAR_MONTH ZEROFILL")
                                     .split(u' ');
  return words;
}
// Same form and same rule for the spaces as in the list above. Words that occur in both lists do
// no harm, since the search asks only whether any list has the name.
const QStringList& PostgreSQLReservedWords() {
  static const QStringList words = QStringLiteral(
      "ALL ANALYSE ANALYZE AND ANY ARRAY AS ASC ASYMMETRIC AUTHORIZATION BINARY BOTH CASE CAST CHECK COLLATE "
      "COLLATION COLUMN CONCURRENTLY CONSTRAINT CREATE CROSS CURRENT_CATALOG CURRENT_DATE CURRENT_ROLE "
      "CURRENT_SCHEMA CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER DEFAULT DEFERRABLE DESC DISTINCT DO ELSE END "
      "EXCEPT FALSE FETCH FOR FOREIGN FREEZE FROM FULL GRANT GROUP HAVING ILIKE IN INITIALLY INNER INTERSECT INTO "
      "IS ISNULL JOIN LATERAL LEADING LEFT LIKE LIMIT LOCALTIME LOCALTIMESTAMP NATURAL NOT NOTNULL NULL OFFSET ON "
      "ONLY OR ORDER OUTER OVERLAPS PLACING PRIMARY REFERENCES RETURNING RIGHT SELECT SESSION_USER SIMILAR SOME "
      "SYMMETRIC TABLE TABLESAMPLE THEN TO TRAILING TRUE UNION UNIQUE USER USING VARIADIC VERBOSE WHEN WHERE "
      "WINDOW WITH")
                                     .split(u' ');
  return words;
}
const QStringList& SQLiteReservedWords() {
  static const QStringList words = QStringLiteral(
      "ADD ALL ALTER AND AS AUTOINCREMENT BETWEEN CASE CHECK COLLATE COMMIT CONSTRAINT CREATE DEFAULT DEFERRABLE "
      "DELETE DISTINCT DROP ELSE ESCAPE EXCEPT EXISTS FOREIGN FROM GROUP HAVING IN INDEX INSERT INTERSECT INTO IS "
      "ISNULL JOIN LIMIT NOT NOTNULL NULL ON OR ORDER PRIMARY REFERENCES SELECT SET TABLE THEN "
      "TO TRANSACTION UNION UNIQUE UPDATE USING VALUES WHEN WHERE")
                                     .split(u' ');
  return words;
}
// A plain search through the list is enough for the few names checked at a time. SameText decides
// what counts as equal.
bool InList(const QStringList& AWords, const QString& AName) {
  for (const QString& w : AWords)
    if (SameText(w, AName)) return true;
  return false;
}
}  // namespace

// A name is reserved as soon as one of the three servers refuses it, whichever server the project
// uses. ILIKE is only in the PostgreSQL list and AUTOINCREMENT only in the SQLite list, yet both
// are refused everywhere.
bool IsReservedColumnName(const QString& AName) {
  return InList(MariaDBReservedWords(), AName) || InList(PostgreSQLReservedWords(), AName) ||
         InList(SQLiteReservedWords(), AName);
}

// To be called before a name goes into a DDL statement, where a column name cannot be a bound
// parameter. The form is tested first, so the message about a reserved word is given only for a
// name that is otherwise valid.
void CheckDDLColumnName(const QString& AName) {
  if (!IsValidSQLIdentifier(AName)) throw EQuarloError::CreateResFmt(30041, {AName}, EC_DataStructureError);
  if (IsReservedColumnName(AName))
    throw EQuarloError::CreateResFmt(QX_ReservedColumnName, {AName}, EC_DataStructureError);
}

// --- loading the object types

void TGClass_Database::OBJECTTYPE_LoadSystemData(const QString& APathRoot, bool ACallFromLTPCreator) {
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  // Shared copies of the definitions go before new content is loaded, so that none of them stays
  // behind with the old state.
  if (definitions) definitions->DropSharedCopies();
  try {
    TQXOBASDatabase& link = Link();
    // The four tables, each with the columns of its registered structure.
    auto read = [&](const char* ATable, const QString& AOrder) {
      // The new table takes its fields from the registered structure, and a table name without one
      // is an error here, not an empty result.
      auto table = TGClass_Table::CreateRoot();
      const QString name = QString::fromLatin1(ATable);
      if (!TABLE_SetStructureFromDatabaseStructure(name, *table))
        throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {name}, EC_DataStructureError);
      // The columns are listed one by one in the order of the structure, so a field index of the
      // structure is also the index for GetValue, whatever order the server keeps its columns in.
      QStringList columns;
      const TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
      for (int i = 0; i < fields->Count(); ++i) columns << fields->GetFieldName(i);
      QString sql;
      // The table name is the root plus the short name: QUARLO_SYS_ and LOCTYPES give
      // QUARLO_SYS_LOCTYPES. The structure lookup above uses the short name alone.
      link.QXO_CreateSimpleSelect(APathRoot + name, false, columns.join(u','), QString(), AOrder, sql);
      TableDB_ReadTableContent(link, sql, *table, 0);
      return table;
    };
    // Types are added in the order of the rows read, so this sort makes them enter the definitions
    // by name.
    auto types = read("LOCTYPES", QStringLiteral("GEN_NAME"));
    auto tabty = read("LOCTABTY", QString());
    auto tabs = read("LOCTABS", QString());
    // The order by FIELD_CNT is needed: the loop below appends the fields in the order of these
    // rows, and nothing sorts them afterwards in this method.
    auto strs = read("LOCSTRS", QStringLiteral("TAB_DESC,FIELD_CNT"));
    // Collects one column over all rows, doubles included, in the form that the consistency check
    // takes.
    auto column = [](const TGClass_Table& ATable, const char* AField) {
      QStringList out;
      const int index = ATable.TableStructure()->FieldDefs()->FindFieldIndex(QString::fromLatin1(AField));
      for (TGClass_Record* r : ItemsOf<TGClass_Record>(ATable.GetTableData())) out << r->GetValue(index);
      return out;
    };
    // The same rules as in OBJECTTYPE_CheckSystemTables, applied to the rows already in memory
    // instead of a second read. The check runs before the first type is added, so tables that
    // contradict each other add nothing to the definitions.
    TObjectTypeSystemTableValues values;
    values.LOCTYPESName = link.QXO_GetSchemaTabName(APathRoot + QStringLiteral("LOCTYPES"));
    values.LOCTABTYName = link.QXO_GetSchemaTabName(APathRoot + QStringLiteral("LOCTABTY"));
    values.LOCTYPES_GEN_DESC = column(*types, "GEN_DESC");
    values.LOCTABTY_TAB_DESC = column(*tabty, "TAB_DESC");
    values.LOCTABS_GEN_DESC = column(*tabs, "GEN_DESC");
    values.LOCTABS_TAB_DESC = column(*tabs, "TAB_DESC");
    values.LOCSTRS_TAB_DESC = column(*strs, "TAB_DESC");
    CheckObjectTypeSystemTableValues(values);

    const TGClass_FieldDefs* typeFields = types->TableStructure()->FieldDefs();
    const int genName = typeFields->FindFieldIndex(QStringLiteral("GEN_NAME"));
    const int genOpt = typeFields->FindFieldIndex(QStringLiteral("GEN_OPT"));
    const int genVers = typeFields->FindFieldIndex(QStringLiteral("GEN_VERS"));
    for (TGClass_Record* row : ItemsOf<TGClass_Record>(types->GetTableData())) {
      // Index 0 is the type descriptor: this code relies on GEN_DESC being the first field of the
      // LOCTYPES structure. The tables below rely on their first field in the same way.
      const QString descriptor = row->GetValue(0);
      TGClass_ObjectType* t = definitions->GetObjectTypes()->AddObjectType(descriptor);
      if (TGClass_LocalizeStrings* names = t->DisplayName_LocalizeStrings())
        names->SetString(gstr_automatic, row->GetValue(genName));
      // The way over 64 bits accepts both forms of the bit pattern: -1 and 4294967295 both give
      // 0xFFFFFFFF. A direct conversion to a signed 32-bit number would reject the second.
      t->SetOptions(quint32(row->GetValue(genOpt).toLongLong()));
      // The version is optional: it is read only if the database has the column and the structure
      // read here has it too.
      if (FLOCTYPESField_GENVERS >= 0 && genVers >= 0) t->PrepareVersionStrFromDB(row->GetValue(genVers));
      QStringList tables;
      // Picks this type's rows from the LOCTABS rows, with the type in field 0 and the table in
      // field 1. The type keeps just the table descriptors; the structures themselves are added
      // once per table in the loop further down.
      for (TGClass_Record* link2 : ItemsOf<TGClass_Record>(tabs->GetTableData())) {
        if (!SameText(link2->GetValue(0), descriptor)) continue;
        const QString tab = link2->GetValue(1);
        // A blank table descriptor stops the whole load, since no structure could be found for it
        // later.
        if (tab.trimmed().isEmpty()) throw EQuarloError::CreateResFmt(1886, {descriptor}, EC_DataStructureError);
        tables << tab;
      }
      t->SetCoreTableDescriptors(tables);
    }
    const TGClass_FieldDefs* tabFields = tabty->TableStructure()->FieldDefs();
    auto at = [&](const char* AName) { return tabFields->FindFieldIndex(QString::fromLatin1(AName)); };
    const int tabName = at("TAB_NAME"), tabType = at("TAB_TYPE"), tabOpt = at("TAB_OPT"), tabTrc = at("TAB_TRC"),
              invType = at("INV_TYPE");
    for (TGClass_Record* row : ItemsOf<TGClass_Record>(tabty->GetTableData())) {
      const QString descriptor = row->GetValue(0);
      // LOCTABTY has no double descriptors after the check above, so each table gets one
      // structure, even when several object types use it.
      TGClass_TableStructure* s = definitions->AddCoreTableStructure(descriptor);
      TGClass_TableDescription* d = s->Description();
      if (TGClass_LocalizeStrings* names = d->DisplayName_LocalizeStrings())
        names->SetString(gstr_automatic, row->GetValue(tabName));
      d->SetTab_Type(quint16(row->GetValueInt(tabType)));
      // Read through 64 bits like the type options, so an option value stored as a negative number
      // keeps its bits.
      d->SetTab_Opt(quint32(row->GetValue(tabOpt).toLongLong()));
      d->SetTab_Language(quint16(row->GetValueInt(tabTrc)));
      d->SetTab_InvestigationType(row->GetValue(invType));
      try {
        for (TGClass_Record* field : ItemsOf<TGClass_Record>(strs->GetTableData())) {
          if (!SameText(field->GetValue(0), descriptor)) continue;
          // The definition is created inside the structure's list first and then filled from the
          // row, so the list's order is the order of the rows.
          TGClass_FieldDef* f = AddItemOf<TGClass_FieldDef>(s->FieldDefs());
          field->BuildFieldDef(*f);
        }
      } catch (const std::exception& e) {
        // A field row that cannot be converted is reported with the table it belongs to; the outer
        // handler then adds message 1907.
        ReRaiseWithDetailRes(e, 2, 1901, {descriptor, APathRoot + QStringLiteral("LOCSTRS")}, EC_DataStructureError);
      }
    }
    // The stored rows contain the project-id field, while the definitions in memory normally work
    // without it. With ACallFromLTPCreator set it stays in. The structure check that follows sees
    // the fields in the form they are left in.
    if (!ACallFromLTPCreator) definitions->RemoveFieldPrjID();
    definitions->CheckObjectTypeStructures();
    // True is the normal state after a load. OBJECTTYPE_WriteSystemTables switches the flag off
    // while it writes and back to true at its end.
    definitions->SetIsNegativeAllowedFlag(true);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, 1907, {}, EC_DataStructureError);
  }
}

void TGClass_Database::OBJECTTYPE_LoadAllSystemData() {
  // Loads from the project's system tables and then adds the system parameters, which those tables
  // do not supply. OBJECTTYPE_Register repeats the second step after it adds a single type.
  OBJECTTYPE_LoadSystemData(QStringLiteral("QUARLO_SYS_"), false);
  ObjectTypeDefinitions()->AddSystemObjectTypeParameters();
}

// --- registering an object type

bool TGClass_Database::OBJECTTYPE_Register(const QString& AObjectTypeDesc,
                                           const TGClass_ObjectTypeDefinitions* ASourceObjectTypeDefinitions,
                                           TObjectTypeRegisterOptions AObjectTypeRegisterOptions,
                                           const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs) {
  // The result tells whether the definitions in memory had to take the type in, either by a reload
  // or by a new registration. An empty descriptor or a type already in the definitions gives
  // false.
  if (AObjectTypeDesc.isEmpty()) return false;
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  definitions->CheckInstallObjectType(AObjectTypeDesc);
  bool result = false;
  if (!definitions->HasObjectType(AObjectTypeDesc, false)) {
    result = true;
    try {
      if (OBJECTTYPE_IsRegisteredInSystemTables(AObjectTypeDesc)) {
        // The definitions are older than the tables: read again.
        definitions->ResetProperties();
        // The reload fills the definitions from the start. It needs the reset before it, as
        // otherwise the types already held would be added a second time.
        OBJECTTYPE_LoadAllSystemData();
      } else {
        // With this option the call may pick up a type that the tables have, but must not create
        // one.
        if (AObjectTypeRegisterOptions & otrop_MustExist)
          throw EQuarloError::CreateResFmt(1911, {AObjectTypeDesc});
        const TGClass_ObjectTypeDefinitions* source =
            ASourceObjectTypeDefinitions ? ASourceObjectTypeDefinitions : SystemObjectTypeDefinitions();
        // The work is done on a copy, because the structure update and
        // OBJECTTYPE_WriteSystemTables both change the definitions they get, and the source is
        // const and may be the system's own set.
        auto copy = QuarloPtrCast<TGClass_ObjectTypeDefinitions>(
            CreateRuntimeClass(TGClass_ObjectTypeDefinitions::StaticClass()));
        if (source) copy->AssignClass(const_cast<TGClass_ObjectTypeDefinitions*>(source));
        if (ASourceObjectTypeDefinitions) copy->CheckStructureUpdate();
        if (!copy->HasObjectType(AObjectTypeDesc, false)) throw EQuarloError::CreateResFmt(1928, {AObjectTypeDesc});
        // The database is written before the definitions in memory change. If the write throws,
        // the type is missing in both and a later call can try again.
        OBJECTTYPE_WriteSystemTables(AObjectTypeDesc, *copy);
        definitions->AddObjectType(*copy, AObjectTypeDesc, false, true);
        definitions->AddSystemObjectTypeParameters();
      }
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 2, 2010, {AObjectTypeDesc}, EC_DataStructureError);
    }
  }
  // Dictionaries are loaded for a type that was already known as well, so a result of false does
  // not mean that the call did nothing. The option is the way to leave them out.
  if (AObjectTypeRegisterOptions & otrop_WithoutLoadingDictionaries) return result;
  DICTIONARY_LoadObjectTypeDictionaries(
      AObjectTypeDesc, (AObjectTypeRegisterOptions & otrop_LoadTabsDictionaries) ? dilopt_LoadTabsDictionaries : 0,
      ALoadTabs, ASkipTabs);
  return result;
}

// Writes one type with its tables and fields to the four system tables. ASource is altered
// meanwhile and must therefore be the caller's own copy. A type that ASource lacks ends the call
// without writing anything.
void TGClass_Database::OBJECTTYPE_WriteSystemTables(const QString& AObjectTypeDesc,
                                                    TGClass_ObjectTypeDefinitions& ASource) {
  const TGClass_ObjectType* type = ASource.FindObjectType(AObjectTypeDesc, false);
  if (!type) return;
  ASource.AddFieldPrjID();
  ASource.SetIsNegativeAllowedFlag(false);
  // Puts ASource back after success and after an exception. The object lives to the end of the
  // method, so the measurement types at the bottom are still added while ASource has the
  // project-id field.
  struct TUndo {
    TGClass_ObjectTypeDefinitions& S;
    ~TUndo() {
      S.RemoveFieldPrjID();
      S.SetIsNegativeAllowedFlag(true);
    }
  } undo{ASource};
  try {
    TQXOBASDatabase& link = Link();
    // The tables already described in LOCTABTY, possibly by another object type. They get neither
    // a second description nor second field rows.
    TStringList existing;
    link.ReadFieldValues(QStringLiteral("SELECT TAB_DESC FROM ") + link.QXO_GetSchemaTabName(kLOCTABTY), existing);
    auto known = [&](const QString& ADesc) {
      for (int i = 0; i < existing.Count(); ++i)
        if (SameText(existing[i], ADesc)) return true;
      return false;
    };
    if (GAction) GAction->SetActionRes(1915);
    // Unlike the single-row methods, which return silently, this raises an error when a structure
    // is missing: a type written to only some of the four tables would fail the consistency check
    // at the next load.
    auto structure = [&](const char* ADesc) {
      TGClass_TableStructure* s = DatabaseStructures()->TableStructureByDescriptor(QString::fromLatin1(ADesc));
      if (!s) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {QString::fromLatin1(ADesc)}, EC_DataStructureError);
      return s;
    };
    const TQXO_DF_TabDef typeFields =
        FieldsOf(*structure("LOCTYPES"), {QStringLiteral("GEN_DESC"), QStringLiteral("GEN_NAME"), QStringLiteral("GEN_OPT"),
                                          QStringLiteral("GEN_VERS")});
    const TQXO_DF_TabDef tabsFields = FieldsOf(*structure("LOCTABS"), {QStringLiteral("GEN_DESC"), QStringLiteral("TAB_DESC")});
    const TQXO_DF_TabDef tabtyFields =
        FieldsOf(*structure("LOCTABTY"), {QStringLiteral("TAB_DESC"), QStringLiteral("TAB_NAME"), QStringLiteral("TAB_TYPE"),
                                          QStringLiteral("TAB_OPT"), QStringLiteral("TAB_TRC"), QStringLiteral("INV_TYPE")});
    const TQXO_DF_TabDef strsFields = FieldsOf(*structure("LOCSTRS"), LOCSTRSColumns());
    // Every column name of a new table is checked before anything is written.
    const QList<TGClass_TableStructure*> structures = ASource.ObjectTypeCoreStructures(AObjectTypeDesc, -1);
    // Tables that are already known are left out, because no field rows are written for them.
    for (const TGClass_TableStructure* s : structures) {
      if (known(s->StructureDescriptor())) continue;
      for (int i = 0; i < s->FieldDefs()->Count(); ++i) {
        const QString name = s->FieldDefs()->GetFieldName(i);
        // The project-id field is the system's own.
        if (SameText(name, QStringLiteral("PRJ_ID"))) continue;
        CheckDDLColumnName(name);
      }
    }
    // One command set: one transaction.
    TQXO_DF_ExecuteCommandSet set;
    TQXO_DF_DataRecord typeRecord;
    SetColumn(typeFields, typeRecord, QStringLiteral("GEN_DESC"), type->Descriptor());
    SetColumn(typeFields, typeRecord, QStringLiteral("GEN_NAME"), type->GetDisplayNameCLDefault());
    // Signed form of the option bits; OBJECTTYPE_LoadSystemData casts them back to unsigned.
    SetColumn(typeFields, typeRecord, QStringLiteral("GEN_OPT"), QString::number(qint32(type->Options())));
    if (FLOCTYPESField_GENVERS >= 0) SetColumn(typeFields, typeRecord, QStringLiteral("GEN_VERS"), type->GetVersionStr());
    link.IDCMD_RecordActionCommand(tecmd_insert, &typeRecord, set, kLOCTYPES, QStringLiteral("GEN_DESC"), typeFields, -1, false);
    // The link row is written for every table of the type, the description and the fields only for
    // new ones. A type with a known table A and a new table B gets one LOCTYPES row, two LOCTABS
    // rows, one LOCTABTY row and the field rows of B.
    for (const TGClass_TableStructure* s : structures) {
      const TGClass_TableDescription* d = s->Description();
      TQXO_DF_DataRecord tabsRecord;
      SetColumn(tabsFields, tabsRecord, QStringLiteral("GEN_DESC"), type->Descriptor());
      SetColumn(tabsFields, tabsRecord, QStringLiteral("TAB_DESC"), s->StructureDescriptor());
      link.IDCMD_RecordActionCommand(tecmd_insert, &tabsRecord, set, kLOCTABS, QStringLiteral("GEN_DESC"), tabsFields, -1, false);
      if (known(s->StructureDescriptor())) continue;
      TQXO_DF_DataRecord r;
      SetColumn(tabtyFields, r, QStringLiteral("TAB_DESC"), s->StructureDescriptor());
      SetColumn(tabtyFields, r, QStringLiteral("TAB_NAME"), d->DisplayNameCLDefault());
      SetColumn(tabtyFields, r, QStringLiteral("TAB_TYPE"), QString::number(d->Tab_Type()));
      SetColumn(tabtyFields, r, QStringLiteral("TAB_OPT"), QString::number(qint32(d->Tab_Opt())));
      SetColumn(tabtyFields, r, QStringLiteral("TAB_TRC"), QString::number(d->Tab_Language()));
      SetColumn(tabtyFields, r, QStringLiteral("INV_TYPE"), d->Tab_InvestigationType());
      link.IDCMD_RecordActionCommand(tecmd_insert, &r, set, kLOCTABTY, QStringLiteral("TAB_DESC"), tabtyFields, -1, false);
      // Marks the table as known for the rest of the loop, so a descriptor that came up again in
      // the list would not get a second LOCTABTY row, which the check for doubles refuses.
      existing.Add(s->StructureDescriptor());
      AddLOCSTRSInserts(link, set, strsFields, *s);
    }
    // Up to here the commands were only collected, so an error in the preparation leaves the
    // database as it was.
    link.QXO_ExecuteCommandSet(set);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, 1909, {AObjectTypeDesc}, EC_QXO_Error);
  }
  // The object type's system data types come with it.
  MEASUREMENTS_AddObjectTypeSystemDataTypes(AObjectTypeDesc);
}

// --- the physical tables of an object type

void TGClass_Database::OBJECTTYPE_CheckObjectTypeLOCTables(const QString& ObjectTypeDesc) {
  // These tables carry the project-id field, so the structures get it for the comparison.
  OBJECTTYPE_CheckPhysicalTables(ObjectTypeDesc, QStringLiteral("QUARLO_LOC_"), true);
}

void TGClass_Database::OBJECTTYPE_CheckObjectTypeADCTables(const QString& ObjectTypeDesc) {
  // These tables are compared without adding the project-id field.
  OBJECTTYPE_CheckPhysicalTables(ObjectTypeDesc, QStringLiteral("QUARLO_ADC_"), false);
}

// Collects the expected tables of the type as DDL commands, runs them as one set and then takes
// the physical data types from the result into the structures. Missing tables are created on the
// way. What was checked once is marked and not checked again.
void TGClass_Database::OBJECTTYPE_CheckPhysicalTables(const QString& AObjectTypeDesc, const QString& APrefix,
                                                      bool AWithPrjID) {
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  if (definitions->ObjectTypeStructuresPhysicalChecked(AObjectTypeDesc)) return;
  TQXOBASDatabase& link = Link();
  if (AWithPrjID) definitions->AddFieldPrjID();
  // Removes the project-id field on every way out, also on an exception, but only if this call
  // added it.
  struct TUndo {
    TGClass_ObjectTypeDefinitions* D;
    bool On;
    ~TUndo() {
      if (On) D->RemoveFieldPrjID();
    }
  } undo{definitions, AWithPrjID};
  // Ties a structure to its commands, so that the results can be assigned after the set has run.
  // The pointers belong to the command set, which must stay alive until the last loop is done.
  // Default and History stay null for a table without them.
  struct TEntry {
    TGClass_TableStructure* S;
    TQXO_DF_DDLCommand* Data = nullptr;
    TQXO_DF_DDLCommand* Default = nullptr;
    TQXO_DF_DDLCommand* History = nullptr;
  };
  QList<TEntry> entries;
  TQXO_DF_DDLCommandSet set;
  // The field definitions are converted into the command's own table definition. After the run,
  // the physical types are read back from that same definition.
  auto add = [&](const QString& AName, const TGClass_FieldDefs& AFields, TCheckTableOptions AOptions) {
    TQXO_DF_DDLCommand* cmd = set.Add();
    cmd->DDLAction = tddl_CheckOrCreate;
    cmd->CommandOptions = AOptions;
    cmd->TableName = AName;
    AFields.AssignToDFTabDef(cmd->TabDef);
    return cmd;
  };
  // Derives the sister tables by changing only the first LOC_: QUARLO_LOC_ABC with DEF_ gives
  // QUARLO_DEF_ABC. The 4 is the length of LOC_. A name without LOC_ comes back unchanged.
  auto replaceFirst = [](const QString& AName, const char* AWith) {
    QString n = AName;
    const qsizetype at = n.indexOf(QStringLiteral("LOC_"), 0, Qt::CaseInsensitive);
    if (at >= 0) n.replace(at, 4, QString::fromLatin1(AWith));
    return n;
  };
  // A table that does not fit raises an exception, but columns in another order are accepted.
  const TCheckTableOptions raising = ctopt(ctopt_RaiseException) | ctopt(ctopt_AllowAlternateOrder);
  for (TGClass_TableStructure* s : definitions->ObjectTypeCoreStructures(AObjectTypeDesc, -1)) {
    // A table shared with another type may have been checked with that type already.
    if (s->StructurePhysicalChecked) continue;
    // The names are tested before the commands run, because a missing table would be created with
    // them. The project-id field is the system's own and is exempt.
    for (int i = 0; i < s->FieldDefs()->Count(); ++i)
      if (!SameText(s->FieldDefs()->GetFieldName(i), QStringLiteral("PRJ_ID"))) CheckDDLColumnName(s->FieldDefs()->GetFieldName(i));
    TEntry e{s};
    const QString dataName = APrefix + s->StructureDescriptor();
    // A class data table does not have the structure's own fields in the database but those of the
    // system structure QUARLOCL. Each such table gets its own copy, because the physical types are
    // stored in it afterwards.
    if (s->Description()->IsClassData()) {
      const TGClass_TableStructure* cl = SharedSystemStructures().GetSystemStructure(QStringLiteral("QUARLOCL"));
      if (!cl) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {QStringLiteral("QUARLOCL")}, EC_DataStructureError);
      s->ClassTableFieldDefs = QuarloPtrCast<TGClass_FieldDefs>(CreateRuntimeClass(TGClass_FieldDefs::StaticClass()));
      s->ClassTableFieldDefs->AssignClass(const_cast<TGClass_FieldDefs*>(cl->FieldDefs()));
      e.Data = add(dataName, *s->ClassTableFieldDefs, raising);
    } else {
      e.Data = add(dataName, *s->FieldDefs(), raising);
    }
    if (s->HasDEFTable()) {
      s->DefaultTableFieldDefs = QuarloPtrCast<TGClass_FieldDefs>(CreateRuntimeClass(TGClass_FieldDefs::StaticClass()));
      s->DefaultTableFieldDefs->AssignClass(s->FieldDefs());
      // The option to raise is left out here: a default table that does not fit must not stop the
      // whole check, and is dealt with after the run.
      e.Default = add(replaceFirst(dataName, "DEF_"), *s->DefaultTableFieldDefs, ctopt(ctopt_AllowAlternateOrder));
    }
    if (s->Description()->HasHistory()) {
      s->HistoryTableFieldDefs = QuarloPtrCast<TGClass_FieldDefs>(CreateRuntimeClass(TGClass_FieldDefs::StaticClass()));
      s->HistoryTableFieldDefs->PrepareForHistory(*s->FieldDefs());
      e.History = add(replaceFirst(dataName, "HIS_"), *s->HistoryTableFieldDefs, raising);
    }
    entries << e;
  }
  if (entries.isEmpty()) return;
  // A data or history table that does not fit throws here, before any structure is marked, so the
  // next call checks all of them again.
  link.QXO_DDLCommandSet(set, {});
  for (TEntry& e : entries) {
    TGClass_TableStructure* s = e.S;
    s->StructurePhysicalChecked = true;
    if (s->ClassTableFieldDefs)
      s->ClassTableFieldDefs->GetPhysDataTypesFromDFTabDef(e.Data->TabDef);
    else
      s->FieldDefs()->GetPhysDataTypesFromDFTabDef(e.Data->TabDef);
    // Has to happen now, while the project-id field is still in the structure; the undo object
    // takes it out when the method ends.
    s->SaveFieldPrjIDIndex();
    if (e.Default) {
      if (e.Default->TabExists && e.Default->StrCheckOK) {
        s->DefaultTableFieldDefs->GetPhysDataTypesFromDFTabDef(e.Default->TabDef);
      } else {
        // Without a fitting table the field definitions go as well, so their presence tells that
        // the default table was found usable by this check.
        s->DefaultTableFieldDefs.reset();
        const QString text = ResStrFmt(10419, {s->StructureDescriptor()}) + u' ' + ResStr(10455);
        // The table is dropped only after an explicit yes. Without dialogs the question is not
        // asked and the table stays as it is; the default button is No.
        const bool recreate = !NoDialogs() && AskMessage(text, ResStr(2210), MsgDlgButtons({mbYes, mbNo}), mbNo,
                                                         mtConfirmation) == mrYes;
        if (recreate) {
          TABLE_DropInDB(e.Default->TableName);
          TQXO_DF_DDLCommandSet again;
          TQXO_DF_DDLCommand* cmd = again.Add();
          // A plain create, since the table was dropped just before; the field definitions come
          // from the structure and not from the rejected result.
          cmd->DDLAction = tddl_Create;
          cmd->CommandOptions = raising;
          cmd->TableName = e.Default->TableName;
          s->FieldDefs()->AssignToDFTabDef(cmd->TabDef);
          link.QXO_DDLCommandSet(again, {});
        }
      }
    }
    if (e.History) s->HistoryTableFieldDefs->GetPhysDataTypesFromDFTabDef(e.History->TabDef);
  }
}

// --- the system data types of a library object type

void TGClass_Database::OBJECTTYPE_UpdateSystemDataTypes(TGClass_ObjectType& ASysObjectType) {
  // Brings the database's measurement data types up to the state of the library's, for the types
  // that the object type names. The first pass adds missing data types and sub types; the second
  // compares the parameters and changes columns, definitions and system rows where needed. Without
  // a library or named types there is nothing to do.
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  const TGClass_StringList* systemTypes = ASysObjectType.SystemDataTypes();
  if (!system || !systemTypes || systemTypes->Count() == 0) return;
  QStringList names;
  for (qsizetype i = 0; i < systemTypes->Count(); ++i) names << systemTypes->GetString(i);
  // All names are tested together before the first change, so a conflict leaves the database and
  // the definitions untouched.
  const QString conflicts = FMeasurementDescription->DataTypes()->HasRootChildError(names, *system->DataTypes());
  if (!conflicts.isEmpty()) throw EQuarloError::CreateResFmt(10483, {conflicts}, EC_DataStructureError);
  TStringList invList;
  ObjectTypeDefinitions()->GetObjectTypeInvTypes(ASysObjectType.Descriptor(), invList);
  QStringList invTypes;
  for (int i = 0; i < invList.Count(); ++i) invTypes << invList[i];
  for (const QString& name : names) {
    TGClass_MeasurementDataType* library = system->DATATYPE_ROOT_FindDataType(name);
    if (!library) continue;
    TGClass_MeasurementDataType* mine = FMeasurementDescription->DATATYPE_ROOT_FindDataType(name);
    // A data type that exists without sub types, while the library's has them, gets them added;
    // one that is missing altogether is added as a new root type. A name that the library does not
    // know is skipped in both passes.
    if (mine && library->INFO_HasSubDataTypes() && !mine->INFO_HasSubDataTypes())
      MEASUREMENTS_COMPLEX_AddSubDataTypes(*library, invTypes);
    else if (!mine)
      MEASUREMENTS_ROOT_AddDataType(*library, 0, invTypes, nullptr);
  }
  TProgressScope progress(ResStr(10473) + QStringLiteral(" [") + ASysObjectType.GetDisplayNameCLDefault() + u']',
             qint32(names.size()));
  TQXOBASDatabase& link = Link();
  for (const QString& name : names) {
    TGClass_MeasurementDataType* library = system->DATATYPE_ROOT_FindDataType(name);
    if (!library) continue;
    if (GAction) GAction->SetActionTxtInc(library->GetDisplayNameCLDefault());
    QList<TGClass_MeasurementDataType*> copies;
    // The comparison works on the individual data types behind a root type, since each of them has
    // its own table and its own parameters.
    library->COMPLEX_GetPointer(copies);
    for (TGClass_MeasurementDataType* C : copies) {
      TGClass_MeasurementDataType* T = FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(C->Descriptor());
      if (!T) continue;
      auto theirs = TGClass_FieldDefs::CreateRoot();
      C->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*theirs, dtfltp_ParametersOnly);
      const QString table = QStringLiteral("QUARLO_MES_") + T->INFO_TableTab01();
      bool changed = false, structure = false;
      auto missing = TGClass_FieldDefs::CreateRoot();
      // The pairs are only noted while the columns are being changed and applied after the loop.
      // If an ALTER fails, the definitions of T therefore still have their old content. The second
      // pointer refers to an entry of theirs, which has to live until then.
      QList<std::pair<TGClass_FieldDef*, const TGClass_FieldDef*>> updated;
      QStringList addedColumns;
      try {
        for (int i = 0; i < theirs->Count(); ++i) {
          const TGClass_FieldDef* F = theirs->Field(i);
          TGClass_FieldDef* G = T->MESPARAM_DATTYPE_FindFieldDef(F->Field_Name());
          if (!G) {
            // Only data types with this option get a change to their table; for the others just
            // the definition is extended. The name check comes first because the name goes into
            // the ALTER statement.
            if (T->Option_SDM()) {
              CheckDDLColumnName(F->Field_Name());
              TQXO_DF_TabDef def;
              // A list with a single field, needed because the conversion to a database field
              // works on whole lists; Items(0) is then the column.
              auto one = TGClass_FieldDefs::CreateRoot();
              AddItemOf<TGClass_FieldDef>(one.get())->AssignClass(const_cast<TGClass_FieldDef*>(F));
              one->AssignToDFTabDef(def);
              link.AlterTableAddField(link.QXO_GetSchemaTabName(table), *def.Items(0));
              addedColumns << F->Field_Name();
            }
            AddItemOf<TGClass_FieldDef>(missing.get())->AssignClass(const_cast<TGClass_FieldDef*>(F));
            changed = true;
            continue;
          }
          // Three outcomes: a difference that concerns the column and can be carried out changes
          // table and definition, one that concerns the definition alone changes no column, and an
          // equal field is left alone.
          if (DB_FieldNeedsUpdate(*G, *F) && DB_CanUpdateField(*G, *F)) {
            if (T->Option_SDM()) {
              TQXO_DF_TabDef def;
              auto one = TGClass_FieldDefs::CreateRoot();
              AddItemOf<TGClass_FieldDef>(one.get())->AssignClass(const_cast<TGClass_FieldDef*>(F));
              one->AssignToDFTabDef(def);
              link.AlterTableModifyField(link.QXO_GetSchemaTabName(table), *def.Items(0));
            }
            updated << std::make_pair(G, F);
            changed = true;
          } else if (DB_FieldNeedsStructureUpdate(*G, *F)) {
            updated << std::make_pair(G, F);
            structure = true;
          }
        }
      } catch (...) {
        // The columns this call added go again (MariaDB commits each ALTER at once).
        for (const QString& column : addedColumns) {
          // A failed drop is swallowed so that the remaining columns are still tried and the
          // caller gets the error that caused all this.
          try {
            link.AlterTableDropField(link.QXO_GetSchemaTabName(table), column);
          } catch (const std::exception&) {
          }
        }
        // The table's columns may have been changed in the meantime, so the cached structure must
        // not be used any further.
        DatabaseStructures()->DeleteTableStructure(T->INFO_TableTab01());
        throw;
      }
      // Nothing differs, so no system rows are rewritten and the cached structure stays.
      if (!changed && !structure) continue;
      // The database's data type keeps its own parameters and numbering: the ones it has take
      // the library's definition under their own identifier, the new ones are numbered above
      // every parameter of this database.
      for (const auto& [G, F] : updated) {
        // AssignClass overwrites the whole definition, so these three values are saved first and
        // set again afterwards. A parameter with identifier 7 here and 3 in the library takes over
        // the library's definition but stays 7, and whatever refers to 7 remains right.
        const qint32 id = G->Param_ID();
        const qint32 cnt = G->Field_Cnt();
        const QString grp = G->Field_Grp();
        G->AssignClass(const_cast<TGClass_FieldDef*>(F));
        G->SetParam_ID(id);
        G->SetField_Cnt(cnt);
        G->SetField_Grp(grp);
      }
      if (missing->Count() > 0) FMeasurementDescription->DATATYPE_COMPLEX_ExtendDataType(*C, *T, missing.get(), nullptr);
      // The system rows are written from T, so this has to follow the changes to its definitions
      // above.
      MEASUREMENTS_MESSTRS(tecmd_update, *T);
      MEASUREMENTS_STFGRP(tecmd_update, *T);
      MEASUREMENTS_INVTYPESTABS(tecmd_update, T->Descriptor());
      // The cached structure still describes the table before the change and is dropped last,
      // after the rows have been updated.
      DatabaseStructures()->DeleteTableStructure(T->INFO_TableTab01());
    }
  }
}
