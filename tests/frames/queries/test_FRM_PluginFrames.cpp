// The frames of a plug-in configuration and its node settings: found for their classes and
// by name, posting no code; three kinds after every fill, none selected for a server
// plug-in; an EXE plug-in hides assembly and ProgID, renames the path label and offers the
// ".exe" filter; a version edit drops letters and keeps Backspace; Ctrl+C in the kind list
// copies the JSON form; unchecking "Database" disables its state group and keeps the state.
// Without the system-data right, or for an official plug-in, the controls are disabled and
// every handler run directly writes nothing.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "FramesTestSupport.h"
#include "config/Quarlo.ConfigClasses.h"
#include "config/TG_PluginConfiguration.h"
#include "frames/queries/FRM_PluginConfiguration.h"
#include "frames/queries/FRM_PluginNode.h"
#include "objectmodel/Quarlo.JSON.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace framestest;

namespace {

// Sends the press and the release straight to the widget, so key filters have run by the time this
// returns. A line edit inserts the event's text, not its key code, so a printable key needs AText
// as well. The events live on the stack, which is allowed because sendEvent, unlike postEvent,
// takes no ownership.
void PressKey(QWidget* AWidget, int AKey, const QString& AText = QString(),
              Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, AKey, AModifiers, AText);
  QApplication::sendEvent(AWidget, &press);
  QKeyEvent release(QEvent::KeyRelease, AKey, AModifiers, AText);
  QApplication::sendEvent(AWidget, &release);
}

// Stands for typing without key events: setText alone emits textChanged but not textEdited, so the
// second signal is emitted by hand. It goes past key filters and also reaches the handlers of a
// disabled edit, which the tests without the right depend on.
void Type(QLineEdit* AEdit, const QString& AText) {
  AEdit->setText(AText);
  emit AEdit->textEdited(AText);
}

// A combo box emits activated on user action, not from setCurrentIndex, so the signal is raised by
// hand. This works for a disabled list too.
void Choose(QComboBox* AList, int AIndex) {
  AList->setCurrentIndex(AIndex);
  emit AList->activated(AIndex);
}

// Returns the texts in list order, so a single comparison covers number, order and wording of the
// entries.
QStringList Items(QComboBox* AList) {
  QStringList items;
  for (int i = 0; i < AList->count(); ++i) items << AList->itemText(i);
  return items;
}

class PluginFrames : public FramesTest {
 protected:
  // Google Test builds a new fixture for each test, so a test may change Config freely. The values
  // set here are the ones the tests compare with; fields left out, such as the required version,
  // show the object's own defaults.
  void SetUp() override {
    FramesTest::SetUp();
    RegisterConfigClasses();
    Config = TGClass_PluginConfiguration::CreateRoot();
    Config->SetPluginType(pt_WPF);
    Config->SetPluginGUID(QStringLiteral("0c7f1c2e-5d4b-4c1a-9f6e-2b8d3a4e5f60"));
    Config->SetPluginVersion(QStringLiteral("2.1"));
    Config->SetASMID(QStringLiteral("GeoExport"));
    Config->SetProgID(QStringLiteral("GeoExport.Plugin"));
    Config->SetDLLFile(QStringLiteral("/opt/plugins/GeoExport.dll"));
    // The two states differ on purpose of the checks: a frame that mixed up the database and
    // project groups would check the wrong radio buttons.
    Config->PluginNode()->SetDBNodeState(pns_closed);
    Config->PluginNode()->SetProjectNodeState(pns_open);
    Config->PluginNode()->SetAvailableOnProject(true);
  }
  TQuarloPtr<TGClass_PluginConfiguration> Config;
};

// The position is the list index: 0 gives pt_QuarloMonitored, 1 shows for pt_WPF and 2 gives
// pt_ExePlugin. A server plug-in has no entry here, so its index is -1.
const QStringList kKinds = {"Plugin with Quarlo monitor", "WPF plugin", "EXE Plugin"};

}  // namespace

TEST_F(PluginFrames, TheConfigurationFrameIsFoundAndShowsThreeKindsAfterEveryFill) {
  TQuarloFrameClasses classes;
  RegisterDataTypeFrames(classes);
  EXPECT_EQ(classes.FindClass(Config.get(), nullptr), DataTypeFrameClassByName(QStringLiteral("TGFRM_PluginConfiguration")));
  // Two failed lookups would both be null and compare equal above, so the result is also checked
  // for null.
  EXPECT_NE(classes.FindClass(Config.get(), nullptr), nullptr);
  {
    // A frame that has been given no object yet still carries the neutral label. The inner block
    // destroys it before the filled frame is built.
    TGFRM_PluginConfiguration fresh(nullptr);
    EXPECT_EQ(fresh.LB_Path->text(), QStringLiteral("Plugin DLL/EXE:")) << "before the first update";
  }
  // Taken before the frame exists, so a write during its creation, its first fill or a later
  // refresh would show up in the comparison below.
  const QByteArray before = Config->SaveQuarloClassToBytes();
  auto frame = FrameFor<TGFRM_PluginConfiguration>(Config.get());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Items(frame->CB_PluginType), kKinds);
  EXPECT_EQ(frame->CB_PluginType->currentIndex(), 1);
  EXPECT_EQ(frame->Edit_PluginGUID->text(), Config->PluginGUID());
  EXPECT_EQ(frame->Edit_DLLVersion->text(), QStringLiteral("2.1"));
  // SetUp sets no required version, so "9.0" is the default of a new configuration.
  EXPECT_EQ(frame->Edit_RequiredQuarloVersion->text(), QStringLiteral("9.0"));
  EXPECT_EQ(frame->Edit_ASM_ID->text(), QStringLiteral("GeoExport"));
  EXPECT_EQ(frame->Edit_ProgID->text(), QStringLiteral("GeoExport.Plugin"));
  EXPECT_EQ(frame->BtnEdit_DLLFile->text(), QStringLiteral("/opt/plugins/GeoExport.dll"));
  EXPECT_EQ(frame->BtnEdit_DLLFile->toolTip(), Config->DLLFileHint());
  EXPECT_EQ(frame->LB_Path->text(), QStringLiteral("Plugin DLL:"));
  EXPECT_EQ(frame->LB_PluginGUID->text(), QStringLiteral("Plugin GUID:"));
  EXPECT_EQ(frame->LB_RequiredQuarloVersion->text(), QStringLiteral("Minimal Quarlo version:"));
  // Two further fills: a list that was appended to instead of rebuilt would now hold nine entries
  // instead of three.
  frame->SetupEdits();
  frame->SetupEdits();
  EXPECT_EQ(Items(frame->CB_PluginType), kKinds) << "a refresh leaves exactly three";
  EXPECT_EQ(Config->SaveQuarloClassToBytes(), before) << "filling writes nothing";
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_PluginConfiguration")).isEmpty());
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(PluginFrames, AnExePluginHidesAssemblyAndProgIDAndOffersTheExeFilter) {
  auto frame = FrameFor<TGFRM_PluginConfiguration>(Config.get());
  ASSERT_NE(frame, nullptr);
  // isVisible is true only when the widget and its parents are shown. Without this call the checks
  // for hidden controls below would pass for the wrong reason.
  frame->show();
  EXPECT_TRUE(frame->Edit_ASM_ID->isVisible());
  // One choice has to store the kind and rearrange the frame at once; no SetupEdits follows before
  // the checks.
  Choose(frame->CB_PluginType, 2);
  EXPECT_EQ(Config->PluginType(), pt_ExePlugin);
  for (QWidget* w : std::initializer_list<QWidget*>{frame->LB_ASM_ID, frame->Edit_ASM_ID, frame->LB_ProgID,
                                                    frame->Edit_ProgID})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_EQ(frame->LB_Path->text(), QStringLiteral("Plugin EXE:"));
  // FileAnswer is the path the test's file dialog returns, and Filters collects the filters it was
  // opened with.
  Dialogs.FileAnswer = QStringLiteral("/opt/plugins/GeoExport.exe");
  frame->BtnEdit_DLLFile->DoButtonClick();
  EXPECT_EQ(Dialogs.Filters, QStringList({"Plugin (*.exe)|*.exe"}));
  EXPECT_EQ(Config->DLLFile(), QStringLiteral("/opt/plugins/GeoExport.exe")) << "the chosen file is stored";
  EXPECT_EQ(frame->BtnEdit_DLLFile->toolTip(), Config->DLLFileHint());
  // The way back: leaving the EXE kind must show the hidden controls again and restore the label.
  Choose(frame->CB_PluginType, 0);
  EXPECT_EQ(Config->PluginType(), pt_QuarloMonitored);
  EXPECT_TRUE(frame->Edit_ProgID->isVisible());
  EXPECT_EQ(frame->LB_Path->text(), QStringLiteral("Plugin DLL:"));
  // Filters grows with each dialog, so it is emptied to leave just the next one. The empty answer
  // stands for a cancelled dialog.
  Dialogs.Filters.clear();
  Dialogs.FileAnswer.clear();
  frame->BtnEdit_DLLFile->DoButtonClick();
  EXPECT_EQ(Dialogs.Filters, QStringList({"Plugin (*.dll)|*.dll"}));
  // The stored path still ends in ".exe" although the kind now asks for a DLL: changing the kind
  // does not touch the path.
  EXPECT_EQ(Config->DLLFile(), QStringLiteral("/opt/plugins/GeoExport.exe")) << "a cancelled dialog changes nothing";
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(PluginFrames, AnEmptyAssemblyIDShowsItsMarkAgainAfterTheUpdate) {
  Config->SetASMID(QString());
  auto frame = FrameFor<TGFRM_PluginConfiguration>(Config.get());
  ASSERT_NE(frame, nullptr);
  // The index for a valid entry is read from the filled ProgID edit instead of being written down
  // here, so the test does not depend on the order of the images.
  const int valid = frame->Edit_ProgID->Notify()->ImageIndex();
  EXPECT_GE(valid, 0);
  EXPECT_NE(frame->Edit_ASM_ID->Notify()->ImageIndex(), valid);
  EXPECT_FALSE(frame->Edit_ASM_ID->Notify()->Hint().isEmpty());
  // Typing a valid entry has to clear mark and hint at once, without another SetupEdits.
  Type(frame->Edit_ASM_ID, QStringLiteral("GeoExport2"));
  EXPECT_EQ(Config->ASMID(), QStringLiteral("GeoExport2"));
  EXPECT_EQ(frame->Edit_ASM_ID->Notify()->ImageIndex(), valid);
  EXPECT_TRUE(frame->Edit_ASM_ID->Notify()->Hint().isEmpty());
}

TEST_F(PluginFrames, AVersionEditDropsALetterAndKeepsBackspace) {
  auto frame = FrameFor<TGFRM_PluginConfiguration>(Config.get());
  ASSERT_NE(frame, nullptr);
  for (QLineEdit* edit : {static_cast<QLineEdit*>(frame->Edit_DLLVersion),
                          static_cast<QLineEdit*>(frame->Edit_RequiredQuarloVersion)}) {
    SCOPED_TRACE(edit->objectName().toStdString());
    // The cursor goes to the end so that the keys append. The argument false moves it without
    // selecting; with a selection the first accepted key would replace the text.
    edit->setFocus();
    edit->end(false);
    const QString start = edit->text();
    PressKey(edit, Qt::Key_A, QStringLiteral("a"));
    PressKey(edit, Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), start);
    // For the plug-in version the text runs from "2.1" over "2.1." to "2.1.3", and Backspace
    // brings it back to "2.1.".
    PressKey(edit, Qt::Key_Period, QStringLiteral("."));
    PressKey(edit, Qt::Key_3, QStringLiteral("3"));
    EXPECT_EQ(edit->text(), start + QStringLiteral(".3"));
    // Backspace arrives with the text "\b", which is neither digit nor period. A filter that
    // judged the text alone would swallow it and the edit could no longer be corrected.
    PressKey(edit, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(edit->text(), start + QStringLiteral("."));
  }
  // The object follows the keys one by one and takes the unfinished "2.1." as it stands; a
  // trailing period is not removed.
  EXPECT_EQ(Config->PluginVersion(), QStringLiteral("2.1."));
  EXPECT_EQ(Config->RequiredQuarloVersion(), QStringLiteral("9.0."));
}

TEST_F(PluginFrames, AServerPluginSelectsNoKind) {
  Config->SetPluginType(pt_ServerPlugin);
  auto frame = FrameFor<TGFRM_PluginConfiguration>(Config.get());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->CB_PluginType->currentIndex(), -1);
  // The unlisted kind adds no fourth entry; the list merely has no selection.
  EXPECT_EQ(frame->CB_PluginType->count(), 3);
}

TEST_F(PluginFrames, CtrlCInTheKindListCopiesTheJSONForm) {
  Config->SetOfficialQuarloPlugin(true);  // copying changes nothing: allowed for an official one too
  auto frame = FrameFor<TGFRM_PluginConfiguration>(Config.get());
  ASSERT_NE(frame, nullptr);
  // A known text is put on the clipboard first, so that a key press without effect can be told
  // from one that copied.
  QApplication::clipboard()->setText(QStringLiteral("before"));
  PressKey(frame->CB_PluginType, Qt::Key_C, QStringLiteral("c"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before")) << "C alone copies nothing";
  // The control modifier makes the difference; "\x03" is the control character that goes with this
  // key combination.
  PressKey(frame->CB_PluginType, Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
  const QString json = QApplication::clipboard()->text();
  EXPECT_EQ(json, SaveToClassJSONString(*Config));
  // Looks for a value from SetUp, because two empty strings would have passed the comparison
  // above.
  EXPECT_TRUE(json.contains(QStringLiteral("GeoExport.Plugin")));
}

namespace {
struct TNoRightCase {
  const char* Name;
  bool Official;
  bool SystemEdit;
};
// Each case has one reason for the block: the first is official with the right granted, the second
// is not official but lacks the right. A handler that checked one condition alone would fail in
// one of the rounds.
const TNoRightCase kNoRight[] = {{"official", true, true}, {"no system-data right", false, false}};
}  // namespace

TEST_F(PluginFrames, WithoutTheRightEveryConfigurationHandlerWritesNothing) {
  for (const TNoRightCase& c : kNoRight) {
    SCOPED_TRACE(c.Name);
    // The right is granted while the frame is built and set to the case's value afterwards. The
    // following SetupEdits must therefore read it anew, and not rely on what held at creation.
    SetSystemEdit(true);
    Config->SetOfficialQuarloPlugin(c.Official);
    auto frame = FrameFor<TGFRM_PluginConfiguration>(Config.get());
    ASSERT_NE(frame, nullptr);
    SetSystemEdit(c.SystemEdit);
    frame->SetupEdits();
    for (QWidget* w : std::initializer_list<QWidget*>{frame->Edit_PluginGUID, frame->CB_PluginType,
                                                      frame->BtnEdit_DLLFile, frame->Edit_DLLVersion,
                                                      frame->Edit_RequiredQuarloVersion, frame->Edit_ASM_ID,
                                                      frame->Edit_ProgID})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    const QByteArray before = Config->SaveQuarloClassToBytes();
    // Disabling a widget stops user input but not its signals, so these calls do reach the
    // connected handlers. The values differ from the stored ones, so a write would change the
    // bytes.
    Type(frame->Edit_PluginGUID, QStringLiteral("other"));
    Type(frame->Edit_DLLVersion, QStringLiteral("7"));
    Type(frame->Edit_RequiredQuarloVersion, QStringLiteral("8"));
    Type(frame->Edit_ASM_ID, QStringLiteral("X"));
    Type(frame->Edit_ProgID, QStringLiteral("Y"));
    frame->BtnEdit_DLLFile->setText(QStringLiteral("/tmp/other.dll"));
    frame->BtnEdit_DLLFileChange();
    Dialogs.FileAnswer = QStringLiteral("/tmp/chosen.dll");
    frame->BtnEdit_DLLFileButtonClick();
    Choose(frame->CB_PluginType, 2);
    // Called once more by name, so the check also holds for the handler itself, apart from the
    // signal.
    frame->CB_PluginTypeChange();
    EXPECT_EQ(Config->SaveQuarloClassToBytes(), before);
    EXPECT_EQ(Config->PluginType(), pt_WPF);
    // An answer was ready, yet no filter was recorded: the handler has to give up before it opens
    // the dialog, not after the user has chosen a file.
    EXPECT_TRUE(Dialogs.Filters.isEmpty()) << "no file dialog";
  }
}

TEST_F(PluginFrames, TheNodeFrameShowsTheStatesAndKeepsThemWhenAGroupIsDisabled) {
  TGClass_PluginNode* node = Config->PluginNode();
  TQuarloFrameClasses classes;
  RegisterDataTypeFrames(classes);
  EXPECT_EQ(classes.FindClass(node, nullptr), DataTypeFrameClassByName(QStringLiteral("TGFRM_PluginNode")));
  EXPECT_NE(classes.FindClass(node, nullptr), nullptr);
  auto frame = FrameFor<TGFRM_PluginNode>(node);
  ASSERT_NE(frame, nullptr);
  frame->show();
  EXPECT_TRUE(frame->RB_DBClosedNodes->isChecked());
  EXPECT_TRUE(frame->RB_ProjectOpenNodes->isChecked());
  // Only the project was set in SetUp; the checked database box and the unchecked object box show
  // the defaults of a new node.
  EXPECT_TRUE(frame->Check_AvailOnDatabase->isChecked());
  EXPECT_TRUE(frame->Check_AvailOnProject->isChecked());
  EXPECT_FALSE(frame->Check_AvailOnObject->isChecked());
  EXPECT_TRUE(frame->Group_NodeState_DB->isEnabled());
  EXPECT_FALSE(frame->Check_WaitForFinish->isVisible()) << "only for an EXE plug-in";
  EXPECT_EQ(frame->Group_NodeType->title(), QStringLiteral("Node type:"));
  EXPECT_EQ(frame->Check_AvailOnMESQuery->text(), QStringLiteral("Measurement point query"));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_PluginNode")).isEmpty());

  frame->Check_AvailOnDatabase->click();
  EXPECT_FALSE(node->AvailableOnDatabase());
  EXPECT_FALSE(frame->Group_NodeState_DB->isEnabled());
  EXPECT_TRUE(frame->Group_NodeState_Project->isEnabled());
  // The disabled group affects what can be clicked, not what is stored: the database state must
  // not be reset along with the availability.
  EXPECT_EQ(node->DBNodeState(), pns_closed) << "the state is kept";
  frame->Check_AvailOnMESPoint->click();
  EXPECT_TRUE(node->AvailableOnMESPoint());
  // A click in the project group must leave the database state alone, even while that group is
  // disabled.
  frame->RB_ProjectAlways->click();
  EXPECT_EQ(node->ProjectNodeState(), pns_both);
  EXPECT_EQ(node->DBNodeState(), pns_closed);
  frame->Check_NoOtherMethods->click();
  EXPECT_TRUE(node->NoOtherMethods());
  // The kind belongs to the configuration, not to the node, so the node frame is refreshed here
  // before it shows the box for waiting.
  Config->SetPluginType(pt_ExePlugin);
  frame->SetupEdits();
  EXPECT_TRUE(frame->Check_WaitForFinish->isVisible());
  frame->Check_WaitForFinish->click();
  EXPECT_TRUE(node->WaitForFinish());
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(PluginFrames, AStoredStateOutsideTheThreeChecksNoButtonAndIsKept) {
  TGClass_PluginNode* node = Config->PluginNode();
  // A value without a radio button, as stored data might hold it. The frame must show no choice
  // instead of falling back to one.
  node->SetDBNodeState(static_cast<TPluginNodeState>(7));
  auto frame = FrameFor<TGFRM_PluginNode>(node);
  ASSERT_NE(frame, nullptr);
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(frame->RB_DBOpenNodes),
                             static_cast<QAbstractButton*>(frame->RB_DBClosedNodes),
                             static_cast<QAbstractButton*>(frame->RB_DBAlways)})
    EXPECT_FALSE(b->isChecked());
  // A click in one group must not write a default into the other. No database button is checked
  // here, so the 7 has to survive the change of the project state.
  frame->RB_ProjectClosedNodes->click();
  EXPECT_EQ(node->ProjectNodeState(), pns_closed);
  EXPECT_EQ(int(node->DBNodeState()), 7) << "a group without a checked button leaves its state";
}

TEST_F(PluginFrames, WithoutTheRightEveryNodeHandlerWritesNothing) {
  TGClass_PluginNode* node = Config->PluginNode();
  for (const TNoRightCase& c : kNoRight) {
    if (c.SystemEdit) continue;  // an official plug-in's node settings stay the user's (below)
    SCOPED_TRACE(c.Name);
    SetSystemEdit(c.SystemEdit);
    Config->SetOfficialQuarloPlugin(c.Official);
    auto frame = FrameFor<TGFRM_PluginNode>(node);
    ASSERT_NE(frame, nullptr);
    // The panel is disabled as a whole here, unlike the configuration frame, whose controls are
    // checked one by one.
    EXPECT_FALSE(frame->FindFramePanel()->isEnabled());
    const QByteArray before = Config->SaveQuarloClassToBytes();
    // click() does nothing on a disabled button, so toggle() changes the boxes instead. It emits
    // toggled but not clicked, which is why the handlers are called by name afterwards, now with
    // states that differ from the stored ones.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             frame->Check_AvailOnDatabase, frame->Check_AvailOnObjectQuery, frame->Check_NoOtherMethods,
             frame->Check_WaitForFinish, frame->RB_DBOpenNodes, frame->RB_ProjectAlways})
      b->toggle();
    frame->Check_AvailOnNodeClick();
    frame->RB_NodeStateClick();
    frame->Check_NoOtherMethodsClick();
    frame->Check_WaitForFinishClick();
    EXPECT_EQ(Config->SaveQuarloClassToBytes(), before);
  }
}

// Where an official plug-in is offered stays the user's choice: its node frame is enabled and
// writes.
TEST_F(PluginFrames, AnOfficialPluginsNodeSettingsStayEditable) {
  SetSystemEdit(true);
  Config->SetOfficialQuarloPlugin(true);
  TGClass_PluginNode* node = Config->PluginNode();
  auto frame = FrameFor<TGFRM_PluginNode>(node);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->FindFramePanel()->isEnabled());
  // The old value is read and compared with the new one, so the test does not depend on the
  // default of this setting.
  const bool before = node->AvailableOnObjectQuery();
  frame->Check_AvailOnObjectQuery->click();
  EXPECT_NE(node->AvailableOnObjectQuery(), before);
}
