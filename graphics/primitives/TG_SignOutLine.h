#pragma once
// The fill-and-outline style of a closed shape: a graphic sign for the fill and a line for
// the outline pen. It selects the matching pen and brush into a device context, draws the
// elementary closed shapes in world coordinates or, given an export group (ParentClass),
// writes them as export records, and draws the groundwater signs of borehole logs and
// symbol tables in the variants of the symbol standards.
//
// Operations named Make draw with the pen and brush already selected; those named Draw
// select them and put the previous ones back, also when drawing fails (device path only).
// ForceFill writes a hatch record before the outline record on export; on a device context
// the shapes with a filled form are filled only with ForceFill, while rectangles, ellipses
// and circles are always filled with the selected brush.

#include <QPoint>

#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/World.h"

class TGClass_PolyPoints;

// Frame key of the sign outline of symbols and chart areas.
class TGFrame_SymbolSignOutLine : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_SymbolSignOutLine, TG_Quarlo)
 protected:
  TGFrame_SymbolSignOutLine() = default;
};

// Symbol standards with variants of their own in the groundwater signs.
inline constexpr quint8 SymbolStandardNEN = 2;
inline constexpr quint8 SymbolStandardOENORM = 4;
inline constexpr quint8 SymbolStandardSwiss = 24;

class TGClass_SignOutLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SignOutLine, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Sign, TGClass_GraphicSign, 1),
                    (Child, 2, OutLine, TGClass_Line, 2))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  // A brush sign of brush style BrushType in AColor on white.
  void SetBrushSign(qint32 BrushType, TColorRef AColor);
  // Filled and outlined in the one colour AColor.
  void SetSolidSingleColor(TColorRef AColor);
  // The full brush, transparent; the other settings stay.
  void PrepareSymbolSignOutLine();

  // --- pen and brush; every SelectPenAndBrush is paired with one ReleasePenAndBrush
  void SelectPenAndBrush(TDeviceContext& DC, const TWO_System& World);
  void ReleasePenAndBrush(TDeviceContext& DC);

  // --- shapes (integer world coordinates)
  void MakeRectangle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                     quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill);
  void MakeRectangle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                     quint8 Layer, const QPoint& P1, const QPoint& P2, bool ForceFill);
  void MakeRectangle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                     quint8 Layer, const TIntRect& R, bool ForceFill);
  void DrawRectangle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                     quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill);
  void DrawRectangle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                     quint8 Layer, const TIntRect& R, bool ForceFill);
  // Apex (X1, Y1), half base width X2, height Y2.
  void MakeDreieck(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                   quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 Orient,
                   bool ForceFill);
  void DrawDreieck(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                   quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 Orient,
                   bool ForceFill);
  void MakeHalfDreieck(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                       quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill);
  void MakeEllipse(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                   quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill);
  void MakeEllipse(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                   quint8 Layer, const QPoint& P1, const QPoint& P2, bool ForceFill);
  void MakeCircle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                  quint8 Layer, qint32 X, qint32 Y, qint32 R, bool ForceFill);
  void DrawCircle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                  quint8 Layer, qint32 X, qint32 Y, qint32 R, bool ForceFill);
  void MakePoly(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
                const TGClass_PolyPoints* PolyPoints, bool ForceFill);
  void DrawPoly(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
                const TGClass_PolyPoints* PolyPoints, bool ForceFill);
  // Pies are drawn on a device context only; they are not exported.
  void MakePie(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
               qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4,
               qint32 Y4);
  void DrawPie(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
               qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4,
               qint32 Y4);

  // --- arrows and groundwater signs
  // An arrow head at (WohinX, WohinY) of symbol standard DrawTRC, pointing towards larger y
  // with ToDown; Unten moves it down by its length.
  void DrawPfeil(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                 quint8 Layer, quint8 DrawTRC, qint32 WohinY, qint32 WohinX, bool ToDown,
                 bool Unten);
  // The groundwater sign of type GWType at the level point (SX, SY) in the variant of symbol
  // standard DrawTRC; LegendSymbol draws the legend form of a few types.
  void DrawGW(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
              quint8 DrawTRC, quint8 GWType, qint32 SX, qint32 SY, bool LegendSymbol);

  // --- run-time members (never stored): what SelectPenAndBrush replaced
  TGdiPen OldPen;
  TGdiBrush OldBrush;
  TColorRef OldBKC = 0;
  TColorRef OldTextC = 0;
  bool OldColorsSaved = false;

 protected:
  TGClass_SignOutLine() = default;

 private:
  template <class Make>
  void Selected(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, Make&& M);
};
