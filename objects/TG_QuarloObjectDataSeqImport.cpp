// Data sequences imported from instrument text files: column files laid out by an import
// filter, ZODEZED files that describe their own columns (plain, and in the layout of the
// external sounding viewer's export), and the ROST fluorescence soundings with their
// channel and balance curves.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_DataSeqImportFilter.h"

namespace {

constexpr int kDepthField = 3;
constexpr int kValueField = 4;
// The limit counts the added "TestName" series too, since that one goes through the same check as
// the columns of the file.
constexpr int kMaxZodezedSeries = 128;
// Start value of the minimum, and negated of the maximum, of an emptied window: the next value
// read lies below the one and above the other and so becomes both.
constexpr double kWindowReset = 1.7e38;

constexpr quint16 QX_UnableToOpenFile = 1686;
constexpr quint16 QX_TooManyParameters = 1787;
constexpr quint16 QX_KeyWordNotFound = 1938;
constexpr quint16 QX_SequencesExist = 5601;
constexpr quint16 QX_InLine = 2079;
constexpr quint16 QX_CreateDataSequence = 2080;
constexpr quint16 QX_FileNotImported = 2082;
constexpr quint16 QX_ZodezedFilterName = 9140;
constexpr quint16 QX_ErrorInFile = 1629;
constexpr quint16 QX_StandardAreaDiffers = 2644;
constexpr quint16 QX_SequenceMissing = 2648;
constexpr quint16 QX_RecordCountWrong = 2649;
constexpr quint16 QX_Channel1 = 9092;  // 9092 to 9095: the four channels
constexpr quint16 QX_Balance = 9096;
constexpr quint16 QX_Total = 9097;

// Raised as a logic error, not as a message with a number: updating the current sequence requires
// that its table is loaded before the import starts.
const char* const IERR_ImportCurrentNotLoaded = "IERR: TGClass_QuarloObject.DATASEQ_PrepareImport (current sequence)";

double NaN() { return std::numeric_limits<double>::quiet_NaN(); }

// The progress of one import through the shared window, when there is one.
class TImportProgress {
 public:
  // The destructor stops what the constructor started, so the display also ends when an import
  // leaves by an exception. Without the shared window each call does nothing.
  TImportProgress() {
    if (GAction) GAction->Start(QString(), 1000);
  }
  ~TImportProgress() {
    if (GAction) GAction->Stop();
  }
  void Line(qint64 ANumber) {
    if (GAction) GAction->SetActionTxtInc(ResStr(QX_InLine) + u' ' + QString::number(ANumber));
  }
  void Step(quint16 AText) {
    if (GAction) GAction->SetActionRes(AText);
  }
  // A copy would stop the progress a second time, so copying is ruled out.
  TImportProgress(const TImportProgress&) = delete;
  TImportProgress& operator=(const TImportProgress&) = delete;
};

// The lines of a text file (UTF-8 when its bytes are, else the system code page), CR LF, LF or
// CR ended. A file that cannot
// be opened raises 1686; a read that fails raises its own error (nothing is taken as read).
QStringList ReadTextLines(const QString& AFileName) {
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly)) throw EQuarloError::CreateResFmt(QX_UnableToOpenFile, {AFileName});
  QByteArray bytes;
  char buffer[65536];
  for (;;) {
    const qint64 n = file.read(buffer, sizeof buffer);
    // The error is tested before the end of the file. Otherwise a failed read that delivers
    // nothing would pass for a normal end and a cut file would be imported.
    if (n < 0 || file.error() != QFileDevice::NoError)
      throw EQuarloError::CreateStr(file.errorString().isEmpty() ? AFileName : file.errorString());
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  TStringList lines;
  // The bytes are converted only after the whole file has been read, so a character of several
  // bytes is not torn apart at a buffer border.
  lines.SetText(OutsideTextToUnicode(bytes, SystemCodePage()));
  QStringList result;
  for (int i = 0; i < lines.Count(); ++i) result << lines.Strings(i);
  return result;
}

// A whole-word "NaN" (any case) stays a column of its own: the number scanner would drop it
// and move the next values one column to the left.
QString KeepNaNColumns(const QString& ALine) {
  QString text = ALine;
  for (qsizetype i = text.indexOf(QStringLiteral("nan"), 0, Qt::CaseInsensitive); i >= 0;
       i = text.indexOf(QStringLiteral("nan"), i + 1, Qt::CaseInsensitive)) {
    // Only a word standing alone is replaced: "1.0 NaN 2.0" keeps three columns, while "Nano"
    // stays as it is. The replacement is as long as the word, so the positions behind it remain
    // valid for the search.
    const bool startOk = i == 0 || !text.at(i - 1).isLetterOrNumber();
    const bool endOk = i + 3 >= text.size() || !text.at(i + 3).isLetterOrNumber();
    if (startOk && endOk) text.replace(i, 3, QStringLiteral(" - "));
  }
  return text;
}

}  // namespace

// ROST soundings have a path of their own because they are spread over several files; any other
// filter goes to the text import.
void TGClass_QuarloObject::DATASEQ_Import(TGClass_DataSeqImportFilter* ImportFilter) {
  if (!ImportFilter) return;
  if (SameText(ImportFilter->Descriptor(), u"ROSTSOND"))
    DATASEQ_ImportROST(ImportFilter);
  else
    DATASEQ_ImportASCII(ImportFilter);
}

// Gives each series its target table or marks it as skipped. It must run before any row is
// written, because the row writers take the table, the record counter and the skip mark from the
// series.
void TGClass_QuarloObject::DATASEQ_PrepareImport(TGClass_DataSeqImportFilter* ImportFilter) {
  TGClass_DataSeqImportSeries* series = ImportFilter->GetImportSeries();
  if (ImportFilter->ImportDataSeqMode == idsqm_UpdateCurrent) {
    // In this mode nothing is registered or renamed. The current sequence is emptied and refilled,
    // whatever name the filter would build.
    if (ImportFilter->SeriesCount() == 0) ImportFilter->SetSeriesCount(1);
    TGClass_Table* table = DATASEQ_GetTable(ImportFilter->ImportCurrentDesc);
    if (!table) throw std::logic_error(IERR_ImportCurrentNotLoaded);
    table->ClearRecords();
    for (int i = 0; i < series->Count(); ++i) {
      TGClass_DataSeqImportSerie* s = series->Serie(i);
      s->SkipImport = i > 0;  // only the first series refills the current sequence
      s->DataTable = i == 0 ? table : nullptr;
      s->RecordCount = 1;
    }
  } else {
    TGClass_TableStructure* reg = DATASEQ_RegisterStructure();
    const bool withPardesc =
        ImportFilter->IsZodEzed() && reg && reg->FieldDefs()->FindFieldIndex(QStringLiteral("PARDESC")) >= 0;
    // The names are built and tested for all series before the first table is created. A refused
    // import therefore lists all clashes at once and has changed nothing in the object.
    QStringList names, existing;
    for (int i = 0; i < series->Count(); ++i) {
      names << ImportFilter->BuildSeriesName(series->Serie(i));
      if (DATASEQ_IsRegistered(names.last())) existing << names.last();
    }
    if (!existing.isEmpty() && ImportFilter->ImportDataSeqMode == idsqm_ErrorWhenExisting)
      throw EQuarloError::CreateResFmt(QX_SequencesExist, {existing.join(u',')});
    for (int i = 0; i < series->Count(); ++i) {
      TGClass_DataSeqImportSerie* s = series->Serie(i);
      s->SkipImport = false;
      QString desc;
      TGClass_Table* target = nullptr;
      // The register is asked again because it may have grown in this loop: if two series build
      // the same name, the second finds the entry made for the first.
      if (DATASEQ_IsRegistered(names[i], &desc)) {
        target = DATASEQ_GetTable(desc);
        // A registered sequence whose table is not loaded gets one under its number; it is
        // not registered a second time.
        if (!target) target = TTABS_AddTempTable(CatT_DataSequence, CATTABS_GetTableVersion(desc), names[i]);
        // Overwriting empties the table and marks the register record as changed. In any other
        // mode a name found here keeps its rows, and the series is skipped.
        if (ImportFilter->ImportDataSeqMode == idsqm_OverwriteExisting) {
          target->ClearRecords();
          if (TGClass_Record* r = DATASEQ_ReturnSndRegRecord(desc)) r->SetRecordState(trst_update);
        } else {
          s->SkipImport = true;
        }
      } else {
        desc = DATASEQ_NewDescriptor();
        target = DATASEQ_CreateDataTable(desc, names[i]);
      }
      s->DataTable = target;
      // The record ids of a series start at 1 and are counted up by DATASEQ_WriteImportRow.
      s->RecordCount = 1;
      // The description of a skipped sequence stays as it was, in line with its untouched rows.
      if (withPardesc && !s->SkipImport) DATASEQ_SetZodezedParamDescription(desc, s->ZodezedParamDescription);
    }
  }
  ImportFilter->ResetReduction();
}

void TGClass_QuarloObject::DATASEQ_ImportASCII(TGClass_DataSeqImportFilter* ImpFilter) {
  if (!ImpFilter) return;
  try {
    if (ImpFilter->IsZodEzed())
      DATASEQ_ImportZodezed(ImpFilter);
    else
      DATASEQ_ImportColumns(ImpFilter);
  } catch (const std::exception& e) {
    // Adds the file name to whatever went wrong below, so the two text imports need not handle
    // that for their callers.
    ReRaiseWithDetailRes(e, 2, QX_FileNotImported, {ImpFilter->ImportFileName});
  }
}

// Collects what stays the same for all lines of one import. It reads the settings of the filter
// once, so they have to be final before this call.
TGClass_QuarloObject::TDataSeqImportRun TGClass_QuarloObject::DATASEQ_StartImportRun(
    TGClass_DataSeqImportFilter* AFilter) {
  TDataSeqImportRun run;
  run.Filter = AFilter;
  // A window yields up to two rows, its minimum and its maximum, so it spans twice the reduction:
  // 5 makes windows of 10 values. A reduction of 1 or less gives 2, which
  // DATASEQ_ProcessImportLine treats as no reduction.
  run.Window = 2 * std::max<int>(AFilter->UsedReduction, 1);
  run.DecimalChar = AFilter->DecimalDelimiterC();
  if (TGClass_TableStructure* data = TABLES_FindDataStructure(11, false)) {
    TGClass_FieldDef* depth = data->FieldDefs()->Field(kDepthField);
    run.DepthDecimals = depth ? depth->GetDatabaseUnitDisplayDecimals() : 2;
  }
  return run;
}

// Returns false for an empty text, for NaN and infinity and for anything that is no number; the
// callers treat that as a missing value. AValueText is filled only for exponent forms.
bool TGClass_QuarloObject::DATASEQ_ParseImportNumber(const TDataSeqImportRun& ARun, const QString& AToken,
                                                     double& AValue, QString& AValueText) {
  QString text = AToken;
  while (!text.isEmpty() && text.at(0).isSpace()) text.remove(0, 1);
  AValueText.clear();
  if (text.isEmpty() || text.compare(QStringLiteral("NaN"), Qt::CaseInsensitive) == 0) return false;
  if (!ARun.DecimalChar.isNull() && ARun.DecimalChar != u'.') text.replace(ARun.DecimalChar, u'.');
  // A blank as the alternative character means that there is none. With a comma set, "3,14" is
  // read as 3.14.
  if (ARun.Filter->AlternatDecChar != u' ') text.replace(ARun.Filter->AlternatDecChar, u'.');
  if (!TryTextToFloat(text.trimmed(), AValue) || !std::isfinite(AValue)) return false;
  // An exponent form is kept as written, because rounding could lose it: 1.2E-7 with four decimals
  // would be stored as 0.0000.
  if (text.contains(u'E', Qt::CaseInsensitive)) AValueText = text.trimmed();
  return true;
}

// Each row of a text import passes through here, so the record ids, the depth offset and the
// memory of the last row are handled in one place. A gap row gets a depth and no value.
void TGClass_QuarloObject::DATASEQ_WriteImportRow(const TDataSeqImportRun& ARun, TGClass_DataSeqImportSerie* ASerie,
                                                  double ADepth, double AValue, const QString& AValueText,
                                                  bool AGapRow) {
  auto* table = static_cast<TGClass_Table*>(ASerie->DataTable);
  if (!table) return;
  // A row equal to the one before it is dropped. The reduction relies on this, as it may offer the
  // first value, an extreme and the last value more than once. NaN equals nothing, so rows that
  // carry a text instead of a number are not dropped.
  if (!ASerie->FirstWert && !AGapRow && ADepth == ASerie->PrevTiefe && AValue == ASerie->PrevWert) return;
  TGClass_Record* record = table->AppendRecord();
  record->RecordID = ASerie->RecordCount++;
  record->SetRecordState(trst_update);
  // Only the stored depth is shifted; PrevTiefe keeps the depth as read, which is what the next
  // row is compared with.
  record->SetValue(kDepthField, FloatToStrFixedDot(ADepth - ASerie->DepthOffset, ARun.DepthDecimals));
  if (!AGapRow) {
    QString value = AValueText.isEmpty() ? FloatToStrFixedDot(AValue, ASerie->Decimals()) : AValueText;
    if (ARun.DecimalChar == u',') value.replace(u'.', u',');
    record->SetValue(kValueField, value);
    ASerie->PrevWert = AValue;
  }
  ASerie->PrevTiefe = ADepth;
}

// Adds a row with a depth only, AStep below the last one, and returns its depth, or NaN when none
// was written. There is no gap row at the start of a table and no second one directly after
// another.
double TGClass_QuarloObject::DATASEQ_WriteGapRow(const TDataSeqImportRun& ARun, TGClass_DataSeqImportSerie* ASerie,
                                                 double AStep) {
  auto* table = static_cast<TGClass_Table*>(ASerie->DataTable);
  if (!table || table->RecordCount() == 0) return NaN();
  const TGClass_Record* last = table->GetRecord(table->RecordCount() - 1);
  if (last->GetValueEmpty(kValueField)) return NaN();
  // The stored depth is already shifted and will be shifted again on writing, so the offset is
  // added back first. With an offset of 2, a stored 3.00 and a step of 0.01, 5.01 is passed on and
  // 3.01 is stored.
  const double depth = TextToFloatOrNaN(last->GetValue(kDepthField)) + ASerie->DepthOffset + AStep;
  if (std::isnan(depth)) return NaN();
  DATASEQ_WriteImportRow(ARun, ASerie, depth, NaN(), QString(), true);
  return depth;
}

// Writes the extremes of the window and empties it. With one value minimum and maximum are the
// same row; with none only the limits are reset.
void TGClass_QuarloObject::DATASEQ_FlushImportWindow(const TDataSeqImportRun& ARun, TGClass_DataSeqImportSerie* ASerie) {
  if (ASerie->CurrentReduction == 1) {
    DATASEQ_WriteImportRow(ARun, ASerie, ASerie->MinST, ASerie->MinS, QString(), false);
  } else if (ASerie->CurrentReduction > 1) {
    // The extreme with the smaller depth is written first, so the rows keep their depth order. If
    // all values of a window are equal, both extremes lie at the first depth and the second row is
    // dropped as a repetition.
    const bool maxFirst = ASerie->MaxST <= ASerie->MinST;
    if (maxFirst) DATASEQ_WriteImportRow(ARun, ASerie, ASerie->MaxST, ASerie->MaxS, QString(), false);
    DATASEQ_WriteImportRow(ARun, ASerie, ASerie->MinST, ASerie->MinS, QString(), false);
    if (!maxFirst) DATASEQ_WriteImportRow(ARun, ASerie, ASerie->MaxST, ASerie->MaxS, QString(), false);
  }
  ASerie->CurrentReduction = 0;
  ASerie->MinS = kWindowReset;
  ASerie->MaxS = -kWindowReset;
}

// Distributes one line over the series. Without a readable depth the whole line is ignored, which
// also lets headings pass without harm.
void TGClass_QuarloObject::DATASEQ_ProcessImportLine(const TDataSeqImportRun& ARun, const QString& ADepthText,
                                                     const QStringList& AColumns) {
  double depth = 0;
  QString ignored;
  if (!DATASEQ_ParseImportNumber(ARun, ADepthText, depth, ignored)) return;
  TGClass_DataSeqImportSeries* series = ARun.Filter->GetImportSeries();
  for (int i = 0; i < series->Count(); ++i) {
    TGClass_DataSeqImportSerie* s = series->Serie(i);
    if (s->SkipImport) continue;
    // A line with too few columns gives an empty text for the rest, so those series are treated as
    // having no value at this depth.
    const QString token = i < AColumns.size() ? AColumns[i] : QString();
    double value = 0;
    QString valueText;
    if (!DATASEQ_ParseImportNumber(ARun, token, value, valueText)) {
      // The series named "TestName" holds text, so what is no number is stored as it stands,
      // without leading blanks. In any other series it leads to a gap row.
      if (s->SeriesName() == QLatin1String("TestName")) {
        QString raw = token;
        while (!raw.isEmpty() && raw.at(0).isSpace()) raw.remove(0, 1);
        DATASEQ_WriteImportRow(ARun, s, depth, NaN(), raw, false);
      } else {
        DATASEQ_WriteGapRow(ARun, s, 0.01);
      }
      continue;
    }
    // Without reduction each value is written at once, and an exponent form keeps its text.
    if (ARun.Window <= 2) {
      DATASEQ_WriteImportRow(ARun, s, depth, value, valueText, false);
      s->FirstWert = false;
      continue;
    }
    ++s->CurrentReduction;
    // Only a strictly smaller value replaces the minimum, and likewise only a greater one the
    // maximum, so of equal extremes the first depth is kept.
    if (value < s->MinS) {
      s->MinS = value;
      s->MinST = depth;
    }
    if (value > s->MaxS) {
      s->MaxS = value;
      s->MaxST = depth;
    }
    // The very first value is written at once, so the curve begins at its true start even if the
    // extremes of the first window lie deeper. The value also stays in the window; if it is the
    // first extreme to be written, the repetition is dropped.
    if (s->FirstWert) {
      DATASEQ_WriteImportRow(ARun, s, depth, value, valueText, false);
      s->FirstWert = false;
    }
    // The last value is remembered because it need not be an extreme; DATASEQ_ImportColumns writes
    // it after the final window.
    s->LastWert = value;
    s->LastTiefe = depth;
    s->LastIstDa = true;
    if (s->CurrentReduction >= ARun.Window) DATASEQ_FlushImportWindow(ARun, s);
  }
}

// Empty sequences go first, so that the summary table and the calculation see only what remains.
void TGClass_QuarloObject::DATASEQ_FinishImport() {
  DATASEQ_DeleteEmptySndTables();
  TTABS_UpdateSummaryTable(CatT_DataSequence);
  TABLES_CalculateUpdated();
}

// Reads a table of columns whose positions the filter gives. Lines are not checked for being data;
// those without a number in the depth column drop out in DATASEQ_ProcessImportLine.
void TGClass_QuarloObject::DATASEQ_ImportColumns(TGClass_DataSeqImportFilter* AFilter) {
  TImportProgress AProgress;
  // The whole file is read first: a read error raises before anything is imported.
  const QStringList lines = ReadTextLines(AFilter->ImportFileName);
  DATASEQ_PrepareImport(AFilter);
  const TDataSeqImportRun run = DATASEQ_StartImportRun(AFilter);
  // The extension decides how a line is split. The replacement of NaN is meant for lines separated
  // by blanks and is not applied to CSV lines.
  const bool csv = QFileInfo(AFilter->ImportFileName).suffix().compare(QStringLiteral("CSV"), Qt::CaseInsensitive) == 0;
  const QChar scanChar = run.DecimalChar.isNull() ? QChar(u'.') : run.DecimalChar;
  TGClass_DataSeqImportSeries* series = AFilter->GetImportSeries();
  TNumberTokens tokens;
  for (int n = 0; n < lines.size(); ++n) {
    AProgress.Line(n + 1);
    if (lines[n].trimmed().isEmpty()) continue;
    const int count = SplitNumberTokens(csv ? lines[n] : KeepNaNColumns(lines[n]), scanChar, tokens, csv);
    // Column numbers count from 1. A number outside the line, 0 included, gives an empty text and
    // so a missing value.
    const auto column = [&](int ANumber) { return ANumber >= 1 && ANumber <= count ? tokens[ANumber - 1] : QString(); };
    QStringList columns;
    // The series take consecutive columns: with a data start of 2, three series read the columns
    // 2, 3 and 4.
    for (int i = 0; i < series->Count(); ++i) columns << column(AFilter->DataStart() + i);
    DATASEQ_ProcessImportLine(run, column(AFilter->DepthColumn()), columns);
  }
  if (run.Window > 2)
    for (int i = 0; i < series->Count(); ++i) {
      TGClass_DataSeqImportSerie* s = series->Serie(i);
      if (s->SkipImport) continue;
      // The last window is usually not full, so its extremes are still waiting. They must be
      // written before the last value, which lies at the end of the depth range; if that value was
      // itself the extreme just written, it is not repeated.
      if (s->CurrentReduction > 0) DATASEQ_FlushImportWindow(run, s);
      if (s->LastIstDa) DATASEQ_WriteImportRow(run, s, s->LastTiefe, s->LastWert, QString(), false);
    }
  AProgress.Step(QX_CreateDataSequence);
  // Only the mode that creates new sequences throughout removes the empty ones here; in the other
  // modes a sequence left without rows stays registered.
  if (AFilter->ImportDataSeqMode == idsqm_ErrorWhenExisting) DATASEQ_DeleteEmptySndTables();
  TTABS_UpdateSummaryTable(CatT_DataSequence);
  TABLES_CalculateUpdated();
}

// Works in two passes over the lines: the first reads the description of the columns and creates a
// series for each, the second reads the data by fixed positions. The given filter supplies only
// the file name, the name prefix, the mode and the current sequence.
void TGClass_QuarloObject::DATASEQ_ImportZodezed(TGClass_DataSeqImportFilter* AFilter) {
  const QString fileName = AFilter->ImportFileName;
  TImportProgress AProgress;
  try {
    // The columns come from the file, so the series are built in a filter of their own and the
    // definition of the caller is not changed.
    TQuarloPtr<TGClass_DataSeqImportFilter> own = TGClass_DataSeqImportFilter::CreateRoot();
    own->SetDescriptor(QStringLiteral("DZODEZED"));
    own->SetDisplayName(ResStr(QX_ZodezedFilterName));
    own->PrepareBasicZodezed();
    own->AlternatDecChar = u',';
    own->UsedReduction = 1;
    own->ImportFileName = fileName;
    const QStringList lines = ReadTextLines(fileName);

    bool keyword = false, viewer = false, inDescription = false;
    int dataLine = -1;
    QString testName;
    TGClass_DataSeqImportSeries* series = own->GetImportSeries();
    // The limit is tested before the series is added, so the 129th is refused. Names come from the
    // file, and the values get four decimals.
    const auto addSeries = [&](const QString& AName) {
      if (series->Count() >= kMaxZodezedSeries)
        throw EQuarloError::CreateResFmt(QX_TooManyParameters, {fileName, kMaxZodezedSeries});
      own->SetSeriesCount(series->Count() + 1);
      TGClass_DataSeqImportSerie* s = series->Serie(series->Count() - 1);
      s->SetSeriesName(AName);
      s->SetDecimals(4);
    };
    for (int n = 0; n < lines.size() && dataLine < 0; ++n) {
      const QString& line = lines[n];
      AProgress.Line(n + 1);
      if (line.contains(QLatin1String(DATASEQ_ZodezedKeyword), Qt::CaseInsensitive) ||
          line.contains(QLatin1String(DATASEQ_ZodezedViewerKeyword), Qt::CaseInsensitive))
        keyword = true;
      // The viewer layout is recognised by one exact line, and only once a keyword has been seen
      // in this line or an earlier one.
      if (keyword && line == QLatin1String(DATASEQ_ZodezedViewerHeaderLine)) viewer = true;
      // This test stands before the reading of columns, so the line that opens the data can never
      // become a series.
      if (line.contains(QStringLiteral("DATA TABLE"), Qt::CaseInsensitive)) {
        dataLine = n;
        break;
      }
      if (line.contains(QStringLiteral("Test Name"), Qt::CaseInsensitive)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon >= 0) testName = line.mid(colon + 1).trimmed();
      }
      if (line.contains(QStringLiteral("TABLE DESCRIPTION"), Qt::CaseInsensitive)) {
        inDescription = true;
        continue;
      }
      if (!inDescription) continue;
      QString key, name;
      if (viewer) {
        // In the viewer layout a column line has the key in its first 11 characters and, from the
        // 13th on, the name up to the bracket of the unit. Lines without both brackets are no
        // column lines.
        if (!line.contains(u'[') || !line.contains(u']')) continue;
        key = line.left(11).trimmed();
        const QString rest = line.mid(12);
        name = rest.left(rest.indexOf(u'[')).trimmed();
        // The test id is no measured column; its values reach the added "TestName" series through
        // the second pass.
        if (key.compare(QStringLiteral("Test ID"), Qt::CaseInsensitive) == 0) continue;
      } else {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) continue;
        key = line.left(colon).trimmed();
        name = line.mid(colon + 1).trimmed();
      }
      if (key.isEmpty()) continue;
      // These columns place or count a row and are no series of their own;
      // DATASEQ_ProcessImportLine receives the depth separately.
      bool fixed = false;
      for (const char* k : {"COLUMN ID", "REC", "DEPTH", "TIME"}) fixed = fixed || SameText(key, QString::fromLatin1(k));
      if (!fixed) addSeries(name);
    }
    if (!keyword)
      throw EQuarloError::CreateResFmt(
          QX_KeyWordNotFound, {QLatin1String(DATASEQ_ZodezedKeyword) + u'/' + QLatin1String(DATASEQ_ZodezedViewerKeyword)});
    // The series for the name must be the last one, because nameIndex and valueSeries below are
    // derived from that position.
    if (viewer || !testName.isEmpty()) addSeries(QStringLiteral("TestName"));
    own->CheckZodezedParamDescription();
    // A file without a data table ends here without an error. Nothing has been registered yet,
    // since DATASEQ_PrepareImport comes later.
    if (dataLine < 0) return;

    // These settings have to be copied before DATASEQ_PrepareImport runs, which decides by the
    // mode whether sequences are created, overwritten or skipped.
    own->SeriesNamePrefix = AFilter->SeriesNamePrefix;
    own->ImportDataSeqMode = AFilter->ImportDataSeqMode;
    own->ImportCurrentDesc = AFilter->ImportCurrentDesc;
    DATASEQ_PrepareImport(own.get());
    const TDataSeqImportRun run = DATASEQ_StartImportRun(own.get());
    const int seriesCount = series->Count();
    const int nameIndex = (viewer || !testName.isEmpty()) ? seriesCount - 1 : -1;
    const int valueSeries = nameIndex >= 0 ? seriesCount - 1 : seriesCount;
    // The greatest depth written so far, starting below any number so that the first row is
    // accepted.
    double greatest = -std::numeric_limits<double>::infinity();
    // Puts a gap row into each series that is imported and raises the greatest depth to it, so
    // that the following rows have to lie below the gap.
    const auto gaps = [&]() {
      for (int i = 0; i < seriesCount; ++i) {
        TGClass_DataSeqImportSerie* s = series->Serie(i);
        if (s->SkipImport) continue;
        const double d = DATASEQ_WriteGapRow(run, s, 0.001);
        if (!std::isnan(d)) greatest = std::max(greatest, d);
      }
    };
    const auto process = [&](const QString& ADepth, QStringList AColumns, const QString& AName) {
      double depth = 0;
      QString ignored;
      // Only increasing depths are taken: of 1.00, 1.02 and 1.01 the last is ignored. This keeps
      // the sequences in order where a later block begins above the end of the one before.
      if (!DATASEQ_ParseImportNumber(run, ADepth, depth, ignored) || depth <= greatest) return;
      if (nameIndex >= 0) AColumns << AName;
      DATASEQ_ProcessImportLine(run, ADepth, AColumns);
      greatest = depth;
    };

    if (!viewer) {
      bool blockEnded = false, anyData = false;
      for (int n = dataLine + 1; n < lines.size(); ++n) {
        const QString& line = lines[n];
        AProgress.Line(n + 1);
        // The name can change between the blocks of a file; the rows that follow carry the new
        // one.
        if (line.contains(QStringLiteral("Test Name"), Qt::CaseInsensitive)) {
          const qsizetype colon = line.indexOf(u':');
          if (colon >= 0) testName = line.mid(colon + 1).trimmed();
        }
        bool isNumber = false;
        // A data line is recognised by an integer in its first five characters; anything else
        // counts as text between the blocks.
        line.left(5).trimmed().toInt(&isNumber);
        if (!isNumber) {
          // Text before the first data line ends no block, so headings at the top produce no gap.
          // The gap itself is written only when another data line follows.
          blockEnded = anyData;
          continue;
        }
        if (blockEnded) gaps();
        blockEnded = false;
        anyData = true;
        double depth = 0;
        QString ignored;
        // The depth stands in the characters 6 to 14. A data line without a readable depth ends
        // the reading, while a line of text is merely passed over.
        if (!DATASEQ_ParseImportNumber(run, line.mid(5, 9), depth, ignored)) break;
        QStringList columns;
        // The values are cut by position, 11 characters each from the 25th on, so an empty field
        // stays a missing value and does not shift the next ones.
        for (int k = 0; k < valueSeries; ++k) columns << line.mid(24 + 11 * k, 11);
        process(line.mid(5, 9), columns, testName);
      }
    } else {
      QString lastId;
      // The data begin five lines after the heading, and a blank line ends them.
      for (int n = dataLine + 5; n < lines.size(); ++n) {
        const QString& line = lines[n];
        AProgress.Line(n + 1);
        if (line.trimmed().isEmpty()) break;
        const QString trimmed = line.trimmed();
        const qsizetype idEnd = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
        const QString id = idEnd < 0 ? trimmed : trimmed.left(idEnd);
        // The id varies in length, so the fixed positions are counted from its end: the depth
        // takes the first 15 characters and the values 15 each from the 31st on.
        const qsizetype idStart = line.indexOf(id);
        const QString rest = line.mid(idStart + id.size());
        // A new id begins another test, which is separated from the one before by a gap row. The
        // first id has nothing before it and needs none.
        if (!lastId.isEmpty() && id != lastId) gaps();
        lastId = id;
        QStringList columns;
        for (int k = 0; k < valueSeries; ++k) columns << rest.mid(30 + 15 * k, 15);
        process(rest.mid(0, 15), columns, id);
      }
    }
    // A gap row left at the end of a series is removed.
    for (int i = 0; i < seriesCount; ++i)
      if (auto* t = static_cast<TGClass_Table*>(series->Serie(i)->DataTable))
        if (t->RecordCount() > 0 && t->GetRecord(t->RecordCount() - 1)->GetValueEmpty(kValueField))
          t->DeleteRecord(t->RecordCount() - 1);
    AProgress.Step(QX_CreateDataSequence);
    DATASEQ_FinishImport();
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_UnableToOpenFile, {fileName});
  }
}

// ---- ROST fluorescence soundings

QString TGClass_QuarloObject::DATASEQ_RostBalanceName(bool APlus, double ABaseLine) {
  // The base line enters the name with one decimal, so it is part of the identity of a sequence:
  // 5.04 gives the same name as 5.0.
  return ResStr(QX_Balance) + (APlus ? QStringLiteral("+ (") : QStringLiteral("- (")) + FloatToStrFixedDot(ABaseLine, 1) +
         u')';
}

// A quick test by the first channel alone. DATASEQ_ChangeRostBasis looks for all four channels and
// the total itself and raises an error if one is missing.
bool TGClass_QuarloObject::DATASEQ_CanChangeRostBasis() const { return DATASEQ_IsRegistered(ResStr(QX_Channel1)); }

// Reads four files with the same base name in a fixed order: the standard area and the boundaries,
// the standard waveform that gives the scale, the total, and last the waveforms, whose balances
// need the total already stored.
void TGClass_QuarloObject::DATASEQ_ImportROST(TGClass_DataSeqImportFilter* ImpFilter) {
  if (!ImpFilter) return;
  const QString mainFile = ImpFilter->ImportFileName;
  // Replaces only the last extension: "data/s1.a.txt" becomes "data/s1.a.PST". ImportFileName is
  // set to each file before it is read, so that an error names the file in which it arose.
  const auto withSuffix = [&](const char* ASuffix) {
    const QFileInfo info(mainFile);
    const QString dir = info.path();
    return (dir.isEmpty() || dir == QLatin1String(".") ? QString() : dir + u'/') + info.completeBaseName() +
           QLatin1String(ASuffix);
  };
  const double baseLine = ImpFilter->RostBaseLine;
  TImportProgress progress;
  try {
    // Main file: line 10 the standard area, line 15 the channel boundaries.
    const QStringList main = ReadTextLines(mainFile);
    // Stays 0 when the line is missing or has no number before its first comma; the comparison
    // with the calculated area then decides.
    double readArea = 0;
    if (main.size() >= 10) {
      const QString line = main[9];
      const qsizetype comma = line.indexOf(u',');
      if (comma < 0 || !TryTextToFloat(line.left(comma).trimmed(), readArea)) readArea = 0;
    }
    qint32 t[3] = {0, 0, 0};
    if (main.size() >= 15) {
      const QStringList parts = main[14].split(u',');
      for (int i = 0; i < 3 && i < parts.size(); ++i) {
        // An empty boundary stays 0, while one that is no integer ends the import.
        if (parts[i].trimmed().isEmpty()) continue;
        bool ok = false;
        t[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) throw EQuarloError::CreateStr(parts[i].trimmed());
      }
    }

    // Standard waveform: the sum over all samples (the channel areas, the sums up to the
    // boundaries, add up to it and enter nothing else).
    ImpFilter->ImportFileName = withSuffix(".PST");
    double sum = 0;
    for (const QString& raw : ReadTextLines(ImpFilter->ImportFileName)) {
      const QString line = raw.trimmed();
      if (line.isEmpty()) continue;
      const qsizetype blank = line.indexOf(u' ');
      // The time index must be an integer.
      bool ok = false;
      // Without a blank the flag stays false, so a line of only one part is refused as well. A
      // value that cannot be read is merely left out of the sum.
      if (blank >= 0) (void)line.left(blank).toInt(&ok);
      if (!ok) throw EQuarloError::CreateStr(line);
      double value = 0;
      if (!TryTextToFloat(line.mid(blank + 1).trimmed(), value)) continue;
      sum += value;
    }
    // Scale of the total curve. A sum of 3 gives 6000, and the area read from the main file may
    // differ from it by at most 0.1.
    const double calculated = 2000 * sum;
    // A standard that sums to nothing (or less) cannot scale the curves: it is refused as
    // a differing area.
    if (std::fabs(calculated - readArea) > 0.1 || !(sum > 0))
      throw EQuarloError::CreateResFmt(QX_StandardAreaDiffers,
                                       {FloatToStrGeneralDot(calculated), FloatToStrGeneralDot(readArea)});

    // Total fluorescence.
    ImpFilter->ImportFileName = withSuffix(".AVD");
    const QStringList avd = ReadTextLines(ImpFilter->ImportFileName);
    // Raises an error if a sequence of this name exists, so an earlier import is not overwritten.
    // The same holds for the channels and balances below.
    TGClass_Table* total = DATASEQ_CreateNew(ResStr(QX_Total));
    // The first line is a heading. Of the others only the first 20 characters count: the depth, a
    // blank and the value.
    for (int i = 1; i < avd.size(); ++i) {
      const QString part = avd[i].left(20).trimmed();
      if (part.isEmpty()) continue;
      const qsizetype blank = part.indexOf(u' ');
      double value = 0;
      if (blank < 0 || !TryTextToFloat(part.mid(blank + 1).trimmed(), value)) continue;
      // Stored as a percentage of the standard: 300 with an area of 6000 gives 5.
      DATASEQ_AppendRostRow(total, part.left(blank), value / calculated * 100);
    }

    // Waveforms: the four channels and the two balances.
    ImpFilter->ImportFileName = withSuffix(".FVD");
    const QStringList fvd = ReadTextLines(ImpFilter->ImportFileName);
    TGClass_Table* channels[4];
    for (int k = 0; k < 4; ++k) channels[k] = DATASEQ_CreateNew(ResStr(quint16(QX_Channel1 + k)));
    TGClass_Table* plus = DATASEQ_CreateNew(DATASEQ_RostBalanceName(true, baseLine));
    TGClass_Table* minus = DATASEQ_CreateNew(DATASEQ_RostBalanceName(false, baseLine));
    // Waveform numbers (counted from 1) of the channels: 3 to t1/2 + 3, then the next
    // (t2 - t1)/2, (t3 - t2)/2 and (300 - t3)/2 numbers.
    int first[4], last[4];
    // With the boundaries 100, 160 and 220 the channels take the numbers 3 to 53, 54 to 83, 84 to
    // 113 and 114 to 153. Each begins directly after the one before, so no number is counted
    // twice.
    first[0] = 3;
    last[0] = t[0] / 2 + 3;
    const int widths[3] = {(t[1] - t[0]) / 2, (t[2] - t[1]) / 2, (300 - t[2]) / 2};
    for (int k = 1; k < 4; ++k) {
      first[k] = last[k - 1] + 1;
      last[k] = last[k - 1] + widths[k - 1];
    }
    TNumberTokens tokens;
    // Counts the waveforms without the blank lines and is at the same time the index of the
    // matching record of the total.
    int i = 0;
    for (int n = 1; n < fvd.size(); ++n) {
      if (fvd[n].trimmed().isEmpty()) continue;
      progress.Line(i);
      const int count = SplitNumberTokens(fvd[n], u'.', tokens, false);
      if (count < 1) throw EQuarloError::CreateStr(fvd[n]);
      const QString depth = tokens[0];
      double p[4];
      for (int k = 0; k < 4; ++k) {
        double channelSum = 0;
        // The numbers count from 1 and the tokens from 0, the first token being the depth. A line
        // that ends early contributes only the values it has.
        for (int m = first[k]; m <= last[k] && m <= count; ++m) channelSum += TextToFloatOrNaN(tokens[m - 1]);
        p[k] = channelSum / sum * 100;
        DATASEQ_AppendRostRow(channels[k], depth, p[k]);
      }
      // Waveforms and totals are paired by position, not by depth, so each waveform needs a record
      // of the total at the same index.
      if (total->RecordCount() < i + 1) throw std::runtime_error(ResStr(QX_RecordCountWrong).toStdString());
      // The total is read back as stored, a percentage rounded to five decimals. With channels of
      // 10, 20, 30 and 40 and a total of 50 the balance is (30 + 40 - 20 - 10) / 50 = 0.8.
      const double totalValue = TextToFloatOrNaN(total->GetRecord(i)->GetValue(kValueField));
      // A total of 0 (or a total below the base line) gives the balance 0.
      const double balance = (totalValue < baseLine || totalValue == 0) ? 0 : (p[2] + p[3] - p[1] - p[0]) / totalValue;
      DATASEQ_AppendRostRow(plus, depth, balance);
      // Zero is passed on as it is, because negating it would give a negative zero, which could be
      // written with a minus sign.
      DATASEQ_AppendRostRow(minus, depth, balance == 0 ? 0 : -balance);
      ++i;
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_ErrorInFile, {ImpFilter->ImportFileName});
  }
  progress.Step(QX_CreateDataSequence);
  DATASEQ_FinishImport();
}

// The depth is stored as the text read from the file, without rounding; only the value is brought
// to five decimals.
void TGClass_QuarloObject::DATASEQ_AppendRostRow(TGClass_Table* ATable, const QString& ADepth, double AValue) {
  TGClass_Record* record = ATable->AppendObjectRecord();
  record->SetValue(kDepthField, ADepth);
  record->SetValue(kValueField, FloatToStrFixedDot(AValue, 5));
}

// Calculates the balances for another base line from the stored channels and total, without the
// files. The new pair is added, and the balances of earlier base lines stay.
void TGClass_QuarloObject::DATASEQ_ChangeRostBasis(double NewBasis) {
  TGClass_Table* channels[4];
  // All five source sequences must be present with their tables loaded; the first one missing is
  // named in the error.
  for (int k = 0; k < 4; ++k) {
    const QString name = ResStr(quint16(QX_Channel1 + k));
    channels[k] = DATASEQ_FindTableByName(name);
    if (!channels[k]) throw EQuarloError::CreateResFmt(QX_SequenceMissing, {name});
  }
  TGClass_Table* total = DATASEQ_FindTableByName(ResStr(QX_Total));
  if (!total) throw EQuarloError::CreateResFmt(QX_SequenceMissing, {ResStr(QX_Total)});
  // Both names are checked before anything is created: a refused change leaves the object
  // as it was.
  const QString plusName = DATASEQ_RostBalanceName(true, NewBasis);
  const QString minusName = DATASEQ_RostBalanceName(false, NewBasis);
  for (const QString& name : {plusName, minusName})
    if (DATASEQ_IsRegistered(name)) throw EQuarloError::CreateResFmt(2081, {name});
  // The results are collected before the two sequences are created, so a channel with too few
  // records ends the change without leaving a half-filled pair.
  QList<std::pair<QString, double>> rows;
  for (int i = 0; i < total->RecordCount(); ++i) {
    const double t = TextToFloatOrNaN(total->GetRecord(i)->GetValue(kValueField));
    double balance = 0;
    // The same rule as in the import: a total of 0 or below the base line gives the balance 0, so
    // there is no division by zero. With a base line of 60 a total of 50 gives 0, while one of
    // exactly 60 is calculated.
    if (!(NewBasis > t) && t != 0) {
      double v[4];
      for (int k = 0; k < 4; ++k) {
        if (channels[k]->RecordCount() < i + 1) throw std::runtime_error(ResStr(QX_RecordCountWrong).toStdString());
        v[k] = TextToFloatOrNaN(channels[k]->GetRecord(i)->GetValue(kValueField));
      }
      balance = (v[2] + v[3] - v[1] - v[0]) / t;
    }
    // The depth comes from the total, since the records of the channels belong to it by position.
    rows.append({total->GetRecord(i)->GetValue(kDepthField), balance});
  }
  TGClass_Table* plus = DATASEQ_CreateNew(plusName);
  TGClass_Table* minus = DATASEQ_CreateNew(minusName);
  // Both sequences receive a row for each record of the total, the second with the opposite sign,
  // so they stay equal in length and depth.
  for (const auto& [depth, balance] : rows)
    for (auto [table, value] : {std::pair{plus, balance}, std::pair{minus, balance == 0 ? 0.0 : -balance}}) {
      TGClass_Record* record = table->AppendRecord();
      record->SetRecordState(trst_update);
      record->SetValue(kDepthField, depth);
      record->SetValue(kValueField, FloatToStrFixedDot(value, 5));
    }
}
