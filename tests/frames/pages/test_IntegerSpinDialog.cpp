// The whole-number dialog (an unchanged value is no change, a value beyond the bounds comes
// back limited) and the step of the map extent edits at a scale.
#include <gtest/gtest.h>

#include "base/Quarlo.Dialogs.h"
#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/pages/FRM_DLG_IntegerSpin.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// Runs the dialog modally with a scripted answer, then checks the returned flag and the caller's
// variable, which is both input and output. The map extent step is a plain function and needs no
// fixture.
class IntegerSpinDialog : public ::testing::Test {
 protected:
  void SetUp() override { PrepareElementFrameTests(); }
};

TEST_F(IntegerSpinDialog, OnlyAChangedValueInsideTheBoundsComesBack) {
  struct Row {
    const char* Typed;
    bool Changed;
    qint32 Result;
  };
  // The start value is 15, so "15" is no change; "500" comes back as 100 and "-3" as 1, and both
  // count as changes.
  const Row rows[] = {{"15", false, 15}, {"20", true, 20}, {"500", true, 100}, {"-3", true, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Typed);
    // Has to exist before the dialog is executed, because that call returns only once the dialog
    // has been answered.
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TFRM_Dlg_IntegerSpin&>(d);
      EXPECT_EQ(dlg.LB1->text(), QStringLiteral("Angle:"));
      EXPECT_EQ(dlg.SpInteger->IntValue(), 15);
      dlg.SpInteger->setText(QString::fromLatin1(r.Typed));
      EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("TFRM_Dlg_IntegerSpin")).isEmpty());
      ClickOK(dlg);
      return d.result();
    });
    qint32 value = 15;
    EXPECT_EQ(ExecuteIntegerSpinDialog(value, QStringLiteral("Angle:"), 1, 100, QPoint()), r.Changed);
    EXPECT_EQ(value, r.Result);
  }
  TModalAnswer cancel([](QDialog& d) {
    static_cast<TFRM_Dlg_IntegerSpin&>(d).SpInteger->setText(QStringLiteral("40"));
    // The typed 40 is within the bounds and differs from 15, so only the cancel keeps the value.
    return int(mrCancel);
  });
  qint32 value = 15;
  EXPECT_FALSE(ExecuteIntegerSpinDialog(value, QString(), 1, 100, QPoint()));
  EXPECT_EQ(value, 15);
}

TEST(MapExtentIncrement, FollowsTheScale) {
  struct Row {
    double Scale, Increment;
  };
  // From 15000 up the step is a hundredth of the scale rounded to one leading digit, ties going to
  // the even digit: 25000 gives 250 and so 200, 25001 gives 300, 35000 gives 350 and so 400.
  const Row rows[] = {{0, 0.1},       {50, 0.1},        {100, 1},        {9999, 1},        {25000, 200},
                      {38000, 400},   {25001, 300},     {35000, 400},    {45000, 400},     {250000, 2000},
                      {1000000, 10000}, {15000, 200}};
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(MapExtentIncrement(r.Scale), r.Increment) << r.Scale;
}

}  // namespace
