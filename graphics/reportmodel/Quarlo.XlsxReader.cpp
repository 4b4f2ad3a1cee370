// The workbook reader: an .xlsx archive (libzip) whose entries are read with Qt's XML stream
// reader: the workbook's sheet list and relationships, the shared strings, the number
// formats and alignments of the cell styles, and every sheet's cells. Every entry is read
// under a byte budget before anything is kept, and every cell position and index is checked
// against what exists.
#include <zip.h>

#include <QHash>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>

#include "base/EXT_EXC.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"

namespace {

constexpr qint64 kEntryLimit = qint64(256) << 20;  // bytes of one entry
constexpr qint64 kTotalLimit = qint64(512) << 20;  // bytes of all entries together
constexpr qint64 kCellLimit = 8000000;              // cells of all sheets together

// Read opens the archive and loads relations, shared strings and styles before the first sheet,
// because cells refer to strings and styles by index and ReadSheet checks those indexes against
// the filled lists. Every failure leaves through Fail as an exception; FZip is a member so that
// the destructor releases the archive then too.
class TXlsxReader {
 public:
  TXlsxReader(const QByteArray& ABytes, const QString& AName) : FBytes(ABytes), FName(AName) {}
  ~TXlsxReader() {
    if (FZip) zip_discard(FZip);
  }
  QList<TSpreadSheetSheet> Read();

 private:
  [[noreturn]] void Fail(const QString& Reason) const {
    throw EQuarloError::CreateResFmt(QX_SpreadsheetUnreadable, {FName, Reason});
  }
  // The entry's bytes; an empty array for a missing optional entry.
  QByteArray Entry(const QString& APath, bool ARequired);
  void ReadRelations(QHash<QString, QString>& ATargets);
  void ReadSharedStrings();
  void ReadStyles();
  void ReadSheet(const QByteArray& AXml, TSpreadSheetSheet& ASheet);
  void CheckXml(const QXmlStreamReader& AReader, const QString& APart) const {
    if (AReader.hasError()) Fail(APart + QStringLiteral(": ") + AReader.errorString());
  }

  // A reference, and libzip reads from the same memory without copying it, so the caller's array
  // must outlive the reader.
  const QByteArray& FBytes;
  QString FName;
  zip_t* FZip = nullptr;
  // What is left of kTotalLimit. Entry takes off the size of each entry it reads, so an entry read
  // twice counts twice.
  qint64 FBudget = kTotalLimit;
  // Runs on from sheet to sheet, as kCellLimit holds for the workbook.
  qint64 FCells = 0;
  QStringList FStrings;
  struct TStyle {
    QString FormatCode;
    TSpreadSheetHorAlign Align = ssahGeneral;
  };
  // Indexed by the style number of a cell, so each xf of cellXfs needs its place here, in file
  // order.
  QList<TStyle> FStyles;
};

// The formats that a styles part may use by id without defining them. Ids not listed, 0 included,
// give an empty code, which stands for general.
QString BuiltInFormat(int AId) {
  switch (AId) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 14: return QStringLiteral("mm-dd-yy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yy h:mm");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mmss.0");
    case 49: return QStringLiteral("@");
    default: return QString();
  }
}

// "AB12" to row 11, column 27 - 1; false for anything else.
bool ParseCellRef(QStringView ARef, int& ARow, int& ACol) {
  qsizetype i = 0;
  qint64 col = 0;
  while (i < ARef.size() && ARef[i].isLetter() && ARef[i].unicode() < 128) {
    // Letters are base 26 digits from 1 to 26: for "AB" col is 1, then 1 * 26 + 2 = 28, which is
    // returned as index 27. Testing the limit at every letter also keeps a long run of letters
    // from overflowing.
    col = col * 26 + (ARef[i].toUpper().unicode() - 'A' + 1);
    if (col > TSpreadSheetSheet::MaxColumns) return false;
    ++i;
  }
  // Both parts are needed: "12" has no letters and "AB" has no row.
  if (i == 0 || i == ARef.size()) return false;
  bool ok = false;
  const qint64 row = ARef.mid(i).toLongLong(&ok);
  if (!ok || row < 1 || row > TSpreadSheetSheet::MaxRows) return false;
  ARow = int(row - 1);
  ACol = int(col - 1);
  return true;
}

QByteArray TXlsxReader::Entry(const QString& APath, bool ARequired) {
  const QByteArray name = APath.toUtf8();
  const zip_int64_t index = zip_name_locate(FZip, name.constData(), 0);
  if (index < 0) {
    if (ARequired) Fail(APath);
    return QByteArray();
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(FZip, zip_uint64_t(index), 0, &st) != 0) Fail(APath);
  // The declared size serves to refuse early; it may be absent or wrong, so the read loop counts
  // the unpacked bytes again. Comparing with kEntryLimit first keeps the cast to qint64 in range.
  if ((st.valid & ZIP_STAT_SIZE) && (st.size > zip_uint64_t(kEntryLimit) || qint64(st.size) > FBudget))
    Fail(APath + QStringLiteral(": too large"));
  zip_file_t* file = zip_fopen_index(FZip, zip_uint64_t(index), 0);
  if (!file) Fail(APath);
  // Closes the entry on every way out, including the exceptions that Fail throws inside the loop.
  struct TClose {
    zip_file_t* f;
    ~TClose() { zip_fclose(f); }
  } closer{file};
  QByteArray out;
  char block[65536];
  for (;;) {
    const zip_int64_t n = zip_fread(file, block, sizeof block);
    if (n < 0) Fail(APath + QStringLiteral(": ") + QString::fromUtf8(zip_file_strerror(file)));
    if (n == 0) break;
    // Tested before appending, so out never grows past either limit.
    if (out.size() + n > kEntryLimit || out.size() + n > FBudget) Fail(APath + QStringLiteral(": too large"));
    out.append(block, qsizetype(n));
  }
  FBudget -= out.size();
  return out;
}

void TXlsxReader::ReadRelations(QHash<QString, QString>& ATargets) {
  const QByteArray xml = Entry(QStringLiteral("xl/_rels/workbook.xml.rels"), false);
  QXmlStreamReader r(xml);
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == u"Relationship") {
      const QXmlStreamAttributes a = r.attributes();
      QString target = a.value(QLatin1String("Target")).toString();
      // Targets are relative to the folder xl unless they start with a slash:
      // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both become
      // "xl/worksheets/sheet1.xml", the form in which Entry looks names up.
      target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
      ATargets.insert(a.value(QLatin1String("Id")).toString(), target);
    }
  }
  CheckXml(r, QStringLiteral("workbook.xml.rels"));
}

void TXlsxReader::ReadSharedStrings() {
  const QByteArray xml = Entry(QStringLiteral("xl/sharedStrings.xml"), false);
  if (xml.isEmpty()) return;
  QXmlStreamReader r(xml);
  QString current;
  bool inItem = false;
  int phonetic = 0;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      if (r.name() == u"si") {
        inItem = true;
        current.clear();
      } else if (r.name() == u"rPh") {
        // Phonetic runs hold reading aids that are not part of the string, so their t elements are
        // passed over while the count is above 0. The t elements of rich-text runs are joined:
        // "Ab" and "c" give "Abc".
        ++phonetic;
      } else if (r.name() == u"t" && inItem && phonetic == 0) {
        current += r.readElementText();
      }
    } else if (r.isEndElement()) {
      if (r.name() == u"si") {
        // Appended even when empty, since cells refer to strings by position and a gap would shift
        // all later ones.
        FStrings.append(current);
        inItem = false;
      } else if (r.name() == u"rPh") {
        --phonetic;
      }
    }
  }
  CheckXml(r, QStringLiteral("sharedStrings.xml"));
}

void TXlsxReader::ReadStyles() {
  const QByteArray xml = Entry(QStringLiteral("xl/styles.xml"), false);
  if (xml.isEmpty()) return;
  QXmlStreamReader r(xml);
  QHash<int, QString> formats;
  bool inCellXfs = false;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      if (r.name() == u"numFmt") {
        formats.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(), r.attributes().value(QLatin1String("formatCode")).toString());
      } else if (r.name() == u"cellXfs") {
        // The styles part has xf elements outside cellXfs too; counting those would shift the
        // style numbers that cells use.
        inCellXfs = true;
      } else if (r.name() == u"xf" && inCellXfs) {
        // A format defined in the file wins over the built-in one of the same id. The lookup is
        // done at once, so it relies on the numFmt elements standing before cellXfs, as the file
        // format orders them.
        const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
        FStyles.append({formats.contains(id) ? formats.value(id) : BuiltInFormat(id), ssahGeneral});
      } else if (r.name() == u"alignment" && inCellXfs && !FStyles.isEmpty()) {
        // An alignment element sits inside its xf, which is the entry appended last. Values other
        // than these three fall back to general.
        const QStringView h = r.attributes().value(QLatin1String("horizontal"));
        FStyles.last().Align = h == u"left" ? ssahLeft : h == u"center" ? ssahCenter : h == u"right" ? ssahRight : ssahGeneral;
      }
    } else if (r.isEndElement() && r.name() == u"cellXfs") {
      inCellXfs = false;
    }
  }
  CheckXml(r, QStringLiteral("styles.xml"));
}

// Rows and cells may leave out their position, so row and col hold the last place read and a
// missing position means the next one. After a cell "C5" (row 4, column 2), a cell without a
// reference goes to row 4, column 3.
void TXlsxReader::ReadSheet(const QByteArray& AXml, TSpreadSheetSheet& ASheet) {
  QXmlStreamReader r(AXml);
  int row = -1, col = -1;
  while (!r.atEnd()) {
    r.readNext();
    if (!r.isStartElement()) continue;
    if (r.name() == u"row") {
      const QStringView ref = r.attributes().value(QLatin1String("r"));
      if (ref.isEmpty()) {
        ++row;
      } else {
        bool ok = false;
        const int n = ref.toInt(&ok);
        if (!ok || n < 1 || n > TSpreadSheetSheet::MaxRows) Fail(QStringLiteral("row ") + ref.toString());
        row = n - 1;
      }
      col = -1;
    } else if (r.name() == u"c") {
      // A cell that comes before any row element counts as part of the first row.
      if (row < 0) row = 0;
      const QXmlStreamAttributes a = r.attributes();
      const QStringView ref = a.value(QLatin1String("r"));
      int cellRow = row, cellCol = col + 1;
      if (!ref.isEmpty() && !ParseCellRef(ref, cellRow, cellCol)) Fail(QStringLiteral("cell ") + ref.toString());
      // ParseCellRef has already limited an explicit column; this catches an implied one that runs
      // past the last column.
      if (cellCol >= TSpreadSheetSheet::MaxColumns) Fail(QStringLiteral("column"));
      // Moved on before the cell can be skipped further down, so that a following cell without a
      // reference still gets the right column.
      row = cellRow;
      col = cellCol;
      const QString type = a.value(QLatin1String("t")).toString();
      const QStringView styleText = a.value(QLatin1String("s"));
      const int style = styleText.isEmpty() ? -1 : styleText.toInt();
      if (!styleText.isEmpty() && (style < 0 || style >= FStyles.size())) Fail(QStringLiteral("style ") + styleText.toString());
      QString value;
      bool hasValue = false;
      // the cell's children: the cached value, an inline string, a formula (left out)
      while (r.readNextStartElement()) {
        if (r.name() == u"v") {
          value = r.readElementText();
          hasValue = true;
        } else if (r.name() == u"is") {
          while (r.readNextStartElement()) {
            if (r.name() == u"t")
              value += r.readElementText();
            else if (r.name() == u"r") {
              while (r.readNextStartElement()) {
                if (r.name() == u"t")
                  value += r.readElementText();
                else
                  r.skipCurrentElement();
              }
            } else
              r.skipCurrentElement();
          }
          hasValue = true;
        } else {
          r.skipCurrentElement();
        }
      }
      // The loops above also end on an XML error, so without this check a half-read value would be
      // stored.
      CheckXml(r, ASheet.Caption);
      const TStyle* st = style >= 0 ? &FStyles[style] : nullptr;
      // A styled cell without a value is still created, as a blank with its format and alignment.
      // One with neither is dropped and does not count towards the limit.
      if (!hasValue && !st) continue;
      if (++FCells > kCellLimit) Fail(QStringLiteral("more than %1 cells").arg(kCellLimit));
      TSpreadSheetCell& cell = ASheet.CreateCell(cellRow, cellCol);
      // Has to come before the value: IsDateTimeFormat reads FormatCode to tell a date from a
      // plain number.
      if (st) {
        cell.FormatCode = st->FormatCode;
        cell.HorAlign = st->Align;
      }
      if (!hasValue) continue;
      if (type == u"s") {
        bool ok = false;
        // The value of a shared string cell is its position in FStrings, not the text itself.
        const int index = value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= FStrings.size()) Fail(QStringLiteral("shared string ") + value.left(20));
        cell.SetText(FStrings[index]);
      } else if (type == u"inlineStr" || type == u"str" || type == u"e") {
        cell.SetText(value);
      } else if (type == u"b") {
        cell.SetText(value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
      } else {
        bool ok = false;
        const double v = value.trimmed().toDouble(&ok);
        // Content that is no finite number is kept as text and does not fail the load.
        if (!ok || !std::isfinite(v)) {
          cell.SetText(value);
        } else if (cell.IsDateTimeFormat()) {
          cell.SetDateTime(v);
        } else {
          cell.SetFloat(v);
        }
      }
    }
  }
  CheckXml(r, ASheet.Caption);
}

QList<TSpreadSheetSheet> TXlsxReader::Read() {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(FBytes.constData(), zip_uint64_t(FBytes.size()), 0, &err);
  if (!src) {
    zip_error_fini(&err);
    Fail(QStringLiteral("archive"));
  }
  FZip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!FZip) {
    // An opened archive owns src, so it is freed here only because opening failed. The message is
    // copied into text before zip_error_fini releases it.
    zip_source_free(src);
    const QString text = QString::fromUtf8(zip_error_strerror(&err));
    zip_error_fini(&err);
    Fail(text);
  }
  zip_error_fini(&err);

  QHash<QString, QString> targets;
  ReadRelations(targets);
  ReadSharedStrings();
  ReadStyles();
  const QByteArray workbook = Entry(QStringLiteral("xl/workbook.xml"), true);
  struct TSheetRef {
    QString Name, Target;
  };
  QList<TSheetRef> refs;
  QXmlStreamReader r(workbook);
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == u"sheet") {
      const QXmlStreamAttributes a = r.attributes();
      QString id;
      // Matched by local name, so the prefix that the file gives the relationship namespace does
      // not matter. The attribute sheetId has a different local name and is not picked up.
      for (const QXmlStreamAttribute& at : a)
        if (at.name() == u"id") id = at.value().toString();
      if (!targets.contains(id)) Fail(QStringLiteral("sheet ") + a.value(QLatin1String("name")).toString());
      refs.append({a.value(QLatin1String("name")).toString(), targets.value(id)});
    }
  }
  CheckXml(r, QStringLiteral("workbook.xml"));
  QList<TSpreadSheetSheet> sheets;
  for (const TSheetRef& ref : refs) {
    TSpreadSheetSheet sheet;
    sheet.Caption = ref.Name;
    // A listed sheet whose entry is missing fails the whole load, so the caller gets all sheets or
    // an exception.
    ReadSheet(Entry(ref.Target, true), sheet);
    sheets.append(std::move(sheet));
  }
  return sheets;
}

}  // namespace

QList<TSpreadSheetSheet> ReadXlsxWorkbook(const QByteArray& ABytes, const QString& AName) {
  TXlsxReader reader(ABytes, AName);
  return reader.Read();
}
