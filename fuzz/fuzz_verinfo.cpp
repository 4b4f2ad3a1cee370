// Reads a version block and asks it for its translations and strings.
#include <QByteArray>
#include <cstdint>

#include "base/Quarlo.IOUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray block(reinterpret_cast<const char*>(data), qsizetype(size));
  const TVerInfo info = TVerInfo::FromBlock(block);
  for (int i = 0; i < info.TranslationCount(); ++i) (void)info.GetString(info.GetTranslation(i), QStringLiteral("FileVersion"));
  (void)info.GetString(QStringLiteral("040704E4"), QStringLiteral("FileDescription"));
  return 0;
}
