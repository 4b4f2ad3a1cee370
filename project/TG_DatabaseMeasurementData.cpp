// The measurement data of a project database in the sample registry MES_MESREG and in the
// tables of each data type: whether a data type is registered, counts of values and samples,
// the tables of parameters and of extended values, the sample-registry condition of the
// measurement loader, the field positions of a large-data-model table, deleting by a
// condition and moving measurement data from one INVID to another. Descriptors and INVIDs
// of the statements run here are bound; a condition handed back is built with text literals
// of the connection.
#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_TypesAndConsts.h"
#include "measurements/TG_MeasurementDescription.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_TableStructure.h"

namespace {
const QString kDATTYPES = QStringLiteral("QUARLO_SYS_DATTYPES");
const QString kMESREG = QStringLiteral("QUARLO_MES_MESREG");

// The data type's own tables (without the "MES_" pool): TAB01 and TAB02, or VAL01, TXT01
// and DAT01. The names check the descriptor.
QStringList DataTypeTables(const TGClass_MeasurementDataType& ADataType) {
  if (ADataType.Option_SDM()) return {ADataType.INFO_TableTab01(), ADataType.INFO_TableTab02()};
  return {ADataType.INFO_TableTabVal(), ADataType.INFO_TableTabTxt(), ADataType.INFO_TableTabDat()};
}

// The first column of the rows of a statement whose parameters :P0, :P1 ... are AValues.
QStringList ReadBound(TQXOBASDatabase& ALink, const QString& ASQL, const QStringList& AValues) {
  TQXOTable rows;
  for (int i = 0; i < AValues.size(); ++i)
    rows.FieldDefs.Add({QStringLiteral("P%1").arg(i), quardft_Text, 254, 0, ftString, 0});
  if (rows.FieldDefs.Count() == 0) rows.FieldDefs.Add({QStringLiteral("P0"), quardft_Text, 254, 0, ftString, 0});
  TQXO_DF_DataRecord* r = rows.AppendRecord(1);
  for (int i = 0; i < AValues.size(); ++i) r->SetStringValue(i, AValues[i]);
  ALink.ReadTableContent(ASQL, rows, 0);
  QStringList out;
  for (int i = 0; i < rows.RecordCount(); ++i) out << rows.Record(i)->GetStringValue(0);
  return out;
}

int CountOf(const QStringList& ARows) {
  bool ok = false;
  const int n = ARows.value(0).trimmed().toInt(&ok);
  return ok ? n : 0;
}
}  // namespace

bool TGClass_Database::MEASUREMENTS_DataTypeExist(const QString& DataTypeDesc) {
  TQXOBASDatabase& link = Link();
  return !ReadBound(link,
                    QStringLiteral("SELECT DISTINCT DAT_TYPE FROM ") + link.QXO_GetSchemaTabName(kDATTYPES) +
                        QStringLiteral(" WHERE DAT_TYPE = :P0"),
                    {DataTypeDesc})
              .isEmpty();
}

QString TGClass_Database::MEASUREMENTS_GetParamTableName(const TGClass_MeasurementDataType& DataType,
                                                         const TGClass_FieldDef& FieldDef) const {
  QString table;
  if (DataType.Option_SDM()) {
    table = DataType.INFO_TableTab01();
  } else {
    const QString type = FieldDef.Field_Type();
    table = type == QStringLiteral("N")                                  ? DataType.INFO_TableTabVal()
            : type == QStringLiteral("C") || type == QStringLiteral("M") ? DataType.INFO_TableTabTxt()
                                                                         : DataType.INFO_TableTabDat();
  }
  return TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_") + table);
}

int TGClass_Database::MEASUREMENTS_CountFieldValues(const TGClass_MeasurementDataType& DataType,
                                                    const QString& FieldName) {
  const TGClass_FieldDef* f = DataType.MESPARAM_DATTYPE_FindFieldDef(FieldName);
  if (!f) return 0;
  TQXOBASDatabase& link = Link();
  const QString table = MEASUREMENTS_GetParamTableName(DataType, *f);
  if (DataType.Option_SDM()) {
    CheckSQLIdentifier(f->Field_Name());
    return link.GetRecordCount(table, f->Field_Name(), f->Field_Name() + QStringLiteral(" IS NOT NULL"));
  }
  CheckSQLIdentifier(table);
  return CountOf(ReadBound(link,
                           QStringLiteral("SELECT COUNT(PARAM_DESC) AS VCNT FROM ") + link.QXO_GetSchemaTabName(table) +
                               QStringLiteral(" WHERE PARAM_DESC = :P0"),
                           {f->GetParamDesc(DataType.Descriptor())}));
}

int TGClass_Database::MEASUREMENTS_CountRecords(const TGClass_MeasurementDataType& DataType) {
  TQXOBASDatabase& link = Link();
  return CountOf(ReadBound(link,
                           QStringLiteral("SELECT COUNT(SMPID) AS VCNT FROM ") + link.QXO_GetSchemaTabName(kMESREG) +
                               QStringLiteral(" WHERE DAT_TYPE = :P0"),
                           {DataType.Descriptor()}));
}

int TGClass_Database::MEASUREMENTS_CountRecords(const QString& DataTypeDesc, const QString& InvTypeDesc) {
  TQXOBASDatabase& link = Link();
  return CountOf(ReadBound(link,
                           QStringLiteral("SELECT COUNT(SMPID) AS VCNT FROM ") + link.QXO_GetSchemaTabName(kMESREG) +
                               QStringLiteral(" WHERE INV_TYPE = :P0 AND DAT_TYPE = :P1"),
                           {InvTypeDesc, DataTypeDesc}));
}

QString TGClass_Database::MEASUREMENTS_GetIDConditionMESREG(const QStringList& IDs, const QString& DataTypeDescriptor,
                                                            quint8 MESLoadOptions) const {
  if (IDs.isEmpty()) return QString();
  const TQXOBASDatabase& link = Link();
  QString ids;
  if (MESLoadOptions & mlopt_LoadSMPIds) {
    ids = TGClass_MeasurementDescription::SQL_GetClauselSMPIDList(IDs);
  } else if (link.QXO_StringContainsWildCard(IDs.first())) {
    // Only the first ID is used; one of nothing but wildcards matches every object.
    if (IDs.first() != link.QXO_SingleJoker(16)) ids = QStringLiteral("INVID LIKE ") + link.QXO_QuotedText(IDs.first());
  } else {
    ids = TGClass_MeasurementDescription::SQL_GetClauselINVIDList(IDs, link);
  }
  QString result = QStringLiteral("(DAT_TYPE = ") + link.QXO_QuotedText(DataTypeDescriptor) + u')';
  if (!ids.isEmpty()) result += QStringLiteral(" AND (") + ids + u')';
  return result;
}

void TGClass_Database::MEASUREMENTS_CMD_LDMMapping(const QString& LDMTabName,
                                                   TMesValueExtensionItems& ExtensionItems) const {
  const TGClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(LDMTabName);
  // The caller checks the data type's tables first; a missing one is a clear error, not a crash.
  if (!s) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {LDMTabName}, EC_DataStructureError);
  const TGClass_FieldDefs* f = s->FieldDefs();
  ExtensionItems.INVIDIndex = f->FindFieldIndex(QStringLiteral("INVID"));
  ExtensionItems.SMPIDIndex = f->FindFieldIndex(QStringLiteral("SMPID"));
  ExtensionItems.PARAMDESCIndex = f->FindFieldIndex(QStringLiteral("PARAM_DESC"));
  ExtensionItems.VALUEIndex = f->FindFieldIndex(QStringLiteral("MESVALUE"));
  if (ExtensionItems.VALUEIndex < 0) ExtensionItems.VALUEIndex = f->FindFieldIndex(QStringLiteral("MESTEXT"));
  if (ExtensionItems.VALUEIndex < 0) ExtensionItems.VALUEIndex = f->FindFieldIndex(QStringLiteral("MESDATE"));
  s->PrepareMesValueExtensionItems(ExtensionItems);
}

TGClass_TableStructure* TGClass_Database::MEASUREMENTS_GetExtMesValStructure(const TGClass_MeasurementDataType& DataType,
                                                                             QChar FieldType) const {
  QString table;
  const bool text = FieldType == u'C' || FieldType == u'M';
  if (DataType.Option_LDM()) {
    if (FieldType == u'N')
      table = DataType.INFO_TableTabVal();
    else if (text)
      table = DataType.INFO_TableTabTxt();
    else if (FieldType == u'D')
      table = DataType.INFO_TableTabDat();
  } else if (FieldType == u'N' || text) {
    table = DataType.INFO_TableTab02();
  }
  return table.isEmpty() ? nullptr : FDatabaseStructures->TableStructureByDescriptor(table);
}

TQXO_DF_ExecuteCommand* TGClass_Database::MEASUREMENTS_CMD_DELETEWHERE(TQXO_DF_ExecuteCommandSet& ExecuteCommandSet,
                                                                       const QString& TableName,
                                                                       const QString& Where) const {
  // The table name is checked; an empty condition (every row) is refused.
  Link().DeleteTableData4ECS(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_") + TableName), Where,
                             ExecuteCommandSet);
  return ExecuteCommandSet.CommandSet.back().get();
}

void TGClass_Database::MEASUREMENTS_ROOT_DeleteData(TGClass_MeasurementDataType& RootDataType, const QString& Where) {
  QStringList descriptors;
  RootDataType.INFO_COMPLEX_GetDescriptors(descriptors, true);
  TQXOBASDatabase& link = Link();
  // Sub data types first, the root last.
  for (qsizetype i = descriptors.size() - 1; i >= 0; --i) {
    const TGClass_MeasurementDataType* d = FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(descriptors[i]);
    if (!d) continue;
    TQXO_DF_ExecuteCommandSet set;
    for (const QString& table : DataTypeTables(*d)) MEASUREMENTS_CMD_DELETEWHERE(set, table, Where);
    link.QXO_ExecuteCommandSet(set);
  }
}

void TGClass_Database::MEASUREMENTS_DeleteMESREGData(const QString& Where) {
  TQXO_DF_ExecuteCommandSet set;
  MEASUREMENTS_CMD_DELETEWHERE(set, QStringLiteral("MESREG"), Where);
  Link().QXO_ExecuteCommandSet(set);
}

void TGClass_Database::MEASUREMENTS_ChangeINVID(const QString& AObjectTypeDesc, const QString& AOldINVID,
                                                const QString& ANewINVID) {
  QStringList dataTypes;
  FMeasurementDescription->DATATYPE_COMPLEX_ObjectTypesDataTypes(*ObjectTypeDefinitions(), {AObjectTypeDesc},
                                                                 dataTypes);
  if (dataTypes.isEmpty()) return;
  TQXOBASDatabase& link = Link();
  TQXO_DF_ExecuteCommandSet set;
  auto add = [&](const QString& APrefixTable) {
    CheckSQLIdentifier(APrefixTable);
    TQXO_DF_ExecuteCommand* cmd = set.Add();
    cmd->SQLCmd = QStringLiteral("UPDATE ") + link.QXO_GetSchemaTabName(APrefixTable) +
                  QStringLiteral(" SET INVID = :P0 WHERE INVID = :P1");
    cmd->TabDef.Add({QStringLiteral("INVID"), quardft_Text, 16, 0, ftString, 0});
    cmd->TabDef.Add({QStringLiteral("INVID"), quardft_Text, 16, 0, ftString, 1});
    TQXO_DF_DataRecord* r = cmd->AppendRecord();
    r->SetStringValue(0, ANewINVID);
    r->SetStringValue(1, AOldINVID);
  };
  for (const QString& desc : dataTypes)
    if (const TGClass_MeasurementDataType* d = FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(desc))
      for (const QString& table : DataTypeTables(*d)) add(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_") + table));
  add(kMESREG);
  link.QXO_ExecuteCommandSet(set);
}
