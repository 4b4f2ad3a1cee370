// The factories of elementary elements and the stacking order of the graphic document.
#include <functional>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

// Gathers areas one by one: an A without width or height counts as nothing yet and is replaced by
// B, so a collection can start from an empty rectangle without drawing the result towards the
// origin. {10,10,20,20} with {15,5,40,12} gives {10,5,40,20}.
TIntRect Union(const TIntRect& A, const TIntRect& B) {
  if (A.Right <= A.Left || A.Bottom <= A.Top) return B;
  return TIntRect{qMin(A.Left, B.Left), qMin(A.Top, B.Top), qMax(A.Right, B.Right), qMax(A.Bottom, B.Bottom)};
}

// Clamps before narrowing. A plain conversion would wrap, so that 300 became layer 44 and -1 layer
// 255; here they become 255 and 0.
quint8 LayerByte(qint32 ALayer) { return quint8(qBound(0, ALayer, 255)); }

}  // namespace

// This and the next factories create the element inside AElementList and answer null without a
// list. The returned pointer belongs to that list's element. A style argument is copied in through
// AssignClass, and when it is null the new element keeps the style it was created with.
TG_Quarlo* TGClass_Graphic::OBJECTS_AddRectangle(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                                 qint32 AYWide, qint32 ALayer, TGClass_SignOutLine* ASignOutLine) {
  if (!AElementList) return nullptr;
  auto* e = AddItemOf<TGClass_DrawRectangle>(AElementList);
  e->SetBasicProperties(AXPos, AYPos, AXWide, AYWide, LayerByte(ALayer));
  if (ASignOutLine) e->SignOutLine()->AssignClass(ASignOutLine);
  return e;
}

TG_Quarlo* TGClass_Graphic::OBJECTS_AddLine(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                            qint32 AYWide, qint32 ALayer, TGClass_OutLine* ALine) {
  if (!AElementList) return nullptr;
  auto* e = AddItemOf<TGClass_DrawLine>(AElementList);
  e->SetBasicProperties(AXPos, AYPos, AXWide, AYWide, LayerByte(ALayer));
  if (ALine) e->LineOutLine()->AssignClass(ALine);
  return e;
}

TG_Quarlo* TGClass_Graphic::OBJECTS_AddSymbol(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                              qint32 AYWide, qint32 ALayer, TGClass_GraphicSymbol* AGraphicSymbol) {
  if (!AElementList) return nullptr;
  auto* e = AddItemOf<TGClass_DrawSymbol>(AElementList);
  e->SetBasicProperties(AXPos, AYPos, AXWide, AYWide, LayerByte(ALayer));
  if (AGraphicSymbol) e->Symbol()->AssignClass(AGraphicSymbol);
  return e;
}

TG_Quarlo* TGClass_Graphic::OBJECTS_AddText(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 ALayer,
                                            const QString& AText, quint16 AAlign, TGClass_Font* AFont) {
  if (!AElementList) return nullptr;
  auto* e = AddItemOf<TGClass_DrawText>(AElementList);
  // CalcContext is handed over for measuring, and OBJECTS_AddTextClipped reads the element's width
  // directly after this call.
  e->SetProperties(AXPos, AYPos, LayerByte(ALayer), AText, AAlign, AFont, CalcContext);
  return e;
}

TG_Quarlo* TGClass_Graphic::OBJECTS_AddTextClipped(TG_Quarlo* AElementList, qint32 ALayer, const QString& AText,
                                                   TGClass_Font* AFont, qint32 AX, qint32 AY, qint32 AWidth) {
  if (!AElementList || AText.isEmpty()) return nullptr;
  const quint16 align = AFont ? AFont->TextAlign() : 0;
  auto* e = static_cast<TGClass_DrawText*>(OBJECTS_AddText(AElementList, AX, AY, ALayer, AText, align, AFont));
  QString text = AText;
  // Shortens by trial: the element is freed, one more character is cut and a new element is
  // measured. "Sand" is followed by "San...", "Sa...", "S..." and at last "...", which stays even
  // if it is still too wide. The result is otherwise strictly narrower than AWidth, since an equal
  // width is cut again.
  while (e->GetBasic()->XWide() >= AWidth && !text.isEmpty()) {
    // The old element leaves the list before its successor is added, so one text remains at the
    // end. The pointer is invalid from here until it is assigned again below.
    AElementList->FreeCollectionItem(e);
    text.chop(1);
    e = static_cast<TGClass_DrawText*>(
        OBJECTS_AddText(AElementList, AX, AY, ALayer, text + QStringLiteral("..."), align, AFont));
  }
  return e;
}

// --- stacking order ----------------------------------------------------------------------

bool TGClass_Graphic::OBJECTS_ArangeElementsBackward(TGClass_GraphicObjects* AObjects, qint32 ALayer,
                                                     TIntRect& AInvRect) {
  if (!AObjects || AObjects->Count() == 1) return false;
  qint32 moved = 0;
  qint32 p = AObjects->Count() - 1;
  // After a move the predecessor slides into position p, so p stays; it falls only past an element
  // of another layer. The first positions, as many as were moved, are already done and end the
  // scan. Because the scan runs from the end and inserts at 0, the layer keeps its inner order: a1
  // b c1 becomes c1 a1 b and then a1 c1 b.
  while (p >= moved) {
    TGClass_GraphicElementar* e = AObjects->Element(p);
    if (e && e->GetBasic()->Layer() == ALayer) {
      AObjects->MoveItem(p, 0);
      AInvRect = Union(AInvRect, e->ExtR);
      ++moved;
    } else {
      --p;
    }
  }
  // The sort numbers must follow the new positions, and they are renewed once after the last move
  // instead of after each one.
  if (moved) AObjects->SetSortIDsByOrder();
  return moved > 0;
}

bool TGClass_Graphic::OBJECTS_ArangeElementsForward(TGClass_GraphicObjects* AObjects, qint32 ALayer,
                                                    TIntRect& AInvRect) {
  if (!AObjects || AObjects->Count() == 1) return false;
  qint32 last = AObjects->Count() - 1;
  qint32 p = 0;
  bool moved = false;
  // Mirror of the backward scan: the successor slides into p after a move, and last shrinks so
  // that elements already parked at the end are not met again. a1 b c1 becomes b c1 a1 and then b
  // a1 c1.
  while (p <= last) {
    TGClass_GraphicElementar* e = AObjects->Element(p);
    if (e && e->GetBasic()->Layer() == ALayer) {
      AObjects->MoveItem(p, AObjects->Count() - 1);
      AInvRect = Union(AInvRect, e->ExtR);
      --last;
      moved = true;
    } else {
      ++p;
    }
  }
  if (moved) AObjects->SetSortIDsByOrder();
  return moved;
}

namespace {

QList<TGClass_GraphicGroup*> TopLevelGroups(TGClass_GraphicObjects* AObjects) {
  QList<TGClass_GraphicGroup*> groups;
  for (qint32 i = 0; i < AObjects->Count(); ++i)
    if (auto* g = QuarloDynCast<TGClass_GraphicGroup>(AObjects->Element(i))) groups << g;
  return groups;
}

// The selected elements of AObjects to its beginning, scanned from the end, until every
// position after the first unselected element (at AFirstUnselected) has been filled.
bool SelectedToBack(TGClass_GraphicObjects* AObjects, qint32 AFirstUnselected,
                    const std::function<bool(const TGClass_GraphicElementar*)>& ASelected) {
  const qint32 count = AObjects->Count();
  qint32 u = AFirstUnselected;
  // A position of -1 means that no element is unselected, and with the unselected one in the last
  // place nothing stands behind it. Both leave the list as it is.
  if (u < 0 || u >= count - 1) return false;
  bool changed = false;
  for (qint32 p = count - 1; p > 0 && u < count - 1;) {
    if (ASelected(AObjects->Element(p))) {
      AObjects->MoveItem(p, 0);
      changed = true;
      ++u;
    } else {
      --p;
    }
  }
  if (changed) AObjects->SetSortIDsByOrder();
  return changed;
}

// The mirror: the selected elements to the end, scanned from the beginning, as many as stand
// before the last unselected element (at ALastUnselected).
bool SelectedToFront(TGClass_GraphicObjects* AObjects, qint32 ALastUnselected,
                     const std::function<bool(const TGClass_GraphicElementar*)>& ASelected) {
  const qint32 count = AObjects->Count();
  qint32 n = ALastUnselected;
  // Covers both idle cases: -1 when no element is unselected, and 0 when the last unselected
  // element is the first of the list, so that nothing stands before it.
  if (n <= 0) return false;
  bool changed = false;
  for (qint32 p = 0; p < count - 1 && n > 0;) {
    if (ASelected(AObjects->Element(p))) {
      AObjects->MoveItem(p, count - 1);
      changed = true;
      --n;
    } else {
      ++p;
    }
  }
  if (changed) AObjects->SetSortIDsByOrder();
  return changed;
}

// Searches by identity, not by content. A null element gives -1, which both moving functions take
// as nothing to do, so a group without an unselected member needs no test of its own.
qint32 PositionIn(TGClass_GraphicObjects* AObjects, const TGClass_GraphicElementar* AElement) {
  for (qint32 i = 0; AElement && i < AObjects->Count(); ++i)
    if (AObjects->Element(i) == AElement) return i;
  return -1;
}

// The selection to the back or the front of the top-level list and of the member list of
// every top-level group that is not selected itself.
void ArangeSelection(TGClass_Graphic& G, TIntRect& AInvRect, bool ABackward) {
  const quint8 layer = G.GetGraphicLayers()->ActLayer();
  const bool all = G.GetGraphicLayers()->UseAllLayers();
  const auto selected = [&](const TGClass_GraphicElementar* E) { return E && E->IsSelected(layer, all); };
  const auto arange = [&](TGClass_GraphicObjects* AObjects, qint32 AUnselected) {
    return ABackward ? SelectedToBack(AObjects, AUnselected, selected) : SelectedToFront(AObjects, AUnselected, selected);
  };
  TGClass_GraphicObjects* top = G.GetGraphicObjects();
  qint32 unselected = -1;
  for (qint32 i = 0; i < top->Count(); ++i) {
    if (selected(top->Element(i))) continue;
    unselected = i;
    if (ABackward) break;  // the first unselected element; to the front, the last
  }
  arange(top, unselected);
  for (TGClass_GraphicGroup* g : TopLevelGroups(top)) {
    // A selected group moves as a whole, so its members keep their order among themselves.
    if (selected(g)) continue;
    TGClass_GraphicObjects* members = g->GetGroupObjects();
    arange(members, PositionIn(members, ABackward ? g->GetFirstUnSelected(layer, all) : g->GetLastUnSelected(layer, all)));
  }
  AInvRect = TIntRect{};
  // The area is taken from the selection as a whole rather than gathered from the moves, so it
  // also covers selected elements that kept their place.
  G.GetExtRForSelectedTypes(nullptr, AInvRect);
  G.IsBadGraph = true;
  G.StoreToBackStream(QString(), ABackward ? QX_StepToBack : QX_StepToFront);
}

// A whole layer to the back or the front, in the top-level list and every top-level group.
void ArangeLayer(TGClass_Graphic& G, TIntRect& AInvRect, qint32 ALayerNumber, bool ABackward) {
  AInvRect = TIntRect{};
  // -1 stands for the layer selected at the moment; any other number is used as it is.
  const qint32 layer = ALayerNumber == -1 ? G.GetGraphicLayers()->SelectedLayer : ALayerNumber;
  const auto arange = [&](TGClass_GraphicObjects* AObjects) {
    return ABackward ? G.OBJECTS_ArangeElementsBackward(AObjects, layer, AInvRect)
                     : G.OBJECTS_ArangeElementsForward(AObjects, layer, AInvRect);
  };
  TGClass_GraphicObjects* top = G.GetGraphicObjects();
  bool moved = arange(top);
  // The call stands before the "or" on purpose of its effect: with moved in front, short-circuit
  // evaluation would skip the remaining groups once one list had changed.
  for (TGClass_GraphicGroup* g : TopLevelGroups(top)) moved = arange(g->GetGroupObjects()) || moved;
  // Without a move the graph is not marked for redrawing and no step is stored.
  if (!moved) return;
  G.IsBadGraph = true;
  G.StoreToBackStream(QString(), ABackward ? QX_StepToBack : QX_StepToFront);
}

}  // namespace

void TGClass_Graphic::OBJECTS_ArangeBackward(TIntRect& AInvRect) { ArangeSelection(*this, AInvRect, true); }

void TGClass_Graphic::OBJECTS_ArangeForward(TIntRect& AInvRect) { ArangeSelection(*this, AInvRect, false); }

void TGClass_Graphic::OBJECTS_ArangeLayerBackward(TIntRect& AInvRect, qint32 ALayerNumber) {
  ArangeLayer(*this, AInvRect, ALayerNumber, true);
}

void TGClass_Graphic::OBJECTS_ArangeLayerForward(TIntRect& AInvRect, qint32 ALayerNumber) {
  ArangeLayer(*this, AInvRect, ALayerNumber, false);
}

// Works on the top-level list alone and leaves redrawing and the stored step to the caller, unlike
// the layer functions above, which also enter the groups.
bool TGClass_Graphic::OBJECTS_ArangeElementsForward(qint32 ALayer) {
  TIntRect discarded;
  return OBJECTS_ArangeElementsForward(GetGraphicObjects(), ALayer, discarded);
}

void TGClass_Graphic::OBJECTS_DeleteByLayer(qint32 ALayer) {
  // Elements of that layer at the top level and inside groups go, as a deletion by layer
  // of the editor removes them (no undo step of its own).
  if (ALayer < 0) return;
  DeleteGraphicElements(ALayer, false);
  // The deletion can leave gaps in the sort numbers, so they are renewed from the remaining order.
  GetGraphicObjects()->SetSortIDsByOrder();
}
