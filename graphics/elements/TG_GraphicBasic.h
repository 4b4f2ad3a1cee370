#pragma once
// The basic position parameters of every drawable element: its kind, selection, layer and
// permission bits (style), its position and size in page units (1/100 cm) and in world units,
// its minimum size, base point, name and the rules by which its position follows a change
// of the page size (anchors and coordinate origin).

#include <QPoint>
#include <QString>

#include "base/Ext_math.h"
#include "objectmodel/Quarlo.Declare.h"

// The element kinds stored in Ident; the numbers are stored in every graphic document.
enum TQL_OType : quint8 {
  QLOT_Null = 0,
  QLOT_ZoomIn = 1,
  QLOT_ZoomOut = 2,
  QLOT_GraphicBasic = 3,
  QLOT_Free01 = 4,
  QLOT_Quarlo3DrawRectangle = 5,
  QLOT_Free02 = 6,
  QLOT_Quarlo3DrawEllipse = 7,
  QLOT_Quarlo3DrawCircle = 8,
  QLOT_Quarlo3DrawText = 9,
  QLOT_Quarlo3DrawLine = 10,
  QLOT_Quarlo3DrawPolyLine = 11,
  QLOT_PolyEdit = 12,
  QLOT_Quarlo3DrawPicture = 13,
  QLOT_DrawLog = 14,
  QLOT_DrawWell = 15,
  QLOT_DrawDepthScale = 16,
  QLOT_DrawGWater = 17,
  QLOT_DrawSamples = 18,
  QLOT_DrawVarText = 19,
  QLOT_GraphicGroup = 20,
  QLOT_DrawRectangle = 21,
  QLOT_DrawEllipse = 22,
  QLOT_DrawCircle = 23,
  QLOT_DrawText = 24,
  QLOT_DrawLine = 25,
  QLOT_DrawPolyLine = 26,
  QLOT_DrawPicture = 27,
  QLOT_SObjectFrame = 28,
  QLOT_Quarlo3DrawLog = 29,
  QLOT_Quarlo3DrawWell = 30,
  QLOT_Quarlo3DrawDepthScale = 31,
  QLOT_Quarlo3DrawGWater = 32,
  QLOT_Quarlo3DrawSamples = 33,
  QLOT_Quarlo3DrawVarText = 34,
  QLOT_DrawDataSequence = 35,
  QLOT_Quarlo3DrawDataSequence = 36,
  QLOT_Quarlo3Symbol = 37,
  QLOT_DrawSymbol = 38,
  QLOT_DrawSymbolLog = 39,
  QLOT_Quarlo3DrawSymbolLog = 40,
  QLOT_DrawVarPicture = 41,
  QLOT_Free03 = 42,
  QLOT_DrawQXChart = 43,
  QLOT_Free04 = 44,
  QLOT_DrawReport = 45,
  QLOT_DrawSectionHorScale = 46,
  QLOT_PAN = 47,
  QLOT_MObjectFrame = 48,
  QLOT_SectionTool = 49,
  QLOT_DrawGraphicLegend = 50,
  QLOT_PenTool = 51,
  QLOT_SitePlan = 52,
  QLOT_DrawSectionObjectInfo = 53,
};
constexpr int QLOT_Count = 54;

// Anchoring of an element to the page sides; stored as the anchor bits (left 1, top 2,
// right 4, bottom 8).
enum TGraphicAnchorType : quint8 {
  at_LeftTop = 0,
  at_Left = 1,
  at_LeftBottom = 2,
  at_Top = 3,
  at_Center = 4,
  at_Bottom = 5,
  at_RightTop = 6,
  at_Right = 7,
  at_RightBottom = 8,
};
// The anchor bits written for a type, and the type read back from anchor bits (at_LeftTop
// for every value without a type of its own).
quint8 AnchorsOfType(TGraphicAnchorType AType);
TGraphicAnchorType AnchorTypeOfAnchors(quint8 AAnchors);

// Style bits of an element.
enum : quint16 {
  gs_DeleteInGroup = 1,
  gs_MoveH = 2,
  gs_MoveV = 4,
  gs_ScaleH = 8,
  gs_ScaleV = 16,
  gs_Fixed = 32,
  gs_NoSelect = 64,
};

class TGClass_GraphicBasic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicBasic, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(Word16), 1, Ident, 3),
                    (Bool, 2, Selected),
                    (Byte, 3, Layer),
                    (Word16, 4, Style, 31),
                    (Int32, 5, XPos),
                    (Int32, 6, YPos),
                    (Int32, 7, XWide),
                    (Int32, 8, YWide),
                    (Int32, 9, MinXWide, -1),
                    (Int32, 10, MinYWide, -1),
                    (Real, 11, RXPos),
                    (Real, 12, RYPos),
                    (Real, 13, RXWide),
                    (Real, 14, RYWide),
                    (Int32, 15, BasePX),
                    (Int32, 16, BasePY),
                    (String, 17, ElementName),
                    (Byte, 18, Anchors, 3),
                    (Bool, 19, AnchorDynamic),
                    (Byte, 20, CoordinateOrigin))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 24; }
  void InitHelp() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // The position editor of the owning element (through IQuarloGraphicElementar); the editor
  // of plain elements without one.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  // The element kind (a TQL_OType value); the setter stores only the low byte.
  quint16 GetIdent() const { return GetPVWord16(1); }
  void SetIdentKind(quint16 AValue) { SetPVWord16(1, AValue & 0xFF); }

  QPoint XYPos() const { return {XPos(), YPos()}; }
  // Sums and differences of page units wrap around in 32 bits, as the stored integers do;
  // no clamping: a right edge left of XPos stores a negative width.
  QPoint XYPosWide() const { return {XRight(), YBottom()}; }
  qint32 XRight() const;
  void SetXRight(qint32 AValue);
  qint32 YBottom() const;
  void SetYBottom(qint32 AValue);
  qint32 BeginPX() const;
  qint32 BeginPY() const;
  // Left, Top, Right, Bottom hold XPos, YPos, XWide, YWide (width and height, not right and
  // bottom).
  TIntRect ElementRectangle() const;
  void SetElementRectangle(const TIntRect& AValue);

  bool AnchorLeft() const { return GetItemOption(18, 0); }
  void SetAnchorLeft(bool v) { SetItemOption(18, 0, v); }
  bool AnchorTop() const { return GetItemOption(18, 1); }
  void SetAnchorTop(bool v) { SetItemOption(18, 1, v); }
  bool AnchorRight() const { return GetItemOption(18, 2); }
  void SetAnchorRight(bool v) { SetItemOption(18, 2, v); }
  bool AnchorBottom() const { return GetItemOption(18, 3); }
  void SetAnchorBottom(bool v) { SetItemOption(18, 3, v); }
  TGraphicAnchorType AnchorType() const { return AnchorTypeOfAnchors(Anchors()); }
  void SetAnchorType(TGraphicAnchorType AValue) { SetAnchors(AnchorsOfType(AValue)); }

  // The references of CoordinateOrigin on each axis.
  bool OriginIsLeft() const;
  bool OriginIsRight() const;
  bool OriginIsCenterX() const;
  bool OriginIsTop() const;
  bool OriginIsBottom() const;
  bool OriginIsCenterY() const;
  // The origin with only its horizontal (RemoveOriginY) or only its vertical (RemoveOriginX)
  // reference; 255 when that leaves none.
  quint8 RemoveOriginY() const;
  quint8 RemoveOriginX() const;
  // Applies a change of the surrounding size (new minus old width and height) to position
  // and size by the anchors and the origin.
  void CalculatePositionWithOrigin(qint32 XDiff, qint32 YDiff);

 protected:
  TGClass_GraphicBasic() = default;
};

// Class markers of the three position editors: plain elements, groups, and single-object
// and multi-object frames. No identifiers: they are never stored.
class TGFrame_BasicRectPos : public TGClass_GraphicBasic {
  QUARLO_CLASS(TGFrame_BasicRectPos, TGClass_GraphicBasic)
 protected:
  TGFrame_BasicRectPos() = default;
};
class TGFrame_SimpeGroupPos : public TGClass_GraphicBasic {
  QUARLO_CLASS(TGFrame_SimpeGroupPos, TGClass_GraphicBasic)
 protected:
  TGFrame_SimpeGroupPos() = default;
};
class TGFrame_ComplexGroupPos : public TGClass_GraphicBasic {
  QUARLO_CLASS(TGFrame_ComplexGroupPos, TGClass_GraphicBasic)
 protected:
  TGFrame_ComplexGroupPos() = default;
};
