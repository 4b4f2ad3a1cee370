// The data-sequence element: its layout (margins, value column, widths and their limits), the
// problem report and error frames, the pictures it offers to the pages, the loading routes and
// the scale range taken from the data, the legend and chart links, value positions and table
// texts, and the drawing (finite points only, the stored symbol untouched).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <string_view>

#include <functional>
#include <vector>

#include <algorithm>
#include <cmath>

#include "../../objects/ObjectFixture.h"
#include "../../support/NullProgress.h"
#include "../charts/MesdataTestSupport.h"
#include "measurements/TG_InvTypes.h"
#include "graphics/dataseqelement/GraphicDataSeqElementClasses.h"
#include "graphics/dataseqelement/Quarlo.QVRangeSelector.h"
#include "base/FormatSettings.h"
#include "graphics/dataseqelement/TG_DataSeqStatistic.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "graphics/elements/ElementTestSupport.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_Selectors.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_CurrentTranslateLanguage.h"
#include "objects/TG_QuarloObject.h"
#include "platform/DeviceContext.h"
#include "support/TestPictureFolder.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "support/MagickColours.h"

using SV_GraphicPics::TSVO_DataSeqPic;

namespace {

class TGClass_DataSeqTestFrame : public TGClass_GraphicElementar, public IQuarloGraphicGroup, public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_DataSeqTestFrame, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  qint32 GetDATA_ObjectCount() override { return qint32(Objects.size()); }
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override {
    return AIndex >= 0 && AIndex < GetDATA_ObjectCount() ? Objects[size_t(AIndex)].get() : nullptr;
  }
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TGClass_GraphicElementar* CALC_GetFrameMaster() override { return Master; }
  TG_Quarlo* GetDATA_MesData() override { return MesData.get(); }
  TG_Quarlo* CALC_GetQuarloObjectGraphics() override { return Graphics.get(); }
  TG_Quarlo* DATA_GetSourceQuery(const QString& AName) override {
    return Query && AName.compare(QStringLiteral("Q1"), Qt::CaseInsensitive) == 0 ? Query.get() : nullptr;
  }
  TGClass_QuarloObject* AddObject(TQuarloPtr<TGClass_QuarloObject> AObject) {
    auto loaded = TGClass_LoadedQuarloObject::CreateRoot();
    loaded->LoadedObject = AObject.release();
    loaded->HoldQuarloObjectInstance = true;
    Objects.push_back(std::move(loaded));
    return Objects.back()->LoadedObject;
  }
  std::vector<TQuarloPtr<TGClass_LoadedQuarloObject>> Objects;
  TGClass_GraphicElementar* Master = nullptr;  // the group's master, none unless a test sets it
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();
  // The measurement-data list, the object graphics service and the query "Q1" (none unless
  // a test sets them).
  TQuarloPtr<TGClass_MesdataInvidList> MesData;
  TQuarloPtr<TGClass_QuarloObjectGraphics> Graphics;
  TQuarloPtr<TGClass_Table> Query;

 protected:
  TGClass_DataSeqTestFrame() = default;
};

// A multi-object frame (by its class name and identifier) that aligns its objects by
// elevation, the highest at MaxElevation.
class TGClass_MObjectFrame : public TGClass_DataSeqTestFrame {
  QUARLO_CLASS(TGClass_MObjectFrame, TGClass_DataSeqTestFrame)
 public:
  bool DATA_MFrameUseElevation(double& AMaxElevation) override {
    AMaxElevation = MaxElevation;
    return true;
  }
  double MaxElevation = 0;

 protected:
  TGClass_MObjectFrame() = default;
};

// The frame query's result per frame object: rows of DEPTH and VALUE prepared by the test;
// the indexes asked for are kept.
class TGClass_QueryDataSequence : public TGClass_DrawDataSequence {
  QUARLO_CLASS(TGClass_QueryDataSequence, TGClass_DrawDataSequence)
 public:
  QList<QList<std::pair<const char*, const char*>>> Rows;
  QList<qint32> Asked;

 protected:
  TGClass_QueryDataSequence() = default;
  bool FrameQueryRows(TG_Quarlo*, qint32 AIndex, TGClass_Table& ADest) override {
    Asked << AIndex;
    if (AIndex < 0 || AIndex >= Rows.size()) return false;
    TGClass_FieldDefs* f = ADest.GetTableStructure()->FieldDefs();
    f->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    f->AddTextFieldDef(QStringLiteral("VALUE"), 20);
    for (const auto& [depth, value] : Rows[AIndex]) objectfixture::AddRow(&ADest, {{0, depth}, {1, value}});
    return true;
  }
};

// Records the route each parameter takes when the object has no sequence of that name.
class TGClass_RouteDataSequence : public TGClass_DrawDataSequence {
  QUARLO_CLASS(TGClass_RouteDataSequence, TGClass_DrawDataSequence)
 public:
  QList<TSV_DataSequenceSource> Routes;
  // Called whenever the pagination places a picture (in the middle of a calculation).
  std::function<void()> OnPlace;
  bool CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, qint32 PictNr, double Height,
                      QString& TheText) override {
    if (OnPlace) OnPlace();
    return TGClass_DrawDataSequence::CalculatePlace(CalcDC, World, PictNr, Height, TheText);
  }
  // Called with what each call of GetSumAndMae gives (the scale check of a calculation asks).
  std::function<void(double, double)> OnSums;
  void GetSumAndMae(double& SumM, double& Maecht) override {
    TGClass_DrawDataSequence::GetSumAndMae(SumM, Maecht);
    if (OnSums) OnSums(SumM, Maecht);
  }

 protected:
  TGClass_RouteDataSequence() = default;
  void LoadSerieFromOtherSource(TGClass_DataSeqSerie*, TGClass_QuarloObject*, TGClass_DataSeqParam* AParamDef,
                                const QString& AFinalName, const QString&, TGClass_Table&, bool) override {
    Routes << SourceOf(AParamDef, AFinalName);
  }
};

// A location whose ground-unit layers are A from 0 to 2 m and B from 2 to 4 m.
class TGClass_StatDataSequence : public TGClass_DrawDataSequence {
  QUARLO_CLASS(TGClass_StatDataSequence, TGClass_DrawDataSequence)
 public:
  void AddGroundUnitData(TGClass_Table* ADataTable, TGClass_Table* ADepthTable, const QString&) override {
    for (int i = 0; i < ADataTable->RecordCount(); ++i) {
      TGClass_Record* r = ADataTable->GetRecord(i);
      r->SetValue(2, r->GetValueReal(0) <= 2 ? QStringLiteral("A") : QStringLiteral("B"));
    }
    objectfixture::AddRow(ADepthTable, {{0, "0"}, {1, "2"}, {2, "A"}});
    objectfixture::AddRow(ADepthTable, {{0, "2"}, {1, "4"}, {2, "B"}});
  }
  void GetSVMinMaxDepth(double& AMin, double& AMax) override {
    AMin = 0;
    AMax = 4;
  }

 protected:
  TGClass_StatDataSequence() = default;
};

// A quick-view range configuration: the reference it names, its range, and the references
// the elements add (name, with "+" when a serie is the detail).
class TGClass_TestRangeSelector : public TG_Quarlo, public IQuarloQVRangeSelector {
  QUARLO_CLASS(TGClass_TestRangeSelector, TG_Quarlo)
 public:
  TG_Quarlo* QVC_ReferencedElement() const override { return Element; }
  TG_Quarlo* QVC_ReferencedDetail() const override { return Detail; }
  double QVC_UserFrom() const override { return From; }
  double QVC_UserTo() const override { return To; }
  void QVC_SetUserRange(double AFrom, double ATo) override {
    From = AFrom;
    To = ATo;
  }
  bool QVC_ElementTypeIncluded(TG_Quarlo*, quint16 AKind) const override { return AKind == Kind; }
  void QVC_AddRangeReference(TG_Quarlo*, const QString& AName, TG_Quarlo*, TG_Quarlo* ADetail) override {
    References << (ADetail ? AName + u'+' : AName);
  }
  TG_Quarlo* Element = nullptr;
  TG_Quarlo* Detail = nullptr;
  double From = 0, To = 0;
  quint16 Kind = QLOT_DrawDataSequence;
  QStringList References;

 protected:
  TGClass_TestRangeSelector() = default;
};

void RegisterTestClasses() {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterObjectClasses();
  RegisterObjectDataClasses();
  RegisterGraphicDataSeqElementClasses();
  RegisterQuarloClassTable({{TGClass_DataSeqTestFrame::StaticClass(), QuarloNoForms, 60690},
                            {TGClass_RouteDataSequence::StaticClass(), QuarloNoForms, 60691},
                            {elementtest::TGClass_GeoGraphic::StaticClass(), QuarloNoForms, 60692},
                            {TGClass_StatDataSequence::StaticClass(), QuarloNoForms, 60696},
                            {TGClass_QueryDataSequence::StaticClass(), QuarloNoForms, 60958},
                            {TGClass_TestRangeSelector::StaticClass(), QuarloNoForms, 60959},
                            {TGClass_MObjectFrame::StaticClass(), QuarloNoForms, 321}});
}

TQuarloPtr<TGClass_QuarloObject> SequenceObject() {
  return objectfixture::MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
       {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
}

void AddSequence(TGClass_QuarloObject* AObject, const QString& AName,
                 std::initializer_list<std::pair<const char*, const char*>> ARows) {
  TGClass_Table* t = AObject->DATASEQ_CreateNew(AName);
  for (const auto& [depth, value] : ARows) objectfixture::AddRow(t, {{3, depth}, {4, value}});
}

class DrawDataSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    frame = TGClass_DataSeqTestFrame::CreateRoot();
    element = TGClass_RouteDataSequence::CreateRoot();
    element->ParentQuarlo = frame.get();
    element->Basic()->SetXPos(100);
    element->Basic()->SetYPos(100);
    element->Basic()->SetXWide(1500);
    element->Basic()->SetYWide(2000);
  }
  TGClass_DataSeqSerie* Serie(int i, const QString& AName, TDataSeqDrawType AType = dsqdt_Curve) {
    while (element->Series()->SerieCount() <= i) element->Series()->AddSerie();
    TGClass_DataSeqSerie* s = element->Series()->Serie(i);
    s->ParamDef()->SetParamName(AName);
    s->Graphic()->SetDrawType(AType);
    return s;
  }
  TGClass_QuarloObject* Object(std::initializer_list<std::pair<const char*, const char*>> ARows,
                               const QString& AName = QStringLiteral("CPT")) {
    TQuarloPtr<TGClass_QuarloObject> o = SequenceObject();
    AddSequence(o.get(), AName, ARows);
    return frame->AddObject(std::move(o));
  }
  // A graphic document on its first page, the frame's parent while the caller keeps it.
  TQuarloPtr<elementtest::TGClass_GeoGraphic> OnPageOne() {
    auto graphic = elementtest::TGClass_GeoGraphic::CreateRoot();
    graphic->UsePage();
    graphic->Page->PageInformation.CurrentPage = 1;
    frame->ParentQuarlo = graphic.get();
    return graphic;
  }
  // The master element of one curve serie over two depths (2 and 8) at scale 1:100 on page one.
  TQuarloPtr<elementtest::TGClass_GeoGraphic> MasterCurveOnPageOne() {
    auto graphic = OnPageOne();
    frame->Scale->SetAutoScale(false);
    frame->Scale->SetScale(100);
    Object({{"1", "2"}, {"2", "8"}});
    Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
    element->IsMaster = true;
    return graphic;
  }
  // The element calculated and drawn into ADC once, ASerie's peak values drawn beside its
  // curve or not.
  void DrawWithPeakValues(TGClass_DataSeqSerie* ASerie, bool APeaks, TRecordingDC& ADC) {
    ASerie->Graphic()->Ausreisser()->SetDrawValues(APeaks);
    element->CreateElementPictures();
    element->CalcDraw();
    EXPECT_TRUE(element->CalcOK) << int(element->CalcError);
    TQL_DrawOptions options;
    element->DrawToDevice(&ADC, nullptr, world, options);
  }
  TQuarloPtr<TGClass_DataSeqTestFrame> frame;
  TQuarloPtr<TGClass_RouteDataSequence> element;
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
};

}  // namespace

TEST_F(DrawDataSequence, KindNamesAndDepthUnit) {
  EXPECT_EQ(element->Basic()->GetIdent() & 0xFF, QLOT_DrawDataSequence);
  EXPECT_EQ(element->GetUserClassName(), QStringLiteral("Data sequence"));
  EXPECT_EQ(element->GetImageIndex(), 57);
  EXPECT_EQ(element->GetEmptyParameterTVName(), QStringLiteral("(Automatic)"));
  element->Series()->FreeAll();
  EXPECT_EQ(element->INFO_GetDepthUnitSymbol(), QStringLiteral("m")) << "no series";
}

TEST_F(DrawDataSequence, LoadingRoutesAndTheScaleRangeFromTheData) {
  Object({{"2.5", "1"}, {"40", "2"}});
  Serie(0, QStringLiteral("CPT"));
  Serie(1, QStringLiteral("-|  LAYERS: Colour"));
  Serie(2, QStringLiteral("-> PRB: Water"));
  Serie(3, QStringLiteral("-|  LAYERS: Colour"))->ParamDef()->SetQueryName(QStringLiteral("Q1"));
  frame->Scale->SetStartOnDataSequence(true);
  element->CreateElementPictures();
  EXPECT_EQ(element->Routes, (QList<TSV_DataSequenceSource>{dsqsource_Layers, dsqsource_Samples, dsqsource_Query}));
  EXPECT_DOUBLE_EQ(frame->Scale->RangeFrom(), 2.5);
  EXPECT_DOUBLE_EQ(frame->Scale->RangeTo(), 40);
  EXPECT_FALSE(frame->Scale->AutoRange());
  ASSERT_TRUE(element->HasPict());
  EXPECT_EQ(element->PictCount(), 2);

  // A smallest depth below 0 leaves the scale alone.
  frame->Objects.clear();
  Object({{"-1", "1"}, {"40", "2"}});
  frame->Scale->SetRangeFrom(0);
  frame->Scale->SetRangeTo(10);
  frame->Scale->SetAutoRange(true);
  element->CreateElementPictures();
  EXPECT_DOUBLE_EQ(frame->Scale->RangeFrom(), 0);
  EXPECT_DOUBLE_EQ(frame->Scale->RangeTo(), 10);
  EXPECT_TRUE(frame->Scale->AutoRange());
}

// Records the progress window's calls as texts.
class TRecordingProgress : public TNullProgress {
 public:
  void Start(quint16 ACaption, qint32 AMax, TQXActionOptions) override {
    Calls << QStringLiteral("start %1 %2").arg(ACaption).arg(AMax);
  }
  void Stop() override { Calls << QStringLiteral("stop"); }
  void SetActionRes(quint16 AText) override { Calls << QStringLiteral("step %1").arg(AText); }
  QStringList Calls;
};

TEST_F(DrawDataSequence, OnlyTheSeriesFrameObjectIsLoaded) {
  TRecordingProgress progress;
  GAction = &progress;
  element->CreateElementPictures();
  EXPECT_TRUE(progress.Calls.isEmpty()) << "no frame objects: no window";
  Object({{"1", "1"}});
  Object({{"1", "1"}, {"2", "2"}, {"3", "3"}});
  Serie(0, QStringLiteral("CPT"))->ParamDef()->SetMFrameObjIndex(2);
  element->CreateElementPictures();
  GAction = nullptr;
  EXPECT_EQ(progress.Calls,
            (QStringList{QStringLiteral("start 1098 1"), QStringLiteral("step 1494"), QStringLiteral("stop")}));
  TDataSequenceSeriesData* data = element->Series()->Serie(0)->SeriesData();
  ASSERT_EQ(data->ObjectData.Count(), 1);
  EXPECT_EQ(data->ObjectData.At(0)->SONPics.Count(), 3);
  // The parameter's formula runs on the loaded values.
  element->Series()->Serie(0)->ParamDef()->SetFormel(QStringLiteral("$PARAM$*2"));
  element->CreateElementPictures();
  EXPECT_DOUBLE_EQ(data->ObjectData.At(0)->SONPics.At(2)->Wert, 6);
}

TEST_F(DrawDataSequence, LayoutMarginsWidthsAndLimits) {
  Object({{"2", "1"}, {"4", "2"}});
  // Only tables: no depth margin, no value column, the peak width + 50 on the right.
  Serie(0, QStringLiteral("CPT"), dsqdt_table);
  element->CreateElementPictures();
  ASSERT_EQ(element->PrepareCalculation(world), 0);
  EXPECT_EQ(element->Basic()->BasePX(), 0);
  EXPECT_EQ(element->WertWide, 0);
  EXPECT_EQ(element->MinRightPlace, 50) << "tables measure no peak width";
  EXPECT_EQ(element->InnerRight, element->Basic()->XWide());

  // Side by side with a fixed width: three drawn series of 400.
  Serie(0, QStringLiteral("CPT"));
  Serie(1, QStringLiteral("CPT"));
  Serie(2, QStringLiteral("CPT"));
  TGClass_DataSeqSeriesOptions* o = element->SeriesOptions();
  o->SetArangeHorizontal(true);
  o->SetAutoHorizontalWide(false);
  element->CreateElementPictures();
  EXPECT_EQ(element->PrepareCalculation(world), 0);
  EXPECT_EQ(element->Basic()->XWide(), 1200);

  // The width limits: 10000 is accepted, 10001 is error 9.
  element->Series()->FreeAll();
  Serie(0, QStringLiteral("CPT"));
  element->CreateElementPictures();
  o->SetUserHorizontalWide(10000);
  EXPECT_EQ(element->PrepareCalculation(world), 0);
  o->SetUserHorizontalWide(10001);
  EXPECT_EQ(element->PrepareCalculation(world), TGClass_DrawDataSequence::kErrWidth);

  // Nothing drawn: error 12 and the message "no data sequence information".
  o->SetUserHorizontalWide(400);
  o->SetDrawEmptySeries(false);
  Serie(0, QStringLiteral("MISSING"));
  element->CreateElementPictures();
  EXPECT_EQ(element->PrepareCalculation(world), TGClass_DrawDataSequence::kErrNoSeries);
  element->CalcOK = false;
  element->CalcError = TGClass_DrawDataSequence::kErrNoSeries;
  TQL_ProblemInfo problem;
  element->GetProblemInfo(problem);
  EXPECT_EQ(problem.ProblemMsg, 1306);
}

TEST_F(DrawDataSequence, PicturesOfferedToThePages) {
  Object({{"2", "1"}, {"3", ""}, {"4", "2"}});
  Serie(0, QStringLiteral("CPT"), dsqdt_bar);
  qint32 wide = 0, beg = 0, end = 0;
  EXPECT_FALSE(element->GetMinElWide(30, wide, beg, end)) << "no master serie";
  element->CreateElementPictures();
  EXPECT_TRUE(element->GetMinElWide(30, wide, beg, end));
  EXPECT_EQ(wide, 50);
  EXPECT_TRUE(element->GetMinElWide(-1, wide, beg, end));
  EXPECT_EQ(wide, 500);
  EXPECT_EQ(end, 4);
  EXPECT_EQ(element->PictLG(-1), 0);
  EXPECT_EQ(element->PictLG(element->PictCount()), 0);
  EXPECT_EQ(element->PictLG(0), 2);
  // The depths read in a block are those read one by one, 0 outside the pictures; placing a
  // picture only moves the cursor, as the pagination's stepping over runs of pictures needs.
  const qint32 n = element->PictCount();
  std::vector<double> tops(size_t(n) + 2, -7), bases(size_t(n) + 2, -7);
  element->PictDepths(-1, n + 2, tops.data(), bases.data());
  for (qint32 i = -1; i <= n; ++i) {
    EXPECT_EQ(tops[size_t(i + 1)], element->PictHG(i)) << i;
    EXPECT_EQ(bases[size_t(i + 1)], element->PictLG(i)) << i;
  }
  EXPECT_TRUE(element->PlaceMovesCursorOnly());
  element->ScreenActTextBegin = 5;
  element->ScreenRealPictureBegin = 10;
  element->ScreenActTextEnd = 40;
  QString text = QStringLiteral("x");
  EXPECT_TRUE(element->CalculatePlace(nullptr, TWO_System::CreatePage(1, 1), 0, 2, text));
  EXPECT_EQ(element->ScreenActTextBegin, 40);
  EXPECT_EQ(element->ScreenRealPictureBegin, 10);
  EXPECT_TRUE(text.isEmpty());
  // Pictures 0..2 and 3..4 (the empty one between them removed): thicknesses 2 and 1.
  element->Series()->Serie(0)->SeriesData()->GetMasterSONPics()->AtFree(1);
  double sum = 0, thickest = 0;
  element->GetSumAndMae(sum, thickest);
  EXPECT_DOUBLE_EQ(sum, 3);
  EXPECT_DOUBLE_EQ(thickest, 2);
}

// In a calculation the layout, the scale check and the pagination read the pictures' depths
// and longest text as they are outside it.
TEST_F(DrawDataSequence, ACalculationReadsThePicturesAsTheyAre) {
  auto graphic = OnPageOne();
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetScale(100);
  std::vector<QByteArray> rows;
  for (int i = 1; i <= 120; ++i) {
    rows.push_back(QByteArray::number(i * 0.5, 'f', 1));
    rows.push_back(i == 77 ? QByteArrayLiteral("123456.125") : QByteArray::number(i % 9));
  }
  TQuarloPtr<TGClass_QuarloObject> o = SequenceObject();
  TGClass_Table* t = o->DATASEQ_CreateNew(QStringLiteral("CPT"));
  for (size_t i = 0; i < rows.size(); i += 2) objectfixture::AddRow(t, {{3, rows[i].constData()}, {4, rows[i + 1].constData()}});
  frame->AddObject(std::move(o));
  TGClass_DataSeqSerie* s = Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
  s->Graphic()->Tabelle()->SetDrawValues(true);
  element->IsMaster = true;
  element->CreateElementPictures();
  const qint32 n = element->PictCount();
  ASSERT_GT(n, 100);
  std::vector<double> tops, bases;
  for (qint32 i = -1; i <= n; ++i) {
    tops.push_back(element->PictHG(i));
    bases.push_back(element->PictLG(i));
  }
  qint32 valueWidth = 0, peakWidth = 0;
  element->Series()->GetMaxTxtLen(world, valueWidth, peakWidth);
  ASSERT_GT(valueWidth, 0);
  int places = 0;
  element->OnPlace = [&] {
    ++places;
    std::vector<double> t(size_t(n) + 2, -7), b(size_t(n) + 2, -7);
    element->PictDepths(-1, n + 2, t.data(), b.data());
    EXPECT_EQ(t, tops);
    EXPECT_EQ(b, bases);
  };
  element->CalcDraw();
  element->OnPlace = nullptr;
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  EXPECT_GT(places, 0);
  EXPECT_GT(element->CALC_GetPageCount(), 1);
  EXPECT_EQ(element->WertWide, valueWidth + 20) << "the value column takes the longest text";
}

// The scale check of a calculation sums the pictures' thicknesses from the start depth as a
// look at the pictures outside it does: from the data's start and from the page's.
TEST_F(DrawDataSequence, TheScaleCheckOfACalculationSumsThePicturesAsTheyAre) {
  for (const bool onData : {true, false}) {
    SCOPED_TRACE(onData ? "start on the data" : "start on the page");
    SetUp();
    auto graphic = OnPageOne();
    frame->Scale->SetAutoScale(true);
    Object({{"0.5", "1"}, {"1.5", "2"}, {"4", "3"}, {"4.5", "1"}, {"7.25", "2"}});
    Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
    element->IsMaster = true;
    element->CreateElementPictures();
    frame->Scale->SetStartOnDataSequence(onData);
    frame->Scale->SetRangeFrom(0.25);
    QList<std::pair<double, double>> inside;
    element->OnSums = [&](double Sum, double Thickest) { inside.append({Sum, Thickest}); };
    element->CalcDraw();
    ASSERT_FALSE(inside.isEmpty());
    if (onData) {
      // The same start outside: the pictures' own sums.
      double sum = 0, thickest = 0;
      element->GetSumAndMae(sum, thickest);
      EXPECT_EQ(inside.front(), std::make_pair(sum, thickest));
      EXPECT_DOUBLE_EQ(sum, 7.25 - 0.25);
      EXPECT_DOUBLE_EQ(thickest, 7.25 - 4.5);
    } else {
      // In the calculation the page has no start yet: from depth 0.
      EXPECT_DOUBLE_EQ(inside.front().first, 7.25);
      EXPECT_DOUBLE_EQ(inside.front().second, 7.25 - 4.5);
    }
  }
}

// The depths and longest text a calculation reads from the pictures are kept for the next
// calculation only while the pictures stay as they were: after each way the pictures change
// between two calculations, the second one's layout and pagination see them as they are then.
TEST_F(DrawDataSequence, KeptDepthsAreReadAgainWhenThePicturesChange) {
  using TEdit = std::function<void(TGClass_DrawDataSequence&, TDataSequenceObjectData&)>;
  const struct {
    const char* name;
    TEdit edit;
  } edits[] = {
      {"values edited and the pictures made again from them",
       [](TGClass_DrawDataSequence& E, TDataSequenceObjectData& D) {
         for (int i = 0; i < D.LoadedData->RecordCount(); ++i) {
           TGClass_Record* r = D.LoadedData->GetRecord(i);
           r->SetValue(0, QString::number((i + 1) * 0.75, 'f', 2));
           if (i == 40) r->SetValue(1, QStringLiteral("123456789.0625"));
         }
         D.SONPics.FreeAll();
         E.Series()->Serie(0)->CalcSONPic(D, 0, 0, true);
       }},
      {"the pictures moved by the objects' elevations",
       [](TGClass_DrawDataSequence& E, TDataSequenceObjectData&) { E.Series()->CalcElevations(7.5); }},
      {"loaded again with a scale factor",
       [this](TGClass_DrawDataSequence& E, TDataSequenceObjectData&) {
         frame->Scale->SetScaleFactor(1.5);
         E.CreateElementPictures();
       }},
      {"a picture taken out of the list",
       [](TGClass_DrawDataSequence&, TDataSequenceObjectData& D) { D.SONPics.AtFree(3); }},
  };
  // Each edit after a calculation, then a calculation (its layout and pagination), or only a
  // drawing (a plain curve's points, as those of the same curve drawn with peak values, which
  // are read from the pictures).
  for (const bool drawnOnly : {false, true})
  for (const auto& c : edits) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(drawnOnly ? "drawn only" : "calculated");
    SetUp();
    auto graphic = OnPageOne();
    frame->Scale->SetAutoScale(false);
    frame->Scale->SetScale(100);
    TQuarloPtr<TGClass_QuarloObject> o = SequenceObject();
    TGClass_Table* t = o->DATASEQ_CreateNew(QStringLiteral("CPT"));
    for (int i = 1; i <= 120; ++i) {
      const QByteArray depth = QByteArray::number(i * 0.5, 'f', 1), value = QByteArray::number(i % 9);
      objectfixture::AddRow(t, {{3, depth.constData()}, {4, value.constData()}});
    }
    frame->AddObject(std::move(o));
    TGClass_DataSeqSerie* s = Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
    s->Graphic()->Tabelle()->SetDrawValues(!drawnOnly);
    element->IsMaster = true;
    element->CreateElementPictures();
    element->CalcDraw();
    ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
    const qint32 pagesBefore = element->CALC_GetPageCount();
    const auto drawn = [&](bool Peaks) {
      s->Graphic()->Ausreisser()->SetDrawValues(Peaks);
      TRecordingDC dc;
      element->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
      return element->LastPoints;
    };
    if (drawnOnly) {
      ASSERT_GT(drawn(false).size(), 10);
      c.edit(*element, *s->SeriesData()->GetMasterObjectData());
      const QList<QPoint> plain = drawn(false), peaks = drawn(true);
      EXPECT_GT(plain.size(), 10);
      EXPECT_EQ(plain, peaks);
      continue;
    }

    c.edit(*element, *s->SeriesData()->GetMasterObjectData());
    const qint32 n = element->PictCount();
    ASSERT_GT(n, 100);
    std::vector<double> tops, bases;
    for (qint32 i = -1; i <= n; ++i) {
      tops.push_back(element->PictHG(i));
      bases.push_back(element->PictLG(i));
    }
    qint32 valueWidth = 0, peakWidth = 0;
    element->Series()->GetMaxTxtLen(world, valueWidth, peakWidth);
    int places = 0;
    element->OnPlace = [&] {
      ++places;
      std::vector<double> tt(size_t(n) + 2, -7), bb(size_t(n) + 2, -7);
      element->PictDepths(-1, n + 2, tt.data(), bb.data());
      EXPECT_EQ(tt, tops);
      EXPECT_EQ(bb, bases);
    };
    element->CalcDraw();
    element->OnPlace = nullptr;
    element->OnSums = nullptr;
    ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
    EXPECT_GT(places, 0);
    EXPECT_EQ(element->WertWide, valueWidth + 20) << "the value column takes the longest text";
    if (std::string_view(c.name).starts_with("values")) {
      EXPECT_GT(element->CALC_GetPageCount(), pagesBefore);
    }
  }
}

TEST_F(DrawDataSequence, ErrorFrameColours) {
  TQL_DrawOptions options;
  TRecordingDC dc;
  Serie(0, QStringLiteral("CPT"));
  element->CalcOK = false;
  element->DrawToDevice(&dc, nullptr, world, options);
  EXPECT_EQ(element->LastErrorFrameColor, 0xFF0000) << "no data object: blue";
  Object({{"1", "1"}}, QStringLiteral("OTHER"));
  element->CreateElementPictures();
  element->DrawToDevice(&dc, nullptr, world, options);
  EXPECT_EQ(element->LastErrorFrameColor, 0xFF00FF) << "no master serie: magenta";
  {
    auto graphic = elementtest::TGClass_GeoGraphic::CreateRoot();
    graphic->SectionLayers << element->Basic()->Layer();
    frame->ParentQuarlo = graphic.get();
    element->DrawToDevice(&dc, nullptr, world, options);
    EXPECT_EQ(element->LastErrorFrameColor, -1) << "none on the section-object layer";
    frame->ParentQuarlo = nullptr;
  }
  frame->Objects.clear();
  Object({{"1", "1"}});
  element->CreateElementPictures();
  element->CalcOK = false;
  element->CalcError = TGClass_DrawDataSequence::kErrWidth;
  element->DrawToDevice(&dc, nullptr, world, options);
  EXPECT_EQ(element->LastErrorFrameColor, 0x0000FF) << "otherwise red";
}

TEST_F(DrawDataSequence, LegendItemsAndChartLinks) {
  TGClass_QuarloObject* object = Object({{"1", "1"}});
  Serie(0, QStringLiteral("CPT"));
  Serie(1, QStringLiteral("MISSING"));
  element->CreateElementPictures();
  ASSERT_EQ(element->LegendItems()->ItemCount(), 1) << "a serie without pictures gives no item";
  const char* charts[] = {"A", "B"};
  for (int i = 0; i < 2; ++i) {
    TGClass_DataSeqCurveLegend* l = element->Series()->Serie(i)->Graphic()->Curve()->CurveLegend();
    l->SetUseLegend(true);
    l->SetColorLegendType(tclt_chart);
    l->SetChartName(QString::fromLatin1(charts[i]));
  }
  // The unit macro in lower case is replaced as the upper-case form is.
  TGClass_DataSeqSerie* first = element->Series()->Serie(0);
  first->ParamDef()->SetParamUnit(QStringLiteral("MPa"));
  first->LegendMacros()->AddLabel(QStringLiteral("qc [$%mesparamunit$]"));
  element->LEGEND_FinalCalculation();
  ASSERT_EQ(element->LegendItems()->ItemCount(), 1);
  EXPECT_EQ(element->LegendItems()->Item(0)->Text(), QStringLiteral("qc [MPa]"));
  // A macro without its own language is expanded in the program's current translation
  // language, not in the object's; one with a language keeps it.
  object->VariableStepHook = [](TGClass_QuarloObject::TTranslateVariableRequest& R, QString& Out) {
    Out = QString::number(R.Language);
    return true;
  };
  ASSERT_NE(object->GetLanguageID(), 7);
  SetCurrentTranslateLanguage(7);
  first->LegendMacros()->Labels().at(0)->SetMacro(QStringLiteral("in $%LANG$"));
  element->LEGEND_FinalCalculation();
  EXPECT_EQ(element->LegendItems()->Item(0)->Text(), QStringLiteral("in 7"));
  first->LegendMacros()->Labels().at(0)->SetTranslation(3);
  element->LEGEND_FinalCalculation();
  EXPECT_EQ(element->LegendItems()->Item(0)->Text(), QStringLiteral("in 3"));
  SetCurrentTranslateLanguage(0);
  object->VariableStepHook = nullptr;
  EXPECT_EQ(element->GetLink_LinkToName(), QStringLiteral("A"));
  EXPECT_TRUE(element->Link_IsLinkedTo(QStringLiteral("b")));
  EXPECT_FALSE(element->Link_IsLinkedTo(QString()));
  EXPECT_FALSE(element->Link_IsLinkedTo(QStringLiteral("C")));
}

TEST_F(DrawDataSequence, ValuePositionsAndTableTexts) {
  TGClass_DataSeqSerie* s = Serie(0, QStringLiteral("CPT"), dsqdt_table);
  auto axis = TGClass_ValueAxisParams::CreateRoot();
  axis->SetLogScale(true);
  EXPECT_EQ(element->ValueToXOn(s, axis.get(), 1, 100, 0, 1000, 0.5, true), -1) << "log axis below its start";
  axis->SetLogScale(false);
  s->Graphic()->Tabelle()->SetDrawValues(true);
  const double zero = element->ValueToXOn(s, axis.get(), 0, 100, 0, 1000, 0, true);
  EXPECT_DOUBLE_EQ(zero, std::round(-0.1 / axis->GetOutHorScale(0, 100, 1000)));
  EXPECT_LT(element->ValueToXOn(s, axis.get(), 0, 100, 0, 1000, -1e300, true), -1e9) << "clamped, not overflowing";

  TGClass_DataSeqTable* t = s->Graphic()->Tabelle();
  t->SetInterpretValues(true);
  struct {
    double value;
    const char* text;
    const char* expected;
  } cases[] = {{0, "0", "n.i."}, {-88, "-88", "n.t."}, {-99, "-99", "n.f."}, {-5, "-5", "<5"}, {3, "3", "3"}};
  for (const auto& c : cases)
    EXPECT_EQ(element->TableText(s, c.value, true, QString::fromLatin1(c.text)), QString::fromLatin1(c.expected))
        << c.text;
  EXPECT_EQ(element->TableText(s, 0, false, QStringLiteral("x")), QStringLiteral("x")) << "no value: text unchanged";
}

// Table texts aligned below the upper line keep 5 units clear of that line when it is drawn.
TEST_F(DrawDataSequence, TableTextsBelowTheLineKeepClearOfIt) {
  auto graphic = OnPageOne();
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetScale(100);
  Object({{"1", "3.7"}, {"2", "5.3"}});
  TGClass_DataSeqSerie* s = Serie(0, QStringLiteral("CPT"), dsqdt_table);
  element->IsMaster = true;
  TGClass_DataSeqTable* t = s->Graphic()->Tabelle();
  t->SetDrawValues(true);
  t->SetVerticalTextAlign(1);
  static const QRegularExpression value(QStringLiteral("^5[.,]3$"));
  // The place (x, y) the second value's text is written at.
  const auto place = [&](quint8 AStyle) {
    t->Zwischenlinie()->SetStyle(AStyle);
    element->CreateElementPictures();
    element->CalcDraw();
    EXPECT_TRUE(element->CalcOK) << int(element->CalcError);
    TRecordingDC dc;
    TQL_DrawOptions options;
    element->DrawToDevice(&dc, nullptr, world, options);
    for (const QString& call : dc.CallsNamed({QStringLiteral("TextOut")}))
      if (value.match(call.section(u' ', 3)).hasMatch())
        return std::pair{call.section(u' ', 1, 1).toInt(), call.section(u' ', 2, 2).toInt()};
    ADD_FAILURE() << "no text of the second value: " << dc.Calls.join(u'|').toStdString();
    return std::pair{0, 0};
  };
  const auto [xOff, yOff] = place(0);
  const auto [xOn, yOn] = place(1);
  EXPECT_EQ(xOn, xOff);
  EXPECT_EQ(yOn - yOff, world.ConWS(5)) << "5 units lower below a drawn line";
}

// In a frame aligned by elevation, a bar on the first page starts where its object's data start
// (the page's from-depth moved by the object's elevation offset), not at the page's top.
TEST_F(DrawDataSequence, ABarOfAnElevationAlignedObjectStartsAtItsOffset) {
  TQuarloPtr<TGClass_MObjectFrame> aligned = TGClass_MObjectFrame::CreateRoot();
  aligned->MaxElevation = 1;  // the object lies at 0: its data 1 m lower
  aligned->Scale->SetAutoScale(false);
  aligned->Scale->SetScale(100);
  auto graphic = elementtest::TGClass_GeoGraphic::CreateRoot();
  graphic->UsePage();
  graphic->Page->PageInformation.CurrentPage = 1;
  aligned->ParentQuarlo = graphic.get();
  element->ParentQuarlo = aligned.get();
  TQuarloPtr<TGClass_QuarloObject> o = SequenceObject();
  AddSequence(o.get(), QStringLiteral("CPT"), {{"1", "2"}, {"2", "8"}});
  aligned->AddObject(std::move(o));
  Serie(0, QStringLiteral("CPT"), dsqdt_bar);
  element->IsMaster = true;
  element->CreateElementPictures();
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  ASSERT_DOUBLE_EQ(element->GetMFrameElevationOffset(), 1);
  const double from = element->GetPageBeg(1);
  const double scale = aligned->Scale->GetGraphicOutScaleUCS(element->INFO_GetDepthUnitSymbol());
  ASSERT_GT(scale, 0);
  TQL_DrawOptions options;
  TRecordingDC dc;
  element->DrawToDevice(&dc, nullptr, world, options);
  const QList<QPoint> points = element->LastPoints;
  ASSERT_GE(points.size(), 3) << points.size();
  // The first point stands at the offset's depth; the bar's next step at the first picture (1 m
  // deep, 2 m after the shift) lies (2 - (from + 1)) / scale below it.
  EXPECT_EQ(points[2].y() - points[0].y(), qint32(std::lround((2 - (from + 1)) / scale)))
      << "from " << from << ", scale " << scale << ", y " << points[0].y() << " " << points[2].y();
  // Drawn: the bar's edge runs down from the offset's depth, nothing of it above.
  constexpr int kW = 2100, kH = 2970;
  const TWO_System page{0, 0, double(kW), double(kH), 0, 0, kW, kH, false, UnFit};
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    TPainterDC painter(image);
    element->DrawToDevice(&painter, nullptr, page, options);
  }
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString name = QStringLiteral("dataseq-elevation-bar.png");
  const QString png = scratch.filePath(name);
  ASSERT_TRUE(image.save(png));
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + u'/' + name);
  QFile::copy(png, TestPictureFolder() + u'/' + name);
  const auto dark = [&](qint32 x, qint32 y) {
    for (const auto& c : MagickColours(png, x, y, 2))
      if (c[0] < 128 && c[1] < 128 && c[2] < 128) return true;
    return false;
  };
  // Rows by depth, from the first picture's row (2 m): 1.5 m lies below the offset, 0.5 m above.
  const qint32 x = points[0].x(), atTwo = points[2].y();
  const auto row = [&](double depth) { return atTwo - qint32(std::lround((2 - depth) / scale)); };
  EXPECT_TRUE(dark(x, row(1.5))) << "the bar's edge below the offset";
  EXPECT_FALSE(dark(x, row(0.5))) << "no bar above the offset";
  element->ParentQuarlo = frame.get();
}

TEST_F(DrawDataSequence, DrawingUsesFinitePointsAndLeavesTheSymbolAlone) {
  auto graphic = OnPageOne();
  Object({{"1", "5"}, {"2", "7"}, {"3", "9"}});
  Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
  element->IsMaster = true;
  element->CreateElementPictures();
  // A value that is no number (as a loader may deliver it) never reaches the renderers.
  TSVO_DataSeqPic* bad = element->Series()->Serie(0)->SeriesData()->GetMasterSONPics()->At(1);
  bad->Wert = std::nan("");
  bad->WertOK = true;
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  TRecordingDC dc;
  TQL_DrawOptions options;
  element->DrawToDevice(&dc, nullptr, world, options);
  EXPECT_EQ(element->LastPoints.size(), 2) << "the point without a place is left out ";

  // Symbols with an angle are drawn with a copy of the stored symbol.
  TGClass_DataSeqSerie* sym = Serie(0, QStringLiteral("CPT"), dsqdt_symbols);
  sym->Graphic()->AngleParam()->SetFormula(QStringLiteral("x"));
  TGClass_SingleSymbol* defs = sym->Graphic()->Symbol()->Symbol()->SymbolDefs();
  defs->SetSymbolAngle(0);
  defs->SetScaleRotatedSymbol(true);
  element->CreateElementPictures();
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK);
  element->DrawToDevice(&dc, nullptr, world, options);
  EXPECT_EQ(element->LastPoints.size(), 3);
  EXPECT_EQ(defs->SymbolAngle(), 0) << "drawing never changes the stored symbol";
  EXPECT_TRUE(defs->ScaleRotatedSymbol());
}

// A curve's points are the same whether peak values are drawn beside them or not (none lies
// beyond the axis here): the same shapes, broken at the value that is missing.
TEST_F(DrawDataSequence, CurvePointsWithAndWithoutPeakValues) {
  auto graphic = OnPageOne();
  Object({{"1", "5"}, {"2", "7"}, {"3", ""}, {"4", "9"}, {"5", "6"}, {"6", "8"}});
  TGClass_DataSeqSerie* s = Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
  TGClass_ValueAxisParams* axis = element->SOParams()->ParameterAchse()->Skala();
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(10);
  element->IsMaster = true;
  const auto shapes = [&](bool Peaks) {
    TRecordingDC dc;
    DrawWithPeakValues(s, Peaks, dc);
    return dc.Shapes();
  };
  const QStringList plain = shapes(false), peaks = shapes(true);
  EXPECT_EQ(plain, peaks);
  EXPECT_GE(plain.filter(QStringLiteral("Polyline")).size(), 2) << plain.join(u'\n').toStdString();
}

// A curve whose linked curve (a band between the two) grows with the depth, drawn by the
// element that pages the frame (its pages start at its pictures) and by a second element of the
// frame with other depths (its second page starts between two of its pictures): the linked
// edge runs straight on over each page's end and the next page's top.
TEST_F(DrawDataSequence, TheLinkedEdgeOfABandRunsOnAcrossThePageEdges) {
  auto graphic = OnPageOne();
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetScale(100);
  TQuarloPtr<TGClass_RouteDataSequence> second = TGClass_RouteDataSequence::CreateRoot();
  second->ParentQuarlo = frame.get();
  second->Basic()->SetXPos(1700);
  second->Basic()->SetYPos(100);
  second->Basic()->SetXWide(1500);
  second->Basic()->SetYWide(2000);
  element->IsMaster = true;
  frame->Master = element.get();
  // The value 10 at each depth, the linked value twice the depth: the master's every 4 m from
  // 2 m on, the second element's every 3 m from 1 m on.
  TQuarloPtr<TGClass_QuarloObject> o = SequenceObject();
  const auto sequences = [&](const QString& AName, double AFirst, double AStep) {
    TGClass_Table* values = o->DATASEQ_CreateNew(AName);
    TGClass_Table* links = o->DATASEQ_CreateNew(AName + QStringLiteral("_LINK"));
    for (double d = AFirst; d < 100; d += AStep) {
      const QByteArray depth = QByteArray::number(d, 'g', 17), link = QByteArray::number(2 * d, 'g', 17);
      objectfixture::AddRow(values, {{3, depth.constData()}, {4, "10"}});
      objectfixture::AddRow(links, {{3, depth.constData()}, {4, link.constData()}});
    }
  };
  sequences(QStringLiteral("MASTER"), 2, 4);
  sequences(QStringLiteral("SECOND"), 1, 3);
  frame->AddObject(std::move(o));
  const auto serie = [](TGClass_DrawDataSequence& AElement, const QString& AName) {
    AElement.Series()->AddSerie();
    TGClass_DataSeqSerie* s = AElement.Series()->Serie(0);
    s->ParamDef()->SetParamName(AName);
    s->Graphic()->SetDrawType(dsqdt_Curve);
    s->Graphic()->Link()->SetUseLink(true);
    s->Graphic()->Link()->ParamDef()->SetParamName(AName + QStringLiteral("_LINK"));
    TGClass_ValueAxisParams* axis = AElement.SOParams()->ParameterAchse()->Skala();
    axis->SetUserRange(true);
    axis->SetUserVon(0);
    axis->SetUserBis(200);
    AElement.CreateElementPictures();
    AElement.CalcDraw();
  };
  serie(*element, QStringLiteral("MASTER"));
  serie(*second, QStringLiteral("SECOND"));
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  ASSERT_TRUE(second->CalcOK) << int(second->CalcError);
  ASSERT_GE(element->CALC_GetPageCount(), 2);
  const double top = element->GetPageBeg(2);
  ASSERT_EQ(second->GetPageBeg(2), top);
  ASSERT_EQ(std::fmod(top - 2, 4), 0) << "the master's second page starts at its picture, at " << top;
  ASSERT_GT(std::fmod(top - 1, 3), 0.5) << "the second page starts near the second element's picture, at " << top;
  const struct {
    const char* What;
    TGClass_RouteDataSequence* Element;
  } cases[] = {{"the master, its picture at the page's top", element.get()},
               {"the second element, the page's top between its pictures", second.get()}};
  for (const auto& c : cases)
    for (const qint32 page : {1, 2}) {
      SCOPED_TRACE(c.What);
      SCOPED_TRACE(page == 1 ? "page 1" : "page 2");
      graphic->Page->PageInformation.CurrentPage = page;
      TRecordingDC dc;
      c.Element->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
      // The curve's points: those handed on first, down the page (a table of the values
      // follows them).
      QList<QPoint> points;
      QList<qint32> linked;
      ASSERT_EQ(c.Element->LastLinkX.size(), c.Element->LastPoints.size());
      for (qsizetype i = 0; i < c.Element->LastPoints.size(); ++i) {
        if (!points.isEmpty() && c.Element->LastPoints[i].y() < points.last().y()) break;
        points << c.Element->LastPoints[i];
        linked << c.Element->LastLinkX[i];
      }
      ASSERT_GE(points.size(), 4);
      // The linked X is a straight function of Y: the line through the second and the
      // second-last point (pictures inside the page) holds every point.
      const qsizetype a = 1, b = points.size() - 2;
      ASSERT_NE(points[a].y(), points[b].y());
      ASSERT_GT(linked[b] - linked[a], 20);
      for (qsizetype i = 0; i < points.size(); ++i) {
        const double expected = linked[a] + double(linked[b] - linked[a]) * (points[i].y() - points[a].y()) /
                                                (points[b].y() - points[a].y());
        EXPECT_NEAR(linked[i], expected, 2) << "point " << i << " of " << points.size() << " at y " << points[i].y();
      }
    }
  frame->Master = nullptr;
}

// A plain curve's points are the points of the same curve drawn with peak values, whose
// placing divides by the scales: for depths and values on the halves of the page units and
// next to them (where a product with the inverse scale may round the other way), far beyond
// the axis and below its start.
TEST_F(DrawDataSequence, APlainCurvesPointsAreThoseOfACurveWithPeakValues) {
  auto graphic = OnPageOne();
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetScale(100);
  TGClass_DataSeqSerie* s = Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
  TGClass_ValueAxisParams* axis = element->SOParams()->ParameterAchse()->Skala();
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(10);
  element->IsMaster = true;
  const auto points = [&](bool Peaks) {
    TRecordingDC dc;
    DrawWithPeakValues(s, Peaks, dc);
    return element->LastPoints;
  };
  // Depths on and next to the halves of the depth's page unit; the values from 0.01 a page unit
  // below the axis's start to beyond its end, on and next to the halves, and a few far away.
  const double unit = frame->Scale->GetGraphicOutScaleUCS(QStringLiteral("m"));
  ASSERT_GT(unit, 0);
  const auto object = [&](qint32 AWidth) {
    frame->Objects.clear();
    TQuarloPtr<TGClass_QuarloObject> o = SequenceObject();
    TGClass_Table* t = o->DATASEQ_CreateNew(QStringLiteral("CPT"));
    for (int k = 0; k < 1500; ++k) {
      const double half = k % 7 == 3 ? 0.499999999999 : 0.5;
      const QByteArray depth = QByteArray::number((k + half) * unit, 'g', 17);
      const int step = k % (AWidth + 60) - 30;
      QByteArray value = QByteArray::number((step + 0.5) * 0.01, 'g', 17);
      if (k % 101 == 50) value = QByteArrayLiteral("3e12");
      if (k % 101 == 51) value = QByteArrayLiteral("-7.25e9");
      // The first two points lie on the axis's ends (its width comes from them).
      if (k < 2) value = k == 0 ? QByteArrayLiteral("0") : QByteArray::number(axis->UserBis(), 'g', 17);
      objectfixture::AddRow(t, {{3, depth.constData()}, {4, value.constData()}});
    }
    frame->AddObject(std::move(o));
  };
  object(1000);
  const QList<QPoint> ends = points(false);
  ASSERT_GT(ends.size(), 2);
  const qint32 width = ends[1].x() - ends[0].x();
  ASSERT_GT(width, 100);
  // One value step of 0.01 a page unit over the same width.
  axis->SetUserBis(width * 0.01);
  object(1000);
  const QList<QPoint> plain = points(false), peaks = points(true);
  ASSERT_GT(plain.size(), 1000);
  ASSERT_EQ(plain.size(), peaks.size());
  int differ = 0;
  for (qsizetype i = 0; i < plain.size(); ++i)
    if (plain[i] != peaks[i] && ++differ <= 5)
      ADD_FAILURE() << "point " << i << ": " << plain[i].x() << "," << plain[i].y() << " against " << peaks[i].x()
                    << "," << peaks[i].y();
  EXPECT_EQ(differ, 0);
}

TEST(DataSeqStatistic, LinesOverTheSerieAndPerGroundUnit) {
  RegisterTestClasses();
  auto frame = TGClass_DataSeqTestFrame::CreateRoot();
  auto element = TGClass_StatDataSequence::CreateRoot();
  element->ParentQuarlo = frame.get();
  TQuarloPtr<TGClass_QuarloObject> o = SequenceObject();
  AddSequence(o.get(), QStringLiteral("CPT"), {{"1", "10"}, {"2", "20"}, {"3", "30"}});
  frame->AddObject(std::move(o));
  TGClass_DataSeqSerie* serie = element->Series()->Serie(0);
  serie->ParamDef()->SetParamName(QStringLiteral("CPT"));
  element->CreateElementPictures();
  auto options = TGClass_DataSeqStatisticOptions::CreateRoot();
  options->ParentQuarlo = serie;
  TGClass_DataSeqStatistic* st = options->DataSeqStatistics()->Statistic(0);
  ASSERT_NE(st, nullptr);
  const auto points = [&]() {
    QStringList out;
    for (int i = 0; i < st->MergedValueTab()->RecordCount(); ++i) {
      const TGClass_Record* r = st->MergedValueTab()->GetRecord(i);
      out << QStringLiteral("%1:%2%3").arg(r->GetValue(0), r->GetValue(1), r->GetValue(4) == u"1" ? "|" : "");
    }
    return out.join(u' ');
  };
  st->CalculateDataSeqStatistic();
  EXPECT_EQ(points(), QStringLiteral("0:0 4:40 4.0000001:40|"));
  // The equation texts are shown to the user: the decimal separator is the user's.
  const auto shown = [](QString t) { return t.replace(u'.', FormatSettings().DecimalSeparator); };
  EXPECT_EQ(st->EquationStrings(), QStringList{shown(QStringLiteral("y= 10.0000x +   0.0000"))});
  EXPECT_TRUE(st->GetLegendText().startsWith(QStringLiteral("Trend linear\r")));

  // The tolerance bound: the trend moved by the percentage of the value span (20).
  st->SetStatisticMethod(lin_toleranceBound);
  for (const auto& [tolerance, suffix] : {std::pair{-5, " (-5%)"}, {5, " (+5%)"}, {0, " (0%)"}}) {
    st->SetTolerance(qint16(tolerance));
    st->CalculateDataSeqStatistic();
    ASSERT_EQ(st->EquationStrings().size(), 1);
    EXPECT_TRUE(st->EquationStrings()[0].endsWith(QString::fromLatin1(suffix))) << st->EquationStrings()[0].toStdString();
  }
  EXPECT_EQ(points(), QStringLiteral("0:0 4:40 4.0000001:40|"));

  // Per ground unit: A holds depths 1 and 2, B only 3 (too few values: protocol, no line).
  st->SetStatisticMethod(stm_mean);
  st->SetCombinePerGU(true);
  st->CalculateDataSeqStatistic();
  EXPECT_EQ(st->EquationStrings(), QStringList{shown(QStringLiteral("y= 15.0000 [A]"))});
  EXPECT_EQ(points(), QStringLiteral("0:15 2:15 2.0000001:15| 3:30|"));
  EXPECT_TRUE(options->Protokoll.join(u'\n').contains(QStringLiteral("ground unit [B]"))) << options->Protokoll.join(u'\n').toStdString();
}

TEST_F(DrawDataSequence, PeakTextsKeepTheirHeightApart) {
  auto graphic = OnPageOne();
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetScale(100);
  // Two values beyond the axis end at depths 3 page units apart.
  Object({{"1", "1"}, {"2", "50"}, {"2.03", "60"}, {"4", "1"}});
  TGClass_DataSeqSerie* s = Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
  s->Graphic()->Ausreisser()->SetDrawValues(true);
  TGClass_ValueAxisParams* axis = element->SOParams()->ParameterAchse()->Skala();
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(10);
  element->IsMaster = true;
  element->CreateElementPictures();
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  TRecordingDC dc;
  TQL_DrawOptions options;
  element->DrawToDevice(&dc, nullptr, world, options);
  ASSERT_EQ(element->LastPeakTextY.size(), 2);
  qint32 w = 0, h = 0;
  s->Graphic()->Ausreisser()->Schriftart()->GetTextExtend(world, QStringLiteral("8"), w, h);
  ASSERT_GT(h, 3);
  EXPECT_EQ(element->LastPeakTextY[1] - element->LastPeakTextY[0], h);
}

TEST_F(DrawDataSequence, LogarithmicValueAxisHasDecadeLabels) {
  auto graphic = OnPageOne();
  Object({{"1", "1"}, {"2", "30"}, {"3", "1000"}});
  Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
  TGClass_ValueAxisParams* axis = element->SOParams()->ParameterAchse()->Skala();
  axis->SetLogScale(true);
  axis->SetUserRange(true);
  axis->SetUserVon(1);
  axis->SetUserBis(1000);
  element->IsMaster = true;
  element->CreateElementPictures();
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  TRecordingDC dc;
  TQL_DrawOptions options;
  element->DrawToDevice(&dc, nullptr, world, options);
  const QString calls = dc.CallsNamed({QStringLiteral("TextOut")}).join(u'\n');
  const auto shown = [](QString t) { return t.replace(u'.', FormatSettings().DecimalSeparator); };
  for (const char* label : {"1.0", "10.0", "100.0", "1000.0"})
    EXPECT_TRUE(calls.contains(shown(QString::fromLatin1(label)))) << label << "\n" << calls.toStdString();
  EXPECT_FALSE(calls.contains(shown(QStringLiteral("20.0")))) << "no linear steps on a logarithmic axis";
}

TEST_F(DrawDataSequence, MirroredValueTicksRunRightToLeft) {
  auto graphic = OnPageOne();
  Object({{"1", "2"}, {"2", "8"}});
  Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
  TGClass_ValueAxisParams* axis = element->SOParams()->ParameterAchse()->Skala();
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(10);
  axis->SetStep(10);
  element->IsMaster = true;
  const auto labelX = [&](bool mirrored, const QString& label) {
    axis->SetSpiegel(mirrored);
    element->CreateElementPictures();
    element->CalcDraw();
    TRecordingDC dc;
    TQL_DrawOptions options;
    element->DrawToDevice(&dc, nullptr, world, options);
    for (const QString& call : dc.CallsNamed({QStringLiteral("TextOut")})) {
      const QStringList parts = call.split(u' ');
      if (parts.size() >= 4 && parts.last() == label) return parts[1].toInt();
    }
    ADD_FAILURE() << "no label " << label.toStdString();
    return 0;
  };
  const QString zero = QStringLiteral("0") + FormatSettings().DecimalSeparator + u'0';
  const QString ten = QStringLiteral("10") + FormatSettings().DecimalSeparator + u'0';
  EXPECT_LT(labelX(false, zero), labelX(false, ten));
  EXPECT_GT(labelX(true, zero), labelX(true, ten));
}

TEST_F(DrawDataSequence, DepthLabelsAndTheirStep) {
  auto graphic = MasterCurveOnPageOne();
  TGClass_DepthAxisParams* depth = element->SOParams()->TiefenAchse()->Skala();
  const auto texts = [&]() {
    element->CreateElementPictures();
    element->CalcDraw();
    TRecordingDC dc;
    TQL_DrawOptions options;
    element->DrawToDevice(&dc, nullptr, world, options);
    QStringList out;
    for (const QString& call : dc.CallsNamed({QStringLiteral("TextOut")})) out << call.section(u' ', 3);
    return out;
  };
  const auto shown = [](QString t) { return t.replace(u'.', FormatSettings().DecimalSeparator); };
  depth->SetStep(0.1);
  const QStringList fine = texts();
  EXPECT_FALSE(fine.contains(shown(QStringLiteral("0.1")))) << "nearer the top than its height";
  EXPECT_TRUE(fine.contains(shown(QStringLiteral("0.9")))) << fine.join(u' ').toStdString();
  // With a number of main intervals the step is a round number over the page's length.
  depth->SetUseAnzahlHaupt(true);
  depth->SetAnzahlHaupt(2);
  const QStringList round = texts();
  EXPECT_FALSE(round.contains(shown(QStringLiteral("0.9")))) << round.join(u' ').toStdString();
  depth->SetStep(0);
  const QStringList none = texts();
  EXPECT_FALSE(none.contains(shown(QStringLiteral("1.0")))) << "a step of 0 draws no depth ticks or labels";
  EXPECT_FALSE(none.contains(shown(QStringLiteral("0.9"))));
}

namespace {



}  // namespace

// The depth axis draws its help ticks on the right edge too, pointing to the right: the
// picture painted on a page of one page unit a pixel, read back by ImageMagick.
TEST_F(DrawDataSequence, TheDepthAxisHelpTicksOnTheRightEdge) {
  auto graphic = MasterCurveOnPageOne();
  TGClass_DepthAxis* depth = element->SOParams()->TiefenAchse();
  depth->Skala()->SetStep(1);
  depth->Skala()->SetAnzahlTeil(1);
  TGClass_AxisGraphic* g = depth->Darstellung();
  const auto tick = [](TGClass_TickLine* T, TColorRef AColour) {
    T->SetAutoLength(false);
    T->SetTickLength(40);
    T->Line()->SetColor(AColour);
    T->Line()->SetWidth(3);
  };
  tick(g->TopLeft()->MainTick(), 0x00A000);
  tick(g->TopLeft()->HelpTick(), 0x00A000);
  tick(g->BottomRight()->MainTick(), 0xFF0000);  // blue
  tick(g->BottomRight()->HelpTick(), 0x0000FF);  // red
  element->CreateElementPictures();
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  constexpr int kW = 1800, kH = 2300;
  const TWO_System page{0, 0, double(kW), double(kH), 0, 0, kW, kH, false, UnFit};
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    TPainterDC dc(image);
    element->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
  }
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString png = scratch.filePath(QStringLiteral("dataseq-depth-right-ticks.png"));
  ASSERT_TRUE(image.save(png));
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/dataseq-depth-right-ticks.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/dataseq-depth-right-ticks.png"));
  // The element spans x 100 to 1600: the right half holds the right ticks only, main (blue)
  // and help (red) ones; the left half neither.
  const QList<std::array<int, 3>> right = MagickColoursIn(png, QRect(850, 100, 800, 2000));
  const QList<std::array<int, 3>> left = MagickColoursIn(png, QRect(0, 100, 850, 2000));
  ASSERT_FALSE(right.isEmpty()) << "ImageMagick did not read the picture";
  EXPECT_TRUE(HasColourNear(right, 0, 0, 255, 40)) << "the right main ticks";
  EXPECT_TRUE(HasColourNear(right, 255, 0, 0, 40)) << "the right help ticks";
  EXPECT_TRUE(HasColourNear(left, 0, 160, 0, 40)) << "the left ticks";
  EXPECT_FALSE(HasColourNear(left, 255, 0, 0, 40));
}

// The rubber band of a move shows the element's corners (its extent takes the depth labels
// left of it) and the curve area from BeginPX; painted and read back by ImageMagick.
TEST_F(DrawDataSequence, TheMoveRubberBandMarksCornersAndTheCurveArea) {
  auto graphic = MasterCurveOnPageOne();
  element->CreateElementPictures();
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  const TGClass_GraphicBasic* b = element->Basic();
  const TIntRect& e = element->ExtR;
  const qint32 begin = b->BeginPX();
  ASSERT_GT(begin, e.Left + 20) << "the curve area starts right of the element's left edge";
  constexpr int kW = 1800, kH = 2300;
  constexpr qint32 kByX = 60, kByY = 20;
  const TWO_System page{0, 0, double(kW), double(kH), 0, 0, kW, kH, false, UnFit};
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  // The band of corner ACorner (0 a move) painted onto a white page, its file kept.
  const auto band = [&](qint32 ACorner, const QString& AName) {
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      TPainterDC dc(image);
      element->DrawFaks(&dc, 1, page, ACorner, kByX, kByY);
    }
    const QString png = scratch.filePath(AName);
    EXPECT_TRUE(image.save(png));
    QDir().mkpath(TestPictureFolder());
    QFile::remove(TestPictureFolder() + u'/' + AName);
    QFile::copy(png, TestPictureFolder() + u'/' + AName);
    return png;
  };
  const auto dark = [&](const QString& APng, qint32 x, qint32 y) {
    for (const auto& c : MagickColoursIn(APng, QRect(x - 2, y - 2, 5, 5)))
      if (c[0] < 128 && c[1] < 128 && c[2] < 128) return true;
    return false;
  };
  const qint32 left = e.Left + kByX, top = e.Top + kByY, middle = (e.Top + e.Bottom) / 2 + kByY;
  const QString move = band(0, QStringLiteral("dataseq-move-band.png"));
  EXPECT_TRUE(dark(move, left, top)) << "the upper left corner mark";
  EXPECT_FALSE(dark(move, left, middle)) << "between the corner marks the left edge stays open";
  EXPECT_TRUE(dark(move, begin + kByX, middle)) << "the curve area's left edge";
  // A corner drag keeps the element's plain outline.
  const QString drag = band(1, QStringLiteral("dataseq-corner-band.png"));
  EXPECT_TRUE(dark(drag, left, middle)) << "the outline's left edge";
  EXPECT_FALSE(dark(drag, begin + kByX, middle));
}

// The position point lies at the curve area's corner; the dragged position's outline marks the
// element's own corners and frames the curve area, drawn where the element will stand.
TEST_F(DrawDataSequence, ThePositionOutlineStandsAtTheElement) {
  auto graphic = MasterCurveOnPageOne();
  element->CreateElementPictures();
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  const TGClass_GraphicBasic* b = element->Basic();
  ASSERT_GT(b->BasePX(), 20);
  ASSERT_GT(b->BasePY(), 20);
  constexpr qint32 kByX = 60, kByY = 20;
  element->SetPosPoint(2, 0, kByX, kByY);
  TQL_ObjPKoord& p = graphic->Page->ObjPosPoint;
  EXPECT_EQ(p.ObjPointX1, b->XPos() + kByX + b->BasePX());
  EXPECT_EQ(p.ObjPointY1, b->YPos() + kByY + b->BasePY());
  qint32 x = 0, y = 0;
  element->PosPoint2XY(p.ObjPointX1, p.ObjPointY1, x, y);
  EXPECT_EQ(x, b->XPos() + kByX);
  EXPECT_EQ(y, b->YPos() + kByY);

  p.ChangeStatus = 0;
  p.NewPointX1 = p.ObjPointX1;
  p.NewPointY1 = p.ObjPointY1;
  p.NewPointX2 = b->XWide();
  p.NewPointY2 = b->YWide();
  constexpr int kW = 1800, kH = 2300;
  const TWO_System page{0, 0, double(kW), double(kH), 0, 0, kW, kH, false, UnFit};
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    TPainterDC dc(image);
    element->DrawPositionFaks(&dc, page);
  }
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString png = scratch.filePath(QStringLiteral("dataseq-position-band.png"));
  ASSERT_TRUE(image.save(png));
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/dataseq-position-band.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/dataseq-position-band.png"));
  const auto dark = [&](qint32 px, qint32 py) {
    for (const auto& c : MagickColoursIn(png, QRect(px - 2, py - 2, 5, 5)))
      if (c[0] < 128 && c[1] < 128 && c[2] < 128) return true;
    return false;
  };
  const qint32 left = b->XPos() + kByX, top = b->YPos() + kByY;
  const qint32 middle = top + b->YWide() / 2;
  EXPECT_TRUE(dark(left, top)) << "the element's upper left corner mark";
  EXPECT_TRUE(dark(left + b->XWide(), top + b->YWide())) << "the element's lower right corner mark";
  EXPECT_FALSE(dark(left, middle)) << "between the corner marks the left edge stays open";
  EXPECT_TRUE(dark(left + b->BasePX(), middle)) << "the curve area's left edge";
  EXPECT_FALSE(dark(left + 2 * b->BasePX(), middle)) << "no outline beyond the curve area's edge";
}

// An element whose object has no data, with the grid drawn without data, draws its frame over
// the depths of its group's master.
TEST_F(DrawDataSequence, AnElementWithoutDataDrawsItsGridOverTheMastersDepths) {
  auto graphic = MasterCurveOnPageOne();
  element->CreateElementPictures();
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  frame->Master = element.get();
  TQuarloPtr<TGClass_RouteDataSequence> empty = TGClass_RouteDataSequence::CreateRoot();
  empty->ParentQuarlo = frame.get();
  empty->Basic()->SetXPos(100);
  empty->Basic()->SetYPos(100);
  empty->Basic()->SetXWide(1500);
  empty->Basic()->SetYWide(2000);
  while (empty->Series()->SerieCount() < 1) empty->Series()->AddSerie();
  for (TGClass_DataSeqSerie* s : empty->Series()->Series()) s->ParamDef()->SetParamName(QStringLiteral("NONE"));
  empty->SOParams()->Layout()->Gitter()->SetDrawWithOutData(true);
  empty->CreateElementPictures();
  empty->CalcDraw();
  ASSERT_TRUE(empty->CheckDrawWithOutData());
  ASSERT_TRUE(empty->CalcOK) << int(empty->CalcError);
  constexpr int kW = 2100, kH = 2970;
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    TPainterDC dc(image);
    TQL_DrawOptions options;
    empty->DrawToDevice(&dc, nullptr, world, options);
  }
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString name = QStringLiteral("dataseq-grid-without-data.png");
  const QString png = scratch.filePath(name);
  ASSERT_TRUE(image.save(png));
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + u'/' + name);
  QFile::copy(png, TestPictureFolder() + u'/' + name);
  int darkPixels = 0;
  for (const auto& c : MagickColoursIn(png, QRect(0, 0, kW, kH)))
    if (c[0] < 128 && c[1] < 128 && c[2] < 128) ++darkPixels;
  EXPECT_GT(darkPixels, 0) << "the frame of the curve area is drawn";
  frame->Master = nullptr;
}

TEST_F(DrawDataSequence, SeparateValueAxesStandAboveTheArea) {
  auto graphic = OnPageOne();
  Object({{"1", "2"}, {"2", "8"}});
  Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
  TGClass_DataSeqSerie* second = Serie(1, QStringLiteral("CPT"), dsqdt_Curve);
  element->SOParams()->ParameterAchse()->SetUseMasterSkala(false);
  element->SeriesOptions()->SetParameterAxisEachSerie(true);
  TGClass_ValueAxisParams* own = second->ParamAxisSerie();
  own->SetUserRange(true);
  own->SetUserVon(0);
  own->SetUserBis(700);
  own->SetStep(700);
  own->SetYDrawOffset(-150);
  element->IsMaster = true;
  element->CreateElementPictures();
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  TRecordingDC dc;
  TQL_DrawOptions options;
  element->DrawToDevice(&dc, nullptr, world, options);
  // A serie's own axis labels with its own decimals (2), not the value text's (1).
  const QString label = QStringLiteral("700") + FormatSettings().DecimalSeparator + QStringLiteral("00");
  bool found = false;
  for (const QString& call : dc.CallsNamed({QStringLiteral("TextOut")}))
    found = found || call.section(u' ', 3) == label;
  EXPECT_TRUE(found) << "the second serie's own axis is labelled "
                     << dc.CallsNamed({QStringLiteral("TextOut")}).join(u'|').toStdString();
  own->SetDrawAxis(false);
  dc.Clear();
  element->DrawToDevice(&dc, nullptr, world, options);
  for (const QString& call : dc.CallsNamed({QStringLiteral("TextOut")})) EXPECT_NE(call.section(u' ', 3), label);
}

namespace {

// A frame of one borehole with the samples P001 (1 to 2 m) and P002 (3 to 4 m) and measured
// calcium of 10 and 20 in them, a measurement-data list that holds those values and the
// object graphics service.
class DataSeqMeasurements : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    frame = TGClass_DataSeqTestFrame::CreateRoot();
    frame->MesData = TGClass_MesdataInvidList::CreateRoot();
    frame->MesData->OnFindDatabase = [](const QString&) { return nullptr; };  // what is loaded stays
    frame->Graphics = TGClass_QuarloObjectGraphics::CreateRoot();
    element = TGClass_QueryDataSequence::CreateRoot();
    element->ParentQuarlo = frame.get();
    TGClass_MeasurementDescription* d = frame->MesData->MesDescription();
    TGClass_MeasurementDataType* ion =
        mesdatatest::AddNumericDataType(*d, QStringLiteral("ION"), {QStringLiteral("CA"), QStringLiteral("MG")});
    ion->MeasurementParameterGroups()->Group(0)->ParamDefs()->Field(0)->SetField_Long(QStringLiteral("Calcium"));
    d->DATATYPE_COMPLEX_AddInvType(ion, d->GetInvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg));
    TQuarloPtr<TGClass_QuarloObject> o = objectfixture::MakeObject(
        QStringLiteral("BOHRUNG"),
        {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
         {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}},
         {"SMP", 9, {"INVID", "SMPNAME", "INVZBEG:N", "INVZEND:N"}, "PRB"}});
    TGClass_Table* samples = o->TABLES_CreateObjectTable(QStringLiteral("SMP"));
    const struct {
      const char *Invid, *Name, *From, *To, *Ca;
    } rows[] = {{"P00012000700P001", "S1", "1", "2", "10"}, {"P00012000700P002", "S2", "3", "4", "20"}};
    int smpid = 0;
    for (const auto& r : rows) {
      objectfixture::AddRow(samples, {{0, r.Invid}, {1, r.Name}, {2, r.From}, {3, r.To}});
      TGClass_DBData_DataType* holder =
          frame->MesData->NeedInvidMesdataData(QLatin1String(r.Invid))->DBData_DataTypes()->NeedMesdataDataType(*ion, true);
      holder->StateLoaded = true;
      TGClass_Record* rec = holder->LoadedDataTypeTable()->AppendRecord();
      rec->SetValue(0, QLatin1String(r.Invid));
      rec->SetValue(2, QString::number(++smpid));
      rec->SetValue(3, QLatin1String(r.Name));
      rec->SetValue(8, QLatin1String(r.Ca));
    }
    object = frame->AddObject(std::move(o));
  }
  QStringList Steps(TGClass_DataSeqSerie* ASerie, qsizetype AEntry = 0) const {
    QStringList out;
    const TDataSequenceObjectData* d = ASerie->SeriesData()->ObjectData.At(AEntry);
    for (int i = 0; d && i < d->LoadedData->RecordCount(); ++i)
      out << d->LoadedData->GetRecord(i)->GetValue(0) + u'=' + d->LoadedData->GetRecord(i)->GetValue(1);
    return out;
  }
  TQuarloPtr<TGClass_DataSeqTestFrame> frame;
  TQuarloPtr<TGClass_QueryDataSequence> element;
  TGClass_QuarloObject* object = nullptr;
};

}  // namespace

TEST_F(DataSeqMeasurements, SamplesMeasurementsAreLoadedThroughTheList) {
  TGClass_DataSeqSerie* s = element->Series()->Serie(0);
  s->ParamDef()->SetParamName(QStringLiteral("-}  ION: CA"));
  struct {
    const char* Name;
    TDataSeqDrawType Type;
    quint8 Point;
    QStringList Steps;
  } cases[] = {
      {"curve at the sample's end", dsqdt_Curve, 0, {"2=10", "4=20"}},
      {"curve at the sample's middle", dsqdt_Curve, 1, {"1.5=10", "3.5=20"}},
      {"bars over the samples", dsqdt_bar, 0, {"1=", "2=10", "3=", "4=20"}},
  };
  for (const auto& c : cases) {
    s->Graphic()->SetDrawType(c.Type);
    s->ParamDef()->SetPunktDarstellung(c.Point);
    element->CreateElementPictures();
    ASSERT_EQ(s->SeriesData()->ObjectData.Count(), 1) << c.Name;
    QStringList steps = Steps(s);
    for (QString& t : steps) t.replace(QRegularExpression(QStringLiteral("\\.?0+=")), QStringLiteral("="));
    QStringList expected = c.Steps;
    for (QString& t : expected) t.replace(QRegularExpression(QStringLiteral("\\.?0+=")), QStringLiteral("="));
    EXPECT_EQ(steps, expected) << c.Name;
  }
  EXPECT_TRUE(element->HasPict());
  // The samples are those of the serie's own frame object, here the second one.
  frame->AddObject(SequenceObject());
  std::rotate(frame->Objects.begin(), frame->Objects.begin() + 1, frame->Objects.end());
  s->ParamDef()->SetMFrameObjIndex(2);
  element->CreateElementPictures();
  EXPECT_EQ(Steps(s).size(), 4) << Steps(s).join(u' ').toStdString();
  // Only the samples of a kind: none of kind "XX".
  s->ParamDef()->SetProbenarten(QStringLiteral("XX"));
  s->ParamDef()->SetProbenartenField(QStringLiteral("SMPNAME"));
  element->CreateElementPictures();
  EXPECT_TRUE(Steps(s).isEmpty());
  s->ParamDef()->SetProbenarten(QStringLiteral("S2"));
  element->CreateElementPictures();
  ASSERT_EQ(Steps(s).size(), 2);
  // A parameter the data type lacks, or no measurement-data list: nothing, no master serie.
  s->ParamDef()->SetProbenarten(QString());
  s->ParamDef()->SetParamName(QStringLiteral("-}  ION: XX"));
  element->CreateElementPictures();
  EXPECT_TRUE(Steps(s).isEmpty());
  s->ParamDef()->SetParamName(QStringLiteral("-}  ION: CA"));
  frame->MesData.reset();
  element->CreateElementPictures();
  EXPECT_TRUE(Steps(s).isEmpty());
  EXPECT_FALSE(element->HasPict());
}

TEST_F(DataSeqMeasurements, TheLegendNamesTheMeasuredParameter) {
  TGClass_DataSeqSerie* s = element->Series()->Serie(0);
  s->ParamDef()->SetParamName(QStringLiteral("-}  ION: CA"));
  s->LegendMacros()->AddLabel(QStringLiteral("$%MESPARAMLONG$ ($%MesParamShort$)"));
  element->CreateElementPictures();
  ASSERT_EQ(element->LegendItems()->ItemCount(), 1);
  EXPECT_EQ(element->LegendItems()->Item(0)->Text(), QStringLiteral("Calcium (CA)"));
}

TEST_F(DataSeqMeasurements, AQueryParameterLoadsItsFrameObjectsResult) {
  frame->Query = TGClass_Table::CreateRoot();
  frame->AddObject(SequenceObject());
  element->Rows = {{{"5", "b"}, {"2", "a"}}, {{"7", "c"}}};
  TGClass_DataSeqSerie* s = element->Series()->Serie(0);
  // Whatever the name says, a query name loads from the query; the name is its value field.
  s->ParamDef()->SetParamName(QStringLiteral("VALUE"));
  s->ParamDef()->SetQueryName(QStringLiteral("Q1"));
  s->ParamDef()->SetDepthFieldName(QStringLiteral("DEPTH"));
  s->ParamDef()->SetMFrameObjIndex(2);
  element->CreateElementPictures();
  EXPECT_EQ(element->Asked, QList<qint32>{1});
  EXPECT_EQ(Steps(s), (QStringList{QStringLiteral("7=c")}));
  // A query the frame does not have loads nothing.
  element->Asked.clear();
  s->ParamDef()->SetQueryName(QStringLiteral("Q2"));
  element->CreateElementPictures();
  EXPECT_TRUE(element->Asked.isEmpty());
  EXPECT_TRUE(Steps(s).isEmpty());
}

// The value rows of measured and query parameters carry the labels of the table's text macro
// (column 2), and a query parameter's legend names its value field.
TEST_F(DataSeqMeasurements, SondeRowsCarryTheirLabelsAndAQueryItsLegend) {
  TGClass_DataSeqSerie* s = element->Series()->Serie(0);
  s->Graphic()->Tabelle()->SetOptionalMacro(QStringLiteral("Ca $ION:CA$"));
  const auto labels = [&] {
    QStringList out;
    const TDataSequenceObjectData* d = s->SeriesData()->ObjectData.At(0);
    for (int i = 0; d && i < d->LoadedData->RecordCount(); ++i)
      if (!d->LoadedData->GetRecord(i)->GetValueEmpty(1)) out << d->LoadedData->GetRecord(i)->GetValue(2);
    return out;
  };
  s->ParamDef()->SetParamName(QStringLiteral("-}  ION: CA"));
  for (TDataSeqDrawType type : {dsqdt_Curve, dsqdt_bar}) {
    s->Graphic()->SetDrawType(type);
    element->CreateElementPictures();
    // The values as the data type shows them, with its three decimals.
    const QString sep = FormatSettings().DecimalSeparator;
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("Ca 10") + sep + QStringLiteral("000"),
                                     QStringLiteral("Ca 20") + sep + QStringLiteral("000")}))
        << int(type);
  }

  frame->Query = TGClass_Table::CreateRoot();
  element->Rows = {{{"5", "b"}, {"2", "a"}}};
  s->ParamDef()->SetParamName(QStringLiteral("VALUE"));
  s->ParamDef()->SetQueryName(QStringLiteral("Q1"));
  s->ParamDef()->SetDepthFieldName(QStringLiteral("DEPTH"));
  s->Graphic()->Tabelle()->SetOptionalMacro(QStringLiteral("is $VALUE$"));
  s->LegendMacros()->AddLabel(QStringLiteral("%MESPARAMSHORT"));
  element->CreateElementPictures();
  EXPECT_EQ(labels(), (QStringList{QStringLiteral("is a"), QStringLiteral("is b")}));
  ASSERT_EQ(element->LegendItems()->ItemCount(), 1);
  EXPECT_EQ(element->LegendItems()->Item(0)->Text(), QStringLiteral("VALUE"));
}

TEST_F(DataSeqMeasurements, DepthUnitAndGreatestDepthBySource) {
  TGClass_TableStructure* st = object->TableStructureOf(object->TABLES_FindTableByType(9));
  ASSERT_NE(st, nullptr);
  TGClass_DataSeqSerie* s = element->Series()->Serie(0);
  s->ParamDef()->SetParamName(QStringLiteral("-}  ION: CA"));
  const TGClass_FieldDef* to = st->GetDepthToFld();
  ASSERT_NE(to, nullptr) << "the sample table has a depth-to field";
  st->FieldDefs()->FindFieldDef(to->Field_Name())->SetField_Unit(QStringLiteral("ft"));
  EXPECT_EQ(element->INFO_GetDepthUnitSymbol(), QStringLiteral("ft")) << "measured samples: the sample table";
  EXPECT_DOUBLE_EQ(element->GetMaxTiefeParams(), 4);
  s->ParamDef()->SetParamName(QStringLiteral("-+  GEN: X"));
  EXPECT_EQ(element->INFO_GetDepthUnitSymbol(), QStringLiteral("m")) << "general data: no unit";
  EXPECT_DOUBLE_EQ(element->GetMaxTiefeParams(), 0);
  // A missing sequence of the first serie passes on to the next one.
  s->ParamDef()->SetParamName(QStringLiteral("MISSING"));
  element->Series()->AddSerie()->ParamDef()->SetParamName(QStringLiteral("-> PRB: Water"));
  EXPECT_EQ(element->INFO_GetDepthUnitSymbol(), QStringLiteral("ft"));
}

namespace {

// The texts of every node of a tree, depth first.
QStringList TreeTexts(const TGClass_QuarloTree& ATree) {
  QStringList out;
  const std::function<void(TGClass_QuarloTreeNode*)> walk = [&](TGClass_QuarloTreeNode* ANode) {
    for (; ANode; ANode = ANode->GetNextSibling()) {
      out << ANode->Text();
      walk(ANode->GetFirstChild());
    }
  };
  walk(ATree.Items()->Node(0));
  return out;
}

}  // namespace

TEST_F(DataSeqMeasurements, ChoiceListsAndParameterTrees) {
  AddSequence(object, QStringLiteral("CPT"), {{"1", "1"}});
  TGClass_DataSeqSerie* s = element->Series()->Serie(0);
  s->ParamDef()->SetParamName(QStringLiteral("CPT"));
  const auto items = [&](TG_Quarlo* AProp) {
    TStringList list;
    element->TabList_AddListItems(AProp, 1, list);
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out << list[i].section(u'\t', 1);  // image, tab, caption
    return out;
  };
  EXPECT_EQ(element->TabList_GetInfoHint(3), ResStr(2715));
  EXPECT_EQ(items(s->ParamDef()).value(0), ResStr(1326)) << "a serie parameter offers none first";
  TGClass_Selector* selector = s->ParamDef()->PreSelection()->Selectors()->AddSelector(QStringLiteral("S"), QString());
  EXPECT_EQ(items(selector).value(0), u'(' + ResStr(3343) + u')') << "a sequence: not chosen, then layer tables";
  s->ParamDef()->SetParamName(QStringLiteral("-}  ION: CA"));
  const QStringList measured = items(selector);
  EXPECT_EQ(measured.value(0), u'(' + ResStr(3325) + u')') << "measurements: all data types, then each";
  ASSERT_EQ(measured.size(), 2) << measured.join(u'|').toStdString();
  EXPECT_TRUE(measured[1].contains(u"ION")) << measured.join(u'|').toStdString();

  // The trees: the object's sequences for a curve legend and a serie parameter ("(Automatic)"
  // with the first sequence), none for a link's parameter; nothing without an object.
  const auto tree = [&](TG_Quarlo* AProp, qint32 APropID = 1) {
    auto t = TGClass_QuarloTree::CreateRoot();
    QString hint;
    EXPECT_TRUE(element->BuildParameterTree(AProp, APropID, t.get(), hint));
    EXPECT_EQ(hint, ResStr(2715));
    return TreeTexts(*t);
  };
  s->ParamDef()->SetParamName(QStringLiteral("CPT"));
  const QStringList legend = tree(s->Graphic()->Curve()->CurveLegend());
  // A node's text is its caption, blanks and its descriptor in brackets.
  const auto has = [](const QStringList& AList, const QString& ACaption) {
    return std::any_of(AList.begin(), AList.end(),
                       [&](const QString& t) { return t.section(QStringLiteral("   ["), 0, 0) == ACaption; });
  };
  EXPECT_TRUE(has(legend, QStringLiteral("CPT"))) << legend.join(u'|').toStdString();
  const QStringList params = tree(s->ParamDef());
  EXPECT_TRUE(has(params, u'(' + ResStr(1038) + QStringLiteral(") CPT"))) << params.join(u'|').toStdString();
  const QStringList link = tree(s->Graphic()->Link()->ParamDef());
  EXPECT_TRUE(has(link, ResStr(1810))) << link.join(u'|').toStdString();
  EXPECT_FALSE(has(link, u'(' + ResStr(1038) + QStringLiteral(") CPT")));
  s->ParamDef()->SetMFrameObjIndex(5);
  EXPECT_TRUE(tree(s->ParamDef()).isEmpty()) << "no frame object 5";
}

TEST_F(DrawDataSequence, QuickViewEditsTheValueRange) {
  auto graphic = elementtest::TGClass_GeoGraphic::CreateRoot();
  frame->ParentQuarlo = graphic.get();
  Object({{"1", "2"}, {"2", "8"}});
  TGClass_DataSeqSerie* first = Serie(0, QStringLiteral("CPT"));
  TGClass_DataSeqSerie* second = Serie(1, QStringLiteral("CPT"));
  auto config = TGClass_TestRangeSelector::CreateRoot();
  TGClass_ValueAxis* valueAxis = element->SOParams()->ParameterAchse();
  EXPECT_EQ(element->QView_IAmQVClassHandler(config.get()), element.get());
  valueAxis->SetAllowQuickConfig(false);
  EXPECT_EQ(element->QView_IAmQVClassHandler(config.get()), nullptr);
  valueAxis->SetAllowQuickConfig(true);

  // The references: the element with the common axis, else each serie with an axis of its own.
  element->QView_AddElementReferences(config.get(), nullptr, nullptr);
  EXPECT_EQ(config->References, QStringList{element->GetUserClassName()});
  config->References.clear();
  valueAxis->SetUseMasterSkala(false);
  element->SeriesOptions()->SetParameterAxisEachSerie(true);
  element->QView_AddElementReferences(config.get(), nullptr, nullptr);
  EXPECT_EQ(config->References.size(), 2) << config->References.join(u'|').toStdString();
  EXPECT_TRUE(config->References.value(0).startsWith(element->GetUserClassName() + QStringLiteral(" - ")));
  config->References.clear();
  config->Kind = 0;
  element->QView_AddElementReferences(config.get(), nullptr, nullptr);
  EXPECT_TRUE(config->References.isEmpty()) << "a kind the configuration does not offer";

  // A configuration naming another element is not this one's.
  EXPECT_FALSE(element->QView_PrepareConfigClass(config.get()));
  config->Element = element.get();
  TGClass_ValueAxisParams* common = valueAxis->Skala();
  common->SetUserVon(1);
  common->SetUserBis(9);
  ASSERT_TRUE(element->QView_PrepareConfigClass(config.get()));
  EXPECT_DOUBLE_EQ(config->From, 1);
  EXPECT_DOUBLE_EQ(config->To, 9);
  // One serie's axis, and the common one once the serie is gone.
  config->Detail = second;
  config->From = 3;
  config->To = 30;
  element->QView_DoPropChange(config.get(), 0);
  EXPECT_TRUE(second->ParamAxisSerie()->UserRange());
  EXPECT_DOUBLE_EQ(second->ParamAxisSerie()->UserBis(), 30);
  EXPECT_DOUBLE_EQ(common->UserBis(), 9);
  element->Series()->FreeAll();
  (void)first;
  element->QView_DoPropChange(config.get(), 0);
  EXPECT_TRUE(common->UserRange());
  EXPECT_DOUBLE_EQ(common->UserVon(), 3);
  EXPECT_DOUBLE_EQ(common->UserBis(), 30);
}

// A turned caption takes the room its text needs above the curve area: a vertical caption of a
// long name pushes the area down by more than the one line a level caption takes.
TEST_F(DrawDataSequence, ATurnedCaptionMakesRoomForItsText) {
  auto graphic = MasterCurveOnPageOne();
  element->Series()->Serie(0)->SetUserCaption(QStringLiteral("Cone resistance in the sandy gravel"));
  TGClass_Font* font = element->SOParams()->Layout()->SeqCaption()->Schriftart();
  element->CreateElementPictures();
  const qint32 level = element->CalculateBasePY(world);
  const qint32 levelHigh = element->CaptionPlaceHigh;
  font->SetFontAngle(900);
  const qint32 turned = element->CalculateBasePY(world);
  EXPECT_GT(element->CaptionPlaceHigh, 3 * levelHigh) << "the vertical caption measured one line high";
  EXPECT_EQ(turned - level, element->CaptionPlaceHigh - levelHigh);
}

TEST_F(DrawDataSequence, AnEmptyDepthRangeDrawsNoArea) {
  auto graphic = OnPageOne();
  Object({{"1", "2"}, {"2", "8"}});
  Serie(0, QStringLiteral("CPT"), dsqdt_Curve);
  element->IsMaster = true;
  const auto calls = [&](double AFrom, double ATo) {
    frame->Scale->SetAutoRange(false);
    frame->Scale->SetRangeFrom(AFrom);
    frame->Scale->SetRangeTo(ATo);
    element->CreateElementPictures();
    element->CalcDraw();
    TRecordingDC dc;
    TQL_DrawOptions options;
    element->DrawToDevice(&dc, nullptr, world, options);
    return std::pair{element->CalcOK, dc.Calls.size()};
  };
  const auto [okWide, wide] = calls(0, 2);
  ASSERT_TRUE(okWide);
  EXPECT_GT(wide, 0);
  const auto [okEmpty, empty] = calls(2, 2);
  EXPECT_EQ(empty, 0) << "calculated: " << okEmpty;
}

// The texts of one pass in fonts of their own: each is drawn in the font it was given, also
// after texts in another.
TEST_F(DrawDataSequence, EachTextIsDrawnInItsOwnFont) {
  auto graphic = MasterCurveOnPageOne();
  TGClass_DepthAxis* depth = element->SOParams()->TiefenAchse();
  depth->Skala()->SetStep(0.5);
  depth->Beschriftung()->SetAnzKomma(3);
  depth->Beschriftung()->Schriftart()->SetFontSize(14);
  TGClass_ValueAxis* value = element->SOParams()->ParameterAchse();
  value->Skala()->SetUserRange(true);
  value->Skala()->SetUserVon(0);
  value->Skala()->SetUserBis(10);
  value->Skala()->SetStep(5);
  value->Beschriftung()->SetAnzKomma(0);
  value->Beschriftung()->Schriftart()->SetFontSize(30);
  element->CreateElementPictures();
  element->CalcDraw();
  TRecordingDC dc;
  TQL_DrawOptions options;
  element->DrawToDevice(&dc, nullptr, world, options);
  // The height of the font each label is drawn in: the depth labels have three decimals, the
  // value labels none (the caption has a font of its own).
  const QRegularExpression depthLabel(QStringLiteral("^\\d+\\%1\\d{3}$").arg(FormatSettings().DecimalSeparator));
  const QRegularExpression valueLabel(QStringLiteral("^\\d+$"));
  QString font;
  QSet<QString> depthFonts, valueFonts;
  for (const QString& call : dc.CallsNamed({QStringLiteral("SelectFont"), QStringLiteral("TextOut")})) {
    if (call.startsWith(QLatin1String("SelectFont"))) {
      font = call.section(u' ', -2, -2);
      continue;
    }
    const QString text = call.section(u' ', 3);
    if (depthLabel.match(text).hasMatch()) depthFonts << font;
    if (valueLabel.match(text).hasMatch()) valueFonts << font;
  }
  ASSERT_EQ(depthFonts.size(), 1) << QStringList(depthFonts.values()).join(u' ').toStdString();
  ASSERT_EQ(valueFonts.size(), 1) << QStringList(valueFonts.values()).join(u' ').toStdString();
  EXPECT_NE(*depthFonts.begin(), *valueFonts.begin()) << "the value labels in the depth labels' font";
}
