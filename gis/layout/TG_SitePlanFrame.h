#pragma once
// The coordinate frame drawn around a map: border lines pushed outwards by an offset, grid
// lines at a coordinate step across the map, and coordinate labels with short ticks at the
// frame's edges. A frame draws nothing itself: its host (an embedded map's layout, a site
// plan) asks it for graphic elements, which it adds to a temporary element list through the
// graphic document's interface. Positions are page units of 0.1 mm.

#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "objectmodel/Quarlo.Declare.h"

class IQuarloGraphic;

class TGClass_SitePlanBorders : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanBorders, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawLeftBorder, true), (Bool, 2, DrawRightBorder, true),
                    (Bool, 3, DrawTopBorder, true), (Bool, 4, DrawBottomBorder, true),
                    (Child, 5, BorderLine, TGClass_Line))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 15; }

 protected:
  TGClass_SitePlanBorders() = default;
};

class TGClass_SitePlanGrid : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanGrid, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawHorizontalGrid, true), (Bool, 2, DrawVerticalGrid, true),
                    (Real, 3, GridStep, 1000.0), (Child, 4, GridLine, TGClass_Line),
                    (Bool, 5, UseStepCount), (Int16, 6, StepCount, 5))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 10; }

 protected:
  TGClass_SitePlanGrid() = default;
};

// Properties 7 to 14 steer the labels; the older 1, 2, 5 and 6 are kept for reading old
// files: a stored object without one of 7 to 14 takes it from the older property it
// replaces.
class TGClass_SitePlanGridText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanGridText, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Bool, 1, DrawHorizontalGridText_Deprecated, true),
                    (Bool, 2, DrawVerticalGridText_Deprecated, true), (Byte, 3, TextDecimals),
                    (Child, 4, Font, TGClass_Font), (Bool, 5, RotateHorizontalGridText_Deprecated),
                    (Bool, 6, RotateVerticalGridText_Deprecated), (Bool, 7, TopGridText),
                    (Bool, 8, TopGridTextRotate), (Bool, 9, BottomGridText), (Bool, 10, BottomGridTextRotate),
                    (Bool, 11, LeftGridText), (Bool, 12, LeftGridTextRotate), (Bool, 13, RightGridText),
                    (Bool, 14, RightGridTextRotate))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }

 protected:
  TGClass_SitePlanGridText() = default;
};

// What a frame is drawn into: the map's coordinate range, scale and page rectangle.
struct TSitePlanFrameArea {
  double MinRE = 0, MaxRE = 0, MinHE = 0, MaxHE = 0;
  double MapScale = 0;
  double CoordFactor = 1;
  bool SouthernHemisphere = false;
  qint32 MapXPos = 0, MapYPos = 0, MapWidth = 0, MapHeight = 0;
};

// Text alignment words of the labels (horizontal and vertical bits of the font's alignment).
inline constexpr quint16 kAlignLeftTop = 0, kAlignRightTop = 2, kAlignCenterTop = 6, kAlignLeftBottom = 8,
                         kAlignRightBottom = 10, kAlignCenterBottom = 14;

// The frame is also the map frame of a site plan's frame scene (IQuarloSitePlanFrame): the
// plan passes its own limits, scale and page rectangle, and the scene's offsets in place of
// the frame's OffsetX and OffsetY.
class TGClass_SitePlanFrame : public TG_Quarlo, public IQuarloSitePlanFrame {
  QUARLO_CLASS(TGClass_SitePlanFrame, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Borders, TGClass_SitePlanBorders, 1), (Child, 2, Grid, TGClass_SitePlanGrid, 2),
                    (Child, 3, GridText, TGClass_SitePlanGridText, 3), (Int16, 4, OffsetX), (Int16, 5, OffsetY))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 94; }
  void InitHelp() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  // The step in map units the grid is drawn with (0: borders only).
  double EffectiveGridStep(const TSitePlanFrameArea& A) const;
  // Adds the borders, grid lines, ticks and labels to AElementList on drawing layer ALayer,
  // through the nearest owner that offers the graphic interface (nothing without one, or
  // with map scale 0). A direction that would need 500 or more lines draws none. The labels
  // are drawn with a copy of the grid text's font: the stored font keeps its angle.
  void GetElementList(TG_Quarlo* AElementList, qint32 ALayer, const TSitePlanFrameArea& A);
  void GetElementList(IQuarloGraphic* AGraphic, TG_Quarlo* AElementList, qint32 ALayer, const TSitePlanFrameArea& A);
  // The same with the offsets of the borders given by the host.
  void GetElementList(IQuarloGraphic* AGraphic, TG_Quarlo* AElementList, qint32 ALayer, const TSitePlanFrameArea& A,
                      qint32 AFrameOffsetX, qint32 AFrameOffsetY);

  // --- IQuarloSitePlanFrame: the grid's StepCount when it uses one, else 0; the elements
  // with the plan's geometry and the scene's offsets.
  qint32 SitePlanGridStepCount() override;
  void SitePlanFrameElements(IQuarloGraphic* AGraphic, TG_Quarlo* AElements, qint32 ALayer,
                             const TSitePlanFrameGeometry& A) override;

 protected:
  TGClass_SitePlanFrame() = default;
};

class TGClass_SitePlanFrames : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanFrames, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SitePlanFrame))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 338; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_SitePlanFrame*> Frames() const;
  TGClass_SitePlanFrame* AddFrame();

 protected:
  TGClass_SitePlanFrames() = default;
};

// The key under which the frame of a map layout's site-plan frame (with its offset fields)
// is registered.
class TGFrame_SitePlanFrameOffset : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_SitePlanFrameOffset, TG_Quarlo)
 protected:
  TGFrame_SitePlanFrameOffset() = default;
};
