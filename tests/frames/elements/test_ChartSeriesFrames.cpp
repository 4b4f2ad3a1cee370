// The series frames of a point chart: found through the registry, filled from stored forms
// without writing; the data source's type, selection and field list, the point label's lines,
// the connection line's legend switch, the series name and the own XY formulas, each stored
// in its property with its change code.
#include <gtest/gtest.h>

#include <QApplication>

#include "../../objects/ObjectFixture.h"
#include "ElementFrameTestSupport.h"
#include "frames/elements/FRM_QXChartSeriesFrames.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartSeries.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// A chart element whose data object is Object (none while it is not set).
class TGClass_ChartTestElement : public TGClass_DrawQXChart {
  QUARLO_CLASS(TGClass_ChartTestElement, TGClass_DrawQXChart)
 public:
  // Index 0 is the only data object; other indexes answer null, as does index 0 until a test sets
  // Object.
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return AIndex == 0 ? Object : nullptr; }
  // Stays null except in the test that loads a location.
  TG_Quarlo* Object = nullptr;

 protected:
  TGClass_ChartTestElement() = default;
};

// Fixture for the series tests: an XY chart with one series S1, whose parts (data source, point
// label, connection line, own formulas) are handed to the frames. Host collects the change codes
// the frames post.
class ChartSeriesFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    // The test class is registered before its first object is created. SetUp runs for each test,
    // so the same row is registered again when several tests run in one process.
    RegisterQuarloClassTable({{TGClass_ChartTestElement::StaticClass(), QuarloNoForms, 60730}});
    element = TGClass_ChartTestElement::CreateRoot();
    element->QXChart()->SetChartType(qxtXY);
    // A plain pointer to the series held in the element's chart parameters; it is usable only as
    // long as element lives.
    serie = element->QXChartParams()->Series()->AddSerie(QStringLiteral("S1"));
  }
  // TFrame and Name have to stand for the same frame class: the name finds the frame, the type
  // decides how the caller sees it.
  template <class TFrame>
  std::unique_ptr<TFrame> Frame(TG_Quarlo* Object, const char* Name) {
    return MakeRegisteredFrame<TFrame>(Object, nullptr, Name, Host);
  }
  TQuarloPtr<TGClass_ChartTestElement> element;
  TGClass_QXChartSerie* serie = nullptr;
  TFrameHost Host;
};

}  // namespace

// Every frame of a series filled from the stored form of its object writes and posts nothing.
TEST_F(ChartSeriesFrames, FilledFromStoredFormsTheyWriteNothing) {
  // The parts are fetched through serie after the series itself is loaded, so no pointer from
  // before that load is used.
  LoadFormFixture(*serie, QStringLiteral("TGClass_QXChartSerie"));
  LoadFormFixture(*serie->DataSource(), QStringLiteral("TGClass_QXChartDataSource"));
  LoadFormFixture(*serie->PointLabel(), QStringLiteral("TGClass_QXChartPointLabel"));
  LoadFormFixture(*serie->QXChartLineConnection(), QStringLiteral("TGClass_QXChartLineConnection"));
  LoadFormFixture(*serie->XYSeriesParameters(), QStringLiteral("TGClass_QXChartXYSeriesParameters"));
  // The bytes of the whole element cover the series and its parts together, so one comparison
  // after the five frames are built shows a write by any of them.
  const QByteArray before = element->SaveQuarloClassToBytes();
  auto s = Frame<TGFRM_QXChartSerie>(serie, "TGFRM_QXChartSerie");
  auto d = Frame<TGFRM_QXChartDataSource>(serie->DataSource(), "TGFRM_QXChartDataSource");
  auto p = Frame<TGFRM_QXChartPointLabel>(serie->PointLabel(), "TGFRM_QXChartPointLabel");
  auto l = Frame<TGFRM_QXChartLineConnection>(serie->QXChartLineConnection(), "TGFRM_QXChartLineConnection");
  auto x = Frame<TGFRM_QXChartXYSeriesParameters>(serie->XYSeriesParameters(), "TGFRM_QXChartXYSeriesParameters");
  ASSERT_TRUE(s && d && p && l && x);
  EXPECT_EQ(element->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(s->EDName->text(), serie->UserCaption());
  EXPECT_EQ(s->LBName->text(), QStringLiteral("Name of series:"));
  EXPECT_EQ(d->EDArten->text(), serie->DataSource()->INVArten());
  EXPECT_EQ(d->Leg1->ImageIndex(), 97);
  EXPECT_EQ(d->Leg4->ImageIndex(), 90);
  EXPECT_EQ(x->EDXAxis->text(), serie->XYSeriesParameters()->XFormula());
  EXPECT_EQ(p->BTCreate->text(), QStringLiteral("Build..."));
  // The class name comes from the meta object of the actual frame, so the loop can work on plain
  // QWidget pointers and still name each picture.
  for (QWidget* w : std::initializer_list<QWidget*>{s.get(), d.get(), p.get(), l.get(), x.get()})
    EXPECT_FALSE(SaveTestPicture(*w, QString::fromLatin1(w->metaObject()->className())).isEmpty());
  // Without an object, help mode shows a sample state: filters chosen and the index edit disabled.
  TGFRM_QXChartDataSource help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(help.RdB_Filters->isChecked());
  EXPECT_FALSE(help.EDIndex->isEnabled());
}

// Stored type → checked button; each button → stored type, 203; the query type disables the
// selection and empties the field list.
TEST_F(ChartSeriesFrames, DataSourceTypeAndSelectionEnabling) {
  TGClass_QXChartDataSource* source = serie->DataSource();
  // 5 has no button of its own and is shown as samples. The clicks further down store only 0, 1, 8
  // and 9, so 5 can be read but is not written by a button.
  const std::pair<quint8, const char*> shown[] = {{0, "RdB_Query"}, {1, "RdB_Location"}, {8, "RdB_Filters"},
                                                  {9, "RdB_Samples"}, {5, "RdB_Samples"}};
  for (const auto& [stored, button] : shown) {
    source->SetDataSourceType(stored);
    // A new frame for each stored value, so the checked button and the enabling come from filling
    // and not from an earlier click.
    auto frame = Frame<TGFRM_QXChartDataSource>(source, "TGFRM_QXChartDataSource");
    ASSERT_TRUE(frame);
    // The search goes by object name, so the buttons must carry their member names as object
    // names.
    auto* b = frame->findChild<QRadioButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isChecked()) << int(stored);
    EXPECT_EQ(frame->EDArten->isEnabled(), stored != 0) << int(stored);
    EXPECT_EQ(frame->CBFields->isEnabled(), stored != 0) << int(stored);
    EXPECT_EQ(frame->RBInc->isEnabled(), stored != 0) << int(stored);
    EXPECT_EQ(frame->RBEx->isEnabled(), stored != 0) << int(stored);
    EXPECT_EQ(frame->EDQuery->isEnabled(), stored == 0) << int(stored);
  }
  // Starting at 1 and clicking the location button last makes every click a change to another
  // button.
  source->SetDataSourceType(1);
  auto frame = Frame<TGFRM_QXChartDataSource>(source, "TGFRM_QXChartDataSource");
  const std::pair<QRadioButton*, quint8> clicks[] = {
      {frame->RdB_Samples, 9}, {frame->RdB_Filters, 8}, {frame->RdB_Query, 0}, {frame->RdB_Location, 1}};
  for (const auto& [button, stored] : clicks) {
    Host.Clear();
    button->click();
    EXPECT_EQ(source->DataSourceType(), stored);
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    // Here the same frame stays in use, so the enabling has to follow the click itself, not just
    // the filling.
    EXPECT_EQ(frame->EDArten->isEnabled(), stored != 0);
  }
  frame->RdB_Query->click();
  EXPECT_EQ(frame->CBFields->count(), 0);
  // Contents, include/exclude and a query typed without brackets.
  frame->RdB_Location->click();
  // Drops the codes of the two clicks above, so that the list below holds only the four edits that
  // follow.
  Host.Clear();
  frame->EDArten->setText(QStringLiteral("GWM"));
  frame->RBEx->click();
  // A text without brackets gives an empty query name and still posts its code. The query edit is
  // disabled for the location type, yet a text set by code reaches the property.
  frame->EDQuery->setText(QStringLiteral("no brackets"));
  EXPECT_EQ(source->INVArten(), QStringLiteral("GWM"));
  EXPECT_TRUE(source->INVArtenExcl());
  EXPECT_TRUE(source->QueryName().isEmpty());
  // With several bracket pairs the last one counts: [A] is passed over and Q2 is stored.
  frame->EDQuery->setText(QStringLiteral("Queries [A] [Q2]"));
  EXPECT_EQ(source->QueryName(), QStringLiteral("Q2"));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203}));
  EXPECT_FALSE(frame->GBMultiFrame->isEnabled()) << "not in a multi-object frame";
}

// With a loaded location the field list holds the fields of the filter table; the default
// field, in any letter case, is stored as the empty name; another field by its name.
TEST_F(ChartSeriesFrames, DataSourceFieldListOfTheLoadedObject) {
  TQuarloPtr<TGClass_QuarloObject> location = objectfixture::MakeObject(
      QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}},
                            {"FILTERS", 8, {"LOCID", "RECID", "INVID", "KIND", "TOP:N", "NOTE"}, "FIL"}});
  // Set before the frame is made, because the frame takes its CurrentObject and the field list
  // from the element while it is filled.
  element->Object = location.get();
  TGClass_QXChartDataSource* source = serie->DataSource();
  // The filter type makes the frame offer the fields of the filter table.
  source->SetDataSourceType(8);
  auto frame = Frame<TGFRM_QXChartDataSource>(source, "TGFRM_QXChartDataSource");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CurrentObject, location.get());
  // Stops the test on an empty list, since the last entry is read below by count - 1.
  ASSERT_GT(frame->CBFields->count(), 0);
  EXPECT_EQ(frame->CBFields->currentText(), frame->DefSignField);
  const QString other = frame->CBFields->itemText(frame->CBFields->count() - 1);
  // The last entry must not be the default field; that one would be stored as an empty name and
  // the next check would fail for the wrong reason.
  ASSERT_NE(other.compare(frame->DefSignField, Qt::CaseInsensitive), 0);
  frame->CBFields->setCurrentText(other);
  EXPECT_EQ(source->INVArtenField(), other);
  const QString def = frame->DefSignField;
  for (const QString& typed : {def.toLower(), def.toUpper(), def}) {
    // Both sides are moved away first. X in the property makes the empty result prove a write, and
    // Y in the box makes the typed name a change of text. Without Y, a spelling equal to the text
    // already shown would change nothing and might not be reported.
    source->SetINVArtenField(QStringLiteral("X"));
    frame->CBFields->setCurrentText(QStringLiteral("Y"));
    frame->CBFields->setCurrentText(typed);
    EXPECT_TRUE(source->INVArtenField().isEmpty()) << typed.toStdString();
  }
}

// Point label lines: a stored CR shows as a line break; two typed lines store one CR, with
// trailing blanks and breaks dropped; the draw switch posts 201.
TEST_F(ChartSeriesFrames, PointLabelLines) {
  TGClass_QXChartPointLabel* label = serie->PointLabel();
  label->SetTextMacro(QStringLiteral("$A$\r$B$"));
  auto frame = Frame<TGFRM_QXChartPointLabel>(label, "TGFRM_QXChartPointLabel");
  ASSERT_TRUE(frame);
  // Two blocks mean the CR became a real line break in the memo and not a character inside one
  // line.
  EXPECT_EQ(frame->TextMemo->blockCount(), 2);
  EXPECT_EQ(frame->TextMemo->toPlainText(), QStringLiteral("$A$\n$B$"));
  // Only the end of the whole text is trimmed. In the second row the two blanks after "one" stay,
  // while the blanks and breaks after "two" go. A CR LF pair counts as one break, so the last row
  // stores a single CR.
  const std::pair<const char*, const char*> rows[] = {{"one\ntwo", "one\rtwo"},
                                                      {"one  \ntwo  \n\n ", "one  \rtwo"},
                                                      {"single", "single"},
                                                      {"a\r\nb", "a\rb"}};
  for (const auto& [typed, stored] : rows) {
    Host.Clear();
    frame->TextMemo->setPlainText(QString::fromLatin1(typed));
    EXPECT_EQ(label->TextMacro(), QString::fromLatin1(stored)) << typed;
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
  // Refills from the last stored text, "a" CR "b", and so checks the way back from storage to the
  // memo.
  frame->SetupEdits();
  EXPECT_EQ(frame->TextMemo->blockCount(), 2);
  Host.Clear();
  const bool was = label->DrawLabel();
  frame->CBDrawLabel->click();
  EXPECT_NE(label->DrawLabel(), was);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}

// Turning the connection line off disables the legend switch and keeps its stored value.
TEST_F(ChartSeriesFrames, ConnectionLineOffKeepsTheLegendSwitch) {
  TGClass_QXChartLineConnection* line = serie->QXChartLineConnection();
  // Both switches are on before the frame is made, so the legend box starts enabled and checked,
  // and the single click below turns the line off.
  line->SetDrawConnection(true);
  line->SetShowInLegend(true);
  auto frame = Frame<TGFRM_QXChartLineConnection>(line, "TGFRM_QXChartLineConnection");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->CB_Legend->isEnabled());
  frame->CBDrawConnection->click();
  EXPECT_FALSE(line->DrawConnection());
  EXPECT_FALSE(frame->CB_Legend->isEnabled());
  EXPECT_TRUE(line->ShowInLegend());
  EXPECT_TRUE(frame->CB_Legend->isChecked());
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  // The line has to be switched on again first: in Qt, click() on a disabled button does nothing.
  // The list below is therefore off (201), on (201), legend (203).
  frame->CBDrawConnection->click();
  frame->CB_Legend->click();
  EXPECT_FALSE(line->ShowInLegend());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201, 203}));
  // The enabling is checked on a second path: here the property changes without a click, and
  // SetupEdits has to disable the legend box from the stored value.
  line->SetDrawConnection(false);
  frame->SetupEdits();
  EXPECT_FALSE(frame->CB_Legend->isEnabled());
  Host.Clear();
  // The text in brackets is the field name, without the blanks around it; the caption in front is
  // dropped.
  frame->EDSortField->setText(QStringLiteral("Depth [ DEPTH ]"));
  EXPECT_EQ(line->SortField(), QStringLiteral("DEPTH"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

// A series name keeps its leading blanks and loses its trailing ones (202); the legend 203.
TEST_F(ChartSeriesFrames, SerieNameAndLegend) {
  auto frame = Frame<TGFRM_QXChartSerie>(serie, "TGFRM_QXChartSerie");
  ASSERT_TRUE(frame);
  // A tab at the end is trimmed like a blank. An empty name is accepted and posts its code as
  // well. Each text differs from the one before, so each setText is a change.
  const std::pair<const char*, const char*> rows[] = {{"  Nitrate  ", "  Nitrate"}, {"Well 1\t ", "Well 1"}, {"", ""}};
  for (const auto& [typed, stored] : rows) {
    Host.Clear();
    frame->EDName->setText(QString::fromLatin1(typed));
    EXPECT_EQ(serie->UserCaption(), QString::fromLatin1(stored)) << typed;
    EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  }
  Host.Clear();
  // The default of the switch is not assumed; the click has to turn it over from whatever it was.
  const bool was = serie->ShowInLegend();
  frame->CBLegend->click();
  EXPECT_NE(serie->ShowInLegend(), was);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

// The own formulas go through the formula editor: OK stores the result (203), Cancel keeps
// the formula and posts nothing.
TEST_F(ChartSeriesFrames, XYFormulasThroughTheEditor) {
  TGClass_QXChartXYSeriesParameters* p = serie->XYSeriesParameters();
  p->SetXFormula(QStringLiteral("$A$"));
  auto frame = Frame<TGFRM_QXChartXYSeriesParameters>(p, "TGFRM_QXChartXYSeriesParameters");
  ASSERT_TRUE(frame);
  // Prop picks the edit whose button is pressed, 1 for X and otherwise Y. X and Y are the formulas
  // expected after the row.
  struct Row {
    bool Ok;
    int Prop;
    const char* Result;
    const char* X;
    const char* Y;
  };
  // The rows build on each other. Cancel leaves $A$, OK then stores $B$ * 2 for X, and the last
  // row sets Y to $C$ while X must keep $B$ * 2.
  const Row rows[] = {{false, 1, "$B$", "$A$", ""}, {true, 1, "$B$ * 2", "$B$ * 2", ""}, {true, 2, "$C$", "$B$ * 2", "$C$"}};
  for (const Row& r : rows) {
    Host.Clear();
    int shown = 0;
    QString caption;
    // The title is copied while the dialog is open, because it can be checked only after the
    // dialog has closed. Capturing r by reference is enough, since the answer is used within this
    // pass of the loop.
    TModalAnswer answer([&](QDialog& d) {
      ++shown;
      auto& dlg = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
      caption = dlg.windowTitle();
      dlg.Makro->setPlainText(QString::fromLatin1(r.Result));
      if (r.Ok) ClickOK(dlg);
      else ClickCancel(dlg);
      return dlg.result();
    });
    (r.Prop == 1 ? frame->EDXAxis : frame->EDYAxis)->DoButtonClick();
    // Shows that the dialog really opened. In the Cancel row the unchanged formulas and the empty
    // code list would not reveal a missing dialog.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(caption.contains(r.Prop == 1 ? QStringLiteral("X-axis") : QStringLiteral("Y-axis")))
        << caption.toStdString();
    EXPECT_EQ(p->XFormula(), QString::fromLatin1(r.X));
    EXPECT_EQ(p->YFormula(), QString::fromLatin1(r.Y));
    EXPECT_EQ(frame->EDXAxis->text(), p->XFormula());
    // The code is 203 for either formula, so the list alone does not tell which one changed; the
    // two comparisons above do.
    if (r.Ok) EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    else EXPECT_TRUE(Host.Codes().isEmpty());
  }
}
