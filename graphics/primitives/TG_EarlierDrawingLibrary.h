#pragma once
// A sign or symbol library of the earlier object format, read into plain values: the
// libraries convert them into their own classes. Kept apart from the drawing classes, whose
// type names the earlier format's classes share.
#include <QList>
#include <QPoint>
#include <QString>

class TQuarloStream;

struct TEarlierDrawCommand {
  quint8 Type = 0;  // the command type, as the drawing commands number them
  QList<QPoint> Points;
};

struct TEarlierSign {
  qint16 Number = 0;
  QString Name;
  quint8 Type = 0;
  quint32 BackColor = 0, SignColor = 0;
  qint16 HWide = 100, VWide = 100;
  qint32 Left = 0, Top = 0, Right = 0, Bottom = 0;  // the drawing extent
  QList<TEarlierDrawCommand> Fill[3], Outline[3];
};

struct TEarlierSymbol {
  qint16 Number = 0;
  QString Name;
  QList<TEarlierDrawCommand> Fill, Outline;
};

struct TEarlierDrawingLibrary {
  QString Descriptor, DisplayName;
  QList<TEarlierSign> Signs;
  QList<TEarlierSymbol> Symbols;
};

// Reads the one library object of the earlier format that begins at the stream's position
// (a sign library when ASigns, else a symbol library), with the string mode of that format;
// the mode is 3 again afterwards, also on failure. Another object or a damaged one raises.
TEarlierDrawingLibrary ReadEarlierDrawingLibrary(TQuarloStream& S, bool ASigns);
