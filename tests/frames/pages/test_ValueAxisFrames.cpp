// The value-axis frames, filled from their saved forms: one axis for all series or one per
// series, and the axis parameters (the data's range taken when no range is defined, the
// user range dialog and its refused entries, a logarithmic range, the step's lower limit,
// the fixed distance of the main divisions).
#include <gtest/gtest.h>

#include <memory>

#include "base/FakeDialogs.h"
#include "base/SysFormat.h"
#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/pages/FRM_DLG_SondUserRange.h"
#include "frames/pages/FRM_ValueAxis.h"
#include "frames/pages/FRM_ValueAxisParams.h"
#include "frames/pages/FRM_ValueAxisText.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "frames/pages/PageFrames.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// Drives the value-axis frames as a user would, by typing, clicking and answering the range
// dialog, and checks both the values that reach the axis objects and the message codes posted to
// Host. SetUp gives every test a fresh Params, which a test adjusts before MakeFrame attaches a
// frame to it, because filling the frame already reads and may rewrite those values. MakeFrame
// clears the codes of the filling, so Host.Codes() afterwards holds what the test's own actions
// posted. RangeAnswer prepares the reply to the range dialog before EditUserRange opens it.
class ValueAxisFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Params = TGClass_ValueAxisParams::CreateRoot();
    LoadFormFixture(*Params, QStringLiteral("TGClass_ValueAxisParams"));
    // Set after the fixture is loaded, so its saved values for these two don't matter: the tests
    // toggle CBLog and CBAbstand with one click and count on both starting switched off.
    Params->SetLogScale(false);
    Params->SetUserAbstCMM(0);
  }
  void TearDown() override {
    // Posted messages are delivered while Params and Host still exist; the fixture's members are
    // destroyed only after TearDown.
    RunPosted();
    // Pictures ends its loop in German, which would otherwise carry over into the next test.
    UserLanguage = gstr_english;
  }
  // Checks that the registry finds the frame class both by object and by name, then builds the
  // frame directly. The object must be attached before SetupEdits, which fills the controls from
  // it. The frame works on Params itself, not a copy, so tests read results straight from Params.
  std::unique_ptr<TGFRM_ValueAxisParams> MakeFrame() {
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    EXPECT_EQ(classes.FindClass(Params.get(), nullptr), FrameClassOf<TGFRM_ValueAxisParams>());
    EXPECT_EQ(PageFrameClassByName(QStringLiteral("TGFRM_ValueAxisParams")), FrameClassOf<TGFRM_ValueAxisParams>());
    auto frame = std::make_unique<TGFRM_ValueAxisParams>(nullptr);
    frame->SetPropertyClassObject(Params.get(), &Host.Handler);
    frame->SetupEdits();
    Host.Clear();
    return frame;
  }
  // Answers the range dialog: the values typed, then OK (Ok false: Cancel).
  static TModalAnswer RangeAnswer(double Von, double Bis, bool Ok) {
    // Captures by value, since the lambda runs only when the dialog opens, after RangeAnswer has
    // returned. The cast to a reference throws if some other dialog appears.
    return TModalAnswer([=](QDialog& d) {
      auto& dlg = dynamic_cast<TFRMDLG_SondUserRange&>(d);
      dlg.REVon->SetValue(Von);
      dlg.REBis->SetValue(Bis);
      dlg.CBUserRange->setChecked(true);
      Ok ? ClickOK(dlg) : ClickCancel(dlg);
      return d.result();
    });
  }
  // Turns a number written with a point into what a user types under the current separator: "0.1"
  // becomes "0,1" where that is a comma.
  static QString Decimal(const char* Text) {
    return QString::fromLatin1(Text).replace(u'.', FormatSettings().DecimalSeparator);
  }
  TQuarloPtr<TGClass_ValueAxisParams> Params;
  TFrameHost Host;
  TFakeDialogs Boxes;
};

TEST_F(ValueAxisFrames, WithoutAUserRangeTheDataRangeIsTaken) {
  Params->SetUserRange(false);
  // Deliberately not zero, so that 0 to 0 below shows that filling the frame replaced the stored
  // range.
  Params->SetUserVon(3);
  Params->SetUserBis(17);
  auto frame = MakeFrame();
  EXPECT_DOUBLE_EQ(Params->UserVon(), 0) << "no data-sequence element: the data range is 0 to 0";
  EXPECT_DOUBLE_EQ(Params->UserBis(), 0);
  // isVisibleTo asks whether the panel would show with its frame; isVisible would be false for any
  // child of a frame that is not on screen.
  EXPECT_FALSE(frame->PNKomma->isVisibleTo(frame.get())) << "not the axis of a series";
  // With the panel hidden, the frame ends where the panel would begin.
  EXPECT_EQ(frame->height(), frame->PNKomma->y());
}

TEST_F(ValueAxisFrames, TheUserRangeDialog) {
  Params->SetUserRange(true);
  Params->SetUserVon(0);
  Params->SetUserBis(50);
  auto frame = MakeFrame();
  {
    // The answer is not handed to EditUserRange; it applies while it is alive, so each dialog gets
    // its own block.
    auto answer = RangeAnswer(5, 9, false);
    frame->EditUserRange(false);
  }
  EXPECT_DOUBLE_EQ(Params->UserBis(), 50);
  EXPECT_EQ(Host.Codes(), QList<qint64>{213}) << "a cancelled dialog still posts";
  Host.Clear();
  {
    TModalAnswer answer([](QDialog& d) {
      auto& dlg = dynamic_cast<TFRMDLG_SondUserRange&>(d);
      dlg.REVon->SetValue(9);
      dlg.REBis->SetValue(9);
      ClickOK(dlg);  // refused: "from" not below "to"
      // A result of 0 after OK means that 9 to 9 did not close the dialog. The same dialog then
      // takes 9 to 90.
      EXPECT_EQ(d.result(), 0);
      dlg.REBis->SetValue(90);
      ClickOK(dlg);
      return d.result();
    });
    frame->EditUserRange(true);
  }
  // Boxes collects over the whole test, so the single message also shows that the cancelled dialog
  // raised none. The assertion protects the index below.
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_TRUE(Boxes.Messages[0].Text.startsWith(ResStr(1222).left(30))) << Boxes.Messages[0].Text.toStdString();
  EXPECT_DOUBLE_EQ(Params->UserVon(), 9);
  EXPECT_DOUBLE_EQ(Params->UserBis(), 90);
  EXPECT_EQ(Host.Codes(), QList<qint64>{213});
  Host.Clear();
  // SetUp left the scale linear, so one click makes it logarithmic. The entry -5 to -1 is in
  // rising order and passes the dialog's check; its bounds are then replaced one by one.
  frame->CBLog->click();
  {
    auto answer = RangeAnswer(-5, -1, true);
    frame->EditUserRange(false);
  }
  EXPECT_DOUBLE_EQ(Params->UserVon(), 0) << "a logarithmic axis: -5 becomes 0";
  EXPECT_DOUBLE_EQ(Params->UserBis(), 1) << "and -1 becomes 1";
}

// The user range's boxes open the range dialog once for the user's click, Tab or Backtab, after
// the focus event; the focus coming back from the closed dialog, from a window activated again
// or moved by the program opens none (the dialog would open itself again).
TEST_F(ValueAxisFrames, TheUserRangeOpensOnTheUsersFocusOnly) {
  Params->SetUserRange(true);
  Params->SetUserVon(0);
  Params->SetUserBis(50);
  auto frame = MakeFrame();
  for (QWidget* edit : std::initializer_list<QWidget*>{frame->REUserXV, frame->REUserXB})
    ExpectDialogOnUsersFocusOnly(edit);
  EXPECT_DOUBLE_EQ(Params->UserVon(), 0);
  EXPECT_DOUBLE_EQ(Params->UserBis(), 50);
}

TEST_F(ValueAxisFrames, TheStepAndTheFixedDistance) {
  Params->SetUserRange(true);
  Params->SetUserVon(0);
  Params->SetUserBis(50);
  // Set before the frame is filled, so that the step box starts enabled.
  Params->SetUseAnzahlHaupt(false);
  auto frame = MakeFrame();
  EXPECT_TRUE(frame->REEdit->isEnabled());
  Type(frame->REEdit, Decimal("0.1"));
  EXPECT_DOUBLE_EQ(Params->Step(), 0.5) << "from 0 to 50 the step stays at 0.5 or more";
  Type(frame->REEdit, QStringLiteral("5"));
  EXPECT_DOUBLE_EQ(Params->Step(), 5);
  // One code per entry: the 0.1 that was raised to 0.5 posts just as the accepted 5 does.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{213, 213}));
  Host.Clear();
  frame->CBAbstand->click();
  EXPECT_EQ(Params->UserAbstCMM(), 100) << "switched on: 10 mm at once";
  EXPECT_TRUE(frame->REAbstand->isEnabled());
  Type(frame->REAbstand, Decimal("12.5"));
  // The box shows millimetres and the object stores tenths of them: 12.5 becomes 125. Zero stands
  // for no fixed distance.
  EXPECT_EQ(Params->UserAbstCMM(), 125);
  frame->CBAbstand->click();
  EXPECT_EQ(Params->UserAbstCMM(), 0);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{213, 213, 213}));
  Host.Clear();
  Type(frame->EdHelp, QStringLiteral("3"));
  EXPECT_EQ(Params->AnzahlTeil(), 3);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}

// The own scale of a data-sequence serie opens under the key of its use: the range frame for
// series overlaid on the common axis, the each-serie frame for a later serie drawing its own
// axis; every key opens the value-axis frame.
TEST_F(ValueAxisFrames, ASeriesOwnScaleOpensByItsUse) {
  auto seq = TGClass_DataSeq::CreateRoot();
  seq->Serien()->AddSerie();
  // One AddSerie gives two series, as a new sequence already has one. Serie(1) below depends on
  // it.
  ASSERT_EQ(seq->Serien()->SerieCount(), 2);
  TGClass_DataSeqSeriesOptions* options = seq->DrawSeries()->SeriesOptions();
  TGClass_ValueAxisParams* first = seq->Serien()->Serie(0)->ParamAxisSerie();
  TGClass_ValueAxisParams* second = seq->Serien()->Serie(1)->ParamAxisSerie();
  const TG_QuarloClass own = TGClass_ValueAxisParams::StaticClass(), range = TGFrame_ValueAxisRange::StaticClass(),
                       each = TGFrame_DataSeqValueAxisEachSerie::StaticClass();
  // Side by side decides first: both series then open under their own key whatever EachSerie says.
  // When overlaid, EachSerie off gives the range key to both, and on gives the each-serie key to
  // the second only.
  const struct {
    bool SideBySide, EachSerie;
    TG_QuarloClass First, Second;
  } cases[] = {
      {false, false, range, range},
      {false, true, own, each},
      {true, false, own, own},
      {true, true, own, own},
  };
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("side by side ") + (c.SideBySide ? "on" : "off") + ", each serie " +
                 (c.EachSerie ? "on" : "off"));
    // Both options are set in every row, so no case inherits from the one before. The keys are
    // asked for anew and follow the options at once.
    options->SetArangeHorizontal(c.SideBySide);
    options->SetParameterAxisEachSerie(c.EachSerie);
    EXPECT_EQ(first->GetFrameClass(nullptr), c.First);
    EXPECT_EQ(second->GetFrameClass(nullptr), c.Second);
    EXPECT_EQ(classes.FindClass(first, nullptr), FrameClassOf<TGFRM_ValueAxisParams>());
    EXPECT_EQ(classes.FindClass(second, nullptr), FrameClassOf<TGFRM_ValueAxisParams>());
  }
  EXPECT_EQ(seq->ParameterAchse()->Skala()->GetFrameClass(nullptr), own) << "the common scale";
}

TEST_F(ValueAxisFrames, OneAxisOrOnePerSeries) {
  TQuarloPtr<TGClass_ValueAxis> axis = TGClass_ValueAxis::CreateRoot();
  LoadFormFixture(*axis, QStringLiteral("TGClass_ValueAxis"));
  axis->SetUseMasterSkala(true);
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  EXPECT_EQ(classes.FindClass(axis.get(), nullptr), FrameClassOf<TGFRM_ValueAxis>());
  // Attaching and filling must leave the object unchanged, which comparing its saved bytes checks
  // for all saved fields together.
  const QByteArray before = axis->SaveQuarloClassToBytes();
  TGFRM_ValueAxis frame(nullptr);
  frame.SetPropertyClassObject(axis.get(), &Host.Handler);
  frame.SetupEdits();
  EXPECT_EQ(axis->SaveQuarloClassToBytes(), before);
  // No Host.Clear() comes before this, so it proves that filling the frame posts nothing.
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_TRUE(frame.RB1->isChecked());
  EXPECT_FALSE(frame.LBHint->isEnabled());
  frame.RB2->click();
  EXPECT_FALSE(axis->UseMasterSkala());
  EXPECT_TRUE(frame.LBHint->isEnabled());
  EXPECT_EQ(Host.Codes(), QList<qint64>{213});
  Host.Clear();
  frame.CBAllowQV->click();
  // Compared with the box rather than a fixed value, so the check holds whichever state the
  // fixture starts in.
  EXPECT_EQ(axis->AllowQuickConfig(), frame.CBAllowQV->isChecked());
  EXPECT_EQ(Host.Codes(), QList<qint64>{293});
}

TEST_F(ValueAxisFrames, TheLabels) {
  TQuarloPtr<TGClass_ValueAxisText> text = TGClass_ValueAxisText::CreateRoot();
  LoadFormFixture(*text, QStringLiteral("TGClass_ValueAxisText"));
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  EXPECT_EQ(classes.FindClass(text.get(), nullptr), FrameClassOf<TGFRM_ValueAxisText>());
  const QByteArray before = text->SaveQuarloClassToBytes();
  TGFRM_ValueAxisText frame(nullptr);
  frame.SetPropertyClassObject(text.get(), &Host.Handler);
  frame.SetupEdits();
  EXPECT_EQ(text->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_TRUE(frame.EdKomma->isEnabled()) << "no series axes: the decimals are set here";
  Type(frame.EdKomma, QStringLiteral("99"));
  EXPECT_EQ(text->AnzKomma(), 10) << "held at the spin's bound";
  frame.CBDrawText->click();
  EXPECT_EQ(text->DrawText(), frame.CBDrawText->isChecked());
  frame.CBExp->click();
  EXPECT_EQ(text->UseExponent(), frame.CBExp->isChecked());
  // One code for the entry held at 10 and one for each of the two clicks.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 202}));
}

TEST_F(ValueAxisFrames, Pictures) {
  TQuarloPtr<TGClass_ValueAxis> axis = TGClass_ValueAxis::CreateRoot();
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    // Set before the frames are built, so that they take their texts in this language.
    UserLanguage = language;
    const QString s = QLatin1String(suffix);
    auto frame = MakeFrame();
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_ValueAxisParams_") + s).isEmpty());
    TGFRM_ValueAxis a(nullptr);
    a.SetPropertyClassObject(axis.get(), nullptr);
    a.SetupEdits();
    EXPECT_FALSE(SaveTestPicture(a, QStringLiteral("TGFRM_ValueAxis_") + s).isEmpty());
    TQuarloPtr<TGClass_ValueAxisText> text = TGClass_ValueAxisText::CreateRoot();
    TGFRM_ValueAxisText t(nullptr);
    t.SetPropertyClassObject(text.get(), nullptr);
    t.SetupEdits();
    EXPECT_FALSE(SaveTestPicture(t, QStringLiteral("TGFRM_ValueAxisText_") + s).isEmpty());
    TFRMDLG_SondUserRange range(nullptr);
    // Called by hand because the dialog is only pictured here, not run.
    range.FormActivate();
    EXPECT_FALSE(SaveTestPicture(range, QStringLiteral("TFRMDLG_SondUserRange_") + s).isEmpty());
  }
}

}  // namespace
