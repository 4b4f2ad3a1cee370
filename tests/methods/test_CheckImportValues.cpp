// The check of imported measurement values: a graphic whose series read another object is
// refused with 8597 and Continue stays disabled; the data-type code of the source's formula
// only when it names one code; the filter buttons hide rows without removing them; the Help
// button asks for the form's topic; live, one event record for the same check reported twice,
// written in one transaction; and the outside request (the extended-objects request with
// method 149 and section "Regression") that runs the check without its form through the
// object manager, with its automation error codes.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPoint>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "../objectdata/MeasurementFixtureBuilders.h"
#include "../ui/AppMessageReceiver.h"
#include "MethodsTestSupport.h"
#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_TimeLineSourceLinks.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "exchange/publication/TG_DataSeqImportFilterDefs.h"
#include "measurements/TG_MESEditInvType.h"
#include "methods/Meth_CheckImportValues.h"
#include "methods/MethodsHostCommands.h"
#include "navigation/DB_TREE.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectdata/ObjectDataClasses.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_DocumentItem.h"
#include "support/TestPictures.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"

namespace {

// A time-line chart of one object: the object of project P1 whose measuring point is
// MesINVID.
class TGClass_CheckChart : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_CheckChart, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic), (Child, 2, Series, TGClass_QXTimeLineSeries))
 public:
  qint32 GetDATA_ObjectCount() override { return 1; }
  void GetDATA_ObjectInfo(qint32, qint32& AType, QString& AINVID, QString& AMesINVID) override {
    AType = 1;
    AINVID = MesINVID.left(10);
    AMesINVID = MesINVID;
  }
  QString DATA_GetObjectName(qint32) override { return QStringLiteral("Well 1"); }
  // With MarkRecord set, the calculation reports through the regression's value check that
  // the record MarkRecord is too high (cvt_ToHigh) for the event data type EVT: what the
  // regression computes belongs to the time-line model, the form relies on the event only.
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw(TDeviceContext* ADC) override {
    TGClass_GraphicElementar::CalcDraw(ADC);
    if (MarkRecord < 0) return;
    for (TGClass_QXTimeLineSerie* s : Series()->Series())
      if (TGClass_QXTimeLineRegression* r = s->Regression())
        if (r->OnConfidenceCheck) r->OnConfidenceCheck(cvt_ToHigh, MarkRecord, QStringLiteral("EVT"), {QStringLiteral("STATE=alarm")});
  }
  qint32 MarkRecord = -1;
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return AIndex == 0 ? FObject.get() : nullptr; }
  void InitRuntime() override {
    TGClass_GraphicElementar::InitRuntime();
    FObject = TGClass_QuarloObject::CreateRoot();
    FObject->Params()->SetProjectID(QStringLiteral("P1"));
  }
  QString MesINVID;

 protected:
  TGClass_CheckChart() = default;

 private:
  TQuarloPtr<TGClass_QuarloObject> FObject;
};

// The form with the graphic of the test in place of the database's document.
class TTestCheckForm : public TMethCheckImportValues {
 public:
  // The form lets go of the series before the graphic goes.
  ~TTestCheckForm() override { Finalize(); }
  TQuarloPtr<TGClass_Graphic> Graphic;
  std::function<TGClass_Table*(const QString&, const QStringList&, bool)> Loader;

 protected:
  void PrepareGraphicDocument(TGClass_DocumentItem& AItem) override {
    AItem.SetForeignPreparedObject(Graphic.get(), 135);
  }
  TGClass_Table* LoadDataTypeRecords(const QString& ADescriptor, const QStringList& AIDs, bool ALoadSMPIds) override {
    if (Loader)
      if (TGClass_Table* t = Loader(ADescriptor, AIDs, ALoadSMPIds)) return t;
    return TMethCheckImportValues::LoadDataTypeRecords(ADescriptor, AIDs, ALoadSMPIds);
  }
};

// A measuring-point node that describes itself with two investigation types and lists one
// point of each.
class TTestCheckPointNode : public TQOMDB_MesPoint {
  QUARLO_CLASS(TTestCheckPointNode, TQOMDB_MesPoint)
 public:
  void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo* AInfo, TNodeInvTypeCollection) override {
    AInfo->NodeInvTypes()->AddEntry(QStringLiteral("GWM"), QStringLiteral("Well"), mprt_FilReg);
    AInfo->NodeInvTypes()->AddEntry(QStringLiteral("PRB"), QStringLiteral("Sample"), mprt_PrbReg);
  }
  void MESEdit_GetInvIDList(TGClass_MESEditInvType* AType, QStringList& AIDs, QStringList& ANames,
                            TGClass_Selectors*& ASelectors) override {
    ASelectors = nullptr;
    AIDs << QStringLiteral("P100010001") + AType->InvTypeDesc() + QStringLiteral("001");
    ANames << AType->InvTypeName();
  }

 protected:
  TTestCheckPointNode() = default;
};

void RegisterCheckClasses() {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterGraphicDocumentClasses();
  RegisterGraphicDataSeqClasses();
  RegisterQuarloClassTable({{TGClass_CheckChart::StaticClass(), QuarloNoForms, 60947},
                            {TTestCheckPointNode::StaticClass(), QuarloNoForms, 60948}});
}

class CheckImportValues : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCheckClasses();
    // The program makes its image lists before any form: the filter buttons take theirs
    // when the form is built.
    CreateGlobalImages();
  }
  // A graphic with the series "Level" (formula AFormula) on the object whose measuring point
  // is AMesINVID and the regression "Model" on it, listed in the form as "Chart".
  void Open(TTestCheckForm& AForm, const QString& AMesINVID, const QString& AFormula) {
    AForm.Graphic = TGClass_Graphic::CreateRoot();
    auto* chart = AddItemOf<TGClass_CheckChart>(AForm.Graphic->GraphicObjects());
    chart->MesINVID = AMesINVID;
    TGClass_QXTimeLineSeries* series = chart->Series();
    series->AddSerie(qxtlsData, QStringLiteral("Level"))->DataSource()->SetFormula(AFormula);
    TGClass_QXTimeLineSerie* model = series->AddSerie(qxtlsRegression, QStringLiteral("Model"));
    model->Regression()->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("Level"));
    AForm.Initialize();
    FItem = TGClass_DocumentItem::CreateRoot();
    FItem->SetADC_NAME(QStringLiteral("Chart"));
    FItem->SetADC_TYPE(QStringLiteral("QGF"));
    auto* row = new QListWidgetItem(FItem->ADC_NAME(), AForm.ListBox_Graphics);
    row->setData(Qt::UserRole, QVariant::fromValue<void*>(FItem.get()));
  }
  static void Choose(TTestCheckForm& AForm) {
    AForm.ListBox_Graphics->setCurrentRow(0);
    ASSERT_EQ(AForm.ListBox_SeriesNames->count(), 1);
    AForm.ListBox_SeriesNames->setCurrentRow(0);
  }
  TRecordingDialogs FDialogs;
  TQuarloPtr<TGClass_DocumentItem> FItem;
};

}  // namespace

// The node's measuring points: those of each investigation type the node describes itself
// with, in that order.
TEST_F(CheckImportValues, TheMeasuringPointsOfEachInvestigationTypeOfTheNode) {
  TTestCheckForm form;
  form.Initialize();
  TQuarloPtr<TTestCheckPointNode> node = TTestCheckPointNode::CreateRoot();
  ASSERT_TRUE(form.LoadQOMClass(node.get()));
  EXPECT_EQ(form.FAllInvIDs, QStringList({"P100010001GWM001", "P100010001PRB001"}));
}

TEST_F(CheckImportValues, AGraphicOfAnotherObjectIsRefusedAndContinueStaysDisabled) {
  struct TCase {
    const char* NodeINVIDs;
    bool Linked;
  };
  for (const TCase& c : {TCase{"P100010001GWM001", true}, TCase{"P100020001GWM001", false}}) {
    SCOPED_TRACE(c.NodeINVIDs);
    FDialogs.Asked.clear();
    TTestCheckForm form;
    Open(form, QStringLiteral("P100010001GWM001"), QStringLiteral("$GWM:LEVEL$"));
    form.FAllInvIDs = QStringList{QLatin1String(c.NodeINVIDs)};
    Choose(form);
    EXPECT_EQ(form.FLinkedObjOK, c.Linked);
    EXPECT_EQ(form.Btn_Next->isEnabled(), c.Linked);
    EXPECT_EQ(FDialogs.AskedText(ResStr(8597)), !c.Linked);
    EXPECT_EQ(form.FEventDataTypeDesc, QStringLiteral("GWM"));
    EXPECT_EQ(form.FEventParam, QStringLiteral("LEVEL"));
    EXPECT_EQ(form.LB_PrjID->text(), ResStr(2126) + QStringLiteral(": P1"));
    EXPECT_EQ(form.LB_WirkParamName->text(), ResStr(3050) + QStringLiteral(": $GWM:LEVEL$"));
    if (c.Linked) {
      EXPECT_FALSE(SaveTestPicture(form, QStringLiteral("methods_check_import_values_choice")).isEmpty());
    }
    if (!c.Linked) {
      form.Btn_Next->click();
      EXPECT_EQ(form.FActiveDialogStep, cs_Step1) << "a refused graphic computes nothing";
    }
  }
}

TEST_F(CheckImportValues, InAutomationAProblemRaisesWithItsErrorCode) {
  TTestCheckForm form;
  Open(form, QStringLiteral("P100010001GWM001"), QStringLiteral("$GWM:LEVEL$"));
  form.AssignStartParamsText(QStringLiteral("[Regression]\nLAYOUT=Chart\nSeriesName=Rain\n"));
  COMErrorCode = 0;
  EXPECT_THROW(form.InitAfterShow(), EQuarloError);
  EXPECT_EQ(COMErrorCode, 4) << "an unknown series";
  form.AssignStartParamsText(QStringLiteral("[Regression]\nLAYOUT=Chart\nSeriesName=Model\n"));
  form.FListBox_LastItmIdx = -1;
  form.ListBox_Graphics->setCurrentRow(-1);
  form.FAllInvIDs = QStringList{QStringLiteral("P100020001GWM001")};
  COMErrorCode = 0;
  EXPECT_THROW(form.InitAfterShow(), EQuarloError);
  EXPECT_EQ(COMErrorCode, 5) << "a graphic of another object";
  EXPECT_TRUE(FDialogs.Asked.isEmpty()) << "automation shows no message";
  COMErrorCode = 0;
}

// The Help button clicked as a user clicks it asks the main form for the form's topic 8719.
TEST_F(CheckImportValues, TheHelpButtonAsksForTheFormsTopic) {
  TAppMessageReceiver mainForm;
  mainForm.winId();
  QuarloUIBridge().SetApplicationMainForm(mainForm.windowHandle());
  TTestCheckForm form;
  form.Initialize();
  form.show();
  ClickAsUser(form.Btn_Help);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(mainForm.Received, (QList<QPair<quint32, qint32>>{{AM_HelpTopic, 8719}}));
  QuarloUIBridge().SetApplicationMainForm(nullptr);
}

TEST(CheckImportValuesParam, TheDataTypeOnlyWhenTheFormulaNamesOneCode) {
  struct TCase {
    const char* UsedParam;
    const char* Code;
    const char* Field;
  };
  for (const TCase& c : {TCase{"$GWM:LEVEL$", "GWM", "LEVEL"}, TCase{"$GWM:LEVEL$*2+$GWM:TEMP$", "GWM", "LEVEL"},
                         TCase{"$GWM:LEVEL$-$PEG:WL$", "", "LEVEL"}, TCase{"LEVEL", "", ""}}) {
    QString field;
    EXPECT_EQ(TMethCheckImportValues::DataTypeOfUsedParam(QLatin1String(c.UsedParam), field), QLatin1String(c.Code))
        << c.UsedParam;
    EXPECT_EQ(field, QLatin1String(c.Field)) << c.UsedParam;
  }
}

TEST_F(CheckImportValues, TheFiltersHideRowsWithoutRemovingThem) {
  TMethCheckImportValues form;
  form.Initialize();
  form.SetHelpCtrlClassMode(true);
  form.DoMissingInfluencingParam(3, QStringLiteral("Rain"));
  form.DoMergedInfluencingValues(4, QStringLiteral("Rain"), 2.5, 3);
  ASSERT_EQ(form.FEventList->topLevelItemCount(), 9);
  EXPECT_EQ(form.FEventList->topLevelItem(7)->text(2), ResStrFmt(8592, {QStringLiteral("Rain")}));
  EXPECT_EQ(form.FEventList->topLevelItem(8)->text(0), QStringLiteral("9"));
  auto shown = [&form] {
    int n = 0;
    for (int i = 0; i < form.FEventList->topLevelItemCount(); ++i) n += form.FEventList->topLevelItem(i)->isHidden() ? 0 : 1;
    return n;
  };
  EXPECT_EQ(shown(), 9);
  EXPECT_FALSE(SaveTestPicture(form, QStringLiteral("methods_check_import_values_events")).isEmpty());
  form.ToolBtn_Good->click();
  EXPECT_EQ(shown(), 4) << "the five acceptable rows are hidden";
  form.ToolBtn_RedFlags->click();
  form.ToolBtn_Info->click();
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(form.FEventList->topLevelItemCount(), 9);
  form.ToolBtn_Good->click();
  EXPECT_EQ(shown(), 6);
  form.SetDialogStep(cs_Step1);
  EXPECT_FALSE(form.Btn_Prev->isEnabled());
}

// Live: the checked data type GWM (LEVEL, STATE) and the event data type EVT (REC the record
// number, DTD the data type, PAR the parameter, STATE, ALARMDATE) on each test server.
class CheckImportValuesLive : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    RegisterCheckClasses();
    PrepareLive(true);
    if (IsSkipped()) return;
    RegisterObjectDataClasses();
    Gwm = AddTestDataType(Description(), QStringLiteral("GWM"), nullptr, QString());
    AddTestParams(*AddTestParamGroup(*Gwm), {{"LEVEL", "N", 7}, {"STATE", "C", 8}});
    Evt = AddTestDataType(Description(), QStringLiteral("EVT"), nullptr, QString());
    TGClass_MeasurementParameterGroup* g = AddTestParamGroup(*Evt);
    AddTestParams(*g, {{"DTD", "C", 21}, {"PAR", "C", 22}, {"REC", "N", 23}, {"STATE", "C", 24}, {"ALARMDATE", "D", 25}});
    for (TGClass_FieldDef* f : ItemsOf<TGClass_FieldDef>(g->ParamDefs()).ToList()) {
      f->SetIsEventField_DatTypDesc(f->Field_Name() == QStringLiteral("DTD"));
      f->SetIsEventField_Param(f->Field_Name() == QStringLiteral("PAR"));
      f->SetIsEventField_RecordID(f->Field_Name() == QStringLiteral("REC"));
    }
    for (auto* d : {Gwm, Evt}) FDB->MEASUREMENTS_CheckDataTypeStructures(*d);
    // The checked record 7 of the measuring point (with its registry row).
    auto mes = TGClass_DBData_Measurements::CreateRoot();
    TGClass_Record* r = mes->DBData_DataTypes()->NeedMesdataDataType(*Gwm, true)->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(0, kMes);
    r->SetValue(1, QStringLiteral("GWM"));
    r->SetValue(2, QStringLiteral("7"));
    r->SetValue(3, QStringLiteral("x"));
    r->SetValueDate(4, TestDay(2024, 3, 5));
    r->SetValue(Gwm->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("LEVEL")), QStringLiteral("12.5"));
    r->SetRecordState(trst_new);
    mes->MesRecordAction(*FDB, *Gwm, *r, tecmd_insert,
                         TGClass_DBData_Measurements::MESSaveOption(TGClass_DBData_Measurements::msop_KeepSMPID));
  }
  int Count(const QString& ATable) { return Values(QStringLiteral("SELECT COUNT(*) FROM ") + ATable).value(0).toInt(); }
  static inline const QString kMes = QStringLiteral("P100010001GWM001");
  TGClass_MeasurementDataType* Gwm = nullptr;
  TGClass_MeasurementDataType* Evt = nullptr;
  TRecordingDialogs FDialogs;
};

TEST_P(CheckImportValuesLive, TheSameCheckTwiceWritesOneEventRecord) {
  TTestCheckForm form;
  form.Initialize();
  form.FDatabase = FDB;
  form.FEventDataTypeDesc = QStringLiteral("GWM");
  form.FEventParam = QStringLiteral("LEVEL");
  const QStringList values{QStringLiteral("STATE=alarm")};
  form.DoValueCheck(cvt_ToHigh, 7, QStringLiteral("EVT"), values);
  form.DoValueCheck(cvt_ToHigh, 7, QStringLiteral("EVT"), values);
  EXPECT_EQ(form.TodoRecordCount(), 1);
  EXPECT_EQ(form.FEventList->topLevelItemCount(), 2) << "both checks are listed";
  form.DoValueCheck(cvt_ToHigh, 7, QStringLiteral("EVT"), {QStringLiteral("STATE=battery")});
  EXPECT_EQ(form.TodoRecordCount(), 2) << "other values make another event";
  form.DoValueCheck(cvt_GoodVal, 7, QStringLiteral("NOPE"), values);
  EXPECT_EQ(form.FEventList->topLevelItemCount(), 3) << "an unknown data type is ignored";
  form.WriteTodoList();
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_EVTTAB01")), 2);
  EXPECT_EQ(Values(QStringLiteral("SELECT DTD FROM QUARLO_MES_EVTTAB01")).value(0), QStringLiteral("GWM"));
  EXPECT_EQ(Values(QStringLiteral("SELECT PAR FROM QUARLO_MES_EVTTAB01")).value(0), QStringLiteral("LEVEL"));
  EXPECT_EQ(Values(QStringLiteral("SELECT REC FROM QUARLO_MES_EVTTAB01")).value(0).toDouble(), 7.0);
  // A later run finds the stored event record and writes none.
  TTestCheckForm again;
  again.Initialize();
  again.FDatabase = FDB;
  again.FEventDataTypeDesc = QStringLiteral("GWM");
  again.FEventParam = QStringLiteral("LEVEL");
  again.DoValueCheck(cvt_ToHigh, 7, QStringLiteral("EVT"), {QStringLiteral("STATE=ALARM")});
  EXPECT_EQ(again.TodoRecordCount(), 0) << "the stored record holds the same values, ignoring case";
  EXPECT_EQ(again.FEventList->topLevelItemCount(), 1);
}

TEST_P(CheckImportValuesLive, ChangesOfTheCheckedRecordItselfGatherInOneUpdate) {
  TTestCheckForm form;
  form.Initialize();
  form.FDatabase = FDB;
  form.FEventDataTypeDesc = QStringLiteral("GWM");
  form.FEventParam = QStringLiteral("LEVEL");
  form.DoValueCheck(cvt_ToHigh, 7, QStringLiteral("GWM"), {QStringLiteral("STATE=alarm"), QStringLiteral("NOFIELD=1")});
  form.DoValueCheck(cvt_GoodVal, 7, QStringLiteral("GWM"), {QStringLiteral("LEVEL=13")});
  ASSERT_EQ(form.TodoRecordCount(), 1) << "the second change joins the waiting copy";
  form.WriteTodoList();
  EXPECT_EQ(Values(QStringLiteral("SELECT STATE FROM QUARLO_MES_GWMTAB01 WHERE SMPID = 7")), QStringList{"alarm"});
  EXPECT_DOUBLE_EQ(Values(QStringLiteral("SELECT LEVEL FROM QUARLO_MES_GWMTAB01 WHERE SMPID = 7")).value(0).toDouble(), 13);
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), 1) << "an update keeps its record number";
}

TEST_P(CheckImportValuesLive, AFailedWriteLeavesNoEventRecord) {
  // EV3 has no tables yet: they are made while writing. EV2's table is gone after its check:
  // its record cannot be stored, and the EVT and EV3 records written before go back with it.
  TGClass_MeasurementDataType* ev2 = AddTestDataType(Description(), QStringLiteral("EV2"), nullptr, QString());
  AddTestParams(*AddTestParamGroup(*ev2), {{"STATE", "C", 31}});
  TGClass_MeasurementDataType* ev3 = AddTestDataType(Description(), QStringLiteral("EV3"), nullptr, QString());
  AddTestParams(*AddTestParamGroup(*ev3), {{"STATE", "C", 32}});
  FDB->MEASUREMENTS_CheckDataTypeStructures(*ev2);
  Exec(QStringLiteral("DROP TABLE QUARLO_MES_EV2TAB01"));
  auto mes = TGClass_DBData_Measurements::CreateRoot();
  TTestCheckForm form;
  form.Loader = [&](const QString& ADescriptor, const QStringList&, bool) -> TGClass_Table* {
    for (TGClass_MeasurementDataType* t : {ev2, ev3})
      if (ADescriptor == t->Descriptor()) return mes->DBData_DataTypes()->NeedMesdataDataType(*t, true)->LoadedDataTypeTable();
    return nullptr;
  };
  form.Initialize();
  form.FDatabase = FDB;
  form.FEventDataTypeDesc = QStringLiteral("GWM");
  form.FEventParam = QStringLiteral("LEVEL");
  for (const char* type : {"EVT", "EV3", "EV2"})
    form.DoValueCheck(cvt_ToHigh, 7, QLatin1String(type), {QStringLiteral("STATE=alarm")});
  ASSERT_EQ(form.FTodoOrder, (QStringList{"EVT", "EV3", "EV2"}));
  EXPECT_ANY_THROW(form.WriteTodoList());
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_EVTTAB01")), 0) << "the EVT record is rolled back with the failed one";
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_MES_MESREG WHERE DAT_TYPE <> 'GWM'")).value(0),
            QStringLiteral("0"))
      << "making EV3's tables committed nothing";
}

INSTANTIATE_TEST_SUITE_P(Servers, CheckImportValuesLive,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });

// --- the outside request ----------------------------------------------------------------

namespace {

// The form the object manager makes for method 149, with a graphic of the test in place of the
// stored document's: its chart reads the measuring point ChartPoint and marks the record 7.
// The fixture's object type has no investigation types, so the object's measuring point
// P000010001GWM001 stands beside the points the node lists.
class TRequestCheckForm : public TMethCheckImportValues {
 public:
  explicit TRequestCheckForm(QWidget* AOwner) : TMethCheckImportValues(AOwner) {}
  ~TRequestCheckForm() override { Finalize(); }
  bool LoadQOMClass(void* ANode) override {
    if (!TMethCheckImportValues::LoadQOMClass(ANode)) return false;
    FAllInvIDs << QStringLiteral("P000010001GWM001");
    return true;
  }
  static inline QString ChartPoint;

 protected:
  void PrepareGraphicDocument(TGClass_DocumentItem& AItem) override {
    FGraphic_ = TGClass_Graphic::CreateRoot();
    auto* chart = AddItemOf<TGClass_CheckChart>(FGraphic_->GraphicObjects());
    chart->MesINVID = ChartPoint;
    chart->MarkRecord = 7;
    TGClass_QXTimeLineSeries* series = chart->Series();
    series->AddSerie(qxtlsData, QStringLiteral("Level"))->DataSource()->SetFormula(QStringLiteral("$GWM:LEVEL$"));
    TGClass_QXTimeLineSerie* model = series->AddSerie(qxtlsRegression, QStringLiteral("Model"));
    model->Regression()->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("Level"));
    AItem.SetForeignPreparedObject(FGraphic_.get(), 135);
  }

 private:
  TQuarloPtr<TGClass_Graphic> FGraphic_;
};

// The object manager over the live database: the object "Alpha" (P000010001000000) with its
// graphic document "Chart", the checked data type GWM with the record 7 of its measuring point
// and the event data type EVT (REC the record number, DTD the data type, PAR the parameter).
class CheckImportValuesRequest : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped()) return;
    RegisterCheckClasses();
    RegisterObjectDataClasses();
    FDB = OpenObjectManager();
    ASSERT_NE(FDB, nullptr);
    // The form of the request is the test's (the window registered the program's).
    RegisterMethodForm(CWT_CheckImportValues, 140, [](QWidget* AOwner) { return new TRequestCheckForm(AOwner); });
    TGClass_Database* data = FDB->Database();
    data->STRUCTURE_PrepareDatabase();
    data->MEASUREMENTS_LoadSystemData();
    TGClass_MeasurementDescription& description = *data->MeasurementDescription();
    TGClass_MeasurementDataType* gwm = AddTestDataType(description, QStringLiteral("GWM"), nullptr, QString());
    AddTestParams(*AddTestParamGroup(*gwm), {{"LEVEL", "N", 7}, {"STATE", "C", 8}});
    TGClass_MeasurementDataType* evt = AddTestDataType(description, QStringLiteral("EVT"), nullptr, QString());
    TGClass_MeasurementParameterGroup* g = AddTestParamGroup(*evt);
    AddTestParams(*g, {{"DTD", "C", 21}, {"PAR", "C", 22}, {"REC", "N", 23}, {"STATE", "C", 24}});
    for (TGClass_FieldDef* f : ItemsOf<TGClass_FieldDef>(g->ParamDefs()).ToList()) {
      f->SetIsEventField_DatTypDesc(f->Field_Name() == QStringLiteral("DTD"));
      f->SetIsEventField_Param(f->Field_Name() == QStringLiteral("PAR"));
      f->SetIsEventField_RecordID(f->Field_Name() == QStringLiteral("REC"));
    }
    for (auto* d : {gwm, evt}) data->MEASUREMENTS_CheckDataTypeStructures(*d);
    auto mes = TGClass_DBData_Measurements::CreateRoot();
    TGClass_Record* r = mes->DBData_DataTypes()->NeedMesdataDataType(*gwm, true)->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(0, QStringLiteral("P000010001GWM001"));
    r->SetValue(1, QStringLiteral("GWM"));
    r->SetValue(2, QStringLiteral("7"));
    r->SetValue(3, QStringLiteral("x"));
    r->SetValueDate(4, TestDay(2024, 3, 5));
    r->SetValue(gwm->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("LEVEL")), QStringLiteral("12.5"));
    r->SetRecordState(trst_new);
    mes->MesRecordAction(*data, *gwm, *r, tecmd_insert,
                         TGClass_DBData_Measurements::MESSaveOption(TGClass_DBData_Measurements::msop_KeepSMPID));
    data->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    auto item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("QGF"));
    item->SetADC_NAME(QStringLiteral("Chart"));
    item->SetADCLink_DatabaseName(data->DatabaseName());
    item->SetADCLink_PRJID(QStringLiteral("P00001"));
    item->SetADCLink_INVID(QStringLiteral("P000010001000000"));
    item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("graphic"));
    item->SetADC_SIZE(7);
    data->DOCUMENTS_AddDocument(*item, true);
    HostCommandObserver() = [this](quint32 ACode, qint32 AParam, bool) { Commands << QPoint(int(ACode), AParam); };
    QuarloUIBridge().SetUIOnShowException([this](const std::exception& E) { Shown << QString::fromUtf8(E.what()); });
  }
  void TearDown() override {
    HostCommandObserver() = {};
    PendingExecuteMethod() = {};
    COMErrorCode = 0;
    RegisterMethodForm(CWT_CheckImportValues, 140, [](QWidget* AOwner) { return new TMethCheckImportValues(AOwner); });
    MethodsTest::TearDown();
  }
  // The outside request: the object shown and selected in the database's selection folder,
  // the method 149 with the parameters in section "Regression"; the posted request runs.
  void Request(const QString& ALayout, const QString& ASeries) {
    Commands.clear();
    Shown.clear();
    FDB->CallQuarloMethodFromURLParams(QStringLiteral("ObjectID=P000010001000000&ObjectType=0&MethodID=149&MethodParams=") +
                                       QStringLiteral("[Regression]\nLAYOUT=") + ALayout +
                                       QStringLiteral("\nSeriesName=") + ASeries);
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
  }
  int EventRecords() {
    return Values(*FDB->Database(), QStringLiteral("SELECT COUNT(*) FROM QUARLO_MES_EVTTAB01")).value(0).toInt();
  }
  TQOMDB_Database* FDB = nullptr;
  QList<QPoint> Commands;
  QStringList Shown;
};

}  // namespace

// An outside request runs the check without its form: the chosen graphic is computed, the
// event record of the marked value is written without a question or a final message, and
// the form closes with OK and asks to close the method's form (48 with the method ident).
TEST_P(CheckImportValuesRequest, TheOutsideRequestComputesAndWritesWithoutTheForm) {
  TRequestCheckForm::ChartPoint = QStringLiteral("P000010001GWM001");
  COMErrorCode = 4;
  Request(QStringLiteral("Chart"), QStringLiteral("Model"));
  auto* node = QuarloDynCast<TQOMDB_Object>(FManager->SelectedNode());
  ASSERT_NE(node, nullptr) << "the request selects the object";
  EXPECT_EQ(node->INV_ID(), QStringLiteral("P000010001000000"));
  EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
  EXPECT_EQ(COMErrorCode, 0) << "the request's own code";
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_CheckImportValues), nullptr) << "no form stays";
  EXPECT_TRUE(FDialogs->Asked.isEmpty()) << "neither the question nor the final message";
  EXPECT_TRUE(Commands.contains(QPoint(48, CWT_CheckImportValues)));
  TGClass_Database& data = *FDB->Database();
  EXPECT_EQ(EventRecords(), 1);
  EXPECT_EQ(Values(data, QStringLiteral("SELECT DTD FROM QUARLO_MES_EVTTAB01")), QStringList{"GWM"});
  EXPECT_EQ(Values(data, QStringLiteral("SELECT PAR FROM QUARLO_MES_EVTTAB01")), QStringList{"LEVEL"});
  EXPECT_EQ(Values(data, QStringLiteral("SELECT STATE FROM QUARLO_MES_EVTTAB01")), QStringList{"alarm"});
  EXPECT_EQ(Values(data, QStringLiteral("SELECT REC FROM QUARLO_MES_EVTTAB01")).value(0).toDouble(), 7.0);
  EXPECT_EQ(Values(data, QStringLiteral("SELECT INVID FROM QUARLO_MES_EVTTAB01")), QStringList{"P000010001GWM001"});
  // The same request again finds the stored event record and writes none.
  Request(QStringLiteral("Chart"), QStringLiteral("Model"));
  EXPECT_EQ(EventRecords(), 1);
  EXPECT_TRUE(Commands.contains(QPoint(48, CWT_CheckImportValues)));
}

// A request the check cannot run sets the automation error code before it raises; the error
// is shown, nothing is written, no form stays and no close is asked.
TEST_P(CheckImportValuesRequest, ARequestThatCannotRunLeavesItsErrorCode) {
  struct TCase {
    const char* Layout;
    const char* Series;
    const char* ChartPoint;
    qint32 Code;
    QString Message;
  };
  const TCase cases[] = {
      {"Plan", "Model", "P000010001GWM001", 4, ResStrFmt(10167, {QStringLiteral("Plan")})},
      {"Chart", "Rain", "P000010001GWM001", 4, ResStrFmt(10168, {QStringLiteral("Rain")})},
      {"Chart", "Model", "P000020001GWM001", 5, ResStr(8597)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Layout) + "/" + c.Series + "/" + c.ChartPoint);
    TRequestCheckForm::ChartPoint = QLatin1String(c.ChartPoint);
    COMErrorCode = 0;
    Request(QLatin1String(c.Layout), QLatin1String(c.Series));
    EXPECT_EQ(COMErrorCode, c.Code);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(Shown.first().simplified(), c.Message.simplified());
    EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_CheckImportValues), nullptr);
    EXPECT_FALSE(Commands.contains(QPoint(48, CWT_CheckImportValues)));
    EXPECT_EQ(EventRecords(), 0);
    EXPECT_TRUE(FDialogs->Asked.isEmpty()) << "automation asks nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, CheckImportValuesRequest, QUARLO_NAVIGATION_SERVERS);
