/*
 * Works on the QTextDocument behind a QTextEdit: appending text, placing pictures and links,
 * searching, replacing, loading, saving and printing. The Tdx worker classes take the document
 * from the edit when they are built and change it through cursors of their own, so the user's
 * caret and selection are not used, except for the bold and italic commands. TdxRichEditManager is
 * a thin front: it tests the interface pointer it is given and forwards the call, or returns a
 * neutral value for null. RTF conversion is left to the RTF helpers, and print confirmation goes
 * through one process-wide hook that can replace the system dialog.
 */
#include "gui/graphics/TG_RichEditManager.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextImageFormat>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "graphics/primitives/QuarloRtf.h"
#include "graphics/primitives/TG_RtfText.h"

namespace {
// Kept inside a function so that the hook exists at its first use, even when that happens while
// other static objects are still being initialised.
TRichEditPrintDialog& PrintDialogHook() {
  static TRichEditPrintDialog hook;
  return hook;
}
// The constant exists for its initialiser, which registers the reset at program start. The reset
// empties the hook, after which Print shows QPrintDialog again.
const bool kResetPrintDialog = RegisterProcessStateReset("rich-edit print dialog", [] { PrintDialogHook() = nullptr; });

// A name of its own for each picture put into a document.
QString NewImageName() {
  // The counter is shared by the whole process and counts up before use, so the first name is
  // quarlo-image-1 and two pictures do not get the same name, even in different documents.
  static int counter = 0;
  return QStringLiteral("quarlo-image-%1").arg(++counter);
}

// A position kept inside the document.
int InsideDocument(const QTextDocument& ADocument, qint32 APos) {
  // characterCount includes the closing paragraph mark, so the last valid cursor position is one
  // less. For "abc" the count is 4: position 10 becomes 3 and -5 becomes 0. The inner max keeps
  // the upper bound from falling below the lower one, which std::clamp requires.
  return std::clamp(APos, 0, std::max(0, ADocument.characterCount() - 1));
}

// A format given by the caller wins over the file name. Otherwise the part after the last dot
// decides, without regard to case: "A.RTF" gives RTF, while a name with another suffix or none is
// handled as plain text. Loading and saving both ask here, so a name resolves to the same format
// in both directions.
TRichEditDocumentFormat FormatOf(const QString& AFileName, TRichEditDocumentFormat AFormat) {
  if (AFormat != rdf_Undefined) return AFormat;
  const QString suffix = QFileInfo(AFileName).suffix().toLower();
  if (suffix == QLatin1String("rtf")) return rdf_Rtf;
  if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) return rdf_Html;
  return rdf_PlainText;
}

// Translates the option bits one by one into Qt's flags. A forward, case-insensitive search for
// parts of words is the result when no flag is set.
QTextDocument::FindFlags FindFlagsOf(TRichEditSearchOptions AOptions, TRichEditSearchDirection ADirection) {
  QTextDocument::FindFlags flags;
  if (AOptions & reso_CaseSensitive) flags |= QTextDocument::FindCaseSensitively;
  if (AOptions & reso_WholeWord) flags |= QTextDocument::FindWholeWords;
  if (ADirection == resd_Backward) flags |= QTextDocument::FindBackward;
  return flags;
}
}  // namespace

TShapeRelativePos MakeShapeRelativePos(quint8 Horizontal, quint8 Vertical) { return {Horizontal, Vertical}; }

// Passing an empty function removes the hook and brings the built-in dialog back. The setting
// holds for all TdxPrint objects, because the hook is read at the time of printing.
void SetRichEditPrintDialog(TRichEditPrintDialog ADialog) { PrintDialogHook() = std::move(ADialog); }

TAppendData MakeAppendData(const QString& AppendString, const std::optional<QString>& FontName,
                           const std::optional<float>& FontSize, const QColor& ForeColor) {
  return TAppendData{AppendString, FontName, FontSize, ForeColor};
}

// The document is fetched once. With a null edit fDocument is not set, which the methods test
// before they work, and a document given to the edit later is not followed.
TdxREBase::TdxREBase(QTextEdit* aRichEdit) : fRichEdit(aRichEdit) {
  if (fRichEdit) fDocument = fRichEdit->document();
}

// ---------------------------------------------------------------------------------------

TdxAppendText::TdxAppendText(QTextEdit* aRichEdit) : TdxREBase(aRichEdit) {
  // Without a document there is no font or palette to start from. The family set below matters
  // longest: it remains in use until an append names an installed font.
  if (!fDocument) return;
  const QFont font = fDocument->defaultFont();
  fAppendData.FontName = font.family();
  fAppendData.FontSize = float(font.pointSizeF());
  fAppendData.ForeColor = fRichEdit->palette().color(QPalette::Text);
}

// Adds the text in the document's default font, not in the font remembered in fAppendData, and
// closes the paragraph, so the next append begins on a new line. The edit block makes text and
// paragraph break one undo step.
void TdxAppendText::AppendText(const QString& aString) {
  if (!fDocument) return;
  QTextCursor cursor(fDocument);
  cursor.beginEditBlock();
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  format.setFontFamilies({fDocument->defaultFont().family()});
  format.setFontPointSize(fDocument->defaultFont().pointSizeF());
  cursor.insertText(aString, format);
  cursor.insertBlock();
  cursor.endEditBlock();
}

// Merges the new data into the remembered data. Text, colour and size are replaced even when they
// are empty; the family is kept unless the new one can be used. After an append in an installed
// font, a second one naming an unknown font therefore continues in the first font, but with its
// own size and colour.
void TdxAppendText::TakeOver(const TAppendData& aAppendData) {
  fAppendData.AppendString = aAppendData.AppendString;
  fAppendData.ForeColor = aAppendData.ForeColor;
  fAppendData.FontSize = aAppendData.FontSize;
  // The name has to match an installed family exactly, including upper and lower case.
  if (aAppendData.FontName && QFontDatabase::families().contains(*aAppendData.FontName))
    fAppendData.FontName = aAppendData.FontName;
}

// Leaves out what is not given: a missing or non-positive size and an invalid colour set no
// property, so the text falls back to the document's defaults. Weight, slant and underline are set
// explicitly in both directions, so the new text does not take them from its surroundings.
QTextCharFormat TdxAppendText::Format(bool aSetBold, bool aSetItalic,
                                      TUnderlineType aUnderlineType) const {
  QTextCharFormat format;
  if (fAppendData.FontName) format.setFontFamilies({*fAppendData.FontName});
  if (fAppendData.FontSize && *fAppendData.FontSize > 0) format.setFontPointSize(*fAppendData.FontSize);
  if (fAppendData.ForeColor.isValid()) format.setForeground(fAppendData.ForeColor);
  format.setFontWeight(aSetBold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(aSetItalic);
  format.setUnderlineStyle(aUnderlineType);
  return format;
}

// Unlike AppendText this adds no paragraph break: several calls in a row build one line from
// differently formatted pieces. The data is remembered even when there is no document.
void TdxAppendText::AppendFormatedText(const TAppendData& aAppendData, bool aSetBold,
                                       bool aSetItalic, TUnderlineType aUnderlineType) {
  TakeOver(aAppendData);
  if (!fDocument) return;
  QTextCursor cursor(fDocument);
  cursor.beginEditBlock();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(fAppendData.AppendString, Format(aSetBold, aSetItalic, aUnderlineType));
  cursor.endEditBlock();
}

void TdxAppendText::AppendTextAtPos(qint32 aStartPos, const TAppendData& aAppendData, bool aSetBold,
                                    bool aSetItalic, Qt::Alignment ParAlignment,
                                    TUnderlineType aUnderlineType) {
  TakeOver(aAppendData);
  if (!fDocument) return;
  QTextCursor cursor(fDocument);
  cursor.beginEditBlock();
  // Even an empty document counts one character, so the upper bound is at least 0 and the clamp is
  // valid.
  cursor.setPosition(std::clamp(aStartPos, 0, fDocument->characterCount() - 1));
  const int start = cursor.position();
  cursor.insertText(fAppendData.AppendString, Format(aSetBold, aSetItalic, aUnderlineType));
  // Inserting moved the cursor behind the new text, so going back to the start with KeepAnchor
  // selects it. With start 5 and four characters inserted, the anchor is at 9 and the position at
  // 5. The block format below then reaches all paragraphs the text spans, not just the last one.
  cursor.setPosition(start, QTextCursor::KeepAnchor);
  QTextBlockFormat block;
  // Alignment belongs to whole paragraphs: text inserted in the middle of one realigns the rest of
  // it too. Merging leaves the other paragraph settings, such as indents, as they were.
  block.setAlignment(ParAlignment);
  cursor.mergeBlockFormat(block);
  cursor.endEditBlock();
}

QColor TdxColorFromRGB::GetColorFromRGB(quint8 ARed, quint8 AGreen, quint8 ABlue) {
  return QColor(ARed, AGreen, ABlue, 255);
}

void TdxInsertImage::InsertImage(qint32 aPos, const QImage& aImage) {
  if (!fDocument || aImage.isNull()) return;
  // The picture lives in the document under a name of its own.
  const QString name = NewImageName();
  // The resource is added before the picture is inserted, and its URL must equal the name in the
  // image format, because that is how the layout finds the picture.
  fDocument->addResource(QTextDocument::ImageResource, QUrl(name), aImage);
  QTextCursor cursor(fDocument);
  cursor.setPosition(InsideDocument(*fDocument, aPos));
  QTextImageFormat format;
  format.setName(name);
  // Width and height come from the image, so it is shown unscaled in document units.
  format.setWidth(aImage.width());
  format.setHeight(aImage.height());
  cursor.insertImage(format);
}

void TdxInsertImage::InsertBitMapImage(qint32 aPos, const QImage& aImage) { InsertImage(aPos, aImage); }

// Builds a borderless frame in the text and puts the picture in it. Frame and picture are inserted
// in one edit block, so a single undo removes both.
void TdxInsertImage::InsertFloatingImage(qint32 aCaretPosition, const QImage& aImage,
                                         TShapeRelativePos aShapePosition) {
  if (!fDocument || aImage.isNull()) return;
  const QString name = NewImageName();
  fDocument->addResource(QTextDocument::ImageResource, QUrl(name), aImage);
  QTextCursor cursor(fDocument);
  cursor.beginEditBlock();
  cursor.setPosition(InsideDocument(*fDocument, aCaretPosition));
  // The text flows around the frame that holds the picture.
  QTextFrameFormat frame;
  // The frame floats left for all positions asked for. The requested horizontal and vertical
  // values are stored as properties on the frame and again on the picture.
  frame.setPosition(QTextFrameFormat::FloatLeft);
  frame.setBorder(0);
  frame.setProperty(FloatingImageHorizontalProperty, int(aShapePosition.Horizontal));
  frame.setProperty(FloatingImageVerticalProperty, int(aShapePosition.Vertical));
  // insertFrame leaves the cursor inside the new frame, so the insertImage that follows lands
  // there and not in the surrounding text.
  cursor.insertFrame(frame);
  QTextImageFormat format;
  format.setName(name);
  format.setWidth(aImage.width());
  format.setHeight(aImage.height());
  format.setProperty(FloatingImageHorizontalProperty, int(aShapePosition.Horizontal));
  format.setProperty(FloatingImageVerticalProperty, int(aShapePosition.Vertical));
  cursor.insertImage(format);
  cursor.endEditBlock();
}

// ---------------------------------------------------------------------------------------

TdxPrint::TdxPrint(QTextEdit* aRichEdit)
    : TdxREBase(aRichEdit), fPrinter(std::make_unique<QPrinter>()), fRichEditInternally(std::make_unique<QTextEdit>()) {}

// Defined here because deleting the unique_ptr members needs the full types of QPrinter and
// QTextEdit.
TdxPrint::~TdxPrint() = default;

// The hook, if set, takes the place of the dialog: it receives the printer to set up and answers
// whether to print. The printer belongs to this object, so choices made for one job are still
// there for the next. The result reports the confirmation, not whether the printer finished the
// job.
bool TdxPrint::Print(QTextDocument& ADocument) {
  const TRichEditPrintDialog& hook = PrintDialogHook();
  bool accepted = false;
  if (hook) {
    accepted = hook(*fPrinter);
  } else {
    QPrintDialog dialog(fPrinter.get(), fRichEdit);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (accepted) ADocument.print(fPrinter.get());
  return accepted;
}

bool TdxPrint::PrintRichEdit() { return fDocument && Print(*fDocument); }

// Loads the RTF into the private edit and prints that one. The attached document is not touched
// and need not exist.
bool TdxPrint::PrintString(const QString& aString) {
  SetRichEditRTF(aString, fRichEditInternally.get());
  return Print(*fRichEditInternally->document());
}

// ---------------------------------------------------------------------------------------

void TdxDocumentCommands::ClearDocument() {
  if (fDocument) fDocument->clear();
}

// An empty paragraph has length 1, its own end mark. One holding a single space has length 2 and
// stops the removal. The first paragraph is kept, so "a" followed by three empty paragraphs
// becomes "a", and a document of nothing but empty paragraphs keeps one.
void TdxDocumentCommands::DeleteLastEmptyLines() {
  if (!fDocument) return;
  QTextCursor cursor(fDocument);
  cursor.beginEditBlock();
  // A paragraph without any character (no text, no picture) at the end goes, with the
  // break before it.
  for (QTextBlock last = fDocument->lastBlock(); last.isValid() && last != fDocument->firstBlock() && last.length() <= 1;
       last = fDocument->lastBlock()) {
    // From the start of the last paragraph, deleting backwards removes the break before it and so
    // joins it to the paragraph above.
    cursor.setPosition(last.position());
    cursor.deletePreviousChar();
  }
  cursor.endEditBlock();
}

void TdxDocumentCommands::RemoveHyperlinks() {
  if (!fDocument) return;
  // The linked fragments first: changing formats while walking them would move them.
  struct TLinked {
    int Start, Length;
    QTextCharFormat Format;
  };
  QList<TLinked> linked;
  for (QTextBlock block = fDocument->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // A link with differently formatted parts consists of several fragments. Each is stored with
      // its own format, so a bold part stays bold once the link is gone.
      if (fragment.isValid() && fragment.charFormat().isAnchor())
        linked.append({fragment.position(), fragment.length(), fragment.charFormat()});
    }
  QTextCursor cursor(fDocument);
  cursor.beginEditBlock();
  // Changing formats moves no characters, so the stored positions stay valid through the whole
  // loop.
  for (TLinked& l : linked) {
    cursor.setPosition(l.Start);
    cursor.setPosition(l.Start + l.Length, QTextCursor::KeepAnchor);
    l.Format.setAnchor(false);
    l.Format.clearProperty(QTextFormat::AnchorHref);
    l.Format.clearProperty(QTextFormat::AnchorName);
    l.Format.clearProperty(QTextFormat::IsAnchor);
    // Colour and underline go together with the link, including those the text had for other
    // reasons; the text itself stays.
    l.Format.clearForeground();
    l.Format.setFontUnderline(false);
    // The format is set, not merged: merging adds or changes properties but would leave the
    // cleared ones in place.
    cursor.setCharFormat(l.Format);
  }
  cursor.endEditBlock();
}

// Works on a copy of the edit's cursor, which still changes the document itself. Without a
// selection nothing happens. Merging touches just the properties present in AFormat.
void TdxDocumentCommands::SetMarkFormat(const QTextCharFormat& AFormat) {
  if (!fRichEdit) return;
  QTextCursor cursor = fRichEdit->textCursor();
  if (cursor.hasSelection()) cursor.mergeCharFormat(AFormat);
}

// Sets the weight and does not toggle it: text that is already bold stays bold. The italic command
// works the same way.
void TdxDocumentCommands::SetMarkTextBold() {
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  SetMarkFormat(bold);
}

void TdxDocumentCommands::SetMarkTextItalic() {
  QTextCharFormat italic;
  italic.setFontItalic(true);
  SetMarkFormat(italic);
}

void TdxDocumentCommands::LoadDocument(const QString& aFilePath, TRichEditDocumentFormat aDocFormat) {
  if (!fDocument) return;
  // A directory or a missing file raises here, before the current content is touched. Without a
  // document the method has already returned, so no error is raised then.
  if (!QFileInfo(aFilePath).isFile()) throw EQuarloError::CreateResFmt(QX_FileDoesNotExist, {aFilePath}, EC_IOError);
  QFile file(aFilePath);
  if (!file.open(QIODevice::ReadOnly)) throw EQuarloError::CreateResFmt(QX_FileCouldNotBeOpened, {aFilePath}, EC_IOError);
  const QByteArray bytes = file.readAll();
  switch (FormatOf(aFilePath, aDocFormat)) {
    case rdf_Rtf: {
      // Read once aside: a damaged file raises before the document changes.
      QTextDocument scratch;
      ReadRtfInto(bytes, &scratch);
      // The second pass fills the real document. It is reached just when the trial pass above
      // raised nothing.
      ReadRtfInto(bytes, fDocument);
      break;
    }
    // HTML and plain text are decoded as UTF-8, the encoding SaveToFile writes; RTF is handed on
    // as raw bytes.
    case rdf_Html:
      fDocument->setHtml(QString::fromUtf8(bytes));
      break;
    default:
      fDocument->setPlainText(QString::fromUtf8(bytes));
      break;
  }
}

// The whole content is built in memory before the file is written, so an error while converting
// leaves an existing file alone. A name such as "notes.txt" with rdf_Undefined saves the bare text
// and drops the formatting.
void TdxDocumentCommands::SaveToFile(const QString& aFileName, TRichEditDocumentFormat aDocFormat) {
  if (!fDocument) return;
  QByteArray bytes;
  switch (FormatOf(aFileName, aDocFormat)) {
    case rdf_Rtf:
      bytes = WriteRtfFrom(fDocument);
      break;
    case rdf_Html:
      bytes = fDocument->toHtml().toUtf8();
      break;
    default:
      bytes = fDocument->toPlainText().toUtf8();
      break;
  }
  WriteWholeFile(aFileName, bytes);
}

// Gives the start of the first case-sensitive match. The answer is -1 when the text is not found,
// is empty or there is no document, so callers must test for it before using the value as a
// position.
qint32 TdxDocumentCommands::GetTextPosition(const QString& aString) {
  if (!fDocument || aString.isEmpty()) return -1;
  const QTextCursor found = fDocument->find(aString, 0, QTextDocument::FindCaseSensitively);
  return found.isNull() ? -1 : found.selectionStart();
}

// A text that is not found gives a position holding -1.
TDocumentPosition TdxDocumentCommands::GetTextDocumentPosition(const QString& aString) {
  return TDocumentPosition{GetTextPosition(aString)};
}

// Collects the matches from start to end without overlap; an invalid expression gives an empty
// list.
QList<TDocumentRange> TdxDocumentCommands::FindAll(const QRegularExpression& aRegex) {
  QList<TDocumentRange> ranges;
  if (!fDocument || !aRegex.isValid()) return ranges;
  int from = 0;
  for (;;) {
    const QTextCursor found = fDocument->find(aRegex, from);
    if (found.isNull()) break;
    const int start = found.selectionStart(), end = found.selectionEnd();
    if (end > start) ranges.append({start, end - start});
    // Without the step of at least one character an empty match would be found again forever. With
    // a* on "baa" the search at 0 matches nothing and moves to 1, finds the range 1 with length 2
    // and goes on at 3, where another empty match moves it to 4, the character count, and the loop
    // ends.
    from = std::max(end, start + 1);  // an empty match moves on
    if (from >= fDocument->characterCount()) break;
  }
  return ranges;
}

// Gathers the ranges without changing the document, in the order they are found, so a backward
// search lists the last match first. Forward matches do not overlap: "aa" in "aaaa" gives the
// starts 0 and 2.
QList<TDocumentRange> TdxDocumentCommands::Occurrences(const QString& aText, TRichEditSearchOptions aOptions,
                                                       TRichEditSearchDirection aDirection) const {
  QList<TDocumentRange> ranges;
  if (!fDocument || aText.isEmpty()) return ranges;
  const QTextDocument::FindFlags flags = FindFlagsOf(aOptions, aDirection);
  QTextCursor at(fDocument);
  // A new cursor stands at the start, where a backward search would find nothing.
  if (aDirection == resd_Backward) at.movePosition(QTextCursor::End);
  for (;;) {
    const QTextCursor found = fDocument->find(aText, at, flags);
    if (found.isNull()) break;
    ranges.append({found.selectionStart(), found.selectionEnd() - found.selectionStart()});
    at = found;
    // Backwards the next search starts before this match, forwards behind it.
    at.setPosition(aDirection == resd_Backward ? found.selectionStart() : found.selectionEnd());
  }
  return ranges;
}

int TdxDocumentCommands::SearchAndMark(const TSearchAndMark& aSearchAndMarkData) {
  const QList<TDocumentRange> ranges =
      Occurrences(aSearchAndMarkData.SearchString, aSearchAndMarkData.SearchOption, aSearchAndMarkData.SearchDirection);
  // This also covers a missing document, for which the list is empty, so the cursor below is not
  // built on null.
  if (ranges.isEmpty()) return 0;
  QTextCursor cursor(fDocument);
  cursor.beginEditBlock();
  QTextCharFormat mark;
  // The mark holds a background and nothing else, so merging it keeps font and text colour. Since
  // formatting moves no text, the ranges found beforehand stay correct.
  mark.setBackground(aSearchAndMarkData.BackColor);
  for (const TDocumentRange& r : ranges) {
    cursor.setPosition(r.Start);
    cursor.setPosition(r.Start + r.Length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(mark);
  }
  cursor.endEditBlock();
  return int(ranges.size());
}

// Searches anew after each replacement instead of using a list made beforehand, because a
// replacement of another length shifts the text behind it. An empty replacement deletes the
// matches. Returns the number of replacements.
int TdxDocumentCommands::ReplaceAll(const TSearchAndReplace& aSearchAndReplaceData) {
  const QString& search = aSearchAndReplaceData.SearchString;
  if (!fDocument || search.isEmpty()) return 0;
  const bool backward = aSearchAndReplaceData.SearchDirection == resd_Backward;
  const QTextDocument::FindFlags flags = FindFlagsOf(aSearchAndReplaceData.SearchOption, aSearchAndReplaceData.SearchDirection);
  QTextCursor edit(fDocument);
  // The edit cursor changes nothing itself. Edit blocks count for the whole document, so the
  // insertions made through the other cursors become one undo step.
  edit.beginEditBlock();
  QTextCursor at(fDocument);
  if (backward) at.movePosition(QTextCursor::End);
  int count = 0;
  for (;;) {
    QTextCursor found = fDocument->find(search, at, flags);
    if (found.isNull()) break;
    const int start = found.selectionStart();
    found.insertText(aSearchAndReplaceData.ReplaceString);  // keeps the format of the replaced text
    ++count;
    // Go on behind (or, backwards, before) the replacement: it is never searched again.
    at = QTextCursor(fDocument);
    // Forward, the next search starts after the inserted text. Replacing "a" by "aa" in "aba"
    // gives "aaba" and continues at 2, then gives "aabaa" and continues at 5, where it ends with a
    // count of 2. Starting again at the match would find the new "a" without end.
    at.setPosition(backward ? start : start + int(aSearchAndReplaceData.ReplaceString.size()));
  }
  edit.endEditBlock();
  return count;
}

// Case matters here, but whole words are not asked for: "cat" is also replaced inside "category".
int TdxDocumentCommands::ReplaceText(const QString& aSearchText, const QString& aReplaceText) {
  TSearchAndReplace data;
  data.SearchOption = reso_CaseSensitive;
  data.SearchString = aSearchText;
  data.ReplaceString = aReplaceText;
  return ReplaceAll(data);
}

// Replaces the first case-sensitive match from the start of the document. False means that nothing
// was changed.
bool TdxDocumentCommands::ReplaceTextOnce(const QString& aSearchText, const QString& aReplaceText) {
  if (!fDocument || aSearchText.isEmpty()) return false;
  QTextCursor found = fDocument->find(aSearchText, 0, QTextDocument::FindCaseSensitively);
  if (found.isNull()) return false;
  found.insertText(aReplaceText);
  return true;
}

void TdxDocumentCommands::InsertHyperlink(const THyperlinkInsertPos& aDataPoints) {
  if (!fDocument || aDataPoints.LinkURL.isEmpty()) return;
  QTextCursor cursor(fDocument);
  cursor.setPosition(InsideDocument(*fDocument, aDataPoints.Pos));
  // Starting from the format at the insertion point keeps the surrounding font and size. The link
  // properties, underline and blue added to it are the ones RemoveHyperlinks takes away.
  QTextCharFormat link = cursor.charFormat();
  link.setAnchor(true);
  link.setAnchorHref(aDataPoints.LinkURL);
  link.setFontUnderline(true);
  link.setForeground(QColor(0, 0, 255));
  // The address serves as the visible text as well as the target.
  cursor.insertText(aDataPoints.LinkURL, link);
}

void TdxDocumentCommands::InsertHyperlink(const THyperlinkInsertDocPos& aDataPoints) {
  InsertHyperlink(THyperlinkInsertPos(aDataPoints.Pos.Pos, aDataPoints.LinkURL));
}

void TdxSetMargin::SetMargin(const TIntRect& aRect) {
  if (!fDocument) return;
  // Changes a copy of the root frame's format and sets it back, so its other properties are kept.
  // The margins surround the whole document, not single paragraphs.
  QTextFrameFormat format = fDocument->rootFrame()->frameFormat();
  format.setLeftMargin(aRect.Left);
  format.setRightMargin(aRect.Right);
  format.setBottomMargin(aRect.Bottom);
  format.setTopMargin(aRect.Top);
  fDocument->rootFrame()->setFrameFormat(format);
}

// ---------------------------------------------------------------------------------------

void TdxRichEditManager::AppendText(std::shared_ptr<IdxAppendText> aRichEdit, const QString& aString) {
  if (aRichEdit) aRichEdit->AppendText(aString);
}

void TdxRichEditManager::AppendFormatedText(std::shared_ptr<IdxAppendText> aRichEdit,
                                            const TAppendData& aAppendData, bool aSetBold,
                                            bool aSetItalic, TUnderlineType aUnderlineType) {
  if (aRichEdit) aRichEdit->AppendFormatedText(aAppendData, aSetBold, aSetItalic, aUnderlineType);
}

void TdxRichEditManager::AppendTextAtPos(std::shared_ptr<IdxAppendText> aRichEdit, qint32 aStartPos,
                                         const TAppendData& aAppendData, bool aSetBold,
                                         bool aSetItalic, Qt::Alignment ParAlignment,
                                         TUnderlineType aUnderlineType) {
  if (aRichEdit)
    aRichEdit->AppendTextAtPos(aStartPos, aAppendData, aSetBold, aSetItalic, ParAlignment, aUnderlineType);
}

// The null case gives an invalid colour, which callers can detect with isValid. Otherwise the
// colour is fully opaque.
QColor TdxRichEditManager::GetColorFromRGB(std::shared_ptr<IdxColorFromRGB> aRichEdit, quint8 ARed,
                                           quint8 AGreen, quint8 ABlue) {
  return aRichEdit ? aRichEdit->GetColorFromRGB(ARed, AGreen, ABlue) : QColor();
}

void TdxRichEditManager::InsertImage(std::shared_ptr<IdxInsertImage> aRichEdit, qint32 aPos,
                                     const QImage& aImage) {
  if (aRichEdit) aRichEdit->InsertImage(aPos, aImage);
}

void TdxRichEditManager::SetMargin(std::shared_ptr<IdxSetMargin> aRichEdit, const TIntRect& aRect) {
  if (aRichEdit) aRichEdit->SetMargin(aRect);
}

void TdxRichEditManager::InsertBitMapImage(std::shared_ptr<IdxInsertImage> aRichEdit, qint32 aPos,
                                           const QImage& aImage) {
  if (aRichEdit) aRichEdit->InsertBitMapImage(aPos, aImage);
}

void TdxRichEditManager::InsertFloatingImage(std::shared_ptr<IdxInsertImage> aRichEdit, qint32 aCaretPosition,
                                             const QImage& aImage, TShapeRelativePos aShapePosition) {
  if (aRichEdit) aRichEdit->InsertFloatingImage(aCaretPosition, aImage, aShapePosition);
}

// False stands for a missing object as well as for a print job that was not confirmed.
bool TdxRichEditManager::PrintRichEdit(std::shared_ptr<IdxPrint> aRichEdit) {
  return aRichEdit && aRichEdit->PrintRichEdit();
}

// Prints the given RTF string through PrintString, not the content of the attached edit.
bool TdxRichEditManager::PrintRichEdit(std::shared_ptr<IdxPrint> aRichEdit, const QString& aString) {
  return aRichEdit && aRichEdit->PrintString(aString);
}

void TdxRichEditManager::ClearDokument(std::shared_ptr<IdxClearDocument> aRichEdit) {
  if (aRichEdit) aRichEdit->ClearDocument();
}

void TdxRichEditManager::DeleteLastEmptyLines(std::shared_ptr<IDeleteLastEmptyLines> aRichEdit) {
  if (aRichEdit) aRichEdit->DeleteLastEmptyLines();
}

void TdxRichEditManager::RemoveHyperlinks(std::shared_ptr<IdxHyperlinkRemove> aRichEdit) {
  if (aRichEdit) aRichEdit->RemoveHyperlinks();
}

void TdxRichEditManager::SetMarkTextBold(std::shared_ptr<IdxSetCharacterBold> aRichEdit) {
  if (aRichEdit) aRichEdit->SetMarkTextBold();
}

void TdxRichEditManager::SetMarkTextItalic(std::shared_ptr<IdxSetCharacterItalic> aRichEdit) {
  if (aRichEdit) aRichEdit->SetMarkTextItalic();
}

void TdxRichEditManager::LoadDocument(std::shared_ptr<IdxLoadDocument> aRichEdit, const QString& aFilePath,
                                      TRichEditDocumentFormat aDocFormat) {
  if (aRichEdit) aRichEdit->LoadDocument(aFilePath, aDocFormat);
}

void TdxRichEditManager::SaveToFile(std::shared_ptr<IdxSaveToFile> aRichEdit, const QString& aFileName,
                                    TRichEditDocumentFormat aDocFormat) {
  if (aRichEdit) aRichEdit->SaveToFile(aFileName, aDocFormat);
}

// A null object answers -1, the same value as a text that is not found.
qint32 TdxRichEditManager::GetTextPosition(std::shared_ptr<IdxRichEditSearch> aRichEdit, const QString& aString) {
  return aRichEdit ? aRichEdit->GetTextPosition(aString) : -1;
}

TDocumentPosition TdxRichEditManager::GetTextDocumentPosition(std::shared_ptr<IdxRichEditSearch> aRichEdit,
                                                              const QString& aString) {
  return aRichEdit ? aRichEdit->GetTextDocumentPosition(aString) : TDocumentPosition{};
}

QList<TDocumentRange> TdxRichEditManager::FindAll(std::shared_ptr<IdxRichEditSearch> aRichEdit,
                                                  const QRegularExpression& aRegex) {
  return aRichEdit ? aRichEdit->FindAll(aRegex) : QList<TDocumentRange>();
}

int TdxRichEditManager::SearchAndMark(std::shared_ptr<IdxSearchAndMark> aRichEdit,
                                      const TSearchAndMark& aSearchAndMarkData) {
  return aRichEdit ? aRichEdit->SearchAndMark(aSearchAndMarkData) : 0;
}

int TdxRichEditManager::ReplaceAll(std::shared_ptr<IdxReplaceString> aRichEditReplace,
                                   const TSearchAndReplace& aSearchAndReplaceData) {
  return aRichEditReplace ? aRichEditReplace->ReplaceAll(aSearchAndReplaceData) : 0;
}

int TdxRichEditManager::ReplaceText(std::shared_ptr<IdxReplaceString> aRichEditReplace, const QString& aSearchText,
                                    const QString& aReplaceText) {
  return aRichEditReplace ? aRichEditReplace->ReplaceText(aSearchText, aReplaceText) : 0;
}

bool TdxRichEditManager::ReplaceTextOnce(std::shared_ptr<IdxReplaceString> aRichEditReplace,
                                         const QString& aSearchText, const QString& aReplaceText) {
  return aRichEditReplace && aRichEditReplace->ReplaceTextOnce(aSearchText, aReplaceText);
}

void TdxRichEditManager::InsertHyperlinkPos(std::shared_ptr<IdxHyperlinkInsertPos> aRichEditHyperlink,
                                            const THyperlinkInsertPos& aDataPoints) {
  if (aRichEditHyperlink) aRichEditHyperlink->InsertHyperlink(aDataPoints);
}

void TdxRichEditManager::InsertHyperlinkDocPos(std::shared_ptr<IdxHyperlinkInsertDocPos> aRichEditHyperlink,
                                               const THyperlinkInsertDocPos& aDataPoints) {
  if (aRichEditHyperlink) aRichEditHyperlink->InsertHyperlink(aDataPoints);
}

// Replaces nothing and raises nothing for a null control. PrintString uses this to fill its
// private edit.
void SetRichEditRTF(const QString& Source, QTextEdit* Control) {
  if (!Control) return;
  LoadRtfTextInto(Source, Control->document());
}

// The counterpart of SetRichEditRTF: the document is written as RTF bytes, which are then turned
// into a string. A null control gives an empty string.
QString GetRichEditRTF(const QTextEdit* Control) {
  return Control ? RtfBytesToString(WriteRtfFrom(Control->document())) : QString();
}
