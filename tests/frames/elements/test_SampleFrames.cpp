// The frames of the sample column element: found through the registry, filled from stored
// forms without writing, each edit stored with its change code; the default sample-type field,
// the multi-object controls, the drawing type, the text alignment and the text macro.
#include <gtest/gtest.h>

#include <functional>

#include "../../objects/ObjectFixture.h"
#include "ElementFrameTestSupport.h"
#include "StoredFormFrames.h"
#include "base/FormatSettings.h"
#include "frames/elements/FRM_SampleFrames.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// A sample column whose data object is Object (for every object number).
class TGClass_SampleTestElement : public TGClass_DrawSamples {
  QUARLO_CLASS(TGClass_SampleTestElement, TGClass_DrawSamples)
 public:
  TG_Quarlo* DATA_GetObject(qint32) override { return Object; }
  TG_Quarlo* Object = nullptr;

 protected:
  TGClass_SampleTestElement() = default;
};

class SampleFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    RegisterQuarloClassTable({{TGClass_SampleTestElement::StaticClass(), QuarloNoForms, 60730}});
    element = TGClass_SampleTestElement::CreateRoot();
  }
  TGClass_Samples* Params() { return element->SampleParams(); }
  // A location with a sample table whose fifth field is the sample type.
  void LoadLocation() {
    location = objectfixture::MakeObject(
        QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}},
                              {"SAMPLES", 9, {"LOCID", "RECID", "INVID", "KIND", "DEPTH:N", "TYPE", "NOTE"}, "PRB"}});
    location->TABLES_FindDataStructure(QStringLiteral("SAMPLES"))->FieldDefs()->Field(5)->SetIsMesParamOffset(true);
    element->Object = location.get();
  }
  TQuarloPtr<TGClass_SampleTestElement> element;
  TQuarloPtr<TGClass_QuarloObject> location;
  TFrameHost Host;
};

}  // namespace

// Each frame filled from the stored form of its class writes and posts nothing.
TEST_F(SampleFrames, FilledFromTheirStoredFormsWriteNothing) {
  ExpectStoredFormsWriteNothing(*element, {
      {[this] { return Params()->GetSampleSourceOptions(); }, "TGClass_SampleSourceOptions", "TGFRM_SampleSourceOptions"},
      {[this] { return Params()->GetSampleDrawType(); }, "TGClass_SampleDrawType", "TGFRM_SampleDrawType"},
      {[this] { return Params()->GetSampleDrawType()->GetSampleGraphicOptions(); }, "TGClass_SampleGraphicOptions",
       "TGFRM_SampleGraphicOptions"},
      {[this] { return Params()->GetSampleText(); }, "TGClass_SampleText", "TGFRM_SampleText"},
      {[this] { return Params()->GetSampleText()->GetSampleTextMacro(); }, "TGClass_SampleTextMacro",
       "TGFRM_SampleTextMacro"},
  }, Host);
}

// The default sample-type field typed in another case stores an empty field; outside a
// multi-object frame the object number is disabled; the edits post 203.
TEST_F(SampleFrames, SourceOptions) {
  LoadLocation();
  TGClass_SampleSourceOptions* o = Params()->GetSampleSourceOptions();
  auto f = MakeRegisteredFrame<TGFRM_SampleSourceOptions>(o, nullptr, "TGFRM_SampleSourceOptions", Host);
  ASSERT_TRUE(f);
  ASSERT_FALSE(f->DefPrbSignField.isEmpty());
  // The two underlined headings are labels with a colon like the others.
  EXPECT_EQ(f->LBSed->text(), ResStrColon(3185));
  EXPECT_EQ(f->LBSam->text(), ResStrColon(6223));
  EXPECT_EQ(f->CBFields->currentText(), f->DefPrbSignField);
  EXPECT_TRUE(Host.Codes().isEmpty());
  f->CBFields->setCurrentText(QStringLiteral("NOTE"));
  EXPECT_EQ(o->ProbenartenField(), QStringLiteral("NOTE"));
  f->CBFields->setCurrentText(f->DefPrbSignField.toLower());
  EXPECT_TRUE(o->ProbenartenField().isEmpty());
  EXPECT_FALSE(f->GBMultiFrame->isEnabled());
  EXPECT_FALSE(f->EDIndex->isEnabled());
  f->EDArten->setText(QStringLiteral("KB,SP"));
  EXPECT_EQ(o->Probenarten(), QStringLiteral("KB,SP"));
  f->RBEx->click();
  EXPECT_TRUE(o->ProbenartenExl());
  f->CBSampleBeg->setCurrentText(QStringLiteral("DEPTH"));
  EXPECT_EQ(o->SampleBeginField(), QStringLiteral("DEPTH"));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203, 203}));
}

// Graphic or table: the stored type, the tree rebuilt, code 202.
TEST_F(SampleFrames, DrawType) {
  TGClass_SampleDrawType* d = Params()->GetSampleDrawType();
  auto f = MakeRegisteredFrame<TGFRM_SampleDrawType>(d, nullptr, "TGFRM_SampleDrawType", Host);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->RBGraphic->isChecked());
  f->RBTable->click();
  EXPECT_EQ(d->DrawType(), dsmpdt_table);
  f->CBAutoX->click();
  EXPECT_TRUE(d->AutoXWide());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202}));
}

// Alignment 0, which the frame never writes, shows "bottom"; the buttons store 1 to 3.
TEST_F(SampleFrames, TextAlignmentAndStandard) {
  TGClass_SampleText* t = Params()->GetSampleText();
  t->GetSampleTextOptions()->SetTextAlignTRC(0);
  auto f = MakeRegisteredFrame<TGFRM_SampleText>(t, nullptr, "TGFRM_SampleText", Host);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->RBBottom->isChecked());
  EXPECT_EQ(t->GetSampleTextOptions()->TextAlignTRC(), 0);
  EXPECT_EQ(f->CBL_TRC->currentIndex(), 0) << "the automatic entry";
  EXPECT_TRUE(f->LBSelNorm->text().isEmpty()) << "no loaded object";
  f->RBTop->click();
  EXPECT_EQ(t->GetSampleTextOptions()->TextAlignTRC(), 1);
  f->RBCenter->click();
  EXPECT_EQ(t->GetSampleTextOptions()->TextAlignTRC(), 2);
  f->CBOverlapp->click();
  EXPECT_TRUE(t->GetSampleTextOptions()->AllowOverlapping());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 201}));
}

// "Standard" replaces the user's macro by the element's default one (empty without a loaded
// object) and disables the memo; the memo stores its text with single CR line ends.
TEST_F(SampleFrames, TextMacro) {
  TGClass_SampleTextMacro* m = Params()->GetSampleText()->GetSampleTextMacro();
  m->SetTextType(dstmt_user);
  m->SetTextMacro(QStringLiteral("$A$"));
  auto f = MakeRegisteredFrame<TGFRM_SampleTextMacro>(m, nullptr, "TGFRM_SampleTextMacro", Host);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->RBUser->isChecked());
  EXPECT_TRUE(f->TextMemo->isEnabled());
  f->TextMemo->setPlainText(QStringLiteral("$A$\n$B$  \n"));
  EXPECT_EQ(m->GetTextMacro(), QStringLiteral("$A$\r$B$"));
  f->RBDefault->click();
  EXPECT_EQ(m->TextType(), dstmt_default);
  EXPECT_TRUE(m->GetTextMacro().isEmpty());
  EXPECT_FALSE(f->TextMemo->isEnabled());
  EXPECT_FALSE(f->BTCreate->isEnabled());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
}

// A box width of 2.5 mm is stored as 25 and shown as 2.5 again; a width above 100 mm stores
// 1000; "Interval" disables the height and the position buttons; the default sign field in
// another case stores an empty field.
TEST_F(SampleFrames, GraphicOptions) {
  LoadLocation();
  TGClass_SampleGraphicOptions* o = Params()->GetSampleDrawType()->GetSampleGraphicOptions();
  TGClass_SampleGraphic* g = o->GetSampleGraphic();
  auto f = MakeRegisteredFrame<TGFRM_SampleGraphicOptions>(o, nullptr, "TGFRM_SampleGraphicOptions", Host);
  ASSERT_TRUE(f);
  EXPECT_TRUE(Host.Codes().isEmpty());
  Type(f->EdWidth, QStringLiteral("2.5").replace(u'.', FormatSettings().DecimalSeparator));
  EXPECT_EQ(g->RectangleWidth(), 25);
  f->SetupEdits();
  EXPECT_DOUBLE_EQ(f->EdWidth->Value(), 2.5);
  Type(f->EdWidth, QStringLiteral("140"));
  EXPECT_EQ(g->RectangleWidth(), 1000);
  EXPECT_TRUE(f->EDHeight->isEnabled());
  f->CBIntv->click();
  EXPECT_TRUE(g->UseIntervallHeight());
  EXPECT_FALSE(f->EDHeight->isEnabled());
  EXPECT_FALSE(f->RBTop->isEnabled());
  ASSERT_FALSE(f->DefPrbSignField.isEmpty());
  f->CBFields->setCurrentText(QStringLiteral("NOTE"));
  EXPECT_EQ(g->SymbolField(), QStringLiteral("NOTE"));
  f->CBFields->setCurrentText(f->DefPrbSignField.toLower());
  EXPECT_TRUE(g->SymbolField().isEmpty());
  f->CBDrawColors->click();
  EXPECT_FALSE(g->DrawColors());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 202, 203, 203, 201}));
}

// The help pictures of the two frames with a standard list show the help text "Automatic" in
// the list, which no object filled.
TEST_F(SampleFrames, HelpPicturesShowTheAutomaticStandard) {
  TGFRM_SampleGraphicOptions graphic(nullptr);
  graphic.SetHelpCtrlClassMode(true);
  EXPECT_EQ(graphic.CBL_TRC->currentText(), ResStr(1038));
  EXPECT_TRUE(graphic.LBSelNorm->text().isEmpty());
  EXPECT_TRUE(graphic.RBCenter->isChecked());
  TGFRM_SampleText text(nullptr);
  text.SetHelpCtrlClassMode(true);
  EXPECT_EQ(text.CBL_TRC->currentText(), ResStr(1038));
  EXPECT_TRUE(text.RBBottom->isChecked());
  graphic.resize(graphic.FramePanel->size());
  EXPECT_FALSE(SaveTestPicture(graphic, QStringLiteral("TGFRM_SampleGraphicOptions_Help")).isEmpty());
}
