/*
 * Holds what a cross-section is laid out from: the world points of its line, and its scales, paper
 * origin and coordinate mode. ConvertObjectCoordinates brings an object's world point into the
 * section's system, and PrepareProjectionParams turns the scales and origin into a page
 * projection. The mode and Meridian belong together: SetCoordinateHandlingMode writes both, and
 * AfterTGLoad derives a missing mode from a stored meridian. The elevation options are a run-time
 * companion that exists between InitRuntime and FreeRuntime.
 */
#include "graphics/sections/TG_SectionParams.h"

#include <cmath>

#include "base/Ext_math.h"
#include "graphics/pages/GaussKrueger.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

double MeridianOfCoordinateHandlingMode(TCoordinateHandlingMode AMode) {
  switch (AMode) {
    case chm_Meridian6:
      return 6;
    case chm_Meridian9:
      return 9;
    case chm_Meridian12:
      return 12;
    case chm_Meridian15:
      return 15;
    default:
      return 0;
  }
}

quint16 CoordinateHandlingModeCaption(TCoordinateHandlingMode AMode) {
  // The captions follow the enum's numeric order, so renumbering a mode changes its text:
  // chm_Meridian9 is 2 and gives 10138. chm_None falls outside the series.
  return AMode == chm_None ? 1810 : quint16(10136 + int(AMode));
}

// The line of section

QString TGClass_SectionPoints::GetUserClassName() { return ResStr(2776); }

TGClass_SectionPoint* TGClass_SectionPoints::Point(qsizetype AIndex) const {
  return ItemAs<TGClass_SectionPoint>(this, int(AIndex));
}

TGClass_SectionPoint* TGClass_SectionPoints::AddPoint(double X, double Y, qint32 PapX, qint32 PapY,
                                                      const QString& PRJID, qint16 LOCID) {
  TGClass_SectionPoint* p = AddItemOf<TGClass_SectionPoint>(this);
  p->SetXCoord(X);
  p->SetYCoord(Y);
  p->SetProjectID(PRJID);
  p->SetLocationID(LOCID);
  // PapX and PapY are plain run-time fields, unlike the properties set above, so they are not
  // stored with the point and must be set again after loading.
  p->PapX = PapX;
  p->PapY = PapY;
  return p;
}

// A NaN coordinate fails each comparison and leaves the box as it is. A single point gives a box
// of zero size, which is not widened as in TGClass_SectionObjects::CalcMinMax.
void TGClass_SectionPoints::GetMaxLineKoord(double& MinR, double& MinH, double& MaxR, double& MaxH) const {
  MinR = MinH = 1E27;
  MaxR = MaxH = -1E27;
  for (const TGClass_SectionPoint* p : ItemsOf<TGClass_SectionPoint>(this)) {
    if (p->XCoord() < MinR) MinR = p->XCoord();
    if (p->YCoord() < MinH) MinH = p->YCoord();
    if (p->XCoord() > MaxR) MaxR = p->XCoord();
    if (p->YCoord() > MaxH) MaxH = p->YCoord();
  }
}

TGClass_SectionPoint* TGClass_SectionPoints::FindSectionPoint(double X, double Y) const {
  for (TGClass_SectionPoint* p : ItemsOf<TGClass_SectionPoint>(this))
    if (CompareFloatNaN(p->XCoord(), X) == 0 && CompareFloatNaN(p->YCoord(), Y) == 0) return p;
  return nullptr;
}

void TGClass_SectionPoints::SaveAsUngenerateLin(const QString& FileName) const {
  // A temporary root object that the smart pointer releases on return. Its points get 0 as paper
  // position, since the export is about world coordinates.
  TQuarloPtr<TGClass_PolyPoints> line = TGClass_PolyPoints::CreateRoot();
  for (const TGClass_SectionPoint* p : ItemsOf<TGClass_SectionPoint>(this))
    line->AddPoint(0, 0, p->XCoord(), p->YCoord(), false);
  line->SaveToUngenerate(FileName, true, false);
}

void TGClass_SectionPoints::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// Elevation options

void TGClass_SectionElevationOptions::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

QString TGClass_SectionElevationOptions::GetUserClassName() {
  return ResStr(4297) + QStringLiteral(" / ") + ResStr(5821);
}

// Section parameters

void TGClass_SectionParams::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // Created as a root of its own rather than as a declared child property, so the link to the
  // parent is set by hand.
  FSectionElevationOptions = TGClass_SectionElevationOptions::CreateRoot();
  FSectionElevationOptions->ParentQuarlo = this;
}

void TGClass_SectionParams::FreeRuntime() {
  FSectionElevationOptions.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_SectionParams::AfterTGLoad() {
  TG_Quarlo::AfterTGLoad();
  // Parameters stored before the mode existed carry only their meridian: a meridian of a
  // meridian mode selects that mode and is kept.
  if (GetCoordinateHandlingMode() != chm_None) return;
  // The comparison is exact, which suits small whole numbers. A stored 9 selects chm_Meridian9; a
  // value such as 7.5 matches nothing, so the mode stays chm_None and the meridian is left alone.
  for (TCoordinateHandlingMode mode : {chm_Meridian6, chm_Meridian9, chm_Meridian12, chm_Meridian15})
    if (Meridian() == MeridianOfCoordinateHandlingMode(mode)) {
      SetCoordinateHandlingMode(mode);
      return;
    }
}

void TGClass_SectionParams::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

QString TGClass_SectionParams::GetUserClassName() { return ResStr(3862) + QStringLiteral(" / ") + ResStr(1256); }

void TGClass_SectionParams::TreeViewUI_CreateChildNodes() {
  // The companion is null outside the run-time phase, hence the test.
  if (FSectionElevationOptions) TreeViewUI_AddChildClass(FSectionElevationOptions.get());
}

void TGClass_SectionParams::SetCoordinateHandlingMode(TCoordinateHandlingMode AMode) {
  // 19 is the property number of CoordinateHandlingMode, which is declared GetOnly so that changes
  // come through here and Meridian keeps in step. chm_None and chm_UseEPSG overwrite an earlier
  // meridian with 0.
  SetPVByte(19, quint8(AMode));
  SetMeridian(MeridianOfCoordinateHandlingMode(GetCoordinateHandlingMode()));
}

void TGClass_SectionParams::PrepareProjectionParams(TGClass_ProjectionParams* AProjectionParams,
                                                    double AMaxElevation) const {
  if (!AProjectionParams) return;
  AProjectionParams->SetPaperPosX(XPosition());
  AProjectionParams->SetWorldPosX(0);
  AProjectionParams->SetPaperPosY(YPosition());
  // Vertical world values are elevations times 100, so a top elevation of 120.5 becomes 12050.
  // Elevations passed through this projection need the same factor.
  AProjectionParams->SetWorldPosY(AMaxElevation * 100);
  // The scales are divided by 100 as well: a HorizontalScale of 1000 becomes 10. GroundLevelScale
  // is an integer, so 100.0 keeps its fraction, and 250 becomes 2.5.
  AProjectionParams->SetScaleX(HorizontalScale() / 100);
  AProjectionParams->SetScaleY(UseGroundLevelScale() ? GroundLevelScale() / 100.0 : ScaleParams()->Scale() / 100.0);
  AProjectionParams->SetXDirectionRight(true);
  AProjectionParams->SetYDirectionDown(false);
  AProjectionParams->SetUseProjection(true);
}

bool TGClass_SectionParams::ConvertObjectCoordinates(double& X, double& Y, qint32 AObjectEPSG) const {
  switch (GetCoordinateHandlingMode()) {
    case chm_None:
      return true;
    case chm_UseEPSG:
      // Equal systems succeed with the point untouched, so no conversion is attempted for them.
      if (!NeedsEPSGConversion(AObjectEPSG, EPSG())) return true;
      return ConvertCoordinates2D(AObjectEPSG, EPSG(), X, Y, X, Y);
    default: {
      // The meridian modes expect a Gauss-Krueger easting in X, which is positive, so zero,
      // negative and non-finite input is refused before the strip change.
      if (!std::isfinite(X) || !std::isfinite(Y) || X <= 0) return false;
      // The result goes to locals first, and X and Y are overwritten only once both values are
      // finite. A failed strip change therefore leaves the caller's point as it was.
      double r = 0, h = 0;
      ChangeGaussKruegerStrip(X, Y, Meridian(), r, h);
      if (!std::isfinite(r) || !std::isfinite(h)) return false;
      X = r;
      Y = h;
      return true;
    }
  }
}
