// The rich-text editor and the class edit panel with their drawn pictures, in English and
// German: every button and tree node shows artwork, none the generated placeholder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "base/FakeDialogs.h"
#include "support/TestPictures.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloRichEdit.h"
#include "ui/UiTestSupport.h"

namespace {

// Lists the pictures by number and name for the failure message; an empty list gives an empty
// string.
std::string Names(const std::vector<int>& indexes) {
  std::string out;
  for (int i : indexes) out += std::to_string(i) + " " + PropertyImageName(i) + "; ";
  return out;
}

// The suffix goes into the trace and the picture's name, so the second language does not overwrite
// the first.
const struct {
  TResourceLanguage Language;
  const char* Suffix;
} kLanguages[] = {{gstr_english, "-en"}, {gstr_german, "-de"}};

TEST(ImagePictures, RichTextEditorInEnglishAndGerman) {
  PrepareUi();
  for (const auto& l : kLanguages) {
    SCOPED_TRACE(l.Suffix);
    // Declared before the frame, the language is in force while the frame is built and until it
    // has been destroyed.
    TUserLanguageScope language{l.Language};
    TGFRM_BasicRTF frame;
    frame.resize(520, 260);
    frame.RichEdit()->setPlainText(QStringLiteral("Borehole B 12\nSand, fine, grey\nGroundwater at 3.40 m"));
    frame.show();
    QApplication::processEvents();
    const QList<QToolButton*> buttons = frame.findChildren<QToolButton*>();
    // A lower bound on the buttons found, since the loop below would pass without checking
    // anything if the search came back empty.
    EXPECT_GE(buttons.size(), 15);
    for (QToolButton* b : buttons)
      if (b->objectName().startsWith(QLatin1String("ToolButton_"))) {
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
      }
    EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("RichEdit-icons") + QLatin1String(l.Suffix)).isEmpty());
  }
  // Read after both languages have been drawn, because a placeholder is recorded only when it is
  // drawn.
  EXPECT_TRUE(GeneratedPropertyImagesDrawn().empty()) << Names(GeneratedPropertyImagesDrawn());
}

// The panel with nodes of the field's own objects, so the own pictures show in a tree.
TEST(ImagePictures, ClassEditPanelInEnglishAndGerman) {
  PrepareUi();
  RegisterUiTestClasses();
  // The static variable makes the registration happen once per process, even if the test is
  // repeated; the comma expression merely supplies its value.
  static const bool frames = (QuarloFrameClasses().Register<TTestNodeFrame>(TGClass_UiNode::StaticClass()), true);
  (void)frames;
  TFakeDialogs dialogs;
  // The tree is built once and serves both languages, so it has to outlive each panel connected to
  // it.
  auto root = TGClass_UiList::CreateRoot();
  const struct {
    const char* name;
    int image;
  } nodes[] = {{"Borehole B 12", PR_Borehole}, {"Layers", PR_MainLayers},  {"Sub-layers", PR_SubLayers},
               {"Samples", PR_DrawSamples},    {"Groundwater", PR_DrawGWater}, {"Piezometer P 3", PR_Piezo},
               {"Well W 1", PR_Well},          {"Depth scale", PR_DepthScale}, {"Data sequence", PR_DataSeq},
               {"Cross-section", PR_CrossSection}, {"Signs", PR_Sign},        {"Dictionary", PR_Dictionary},
               {"Location types", PR_LocTypes}, {"Piper chart", PR_PiperChart}};
  // Nodes are added in table order, which lets the loop below address them by the same index.
  for (const auto& n : nodes) AddUiNode(root.get(), QString::fromLatin1(n.name))->SetPVInt32(2, n.image);
  for (const auto& l : kLanguages) {
    SCOPED_TRACE(l.Suffix);
    TUserLanguageScope language{l.Language};
    RunPostedEvents();
    TQuarloClassEditPanel panel;
    panel.resize(640, 400);
    TMessageReceiver receiver;
    receiver.Handler = panel.FrameHandler();
    panel.InitLink(&receiver, QuarloPropertyChangeMessage(), true);
    panel.PrepareEditOptions(EditOptionBit(tprop_ShowStateImages));
    // The states are mixed so that both show in the picture: indexes 0, 3, 6, 9 and 12 get 2, the
    // others 1. They are set before the panel is connected to the tree.
    for (int i = 0; i < int(std::size(nodes)); ++i) root->Items()[i]->AsQuarlo()->StateIndex = i % 3 ? 1 : 2;
    panel.InitClassConnection(root.get());
    root->Items()[0]->AsQuarlo()->TreeViewUI_SelectNode();
    panel.show();
    QApplication::processEvents();
    EXPECT_FALSE(SaveTestPicture(panel, QStringLiteral("ui_class_edit_panel-icons") + QLatin1String(l.Suffix)).isEmpty());
    // The panel lets go of the tree first, then the receiver loses its handler into the panel, and
    // then pending events run while both still exist. The tree stays for the next language.
    panel.ClearClassConnection();
    receiver.Handler = nullptr;
    RunPostedEvents();
  }
  EXPECT_TRUE(GeneratedPropertyImagesDrawn().empty()) << Names(GeneratedPropertyImagesDrawn());
}

}  // namespace
