// Metafile bytes from outside (an embedded picture of a layout): the header read by
// TQuarloMetafile::Parse and the check of the records before the converter
// (MetafileRecordsReadable), never a crash, a read outside the bytes or a hang. Bytes the
// check passes are, read again here record by record, what the converter may trust: a header
// record of at least 88 bytes inside the bytes, a size of the file no more than the bytes, the
// description and pixel format inside the header record, and a chain of records from the first
// byte, each at least 8 bytes, a multiple of four and inside the bytes, up to an end record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QtEndian>

#include "base/EXT_EXC.h"
#include "graphics/primitives/TG_Metafile.h"
#include "graphics/primitives/TG_Picture.h"

namespace {

[[noreturn]] void Wrong(const char* AWhat) {
  std::fprintf(stderr, "the check passed %s\n", AWhat);
  std::abort();
}

quint32 U32(const QByteArray& B, qint64 AOffset) {
  return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(B.constData()) + AOffset);
}

// The property of the check, read again without its code: every field the converter trusts.
void CheckPassed(const QByteArray& B) {
  const qint64 total = B.size();
  if (total < 108) Wrong("bytes shorter than a header with its description fields");
  const qint64 header = U32(B, 4);
  if (header < 88 || header > total) Wrong("a header record outside the bytes");
  if (U32(B, 48) > total) Wrong("a size of the file past the bytes");
  const qint64 descriptionLength = 2 * qint64(U32(B, 60)), descriptionAt = U32(B, 64);
  if ((descriptionLength || descriptionAt) && (descriptionAt < 88 || descriptionAt + descriptionLength > header))
    Wrong("a description outside the header record");
  if (header >= 100) {
    const qint64 pixelLength = U32(B, 88), pixelAt = U32(B, 92);
    if ((pixelLength || pixelAt) && (pixelAt < 88 || pixelAt + pixelLength > header))
      Wrong("a pixel format outside the header record");
  }
  for (qint64 at = 0;;) {
    if (total - at < 8) Wrong("a chain of records without its end record");
    const qint64 size = U32(B, at + 4);
    if (size < 8 || size % 4 != 0 || size > total - at) Wrong("a record of a size the converter cannot step over");
    if (U32(B, at) == 14) return;
    at += size;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    const std::unique_ptr<TQuarloMetafile> metafile = TQuarloMetafile::Parse(bytes, QStringLiteral("fuzz"));
    if (metafile->Width <= 0 || metafile->Height <= 0) std::abort();
  } catch (const EQuarloError& e) {
    if (e.QXError() != QX_ImageFileNotOpened) std::abort();
  }
  if (MetafileRecordsReadable(bytes)) CheckPassed(bytes);
  return 0;
}
