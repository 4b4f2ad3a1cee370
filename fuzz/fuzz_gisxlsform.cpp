// Arbitrary bytes as the standard output of the workbook reader program (gis/kit/GISXLSForm.h):
// the sheets or a reason, never a crash, a hang or an allocation of what a length claims. The
// first byte sets the cell cap (0 to 255 cells).
#include <cstdint>
#include <cstdlib>

#include <QByteArrayView>

#include "gis/kit/GISXLSForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
  QList<TGISXLSSheet> sheets;
  const QString reason = GISParseXLSReaderOutput(bytes, data[0], sheets);
  qsizetype cells = 0;
  for (const TGISXLSSheet& s : sheets)
    for (const QStringList& r : s.Rows) cells += std::max<qsizetype>(r.size(), 1);
  // A refusal leaves no sheets; a read keeps to the cap.
  if ((!reason.isEmpty() && !sheets.isEmpty()) || cells > data[0]) std::abort();
  return 0;
}
