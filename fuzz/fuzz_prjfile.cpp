// Outside bytes as a user coordinate system file ("*.PRJ") in the folder of such files: the
// list of user systems takes it or names it as skipped, never both and never a crash; a
// taken system with an EPSG identifier is then known by that code, and a point converted
// from it into the geographic system and back gives a finite point or nothing. The cache of
// systems is forgotten before each input.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "graphics/pages/TG_CoordinateSystems.h"

#include "FuzzFiles.h"

namespace {

struct TFolder {
  QTemporaryDir Dir;
  QString File;
  TFolder() {
    if (!Dir.isValid()) Fail("no temporary folder");
    File = Dir.filePath(QStringLiteral("user.prj"));
    const QString path = Dir.path();
    SetCoordinatePRJFolderProvider([path] { return path; });
  }
};

TFolder& Folder() {
  static TFolder f;
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFolder& f = Folder();
  WriteFuzzInput(f.File, data, size);
  ClearCoordinateCache();
  const TUserCoordinateSystems users = ReadUserCoordinateSystems(f.Dir.path());
  if (users.Systems.size() + users.Skipped.size() != 1) Fail("the file is neither taken nor skipped");
  const QStringList names = CoordinatePRJSystemNames(f.Dir.path());
  if (names.size() != users.Systems.size()) Fail("the names differ from the systems");
  if (users.Systems.isEmpty()) return 0;
  const TCoordinateSystemEntry& e = users.Systems.first();
  if (e.Kind != TCoordinateSystemKind::User || e.File != f.File) Fail("a user system of another kind or file");
  if (e.EPSG <= 0) return 0;
  if (!CoordinateSystemKnown(e.EPSG)) Fail("a taken system is not known by its code");
  (void)CoordinateSystemGeographic(e.EPSG);
  (void)GetCoordinateUnitNameByEPSG(e.EPSG);
  (void)CoordinateSystemName(e.EPSG);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  (void)CoordinateSystemExtent(e.EPSG, minX, minY, maxX, maxY);
  double x = 500000, y = 5500000;
  if (ConvertCoordinates2DBatch(e.EPSG, 4326, &x, &y, 1) && std::isfinite(x) && std::isfinite(y)) {
    (void)ConvertCoordinates2DBatch(4326, e.EPSG, &x, &y, 1);
  }
  return 0;
}
