// The help window: opening, toggling, the searches, the picture splitter, links, printing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>

#include "base/EXT_EXC.h"
#include "base/FakeDialogs.h"
#include "config/TG_QuarloConfig.h"
#include "gui/graphics/TG_RichEditManager.h"
#include "help/Dlg_QuarloHelp.h"
#include "help/HelpTestSupport.h"
#include "help/QuarloHelpControls.h"
#include "help/QuarloHelper.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "support/CaptionFit.h"
#include "support/TestPictures.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloHelp.h"
#include "ui/QuarloImages.h"

// Under a German or Turkish locale the print system's library (CUPS, loaded when the help
// prints a chapter) keeps per-thread state that the leak checker of this compiler cannot walk:
// its thread-local scan crashes at exit. The help tests therefore leave thread-local storage
// out of the leak check, and read the suppressions of tests/lsan.supp (the print and desktop
// libraries' allocations held there) also where no environment names them (the build's test
// listing).
extern "C" const char* __lsan_default_options() { return "use_tls=0:suppressions=" QUARLO_LSAN_SUPPRESSIONS; }

namespace {
// Stands in for the delete-connection method form, which this program does not build.
class TPictureForm : public TQuarloSubForm {
 public:
  TPictureForm() {
    resize(420, 160);
    auto* panel = new TQuarloPanel(this);
    panel->setGeometry(10, 10, 400, 140);
    auto* label = new QLabel(QStringLiteral("Delete database connection (picture)"), panel);
    label->move(10, 10);
    label->adjustSize();
  }
};

QByteArray Rtf(const QByteArray& Text) { return "{\\rtf1\\ansi {\\b " + Text + "}\\par See #QuarloHelpLink:<Edit database connection>575# too.\\par}"; }

class HelpWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHelpMessages(gstr_english);
    ASSERT_TRUE(FDir.isValid());
    InitQuarloConfig(QString());
    QuarloConfig()->LocalRTFFolder = FDir.path();
    Write(569, Rtf("Databases: the connections of the system."));
    Write(575, Rtf("Edit a database connection."));
    Write(576, Rtf("Deleting a database connection removes it from the list."));
    CreateQuarloHelper();
  }
  void TearDown() override {
    FreeQuarloHelper();
    DoneQuarloConfig();
  }
  // The help made anew with its texts in the language, its window showing topic 575.
  static TDlg_QuarloHelp* ShowHelpAnewIn(TResourceLanguage ALanguage) {
    FreeQuarloHelper();
    UseHelpMessages(ALanguage);
    CreateQuarloHelper();
    ShowQuarloHelp(575);
    return QuarloHelpWindow();
  }
  void Write(int ID, const QByteArray& Bytes) {
    QDir().mkpath(FDir.path() + QStringLiteral("/ENGLISH"));
    QFile f(FDir.path() + QStringLiteral("/ENGLISH/") + HelpDocumentFileName(ID));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
  }
  static int Selected() {
    TG_QuarloHelp* t = QuarloHelpWindow() ? QuarloHelpWindow()->SelectedTopic() : nullptr;
    return t ? t->HelpClassID : -1;
  }
  QTemporaryDir FDir;
  TFakeDialogs FDialogs;
};
}  // namespace

TEST_F(HelpWindow, ToggleHidesAndReopensAtTheTopicShownLast) {
  ShowQuarloHelp(575);
  ASSERT_TRUE(QuarloHelpWindow());
  EXPECT_TRUE(QuarloHelpWindow()->isVisible());
  EXPECT_EQ(Selected(), 575);
  EXPECT_TRUE(QuarloHelpWindow()->FdxREC->toPlainText().startsWith(QStringLiteral("Edit a database connection.")));
  ToggleQuarloHelp();
  EXPECT_FALSE(QuarloHelpWindow()->isVisible());
  ToggleQuarloHelp();
  ASSERT_TRUE(QuarloHelpWindow());
  EXPECT_TRUE(QuarloHelpWindow()->isVisible());
  EXPECT_EQ(Selected(), 575);
  // Escape hides too.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(QuarloHelpWindow(), &escape);
  EXPECT_FALSE(QuarloHelpWindow()->isVisible());
}

TEST_F(HelpWindow, AHiddenTopicOpensTheWindowWithNothingSelected) {
  HelpFiles->HelpRoot()->FindHelpClassByID(576)->Visible = false;
  FreeQuarloHelpWindow();
  ShowQuarloHelp(576);
  ASSERT_TRUE(QuarloHelpWindow());
  EXPECT_TRUE(QuarloHelpWindow()->isVisible());
  EXPECT_EQ(Selected(), -1);
  EXPECT_TRUE(QuarloHelpWindow()->FdxREC->toPlainText().isEmpty());
}

TEST_F(HelpWindow, WithoutTheHelpFolderSettingTheInstallationNoteShows) {
  QuarloConfig()->LocalRTFFolder.clear();
  ShowQuarloHelp(575);
  EXPECT_EQ(QuarloHelpWindow(), nullptr);
  ASSERT_EQ(FDialogs.Messages.size(), 1);
  EXPECT_EQ(FDialogs.Messages[0].Caption, ResStr(3005));
  EXPECT_TRUE(FDialogs.Messages[0].Text.simplified().startsWith(ResStr(3003).simplified()));
  EXPECT_TRUE(FDialogs.Messages[0].Text.simplified().endsWith(ResStr(3659).simplified()));
}

TEST_F(HelpWindow, HelpRequestsOfWindowsOpenTheTopic) {
  RequestHelpTopic(576);
  QCoreApplication::processEvents();
  EXPECT_EQ(Selected(), 576);
}

TEST_F(HelpWindow, FullTextSearchBlanksNoHitsAndHits) {
  ShowQuarloHelp(569);
  TDlg_QuarloHelp* w = QuarloHelpWindow();
  ASSERT_TRUE(w);
  w->EdSearchRTF->setText(QStringLiteral("   "));
  w->BTSearchRTFStartClick();
  EXPECT_EQ(w->LVRTF->topLevelItemCount(), 0);
  EXPECT_TRUE(w->FdxREC->toPlainText().startsWith(QStringLiteral("Databases:")));
  w->EdSearchRTF->setText(QStringLiteral("gravel"));
  w->BTSearchRTFStartClick();
  EXPECT_EQ(w->LVRTF->topLevelItemCount(), 0);
  EXPECT_EQ(w->FdxREC->toPlainText().trimmed(), ResStrFmt(3342, {QStringLiteral("gravel")}));
  EXPECT_EQ(w->BTSearchRTFStart->text(), ResStr(2367));
  w->EdSearchRTF->setText(QStringLiteral("removes"));
  w->BTSearchRTFStartClick();
  ASSERT_EQ(w->LVRTF->topLevelItemCount(), 1);
  EXPECT_EQ(Selected(), 576);
  EXPECT_FALSE(w->InFullTextSearch);
}

TEST_F(HelpWindow, LinksGoToTheirTopicWithHistory) {
  ShowQuarloHelp(569);
  TDlg_QuarloHelp* w = QuarloHelpWindow();
  ASSERT_TRUE(w);
  w->LinkClick(QUrl(QStringLiteral("575")));
  QCoreApplication::processEvents();
  EXPECT_EQ(Selected(), 575);
  EXPECT_TRUE(w->btn_Prev->isEnabled());
  w->btn_PrevClick();
  EXPECT_EQ(Selected(), 569);
  EXPECT_TRUE(w->btn_Next->isEnabled());
  w->btn_NextClick();
  EXPECT_EQ(Selected(), 575);
  // An address that is no number: a message, no move.
  w->LinkClick(QUrl(QStringLiteral("abc")));
  QCoreApplication::processEvents();
  EXPECT_EQ(Selected(), 575);
  EXPECT_EQ(FDialogs.Messages.size(), 1);
  // The history menu: the second newest back to the oldest.
  w->MenuThemeHistPopup();
  ASSERT_EQ(w->MenuThemeHist->actions().size(), 1);
  EXPECT_EQ(w->MenuThemeHist->actions()[0]->objectName(), QStringLiteral("Hist0"));
  EXPECT_EQ(w->MenuThemeHist->actions()[0]->data().toInt(), 569);
}

namespace {
// A link of a shown document clicked with the mouse: the caption of the link whose text is
// Caption, pressed and released in the document control.
QString ClickLink(QTextBrowser* Document, const QString& Caption) {
  QTextDocument* doc = Document->document();
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isAnchor() || fragment.text() != Caption) continue;
      QTextCursor cursor(doc);
      cursor.setPosition(fragment.position() + 1);
      const QPoint at = Document->cursorRect(cursor).center() - QPoint(2, 0);
      QMouseEvent press(QEvent::MouseButtonPress, at, Document->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QMouseEvent release(QEvent::MouseButtonRelease, at, Document->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(Document->viewport(), &press);
      QCoreApplication::sendEvent(Document->viewport(), &release);
      return fragment.charFormat().anchorHref();
    }
  return QStringLiteral("(no link)");
}
}  // namespace

TEST_F(HelpWindow, ClickedLinksOfADocumentGoToTheirTopicOrSayTheyAreBad) {
  // A target that is a shown topic's number goes there; a target that is no number keeps its
  // address, so that its click says the link is bad instead of doing nothing.
  Write(576, "{\\rtf1\\ansi Go #QuarloHelpLink:<Home>569# or #QuarloHelpLink:<Word>abc# now.\\par}");
  ShowQuarloHelp(576);
  TDlg_QuarloHelp* w = QuarloHelpWindow();
  ASSERT_TRUE(w);
  QCoreApplication::processEvents();
  ASSERT_EQ(Selected(), 576);
  EXPECT_EQ(ClickLink(w->FdxREC, QStringLiteral("Word")), QStringLiteral("abc"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Selected(), 576);
  ASSERT_EQ(FDialogs.Messages.size(), 1);
  EXPECT_EQ(FDialogs.Messages[0].Text, QStringLiteral("Bad link: abc"));
  EXPECT_EQ(ClickLink(w->FdxREC, QStringLiteral("Home")), QStringLiteral("569"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Selected(), 569);
  EXPECT_EQ(FDialogs.Messages.size(), 1);
}

// A link to a topic the tree does not show keeps no address: its click raises the
// conversion error, which the error box shows, and the window stays at its topic.
TEST_F(HelpWindow, AClickedLinkWithoutAnAddressShowsTheConversionError) {
  Write(576, "{\\rtf1\\ansi See #QuarloHelpLink:<Standards>5349# or #QuarloHelpLink:<Home>569# now.\\par}");
  QStringList shown;
  const TUIOnShowException before = QuarloUIBridge().UIOnShowException();
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& E) { shown << ExceptionMessage(E); });
  struct TRestore {
    TUIOnShowException Before;
    ~TRestore() { QuarloUIBridge().SetUIOnShowException(Before); }
  } restore{before};
  ShowQuarloHelp(576);
  TDlg_QuarloHelp* w = QuarloHelpWindow();
  ASSERT_TRUE(w);
  QCoreApplication::processEvents();
  EXPECT_EQ(ClickLink(w->FdxREC, QStringLiteral("Standards")), QString());
  QCoreApplication::processEvents();
  EXPECT_EQ(Selected(), 576);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.first(), QStringLiteral("'' is not a valid integer value"));
  // A link with its address goes there and shows nothing.
  EXPECT_EQ(ClickLink(w->FdxREC, QStringLiteral("Home")), QStringLiteral("569"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Selected(), 569);
  EXPECT_EQ(shown.size(), 1);
}

namespace {
// The shown labels of the topic tree (the items whose parents are open) that the tree cuts:
// the space its own item delegate asks for beyond the tree's visible width.
QStringList CutLabels(QTreeView* tree) {
  QStringList cut;
  QStyleOptionViewItem option;
  option.initFrom(tree);
  option.decorationSize = tree->iconSize();
  option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
  std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
      const QModelIndex index = tree->model()->index(row, 0, parent);
      if (tree->isRowHidden(row, parent)) continue;
      const int needed = tree->visualRect(index).left() + tree->itemDelegate()->sizeHint(option, index).width();
      if (needed > tree->viewport()->width()) cut.append(index.data().toString());
      if (tree->isExpanded(index)) walk(index);
    }
  };
  walk(QModelIndex());
  return cut;
}
}  // namespace

TEST_F(HelpWindow, TopicTreeFitsItsShownLabelsWithinItsBounds) {
  ShowQuarloHelp(576);
  TDlg_QuarloHelp* w = QuarloHelpWindow();
  ASSERT_TRUE(w);
  w->resize(760, 760);
  QCoreApplication::processEvents();
  // The deeper titles shown are whole at 760 pixels, where a third of the window is less
  // than the floor.
  EXPECT_EQ(CutLabels(w->HelpTV), QStringList());
  EXPECT_GE(w->HorSplitter->sizes()[0], TDlg_QuarloHelp::TreeFloorWidth);
  // A wide window: the width the labels need, never more than a third.
  w->resize(1800, 760);
  QCoreApplication::processEvents();
  EXPECT_EQ(CutLabels(w->HelpTV), QStringList());
  EXPECT_LE(w->HorSplitter->sizes()[0], 1800 / 3);
  EXPECT_EQ(w->HorSplitter->sizes()[0], std::max(TDlg_QuarloHelp::TreeFloorWidth, std::min(w->TreeWidthNeeded(), 600)));
  // Closing the branches: back to the floor.
  for (int i = 0; i < w->HelpTV->topLevelItemCount(); ++i) w->HelpTV->collapseItem(w->HelpTV->topLevelItem(i));
  QCoreApplication::processEvents();
  EXPECT_EQ(w->HorSplitter->sizes()[0], TDlg_QuarloHelp::TreeFloorWidth);
  // Once the user has moved the splitter, the width stays as the user left it.
  w->HorSplitter->setSizes({333, 1800 - 333});
  const int left = w->HorSplitter->sizes()[0];
  emit w->HorSplitter->splitterMoved(left, 1);
  w->HelpTV->expandAll();
  QCoreApplication::processEvents();
  EXPECT_EQ(w->HorSplitter->sizes()[0], left);
}

// The help speaks of topics: the index tab and the history button say "topic" in English
// ("Thema" in German), and no caption of the window says "theme"; with a picture of each.
TEST_F(HelpWindow, TheWindowCallsItsPagesTopics) {
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    const QString suffix = language == gstr_german ? QStringLiteral("de") : QStringLiteral("en");
    SCOPED_TRACE(suffix.toStdString());
    TDlg_QuarloHelp* w = ShowHelpAnewIn(language);
    ASSERT_TRUE(w);
    QCoreApplication::processEvents();
    const QString tab = w->PageControl->tabText(w->PageControl->indexOf(w->PageSearchTheme));
    EXPECT_EQ(tab, language == gstr_german ? QStringLiteral("Themensuche") : QStringLiteral("Topic search"));
    EXPECT_EQ(w->btn_ThemeHist->text(),
              language == gstr_german ? QStringLiteral("Zuletzt angezeigtes Thema") : QStringLiteral("Last viewed topic"));
    if (language == gstr_english) {
      QStringList theme;
      for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        for (const QString& t : {b->text(), b->toolTip()})
          if (t.contains(QStringLiteral("theme"), Qt::CaseInsensitive)) theme << t;
      for (int i = 0; i < w->PageControl->count(); ++i)
        if (w->PageControl->tabText(i).contains(QStringLiteral("theme"), Qt::CaseInsensitive)) theme << w->PageControl->tabText(i);
      for (quint16 msg : {3335, 3336, 3337, 3339})
        if (ResStr(msg).contains(QStringLiteral("theme"), Qt::CaseInsensitive)) theme << ResStr(msg);
      EXPECT_TRUE(theme.isEmpty()) << theme.join(u'\n').toStdString();
    }
    SaveTestPicture(*w, QStringLiteral("help_window_topic_words_") + suffix);
  }
  UseHelpMessages(gstr_english);
}

// The index at the window's default size, in English and German: no caption is cut, every
// entry is shown whole in a column as wide as the widest (the list scrolls sideways) with its
// whole text as its tool tip, so that no two different entries look alike (the topics of one
// name differ only in the brackets after it).
TEST_F(HelpWindow, TheIndexShowsEveryEntryWholeOrByItsToolTip) {
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    const QString suffix = language == gstr_german ? QStringLiteral("de") : QStringLiteral("en");
    SCOPED_TRACE(suffix.toStdString());
    TDlg_QuarloHelp* w = ShowHelpAnewIn(language);
    ASSERT_TRUE(w);
    w->PageControl->setCurrentIndex(0);
    QCoreApplication::processEvents();
    ASSERT_GT(w->LVIndex->topLevelItemCount(), 100);
    int tooLong = 0;
    // Each entry as the list draws it in its column: different entries never look alike.
    const QFontMetrics metrics(w->LVIndex->font());
    const int gap = 2 * (w->LVIndex->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w->LVIndex) + 1);
    const int column = w->LVIndex->columnWidth(0);
    QHash<QString, QString> entryShownAs;
    QStringList alike;
    int generate = 0;
    for (int i = 0; i < w->LVIndex->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = w->LVIndex->topLevelItem(i);
      EXPECT_EQ(item->toolTip(0), item->text(0));
      if (metrics.horizontalAdvance(item->text(0)) > w->LVIndex->viewport()->width()) ++tooLong;
      const QString shown = metrics.elidedText(item->text(0), w->LVIndex->textElideMode(), column - gap);
      if (const auto found = entryShownAs.constFind(shown); found != entryShownAs.cend() && *found != item->text(0))
        alike << QStringLiteral("\"%1\" and \"%2\" both show as \"%3\"").arg(*found, item->text(0), shown);
      entryShownAs.insert(shown, item->text(0));
      if (language == gstr_english && item->text(0).startsWith(QStringLiteral("Generate sub-nodes (")) && shown == item->text(0))
        ++generate;
    }
    EXPECT_TRUE(alike.isEmpty()) << alike.join(u'\n').toStdString();
    if (language == gstr_english) {
      EXPECT_GE(generate, 3) << "the sub-node generations of lithology, piezometers and casing, whole";
    }
    EXPECT_GT(tooLong, 0) << "the check needs entries longer than the list";
    EXPECT_GT(w->LVIndex->horizontalScrollBar()->maximum(), 0) << "the list scrolls to its widest entry";
    const QStringList cut = CutCaptions(*w);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    SaveTestPicture(*w, QStringLiteral("help_window_index_") + suffix);
  }
  UseHelpMessages(gstr_english);
}

TEST_F(HelpWindow, PictureSplitterAndPrintingToPdf) {
  CreateGlobalImages();
  RegisterHelpForm(QStringLiteral("TMethDatabaseDeleteConnection"), [](quint8) -> TQuarloSubForm* { return new TPictureForm; });
  ShowQuarloHelp(576);
  TDlg_QuarloHelp* w = QuarloHelpWindow();
  ASSERT_TRUE(w);
  w->EDSearchIndex->setText(QStringLiteral("database"));
  QCoreApplication::processEvents();
  ASSERT_FALSE(w->CurrentClassImage.isNull());
  EXPECT_EQ(w->CurrentClassImage.size(), QSize(420, 160));
  EXPECT_TRUE(w->CtlClassPanel->isVisibleTo(w));
  EXPECT_EQ(w->MaxSplitterSize, 160 + 16);
  EXPECT_TRUE(w->ImageSplitterCanResize(176));
  EXPECT_TRUE(w->ImageSplitterCanResize(58));
  EXPECT_FALSE(w->ImageSplitterCanResize(57));
  EXPECT_FALSE(w->ImageSplitterCanResize(177));
  const QString picture = SaveTestPicture(*w, QStringLiteral("help_window"));
  EXPECT_FALSE(picture.isEmpty());

  const QString pdf = FDir.path() + QStringLiteral("/topic.pdf");
  SetRichEditPrintDialog([&](QPrinter& P) {
    P.setOutputFormat(QPrinter::PdfFormat);
    P.setOutputFileName(pdf);
    return true;
  });
  const QString before = w->FdxREC->toPlainText();
  w->btn_PrintClick();
  SetRichEditPrintDialog({});
  EXPECT_EQ(w->FdxREC->toPlainText(), before);
  EXPECT_TRUE(w->FdxREC->isVisibleTo(w));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
  EXPECT_TRUE(printed.startsWith(QStringLiteral("Quarlo - ") + ResStr(3005))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("Delete database connection Deleting a database connection")))
      << printed.toStdString();
  EXPECT_TRUE(printed.contains(QLatin1String(QuarloWebAddress)));
}

TEST_F(HelpWindow, AChapterPrintsEveryShownTopicOnceWithOneHeading) {
  Write(571, Rtf("Creating a connection."));
  Write(1072, Rtf("An Access database on disk."));
  HelpFiles->HelpRoot()->FindHelpClassByID(7321)->Visible = false;
  ShowQuarloHelp(571);
  TDlg_QuarloHelp* w = QuarloHelpWindow();
  ASSERT_TRUE(w);
  const QString pdf = FDir.path() + QStringLiteral("/chapter.pdf");
  SetRichEditPrintDialog([&](QPrinter& P) {
    P.setOutputFormat(QPrinter::PdfFormat);
    P.setOutputFileName(pdf);
    return true;
  });
  w->PrintChapter();
  SetRichEditPrintDialog({});
  EXPECT_EQ(Selected(), 571);
  EXPECT_FALSE(w->InPrintChapter);
  EXPECT_TRUE(w->FdxREC->toPlainText().startsWith(QStringLiteral("Creating a connection.")));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
  EXPECT_EQ(printed.count(QStringLiteral("Quarlo - ") + ResStr(3005)), 1) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("Creating a connection.")));
  EXPECT_TRUE(printed.contains(QStringLiteral("An Access database on disk."))) << printed.toStdString();
  // The missing documents of the shown topics are explained; the hidden one is left out.
  EXPECT_EQ(printed.count(QStringLiteral("H0000007352.RTF")), 1) << printed.toStdString();
  EXPECT_EQ(printed.count(QStringLiteral("H0000007321.RTF")), 0);
}
