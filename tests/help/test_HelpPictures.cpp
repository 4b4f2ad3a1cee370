// Pictures of the controls a topic names: frames and forms made parentless in help mode,
// never shown, their class found by name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "help/HelpTestSupport.h"
#include "help/QuarloHelpControls.h"
#include "help/QuarloHelper.h"
#include "objectmodel/Quarlo.Declare.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"

namespace {
// Registers small frame and form classes by name and lets a topic draw them through
// GetControlClassImage. The topic gives the class name, the mode and optionally a panel; the
// picture's size shows which widget was drawn. The widgets are made inside that call, so they
// report back through the two globals here, which a test must reset before it relies on them.
int g_created = 0;
bool g_helpMode = false;

// Has a main panel of 300 by 120 with a red TopPanel of 300 by 40 in it, so the whole frame and
// the single panel give pictures of different sizes.
class THelpPanelFrame : public TQ3PropertyFrame {
 public:
  explicit THelpPanelFrame(QWidget* Owner) : TQ3PropertyFrame(Owner) {
    ++g_created;
    TQuarloPanel* main = MakeFramePanel(300, 120);
    auto* top = new TQuarloPanel(main);
    top->setObjectName(QStringLiteral("TopPanel"));
    top->setGeometry(0, 0, 300, 40);
    top->ForceColor(Qt::red);
  }
  void SetHelpCtrlClassMode(bool Mode) override { g_helpMode = Mode; }
};

// Has a label but no main panel, which leads to the fixed picture size.
class THelpBareFrame : public TQ3PropertyFrame {
 public:
  explicit THelpBareFrame(QWidget* Owner) : TQ3PropertyFrame(Owner) { new QLabel(QStringLiteral("bare"), this); }
};

// The form is 320 by 200 and its TopPanel 320 by 50, so the height tells which of the two was
// drawn.
class THelpForm : public TQuarloSubForm {
 public:
  explicit THelpForm(quint8 Mode) {
    resize(320, 200);
    auto* panel = new TQuarloPanel(this);
    panel->setObjectName(QStringLiteral("TopPanel"));
    panel->setGeometry(0, 0, 320, 50);
    Mode_ = Mode;
  }
  void SetHelpCtrlClassMode(bool Mode) override { g_helpMode = Mode; }
  quint8 Mode_ = 0;
};

}  // namespace

TEST(HelpPictures, FrameWithMainPanelIsDrawnOnItsSizeInHelpMode) {
  RegisterHelpFrame<THelpPanelFrame>(QStringLiteral("THelpPanelFrame"));
  g_created = 0;
  g_helpMode = false;
  TG_QuarloHelp topic;
  topic.HelpCtrlClass = QStringLiteral("THelpPanelFrame");
  const QImage whole = topic.GetControlClassImage();
  EXPECT_EQ(whole.size(), QSize(300, 120));
  // One picture makes exactly one frame.
  EXPECT_EQ(g_created, 1);
  EXPECT_TRUE(g_helpMode);
  // A named panel: that panel only.
  topic.HelpCtrlPanel = QStringLiteral("TopPanel");
  const QImage part = topic.GetControlClassImage();
  ASSERT_EQ(part.size(), QSize(300, 40));
  // The pixel is the middle of the panel; its colour shows that the content was drawn and not just
  // an empty image of the right size.
  EXPECT_EQ(QColor(part.pixel(150, 20)), QColor(Qt::red));
  // A frame's missing panel: no picture.
  topic.HelpCtrlPanel = QStringLiteral("NoSuchPanel");
  EXPECT_TRUE(topic.GetControlClassImage().isNull());
  // No window of the picture stays behind, none was shown.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible());
}

TEST(HelpPictures, FrameWithoutMainPanelIsDrawnOnTwoHundredTwentyFive) {
  RegisterHelpFrame<THelpBareFrame>(QStringLiteral("THelpBareFrame"));
  TG_QuarloHelp topic;
  topic.HelpCtrlClass = QStringLiteral("THelpBareFrame");
  // With no main panel to give a size, the picture is a square of 225.
  EXPECT_EQ(topic.GetControlClassImage().size(), QSize(225, 225));
}

TEST(HelpPictures, FormPanelOrWholeFormAndUnknownClassesGiveNoPicture) {
  quint8 mode = 0;
  // The factory receives the topic's HelpCtrlClassMode; the 3 set below must arrive in it.
  RegisterHelpForm(QStringLiteral("THelpForm"), [&](quint8 Mode) -> TQuarloSubForm* {
    mode = Mode;
    return new THelpForm(Mode);
  });
  TG_QuarloHelp topic;
  topic.HelpCtrlClass = QStringLiteral("THelpForm");
  topic.HelpCtrlClassMode = 3;
  topic.HelpCtrlPanel = QStringLiteral("TopPanel");
  EXPECT_EQ(topic.GetControlClassImage().size(), QSize(320, 50));
  EXPECT_EQ(mode, 3);
  // A form's missing panel: the whole form.
  topic.HelpCtrlPanel = QStringLiteral("NoSuchPanel");
  // Forms differ from frames here: a panel name that is not found falls back to the whole form,
  // where a frame gives a null image.
  EXPECT_EQ(topic.GetControlClassImage().size(), QSize(320, 200));
  topic.HelpCtrlClass = QStringLiteral("TMethNotBuiltHere");
  // Unknown and empty class names end in a null image, not in an exception.
  EXPECT_TRUE(topic.GetControlClassImage().isNull());
  topic.HelpCtrlClass.clear();
  EXPECT_TRUE(topic.GetControlClassImage().isNull());
}

TEST(HelpPictures, FrameClassesOfTheFrameRegistryAreFoundByName) {
  // This test enters the class through QuarloFrameClasses() and not through RegisterHelpFrame, so
  // the look-up has to work from the registry's own class name.
  QuarloFrameClasses().RegisterClass(nullptr, FrameClassOf<THelpBareFrame>());
  EXPECT_EQ(FrameClassName(FrameClassOf<THelpBareFrame>()), QStringLiteral("THelpBareFrame"));
  EXPECT_EQ(FindHelpControlClass(QStringLiteral("THelpBareFrame")).Frame, FrameClassOf<THelpBareFrame>());
  EXPECT_TRUE(FindHelpControlClass(QStringLiteral("THelpPanelFrame")).IsNull());
}
