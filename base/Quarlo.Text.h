#pragma once
// Plain routines on texts. A character is one UTF-16 code unit; the character 0 stands
// for no character; indexes are 0-based unless a routine says otherwise.
//
// Two case rules, kept apart:
// - "A to Z only" (UpperCase, CompareText, SameText): only the letters a-z and A-Z are
//   folded, every other character compares by its code.
// - "upper-cased in the user's locale" (AnsiUpperCase, AnsiCompareText, AnsiSameText):
//   full upper-casing of the user's default locale, which can change a text's length
//   ("straße" becomes "STRASSE"). An offset found in an upper-cased copy is never used on
//   the source text.
//
// A "character array with High" is a QStringView (or a span of integers) of which the
// entries 0 to High count; a High beyond the array counts the whole array.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

// --- case rules ---------------------------------------------------------------------
QString UpperCase(const QString& text);  // a-z only
QString LowerCase(const QString& text);  // A-Z only
int CompareText(QStringView a, QStringView b);  // A to Z only; negative, 0 or positive
bool SameText(QStringView a, QStringView b);
QString AnsiUpperCase(const QString& text);  // user's locale
QString AnsiLowerCase(const QString& text);
int AnsiCompareText(QStringView a, QStringView b);  // user's locale, case ignored
bool AnsiSameText(QStringView a, QStringView b);

// Blanks and control characters (U+0000 to U+0020) removed at either or both ends.
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);

// --- characters and case ------------------------------------------------------------
QChar FirstChar(const QString& text);
QChar LastChar(const QString& text);
QChar FirstCharUpper(const QString& text);  // a-z only
QString UpperFirstChar(const QString& text);
QString LowerFirstChar(const QString& text);
bool ContainsTextIgnoreCase(const QString& part, const QString& text);
bool CharInList(QChar c, QStringView chars, int high);
bool IntInList(int value, std::span<const int> values, int high);
bool AllCharsInList(const QString& text, QStringView chars, int high);
int CountChar(const QString& text, QChar c);
int CountText(const QString& text, const QString& part, bool ignoreCase);
int CompareTextPrefix(const QString& a, const QString& b, int n);

// --- building texts -----------------------------------------------------------------
QString RepeatChar(QChar c, int n);
QString PadLeft(const QString& text, QChar fill, int length);
QString LeftStr(const QString& text, int n);
QString Ellipsis(const QString& text, int n);
QString AppendCharIfMissing(const QString& text, QChar c);
QString AppendIfNotEmpty(const QString& text, const QString& suffix);
QString AddWithSeparator(const QString& text, const QString& separator, const QString& item);
QString AppendColonBlank(const QString& text);
QString AppendBracketed(const QString& text, const QString& extra);
QString AppendBracketedWide(const QString& text, const QString& extra);
QString EncloseWith(const QString& text, QChar open, QChar close, bool onlyMissing);
QString EncloseInParentheses(const QString& text, bool onlyMissing);
QString EncloseInBrackets(const QString& text, bool onlyMissing);
QString EncloseInDollars(const QString& text, bool onlyMissing);
QString QuoteWith(const QString& text, QChar c);
QString DoubleQuoted(const QString& text);
QString StripEnclosingChar(const QString& text, QChar c);
QString StripQuotes(const QString& text);

// --- parts of a text ----------------------------------------------------------------
QString CopyBeforeChar(const QString& text, QChar c, bool allWhenMissing);
QString CopyBeforeLastChar(const QString& text, QChar c, bool allWhenMissing);
QString CopyAfterChar(const QString& text, QChar c, bool allWhenMissing);
QString CopyAfterLastChar(const QString& text, QChar c, bool allWhenMissing);
QString CopyBeforeText(const QString& text, const QString& part, bool caseSensitive);
QString CopyAfterText(const QString& text, const QString& part, bool caseSensitive);
QString TextAfterLastDot(const QString& text);
QString TextBeforeChar(const QString& text, QChar c, bool first);
QString TextBeforeLastBracket(const QString& text);
QString ExtractBetween(const QString& text, const QString& startTag, const QString& endTag,
                       bool trimWhenNoStart, bool includeTags);
QString ExtractLastBracketed(const QString& text, QChar open, QChar close);
int ExtractLastBracketedInt(const QString& text, QChar open, QChar close);
int ExtractBracketContent(const QString& text, QString& content, QChar open, QChar close);
QString RemoveLeadingText(const QString& text, const QString& prefix);

// --- replacing and removing ---------------------------------------------------------
QString ReplaceChar(const QString& text, QChar oldChar, QChar newChar);
QString ReplaceCharsWith(const QString& text, QStringView chars, int high, QChar newChar);
QString ReplaceAll(const QString& text, const QString& oldPart, const QString& newPart);
QString ReplaceFirst(const QString& text, const QString& oldPart, const QString& newPart);
QString ReplaceAllIgnoreCase(const QString& text, const QString& oldPart, const QString& newPart);
QString RemovePunctuationChars(const QString& text, QStringView chars);
QString RemoveControlChars(const QString& text);
QString SpaceAfterCommaSemicolon(const QString& text);
QString TrimLeftChar(const QString& text, QChar c);
QString TrimRightChar(const QString& text, QChar c);
QString TrimLeftChars(const QString& text, QStringView chars, int high);
QString TrimRightChars(const QString& text, QStringView chars, int high);
QString ReplaceUmlautTable(const QString& text);
QString MakeAsciiName(const QString& text);

// --- conversions, files and matching ------------------------------------------------
// (code pages: base/Quarlo.CodePages.h)
QString WrapTextLines(const QString& text, int column);
// The file's lines, each followed by CR LF. A missing or unreadable file raises 1686
// ("Unable to open file %s.").
QString LoadTextFromFile(const QString& fileName);
QString LoadTextFromFileUTF8(const QString& fileName);
// The text's lines, each followed by CR LF, written to a temporary file that replaces the
// target; a failure raises 1709 ("The file %s could not be created.") and leaves any
// existing file as it was.
void SaveTextToFile(const QString& fileName, const QString& text);
void SaveTextToFileUTF8(const QString& fileName, const QString& text);
bool MatchesMask(const QString& text, const QString& mask, bool caseSensitive);
// Runs in time proportional to text length times pattern length, whatever the pattern.
bool WildcardMatch(const QString& text, const QString& pattern, QChar runChar, QChar singleChar,
                   bool caseSensitive);
int LevenshteinDistance(const QString& a, const QString& b);
bool IsEmptyOrFoundIn(const QString& text, const QString& a, const QString& b);
quint32 HashText(const QString& text);

// --- shared by the text file readers and writers ------------------------------------
// The lines of a text cut at CR LF, LF or CR; a final line break adds no empty line.
QStringList SplitTextLines(const QString& text);
// Reads a whole file; 1686 ("Unable to open file %s.") when it cannot be read.
QByteArray ReadTextFileBytes(const QString& fileName);
// Writes a file through a temporary file renamed into place; 1709 ("The file %s could not
// be created.") on failure, with any existing file left as it was.
void WriteTextFileBytes(const QString& fileName, const QByteArray& bytes);
// Decodes file bytes: a byte-order mark (UTF-8, UTF-16 LE or BE) wins, otherwise
// fallbackCodePage.
QString DecodeTextBytes(const QByteArray& bytes, int fallbackCodePage);
