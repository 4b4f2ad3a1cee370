#include "graphics/primitives/GraphicPrimitiveClasses.h"

#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TQuarloClassRow>& GraphicPrimitiveClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_NamedColor::StaticClass()},
      {TGClass_ColorPalette::StaticClass()},
      {TGClass_UserPenStyleItem::StaticClass()},
      {TGClass_UserPenStyleItems::StaticClass()},
      {TGClass_NamedPenStyle::StaticClass()},
      {TGClass_PenStylePalette::StaticClass()},
      {TGClass_NamedBrushStyle::StaticClass()},
      {TGClass_BrushStylePalette::StaticClass()},
      {TGClass_SingleSign::StaticClass()},
      {TGClass_MergedSign::StaticClass()},
      {TGClass_SignColors::StaticClass()},
      {TGClass_GraphicSign::StaticClass()},
      {TGClass_Line::StaticClass()},
      {TGClass_SignOutLine::StaticClass()},
      {TGClass_PolyPoint::StaticClass(), QuarloJSONForm},
      {TGClass_PolyPoints::StaticClass()},
      {TGClass_GrfExpPoint::StaticClass()},
      {TGClass_GrfExpPoints::StaticClass()},
      {TGClass_GrfExpBaseInfo::StaticClass()},
      {TGClass_GrfExpOutLine::StaticClass()},
      {TGClass_GrfExpElements::StaticClass()},
      {TGClass_GrfExpGroup::StaticClass()},
      {TGClass_GrfExpElement::StaticClass()},
      {TGClass_GrfExpHatch::StaticClass()},
      {TGClass_UserPolyLine::StaticClass()},
      {TGClass_PolyCurve::StaticClass()},
  };
  return rows;
}

const QList<TG_QuarloClass>& GraphicPrimitiveClasses() {
  static const QList<TG_QuarloClass> classes = QuarloClassesOf(GraphicPrimitiveClassTable());
  return classes;
}

void RegisterGraphicPrimitiveClasses() {
  RegisterObjectModelClasses();
  RegisterQuarloClassTable(GraphicPrimitiveClassTable());
}
