// The reader of the workbook reader program's output form (GISXLSForm.h): Qt Core only.
#include "gis/kit/GISXLSForm.h"

namespace {
QString Reason(const char* AText) { return QString::fromLatin1(AText); }
}  // namespace

// Walks the records from front to back, adding to the last sheet and its last row. Success is an
// empty return text, so a failure always has to return some words. Each turn consumes at least the
// five header bytes, so the loop comes to an end.
QString GISParseXLSReaderOutput(QByteArrayView AOutput, qsizetype AMaxCells, QList<TGISXLSSheet>& ASheets) {
  ASheets.clear();
  // Drops the sheets gathered so far, so that a caller cannot mistake part of a workbook for the
  // whole.
  const auto fail = [&ASheets](const QString& AReason) {
    ASheets.clear();
    return AReason;
  };
  if (!AOutput.startsWith(QByteArrayView(GISXLSForm::Magic, GISXLSForm::MagicSize)))
    return fail(Reason("the workbook reader's output has no header"));
  qsizetype pos = GISXLSForm::MagicSize;
  qsizetype cells = 0;
  for (;;) {
    if (AOutput.size() - pos < GISXLSForm::HeaderBytes) return fail(Reason("the workbook reader's output ends early"));
    const char tag = AOutput[pos];
    // The length follows the tag byte: 'C', 0, 0, 0, 3 announces a cell with three bytes of text.
    const quint32 length = qFromBigEndian<quint32>(AOutput.data() + pos + 1);
    pos += GISXLSForm::HeaderBytes;
    // Compared while still unsigned, before the conversion to the signed qsizetype below.
    if (length > GISXLSForm::MaxRecordBytes)
      return fail(Reason("the workbook reader's output holds a record longer than the form allows"));
    // Compares with the bytes that remain instead of adding to pos, so the sum cannot overflow.
    if (qsizetype(length) > AOutput.size() - pos)
      return fail(Reason("the workbook reader's output holds a record longer than its bytes"));
    const QByteArrayView payload = AOutput.sliced(pos, qsizetype(length));
    pos += qsizetype(length);
    switch (tag) {
      case GISXLSForm::TagSheet:
        ASheets.append({QString::fromUtf8(payload), {}});
        break;
      case GISXLSForm::TagRow:
        if (ASheets.isEmpty() || length != 0) return fail(Reason("the workbook reader's output holds a row out of place"));
        // Counting the row itself bounds a run of empty rows too. A row with three cells counts 1
        // + 2 = 3, an empty one counts 1.
        if (++cells > AMaxCells) return fail(QStringLiteral("more than %1 cells").arg(AMaxCells));
        ASheets.last().Rows.append(QStringList());
        break;
      case GISXLSForm::TagCell:
        if (ASheets.isEmpty() || ASheets.last().Rows.isEmpty())
          return fail(Reason("the workbook reader's output holds a cell out of place"));
        // The row counted as its first cell.
        if (!ASheets.last().Rows.last().isEmpty() && ++cells > AMaxCells)
          return fail(QStringLiteral("more than %1 cells").arg(AMaxCells));
        ASheets.last().Rows.last().append(QString::fromUtf8(payload));
        break;
      case GISXLSForm::TagFailure:
        // An empty reason is replaced, since returning it would read as success.
        return fail(payload.isEmpty() ? Reason("no workbook") : QString::fromUtf8(payload));
      case GISXLSForm::TagEnd:
        if (length != 0 || pos != AOutput.size()) return fail(Reason("the workbook reader's output goes on after its end"));
        return {};
      default:
        return fail(Reason("the workbook reader's output holds an unknown record"));
    }
  }
}
