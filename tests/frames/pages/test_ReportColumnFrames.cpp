// The column frames of a report loaded from its saved form: the text macro in its three edits,
// the width in tenths with its change codes, the cell content type, the intermediate lines of
// another column with its validation and the column dialog, the exclusive content options,
// the picture column's alignment group and the legend label.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>

#include "ReportFrameTestSupport.h"
#include "support/FocusEntryTesting.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Dialogs.h"
#include "frames/pages/FRM_ReportCol.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/primitives/TG_Fonts.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.EditControls.h"

using namespace report_frames_test;

namespace {

// Prepares a report whose first three columns can be used by index, with line borrowing and the
// removal of duplicates switched off in all columns. Col() and Params() reach a column and its
// parameters by zero-based index, whereas the frames show column numbers counted from one. Frames
// post their change codes to Host, which a test clears between steps when it wants the codes of
// one step alone.
class ReportColumnFrames : public ReportFrameTest {
 protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    Cols = Report()->ReportCols();
    ASSERT_NE(Cols, nullptr);
    while (Cols->ColumnCount() < 3) Cols->AddColumn();
    // Settings from the loaded report would disable controls or form chains between columns, so
    // each test starts without them and sets only what it needs.
    for (TGClass_ReportCol* c : Cols->Columns()) {
      c->ColParams()->SetUseLineFromOtherColumn(false);
      c->ColParams()->SetRemoveDuplicateEntrys(false);
      c->ColParams()->SetLineFromOtherColumn(0);
    }
  }
  TGClass_ReportCol* Col(int I) const { return Cols->Column(I); }
  TGClass_ReportColParams* Params(int I) const { return Col(I)->ColParams(); }
  // Clears both footers and, when On, puts one line into the bottom one, so that HasFooters()
  // follows On whatever the loaded report held.
  void SetFooterLine(bool On) {
    TGClass_ReportFooterLines* lines = Report()->ReportBottomFooter()->FooterLines();
    while (!lines->Lines().isEmpty()) lines->AtFree(0);
    if (On) lines->AddLine();
    TGClass_ReportFooterLines* top = Report()->ReportTopFooter()->FooterLines();
    while (!top->Lines().isEmpty()) top->AtFree(0);
  }
  // The options object belongs to the column's parameters, and the frame finds those parameters
  // from it. Without them the frame stays inert, as the test of the options alone shows.
  std::unique_ptr<TGFRM_ReportColContentOptions> OptionsFrame(int I) {
    return MakeReportFrame<TGFRM_ReportColContentOptions>(Params(I)->ReportColContentOptions.get(),
                                                          "TGFRM_ReportColContentOptions", Host);
  }
  TGClass_ReportCols* Cols = nullptr;
};

TEST_F(ReportColumnFrames, WidthInTenthsPosts203WithFooterLinesAnd202Without) {
  for (bool footers : {true, false}) {
    SCOPED_TRACE(footers);
    SetFooterLine(footers);
    ASSERT_EQ(Report()->HasFooters(), footers);
    auto frame = MakeReportFrame<TGFRM_ReportColParams>(Params(0), "TGFRM_ReportColParams", Host);
    ASSERT_TRUE(frame);
    // 12.5 is stored as 125 tenths. It is a change in the second pass too, because the first pass
    // leaves the width at 5000.
    Type(frame->EDWidth, Localized("12.5"));
    EXPECT_EQ(Params(0)->ColumnWidth(), 125);
    EXPECT_EQ(Host.Codes(), QList<qint64>{footers ? 203 : 202});
    Host.Clear();
    Type(frame->EDWidth, QStringLiteral("9999"));
    EXPECT_EQ(Params(0)->ColumnWidth(), 5000) << "held at the spin's 500 mm";
    // 0.25 would be 2.5 tenths, which lies below the smallest height and is raised to 10.
    Type(frame->EDMinHeight, Localized("0.25"));
    EXPECT_EQ(Params(0)->MinRowHeight(), 10) << "held at the spin's 1 mm";
    // Drops the codes of the two limit checks, so that the second pass compares only the code of
    // its own width.
    Host.Clear();
  }
}

TEST_F(ReportColumnFrames, TheNamePosts293AndTheFormatShowsNumericForAnyOtherValue) {
  struct TCase {
    quint8 Stored;
    const char* Checked;
  };
  // Only 0, 4 and 8 have a button of their own besides 2. The values 1 and 255 show as RBNum too,
  // but filling the frame must not turn them into 2.
  for (const TCase& c : {TCase{0, "RBAlpha"}, TCase{4, "RBDate"}, TCase{8, "RBTimeStamp"}, TCase{2, "RBNum"},
                         TCase{1, "RBNum"}, TCase{255, "RBNum"}}) {
    SCOPED_TRACE(int(c.Stored));
    Params(0)->SetCellTextFormat(c.Stored);
    auto frame = MakeReportFrame<TGFRM_ReportColParams>(Params(0), "TGFRM_ReportColParams", Host);
    ASSERT_TRUE(frame);
    auto* button = frame->findChild<QRadioButton*>(QLatin1String(c.Checked));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(Params(0)->CellTextFormat(), c.Stored) << "filling writes nothing";
  }
  auto frame = MakeReportFrame<TGFRM_ReportColParams>(Params(0), "TGFRM_ReportColParams", Host);
  ASSERT_TRUE(frame);
  frame->EDName->setText(QStringLiteral("Depth  "));
  EXPECT_EQ(Params(0)->ColumnName(), QStringLiteral("Depth"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{293});
  Host.Clear();
  struct TClick {
    const char* Button;
    quint8 Stored;
  };
  // RBNum comes last on purpose. The column still holds 255 from the loop above, so RBNum is
  // already checked, and a first click on it would be no change. After the other three it is one,
  // and stores 2.
  for (const TClick& c : {TClick{"RBAlpha", 0}, TClick{"RBDate", 4}, TClick{"RBTimeStamp", 8}, TClick{"RBNum", 2}}) {
    frame->findChild<QRadioButton*>(QLatin1String(c.Button))->click();
    EXPECT_EQ(Params(0)->CellTextFormat(), c.Stored) << c.Button;
  }
  // The two directions are numbered separately from the button names: RB3 stores 2 as the
  // horizontal alignment, RB5 stores 1 as the vertical one.
  frame->RB3->click();
  EXPECT_EQ(Params(0)->HorAlign(), 2);
  frame->RB5->click();
  EXPECT_EQ(Params(0)->VerAlign(), 1);
  frame->RBMinHeight->click();
  EXPECT_FALSE(Params(0)->AutoRowHeight());
  EXPECT_TRUE(frame->EDMinHeight->isEnabled());
  // The four formats and the two alignments post 201 each, and the switch to a minimum height
  // posts 202.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201, 201, 201, 201, 201, 202}));
}

TEST_F(ReportColumnFrames, APictureColumnTitlesTheAlignmentGroupVerticalAlignment) {
  Params(1)->SetReportColumnType(rpcolt_Picture);
  auto frame = MakeReportFrame<TGFRM_ReportColParams>(Params(1), "TGFRM_ReportColParams", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->GBAlign->title(), ResStr(5377));
  // isVisibleTo() tells whether the group would show once the frame does, so the check works
  // without the frame being on screen.
  EXPECT_FALSE(frame->GBFormat->isVisibleTo(frame.get()));
  EXPECT_FALSE(frame->PNH->isVisibleTo(frame.get()));
  // With the groups hidden the frame must shrink as well: it may end at most 12 pixels below the
  // alignment group.
  EXPECT_LE(frame->height(), frame->GBAlign->y() + frame->GBAlign->height() + 12);
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_ReportColParams_picture")).isEmpty());
  // The same frame over another column serves as the contrast, with the other title and the format
  // group present.
  auto text = MakeReportFrame<TGFRM_ReportColParams>(Params(0), "TGFRM_ReportColParams", Host);
  EXPECT_EQ(text->GBAlign->title(), ResStr(1818));
  EXPECT_TRUE(text->GBFormat->isVisibleTo(text.get()));
}

TEST_F(ReportColumnFrames, TheMacroTypedInOneEditShowsInTheOtherTwo) {
  auto frame = MakeReportFrame<TGFRM_ReportCol>(Col(0), "TGFRM_ReportCol", Host);
  ASSERT_TRUE(frame);
  // One line break has three forms here: a line feed in the memo, a lone carriage return in the
  // stored text, and a carriage return with line feed in the two single edits.
  frame->TextMemo->setPlainText(QStringLiteral("$DEPTH$\n$NOTE$"));
  EXPECT_EQ(Col(0)->TextParams()->Text(), QStringLiteral("$DEPTH$\r$NOTE$"));
  EXPECT_EQ(frame->EDLink->text(), QStringLiteral("$DEPTH$\r\n$NOTE$"));
  EXPECT_EQ(frame->EDBarMacro->text(), frame->EDLink->text());
  frame->EDLink->setText(QStringLiteral("$LINK$"));
  EXPECT_EQ(frame->TextMemo->toPlainText(), QStringLiteral("$LINK$"));
  EXPECT_EQ(frame->EDBarMacro->text(), QStringLiteral("$LINK$"));
  frame->EDBarMacro->setText(QStringLiteral("$QR$"));
  EXPECT_EQ(frame->TextMemo->toPlainText(), QStringLiteral("$QR$"));
  EXPECT_EQ(frame->EDLink->text(), QStringLiteral("$QR$"));
  EXPECT_EQ(Col(0)->TextParams()->Text(), QStringLiteral("$QR$"));
  // Every edit refreshes the other two. If those refreshes were taken for typing, there would be
  // more than three codes.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203})) << "each edit stores once";
}

// Clicking or tabbing into the link, the document name or the bar-code macro opens its
// macro editor; what it gives back is stored; the focus coming back from a window opens none.
TEST_F(ReportColumnFrames, EnteringAPictureColumnEditOpensItsMacroEditor) {
  auto frame = MakeReportFrame<TGFRM_ReportCol>(Col(0), "TGFRM_ReportCol", Host);
  ASSERT_TRUE(frame);
  int shown = 0;
  TModalAnswer answer([&](QDialog& d) {
    auto& dlg = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
    ++shown;
    // Each dialog gives back a different text, $M1$, $M2$ and $M3$. EDLink and EDBarMacro show the
    // same macro, so a fixed text could not tell whether the last edit got its own answer.
    dlg.Makro->setPlainText(QStringLiteral("$M%1$").arg(shown));
    ClickOK(dlg);
    return dlg.result();
  });
  for (TQuarloButtonEdit* edit : {frame->EDLink, frame->EDDocName, frame->EDBarMacro}) {
    SCOPED_TRACE(edit->objectName().toStdString());
    const int before = shown;
    // Stands for the focus returning when a window closes. The posted events are run as well, so a
    // dialog opened with a delay would also be counted.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(edit, &back);
    RunPosted();
    EXPECT_EQ(shown, before);
    QFocusEvent click(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(edit, &click);
    // sendEvent() delivers at once, so an editor opened inside the focus handler would already be
    // counted here. It may open only when the posted events run.
    EXPECT_EQ(shown, before) << "not inside the focus event";
    RunPosted();
    EXPECT_EQ(shown, before + 1);
    EXPECT_EQ(edit->text(), QStringLiteral("$M%1$").arg(shown));
  }
}

TEST_F(ReportColumnFrames, TypeAndPictureKindSwitchTheGroupsAndTheOptionsStore) {
  Params(0)->SetReportColumnType(rpcolt_Text);
  // Starts with a picture kind that uses the link and not the bar-code macro, so that the later
  // click on RBBar visibly swaps the enabled edits.
  Params(0)->SetPictureType(gpt_adc);
  auto frame = MakeReportFrame<TGFRM_ReportCol>(Col(0), "TGFRM_ReportCol", Host);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->GBMacro->isVisibleTo(frame.get()));
  EXPECT_FALSE(frame->GBPicture->isVisibleTo(frame.get()));
  frame->RBPicture->click();
  EXPECT_EQ(Params(0)->ReportColumnType(), rpcolt_Picture);
  EXPECT_TRUE(frame->GBPicture->isVisibleTo(frame.get()));
  EXPECT_TRUE(frame->EDLink->isEnabled());
  EXPECT_FALSE(frame->EDBarMacro->isEnabled());
  frame->RBBar->click();
  EXPECT_EQ(Params(0)->PictureType(), gpt_BarCode);
  EXPECT_FALSE(frame->EDDocName->isEnabled());
  EXPECT_TRUE(frame->EDBarMacro->isEnabled());
  const bool ignore = Col(0)->TextParams()->IgnoreDBBackSlash();
  frame->CBUseBS->click();
  EXPECT_EQ(Col(0)->TextParams()->IgnoreDBBackSlash(), !ignore);
  // The type, the picture kind and the backslash switch post one code each; regrouping the
  // controls posts none.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
  // Set up twice: each symbol standard once.
  const int entries = frame->CBL_TRC->count();
  frame->SetupEdits();
  EXPECT_EQ(frame->CBL_TRC->count(), entries);
}

TEST_F(ReportColumnFrames, LineFromOtherColumnShowsOneBasedAndValidatesTheReference) {
  auto frame = OptionsFrame(1);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->ReportColParams, Params(1));
  // The stored reference 0 is shown as 1. The frame's own column has index 1 and is therefore
  // number 2 to the user.
  EXPECT_EQ(frame->tbx_LineFromOtherColumn->text(), QStringLiteral("1"));
  frame->cbx_UseLineFromOtherColumn->click();
  ASSERT_TRUE(Params(1)->UseLineFromOtherColumn());
  // Column 1 borrows from column 3, which borrows back from column 2.
  Params(2)->SetUseLineFromOtherColumn(true);
  // The stored 1 means the column shown as 2, which is the frame's own, so choosing column 3 would
  // close a circle.
  Params(2)->SetLineFromOtherColumn(1);
  struct TCase {
    const char* Typed;
    int Image;
    quint16 Hint;
  };
  // Only "1" is accepted, with no picture and no hint. "2" is the column itself, "3" leads back to
  // it, and the rest get the general hint 1339. 65537 is 65536 + 1: cut to 16 bits it would read
  // as 1 and pass, so the check has to see the whole number.
  for (const TCase& c : {TCase{"1", -1, 0}, TCase{"2", 420, 10488}, TCase{"3", 420, 10489}, TCase{"4", 420, 1339},
                         TCase{"0", 420, 1339}, TCase{"x", 420, 1339}, TCase{"65537", 420, 1339}}) {
    SCOPED_TRACE(c.Typed);
    frame->tbx_LineFromOtherColumn->setText(QLatin1String(c.Typed));
    TQuarloEditNotify* n = frame->tbx_LineFromOtherColumn->Notify();
    EXPECT_EQ(n->ImageIndex(), c.Image);
    EXPECT_EQ(n->Hint(), c.Hint ? ResStr(c.Hint) : QString());
    EXPECT_EQ(Params(1)->LineFromOtherColumn(), 0) << "typing never stores the reference";
  }
}

TEST_F(ReportColumnFrames, TheColumnDialogKeepsOkOffForItselfAndAChainBack) {
  Params(1)->SetUseLineFromOtherColumn(true);
  Params(2)->SetUseLineFromOtherColumn(true);
  Params(2)->SetLineFromOtherColumn(1);
  auto frame = OptionsFrame(1);
  ASSERT_TRUE(frame);
  struct TCase {
    int Row;
    bool Ok;
  };
  // Rows are counted from zero like the column indexes: row 1 is the column itself, row 2 borrows
  // back from it, and row 0 is allowed. Row 0 equals the reference already stored, so it is the
  // code 203 that shows OK went through.
  for (const TCase& c : {TCase{1, false}, TCase{2, false}, TCase{0, true}}) {
    SCOPED_TRACE(c.Row);
    bool shown = false;
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = dynamic_cast<TDlg_SelectReportCol&>(d);
      shown = true;
      EXPECT_EQ(dlg.ListView->Count(), Cols->ColumnCount());
      EXPECT_FALSE(dlg.ButtonOk->isEnabled()) << "nothing chosen yet";
      dlg.ListView->Item(c.Row)->setSelected(true);
      EXPECT_EQ(dlg.ButtonOk->isEnabled(), c.Ok);
      // OK where the choice enables it, else Cancel.
      if (dlg.ButtonOk->isEnabled()) ClickOK(dlg);
      // Where OK stayed disabled the dialog is still open, and it has to be ended by Cancel for
      // the modal call to return.
      if (d.result() != mrOk) ClickCancel(dlg);
      EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("TDlg_SelectReportCol")).isEmpty());
      return d.result();
    });
    // Opens the dialog straight from the handler; the way through the focus event has its own test
    // below.
    frame->tbx_LineFromOtherColumnEnter();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Params(1)->LineFromOtherColumn(), c.Ok ? c.Row : 0);
    EXPECT_EQ(frame->tbx_LineFromOtherColumn->text(), QString::number(c.Ok ? c.Row + 1 : 1));
    EXPECT_EQ(Host.Codes(), c.Ok ? QList<qint64>{203} : QList<qint64>{});
    Host.Clear();
  }
  EXPECT_TRUE(Params(2)->UseLineFromOtherColumn());
  EXPECT_EQ(Params(2)->LineFromOtherColumn(), 1) << "the test leaves the other columns as they were";
}

// Clicking or tabbing into the column number opens the column dialog, after the focus event;
// the focus coming back to the edit from a closed window (or any other program move) opens
// none, so a dialog closed over the edit does not open itself again.
TEST_F(ReportColumnFrames, EnteringTheColumnNumberOpensTheDialogOnlyOnTheUsersMove) {
  Params(1)->SetUseLineFromOtherColumn(true);
  auto frame = OptionsFrame(1);
  ASSERT_TRUE(frame);
  quarlo_test::ExpectDialogOnUsersFocusOnly(frame->tbx_LineFromOtherColumn, [](QDialog& d) {
    auto& dlg = dynamic_cast<TDlg_SelectReportCol&>(d);
    // Row 0 is a valid choice and thus enables OK, which ClickOK needs.
    dlg.ListView->Item(0)->setSelected(true);
    return ClickOK(dlg);
  });
  EXPECT_EQ(Params(1)->LineFromOtherColumn(), 0);
  // Three codes stand for three dialogs answered with OK. The reference was 0 before and stays 0,
  // yet each OK posts its 203.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
}

TEST_F(ReportColumnFrames, RemovingIdenticalContentAndBorrowingLinesExcludeEachOther) {
  auto frame = OptionsFrame(0);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->CBRemove->isEnabled());
  EXPECT_TRUE(frame->cbx_UseLineFromOtherColumn->isEnabled());
  EXPECT_FALSE(frame->CBRemLine->isEnabled());
  // Switching the removal on locks the borrowing and frees CBRemLine, which depends on it.
  frame->CBRemove->click();
  EXPECT_TRUE(Params(0)->RemoveDuplicateEntrys());
  EXPECT_FALSE(frame->cbx_UseLineFromOtherColumn->isEnabled());
  EXPECT_TRUE(frame->CBRemLine->isEnabled());
  // The removal must be off again before the next click, since the borrowing switch is disabled
  // until then and would ignore it.
  frame->CBRemove->click();
  frame->cbx_UseLineFromOtherColumn->click();
  EXPECT_FALSE(frame->CBRemove->isEnabled());
  EXPECT_TRUE(frame->tbx_LineFromOtherColumn->isEnabled());
  EXPECT_TRUE(frame->cbx_RemBetweenLines->isEnabled());
  // Two codes come from switching the removal on and off, the third from the borrowing.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
}

TEST_F(ReportColumnFrames, TheLegendLabelStoresItsTextAndSwitch) {
  TGClass_ReportColLegendText* legend = Col(0)->ReportColLegendText();
  auto frame = MakeReportFrame<TGFRM_ReportColLegendText>(legend, "TGFRM_ReportColLegendText", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->tbx_LegendText->text(), legend->LegendText());
  frame->tbx_LegendText->setText(QStringLiteral("Tiefe"));
  EXPECT_EQ(legend->LegendText(), QStringLiteral("Tiefe"));
  const bool always = legend->ShowAlways();
  frame->cbx_ShowAlways->click();
  EXPECT_EQ(legend->ShowAlways(), !always);
  // The text and the switch post one 203 each, so setting the whole text at once counts as a
  // single change.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
}

// The content options without column parameters above them: nothing to show, nothing stored.
TEST(ReportColumnOptionsAlone, WithoutColumnParametersTheFrameDoesNothing) {
  PrepareReportFrameTests();
  // Created as a root, the options have no parameters above them, which gives the null pointer
  // checked below. Locals are destroyed in reverse order, so the frame goes before the options and
  // the host it works with.
  auto options = TGClass_ReportColContentOptions::CreateRoot();
  TFrameHost host;
  auto frame = MakeReportFrame<TGFRM_ReportColContentOptions>(options.get(), "TGFRM_ReportColContentOptions", host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->ReportColParams, nullptr);
  frame->CBRemove->click();
  // No answer to a dialog is set up here: the call has to return without opening one.
  frame->tbx_LineFromOtherColumnEnter();
  EXPECT_TRUE(host.Codes().isEmpty());
}

}  // namespace

namespace {

// The picture of the documentation: the column, its parameters and its content options of a
// report with a footer line, the column taking the intermediate lines of another column.
TEST_F(ReportColumnFrames, ColumnFramePicture) {
  SetFooterLine(true);
  Col(1)->TextParams()->SetUIEditText(QStringLiteral("$DEPTH$ m"));
  Params(1)->SetColumnName(QStringLiteral("Depth"));
  Params(1)->SetUseLineFromOtherColumn(true);
  Params(1)->SetLineFromOtherColumn(0);
  // The frames are made by hand because all three share this parent. It lives on the stack and
  // deletes them with itself, so they need no owner of their own.
  QWidget holder;
  auto* column = new TGFRM_ReportCol(&holder);
  // Each frame gets its object before its edits are set up, and the sizes are read only after
  // that, as the content may change a frame's height.
  column->SetPropertyClassObject(Col(1), nullptr);
  column->SetupEdits();
  auto* params = new TGFRM_ReportColParams(&holder);
  params->SetPropertyClassObject(Params(1), nullptr);
  params->SetupEdits();
  auto* options = new TGFRM_ReportColContentOptions(&holder);
  options->SetPropertyClassObject(Params(1)->ReportColContentOptions.get(), nullptr);
  options->SetupEdits();
  column->move(0, 0);
  // The frames stand side by side with gaps of 8 pixels. The holder then takes the right edge of
  // the last one as its width and the tallest of the three as its height, so that nothing is cut
  // off.
  params->move(column->width() + 8, 0);
  options->move(params->x() + params->width() + 8, 0);
  holder.resize(options->x() + options->width(), qMax(column->height(), qMax(params->height(), options->height())));
  // Column index 0 was stored above and appears as number 1.
  EXPECT_EQ(options->tbx_LineFromOtherColumn->text(), QStringLiteral("1"));
  EXPECT_FALSE(SaveTestPicture(holder, QStringLiteral("report-column-frame")).isEmpty());
}

}  // namespace
