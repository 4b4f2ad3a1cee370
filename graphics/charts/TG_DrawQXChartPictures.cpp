// The picture pass of the chart element: the data types of the chart, the loading of the
// element's object or of every object of its multi-object frame, the series builders, the
// final calculation and the legend items; the area classification of user areas.
#include <QPolygon>
#include <cmath>

#include "base/Quarlo.Progress.h"
#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/dataseq/TG_CurveVisualResults.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "measurements/TG_DiagParams.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "project/TG_Database.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The measurement data of a series load with the types above a named sub data type of a
// complex type (its parent and root), as every element's measurement load does: the summary
// join starts from the root.
constexpr TInvIDList_LoadOptions kPassLoadOptions = IvlloBit(ivllo_LoadComplexSubDatTypes);

// Number under which the progress of a multi-object load is started.
constexpr quint16 QX_Recalculation = 1494;
// Text resource added to PictureProblems when a run was cancelled.
constexpr quint16 QX_PicturesCancelled = 20321;

// The result of the element's source query for one frame object, copied into the rows of a
// series builder; a table selection that cannot be evaluated selects nothing.
class TElementFrameQueryResult : public IMesdataQueryResult {
 public:
  // Keeps a reference to the element and the bare query pointer, so it must not outlive them; the
  // data frame that creates it belongs to the element.
  TElementFrameQueryResult(TGClass_DrawQXChart& AElement, TG_Quarlo* AQuery, qint32 AIndex)
      : FElement(AElement), FQuery(AQuery), FIndex(AIndex) {}
  // Fills ADest with a copy of the query rows, so the selection and interpretation below leave the
  // element's own result as it is. False means there is no result at all; a selection that fails
  // still returns true, with no rows and a line in PictureProblems.
  bool FrameResult(const TGClass_PreSelection*, const QString& ATableSelection, TSVO_InterpretationTypes AOptions,
                   TGClass_Table& ADest) override {
    qint32 type = 0;
    QString invid;
    // An index of -1 stands for the element without a multi-object frame and reads slot 0, as the
    // methods of TElementChartDataFrame do.
    FElement.DATA_GetObjectTypeAndINVID(FIndex < 0 ? 0 : FIndex, type, invid);
    auto* result = QuarloDynCast<TGClass_Table>(FElement.DATA_FrameQueryResultNeeded(FQuery, type, invid, nullptr, false));
    if (!result) return false;
    ADest.ClearRecords();
    // The structure comes first, since the appended records are laid out by it.
    ADest.GetTableStructure()->AssignClass(result->GetTableStructure());
    ADest.GetTableData()->AppendRecords(*result->GetTableData());
    if (!ATableSelection.trimmed().isEmpty()) {
      try {
        ADest.MakeSelection(ATableSelection, u'%', u'_');
      } catch (const std::exception&) {
        ADest.ClearRecords();
        FElement.PictureProblems += ResStrFmt(20320, {ATableSelection}) + u'\n';
      }
    }
    // Interpretation comes after the selection, so the expression is evaluated on the stored
    // values and only the rows that remain are interpreted.
    if (AOptions & InterpretationBit(tsvo_DoInterpret)) ADest.MakeInterpretation(AOptions);
    return true;
  }

 private:
  TGClass_DrawQXChart& FElement;
  TG_Quarlo* FQuery;
  qint32 FIndex;
};

// The element's own data slots as the frame of the picture pass.
class TElementChartDataFrame : public IQuarloChartDataFrame {
 public:
  explicit TElementChartDataFrame(TGClass_DrawQXChart& AElement) : FElement(AElement) {}
  // A measurement list already held by the element's data slot is preferred; the element's own
  // list is built only when there is none. The result can be null, and callers check for that.
  TGClass_MesdataInvidList* ChartMesData() override {
    if (auto* held = QuarloDynCast<TGClass_MesdataInvidList>(FElement.GetDATA_MesData())) return held;
    return FElement.OwnMesData();
  }
  // Outside a multi-object frame the count is 0, which CreateElementPictures takes as one load
  // with index -1.
  qint32 ChartObjectCount() override { return FElement.INFO_IsPartOfMFrame() ? FElement.GetDATA_ObjectCount() : 0; }
  // Wraps the loaded object for the builders and keeps the wrapper until the frame goes. Each call
  // makes a new wrapper, and since the vector holds pointers, those handed out earlier stay valid
  // when it grows. Null means that the object could not be loaded.
  IMesdataObject* ChartObject(qint32 AIndex) override {
    TGClass_LoadedQuarloObject* loaded = FElement.DATA_NeedObject(AIndex < 0 ? 0 : AIndex);
    if (!loaded || !loaded->LoadedObject) return nullptr;
    FObjects.push_back(std::make_unique<TMesdataQuarloObject>(*loaded->LoadedObject));
    return FObjects.back().get();
  }
  QString ChartObjectName(qint32 AIndex) override { return FElement.DATA_GetObjectName(AIndex); }
  QString ChartDatabaseName() override { return FElement.GetDATA_DatabaseName(); }
  QStringList ChartINVIDList(qint32 AIndex, qint32 AINVIDType, const QString& AINVArten, const QString& AINVArtenField,
                             bool AINVArtenExcl) override {
    QStringList list;
    FElement.DATA_GetINVIDList(AIndex < 0 ? 0 : AIndex, AINVIDType, list, AINVArten, AINVArtenField, AINVArtenExcl);
    return list;
  }
  // Loads the named data sequences of the object through the element's object graphics. If the
  // object, the database or the graphics are missing it returns silently, and the builder then
  // works with what is there.
  void ChartLoadDataSequences(qint32 AIndex, const QStringList& ANames, bool AAddToDataTable) override {
    TGClass_LoadedQuarloObject* loaded = FElement.DATA_NeedObject(AIndex < 0 ? 0 : AIndex);
    TGClass_Database* database = FElement.DATA_Database();
    auto* graphics = dynamic_cast<TGClass_QuarloObjectGraphics*>(FElement.CALC_GetQuarloObjectGraphics());
    if (!loaded || !loaded->LoadedObject || !database || !graphics) return;
    graphics->DATASEQ_CheckLoadData(*loaded->LoadedObject, *database, AAddToDataTable, FElement.INFO_UnitSystem(), ANames);
  }
  // The returned result belongs to the frame, like the objects, and stays valid for the rest of
  // the pass. An unknown query name gives null, which makes the load routines leave the series
  // out.
  IMesdataQueryResult* ChartFrameQuery(qint32 AIndex, const QString& AQueryName) override {
    TG_Quarlo* query = FElement.DATA_GetSourceQuery(AQueryName);
    if (!query) return nullptr;
    FQueries.push_back(std::make_unique<TElementFrameQueryResult>(FElement, query, AIndex));
    return FQueries.back().get();
  }

 private:
  TGClass_DrawQXChart& FElement;
  std::vector<std::unique_ptr<TMesdataQuarloObject>> FObjects;
  std::vector<std::unique_ptr<TElementFrameQueryResult>> FQueries;
};

// Chart types whose series each bring their own data source and go through LoadSerieData.
// Time-line and grain-size charts are not among them because CreateElementPictures gives them
// loaders of their own. A type named neither here nor in LoadsPerConfiguration nor there loads
// nothing.
bool LoadsPerSerie(TCTO_DiagrammTyp AType) {
  switch (AType) {
    case qxtTri:
    case qxtXY:
    case qxtPiper:
    case qxtDurov:
    case qxtGeneseBbg:
    case qxtSchoeller:
    case qxtCircle:
    case qxtDurovN: return true;
    default: return false;
  }
}

// The chart types whose configuration holds the one data source of the chart.
bool LoadsPerConfiguration(TCTO_DiagrammTyp AType) {
  // These four types must match the cases of ConfigurationDataSource and the first switch of
  // LoadSerieData: they are loaded once per object, without a series.
  return AType == qxtSingleCharts || AType == qxtStiff || AType == qxtBoxplot || AType == qxtHistogram;
}

}  // namespace

// Name of the first area that contains the point, or an empty string. The list order decides where
// areas overlap, and areas of fewer than three points are passed over.
QString ChartAreaClassification(const QList<TChartUserArea>& AAreas, double X, double Y) {
  if (!std::isfinite(X) || !std::isfinite(Y)) return QString();
  // The test runs on whole numbers, thousandths of a coordinate unit: (0.25, 0.3336) becomes (250,
  // 334). Differences below that grid are lost, and the area points below must be scaled by the
  // same factor. The check above keeps NaN out of the conversion to int, where the result would be
  // undefined.
  const QPoint point(int(std::nearbyint(X * 1000)), int(std::nearbyint(Y * 1000)));
  for (const TChartUserArea& area : AAreas) {
    if (area.Points.size() < 3) continue;
    QPolygon region;
    for (const QPointF& p : area.Points) region << QPoint(int(std::nearbyint(p.x() * 1000)), int(std::nearbyint(p.y() * 1000)));
    // With the odd-even rule, a part that a self-crossing outline encloses twice counts as
    // outside.
    if (region.containsPoint(point, Qt::OddEvenFill)) return area.Name;
  }
  return QString();
}

// Creates the element's own measurement list on first use and keeps it across passes. As long as
// there is no database or no measurement description nothing is stored, so a later call tries
// again.
TGClass_MesdataInvidList* TGClass_DrawQXChart::OwnMesData() {
  if (FOwnMesData) return FOwnMesData.get();
  TGClass_Database* database = DATA_Database();
  if (!database || !database->MeasurementDescription()) return nullptr;
  FOwnMesData = TGClass_MesdataInvidList::CreateRoot();
  FOwnMesData->InitalizeMeasurementDescription(database->MeasurementDescription(), QString());
  return FOwnMesData.get();
}

// A frame set from outside takes precedence over the element's own, and the element does not
// delete it.
IQuarloChartDataFrame* TGClass_DrawQXChart::ChartDataFrame() {
  if (FChartDataFrame) return FChartDataFrame;
  // One for the whole pass: the objects and query results it handed out live as long as it.
  if (!FOwnDataFrame) FOwnDataFrame = std::make_unique<TElementChartDataFrame>(*this);
  return FOwnDataFrame.get();
}

bool TGClass_DrawQXChart::HasPictures() const {
  const TGClass_QXChartParams* p = QXChartParams();
  return p && p->Series() && p->Series()->HasPictures();
}

// Takes away the results of the last load: the series pictures, the single-chart result table, the
// time-line pictures with their axis limits, the histogram and boxplot pictures and the protocols
// of three diagram types. The configuration itself stays. CreateElementPictures calls it first, so
// whatever it misses would show up next to the data of the next object.
void TGClass_DrawQXChart::ClearElementPictures() {
  if (TGClass_QXChartParams* p = QXChartParams(); p && p->Series()) p->Series()->ClearPictures();
  if (TGClass_QXChart* c = QXChart()) {
    if (c->SingleCharts() && c->SingleCharts()->ResultTable()) c->SingleCharts()->ResultTable()->ClearRecords();
    if (TGClass_QXTimeLineSeries* all = TimeLineSeries())
      for (TGClass_QXTimeLineSerie* s : all->Series()) s->ClearPictures();
    // The range limits that series macros gave the time-line Y axes belong to the last load:
    // a load that leaves a serie empty must not keep the limits of the object before.
    if (TGClass_QXTimeLineChart* tl = c->TimeLineChart())
      for (TGClass_QXTimeLineYAxis* axis : {tl->LeftYAxis(), tl->RightYAxis()})
        if (axis && axis->AxisParams() && axis->AxisParams()->ExtValueAxisRange())
          axis->AxisParams()->ExtValueAxisRange()->ResetRangeValues();
    if (c->Histogram()) c->Histogram()->ClearElementPictures();
    if (c->Boxplot()) c->Boxplot()->ClearElementPictures();
    for (TGClass_DiagParams* d : {c->PiperChart() ? c->PiperChart()->Params() : nullptr,
                                  c->DurovChart() ? c->DurovChart()->Params() : nullptr,
                                  c->GeneseChart() ? c->GeneseChart()->Params() : nullptr})
      if (d) d->ClearProtokoll();
  }
  // Rebuilt at the end, when the records are gone, so that series without pictures drop out of the
  // legend as well.
  LEGEND_FinalCalculation();
}

// Adds the data types that the chart's parameters need to ATypes; the same type may be added
// several times. False means that the chart type has no usable configuration, and
// CreateElementPictures then stops after the clearing. True may come with an empty list.
bool TGClass_DrawQXChart::CollectDataTypes(QStringList& ATypes) const {
  TGClass_QXChart* c = QXChart();
  if (!c) return false;
  switch (ChartType()) {
    case qxtTri:
      if (!c->Triangle() || !c->Triangle()->EdgesDefined()) return false;
      c->Triangle()->GetUsedDatTypes(ATypes);
      return true;
    case qxtXY:
      if (!c->XYChart() || !c->XYChart()->AxisDefined()) return false;
      c->XYChart()->GetUsedDatTypes(ATypes);
      // A series of an XY chart can replace the axis formulas with its own (see LoadSerieData), so
      // its data types are needed besides those of the axes.
      if (const TGClass_QXChartParams* p = QXChartParams(); p && p->Series())
        for (const TGClass_QXChartSerie* s : p->Series()->Series()) s->GetUsedDatTypes(ATypes);
      return true;
    case qxtPiper:
      if (!c->PiperChart() || !c->PiperChart()->Params()) return false;
      c->PiperChart()->Params()->GetUsedDatTypes(ATypes);
      return true;
    case qxtDurov:
      if (!c->DurovChart() || !c->DurovChart()->Params()) return false;
      c->DurovChart()->Params()->GetUsedDatTypes(ATypes);
      return true;
    case qxtGeneseBbg:
      if (!c->GeneseChart() || !c->GeneseChart()->Params()) return false;
      c->GeneseChart()->Params()->GetUsedDatTypes(ATypes);
      return true;
    case qxtSchoeller:
      if (!c->SchoellerChart() || !c->SchoellerChart()->SchoellerChartParams()) return false;
      c->SchoellerChart()->SchoellerChartParams()->GetUsedDatTypes(ATypes);
      return true;
    case qxtCircle:
      if (!c->CircleChart()) return false;
      c->CircleChart()->GetUsedDatTypes(ATypes);
      return true;
    case qxtTimeLine:
      if (!QXChartParams() || !QXChartParams()->TimeLineDrawSeries() || !QXChartParams()->TimeLineDrawSeries()->Series())
        return false;
      QXChartParams()->TimeLineDrawSeries()->Series()->GetUsedDatTypes(ATypes);
      return true;
    case qxtDurovN:
      if (!c->DurovN()) return false;
      c->DurovN()->GetUsedDatTypes(ATypes);
      return true;
    case qxtGrain:
      // Fixed data type: the grain-size chart has no formula from which it could be read.
      ATypes << QStringLiteral("G78");
      return true;
    case qxtSingleCharts:
      if (!c->SingleCharts() || !c->SingleCharts()->SingleChartParams()) return false;
      c->SingleCharts()->SingleChartParams()->GetUsedDatTypes(ATypes);
      return true;
    case qxtStiff:
      if (!c->StiffChart() || !c->StiffChart()->ChartParamsLists()) return false;
      c->StiffChart()->ChartParamsLists()->GetUsedDatTypes(ATypes);
      return true;
    case qxtBoxplot:
      if (!c->Boxplot()) return false;
      c->Boxplot()->GetUsedDatTypes(ATypes);
      return true;
    case qxtHistogram:
      if (!c->Histogram()) return false;
      c->Histogram()->GetUsedDatTypes(ATypes);
      return true;
    default: return false;
  }
}

// The one data source of the types in LoadsPerConfiguration. Other types give null, as does a
// missing configuration, and LoadSerieData returns at once without a source.
TGClass_QXChartDataSource* TGClass_DrawQXChart::ConfigurationDataSource() const {
  TGClass_QXChart* c = QXChart();
  if (!c) return nullptr;
  switch (ChartType()) {
    case qxtSingleCharts: return c->SingleCharts() ? c->SingleCharts()->QXChartDataSource() : nullptr;
    case qxtStiff: return c->StiffChart() ? c->StiffChart()->QXChartDataSource() : nullptr;
    case qxtBoxplot: return c->Boxplot() ? c->Boxplot()->QXChartDataSource() : nullptr;
    case qxtHistogram: return c->Histogram() ? c->Histogram()->QXChartDataSource() : nullptr;
    default: return nullptr;
  }
}

// Runs one full pass: clear, collect the data types, load each object into the series, scale the
// results to the axes, gather the problems and rebuild the legend. The order is fixed, because the
// axis ranges need all objects loaded and the legend leaves out series without records. Data and
// problem texts of the pass before are gone by the time loading starts.
void TGClass_DrawQXChart::CreateElementPictures() {
  // Comes before the configuration check, so a chart that can no longer be calculated ends up
  // empty instead of showing its old pictures.
  ClearElementPictures();
  PictureProblems.clear();
  QStringList types;
  if (!CollectDataTypes(types)) return;
  // Axes and series often name the same data type; each needs to be loaded only once.
  types.removeDuplicates();
  // The element's own frame starts afresh with each pass (the last pass' objects go).
  FOwnDataFrame.reset();
  // The frame may be fetched only after the reset above, which destroys the own frame with its
  // objects and query results; a pointer taken earlier would dangle.
  IQuarloChartDataFrame* frame = ChartDataFrame();
  // The measurement list can outlive the pass, so the problem text of the last run has to go
  // before this run adds its own.
  if (TGClass_MesdataInvidList* engine = frame->ChartMesData()) engine->ClearProblemText();
  // A cancel of an earlier run must not end this one before it starts.
  ActionCancelRequested = false;
  bool cancelled = false;
  const QList<TGClass_QXChartSerie*> series =
      QXChartParams() && QXChartParams()->Series() ? QXChartParams()->Series()->Series() : QList<TGClass_QXChartSerie*>();
  const qint32 objects = frame->ChartObjectCount();
  const bool perConfiguration = LoadsPerConfiguration(ChartType());
  // Loads one object: once with the configuration's data source, or once for each series with the
  // source of that series. The records of all objects thus go to the same picture tables.
  const auto loadObject = [&](qint32 AIndex) {
    if (perConfiguration) LoadSerieData(AIndex, types, nullptr, ConfigurationDataSource());
    else
      for (TGClass_QXChartSerie* s : series) LoadSerieData(AIndex, types, s, s->DataSource());
  };
  if (ChartType() == qxtTimeLine) {
    LoadTimeLineData();
    // LoadTimeLineData returns without a result, so a cancel is read from the request flag.
    cancelled = ActionCancelRequested;
  } else if (ChartType() == qxtGrain) {
    LoadGrainData();
  } else if (LoadsPerSerie(ChartType()) || perConfiguration) {
    if (objects <= 0) {
      loadObject(-1);
      cancelled = ActionCancelRequested;
    } else {
      // Ties the progress display to the block: the destructor stops it after the last object,
      // after a cancel and when a load throws.
      struct TProgress {
        TProgress(qint32 ACount) {
          if (GAction) GAction->Start(QX_Recalculation, ACount, qxaOpt_AllowCancel);
        }
        ~TProgress() {
          if (GAction) GAction->Stop();
        }
      } progress(objects);
      for (qint32 i = 0; i < objects; ++i) {
        // Cancelling takes effect between two objects; the one being loaded is finished first.
        // What is loaded by then stays and still goes through the final calculation below, so a
        // cancelled chart shows the objects read so far together with a note.
        if (ActionCancelRequested) {
          cancelled = true;
          break;
        }
        loadObject(i);
      }
      // Catches a cancel requested during the last object, after which the loop does not check
      // again.
      cancelled = cancelled || ActionCancelRequested;
    }
  }
  // Cannot be null here, because CollectDataTypes has already returned false without a chart.
  TGClass_QXChart* c = QXChart();
  if (ChartType() == qxtXY && c->XYChart()) {
    TGClass_QXChartSeries* all = QXChartParams()->Series();
    // The statistics are taken from the values as loaded. FinalChartCalculation overwrites these
    // with positions on the axes and places the statistics afterwards, so the two steps must not
    // change places.
    all->CalculateSummaryStatistic();
    all->CalculateChartSpecialsLegendText();
    all->CalculateTrendStatistics();
    FinalChartCalculation(c->XYChart()->XAxis() ? c->XYChart()->XAxis()->AxisParams() : nullptr,
                          c->XYChart()->YAxis() ? c->XYChart()->YAxis()->AxisParams() : nullptr);
  } else if (ChartType() == qxtSchoeller && c->SchoellerChart()) {
    FinalChartCalculation(c->SchoellerChart()->ValueAxisParamsX(), c->SchoellerChart()->ValueAxisParamsY());
  } else if (ChartType() == qxtTimeLine) {
    if (TGClass_QXTimeLineSeries* all = TimeLineSeries()) {
      // As with the XY chart, summary and legend texts come before the normalization and need the
      // original values.
      all->CalculateSummaryStatistic();
      all->CalculateTimeLineSpecialsLegendText();
      FinalTimeLineCalculation();
    }
  } else if (ChartType() == qxtCircle && c->CircleChart() && c->CircleChart()->QXChartAxisCircle()) {
    FinalCircleCalculation(c->CircleChart()->QXChartAxisCircle()->AxisParams(), c->CircleChart()->AngleParam());
  } else if (ChartType() == qxtGrain && c->GrainChart()) {
    TGClass_QXChartGrain* g = c->GrainChart();
    FinalChartCalculation(g->XAxis() ? g->XAxis()->AxisParams() : nullptr, g->YAxis() ? g->YAxis()->AxisParams() : nullptr);
  } else if (ChartType() == qxtDurovN && c->DurovN() && c->DurovN()->UseExt()) {
    TGClass_QXChartDurovExt* ext = c->DurovN()->QXChartDurovExt();
    const auto params = [](TGClass_QXChartAxis* A) { return A ? A->AxisParams() : nullptr; };
    // The right-hand plot supplies the X parameters and the lower one the Y parameters;
    // FinalChartCalculation relies on this when it reads columns 9 and 8.
    FinalChartCalculation(ext->QXChartDurovXYRight() ? params(ext->QXChartDurovXYRight()->QXChartAxis()) : nullptr,
                          ext->QXChartDurovXYBottom() ? params(ext->QXChartDurovXYBottom()->QXChartAxis()) : nullptr);
  } else if (ChartType() == qxtStiff && c->StiffChart()) {
    FinalStiffCalculation(*c->StiffChart());
  }
  if (TGClass_MesdataInvidList* engine = frame->ChartMesData(); engine && !engine->ProblemText().isEmpty())
    PictureProblems += engine->ProblemText() + u'\n';
  if (cancelled) PictureProblems += ResStr(QX_PicturesCancelled) + u'\n';
  PictureProblems = PictureProblems.trimmed();
  // Last step, since the legend depends on the record counts and on the legend macros that the
  // load has filled.
  LEGEND_FinalCalculation();
}

// Loads one object for one series, or for the whole chart when ASerie is null, which is accepted
// only for the types in LoadsPerConfiguration. It makes the rows available, then hands them to the
// builder of the chart type, then fills the legend macros. If the source, the engine, the object
// or the query is missing, the series simply gets nothing from this object.
void TGClass_DrawQXChart::LoadSerieData(qint32 AObjectIndex, const QStringList& ADatTypes, TGClass_QXChartSerie* ASerie,
                                        TGClass_QXChartDataSource* ADataSource) {
  if (!ADataSource || (!ASerie && !LoadsPerConfiguration(ChartType()))) return;
  // MFrameObjIndex counts from 1, and 0 means all objects. A source set to 2 is loaded only when
  // AObjectIndex is 1. Outside a multi-object frame (-1) the setting is ignored.
  if (AObjectIndex >= 0 && ADataSource->MFrameObjIndex() != 0 && ADataSource->MFrameObjIndex() != AObjectIndex + 1)
    return;
  IQuarloChartDataFrame* frame = ChartDataFrame();
  TGClass_MesdataInvidList* engine = frame->ChartMesData();
  IMesdataObject* object = frame->ChartObject(AObjectIndex);
  if (!engine || !object) return;
  // Only a multi-object load runs under a progress display, so a single object reports no step.
  if (AObjectIndex >= 0 && GAction) GAction->SetActionTxtInc(frame->ChartObjectName(AObjectIndex));
  TMesdataSource source;
  source.Object = object;
  source.INVIDType = ADataSource->DataSourceType();
  source.DATTYPESList = ADatTypes;
  source.PreSelection = ADataSource->PreSelection();
  source.TableSelection = ADataSource->TableSelection() ? ADataSource->TableSelection()->Expression() : QString();
  // The point labels of the series.
  if (ASerie && ASerie->PointLabel()) source.TextMacro = ASerie->PointLabel()->TextMacro();
  source.UnitSystem = INFO_UnitSystem();
  // The builders leave the fields and first row of their source rows for the legend macros.
  TQuarloPtr<TGClass_Table> legendRows = TGClass_Table::CreateRoot();
  source.LegendRows = legendRows.get();
  // A data-sequence XY chart reads the object's data sequences, no measuring points.
  const bool dataSequences = ChartType() == qxtXY && QXChart()->IsDataSeqXYChart();
  // A dynamic-measurement XY chart reads the object's dynamic tables.
  const bool dynamic = ChartType() == qxtXY && QXChart()->IsDynamicMeasurementDataXYChart();
  if (dynamic) {
    // The rows come from the object itself: no measuring points, no query.
  } else if (dataSequences) {
    QStringList names;
    QXChart()->XYChart()->GetDataSequenceNames(names);
    // Brings the sequences into the object before the builder asks for them; the builder is told
    // through dataSequences to read these instead of measuring points.
    frame->ChartLoadDataSequences(AObjectIndex, names, INFO_IsPartOfSFrame());
  } else if (source.INVIDType != 0) {
    source.INVIDList = frame->ChartINVIDList(AObjectIndex, source.INVIDType, ADataSource->INVArten(),
                                             ADataSource->INVArtenField(), ADataSource->INVArtenExcl());
    // The measurements have to be in the engine before the builder runs. The call covers all
    // investigation points of the object at once.
    engine->LoadDataGraphic(frame->ChartDatabaseName(), source.INVIDList, ADatTypes, kPassLoadOptions, QString());
  } else {
    source.Query = frame->ChartFrameQuery(AObjectIndex, ADataSource->QueryName());
    if (!source.Query) return;
  }
  TGClass_QXChart* c = QXChart();
  // Charts that load per configuration write to their own result objects and return here; the
  // series pictures and legend macros further down do not concern them.
  switch (ChartType()) {
    case qxtSingleCharts:
      if (c->SingleCharts()->SingleChartParams() && c->SingleCharts()->ResultTable())
        engine->CalculateSingleChartsValues(source, *c->SingleCharts()->SingleChartParams(), *c->SingleCharts()->ResultTable());
      return;
    case qxtStiff: engine->MakeStiffChart(source, *c->StiffChart()); return;
    case qxtBoxplot: engine->MakeBoxplot(source, *c->Boxplot()); return;
    case qxtHistogram: engine->MakeHistogram(source, *c->Histogram()); return;
    default: break;
  }
  if (!ASerie) return;
  TGClass_Table& pictures = *ASerie->Pictures();
  QString xName, yName;
  switch (ChartType()) {
    case qxtTri:
      engine->MakeTriangleSerie(source, c->Triangle()->LeftEdge()->Formula(), c->Triangle()->UpperEdge()->Formula(),
                                c->Triangle()->RightEdge()->Formula(), pictures);
      break;
    case qxtXY: {
      QString x = c->XYChart()->XAxis()->ChartParameter()->Formula();
      QString y = c->XYChart()->YAxis()->ChartParameter()->Formula();
      // A series overrides the axis formulas one by one: with only YFormula set, X still comes
      // from the chart's axis. The formulas in force are handed on as xName and yName for the
      // legend.
      if (const TGClass_QXChartXYSeriesParameters* p = ASerie->XYSeriesParameters()) {
        if (!p->XFormula().isEmpty()) x = p->XFormula();
        if (!p->YFormula().isEmpty()) y = p->YFormula();
      }
      const QString sort = ASerie->QXChartLineConnection() ? ASerie->QXChartLineConnection()->SortField() : QString();
      engine->MakeXYSerie(source, x, y, pictures, dataSequences, INFO_UnitSystem(), dynamic,
                          c->XYChart()->XAxis()->ChartParameter(), sort);
      xName = x;
      yName = y;
      break;
    }
    case qxtPiper: engine->MakePiperSerie(source, *c->PiperChart(), pictures); break;
    case qxtDurov: engine->MakeDurovSerie(source, *c->DurovChart()->Params(), pictures); break;
    case qxtGeneseBbg: engine->MakeGeneseSerie(source, *c->GeneseChart()->Params(), pictures); break;
    case qxtSchoeller: engine->MakeSchoellerSerie(source, *c->SchoellerChart(), pictures); break;
    case qxtDurovN: engine->MakeDurovNSerie(source, *c->DurovN(), pictures); break;
    case qxtCircle: {
      TGClass_QXChartCircle* circle = c->CircleChart();
      // Without axis or angle nothing is built, yet the legend macros are still prepared below,
      // with an empty X name.
      if (!circle->QXChartAxisCircle() || !circle->AngleParam()) break;
      const QString sort = ASerie->QXChartLineConnection() ? ASerie->QXChartLineConnection()->SortField() : QString();
      engine->MakeCircleSerie(source, *circle->QXChartAxisCircle(), *circle->AngleParam(), sort, pictures);
      if (circle->QXChartAxisCircle()->ChartParameter()) xName = circle->QXChartAxisCircle()->ChartParameter()->Formula();
      break;
    }
    default: break;
  }
  // An extended Durov series without points keeps no legend text.
  if (ChartType() == qxtDurovN && pictures.RecordCount() == 0) return;
  // Comes after the builder, which fills legendRows. For data from a query the INVID list is empty
  // and value(0) then yields an empty string instead of failing.
  engine->PrepareLegendMacros(object, source.UnitSystem, source.Query, source.INVIDType, source.INVIDList.value(0), ADatTypes,
                              source.PreSelection, xName, yName, ASerie->LegendMacros(), nullptr, *legendRows);
}

// Works in two rounds: the first gathers the range of both axes over all series, the second turns
// the values into positions on these axes. The rounds cannot be merged, since the last series may
// still widen the range by which the first is placed. The values in Pictures are replaced, so the
// routine must run only once per load.
void TGClass_DrawQXChart::FinalChartCalculation(TGClass_ValueAxisParams* AValueAxisParamsX,
                                                TGClass_ValueAxisParams* AValueAxisParamsY) {
  if (!AValueAxisParamsX || !AValueAxisParamsY || !QXChartParams() || !QXChartParams()->Series()) return;
  const QList<TGClass_QXChartSerie*> series = QXChartParams()->Series()->Series();
  const bool schoeller = ChartType() == qxtSchoeller;
  const bool durovN = ChartType() == qxtDurovN;
  // Number of Schoeller parameters; 0 for other charts, and for a Schoeller chart without
  // parameters, whose loops then do nothing.
  const int params = schoeller && QXChart()->SchoellerChart()->SchoellerChartParams()
                         ? int(QXChart()->SchoellerChart()->SchoellerChartParams()->Params().size())
                         : 0;
  const bool xy = ChartType() == qxtXY;
  // An XY chart whose X parameter builds categories places the records at 1 .. n unless a
  // distance formula places them; the series with the most records labels the categories.
  const bool categories = xy && QXChart()->IsXYCategoriesChart();
  const bool distances = categories && QXChart()->IsXYCategoriesDistanceChart();
  TGClass_QXChartSerie* labelling = nullptr;
  AValueAxisParamsX->ResetGesamtMinMax();
  AValueAxisParamsY->ResetGesamtMinMax();
  for (TGClass_QXChartSerie* s : series) {
    if (s->Pictures()->RecordCount() == 0) continue;
    if (categories) {
      // Assigns the category positions before the minimum and maximum are taken, so that the X
      // range covers these positions.
      if (!distances) s->CalculateXRecordCategories();
      // Only a larger count replaces the choice, so the first series wins a tie: with 5, 8 and 8
      // records the second one labels the axis.
      if (!labelling || s->Pictures()->RecordCount() > labelling->Pictures()->RecordCount()) labelling = s;
    }
    // DataMinValue and DataMaxValue are used for both axes in turn. The X range must be handed to
    // its axis before the Y calculation overwrites them.
    if (schoeller) s->CalculateDataMinMaxSchoeller(0, params);
    else s->CalculateDataMinMax(durovN ? 9 : 0);
    AValueAxisParamsX->SetGesamtMinMax(s->DataMinValue, s->DataMaxValue, false);
    if (schoeller) s->CalculateDataMinMaxSchoeller(1, params);
    else s->CalculateDataMinMax(durovN ? 8 : 1);
    AValueAxisParamsY->SetGesamtMinMax(s->DataMinValue, s->DataMaxValue, false);
  }
  AValueAxisParamsX->CheckGesamtMinMax();
  AValueAxisParamsY->CheckGesamtMinMax();
  // With no records in any series the axis is prepared for 0 categories.
  if (categories) AValueAxisParamsX->PrepareAxisCategories(labelling ? labelling->Pictures()->RecordCount() : 0, distances);
  for (TGClass_QXChartSerie* s : series) {
    if (schoeller) {
      for (int a = 0; a < params; ++a) {
        // Each parameter takes two columns, X in the even and Y in the odd one: parameter 2 lies
        // in columns 4 and 5.
        AValueAxisParamsX->NormiereWerte(s->Pictures(), 2 * a, 0);
        AValueAxisParamsY->NormiereWerte(s->Pictures(), 2 * a + 1, 0);
      }
    } else if (durovN) {
      // The extension's plots lie at world y -1 .. 0 and x 1 .. 2.
      AValueAxisParamsY->NormiereWerte(s->Pictures(), 8, -1);
      AValueAxisParamsX->NormiereWerte(s->Pictures(), 9, 1);
    } else {
      AValueAxisParamsX->NormiereWerte(s->Pictures(), 0, 0);
      // The place between the two calls matters: X is already a position, which shows whether a
      // point lies in the visible range, while Y still holds the original value that the statistic
      // needs.
      if (xy) s->CalculateShowRangeStatistic(true);
      AValueAxisParamsY->NormiereWerte(s->Pictures(), 1, 0);
    }
  }
  if (!xy) return;
  // The calculated lines span the chart's width; their values and trend curves are placed
  // like the points.
  for (TGClass_QXChartSerie* s : series) {
    // Set before NormiereStatistic; 0 and 1 are the left and right edge of the chart in normalized
    // coordinates.
    s->FullStatisticResults.NSerieMinX = 0;
    s->FullStatisticResults.NSerieMaxX = 1;
    s->NormiereStatistic(AValueAxisParamsY);
    if (s->CalculatedLines()) s->CalculatedLines()->NormiereTrendLines(AValueAxisParamsX, AValueAxisParamsY);
  }
  if (!categories) return;
  // The other branch removes labels left from an earlier load when no series has records.
  if (labelling) labelling->CalculateCategorieLabels(AValueAxisParamsX);
  else AValueAxisParamsX->ClearCategoriesLabels();
}

TGClass_QXTimeLineSeries* TGClass_DrawQXChart::TimeLineSeries() const {
  const TGClass_QXChartParams* p = QXChartParams();
  return p && p->TimeLineDrawSeries() ? p->TimeLineDrawSeries()->Series() : nullptr;
}

// Fills pictures, legend macros and curve areas of each grain-size series from its sample. The
// curve areas of the first series are the ones DrawChartDesignPolys draws as a band. A series
// whose object is not available is passed over.
void TGClass_DrawQXChart::LoadGrainData() {
  IQuarloChartDataFrame* frame = ChartDataFrame();
  TGClass_MesdataInvidList* engine = frame->ChartMesData();
  TGClass_QXChartGrain* g = QXChart() ? QXChart()->GrainChart() : nullptr;
  if (!engine || !g || !QXChartParams() || !QXChartParams()->Series()) return;
  for (TGClass_QXChartSerie* s : QXChartParams()->Series()->Series()) {
    // SampleNumber counts from 1: sample 3 becomes index 2. Without a data source or number the
    // index is -1, which the element's own frame answers with its first slot.
    const qint32 index = s->DataSource() && s->DataSource()->SampleNumber() > 0 ? s->DataSource()->SampleNumber() - 1 : -1;
    IMesdataObject* object = frame->ChartObject(index);
    if (!object) continue;
    TGClass_QXChartLineConnection* line = s->QXChartLineConnection();
    engine->MakeGrainSerie(object, frame->ChartDatabaseName(), object->LocationINVID(), s->LegendMacros(), *s->Pictures(),
                           s->GrainCurveAreas(), line ? line->PolyCurve() : nullptr, g->DrawSum());
  }
}

// Three rounds in a fixed order: the regressions set the time windows of the series they depend
// on, then the data series are loaded within these windows, then the derived series are calculated
// from the loaded ones.
void TGClass_DrawQXChart::LoadTimeLineData() {
  IQuarloChartDataFrame* frame = ChartDataFrame();
  TGClass_QXTimeLineSeries* all = TimeLineSeries();
  if (!frame->ChartMesData() || !all) return;
  const QList<TGClass_QXTimeLineSerie*> series = all->Series();
  // Must come before any load, because LoadTimeLineSerieData checks UseRegressionTimeRange to
  // decide whether the series' own time range applies.
  for (TGClass_QXTimeLineSerie* s : series)
    if (s->SerieType() == qxtlsRegression && s->Regression()) s->Regression()->SetDependentSeriesTimeRanges();
  for (TGClass_QXTimeLineSerie* s : series) {
    // A cancel also skips the derived series, which would otherwise be calculated from incomplete
    // data.
    if (ActionCancelRequested) return;
    if (s->SerieType() != qxtlsData || !s->DataSource()) continue;
    // The index counts from 1, and 0 gives -1 for the element's own object. The cast comes before
    // the subtraction, so the result can become negative.
    const qint32 index = qint32(s->DataSource()->MFrameObjIndex()) - 1;
    if (frame->ChartObject(index)) LoadTimeLineSerieData(s, index);
  }
  // Derived series are calculated in list order. Plain fixed lines have nothing to calculate and
  // fall to the default; FinalTimeLineCalculation takes their value into account.
  for (TGClass_QXTimeLineSerie* s : series) {
    switch (s->SerieType()) {
      case qxtlsAggregation: all->CalcAggregation(s); break;
      case qxtlsRegression:
        if (s->Regression()) s->Regression()->CalcRegression();
        break;
      case qxtlsGenerator:
        if (s->Generator()) s->Generator()->CalcGeneratorLines();
        break;
      case qxtlsCheckedFixedLine:
        if (s->CheckedFixedLine()) s->CheckedFixedLine()->CalcCheckedFixedLine();
        break;
      default: break;
    }
  }
}

// Loads a single data series with its own data types, not those of the whole chart, and works out
// what depends directly on its records. On a missing source, query or investigation point it
// returns before the calculation, and the series stays empty.
void TGClass_DrawQXChart::LoadTimeLineSerieData(TGClass_QXTimeLineSerie* ASerie, qint32 AObjectIndex) {
  IQuarloChartDataFrame* frame = ChartDataFrame();
  TGClass_MesdataInvidList* engine = frame->ChartMesData();
  IMesdataObject* object = frame->ChartObject(AObjectIndex);
  TGClass_QXTimeLineDataSource* d = ASerie ? ASerie->DataSource() : nullptr;
  if (!engine || !object || !d) return;
  TMesdataSource source;
  source.Object = object;
  source.INVIDType = d->DataSourceType();
  source.PreSelection = d->PreSelection();
  ASerie->GetUsedDatTypes(source.DATTYPESList);
  QString invid;
  if (source.INVIDType != 0) {
    // Only the INVObjIndex-th investigation point of the object, when it has that many.
    const QStringList list = frame->ChartINVIDList(AObjectIndex, source.INVIDType, QString(), QString(), false);
    // INVObjIndex counts from 1. An index of 0, or of 4 in a list of three points, ends the load
    // instead of falling back to another point.
    if (d->INVObjIndex() == 0 || list.size() < d->INVObjIndex()) return;
    invid = list[d->INVObjIndex() - 1];
    engine->LoadDataGraphic(frame->ChartDatabaseName(), invid, source.DATTYPESList, kPassLoadOptions, QString());
  } else {
    source.Query = frame->ChartFrameQuery(AObjectIndex, d->QueryName());
    if (!source.Query) return;
    // Query rows are not tied to a chosen investigation point, so the object's location identifies
    // the series.
    invid = object->LocationINVID();
  }
  // Has to run before CalcDataTimeLine, which is given SpecialMacros.
  ASerie->PrepareSpecialMacros();
  // A series under the regression's window takes a fresh default range (no bounds).
  const TGClass_QXTimeLineSerieTimeRange* range = ASerie->UseRegressionTimeRange ? nullptr : ASerie->TimeRange();
  // Bit set for the calculation, one bit per tlcop value. Sorting by time is always on; the other
  // bits follow the settings of the source and the graphic.
  quint8 options = quint8(1u << tlcop_SortResultByTime);
  if (d->NULLNumericToZero()) options |= quint8(1u << tlcop_NULLNumericToZero);
  if (ASerie->GetNeedSMPIds()) options |= quint8(1u << tlcop_AddSMPIDs);
  if (ASerie->Graphic() && ASerie->Graphic()->BreakCurveNULLValues()) options |= quint8(1u << tlcop_AddNULLValuePoints);
  // The point labels of the serie and the unit system its texts are translated in.
  if (ASerie->Graphic() && ASerie->Graphic()->PointLabel()) source.TextMacro = ASerie->Graphic()->PointLabel()->TextMacro();
  source.UnitSystem = INFO_UnitSystem();
  // Without a range object the flag is false and both bounds are 0, so the calculation is not
  // limited in time.
  engine->CalcDataTimeLine(source, invid, range && range->UseTimeRange(), range ? range->StartAbsolute() : 0,
                           range ? range->EndAbsolute() : 0, d->Formula(), *ASerie->Pictures(), options,
                           ASerie->LegendMacros(), ASerie->SpecialMacros.get());
  // This and the next three calls evaluate what the calculation has just delivered, the axis
  // limits from its macros and the line breaks, frequency and statistic from its records; none of
  // them may move above it.
  ASerie->ExtValueAxisRangeFromMacros();
  ASerie->CheckLineBreakNULL();
  ASerie->CheckMesFrequency();
  ASerie->CheckCalcStatistic();
  // The macro lines take their values from the object's general data.
  if (TGClass_QXTimeLineSpecials* lines = ASerie->CalculatedLines()) {
    const QString unitSystem = INFO_UnitSystem();
    lines->CalculateMacros([&](const QString& AMacro) { return object->TranslateGeneralData(AMacro, 0, unitSystem); });
  }
}

// Places the time-line series on the time axis and on the left or right value axis. As in
// FinalChartCalculation, the ranges are gathered over all series before values are converted. If
// no time range can be determined or an axis is missing, the values stay as loaded.
void TGClass_DrawQXChart::FinalTimeLineCalculation() {
  TGClass_QXTimeLineChart* tl = QXChart() ? QXChart()->TimeLineChart() : nullptr;
  TGClass_QXTimeLineSeries* all = TimeLineSeries();
  TGClass_QXTimeAxisRange* range = tl && tl->TimeAxis() ? tl->TimeAxis()->AxisRange() : nullptr;
  if (!all || !range) return;
  TDateTime start = 0, end = 0;
  if (!range->FinalStartEnd(all->MinTimeStamp, all->MaxTimeStamp, start, end)) return;
  TGClass_ValueAxisParams* left = tl->LeftYAxis() ? tl->LeftYAxis()->AxisParams() : nullptr;
  TGClass_ValueAxisParams* right = tl->RightYAxis() ? tl->RightYAxis()->AxisParams() : nullptr;
  if (!left || !right) return;
  // Everything other than the left side counts as the right axis.
  const auto axis = [&](Ttlca_axis A) { return A != tlca_aLeft ? right : left; };
  const auto dataLike = [](TQXTimeLineSerieType T) {
    return T == qxtlsData || T == qxtlsAggregation || T == qxtlsRegression || T == qxtlsGenerator;
  };
  left->ResetGesamtMinMax();
  right->ResetGesamtMinMax();
  const QList<TGClass_QXTimeLineSerie*> series = all->Series();
  for (TGClass_QXTimeLineSerie* s : series) {
    const Ttlca_axis side = s->Calculation() ? s->Calculation()->AxisType() : tlca_aLeft;
    if (dataLike(s->SerieType())) {
      // The time must be normalized first: the statistic that follows covers only the points
      // within the visible part of the axis.
      s->NormiereTimeRange(range, all->MinTimeStamp, all->MaxTimeStamp);
      // The statistic stands first in the condition, so it is calculated for hidden series too;
      // only a visible series with points in range goes on to influence the axis.
      if (s->CalculateShowRangeStatistic(true) > 0 && s->Graphic() && s->Graphic()->IsVisible())
        axis(side)->AlignGesamtMinMax(s->RangeStatisticResults.Res_Min, s->RangeStatisticResults.Res_Max);
      double mn = 0, mx = 0;
      // Macro lines have values of their own, perhaps far from the data, and take part even if the
      // curve is hidden.
      if (s->CalculatedLines() && s->CalculatedLines()->GesamtMacroMinMax(mn, mx)) axis(side)->AlignGesamtMinMax(mn, mx);
    } else if ((s->SerieType() == qxtlsFixedLine || s->SerieType() == qxtlsCheckedFixedLine) && s->FixedLine() &&
               s->FixedLine()->ShowLine()) {
      s->NormiereTimeRange(range, all->MinTimeStamp, all->MaxTimeStamp);
      // The fixed value goes in as minimum and maximum at once: a line at 50 reports 50 and 50, so
      // that the axis takes it into account like data.
      axis(s->FixedLine()->AxisType())->AlignGesamtMinMax(s->FixedLine()->FixedValue(), s->FixedLine()->FixedValue());
    }
  }
  left->CheckGesamtMinMax();
  right->CheckGesamtMinMax();
  for (TGClass_QXTimeLineSerie* s : series) {
    // The side is chosen by the same rule as in the range round, so a series is placed by the very
    // axis it was counted for.
    TGClass_ValueAxisParams* y = axis(s->Calculation() ? s->Calculation()->AxisType() : tlca_aLeft);
    if (dataLike(s->SerieType())) {
      y->NormiereWerte(s->Pictures(), 1, 0);
      // Trends are calculated after the conversion, from positions and not from measured values,
      // so they already fit the chart and need no conversion of their own. The statistic was taken
      // from the original values and is converted in the next line.
      if (s->CalculatedLines()) s->CalculatedLines()->CalculateTrends(s->Pictures(), 0, 1, false);
      s->NormiereStatistic(y);
    }
    // The curves of regressions and generators are kept outside Pictures and have to be converted
    // separately, on the axis of their series.
    if (s->SerieType() == qxtlsRegression && s->Regression() && s->Regression()->CurveVisualResults())
      s->Regression()->CurveVisualResults()->NormiereDisplayYResults(y);
    if (s->SerieType() == qxtlsGenerator && s->Generator() && s->Generator()->CurveVisualResults())
      s->Generator()->CurveVisualResults()->NormiereDisplayYResults(y);
  }
}

// Only the value has a range gathered over the series; the angle is governed by AAngleParam. The
// conversion handles both columns in one call, since a position in the circle needs value and
// angle together.
void TGClass_DrawQXChart::FinalCircleCalculation(TGClass_ValueAxisParams* AValueAxisParamsX,
                                                 TGClass_AngleParam* AAngleParam) {
  if (!AValueAxisParamsX || !AAngleParam || !QXChartParams() || !QXChartParams()->Series()) return;
  const QList<TGClass_QXChartSerie*> series = QXChartParams()->Series()->Series();
  AValueAxisParamsX->ResetGesamtMinMax();
  for (TGClass_QXChartSerie* s : series) {
    if (s->Pictures()->RecordCount() == 0) continue;
    s->CalculateDataMinMax(0);
    AValueAxisParamsX->SetGesamtMinMax(s->DataMinValue, s->DataMaxValue, false);
  }
  AValueAxisParamsX->CheckGesamtMinMax();
  for (TGClass_QXChartSerie* s : series) AValueAxisParamsX->NormiereKreisWerte(s->Pictures(), 0, 1, AAngleParam);
}

// Scales the tables of a Stiff chart after all objects are loaded. Both axes need parameters,
// otherwise nothing is scaled.
void TGClass_DrawQXChart::FinalStiffCalculation(TGClass_QXChartStiff& AStiff) {
  TGClass_ValueAxisParams* x = AStiff.XAxisParams();
  TGClass_ValueAxisParams* y = AStiff.YAxisParams();
  if (!x || !y) return;
  x->ResetGesamtMinMax();
  y->ResetGesamtMinMax();
  // Without a user range the X axis runs from 0 to the largest value of all tables, so every
  // figure is drawn to the same scale and can be compared.
  if (!x->UserRange()) x->SetGesamtMinMax(0, AStiff.GetMaxXValue(), false);
  x->CheckGesamtMinMax();
  y->CheckGesamtMinMax();
  // The left half's mirroring is the tables' own: the stored Spiegel stays as it is.
  AStiff.NormiereResultTables();
}

namespace {

// The word of a calculated line without its own legend text.
QString CalculatedLineWord(const TGClass_QXTimeLineSpecial& ALine) {
  switch (ALine.SLineType()) {
    case tlsl_min: return ResStr(6152);
    case tlsl_mean: return ResStr(6149);
    case tlsl_max: return ResStr(6148);
    case tlsl_macro: {
      // Drops the enclosing dollar signs, so $NAME$ appears as NAME. Each end is checked by
      // itself, and a lone $ leaves an empty word.
      QString m = ALine.Macro();
      if (m.startsWith(u'$')) m.remove(0, 1);
      if (m.endsWith(u'$')) m.chop(1);
      return m;
    }
    case tlsl_median: return ResStr(6150);
    case tlsl_TrendLinear: return ResStr(1425);
    case tlsl_TrendExponentiell: return ResStr(1428);
    case tlsl_TrendLogarithmisch: return ResStr(1430);
    case tlsl_TrendPolynomisch2: return ResStr(1431);
    case tlsl_TrendPolynomisch3: return ResStr(1432);
    case tlsl_weightedAvarage: return ResStr(4849);
    default: return QString();
  }
}

// One item per calculated line that is shown and marked for the legend.
void AddCalculatedLineItems(TGClass_LegendItems& AItems, const TGClass_QXTimeLineSpecials* ALines, const QString& AMaster) {
  // AMaster is the legend text of the series, used for lines that have no text of their own.
  if (!ALines) return;
  for (const TGClass_QXTimeLineSpecial* l : ALines->Lines()) {
    if (!l->ShowLine() || !l->ShowInLegend()) continue;
    QString text;
    // A text of its own wins, in its expanded form if the macros gave one. Otherwise the series
    // text and the word for the line type are joined, so a mean line of the series A gets A
    // followed by the word for the mean.
    if (!l->LegendText().isEmpty()) text = l->LegendMakroText.isEmpty() ? l->LegendText() : l->LegendMakroText;
    else text = AMaster + u' ' + CalculatedLineWord(*l);
    if (TGClass_LegendItem* item = AItems.AddItem(text, legit_NotSpecified); item && l->Line())
      item->AddLineLegendSymbol(l->Line());
  }
}

// One item per curve result marked for the legend.
void AddCurveResultItems(TGClass_LegendItems& AItems, const TGClass_CurveVisualResults* AResults, const QString& AMaster) {
  if (!AResults) return;
  for (const TGClass_CurveVisualResult* r : AResults->Results()) {
    if (!r->ShowInLegend()) continue;
    // A result drawn as a line carries its own name; one shown only by symbols uses the text of
    // the series.
    TGClass_LegendItem* item = AItems.AddItem(r->ShowLine() ? r->DisplayName() : AMaster, legit_NotSpecified);
    if (!item) continue;
    if (r->ShowLine() && r->CurveLine()) item->AddLineLegendSymbol(r->CurveLine());
    if (r->ShowSymbol() && r->CurveSymbol())
      item->AddLegendSymbol(r->CurveSymbol()->Symbol(), r->CurveSymbol()->XWide(), r->CurveSymbol()->YWide());
  }
}

// The item of a time-line series: its curve, bar fill and symbol as its graphic draws them.
void AddTimeLineSerieItem(TGClass_LegendItems& AItems, const TGClass_QXTimeLineSerie& ASerie) {
  // The item is added even without a graphic and then shows the text alone. Curve, bar and symbol
  // can all contribute a sign to the same item.
  const TGClass_QXTimeLineGraphic* g = ASerie.Graphic();
  TGClass_LegendItem* item = AItems.AddItem(ASerie.GetMasterLegendText(), legit_NotSpecified);
  if (!item || !g) return;
  if (g->DrawCurve() && g->CurveSignOutLine()) item->AddCurveLegendSymbol(g->CurveSignOutLine());
  if (g->DrawBar() && g->BarSignOutLine()) item->AddSignOutLineFromSignOutLine(g->BarSignOutLine());
  if (g->DrawSymbols() && g->Symbol()) item->AddSymbolLegendSymbol(g->Symbol());
}

}  // namespace

// Throws the legend items away and builds them anew from the current state, so it can be called at
// any time. Pointers to earlier items are invalid afterwards. The pass calls it after clearing and
// at its end; CheckLegendCalcDraw calls it when a recalculation is due.
void TGClass_DrawQXChart::LEGEND_FinalCalculation() {
  TGClass_LegendItems* items = LegendItems();
  if (!items) return;
  items->FreeAll();
  TGClass_QXChart* c = QXChart();
  if (!c) return;
  // The first group of types has no items of this kind and leaves the list empty; time-line and
  // single charts build theirs from other sources than the chart series.
  switch (ChartType()) {
    case qxtStiff:
    case qxtBoxplot:
    case qxtHistogram:
    case qxtUnknown:
    case qxtRose: return;
    case qxtTimeLine: LegendTimeLine(*items); return;
    case qxtSingleCharts:
      if (TGClass_QXSingleCharts* single = c->SingleCharts(); single && single->SingleChartParams()) {
        const QList<TGClass_SingleChartParam*> params = single->SingleChartParams()->Params();
        // One item per parameter, with j as its index; the text also depends on the current graph
        // page.
        for (int j = 0; j < params.size(); ++j)
          if (TGClass_LegendItem* item = items->AddItem(single->GetLegendText(GetGraphActPage(), j), legit_NotSpecified);
              item && params[j]->SignOutLine())
            item->AddCurveLegendSymbol(params[j]->SignOutLine());
      }
      return;
    default: break;
  }
  if (!QXChartParams() || !QXChartParams()->Series()) return;
  const QList<TGClass_QXChartSerie*> series = QXChartParams()->Series()->Series();
  // In these two types the connecting line always gets a legend sign; an XY chart shows it only if
  // the line itself is marked for the legend.
  const bool lineSymbol = ChartType() == qxtGrain || ChartType() == qxtSchoeller;
  for (int j = 0; j < series.size(); ++j) {
    TGClass_QXChartSerie* s = series[j];
    if (!s->ShowInLegend()) continue;
    // Stands before the record check, so user texts bound to a series without data are updated too
    // and do not keep the text of the last object. Series numbers start at 1 here, while j starts
    // at 0.
    CalcUserTextsLegends(j + 1, s->LegendMacros());
    if (s->Pictures()->RecordCount() == 0) continue;
    // The first legend line as the load expanded it ("?" for a series without one), as the
    // time-line series are listed.
    const QString text = s->LegendMacros() ? s->LegendMacros()->GetMasterLegendText() : QStringLiteral("?");
    TGClass_LegendItem* item = items->AddItem(text, legit_NotSpecified);
    if (!item) continue;
    const TGClass_QXChartLineConnection* line = s->QXChartLineConnection();
    if (line && line->Line() && (lineSymbol || (ChartType() == qxtXY && line->ShowInLegend())))
      item->AddLineLegendSymbol(line->Line());
    if (s->Symbol()) item->AddSymbolLegendSymbol(s->Symbol());
    AddCalculatedLineItems(*items, s->CalculatedLines(), text);
  }
}

// Lists the time-line series in their order. The bound user texts are set for each of them, even
// for those that get no item.
void TGClass_DrawQXChart::LegendTimeLine(TGClass_LegendItems& AItems) {
  TGClass_QXTimeLineSeries* all =
      QXChartParams() && QXChartParams()->TimeLineDrawSeries() ? QXChartParams()->TimeLineDrawSeries()->Series() : nullptr;
  if (!all) return;
  const QList<TGClass_QXTimeLineSerie*> series = all->Series();
  for (int i = 0; i < series.size(); ++i) {
    TGClass_QXTimeLineSerie* s = series[i];
    CalcUserTextsLegends(i + 1, s->LegendMacros());
    const TQXTimeLineSerieType type = s->SerieType();
    const bool fixed = type == qxtlsFixedLine || type == qxtlsCheckedFixedLine;
    // Fixed lines have no records and must not be dropped for that reason; they are judged further
    // down by their own flags.
    if (!fixed && s->Pictures()->RecordCount() == 0) continue;
    const TGClass_QXTimeLineGraphic* g = s->Graphic();
    const bool shown = g && g->IsVisible() && g->ShowInLegend();
    switch (type) {
      case qxtlsAggregation:
        if (s->Aggregation() && s->Aggregation()->StatisticType() == tsm_Stack) {
          // A stack lists its source series from the last to the first, each with its fill.
          if (!s->StackGraphic() || !s->StackGraphic()->DrawStack() || !s->Aggregation()->SourceSeries()) break;
          const TGClass_IDList* ids = s->Aggregation()->SourceSeries();
          for (qsizetype k = ids->Count() - 1; k >= 0; --k) {
            // The IDs are series numbers counting from 1. A stack of the series 1 and 3 lists 3
            // first and then 1; a number beyond the list, such as 7 among four series, is passed
            // over.
            const qint64 n = qint64(ids->GetID(k));
            if (n < 1 || n > series.size()) continue;
            const TGClass_QXTimeLineSerie* src = series[n - 1];
            TGClass_LegendItem* item = AItems.AddItem(src->GetMasterLegendText(), legit_NotSpecified);
            if (item && src->Graphic() && src->Graphic()->StackSignOutLine())
              item->AddSignOutLineFromSignOutLine(src->Graphic()->StackSignOutLine());
          }
          break;
        }
        // A hidden aggregation also loses the items of its calculated lines, unlike the types
        // below, where these lines are listed even when the curve is not shown.
        if (!shown) break;
        AddTimeLineSerieItem(AItems, *s);
        AddCalculatedLineItems(AItems, s->CalculatedLines(), s->GetMasterLegendText());
        break;
      case qxtlsData:
      case qxtlsRegression:
      case qxtlsGenerator:
        if (shown) AddTimeLineSerieItem(AItems, *s);
        AddCalculatedLineItems(AItems, s->CalculatedLines(), s->GetMasterLegendText());
        // The curves of a regression or generator get their items after the series and its
        // calculated lines, each according to its own flag.
        if (type == qxtlsRegression && s->Regression())
          AddCurveResultItems(AItems, s->Regression()->CurveVisualResults(), s->GetMasterLegendText());
        if (type == qxtlsGenerator && s->Generator())
          AddCurveResultItems(AItems, s->Generator()->CurveVisualResults(), s->GetMasterLegendText());
        break;
      case qxtlsFixedLine:
      case qxtlsCheckedFixedLine:
        if (const TGClass_QXTimeLineFixedLine* f = s->FixedLine(); f && f->ShowLine() && f->ShowInLegend())
          if (TGClass_LegendItem* item = AItems.AddItem(s->GetMasterLegendText(), legit_NotSpecified); item && f->Line())
            item->AddLineLegendSymbol(f->Line());
        break;
      default: break;
    }
  }
}

// Fills the user texts whose name binds them to a legend line of the given series. A name
// containing %LEG:S=2,L=1 takes the first legend line of series 2. The text is written into the
// chart design itself and replaces what stood there.
void TGClass_DrawQXChart::CalcUserTextsLegends(qint32 ASerieNr, const TGClass_LegendMacros* ALegendMacros) {
  TGClass_QXChartDesign* d = QXChartParams() ? QXChartParams()->ChartDesign() : nullptr;
  if (!d || !d->UserTexts()) return;
  for (TGClass_UserText* u : d->UserTexts()->Texts()) {
    const QString name = u->Name();
    const qsizetype at = name.indexOf(QStringLiteral("%LEG:"), 0, Qt::CaseInsensitive);
    if (at < 0) continue;
    qint32 S = -1, L = -1;
    // Skips the five characters of %LEG: and reads the comma-separated parts in any order. Parts
    // without an equals sign are ignored, and a value that is not a number counts as -1.
    for (const QString& part : name.mid(at + 5).split(u',', Qt::SkipEmptyParts)) {
      const qsizetype eq = part.indexOf(u'=');
      if (eq < 0) continue;
      const QString key = part.left(eq).trimmed();
      bool ok = false;
      const qint32 v = part.mid(eq + 1).trimmed().toInt(&ok);
      if (key.compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0) S = ok ? v : -1;
      else if (key.compare(QStringLiteral("L"), Qt::CaseInsensitive) == 0) L = ok ? v : -1;
    }
    // Series numbers start at 1, so a name without a valid S keeps -1 and matches no series.
    if (S != ASerieNr) continue;
    // L counts from 1, the legend lines from 0. A series without legend macros shows a question
    // mark, as in the legend.
    u->SetText(ALegendMacros ? ALegendMacros->GetLegendText(L - 1) : QStringLiteral("?"));
  }
}

void TGClass_DrawQXChart::CheckLegendCalcDraw() {
  // Spares the rebuilding while the legend is still current.
  if (INFO_NeedLegendReCalc()) LEGEND_FinalCalculation();
}

// Finds the user-drawn area in which a record of a Piper or Durov chart falls. The record is first
// converted to a chart position with the diagram's parameters, then tested against the polylines
// of the design. Other chart types, a record without a position and a point outside all areas give
// an empty string.
QString TGClass_DrawQXChart::CALC_AreaClassification(const TGClass_Record& ARecord) {
  TGClass_QXChart* c = QXChart();
  if (!c || (ChartType() != qxtPiper && ChartType() != qxtDurov)) return QString();
  if (!ChartDataFrame()->ChartMesData()) return QString();
  double x = NAN, y = NAN;
  const bool computed = ChartType() == qxtPiper
                            ? c->PiperChart() && c->PiperChart()->Params() &&
                                  TGClass_MesdataInvidList::AreaClassification_Piper(*c->PiperChart()->Params(), ARecord, x, y)
                            : c->DurovChart() && c->DurovChart()->Params() &&
                                  TGClass_MesdataInvidList::AreaClassification_Durov(*c->DurovChart()->Params(), ARecord, x, y);
  if (!computed) return QString();
  TGClass_QXChartDesign* d = QXChartParams() ? QXChartParams()->ChartDesign() : nullptr;
  if (!d || !d->UserPolyLines()) return QString();
  // The first polyline whose region holds the point; a polyline of fewer than three points
  // has no region and holds nothing.
  QList<TChartUserArea> areas;
  // The areas keep the order of the design, which decides between overlapping ones. The corners
  // are the stored points joined by straight edges, so a curve setting of the polyline has no
  // influence here.
  for (TGClass_UserPolyLine* p : d->UserPolyLines()->PolyLines()) {
    TChartUserArea area{p->Name(), {}};
    if (const TGClass_PolyPoints* pts = p->PolyPoints())
      for (int i = 0; i < pts->PointCount(); ++i) area.Points << QPointF(pts->PointAt(i)->RX(), pts->PointAt(i)->RY());
    areas << area;
  }
  return ChartAreaClassification(areas, x, y);
}

// Writes a data sequence, derived from the user polylines and the first series, to the object's
// table named after the user class. The series must already hold records, so the pictures have to
// be created first. False means that a precondition failed or no table was available, and the
// records of the table are then untouched.
bool TGClass_DrawQXChart::CalculateDataSequence(TGClass_QuarloObject* AQuarloObject) {
  TGClass_QXChart* c = QXChart();
  TGClass_QXChartParams* p = QXChartParams();
  if (!AQuarloObject || !c || !p || ChartType() != qxtXY || !c->IsDataSeqXYChart()) return false;
  TGClass_QXChartDesign* d = p->ChartDesign();
  if (!d || !d->UserPolyLines() || d->UserPolyLines()->PolyLines().isEmpty()) return false;
  const QList<TGClass_QXChartSerie*> series = p->Series() ? p->Series()->Series() : QList<TGClass_QXChartSerie*>();
  if (series.isEmpty() || series.first()->Pictures()->RecordCount() == 0) return false;
  TGClass_Table* target = AQuarloObject->DATASEQ_TableNeeded(GetUserClassName());
  if (!target) return false;
  // Replaces the result of an earlier calculation instead of adding to it; it comes after all the
  // checks, so a refused call keeps the old rows.
  target->ClearRecords();
  d->CalculateDataSequence(series.first(), target);
  return true;
}
