// The information frames of a graphic element (its problem report and its protocol) and the
// registration of the hint frames.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "../base/FakeDialogs.h"
#include "ServiceFrameTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "controller/FRM_HintEigenschaften.h"
#include "controller/FRM_HintElementInfo.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "controller/QuarloErrorDisplay.h"
#include "controller/ServiceFrames.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

namespace {

// An element whose problem report and protocol the test sets.
class TGClass_InfoElement : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_InfoElement, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  // The report of the base class is filled in first and is replaced as a whole when the test has
  // set Problem. Without it the element reports whatever the base class does.
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override {
    TGClass_GraphicElementar::GetProblemInfo(ProblemInfo);
    if (Problem) ProblemInfo = *Problem;
  }
  // Adds the lines to the list it is given and does not clear it.
  void GetProtokoll(TStringList& AProtocol) override { AProtocol.AddStrings(Protocol); }
  std::optional<TQL_ProblemInfo> Problem;
  QStringList Protocol;

 protected:
  TGClass_InfoElement() = default;
};

// An object the element owns, for which the frames are shown.
class TGClass_InfoPart : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InfoPart, TG_Quarlo)
 protected:
  TGClass_InfoPart() = default;
};

// Each test gets an element and a part whose parent is that element. The frames are shown for the
// part, so they have to find the element through the parent to get its report or protocol.
class HintFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    RegisterGraphicElementClasses();
    // The two test classes are entered in the class table before CreateRoot makes an object of
    // either.
    RegisterQuarloClassTable({{TGClass_InfoElement::StaticClass(), QuarloNoForms, 60196},
                              {TGClass_InfoPart::StaticClass(), QuarloNoForms, 60197}});
    // The texts are loaded only if they are not there yet, so later tests in the same run use the
    // ones already loaded.
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    element = TGClass_InfoElement::CreateRoot();
    part = TGClass_InfoPart::CreateRoot();
    part->ParentQuarlo = element.get();
  }
  // Members are destroyed in reverse order, so the part goes before the element that its
  // ParentQuarlo points to.
  TQuarloPtr<TGClass_InfoElement> element;
  TQuarloPtr<TGClass_InfoPart> part;
  TFrameHost host;
};

// Problem is not set, so the frame shows the text for a correct element under the caption 1181 and
// leaves both solution controls empty.
TEST_F(HintFrames, AnElementShownCorrectlyShowsViewInformation) {
  TGFRM_HintElementInfo frame(nullptr);
  host.Show(&frame, part.get());
  EXPECT_EQ(frame.LBHint->text(), ResStr(3044));
  EXPECT_EQ(frame.ProMemo->toPlainText(), ResStr(1180));
  EXPECT_EQ(frame.LBPro->text(), FrameCaption(1181));
  EXPECT_TRUE(frame.LBPro->text().endsWith(u':'));
  EXPECT_TRUE(frame.LBSol->text().isEmpty());
  EXPECT_TRUE(frame.SolMemo->toPlainText().isEmpty());
  EXPECT_TRUE(frame.ProMemo->isReadOnly() && frame.SolMemo->isReadOnly());
  SaveTestPicture(frame, QStringLiteral("FRM_HintElementInfo-correct"));
}

// One frame goes through several reports: numbers only, then a text for the problem, then a text
// for the solution. At the end the help mode hides a report that is still set.
TEST_F(HintFrames, AProblemWithItsSolutionAndTextsThatWinOverNumbers) {
  TGFRM_HintElementInfo frame(nullptr);
  // The fields are the number of the problem, the number of the solution, the text of the problem
  // and the text of the solution. An empty text lets its number decide.
  element->Problem = TQL_ProblemInfo{1184, 3253, QString(), QString()};
  host.Show(&frame, part.get());
  EXPECT_EQ(frame.LBPro->text(), FrameCaption(1182));
  EXPECT_EQ(frame.LBSol->text(), FrameCaption(1183));
  EXPECT_EQ(frame.ProMemo->toPlainText(), ResStr(1184));
  EXPECT_EQ(frame.SolMemo->toPlainText(), ResStr(3253));
  SaveTestPicture(frame, QStringLiteral("FRM_HintElementInfo-problem"));

  // Refreshing with 1 as with 0 shows the element's new report; its own texts win.
  element->Problem = TQL_ProblemInfo{1191, 1188, QStringLiteral("Too many pages here."), QString()};
  frame.RefreshPropertyFrameData(1);
  EXPECT_EQ(frame.ProMemo->toPlainText(), QStringLiteral("Too many pages here."));
  // Problem and solution are decided separately: the problem has its own text, but the solution
  // text is empty, so resource 1188 is shown.
  EXPECT_EQ(frame.SolMemo->toPlainText(), ResStr(1188));
  element->Problem = TQL_ProblemInfo{1192, 1190, QString(), QStringLiteral("Widen it.")};
  frame.RefreshPropertyFrameData(0);
  EXPECT_EQ(frame.ProMemo->toPlainText(), ResStr(1192));
  EXPECT_EQ(frame.SolMemo->toPlainText(), QStringLiteral("Widen it."));
  frame.RefreshPropertyFrameData(2);
  EXPECT_EQ(frame.ProMemo->toPlainText(), ResStr(1192)) << "other parameters do not refresh";

  // The help mode shows the report of an element shown correctly.
  frame.SetHelpCtrlClassMode(true);
  // Problem still holds the last report, so the caption changes from 1182 to 1181 because of the
  // mode alone.
  EXPECT_EQ(frame.LBPro->text(), FrameCaption(1181));
  EXPECT_TRUE(frame.LBSol->text().isEmpty());
  EXPECT_EQ(frame.ProMemo->toPlainText(), ResStr(1180));
  // Neither showing, refreshing nor the help mode may look like an edit to the host.
  EXPECT_TRUE(host.TakeCodes().isEmpty());
}

// This part has no parent, so there is no element to ask. Both frames must cope with that and
// leave their text fields empty.
TEST_F(HintFrames, WithoutAnElementNothingChanges) {
  auto loose = TGClass_InfoPart::CreateRoot();
  TGFRM_HintElementInfo frame(nullptr);
  host.Show(&frame, loose.get());
  EXPECT_TRUE(frame.ProMemo->toPlainText().isEmpty());
  // The caption is the one for a problem, not 1181, so a missing element is not presented as one
  // that is shown correctly.
  EXPECT_EQ(frame.LBPro->text(), FrameCaption(1182));
  TGFRM_HintProtokoll protocol(nullptr);
  host.Show(&protocol, loose.get());
  EXPECT_TRUE(protocol.ProMemo->toPlainText().isEmpty());
}

// Covers the texts of the protocol frame first, then two clicks on Save, one with a cancelled and
// one with a confirmed file dialog.
TEST_F(HintFrames, TheProtocolIsShownAndSaved) {
  element->Protocol = {QStringLiteral("Layer 1: no sign"), QStringLiteral("Layer 4: depth 12.5 > 10")};
  TGFRM_HintProtokoll frame(nullptr);
  host.Show(&frame, part.get());
  EXPECT_EQ(frame.LBPro->text(), ResStr(6634) + u':');
  EXPECT_EQ(frame.BtSave->text(), ResStr(2428) + QStringLiteral("..."));
  // Each protocol entry is one line of the text field.
  EXPECT_EQ(frame.ProMemo->toPlainText(), element->Protocol.join(u'\n'));
  EXPECT_TRUE(frame.ProMemo->isReadOnly());
  EXPECT_EQ(frame.ProMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  SaveTestPicture(frame, QStringLiteral("FRM_HintProtokoll"));

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("protocol.txt"));
  TFakeDialogs dialogs;
  dialogs.FileAnswers = {QString(), file};  // cancelled first, then confirmed
  frame.BtSave->click();
  // A cancelled dialog must not create the file.
  EXPECT_FALSE(QFile::exists(file));
  ASSERT_EQ(dialogs.SaveRequests.size(), 1);
  // No file name is proposed to the user, and the filter list has a single entry.
  EXPECT_TRUE(dialogs.SaveRequests[0].FileName.isEmpty());
  EXPECT_EQ(dialogs.SaveRequests[0].Filters, QStringList{ResStr(3736)});
  frame.BtSave->click();
  TStringList saved;
  // The file is read back as a list of lines, so the comparison is made entry by entry with the
  // protocol.
  saved.LoadFromFile(file);
  EXPECT_EQ(saved.ToStringList(), element->Protocol);
}

// The Save button clicked as a user does while the file dialog fails: the program's error
// display shows the error box, the protocol stays, and the next click saves.
TEST_F(HintFrames, AFailingSaveChoiceReachesTheProgramsErrorBoxAndTheNextClickSaves) {
  InstallQuarloErrorDisplay();
  element->Protocol = {QStringLiteral("Layer 1: no sign")};
  TGFRM_HintProtokoll frame(nullptr);
  host.Show(&frame, part.get());
  // The frame is really shown, because the click is made as a user would make it and the frame
  // must still be visible after the error.
  frame.show();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("protocol.txt"));
  TFakeDialogs dialogs;
  // The exception is thrown inside the file dialog call and so leaves through the handler of the
  // Save button.
  dialogs.OnFileDialog = [] { throw EQuarloError::CreateResFmt(1686, {QStringLiteral("/logs")}); };
  ClickAsUser(frame.BtSave);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].DlgType, mtError);
  // The white space is simplified on both sides, so line breaks in the message box do not matter.
  EXPECT_EQ(dialogs.Messages[0].Text.simplified(), ResStrFmt(1686, {QStringLiteral("/logs")}).simplified());
  EXPECT_EQ(frame.ProMemo->toPlainText(), element->Protocol.join(u'\n'));
  EXPECT_TRUE(frame.isVisible());
  // Without this reset the next click would throw again.
  dialogs.OnFileDialog = nullptr;
  dialogs.FileAnswers = {file};
  ClickAsUser(frame.BtSave);
  // The count is still 1, so the second click reported no further error.
  EXPECT_EQ(dialogs.Messages.size(), 1);
  TStringList saved;
  saved.LoadFromFile(file);
  EXPECT_EQ(saved.ToStringList(), element->Protocol);
  EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("ClickedHandlerErrors_HintProtokoll")).isEmpty());
}

// The parameters node of a Piper chart in the program's frame registry: the protocol frame
// shows the chart's ion-balance protocol, and its Save button writes it into the chosen file.
TEST_F(HintFrames, APiperChartsParametersShowTheProtocolAndSaveIt) {
  // The frame is found through the registry and made by its class, as for a node of the program,
  // instead of being constructed directly.
  TQuarloFrameClasses registry;
  RegisterServiceFrames(registry);
  TQuarloPtr<TGClass_DrawQXChart> chart = TGClass_DrawQXChart::CreateRoot();
  TGClass_QXChart* c = chart->QXChart();
  ASSERT_NE(c, nullptr);
  // The type is set before PiperChart is asked for, and the pointer is checked before a line is
  // added through it.
  c->SetChartType(qxtPiper);
  ASSERT_NE(c->PiperChart(), nullptr);
  // The line is added to the parameters of the Piper chart, while the frame is shown for those of
  // the surrounding chart. The text has to find its way from one to the other.
  c->PiperChart()->Params()->AddProtokollHeader(QStringLiteral("Ion balance of W 1: 7.5 %"));
  TGClass_QXChartParams* params = chart->QXChartParams();
  ASSERT_NE(params, nullptr);
  // The lookup takes the object and not only its class, because the answer depends on its state:
  // the same params lead to the protocol frame for qxtPiper and not for qxtXY.
  TQ3PropertyFrameClass cls = registry.FindClass(params, nullptr);
  // The static_cast below is valid only for this class, so a different result ends the test.
  ASSERT_EQ(cls, FrameClassOf<TGFRM_HintProtokoll>()) << "the protocol frame edits the chart's parameters";
  // The frame is created without a parent, so the unique_ptr is its owner.
  std::unique_ptr<TQ3PropertyFrame> made(cls->Create(nullptr));
  auto* frame = static_cast<TGFRM_HintProtokoll*>(made.get());
  host.Show(frame, params);
  EXPECT_EQ(frame->ProMemo->toPlainText(), QStringLiteral("Ion balance of W 1: 7.5 %"));
  frame->show();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("piper.txt"));
  TFakeDialogs dialogs;
  dialogs.FileAnswers = {file};
  ClickAsUser(frame->BtSave);
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The text is trimmed because the saved line may end with a line break.
  EXPECT_EQ(QString::fromUtf8(saved.readAll()).trimmed(), QStringLiteral("Ion balance of W 1: 7.5 %"));
  // A chart type without statistics keeps the frames of its children.
  c->SetChartType(qxtXY);
  EXPECT_NE(registry.FindClass(params, nullptr), FrameClassOf<TGFRM_HintProtokoll>());
}

// The first frame is found by the class it belongs to, the other two by their own names.
TEST_F(HintFrames, TheHintFramesAreRegistered) {
  TQuarloFrameClasses registry;
  RegisterServiceFrames(registry);
  EXPECT_EQ(registry.FindClassType(TGHint_Eigenschaften::StaticClass()), FrameClassOf<TGFRM_HintEigenschaften>());
  EXPECT_EQ(ServiceFrameClassByName(QStringLiteral("TGFRM_HintElementInfo")), FrameClassOf<TGFRM_HintElementInfo>());
  EXPECT_EQ(ServiceFrameClassByName(QStringLiteral("TGFRM_HintProtokoll")), FrameClassOf<TGFRM_HintProtokoll>());
}

}  // namespace
