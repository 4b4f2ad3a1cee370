// Outside bytes as an Ungenerate line file (".lin"): read by the document's line import into
// polylines, whose counts, limits and extent must hold (at most 8,192 points a polyline, the
// surplus flagged, every point finite and inside the extent, the points counted). The first
// polyline then becomes a section line, which the section writes as its own ".lin" file; that
// file read again gives one polyline of the same points (to the five decimals written). A
// file that cannot be read raises an EQuarloError.
#include <QByteArray>
#include <QFile>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicUngenerate.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/sections/TG_SectionParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "FuzzFiles.h"

namespace {

struct TFiles : TFuzzReadWriteFiles {
  TFiles() : TFuzzReadWriteFiles("lin") {
    RegisterGraphicDocumentClasses();
    // No companion sign table.
    SetUngenerateSignTableOpener([](const QString&) { return std::unique_ptr<IQuarloUngenerateSignTable>(); });
  }
};

TFiles& Files() {
  static TFiles f;
  return f;
}

bool SameToFiveDecimals(double written, double read) {
  return std::fabs(written - read) <= 5.000001e-6 + 1e-13 * std::fabs(written);
}

QList<TGClass_DrawPolyLine*> Import(TGClass_Graphic& AGraphic, const QString& AFile, TQL_ELM_UngResult& AResult) {
  TGClass_GraphicObjects* tree = AGraphic.GetGraphicObjects();
  AGraphic.OBJECTS_LoadUngenerateLin(tree, AFile, 3, AResult);
  QList<TGClass_DrawPolyLine*> polys;
  for (int i = 0; i < tree->Count(); ++i)
    if (auto* p = QuarloDynCast<TGClass_DrawPolyLine>(tree->CollectionItemClass(i))) polys << p;
  return polys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFiles& f = Files();
  WriteFuzzInput(f.Input, data, size);
  TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
  TQL_ELM_UngResult r;
  QList<TGClass_DrawPolyLine*> polys;
  try {
    polys = Import(*graphic, f.Input, r);
  } catch (const EQuarloError&) {
    return 0;
  }
  if (r.PolyC > polys.size()) Fail("more polylines closed than made");
  qint32 points = 0;
  for (TGClass_DrawPolyLine* p : polys) {
    const TGClass_PolyPoints* pp = p->PolyPoints();
    const int n = pp ? pp->PointCount() : 0;
    if (n > 8192) Fail("a polyline over the limit");
    points += n;
    for (int i = 0; i < n; ++i) {
      const TGClass_PolyPoint* q = pp->PointAt(i);
      if (!std::isfinite(q->RX()) || !std::isfinite(q->RY())) Fail("not a finite point");
      if (q->RX() < r.MinX || q->RX() > r.MaxX || q->RY() < r.MinY || q->RY() > r.MaxY) Fail("a point outside the extent");
    }
  }
  if (points != r.PntC) Fail("points not counted");
  if (polys.isEmpty() || !polys.first()->PolyPoints() || polys.first()->PolyPoints()->PointCount() == 0) return 0;

  // The first polyline as the section's line, written by the section and read again.
  const TGClass_PolyPoints* first = polys.first()->PolyPoints();
  auto line = TGClass_SectionPoints::CreateRoot();
  for (int i = 0; i < first->PointCount(); ++i) {
    const TGClass_PolyPoint* q = first->PointAt(i);
    // A value that rounds beyond the largest double in the digits written cannot be read back.
    if (std::fabs(q->RX()) > 1e300 || std::fabs(q->RY()) > 1e300) return 0;
    line->AddPoint(q->RX(), q->RY(), 0, 0, QString(), -1);
  }
  line->SaveAsUngenerateLin(f.Written);
  TQuarloPtr<TGClass_Graphic> again = TGClass_Graphic::CreateRoot();
  TQL_ELM_UngResult r2;
  const QList<TGClass_DrawPolyLine*> back = Import(*again, f.Written, r2);
  if (back.size() != 1 || r2.PolyC != 1) Fail("the written line reads back as another number of lines");
  const TGClass_PolyPoints* bp = back.first()->PolyPoints();
  if (!bp || bp->PointCount() != first->PointCount()) Fail("the written line reads back with other points");
  for (int i = 0; i < bp->PointCount(); ++i)
    if (!SameToFiveDecimals(first->PointAt(i)->RX(), bp->PointAt(i)->RX()) ||
        !SameToFiveDecimals(first->PointAt(i)->RY(), bp->PointAt(i)->RY()))
      Fail("a written point read back changed");
  return 0;
}
