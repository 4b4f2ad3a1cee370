#pragma once
// The checks a benchmark makes of the work it timed, beside BenchCheckFailed: two lists of
// results compared element by element (the system's against the peer's or a known answer),
// two numbers within a stated tolerance, and the first difference named in the message.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstddef>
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
