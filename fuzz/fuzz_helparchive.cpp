// Runs outside bytes through the help archive as the help files object opens it: the archive
// checked and held in memory, every entry read within its limits, and each document read by
// the RTF reader. Refusals are EQuarloError; anything else (a crash, a hang, a read past an
// entry's announced size) is a finding.
#include <zip.h>

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "base/EXT_EXC.h"
#include "graphics/primitives/QuarloRtf.h"
#include "help/QuarloHelpArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
  TQuarloHelpArchive archive;
  try {
    archive.Open(bytes);
  } catch (const EQuarloError&) {
    if (archive.IsOpen()) __builtin_trap();  // a refused archive stays closed
    return 0;
  }
  // The entries' names, read back through the archive's own look-up.
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
  zip_t* z = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!z && source) zip_source_free(source);
  zip_error_fini(&error);
  if (!z) return 0;
  const zip_int64_t count = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < count && i < 64; ++i) {
    const char* name = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW);
    if (!name) continue;
    try {
      const QByteArray document = archive.Read(QString::fromUtf8(name));
      if (document.size() > HelpDocumentMaxSize) __builtin_trap();
      (void)ReadRtf(document);
    } catch (const EQuarloError&) {
    }
  }
  zip_discard(z);
  return 0;
}
