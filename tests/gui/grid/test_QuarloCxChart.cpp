// The column and row charts that follow a data grid: the build from the focused column and
// record, markers, the axis range, negatives, the Active switch, clicks, hints, value changes
// and pages; pictures of both charts beside their grid.
#include <QHBoxLayout>
#include <QMouseEvent>

#include "GridTestSupport.h"
#include "gui/grid/QuarloCxChart.h"

namespace {

class ChartTest : public GridTest {
 protected:
  void TearDown() override {
    delete Holder;
    Holder = nullptr;
    Grid = nullptr;  // owned by the holder
    GridTest::TearDown();
  }
  // The grid and a chart beside it, shown.
  void MakeChart(TQuarloCxChartType AType) {
    Holder = new QWidget();
    auto* layout = new QHBoxLayout(Holder);
    Grid = new TQuarloCxGrid(Holder);
    Grid->ShowDuplicateDialog = false;
    Chart = TQuarloCxChart::CreateQuarlo(Holder, AType);
    layout->addWidget(Grid, 3);
    layout->addWidget(Chart, 2);
    Holder->resize(1100, 320);
    Holder->show();
    View()->Initialize(Table.get(), true);
    Chart->ChartView()->SetQuarloCxGrid(Grid);
    if (AType == gcxct_column) Grid->SetColumnChartView(Chart->ChartView());
    else Grid->SetRowChartView(Chart->ChartView());
    QApplication::processEvents();
  }
  void SetDepths(const QList<double>& ADepths) {
    for (int i = 0; i < ADepths.size(); ++i) {
      TGClass_Record* r = AddRecord(QStringLiteral("P%1").arg(i), QStringLiteral("Name %1").arg(i));
      r->SetValueReal(fDEPTH, ADepths[i]);
      r->SetValue(fCOUNT, QString::number(i));
    }
  }
  TQuarloCxChartView* ChartView() const { return Chart->ChartView(); }
  QWidget* Holder = nullptr;
  TQuarloCxChart* Chart = nullptr;
};

}  // namespace

TEST_F(ChartTest, ColumnChartOverATextColumnShowsOnlyItsMessage) {
  SetDepths({1, 2, 3});
  MakeChart(gcxct_column);
  View()->SetFocusedFieldIndex(fNAME);
  ChartView()->SetActive(true);
  EXPECT_EQ(ChartView()->Title(), QStringLiteral("The column diagram can only display content from numerical columns."));
  EXPECT_FALSE(ChartView()->HasSeries());
  EXPECT_TRUE(ChartView()->Values().isEmpty());
  // A numeric column: no title, one value per filtered record.
  View()->SetFocusedFieldIndex(fDEPTH);
  ChartView()->BuildGraph();
  EXPECT_TRUE(ChartView()->Title().isEmpty());
  EXPECT_EQ(ChartView()->Values(), QList<std::optional<double>>({1.0, 2.0, 3.0}));
}

TEST_F(ChartTest, SquareMarkersBelowAHundredRecordsAndARectangleAbove) {
  QList<double> depths;
  for (int i = 0; i < 100; ++i) depths << 1 + (i % 7);
  SetDepths(depths);
  MakeChart(gcxct_column);
  View()->SetFilter(QStringLiteral("INVID"), foNotEqual, QStringLiteral("P0"), QStringLiteral("P0"));
  View()->SetFocusedQuarloRecordIndex(5);
  View()->SetFocusedFieldIndex(fDEPTH);
  ChartView()->SetActive(true);
  EXPECT_EQ(ChartView()->RecordCount(), 99) << "the filtered records";
  EXPECT_TRUE(ChartView()->SquareMarkers());
  EXPECT_EQ(ChartView()->DataRowIndex(), 4) << "the focused row among the filtered rows";
  EXPECT_EQ(ChartView()->RecordIndexOfCategory(4), 5);
  View()->ClearFilter();
  EXPECT_EQ(ChartView()->RecordCount(), 100) << "a filter change rebuilds the chart";
  EXPECT_FALSE(ChartView()->SquareMarkers());
  EXPECT_EQ(ChartView()->DataRowIndex(), 5);
  // Without markers the focused value gets a red rectangle around its point.
  const QImage image = Chart->grab().toImage();
  const QRect around = Chart->ValueRect(5).toAlignedRect().adjusted(-1, -1, 1, 1);
  EXPECT_EQ(image.pixelColor(around.topLeft()), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(around.bottomRight()), QColor(Qt::red));
  const QRect other = Chart->ValueRect(20).toAlignedRect().adjusted(-1, -1, 1, 1);
  EXPECT_NE(image.pixelColor(other.topLeft()), QColor(Qt::red));
}

TEST_F(ChartTest, EqualValuesGiveAnAxisWidenedByOneStep) {
  SetDepths({10, 10, 10});
  MakeChart(gcxct_column);
  View()->SetFocusedFieldIndex(fDEPTH);
  ChartView()->SetActive(true);
  ASSERT_FALSE(ChartView()->AxisAutomatic());
  // 9.5 to 10.5 in about eleven steps of 0.1, one more at each end.
  EXPECT_NEAR(ChartView()->AxisMin(), 9.4, 1e-9);
  EXPECT_NEAR(ChartView()->AxisMax(), 10.6, 1e-9);
  // A changed value outside the range widens it.
  Grid->BeginDataEdit();
  QWidget* editor = EditCell(1, fDEPTH);
  ASSERT_NE(editor, nullptr);
  TQuarloCxItemDelegate::SetEditorText(editor, QStringLiteral("25"));
  qobject_cast<QLineEdit*>(editor)->setModified(true);
  KeyClick(editor, Qt::Key_Down);
  EXPECT_DOUBLE_EQ(Table->GetRecord(1)->GetValueReal(fDEPTH), 25);
  EXPECT_EQ(ChartView()->Values().value(1), std::optional<double>(25.0));
  EXPECT_GT(ChartView()->AxisMax(), 25);
  EXPECT_LE(ChartView()->AxisMin(), 9.4) << "recomputed with the old lower bound";
}

TEST_F(ChartTest, NegativesOfAFieldWithoutNegativesAreGapsOrZero) {
  SetDepths({3, -2, 5});
  Fields()->Field(fDEPTH)->SetMesParamNegativeAllowed(false);
  {
    MakeChart(gcxct_column);
    View()->SetFocusedFieldIndex(fDEPTH);
    ChartView()->SetActive(true);
    EXPECT_EQ(ChartView()->Values(), QList<std::optional<double>>({3.0, std::nullopt, 5.0}));
    EXPECT_GE(ChartView()->AxisMin(), 0) << "no negative axis without negatives";
    delete Holder;
    Holder = nullptr;
  }
  MakeChart(gcxct_row);
  ChartView()->SetActive(true);
  View()->SetFocusedQuarloRecordIndex(1);
  EXPECT_EQ(ChartView()->QuarloRecordIndex(), 1);
  EXPECT_EQ(ChartView()->Categories(), QStringList({"Count", "Depth [m]"}));
  EXPECT_EQ(ChartView()->Values(), QList<std::optional<double>>({1.0, 0.0})) << "the negative depth shows 0";
  // With negatives allowed the value is drawn.
  Fields()->Field(fDEPTH)->SetMesParamNegativeAllowed(true);
  ChartView()->BuildGraph();
  EXPECT_EQ(ChartView()->Values(), QList<std::optional<double>>({1.0, -2.0}));
}

TEST_F(ChartTest, ActiveOffClearsAndOnRebuildsFromTheCurrentFocus) {
  SetDepths({1, 2, 3});
  MakeChart(gcxct_column);
  View()->SetFocusedFieldIndex(fDEPTH);
  ChartView()->SetActive(true);
  ASSERT_EQ(ChartView()->Values().size(), 3);
  ChartView()->SetActive(false);
  EXPECT_FALSE(ChartView()->HasSeries());
  EXPECT_TRUE(ChartView()->Values().isEmpty());
  View()->SetFocusedFieldIndex(fCOUNT);
  EXPECT_TRUE(ChartView()->Values().isEmpty()) << "an inactive chart builds nothing";
  ChartView()->SetActive(true);
  EXPECT_EQ(ChartView()->FieldIndex(), fCOUNT);
  EXPECT_EQ(ChartView()->Values(), QList<std::optional<double>>({0.0, 1.0, 2.0}));
}

TEST_F(ChartTest, CancellingTheEditOfAStoredRowRebuildsBothCharts) {
  SetDepths({1, 2, 3});
  for (const TQuarloCxChartType type : {gcxct_column, gcxct_row}) {
    SCOPED_TRACE(type == gcxct_column ? "column chart" : "row chart");
    delete Holder;
    Holder = nullptr;
    Table->GetRecord(1)->SetValueReal(fDEPTH, 2);
    MakeChart(type);
    Grid->BeginDataEdit();
    // The name of the stored row 1 is edited and taken over (Tab), then the row's depth
    // changes behind the charts' back.
    QWidget* editor = EditCell(1, fNAME);
    KeyClicks(editor, QStringLiteral("x"));
    KeyClick(editor, Qt::Key_Tab);
    View()->SetFocusedFieldIndex(fDEPTH);
    ChartView()->SetActive(true);
    Table->GetRecord(1)->SetValueReal(fDEPTH, 7.5);
    const QList<std::optional<double>> before = ChartView()->Values();
    ASSERT_FALSE(before.contains(std::optional<double>(7.5)));
    // Escape closes the cell's editor, a second Escape cancels the row's edit.
    KeyClick(View()->ActiveEditor(), Qt::Key_Escape);
    KeyClick(View()->MainView(), Qt::Key_Escape);
    ASSERT_FALSE(View()->EditModified());
    EXPECT_TRUE(ChartView()->Values().contains(std::optional<double>(7.5))) << "the chart was built again";
    Grid->EndDataEdit();
  }
}

TEST_F(ChartTest, APostedRowRebuildsTheColumnChart) {
  SetDepths({1, 2, 3});
  MakeChart(gcxct_column);
  // The owner's post handler works out the depth of the row it posts.
  Grid->GGrid_OnRecordPost = [](auto*, auto*, TGClass_Record* ARecord, auto) { ARecord->SetValueReal(fDEPTH, 7.5); };
  Grid->BeginDataEdit();
  QWidget* editor = EditCell(1, fNAME);
  KeyClicks(editor, QStringLiteral("x"));
  KeyClick(editor, Qt::Key_Tab);
  View()->SetFocusedFieldIndex(fDEPTH);
  ChartView()->SetActive(true);
  ASSERT_FALSE(ChartView()->Values().contains(std::optional<double>(7.5)));
  // Down leaves the row, which posts it.
  KeyClick(View()->ActiveEditor(), Qt::Key_Down);
  ASSERT_FALSE(View()->EditModified());
  EXPECT_EQ(Table->GetRecord(1)->GetValueReal(fDEPTH), 7.5);
  EXPECT_EQ(ChartView()->Values().value(1), std::optional<double>(7.5)) << "the chart was built again";
}

TEST_F(ChartTest, TheRowChartNamesItsValuesAsTheAppliedViewsHeaders) {
  SetDepths({1, 2});
  MakeChart(gcxct_row);
  ChartView()->SetActive(true);
  View()->SetFocusedQuarloRecordIndex(1);
  ASSERT_EQ(ChartView()->Categories(), QStringList({"Count", "Depth [m]"}));
  // The automatically saved view shows short names; applying it names the chart's values so too.
  View()->QuarloCxUserView()->DefaultViewNeeded()->SetShortNamesInHeader(true);
  Grid->InitializeViewSettings();
  ASSERT_EQ(View()->ColumnCaption(Source()->ColumnOfField(fCOUNT)), QStringLiteral("COUNT"));
  EXPECT_EQ(ChartView()->Categories(), QStringList({"COUNT", "DEPTH"}));
}

TEST_F(ChartTest, ClicksHintsAndPages) {
  QList<double> depths;
  for (int i = 0; i < 60; ++i) depths << 0.5 * i;
  SetDepths(depths);
  MakeChart(gcxct_column);
  View()->SetFocusedFieldIndex(fDEPTH);
  ChartView()->SetActive(true);
  // A click on a category focuses its record.
  const QPoint point = Chart->ValueRect(7).center().toPoint();
  EXPECT_EQ(Chart->CategoryAt(point), 7);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), Chart->mapToGlobal(QPointF(point)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Chart, &press);
  EXPECT_EQ(View()->FocusedQuarloRecordIndex(), 7);
  EXPECT_EQ(ChartView()->DataRowIndex(), 7);
  EXPECT_EQ(ChartView()->ValueHint(7), QStringLiteral("3,5")) << "the value in the format settings' float form";
  // Pages: the focused category stands ten from the page's left end.
  ChartView()->SetCategoriesPerPage(20);
  View()->SetFocusedQuarloRecordIndex(35);
  EXPECT_EQ(ChartView()->FirstVisibleCategory(), 25);
  EXPECT_TRUE(Chart->ValueRect(10).isNull()) << "left of the page";
  EXPECT_FALSE(Chart->ValueRect(35).isNull());
  SaveTestPicture(*Holder, QStringLiteral("grid_column_chart"));
  // Row chart: a click on a value focuses its field; the hint names the field.
  delete Holder;
  Holder = nullptr;
  MakeChart(gcxct_row);
  ChartView()->SetActive(true);
  View()->SetFocusedQuarloRecordIndex(4);
  EXPECT_EQ(ChartView()->ValueHint(1), QStringLiteral("Depth [m]: 2"));
  EXPECT_EQ(ChartView()->FieldOfValue(1), fDEPTH);
  ChartView()->ValueClick(1);
  EXPECT_EQ(View()->FocusedFieldIndex(), fDEPTH);
  View()->SetHeaderShortNames(true);
  EXPECT_EQ(ChartView()->Categories(), QStringList({"COUNT", "DEPTH"}));
  // A hidden column leaves the chart; the value of the field the column binds to is shown.
  View()->SetColumnVisible(QStringLiteral("COUNT"), false);
  ChartView()->BuildGraph();
  EXPECT_EQ(ChartView()->Categories(), QStringList({"DEPTH"}));
  View()->SetColumnVisible(QStringLiteral("COUNT"), true);
  ChartView()->BuildGraph();
  SaveTestPicture(*Holder, QStringLiteral("grid_row_chart"));
  // No numeric column visible: the row chart's message.
  View()->SetColumnVisible(QStringLiteral("COUNT"), false);
  View()->SetColumnVisible(QStringLiteral("DEPTH"), false);
  ChartView()->BuildGraph();
  EXPECT_EQ(ChartView()->Title(), QStringLiteral("The row diagram can only display visible numerical columns."));
}

// A column dragged to another place by its header: the row chart shows the columns in their
// new order at once.
TEST_F(ChartTest, AColumnDraggedByItsHeaderRebuildsTheRowChart) {
  SetDepths({1, 2});
  MakeChart(gcxct_row);
  ChartView()->SetActive(true);
  View()->SetFocusedQuarloRecordIndex(0);
  ASSERT_EQ(ChartView()->Categories(), QStringList({"Count", "Depth [m]"}));
  QHeaderView* header = View()->MainView()->horizontalHeader();
  const int depth = Source()->ColumnOfField(fDEPTH);
  const int count = Source()->ColumnOfField(fCOUNT);
  auto centre = [&](int AColumn) {
    return QPointF(header->sectionViewportPosition(AColumn) + header->sectionSize(AColumn) / 2.0, header->height() / 2.0);
  };
  const QPointF from = centre(depth);
  const QPointF to(header->sectionViewportPosition(count) + 3, from.y());
  auto send = [&](QEvent::Type AType, const QPointF& AAt, Qt::MouseButtons AButtons) {
    QMouseEvent e(AType, AAt, QPointF(header->viewport()->mapToGlobal(AAt.toPoint())), Qt::LeftButton, AButtons,
                  Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &e);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  for (int step = 1; step <= 10; ++step) send(QEvent::MouseMove, from + (to - from) * (step / 10.0), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  QApplication::processEvents();
  ASSERT_LT(header->visualIndex(depth), header->visualIndex(count)) << "the drag moved the column";
  EXPECT_EQ(ChartView()->Categories(), QStringList({"Depth [m]", "Count"}));
}
