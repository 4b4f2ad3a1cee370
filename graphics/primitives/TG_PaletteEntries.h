#pragma once
// The named sub-palettes of a user palette: collections of named fills, lines, fonts and
// symbols. Every entry has a name and one owned object of its kind; renaming to an empty name
// stores "untitled", and an entry without a name shows the name of its kind ("Fill", "Line
// type", "Font"; a symbol entry shows nothing). A loaded palette is never empty: the end of
// every load adds an "untitled" entry when it holds none and numbers the entries' sort ids
// 1..n in stored order; deleting stops at one entry. A new palette starts empty (the user
// palette's stored form and its painting of empty cells rely on that); whoever fills one
// calls the ensure-one operation afterwards. The colour
// sub-palette is the named colour palette of TG_Colors.h.

#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_Symbol.h"
#include "objectmodel/Quarlo.Declare.h"

#define QUARLO_NAMED_ENTRY_OPERATIONS                              \
 public:                                                           \
  void InitHelp() override;                                        \
  QString GetUserClassName() override;                             \
  void SetUserClassName(const QString& AName) override;            \
  qint32 GetImageIndex() override;

class TGClass_NamedGraphicSign : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NamedGraphicSign, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, EntryName),
                    (Child, 2, GraphicSign, TGClass_GraphicSign))
  QUARLO_NAMED_ENTRY_OPERATIONS
  // The sign's definitions and colours.
  void TreeViewUI_CreateChildNodes() override;
 protected:
  TGClass_NamedGraphicSign() = default;
};

class TGClass_NamedLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NamedLine, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, EntryName),
                    (Child, 2, Line, TGClass_Line))
  QUARLO_NAMED_ENTRY_OPERATIONS
 protected:
  TGClass_NamedLine() = default;
};

class TGClass_NamedFont : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NamedFont, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, EntryName),
                    (Child, 2, Font, TGClass_Font))
  QUARLO_NAMED_ENTRY_OPERATIONS
 protected:
  TGClass_NamedFont() = default;
};

class TGClass_NamedSymbol : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NamedSymbol, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, EntryName),
                    (Child, 2, Symbol, TGClass_GraphicSymbol))
  QUARLO_NAMED_ENTRY_OPERATIONS
  // The symbol's definition and its sign outline.
  void TreeViewUI_CreateChildNodes() override;
 protected:
  TGClass_NamedSymbol() = default;
};

#undef QUARLO_NAMED_ENTRY_OPERATIONS

#define QUARLO_NAMED_PALETTE_OPERATIONS(EntryClass, AddName, CheckName) \
 public:                                                              \
  void InitHelp() override;                                           \
  /* At the end of the construction and of every load: never empty, sort ids 1..n. */ \
  void AfterInitClass() override;                                     \
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override; \
  /* Adds an entry named "untitled" (current language) when there is none. */ \
  void CheckName();                                                   \
  QString GetUserClassName() override;                                \
  qint32 GetImageIndex() override;                                    \
  EntryClass* AddName(const QString& AName);                          \
  /* The entry at the 0-based Index; nullptr when there is none. */   \
  EntryClass* Entry(int Index) const;

class TGClass_GraphicSignPalette : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicSignPalette, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_NamedGraphicSign, tcfb_allbuttons))
  QUARLO_NAMED_PALETTE_OPERATIONS(TGClass_NamedGraphicSign, AddGraphicSign, CheckMinOneSign)
 protected:
  TGClass_GraphicSignPalette() = default;
};

class TGClass_LinePalette : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LinePalette, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_NamedLine, tcfb_allbuttons))
  QUARLO_NAMED_PALETTE_OPERATIONS(TGClass_NamedLine, AddLine, CheckMinOneLine)
 protected:
  TGClass_LinePalette() = default;
};

class TGClass_FontPalette : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FontPalette, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_NamedFont, tcfb_allbuttons))
  QUARLO_NAMED_PALETTE_OPERATIONS(TGClass_NamedFont, AddFont, CheckMinOneFont)
 protected:
  TGClass_FontPalette() = default;
};

class TGClass_SymbolPalette : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SymbolPalette, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_NamedSymbol, tcfb_allbuttons))
  QUARLO_NAMED_PALETTE_OPERATIONS(TGClass_NamedSymbol, AddSymbol, CheckMinOneSymbol)
 protected:
  TGClass_SymbolPalette() = default;
};

#undef QUARLO_NAMED_PALETTE_OPERATIONS
