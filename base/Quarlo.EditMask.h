#pragma once
// The system's edit-mask language ("mask;save literals;blank"), shared by the masked edit
// control and the picture check of table fields:
//   0 digit, 9 optional digit, # optional digit or sign, L letter, l optional letter,
//   A letter or digit, a optional letter or digit, C any character, c optional character,
//   > upper case, < lower case, <> no case change, ! leading blanks, \ the next character
//   stands as it is, / and : the user's date and time separators; anything else is a literal.
// The second section "0" leaves the literals out of the value; the third gives the blank
// character (default "_").

#include <QChar>
#include <QString>
#include <vector>

struct TFormatSettings;

enum TEditMaskCharKind : quint8 {
  emck_Literal, emck_Digit, emck_DigitOrSign, emck_Letter, emck_LetterOrDigit, emck_AnyChar
};
enum TEditMaskCase : quint8 { emcase_AsTyped, emcase_Upper, emcase_Lower };

struct TEditMaskPosition {
  TEditMaskCharKind Kind = emck_Literal;
  bool Required = false;
  QChar Literal;  // the character of a literal position
  TEditMaskCase Case = emcase_AsTyped;
};

class TEditMask {
 public:
  // An empty mask has no positions and takes any text.
  TEditMask(const QString& AEditMask, QChar ADateSeparator, QChar ATimeSeparator);
  TEditMask(const QString& AEditMask, const TFormatSettings& AFormat);

  bool IsEmptyMask() const { return FPositions.empty(); }
  const std::vector<TEditMaskPosition>& Positions() const { return FPositions; }
  bool SaveLiterals() const { return FSaveLiterals; }
  QChar BlankChar() const { return FBlankChar; }
  // The picture before its first ";".
  QString PictureText() const { return FPicture; }

  // The text of the mask with every input position blank (literals included when the mask
  // saves them).
  QString EmptyText() const;
  QString EmptyText(bool AWithLiterals) const;
  // Whether AText, trimmed, equals the trimmed empty text (a null text counts as empty too).
  bool IsEmptyText(const QString& AText) const;
  // Whether AText fills every required position with a character of its kind, every optional
  // position with such a character or a blank, and every literal with itself. The text is
  // read as saved: with the literals when the mask saves them, else the input positions only.
  // A text shorter than the mask counts as blank at its end; a longer one fails.
  bool IsSatisfiedBy(const QString& AText) const;
  // The same on a text read with (or without) the literals, as an edit control shows it.
  bool IsSatisfiedBy(const QString& AText, bool AWithLiterals) const;
  // The same mask in Qt's input-mask form ("" for an empty mask).
  QString QtInputMask() const;

 private:
  void Parse(const QString& AEditMask, QChar ADateSeparator, QChar ATimeSeparator);
  std::vector<TEditMaskPosition> FPositions;
  QString FPicture;
  bool FSaveLiterals = true;
  QChar FBlankChar = u'_';
  bool FHasMask = false;
  QString FQtMask;  // the picture in Qt's form, without the blank section
};

// The two plain checks on a mask text with the user's (or the given) separators.
bool EditMaskIsSatisfiedBy(const QString& AEditMask, const QString& AText, const TFormatSettings& AFormat);
bool EditMaskIsEmptyText(const QString& AEditMask, const QString& AText, const TFormatSettings& AFormat);
