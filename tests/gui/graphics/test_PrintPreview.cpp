// The print preview window, its split question and the workbook export options, offscreen:
// pages rendered into the window through the preview path, printing into a PDF printer read
// back by pdfinfo, the enabled commands, the captions of the page list, and a picture of each.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QRadioButton>
#include <QDialogButtonBox>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include "base/FakeDialogs.h"
#include "graphics/printing/PrintPreviewTestSupport.h"
#include "graphics/printing/Quarlo.Print.h"
#include "graphics/printing/TG_GraphicPrint.h"
#include "gui/graphics/DLG_PrintPreview.h"
#include "gui/graphics/DLG_Print_Excel.h"
#include "gui/graphics/DLG_SplitPrintJobs.h"
#include "gui/graphics/QVPrintHooks.h"
#include "gui/graphics/QuarloPrintDialog.h"
#include "graphics/printing/TG_QVPrint.h"
#include "graphics/printing/GraphicPrintingClasses.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "queries/TG_GQResult.h"
#include "platform/Registry.h"
#include "support/TestPictures.h"
#include "support/DialogButtons.h"

namespace doctest {
namespace {

// Answers the next modal dialog of type T by clicking the button named AButton (empty:
// closes it); records the dialogs answered.
template <class T>
struct TModalAnswer {
  explicit TModalAnswer(QString AButton) : Button(std::move(AButton)) { Arm(); }
  void Arm() {
    // Bound to Context: no answer runs after the test that armed it.
    QTimer::singleShot(20, &Context, [this] {
      auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!d) {
        if (++Tries < 200) Arm();
        return;
      }
      ++Answered;
      if (Button.isEmpty())
        ClickCancel(*d);
      else
        d->template findChild<QPushButton*>(Button)->click();
    });
  }
  QString Button;
  int Answered = 0, Tries = 0;
  QObject Context;
};

class PrintPreviewWindow : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterPrintPreviewTestClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    window = std::make_unique<TDlgPrintPreview>();
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setResolution(150);
    printerFile = Path(QStringLiteral("printed.pdf"));
    qprinter.setOutputFileName(printerFile);
    printer = std::make_unique<TQuarloPrinter>(&qprinter);
    window->Printer = printer.get();
    SetPrintDialogHook([this](QPrinter&, TPrintDialogRequest&) {
      ++printDialogs;
      return printDialogAnswer;
    });
  }
  void TearDown() override {
    SetPrintDialogHook(nullptr);
    window.reset();
    printer.reset();
    SetUserRegistry(nullptr);
    DocumentTest::TearDown();
  }
  // A layout of APages pages rendered for an object through PrintPreviewGraph.
  void Render(const QString& ALayout, qint32 APages, const QString& AObject, qint32 AIndex = 0, qint32 AWidth = 2100,
              qint32 AHeight = 2970) {
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    PreparePreviewDocument(*g, ALayout, APages, AWidth, AHeight);
    window->ReceivePreviewPages();
    PrintPreviewGraph(*g, printer.get(), AObject, AIndex);
  }
  QAction* Action(QMenu* AMenu, int ATag) const {
    for (QAction* a : AMenu->actions())
      if (!a->isSeparator() && a->data().toInt() == ATag) return a;
    return nullptr;
  }
  QString ItemLabel(int AIndex, const char* AName) const {
    QWidget* w = window->ControlList1->itemWidget(window->ControlList1->item(AIndex));
    return w ? w->findChild<QLabel*>(QLatin1String(AName))->text() : QString();
  }
  std::unique_ptr<TDlgPrintPreview> window;
  QPrinter qprinter{QPrinter::HighResolution};
  std::unique_ptr<TQuarloPrinter> printer;
  QString printerFile;
  int printDialogs = 0;
  bool printDialogAnswer = true;
};

TEST_F(PrintPreviewWindow, ThreeObjectsOfATwoPageLayoutArePreviewedAndExported) {
  window->resize(1100, 760);
  window->show();
  for (int i = 0; i < 3; ++i) Render(QStringLiteral("Borehole sheet"), 2, QStringLiteral("B-%1").arg(i + 1), i);
  EXPECT_EQ(window->LB_ProgressPage->text(), QStringLiteral("B-3 Page 2"));
  ASSERT_EQ(window->PageManager().Count(), 6);
  EXPECT_EQ(window->PageManager().Page(0).PageSize, QPoint(21000, 29700));  // tenths of a millimetre times 10
  window->FinishRendering();
  EXPECT_TRUE(window->Finished);
  EXPECT_FALSE(window->Panel_Progress->isVisible());
  EXPECT_FALSE(window->PageManager().Page(5).Bitmap.isNull());
  EXPECT_EQ(window->ControlList1->currentRow(), 0);
  EXPECT_EQ(ItemLabel(2, "LB_PageCaption"), QStringLiteral("3 / 6"));
  EXPECT_EQ(ItemLabel(2, "LB_ItemCaption"), QStringLiteral("Borehole sheet"));
  EXPECT_EQ(ItemLabel(2, "LB_ConnectedTo"), QStringLiteral("connected to: B-2"));
  EXPECT_EQ(ItemLabel(2, "LB_PageOfLayout"), QStringLiteral("1/2"));
  // One layout for several objects: no sorting, but a PDF per object.
  EXPECT_FALSE(window->TBtn_Sort->isEnabled());
  EXPECT_TRUE(window->ExportAction(8)->isEnabled());
  window->ControlList1->setCurrentRow(3);
  QApplication::processEvents();
  const QString picture = SaveTestPicture(*window, QStringLiteral("DlgPrintPreview"));
  ASSERT_FALSE(picture.isEmpty());
  KeepPicture(picture, QStringLiteral("print-preview.png"), "QUARLO_PRINT_PREVIEW_PICTURE", TestPictureFolder());
  // The continuous PDF of it: six pages.
  TFakeDialogs dialogs;
  dialogs.FileAnswers.push_back(Path(QStringLiteral("preview.pdf")));
  window->ToolbarButtonClick(5);
  EXPECT_EQ(PdfInfoPages(Path(QStringLiteral("preview.pdf"))), 6);
  EXPECT_EQ(PdfPageText(Path(QStringLiteral("preview.pdf")), 4), QStringLiteral("PAGE 4 OF 6 LAYOUT 2"));
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("Export finished"));
  EXPECT_EQ(dialogs.Messages[0].Caption, QStringLiteral("Note"));
  ASSERT_EQ(dialogs.SaveRequests.size(), 1);
  EXPECT_EQ(dialogs.SaveRequests[0].Filters, QStringList({"PDF file (*.pdf)|*.PDF"}));
  // A cancelled folder dialog ends the command silently.
  window->ToolbarButtonClick(4);
  EXPECT_EQ(dialogs.Messages.size(), 1);
  // The PNG export ends without a message.
  dialogs.FileAnswers.push_back(Path(QString()));
  window->ToolbarButtonClick(6);
  EXPECT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(IdentifySize(Path(QStringLiteral("B-1 - Page 1.PNG"))), QStringLiteral("2100x2970"));
  // The EMF item: one file per stored page, then the end message.
  ASSERT_TRUE(window->ExportAction(7)->isEnabled());
  dialogs.FileAnswers.push_back(Path(QString()));
  window->ExportAction(7)->trigger();
  ASSERT_EQ(dialogs.Messages.size(), 2);
  EXPECT_EQ(dialogs.Messages[1].Text, QStringLiteral("Export finished"));
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("B-3 - Page 2.EMF"))));
}

TEST_F(PrintPreviewWindow, SeveralLayoutsForOneObjectSortNothingAndMakeNoPdfPerObject) {
  Render(QStringLiteral("A"), 1, QStringLiteral("B-1"));
  Render(QStringLiteral("B"), 1, QStringLiteral("B-1"));
  window->FinishRendering();
  EXPECT_FALSE(window->TBtn_Sort->isEnabled());
  EXPECT_FALSE(window->ExportAction(8)->isEnabled());
  // Several layouts and several objects: sorting is offered.
  Render(QStringLiteral("A"), 1, QStringLiteral("B-2"));
  window->Finished = false;
  window->FinishRendering();
  EXPECT_TRUE(window->TBtn_Sort->isEnabled());
  // Sorting by object name: the list follows, the captions swap.
  window->ToolbarButtonClick(1);
  EXPECT_EQ(ItemLabel(0, "LB_ItemCaption"), QStringLiteral("B-1"));
  EXPECT_EQ(ItemLabel(0, "LB_ConnectedTo"), QStringLiteral("A"));
  EXPECT_EQ(ItemLabel(2, "LB_ItemCaption"), QStringLiteral("B-2"));
  EXPECT_EQ(ItemLabel(2, "LB_PageCaption"), QStringLiteral("3 / 3"));
  // The sort drew every page again with its new number: the continuous PDF writes them as
  // they are now, drawing none of them a third time.
  const int drawn = TGClass_PageNumberField::Draws;
  TFakeDialogs dialogs;
  dialogs.FileAnswers.push_back(Path(QStringLiteral("sorted.pdf")));
  window->ToolbarButtonClick(5);
  EXPECT_EQ(TGClass_PageNumberField::Draws, drawn);
  ASSERT_EQ(PdfInfoPages(Path(QStringLiteral("sorted.pdf"))), 3);
  for (int p = 1; p <= 3; ++p)
    EXPECT_EQ(PdfPageText(Path(QStringLiteral("sorted.pdf")), p), QStringLiteral("PAGE %1 OF 3 LAYOUT 1").arg(p));
}

TEST_F(PrintPreviewWindow, APageOfA4ShowsItsPaperName) {
  Render(QStringLiteral("L"), 1, QStringLiteral("B-1"));
  Render(QStringLiteral("L"), 1, QStringLiteral("B-2"), 1, 4200, 2970);
  EXPECT_EQ(ItemLabel(0, "LB_PaperTypeName"), QStringLiteral("A4"));
  EXPECT_EQ(ItemLabel(0, "LB_PaperSize"), QStringLiteral("(210x297)"));
  EXPECT_EQ(ItemLabel(1, "LB_PaperTypeName"), QStringLiteral("A3"));
  EXPECT_EQ(ItemLabel(1, "LB_PaperSize"), QStringLiteral("(420x297)"));
}

TEST_F(PrintPreviewWindow, PortraitAndLandscapeA4PrintWithoutAsking) {
  Render(QStringLiteral("L"), 1, QStringLiteral("B-1"));
  Render(QStringLiteral("L"), 1, QStringLiteral("B-2"), 1, 2970, 2100);
  TModalAnswer<TDlgSplitPrintJobs> answer{QString()};
  window->ToolbarButtonClick(2);
  EXPECT_EQ(answer.Answered, 0);
  EXPECT_EQ(printDialogs, 1);
  EXPECT_EQ(PdfInfoPages(printerFile), 2);
  // The printer writes the blanks as gaps: compared without them.
  EXPECT_EQ(PdfPageText(printerFile, 2).remove(u' '), QStringLiteral("PAGE2OF2LAYOUT1"));
}

TEST_F(PrintPreviewWindow, A4ThenA3AsksAndCancelPrintsNothing) {
  Render(QStringLiteral("L"), 1, QStringLiteral("B-1"));
  Render(QStringLiteral("L"), 1, QStringLiteral("B-2"), 1, 2970, 4200);
  {
    TModalAnswer<TDlgSplitPrintJobs> answer{QStringLiteral("Btn_Cancel")};
    window->ToolbarButtonClick(2);
    EXPECT_EQ(answer.Answered, 1);
    EXPECT_EQ(printDialogs, 0);
    EXPECT_FALSE(QFileInfo::exists(printerFile));
  }
  {
    TModalAnswer<TDlgSplitPrintJobs> answer{QStringLiteral("Btn_Ingnore")};
    window->ToolbarButtonClick(2);
    EXPECT_EQ(answer.Answered, 1);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(PdfInfoPages(printerFile), 2);  // one job
  }
}

TEST_F(PrintPreviewWindow, PrintAllWithoutPagesBeginsNoDocument) {
  window->ToolbarButtonClick(2);
  EXPECT_EQ(printDialogs, 0);
  EXPECT_FALSE(printer->Printing());
  EXPECT_FALSE(QFileInfo::exists(printerFile));
  // A cancelled printer dialog prints nothing either.
  Render(QStringLiteral("L"), 1, QStringLiteral("B-1"));
  printDialogAnswer = false;
  window->ToolbarButtonClick(2);
  window->ControlList1->setCurrentRow(0);
  window->ToolbarButtonClick(3);
  EXPECT_EQ(printDialogs, 2);
  EXPECT_FALSE(QFileInfo::exists(printerFile));
  printDialogAnswer = true;
  window->ToolbarButtonClick(3);
  EXPECT_EQ(PdfInfoPages(printerFile), 1);
  // Unknown tags do nothing.
  window->ToolbarButtonClick(42);
  EXPECT_EQ(printDialogs, 3);
}

TEST_F(PrintPreviewWindow, CancelAndEscapeStopTheRunOnlyWhileItRenders) {
  EXPECT_FALSE(printer->CancelPrintPreview);
  window->Btn_Cancel->click();
  EXPECT_TRUE(printer->CancelPrintPreview);
  printer->CancelPrintPreview = false;
  window->Finished = true;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &escape);
  EXPECT_FALSE(printer->CancelPrintPreview);
  window->Finished = false;
  QApplication::sendEvent(window.get(), &escape);
  EXPECT_TRUE(printer->CancelPrintPreview);
  // Zoom: three clicks in from 100 percent.
  window->PrintPreview1->SetZoom(100);
  for (int i = 0; i < 3; ++i) window->TBtn_ZoomIn->click();
  EXPECT_EQ(window->PrintPreview1->Zoom(), 103);
  window->TBtn_ZoomOut->click();
  EXPECT_EQ(window->PrintPreview1->Zoom(), 102);
  window->PrintPreview1->SetZoom(5);
  EXPECT_EQ(window->PrintPreview1->Zoom(), 10);
  // The menus hold their commands by tag.
  EXPECT_EQ(Action(window->PopupMenu_Print, 2)->text(), QStringLiteral("Print all"));
  EXPECT_EQ(Action(window->PopupMenu_Sort, 1)->text(), QStringLiteral("Sort by object name"));
  EXPECT_EQ(Action(window->PopupMenu_Export, 7)->text(), window->ExportAction(7)->text());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Print preview"));
}

class PrintExcelDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!StringResources()) LoadAllStringResources();
    english.emplace(gstr_english);
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  void TearDown() override { SetUserRegistry(nullptr); }
  std::optional<TUserLanguageScope> english;
  TFakeDialogs dialogs;
};

using SplitPrintJobs = PrintExcelDialog;

TEST_F(SplitPrintJobs, TheSplitIsNotOfferedAndClosingAnswersCancel) {
  TDlgSplitPrintJobs d;
  EXPECT_EQ(d.FPrintJobHandling, pjh_Cancel);
  EXPECT_FALSE(d.Btn_SplitJobs->isEnabled());
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Split print job..."));
  EXPECT_TRUE(d.LB_HelpText->text().startsWith(QLatin1String("The composition of layouts contains different print formats.")));
  d.show();
  ASSERT_FALSE(SaveTestPicture(d, QStringLiteral("DlgSplitPrintJobs")).isEmpty());
  d.Btn_Ingnore->click();
  EXPECT_EQ(d.FPrintJobHandling, pjh_Complete);
  EXPECT_FALSE(d.isVisible());
}

TEST_F(PrintExcelDialog, OkWaitsForADestination) {
  std::unique_ptr<TDLG_Print_Excel> d(CreatePrintExcelDialog(4));
  EXPECT_EQ(d->LBHint->text(), QStringLiteral("(4 Excel workbooks will be created !)"));
  EXPECT_TRUE(d->RB1->isChecked());
  EXPECT_FALSE(d->ButtonOK->isEnabled());
  dialogs.FileAnswers.push_back(QStringLiteral("/data/out.xlsx"));
  d->BtnFileName->click();
  EXPECT_TRUE(d->ButtonOK->isEnabled());
  EXPECT_EQ(d->EDFileName->text(), QStringLiteral("/data/out.xlsx"));
  ASSERT_EQ(dialogs.SaveRequests.size(), 1);
  EXPECT_EQ(dialogs.SaveRequests[0].Filters, QStringList({"MS Excel 2007 file|*.xlsx"}));
  QString dest = QStringLiteral("unchanged");
  EXPECT_EQ(PrintExcelDialogResult(*d, QDialog::Accepted, dest), 2);
  EXPECT_EQ(dest, QStringLiteral("/data/out.xlsx"));
  // The other kind with an empty folder edit: no destination, OK off again.
  d->RB2->click();
  EXPECT_TRUE(d->DestName.isEmpty());
  EXPECT_FALSE(d->ButtonOK->isEnabled());
  // A file chosen while RB2 is selected: that file, answered as one workbook per object.
  dialogs.FileAnswers.push_back(QStringLiteral("/data/other.xlsx"));
  d->BtnFileName->click();
  EXPECT_EQ(PrintExcelDialogResult(*d, QDialog::Accepted, dest), 3);
  EXPECT_EQ(dest, QStringLiteral("/data/other.xlsx"));
  // The folder gets its delimiter.
  dialogs.FileAnswers.push_back(QStringLiteral("/data/books"));
  d->BtnFolderName->click();
  EXPECT_EQ(d->EDFolderName->text(), QStringLiteral("/data/books/"));
  d->show();
  ASSERT_FALSE(SaveTestPicture(*d, QStringLiteral("DLG_Print_Excel")).isEmpty());
}

TEST_F(PrintExcelDialog, CancelAnswersNothingAndKeepsTheDestination) {
  TModalAnswer<TDLG_Print_Excel> answer{QStringLiteral("")};
  QString dest = QStringLiteral("keep me");
  EXPECT_EQ(ExecutePrintExcelDialog(2, dest), 0);
  EXPECT_EQ(answer.Answered, 1);
  EXPECT_EQ(dest, QStringLiteral("keep me"));
}

// Page APage of a PDF as pdftoppm renders it at 20 dots per inch; null without it.
QImage PdfPageImage(const QString& AFile, int APage, const QString& AStem) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (exe.isEmpty()) return {};
  QProcess p;
  p.start(exe, {QStringLiteral("-f"), QString::number(APage), QStringLiteral("-l"), QString::number(APage),
                QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), QStringLiteral("-singlefile"), AFile,
                AStem});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QImage(AStem + QStringLiteral(".png"));
}

// The window's print commands through the program's print dialog: the dialog is shown (the
// printer prints to a PDF file, so it is shown offscreen too), its OK prints the pages into the
// file, its Cancel prints nothing; a printer that prints to no file gets the message offscreen.
TEST_F(PrintPreviewWindow, ThePrintCommandsPrintThroughTheShownPrintDialog) {
  InstallQVPrintHooks();
  const auto reset = qScopeGuard([] {
    QVPrintPreviewFactory() = nullptr;
    QVExcelExport().OptionsDialog = nullptr;
  });
  Render(QStringLiteral("L"), 1, QStringLiteral("B-1"));
  Render(QStringLiteral("L"), 1, QStringLiteral("B-2"));
  window->FinishRendering();
  QObject context;
  int shown = 0;
  QString picture;
  bool accept = false;
  std::function<void()> answer = [&] {
    auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!d) {
      QTimer::singleShot(20, &context, answer);
      return;
    }
    ++shown;
    if (picture.isEmpty()) picture = SaveTestPicture(*d, QStringLiteral("QuarloPrintDialog"));
    if (accept)
      ClickOK(*d);
    else
      ClickCancel(*d);
  };
  struct TCase {
    int Button;
    bool Accept;
    int Pages;  // -2: no file
  };
  for (const TCase& c : {TCase{2, false, -2}, TCase{2, true, 2}, TCase{3, true, 1}}) {
    SCOPED_TRACE(c.Button);
    QFile::remove(printerFile);
    accept = c.Accept;
    window->ControlList1->setCurrentRow(1);
    QTimer::singleShot(20, &context, answer);
    const int before = shown;
    window->ToolbarButtonClick(c.Button);
    EXPECT_EQ(shown, before + 1);
    if (c.Pages == -2) {
      EXPECT_FALSE(QFileInfo::exists(printerFile));
      continue;
    }
    EXPECT_EQ(PdfInfoPages(printerFile), c.Pages);
    // The last page printed is the preview's second in both: all pages, or the chosen second.
    const QString text = PdfPageText(printerFile, c.Pages);
    if (!text.isNull()) { EXPECT_EQ(QString(text).remove(u' '), QStringLiteral("PAGE2OF2LAYOUT1")); }
    // The page drawn, read back: A4 at 20 dots per inch with the frame's dark lines on it.
    const QImage page = PdfPageImage(printerFile, 1, Path(QStringLiteral("printed-page")));
    if (page.isNull()) continue;
    EXPECT_NEAR(page.width(), 165, 2);
    EXPECT_NEAR(page.height(), 234, 2);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
  }
  EXPECT_FALSE(picture.isEmpty());
  // A printer that prints to no file: offscreen nobody could answer its dialog; the message
  // says so and nothing is printed.
  QPrinter device;
  device.setOutputFileName(QString());
  TQuarloPrinter devicePrinter(&device);
  window->Printer = &devicePrinter;
  TFakeDialogs dialogs;
  const int before = shown;
  QTimer::singleShot(20, &context, answer);
  window->ToolbarButtonClick(2);
  EXPECT_EQ(shown, before);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  // The message box breaks the long line: compared without the breaks.
  EXPECT_EQ(dialogs.Messages[0].Text.simplified(),
            QStringLiteral("No printer is installed, or the print dialog cannot be shown on this screen. Choose the PDF "
                           "export to write the pages to a file."));
  EXPECT_EQ(dialogs.Messages[0].Caption, QStringLiteral("Printer"));
  window->Printer = printer.get();
}

// The print dialog as the user answers it: the controls that offer a page range (the
// radio buttons and the from/to or page-list fields) only where the caller prints a range,
// never for Print all, which prints every page; the copies set in the shown dialog come back
// in its answer. Each dialog is ended by its own OK button.
TEST_F(PrintPreviewWindow, ThePrintDialogOffersOnlyWhatIsPrintedAndReturnsTheCopies) {
  InstallQVPrintHooks();
  const auto reset = qScopeGuard([] {
    QVPrintPreviewFactory() = nullptr;
    QVExcelExport().OptionsDialog = nullptr;
  });
  Render(QStringLiteral("L"), 1, QStringLiteral("B-1"));
  Render(QStringLiteral("L"), 1, QStringLiteral("B-2"));
  window->FinishRendering();
  QObject context;
  int shown = 0;
  int copies = 1;
  QStringList offered;
  // What the range group shows beside its "All" choice, and the picture of the first dialog
  // with its options open.
  QStringList besideAll;
  QString picture;
  std::function<void()> answer = [&] {
    auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!d) {
      QTimer::singleShot(20, &context, answer);
      return;
    }
    ++shown;
    offered.clear();
    // The user opens the dialog's options, where the page range stands.
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (b->window() == d && b->text().contains(QStringLiteral("Options")) && b->text().contains(u'>')) b->click();
    for (QWidget* w : d->findChildren<QWidget*>()) {
      const bool range = (qobject_cast<QRadioButton*>(w) && w->objectName() != QLatin1String("printAll")) ||
                         w->objectName() == QLatin1String("from") || w->objectName() == QLatin1String("to") ||
                         w->objectName() == QLatin1String("pagesLineEdit");
      if (range && w->isVisibleTo(d) && w->isEnabled()) offered << w->objectName();
    }
    // A label of the range group with no control beside it on its row stands alone.
    besideAll.clear();
    auto* all = d->findChild<QRadioButton*>(QStringLiteral("printAll"));
    if (QWidget* group = all ? all->parentWidget() : nullptr) {
      const QList<QWidget*> shown = [&] {
        QList<QWidget*> out;
        for (QWidget* w : group->findChildren<QWidget*>())
          if (w->isVisibleTo(d)) out << w;
        return out;
      }();
      auto row = [&](QWidget* w) { return QRect(w->mapTo(group, QPoint(0, 0)), w->size()); };
      for (QWidget* w : shown) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label) continue;
        const QRect at = row(label);
        bool beside = false;
        for (QWidget* other : shown)
          beside = beside || (!qobject_cast<QLabel*>(other) && other->parentWidget() == group &&
                              std::abs(row(other).center().y() - at.center().y()) <= at.height() / 2);
        if (!beside) besideAll << label->text();
      }
    } else {
      ADD_FAILURE() << "no range group";
    }
    if (picture.isEmpty()) picture = SaveTestPicture(*d, QStringLiteral("QuarloPrintDialog_print_all_options"));
    if (auto* box = d->findChild<QSpinBox*>(QStringLiteral("copies"))) box->setValue(copies);
    // The dialog's own buttons (not those of its printer properties window).
    QDialogButtonBox* buttons = nullptr;
    for (QDialogButtonBox* b : d->findChildren<QDialogButtonBox*>())
      if (b->window() == d && b->button(QDialogButtonBox::Ok)) buttons = b;
    if (!buttons) {
      ADD_FAILURE() << "no OK button";
      ClickCancel(*d);
      return;
    }
    buttons->button(QDialogButtonBox::Ok)->click();
  };
  // Print all: no range offered, both pages printed.
  QFile::remove(printerFile);
  QTimer::singleShot(20, &context, answer);
  window->ToolbarButtonClick(2);
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(offered, QStringList()) << "Print all offers a page range";
  // Nothing of the taken range stays behind (no lone "to" between two hidden page numbers).
  EXPECT_EQ(besideAll, QStringList()) << "labels left alone in the range group";
  EXPECT_FALSE(picture.isEmpty());
  EXPECT_EQ(PdfInfoPages(printerFile), 2);
  // A caller that prints a range gets the range controls (the names looked for are there).
  TPrintDialogRequest range;
  range.PageRange = true;
  range.MaxPage = range.ToPage = 2;
  QFile::remove(printerFile);
  QTimer::singleShot(20, &context, answer);
  ASSERT_TRUE(ExecuteQuarloPrintDialog(qprinter, range));
  EXPECT_FALSE(offered.isEmpty()) << "the range controls were not found";
  // The copies the user set come back, for one and for several.
  for (const int n : {1, 3}) {
    SCOPED_TRACE(n);
    copies = n;
    TPrintDialogRequest request;
    request.Copies = 0;
    QFile::remove(printerFile);
    QTimer::singleShot(20, &context, answer);
    ASSERT_TRUE(ExecuteQuarloPrintDialog(qprinter, request));
    EXPECT_EQ(request.Copies, n);
  }
}

// The query-view layout run of graphics/printing reaches this window and the options dialog
// only through its hooks: once installed, the window it makes receives the rendered pages.
TEST_F(PrintPreviewWindow, TheLayoutRunReachesTheWindowThroughItsHooks) {
  ASSERT_FALSE(QVPrintPreviewFactory());
  InstallQVPrintHooks();
  const auto reset = qScopeGuard([] {
    QVPrintPreviewFactory() = nullptr;
    QVExcelExport().OptionsDialog = nullptr;
  });
  ASSERT_TRUE(QVPrintPreviewFactory());
  EXPECT_TRUE(QVExcelExport().OptionsDialog);
  std::unique_ptr<IQVPrintPreview> preview = QVPrintPreviewFactory()();
  preview->SetEnabled(false);
  preview->ShowNonModal();
  TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
  PreparePreviewDocument(*g, QStringLiteral("Borehole sheet"), 2, 2100, 2970);
  PrintPreviewGraph(*g, printer.get(), QStringLiteral("B-1"), 0);
  TDlgPrintPreview* made = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<TDlgPrintPreview*>(w); d && d != window.get()) made = d;
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isVisible());
  EXPECT_FALSE(made->isEnabled());
  EXPECT_EQ(made->PageManager().Count(), 2);
  EXPECT_EQ(window->PageManager().Count(), 0);
  preview->HidePreview();
  EXPECT_FALSE(made->isVisible());
}

// A single-object layout of two pages run through QVPrint for three objects: the window the
// hooks make shows the six pages while it is modal (its picture) and exports them as one PDF.
TEST_F(PrintPreviewWindow, ALayoutRunForThreeObjectsShowsSixPagesInItsWindow) {
  InstallQVPrintHooks();
  const auto reset = qScopeGuard([] {
    QVPrintPreviewFactory() = nullptr;
    QVExcelExport().OptionsDialog = nullptr;
  });
  RegisterGraphicPrintingClasses();
  TQuarloPtr<TGClass_QVLayouts> root = TGClass_QVLayouts::CreateRoot();
  auto* folder = AddItemOf<TGClass_QVLayoutFolder>(root->LayoutFolders());
  folder->LayoutFolderType = qvlft_folder;
  TGClass_QVLayout* layout = folder->AddLayout();
  layout->GGraphic = TGClass_Graphic::CreateRoot();
  PreparePreviewDocument(*layout->GGraphic, QStringLiteral("Borehole sheet"), 2);
  layout->GGraphicCalculated = true;
  for (int i = 1; i <= 3; ++i)
    AddItemOf<TGClass_GQResultObject>(root->QOMObjects()->Objects())->SetVisName(QStringLiteral("B-%1").arg(i));
  layout->ObjectsToGraphic = [](TGClass_Graphic& G, TG_Quarlo*, TGClass_GQResult* AObjects, qint32 AStart, bool) {
    G.SetGRLPagesC();
    G.GetGraphicPage()->PageInformation.QVPrint_ValidQOMObjects = 1;
    return u'+' + AObjects->Objects()->Object(AStart)->VisName();
  };
  layout->GGraphic->Q4_ActPrnPage = 1;
  QuarloPrinter().CancelPrintPreview = false;
  TFakeDialogs dialogs;
  const QString pdf = Path(QStringLiteral("run.pdf"));
  dialogs.FileAnswers.push_back(pdf);
  QString picture;
  qint32 pages = -1;
  QObject context;
  std::function<void()> answer = [&] {
    // The modal window, once it has ended its rendering.
    auto* d = qobject_cast<TDlgPrintPreview*>(QApplication::activeModalWidget());
    if (!d || !d->Finished) {
      QTimer::singleShot(20, &context, answer);
      return;
    }
    d->resize(1100, 760);
    d->ControlList1->setCurrentRow(2);
    QApplication::processEvents();
    pages = d->PageManager().Count();
    picture = SaveTestPicture(*d, QStringLiteral("DlgPrintPreview-LayoutRun"));
    d->ToolbarButtonClick(5);
    d->close();  // the window's close button: Escape only stops a layout run
  };
  QTimer::singleShot(20, &context, answer);
  QVPrint(*layout);
  EXPECT_EQ(pages, 6);
  EXPECT_FALSE(picture.isEmpty());
  EXPECT_EQ(layout->FDlgPrintPreview, nullptr);
  EXPECT_EQ(PdfInfoPages(pdf), 6);
  const QString page3 = PdfPageText(pdf, 3);
  if (!page3.isNull()) { EXPECT_EQ(page3, QStringLiteral("PAGE 3 OF 6 LAYOUT 1")); }
}

}  // namespace
}  // namespace doctest
