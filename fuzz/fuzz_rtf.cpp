// RTF text from outside bytes: reading gives a document or a clear error, never a crash or a
// hang; writing what was read and reading it again gives the same paragraphs and runs, and
// writing that again the same bytes.
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "graphics/primitives/QuarloRtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  TRtfDocument first;
  try {
    first = ReadRtf(bytes);
  } catch (const EQuarloError& e) {
    if (e.QXError() != 30230 && e.QXError() != 30231) {
      std::fprintf(stderr, "unexpected error %d\n", int(e.QXError()));
      std::abort();
    }
    return 0;
  }
  (void)first.PlainText();
  const QByteArray written = WriteRtf(first);
  const TRtfDocument again = ReadRtf(written);
  if (!again.SameContent(first)) {
    std::fprintf(stderr, "content changed by writing it back:\n%s\n", written.constData());
    std::abort();
  }
  if (!again.Skipped.isEmpty() || again.Truncated) {
    std::fprintf(stderr, "the written RTF is not fully understood:\n%s\n", written.constData());
    std::abort();
  }
  if (WriteRtf(again) != written) {
    std::fprintf(stderr, "the second write differs from the first\n");
    std::abort();
  }
  return 0;
}
