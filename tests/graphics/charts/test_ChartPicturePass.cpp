// The picture pass of the chart element: the objects of a multi-object frame, the series'
// choice of frame object, the cancel flag, the legend items and the classification of a
// point by user areas.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <cstdlib>

#include "ChartTestSupport.h"
#include "platform/DeviceContext.h"
#include "graphics/primitives/TG_Styles.h"
#include "support/TestPictureFolder.h"
#include "MesdataTestSupport.h"
#include "base/Quarlo.Progress.h"
#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objects/TG_QuarloObject.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "measurements/TG_MeasurementDataType.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "support/MagickColours.h"

namespace {

using mesdatatest::TFilterObject;

// A multi-object frame of five objects, each with one filter of one ION record.
class TFiveObjectFrame : public IQuarloChartDataFrame {
 public:
  TFiveObjectFrame() {
    Engine = TGClass_MesdataInvidList::CreateRoot();
    mesdatatest::AddNumericDataType(*Engine->MesDescription(), QStringLiteral("ION"), {QStringLiteral("CA")});
    Database = TGClass_Database::CreateRoot();
    Database->MeasurementDescription()->AssignClass(Engine->MesDescription());
    Engine->OnFindDatabase = [this](const QString&) { return Database.get(); };
    Engine->OnLoadDataType = [this](TGClass_Database&, TGClass_DBData_DataType& AHolder, const TGClass_MeasurementDataType&,
                                    const QStringList& AINVIDs, const QString&) {
      for (const QString& invid : AINVIDs) {
        TGClass_Record* r = AHolder.LoadedDataTypeTable()->AppendRecord();
        r->SetValue(0, invid);
        r->SetValue(4, QStringLiteral("01.01.2019"));
        r->SetValue(8, QString::number(invid.right(1).toInt()));
        LoadedInvids << invid;
      }
      if (CancelAfterFirstLoad) ActionCancelRequested = true;
    };
    for (int i = 1; i <= 5; ++i) Objects.push_back(std::make_unique<TFilterObject>(Invid(i)));
  }
  static QString Invid(int AIndex) { return QStringLiteral("PRJ00100000%1").arg(AIndex); }
  TGClass_MesdataInvidList* ChartMesData() override { return Engine.get(); }
  qint32 ChartObjectCount() override { return qint32(Objects.size()); }
  IMesdataObject* ChartObject(qint32 AIndex) override {
    return AIndex >= 0 && AIndex < qint32(Objects.size()) ? Objects[size_t(AIndex)].get() : nullptr;
  }
  QString ChartObjectName(qint32 AIndex) override { return QStringLiteral("Object %1").arg(AIndex + 1); }
  QString ChartDatabaseName() override { return QStringLiteral("DB"); }
  QStringList ChartINVIDList(qint32 AIndex, qint32 AINVIDType, const QString&, const QString&, bool) override {
    return AINVIDType == 8 && ChartObject(AIndex) ? QStringList{Invid(AIndex + 1)} : QStringList();
  }
  IMesdataQueryResult* ChartFrameQuery(qint32, const QString&) override { return Query; }

  IMesdataQueryResult* Query = nullptr;
  TQuarloPtr<TGClass_MesdataInvidList> Engine;
  TQuarloPtr<TGClass_Database> Database;
  std::vector<std::unique_ptr<TFilterObject>> Objects;
  QStringList LoadedInvids;
  bool CancelAfterFirstLoad = false;
};

// An object whose general data give "$GROUND$" the value 12.5.
class TGeneralDataObject : public TFilterObject {
 public:
  using TFilterObject::TFilterObject;
  QString TranslateGeneralData(const QString& AText, qint32, const QString&) const override {
    return QString(AText).replace(QStringLiteral("$GROUND$"), QStringLiteral("12.5"));
  }
  // A row's "$ION:CA$".
  QString TranslateRecord(const QString& AText, qint32, const QString&, TGClass_Record* ARecord,
                          TGClass_TableStructure* AStructure, quint32) const override {
    const int ca = AStructure->FieldDefs()->FindFieldIndex(QStringLiteral("ION:CA"));
    return ca < 0 ? AText : QString(AText).replace(QStringLiteral("$ION:CA$"), ARecord->GetValue(ca));
  }
};

class ChartPicturePass : public charttest::ChartOnPage {
 protected:
  // The chart laid out and drawn on a white AW x AH page of one page unit a pixel, saved as
  // AName + ".png" in ADir and copied to the test pictures; APlot becomes the chart's world.
  // Empty when a step fails or ImageMagick cannot read the picture.
  QString DrawnPicture(int AW, int AH, const QString& AName, const QTemporaryDir& ADir, TWO_System& APlot) {
    chart->CalcDraw();
    const TWO_System page{0, 0, double(AW), double(AH), 0, 0, AW, AH, false, UnFit};
    QImage image(AW, AH, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      TPainterDC dc(image);
      chart->IntDrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
    }
    if (!chart->CreateChartWorld(APlot)) return {};
    const QString png = ADir.filePath(AName + QStringLiteral(".png"));
    if (!image.save(png)) return {};
    QDir().mkpath(TestPictureFolder());
    QFile::remove(TestPictureFolder() + u'/' + AName + QStringLiteral(".png"));
    QFile::copy(png, TestPictureFolder() + u'/' + AName + QStringLiteral(".png"));
    return MagickColours(png, 2, 2, 1).isEmpty() ? QString() : png;
  }
  void SetUp() override {
    ChartOnPage::SetUp();
    chart->SetChartDataFrame(&frame);
    TGClass_QXChart* c = chart->QXChart();
    c->SetChartType(qxtTri);
    c->Triangle()->LeftEdge()->SetFormula(QStringLiteral("$ION:CA$"));
    c->Triangle()->UpperEdge()->SetFormula(QStringLiteral("1"));
    c->Triangle()->RightEdge()->SetFormula(QStringLiteral("1"));
    third = chart->QXChartParams()->Series()->AddSerie(QStringLiteral("third"));
    third->DataSource()->SetMFrameObjIndex(3);
    all = chart->QXChartParams()->Series()->AddSerie(QStringLiteral("all"));
    all->DataSource()->SetMFrameObjIndex(0);
    ActionCancelRequested = false;
  }
  void TearDown() override { ActionCancelRequested = false; }
  TFiveObjectFrame frame;
  TGClass_QXChartSerie* third = nullptr;
  TGClass_QXChartSerie* all = nullptr;
};

// A legend label whose text the picture pass expanded.
void Label(TGClass_LegendMacros* AMacros, const QString& AText) { AMacros->AddLabel(AText)->LegendText = AText; }

TEST_F(ChartPicturePass, EachSeriesTakesItsFrameObjects) {
  Label(third->LegendMacros(), QStringLiteral("third"));
  chart->CreateElementPictures();
  ASSERT_EQ(third->Pictures()->RecordCount(), 1);
  EXPECT_EQ(all->Pictures()->RecordCount(), 5);
  // Object 3 has CA = 3: L 3, U 1, R 1.
  double x = 0, y = 0;
  ASSERT_TRUE(TGClass_MesdataInvidList::TrianglePoint(3, 1, 1, x, y));
  EXPECT_NEAR(third->Pictures()->GetRecord(0)->GetValueReal(0), x, 1e-6);
  EXPECT_NEAR(third->Pictures()->GetRecord(0)->GetValueReal(1), y, 1e-6);
  // One load per object and data type: each INVID once.
  EXPECT_EQ(frame.LoadedInvids.size(), 5);
  EXPECT_TRUE(chart->HasPictures());
  EXPECT_TRUE(chart->PictureProblems.isEmpty());
  // The legend names each series; a series kept out of the legend is not listed.
  ASSERT_EQ(chart->LegendItems()->ItemCount(), 2);
  EXPECT_EQ(chart->LegendItems()->Item(0)->Text(), QStringLiteral("third"));
  // A series without a legend line is listed by the text of its missing first line, not by
  // its caption.
  EXPECT_EQ(chart->LegendItems()->Item(1)->Text(), QStringLiteral("?"));
  all->SetShowInLegend(false);
  chart->CreateElementPictures();
  EXPECT_EQ(chart->LegendItems()->ItemCount(), 1);
  // Without defined edges nothing is loaded and the pictures stay cleared.
  chart->QXChart()->Triangle()->UpperEdge()->SetFormula(QString());
  chart->CreateElementPictures();
  EXPECT_FALSE(chart->HasPictures());
}

// A series that names only a sub data type of a complex type loads the types above it too
// (its parent and root), as the graphic's measurement load does: the join starts from the root.
TEST_F(ChartPicturePass, ASeriesNamingASubDataTypeLoadsItsRootToo) {
  TGClass_MeasurementDataType* ion = frame.Engine->MesDescription()->DataTypes()->FindDataType(QStringLiteral("ION"));
  ASSERT_NE(ion, nullptr);
  ASSERT_NE(mesdatatest::AddNumericSubDataType(*ion, QStringLiteral("IOS"), {QStringLiteral("MG")}), nullptr);
  frame.Database->MeasurementDescription()->AssignClass(frame.Engine->MesDescription());
  QStringList loadedTypes;
  frame.Engine->OnLoadDataType = [&](TGClass_Database&, TGClass_DBData_DataType&, const TGClass_MeasurementDataType& AType,
                                     const QStringList&, const QString&) { loadedTypes << AType.Descriptor(); };
  chart->QXChart()->Triangle()->LeftEdge()->SetFormula(QStringLiteral("$IOS:MG$"));
  chart->CreateElementPictures();
  EXPECT_TRUE(loadedTypes.contains(QStringLiteral("IOS"))) << loadedTypes.join(u',').toStdString();
  EXPECT_TRUE(loadedTypes.contains(QStringLiteral("ION"))) << loadedTypes.join(u',').toStdString();
}

TEST_F(ChartPicturePass, ACancelledLoadIsMarkedAndAnOldCancelIsReset) {
  // A cancel left from an earlier run does not stop this one.
  ActionCancelRequested = true;
  chart->CreateElementPictures();
  EXPECT_EQ(all->Pictures()->RecordCount(), 5);
  EXPECT_TRUE(chart->PictureProblems.isEmpty());
  // A cancel during the load keeps what was loaded and says so.
  frame.Engine->UnloadData();
  frame.LoadedInvids.clear();
  frame.CancelAfterFirstLoad = true;
  chart->CreateElementPictures();
  EXPECT_EQ(frame.LoadedInvids.size(), 1);
  EXPECT_EQ(all->Pictures()->RecordCount(), 1);
  EXPECT_TRUE(chart->PictureProblems.contains(QStringLiteral("cancelled"))) << chart->PictureProblems.toStdString();
  TQL_ProblemInfo info;
  chart->GetProblemInfo(info);
  EXPECT_EQ(info.ProblemText, chart->PictureProblems);
}

TEST_F(ChartPicturePass, ConfigurationsWithTheirOwnDataSourceLoadThroughThePass) {
  TGClass_QXChart* c = chart->QXChart();
  // Stiff: only the third object, then normalised on the preset X range 0 .. 5.
  c->SetChartType(qxtStiff);
  TGClass_QXChartStiff* st = c->StiffChart();
  st->QXChartDataSource()->SetDataSourceType(8);
  st->QXChartDataSource()->SetMFrameObjIndex(3);
  TGClass_SingleChartParams* row = st->ChartParamsLists()->AddRow()->SingleChartParams();
  while (row->Params().size() < 2) row->AddParam(QString());
  row->Params()[0]->SetFormula(QStringLiteral("$ION:CA$"));
  row->Params()[1]->SetFormula(QStringLiteral("$ION:CA$ * 2"));
  chart->CreateElementPictures();
  ASSERT_EQ(st->ResultTableRight()->RecordCount(), 1);
  EXPECT_NEAR(st->ResultTableRight()->GetRecord(0)->GetValueReal(0), 1.2, 1e-6);
  // The left half runs from the centre line outwards: 3 of 5 lies at 1 - 0.6.
  EXPECT_NEAR(st->ResultTableLeft()->GetRecord(0)->GetValueReal(0), 0.4, 1e-6);
  EXPECT_NEAR(st->ResultTableRight()->GetRecord(0)->GetValueReal(1), 0.5, 1e-6);
  EXPECT_FALSE(st->XAxisParams()->Spiegel());
  // Histogram: every object's value, and a second pass does not add them again.
  c->SetChartType(qxtHistogram);
  TGClass_QXChartHistogram* h = c->Histogram();
  h->QXChartDataSource()->SetDataSourceType(8);
  h->QXChartDataSource()->SetMFrameObjIndex(0);
  h->QXChartParameter()->SetFormula(QStringLiteral("$ION:CA$"));
  for (int pass = 0; pass < 2; ++pass) {
    chart->CreateElementPictures();
    EXPECT_EQ(h->ResultTable()->RecordCount(), 5) << pass;
  }
  EXPECT_EQ(chart->LegendItems()->ItemCount(), 0);
}

TEST_F(ChartPicturePass, ARecordIsClassifiedByTheFirstUserAreaHoldingItsPlotPoint) {
  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtPiper);
  TGClass_MeasurementDataType* was = mesdatatest::AddNumericDataType(
      *frame.Engine->MesDescription(), QStringLiteral("WAS"),
      {QStringLiteral("CA"), QStringLiteral("MG"), QStringLiteral("NA"), QStringLiteral("K"), QStringLiteral("HCO3"),
       QStringLiteral("SO4"), QStringLiteral("CL")});
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  was->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->GetTableStructure()->FieldDefs(), dtfltp_CompleteTable);
  TGClass_Record* rec = table->AppendRecord();
  const QStringList values{QStringLiteral("80"), QStringLiteral("24"), QStringLiteral("46"), QStringLiteral("4"),
                           QStringLiteral("300"), QStringLiteral("96"), QStringLiteral("71")};
  for (int i = 0; i < values.size(); ++i) rec->SetValue(8 + i, values[i]);
  double x = NAN, y = NAN;
  ASSERT_TRUE(TGClass_MesdataInvidList::AreaClassification_Piper(*c->PiperChart()->Params(), *rec, x, y));
  TGClass_UserPolyLines* polys = chart->QXChartParams()->ChartDesign()->UserPolyLines();
  const auto area = [&](const QString& AName, double AHalf, int APoints) {
    auto* p = AddItemOf<TGClass_UserPolyLine>(polys);
    p->SetName(AName);
    const QPointF corners[] = {{x - AHalf, y - AHalf}, {x + AHalf, y - AHalf}, {x + AHalf, y + AHalf}, {x - AHalf, y + AHalf}};
    for (int i = 0; i < APoints; ++i) p->PolyPoints()->AddPoint(0, 0, corners[i].x(), corners[i].y(), false);
  };
  EXPECT_EQ(chart->CALC_AreaClassification(*rec), QString()) << "no areas";
  area(QStringLiteral("line"), 0.2, 2);
  EXPECT_EQ(chart->CALC_AreaClassification(*rec), QString()) << "two points hold nothing";
  area(QStringLiteral("first"), 0.05, 4);
  area(QStringLiteral("second"), 0.1, 4);
  EXPECT_EQ(chart->CALC_AreaClassification(*rec), QStringLiteral("first"));
  // A record that cannot be computed, and another chart type: no class.
  TGClass_Record* empty = table->AppendRecord();
  EXPECT_EQ(chart->CALC_AreaClassification(*empty), QString());
  c->SetChartType(qxtTri);
  EXPECT_EQ(chart->CALC_AreaClassification(*rec), QString());
  // A data-sequence XY chart writes nothing without series pictures, nor when it is no
  // data-sequence chart.
  c->SetChartType(qxtXY);
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::CreateRoot();
  EXPECT_FALSE(chart->CalculateDataSequence(object.get()));
  c->XYChart()->XAxis()->ChartParameter()->SetFormula(QStringLiteral("$>DS:CPT$"));
  c->XYChart()->YAxis()->ChartParameter()->SetFormula(QStringLiteral("$>DS:DEPTH$"));
  ASSERT_TRUE(c->IsDataSeqXYChart());
  EXPECT_FALSE(chart->CalculateDataSequence(object.get()));
  chart->QXChartParams()->Series()->FreeAll();
  EXPECT_FALSE(chart->CalculateDataSequence(object.get()));
}

TEST_F(ChartPicturePass, UserTextsShowLegendLinesAndSeriesWithoutRecordsListNothing) {
  for (const QString& l : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) Label(third->LegendMacros(), l);
  TGClass_UserTexts* texts = chart->QXChartParams()->ChartDesign()->UserTexts();
  const auto text = [&](const QString& AName) {
    auto* t = AddItemOf<TGClass_UserText>(texts);
    t->SetName(AName);
    t->SetText(QStringLiteral("unchanged"));
    return t;
  };
  TGClass_UserText* line3 = text(QStringLiteral("%leg:s=1,l=3"));
  TGClass_UserText* noSerie = text(QStringLiteral("%LEG:S=x"));
  TGClass_UserText* noLine = text(QStringLiteral("Box %LEG: S = 1 ,, "));
  TGClass_UserText* plain = text(QStringLiteral("S=1,L=1"));
  // No records in any series: no items, the texts filled all the same.
  chart->LEGEND_FinalCalculation();
  EXPECT_EQ(chart->LegendItems()->ItemCount(), 0);
  EXPECT_EQ(line3->GetText(), QStringLiteral("three"));
  EXPECT_EQ(noSerie->GetText(), QStringLiteral("unchanged"));
  EXPECT_EQ(noLine->GetText(), QStringLiteral("?"));
  EXPECT_EQ(plain->GetText(), QStringLiteral("unchanged"));
  // With records each series is listed, its calculated line of the maximum after it.
  third->Pictures()->AppendRecord()->SetValue(0, QStringLiteral("0.5"));
  third->CalculatedLines()->AddLine(tlsl_max);
  chart->LEGEND_FinalCalculation();
  ASSERT_EQ(chart->LegendItems()->ItemCount(), 2);
  EXPECT_EQ(chart->LegendItems()->Item(0)->Text(), QStringLiteral("one"));
  EXPECT_EQ(chart->LegendItems()->Item(1)->Text(), QStringLiteral("one Maximum"));
  // Stiff, boxplot and histogram charts list nothing.
  for (TCTO_DiagrammTyp type : {qxtStiff, qxtBoxplot, qxtHistogram}) {
    chart->QXChart()->SetChartType(type);
    chart->LEGEND_FinalCalculation();
    EXPECT_EQ(chart->LegendItems()->ItemCount(), 0) << int(type);
  }
}

TEST_F(ChartPicturePass, TimeLineLegendsListStacksBackwardsAndFixedLinesAlways) {
  chart->QXChart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSeries* all = chart->QXChartParams()->TimeLineDrawSeries()->Series();
  all->FreeAll();
  QList<TGClass_QXTimeLineSerie*> data;
  for (int i = 1; i <= 3; ++i) {
    TGClass_QXTimeLineSerie* s = all->AddSerie(qxtlsData, QStringLiteral("s%1").arg(i));
    Label(s->LegendMacros(), QStringLiteral("data %1").arg(i));
    s->Pictures()->AppendRecord()->SetValue(1, QStringLiteral("1"));
    data << s;
  }
  data[0]->CalculatedLines()->AddLine(tlsl_max);
  TGClass_QXTimeLineSerie* stack = all->AddSerie(qxtlsAggregation, QStringLiteral("stack"));
  stack->Aggregation()->SetStatisticType(tsm_Stack);
  for (quint32 id : {1u, 2u, 3u}) stack->Aggregation()->SourceSeries()->AddID(id);
  stack->CalculatedLines()->AddLine(tlsl_mean);
  stack->Pictures()->AppendRecord()->SetValue(1, QStringLiteral("3"));
  TGClass_QXTimeLineSerie* fixed = all->AddSerie(qxtlsFixedLine, QStringLiteral("limit"));
  const auto texts = [&] {
    QStringList t;
    for (int i = 0; i < chart->LegendItems()->ItemCount(); ++i) t << chart->LegendItems()->Item(i)->Text();
    return t;
  };
  chart->LEGEND_FinalCalculation();
  const QStringList shown = texts();
  ASSERT_EQ(shown.size(), 8) << shown.join(u'|').toStdString();
  EXPECT_EQ(shown.mid(0, 4), (QStringList{QStringLiteral("data 1"), QStringLiteral("data 1 Maximum"), QStringLiteral("data 2"),
                                          QStringLiteral("data 3")}));
  EXPECT_EQ(shown.mid(4, 3), (QStringList{QStringLiteral("data 3"), QStringLiteral("data 2"), QStringLiteral("data 1")}));
  EXPECT_EQ(shown[7], fixed->GetMasterLegendText());
  // Cleared tables: only the fixed line is left.
  for (TGClass_QXTimeLineSerie* s : all->Series()) s->ClearPictures();
  chart->LEGEND_FinalCalculation();
  EXPECT_EQ(texts(), QStringList{fixed->GetMasterLegendText()});
}

TEST_F(ChartPicturePass, TimeLineSeriesLoadTheirFrameObjectsInvestigationPoint) {
  chart->QXChart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSeries* all = chart->QXChartParams()->TimeLineDrawSeries()->Series();
  all->FreeAll();
  const auto dataSerie = [&](int AObject, int AInvObj) {
    TGClass_QXTimeLineSerie* s = all->AddSerie(qxtlsData, QStringLiteral("object %1").arg(AObject));
    s->DataSource()->SetDataSourceType(8);
    s->DataSource()->SetMFrameObjIndex(quint16(AObject));
    s->DataSource()->SetINVObjIndex(quint16(AInvObj));
    s->DataSource()->SetFormula(QStringLiteral("$ION:CA$"));
    return s;
  };
  TGClass_QXTimeLineSerie* third3 = dataSerie(3, 1);
  TGClass_QXTimeLineSerie* second = dataSerie(2, 2);  // the object has one filter only
  chart->CreateElementPictures();
  ASSERT_EQ(third3->Pictures()->RecordCount(), 1);
  EXPECT_EQ(second->Pictures()->RecordCount(), 0);
  EXPECT_EQ(frame.LoadedInvids, QStringList{TFiveObjectFrame::Invid(3)});
  // One time stamp: the automatic range runs 15 days either side, so it lies in the middle.
  EXPECT_NEAR(third3->Pictures()->GetRecord(0)->GetValueReal(0), 0.5, 1e-6);
  const double y = third3->Pictures()->GetRecord(0)->GetValueReal(1);
  EXPECT_TRUE(y >= 0 && y <= 1) << y;
  EXPECT_TRUE(chart->PictureProblems.isEmpty()) << chart->PictureProblems.toStdString();
  // The next pass starts from cleared tables.
  chart->CreateElementPictures();
  EXPECT_EQ(third3->Pictures()->RecordCount(), 1);
}

// The range limits a serie's macros gave a Y axis hold for one load: a serie that stays empty
// in the next load leaves the axis without them, not with those of the object before.
TEST_F(ChartPicturePass, ARangeLimitFromAnEarlierLoadDoesNotOutliveTheNextLoad) {
  chart->QXChart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSeries* all = chart->QXChartParams()->TimeLineDrawSeries()->Series();
  all->FreeAll();
  TGClass_QXTimeLineSerie* s = all->AddSerie(qxtlsData, QStringLiteral("empty"));
  s->DataSource()->SetDataSourceType(8);
  s->DataSource()->SetMFrameObjIndex(2);
  s->DataSource()->SetINVObjIndex(2);  // the object has one filter only: the serie stays empty
  s->DataSource()->SetFormula(QStringLiteral("$ION:CA$"));
  for (TGClass_QXTimeLineYAxis* axis :
       {chart->QXChart()->TimeLineChart()->LeftYAxis(), chart->QXChart()->TimeLineChart()->RightYAxis()}) {
    TGClass_ExtValueAxisRange* r = axis->AxisParams()->ExtValueAxisRange();
    r->SetRangeData(true);
    r->SetRangeDataSerie(1);
    // As an earlier load of another object left them.
    r->UpperRange = 55;
    r->UpperRangeOK = true;
    r->LowerRange = -5;
    r->LowerRangeOK = true;
  }
  chart->CreateElementPictures();
  EXPECT_EQ(s->Pictures()->RecordCount(), 0);
  for (TGClass_QXTimeLineYAxis* axis :
       {chart->QXChart()->TimeLineChart()->LeftYAxis(), chart->QXChart()->TimeLineChart()->RightYAxis()}) {
    const TGClass_ExtValueAxisRange* r = axis->AxisParams()->ExtValueAxisRange();
    EXPECT_FALSE(r->UpperRangeOK);
    EXPECT_FALSE(r->LowerRangeOK);
    EXPECT_EQ(r->UpperRange, 0);
    EXPECT_EQ(r->LowerRange, 0);
  }
}

// The series' point label macro reaches the builders: each point is labelled for its row by
// the object of the row.
TEST_F(ChartPicturePass, EachPointIsLabelledForItsRow) {
  frame.Objects[2] = std::make_unique<TGeneralDataObject>(TFiveObjectFrame::Invid(3));
  third->PointLabel()->SetTextMacro(QStringLiteral("Ca $ION:CA$"));
  chart->CreateElementPictures();
  ASSERT_EQ(third->Pictures()->RecordCount(), 1);
  EXPECT_EQ(third->Pictures()->GetRecord(0)->GetValue(2), QStringLiteral("Ca 3"));
  ASSERT_EQ(all->Pictures()->RecordCount(), 5);
  EXPECT_EQ(all->Pictures()->GetRecord(0)->GetValue(2), QString()) << "a series without a macro";
}

// A time-line data serie's points are labelled for their rows by the serie's point label
// macro, and its legend text names the formula's field and reads the first row: what the
// chart's legend lists for the serie; a value axis takes its bound from the serie's macro.
TEST_F(ChartPicturePass, TimeLinePointsAreLabelledAndTheirLegendTextIsFilled) {
  frame.Objects[2] = std::make_unique<TGeneralDataObject>(TFiveObjectFrame::Invid(3));
  chart->QXChart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSeries* all = chart->QXChartParams()->TimeLineDrawSeries()->Series();
  all->FreeAll();
  TGClass_QXTimeLineSerie* s = all->AddSerie(qxtlsData, QStringLiteral("calcium"));
  s->DataSource()->SetDataSourceType(8);
  s->DataSource()->SetMFrameObjIndex(3);
  s->DataSource()->SetINVObjIndex(1);
  s->DataSource()->SetFormula(QStringLiteral("$ION:CA$"));
  s->Graphic()->PointLabel()->SetTextMacro(QStringLiteral("Ca $ION:CA$"));
  s->LegendMacros()->FreeAll();
  s->LegendMacros()->AddLabel(QStringLiteral("%MESPARAMSHORT at $ION:CA$"));
  // The left axis takes its upper bound from the serie's macro.
  TGClass_ExtValueAxisRange* range =
      chart->QXChart()->TimeLineChart()->GetLeftYAxis()->GetAxisParams()->GetExtValueAxisRange();
  range->SetRangeData(true);
  range->SetRangeDataSerie(1);
  range->SetUpperRangeDataType(trdt_MacroAbsolut);
  range->SetUpperRangeMacro(QStringLiteral("$ION:CA$"));
  chart->CreateElementPictures();
  ASSERT_EQ(s->Pictures()->RecordCount(), 1);
  EXPECT_EQ(s->Pictures()->GetRecord(0)->GetValue(2), QStringLiteral("Ca 3"));
  EXPECT_EQ(s->LegendMacros()->GetMasterLegendText(), QStringLiteral("CA at 3"));
  ASSERT_GE(chart->LegendItems()->ItemCount(), 1);
  EXPECT_EQ(chart->LegendItems()->Item(0)->Text(), QStringLiteral("CA at 3"));
  EXPECT_TRUE(range->UpperRangeOK);
  EXPECT_EQ(range->UpperRange, 3.0);
}

// After the load the macro lines of a time-line series take their values from the general
// data of the series' object: a number gives the line its value, anything else none.
TEST_F(ChartPicturePass, TimeLineMacroLinesTakeTheirValuesFromTheObjectsGeneralData) {
  frame.Objects[2] = std::make_unique<TGeneralDataObject>(TFiveObjectFrame::Invid(3));
  chart->QXChart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSeries* all = chart->QXChartParams()->TimeLineDrawSeries()->Series();
  all->FreeAll();
  TGClass_QXTimeLineSerie* s = all->AddSerie(qxtlsData, QStringLiteral("level"));
  s->DataSource()->SetDataSourceType(8);
  s->DataSource()->SetMFrameObjIndex(3);
  s->DataSource()->SetINVObjIndex(1);
  s->DataSource()->SetFormula(QStringLiteral("$ION:CA$"));
  TGClass_QXTimeLineSpecial* known = s->CalculatedLines()->AddLine(tlsl_macro);
  known->SetMacro(QStringLiteral("$GROUND$"));
  TGClass_QXTimeLineSpecial* unknown = s->CalculatedLines()->AddLine(tlsl_macro);
  unknown->SetMacro(QStringLiteral("$NOSUCH$"));
  chart->CreateElementPictures();
  ASSERT_EQ(s->Pictures()->RecordCount(), 1);
  EXPECT_TRUE(known->MacroValueOK);
  EXPECT_EQ(known->MacroValue, 12.5);
  EXPECT_FALSE(unknown->MacroValueOK);
}

namespace {



}  // namespace

// A time-line serie's weighted-average line comes out of the picture pass on the serie's Y
// axis: three measurements of 6 over two months on an axis of 0 to 10 draw the line at 6.
// Read back by ImageMagick.
TEST_F(ChartPicturePass, ATimeLineDrawsItsWeightedAverageLineOnItsAxis) {
  InitStdPenStyles();
  InitStdBrushStyles();
  constexpr int kW = 800, kH = 800;
  chart->SetElementPosition(20, 20, kW - 20, kH - 20);
  frame.Engine->OnLoadDataType = [](TGClass_Database&, TGClass_DBData_DataType& AHolder,
                                    const TGClass_MeasurementDataType&, const QStringList& AINVIDs, const QString&) {
    for (const QString& invid : AINVIDs)
      for (const char* date : {"01.01.2019", "01.02.2019", "01.03.2019"}) {
        TGClass_Record* r = AHolder.LoadedDataTypeTable()->AppendRecord();
        r->SetValue(0, invid);
        r->SetValue(4, QString::fromLatin1(date));
        r->SetValue(8, QStringLiteral("6"));
      }
  };
  chart->QXChart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineChart* tl = chart->QXChart()->TimeLineChart();
  TGClass_ValueAxisParams* y = tl->LeftYAxis()->AxisParams();
  y->SetUserRange(true);
  y->SetUserVon(0);
  y->SetUserBis(10);
  TGClass_QXTimeLineSeries* series = chart->QXChartParams()->TimeLineDrawSeries()->Series();
  series->FreeAll();
  TGClass_QXTimeLineSerie* s = series->AddSerie(qxtlsData, QStringLiteral("level"));
  s->DataSource()->SetDataSourceType(8);
  s->DataSource()->SetMFrameObjIndex(3);
  s->DataSource()->SetINVObjIndex(1);
  s->DataSource()->SetFormula(QStringLiteral("$ION:CA$"));
  s->Graphic()->SetDrawCurve(false);
  TGClass_QXTimeLineSpecial* weighted = s->CalculatedLines()->AddLine(tlsl_weightedAvarage);
  weighted->Line()->SetColor(0x0000FF);
  weighted->Line()->SetWidth(4);
  chart->CreateElementPictures();
  ASSERT_EQ(s->Pictures()->RecordCount(), 3);
  EXPECT_NEAR(s->FullStatisticResults.Res_WeightedAvarage, 6, 1e-9);
  EXPECT_NEAR(s->FullStatisticResults.NRes_WeightedAvarage, 0.6, 1e-9);

  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  TWO_System plot{0, 1, 1, 0, 0, 0, 1, 1, false, UnFit};
  const QString png = DrawnPicture(kW, kH, QStringLiteral("timeline-weighted-average"), scratch, plot);
  ASSERT_FALSE(png.isEmpty()) << "the chart was not drawn, saved and read back";
  for (double x : {0.1, 0.5, 0.9}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(HasColourNear(MagickColours(png, plot.ConWX(x), plot.ConWY(0.6), 3), 255, 0, 0, 50));
    EXPECT_FALSE(HasColourNear(MagickColours(png, plot.ConWX(x), plot.ConWY(0.3), 3), 255, 0, 0, 50));
  }
}

// An XY chart's calculated lines come out of the picture pass ready to draw: the mean of the
// series' Y values as a horizontal line across the chart, the linear trend through its points.
// Painted on a page of one page unit a pixel and read back by ImageMagick.
TEST_F(ChartPicturePass, AnXYChartDrawsItsMeanAndTrendLines) {
  InitStdPenStyles();
  InitStdBrushStyles();
  constexpr int kW = 800, kH = 800;
  chart->SetElementPosition(20, 20, kW - 20, kH - 20);
  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtXY);
  c->XYChart()->XAxis()->ChartParameter()->SetFormula(QStringLiteral("$ION:CA$"));
  c->XYChart()->YAxis()->ChartParameter()->SetFormula(QStringLiteral("$ION:CA$ * 2"));
  for (TGClass_ValueAxisParams* p : {c->XYChart()->XAxis()->AxisParams(), c->XYChart()->YAxis()->AxisParams()}) {
    p->SetUserRange(true);
    p->SetUserVon(0);
    p->SetUserBis(10);
  }
  chart->QXChartParams()->Series()->FreeObject(third);
  // The five objects' calcium 1 .. 5: the points (1, 2) .. (5, 10), Y's mean 6, the trend y = 2x.
  TGClass_QXTimeLineSpecial* mean = all->CalculatedLines()->AddLine(tlsl_mean);
  mean->Line()->SetColor(0x0000FF);
  mean->Line()->SetWidth(4);
  TGClass_QXTimeLineSpecial* trend = all->CalculatedLines()->AddLine(tlsl_TrendLinear);
  trend->Line()->SetColor(0xFF0000);
  trend->Line()->SetWidth(4);
  chart->CreateElementPictures();
  ASSERT_EQ(all->Pictures()->RecordCount(), 5);
  EXPECT_DOUBLE_EQ(all->FullStatisticResults.NSerieMinX, 0);
  EXPECT_DOUBLE_EQ(all->FullStatisticResults.NSerieMaxX, 1);
  EXPECT_NEAR(all->FullStatisticResults.NRes_Mean, 0.6, 1e-9);

  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  TWO_System plot{0, 1, 1, 0, 0, 0, 1, 1, false, UnFit};
  const QString png = DrawnPicture(kW, kH, QStringLiteral("xy-mean-and-trend"), scratch, plot);
  ASSERT_FALSE(png.isEmpty()) << "the chart was not drawn, saved and read back";
  const struct {
    const char* what;
    double x, y;  // chart units
    int r, g, b;
  } cases[] = {
      {"the mean at y 6, left", 0.05, 0.6, 255, 0, 0},
      {"the mean at y 6, right", 0.95, 0.6, 255, 0, 0},
      {"the trend at x 2.5", 0.25, 0.5, 0, 0, 255},
      {"the trend at x 4.5", 0.45, 0.9, 0, 0, 255},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_TRUE(HasColourNear(MagickColours(png, plot.ConWX(k.x), plot.ConWY(k.y), 3), k.r, k.g, k.b, 50));
  }
}

TEST_F(ChartPicturePass, LegendMacrosNameTheAxisParametersOfTheSeries) {
  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtXY);
  c->XYChart()->XAxis()->ChartParameter()->SetFormula(QStringLiteral("$ION:CA$"));
  c->XYChart()->YAxis()->ChartParameter()->SetFormula(QStringLiteral("$ION:CA$ * 2"));
  third->LegendMacros()->AddLabel(QStringLiteral("%xaxisparamshort against %YAXISPARAMSHORT"));
  chart->CreateElementPictures();
  ASSERT_EQ(third->Pictures()->RecordCount(), 1);
  // The Y formula is no single field: its placeholder stays.
  const QString expected = QStringLiteral("CA against %YAXISPARAMSHORT");
  EXPECT_EQ(third->LegendMacros()->GetMasterLegendText(), expected);
  ASSERT_GE(chart->LegendItems()->ItemCount(), 1);
  EXPECT_EQ(chart->LegendItems()->Item(0)->Text(), expected);
}

// An extended Durov series gets its legend text only when it has points: an empty one keeps
// none for the user texts that show it.
TEST_F(ChartPicturePass, AnExtendedDurovSeriesWithoutPointsGetsNoLegendText) {
  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtDurovN);
  third->LegendMacros()->AddLabel(QStringLiteral("Durov legend"));
  chart->CreateElementPictures();
  ASSERT_EQ(third->Pictures()->RecordCount(), 0) << "no axis formulas";
  EXPECT_EQ(third->LegendMacros()->GetMasterLegendText(), QString());
  for (TGClass_QXChartTriangleDurov* t : {c->DurovN()->QXChartTriangleDurovLeft(), c->DurovN()->QXChartTriangleDurovTop()}) {
    t->QXChartParameterTop()->SetFormula(QStringLiteral("$ION:CA$"));
    t->QXChartParameterBottom()->SetFormula(QStringLiteral("1"));
    t->QXChartParameterRight()->SetFormula(QStringLiteral("1"));
  }
  chart->CreateElementPictures();
  ASSERT_EQ(third->Pictures()->RecordCount(), 1);
  EXPECT_EQ(third->LegendMacros()->GetMasterLegendText(), QStringLiteral("Durov legend"));
}

// An object that names the unit system it translates a text in.
class TUnitSystemObject : public TFilterObject {
 public:
  using TFilterObject::TFilterObject;
  QString TranslateRecord(const QString& AText, qint32, const QString& AUnitSystem, TGClass_Record*,
                          TGClass_TableStructure*, quint32) const override {
    return AText + u'@' + AUnitSystem;
  }
};

// The legend texts of a series, as its labels, are translated in the unit system of the
// element's graphic.
TEST_F(ChartPicturePass, LegendTextsAreTranslatedInTheGraphicsUnitSystem) {
  graphic->UnitSystemName = QStringLiteral("SI-metric");
  frame.Objects[2] = std::make_unique<TUnitSystemObject>(TFiveObjectFrame::Invid(3));
  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtXY);
  c->XYChart()->XAxis()->ChartParameter()->SetFormula(QStringLiteral("$ION:CA$"));
  c->XYChart()->YAxis()->ChartParameter()->SetFormula(QStringLiteral("$ION:CA$"));
  third->PointLabel()->SetTextMacro(QStringLiteral("label"));
  third->LegendMacros()->AddLabel(QStringLiteral("legend"));
  chart->CreateElementPictures();
  ASSERT_EQ(third->Pictures()->RecordCount(), 1);
  EXPECT_EQ(third->Pictures()->GetRecord(0)->GetValue(2), QStringLiteral("label@SI-metric"));
  EXPECT_EQ(third->LegendMacros()->GetMasterLegendText(), QStringLiteral("legend@SI-metric"));
}

// A frame query whose result is one row of calcium in mg/l.
class TCalciumQuery : public IMesdataQueryResult {
 public:
  bool FrameResult(const TGClass_PreSelection*, const QString&, TSVO_InterpretationTypes, TGClass_Table& ADest) override {
    TGClass_FieldDefs* fields = ADest.GetTableStructure()->FieldDefs();
    fields->FreeAll();
    fields->AddDoubleFieldDef(QStringLiteral("Q:CA"), QStringLiteral("Calcium"))->SetField_Unit(QStringLiteral("mg/l"));
    ADest.AppendRecord()->SetValue(0, QStringLiteral("4"));
    return true;
  }
};

TEST_F(ChartPicturePass, AQuerySeriesLegendNamesTheFieldsOfTheQuerysResult) {
  TGClass_QXChart* c = chart->QXChart();
  c->SetChartType(qxtXY);
  c->XYChart()->XAxis()->ChartParameter()->SetFormula(QStringLiteral("$Q:CA$"));
  c->XYChart()->YAxis()->ChartParameter()->SetFormula(QStringLiteral("$Q:CA$"));
  TCalciumQuery query;
  frame.Query = &query;
  third->DataSource()->SetDataSourceType(0);
  third->LegendMacros()->AddLabel(QStringLiteral("%XAXISPARAMLONG [%XAXISPARAMUNIT], %YAXISPARAMSHORT"));
  chart->CreateElementPictures();
  ASSERT_EQ(third->Pictures()->RecordCount(), 1);
  EXPECT_EQ(third->LegendMacros()->GetMasterLegendText(), QStringLiteral("Calcium [mg/l], CA"));
}

TEST(ChartAreas, FirstAreaHoldingThePointNamesIt) {
  const QList<TChartUserArea> areas{
      {QStringLiteral("line"), {QPointF(0, 0), QPointF(1, 1)}},
      {QStringLiteral("first"), {QPointF(0, 0), QPointF(0.6, 0), QPointF(0.6, 0.6), QPointF(0, 0.6)}},
      {QStringLiteral("second"), {QPointF(0.4, 0.4), QPointF(1, 0.4), QPointF(1, 1), QPointF(0.4, 1)}}};
  EXPECT_EQ(ChartAreaClassification(areas, 0.5, 0.5), QStringLiteral("first"));
  EXPECT_EQ(ChartAreaClassification(areas, 0.8, 0.8), QStringLiteral("second"));
  EXPECT_EQ(ChartAreaClassification(areas, 0.1, 0.9), QString());
  EXPECT_EQ(ChartAreaClassification({areas[0]}, 0.5, 0.5), QString());
  EXPECT_EQ(ChartAreaClassification(areas, NAN, 0.5), QString());
}

}  // namespace
