#include "gis/generators/TG_EGIS_KeyDate.h"

#include "base/Clock.h"
#include "database/QXO_BASE.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/EGISFormatConverter.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableStructure.h"

namespace {
// A name that may stand unquoted in SQL text: a letter or "_" first, then letters, digits,
// "_", and "." between parts (a schema prefix); at most 128 characters.
bool IsPlainSQLName(const QString& AName) {
  if (AName.isEmpty() || AName.size() > 128) return false;
  bool partStart = true;
  for (QChar c : AName) {
    const char16_t u = c.unicode();
    const bool letter = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
    const bool digit = u >= u'0' && u <= u'9';
    if (u == u'.') {
      if (partStart) return false;
      partStart = true;
      continue;
    }
    if (partStart ? !letter : !(letter || digit)) return false;
    partStart = false;
  }
  return !partStart;
}

void CheckName(const QString& AName) {
  if (!IsPlainSQLName(AName)) throw EQuarloError::CreateResFmt(QX_InvalidSQLName, {AName});
}

// Microsoft Access: the distance is the whole number of days (DateDiff), every measurement at
// the smallest distance is returned; the key date is built by DateSerial, which no regional
// setting reads differently.
const char* const AccessTemplate =
    "SELECT <#LOCREG>.XCOORD, <#LOCREG>.YCOORD, <#LOCREG>.EPSG, <#LOCREG>.LONGNAME, TABVAL.INVID, "
    "TABVAL.<#MESPARAM>, TABVAL.SMPDATE FROM (SELECT TABFIL.PRJ_ID, TABFIL.LOCID, TABMES.INVID, TABMES.<#MESPARAM>, "
    "TABMES.SMPDATE FROM (SELECT t2.* FROM (SELECT INVID, MIN(ABS(DateDiff('d', <#KEYDATE>, SMPDATE))) AS DIST "
    "FROM <#MESTABLE> WHERE SMPDATE >= <#KEYDATE> - <#TOLERANCE> AND SMPDATE < <#KEYDATE> + <#TOLERANCE> + 1 "
    "GROUP BY INVID) AS t1 INNER JOIN (SELECT INVID, SMPDATE, ABS(DateDiff('d', <#KEYDATE>, SMPDATE)) AS DIST, "
    "<#MESPARAM> FROM <#MESTABLE> WHERE SMPDATE >= <#KEYDATE> - <#TOLERANCE> AND SMPDATE < <#KEYDATE> + "
    "<#TOLERANCE> + 1) AS t2 ON t1.INVID = t2.INVID AND t1.DIST = t2.DIST) AS TABMES LEFT JOIN (SELECT DISTINCT "
    "<#FILREG>.PRJ_ID, <#FILREG>.LOCID, <#FILREG>.INVID FROM <#FILREG>) AS TABFIL ON TABFIL.INVID = TABMES.INVID) "
    "AS TABVAL LEFT JOIN <#LOCREG> ON TABVAL.LOCID = <#LOCREG>.LOCID AND TABVAL.PRJ_ID = <#LOCREG>.PRJ_ID";

// Oracle and PostgreSQL: a measurement's location is the row of the location register whose
// identifier names the same object, its project id and object number. Where the object part
// ends follows from the row's own project id (an id stored shorter than six characters keeps
// it so in the identifiers), and the measurement's identifier must be a whole one of that id
// (ten characters more), so that neither a project whose id begins with the row's id nor one
// with which it begins lends its measurements: "AB1200" + "0012..." is no measurement of
// "AB12", object 0000 or 0012.
const char* const LocationJoin =
    "LENGTH(TABMES.INVID) = LENGTH(<#LOCREG>.PRJ_ID) + 10 AND SUBSTR(TABMES.INVID, 1, LENGTH(<#LOCREG>.PRJ_ID) + 4) "
    "= SUBSTR(<#LOCREG>.INVID, 1, LENGTH(<#LOCREG>.PRJ_ID) + 4)";

// Oracle: the distance is taken between the key date at midnight and the sample's date and
// time; rank 1 with its ties. Every date text is read with a four-digit year mask, and the
// sample date is written by its own mask rather than by the session's date format.
const char* const OracleTemplate =
    "SELECT <#LOCREG>.XCOORD, <#LOCREG>.YCOORD, <#LOCREG>.EPSG, <#LOCREG>.LONGNAME, TABMES.INVID, "
    "TABMES.<#MESPARAM>, TABMES.SMPDATE FROM (SELECT INVID, SMPDATE, SMPTIME, <#MESPARAM> FROM (SELECT INVID, "
    "SMPDATE, SMPTIME, RANK() OVER (PARTITION BY INVID ORDER BY ABS(TO_DATE('<#KEYDATE> 00:00', "
    "'DD.MM.YYYY HH24:MI') - TO_DATE(TO_CHAR(SMPDATE, 'DD.MM.YYYY') || ' ' || NVL(SUBSTR(SMPTIME, 1, 5), '00:00'), "
    "'DD.MM.YYYY HH24:MI'))) AS RANKING, <#MESPARAM> FROM <#MESTABLE> WHERE SMPDATE >= TO_DATE('<#KEYDATE>', "
    "'DD.MM.YYYY') - <#TOLERANCE> AND SMPDATE < TO_DATE('<#KEYDATE>', 'DD.MM.YYYY') + <#TOLERANCE> + 1 AND "
    "<#MESPARAM> IS NOT NULL) WHERE RANKING = 1) TABMES LEFT JOIN <#LOCREG> ON <#LOCATIONJOIN>";

// PostgreSQL: the distance is the number of days between the sample date and the key date
// (a date minus a date), so 2 days rank before 30; one row per point.
const char* const PostgreSQLTemplate =
    "SELECT <#LOCREG>.XCOORD, <#LOCREG>.YCOORD, <#LOCREG>.EPSG, <#LOCREG>.LONGNAME, TABMES.INVID, "
    "TABMES.<#MESPARAM>, TABMES.SMPDATE FROM (SELECT INVID, SMPDATE, SMPTIME, <#MESPARAM> FROM (SELECT INVID, "
    "SMPDATE, SMPTIME, <#MESPARAM>, ROW_NUMBER() OVER (PARTITION BY INVID ORDER BY ABS(CAST(SMPDATE AS DATE) - "
    "TO_DATE('<#KEYDATE>', 'DD.MM.YYYY')), SMPDATE) AS RANKING FROM <#MESTABLE> WHERE CAST(SMPDATE AS DATE) "
    "BETWEEN TO_DATE('<#KEYDATE>', 'DD.MM.YYYY') - <#TOLERANCE> AND TO_DATE('<#KEYDATE>', 'DD.MM.YYYY') + "
    "<#TOLERANCE> AND <#MESPARAM> IS NOT NULL) AS t1 WHERE RANKING = 1) TABMES LEFT JOIN <#LOCREG> ON "
    "<#LOCATIONJOIN>";
}  // namespace

QString EGISKeyDateSQL(TQXO_ProviderType AProvider, const TEGISKeyDateNames& ANames, const QDate& AKeyDate,
                       qint32 ATolerance) {
  const char* text = nullptr;
  switch (AProvider) {
    case ProviderType_MSAccess: text = AccessTemplate; break;
    case ProviderType_Oracle: text = OracleTemplate; break;
    case ProviderType_PostGre: text = PostgreSQLTemplate; break;
    default: return {};
  }
  for (const QString& name : {ANames.LocReg, ANames.FilReg, ANames.MesTable, ANames.Parameter}) CheckName(name);
  if (ATolerance < 0 || ATolerance > TGClass_EGIS_KeyDateMeasurement::MaxTolerance)
    throw EQuarloError::CreateResFmt(QX_KeyDateToleranceRange,
                                     {QString::number(TGClass_EGIS_KeyDateMeasurement::MaxTolerance)});
  if (!AKeyDate.isValid() || AKeyDate.year() < 1000 || AKeyDate.year() > 9999)
    throw EQuarloError::CreateResFmt(QX_InvalidSQLName, {AKeyDate.toString(Qt::ISODate)});
  // Day, month and four-digit year, from the date's numbers (no locale).
  const QString keyDate = AProvider == ProviderType_MSAccess
                              ? QStringLiteral("DateSerial(%1, %2, %3)")
                                    .arg(AKeyDate.year())
                                    .arg(AKeyDate.month())
                                    .arg(AKeyDate.day())
                              : QStringLiteral("%1.%2.%3")
                                    .arg(AKeyDate.day(), 2, 10, QChar(u'0'))
                                    .arg(AKeyDate.month(), 2, 10, QChar(u'0'))
                                    .arg(AKeyDate.year(), 4, 10, QChar(u'0'));
  QString sql = QString::fromLatin1(text);
  sql.replace(QStringLiteral("<#LOCATIONJOIN>"), QString::fromLatin1(LocationJoin), Qt::CaseSensitive);
  sql.replace(QStringLiteral("<#LOCREG>"), ANames.LocReg, Qt::CaseSensitive);
  sql.replace(QStringLiteral("<#FILREG>"), ANames.FilReg, Qt::CaseSensitive);
  sql.replace(QStringLiteral("<#MESTABLE>"), ANames.MesTable, Qt::CaseSensitive);
  sql.replace(QStringLiteral("<#KEYDATE>"), keyDate, Qt::CaseSensitive);
  sql.replace(QStringLiteral("<#MESPARAM>"), ANames.Parameter, Qt::CaseSensitive);
  sql.replace(QStringLiteral("<#TOLERANCE>"), QString::number(ATolerance), Qt::CaseSensitive);
  return sql;
}

TGClass_EGIS_KeyDateMeasurement::~TGClass_EGIS_KeyDateMeasurement() = default;

void TGClass_EGIS_KeyDateMeasurement::InitRuntime() {
  TGClass_EGIS_GeneratorAbstract::InitRuntime();
  FExceptionMessage.clear();
  FResultTable.reset();
}

QString TGClass_EGIS_KeyDateMeasurement::GetUserClassName() { return ResStr(10305); }

void TGClass_EGIS_KeyDateMeasurement::SplitParameterName(QString& ADataType, QString& AParameter) const {
  const QString text = ParameterName();
  const qsizetype colon = text.indexOf(u':');
  ADataType = colon < 0 ? QString() : text.left(colon);
  AParameter = colon < 0 ? QString() : text.mid(colon + 1);
}

TEGISKeyDateSource TGClass_EGIS_KeyDateMeasurement::Source() const {
  if (FHasSource) return FSource;
  TEGISKeyDateSource source;
  TGClass_Database* db = ParentMap() ? ParentMap()->Database() : nullptr;
  if (!db || !db->QXODatabase()) return source;
  TQXOBASDatabase* link = db->QXODatabase();
  source.Provider = link->ProviderType();
  source.Description = db->MeasurementDescription();
  source.PrefixTabName = [link](const QString& ATabName) { return link->QXO_GetSchemaPrefixTabName(ATabName); };
  source.Read = [link](const QString& ASQL, TGClass_Table& ADest) {
    TableDB_ReadUnstructuredTableData(*link, ASQL, ADest, {});
  };
  return source;
}

QString TGClass_EGIS_KeyDateMeasurement::CanExecuteHint() {
  if (Running()) return ResStr(QX_GeneratorRunning);
  const TEGISKeyDateSource source = Source();
  if (source.Provider != ProviderType_MSAccess && source.Provider != ProviderType_Oracle &&
      source.Provider != ProviderType_PostGre)
    return ResStr(10307);
  QString typeName, paramName;
  SplitParameterName(typeName, paramName);
  TGClass_MeasurementDataTypes* types = source.Description ? source.Description->GetDataTypes() : nullptr;
  TGClass_MeasurementDataType* type = types && !typeName.isEmpty() ? types->FindDataType(typeName) : nullptr;
  if (!type) return ResStrFmt(6852, {typeName});
  if (type->Option_LDM()) return ResStr(10308);
  TGClass_FieldDef* def = paramName.isEmpty() ? nullptr : type->FIELDDEFS_DATTYPE_FindFieldDef(paramName);
  if (!def) return ResStrFmt(10330, {paramName});
  if (!def->IsNumericField()) return ResStr(10331);
  if (!IsPlainSQLName(def->Field_Name())) return ResStrFmt(QX_InvalidSQLName, {def->Field_Name()});
  if (Tolerance() < 0 || Tolerance() > MaxTolerance) return ResStrFmt(QX_KeyDateToleranceRange, {QString::number(MaxTolerance)});
  return {};
}

void TGClass_EGIS_KeyDateMeasurement::Execute() {
  if (!PreviewGIS() || !CanExecuteHint().isEmpty()) return;
  FExceptionMessage.clear();
  const TEGISKeyDateSource source = Source();
  QString typeName, paramName;
  SplitParameterName(typeName, paramName);
  TGClass_MeasurementDataType* type = source.Description->GetDataTypes()->FindDataType(typeName);
  // The parameter as the data type spells it.
  const QString column = type->FIELDDEFS_DATTYPE_FindFieldDef(paramName)->Field_Name();
  const QDate keyDate = DateTimeToQDateTime(ReferenceDate()).date();
  const qint32 mapEPSG = ParentMap() && ParentMap()->MapSettings() ? qint32(ParentMap()->MapSettings()->EPSGCode())
                                                                    : PreviewGIS()->EPSG();
  RemovePreviewLayer(PreviewLayerName);
  auto layer = std::make_shared<TGISLayerVector>();
  layer->Name = layer->Caption = PreviewLayerName;
  layer->EPSG = mapEPSG;
  PreviewGIS()->Add(layer);
  FResultTable = TGClass_Table::CreateRoot();
  // The rows, in this thread on the map's connection.
  try {
    TEGISKeyDateNames names{source.PrefixTabName(QStringLiteral("LOC_LOCREG")),
                            source.PrefixTabName(QStringLiteral("LOC_FILREG")),
                            source.PrefixTabName(type->INFO_DatabaseTableName(dttt_tab01)), column};
    const QString sql = EGISKeyDateSQL(source.Provider, names, keyDate, Tolerance());
    source.Read(sql, *FResultTable);
  } catch (const EQuarloError& e) {
    FExceptionMessage = e.Message();
  }
  // The points, on the pool, into the worker's own layer.
  auto points = std::make_shared<TGISLayerVector>();
  points->Name = points->Caption = PreviewLayerName;
  points->EPSG = mapEPSG;
  std::shared_ptr<TGClass_Table> table = FResultTable;
  const bool readFailed = !FExceptionMessage.isEmpty();
  auto error = std::make_shared<QString>();
  StartTask(
      [=](const std::function<bool(double)>&) -> TGeneratorOutcome {
        if (readFailed) return {};
        TEGISFormatConverter converter;
        converter.OnShapeTransformCoordinate = [&converter, mapEPSG](double& AX, double& AY, qint32 ASourceEPSG) {
          double x = AX, y = AY;
          if (converter.CoordConvert2D(ASourceEPSG, mapEPSG, AX, AY, x, y)) AX = x, AY = y;
        };
        converter.OnShapeAdded = [&points](TGClass_Record* ARec, TGISShape& AShape) {
          CopyRecordFieldsToShape(*points, ARec, AShape);
        };
        try {
          converter.CreateStructureFromTable(*table, *points);
          converter.AddPointsToLayer(*table, *points, QStringLiteral("XCOORD"), QStringLiteral("YCOORD"),
                                     QStringLiteral("EPSG"), QStringLiteral("INVID"));
        } catch (const EQuarloError& e) {
          *error = e.Message();
        }
        return {};
      },
      [this, points, error, column](const TGeneratorOutcome&) {
        if (!error->isEmpty()) FExceptionMessage = *error;
        points->Params.SetValue(QStringLiteral("Label.Field"), QString());
        points->Params.SetValue(QStringLiteral("Label.Value"), QStringLiteral("<b><u>{LONGNAME}</u></b></br>{SMPDATE}: {") +
                                                                   column + u'}');
        points->Params.SetValue(QStringLiteral("Label.Visible"), QStringLiteral("True"));
        points->Params.SetValue(QStringLiteral("Label.Color"), QStringLiteral("$C0C0C0"));
        points->Params.SetValue(QStringLiteral("Marker.Style"), QStringLiteral("Circle"));
        if (!PreviewGIS()) return;
        PreviewGIS()->Lock();
        RemovePreviewLayer(PreviewLayerName);
        PreviewGIS()->Add(points);
        PreviewGIS()->Unlock();
        if (!points->Shapes.isEmpty()) PreviewGIS()->SetVisibleExtent(points->Extent);
      });
}

bool TGClass_EGIS_KeyDateMeasurement::CanSaveData() { return PreviewVector(PreviewLayerName) != nullptr; }

void TGClass_EGIS_KeyDateMeasurement::SaveData(const QString& AFileName) {
  SavePreviewVector(AFileName, PreviewLayerName);
}

QString TGClass_EGIS_KeyDateMeasurement::GetSaveDataDescription() { return ResStr(1374) + QStringLiteral("..."); }

void TGClass_EGIS_KeyDateMeasurement::GetSuggestionSaveFileNames(TFileSuggestions& AList) {
  AList.append(std::make_shared<TFileSuggestion>(ResStr(10305) + QStringLiteral(" (") + ParameterName() + u')',
                                                 ResStr(5756)));
}

QString TGClass_EGIS_KeyDateMeasurement::GetDisplaySettings() { return GetPreviewLayerParams(PreviewLayerName); }

QString TGClass_EGIS_KeyDateMeasurement::GetFinishedMessage() {
  if (!FExceptionMessage.isEmpty()) return FExceptionMessage;
  const QString base = TGClass_EGIS_GeneratorAbstract::GetFinishedMessage();
  if (!base.isEmpty()) return base;
  return ResStrFmt(10306, {QString::number(FResultTable ? FResultTable->RecordCount() : 0)});
}
