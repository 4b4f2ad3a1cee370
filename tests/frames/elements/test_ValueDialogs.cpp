// The small value dialogs: what each hands back after OK, Cancel, Escape and Return, the
// checks that keep a dialog open with their messages, and the table list and link lists.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTreeWidgetItem>
#include <functional>

#include "base/FakeDialogs.h"
#include "ElementFrameTestSupport.h"
#include "base/FormatSettings.h"
#include "base/SysFormat.h"
#include "base/FormatSettings.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.ContainerControls.h"

using namespace element_frames_test;

namespace {

// Runs the value dialogs through their Execute routines and compares the answer and the caller's
// variables with what was typed. Each test first creates a TModalAnswer whose lambda gets the open
// dialog, checks what it shows, changes its inputs, closes it and returns the modal result. The
// Execute call that follows meets that lambda, so the answer object has to be alive before the
// call. Messages raised meanwhile are collected in Boxes, where the tests count them and read
// text, caption and type.
class ValueDialogs : public ::testing::Test {
 protected:
  void SetUp() override { PrepareElementFrameTests(); }
  // GoogleTest builds a new fixture for each test, so the message list starts empty there. Within
  // one test it keeps growing, which is why loops that expect a message clear it per row.
  TFakeDialogs Boxes;
};

// The box text with its wrapping undone (the boxes wrap at 60 columns).
std::string Unwrapped(const QString& Text) {
  // A CR LF pair first becomes two spaces, which simplified() reduces to one, so "a\r\nb" reads "a
  // b". It also trims the ends, so expected texts need single spaces and no padding.
  return QString(Text).replace(u'\r', u' ').replace(u'\n', u' ').simplified().toStdString();
}

// Sends the key straight to the dialog, not to the input with the focus, so the dialog's own key
// handling is tested. sendEvent delivers before it returns and does not take ownership, hence the
// event can live on the stack.
void PressKey(QWidget& W, int Key) {
  QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier);
  QCoreApplication::sendEvent(&W, &press);
}

}  // namespace

// (old value, typed text, required, how closed, result, value after) for the string dialog.
TEST_F(ValueDialogs, StringDialogAnswersByTheTextTyped) {
  struct Row {
    const char* Old;
    const char* Typed;
    bool Required;
    int Key;  // 0: the OK button, else a key
    bool Result;
    const char* After;
    const char* Message;  // the message shown, empty for none
  };
  // The result tells whether the typed text differs from the old one before trailing spaces are
  // cut: "Sand  " answers true although the value is "Sand" again. Blank text is refused when
  // input is required, otherwise it is accepted and gives an empty value.
  const Row rows[] = {
      {"Sand", "Sand", false, 0, false, "Sand", ""},             // unchanged
      {"Sand", "Sand  ", false, 0, true, "Sand", ""},            // only trailing spaces added
      {"Sand", "Kies ", false, Qt::Key_Return, true, "Kies", ""},  // Return is OK
      {"Sand", "Kies", false, Qt::Key_Escape, false, "Sand", ""},
      {"Sand", "   ", true, 0, false, "Sand", "Input required!"},
      {"Sand", "   ", true, Qt::Key_Return, false, "Sand", "Input required!"},
      {"Sand", "   ", false, 0, true, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Typed);
    Boxes.Messages.clear();
    bool stayedOpen = false;
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TFRM_Dlg_String&>(d);
      EXPECT_EQ(dlg.EDString->text(), QString::fromUtf8(r.Old));
      EXPECT_EQ(dlg.LB1->text(), QStringLiteral("Soil:"));
      dlg.EDString->setText(QString::fromUtf8(r.Typed));
      if (r.Key) PressKey(dlg, r.Key);
      else ClickOK(dlg);
      // A refused OK leaves the result at 0, so 0 straight after the click or key means that the
      // dialog has not been closed. It is checked just for the rows that expect a message.
      stayedOpen = d.result() == 0;
      return d.result();
    });
    QString value = QString::fromUtf8(r.Old);
    EXPECT_EQ(ExecuteStringDialog(value, QStringLiteral("Soil:"), r.Required, QPoint(10, 10), -1), r.Result);
    EXPECT_EQ(value, QString::fromUtf8(r.After));
    if (*r.Message) {
      // ASSERT rather than EXPECT, because the next lines index Messages[0] and must not run on an
      // empty list.
      ASSERT_EQ(Boxes.Messages.size(), 1);
      EXPECT_EQ(Unwrapped(Boxes.Messages[0].Text), r.Message);
      EXPECT_EQ(Boxes.Messages[0].Caption, QStringLiteral("Input control"));
      EXPECT_EQ(Boxes.Messages[0].DlgType, mtInformation);
      EXPECT_TRUE(stayedOpen);
    } else {
      EXPECT_TRUE(Boxes.Messages.isEmpty());
    }
  }
}

TEST_F(ValueDialogs, StringDialogLengthLimit) {
  // -1 and 0 both stand for no limit; 5 has to reach the line edit as it is.
  for (int maxLength : {-1, 0, 5}) {
    SCOPED_TRACE(maxLength);
    // -2 matches none of the expected lengths, so the comparison below also fails if the lambda
    // never ran.
    int seen = -2;
    TModalAnswer answer([&](QDialog& d) {
      seen = static_cast<TFRM_Dlg_String&>(d).EDString->maxLength();
      return int(mrCancel);
    });
    QString value = QStringLiteral("x");
    EXPECT_FALSE(ExecuteStringDialog(value, QString(), false, QPoint(), maxLength));
    // The unlimited case is compared with a fresh QLineEdit, so Qt's own default length need not
    // be written here.
    EXPECT_EQ(seen, maxLength == 5 ? 5 : QLineEdit().maxLength()) << "no limit but 5";
  }
}

// (typed, min, max, result value) for the real dialog: limited unless both bounds are 0.
TEST_F(ValueDialogs, RealDialogLimitsToItsBounds) {
  struct Row {
    double Typed, Min, Max, Result;
  };
  // With bounds 0 to 100, 250 comes back as 100 and -5 as 0, while 42.5 passes. With both bounds
  // 0, 123456 is returned untouched. Values out of range are corrected, not refused: every row
  // answers true.
  const Row rows[] = {{250, 0, 100, 100}, {-5, 0, 100, 0}, {42.5, 0, 100, 42.5}, {123456, 0, 0, 123456}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Typed);
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TGRF_EditReal&>(d);
      EXPECT_EQ(dlg.LB2->text(), QStringLiteral("[m] :"));
      EXPECT_EQ(dlg.EDReal->FloatDecimals(), 2);
      // The text is built with the same format settings as the user's, so 42.5 carries the decimal
      // separator of the locale.
      dlg.EDReal->setText(FloatToStr(r.Typed, FormatSettings()));
      ClickOK(dlg);
      return d.result();
    });
    // The start value 1 is none of the expected results, so a dialog that wrote nothing back would
    // be noticed.
    double value = 1;
    EXPECT_TRUE(ExecuteRealDialog(value, QStringLiteral("Depth"), QStringLiteral("[m] :"), r.Min, r.Max, 2, 0.5,
                                  QPoint()));
    EXPECT_DOUBLE_EQ(value, r.Result);
  }
  TModalAnswer cancel([](QDialog&) { return int(mrCancel); });
  double value = 7;
  EXPECT_FALSE(ExecuteRealDialog(value, QString(), QString(), 0, 10, 1, 1, QPoint()));
  EXPECT_EQ(value, 7);
}

// Every popup dialog cancelled after its inputs were changed, by the Cancel button and by
// Escape: False, and the caller's values as they were (a cancel that wrote back what was
// typed would pass unseen if nothing had been typed).
TEST_F(ValueDialogs, ACancelAfterTypingAnswersFalseAndKeepsTheValues) {
  struct Row {
    const char* Name;
    std::function<void(QDialog&)> Change;  // types into the dialog's inputs
    std::function<bool()> Run;             // runs the routine, true when it answered False
    std::function<bool()> Unchanged;       // the caller's values are the ones passed in
    bool Popup = true;                     // closed by its Cancel button and by Escape
  };
  // The rows' lambdas capture these variables by reference, so they must be declared before the
  // table and outlive it. Each Run sets its own start values again, which makes the Cancel and
  // Escape passes independent and lets two rows share text.
  QString text;
  double real = 0, number = 0, from = 0, to = 0;
  bool user = false;
  QString link;
  auto notAnElement = TGClass_GraphicObjectLink::CreateRoot();
  auto drawText = TGClass_DrawVarText::CreateRoot();
  const Row rows[] = {
      {"string", [](QDialog& d) { static_cast<TFRM_Dlg_String&>(d).EDString->setText(QStringLiteral("Kies")); },
       [&] {
         text = QStringLiteral("Sand");
         return !ExecuteStringDialog(text, QStringLiteral("Soil:"), false, QPoint(), -1);
       },
       [&] { return text == QStringLiteral("Sand"); }},
      {"real",
       [](QDialog& d) {
         auto& dlg = static_cast<TGRF_EditReal&>(d);
         // 42.5 lies within the bounds 0 to 100 and differs from the 7 passed in, so a cancel that
         // wrote back would show.
         dlg.EDReal->setText(FloatToStr(42.5, FormatSettings()));
         EXPECT_DOUBLE_EQ(dlg.EDReal->CheckedValue(), 42.5) << "the typed number reads back";
       },
       [&] {
         real = 7;
         return !ExecuteRealDialog(real, QStringLiteral("Depth"), QStringLiteral("[m] :"), 0, 100, 2, 0.5, QPoint());
       },
       [&] { return real == 7; }},
      {"real without bounds",
       [](QDialog& d) { static_cast<TGRF_EditReal&>(d).EDReal->setText(QStringLiteral("123456")); },
       [&] {
         real = 3;
         return !ExecuteRealDialog(real, QString(), QString(), 0, 0, 0, 1, QPoint());
       },
       [&] { return real == 3; }},
      {"number",
       [](QDialog& d) { static_cast<TFRM_Dlg_Number&>(d).EDNumber->setText(FloatToStr(9.5, FormatSettings())); },
       [&] {
         number = 2.25;
         return !ExecuteNumberDialog(number, QStringLiteral("Factor"), QPoint());
       },
       [&] { return number == 2.25; }},
      {"depth range",
       [](QDialog& d) {
         auto& dlg = static_cast<TGRF_MeterRange&>(d);
         // All three inputs are moved away from the false, 1 and 2 passed in, so writing back any
         // one of them makes Unchanged fail.
         dlg.CBUserRange->setChecked(true);
         dlg.REVon->SetValue(4);
         dlg.REBis->SetValue(9);
       },
       [&] {
         user = false;
         from = 1;
         to = 2;
         return !ExecuteMeterRangeDialog(dsc_down, user, from, to, 0, QPoint());
       },
       [&] { return !user && from == 1 && to == 2; }},
      {"link", [](QDialog& d) { static_cast<TFRM_DLG_GraphicObjectLink&>(d).CBLinkTo->setEditText(QStringLiteral("Frame 9")); },
       [&] {
         link = QStringLiteral("Frame 1");
         return !ExecuteGraphicObjectLinkDialog(link, QString(), TQL_OTypeSet{QLOT_DrawText}, notAnElement.get(),
                                                QPoint(), 300);
       },
       [&] { return link == QStringLiteral("Frame 1"); }},
      {"table",
       [](QDialog& d) {
         auto& dlg = static_cast<TGFRM_DLG_SelectTable&>(d);
         // ASSERT leaves just this lambda, which it may do because the lambda returns void. Two
         // entries are needed so that item 0 is not the entry for the current table, which stands
         // last.
         ASSERT_GE(dlg.TableView->Count(), 2);
         dlg.TableView->clearSelection();
         dlg.TableView->Item(0)->setSelected(true);
       },
       [&] {
         text = QStringLiteral("Old table");
         return !ExecuteSelectTableDialog(drawText->GetGraphicObjectLink(), 1, 77, 0, QString(), QString(), text,
                                          QPoint());
       },
       [&] { return text == QStringLiteral("Old table"); }, false},
  };
  for (const Row& r : rows) {
    // 0 stands for the Cancel button. Six popup rows run twice and the table row once, 13 runs in
    // all.
    for (int key : {0, int(Qt::Key_Escape)}) {
      if (key && !r.Popup) continue;
      SCOPED_TRACE(std::string(r.Name) + (key ? " Escape" : " Cancel"));
      TModalAnswer answer([&](QDialog& d) {
        r.Change(d);
        // The table dialog has its own Cancel button and is clicked directly. The cast to
        // TQuarloPopupValueDlg below is unchecked, so a row may keep Popup true only if its dialog
        // derives from that class.
        if (!r.Popup) static_cast<TGFRM_DLG_SelectTable&>(d).ButtonCancel->click();
        else if (key) PressKey(d, key);
        else ClickCancel(static_cast<TQuarloPopupValueDlg&>(d));
        EXPECT_EQ(d.result(), int(mrCancel));
        return d.result();
      });
      EXPECT_TRUE(r.Run()) << "answers False";
      EXPECT_TRUE(r.Unchanged());
      // The list is not cleared between rows here, so a message from an earlier run makes the
      // later ones fail too.
      EXPECT_TRUE(Boxes.Messages.isEmpty());
    }
  }
}

// The number dialog reads the locale's decimal separator; letters keep it open with 7038.
TEST_F(ValueDialogs, NumberDialogReadsTheUsersNumberFormat) {
  const QString dec = QString(FormatSettings().DecimalSeparator);
  struct Row {
    QString Typed;
    bool Accepted;
    double Value;
  };
  // Where the separator is a comma, "1,5" gives 1.5 and "1.5" is refused with the message. Where
  // it is a point, the first two rows type the same text and both are accepted.
  const Row rows[] = {{QStringLiteral("1") + dec + QStringLiteral("5"), true, 1.5},
                      {QStringLiteral("1.5"), dec == QStringLiteral("."), 1.5},
                      {QStringLiteral("abc"), false, 0}};
  for (const Row& r : rows) {
    for (int key : {0, int(Qt::Key_Return)}) {
      SCOPED_TRACE(r.Typed.toStdString() + (key ? " Return" : " OK"));
      Boxes.Messages.clear();
      TModalAnswer answer([&](QDialog& d) {
        auto& dlg = static_cast<TFRM_Dlg_Number&>(d);
        EXPECT_EQ(dlg.EDNumber->text(), QStringLiteral("2") + dec + QStringLiteral("25"));
        dlg.EDNumber->setText(r.Typed);
        if (key) PressKey(dlg, key);
        else ClickOK(dlg);
        return d.result();
      });
      double value = 2.25;
      EXPECT_EQ(ExecuteNumberDialog(value, QStringLiteral("Factor"), QPoint()), r.Accepted);
      // After a refusal the caller keeps the 2.25 it passed in.
      EXPECT_DOUBLE_EQ(value, r.Accepted ? r.Value : 2.25);
      if (r.Accepted) {
        EXPECT_TRUE(Boxes.Messages.isEmpty());
      } else {
        ASSERT_EQ(Boxes.Messages.size(), 1);
        EXPECT_EQ(Unwrapped(Boxes.Messages[0].Text), "Invalid Number!");
        EXPECT_EQ(Boxes.Messages[0].DlgType, mtError);
      }
    }
  }
}

// (direction, user range, from, to, accepted, message) for the depth range.
TEST_F(ValueDialogs, MeterRangeChecksTheOrderOnlyForAUserRange) {
  struct Row {
    TDepthScaleDirection Direction;
    bool User;
    double From, To;
    bool Accepted;
    const char* Message;
  };
  // Downwards "to" must be greater than "from"; upwards and absolute it is the other way round.
  // Equal values fail both ways: 10 and 10 are refused for dsc_down and dsc_absolute, but pass
  // once the user range is off.
  const Row rows[] = {
      {dsc_down, true, 10, 10, false,
       "The user-defined scale must have a higher 'to value' than 'from value'."},
      {dsc_down, false, 10, 10, true, ""},
      {dsc_down, true, 5, 10, true, ""},
      {dsc_up, true, 5, 10, false, "The user-defined scale must have a higher 'from value' than 'to value'"},
      {dsc_absolute, true, 10, 10, false, "The user-defined scale must have a higher 'from value' than 'to value'"},
      {dsc_up, true, 10, 5, true, ""},
  };
  for (const Row& r : rows) {
    // r refers into the array, so the pointer difference is the row's index.
    SCOPED_TRACE(int(&r - rows));
    Boxes.Messages.clear();
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TGRF_MeterRange&>(d);
      EXPECT_TRUE(dlg.CBUserRange->isChecked()) << "shows the range passed in";
      EXPECT_EQ(dlg.LBVon->text(), QStringLiteral("from:"));
      dlg.CBUserRange->setChecked(r.User);
      dlg.REVon->SetValue(r.From);
      dlg.REBis->SetValue(r.To);
      ClickOK(dlg);
      return d.result();
    });
    bool user = true;
    double from = 1, to = 2;
    EXPECT_EQ(ExecuteMeterRangeDialog(r.Direction, user, from, to, 1, QPoint()), r.Accepted);
    if (r.Accepted) {
      EXPECT_EQ(user, r.User);
      // The typed bounds are handed back even when the user range is switched off, as the row with
      // false, 10 and 10 shows.
      EXPECT_EQ(from, r.From);
      EXPECT_EQ(to, r.To);
      EXPECT_TRUE(Boxes.Messages.isEmpty());
    } else {
      EXPECT_TRUE(user);
      EXPECT_EQ(from, 1);
      EXPECT_EQ(to, 2);
      ASSERT_EQ(Boxes.Messages.size(), 1);
      EXPECT_EQ(Unwrapped(Boxes.Messages[0].Text), r.Message);
      EXPECT_EQ(Boxes.Messages[0].DlgType, mtWarning);
    }
  }
}

TEST_F(ValueDialogs, SelectTableShowsAnUnknownTableInBracketsAndAnswersImageTabCaption) {
  auto text = TGClass_DrawVarText::CreateRoot();
  TG_Quarlo* link = text->GetGraphicObjectLink();
  ASSERT_NE(link, nullptr);
  QString chosen;
  // Starts as false so that the check after the call fails if the lambda was not run.
  bool nothingSelectedStaysOpen = false;
  TModalAnswer answer([&](QDialog& d) {
    auto& dlg = static_cast<TGFRM_DLG_SelectTable&>(d);
    EXPECT_EQ(dlg.LBTables->text(), QStringLiteral("Tables:"));
    EXPECT_GE(dlg.TableView->Count(), 2);
    QTreeWidgetItem* last = dlg.TableView->Item(dlg.TableView->Count() - 1);
    EXPECT_EQ(last->text(0), QStringLiteral("[Old table]"));
    EXPECT_TRUE(last->isSelected()) << "the current table is preselected";
    // The preselected entry has to be cleared first, or the first OK would accept it. With nothing
    // selected the result stays 0, and the second OK, after item 0 is selected, closes the dialog.
    dlg.TableView->clearSelection();
    ClickOK(dlg);
    nothingSelectedStaysOpen = d.result() == 0;
    dlg.TableView->Item(0)->setSelected(true);
    chosen = dlg.TableView->Item(0)->text(0);
    ClickOK(dlg);
    return d.result();
  });
  // Goes in as a plain caption and comes back as a number, a tab and the caption of the chosen
  // entry.
  QString desc = QStringLiteral("Old table");
  EXPECT_TRUE(ExecuteSelectTableDialog(link, 1, 77, 0, QStringLiteral("Data source"), QStringLiteral("Tables"), desc,
                                       QPoint(300, 300)));
  EXPECT_TRUE(nothingSelectedStaysOpen);
  // indexOf gives -1 without a tab and 0 when nothing precedes it; both must stop the test before
  // the text is split.
  const qsizetype tab = desc.indexOf(u'\t');
  ASSERT_GT(tab, 0);
  EXPECT_EQ(desc.mid(tab + 1), chosen);
  bool ok = false;
  desc.left(tab).toInt(&ok);
  EXPECT_TRUE(ok) << desc.toStdString();

  // Cancelled: unchanged; no frame-info handler: an empty list.
  auto lone = TGClass_GraphicObjectLink::CreateRoot();
  // The first answer is still in scope, so this relies on the newer one receiving the dialog. The
  // passed "x" gets no bracketed entry here, unlike "Old table" above: the list stays empty.
  TModalAnswer cancel([](QDialog& d) {
    EXPECT_EQ(static_cast<TGFRM_DLG_SelectTable&>(d).TableView->Count(), 0);
    return int(mrCancel);
  });
  QString kept = QStringLiteral("x");
  EXPECT_FALSE(ExecuteSelectTableDialog(lone.get(), 1, 0, 0, QString(), QString(), kept, QPoint()));
  EXPECT_EQ(kept, QStringLiteral("x"));
}

TEST_F(ValueDialogs, LinkDialogTakesFreeTextAlsoWithoutAnElement) {
  auto notAnElement = TGClass_GraphicObjectLink::CreateRoot();
  struct Row {
    const char* Typed;
    bool Result;
    const char* After;
  };
  // Trailing spaces are cut before the comparison here: "Frame 1 " equals the old name and answers
  // false, whereas the string dialog answers true for "Sand  ".
  const Row rows[] = {{"Frame 2  ", true, "Frame 2"}, {"Frame 1", false, "Frame 1"}, {"Frame 1 ", false, "Frame 1"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Typed);
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TFRM_DLG_GraphicObjectLink&>(d);
      EXPECT_EQ(dlg.CBLinkTo->count(), 0);
      EXPECT_EQ(dlg.width(), 300);
      EXPECT_EQ(dlg.CBLinkTo->currentText(), QStringLiteral("Frame 1"));
      // Qt's setEditText works on an editable combo box even when its list is empty, so free text
      // can be entered without any link entries.
      dlg.CBLinkTo->setEditText(QString::fromUtf8(r.Typed));
      ClickOK(dlg);
      return d.result();
    });
    QString name = QStringLiteral("Frame 1");
    EXPECT_EQ(ExecuteGraphicObjectLinkDialog(name, QStringLiteral("Link to"), TQL_OTypeSet{QLOT_DrawText},
                                             notAnElement.get(), QPoint(), 300),
              r.Result);
    EXPECT_EQ(name, QString::fromUtf8(r.After));
  }
}

// Saves a picture of each dialog and cancels it; the Execute results are ignored, since only the
// picture matters.
TEST_F(ValueDialogs, Pictures) {
  TModalAnswer answer([](QDialog& d) {
    d.resize(d.size());
    // The name comes from the Qt class name, so the six calls below get separate names because
    // each opens a different dialog class.
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("Dlg_") + QString::fromLatin1(d.metaObject()->className()))
                     .isEmpty());
    return int(mrCancel);
  });
  QString s = QStringLiteral("Sand");
  ExecuteStringDialog(s, QStringLiteral("Soil name:"), true, QPoint(), 40);
  // Shared by the real and the number dialog; as both are cancelled, the second still starts from
  // 1.5.
  double v = 1.5;
  ExecuteRealDialog(v, QStringLiteral("Depth of the layer"), QStringLiteral("[m] :"), 0, 100, 2, 0.5, QPoint());
  ExecuteNumberDialog(v, QStringLiteral("Length X-axis:"), QPoint());
  bool user = true;
  double from = 0, to = 12.5;
  ExecuteMeterRangeDialog(dsc_down, user, from, to, 0, QPoint());
  auto text = TGClass_DrawVarText::CreateRoot();
  QString desc;
  ExecuteSelectTableDialog(text->GetGraphicObjectLink(), 1, 77, 0, QStringLiteral("Data source"),
                           QStringLiteral("Tables"), desc, QPoint());
  QString link = QStringLiteral("Frame 1");
  ExecuteGraphicObjectLinkDialog(link, QStringLiteral("Link to element:"), TQL_OTypeSet{}, nullptr, QPoint(), 240);
}
