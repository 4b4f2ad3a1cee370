#pragma once
// The error log file of the HTTP server, "QuarloService.log" in the configured log folder:
// UTF-8, one error a line ending in CR LF, four fields split by "|":
//   time stamp (dd.mm.yyyy hh:nn:ss:zzz, empty for 0) | category number | message | source URL
// Line breaks are taken out of the fields (LF removed, CR made a blank).
//
// The source is the last field and may hold "|" as it stands. A message that holds "|" is
// written percent-escaped ("%" as "%25", "|" as "%7C"), and the line says so by a "%" after
// its time stamp. When the message or the source holds a character a terminal would act on
// (control characters other than TAB, DEL, C1 controls, marks of text direction), both are
// written percent-escaped, those characters as the "%HH" of their UTF-8 bytes, and the mark
// is "%%". Lines without a mark are read exactly as they stand.
//
// Reading caps a line at HTTPServerErrorLogMaxLineBytes: a longer line is skipped without
// being held in memory, and an entry without time stamp whose message says so (30031)
// stands in its place.

#include <QList>
#include <QString>

#include "base/EXT_EXC.h"
#include "platform/DateTime.h"

inline constexpr const char* HTTPServerErrorLogName = "QuarloService.log";
inline constexpr int HTTPServerErrorLogMaxLines = 500;
inline constexpr int HTTPServerErrorLogMaxLineBytes = 64 * 1024;

struct THTTPServerErrorEntry {
  TDateTime TimeStamp = 0;
  // Any number is written; reading maps 0 to 3 to their categories and the rest to EC_Unknown.
  quint8 ErrorType = EC_Unknown;
  QString EMessage;
  QString ESource;
};

// The log file of a folder: the folder, a path delimiter when it lacks one, the file name.
QString HTTPServerErrorLogFile(const QString& folder);

// One line, without its line end.
QString ErrorToLogLine(const THTTPServerErrorEntry& error);
// Every line gives an entry, a malformed one too: unreadable fields are empty or 0.
THTTPServerErrorEntry LogLineToError(const QString& line);

// Appends the lines of the errors to the file, creating it when missing. Appends from several
// threads never interleave. Raises an EQuarloError when the file cannot be written.
void AppendErrorsToLogFile(const QString& fileName, const QList<THTTPServerErrorEntry>& errors);

// Reads the last HTTPServerErrorLogMaxLines lines of the folder's log file and appends their
// entries to errors, oldest first, and gives the file's modification time in lastChange.
// Returns false, changing nothing, when the file does not exist.
bool LoadErrorsFromLog(const QString& folder, QList<THTTPServerErrorEntry>& errors,
                       TDateTime& lastChange);

// The stored date-time text with milliseconds, and its reader (fixed positions; a part that
// is not a number or an impossible date gives 0).
QString ErrorLogTimeStampText(TDateTime value);
TDateTime ErrorLogTimeStampValue(const QString& text);
