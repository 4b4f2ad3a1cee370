// The factories of elementary elements and the stacking order of the graphic document.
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

TIntRect Union(const TIntRect& A, const TIntRect& B) {
  if (A.Right <= A.Left || A.Bottom <= A.Top) return B;
  return TIntRect{qMin(A.Left, B.Left), qMin(A.Top, B.Top), qMax(A.Right, B.Right), qMax(A.Bottom, B.Bottom)};
}

quint8 LayerByte(qint32 ALayer) { return quint8(qBound(0, ALayer, 255)); }

}  // namespace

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
  e->SetProperties(AXPos, AYPos, LayerByte(ALayer), AText, AAlign, AFont, CalcContext);
  return e;
}

TG_Quarlo* TGClass_Graphic::OBJECTS_AddTextClipped(TG_Quarlo* AElementList, qint32 ALayer, const QString& AText,
                                                   TGClass_Font* AFont, qint32 AX, qint32 AY, qint32 AWidth) {
  if (!AElementList || AText.isEmpty()) return nullptr;
  const quint16 align = AFont ? AFont->TextAlign() : 0;
  auto* e = static_cast<TGClass_DrawText*>(OBJECTS_AddText(AElementList, AX, AY, ALayer, AText, align, AFont));
  QString text = AText;
  while (e->GetBasic()->XWide() >= AWidth && !text.isEmpty()) {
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
  if (moved) AObjects->SetSortIDsByOrder();
  return moved > 0;
}

bool TGClass_Graphic::OBJECTS_ArangeElementsForward(TGClass_GraphicObjects* AObjects, qint32 ALayer,
                                                    TIntRect& AInvRect) {
  if (!AObjects || AObjects->Count() == 1) return false;
  qint32 last = AObjects->Count() - 1;
  qint32 p = 0;
  bool moved = false;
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

bool TGClass_Graphic::OBJECTS_ArangeElementsForward(qint32 ALayer) {
  TIntRect discarded;
  return OBJECTS_ArangeElementsForward(GetGraphicObjects(), ALayer, discarded);
}

void TGClass_Graphic::OBJECTS_DeleteByLayer(qint32 ALayer) {
  TGClass_GraphicObjects* objects = GetGraphicObjects();
  for (qint32 i = objects->Count() - 1; i >= 0; --i) {
    TGClass_GraphicElementar* e = objects->Element(i);
    if (!e || e->GetBasic()->Layer() != ALayer) continue;
    if (e == Q4_SelectedElement) Q4_SelectedElement = nullptr;
    if (e == Q4_SingleSelectedGroup) Q4_SingleSelectedGroup = nullptr;
    if (Q4_MultiSelected) Q4_MultiSelected->SelectedObjects.removeAll(e);
    objects->AtFree(i);
  }
  objects->SetSortIDsByOrder();
}
