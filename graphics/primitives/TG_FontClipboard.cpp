/*
 * Offers and carries out the paste of a font: the first function announces it, the second routes
 * the clipboard object by its class.
 */
#include "graphics/primitives/TG_FontClipboard.h"

#include "graphics/primitives/TG_Fonts.h"
#include "objectmodel/TG_StringResources.h"

void AddFontPasteClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  if (!ClipboardClass || !ClipboardClass->InheritsFrom(TGClass_Font::StaticClass())) return;
  ClipboardInfo.ClipboardInfo.Include(tclpo_PasteClass);
  ClipboardInfo.ItemClassName = ResStr(1022);
}

void PasteFontOrClass(TG_Quarlo& AOwner, TGClass_Font* AFont, TG_Quarlo* ClipClass, TClipInsertOption InsertOption,
                      bool AResetSimpleFontParams) {
  if (InsertOption != tclpo_PasteClass || !ClipClass) return;
  if (auto* font = QuarloDynCast<TGClass_Font>(ClipClass)) {
    // A font without a target is dropped; it does not fall through to the owner.
    if (!AFont) return;
    AFont->AssignClass(font);
    if (AResetSimpleFontParams) AFont->ResetSimpleFontParams();
    return;
  }
  // The qualified call bypasses overrides, so an override may call this function without
  // recursion.
  AOwner.TG_Quarlo::ExecutePasteFromClipboard(ClipClass, InsertOption);
}
