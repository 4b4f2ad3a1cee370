// The legend frames: a legend's source element only through the link dialog, its spacings and
// width in tenths of a millimetre and the break-up question; symbol sizes in tenths of a millimetre and the text side chosen also by
// its label; a value range whose bounds enable their values, with the sign sub-frame.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

#include "ElementFrameTestSupport.h"
#include "SignLibraryTestSupport.h"
#include "base/FakeDialogs.h"
#include "StoredFormFrames.h"
#include "frames/elements/FRM_LegendFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "frames/elements/FRM_SignFrames.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "graphics/primitives/TG_Sign.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// The tests here work on objects of their own without a graphic around them. Libraries holds a
// sign library folder named SGN for the length of one test.
class LegendFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Libraries = std::make_unique<TSignLibraryFolder>(QStringLiteral("SGN"));
  }
  // TearDown runs after the locals of the test body are gone, so no frame built there outlives the
  // library folder.
  void TearDown() override { Libraries.reset(); }
  std::unique_ptr<TSignLibraryFolder> Libraries;
  TFrameHost Host;
};

TEST_F(LegendFrames, SymbolSizeAndTextSide) {
  auto s = TGClass_LegendItemStructure::CreateRoot();
  LoadFormFixture(*s, QStringLiteral("TGClass_LegendItemStructure"));
  // The bytes are taken after loading and compared after the frame is built: filling the edits
  // must not write anything back, not even a rounded value.
  const QByteArray before = s->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_LegendItemStructure>(s.get(), nullptr, "TGFRM_LegendItemStructure", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(s->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LegendItemStructure")).isEmpty());
  // The edit shows millimetres and the object stores tenths: 12.3 mm becomes 123. The text is made
  // with QLocale so that its decimal sign fits the edit.
  Type(frame->EDWideX, QLocale().toString(12.3, 'f', 1));
  EXPECT_EQ(s->SymbolWidth(), 123);
  Type(frame->EDWideY, QStringLiteral("900"));
  EXPECT_EQ(s->SymbolHeight(), 5000) << "held to 500 mm";
  const struct {
    TQuarloLabel* label;
    int align;
  } rows[] = {{frame->LB_Top, 2}, {frame->LB_Left, 0}, {frame->LB_Bottom, 3}, {frame->LB_Right, 1}};
  // The labels choose the side too: a left button release alone, sent to the label, stores its
  // number, such as 2 for the top, without a press before it.
  for (const auto& r : rows) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(r.label, &release);
    EXPECT_EQ(s->TextAlign(), r.align);
  }
  // Two typed sizes and four labels make six codes.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 202, 202, 202, 202}));
  s->SetTextAlign(2);
  frame->SetupEdits();
  EXPECT_TRUE(frame->RB_Top->isChecked());
  EXPECT_EQ(frame->EDWideX->text(), QLocale().toString(12.3, 'f', 1));
}

TEST_F(LegendFrames, RangeBoundsEnableTheirValuesAndTheSignIsEdited) {
  auto item = TGClass_RangeLegendItem::CreateRoot();
  LoadFormFixture(*item, QStringLiteral("TGClass_RangeLegendItem"));
  // Done before the bytes are taken, so that the comparison covers the change and the lower value
  // starts without a bound and disabled.
  item->SetMinState(trltc_no);
  const QByteArray before = item->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_RangeLegendItem>(item.get(), nullptr, "TGFRM_RangeLegendItem", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(item->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->SignFrame->objectName(), QStringLiteral("SubFrameSign"));
  // The sub-frame works on the sign of the item itself, not on a copy, so its edits reach the item
  // directly.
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
  // expandedTo takes the larger of hint and current size in each direction, so the frame grows to
  // hold its sub-frame but does not shrink.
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
  // 99 fits no entry of the standard list. It is set before the bytes are taken, so the comparison
  // shows that displaying entry 0 for it does not overwrite it.
  m->SetTranslation(99);
  const QByteArray before = m->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_LegendMacro>(m.get(), nullptr, "TGFRM_LegendMacro", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(m->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->EDLegend->text(), m->Macro());
  EXPECT_EQ(frame->CBL_TRC->currentIndex(), 0) << "an unknown standard shows the automatic entry";
  {
    // EDLegend opens its editor on entry, so a dialog here would mean that merely showing the
    // frame entered the edit. The block ends this answer before the next one is set.
    TModalAnswer none([](QDialog&) -> int {
      ADD_FAILURE() << "showing the frame opened a dialog";
      return 0;
    });
    frame->show();
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LegendMacro")).isEmpty());
  }
  {
    TModalAnswer cancel([](QDialog& d) { return ClickCancel(d); });
    frame->EDLegendEnter();
  }
  EXPECT_EQ(m->SaveQuarloClassToBytes(), before) << "a cancelled editor changes nothing";
  EXPECT_TRUE(Host.Codes().isEmpty());
  // Entry 0 is already current, so the change handler is called directly: it writes 0 over the 99
  // and posts 203. Until then the unknown number stays stored.
  frame->CBL_TRCChange();
  EXPECT_EQ(m->Translation(), 0);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

// The legend macro opens its editor once for the user's click, Tab or Backtab, after the focus
// event; the focus coming back from the closed editor, from a window activated again or moved
// by the program opens none.
TEST_F(LegendMacroFrame, TheMacroOpensOnTheUsersFocusOnly) {
  auto m = TGClass_LegendMacro::CreateRoot();
  LoadFormFixture(*m, QStringLiteral("TGClass_LegendMacro"));
  const QByteArray before = m->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_LegendMacro>(m.get(), nullptr, "TGFRM_LegendMacro", Host);
  ASSERT_TRUE(frame);
  ExpectDialogOnUsersFocusOnly(frame->EDLegend);
  EXPECT_EQ(m->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

}  // namespace

namespace {

// The options of a legend element, and the answer of the element-link dialog.
class LegendOptionsFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    // The legend is a root of its own and its options are part of it; the frames are attached to
    // the options, not to the legend.
    legend = TGClass_DrawGraphicLegend::CreateRoot();
  }
  std::unique_ptr<TGFRM_LegendOptions> Frame() {
    return MakeRegisteredFrame<TGFRM_LegendOptions>(legend->Options(), nullptr, "TGFRM_LegendOptions", Host);
  }
  // Answers every link dialog with Name typed (nullptr: cancel); the number shown.
  template <class F>
  int WithLinkAnswer(const char* Name, F Action) {
    // The answer exists only while Action runs, so each call counts its own dialogs: 1 for one
    // link dialog, 0 when the action opened none. The dialog is modal, so it is finished when
    // Action returns.
    int shown = 0;
    TModalAnswer answer([&](QDialog& d) {
      ++shown;
      auto& dlg = static_cast<TFRM_DLG_GraphicObjectLink&>(d);
      EXPECT_EQ(dlg.LBHint->text(), ResStr(3096) + u':');
      if (!Name) return int(mrCancel);
      // Typed into the edit of the box, so Name does not have to be one of its entries.
      dlg.CBLinkTo->setEditText(QString::fromUtf8(Name));
      ClickOK(dlg);
      return d.result();
    });
    Action();
    return shown;
  }
  // Sends the key press straight to the widget, so it needs neither a shown window nor the focus.
  static void Key(QWidget* W, Qt::Key K, const QString& Text) {
    QKeyEvent press(QEvent::KeyPress, K, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(W, &press);
  }
  TQuarloPtr<TGClass_DrawGraphicLegend> legend;
  TFrameHost Host;
};

}  // namespace

TEST_F(LegendOptionsFrame, StoredFormWritesNothing) {
  ExpectStoredFormsWriteNothing(
      *legend, {{[this] { return static_cast<TG_Quarlo*>(legend->Options()); }, "TGClass_LegendOptions",
                 "TGFRM_LegendOptions"}},
      Host);
}

// Millimetres with one decimal over stored tenths, held to each edit's range; the alignment
// buttons and the preset-width switch; every edit posts 202.
TEST_F(LegendOptionsFrame, SpacingsWidthAndAlignmentStored) {
  auto f = Frame();
  ASSERT_TRUE(f);
  TGClass_LegendOptions* o = legend->Options();
  // The text has two decimals although tenths are stored, so the rows also test the rounding:
  // 12.34 mm gives 123, 0.25 mm is 2.5 tenths and gives 2, 1.05 mm is 10.5 and gives 10. A half
  // does not go up here.
  const auto mm = [](double V) { return QLocale().toString(V, 'f', 2); };
  struct Row {
    TQuarloSpinEdit* Edit;
    QString Typed;
    std::function<qint32()> Stored;
    qint32 Expected;
  };
  // The limits differ: 900 mm of border is held at 500 mm (5000), a width of 5 mm is raised to 10
  // mm (100) and one of 9999 mm is held at 5000 mm (50000).
  const Row rows[] = {
      {f->EDWideX, mm(12.34), [o] { return o->ElementSpaceX(); }, 123},
      {f->EDWideY, mm(0.25), [o] { return o->ElementSpaceY(); }, 2},
      {f->EDRandX, QStringLiteral("900"), [o] { return o->BorderSpaceX(); }, 5000},
      {f->EDRandY, mm(1.05), [o] { return o->BorderSpaceY(); }, 10},
      {f->EDFWidth, mm(12.34), [o] { return qint32(o->FixedWidth()); }, 123},
      {f->EDFWidth, QStringLiteral("5"), [o] { return qint32(o->FixedWidth()); }, 100},
      {f->EDFWidth, QStringLiteral("9999"), [o] { return qint32(o->FixedWidth()); }, 50000},
  };
  for (const Row& r : rows) {
    Type(r.Edit, r.Typed);
    EXPECT_EQ(r.Stored(), r.Expected) << r.Edit->objectName().toStdString() << " " << r.Typed.toStdString();
  }
  const std::pair<TQuarloRadioButton*, int> aligns[] = {{f->RB3, 2}, {f->RB1, 0}, {f->RB2, 1}};
  for (auto [button, align] : aligns) {
    button->click();
    EXPECT_EQ(o->Align(), align);
  }
  const bool was = o->UseFixedWidth();
  f->CBFixedWidth->click();
  EXPECT_NE(o->UseFixedWidth(), was);
  // Seven typed rows, three alignment buttons and the width switch: 7 + 4 = 11 codes, held values
  // included.
  EXPECT_EQ(Host.Codes(), QList<qint64>(qsizetype(std::size(rows) + 4), 202));
  Host.Clear();
  o->SetFixedWidth(123);
  o->SetAlign(3);
  f->SetupEdits();
  EXPECT_EQ(f->EDFWidth->text(), QLocale().toString(12.3, 'f', 1));
  EXPECT_FALSE(f->RB1->isChecked() || f->RB2->isChecked() || f->RB3->isChecked()) << "no button for 3";
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// The first keystroke opens the link dialog; cancelled, the edit shows the stored name again;
// "Object frame" stores "%ObjectFrameLegend" and shows as "Object frame"; a name is stored
// without trailing blanks.
TEST_F(LegendOptionsFrame, SourceElementOnlyThroughTheLinkDialog) {
  TGClass_LegendOptions* o = legend->Options();
  o->SetSourceElementName(QStringLiteral("Chart 1"));
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(WithLinkAnswer(nullptr, [&] { Key(f->EDLinkTo, Qt::Key_X, QStringLiteral("x")); }), 1);
  EXPECT_EQ(f->EDLinkTo->text(), QStringLiteral("Chart 1"));
  // The trailing blank is cut before comparing, so the name counts as unchanged and nothing is
  // posted.
  EXPECT_EQ(WithLinkAnswer("Chart 1 ", [&] { f->EDLinkTo->DoButtonClick(); }), 1);
  EXPECT_EQ(o->SourceElementName(), QStringLiteral("Chart 1"));
  EXPECT_TRUE(Host.Codes().isEmpty()) << "cancelled or unchanged: nothing posted";
  EXPECT_EQ(WithLinkAnswer("Object frame", [&] { Key(f->EDLinkTo, Qt::Key_O, QStringLiteral("o")); }), 1);
  EXPECT_EQ(o->SourceElementName(), QStringLiteral("%ObjectFrameLegend"));
  EXPECT_EQ(f->EDLinkTo->text(), ResStr(1032));
  EXPECT_EQ(WithLinkAnswer("Log 2  ", [&] { f->EDLinkTo->DoButtonClick(); }), 1);
  EXPECT_EQ(o->SourceElementName(), QStringLiteral("Log 2"));
  EXPECT_EQ(f->EDLinkTo->text(), QStringLiteral("Log 2"));
  // Four dialogs were answered since the frame was built, but only the two that changed the stored
  // name posted 202.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202}));
  // The other direction: the stored special name is turned into the displayed words again when the
  // frame is filled.
  o->SetSourceElementName(QStringLiteral("%ObjectFrameLegend"));
  f->SetupEdits();
  EXPECT_EQ(f->EDLinkTo->text(), ResStr(1032));
  f->show();
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("TGFRM_LegendOptions")).isEmpty());
}

// Legend options outside a graphic element open no dialog; inside a cross-section scene the
// source panel is hidden.
TEST_F(LegendOptionsFrame, NoElementNoDialogASceneHidesTheSource) {
  TQuarloPtr<TGClass_SectionScene> scene = TGClass_SectionScene::CreateRoot();
  scene->PrepareScene(QLOT_DrawGraphicLegend, ssot_user);
  auto* sceneLegend = QuarloDynCast<TGClass_GraphicLegend>(scene->SceneObject());
  ASSERT_TRUE(sceneLegend && sceneLegend->LegendOptions());
  auto f = MakeRegisteredFrame<TGFRM_LegendOptions>(sceneLegend->LegendOptions(), nullptr, "TGFRM_LegendOptions",
                                                    Host);
  ASSERT_TRUE(f);
  // isHidden tells whether the panel itself was hidden; isVisible would be false for any panel in
  // a frame that has not been shown.
  EXPECT_TRUE(f->PNLink->isHidden());
  // The button is triggered in code although its panel is hidden, so the frame itself has to hold
  // the dialog back.
  EXPECT_EQ(WithLinkAnswer("Log 2", [&] { f->EDLinkTo->DoButtonClick(); }), 0);
  EXPECT_TRUE(sceneLegend->LegendOptions()->SourceElementName().isEmpty());
  auto own = Frame();
  ASSERT_TRUE(own);
  EXPECT_FALSE(own->PNLink->isHidden());
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// Breaking the legend up asks first (No by default); only Yes posts 266, and nothing changes.
TEST_F(LegendOptionsFrame, BreakUpAsksAndLeavesTheWorkToTheReceiver) {
  auto f = Frame();
  ASSERT_TRUE(f);
  TFakeDialogs boxes;
  const QByteArray before = legend->SaveQuarloClassToBytes();
  // The answers are used up in order: No for the first click, Yes for the second.
  boxes.MessageAnswers = {mrNo, mrYes};
  f->BtBreakOff->click();
  EXPECT_TRUE(Host.Codes().isEmpty());
  f->BtBreakOff->click();
  EXPECT_EQ(Host.Codes(), (QList<qint64>{266}));
  ASSERT_EQ(boxes.Messages.size(), 2);
  EXPECT_EQ(boxes.Messages[0].Caption, ResStr(2693));
  EXPECT_EQ(boxes.Messages[0].DefaultResult(), mrNo);
  EXPECT_TRUE(boxes.Messages[0].Text.simplified().endsWith(ResStr(5839).simplified()));
  EXPECT_EQ(legend->SaveQuarloClassToBytes(), before);
}
