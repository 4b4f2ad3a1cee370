// Outside bytes as the line file (".lin", Ungenerate text) that the cross-section tool loads
// as a section's line: read whole into a polyline or refused with an EQuarloError, every point
// finite; taken by a section point for point; the section writes its line as a ".lin" file
// of its own, which reads again into the same points (to the five decimals written).
#include <QByteArray>
#include <cmath>
#include <cstdint>

#include "WidgetHarness.h"

#include "FuzzFiles.h"
#include "base/EXT_EXC.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionParams.h"
#include "methods/Tool_CrossSection_Line.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

bool SameToFiveDecimals(double written, double read) {
  return std::fabs(written - read) <= 5.000001e-6 + 1e-13 * std::fabs(written);
}

// The line of AFile; false when the reader refused the file.
bool ReadLine(const QString& AFile, TQuarloPtr<TGClass_GraphicObjects>& ALines, TGClass_PolyPoints*& ALine) {
  ALines = TGClass_GraphicObjects::CreateRoot();
  ALine = AddItemOf<TGClass_PolyPoints>(ALines.get());
  try {
    ReadUngenerateSectionLine(AFile, ALine);
  } catch (const EQuarloError&) {
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureWidgetHarness();
  static const TFuzzReadWriteFiles files("lin");
  WriteFuzzInput(files.Input, data, size);
  TQuarloPtr<TGClass_GraphicObjects> lines;
  TGClass_PolyPoints* line = nullptr;
  if (!ReadLine(files.Input, lines, line)) return 0;
  for (int i = 0; i < line->PointCount(); ++i)
    if (!std::isfinite(line->PointAt(i)->RX()) || !std::isfinite(line->PointAt(i)->RY())) Fail("not a finite point");

  TQuarloPtr<TGClass_Section> section = TGClass_Section::CreateRoot();
  section->LoadSectionLine(lines.get());
  TGClass_SectionPoints* points = section->SectionPoints();
  if (points->Count() != line->PointCount()) Fail("the section took another number of points");
  for (int i = 0; i < points->Count(); ++i)
    if (points->Point(i)->XCoord() != line->PointAt(i)->RX() || points->Point(i)->YCoord() != line->PointAt(i)->RY())
      Fail("the section took another point");
  for (int i = 0; i < points->Count(); ++i)
    // A value that rounds beyond the largest double in the digits written cannot be read back.
    if (std::fabs(points->Point(i)->XCoord()) > 1e300 || std::fabs(points->Point(i)->YCoord()) > 1e300) return 0;

  points->SaveAsUngenerateLin(files.Written);
  TQuarloPtr<TGClass_GraphicObjects> again;
  TGClass_PolyPoints* back = nullptr;
  if (!ReadLine(files.Written, again, back)) Fail("the line the section wrote is refused");
  if (back->PointCount() != points->Count()) Fail("the written line reads back with another number of points");
  for (int i = 0; i < back->PointCount(); ++i)
    if (!SameToFiveDecimals(points->Point(i)->XCoord(), back->PointAt(i)->RX()) ||
        !SameToFiveDecimals(points->Point(i)->YCoord(), back->PointAt(i)->RY()))
      Fail("a written point read back changed");
  return 0;
}
