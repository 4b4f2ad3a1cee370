/*
 * Builds paths of object type files from a folder and a descriptor, screening the descriptor
 * before joining it, and reads the library folder from the configuration.
 */
#include "objecttypes/Quarlo.ObjectTypeFiles.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"

bool IsPlainFileStem(const QString& AName) {
  if (AName.isEmpty() || AName == QLatin1String(".") || AName == QLatin1String("..")) return false;
  for (QChar c : AName) {
    if (c.unicode() < 32 || c.unicode() == 127) return false;
    switch (c.unicode()) {
      case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

QString ObjectTypeFileInFolder(const QString& AFolder, const QString& ADescriptor, const QString& ASuffix) {
  // The stem is checked before the join, so "a/b" raises even though that path would still lie
  // inside the folder.
  if (AFolder.isEmpty() || !IsPlainFileStem(ADescriptor))
    throw EQuarloError::CreateResFmt(QX_PathOutsideFolder, {ADescriptor + ASuffix, AFolder});
  return ResolvePathInside(AFolder, ADescriptor + ASuffix);
}

QString SystemLibraryFolder() {
  TGClass_QuarloConfig* config = QuarloConfig();
  // An unset folder returns empty, which ObjectTypeFileInFolder then refuses.
  if (!config || !config->ConfigSystem() || config->ConfigSystem()->SyslibFolder.isEmpty()) return {};
  return IncludeTrailingPathDelimiter(config->ConfigSystem()->SyslibFolder);
}
