#pragma once
// The settings of the well construction drawing in borehole logs: which parts of a well are
// drawn and in what colours (TGClass_WellGraphicOptions), the line styles of the borehole,
// casing and centre lines (TGClass_WellGraphicLines), and the options of the depth and data
// texts beside the well (TGClass_WellTextOptions). The classes only hold settings; the well
// drawing reads them.

#include "graphics/primitives/TG_Line.h"
#include "objectmodel/Quarlo.Declare.h"

// Vertical placement of the depth texts beside a well.
enum TDepthAlign : quint8 { da_Automatic, da_Top, da_Center, da_Bottom };

class TGClass_WellGraphicLines : public TG_Quarlo {
  QUARLO_CLASS(TGClass_WellGraphicLines, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, BoreholeLineOptions, TGClass_Line),
                    (Child, 2, CasingLineOptions, TGClass_Line),
                    (Child, 3, CenterLineOptions, TGClass_Line),
                    (Bool, 4, DrawCenterLine, false))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

 protected:
  TGClass_WellGraphicLines() = default;
};

class TGClass_WellGraphicOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_WellGraphicOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, WellTRC, 0),
                    (Bool, 2, DrawColors, true),
                    (Byte, 3, SignPenWidth, 0),
                    (Bool, 4, DrawWallThickness, false),
                    (Bool, 5, DrawBackfill, true),
                    (Bool, 6, DrawSpecialCasing, true),
                    (Plain(Int32), 7, WallColor, 0xC8C8C8),
                    (Child, 8, Lines, TGClass_WellGraphicLines, 1),
                    (Bool, 9, DrawCasing, true),
                    (Bool, 10, DrawBorehole, true),
                    (Bool, 11, UseBLCODE, false))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

  TColorRef WallColor() const { return TColorRef(GetPVInt32(7)); }
  void SetWallColor(TColorRef v) { SetPVInt32(7, qint32(v)); }

 protected:
  TGClass_WellGraphicOptions() = default;
};

class TGClass_WellTextOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_WellTextOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, TextTRC, 0),
                    (Bool, 2, DrawDepth, true),
                    (Bool, 3, AbsoluteDepth, false),
                    (Bool, 4, DrawData, true),
                    (Bool, 5, UseObjectAngle, false),
                    (Enum, 6, DepthAlign, TDepthAlign, da_Automatic))
 protected:
  TGClass_WellTextOptions() = default;
};
