/*
 * Turns an edit mask text into a list of positions and an equivalent Qt input mask, then judges
 * texts against that list. Parse runs once, from either constructor, and fills the fields; the
 * other methods only read them, so a mask does not change after construction. EmptyText builds the
 * blank form from the positions, IsEmptyText compares with that form, and IsSatisfiedBy walks text
 * and positions side by side. The two free functions at the end build a mask for a single check.
 */
#include "base/Quarlo.EditMask.h"

#include <QStringList>

#include "base/FormatSettings.h"

TEditMask::TEditMask(const QString& AEditMask, QChar ADateSeparator, QChar ATimeSeparator) {
  Parse(AEditMask, ADateSeparator, ATimeSeparator);
}

TEditMask::TEditMask(const QString& AEditMask, const TFormatSettings& AFormat) {
  Parse(AEditMask, AFormat.DateSeparator, AFormat.TimeSeparator);
}

void TEditMask::Parse(const QString& AEditMask, QChar ADateSeparator, QChar ATimeSeparator) {
  // The defaults stay for an empty mask: no positions, literals saved, "_" as blank.
  if (AEditMask.isEmpty()) return;
  const QStringList sections = AEditMask.split(u';');
  FPicture = sections[0];
  FSaveLiterals = !(sections.size() > 1 && sections[1].trimmed() == QStringLiteral("0"));
  // The third section is not trimmed, so a space can be the blank: "00/00;0; " leaves the literals
  // out and blanks with a space.
  if (sections.size() > 2 && !sections[2].isEmpty()) FBlankChar = sections[2][0];
  FHasMask = true;
  // Characters with a meaning in Qt's mask language stand escaped when they are literals.
  static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\");
  const auto qtLiteral = [&](QChar c) { return qtSpecial.contains(c) ? QString(u'\\') + c : QString(c); };
  // Both tables are indexed by TEditMaskCharKind and must keep that enum's order. Slot 0 belongs
  // to emck_Literal, which never goes through input.
  static const char qtInput[] = {'\0', '9', '#', 'A', 'N', 'X'};  // by kind, required
  static const char qtOptional[] = {'\0', '0', '#', 'a', 'n', 'x'};
  TEditMaskCase currentCase = emcase_AsTyped;
  const auto input = [&](TEditMaskCharKind AKind, bool ARequired) {
    FQtMask += QChar::fromLatin1(ARequired ? qtInput[AKind] : qtOptional[AKind]);
    TEditMaskPosition p;
    p.Kind = AKind;
    p.Required = ARequired;
    p.Case = currentCase;
    FPositions.push_back(p);
  };
  const auto literal = [&](QChar c) {
    FQtMask += qtLiteral(c);
    TEditMaskPosition p;
    p.Literal = c;
    FPositions.push_back(p);
  };
  for (qsizetype i = 0; i < FPicture.size(); ++i) {
    const QChar c = FPicture[i];
    // Example: ">L<>0" gives the Qt mask ">A!9" and two positions, an upper-case letter and a
    // digit as typed. Case marks add no position; they set the case of the input positions after
    // them.
    switch (c.unicode()) {
      case u'0': input(emck_Digit, true); break;
      case u'9': input(emck_Digit, false); break;
      case u'#': input(emck_DigitOrSign, false); break;
      case u'L': input(emck_Letter, true); break;
      case u'l': input(emck_Letter, false); break;
      case u'A': input(emck_LetterOrDigit, true); break;
      case u'a': input(emck_LetterOrDigit, false); break;
      case u'C': input(emck_AnyChar, true); break;
      case u'c': input(emck_AnyChar, false); break;
      case u'!': break;  // leading blanks: Qt keeps the blanks where they are typed
      case u'>':
        currentCase = emcase_Upper;
        FQtMask += u'>';
        break;
      case u'<':
        // "<>" is one mark, so its ">" is skipped here; read alone it would switch to upper case.
        if (i + 1 < FPicture.size() && FPicture[i + 1] == u'>') {
          currentCase = emcase_AsTyped;
          FQtMask += u'!';
          ++i;
        } else {
          currentCase = emcase_Lower;
          FQtMask += u'<';
        }
        break;
      case u'/': literal(ADateSeparator); break;
      case u':': literal(ATimeSeparator); break;
      case u'\\':
        if (i + 1 < FPicture.size()) literal(FPicture[++i]);
        break;
      default: literal(c); break;
    }
  }
  // A picture of case marks only has no positions: it takes any text as an empty mask does.
}

QString TEditMask::EmptyText() const { return EmptyText(FSaveLiterals); }

// For "00/00" with "." as date separator this gives "__.__" with literals and "____" without.
QString TEditMask::EmptyText(bool AWithLiterals) const {
  QString out;
  for (const TEditMaskPosition& p : FPositions) {
    if (p.Kind == emck_Literal) {
      if (AWithLiterals) out += p.Literal;
    } else {
      out += FBlankChar;
    }
  }
  return out;
}

bool TEditMask::IsEmptyText(const QString& AText) const {
  if (AText.trimmed().isEmpty()) return true;
  if (IsEmptyMask()) return false;
  return AText.trimmed() == EmptyText().trimmed();
}

// Digits are ASCII only, while letters are whatever Unicode counts as letters.
static bool FitsKind(TEditMaskCharKind AKind, QChar c) {
  switch (AKind) {
    case emck_Digit: return c >= u'0' && c <= u'9';
    case emck_DigitOrSign: return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
    case emck_Letter: return c.isLetter();
    case emck_LetterOrDigit: return c.isLetterOrNumber();
    case emck_AnyChar: return true;
    case emck_Literal: break;
  }
  return false;
}

bool TEditMask::IsSatisfiedBy(const QString& AText) const { return IsSatisfiedBy(AText, FSaveLiterals); }

bool TEditMask::IsSatisfiedBy(const QString& AText, bool AWithLiterals) const {
  if (IsEmptyMask()) return true;
  // Moves on past the end of the text too, so missing characters count as blanks. With mask "09",
  // "5" passes because the second digit is optional; "512" leaves this at 2 with 3 characters
  // given and fails at the end.
  qsizetype at = 0;
  for (const TEditMaskPosition& p : FPositions) {
    if (p.Kind == emck_Literal && !AWithLiterals) continue;
    const bool present = at < AText.size();
    const QChar c = present ? AText[at] : QChar(u' ');
    ++at;
    if (p.Kind == emck_Literal) {
      // A literal left out at the end of a text counts as blank like an input position.
      if (present && c != p.Literal) return false;
      continue;
    }
    const bool blank = !present || c == FBlankChar || c == u' ';
    if (blank) {
      // Any character may be a blank on purpose; a required position may not stay blank.
      if (p.Required && !(p.Kind == emck_AnyChar && present && c == u' ')) return false;
      continue;
    }
    if (!FitsKind(p.Kind, c)) return false;
  }
  return at >= AText.size();
}

QString TEditMask::QtInputMask() const {
  if (!FHasMask) return {};
  // Qt takes the blank character after the ";": "99.99;_" for "00/00" with a "." separator.
  return FQtMask + u';' + FBlankChar;
}

bool EditMaskIsSatisfiedBy(const QString& AEditMask, const QString& AText, const TFormatSettings& AFormat) {
  return TEditMask(AEditMask, AFormat).IsSatisfiedBy(AText);
}

bool EditMaskIsEmptyText(const QString& AEditMask, const QString& AText, const TFormatSettings& AFormat) {
  return TEditMask(AEditMask, AFormat).IsEmptyText(AText);
}
