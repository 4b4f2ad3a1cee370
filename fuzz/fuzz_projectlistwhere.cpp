// Arbitrary text as the WHERE condition of the project list, checked for the server the
// first byte chooses. The check must end, stay inside the text and raise nothing but
// EQuarloError; a condition it accepts has every literal and quoted name closed, so that a
// statement end written after it is always refused.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"

namespace {
bool Accepted(const QString& AWhere, TQXO_ProviderType AProvider) {
  try {
    CheckProjectListWhere(AWhere, AProvider);
    return true;
  } catch (const EQuarloError&) {
    return false;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool loaded = [] {
    LoadAllStringResources();
    return true;
  }();
  (void)loaded;
  if (size < 1 || size > 4096) return 0;
  const auto provider = TQXO_ProviderType(data[0] % 8);
  const QString where = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if (Accepted(where, provider) && Accepted(where + QStringLiteral(" ; DELETE FROM LOCPRMGR"), provider)) std::abort();
  return 0;
}
