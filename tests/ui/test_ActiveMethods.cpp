// The active-method manager over real method forms: the answers with no form open, a
// refusing form and what it posts, the progress window's lock, the save and remove calls
// of a node change, and a node that goes while forms work on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "AppMessageReceiver.h"

#include "base/Quarlo.Progress.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"

namespace {
// Stands in for a method form. It notes the calls it gets in Calls in the order they come, counts
// the permission questions in Asked and answers them with FAllow, so a test can tell a form that
// was not asked from one that agreed.
class TProbeForm : public TQuarloMethodForm {
 public:
  // MIdent belongs to the base class, so it can't go in the initialiser list; the base constructor
  // has already run when the ident is set.
  explicit TProbeForm(TMethodIdent AIdent, bool AAllowChange = true) : FAllow(AAllowChange) { MIdent = AIdent; }
  bool CanChangeNode(bool) override {
    ++Asked;
    return FAllow;
  }
  void QOMEvent_PostDataEdit() override { Calls << QStringLiteral("post"); }
  void QOMEvent_SaveObjectData() override { Calls << QStringLiteral("save"); }
  void QOMEvent_RemoveObject() override { Calls << QStringLiteral("remove"); }
  bool ADCCanDatabaseClose(const QString& AName) override { return AName != QLatin1String("busy"); }
  bool CanAddToGroup(void* ANode) override { return ANode != nullptr; }
  void InitLanguageCaptions() override { Calls << QStringLiteral("captions"); }
  int Asked = 0;
  QStringList Calls;

 private:
  bool FAllow;
};

// Gives the manager a main window that records what is posted to it. The bridge and ActionRunning
// outlive a test, so TearDown puts both back.
class ActiveMethodsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // winId() forces the native window into being; before that windowHandle() would return null
    // and the bridge would have no window to post to.
    FMain.winId();
    QuarloUIBridge().SetApplicationMainForm(FMain.windowHandle());
  }
  void TearDown() override {
    QuarloUIBridge().Reset();
    ActionRunning = false;
  }
  // Runs the event loop first, because posted messages arrive through it, and then empties the
  // list, so each call gives just the messages since the last one.
  QList<QPair<quint32, qint32>> Posted() {
    QApplication::processEvents();
    return std::exchange(FMain.Received, {});
  }
  TAppMessageReceiver FMain;
};
}  // namespace

TEST_F(ActiveMethodsTest, WithNoFormOpenEveryQuestionHasItsNeutralAnswer) {
  TQuarloActiveMethods& m = ActiveMethods();
  // Starts with a recognisable value, to show that the ident is left alone when no form refuses.
  TMethodIdent refusing = CWT_Refresh;
  EXPECT_TRUE(m.MethodsAllowNodeChange(true, refusing));
  EXPECT_EQ(refusing, CWT_Refresh);
  EXPECT_EQ(m.ActiveMethodCount(), 0);
  EXPECT_TRUE(m.MethodsCanShowCrossSection());
  int node = 0;
  // With no form open, a question that needs a form to agree is answered with false, and one that
  // a form could veto with true.
  EXPECT_FALSE(m.MethodsCanAddToGroup(&node));
  EXPECT_FALSE(m.MethodsCanAddToProject(&node));
  EXPECT_TRUE(m.IsEGISMethodClosed());
  EXPECT_TRUE(m.MethodsAllowDatabaseClose(QStringLiteral("any")));
  EXPECT_TRUE(m.MethodsNodeChanging(true, true));
}

TEST_F(ActiveMethodsTest, AFormsRefusalIsPostedOnlyWithAnIdent) {
  struct Case {
    TMethodIdent Ident;
    QList<QPair<quint32, qint32>> Expected;
  } cases[] = {{CWT_Unknown, {}}, {CWT_BuildLocGroup, {{HCM_StartMethod, 25}}}};
  for (const Case& c : cases) {
    // The form dies at the end of each pass, so the manager knows one form at a time.
    TProbeForm form(c.Ident, false);
    EXPECT_FALSE(ActiveMethods().MethodsNodeChanging(true, true));
    EXPECT_EQ(Posted(), c.Expected) << int(c.Ident);
    // Both arguments ask for work on the node, yet the refusal comes before the first post, save
    // or remove.
    EXPECT_TRUE(form.Calls.isEmpty());
  }
}

TEST_F(ActiveMethodsTest, WhileTheProgressWindowRunsNoFormIsAsked) {
  TProbeForm form(CWT_GrfMain);
  ActionRunning = true;
  EXPECT_FALSE(ActiveMethods().MethodsNodeChanging(true, true));
  EXPECT_EQ(form.Asked, 0);
  ActionRunning = false;
  // A second lock, independent of ActionRunning. TearDown doesn't clear it, so the test must
  // release it itself.
  ActiveMethods().NodeChangeLocked = true;
  EXPECT_FALSE(ActiveMethods().MethodsNodeChanging(true, true));
  EXPECT_EQ(form.Asked, 0);
  ActiveMethods().NodeChangeLocked = false;
  EXPECT_TRUE(ActiveMethods().MethodsNodeChanging(true, true));
  EXPECT_EQ(form.Asked, 1);
}

TEST_F(ActiveMethodsTest, ANodeChangeSavesAndRemovesOnlyWhenAsked) {
  TProbeForm form(CWT_GeneralDataGrid);
  // The first argument decides about the remove call: false gives post and save, true adds remove
  // after them. The edit is posted before the save, so that typed values are part of what is
  // saved.
  EXPECT_TRUE(ActiveMethods().MethodsNodeChanging(false, false));
  EXPECT_EQ(form.Calls, (QStringList{"post", "save"}));
  form.Calls.clear();
  EXPECT_TRUE(ActiveMethods().MethodsNodeChanging(true, false));
  EXPECT_EQ(form.Calls, (QStringList{"post", "save", "remove"}));
}

TEST_F(ActiveMethodsTest, FormsAreListedInTheOrderTheyWereMade) {
  // Held by pointer so that the oldest form can go while the two younger ones stay open.
  auto first = std::make_unique<TProbeForm>(CWT_EGIS);
  TProbeForm second(CWT_BuildLocGroup);
  TProbeForm third(CWT_EGIS);
  EXPECT_EQ(ActiveMethods().ActiveMethodCount(), 3);
  // The idents are kept as decimal text, one entry per form, so the two forms with ident 10 both
  // appear.
  EXPECT_EQ(ActiveMethods().ActiveIdents, (QStringList{"10", "25", "10"}));
  // Of two forms with the same ident the older is found; once it is destroyed the search reaches
  // the third form.
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_EGIS), first.get());
  EXPECT_FALSE(ActiveMethods().IsEGISMethodClosed());
  int node = 0;
  EXPECT_TRUE(ActiveMethods().MethodsCanAddToGroup(&node));
  first.reset();
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_EGIS), &third);
  EXPECT_FALSE(ActiveMethods().MethodsAllowDatabaseClose(QStringLiteral("busy")));
  EXPECT_TRUE(ActiveMethods().MethodsAllowDatabaseClose(QStringLiteral("idle")));
}

TEST_F(ActiveMethodsTest, AReleasedNodeClosesItsBoundFormsAndNoFormKeepsIt) {
  int node = 0, other = 0;
  TProbeForm addObjects(CWT_ProjectAddObj), group(CWT_BuildLocGroup), editor(CWT_BASEditor), elsewhere(CWT_ProjectAddObj);
  addObjects.SetQOMClassSetting(&node);
  group.SetQOMClassSetting(&node);
  editor.SetQOMClassSetting(&node);
  elsewhere.SetQOMClassSetting(&other);
  EXPECT_TRUE(ActiveMethods().IsMethodActiveOn(CWT_BASEditor, &node));
  // Three forms work on the node, but close messages come for idents 18 and 25 alone, in the order
  // the forms were made. The editor gets no message and merely loses its node.
  ActiveMethods().MethodsNodeReleased(&node);
  EXPECT_EQ(Posted(), (QList<QPair<quint32, qint32>>{{HCM_CloseMethodForm, 18}, {HCM_CloseMethodForm, 25}}));
  // The main window just records the close messages, so the forms still exist here and must no
  // longer point to the released node.
  EXPECT_EQ(addObjects.QOMClass(), nullptr);
  EXPECT_EQ(group.QOMClass(), nullptr);
  EXPECT_EQ(editor.QOMClass(), nullptr);
  EXPECT_EQ(elsewhere.QOMClass(), &other);
}

// A language switch reaches every open form, which shows its texts anew.
TEST_F(ActiveMethodsTest, ALanguageSwitchReachesEveryOpenForm) {
  TProbeForm graphic(CWT_GrfMain);
  TProbeForm grid(CWT_GeneralDataGrid);
  ActiveMethods().MethodsLanguageChanged();
  EXPECT_EQ(graphic.Calls, QStringList{QStringLiteral("captions")});
  EXPECT_EQ(grid.Calls, QStringList{QStringLiteral("captions")});
}
