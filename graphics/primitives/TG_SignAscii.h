#pragma once
// The text form of sign and symbol tables: the pieces both table readers share (command
// lines with their keywords, value lists, counts, ranges and extents) and the readers
// themselves, which fill a sign library or a symbol library from the lines of a table.

#include <QList>
#include <QString>
#include <QStringList>

class TGClass_SignLib;
class TGClass_SymbolLib;
class TGClass_BasicDrawCommands;

// Message numbers of the table readers.
inline constexpr quint16 QX_SignTableDoubleSymbol = 1615;     // "Double symbol number: %d"
inline constexpr quint16 QX_SignTableDoubleSign = 1616;       // "Double fill number: %d"
inline constexpr quint16 QX_SignTableParameter = 1618;        // "Invalid parameter: %s in line %d"
inline constexpr quint16 QX_SignTableSignDefinition = 1619;   // "Incorrect fill definition: ..."
inline constexpr quint16 QX_SignTableParameterCount = 1620;   // "Parameter number invalid: ..."
inline constexpr quint16 QX_SignTableSymbolDefinition = 1621; // "Incorrect symbol definition: ..."

// The drawing extent collected while a table is read; empty until a point widens it.
struct TSignExtent {
  qint32 MinX = 2147483647, MinY = 2147483647;
  qint32 MaxX = -2147483647, MaxY = -2147483647;
  void Add(qint32 X, qint32 Y);
};

// One command line of a table: keyword index (FindBasicDrawCommandName) and values.
struct TTableCommand {
  quint8 Keyword = 0;
  QList<qint32> Values;
};

// The integer of a table value: optional sign and decimal digits, or "$" and hexadecimal
// digits; anything else (also a value beyond the 32-bit range) counts as 0.
qint32 TableInteger(const QString& Text);

// Reads the command of a line. False when the line adds nothing (no "=" or nothing before
// it). Raises 1621 for an unknown keyword and 1620 for too few values, with LineText and
// LineNo.
bool ParseTableCommand(const QString& LineText, int LineNo, TTableCommand& Command);
// How many leading values of the command are checked against the coordinate range.
int CheckedValueCount(const TTableCommand& Command);
// Appends the command to Fill (keywords beginning with "Full") or Outline, and widens
// Extent by what it covers.
void AppendTableCommand(const TTableCommand& Command, TGClass_BasicDrawCommands* Fill,
                        TGClass_BasicDrawCommands* Outline, TSignExtent& Extent);

// The readers (the library operations CreateFromASCII call them).
void ReadSignTable(TGClass_SignLib& Lib, const QStringList& Lines, int Off, int& ActZeile);
void ReadSymbolTable(TGClass_SymbolLib& Lib, const QStringList& Lines, int& ActZeile);
