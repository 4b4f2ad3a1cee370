// The drawing-style combo box: items per style, the free colour, the index and colour
// properties, fonts and scripts, populating when the window exists, the colour dialog (a
// fake behind the dialog hook) and its pictures.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>

#include "graphics/primitives/PrimitivesTestSupport.h"
#include "graphics/primitives/TG_Colors.h"
#include "gui/graphics/TG_ColorDialog.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "graphics/primitives/TG_Styles.h"
#include "support/TestPictures.h"

namespace {

class GDIComboBoxTest : public PrimitivesTest {
 protected:
  void SetUp() override {
    PrimitivesTest::SetUp();
    InitStdColorPalette();
    InitStdPenStyles();
    InitStdBrushStyles();
  }
  // A shown box of that style (its window exists).
  std::unique_ptr<TQuarloGDIComboBox> Box(TSignStyle Style) {
    auto box = std::make_unique<TQuarloGDIComboBox>();
    box->SetGDIStyle(Style);
    box->resize(160, 24);
    box->show();
    return box;
  }
  // The colour dialog answers Answer with Chosen; counts its calls.
  void FakeDialog(bool Answer, TColorRef Chosen) {
    SetChooseColorHook([this, Answer, Chosen](QWidget*, TColorRef& Color, std::array<TColorRef, 16>&) {
      ++FDialogs;
      if (Answer) Color = Chosen;
      return Answer;
    });
  }
  int FDialogs = 0;
};

// Counts the box's UserChanged signals.
struct TChangeCount {
  explicit TChangeCount(TQuarloGDIComboBox* Box) {
    QObject::connect(Box, &TQuarloGDIComboBox::UserChanged, Box, [this] { ++Value; });
  }
  int count() const { return Value; }
  int Value = 0;
};

TEST_F(GDIComboBoxTest, ItemsPerStyle) {
  const struct {
    TSignStyle style;
    bool custom;
    int items;
  } cases[] = {{sbsColor, true, 17},  {sbsColor, false, 16}, {sbsUniqueColor, true, 17},
               {sbsBitMap, true, StdBrushStylePalette()->Count()},
               {sbsLine, true, StdPenStylePalette()->Count()},
               {sbsVector, true, 0},  {sbsSymbol, true, 0},  {sbsNone, true, 0}, {sbsUsrFill, true, 0}};
  for (const auto& c : cases) {
    auto box = Box(c.style);
    box->SetCustomColorStyle(c.custom);
    EXPECT_EQ(box->count(), c.items) << int(c.style) << " " << c.custom;
    EXPECT_EQ(box->ColorMode(), c.custom && (c.style == sbsColor || c.style == sbsUniqueColor));
    if (c.items > 1) {
      EXPECT_EQ(box->itemText(1), QStringLiteral("1"));
    }
  }
}

TEST_F(GDIComboBoxTest, ABoxMadeBeforeItsWindowIsPopulatedWhenTheWindowExists) {
  TQuarloGDIComboBox box;
  box.SetGDIStyle(sbsColor);
  EXPECT_TRUE(box.NeedToPopulate());
  EXPECT_EQ(box.count(), 0);
  box.show();
  EXPECT_FALSE(box.NeedToPopulate());
  EXPECT_EQ(box.count(), 17);
  box.SetColTab(QStringLiteral("OTHER"));  // the window exists: at once
  EXPECT_FALSE(box.NeedToPopulate());
  EXPECT_EQ(box.count(), 17);
}

// A frame fills its boxes before they are shown: the value set then is what shows.
TEST_F(GDIComboBoxTest, AValueSetBeforeTheWindowExistsIsKept) {
  TQuarloGDIComboBox colour;
  colour.SetGDIStyle(sbsColor);
  colour.SetGDIIndex(3);
  colour.show();
  EXPECT_EQ(colour.GDIIndex(), 3);
  TQuarloGDIComboBox line;
  line.SetGDIStyle(sbsLine);
  line.SetGDIIndex(2);
  EXPECT_EQ(line.GDIIndex(), 2);
  line.show();
  EXPECT_EQ(line.GDIIndex(), 2);
}

TEST_F(GDIComboBoxTest, GDIIndexInColourModeAndOtherwise) {
  const struct {
    TSignStyle style;
    int value;
    int item;
    int reads;
  } cases[] = {{sbsColor, 3, 4, 3},    {sbsColor, 99, 1, 0},  {sbsColor, -1, 0, -1},
               {sbsColor, -7, 1, 0},   {sbsColor, 15, 16, 15}, {sbsColor, 16, 1, 0},
               {sbsLine, 2, 2, 2},     {sbsLine, 99, 0, 0},   {sbsBitMap, 1, 1, 1}};
  for (const auto& c : cases) {
    auto box = Box(c.style);
    TChangeCount changed(box.get());
    box->SetGDIIndex(c.value);
    EXPECT_EQ(box->currentIndex(), c.item) << int(c.style) << " " << c.value;
    EXPECT_EQ(box->GDIIndex(), c.reads) << int(c.style) << " " << c.value;
    EXPECT_EQ(changed.count(), 0);
  }
  auto fonts = Box(sbsFont);
  const int before = fonts->currentIndex();
  fonts->SetGDIIndex(3);
  EXPECT_EQ(fonts->currentIndex(), before);
}

TEST_F(GDIComboBoxTest, GDIColorSelectsTheTableEntryOrTheFreeColour) {
  auto box = Box(sbsColor);
  box->SetGDIColor(0x0000FF);  // red, entry 9
  EXPECT_EQ(box->currentIndex(), 10);
  EXPECT_EQ(box->GDIColor(), 0x0000FFu);
  box->SetGDIColor(0x123456);
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(box->GDIColor(), 0x123456u);
  EXPECT_EQ(box->GDIIndex(), -1);

  box->SetCustomColorStyle(false);
  EXPECT_EQ(box->count(), 16);
  box->SetGDIColor(0x0000FF);
  EXPECT_EQ(box->currentIndex(), 9);
  EXPECT_EQ(box->GDIColor(), 0x0000FFu);
  box->SetGDIColor(0x123456);
  EXPECT_EQ(box->currentIndex(), -1);

  auto lines = Box(sbsLine);
  lines->SetGDIColor(0x0000FF);
  EXPECT_EQ(lines->GDIColor(), 0u);
}

TEST_F(GDIComboBoxTest, TheFreeColourAsksTheDialogAndACancelRaisesNothing) {
  auto box = Box(sbsColor);
  box->SetGDIIndex(4);
  TChangeCount changed(box.get());

  FakeDialog(false, 0);
  box->showPopup();
  box->setCurrentIndex(0);
  box->hidePopup();
  box->UserSelect(0);
  EXPECT_EQ(FDialogs, 1);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(box->GDIIndex(), 4);  // the box shows what it showed before

  FakeDialog(true, 0x00AA55);
  box->showPopup();
  box->setCurrentIndex(0);
  box->hidePopup();
  box->UserSelect(0);
  EXPECT_EQ(FDialogs, 2);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(box->GDIColor(), 0x00AA55u);

  // A table entry chosen from the list, and the free colour reached by keys: no dialog.
  box->showPopup();
  box->setCurrentIndex(3);
  box->hidePopup();
  box->UserSelect(3);
  box->setCurrentIndex(0);
  box->UserSelect(0);
  EXPECT_EQ(FDialogs, 2);
  EXPECT_EQ(changed.count(), 3);

  // Enter on the free colour opens the dialog.
  FakeDialog(false, 0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(box.get(), &enter);
  EXPECT_EQ(FDialogs, 3);
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(GDIComboBoxTest, FontsAndScripts) {
  auto fonts = Box(sbsFont);
  ASSERT_GT(fonts->count(), 0);
  const QString family = QStringLiteral("DejaVu Serif");
  ASSERT_GE(fonts->findText(family), 0);
  fonts->SetGDIFontName(QStringLiteral("DEJAVU SERIF"));  // an "i" that a Turkish locale folds otherwise
  EXPECT_EQ(fonts->GDIFontName(), family);
  // A font the system lacks joins the list under its name (the box shows and keeps the name
  // stored), written in the box's own font; a font of the system in itself.
  fonts->SetGDIFontName(QStringLiteral("No such font family"));
  EXPECT_EQ(fonts->GDIFontName(), QStringLiteral("No such font family"));
  EXPECT_EQ(fonts->ItemFont(fonts->currentIndex(), 12).family(), fonts->font().family());
  EXPECT_EQ(fonts->ItemFont(fonts->findText(family), 12).family(), family);
  fonts->SetGDIFontName(QStringLiteral("no such FONT family"));
  EXPECT_EQ(fonts->findText(QStringLiteral("No such font family")), fonts->currentIndex()) << "joins once";

  auto colors = Box(sbsColor);
  colors->SetCharSetFontName(QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(colors->CharSetFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(colors->GDIFontName(), QString());

  auto scripts = Box(sbsCharSet);
  scripts->SetCharSetFontName(QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(scripts->CharSetFontName(), QStringLiteral("DejaVu Sans"));
  ASSERT_GT(scripts->count(), 1);  // Latin, Greek, Cyrillic ...
  QList<int> sets;
  for (int i = 0; i < scripts->count(); ++i) sets << scripts->itemData(i).toInt();
  EXPECT_TRUE(sets.contains(0));
  EXPECT_TRUE(sets.contains(204));
  EXPECT_EQ(sets.count(204), 1);
  scripts->SetCharSet(204);
  EXPECT_EQ(scripts->CharSet(), 204);
  scripts->setCurrentIndex(-1);
  EXPECT_EQ(scripts->CharSet(), 1);
}

TEST_F(GDIComboBoxTest, Pictures) {
  auto colors = Box(sbsColor);
  colors->SetGDIColor(0x3060C0);
  EXPECT_FALSE(SaveTestPicture(*colors, QStringLiteral("GDIComboBox_FreeColor")).isEmpty());
  colors->SetGDIIndex(9);
  EXPECT_FALSE(SaveTestPicture(*colors, QStringLiteral("GDIComboBox_Color")).isEmpty());
  auto lines = Box(sbsLine);
  lines->SetGDIIndex(2);
  EXPECT_FALSE(SaveTestPicture(*lines, QStringLiteral("GDIComboBox_Line")).isEmpty());
  auto fonts = Box(sbsFont);
  fonts->SetGDIFontName(QStringLiteral("DejaVu Serif"));
  EXPECT_FALSE(SaveTestPicture(*fonts, QStringLiteral("GDIComboBox_Font")).isEmpty());
  colors->showPopup();
  EXPECT_FALSE(SaveTestPicture(*colors->view(), QStringLiteral("GDIComboBox_ColorList")).isEmpty());
  colors->hidePopup();
}

}  // namespace
