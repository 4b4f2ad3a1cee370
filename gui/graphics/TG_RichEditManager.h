#pragma once
// The rich-text manager: a thin dispatcher over a rich edit (QTextEdit) that the help viewer
// uses to append formatted text, insert pictures and set page margins. Each operation takes
// a command object implementing one small interface and forwards the call to it, holding a
// reference for the duration of the call.

#include <QColor>
#include <QImage>
#include <QString>
#include <QTextCharFormat>
#include <memory>
#include <optional>

#include "base/Ext_math.h"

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
};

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
  void SetMargin(std::shared_ptr<IdxSetMargin> aRichEdit, const TIntRect& aRect);
};

// Loads Source (RTF, or plain text) into a rich edit; an empty Source leaves it empty.
void SetRichEditRTF(const QString& Source, QTextEdit* Control);
QString GetRichEditRTF(const QTextEdit* Control);
