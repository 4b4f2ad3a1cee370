#include "graphics/pages/TG_WorldPoints3D.h"

#include <QFile>
#include <cmath>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "base/SysFormat.h"

namespace {

struct TPoint3 {
  double X, Y, Z;
};

// A number token of a line: the whole token read with "." as decimal character. A token
// that is no number, or one too large for a real, is not valid.
bool TokenValue(const QString& Token, double& Value) {
  const TFormatSettings& dot = DotFormatSettings();
  double v = 0;
  if (!TryStrToFloat(Token, v, dot) || !std::isfinite(v)) return false;
  Value = v;
  return true;
}

// The point of a line whose tokens First, First + 1 and First + 2 are X, Y and Z, when the
// line has at least MinTokens tokens and those three are numbers.
bool PointOfLine(QString Line, int MinTokens, int First, TPoint3& P) {
  Line.replace(u'D', u'E');
  TNumberTokens tokens;
  if (SplitNumberTokens(Line, u'.', tokens, false) < MinTokens) return false;
  return TokenValue(tokens[First], P.X) && TokenValue(tokens[First + 1], P.Y) &&
         TokenValue(tokens[First + 2], P.Z);
}

// A coordinate rounded to 5 decimals in fixed notation with "."; from 1e15 on with all
// digits of the double (never the exponent form, which the readers of the file do not take).
QString FixedDot5(double Value) { return FloatToStrFixedDotAllDigits(Value, 5); }

}  // namespace

// Reads one line (its line end dropped) into Line. A line of more than Limit bytes is read to
// its end and dropped (Long set, Line empty): what is kept never exceeds the bound. False at
// the end of the file.
bool ReadBoundedLine(QFile& File, qint64 Limit, QByteArray& Line, bool& Long) {
  Line.clear();
  Long = false;
  if (File.atEnd()) return false;
  char buffer[4096];
  for (;;) {
    const qint64 n = File.readLine(buffer, sizeof buffer);
    if (n < 0) {
      if (File.error() != QFileDevice::NoError)
        throw EQuarloError::CreateResFmt(QX_UnableToOpenFileIO, EC_IOError, {File.fileName()});
      break;
    }
    const bool ended = n > 0 && buffer[n - 1] == '\n';
    if (!Long) {
      Line.append(buffer, n);
      // Room for the line end ("\r\n") beyond the bound.
      if (Line.size() > Limit + 2) {
        Long = true;
        Line.clear();
      }
    }
    if (ended || n == 0 || File.atEnd()) break;
  }
  while (Line.endsWith('\n') || Line.endsWith('\r')) Line.chop(1);
  if (Line.size() > Limit) {
    Long = true;
    Line.clear();
  }
  return true;
}

QList<TGClass_WorldPoint3D*> TGClass_WorldPoints3D::Points() const { return ItemsOf<TGClass_WorldPoint3D>(this).ToList(); }

TGClass_WorldPoint3D* TGClass_WorldPoints3D::PointAt(qint32 Index) const { return ItemAs<TGClass_WorldPoint3D>(this, Index); }

TGClass_WorldPoint3D* TGClass_WorldPoints3D::AddPoint(double AX, double AY, double AZ) {
  TGClass_WorldPoint3D* p = AddItemOf<TGClass_WorldPoint3D>(this);
  p->SetX(AX);
  p->SetY(AY);
  p->SetZ(AZ);
  return p;
}

void TGClass_WorldPoints3D::LoadFromUngenerateTin(const QString& FileName, TQLU_UngResult& UngResult) {
  UngResult = TQLU_UngResult();
  QFile file(FileName);
  // The points stay as they were when the file cannot be read.
  if (!file.open(QIODevice::ReadOnly))
    throw EQuarloError::CreateResFmt(QX_UnableToOpenFileIO, EC_IOError, {FileName});
  const int codePage = SystemCodePage();
  std::vector<TPoint3> points;
  bool cancelled = false;
  QByteArray bytes;
  bool tooLong = false;
  while (ReadBoundedLine(file, MaxLineLength, bytes, tooLong)) {
    if (GAction) GAction->IncProgressPosition();
    if (ActionCancelRequested) {
      cancelled = true;
      break;
    }
    if (qint64(points.size()) > MaxTinPoints) {
      UngResult.OverMaxPP = true;
      continue;
    }
    if (tooLong) continue;
    TPoint3 p{};
    if (!PointOfLine(AnsiCodePageToUnicode(bytes, codePage), 4, 1, p)) continue;
    UngResult.MinX = std::min(UngResult.MinX, p.X);
    UngResult.MaxX = std::max(UngResult.MaxX, p.X);
    UngResult.MinY = std::min(UngResult.MinY, p.Y);
    UngResult.MaxY = std::max(UngResult.MaxY, p.Y);
    ++UngResult.PntC;
    points.push_back(p);
  }
  FreeAll();
  if (cancelled) return;
  for (const TPoint3& p : points) AddPoint(p.X, p.Y, p.Z);
}

void TGClass_WorldPoints3D::AddFromASCII(const QStringList& AList) {
  for (const QString& line : AList) {
    TPoint3 p{};
    if (PointOfLine(line, 3, 0, p)) AddPoint(p.X, p.Y, p.Z);
  }
}

void TGClass_WorldPoints3D::AddFromASCII(const TStringList& AList) {
  for (int i = 0; i < AList.Count(); ++i) {
    TPoint3 p{};
    if (PointOfLine(AList[i], 3, 0, p)) AddPoint(p.X, p.Y, p.Z);
  }
}

void TGClass_WorldPoints3D::SaveToUngenerateTin(TStringList& List, bool WriteID) const {
  qint32 i = 0;
  for (const TGClass_WorldPoint3D* p : ItemsOf<TGClass_WorldPoint3D>(this)) {
    ++i;
    QString line = WriteID ? QString::number(i) + u' ' : QString();
    line += FixedDot5(p->X()) + u' ' + FixedDot5(p->Y()) + u' ' + FixedDot5(p->Z());
    List.Add(line);
  }
  List.Add(QStringLiteral("END"));
}

void TGClass_WorldPoints3D::SaveToUngenerateTinFile(const QString& FileName, bool WriteID) const {
  TStringList list;
  SaveToUngenerateTin(list, WriteID);
  list.SaveToFile(FileName);
}
