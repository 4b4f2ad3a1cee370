#pragma once
// The form in which the workbook reader program (app/xlsreader, QuarloXLSReader) hands the
// sheets of an older .xls workbook to this program over its standard output. Qt Core only:
// the reader program includes this header and links nothing of the GIS layer (the form's
// reader, GISXLSForm.cpp, is in the GIS layer).
//
//   the magic "QXLS1\n", then records: one tag byte, the payload's length as 4 bytes
//   big-endian, the payload:
//     'S' a sheet: its name (UTF-8)
//     'R' a row of the last sheet (no payload)
//     'C' a cell of the last row: its text (UTF-8)
//     'F' the reason the reader could not read the workbook (UTF-8); the last record
//     'E' the end of a complete workbook (no payload); the last record
//
// The reader of this form (GISParseXLSReaderOutput below) takes no length as read before it
// has checked it against the bytes that are there and against MaxRecordBytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

namespace GISXLSForm {

inline constexpr char Magic[] = "QXLS1\n";
inline constexpr qsizetype MagicSize = sizeof(Magic) - 1;
inline constexpr char TagSheet = 'S';
inline constexpr char TagRow = 'R';
inline constexpr char TagCell = 'C';
inline constexpr char TagFailure = 'F';
inline constexpr char TagEnd = 'E';
inline constexpr qsizetype HeaderBytes = 5;
// A cell of the format holds at most 32,767 characters (at most about 96 KiB as UTF-8); a
// name or a reason is shorter still.
inline constexpr quint32 MaxRecordBytes = 1u << 20;

// Exit codes of the reader program.
inline constexpr int ExitRead = 0;        // the workbook, ended by 'E'
inline constexpr int ExitUnreadable = 2;  // a reason, ended by 'F'
inline constexpr int ExitArguments = 64;  // called wrongly: nothing written

// Appends one record; a payload longer than MaxRecordBytes is cut to it.
inline void AppendRecord(QByteArray& AOut, char ATag, QByteArrayView APayload = {}) {
  const QByteArrayView payload = APayload.first(std::min<qsizetype>(APayload.size(), MaxRecordBytes));
  char header[HeaderBytes];
  header[0] = ATag;
  qToBigEndian<quint32>(quint32(payload.size()), header + 1);
  AOut.append(header, HeaderBytes);
  AOut.append(payload.data(), payload.size());
}

}  // namespace GISXLSForm

// One sheet of an .xls workbook read by the workbook reader: its name and its rows, each the
// texts of its cells from the first column (no header taken out).
struct TGISXLSSheet {
  QString Name;
  QList<QStringList> Rows;
};

// Reads the reader's standard output into ASheets: an empty result on success, else the reason (ASheets then empty): no header, a record longer than the bytes
// that follow or than the form allows, a row or cell without its sheet or row, more than
// AMaxCells cells, an unknown record, bytes after the end, no end, or the reader's own reason.
QString GISParseXLSReaderOutput(QByteArrayView AOutput, qsizetype AMaxCells, QList<TGISXLSSheet>& ASheets);
