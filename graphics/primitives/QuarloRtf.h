#pragma once
// RTF text <-> formatted text. The reader and writer know what the system's editors write:
// bold, italic, underline, sub- and superscript, PNG and JPEG pictures (\pict), font and background colours (colour
// table), font sizes and the font table, paragraphs with alignment, first-line and left
// indent, bullets and Arabic numbering, the 1252 code page (\'xx) and \uN with \ucN.
// The lists of office programs (\ls, \ilvl with their list table and {\listtext ...}) are
// read as bullets or numbering where the model has them, else their list text is kept.
//
// Reading goes through a plain model (TRtfDocument) that needs no GUI; the model is then
// put into a QTextDocument, or a QTextDocument is taken into the model and written.
// What the reader does not understand (unknown control words and destinations, other code
// pages) is skipped and named in TRtfDocument::Skipped. Damaged RTF gives the readable
// rest (an input cut inside a group reads up to its end, Truncated is set), or
// EQuarloError: message 30230 for a text that is not RTF at all, 30231 for groups nested
// deeper than RtfMaxGroupDepth. The reader is a loop over the bytes: no recursion, no
// allocation from a number read out of the input.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QTextDocument;

inline constexpr int RtfMaxGroupDepth = 256;
// The largest picture (\pict) the reader takes, in bytes; a larger one is skipped.
inline constexpr qsizetype RtfMaxPictureBytes = qsizetype(8) * 1024 * 1024;
// The default font entry (\deff0) the writer puts first into every font table: the font of
// the system's rich-text editor.
inline QString RtfDefaultFontName() { return QStringLiteral("Tahoma"); }

enum class TRtfScript : quint8 { Normal, Superscript, Subscript };
// The offset of superscript (+) and subscript (-) text in half points: 60 twips.
inline constexpr int RtfScriptOffsetHalfPoints = 6;
// The character-format property of a QTextDocument that holds TRtfCharFormat::OffsetHalfPoints
// (QTextFormat::UserProperty + 0x5201).
inline constexpr int RtfOffsetFormatProperty = 0x100000 + 0x5201;
enum class TRtfAlignment : quint8 { Left, Center, Right, Justify };
enum class TRtfNumbering : quint8 { None, Bullet, Arabic };

struct TRtfCharFormat {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  // Superscript and subscript are the editor's raise and lowering by 60 twips (\up6, \dn6).
  TRtfScript Script = TRtfScript::Normal;
  // Any other raise (+) or lowering (-) in half points, kept as read; such text is normal
  // text, not super- or subscript.
  int OffsetHalfPoints = 0;
  QString FontName;     // empty: the reader's default font
  int HalfPoints = 0;   // font size in half points; 0: the reader's default size
  bool HasColor = false;
  quint32 Color = 0;    // 0xRRGGBB
  bool HasBackColor = false;
  quint32 BackColor = 0;

  bool operator==(const TRtfCharFormat&) const = default;
};

struct TRtfRun {
  TRtfRun() = default;
  TRtfRun(QString AText, TRtfCharFormat AFormat = {}) : Text(std::move(AText)), Format(std::move(AFormat)) {}
  QString Text;  // tabs as '\t', line breaks inside a paragraph as U+2028
  TRtfCharFormat Format;
  // A picture (\pict with \pngblip or \jpegblip): its PNG or JPEG bytes; Text is then the
  // object character U+FFFC. Its size in twips (\picwgoal, \pichgoal), 0 when not given.
  QByteArray Picture;
  int PictureWidthTwips = 0;
  int PictureHeightTwips = 0;
  bool operator==(const TRtfRun&) const = default;
};

struct TRtfParagraph {
  TRtfAlignment Alignment = TRtfAlignment::Left;
  int FirstIndentTwips = 0;  // first line relative to the left indent, may be negative
  int LeftIndentTwips = 0;
  TRtfNumbering Numbering = TRtfNumbering::None;
  int NumberStart = 1;
  QList<TRtfRun> Runs;

  QString PlainText() const;
  bool operator==(const TRtfParagraph&) const = default;
};

struct TRtfDocument {
  QList<TRtfParagraph> Paragraphs;
  // Reading only: the control words and destinations skipped, each once, in the order met.
  QStringList Skipped;
  // Reading only: the input ended inside an open group.
  bool Truncated = false;

  // The paragraphs' texts joined with "\n"; line breaks inside a paragraph become "\n".
  QString PlainText() const;
  // One paragraph per line of text ("\n", "\r\n" or "\r"), all in the one format.
  static TRtfDocument FromPlainText(const QString& text, const TRtfCharFormat& format = {});
  // Same paragraphs and runs (Skipped and Truncated are not compared).
  bool SameContent(const TRtfDocument& other) const { return Paragraphs == other.Paragraphs; }
};

// True when bytes (after leading blanks) start with "{\rtf".
bool IsRtfText(const QByteArray& bytes);
bool IsRtfText(const QString& text);

// Reads RTF. Raises EQuarloError 30230 when the input does not start with "{\rtf",
// 30231 when groups nest deeper than RtfMaxGroupDepth.
TRtfDocument ReadRtf(const QByteArray& rtf);
// Writes RTF: 7-bit text, the 1252 code page for what it holds, \uN for the rest.
QByteArray WriteRtf(const TRtfDocument& doc);

// The plain text of RTF (see TRtfDocument::PlainText); same errors as ReadRtf.
QString RtfToPlainText(const QByteArray& rtf);
// A text that is not RTF is taken as plain text, so old plain contents still show.
QString RtfOrPlainToPlainText(const QString& text);

// QTextDocument side. The document is cleared and filled; indents are set in points
// (twips / 20). Needs a QGuiApplication (text layout).
void RtfDocumentToTextDocument(const TRtfDocument& rtf, QTextDocument* doc);
TRtfDocument TextDocumentToRtfDocument(const QTextDocument* doc);

// Convenience: RTF bytes or text straight into / out of a QTextDocument. ReadRtfInto
// returns the skipped names; a text that is not RTF raises like ReadRtf.
QStringList ReadRtfInto(const QByteArray& rtf, QTextDocument* doc);
QByteArray WriteRtfFrom(const QTextDocument* doc);
// The RTF text as the string property holds it (7-bit, so Latin-1 is exact).
QString RtfBytesToString(const QByteArray& rtf);
QByteArray RtfStringToBytes(const QString& rtf);
