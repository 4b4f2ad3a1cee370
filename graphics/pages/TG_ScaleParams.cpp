#include "graphics/pages/TG_ScaleParams.h"

#include "base/Ext_math.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
const QString kMetre = QStringLiteral("m");
}  // namespace

QString ScaleUnitFactorName(TScaleUnitFactor AValue) {
  switch (AValue) {
    case scuf_cmcm: return QStringLiteral("cm/cm");
    case scuf_cmft: return QStringLiteral("cm/ft");
    case scuf_inft: return QStringLiteral("in/ft");
    case scuf_mft: return QStringLiteral("m/ft");
    default: return {};
  }
}

QString ScaleUnitName(TScaleUnit AValue) {
  switch (AValue) {
    case su_cm: return QStringLiteral("cm");
    case su_m: return QStringLiteral("m");
    case su_in: return QStringLiteral("in");
    case su_ft: return QStringLiteral("ft");
    default: return {};
  }
}

double ScaleUnitCentimetres(TScaleUnit AValue) {
  switch (AValue) {
    case su_m: return 100;
    case su_in: return 2.54;
    case su_ft: return 30.48;
    default: return 1;
  }
}

double ScaleValueToMetres(double AValue, const QString& AUnitSymbol) {
  if (AUnitSymbol == kMetre) return AValue;
  TGClass_GUnitSystem* units = GlobalUnitSystem();
  double converted = AValue;
  if (units && units->Convert(AUnitSymbol, kMetre, AValue, converted)) return converted;
  return AValue;
}

// --- inclination node -------------------------------------------------------------------

void TGClass_ScaleParamsAngle::InitHelp() { SetHelpClassID(7402); }
QString TGClass_ScaleParamsAngle::GetUserClassName() { return ResStr(5821); }
void TGClass_ScaleParamsAngle::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

// --- scale parameters -------------------------------------------------------------------

void TGClass_ScaleParams::InitRuntime() {
  TG_Quarlo::InitRuntime();
  AngleOptions = TGClass_ScaleParamsAngle::CreateRuntime(this);
  AngleFactor = 0;
  MaxFrameDepth = 0;
}

void TGClass_ScaleParams::FreeRuntime() {
  AngleOptions.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_ScaleParams::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  const TScaleUnitFactor old = ScaleUnitFactor();
  if (old == scuf_ignore) return;
  switch (old) {
    case scuf_cmft:
      SetScaleFactor(ScaleFactor() * 30.48);
      break;
    case scuf_inft:
      SetScaleBaseFactor(su_in);
      SetScaleFactor(ScaleFactor() * 30.48);
      break;
    case scuf_mft:
      SetScaleBaseFactor(su_m);
      SetScaleFactor(ScaleFactor() * 30.48);
      break;
    default:  // scuf_cmcm and values no version wrote: base and factor stay
      break;
  }
  SetScaleUnitFactor(scuf_ignore);
  switch (ScaleBaseFactor()) {
    case su_cm: SetScalePaperUnitSymbol(QStringLiteral("cm")); break;
    case su_in: SetScalePaperUnitSymbol(QStringLiteral("in")); break;
    default: SetScalePaperUnitSymbol(QString()); break;
  }
}

void TGClass_ScaleParams::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (const auto* source = QuarloDynCast<TGClass_ScaleParams>(Source)) AngleFactor = source->AngleFactor;
}

// The inclination node is shown below the scale and opens the scale's topic.
void TGClass_ScaleParams::InitHelp() {
  SetHelpClassID(3035);
  if (AngleOptions) AngleOptions->SetHelpClassID(3035);
}
QString TGClass_ScaleParams::GetUserClassName() { return ResStr(1120); }

void TGClass_ScaleParams::TreeViewUI_CreateChildNodes() {
  if (Compare_CompareInfo()) return;
  if (AngleOptions) TreeViewUI_AddChildClass(AngleOptions.get());
}

bool TGClass_ScaleParams::UseFactor() const {
  const double f = ScaleFactor();
  return CompareFloatNaN(f, 1) != 0 && CompareFloatNaN(f, 0) > 0;
}

double TGClass_ScaleParams::GraphicOutScale() const {
  double scale = double(Scale());
  if (UseFactor()) scale *= ScaleFactor();
  return scale / ScaleUnitCentimetres(ScaleBaseFactor()) / 10000.0;
}

double TGClass_ScaleParams::GetGraphicOutScaleUCS(const QString& ADepthUnitSymbol) const {
  const double metres = ScaleValueToMetres(1, ADepthUnitSymbol);
  double result = double(Scale()) / metres / 10000.0;
  if (ScalePaperUnitSymbol() == QStringLiteral("in")) result *= 0.393701;
  return result;
}

double TGClass_ScaleParams::RangeFinalFrom() const { return ScaleValueToMetres(RangeFrom(), ScaleUnitSymbol()); }

double TGClass_ScaleParams::RangeFinalTo() const {
  const double to = ScaleValueToMetres(RangeTo(), ScaleUnitSymbol());
  return UseFactor() ? to / ScaleFactor() : to;
}

double TGClass_ScaleParams::GetUCSUserBreakBy(const QString&) const {
  return ScaleValueToMetres(UserBreakBy(), ScaleUnitSymbol());
}
