// The map layout extent frame on a map element: the limit modes and what each keeps, the
// scale from its dialog (and a scale that would need more than 10 m of paper), the rounding
// shown twice, the centre macros, a position refresh, and a frame without a map.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <functional>

#include "frames/elements/CancelAsUser.h"
#include "base/FakeDialogs.h"
#include "base/Quarlo.Dialogs.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_EGIS_MapLayoutExtent.h"
#include "frames/pages/MapFrameTestSupport.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "project/TG_DocumentItem.h"
#include "ui/Quarlo.EditControls.h"

using namespace map_frames_test;

namespace {

// The tests replace the two sides that the extent frame works between. A test element hosts the
// layout and owns the map information, and a fake map print supplies the map's rectangle, unit and
// coordinate system. SetUp joins the two through Info, from which the frame derives scale and
// limits; a test then changes Extent directly or through the frame and compares stored values,
// shown values and posted codes. The codes separate a changed extent, a scale accepted from the
// dialog, and the switch that keeps the scale.
constexpr qint64 PCC_Extent = 202, PCC_Scaled = 291, PCC_NoRecalc = 293;

// The element that shows the map: it owns the layout and its map information.
class TTestMapElement : public TG_Quarlo, public IEGISMapLayoutHost {
  QUARLO_CLASS(TTestMapElement, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Layout, TGClass_EGIS_MapLayout))
 public:
  // The address of the member is handed out, not a copy, so a test can check by pointer that the
  // frame found this very object. It is valid only as long as the element lives.
  TADC_EGISMapInfo* LayoutHostMapInfo() override { return &Info; }
  // The unit is a tenth of a millimetre: 2000 stands for 20 cm. The size equals the layout
  // rectangle set in SetUp, so both describe the same paper.
  QSize LayoutHostElementSize() override { return QSize(2000, 1000); }
  TADC_EGISMapInfo Info;

 protected:
  // The constructor is protected, so tests obtain an element through CreateRoot and hold it in a
  // TQuarloPtr.
  TTestMapElement() = default;
};

// The printable rectangle of the map: 5 km by 2.5 km.
struct TFakeMapPrint : IQuarloEGISMapPrint {
  // The map is twice as wide as high, like the 2000 by 1000 layout, so both directions give one
  // scale: 5000 m on 0.2 m and 2500 m on 0.1 m are each 1:25000. Changing one side alone would
  // break the scale expected in many tests.
  TGIS_Extent GetPrintMapExtent() override { return {3500000, 5500000, 3505000, 5502500}; }
  QString GetMapUnits() override { return QStringLiteral("m"); }
  qint32 GetMapEPSG() override { return 31467; }
};

class MapLayoutExtentFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareMapFrameTests();
    Element = TTestMapElement::CreateRoot();
    // Info is joined to the layout and the map and given its paper size before any frame is made,
    // because a frame reads its scale and limits from there.
    Element->Info.ConnectLayout(Element->Layout());
    Element->Info.ConnectMap(&Print);
    Element->Info.MapLayoutRect = QRect(0, 0, 2000, 1000);  // 20 cm of paper for 5 km: 1:25000
    Extent = Element->Layout()->Extent();
    // With rounding off, the limits are exactly those of the fake map, and the rounding test
    // starts from a known state.
    Extent->SetRoundMapLimits(false);
  }
  void TearDown() override { RunPosted(); }
  // The frame shows Extent as it is at the time of the call, so a test sets modes and values first
  // and calls this afterwards.
  std::unique_ptr<TGFRM_EGIS_MapLayoutExtent> Frame() {
    return MakeMapFrame<TGFRM_EGIS_MapLayoutExtent>(Extent, "TGFRM_EGIS_MapLayoutExtent", Host);
  }
  // Answers the scale dialog with Scale.
  static TModalAnswer ScaleAnswer(double Scale, int* Opened = nullptr) {
    // The returned object has to be kept in a variable while a dialog may open. Opened is captured
    // as a pointer, so the counter must outlive it too. The cast is unchecked and holds only when
    // the dialog that runs is a TGRF_EditReal.
    return TModalAnswer([Scale, Opened](QDialog& d) {
      if (Opened) ++*Opened;
      auto& dlg = static_cast<TGRF_EditReal&>(d);
      dlg.EDReal->SetValue(Scale);
      ClickOK(dlg);
      return d.result();
    });
  }
  // The declaration order matters: members are destroyed in reverse, so Element, whose Info is
  // connected to Print, goes before Print does.
  TFakeMapPrint Print;
  TQuarloPtr<TTestMapElement> Element;
  TGClass_EGIS_MapLayoutExtent* Extent = nullptr;
  TFrameHost Host;
};

TEST_F(MapLayoutExtentFrame, TheScaleLimitsAndStepComeFromTheMap) {
  auto frame = Frame();
  ASSERT_EQ(frame->EGISMapInfo, &Element->Info);
  EXPECT_EQ(frame->REScale->IntValue(), 25000);
  EXPECT_TRUE(frame->RB1->isChecked());
  // isVisibleTo tells whether the panel would show along with its frame, so the result does not
  // depend on the frame being on screen.
  EXPECT_TRUE(frame->PNAutoExtend->isVisibleTo(frame.get()));
  EXPECT_FALSE(frame->PNUserExtend->isVisibleTo(frame.get()));
  // The expected text goes through the formatting function and settings of the program, so the
  // decimal separator of the machine does not matter.
  EXPECT_EQ(frame->LBVXMax->text(), FloatToStrF(3505000, TFloatFormat::ffFixed, 18, 3, FormatSettings()));
  EXPECT_DOUBLE_EQ(frame->REX1->Increment(), 200);
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_MapLayoutExtent")).isEmpty());
}

TEST_F(MapLayoutExtentFrame, BothLimitSwitchesOnShowTheRectangle) {
  // Both switches are set on the object because the radio buttons cannot produce this state:
  // choosing one mode clears the other. When both are on, the user rectangle takes precedence.
  Extent->SetUseUserExtent(true);
  Extent->SetUseUserCenter(true);
  auto frame = Frame();
  EXPECT_TRUE(frame->RB2->isChecked());
  EXPECT_FALSE(frame->RB3->isChecked());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_MapLayoutExtent_Rectangle")).isEmpty());
}

// Switching to the centre fits a rectangle to the map and disables the box for the kept scale.
// Switching back enables the box again but does not discard the rectangle, so a user can return to
// it.
TEST_F(MapLayoutExtentFrame, TheCentredModeFitsTheCentreAndLocksTheKeptScale) {
  auto frame = Frame();
  frame->RB3->click();
  EXPECT_TRUE(Extent->UseUserCenter());
  EXPECT_FALSE(Extent->UseUserExtent());
  EXPECT_FALSE(frame->CBKeep->isEnabled());
  EXPECT_TRUE(frame->PNUserCenter->isVisibleTo(frame.get()));
  const TGIS_Extent centre = Extent->UserCenterExtent();
  EXPECT_GT(centre.XMax, centre.XMin) << "fitted to the map";
  EXPECT_NEAR(frame->REXC->Value(), Extent->CenterX(), 1e-3);
  // The middle of 3500000 and 3505000 is 3502500. The tolerance of one metre leaves room for the
  // fitting, while the line above compares the box with the stored centre much more tightly.
  EXPECT_NEAR(frame->REXC->Value(), 3502500, 1);
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_MapLayoutExtent_Centre")).isEmpty());
  frame->RB1->click();
  EXPECT_FALSE(Extent->UseUserCenter());
  EXPECT_TRUE(frame->CBKeep->isEnabled());
  EXPECT_EQ(Extent->UserCenterExtent(), centre) << "the centre rectangle is kept";
  // One code for each change of mode; the box clicked next posts a different one.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_Extent, PCC_Extent}));
  frame->CBKeep->click();
  EXPECT_TRUE(Extent->KeepScale());
  EXPECT_EQ(Host.Codes().last(), PCC_NoRecalc);
}

TEST_F(MapLayoutExtentFrame, AScaleNeedingMoreThanTenMetresOfPaperIsRefused) {
  auto frame = Frame();
  TFakeDialogs dialogs;
  {
    // The inner block removes this answer before the next one with another scale is created.
    auto answer = ScaleAnswer(100);  // 5 km at 1:100 is 50 m
    frame->REScaleEnter();
  }
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Caption, QStringLiteral("Scale"));
  // The message gives the paper size in both directions: 5000 m and 2500 m divided by 100 are 50 m
  // and 25 m.
  EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("50m : 25m"))) << dialogs.Messages[0].Text.toStdString();
  EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("10m")));
  // After the refusal the box shows the old scale again, the scale is not marked as kept, and
  // nothing is posted.
  EXPECT_EQ(frame->REScale->IntValue(), 25000);
  EXPECT_FALSE(Extent->KeepScale());
  EXPECT_TRUE(Host.Codes().isEmpty());
  {
    // At 1:50000 the map needs 10 cm by 5 cm of paper, well below the limit. Accepting it also
    // turns on the kept scale, in the object and in its box, and adds no second message.
    auto answer = ScaleAnswer(50000);
    frame->REScaleEnter();
  }
  EXPECT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(frame->REScale->IntValue(), 50000);
  EXPECT_TRUE(Extent->KeepScale());
  EXPECT_TRUE(frame->CBKeep->isChecked());
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Scaled});
}

// The scale opened on entering its box, a scale typed and then cancelled (by the Cancel
// button and by Escape), with and without a centre: the map keeps its scale, the centre its
// rectangle, the box its text; nothing is posted.
TEST_F(MapLayoutExtentFrame, AScaleCancelledAfterTypingStoresNothing) {
  for (bool centred : {false, true}) {
    Extent->SetUseUserCenter(centred);
    // The rectangle is fitted before its copy is taken and before the frame is built, so the later
    // comparison is against the state the user saw.
    if (centred) Extent->AdjustUserCenter();
    const TGIS_Extent centre = Extent->UserCenterExtent();
    auto frame = Frame();
    TFakeDialogs dialogs;
    for (bool escape : {false, true}) {
      SCOPED_TRACE(std::string(centred ? "centred" : "map limits") + (escape ? ", Escape" : ", Cancel"));
      // The host is shared by all four combinations and each expects an empty list, so codes from
      // making the frame or from an earlier round are dropped.
      Host.Clear();
      const QString shown = frame->REScale->text();
      int opened = 0;
      TModalAnswer answer([&](QDialog& d) {
        ++opened;
        auto& dlg = static_cast<TGRF_EditReal&>(d);
        // The dialog must open with the scale in the box. The text set next is a scale that would
        // be accepted on OK, so only the cancelling can keep it from being stored.
        EXPECT_EQ(dlg.EDReal->Value(), frame->REScale->Value());
        dlg.EDReal->setText(QStringLiteral("50000"));
        CancelAsUser(dlg, escape);
        return d.result();
      });
      frame->REScaleEnter();
      EXPECT_EQ(opened, 1);
      EXPECT_EQ(frame->REScale->text(), shown);
      EXPECT_EQ(Extent->UserCenterExtent(), centre);
      EXPECT_FALSE(Extent->KeepScale());
      EXPECT_TRUE(dialogs.Messages.isEmpty());
      EXPECT_TRUE(Host.Codes().isEmpty());
    }
  }
}

// The same 1:100 that is refused for the map limits is accepted here without a message. It is not
// marked as a kept scale and posts the extent code, not the scaled one.
TEST_F(MapLayoutExtentFrame, WithACentreAnyScaleChangesOnlyTheCentreRectangle) {
  Extent->SetUseUserCenter(true);
  Extent->AdjustUserCenter();
  auto frame = Frame();
  TFakeDialogs dialogs;
  auto answer = ScaleAnswer(100);
  frame->REScaleEnter();
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  EXPECT_EQ(frame->REScale->IntValue(), 100);
  EXPECT_FALSE(Extent->KeepScale());
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Extent});
}

TEST_F(MapLayoutExtentFrame, EnteringTheScaleByTabOpensTheDialogEachTime) {
  auto frame = Frame();
  int opened = 0;
  // The answer repeats the current scale, as only the number of openings counts here.
  auto answer = ScaleAnswer(25000, &opened);
  for (int i = 0; i < 2; ++i) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(frame->REScale, &in);
    // Queued calls are run after each event, so a dialog opened through the event queue is counted
    // before the next event is sent.
    RunPosted();
  }
  // This is the reason Qt gives when a window becomes active again, for example after a dialog has
  // closed. Opening the dialog on it would bring it up again each time it was closed.
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(frame->REScale, &back);
  RunPosted();
  EXPECT_EQ(opened, 2) << "focus coming back opens nothing";
}

// Two boxes and two edits show the same stored pair, and a change in either box must appear in its
// twin. Three user actions give three codes, so updating the twin posts nothing of its own.
TEST_F(MapLayoutExtentFrame, TheRoundingIsShownTwiceAndStoredOnce) {
  auto frame = Frame();
  frame->CBR->click();
  EXPECT_TRUE(Extent->RoundMapLimits());
  EXPECT_TRUE(frame->CBR1->isChecked());
  frame->CBR1->click();
  EXPECT_FALSE(Extent->RoundMapLimits());
  EXPECT_FALSE(frame->CBR->isChecked());
  Type(frame->EDR, QStringLiteral("250"));
  EXPECT_EQ(Extent->RoundStep(), 250);
  EXPECT_DOUBLE_EQ(frame->EDR1->Value(), 250);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_Extent, PCC_Extent, PCC_Extent}));
}

TEST_F(MapLayoutExtentFrame, MacrosAreTrimmedAndARefreshKeepsWhatWasTyped) {
  Extent->SetUseUserCenter(true);
  auto frame = Frame();
  // The object receives the trimmed macro while the edit keeps the blanks. Writing the trimmed
  // text back would disturb a user who is still typing.
  frame->EDXMacro->setText(QStringLiteral("  $RW$ "));
  EXPECT_EQ(Extent->XCoordMacro(), QStringLiteral("$RW$"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Extent});
  frame->REXC->SetValue(123);  // shown, not stored: as if typed before the refresh
  // The limit is changed in the object behind the frame's back. The refresh has to bring it into
  // the box without reloading the centre or the macro text.
  Extent->SetUserXMin(3500100);
  frame->RefreshPropertyFrameData(1);
  EXPECT_DOUBLE_EQ(frame->REX1->Value(), 3500100);
  EXPECT_DOUBLE_EQ(frame->REXC->Value(), 123) << "typed centre kept";
  EXPECT_EQ(frame->EDXMacro->text(), QStringLiteral("  $RW$ "));
}

TEST_F(MapLayoutExtentFrame, WithoutAMapTheDialogStaysShutAndSetToMaximumStoresNothing) {
  auto extent = TGClass_EGIS_MapLayoutExtent::CreateRoot();
  // An arbitrary limit that no map supplies, so any write by the button for the maximum would be
  // noticed.
  extent->SetUserXMax(7);
  auto frame = MakeMapFrame<TGFRM_EGIS_MapLayoutExtent>(extent.get(), "TGFRM_EGIS_MapLayoutExtent", Host);
  EXPECT_EQ(frame->EGISMapInfo, nullptr);
  EXPECT_EQ(frame->REXC->Value(), 0);
  int opened = 0;
  // The answer is installed although no dialog is expected: should one open, it is counted and
  // closed.
  auto answer = ScaleAnswer(1000, &opened);
  frame->REScaleEnter();
  EXPECT_EQ(opened, 0);
  frame->RB2->click();
  // Codes from choosing the mode are dropped, so the one found below belongs to the button. It is
  // posted even though the limit stays at 7.
  Host.Clear();
  frame->BTSetMax->click();
  EXPECT_EQ(extent->UserXMax(), 7);
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Extent});
}

TEST_F(MapLayoutExtentFrame, HelpPicture) {
  // Without a property object the scale and limits come from the sample content of help mode, not
  // from the fake map; the upper Y limit is shown without decimals.
  TGFRM_EGIS_MapLayoutExtent frame(nullptr);
  frame.SetHelpCtrlClassMode(true);
  EXPECT_EQ(frame.REScale->IntValue(), 25000);
  EXPECT_EQ(frame.LBVYMax->text(), QStringLiteral("5000"));
  EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("TGFRM_EGIS_MapLayoutExtent_Help")).isEmpty());
}

}  // namespace
