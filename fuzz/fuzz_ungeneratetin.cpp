// Ungenerate TIN point files and free text of three numbers a line from outside bytes: the
// readers give points or nothing, never a crash, a hang or more than they may keep, and
// what they give holds up against expectations checked here:
//  1. The TIN reader keeps at most 8,193 points, counts each one (PntC), and sets OverMaxPP
//     only when it kept that many; every point is a finite number and lies in the extent,
//     which stays 1e27 / -1e27 when there is no point.
//  2. The points written back as Ungenerate lines with numbers and read again are the same
//     points, to the five decimals written (or the 15 digits written of a large value). A
//     value within 1e-15 of the largest double rounds up beyond it in 15 digits and cannot be
//     read back: inputs that hold one are left out of this check.
//  3. The free-text reader gives at most one finite point per line of the input.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/TG_WorldPoints3D.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

const QString& FileName() {
  static QTemporaryDir dir;
  static const QString name = dir.filePath(QStringLiteral("input.tin"));
  return name;
}

void WriteInput(const QString& name, const QByteArray& bytes) {
  QFile f(name);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) Fail("cannot write input");
}

// The written text of a real keeps 5 decimals: the two agree to that, or to 15 digits.
bool SameToFiveDecimals(double written, double read) {
  return std::fabs(written - read) <= 5.000001e-6 + 1e-13 * std::fabs(written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterGraphicPageClasses(), true);
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  WriteInput(FileName(), bytes);

  auto points = TGClass_WorldPoints3D::CreateRoot();
  TQLU_UngResult result;
  points->LoadFromUngenerateTin(FileName(), result);
  const qint32 count = points->PointCount();
  if (count != result.PntC) Fail("PntC is not the number of points");
  if (count > TGClass_WorldPoints3D::MaxTinPoints + 1) Fail("more points than the limit");
  if (result.OverMaxPP && count != TGClass_WorldPoints3D::MaxTinPoints + 1) Fail("OverMaxPP below the limit");
  if (result.HasCoordErr || result.HasSignDefs || result.PolyC != 0) Fail("flags of other readers");
  if (count == 0 && (result.MinX != 1e27 || result.MinY != 1e27 || result.MaxX != -1e27 || result.MaxY != -1e27))
    Fail("extent without points");
  for (const TGClass_WorldPoint3D* p : points->Points()) {
    if (!std::isfinite(p->X()) || !std::isfinite(p->Y()) || !std::isfinite(p->Z())) Fail("not a finite point");
    if (p->X() < result.MinX || p->X() > result.MaxX || p->Y() < result.MinY || p->Y() > result.MaxY)
      Fail("point outside the extent");
  }

  // Written back (with numbers, which the reader needs) and read again.
  for (const TGClass_WorldPoint3D* p : points->Points())
    if (std::fabs(p->X()) > 1.797693134862315e308 || std::fabs(p->Y()) > 1.797693134862315e308 ||
        std::fabs(p->Z()) > 1.797693134862315e308)
      return 0;
  points->SaveToUngenerateTinFile(FileName(), true);
  auto again = TGClass_WorldPoints3D::CreateRoot();
  TQLU_UngResult second;
  again->LoadFromUngenerateTin(FileName(), second);
  if (again->PointCount() != count) Fail("written points read back in another number");
  for (qint32 i = 0; i < count; ++i) {
    const TGClass_WorldPoint3D* a = points->PointAt(i);
    const TGClass_WorldPoint3D* b = again->PointAt(i);
    if (!SameToFiveDecimals(a->X(), b->X()) || !SameToFiveDecimals(a->Y(), b->Y()) ||
        !SameToFiveDecimals(a->Z(), b->Z()))
      Fail("written point read back changed");
  }

  // The same bytes as free text, line by line.
  const QStringList lines = AnsiCodePageToUnicode(bytes, SystemCodePage()).split(u'\n');
  auto text = TGClass_WorldPoints3D::CreateRoot();
  text->AddFromASCII(lines);
  if (text->PointCount() > lines.size()) Fail("more points than lines");
  for (const TGClass_WorldPoint3D* p : text->Points())
    if (!std::isfinite(p->X()) || !std::isfinite(p->Y()) || !std::isfinite(p->Z())) Fail("not a finite text point");
  return 0;
}
