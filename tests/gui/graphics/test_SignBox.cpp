// The sign box: rows for the entries of a style, the entry index and what the user may
// choose in the grid and the names box, the events (user actions only), and its picture.
#include <gtest/gtest.h>

#include <QComboBox>

#include "graphics/primitives/SignLibTestSupport.h"
#include "gui/graphics/TG_SignBox.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "support/TestPictures.h"

namespace {

// Each test gets its own box of 3 columns by 4 visible rows. Setters and user actions both end up
// in the same box state, so FChanges is what tells them apart: it must stay 0 after setters and
// grow by one for each accepted user choice.
class SignBoxTest : public SignLibTest {
 protected:
  void SetUp() override {
    SignLibTest::SetUp();
    InitStdPenStyles();
    InitStdBrushStyles();
    InitSignRegistry();
    FBox = std::make_unique<TSignBox>();
    FBox->resize(220, 200);
    FBox->SetColRowCnt(3, 4);
    FBox->OnSgnChange = [this](TSignBox* Sender) {
      EXPECT_EQ(Sender, FBox.get());
      ++FChanges;
    };
  }
  // The box goes first, so it is never alive while the base fixture takes down its own state.
  void TearDown() override {
    FBox.reset();
    SignLibTest::TearDown();
  }
  // A sign library "TEST" of Count signs numbered 1.. and named "Sign 1" ..
  static void AddLibrary(int Count, const QString& Descriptor = QStringLiteral("TEST")) {
    auto lib = TGClass_SignLib::CreateRoot();
    for (int i = 0; i < Count; ++i) {
      TGClass_BasicSign* sign = lib->AddSign();
      sign->SetSignNumber(quint16(i + 1));
      // Padding to two digits makes text order equal number order: i = 3 gives "Sign 04". Entry
      // indexes start at 0 and sign numbers at 1, so entry 11 is "Sign 12".
      sign->SetSignName(QStringLiteral("Sign %1").arg(i + 1, 2, 10, QLatin1Char('0')));
      sign->SetSignType(Sgn4);
      // The two upper bytes drop by 10 per sign while the lowest stays at FF: i = 1 gives
      // 0xF5F5FF. Beyond i = 25 the subtraction would borrow between bytes.
      sign->SetBKColor(0xFFFFFF - 0x0A0A00 * i);
    }
    // Ownership moves to the registry here, so lib must not be used afterwards.
    SignRegistry()->RefreshSignLib(Descriptor, std::move(lib));
  }
  // The library is registered before the box is pointed at it by name.
  void ShowSigns(int Count) {
    AddLibrary(Count);
    FBox->SetSgnStyle(sbsVector);
    FBox->SetSignTable(QStringLiteral("TEST"));
  }

  std::unique_ptr<TSignBox> FBox;
  int FChanges = 0;
};

// Rows are the entries divided by 3, rounded up, but at least the 4 visible rows plus one. So 21
// signs fill 7 rows, 22 need 8, and 5 signs, which need only 2, still get 5.
TEST_F(SignBoxTest, TheGridHasARowPerThreeEntriesAndOneMoreThanItShows) {
  const struct {
    int signs;
    int rows;
  } cases[] = {{20, 7}, {21, 7}, {22, 8}, {5, 5}, {0, 5}};
  // The same box is reused, so going from 22 signs to 5 also checks that the grid shrinks.
  for (const auto& c : cases) {
    ShowSigns(c.signs);
    EXPECT_EQ(FBox->SgnGrid->rowCount(), c.rows) << c.signs;
    EXPECT_EQ(FBox->SgnGrid->columnCount(), 3) << c.signs;
  }
}

TEST_F(SignBoxTest, AnUnloadedLibraryGivesEmptyRowsAndRefusesEveryCell) {
  FBox->SetSgnStyle(sbsVector);
  FBox->SetSignTable(QStringLiteral("ABSENT"));
  EXPECT_EQ(FBox->SgnGrid->rowCount(), 5);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_FALSE(FBox->UserSelectCell(col, row)) << col << "," << row;
  EXPECT_EQ(FChanges, 0);
  EXPECT_EQ(FBox->SgnCBN->count(), 0);
}

TEST_F(SignBoxTest, SetSgnIndexTakesOnlyEntriesOfTheStyleAndRaisesNothing) {
  ShowSigns(20);
  // An entry sits at column index % 3 and row index / 3: 7 gives column 1, row 2. Values outside
  // 0..19 select entry 0 instead of keeping the previous choice, which is why 25 follows 7 and 20
  // follows 19.
  const struct {
    int value;
    int index;
    int col, row;
  } cases[] = {{7, 7, 1, 2}, {25, 0, 0, 0}, {19, 19, 1, 6}, {20, 0, 0, 0}, {-3, 0, 0, 0}, {1, 1, 1, 0}};
  for (const auto& c : cases) {
    FBox->SetSgnIndex(c.value);
    EXPECT_EQ(FBox->SgnIndex(), c.index) << c.value;
    EXPECT_EQ(FBox->SgnGrid->currentColumn(), c.col) << c.value;
    EXPECT_EQ(FBox->SgnGrid->currentRow(), c.row) << c.value;
    EXPECT_EQ(FBox->SgnCBN->currentText(), SignRegistry()->GetSignName(QStringLiteral("TEST"), c.index)) << c.value;
  }
  EXPECT_EQ(FChanges, 0);
  // With these styles even a small index such as 2 falls back to 0.
  for (const TSignStyle style : {sbsNone, sbsFont, sbsUniqueColor, sbsCharSet}) {
    FBox->SetSgnStyle(style);
    FBox->SetSgnIndex(2);
    EXPECT_EQ(FBox->SgnIndex(), 0) << int(style);
  }
}

TEST_F(SignBoxTest, TheUserChoosesCellsThatHoldAnEntry) {
  ShowSigns(20);
  // Column 2 of row 3 is entry 3 * 3 + 2 = 11. A refused cell must leave both the index and the
  // event count as they were.
  EXPECT_TRUE(FBox->UserSelectCell(2, 3));
  EXPECT_EQ(FBox->SgnIndex(), 11);
  EXPECT_EQ(FBox->SgnCBN->currentText(), QStringLiteral("Sign 12"));
  EXPECT_EQ(FChanges, 1);
  EXPECT_FALSE(FBox->UserSelectCell(2, 6));  // entry 20 does not exist
  EXPECT_EQ(FBox->SgnIndex(), 11);
  EXPECT_EQ(FChanges, 1);

  int doubleClicks = 0;
  FBox->OnSgnDblClick = [&](TSignBox* Sender) {
    EXPECT_EQ(Sender, FBox.get());
    ++doubleClicks;
  };
  // The Qt signal takes row before column, the reverse of UserSelectCell; (0, 0) hides the
  // difference. Emitting it directly exercises the box's connection without a mouse event.
  emit FBox->SgnGrid->cellDoubleClicked(0, 0);
  EXPECT_EQ(doubleClicks, 1);
}

TEST_F(SignBoxTest, ChoosingANameSelectsItsEntryOrEntry0AndAlwaysRaisesTheEvent) {
  ShowSigns(5);
  ASSERT_EQ(FBox->SgnCBN->count(), 5);
  // The item is looked up by its text because positions in the names box follow sorting, not entry
  // order. "Sign 04" is entry 3, hence column 0, row 1.
  FBox->UserChooseName(FBox->SgnCBN->findText(QStringLiteral("Sign 04")));
  EXPECT_EQ(FBox->SgnIndex(), 3);
  EXPECT_EQ(FBox->SgnGrid->currentColumn(), 0);
  EXPECT_EQ(FBox->SgnGrid->currentRow(), 1);
  EXPECT_EQ(FChanges, 1);

  // This item matches no entry, so choosing it falls back to entry 0 and still counts as a user
  // change.
  FBox->SgnCBN->addItem(QStringLiteral("no such sign"));
  FBox->UserChooseName(FBox->SgnCBN->count() - 1);
  EXPECT_EQ(FBox->SgnIndex(), 0);
  EXPECT_EQ(FChanges, 2);
}

TEST_F(SignBoxTest, TheNamesBoxShowsItsFirstItemWhenTheNameIsMissing) {
  ShowSigns(5);
  // Entry 3 is named "Sign 04", which the replaced list lacks. The first item is first in list
  // order, here "b", not the alphabetically smallest.
  FBox->SgnCBN->clear();
  FBox->SgnCBN->addItems({QStringLiteral("b"), QStringLiteral("a")});
  FBox->SetSgnIndex(3);
  EXPECT_EQ(FBox->SgnCBN->currentIndex(), 0);
}

TEST_F(SignBoxTest, NamesAreSortedAndCanBeTurnedOff) {
  FBox->SetSgnStyle(sbsColor);  // the standard colours, named in the user's language
  ASSERT_EQ(FBox->SgnCBN->count(), 16);
  // Comparing neighbours keeps the check independent of the language in use; equal names are
  // allowed.
  for (int i = 1; i < FBox->SgnCBN->count(); ++i)
    EXPECT_LE(FBox->SgnCBN->itemText(i - 1).compare(FBox->SgnCBN->itemText(i), Qt::CaseInsensitive), 0);
  FBox->SetShowNames(false);
  // The pointer is null while names are off, so code using SgnCBN must test it and read it again
  // after SetShowNames. Selecting by index works without it.
  EXPECT_EQ(FBox->SgnCBN, nullptr);
  FBox->SetSgnIndex(9);
  EXPECT_EQ(FBox->SgnIndex(), 9);
  FBox->SetShowNames(true);
  ASSERT_NE(FBox->SgnCBN, nullptr);
  EXPECT_EQ(FBox->SgnCBN->count(), 16);
}

TEST_F(SignBoxTest, StylesCountTheirOwnEntries) {
  const struct {
    TSignStyle style;
    int count;
  } cases[] = {{sbsBitMap, StdBrushStylePalette()->Count()}, {sbsLine, StdPenStylePalette()->Count()},
               {sbsColor, 16}, {sbsNone, 0}, {sbsUsrFill, 0}, {sbsUniqueColor, 0}};
  for (const auto& c : cases) {
    FBox->SetSgnStyle(c.style);
    EXPECT_EQ(FBox->EntryCount(), c.count) << int(c.style);
  }
  // The user palettes must not exist until the table above has run, since it expects sbsUsrFill to
  // count 0; after this call the same style counts 1.
  InitUserPalettes();
  FBox->SetSgnStyle(sbsUsrColor);
  EXPECT_TRUE(FBox->StyleAvailable());
  EXPECT_EQ(FBox->EntryCount(), 1);  // the new palette's untitled colour
  FBox->SetSgnStyle(sbsUsrFill);
  EXPECT_EQ(FBox->EntryCount(), 1);  // and its untitled fill sign
}

// Only a non-empty result from SaveTestPicture is checked, not what was drawn. One box passes
// through all the pictures, so settings carry over: the names turned off for the lines are still
// off for the brushes.
TEST_F(SignBoxTest, Pictures) {
  ShowSigns(20);
  FBox->SetLabCaption(QStringLiteral("Signs"));
  FBox->SetSgnColor(true);
  FBox->show();
  FBox->SetSgnIndex(4);
  EXPECT_FALSE(SaveTestPicture(*FBox, QStringLiteral("SignBox_Vector")).isEmpty());
  FBox->SetSgnStyle(sbsColor);
  FBox->SetSgnIndex(9);
  EXPECT_FALSE(SaveTestPicture(*FBox, QStringLiteral("SignBox_Colors")).isEmpty());
  FBox->SetSgnStyle(sbsLine);
  FBox->SetShowNames(false);
  EXPECT_FALSE(SaveTestPicture(*FBox, QStringLiteral("SignBox_Lines")).isEmpty());
  FBox->SetSgnStyle(sbsBitMap);
  EXPECT_FALSE(SaveTestPicture(*FBox, QStringLiteral("SignBox_Brushes")).isEmpty());
  InitSymbolRegistry();
  FBox->SetShowNames(true);
  FBox->SetSgnColor(false);
  FBox->SetSignTable(QStringLiteral("QUARDEF"));
  FBox->SetSgnStyle(sbsVector);
  EXPECT_FALSE(SaveTestPicture(*FBox, QStringLiteral("SignBox_Signs")).isEmpty());
  FBox->SetSymbTable(QStringLiteral("QUARDEF"));
  FBox->SetSgnStyle(sbsSymbol);
  EXPECT_FALSE(SaveTestPicture(*FBox, QStringLiteral("SignBox_Symbols")).isEmpty());
  // EXPECT failures do not leave the function, so this call is still reached; an ASSERT above
  // would skip it.
  FreeSymbolRegistry();
}

}  // namespace
