#pragma once
// The persistent line style of the graphic model and what it draws: its pen for a world
// system, lines, tags, circles, rectangles, arcs and patterned vertical lines in world
// coordinates, either on a device context or, given an export group (ParentClass), as
// outline records of the graphic export. A line of Style 0 makes every Draw operation a
// no-op. Operations named Make draw with the pen already selected; those named Draw select
// the line's pen and put the previous one back, also when drawing fails.

#include <QPoint>

#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_PolyPoints;

// The pen styles of the user-interface toolkit.
enum TPenStyle : quint8 {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame,
  psUserStyle,
  psAlternate
};

enum TGrfExpOutLineType : quint8 { exolt_linepoly, exolt_ellipse, exolt_circle, exolt_arc };

// A pen from a pen description: that style, both width components Width, that colour.
TGdiPen CreateLinePenIndirect(quint16 PenStyle, qint32 Width, TColorRef Color);
// A pen that draws nothing.
TGdiPen CreateNullPen();

class TGClass_Line : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Line, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, Style, 1),
                    (Plain(Int32), 2, Color),
                    (Bool, 3, ExtendedPen, true),
                    (Byte, 4, Width),
                    (Word16, 5, WidthHMM, 10))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

  TColorRef Color() const { return TColorRef(GetPVInt32(2)); }
  void SetColor(TColorRef v) { SetPVInt32(2, qint32(v)); }
  // The Windows pen style of the palette entry at Style; 0 without one.
  quint16 WinStyle() const;
  TPenStyle VclPenStyle() const;
  void SetVclPenStyle(TPenStyle Value);

  // A new pen of this line style in World.
  TGdiPen CreatePen(const TWO_System& World) const;

  // --- lines and tags
  void DrawDCWorld(TDeviceContext& DC, const TWO_System& World, double X1, double Y1, double X2,
                   double Y2);
  void DrawDCDevice(TDeviceContext& DC, const TWO_System& World, qint32 X1, qint32 Y1, qint32 X2,
                    qint32 Y2);
  void DrawExpWorld(TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1,
                    qint32 Y1, qint32 X2, qint32 Y2);
  void DrawWorld(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
                 qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
  void DrawDCWorldAnstrich(TDeviceContext& DC, const TWO_System& World, qint32 C, qint32 X1,
                           qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4, qint32 Y4);
  void DrawExpWorldAnstrich(TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer, qint32 C,
                            qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3,
                            qint32 X4, qint32 Y4);
  void DrawWorldAnstrich(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                         quint8 Layer, qint32 C, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                         qint32 X3, qint32 Y3, qint32 X4, qint32 Y4);
  void MakeLine(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
                qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
  void MakeLine(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
                const QPoint& P1, const QPoint& P2);

  // --- closed shapes and arcs
  void MakeCircle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
                  qint32 X, qint32 Y, qint32 R, bool ForceFill);
  void MakeCircle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
                  const QPoint& P, qint32 R, bool ForceFill);
  void DrawCircle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
                  qint32 X, qint32 Y, qint32 R, bool ForceFill);
  void DrawCircle(TDeviceContext& DC, const TWO_System& World, double X, double Y, double R);
  void DrawRectangle(TDeviceContext& DC, const TWO_System& World, double X1, double Y1, double X2,
                     double Y2);
  // ASymbolType 5 arc, 6 chord, 7 pie; only arcs are exported.
  void MakeArcChordPie(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                       quint8 Layer, quint8 ASymbolType, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                       qint32 X3, qint32 Y3, qint32 X4, qint32 Y4);
  void MakeArcChordPie(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                       quint8 Layer, quint8 What, const QPoint& P1, const QPoint& P2,
                       const QPoint& P3, const QPoint& P4);
  void DrawArcChordPie(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                       quint8 Layer, quint8 What, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                       qint32 X3, qint32 Y3, qint32 X4, qint32 Y4);

  // --- a patterned vertical line from (X1, Y1) to (X1, Y2)
  void DrawWorldSpecial(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                        quint8 Layer, quint8 SpecialType, qint32 X1, qint32 Y1, qint32 Y2,
                        qint32 Breite, qint32 Par1, qint32 Par2, bool Doppelt, bool Welle2Dash,
                        bool ATripple);

  // --- export records (Style is not consulted)
  void GRFIO_AddLine(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
  void GRFIO_AddCircle(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 R);
  void GRFIO_AddArc(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                    qint32 X3, qint32 Y3, qint32 X4, qint32 Y4);
  void GRFIO_AddEllipse(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
  void GRFIO_AddRectangle(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
  void GRFIO_AddDreieck(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2,
                        qint32 Y2, qint32 Orient);
  void GRFIO_AddHalfDreieck(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
  void GRFIO_AddPolyline(TG_Quarlo* ParentClass, quint8 Layer, const TGClass_PolyPoints* PolyPoints,
                         bool Closed);

 protected:
  TGClass_Line() = default;
};

class TGClass_GrfExpOutLine : public TGClass_GrfExpElement {
  QUARLO_CLASS(TGClass_GrfExpOutLine, TGClass_GrfExpElement)
  QUARLO_PROPERTIES((Plain(Child), 1, GrfExpBaseInfo, TGClass_GrfExpBaseInfo),
                    (GetOnly(Enum), 2, OutLineType, TGrfExpOutLineType),
                    (Child, 3, Line, TGClass_Line))
 public:
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void SetOutLineType(TGrfExpOutLineType v) { SetPVByte(2, quint8(v)); }

  bool Closed = false;  // not stored

 protected:
  TGClass_GrfExpOutLine() = default;
};

// A dotted rectangle drawn with the not-xor mix mode: drawing it twice removes it.
void DrawXorDotRectangle(TDeviceContext& DC, const QPoint& TopLeft, const QPoint& BottomRight);
// Erases the band to OldBottomRight, draws it to NewBottomRight and remembers that.
void MoveXorDotRectangle(TDeviceContext& DC, const QPoint& TopLeft, const QPoint& NewBottomRight,
                         QPoint& OldBottomRight);
