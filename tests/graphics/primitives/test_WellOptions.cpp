// The well drawing settings: what a new option set draws, its line styles and text options,
// and the names the class tree shows.
#include <gtest/gtest.h>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_WellOptions.h"

namespace {
// The empty subclass adds nothing to PrimitivesTest except a suite name of its own for the tests
// below.
class WellOptionsTest : public PrimitivesTest {};
}  // namespace

TEST_F(WellOptionsTest, NewOptionsDrawEveryPartInColourWithLightGreyWalls) {
  auto options = TGClass_WellGraphicOptions::CreateRoot();
  EXPECT_EQ(options->WellTRC(), 0);
  EXPECT_TRUE(options->DrawColors());
  EXPECT_EQ(options->SignPenWidth(), 0);
  EXPECT_FALSE(options->DrawWallThickness());
  EXPECT_TRUE(options->DrawBackfill());
  EXPECT_TRUE(options->DrawSpecialCasing());
  // Each channel is 0xC8, that is 200, so this check holds whichever end of the value red is kept
  // at.
  EXPECT_EQ(options->WallColor(), 0xC8C8C8u);
  EXPECT_TRUE(options->DrawCasing());
  EXPECT_TRUE(options->DrawBorehole());
  EXPECT_FALSE(options->UseBLCODE());
  ASSERT_NE(options->Lines(), nullptr);
  EXPECT_EQ(options->Lines()->SortID, 1);
}

TEST_F(WellOptionsTest, NewLineSetHasThreeBlackLinesOfOneTenthMillimetre) {
  InitStdPenStyles();
  auto options = TGClass_WellGraphicOptions::CreateRoot();
  const TGClass_WellGraphicLines* lines = options->Lines();
  ASSERT_NE(lines, nullptr);
  EXPECT_FALSE(lines->DrawCenterLine());
  // A page maps one world unit to one device unit, so the pen width expected below comes from the
  // line width alone: 10 hundredths of a millimetre are 0.1 mm, and one page unit of 1/100 cm is
  // also 0.1 mm, which gives 1.
  const TWO_System page = TWO_System::CreatePage(1000, 1000);
  for (TGClass_Line* line :
       {lines->BoreholeLineOptions(), lines->CasingLineOptions(), lines->CenterLineOptions()}) {
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Style(), 1);
    EXPECT_EQ(line->Color(), 0u);
    EXPECT_EQ(line->WidthHMM(), 10);
    const TGdiPen pen = line->CreatePen(page);
    EXPECT_EQ(pen.Color, 0u);
    EXPECT_EQ(pen.Width, 1) << "0.1 mm on a page of 1/100 cm units";
    EXPECT_EQ(pen.Style, quint32(PS_GEOMETRIC | PS_SOLID));
  }
}

TEST_F(WellOptionsTest, NewTextOptionsWriteDepthsAndDataAlignedAutomatically) {
  auto options = TGClass_WellTextOptions::CreateRoot();
  EXPECT_EQ(options->TextTRC(), 0);
  EXPECT_TRUE(options->DrawDepth());
  EXPECT_FALSE(options->AbsoluteDepth());
  EXPECT_TRUE(options->DrawData());
  EXPECT_FALSE(options->UseObjectAngle());
  EXPECT_EQ(options->DepthAlign(), da_Automatic);
}

TEST_F(WellOptionsTest, ChangedSettingsSurviveAClassStream) {
  auto options = TGClass_WellGraphicOptions::CreateRoot();
  // Each value set here differs from what a new option set holds, so a value lost in the stream
  // would come back as its default and fail. The wall colour 0 matters for the same reason: the
  // default is 0xC8C8C8, so black must really be stored.
  options->SetDrawColors(false);
  options->SetDrawBorehole(false);
  options->SetWallColor(0);
  options->Lines()->SetDrawCenterLine(true);
  options->Lines()->CasingLineOptions()->SetWidthHMM(35);
  auto back = StreamedCopy(options.get());
  EXPECT_FALSE(back->DrawColors()) << "a stored false is not replaced by the default";
  EXPECT_FALSE(back->DrawBorehole());
  // Casing was left alone and must still be on; this shows that the two stored false values do not
  // spill over to a neighbouring flag.
  EXPECT_TRUE(back->DrawCasing());
  EXPECT_EQ(back->WallColor(), 0u);
  EXPECT_TRUE(back->Lines()->DrawCenterLine());
  EXPECT_EQ(back->Lines()->CasingLineOptions()->WidthHMM(), 35);

  auto text = TGClass_WellTextOptions::CreateRoot();
  // da_Automatic is left out because new text options already start with it, so a copy would show
  // it even if nothing had been stored.
  for (TDepthAlign align : {da_Top, da_Center, da_Bottom}) {
    text->SetDepthAlign(align);
    EXPECT_EQ(StreamedCopy(text.get())->DepthAlign(), align);
    // The byte is read from the original, not from the copy. As the ordinal is what gets stored,
    // reordering the TDepthAlign values would change the meaning of data already written.
    EXPECT_EQ(text->GetPVByte(6), quint8(align)) << "stored as its ordinal";
  }
}

TEST_F(WellOptionsTest, NamesImagesAndChangeMessages) {
  auto options = TGClass_WellGraphicOptions::CreateRoot();
  struct Case {
    TG_Quarlo* object;
    const char* english;
    const char* german;
    qint32 image;
    quint16 change;
  };
  for (const Case& c : {Case{options.get(), "Graphic properties", "Grafikeinstellungen", 70, 203},
                        Case{options->Lines(), "Line types", "Linienarten", 31, 201}}) {
    // The language is switched between two calls on the same object, so the name has to be looked
    // up at each call and not fixed when the object is created.
    UserLanguage = gstr_english;
    EXPECT_EQ(c.object->UserClassName(), QString::fromUtf8(c.english));
    UserLanguage = gstr_german;
    EXPECT_EQ(c.object->UserClassName(), QString::fromUtf8(c.german));
    EXPECT_EQ(c.object->ClassImageIndex(), c.image);
    EXPECT_EQ(c.object->ClassChangeMsg(), c.change);
  }
}
