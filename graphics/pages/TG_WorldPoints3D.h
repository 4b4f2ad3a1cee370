#pragma once
// 3D world points shared by the map, section and graphic subsystems, with their plain-text
// exchange formats: the Ungenerate format of TIN point files ("number x y z" lines, closed
// by "END") and free text of three numbers a line. Numbers are read and written with "."
// as decimal character, whatever the locale.

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"

class QByteArray;
class QFile;
class TStringList;

// Reads one line (its line end dropped) into Line. A line of more than Limit bytes is read to
// its end and dropped (Long set, Line empty): what is kept never exceeds the bound. False at
// the end of the file; a read error raises.
bool ReadBoundedLine(QFile& File, qint64 Limit, QByteArray& Line, bool& Long);

class TGClass_WorldPoint3D : public TG_Quarlo {
  QUARLO_CLASS(TGClass_WorldPoint3D, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, X), (Real, 2, Y), (Real, 3, Z))
 protected:
  TGClass_WorldPoint3D() = default;
};

// What the TIN reader found: the extent of the points read (1e27 / -1e27 while there is
// none), whether lines beyond the point limit were skipped, and the number of points.
struct TQLU_UngResult {
  double MinX = 1e27;
  double MaxX = -1e27;
  double MinY = 1e27;
  double MaxY = -1e27;
  bool OverMaxPP = false;
  bool HasCoordErr = false;   // always false here
  bool HasSignDefs = false;   // always false here
  qint32 PolyC = 0;           // always 0 here
  qint32 PntC = 0;
};

class TGClass_WorldPoints3D : public TG_Quarlo {
  QUARLO_CLASS(TGClass_WorldPoints3D, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_WorldPoint3D))
 public:
  // The TIN reader takes at most this many points and one more (8,193).
  static constexpr qint32 MaxTinPoints = 8192;
  // A line longer than this (characters) is no point line: it is skipped unread.
  static constexpr qint64 MaxLineLength = 65536;

  QList<TGClass_WorldPoint3D*> Points() const;
  qint32 PointCount() const { return qint32(ItemCount()); }
  TGClass_WorldPoint3D* PointAt(qint32 Index) const;
  TGClass_WorldPoint3D* AddPoint(double AX, double AY, double AZ);

  // Replaces the points by those of an Ungenerate TIN point file (system code page): each
  // line of at least four number tokens ("D" read as "E") is a point number (ignored) and
  // X, Y, Z; other lines ("END" among them) and lines with a token that is no number are
  // skipped. After 8,193 points the further lines are skipped and OverMaxPP is set. Each
  // line is one step of the progress window; when the user cancels, reading stops and the
  // list ends empty. A file that cannot be opened raises 1686 "Unable to open file %s." and
  // leaves the points as they were.
  void LoadFromUngenerateTin(const QString& FileName, TQLU_UngResult& UngResult);
  // Appends the points of lines of three numbers (x, y, z); lines with fewer than three
  // number tokens or an invalid number among the first three are skipped.
  void AddFromASCII(const QStringList& AList);
  void AddFromASCII(const TStringList& AList);
  // Appends one line per point ("i " first with WriteID, i counted from 1), X, Y and Z with 5
  // decimals and ".", and a closing "END" line.
  void SaveToUngenerateTin(TStringList& List, bool WriteID) const;
  // Writes those lines as a file (system code page, CR LF) through a new file that replaces
  // the target only when all of it reached the disk.
  void SaveToUngenerateTinFile(const QString& FileName, bool WriteID) const;

 protected:
  TGClass_WorldPoints3D() = default;
};
