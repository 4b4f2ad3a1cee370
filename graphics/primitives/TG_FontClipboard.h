#pragma once
// The clipboard rule of the text options that own a font: a font on the clipboard can be
// pasted (item name "Font") and goes into the owner's font; any other class is pasted into
// the owner itself.

#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_Font;

// Adds the paste of a font (and its item name) to what the owner offers already.
void AddFontPasteClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo);

// Carries out a paste into AOwner whose font is AFont: nothing but the paste of a class is
// done; a font goes into AFont (its simple parameters reset with AResetSimpleFontParams),
// another class into AOwner.
void PasteFontOrClass(TG_Quarlo& AOwner, TGClass_Font* AFont, TG_Quarlo* ClipClass, TClipInsertOption InsertOption,
                      bool AResetSimpleFontParams);
