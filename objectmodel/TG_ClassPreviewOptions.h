#pragma once
// Options of a class's preview drawing (TG_Quarlo::DrawClassEditPreview): the class edit
// panel asks for the edit preview; a graphic asks for the graphic form. Stored nowhere.

#include <QtGlobal>
#include <initializer_list>

enum TTG_ClassPreviewOption : quint8 { tgcpro_EditPreview, tgcpro_Graphic };

// A set of preview options: bit n for the option with ordinal n.
struct TTG_ClassPreviewOptions {
  constexpr TTG_ClassPreviewOptions() = default;
  constexpr TTG_ClassPreviewOptions(std::initializer_list<TTG_ClassPreviewOption> options) {
    for (TTG_ClassPreviewOption o : options) Bits = quint8(Bits | (1u << o));
  }
  constexpr bool Contains(TTG_ClassPreviewOption o) const { return Bits & (1u << o); }
  constexpr bool operator==(const TTG_ClassPreviewOptions&) const = default;

  quint8 Bits = 0;
};
