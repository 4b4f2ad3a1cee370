/*
 * Holds the calculations and tree setup behind the well column's parameters. Drawn widths pass
 * through one helper, WellWidth, fed either with the current horizontal scale values or with the
 * copies that SaveParams took. A caller therefore runs SaveParams before an edit, then asks
 * ParamsChanged and compares the previous width with the current one. The root class also hands
 * out help numbers, builds the child nodes and loads the sign and symbol tables.
 */
#include "graphics/columns/well/TG_WellParams.h"

#include <algorithm>
#include <cmath>

#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// The width of a well of the largest diameter AMaxDiameter (millimetres) under the given
// parameters; a scale below 1 draws 10 units.
qint32 WellWidth(qint32 AMaxDiameter, quint16 AScale, bool AConstant, quint16 AConstantWide, qint16 APercent) {
  // The constant width wins over scale and percentage, so neither is looked at here.
  if (AConstant) return AConstantWide;
  // The scale is unsigned, so this catches 0, which would otherwise be a division by zero below.
  if (AScale < 1) return 10;
  // The scale counts tenths: a 300 mm well with 20 percent added and scale 50 gives 300 * 1.2 / 5
  // = 72.
  const double w = std::round(AMaxDiameter * (1 + APercent / 100.0) / (AScale / 10.0));
  // The clamp comes before the cast because converting a double outside the qint32 range is
  // undefined; a huge diameter at scale 1 could get there.
  return std::isfinite(w) ? qint32(std::clamp(w, -1.0e9, 1.0e9)) : 0;
}
}  // namespace

QString TGClass_WellHorScale::GetUserClassName() { return ResStr(3239); }

// Scale 25 gives 2.5 mm. When there is no unit system or the conversion fails, the millimetre
// figure comes back unconverted, so the caller gets no sign of the failure.
double TGClass_WellHorScale::GetOutHorScaleUCS(const QString& AUnitsymbol) const {
  const double mm = Scale() / 10.0;
  if (AUnitsymbol == QStringLiteral("mm")) return mm;
  double converted = mm;
  if (TGClass_GUnitSystem* units = GlobalUnitSystem(); units && units->Convert(QStringLiteral("mm"), AUnitsymbol, mm, converted))
    return converted;
  return mm;
}

// Must run before the edit: ParamsChanged and CalculatePreviousWidth read these copies. A new
// parameter that affects the width has to be added here, in ParamsChanged and in WellWidth.
void TGClass_WellHorScale::SaveParams() {
  FOldScale = Scale();
  FOldUseConstantWide = UseConstantWide();
  FOldConstantWide = ConstantWide();
  FOldBoreHolePercent = BoreHolePercent();
}

// Compares just the four values that enter the width; a change of UseCenterAxis or
// LastGraphicWidth does not count.
bool TGClass_WellHorScale::ParamsChanged() const {
  return FOldScale != Scale() || FOldUseConstantWide != UseConstantWide() || FOldConstantWide != ConstantWide() ||
         FOldBoreHolePercent != BoreHolePercent();
}

qint32 TGClass_WellHorScale::CalculateCurrentWidth(qint32 AMaxDiameter) const {
  return WellWidth(AMaxDiameter, Scale(), UseConstantWide(), ConstantWide(), BoreHolePercent());
}

qint32 TGClass_WellHorScale::CalculatePreviousWidth(qint32 AMaxDiameter) const {
  return WellWidth(AMaxDiameter, FOldScale, FOldUseConstantWide, FOldConstantWide, FOldBoreHolePercent);
}

QString TGClass_WellSourceOptions::GetUserClassName() { return ResStr(3141); }

void TGClass_Well::InitHelp() {
  SetHelpClassID(1330);
  WellHorScale()->SetHelpClassID(1335);
  WellSourceOptions()->SetHelpClassID(1337);
  WellGraphicOptions()->SetHelpClassID(1338);
  WellGraphicOptions()->Lines()->SetHelpClassID(1343);
  WellText()->SetHelpClassID(1341);
  WellText()->Schriftart()->SetHelpClassID(1341);
  WellText()->TextBorehole()->SetHelpClassID(1345);
  WellText()->TextBackfill()->SetHelpClassID(1351);
  WellText()->TextWellDesign()->SetHelpClassID(1352);
  WellText()->TextSpecial()->SetHelpClassID(1353);
  WellText()->TextFilter()->SetHelpClassID(1354);
  WellText()->TextTicks()->SetHelpClassID(1355);
  Piezometers()->SetHelpClassID(1357);
}

QString TGClass_Well::GetUserClassName() { return ResStr(2494); }

void TGClass_Well::TreeViewUI_CreateChildNodes() {
  constexpr int kGraphicDocumentClass = 135;
  // The scale node belongs to a parent, not to this object, so its help number is set here instead
  // of in InitHelp.
  if (GetParentClass(kGraphicDocumentClass))
    if (TG_Quarlo* scale = FindParentClassChild(TGClass_ScaleParams::StaticClass())) {
      scale->SetHelpClassID(1333);
      TreeViewUI_AddChildClass(scale);
    }
  for (TG_Quarlo* child : std::initializer_list<TG_Quarlo*>{WellHorScale(), WellSourceOptions(), WellGraphicOptions(),
                                                            WellText(), Piezometers()})
    TreeViewUI_AddChildClass(child);
}

void TGClass_Well::LoadSgnSymTabs() {
  const TGClass_TranslationTypes* types = TranslationTypesInstance();
  if (!types) return;
  const qint32 standard = WellGraphicOptions()->WellTRC();
  // Both loads share one try block, so an exception from the sign library also skips the symbol
  // library.
  try {
    if (TSGN_SgnReg* signs = SignRegistry()) signs->LoadSignLib(types->GetSignTable(standard), true);
    if (TSGN_SymReg* symbols = SymbolRegistry()) symbols->LoadSymbolLib(types->GetSymbTable(standard), true);
  } catch (...) {
    // A library that cannot be loaded leaves the well drawn without its signs.
  }
}
