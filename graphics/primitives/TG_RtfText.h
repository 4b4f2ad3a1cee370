#pragma once
// RTF texts of the graphic model. TQuarloRTF holds one hidden formatted document (read and
// written through the RTF reader and writer of ui/QuarloRtf) and uses it to convert between
// RTF and plain text, to find and replace text inside RTF, to read ranges of the text, and
// to render RTF at a given width.
//
// Positions count the characters of the document with one character for each paragraph
// break, as the caret moves; ranges read that break as a carriage return. The plain text
// separates paragraphs by carriage return and line feed. A text that is not RTF is taken as
// plain text; damaged RTF gives what the reader can read, or its error.
//
// Rendering lays the text out at 1440 dots per inch, so lengths are in twips (1/1440 inch).

#include <QString>
#include <memory>

#include "base/Ext_math.h"

class QTextDocument;
class QPicture;
class TDeviceContext;

// Search options: whole words only, case as written (without it case is ignored).
enum TRtfSearchType : quint8 { st_WholeWord = 1, st_MatchCase = 2 };
using TRtfSearchTypes = quint8;

class TQuarloRTF {
 public:
  TQuarloRTF();
  ~TQuarloRTF();
  TQuarloRTF(const TQuarloRTF&) = delete;
  TQuarloRTF& operator=(const TQuarloRTF&) = delete;

  // The content as RTF text (7-bit). Setting clears the content first; an empty value
  // leaves it empty.
  QString RTFString() const;
  void SetRTFString(const QString& Value);
  QString PlainText() const;
  void SetPlainText(const QString& Value);

  // The position of the first match within Length characters from StartPos; -1.
  qint32 FindText(const QString& SearchStr, qint32 StartPos, qint32 Length,
                  TRtfSearchTypes Options) const;
  qint32 FindText(const QString& SearchStr, qint32 StartPos, TRtfSearchTypes Options) const;
  // Replaces the first match and puts the caret after the replacement; the position of the
  // match, or the negative search result.
  qint32 ReplaceText(const QString& SearchStr, const QString& ReplaceStr, qint32 StartPos,
                     qint32 Length, TRtfSearchTypes Options);
  // Replaces every match, case ignored; each round searches from the start of the text, so
  // a match that a replacement forms with the text before it is replaced too. A replacement
  // that contains what is searched is not searched again (the rounds would never end). An
  // empty SearchStr replaces nothing.
  void ReplaceAll(const QString& SearchStr, const QString& ReplaceStr);
  // (0, -1): the whole plain text; StartPos < 0 or StartPos >= EndPos: empty; else the
  // characters from StartPos up to EndPos (exclusive), as many as there are.
  QString GetTextRange(qint32 StartPos, qint32 EndPos) const;
  qint32 CaretPosition() const { return FCaret; }

  // ExtRect.Right and ExtRect.Bottom give the available width and height in 1/10 mm; on
  // return ExtRect.Bottom holds the height the text needs there (an empty text: all zero).
  // Given a RenderTarget the text is drawn into it at the resolution of DC (96 dots per inch
  // without one); the target's size is that of the used rectangle.
  void PerformRender(const TDeviceContext* DC, const QString& ARTFString, bool RenderTransparent,
                     QPicture* RenderTarget, bool ToScreen, TIntRect& ExtRect);
  // The width of the last layout in twips: the available width (MulDiv(width, 1440, 254)).
  qint32 LayoutWidthTwips() const { return FLayoutWidth; }

  QTextDocument* Document() const { return FDocument.get(); }

 private:
  QString FlatText() const;
  std::unique_ptr<QTextDocument> FDocument;
  qint32 FCaret = 0;
  qint32 FLayoutWidth = 0;
};

// The plain text of an RTF text; RemoveLineFeeds drops every line-feed character, so lines
// are separated by carriage returns only.
QString RTFToPlainText(const QString& Value, bool RemoveLineFeeds);
// RTF whose content is the one line Line, in the character format the text of RTF starts
// with.
QString PlainTextToRTF(const QString& RTF, const QString& Line);
// Loads Value (RTF, or plain text) into a document, which it clears first; an empty Value
// leaves it empty.
void LoadRtfTextInto(const QString& Value, QTextDocument* Doc);
