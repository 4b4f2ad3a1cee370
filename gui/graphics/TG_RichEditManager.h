#pragma once
// The rich-text manager: a thin dispatcher over a rich edit (QTextEdit) that the help viewer
// uses to append formatted text, insert pictures, set page margins, print, search, mark,
// replace, load and save. Each operation takes a command object implementing one small
// interface and forwards the call to it, holding a reference for the duration of the call.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QTextCharFormat>
#include <functional>
#include <memory>
#include <optional>

#include "base/Ext_math.h"

class QPrinter;
class QTextEdit;
class QTextDocument;

// The text and character format of an append.
struct TAppendData {
  QString AppendString;
  std::optional<QString> FontName;
  std::optional<float> FontSize;  // points
  QColor ForeColor;
};
TAppendData MakeAppendData(const QString& AppendString, const std::optional<QString>& FontName,
                           const std::optional<float>& FontSize, const QColor& ForeColor);

using TUnderlineType = QTextCharFormat::UnderlineStyle;

// A position in the document (characters from its start); -1: none.
struct TDocumentPosition {
  qint32 Pos = -1;
  bool IsValid() const { return Pos >= 0; }
};
// A range of the document: its start and its length in characters.
struct TDocumentRange {
  qint32 Start = 0;
  qint32 Length = 0;
  bool operator==(const TDocumentRange&) const = default;
};

// A hyperlink to insert at a position.
struct THyperlinkInsertPos {
  THyperlinkInsertPos(qint32 APos, const QString& ALinkURL) : Pos(APos), LinkURL(ALinkURL) {}
  qint32 Pos;
  QString LinkURL;
};
struct THyperlinkInsertDocPos {
  THyperlinkInsertDocPos(TDocumentPosition APos, const QString& ALinkURL) : Pos(APos), LinkURL(ALinkURL) {}
  TDocumentPosition Pos;
  QString LinkURL;
};

// How a text is searched: letter case and whole words (bits); forwards or backwards.
enum TRichEditSearchOption : quint8 { reso_None = 0, reso_CaseSensitive = 1, reso_WholeWord = 2 };
using TRichEditSearchOptions = quint8;
enum TRichEditSearchDirection : quint8 { resd_Forward, resd_Backward };

struct TSearchAndMark {
  TRichEditSearchOptions SearchOption = reso_None;
  QString SearchString;
  TRichEditSearchDirection SearchDirection = resd_Forward;
  QColor BackColor;
};
struct TSearchAndReplace {
  TRichEditSearchOptions SearchOption = reso_None;
  QString SearchString;
  QString ReplaceString;
  TRichEditSearchDirection SearchDirection = resd_Forward;
};

// Where a floating picture stands: its relative horizontal and vertical position (the two
// bytes are kept with the picture).
struct TShapeRelativePos {
  quint8 Horizontal = 0;
  quint8 Vertical = 0;
};
TShapeRelativePos MakeShapeRelativePos(quint8 Horizontal, quint8 Vertical);
// The text properties under which a floating picture keeps them.
inline constexpr int FloatingImageHorizontalProperty = QTextFormat::UserProperty + 1;
inline constexpr int FloatingImageVerticalProperty = QTextFormat::UserProperty + 2;

// The file formats of a document; rdf_Undefined: by the file's extension (".rtf", ".htm" or
// ".html", anything else plain text).
enum TRichEditDocumentFormat : quint8 { rdf_Undefined, rdf_PlainText, rdf_Rtf, rdf_Html };

// --- command interfaces
class IdxAppendText {
 public:
  virtual ~IdxAppendText() = default;
  // Appends aString and a paragraph break, in the document's default font name and size.
  virtual void AppendText(const QString& aString) = 0;
  // Appends the text in its format; no break is added.
  virtual void AppendFormatedText(const TAppendData& aAppendData, bool aSetBold, bool aSetItalic,
                                  TUnderlineType aUnderlineType) = 0;
  // Inserts the text at aStartPos in its format and aligns its paragraphs.
  virtual void AppendTextAtPos(qint32 aStartPos, const TAppendData& aAppendData, bool aSetBold,
                               bool aSetItalic, Qt::Alignment ParAlignment,
                               TUnderlineType aUnderlineType) = 0;
};

class IdxColorFromRGB {
 public:
  virtual ~IdxColorFromRGB() = default;
  virtual QColor GetColorFromRGB(quint8 ARed, quint8 AGreen, quint8 ABlue) = 0;
};

class IdxInsertImage {
 public:
  virtual ~IdxInsertImage() = default;
  virtual void InsertImage(qint32 aPos, const QImage& aImage) = 0;
  // The same for a bitmap.
  virtual void InsertBitMapImage(qint32 aPos, const QImage& aImage) = 0;
  // A picture in a floating frame at the caret position, with its relative position.
  virtual void InsertFloatingImage(qint32 aCaretPosition, const QImage& aImage, TShapeRelativePos aShapePosition) = 0;
};

class IdxPrint {
 public:
  virtual ~IdxPrint() = default;
  // Prints the rich edit's document after the print dialog; false when the dialog was
  // cancelled.
  virtual bool PrintRichEdit() = 0;
  // Prints aString (RTF or plain text) the same way, through a rich edit of its own.
  virtual bool PrintString(const QString& aString) = 0;
};

class IdxClearDocument {
 public:
  virtual ~IdxClearDocument() = default;
  virtual void ClearDocument() = 0;
};

class IDeleteLastEmptyLines {
 public:
  virtual ~IDeleteLastEmptyLines() = default;
  // Removes the empty paragraphs at the end of the document (one paragraph always stays).
  virtual void DeleteLastEmptyLines() = 0;
};

class IdxHyperlinkRemove {
 public:
  virtual ~IdxHyperlinkRemove() = default;
  // Every hyperlink of the document becomes plain text (its text stays).
  virtual void RemoveHyperlinks() = 0;
};

class IdxSetCharacterBold {
 public:
  virtual ~IdxSetCharacterBold() = default;
  // The marked (selected) text becomes bold; nothing without a selection.
  virtual void SetMarkTextBold() = 0;
};

class IdxSetCharacterItalic {
 public:
  virtual ~IdxSetCharacterItalic() = default;
  virtual void SetMarkTextItalic() = 0;
};

class IdxLoadDocument {
 public:
  virtual ~IdxLoadDocument() = default;
  // Replaces the document by the file's content; a file that cannot be read raises
  // EQuarloError and leaves the document as it was.
  virtual void LoadDocument(const QString& aFilePath, TRichEditDocumentFormat aDocFormat) = 0;
};

class IdxSaveToFile {
 public:
  virtual ~IdxSaveToFile() = default;
  // Writes the document (the whole file reaches the disk or EQuarloError is raised and the
  // old file stays).
  virtual void SaveToFile(const QString& aFileName, TRichEditDocumentFormat aDocFormat) = 0;
};

class IdxRichEditSearch {
 public:
  virtual ~IdxRichEditSearch() = default;
  // The first position of aString in the text (letter case counts); -1 when absent.
  virtual qint32 GetTextPosition(const QString& aString) = 0;
  virtual TDocumentPosition GetTextDocumentPosition(const QString& aString) = 0;
  // Every match of the expression, in document order (empty matches are skipped).
  virtual QList<TDocumentRange> FindAll(const QRegularExpression& aRegex) = 0;
};

class IdxSearchAndMark {
 public:
  virtual ~IdxSearchAndMark() = default;
  // Every occurrence gets the background colour; answers their number.
  virtual int SearchAndMark(const TSearchAndMark& aSearchAndMarkData) = 0;
};

class IdxReplaceString {
 public:
  virtual ~IdxReplaceString() = default;
  // Every occurrence, in the search direction; the search goes on behind each replacement,
  // so a replacement that contains the searched text is not searched again. Answers the
  // number of replacements.
  virtual int ReplaceAll(const TSearchAndReplace& aSearchAndReplaceData) = 0;
  // Every occurrence (letter case counts).
  virtual int ReplaceText(const QString& aSearchText, const QString& aReplaceText) = 0;
  // The first occurrence only; false when there is none.
  virtual bool ReplaceTextOnce(const QString& aSearchText, const QString& aReplaceText) = 0;
};

class IdxHyperlinkInsertPos {
 public:
  virtual ~IdxHyperlinkInsertPos() = default;
  // Inserts the address as a hyperlink at the position (kept inside the document).
  virtual void InsertHyperlink(const THyperlinkInsertPos& aDataPoints) = 0;
};

class IdxHyperlinkInsertDocPos {
 public:
  virtual ~IdxHyperlinkInsertDocPos() = default;
  virtual void InsertHyperlink(const THyperlinkInsertDocPos& aDataPoints) = 0;
};

// The print dialog: gets the printer, answers whether to print. The Qt print dialog until a
// test sets its own (process-wide; reset by the tests).
using TRichEditPrintDialog = std::function<bool(QPrinter& APrinter)>;
void SetRichEditPrintDialog(TRichEditPrintDialog ADialog);

class IdxSetMargin {
 public:
  virtual ~IdxSetMargin() = default;
  // Page margins left, top, right and bottom, in the document's units.
  virtual void SetMargin(const TIntRect& aRect) = 0;
};

// --- command classes
class TdxREBase {
 public:
  explicit TdxREBase(QTextEdit* aRichEdit);
  virtual ~TdxREBase() = default;

 protected:
  QTextEdit* fRichEdit = nullptr;
  QTextDocument* fDocument = nullptr;
};

class TdxAppendText : public TdxREBase, public IdxAppendText {
 public:
  // The next append starts with an empty text in the document's default font.
  explicit TdxAppendText(QTextEdit* aRichEdit);
  void AppendText(const QString& aString) override;
  void AppendFormatedText(const TAppendData& aAppendData, bool aSetBold, bool aSetItalic,
                          TUnderlineType aUnderlineType) override;
  void AppendTextAtPos(qint32 aStartPos, const TAppendData& aAppendData, bool aSetBold,
                       bool aSetItalic, Qt::Alignment ParAlignment,
                       TUnderlineType aUnderlineType) override;
  const TAppendData& AppendData() const { return fAppendData; }

 private:
  // Text, colour and size are taken over; the font name only when that font is installed.
  void TakeOver(const TAppendData& aAppendData);
  QTextCharFormat Format(bool aSetBold, bool aSetItalic, TUnderlineType aUnderlineType) const;
  TAppendData fAppendData;
};

class TdxColorFromRGB : public TdxREBase, public IdxColorFromRGB {
 public:
  using TdxREBase::TdxREBase;
  QColor GetColorFromRGB(quint8 ARed, quint8 AGreen, quint8 ABlue) override;
};

class TdxInsertImage : public TdxREBase, public IdxInsertImage {
 public:
  using TdxREBase::TdxREBase;
  void InsertImage(qint32 aPos, const QImage& aImage) override;
  void InsertBitMapImage(qint32 aPos, const QImage& aImage) override;
  void InsertFloatingImage(qint32 aCaretPosition, const QImage& aImage, TShapeRelativePos aShapePosition) override;
};

class TdxPrint : public TdxREBase, public IdxPrint {
 public:
  explicit TdxPrint(QTextEdit* aRichEdit);
  ~TdxPrint() override;
  bool PrintRichEdit() override;
  bool PrintString(const QString& aString) override;
  QPrinter* Printer() const { return fPrinter.get(); }

 private:
  bool Print(QTextDocument& ADocument);
  std::unique_ptr<QPrinter> fPrinter;
  std::unique_ptr<QTextEdit> fRichEditInternally;
};

// The remaining commands, each on the rich edit's document.
class TdxDocumentCommands : public TdxREBase,
                            public IdxClearDocument,
                            public IDeleteLastEmptyLines,
                            public IdxHyperlinkRemove,
                            public IdxSetCharacterBold,
                            public IdxSetCharacterItalic,
                            public IdxLoadDocument,
                            public IdxSaveToFile,
                            public IdxRichEditSearch,
                            public IdxSearchAndMark,
                            public IdxReplaceString,
                            public IdxHyperlinkInsertPos,
                            public IdxHyperlinkInsertDocPos {
 public:
  using TdxREBase::TdxREBase;
  void ClearDocument() override;
  void DeleteLastEmptyLines() override;
  void RemoveHyperlinks() override;
  void SetMarkTextBold() override;
  void SetMarkTextItalic() override;
  void LoadDocument(const QString& aFilePath, TRichEditDocumentFormat aDocFormat) override;
  void SaveToFile(const QString& aFileName, TRichEditDocumentFormat aDocFormat) override;
  qint32 GetTextPosition(const QString& aString) override;
  TDocumentPosition GetTextDocumentPosition(const QString& aString) override;
  QList<TDocumentRange> FindAll(const QRegularExpression& aRegex) override;
  int SearchAndMark(const TSearchAndMark& aSearchAndMarkData) override;
  int ReplaceAll(const TSearchAndReplace& aSearchAndReplaceData) override;
  int ReplaceText(const QString& aSearchText, const QString& aReplaceText) override;
  bool ReplaceTextOnce(const QString& aSearchText, const QString& aReplaceText) override;
  void InsertHyperlink(const THyperlinkInsertPos& aDataPoints) override;
  void InsertHyperlink(const THyperlinkInsertDocPos& aDataPoints) override;

 private:
  // The ranges of every occurrence, in the search direction.
  QList<TDocumentRange> Occurrences(const QString& aText, TRichEditSearchOptions aOptions,
                                    TRichEditSearchDirection aDirection) const;
  void SetMarkFormat(const QTextCharFormat& AFormat);
};

class TdxSetMargin : public TdxREBase, public IdxSetMargin {
 public:
  using TdxREBase::TdxREBase;
  void SetMargin(const TIntRect& aRect) override;
};

class TdxRichEditManager {
 public:
  void AppendText(std::shared_ptr<IdxAppendText> aRichEdit, const QString& aString);
  void AppendFormatedText(std::shared_ptr<IdxAppendText> aRichEdit, const TAppendData& aAppendData,
                          bool aSetBold, bool aSetItalic, TUnderlineType aUnderlineType);
  void AppendTextAtPos(std::shared_ptr<IdxAppendText> aRichEdit, qint32 aStartPos,
                       const TAppendData& aAppendData, bool aSetBold, bool aSetItalic,
                       Qt::Alignment ParAlignment, TUnderlineType aUnderlineType);
  QColor GetColorFromRGB(std::shared_ptr<IdxColorFromRGB> aRichEdit, quint8 ARed, quint8 AGreen,
                         quint8 ABlue);
  void InsertImage(std::shared_ptr<IdxInsertImage> aRichEdit, qint32 aPos, const QImage& aImage);
  void InsertBitMapImage(std::shared_ptr<IdxInsertImage> aRichEdit, qint32 aPos, const QImage& aImage);
  void InsertFloatingImage(std::shared_ptr<IdxInsertImage> aRichEdit, qint32 aCaretPosition, const QImage& aImage,
                           TShapeRelativePos aShapePosition);
  bool PrintRichEdit(std::shared_ptr<IdxPrint> aRichEdit);
  bool PrintRichEdit(std::shared_ptr<IdxPrint> aRichEdit, const QString& aString);
  void SetMargin(std::shared_ptr<IdxSetMargin> aRichEdit, const TIntRect& aRect);
  void ClearDokument(std::shared_ptr<IdxClearDocument> aRichEdit);
  void DeleteLastEmptyLines(std::shared_ptr<IDeleteLastEmptyLines> aRichEdit);
  void RemoveHyperlinks(std::shared_ptr<IdxHyperlinkRemove> aRichEdit);
  void SetMarkTextBold(std::shared_ptr<IdxSetCharacterBold> aRichEdit);
  void SetMarkTextItalic(std::shared_ptr<IdxSetCharacterItalic> aRichEdit);
  void LoadDocument(std::shared_ptr<IdxLoadDocument> aRichEdit, const QString& aFilePath,
                    TRichEditDocumentFormat aDocFormat);
  void SaveToFile(std::shared_ptr<IdxSaveToFile> aRichEdit, const QString& aFileName,
                  TRichEditDocumentFormat aDocFormat);
  qint32 GetTextPosition(std::shared_ptr<IdxRichEditSearch> aRichEdit, const QString& aString);
  TDocumentPosition GetTextDocumentPosition(std::shared_ptr<IdxRichEditSearch> aRichEdit, const QString& aString);
  QList<TDocumentRange> FindAll(std::shared_ptr<IdxRichEditSearch> aRichEdit, const QRegularExpression& aRegex);
  int SearchAndMark(std::shared_ptr<IdxSearchAndMark> aRichEdit, const TSearchAndMark& aSearchAndMarkData);
  int ReplaceAll(std::shared_ptr<IdxReplaceString> aRichEditReplace, const TSearchAndReplace& aSearchAndReplaceData);
  int ReplaceText(std::shared_ptr<IdxReplaceString> aRichEditReplace, const QString& aSearchText,
                  const QString& aReplaceText);
  bool ReplaceTextOnce(std::shared_ptr<IdxReplaceString> aRichEditReplace, const QString& aSearchText,
                       const QString& aReplaceText);
  void InsertHyperlinkPos(std::shared_ptr<IdxHyperlinkInsertPos> aRichEditHyperlink,
                          const THyperlinkInsertPos& aDataPoints);
  void InsertHyperlinkDocPos(std::shared_ptr<IdxHyperlinkInsertDocPos> aRichEditHyperlink,
                             const THyperlinkInsertDocPos& aDataPoints);
};

// Loads Source (RTF, or plain text) into a rich edit; an empty Source leaves it empty.
void SetRichEditRTF(const QString& Source, QTextEdit* Control);
QString GetRichEditRTF(const QTextEdit* Control);
