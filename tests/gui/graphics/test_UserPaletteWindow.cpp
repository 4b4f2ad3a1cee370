// The user palette window of the graphic editor: the kind and entry the user chooses are the
// palette choice, and "Apply to the selection" (or a double click on an entry) gives it to
// the selected elements with one undo step; without a loaded palette it says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include "support/UserClick.h"

#include "base/EXT_INIT.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_UserPalettes.h"
#include "gui/graphics/TG_SignBox.h"
#include "gui/graphics/TG_UserPaletteWindow.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/TestPictures.h"

namespace {

constexpr TColorRef kRed = 0x0000FF;

class UserPaletteWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    if (!StringResources()) LoadAllStringResources();
    InitStdColorPalette();
    InitStdPenStyles();
    InitStdBrushStyles();
    ASSERT_TRUE(folder.isValid());
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    RegWriteString(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("UserPalOpt"), QStringLiteral("Directory"),
                   folder.path() + QStringLiteral("/"));
    InitUserPalettes();
    ASSERT_NE(ActiveUserPalette(), nullptr);
    ActiveUserPalette()->ColorPalette()->AddColor(QStringLiteral("Red"), kRed);
    graphic = TGClass_Graphic::CreateRoot();
    graphic->OBJECTS_AddRectangle(graphic->GetGraphicObjects(), 300, 400, 600, 500, 1, nullptr);
    rectangle = graphic->GetGraphicObjects()->Element(0);
    graphic->CalcAllDraw(nullptr, false);
    graphic->PrepareBackFunction();
    window = std::make_unique<TUserPaletteWindow>();
    window->SetGraphic(graphic.get());
  }
  void TearDown() override {
    window.reset();
    graphic.reset();
    FreeUserPalettes();
    SetPaletteChoiceKind(0);
    SelectedPaletteEntry() = 0;
    SetUserRegistry(nullptr);
    FreeStdBrushStyles();
    FreeStdPenStyles();
  }
  // The kind chosen by keys in the kind box: End takes the last (colours), Home the first.
  void ChooseKind(int AKey) {
    window->KindBox->setFocus();
    QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
    QApplication::sendEvent(window->KindBox, &press);
  }
  TGClass_SignColors* Colors() const {
    auto* r = dynamic_cast<TGClass_DrawRectangle*>(rectangle);
    return r && r->SignOutLine() && r->SignOutLine()->Sign() ? r->SignOutLine()->Sign()->Colors() : nullptr;
  }
  QTemporaryDir folder;
  TQuarloPtr<TGClass_Graphic> graphic;
  TGClass_GraphicElementar* rectangle = nullptr;
  std::unique_ptr<TUserPaletteWindow> window;
};

// The colour chosen goes to the selected rectangle's fill, as one undo step; with nothing
// selected Apply changes nothing.
TEST_F(UserPaletteWindow, TheChosenColourGoesToTheSelectionWithOneUndoStep) {
  ChooseKind(Qt::Key_End);
  EXPECT_EQ(window->Entries->SgnStyle(), sbsUsrColor);
  EXPECT_EQ(PaletteChoiceKind(), 12);
  ASSERT_EQ(window->Entries->EntryCount(), 2);
  ASSERT_TRUE(window->Entries->UserSelectCell(1, 0));
  EXPECT_EQ(SelectedPaletteEntry(), 1);
  ClickAsUser(window->ApplyButton);
  EXPECT_EQ(graphic->GetBackStepCount(), 1) << "nothing selected";
  int applied = 0;
  QObject::connect(window.get(), &TUserPaletteWindow::Applied, [&] { ++applied; });
  graphic->SetSelectionToThis(rectangle);
  ClickAsUser(window->ApplyButton);
  ASSERT_NE(Colors(), nullptr);
  EXPECT_TRUE(Colors()->SignColor() == kRed || Colors()->BackColor() == kRed);
  EXPECT_TRUE(Colors()->UserDefined());
  EXPECT_EQ(graphic->GetBackStepCount(), 2);
  EXPECT_EQ(applied, 1);
}

// Each kind of the box is the choice kind the elements take over: fills 7, lines 8, fonts 9,
// symbols 10, colours 12.
TEST_F(UserPaletteWindow, EveryKindOfTheBoxIsItsChoiceKind) {
  ChooseKind(Qt::Key_Home);
  const quint8 kinds[] = {7, 8, 9, 10, 12};
  for (const quint8 kind : kinds) {
    SCOPED_TRACE(int(kind));
    EXPECT_EQ(PaletteChoiceKind(), kind);
    EXPECT_EQ(quint8(window->Entries->SgnStyle()), kind);
    ChooseKind(Qt::Key_Down);
  }
}

// Without a loaded palette the window says so and applies nothing.
TEST_F(UserPaletteWindow, WithoutAPaletteItSaysSoAndAppliesNothing) {
  window->show();
  FreeUserPalettes();
  window->Refresh();
  EXPECT_TRUE(window->NoPalette->isVisible());
  EXPECT_FALSE(window->ApplyButton->isEnabled());
  graphic->SetSelectionToThis(rectangle);
  EXPECT_FALSE(window->ApplyToSelection());
  EXPECT_EQ(PaletteChoiceKind(), 0);
}

TEST_F(UserPaletteWindow, Pictures) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    TUserLanguageScope scope(language);
    window->InitLanguageCaptions();
    ChooseKind(Qt::Key_End);
    window->Entries->UserSelectCell(1, 0);
    EXPECT_FALSE(SaveTestPicture(*window, QStringLiteral("user_palette_window_") + QLatin1String(suffix)).isEmpty());
  }
}

}  // namespace
