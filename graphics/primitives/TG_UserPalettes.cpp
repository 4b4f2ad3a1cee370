/*
 * Loads the user's palette files into one process-wide registry, answers look-ups in the active
 * palette and paints chooser cells. InitUserPalettes reads the folder and the active name from the
 * settings, and LoadPalettes then builds a palette per file and loads the sign and symbol
 * libraries its entries name. One selection index is shared by all sub-palettes, so the
 * Selected... methods read the same position in different lists. DrawCell dispatches on the sign
 * style to the Paint... helpers, which look up loaded libraries but load none themselves. The sign
 * and symbol registries therefore have to exist before the palettes are loaded.
 */
#include "graphics/primitives/TG_UserPalettes.h"

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SignFill.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolDraw.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 kMsgUntitled = 1042;
constexpr qint32 kPaletteHelp = 3231;
constexpr TColorRef kWhite = 0xFFFFFF;

// The registry owns the palettes, while the selection is a plain index outside it. Replacing the
// registry leaves Selected as it was; the process state reset below sets it to 0.
struct TRegistryState {
  std::unique_ptr<TGRF_UserPalettesREG> Registry;
  int Selected = 0;
};

// A function-local static is built on first use, so the state can be reached from other static
// initialisers without depending on their order.
TRegistryState& State() {
  static TRegistryState state;
  return state;
}

// The variable exists for its initialiser, which registers the reset while static objects are
// being set up.
const bool g_reset = RegisterProcessStateReset("UserPalettes", [] {
  State().Registry.reset();
  State().Selected = 0;
});

const QString kSettingsKey = QStringLiteral("ChildWindows\\GRFMAIN");
const QString kSettingsSection = QStringLiteral("UserPalOpt");

// The item of a palette that holds named entries, with its owned object at child 2.
TG_Quarlo* EntryObject(const TG_Quarlo* Palette, int Index) {
  // Just the lower bound is checked here; an index past the end goes on to CollectionItemClass.
  // The result is the untyped child, so callers cast it with QuarloDynCast to the class they
  // expect.
  if (!Palette || Index < 0) return nullptr;
  TG_Quarlo* entry = Palette->CollectionItemClass(Index);
  return entry ? entry->GetChildObject(2) : nullptr;
}

// --- the places where library signs and symbols are painted ----------------------------

// Fills the world rectangle Region of World with the sign pattern DrawSign of library
// SignTable, scaled to the cell.
void PaintLibrarySign(TDeviceContext& DC, const TWO_System& World, const QString& SignTable,
                      const TDrawSign& DrawSign, const TIntRect& Region) {
  // Without a sign registry nothing is painted and the cell keeps what is already there.
  if (TSGN_SgnReg* reg = SignRegistry())
    reg->FillWithHatch(&DC, World, TFillRegion::FromRect(Region), SignTable, DrawSign,
                       /*WhiteToHollow*/ false, /*AutoScaleSign*/ true, /*PenWidth*/ 0,
                       /*SHFactor*/ 1, /*MaxXWide*/ 100, nullptr);
}

// Draws Symbol into the box (0, 0)-(100, 100) of World.
void PaintLibrarySymbol(TDeviceContext& DC, const TWO_System& World, TGClass_GraphicSymbol* Symbol) {
  DrawSymbolToWorld(&DC, nullptr, Symbol, World, 0, 0, 0, 100, 100);
}

// ----------------------------------------------------------------------------------------

// Puts the context's pen, brush, font and colours back when the painting of a cell ends.
class TCellStateGuard {
 public:
  // Holds a reference to the context, so the guard must end before the context does. The clip
  // region is saved too because PaintPaletteFont narrows it, and a clip left behind would cut off
  // cells painted later.
  explicit TCellStateGuard(TDeviceContext& DC)
      : FDC(DC), FPen(DC.Pen()), FBrush(DC.Brush()), FFont(DC.Font()), FText(DC.TextColor()),
        FBk(DC.BkColor()), FBkMode(DC.BkMode()), FAlign(DC.TextAlign()), FClip(DC.ClipRegion()) {}
  ~TCellStateGuard() {
    FDC.SelectPen(FPen);
    FDC.SelectBrush(FBrush);
    FDC.SelectFont(FFont);
    FDC.SetTextColor(FText);
    FDC.SetBkColor(FBk);
    FDC.SetBkMode(FBkMode);
    FDC.SetTextAlign(FAlign);
    FDC.SelectClipRegion(FClip);
  }

 private:
  TDeviceContext& FDC;
  TGdiPen FPen;
  TGdiBrush FBrush;
  TGdiFont FFont;
  TColorRef FText, FBk;
  int FBkMode;
  quint32 FAlign;
  std::optional<QRegion> FClip;
};

// The pixel rectangle of one cell, with two ways to lay world coordinates over it. PageSystem
// hands over the whole cell with UnFit; FittedSystem takes Shrink pixels off each side first and
// uses Center. A cell from 1 to 31 with Shrink 2 leaves 3 to 29.
struct TCell {
  qint32 Left, Top, Right, Bottom;  // right and bottom exclusive
  TWO_System PageSystem(double X2W, double Y1W) const {
    return TWO_System(0, Y1W, X2W, 0, Left, Bottom, Right, Top, false, UnFit);
  }
  TWO_System FittedSystem(double W, double H, qint32 Shrink) const {
    return TWO_System(0, H, W, 0, Left + Shrink, Bottom - Shrink, Right - Shrink, Top + Shrink,
                      true, Center);
  }
};

void PaintColor(TDeviceContext& DC, const TCell& C, TColorRef Color) {
  // The pen has colour 0, so the entry gets a black frame and a white colour still shows up on the
  // white cell.
  DC.SelectPen(CreatePenIndirect(PS_SOLID, 0, 0));
  DC.SelectBrush(CreateSolidBrushValue(Color));
  DC.Rectangle(C.Left, C.Top, C.Right, C.Bottom);
}

// Index is a position in the standard brush style palette. DrawCell has already refused negative
// values, so the upper bound is what remains to be checked here.
void PaintBrushStyle(TDeviceContext& DC, const TCell& C, int Index) {
  TGClass_BrushStylePalette* brushes = StdBrushStylePalette();
  if (!brushes || Index >= brushes->Count()) return;
  auto outline = TGClass_SignOutLine::CreateRoot();
  outline->SetBrushSign(Index, 0);
  outline->OutLine()->SetStyle(0);
  outline->DrawRectangle(&DC, nullptr, C.PageSystem(100, 100), 0, 0, 0, 100, 100, false);
}

// Index is the sign's position in the library, but the pattern is requested by the sign's own
// number, so the sign is looked up first. The sign type then decides both the size of the world to
// paint and the list of the draw request that the number goes into.
void PaintVectorSign(TDeviceContext& DC, const TCell& C, const QString& Table, int Index,
                     bool UseDefaultVectorColor) {
  TSGN_SgnReg* reg = SignRegistry();
  TGClass_SignLib* lib = reg ? reg->FindSignLib(Table) : nullptr;
  if (!lib || Index >= lib->SignCount()) return;
  const TGClass_BasicSign* sign = lib->Sign(Index);
  // Default world size, kept by the types without a case below. The world has the proportions of
  // one sign, so that the cell shows a single sign and not a repeated pattern cut at random.
  qint32 w = 200, h = 100;
  switch (sign->SignType()) {
    case SgnNull:
    case Sgn12a:
    case Sgn12b:
    case Sgn12c:
      w = 92;
      h = 52;
      break;
    case SgnWA:
    case SgnWB:
      // These types carry their own measures, which can differ from sign to sign and are why the
      // size is tested after the switch.
      w = sign->SignHWide();
      h = sign->SignVWide();
      break;
    default:
      break;
  }
  // A world without width or height cannot be scaled to the cell.
  if (w <= 0 || h <= 0) return;
  TDrawSign draw;
  const qint32 number = sign->SignNumber();
  // Additional signs go into their own list with their own count; the main list then keeps its
  // initial state. Exactly one of the two counts is set to 1.
  if (sign->SignType() == SgnAddA || sign->SignType() == SgnAddB) {
    draw.AddSign[0] = number;
    draw.AddSignC = 1;
  } else {
    draw.MainSign[0] = TSignQ{number, 1};
    draw.MainSignC = 1;
  }
  if (UseDefaultVectorColor) {
    draw.BackColor = TColorRef(sign->BKColor());
    draw.SignColor = TColorRef(sign->SYColor());
    // Fills the whole cell, because the sign itself is painted in a fitted area 2 pixels smaller
    // on each side and the rest would stay white around a coloured background.
    DC.FillRect(C.Left, C.Top, C.Right, C.Bottom, CreateSolidBrushValue(draw.BackColor));
  } else {
    // Without the library's own colours the sign is shown black on white, matching the white that
    // DrawCell has put down.
    draw.BackColor = kWhite;
    draw.SignColor = 0;
  }
  PaintLibrarySign(DC, C.FittedSystem(w, h, 2), Table, draw, TIntRect{0, 0, w, h});
}

void PaintSymbol(TDeviceContext& DC, const TCell& C, TGClass_GraphicSymbol* Symbol) {
  PaintLibrarySymbol(DC, C.FittedSystem(100, 100, 3), Symbol);
}

// Symbol Number of library Table, outlined in solid black.
void PaintTableSymbol(TDeviceContext& DC, const TCell& C, const QString& Table, int Number) {
  auto symbol = TGClass_GraphicSymbol::CreateRoot();
  symbol->SymbolDefs()->SetSymbTab(Table);
  symbol->SymbolDefs()->SetIndex(quint16(Number));
  symbol->SignOutLine()->SetSolidSingleColor(0);
  PaintSymbol(DC, C, symbol.get());
}

void PaintLine(TDeviceContext& DC, const TCell& C, TGClass_Line& Line) {
  // The line runs at half height and leaves a tenth of the width free at each end: in a cell 200
  // pixels wide it goes from 20 to 180.
  Line.DrawWorld(&DC, nullptr, C.PageSystem(100, 50), 0, 10, 25, 90, 25);
}

void PaintPaletteFill(TDeviceContext& DC, const TCell& C, TGClass_GraphicSign* Sign) {
  if (!Sign) return;
  auto outline = TGClass_SignOutLine::CreateRoot();
  outline->Sign()->AssignClass(Sign);
  // The world is one unit larger than the rectangle drawn in it, because the cell's right and
  // bottom are exclusive. In a cell 101 pixels wide, the edge at 100 falls on offset 100, the last
  // pixel inside.
  const TWO_System world = C.PageSystem(101, 101);
  outline->DrawRectangle(&DC, nullptr, world, 0, 0, 0, 100, 100, false);
  // The library pattern comes after the rectangle so that it lies on top of the background. It
  // uses the same world, so both cover the same area.
  if (Sign->HasVectorSign())
    PaintLibrarySign(DC, world, Sign->SignDefs()->SignTab(), Sign->GetDrawSign(),
                     TIntRect{0, 0, 100, 100});
}

void PaintPaletteFont(TDeviceContext& DC, const TCell& C, const QString& Name, TGClass_Font* Font) {
  if (!Font) return;
  // Starts from the font already selected in the context, so its size is kept and just the face,
  // weight and style flags come from the palette entry.
  TGdiFont f = DC.Font();
  f.FaceName = Font->FontName();
  f.Weight = Font->FontBold() ? 700 : 400;
  f.Italic = Font->FontItalic();
  f.Underline = Font->FontUnderline();
  f.StrikeOut = Font->FontStrikeOut();
  DC.SelectFont(f);
  DC.SetTextColor(Font->FontColor());
  DC.SetBkMode(TRANSPARENT);
  DC.SetTextAlign(TA_LEFT | TA_TOP);
  const qint32 left = C.Left + 3;
  // Must follow SelectFont, as the height is measured with the selected font.
  const qint32 textHeight = DC.GetTextExtent(Name).height();
  // Clipping keeps long names inside the cell. In a cell narrower than the 3 pixel margin the
  // width would turn negative, so it is held at 0.
  DC.SelectClipRegion(QRegion(left, C.Top, qMax(0, C.Right - left), qMax(0, C.Bottom - C.Top)));
  // Centres the text vertically: a cell 20 high with text 14 high starts it 3 pixels down. Text 26
  // high starts 3 pixels above the cell, and the clip region cuts it at top and bottom.
  DC.TextOut(left, C.Top + (C.Bottom - C.Top - textHeight) / 2, Name);
}

}  // namespace

// ---------------------------------------------------------------------------------------

void TGClass_UserPalette::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(kPaletteHelp);
}

QString TGClass_UserPalette::GetUserClassName() {
  const QString name = PaletteName();
  return name.isEmpty() ? ResStr(kMsgUntitled) : name;
}

qint32 TGClass_UserPalette::GetImageIndex() { return 85; }

namespace {
// Stays null until a converter is installed, and passing nullptr to the setter removes it again.
// It is not part of the process state reset above.
TLegacyUserPaletteLoader GLegacyUserPaletteLoader = nullptr;
}  // namespace

void SetLegacyUserPaletteLoader(TLegacyUserPaletteLoader ALoader) { GLegacyUserPaletteLoader = ALoader; }
TLegacyUserPaletteLoader LegacyUserPaletteLoader() { return GLegacyUserPaletteLoader; }

TSTMIdf TGClass_UserPalette::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 1616;
  TSTMIdf idf;
  idf.STM_ID = QStringLiteral("Quarlo-USRPAL");
  // The load method branches on the major version found in the stream, so a change of this number
  // has to go together with its branches.
  idf.STM_SVHi = idf.STM_LVHi = 3;
  idf.STM_SVLo = idf.STM_LVLo = 0;
  return idf;
}

void TGClass_UserPalette::LoadQuarloClassFromStream(TQuarloStream& S) {
  TStreamStringModeScope restore(StreamStringMode());  // mode 3 again however this ends
  qint16 old = 0;
  const TSTMIdf idf = GetStmIdf(old);
  const TSTMVersion version = S.CheckStream(idf);
  if (version.VHi <= 1) {
    if (!GLegacyUserPaletteLoader)
      throw EQuarloError::CreateResFmt(QX_UserPaletteEarlierFormat,
                                       {idf.STM_ID, int(version.VHi), int(version.VLo)}, EC_IOError);
    // CheckStream has already read from the stream, while the converter expects to read from its
    // start.
    S.SetPosition(0);
    GLegacyUserPaletteLoader(*this, S);
    return;
  }
  if (version.VHi == 2) {
    // Covers just the base class load; when it ends, the outer scope still restores the mode found
    // on entry.
    TStreamStringModeScope eightBit(0);
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  TG_Quarlo::LoadQuarloClassFromStream(S);
}

// The base class runs first, and the sub-palettes are examined afterwards. The colour palette is
// left out, so it may stay empty.
void TGClass_UserPalette::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  const auto ensureOne = [](auto* palette, auto checkName) {
    // A palette that already has items is not touched, so the sort IDs it was loaded with are
    // kept. Renumbering happens just after the first entry has been added to an empty one.
    if (!palette || palette->ItemCount() != 0) return;
    (palette->*checkName)();
    palette->SetSortIDsByOrder();
  };
  ensureOne(SignPalette(), &TGClass_GraphicSignPalette::CheckMinOneSign);
  ensureOne(LinePalette(), &TGClass_LinePalette::CheckMinOneLine);
  ensureOne(FontPalette(), &TGClass_FontPalette::CheckMinOneFont);
  ensureOne(SymbolPalette(), &TGClass_SymbolPalette::CheckMinOneSymbol);
}

void TGClass_UserPalette::SaveChanges() { SaveQuarloClassToFile(PaletteFileName); }

// The one mapping from style to sub-palette, on which the count and name methods below rest. A
// further user style needs a case here and also in DrawCell and SignStyleAvailable.
TG_Quarlo* TGClass_UserPalette::SubPalette(TSignStyle ASgnStyle) const {
  switch (ASgnStyle) {
    case sbsUsrFill: return SignPalette();
    case sbsUsrLine: return LinePalette();
    case sbsUsrFont: return FontPalette();
    case sbsUsrSymb: return SymbolPalette();
    case sbsUsrColor: return ColorPalette();
    default: return nullptr;
  }
}

int TGClass_UserPalette::PaletteCount(TSignStyle ASgnStyle) const {
  const TG_Quarlo* p = SubPalette(ASgnStyle);
  return p ? p->Count() : 0;
}

// Names are appended in palette order and List is not cleared, so a caller can put entries of its
// own in front. A style without a sub-palette adds nothing.
void TGClass_UserPalette::GetPaletteEntryNames(TSignStyle ASgnStyle, TStringList& List) const {
  TG_Quarlo* p = SubPalette(ASgnStyle);
  if (!p) return;
  for (int i = 0; i < p->Count(); ++i) List.Add(p->CollectionItemName(i));
}

QString TGClass_UserPalette::GetEntryNameByIdx(TSignStyle ASgnStyle, int Index) const {
  TG_Quarlo* p = SubPalette(ASgnStyle);
  if (!p || Index < 0 || Index >= p->Count()) return {};
  return p->CollectionItemName(Index);
}

int TGClass_UserPalette::GetEntryIndexByName(TSignStyle ASgnStyle, const QString& AName) const {
  TG_Quarlo* p = SubPalette(ASgnStyle);
  return p ? p->CollectionItemIndexByName(AName, true) : -1;
}

// The painting code finds just libraries that are already loaded, so this has to run before cells
// or elements using the palette are drawn. A registry that does not exist is passed over, and its
// libraries are then not loaded by this call.
void TGClass_UserPalette::CheckLoadSgnSymTabs() {
  if (TSGN_SgnReg* signs = SignRegistry()) {
    for (TGClass_NamedGraphicSign* entry : ItemsOf<TGClass_NamedGraphicSign>(SignPalette()))
      if (TGClass_GraphicSign* sign = entry->GraphicSign())
        signs->LoadSignLib(sign->SignDefs()->SignTab(), true);
  }
  if (TSGN_SymReg* symbols = SymbolRegistry()) {
    for (TGClass_NamedSymbol* entry : ItemsOf<TGClass_NamedSymbol>(SymbolPalette()))
      if (TGClass_GraphicSymbol* symbol = entry->Symbol())
        symbols->LoadSymbolLib(symbol->SymbolDefs()->SymbTab(), true);
  }
}

// The selected index applies to each sub-palette alike: with 3 selected, this gives the fourth
// fill, and SelectedLine gives the fourth line. The sub-palettes can differ in length, so one may
// have an entry where another has none.
TGClass_GraphicSign* TGClass_UserPalette::SelectedGraphicSign() const {
  return QuarloDynCast<TGClass_GraphicSign>(EntryObject(SignPalette(), SelectedPaletteEntry()));
}

TColorRef TGClass_UserPalette::SelectedColor() const {
  const int i = SelectedPaletteEntry();
  TGClass_ColorPalette* colors = ColorPalette();
  // Colours are values and not owned objects, so EntryObject does not serve here and both bounds
  // are checked directly.
  return colors && i >= 0 && i < colors->Count() ? colors->GetColor(i) : kWhite;
}

TGClass_Line* TGClass_UserPalette::SelectedLine() const {
  return QuarloDynCast<TGClass_Line>(EntryObject(LinePalette(), SelectedPaletteEntry()));
}

TGClass_Font* TGClass_UserPalette::SelectedFont() const {
  return QuarloDynCast<TGClass_Font>(EntryObject(FontPalette(), SelectedPaletteEntry()));
}

TGClass_GraphicSymbol* TGClass_UserPalette::SelectedSymbol() const {
  return QuarloDynCast<TGClass_GraphicSymbol>(EntryObject(SymbolPalette(), SelectedPaletteEntry()));
}

bool TGClass_UserPalette::SelectedGraphicSignToSign(TGClass_GraphicSign* DestSign,
                                                    quint8 ObjType) const {
  TGClass_GraphicSign* selected = SelectedGraphicSign();
  if (!selected || !DestSign) return false;
  bool result = false;
  // A symbol element does not take over a library pattern, but the colour flags below still apply
  // to it. With a vector sign and only AssignBackColor set, it receives the back colour and
  // transparency, keeps its sign colour and the result is true. With both flags off nothing
  // changes and the result is false.
  if (!(ObjType == kPaletteSymbolElementKind && selected->HasVectorSign())) {
    DestSign->SignDefs()->AssignClass(selected->SignDefs());
    DestSign->Colors()->SetPenWidth(selected->Colors()->PenWidth());
    result = true;
  }
  if (AssignBackColor() || AssignSignColor()) {
    TGClass_SignColors* dest = DestSign->Colors();
    // Marks the colours as the element's own before single ones are replaced; a colour whose flag
    // is off keeps its previous value.
    dest->SetUserDefined(true);
    if (AssignBackColor()) {
      dest->SetBackColor(selected->Colors()->BackColor());
      // Transparency belongs to the background and is taken with it, not with the sign colour.
      dest->SetTransparent(selected->Colors()->Transparent());
    }
    if (AssignSignColor()) dest->SetSignColor(selected->Colors()->SignColor());
    result = true;
  }
  return result;
}

// ---------------------------------------------------------------------------------------

TGClass_UserPalette* TGRF_UserPalettesREG::Palette(int Index) const {
  return Index >= 0 && Index < Count() ? FPalettes[size_t(Index)].get() : nullptr;
}

// Adds to FPalettes without clearing it, so it expects a fresh registry, as InitUserPalettes gives
// it. FActive is set at the very end, so ActiveUserPalette returns nullptr while the files are
// being read.
void TGRF_UserPalettesREG::LoadPalettes(const QString& SearchPath, const QString& ActivePal) {
  TGClass_UserPalette* active = nullptr;
  if (!SearchPath.isEmpty()) {
    TStringList files;
    try {
      FindFiles(SearchPath, QStringLiteral("*.PAL"), files, false);
    } catch (const std::exception&) {
      files.Clear();  // a folder that cannot be searched gives no palettes
    }
    for (int i = 0; i < files.Count(); ++i) {
      TQuarloPtr<TGClass_UserPalette> palette = TGClass_UserPalette::CreateRoot();
      // Set before loading, since SaveChanges writes back to this name.
      palette->PaletteFileName = files[i];
      try {
        palette->LoadQuarloClassFromFile(files[i], true);
        palette->CheckLoadSgnSymTabs();
      } catch (const std::exception&) {
        // The palette has not been handed to the registry yet, so leaving the iteration also
        // releases it.
        continue;  // an unreadable palette is skipped
      }
      // Case is ignored by Unicode folding, the same on every machine: the setting must
      // find its palette also where the user's locale folds "i" otherwise.
      if (palette->PaletteName().compare(ActivePal, Qt::CaseInsensitive) == 0) active = palette.get();
      // Moving hands over ownership but leaves the object where it is, so the pointer kept in
      // active stays valid, also when the vector grows.
      FPalettes.push_back(std::move(palette));
    }
  }
  if (FPalettes.empty()) {
    TQuarloPtr<TGClass_UserPalette> palette = TGClass_UserPalette::CreateRoot();
    // The name is joined without adding a separator, so SearchPath has to bring its own. Nothing
    // is written here; the file comes into being when SaveChanges is called.
    palette->PaletteFileName = SearchPath + QStringLiteral("USER.PAL");
    FPalettes.push_back(std::move(palette));
  }
  // The fallback above guarantees at least one palette, so front() is valid. FActive does not own
  // its palette and is valid as long as FPalettes holds it.
  FActive = active ? active : FPalettes.front().get();
}

void TGRF_UserPalettesREG::DrawCell(TDeviceContext& Cnvs, TSignStyle SgnStyle,
                                    const QString& TheSgnTable, const QString& TheSymTable,
                                    const QString& TheColTable, int SgnIdx,
                                    bool UseDefaultVectorColor, const QRect& ARect) {
  // Stands outside the try block, so the context is restored after normal painting, after the
  // early return and after a swallowed exception.
  TCellStateGuard guard(Cnvs);
  // QRect::right() and bottom() give the last pixel inside, so the exclusive edges are computed
  // from the size. A rectangle at 10 with width 20 gives 10 to 30, and 11 to 29 after the
  // shrinking below.
  TCell c{ARect.left(), ARect.top(), ARect.left() + ARect.width(), ARect.top() + ARect.height()};
  try {
    Cnvs.FillRect(c.Left, c.Top, c.Right, c.Bottom, CreateSolidBrushValue(kWhite));
    c = TCell{c.Left + 1, c.Top + 1, c.Right - 1, c.Bottom - 1};
    // A cell 2 pixels wide or high has nothing left after the shrinking and stays white. Returning
    // here also means the helpers never see a negative index.
    if (SgnIdx < 0 || c.Right <= c.Left || c.Bottom <= c.Top) return;
    TGClass_UserPalette* user = ActiveUserPalette();
    switch (SgnStyle) {
      case sbsBitMap:
        PaintBrushStyle(Cnvs, c, SgnIdx);
        break;
      case sbsVector:
        PaintVectorSign(Cnvs, c, TheSgnTable, SgnIdx, UseDefaultVectorColor);
        break;
      case sbsSymbol: {
        TSGN_SymReg* reg = SymbolRegistry();
        // The count is checked before the position is turned into a number, because a position out
        // of range gives -1, which PaintTableSymbol would cast to an unsigned value.
        if (!reg || !reg->FindSymbolLib(TheSymTable) || SgnIdx >= reg->GetSymbolCount(TheSymTable))
          break;
        PaintTableSymbol(Cnvs, c, TheSymTable, reg->GetSymbolNumberByIndex(TheSymTable, SgnIdx));
        break;
      }
      case sbsColor:
      case sbsUniqueColor: {
        const TSGN_SgnReg* reg = SignRegistry();
        // Without a sign registry both styles fall back to the standard colours, and the table
        // name is then ignored.
        const TGClass_ColorPalette* table =
            reg ? (SgnStyle == sbsColor ? reg->GetColorTable(TheColTable)
                                        : reg->GetUniqueColorTable(TheColTable))
                : StdColorPalette();
        if (table && SgnIdx < table->Count()) PaintColor(Cnvs, c, table->GetColor(SgnIdx));
        break;
      }
      case sbsLine: {
        TGClass_PenStylePalette* pens = StdPenStylePalette();
        if (!pens || SgnIdx >= pens->Count()) break;
        auto line = TGClass_Line::CreateRoot();
        // The position in the pen style palette is itself the style value, and the check against
        // the count comes before the narrowing cast.
        line->SetStyle(quint8(SgnIdx));
        PaintLine(Cnvs, c, *line);
        break;
      }
      case sbsUsrFill:
        if (user)
          PaintPaletteFill(Cnvs, c, QuarloDynCast<TGClass_GraphicSign>(EntryObject(user->SignPalette(), SgnIdx)));
        break;
      case sbsUsrLine:
        if (auto* line = user ? QuarloDynCast<TGClass_Line>(EntryObject(user->LinePalette(), SgnIdx)) : nullptr)
          PaintLine(Cnvs, c, *line);
        break;
      case sbsUsrFont:
        // PaletteCount gives 0 when there is no font palette, so this test covers that case as
        // well. The entry's name serves as the sample text.
        if (user && SgnIdx < user->PaletteCount(sbsUsrFont))
          PaintPaletteFont(Cnvs, c, user->GetEntryNameByIdx(sbsUsrFont, SgnIdx),
                           QuarloDynCast<TGClass_Font>(EntryObject(user->FontPalette(), SgnIdx)));
        break;
      case sbsUsrSymb:
        if (auto* symbol = user ? QuarloDynCast<TGClass_GraphicSymbol>(EntryObject(user->SymbolPalette(), SgnIdx)) : nullptr)
          PaintSymbol(Cnvs, c, symbol);
        break;
      case sbsUsrColor:
        if (user && SgnIdx < user->ColorPalette()->Count())
          PaintColor(Cnvs, c, user->ColorPalette()->GetColor(SgnIdx));
        break;
      default:
        break;  // sbsNone, sbsFont, sbsCharSet: white
    }
  } catch (...) {
    // A cell that cannot be painted stays as far as it got.
  }
}

// ---------------------------------------------------------------------------------------

TGRF_UserPalettesREG* UserPaletteRegistry() { return State().Registry.get(); }

// Callers must not keep the pointer across FreeUserPalettes or a new InitUserPalettes, since both
// destroy the registry that owns the palette.
TGClass_UserPalette* ActiveUserPalette() {
  return State().Registry ? State().Registry->Active() : nullptr;
}

// Returns a reference through which callers also set the selection. Nothing is checked on writing;
// the Selected... methods deal with an index that does not fit.
int& SelectedPaletteEntry() { return State().Selected; }

void InitUserPalettes() {
  FreeUserPalettes();
  const QString directory = RegReadString(kSettingsKey, kSettingsSection, QStringLiteral("Directory"), QString());
  const QString active = RegReadString(kSettingsKey, kSettingsSection, QStringLiteral("Active"), QString());
  State().Registry = std::make_unique<TGRF_UserPalettesREG>();
  // The registry is stored before loading begins. Both library registries should exist by now, as
  // the palettes load the libraries they name during this call.
  State().Registry->LoadPalettes(directory, active);
}

void FreeUserPalettes() {
  // The selected index is kept, so after a new InitUserPalettes it applies to the newly active
  // palette.
  State().Registry.reset();
}

// For library styles the named library has to be loaded already; this check does not load it. A
// style without a case is not available, and SignStyleCount therefore gives 0 for it.
bool SignStyleAvailable(TSignStyle Style, const QString& SignTable, const QString& SymbTable) {
  switch (Style) {
    case sbsBitMap:
    case sbsColor:
    case sbsLine:
      return true;
    case sbsVector:
      return SignRegistry() && SignRegistry()->FindSignLib(SignTable);
    case sbsSymbol:
      return SymbolRegistry() && SymbolRegistry()->FindSymbolLib(SymbTable);
    case sbsUsrFill:
    case sbsUsrLine:
    case sbsUsrFont:
    case sbsUsrSymb:
    case sbsUsrColor:
      return ActiveUserPalette() != nullptr;
    default:
      return false;
  }
}

int SignStyleCount(TSignStyle Style, const QString& SignTable, const QString& SymbTable,
                   const QString& ColrTable) {
  // This check also protects the code below: it ensures that the sign registry, symbol registry or
  // active palette exists for the styles that use it without a test of their own.
  if (!SignStyleAvailable(Style, SignTable, SymbTable)) return 0;
  switch (Style) {
    case sbsBitMap:
      return StdBrushStylePalette() ? StdBrushStylePalette()->Count() : 0;
    case sbsLine:
      return StdPenStylePalette() ? StdPenStylePalette()->Count() : 0;
    case sbsVector:
      return SignRegistry()->GetSignCount(SignTable);
    case sbsSymbol:
      return SymbolRegistry()->GetSymbolCount(SymbTable);
    case sbsColor:
      // The colour style is available even without a sign registry, so the registry is tested
      // here, with the same fallback to the standard colours as in DrawCell.
      return SignRegistry() ? SignRegistry()->GetColorCount(ColrTable)
                            : (StdColorPalette() ? StdColorPalette()->Count() : 0);
    default:
      // Just the five user palette styles get this far, since the other styles without a case were
      // turned away by the availability check.
      return ActiveUserPalette()->PaletteCount(Style);
  }
}
