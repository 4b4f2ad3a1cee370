// Layer texts through the standards' style sheets: 10,000 layer documents transformed with
// the compiled sheet kept (as the ground descriptions do) and with the sheet compiled for
// every layer, in paired rounds (goal: 0.05 ms a layer kept); then the same sheet over one
// document of 10,000 layers, once here and once by xsltproc in the same run (skipped when
// xsltproc is missing), and the texts of both must agree. The transformations run in a
// process of their own, so every figure is wall time (this thread's processor time would
// leave out that process's work).
//
//   bench_ugl_texts [--paired_rounds=N] [--xsltproc=path] [benchmark flags]
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "ground/description/TG_UGL_Styles.h"

namespace {

constexpr int LayerCount = 10000;

const QString Sheet = QStringLiteral(
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"text\" encoding=\"UTF-8\"/>"
    "<xsl:template match=\"MAINLAYER\">to <xsl:value-of select=\"@To\"/><xsl:value-of select=\"@Unit\"/>: "
    "<xsl:for-each select=\".//CONTENT\"><xsl:value-of select=\"@Value\"/>"
    "<xsl:if test=\"position()!=last()\">, </xsl:if></xsl:for-each><xsl:text>&#10;</xsl:text></xsl:template>"
    "<xsl:template match=\"/LAYERS\"><xsl:apply-templates select=\"MAINLAYER\"/></xsl:template>"
    "</xsl:stylesheet>");

QByteArray LayerElement(int i) {
  return QByteArray("<MAINLAYER From=\"") + QByteArray::number(i) + "\" To=\"" + QByteArray::number(i + 1) +
         ".00\" Unit=\"m\"><INTERBEDDING Code=\"no\" Value=\"no\"><GROUNDTYPE ID=\"10\" Code=\"C\" Name=\"Clay\">"
         "<PROPERTY ID=\"1\" Name=\"Soil\"><CONTENT Type=\"Main\" Code=\"G\" Value=\"gravel\"/>"
         "<CONTENT Type=\"Main\" Code=\"s\" Value=\"sand\"/></PROPERTY></GROUNDTYPE></INTERBEDDING></MAINLAYER>";
}

std::vector<QByteArray>& Layers() {
  static std::vector<QByteArray> layers = [] {
    std::vector<QByteArray> v;
    for (int i = 0; i < LayerCount; ++i) v.push_back(LayerElement(i));
    return v;
  }();
  return layers;
}

qsizetype AllTexts(bool AUseCache) {
  qsizetype size = 0;
  for (const QByteArray& layer : Layers()) size += UGLTransform(Sheet, layer, AUseCache).size();
  return size;
}

// The check of the timed transforms, run before any benchmark whatever the filter: every
// layer's text, with the compiled sheet kept and compiled anew, is the layer's lower depth with
// its unit and its two contents.
void CheckTexts() {
  std::vector<QString> cached, uncached, known;
  for (int i = 0; i < LayerCount; ++i) {
    cached.push_back(UGLTransform(Sheet, Layers()[size_t(i)], true));
    uncached.push_back(UGLTransform(Sheet, Layers()[size_t(i)], false));
    known.push_back(QStringLiteral("to %1.00m: gravel, sand\n").arg(i + 1));
  }
  if (BenchCheckSameList("the layer texts with the sheet kept", cached, known))
    BenchCheckSameList("the layer texts with the sheet compiled for each", uncached, known);
}

void BM_LayerTextsCached(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AllTexts(true));
}
BENCHMARK(BM_LayerTextsCached)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_LayerTextsUncached(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AllTexts(false));
}
BENCHMARK(BM_LayerTextsUncached)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  QString xsltproc = QStringLiteral("/usr/bin/xsltproc");
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--xsltproc=", 0) == 0) xsltproc = QString::fromStdString(arg.substr(11));
    else argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckTexts();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();

  if (rounds > 0) {
    const double cached = [] {
      const double start = BenchWallSeconds();
      AllTexts(true);
      return BenchWallSeconds() - start;
    }();
    const double ratio =
        PairedRatioOf(BenchWallSeconds, rounds, [] { return AllTexts(true); }, [] { return AllTexts(false); });
    std::printf("cached: %.4f ms a layer (goal 0.05); uncached / cached: %.1f\n", cached * 1000.0 / LayerCount, ratio);
  }

  // One document of all layers, here and by xsltproc.
  QByteArray document("<?xml version=\"1.0\" encoding=\"UTF-8\"?><LAYERS>");
  for (const QByteArray& layer : Layers()) document += layer;
  document += "</LAYERS>";
  QElapsedTimer timer;
  timer.start();
  const QString ours = UGLTransform(Sheet, document);
  const double oursMs = double(timer.nsecsElapsed()) / 1e6;
  if (!QFileInfo(xsltproc).isExecutable()) {
    std::printf("one document of %d layers: %.1f ms here; xsltproc not found, no comparison\n", LayerCount, oursMs);
    return BenchExitStatus();
  }
  QTemporaryDir dir;
  QFile sheetFile(dir.filePath(QStringLiteral("sheet.xsl"))), docFile(dir.filePath(QStringLiteral("layers.xml")));
  if (!sheetFile.open(QIODevice::WriteOnly) || !docFile.open(QIODevice::WriteOnly)) return 1;
  sheetFile.write(Sheet.toUtf8());
  docFile.write(document);
  sheetFile.close();
  docFile.close();
  QProcess peer;
  timer.restart();
  peer.start(xsltproc, {QStringLiteral("--nonet"), sheetFile.fileName(), docFile.fileName()});
  if (!peer.waitForFinished(120000) || peer.exitCode() != 0) {
    std::printf("xsltproc failed\n");
    return 1;
  }
  const double peerMs = double(timer.nsecsElapsed()) / 1e6;
  const QString theirs = QString::fromUtf8(peer.readAllStandardOutput());
  std::printf("one document of %d layers: %.1f ms here, %.1f ms xsltproc (process included); texts %s\n", LayerCount,
              oursMs, peerMs, ours == theirs ? "agree" : "DIFFER");
  BenchCheckEqual("the document's text against xsltproc's", ours, theirs);
  return BenchExitStatus();
}
