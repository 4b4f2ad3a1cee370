#pragma once
// Where the signs of a composed sign go inside one fill cell. A draw sign becomes a list of
// placements (sign number and arrangement code 0 to 17): up to four main-sign entries, the
// help-sign entry and the additional signs. Each code names rows of fixed position tables
// (cell units 0..100, y downwards); a row gives, per part of a sign, the positions at which
// that part is drawn. Sgn4 signs use four points of their own, Sgn1A and SgnWA signs are
// drawn whole or at half size in quarters, Sgn1B and SgnWB signs whole at the cell origin.

#include <QPoint>
#include <QVector>
#include <optional>

#include "base/SignRecords.h"
#include "graphics/primitives/TG_BasicDraw.h"

class TGClass_SignLib;

// One entry of the placement list.
struct TSignPlacement {
  qint32 Number = 0;
  // Arrangement code 0..17; -1 for a sign that is drawn nowhere.
  qint32 Code = 0;
  bool operator==(const TSignPlacement&) const = default;
};

// The placement list of one fill, built once.
struct TSignArrangement {
  QVector<TSignPlacement> Main;
  std::optional<TSignPlacement> Sub;
  // The additional signs to place (numbers, AddSignC of them, at most 4).
  QVector<qint32> Add;
  // AddSignC of the draw sign: chooses the position tables.
  qint32 AddSignC = 0;
  bool IsEmpty() const { return Main.isEmpty() && !Sub && Add.isEmpty(); }
};

// One drawing of a sign part at a point of the cell.
struct TSignDraw {
  // Sign part 0..2 (the command list index).
  qint32 Part = 0;
  // Offset from the cell origin, world units.
  QPoint Offset;
  // 1 or 0.5.
  double Scale = 1.0;
  // True: the whole sign is tested by its drawing extent in a partial cell; false: each
  // command is tested.
  bool WholeSign = true;
  bool operator==(const TSignDraw&) const = default;
};

// The position tables, indexed from 1 (QPoint() outside the table). B and X depend on
// AddSignC (B: 0 or any value outside 1..4 takes the table for 0; X: values outside 1..3
// take the table for 4).
QPoint SignPositionA(int Idx);
QPoint SignPositionB(qint32 AddSignC, int Idx);
QPoint SignPositionC(int Idx);
QPoint SignPositionX(qint32 AddSignC, int Idx);
QPoint SignPositionP4(int Idx);

// The raster of the draw sign: 100 x 100, or (SignHWide, SignVWide) of its first SgnWA or
// SgnWB main sign, which then becomes the only main sign (quantity 1). The walk stops at the
// first main sign with a number below 1 or missing from Lib.
void GetSignRaster(const TGClass_SignLib& Lib, TDrawSign& S, qint32& RasterH, qint32& RasterV);

// The placement list of S in Lib.
TSignArrangement BuildSignArrangement(const TGClass_SignLib& Lib, const TDrawSign& S);

// The drawings of a sign of type Type placed with Code; SubShift (world units) is taken
// from the x of the help-sign positions (codes 16 and 17). Types that draw nothing give an
// empty list.
QVector<TSignDraw> SignPlacementDraws(TSgnDrawType Type, qint32 Code, qint32 AddSignC,
                                      qint32 SubShift = 0);
// The drawings of additional sign number A (1..4) of type Type.
QVector<TSignDraw> AddSignDraws(TSgnDrawType Type, int A, qint32 AddSignC);

// The shift of the help-sign positions for a column MaxXWide percent wide: 0 from 100 on,
// else min(90 - MaxXWide, 60) (negative for 91..99, to the right).
qint32 SubSignShift(qint32 MaxXWide);
