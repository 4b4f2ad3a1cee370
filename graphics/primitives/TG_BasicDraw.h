#pragma once
// Basic draw commands: the small vector drawings of the sign and symbol libraries. A command
// is an elementary shape (ellipse, rectangle, line, polyline, arc, chord, pie, circle) on
// integer points; a basic symbol holds a fill and an outline list of commands and writes
// itself as a clear-text CGM picture; a basic sign holds three fill and three outline lists
// (one per sign part) with its fill layout, box size, colours and drawing extent.

#include <QRect>
#include <QString>
#include <QStringList>

#include "base/Ext_math.h"
#include "objectmodel/Quarlo.Declare.h"

enum TSymDrawType : quint8 {
  SymNull,
  SymEllipse,
  SymRectangle,
  SymLine,
  SymPoly,
  SymArc,
  SymChord,
  SymPie,
  SymCircle
};

// How a sign is laid out when an area is filled with it.
enum TSgnDrawType : quint8 {
  SgnInvalid,
  SgnNull,
  Sgn12a,
  Sgn12b,
  Sgn12c,
  Sgn4,
  Sgn1A,
  Sgn1B,
  SgnWA,
  SgnWB,
  SgnAddA,
  SgnAddB
};

// The keywords of the text tables, index 0 empty, 1 "Ellipse" .. 14 "FullCircle".
inline constexpr int BasicDrawCommandNameCount = 15;
extern const char* const BasicDrawCommandNames[BasicDrawCommandNameCount];
// The index of Text among the keywords, ignoring the case of A to Z; 0 when none matches.
quint8 FindBasicDrawCommandName(const QString& Text);

class TGClass_IntPoint2D : public TG_Quarlo {
  QUARLO_CLASS(TGClass_IntPoint2D, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, X),
                    (Int32, 2, Y))
 protected:
  TGClass_IntPoint2D() = default;
};

class TGClass_IntPoints2D : public TG_Quarlo {
  QUARLO_CLASS(TGClass_IntPoints2D, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_IntPoint2D, tcfb_onlymovedeletebuttons))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  TGClass_IntPoint2D* AddPoint(qint32 AX, qint32 AY);
  int PointCount() const;
  TGClass_IntPoint2D* Point(int Index) const;
  // The coordinate of the 0-based point Index; 0 when there is none.
  qint32 GetX(int Index) const;
  qint32 GetY(int Index) const;
  // No effect when there is no such point.
  void SetX(int Index, qint32 Value);
  void SetY(int Index, qint32 Value);

 protected:
  TGClass_IntPoints2D() = default;
};

class TGClass_BasicDrawCommand : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BasicDrawCommand, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, CommandType, TSymDrawType, SymNull),
                    (Child, 2, Points, TGClass_IntPoints2D))
 public:
  // The number of points divided by 2, truncated.
  int XYPointsCount() const;
  // The coordinates of the first four points; 0 for a missing point.
  qint32 X1() const { return PointX(0); }
  qint32 Y1() const { return PointY(0); }
  qint32 X2() const { return PointX(1); }
  qint32 Y2() const { return PointY(1); }
  qint32 X3() const { return PointX(2); }
  qint32 Y3() const { return PointY(2); }
  qint32 X4() const { return PointX(3); }
  qint32 Y4() const { return PointY(3); }
  int PointCount() const;
  // A horizontal line runs from the smaller to the larger x, any other line from the
  // smaller to the larger y.
  void RotateLine();

 protected:
  TGClass_BasicDrawCommand() = default;

 private:
  qint32 PointX(int Index) const;
  qint32 PointY(int Index) const;
};

class TGClass_BasicDrawCommands : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BasicDrawCommands, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_BasicDrawCommand))
 public:
  // Appends a command of type AType; its points are added by the caller.
  TGClass_BasicDrawCommand* AddCommand(TSymDrawType AType);
  int CommandCount() const;
  TGClass_BasicDrawCommand* Command(int Index) const;

 protected:
  TGClass_BasicDrawCommands() = default;
};

class TGClass_BasicDrawCommandsSet : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BasicDrawCommandsSet, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_BasicDrawCommands))
 public:
  int ListCount() const;
  TGClass_BasicDrawCommands* List(int Index) const;

 protected:
  TGClass_BasicDrawCommandsSet() = default;
};

class TGClass_BasicSymbol : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BasicSymbol, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, SymbolNumber),
                    (String, 2, SymbolName),
                    (Child, 3, FillDrawCommands, TGClass_BasicDrawCommands),
                    (Child, 4, EmptyDrawCommands, TGClass_BasicDrawCommands))
 public:
  // Appends the symbol as a clear-text CGM picture (coordinates 0..100, y downwards, on
  // the CGM range -10000..10000 with y upwards). A point whose picture value falls outside
  // the 16-bit CGM integers (-32768..32767) raises 1639; nothing is appended then.
  void CreateCGM(QStringList& CGMLines) const;
  bool HasCommands() const;

 protected:
  TGClass_BasicSymbol() = default;
};

class TGClass_BasicSymbols : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BasicSymbols, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_BasicSymbol))
 protected:
  TGClass_BasicSymbols() = default;
};

class TGClass_IntRectangle : public TG_Quarlo {
  QUARLO_CLASS(TGClass_IntRectangle, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, Left),
                    (Int32, 2, Top),
                    (Int32, 3, Right),
                    (Int32, 4, Bottom))
 public:
  // The four values as a rectangle given by its edges (Right and Bottom as stored).
  void SetRect(qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom);
  void SetRect(const TIntRect& Source) { SetRect(Source.Left, Source.Top, Source.Right, Source.Bottom); }
  TIntRect Rect() const { return TIntRect{Left(), Top(), Right(), Bottom()}; }

 protected:
  TGClass_IntRectangle() = default;
};

class TGClass_BasicSign : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BasicSign, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, SignNumber),
                    (String, 2, SignName),
                    (Enum, 3, SignType, TSgnDrawType, SgnInvalid),
                    (Word16, 4, SignHWide, 100),
                    (Word16, 5, SignVWide, 100),
                    (Int32, 6, BKColor, 0xFFFFFF),
                    (Int32, 7, SYColor),
                    (Child, 8, DrawExt, TGClass_IntRectangle),
                    (Child, 9, FillDrawCommandsSet, TGClass_BasicDrawCommandsSet),
                    (Child, 10, EmptyDrawCommandsSet, TGClass_BasicDrawCommandsSet))
 public:
  void AfterInitClass() override;

  // Appends empty lists until each set holds at least three.
  void PrepareCommandSets();
  // List Index (0 to 2) of the fill set when Fill, else of the outline set; nullptr when
  // absent.
  TGClass_BasicDrawCommands* GetCommands(int Index, bool Fill) const;
  // True when one of the lists 0 to 2 of either set holds a command.
  bool HasCommands() const;

 protected:
  TGClass_BasicSign() = default;
};

class TGClass_BasicSigns : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BasicSigns, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_BasicSign))
 protected:
  TGClass_BasicSigns() = default;
};
