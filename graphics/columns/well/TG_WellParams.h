#pragma once
// What the well design column stores of its own: the horizontal scale that turns diameters
// into drawn widths (with the values before an edit, so that the column can keep its axis in
// place after it), the well version and frame object to show, and the parameter root that
// gathers them with the well's graphic, text and piezometer options.

#include <QString>

#include "graphics/primitives/TG_WellOptions.h"
#include "graphics/primitives/TG_WellTexts.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_WellHorScale : public TG_Quarlo {
  QUARLO_CLASS(TGClass_WellHorScale, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, Scale, 10), (Bool, 2, UseConstantWide), (Word16, 3, ConstantWide, 100),
                    (Int16, 4, BoreHolePercent), (Int16, 5, LastGraphicWidth, -1), (Bool, 6, UseCenterAxis))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 80; }
  quint16 GetClassChangeMsg() override { return 212; }

  // The factor applied to every diameter: 1 + BoreHolePercent / 100.
  double GetBlFactor() const { return 1 + BoreHolePercent() / 100.0; }
  // Diameter units per page unit: Scale / 10 millimetres in the unit AUnitsymbol.
  double GetOutHorScaleUCS(const QString& AUnitsymbol) const;
  void SaveParams();
  bool ParamsChanged() const;
  // The width in page units of a well whose largest diameter (in millimetres) is
  // AMaxDiameter, from the current parameters or from those before the edit.
  qint32 CalculateCurrentWidth(qint32 AMaxDiameter) const;
  qint32 CalculatePreviousWidth(qint32 AMaxDiameter) const;
  quint16 OldScale() const { return FOldScale; }
  void SetOldScale(quint16 AValue) { FOldScale = AValue; }

  // --- run-time members: the parameters before an edit
  quint16 FOldScale = 10;
  bool FOldUseConstantWide = false;
  quint16 FOldConstantWide = 100;
  qint16 FOldBoreHolePercent = 0;

 protected:
  TGClass_WellHorScale() = default;
};

class TGClass_WellSourceOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_WellSourceOptions, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, WellSource_VersionName), (Word16, 2, MFrameObjIndex, 1), (Int32, 3, WellSource_Intv))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_WellSourceOptions() = default;
};

class TGClass_Well : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Well, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 2, WellHorScale, TGClass_WellHorScale), (Child, 3, WellSourceOptions, TGClass_WellSourceOptions),
                    (Child, 4, WellGraphicOptions, TGClass_WellGraphicOptions), (Child, 5, WellText, TGClass_WellText),
                    (Child, 6, Piezometers, TGClass_Piezometers))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 203; }
  // Inside a graphic document the frame's scale parameters come first, then the five children.
  void TreeViewUI_CreateChildNodes() override;
  // Loads the sign and symbol tables of the well's symbol standard into their registries;
  // a failure to load is not an error of the well.
  void LoadSgnSymTabs();
  TGClass_WellHorScale* GetWellHorScale() const { return WellHorScale(); }
  TGClass_WellSourceOptions* GetWellSourceOptions() const { return WellSourceOptions(); }
  TGClass_WellGraphicOptions* GetWellGraphicOptions() const { return WellGraphicOptions(); }
  TGClass_WellText* GetWellText() const { return WellText(); }
  TGClass_Piezometers* GetPiezometers() const { return Piezometers(); }

 protected:
  TGClass_Well() = default;
};
