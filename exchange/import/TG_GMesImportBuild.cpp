// The measurement import's build (the import data from the source table: one record per
// source row with converted values, the existing record it updates and its states) and its
// execution (the records written in one transaction of the database, and the protocol).
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include "base/Clock.h"
#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Progress.h"
#include "base/StoredDates.h"
#include "base/SignRecords.h"
#include "base/SysFormat.h"
#include "dictionaries/Quarlo.UnitExpressions.h"
#include "exchange/import/TG_GMesImport.h"
#include "exchange/import/TG_GMesImportRows.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/TG_DBData_DataType.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "project/TG_Database.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_Record.h"

namespace {

// Fields of the complete-table layout of a data type.
constexpr int fINVID = 0, fINVTYPE = 1, fSMPID = 2, fSMPNAME = 3, fSMPDATE = 4, fSMPTIME = 5, fPARSMPID = 6;

inline constexpr quint16 QX_ObjectCaption = 2385, QX_SearchExistingRecords = 1041, QX_RecordOfRecords = 3293,
                         QX_ImportingMesData = 7123, QX_Summary = 4899, QX_Records = 5210, QX_NewRecords = 8926,
                         QX_UpdatedRecords = 8927, QX_KeptRecords = 8928, QX_NotImportedRecords = 8925,
                         QX_RecordTaken = 8947, QX_RecordNotTaken = 8948, QX_NewRecord = 8949, QX_UpdatedRecord = 8950,
                         QX_UnchangedRecord = 8957, QX_Parameters = 5209, QX_New = 1084, QX_Updated = 8951,
                         QX_Unchanged = 8952, QX_Invalid = 8953, QX_ImportCompleted = 8954, QX_ImportCancelled = 8955,
                         QX_StateCaption = 5990, QX_NotTested = 6771, QX_NotDetected = 6773;

// The three text columns that AddPreviewStateFields appends and SetRecordImportStates fills. The
// first holds 1 for a new record, 2 for an update, 3 for an unchanged one and 4 for one not
// imported. The second holds 1 for an invalid value or an implausible record, 2 for an invalid
// empty value and otherwise 0 in a record to be written. The third holds 1 when a stored value is
// replaced and 2 when differing values were only held back.
const QString WriState = QStringLiteral("MIMPRECWRISTATE");
const QString ValState = QStringLiteral("MIMPRECVALSTATE");
const QString UpdState = QStringLiteral("MIMPRECUPDSTATE");

using gmes_import::InfoOf;
using gmes_import::ToImport;
using gmes_import::RowHasValues;

QString NowText() { return DateTimeToLocaleText(Now()); }

// The page cache of an SQLite connection, at least 64 MiB while a run writes: the run's
// pages stay in memory until the commit instead of being written out and read in again as
// the default cache of 2 MiB overflows. The connection's own setting comes back at the end
// of the run, however it ends. Other databases are left alone.
class TWritePageCacheScope {
 public:
  // Raises the cache only when the present one is smaller than kRunKiB. Each early return leaves
  // FLink null, which tells the destructor that there is nothing to give back.
  explicit TWritePageCacheScope(TQXODatabase& ALink) {
    if (ALink.ProviderType() != ProviderType_SQLite) return;
    try {
      bool sized = false, paged = false;
      const qint64 size = ALink.QXO_FDC_ExecuteScalar(QStringLiteral("PRAGMA cache_size")).toLongLong(&sized);
      const qint64 pageSize = ALink.QXO_FDC_ExecuteScalar(QStringLiteral("PRAGMA page_size")).toLongLong(&paged);
      if (!sized || !paged) return;
      // Negative: KiB; positive: pages.
      const qint64 kib = size < 0 ? -size : size * pageSize / 1024;
      // With a setting of 2000 pages of 4096 bytes the cache is 2000 * 4096 / 1024 = 8000 KiB, so
      // it is raised; a setting of -100000 means 100000 KiB and stays as it is.
      if (kib >= kRunKiB) return;
      ALink.QXO_FDC_ExecuteScalar(QStringLiteral("PRAGMA cache_size = %1").arg(-kRunKiB));
      FLink = &ALink;
      FPrevious = size;
    } catch (const EQuarloError&) {
      // The run goes on with the connection's own cache.
    }
  }
  // The exception has to end here: a destructor is noexcept by default, so one leaving it would
  // terminate the program, even while another error is already unwinding the run.
  ~TWritePageCacheScope() {
    if (!FLink) return;
    try {
      FLink->QXO_FDC_ExecuteScalar(QStringLiteral("PRAGMA cache_size = %1").arg(FPrevious));
    } catch (const EQuarloError&) {
      // A closed connection keeps no setting to give back.
    }
  }
  // A copy would write the old setting back a second time, possibly while the run is still
  // writing.
  TWritePageCacheScope(const TWritePageCacheScope&) = delete;
  TWritePageCacheScope& operator=(const TWritePageCacheScope&) = delete;

 private:
  static constexpr qint64 kRunKiB = 65536;
  TQXODatabase* FLink = nullptr;
  qint64 FPrevious = 0;
};

// The stored date of a date text in the source's date format; empty when it is none.
QString SourceDateToStored(const QString& AText, const QString& AFormat) {
  // A text that cannot be converted and one that converts into no valid date end alike, as an
  // empty text, so BuildSearchKey needs a single test for both.
  try {
    const QString stored = DateTextFormatToStoredDate(AText, AFormat);
    return IsValidStoredDate(stored) ? stored : QString();
  } catch (const EQuarloError&) {
    return QString();
  }
}

// A stored date-time text in the one form both sides of a time-stamp search share (date,
// hours, minutes, seconds and milliseconds); empty when it is no valid moment.
QString TimeStampKey(const QString& AStored) {
  if (AStored.isEmpty()) return QString();
  try {
    return DateTimeToStoredTextMs(StoredTextToDateTime(AStored));
  } catch (const EQuarloError&) {
    return QString();
  }
}

}  // namespace

// Looked up anew at each call from the descriptor in the parameter link, so the result follows a
// change of that link or of FDatabase. Null means that no database is set, it has no description
// or the type is unknown to it; the callers then stop without building or writing.
TGClass_MeasurementDataType* TGClass_GMesImport::FindImportDataType() const {
  if (!FDatabase || !FDatabase->MeasurementDescription()) return nullptr;
  return FDatabase->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType(ParameterLink()->DataObjectTypeDesc());
}

namespace {
// Whether AText is a decimal number just as FloatToStrGeneralDot writes its value: an optional
// minus, an integer part without leading zeros, a fraction (when there is one) without trailing
// zeros, at most 12 significant digits, and a value of zero or from 0.0001 to below 10^12 (the
// range of fixed notation). Such a text parses and prints back to itself; "-0" prints as "0"
// and is left out.
bool IsGeneralNumberText(const QString& AText) {
  // A scan from left to right without any parsing. "12.5" and "0.00012" pass. "007" fails on its
  // leading zeros, "1.50" on its trailing zero and "1e5" on the character after the digits; such
  // texts take the slower way through parsing and formatting in ConvertImportValue.
  const qsizetype n = AText.size();
  qsizetype i = 0;
  const bool negative = n > 0 && AText[0] == u'-';
  if (negative) ++i;
  const auto digit = [&](qsizetype k) { return k < n && AText[k] >= u'0' && AText[k] <= u'9'; };
  const qsizetype intStart = i;
  while (digit(i)) ++i;
  const qsizetype intDigits = i - intStart;
  if (intDigits == 0 || intDigits > 12) return false;
  const bool zeroInt = AText[intStart] == u'0';
  if (zeroInt && intDigits > 1) return false;
  // A text without a fraction ends here: "0" and "-15" are accepted, "-0" is not. A negative
  // fraction such as "-0.5" goes on to the checks below.
  if (i == n) return !(zeroInt && negative);
  if (AText[i] != u'.') return false;
  const qsizetype fracStart = ++i;
  while (digit(i)) ++i;
  const qsizetype fracDigits = i - fracStart;
  // The test for a last digit other than zero also bounds the count of leading zeros further down:
  // that loop has no end check of its own and stops at this digit at the latest.
  if (i != n || fracDigits == 0 || AText[n - 1] == u'0') return false;
  // With an integer part other than zero all digits are significant: "123456789.123" has 9 + 3 =
  // 12 and passes, one more decimal makes 13 and fails.
  if (!zeroInt) return intDigits + fracDigits <= 12;
  qsizetype leadingZeros = 0;
  while (AText[fracStart + leadingZeros] == u'0') ++leadingZeros;
  // Zeros directly after the point are not significant digits, but they set the size of the value:
  // "0.0001" has three of them and passes, "0.00001" has four and lies below the range of fixed
  // notation.
  return leadingZeros <= 3 && fracDigits - leadingZeros <= 12;
}
}  // namespace

// Turns one source text into the text stored in a field of the destination's type. It does not
// throw for a number or date it cannot read but hands a text on, so that the later validation can
// mark the value. The unit converter acts on numeric fields alone, and a field type not handled
// here gives an empty text.
QString TGClass_GMesImport::ConvertImportValue(const TGClass_FieldDef& ADestination, const TGClass_FieldDef* ASource,
                                               const QString& AValue, const TAffineConstant* AConverter) const {
  switch (ADestination.FieldType()) {
    case quardft_Text:
    case quardft_Memo: {
      // A time keeps hours and minutes, "08:30:15" becoming "08:30". The search keys cut their
      // times to the same five characters.
      if (ADestination.Field_Name().compare(QLatin1String("SMPTIME"), Qt::CaseInsensitive) == 0) return AValue.left(5);
      // Cutting needs the option and a field length above zero, and it applies to text fields
      // alone; a memo keeps its full text.
      if (ADestination.FieldType() == quardft_Text && Validation()->CutText() && ADestination.Field_Len() > 0 &&
          AValue.size() > ADestination.Field_Len())
        return AValue.left(ADestination.Field_Len());
      return AValue;
    }
    case quardft_Int:
    case quardft_Double: {
      // The two result words are compared before anything is parsed, in the wording of the string
      // resources. Their codes are returned directly, so the unit converter does not change them.
      if (AValue == ResStr(QX_NotTested)) return QStringLiteral("-88");
      if (AValue == ResStr(QX_NotDetected)) return QStringLiteral("-99");
      QString rest = AValue;
      bool below = false;
      // A value below a limit is stored as a negative number: "< 0,5" loses the sign and the
      // blank, becomes "0.5" after the comma is replaced and, without a converter, ends as "-0.5".
      while (!rest.isEmpty() && (rest.front() == u'<' || rest.front() == u' ')) {
        below = below || rest.front() == u'<';
        rest.remove(0, 1);
      }
      QString dotted = rest;
      dotted.replace(u',', u'.');
      // A number already written as the general format writes it comes back as it is, in a
      // text of its own as the formatting gives one (sharing the source row's text made the
      // execution slower by about as much as this saves).
      if (!below && !AConverter && IsGeneralNumberText(dotted)) return QString(dotted.constData(), dotted.size());
      double v = 0;
      // What comes back for an unreadable number is the text without its leading signs and blanks
      // but with its own comma, not the dotted working copy.
      if (!TryTextToFloat(dotted, v)) return rest;
      if (below) v = -v;
      if (AConverter) v = AConverter->Transform(v);
      return FloatToStrGeneralDot(v);
    }
    case quardft_Date:
    case quardft_TimeStamp: {
      // A source field that is itself a date or time stamp already holds the stored form. Reading
      // it again in the data source's text format could fail or change the date.
      if (ASource && (ASource->FieldType() == quardft_Date || ASource->FieldType() == quardft_TimeStamp)) return AValue;
      try {
        return ConvertDateTimeTextFormat(AValue, DataSource()->DateFormat(), ADestination.FieldType() == quardft_TimeStamp);
      } catch (const EQuarloError&) {
        return AValue;  // left for the validation, which marks it invalid
      }
    }
    default:
      return QString();
  }
}

// Chooses the source columns from which BuildSearchKey reads. False means that no search is
// possible: updates are switched off, the data type lacks the searched property or its column is
// not linked. LoadExistingMeasurements then loads nothing and the rows are built without an
// existing record.
bool TGClass_GMesImport::PrepareSearchFields(const TGClass_MeasurementDataType& ADataType,
                                             const TGClass_Table& AImportTable) {
  // All four are reset first, so that a column index from an earlier build with another source
  // table or search kind is not used again.
  FSearchDate = FSearchTime = FSearchName = FSearchSmpID = -1;
  if (!Records()->UpdateRecords()) return false;
  const auto column = [&](const char* AField) {
    return AImportTable.FindFieldIndex(ParameterLink()->GetDataSourceFieldName(QLatin1String(AField)));
  };
  switch (Records()->SearchBy()) {
    case gmirsb_SmpDate:
      if (ADataType.Option_WithoutDateTime()) return false;
      FSearchDate = column("SMPDATE");
      if (FSearchDate < 0) return false;
      // A missing time column does not prevent the search. The index stays -1 and BuildSearchKey
      // then forms the key without a time.
      FSearchTime = ADataType.Option_WithoutTime() ? -1 : column("SMPTIME");
      return true;
    case gmirsb_SmpName:
      if (ADataType.Option_WithoutName()) return false;
      FSearchName = column("SMPNAME");
      return FSearchName >= 0;
    case gmirsb_SmpID:
      FSearchSmpID = column("SMPID");
      return FSearchSmpID >= 0;
  }
  return false;
}

// The key of a source row: measuring point, a blank and the search value.
QString TGClass_GMesImport::BuildSearchKey(const TGClass_MeasurementDataType& ADataType, const QString& AINVID,
                                           const TGClass_Record& ARow) const {
  // The key has to equal, character for character, the one RecordSearchKey forms for the stored
  // record, so a change of form in one method needs the same change in the other. An empty result
  // means that the row cannot be searched.
  QString key = AINVID + u' ';
  switch (Records()->SearchBy()) {
    case gmirsb_SmpName: {
      QString name = ARow.GetValue(FSearchName).trimmed();
      // The automatic name takes part in the search as well, because BuildDataTypeImportData later
      // enters it into a record without a name. A second import of the same nameless row thus
      // finds the record of the first.
      if (name.isEmpty() && Validation()->UseAutoName()) name = Validation()->AutoName();
      return key + name;
    }
    case gmirsb_SmpID:
      return key + ARow.GetValue(FSearchSmpID).trimmed();
    case gmirsb_SmpDate: {
      const QString text = ARow.GetValue(FSearchDate).trimmed();
      if (ADataType.INFO_UseTimeStamp()) {
        // The moment itself is the key: readings of one day at different times are records
        // of their own.
        QString stamp;
        if (!text.isEmpty()) {
          try {
            stamp = ConvertDateTimeTextFormat(text, DataSource()->DateFormat(), true);
          } catch (const EQuarloError&) {
          }
        } else if (Validation()->UseAutoDate()) {
          stamp = DateTimeToStoredTextMs(Validation()->AutoDate());
        }
        // Both sides go through TimeStampKey, so that two spellings of one moment compare equal. A
        // text that could not be converted leaves the stamp empty, and the row then has no key.
        stamp = TimeStampKey(stamp);
        return stamp.isEmpty() ? QString() : key + stamp;
      }
      QString date = text.isEmpty() ? QString() : SourceDateToStored(text.left(10), DataSource()->DateFormat());
      // The automatic date replaces a missing date, not an unreadable one. A row with an
      // unreadable date gets no key, so it cannot update the record that happens to carry the
      // automatic date.
      if (date.isEmpty() && text.isEmpty() && Validation()->UseAutoDate()) date = DateToStoredText(Validation()->AutoDate());
      if (date.isEmpty()) return QString();
      const QString time = FSearchTime >= 0 && !ADataType.Option_WithoutTime() ? ARow.GetValue(FSearchTime).trimmed().left(5) : QString();
      return key + StoredDateToSortText(date, time);
    }
  }
  return QString();
}

// The same key of a loaded or built record of the complete-table layout.
QString TGClass_GMesImport::RecordSearchKey(const TGClass_MeasurementDataType& ADataType, const TGClass_Record& ARecord) const {
  // Stored values are read from the fixed positions of the complete layout, without conversion and
  // without automatic names or dates, which are a matter of the source rows.
  QString key = ARecord.GetValue(fINVID) + u' ';
  switch (Records()->SearchBy()) {
    case gmirsb_SmpName:
      return key + ARecord.GetValue(fSMPNAME);
    case gmirsb_SmpID:
      return key + ARecord.GetValue(fSMPID);
    case gmirsb_SmpDate: {
      if (ADataType.INFO_UseTimeStamp()) {
        const QString stamp = TimeStampKey(ARecord.GetValue(fSMPDATE));
        return stamp.isEmpty() ? QString() : key + stamp;
      }
      const QString date = ARecord.GetValue(fSMPDATE).left(10);
      if (date.isEmpty()) return QString();
      return key + StoredDateToSortText(date, ADataType.Option_WithoutTime() ? QString() : ARecord.GetValue(fSMPTIME).left(5));
    }
  }
  return QString();
}

// The existing records the rows may update: the registry rows of the data type at each
// linked measuring point, found with bound values, then loaded by their SMPIDs.
void TGClass_GMesImport::LoadExistingMeasurements(const TGClass_MeasurementDataType& ADataType,
                                                  const TGClass_Table& AImportTable) {
  // Cleared before the first return, so that a build without search does not find records of the
  // build before it.
  FExisting.reset();
  FSearchIndex->Clear();
  if (!PrepareSearchFields(ADataType, AImportTable)) return;
  const int linkColumn = AImportTable.FindFieldIndex(MesPointLink()->LinkField());
  // The measuring points in the order the rows first name them; each distinct link value is
  // looked up once.
  QStringList invids;
  // Two sets, because different link values can lead to one measuring point. A thousand rows with
  // three link values, two of them for the same point, cause three look-ups and two queries.
  QSet<QString> found, values;
  // With a fixed destination point the link column is not read at all, so its index may be -1
  // here; without one, BuildDataTypeImportData has already made sure that the column exists.
  const QString destination = DestinationMesPoint();
  for (int r = 0; r < AImportTable.RecordCount(); ++r) {
    QString invid = destination;
    if (invid.isEmpty()) {
      const QString value = AImportTable.GetRecord(r)->GetValue(linkColumn);
      if (values.contains(value)) continue;
      values.insert(value);
      invid = MesPointLink()->GetINVID(value);
    }
    if (!invid.isEmpty() && !found.contains(invid)) {
      found.insert(invid);
      invids << invid;
    }
  }
  if (invids.isEmpty()) return;
  QSqlDatabase db = FDatabase->QXODatabase()->NativeFDConnection();
  const QString table = FDatabase->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("MES_MESREG"));
  QStringList smpids;
  {
    TProgressScope progress(QX_SearchExistingRecords, int(invids.size()));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Prepared once and executed for each point with new values. The table name cannot be bound as
    // a parameter, so it stands in the text, with the schema prefix the database gives it.
    if (!query.prepare(QStringLiteral("SELECT SMPID FROM ") + table + QStringLiteral(" WHERE INVID = ? AND DAT_TYPE = ?")))
      throw EQuarloError::CreateStr(query.lastError().text(), EC_QXO_Error);
    for (qsizetype i = 0; i < invids.size(); ++i) {
      TProgressScope::Step(ResStrFmt(QX_RecordOfRecords, {qint32(i + 1), qint32(invids.size())}));
      query.bindValue(0, invids[i]);
      query.bindValue(1, ADataType.Descriptor());
      if (!query.exec()) throw EQuarloError::CreateStr(query.lastError().text(), EC_QXO_Error);
      while (query.next()) smpids << QString::number(query.value(0).toLongLong());
    }
  }
  // FExisting stays null here, which BuildDataTypeImportData takes as a sign that there is nothing
  // to search.
  if (smpids.isEmpty()) return;
  TQuarloPtr<TGClass_DBData_Measurements> loader = TGClass_DBData_Measurements::CreateRoot();
  TGClass_DBData_DataType* holder = loader->DBData_DataTypes()->NeedMesdataDataType(ADataType, true);
  // The option makes the loader take the list as SMPIDs; AddDataToArchive calls the same method
  // with 0 and passes measuring points.
  holder->LoadDataType(*FDatabase, ADataType, smpids, mlopt_LoadSMPIds);
  FExisting = TGClass_Table::CreateRoot();
  FExisting->TableStructure()->AssignClass(holder->LoadedDataTypeTable()->TableStructure());
  const TGClass_Table* loaded = holder->LoadedDataTypeTable();
  for (int i = 0; i < loaded->RecordCount(); ++i) {
    const TGClass_Record* r = loaded->GetRecord(i);
    // A record under a read-only condition is left out of FExisting and of the index, so no source
    // row can find it and update it.
    if (FDatabase->MeasurementDescription()->DATATYPE_COMPLEX_HasReadOnlyConditions(ADataType.Descriptor()) &&
        loader->RecordHasReadOnlyCondition(*FDatabase, &ADataType, const_cast<TGClass_Record*>(r)))
      continue;
    TGClass_Record* copy = FExisting->AddRecord(r);
    const QString key = RecordSearchKey(ADataType, *copy);
    // The index stores the position in FExisting, not the one in the loaded table, since skipped
    // records shift the two apart: if loaded record 0 is read-only, loaded record 1 is stored
    // under 0.
    if (!key.isEmpty()) FSearchIndex->AddStringID(key, FExisting->RecordCount() - 1);
  }
  FSearchIndex->SortIndex();
}

// Resolves the link of each source column once, so that the rows need no look-up by name; the
// entry at position c belongs to source column c. The result tells whether at least one linked
// field counts as a parameter for the caller. Without one, all records of the build are marked as
// lacking a parameter link.
bool TGClass_GMesImport::PrepareDestinations(const TGClass_Table& AImportTable, TImportDestinations& ADestinations,
                                             const std::function<bool(const QString&)>& AIsLinked) const {
  const TGClass_FieldDefs* sourceFields = AImportTable.TableStructure()->FieldDefs();
  const TGClass_FieldDefs* fields = ImportData->TableStructure()->FieldDefs();
  ADestinations.clear();
  // A negative count would become a huge number in the conversion to size_t, hence the lower
  // bound.
  ADestinations.resize(size_t(std::max(0, sourceFields->Count())));
  bool linked = false;
  for (int c = 0; c < sourceFields->Count(); ++c) {
    TImportDestination& d = ADestinations[size_t(c)];
    const QString name = ParameterLink()->GetDatabaseFieldInfo(sourceFields->GetFieldName(c), d.Converter);
    if (name.isEmpty()) continue;
    d.FieldIndex = fields->FindFieldIndex(name);
    if (d.FieldIndex >= 0 && AIsLinked(name)) linked = true;
  }
  return linked;
}

// The row's values, trimmed at their end, converted into their linked fields; an update
// takes a value by the update type.
void TGClass_GMesImport::TransferRecordValues(TGClass_Record& ARecord, TGClass_GMesImportRecordInfo& AInfo,
                                              TGClass_Record& ARow, const TGClass_FieldDefs& ASourceFields,
                                              const TImportDestinations& ADestinations) const {
  const TGClass_FieldDefs* fields = ImportData->TableStructure()->FieldDefs();
  for (int c = 0; c < int(ADestinations.size()); ++c) {
    QString value = ARow.GetValue(c);
    while (!value.isEmpty() && value.back().isSpace()) value.chop(1);
    // The trimmed text is written back into the source row, for unlinked columns too, so the
    // protocol, which reads the row again later, shows the trimmed value.
    if (value != ARow.GetValue(c)) ARow.SetValue(c, value);
    const TImportDestination& d = ADestinations[size_t(c)];
    // An empty source value is passed over. It therefore does not erase what an existing record
    // holds in that field.
    if (value.isEmpty() || d.FieldIndex < 0) continue;
    const TGClass_FieldDef& destination = *fields->Field(d.FieldIndex);
    const TGClass_FieldDef* source = ASourceFields.Field(c);
    QString converted;
    if ((destination.FieldType() == quardft_Date || destination.FieldType() == quardft_TimeStamp) &&
        !(source && (source->FieldType() == quardft_Date || source->FieldType() == quardft_TimeStamp))) {
      // A text once converted is taken again (at most kDateTexts of them are kept).
      constexpr qsizetype kDateTexts = 4096;
      const auto known = d.DateTexts.constFind(value);
      if (known != d.DateTexts.constEnd()) {
        converted = *known;
      } else {
        converted = ConvertImportValue(destination, source, value, d.Converter.get());
        // The converted texts are kept per column and live as long as the destinations of one
        // build. Once the limit is reached nothing is replaced: the texts already kept are still
        // found, others are converted each time.
        if (d.DateTexts.size() < kDateTexts) d.DateTexts.insert(value, converted);
      }
    } else {
      converted = ConvertImportValue(destination, source, value, d.Converter.get());
    }
    if (AInfo.RecordState() != gmirs_UpdateImport) {
      ARecord.SetValue(d.FieldIndex, converted);
      // Records that will not be imported, such as new ones when adding is switched off, receive
      // their values as well and can be shown in the preview. They keep the state trst_read, and
      // the execution passes over them.
      if (AInfo.RecordState() == gmirs_NewImport) ARecord.SetRecordState(trst_new);
      continue;
    }
    const QString present = ARecord.GetValue(d.FieldIndex);
    // An equal value is no change. A record whose values all match stays at trst_read, is counted
    // as kept and is not written.
    if (converted.isEmpty() || converted == present) continue;
    TGClass_GMesImportRecordValueInfo* vi = AInfo.ValueInfos()->AddUpdateInfo(d.FieldIndex, gmius_New);
    if (present.isEmpty()) {
      ARecord.SetValue(d.FieldIndex, converted);
      ARecord.SetRecordState(trst_update);
    } else if (Records()->UpdateType() == gmirup_Extend) {
      // With 5 stored and 7 in the row, extending keeps the 5 and notes the 7 as the value held
      // back. The record state is not raised, so a record with nothing but such values is not
      // written.
      vi->SetUpdateState(gmius_NoUpdate);
      vi->SetOldValue(converted);
    } else {
      vi->SetUpdateState(gmius_Update);
      // In the same case with replacement the 7 goes into the record and the 5 is noted. The noted
      // value is thus the stored one here, but the source's one when extending.
      vi->SetOldValue(present);
      ARecord.SetValue(d.FieldIndex, converted);
      ARecord.SetRecordState(trst_update);
    }
  }
}

// The parameter link and, without a fixed destination point, the measuring point links must be
// filled before this call. The address of the database is kept in FDatabase and used again by the
// execution, so the database must outlive both. An early return leaves ImportData as a table
// without records and the counters at zero.
void TGClass_GMesImport::BuildDataTypeImportData(TGClass_Database& ADataBase, TGClass_Table* AImportTable) {
  // 1.
  if (FDatabase != &ADataBase) ResetMeasurementsModel();
  FDatabase = &ADataBase;
  CountNewRecords = CountUpdateRecords = CountKeepRecords = CountNoImportRecords = 0;
  ImportData = TGClass_Table::CreateRoot();
  FSampleObjects.clear();
  FCurrentFormulaRecINVID.clear();
  // 2., 3.
  TGClass_MeasurementDataType* dataType = FindImportDataType();
  if (!AImportTable || !dataType) return;
  int linkColumn = -1;
  if (DestinationMesPoint().isEmpty()) {
    linkColumn = AImportTable->FindFieldIndex(MesPointLink()->LinkField());
    if (linkColumn < 0 || MesPointLink()->LinkField().isEmpty()) return;
  }
  // 4.
  if (dataType->Descriptor().compare(QLatin1String("$SI"), Qt::CaseInsensitive) != 0)
    FDatabase->MEASUREMENTS_CheckDataTypeStructures(*dataType);
  // 5. The structure.
  TGClass_FieldDefs* fields = ImportData->TableStructure()->FieldDefs();
  dataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*fields, dtfltp_CompleteTable);
  const bool samples = ImportMode == GMesImportMesData_Samples;
  if (samples) PrepareSampleFields();
  // The field of the measuring point: in the samples mode the object's (the sample table's
  // identifier field), the first field then holds the sample's.
  const int invidField = fields->FindFieldIndex(QStringLiteral("INVID"));
  if (invidField < 0) return;
  // ValueCount serves as a flag here: 1 for a field with a linked parameter, otherwise 0.
  // ProtocolRecord reads it when it asks for the states of a field.
  for (int i = 0; i < fields->Count(); ++i)
    fields->Field(i)->ValueCount = ParameterLink()->HasDatabaseParameter(fields->Field(i)->Field_Name()) ? 1 : 0;
  // The measuring point is filled by the build itself and not through a parameter link, so it has
  // to be flagged separately.
  fields->Field(invidField)->ValueCount = 1;
  dataType->EDIT_PrepareINVIDField(*ImportData->TableStructure(), MesPointDictionaryDesc, false);
  fields->Field(invidField)->SetField_Long(ResStr(samples ? QX_ObjectCaption : QX_MeasurementPoint));
  fields->Field(fSMPNAME)->SetDefaultTextColWidth(20);
  fields->RemoveFixedColFlags();
  // 6. Existing records.
  if (!samples) LoadExistingMeasurements(*dataType, *AImportTable);
  // The table can exist while the index is empty, for example when all loaded records are
  // read-only, so both are tested.
  const bool search = !samples && FExisting && FSearchIndex->Count() > 0;
  // 7. The records.
  const TGClass_FieldDefs* sourceFields = AImportTable->TableStructure()->FieldDefs();
  const int sourceCount = sourceFields->Count();
  TImportDestinations destinations;
  const bool hasParameterLink = PrepareDestinations(*AImportTable, destinations, [&](const QString& AName) {
    if (dataType->MESPARAM_DATTYPE_HasField(AName)) return true;
    // In the samples mode the part after the "#" is looked up in the structure of the sample
    // table, so that a link to a sample field alone is enough to count.
    const qsizetype hash = AName.indexOf(u'#');
    return samples && hash >= 0 && SampleTableStructure &&
           SampleTableStructure->FieldDefs()->FindFieldIndex(AName.mid(hash + 1)) >= 0;
  });
  const int parameterStart = TGClass_MeasurementDataType::MESPARAM_DATATYPE_ParameterStart();
  // The measuring point of each distinct link value, looked up once.
  QHash<QString, QString> points;
  const auto pointOf = [&](const QString& AValue) {
    const auto it = points.constFind(AValue);
    if (it != points.constEnd()) return *it;
    return *points.insert(AValue, MesPointLink()->GetINVID(AValue));
  };
  for (int r = 0; r < AImportTable->RecordCount(); ++r) {
    if (OnPreviewProgress) OnPreviewProgress(r + 1, AImportTable->RecordCount());
    // A cancel ends the reading of rows, but the steps below still run, so the records built so
    // far are complete with their states and counters.
    if (ActionCancelRequested) break;
    TGClass_Record* row = AImportTable->GetRecord(r);
    // A blank row makes no record, so positions in the two tables can differ: if row 1 is blank,
    // record 1 belongs to row 2. The way back to the row is QuarloTag, not the index.
    if (!RowHasValues(*row, sourceCount)) continue;
    const QString invid = !DestinationMesPoint().isEmpty() ? DestinationMesPoint() : pointOf(row->GetValue(linkColumn));
    const TGClass_Record* existing = nullptr;
    if (search && !invid.isEmpty()) {
      const QString key = BuildSearchKey(*dataType, invid, *row);
      const qint32 id = key.isEmpty() ? -1 : FSearchIndex->FindStringID(key);
      if (id >= 0) existing = FExisting->GetRecord(id);
    }
    // An update starts from the values of the existing record, SMPID included, so fields without a
    // link keep their content and OriginalRecord can find the counterpart again.
    TGClass_Record* record = existing ? ImportData->AddRecord(existing) : ImportData->AppendRecord();
    if (!existing) {
      record->SetValue(invidField, invid);
      record->SetValue(fINVTYPE, samples ? SampleTableStructure->Description()->Tab_InvestigationType() : RecordIdCodePart(invid));
    }
    // The starting point for the states: TransferRecordValues raises it to new or update when the
    // row really brings a value.
    record->SetRecordState(trst_read);
    auto info = TGClass_GMesImportRecordInfo::CreateRoot();
    TGClass_GMesImportRecordInfo* i = info.get();
    // The record takes over the info object here; i remains a plain pointer into it for the rest
    // of the loop.
    record->SetRecordClassData(info.release());
    // A plain pointer to the source row, which ProtocolRecord follows later. The source table must
    // therefore stay alive with its rows until the protocol has been written.
    record->QuarloTag = row;
    if (!hasParameterLink)
      i->SetRecordState(gmirs_WithoutMesParamLink);
    else if (invid.isEmpty())
      i->SetRecordState(gmirs_WithoutMesPointLink);
    else if (existing && Records()->UpdateType() == gmirup_Ignore)
      i->SetRecordState(gmirs_UpdateIgnore);
    else if (existing) {
      i->SetRecordState(gmirs_UpdateImport);
      // All fields begin as kept, and TransferRecordValues then adds a new state for those in
      // which the row differs.
      for (int f = 0; f < fields->Count(); ++f) i->ValueInfos()->AddUpdateInfo(f, gmius_Keep);
    } else
      i->SetRecordState(Records()->AddRecords() ? gmirs_NewImport : gmirs_NewIgnore);
    if (i->RecordState() == gmirs_UpdateIgnore) continue;
    if (hasParameterLink) TransferRecordValues(*record, *i, *row, *sourceFields, destinations);
    if (PARSMPID != 0) record->SetValue(fPARSMPID, QString::number(PARSMPID));
    if (dataType->Option_WithoutDateTime())
      record->SetValue(fSMPDATE, DateToStoredText(Date()));
    else if (Validation()->UseAutoDate() && record->GetValue(fSMPDATE).isEmpty())
      record->SetValue(fSMPDATE, DateToStoredText(Validation()->AutoDate()));
    if (dataType->Option_WithName() && Validation()->UseAutoName() && record->GetValue(fSMPNAME).isEmpty())
      record->SetValue(fSMPNAME, Validation()->AutoName());
    if (!ToImport(record)) continue;
    const bool sampleDataMissing = samples && ((FSmpINVZBEG >= 0 && record->GetValue(FSmpINVZBEG).isEmpty()) ||
                                               (FSmpINVZEND >= 0 && record->GetValue(FSmpINVZEND).isEmpty()) ||
                                               (FSmpINVNAME >= 0 && record->GetValue(FSmpINVNAME).isEmpty()));
    if (samples) {
      i->SetNeedINVZBEG(FSmpINVZBEG >= 0);
      i->SetNeedINVZEND(FSmpINVZEND >= 0);
      i->SetNeedINVZNAME(FSmpINVNAME >= 0);
    }
    // The check for data begins at the first parameter field: a record with nothing but a point, a
    // date and a name counts as empty. Setting the state back to read takes away the new or update
    // mark it received during the transfer.
    if (sampleDataMissing || !record->MES_HasData(parameterStart)) {
      i->SetRecordState(sampleDataMissing ? gmirs_WithoutSampleData : gmirs_WithoutData);
      record->SetRecordState(trst_read);
    }
  }
  // 8. The search index; 9. the samples that exist already.
  FSearchIndex->Clear();
  if (samples) MatchExistingSamples();
  // 10. The data type's validation conditions (the error rules of the system's data type).
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  // The conditions come from the system's type of the same descriptor, not from the destination
  // database's own. If the system lacks that type, this check is passed over.
  const TGClass_MeasurementDataType* systemType =
      system ? system->DATATYPE_COMPLEX_FindDataType(dataType->Descriptor()) : nullptr;
  if (!Validation()->IgnorePlausibilityErrors() && systemType && systemType->GetPlausibilities() &&
      systemType->GetPlausibilities()->HasValidationConditions()) {
    for (int r = 0; r < ImportData->RecordCount(); ++r) {
      TGClass_Record* record = ImportData->GetRecord(r);
      if (!ToImport(record)) continue;
      TTG_ValidInfo valid;
      valid.WithShowMessage = false;
      // Must be set before the call: when a condition asks for records of another data type,
      // FormulaDataTypeData loads them for the point named here.
      FCurrentFormulaRecINVID = record->GetValue(invidField);
      FDBData_Measurements->ValidateRecordContent(*FDatabase, *dataType, *record, valid);
      if (valid.IsValid) continue;
      // This state takes the record out of the import, so the formulas and the change protocol
      // pass over it and SetRecordImportStates counts it as not imported.
      InfoOf(record)->SetRecordState(gmirs_NotPlausible);
      InfoOf(record)->SetPlausiMessage(QString(valid.ErrorMessage).replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n")));
    }
  }
  // 11. The import validation.
  TQuarloPtr<TGClass_IDList> ignore = TGClass_IDList::CreateRoot();
  // The identifying fields come from the build or the database and not from linked values, so they
  // are not validated. In the samples mode the object's field is not the first one, which is why
  // invidField is listed as well.
  for (int f : {fINVID, fINVTYPE, fSMPID, invidField}) ignore->AddID(quint32(f));
  if (dataType->Option_WithoutName()) ignore->AddID(fSMPNAME);
  if (dataType->Option_WithoutDateTime()) {
    ignore->AddID(fSMPDATE);
    ignore->AddID(fSMPTIME);
  }
  if (dataType->Option_WithoutTime()) ignore->AddID(fSMPTIME);
  ImportData->EDIT_ValidateImportData(ignore.get());
  // 12. The formulas; 13. the record change protocol.
  CalculateRecordFormulas(*dataType);
  ProtocolRecordChanges(*dataType);
  FCurrentFormulaRecINVID.clear();
  // 14., 15.
  AddPreviewStateFields();
  // Comes last, because the steps before it can still take records out of the import. The counters
  // set here feed the protocol header and the maximum of the execution's progress.
  SetRecordImportStates();
}

// ---------------------------------------------------------------------------------------
// The measurement model and its events

void TGClass_GMesImport::ResetMeasurementsModel() {
  // Starts with an empty model, so the records loaded for formulas are dropped with the old one.
  // This is needed when the database changes and after an execution, whose writes may have made
  // them outdated. The handlers capture this object, so they must be attached again to each new
  // model.
  FDBData_Measurements = TGClass_DBData_Measurements::CreateRoot();
  FDBData_Measurements->OnGetQuarloObject = [this](TG_Quarlo*, const QString& AINVID) -> TGClass_QuarloObject* {
    return FDatabase ? SampleObject(AINVID) : nullptr;
  };
  FDBData_Measurements->OnGetQuarloObjectDescriptor = [this](TG_Quarlo*, const QString& AINVID) {
    try {
      return GetMesPointObjectTypeDesc(AINVID);
    } catch (const EQuarloError&) {
      return QString();  // a measuring point without object: the formulas find none
    }
  };
  FDBData_Measurements->OnGetOriginalRecord = [this](TG_Quarlo*, TGClass_Record* ARecord) {
    return OriginalRecord(ARecord);
  };
  FDBData_Measurements->OnGetDataTypeData = [this](TG_Quarlo*, const QString&, const QString& ARelated) {
    return FormulaDataTypeData(ARelated);
  };
}

// The loaded existing record of the import record's SMPID; none for a new record.
TGClass_Record* TGClass_GMesImport::OriginalRecord(const TGClass_Record* ARecord) const {
  // Existing records are matched by SMPID and not by search key, as a changed name or date would
  // alter the key. The list is searched from its start at each call. A record without an SMPID has
  // no counterpart.
  if (!ARecord || !FExisting || !FindImportDataType()) return nullptr;
  const QString smpid = ARecord->GetValue(fSMPID);
  if (smpid.isEmpty()) return nullptr;
  for (int i = 0; i < FExisting->RecordCount(); ++i)
    if (FExisting->GetRecord(i)->GetValue(fSMPID) == smpid) return FExisting->GetRecord(i);
  return nullptr;
}

// The records of another data type at the measuring point whose record is calculated,
// loaded into the model the first time that point asks for them.
TGClass_DBData_DataType* TGClass_GMesImport::FormulaDataTypeData(const QString& ADescriptor) {
  TGClass_MeasurementDescription* description = FDatabase ? FDatabase->MeasurementDescription() : nullptr;
  const TGClass_MeasurementDataType* type = description ? description->DATATYPE_COMPLEX_FindDataType(ADescriptor) : nullptr;
  if (!type) return nullptr;
  TGClass_DBData_DataType* holder = FDBData_Measurements->DBData_DataTypes()->NeedMesdataDataType(*type, true);
  const QString invid = FCurrentFormulaRecINVID;
  // Without a current point the holder is returned as it stands. Otherwise LoadedIDs decides, so
  // formulas of many records at one point cause a single load.
  if (invid.isEmpty() || holder->LoadedIDs.contains(invid)) return holder;
  // Noted before loading, so that a point without records of this type is not queried again for
  // the next record.
  holder->LoadedIDs << invid;
  TQuarloPtr<TGClass_DBData_Measurements> loader = TGClass_DBData_Measurements::CreateRoot();
  TGClass_DBData_DataType* temporary = loader->DBData_DataTypes()->NeedMesdataDataType(*type, true);
  temporary->LoadDataType(*FDatabase, *type, invid, 0);
  const TGClass_Table* loaded = temporary->LoadedDataTypeTable();
  // Loaded through a model of its own and then appended, so the rows of points asked for earlier
  // stay in the holder.
  for (int i = 0; loaded && i < loaded->RecordCount(); ++i) holder->LoadedDataTypeTable()->AddRecord(loaded->GetRecord(i));
  holder->StateLoaded = true;
  return holder;
}

// Every record to import calculated by the data type's active formulas; its record state
// stays as the build set it.
void TGClass_GMesImport::CalculateRecordFormulas(const TGClass_MeasurementDataType& ADataType) {
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  const TGClass_MeasurementDataType* systemType = system ? system->DATATYPE_COMPLEX_FindDataType(ADataType.Descriptor()) : nullptr;
  if (!systemType || !systemType->GetCalcFormulas() || !systemType->GetCalcFormulas()->HasActiveFormulas()) return;
  const int invidField = ImportData->FindFieldIndex(QStringLiteral("INVID"));
  for (int r = 0; r < ImportData->RecordCount(); ++r) {
    TGClass_Record* record = ImportData->GetRecord(r);
    if (!ToImport(record)) continue;
    // Kept and put back because the state decides about writing: the execution takes new and
    // updated records only, and a calculated value alone must not turn a kept record into an
    // update.
    const TRecordState state = record->RecordState();
    FCurrentFormulaRecINVID = record->GetValue(invidField);
    FDBData_Measurements->COMPLEX_CalculateSingleRecord(*FDatabase, ADataType, *record, -1, false, false, false);
    record->SetRecordState(state);
  }
}

// Each record to import notes its changes against its existing record in the comments of
// its values, under the database's object owner (or the system's user name).
void TGClass_GMesImport::ProtocolRecordChanges(const TGClass_MeasurementDataType& ADataType) {
  if (!Validation()->CalcRecordChanges() || !ADataType.Option_RecordChangeProtocol()) return;
  QString user = FDatabase->QXODatabase() ? FDatabase->QXODatabase()->QXO_GetObjOwner() : QString();
  if (user.isEmpty()) user = GetWindowsUserName();
  for (int r = 0; r < ImportData->RecordCount(); ++r) {
    TGClass_Record* record = ImportData->GetRecord(r);
    // A new record has no original, so null is passed as the state to compare with.
    if (ToImport(record)) record->MES_ChangeProtocol(OriginalRecord(record), user);
  }
}

void TGClass_GMesImport::AddPreviewStateFields() {
  TGClass_FieldDefs* fields = ImportData->TableStructure()->FieldDefs();
  // While the preview stands, a look-up of "SMPTIME" in ImportData finds nothing. The position of
  // the field does not change, so access through fSMPTIME still works.
  if (TGClass_FieldDef* t = fields->FindFieldDef(QStringLiteral("SMPTIME"))) t->SetField_Name(QStringLiteral("_SMPTIME"));
  fields->SetDateFieldDefToString();
  for (const QString& n : {WriState, ValState, UpdState}) fields->AddTextFieldDef(n, 5, ResStr(QX_StateCaption));
}

// The reverse of AddPreviewStateFields, which has to run before the writing because the writer is
// given the structure of this table. Each step looks for its field first, so a table without the
// preview fields passes through unchanged.
void TGClass_GMesImport::RemovePreviewStateFields() {
  TGClass_FieldDefs* fields = ImportData->TableStructure()->FieldDefs();
  if (TGClass_FieldDef* t = fields->FindFieldDef(QStringLiteral("_SMPTIME"))) t->SetField_Name(QStringLiteral("SMPTIME"));
  if (const TGClass_MeasurementDataType* dataType = FindImportDataType()) {
    // The former field types were not kept when the dates became text, so they are taken from a
    // fresh layout of the data type and matched by field name.
    TQuarloPtr<TGClass_FieldDefs> original = TGClass_FieldDefs::CreateRoot();
    dataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*original, dtfltp_CompleteTable);
    for (int i = 0; i < original->Count(); ++i) {
      const TGClass_FieldDef* o = original->Field(i);
      if (!o->IsDateField() && !o->IsTimeStampField()) continue;
      if (TGClass_FieldDef* f = fields->FindFieldDef(o->Field_Name())) f->SetField_Type(o->Field_Type());
    }
  }
  // The positions are collected first and removed in one call, since removing one field would
  // shift the positions of those behind it.
  QList<int> remove;
  for (const QString& n : {WriState, ValState, UpdState})
    if (const int i = fields->FindFieldIndex(n); i >= 0) remove << i;
  if (!remove.isEmpty()) ImportData->RemoveFields(remove);
}

void TGClass_GMesImport::SetRecordImportStates() {
  const int wri = ImportData->FindFieldIndex(WriState), val = ImportData->FindFieldIndex(ValState),
            upd = ImportData->FindFieldIndex(UpdState);
  for (int r = 0; r < ImportData->RecordCount(); ++r) {
    TGClass_Record* record = ImportData->GetRecord(r);
    const TGClass_GMesImportRecordInfo* info = InfoOf(record);
    const TRecordState state = record->RecordState();
    // Each record raises exactly one of the four counters, so together they give the number of
    // records. One that may be imported but brought no change falls here, and its other two state
    // columns stay unset.
    if (ToImport(record) && state == trst_read) {
      record->SetValue(wri, QStringLiteral("3"));
      ++CountKeepRecords;
    } else if (ToImport(record)) {
      record->SetValue(wri, state == trst_new ? QStringLiteral("1") : QStringLiteral("2"));
      ++(state == trst_new ? CountNewRecords : CountUpdateRecords);
      const TGClass_GMesImportRecordValueInfos* values = info->ValueInfos();
      // The graver finding wins: a record with both an invalid value and an invalid empty one
      // shows 1.
      record->SetValue(val, values->HasValidState(gmivs_IsInValid)        ? QStringLiteral("1")
                            : values->HasValidState(gmivs_IsInValidEmpty) ? QStringLiteral("2")
                                                                           : QStringLiteral("0"));
      // One replaced value is enough for 1, even if others were held back. A record that only
      // gained values in empty fields gets no entry here.
      if (values->HasUpdateState(gmius_Update))
        record->SetValue(upd, QStringLiteral("1"));
      else if (values->HasUpdateState(gmius_NoUpdate))
        record->SetValue(upd, QStringLiteral("2"));
    } else {
      record->SetValue(wri, QStringLiteral("4"));
      ++CountNoImportRecords;
      if (info && info->RecordState() == gmirs_NotPlausible) record->SetValue(val, QStringLiteral("1"));
    }
  }
}

// ---------------------------------------------------------------------------------------
// The protocol

void TGClass_GMesImport::ProtocolHeader() {
  // Starts a new protocol and drops the lines of the previous one. The counters must already be
  // set by the build, as they are printed and not recalculated.
  ImportProtocol.clear();
  QString caption = ResStr(MethodCaptionID());
  if (!caption.endsWith(u':')) caption += u':';
  ImportProtocol << caption + u' ' + NowText() << QString() << ResStrColon(QX_Summary) << QString();
  ImportProtocol << ResStrColonBlank(QX_NewRecords) + QString::number(CountNewRecords)
                 << ResStrColonBlank(QX_UpdatedRecords) + QString::number(CountUpdateRecords)
                 << ResStrColonBlank(QX_KeptRecords) + QString::number(CountKeepRecords)
                 << ResStrColonBlank(QX_NotImportedRecords) + QString::number(CountNoImportRecords);
  ImportProtocol << QString() << ResStrColon(QX_Records) << QString();
}

void TGClass_GMesImport::ProtocolRecord(const TGClass_Table* AImportTable, int ARecordIndex, int AFirstProtocolColumn,
                                        int AProtocolColumnCount, bool ANotWritten) {
  const TGClass_Record* record = ImportData->GetRecord(ARecordIndex);
  const auto* row = static_cast<const TGClass_Record*>(record->QuarloTag);
  QStringList values;
  if (row && AImportTable) {
    // The bound is included, because the callers pass the index of the last column: a table of
    // four columns gives 3 and columns 0 to 3 are read, a wide one gives 10 and thus eleven
    // columns.
    for (int c = 0; c <= AProtocolColumnCount; ++c) {
      const QString v = row->GetValue(c);
      // Empty values are dropped at the start of the line only. The row "", "A", "", "B" gives "A;
      // ; B".
      if (values.isEmpty() && v.isEmpty()) continue;
      values << v;
    }
  }
  QString line = IntToStrZeroPad(ARecordIndex + 1, 6) + QStringLiteral(": ") + values.join(QStringLiteral("; "));
  if (line.size() > 50) line = line.left(50) + QStringLiteral("...");
  ImportProtocol << line;
  const TGClass_GMesImportRecordInfo* info = InfoOf(record);
  // Tested before the import state, because a record undone by a cancel still carries the state of
  // one to be imported.
  if (ANotWritten) {
    ImportProtocol << ResStr(QX_RecordNotTaken) << ResStr(QX_ImportCancelledPointNotWritten);
  } else if (ToImport(record)) {
    const quint16 kind = record->RecordState() == trst_new      ? QX_NewRecord
                         : record->RecordState() == trst_update ? QX_UpdatedRecord
                                                                : QX_UnchangedRecord;
    ImportProtocol << ResStr(QX_RecordTaken) + QStringLiteral(" (") + ResStr(kind) + u')';
    if (Validation()->DetailProtocol() && ImportMode != GMesImportMesData_Samples) {
      int counts[4] = {0, 0, 0, 0};  // new, updated, unchanged, invalid
      const TGClass_FieldDefs* fields = ImportData->TableStructure()->FieldDefs();
      for (int f = AFirstProtocolColumn; f < fields->Count(); ++f) {
        TGMesImportValueValidState valid = gmivs_IsValid;
        TGMesImportValueUpdateState update = gmius_WithoutParameter;
        info->ValueInfos()->GetFieldStates(f, fields->Field(f)->ValueCount == 1, valid, update);
        if (update == gmius_WithoutParameter) continue;
        // An invalid value is counted as invalid only, whatever its update state, so no field
        // appears twice in the sum.
        if (valid != gmivs_IsValid)
          ++counts[3];
        else if (update == gmius_New)
          ++counts[0];
        else if (update == gmius_Update)
          ++counts[1];
        else if (update == gmius_NoUpdate)
          ++counts[2];
      }
      ImportProtocol << ResStr(QX_Parameters) + QStringLiteral(": ") + ResStr(QX_New) + QStringLiteral(": ") +
                            QString::number(counts[0]) + QStringLiteral("; ") + ResStr(QX_Updated) + QStringLiteral(": ") +
                            QString::number(counts[1]) + QStringLiteral("; ") + ResStr(QX_Unchanged) + QStringLiteral(": ") +
                            QString::number(counts[2]) + QStringLiteral("; ") + ResStr(QX_Invalid) + QStringLiteral(": ") +
                            QString::number(counts[3]);
    }
  } else {
    ImportProtocol << ResStr(QX_RecordNotTaken);
    if (info)
      ImportProtocol << info->GetRecordStateText(Records()->UpdateRecords(), ImportMode == GMesImportGenData_NewObjects ||
                                                                                ImportMode == GMesImportGenData_UpdateObjects);
  }
  // One text shared by every record's closing line.
  static const QString separator(100, u'-');
  ImportProtocol << separator << QString();
}

void TGClass_GMesImport::ProtocolFinal(bool ACancelled) {
  ImportProtocol << ResStr(ACancelled ? QX_ImportCancelled : QX_ImportCompleted) + u' ' + NowText();
}

// Writes the same header and record lines as the execution but no closing line, since nothing has
// been written to the database. In the modes without a measurement data type the parameter fields
// start at position 2.
void TGClass_GMesImport::ProtocolPreview(TGClass_Table* AImportTable) {
  if (ImportMode == GMesImportMesData_MesData || ImportMode == GMesImportMesData_Samples)
    if (!FindImportDataType()) return;
  ProtocolHeader();
  if (!ImportData) return;
  const int first = ImportMode == GMesImportMesData_MesData || ImportMode == GMesImportMesData_Samples
                        ? TGClass_MeasurementDataType::MESPARAM_DATATYPE_ParameterStart()
                        : 2;
  const int columns = AImportTable ? std::min(10, AImportTable->TableStructure()->FieldDefs()->Count() - 1) : 0;
  for (int r = 0; r < ImportData->RecordCount(); ++r) ProtocolRecord(AImportTable, r, first, columns);
}

// ---------------------------------------------------------------------------------------
// The execution: every record in one transaction, each measuring point's records in a
// savepoint of it. A failure of the database undoes all of it and says so in the protocol;
// a cancel keeps the measuring points written whole and undoes the one being written, whose
// records the protocol names as not written.

bool TGClass_GMesImport::ExecuteDataTypeImportData(TGClass_Table* AImportTable) {
  // False is returned for a cancel alone; having nothing to import counts as success, and a
  // database error is thrown on after the rollback. AddDataToArchive relies on this to decide
  // whether to go on with the next data type.
  ProtocolHeader();
  const int columns = AImportTable ? std::min(10, AImportTable->TableStructure()->FieldDefs()->Count() - 1) : 0;
  TGClass_MeasurementDataType* dataType = FindImportDataType();
  if (!ImportData || !dataType) return true;
  RemovePreviewStateFields();
  if (ImportMode == GMesImportMesData_Samples) return ExecuteSamples(*dataType, AImportTable, columns);
  const int first = TGClass_MeasurementDataType::MESPARAM_DATATYPE_ParameterStart();
  const int maximum = CountNewRecords + CountUpdateRecords;
  // The records to write by measuring point, the points in the order of their first record,
  // each point's records in record order (two rows of one key: the later is written last).
  const int invidField = ImportData->FindFieldIndex(QStringLiteral("INVID"));
  std::vector<std::vector<int>> points;
  QHash<QString, int> pointOf;
  for (int r = 0; r < ImportData->RecordCount(); ++r) {
    const TGClass_Record* record = ImportData->GetRecord(r);
    // Kept records pass the import test but have the state trst_read, so they are neither written
    // nor counted in the progress.
    if (!ToImport(record) || (record->RecordState() != trst_new && record->RecordState() != trst_update)) continue;
    const QString invid = record->GetValue(invidField);
    auto it = pointOf.constFind(invid);
    if (it == pointOf.constEnd()) {
      // The map holds the position in points, not the records. Records of the points A, B, A give
      // the lists 0, 2 for A and 1 for B.
      it = pointOf.insert(invid, int(points.size()));
      points.emplace_back();
    }
    points[size_t(*it)].push_back(r);
  }
  // One flag for each record of ImportData, under the same index, so the protocol can keep the
  // order of the records although the writing goes by point.
  std::vector<char> unwritten(size_t(ImportData->RecordCount()), 0);
  const auto protocol = [&] {
    // Four or five lines a record.
    ImportProtocol.reserve(ImportProtocol.size() + 5 * qsizetype(ImportData->RecordCount()));
    for (int r = 0; r < ImportData->RecordCount(); ++r) ProtocolRecord(AImportTable, r, first, columns, unwritten[size_t(r)]);
  };
  TQuarloPtr<TGClass_DBData_Measurements> writer = TGClass_DBData_Measurements::CreateRoot();
  TQXOBASDatabase& link = *FDatabase->QXODatabase();
  bool cancelled = false;
  TProgressScope progress(QX_ImportingMesData, maximum, qxaOpt_AllowCancel);
  // Declared before the transaction begins and destroyed at the end of the function, so the old
  // cache size returns after the commit or the rollback.
  const TWritePageCacheScope pageCache(link);
  link.QXO_BeginTransaction();
  try {
    int written = 0;
    for (size_t p = 0; p < points.size(); ++p) {
      if (ActionCancelRequested) {
        cancelled = true;
        // The points before p are already committed within the outer transaction and stay. From p
        // on, nothing has been written, so all their records are flagged.
        for (size_t q = p; q < points.size(); ++q)
          for (int r : points[q]) unwritten[size_t(r)] = 1;
        break;
      }
      // Updates one by one, new records through the bulk writer, which takes their SMPIDs
      // under one lock.
      link.QXO_BeginTransaction();
      bool complete = true;
      try {
        // The new records go to the bulk writer as they are; the SMPIDs and GUIDs it gives
        // them are taken back afterwards, so the import data stay as they were read.
        std::vector<TGClass_Record*> inserts;
        const std::vector<int>& records = points[p];
        for (size_t k = 0; k < records.size(); ++k) {
          TGClass_Record* record = ImportData->GetRecord(records[k]);
          record->ClearInvalidValues();
          if (record->RecordState() == trst_new) {
            // New records are only collected here, so within a point the updates are written
            // before the inserts, whatever the order of the rows.
            inserts.push_back(record);
            continue;
          }
          writer->MesRecordAction(*FDatabase, *dataType, *record, tecmd_update, 0);
          TProgressScope::Step(ResStrFmt(QX_RecordOfRecords, {++written, maximum}));
          // A cancel after the point's last record keeps the point.
          if (ActionCancelRequested && (k + 1 < records.size() || !inserts.empty())) {
            // With two updates and no new record, a cancel after the first undoes the point, while
            // one after the second keeps it because nothing is left to write.
            complete = false;
            break;
          }
        }
        if (complete && !inserts.empty()) {
          constexpr TGClass_DBData_Measurements::TMESSaveOptions newSMPIDs = 1u << TGClass_DBData_Measurements::msop_NewSMPID;
          std::vector<std::pair<QString, QString>> keys;
          keys.reserve(inserts.size());
          for (const TGClass_Record* record : inserts) keys.emplace_back(record->GetValue(2), record->GetValue(7));
          const auto restoreKeys = [&] {
            for (size_t k = 0; k < inserts.size(); ++k) {
              inserts[k]->SetValue(2, keys[k].first);
              if (inserts[k]->GetValue(7) != keys[k].second) inserts[k]->SetValue(7, keys[k].second);
            }
          };
          try {
            writer->InsertMesRecords(*FDatabase, *dataType, ImportData->TableStructure()->FieldDefs(), inserts,
                                     QX_ImportingMesData, newSMPIDs);
          } catch (...) {
            // The keys are put back on failure too, before the error goes on, so the import data
            // do not carry SMPIDs of records that the rollback removes.
            restoreKeys();
            throw;
          }
          restoreKeys();
          // A cancel seen by the bulk writer may have left records of the point unwritten.
          if (ActionCancelRequested) {
            // How many of the records were written is not known here, so the whole point is
            // treated as incomplete and undone below.
            complete = false;
          } else {
            written += int(inserts.size());
            TProgressScope::Step(ResStrFmt(QX_RecordOfRecords, {written, maximum}));
          }
        }
      } catch (...) {
        // Undoes the savepoint of the point; the handler further out then undoes the outer
        // transaction for a database error. Each begin thus gets its own end.
        link.QXO_RollbackTransaction();
        throw;
      }
      if (!complete) {
        // Takes back the updates and inserts of this point alone. After the break the outer commit
        // still runs and keeps the points finished before it.
        link.QXO_RollbackTransaction();
        cancelled = true;
        for (size_t q = p; q < points.size(); ++q)
          for (int r : points[q]) unwritten[size_t(r)] = 1;
        break;
      }
      link.QXO_CommitTransaction();
    }
    link.QXO_CommitTransaction();
  } catch (const EQuarloError& e) {
    link.QXO_RollbackTransaction();
    // The record lines are written on this way too, followed by the reason for the rollback, so
    // the protocol is complete before the caller receives the error.
    protocol();
    ImportProtocol << ResStrFmt(QX_ImportRolledBack, {e.Message()});
    FExisting.reset();
    ResetMeasurementsModel();
    throw;
  }
  protocol();
  // The loaded records show the state before the writing and would mislead a later comparison, so
  // they are dropped together with the formula model. A further import has to be built anew first.
  FExisting.reset();
  ResetMeasurementsModel();
  ProtocolFinal(cancelled);
  return !cancelled;
}
