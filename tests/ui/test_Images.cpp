/*
 * Checks the shared picture lists that CreateGlobalImages sets up: their counts, names, sizes,
 * disabled and combined variants, and the icons that controls and edit buttons take from them.
 * Nearly every comparison goes through Bits, so equality means equal pixels whatever format an
 * image is stored in. Expected disabled pictures are computed on the spot with DisabledImage
 * instead of being read from a stored reference. The render context test needs none of the lists;
 * it builds its own TGlobalDataModule and a small owner tree to see which context and canvas an
 * element gets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QStyleOption>
#include <set>
#include <vector>

#include "objectmodel/TG_OBJ.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloEditGlyphs.h"
#include "ui/QuarloImages.h"

namespace {

class ImagesTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateGlobalImages(); }
};

// Converting first makes the raw bytes comparable across formats. ARGB32 takes four bytes per
// pixel, so its rows carry no padding that could differ by chance. The returned array is a deep
// copy and outlives the local image. Width and height are not part of the result, and a null image
// gives an empty array.
QByteArray Bits(const QImage& image) {
  const QImage i = image.convertToFormat(QImage::Format_ARGB32);
  return QByteArray(reinterpret_cast<const char*>(i.constBits()), i.sizeInBytes());
}

}  // namespace

TEST_F(ImagesTest, NamedIconsStandAtTheirIndexes) {
  struct Case {
    int value;
    int index;
    const char* name;
  };
  const Case cases[] = {
      {PR_Empty, 0, "PR_Empty"},          {PR_Text, 21, "PR_Text"},
      {PR_Delete, 93, "PR_Delete"},       {PR_Parameter, 110, "PR_Parameter"},
      {PR_Time, 139, "PR_Time"},          {PR_Plus, 154, "PR_Plus"},
      {PR_NavigateDown, 162, "PR_NavigateDown"}, {PR_OKHacken, 364, "PR_OKHacken"},
      {PR_FlagGerman, 370, "PR_FlagGerman"}, {PR_FlagEnglish, 371, "PR_FlagEnglish"},
      {PR_Warning, 420, "PR_Warning"},    {PR_InsertRow, 598, "PR_InsertRow"},
      {PR_DuplicateRecord, 600, "PR_DuplicateRecord"}, {PR_Ok, 644, "PR_Ok"},
      {PR_Lithuanian, 686, "PR_Lithuanian"},
  };
  for (const Case& c : cases) {
    // Each row ties an enumerator to its number, so an entry inserted in the middle of the list
    // shifts the later ones and fails at the next row named here.
    EXPECT_EQ(c.value, c.index) << c.name;
    EXPECT_STREQ(PropertyImageName(c.index), c.name);
  }
  // Valid indexes run from 0 to 686. One step outside on either side must give an empty string,
  // which EXPECT_STREQ tells apart from a null pointer.
  EXPECT_STREQ(PropertyImageName(-1), "");
  EXPECT_STREQ(PropertyImageName(687), "");
}

TEST_F(ImagesTest, EveryNamedIconHasArtworkOnlyReservedOnesAreGenerated) {
  ASSERT_EQ(PropertyImages->Count(), 687);
  std::vector<int> expectedGenerated;
  for (int i = 0; i < PropertyImages->Count(); ++i) {
    const QImage icon = PropertyImages->Image(i);
    ASSERT_FALSE(icon.isNull()) << i;
    EXPECT_EQ(icon.size(), QSize(16, 16)) << i;
    // What is expected follows from the name alone and is then compared with what the drawing code
    // reports about the same index.
    const bool reserved = QByteArray(PropertyImageName(i)).startsWith("PR_Reserved");
    EXPECT_EQ(PropertyImageIsGenerated(i), reserved) << PropertyImageName(i);
    // Collected in ascending order. The vectors are compared element by element, so the drawing
    // record must have the same order and no repeated index.
    if (reserved) expectedGenerated.push_back(i);
  }
  // What was drawn without artwork is recorded: the reserved indexes, nothing else.
  EXPECT_EQ(GeneratedPropertyImagesDrawn(), expectedGenerated);
  // An index outside the list counts as generated although the list itself returns a null image
  // for it.
  EXPECT_TRUE(PropertyImageIsGenerated(687));
  EXPECT_TRUE(PropertyImageIsGenerated(-1));
  EXPECT_TRUE(PropertyImages->Image(687).isNull());
  EXPECT_TRUE(PropertyImages->Image(-1).isNull());
  // The empty picture is empty on purpose; a drawn one is not.
  EXPECT_EQ(PropertyImages->Image(PR_Empty).convertToFormat(QImage::Format_ARGB32).pixelColor(8, 8).alpha(), 0);
  EXPECT_NE(Bits(PropertyImages->Image(PR_Save)), Bits(PropertyImages->Image(PR_Empty)));
}

TEST_F(ImagesTest, GeneratedPlaceholdersStayDistinct) {
  std::set<QByteArray> seen;
  // The set refuses bytes it already holds, so a failure prints the later index of two equal
  // pictures.
  for (int i = 0; i < PropertyImageCount; ++i)
    EXPECT_TRUE(seen.insert(Bits(GeneratedImage(i, 16, 16, QString::number(i)))).second) << i;
}

TEST_F(ImagesTest, IconsCarryTheirTwentyFourPixelForm) {
  for (int i : {int(PR_Save), int(PR_Play), int(PR_Borehole), int(PR_FlagGerman)}) {
    const QIcon icon = PropertyImages->Icon(i);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16))) << i;
    EXPECT_TRUE(icon.availableSizes().contains(QSize(24, 24))) << i;
    EXPECT_EQ(icon.pixmap(24, 24).size(), QSize(24, 24)) << i;
    // The small form inside the icon must be the list's own picture, pixel for pixel.
    EXPECT_EQ(Bits(icon.pixmap(16, 16).toImage()), Bits(PropertyImages->Pixmap(i).toImage())) << i;
  }
}

TEST_F(ImagesTest, DisabledAndCombinedListsFollowTheIcons) {
  // The disabled list is one shorter than the 687 icons, and the combined list holds two pictures
  // for each disabled one: 2 * 686 = 1372.
  ASSERT_EQ(PropertyImagesDisabled->Count(), 686);
  ASSERT_EQ(GLOBAL_Images->VIL_PropertyImages_Combined.Count(), 1372);
  // 685 is the last icon with a disabled form; its pair takes 1370 and 1371, the final two places
  // of the combined list.
  for (int i : {1, 21, 420, 685}) {
    const QImage icon = PropertyImages->Image(i);
    const QImage disabled = PropertyImagesDisabled->Image(i);
    EXPECT_NE(Bits(icon), Bits(disabled)) << i;
    EXPECT_EQ(Bits(disabled), Bits(DisabledImage(icon))) << i;
    // A pair lies side by side, the normal picture at 2 * i and the disabled one at 2 * i + 1:
    // icon 21 is found at 42 and 43.
    EXPECT_EQ(Bits(GLOBAL_Images->VIL_PropertyImages_Combined.Image(2 * i)), Bits(icon)) << i;
    EXPECT_EQ(Bits(GLOBAL_Images->VIL_PropertyImages_Combined.Image(2 * i + 1)), Bits(disabled)) << i;
  }
  // The last icon has no greyed form and no pair.
  EXPECT_TRUE(PropertyImagesDisabled->Image(PR_Lithuanian).isNull());
  // 2 * 686 = 1372 is one past the last combined index.
  EXPECT_TRUE(GLOBAL_Images->VIL_PropertyImages_Combined.Image(2 * PR_Lithuanian).isNull());
  // Pictures of a disabled form are the same artwork in Qt's disabled mode.
  EXPECT_EQ(Bits(PropertyImages->Image(PR_CheckedDis)), Bits(DisabledImage(PropertyImages->Image(PR_Checked))));
  EXPECT_EQ(Bits(PropertyImages->Image(PR_PictureGray)), Bits(DisabledImage(PropertyImages->Image(PR_Picture))));
  // The style takes the colours for its disabled rendering from the option's palette, so the
  // palette must be filled in before the call.
  QStyleOption option;
  option.palette = QApplication::palette();
  const QPixmap styled = QApplication::style()->generatedIconPixmap(
      QIcon::Disabled, PropertyImages->Pixmap(PR_Picture), &option);
  EXPECT_EQ(Bits(PropertyImages->Image(PR_PictureGray)), Bits(styled.toImage()));
}

TEST_F(ImagesTest, StatePicturesAndMethodPictures) {
  EXPECT_EQ(CheckStateImages->Count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(CheckStateImages->Image(i).isNull()) << i;
    EXPECT_FALSE(CheckStateImageIsGenerated(i)) << i;
  }
  // The disabled states are the enabled ones in the disabled mode.
  EXPECT_EQ(Bits(CheckStateImages->Image(3)), Bits(DisabledImage(CheckStateImages->Image(1))));
  EXPECT_EQ(Bits(CheckStateImages->Image(4)), Bits(DisabledImage(CheckStateImages->Image(2))));
  // Every method picture is drawn artwork, none a numbered square; past the list there is
  // nothing to draw.
  for (int i = 0; i < MethodImageCount; ++i) {
    EXPECT_FALSE(MethodImageIsGenerated(i)) << i;
    // Draws the numbered square again with the same index, size and text, so the pixels are
    // checked as well as the flag above.
    EXPECT_NE(Bits(MethodImages48->Image(i)), Bits(GeneratedImage(i, 48, 48, QString::number(i)))) << i;
  }
  EXPECT_TRUE(MethodImageIsGenerated(170));
  ASSERT_EQ(MethodImages48->Count(), 170);
  EXPECT_EQ(MethodImages48->Image(169).size(), QSize(48, 48));
  // At 48 pixels each, 3840 makes 80 pictures and 480 makes 10. With 80 in the second strip that
  // gives the 170 of the list.
  EXPECT_EQ(TGLOBAL_Images::MethodStrip(1).size(), QSize(3840, 48));
  EXPECT_EQ(TGLOBAL_Images::MethodStrip(3).size(), QSize(480, 48));
  // Picture 81 is the second picture of the second strip.
  const QImage second = TGLOBAL_Images::MethodStrip(2).copy(48, 0, 48, 48);
  EXPECT_EQ(Bits(MethodImages48->Image(81)), Bits(second));
  // The neighbour must differ, or an offset wrong by one could go unnoticed.
  EXPECT_NE(Bits(MethodImages48->Image(80)), Bits(second));
  ASSERT_NE(GLOBAL_Images->MissingFileImage(), nullptr);
  EXPECT_FALSE(GLOBAL_Images->MissingFileImage()->isNull());
}

TEST_F(ImagesTest, PublicationListStartsEmptyAndTakesCopies) {
  EXPECT_EQ(PublicationMethodImages48->Count(), 0);
  // Add returns the index of the new picture, 0 in an empty list.
  EXPECT_EQ(PublicationMethodImages48->Add(MethodImages48->Image(5)), 0);
  EXPECT_EQ(Bits(PublicationMethodImages48->Image(0)), Bits(MethodImages48->Image(5)));
}

namespace {

// An element that answers for a render context itself. It starts with RC_Export, which differs
// from the RC_Display given when no owner answers, so the two outcomes can be told apart.
class TGClass_RenderDoc : public TG_Quarlo, public IQuarloRenderContext {
  QUARLO_CLASS(TGClass_RenderDoc, TG_Quarlo)
 public:
  TQuarloRenderContext RenderContext() override { return Context; }
  TQuarloRenderContext Context = RC_Export;
};

}  // namespace

TEST(GlobalDataModule, RenderContextComesFromTheNearestOwner) {
  TGlobalDataModule module;
  EXPECT_EQ(module.GetRenderContextType(nullptr), RC_Display);
  auto doc = TGClass_RenderDoc::CreateRoot();
  auto* document = static_cast<TGClass_RenderDoc*>(doc.get());
  // The child has no context of its own, so its answer has to come from its owner.
  auto child = TG_Quarlo::StaticClass()->CreateRuntime(doc.get());
  auto loose = TG_Quarlo::CreateRoot();
  EXPECT_EQ(module.GetRenderContextType(loose.get()), RC_Display);
  EXPECT_EQ(module.GetRenderContextType(child.get()), RC_Export);
  EXPECT_EQ(module.GetRenderContextType(doc.get()), RC_Export);  // the element itself

  // Export without a canvas: none; with one: that canvas.
  EXPECT_EQ(module.GetRenderCanvas(child.get()), nullptr);
  EXPECT_EQ(module.GetRenderContext(child.get()), nullptr);
  // The image is declared before the painter and so destroyed after it, as a paint device must
  // outlive its active painter.
  QImage target(10, 10, QImage::Format_ARGB32);
  QPainter exportCanvas(&target);
  module.SetExportCanvas(&exportCanvas);
  EXPECT_EQ(module.GetRenderCanvas(child.get()), &exportCanvas);
  EXPECT_EQ(module.GetRenderContext(child.get()), &target);
  // The module was declared first and outlives the local painter, so the pointer is taken back
  // here.
  module.SetExportCanvas(nullptr);

  // Display: one canvas on the display picture, made on first use.
  document->Context = RC_Display;
  QPainter* display = module.GetRenderCanvas(child.get());
  ASSERT_NE(display, nullptr);
  // An element without a context owner falls back to display and must share the same canvas.
  EXPECT_EQ(module.GetRenderCanvas(loose.get()), display);
  EXPECT_NE(module.GetRenderContext(nullptr), nullptr);
}

TEST_F(ImagesTest, TreeAndListControlsTakeTheSharedPictures) {
  const QImage viaControls = QuarloPropertyImage(PR_Text).pixmap(16, 16).toImage();
  EXPECT_EQ(Bits(viaControls), Bits(PropertyImages->Image(PR_Text)));
  // The odd index selects the disabled half of the pair: 2 * 420 + 1 = 841.
  EXPECT_EQ(Bits(QuarloCombinedImage(2 * PR_Warning + 1).pixmap(16, 16).toImage()),
            Bits(PropertyImagesDisabled->Icon(PR_Warning).pixmap(16, 16).toImage()));
  // State 1 (checked) and 2 (unchecked) differ; state 0 shows nothing.
  EXPECT_NE(Bits(QuarloStateImage(1).pixmap(16, 16).toImage()), Bits(QuarloStateImage(2).pixmap(16, 16).toImage()));
  EXPECT_TRUE(QuarloStateImage(0).isNull());
}

TEST_F(ImagesTest, EditButtonGlyphsAreDrawnArtwork) {
  for (const char* name : {"BTNDOWN", "BTNSPINUP", "BTNSPINDOWN", "BTNDICT", "BTN3DOTS", "BTNCALC"}) {
    const QString path = QStringLiteral(":/images/glyphs/%1.png").arg(QLatin1String(name));
    // Checked before loading, because a missing path would only yield a null image to compare
    // with.
    ASSERT_TRUE(QFile::exists(path)) << name;
    EXPECT_EQ(Bits(EditGlyphImage(QLatin1String(name))), Bits(QImage(path))) << name;
  }
  EXPECT_NE(Bits(EditGlyphImage(QStringLiteral("BTNSPINUP"))), Bits(EditGlyphImage(QStringLiteral("BTNSPINDOWN"))));
}
