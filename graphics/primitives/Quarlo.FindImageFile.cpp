/*
 * Finds an existing picture file for a name, by one of two routes chosen by the name's source. A
 * local name may be a path and is tried as given before the folders; a web request's name must be
 * a single path component and counts only when its real file lies directly in a listed folder.
 */
#include "graphics/primitives/Quarlo.FindImageFile.h"

#include <QDir>
#include <QFileInfo>

#include "graphics/primitives/TG_Picture.h"

bool IsPlainImageFileName(const QString& AName) {
  if (AName.trimmed().isEmpty()) return false;
  if (AName.contains(QLatin1Char('/')) || AName.contains(QLatin1Char('\\')) || AName.contains(QLatin1Char(':')))
    return false;
  if (AName.contains(QChar(0))) return false;
  return AName != QLatin1String(".") && AName != QLatin1String("..");
}

QString FindImageFile(const QString& AName, const QStringList& AFolders, TImageNameSource ASource) {
  if (ASource == TImageNameSource::Local) {
    if (AName.trimmed().isEmpty() || AName.contains(QChar(0))) return QString();
    const QString name = QDir::fromNativeSeparators(AName);
    const auto existing = [](const QString& APath) {
      const QString found = FindPictureFile(APath);
      return !found.isEmpty() && QFileInfo(found).isFile() ? QFileInfo(found).absoluteFilePath() : QString();
    };
    QString found = existing(name);
    if (!found.isEmpty() || QDir::isAbsolutePath(name)) return found;
    for (const QString& folder : AFolders) {
      if (folder.isEmpty()) continue;
      found = existing(QDir(folder).filePath(name));
      if (!found.isEmpty()) return found;
    }
    return QString();
  }
  if (!IsPlainImageFileName(AName)) return QString();
  for (const QString& folder : AFolders) {
    if (folder.isEmpty()) continue;
    // Links in the folder's own path are resolved first, so that the comparison below sets real
    // path against real path. A folder that does not exist gives an empty string.
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty()) continue;
    const QString found = FindPictureFile(QDir(root).filePath(AName));
    if (found.isEmpty()) continue;
    const QFileInfo info(found);
    const QString canonical = info.canonicalFilePath();
    // Equality also refuses a link whose target lies in a subfolder.
    if (info.isFile() && QFileInfo(info.canonicalPath()).canonicalFilePath() == root && !canonical.isEmpty())
      return canonical;
  }
  return QString();
}
