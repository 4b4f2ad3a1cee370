// The frame of the XML export method: filling lists the templates and reads the options kept
// in the settings store, edits write the options (340), overwriting only for single files,
// the category panels flip, a run switches to the process view whose rows follow the
// method's events, a row's error lines show when it is clicked (and stop the automatic
// scrolling until End), the end is reported once, the options survive into a new frame only
// after a start, and pictures of both faces and the help form.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include "base/Quarlo.Progress.h"
#include "base/SignRecords.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "exchange/publication/TG_XMLExport.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "gui/exchange/ExchangeFrames.h"
#include "gui/exchange/FRM_PublicationMethodExportXML.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/TestPictures.h"
#include "../../base/FakeDialogs.h"
#include "../../exchange/publication/PublicationTestNode.h"
#include "gui/exchange/Dlg_XML_ConfigTester.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "ui/QuarloModalRun.h"
#include "ui/QuarloCxTreeList.h"
#include "support/PropertyChangeReceiver.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"

namespace {

using quarlo_test::RunPosted;
using quarlo_test::TChangeReceiver;

// Each test starts from an empty settings store held in memory, a fixed clock and one method that
// has two templates. The tests call the method's event handlers directly, as a run would, and then
// read the frame's public controls. Change codes sent to the host are gathered in Receiver.
class XMLExportFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterPublicationClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    // Nothing here creates this file, so the templates a method offers are the two that NewMethod
    // adds. The item counts and indexes in the tests rest on that.
    TGClass_PublicationMethodExportXML::TemplateFileOverride() = Dir.filePath(QStringLiteral("none.qxc"));
    // Both clocks stand still at 17:05:09, so an elapsed time is exact: a start four seconds
    // earlier must give 4.
    TGClass_XML_ExportOptions::Clock() = [] { return QDateTime(QDate(2026, 12, 16), QTime(17, 5, 9)); };
    TGClass_PublicationMethodExportXML::Clock() = TGClass_XML_ExportOptions::Clock();
    Handler.MsgHandler = &Receiver;
    Handler.MsgIdent = QuarloPropertyChangeMessage();
    Methods = TGClass_PublicationMethods::CreateRoot();
    Method = NewMethod();
  }
  void TearDown() override {
    // The frames go before the methods because a frame hangs handlers into its method and takes
    // them out again when it is destroyed. With the order turned round, it would reach for a
    // method that is gone. What is still posted is then delivered while Receiver exists.
    Frames.clear();
    Methods.reset();
    RunPosted();
    // The template path and the clocks are static and would outlast the fixture, so they are put
    // back for the tests that follow.
    TGClass_PublicationMethodExportXML::TemplateFileOverride().clear();
    TGClass_XML_ExportOptions::Clock() = nullptr;
    TGClass_PublicationMethodExportXML::Clock() = nullptr;
  }
  // Adds one more method below the shared root, with options of its own. A value that shows up in
  // a second method can therefore not come from the first one directly, but has to come through
  // the settings store.
  TGClass_PublicationMethodExportXML* NewMethod() {
    auto* m = AddItemOf<TGClass_PublicationMethodExportXML>(Methods.get());
    m->ExportOptions()->SetExportFolder(Dir.path());
    // The templates are listed in this order and not by the alphabet: index 0 is "Log", index 1
    // "Borehole log".
    for (const char* name : {"Log", "Borehole log"}) {
      auto* t = AddItemOf<TGClass_XML_Document>(m->TemplateColl()->XML_Documents());
      t->SetDisplayName(QLatin1String(name));
      t->SetDescription(QStringLiteral("The template ") + QLatin1String(name));
    }
    return m;
  }
  // Takes the frame class from the registry, as a host does, rather than naming it. The object and
  // its handler must be set before SetupEdits fills the controls. The posted messages are run at
  // the end, so whatever the filling posts is already in Receiver when the test goes on. The frame
  // stays owned by Frames.
  TGFRM_PublicationMethodExportXML* Open(TGClass_PublicationMethodExportXML* AMethod) {
    TQuarloFrameClasses classes;
    RegisterExchangeFrames(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(AMethod, nullptr);
    EXPECT_EQ(cls, FrameClassOf<TGFRM_PublicationMethodExportXML>());
    Frames.emplace_back(static_cast<TGFRM_PublicationMethodExportXML*>(cls->Create(nullptr)));
    TGFRM_PublicationMethodExportXML* f = Frames.back().get();
    f->resize(420, 470);
    f->SetPropertyClassObject(AMethod, &Handler);
    f->SetupEdits();
    RunPosted();
    return f;
  }
  // Returns the codes since the last call and empties the list, so two checks in a row never count
  // the same edit twice. The posted messages have to run first, or an edit just made would be
  // missing.
  QList<qint64> Codes() {
    RunPosted();
    QList<qint64> c = Receiver.Codes;
    Receiver.Codes.clear();
    return c;
  }
  QTemporaryDir Dir;
  TQuarloFrameHandler Handler;
  TChangeReceiver Receiver;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  // Belongs to the tree below Methods and is invalid once that is reset.
  TGClass_PublicationMethodExportXML* Method = nullptr;
  // Held through pointers, so a frame returned by Open stays where it is when a later Open makes
  // the vector grow.
  std::vector<std::unique_ptr<TGFRM_PublicationMethodExportXML>> Frames;
};

TEST_F(XMLExportFrame, FillingAndTheSettings) {
  // Set before the frame is opened, because it is the filling that looks the name up in the list.
  Method->ExportOptions()->SetTemplateName(QStringLiteral("borehole LOG"));
  TGFRM_PublicationMethodExportXML* f = Open(Method);
  EXPECT_EQ(f->LB_Template->text(), QStringLiteral("XML template:"));
  EXPECT_EQ(f->Edit_Destpath->text(), Dir.path());
  EXPECT_EQ(f->CB_Docs->count(), 2);
  EXPECT_EQ(f->CB_Docs->currentText(), QStringLiteral("Borehole log")) << "selected without regard to case";
  EXPECT_EQ(f->Memo1->toPlainText(), QStringLiteral("The template Borehole log"));
  EXPECT_TRUE(f->RB_ExportToFiles->isChecked());
  EXPECT_TRUE(f->Check_Override->isEnabled());
  EXPECT_TRUE(f->Check_WriteLogFile->isChecked());
  EXPECT_FALSE(f->Panel_Settings->isHidden());
  EXPECT_TRUE(f->Panel_ProcessView->isHidden());
  EXPECT_FALSE(f->Button_Stop->isEnabled());
  EXPECT_TRUE(Codes().isEmpty());

  f->CB_Docs->setCurrentIndex(0);
  EXPECT_EQ(Method->ExportOptions()->TemplateName(), QStringLiteral("Log"));
  EXPECT_EQ(f->Memo1->toPlainText(), QStringLiteral("The template Log"));
  EXPECT_EQ(Codes(), QList<qint64>{kXMLExportOptionsChange});
  // The target and the two switches below are stored without a change code. The empty list after
  // them covers all four clicks, whereas the template and the folder post one code each.
  f->RB_ExportToZIP->click();
  EXPECT_EQ(Method->ExportOptions()->ExportTarget(), xmlET_ZipFile);
  EXPECT_FALSE(f->Check_Override->isEnabled()) << "no overwriting for the zip target";
  f->RB_ExportToFiles->click();
  EXPECT_TRUE(f->Check_Override->isEnabled());
  f->Check_Override->click();
  f->Check_WriteLogFile->click();
  EXPECT_FALSE(Method->ExportOptions()->OverrideExisting());
  EXPECT_FALSE(Method->ExportOptions()->WriteLog());
  EXPECT_TRUE(Codes().isEmpty());
  f->Edit_Destpath->setText(Dir.filePath(QStringLiteral("out")));
  EXPECT_EQ(Method->ExportOptions()->ExportFolder(), Dir.filePath(QStringLiteral("out")));
  EXPECT_EQ(Codes(), QList<qint64>{kXMLExportOptionsChange});
  // Expanding the template description collapses the output type.
  EXPECT_TRUE(f->CategoryPanel2->isChecked());
  f->CategoryPanel1->click();
  EXPECT_TRUE(f->CategoryPanel1->isChecked());
  EXPECT_FALSE(f->CategoryPanel2->isChecked());
}

// Plays the events of a run by hand in their order: before, progress begin, items, progress end,
// after. No export takes place, so the rows and texts come from nothing but the values passed
// here.
TEST_F(XMLExportFrame, TheRunInTheProcessViewAndTheKeptOptions) {
  TGFRM_PublicationMethodExportXML* f = Open(Method);
  f->RB_ExportToZIP->click();
  // A new frame before any start reads nothing kept.
  TGClass_PublicationMethodExportXML* second = NewMethod();
  // The zip target chosen in the first frame is so far stored in its own method and not in the
  // settings, so the second frame still shows single files.
  EXPECT_TRUE(Open(second)->RB_ExportToFiles->isChecked());

  // Starts as false, so the true expected below can only have been set by the frame's handler.
  bool canExecute = false;
  Method->OnBeforeExecute(Method, canExecute);
  EXPECT_TRUE(canExecute);
  EXPECT_TRUE(Method->ExportRunning);
  EXPECT_TRUE(f->Panel_Settings->isHidden());
  EXPECT_FALSE(f->Panel_ProcessView->isHidden());
  EXPECT_TRUE(f->Button_Stop->isEnabled());
  // Together with the fixed clock this makes the run last 4 seconds, the number expected in the
  // second status panel at the end.
  Method->StartTime = TGClass_PublicationMethodExportXML::Clock()().addSecs(-4);
  Method->OnExportProgressBegin(3);
  EXPECT_TRUE(ActionTokenClaimed) << "the shared progress window stays hidden";
  EXPECT_EQ(f->ProgressBar->maximum(), 3);
  // Items are counted from 0 in the events, but the first column of the rows counts from 1: item 0
  // becomes row "1".
  Method->OnExportProgress(0, 3, QStringLiteral("A"));
  Method->OnSingleItemStart(QStringLiteral("A"));
  // The 2 ends up in the third column and the 364 in the row's data, which gives "1|A|2|364".
  Method->OnSingleItemFinish(0, 2, 364);
  Method->OnExportProgress(1, 3, QStringLiteral("B"));
  Method->OnSingleItemStart(QStringLiteral("B"));
  // The list is made with new and given away; the test keeps no pointer to it. Its lines do not
  // show yet, but stay with the row until that is selected.
  Method->OnProgressEventErrorDoc(1, new QStringList{QStringLiteral("PRJ_ID=P00012"), QStringLiteral("bad code")});
  // No start event comes before this one, yet the file gets a row of its own, the third, with 0 in
  // the last column. The status panel goes on showing "B", the item started last.
  Method->OnCanNotWriteFile(QStringLiteral("C"));
  Method->OnProgressTextMessage(2, QStringLiteral("1 s"));
  EXPECT_EQ(f->StatusPanels[1]->text(), QStringLiteral("B"));
  EXPECT_EQ(f->StatusPanels[2]->text(), QStringLiteral("1 s"));
  Method->OnExportProgressEnd(Method);
  EXPECT_FALSE(ActionTokenClaimed);
  ASSERT_EQ(f->FInfoList->topLevelItemCount(), 3);
  // Joins the three visible columns and the number kept under Qt::UserRole + 2, so one comparison
  // covers the whole row.
  auto row = [&](int i) {
    QTreeWidgetItem* r = f->FInfoList->topLevelItem(i);
    return r->text(0) + u'|' + r->text(1) + u'|' + r->text(2) + u'|' + r->data(0, Qt::UserRole + 2).toString();
  };
  EXPECT_EQ(row(0), QStringLiteral("1|A|2|364"));
  // "B" never had a finish event, so its third column holds a text with dots instead of a count.
  EXPECT_EQ(row(1), QStringLiteral("2|B|") + ResStr(2438) + QStringLiteral("...|420"));
  EXPECT_EQ(row(2), QStringLiteral("3|C|0|93"));
  // A click on the faulty row shows its lines and stops the scrolling; End starts it again.
  EXPECT_TRUE(f->FDoAutoScroll);
  // Changing the current item is what the frame reacts to, so no mouse event is needed.
  f->FInfoList->setCurrentItem(f->FInfoList->topLevelItem(1));
  EXPECT_EQ(f->Memo_ItemInfo->toPlainText(), QStringLiteral("PRJ_ID=P00012\nbad code"));
  EXPECT_FALSE(f->FDoAutoScroll);
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
  // Sent straight to the list, which works without the focus or a visible window.
  QCoreApplication::sendEvent(f->FInfoList, &end);
  EXPECT_TRUE(f->FDoAutoScroll);

  Method->CurrentExportCount = 1;
  Method->OnAfterExecute(Method);
  EXPECT_EQ(f->StatusPanels[0]->text(), ResStrFmt(8281, {1}));
  EXPECT_EQ(f->StatusPanels[1]->text(), QStringLiteral("4"));
  EXPECT_TRUE(f->StatusPanels[2]->text().isEmpty());
  EXPECT_FALSE(f->Button_Stop->isEnabled());
  EXPECT_TRUE(f->FAllDone);
  // A different count, so that a second report would be seen: the panel would change from 1 to 5.
  Method->CurrentExportCount = 5;
  Method->OnAfterExecute(Method);
  EXPECT_EQ(f->StatusPanels[0]->text(), ResStrFmt(8281, {1})) << "the end is reported once";

  // The options kept at the start reach a new frame.
  TGClass_PublicationMethodExportXML* third = NewMethod();
  // This method was made after the start and never edited. Its zip target was read from the
  // settings, and the next check shows that the filling also wrote it into the method's options
  // and did not merely set the button.
  EXPECT_TRUE(Open(third)->RB_ExportToZIP->isChecked());
  EXPECT_EQ(third->ExportOptions()->ExportTarget(), xmlET_ZipFile);
}

// A whole run through the method: the export reports the start of its progress but no end, so
// the frame's end of the run gives back the default cursor and the shared progress window.
TEST_F(XMLExportFrame, TheEndOfARunGivesBackTheCursorAndTheProgressWindow) {
  Method->ExportOptions()->SetTemplateName(QStringLiteral("Log"));
  TTestNode node;
  TQuarloPtr<TGClass_GQQuery> query = TGClass_GQQuery::CreateRoot();
  query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00012"), 1, QStringLiteral("B 1"));
  // Set by hand, as the result was filled here without running the query.
  query->Executed = true;
  node.Query = query.get();
  Method->QOMClass = &node;
  Open(Method);
  // Compared with the count before the run and not with zero, so the check holds whatever was
  // counted earlier.
  const qint32 cursors = WaitCursorCount();
  Method->Run();
  EXPECT_EQ(Method->CurrentTemplate() ? Method->CurrentTemplate()->DisplayName() : QString(), QStringLiteral("Log"));
  EXPECT_FALSE(ActionTokenClaimed) << "later progress windows would stay hidden";
  EXPECT_EQ(WaitCursorCount(), cursors) << "the wait cursor stays after the run";
  // The node is a local of this test while the method lives until TearDown, so the pointer must
  // not stay behind.
  Method->QOMClass = nullptr;
}

TEST_F(XMLExportFrame, StopSetsTheMethodsCancel) {
  TGFRM_PublicationMethodExportXML* f = Open(Method);
  bool canExecute = false;
  Method->OnBeforeExecute(Method, canExecute);
  f->Button_Stop->click();
  EXPECT_TRUE(Method->Cancel);
  EXPECT_FALSE(f->Button_Stop->isEnabled());
  // The frame gone, the method calls nothing of it.
  Frames.clear();
  // The method outlives its frame. Handlers left in place would call into a destroyed object at
  // the next run.
  EXPECT_FALSE(Method->OnSingleItemStart);
  EXPECT_FALSE(Method->OnAfterExecute);
}

// The configuration test: an executed query without results is refused with its name and,
// on a line of its own, that no object can be exported; a single object is tested under the
// name the tree gives its node, or its project and object number when the node has none.
TEST_F(XMLExportFrame, TheConfigurationTestRefusesAnEmptyQueryAndNamesTheSingleObject) {
  Method->ExportOptions()->SetTemplateName(QStringLiteral("Log"));
  TTestNode node;
  TQuarloPtr<TGClass_GQQuery> empty = TGClass_GQQuery::CreateRoot();
  empty->SetQueryName(QStringLiteral("Wells 2024"));
  node.Query = empty.get();
  Method->QOMClass = &node;
  TGFRM_PublicationMethodExportXML* f = Open(Method);
  TFakeDialogs dialogs;
  QStringList tested;
  // Takes the place of the modal loop, which would wait for a user. It notes the name of the
  // object handed to the dialog, an empty text if there is none, and cancels. It refers to the
  // local list, so it is taken out again before the test ends.
  SetQuarloModalRunner([&](QDialog& d) {
    auto& tester = dynamic_cast<TDlg_XML_ConfigTester&>(d);
    tested << (tester.FConnectedObjPointer ? tester.FConnectedObjPointer->GetUserClassName() : QString());
    tester.ButtonCancel->click();
    return d.result();
  });
  Method->ExportMode = em_Query;
  f->Btn_OpenConfig->click();
  ASSERT_EQ(dialogs.Messages.size(), 1);
  const QString text = dialogs.Messages[0].Text;
  EXPECT_TRUE(text.startsWith(ResStrFmt(8297, {QStringLiteral("Wells 2024")}).trimmed())) << text.toStdString();
  EXPECT_TRUE(text.endsWith(u'\n' + ResStr(31251))) << text.toStdString();
  // The refusal comes before the dialog: the runner was not called at all.
  EXPECT_TRUE(tested.isEmpty());
  Method->ExportMode = em_singleObject;
  node.Name = QStringLiteral("B 12 (Hauptstrasse)");
  f->Btn_OpenConfig->click();
  // Without a name the second click has to fall back to the numbers: project P00001 and object 1
  // give "P00001-1".
  node.Name.clear();
  f->Btn_OpenConfig->click();
  SetQuarloModalRunner(nullptr);
  EXPECT_EQ(tested, (QStringList{QStringLiteral("B 12 (Hauptstrasse)"), QStringLiteral("P00001-1")}));
  // Still the one message of the refused query, so neither single object caused another.
  EXPECT_EQ(dialogs.Messages.size(), 1);
}

TEST_F(XMLExportFrame, Pictures) {
  Method->ExportOptions()->SetTemplateName(QStringLiteral("Log"));
  Method->ExportOptions()->SetExportFolder(QStringLiteral("/srv/quarlo/export"));  // the same on every machine
  TGFRM_PublicationMethodExportXML* f = Open(Method);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_PublicationMethodExportXML")).isEmpty());
  bool canExecute = false;
  Method->OnBeforeExecute(Method, canExecute);
  Method->OnExportProgressBegin(2);
  Method->OnSingleItemStart(QStringLiteral("B 12"));
  Method->OnSingleItemFinish(0, 3, 364);
  Method->OnSingleItemStart(QStringLiteral("B 13"));
  Method->OnProgressEventErrorDoc(1, new QStringList{QStringLiteral("LOCID=13")});
  // Ends the progress before the picture is taken, and with it the claim on the shared progress
  // window, which would otherwise reach into later tests.
  Method->OnExportProgressEnd(Method);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_PublicationMethodExportXML_Run")).isEmpty());
  std::unique_ptr<TGFRM_PublicationMethodExportXML> help(new TGFRM_PublicationMethodExportXML(nullptr));
  help->SetHelpCtrlClassMode(true);
  // Neither of the fixture's templates has this name: a help form has no method set and fills
  // itself with example values.
  EXPECT_EQ(help->CB_Docs->currentText(), QStringLiteral("SEP3 --> BoreholeML v2.0"));
  EXPECT_FALSE(SaveTestPicture(*help, QStringLiteral("FRM_PublicationMethodExportXML_Help")).isEmpty());
}

}  // namespace
