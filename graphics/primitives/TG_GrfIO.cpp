/*
 * Stores the geometry of graphic export records as a flat list of integers and writes a group's
 * block reference as DXF text. Coordinates alternate, x at even and y at odd positions, so the
 * shape builders append whole pairs and the readers address single values by index. The text
 * helpers at the end make names fit for the line-based DXF output and for quoted CGM strings.
 */
#include "graphics/primitives/TG_GrfIO.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "base/SysFormat.h"
#include "graphics/primitives/TG_Sign.h"
#include "objectmodel/Quarlo.CollectionOptions.h"

namespace {
}  // namespace

void TGClass_GrfExpPoints::AddPoint(qint32 Value) {
  AddItemOf<TGClass_GrfExpPoint>(this)
      ->SetValue(Value);
}

qint32 TGClass_GrfExpPoints::GetPointValue(int Idx) const {
  // A missing item reads as 0, which a caller cannot tell from a stored 0.
  const TGClass_GrfExpPoint* point = ItemAs<TGClass_GrfExpPoint>(this, Idx);
  return point ? point->Value() : 0;
}

QList<qint32> TGClass_GrfExpPoints::Values() const {
  QList<qint32> values;
  for (int i = 0; i < Count(); ++i) values.append(GetPointValue(i));
  return values;
}

// ---------------------------------------------------------------------------------------

int TGClass_GrfExpBaseInfo::XYPointsCount() const { return Points() ? Points()->Count() / 2 : 0; }

void TGClass_GrfExpBaseInfo::AddRectangle(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  // Corners run around the outline; the first is not repeated at the end, so a rectangle adds
  // eight values.
  for (qint32 v : {X1, Y1, X2, Y1, X2, Y2, X1, Y2}) Points()->AddPoint(v);
}

// X1, Y1 is the tip; X2 and Y2 are offsets from it, half the base and the height. With 100, 100,
// 10, 30, Orient 1 gives the base corners (110, 70) and (90, 70), any other value (70, 90) and
// (70, 110).
void TGClass_GrfExpBaseInfo::AddDreieck(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                                        qint32 Orient) {
  // 32-bit sums wrap as the stored integers do.
  auto add = [](qint32 a, qint32 b) { return qint32(quint32(a) + quint32(b)); };
  auto sub = [](qint32 a, qint32 b) { return qint32(quint32(a) - quint32(b)); };
  Points()->AddPoint(X1);
  Points()->AddPoint(Y1);
  if (Orient == 1) {
    for (qint32 v : {add(X1, X2), sub(Y1, Y2), sub(X1, X2), sub(Y1, Y2)}) Points()->AddPoint(v);
  } else {
    for (qint32 v : {sub(X1, Y2), sub(Y1, X2), sub(X1, Y2), add(Y1, X2)}) Points()->AddPoint(v);
  }
}

void TGClass_GrfExpBaseInfo::AddHalfDreieck(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  // The right angle lies at (X1, y2), straight below or above the tip. The unsigned detour makes
  // overflow wrap instead of being undefined.
  const qint32 x2 = qint32(quint32(X1) + quint32(X2)), y2 = qint32(quint32(Y1) - quint32(Y2));
  for (qint32 v : {X1, Y1, x2, y2, X1, y2}) Points()->AddPoint(v);
}

// ---------------------------------------------------------------------------------------

void TGClass_GrfExpGroup::SetBaseInfo(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, quint8 Layer,
                                      const QString& Name) {
  TGClass_GrfExpBaseInfo* info = GrfExpBaseInfo();
  // Values are appended, not replaced: after a second call the first four still lead the list.
  for (qint32 v : {X1, Y1, X2, Y2}) info->Points()->AddPoint(v);
  info->SetLayer(Layer);
  info->SetName(Name);
}

void TGClass_GrfExpGroup::DXF_Write(const QString& LayerName, QTextStream& F, qint32& Handle) const {
  auto pair = [&F](int code, const QString& value) { F << code << '\n' << value << '\n'; };
  pair(0, QStringLiteral("INSERT"));
  pair(5, QString::number(quint32(Handle), 16).toUpper());
  // The caller's counter moves on so that the next record gets a fresh handle: 255 is written as
  // FF and leaves 256.
  Handle = qint32(quint32(Handle) + 1);
  pair(100, QStringLiteral("AcDbEntity"));
  pair(8, DXFValueText(LayerName));
  pair(100, QStringLiteral("AcDbBlockReference"));
  pair(2, DXFValueText(DXFBlockName));
  pair(10, QStringLiteral("0"));
  pair(20, QStringLiteral("0"));
  pair(30, QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------

TGClass_GrfExpBaseInfo* TGClass_GrfExpElement::GrfExpBaseInfo() const {
  return ChildAs<TGClass_GrfExpBaseInfo>(this, 1);
}

qint32 TGClass_GrfExpElement::PointValue(int Idx) const {
  const TGClass_GrfExpBaseInfo* info = GrfExpBaseInfo();
  return info && info->Points() ? info->Points()->GetPointValue(Idx) : 0;
}

qint32 TGClass_GrfExpElement::MiddlePointValue(int Idx1, int Idx2) const {
  // Widened to 64 bits because the difference of two 32-bit coordinates can exceed 32 bits.
  const qint64 a = PointValue(Idx1), b = PointValue(Idx2);
  return qint32(a + Round(double(b - a) / 2));
}

// ---------------------------------------------------------------------------------------

TGClass_GrfExpElements* GrfExpElementsOf(TG_Quarlo* ParentClass) {
  if (!ParentClass) return nullptr;
  // Returns in the first pass, hence the first matching item.
  for (TGClass_GrfExpElements* elements : ItemsOf<TGClass_GrfExpElements>(ParentClass)) return elements;
  return nullptr;
}

// A line break inside a value would shift the code and value lines that follow it.
QString DXFValueText(const QString& Text) {
  QString out = Text;
  for (QChar& c : out)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
  return out;
}

QString CGMQuotedText(const QString& Text) {
  QString inner = Text;
  // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
  inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  for (QChar& c : inner)
    if (c.unicode() < 0x20) c = QLatin1Char(' ');
  return QLatin1Char('"') + inner + QLatin1Char('"');
}
