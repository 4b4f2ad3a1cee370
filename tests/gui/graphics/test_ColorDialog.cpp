// The colour dialog with the process-wide custom colours.

#include <gtest/gtest.h>

#include <QColorDialog>

#include "graphics/primitives/TG_Colors.h"
#include "gui/graphics/TG_ColorDialog.h"
#include "support/TestPictures.h"

// Drives ChooseColorDialog through a hook that takes the dialog's place. The hook changes the
// colour and custom entry 3 both times, and its return value decides whether the caller's colour
// and the shared CustomColors() receive them: false leaves 0x0000FF and 0, true brings 0x00FF00
// and 0x333333. The second test renders a real QColorDialog.
TEST(Colors, ColourDialogKeepsCustomColoursOnlyOnOk) {
  CustomColors()[0] = 0x111111;
  TColorRef seen = 0;
  SetChooseColorHook([&](QWidget*, TColorRef& color, std::array<TColorRef, 16>& custom) {
    seen = color;
    color = 0x00FF00;
    custom[3] = 0x333333;
    return false;
  });
  TColorRef color = 0x0000FF;
  EXPECT_FALSE(ChooseColorDialog(nullptr, color));
  EXPECT_EQ(seen, 0x0000FFu) << "the dialog starts at the colour";
  EXPECT_EQ(color, 0x0000FFu);
  EXPECT_EQ(CustomColors()[3], 0u);

  SetChooseColorHook([](QWidget*, TColorRef& color, std::array<TColorRef, 16>& custom) {
    EXPECT_EQ(custom[0], 0x111111u);
    color = 0x00FF00;
    custom[3] = 0x333333;
    return true;
  });
  EXPECT_TRUE(ChooseColorDialog(nullptr, color));
  EXPECT_EQ(color, 0x00FF00u);
  EXPECT_EQ(CustomColors()[3], 0x333333u);
  EXPECT_EQ(CustomColors()[0], 0x111111u);
}

TEST(Colors, ColourDialogPicture) {
  // The dialog the default hook shows, with custom colours of the process.
  QColorDialog dialog(ColorRefToQColor(0x0000FF));
  // A native dialog is drawn by the platform, so Qt's own widget is needed for the picture.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ColorRefToQColor(RGBColor(i * 16, 0, 255 - i * 16)));
  EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("ColorDialog")).isEmpty());
}
