// The object types of a project database in its four system tables (SYS_LOCTYPES,
// SYS_LOCTABS, SYS_LOCTABTY, SYS_LOCSTRS): the object types of the object registry, whether
// a type is registered, the consistency of the four tables, and single-row writes. Every
// value from outside goes in as a bound parameter.
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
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
  SetColumn(fields, record, QStringLiteral("GEN_OPT"), QString::number(AOptValue));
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
