/*
 * Keeps named colours in a palette collection and computes blends, gradients and system colours
 * for them. The standard palette sits in one process-wide holder that InitStdColorPalette fills
 * and FreeStdColorPalette empties, so StdColorPalette gives nullptr outside that span. Gradients
 * run through one chain: AddGradientColors samples GradientColorAt, which picks a pair of
 * neighbouring colours and hands them to BlendColors, which first resolves both with ColorToRGB.
 * The holder and the custom colours of the dialog are shared state, and both are registered for
 * the process state reset.
 */
#include "graphics/primitives/TG_Colors.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <cmath>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/SysFormat.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 kMsgColor = 1031;
constexpr quint16 kMsgUntitled = 1042;
constexpr quint16 kMsgColors = 1233;
constexpr quint16 kMsgDoubleClickHint = 3256;
constexpr qint32 kColoredSegmentDefID = 1022;

// The holder is a static inside the function, so it exists from the first call on, whichever
// translation unit starts up first.
TQuarloPtr<TGClass_ColorPalette>& StdPaletteHolder() {
  static TQuarloPtr<TGClass_ColorPalette> palette;
  return palette;
}

// The constructor of the one constant object below registers both resets during static
// initialisation. The reset frees the palette, so InitStdColorPalette has to run again before
// StdColorPalette gives one; the custom colours only go back to 0.
struct ProcessStateRows {
  ProcessStateRows() {
    RegisterProcessStateReset("StdColorPalette", [] { StdPaletteHolder().reset(); });
    RegisterProcessStateReset("CustomColors", [] { CustomColors().fill(0); });
  }
} const processStateRows;

struct TStdColor {
  quint16 Msg;
  TColorRef Color;
};
// The order here is the order of the palette entries, since InitStdColorPalette appends them one
// after the other. Red is in the lowest byte, so 0x0000FF is red and 0xFF0000 blue.
constexpr TStdColor StdColors[16] = {
    {4246, 0x000000}, {4247, 0x000080}, {4248, 0x008000}, {4249, 0x008080},
    {4250, 0x800000}, {4251, 0x800080}, {4252, 0x808000}, {4253, 0x808080},
    {4254, 0xC0C0C0}, {4255, 0x0000FF}, {4256, 0x00FF00}, {4257, 0x00FFFF},
    {4258, 0xFF0000}, {4259, 0xFF00FF}, {4260, 0xFFFF00}, {4261, 0xFFFFFF},
};

// Default values of the Windows system colours, by index.
constexpr TColorRef SystemColors[31] = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xF0F0F0, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xB4B4B4, 0xDBCDBF, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0xB5B5B5, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0,
};
}  // namespace

// ---------------------------------------------------------------------------------------

void TGClass_NamedColor::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(3231);
}

// An unnamed colour shows a general title without storing it, whereas SetUserClassName replaces an
// empty name by a stored text.
QString TGClass_NamedColor::GetUserClassName() {
  const QString name = EntryName();
  return name.isEmpty() ? ResStr(kMsgColor) : name;
}

void TGClass_NamedColor::SetUserClassName(const QString& AName) {
  SetEntryName(AName.isEmpty() ? ResStr(kMsgUntitled) : AName);
}

qint32 TGClass_NamedColor::GetImageIndex() { return 86; }

// ---------------------------------------------------------------------------------------

void TGClass_ColorPalette::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // A palette without entries gets one black entry. It is added before the sort identifiers are
  // set, so that it is numbered too.
  if (Count() == 0) AddColor(ResStr(kMsgUntitled), 0);
  SetSortIDsByOrder();
}

QString TGClass_ColorPalette::GetUserClassName() { return ResStr(kMsgColors); }

qint32 TGClass_ColorPalette::GetImageIndex() { return 68; }

void TGClass_ColorPalette::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = kMsgDoubleClickHint;
  // Under an owner of class 1022 two colours have to remain, elsewhere one.
  CollectionOptions.MinItemCount = HasAsParent(kColoredSegmentDefID) ? 2 : 1;
}

TGClass_NamedColor* TGClass_ColorPalette::AddColor(const QString& AName, TColorRef AColor) {
  auto* entry = AddItemOf<TGClass_NamedColor>(this);
  entry->SetEntryName(AName);
  entry->SetColor(AColor);
  return entry;
}

TGClass_NamedColor* TGClass_ColorPalette::ColorEntry(int Index) const {
  TG_Quarlo* item = CollectionItemClass(Index);
  return QuarloDynCast<TGClass_NamedColor>(item);
}

// A missing entry reads as 0, which is also the value of black; where the difference matters, ask
// ColorEntry.
TColorRef TGClass_ColorPalette::GetColor(int Index) const {
  const TGClass_NamedColor* entry = ColorEntry(Index);
  return entry ? entry->Color() : 0;
}

QString TGClass_ColorPalette::GetColorName(int Index) const {
  const TGClass_NamedColor* entry = ColorEntry(Index);
  return entry ? entry->EntryName() : QString();
}

// With equal names the lowest index wins.
int TGClass_ColorPalette::GetColorIndexByName(const QString& AName) const {
  for (int i = 0; i < Count(); ++i)
    if (const TGClass_NamedColor* entry = ColorEntry(i))
      if (entry->EntryName().compare(AName, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The stored values are compared as they are: a system colour constant does not match the RGB
// value it resolves to.
int TGClass_ColorPalette::GetColorIndexByColor(TColorRef AColor) const {
  for (int i = 0; i < Count(); ++i)
    if (const TGClass_NamedColor* entry = ColorEntry(i))
      if (entry->Color() == AColor) return i;
  return -1;
}

void TGClass_ColorPalette::AddGradientColors(const QList<TColorRef>& Colors, int ACount) {
  // The colours are computed first, so that a failing gradient leaves the palette as it was.
  QList<TColorRef> colors;
  // The positions are i / ACount, so the last colour itself is not reached: an ACount of 4 samples
  // 0, 0.25, 0.5 and 0.75. An ACount of 0 leaves the palette empty.
  for (int i = 0; i < ACount; ++i) colors.append(GradientColorAt(Colors, double(i) / ACount));
  FreeAll();
  for (TColorRef c : colors)
    AddColor(QStringLiteral("0x") +
                 QString::number(c & 0xFFFFFF, 16).rightJustified(6, QLatin1Char('0')).toUpper() +
                 QStringLiteral("h"),
             c);
}

// ---------------------------------------------------------------------------------------

TGClass_ColorPalette* StdColorPalette() { return StdPaletteHolder().get(); }

void InitStdColorPalette() {
  TQuarloPtr<TGClass_ColorPalette>& holder = StdPaletteHolder();
  // An existing palette object is kept and refilled, so pointers to the palette stay valid over a
  // second call, for instance after a change of language; pointers to its entries do not.
  if (!holder) holder = TGClass_ColorPalette::CreateRoot();
  holder->FreeAll();
  for (const TStdColor& c : StdColors) holder->AddColor(ResStr(c.Msg), c.Color);
  holder->SetSortIDsByOrder();
}

void FreeStdColorPalette() { StdPaletteHolder().reset(); }

TColorRef ColorToRGB(TColorRef Color) {
  // Only a top byte of exactly 0x80 marks a system colour; its index is the low byte, and an index
  // past the table gives black. 0x80000005 gives entry 5, 0xFFFFFF. Any other value just loses its
  // top byte.
  if ((Color & 0xFF000000u) == 0x80000000u) {
    const quint32 index = Color & 0xFF;
    return index < 31 ? SystemColors[index] : 0;
  }
  return Color & 0xFFFFFF;
}

TColorRef BlendColors(TColorRef Color1, TColorRef Color2, double X) {
  const TColorRef a = ColorToRGB(Color1), b = ColorToRGB(Color2);
  auto mix = [X](int ca, int cb) -> int {
    // The channels are mixed as reals, and X may lie outside 0..1. The first clamp keeps a huge
    // product within what Round can turn into an integer, the second brings the result into a
    // byte. Mixing 0 and 255 at 0.5 gives 127.5, rounded to 128. A NaN keeps the first colour's
    // channel.
    const double v = ca + (cb - ca) * X;
    if (std::isnan(v)) return ca;
    return int(std::clamp<qint64>(Round(std::clamp(v, -1.0e6, 1.0e6)), 0, 255));
  };
  return RGBColor(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
                  mix(GetBValue(a), GetBValue(b)));
}

TColorRef GradientColorAt(const QList<TColorRef>& Colors, double X) {
  if (Colors.size() < 2) RaiseInternalError("GradientColorAt");
  const qsizetype n = Colors.size() - 1;
  if (X <= 0) return Colors.first();
  if (X >= 1) return Colors.last();
  // The n segments are equally wide; k is the segment holding X, and the limit n - 1 keeps k + 1
  // inside the list if n * X rounds up to n. With three colours and X = 0.75, n is 2 and k is 1,
  // and the last two colours are blended at (0.75 - 0.5) / 0.5 = 0.5.
  const qsizetype k = std::min<qsizetype>(qsizetype(std::trunc(n * X)), n - 1);
  return BlendColors(Colors[k], Colors[k + 1], (X - double(k) / n) / (1.0 / n));
}

// Callers get the shared array itself, so what they write is seen by the next caller.
std::array<TColorRef, 16>& CustomColors() {
  static std::array<TColorRef, 16> colors{};
  return colors;
}

