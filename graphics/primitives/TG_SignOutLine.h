#pragma once
// The fill-and-outline style of a closed shape: a graphic sign for the fill and a line for
// the outline pen. This unit holds its stored form and its style setters; the shape drawing
// through it is built with the element drawing.

#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"

class TGClass_SignOutLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SignOutLine, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Sign, TGClass_GraphicSign, 1),
                    (Child, 2, OutLine, TGClass_Line, 2))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

  // A brush sign of brush style BrushType in AColor on white.
  void SetBrushSign(qint32 BrushType, TColorRef AColor);
  // Filled and outlined in the one colour AColor.
  void SetSolidSingleColor(TColorRef AColor);
  // The full brush, transparent; the other settings stay.
  void PrepareSymbolSignOutLine();

 protected:
  TGClass_SignOutLine() = default;
};
