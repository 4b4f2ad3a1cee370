// The piezometer and text frames of the well construction element: found through the registry,
// filled from stored forms without writing, the piezometer offset in millimetres over tenths,
// the text tag of the filter text, the inclination switch of inclined boreholes, the depth
// switches, the depth alignment and the table text's standard macro.
#include <gtest/gtest.h>

#include <functional>

#include "ElementFrameTestSupport.h"
#include "StoredFormFrames.h"
#include "base/FormatSettings.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_WellTextFrames.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/columns/well/TG_WellParams.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "graphics/primitives/TG_WellTexts.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// A well element with scale parameters of its own (inclined boreholes drawn with their angle).
class TGClass_WellTestElement : public TGClass_DrawWell {
  QUARLO_CLASS(TGClass_WellTestElement, TGClass_DrawWell)
 public:
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();

 protected:
  TGClass_WellTestElement() = default;
};

class WellTextFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    RegisterQuarloClassTable({{TGClass_WellTestElement::StaticClass(), QuarloNoForms, 60731}});
    element = TGClass_WellTestElement::CreateRoot();
  }
  TGClass_Well* Params() { return element->WellParams(); }
  TGClass_WellText* Text() { return Params()->WellText(); }
  TQuarloPtr<TGClass_WellTestElement> element;
  TFrameHost Host;
};

}  // namespace

TEST_F(WellTextFrames, FilledFromTheirStoredFormsWriteNothing) {
  ExpectStoredFormsWriteNothing(*element, {
      {[this] { return Params()->Piezometers(); }, "TGClass_Piezometers", "TGFRM_WellPiezometers"},
      {[this] { return Params()->Piezometers()->Piezometer(3); }, "TGClass_Piezometer", "TGFRM_WellPiezo"},
      {[this] { return Text(); }, "TGClass_WellText", "TGFRM_WellText"},
      {[this] { return Text()->TextBackfill(); }, "TGClass_WellTableText", "TGFRM_WellTableText"},
  }, Host);
}

// An offset of -2.5 mm is stored as -25 and shown as -2.5 again; the switches post their codes.
TEST_F(WellTextFrames, Piezometers) {
  TGClass_Piezometer* p = Params()->Piezometers()->Piezometer(2);
  auto f = MakeRegisteredFrame<TGFRM_WellPiezo>(p, nullptr, "TGFRM_WellPiezo", Host);
  ASSERT_TRUE(f);
  Type(f->EDAbst, QStringLiteral("-2.5").replace(u'.', FormatSettings().DecimalSeparator));
  EXPECT_EQ(p->PiezometerOffset(), -25);
  f->SetupEdits();
  EXPECT_DOUBLE_EQ(f->EDAbst->Value(), -2.5);
  f->CBDrawRT->click();
  EXPECT_FALSE(p->DrawPiezometer());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 203}));
  Host.Clear();
  auto all = MakeRegisteredFrame<TGFRM_WellPiezometers>(Params()->Piezometers(), nullptr, "TGFRM_WellPiezometers", Host);
  ASSERT_TRUE(all);
  EXPECT_TRUE(all->CBAutoRTDist->isChecked());
  all->CBAutoRTDist->click();
  EXPECT_FALSE(Params()->Piezometers()->AutoOffsets());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201}));
}

// With inclined boreholes "Adjust inclination" shows checked and disabled and keeps the stored
// False; "Depth" off disables "to sea level" and the inclination without changing them; DepthAlign 0
// shows "Automatic".
// The depth of a well text is given relative to sea level: the box says so in English ("to
// sea level", no German word under English) and in German ("auf NN"); with a picture of each.
TEST_F(WellTextFrames, TheAbsoluteDepthBoxSaysSeaLevelInEnglishAndNNInGerman) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    auto f = MakeRegisteredFrame<TGFRM_WellText>(Text(), nullptr, "TGFRM_WellText", Host);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->CBDepthAbs->text(), language == gstr_german ? QStringLiteral("auf NN") : QStringLiteral("to sea level"));
    EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("TGFRM_WellText_") + QLatin1String(suffix)).isEmpty());
  }
  UserLanguage = gstr_english;
}

TEST_F(WellTextFrames, WellText) {
  TGClass_WellTextOptions* o = Text()->WellTextOptions();
  o->SetAbsoluteDepth(true);
  auto f = MakeRegisteredFrame<TGFRM_WellText>(Text(), nullptr, "TGFRM_WellText", Host);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->RBAlignAuto->isChecked());
  EXPECT_EQ(f->FontFrame->GetPropertyClassObject(), Text()->Schriftart());
  EXPECT_EQ(f->FontFrame->objectName(), QStringLiteral("SubFrameFont"));
  EXPECT_TRUE(f->CBAngle->isEnabled());
  EXPECT_FALSE(f->CBAngle->isChecked());
  f->CBDepth->click();
  EXPECT_FALSE(o->DrawDepth());
  EXPECT_FALSE(f->CBDepthAbs->isEnabled());
  EXPECT_FALSE(f->CBAngle->isEnabled());
  EXPECT_TRUE(o->AbsoluteDepth());
  f->RBBottom->click();
  EXPECT_EQ(o->DepthAlign(), da_Bottom);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 203}));

  element->Scale->SetUseAngleInGraphic(true);
  o->SetDrawDepth(true);
  f->SetupEdits();
  EXPECT_TRUE(f->CBAngle->isChecked());
  EXPECT_FALSE(f->CBAngle->isEnabled());
  EXPECT_FALSE(o->UseObjectAngle());
}

// The filter text has its text-tag group disabled, the other four enabled; "Standard" replaces a
// user macro by the element's default one (empty without a loaded object).
TEST_F(WellTextFrames, TableTexts) {
  struct TCase {
    TGClass_WellTableText* Text;
    bool Tag;
  };
  const TCase cases[] = {{Text()->TextBorehole(), true},   {Text()->TextBackfill(), true},
                         {Text()->TextWellDesign(), true}, {Text()->TextSpecial(), true},
                         {Text()->TextFilter(), false}};
  for (const TCase& c : cases) {
    auto f = MakeRegisteredFrame<TGFRM_WellTableText>(c.Text, nullptr, "TGFRM_WellTableText", Host);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GBAlign->isEnabled(), c.Tag) << c.Text->TabType();
    EXPECT_EQ(f->RBARand->isEnabled(), c.Tag) << c.Text->TabType();
  }
  TGClass_WellTableText* t = Text()->TextSpecial();
  t->SetTextType(wtmt_user);
  t->SetTextMacro(QStringLiteral("$MINE$"));
  auto f = MakeRegisteredFrame<TGFRM_WellTableText>(t, nullptr, "TGFRM_WellTableText", Host);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->TextMemo->isEnabled());
  f->RBARand->click();
  EXPECT_EQ(t->TickAlign(), 2);
  f->RBAMitte->click();
  EXPECT_EQ(t->TickAlign(), 1);
  f->RBDefault->click();
  EXPECT_EQ(t->TextType(), wtmt_default);
  EXPECT_TRUE(t->TextMacro().isEmpty());
  EXPECT_FALSE(f->TextMemo->isEnabled());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
}

// The help picture of the well text shows the help text "Automatic" in its standard list, which
// no object filled.
TEST_F(WellTextFrames, HelpPictureShowsTheAutomaticStandard) {
  TGFRM_WellText frame(nullptr);
  frame.SetHelpCtrlClassMode(true);
  EXPECT_EQ(frame.CBL_TRC->currentText(), ResStr(1038));
  EXPECT_TRUE(frame.LBSelNorm->text().isEmpty());
  EXPECT_TRUE(frame.CBDepth->isChecked());
  EXPECT_TRUE(frame.CBData->isChecked());
  frame.resize(frame.FramePanel->size());
  EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("TGFRM_WellText_Help")).isEmpty());
}
