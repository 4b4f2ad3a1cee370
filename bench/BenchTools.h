#pragma once
// What the benchmarks that pair the system with an outside tool share: running the tool to
// its end, and the wall-clock seconds of some work.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>

// False, with the tool's error output on stderr, when the tool is missing or fails.
inline bool RunBenchTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return false;
  }
  return true;
}

// One line of /proc/self/status in KiB ("VmHWM:", "VmRSS:"); 0 when it cannot be read.
inline qint64 BenchStatusKiB(const char* AKey) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(AKey)) return line.mid(qsizetype(qstrlen(AKey))).trimmed().split(' ').value(0).toLongLong();
  return 0;
}
// The resident high-water mark starts again from the current resident size.
inline void BenchResetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

inline double WallSecondsOf(const std::function<void()>& F) {
  QElapsedTimer t;
  t.start();
  F();
  return double(t.nsecsElapsed()) * 1e-9;
}

// A shapefile of random points in EPSG 31467 made by ogr2ogr from a CSV in AFolder (the same
// points on every run): x = AXMin + n / ADivisor + 0.5 / ADivisor with n below AXRange, and y
// likewise, written with ADecimals decimals, so that no point lies on a multiple of
// 1 / ADivisor. The shapefile's path; empty when it could not be made.
inline QString MakeBenchPointsShapefile(const QString& AFolder, int APoints, double AXMin, double AYMin,
                                        quint64 AXRange, quint64 AYRange, double ADivisor, int ADecimals) {
  QByteArray csv = "id,x,y\n";
  csv.reserve(qsizetype(APoints) * 32);
  quint64 state = 0x9E3779B97F4A7C15ull;
  auto next = [&state](quint64 range) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return (state >> 33) % range;
  };
  for (int i = 0; i < APoints; ++i) {
    const double x = AXMin + double(next(AXRange)) / ADivisor + 0.5 / ADivisor;
    const double y = AYMin + double(next(AYRange)) / ADivisor + 0.5 / ADivisor;
    csv += QByteArray::number(i + 1) + ',' + QByteArray::number(x, 'f', ADecimals) + ',' +
           QByteArray::number(y, 'f', ADecimals) + '\n';
  }
  const QString csvPath = AFolder + QStringLiteral("/points.csv"), shp = AFolder + QStringLiteral("/points.shp");
  QFile f(csvPath);
  if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size()) return {};
  f.close();
  const bool made = RunBenchTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:31467", "-oo", "X_POSSIBLE_NAMES=x",
                                             "-oo", "Y_POSSIBLE_NAMES=y", shp, csvPath});
  return made ? shp : QString();
}

// gdal_rasterize burning AShapefile into a one-byte GeoTIFF ABurnt of AWidth x AHeight pixels
// over the extent AXMin, AYMin .. AXMax, AYMax (written with 2 decimals): the outside tool's
// side of the map drawing benchmarks.
inline bool RasterizeBenchShapefile(const QString& AShapefile, const QString& ABurnt, int AWidth, int AHeight,
                                    double AXMin, double AYMin, double AXMax, double AYMax) {
  return RunBenchTool("gdal_rasterize", {"-q", "-burn", "255", "-ot", "Byte", "-of", "GTiff", "-ts",
                                         QString::number(AWidth), QString::number(AHeight), "-te",
                                         QString::number(AXMin, 'f', 2), QString::number(AYMin, 'f', 2),
                                         QString::number(AXMax, 'f', 2), QString::number(AYMax, 'f', 2), AShapefile,
                                         ABurnt});
}
