/*
 * Builds the AutoCAD colour numbers with their red, green and blue, lets a text file amend them,
 * and finds the number for a packed colour. InitACADColors fills a new table with the built-in
 * colours, applies the file's lines over them and only then moves it into the process-wide holder,
 * so a failure on the way leaves the holder as it was. Table order counts: the compatibility rule
 * looks at positions, and the first match or first nearest entry wins in the searches.
 */
#include "exchange/publication/TG_ACADColors.h"

#include <QFileInfo>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
TQuarloPtr<TGClass_ACADColors>& Global() {
  static TQuarloPtr<TGClass_ACADColors> colors;
  return colors;
}
const bool kReset = RegisterProcessStateReset("ACAD colours", [] { Global().reset(); });

// A decimal integer 0 to 255 or -1.
int Component(const QString& AText) {
  bool ok = false;
  const int v = AText.trimmed().toInt(&ok, 10);
  return ok && v >= 0 && v <= 255 ? v : -1;
}
}  // namespace

// Three sources are tried in turn: fixed colours for 1 to 9, greys for 250 to 255, and five listed
// exceptions; the remaining numbers are computed. The tens give the hue in steps of 15 degrees,
// the last digit the brightness and tint. Number 30 has h = 2, a = 30, t = 0.5, which gives (255,
// 127, 0).
void ACADBuiltInColor(int ANumber, quint8& ARed, quint8& AGreen, quint8& ABlue) {
  static const quint8 fixed[][3] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},  {0, 0, 255},
                                    {255, 0, 255}, {0, 0, 0},     {128, 128, 128}, {192, 192, 192}};
  static const quint8 greys[] = {51, 91, 130, 173, 214, 255};
  struct TException {
    int Number;
    quint8 R, G, B;
  };
  static const TException exceptions[] = {
      {53, 204, 204, 127}, {57, 127, 127, 53}, {65, 133, 153, 176}, {66, 95, 127, 127}, {67, 111, 127, 163}};
  if (ANumber >= 1 && ANumber <= 9) {
    ARed = fixed[ANumber - 1][0];
    AGreen = fixed[ANumber - 1][1];
    ABlue = fixed[ANumber - 1][2];
    return;
  }
  if (ANumber >= 250 && ANumber <= 255) {
    ARed = AGreen = ABlue = greys[ANumber - 250];
    return;
  }
  // These must be looked up before the formula, which gives other values: for 53 it would answer
  // (204, 204, 102), not (204, 204, 127).
  for (const TException& e : exceptions)
    if (e.Number == ANumber) {
      ARed = e.R;
      AGreen = e.G;
      ABlue = e.B;
      return;
    }
  const int h = ANumber / 10 - 1;
  const int a = 15 * h;
  const int s = a / 60;
  const double t = double(a % 60) / 60.0;
  double c[3] = {0, 0, 0};
  switch (s) {
    case 0: c[0] = 255; c[1] = 255 * t; break;
    case 1: c[0] = 255 * (1 - t); c[1] = 255; break;
    case 2: c[1] = 255; c[2] = 255 * t; break;
    case 3: c[1] = 255 * (1 - t); c[2] = 255; break;
    case 4: c[0] = 255 * t; c[2] = 255; break;
    default: c[0] = 255; c[2] = 255 * (1 - t); break;
  }
  static const double levels[] = {255, 204, 153, 127, 76};
  // Digits go in pairs to one brightness level, and the odd one of a pair is first mixed halfway
  // to white. So 31 starts from (255, 127.5, 0), becomes (255, 191.25, 127.5) and is cut, not
  // rounded, to (255, 191, 127).
  const int d = ANumber % 10;
  const double level = levels[d / 2];
  quint8 out[3];
  for (int i = 0; i < 3; ++i) {
    double v = c[i];
    if (d % 2 == 1) v = v + (255 - v) / 2;
    out[i] = quint8(std::trunc(v * level / 255));
  }
  ARed = out[0];
  AGreen = out[1];
  ABlue = out[2];
}

TGClass_ACADColor* TGClass_ACADColors::AddColor(qint32 AColorIndex, quint8 ARed, quint8 AGreen, quint8 ABlue) {
  TGClass_ACADColor* c = AddItemOf<TGClass_ACADColor>(this);
  c->SetColorIndex(AColorIndex);
  c->SetRed(ARed);
  c->SetGreen(AGreen);
  c->SetBlue(ABlue);
  return c;
}

TGClass_ACADColor* TGClass_ACADColors::FindColor(quint8 ARed, quint8 AGreen, quint8 ABlue) const {
  for (TGClass_ACADColor* c : ItemsOf<TGClass_ACADColor>(this))
    if (c->Red() == ARed && c->Green() == AGreen && c->Blue() == ABlue) return c;
  return nullptr;
}

int ACADColorCompatibilityIndex(const TGClass_ACADColors& AColors, quint32 ASearchColor) {
  // Position and colour number agree in the built-in table but can part: after a file line "255,
  // 0, 0 = 40" the value 40 answers 1. The 64-bit comparison keeps a negative index from matching
  // a large unsigned value.
  int position = 0;
  for (TGClass_ACADColor* c : ItemsOf<TGClass_ACADColor>(&AColors)) {
    if (++position > 9) break;
    if (qint64(ASearchColor) == qint64(c->ColorIndex())) return position;
  }
  return -1;
}

quint8 TGClass_ACADColors::GetDXFColor(quint32 ASearchColor) const {
  const int compatible = ACADColorCompatibilityIndex(*this, ASearchColor);
  if (compatible > 0) return quint8(compatible);
  // The highest byte is dropped here, though the compatibility rule above compared the whole
  // value. With the built-in table, packed 0 matches no index and finds black at distance 0,
  // answering 7.
  const int r = int(ASearchColor & 0xFF), g = int((ASearchColor >> 8) & 0xFF), b = int((ASearchColor >> 16) & 0xFF);
  qint64 best = INT_MAX;
  const TGClass_ACADColor* found = nullptr;
  for (TGClass_ACADColor* c : ItemsOf<TGClass_ACADColor>(this)) {
    const qint64 distance = std::abs(c->Red() - r) + std::abs(c->Green() - g) + std::abs(c->Blue() - b);
    if (distance < best) {
      best = distance;
      found = c;
    }
  }
  return found ? quint8(found->ColorIndex()) : 0;
}

void TGClass_ACADColors::AddBuiltInColors() {
  for (int n = 1; n <= 255; ++n) {
    quint8 r = 0, g = 0, b = 0;
    ACADBuiltInColor(n, r, g, b);
    AddColor(n, r, g, b);
  }
}

// A line "red, green, blue = number": a line beginning with ";" is a comment, a line without
// "=" is ignored; the items before the first "=" are split at ",", empty ones dropped; all
// four numbers must be decimal integers 0 to 255. An existing colour takes the number, a new
// one is appended.
void TGClass_ACADColors::ApplyColorLine(const QString& ALine) {
  if (ALine.startsWith(u';')) return;
  const int eq = ALine.indexOf(u'=');
  if (eq < 0) return;
  QStringList items;
  for (const QString& item : ALine.left(eq).split(u','))
    if (!item.trimmed().isEmpty()) items << item.trimmed();
  // Items after the third are ignored, but the text behind "=" must be a number as a whole, so a
  // trailing remark there voids the line.
  if (items.size() < 3) return;
  const int r = Component(items[0]), g = Component(items[1]), b = Component(items[2]);
  const int number = Component(ALine.mid(eq + 1));
  if (r < 0 || g < 0 || b < 0 || number < 0) return;
  // Only the first entry of a colour is renumbered. Built-in 1 and 10 are both (255, 0, 0), so
  // "255, 0, 0 = 20" changes entry 1 and leaves 10 alone.
  if (TGClass_ACADColor* c = FindColor(quint8(r), quint8(g), quint8(b))) c->SetColorIndex(number);
  else AddColor(number, quint8(r), quint8(g), quint8(b));
}

void TGClass_ACADColors::ApplyColorFile(const QString& AFileName) {
  if (!QFileInfo(AFileName).isFile()) return;
  TStringList lines;
  try {
    // Read whole before anything is applied: an unreadable file leaves the table unchanged.
    lines.LoadFromFile(AFileName);
  } catch (...) {
    return;
  }
  // Lines take effect in file order, so the last one for a colour decides its number.
  for (int i = 0; i < lines.Count(); ++i) ApplyColorLine(lines[i]);
}

TGClass_ACADColors* ACADColors() { return Global().get(); }

void InitACADColors(const QString& ASyslibFolder) {
  TQuarloPtr<TGClass_ACADColors> colors = TGClass_ACADColors::CreateRoot();
  colors->AddBuiltInColors();
  colors->ApplyColorFile(IncludeTrailingPathDelimiter(ASyslibFolder) + QStringLiteral("ACAD_COLORS.TXT"));
  Global() = std::move(colors);
}

void DoneACADColors() { Global().reset(); }
