// The rich edit's RTF content and the rich-text manager's commands.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "graphics/primitives/PrimitivesTestSupport.h"
#include "graphics/primitives/TG_RtfText.h"
#include "gui/graphics/TG_RichEditManager.h"
#include "support/TestSupport.h"

namespace {
// Used to prove that loading into no edit is harmless. The doubled backslashes are C++ escapes, so
// the RTF reader gets single ones, and \fs20 counts half points, which makes the text 10 pt.
const QString kOneParagraph = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello world}");
// The \par splits the text into two paragraphs, so the edit holds two blocks and its plain text
// reads "one\ntwo". The blank after \fs20 ends that control word and is not part of the text.
const QString kTwoLines = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 one\\par two}");
}  // namespace

// Adds nothing to PrimitivesTest but a suite name. Edits, managers and temporary folders are
// locals of the tests, so no document carries over from one test to the next.
class RtfTextTest : public PrimitivesTest {};

// Sends RTF into the edit and back out, comparing plain text at both ends, so the exact RTF that
// is written stays free to change. The edit separates paragraphs with \n, while RTFToPlainText
// gives \r\n.
TEST_F(RtfTextTest, RichEditContent) {
  QTextEdit edit;
  SetRichEditRTF(kTwoLines, &edit);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("one\ntwo"));
  EXPECT_EQ(RTFToPlainText(GetRichEditRTF(&edit), false), QStringLiteral("one\r\ntwo"));
  // An empty string is valid input that clears the edit. If it were skipped as "nothing to load",
  // the two lines of the first call would still stand here.
  SetRichEditRTF(QString(), &edit);
  EXPECT_TRUE(edit.toPlainText().isEmpty());
  // Both directions must accept a missing edit: the setter returns without effect and the getter
  // answers an empty string. QString() equals any empty string, so the check does not tell a null
  // string from an empty one.
  SetRichEditRTF(kOneParagraph, nullptr);
  EXPECT_EQ(GetRichEditRTF(nullptr), QString());
}

// The commands run one after the other on the same edit, so the expected texts and positions build
// on each other: "first\n", then "first\nbold", then ">first\nbold", then a picture at position 1.
// Moving a step changes the numbers of the steps after it.
TEST_F(RtfTextTest, RichEditManagerCommands) {
  QTextEdit edit;
  TdxRichEditManager manager;
  // The command object carries the target edit together with the append settings, and those
  // settings last from one call to the next. That is why the same object is passed to all three
  // appends and asked for its font name afterwards.
  auto append = std::make_shared<TdxAppendText>(&edit);
  // Copied before the first append, because a later append with its own data replaces the name
  // held in the command.
  const QString defaultFont = *append->AppendData().FontName;

  manager.AppendText(append, QStringLiteral("first"));
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("first\n")) << "a line break after the text";
  // The first flag asks for bold and the last argument for the underline, which the format checks
  // below read back. Unlike AppendText, this call adds no line break, so the next text would
  // continue in the same paragraph.
  manager.AppendFormatedText(append, MakeAppendData(QStringLiteral("bold"), QStringLiteral("Liberation Serif"), 14.0f, Qt::red),
                             true, false, QTextCharFormat::SingleUnderline);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("first\nbold")) << "no line break";
  QTextCursor cursor(edit.document());
  // "first\n" fills positions 0 to 5 and "bold" 6 to 9. charFormat() describes the character
  // before the cursor, so position 8 reads the "o" at 7, well inside the new text and away from
  // its edges.
  cursor.setPosition(8);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(cursor.charFormat().fontPointSize(), 14.0);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
  EXPECT_EQ(cursor.charFormat().fontUnderline(), true);
  // Qt keeps the families as a list inside a QVariant. value(0) gives an empty string when the
  // list is empty, so a missing family shows as a failed comparison and not as an out-of-range
  // access.
  EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));

  // A font that is not installed keeps the previous name.
  manager.AppendTextAtPos(append, 0, MakeAppendData(QStringLiteral(">"), QStringLiteral("No Such Font 42"), 9.0f, Qt::blue),
                          false, true, Qt::AlignRight, QTextCharFormat::NoUnderline);
  // The name held by the command is checked here, not the format of the inserted character. The
  // earlier call could set "Liberation Serif" just because that font is available, so this test
  // needs it on the machine that runs it.
  EXPECT_EQ(*append->AppendData().FontName, QStringLiteral("Liberation Serif"));
  EXPECT_EQ(edit.toPlainText(), QStringLiteral(">first\nbold"));
  // Alignment belongs to the paragraph, not to characters, so inserting ">" at position 0 aligns
  // the whole first line to the right.
  EXPECT_EQ(edit.document()->begin().blockFormat().alignment(), Qt::AlignRight);
  // The command had a usable font name from the start, before any append data was given to it.
  EXPECT_NE(defaultFont, QString());

  EXPECT_EQ(manager.GetColorFromRGB(std::make_shared<TdxColorFromRGB>(&edit), 1, 2, 3), QColor(1, 2, 3, 255));
  // The rectangle is read as left, top, right, bottom. Four different numbers are used so that two
  // swapped sides would show up below.
  manager.SetMargin(std::make_shared<TdxSetMargin>(&edit), TIntRect{10, 20, 30, 40});
  // frameFormat() returns a copy, so it has to be fetched after SetMargin; a copy taken earlier
  // would still hold the old margins.
  const QTextFrameFormat frame = edit.document()->rootFrame()->frameFormat();
  EXPECT_EQ(frame.leftMargin(), 10);
  EXPECT_EQ(frame.topMargin(), 20);
  EXPECT_EQ(frame.rightMargin(), 30);
  EXPECT_EQ(frame.bottomMargin(), 40);

  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::green);
  // An inline picture takes up one character, U+FFFC, in the document. Inserted at 1 it lands
  // right behind the ">" at 0.
  manager.InsertImage(std::make_shared<TdxInsertImage>(&edit), 1, image);
  EXPECT_EQ(edit.document()->toRawText().at(1), QChar::ObjectReplacementCharacter);

  // Commands on no edit do nothing.
  manager.AppendText(std::make_shared<TdxAppendText>(nullptr), QStringLiteral("x"));
  // Here the command itself is null, while the call before passes a real command whose edit is
  // null. The two are separate checks in the manager's path, and passing means that both calls
  // simply return.
  manager.AppendText(nullptr, QStringLiteral("x"));
}

namespace {
// A rich edit holding Text, with the manager's document commands on it.
struct TEditWithCommands {
  // The members are built before this body runs, so Commands already points to Edit when the text
  // is set. Filling the edit directly keeps the start text independent of the commands under test.
  explicit TEditWithCommands(const QString& Text) { Edit.setPlainText(Text); }
  QTextEdit Edit;
  // Must stay declared after Edit: the edit is then constructed before its address is handed over,
  // and it is destroyed after this reference to the commands has been released.
  std::shared_ptr<TdxDocumentCommands> Commands = std::make_shared<TdxDocumentCommands>(&Edit);
  TdxRichEditManager Manager;
  // Pos counts characters from 0 and must be smaller than the length of the text; a paragraph
  // break counts as one character. FormatAt(0) puts the cursor at 1 and so reads the first
  // character.
  QTextCharFormat FormatAt(int Pos) const {
    QTextCursor c(Edit.document());
    c.setPosition(Pos + 1);  // the format of the character before the cursor
    return c.charFormat();
  }
};
}  // namespace

TEST_F(RtfTextTest, InlineBitmapAndFloatingPictures) {
  QTextEdit edit;
  edit.setPlainText(QStringLiteral("Sand and gravel"));
  TdxRichEditManager manager;
  auto images = std::make_shared<TdxInsertImage>(&edit);
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::darkYellow);
  // "Sand" fills positions 0 to 3, so the picture's placeholder becomes character 4, between the
  // word and the blank that followed it.
  manager.InsertBitMapImage(images, 4, image);
  EXPECT_EQ(edit.document()->toRawText().at(4), QChar::ObjectReplacementCharacter);
  manager.InsertFloatingImage(images, 0, image, MakeShapeRelativePos(2, 3));
  // The floating picture stands in a frame of its own that the text flows around.
  QList<QTextFrame*> frames = edit.document()->rootFrame()->childFrames();
  // Must be an ASSERT, as the next line reads frames[0]. The inline picture makes no frame, so one
  // frame in total means that just the floating picture got one.
  ASSERT_EQ(frames.size(), 1);
  const QTextFrameFormat frame = frames[0]->frameFormat();
  EXPECT_EQ(frame.position(), QTextFrameFormat::FloatLeft);
  // A float position says left or right but holds no offset, so the relative position 2, 3 travels
  // as two custom integer properties on the frame's format.
  EXPECT_EQ(frame.intProperty(FloatingImageHorizontalProperty), 2);
  EXPECT_EQ(frame.intProperty(FloatingImageVerticalProperty), 3);
  QTextCursor inFrame(frames[0]->firstCursorPosition());
  // Selecting one character puts the cursor behind the picture, and charFormat() then reports the
  // picture's own format. At the first position of the frame it would not yet stand behind the
  // picture.
  inFrame.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  EXPECT_TRUE(inFrame.charFormat().isImageFormat());
  // The 8 is the width of the 8 x 6 image, so the picture is inserted without scaling.
  EXPECT_EQ(inFrame.charFormat().toImageFormat().width(), 8);
  // Tested with contains and not for equality, because the frame and the pictures add characters
  // and breaks of their own to the plain text.
  EXPECT_TRUE(edit.toPlainText().contains(QStringLiteral("gravel")));
  // A null image has to be turned away before a frame is made. An empty frame left behind would
  // raise the count below to 2.
  manager.InsertFloatingImage(images, 0, QImage(), MakeShapeRelativePos(0, 0));  // nothing
  EXPECT_EQ(edit.document()->rootFrame()->childFrames().size(), 1);
}

TEST_F(RtfTextTest, PrintingTheRichEditAndAStringAfterThePrintDialog) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QTextEdit edit;
  edit.setPlainText(QStringLiteral("A borehole log"));
  TdxRichEditManager manager;
  auto print = std::make_shared<TdxPrint>(&edit);
  // The callback captures these three by reference. Changing accept and target between the prints
  // steers it, so it is installed once and asked counts its calls over the whole test.
  int asked = 0;
  bool accept = false;
  QString target;
  // Stands in for the print dialog: it points the printer to a PDF file and answers yes or no.
  // Printing then needs neither a user nor a printer, and its result can be checked as a file.
  SetRichEditPrintDialog([&](QPrinter& printer) {
    ++asked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    return accept;
  });
  target = dir.filePath(QStringLiteral("cancelled.pdf"));
  // The callback sets the file name before it refuses, so the missing file shows that nothing was
  // painted after the cancel, and not that the printer had no target.
  EXPECT_FALSE(manager.PrintRichEdit(print));
  EXPECT_FALSE(QFileInfo::exists(target));
  accept = true;
  target = dir.filePath(QStringLiteral("edit.pdf"));
  EXPECT_TRUE(manager.PrintRichEdit(print));
  EXPECT_GT(QFileInfo(target).size(), 0);
  target = dir.filePath(QStringLiteral("string.pdf"));
  // The second argument is RTF to print in place of the edit's own text. The command still names
  // the edit, which is why its text is checked for changes at the end.
  EXPECT_TRUE(manager.PrintRichEdit(print, kTwoLines));
  EXPECT_GT(QFileInfo(target).size(), 0);
  // One question for the cancelled print, one for the edit and one for the string: a refused print
  // counts as asked too.
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("A borehole log")) << "the string prints through an edit of its own";
  EXPECT_FALSE(manager.PrintRichEdit(nullptr));
}

TEST_F(RtfTextTest, ClearingAndTheEmptyLinesAtTheEnd) {
  // Start text and expected text. Just the run of empty lines at the end goes: "one\n\ntwo" keeps
  // its gap, "\n\n" is nothing but empty lines and shrinks to an empty document, and an empty
  // document must not fail.
  const struct {
    const char* text;
    const char* after;
  } cases[] = {{"one\ntwo\n\n\n", "one\ntwo"}, {"one\n\ntwo", "one\n\ntwo"}, {"\n\n", ""}, {"", ""}, {"one", "one"}};
  for (const auto& c : cases) {
    TEditWithCommands e(QString::fromUtf8(c.text));
    e.Manager.DeleteLastEmptyLines(e.Commands);
    EXPECT_EQ(e.Edit.toPlainText(), QString::fromUtf8(c.after)) << c.text;
  }
  TEditWithCommands e(QStringLiteral("one\ntwo"));
  e.Manager.ClearDokument(e.Commands);
  // Qt keeps one empty paragraph even in a cleared document, so isEmpty() is asked and the
  // paragraphs are not counted.
  EXPECT_TRUE(e.Edit.document()->isEmpty());
}

TEST_F(RtfTextTest, MarkedTextBecomesBoldOrItalicAndLinksBecomePlainText) {
  TEditWithCommands e(QStringLiteral("Sand and gravel"));
  // The edit has a cursor but no selection here. The command must not fall back to the whole text
  // or to the word at the cursor.
  e.Manager.SetMarkTextBold(e.Commands);  // nothing marked: nothing changes
  EXPECT_NE(e.FormatAt(0).fontWeight(), QFont::Bold);
  QTextCursor mark(e.Edit.document());
  // "Sand and " fills 0 to 8 and "gravel" 9 to 14. The first call sets the anchor at 9, the second
  // moves to 15 and keeps the anchor, so exactly the last word is selected.
  mark.setPosition(9);
  mark.setPosition(15, QTextCursor::KeepAnchor);
  // A cursor built on the document is independent of the one the edit shows. It becomes the marked
  // text only when it is set on the edit.
  e.Edit.setTextCursor(mark);
  e.Manager.SetMarkTextBold(e.Commands);
  e.Manager.SetMarkTextItalic(e.Commands);
  EXPECT_EQ(e.FormatAt(10).fontWeight(), QFont::Bold);
  EXPECT_TRUE(e.FormatAt(10).fontItalic());
  // Character 2 is the "n" of "Sand", outside the mark.
  EXPECT_NE(e.FormatAt(2).fontWeight(), QFont::Bold);
  EXPECT_FALSE(e.FormatAt(2).fontItalic());

  // Hyperlinks at a position and at a document position; removing them keeps their text.
  e.Manager.InsertHyperlinkPos(e.Commands, THyperlinkInsertPos(0, QStringLiteral("https://a.example/")));
  // Measured after the first link went in: 18 characters of link and 15 of text give 33. The size
  // taken before the insertion would be 15, which now lies inside the first link.
  const TDocumentPosition end{int(e.Edit.toPlainText().size())};
  e.Manager.InsertHyperlinkDocPos(e.Commands, THyperlinkInsertDocPos(end, QStringLiteral("https://b.example/")));
  EXPECT_EQ(e.Edit.toPlainText(), QStringLiteral("https://a.example/Sand and gravelhttps://b.example/"));
  EXPECT_TRUE(e.FormatAt(0).isAnchor());
  EXPECT_EQ(e.FormatAt(0).anchorHref(), QStringLiteral("https://a.example/"));
  EXPECT_EQ(e.FormatAt(int(e.Edit.toPlainText().size()) - 1).anchorHref(), QStringLiteral("https://b.example/"));
  // Character 20 is the "n" of "Sand", since the link fills 0 to 17. Text that follows an inserted
  // link must not become part of it.
  EXPECT_FALSE(e.FormatAt(20).isAnchor());
  // The text is 51 characters long at this point (18 + 15 + 18), so the position is moved back to
  // the end and the link is appended there, not refused.
  e.Manager.InsertHyperlinkPos(e.Commands, THyperlinkInsertPos(10000, QStringLiteral("https://c.example/")));  // kept inside
  EXPECT_TRUE(e.Edit.toPlainText().endsWith(QStringLiteral("https://c.example/")));
  e.Manager.RemoveHyperlinks(e.Commands);
  const QString text = e.Edit.toPlainText();
  EXPECT_TRUE(text.startsWith(QStringLiteral("https://a.example/Sand")));
  // A link is a property of the characters, so each one is looked at: a remainder of any of the
  // three links would show, with its position in the message.
  for (int i = 0; i < text.size(); ++i) EXPECT_FALSE(e.FormatAt(i).isAnchor()) << i;
  // The counted string is 28 characters long, so this reads the "r" of "gravel", which was made
  // bold before the links were inserted. Removing the links may clear the link property but not
  // the bold.
  EXPECT_EQ(e.FormatAt(int(QStringLiteral("https://a.example/Sand and g").size())).fontWeight(), QFont::Bold)
      << "other formats stay";
}

TEST_F(RtfTextTest, PositionsFindAllSearchAndMarkAndReplace) {
  TEditWithCommands e(QStringLiteral("Sand, sand and Sandstone"));
  // The answer 6 shows that this search respects case; otherwise the "Sand" at 0 would be found
  // first. It does not ask for whole words, as "and" is found inside "Sand" below.
  EXPECT_EQ(e.Manager.GetTextPosition(e.Commands, QStringLiteral("sand")), 6);
  EXPECT_EQ(e.Manager.GetTextPosition(e.Commands, QStringLiteral("clay")), -1);
  EXPECT_EQ(e.Manager.GetTextDocumentPosition(e.Commands, QStringLiteral("and")).Pos, 1);
  // An empty search text gives an invalid position. It would otherwise match at 0 and look like a
  // real hit.
  EXPECT_FALSE(e.Manager.GetTextDocumentPosition(e.Commands, QString()).IsValid());
  // A range holds start and length, not start and end: the third hit, inside "Sandstone", starts
  // at 15 and is 4 long.
  EXPECT_EQ(e.Manager.FindAll(e.Commands, QRegularExpression(QStringLiteral("[Ss]and"))),
            (QList<TDocumentRange>{{0, 4}, {6, 4}, {15, 4}}));
  EXPECT_EQ(e.Manager.FindAll(e.Commands, QRegularExpression(QStringLiteral("x*"))), QList<TDocumentRange>())
      << "empty matches are skipped and the search ends";

  TSearchAndMark mark;
  mark.SearchString = QStringLiteral("sand");
  mark.BackColor = QColor(255, 255, 0);
  // Whole words without case sensitivity: "Sand" at 0 and "sand" at 6 both count, which gives 2.
  mark.SearchOption = reso_WholeWord;
  EXPECT_EQ(e.Manager.SearchAndMark(e.Commands, mark), 2);  // not inside "Sandstone"
  EXPECT_EQ(e.FormatAt(0).background().color(), QColor(255, 255, 0));
  EXPECT_EQ(e.FormatAt(7).background().color(), QColor(255, 255, 0));
  // Character 16 is the "a" in "Sandstone". NoBrush means that no background was set there at all.
  EXPECT_EQ(e.FormatAt(16).background().style(), Qt::NoBrush);
  // This replaces the whole-word option and does not add to it. "Sandstone" now drops out because
  // of its capital S, as does the first word, so the single hit is the "sand" at 6, whose yellow
  // is overwritten with green.
  mark.SearchOption = reso_CaseSensitive;
  mark.SearchDirection = resd_Backward;
  mark.BackColor = QColor(0, 255, 0);
  EXPECT_EQ(e.Manager.SearchAndMark(e.Commands, mark), 1);
  EXPECT_EQ(e.FormatAt(7).background().color(), QColor(0, 255, 0));

  // Replacing: once, all in both directions; a replacement containing the searched text
  // is not searched again.
  EXPECT_TRUE(e.Manager.ReplaceTextOnce(e.Commands, QStringLiteral("and"), QStringLiteral("&")));
  // The first "and" sits inside "Sand", so "S&" is the expected result: replacing once does not
  // look for whole words and stops after one hit.
  EXPECT_EQ(e.Edit.toPlainText(), QStringLiteral("S&, sand and Sandstone"));
  EXPECT_FALSE(e.Manager.ReplaceTextOnce(e.Commands, QStringLiteral("clay"), QStringLiteral("x")));
  // Three hits remain: in "sand", the word "and" and in "Sandstone". The new text contains "and"
  // twice, so a search that resumed inside the replacement would count more than 3 or not end.
  EXPECT_EQ(e.Manager.ReplaceText(e.Commands, QStringLiteral("and"), QStringLiteral("sand and")), 3);
  EXPECT_EQ(e.Edit.toPlainText(), QStringLiteral("S&, ssand and sand and Ssand andstone"));
  // Both directions must reach the whole document and give the same text and count, so each one
  // starts from a fresh edit.
  for (const TRichEditSearchDirection direction : {resd_Forward, resd_Backward}) {
    TEditWithCommands r(QStringLiteral("Sand, sand and Sandstone"));
    TSearchAndReplace data;
    data.SearchString = QStringLiteral("sand");
    data.ReplaceString = QStringLiteral("SAND");
    data.SearchDirection = direction;
    EXPECT_EQ(r.Manager.ReplaceAll(r.Commands, data), 3) << int(direction);
    EXPECT_EQ(r.Edit.toPlainText(), QStringLiteral("SAND, SAND and SANDstone"));
    // With both options set, the "AND" in the words just written fails on case, and so a single
    // "and" is left to become "or".
    data.SearchOption = reso_CaseSensitive | reso_WholeWord;
    data.SearchString = QStringLiteral("and");
    data.ReplaceString = QStringLiteral("or");
    EXPECT_EQ(r.Manager.ReplaceAll(r.Commands, data), 1);
    EXPECT_EQ(r.Edit.toPlainText(), QStringLiteral("SAND, SAND or SANDstone"));
    // Default-made data has an empty search string, which must count as nothing to do.
    EXPECT_EQ(r.Manager.ReplaceAll(r.Commands, TSearchAndReplace{}), 0);
  }
}

TEST_F(RtfTextTest, DocumentsLoadAndSaveInTheirFormats) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The braces matter: with round brackets around QString() the line would declare a function and
  // not a variable.
  TEditWithCommands e{QString()};
  SetRichEditRTF(kTwoLines, &e.Edit);
  for (const char* name : {"doc.rtf", "doc.html", "doc.txt"}) {
    SCOPED_TRACE(name);
    const QString file = dir.filePath(QString::fromLatin1(name));
    // With the format undefined, the file extension decides how to write, and in the same way how
    // to read below. Each of the three names therefore runs through a different format.
    e.Manager.SaveToFile(e.Commands, file, rdf_Undefined);
    // Starts with other text, so the comparison also shows that loading replaces the document and
    // does not add to it.
    TEditWithCommands back(QStringLiteral("old"));
    back.Manager.LoadDocument(back.Commands, file, rdf_Undefined);
    EXPECT_EQ(back.Edit.toPlainText(), QStringLiteral("one\ntwo"));
  }
  QFile rtf(dir.filePath(QStringLiteral("doc.rtf")));
  ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
  // The round trip alone would pass if saving and loading agreed on a wrong format, so the first
  // bytes of the file are checked as well.
  EXPECT_TRUE(rtf.readAll().startsWith("{\\rtf1"));
  // The format given wins over the extension.
  e.Manager.SaveToFile(e.Commands, dir.filePath(QStringLiteral("plain.rtf")), rdf_PlainText);
  QFile plain(dir.filePath(QStringLiteral("plain.rtf")));
  ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
  // The file is opened in binary mode, so this compares the real bytes: a single \n between the
  // lines and none at the end.
  EXPECT_EQ(plain.readAll(), QByteArray("one\ntwo"));

  // A missing or damaged file raises and the document stays as it was.
  TEditWithCommands keep(QStringLiteral("kept"));
  // ErrorOf answers the number of the error that was raised and 0 when there was none. The number
  // is fixed for the missing file, while the damaged one below just has to raise some error.
  EXPECT_EQ(ErrorOf([&] { keep.Manager.LoadDocument(keep.Commands, dir.filePath(QStringLiteral("none.rtf")), rdf_Rtf); }),
            3692);
  QFile broken(dir.filePath(QStringLiteral("broken.rtf")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("this is no RTF text");
  // Closed before loading, so that the written text has left the buffer and is in the file.
  broken.close();
  // No format is given, so the extension makes the file count as RTF, and its content then fails
  // as such. Falling back to plain text would overwrite "kept".
  EXPECT_NE(ErrorOf([&] { keep.Manager.LoadDocument(keep.Commands, broken.fileName(), rdf_Undefined); }), 0);
  EXPECT_EQ(keep.Edit.toPlainText(), QStringLiteral("kept"));
  // A save that cannot reach the disk raises.
  EXPECT_NE(ErrorOf([&] { keep.Manager.SaveToFile(keep.Commands, dir.filePath(QStringLiteral("no/such/dir/x.txt")), rdf_PlainText); }),
            0);
}
