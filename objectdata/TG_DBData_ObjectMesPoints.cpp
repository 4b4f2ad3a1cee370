// Lists of the parts of a stored object for choice lists: its measuring points (the object,
// its filters, its samples) with their names, and its layer-description versions.
#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
// Fills choice lists for one object by combining its registry record with rows of other tables.
// The measuring-point method reads the registry record first, because that record is either the
// whole answer or supplies the short name and object type needed to label filters and samples. For
// samples of one type it first collects the matching INVIDs from the object's samples table and
// then drops registry rows outside that set. The layer-version method stands apart: it either
// queries a whole project or loads a single object. Results go into lists passed by the caller,
// and missing data mostly ends a method early without an error.
constexpr int kGeneralData = 1;
constexpr int kFilters = 8;
constexpr int kSamples = 9;
constexpr int kSEP3LayerTitles = 18;

QString TextOf(const QVariant& AValue) { return AValue.isNull() ? QString() : AValue.toString(); }

// Compares without regard to case, since databases differ in the case of the column names they
// report. The result is -1 for a missing column, which callers must test before indexing a row.
int ColumnOf(const QStringList& AColumns, const char* AName) {
  for (int i = 0; i < AColumns.size(); ++i)
    if (AColumns[i].compare(QLatin1String(AName), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// A stored name that begins with a digit is padded on the left with "0" to three characters.
QString PaddedName(const QString& AName) {
  // "7" becomes "007" and "12" becomes "012", while "1234" keeps its length because rightJustified
  // does not truncate by default. "B7" stays as it is.
  if (!AName.isEmpty() && AName[0] >= u'0' && AName[0] <= u'9') return AName.rightJustified(3, u'0');
  return AName;
}

// A stored depth (base unit) in the current unit system with ADecimals and the locale's
// decimal separator, trailing zeros of the decimal part removed.
QString DepthText(const QVariant& AStored, const TGClass_FieldDef* ADepthField, const QString& AUnitSystem,
                  int ADecimals) {
  const QString stored = TextOf(AStored).trimmed();
  if (stored.isEmpty()) return QString();
  bool ok = false;
  double value = AStored.toDouble(&ok);
  // Second attempt, for stored text the variant cannot convert itself. If this fails too, the
  // depth is shown as empty rather than as a misleading 0.
  if (!ok) value = TextToFloatValid(stored, ok);
  if (!ok) return QString();
  if (ADepthField) value = ADepthField->UnitConvertFromBasic(value, FieldUnitSystemUnit, AUnitSystem);
  return TrimDecimalZeros(FloatToStrFixed(value, ADecimals), FormatSettings().DecimalSeparator).trimmed();
}
}  // namespace

void TGClass_DBData_Object::OBJECT_ReadMesPointNames(TGClass_Database& ADatabase, const QString& AProjectID,
                                                     qint32 AObjectID, TMesPointRegType InvTypeRegType,
                                                     qint32 SampleTypeNumber, TStringList& INVIDs,
                                                     TStringList& INVIDNames,
                                                     TMesPointNameListType MesPointNameListType) {
  // Only the names are cleared here: INVIDs may carry an input in its first entry, which is read
  // further down.
  INVIDNames.Clear();
  TObjectLOCRegistry registry;
  ADatabase.OBJECT_ReadLOCREG(AProjectID, AObjectID, registry, QString());
  const QChar tab = u'\t';
  if (InvTypeRegType == mprt_LocReg) {
    INVIDs.Add(registry.INVID);
    // Every list type except mponlt_simple gets three tab-separated columns: INVID, long name,
    // short name.
    INVIDNames.Add(MesPointNameListType == mponlt_simple
                       ? registry.LONGNAME
                       : registry.INVID + tab + registry.LONGNAME + tab + registry.SHORTNAME);
    return;
  }
  QString registryTable;
  int tableType = 0;
  if (InvTypeRegType == mprt_FilReg) {
    registryTable = QStringLiteral("LOC_FILREG");
    tableType = kFilters;
  } else if (InvTypeRegType == mprt_PrbReg) {
    registryTable = QStringLiteral("LOC_PRBREG");
    tableType = kSamples;
  } else {
    return;
  }
  // Only the samples of one sample type.
  const bool filtered = InvTypeRegType == mprt_PrbReg && SampleTypeNumber != 0;
  QStringList filter;
  if (filtered) {
    OBJECT_ReadSampleINVIDsOfType(ADatabase, AProjectID, AObjectID, SampleTypeNumber, filter);
    // With no sample of this type, the filter would reject every row, so the query is spared.
    if (filter.isEmpty()) return;
  }
  // An INVID given selects one point.
  QString selected;
  if (INVIDs.Count() > 0) {
    // The entry must be copied before the list is cleared, as the same list then takes the output.
    // An empty first entry counts as no selection and leads to the query for the whole object.
    selected = INVIDs[0];
    INVIDs.Clear();
  }
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  QString sql = QStringLiteral("SELECT DISTINCT * FROM ") + link.QXO_GetSchemaPrefixTabName(registryTable);
  QVariantList values;
  // INVID alone selects the row, yet the label still uses the short name and depth field of
  // AObjectID, so the INVID passed should belong to that object.
  if (!selected.isEmpty()) {
    sql += QStringLiteral(" WHERE INVID = ?");
    values << selected;
  } else {
    sql += QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ?");
    values << AProjectID << qint64(AObjectID);
  }
  sql += QStringLiteral(" ORDER BY INVID");
  const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(link, sql, values);
  const int invidColumn = ColumnOf(rows.Columns, "INVID");
  // INVID is the one column required; the name and depth columns may be absent and then read as
  // null.
  if (rows.Rows.isEmpty() || invidColumn < 0) return;
  const int nameColumn = ColumnOf(rows.Columns, "INVNAME");
  const int topColumn = ColumnOf(rows.Columns, "INVZBEG");
  const int bottomColumn = ColumnOf(rows.Columns, "INVZEND");
  const QString unitSystem = CurrentUnitSystemName();
  // May be null. Depths then stay in the stored unit, with no decimals and no unit symbol.
  const TGClass_FieldDef* depthField =
      ADatabase.ObjectTypeDefinitions()
          ? ADatabase.ObjectTypeDefinitions()->FindINVZInfoField(registry.LOCTYPE, tableType)
          : nullptr;
  int decimals = 0;
  QString unitSymbol;
  if (depthField) {
    decimals = depthField->GetNumericDisplayDecimals(FieldUnitSystemUnit, unitSystem);
    unitSymbol = depthField->GetFieldUnitSymbol(FieldUnitSystemUnit, unitSystem, BuildLocalizeUIString, UserLanguage);
  }
  const auto value = [](const QVariantList& ARow, int AColumn) { return AColumn >= 0 ? ARow[AColumn] : QVariant(); };
  for (const QVariantList& row : rows.Rows) {
    const QString invid = TextOf(row[invidColumn]);
    // Also applies to a single selected INVID: a sample of another type leaves both lists empty.
    if (filtered && !filter.contains(invid)) continue;
    INVIDs.Add(invid);
    const QString stored = TextOf(value(row, nameColumn));
    // With short name "B1", stored name "2", depths 3.5 and 4, two decimals, a decimal point and
    // the symbol "m", this gives "B1 : 002 (3.5 - 4m)".
    const QString name = registry.SHORTNAME + QStringLiteral(" : ") + PaddedName(stored) + QStringLiteral(" (") +
                         DepthText(value(row, topColumn), depthField, unitSystem, decimals) + QStringLiteral(" - ") +
                         DepthText(value(row, bottomColumn), depthField, unitSystem, decimals) + unitSymbol + u')';
    // The dictionary form ends with the stored name without padding, so the original value stays
    // available beside the label.
    INVIDNames.Add(MesPointNameListType == mponlt_dictionary ? invid + tab + name + tab + stored : name);
  }
}

// Translates the type number into dictionary codes and keeps the samples whose sign field holds
// one of them. If the table, sign field or dictionary is missing, AResult stays untouched, which
// the caller treats as no matching samples.
void TGClass_DBData_Object::OBJECT_ReadSampleINVIDsOfType(TGClass_Database& ADatabase, const QString& AProjectID,
                                                          qint32 AObjectID, qint32 ASampleTypeNumber,
                                                          QStringList& AResult) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID, TabSetOf({kSamples}), TLTO_TabSet());
  TGClass_Table* samples = object->TABLES_FindTableByType(kSamples);
  if (!samples || !samples->TableStructureInstance()) return;
  TGClass_FieldDefs* fields = samples->TableStructureInstance()->FieldDefs();
  if (!fields) return;
  const int signField = fields->GetFirstPrimarySignField();
  if (signField < 0) return;
  const QString dictionaryDesc = fields->GetFieldDictionaryDesc(signField);
  if (dictionaryDesc.isEmpty()) return;
  TGClass_Dictionary* dictionary = ADatabase.DICTIONARY_LoadDictionary(dictionaryDesc, 0);
  if (!dictionary) return;
  TStringList types;
  types.Add(QString::number(ASampleTypeNumber));
  TStringList codes;
  dictionary->TYPES_GetCodesByTypeList(0, types, codes, true);
  const QStringList codeList = codes.ToStringList();
  for (int i = 0; i < samples->RecordCount(); ++i) {
    const TGClass_Record* record = samples->GetRecord(i);
    // Codes must match exactly, including case. Field 2 is compared with INVID by the caller, so
    // its position in the samples structure matters.
    if (codeList.contains(record->GetValue(signField))) AResult.append(record->GetValue(2));
  }
}

QString TGClass_DBData_Object::OBJECT_ReadSEP3LayerVersions(TGClass_Database& ADatabase, const QString& AProjectID,
                                                            qint32 AObjectID, TStringList& AVersionList,
                                                            const QString& AIdentFieldName) {
  // An object number of -1 stands for the whole project. AIdentFieldName is then ignored and the
  // returned text is empty.
  if (AObjectID == -1) {
    // The whole project in one query, without loading an object.
    TQXOBASDatabase& link = *ADatabase.QXODatabase();
    const TGClass_Database::TBoundRows rows =
        TGClass_Database::SelectBound(link,
                                      QStringLiteral("SELECT DISTINCT INTGRUPPE FROM ") +
                                          link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_S3SCHTIT")) +
                                          QStringLiteral(" WHERE PRJ_ID = ? ORDER BY INTGRUPPE"),
                                      {AProjectID});
    // A null version is added as an empty entry here, whereas the single-object path below skips
    // empty versions.
    for (const QVariantList& row : rows.Rows)
      if (!row.isEmpty()) AVersionList.Add(TextOf(row[0]));
    return QString();
  }
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
  // General data is requested only when an identification field is wanted, because
  // GENDATA_GetFieldContent below reads from it.
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID,
                  AIdentFieldName.isEmpty() ? TabSetOf({kSEP3LayerTitles}) : TabSetOf({kGeneralData, kSEP3LayerTitles}),
                  TLTO_TabSet());
  const QString result = AIdentFieldName.isEmpty() ? QString() : object->GENDATA_GetFieldContent(AIdentFieldName);
  if (TGClass_Table* titles = object->TABLES_FindTableByType(kSEP3LayerTitles)) {
    const int field = titles->FindFieldIndex(QStringLiteral("INTGRUPPE"));
    // Testing field in the loop condition means that a table without INTGRUPPE adds nothing.
    for (int i = 0; field >= 0 && i < titles->RecordCount(); ++i) {
      const QString version = titles->GetRecord(i)->GetValue(field);
      // Keeps the order of the records and also skips versions the caller's list already held.
      if (!version.isEmpty() && !AVersionList.ToStringList().contains(version)) AVersionList.Add(version);
    }
  }
  return result;
}
