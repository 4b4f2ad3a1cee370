#include "graphics/primitives/GraphicPrimitiveClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_PaletteEntries.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "graphics/primitives/TG_WellTexts.h"
#include "graphics/primitives/TG_UserPalettes.h"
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
      {TGClass_Font::StaticClass()},
      {TGClass_TextParams::StaticClass()},
      {TGClass_TextFrame::StaticClass()},
      {TGClass_TextOut::StaticClass()},
      {TGClass_GrfExpText::StaticClass()},
      {TGClass_IntPoint2D::StaticClass()},
      {TGClass_IntPoints2D::StaticClass()},
      {TGClass_BasicDrawCommand::StaticClass()},
      {TGClass_BasicDrawCommands::StaticClass()},
      {TGClass_BasicDrawCommandsSet::StaticClass()},
      {TGClass_BasicSymbol::StaticClass()},
      {TGClass_BasicSymbols::StaticClass()},
      {TGClass_IntRectangle::StaticClass()},
      {TGClass_BasicSign::StaticClass()},
      {TGClass_BasicSigns::StaticClass()},
      {TGClass_SignLib::StaticClass()},
      {TGClass_SymbolLib::StaticClass()},
      {TGClass_SingleSymbol::StaticClass()},
      {TGClass_GraphicSymbol::StaticClass()},
      {TGClass_WellGraphicLines::StaticClass()},
      {TGClass_WellGraphicOptions::StaticClass()},
      {TGClass_WellTextOptions::StaticClass()},
      {TGClass_WellTableText::StaticClass()},
      {TGClass_WellText::StaticClass()},
      {TGClass_Piezometer::StaticClass()},
      {TGClass_Piezometers::StaticClass()},
      {TGClass_NamedGraphicSign::StaticClass()},
      {TGClass_GraphicSignPalette::StaticClass()},
      {TGClass_NamedLine::StaticClass()},
      {TGClass_LinePalette::StaticClass()},
      {TGClass_NamedFont::StaticClass()},
      {TGClass_FontPalette::StaticClass()},
      {TGClass_NamedSymbol::StaticClass()},
      {TGClass_SymbolPalette::StaticClass()},
      {TGClass_UserPalette::StaticClass()},
  };
  return rows;
}

const QList<TG_QuarloClass>& GraphicPrimitiveClasses() {
  static const QList<TG_QuarloClass> classes = QuarloClassesOf(GraphicPrimitiveClassTable());
  return classes;
}

void RegisterGraphicPrimitiveClasses() {
  const TQuarloRegistrationOnce once(&RegisterGraphicPrimitiveClasses);
  if (!once.Due()) return;
  RegisterObjectModelClasses();
  RegisterQuarloClassTable(GraphicPrimitiveClassTable());
}
