#pragma once
// The form in which the Access reader program (app/accessreader, QuarloAccessReader) hands the
// table names or one table of an Access database to this program over its standard output.
// Qt Core only: the reader program includes this header and links nothing of the GIS layer
// (the form's reader, GISAccessForm.cpp, is in the GIS layer).
//
//   the magic "QMDB1\n", then records: one tag byte, the payload's length as 4 bytes
//   big-endian, the payload:
//     'T' a table name (UTF-8), the names asked for only
//     'C' a column of the table asked for, before its first row: its ODBC type (2 bytes),
//         its size (4 bytes), its decimals (2 bytes), all big-endian, then its name (UTF-8)
//     'R' a row (no payload), followed by one value record per column:
//     'V' a value as the driver's text (UTF-8)
//     'N' a value that is not set (no payload)
//     'F' why the reader could not read the file: the message number (2 bytes big-endian)
//         and its arguments, each UTF-8 and each ended by a NUL byte; the last record
//     'E' the end of a complete answer (no payload); the last record
//
// The reader of this form (GISParseAccessReaderOutput below) takes no length or count as read
// before it has checked it against the bytes that are there and against the form's caps.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtEndian>
#include <algorithm>

namespace GISAccessForm {

inline constexpr char Magic[] = "QMDB1\n";
inline constexpr qsizetype MagicSize = sizeof(Magic) - 1;
inline constexpr char TagTable = 'T';
inline constexpr char TagColumn = 'C';
inline constexpr char TagRow = 'R';
inline constexpr char TagValue = 'V';
inline constexpr char TagNull = 'N';
inline constexpr char TagFailure = 'F';
inline constexpr char TagEnd = 'E';
inline constexpr qsizetype HeaderBytes = 5;
inline constexpr qsizetype ColumnHeadBytes = 8;
// A value is read up to 64 MiB (a longer one is the failure 20783); a name or a reason is
// shorter still.
inline constexpr quint32 MaxValueBytes = 64u << 20;
inline constexpr quint32 MaxRecordBytes = MaxValueBytes + 64;
// An Access table has at most 255 columns.
inline constexpr qsizetype MaxColumns = 255;

// The failures the reader reports: the message numbers and how many arguments each takes.
inline constexpr quint16 FailDriverText = 0;     // the driver's own reason: 1 argument
inline constexpr quint16 FailNoDriver = 20114;   // the driver is not installed: none
inline constexpr quint16 FailTableName = 20116;  // not one of the file's table names, or one with a bracket: none
inline constexpr quint16 FailNoSuchFile = 20781;    // none
inline constexpr quint16 FailNameInText = 20782;    // none
inline constexpr quint16 FailValueTooLong = 20783;  // the column's name
inline constexpr quint16 FailNoReason = 20787;      // none
inline constexpr quint16 FailDriverStopped = 20788;  // a fault of the driver after no line of its own: none
// More than one of the file's tables listed under the name asked for (the driver shows every
// character it cannot read, such as one outside the Basic Multilingual Plane, as "?"): how
// many, and the name.
inline constexpr quint16 FailTableNameShared = 20889;
inline int FailureArguments(quint16 ANumber) {
  switch (ANumber) {
    case FailDriverText:
    case FailValueTooLong:
      return 1;
    case FailTableNameShared:
      return 2;
    case FailNoDriver:
    case FailTableName:
    case FailNoSuchFile:
    case FailNameInText:
    case FailNoReason:
    case FailDriverStopped:
      return 0;
    default:
      return -1;  // no failure of the reader
  }
}

// Exit codes of the reader program.
inline constexpr int ExitRead = 0;        // the answer, ended by 'E'
inline constexpr int ExitUnreadable = 2;  // a failure, ended by 'F'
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

// The payload of a column record.
inline QByteArray ColumnPayload(qint16 AType, quint32 ASize, qint16 ADecimals, QByteArrayView AName) {
  QByteArray out(ColumnHeadBytes, '\0');
  qToBigEndian<qint16>(AType, out.data());
  qToBigEndian<quint32>(ASize, out.data() + 2);
  qToBigEndian<qint16>(ADecimals, out.data() + 6);
  out.append(AName.first(std::min<qsizetype>(AName.size(), MaxRecordBytes - ColumnHeadBytes)));
  return out;
}

// The payload of a failure record.
inline QByteArray FailurePayload(quint16 ANumber, const QList<QByteArray>& AArguments = {}) {
  QByteArray out(2, '\0');
  qToBigEndian<quint16>(ANumber, out.data());
  for (const QByteArray& a : AArguments) {
    // A NUL inside an argument would split it: it ends there.
    const qsizetype nul = a.indexOf('\0');
    out.append(nul < 0 ? a : a.left(nul));
    out.append('\0');
  }
  return out;
}

}  // namespace GISAccessForm

// A column as the reader reports it.
struct TGISAccessReaderColumn {
  qint16 SQLType = 0;
  quint32 Size = 0;
  qint16 Decimals = 0;
  QString Name;
};

// The reader's answer as read from its output.
struct TGISAccessReaderAnswer {
  QStringList TableNames;                  // the names asked for
  QList<TGISAccessReaderColumn> Columns;   // the table asked for
  QList<QList<QVariant>> Rows;             // a QString, or a null QVariant, per column
  bool Failed = false;                     // the reader's own failure ('F'):
  quint16 FailureNumber = 0;               //   one of the numbers of GISAccessForm
  QStringList FailureArguments;            //   with as many arguments as it takes
};

// Reads the reader's standard output into AAnswer: an empty result when it is the reader's
// form (a complete answer or the reader's failure), else the reason (AAnswer then empty): no
// header, a record longer than the bytes that follow or than the form allows, a record of the
// other kind of answer (ATable: a table, else the names), a column after a row or beyond 255,
// a column record too short, a row with more or fewer values than columns, a value outside a
// row, more than AMaxValues values, a failure the reader does not report or with another
// number of arguments, an unknown record, bytes after the end, or no end.
QString GISParseAccessReaderOutput(QByteArrayView AOutput, bool ATable, qsizetype AMaxValues, TGISAccessReaderAnswer& AAnswer);
