// The select-collection-item dialog: rows in collection order, OK enabled only with a row
// selected, double-click, Enter, Cancel and the item handed back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

#include "UiTestClasses.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/DLG_SelectCollectionItem.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"
#include "ui/UiTestSupport.h"
#include "support/DialogButtons.h"

namespace {

// Supplies a list of three nodes and helpers that send real mouse and key events to the dialog.
class SelectItemDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
    list = TGClass_UiList::CreateRoot();
    // "Anna" occurs twice on purpose: a dialog that looked up its answer by name could hand back
    // the wrong one of the two.
    for (const char* name : {"Anna", "Bert", "Anna"}) {
      TG_Quarlo* node = list->AddClassToCollection(TGClass_UiNode::StaticClass());
      // Property 1 supplies the row's text and property 2 its image number, as the first test
      // checks.
      node->SetPVString(1, QString::fromLatin1(name));
      node->SetPVInt32(2, 334);
    }
  }
  // Run's lambda refers to parameters of Run, which no longer exist after it returns, so the
  // runner must not stay installed.
  void TearDown() override { SetQuarloModalRunner(nullptr); }
  // The index is not checked; the table test asks for a node only when its number is not negative.
  TG_Quarlo* Node(int i) const { return list->Items()[i]->AsQuarlo(); }
  // Runs the dialog with Drive acting in it; the result and the item handed back.
  bool Run(TG_Quarlo* Collection, const std::function<void(TDlg_SelectCollectionItem&)>& Drive, TG_Quarlo*& Item) {
    // References suffice, because the dialog opens and closes inside the Execute call at the end
    // of Run.
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dialog = dynamic_cast<TDlg_SelectCollectionItem&>(d);
      // Shown before Drive acts, as the row rectangles, the clicks and the later visibility test
      // need a window on screen.
      dialog.show();
      Drive(dialog);
      // Still visible means that Drive did not close the dialog, and that counts as cancelled:
      // result false and a null item.
      if (dialog.isVisible()) ClickCancel(dialog);  // the user closes it
      return dialog.result();
    });
    // Only a marker that is not null and is not dereferenced. The tests start with a null item, so
    // without it an item left unwritten would look like one set to null.
    Item = reinterpret_cast<TG_Quarlo*>(this);  // must be overwritten
    return ExecuteSelectCollectionItemDialog(1163, Collection, Item);
  }
  // Sends the events in the order Qt gives them: press and release, and for a double-click then
  // the double-click event and a second release. They go to the viewport, since item views take
  // the mouse there and not on their frame.
  static void Click(QWidget* Viewport, QPoint At, bool Double = false) {
    QMouseEvent press(QEvent::MouseButtonPress, At, Viewport->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // No button is held any more at the release, so the button state is empty although the left
    // button caused the event.
    QMouseEvent release(QEvent::MouseButtonRelease, At, Viewport->mapToGlobal(At), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, which is why events on the stack
    // work and the release can be sent twice.
    QCoreApplication::sendEvent(Viewport, &press);
    QCoreApplication::sendEvent(Viewport, &release);
    if (!Double) return;
    QMouseEvent dbl(QEvent::MouseButtonDblClick, At, Viewport->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport, &dbl);
    QCoreApplication::sendEvent(Viewport, &release);
  }
  // The rectangle is in viewport coordinates, the same that Click expects. The row must exist.
  static QPoint RowPoint(TDlg_SelectCollectionItem& Dialog, int Row) {
    return Dialog.ListView->visualItemRect(Dialog.ListView->Item(Row)).center();
  }
  // If the widget ignores the key, it goes on to its parents up to the dialog, where Return
  // presses the default button.
  static void PressEnter(QWidget* W) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(W, &enter);
  }
  TQuarloPtr<TGClass_UiList> list;
};

}  // namespace

TEST_F(SelectItemDialog, ListsTheItemsInOrderAndStartsWithOKDisabled) {
  TG_Quarlo* item = nullptr;
  EXPECT_FALSE(Run(list.get(), [&](TDlg_SelectCollectionItem& d) {
    EXPECT_EQ(d.windowTitle(), ResStr(1163));
    EXPECT_EQ(d.ButtonOk->text(), ResStr(1651));
    EXPECT_EQ(d.ButtonCancel->text(), ResStr(1652));
    // Leaves just this lambda on failure, before rows that do not exist are read; Run then closes
    // the dialog.
    ASSERT_EQ(d.ListView->Count(), 3);
    EXPECT_EQ(d.ListView->Item(0)->text(0), QStringLiteral("Anna"));
    EXPECT_EQ(d.ListView->Item(1)->text(0), QStringLiteral("Bert"));
    EXPECT_EQ(d.ListView->ItemImage(d.ListView->Item(0)), 334);
    EXPECT_FALSE(d.ButtonOk->isEnabled());
    SaveTestPicture(d, QStringLiteral("DLG_SelectCollectionItem"));
    PressEnter(d.ListView);  // the default button is still disabled
    EXPECT_TRUE(d.isVisible());
  }, item));
  // The marker set in Run has been replaced by null, so Cancel does write the item.
  EXPECT_EQ(item, nullptr);
}

TEST_F(SelectItemDialog, EmptyOrMissingCollectionOffersNothing) {
  TQuarloPtr<TGClass_UiList> empty = TGClass_UiList::CreateRoot();
  // Both casts are needed to give the list one element type; a bare nullptr would have another.
  for (TG_Quarlo* collection : {static_cast<TG_Quarlo*>(empty.get()), static_cast<TG_Quarlo*>(nullptr)}) {
    TG_Quarlo* item = nullptr;
    EXPECT_FALSE(Run(collection, [](TDlg_SelectCollectionItem& d) {
      EXPECT_EQ(d.ListView->Count(), 0);
      EXPECT_FALSE(d.ButtonOk->isEnabled());
      // click() has no effect on a disabled button, so the dialog stays open until Run cancels it.
      d.ButtonOk->click();  // disabled: nothing
    }, item));
    EXPECT_EQ(item, nullptr);
  }
}

TEST_F(SelectItemDialog, TheChosenRowsOwnObjectIsHandedBack) {
  struct Case {
    const char* what;
    std::function<void(TDlg_SelectCollectionItem&)> drive;
    bool result;
    int node;  // -1: none
  } cases[] = {
      {"click the second Anna, OK",
       [](TDlg_SelectCollectionItem& d) {
         // Row 2 is the second "Anna"; the answer must be Node(2) and not Node(0), which bears the
         // same name.
         Click(d.ListView->viewport(), RowPoint(d, 2));
         EXPECT_TRUE(d.ButtonOk->isEnabled());
         d.ButtonOk->click();
       },
       true, 2},
      {"double-click a row",
       [](TDlg_SelectCollectionItem& d) { Click(d.ListView->viewport(), RowPoint(d, 1), true); }, true, 1},
      {"Enter after a row was clicked",
       [](TDlg_SelectCollectionItem& d) {
         Click(d.ListView->viewport(), RowPoint(d, 0));
         // Sent straight to the OK button, whereas the first test sends the key to the list.
         PressEnter(d.ButtonOk);
       },
       true, 0},
      {"Cancel after a row was selected",
       [](TDlg_SelectCollectionItem& d) {
         Click(d.ListView->viewport(), RowPoint(d, 0));
         d.ButtonCancel->click();
       },
       false, -1},
      {"a click below the rows disables OK again",
       [](TDlg_SelectCollectionItem& d) {
         Click(d.ListView->viewport(), RowPoint(d, 0));
         // Three pixels above the lower edge of the viewport, which with three rows must be empty
         // space. Clicking there clears the selection and with it OK.
         Click(d.ListView->viewport(), QPoint(10, d.ListView->viewport()->height() - 3));
         EXPECT_FALSE(d.ButtonOk->isEnabled());
         d.ButtonOk->click();
       },
       false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TG_Quarlo* item = nullptr;
    EXPECT_EQ(Run(list.get(), c.drive, item), c.result);
    // Compares pointers, not names; -1 stands for a null item.
    EXPECT_EQ(item, c.node < 0 ? nullptr : Node(c.node));
  }
}
