// The measurement export frame on a measuring-point node: found for its class and by name; a
// stored data type the node does not offer is emptied (and 340 posted); a new data type drops
// the parameter choice, Cancel in the parameter dialog keeps the choice of the same data type
// and leaves none for another; entering the database edit by Tab opens the target dialog
// (which shows "<not selected>" without a target), a focus coming back from a closing window
// does not; the report box is left out after an Excel export that opens itself and after a
// cancelled run; without unit groups the unit-system row is cut off and the stored unit
// system kept. On a SQLite project the run writes a workbook, a CSV file (in a German user's
// number format), read back by openpyxl and python's csv module, and an Access table read back by mdbtools.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include "../../exchange/publication/PublicationTestNode.h"
#include "FramesTestSupport.h"
#include "base/Codes.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Progress.h"
#include "database/DatabaseTestSupport.h"
#include "database/QXO_BASE.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_MesExport.h"
#include "frames/queries/DLG_SelectAccessDB.h"
#include "frames/queries/DLG_SelectParameters.h"
#include "frames/queries/FRM_PublicationMethodExportMES.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_UnitSystems.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "support/TestPictures.h"
#include "support/ToolRun.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "support/DialogButtons.h"

using namespace framestest;

namespace {

// A measuring-point node that offers the listed data types.
class TMesPointNode : public TTestNode {
 public:
  // Each entry reads "name  [descriptor]". Its position here is the item's index in the frame's
  // combo box, so the tests' ChooseItem calls and expected indexes depend on the order.
  QStringList DataTypes;
  // Appends to AList and clears nothing, so entries the caller already put there stay in front.
  void MESExport_GetDataTypesList(QStringList& AList) override { AList << DataTypes; }
};

// The output of a python script; empty (and a failure) when it fails.
QString Python(const QString& AScript, const QStringList& AArgs) {
  // The script goes in through -c, so the entries of AArgs arrive as sys.argv[1] onwards. Trimming
  // the result drops the newline of the last print, which is why the expected texts end without
  // one.
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), AScript} + AArgs);
  // waitForFinished is also false when python could not be started or needs longer than 60
  // seconds, and the exit code is then not looked at.
  if (!python.waitForFinished(60000) || python.exitCode() != 0) {
    ADD_FAILURE() << python.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// Holds one export method on one node. Methods owns the method; Method, its QOMClass and its
// Database are plain pointers into this fixture, so TearDown releases things in a fixed order. A
// test sets up the method first and then calls Show, because the frame reads the method's values
// when it is filled.
class ExportMESFrame : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    RegisterPublicationClasses();
    ASSERT_TRUE(Folder.isValid());
    Node.ClassID = 1115;
    Node.Kind = pnk_Other;
    Node.Inventory = QStringLiteral("P000010001000000");
    // WQS gets index 0 and GWL index 1, and the tests below choose the data types by these
    // numbers.
    Node.DataTypes = {QStringLiteral("Water quality  [WQS]"), QStringLiteral("Water level  [GWL]")};
    Methods = TGClass_PublicationMethods::CreateRoot();
    Method = AddItemOf<TGClass_PublicationMethodExportMES>(Methods.get());
    // The method keeps the address of the fixture's own Node, so a test changes what the method
    // sees by changing Node, even after the frame is shown.
    Method->QOMClass = &Node;
  }
  void TearDown() override {
    // The frame goes first: on closing it takes its handler off Method->OnAfterExecute, so the
    // method must still exist. The methods go next, before the database they point to.
    Frame.reset();
    Methods.reset();
    Database.reset();
    // The unit definitions, the unit systems holder and the cancel flag are global to the process.
    // Left set, they would change the unit-system row and the report box of the tests that run
    // afterwards.
    SetGlobalUnitSystem(nullptr);
    FreeGlobalUnitSystemsHolder();
    ActionCancelRequested = false;
    FramesTest::TearDown();
  }
  // A database whose measurement description holds the water data type ("WQS") and a
  // water-level type ("GWL") of one group and parameter.
  void WithDatabase() {
    Database = TGClass_Database::CreateRoot();
    TGClass_MeasurementDataTypes* types = Database->MeasurementDescription()->DataTypes();
    // The source data type is a temporary that lives until the end of this statement, so nothing
    // here may keep a pointer to it.
    types->AddDataType(QStringLiteral("WQS"))->AssignClass(NewWaterDataType().get());
    TGClass_MeasurementDataType* level = types->AddDataType(QStringLiteral("GWL"));
    // This name becomes the caption of the parameter dialog. The text in Node.DataTypes feeds the
    // combo box and is set separately.
    level->SetDataTypeName(QStringLiteral("Water level"));
    AddParameter(*AddGroup(*level, QStringLiteral("LEVEL"), QStringLiteral("Level")), QStringLiteral("WL"),
                 QStringLiteral("Water level"), QStringLiteral("m"));
    Method->Database = Database.get();
    // Node and method must point to the same database, since the offered data types come from one
    // and the export's database from the other.
    Node.DB = Database.get();
  }
  // On a second call the new frame is built and filled before the assignment destroys the old one,
  // so for a moment two frames work on the same Method. Closing the old one must leave the new
  // one's OnAfterExecute handler in place.
  void Show() { Frame = FrameFor<TGFRM_PublicationMethodExportMES>(Method); }
  // The unit definitions with one unit group.
  static void WithUnitGroups() {
    TQuarloPtr<TGClass_GUnitSystem> units = TGClass_GUnitSystem::CreateRoot();
    // A single empty group is enough for the frame to show the unit-system row.
    units->UnitGroups()->AddGroup();
    // Ownership passes to the global holder, and TearDown releases it by setting nullptr. Call
    // this before Show, because the frame decides about the row while it is filled.
    SetGlobalUnitSystem(std::move(units));
  }
  // Runs the parameter dialog: checks the named parameters (all but those when AKeep) and
  // presses OK, or Cancel; records the caption and the parameters checked at the start.
  void AnswerParameters(const QStringList& ANames, bool AOK) {
    // ANames and AOK are captured by value because the runner is called later, when a button opens
    // the dialog and the caller's arguments are gone. It stays installed for further dialogs until
    // another runner replaces it.
    SetQuarloModalRunner([this, ANames, AOK](QDialog& ADialog) {
      // The cast is unchecked, so while this runner is installed a test may open no other modal
      // dialog than the parameter dialog.
      auto& d = static_cast<TDlgSelectParameters&>(ADialog);
      d.show();
      DialogCaption = d.windowTitle();
      CheckedAtStart.clear();
      for (QTreeWidgetItem* node : d.ParameterNodes()) {
        // The check state has to be read before the next line overwrites it. Column 1 holds the
        // parameter's name, the same text ParameterNames returns.
        if (node->checkState(0) == Qt::Checked) CheckedAtStart << node->text(1);
        node->setCheckState(0, ANames.contains(node->text(1)) ? Qt::Checked : Qt::Unchecked);
      }
      // The check marks are changed before Cancel too, so a frame that took over the marks in
      // spite of Cancel would fail the test.
      if (AOK) ClickOK(d);
      else ClickCancel(d);
      return d.result();
    });
  }
  // Gives the choice as "descriptor:names", for example "WQS:PH,CA", so that one comparison covers
  // both the data type and the order of the parameters.
  QString Chosen() const {
    return Method->ParameterSelection->Descriptor() + u':' + ParameterNames(*Method->ParameterSelection).join(u',');
  }

  // Declared before the other members and so destroyed after them: the folder with the exported
  // files and the SQLite file is removed last.
  QTemporaryDir Folder;
  TMesPointNode Node;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  TGClass_PublicationMethodExportMES* Method = nullptr;
  TQuarloPtr<TGClass_Database> Database;
  std::unique_ptr<TGFRM_PublicationMethodExportMES> Frame;
  QString DialogCaption;
  QStringList CheckedAtStart;
};

}  // namespace

TEST_F(ExportMESFrame, IsFoundForItsClassAndByName) {
  TQuarloFrameClasses classes;
  RegisterDataTypeFrames(classes);
  // Two independent ways must lead to the same frame class: the lookup by the method's own class,
  // and the lookup by the frame's name.
  TQ3PropertyFrameClass byClass = classes.FindClass(Method, nullptr);
  ASSERT_NE(byClass, nullptr);
  EXPECT_EQ(byClass, DataTypeFrameClassByName(QStringLiteral("TGFRM_PublicationMethodExportMES")));
  // Created without a parent, so the unique_ptr is the sole owner.
  std::unique_ptr<TQ3PropertyFrame> frame(byClass->Create(nullptr));
  EXPECT_NE(dynamic_cast<TGFRM_PublicationMethodExportMES*>(frame.get()), nullptr);
}

TEST_F(ExportMESFrame, AStoredDataTypeTheNodeDoesNotOfferIsEmptied) {
  // Index is the combo item expected after filling, with -1 for no selection. The "wqs" row shows
  // that the comparison minds upper and lower case: it matches no item and is emptied like an
  // unknown type.
  const struct {
    const char* Stored;
    const char* Kept;
    int Index;
  } cases[] = {{"GWL", "GWL", 1}, {"WQS", "WQS", 0}, {"NONE", "", -1}, {"", "", -1}, {"wqs", "", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stored);
    Method->SetDataTypeDescriptor(QString::fromLatin1(c.Stored));
    Show();
    EXPECT_EQ(ComboItems(Frame->cbDataTypes), Node.DataTypes);
    EXPECT_EQ(Frame->cbDataTypes->currentIndex(), c.Index);
    EXPECT_EQ(Method->DataTypeDescriptor(), QString::fromLatin1(c.Kept));
    // Posted hands out the messages since its last call and forgets them, so each pass counts its
    // own filling. The 340 comes for the kept types as well as for the emptied ones.
    EXPECT_EQ(Posted(), QList<qint64>{340}) << "filling tells the host once";
  }
}

TEST_F(ExportMESFrame, ANewDataTypeDropsTheParameterChoiceAndCancelKeepsOnlyThatOfTheSameType) {
  WithDatabase();
  // Set before Show, so that filling finds WQS at index 0 and keeps it.
  Method->SetDataTypeDescriptor(QStringLiteral("WQS"));
  Show();
  // Throws away the message of the filling, so that the later check sees just what the parameter
  // choice posts.
  Posted();
  // OK: the reduced copy of the data type.
  AnswerParameters({QStringLiteral("PH"), QStringLiteral("CA")}, true);
  Frame->btn_SelectParameters->click();
  EXPECT_EQ(DialogCaption, QStringLiteral("Water quality"));
  EXPECT_EQ(CheckedAtStart, ParameterNames(*NewWaterDataType())) << "without a choice the dialog checks all";
  EXPECT_EQ(Chosen(), QStringLiteral("WQS:PH,CA"));
  // Cancel for the same data type: the dialog started from the choice, which stays.
  AnswerParameters({QStringLiteral("MN")}, false);
  Frame->btn_SelectParameters->click();
  // The dialog opened with PH and CA checked, and the runner then checked MN instead before
  // Cancel. The unchanged "WQS:PH,CA" below shows that these marks were dropped.
  EXPECT_EQ(CheckedAtStart, (QStringList{QStringLiteral("PH"), QStringLiteral("CA")}));
  EXPECT_EQ(Chosen(), QStringLiteral("WQS:PH,CA"));
  EXPECT_TRUE(Posted().isEmpty()) << "the parameter choice posts nothing";

  // Another data type drops the choice.
  ChooseItem(Frame->cbDataTypes, 1);
  EXPECT_EQ(Method->DataTypeDescriptor(), QStringLiteral("GWL"));
  EXPECT_TRUE(Method->ParameterSelection->Descriptor().isEmpty());
  EXPECT_EQ(Posted(), QList<qint64>{340});

  // A choice of one type, the method now at another: Cancel leaves none.
  ChooseItem(Frame->cbDataTypes, 0);
  AnswerParameters({QStringLiteral("PH")}, true);
  Frame->btn_SelectParameters->click();
  // Asserted because the following steps mean nothing without a stored choice of the other type.
  ASSERT_EQ(Chosen(), QStringLiteral("WQS:PH"));
  // Set on the method directly, past the combo box, because choosing an item there would drop the
  // choice at once. This leaves a WQS choice on a method that is now at GWL.
  Method->SetDataTypeDescriptor(QStringLiteral("GWL"));
  AnswerParameters({QStringLiteral("WL")}, false);
  Frame->btn_SelectParameters->click();
  EXPECT_EQ(DialogCaption, QStringLiteral("Water level"));
  EXPECT_EQ(CheckedAtStart, QStringList{QStringLiteral("WL")}) << "the other type's choice is no pre-selection";
  EXPECT_TRUE(Method->ParameterSelection->Descriptor().isEmpty());

  // A data type the database does not know opens nothing.
  Method->SetDataTypeDescriptor(QStringLiteral("NONE"));
  // Cleared so that it can serve as proof: the runner is still installed and would fill in the
  // caption if a dialog opened.
  DialogCaption.clear();
  Frame->btn_SelectParameters->click();
  EXPECT_TRUE(DialogCaption.isEmpty());
}

TEST_F(ExportMESFrame, TabbingIntoTheDatabaseEditOpensTheTargetDialog) {
  // Chosen before Show, so the frame comes up with the Access options visible and the target edit
  // in reach.
  Method->SetOutputFormat(meff_Access);
  Show();
  EXPECT_TRUE(Frame->gbOptionsAccess->isVisibleTo(Frame.get()));
  EXPECT_FALSE(Frame->gbOptionsExcel->isVisibleTo(Frame.get()));
  EXPECT_EQ(Frame->lbOptATable->text(), QStringLiteral("Table: "));
  Posted();
  const QString file = Folder.filePath(QStringLiteral("target.accdb"));
  int opened = 0;
  QString shownFile, shownTable, title;
  bool answer = true;
  // The locals are captured by reference, so the test can read what the dialog showed and can
  // change its answer between two openings. The dynamic_cast to a reference throws if a different
  // dialog opens.
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& d = dynamic_cast<TFrmSelectAccessDB&>(ADialog);
    ++opened;
    title = d.windowTitle();
    // File and table are read before the dialog is filled in, so they show what the frame passed
    // to it.
    shownFile = d.Lab_DBSelect->text();
    shownTable = d.Edt_Table->text();
    if (!answer) return int(QDialog::Rejected);
    d.Lab_DBSelect->setText(file);
    d.Edt_Table->setText(QStringLiteral("MESDATA"));
    d.BtnOK->click();
    return d.result();
  });
  // Sends the focus event straight to the edit, which makes the reason exact and does not depend
  // on the window being active. sendEvent returns after the edit has handled the event, and the
  // dialog must not be open by then; processEvents afterwards runs the queued opening.
  auto focus = [&](Qt::FocusReason AReason) {
    const int openedBefore = opened;
    QFocusEvent event(QEvent::FocusIn, AReason);
    QApplication::sendEvent(Frame->bteOptDestFile_Access, &event);
    EXPECT_EQ(opened, openedBefore) << "not inside the focus event";
    QCoreApplication::processEvents();
  };
  focus(Qt::TabFocusReason);
  // Asserted, as the values checked below are set by the runner and would be stale or empty if no
  // dialog had opened.
  ASSERT_EQ(opened, 1);
  EXPECT_EQ(title, QStringLiteral("Export measurement data"));
  EXPECT_EQ(shownFile, QStringLiteral("<not selected>")) << "no target yet";
  EXPECT_TRUE(shownTable.isEmpty());
  EXPECT_EQ(Method->ExportOptions_Access()->OutFileName(), file);
  EXPECT_EQ(Method->ExportOptions_Access()->Tablename(), QStringLiteral("MESDATA"));
  EXPECT_EQ(Frame->bteOptDestFile_Access->text(), file);
  EXPECT_EQ(Frame->lbOptATable->text(), QStringLiteral("Table: MESDATA"));
  EXPECT_EQ(Posted(), QList<qint64>{340});

  // The focus coming back when the dialog closes opens nothing.
  focus(Qt::ActiveWindowFocusReason);
  EXPECT_EQ(opened, 1);
  // Nor does a popup closing, or the program moving the focus.
  focus(Qt::PopupFocusReason);
  focus(Qt::OtherFocusReason);
  EXPECT_EQ(opened, 1);
  // Backtab opens it with the target; Cancel changes nothing.
  answer = false;
  focus(Qt::BacktabFocusReason);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(shownFile, file);
  EXPECT_EQ(shownTable, QStringLiteral("MESDATA"));
  EXPECT_EQ(Method->ExportOptions_Access()->OutFileName(), file);
  EXPECT_EQ(Method->ExportOptions_Access()->Tablename(), QStringLiteral("MESDATA"));
  // Covers everything since the last Posted call: the three focus reasons that open nothing and
  // the cancelled dialog.
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(ExportMESFrame, TheReportIsLeftOutWhenTheWorkbookOpensItselfOrTheRunWasCancelled) {
  const QString report = QStringLiteral("Export sucessfully completed! 12 data sets were exported!");
  // Box is the expected outcome. StartExcel counts for the Excel format alone: {meff_Excel, true}
  // shows no box, while {meff_CSV, true} and {meff_Access, true} still do. Cancelled suppresses
  // the box for Excel and CSV alike.
  const struct {
    TExportFileFormat Format;
    bool StartExcel;
    bool Cancelled;
    bool Box;
    // The default lets the rows with four values stand for a run that wrote something. The last
    // two rows set it to false and expect no report, although nothing was cancelled.
    bool Exported = true;  // false: a table kept, an unknown data type
  } cases[] = {{meff_Excel, true, false, false}, {meff_Excel, false, false, true}, {meff_CSV, true, false, true},
               {meff_Access, true, false, true}, {meff_Excel, false, true, false}, {meff_CSV, false, true, false},
               {meff_Access, false, false, false, false}, {meff_CSV, false, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.Format)) + (c.StartExcel ? " open" : "") + (c.Cancelled ? " cancelled" : "") +
                 (c.Exported ? "" : " nothing written"));
    Method->Exported = c.Exported;
    Method->SetOutputFormat(c.Format);
    Method->ExportOptions_Excel()->SetStartExcel(c.StartExcel);
    Show();
    ASSERT_TRUE(Method->OnAfterExecute) << "the frame reports the run";
    // No export runs here. The count is set by hand and the frame's handler is called directly, so
    // the 12 must turn up in the report text.
    Method->ExportCount = 12;
    ActionCancelRequested = c.Cancelled;
    Dialogs.Texts.clear();
    Method->OnAfterExecute(Method);
    // Reset before the check, so the global flag does not reach the next pass.
    ActionCancelRequested = false;
    EXPECT_EQ(Dialogs.Texts, c.Box ? QStringList{report} : QStringList());
  }
  // A closed frame is no longer called.
  Frame.reset();
  EXPECT_FALSE(Method->OnAfterExecute);
}

TEST_F(ExportMESFrame, WithoutUnitGroupsTheUnitSystemRowIsCutOffAndTheStoredSystemKept) {
  // Stored before the frame is shown without unit groups. The combo box stays empty then, and an
  // empty box must not be written back as an empty unit system.
  Method->SetUnitSystem(MetricUnitSystemGUID);
  Show();
  // The group box is made lower so that its edge clips the row. The two checks below pin the edge
  // between the bottom of the format buttons and the top of the unit-system label.
  const int cut = Frame->gbFormat->height();
  EXPECT_LE(cut, Frame->lbl_UnitSystem->geometry().top()) << "the row lies below the group's edge";
  EXPECT_GE(cut, Frame->RB_Excel->geometry().bottom()) << "the formats stay";
  EXPECT_EQ(Frame->cbUnitSystem->count(), 0);
  EXPECT_EQ(Method->UnitSystem(), MetricUnitSystemGUID);
  // Filled again, the row is not cut twice.
  Frame->SetPropertyClassObject(Method, &Handler);
  Frame->SetupEdits();
  EXPECT_EQ(Frame->gbFormat->height(), cut);

  WithUnitGroups();
  Show();
  // The full height exceeds the cut one by the heights of label and combo box plus 8 pixels. For
  // example, with heights of 15 and 25 the group is 48 pixels higher than cut.
  EXPECT_EQ(Frame->gbFormat->height(),
            cut + Frame->lbl_UnitSystem->height() + Frame->cbUnitSystem->height() + 8);
  EXPECT_GE(Frame->gbFormat->height(), Frame->cbUnitSystem->geometry().bottom());
  TGClass_UnitSystems* systems = GlobalUnitSystemsHolder()->UnitSystems();
  // The combo box must list the systems one to one and in the holder's order, because the index
  // from GetIndex is used below as an item index.
  ASSERT_EQ(Frame->cbUnitSystem->count(), systems->UnitSystemCount());
  EXPECT_EQ(Frame->cbUnitSystem->currentIndex(), systems->GetIndex(MetricUnitSystemGUID));
  ChooseItem(Frame->cbUnitSystem, systems->GetIndex(USCustomaryUnitSystemGUID));
  EXPECT_EQ(Method->UnitSystem(), USCustomaryUnitSystemGUID);
  // The first item stands for an empty identifier, so choosing it clears the stored system.
  ChooseItem(Frame->cbUnitSystem, 0);
  EXPECT_TRUE(Method->UnitSystem().isEmpty()) << "the database units";
}

TEST_F(ExportMESFrame, EachFormatShowsItsOptionsAndTheFrameEndsBelowThem) {
  Show();
  EXPECT_EQ(ComboItems(Frame->cbExcelHeader),
            (QStringList{"Without", "Short field name", "Short field name - With measurement units", "Long field name",
                         "Long field name - With measurement units"}));
  EXPECT_EQ(ComboItems(Frame->cbCSVHeader), ComboItems(Frame->cbExcelHeader));
  Posted();
  const struct {
    QRadioButton* Button;
    TExportFileFormat Format;
    TQuarloGroupBox* Group;
  } cases[] = {{Frame->RB_CSV, meff_CSV, Frame->gbOptionsCSV},
               {Frame->RB_Access, meff_Access, Frame->gbOptionsAccess},
               {Frame->RB_Excel, meff_Excel, Frame->gbOptionsExcel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Format));
    c.Button->click();
    EXPECT_EQ(Method->OutputFormat(), c.Format);
    for (TQuarloGroupBox* g : {Frame->gbOptionsExcel, Frame->gbOptionsCSV, Frame->gbOptionsAccess})
      EXPECT_EQ(g->isVisibleTo(Frame.get()), g == c.Group) << g->objectName().toStdString();
    // QRect's bottom() is top + height - 1, so the + 1 gives the first pixel below the group and
    // the 4 is the gap. With top 10 and height 100, bottom() is 109 and the options group starts
    // at 114.
    EXPECT_EQ(c.Group->geometry().top(), Frame->gbFormat->geometry().bottom() + 1 + 4);
    // The same arithmetic at the lower end: the frame's height follows the visible options group
    // and leaves 4 pixels below it.
    EXPECT_EQ(Frame->height(), c.Group->geometry().bottom() + 1 + 4);
    EXPECT_EQ(Posted(), QList<qint64>{340});
  }
  // One property behind the three boxes of a kind; the edits write the file names.
  Frame->cbOpIDFields_CSV->click();
  EXPECT_EQ(Method->ExportIdFields(), 1);
  Frame->cbOpVisName_Access->click();
  EXPECT_EQ(Method->ExportVisName(), 1);
  Frame->cbOpObjFields_Excel->click();
  EXPECT_EQ(Method->ExportObjectFields(), 0);
  // Loads the properties into the controls again. The boxes checked next belong to other formats
  // than the ones clicked, so they can have the new state from the shared property alone.
  Frame->SetupEdits();
  EXPECT_TRUE(Frame->cbOpIDFields_Excel->isChecked());
  EXPECT_TRUE(Frame->cbOpVisName_CSV->isChecked());
  EXPECT_FALSE(Frame->cbOpObjFields_Access->isChecked());
  ChooseItem(Frame->cbCSVHeader, 4);
  EXPECT_EQ(Method->ExportOptions_CSV()->HeaderType(), meh_LongWithUnit);
  Posted();
  // The answer the test's file dialog gives; an empty one stands for Cancel, as used below.
  Dialogs.FileAnswer = Folder.filePath(QStringLiteral("values.xlsx"));
  Frame->bteOptDestFile_Excel->DoButtonClick();
  EXPECT_EQ(Method->ExportOptions_Excel()->OutFileName(), Dialogs.FileAnswer);
  EXPECT_EQ(Dialogs.Filters, QStringList{QStringLiteral("MS Excel 2007 file|*.xlsx")});
  EXPECT_EQ(Posted(), QList<qint64>{340});
  // A cancelled file dialog keeps the name.
  Dialogs.FileAnswer.clear();
  Frame->bteOptDestFile_Excel->DoButtonClick();
  EXPECT_EQ(Method->ExportOptions_Excel()->OutFileName(), Folder.filePath(QStringLiteral("values.xlsx")));
}

namespace {

// A SQLite project database with one measuring point of project P00001 (location 1, "Well 1")
// and two samples of the water data type "WQT" (PH, NOTE), the frame's method on its node.
class ExportMESProject : public ExportMESFrame {
 protected:
  void SetUp() override {
    // Comes first, because the database file needs Folder and the end of this method overrides
    // what the base set on Node and Method.
    ExportMESFrame::SetUp();
    // A German user's number and date settings, whatever the machine's locale.
    Settings = FormatSettings();
    SetFormatSettings(TFormatSettings::German());
    FServer = std::make_unique<TTestDatabase>(TTestServer::SQLite);
    if (!FServer->Available()) GTEST_SKIP() << FServer->SkipReason();
    const QString file = Folder.filePath(QStringLiteral("live.db"));
    QFile(file).open(QIODevice::WriteOnly);  // an empty file is a new SQLite database
    // Registers the file under the alias LIVE, by which OpenDB finds it below, so this has to come
    // before the open.
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("FireDACConnection"),
                   QStringLiteral("DriverID=SQLite;Database=") + file);
    CreateSystemObjectTypeDefinitions();
    CreateQuarloApplicationInstance();
    // DB is a plain pointer to a database that belongs to the application instance; it becomes
    // invalid when TearDown frees that instance.
    DB = QuarloApplicationInstance()->GetDatabases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    ASSERT_TRUE(DB && DB->IsOpen());
    DB->MEASUREMENTS_LoadSystemData();
    TGClass_MeasurementDataType* type = DB->MeasurementDescription()->DataTypes()->AddDataType(QStringLiteral("WQT"));
    type->SetDataTypeName(QStringLiteral("Water tests"));
    TGClass_MeasurementParameterGroup* group = type->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    int id = 12;
    for (const char* name : {"PH", "NOTE"}) {
      // PH is a number field ("N") and NOTE a text field ("C"). The exports depend on it: PH
      // follows the number format of the target, NOTE is written as text.
      TGClass_FieldDef* f = AddParameter(*group, QLatin1String(name), QLatin1String(name), QString(),
                                         QLatin1String(name) == QLatin1String("PH") ? "N" : "C");
      f->Field_LongLocalizeStrings()->SetupNew(QLatin1String(name));
      f->SetParam_ID(id++);
    }
    // Must follow the loop above: the inserts into QUARLO_MES_WQTTAB01 further down need the table
    // with its PH and NOTE columns.
    DB->MEASUREMENTS_CheckDataTypeStructures(*type);
    TQXOBASDatabase& link = *DB->QXODatabase();
    link.ExecuteSQL(QStringLiteral("INSERT INTO ") + link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
                    QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, LONGNAME, SHORTNAME, XCOORD, YCOORD) VALUES "
                                   "('P00001', 1, 'BOHRUNG', '%1', 'Well 1', 'W1', 1001, 2001)")
                        .arg(Invid));
    TQXO_DF_ExecuteCommandSet set;
    TQXO_DF_ExecuteCommand* cmd = set.Add();
    cmd->SQLCmd = QStringLiteral(
        "INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, SMPNAME, SMPDATE, INV_TYPE, DAT_TYPE) "
        "VALUES (:P0, :P1, :P2, :P3, :P4, :P5)");
    // The command takes its field definitions from the MESREG table structure. They have to be in
    // place before records are appended, and a value set at index n goes to the parameter :Pn.
    DB->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("MESREG"))->FieldDefs()->AssignToDFTabDef(
        cmd->TabDef);
    for (int smpid : {1, 2}) {
      TDateTime day = 0;
      // Sample 1 gets 5 March and sample 2 gets 6 March 2024. Day and month differ, so an export
      // that swapped them would show.
      ASSERT_TRUE(TryEncodeDate(2024, 3, 4 + smpid, day));
      TQXO_DF_DataRecord* r = cmd->AppendRecord();
      r->SetIntValue(0, smpid);
      r->SetStringValue(1, Invid);
      r->SetStringValue(2, QStringLiteral("S%1").arg(smpid));
      r->SetDateValue(3, day);
      r->SetStringValue(4, QStringLiteral("PRB"));
      r->SetStringValue(5, QStringLiteral("WQT"));
    }
    link.QXO_ExecuteCommandSet(set);
    // The numbers are SQL literals with a point, so the German settings in force do not touch
    // them. The decimal comma appears later, in the CSV file.
    link.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_MES_WQTTAB01 (INVID, SMPID, PH, NOTE) VALUES ('%1', 1, 7.25, 'clear')")
                        .arg(Invid));
    link.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_MES_WQTTAB01 (INVID, SMPID, PH, NOTE) VALUES ('%1', 2, 6.5, 'cloudy')")
                        .arg(Invid));
    Node.Inventory = Invid;
    // Replaces the two types of the base fixture with the real type's own text. It has to contain
    // the descriptor set below, or filling the frame would empty it.
    Node.DataTypes = {type->GetDisplayNameUIWithDescriptor()};
    Node.DB = DB;
    Method->Database = DB;
    Method->SetDataTypeDescriptor(QStringLiteral("WQT"));
  }
  void TearDown() override {
    // Frame and methods go before the application instance, because the method points to a
    // database this instance owns. The base TearDown resets them once more, which does nothing on
    // empty pointers.
    Frame.reset();
    Methods.reset();
    FreeQuarloApplicationInstance();
    FreeSystemObjectTypeDefinitions();
    FServer.reset();
    SetFormatSettings(Settings);
    ExportMESFrame::TearDown();
  }
  // Runs the method as the host does and answers the report box.
  QStringList Run() {
    Dialogs.Texts.clear();
    Method->Run();
    return Dialogs.Texts;
  }
  // Begins with the project id P00001, followed by the part for the object. The registry row, the
  // samples and the node share it, which is how the export brings them together.
  const QString Invid = QStringLiteral("P000010001000000");
  TFormatSettings Settings;
  std::unique_ptr<TTestDatabase> FServer;
  TGClass_Database* DB = nullptr;
};

}  // namespace

TEST_F(ExportMESProject, ARunWritesTheWorkbookTheCSVFileAndTheAccessTable) {
  const QString report = QStringLiteral("Export sucessfully completed! 2 data sets were exported!");
  Show();
  ASSERT_EQ(Frame->cbDataTypes->currentText(), QStringLiteral("Water tests  [WQT]"));
  EXPECT_EQ(Method->DataTypeDescriptor(), QStringLiteral("WQT"));

  // The workbook, with short names as headings and the file not opened by itself.
  Frame->RB_Excel->click();
  const QString workbook = Folder.filePath(QStringLiteral("values.xlsx"));
  Frame->bteOptDestFile_Excel->setText(workbook);
  ChooseItem(Frame->cbExcelHeader, 1);
  // The click switches the opening off. With it on, the report box would be left out and the
  // comparison after the run would fail.
  Frame->cbOpExcelStart->click();
  ASSERT_FALSE(Method->ExportOptions_Excel()->StartExcel());
  // Switches the display name on, which adds the VISNAME column. The property is shared by all
  // three formats, so it also holds for the CSV part below.
  Frame->cbOpVisName_Excel->click();
  // The picture with a file name of a user's folder.
  Method->ExportOptions_Excel()->SetOutFileName(QStringLiteral("/home/user/Exports/water-tests.xlsx"));
  Frame->SetupEdits();
  ASSERT_TRUE(SaveTestPicture(*Frame, QStringLiteral("TGFRM_PublicationMethodExportMES")).size() > 0);
  // The real path has to be back before the run. It is set through the edit, and the check below
  // shows that the edit writes it to the method.
  Frame->bteOptDestFile_Excel->setText(workbook);
  ASSERT_EQ(Method->ExportOptions_Excel()->OutFileName(), workbook);
  ASSERT_TRUE(Method->GetExecuteEnabled());
  EXPECT_EQ(Run(), QStringList{report});
  // Empty cells are printed as nothing between the bars. The dates appear as "2024-03-05 00:00:00"
  // and PH as 7.25, so the cells hold real dates and numbers and not German texts.
  EXPECT_EQ(Python(QStringLiteral("import openpyxl,sys\n"
                                  "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                  "for row in ws.iter_rows(values_only=True):\n"
                                  "  print('|'.join('' if v is None else str(v) for v in row))\n"),
                   {workbook}),
            QStringLiteral("VISNAME|SHORTNAME|LONGNAME|XCOORD|YCOORD|ZCOORDB|ZCOORDE|SMPNAME|SMPDATE|SMPTIME|PH|NOTE\n"
                           "P000010001000000|W1|Well 1|1001|2001|||S1|2024-03-05 00:00:00||7.25|clear\n"
                           "P000010001000000|W1|Well 1|1001|2001|||S2|2024-03-06 00:00:00||6.5|cloudy"));

  // The CSV file, read by python's csv module.
  Frame->RB_CSV->click();
  const QString csv = Folder.filePath(QStringLiteral("values.csv"));
  Frame->bteOptDestFile_CSV->setText(csv);
  ChooseItem(Frame->cbCSVHeader, 1);
  // SetupEdits had shown this box checked because of the click in the Excel group, so this click
  // switches the display name off and the VISNAME column is missing below.
  Frame->cbOpVisName_CSV->click();
  EXPECT_EQ(Run(), QStringList{report});
  // Finds the delimiter by counting: with semicolons, three lines of 11 columns hold 30 of them
  // against the 2 decimal commas of 7,25 and 6,5. Latin-1 can decode any byte, so reading does not
  // fail on the encoding.
  EXPECT_EQ(Python(QStringLiteral("import csv,sys\n"
                                  "t=open(sys.argv[1],newline='',encoding='latin-1').read()\n"
                                  "d=';' if t.count(';')>t.count(',') else ','\n"
                                  "for r in csv.reader(t.splitlines(),delimiter=d): print('|'.join(r))\n"),
                   {csv}),
            QStringLiteral("SHORTNAME|LONGNAME|XCOORD|YCOORD|ZCOORDB|ZCOORDE|SMPNAME|SMPDATE|SMPTIME|PH|NOTE\n"
                           "W1|Well 1|1001|2001|||S1|05.03.2024||7,25|clear\n"
                           "W1|Well 1|1001|2001|||S2|06.03.2024||6,5|cloudy"))
      << "the display name unchecked in the CSV group, where the box showed it checked";

  // The Access target, chosen in the target dialog: its table read back by mdbtools.
  Frame->RB_Access->click();
  const QString target = Folder.filePath(QStringLiteral("target.accdb"));
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& d = dynamic_cast<TFrmSelectAccessDB&>(ADialog);
    d.Lab_DBSelect->setText(target);
    d.Edt_Table->setText(QStringLiteral("MESDATA"));
    d.BtnOK->click();
    return d.result();
  });
  // Pressing the button opens the dialog within the call, so the table name can be checked right
  // away, without processing events as for the focus.
  Frame->bteOptDestFile_Access->DoButtonClick();
  ASSERT_EQ(Method->ExportOptions_Access()->Tablename(), QStringLiteral("MESDATA"));
  Run();
  // With -1 the tool prints one table per line, so the comparison also fails if the run left a
  // second table in the file.
  const TToolRun tables = RunTestTool(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), ToolFileArgument(target)});
  ASSERT_TRUE(tables.Found) << "mdb-tables (mdbtools) is not installed";
  EXPECT_EQ(QString::fromUtf8(tables.Out).trimmed(), QStringLiteral("MESDATA"));
  const TToolRun rows = RunTestTool(QStringLiteral("mdb-export"), {ToolFileArgument(target), QStringLiteral("MESDATA")});
  ASSERT_TRUE(rows.Ok) << rows.Err.constData();
  const QStringList lines = QString::fromUtf8(rows.Out).split(u'\n', Qt::SkipEmptyParts);
  // The heading and one line for each sample; asserted because the lines are indexed below.
  ASSERT_EQ(lines.size(), 3) << rows.Out.constData();
  EXPECT_EQ(lines[0], QStringLiteral("SHORTNAME,LONGNAME,XCOORD,YCOORD,ZCOORDB,ZCOORDE,SMPNAME,SMPDATE,SMPTIME,PH,NOTE"));
  // Checks the sample name and the end of the line and leaves the form of the date open.
  // mdb-export quotes texts and writes numbers bare, so 7.25 without quotes shows a number column.
  EXPECT_TRUE(lines[1].contains(QStringLiteral("\"S1\"")) && lines[1].endsWith(QStringLiteral(",7.25,\"clear\"")))
      << lines[1].toStdString();
  EXPECT_TRUE(lines[2].contains(QStringLiteral("\"S2\"")) && lines[2].endsWith(QStringLiteral(",6.5,\"cloudy\"")))
      << lines[2].toStdString();
}

// The point of a project stored with a short id ("AB12", its object's identifier
// "AB120001000000") is exported with its object's registry row, as the point of a project
// with the six characters the system gives.
TEST_F(ExportMESProject, APointOfAProjectWithAShortStoredIdIsExportedWithItsObject) {
  TQXOBASDatabase& link = *DB->QXODatabase();
  const QString shortInvid = QStringLiteral("AB120001000000");
  // The id must be known before the run: "AB12" has 4 characters where the system gives 6, so
  // "AB120001000000" has 14 characters against the 16 of Invid and cannot be split at a fixed
  // place.
  NoteProjectID(QStringLiteral("AB12"));  // as the database's project list notes it
  link.ExecuteSQL(QStringLiteral("INSERT INTO ") + link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
                  QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, LONGNAME, SHORTNAME, XCOORD, YCOORD) VALUES "
                                 "('AB12', 1, 'BOHRUNG', 'AB120001000000', 'Kappa', 'K1', 3001, 4001)"));
  // The sample has no date, which is why its expected row has two empty fields, date and time,
  // between S3 and 8.
  link.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, SMPNAME, INV_TYPE, DAT_TYPE) "
                                 "VALUES (3, 'AB120001000000', 'S3', 'PRB', 'WQT')"));
  link.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_MES_WQTTAB01 (INVID, SMPID, PH, NOTE) "
                                 "VALUES ('AB120001000000', 3, 8, 'short')"));
  Show();
  Frame->RB_CSV->click();
  const QString csv = Folder.filePath(QStringLiteral("values.csv"));
  Frame->bteOptDestFile_CSV->setText(csv);
  ChooseItem(Frame->cbCSVHeader, 1);
  const struct {
    QString Point;
    const char* Rows;
  } cases[] = {{Invid,
                "W1|Well 1|1001|2001|||S1|05.03.2024||7,25|clear\n"
                "W1|Well 1|1001|2001|||S2|06.03.2024||6,5|cloudy"},
               {shortInvid, "K1|Kappa|3001|4001|||S3|||8|short"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Point.toStdString());
    // The node decides which point is exported. The frame is not shown again, so the method must
    // ask the node at each run.
    Node.Inventory = c.Point;
    Run();
    // Reads as in the test above but drops the heading line. Both runs write to the same file, so
    // the second comparison also shows that the rows of the first point were replaced and not
    // added to.
    const QString rows = Python(QStringLiteral("import csv,sys\n"
                                               "t=open(sys.argv[1],newline='',encoding='latin-1').read()\n"
                                               "d=';' if t.count(';')>t.count(',') else ','\n"
                                               "for r in list(csv.reader(t.splitlines(),delimiter=d))[1:]:\n"
                                               "  print('|'.join(r))\n"),
                                {csv});
    EXPECT_EQ(rows, QLatin1String(c.Rows));
  }
}

TEST_F(ExportMESFrame, TheHelpPictureShowsTheExcelOptionsAndWritesNothing) {
  Method->SetOutputFormat(meff_CSV);
  // A local frame that is destroyed at the end of the test body, while the method it points to
  // still exists.
  TGFRM_PublicationMethodExportMES frame(nullptr);
  frame.SetPropertyClassObject(Method, &Handler);
  frame.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(frame.gbOptionsExcel->isVisibleTo(&frame));
  EXPECT_FALSE(frame.gbOptionsCSV->isVisibleTo(&frame));
  EXPECT_FALSE(frame.gbOptionsAccess->isVisibleTo(&frame));
  EXPECT_EQ(frame.height(), frame.gbOptionsExcel->geometry().bottom() + 1 + 4);
  // The method is at CSV while the picture shows the Excel options, so the switch must be confined
  // to the display: the format stays and no 340 is posted.
  EXPECT_EQ(Method->OutputFormat(), meff_CSV);
  EXPECT_TRUE(Posted().isEmpty());
}
