// Reads one error log line and checks that what was read is written and read back the same.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "controller/HTTPServerErrorLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const THTTPServerErrorEntry first = LogLineToError(line);
  if (first.ErrorType > EC_WebService_System_Error) std::abort();
  if (first.EMessage.contains(u'\r') || first.EMessage.contains(u'\n') ||
      first.ESource.contains(u'\r') || first.ESource.contains(u'\n'))
    return 0;  // the writer takes line breaks out on purpose
  const QString written = ErrorToLogLine(first);
  const THTTPServerErrorEntry again = LogLineToError(written);
  if (again.EMessage != first.EMessage || again.ESource != first.ESource ||
      again.ErrorType != first.ErrorType ||
      ErrorLogTimeStampText(again.TimeStamp) != ErrorLogTimeStampText(first.TimeStamp))
    std::abort();
  return 0;
}
