// The object types of a project database in its four system tables (SYS_LOCTYPES,
// SYS_LOCTABS, SYS_LOCTABTY, SYS_LOCSTRS): the object types of the object registry, whether
// a type is registered, the consistency of the four tables, and single-row writes. Every
// value from outside goes in as a bound parameter.
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_TypesAndConsts.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {
const QString kLOCTYPES = QStringLiteral("QUARLO_SYS_LOCTYPES");
const QString kLOCTABS = QStringLiteral("QUARLO_SYS_LOCTABS");
const QString kLOCTABTY = QStringLiteral("QUARLO_SYS_LOCTABTY");
const QString kLOCSTRS = QStringLiteral("QUARLO_SYS_LOCSTRS");
const QString kLOCREG = QStringLiteral("QUARLO_LOC_LOCREG");

QStringList SortedDistinct(const QStringList& AValues) {
  QStringList out = AValues;
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool HasDouble(const QStringList& AValues) { return SortedDistinct(AValues).size() != AValues.size(); }

// Every value of AFrom is among AIn (letter case regarded).
bool AllIn(const QStringList& AFrom, const QStringList& AIn) {
  const QStringList in = SortedDistinct(AIn);
  for (const QString& v : SortedDistinct(AFrom))
    if (!std::binary_search(in.begin(), in.end(), v)) return false;
  return true;
}

// The fields named AColumns of the registered structure (in that order); a field the
// structure lacks is left out.
TQXO_DF_TabDef FieldsOf(const TGClass_TableStructure& AStructure, const QStringList& AColumns) {
  TQXO_DF_TabDef all, out;
  AStructure.FieldDefs()->AssignToDFTabDef(all);
  for (const QString& c : AColumns)
    if (const TQXO_DF_FldEntry* f = all.FindField(c)) out.Add(*f);
  return out;
}

void SetColumn(const TQXO_DF_TabDef& AFields, TQXO_DF_DataRecord& ARecord, const QString& AColumn,
               const QString& AValue) {
  for (int i = 0; i < AFields.Count(); ++i)
    if (SameText(AFields.Items(i)->FldName, AColumn)) {
      if (!AValue.isEmpty()) ARecord.SetStringValue(i, AValue);
      return;
    }
}
}  // namespace

void CheckObjectTypeSystemTableValues(const TObjectTypeSystemTableValues& AValues) {
  if (HasDouble(AValues.LOCTYPES_GEN_DESC))
    throw EQuarloError::CreateResFmt(1904, {AValues.LOCTYPESName, QStringLiteral("GEN_DESC")});
  if (HasDouble(AValues.LOCTABTY_TAB_DESC))
    throw EQuarloError::CreateResFmt(1904, {AValues.LOCTABTYName, QStringLiteral("TAB_DESC")});
  const QString types = QStringLiteral("LOCTYPES"), tabs = QStringLiteral("LOCTABS"),
                tabty = QStringLiteral("LOCTABTY"), strs = QStringLiteral("LOCSTRS");
  if (!AllIn(AValues.LOCTABS_GEN_DESC, AValues.LOCTYPES_GEN_DESC))
    throw EQuarloError::CreateResFmt(1905, {tabs, types});
  if (!AllIn(AValues.LOCTYPES_GEN_DESC, AValues.LOCTABS_GEN_DESC))
    throw EQuarloError::CreateResFmt(1905, {types, tabs});
  if (!AllIn(AValues.LOCTABTY_TAB_DESC, AValues.LOCTABS_TAB_DESC))
    throw EQuarloError::CreateResFmt(1906, {tabty, tabs});
  if (!AllIn(AValues.LOCTABS_TAB_DESC, AValues.LOCTABTY_TAB_DESC))
    throw EQuarloError::CreateResFmt(1906, {tabs, tabty});
  if (!AllIn(AValues.LOCTABTY_TAB_DESC, AValues.LOCSTRS_TAB_DESC))
    throw EQuarloError::CreateResFmt(1906, {tabty, strs});
  if (!AllIn(AValues.LOCSTRS_TAB_DESC, AValues.LOCTABTY_TAB_DESC))
    throw EQuarloError::CreateResFmt(1906, {strs, tabty});
}

void TGClass_Database::OBJECTTYPE_GetObjectTypes(TStringList& AObjectTypesList, const QString& AProjectID) {
  SQL_GetValueList(AProjectID, QStringLiteral("LOC_"), QStringLiteral("LOCREG.LOCTYPE"), QString(), true,
                   AObjectTypesList);
}

bool TGClass_Database::OBJECTTYPE_IsRegisteredInSystemTables(const QString& ADescriptor) {
  TQXOBASDatabase& link = Link();
  // The descriptor goes in as a bound parameter.
  TQXOTable rows;
  rows.FieldDefs.Add({QStringLiteral("GEN_DESC"), quardft_Text, 8, 0, ftString, 0});
  rows.AppendRecord(1)->SetStringValue(0, ADescriptor);
  link.ReadTableContent(QStringLiteral("SELECT COUNT(GEN_DESC) FROM ") + link.QXO_GetSchemaTabName(kLOCTYPES) +
                            QStringLiteral(" WHERE GEN_DESC = :P0"),
                        rows, 0);
  return rows.RecordCount() > 0 && rows.Record(0)->GetStringValue(0).toLongLong() > 0;
}

TObjectTypeSystemTableValues TGClass_Database::OBJECTTYPE_ReadSystemTableValues() {
  TQXOBASDatabase& link = Link();
  TObjectTypeSystemTableValues v;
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
  QStringList columns{QStringLiteral("GEN_DESC"), QStringLiteral("GEN_OPT")};
  // Without a version only the options change; the name and the version stay.
  if (!AVersionStr.isEmpty()) columns << QStringLiteral("GEN_VERS") << QStringLiteral("GEN_NAME");
  const TQXO_DF_TabDef fields = FieldsOf(*s, columns);
  TQXO_DF_DataRecord record;
  SetColumn(fields, record, QStringLiteral("GEN_DESC"), ADescriptor);
  // GEN_OPT is a signed 32-bit column on the servers: the option bits go in as that bit
  // pattern (bit 31 as a negative number) and read back the same through a 32-bit cast.
  SetColumn(fields, record, QStringLiteral("GEN_OPT"), QString::number(qint32(AOptValue)));
  SetColumn(fields, record, QStringLiteral("GEN_VERS"), AVersionStr);
  SetColumn(fields, record, QStringLiteral("GEN_NAME"), AName);
  Link().IDCMD_RecordActionExecute(tecmd_update, &record, kLOCTYPES, QStringLiteral("GEN_DESC"), fields, -1, false);
}

void TGClass_Database::OBJECTTYPE_UpdateLOCREG(const QString& AINVID, qint32 AOptValue) {
  TQXO_DF_TabDef fields;
  fields.Add({QStringLiteral("INVID"), quardft_Text, 38, 0, ftString, 0});
  fields.Add({QStringLiteral("OPT_PARAM"), quardft_Int, 10, 0, ftInteger, 1});
  TQXO_DF_DataRecord record;
  record.SetStringValue(0, AINVID);
  record.SetIntValue(1, AOptValue);
  Link().IDCMD_RecordActionExecute(tecmd_update, &record, kLOCREG, QStringLiteral("INVID"), fields, -1, false);
}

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
    ReRaiseWithDetailRes(e, 2, 5247, {s->StructureDescriptor(), QStringLiteral("SYS_LOCTABS")}, EC_QXO_Error);
  }
}

void TGClass_Database::OBJECTTYPE_LOCTABTY(TExeCmdAction ACmdAction, const TGClass_TableStructure& ANewTableStructure) {
  TGClass_TableStructure* s = DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCTABTY"));
  const TGClass_TableDescription* d = ANewTableStructure.Description();
  if (!d) return;
  const bool removes = ACmdAction == tecmd_update || ACmdAction == tecmd_delete;
  const bool inserts = (ACmdAction == tecmd_insert || ACmdAction == tecmd_update) && s;
  TQXO_DF_TabDef fields;
  if (s) {
    fields = FieldsOf(*s, {QStringLiteral("TAB_DESC"), QStringLiteral("TAB_NAME"), QStringLiteral("TAB_TYPE"),
                           QStringLiteral("TAB_OPT"), QStringLiteral("TAB_TRC"), QStringLiteral("INV_TYPE")});
  } else {
    fields.Add({QStringLiteral("TAB_DESC"), quardft_Text, 8, 0, ftString, 0});
  }
  TQXO_DF_DataRecord record;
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
  if (removes) link.IDCMD_RecordActionCommand(tecmd_delete, &record, set, kLOCTABTY, QStringLiteral("TAB_DESC"), fields, -1, false);
  if (inserts) link.IDCMD_RecordActionCommand(tecmd_insert, &record, set, kLOCTABTY, QStringLiteral("TAB_DESC"), fields, -1, false);
  if (set.CommandSet.empty()) return;
  try {
    link.QXO_ExecuteCommandSet(set);
  } catch (const std::exception& e) {
    if (!inserts) throw;
    ReRaiseWithDetailRes(e, 2, 5247, {s->StructureDescriptor(), QStringLiteral("SYS_LOCTABTY")}, EC_QXO_Error);
  }
}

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
    ReRaiseWithDetailRes(e, 2, 5247, {f.Field_Name(), kLOCSTRS}, EC_QXO_Error);
  }
}
