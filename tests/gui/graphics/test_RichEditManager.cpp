// The rich edit's RTF content and the rich-text manager's commands.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

#include "graphics/primitives/PrimitivesTestSupport.h"
#include "graphics/primitives/TG_RtfText.h"
#include "gui/graphics/TG_RichEditManager.h"

namespace {
const QString kOneParagraph = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello world}");
const QString kTwoLines = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 one\\par two}");
}  // namespace

class RtfTextTest : public PrimitivesTest {};

TEST_F(RtfTextTest, RichEditContent) {
  QTextEdit edit;
  SetRichEditRTF(kTwoLines, &edit);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("one\ntwo"));
  EXPECT_EQ(RTFToPlainText(GetRichEditRTF(&edit), false), QStringLiteral("one\r\ntwo"));
  SetRichEditRTF(QString(), &edit);
  EXPECT_TRUE(edit.toPlainText().isEmpty());
  SetRichEditRTF(kOneParagraph, nullptr);
  EXPECT_EQ(GetRichEditRTF(nullptr), QString());
}

TEST_F(RtfTextTest, RichEditManagerCommands) {
  QTextEdit edit;
  TdxRichEditManager manager;
  auto append = std::make_shared<TdxAppendText>(&edit);
  const QString defaultFont = *append->AppendData().FontName;

  manager.AppendText(append, QStringLiteral("first"));
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("first\n")) << "a line break after the text";
  manager.AppendFormatedText(append, MakeAppendData(QStringLiteral("bold"), QStringLiteral("Liberation Serif"), 14.0f, Qt::red),
                             true, false, QTextCharFormat::SingleUnderline);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("first\nbold")) << "no line break";
  QTextCursor cursor(edit.document());
  cursor.setPosition(8);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(cursor.charFormat().fontPointSize(), 14.0);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
  EXPECT_EQ(cursor.charFormat().fontUnderline(), true);
  EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));

  // A font that is not installed keeps the previous name.
  manager.AppendTextAtPos(append, 0, MakeAppendData(QStringLiteral(">"), QStringLiteral("No Such Font 42"), 9.0f, Qt::blue),
                          false, true, Qt::AlignRight, QTextCharFormat::NoUnderline);
  EXPECT_EQ(*append->AppendData().FontName, QStringLiteral("Liberation Serif"));
  EXPECT_EQ(edit.toPlainText(), QStringLiteral(">first\nbold"));
  EXPECT_EQ(edit.document()->begin().blockFormat().alignment(), Qt::AlignRight);
  EXPECT_NE(defaultFont, QString());

  EXPECT_EQ(manager.GetColorFromRGB(std::make_shared<TdxColorFromRGB>(&edit), 1, 2, 3), QColor(1, 2, 3, 255));
  manager.SetMargin(std::make_shared<TdxSetMargin>(&edit), TIntRect{10, 20, 30, 40});
  const QTextFrameFormat frame = edit.document()->rootFrame()->frameFormat();
  EXPECT_EQ(frame.leftMargin(), 10);
  EXPECT_EQ(frame.topMargin(), 20);
  EXPECT_EQ(frame.rightMargin(), 30);
  EXPECT_EQ(frame.bottomMargin(), 40);

  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::green);
  manager.InsertImage(std::make_shared<TdxInsertImage>(&edit), 1, image);
  EXPECT_EQ(edit.document()->toRawText().at(1), QChar::ObjectReplacementCharacter);

  // Commands on no edit do nothing.
  manager.AppendText(std::make_shared<TdxAppendText>(nullptr), QStringLiteral("x"));
  manager.AppendText(nullptr, QStringLiteral("x"));
}
