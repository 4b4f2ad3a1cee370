#include "graphics/primitives/TG_PaletteEntries.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 kMsgUntitled = 1042;
constexpr qint32 kPaletteHelp = 3231;
constexpr qint32 kEntryImage = 86;
constexpr qint32 kPaletteImage = 85;

QString EntryUserName(const QString& Name) { return Name.isEmpty() ? ResStr(kMsgUntitled) : Name; }
}  // namespace

#define QUARLO_NAMED_ENTRY_BODIES(Cls)                                                  \
  void Cls::InitHelp() {                                                                \
    TG_Quarlo::InitHelp();                                                              \
    SetHelpClassID(kPaletteHelp);                                                       \
  }                                                                                     \
  QString Cls::GetUserClassName() { return EntryUserName(EntryName()); }                \
  void Cls::SetUserClassName(const QString& AName) { SetEntryName(EntryUserName(AName)); } \
  qint32 Cls::GetImageIndex() { return kEntryImage; }

QUARLO_NAMED_ENTRY_BODIES(TGClass_NamedGraphicSign)
QUARLO_NAMED_ENTRY_BODIES(TGClass_NamedLine)
QUARLO_NAMED_ENTRY_BODIES(TGClass_NamedFont)
QUARLO_NAMED_ENTRY_BODIES(TGClass_NamedSymbol)

#define QUARLO_NAMED_PALETTE_BODIES(Cls, EntryClass, AddName, NameMsg)                  \
  void Cls::InitHelp() {                                                                \
    TG_Quarlo::InitHelp();                                                              \
    SetHelpClassID(kPaletteHelp);                                                       \
  }                                                                                     \
  QString Cls::GetUserClassName() { return ResStr(NameMsg); }                           \
  qint32 Cls::GetImageIndex() { return kPaletteImage; }                                 \
  EntryClass* Cls::AddName(const QString& AName) {                                      \
    auto* entry = AddItemOf<EntryClass>(this);                                          \
    entry->SetEntryName(AName);                                                         \
    return entry;                                                                       \
  }                                                                                     \
  EntryClass* Cls::Entry(int Index) const {                                             \
    return QuarloDynCast<EntryClass>(CollectionItemClass(Index));                       \
  }

QUARLO_NAMED_PALETTE_BODIES(TGClass_GraphicSignPalette, TGClass_NamedGraphicSign, AddGraphicSign, 3085)
QUARLO_NAMED_PALETTE_BODIES(TGClass_LinePalette, TGClass_NamedLine, AddLine, 1027)
QUARLO_NAMED_PALETTE_BODIES(TGClass_FontPalette, TGClass_NamedFont, AddFont, 3261)
QUARLO_NAMED_PALETTE_BODIES(TGClass_SymbolPalette, TGClass_NamedSymbol, AddSymbol, 2557)
