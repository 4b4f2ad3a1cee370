// QuarloXLSReader [--max-cells N] -- FILE
// Reads the older .xls workbook FILE through the format library's XLS driver (every row is
// data, every cell text) and writes its sheets to the standard output in the form of
// gis/kit/GISXLSForm.h: 'E' after the last cell and exit code 0, or a reason ('F') and exit
// code 2 when the file opens as no workbook, has more than N cells (default 50,000,000; a row
// without cells counts as one) or
// cannot be written out. Wrong arguments: exit code 64 and nothing written.
//
// The caller runs this program with an argument list, a time limit and an address-space
// limit: whatever the driver does on a damaged file stays inside this process.
#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QByteArray>

#include "gis/kit/GISXLSForm.h"

namespace {

// The standard output, written in blocks; a failed write ends the program with exit code 2
// (the caller sees no 'E' and no 'F' and names the exit code).
class TOutput {
 public:
  void Add(char ATag, QByteArrayView APayload = {}) {
    GISXLSForm::AppendRecord(FBuffer, ATag, APayload);
    if (FBuffer.size() >= (1 << 16)) Flush();
  }
  void Flush() {
    if (!FBuffer.isEmpty() && std::fwrite(FBuffer.constData(), 1, size_t(FBuffer.size()), stdout) != size_t(FBuffer.size()))
      std::_Exit(GISXLSForm::ExitUnreadable);
    FBuffer.clear();
    if (std::fflush(stdout) != 0) std::_Exit(GISXLSForm::ExitUnreadable);
  }

 private:
  QByteArray FBuffer;
};

QByteArray LastErrorText(const QByteArray& AFallback) {
  const char* msg = CPLGetLastErrorMsg();
  return msg && *msg ? QByteArray(msg) : AFallback;
}

int Fail(TOutput& AOut, const QByteArray& AReason) {
  AOut.Add(GISXLSForm::TagFailure, AReason);
  AOut.Flush();
  return GISXLSForm::ExitUnreadable;
}

}  // namespace

int main(int argc, char** argv) {
  long long maxCells = 50'000'000;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--max-cells") == 0 && i + 1 < argc) {
      char* end = nullptr;
      maxCells = std::strtoll(argv[++i], &end, 10);
      if (!end || *end || maxCells < 0) return GISXLSForm::ExitArguments;
    } else if (std::strcmp(argv[i], "--") == 0 && i + 2 == argc) {
      path = argv[++i];
    } else {
      return GISXLSForm::ExitArguments;
    }
  }
  if (!path) return GISXLSForm::ExitArguments;

  TOutput out;
  QByteArray head(GISXLSForm::Magic, GISXLSForm::MagicSize);
  if (std::fwrite(head.constData(), 1, size_t(head.size()), stdout) != size_t(head.size())) return GISXLSForm::ExitUnreadable;

  // The driver's messages go to the reason, not to the standard error.
  CPLSetErrorHandler(CPLQuietErrorHandler);
  GDALAllRegister();
  CPLSetConfigOption("OGR_XLS_HEADERS", "DISABLE");
  CPLSetConfigOption("OGR_XLS_FIELD_TYPES", "STRING");
  static const char* const drivers[] = {"XLS", nullptr};
  CPLErrorReset();
  GDALDatasetH ds = GDALOpenEx(path, GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr);
  if (!ds) return Fail(out, LastErrorText("no workbook"));
  long long cells = 0;
  for (int i = 0; i < GDALDatasetGetLayerCount(ds); ++i) {
    OGRLayerH layer = GDALDatasetGetLayer(ds, i);
    if (!layer) continue;
    out.Add(GISXLSForm::TagSheet, OGR_L_GetName(layer));
    OGR_L_ResetReading(layer);
    const int fields = OGR_FD_GetFieldCount(OGR_L_GetLayerDefn(layer));
    while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
      cells += fields > 0 ? fields : 1;  // an empty row counts as one cell
      if (cells > maxCells) {
        OGR_F_Destroy(f);
        GDALClose(ds);
        return Fail(out, "more than " + QByteArray::number(maxCells) + " cells");
      }
      out.Add(GISXLSForm::TagRow);
      for (int c = 0; c < fields; ++c)
        out.Add(GISXLSForm::TagCell, OGR_F_IsFieldSetAndNotNull(f, c) ? OGR_F_GetFieldAsString(f, c) : "");
      OGR_F_Destroy(f);
    }
  }
  GDALClose(ds);
  out.Add(GISXLSForm::TagEnd);
  out.Flush();
  return GISXLSForm::ExitRead;
}
