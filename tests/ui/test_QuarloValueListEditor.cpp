// The key and value grid with row buttons and delete images: buttons report the grid row
// shown in their slot (also after scrolling), a vertical scroll bar moves them left, the
// delete images and the Delete key empty a value and keep its key, rows added later get no
// controls, a new row height places the buttons beside their rows again, and ClearValues on
// the title row alone does nothing. With editable keys: Insert
// adds a line, Ctrl+Delete deletes the current one, a key another line has (in any case) or
// one the owner's check refuses leaves the line its key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QLineEdit>
#include <QScrollBar>

#include "KeyTyping.h"
#include "UiTestSupport.h"
#include "support/TestPictures.h"
#include "ui/QuarloValueListEditor.h"

namespace {

QStringList Rows(int N) {
  QStringList list;
  for (int i = 1; i <= N; ++i) list << QStringLiteral("K%1=V%1").arg(i);
  return list;
}

void ClickImage(QLabel* AImage) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), AImage->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(AImage, &press);
}

class ValueListEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    Editor.resize(300, 6 * 22 + 4);
    Editor.SetStrings(Rows(8));
    Editor.show();  // offscreen: the scroll area lays itself out
    QApplication::processEvents();
  }
  TQuarloValueListEditor Editor;
};

}  // namespace

TEST_F(ValueListEditor, ButtonsReportTheRowShownInTheirSlot) {
  EXPECT_TRUE(Editor.ShowButtons());
  EXPECT_TRUE(Editor.Buttons().isEmpty()) << "none before the property is written";
  EXPECT_EQ(Editor.DefaultRowHeight(), 21);
  Editor.SetShowButtons(true);
  ASSERT_EQ(Editor.Buttons().size(), 8);
  QList<int> reported;
  Editor.OnEditorButtonClick = [&](int AIndex) { reported << AIndex; };
  EXPECT_EQ(Editor.Buttons()[0]->property("Tag").toInt(), 1);
  EXPECT_EQ(Editor.Buttons()[0]->text(), QStringLiteral("..."));
  EXPECT_EQ(Editor.Buttons()[1]->y(), Editor.frameWidth() + 21 + 1 + 22);
  Editor.Buttons()[0]->pressed();
  EXPECT_EQ(Editor.TopRow(), 1);
  Editor.verticalScrollBar()->setValue(2);
  EXPECT_EQ(Editor.TopRow(), 3);
  emit Editor.Buttons()[0]->pressed();
  EXPECT_EQ(reported, QList<int>({1, 3}));
  EXPECT_FALSE(SaveTestPicture(Editor, QStringLiteral("QuarloValueListEditor")).isEmpty());
}

TEST_F(ValueListEditor, AVerticalScrollBarMovesTheButtons20PixelsLeft) {
  Editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Editor.SetShowButtons(true);
  const int without = Editor.Buttons()[0]->x();
  EXPECT_EQ(without, 300 - (2 + 21 + 1));
  Editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QApplication::processEvents();
  ASSERT_TRUE(Editor.verticalScrollBar()->isVisibleTo(&Editor));
  EXPECT_EQ(Editor.Buttons()[0]->x(), without - 20);
}

TEST_F(ValueListEditor, DeleteImagesAndTheDeleteKeyEmptyAValueAndKeepTheKey) {
  Editor.SetShowButtons(false);
  Editor.SetShowDeleteImages(true);
  ASSERT_EQ(Editor.DeleteImages().size(), 8);
  EXPECT_EQ(Editor.DeleteImages()[0]->x(), Editor.ButtonLeft()) << "no buttons: no room for them";
  int changes = 0;
  QObject::connect(&Editor, &TQuarloValueListEditor::StringsChanged, [&] { ++changes; });
  ClickImage(Editor.DeleteImages()[2]);
  EXPECT_EQ(Editor.Value(QStringLiteral("K3")), QString());
  EXPECT_EQ(Editor.Keys(3), QStringLiteral("K3"));
  EXPECT_EQ(changes, 1);
  Editor.setCurrentCell(4, 1);  // grid row 5
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(&Editor, &del);
  EXPECT_EQ(Editor.Value(QStringLiteral("K5")), QString());
  EXPECT_EQ(Editor.Keys(5), QStringLiteral("K5"));
  EXPECT_EQ(Editor.Value(QStringLiteral("K4")), QStringLiteral("V4"));
  EXPECT_EQ(changes, 2);
  // With buttons the images stand one row height and two grid lines further left.
  Editor.SetShowButtons(true);
  Editor.SetShowDeleteImages(true);
  EXPECT_EQ(Editor.DeleteImages()[0]->x(), Editor.ButtonLeft() - (21 + 2));
  const QImage cross = Editor.DeleteImages()[0]->pixmap().toImage();
  EXPECT_EQ(cross.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(cross.pixelColor(10, 10).red(), 255) << "the red cross crosses the middle";
}

TEST_F(ValueListEditor, RowsAddedLaterGetNoControlsUntilThePropertyIsWrittenAgain) {
  Editor.SetShowButtons(true);
  Editor.SetShowDeleteImages(true);
  Editor.InsertRow(QStringLiteral("K9"), QStringLiteral("V9"));
  EXPECT_EQ(Editor.RowCount(), 10);
  EXPECT_EQ(Editor.Buttons().size(), 8);
  EXPECT_EQ(Editor.DeleteImages().size(), 8);
  Editor.SetShowButtons(true);
  Editor.SetShowDeleteImages(true);
  EXPECT_EQ(Editor.Buttons().size(), 9);
  EXPECT_EQ(Editor.DeleteImages().size(), 9);
  Editor.SetShowButtons(false);
  EXPECT_TRUE(Editor.Buttons().isEmpty());
  Editor.SetDefaultRowHeight(24);
  EXPECT_EQ(Editor.DeleteImages().size(), 9);
  EXPECT_EQ(Editor.DeleteImages()[1]->y(), Editor.frameWidth() + 24 + 1 + 25);
  EXPECT_EQ(Editor.rowViewportPosition(1) + Editor.horizontalHeader()->height() + Editor.frameWidth(),
            Editor.DeleteImages()[1]->y())
      << "the image stands beside its row";
}

// A new row height places the buttons again: each stands beside the row of its slot.
TEST_F(ValueListEditor, ANewRowHeightPlacesTheButtonsBesideTheirRows) {
  Editor.SetShowButtons(true);
  Editor.SetDefaultRowHeight(24);
  ASSERT_EQ(Editor.Buttons().size(), 8);
  for (int s : {1, 2, 5}) {
    SCOPED_TRACE(s);
    QPushButton* b = Editor.Buttons()[s - 1];
    EXPECT_EQ(b->y(), Editor.frameWidth() + 24 + 1 + (s - 1) * 25);
    EXPECT_EQ(b->y(), Editor.rowViewportPosition(s - 1) + Editor.horizontalHeader()->height() + Editor.frameWidth());
    EXPECT_EQ(b->size(), QSize(24, 24));
    EXPECT_EQ(b->x(), Editor.ButtonLeft());
  }
}

TEST_F(ValueListEditor, ClearValues) {
  int changes = 0;
  QObject::connect(&Editor, &TQuarloValueListEditor::StringsChanged, [&] { ++changes; });
  TQuarloValueListEditor empty;
  empty.ClearValues();
  EXPECT_EQ(empty.RowCount(), 1);
  Editor.ClearValues();
  EXPECT_EQ(Editor.Strings().first(), QStringLiteral("K1="));
  EXPECT_EQ(Editor.RowCount(), 9);
  EXPECT_EQ(changes, 8);
}

namespace {

// A grid of three lines whose keys the user may edit, add and delete, kept unique.
class EditableKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
    Editor.resize(300, 6 * 22 + 4);
    Editor.SetStrings({QStringLiteral("A=1"), QStringLiteral("B=2"), QStringLiteral("C=3")});
    Editor.SetKeyOptions(keyEdit | keyAdd | keyDelete | keyUnique);
    QObject::connect(&Editor, &TQuarloValueListEditor::StringsChanged, [this] { ++Changes; });
    QObject::connect(&Editor, &TQuarloValueListEditor::KeyRefused,
                     [this](int ARow, const QString& AKey, const QString& AReason) {
                       Refused << QStringLiteral("%1 %2: %3").arg(ARow).arg(AKey, AReason);
                     });
    Editor.show();
    QApplication::processEvents();
  }
  // Types the key into grid row ARow as a user does: the cell's editor, then Enter.
  void TypeKey(int ARow, const QString& AKey) {
    Editor.setCurrentCell(ARow - 1, 0);  // opens the cell for typing
    const QModelIndex cell = Editor.model()->index(ARow - 1, 0);
    if (!Editor.indexWidget(cell)) Editor.editItem(Editor.item(ARow - 1, 0));
    auto* edit = qobject_cast<QLineEdit*>(Editor.indexWidget(cell));
    ASSERT_NE(edit, nullptr) << "the key opens for typing";
    edit->selectAll();
    TypeKeys(edit, AKey);
    PressKey(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  TQuarloValueListEditor Editor;
  int Changes = 0;
  QStringList Refused;
};

}  // namespace

TEST_F(EditableKeys, FixedKeysByDefault) {
  TQuarloValueListEditor fixed;
  fixed.SetStrings({QStringLiteral("A=1")});
  EXPECT_FALSE(fixed.item(0, 0)->flags() & Qt::ItemIsEditable);
  fixed.setCurrentCell(0, 1);
  PressKey(&fixed, Qt::Key_Insert);
  EXPECT_EQ(fixed.RowCount(), 2) << "no line added";
  EXPECT_FALSE(fixed.DeleteRow(1));
  EXPECT_FALSE(fixed.AddRow());
  EXPECT_EQ(fixed.Strings(), QStringList({"A=1"}));
  EXPECT_TRUE(Editor.item(0, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(EditableKeys, ATypedKeyIsTakenARepeatedOneRefused) {
  TypeKey(2, QStringLiteral("D"));
  EXPECT_EQ(Editor.Strings(), QStringList({"A=1", "D=2", "C=3"}));
  EXPECT_EQ(Changes, 1);
  TypeKey(2, QStringLiteral("a"));
  EXPECT_EQ(Editor.Keys(2), QStringLiteral("D")) << "the line keeps its key";
  EXPECT_EQ(Editor.Strings(), QStringList({"A=1", "D=2", "C=3"}));
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Refused, QStringList({"2 a: The entry 'a' already exists."}));
  // Its own key again is no repeat.
  EXPECT_TRUE(Editor.SetKey(2, QStringLiteral("d")));
  EXPECT_FALSE(Editor.SetKey(3, QStringLiteral("A")));
  EXPECT_EQ(Editor.Keys(3), QStringLiteral("C"));
}

TEST_F(EditableKeys, TheOwnersCheckRefusesAKey) {
  Editor.OnCheckKey = [](const QString& AKey) { return AKey.contains(u' ') ? QStringLiteral("no blanks") : QString(); };
  EXPECT_FALSE(Editor.SetKey(1, QStringLiteral("X Y")));
  EXPECT_EQ(Editor.Keys(1), QStringLiteral("A"));
  EXPECT_EQ(Refused, QStringList({"1 X Y: no blanks"}));
  EXPECT_TRUE(Editor.SetKey(1, QStringLiteral("XY")));
  EXPECT_EQ(Editor.Value(QStringLiteral("XY")), QStringLiteral("1"));
}

TEST_F(EditableKeys, InsertAddsOneBlankLineThatSaysNothingUntilItHasAKey) {
  Editor.setCurrentCell(0, 1);
  PressKey(&Editor, Qt::Key_Insert);
  ASSERT_EQ(Editor.RowCount(), 5);
  EXPECT_EQ(Editor.Row(), 4);
  EXPECT_EQ(Editor.Strings(), QStringList({"A=1", "B=2", "C=3"}));
  EXPECT_EQ(Changes, 0);
  // A second Insert goes to the blank line instead of adding another.
  Editor.setCurrentCell(0, 1);
  PressKey(&Editor, Qt::Key_Insert);
  EXPECT_EQ(Editor.RowCount(), 5);
  EXPECT_EQ(Editor.Row(), 4);
  TypeKey(4, QStringLiteral("E"));
  EXPECT_EQ(Editor.Strings(), QStringList({"A=1", "B=2", "C=3", "E="}));
  EXPECT_EQ(Changes, 1);
}

TEST_F(EditableKeys, CtrlDeleteDeletesTheCurrentLineAndItsControls) {
  Editor.SetShowButtons(true);
  Editor.SetShowDeleteImages(true);
  ASSERT_EQ(Editor.Buttons().size(), 3);
  Editor.setCurrentCell(1, 1);
  PressKey(&Editor, Qt::Key_Delete, QString(), Qt::ControlModifier);
  EXPECT_EQ(Editor.Strings(), QStringList({"A=1", "C=3"}));
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Editor.Buttons().size(), 2);
  EXPECT_EQ(Editor.DeleteImages().size(), 2);
  // The plain Delete key still empties the value only.
  Editor.setCurrentCell(0, 1);
  PressKey(&Editor, Qt::Key_Delete);
  EXPECT_EQ(Editor.Strings(), QStringList({"A=", "C=3"}));
  EXPECT_TRUE(Editor.DeleteRow(1));
  EXPECT_TRUE(Editor.DeleteRow(1));
  EXPECT_TRUE(Editor.Strings().isEmpty());
  EXPECT_TRUE(Editor.Buttons().isEmpty());
  EXPECT_FALSE(Editor.DeleteRow(1)) << "no line left";
}
