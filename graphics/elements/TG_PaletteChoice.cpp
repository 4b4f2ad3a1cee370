/*
 * Applies the active user palette's current choice to whichever of the given parts can take it.
 * Each choice checks its own target and palette selection, and the result stays false when either
 * is missing.
 */
#include "graphics/elements/TG_PaletteChoice.h"

#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_UserPalettes.h"

bool AssignPaletteChoice(quint8 AChoice, quint16 AElementKind, TGClass_SignOutLine* ASignOutLine,
                         TGClass_Line* AOutLine, TGClass_Font* AFont, TGClass_GraphicSymbol* ASymbol,
                         bool& FontTaken) {
  // Cleared before the first return, so the caller can read it even without an active palette.
  FontTaken = false;
  TGClass_UserPalette* palette = ActiveUserPalette();
  if (!palette) return false;
  bool assigned = false;
  switch (AChoice) {
    case 7:
      if (ASignOutLine && ASignOutLine->Sign())
        assigned = palette->SelectedGraphicSignToSign(ASignOutLine->Sign(), quint8(AElementKind));
      break;
    case 8:
      if (AOutLine && palette->SelectedLine()) {
        AOutLine->AssignClass(palette->SelectedLine());
        assigned = true;
      }
      break;
    case 9:
      if (AFont && palette->SelectedFont()) {
        const TGClass_Font* f = palette->SelectedFont();
        // Font properties are copied one by one; those not listed here keep the element's values.
        AFont->SetFontName(f->FontName());
        AFont->SetFontSize(f->FontSize());
        AFont->SetFontBold(f->FontBold());
        AFont->SetFontItalic(f->FontItalic());
        AFont->SetFontUnderline(f->FontUnderline());
        AFont->SetFontStrikeOut(f->FontStrikeOut());
        AFont->SetFontColor(f->FontColor());
        FontTaken = true;
        assigned = true;
      }
      break;
    case 10:
      if (ASymbol && palette->SelectedSymbol()) {
        TGClass_GraphicSymbol* selected = palette->SelectedSymbol();
        if (ASymbol->SymbolDefs() && selected->SymbolDefs()) ASymbol->SymbolDefs()->AssignClass(selected->SymbolDefs());
        // The outline follows only when the palette asks for it; otherwise the symbol changes and
        // the element's own outline stays.
        if (palette->AssignSymbolOutLine() && ASymbol->SignOutLine() && selected->SignOutLine())
          ASymbol->SignOutLine()->AssignClass(selected->SignOutLine());
        assigned = true;
      }
      break;
    case 12: {
      const TColorRef colour = palette->SelectedColor();
      // A colour goes to one part only: the sign first, then the line, then the font. An element
      // with a sign and a line keeps its line colour.
      if (ASignOutLine && ASignOutLine->Sign()) {
        TGClass_GraphicSign* sign = ASignOutLine->Sign();
        // A sign without definitions is treated as a brush and gets the sign colour; a vector sign
        // gets the back colour instead.
        const TQLBT_FillType type = sign->SignDefs() ? sign->SignDefs()->SignType() : FTQL_Brush;
        if (type == FTQL_Vector)
          sign->Colors()->SetBackColor(colour);
        else
          sign->Colors()->SetSignColor(colour);
        sign->Colors()->SetUserDefined(true);
        assigned = true;
      } else if (AOutLine) {
        AOutLine->SetColor(colour);
        assigned = true;
      } else if (AFont) {
        // FontTaken stays false, unlike for choice 9, since only the colour changes.
        AFont->SetFontColor(colour);
        assigned = true;
      }
      break;
    }
    default:
      break;
  }
  return assigned;
}
