// Text import and export of tables: delimited text read into text fields, delimited text,
// simple CSV files and a matrix for a computer-algebra program written from stored texts.
#include <QTemporaryFile>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"

namespace {
inline constexpr quint16 QX_DebugTableNoTempFile = 5642;  // "Unable to create a temporary file."
inline constexpr quint16 QX_DebugTableNotWritten = 1709;  // "The file %s could not be created."

// Splits one logical line at the delimiter into trimmed items. An item that begins with a
// double quote is a quoted value (doubled quotes inside stand for one) that may hold the
// delimiter and line breaks; ALines[ALine] is the line, later lines are joined while a quote
// is open and ALine is left at the last line used.
QStringList SplitLine(const QStringList& ALines, int& ALine, QChar ADelimiter) {
  QString line = ALines[ALine];
  if (ADelimiter == u' ') line.replace(QStringLiteral("  "), QStringLiteral(" "));
  QStringList items;
  QString item;
  int i = 0;
  bool itemStart = true;
  bool quoted = false;   // inside a quoted value
  bool wasQuoted = false;
  for (;;) {
    if (i >= line.size()) {
      if (quoted && ALine + 1 < ALines.size()) {
        item += u'\n';
        line = ALines[++ALine];
        i = 0;
        continue;
      }
      break;
    }
    const QChar c = line[i];
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < line.size() && line[i + 1] == u'"') {
          item += u'"';
          i += 2;
          continue;
        }
        quoted = false;
        ++i;
        continue;
      }
      item += c;
      ++i;
      continue;
    }
    if (c == ADelimiter) {
      items << (wasQuoted ? item : item.trimmed());
      item.clear();
      itemStart = true;
      wasQuoted = false;
      ++i;
      continue;
    }
    if (itemStart && c == u'"' && item.trimmed().isEmpty()) {
      item.clear();
      quoted = true;
      wasQuoted = true;
      itemStart = false;
      ++i;
      continue;
    }
    if (c != u' ') itemStart = false;
    if (!wasQuoted) item += c;  // text after a closing quote is dropped
    ++i;
  }
  items << (wasQuoted ? item : item.trimmed());
  return items;
}

// RFC 4180: a value that holds the delimiter, a double quote or a line break is enclosed in
// double quotes, with its quotes doubled.
QString QuoteValue(const QString& AValue, QChar ADelimiter) {
  if (!AValue.contains(ADelimiter) && !AValue.contains(u'"') && !AValue.contains(u'\n') && !AValue.contains(u'\r'))
    return AValue;
  QString quoted = AValue;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

QString JoinTrimmed(const QStringList& AItems, QChar ADelimiter) {
  QString text = AItems.join(ADelimiter);
  while (text.endsWith(ADelimiter)) text.chop(1);
  return text;
}
}  // namespace

void TGClass_Table::ReadFromASCII(const TStringList& AASCIIData, QChar ADelimiter, bool AHasHeader) {
  QStringList lines;
  for (int i = 0; i < AASCIIData.Count(); ++i) lines << AASCIIData[i];
  QStringList header;
  QList<QStringList> rows;
  int columns = 0;
  for (int i = 0; i < lines.size(); ++i) {
    const QStringList items = SplitLine(lines, i, ADelimiter);
    columns = std::max(columns, int(items.size()));
    if (AHasHeader && header.isEmpty() && rows.isEmpty())
      header = items.isEmpty() ? QStringList{QString()} : items;
    else
      rows << items;
  }
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  const int first = fields->Count();
  for (int c = 0; c < columns; ++c) {
    const QString name = c < header.size() && !header[c].isEmpty() ? header[c]
                                                                   : QStringLiteral("Col ") + QString::number(c + 1);
    fields->AddTextFieldDef(name, 255);
  }
  for (const QStringList& items : rows) {
    TGClass_Record* r = AppendRecord();
    for (int k = 0; k < items.size(); ++k) r->SetValue(first + k, items[k]);
  }
}

void TGClass_Table::ReadFromASCII(const QString& AFileName, QChar ADelimiter, bool AHasHeader) {
  TStringList lines;
  lines.SetText(OutsideTextToUnicode(ReadTextFileBytes(AFileName), SystemCodePage()));
  ReadFromASCII(lines, ADelimiter, AHasHeader);
}

void TGClass_Table::CreateASCII(TStringList& ADestination, QChar ADelimiter, TExportHeaderType AHeaderType,
                                const QString& AUnitSystem) const {
  const TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  const int count = fields->Count();
  if (AHeaderType != meh_None) {
    QStringList names;
    for (int f = 0; f < count; ++f) {
      const TGClass_FieldDef* field = fields->Field(f);
      const bool shortName = AHeaderType == meh_Shortname || AHeaderType == meh_ShortWithUnit;
      QString name = shortName ? field->Field_Name() : field->Field_Long();
      if (AHeaderType == meh_ShortWithUnit || AHeaderType == meh_LongWithUnit) {
        const QString unit = field->GetUnitSymbol(FieldUnitSystemUnit, AUnitSystem);
        const QString bracketed = u'[' + unit + u']';
        if (!unit.isEmpty() && !name.endsWith(bracketed)) name += u' ' + bracketed;
      }
      names << QuoteValue(name, ADelimiter);
    }
    const QString header = JoinTrimmed(names, ADelimiter);
    if (!header.isEmpty()) ADestination.Add(header);
  }
  const int columns = count == 0 ? 255 : count;
  for (int r = 0; r < RecordCount(); ++r) {
    const TGClass_Record* record = GetRecord(r);
    QStringList values;
    for (int f = 0; f < columns; ++f) {
      QString value = record->GetValue(f);
      const TGClass_FieldDef* field = count == 0 ? nullptr : fields->Field(f);
      // Only numbers get the "," of the ";" files: dates and texts keep their points.
      if (ADelimiter == u';' && field && field->IsNumericField() && value.size() >= 2) {
        bool valid = false;
        const double v = TextToFloatValid(value, valid);
        if (!(valid && v == 0)) value.replace(u'.', u',');
      }
      values << QuoteValue(value, ADelimiter);
    }
    ADestination.Add(values.join(ADelimiter));
  }
}

void TGClass_Table::SaveToSimpleCSV(const QString& AFileName, TExportHeaderType AHeaderType,
                                    const QString& AUnitSystem) const {
  TStringList lines;
  CreateASCII(lines, FormatSettings().ListSeparator, AHeaderType, AUnitSystem);
  lines.SaveToFile(AFileName);
}

void TGClass_Table::CreateMaximaMatrix(TStringList& ADestination) const {
  TStringList rows;
  CreateASCII(rows, u',', meh_None, QString());
  ADestination.Add(QStringLiteral("M : matrix("));
  for (int i = 0; i < rows.Count(); ++i)
    ADestination.Add(u'[' + rows[i] + u']' + (i + 1 < rows.Count() ? QStringLiteral(",") : QString()));
  ADestination.Add(QStringLiteral(");"));
}

void TGClass_Table::SaveMaximaMatrix(const QString& AFileName) const {
  TStringList lines;
  CreateMaximaMatrix(lines);
  lines.SaveToFile(AFileName);
}

QString TGClass_Table::DebugTable() const {
  TStringList lines;
  lines.Add(TableDescriptor());
  TStringList body;
  CreateASCII(body, u';', meh_Shortname, QString());
  for (int i = 0; i < body.Count(); ++i) lines.Add(body[i]);
  const QByteArray bytes = lines.SaveToBytes();
  // A name no other file holds, opened only by this call: nothing present is overwritten
  // and no link planted in the shared folder is followed.
  QTemporaryFile file(GetTempDir() + QStringLiteral("Table-XXXXXX.txt"));
  file.setAutoRemove(false);
  if (!file.open()) throw EQuarloError::CreateRes(QX_DebugTableNoTempFile);
  const QString name = file.fileName();
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    file.remove();
    throw EQuarloError::CreateResFmt(QX_DebugTableNotWritten, {name});
  }
  file.close();
  return name;
}
