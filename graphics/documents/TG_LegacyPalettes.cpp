/*
 * Converts the old user palettes into the current palette object, either from an old object
 * already in memory or from a stream. For fill signs, lines, fonts and symbols alike, the
 * conversion empties the target list, appends the entries of the first old palette if there is
 * one, and lets the list make sure of its minimum. The stream path runs that conversion on a fresh
 * palette and hands the result to the caller's palette at the very end, so a failed read does not
 * touch it.
 */
#include "graphics/documents/TG_LegacyGraphic.h"

#include "graphics/primitives/TG_PaletteEntries.h"
#include "graphics/primitives/TG_UserPalettes.h"
#include "legacy/Quarlo.LegacyGraphicRecords.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 kMsgUntitled = 1042;

// Gathers the elements that are of class T, in stored order; elements of another class are passed
// over, and a null collection gives an empty list. The pointers are borrowed, so the collection
// must outlive the result.
template <class T>
QList<T*> ItemsOfColl(const TColl* AColl) {
  QList<T*> out;
  if (!AColl) return out;
  for (int i = 0; i < AColl->Count(); ++i)
    if (T* item = AColl->AtAs<T>(i)) out.append(item);
  return out;
}

}  // namespace

// --- user palettes ----------------------------------------------------------------------

void AssignLegacyUserPalettes(const TPALO_UserPals& AOld, TGClass_UserPalette& APalette) {
  APalette.SetPaletteName(QStringLiteral("USER"));
  const QString untitled = ResStr(kMsgUntitled);
  TGClass_GraphicSignPalette* signs = APalette.SignPalette();
  while (signs->Count() > 0) signs->AtFree(0);
  if (TPALO_UsrFillPal* pal = AOld.GetFillPal(0))
    for (TPALO_UsrFillEntry* e : ItemsOfColl<TPALO_UsrFillEntry>(pal->Signaturen()))
      AssignLegacyFillParam(e->FillParam, *signs->AddGraphicSign(untitled)->GraphicSign());
  // Has to follow the loop: called on the emptied list, it would put its filler entry before the
  // converted ones.
  signs->CheckMinOneSign();
  TGClass_LinePalette* lines = APalette.LinePalette();
  while (lines->Count() > 0) lines->AtFree(0);
  if (TPALO_UsrLinePal* pal = AOld.GetLinePal(0))
    for (TPALO_UsrLineEntry* e : ItemsOfColl<TPALO_UsrLineEntry>(pal->Linien()))
      AssignLegacyLine(e->LineParam, *lines->AddLine(untitled)->Line());
  lines->CheckMinOneLine();
  TGClass_FontPalette* fonts = APalette.FontPalette();
  while (fonts->Count() > 0) fonts->AtFree(0);
  if (TPALO_UsrFontPal* pal = AOld.GetFontPal(0))
    for (TPALO_UsrFontEntry* e : ItemsOfColl<TPALO_UsrFontEntry>(pal->Texte()))
      AssignLegacyFont(e->TextParam.TheFont, e->TextParam.TextCol, *fonts->AddFont(untitled)->Font());
  fonts->CheckMinOneFont();
  TGClass_SymbolPalette* symbols = APalette.SymbolPalette();
  while (symbols->Count() > 0) symbols->AtFree(0);
  if (TPALO_UsrSymbPal* pal = AOld.GetSymbPal(0))
    for (TPALO_UsrSymbEntry* e : ItemsOfColl<TPALO_UsrSymbEntry>(pal->Symbole()))
      AssignLegacySymbol(e->SymbParam, *symbols->AddSymbol(untitled)->Symbol());
  symbols->CheckMinOneSymbol();
}


void LoadLegacyUserPaletteStream(TGClass_UserPalette& APalette, TQuarloStream& S) {
  std::unique_ptr<TSObject> object;
  {
    const TStreamStringModeScope mode(0);
    object = GetSObject(S);
  }
  auto* old = dynamic_cast<TPALO_UserPals*>(object.get());
  if (!old) RaiseStreamReadError();
  TQuarloPtr<TGClass_UserPalette> converted = TGClass_UserPalette::CreateRoot();
  AssignLegacyUserPalettes(*old, *converted);
  object.reset();
  // Through the stored form: the palette takes the converted one over only whole.
  TQuarloStream stored;
  converted->SaveQuarloClassToStream(stored);
  // Saving leaves the position at the end of the stream, so loading needs this rewind.
  stored.SetPosition(0);
  APalette.LoadQuarloClassFromStream(stored);
}
