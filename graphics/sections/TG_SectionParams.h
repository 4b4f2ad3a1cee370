#pragma once
// The line of section of a cross-section (its world points in line order) and the section's
// scale, position and coordinate settings with their elevation companion in the object tree.
#include <QString>

#include "graphics/pages/TG_ScaleParams.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_ProjectionParams;

// How the world coordinates of a section's objects come into the section's system.
enum TCoordinateHandlingMode : quint8 {
  chm_None = 0,
  chm_Meridian6 = 1,
  chm_Meridian9 = 2,
  chm_Meridian12 = 3,
  chm_Meridian15 = 4,
  chm_UseEPSG = 5,
};
// The central meridian a mode writes (6, 9, 12, 15; 0 for the others).
double MeridianOfCoordinateHandlingMode(TCoordinateHandlingMode AMode);
// The caption of a mode where it is chosen (1810, 10137-10141).
quint16 CoordinateHandlingModeCaption(TCoordinateHandlingMode AMode);

class TGClass_SectionPoint : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionPoint, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, XCoord), (Real, 2, YCoord), (String, 3, ProjectID), (Int16, 4, LocationID, -1))
 public:
  // Run time: the point on the section's location map and its distance along the line.
  qint32 PapX = 0;
  qint32 PapY = 0;
  double StartDistance = 0;

 protected:
  TGClass_SectionPoint() = default;
};

class TGClass_SectionPoints : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionPoints, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SectionPoint))
 public:
  void InitHelp() override { SetHelpClassID(7398); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 12; }
  bool GetTreeViewUI_NodeHasChildren() override { return false; }
  void TreeViewUI_CreateChildNodes() override {}
  // The line is copied with its section, never on its own.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

  qsizetype Count() const { return ItemCount(); }
  TGClass_SectionPoint* Point(qsizetype AIndex) const;
  TGClass_SectionPoint* AddPoint(double X, double Y, qint32 PapX, qint32 PapY, const QString& PRJID, qint16 LOCID);
  // The bounding box, R along XCoord and H along YCoord; an empty line leaves 1E27 and -1E27.
  void GetMaxLineKoord(double& MinR, double& MinH, double& MaxR, double& MaxH) const;
  // The first point at (X, Y) by CompareFloatNaN with tolerance 0; null when none.
  TGClass_SectionPoint* FindSectionPoint(double X, double Y) const;
  // The line as one open feature of an Ungenerate line file.
  void SaveAsUngenerateLin(const QString& FileName) const;

 protected:
  TGClass_SectionPoints() = default;
};

class TGClass_SectionElevationOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionElevationOptions, TG_Quarlo)
 public:
  void InitHelp() override { SetHelpClassID(7402); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 5; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_SectionElevationOptions() = default;
};

class TGClass_SectionParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionParams, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, ScaleParams, TGClass_ScaleParams), (Real, 2, HorizontalScale, 1000.0),
                    (Real, 3, Meridian), (Int32, 4, XPosition, 500), (Int32, 5, YPosition, 500),
                    (Bool, 6, CutAbsolute), (Real, 7, CutAbsoluteValue), (String, 8, CalculateAbsoluteVar),
                    (Bool, 9, SouthernHemisphere), (Bool, 10, KonfigurePage, true),
                    (Bool, 11, KonfigureProjection, true), (Bool, 12, KonfigureLayers), (Real, 13, CoordFactor, 1.0),
                    (Bool, 14, LinkToObjects), (Bool, 15, UseGroundLevelScale), (Word32, 16, GroundLevelScale, 100),
                    (Bool, 17, CutGOK), (Real, 18, CutGOKValue),
                    (GetOnly(Enum), 19, CoordinateHandlingMode, TCoordinateHandlingMode, chm_None), (Int32, 20, EPSG))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterTGLoad() override;
  void InitHelp() override { SetHelpClassID(7400); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 185; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;

  TCoordinateHandlingMode GetCoordinateHandlingMode() const { return CoordinateHandlingMode(); }
  // Stores the mode and writes Meridian from it.
  void SetCoordinateHandlingMode(TCoordinateHandlingMode AMode);
  TGClass_SectionElevationOptions* SectionElevationOptions() const { return FSectionElevationOptions.get(); }

  // The page projection of the section: the paper point (XPosition, YPosition) is the start
  // of the line at AMaxElevation, distances to the right, elevations upwards.
  void PrepareProjectionParams(TGClass_ProjectionParams* AProjectionParams, double AMaxElevation) const;
  // An object's world point in the section's system by the mode: the meridian modes move a
  // Gauss-Krueger point of another 3-degree strip to Meridian's, chm_UseEPSG converts from
  // AObjectEPSG to EPSG when they differ. False, the point unchanged, when it cannot be moved.
  bool ConvertObjectCoordinates(double& X, double& Y, qint32 AObjectEPSG) const;

 protected:
  TGClass_SectionParams() = default;

 private:
  TQuarloPtr<TGClass_SectionElevationOptions> FSectionElevationOptions;
};
