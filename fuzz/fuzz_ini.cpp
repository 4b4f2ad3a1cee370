// An ini file from outside bytes: read, written back unchanged and read again must give the
// same sections, names and values, and writing that again the same bytes.
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_INIT.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const TIniContent first = TIniContent::FromBytes(bytes);
  const QByteArray written = first.ToBytes();
  const TIniContent again = TIniContent::FromBytes(written);
  bool same = first.Lines() == again.Lines() && first.Sections() == again.Sections();
  for (const QString& section : first.Sections()) {
    same = same && first.SectionValues(section) == again.SectionValues(section);
  }
  if (!same) {
    std::fprintf(stderr, "values changed by writing the content back\n");
    std::abort();
  }
  if (again.ToBytes() != written) {
    std::fprintf(stderr, "the second write differs from the first\n");
    std::abort();
  }
  return 0;
}
