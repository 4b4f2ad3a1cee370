/*
 * Divides a fill cell among the signs of a draw sign and turns each share into drawing positions.
 * GetSignRaster comes first where it is used, because it sets the cell size and may reduce the
 * record to one main sign. BuildSignArrangement then checks the signs against the library and
 * gives them arrangement codes. SignPlacementDraws resolves a code through its rows to entries of
 * the position tables, and AddSignDraws does the same for additional signs straight from their
 * number. The tables are constant, so the results depend on the arguments alone.
 */
#include "graphics/primitives/TG_SignArrange.h"

#include <algorithm>
#include <array>

#include "graphics/primitives/TG_SignLib.h"

namespace {

using P = std::array<qint16, 2>;

// Pairs of x and y, addressed from 1: position 5 is (19, 36). The rows below refer to entries by
// index, so the order inside a table must not change.
constexpr P TablePA[12] = {{15, 8},  {72, 37}, {13, 75}, {60, 66}, {19, 36}, {64, 15},
                           {38, 89}, {85, 59}, {40, 22}, {85, 8},  {35, 60}, {80, 85}};
// The first index is the number of additional signs, 0 to 4. Positions move to make room: position
// 6 is (50, 15) without additional signs and (57, 30) with two.
constexpr P TablePB[5][12] = {
    {{15, 8}, {75, 36}, {22, 83}, {45, 92}, {22, 36}, {50, 15}, {15, 59}, {85, 59}, {48, 43}, {85, 8}, {60, 66}, {80, 85}},
    {{15, 8}, {76, 39}, {18, 86}, {45, 92}, {18, 34}, {40, 15}, {11, 59}, {85, 59}, {48, 42}, {68, 10}, {65, 74}, {88, 87}},
    {{15, 8}, {75, 38}, {18, 86}, {45, 92}, {14, 31}, {57, 30}, {11, 59}, {90, 90}, {37, 40}, {68, 10}, {60, 56}, {65, 80}},
    {{15, 8}, {73, 69}, {14, 83}, {37, 91}, {11, 31}, {59, 28}, {26, 61}, {89, 56}, {32, 37}, {69, 10}, {54, 48}, {64, 89}},
    {{15, 8}, {70, 64}, {11, 85}, {40, 91}, {11, 31}, {90, 71}, {33, 46}, {89, 50}, {31, 27}, {69, 10}, {59, 49}, {63, 89}}};
constexpr P TablePC[6] = {{69, 15}, {85, 46}, {69, 92}, {84, 22}, {70, 52}, {85, 72}};
// One table per number of additional signs, with two entries for each sign: sign A takes entries
// 2A - 1 and 2A.
constexpr P TablePX1[2] = {{90, 19}, {37, 66}};
constexpr P TablePX2[4] = {{90, 19}, {37, 66}, {40, 15}, {85, 59}};
constexpr P TablePX3[6] = {{90, 19}, {49, 70}, {41, 15}, {89, 89}, {10, 55}, {78, 39}};
constexpr P TablePX4[8] = {{90, 19}, {49, 70}, {42, 11}, {89, 89},
                           {10, 55}, {77, 38}, {55, 28}, {27, 69}};
constexpr P TableP4[4] = {{25, 20}, {25, 70}, {75, 40}, {75, 90}};

// Idx counts from 1; anything outside the table gives the point (0, 0) instead of reading past the
// end.
QPoint At(const P* Table, int Count, int Idx) {
  if (Idx < 1 || Idx > Count) return {};
  return {Table[Idx - 1][0], Table[Idx - 1][1]};
}

// A row: per sign kind (12a, 12b, 12c) and part, the position indices ("" = none).
enum TRowKind { RowA, RowB, RowC };
// The same row serves three sign kinds: Sgn12a draws part 0 at all its positions, Sgn12b spreads
// them over two parts and Sgn12c over three.
struct TRow {
  TRowKind Kind;
  // [kind 0..2][part 0..2] up to 3 indices, 0 = unused
  qint8 Idx[3][3][3];
};

// A row covers the same three positions for each sign kind, and no position occurs in two rows of
// the same letter. Signs that get different rows of one letter therefore never share a position;
// edits must keep this.
constexpr TRow Rows[] = {
    // A1..A4
    {RowA, {{{1, 5, 9}}, {{1, 5}, {9}}, {{1}, {5}, {9}}}},
    {RowA, {{{2, 6, 10}}, {{6}, {2, 10}}, {{2}, {6}, {10}}}},
    {RowA, {{{3, 7, 11}}, {{7}, {3, 11}}, {{3}, {7}, {11}}}},
    {RowA, {{{4, 8, 12}}, {{4, 8}, {12}}, {{4}, {8}, {12}}}},
    // B1..B4
    {RowB, {{{1, 6, 11}}, {{1, 6}, {11}}, {{1}, {11}, {6}}}},
    {RowB, {{{3, 8, 9}}, {{8}, {3, 9}}, {{8}, {3}, {9}}}},
    {RowB, {{{2, 7, 12}}, {{7}, {2, 12}}, {{7}, {2}, {12}}}},
    {RowB, {{{4, 5, 10}}, {{5, 4}, {10}}, {{10}, {5}, {4}}}},
    // C1, C2
    {RowC, {{{1, 2, 3}}, {{1, 3}, {2}}, {{1}, {2}, {3}}}},
    {RowC, {{{5, 6, 4}}, {{5}, {4, 6}}, {{5}, {6}, {4}}}},
};
// Names the entries of Rows by index, so both lists must keep the same order.
enum { A1, A2, A3, A4, B1, B2, B3, B4, C1, C2 };

// The rows of codes 0..17 (Sgn12a/b/c).
// -1 ends a list.
constexpr int CodeRows[18][5] = {
    {B1, B2, B3, B4, -1}, {A1, A2, A3, -1}, {A4, -1}, {A1, A4, -1}, {A2, A3, -1},
    {B1, B2, B3, -1},     {B4, -1},         {B1, B3, -1}, {B2, B4, -1}, {A2, -1},
    {A3, -1},             {B2, -1},         {B4, -1},     {A1, -1},     {B1, -1},
    {B3, -1},             {C1, C2, -1},     {C1, -1}};

// Sgn4 points and Sgn1A/SgnWA half-size offsets of the codes (nothing for B codes).
QVector<QPoint> Sgn4Points(qint32 Code) {
  // Codes 3 and 4 take opposite diagonals: upper left with lower right, and upper right with lower
  // left. Codes 13, 9, 10 and 2 take one quarter each.
  switch (Code) {
    case 0: return {At(TableP4, 4, 1), At(TableP4, 4, 2), At(TableP4, 4, 3), At(TableP4, 4, 4)};
    case 1: return {At(TableP4, 4, 1), At(TableP4, 4, 2), At(TableP4, 4, 3)};
    case 2: return {{75, 75}};
    case 3: return {{25, 25}, {75, 75}};
    case 4: return {{75, 25}, {25, 75}};
    case 9: return {{75, 25}};
    case 10: return {{25, 75}};
    case 13: return {{25, 25}};
    default: return {};
  }
}

QVector<QPoint> HalfOffsets(qint32 Code) {
  // Origins of the quarters that a half-size sign fills. Code 0 is absent because
  // SignPlacementDraws draws it at full size.
  switch (Code) {
    case 1: return {{0, 0}, {50, 0}, {0, 50}};
    case 2: return {{50, 50}};
    case 3: return {{0, 0}, {50, 50}};
    case 4: return {{0, 50}, {50, 0}};
    case 9: return {{50, 0}};
    case 10: return {{0, 50}};
    case 13: return {{0, 0}};
    default: return {};
  }
}

// The range test precedes the casts, so 65537 is rejected instead of wrapping to 1. Numbers above
// 32767 reach the library as negative values with the same bits: 40000 is passed as -25536.
const TGClass_BasicSign* FindSign(const TGClass_SignLib& Lib, qint32 Number) {
  if (Number < 1 || Number > 0xFFFF) return nullptr;
  return Lib.GetSignByNumber(qint16(quint16(Number)));
}

// These types have points or offsets for the A codes but none for the B codes, so one such sign
// moves the whole cell to the A codes.
bool IsFamilyA(TSgnDrawType T) { return T == Sgn1A || T == Sgn4; }

}  // namespace

QPoint SignPositionA(int Idx) { return At(TablePA, 12, Idx); }
QPoint SignPositionB(qint32 AddSignC, int Idx) {
  const int t = AddSignC >= 1 && AddSignC <= 4 ? AddSignC : 0;
  return At(TablePB[t], 12, Idx);
}
QPoint SignPositionC(int Idx) { return At(TablePC, 6, Idx); }
QPoint SignPositionX(qint32 AddSignC, int Idx) {
  switch (AddSignC) {
    case 1: return At(TablePX1, 2, Idx);
    case 2: return At(TablePX2, 4, Idx);
    case 3: return At(TablePX3, 6, Idx);
    default: return At(TablePX4, 8, Idx);
  }
}
QPoint SignPositionP4(int Idx) { return At(TableP4, 4, Idx); }

// Width 50 gives 40, which moves a help-sign x of 85 to 45. Width 20 would give 70 and is capped
// at 60; as the smallest x in TablePC is 69, no position falls below 9.
qint32 SubSignShift(qint32 MaxXWide) {
  if (MaxXWide >= 100) return 0;
  return std::min(90 - MaxXWide, 60);
}

// Changes S, so run it before the arrangement is built. If the second main sign is SgnWB and 200
// by 80, the raster becomes 200 by 80 and S keeps that sign alone.
void GetSignRaster(const TGClass_SignLib& Lib, TDrawSign& S, qint32& RasterH, qint32& RasterV) {
  RasterH = 100;
  RasterV = 100;
  const int count = std::clamp<int>(S.MainSignC, 0, 4);
  for (int i = 0; i < count; ++i) {
    const TGClass_BasicSign* sign = FindSign(Lib, S.MainSign[i].Index);
    if (!sign) return;
    if (sign->SignType() == SgnWA || sign->SignType() == SgnWB) {
      // A library width of 0 becomes 1, so the raster is never zero or negative.
      RasterH = std::max<qint32>(1, sign->SignHWide());
      RasterV = std::max<qint32>(1, sign->SignVWide());
      const qint32 number = S.MainSign[i].Index;
      S.MainSignC = 1;
      S.MainSign[0] = {number, 1};
      return;
    }
  }
}

TSignArrangement BuildSignArrangement(const TGClass_SignLib& Lib, const TDrawSign& S) {
  TSignArrangement r;
  // Kept as given, even outside 0 to 4, because the position functions choose a table for such
  // counts themselves. The list of additional signs is clamped separately.
  r.AddSignC = S.AddSignC;

  // Main signs: all valid or none.
  const int count = std::clamp<int>(S.MainSignC, 0, 4);
  // One unknown number or a quantity outside 1 to 4 drops all main signs; help sign and additional
  // signs are still placed.
  bool valid = count > 0;
  TSgnDrawType types[4] = {SgnInvalid, SgnInvalid, SgnInvalid, SgnInvalid};
  for (int i = 0; i < count && valid; ++i) {
    const TGClass_BasicSign* sign = FindSign(Lib, S.MainSign[i].Index);
    if (!sign || S.MainSign[i].Quantity < 1 || S.MainSign[i].Quantity > 4)
      valid = false;
    else
      types[i] = sign->SignType();
  }
  if (valid && count == 1) {
    r.Main.append({S.MainSign[0].Index, 0});
  } else if (valid) {
    struct TCollected {
      qint32 Number;
      int Quantity;
      TSgnDrawType Type;
    };
    // Holds the signs that share the cell. Sgn1B signs are drawn whole and take no share, so they
    // stay out and are appended later with code 0.
    QVector<TCollected> c;
    for (int i = 0; i < count; ++i)
      if (types[i] != Sgn1B) c.append({S.MainSign[i].Index, S.MainSign[i].Quantity, types[i]});
    const int k = int(c.size());
    // With Sgn1B signs taken out, the given quantities no longer describe the shares. Two signs
    // left of three or four become 3 and 3, an even split; three left of four become 3, 4 and 4.
    if (k == 2 && count > 2) c[0].Quantity = c[1].Quantity = 3;
    if (k == 3 && count == 4) {
      c[0].Quantity = 3;
      c[1].Quantity = 4;
      c[2].Quantity = 4;
    }
    const bool a = std::any_of(c.begin(), c.end(), [](const TCollected& e) { return IsFamilyA(e.Type); });
    auto code = [a](int codeA, int codeB) { return a ? codeA : codeB; };
    if (k == 1) {
      r.Main.append({c[0].Number, 0});
    } else if (k == 2) {
      // Quantity 2 marks the larger share: code 1 or 5 has three rows, while the other sign gets
      // the one remaining row through code 2 or 6.
      if (c[0].Quantity == 2 || c[1].Quantity == 2) {
        for (const TCollected& e : c)
          r.Main.append({e.Number, e.Quantity == 2 ? code(1, 5) : code(2, 6)});
      } else if (c[0].Quantity == 3 || c[1].Quantity == 3) {
        // An even split by order in the record: the first sign gets rows A1 and A4 or B1 and B3,
        // the second gets the other two.
        r.Main.append({c[0].Number, code(3, 7)});
        r.Main.append({c[1].Number, code(4, 8)});
      }
    } else if (k == 3) {
      // Quantities 3, 4, 4 give codes 3, 9, 10, that is rows A1 with A4, then A2, then A3. The
      // flag sends the second sign of quantity 4 to the row still free.
      bool firstFour = true;
      for (const TCollected& e : c) {
        if (e.Quantity == 3) {
          r.Main.append({e.Number, code(3, 7)});
        } else if (e.Quantity == 4) {
          r.Main.append({e.Number, firstFour ? code(9, 11) : code(10, 12)});
          firstFour = false;
        }
        // A third sign of another quantity has no place in the cell and is left out.
      }
    } else if (k == 4) {
      // Quantities play no part with four signs: in record order they get rows A1 to A4, or B1 to
      // B4, one each.
      const int codesA[4] = {13, 9, 10, 2}, codesB[4] = {14, 11, 15, 12};
      for (int i = 0; i < 4; ++i) r.Main.append({c[i].Number, code(codesA[i], codesB[i])});
    }
    for (int i = 0; i < count; ++i)
      if (types[i] == Sgn1B) r.Main.append({S.MainSign[i].Index, 0});
  }

  // Help sign.
  if (const TGClass_BasicSign* sub = FindSign(Lib, S.SubSign.Index)) {
    // Other types have no positions for codes 16 and 17, so they give no entry. Quantity 1 uses
    // both C rows, six positions; quantity 2 uses C1 alone, three positions.
    const TSgnDrawType t = sub->SignType();
    if ((t == Sgn12a || t == Sgn12b || t == Sgn12c) &&
        (S.SubSign.Quantity == 1 || S.SubSign.Quantity == 2))
      r.Sub = TSignPlacement{S.SubSign.Index, S.SubSign.Quantity == 1 ? 16 : 17};
  }

  // Additional signs.
  const int addCount = std::clamp<qint32>(S.AddSignC, 0, 4);
  // The numbers are taken over without a library lookup, so the list can contain numbers that Lib
  // does not know.
  for (int a = 0; a < addCount; ++a) r.Add.append(S.AddSign[a]);
  return r;
}

QVector<TSignDraw> SignPlacementDraws(TSgnDrawType Type, qint32 Code, qint32 AddSignC,
                                      qint32 SubShift) {
  QVector<TSignDraw> out;
  // Protects the index into CodeRows and covers -1, the code of a sign that is drawn nowhere.
  if (Code < 0 || Code > 17) return out;
  switch (Type) {
    case Sgn12a:
    case Sgn12b:
    case Sgn12c: {
      // Also the highest part number of the type. A Sgn12b sign with code 2 uses row A4: part 0 at
      // (60, 66) and (85, 59), part 1 at (80, 85).
      const int kind = Type == Sgn12a ? 0 : Type == Sgn12b ? 1 : 2;
      for (const int* row = CodeRows[Code]; *row >= 0; ++row) {
        const TRow& r = Rows[*row];
        for (int part = 0; part <= kind; ++part)
          for (qint8 idx : r.Idx[kind][part]) {
            if (idx == 0) continue;
            QPoint p;
            switch (r.Kind) {
              case RowA: p = SignPositionA(idx); break;
              case RowB: p = SignPositionB(AddSignC, idx); break;
              case RowC: p = SignPositionC(idx) - QPoint(SubShift, 0); break;
            }
            out.append({part, p, 1.0, true});
          }
      }
      break;
    }
    case Sgn4:
      for (const QPoint& p : Sgn4Points(Code)) out.append({0, p, 1.0, true});
      break;
    case Sgn1A:
    case SgnWA:
      // Code 0 fills the cell at full size, other codes put half-size copies into quarters. A B
      // code has no offsets and draws nothing.
      if (Code == 0)
        out.append({0, QPoint(0, 0), 1.0, false});
      else
        for (const QPoint& p : HalfOffsets(Code)) out.append({0, p, 0.5, false});
      break;
    case Sgn1B:
    case SgnWB:
      // The code is ignored: these signs are drawn once over the whole cell.
      out.append({0, QPoint(0, 0), 1.0, false});
      break;
    default:
      break;
  }
  return out;
}

QVector<TSignDraw> AddSignDraws(TSgnDrawType Type, int A, qint32 AddSignC) {
  // A must not exceed AddSignC when that is 1 to 3, or the entries lie outside the table and both
  // draws land on the origin. With three signs, A = 2 reads entries 3 and 4: (41, 15) and (89,
  // 89). SgnAddA repeats part 0 at the second point; other types draw part 1 there.
  if (A < 1 || A > 4) return {};
  return {{0, SignPositionX(AddSignC, 2 * A - 1), 1.0, true},
          {Type == SgnAddA ? 0 : 1, SignPositionX(AddSignC, 2 * A), 1.0, true}};
}
