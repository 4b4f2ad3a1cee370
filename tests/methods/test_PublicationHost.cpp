// "Publish and export" (method 92) as a user starts it on the nodes of a live tree: the form
// lists the node's methods with their icons and hints (the ground-description exports and the
// unpacking of data sequences only where the database's object types hold what they need),
// shows the chosen method's frame, and runs it through its run button: the XML export into a
// folder read back by xmllint, the shape export read back by ogrinfo (the form closes after
// it). A method of the test shows the form's protocol: its user interface prepared and
// released around the choice, the run button's caption and enabled state, the form's check
// before a run, the progress with its cancel button, the close after the run. Pictures in
// English and German.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QKeyEvent>
#include <QPushButton>

#include "MethodsTestSupport.h"
#include "base/EXT_EXC.h"
#include "database/QXO_BASE.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "exchange/publication/TG_Publications.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "exchange/publication/TG_AGSExport.h"
#include "exchange/publication/TG_ODTReport.h"
#include "exchange/publication/TG_SendData.h"
#include "exchange/publication/TG_XMLExport.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "support/TestPaths.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Zip.h"
#include "config/TG_QuarloConfig.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "frames/queries/DataTypeFrames.h"
#include "frames/queries/FRM_PublicationMethodExportMES.h"
#include "frames/queries/FRM_PublicationRunFrames.h"
#include "navigation/QOMDB_MesNodes.h"
#include "gui/exchange/ExchangeFrames.h"
#include "gui/exchange/FRM_PublicationMethodExportSEP.h"
#include "gui/exchange/FRM_PublicationMethodExportSHP.h"
#include "gui/exchange/FRM_PublicationMethodExportXML.h"
#include "exchange/publication/TG_SHPExport.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "methods/Meth_Publication.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValidInfo.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "objectmodel/Quarlo.Streams.h"
#include "project/TG_DocumentItem.h"
#include "support/TestPictures.h"
#include "support/ToolRun.h"
#include "support/UserClick.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloImages.h"

// A method that records what the form asks of it.
class TTestHostMethod : public TGClass_PublicationMethod {
  QUARLO_CLASS(TTestHostMethod, TGClass_PublicationMethod)
 public:
  static inline QStringList Calls;
  static inline bool Enabled = true;
  static inline bool Valid = true;
  static inline bool CloseAfter = false;
  static inline bool Fail = false;
  static inline std::function<void(TTestHostMethod&)> DuringRun;
  static void Reset() {
    Calls.clear();
    Enabled = Valid = true;
    CloseAfter = Fail = false;
    DuringRun = nullptr;
  }
  void BeforeCreateUserUI() override { Calls << QStringLiteral("before"); }
  void AfterDestroyUserUI() override { Calls << QStringLiteral("after"); }
  QString GetExecuteCaption() override { return QStringLiteral("Send now"); }
  bool GetExecuteEnabled() override { return Enabled; }
  bool CloseMethodAfterExecute() override { return CloseAfter; }
  bool ClassIsValid(TG_Quarlo*, TTG_ValidInfo& AInfo) override {
    if (!Valid) AInfo.ErrorMessage = QStringLiteral("The recipient is missing.");
    return Valid;
  }
  void Execute() override {
    Calls << QStringLiteral("execute");
    if (Fail) throw EQuarloError::CreateStr(QStringLiteral("The line is down."));
    if (OnExportProgressBegin) OnExportProgressBegin(4);
    if (OnExportProgress) OnExportProgress(1, 4, QStringLiteral("First of four"));
    if (DuringRun) DuringRun(*this);
    if (Cancel) Calls << QStringLiteral("cancelled");
    if (OnExportProgressEnd) OnExportProgressEnd(this);
  }

 protected:
  TTestHostMethod() = default;
};

namespace {

// Keys as a user presses them on the focused control: a text typed character by character,
// or one key.
void TypeKeys(QWidget* AWidget, const QString& AText) {
  for (QChar c : AText) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(AWidget, &press);
  }
}
void PressKey(QWidget* AWidget, Qt::Key AKey) {
  QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, AKey, Qt::NoModifier);
  QCoreApplication::sendEvent(AWidget, &press);
  QCoreApplication::sendEvent(AWidget, &release);
}

// The test method is offered as "Export" (message 2438) with the hint 2410.
QString TestMethodName() { return ResStr(2438); }

class PublicationHost : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped()) return;
    RegisterPublicationClasses();
    static bool registered = false;
    if (!registered) {
      RegisterQuarloClassTable({{TTestHostMethod::StaticClass(), QuarloNoForms, 60460}});
      registered = true;
    }
    // The program's frame registry, as its start-up fills it.
    RegisterExchangeFrames(QuarloFrameClasses());
    RegisterPublicationFrames(QuarloFrameClasses());
    TGClass_PublicationMethodExportXML::TemplateFileOverride() = FFolder.filePath(QStringLiteral("XMLTemplates.qxc"));
    FSavedRows = BuiltInPublicationMethods();
    TTestHostMethod::Reset();
    // What the program would show as an error box.
    QuarloUIBridge().SetUIOnShowException([this](const std::exception& e) { FShown << QString::fromUtf8(e.what()); });
  }
  void TearDown() override {
    FManager.reset();
    StartupMethods().TakeAll();
    FreeGlobalPublications();
    BuiltInPublicationMethods() = FSavedRows;
    TGClass_PublicationMethodExportXML::TemplateFileOverride().clear();
    TTestHostMethod::Reset();
    MethodsTest::TearDown();
  }
  // The window shown over the live tree, project P00001 open (ABeforeProject runs on the
  // open database before that).
  TQOMDB_Project* ShowWindow(const std::function<void()>& ABeforeProject = {}) {
    TQOMDB_Database* db = OpenObjectManager();
    FDb = db;
    if (!db) return nullptr;
    FManager->show();
    QCoreApplication::processEvents();
    if (ABeforeProject) ABeforeProject();
    TQOMDB_Project* p = db->SearchProjektKnoten(QStringLiteral("P00001"));
    if (p) p->TreeViewUI_ExpandNode(false);
    return p;
  }
  // Method 92 started on the node as the user does: the node selected, its icon pressed.
  TMethPublication* StartOn(TQOM_Elementar* ANode) {
    if (TQuarloMethodForm* open = ActiveMethods().FindActiveMethodForm(CWT_Publication)) {
      (void)open;
      FManager->CloseMethod(CWT_Publication);
    }
    ANode->TreeViewUI_SelectNode();
    EXPECT_EQ(FManager->SelectedNode(), ANode);
    EXPECT_TRUE(ANode->HasMethodInList(CWT_Publication));
    auto* form = qobject_cast<TMethPublication*>(FManager->StartMethod(CWT_Publication));
    QCoreApplication::processEvents();
    return form;
  }
  static QStringList Names(const TMethPublication& AForm) {
    QStringList out;
    for (int i = 0; i < AForm.LV_Methods->count(); ++i) out << AForm.LV_Methods->item(i)->text();
    return out;
  }
  // A click on the list's row of that name.
  // The publication installed from its file in the publications folder, the window shown and
  // the publication form started on the project's objects with AName picked (nullptr when a
  // step fails).
  // A CSV file read back by python's csv module (its delimiter sniffed from the first line):
  // the number of rows, a line break, the last row's values joined by "|"; empty when python
  // cannot read it.
  static QString CSVRowCountAndLastRow(const QString& AFile) {
    const TToolRun run = RunTestTool(QStringLiteral("python3"),
                                     {QStringLiteral("-c"),
                                      QStringLiteral("import csv,sys\n"
                                                     "t=open(sys.argv[1],newline='',encoding='utf-8-sig').read()\n"
                                                     "d=csv.Sniffer().sniff(t.splitlines()[0],';,\\t')\n"
                                                     "rows=list(csv.reader(t.splitlines(),d))\n"
                                                     "print(len(rows)); print('|'.join(rows[-1]))\n"),
                                      ToolFileArgument(AFile)});
    EXPECT_TRUE(run.Found) << "python3 is missing";
    EXPECT_TRUE(run.Ok) << run.Err.toStdString();
    return run.Found && run.Ok ? QString::fromUtf8(run.Out).trimmed() : QString();
  }
  TMethPublication* InstallAndStart(TGClass_Publication& APublication, const QString& AFile, const QString& AName) {
    const QString folder = FFolder.filePath(QStringLiteral("publications"));
    if (!QDir().mkpath(folder)) return nullptr;
    APublication.SaveQuarloClassToFile(folder + u'/' + AFile);
    LoadGlobalPublications();
    GlobalPublications()->ReadFromConfig(folder);
    TQOMDB_Project* project = ShowWindow();
    TQOMDB_ObjectQuery* all = project ? AllObjects(project) : nullptr;
    TMethPublication* form = all ? StartOn(all) : nullptr;
    if (form) Pick(*form, AName);
    return form;
  }

  static void Pick(TMethPublication& AForm, const QString& AName) {
    const QList<QListWidgetItem*> items = AForm.LV_Methods->findItems(AName, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << AName.toStdString() << " in " << Names(AForm).join(u',').toStdString();
    AForm.LV_Methods->scrollToItem(items.first());
    const QPoint at = AForm.LV_Methods->visualItemRect(items.first()).center();
    QWidget* port = AForm.LV_Methods->viewport();
    const QPointF global = QPointF(port->mapToGlobal(at));
    QCoreApplication::postEvent(port, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(port, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(AForm.LV_Methods->currentItem(), items.first());
  }
  // The test method offered wherever the XML export is.
  void OfferTestMethod() {
    BuiltInPublicationMethods().append(
        {pubcap_XMLExport, QStringLiteral("TTestHostMethod"), 2438, 2410, 5});
  }
  // The XML template collection of the installation: one template "Registry" writing the
  // project of each object.
  void WriteTemplates() {
    TQuarloPtr<TGClass_XML_TemplateConfig> config = TGClass_XML_TemplateConfig::CreateRoot();
    auto* t = AddItemOf<TGClass_XML_Document>(config->XML_Documents());
    t->SetDisplayName(QStringLiteral("Registry"));
    t->SetDescription(QStringLiteral("The project of each object."));
    t->RootNode()->SetTagName(QStringLiteral("borehole"));
    auto* n = AddItemOf<TGClass_XML_Node>(t->RootNode()->XML_Nodes());
    n->SetTagName(QStringLiteral("project"));
    n->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(QStringLiteral("P00001"));
    n->XML_TransformItem()->SetTransformType(Transform_Macro);
    n->AfterInitClass();
    t->AfterInitClass();
    config->SaveQuarloClassToFile(TGClass_PublicationMethodExportXML::TemplateFileOverride());
  }
  // The live database's object types with a ground-description structure ("LAYERS": a layer
  // table of class data).
  void GroundDescriptionStructure() {
    TGClass_ObjectTypeDefinitions* defs = FDb->Database()->ObjectTypeDefinitions();
    ASSERT_NE(defs, nullptr);
    TGClass_TableStructure* s = defs->AddCoreTableStructure(QStringLiteral("LAYERS"));
    s->Description()->SetTab_Type(2);
    s->Description()->SetTab_Opt(1u << 10);
    ASSERT_TRUE(defs->GroundDescription_HasObjectStructure());
  }
  // The borehole type in the system library and in the live database, its tables made.
  void Boreholes() {
    DefineBorehole(FLibrary);
    DefineBorehole(FDb->Database()->ObjectTypeDefinitions());
    FDb->Database()->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
  }
  QList<TBuiltInPublicationMethod> FSavedRows;
  QStringList FShown;
  TQOMDB_Database* FDb = nullptr;  // the window's live database node
};

// Every node kind that offers 92 opens the form; its list is the node's methods with their
// icons (the method image list in the same order) and hints.
TEST_P(PublicationHost, TheFormListsTheMethodsOfEachNode) {
  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  TMethPublication* form = StartOn(all);
  ASSERT_NE(form, nullptr) << "method 92 opens no form";
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_Publication), form);
  EXPECT_EQ(FManager->FormContainer()->CurrentForm(), form);
  // Transfer data, shape export (points), XML export.
  EXPECT_EQ(Names(*form), (QStringList{ResStr(10441), ResStr(5754), ResStr(5703)}));
  EXPECT_EQ(form->Methods()->MethodImageIndices, (QList<qint32>{163, 80, 102}));
  ASSERT_EQ(form->Methods()->MethodCount(), form->LV_Methods->count());
  ASSERT_EQ(PublicationMethodImages48->Count(), form->LV_Methods->count());
  for (int i = 0; i < form->LV_Methods->count(); ++i) {
    TGClass_PublicationMethod* m = form->Methods()->Method(i);
    EXPECT_EQ(form->LV_Methods->item(i)->toolTip(), m->MethodHint()) << i;
    const qint32 index = form->Methods()->MethodImageIndices.value(i);
    EXPECT_EQ(PublicationMethodImages48->Image(i).convertToFormat(QImage::Format_ARGB32),
              MethodImages48->Image(index).scaled(48, 48).convertToFormat(QImage::Format_ARGB32))
        << "icon " << i << " is method picture " << index;
  }
  // Nothing chosen yet: no run.
  EXPECT_EQ(form->CurrentMethod(), nullptr);
  EXPECT_FALSE(form->ButtonExecute->isEnabled());
  EXPECT_EQ(form->LBHint->text(), ResStr(30997));
  // An object of the query (transfer, XML), the project (transfer) and the open database (the
  // report) open it too.
  TQOM_Elementar* alpha = all->ChildNodes().value(0);
  ASSERT_NE(alpha, nullptr);
  const std::pair<TQOM_Elementar*, QStringList> expected[] = {
      {alpha, {ResStr(10441), ResStr(5703)}},
      {project, {ResStr(10441)}},
      {FDb, {ResStr(8386)}},
  };
  for (const auto& [node, names] : expected) {
    TMethPublication* other = StartOn(node);
    ASSERT_NE(other, nullptr) << node->GetUserClassName().toStdString();
    EXPECT_EQ(Names(*other), names) << node->GetUserClassName().toStdString();
  }
}

// A project's documents node with a cross-section graphic offers the shape export of lines,
// with its own hint and icon.
TEST_P(PublicationHost, TheDocumentsNodeOffersTheLinesOfItsGraphics) {
  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  TGClass_Database* data = FDb->Database();
  data->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  auto item = TGClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("QGF"));
  item->SetADC_NAME(QStringLiteral("Section A"));
  item->SetADCLink_DatabaseName(data->DatabaseName());
  item->SetADCLink_PRJID(QStringLiteral("P00001"));
  item->SetADCLink_INVID(QStringLiteral("PROJECT"));
  item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("QGF"));
  item->SetADC_SIZE(3);
  data->DOCUMENTS_AddDocument(*item, true);
  TQOMDB_Documents* docs = project->AddDocumentsNode();
  ASSERT_NE(docs, nullptr);
  docs->TreeViewUI_ExpandNode(false);
  TMethPublication* form = StartOn(docs);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Names(*form), QStringList{ResStr(5754)});
  EXPECT_EQ(form->Methods()->MethodImageIndices, QList<qint32>{103});
  EXPECT_EQ(form->LV_Methods->item(0)->toolTip(), ResStr(8457));
}

// A measurement query of a database with a measurement data type offers the measurement
// export, whose frame comes from the frames of the publications; without a data type it is
// not offered.
TEST_P(PublicationHost, AMeasurementQueryShowsTheMeasurementExportsFrame) {
  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  project->GetMesPointsNode()->TreeViewUI_ExpandNode(false);
  TQOMDB_MesQuery* wells = AddRanMesQuery(project, QStringLiteral("Wells"), 2, 0, 5);
  ASSERT_NE(wells, nullptr);
  TGClass_MeasurementDescription* description = FDb->Database()->MeasurementDescription();
  ASSERT_NE(description, nullptr);
  ASSERT_EQ(description->GetDataTypes()->ItemCount(), 0);
  TMethPublication* form = StartOn(wells);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Names(*form).contains(ResStr(7206))) << "no data type to export";
  description->GetDataTypes()->AddDataType(QStringLiteral("GWL"));
  form = StartOn(wells);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(Names(*form).contains(ResStr(7206))) << Names(*form).join(u',').toStdString();
  Pick(*form, ResStr(7206));
  EXPECT_NE(qobject_cast<TGFRM_PublicationMethodExportMES*>(form->MethodFrame()), nullptr);
  EXPECT_TRUE(form->LB_NoFrame->isHidden());
  EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'|').toStdString();
}

// An object type of special kind 1 in the database: object queries offer the SEP1 export. Its
// frame asks for the folder before the run; a cancelled choice runs nothing.
TEST_P(PublicationHost, TheSEPExportAsksForItsFolderBeforeItRuns) {
  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  Boreholes();
  TGClass_ObjectType* sep = FDb->Database()->ObjectTypeDefinitions()->FindObjectType(QStringLiteral("BOHRUNG"), false);
  ASSERT_NE(sep, nullptr);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  TMethPublication* form = StartOn(all);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Names(*form).contains(ResStr(2374))) << "no object type of special kind 1 yet";
  sep->SetOption(1, true);
  form = StartOn(all);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Names(*form), (QStringList{ResStr(10441), ResStr(2374), ResStr(5754), ResStr(5703)}));
  Pick(*form, ResStr(2374));
  auto* frame = qobject_cast<TGFRM_PublicationMethodExportSEP*>(form->MethodFrame());
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->RBSingleFile->isChecked());
  ASSERT_TRUE(form->ButtonExecute->isEnabled());
  ClickAsUser(form->ButtonExecute);
  EXPECT_EQ(FDialogs->FolderAsked, 1);
  EXPECT_FALSE(FDialogs->AskedText(ResStr(7321)));
  EXPECT_FALSE(FDialogs->AskedText(ResStr(2411)));
  // With a folder the export runs.
  const QString out = FFolder.filePath(QStringLiteral("sep out"));
  ASSERT_TRUE(QDir().mkpath(out));
  FDialogs->Folder = out;
  ClickAsUser(form->ButtonExecute);
  EXPECT_EQ(FDialogs->FolderAsked, 2);
  // The run started: the object of the undefined type "SNUISAG" stops it, the error is shown
  // and the form stays.
  EXPECT_TRUE(FShown.join(u'|').contains(QStringLiteral("SNUISAG"))) << FShown.join(u'|').toStdString();
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_Publication), form);
}

// A publication of the installation whose step closes the database, run by the run button on
// an object query: the run ends, the form closes and the node's database is closed by the
// program (the step only asks for it).
TEST_P(PublicationHost, AUserPublicationThatClosesTheDatabaseClosesItThroughTheRunButton) {
  auto publication = TGClass_Publication::CreateRoot();
  publication->QOMNameLocalizeStrings()->SetUIString(QStringLiteral("Hand over and close"));
  publication->Config()->QOMClassIDs()->AddID(QOM_ObjectQueryNodeID);
  AddItemOf<TGClass_PublicationElementCloseDatabase>(publication->Elements());
  const QString folder = FFolder.filePath(QStringLiteral("publications"));
  ASSERT_TRUE(QDir().mkpath(folder));
  publication->SaveQuarloClassToFile(folder + QStringLiteral("/close.QPC"));
  LoadGlobalPublications();
  GlobalPublications()->ReadFromConfig(folder);
  ASSERT_EQ(GlobalPublications()->ItemCount(), 1);

  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  TMethPublication* form = StartOn(all);
  ASSERT_NE(form, nullptr);
  Pick(*form, QStringLiteral("Hand over and close"));
  ASSERT_TRUE(form->ButtonExecute->isEnabled());
  ClickAsUser(form->ButtonExecute);
  QCoreApplication::processEvents();
  EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'|').toStdString();
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_Publication), nullptr) << "the form closes after the run";
  EXPECT_FALSE(FDb->Database()->IsOpen()) << "the database stays open";
  EXPECT_EQ(StartupMethods().Count(), 0);
}

// A publication of the installation with a parameter of its own, a step that selects the
// objects of that name and a step that saves them, run from an object query: its run frame
// asks for the parameter's value and for the save step's format, headings and file (a run
// without a file is refused with 6049); the run writes the chosen rows into the chosen file.
TEST_P(PublicationHost, AUserPublicationAsksForItsValuesAndWritesTheChosenFile) {
  auto publication = TGClass_Publication::CreateRoot();
  publication->QOMNameLocalizeStrings()->SetUIString(QStringLiteral("Objects by name"));
  publication->Config()->QOMClassIDs()->AddID(QOM_ObjectQueryNodeID);
  TGClass_SQLParam* name = publication->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_String, QStringLiteral("NAME"));
  name->HintTextLocalizeStrings()->SetUIString(QStringLiteral("Name of the object"));
  name->SetDefaultValue(QStringLiteral("Alpha"));
  auto* select = AddItemOf<TGClass_PublicationElementSQLExecute>(publication->Elements());
  select->SetSelectData(true);
  select->SQLExecute()->SQLCommands()->AddCommand(
      ProviderType_Unknown, QStringLiteral("SELECT LOCID, LONGNAME FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = '$PRJID$' "
                                           "AND LONGNAME = %STRINGPARAMNAME ORDER BY LOCID"));
  auto* save = AddItemOf<TGClass_PublicationElementSaveData>(publication->Elements());
  save->SetName(QStringLiteral("The list"));
  TMethPublication* form = InstallAndStart(*publication, QStringLiteral("byname.QPC"), QStringLiteral("Objects by name"));
  ASSERT_NE(form, nullptr);
  auto* frame = qobject_cast<TGFRM_PublicationMethodUserConfig*>(form->MethodFrame());
  ASSERT_NE(frame, nullptr) << "a user publication shows its run frame";
  auto* value = frame->findChild<TGFRM_SQLParamValue*>();
  ASSERT_NE(value, nullptr) << "the publication's parameter";
  auto* options = frame->findChild<TGFRM_PublicationElementSaveData_Options*>();
  ASSERT_NE(options, nullptr) << "the save step's options";
  EXPECT_EQ(value->LBParam->text(), QStringLiteral("Name of the object:"));
  EXPECT_EQ(value->EDValue->text(), QStringLiteral("Alpha")) << "the parameter starts with its default";
  EXPECT_EQ(options->GBElement->title(), QStringLiteral("The list"));
  EXPECT_FALSE(options->EDFile->isHidden());
  // The value the user types is the one the run takes.
  value->EDValue->setFocus();
  value->EDValue->selectAll();
  TypeKeys(value->EDValue, QStringLiteral("Beta"));
  // No file chosen: the run is refused.
  ASSERT_TRUE(form->ButtonExecute->isEnabled());
  ClickAsUser(form->ButtonExecute);
  EXPECT_TRUE(FDialogs->AskedText(ResStr(6049))) << "the missing file is named";
  // CSV (the third format), and the file through the edit's button.
  options->CBFormat->setFocus();
  PressKey(options->CBFormat, Qt::Key_Home);
  PressKey(options->CBFormat, Qt::Key_Down);
  PressKey(options->CBFormat, Qt::Key_Down);
  EXPECT_EQ(options->CBFormat->currentText(), ResStr(5698));
  const QString out = FFolder.filePath(QStringLiteral("lists/objects.csv"));
  FDialogs->SaveAnswer = out;
  ClickAsUser(options->EDFile->Button());
  EXPECT_EQ(options->EDFile->text(), out);
  ClickAsUser(form->ButtonExecute);
  QCoreApplication::processEvents();
  EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'|').toStdString();
  EXPECT_EQ(CSVRowCountAndLastRow(out), QStringLiteral("2\n2|Beta")) << "a heading and the one row";
}

// A save step with a fixed export file asks for no file in its run frame: the run writes the
// fixed file (CSV, as the step fixes it) without a file question.
TEST_P(PublicationHost, ASaveStepWithAFixedFileAsksForNone) {
  const QString out = FFolder.filePath(QStringLiteral("fixed/objects"));
  auto publication = TGClass_Publication::CreateRoot();
  publication->QOMNameLocalizeStrings()->SetUIString(QStringLiteral("Fixed list"));
  publication->Config()->QOMClassIDs()->AddID(QOM_ObjectQueryNodeID);
  auto* select = AddItemOf<TGClass_PublicationElementSQLExecute>(publication->Elements());
  select->SetSelectData(true);
  select->SQLExecute()->SQLCommands()->AddCommand(
      ProviderType_Unknown,
      QStringLiteral("SELECT LOCID, LONGNAME FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = '$PRJID$' ORDER BY LOCID"));
  auto* save = AddItemOf<TGClass_PublicationElementSaveData>(publication->Elements());
  save->SetName(QStringLiteral("The fixed list"));
  save->SetExportFormat(meff_CSV);
  save->ExportFileNameLocalizeStrings()->SetUIString(out);
  TMethPublication* form = InstallAndStart(*publication, QStringLiteral("fixed.QPC"), QStringLiteral("Fixed list"));
  ASSERT_NE(form, nullptr);
  auto* frame = qobject_cast<TGFRM_PublicationMethodUserConfig*>(form->MethodFrame());
  ASSERT_NE(frame, nullptr);
  auto* options = frame->findChild<TGFRM_PublicationElementSaveData_Options*>();
  ASSERT_NE(options, nullptr) << "the save step's options";
  EXPECT_TRUE(options->EDFile->isHidden()) << "a fixed file is not asked for";
  EXPECT_TRUE(options->LBFile->isHidden());
  ClickAsUser(form->ButtonExecute);
  QCoreApplication::processEvents();
  EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'|').toStdString();
  EXPECT_FALSE(FDialogs->AskedText(ResStr(6049)));
  EXPECT_EQ(CSVRowCountAndLastRow(out + QStringLiteral(".csv")), QStringLiteral("4\n3|Gamma")) << "a heading and the three rows";
}

// The AGS export of an object query: without a configuration its run button stays off; the
// frame takes the configuration (4.1 by its name) and the target file through its buttons and
// shows the description types; the run writes the file, which the AGS rules' checker and
// python's csv module read back.
TEST_P(PublicationHost, TheAGSExportTakesItsFilesFromItsFrameAndWritesTheFile) {
  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  Boreholes();
  GroundDescriptionStructure();
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  TMethPublication* form = StartOn(all);
  ASSERT_NE(form, nullptr);
  Pick(*form, ResStr(5416));
  auto* frame = qobject_cast<TGFRM_PublicationMethodExportAGS*>(form->MethodFrame());
  ASSERT_NE(frame, nullptr) << "the AGS export shows its frame";
  auto* ags = QuarloDynCast<TGClass_PublicationMethodExportAGS>(form->CurrentMethod());
  ASSERT_NE(ags, nullptr);
  EXPECT_FALSE(form->ButtonExecute->isEnabled()) << "the configuration does not exist";
  ASSERT_GE(frame->CBType->count(), 1);
  EXPECT_EQ(frame->CBType->itemText(0), ResStr(2665));
  EXPECT_EQ(ags->DescriptionTypeDesc, QStringLiteral("LAYERS"));
  // The configuration: a layout list with the report "AGSExport".
  const QString config = FFolder.filePath(QStringLiteral("AGSExport_4-1.AED"));
  {
    TQuarloPtr<TGClass_LayoutList> list = TGClass_LayoutList::CreateRoot();
    AddItemOf<TGClass_LayoutReport>(list->GetReports())->SetName(QStringLiteral("AGSExport"));
    list->SaveToFileExt(config);
  }
  FDialogs->OpenAnswer = config;
  ClickAsUser(frame->EDConfig->Button());
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(ags->UsedConfigFile, config);
  ASSERT_TRUE(form->ButtonExecute->isEnabled()) << "a configuration and a description type";
  const QString out = FFolder.filePath(QStringLiteral("ags out/objects.ags"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(out).path()));
  FDialogs->SaveAnswer = out;
  ClickAsUser(frame->EDFile->Button());
  ClickAsUser(form->ButtonExecute);
  QCoreApplication::processEvents();
  EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'|').toStdString();
  ASSERT_TRUE(QFile::exists(out));
  const TToolRun rules = RunTestTool(
      QStringLiteral("python3"), {QuarloFixturesFolder() + QStringLiteral("/../exchange/publication/check_ags.py"), out});
  ASSERT_TRUE(rules.Found) << "python3 is missing";
  EXPECT_EQ(QString::fromUtf8(rules.Out).trimmed(), QStringLiteral("ok")) << rules.Err.toStdString();
  const TToolRun tran = RunTestTool(QStringLiteral("python3"),
                                    {QStringLiteral("-c"),
                                     QStringLiteral("import csv,sys\n"
                                                    "for r in csv.reader(open(sys.argv[1],newline='')):\n"
                                                    "  if r and r[0]=='DATA': print(r[6])\n"),
                                     out});
  EXPECT_EQ(QString::fromUtf8(tran.Out).trimmed(), QStringLiteral("4.1")) << "the version of the configuration";
}

// The ground-description export of the boreholes' query takes the description type of its
// frame: the run makes the export table of the structure in the database (read back by
// sqlite3).
TEST_P(PublicationHost, TheGroundDescriptionExportRunsWithTheTypeOfItsFrame) {
  TQOMDB_Project* project = ShowWindow([&] {
    Boreholes();
    GroundDescriptionStructure();
  });
  ASSERT_NE(project, nullptr);
  project->GetLocationsNode()->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* boreholes = project->GetLocationsNode()->GetDescLocQuery(QStringLiteral("BOHRUNG"));
  ASSERT_NE(boreholes, nullptr);
  TMethPublication* form = StartOn(boreholes);
  ASSERT_NE(form, nullptr);
  Pick(*form, ResStr(4294));
  auto* frame = qobject_cast<TGFRM_PublicationMethodExportGroundDescriptions*>(form->MethodFrame());
  ASSERT_NE(frame, nullptr) << "the ground-description export shows its frame";
  EXPECT_EQ(frame->CBType->currentText(), ResStr(2665));
  ASSERT_TRUE(form->ButtonExecute->isEnabled());
  ClickAsUser(form->ButtonExecute);
  QCoreApplication::processEvents();
  EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'|').toStdString();
  const TToolRun run = RunTestTool(QStringLiteral("sqlite3"),
                                   {QStringLiteral("-readonly"), ToolFileArgument(FFolder.filePath("live.db")),
                                    QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type='table' AND "
                                                   "upper(name) LIKE '%EXP_LAYERS'")});
  ASSERT_TRUE(run.Found) << "sqlite3 is missing";
  ASSERT_TRUE(run.Ok) << run.Err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(run.Out).trimmed().endsWith(QStringLiteral("EXP_LAYERS"))) << run.Out.toStdString();
}

// "Transfer data" on an object: the folder comes from the frame's button (no folder: 20716);
// the run packs the object into an archive of that folder, read back by python's zipfile and
// sqlite3.
TEST_P(PublicationHost, TransferDataCopiesTheObjectIntoTheChosenFolder) {
  if (!QuarloConfig()) InitQuarloConfig(IncludeTrailingPathDelimiter(FFolder.path()));
  const QString syslib = IncludeTrailingPathDelimiter(FFolder.filePath(QStringLiteral("SYSLIB")));
  ASSERT_TRUE(QDir().mkpath(syslib));
  const QString savedSyslib = QuarloConfig()->ConfigSystem()->SyslibFolder;
  QuarloConfig()->ConfigSystem()->SyslibFolder = syslib;
  struct TRestore {
    QString Folder;
    ~TRestore() { QuarloConfig()->ConfigSystem()->SyslibFolder = Folder; }
  } restore{savedSyslib};
  {
    // The empty template as the system's own open makes a new SQLite database.
    const QString file = syslib + QStringLiteral("dbtemplate04.sys");
    QFile(file).open(QIODevice::WriteOnly);
    TQuarloPtr<TGClass_Database> db = TGClass_Database::CreateRoot();
    db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("TEMPLATE"));
    db->QXODatabase()->DatabaseSettings()->SetConnectionString(FDC_DataBase,
                                                               QStringLiteral("DriverID=SQLite;Database=") + file);
    ASSERT_TRUE(db->QuarloOpen(true, QString(), false));
    db->QuarloClose();
  }
  // Also the object of a project stored with a short id: the package holds the project and
  // its object under that id.
  StoreShortProject();
  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  Boreholes();
  TQOMDB_Project* shortProject = FDb->SearchProjektKnoten(QLatin1String(kShortID));
  ASSERT_NE(shortProject, nullptr);
  shortProject->TreeViewUI_ExpandNode(false);
  const struct {
    TQOMDB_Project* Project;
    const char* ID;
  } cases[] = {{project, "P00001"}, {shortProject, "AB12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ID);
    TQOMDB_ObjectQuery* all = AllObjects(c.Project);
    ASSERT_NE(all, nullptr);
    TQOM_Elementar* first = all->ChildNodes().value(0);
    ASSERT_NE(first, nullptr);
    TMethPublication* form = StartOn(first);
    ASSERT_NE(form, nullptr);
    Pick(*form, ResStr(10441));
    auto* frame = qobject_cast<TGFRM_PublicationMethodSendData*>(form->MethodFrame());
    ASSERT_NE(frame, nullptr) << "the transfer shows its frame";
    ASSERT_TRUE(form->ButtonExecute->isEnabled());
    ClickAsUser(form->ButtonExecute);
    EXPECT_TRUE(FShown.join(u'|').contains(ResStr(20716).left(20))) << FShown.join(u'|').toStdString();
    FShown.clear();
    const QString out = FFolder.filePath(QStringLiteral("transfer-") + QLatin1String(c.ID));
    ASSERT_TRUE(QDir().mkpath(out));
    FDialogs->Folder = out;
    ClickAsUser(frame->EDFolder->Button());
    TypeKeys(frame->EDPassword, QStringLiteral("s3cret"));
    ClickAsUser(form->ButtonExecute);
    QCoreApplication::processEvents();
    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'|').toStdString();
    const QStringList archives = QDir(out).entryList({QStringLiteral("*.ZIP")}, QDir::Files);
    ASSERT_EQ(archives.size(), 1) << QDir(out).entryList().join(u',').toStdString();
    const TToolRun run = RunTestTool(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import os,sqlite3,subprocess,sys,tempfile\n"
                        "d=tempfile.mkdtemp(dir=sys.argv[2])\n"
                        "subprocess.run(['7z','x','-p'+sys.argv[3],'-o'+d,sys.argv[1]],check=True,"
                        "stdout=subprocess.DEVNULL)\n"
                        "f=[os.path.join(d,n) for n in os.listdir(d)][0]\n"
                        "c=sqlite3.connect(f)\n"
                        "t={n.upper():n for (n,) in c.execute(\"select name from sqlite_master where type='table'\")}\n"
                        "def table(s): return next(v for k,v in t.items() if k.endswith(s))\n"
                        "for r in c.execute('select PRJ_ID,PRJ_NAME from '+table('LOCPRMGR')): print('project',*r)\n"
                        "for r in c.execute('select PRJ_ID,INVID from '+table('LOC_LOCREG')): print('object',*r)\n"),
         out + u'/' + archives.first(), FFolder.path(), QStringLiteral("s3cret")});
    ASSERT_TRUE(run.Found) << "python3 is missing";
    ASSERT_TRUE(run.Ok) << run.Err.toStdString();
    // The package's project, named after the object, holds it under the package's id.
    const QStringList lines = QString::fromUtf8(run.Out).trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 2) << run.Out.toStdString();
    const QStringList project = lines[0].split(u' ');
    ASSERT_GE(project.size(), 3) << lines[0].toStdString();
    EXPECT_EQ(project[0], QStringLiteral("project"));
    EXPECT_EQ(project.mid(2).join(u' '), first->GetUserClassName());
    EXPECT_EQ(lines[1], QStringLiteral("object ") + project[1] + u' ' + project[1] + QStringLiteral("0001000000"));
  }
}

// "Create report" on the database: its run button follows the template and the document the
// frame's buttons choose.
TEST_P(PublicationHost, TheReportIsEnabledByItsTemplateAndItsDocument) {
  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  TMethPublication* form = StartOn(FDb);
  ASSERT_NE(form, nullptr);
  Pick(*form, ResStr(8386));
  auto* frame = qobject_cast<TGFRM_PublicationMethodCreateDatabaseReport*>(form->MethodFrame());
  ASSERT_NE(frame, nullptr) << "the report shows its frame";
  EXPECT_FALSE(form->ButtonExecute->isEnabled());
  FDialogs->OpenAnswer = FFolder.filePath(QStringLiteral("template.odt"));
  ClickAsUser(frame->EDTemplate->Button());
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(form->ButtonExecute->isEnabled()) << "no document to write yet";
  FDialogs->SaveAnswer = FFolder.filePath(QStringLiteral("report.odt"));
  ClickAsUser(frame->EDTarget->Button());
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(form->ButtonExecute->isEnabled());
  auto* report = QuarloDynCast<TGClass_PublicationMethodCreateDatabaseReport>(form->CurrentMethod());
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->FileName, FFolder.filePath(QStringLiteral("template.odt")));
  EXPECT_EQ(report->FileNameTarget, FFolder.filePath(QStringLiteral("report.odt")));
}

// A text document package whose body asks a depth and a client.
static QString ReportTemplate(const QDir& AFolder) {
  const QString src = AFolder.filePath(QStringLiteral("template_src"));
  QDir().mkpath(src);
  const auto write = [&](const QString& AName, const QByteArray& ABytes) {
    QFile f(src + u'/' + AName);
    if (f.open(QIODevice::WriteOnly)) f.write(ABytes);
  };
  write(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
  write(QStringLiteral("content.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">\n"
        "<office:automatic-styles><style:style style:name=\"P1\" style:family=\"paragraph\"/>"
        "</office:automatic-styles>\n<office:body><office:text>\n"
        "<text:p>Depth: NumParam?Depth of the hole| m</text:p>\n"
        "<text:p>Client: TextParam?Client|</text:p>\n"
        "</office:text></office:body></office:document-content>\n");
  write(QStringLiteral("styles.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"/>\n");
  const QString file = AFolder.filePath(QStringLiteral("asks.odt"));
  ZipFolderToArchive(src, src, file, 0);
  return file;
}

// "Create report" with a template that asks input values: the frame shows an edit for each,
// the run waits until all are typed, and the written document holds them (read back with
// python's zipfile); a file that is no text document is told in the frame.
TEST_P(PublicationHost, TheReportAsksItsTemplatesInputValues) {
  const QString templ = ReportTemplate(QDir(FFolder.path()));
  TMethPublication* form = nullptr;
  TGFRM_PublicationMethodCreateDatabaseReport* frame = nullptr;
  // The German window first, for its picture; then the English one, which runs.
  for (const auto& [language, suffix] : {std::pair{gstr_german, "de"}, std::pair{gstr_english, "en"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    FManager.reset();
    ASSERT_NE(ShowWindow(), nullptr);
    form = StartOn(FDb);
    ASSERT_NE(form, nullptr);
    Pick(*form, ResStr(8386));
    frame = qobject_cast<TGFRM_PublicationMethodCreateDatabaseReport*>(form->MethodFrame());
    ASSERT_NE(frame, nullptr);
    FDialogs->OpenAnswer = templ;
    ClickAsUser(frame->EDTemplate->Button());
    FDialogs->SaveAnswer = FFolder.filePath(QStringLiteral("written.odt"));
    ClickAsUser(frame->EDTarget->Button());
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(frame->EDValues.size(), 2) << "the depth and the client";
    EXPECT_TRUE(frame->LBValues->isVisible());
    EXPECT_EQ(frame->LBValues->text(), ResStrColon(32060));
    EXPECT_FALSE(form->ButtonExecute->isEnabled()) << "nothing typed yet";
    TypeKeys(frame->EDValues[0], QStringLiteral("12.5"));
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(form->ButtonExecute->isEnabled()) << "the client is still missing";
    TypeKeys(frame->EDValues[1], QStringLiteral("Acme"));
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(form->ButtonExecute->isEnabled());
    EXPECT_FALSE(SaveTestPicture(*FManager, QStringLiteral("methods_publication_report_values_%1")
                                                .arg(QLatin1String(suffix)))
                     .isEmpty());
  }
  ClickAsUser(form->ButtonExecute);
  QCoreApplication::processEvents();
  const QString written = FFolder.filePath(QStringLiteral("written.odt"));
  ASSERT_TRUE(QFileInfo::exists(written));
  const TToolRun run = RunTestTool(
      QStringLiteral("python3"),
      {QStringLiteral("-c"), QStringLiteral("import sys,zipfile\nprint(zipfile.ZipFile(sys.argv[1]).read('content.xml').decode())"),
       written});
  ASSERT_TRUE(run.Found) << "python3 is missing";
  ASSERT_TRUE(run.Ok) << run.Err.toStdString();
  const QString content = QString::fromUtf8(run.Out);
  EXPECT_TRUE(content.contains(QStringLiteral("Depth: 12.5 m"))) << content.toStdString();
  EXPECT_TRUE(content.contains(QStringLiteral("Client: Acme"))) << content.toStdString();
  EXPECT_FALSE(content.contains(QStringLiteral("Param?")));

  // A file that is no text document package.
  const QString broken = FFolder.filePath(QStringLiteral("broken.odt"));
  {
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a package");
  }
  FDialogs->OpenAnswer = broken;
  ClickAsUser(frame->EDTemplate->Button());
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(frame->EDValues.isEmpty());
  EXPECT_TRUE(frame->LBValues->isVisible());
  EXPECT_TRUE(frame->LBValues->text().startsWith(ResStr(32061).section(QStringLiteral("%s"), 0, 0)))
      << frame->LBValues->text().toStdString();
}

// The node goes while the form is open (its database closed): the form lets go of the node's
// methods at the next click instead of running them on a node that is no more.
TEST_P(PublicationHost, AReleasedNodeTakesItsMethodsAlong) {
  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  TMethPublication* form = StartOn(all);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->LV_Methods->count(), 3);
  // Identifier 81 closes the selected node's database; its nodes go.
  StartupMethods().Insert(81, 0);
  FManager->RunStartupMethods();
  ASSERT_FALSE(FDb->Database()->IsOpen());
  ASSERT_EQ(ActiveMethods().FindActiveMethodForm(CWT_Publication), form);
  QWidget* port = form->LV_Methods->viewport();
  const QPoint at = form->LV_Methods->visualItemRect(form->LV_Methods->item(2)).center();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(port, &press);
  QCoreApplication::sendEvent(port, &release);
  EXPECT_EQ(form->LV_Methods->count(), 0);
  EXPECT_EQ(form->Methods(), nullptr);
  EXPECT_EQ(form->MethodFrame(), nullptr);
  EXPECT_FALSE(form->ButtonExecute->isEnabled());
  EXPECT_EQ(form->LBHint->text(), ResStr(30996));
}

// The exports that need a ground-description structure are offered exactly where the
// database's object types have one: both on object queries, the AGS export on objects.
TEST_P(PublicationHost, GroundDescriptionMethodsFollowTheObjectTypes) {
  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  const QString ags = ResStr(5416), ground = ResStr(4294), unzip = ResStr(2796);
  TMethPublication* form = StartOn(all);
  ASSERT_NE(form, nullptr);
  for (const QString& n : {ags, ground, unzip}) EXPECT_FALSE(Names(*form).contains(n)) << n.toStdString();

  GroundDescriptionStructure();
  form = StartOn(all);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Names(*form).contains(ags)) << Names(*form).join(u',').toStdString();
  EXPECT_TRUE(Names(*form).contains(ground)) << Names(*form).join(u',').toStdString();
  EXPECT_FALSE(Names(*form).contains(unzip)) << "the all-objects query has no object type";
  // A database whose object data may not be written (read-only, or queries only) is given no
  // ground descriptions; the AGS export only reads and stays.
  for (const qint32 flag : {1, 2}) {
    SCOPED_TRACE(flag);
    FDb->Database()->QXODatabase()->SetStatusFlag(flag);
    ASSERT_TRUE(FDb->Database()->INFO_ObjectDataReadOnly());
    form = StartOn(all);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Names(*form).contains(ags)) << Names(*form).join(u',').toStdString();
    EXPECT_FALSE(Names(*form).contains(ground)) << Names(*form).join(u',').toStdString();
  }
  FDb->Database()->QXODatabase()->SetStatusFlag(0);
  // An object: the AGS export, no export of ground descriptions into the database.
  TQOM_Elementar* alpha = all->ChildNodes().value(0);
  ASSERT_NE(alpha, nullptr);
  form = StartOn(alpha);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Names(*form).contains(ags)) << Names(*form).join(u',').toStdString();
  EXPECT_FALSE(Names(*form).contains(ground));
  // The project offers none of them.
  form = StartOn(project);
  ASSERT_NE(form, nullptr);
  for (const QString& n : {ags, ground, unzip}) EXPECT_FALSE(Names(*form).contains(n)) << n.toStdString();
}

// The unpacking of packed data sequences is offered on the query of an object type whose main
// core table is of type 10, and only there.
TEST_P(PublicationHost, UnpackingFollowsTheTypesMainTable) {
  TGClass_TableStructure* seq = nullptr;
  // The borehole type before the project opens: its query is one of the project's.
  TQOMDB_Project* project = ShowWindow([&] {
    Boreholes();
    TGClass_ObjectTypeDefinitions* defs = FDb->Database()->ObjectTypeDefinitions();
    seq = defs->AddCoreTableStructure(QStringLiteral("BOSEQ"));
    seq->Description()->SetTab_Type(10);
    TGClass_ObjectType* type = defs->FindObjectType(QStringLiteral("BOHRUNG"), false);
    ASSERT_NE(type, nullptr);
    type->SetCoreTableDescriptors({QStringLiteral("BOGEN"), QStringLiteral("BOGEO"), QStringLiteral("BOSEQ")});
  });
  ASSERT_NE(project, nullptr);
  ASSERT_NE(seq, nullptr);
  const QString unzip = ResStr(2796);
  project->GetLocationsNode()->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* boreholes = project->GetLocationsNode()->GetDescLocQuery(QStringLiteral("BOHRUNG"));
  ASSERT_NE(boreholes, nullptr) << Captions(project->GetLocationsNode()->ChildNodes()).join(u',').toStdString();
  TMethPublication* form = StartOn(boreholes);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Names(*form).contains(unzip)) << "type 10 is not the main table yet";
  seq->Description()->SetTab_Opt(1u);
  form = StartOn(boreholes);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Names(*form).contains(unzip)) << Names(*form).join(u',').toStdString();
  // The all-objects query names no object type.
  form = StartOn(AllObjects(project));
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Names(*form).contains(unzip));
}

// The XML export chosen in the list shows its frame; the run button follows the method (no
// folder, no run), and runs it: one file per object in the folder, read back by xmllint. A
// folder that went away after the button was enabled stops the run before it begins.
TEST_P(PublicationHost, TheXMLExportRunsThroughTheRunButton) {
  WriteTemplates();
  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  Boreholes();
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  TMethPublication* form = StartOn(all);
  ASSERT_NE(form, nullptr);
  Pick(*form, ResStr(5703));
  auto* frame = qobject_cast<TGFRM_PublicationMethodExportXML*>(form->MethodFrame());
  ASSERT_NE(frame, nullptr) << "the XML export shows its frame";
  EXPECT_TRUE(form->LB_NoFrame->isHidden());
  EXPECT_EQ(form->LBHint->text(), ResStr(5717));
  EXPECT_EQ(form->ButtonExecute->text(), ResStr(3526));
  ASSERT_EQ(frame->CB_Docs->count(), 1);
  frame->CB_Docs->setCurrentIndex(0);
  const QString out = FFolder.filePath(QStringLiteral("xml out"));
  frame->Edit_Destpath->setText(out);
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(form->ButtonExecute->isEnabled()) << "the folder does not exist";
  ASSERT_TRUE(QDir().mkpath(out));
  frame->Edit_Destpath->setText(QString());
  frame->Edit_Destpath->setText(out);
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(form->ButtonExecute->isEnabled());
  // The folder goes; the button still shows enabled, the run does not start.
  ASSERT_TRUE(QDir(out).removeRecursively());
  ClickAsUser(form->ButtonExecute);
  EXPECT_FALSE(QDir(out).exists());
  EXPECT_FALSE(frame->Panel_Settings->isHidden()) << "the export did not start";
  EXPECT_FALSE(form->ButtonExecute->isEnabled());
  ASSERT_TRUE(QDir().mkpath(out));
  QCoreApplication::sendPostedEvents();
  frame->Edit_Destpath->setText(QString());
  frame->Edit_Destpath->setText(out);
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(form->ButtonExecute->isEnabled());
  ClickAsUser(form->ButtonExecute);
  EXPECT_FALSE(frame->Panel_ProcessView->isHidden());
  const QStringList files = QDir(out).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
  EXPECT_TRUE(files.contains(QStringLiteral("Alpha (1).xml"))) << files.join(u',').toStdString();
  EXPECT_TRUE(files.contains(QStringLiteral("Beta (2).xml"))) << files.join(u',').toStdString();
  for (const QString& f : files) {
    const TToolRun run = RunTestTool(QStringLiteral("xmllint"),
                                     {QStringLiteral("--xpath"), QStringLiteral("/borehole/project/text()"),
                                      ToolFileArgument(out + u'/' + f)});
    ASSERT_TRUE(run.Found) << "xmllint is missing";
    EXPECT_TRUE(run.Ok) << f.toStdString() << ": " << run.Err.toStdString();
    EXPECT_EQ(run.Out.trimmed(), QByteArray("P00001")) << f.toStdString();
  }
  // The method keeps its form open after the run.
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_Publication), form);
  EXPECT_EQ(form->ButtonClose->text(), ResStr(3195));
}

// The shape export chosen in the list shows its preview of the node's objects; the run writes
// the file the user names (read back by ogrinfo) and closes the form, as the method asks. The
// objects of a project stored with a short id ("AB12") are written alike.
TEST_P(PublicationHost, TheShapeExportWritesTheObjectsAndClosesTheForm) {
  StoreShortProject();
  ASSERT_NE(ShowWindow(), nullptr);
  const struct {
    const char* Project;
    QStringList Expected;
  } cases[] = {{"P00001", {"Feature Count: 3", "POINT (1001 2001)", "POINT (1002 2002)"}},
               {kShortID, {"Feature Count: 1", "POINT (1001 2001)", "Kappa"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Project);
    TQOMDB_Project* project = FDb->SearchProjektKnoten(QLatin1String(c.Project));
    ASSERT_NE(project, nullptr);
    project->TreeViewUI_ExpandNode(false);
    TQOMDB_ObjectQuery* all = AllObjects(project);
    ASSERT_NE(all, nullptr);
    TMethPublication* form = StartOn(all);
    ASSERT_NE(form, nullptr);
    Pick(*form, ResStr(5754));
    ASSERT_NE(qobject_cast<TGFRM_PublicationMethodExportSHP*>(form->MethodFrame()), nullptr);
    ASSERT_TRUE(form->ButtonExecute->isEnabled());
    auto* shp = QuarloDynCast<TGClass_PublicationMethodExportSHP>(form->CurrentMethod());
    ASSERT_NE(shp, nullptr);
    ASSERT_NE(shp->ResultLayer, nullptr) << "the preview shows the query's objects";
    const QString file = FFolder.filePath(QLatin1String(c.Project) + QStringLiteral(".shp"));
    FDialogs->SaveAnswer = file;
    FDialogs->Asked.clear();
    ClickAsUser(form->ButtonExecute);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'|').toStdString();
    EXPECT_TRUE(FDialogs->AskedText(ResStr(8176))) << "the method reports the written file";
    EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_Publication), nullptr) << "the form closes after the export";
    ASSERT_TRUE(QFile::exists(file));
    const TToolRun run = RunTestTool(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), QStringLiteral("-al"), ToolFileArgument(file)});
    ASSERT_TRUE(run.Found) << "ogrinfo is missing";
    ASSERT_TRUE(run.Ok) << run.Err.toStdString();
    const QString info = QString::fromUtf8(run.Out);
    for (const QString& e : c.Expected) EXPECT_TRUE(info.contains(e)) << info.toStdString();
  }
}

// The form's protocol with a method: its user interface prepared when it is chosen and
// released when another is; the run button's caption and state; the form's check before the
// run (shown, nothing runs); the progress and the cancel button during the run; an error of
// the run shown with the form kept; the close after a run the method asks for.
TEST_P(PublicationHost, TheRunFollowsTheMethod) {
  OfferTestMethod();
  TQOMDB_Project* project = ShowWindow();
  ASSERT_NE(project, nullptr);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  TMethPublication* form = StartOn(all);
  ASSERT_NE(form, nullptr);
  const int row = form->Methods()->MethodCount() - 1;
  ASSERT_NE(QuarloDynCast<TTestHostMethod>(form->Methods()->Method(row)), nullptr);
  EXPECT_EQ(form->LV_Methods->item(row)->text(), TestMethodName());

  TTestHostMethod::Enabled = false;
  Pick(*form, TestMethodName());
  EXPECT_EQ(TTestHostMethod::Calls, QStringList{"before"});
  EXPECT_EQ(form->MethodFrame(), nullptr);
  EXPECT_FALSE(form->LB_NoFrame->isHidden());
  EXPECT_EQ(form->ButtonExecute->text(), QStringLiteral("Send now"));
  EXPECT_FALSE(form->ButtonExecute->isEnabled());
  ClickAsUser(form->ButtonExecute);
  EXPECT_EQ(TTestHostMethod::Calls, QStringList{"before"});
  // A change reported as a frame reports it.
  TTestHostMethod::Enabled = true;
  PostQuarloMessage(form, QuarloPropertyChangeMessage(), PCM_ObjectChanged, 1);
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(form->ButtonExecute->isEnabled());

  // Not valid: the form says why, nothing runs.
  TTestHostMethod::Valid = false;
  ClickAsUser(form->ButtonExecute);
  EXPECT_EQ(TTestHostMethod::Calls, QStringList{"before"});
  EXPECT_TRUE(FDialogs->AskedText(QStringLiteral("The recipient is missing.")));

  // The run: progress shown, the list closed, Cancel reaches the method.
  TTestHostMethod::Valid = true;
  bool seen = false;
  TTestHostMethod::DuringRun = [&](TTestHostMethod&) {
    seen = true;
    EXPECT_FALSE(form->ProgressBar->isHidden());
    EXPECT_EQ(form->ProgressBar->maximum(), 4);
    EXPECT_EQ(form->ProgressBar->value(), 1);
    EXPECT_EQ(form->LB_Progress->text(), QStringLiteral("First of four"));
    EXPECT_FALSE(form->LV_Methods->isEnabled());
    EXPECT_FALSE(form->ButtonExecute->isEnabled());
    EXPECT_EQ(form->ButtonClose->text(), ResStr(1652));
    EXPECT_FALSE(form->CanDestroyMethod());
    ClickAsUser(form->ButtonClose);
  };
  ClickAsUser(form->ButtonExecute);
  EXPECT_TRUE(seen);
  EXPECT_EQ(TTestHostMethod::Calls, (QStringList{"before", "execute", "cancelled"}));
  EXPECT_TRUE(form->ProgressBar->isHidden());
  EXPECT_TRUE(form->LV_Methods->isEnabled());
  EXPECT_EQ(form->ButtonClose->text(), ResStr(3195));
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_Publication), form) << "the method keeps the form";

  // A failed run is shown; the form stays.
  TTestHostMethod::DuringRun = nullptr;
  TTestHostMethod::Fail = true;
  QString shown;
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& e) { shown = QString::fromUtf8(e.what()); });
  ClickAsUser(form->ButtonExecute);
  EXPECT_TRUE(shown.contains(QStringLiteral("The line is down."))) << shown.toStdString();
  EXPECT_TRUE(form->ButtonExecute->isEnabled());
  TTestHostMethod::Fail = false;

  // Another method: the test method's user interface is released.
  TTestHostMethod::Calls.clear();
  Pick(*form, ResStr(5703));
  EXPECT_EQ(TTestHostMethod::Calls, QStringList{"after"});
  // Back, and a run after which the method wants the form closed.
  TTestHostMethod::CloseAfter = true;
  TTestHostMethod::Calls.clear();
  Pick(*form, TestMethodName());
  ClickAsUser(form->ButtonExecute);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_Publication), nullptr);
  EXPECT_EQ(TTestHostMethod::Calls, (QStringList{"before", "execute", "after"}));
}

// Pictures of the form with the XML export chosen, in English and German.
TEST_P(PublicationHost, Pictures) {
  WriteTemplates();
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    UserLanguage = language;
    TQOMDB_Project* project = ShowWindow();
    ASSERT_NE(project, nullptr);
    TQOMDB_ObjectQuery* all = AllObjects(project);
    ASSERT_NE(all, nullptr);
    TMethPublication* form = StartOn(all);
    ASSERT_NE(form, nullptr);
    FManager->resize(1100, 600);
    Pick(*form, ResStr(5703));
    auto* frame = qobject_cast<TGFRM_PublicationMethodExportXML*>(form->MethodFrame());
    ASSERT_NE(frame, nullptr);
    frame->CB_Docs->setCurrentIndex(0);
    frame->Edit_Destpath->setText(FFolder.path());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(form->ButtonExecute->isEnabled());
    EXPECT_EQ(form->LBCaption->text(), ResStr(2277));
    EXPECT_FALSE(SaveTestPicture(*FManager, QStringLiteral("methods_publication_host_") + QLatin1String(suffix)).isEmpty());
    FManager.reset();
  }
  UserLanguage = gstr_english;
}

// Pictures of the run frames: a user publication with a parameter and a save step, the AGS
// export, the ground-description export, the transfer of data and the report; in English
// and German.
TEST_P(PublicationHost, RunFramePictures) {
  auto publication = TGClass_Publication::CreateRoot();
  publication->QOMNameLocalizeStrings()->SetUIString(QStringLiteral("Objects by name"));
  publication->Config()->QOMClassIDs()->AddID(QOM_ObjectQueryNodeID);
  TGClass_SQLParam* name = publication->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_String, QStringLiteral("NAME"));
  name->HintTextLocalizeStrings()->SetUIString(QStringLiteral("Name of the object"));
  AddItemOf<TGClass_PublicationElementSaveData>(publication->Elements())->SetName(QStringLiteral("The list"));
  const QString folder = FFolder.filePath(QStringLiteral("publications"));
  ASSERT_TRUE(QDir().mkpath(folder));
  publication->SaveQuarloClassToFile(folder + QStringLiteral("/byname.QPC"));
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    UserLanguage = language;
    LoadGlobalPublications();
    GlobalPublications()->ReadFromConfig(folder);
    TQOMDB_Project* project = ShowWindow();
    ASSERT_NE(project, nullptr);
    GroundDescriptionStructure();
    TQOMDB_ObjectQuery* all = AllObjects(project);
    ASSERT_NE(all, nullptr);
    FManager->resize(1100, 600);
    const struct {
      TQOM_Elementar* Node;
      QString Method;
      const char* Name;
    } shots[] = {{all, QStringLiteral("Objects by name"), "user"},
                 {all, ResStr(5416), "ags"},
                 {all, ResStr(4294), "grounddesc"},
                 {all, ResStr(10441), "senddata"},
                 {FDb, ResStr(8386), "report"}};
    for (const auto& shot : shots) {
      TMethPublication* form = StartOn(shot.Node);
      ASSERT_NE(form, nullptr);
      Pick(*form, shot.Method);
      ASSERT_NE(form->MethodFrame(), nullptr) << shot.Name;
      QCoreApplication::sendPostedEvents();
      EXPECT_FALSE(SaveTestPicture(*FManager, QStringLiteral("methods_publication_run_%1_%2")
                                                  .arg(QLatin1String(shot.Name), QLatin1String(suffix)))
                       .isEmpty());
    }
    FManager.reset();
    FreeGlobalPublications();
  }
  UserLanguage = gstr_english;
}

INSTANTIATE_TEST_SUITE_P(Servers, PublicationHost, ::testing::Values(TTestServer::SQLite), NavigationServerName);

}  // namespace
