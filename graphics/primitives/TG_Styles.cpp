/*
 * Builds the standard pen and brush palettes and turns a stored brush style number into a brush
 * and the matching device context colours. Each palette sits in a function-local holder that stays
 * empty until its Init function fills it and that its Free function or a process state reset
 * empties again. The style number is the position in the palette, so the row order of the built-in
 * tables is part of the stored data's meaning. CreateStyleBrush looks the number up in the brush
 * palette, takes pattern pictures from HatchPattern and changes the context colours, which
 * ReleaseStyleBrush must put back afterwards.
 */
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "base/ProcessState.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 kMsgLineType = 1025;
constexpr quint16 kMsgUntitled = 1042;
constexpr quint16 kMsgDoubleClickHint = 3256;

// The static inside the function is constructed on first call, so the holder can be reached at any
// point of program start. It is returned by reference because Init and Free replace its content.
TQuarloPtr<TGClass_PenStylePalette>& PenHolder() {
  static TQuarloPtr<TGClass_PenStylePalette> palette;
  return palette;
}
TQuarloPtr<TGClass_BrushStylePalette>& BrushHolder() {
  static TQuarloPtr<TGClass_BrushStylePalette> palette;
  return palette;
}

// The constructor of the one static instance registers the resets during static initialisation.
// The lambdas touch the holders only when a reset runs, and leave them as the Free functions do.
struct ProcessStateRows {
  ProcessStateRows() {
    RegisterProcessStateReset("StdPenStylePalette", [] { PenHolder().reset(); });
    RegisterProcessStateReset("StdBrushStylePalette", [] { BrushHolder().reset(); });
  }
} const processStateRows;

// Returns the first match, so of two entries whose names differ only in case the lower index wins.
// Items that are not of type T are skipped but still count in the index.
template <class T>
int IndexByName(const TG_Quarlo* collection, const QString& name) {
  for (int i = 0; i < collection->Count(); ++i)
    if (const T* item = ItemAs<T>(collection, i))
      if (item->EntryName().compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Shared by both palettes and called after the base class has filled the options, so that these
// values replace the general ones. The minimum of one item keeps a palette from being emptied
// through the collection options.
void StyleCollectionInfo(TCollectionOptions& options, TG_QuarloClass itemClass) {
  options.CollectionFrameOption = tcfb_onlymovedeletebuttons;
  options.CollectionClass = itemClass;
  options.PropsMsg = 0;
  options.HintRes = kMsgDoubleClickHint;
  options.MinItemCount = 1;
}

// Pattern holds (dash, gap) pairs. An initializer_list does not own its elements; they live as
// long as the static table in InitStdPenStyles, so a row must not be built from a temporary list
// and kept.
struct TStdPen {
  quint16 Msg;
  quint32 WinStyle;
  std::initializer_list<std::pair<quint32, quint32>> Pattern;
};

// Hatch has a meaning for BS_HATCHED rows and Resource for BS_PATTERN rows; the others carry 0 and
// an empty text.
struct TStdBrush {
  quint16 Msg;
  quint32 Style;
  quint32 Hatch;
  const char* Resource;
};
// The row position becomes the style number: 0 is hollow, 1 solid, 2 to 7 are hatches and 8 to 19
// patterns. Inserting or moving a row changes the look of stored fills, and CreateStyleBrush tests
// 0 and 1 by number. Each pattern name needs a row of the same name in PatternRows.
constexpr TStdBrush StdBrushes[20] = {
    {4268, BS_HOLLOW, 0, ""},         {4269, BS_SOLID, 0, ""},
    {4270, BS_HATCHED, HS_BDIAGONAL, ""}, {4271, BS_HATCHED, HS_CROSS, ""},
    {4272, BS_HATCHED, HS_DIAGCROSS, ""}, {4273, BS_HATCHED, HS_FDIAGONAL, ""},
    {4274, BS_HATCHED, HS_HORIZONTAL, ""}, {4275, BS_HATCHED, HS_VERTICAL, ""},
    {4276, BS_PATTERN, 0, "Left2"},   {4277, BS_PATTERN, 0, "Right2"},
    {4278, BS_PATTERN, 0, "Down2"},   {4279, BS_PATTERN, 0, "Up2"},
    {4280, BS_PATTERN, 0, "Dot1"},    {4281, BS_PATTERN, 0, "Dot2"},
    {4282, BS_PATTERN, 0, "Dot3"},    {4283, BS_PATTERN, 0, "Dot4"},
    {4284, BS_PATTERN, 0, "Dot5"},    {4285, BS_PATTERN, 0, "Dot6"},
    {4286, BS_PATTERN, 0, "Block"},   {4287, BS_PATTERN, 0, "Wand"},
};

// Rows of the pattern pictures, top row first; bit 7 is the left pixel.
struct TPatternRows {
  const char* Name;
  quint8 Rows[8];
};
constexpr TPatternRows PatternRows[12] = {
    {"Left2", {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99}},
    {"Right2", {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99}},
    {"Down2", {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}},
    {"Up2", {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}},
    {"Dot1", {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"Dot2", {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}},
    {"Dot3", {0x88, 0x00, 0x00, 0x00, 0x88, 0x00, 0x00, 0x00}},
    {"Dot4", {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
    {"Dot5", {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00}},
    {"Dot6", {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {"Block", {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}},
    {"Wand", {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},
};
}  // namespace

// ---------------------------------------------------------------------------------------

void TGClass_UserPenStyleItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
  // Unlike a palette, a dash pattern may be empty: the null and solid pens have no items.
  CollectionOptions.MinItemCount = 0;
}

TGClass_UserPenStyleItem* TGClass_UserPenStyleItems::AddPenStyleItem(quint32 DashLen,
                                                                     quint32 SpaceLen) {
  auto* item = AddItemOf<TGClass_UserPenStyleItem>(this);
  item->SetDashLen(DashLen);
  item->SetSpaceLen(SpaceLen);
  return item;
}

TGClass_UserPenStyleItem* TGClass_UserPenStyleItems::Item(int Index) const {
  return ItemAs<TGClass_UserPenStyleItem>(this, Index);
}

// ---------------------------------------------------------------------------------------

QString TGClass_NamedPenStyle::GetUserClassName() {
  // The fallback text is for display; the stored name stays empty.
  const QString name = EntryName();
  return name.isEmpty() ? ResStr(kMsgLineType) : name;
}

// An empty name is replaced before it is stored, so the fallback in GetUserClassName serves names
// left empty in another way.
void TGClass_NamedPenStyle::SetUserClassName(const QString& AName) {
  SetEntryName(AName.isEmpty() ? ResStr(kMsgUntitled) : AName);
}

qint32 TGClass_NamedPenStyle::GetImageIndex() { return 87; }


void TGClass_PenStylePalette::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  StyleCollectionInfo(CollectionOptions, TGClass_NamedPenStyle::StaticClass());
}

TGClass_NamedPenStyle* TGClass_PenStylePalette::AddPenStyle(const QString& AName,
                                                            quint32 AWinStyle) {
  auto* style = AddItemOf<TGClass_NamedPenStyle>(this);
  style->SetEntryName(AName);
  style->SetWinPenStyle(AWinStyle);
  return style;
}

TGClass_NamedPenStyle* TGClass_PenStylePalette::PenStyle(int Index) const {
  return ItemAs<TGClass_NamedPenStyle>(this, Index);
}

QString TGClass_PenStylePalette::GetPenStyleName(int Index) const {
  const TGClass_NamedPenStyle* style = PenStyle(Index);
  return style ? style->EntryName() : QString();
}

// The standard names are the resource texts that were current when Init ran, so a fixed literal is
// not a dependable key. Gives -1 when no name matches.
int TGClass_PenStylePalette::GetPenStyleIndexByName(const QString& AName) const {
  return IndexByName<TGClass_NamedPenStyle>(this, AName);
}

// ---------------------------------------------------------------------------------------

void TGClass_BrushStylePalette::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  StyleCollectionInfo(CollectionOptions, TGClass_NamedBrushStyle::StaticClass());
}

TGClass_NamedBrushStyle* TGClass_BrushStylePalette::AddBrushStyle(const QString& AName,
                                                                  quint32 AWinBrushStyle,
                                                                  quint32 AWinBrushHatch,
                                                                  const QString& AHatchResourceName) {
  auto* style = AddItemOf<TGClass_NamedBrushStyle>(this);
  style->SetEntryName(AName);
  style->SetWinBrushStyle(AWinBrushStyle);
  style->SetWinBrushHatch(AWinBrushHatch);
  style->SetHatchResourceName(AHatchResourceName);
  return style;
}

TGClass_NamedBrushStyle* TGClass_BrushStylePalette::BrushStyle(int Index) const {
  return ItemAs<TGClass_NamedBrushStyle>(this, Index);
}

QString TGClass_BrushStylePalette::GetBrushStyleName(int Index) const {
  const TGClass_NamedBrushStyle* style = BrushStyle(Index);
  return style ? style->EntryName() : QString();
}

int TGClass_BrushStylePalette::GetBrushStyleIndexByName(const QString& AName) const {
  return IndexByName<TGClass_NamedBrushStyle>(this, AName);
}

// ---------------------------------------------------------------------------------------

TGClass_PenStylePalette* StdPenStylePalette() { return PenHolder().get(); }
// The pointer is borrowed from the holder and ends with Free or a process state reset, so fetch it
// anew rather than keep it.
TGClass_BrushStylePalette* StdBrushStylePalette() { return BrushHolder().get(); }

void InitStdPenStyles() {
  // Lengths are in hundredths of a millimetre. PS_DASHDOT, for example, gives a 3 mm dash, a 2 mm
  // gap, a 1 mm dash and a 2 mm gap, repeating after 8 mm.
  static const TStdPen pens[] = {
      {4262, PS_NULL, {}},
      {4263, PS_SOLID, {}},
      {4264, PS_DASH, {{600, 200}}},
      {4265, PS_DOT, {{100, 100}}},
      {4266, PS_DASHDOT, {{300, 200}, {100, 200}}},
      {4267, PS_DASHDOTDOT, {{300, 100}, {100, 100}, {100, 100}}},
  };
  TQuarloPtr<TGClass_PenStylePalette>& holder = PenHolder();
  if (!holder) holder = TGClass_PenStylePalette::CreateRoot();
  // An existing palette object is reused and cleared, so a second call again ends with six styles,
  // not twelve. Pointers to the earlier styles must not be used after this.
  holder->FreeAll();
  for (const TStdPen& pen : pens) {
    TGClass_NamedPenStyle* style = holder->AddPenStyle(ResStr(pen.Msg), pen.WinStyle);
    for (const auto& [dash, gap] : pen.Pattern) style->UserPenStyleItems()->AddPenStyleItem(dash, gap);
  }
  holder->SetSortIDsByOrder();
}

void InitStdBrushStyles() {
  TQuarloPtr<TGClass_BrushStylePalette>& holder = BrushHolder();
  if (!holder) holder = TGClass_BrushStylePalette::CreateRoot();
  holder->FreeAll();
  for (const TStdBrush& brush : StdBrushes)
    holder->AddBrushStyle(ResStr(brush.Msg), brush.Style, brush.Hatch,
                          QString::fromLatin1(brush.Resource));
  // Done after the loop so that the sort IDs cover the complete list in table order.
  holder->SetSortIDsByOrder();
}

void FreeStdPenStyles() { PenHolder().reset(); }
void FreeStdBrushStyles() { BrushHolder().reset(); }

QImage HatchPattern(const QString& ResourceName) {
  for (const TPatternRows& rows : PatternRows) {
    if (ResourceName.compare(QLatin1String(rows.Name), Qt::CaseInsensitive) != 0) continue;
    QImage image(8, 8, QImage::Format_Mono);
    // The pixel values written below are indexes into this two-entry colour table: a 0 bit is
    // white and a 1 bit black.
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    // QImage leaves new pixels uninitialised; the loops set all 64. The shift 7 - x brings the bit
    // for column x to the lowest place, so x = 2 reads bit 5.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) image.setPixel(x, y, (rows.Rows[y] >> (7 - x)) & 1);
    return image;
  }
  return QImage();
}

TGdiBrush CreateStyleBrush(TDeviceContext& DC, qint32 BrushStyle, TColorRef FullColor,
                           TColorRef SignColor, TColorRef& OldBKC, TColorRef& OldTextC) {
  // Starting from hollow covers both a palette that is not initialised and a number that it does
  // not hold.
  TGdiBrush brush = CreateHollowBrushValue();
  const TGClass_BrushStylePalette* palette = StdBrushStylePalette();
  if (const TGClass_NamedBrushStyle* style = palette ? palette->BrushStyle(BrushStyle) : nullptr) {
    brush.Style = style->WinBrushStyle();
    brush.Color = SignColor;
    if (brush.Style == BS_PATTERN)
      brush.Pattern = HatchPattern(style->HatchResourceName());
    else
      brush.Hatch = style->WinBrushHatch();
  }
  // Hollow and solid fills have no gaps to colour, so the background stays as it is. The current
  // colour is still recorded, which lets ReleaseStyleBrush restore without knowing the style.
  if (BrushStyle == 0 || BrushStyle == 1)
    OldBKC = DC.BkColor();
  else
    OldBKC = DC.SetBkColor(FullColor);
  OldTextC = DC.SetTextColor(SignColor);
  return brush;
}

// Takes the two values from the matching CreateStyleBrush call. Nested pairs must be released in
// reverse order, or the colours of an inner fill remain in the context.
void ReleaseStyleBrush(TDeviceContext& DC, TColorRef OldBKC, TColorRef OldTextC) {
  DC.SetBkColor(OldBKC);
  DC.SetTextColor(OldTextC);
}

TGdiBrush CreateHollowBrush() { return CreateHollowBrushValue(); }

TGdiBrush CreateSolidBrush(TColorRef Color) { return CreateSolidBrushValue(Color); }

// White with WhiteToHollow set leaves the ground visible, while white without it gives a solid
// brush that paints over the ground. Near-white such as 0xFFFFFE stays solid in both cases.
TGdiBrush CreateColorBrush(TColorRef Color, bool WhiteToHollow) {
  return WhiteToHollow && Color == 0xFFFFFF ? CreateHollowBrush() : CreateSolidBrush(Color);
}
