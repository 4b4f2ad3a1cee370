#pragma once
// The vertical (depth) scale of an element that draws data along depth: the scale
// denominator with its units, the depth range, the grid break step, the inclination handling
// and an additional scale factor, with the scale values the drawing code derives from them.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"

// The unit pairing older versions stored in ScaleUnitFactor; converted on load.
enum TScaleUnitFactor : quint8 { scuf_cmcm = 0, scuf_cmft = 1, scuf_inft = 2, scuf_mft = 3, scuf_ignore = 4 };
// The unit of the scale.
enum TScaleUnit : quint8 { su_cm = 0, su_m = 1, su_in = 2, su_ft = 3 };

// "cm/cm", "cm/ft", "in/ft", "m/ft"; empty for scuf_ignore and unknown values.
QString ScaleUnitFactorName(TScaleUnitFactor AValue);
// "cm", "m", "in", "ft"; empty for unknown values.
QString ScaleUnitName(TScaleUnit AValue);
// Centimetres per unit: 1, 100, 2.54, 30.48 (1 for unknown values).
double ScaleUnitCentimetres(TScaleUnit AValue);

// The tree node through which the inclination settings of its parent scale parameters are
// edited; no properties of its own.
class TGClass_ScaleParamsAngle : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ScaleParamsAngle, TG_Quarlo)
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 399; }
  quint16 GetClassChangeMsg() override { return 207; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_ScaleParamsAngle() = default;
};

class TGClass_ScaleParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ScaleParams, TG_Quarlo)
  QUARLO_PROPERTIES((Word32, 1, Scale, 100),
                    (Bool, 2, AutoScale, true),
                    (Bool, 3, FitToPage),
                    (String, 4, ScaleField),
                    (Real, 5, RangeFrom),
                    (Real, 6, RangeTo),
                    (Bool, 7, AutoRange, true),
                    (Bool, 8, UserBreak),
                    (Real, 9, UserBreakBy),
                    (Bool, 10, AutoBreak),
                    (String, 11, AngleField),
                    (Bool, 12, UseAngleInGraphic),
                    (Bool, 13, AngleNullHorizontal),
                    (Bool, 14, StartOnDataSequence),
                    (Bool, 15, MoveNullBase),
                    (Real, 16, ScaleFactor, 1.0),
                    (Enum, 17, ScaleUnitFactor, TScaleUnitFactor, scuf_ignore),
                    (Enum, 18, ScaleBaseFactor, TScaleUnit, su_cm),
                    (String, 19, ScalePaperUnitSymbol, QStringLiteral("cm")),
                    (String, 20, ScaleUnitSymbol, QStringLiteral("m")))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  // Converts the unit pairing of older versions (ScaleUnitFactor) into base and factor.
  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 5; }
  quint16 GetClassChangeMsg() override { return 206; }
  // The inclination node, unless the object is shown with comparison information.
  void TreeViewUI_CreateChildNodes() override;

  QString GetScaleUnitFactorName() const { return ScaleUnitFactorName(ScaleUnitFactor()); }
  QString GetScaleBaseFactorName() const { return ScaleUnitName(ScaleBaseFactor()); }

  // ScaleFactor is used when it is not 1 and greater than 0.
  bool UseFactor() const;
  // Scale x ScaleFactor (when used) / centimetres per base unit / 10000.
  double GraphicOutScale() const;
  // Scale / (metres per ADepthUnitSymbol) / 10000, x 0.393701 for the paper unit "in".
  double GetGraphicOutScaleUCS(const QString& ADepthUnitSymbol) const;
  // The range in metres; the end divided by ScaleFactor when it is used.
  double RangeFinalFrom() const;
  double RangeFinalTo() const;
  // UserBreakBy in metres; the argument plays no part.
  double GetUCSUserBreakBy(const QString& ADepthUnitSymbol) const;

  // Run-time members.
  TQuarloPtr<TGClass_ScaleParamsAngle> AngleOptions;  // owned, the parent is this object
  double AngleFactor = 0;                             // copied by AssignRuntime
  double MaxFrameDepth = 0;

 protected:
  TGClass_ScaleParams() = default;
};

// AValue in AUnitSymbol converted into metres through the shared unit system; unchanged for
// "m", and when there is no unit system or it cannot convert the unit.
double ScaleValueToMetres(double AValue, const QString& AUnitSymbol);
