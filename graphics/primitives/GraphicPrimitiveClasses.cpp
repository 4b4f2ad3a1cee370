#include "graphics/primitives/GraphicPrimitiveClasses.h"

#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TG_QuarloClass>& GraphicPrimitiveClasses() {
  static const QList<TG_QuarloClass> classes = {
      TGClass_NamedColor::StaticClass(),
      TGClass_ColorPalette::StaticClass(),
      TGClass_UserPenStyleItem::StaticClass(),
      TGClass_UserPenStyleItems::StaticClass(),
      TGClass_NamedPenStyle::StaticClass(),
      TGClass_PenStylePalette::StaticClass(),
      TGClass_NamedBrushStyle::StaticClass(),
      TGClass_BrushStylePalette::StaticClass(),
  };
  return classes;
}

void RegisterGraphicPrimitiveClasses() {
  RegisterObjectModelClasses();
  for (TG_QuarloClass cls : GraphicPrimitiveClasses()) AttachQuarloClass(cls);
}
