// The laboratory report frames on a report loaded from its saved form: the change codes of a
// line, a stored line type the frame does not know, the options each line type offers, the
// program list of a program line with its placeholder, the data type from the table chooser,
// the significant figures, and the parameter of a parameter line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "ReportFrameTestSupport.h"
#include "base/Quarlo.Dialogs.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_ReportLabor.h"
#include "frames/pages/FRM_ReportLaborLine.h"
#include "frames/pages/FRM_ReportLaborLineMesProg.h"
#include "frames/pages/FRM_ReportLaborLineParam.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace report_frames_test;

namespace {

// Fixture for the laboratory frames. Line is the first line of the report and the object most
// tests edit, either itself or through its program or parameter part, so a test can prepare it
// before it builds a frame.
class ReportLaborFrames : public ReportFrameTest {
 protected:
  void SetUp() override {
    // The base has to run first, because Report() is used right after it.
    ReportFrameTest::SetUp();
    TGClass_ReportLaborLines* lines = Report()->ReportLabor()->LaborLines();
    // The line belongs to the report's list and this is a plain pointer to it, so it is not
    // deleted here. One is added only if the saved report has none.
    Line = lines->Lines().isEmpty() ? lines->AddLine() : lines->Lines().value(0);
  }
  std::unique_ptr<TGFRM_ReportLaborLine> LineFrame() {
    return MakeReportFrame<TGFRM_ReportLaborLine>(Line, "TGFRM_ReportLaborLine", Host);
  }
  std::unique_ptr<TGFRM_ReportLaborLineMesProg> MesProgFrame() {
    return MakeReportFrame<TGFRM_ReportLaborLineMesProg>(Line->LineMesProg(), "TGFRM_ReportLaborLineMesProg", Host);
  }
  TGClass_ReportLaborLine* Line = nullptr;
};

TEST_F(ReportLaborFrames, TheLineNamePosts293EveryOtherEdit203) {
  // This is the type that enables both check boxes clicked below; a click on a disabled button
  // would do nothing in Qt.
  Line->SetLineType(rplb_DynamicCaptions);
  auto frame = LineFrame();
  ASSERT_TRUE(frame);
  frame->EDName->setText(QStringLiteral(" Metals  "));
  // Only the trailing blanks are cut; the leading one stays in the stored name.
  EXPECT_EQ(Line->LineName(), QStringLiteral(" Metals"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{293});
  Host.Clear();
  frame->CBRDyn->click();
  // Compared with the box and not with a fixed value, because the starting state comes from the
  // saved report.
  EXPECT_EQ(Line->RepeatDynamicCaptions(), frame->CBRDyn->isChecked());
  frame->CBEmptyHeaders->click();
  EXPECT_EQ(Line->RemoveHeaders(), frame->CBEmptyHeaders->isChecked());
  frame->RBText->click();
  EXPECT_EQ(Line->LineType(), rplb_Text);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
}

TEST_F(ReportLaborFrames, AStoredTypeOutsideTheFiveShowsPageBreakAndTheNextClickStoresTheCheckedOne) {
  // No radio button belongs to the value 7, so the frame has to show something without writing it
  // back.
  Line->SetLineType(TGReportLaborLine(7));
  const QByteArray before = Report()->SaveQuarloClassToBytes();
  auto frame = LineFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RBNewPage->isChecked());
  EXPECT_EQ(Report()->SaveQuarloClassToBytes(), before) << "filling stores nothing";
  // The button is already checked, so its state does not change, yet the click still has to store.
  // A store that waited for a change of state would leave 7 in the line although page break is
  // shown.
  frame->RBNewPage->click();
  EXPECT_EQ(Line->LineType(), rplb_NewPage);
  frame->RBMesProg->click();
  EXPECT_EQ(Line->LineType(), rplb_MesProg);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
}

TEST_F(ReportLaborFrames, EachLineTypeOffersItsOptions) {
  // Removing empty headers goes with text, page break and dynamic captions; repeating the captions
  // goes with dynamic captions alone.
  const struct {
    TGReportLaborLine Type;
    const char* Button;
    bool EmptyHeaders, Repeat;
  } cases[] = {
      {rplb_MesParam, "RBMesParam", false, false}, {rplb_Text, "RBText", true, false},
      {rplb_NewPage, "RBNewPage", true, false},    {rplb_MesProg, "RBMesProg", false, false},
      {rplb_DynamicCaptions, "RBDynCaptions", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Button);
    Line->SetLineType(c.Type);
    auto frame = LineFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->findChild<TQuarloRadioButton*>(QLatin1String(c.Button))->isChecked());
    EXPECT_EQ(frame->CBEmptyHeaders->isEnabled(), c.EmptyHeaders);
    // The label follows its box, since it takes clicks in place of the box.
    EXPECT_EQ(frame->LBRH->isEnabled(), c.EmptyHeaders);
    EXPECT_EQ(frame->CBRDyn->isEnabled(), c.Repeat);
  }
  // a click switches the options at once
  auto frame = LineFrame();
  // The loop leaves the line at dynamic captions, so the frame opens with both options enabled,
  // and it is the click on RBMesParam that turns them off.
  frame->RBDynCaptions->click();
  EXPECT_TRUE(frame->CBRDyn->isEnabled());
  frame->RBMesParam->click();
  EXPECT_FALSE(frame->CBRDyn->isEnabled());
  EXPECT_FALSE(frame->CBEmptyHeaders->isEnabled());
}

TEST_F(ReportLaborFrames, ClickingTheLabelTogglesTheEmptyHeaderOption) {
  // A type that offers the option, so that the label is enabled and can take the mouse event.
  Line->SetLineType(rplb_Text);
  Line->SetRemoveHeaders(false);
  auto frame = LineFrame();
  ASSERT_TRUE(frame);
  // A left button release inside the label is enough to toggle the box, with no press before it.
  // The change goes the same way as a click on the box: one store and one code.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), frame->LBRH->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(frame->LBRH, &release);
  EXPECT_TRUE(frame->CBEmptyHeaders->isChecked());
  EXPECT_TRUE(Line->RemoveHeaders());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

TEST_F(ReportLaborFrames, ThePlaceholderProgramStoresAnEmptyNameAndAnEmptyNameSelectsIt) {
  const TSystemDescription description;
  TGClass_ReportLaborLineMesProg* m = Line->LineMesProg();
  m->SetDatType(QStringLiteral("WAS"));
  m->SetMesProgName(QString());
  auto frame = MesProgFrame();
  ASSERT_TRUE(frame);
  // The placeholder is the resource text in angle brackets. It always stands at index 0, and the
  // two programs of the WAS data type follow it.
  const QString all = u'<' + ResStr(6367) + u'>';
  EXPECT_EQ(frame->AllParamsPlaceHolder, all);
  EXPECT_EQ(ComboItems(*frame->Cbx_Messprogramm), (QStringList{all, QStringLiteral("Anions"), QStringLiteral("Metals")}));
  EXPECT_EQ(frame->Cbx_Messprogramm->currentIndex(), 0);
  // Moving the index alone stores here, with no activated signal. For this reason the frame has to
  // keep its own index moves while filling from storing, which the steps with "Gone" check.
  frame->Cbx_Messprogramm->setCurrentIndex(2);
  EXPECT_EQ(m->MesProgName(), QStringLiteral("Metals"));
  frame->Cbx_Messprogramm->setCurrentIndex(0);
  // The placeholder is stored as an empty name, never as its visible text.
  EXPECT_EQ(m->MesProgName(), QString());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
  Host.Clear();
  // An unknown name must not fall back to index 0, as that would show it as the placeholder, which
  // stands for an empty name.
  m->SetMesProgName(QStringLiteral("Gone"));
  frame->SetupEdits();
  EXPECT_EQ(frame->Cbx_Messprogramm->currentIndex(), -1) << "a program the data type lacks selects nothing";
  EXPECT_EQ(m->MesProgName(), QStringLiteral("Gone"));
  EXPECT_EQ(ComboItems(*frame->Cbx_Messprogramm).size(), 3) << "each entry once after a second setup";
  m->SetDatType(QStringLiteral("ZZZ"));
  frame->SetupEdits();
  EXPECT_EQ(ComboItems(*frame->Cbx_Messprogramm).size(), 3) << "an unknown data type keeps the list";
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(ReportLaborFrames, TheDataTypeComesFromTheTableChooser) {
  const TSystemDescription description;
  description.HeldBy(*Element);
  TGClass_ReportLaborLineMesProg* m = Line->LineMesProg();
  m->SetDatType(QStringLiteral("WAS"));
  m->SetMesProgName(QStringLiteral("Metals"));
  auto frame = MesProgFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Cbx_Messprogramm->currentText(), QStringLiteral("Metals"));
  // The chooser lists the description's data types (with the data type image); Cancel keeps
  // the data type, a picked entry is taken by OK and renews the program list.
  struct TCase {
    bool Ok;
    const char* Picked;
    const char* DatType;
    int Items;
  };
  // The counts include the placeholder: WAS has two programs and gives 3, SOL has none and gives
  // 1. Cancel comes first and must leave WAS; the last pass goes back from SOL to WAS, so the list
  // has to grow again from 1 to 3.
  for (const TCase& c : {TCase{false, "Soil  [SOL]", "WAS", 3}, TCase{true, "Soil  [SOL]", "SOL", 1},
                         TCase{true, "Groundwater chemistry  [WAS]", "WAS", 3}}) {
    SCOPED_TRACE(c.Picked);
    int shown = 0;
    QStringList listed;
    QList<int> images;
    TModalAnswer answer([&](QDialog& d) {
      ++shown;
      // The entries are read inside the handler, because the dialog is open only while the
      // button's click is running.
      auto& dlg = dynamic_cast<TGFRM_DLG_SelectTable&>(d);
      EXPECT_EQ(dlg.windowTitle(), ResStr(3141));
      EXPECT_EQ(dlg.LBTables->text(), ResStr(2380) + u':');
      for (int i = 0; i < dlg.TableView->Count(); ++i) {
        listed << dlg.TableView->Item(i)->text(0);
        images << dlg.TableView->Item(i)->data(0, Qt::UserRole).toInt();
      }
      if (!c.Ok) {
        ClickCancel(d);
        return d.result();
      }
      EXPECT_TRUE(PickTableEntry(dlg, QLatin1String(c.Picked)));
      ClickOK(dlg);
      return d.result();
    });
    frame->Edit_DatType->Button()->click();
    EXPECT_EQ(shown, 1);
    // The first row of the chooser is left out of both comparisons; the test fixes only the data
    // types after it and their images.
    EXPECT_EQ(listed.mid(1), (QStringList{"Groundwater chemistry  [WAS]", "Soil  [SOL]"}))
        << listed.join(u'|').toStdString();
    EXPECT_EQ(images.mid(1), (QList<int>{111, 111}));
    EXPECT_EQ(m->DatType(), QLatin1String(c.DatType));
    EXPECT_EQ(frame->Cbx_Messprogramm->count(), c.Items);
    EXPECT_EQ(m->MesProgName(), QStringLiteral("Metals")) << "a new data type keeps the stored program";
    // Cancel posts nothing, and a picked type posts one code although the program list is rebuilt
    // with it.
    EXPECT_EQ(Host.Codes(), c.Ok ? QList<qint64>{203} : QList<qint64>{});
    Host.Clear();
  }
  EXPECT_EQ(frame->Edit_DatType->text(), QStringLiteral("Groundwater chemistry  [WAS]"));
  // A stored data type the description lacks stands in the list as it is stored, chosen.
  m->SetDatType(QStringLiteral("ZZZ"));
  // Changing the object directly does not reach the frame, so it is set up again before the
  // chooser opens.
  frame->SetupEdits();
  Host.Clear();
  QString current;
  TModalAnswer answer([&](QDialog& d) {
    auto& dlg = dynamic_cast<TGFRM_DLG_SelectTable&>(d);
    // If the chooser marks no entry, current stays empty and the comparison below fails.
    if (QTreeWidgetItem* item = dlg.TableView->currentItem()) current = item->text(0);
    ClickOK(dlg);
    return d.result();
  });
  frame->Edit_DatType->Button()->click();
  EXPECT_EQ(current, QStringLiteral("[ZZZ]"));
  // The brackets belong to the shown text only: OK on the unchanged entry "[ZZZ]" keeps ZZZ as the
  // stored type.
  EXPECT_EQ(m->DatType(), QStringLiteral("ZZZ"));
}

TEST_F(ReportLaborFrames, SignificantFiguresOffDisablesTheCountAndKeepsIt) {
  TGClass_ReportLaborLineMesProg* m = Line->LineMesProg();
  m->SetUseSignifikant(true);
  m->SetSignifikantAnzahl(4);
  auto frame = MesProgFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->tbx_SignifikantAnzahl->isEnabled());
  // The count is held at 100, so 150 is stored as 100, while 6 passes unchanged.
  Type(frame->tbx_SignifikantAnzahl, QStringLiteral("150"));
  EXPECT_EQ(m->SignifikantAnzahl(), 100);
  Type(frame->tbx_SignifikantAnzahl, QStringLiteral("6"));
  EXPECT_EQ(m->SignifikantAnzahl(), 6);
  frame->cbx_UseSignifikant->click();
  EXPECT_FALSE(m->UseSignifikant());
  EXPECT_FALSE(frame->tbx_SignifikantAnzahl->isEnabled());
  // Switching the option off touches neither the stored count nor the shown one, so the 6 is there
  // again when it is switched back on.
  EXPECT_EQ(m->SignifikantAnzahl(), 6);
  EXPECT_EQ(frame->tbx_SignifikantAnzahl->IntValue(), 6);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
}

TEST_F(ReportLaborFrames, SeveralAnalysesAndTheirCountHeldAtTheSpinsRange) {
  TGClass_ReportLabor* labor = Report()->ReportLabor();
  labor->SetShowMultiAnalyses(false);
  auto frame = MakeReportFrame<TGFRM_ReportLabor>(labor, "TGFRM_ReportLabor", Host);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->EDCount->isEnabled()) << "whatever the box shows";
  frame->CBMulti->click();
  EXPECT_TRUE(labor->ShowMultiAnalyses());
  // The range is 1 to 1000: 2000 is held at the top and 0 at the bottom. With the click on the box
  // this makes four codes.
  for (const auto& [typed, stored] : {std::pair{"3", 3}, std::pair{"2000", 1000}, std::pair{"0", 1}}) {
    SCOPED_TRACE(typed);
    Type(frame->EDCount, QString::fromLatin1(typed));
    EXPECT_EQ(labor->MultiAnalysesCount(), stored);
  }
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203}));
}

TEST_F(ReportLaborFrames, TheLineParameterStoresTheKeyInTheLastBracketsTrimmed) {
  TGClass_ReportLaborLineParam* p = Line->LineParam();
  auto frame = MakeReportFrame<TGFRM_ReportLaborLineParam>(p, "TGFRM_ReportLaborLineParam", Host);
  ASSERT_TRUE(frame);
  // Of the two bracket pairs only the last counts: "[x]" is passed over, and " WAS:PB " is taken
  // from the second and trimmed to "WAS:PB".
  frame->EDParam->setText(QStringLiteral("Lead [x]  [ WAS:PB ]"));
  EXPECT_EQ(p->ParameterName(), QStringLiteral("WAS:PB"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  // The button's handler is handed over for the helper to call. This stands after the check of the
  // codes, so whatever the helper does to Host cannot disturb that check.
  ExpectDataSourceAskedFor(Report(), Host, [&] { frame->EDParamButtonClick(); });
}

}  // namespace
