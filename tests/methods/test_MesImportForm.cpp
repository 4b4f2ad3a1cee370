// The measurement-data import form on the live tree: the nodes it accepts and the messages
// of those it refuses, the modes, the pages, the link pages with their lists, the execution
// page with its preview and the run, configuration and parameter files, the workbook that
// opens in the background while the panels wait; one CSV import end to end; pictures of
// every page.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <QRegularExpression>

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QStandardPaths>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QThreadPool>
#include <QToolButton>

#include "base/FormatSettings.h"
#include "base/SysFormat.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "help/QuarloHelpControls.h"
#include "help/QuarloHelper.h"
#include "methods/QuarloObjectManager.h"
#include "support/DialogButtons.h"
#include "support/MagickColours.h"
#include "support/TestPictureFolder.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"
#include "MethodsTestSupport.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/UnitTestSystem.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/QuarloImportHelper.h"
#include "gui/grid/QuarloCxGrid.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "methods/DLG_GMesImport_LoadConfig.h"
#include "methods/Meth_Import_MeasurementData.h"
#include "methods/QuarloImportFilePreview.h"
#include "navigation/QOMDB_MesNodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "platform/DeviceContext.h"
#include "queries/TG_GQConfig.h"
#include "support/CaptionFit.h"
#include "ui/Dlg_Properties.h"
#include "support/ProgressDouble.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"


// Answers the text dialog in place of the user: F gets its edit and returns the modal result
// (nothing: the dialog runs as usual).
inline void AnswerStringDialog(std::function<int(QLineEdit&)> F) {
  // An empty F takes the runner away again. A test that installs an answer has to end with such a
  // call, because the runner is set outside the test object and would go on answering the dialogs
  // of later tests.
  if (!F) {
    SetQuarloModalRunner(nullptr);
    return;
  }
  // The lambda holds F by value, so F may be a temporary at the caller. Whatever F itself captured
  // by reference must still live for as long as the runner is installed.
  SetQuarloModalRunner([F](QDialog& d) -> int {
    auto* dlg = qobject_cast<TFRM_Dlg_String*>(&d);
    // Any dialog other than the text dialog is turned down without calling F, so F can count on
    // getting the edit of a text dialog.
    if (!dlg) return int(QDialog::Rejected);
    const int result = F(*dlg->EDString);
    // F answers with the QDialog codes, while the runner has to return the modal results. Accepted
    // becomes mrOk and every other number becomes mrCancel, so F cannot pass on a third answer.
    return result == int(QDialog::Accepted) ? int(mrOk) : int(mrCancel);
  });
}

namespace {
// Both idents begin with the project P00001. MesQuery cuts four characters from position 6 for the
// visible name, so P1 shows as "Well 0001" and P2 as "Well 0002". The PRB behind them is the name
// of the investigation type that DataType adds.
const QString P1 = QStringLiteral("P000010001PRB001");
const QString P2 = QStringLiteral("P000010002PRB001");

// File dialogs answered with prepared names; every message recorded.
using TImportDialogs = TRecordingDialogs;

// Fixture around one import form at a time. The helpers build on each other: ShowTree and DataType
// prepare the tree and the data type, MesQuery makes a node for the form, FormWithRows loads that
// node and reads a CSV file, and LinkAll then links what the file holds. A test that skips a step
// has to supply its result itself, as the tests with a single point or with objects do.
class MesImportForm : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    // A skip in the base class returns only from the base SetUp. Without this check the
    // registration below would run on a fixture that was not set up.
    if (IsSkipped()) return;
    RegisterImportClasses();
    FDialogs.reset();
    Dialogs = std::make_unique<TImportDialogs>();
    // The abort flag is global. It is cleared before and after each test, because a flag left set
    // by one test would cancel the preview build or the run of the next.
    ActionCancelRequested = false;
  }
  void TearDown() override {
    // The order matters. The form goes first, since its deleter runs Finalize and may still need
    // the dialogs and the database; then the global thread pool is drained, so that a background
    // job has ended before the dialogs and the base fixture go.
    Form.reset();
    QThreadPool::globalInstance()->waitForDone();
    Dialogs.reset();
    // Tests put lambdas into this hook to answer the configuration dialog. Emptying it here keeps
    // one test's choice of parts out of the next test.
    LoadConfigDialogHook() = {};
    ActionCancelRequested = false;
    MethodsTest::TearDown();
  }
  using TForm = std::unique_ptr<TMeth_Import_MeasurementData, void (*)(TMeth_Import_MeasurementData*)>;
  // The custom deleter pairs Finalize with the Initialize below. The new form is constructed
  // before the assignment destroys the old one, so two forms exist for a moment, and afterwards a
  // pointer from an earlier call dangles. A test that calls NewForm twice must use only the second
  // result.
  TMeth_Import_MeasurementData* NewForm(TMethodIdent AIdent = CWT_ImportMeasurementData) {
    Form = TForm(new TMeth_Import_MeasurementData, [](TMeth_Import_MeasurementData* f) {
      f->Finalize();
      delete f;
    });
    // The ident has to be in place before a node is loaded, because it takes part in choosing the
    // mode: the same object query gives the update mode with CWT_ImportGeneralData and the samples
    // mode with CWT_ImportMeasurementData.
    Form->MIdent = AIdent;
    Form->Initialize();
    return Form.get();
  }
  TGClass_Database* DB() { return LiveNode()->Database(); }
  // The data type SDM (date, name, CL number, BEM text) for measuring points of type PRB.
  void DataType(bool AWithInvType = true) {
    LiveNode()->TreeViewUI_ExpandNode(false);
    TGClass_MeasurementDescription* d = DB()->MeasurementDescription();
    TGClass_MeasurementDataType* t = d->DataTypes()->AddDataType(QStringLiteral("SDM"));
    TGClass_MeasurementParameterGroup* g = t->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    // The parameter ids run on from 12, so CL gets 12 and BEM 13.
    // HundredFieldsKeepTheDefaultColumnWidths adds its own parameters from 100 upwards and so does
    // not collide with them.
    int id = 12;
    for (const auto& [name, type] : {std::pair{"CL", "N"}, std::pair{"BEM", "C"}}) {
      auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
      f->SetField_Name(QLatin1String(name));
      f->SetField_Type(QLatin1String(type));
      // The pairs hold plain character pointers, so comparing with a literal directly would
      // compare addresses. Through std::string_view the text is compared. CL becomes a number of
      // length 10 with 3 decimals, BEM a text of length 20.
      f->SetField_Len(type == std::string_view("C") ? 20 : 10);
      if (type == std::string_view("N")) f->SetField_Dec(3);
      f->SetField_Grp(QStringLiteral("G01"));
      f->SetParam_ID(id++);
      f->Field_LongLocalizeStrings()->SetupNew(QLatin1String(name));
    }
    // Runs after the fields are complete, so that the structures are checked against the whole
    // parameter group. Whoever adds parameters later has to call it again, as the test with a
    // hundred fields does.
    DB()->MEASUREMENTS_CheckDataTypeStructures(*t);
    // Links the data type to the type of the points. With AWithInvType false the data type SDM
    // exists, but PRB does not offer it, which is the state the refusal test needs for message
    // 6137.
    if (AWithInvType) d->InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg)->AddDataType(QStringLiteral("SDM"));
  }
  // A measurement query of P00001 that ran with the points AIds.
  TQOMDB_MesQuery* MesQuery(const QStringList& AIds) {
    TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
    // A project that cannot be opened gives a null node. The callers check the result, so the test
    // fails at that point and not on a null pointer further down.
    if (!project) return nullptr;
    TQOMDB_MesPoints* folder = project->GetMesPointsNode();
    auto query = TGClass_GQQuery::CreateRoot();
    query->SetQueryResultType(gqqrt_mes);
    query->SetQueryType(gqgqt_User);
    auto def = TGClass_PrjDefItem::CreateRoot();
    def->SetObj_Ident(7);
    def->SetObj_Desc(QStringLiteral("MESQUERY"));
    def->SetObj_Name(QStringLiteral("Levels"));
    def->InitializeQuery(query.get());
    def->Obj_Free = true;
    // From here on the query is reached through the definition, because the definition is what
    // goes into the tree. The result objects below must be on the query it holds, or the node
    // would have no points.
    auto* q = QuarloDynCast<TGClass_GQQuery>(def->Obj_Data());
    auto params = TGClass_ProjectParams::CreateRoot();
    params->SetPrjID(QStringLiteral("P00001"));
    q->QueryResult()->CheckAddProject(params.get());
    for (const QString& id : AIds) {
      auto* o = AddItemOf<TGClass_GQResultObject>(q->QueryResult()->Objects());
      o->SetObjectType(tmofot_mespoint);
      o->SetObjectIdent(id);
      // Four characters from position 6 of the ident are the running number of the point:
      // "P000010001PRB001" gives "Well 0001".
      o->SetVisName(QStringLiteral("Well ") + id.mid(6, 4));
    }
    q->QueryConfig()->ConfigQOM()->SetDetailsForChildsNodes(false);
    // The query is not run. Its result objects were filled in above, so the flag and the record
    // count are set by hand to describe a query that has run; RecCnt has to agree with the number
    // of objects.
    q->Executed = true;
    q->RecCnt = AIds.size();
    // release() gives up ownership of the definition to the folder's new node. The local pointer
    // def is null from here on, so later changes have to go through the node.
    TQOMDB_MesQuery* node = folder->AddMesQueryKnoten(def.release(), -1);
    node->TreeViewUI_ExpandNode(false);
    return node;
  }
  // Opening for writing only truncates, so a second call with the same name replaces the file. The
  // file object closes at the end of the function, so the bytes are on disk before the caller
  // hands the path to the form. A failed open is reported as a test failure, but the path is
  // returned all the same.
  QString WriteSource(const char* AName, const QByteArray& ABytes) {
    const QString path = FFolder.filePath(QLatin1String(AName));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    return path;
  }
  // The form on a query of both points with the CSV rows read (separator ";").
  TMeth_Import_MeasurementData* FormWithRows(const QByteArray& ARows) {
    // Each row in ARows needs four fields separated by semicolons and a line end, since the header
    // with WELL, DATE, CL and REMARK is put in front here. A null result means the query could not
    // be made or the form refused it; tests assert on that before using the form.
    ShowTree();
    DataType();
    TQOMDB_MesQuery* q = MesQuery({P1, P2});
    if (!q) return nullptr;
    // Kept for tests that look at the point nodes after the import, since the caller gets only the
    // form back.
    FQuery = q;
    TMeth_Import_MeasurementData* f = NewForm();
    if (!f->LoadQOMClass(q)) return nullptr;
    // The dates of the file, whatever the locale's order.
    f->ImportFilePreview()->EDDateFormat->setText(QStringLiteral("DD.MM.YYYY"));
    f->ImportFilePreview()->SetImportFile(WriteSource("values.csv", "WELL;DATE;CL;REMARK\n" + ARows));
    // For a CSV file the separator takes the place of the table name. The rows are read once it is
    // chosen, so this must follow SetImportFile.
    f->ImportFilePreview()->SetImportTable(QStringLiteral(";"));
    return f;
  }
  // The measurement query the last FormWithRows loaded.
  TQOMDB_MesQuery* FQuery = nullptr;
  // Reads the first column of the top-level entries in their shown order, so a comparison with a
  // list also checks the sorting.
  static QStringList Texts(const QTreeWidget& AList) {
    QStringList out;
    for (int i = 0; i < AList.topLevelItemCount(); ++i) out << AList.topLevelItem(i)->text(0);
    return out;
  }
  // The entry of that text, or of that measuring point.
  static QTreeWidgetItem* Item(const QTreeWidget& AList, const QString& AText) {
    for (int i = 0; i < AList.topLevelItemCount(); ++i)
      if (AList.topLevelItem(i)->text(0) == AText || AList.topLevelItem(i)->data(0, Qt::UserRole).toString() == AText)
        return AList.topLevelItem(i);
    // Null means that no entry matches by text or by ident. Tests also use this as proof that a
    // linked entry has left its list.
    return nullptr;
  }
  // Links both points (B 1, B 2) and the parameters date and CL.
  void LinkAll(TMeth_Import_MeasurementData& AForm) {
    // Showing the page comes first, as it fills the two lists. Linking takes entries out of both,
    // so each item is looked up right before its own link and no item pointer is kept across a
    // link. When the file has only "B 1" in its rows, the lookup of "B 2" gives null and that null
    // is passed on.
    AForm.ShowPage(TMeth_Import_MeasurementData::ipMesPointLink);
    AForm.MesPointLink_Link(Item(*AForm.FMesPointListDB, P1), Item(*AForm.FMesPointListData, QStringLiteral("B 1")));
    AForm.MesPointLink_Link(Item(*AForm.FMesPointListDB, P2), Item(*AForm.FMesPointListData, QStringLiteral("B 2")));
    AForm.ShowPage(TMeth_Import_MeasurementData::ipParameterLink);
    // The parameter list shows the long name in its first column and the field name in its second,
    // so Item() does not serve here and the loop compares text(1). SMPDATE is not among the fields
    // DataType adds; the form offers it beside them.
    for (const auto& [field, column] : {std::pair{"SMPDATE", "DATE"}, std::pair{"CL", "CL"}}) {
      QTreeWidgetItem* db = nullptr;
      for (int i = 0; i < AForm.FParameterListDB->topLevelItemCount(); ++i)
        if (AForm.FParameterListDB->topLevelItem(i)->text(1) == QLatin1String(field)) db = AForm.FParameterListDB->topLevelItem(i);
      AForm.ParameterLink_Link(db, Item(*AForm.FParameterListData, QLatin1String(column)));
    }
  }
  int MesRows() {
    // Counts the registry rows of all points. An empty result list reads as 0, since value(0) then
    // gives an empty string.
    return Values(*DB(), QStringLiteral("SELECT COUNT(*) FROM QUARLO_MES_MESREG")).value(0).toInt();
  }
  std::unique_ptr<TImportDialogs> Dialogs;
  // The deleter is a function pointer, and a unique_ptr of that kind cannot be default
  // constructed. The empty form therefore gets a lambda that does nothing; NewForm brings the real
  // one along.
  TForm Form{nullptr, [](TMeth_Import_MeasurementData*) {}};
};

// One row for each of the two points that LinkAll links. The values 12.5 and 3 differ from each
// other, so a test can tell from the stored number which row it came from.
const QByteArray TwoRows = "B 1;31.12.2020;12.5;a\nB 2;01.01.2021;3;b\n";
}  // namespace

TEST_P(MesImportForm, NodesOfOtherKindsAndDatabasesWithoutDataTypesAreRefused) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  // A project: refused without a message.
  EXPECT_FALSE(NewForm()->LoadQOMClass(project));
  // The project is of a kind the form does not handle at all, so it only returns false. The node
  // kinds below are handled, and each of their refusals tells the user why.
  EXPECT_TRUE(Dialogs->Asked.isEmpty());
  // Mode 1 without any data type: 5160, no page.
  TQOMDB_MesQuery* q = MesQuery({P1});
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(NewForm()->LoadQOMClass(q));
  // Asked is not cleared within this test, so the sizes 1, 2 and 3 show that each refusal adds
  // exactly one message.
  ASSERT_EQ(Dialogs->Asked.size(), 1);
  // simplified() folds line breaks and repeated blanks into single blanks, so the comparison does
  // not depend on how the message is wrapped.
  EXPECT_EQ(Dialogs->Asked[0].Text.simplified(), ResStr(5160).simplified());
  EXPECT_EQ(Dialogs->Asked[0].Caption, ResStr(7125));
  // Points whose investigation type has no measurement data type: the node names its
  // investigation type, which offers no data type to import (6137).
  DataType(false);
  EXPECT_FALSE(NewForm()->LoadQOMClass(q));
  ASSERT_EQ(Dialogs->Asked.size(), 2);
  EXPECT_TRUE(Dialogs->AskedText(ResStr(6137)));
  // A query without points names no investigation type: 8889 and 8890.
  TQOMDB_MesQuery* none = MesQuery({});
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(NewForm()->LoadQOMClass(none));
  ASSERT_EQ(Dialogs->Asked.size(), 3);
  EXPECT_TRUE(Dialogs->AskedText(ResStr(8889) + u'\n' + ResStr(8890)));
}

TEST_P(MesImportForm, AQueryShowsFourPagesAndOnePointHidesTheLinkPage) {
  ShowTree();
  DataType();
  TQOMDB_MesQuery* q = MesQuery({P1, P2});
  ASSERT_NE(q, nullptr);
  TMeth_Import_MeasurementData* f = NewForm();
  ASSERT_TRUE(f->LoadQOMClass(q));
  EXPECT_EQ(f->ImportMode(), GMesImportMesData_MesData);
  EXPECT_EQ(f->VisiblePage(), TMeth_Import_MeasurementData::ipDataSource);
  EXPECT_FALSE(f->TB_MesPointLink->isHidden());
  // Nobody chooses SDM here. The form gets it from the investigation type PRB of the points, to
  // which DataType added it.
  EXPECT_EQ(f->CBDataObjectType->currentData().toString(), QStringLiteral("SDM"));
  // The help topic depends on the page and on the mode: 8818 is the data source page of a
  // measurement import, 8821 its execution page, while the update mode starts at 10893.
  EXPECT_EQ(f->GetHelpID(), 8818);
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  EXPECT_EQ(f->GetHelpID(), 8821);
  // The form's measuring-point dictionary lives as long as the form.
  ASSERT_NE(DictionaryRegistrationRoot(), nullptr);
  EXPECT_NE(DictionaryRegistrationRoot()->GetDictionaryByDescriptor(MesPointDictionaryDesc), nullptr);
  // Ends the form through Finalize and delete, so f must not be used below. The query node q
  // belongs to the tree and stays valid.
  Form.reset();
  EXPECT_EQ(DictionaryRegistrationRoot()->GetDictionaryByDescriptor(MesPointDictionaryDesc), nullptr);
  TQOMDB_MesPoint* point = q->GetMesPointNode(P2);
  ASSERT_NE(point, nullptr);
  // The points the import fills: the query's result objects, or the one point.
  QStringList names;
  q->MESImport_GetInvIDList(names);
  // Each line is the ident, a tab and the visible name the query gave the point, for instance
  // "P000010001PRB001", a tab and "Well 0001". The order is that of the result objects.
  EXPECT_EQ(names, QStringList({P1 + QStringLiteral("\tWell ") + P1.mid(6, 4), P2 + QStringLiteral("\tWell ") + P2.mid(6, 4)}));
  names.clear();
  point->MESImport_GetInvIDList(names);
  // A single point gives one line of the same shape, but with the node's own class name, since no
  // query result gives it a visible name here.
  EXPECT_EQ(names, QStringList({P2 + u'\t' + point->GetUserClassName()}));
  TMeth_Import_MeasurementData* one = NewForm();
  ASSERT_TRUE(one->LoadQOMClass(point));
  EXPECT_TRUE(one->TB_MesPointLink->isHidden());
  // With one point there is nothing to link, so the page button is hidden and the point itself is
  // kept as the destination of every row.
  EXPECT_EQ(one->MesImport()->DestinationMesPoint(), P2);
}

TEST_P(MesImportForm, AnObjectQueryRunsTheUpdateModeOnlyWithTheGeneralDataIdent) {
  ShowTree();
  LiveNode()->TreeViewUI_ExpandNode(false);
  BoreholeType();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TMeth_Import_MeasurementData* update = NewForm(CWT_ImportGeneralData);
  ASSERT_TRUE(update->LoadQOMClass(all));
  EXPECT_EQ(update->ImportMode(), GMesImportGenData_UpdateObjects);
  EXPECT_EQ(update->windowTitle(), ResStr(4034));
  EXPECT_EQ(update->GetHelpID(), 10893);
  // The form has not been shown, so isVisible() would be false for every child. isVisibleTo()
  // tells whether the child would show along with its form, which is what the mode decides.
  EXPECT_FALSE(update->CBDataObjectType->isVisibleTo(update));
  // The parameter page names its two lists in its help.
  update->TB_ParameterLink->click();
  EXPECT_EQ(update->VisiblePage(), TMeth_Import_MeasurementData::ipParameterLink);
  EXPECT_EQ(update->LBHelp->text(), ResStrFmt(8892, {ResStr(1982), ResStr(3141)}));
  // Another ident: the samples mode, refused here (the type has no sample table).
  TMeth_Import_MeasurementData* samples = NewForm(CWT_ImportMeasurementData);
  EXPECT_FALSE(samples->LoadQOMClass(all));
  // The mode is already set when the load is refused, so it can be checked although LoadQOMClass
  // returned false.
  EXPECT_EQ(samples->ImportMode(), GMesImportMesData_Samples);
  EXPECT_TRUE(Dialogs->AskedText(ResStr(8979) + u'\n' + ResStr(8980)));
}

TEST_P(MesImportForm, TheDataSourceButtonOpensTheDialogOnlyWithoutRows) {
  ShowTree();
  DataType();
  TMeth_Import_MeasurementData* f = NewForm();
  ASSERT_TRUE(f->LoadQOMClass(MesQuery({P1, P2})));
  // No answer is prepared yet, so the dialog counts as opened but gives no file. The form stays
  // without rows, and the next click therefore opens the dialog again.
  f->TB_ClassClick(f->Btn_DataSource);
  EXPECT_EQ(Dialogs->Opened, 1);
  Dialogs->OpenAnswer = WriteSource("values.csv", "WELL;DATE;CL;REMARK\n" + TwoRows);
  f->TB_ClassClick(f->Btn_DataSource);
  EXPECT_EQ(Dialogs->Opened, 2);
  // The file alone gives no rows; the separator has to be chosen before HasRows() can be true.
  f->ImportFilePreview()->SetImportTable(QStringLiteral(";"));
  ASSERT_TRUE(f->HasRows());
  EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("values.csv")));
  // The link column defaults to the first column; the source values are known.
  EXPECT_EQ(f->MesImport()->MesPointLink()->LinkField(), QStringLiteral("WELL"));
  // The link column WELL holds "B 1" and "B 2", so there are two source values to link.
  EXPECT_EQ(f->MesImport()->MesPointLink()->DataSourceItems.Count(), 2);
  // Now the form has rows, and the same button only leads to the data source page. The count stays
  // at 2, so a file already read is not put at risk by a second dialog.
  f->TB_ClassClick(f->Btn_DataSource);
  EXPECT_EQ(Dialogs->Opened, 2);
  EXPECT_EQ(f->VisiblePage(), TMeth_Import_MeasurementData::ipDataSource);
}

TEST_P(MesImportForm, TheMeasuringPointListsLinkByDropAndRemoveAllBringsThemBack) {
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  f->ShowPage(TMeth_Import_MeasurementData::ipMesPointLink);
  ASSERT_EQ(f->FMesPointListDB->topLevelItemCount(), 2);
  ASSERT_EQ(Texts(*f->FMesPointListData), QStringList({"B 1", "B 2"}));
  // A drop is refused from the same list and on empty space.
  EXPECT_FALSE(f->FMesPointListDB->CanDrop(f->FMesPointListDB, f->FMesPointListDB->topLevelItem(0)));
  EXPECT_FALSE(f->FMesPointListDB->CanDrop(f->FMesPointListData, nullptr));
  EXPECT_TRUE(f->FMesPointListDB->CanDrop(f->FMesPointListData, f->FMesPointListDB->topLevelItem(0)));
  // Dropping "B 1" on the first point links them.
  f->FMesPointListData->setCurrentItem(Item(*f->FMesPointListData, QStringLiteral("B 1")));
  f->FMesPointListDB->Dropped(f->FMesPointListData, Item(*f->FMesPointListDB, P1));
  EXPECT_EQ(f->MesImport()->MesPointLink()->GetINVID(QStringLiteral("B 1")), P1);
  f->MesPointLink_Link(Item(*f->FMesPointListDB, P2), Item(*f->FMesPointListData, QStringLiteral("B 2")));
  // Both sides of a link leave their lists, so with two links over two points and two source
  // values both lists are empty and only removing links can fill them again.
  EXPECT_EQ(f->FMesPointListDB->topLevelItemCount(), 0);
  EXPECT_EQ(f->FMesPointListData->topLevelItemCount(), 0);
  EXPECT_TRUE(f->BTMesPointDeleteAll->isEnabled());
  f->resize(949, 650);
  SaveTestPicture(*f, QStringLiteral("methods_import_mespointlink"));
  // Removing all links has to bring both sides back, which is why the counts of both lists return
  // to 2.
  f->MesPointLink_DeleteAll();
  EXPECT_EQ(f->FMesPointListDB->topLevelItemCount(), 2);
  EXPECT_EQ(f->FMesPointListData->topLevelItemCount(), 2);
  // A search of blanks shows everything; a text filters without letter case.
  f->EDMesPointDataSearch->setText(QStringLiteral("   "));
  EXPECT_EQ(f->FMesPointListData->topLevelItemCount(), 2);
  f->EDMesPointDataSearch->setText(QStringLiteral("b 2"));
  EXPECT_EQ(Texts(*f->FMesPointListData), QStringList({"B 2"}));
}

TEST_P(MesImportForm, LinksFromAnIniKeepALinkColumnTheSourceLacks) {
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  f->ShowPage(TMeth_Import_MeasurementData::ipMesPointLink);
  // In this format LINKFIELD names the link column and the other lines read ident=source value.
  // The CSV file has no column NOSUCHCOLUMN, so the column in use, WELL, must survive the reading,
  // both in the import object and in the combo box.
  const QString ini = WriteSource("links.ini", "[Import measure links]\nLINKFIELD=NOSUCHCOLUMN\n" + P1.toLatin1() + "=B 1\n");
  f->MesPointLink_ImportFile(ini);
  EXPECT_EQ(f->MesImport()->MesPointLink()->LinkField(), QStringLiteral("WELL"));
  EXPECT_EQ(f->CBMesPointLinkField->currentText(), QStringLiteral("WELL"));
}

// Parameter links read from an ini file keep their factors ("factor*column"), and a link to a
// column the source lacks is kept as an invalid link.
TEST_P(MesImportForm, ParameterLinksFromAnIniKeepTheirFactorsAndTheirColumns) {
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  f->ShowPage(TMeth_Import_MeasurementData::ipParameterLink);
  // Covers three cases at once: "2*CL" splits into the factor 2 and the column CL, "REMARK" is a
  // column without a factor, and NOSUCH is a column the CSV file does not have.
  const QString ini = WriteSource("parameters.ini", "[Import parameter links]\nCL=2*CL\nBEM=REMARK\nSMPDATE=NOSUCH\n");
  f->ParameterLink_ImportFile(ini);
  TGClass_GMesImportParameterLink* link = f->MesImport()->ParameterLink();
  QMap<QString, QString> columns, factors;
  QMap<QString, bool> valid;
  // The parts of a link are read by number: 1 is the field name of the parameter, 2 the source
  // column and 4 the factor. Collecting them by field name makes the checks independent of the
  // order of the links.
  for (int i = 0; i < link->LinkCount(); ++i) {
    columns[link->LinkValue(i, 1)] = link->LinkValue(i, 2);
    factors[link->LinkValue(i, 1)] = link->LinkValue(i, 4);
    valid[link->LinkValue(i, 1)] = link->IsValidLink(*link->LinkItems()->GetRecord(i));
  }
  EXPECT_EQ(link->LinkCount(), 3);
  EXPECT_EQ(columns.value(QStringLiteral("CL")), QStringLiteral("CL"));
  EXPECT_EQ(factors.value(QStringLiteral("CL")), QStringLiteral("2"));
  EXPECT_EQ(columns.value(QStringLiteral("BEM")), QStringLiteral("REMARK"));
  EXPECT_EQ(columns.value(QStringLiteral("SMPDATE")), QStringLiteral("NOSUCH"));
  EXPECT_TRUE(valid.value(QStringLiteral("CL")));
  EXPECT_FALSE(valid.value(QStringLiteral("SMPDATE")));
  // The link of SMPDATE to NOSUCH is kept, and this button is the way to get rid of it, so it must
  // be enabled as soon as one link is invalid.
  EXPECT_TRUE(f->BTParameterDeleteInvalid->isEnabled());
  // The linked parameters and columns leave their lists.
  EXPECT_EQ(Item(*f->FParameterListData, QStringLiteral("CL")), nullptr);
  EXPECT_EQ(Item(*f->FParameterListData, QStringLiteral("REMARK")), nullptr);
}

// The parameter link grid shows its rows ascending by the parameter's long name, whatever
// order the links were made in.
TEST_P(MesImportForm, TheParameterLinksShowSortedByTheParameterName) {
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  f->ShowPage(TMeth_Import_MeasurementData::ipParameterLink);
  // The order of the lines is chosen so that the links are not made in the order of their names;
  // the assertion before the last check makes sure of it.
  f->ParameterLink_ImportFile(WriteSource("order.ini", "[Import parameter links]\nSMPDATE=NOSUCH\nCL=CL\nBEM=REMARK\n"));
  TGClass_GMesImportParameterLink* links = f->MesImport()->ParameterLink();
  ASSERT_EQ(links->LinkCount(), 3);
  ASSERT_NE(f->FParameterLinks, nullptr);
  TQuarloCxTableView* view = f->FParameterLinks->QuarloRootLevelView();
  TQuarloCxDataSource* data = view->QuarloCxDataSource();
  QStringList made, shown;
  for (int r = 0; r < links->LinkCount(); ++r) made << links->LinkValue(r, 0);
  // Sorting moves rows only on the screen, and the records keep their places. logicalIndex(p)
  // turns the shown position p into the row of the data source, so reading by position gives the
  // order the user sees.
  const QHeaderView* rows = view->MainView()->verticalHeader();
  for (int p = 0; p < rows->count(); ++p)
    shown << data->GetDisplayText(data->GetRecordHandle(rows->logicalIndex(p)), 0);
  QStringList sorted = made;
  // The comparison ignores letter case, as the grid is expected to do. A plain comparison would
  // put all capitals before the small letters.
  std::sort(sorted.begin(), sorted.end(), [](const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) < 0;
  });
  ASSERT_NE(made, sorted);  // made out of order, so the grid has something to sort
  EXPECT_EQ(shown, sorted);
}

TEST_P(MesImportForm, ANewParameterLinkHasTheFactorOne) {
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  TGClass_GMesImportParameterLink* link = f->MesImport()->ParameterLink();
  ASSERT_EQ(link->LinkCount(), 2);
  // The number parameter's link has the factor 1 (a date has no factor).
  for (int i = 0; i < link->LinkCount(); ++i)
    if (link->LinkValue(i, 1) == QStringLiteral("CL")) { EXPECT_EQ(link->LinkValue(i, 4), QStringLiteral("1")); }
  // The factor cell of a parameter without unit conversion is drawn black, not italic.
  QColor back = Qt::white, text;
  QFont font;
  // Column 4 is the factor. The text colour goes in unset and the font upright, so the black must
  // come from the call, and an italic font would too.
  f->ParameterLink_CellDrawOptions(link->LinkItems()->GetRecord(0), 4, back, text, font);
  EXPECT_EQ(text, QColor(Qt::black));
  EXPECT_FALSE(font.italic());
  f->resize(949, 650);
  SaveTestPicture(*f, QStringLiteral("methods_import_parameterlink"));
}

// The execution preview shows each value as the import writes it, not rounded to the
// parameter's three decimals.
TEST_P(MesImportForm, TheExecutionPreviewShowsTheValuesUnrounded) {
  // The value has five decimals while the parameter CL is defined with three, so rounding would be
  // seen. There is just one row, and its point is "B 1".
  TMeth_Import_MeasurementData* f = FormWithRows("B 1;31.12.2020;12.34567;a\n");
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  ASSERT_NE(f->FExecutePreview, nullptr);
  TQuarloCxTableView* view = f->FExecutePreview->QuarloRootLevelView();
  TQuarloCxDataSource* source = view->QuarloCxDataSource();
  // There are two numberings: the index of the field in the import data and the column in the
  // grid. ColumnOfField translates the first into the second, and both can be negative when
  // nothing is found, so both are checked before use.
  const int cl = f->MesImport()->ImportData->FindFieldIndex(QStringLiteral("CL"));
  ASSERT_GE(cl, 0);
  ASSERT_GE(source->ColumnOfField(cl), 0);
  QString shown = source->data(source->index(0, source->ColumnOfField(cl)), Qt::DisplayRole).toString();
  // Only the digits are kept, so the decimal sign of the locale does not matter. 12.34567 leaves
  // "1234567"; rounded to three decimals it would be 12.346 and leave "12346".
  shown.remove(QRegularExpression(QStringLiteral("[^0-9]")));
  EXPECT_EQ(shown, QStringLiteral("1234567"));
  // The extended text of a value (here its comment) is marked and is the corner's hint.
  TMEMClass_MesValueExtension* ext = f->MesImport()->ImportData->GetRecord(0)->GetValueExtWrite(cl);
  ASSERT_NE(ext, nullptr);
  ext->SetMesComment(QStringLiteral("inserted"));
  const int column = source->ColumnOfField(cl);
  EXPECT_TRUE(view->CellLook(0, column, false, QFont()).CommentMarker);
  // The cell is 80 by 20 pixels and the point (78, 2) lies in its upper right corner, where the
  // marker sits. The hint depends on the position, so a point elsewhere would not prove the same.
  EXPECT_TRUE(view->CellHint(0, column, QPoint(78, 2), QRect(0, 0, 80, 20)).contains(QStringLiteral("inserted")));
}

TEST_P(MesImportForm, RowsThatAreAllNotPlausibleCannotBeImported) {
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  TGClass_Table* data = f->MesImport()->ImportData.get();
  ASSERT_TRUE(data);
  ASSERT_EQ(data->RecordCount(), 2);
  for (int i = 0; i < data->RecordCount(); ++i)
    QuarloDynCast<TGClass_GMesImportRecordInfo>(data->GetRecord(i)->RecordClassData())->SetRecordState(gmirs_NotPlausible);
  // Setting the record states by hand does not count the records again. Both counters are set to 0
  // as well, so that the form sees the same picture in the records and in the totals.
  f->MesImport()->CountNewRecords = f->MesImport()->CountUpdateRecords = 0;
  QColor back, text;
  f->Execute_CellDrawOptions(data->GetRecord(1), 1, back, text);
  EXPECT_EQ(back, QColor(0xC0, 0x50, 0x4D));
  EXPECT_EQ(text, QColor(Qt::white));
  // Earlier steps may have asked something. Clearing the record makes the size of 1 below count
  // only the message of this click.
  Dialogs->Asked.clear();
  f->Execute_ExecuteNowClick();
  ASSERT_EQ(Dialogs->Asked.size(), 1);
  EXPECT_EQ(Dialogs->Asked[0].Text.simplified(), QStringLiteral("There are no data records that can be imported."));
  // The message alone does not prove that nothing was written, so the registry is counted too.
  EXPECT_EQ(MesRows(), 0);
}

TEST_P(MesImportForm, TheExecutionPageFollowsTheRecordOptionsAndTheFilter) {
  // The first row is whole, the second has no date, and the third names the point "B 9", for which
  // LinkAll makes no link. That gives the filter rows of different states to choose from.
  TMeth_Import_MeasurementData* f = FormWithRows("B 1;31.12.2020;12.5;a\nB 2;;3;b\nB 9;01.01.2021;4;c\n");
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  // UpdateRecords is off: the search field, the radio buttons and the override text are off.
  for (QWidget* w : std::initializer_list<QWidget*>{f->LBSearchField, f->CBSearchField, f->RBUpdateFull, f->RBUpdatePart,
                                                    f->RBIgnore, f->LBEL_Override})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // click() and not setChecked(), so that the signal a user's click sends is sent as well and the
  // option reaches the import object.
  f->CBUpdateRecords->click();
  EXPECT_TRUE(f->MesImport()->Records()->UpdateRecords());
  EXPECT_TRUE(f->RBUpdateFull->isEnabled());
  // Filter 6: the rows with missing information only; 0: all again.
  TGClass_Table* data = f->MesImport()->ImportData.get();
  ASSERT_TRUE(data);
  const int valState = data->FindFieldIndex(QStringLiteral("MIMPRECVALSTATE"));
  int missing = 0;
  // The comparison gives 0 or 1, so the sum is the number of rows whose state is "2". The expected
  // count comes from the data itself and not from a fixed number.
  for (int i = 0; i < data->RecordCount(); ++i) missing += data->GetRecord(i)->GetValue(valState) == QStringLiteral("2");
  ASSERT_NE(f->FExecutePreview, nullptr);
  // The filter works on this field although its column is hidden, so hiding the column must not
  // take the field out of the data.
  EXPECT_FALSE(f->FExecutePreview->QuarloRootLevelView()->IsColumnVisible(QStringLiteral("MIMPRECVALSTATE")));
  // Without this check the filter test would also pass with no such row, as 0 would equal 0.
  ASSERT_GT(missing, 0);
  f->CBPreviewFilter->setCurrentIndex(6);
  EXPECT_EQ(f->PreviewVisibleRows(), missing);
  f->CBPreviewFilter->setCurrentIndex(0);
  EXPECT_EQ(f->PreviewVisibleRows(), data->RecordCount());
  // A cancelled build clears the abort flag, so the next build runs whole.
  f->MesImport()->OnPreviewProgress = [f](int, int) { f->BTCancelPreview->click(); };
  // The progress callback presses Cancel from inside the build, which makes the abort happen at a
  // known place without a second thread. The flag has to be down when the call returns.
  f->BuildExecutePreview();
  EXPECT_FALSE(ActionCancelRequested);
  // The callback has to go before the next build, or that build would be cancelled as well.
  f->MesImport()->OnPreviewProgress = nullptr;
  f->BuildExecutePreview();
  // All three rows are in the preview again, also the one without a date and the one without a
  // linked point; the filter and the states sort them out, not the build.
  EXPECT_EQ(f->MesImport()->ImportData->RecordCount(), 3);
  f->resize(949, 650);
  SaveTestPicture(*f, QStringLiteral("methods_import_execute"));
}

TEST_P(MesImportForm, TheRecordOptionsButtonEditsThemInTheirDialogAndOKShowsThemOnThePage) {
  TMeth_Import_MeasurementData* f = FormWithRows("B 1;31.12.2020;12.5;a\n");
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  ASSERT_TRUE(f->SB_Work_RecordOptions->isEnabled());
  TGClass_GMesImportOptionsRecords* records = f->MesImport()->Records();
  // The starting value is read and not assumed. Both rounds set the opposite of it, so the test
  // holds for either default.
  const bool added = records->AddRecords();
  ASSERT_EQ(f->CBAddRecords->isChecked(), added);
  // The user changes the option in the dialog; Cancel brings the old value back, OK keeps it
  // and the page shows it.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    QString caption;
    QSize size;
    bool topPanel = true;
    // The runner captures the locals of this round by reference, so it must be removed again
    // before they go out of scope. The cast to a reference throws if any other dialog turns up.
    SetQuarloModalRunner([&](QDialog& d) -> int {
      auto& dialog = dynamic_cast<TDlg_TGProp&>(d);
      caption = dialog.windowTitle();
      size = dialog.size();
      topPanel = dialog.TopPanel->isVisibleTo(&dialog);
      if (ok) SaveTestPicture(dialog, QStringLiteral("methods_import_record_options"));
      // The change is made on the option object while the dialog is open. Cancel therefore has to
      // undo a change that has already been made, which a test that only closed the dialog would
      // not show.
      records->SetAddRecords(!added);
      (ok ? dialog.ButtonOK : dialog.ButtonCancel)->click();
      return dialog.result();
    });
    f->SB_Work_RecordOptions->click();
    SetQuarloModalRunner(nullptr);
    EXPECT_EQ(caption, QStringLiteral("Data record options"));
    // Asked for at 311 x 110; the dialog's layout keeps the height its controls need.
    EXPECT_EQ(size.width(), 311);
    EXPECT_GE(size.height(), 110);
    EXPECT_FALSE(topPanel) << "edit option 512 takes the top panel away";
    EXPECT_EQ(records->AddRecords(), ok ? !added : added);
    EXPECT_EQ(f->CBAddRecords->isChecked(), ok ? !added : added);
  }
}

TEST_P(MesImportForm, ACSVFileIsImportedFromTheTreeAndTheOptionsStayLocked) {
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  // The import takes over the date format entered in the preview. It has to arrive before the run,
  // because 31.12.2020 cannot be read with the month in front.
  EXPECT_EQ(f->MesImport()->DataSource()->DateFormat(), QStringLiteral("DD.MM.YYYY"));
  EXPECT_EQ(f->MesImport()->CountNewRecords, 2);
  // The points' measurement marks, stale before the import.
  TQOMDB_MesQuery* query = FQuery;
  ASSERT_NE(query, nullptr);
  query->TreeViewUI_ExpandNode(false);
  QList<TQOMDB_MesPoint*> points = query->ChildrenOf<TQOMDB_MesPoint>();
  ASSERT_EQ(points.size(), 2);
  // The marks are false before the run. Without this check the later true would not show that the
  // import brought them up to date.
  for (TQOMDB_MesPoint* p : points) EXPECT_FALSE(p->ObjectDetailsMeasurements());
  f->Execute_ExecuteNowClick();
  EXPECT_TRUE(Dialogs->AskedText(ResStr(8954)));
  EXPECT_EQ(MesRows(), 2);
  for (TQOMDB_MesPoint* p : points) {
    EXPECT_TRUE(p->ObjectDetailsMeasurements()) << p->INV_ID().toStdString();
    // The tree shows the point's image of now.
    auto* item = static_cast<QTreeWidgetItem*>(p->TreeViewUI_TreeNode());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(FView->ItemImage(item), p->GetImageIndex()) << p->INV_ID().toStdString();
  }
  EXPECT_EQ(Values(*DB(), QStringLiteral("SELECT INVID FROM QUARLO_MES_MESREG ORDER BY INVID")), QStringList({P1, P2}));
  const QStringList values = Values(*DB(), QStringLiteral("SELECT CL FROM QUARLO_MES_SDMTAB01 ORDER BY CL"));
  ASSERT_EQ(values.size(), 2);
  // The values come back ordered by number, so 3 from the row "B 2" is first and 12.5 from "B 1"
  // second.
  EXPECT_DOUBLE_EQ(values[0].toDouble(), 3.0);
  EXPECT_DOUBLE_EQ(values[1].toDouble(), 12.5);
  EXPECT_FALSE(f->PNExecuteProtocol->isHidden());
  EXPECT_FALSE(f->MemoProtocoll->toPlainText().isEmpty());
  // After a run the page shows the protocol of what was done, and the options stay disabled so
  // that they still match it. A second run needs the page to be entered again, which builds a new
  // preview.
  for (QWidget* w : std::initializer_list<QWidget*>{f->CBAddRecords, f->CBUpdateRecords, f->BTExecuteNow,
                                                    f->FOptionsValidationFrame->CBOptionsCutText})
    EXPECT_FALSE(w->isEnabled());
  f->resize(949, 650);
  SaveTestPicture(*f, QStringLiteral("methods_import_protocolpage"));
  // Entering the page again unlocks them.
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  EXPECT_TRUE(f->CBAddRecords->isEnabled());
}

TEST_P(MesImportForm, AParameterFileIsReadAsSuchAndItsErrorsKeepThePreview) {
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  const QString before = f->ImportFilePreview()->ImportFile();
  // The data type SDM exists, so only the import type is wrong and exactly one message is
  // expected.
  const QString ini = WriteSource("params.ini", "[Params]\nDatType=SDM\nImpType=NOSUCHTYPE\n");
  Dialogs->Asked.clear();
  f->LoadConfigFile(ini);
  ASSERT_EQ(Dialogs->Asked.size(), 1);
  EXPECT_EQ(Dialogs->Asked[0].DlgType, mtError);
  // The error must leave the open file and its separator as they were. Otherwise the user would
  // lose the source along with a bad parameter file.
  EXPECT_EQ(f->ImportFilePreview()->ImportFile(), before);
  EXPECT_EQ(f->ImportFilePreview()->ImportTable(), QStringLiteral(";"));
}

TEST_P(MesImportForm, ASavedConfigurationGivesOnlyThePartsChosen) {
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  Dialogs->SaveAnswer = FFolder.filePath(QStringLiteral("saved.icf"));
  f->BTSaveConfigClick();
  ASSERT_TRUE(QFile::exists(Dialogs->SaveAnswer));
  // The links are emptied in memory after saving, so links found after loading can only have come
  // from the file.
  f->MesImport()->ParameterLink()->LinkItems()->ClearRecords();
  f->MesImport()->MesPointLink()->LinkItems()->ClearRecords();
  // Stands in for the user in the configuration dialog. Three of the parts are unticked and the
  // parameter links stay ticked, hence 2 parameter links and 0 point links afterwards, although
  // the file holds both.
  LoadConfigDialogHook() = [](TDLG_GMesImport_LoadConfig& ADlg) {
    ADlg.CBDataSource->setChecked(false);
    ADlg.CBMespoint->setChecked(false);
    ADlg.CBExecute->setChecked(false);
    return int(QDialog::Accepted);
  };
  f->LoadConfigFile(Dialogs->SaveAnswer);
  EXPECT_EQ(f->MesImport()->ParameterLink()->LinkCount(), 2);
  EXPECT_EQ(f->MesImport()->MesPointLink()->LinkCount(), 0);
}

// Loaded measuring-point links keep the link column they were saved with, also one the open
// source lacks: their values name rows of that column, never of the column chosen before.
TEST_P(MesImportForm, LoadedMesPointLinksKeepTheirLinkColumn) {
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  TGClass_GMesImportMesPointLink* link = f->MesImport()->MesPointLink();
  ASSERT_EQ(link->LinkField(), QStringLiteral("WELL"));
  // Gives the file a link column that the CSV source does not have. The two links made by LinkAll
  // are saved together with it.
  link->SetLinkField(QStringLiteral("BOREHOLE"));
  Dialogs->SaveAnswer = FFolder.filePath(QStringLiteral("otherlinks.icf"));
  f->BTSaveConfigClick();
  ASSERT_TRUE(QFile::exists(Dialogs->SaveAnswer));
  link->SetLinkField(QStringLiteral("WELL"));
  // Back on the column WELL the source values are collected again. The check that there are some
  // makes the later count of 0 mean something.
  link->SetupDataSourceItems(f->ImportFilePreview()->ImportHelper()->ImportData());
  ASSERT_GT(link->DataSourceItems.Count(), 0);
  f->ShowPage(TMeth_Import_MeasurementData::ipMesPointLink);
  LoadConfigDialogHook() = [](TDLG_GMesImport_LoadConfig& ADlg) {
    ADlg.CBDataSource->setChecked(false);
    ADlg.CBParameter->setChecked(false);
    ADlg.CBExecute->setChecked(false);
    return int(QDialog::Accepted);
  };
  f->LoadConfigFile(Dialogs->SaveAnswer);
  EXPECT_EQ(link->LinkField(), QStringLiteral("BOREHOLE"));
  EXPECT_EQ(link->LinkCount(), 2);
  // The combo box offers only columns of the source, so a column from elsewhere leaves it without
  // a choice. The link object still holds the name, and with no such column there are no source
  // values to list.
  EXPECT_EQ(f->CBMesPointLinkField->currentIndex(), -1);
  EXPECT_EQ(link->DataSourceItems.Count(), 0);
  EXPECT_EQ(f->FMesPointListData->topLevelItemCount(), 0);
}

TEST_P(MesImportForm, AWorkbookOpensInTheBackgroundWhileThePanelsWait) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the open does not depend on the server";
  QTemporaryDir dir;
  QProcess p;
  // The workbook is made by a script for this run, in a directory that is removed with the test.
  // The time limit of two minutes and the exit code are checked together, and the error output of
  // the script goes into the failure text.
  p.start(QStringLiteral("/usr/bin/python3"), {FixturePath(QStringLiteral("exchange/import/make_sources.py")), dir.path()});
  ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
  ShowTree();
  DataType();
  TMeth_Import_MeasurementData* f = NewForm();
  ASSERT_TRUE(f->LoadQOMClass(MesQuery({P1, P2})));
  f->ImportFilePreview()->SetImportFile(dir.filePath(QStringLiteral("sources.xlsx")));
  // Asked once, right after the call and before any event is handled. The panels can only be
  // checked as disabled while the open is running, so the answer is kept and judged at the end.
  const bool opening = f->ImportFilePreview()->ImportHelper()->IsOpening();
  if (opening) {
    EXPECT_FALSE(f->PNTop->isEnabled());
    EXPECT_FALSE(f->PNSplit->isEnabled());
    EXPECT_FALSE(f->PNBottom->isEnabled());
  }
  QElapsedTimer t;
  t.start();
  // The end of the open is handled on this thread, so events have to be processed while waiting; a
  // plain sleep would not let it finish. After 60 seconds the loop gives up and the assertion
  // below fails.
  while (f->ImportFilePreview()->ImportHelper()->IsOpening() && t.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_FALSE(f->ImportFilePreview()->ImportHelper()->IsOpening());
  EXPECT_TRUE(opening);  // a workbook is never read on the UI thread
  EXPECT_TRUE(f->PNTop->isEnabled());
  EXPECT_TRUE(f->PNSplit->isEnabled());
  EXPECT_TRUE(f->PNBottom->isEnabled());
  EXPECT_GE(f->ImportFilePreview()->TableList->findText(QStringLiteral("Values")), 0);
  f->resize(949, 650);
  SaveTestPicture(*f, QStringLiteral("methods_import_datasource"));
}

TEST_P(MesImportForm, TheHelpDemonstrationShowsEveryPageWithoutADatabase) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "no database is used";
  TMeth_Import_MeasurementData* f = NewForm();
  // The index is the mode counted from 0. The first four topics are the pages of a measurement
  // import, the last four the same pages for general data.
  const int ids[] = {8818, 8819, 8820, 8821, 10893, 10898, 10903, 10908};
  for (int mode = 0; mode < 8; ++mode) {
    f->SetHelpDemonstration(mode);
    EXPECT_EQ(f->GetHelpID(), ids[mode]) << mode;
    f->resize(949, 650);
    SaveTestPicture(*f, QStringLiteral("methods_import_help_%1").arg(mode));
  }
}

// The help pictures of the form's topics, made as the help makes them: the link pages show
// two sample links each, the execution page a preview of seven new records with a calculated,
// an empty-invalid and an invalid cell, and its legend; the page button of the pictured page
// is the one pressed. ImageMagick finds the preview's cell colours inside the grid.
TEST_P(MesImportForm, TheHelpPicturesShowFilledLinkGridsAndAPreview) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "no database is used";
  // Starts from an empty registry, so the class found below comes from RegisterMethodHelpForms and
  // not from an earlier test in the same process.
  ClearHelpControlRegistrations();
  RegisterMethodHelpForms();
  const THelpControlClass control = FindHelpControlClass(QStringLiteral("TMeth_Import_MeasurementData"));
  ASSERT_TRUE(control.IsForm());
  TG_QuarloHelpRoot root;
  ASSERT_TRUE(QDir().mkpath(TestPictureFolder()));
  const auto cell = [](TQuarloCxGrid* AGrid, int ARow, int AField) {
    TQuarloCxDataSource* data = AGrid->QuarloRootLevelView()->QuarloCxDataSource();
    // A row beyond the end gives "-" and not an access outside the data, so too few rows show up
    // as a readable difference.
    return ARow < data->RecordCount() ? data->GetDisplayText(data->GetRecordHandle(ARow), AField) : QStringLiteral("-");
  };
  const auto items = [](QTreeWidget* AList) {
    QStringList r;
    for (int i = 0; i < AList->topLevelItemCount(); ++i) r << AList->topLevelItem(i)->text(0);
    return r;
  };
  const int ids[] = {8818, 8819, 8820, 8821, 10893, 10898, 10903, 10908};
  // The help counts its modes from 1, unlike SetHelpDemonstration in the test above, so mode - 1
  // is the index into the tables here. Mode 7, for example, is general data (7 > 4) and page (7 -
  // 1) % 4 = 2, the parameter page.
  for (int mode = 1; mode <= 8; ++mode) {
    SCOPED_TRACE(QStringLiteral("help mode %1").arg(mode).toStdString());
    const bool gen = mode > 4;
    std::unique_ptr<TQuarloSubForm> made(control.Form(quint8(mode)));
    // Has to be set before the form is laid out, since it changes what the form shows. The form is
    // then grabbed without appearing on the screen.
    made->SetHelpCtrlClassMode(true);  // as the help does before its picture
    made->setAttribute(Qt::WA_DontShowOnScreen);
    made->ensurePolished();
    (void)made->grab();  // laid out as for the help's picture
    auto* f = qobject_cast<TMeth_Import_MeasurementData*>(made.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetHelpID(), ids[mode - 1]);
    const int page = (mode - 1) % 4;
    QToolButton* buttons[] = {f->Btn_DataSource, f->TB_MesPointLink, f->TB_ParameterLink, f->TB_Execute};
    // Checks all four buttons, not just the one of the page, so that a second pressed button is
    // noticed too.
    for (int b = 0; b < 4; ++b) EXPECT_EQ(buttons[b]->isChecked(), b == page) << b;
    EXPECT_EQ(f->CBMesPointLinkField->currentText(), QStringLiteral("MESPOINT"));
    EXPECT_EQ(f->CBDataObjectType->currentText(), ResStr(gen ? 2516 : 6420));
    // The page's help: the system's texts, joined by blanks, the lists named.
    const QStringList help[] = {
        {ResStr(8935), ResStr(8938), ResStr(8936), ResStr(8937)},
        {ResStr(20572)},
        {ResStr(20591), ResStrFmt(8892, {ResStr(6420), ResStr(3141)})},
        {ResStr(8971), ResStr(20593), ResStrFmt(8973, {ResStr(8930)})},
        {ResStr(20576)},
        {ResStr(6033), ResStr(20590)},
        {ResStr(20592), ResStrFmt(8892, {ResStr(2516), ResStr(3141)})},
        {ResStr(8971), ResStr(20593), ResStrFmt(8973, {ResStr(8930)})}};
    EXPECT_EQ(f->LBHelp->text(), help[mode - 1].join(u' '));
    EXPECT_EQ(f->MesImport()->MesPointLink()->LinkCount(), 2);
    EXPECT_EQ(f->MesImport()->ParameterLink()->LinkCount(), 2);
    // Stays empty except on the execution page, where it is set to the place of the preview grid
    // inside the form. The colour search at the end needs it.
    QRect grid;
    if (page == 1) {
      ASSERT_NE(f->FMesPointLinks, nullptr);
      EXPECT_EQ(f->FMesPointLinks->QuarloRootLevelView()->QuarloCxDataSource()->RecordCount(), 2);
      for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(cell(f->FMesPointLinks, r, 0), QStringLiteral("Quarlo %1").arg(r + 1));
        EXPECT_EQ(cell(f->FMesPointLinks, r, 1), QStringLiteral("Sample %1").arg(r + 1));
      }
      EXPECT_EQ(items(f->FMesPointListDB), QStringList{QStringLiteral("Quarlo 3")});
      // The general-data modes list the linked source values too.
      QStringList data{QStringLiteral("Sample 3"), QStringLiteral("Sample 4")};
      // "Sample 1" is already linked, yet it is expected at the top of the list in these modes; in
      // the measurement modes a linked value leaves the list.
      if (gen) data.prepend(QStringLiteral("Sample 1"));
      EXPECT_EQ(items(f->FMesPointListData), data);
    } else if (page == 2) {
      ASSERT_NE(f->FParameterLinks, nullptr);
      // Each row gives the long name, the field name, the source column, the unit and the factor.
      // The sixth entry is empty and not compared, as the loop stops after five columns.
      const char* rows[2][6] = {{"Parameter 1", "PAR 1", "ImportPar 1", "mg", "1", ""},
                                {"Parameter 2", "PAR 2", "ImportPar 2", "mg", "10", ""}};
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(cell(f->FParameterLinks, r, c), QLatin1String(rows[r][c])) << r << "," << c;
      ASSERT_EQ(f->FParameterListDB->topLevelItemCount(), 1);
      EXPECT_EQ(f->FParameterListDB->topLevelItem(0)->text(0), QStringLiteral("Parameter 3"));
      EXPECT_EQ(f->FParameterListDB->topLevelItem(0)->text(1), QStringLiteral("PAR 3"));
      EXPECT_EQ(items(f->FParameterListData), QStringList{QStringLiteral("ImportPar 3")});
    } else if (page == 3) {
      ASSERT_NE(f->FExecutePreview, nullptr);
      EXPECT_TRUE(f->CBShowLegend->isChecked());
      EXPECT_TRUE(f->PNExecuteLegend->isVisibleTo(f));
      // Asserted before the loop, because the checks below read fixed rows up to the seventh.
      ASSERT_EQ(f->PreviewVisibleRows(), 7);
      for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(cell(f->FExecutePreview, r, 3), QStringLiteral("P%1").arg(r + 1));
        EXPECT_EQ(cell(f->FExecutePreview, r, 6), QString::number(r + 1));
        // The sample values follow a formula: 8 in the first row and 68 in the seventh. The next
        // column falls from 121 to 109, except in the fifth row, where "Text" stands in a number
        // column to make the invalid cell.
        EXPECT_EQ(cell(f->FExecutePreview, r, 7), QString::number(10 * (r + 1) - 2));
        EXPECT_EQ(cell(f->FExecutePreview, r, 8), r == 4 ? QStringLiteral("Text") : QString::number(123 - 2 * (r + 1)));
      }
      EXPECT_EQ(f->MesImport()->CountNewRecords, 7);
      // The cell colours: new values green, the calculated one blue, the empty date and the
      // text in a number column red.
      TQuarloCxDataSource* data = f->FExecutePreview->QuarloRootLevelView()->QuarloCxDataSource();
      // Asks the form's own drawing callback for the background, so the expected colours are
      // checked without reading pixels. The picture is searched for the same colours further down.
      const auto colour = [&](int ARow, int AField) {
        QColor back, text;
        f->Execute_CellDrawOptions(data->GetRecordHandle(ARow), AField, back, text);
        return back;
      };
      EXPECT_EQ(colour(0, 7), QColor(149, 179, 215));
      EXPECT_EQ(colour(2, 4), QColor(217, 151, 149));
      EXPECT_EQ(colour(4, 8), QColor(192, 80, 77));
      EXPECT_EQ(colour(1, 7), QColor(166, 194, 107));
      // The filter shows its whole choice.
      EXPECT_GE(f->CBPreviewFilter->width(),
                f->CBPreviewFilter->fontMetrics().horizontalAdvance(f->CBPreviewFilter->currentText()));
      // Translated into the coordinates of the form, because the help picture shows the whole form
      // and the search has to stay inside the grid. The legend has the same colours and would
      // otherwise be found in place of the cells.
      grid = QRect(f->FExecutePreview->mapTo(f, QPoint(0, 0)), f->FExecutePreview->size());
    }
    // The picture the help shows for this topic.
    const QImage image = root.FindHelpClassByID(ids[mode - 1])->GetControlClassImage();
    ASSERT_FALSE(image.isNull());
    const QString png = TestPictureFolder() + QStringLiteral("/methods_import_help_topic_%1.png").arg(ids[mode - 1]);
    ASSERT_TRUE(image.save(png));
    // ImageMagick is optional: without its convert program the colour search is left out and the
    // other checks still count.
    if (page == 3 && !QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
      ASSERT_TRUE(grid.isValid());
      // Read back from a file of this run's own: the same test under another locale writes the
      // picture folder's file at the same time.
      QTemporaryDir own;
      ASSERT_TRUE(own.isValid());
      const QString checked = own.filePath(QStringLiteral("preview.png"));
      ASSERT_TRUE(image.save(checked));
      // Each colour may be off by 3 in the search, which leaves room for small differences in
      // drawing and saving.
      const QList<std::array<int, 3>> colours = MagickColoursIn(checked, grid);
      EXPECT_TRUE(HasColourNear(colours, 149, 179, 215, 3)) << "the calculated cell";
      EXPECT_TRUE(HasColourNear(colours, 192, 80, 77, 3)) << "the invalid cell";
      EXPECT_TRUE(HasColourNear(colours, 217, 151, 149, 3)) << "the empty invalid cell";
      EXPECT_TRUE(HasColourNear(colours, 166, 194, 107, 3)) << "the new values";
    }
  }
}

// At the form's default size every page shows its captions whole, in English and in the
// longer German; the legend of invalid links stands only where there are links.
TEST_P(MesImportForm, EveryPageShowsItsCaptionsWholeInEnglishAndGerman) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "no database is used";
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    // The form has to be made inside this scope, since its captions are set in the language that
    // is current then.
    TUserLanguageScope scope{language};
    const QString suffix = language == gstr_german ? QStringLiteral("de") : QStringLiteral("en");
    TMeth_Import_MeasurementData* f = NewForm();
    // Taken before any page is shown. A page with long texts can make the form grow, so each mode
    // goes back to this size and is judged at the size a user first sees.
    const QSize defaultSize = f->size();
    f->show();
    for (int mode = 0; mode < 8; ++mode) {
      SCOPED_TRACE((suffix + QStringLiteral(" mode %1").arg(mode)).toStdString());
      f->SetHelpDemonstration(mode);
      f->resize(defaultSize);
      // The layouts settle (a longer help text asks its head, the head the form, for room).
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      const QStringList cut = CutCaptions(*f);
      EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
      if (mode == 1 || mode == 3) SaveTestPicture(*f, QStringLiteral("methods_import_captions_%1_%2").arg(suffix).arg(mode));
    }
    // The form goes before the language scope ends, so that a form in one language does not
    // outlive its language.
    Form.reset();
  }
}

// Runs every test of this fixture once per server in the list. Its place among the tests does not
// matter, as googletest combines tests and instantiations when it starts, so the tests below are
// covered as well.
INSTANTIATE_TEST_SUITE_P(Servers, MesImportForm, QUARLO_NAVIGATION_SERVERS);

TEST_P(MesImportForm, AFailedRunLeavesTheDatabaseAsBeforeAndTheFormShowsThePreviewAgain) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the planted failure is a SQLite trigger";
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  ASSERT_EQ(f->MesImport()->CountNewRecords, 2);
  // The second point's registry row fails after the first point's rows were written.
  DB()->QXODatabase()->ExecuteSQL(QStringLiteral(
      "CREATE TRIGGER planted BEFORE INSERT ON QUARLO_MES_MESREG WHEN NEW.INVID = '") + P2 +
      QStringLiteral("' BEGIN SELECT RAISE(ABORT, 'planted'); END"));
  // The error comes through to the caller. The first point's rows were already written at that
  // time, so the count of 0 shows that the run is undone as a whole.
  EXPECT_THROW(f->Execute_ExecuteNowClick(), std::exception);
  EXPECT_EQ(MesRows(), 0);
  // The form returns to the preview and shows no protocol, since nothing was imported; the user
  // can change something and start again.
  EXPECT_NE(f->FExecutePreview, nullptr);
  EXPECT_TRUE(f->PNExecuteProtocol->isHidden());
}

TEST_P(MesImportForm, AConfigurationTakesOnlyATableAndALinkColumnTheFileHas) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "no database is written";
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  // A configuration made elsewhere: a table and a link column this file does not have.
  auto other = TGClass_GMesImport::CreateRoot();
  other->DataSource()->SetTableName(QStringLiteral("Sheet9"));
  other->MesPointLink()->SetLinkField(QStringLiteral("NOSUCH"));
  const QString file = FFolder.filePath(QStringLiteral("other.icf"));
  other->SaveQuarloClassToFile(file);
  // Accepts the dialog with the parts as they are offered, without ticking or unticking any of
  // them.
  LoadConfigDialogHook() = [](TDLG_GMesImport_LoadConfig&) { return int(QDialog::Accepted); };
  f->LoadConfigFile(file);
  EXPECT_EQ(f->ImportFilePreview()->TableList->currentText(), QStringLiteral(";"));
  EXPECT_EQ(f->ImportFilePreview()->ImportTable(), QStringLiteral(";"));
  // This configuration holds no point links, and the unknown column is not taken over. In
  // LoadedMesPointLinksKeepTheirLinkColumn two links come along with the unknown column, and there
  // it is kept.
  EXPECT_EQ(f->MesImport()->MesPointLink()->LinkField(), QStringLiteral("WELL"));
}

TEST_P(MesImportForm, TheObjectLinkOfAnUpdateMatchesTheFirstTwentyRows) {
  ShowTree();
  LiveNode()->TreeViewUI_ExpandNode(false);
  BoreholeType();
  // The general data of Alpha and Beta.
  DB()->QXODatabase()->ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_LOC_BOGEN (PRJ_ID, LOCID, RECID, LONGNAME, SHORTNAME) "
                                                 "VALUES ('P00001', 1, 1, 'Alpha', 'A')"));
  DB()->QXODatabase()->ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_LOC_BOGEN (PRJ_ID, LOCID, RECID, LONGNAME, SHORTNAME) "
                                                 "VALUES ('P00001', 2, 1, 'Beta', 'B')"));
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TMeth_Import_MeasurementData* f = NewForm(CWT_ImportGeneralData);
  ASSERT_TRUE(f->LoadQOMClass(all));
  // Two rows name objects of the query, the others none; 24 rows in all.
  QByteArray rows = "LONGNAME;XCOORD\nAlpha;1\nNope;2\nBeta;3\n";
  // Brings the file to 3 + 21 = 24 rows, more than the preview of the links takes, so that its
  // limit is seen.
  for (int i = 0; i < 21; ++i) rows += "Other " + QByteArray::number(i) + ";4\n";
  f->ImportFilePreview()->SetImportFile(WriteSource("objects.csv", rows));
  f->ImportFilePreview()->SetImportTable(QStringLiteral(";"));
  ASSERT_TRUE(f->HasRows());
  f->MesImport()->MesPointLink()->SetLinkField(QStringLiteral("LONGNAME"));
  f->ShowPage(TMeth_Import_MeasurementData::ipMesPointLink);
  EXPECT_FALSE(f->CBMesPointLinkDBField->isHidden());
  EXPECT_EQ(f->CBMesPointLinkDBField->currentData().toString(), QStringLiteral("LONGNAME"));
  // In an update the objects are matched by the value of a field, so there is nothing to link by
  // hand: the automatic button is hidden, the field can be chosen, and the lists accept no links.
  EXPECT_TRUE(f->BTMesPointAuto->isHidden());
  EXPECT_EQ(f->GetHelpID(), 10898);
  // The left list: the values of the object field of the query's objects.
  EXPECT_TRUE(Texts(*f->FMesPointListDB).contains(QStringLiteral("Alpha")));
  EXPECT_TRUE(Texts(*f->FMesPointListDB).contains(QStringLiteral("Beta")));
  EXPECT_FALSE(f->FMesPointListDB->LinkingEnabled);
  TGClass_Table* links = f->MesImport()->MesPointLink()->LinkItems();
  ASSERT_EQ(links->RecordCount(), ObjectLinkPreviewRows);
  ASSERT_NE(f->FMesPointLinks, nullptr);
  int unmatched = 0;
  for (int i = 0; i < links->RecordCount(); ++i) {
    QColor back = Qt::white, text;
    QString font;
    QFont style;
    // Only the record, the column and the colours matter to this callback here, so the view and
    // the column object are passed as null.
    f->FMesPointLinks->GGrid_OnCellDrawOptions(nullptr, links->GetRecord(i), nullptr, 0, false, back, text, font, style);
    // An empty first value means that no object of the query has the name in that row, and such a
    // row has to stand out in colour.
    if (links->GetRecord(i)->GetValue(0).isEmpty()) {
      ++unmatched;
      EXPECT_EQ(back, QColor(0xFF, 0xC7, 0xCE));
    } else {
      EXPECT_EQ(back, QColor(Qt::white));
    }
  }
  // Alpha and Beta are both among the first three rows, so all other preview rows are without an
  // object.
  EXPECT_EQ(unmatched, ObjectLinkPreviewRows - 2);
  f->resize(949, 650);
  SaveTestPicture(*f, QStringLiteral("methods_import_objectlink"));
}

TEST_P(MesImportForm, TheFactorOfAConvertedUnitIsGreyItalicAndOpensNoDialog) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "no database is used";
  // The unit system is global and is removed in the last line of the test. Left in place, it would
  // change the factors in later tests.
  SetGlobalUnitSystem(MakeTestUnitSystem());
  TMeth_Import_MeasurementData* f = NewForm();
  TGClass_GMesImportParameterLink* link = f->MesImport()->ParameterLink();
  auto sourceFields = TGClass_FieldDefs::CreateRoot();
  // The source gives grams and the parameter wants kilograms, so the first link gets a factor from
  // the units: 1 g is 0.001 kg, which is the value expected at the end in place of the "1" passed
  // to AddLink. The second pair has no units and keeps the factor given.
  sourceFields->AddDoubleFieldDef(QStringLiteral("Cl"))->SetField_Unit(QStringLiteral("g"));
  sourceFields->AddDoubleFieldDef(QStringLiteral("Na"));
  link->SetDataSourceItems({"Cl", "Na"}, sourceFields.get());
  link->DataObjectTypeFields = TGClass_FieldDefs::CreateRoot();
  link->DataObjectTypeFields->AddDoubleFieldDef(QStringLiteral("CL"))->SetField_Unit(QStringLiteral("kg"));
  link->DataObjectTypeFields->AddDoubleFieldDef(QStringLiteral("NA"));
  link->AddLink(*link->DataObjectTypeFields->Field(0), QStringLiteral("Cl"), QStringLiteral("1"));
  link->AddLink(*link->DataObjectTypeFields->Field(1), QStringLiteral("Na"), QStringLiteral("1"));
  int dialogs = 0;
  // The number dialog: the parameter's long name, "Factor:", 4 decimals, step 1, no limits,
  // starting at the cell's factor; the user types 12345.5 in the local notation and clicks OK.
  SetQuarloModalRunner([&](QDialog& d) -> int {
    ++dialogs;
    auto* dlg = qobject_cast<TGRF_EditReal*>(&d);
    if (!dlg) {
      // A wrong dialog is reported and cancelled, so the run goes on and the counter still shows
      // how many dialogs came up.
      ADD_FAILURE() << "not the number dialog: " << d.metaObject()->className();
      return int(mrCancel);
    }
    EXPECT_EQ(dlg->LB1->text(), link->DataObjectTypeFields->Field(1)->Field_Long());
    EXPECT_EQ(dlg->LB2->text(), ResStr(6461) + u':');
    EXPECT_EQ(dlg->EDReal->FloatDecimals(), 4);
    EXPECT_DOUBLE_EQ(dlg->EDReal->Increment(), 1.0);
    EXPECT_DOUBLE_EQ(dlg->EDReal->Value(), 1.0);
    // Typed with the decimal sign of the current format, as a user would do. The stored text is
    // checked with a dot, so the two notations must not be mixed up.
    dlg->EDReal->setText(FloatToStr(12345.5, FormatSettings()));
    ClickOK(*dlg);
    return d.result();
  });
  struct TCase {
    int Row;
    bool Converted;
  };
  for (const TCase& c : {TCase{0, true}, TCase{1, false}}) {
    QColor back = Qt::white, text;
    QFont font;
    TGClass_Record* r = link->LinkItems()->GetRecord(c.Row);
    f->ParameterLink_CellDrawOptions(r, 4, back, text, font);
    EXPECT_EQ(text, c.Converted ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black)) << c.Row;
    EXPECT_EQ(font.italic(), c.Converted) << c.Row;
    // The click returns true only where it changed the factor. The factor of the converted unit
    // follows from the units and cannot be edited, hence a single dialog for the two rows.
    EXPECT_EQ(f->ParameterLink_OnCellClick(r, 4), !c.Converted) << c.Row;
  }
  EXPECT_EQ(dialogs, 1);
  // Stored as dot text, whatever the locale; a value past any small limit is kept.
  EXPECT_EQ(link->LinkValue(1, 4), QStringLiteral("12345.5"));
  EXPECT_EQ(link->LinkValue(0, 4), QStringLiteral("0.001"));
  SetQuarloModalRunner(nullptr);
  SetGlobalUnitSystem(nullptr);
}

TEST_P(MesImportForm, OneMeasuringPointTakesEveryRowWithoutALinkPage) {
  ShowTree();
  DataType();
  TQOMDB_MesQuery* q = MesQuery({P1, P2});
  ASSERT_NE(q, nullptr);
  TMeth_Import_MeasurementData* f = NewForm();
  // The form gets the point node and not the query, so P2 is the destination and the column WELL,
  // which names "B 1" and "B 2", has no say.
  ASSERT_TRUE(f->LoadQOMClass(q->GetMesPointNode(P2)));
  f->ImportFilePreview()->EDDateFormat->setText(QStringLiteral("DD.MM.YYYY"));
  f->ImportFilePreview()->SetImportFile(WriteSource("values.csv", "WELL;DATE;CL;REMARK\n" + TwoRows));
  f->ImportFilePreview()->SetImportTable(QStringLiteral(";"));
  f->ShowPage(TMeth_Import_MeasurementData::ipParameterLink);
  for (const auto& [field, column] : {std::pair{"SMPDATE", "DATE"}, std::pair{"CL", "CL"}}) {
    QTreeWidgetItem* db = nullptr;
    for (int i = 0; i < f->FParameterListDB->topLevelItemCount(); ++i)
      if (f->FParameterListDB->topLevelItem(i)->text(1) == QLatin1String(field)) db = f->FParameterListDB->topLevelItem(i);
    f->ParameterLink_Link(db, Item(*f->FParameterListData, QLatin1String(column)));
  }
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  ASSERT_EQ(f->MesImport()->CountNewRecords, 2);
  f->Execute_ExecuteNowClick();
  // Both rows are stored for P2. Their dates differ, so they stay two records of the one point.
  EXPECT_EQ(Values(*DB(), QStringLiteral("SELECT INVID FROM QUARLO_MES_SDMTAB01")), QStringList({P2, P2}));
}

TEST_P(MesImportForm, ACancelledRunKeepsTheWholePointsAndSaysSo) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the run's database work is tested on every server in exchange/import";
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  ASSERT_EQ(f->MesImport()->CountNewRecords, 2);
  // The user cancels while the first point's record is shown as written.
  TProgressDouble progress;
  // The progress object answers for the user and asks for the cancel after the first step. It has
  // to live until the run has ended.
  progress.CancelAfter = 1;
  f->Execute_ExecuteNowClick();
  EXPECT_TRUE(Dialogs->AskedText(ResStr(QX_ImportCancelled)));
  // The import is kept by whole points: P1 was complete and stays, while nothing of P2 is written.
  // The protocol names the point that was left out.
  EXPECT_EQ(Values(*DB(), QStringLiteral("SELECT INVID FROM QUARLO_MES_MESREG")), QStringList{P1});
  EXPECT_TRUE(f->MemoProtocoll->toPlainText().contains(ResStr(QX_ImportCancelledPointNotWritten)));
  EXPECT_FALSE(f->PNExecuteProtocol->isHidden());
}

TEST_P(MesImportForm, AnOpenMeasurementEditorIsToldToLoadAgain) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "no server-specific work";
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  TQuarloMethodForm editor;
  // The editor is not shown or loaded. A living method form with this ident is enough for the
  // import to count an editor as open.
  editor.MIdent = CWT_MESEditor;
  f->Execute_ExecuteNowClick();
  const QString hint = ResStrFmt(QX_LoadAgainHint, {ResStr(QX_LoadAgain), ResStr(QX_MeasurementDataCaption)});
  EXPECT_TRUE(Dialogs->AskedText(ResStr(QX_ImportCompleted) + QStringLiteral("\n\n") + hint));
  EXPECT_TRUE(hint.contains(QStringLiteral("Load again")));
  // Started from the editor itself (with start parameters) the hint is left out.
  auto params = TGClass_StringList::CreateRoot();
  params->SetValue(QStringLiteral("DATATYPE"), QStringLiteral("SDM"));
  // With start parameters the caller is the editor, which loads the data again by itself, so only
  // the plain message is expected. The result goes back through the same list: EXECUTE is "1" once
  // the import has run.
  f->AssignStartParams(static_cast<TG_Object*>(params.get()));
  // Entering the page again builds a new preview and unlocks the page after the first run.
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  ASSERT_EQ(f->MesImport()->CountNewRecords, 2);
  // Cleared so that the message checked next is known to come from the second run.
  Dialogs->Asked.clear();
  f->Execute_ExecuteNowClick();
  EXPECT_TRUE(Dialogs->AskedText(ResStr(QX_ImportCompleted)));
  EXPECT_EQ(params->GetValue(QStringLiteral("EXECUTE")), QStringLiteral("1"));
}

TEST_P(MesImportForm, TheSourceListMarksHiddenAndAddedColumnsAndHintsTheirContents) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "no database is written";
  TMeth_Import_MeasurementData* f = FormWithRows(TwoRows);
  ASSERT_NE(f, nullptr);
  f->ImportFilePreview()->QuarloCxGrid()->QuarloRootLevelView()->SetColumnVisible(QStringLiteral("REMARK"), false);
  // A column the source adds beside its table (as an LDM transform does).
  auto added = TGClass_FieldDefs::CreateRoot();
  added->AddTextFieldDef(QStringLiteral("NO3"), 10);
  // release() hands the field list to the import table. The form is then told about the change by
  // hand, since the table was altered behind its back.
  f->ImportTable()->SetTableClassData(added.release());
  f->DataSource_OnDataSourceChange();
  f->ShowPage(TMeth_Import_MeasurementData::ipParameterLink);
  QTreeWidgetItem* remark = Item(*f->FParameterListData, QStringLiteral("REMARK"));
  QTreeWidgetItem* cl = Item(*f->FParameterListData, QStringLiteral("CL"));
  QTreeWidgetItem* no3 = Item(*f->FParameterListData, QStringLiteral("NO3"));
  ASSERT_TRUE(remark && cl && no3);
  // The system's grey-text colour, not the number that stands for it.
  EXPECT_EQ(remark->foreground(0).color(), QApplication::palette().color(QPalette::Disabled, QPalette::Text));
  EXPECT_NE(remark->foreground(0).color(), ColorRefToQColor(clGrayText));
  EXPECT_EQ(no3->foreground(0).color(), QColor(0, 0, 255));
  // The counter-check: a normal column must have neither the blue of an added one nor the grey of
  // a hidden one.
  EXPECT_NE(cl->foreground(0).color(), QColor(0, 0, 255));
  EXPECT_NE(cl->foreground(0).color(), QApplication::palette().color(QPalette::Disabled, QPalette::Text));
  // The hint gives the column name and the contents of its rows in file order, so 12.5 stands
  // before 3.
  EXPECT_EQ(cl->toolTip(0), QStringLiteral("CL  ") + ResStrColon(4716) + QStringLiteral(" 12.5; 3"));
  f->resize(949, 650);
  SaveTestPicture(*f, QStringLiteral("methods_import_parameterlink_marked"));
}

TEST_P(MesImportForm, HundredFieldsKeepTheDefaultColumnWidths) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "no server-specific work";
  // The remark of 60 wide letters makes its column much wider than a default width, so a fitted
  // column and an unfitted one cannot be taken for each other.
  TMeth_Import_MeasurementData* f = FormWithRows("B 1;31.12.2020;12.5;" + QByteArray(60, 'w') + "\n");
  ASSERT_NE(f, nullptr);
  LinkAll(*f);
  QTreeWidgetItem* bem = nullptr;
  for (int i = 0; i < f->FParameterListDB->topLevelItemCount(); ++i)
    if (f->FParameterListDB->topLevelItem(i)->text(1) == QLatin1String("BEM")) bem = f->FParameterListDB->topLevelItem(i);
  f->ParameterLink_Link(bem, Item(*f->FParameterListData, QStringLiteral("REMARK")));
  // Fitting the shown columns to their contents again changes nothing where the form fitted
  // them, and widens the column of the long remark where it kept the defaults.
  const auto check = [&](bool AFitted) {
    ASSERT_NE(f->FExecutePreview, nullptr);
    const int fields = f->MesImport()->ImportData->TableStructure()->FieldDefs()->Count();
    // The form fits the columns only below 100 fields. The count is checked first, so that a
    // change in the number of fixed fields is reported here and not as a puzzling difference in
    // widths.
    EXPECT_EQ(fields < 100, AFitted) << fields;
    TQuarloCxTableView* view = f->FExecutePreview->QuarloRootLevelView();
    QStringList names;
    view->GetGridFieldNames(names);
    QList<int> widths, fitted;
    // The widths are taken before fitting and again after it. Equal lists mean the form had fitted
    // the columns already; the check itself changes the grid, so each call needs a preview built
    // anew.
    for (int c = 0; c < view->ColumnCount(); ++c) widths << view->ColumnWidth(c);
    for (const QString& n : names)
      if (view->IsColumnVisible(n)) view->ColumnApplyBestFit(n);
    for (int c = 0; c < view->ColumnCount(); ++c) fitted << view->ColumnWidth(c);
    EXPECT_EQ(widths == fitted, AFitted);
    const int bem = int(names.indexOf(QStringLiteral("BEM")));
    ASSERT_GE(bem, 0);
    if (!AFitted) { EXPECT_LT(widths[bem], fitted[bem]); }
  };
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  check(true);
  // 95 more parameters: the import data has 100 fields or more.
  TGClass_MeasurementDataType* t = DB()->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType(QStringLiteral("SDM"));
  ASSERT_NE(t, nullptr);
  TGClass_MeasurementParameterGroup* g = t->MeasurementParameterGroups()->Group(0);
  for (int i = 0; i < 95; ++i) {
    auto* p = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
    // The names X0 to X94 and the ids 100 to 194 are free, as the data type has only CL with 12
    // and BEM with 13.
    p->SetField_Name(QStringLiteral("X%1").arg(i));
    p->SetField_Type(QStringLiteral("N"));
    p->SetField_Len(10);
    p->SetField_Grp(QStringLiteral("G01"));
    p->SetParam_ID(100 + i);
  }
  DB()->MEASUREMENTS_CheckDataTypeStructures(*t);
  // Leaving the execution page and coming back makes the form build the preview from the changed
  // data type; the old grid was built from the small one.
  f->ShowPage(TMeth_Import_MeasurementData::ipParameterLink);
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  check(false);
}

TEST_P(MesImportForm, NewObjectsBecomeAQueryOfTheObjectsFolder) {
  ShowTree();
  LiveNode()->TreeViewUI_ExpandNode(false);
  BoreholeType();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  TQOMDB_Objects* objects = project->GetLocationsNode();
  ASSERT_NE(objects, nullptr);
  objects->TreeViewUI_ExpandNode(false);
  // Counted beforehand, because the project has objects of its own. Only the difference of 2 can
  // be checked after the run.
  const int registry = RegistryRows(QStringLiteral("P00001"));
  TMeth_Import_MeasurementData* f = NewForm(CWT_ImportGeneralData);
  ASSERT_TRUE(f->LoadQOMClass(objects));
  ASSERT_EQ(f->ImportMode(), GMesImportGenData_NewObjects);
  f->ImportFilePreview()->SetImportFile(WriteSource("new.csv", "LONGNAME;SHORTNAME\nGamma;G\nDelta;D\n"));
  f->ImportFilePreview()->SetImportTable(QStringLiteral(";"));
  ASSERT_TRUE(f->HasRows());
  f->ShowPage(TMeth_Import_MeasurementData::ipParameterLink);
  const int type = f->CBDataObjectType->findData(QStringLiteral("BOHRUNG"));
  // findData gives -1 for an unknown type, and setting that would silently leave the box without a
  // choice.
  ASSERT_GE(type, 0);
  f->CBDataObjectType->setCurrentIndex(type);
  // Calls the form's handler directly, so that the parameter list searched below is the one of the
  // chosen type.
  f->ParameterLink_DataObjectTypeChange();
  QTreeWidgetItem* db = nullptr;
  for (int i = 0; i < f->FParameterListDB->topLevelItemCount(); ++i)
    if (f->FParameterListDB->topLevelItem(i)->text(1) == QLatin1String("LONGNAME")) db = f->FParameterListDB->topLevelItem(i);
  f->ParameterLink_Link(db, Item(*f->FParameterListData, QStringLiteral("LONGNAME")));
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  ASSERT_EQ(f->MesImport()->CountNewRecords, 2);
  // Reads the folder's child nodes anew on each call, so it can be used before and after the run.
  // Only queries whose name starts with the form's text for such result groups count, which leaves
  // the other queries out.
  const auto queries = [&] {
    QList<TQOMDB_ObjectQuery*> out;
    for (TQOM_Elementar* c : objects->ChildNodes())
      if (auto* q = QuarloDynCast<TQOMDB_ObjectQuery>(c);
          q && q->QPrjDefItem && q->QPrjDefItem->Obj_Name().startsWith(ResStr(1597)))
        out << q;
    return out;
  };
  ASSERT_TRUE(queries().isEmpty());
  f->Execute_ExecuteNowClick();
  EXPECT_TRUE(Dialogs->AskedText(ResStr(QX_ImportCompleted)));
  EXPECT_EQ(RegistryRows(QStringLiteral("P00001")), registry + 2);
  // The result group of the new objects is a query of the folder.
  const QList<TQOMDB_ObjectQuery*> added = queries();
  ASSERT_EQ(added.size(), 1);
  const auto* group = QuarloDynCast<TGClass_GQQuery>(added[0]->QPrjDefItem->Obj_Data());
  ASSERT_NE(group, nullptr);
  // The query holds exactly the two new objects, Gamma and Delta, and not the objects that were in
  // the project before.
  EXPECT_EQ(group->QueryResult()->Objects()->Count(), 2);
}

TEST_P(MesImportForm, AnObjectQueryImportsNewSamplesOfItsObjects) {
  ShowTree();
  LiveNode()->TreeViewUI_ExpandNode(false);
  BoreholeType();
  // The borehole's sample table (samples of the measuring-point type PRB), in the library and
  // in the database.
  for (TGClass_ObjectTypeDefinitions* defs : {FLibrary, DB()->ObjectTypeDefinitions()}) {
    TGClass_TableStructure* s = defs->AddCoreTableStructure(QStringLiteral("BOPRO"));
    s->Description()->SetTab_Type(9);
    s->Description()->SetTab_InvestigationType(QStringLiteral("PRB"));
    // The first entry is written out as std::tuple, which fixes the type for the plain braces
    // after it.
    for (const auto& [name, type, len, dec] :
         {std::tuple{"LOCID", "N", 10, 0}, {"RECID", "N", 10, 0}, {"INVID", "C", 16, 0}, {"INVZBEG", "N", 10, 2},
          {"INVZEND", "N", 10, 2}, {"INVNAME", "C", 40, 0}})
      s->FieldDefs()->AddField(QLatin1String(name), QLatin1String(type), len, dec);
    defs->FindObjectType(QStringLiteral("BOHRUNG"), false)->SetCoreTableDescriptors({"BOGEN", "BOGEO", "BOPRO"});
  }
  // Brings the database in line with the changed type; the import writes into the sample table and
  // needs it there.
  DB()->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
  DB()->QXODatabase()->ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_LOC_BOGEN (PRJ_ID, LOCID, RECID, LONGNAME, SHORTNAME) "
                                                 "VALUES ('P00001', 1, 1, 'Alpha', 'A')"));
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  ASSERT_FALSE(all->ObjectNodes().isEmpty());
  const QString object = all->ObjectNodes().first()->INV_ID();
  // The node lists its objects whose type keeps that sample table (the boreholes, not the
  // object of the other type); none for a table no type keeps.
  QStringList boreholes;
  for (TQOMDB_Object* o : all->ObjectNodes())
    if (o->ObjectTypeDecriptor() == QLatin1String("BOHRUNG")) boreholes << o->INV_ID() + u'\t' + o->GetUserClassName();
  ASSERT_FALSE(boreholes.isEmpty());
  // Makes sure that the query also has an object of another type. Otherwise the list below could
  // be right without any filtering by table.
  ASSERT_LT(boreholes.size(), all->ObjectNodes().size());
  QStringList lines;
  all->MESImportSamples_GetInvIDList(QStringLiteral("BOPRO"), lines);
  EXPECT_EQ(lines, boreholes);
  lines.clear();
  all->MESImportSamples_GetInvIDList(QStringLiteral("NOTABLE"), lines);
  EXPECT_TRUE(lines.isEmpty());
  TMeth_Import_MeasurementData* f = NewForm(CWT_ImportMeasurementData);
  ASSERT_TRUE(f->LoadQOMClass(all));
  ASSERT_EQ(f->ImportMode(), GMesImportMesData_Samples);
  EXPECT_EQ(f->windowTitle(), ResStr(6125));
  // All three rows belong to the borehole W1. The first two have the same range from 1 to 2 and
  // names that differ only in letter case; the third, from 3 to 4, is a sample of its own.
  f->ImportFilePreview()->SetImportFile(WriteSource("samples.csv", "WELL;TOP;BOTTOM;SNAME\nW1;1;2;P1\nW1;1;2;p1\nW1;3;4;P2\n"));
  f->ImportFilePreview()->SetImportTable(QStringLiteral(";"));
  ASSERT_TRUE(f->HasRows());
  f->MesImport()->MesPointLink()->SetLinkField(QStringLiteral("WELL"));
  f->ShowPage(TMeth_Import_MeasurementData::ipMesPointLink);
  f->MesPointLink_Link(Item(*f->FMesPointListDB, object), Item(*f->FMesPointListData, QStringLiteral("W1")));
  ASSERT_EQ(f->MesImport()->MesPointLink()->LinkCount(), 1);
  f->ShowPage(TMeth_Import_MeasurementData::ipParameterLink);
  // The fields of the sample table carry a leading # in the parameter list, unlike the parameters
  // of a data type.
  for (const auto& [field, column] : {std::pair{"#INVZBEG", "TOP"}, std::pair{"#INVZEND", "BOTTOM"}, std::pair{"#INVNAME", "SNAME"}}) {
    QTreeWidgetItem* db = nullptr;
    for (int i = 0; i < f->FParameterListDB->topLevelItemCount(); ++i)
      if (f->FParameterListDB->topLevelItem(i)->text(1) == QLatin1String(field)) db = f->FParameterListDB->topLevelItem(i);
    ASSERT_NE(db, nullptr) << field;
    f->ParameterLink_Link(db, Item(*f->FParameterListData, QLatin1String(column)));
  }
  f->ShowPage(TMeth_Import_MeasurementData::ipExecute);
  // The sample mode offers neither the search nor the detailed protocol.
  EXPECT_FALSE(f->CBUpdateRecords->isEnabled());
  EXPECT_TRUE(f->CBOptionsDetailProtocol->isHidden());
  // The preview counts rows and not samples, so it says 3 although two samples are made. The rows
  // of one sample are brought together only in the run.
  ASSERT_EQ(f->MesImport()->CountNewRecords, 3);
  f->Execute_ExecuteNowClick();
  EXPECT_TRUE(Dialogs->AskedText(ResStr(QX_ImportCompleted)));
  // Two rows of one sample (names differ only in letter case) make it once.
  EXPECT_EQ(Values(*DB(), QStringLiteral("SELECT INVNAME FROM QUARLO_LOC_BOPRO WHERE PRJ_ID = 'P00001' ORDER BY INVZBEG")),
            (QStringList{"P1", "P2"}));
  f->resize(949, 650);
  SaveTestPicture(*f, QStringLiteral("methods_import_samples_protocol"));
}
