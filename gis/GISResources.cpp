/*
 * Finds a resource by listing ":/gis" and comparing names, since a resource path itself is
 * case-sensitive.
 */
#include "gis/GISResources.h"

#include <QDir>
#include <QFile>

// Stays outside any namespace, as Q_INIT_RESOURCE requires.
static void InitGISResources() { Q_INIT_RESOURCE(gisresources); }

QByteArray GISResourceBytes(const QString& AName) {
  static const bool init = [] {
    InitGISResources();
    return true;
  }();
  (void)init;
  const QDir dir(QStringLiteral(":/gis"));
  for (const QString& entry : dir.entryList(QDir::Files))
    if (entry.compare(AName, Qt::CaseInsensitive) == 0) {
      QFile f(dir.filePath(entry));
      if (f.open(QIODevice::ReadOnly)) return f.readAll();
    }
  return {};
}
