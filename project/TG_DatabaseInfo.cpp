// Object details and information queries of the project database: yes/no questions on the
// registry tables (measurements, documents, rows of a location), the lists of measuring
// points of a location with measurements or documents, the two object-details indexes, the
// conditions under which a configuration item applies to the database, and the parameter
// block of a plug-in module. Every value that reaches a statement is bound.
#include "base/EXT_INIT.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfigSections.h"
#include "database/QXO_Logger.h"
#include "database/TG_DatabaseSettings.h"
#include "project/TG_Database.h"

namespace {

const QString kSettingsKey = QStringLiteral("Database");
const QString kMESREG = QStringLiteral("MES_MESREG");
const QString kADCLINK = QStringLiteral("ADC_ADCLINK");

// The prefixed, schema-qualified name of a logical table name, checked as an SQL name.
QString SchemaTable(const TQXOBASDatabase& ALink, const QString& ALogicalName) {
  const QString prefixed = TQXODatabase::QXO_GetPrefixTabName(ALogicalName);
  CheckSQLIdentifier(prefixed);
  return ALink.QXO_GetSchemaTabName(prefixed);
}

// The first column of every row, as text, appended to AList.
void AppendFirstColumn(const TGClass_Database::TBoundRows& ARows, TStringList& AList) {
  for (const QVariantList& row : ARows.Rows)
    if (!row.isEmpty()) AList.Add(row.first().toString());
}

}  // namespace

bool TGClass_Database::INFO_HasRecords(const QString& ATableName, const QString& AField, const QString& ACondition,
                                       const QVariantList& AValues) {
  TQXOBASDatabase& link = Link();
  CheckSQLIdentifier(AField);
  QString sql = QStringLiteral("SELECT COUNT(") + AField + QStringLiteral(") FROM ") + SchemaTable(link, ATableName);
  if (!ACondition.isEmpty()) sql += QStringLiteral(" WHERE ") + ACondition;
  const TBoundRows rows = SelectBound(link, sql, AValues);
  if (rows.Rows.isEmpty() || rows.Rows.first().isEmpty()) return false;
  bool ok = false;
  const qlonglong count = rows.Rows.first().first().toLongLong(&ok);
  return ok && count > 0;
}

QString TGClass_Database::INFO_LocationINVIDPattern(const QString& APRJID, qint32 ALocID) const {
  const QChar joker = FQXODatabase ? FQXODatabase->SingleJoker() : QChar(u'_');
  return APRJID + QStringLiteral("%1").arg(ALocID, 4, 10, QChar(u'0')) + QString(6, joker);
}

bool TGClass_Database::INFO_LocationHasINV(const QString& APRJID, qint32 ALocID) {
  if (!MeasurementDescription() || MeasurementDescription()->DataTypes()->ItemCount() == 0) return false;
  return INFO_HasRecords(kMESREG, QStringLiteral("INVID"), QStringLiteral("INVID LIKE ?"),
                         {INFO_LocationINVIDPattern(APRJID, ALocID)});
}

bool TGClass_Database::INFO_MesPointHasINV(const QString& AINVID) {
  if (!MeasurementDescription() || MeasurementDescription()->DataTypes()->ItemCount() == 0) return false;
  return INFO_HasRecords(kMESREG, QStringLiteral("INVID"), QStringLiteral("INVID = ?"), {AINVID});
}

bool TGClass_Database::INFO_LocationHasADC(const QString& APRJID, qint32 ALocID) {
  if (!HasDocumentTables()) return false;
  return INFO_HasRecords(kADCLINK, QStringLiteral("ADC_ID"), QStringLiteral("INVID LIKE ?"),
                         {INFO_LocationINVIDPattern(APRJID, ALocID)});
}

bool TGClass_Database::INFO_MesPointHasADC(const QString& AINVID) {
  if (!HasDocumentTables()) return false;
  return INFO_HasRecords(kADCLINK, QStringLiteral("ADC_ID"), QStringLiteral("INVID = ?"), {AINVID});
}

bool TGClass_Database::INFO_ProjektHasADC(const QString& APRJID) {
  if (!HasDocumentTables()) return false;
  return INFO_HasRecords(kADCLINK, QStringLiteral("ADC_ID"), QStringLiteral("PRJ_ID = ?"), {APRJID});
}

bool TGClass_Database::INFO_DataBaseHasADC() {
  if (!HasDocumentTables()) return false;
  return INFO_HasRecords(kADCLINK, QStringLiteral("ADC_ID"), QStringLiteral("INVID = ?"), {QStringLiteral("DATABASE")});
}

bool TGClass_Database::INFO_LocationHasDataByTabTypes(const QString& APRJID, const QString& AObjectTypeDescriptor,
                                                      qint32 ALocID, const TLTO_TabSet& ATabTypes) {
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  if (!definitions) return false;
  for (int t = 0; t < 256; ++t) {
    if (!ATabTypes.test(size_t(t))) continue;
    for (TGClass_TableStructure* structure : definitions->ObjectTypeCoreStructures(AObjectTypeDescriptor, t))
      if (INFO_HasRecords(QStringLiteral("LOC_") + structure->StructureDescriptor(), QStringLiteral("RECID"),
                          QStringLiteral("PRJ_ID = ? AND LOCID = ?"), {APRJID, qint64(ALocID)}))
        return true;
  }
  return false;
}

int TGClass_Database::INFO_ObjectDetailsINVIDs(const QString& AProjectID, qint32 AObjectID, TStringList& AList) {
  AList.Clear();
  TQXOBASDatabase& link = Link();
  const QString m = SchemaTable(link, kMESREG);
  for (const char* registry : {"LOC_LOCREG", "LOC_FILREG", "LOC_PRBREG"}) {
    const QString r = SchemaTable(link, QLatin1String(registry));
    const QString sql = QStringLiteral("SELECT DISTINCT %1.INVID from %2 inner join %3 on %4.INVID=%5.INVID WHERE "
                                       "%6.PRJ_ID=? and %7.LOCID=?")
                            .arg(m, m, r, m, r, r, r);
    AppendFirstColumn(SelectBound(link, sql, {AProjectID, qint64(AObjectID)}), AList);
  }
  return AList.Count();
}

int TGClass_Database::INFO_ObjectDetailsINVIDsByRegTyp(const QString& AProjectID, qint32 AObjectID, TStringList& AList,
                                                       const QString& ARegTyp) {
  AList.Clear();
  TQXOBASDatabase& link = Link();
  const QString pattern = AProjectID + QStringLiteral("%1").arg(AObjectID, 4, 10, QChar(u'0')) + ARegTyp +
                          QString(3, link.SingleJoker());
  const QString sql = QStringLiteral("SELECT DISTINCT INVID FROM ") + SchemaTable(link, kMESREG) +
                      QStringLiteral("  WHERE INVID LIKE ?  ORDER BY INVID");
  AppendFirstColumn(SelectBound(link, sql, {pattern}), AList);
  return AList.Count();
}

int TGClass_Database::INFO_ObjectDetailsADCIDs(const QString& AProjectID, qint32 AObjectID, TStringList& AList) {
  AList.Clear();
  TQXOBASDatabase& link = Link();
  const QString sql = QStringLiteral("SELECT DISTINCT INVID FROM ") + SchemaTable(link, kADCLINK) +
                      QStringLiteral("  WHERE INVID LIKE ?  ORDER BY INVID");
  AppendFirstColumn(SelectBound(link, sql, {INFO_LocationINVIDPattern(AProjectID, AObjectID)}), AList);
  return AList.Count();
}

void TGClass_Database::INFO_RefreshObjectMeasurementDetails(const QString& AProjectID, qint32 AObjectID) {
  if (!INFO_DetailsInObjectManager()) return;
  if (!MeasurementDescription() || MeasurementDescription()->DataTypes()->ItemCount() == 0) return;
  TGClass_ObjectDetails* details = ObjectDetailsMeasurements();
  if (!details) return;
  details->DeleteObject(AProjectID, AObjectID);
  TStringList list;
  INFO_ObjectDetailsINVIDs(AProjectID, AObjectID, list);
  for (int i = 0; i < list.Count(); ++i) details->AddINVID(list[i]);
}

void TGClass_Database::INFO_PrepareObjectDetails() {
  auto fill = [this](TGClass_ObjectDetails* ADetails, const QString& ATable) {
    if (!ADetails || ADetails->Initialized()) return;
    try {
      TQXOBASDatabase& link = Link();
      TStringList list;
      const TBoundRows rows = SelectBound(
          link, QStringLiteral("SELECT DISTINCT INVID FROM ") + SchemaTable(link, ATable) + QStringLiteral("  ORDER BY INVID"),
          {});
      AppendFirstColumn(rows, list);
      ADetails->Initialize(list);
    } catch (const std::exception&) {
      // The index stays uninitialised; the object manager shows no details of this kind.
    }
  };
  fill(ObjectDetailsMeasurements(), kMESREG);
  fill(ObjectDetailsDocuments(), kADCLINK);
}

bool TGClass_Database::INFO_DetailsInObjectManager() const {
  try {
    return RegReadBool(kSettingsKey, DatabaseName(), QStringLiteral("DetailsInObjectManager"), true);
  } catch (const std::exception&) {
    return true;
  }
}

bool TGClass_Database::INFO_CheckConfigConditions(const TGClass_StringList& Conditions) {
  TQXOBASDatabase* link = QXODatabase();
  if (!Conditions.ConditionOR(QStringLiteral("Username"), link ? link->QXO_GetObjOwner() : QString())) return false;
  if (!Conditions.ConditionOR(QStringLiteral("WORKSTATIONLOGIN"), CurrentAccountName())) return false;
  if (!Conditions.ConditionContains(QStringLiteral("ADOConnectionHas"),
                                    link ? link->DatabaseConnectionString() : QString()))
    return false;
  if (ObjectTypeDefinitions() && !ObjectTypeDefinitions()->CheckObjectTypeConditions(Conditions)) return false;
  if (MeasurementDescription() && !MeasurementDescription()->DESCRIPTION_CheckDataTypeConditions(Conditions))
    return false;
  return true;
}

void TGClass_Database::INFO_GetPluginParams(TStringList& Params, const TStringList& ObjectIDs,
                                            const QString& PluginModul) {
  TQXOBASDatabase* link = QXODatabase();
  TGClass_DatabaseSettings* settings = link ? link->DatabaseSettings() : nullptr;
  Params.Add(QStringLiteral("[Params]"));
  QString database = QStringLiteral("Database=") + DatabaseName();
  if (link && link->QuarloDBType() == FDC_DataBase) database += u':' + link->DatabaseConnectionParam();
  Params.Add(database);
  Params.Add(QStringLiteral("Username=") + (settings ? settings->UserName() : QString()));
  Params.Add(QStringLiteral("Password=") + (settings ? settings->Password() : QString()));
  Params.Add(QStringLiteral("Owner=") + (link ? link->DBOwner() : QString()));
  Params.Add(QStringLiteral("Module=") + PluginModul);
  Params.Add(QString());
  Params.Add(QStringLiteral("[Objects]"));
  for (int i = 0; i < ObjectIDs.Count(); ++i) Params.Add(ObjectIDs[i]);
  if (link && link->Logger().Active()) {
    link->Logger().QXO_AddLogLine(QStringLiteral("Plug-in parameters of ") + PluginModul + u':');
    for (const QString& line : INFO_PluginParamsForDisplay(Params)) link->Logger().QXO_AddLogLine(line);
  }
}

QStringList TGClass_Database::INFO_PluginParamsForDisplay(const TStringList& AParams) {
  QStringList out;
  for (int i = 0; i < AParams.Count(); ++i) {
    const QString line = AParams[i];
    // The block's own password item is the whole rest of its line, ";" included; the
    // connection string in "Database=" carries its items separated by ";".
    if (line.startsWith(QStringLiteral("Password="), Qt::CaseInsensitive))
      out << (line.size() > 9 ? QStringLiteral("Password=*****") : line);
    else
      out << MaskPasswords(line);
  }
  return out;
}
