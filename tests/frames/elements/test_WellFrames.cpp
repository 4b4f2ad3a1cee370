// The frames of the well construction element: found through the registry, filled from stored
// forms without writing, each edit stored with its change code; the version list, the fill
// pattern thickness, the borehole switches, the line width and the horizontal scale.
#include <gtest/gtest.h>

#include <functional>

#include "ElementFrameTestSupport.h"
#include "StoredFormFrames.h"
#include "base/FormatSettings.h"
#include "frames/elements/FRM_LineFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/elements/FRM_WellFrames.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/columns/well/TG_WellParams.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

class WellFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    element = TGClass_DrawWell::CreateRoot();
  }
  TGClass_Well* Params() { return element->WellParams(); }
  TQuarloPtr<TGClass_DrawWell> element;
  TFrameHost Host;
};

}  // namespace

// Each frame filled from the stored form of its class writes and posts nothing.
TEST_F(WellFrames, FilledFromTheirStoredFormsWriteNothing) {
  ExpectStoredFormsWriteNothing(*element, {
      {[this] { return Params()->WellSourceOptions(); }, "TGClass_WellSourceOptions", "TGFRM_WellDataSource"},
      {[this] { return Params()->WellGraphicOptions(); }, "TGClass_WellGraphicOptions", "TGFRM_WellGraphic"},
      {[this] { return Params()->WellGraphicOptions()->Lines(); }, "TGClass_WellGraphicLines",
       "TGFRM_WellGraphicLines"},
      {[this] { return Params()->WellHorScale(); }, "TGClass_WellHorScale", "TGFRM_WellHorScale"},
  }, Host);
  EXPECT_NE(ElementFrameClassByName(QStringLiteral("TGFRM_BasicLineWide")), nullptr);
}

// Without versions only the automatic entry: it stores an empty name and -1; a stored number no
// entry carries shows an empty box; a typed "name [7]" stores the name and 7.
TEST_F(WellFrames, DataSourceVersions) {
  TGClass_WellSourceOptions* o = Params()->WellSourceOptions();
  o->SetWellSource_Intv(5);
  o->SetWellSource_VersionName(QStringLiteral("Old"));
  auto f = MakeRegisteredFrame<TGFRM_WellDataSource>(o, nullptr, "TGFRM_WellDataSource", Host);
  ASSERT_TRUE(f);
  EXPECT_TRUE(Host.Codes().isEmpty());
  ASSERT_EQ(f->CBSources->count(), 1);
  EXPECT_TRUE(f->CBSources->currentText().isEmpty());
  EXPECT_EQ(f->CBSources->currentIndex(), -1);
  EXPECT_FALSE(f->EDIndex->isEnabled());
  f->CBSources->setCurrentIndex(0);
  EXPECT_TRUE(o->WellSource_VersionName().isEmpty());
  EXPECT_EQ(o->WellSource_Intv(), -1);
  f->CBSources->setEditText(QStringLiteral("Rebuilt 2020  [7]"));
  EXPECT_EQ(o->WellSource_VersionName(), QStringLiteral("Rebuilt 2020"));
  EXPECT_EQ(o->WellSource_Intv(), 7);
  f->CBSources->setEditText(QStringLiteral("Rebuilt [x]"));
  EXPECT_EQ(o->WellSource_Intv(), -1);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
}

// A fill-pattern thickness of 1 stores 0; "Draw borehole" off disables "Line type from
// dictionary" and keeps its value.
TEST_F(WellFrames, Graphic) {
  TGClass_WellGraphicOptions* o = Params()->WellGraphicOptions();
  o->SetUseBLCODE(true);
  o->SetSignPenWidth(3);
  auto f = MakeRegisteredFrame<TGFRM_WellGraphic>(o, nullptr, "TGFRM_WellGraphic", Host);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EdWidth->IntValue(), 4);
  Type(f->EdWidth, QStringLiteral("1"));
  EXPECT_EQ(o->SignPenWidth(), 0);
  EXPECT_TRUE(f->cbx_UseBLCODE->isEnabled());
  f->CBDrawBorehole->click();
  EXPECT_FALSE(o->DrawBorehole());
  EXPECT_FALSE(f->cbx_UseBLCODE->isEnabled());
  EXPECT_TRUE(o->UseBLCODE());
  f->CBDrawColors->click();
  EXPECT_FALSE(o->DrawColors());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{293, 203, 201}));
}

// Millimetres enable only the millimetre width, the pixel width keeps its value; the widths are
// stored in hundredths of a millimetre and in pixels minus 1.
TEST_F(WellFrames, LineWidth) {
  TGClass_WellGraphicLines* lines = Params()->WellGraphicOptions()->Lines();
  TGClass_Line* casing = lines->CasingLineOptions();
  casing->SetExtendedPen(false);
  casing->SetWidth(2);
  auto f = MakeRegisteredFrame<TGFRM_WellGraphicLines>(lines, nullptr, "TGFRM_WellGraphicLines", Host);
  ASSERT_TRUE(f);
  TGFRM_BasicLineWide* w = f->SubFrameRLine;
  ASSERT_EQ(w->GetPropertyClassObject(), casing);
  EXPECT_EQ(f->SubFrameBLine->GetPropertyClassObject(), lines->BoreholeLineOptions());
  EXPECT_EQ(f->CenterLine->GetPropertyClassObject(), lines->CenterLineOptions());
  EXPECT_EQ(f->CenterLine->objectName(), QStringLiteral("SubFrameCenterLine"));
  EXPECT_EQ(w->EdWidthPixel->IntValue(), 3);
  EXPECT_FALSE(w->EdWidthHMM->isEnabled());
  w->RBMM->click();
  EXPECT_TRUE(casing->ExtendedPen());
  EXPECT_TRUE(w->EdWidthHMM->isEnabled());
  EXPECT_FALSE(w->EdWidthPixel->isEnabled());
  EXPECT_EQ(casing->Width(), 2);
  Type(w->EdWidthHMM, QStringLiteral("0.35").replace(u'.', FormatSettings().DecimalSeparator));
  EXPECT_EQ(casing->WidthHMM(), 35);
  f->cbx_DrawCenterLine->click();
  EXPECT_TRUE(lines->DrawCenterLine());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201, 201}));
}

// A constant width typed as 12.6 mm stores 130 and shows 13; the scale is disabled meanwhile;
// cancelling the scale dialog keeps the scale.
TEST_F(WellFrames, HorizontalScale) {
  TGClass_WellHorScale* s = Params()->WellHorScale();
  auto f = MakeRegisteredFrame<TGFRM_WellHorScale>(s, nullptr, "TGFRM_WellHorScale", Host);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->REScale->isEnabled());
  f->CBConst->click();
  EXPECT_TRUE(s->UseConstantWide());
  EXPECT_FALSE(f->REScale->isEnabled());
  Type(f->REConstWide, QStringLiteral("12.6").replace(u'.', FormatSettings().DecimalSeparator));
  EXPECT_EQ(s->ConstantWide(), 130);
  f->SetupEdits();
  EXPECT_DOUBLE_EQ(f->REConstWide->Value(), 13);
  Type(f->EdPerc, QStringLiteral("-40"));
  EXPECT_EQ(s->BoreHolePercent(), -40);
  f->CBCenter->click();
  EXPECT_TRUE(s->UseCenterAxis());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{212, 212, 212, 293}));
  Host.Clear();
  int shown = 0;
  TModalAnswer cancel([&shown](QDialog& d) {
    ++shown;
    // Cancelled after a new scale was typed.
    static_cast<TFRM_Dlg_Number&>(d).EDNumber->setText(QStringLiteral("1234"));
    ClickCancel(d);
    return d.result();
  });
  const quint16 scale = s->Scale();
  f->REScaleEnter();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(s->Scale(), scale);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // A scale confirmed in the dialog leaves the parameters saved before the edit, so that the
  // receiver of 212 moves and widens the column round its axis.
  TModalAnswer ok([](QDialog& d) {
    static_cast<TFRM_Dlg_Number&>(d).EDNumber->setText(QStringLiteral("250"));
    return ClickOK(static_cast<TFRM_Dlg_Number&>(d));
  });
  f->REScaleEnter();
  EXPECT_EQ(s->Scale(), 250);
  EXPECT_TRUE(s->ParamsChanged()) << "the parameters before the edit were kept";
  EXPECT_EQ(f->REScale->IntValue(), 250);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{212}));
}

// The scale opens the number dialog once for the user's click, Tab or Backtab, after the focus
// event; the focus coming back from the closed dialog, from a window activated again or moved
// by the program opens none.
TEST_F(WellFrames, TheScaleOpensTheDialogOnTheUsersFocusOnly) {
  TGClass_WellHorScale* s = Params()->WellHorScale();
  auto f = MakeRegisteredFrame<TGFRM_WellHorScale>(s, nullptr, "TGFRM_WellHorScale", Host);
  ASSERT_TRUE(f);
  const quint16 scale = s->Scale();
  ExpectDialogOnUsersFocusOnly(f->REScale);
  EXPECT_EQ(s->Scale(), scale);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// The help pictures of the data source and the graphic show the help text "Automatic" in their
// lists, which no object filled.
TEST_F(WellFrames, HelpPicturesShowTheAutomaticEntry) {
  TGFRM_WellDataSource source(nullptr);
  source.SetHelpCtrlClassMode(true);
  EXPECT_EQ(source.CBSources->currentText(), ResStr(1038));
  TGFRM_WellGraphic graphic(nullptr);
  graphic.SetHelpCtrlClassMode(true);
  EXPECT_EQ(graphic.CBL_TRC->currentText(), ResStr(1038));
  EXPECT_TRUE(graphic.LBSelNorm->text().isEmpty());
  EXPECT_TRUE(graphic.CBDrawBorehole->isChecked());
  graphic.resize(graphic.FramePanel->size());
  EXPECT_FALSE(SaveTestPicture(graphic, QStringLiteral("TGFRM_WellGraphic_Help")).isEmpty());
}
