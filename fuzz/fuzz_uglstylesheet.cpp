// A ground-description style sheet from outside bytes, run over a small layer document: it
// either gives a text or raises EQuarloError; it never crashes, never hangs and never
// reaches a file (the working folder holds no file it could name), and running it twice
// gives the same answer. The transformation runs in a process of its own: a crash there (or
// an address sanitizer's report, which ends it) comes back as the error that the process
// ended unexpectedly, and that is a finding here; a transformation ended at its time limit
// is compared with nothing (a second run may finish just within it).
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

constexpr quint16 TimeUp = 32143, ProcessEnded = 32144;

QString Run(const QString& ASheet, bool AUseCache, bool& AFailed, bool& ATimeUp) {
  AFailed = false;
  try {
    return UGLTransform(ASheet, Layer, AUseCache);
  } catch (const EQuarloError& e) {
    AFailed = true;
    if (e.QXError() == ProcessEnded) {
      std::fprintf(stderr, "the transformation process ended unexpectedly: %s\n", e.Message().toUtf8().constData());
      std::abort();
    }
    ATimeUp = ATimeUp || e.QXError() == TimeUp;
    return e.Message();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const QString sheet = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  bool failedCached = false, failedFresh = false, timeUp = false;
  const QString cached = Run(sheet, true, failedCached, timeUp);
  const QString fresh = Run(sheet, false, failedFresh, timeUp);
  if (!timeUp && (failedCached != failedFresh || (!failedCached && cached != fresh))) {
    std::fprintf(stderr, "a cached sheet answers differently from a fresh one\n");
    std::abort();
  }
  if (UGLStyleSheetCacheCount() > UGLStyleSheetCacheLimit) {
    std::fprintf(stderr, "the cache grew beyond its limit\n");
    std::abort();
  }
  return 0;
}
