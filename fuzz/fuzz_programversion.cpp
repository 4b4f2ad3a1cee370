// The version resource read from outside bytes taken as a program file: every header, table,
// directory and data offset the walk takes from the file must be checked before use.
#include <QByteArray>
#include <cstdint>

#include "base/Quarlo.IOUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray program(reinterpret_cast<const char*>(data), qsizetype(size));
  const TVerInfo info = TVerInfo::FromProgramBytes(program);
  for (int i = 0; i < info.TranslationCount(); ++i)
    (void)info.GetString(info.GetTranslation(i), QStringLiteral("FileVersion"));
  (void)info.GetString(QStringLiteral("040704E4"), QStringLiteral("FileDescription"));
  return 0;
}
