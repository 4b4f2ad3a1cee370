/*
 * Keeps the object data access in one process-wide pointer that a later install replaces and
 * nullptr clears, without owning it; the GUID check and the GUID list splitter are stateless
 * helpers that never use it.
 */
#include "ground/analysis/TG_KelvorObjectData.h"

#include <QRegularExpression>

namespace {
IKelvorObjectData* InstalledData = nullptr;
}

void SetKelvorObjectData(IKelvorObjectData* AData) { InstalledData = AData; }
IKelvorObjectData* KelvorObjectData() { return InstalledData; }

bool IsKelvorGuidText(const QString& AGUID) {
  static const QRegularExpression pattern(
      QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
  return pattern.match(AGUID).hasMatch();
}

QStringList SplitKelvorGuids(const QString& AGUIDs) {
  QStringList list;
  for (const QString& item : AGUIDs.split(QLatin1Char(','))) {
    const QString trimmed = item.trimmed();
    if (!trimmed.isEmpty()) list << trimmed;
  }
  return list;
}
