#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "objectmodel/TG_StringResources.h"

namespace {
}  // namespace

QString TGClass_SignOutLine::GetUserClassName() { return ResStr(2494); }

qint32 TGClass_SignOutLine::GetImageIndex() {
  for (int owner : {161, 146, 115, 111})
    if (HasAsParent(owner)) return 33;
  return 35;
}

quint16 TGClass_SignOutLine::GetClassChangeMsg() { return 201; }

void TGClass_SignOutLine::SetBrushSign(qint32 BrushType, TColorRef AColor) {
  TGClass_GraphicSign* sign = Sign();
  sign->SignDefs()->SetSignType(FTQL_Brush);
  sign->SignDefs()->MainSign(1)->SetIndex(quint16(BrushType));
  sign->SignDefs()->MainSign(1)->SetIntensity(1);
  sign->Colors()->SetUserDefined(true);
  sign->Colors()->SetBackColor(0xFFFFFF);
  sign->Colors()->SetSignColor(AColor);
}

void TGClass_SignOutLine::SetSolidSingleColor(TColorRef AColor) {
  SetBrushSign(1, AColor);
  OutLine()->SetColor(AColor);
}

void TGClass_SignOutLine::PrepareSymbolSignOutLine() {
  Sign()->SignDefs()->MainSign(1)->SetIndex(1);
  Sign()->Colors()->SetTransparent(true);
}
