#pragma once
// The settings of a site plan: the map scale, the central meridian, the data limits of the
// map, the map size on paper, the plan's place on the page, the rounding of the limits and
// the options of the label search; at run time the final limits that are drawn, their copies
// from the last grid fit and the flags of the quick view. The automatic scale picks the
// smallest allowed leading value (MapScaleConstrains) that shows the range on the map size.
// Paper units are 0.1 mm; world units those of the objects' calculated coordinates.
#include <QString>

#include "objectmodel/Quarlo.Declare.h"

// The node of the processing options below the parameters in the object tree.
class TGClass_SiteplanCalculationOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SiteplanCalculationOptions, TG_Quarlo)
 public:
  void InitHelp() override { SetHelpClassID(7464); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 117; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_SiteplanCalculationOptions() = default;
};

class TGClass_SitePlanParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanParams, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, MapScale, 25000), (Real, 2, Meridian), (Bool, 3, RoundMapLimits, true),
                    (Real, 4, RoundStep, 1000), (Bool, 5, SouthernHemisphere), (Bool, 6, CTPIgnoreLimits),
                    (Bool, 7, CTPIgnoreOverlapping), (Word16, 8, CTPMaxTickLen, 15),
                    (Bool, 9, CTPTickToSymbolCenter, true), (Int32, 10, XPosition), (Int32, 11, YPosition),
                    (Bool, 12, KonfigurePage, true), (Bool, 13, KonfigureProjection, true),
                    (Bool, 14, CTPTextAlignToTick, true), (Real, 15, MinRP), (Real, 16, MaxRP), (Real, 17, MinHP),
                    (Real, 18, MaxHP), (Real, 19, CoordFactor, 1), (Bool, 20, DefineMapSize),
                    (Int32, 21, MapSizeX, 1000), (Int32, 22, MapSizeY, 1000), (Bool, 23, AutoFrame),
                    (String, 24, MapScaleConstrains, QStringLiteral("1,2,5")),
                    (String, 25, XCoordFieldName, QStringLiteral("XCOORD")),
                    (String, 26, YCoordFieldName, QStringLiteral("YCOORD")))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override { SetHelpClassID(7436); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 185; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;

  // The scale that shows the range on MapSizeX x MapSizeY, raised to the next allowed
  // leading value of MapScaleConstrains (entries that are not integers are skipped).
  double CalculateMinScale(double MinX, double MaxX, double MinY, double MaxY) const;
  // The scale chosen in the quick view: refused (false, nothing changes) when not above 0.
  bool SetQVCMapScale(double Value);
  // The start point chosen in the quick view: the final limits move, their widths stay.
  void SetQVCMapStart(double MinX, double MinY);
  // Grid mode: AutoFrame and DefineMapSize set and both map sizes above 0.
  bool GridMode() const { return AutoFrame() && DefineMapSize() && MapSizeX() > 0 && MapSizeY() > 0; }

  // --- run time
  TQuarloPtr<TGClass_SiteplanCalculationOptions> SiteplanCalculationOptions;
  double FinalMinR = 0, FinalMaxR = 0, FinalMinH = 0, FinalMaxH = 0;
  double FitFinalMinR = 0, FitFinalMaxR = 0, FitFinalMinH = 0, FitFinalMaxH = 0;
  double FitStepWide = 0;
  bool FinalValuesFited = false, QVScaleSetting = false, QVStartSetting = false;

 protected:
  TGClass_SitePlanParams() = default;
};

// The number of grid-fit attempts before the frame falls back to the rounding rule.
inline constexpr int SitePlanMaxGridFitAttempts = 200;
