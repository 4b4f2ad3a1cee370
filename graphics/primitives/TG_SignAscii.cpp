/*
 * Turns the text lines of sign and symbol tables into library entries. Each reader walks its lines
 * once, opens an entry at a line with "[" and adds the command lines below it until the next such
 * line or the end of the text closes it. Both readers parse a line with ParseTableCommand, hold
 * its values against their own coordinate range and then pass it to AppendTableCommand. Errors
 * leave as exceptions with the line text and a line number, while ActZeile tells the caller how
 * far the reading came.
 */
#include "graphics/primitives/TG_SignAscii.h"

#include <optional>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"

void TSignExtent::Add(qint32 X, qint32 Y) {
  MinX = qMin(MinX, X);
  MinY = qMin(MinY, Y);
  MaxX = qMax(MaxX, X);
  MaxY = qMax(MaxY, Y);
}

// The hexadecimal form is taken as a 32-bit pattern, so "$10" gives 16 and "$FFFFFFFF" gives -1.
// More than eight digits give 0.
qint32 TableInteger(const QString& Text) {
  const QString t = Text.trimmed();
  bool ok = false;
  qint64 v = 0;
  if (t.startsWith(u'$')) {
    const QStringView digits = QStringView(t).mid(1);
    if (digits.isEmpty() || digits.size() > 8) return 0;
    v = digits.toLongLong(&ok, 16);
    if (!ok) return 0;
    return qint32(quint32(v));
  }
  // Inner blanks, digits of other scripts and a sign after the first place give 0 here. An empty
  // text or a lone sign gets through the loop and fails in the conversion instead.
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'-' || c == u'+'))) return 0;
  }
  v = t.toLongLong(&ok, 10);
  if (!ok || v < -2147483648LL || v > 2147483647LL) return 0;
  return qint32(v);
}

namespace {

[[noreturn]] void RaiseLine(quint16 ident, const QString& lineText, int lineNo) {
  throw EQuarloError::CreateResFmt(ident, {lineText, lineNo});
}

// Eight values are four points, three are a centre and a radius, and four are two points, which is
// also the least for a polygon.
int MinimumValueCount(quint8 keyword) {
  switch (keyword) {
    case 8: case 9: case 10: case 11: case 12: return 8;  // arc, chord, pie
    case 13: case 14: return 3;                           // circles
    default: return 4;
  }
}

TSymDrawType CommandTypeOf(quint8 keyword) {
  switch (keyword) {
    case 1: case 2: return SymEllipse;
    case 3: case 4: return SymRectangle;
    case 5: return SymLine;
    case 6: case 7: return SymPoly;
    case 8: return SymArc;
    case 9: case 10: return SymChord;
    case 11: case 12: return SymPie;
    case 13: case 14: return SymCircle;
    default: return SymNull;
  }
}

// The name table decides between filled and outlined, so renaming an entry there can move its
// commands to the other list. The keyword must be a valid index of that table.
bool IsFillKeyword(quint8 keyword) {
  return QLatin1StringView(BasicDrawCommandNames[keyword]).startsWith(QLatin1StringView("Full"));
}

}  // namespace

bool ParseTableCommand(const QString& LineText, int LineNo, TTableCommand& Command) {
  const qsizetype eq = LineText.indexOf(u'=');
  if (eq <= 0) return false;
  Command.Keyword = FindBasicDrawCommandName(LineText.left(eq));
  if (Command.Keyword == 0) RaiseLine(QX_SignTableSymbolDefinition, LineText, LineNo);
  Command.Values.clear();
  // An empty or unreadable value stays in the list as 0, so "1,,3" counts as three values.
  for (const QString& v : LineText.mid(eq + 1).split(u',')) Command.Values.append(TableInteger(v));
  if (Command.Values.size() < MinimumValueCount(Command.Keyword))
    RaiseLine(QX_SignTableParameterCount, LineText, LineNo);
  return true;
}

// A polygon has all its values checked, even an odd last one that AppendTableCommand leaves out. A
// circle has just its centre checked, as the radius is no coordinate; box signs and symbols test
// its reach separately.
int CheckedValueCount(const TTableCommand& Command) {
  switch (CommandTypeOf(Command.Keyword)) {
    case SymPoly: return int(Command.Values.size());
    case SymArc: case SymChord: case SymPie: return 8;
    case SymCircle: return 2;
    default: return 4;
  }
}

// Expects a command that ParseTableCommand accepted, because the fixed indexes below rely on its
// minimum counts. With a null list the command is dropped and Extent stays as it was.
void AppendTableCommand(const TTableCommand& Command, TGClass_BasicDrawCommands* Fill,
                        TGClass_BasicDrawCommands* Outline, TSignExtent& Extent) {
  TGClass_BasicDrawCommands* list = IsFillKeyword(Command.Keyword) ? Fill : Outline;
  if (!list) return;
  const TSymDrawType type = CommandTypeOf(Command.Keyword);
  const QList<qint32>& v = Command.Values;
  TGClass_BasicDrawCommand* c = list->AddCommand(type);
  TGClass_IntPoints2D* points = c->Points();
  switch (type) {
    case SymPoly:
      // The bound takes whole pairs: five values give two points.
      for (int i = 0; i + 1 < v.size(); i += 2) {
        points->AddPoint(v[i], v[i + 1]);
        Extent.Add(v[i], v[i + 1]);
      }
      break;
    case SymArc:
    case SymChord:
    case SymPie:
      for (int i = 0; i < 8; i += 2) points->AddPoint(v[i], v[i + 1]);
      // The first two points span the box of the curve. The other two are stored but do not widen
      // the extent.
      Extent.Add(v[0], v[1]);
      Extent.Add(v[2], v[3]);
      break;
    case SymCircle: {
      points->AddPoint(v[0], v[1]);
      // The radius is stored as both coordinates of the second point; the fill reads it back from
      // X2.
      points->AddPoint(v[2], v[2]);
      // A centre of 5,5 with radius 3 widens the extent by 2,2 and 8,8. The sums are made in 64
      // bits and clamped, since a large radius would overflow 32 bits.
      const qint64 r = v[2];
      const auto clamp = [](qint64 x) { return qint32(qBound(qint64(-2147483647), x, qint64(2147483647))); };
      Extent.Add(clamp(v[0] - r), clamp(v[1] - r));
      Extent.Add(clamp(v[0] + r), clamp(v[1] + r));
      break;
    }
    default:
      points->AddPoint(v[0], v[1]);
      points->AddPoint(v[2], v[3]);
      // Both end points must be in the command by now. The extent comes from the table values and
      // does not depend on this call.
      if (type == SymLine) c->RotateLine();
      Extent.Add(v[0], v[1]);
      Extent.Add(v[2], v[3]);
      break;
  }
}

// ---------------------------------------------------------------------------------------
// Sign tables

namespace {

// Parts 3 allows parts 1 and 2, and 7 allows all three. With 0, a command or part line below the
// header is an error.
struct TSignTypeRow {
  const char* Keyword;
  TSgnDrawType Type;
  quint8 Parts;  // bit n-1: part n allowed
  qint32 Range;  // coordinate range -Range..Range; 0: the sign's own box
};

const TSignTypeRow kSignTypes[] = {
    {"TYPNULL", SgnNull, 0, 0},   {"TYP1A", Sgn12a, 1, 11}, {"TYP1B", Sgn12b, 3, 11},
    {"TYP1C", Sgn12c, 7, 11},     {"TYP2", Sgn4, 1, 25},    {"TYP3A", Sgn1A, 1, 0},
    {"TYP3B", Sgn1B, 1, 0},       {"TYP4A", SgnWA, 1, 0},   {"TYP4B", SgnWB, 1, 0},
    {"TYP5A", SgnAddA, 1, 11},    {"TYP5B", SgnAddB, 3, 11}};

const TSignTypeRow* FindSignType(const QString& keyword) {
  for (const TSignTypeRow& row : kSignTypes)
    if (SameText(keyword, QString::fromLatin1(row.Keyword))) return &row;
  return nullptr;
}

// These types count coordinates from 0 up to the sign's own width and height; the others use
// -Range to Range.
bool IsBoxType(TSgnDrawType t) { return t == Sgn1A || t == Sgn1B || t == SgnWA || t == SgnWB; }

// The text inside the last bracket pair of an item (nesting respected); empty without "]".
QString LastBracketText(const QString& item) {
  const qsizetype close = item.lastIndexOf(u']');
  if (close < 0) return {};
  int depth = 0;
  for (qsizetype i = close - 1; i >= 0; --i) {
    if (item[i] == u']') {
      ++depth;
    } else if (item[i] == u'[') {
      if (depth == 0) return item.mid(i + 1, close - i - 1);
      --depth;
    }
  }
  // No matching "[" was found, so everything before the "]" is the item.
  return item.left(close);
}

// A tab set after each "]" lets brackets and tabs split alike: "[Oak#5][TYP1A]" gives "Oak#5" and
// "TYP1A". Blank pieces vanish, but "[]" stays as an empty item and keeps later items in their
// places.
QStringList HeaderItems(const QString& line) {
  QString text = line;
  text.replace(u']', QStringLiteral("]\t"));
  QStringList items;
  for (const QString& part : text.split(u'\t')) {
    const QString t = part.trimmed();
    if (!t.isEmpty()) items.append(LastBracketText(t));
  }
  return items;
}

// A colour item: hexadecimal digits 0-9, A-F after an optional "$"; anything else gives 0.
qint32 HexColor(const QString& item) {
  QString t = item.trimmed();
  if (t.startsWith(u'$')) t.remove(0, 1);
  if (t.isEmpty() || t.size() > 8) return 0;
  for (QChar c : t)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return 0;
  bool ok = false;
  const quint32 v = t.toUInt(&ok, 16);
  return ok ? qint32(v) : 0;
}

// The sign whose lines are being read. HeaderLine is kept for errors that show up at closing, and
// Part holds until another part line changes it.
struct TOpenSign {
  TGClass_BasicSign* Sign = nullptr;
  const TSignTypeRow* Type = nullptr;
  int HeaderLine = 0;
  int Part = 1;
  TSignExtent Extent;
};

// Checks what can be judged once the last command is known: the sign needs a command and a valid
// extent, and a box type must stay within its own size. Signs of type SgnNull are closed
// unchecked.
void CloseSign(TOpenSign& open, const QString& lineText, int& ActZeile) {
  TGClass_BasicSign* sign = open.Sign;
  if (!sign || open.Type->Type == SgnNull) {
    open.Sign = nullptr;
    return;
  }
  TSignExtent e = open.Extent;
  bool ok = sign->HasCommands() && e.MinX <= e.MaxX && e.MinY <= e.MaxY;
  if (ok) {
    // An extent without width or height grows by one, so a vertical line at x = 5 covers 5 to 6
    // and the rectangle is not empty.
    if (e.MinX == e.MaxX) e.MaxX = e.MinX + 1;
    if (e.MinY == e.MaxY) e.MaxY = e.MinY + 1;
    if (IsBoxType(open.Type->Type))
      ok = e.MinX >= 0 && e.MinY >= 0 && e.MaxX <= qint32(sign->SignHWide()) &&
           e.MaxY <= qint32(sign->SignVWide());
  }
  if (!ok) {
    // The error concerns the whole sign, so ActZeile goes back to its header.
    ActZeile = open.HeaderLine;
    RaiseLine(QX_SignTableParameter, lineText, open.HeaderLine);
  }
  // The fill uses this rectangle to test whether a whole sign fits into the region.
  sign->DrawExt()->SetRect(e.MinX, e.MinY, e.MaxX, e.MaxY);
  open.Sign = nullptr;
}

// Leaves part alone when nothing matches, so commands stay with the part named last.
bool IsPartLine(const QString& line, int& part) {
  for (int n = 1; n <= 3; ++n)
    if (SameText(line, QStringLiteral("Symbol%1:").arg(n))) {
      part = n;
      return true;
    }
  return false;
}

}  // namespace

// The library is cleared before the first line and filled as the reading goes. After an exception
// it holds the signs up to that point, and the index and colour tables at the end have not been
// built.
void ReadSignTable(TGClass_SignLib& Lib, const QStringList& Lines, int Off, int& ActZeile) {
  Lib.SetDisplayName(QStringLiteral("QUARLO-SGNTAB"));
  Lib.ClearSigns();
  ActZeile = 0;
  int counter = 0;
  TOpenSign open;
  QString lastLine;
  for (const QString& line : Lines) {
    // Blank and comment lines count too, so the number matches the line in the text.
    ++ActZeile;
    lastLine = line;
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.contains(u'[')) {
      // The previous sign is checked while open still describes it; the next line resets that
      // state.
      CloseSign(open, line, ActZeile);
      open = TOpenSign();
      open.HeaderLine = ActZeile;
      ++counter;
      TGClass_BasicSign* sign = Lib.AddSign();
      // The position in the table is the default number, and "#" replaces it. Off comes on top
      // except for SgnNull: with Off 100 the third sign gets 103, while "[Oak#7]" gets 107.
      sign->SetSignNumber(quint16(counter));
      const QStringList items = HeaderItems(line);
      const TSignTypeRow* type = items.size() >= 2 ? FindSignType(items[1].trimmed()) : nullptr;
      if (!type) RaiseLine(QX_SignTableSignDefinition, line, ActZeile);
      sign->SetSignType(type->Type);
      const QString& nameItem = items[0];
      const qsizetype hash = nameItem.indexOf(u'#');
      if (hash >= 0) {
        sign->SetSignName(nameItem.left(hash).trimmed());
        sign->SetSignNumber(quint16(TableInteger(nameItem.mid(hash + 1))));
      } else {
        sign->SetSignName(nameItem.trimmed());
      }
      if (type->Type != SgnNull) sign->SetSignNumber(quint16(sign->SignNumber() + Off));
      if (items.size() >= 3) sign->SetBKColor(HexColor(items[2]));
      // A size left out keeps the sign's present value, so "24," sets the width alone.
      qint32 hWide = sign->SignHWide(), vWide = sign->SignVWide();
      if (items.size() >= 4) {
        const qsizetype comma = items[3].indexOf(u',');
        if (comma >= 0) {
          const QString h = items[3].left(comma).trimmed(), v = items[3].mid(comma + 1).trimmed();
          if (!h.isEmpty()) hWide = TableInteger(h);
          if (!v.isEmpty()) vWide = TableInteger(v);
        }
      }
      if (items.size() >= 5) sign->SetSYColor(HexColor(items[4]));
      if (hWide < 10 || hWide > 500 || vWide < 10 || vWide > 500)
        RaiseLine(QX_SignTableSignDefinition, line, ActZeile);
      sign->SetSignHWide(quint16(hWide));
      sign->SetSignVWide(quint16(vWide));
      open.Sign = sign;
      open.Type = type;
      continue;
    }
    if (!open.Sign || !(line.contains(u'=') || line.contains(u':'))) continue;
    // A part line also goes through the check of allowed parts; ParseTableCommand then passes over
    // it because it has no "=".
    IsPartLine(line, open.Part);
    if (!(open.Type->Parts & (1u << (open.Part - 1)))) RaiseLine(QX_SignTableSignDefinition, line, ActZeile);
    TTableCommand command;
    if (!ParseTableCommand(line, ActZeile, command)) continue;
    TGClass_BasicSign* sign = open.Sign;
    const bool box = IsBoxType(open.Type->Type);
    const qint32 low = box ? 0 : -open.Type->Range;
    // A box sign of 40 by 20 lets values up to 40 through on both axes here. CloseSign then holds
    // the height to 20 by means of the extent.
    const qint32 high = box ? qMax<qint32>(sign->SignHWide(), sign->SignVWide()) : open.Type->Range;
    const int checked = qMin<int>(CheckedValueCount(command), int(command.Values.size()));
    for (int i = 0; i < checked; ++i)
      if (command.Values[i] < low || command.Values[i] > high) RaiseLine(QX_SignTableParameter, line, ActZeile);
    AppendTableCommand(command, sign->GetCommands(open.Part - 1, true), sign->GetCommands(open.Part - 1, false),
                       open.Extent);
    // The radius was not part of the range check, so the circle's reach is tested through the
    // extent it has just widened.
    if (box && (command.Keyword == 13 || command.Keyword == 14)) {
      const TSignExtent& e = open.Extent;
      if (e.MinX < 0 || e.MinY < 0 || e.MaxX > qint32(sign->SignHWide()) || e.MaxY > qint32(sign->SignVWide()))
        RaiseLine(QX_SignTableSymbolDefinition, line, ActZeile);
    }
  }
  CloseSign(open, lastLine, ActZeile);
  if (Lib.SignCount() > 0) {
    // These tables are built last, when the numbers and colours of all signs are set.
    Lib.CreateNumberIdxTab(true);
    Lib.CreateColorTab();
    Lib.CreateUniqueColorTab();
  }
}

// ---------------------------------------------------------------------------------------
// Symbol tables

namespace {

struct TOpenSymbol {
  TGClass_BasicSymbol* Symbol = nullptr;
  int HeaderLine = 0;
};

void CloseSymbol(TOpenSymbol& open, const QString& lineText) {
  if (!open.Symbol) return;
  // The number raised is that of the line after the header, where the first command was expected.
  if (!open.Symbol->HasCommands()) RaiseLine(QX_SignTableParameter, lineText, open.HeaderLine + 1);
  open.Symbol = nullptr;
}

}  // namespace

// Works like the sign reader, but without types and parts, and with coordinates from 0 to 100 for
// every symbol.
void ReadSymbolTable(TGClass_SymbolLib& Lib, const QStringList& Lines, int& ActZeile) {
  Lib.SetDisplayName(QStringLiteral("QUARLO-SYMTAB"));
  Lib.ClearSymbols();
  ActZeile = 0;
  int counter = 0;
  TOpenSymbol open;
  QString lastLine;
  for (const QString& line : Lines) {
    ++ActZeile;
    lastLine = line;
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.contains(u'[')) {
      CloseSymbol(open, line);
      open.HeaderLine = ActZeile;
      ++counter;
      // "[Tree#12]" gives the name Tree and number 12, and "[#12]" is named "12". A header without
      // "]" takes its position in the table for both.
      const qsizetype close = line.indexOf(u']');
      const QString before = close < 0 ? QString() : line.left(close);
      const qsizetype bracket = before.indexOf(u'[');
      const QString text = bracket < 0 ? QString() : before.mid(bracket + 1);
      const qsizetype hash = text.indexOf(u'#');
      QString name = hash < 0 ? text.trimmed() : text.left(hash).trimmed();
      quint16 number = quint16(counter);
      if (hash >= 0 && !text.mid(hash + 1).isEmpty()) number = quint16(TableInteger(text.mid(hash + 1)));
      if (name.isEmpty()) name = QString::number(number);
      TGClass_BasicSymbol* symbol = Lib.AddSymbol();
      symbol->SetSymbolNumber(number);
      symbol->SetSymbolName(name);
      open.Symbol = symbol;
      continue;
    }
    if (!open.Symbol || !line.contains(u'=')) continue;
    TTableCommand command;
    if (!ParseTableCommand(line, ActZeile, command)) continue;
    const int checked = qMin<int>(CheckedValueCount(command), int(command.Values.size()));
    for (int i = 0; i < checked; ++i)
      if (command.Values[i] < 0 || command.Values[i] > 100) RaiseLine(QX_SignTableParameter, line, ActZeile);
    // The radius needs its own test: a centre at 50 with radius 60 reaches -10 and is refused.
    if (command.Keyword == 13 || command.Keyword == 14) {
      const qint64 x = command.Values[0], y = command.Values[1], r = command.Values[2];
      if (x - r < 0 || x + r > 100 || y - r < 0 || y + r > 100) RaiseLine(QX_SignTableParameter, line, ActZeile);
    }
    // AppendTableCommand needs an extent to widen, but symbols keep none, so it is dropped after
    // each line.
    TSignExtent extent;
    AppendTableCommand(command, open.Symbol->FillDrawCommands(), open.Symbol->EmptyDrawCommands(), extent);
  }
  CloseSymbol(open, lastLine);
  if (Lib.SymbolCount() > 0) Lib.CreateNumberIdxTab(true);
}
