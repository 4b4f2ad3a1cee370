/*
 * Supplies the shared behaviour of the named palette entries and of the collections that hold
 * them. Two macros generate most bodies, one for the entries and one for the palettes, so the four
 * kinds differ mainly in the arguments of their lines; the help set-up and child nodes of the
 * entries are written out by hand. Signs and symbols also hand their help id to the inner objects
 * that they show as child nodes.
 */
#include "graphics/primitives/TG_PaletteEntries.h"

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 kMsgUntitled = 1042;
constexpr quint16 kMsgDoubleClickHint = 3256;  // "Double-click on an entry to edit properties"
constexpr qint32 kPaletteHelp = 3231;

// The stored name for a new name: "untitled" for an empty one.
QString StoredEntryName(const QString& Name) { return Name.isEmpty() ? ResStr(kMsgUntitled) : Name; }
// The shown name: the stored one, else the name of the kind (message EmptyMsg; 0: nothing).
QString ShownEntryName(const QString& Name, quint16 EmptyMsg) {
  // A stored name wins. The fallback matters because StoredEntryName is applied by
  // SetUserClassName and not by AddName, which passes its text on unchanged.
  if (!Name.isEmpty()) return Name;
  return EmptyMsg ? ResStr(EmptyMsg) : QString();
}
void SetHelpOn(TG_Quarlo* Object) {
  // Null is skipped, so callers can pass child objects without testing them.
  if (Object) Object->SetHelpClassID(kPaletteHelp);
}
}  // namespace

// EmptyMsg is the message shown for an entry without a name, Image its image index. Renaming and
// showing use different fallbacks: an entry renamed to nothing stores the untitled text, whereas
// one whose stored name is empty shows EmptyMsg, or an empty string where EmptyMsg is 0, as for
// symbols.
#define QUARLO_NAMED_ENTRY_BODIES(Cls, EmptyMsg, Image)                                          \
  QString Cls::GetUserClassName() { return ShownEntryName(EntryName(), EmptyMsg); }             \
  void Cls::SetUserClassName(const QString& AName) { SetEntryName(StoredEntryName(AName)); }    \
  qint32 Cls::GetImageIndex() { return Image; }

QUARLO_NAMED_ENTRY_BODIES(TGClass_NamedGraphicSign, 1561, 84)
QUARLO_NAMED_ENTRY_BODIES(TGClass_NamedLine, 1025, 87)
QUARLO_NAMED_ENTRY_BODIES(TGClass_NamedFont, 1022, 26)
QUARLO_NAMED_ENTRY_BODIES(TGClass_NamedSymbol, 0, 19)

void TGClass_NamedGraphicSign::InitHelp() {
  TG_Quarlo::InitHelp();
  // Set after the inherited InitHelp, so this id is the one that stays.
  SetHelpClassID(kPaletteHelp);
  if (TGClass_GraphicSign* sign = GraphicSign()) {
    SetHelpOn(sign->SignDefs());
    SetHelpOn(sign->Colors());
  }
}
void TGClass_NamedLine::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(kPaletteHelp);
}
void TGClass_NamedFont::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(kPaletteHelp);
}
void TGClass_NamedSymbol::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(kPaletteHelp);
  if (TGClass_GraphicSymbol* symbol = Symbol()) {
    SetHelpOn(symbol->SymbolDefs());
    SetHelpOn(symbol->SignOutLine());
  }
}

void TGClass_NamedGraphicSign::TreeViewUI_CreateChildNodes() {
  TGClass_GraphicSign* sign = GraphicSign();
  if (!sign) return;
  if (sign->SignDefs()) TreeViewUI_AddChildClass(sign->SignDefs());
  if (sign->Colors()) TreeViewUI_AddChildClass(sign->Colors());
}

void TGClass_NamedSymbol::TreeViewUI_CreateChildNodes() {
  TGClass_GraphicSymbol* symbol = Symbol();
  // Without a symbol there are no child nodes. The two parts below are the same ones that InitHelp
  // gives the help id.
  if (!symbol) return;
  if (symbol->SymbolDefs()) TreeViewUI_AddChildClass(symbol->SymbolDefs());
  if (symbol->SignOutLine()) TreeViewUI_AddChildClass(symbol->SignOutLine());
}

// AddName and CheckName are macro parameters: for TGClass_LinePalette the methods come out as
// AddLine and CheckMinOneLine. In AfterInitClass the check has to run before SetSortIDsByOrder, or
// an entry added by it would miss its number. MinItemCount 1 carries the same rule over to the
// collection's options.
#define QUARLO_NAMED_PALETTE_BODIES(Cls, EntryClass, AddName, CheckName, NameMsg, Image)  \
  void Cls::InitHelp() {                                                                \
    TG_Quarlo::InitHelp();                                                              \
    SetHelpClassID(kPaletteHelp);                                                       \
  }                                                                                     \
  void Cls::AfterInitClass() {                                                          \
    TG_Quarlo::AfterInitClass();                                                        \
    CheckName();                                                                        \
    SetSortIDsByOrder();                                                                \
  }                                                                                     \
  void Cls::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {             \
    TG_Quarlo::GetCollectionClassInfo(CollectionOptions);                               \
    CollectionOptions.HintRes = kMsgDoubleClickHint;                                    \
    CollectionOptions.MinItemCount = 1;                                                 \
  }                                                                                     \
  void Cls::CheckName() {                                                               \
    if (ItemCount() == 0) AddName(ResStr(kMsgUntitled));                                \
  }                                                                                     \
  QString Cls::GetUserClassName() { return ResStr(NameMsg); }                           \
  qint32 Cls::GetImageIndex() { return Image; }                                         \
  EntryClass* Cls::AddName(const QString& AName) {                                      \
    auto* entry = AddItemOf<EntryClass>(this);                                          \
    entry->SetEntryName(AName);                                                         \
    return entry;                                                                       \
  }                                                                                     \
  EntryClass* Cls::Entry(int Index) const {                                             \
    return QuarloDynCast<EntryClass>(CollectionItemClass(Index));                       \
  }

// After the two classes come the names of the add and check methods, the message with the
// palette's own name and its image index. The method names must match those given to the
// declaration macro in the header, or the definitions have no declared method to belong to.
QUARLO_NAMED_PALETTE_BODIES(TGClass_GraphicSignPalette, TGClass_NamedGraphicSign, AddGraphicSign, CheckMinOneSign, 1172, 30)
QUARLO_NAMED_PALETTE_BODIES(TGClass_LinePalette, TGClass_NamedLine, AddLine, CheckMinOneLine, 1164, 31)
QUARLO_NAMED_PALETTE_BODIES(TGClass_FontPalette, TGClass_NamedFont, AddFont, CheckMinOneFont, 3261, 88)
QUARLO_NAMED_PALETTE_BODIES(TGClass_SymbolPalette, TGClass_NamedSymbol, AddSymbol, CheckMinOneSymbol, 2557, 32)
