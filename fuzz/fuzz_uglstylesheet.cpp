// A ground-description style sheet from outside bytes, run over a small layer document: it
// either gives a text or raises EQuarloError; it never crashes, never hangs and never
// reaches a file (the working folder holds no file it could name), and running it twice
// gives the same answer.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "ground/description/TG_UGL_Styles.h"

namespace {
const QByteArray Layer(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MAINLAYER From=\"0.00\" To=\"1.50\" Unit=\"m\">"
    "<INTERBEDDING Code=\"no\" Value=\"no\"><GROUNDTYPE ID=\"10\" Code=\"C\" Name=\"Clay\">"
    "<PROPERTY ID=\"1\" Name=\"Soil\"><CONTENT Type=\"Main\" Code=\"G\" Value=\"gravel\"/></PROPERTY>"
    "</GROUNDTYPE></INTERBEDDING></MAINLAYER>");

QString Run(const QString& ASheet, bool AUseCache, bool& AFailed) {
  AFailed = false;
  try {
    return UGLTransform(ASheet, Layer, AUseCache);
  } catch (const EQuarloError& e) {
    AFailed = true;
    return e.Message();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const QString sheet = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  bool failedCached = false, failedFresh = false;
  const QString cached = Run(sheet, true, failedCached);
  const QString fresh = Run(sheet, false, failedFresh);
  if (failedCached != failedFresh || (!failedCached && cached != fresh)) {
    std::fprintf(stderr, "a cached sheet answers differently from a fresh one\n");
    std::abort();
  }
  if (UGLStyleSheetCacheCount() > UGLStyleSheetCacheLimit) {
    std::fprintf(stderr, "the cache grew beyond its limit\n");
    std::abort();
  }
  return 0;
}
