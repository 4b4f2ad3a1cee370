#pragma once
// Copy and paste of persistent objects. The clipboard carries the object record of the
// copied object as the class stream writes it (no header) under a private MIME type; a
// content that is longer than the record has trailing zero bytes, which the reader ignores.
// Paste operations are described per object (GetClipboardInfo) and carried out by the
// object (ExecutePasteFromClipboard). Without a GUI application there is no clipboard:
// copying does nothing and the clipboard reads as empty.

#include <QString>
#include <initializer_list>

#include "objectmodel/TG_OBJ.h"

#include "objectmodel/Quarlo.CollectionOptions.h"

// The paste operations, by ordinal.
enum TClipInsertOption : quint8 {
  tclpo_CopyClass,
  tclpo_PasteClass,
  tclpo_ReplaceItems,
  tclpo_AddItems,
  tclpo_AddNewElement,
  tclpo_InsertNewElement,
  tclpo_DeleteElement,
  tclpo_ExpandElement,
  tclpo_CollapseElement,
};

// A set of paste operations, stored as 16 bits: bit n for the operation with ordinal n.
class TClipInsertOptions {
 public:
  constexpr TClipInsertOptions() = default;
  constexpr TClipInsertOptions(std::initializer_list<TClipInsertOption> options) {
    for (TClipInsertOption o : options) Include(o);
  }
  static constexpr TClipInsertOptions FromBits(quint16 bits) {
    TClipInsertOptions s;
    s.FBits = bits;
    return s;
  }
  constexpr quint16 Bits() const { return FBits; }
  constexpr bool Contains(TClipInsertOption o) const { return FBits & Bit(o); }
  constexpr void Include(TClipInsertOption o) { FBits = quint16(FBits | Bit(o)); }
  constexpr void Exclude(TClipInsertOption o) { FBits = quint16(FBits & ~Bit(o)); }
  constexpr bool operator==(const TClipInsertOptions&) const = default;

 private:
  static constexpr quint16 Bit(TClipInsertOption o) { return quint16(1u << o); }
  quint16 FBits = 0;
};

// What an object offers when the clipboard holds an object of a given class.
struct TTG_ClipboardInfo {
  TClipInsertOptions ClipboardInfo;
  quint16 ClassChangeMsg = 0;  // change code when the object itself changes (0: none)
  quint16 ItemsChangeMsg = 0;  // change code when the affected collection changes (0: none)
  QString ItemClassName;       // user-visible class name of what is pasted
};

// Nothing can be pasted into the object and no change is announced.
inline void NoClipboardFormat(TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = TClipInsertOptions();
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = 0;
}

// The clipboard format of class streams.
inline constexpr quint16 QuarloClipboardFormat = 0xC0A1;
// The MIME type under which a clipboard format travels.
QString ClipboardFormatMimeType(quint16 AFormat);
bool IsClipboardFormatAvailable(quint16 AFormat);

// Puts the whole content of S on the clipboard under AFormat. SingleClipboardCopy: the
// clipboard holds nothing else afterwards; otherwise the formats already there are kept.
void CopyToClipboardFormat(const TQuarloStream& S, quint16 AFormat, bool SingleClipboardCopy);
// Replaces the content of S with the clipboard's content of AFormat (position 0); S stays
// unchanged when the clipboard does not hold AFormat.
void PasteFromClipboardFormat(TQuarloStream& S, quint16 AFormat);

// The registered, built class of the object on the clipboard; nullptr when the clipboard
// holds none or its content does not start with an object record.
TG_QuarloClass GetClipboardQuarloClass();
// A new object read from the clipboard (owned by the caller) with number 0; nullptr when
// the clipboard holds no object of a registered, built class. A content that does not
// start with an object record, or a damaged record, raises EQuarloError 1631.
TQuarloPtr<TG_Quarlo> PasteQuarloClassFromClipboard();
