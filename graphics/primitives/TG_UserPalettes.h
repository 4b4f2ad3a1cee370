#pragma once
// User palettes: files "*.PAL" of the user's favourite fills, colours, lines, fonts and
// symbols. All palette files of one folder are loaded into a process-wide registry, one of
// them is the active palette, and graphic elements take their properties from the entry
// selected in each of its sub-palettes. The registry also paints the cells of the sign and
// palette choosers (TG_SignBox.h, TG_GDIComboBox.h): one cell per sign style.

#include <QRect>
#include <memory>
#include <vector>

#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_PaletteEntries.h"
#include "objectmodel/Quarlo.Streams.h"

class TStringList;
class TWO_System;

// The kind of entry a chooser shows.
enum TSignStyle : quint8 {
  sbsNone,
  sbsBitMap,       // brush styles
  sbsVector,       // signs of a sign library
  sbsSymbol,       // symbols of a symbol library
  sbsColor,        // colour table
  sbsLine,         // pen styles
  sbsFont,         // font families
  sbsUsrFill,      // user palette: fills
  sbsUsrLine,      // user palette: lines
  sbsUsrFont,      // user palette: fonts
  sbsUsrSymb,      // user palette: symbols
  sbsUniqueColor,  // colour table, each colour once
  sbsUsrColor,     // user palette: colours
  sbsCharSet       // scripts of a font
};

// The element kind of symbol elements, as SelectedGraphicSignToSign is told it.
inline constexpr quint8 kPaletteSymbolElementKind = 38;

inline constexpr quint16 QX_UserPaletteEarlierFormat = 30161;  // earlier palette format (%s, %d.%d)

class TGClass_UserPalette;
class TQuarloStream;
// The load of palettes in the earlier object format, installed by the library that converts
// them (the graphic documents, when they register their classes). It reads the stream from
// its start and gives APalette the converted palette, or raises and leaves it as it was.
using TLegacyUserPaletteLoader = void (*)(TGClass_UserPalette& APalette, TQuarloStream& S);
void SetLegacyUserPaletteLoader(TLegacyUserPaletteLoader ALoader);
TLegacyUserPaletteLoader LegacyUserPaletteLoader();

class TGClass_UserPalette : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_UserPalette, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, PaletteName),
                    (Child, 2, SignPalette, TGClass_GraphicSignPalette, 1),
                    (Child, 3, ColorPalette, TGClass_ColorPalette, 2),
                    (Child, 4, LinePalette, TGClass_LinePalette, 3),
                    (Child, 5, FontPalette, TGClass_FontPalette, 4),
                    (Child, 6, SymbolPalette, TGClass_SymbolPalette, 5),
                    (Bool, 7, AssignBackColor, true),
                    (Bool, 8, AssignSignColor, true),
                    (Bool, 9, AssignSymbolOutLine, true))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // Major version 3 and above: texts as UTF-16; 2: 8-bit texts (stream text mode 0 while
  // reading); 1 and below: the earlier object format, through the installed converter, and
  // refused with 30161 without one. The stream text mode is 3 afterwards, also after a
  // failure.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  // The named sub-palettes each hold an entry after the construction and after every load
  // (also those its stored form left out): so a default palette stores, loads and stores the
  // same bytes.
  void AfterInitClass() override;

  // The file the palette was loaded from or is saved to (not stored).
  QString PaletteFileName;
  // Writes the palette as a class stream to PaletteFileName.
  void SaveChanges();

  // --- sub-palettes by sign style (sbsUsrFill, sbsUsrLine, sbsUsrFont, sbsUsrSymb,
  // sbsUsrColor); every other style has none
  TG_Quarlo* SubPalette(TSignStyle ASgnStyle) const;
  int PaletteCount(TSignStyle ASgnStyle) const;
  void GetPaletteEntryNames(TSignStyle ASgnStyle, TStringList& List) const;
  QString GetEntryNameByIdx(TSignStyle ASgnStyle, int Index) const;
  // Case ignored (A to Z); -1 when absent or without a sub-palette.
  int GetEntryIndexByName(TSignStyle ASgnStyle, const QString& AName) const;

  // Loads every sign and symbol library the entries name into the registries, through
  // their checked look-up in the system library folder only.
  void CheckLoadSgnSymTabs();

  // The objects of the selected entries (SelectedPaletteEntry); nullptr (white for the
  // colour) when there is no such entry.
  TGClass_GraphicSign* SelectedGraphicSign() const;
  TColorRef SelectedColor() const;
  TGClass_Line* SelectedLine() const;
  TGClass_Font* SelectedFont() const;
  TGClass_GraphicSymbol* SelectedSymbol() const;
  // Copies the selected fill into DestSign as the Assign flags say; true when anything
  // was taken.
  bool SelectedGraphicSignToSign(TGClass_GraphicSign* DestSign, quint8 ObjType) const;

 protected:
  TGClass_UserPalette() = default;
};

// The registry of the loaded palettes.
class TGRF_UserPalettesREG {
 public:
  TGRF_UserPalettesREG() = default;
  TGRF_UserPalettesREG(const TGRF_UserPalettesREG&) = delete;
  TGRF_UserPalettesREG& operator=(const TGRF_UserPalettesREG&) = delete;

  // Loads every "*.PAL" of SearchPath in sorted order (a file that fails is skipped); with
  // none loaded, one empty palette SearchPath + "USER.PAL". The palette whose PaletteName
  // equals ActivePal (case ignored; the last such) becomes active, else the first.
  void LoadPalettes(const QString& SearchPath, const QString& ActivePal);
  int Count() const { return int(FPalettes.size()); }
  TGClass_UserPalette* Palette(int Index) const;
  // The active palette chosen by LoadPalettes; nullptr before.
  TGClass_UserPalette* Active() const { return FActive; }

  // Paints one chooser cell (see the documentation of the user palettes): white first, then
  // entry SgnIdx of the style inside ARect shrunk by 1 pixel. An index outside the style's
  // list, a library that is not loaded and the styles sbsNone, sbsFont and sbsCharSet leave
  // the cell white; a failure while painting is swallowed.
  static void DrawCell(TDeviceContext& Cnvs, TSignStyle SgnStyle, const QString& TheSgnTable,
                       const QString& TheSymTable, const QString& TheColTable, int SgnIdx,
                       bool UseDefaultVectorColor, const QRect& ARect);

 private:
  std::vector<TQuarloPtr<TGClass_UserPalette>> FPalettes;
  TGClass_UserPalette* FActive = nullptr;
};

// The process-wide registry; nullptr outside InitUserPalettes .. FreeUserPalettes.
TGRF_UserPalettesREG* UserPaletteRegistry();
// The active palette (owned by the registry); nullptr without a registry.
TGClass_UserPalette* ActiveUserPalette();
// The index of the selected entry inside each sub-palette of the active palette (start 0).
int& SelectedPaletteEntry();
// Reads "Directory" and "Active" ("ChildWindows\GRFMAIN", "UserPalOpt"), creates the
// registry and loads the palettes; a registry that exists is freed first.
void InitUserPalettes();
void FreeUserPalettes();

// The number of entries a sign style offers and whether it is available (see the entry
// table of the sign box); shared by the choosers.
bool SignStyleAvailable(TSignStyle Style, const QString& SignTable, const QString& SymbTable);
int SignStyleCount(TSignStyle Style, const QString& SignTable, const QString& SymbTable,
                   const QString& ColrTable);
