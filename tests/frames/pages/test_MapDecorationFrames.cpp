// The map decoration frames: legend, north arrow with the map rotation, and scale bar;
// millimetres shown and tenths stored, the angle through its dialog and what it enables, and
// lengths kept inside what the layout can hold.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <functional>

#include "frames/elements/CancelAsUser.h"
#include "base/Quarlo.Dialogs.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_DLG_IntegerSpin.h"
#include "frames/pages/FRM_EGIS_MapDecorations.h"
#include "frames/pages/MapFrameTestSupport.h"
#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace map_frames_test;

namespace {

// Position, size and visibility of a decoration post the first code; the map's angle, the kind of
// rotation point and its coordinates post the second.
constexpr qint64 PCC_Redraw = 201, PCC_Rotation = 203;

// Each test creates the decoration it needs and binds a frame to it; the fixture supplies the
// recording host and a prepared answer for the angle dialog. The answer works only as long as the
// object returned by AngleAnswer is kept, so tests hold it in a variable.
class MapDecorationFrames : public ::testing::Test {
 protected:
  void SetUp() override { PrepareMapFrameTests(); }
  void TearDown() override { RunPosted(); }
  // Answers the angle dialog with Angle (and counts its runs).
  TModalAnswer AngleAnswer(qint32 Angle) {
    // Angle is captured by value because the function runs long after this call has returned. The
    // counter is reached through the fixture, which therefore has to outlive the answer.
    return TModalAnswer([this, Angle](QDialog& d) {
      ++AngleDialogs;
      auto& dlg = static_cast<TFRM_Dlg_IntegerSpin&>(d);
      dlg.SpInteger->SetIntValue(Angle);
      ClickOK(dlg);
      return d.result();
    });
  }
  int AngleDialogs = 0;
  TFrameHost Host;
};

TEST_F(MapDecorationFrames, TheLegendShowsMillimetresAndStoresTenths) {
  auto legend = TGClass_EGIS_MapLegend::CreateRoot();
  auto frame = MakeMapFrame<TGFRM_EGIS_MapLegend>(legend.get(), "TGFRM_EGIS_MapLegend", Host);
  // The expected text is formatted with the program's own settings, so the test holds with a
  // decimal comma as well as with a point.
  EXPECT_EQ(frame->EDX->text(), FloatToStrF(-50, TFloatFormat::ffFixed, 18, 1, FormatSettings()));
  // -50.5 mm is stored as -505 tenths; the whole number 60 below becomes 600.
  Type(frame->EDX, FloatToStrF(-50.5, TFloatFormat::ffFixed, 18, 1, FormatSettings()));
  EXPECT_EQ(legend->XOffset(), -505);
  Type(frame->EDXWide, QStringLiteral("60"));
  EXPECT_EQ(legend->XWide(), 600);
  frame->CBDrawLegend->click();
  EXPECT_TRUE(legend->DrawLegend());
  // One code for each of the three changes.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_Redraw, PCC_Redraw, PCC_Redraw}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_MapLegend")).isEmpty());
}

// A length beyond what a 16-bit number of tenths holds is stored as the largest one, not
// wrapped round to a negative value.
TEST_F(MapDecorationFrames, ALengthBeyondTheLayoutsRangeIsLimited) {
  auto legend = TGClass_EGIS_MapLegend::CreateRoot();
  auto frame = MakeMapFrame<TGFRM_EGIS_MapLegend>(legend.get(), "TGFRM_EGIS_MapLegend", Host);
  // 5000 mm would be 50000 tenths, and in 16 bits that would wrap to 50000 - 65536 = -15536. The
  // frame stores 32767 instead. The lower limit is -32767, so the range is the same on both sides
  // of zero.
  Type(frame->EDY, QStringLiteral("5000"));
  EXPECT_EQ(legend->YOffset(), 32767);
  Type(frame->EDY, QStringLiteral("-5000"));
  EXPECT_EQ(legend->YOffset(), -32767);
}

// Two different sizes, 12 and 9, so that width and height written to each other's place would be
// noticed.
TEST_F(MapDecorationFrames, TheNorthArrowSizeGoesToWidthAndHeight) {
  auto arrow = TGClass_EGIS_MapNorthArrow::CreateRoot();
  auto frame = MakeMapFrame<TGFRM_EGIS_MapNorthArrow>(arrow.get(), "TGFRM_EGIS_MapNorthArrow", Host);
  Type(frame->EDWidth, QStringLiteral("12"));
  Type(frame->EDHeight, QStringLiteral("9"));
  EXPECT_EQ(arrow->Width(), 120);
  EXPECT_EQ(arrow->Height(), 90);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_Redraw, PCC_Redraw}));
}

// The controls open up in two steps: an angle other than 0 enables the choice of the rotation
// point, and choosing the user's point enables its coordinates.
TEST_F(MapDecorationFrames, TheRotationPointIsChosenOnlyForARotatedMap) {
  auto arrow = TGClass_EGIS_MapNorthArrow::CreateRoot();
  auto frame = MakeMapFrame<TGFRM_EGIS_MapNorthArrow>(arrow.get(), "TGFRM_EGIS_MapNorthArrow", Host);
  EXPECT_FALSE(frame->RB_ViewCenterPos->isEnabled());
  EXPECT_FALSE(frame->RB_UserDefined->isEnabled());
  EXPECT_FALSE(frame->Edit_UserRotationPointX->isEnabled());
  {
    // The braces end this answer before another one is set up for the next dialog.
    auto answer = AngleAnswer(30);
    frame->Spin_AngleEnter();
  }
  EXPECT_EQ(arrow->Angle(), 30);
  EXPECT_TRUE(frame->RB_UserDefined->isEnabled());
  EXPECT_FALSE(frame->Edit_UserRotationPointX->isEnabled()) << "the view centre is chosen";
  frame->RB_UserDefined->click();
  EXPECT_EQ(arrow->RotationType(), rpt_UserPoint);
  EXPECT_TRUE(frame->Edit_UserRotationPointY->isEnabled());
  // One code for the new angle and one for the change to the user's point.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_Rotation, PCC_Rotation}));
  Host.Clear();
  {
    auto answer = AngleAnswer(30);  // confirmed unchanged
    frame->Spin_AngleEnter();
  }
  EXPECT_TRUE(Host.Codes().isEmpty()) << "an unchanged angle stores nothing";
  // The coordinates are asked in a different dialog, so they need an answer of their own that
  // casts to that dialog's class.
  TModalAnswer point([](QDialog& d) {
    auto& dlg = static_cast<TGRF_EditReal&>(d);
    dlg.EDReal->SetValue(3500123);
    ClickOK(dlg);
    return d.result();
  });
  // false asks for the X coordinate, true for Y.
  frame->RotationPointEnter(false);
  EXPECT_EQ(arrow->UserRotationPointX(), 3500123);
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Rotation});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_MapNorthArrow")).isEmpty());
}

// The angle and the two coordinates of the rotation point, each opened on entering its box,
// a value of its own typed and then cancelled (by the Cancel button and by Escape): nothing
// is stored or shown, nothing is posted.
TEST_F(MapDecorationFrames, TheNorthArrowDialogsCancelledAfterTypingStoreNothing) {
  auto arrow = TGClass_EGIS_MapNorthArrow::CreateRoot();
  // All values are set before the frame is made, so the frame shows them from the start. With an
  // angle and the user's point chosen, the coordinate boxes are in use too.
  arrow->SetAngle(15);
  arrow->SetRotationType(rpt_UserPoint);
  arrow->SetUserRotationPointX(3500000);
  arrow->SetUserRotationPointY(5500000);
  auto frame = MakeMapFrame<TGFRM_EGIS_MapNorthArrow>(arrow.get(), "TGFRM_EGIS_MapNorthArrow", Host);
  // One row for each dialog: how to type into it, how to open it, how to read the stored value and
  // which box shows it. Stored gives a double so that the whole-number angle and the coordinates
  // share one check.
  struct Row {
    const char* Name;
    std::function<void(QDialog&)> Type;
    std::function<void()> Enter;
    std::function<double()> Stored;
    QWidget* Box;
    double Before;
  };
  // The typed values differ from the stored ones (40 against 15, 3500123 against 3500000), so a
  // cancel that stored them would show.
  const Row rows[] = {
      {"angle", [](QDialog& d) { static_cast<TFRM_Dlg_IntegerSpin&>(d).SpInteger->SetIntValue(40); },
       [&] { frame->Spin_AngleEnter(); }, [&] { return double(arrow->Angle()); }, frame->Spin_Angle, 15},
      {"rotation point X", [](QDialog& d) { static_cast<TGRF_EditReal&>(d).EDReal->SetValue(3500123); },
       [&] { frame->RotationPointEnter(false); }, [&] { return arrow->UserRotationPointX(); },
       frame->Edit_UserRotationPointX, 3500000},
      {"rotation point Y", [](QDialog& d) { static_cast<TGRF_EditReal&>(d).EDReal->SetValue(5500456); },
       [&] { frame->RotationPointEnter(true); }, [&] { return arrow->UserRotationPointY(); },
       frame->Edit_UserRotationPointY, 5500000},
  };
  for (const Row& r : rows) {
    for (bool escape : {false, true}) {
      // Names the row and the way of cancelling in a failure message, since all six passes share
      // the same checks.
      SCOPED_TRACE(std::string(r.Name) + (escape ? " Escape" : " Cancel"));
      Host.Clear();
      // Read through the property because the boxes are of different classes but each has a text
      // property.
      const QString shown = r.Box->property("text").toString();
      int opened = 0;
      TModalAnswer answer([&](QDialog& d) {
        ++opened;
        r.Type(d);
        CancelAsUser(d, escape);
        return d.result();
      });
      r.Enter();
      // Without this check a dialog that did not open would pass, as nothing would have changed
      // either.
      EXPECT_EQ(opened, 1);
      EXPECT_EQ(r.Stored(), r.Before);
      EXPECT_EQ(r.Box->property("text").toString(), shown);
      EXPECT_TRUE(Host.Codes().isEmpty());
    }
  }
}

// The dialog must open on every entry, also on the second one, where 45 is already stored and is
// confirmed unchanged.
TEST_F(MapDecorationFrames, EnteringTheAngleByTabOpensItsDialogEachTime) {
  auto arrow = TGClass_EGIS_MapNorthArrow::CreateRoot();
  auto frame = MakeMapFrame<TGFRM_EGIS_MapNorthArrow>(arrow.get(), "TGFRM_EGIS_MapNorthArrow", Host);
  auto answer = AngleAnswer(45);
  for (int i = 0; i < 2; ++i) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(frame->Spin_Angle, &in);
    // Lets the calls queued by this entry run before the next focus event is sent.
    RunPosted();
  }
  EXPECT_EQ(AngleDialogs, 2);
  EXPECT_EQ(arrow->Angle(), 45);
}

// The height is a length, so 3 mm becomes 30 tenths. The width is a percentage and is stored as it
// is, but not below 10: a typed 5 becomes 10.
TEST_F(MapDecorationFrames, TheScaleBarStoresItsPositionHeightAndWidthPercent) {
  auto bar = TGClass_EGIS_MapScaleBar::CreateRoot();
  auto frame = MakeMapFrame<TGFRM_EGIS_MapScaleBar>(bar.get(), "TGFRM_EGIS_MapScaleBar", Host);
  EXPECT_EQ(frame->EDWidth->IntValue(), 20);
  Type(frame->EDHeight, QStringLiteral("3"));
  EXPECT_EQ(bar->ScaleBarHeight(), 30);
  Type(frame->EDWidth, QStringLiteral("5"));
  EXPECT_EQ(bar->ScaleBarWidthPercent(), 10) << "at least 10 %";
  frame->CBDrawScaleBar->click();
  EXPECT_TRUE(bar->DrawScaleBar());
  // The width typed too small counts as a change as well, which makes three codes with the height
  // and the switch.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_Redraw, PCC_Redraw, PCC_Redraw}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_MapScaleBar")).isEmpty());
}

TEST_F(MapDecorationFrames, HelpModes) {
  // The three frames are built without an object; what they show comes from the help mode.
  TGFRM_EGIS_MapLegend legend(nullptr);
  legend.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(legend.CBDrawLegend->isChecked());
  TGFRM_EGIS_MapScaleBar bar(nullptr);
  bar.SetHelpCtrlClassMode(true);
  EXPECT_EQ(bar.EDWidth->IntValue(), 20);
  TGFRM_EGIS_MapNorthArrow arrow(nullptr);
  arrow.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(arrow.CBDrawNorthArrow->isChecked());
}

}  // namespace
