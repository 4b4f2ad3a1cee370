// The object details' measurement share, the layer-query tables and the further lookups of a
// project database: terrain height and district, imperial objects, data-sequence rows, the
// filters of one object type and whether the database is shown.
#include <cfenv>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "config/TG_UsersAndGroups.h"
#include "database/TG_DatabaseSettings.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_FDQuery.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableDatabase.h"

namespace {
// One command "DELETE FROM ATable WHERE ACondition" whose ":P0", ":P1" ... are AValues
// (texts), appended to the set.
void AddBoundDelete(TQXO_DF_ExecuteCommandSet& ASet, const QString& ATable, const QString& ACondition,
                    const QStringList& AValues) {
  TQXO_DF_ExecuteCommand* cmd = ASet.Add();
  cmd->SQLCmd = QStringLiteral("DELETE FROM ") + ATable + QStringLiteral(" WHERE ") + ACondition;
  if (AValues.isEmpty()) return;
  TQXO_DF_DataRecord* rec = cmd->AppendRecord();
  for (int i = 0; i < AValues.size(); ++i) {
    cmd->TabDef.Add({QStringLiteral("V%1").arg(i), quardft_Text, 254, 0, ftString, 0});
    rec->SetStringValue(i, AValues[i]);
  }
}

// A number as the callers pass coordinates ("." as decimal separator); false otherwise.
bool ReadCoordinate(const QString& AText, double& AValue) {
  bool ok = false;
  AValue = AText.trimmed().toDouble(&ok);
  return ok && std::isfinite(AValue);
}

// The template with its first two "%s" (with or without apostrophes around) made the bound
// parameters ":X" and ":Y".
QString BoundTemplate(const QString& ATemplate) {
  QString out = ATemplate;
  for (const char* name : {":X", ":Y"}) {
    qsizetype at = out.indexOf(QLatin1String("%s"));
    if (at < 0) break;
    qsizetype from = at, len = 2;
    if (at > 0 && out.at(at - 1) == u'\'' && at + 2 < out.size() && out.at(at + 2) == u'\'') {
      from = at - 1;
      len = 4;
    }
    out.replace(from, len, QLatin1String(name));
  }
  return out;
}

QString SpecialFunctionTemplate(QString TGClass_QuarloConfigSpecialFunctions::*AMember, const char* AName) {
  QString t;
  if (TGClass_QuarloConfig* config = QuarloConfig())
    if (TGClass_QuarloConfigSpecialFunctions* sf = config->ConfigSpecialFunctions()) t = sf->*AMember;
  if (t.trimmed().isEmpty()) throw EQuarloError::CreateResFmt(5607, {QString::fromLatin1(AName)});
  return t;
}

// The message of a terrain-model code below -2000; empty for none of the listed ones.
QString TerrainCodeText(double AHeight) {
  static const struct {
    double Code;
    quint16 Message;
  } codes[] = {{-2001, 9149}, {-2002, 9150}, {-2003, 9151}, {-2004, 9152}, {-2005, 9153}, {-2006, 9154}};
  for (const auto& c : codes)
    if (AHeight == c.Code) return ResStr(c.Message);
  if (AHeight < -2006) return ResStr(2893);
  return QString();
}

// Two decimals, exact halves to the even neighbour.
double RoundTwoDecimals(double AValue) {
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(AValue * 100.0) / 100.0;
  std::fesetround(mode);
  return r;
}
}  // namespace

// --- measurements of an object

void TGClass_Database::MEASUREMENTS_DeleteObject(const QString& AProjectID, qint32 AObjectID) {
  TQXOBASDatabase& link = Link();
  // The object's type from the object registry (project id and number bound).
  QString objectType;
  {
    TGFDQuery q(link);
    q.SetSQL(QStringLiteral("SELECT LOCTYPE FROM ") + link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
             QStringLiteral(" WHERE PRJ_ID = :PRJID AND LOCID = :LOCID"));
    q.BindValue(QStringLiteral("PRJID"), AProjectID);
    q.BindValue(QStringLiteral("LOCID"), AObjectID);
    q.Open();
    objectType = q.FieldByNameStr(QStringLiteral("LOCTYPE"));
  }
  const QString pattern = AProjectID + QStringLiteral("%1").arg(AObjectID, 4, 10, QLatin1Char('0')) +
                          QString(6, link.SingleJoker());
  const QString where = QStringLiteral("INVID LIKE :P0");
  TGClass_MeasurementDescription* description = MeasurementDescription();
  if (description && ObjectTypeDefinitions() && !objectType.isEmpty()) {
    QStringList roots;
    description->DATATYPE_ROOT_ObjectTypesDataTypes(*ObjectTypeDefinitions(), {objectType}, roots);
    for (const QString& rootDesc : roots) {
      TGClass_MeasurementDataType* root = description->DATATYPE_ROOT_FindDataType(rootDesc);
      if (!root) continue;
      QStringList descriptors;
      root->INFO_COMPLEX_GetDescriptors(descriptors, true);
      for (qsizetype i = descriptors.size() - 1; i >= 0; --i) {
        TGClass_MeasurementDataType* dt = description->DATATYPE_COMPLEX_FindDataType(descriptors[i]);
        if (!dt) continue;
        const QStringList suffixes = dt->Option_LDM()
                                         ? QStringList{QStringLiteral("VAL01"), QStringLiteral("TXT01"),
                                                       QStringLiteral("DAT01")}
                                         : QStringList{QStringLiteral("TAB01"), QStringLiteral("TAB02")};
        TQXO_DF_ExecuteCommandSet set;
        for (const QString& suffix : suffixes)
          AddBoundDelete(set, link.QXO_GetSchemaPrefixTabName(QStringLiteral("MES_") + dt->Descriptor() + suffix),
                         where, {pattern});
        link.QXO_ExecuteCommandSet(set);
      }
    }
  }
  TQXO_DF_ExecuteCommandSet mesreg;
  AddBoundDelete(mesreg, link.QXO_GetSchemaPrefixTabName(QStringLiteral("MES_MESREG")), where, {pattern});
  link.QXO_ExecuteCommandSet(mesreg);
  if (TGClass_ObjectDetails* details = ObjectDetailsMeasurements()) details->DeleteObject(AProjectID, AObjectID);
}

// --- layer-query tables

void TGClass_Database::LAYERQUERIES_GetExecutedQueries(TGClass_Table& ADestTable) {
  if (!TABLE_SetStructureFromDatabaseStructure(QStringLiteral("QLQEXEC"), ADestTable)) return;
  TQXOBASDatabase& link = Link();
  QString paramSQL;
  TableDB_ReadTableContent(link, link.QXO_CreateSimpleSelect(QStringLiteral("QUARLO_QLQ_EXECUTE"), false,
                                                             QStringLiteral("*"), QString(), QString(), paramSQL),
                           ADestTable, 0);
}

void TGClass_Database::LAYERQUERIES_DeleteExecutedQuery(qint32 QLQ_ID) {
  TQXOBASDatabase& link = Link();
  TQXO_DF_ExecuteCommandSet set;
  for (const char* table : {"QLQ_EXECUTE", "QLQ_RESDESC", "QLQ_LAYER"})
    AddBoundDelete(set, link.QXO_GetSchemaPrefixTabName(QString::fromLatin1(table)),
                   QStringLiteral("QLQ_ID = ") + QString::number(QLQ_ID), {});
  link.QXO_ExecuteCommandSet(set);
}

void TGClass_Database::TABLES_QLQLayers(TGClass_Table* AResultTable, const QString& ALOCID, const QString& APRJID) {
  if (!AResultTable) return;
  bool isNumber = false;
  const qint32 locID = ALOCID.trimmed().toInt(&isNumber);
  if (!isNumber) return;
  if (!TABLE_Exists(QStringLiteral("QUARLO_QLQ_EXECUTE")) || !TABLE_Exists(QStringLiteral("QUARLO_QLQ_LAYER"))) return;
  TQXOBASDatabase& link = Link();
  const QString E = link.QXO_GetSchemaPrefixTabName(QStringLiteral("QLQ_EXECUTE"));
  const QString L = link.QXO_GetSchemaPrefixTabName(QStringLiteral("QLQ_LAYER"));
  // The newest execution first (date and time both descending, the higher id on a tie), its
  // layers by depth.
  TGFDQuery q(link);
  q.SetSQL(QStringLiteral("SELECT ") + E + QStringLiteral(".QLQ_ID,DEPTHFROM,DEPTHTO,OP_NAME,RES_VALUE FROM ") + E +
           QStringLiteral(" INNER JOIN ") + L + QStringLiteral(" ON ") + E + QStringLiteral(".QLQ_ID=") + L +
           QStringLiteral(".QLQ_ID WHERE (") + L + QStringLiteral(".LOCID = :LOCID) AND (") + L +
           QStringLiteral(".PRJ_ID = :PRJID) ORDER BY OP_DATE DESC, OP_TIME DESC, ") + E +
           QStringLiteral(".QLQ_ID DESC, DEPTHTO ASC"));
  q.BindValue(QStringLiteral("LOCID"), locID);
  q.BindValue(QStringLiteral("PRJID"), APRJID);
  q.Open();
  struct TRow {
    QString ID, Name, Value;
  };
  QList<TRow> rows;
  QString newest;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString id = q.FieldValue(0).toString();
    if (rows.isEmpty()) newest = id;
    if (id != newest) break;
    rows.append({id, q.FieldByNameStr(QStringLiteral("OP_NAME")), q.FieldByNameStr(QStringLiteral("RES_VALUE"))});
  }
  if (rows.size() != AResultTable->RecordCount()) return;
  const int n = AResultTable->TableStructure()->FieldDefs()->Count();
  for (int i = 0; i < rows.size(); ++i) {
    TGClass_Record* rec = AResultTable->GetRecord(i);
    rec->SetValue(n, rows[i].ID);
    rec->SetValue(n + 1, rows[i].Name);
    rec->SetValue(n + 2, rows[i].Value);
  }
}

// --- further lookups

double TGClass_Database::SABIS_GetHoehe(const QString& X, const QString& Y, QString& ErrorMessage) {
  ErrorMessage.clear();
  const QString tpl = SpecialFunctionTemplate(&TGClass_QuarloConfigSpecialFunctions::SABISGetHoehe, "SABISGetHoehe");
  double x = 0, y = 0, h = -2001;
  if (ReadCoordinate(X, x) && ReadCoordinate(Y, y)) {
    TGFDQuery q(Link());
    q.SetSQL(BoundTemplate(tpl));
    q.BindValue(QStringLiteral("X"), x);
    q.BindValue(QStringLiteral("Y"), y);
    q.Open();
    if (q.RecordCount() > 0 && q.FieldCount() > 0) {
      bool ok = false;
      const double v = q.FieldValue(0).toString().toDouble(&ok);
      h = ok ? RoundTwoDecimals(v) : -2001;
    }
  }
  if (h >= -2000) return h;
  QString msg = ResStr(2787);
  if (!msg.endsWith(u':')) msg += u':';
  msg += FloatToStrLocal(h) + QStringLiteral(": ") + TerrainCodeText(h);
  ErrorMessage = msg;
  return h;
}

QString TGClass_Database::SABIS_GetGemarkung(const QString& X, const QString& Y) {
  const QString tpl =
      SpecialFunctionTemplate(&TGClass_QuarloConfigSpecialFunctions::SABISGetGemarkung, "SABISGetGemarkung");
  double x = 0, y = 0;
  if (!ReadCoordinate(X, x) || !ReadCoordinate(Y, y)) throw EQuarloError::CreateRes(9137);
  TGFDQuery q(Link());
  q.SetSQL(BoundTemplate(tpl));
  q.BindValue(QStringLiteral("X"), x);
  q.BindValue(QStringLiteral("Y"), y);
  q.Open();
  if (q.RecordCount() == 0 || q.FieldCount() == 0) throw EQuarloError::CreateRes(9137);
  return q.FieldValue(0).toString();
}

bool TGClass_Database::HasImperialObjects() {
  TQXOBASDatabase& link = Link();
  QString paramSQL;
  const QString sql = link.QXO_CreateSimpleSelect(
      QStringLiteral("QUARLO_LOC_LOCREG"), true, QStringLiteral("*"),
      QStringLiteral(" ((OPT_PARAM=15) or (OPT_PARAM=14) or (OPT_PARAM=13) or (OPT_PARAM=12) or (OPT_PARAM=7) or "
                     "(OPT_PARAM=6) or (OPT_PARAM=5) or (OPT_PARAM=4))"),
      QString(), paramSQL);
  TQXOTable rows;
  return link.ReadUnstructuredTableData(sql, rows, 0) > 0;
}

void TGClass_Database::DATASEQ_DeleteSndData(const QString& ASndDataTableDesc, const QString& APrjID, qint32 ALocID) {
  TQXOBASDatabase& link = Link();
  const QString table = QStringLiteral("LOC_") + ASndDataTableDesc;
  if (!IsValidSQLIdentifier(QStringLiteral("QUARLO_") + table))
    throw EQuarloError::CreateResFmt(30041, {ASndDataTableDesc}, EC_QXO_Error);
  TQXO_DF_ExecuteCommandSet set;
  AddBoundDelete(set, link.QXO_GetSchemaPrefixTabName(table),
                 QStringLiteral("PRJ_ID = :P0 AND LOCID = ") + QString::number(ALocID), {APrjID});
  link.QXO_ExecuteCommandSet(set);
}

void TGClass_Database::GetENISO0002FilData(TStringList& AInvIDList) {
  TQXOBASDatabase& link = Link();
  const QString F = link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_FILREG"));
  const QString L = link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  AInvIDList.Clear();
  link.ReadFieldValues(QStringLiteral("SELECT ") + F + QStringLiteral(".INVID FROM ") + F + QStringLiteral(" LEFT JOIN ") +
                           L + QStringLiteral(" ON ") + F + QStringLiteral(".PRJ_ID=") + L + QStringLiteral(".PRJ_ID AND ") +
                           F + QStringLiteral(".LOCID=") + L + QStringLiteral(".LOCID WHERE ") + L +
                           QStringLiteral(".LOCTYPE='ENISO002'"),
                       AInvIDList);
}

bool TGClass_Database::GetQOMVisible() const {
  if (!FQOMVisible) return false;
  if (!FQXODatabase) return true;
  const TGClass_UserRestrictions* r = FQXODatabase->DatabaseSettings()->UserRestrictions();
  return !r || !r->RestrictionsEnabled() || r->GetCurrentUserAllowed();
}
