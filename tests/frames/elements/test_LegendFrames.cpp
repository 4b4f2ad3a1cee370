// The legend frames: symbol sizes in tenths of a millimetre and the text side chosen also by
// its label; a value range whose bounds enable their values, with the sign sub-frame.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "ElementFrameTestSupport.h"
#include "SignLibraryTestSupport.h"
#include "base/FakeDialogs.h"
#include "frames/elements/FRM_LegendFrames.h"
#include "frames/elements/FRM_SignFrames.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "graphics/primitives/TG_Sign.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

class LegendFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Libraries = std::make_unique<TSignLibraryFolder>(QStringLiteral("SGN"));
  }
  void TearDown() override { Libraries.reset(); }
  std::unique_ptr<TSignLibraryFolder> Libraries;
  TFrameHost Host;
};

TEST_F(LegendFrames, SymbolSizeAndTextSide) {
  auto s = TGClass_LegendItemStructure::CreateRoot();
  LoadFormFixture(*s, QStringLiteral("TGClass_LegendItemStructure"));
  const QByteArray before = s->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_LegendItemStructure>(s.get(), nullptr, "TGFRM_LegendItemStructure", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(s->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LegendItemStructure")).isEmpty());
  Type(frame->EDWideX, QLocale().toString(12.3, 'f', 1));
  EXPECT_EQ(s->SymbolWidth(), 123);
  Type(frame->EDWideY, QStringLiteral("900"));
  EXPECT_EQ(s->SymbolHeight(), 5000) << "held to 500 mm";
  const struct {
    TQuarloLabel* label;
    int align;
  } rows[] = {{frame->LB_Top, 2}, {frame->LB_Left, 0}, {frame->LB_Bottom, 3}, {frame->LB_Right, 1}};
  for (const auto& r : rows) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(r.label, &release);
    EXPECT_EQ(s->TextAlign(), r.align);
  }
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 202, 202, 202, 202}));
  s->SetTextAlign(2);
  frame->SetupEdits();
  EXPECT_TRUE(frame->RB_Top->isChecked());
  EXPECT_EQ(frame->EDWideX->text(), QLocale().toString(12.3, 'f', 1));
}

TEST_F(LegendFrames, RangeBoundsEnableTheirValuesAndTheSignIsEdited) {
  auto item = TGClass_RangeLegendItem::CreateRoot();
  LoadFormFixture(*item, QStringLiteral("TGClass_RangeLegendItem"));
  item->SetMinState(trltc_no);
  const QByteArray before = item->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_RangeLegendItem>(item.get(), nullptr, "TGFRM_RangeLegendItem", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(item->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->SignFrame->objectName(), QStringLiteral("SubFrameSign"));
  EXPECT_EQ(frame->SignFrame->GetPropertyClassObject(), item->Sign());
  EXPECT_TRUE(frame->RBMinNo->isChecked());
  EXPECT_FALSE(frame->EDMinValue->isEnabled());
  frame->RBMinE->click();
  EXPECT_EQ(item->MinState(), trltc_Equal);
  EXPECT_TRUE(frame->EDMinValue->isEnabled());
  Type(frame->EDMinValue, QLocale().toString(2.5, 'f', 2));
  EXPECT_DOUBLE_EQ(item->MinValue(), 2.5);
  frame->RBMaxNo->click();
  EXPECT_EQ(item->MaxState(), trltc_no);
  EXPECT_FALSE(frame->EDMaxValue->isEnabled());
  EXPECT_TRUE(Host.Codes().isEmpty()) << "the range posts no change code";
  frame->resize(frame->sizeHint().expandedTo(frame->size()));
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_RangeLegendItem")).isEmpty());
}

}  // namespace

namespace {

class LegendMacroFrame : public ::testing::Test {
 protected:
  void SetUp() override { PrepareElementFrameTests(); }
  TFrameHost Host;
  TFakeDialogs Boxes;
};

TEST_F(LegendMacroFrame, TheEditorStoresOnOkOnlyTheAutomaticStandardWritesZero) {
  auto m = TGClass_LegendMacro::CreateRoot();
  LoadFormFixture(*m, QStringLiteral("TGClass_LegendMacro"));
  m->SetTranslation(99);
  const QByteArray before = m->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_LegendMacro>(m.get(), nullptr, "TGFRM_LegendMacro", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(m->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->EDLegend->text(), m->Macro());
  EXPECT_EQ(frame->CBL_TRC->currentIndex(), 0) << "an unknown standard shows the automatic entry";
  {
    TModalAnswer none([](QDialog&) -> int {
      ADD_FAILURE() << "showing the frame opened a dialog";
      return 0;
    });
    frame->show();
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LegendMacro")).isEmpty());
  }
  {
    TModalAnswer cancel([](QDialog&) { return 0; });
    frame->EDLegendEnter();
  }
  EXPECT_EQ(m->SaveQuarloClassToBytes(), before) << "a cancelled editor changes nothing";
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->CBL_TRCChange();
  EXPECT_EQ(m->Translation(), 0);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

}  // namespace
