// Data grids inside property frames: a frame shown read-only leaves its grids read-only,
// switching the frames' edit mode switches their grids, and cancelling the frames' edit drops
// a grid's pending edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GridTestSupport.h"
#include "gui/grid/FRM_LocalizeStrings.h"
#include "objectmodel/TG_ValueLists.h"
#include "ui/Q3BFrame.h"

namespace {

// A frame with a grid over a table that takes new rows, editing with the frame.
class TGridHostFrame : public TQ3PropertyFrame {
 public:
  // A frame is created from its class with just an owner, so a test cannot hand it a table. The
  // table goes through this static instead and must be set before AddFrame, because SetupEdits
  // reads it.
  static inline TGClass_Table* HostedTable = nullptr;
  explicit TGridHostFrame(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
    TQuarloPanel* panel = MakeFramePanel(400, 160);
    auto* layout = new QVBoxLayout(panel);
    Grid = new TQuarloCxGrid(panel);
    Grid->ShowDuplicateDialog = false;
    layout->addWidget(Grid);
  }
  void SetupEdits() override {
    // The grid is bound before its edit begins. A frame that is not shown disabled therefore
    // starts with its grid already in data edit mode, which the cancel test relies on.
    Grid->QuarloRootLevelView()->Initialize(HostedTable, true);
    if (!ShowDisabled()) Grid->BeginDataEdit();
  }
  TQuarloCxGrid* Grid;
};

class GridInFrameTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Host.resize(520, 420);
    new QVBoxLayout(&Host);
    Host.show();
  }
  void TearDown() override {
    // The frames go before the base fixture is torn down, and events still pending from them are
    // delivered in between.
    Handler.ClearFrames();
    QApplication::processEvents();
    GridTest::TearDown();
  }
  template <class TFrame>
  TFrame* AddFrame(TG_Quarlo* AObject) {
    int width = 0;
    Handler.AddFramePanel(&Host, AObject, FrameClassOf<TFrame>(), width);
    QApplication::processEvents();
    // The search covers the whole widget tree under Host and gives null when no such frame was
    // built, so callers assert on the result. With one frame of a class per test the match is
    // unambiguous.
    return Host.findChild<TFrame*>();
  }
  // A double click into the cell, then typed text and Enter, as the user edits.
  static void TypeIntoCell(TQuarloCxGrid& AGrid, int ARow, int AField, const QString& AText) {
    TQuarloCxTableView* view = AGrid.QuarloRootLevelView();
    TQuarloCxDataSource* source = view->QuarloCxDataSource();
    // The edit key acts on the focused cell, so record and field are focused before any key is
    // sent.
    view->SetFocusedQuarloRecordIndex(ARow);
    view->SetFocusedFieldIndex(AField);
    TQuarloCxBandView* band = view->ViewOfColumn(source->ColumnOfField(AField));
    band->setFocus();
    KeyClick(band, Qt::Key_F2);  // the grid's edit key
    QApplication::processEvents();
    // A read-only grid opens no editor. The text then goes to the band view itself, so the
    // read-only checks cover both F2 and plain typing.
    if (auto* edit = qobject_cast<QLineEdit*>(view->ActiveEditor()); edit && edit->isVisible()) {
      // Selecting everything makes the typed text replace the old value instead of extending it.
      edit->selectAll();
      KeyClicks(edit, AText);
      KeyClick(edit, Qt::Key_Return);
    } else {
      KeyClicks(band, AText);
    }
    QApplication::processEvents();
  }

  QWidget Host;
  TQuarloFrameHandler Handler;
};

}  // namespace

TEST_F(GridInFrameTest, AFrameShownReadOnlyKeepsItsGridReadOnlyUntilTheFramesEdit) {
  TQuarloPtr<TGClass_LocalizeStrings> texts = TGClass_LocalizeStrings::CreateRoot();
  texts->SetString(gstr_english, QStringLiteral("Borehole"));
  Handler.ShowDisabled = true;
  auto* frame = AddFrame<TGFRM_LocalizeStrings>(texts.get());
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->EditGrid, nullptr);
  EXPECT_FALSE(frame->EditGrid->DataEditMode()) << "a frame shown read-only";
  // The row is looked up by its language id, so the test does not depend on the order of the rows.
  // Without a match the index stays -1 and the assertion below ends the test.
  int english = -1;
  for (int r = 0; r < frame->EditTable->RecordCount(); ++r)
    if (frame->EditTable->GetRecord(r)->GetValue(TGFRM_LocalizeStrings::FieldLangID) == QString::number(gstr_english))
      english = r;
  ASSERT_GE(english, 0);
  TypeIntoCell(*frame->EditGrid, english, TGFRM_LocalizeStrings::FieldText, QStringLiteral("Well"));
  EXPECT_EQ(texts->GetString(gstr_english), QStringLiteral("Borehole")) << "typing changes nothing";
  SaveTestPicture(Host, QStringLiteral("grid_in_read_only_frame"));

  // The frame and grid pointers from above stay in use, so switching the mode has to work on the
  // existing frame and not build a new one.
  Handler.SetFrameEditMode(true);
  EXPECT_TRUE(frame->EditGrid->DataEditMode());
  TypeIntoCell(*frame->EditGrid, english, TGFRM_LocalizeStrings::FieldText, QStringLiteral("Well"));
  EXPECT_EQ(texts->GetString(gstr_english), QStringLiteral("Well"));

  Handler.SetFrameEditMode(false);
  EXPECT_FALSE(frame->EditGrid->DataEditMode()) << "the frames shown read-only again";
  // A third text tells a refused edit from a repeated one: typing "Well" again would look the same
  // either way.
  TypeIntoCell(*frame->EditGrid, english, TGFRM_LocalizeStrings::FieldText, QStringLiteral("Shaft"));
  EXPECT_EQ(texts->GetString(gstr_english), QStringLiteral("Well"));
}

TEST_F(GridInFrameTest, CancellingTheFramesEditDropsTheGridsNewRow) {
  AddRecords(2);
  TGridHostFrame::HostedTable = Table.get();
  TQuarloPtr<TGClass_LocalizeStrings> object = TGClass_LocalizeStrings::CreateRoot();
  // The object merely gives the handler something to show; the grid's rows come from HostedTable.
  auto* frame = AddFrame<TGridHostFrame>(object.get());
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->Grid->DataEditMode());
  TQuarloCxTableView* view = frame->Grid->QuarloRootLevelView();
  view->SetFocusedQuarloRecordIndex(1);
  KeyClick(view->MainView(), Qt::Key_Insert);
  // The inserted record already counts in the table although it is not posted: two records plus
  // the new one make three.
  ASSERT_EQ(Table->RecordCount(), 3);
  ASSERT_TRUE(view->EditInserting());
  SaveTestPicture(Host, QStringLiteral("grid_in_frame_new_row"));
  Handler.CancelFrameEditMode();
  EXPECT_EQ(Table->RecordCount(), 2) << "the new row that was not posted is gone";
  EXPECT_FALSE(view->EditInserting());
  EXPECT_TRUE(frame->Grid->DataEditMode()) << "the edit mode stays";
  // The static outlives this test's table, so the pointer is cleared here.
  TGridHostFrame::HostedTable = nullptr;
}
