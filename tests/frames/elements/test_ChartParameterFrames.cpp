// The chart parameter frames: the parameter edited for an axis, circle axis, histogram or box
// plot, which rows the chart's kind shows, the side captions of an X axis, the whisker width,
// the formula through the editor, the Schoeller switches and the measurement frequency, each
// stored with its change code; filled from stored forms they write nothing.
#include <gtest/gtest.h>

#include "ElementFrameTestSupport.h"
#include "frames/elements/FRM_QXChartParameterFrames.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_RegressionSettings.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// Fixture for the tests of this file. Each test starts with a new chart element and an empty Host,
// builds a frame over one object of that element, drives the frame's widgets and then compares the
// object's property and the codes Host has collected. The frames are locals of the test bodies, so
// they are gone before Host and element are destroyed.
class ChartParameterFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    element = TGClass_DrawQXChart::CreateRoot();
  }
  TGClass_QXChart* Chart() const { return element->QXChart(); }
  // The frame comes from the registry by its class name and may be null, so the tests assert it
  // before the first use.
  std::unique_ptr<TGFRM_QXChartParameter> ParamFrame(TG_Quarlo* Object) {
    return MakeRegisteredFrame<TGFRM_QXChartParameter>(Object, nullptr, "TGFRM_QXChartParameter", Host);
  }
  TQuarloPtr<TGClass_DrawQXChart> element;
  TFrameHost Host;
};

}  // namespace

// The object handed over decides the parameter and the rows (the X axis of an XY chart answers
// the key of its own axis frame; its parameter is handed over): (chart type, object, parameter
// edited, title row, side switches, whisker width, side captions).
TEST_F(ChartParameterFrames, ObjectDecidesParameterAndRows) {
  // The four objects are fetched once, before the loop switches the chart type. The rows therefore
  // rely on SetChartType leaving these objects in place.
  TGClass_QXChartXY* xy = Chart()->XYChart();
  TGClass_QXChartBoxplot* box = Chart()->Boxplot();
  TGClass_QXChartHistogram* histogram = Chart()->Histogram();
  TGClass_QXChartAxisCircle* circle = Chart()->CircleChart()->QXChartAxisCircle();
  // The order of the operands matters: box is checked before FirstParameter is called on it. A
  // null parameter must stop the test here, because the whisker row later calls a method on it.
  ASSERT_TRUE(xy && box && histogram && circle && box->FirstParameter());
  // Object is what the frame is given, Edited the parameter it must pick from it. Left and Right
  // are compared only where Sides is true; in the other rows they have no effect.
  struct Row {
    const char* What;
    TCTO_DiagrammTyp Type;
    TG_Quarlo* Object;
    TGClass_QXChartParameter* Edited;
    bool Title, Sides, Whisker;
    const char* Left;
    const char* Right;
  };
  // The order counts: the XY rows come first because they record the full height that the
  // histogram and circle rows are measured against. The box plot has a title but no side switches,
  // so it neither sets that height nor is compared with it.
  const Row rows[] = {
      {"XY Y axis", qxtXY, xy->YAxis(), xy->YAxis()->ChartParameter(), true, true, false, "left", "right"},
      {"XY X parameter", qxtXY, xy->XAxis()->ChartParameter(), xy->XAxis()->ChartParameter(), true, true, false,
       "bottom", "top"},
      {"box plot", qxtBoxplot, box, box->FirstParameter(), true, false, true, "left", "right"},
      {"histogram", qxtHistogram, histogram, histogram->QXChartParameter(), false, false, false, "left", "right"},
      {"circle", qxtCircle, circle, circle->ChartParameter(), false, false, false, "left", "right"},
  };
  int fullHeight = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.What);
    // The type is set before the frame is made, so the frame is filled for this kind of chart.
    Chart()->SetChartType(r.Type);
    auto frame = ParamFrame(r.Object);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Parameter(), r.Edited);
    // isHidden reads the row's own state. isVisible would also depend on whether the parents are
    // shown.
    EXPECT_EQ(!frame->pan_ShowName->isHidden(), r.Title);
    EXPECT_EQ(!frame->PNDraw->isHidden(), r.Sides);
    EXPECT_EQ(!frame->pan_BoxplotOptions->isHidden(), r.Whisker);
    if (r.Sides) {
      EXPECT_EQ(frame->CBLB->text(), QString::fromLatin1(r.Left));
      EXPECT_EQ(frame->CBRT->text(), QString::fromLatin1(r.Right));
    }
    if (r.Whisker) {
      EXPECT_EQ(frame->BoxplotOptionsFrame->GetPropertyClassObject(), r.Edited->ChartParameterOptions_Boxplot());
      // The whisker row is seen: its edit lies inside the frame panel.
      const QRect edit(frame->BoxplotOptionsFrame->tbx_WhiskerWidth->mapTo(frame->FramePanel, QPoint(0, 0)),
                       frame->BoxplotOptionsFrame->tbx_WhiskerWidth->size());
      EXPECT_TRUE(frame->FramePanel->rect().contains(edit));
      EXPECT_TRUE(frame->BoxplotOptionsFrame->rect().contains(frame->BoxplotOptionsFrame->tbx_WhiskerWidth->geometry()));
    }
    // Only rows with both title and side switches count as full height. While it is still 0, the
    // comparison below could not succeed for a row without a title.
    if (r.Title && r.Sides) fullHeight = frame->FramePanel->height();
    if (!r.Title) {
      EXPECT_LT(frame->FramePanel->height(), fullHeight) << "shorter by the title row";
    }
    // The row's name is part of the picture name, so the five pictures get different names.
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXChartParameter-") + QString::fromLatin1(r.What))
                     .isEmpty());
  }
}

// Filled from the stored parameter it writes nothing; title 202, sides 202.
TEST_F(ChartParameterFrames, ParameterFilledAndEdited) {
  Chart()->SetChartType(qxtXY);
  TGClass_QXChartParameter* p = Chart()->XYChart()->YAxis()->ChartParameter();
  LoadFormFixture(*p, QStringLiteral("TGClass_QXChartParameter"));
  // Taken after the fixture is loaded and before the frame exists, so a difference afterwards can
  // only come from filling the frame.
  const QByteArray before = p->SaveQuarloClassToBytes();
  auto frame = ParamFrame(p);
  ASSERT_TRUE(frame);
  EXPECT_EQ(p->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->Edt_Formula->text(), p->Formula());
  EXPECT_EQ(frame->Edt_ShowName->text(), p->Title());
  // The title keeps its blanks on both sides; nothing is trimmed on the way to the parameter.
  frame->Edt_ShowName->setText(QStringLiteral(" Nitrate "));
  EXPECT_EQ(p->Title(), QStringLiteral(" Nitrate "));
  // The old values come from the loaded form, so the test compares against them instead of
  // assuming a start state.
  const bool lb = p->DrawLeftBottom(), rt = p->DrawRightTop();
  frame->CBLB->click();
  frame->CBRT->click();
  EXPECT_NE(p->DrawLeftBottom(), lb);
  EXPECT_NE(p->DrawRightTop(), rt);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 202}));
  // A frame without an object, switched to help mode, shows sample values of its own.
  TGFRM_QXChartParameter help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.Edt_Formula->text(), QStringLiteral("$WAS:NO3$"));
  EXPECT_EQ(help.Edt_ShowName->text(), QStringLiteral("Nitrat"));
}

// The formula editor: Cancel keeps the formula and posts nothing, OK stores the result (203).
TEST_F(ChartParameterFrames, FormulaThroughTheEditor) {
  Chart()->SetChartType(qxtXY);
  TGClass_QXChartParameter* p = Chart()->XYChart()->YAxis()->ChartParameter();
  p->SetFormula(QStringLiteral("$WAS:NO3$"));
  auto frame = ParamFrame(p);
  ASSERT_TRUE(frame);
  // Cancel has to come first. It starts from the NO3 formula while the dialog text is the CL one,
  // so a wrongly stored text shows up. After the OK row both would be equal and the check would
  // prove nothing.
  const std::pair<bool, const char*> rows[] = {{false, "$WAS:NO3$"}, {true, "$WAS:CL$ * 2"}};
  for (const auto& [ok, stored] : rows) {
    Host.Clear();
    int shown = 0;
    // The answer is set up before the button is pressed, because the modal dialog holds up the
    // test until it is closed. The init capture copies ok, since C++17 does not let a lambda
    // capture a structured binding directly.
    TModalAnswer answer([&, ok = ok](QDialog& d) {
      // The cast to a reference throws if a dialog of another class opens.
      auto& dlg = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
      ++shown;
      EXPECT_TRUE(dlg.windowTitle().startsWith(QStringLiteral("Parameter: "))) << dlg.windowTitle().toStdString();
      // Both rows enter the same text, so the button alone decides what is stored.
      dlg.Makro->setPlainText(QStringLiteral("$WAS:CL$ * 2"));
      if (ok) ClickOK(dlg);
      else ClickCancel(dlg);
      return dlg.result();
    });
    frame->Edt_Formula->OnButtonClick(frame->Edt_Formula);
    // Needed above all for the Cancel row: if no dialog had opened, the formula would also be
    // unchanged and the code list empty.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(p->Formula(), QString::fromLatin1(stored));
    EXPECT_EQ(frame->Edt_Formula->text(), QString::fromLatin1(stored));
    if (ok) EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    else EXPECT_TRUE(Host.Codes().isEmpty());
  }
}

// Whisker width: above 100 stored as 100, no lower limit; 201.
TEST_F(ChartParameterFrames, WhiskerWidthLimitedAbove) {
  Chart()->SetChartType(qxtBoxplot);
  auto frame = ParamFrame(Chart()->Boxplot());
  ASSERT_TRUE(frame);
  TGClass_ChartParameterOptions_Boxplot* o = Chart()->Boxplot()->FirstParameter()->ChartParameterOptions_Boxplot();
  EXPECT_EQ(frame->BoxplotOptionsFrame->tbx_WhiskerWidth->IntValue(), o->WhiskerWidth());
  // 150 is cut to 100, 100 itself passes, and -10 is stored as it is. Neighbouring rows store
  // different values (100, -10, 100, 35), so from the second row on each entry is a real change.
  const std::pair<const char*, qint32> rows[] = {{"150", 100}, {"-10", -10}, {"100", 100}, {"35", 35}};
  for (const auto& [typed, stored] : rows) {
    Host.Clear();
    Type(frame->BoxplotOptionsFrame->tbx_WhiskerWidth, QString::fromLatin1(typed));
    EXPECT_EQ(o->WhiskerWidth(), stored) << typed;
    // One code for each entry, however many characters are typed.
    EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  }
}

// Schoeller: the switches rebuild the X axis categories (203); the labels 201.
TEST_F(ChartParameterFrames, SchoellerSwitchesAndLabels) {
  Chart()->SetChartType(qxtSchoeller);
  TGClass_QXChartSchoeller* s = Chart()->SchoellerChart();
  LoadFormFixture(*s, QStringLiteral("TGClass_QXChartSchoeller"));
  const QByteArray before = s->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_QXChartSchoeller>(s, nullptr, "TGFRM_QXChartSchoeller", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(s->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->lbl_XAchse->text(), QStringLiteral("Text X-axis:"));
  while (s->SchoellerChartParams()->ItemCount() < 4) s->SchoellerChartParams()->AddParam(QStringLiteral("Ca"));
  // Both switches are set on the object, so the frame has to be refilled; otherwise the check
  // boxes could show the old state and a click would switch the wrong way. SetXAxis then brings
  // the axis up to date before its upper end is read as the base value.
  s->SetStartOnAxis(true);
  s->SetEndOnAxis(true);
  frame->SetupEdits();
  s->SetXAxis();
  // Each switch turned off moves the upper end by one: if it reads 3 here, it must be 4 after the
  // first click and 5 after the second.
  const double both = s->ValueAxisParamsX()->UserBis();
  frame->cbx_StartOnAxis->click();
  EXPECT_FALSE(s->StartOnAxis());
  EXPECT_EQ(s->ValueAxisParamsX()->UserBis(), both + 1) << "the categories follow the switch";
  frame->cbx_EndOnAxis->click();
  EXPECT_FALSE(s->EndOnAxis());
  EXPECT_EQ(s->ValueAxisParamsX()->UserBis(), both + 2);
  // Host has not been cleared in this test, so the list also shows that the setters, SetupEdits
  // and SetXAxis posted nothing.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
  frame->tbx_XAchse->setText(QStringLiteral("Ions"));
  frame->tbx_YAchse->setText(QStringLiteral("meq/l"));
  EXPECT_EQ(s->XAxisLabel(), QStringLiteral("Ions"));
  EXPECT_EQ(s->YAxisLabel(), QStringLiteral("meq/l"));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 201, 201}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXChartSchoeller")).isEmpty());
}

// Measurement frequency: off disables the eight condition controls and keeps their values;
// stored time units shown by index (a value outside the list as months); each edit 203.
TEST_F(ChartParameterFrames, MesFrequencyConditions) {
  // Declared before the frame, which works on the raw pointer, and so destroyed after it.
  TQuarloPtr<TGClass_QXMesFrequency> f = TGClass_QXMesFrequency::CreateRoot();
  LoadFormFixture(*f, QStringLiteral("TGClass_QXMesFrequency"));
  const QByteArray before = f->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_QXMesFrequency>(f.get(), nullptr, "TGFRM_QXMesFrequency", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(f->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  ASSERT_EQ(frame->DRStopType->count(), 5);
  EXPECT_EQ(frame->DRStopType->itemText(0), QStringLiteral("Minutes"));

  // 9 lies outside the five entries 0 to 4 and is shown as Months. The value is set on the object,
  // so SetupEdits is needed to bring it into the list.
  const std::pair<int, const char*> units[] = {{4, "Years"}, {0, "Minutes"}, {2, "Days"}, {9, "Months"}};
  for (const auto& [stored, shown] : units) {
    f->SetStopTimeType(TTimeRange(stored));
    frame->SetupEdits();
    EXPECT_EQ(frame->DRStopType->currentText(), QString::fromLatin1(shown)) << stored;
  }
  // The way back from list index to stored unit: 0 to 4 map to themselves. -1, which Qt uses for
  // no selection, and 7, past the end, both give 3.
  for (int index = 0; index < 5; ++index) EXPECT_EQ(TimeUnitOfIndex(index), quint8(index));
  EXPECT_EQ(TimeUnitOfIndex(-1), 3);
  EXPECT_EQ(TimeUnitOfIndex(7), 3);

  f->SetCheckMesFrequency(true);
  // The start values differ from those typed below (12 becomes 7, 30 becomes 40), so both entries
  // are real changes.
  f->SetStartValue(12);
  f->SetStopValue(30);
  frame->SetupEdits();
  QWidget* conditions[] = {frame->RBStartE, frame->RBStartG, frame->EDStartValue, frame->DRStartType,
                           frame->RBStopL,  frame->RBStopE,  frame->EDStopValue,  frame->DRStopType};
  for (QWidget* w : conditions) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  Host.Clear();
  frame->RBStartE->click();
  frame->RBStopL->click();
  Type(frame->EDStartValue, QStringLiteral("7"));
  Type(frame->EDStopValue, QStringLiteral("40"));
  frame->DRStartType->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the test
  // emits it. The five codes expected below leave one for this pair of calls.
  emit frame->DRStartType->activated(1);
  EXPECT_TRUE(f->StartGreaterEqual());
  EXPECT_FALSE(f->StopLessEqual());
  EXPECT_EQ(f->StartValue(), 7u);
  EXPECT_EQ(f->StopValue(), 40u);
  EXPECT_EQ(int(f->StartTimeType()), 1);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203, 203}));
  const QByteArray conditionsStored = f->SaveQuarloClassToBytes();
  Host.Clear();
  frame->CBCheckFre->click();
  EXPECT_FALSE(f->CheckMesFrequency());
  for (QWidget* w : conditions) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The switch is set back on the object, not through the frame. The bytes can then match the
  // earlier snapshot only if the click changed nothing but the switch, and Host still holds the
  // single code of that click.
  f->SetCheckMesFrequency(true);
  EXPECT_EQ(f->SaveQuarloClassToBytes(), conditionsStored) << "the conditions keep their values";
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXMesFrequency")).isEmpty());
  TGFRM_QXMesFrequency help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(help.RBStartG->isChecked());
  EXPECT_EQ(help.DRStartType->currentIndex(), 2);
  EXPECT_EQ(help.DRStopType->currentIndex(), 3);
}
