// The settings store's file from outside bytes: refused as damaged, or read into a tree that
// is written and read back to the same tree (every name, type and value, byte for byte for
// texts), and written again to the same bytes.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  TRegistryTree first;
  try {
    first = TRegistryTree::FromText(bytes, QStringLiteral("fuzz"));
  } catch (const ERegistryError& e) {
    if (e.Kind() != ERegistryError::TKind::Damaged || e.Line() < 1) std::abort();
    return 0;
  }
  const QByteArray written = first.ToText();
  TRegistryTree again;
  try {
    again = TRegistryTree::FromText(written, QStringLiteral("fuzz"));
  } catch (const ERegistryError&) {
    std::fprintf(stderr, "the store refuses what it wrote itself\n");
    std::abort();
  }
  if (!(again == first)) {
    std::fprintf(stderr, "values changed by writing the tree back\n");
    std::abort();
  }
  if (again.ToText() != written) {
    std::fprintf(stderr, "the second write differs from the first\n");
    std::abort();
  }
  return 0;
}
