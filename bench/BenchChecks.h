#pragma once
// The checks a benchmark makes of the work it timed, beside BenchCheckFailed: two lists of
// results compared element by element (the system's against the peer's or a known answer),
// two numbers within a stated tolerance, and the first difference named in the message.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "PairedRounds.h"

// A value as the message of a failed check shows it (texts cut to 80 characters).
inline std::string BenchShown(const QString& AValue) {
  return '"' + (AValue.size() > 80 ? AValue.left(80) + QStringLiteral("...") : AValue).toStdString() + '"';
}
inline std::string BenchShown(const QByteArray& AValue) { return BenchShown(QString::fromUtf8(AValue)); }
inline std::string BenchShown(const std::string& AValue) { return BenchShown(QString::fromStdString(AValue)); }
inline std::string BenchShown(const char* AValue) { return BenchShown(QString::fromUtf8(AValue)); }
inline std::string BenchShown(bool AValue) { return AValue ? "true" : "false"; }
template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
std::string BenchShown(T AValue) {
  if constexpr (std::is_floating_point_v<T>)
    return QString::number(double(AValue), 'g', 17).toStdString();
  else
    return std::to_string(AValue);
}

// True when ASystem and AExpected hold the same elements in the same order; else a failed
// check "AWhat: N elements, M expected" or "AWhat: element I is X, Y expected".
template <class TList>
bool BenchCheckSameList(const std::string& AWhat, const TList& ASystem, const TList& AExpected) {
  const std::size_t n = std::size_t(std::size(ASystem)), m = std::size_t(std::size(AExpected));
  auto a = std::begin(ASystem);
  auto b = std::begin(AExpected);
  for (std::size_t i = 0; i < n && i < m; ++i, ++a, ++b)
    if (!(*a == *b)) {
      BenchCheckFailed(AWhat + ": element " + std::to_string(i) + " is " + BenchShown(*a) + ", " + BenchShown(*b) +
                       " expected");
      return false;
    }
  if (n != m) {
    BenchCheckFailed(AWhat + ": " + std::to_string(n) + " elements, " + std::to_string(m) + " expected");
    return false;
  }
  return true;
}

// True when ASystem equals AExpected; else a failed check "AWhat: X, Y expected".
template <class T>
bool BenchCheckEqual(const std::string& AWhat, const T& ASystem, const T& AExpected) {
  if (ASystem == AExpected) return true;
  BenchCheckFailed(AWhat + ": " + BenchShown(ASystem) + ", " + BenchShown(AExpected) + " expected");
  return false;
}

// The same for two texts, shown from a little before their first difference.
inline bool BenchCheckEqual(const std::string& AWhat, const QString& ASystem, const QString& AExpected) {
  if (ASystem == AExpected) return true;
  qsizetype at = 0;
  while (at < ASystem.size() && at < AExpected.size() && ASystem[at] == AExpected[at]) ++at;
  const qsizetype from = std::max<qsizetype>(0, at - 20);
  const QString lead = from > 0 ? QStringLiteral("...") : QString();
  BenchCheckFailed(AWhat + ": " + BenchShown(lead + ASystem.mid(from)) + ", " + BenchShown(lead + AExpected.mid(from)) +
                   " expected (from character " + std::to_string(from) + ")");
  return false;
}

// True when ASystem lies within ATolerance of AExpected (both NaN counts as equal); else a
// failed check naming both and the tolerance.
inline bool BenchCheckNear(const std::string& AWhat, double ASystem, double AExpected, double ATolerance) {
  if ((std::isnan(ASystem) && std::isnan(AExpected)) || std::fabs(ASystem - AExpected) <= ATolerance) return true;
  BenchCheckFailed(AWhat + ": " + BenchShown(ASystem) + ", " + BenchShown(AExpected) + " expected (within " +
                   BenchShown(ATolerance) + ")");
  return false;
}

// The same for two lists of numbers, element by element.
template <class TList>
bool BenchCheckNearList(const std::string& AWhat, const TList& ASystem, const TList& AExpected, double ATolerance) {
  const std::size_t n = std::size_t(std::size(ASystem)), m = std::size_t(std::size(AExpected));
  if (n != m) {
    BenchCheckFailed(AWhat + ": " + std::to_string(n) + " values, " + std::to_string(m) + " expected");
    return false;
  }
  auto a = std::begin(ASystem);
  auto b = std::begin(AExpected);
  for (std::size_t i = 0; i < n; ++i, ++a, ++b)
    if (!BenchCheckNear(AWhat + ", value " + std::to_string(i), double(*a), double(*b), ATolerance)) return false;
  return true;
}

// A text read as a number when the whole of it is one (C notation).
inline bool BenchNumberOf(const QString& AText, double& AValue) {
  bool ok = false;
  AValue = AText.trimmed().toDouble(&ok);
  return ok && !AText.trimmed().isEmpty();
}

// True when the rows ASystem (as a reader gave them) hold the cells of AExpected: the same
// rows, each the same cells with empty cells at the end left out, a number equal within
// 1e-9 of its size where both cells are numbers, else the same text; else a failed check
// naming the first cell that differs.
inline bool BenchCheckSameCells(const std::string& AWhat, const std::vector<QStringList>& ASystem,
                                const std::vector<QStringList>& AExpected) {
  if (ASystem.size() != AExpected.size()) {
    BenchCheckFailed(AWhat + ": " + std::to_string(ASystem.size()) + " rows, " + std::to_string(AExpected.size()) +
                     " expected");
    return false;
  }
  for (std::size_t r = 0; r < ASystem.size(); ++r) {
    QStringList a = ASystem[r], b = AExpected[r];
    while (!a.isEmpty() && a.back().isEmpty()) a.removeLast();
    while (!b.isEmpty() && b.back().isEmpty()) b.removeLast();
    for (qsizetype c = 0; c < std::max(a.size(), b.size()); ++c) {
      const QString x = a.value(c), y = b.value(c);
      double u = 0, v = 0;
      const bool same = BenchNumberOf(x, u) && BenchNumberOf(y, v) ? std::fabs(u - v) <= 1e-9 * std::max(1.0, std::fabs(v))
                                                                   : x == y;
      if (!same) {
        BenchCheckFailed(AWhat + ": row " + std::to_string(r) + ", cell " + std::to_string(c) + " is " + BenchShown(x) +
                         ", " + BenchShown(y) + " expected");
        return false;
      }
    }
  }
  return true;
}

// The rows of a CSV text (fields in double quotes where they hold a comma, a quote or a line
// break, a quote doubled inside), each a list of its fields.
inline std::vector<QStringList> BenchCsvRows(const QString& AText) {
  std::vector<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar c = AText[i];
    if (quoted) {
      if (c == u'"' && i + 1 < AText.size() && AText[i + 1] == u'"') field += c, ++i;
      else if (c == u'"') quoted = false;
      else field += c;
    } else if (c == u'"') {
      quoted = any = true;
    } else if (c == u',') {
      row << field, field.clear(), any = true;
    } else if (c == u'\n' || c == u'\r') {
      if (c == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n') ++i;
      if (any || !field.isEmpty()) row << field;
      rows.push_back(row);
      row.clear(), field.clear(), any = false;
    } else {
      field += c, any = true;
    }
  }
  if (any || !field.isEmpty()) rows.push_back(row << field);
  return rows;
}

// The rows of the first layer of APath as GDAL reads it, converted by ogr2ogr to CSV with
// AArguments (options of the conversion), the line of the column names left out; empty, with
// a failed check naming AWhat, when it cannot.
inline std::vector<QStringList> BenchRowsByGdal(const std::string& AWhat, const QString& APath,
                                                const QStringList& AArguments) {
  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("rows.csv"));
  QProcess p;
  p.start(QStringLiteral("ogr2ogr"), AArguments + QStringList{QStringLiteral("-f"), QStringLiteral("CSV"), csv, APath});
  QFile f(csv);
  if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
      !f.open(QIODevice::ReadOnly)) {
    BenchCheckFailed(AWhat + ": ogr2ogr could not read " + APath.toStdString() + ": " +
                     p.readAllStandardError().trimmed().toStdString());
    return {};
  }
  std::vector<QStringList> rows = BenchCsvRows(QString::fromUtf8(f.readAll()));
  if (!rows.empty()) rows.erase(rows.begin());
  return rows;
}

// The cells of the first sheet of a workbook (XLSX, ODS) as GDAL reads it: every cell a text,
// no row taken for the column names.
inline std::vector<QStringList> BenchSheetRowsByGdal(const std::string& AWhat, const QString& APath) {
  QStringList config;
  for (const char* option : {"OGR_XLSX_HEADERS", "OGR_ODS_HEADERS"})
    config << QStringLiteral("--config") << QString::fromLatin1(option) << QStringLiteral("DISABLE");
  for (const char* option : {"OGR_XLSX_FIELD_TYPES", "OGR_ODS_FIELD_TYPES"})
    config << QStringLiteral("--config") << QString::fromLatin1(option) << QStringLiteral("STRING");
  return BenchRowsByGdal(AWhat, APath, config);
}

// The known cells of a sheet: a first row of ACaptions, then ARows rows of AColumns cells,
// ACell(row, column) each (rows and columns from 0, the caption row not counted).
template <class F>
std::vector<QStringList> BenchKnownRows(const QStringList& ACaptions, int ARows, int AColumns, F ACell) {
  std::vector<QStringList> rows{ACaptions};
  rows.reserve(std::size_t(ARows) + 1);
  for (int r = 0; r < ARows; ++r) {
    QStringList row;
    for (int c = 0; c < AColumns; ++c) row << ACell(r, c);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The check of a timed pass that writes a workbook beside a peer writing the same cells: the
// first sheets of ASystemFile (written by ASystem) and APeerFile (by APeer) as GDAL reads them
// (BenchSheetRowsByGdal) each hold the cells AKnown gives (BenchCheckSameCells), and the same
// cells as each other. ALeftOut(row, column), when given, names the cells the comparison with
// AKnown leaves out (those GDAL shows its own way, dates); the two workbooks are compared
// whole. False, with a failed check naming the first difference, else true.
inline bool BenchCheckWorkbooks(const std::string& ASystem, const QString& ASystemFile, const std::string& APeer,
                                const QString& APeerFile, const std::vector<QStringList>& AKnown,
                                const std::function<bool(std::size_t, qsizetype)>& ALeftOut = {}) {
  const std::vector<QStringList> system = BenchSheetRowsByGdal(ASystem, ASystemFile);
  const std::vector<QStringList> peer = BenchSheetRowsByGdal(APeer, APeerFile);
  if (BenchCheckFailedFlag()) return false;
  auto known = [&](std::vector<QStringList> ARows) {
    for (std::size_t r = 0; ALeftOut && r < ARows.size(); ++r)
      for (qsizetype c = 0; c < ARows[r].size(); ++c)
        if (ALeftOut(r, c)) ARows[r][c].clear();
    return ARows;
  };
  const std::string leftOut = ALeftOut ? " (the cells left out of the known ones cleared)" : "";
  return BenchCheckSameCells(ASystem + "'s workbook as GDAL reads it" + leftOut, known(system), known(AKnown)) &&
         BenchCheckSameCells(APeer + "'s workbook as GDAL reads it" + leftOut, known(peer), known(AKnown)) &&
         BenchCheckSameCells(ASystem + "'s workbook against " + APeer + "'s", system, peer);
}

// A document as QXmlStreamReader reads it: each start element with its attributes, each
// text that is not blank, and a last line naming the error when it is not well formed.
inline std::vector<QString> BenchXmlLines(const QByteArray& ADocument) {
  std::vector<QString> lines;
  QXmlStreamReader r(ADocument);
  while (!r.atEnd()) {
    const QXmlStreamReader::TokenType t = r.readNext();
    if (t == QXmlStreamReader::StartElement) {
      QString line = u'<' + r.name().toString();
      for (const QXmlStreamAttribute& a : r.attributes()) line += u' ' + a.name().toString() + u'=' + a.value().toString();
      lines.push_back(line);
    } else if (t == QXmlStreamReader::Characters && !r.isWhitespace()) {
      lines.push_back(r.text().toString());
    }
  }
  if (r.hasError()) lines.push_back(QStringLiteral("error: ") + r.errorString());
  return lines;
}
