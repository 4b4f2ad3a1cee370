/*
 * Holds the drawing commands of symbols and signs as collections of integer points and writes a
 * symbol's commands out as the lines of a clear-text CGM picture. A command keeps its geometry in
 * its point collection, and the accessors answer 0 or null where a list or a point is not there,
 * so callers need few checks of their own. For a picture, the coordinates go through a world
 * system into CGM units, are range-checked while being turned into text, and gather in a local
 * list that reaches the caller only when complete. A sign instead keeps filled and unfilled sets
 * of three command lists, which are topped up after its initialisation.
 */
#include "graphics/primitives/TG_BasicDraw.h"

#include <cstdlib>
#include <initializer_list>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/World.h"

// The position in this table is the number FindBasicDrawCommandName returns, so moving or
// inserting a name changes the result for the names after it.
const char* const BasicDrawCommandNames[BasicDrawCommandNameCount] = {
    "",          "Ellipse", "FullEllipse", "Rectangle", "FullRectangle",
    "Line",      "PolyLine", "FullPolyLine", "Arc",      "Chord",
    "FullChord", "Pie",     "FullPie",     "Circle",    "FullCircle"};

quint8 FindBasicDrawCommandName(const QString& Text) {
  // The first match wins: "Line" gives 5, "FullCircle" gives 14. A text that matches nothing gives
  // 0, the same number as the first entry.
  for (int i = 0; i < BasicDrawCommandNameCount; ++i)
    if (SameText(Text, QString::fromLatin1(BasicDrawCommandNames[i]))) return quint8(i);
  return 0;
}

// ---------------------------------------------------------------------------------------

void TGClass_IntPoints2D::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The inherited settings come first, so the three zeros below stand whatever the base class has
  // put there.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

TGClass_IntPoint2D* TGClass_IntPoints2D::AddPoint(qint32 AX, qint32 AY) {
  auto* p = AddItemOf<TGClass_IntPoint2D>(this);
  p->SetX(AX);
  p->SetY(AY);
  return p;
}

int TGClass_IntPoints2D::PointCount() const { return Count(); }

TGClass_IntPoint2D* TGClass_IntPoints2D::Point(int Index) const {
  // Only a negative index is turned away here; one past the end is left to ItemAs. The coordinate
  // getters read 0 for a null point and the setters then do nothing, so writing never adds a
  // point.
  return Index >= 0 ? ItemAs<TGClass_IntPoint2D>(this, Index) : nullptr;
}

qint32 TGClass_IntPoints2D::GetX(int Index) const {
  const TGClass_IntPoint2D* p = Point(Index);
  return p ? p->X() : 0;
}

qint32 TGClass_IntPoints2D::GetY(int Index) const {
  const TGClass_IntPoint2D* p = Point(Index);
  return p ? p->Y() : 0;
}

void TGClass_IntPoints2D::SetX(int Index, qint32 Value) {
  if (TGClass_IntPoint2D* p = Point(Index)) p->SetX(Value);
}

void TGClass_IntPoints2D::SetY(int Index, qint32 Value) {
  if (TGClass_IntPoint2D* p = Point(Index)) p->SetY(Value);
}

// ---------------------------------------------------------------------------------------

int TGClass_BasicDrawCommand::PointCount() const {
  const TGClass_IntPoints2D* points = Points();
  return points ? points->PointCount() : 0;
}

// Whole pairs of points only: 5 points give 2.
int TGClass_BasicDrawCommand::XYPointsCount() const { return PointCount() / 2; }

qint32 TGClass_BasicDrawCommand::PointX(int Index) const {
  const TGClass_IntPoints2D* points = Points();
  return points ? points->GetX(Index) : 0;
}

qint32 TGClass_BasicDrawCommand::PointY(int Index) const {
  const TGClass_IntPoints2D* points = Points();
  return points ? points->GetY(Index) : 0;
}

// Puts the first two points into a fixed order: the smaller Y comes first, and with equal Y the
// smaller X. Further points stay untouched, and with fewer than two nothing happens.
void TGClass_BasicDrawCommand::RotateLine() {
  TGClass_IntPoints2D* points = Points();
  if (!points || points->PointCount() < 2) return;
  // All four values are read before the first write; otherwise a later write would use a
  // coordinate already replaced.
  const qint32 x1 = X1(), y1 = Y1(), x2 = X2(), y2 = Y2();
  if (y1 == y2) {
    points->SetX(0, qMin(x1, x2));
    points->SetX(1, qMax(x1, x2));
  } else if (x1 == x2) {
    points->SetY(0, qMin(y1, y2));
    points->SetY(1, qMax(y1, y2));
  } else if (y1 > y2) {
    // A slanted line must swap X and Y together to stay the same line: (10,40)-(30,5) becomes
    // (30,5)-(10,40). Sorting X and Y separately would give (10,5)-(30,40), the other diagonal.
    points->SetX(0, x2);
    points->SetY(0, y2);
    points->SetX(1, x1);
    points->SetY(1, y1);
  }
}

// ---------------------------------------------------------------------------------------

TGClass_BasicDrawCommand* TGClass_BasicDrawCommands::AddCommand(TSymDrawType AType) {
  auto* c = AddItemOf<TGClass_BasicDrawCommand>(this);
  c->SetCommandType(AType);
  return c;
}

int TGClass_BasicDrawCommands::CommandCount() const { return Count(); }

TGClass_BasicDrawCommand* TGClass_BasicDrawCommands::Command(int Index) const {
  return Index >= 0 ? ItemAs<TGClass_BasicDrawCommand>(this, Index) : nullptr;
}

int TGClass_BasicDrawCommandsSet::ListCount() const { return Count(); }

TGClass_BasicDrawCommands* TGClass_BasicDrawCommandsSet::List(int Index) const {
  return Index >= 0 ? ItemAs<TGClass_BasicDrawCommands>(this, Index) : nullptr;
}

// ---------------------------------------------------------------------------------------

namespace {

constexpr quint16 QX_ValueOutsideRange = 1639;  // "This value lies outside the range from %d  to %d."
// The picture's coordinates are CGM integers of the default 16-bit precision.
constexpr qint64 kCGMMin = -32768;
constexpr qint64 kCGMMax = 32767;

// The numbers of one line; a value the picture cannot hold (a point of a damaged or crafted
// file far outside the symbol) raises 1639 instead of being written.
QString Numbers(std::initializer_list<qint64> values) {
  QString s;
  for (qint64 v : values) {
    // Both limits are themselves allowed: 32767 is written, 32768 raises.
    if (v < kCGMMin || v > kCGMMax)
      throw EQuarloError::CreateResFmt(QX_ValueOutsideRange, {kCGMMin, kCGMMax}, EC_DataStructureError);
    if (!s.isEmpty()) s += u' ';
    s += QString::number(v);
  }
  return s;
}

// The CGM lines of one command list; Fill: the list is drawn filled. Converted points are
// at most 32-bit (the world system clamps), so sums and differences are formed in 64 bits
// and every written number is checked.
void AppendCGMCommands(const TGClass_BasicDrawCommands* list, bool Fill, const TWO_System& wo,
                       QStringList& lines) {
  if (!list) return;
  const auto line = [&](const QString& keyword, std::initializer_list<qint64> values) {
    // Numbers runs before the append, so a refused value leaves no partial line, though lines of
    // earlier commands are already in the list.
    lines.append(keyword + u' ' + Numbers(values) + u';');
  };
  // Fill changes only the SymPoly case; the other shapes give the same lines either way and depend
  // on the interior style set before them.
  for (const TGClass_BasicDrawCommand* c : ItemsOf<TGClass_BasicDrawCommand>(list)) {
    const qint64 x1 = wo.ConWX(c->X1()), y1 = wo.ConWY(c->Y1());
    const qint64 x2 = wo.ConWX(c->X2()), y2 = wo.ConWY(c->Y2());
    switch (c->CommandType()) {
      case SymEllipse: {
        // The ellipse is given by its centre and the ends of two half axes. Converted corners
        // (-100,100) and (300,-100) give centre (100,0) and "ELLIPSE 100 0 -100 0 100 100;".
        const qint64 cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2;
        line(QStringLiteral("ELLIPSE"), {cx, cy, x1, cy, cx, y1});
        break;
      }
      case SymRectangle:
        line(QStringLiteral("RECT"), {x1, y1, x2, y2});
        break;
      case SymLine:
        line(QStringLiteral("LINE"), {x1, y1, x2, y2});
        break;
      case SymPoly: {
        const TGClass_IntPoints2D* points = c->Points();
        // A missing point list counts as 0 points, so neither loop calls px or py, which use the
        // pointer unchecked.
        const int n = points ? points->PointCount() : 0;
        const auto px = [&](int i) -> qint64 { return wo.ConWX(points->GetX(i)); };
        const auto py = [&](int i) -> qint64 { return wo.ConWY(points->GetY(i)); };
        // A polygon needs at least three points. Otherwise the points are joined by n - 1 separate
        // lines without closing the figure, and a single point writes nothing.
        if (Fill && n > 2) {
          QString s = QStringLiteral("POLYGON");
          for (int i = 0; i < n; ++i) s += u' ' + Numbers({px(i), py(i)});
          lines.append(s + u';');
        } else {
          for (int i = 0; i + 1 < n; ++i) line(QStringLiteral("LINE"), {px(i), py(i), px(i + 1), py(i + 1)});
        }
        break;
      }
      case SymArc:
      case SymChord:
      case SymPie: {
        const qint64 x3 = wo.ConWX(c->X3()), y3 = wo.ConWY(c->Y3());
        const qint64 x4 = wo.ConWX(c->X4()), y4 = wo.ConWY(c->Y4());
        // The radius comes from the converted width alone; the height only places the centre.
        const qint64 r = (x2 - x1) / 2;
        const qint64 cx = x1 + r, cy = y1 + (y2 - y1) / 2;
        // CGM draws counter-clockwise from the start vector to the end vector, as the
        // drawn symbol goes from the radial point P3 to P4: the vectors point from the
        // centre to P3 and to P4.
        line(QStringLiteral("ARCCTR"), {cx, cy, x3 - cx, y3 - cy, x4 - cx, y4 - cy, r});
        if (c->CommandType() == SymChord) {
          // The arc element draws just the curve, so the chord adds the line between its ends and
          // the pie adds the two lines to the centre.
          line(QStringLiteral("LINE"), {x3, y3, x4, y4});
        } else if (c->CommandType() == SymPie) {
          line(QStringLiteral("LINE"), {x3, y3, cx, cy});
          line(QStringLiteral("LINE"), {x4, y4, cx, cy});
        }
        break;
      }
      case SymCircle:
        // Here the first point is the centre and X2 is a length, not a position, so it goes
        // through ConWS; abs drops the sign the conversion may give.
        line(QStringLiteral("CIRCLE"), {x1, y1, std::abs(qint64(wo.ConWS(c->X2())))});
        break;
      default:
        break;
    }
  }
}

}  // namespace

bool TGClass_BasicSymbol::HasCommands() const {
  const TGClass_BasicDrawCommands* fill = FillDrawCommands();
  const TGClass_BasicDrawCommands* empty = EmptyDrawCommands();
  // A missing list counts as an empty one.
  return (fill && fill->CommandCount() > 0) || (empty && empty->CommandCount() > 0);
}

void TGClass_BasicSymbol::CreateCGM(QStringList& ACGMLines) const {
  QStringList CGMLines;  // handed on whole, so a refused value appends nothing
  // The target range -10000 to 10000 is the same as in the vdcext line below; the two must be
  // changed together.
  const TWO_System wo(0, 100, 100, 0, -10000, -10000, 10000, 10000, false, UnFit);
  CGMLines.append(QStringLiteral("BEGMF;"));
  CGMLines.append(QStringLiteral("BEGPIC ") + CGMQuotedText(SymbolName()) + u';');
  CGMLines.append(QStringLiteral("vdcext -10000 -10000 10000 10000;"));
  CGMLines.append(QStringLiteral("BEGPICBODY;"));
  CGMLines.append(QStringLiteral("linewidth 2;"));
  const TGClass_BasicDrawCommands* empty = EmptyDrawCommands();
  // Unfilled commands go first because INTSTYLE stays in force for all that follows it: written
  // earlier, it would fill their closed shapes too. Filled shapes therefore also lie on top.
  if (empty && empty->CommandCount() > 0) AppendCGMCommands(empty, false, wo, CGMLines);
  const TGClass_BasicDrawCommands* fill = FillDrawCommands();
  if (fill && fill->CommandCount() > 0) {
    CGMLines.append(QStringLiteral("INTSTYLE SOLID;"));
    AppendCGMCommands(fill, true, wo, CGMLines);
  }
  CGMLines.append(QStringLiteral("ENDPIC;"));
  CGMLines.append(QStringLiteral("ENDMF;"));
  ACGMLines.append(CGMLines);
}

// ---------------------------------------------------------------------------------------

void TGClass_IntRectangle::SetRect(qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom) {
  SetLeft(ALeft);
  SetTop(ATop);
  SetRight(ARight);
  SetBottom(ABottom);
}

void TGClass_BasicSign::AfterInitClass() {
  // The inherited initialisation runs before the sets are looked at and filled up.
  TG_Quarlo::AfterInitClass();
  PrepareCommandSets();
}

// Tops each existing set up to three lists, the indexes 0 to 2 that GetCommands accepts. Lists
// already there are kept: a set with one gets two more, and a second call adds none.
void TGClass_BasicSign::PrepareCommandSets() {
  for (TGClass_BasicDrawCommandsSet* set : {FillDrawCommandsSet(), EmptyDrawCommandsSet()})
    if (set)
      while (set->ListCount() < 3) AddItemOf<TGClass_BasicDrawCommands>(set);
}

TGClass_BasicDrawCommands* TGClass_BasicSign::GetCommands(int Index, bool Fill) const {
  const TGClass_BasicDrawCommandsSet* set = Fill ? FillDrawCommandsSet() : EmptyDrawCommandsSet();
  // Gives null for a missing set or an index outside 0 to 2, even if the set holds more lists.
  return set && Index >= 0 && Index <= 2 ? set->List(Index) : nullptr;
}

bool TGClass_BasicSign::HasCommands() const {
  // Looks through the six lists, filled before unfilled at each index, and stops at the first that
  // holds a command.
  for (int i = 0; i < 3; ++i)
    for (bool fill : {true, false}) {
      const TGClass_BasicDrawCommands* list = GetCommands(i, fill);
      if (list && list->CommandCount() > 0) return true;
    }
  return false;
}
