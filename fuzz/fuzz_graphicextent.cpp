// The stored points and sizes of a graphic document, chosen by the input: a document of every
// plain element kind without a text (an open polyline, a line, a circle, a symbol, a
// rectangle, and a group holding a polyline and a rectangle) is made, the input writes 32-bit values into
// their stored positions, sizes, minimum sizes, base points and polyline points, and the
// saved document goes through the load check of every graphic file (GraphicLoadCheck.h): it
// loads and saves the same again, or it is refused with a clear error and the document stays
// as it was. The extents computed while the elements are declared are where a stored value
// far outside the page would overflow.
//
// Input: records of five bytes, a slot (modulo the number of stored values) and the value,
// little-endian. A last record shorter than five bytes is left out.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "GraphicLoadCheck.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

using TSlot = std::function<void(qint32)>;

void AddBasicSlots(TGClass_GraphicElementar* e, qint32 x, qint32 y, qint32 w, qint32 h, std::vector<TSlot>& setters) {
  TGClass_GraphicBasic* b = e->GetBasic();
  b->SetXPos(x);
  b->SetYPos(y);
  b->SetXWide(w);
  b->SetYWide(h);
  setters.push_back([b](qint32 v) { b->SetXPos(v); });
  setters.push_back([b](qint32 v) { b->SetYPos(v); });
  setters.push_back([b](qint32 v) { b->SetXWide(v); });
  setters.push_back([b](qint32 v) { b->SetYWide(v); });
  setters.push_back([b](qint32 v) { b->SetMinXWide(v); });
  setters.push_back([b](qint32 v) { b->SetMinYWide(v); });
  setters.push_back([b](qint32 v) { b->SetBasePX(v); });
  setters.push_back([b](qint32 v) { b->SetBasePY(v); });
}

void AddPolyLine(TGClass_GraphicObjects* list, std::vector<TSlot>& setters) {
  auto* p = AddItemOf<TGClass_DrawPolyLine>(list);
  for (const QPoint& k : {QPoint(95, 60), QPoint(300, 200), QPoint(500, 90)}) p->PolyPoints()->AddSimplePoint(k);
  p->SetExtention();
  for (int i = 0; i < p->PolyPoints()->PointCount(); ++i) {
    TGClass_PolyPoint* point = p->PolyPoints()->PointAt(i);
    setters.push_back([point](qint32 v) { point->SetX(v); });
    setters.push_back([point](qint32 v) { point->SetY(v); });
  }
  TGClass_GraphicBasic* b = p->GetBasic();
  setters.push_back([b](qint32 v) { b->SetXPos(v); });
  setters.push_back([b](qint32 v) { b->SetYWide(v); });
}

// The document and the setters of its stored values, in a fixed order.
TQuarloPtr<TGClass_Graphic> MakeDocument(std::vector<TSlot>& setters) {
  TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
  TGClass_GraphicObjects* tree = g->GetGraphicObjects();
  AddPolyLine(tree, setters);
  AddBasicSlots(AddItemOf<TGClass_DrawLine>(tree), 100, 100, 400, -50, setters);
  AddBasicSlots(AddItemOf<TGClass_DrawCircle>(tree), 1000, 1000, 250, 250, setters);
  AddBasicSlots(AddItemOf<TGClass_DrawSymbol>(tree), 2000, 500, 100, 100, setters);
  AddBasicSlots(AddItemOf<TGClass_DrawRectangle>(tree), 10, 20, 300, 400, setters);
  auto* group = AddItemOf<TGClass_GraphicGroup>(tree);
  AddPolyLine(group->GroupObjects(), setters);
  AddBasicSlots(AddItemOf<TGClass_DrawRectangle>(group->GroupObjects()), 3000, 3000, 100, 100, setters);
  AddBasicSlots(group, 0, 0, 3100, 3100, setters);
  return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterGraphicDocumentClasses(), true);
  (void)registered;
  std::vector<TSlot> setters;
  TQuarloPtr<TGClass_Graphic> g = MakeDocument(setters);
  for (size_t at = 0; at + 5 <= size; at += 5) {
    const quint32 v = quint32(data[at + 1]) | quint32(data[at + 2]) << 8 | quint32(data[at + 3]) << 16 |
                      quint32(data[at + 4]) << 24;
    setters[data[at] % setters.size()](qint32(v));
  }
  const QByteArray bytes = fuzz_graphic_load::Save(*g);
  fuzz_graphic_load::CheckGraphicLoad(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), true,
                                      "stored");
  return 0;
}
