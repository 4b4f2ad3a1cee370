/*
 * Keeps only the listed macro codes made of exactly three letters: "HYD" passes, "HY1" and "HYDR"
 * do not.
 */
#include "graphics/reportmodel/Quarlo.DataTypeCodes.h"

#include "base/Quarlo.TextMacros.h"

void AddDataTypeCodes(const QString& Text, QStringList& List) {
  QStringList codes;
  ListDollarMacroTableCodes(Text, codes);
  for (const QString& code : codes) {
    bool letters = code.size() == 3;
    for (const QChar c : code) letters = letters && c.isLetter();
    if (letters && !List.contains(code)) List << code;
  }
}
