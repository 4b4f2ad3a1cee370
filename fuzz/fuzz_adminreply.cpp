// Feeds bytes to the admin reply reader as if a service had sent them. The first byte picks,
// bit by bit, whether each following reply is read as a line or as an object stream.
#include <QBuffer>
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "controller/AdminReplyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned kinds = data[0];
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  TAdminReplyReader reader(device, QDeadlineTimer(1000), QStringLiteral("FUZZ"));
  try {
    for (int i = 0; i < 8; ++i) {
      if (kinds & (1u << i)) {
        const QByteArray stream = reader.ReadObject();
        if (stream.size() > AdminMaxObjectReplySize || stream.size() > bytes.size()) std::abort();
      } else {
        const QString line = reader.ReadLine();
        if (line.size() > AdminMaxLineLength) std::abort();
      }
    }
    reader.ExpectEnd();
  } catch (const EQuarloError&) {
  }
  return 0;
}
