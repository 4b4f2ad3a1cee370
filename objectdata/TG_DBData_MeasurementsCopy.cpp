// Copying the measurements of one object to another (same database or another one) and
// converting a data type's records between the small and the large data model; both write
// through the bulk writer, complex data types master by master through the complex writer.
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 MsgAddObjects = 2393;
constexpr quint16 MsgConvertDataModel = 3782;
constexpr quint16 MsgConversionCanceled = 5159;
constexpr quint16 MsgConversionFailed = 6046;
constexpr quint16 MsgMeasurementMessage = 6255;
constexpr quint16 MsgTooManyColumnsForSDM = 7985;

bool Cancelled() { return GAction && ActionCancelRequested; }

// The pattern of an object's INVIDs matches "_" and "%" of the project identifier as any
// character; the records of other objects it also matched are dropped.
void KeepObjectRecords(TGClass_Table& ATable, const QString& APrefix) {
  for (int i = ATable.RecordCount() - 1; i >= 0; --i)
    if (ATable.GetRecord(i)->GetValue(0).left(APrefix.size()) != APrefix) ATable.DeleteRecord(i);
}

QString ObjectPrefix(const QString& AProjectID, qint32 AObjectID) {
  return AProjectID + QStringLiteral("%1").arg(AObjectID, 4, 10, QLatin1Char('0'));
}

// The root data types of the object type in the source (and in another destination), sorted.
QStringList CopiedDataTypes(TGClass_Database& ASource, TGClass_Database& ADestination, const QString& AObjectType) {
  QStringList descriptors;
  ASource.MeasurementDescription()->DATATYPE_ROOT_ObjectTypesDataTypes(*ASource.ObjectTypeDefinitions(), {AObjectType},
                                                                       descriptors);
  if (&ASource != &ADestination) {
    // A list of its own: the look-up keeps only the root data types of its description.
    QStringList own;
    ADestination.MeasurementDescription()->DATATYPE_ROOT_ObjectTypesDataTypes(*ADestination.ObjectTypeDefinitions(),
                                                                              {AObjectType}, own);
    descriptors += own;
  }
  descriptors.sort();
  descriptors.removeDuplicates();
  return descriptors;
}

// --- the statement copy of value rows between two SQLite files

std::atomic<bool> gStatementCopy{true};
const QString kCopySource = QStringLiteral("quarlo_copy_source");
const QString kSampleMap = QStringLiteral("QUARLO_COPY_SAMPLES");

// The file of an SQLite database, canonical; empty for other servers and files in memory.
QString SQLiteFile(TQXOBASDatabase& ALink) {
  if (ALink.ProviderType() != ProviderType_SQLite) return QString();
  const QString name = ALink.NativeFDConnection().databaseName();
  if (name.isEmpty() || name.startsWith(u':') || name.startsWith(QLatin1String("file:"))) return QString();
  return QFileInfo(name).canonicalFilePath();
}

// The file attached to the connection as the copy's source, canonical; empty when none is.
QString AttachedSource(TQXOBASDatabase& ALink) {
  TStringList files;
  ALink.ReadFieldValues(QStringLiteral("SELECT file FROM pragma_database_list WHERE name = '") + kCopySource +
                            QStringLiteral("'"),
                        files);
  return files.Count() == 0 ? QString() : QFileInfo(files[0]).canonicalFilePath();
}

qint64 CountOf(TQXOBASDatabase& ALink, const QString& ASQL) {
  TStringList v;
  ALink.ReadFieldValues(ASQL, v);
  bool ok = false;
  const qint64 n = v.Count() == 1 ? v[0].toLongLong(&ok) : -1;
  return ok ? n : -1;
}

// SQLite's affinity of a declared column type is numeric (INTEGER, REAL or NUMERIC): a number
// stored there as the writer's text or as the source's value is the same number.
bool NumericAffinity(const QString& ADeclared) {
  const QString t = ADeclared.toUpper();
  if (t.contains(QLatin1String("INT"))) return true;
  if (t.isEmpty() || t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
      t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("BLOB")))
    return false;
  return true;
}

// A column name of a table structure, usable unquoted in a statement.
QString PlainName(const TQXO_DF_TabDef& ADefs, int AIndex) {
  if (AIndex < 0 || AIndex >= ADefs.Count()) return QString();
  const QString name = ADefs.Items(AIndex)->FldName;
  if (name.isEmpty() || name.size() > 64) return QString();
  for (const QChar c : name)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_') return QString();
  return name;
}

// One value table of a data type in one database: its physical name, columns and mapping.
struct TValueTable {
  bool Known = false;
  QString Physical;
  TQXO_DF_TabDef Defs;
  TMesValueExtensionItems Items;
  QString INVID, SMPID, ParamDesc, Value;
};

bool ReadValueTable(TGClass_Database& ADatabase, const QString& ADescriptor, TValueTable& ATable) {
  const TGClass_TableStructures* structures = ADatabase.DatabaseStructures();
  const TGClass_TableStructure* s = structures ? structures->TableStructureByDescriptor(ADescriptor) : nullptr;
  if (!s) return true;  // no such table: no rows read there, none written
  ATable.Known = true;
  ATable.Physical = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_") + ADescriptor);
  s->FieldDefs()->AssignToDFTabDef(ATable.Defs);
  ADatabase.MEASUREMENTS_CMD_LDMMapping(ADescriptor, ATable.Items);
  ATable.INVID = PlainName(ATable.Defs, ATable.Items.INVIDIndex);
  ATable.SMPID = PlainName(ATable.Defs, ATable.Items.SMPIDIndex);
  ATable.ParamDesc = PlainName(ATable.Defs, ATable.Items.PARAMDESCIndex);
  ATable.Value = PlainName(ATable.Defs, ATable.Items.VALUEIndex);
  for (int i = 0; i < ATable.Defs.Count(); ++i)
    if (PlainName(ATable.Defs, i).isEmpty()) return false;
  return !ATable.INVID.isEmpty() && !ATable.SMPID.isEmpty() && !ATable.ParamDesc.isEmpty() && !ATable.Value.isEmpty();
}

// The statement copy of one data type's value rows of a set: the checks that it stores the
// rows the load and the bulk writer store, then the statement. The load keeps a value row of
// a loaded sample (its SMPID and one of the set's INVIDs) whose parameter identifier
// (characters 4 to 8 of PARAM_DESC) is at least 1 and one of the data type's, the first row
// of a parameter of a sample with a value, the value as the text of the number read, and
// extension values that are not empty (nor "0" of an integer); the conversion into the
// destination's data type takes the fields by name and converts their units; the writer
// stores each value with the destination field's parameter descriptor in the table of its
// field type, a new SMPID of the sample and its new INVID. The statement copies a row with
// the field's descriptor, the new SMPID and INVID, and the value as it is only where that is
// what the load and the writer give: one parameter descriptor read a field, a number field,
// no unit conversion, no second row of a parameter, no extension value, no value rows in the
// text and date tables; anything else leaves the set to the writer.
class TStatementValueCopy {
 public:
  TStatementValueCopy(TGClass_Database& ASource, TGClass_Database& ADestination, const TGClass_MeasurementDataType& S,
                      const TGClass_MeasurementDataType& D)
      : FSourceDB(ASource), FDestinationDB(ADestination), FS(S), FD(D), FLink(*ADestination.QXODatabase()) {}

  // Whether the data types and files allow it at all (before anything is loaded).
  bool Possible() {
    if (!gStatementCopy || &FSourceDB == &FDestinationDB) return false;
    if (FS.Option_SDM() || FD.Option_SDM() || FS.INFO_HasSubDataTypes() || FD.INFO_HasSubDataTypes()) return false;
    if (FS.MESPARAM_DATTYPE_GetOffsetFieldIndex() != -1) return false;
    TQXOBASDatabase& from = *FSourceDB.QXODatabase();
    // The source's rows as its file holds them: no write of its own pending.
    if (from.InTransaction()) return false;
    FSourceFile = SQLiteFile(from);
    const QString own = SQLiteFile(FLink);
    if (FSourceFile.isEmpty() || own.isEmpty() || FSourceFile == own) return false;
    FSourceDB.MEASUREMENTS_CheckDataTypeStructures(FS);
    if (!ReadValueTable(FSourceDB, FS.INFO_TableTabVal(), FSourceValues)) return false;
    if (!FSourceValues.Known) return true;
    const TQXO_DF_FldEntry* value = FSourceValues.Defs.Items(FSourceValues.Items.VALUEIndex);
    if (!value || value->FldType != quardft_Double) return false;
    for (const QString& descriptor : {FS.INFO_TableTabTxt(), FS.INFO_TableTabDat()}) {
      TValueTable other;
      if (!ReadValueTable(FSourceDB, descriptor, other)) return false;
      if (other.Known) FOtherSourceTables << other.Physical;
      for (const QString& c : {other.INVID, other.SMPID})
        if (other.Known && c.isEmpty()) return false;
      if (other.Known) FOtherColumns.emplace_back(other.INVID, other.SMPID);
    }
    return true;
  }

  // The source attached to the destination's connection (inside a transaction it can be
  // attached, not detached); false where another file holds the name there. It is attached
  // read-only: while it is, a statement on the destination naming a table the destination
  // lacks would find the source's table of that name, and a write there is refused instead of
  // changing the source. Where the library takes no URI file names, the attach names another
  // file, the check below fails and the set goes to the writer.
  bool Attach() {
    const QString attached = AttachedSource(FLink);
    if (attached == FSourceFile) return true;
    if (!attached.isEmpty()) {
      if (FLink.InTransaction()) return false;
      FLink.ExecuteSQL(QStringLiteral("DETACH DATABASE ") + kCopySource);
    }
    const QString uri = QStringLiteral("file:") +
                        QString::fromLatin1(QUrl::toPercentEncoding(FSourceFile, QByteArrayLiteral("/"))) +
                        QStringLiteral("?mode=ro");
    FLink.ExecuteSQL(QStringLiteral("ATTACH DATABASE ") + FLink.QXO_QuotedText(uri) + QStringLiteral(" AS ") +
                     kCopySource);
    return AttachedSource(FLink) == FSourceFile;
  }

  // The samples of the set: each loaded record's SMPID and INVID in the source, its new INVID
  // and its place in the writer's order. False where two records share an SMPID.
  bool MapSamples(const std::vector<std::pair<qint64, QString>>& AOld, const std::vector<QString>& ANewINVIDs,
                  const std::vector<int>& APositions) {
    QSet<qint64> seen;
    for (const auto& [smpid, invid] : AOld) {
      if (seen.contains(smpid)) return false;
      seen.insert(smpid);
    }
    FLink.ExecuteSQL(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + kSampleMap +
                     QStringLiteral(" (OLDSMPID INTEGER PRIMARY KEY, OLDINVID TEXT, NEWINVID TEXT, POS INTEGER)"));
    FMapped = true;
    FLink.ExecuteSQL(QStringLiteral("DELETE FROM temp.") + kSampleMap);
    constexpr size_t kRowsAStatement = 400;
    for (size_t first = 0; first < AOld.size(); first += kRowsAStatement) {
      QString sql = QStringLiteral("INSERT INTO temp.") + kSampleMap + QStringLiteral(" VALUES ");
      for (size_t i = first; i < qMin(AOld.size(), first + kRowsAStatement); ++i) {
        if (i > first) sql += u',';
        sql += u'(' + QString::number(AOld[i].first) + u',' + FLink.QXO_QuotedText(AOld[i].second) + u',' +
               FLink.QXO_QuotedText(ANewINVIDs[i]) + u',' + QString::number(APositions[i]) + u')';
      }
      FLink.ExecuteSQL(sql);
    }
    return true;
  }

  // The checks against the source's rows of the mapped samples (see above).
  bool RowsAsStored() {
    if (!FSourceValues.Known) return true;
    // Rows of the text and date tables that the load would take.
    for (int t = 0; t < int(FOtherSourceTables.size()); ++t)
      if (CountOf(FLink, QStringLiteral("SELECT COUNT(*)") +
                             Matched(kCopySource + u'.' + FOtherSourceTables[t], FOtherColumns[size_t(t)].first,
                                     FOtherColumns[size_t(t)].second)) != 0)
        return false;
    const QString v = QStringLiteral("v.") + FSourceValues.Value;
    // Numbers only, whose text reads back as the same number.
    QString odd = QStringLiteral("typeof(") + v + QStringLiteral(") NOT IN ('integer','real','null') OR (typeof(") + v +
                  QStringLiteral(") = 'integer' AND (") + v + QStringLiteral(" > 9007199254740992 OR ") + v +
                  QStringLiteral(" < -9007199254740992)) OR (typeof(") + v + QStringLiteral(") = 'real' AND (") + v +
                  QStringLiteral(" > 1e300 OR ") + v + QStringLiteral(" < -1e300))");
    // Extension values the load keeps.
    for (const TMesValueExtensionItem* item : FSourceValues.Items.List()) {
      const QString c = QStringLiteral("v.") + PlainName(FSourceValues.Defs, item->MVExt_Index);
      if (c == QLatin1String("v.")) return false;
      QString dropped = c + QStringLiteral(" IS NULL OR (typeof(") + c + QStringLiteral(") = 'text' AND ") + c +
                        QStringLiteral(" = '')");
      if (item->MVExt_Read == mvert_integer)
        dropped += QStringLiteral(" OR (typeof(") + c + QStringLiteral(") = 'integer' AND ") + c + QStringLiteral(" = 0)");
      odd += QStringLiteral(" OR NOT (") + dropped + u')';
    }
    // Per parameter descriptor of the rows the load matches to a sample: the rows under
    // another of the set's INVIDs than their sample's (the load joins them to it), the rows
    // that are not plain numbers or carry an extension value, and the second rows with a value
    // of a sample.
    const QString smpid = QStringLiteral("v.") + FSourceValues.SMPID;
    TStringList lines;
    FLink.ReadFieldValues(
        QStringLiteral("SELECT printf('%d|%d|%d|%s', SUM(CASE WHEN v.") + FSourceValues.INVID +
            QStringLiteral(" <> m.OLDINVID THEN 1 ELSE 0 END), SUM(CASE WHEN ") + odd +
            QStringLiteral(" THEN 1 ELSE 0 END), COUNT(") + v + QStringLiteral(") - COUNT(DISTINCT CASE WHEN ") + v +
            QStringLiteral(" IS NOT NULL THEN ") + smpid + QStringLiteral(" END), v.") + FSourceValues.ParamDesc +
            QStringLiteral(")") +
            Matched(SourceTable(FSourceValues), FSourceValues.INVID, FSourceValues.SMPID) + QStringLiteral(" GROUP BY v.") +
            FSourceValues.ParamDesc,
        lines);
    for (int i = 0; i < lines.Count(); ++i) {
      const QStringList parts = lines[i].split(u'|');
      if (parts.size() < 4 || parts[0] != QLatin1String("0")) return false;
      const QString desc = parts.mid(3).join(u'|');
      const qsizetype kept = FKept.size();
      if (!Classify(desc)) return false;
      if (FKept.size() > kept && (parts[1] != QLatin1String("0") || parts[2] != QLatin1String("0"))) return false;
    }
    return true;
  }

  // The value rows of the first AWritten samples of the map, whose new SMPIDs begin at AFirst.
  void Copy(qint64 AFirst, int AWritten) {
    if (FKept.isEmpty() || AWritten <= 0) return;
    QStringList columns, selected;
    for (int i = 0; i < FDestinationValues.Defs.Count(); ++i) {
      columns << PlainName(FDestinationValues.Defs, i);
      selected << (i == FDestinationValues.Items.INVIDIndex     ? QStringLiteral("m.NEWINVID")
                   : i == FDestinationValues.Items.SMPIDIndex   ? QString::number(AFirst) + QStringLiteral(" + m.POS")
                   : i == FDestinationValues.Items.PARAMDESCIndex ? Kept(0)
                   : i == FDestinationValues.Items.VALUEIndex     ? QStringLiteral("v.") + FSourceValues.Value
                                                                  : QStringLiteral("NULL"));
    }
    // In the writer's order: the samples, then their fields.
    const QString order = Kept(1);
    FLink.ExecuteSQL(QStringLiteral("INSERT INTO main.") + TGClass_DBData_Measurements::MesPhysicalTableName(FD.INFO_TableTabVal()) +
                     QStringLiteral(" (") + columns.join(u',') + QStringLiteral(") SELECT ") + selected.join(u',') +
                     SourceRows() + QStringLiteral(" AND m.POS < ") + QString::number(AWritten) + QStringLiteral(" AND v.") +
                     FSourceValues.Value + QStringLiteral(" IS NOT NULL ORDER BY m.POS, ") + order);
  }

  // The map's rows are not kept.
  void Finish() {
    if (!FMapped) return;
    FMapped = false;
    try {
      FLink.ExecuteSQL(QStringLiteral("DELETE FROM temp.") + kSampleMap);
    } catch (const std::exception&) {
      // Rows of a temporary table only; the next copy empties it first.
    }
  }

  // The destination's tables as the writer finds them (it checks them first as well), and
  // its value column taking numbers as numbers.
  bool DestinationTakesNumbers() {
    if (!FSourceValues.Known) return true;
    FDestinationDB.MEASUREMENTS_CheckDataTypeStructures(FD);
    if (!ReadValueTable(FDestinationDB, FD.INFO_TableTabVal(), FDestinationValues) || !FDestinationValues.Known)
      return false;
    TStringList types;
    FLink.ReadFieldValues(QStringLiteral("SELECT type FROM pragma_table_info(") +
                              FLink.QXO_QuotedText(TGClass_DBData_Measurements::MesPhysicalTableName(FD.INFO_TableTabVal())) +
                              QStringLiteral(", 'main') WHERE upper(name) = ") +
                              FLink.QXO_QuotedText(FDestinationValues.Value.toUpper()),
                          types);
    return types.Count() == 1 && NumericAffinity(types[0]);
  }

 private:
  QString SourceTable(const TValueTable& ATable) const { return kCopySource + u'.' + ATable.Physical; }
  // The destination's descriptor (0) or field index (1) of a kept row, as an expression.
  QString Kept(int AWhat) const {
    QString e = QStringLiteral("CASE v.") + FSourceValues.ParamDesc;
    for (auto it = FKept.cbegin(); it != FKept.cend(); ++it)
      e += QStringLiteral(" WHEN ") + FLink.QXO_QuotedText(it.key()) + QStringLiteral(" THEN ") +
           (AWhat == 0 ? FLink.QXO_QuotedText(it.value().second) : QString::number(it.value().first));
    return e + QStringLiteral(" END");
  }
  // The rows of a source table that the load reads (one of the set's INVIDs) and matches to a
  // sample of the map (by SMPID), as v beside their sample m: read by the set's INVIDs.
  static QString Matched(const QString& ATable, const QString& AINVID, const QString& ASMPID) {
    return QStringLiteral(" FROM (SELECT DISTINCT OLDINVID AS I FROM temp.") + kSampleMap +
           QStringLiteral(") s CROSS JOIN ") + ATable + QStringLiteral(" v ON v.") + AINVID +
           QStringLiteral(" = s.I CROSS JOIN temp.") + kSampleMap + QStringLiteral(" m ON m.OLDSMPID = v.") + ASMPID;
  }
  // The kept rows of the source's value table beside their samples.
  QString SourceRows() const {
    QStringList kept;
    for (auto it = FKept.cbegin(); it != FKept.cend(); ++it) kept << FLink.QXO_QuotedText(it.key());
    return Matched(SourceTable(FSourceValues), FSourceValues.INVID, FSourceValues.SMPID) + QStringLiteral(" WHERE v.") +
           FSourceValues.ParamDesc + QStringLiteral(" IN (") + kept.join(u',') + u')';
  }
  // A parameter descriptor of the rows: dropped by the load (true, not kept), copied as it
  // is (true, kept with the destination field's index), or anything else (false).
  bool Classify(const QString& ADesc) {
    bool ok = false;
    const qint32 id = ADesc.mid(3, 5).toInt(&ok);
    if (!ok) return false;  // the load refuses it
    if (id < 1) return true;
    if (FParamMap.isEmpty()) {
      FS.FIELDDEFS_GetParamIDMap(FParamMap);
      FSourceFields = TGClass_FieldDefs::CreateRoot();
      FS.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*FSourceFields, dtfltp_CompleteTable);
      FDestinationFields = TGClass_FieldDefs::CreateRoot();
      FD.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*FDestinationFields, dtfltp_CompleteTable);
    }
    const auto at = FParamMap.constFind(id);
    if (at == FParamMap.constEnd()) return true;
    const TGClass_FieldDef* source = FSourceFields->Field(*at);
    if (!source) return false;
    const int to = FDestinationFields->FindFieldIndex(source->Field_Name());
    const TGClass_FieldDef* destination = to >= 0 ? FDestinationFields->Field(to) : nullptr;
    if (!destination) return true;
    if (source->HasValidUnit() && destination->HasValidUnit()) {
      std::unique_ptr<TAffineConstant> constant;
      TGClass_GUnitSystem* units = GlobalUnitSystem();
      if (units && units->NeedTransformation(source->Field_Unit(), destination->Field_Unit(), constant) && constant)
        return false;
    }
    if (to < TGClass_MeasurementDataType::MESPARAM_DATATYPE_ParameterStart()) return false;
    const QString type = destination->Field_Type();
    // A field of another table's type (text, memo, date) is written there; other types nowhere.
    if (type != QLatin1String("N")) return !(type.size() == 1 && QStringLiteral("CMD").contains(type[0]));
    // The writer stores the field's own descriptor; a second descriptor of one field leaves
    // which row the load takes to the read's order.
    for (auto it = FKept.cbegin(); it != FKept.cend(); ++it)
      if (it.value().first == to) return false;
    FKept.insert(ADesc, {to, destination->GetParamDesc(FD.Descriptor())});
    return true;
  }

  TGClass_Database& FSourceDB;
  TGClass_Database& FDestinationDB;
  const TGClass_MeasurementDataType& FS;
  const TGClass_MeasurementDataType& FD;
  TQXOBASDatabase& FLink;
  QString FSourceFile;
  TValueTable FSourceValues, FDestinationValues;
  QStringList FOtherSourceTables;
  std::vector<std::pair<QString, QString>> FOtherColumns;
  QMap<qint32, int> FParamMap;
  TQuarloPtr<TGClass_FieldDefs> FSourceFields, FDestinationFields;
  QMap<QString, std::pair<int, QString>> FKept;  // descriptor read: destination field and its descriptor
  bool FMapped = false;
};
}  // namespace

void TGClass_DBData_Measurements::SetStatementCopyEnabled(bool AEnabled) { gStatementCopy = AEnabled; }

void TGClass_DBData_Measurements::DetachCopySource(TGClass_Database& ADestinationDatabase) {
  TQXOBASDatabase* link = ADestinationDatabase.QXODatabase();
  if (!link || link->InTransaction() || link->ProviderType() != ProviderType_SQLite || !link->IsOpen()) return;
  if (AttachedSource(*link).isEmpty()) return;
  link->ExecuteSQL(QStringLiteral("DETACH DATABASE ") + kCopySource);
}

TGClass_DBData_Measurements::TCopySourceScope::~TCopySourceScope() {
  try {
    DetachCopySource(FDestination);
  } catch (const std::exception&) {
    // Stays attached until the connection closes; the next copy detaches it first.
  }
}

namespace {
}  // namespace

// --- copying

TQuarloPtr<TGClass_Table> TGClass_DBData_Measurements::CopyConvertedTable(const TGClass_MeasurementDataType& ASource,
                                                                          const TGClass_MeasurementDataType& ADest,
                                                                          TGClass_Table& ALoaded) {
  auto table = TGClass_Table::CreateRoot();
  ADest.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->TableStructureInstance()->FieldDefs(), dtfltp_CompleteTable);
  table->UNITSYSTEM_ConvertSourceValues(&ALoaded);
  table->AppendTableByStructure(&ALoaded);
  table->TableData()->CheckTransformMeasurementTimeStamp(ASource.INFO_UseTimeStamp(), ADest.INFO_UseTimeStamp());
  return table;
}

void TGClass_DBData_Measurements::CopyConvertLoadedTables(const TGClass_MeasurementDataType& ASource,
                                                          const TGClass_MeasurementDataType& ADest) {
  const TMeasurementDataTypeList destMembers = ADest.COMPLEX_GetPointer();
  for (const TGClass_MeasurementDataType* s : ASource.COMPLEX_GetPointer()) {
    const TGClass_MeasurementDataType* d = nullptr;
    for (const TGClass_MeasurementDataType* m : destMembers)
      if (m->Descriptor().compare(s->Descriptor(), Qt::CaseInsensitive) == 0) d = m;
    TGClass_DBData_DataType* holder = DBData_DataTypes()->FindMesdataDataType(s->Descriptor());
    if (!d || !holder) continue;
    TGClass_Table& loaded = *holder->LoadedDataTypeTable();
    TQuarloPtr<TGClass_Table> converted = CopyConvertedTable(*s, *d, loaded);
    // The loaded table takes the destination layout and the converted records.
    loaded.ClearRecords();
    TGClass_FieldDefs* defs = loaded.TableStructureInstance()->FieldDefs();
    defs->FreeAll();
    d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs, dtfltp_CompleteTable);
    loaded.AppendTableByStructure(converted.get());
  }
}

void TGClass_DBData_Measurements::COMPLEX_CopyObjectMeasurements(
    TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase, const QString& SourceObjectType,
    const QString& SourceProjectID, const QString& DestinationProjectID, qint32 SourceObjectID,
    qint32 DestinationObjectID, const QStringList* ObjectTypes, TAddObjectOptions AOptions) {
  const bool same = &ASourceDatabase == &ADestinationDatabase;
  TGClass_MeasurementDescription& source = *ASourceDatabase.MeasurementDescription();
  TGClass_MeasurementDescription& destination = *ADestinationDatabase.MeasurementDescription();
  const QStringList descriptors = CopiedDataTypes(ASourceDatabase, ADestinationDatabase, SourceObjectType);
  if (descriptors.isEmpty()) return;

  const QString sourcePrefix = ObjectPrefix(SourceProjectID, SourceObjectID);
  const QString pattern = sourcePrefix + ASourceDatabase.QXODatabase()->QXO_SingleJoker(6);
  const QString destinationPrefix = ObjectPrefix(DestinationProjectID, DestinationObjectID);
  const bool moved = SourceProjectID != DestinationProjectID || SourceObjectID != DestinationObjectID;
  const bool skipEmpty = AOptions & MeasurementOption_SkipEmptyDataTypes;

  try {
    for (const QString& d : descriptors) {
      TGClass_MeasurementDataType* S = source.DATATYPE_ROOT_FindDataType(d);
      if (!S) continue;
      TGClass_MeasurementDataType* D = destination.DATATYPE_ROOT_FindDataType(d);
      if (!skipEmpty && !D) continue;
      TGClass_DBData_DataType* holder = DBData_DataTypes()->NeedMesdataDataType(*S, true);
      holder->LoadDataType(ASourceDatabase, *S, pattern, mlopt_LoadExtMesVal);
      holder->StateLoaded = true;
      TGClass_Table& loaded = *holder->LoadedDataTypeTable();
      KeepObjectRecords(loaded, sourcePrefix);
      if (Cancelled()) break;
      if (loaded.RecordCount() == 0) continue;
      if (skipEmpty && !D) {
        if (!ObjectTypes) continue;
        TStringList invTypes;
        ASourceDatabase.ObjectTypeDefinitions()->GetObjectInvTypes(*ObjectTypes, invTypes);
        ADestinationDatabase.MEASUREMENTS_ROOT_AddDataType(*S, 0, invTypes.ToStringList(), nullptr);
        D = destination.DATATYPE_ROOT_FindDataType(d);
      }
      if (!D) continue;
      if (S->INFO_HasSubDataTypes()) {
        if (COMPLEX_LoadSubDataTypes(ASourceDatabase, *S, pattern, mlopt_LoadExtMesVal)) continue;
        for (const TGClass_MeasurementDataType* member : S->COMPLEX_GetPointer())
          if (TGClass_DBData_DataType* h = DBData_DataTypes()->FindMesdataDataType(member->Descriptor()))
            KeepObjectRecords(*h->LoadedDataTypeTable(), sourcePrefix);
        if (!same) {
          for (const TGClass_MeasurementDataType* member : D->COMPLEX_GetPointer())
            ADestinationDatabase.MEASUREMENTS_CheckDataTypeStructures(*member);
          CopyConvertLoadedTables(*S, *D);
        }
        TGClass_Table& roots = *holder->LoadedDataTypeTable();
        for (int i = 0; i < roots.RecordCount(); ++i) {
          TGClass_Record& r = *roots.GetRecord(i);
          const QString destinationINVID = destinationPrefix + r.GetValue(0).mid(sourcePrefix.size(), 6);
          TComplexDataTypeRecordReferences refs;
          COMPLEX_CollectSubDataTypeRecords(*D, &r, refs);
          // The numbers of the complex are taken under the lock of new SMPIDs.
          COMPLEX_InsertComplexDataTypeRecords(ADestinationDatabase, *D, r, refs, destinationINVID,
                                               S == D ? midro_ClearGuid : TMESInsertDetailRecordOptions(0), 0);
        }
      } else {
        if (moved) loaded.ChangeINVID(DestinationProjectID, DestinationObjectID);
        if (same) {
          if (S->Option_QuarloGUID())
            for (int i = 0; i < loaded.RecordCount(); ++i) loaded.GetRecord(i)->SetValue(7, QString());
          InsertMesTableData(ADestinationDatabase, *D, loaded, MsgAddObjects, MESSaveOption(msop_NewSMPID));
        } else {
          TQuarloPtr<TGClass_Table> converted = CopyConvertedTable(*S, *D, loaded);
          InsertMesTableData(ADestinationDatabase, *D, *converted, MsgAddObjects, MESSaveOption(msop_NewSMPID));
        }
      }
    }
  } catch (...) {
    DBData_DataTypes()->UnloadMesdataDataTypes();
    throw;
  }
  DBData_DataTypes()->UnloadMesdataDataTypes();
}

bool TGClass_DBData_Measurements::COMPLEX_CopySetMeasurements(TGClass_Database& ASourceDatabase,
                                                              TGClass_Database& ADestinationDatabase,
                                                              const QString& SourceObjectType,
                                                              const QString& SourceProjectID,
                                                              const QString& DestinationProjectID,
                                                              const QList<QPair<qint32, qint32>>& AObjects,
                                                              TAddObjectOptions AOptions) {
  if (&ASourceDatabase == &ADestinationDatabase || Cancelled()) return false;
  if (AObjects.isEmpty()) return true;
  TGClass_MeasurementDescription& source = *ASourceDatabase.MeasurementDescription();
  TGClass_MeasurementDescription& destination = *ADestinationDatabase.MeasurementDescription();
  const bool skipEmpty = AOptions & MeasurementOption_SkipEmptyDataTypes;
  // The data types as the copy of each object takes them; any it would add to the
  // destination or copy as a complex leaves the set to it.
  std::vector<std::pair<TGClass_MeasurementDataType*, TGClass_MeasurementDataType*>> types;
  for (const QString& d : CopiedDataTypes(ASourceDatabase, ADestinationDatabase, SourceObjectType)) {
    TGClass_MeasurementDataType* S = source.DATATYPE_ROOT_FindDataType(d);
    if (!S) continue;
    TGClass_MeasurementDataType* D = destination.DATATYPE_ROOT_FindDataType(d);
    if (!D && skipEmpty) return false;
    if (!D) continue;
    if (S->INFO_HasSubDataTypes() || D->INFO_HasSubDataTypes()) return false;
    types.emplace_back(S, D);
  }
  if (types.empty()) return true;

  // The objects by their INVIDs' first characters (project and number).
  QHash<QString, int> places;
  qint32 lowest = AObjects.first().first, highest = lowest;
  for (int i = 0; i < AObjects.size(); ++i) {
    places.insert(ObjectPrefix(SourceProjectID, AObjects[i].first), i);
    lowest = qMin(lowest, AObjects[i].first);
    highest = qMax(highest, AObjects[i].first);
  }
  if (highest >= 9999) return false;
  const qsizetype prefixLength = ObjectPrefix(SourceProjectID, lowest).size();
  const auto placeOf = [&](const QString& AINVID) { return places.value(AINVID.left(prefixLength), -1); };
  TQXOBASDatabase& link = *ASourceDatabase.QXODatabase();
  const QString registry = link.QXO_GetSchemaPrefixTabName(QStringLiteral("MES_MESREG"));

  struct TLoaded {
    TGClass_MeasurementDataType* S = nullptr;
    TGClass_MeasurementDataType* D = nullptr;
    TGClass_Table* Table = nullptr;
    TGClass_DBData_DataType* Holder = nullptr;
    QStringList INVIDs;
    // The registry rows alone, for the statement copy of the values.
    std::unique_ptr<TStatementValueCopy> Statement;
  };
  std::vector<TLoaded> withRecords;
  // The records of the INVIDs with their values, as the copy of each object loads them.
  const auto loadAll = [&](TGClass_DBData_DataType& AHolder, const TGClass_MeasurementDataType& S,
                           const QStringList& AINVIDs) {
    AHolder.LoadDataType(ASourceDatabase, S, AINVIDs, mlopt_LoadExtMesVal);
    AHolder.StateLoaded = true;
    TGClass_Table& loaded = *AHolder.LoadedDataTypeTable();
    for (int i = loaded.RecordCount() - 1; i >= 0; --i)
      if (placeOf(loaded.GetRecord(i)->GetValue(0)) < 0) loaded.DeleteRecord(i);
  };
  struct TFinish {
    std::vector<TLoaded>& Loaded;
    ~TFinish() {
      for (TLoaded& l : Loaded)
        if (l.Statement) l.Statement->Finish();
    }
  } finish{withRecords};
  try {
    for (const auto& [S, D] : types) {
      // The INVIDs of the objects, in the order of the registry's read: those between the
      // lowest and the highest number, of the objects of the set, of the length the copy of
      // one object matches (its number and six characters).
      TStringList found;
      link.ReadFieldValues(QStringLiteral("SELECT DISTINCT INVID FROM ") + registry + QStringLiteral(" WHERE DAT_TYPE = ") +
                               link.QXO_QuotedText(S->Descriptor()) + QStringLiteral(" AND INVID >= ") +
                               link.QXO_QuotedText(ObjectPrefix(SourceProjectID, lowest)) +
                               QStringLiteral(" AND INVID < ") +
                               link.QXO_QuotedText(ObjectPrefix(SourceProjectID, highest + 1)) +
                               QStringLiteral(" ORDER BY INVID"),
                           found);
      QStringList invids;
      for (const QString& invid : found.ToStringList())
        if (invid.size() == prefixLength + 6 && placeOf(invid) >= 0) invids << invid;
      if (invids.isEmpty()) continue;
      TGClass_DBData_DataType* holder = DBData_DataTypes()->NeedMesdataDataType(*S, true);
      auto statement = std::make_unique<TStatementValueCopy>(ASourceDatabase, ADestinationDatabase, *S, *D);
      if (statement->Possible() && holder->LoadRegistry(ASourceDatabase, *S, invids)) {
        holder->StateLoaded = true;
        TGClass_Table& loaded = *holder->LoadedDataTypeTable();
        for (int i = loaded.RecordCount() - 1; i >= 0; --i)
          if (placeOf(loaded.GetRecord(i)->GetValue(0)) < 0) loaded.DeleteRecord(i);
      } else {
        statement.reset();
        loadAll(*holder, *S, invids);
      }
      TGClass_Table& loaded = *holder->LoadedDataTypeTable();
      if (Cancelled()) {
        DBData_DataTypes()->UnloadMesdataDataTypes();
        return false;
      }
      if (loaded.RecordCount() > 0) withRecords.push_back({S, D, &loaded, holder, invids, std::move(statement)});
    }
    if (withRecords.size() > 1) {
      DBData_DataTypes()->UnloadMesdataDataTypes();
      return false;
    }
    if (withRecords.size() == 1) {
      TLoaded& one = withRecords.front();
      TGClass_Table& loaded = *one.Table;
      const int invidField = loaded.FindFieldIndex(QStringLiteral("INVID"));
      // The records' places in the objects' order (stable: in the load's order within one).
      std::vector<int> place(size_t(loaded.RecordCount()));
      std::vector<std::pair<qint64, QString>> old(place.size());
      bool numbered = true;
      for (int i = 0; i < loaded.RecordCount(); ++i) {
        const TGClass_Record* r = loaded.GetRecord(i);
        place[size_t(i)] = placeOf(r->GetValue(0));
        bool ok = false;
        old[size_t(i)] = {r->GetValue(2).trimmed().toLongLong(&ok), r->GetValue(0)};
        if (!ok) numbered = false;
      }
      std::vector<int> order(place.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
      std::stable_sort(order.begin(), order.end(), [&](int A, int B) { return place[size_t(A)] < place[size_t(B)]; });
      const auto newINVID = [&](int ARecord) {
        const auto& [from, to] = AObjects[place[size_t(ARecord)]];
        const QString invid = loaded.GetRecord(ARecord)->GetValue(invidField);
        return invidField >= 0 && (SourceProjectID != DestinationProjectID || from != to)
                   ? ObjectPrefix(DestinationProjectID, to) + invid.mid(prefixLength, 6)
                   : invid;
      };
      if (one.Statement) {
        // The samples mapped and the source's rows checked before anything is written; where
        // the statement would store other rows, the records are loaded with their values.
        std::vector<QString> invids(place.size());
        std::vector<int> positions(place.size());
        for (size_t k = 0; k < order.size(); ++k) positions[size_t(order[k])] = int(k);
        for (int i = 0; i < loaded.RecordCount(); ++i) invids[size_t(i)] = newINVID(i);
        TStatementValueCopy& st = *one.Statement;
        if (!numbered || !st.Attach() || !st.DestinationTakesNumbers() || !st.MapSamples(old, invids, positions) ||
            !st.RowsAsStored()) {
          st.Finish();
          one.Statement.reset();
          one.Holder->UnLoadMesdataDataType(false);
          loadAll(*one.Holder, *one.S, one.INVIDs);
          if (Cancelled()) {
            DBData_DataTypes()->UnloadMesdataDataTypes();
            return false;
          }
          if (loaded.RecordCount() != int(place.size())) {
            DBData_DataTypes()->UnloadMesdataDataTypes();
            return false;
          }
        }
      }
      // Each record takes its object's new number, as the copy of that object changes them.
      for (int i = 0; i < loaded.RecordCount(); ++i)
        if (invidField >= 0) {
          const QString invid = newINVID(i);
          if (invid != loaded.GetRecord(i)->GetValue(invidField)) loaded.GetRecord(i)->SetValue(invidField, invid);
        }
      TQuarloPtr<TGClass_Table> converted = CopyConvertedTable(*one.S, *one.D, loaded);
      if (converted->RecordCount() != int(order.size())) {
        DBData_DataTypes()->UnloadMesdataDataTypes();
        return false;
      }
      std::vector<TGClass_Record*> records;
      records.reserve(order.size());
      for (int i : order) records.push_back(converted->GetRecord(i));
      // A record the writer reaches takes its new SMPID (a cancel ends it before the rest).
      if (one.Statement)
        for (TGClass_Record* r : records) r->SetValue(2, QString());
      const TGClass_TableStructure* structure = converted->GetTableStructure();
      InsertMesRecords(ADestinationDatabase, *one.D, structure ? structure->FieldDefs() : nullptr, records,
                       MsgAddObjects, MESSaveOption(msop_NewSMPID));
      if (one.Statement) {
        int written = 0;
        while (written < int(records.size()) && !records[size_t(written)]->GetValue(2).isEmpty()) ++written;
        if (written > 0) one.Statement->Copy(records.front()->GetValue(2).toLongLong(), written);
      }
    }
  } catch (...) {
    DBData_DataTypes()->UnloadMesdataDataTypes();
    throw;
  }
  DBData_DataTypes()->UnloadMesdataDataTypes();
  return true;
}

// --- converting the data model

bool TGClass_DBData_Measurements::ConvertDataModel(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                                                   TMESDataModelConversion AConversionDirection) {
  const bool toLDM = AConversionDirection == mdmc_toLDM;
  if (toLDM ? ADataType.Option_LDM() : ADataType.Option_SDM()) return false;
  if (toLDM) {
    // The rows of the large model name their parameters by identifier.
    const qint32 last = ADatabase.MeasurementDescription()->COMPLEX_PARAMID_GetLast();
    if (!ADataType.MESPARAM_DATATYPE_CheckParamIDs(last)) ADatabase.MEASUREMENTS_MESSTRS(tecmd_update, ADataType);
  }
  TQuarloPtr<TGClass_MeasurementDataType> target = QuarloPtrCast<TGClass_MeasurementDataType>(ADataType.CreateCopy());
  if (toLDM)
    target->TABLE_SetLDM();
  else
    target->TABLE_SetSDM();
  struct TFinally {
    TGClass_Database& Database;
    TQuarloPtr<TGClass_MeasurementDataType>& Target;
    ~TFinally() {
      Target.reset();
      try {
        Database.MEASUREMENTS_RemoveUselessStructures();
      } catch (const std::exception&) {
        // Cached structures only; the next check reads the database again.
      }
    }
  } finally{ADatabase, target};

  TGClass_DBData_DataType* holder = DBData_DataTypes()->NeedMesdataDataType(ADataType, true);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  if (!toLDM) {
    auto fields = TGClass_FieldDefs::CreateRoot();
    target->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_tab01, *fields);
    TQXO_DF_TabDef defs;
    fields->AssignToDFTabDef(defs);
    bool fits = true;
    try {
      fits = link.CreateTestTableInDB(defs, MesPhysicalTableName(ADataType.INFO_TableTab01()), false);
    } catch (const EQuarloError& e) {
      if (!IsTooManyColumnsError(e)) throw;
      fits = false;
    }
    if (!fits) {
      if (!NoDialogs())
        ShowMessageResFmt(MsgTooManyColumnsForSDM, {ADataType.GetDisplayNameCLDefault()}, MsgMeasurementMessage,
                          mtError);
      return false;
    }
  }
  ADatabase.MEASUREMENTS_CreateDataTypeTables(*target);
  bool definitionWritten = false;
  auto dropNewTables = [&] {
    try {
      ADatabase.MEASUREMENTS_DeleteDataTypeTables(*target);
    } catch (const std::exception&) {
      // The first error is the one the caller gets.
    }
  };
  try {
    holder->UnLoadMesdataDataType(true);
    holder->LoadDataType(ADatabase, ADataType, link.QXO_SingleJoker(16), mlopt_LoadExtMesVal);
    TGClass_Table* loaded = holder->LoadedDataTypeTable();
    const bool anyLoaded = loaded && loaded->RecordCount() > 0;
    if (!Cancelled() && anyLoaded)
      InsertMesTableData(ADatabase, *target, *loaded, MsgConvertDataModel, 0);
    // Nothing loaded or the progress cancelled: the data type stays in its model.
    if (!anyLoaded || Cancelled()) {
      dropNewTables();
      if (!NoDialogs()) ShowMessageRes(MsgConversionCanceled, MsgConvertDataModel, mtInformation);
      return false;
    }
    ADatabase.MEASUREMENTS_DATTYPES(tecmd_update, *target);
    definitionWritten = true;
  } catch (const std::exception& e) {
    if (!definitionWritten) dropNewTables();
    ReRaiseWithDetailRes(e, 1, MsgConversionFailed, {}, EC_DataStructureError);
  }
  // The conversion stands; old tables that cannot be dropped are reported and left.
  try {
    ADatabase.MEASUREMENTS_DeleteDataTypeTables(ADataType);
  } catch (const std::exception& e) {
    if (!NoDialogs()) ShowMessageText(ExceptionMessage(e), ResStr(MsgMeasurementMessage), mtWarning);
  }
  if (toLDM)
    ADataType.TABLE_SetLDM();
  else
    ADataType.TABLE_SetSDM();
  return true;
}
