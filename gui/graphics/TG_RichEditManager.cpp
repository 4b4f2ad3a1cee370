#include "gui/graphics/TG_RichEditManager.h"

#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextImageFormat>

#include "graphics/primitives/QuarloRtf.h"
#include "graphics/primitives/TG_RtfText.h"

TAppendData MakeAppendData(const QString& AppendString, const std::optional<QString>& FontName,
                           const std::optional<float>& FontSize, const QColor& ForeColor) {
  return TAppendData{AppendString, FontName, FontSize, ForeColor};
}

TdxREBase::TdxREBase(QTextEdit* aRichEdit) : fRichEdit(aRichEdit) {
  if (fRichEdit) fDocument = fRichEdit->document();
}

// ---------------------------------------------------------------------------------------

TdxAppendText::TdxAppendText(QTextEdit* aRichEdit) : TdxREBase(aRichEdit) {
  if (!fDocument) return;
  const QFont font = fDocument->defaultFont();
  fAppendData.FontName = font.family();
  fAppendData.FontSize = float(font.pointSizeF());
  fAppendData.ForeColor = fRichEdit->palette().color(QPalette::Text);
}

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

void TdxAppendText::TakeOver(const TAppendData& aAppendData) {
  fAppendData.AppendString = aAppendData.AppendString;
  fAppendData.ForeColor = aAppendData.ForeColor;
  fAppendData.FontSize = aAppendData.FontSize;
  if (aAppendData.FontName && QFontDatabase::families().contains(*aAppendData.FontName))
    fAppendData.FontName = aAppendData.FontName;
}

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
  cursor.setPosition(std::clamp(aStartPos, 0, fDocument->characterCount() - 1));
  const int start = cursor.position();
  cursor.insertText(fAppendData.AppendString, Format(aSetBold, aSetItalic, aUnderlineType));
  cursor.setPosition(start, QTextCursor::KeepAnchor);
  QTextBlockFormat block;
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
  static int counter = 0;
  const QString name = QStringLiteral("quarlo-image-%1").arg(++counter);
  fDocument->addResource(QTextDocument::ImageResource, QUrl(name), aImage);
  QTextCursor cursor(fDocument);
  cursor.setPosition(std::clamp(aPos, 0, fDocument->characterCount() - 1));
  QTextImageFormat format;
  format.setName(name);
  format.setWidth(aImage.width());
  format.setHeight(aImage.height());
  cursor.insertImage(format);
}

void TdxSetMargin::SetMargin(const TIntRect& aRect) {
  if (!fDocument) return;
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

void SetRichEditRTF(const QString& Source, QTextEdit* Control) {
  if (!Control) return;
  LoadRtfTextInto(Source, Control->document());
}

QString GetRichEditRTF(const QTextEdit* Control) {
  return Control ? RtfBytesToString(WriteRtfFrom(Control->document())) : QString();
}
