// The layer-code check dialog with a small syntax tree stand-in: codes joined by "+", each a
// code of the dictionary; the first unknown code is the fault.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "base/FakeDialogs.h"
#include "gui/grid/DLG_BaseEdit_Sep3Quarlo.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"
#include "dictionaries/DictionaryTestSupport.h"

namespace {

// Replaces the real syntax check, so that the dialog can be tested against a dictionary of three
// codes. The fixture registers a TFakeContext, which finds the dictionary and makes one of these
// trees whenever a check asks for it. No window opens: the modal runner set in SetUp copies the
// dialog's state into shown and accepts, and the tests compare shown afterwards. The numbers of
// the nodes tie the tree together: CheckSyntax, TreeNodes and NodeRetranslation all count the
// parts of the text from 1.
class TFakeSyntaxTree : public ILayerCodeSyntaxTree {
 public:
  explicit TFakeSyntaxTree(TGClass_Dictionary& d) : FDictionary(d) {}
  // Answers the number of the first unknown part, or -1 when all are known: "G+X+S" gives 2, the
  // node X in TreeNodes. The faulty part is kept for the two message methods, and AInfo is touched
  // only on a fault.
  int CheckSyntax(const QString&, bool, const QString& AText, TTG_ValidInfo& AInfo) override {
    Build(AText);
    for (size_t i = 0; i < FParts.size(); ++i)
      if (!FDictionary.Codes()->SEARCH_SearchCode(FParts[i], false)) {
        AInfo.ErrorNumber = 1;
        FFault = FParts[i];
        return int(i) + 1;
      }
    return -1;
  }
  void ReplaceNodeChars() override { ++Replaced; }
  QString GetErrorMsg(const TTG_ValidInfo&) override { return QStringLiteral("Unknown code ") + FFault; }
  QString GetErrorMsgKAB(const TTG_ValidInfo&) override { return QStringLiteral("KA: unknown ") + FFault; }
  bool FillErrorShowList(const TTG_ValidInfo&, QStringList& ACodes) override {
    ACodes = AllowedCodes;
    return !AllowedCodes.isEmpty();
  }
  // "G+S" with standard 1 gives "Kies, Sand (1)"; parts missing from the dictionary are left out.
  QString Translate(const QString&, bool, const QString& AText, quint16 AStandard) override {
    Build(AText);
    QStringList texts;
    for (const QString& p : FParts)
      if (auto* c = FDictionary.Codes()->SEARCH_SearchCode(p, false)) texts << c->DefaultLong();
    return texts.join(QStringLiteral(", ")) + QStringLiteral(" (%1)").arg(AStandard);
  }
  // The parts hang below a top node numbered 0, followed by an end node numbered -1, so there are
  // always two nodes more than parts.
  std::vector<TLayerCodeTreeNode> TreeNodes() const override {
    TLayerCodeTreeNode top{0, QStringLiteral("Layer"), {}};
    for (size_t i = 0; i < FParts.size(); ++i) top.Children.push_back({int(i) + 1, FParts[i], {}});
    top.Children.push_back({-1, QStringLiteral("(end)"), {}});  // a node without a layer code
    return {top};
  }
  QString NodeRetranslation(int AId) override {
    // Counted before the range check, so questions about the top and end nodes count too.
    ++HintAsked;
    if (AId < 1 || AId > int(FParts.size())) return {};
    auto* c = FDictionary.Codes()->SEARCH_SearchCode(FParts[size_t(AId - 1)], false);
    return c ? c->DefaultLong() : QString();
  }

  // Deliberately not in alphabetical order, so that a test can tell that the dialog sorts the
  // list.
  QStringList AllowedCodes{QStringLiteral("S"), QStringLiteral("G")};
  int Replaced = 0;
  int HintAsked = 0;

 private:
  void Build(const QString& AText) {
    // The parts belong to the text checked or translated last. Empty parts are kept, so an empty
    // text gives one empty part, not none.
    FParts.clear();
    for (const QString& p : AText.split(QLatin1Char('+'))) FParts.push_back(p);
  }
  TGClass_Dictionary& FDictionary;
  std::vector<QString> FParts;
  QString FFault;
};

class TFakeContext : public ILayerCodeCheckContext {
 public:
  TGClass_Dictionary* Dictionary = nullptr;
  // Does not own the tree: CreateSyntaxTree gives it away, and the pointer is good only while the
  // receiver keeps the tree.
  TFakeSyntaxTree* LastTree = nullptr;
  QStringList AllowedCodes{QStringLiteral("S"), QStringLiteral("G")};
  TGClass_Dictionary* DictionaryByDescriptor(const QString& ADescriptor) override {
    // Case does not matter: the fixture asks for "TEST".
    return Dictionary && ADescriptor.compare(QStringLiteral("test"), Qt::CaseInsensitive) == 0 ? Dictionary : nullptr;
  }
  std::unique_ptr<ILayerCodeSyntaxTree> CreateSyntaxTree() override {
    auto tree = std::make_unique<TFakeSyntaxTree>(*Dictionary);
    // Copied at creation, so a test has to change the context's list before the check starts.
    tree->AllowedCodes = AllowedCodes;
    LastTree = tree.get();
    return tree;
  }
};

// What the dialog showed when it ran.
struct TShown {
  // Stays false when no dialog was run, which is how a refused call is recognised.
  bool ran = false;
  QString caption, error, heading, selected;
  bool codesVisible = false;
  QStringList codes;
  int treeItems = 0;
  int replaced = 0;
};

class LayerCodeCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    CreateGlobalImages();
    UserLanguage = gstr_english;
    D = MakeTestDictionary({{"G", "Kies", "G"}, {"S", "Sand", "S"}, {"U", "Schluff", "U"}});
    context.Dictionary = D.get();
    SetLayerCodeCheckContext(&context);
    info.InFieldDictionary = QStringLiteral("TEST");
    info.InFieldLongName = QStringLiteral("Layer description");
    // "G+X+S" just fits with its 5 characters, "G+S+UU" has 6.
    info.InFieldMaxLen = 5;
    // Everything is copied while the dialog runs, because the tests cannot reach it once the call
    // returns. The cast to a reference throws if any other dialog is run.
    SetQuarloModalRunner([this](QDialog& dialog) {
      auto& d = dynamic_cast<TDLG_Sep3Quarlo&>(dialog);
      shown.ran = true;
      shown.caption = d.windowTitle();
      shown.error = d.LSyn1->text();
      shown.heading = d.Lf->text();
      // The dialog is never shown, so the question is whether the list would appear along with it.
      shown.codesVisible = d.LBCodes->isVisibleTo(&d);
      for (int i = 0; i < d.LBCodes->count(); ++i) shown.codes << d.LBCodes->item(i)->text();
      shown.selected = d.TV->currentItem() ? d.TV->currentItem()->text(0) : QString();
      shown.treeItems = int(AllViewItems(d.TV).size());
      shown.replaced = context.LastTree ? context.LastTree->Replaced : -1;
      if (!picture.isEmpty()) SaveTestPicture(d, picture);
      return int(QDialog::Accepted);
    });
  }
  void TearDown() override {
    // Both hooks refer to members of this fixture and must be cleared before those are destroyed.
    SetQuarloModalRunner(nullptr);
    SetLayerCodeCheckContext(nullptr);
  }
  TFakeTranslationTypes Standards;
  TFakeDialogs dialogs;
  TQuarloPtr<TGClass_Dictionary> D;
  TFakeContext context;
  TTG_ValidInfo info;
  TShown shown;
  QString picture;
};

TEST_F(LayerCodeCheck, SyntaxErrorShowsTheFaultyNodeAndAllowedCodes) {
  info.InLayerFieldData = QStringLiteral("G+X+S");
  picture = QStringLiteral("DLG_BaseEdit_Sep3Quarlo_Error");
  EXPECT_TRUE(ShowLayerCodeError(info));
  EXPECT_EQ(shown.caption, QStringLiteral("Input control : Layer description"));
  EXPECT_EQ(shown.heading, QStringLiteral("Description of the error:"));
  EXPECT_EQ(shown.error, QStringLiteral("Unknown code X"));
  EXPECT_EQ(shown.selected, QStringLiteral("X"));
  EXPECT_TRUE(shown.codesVisible);
  EXPECT_EQ(shown.codes, QStringList({"G", "S"}));  // sorted
  // The top node, G, X, S and the end node.
  EXPECT_EQ(shown.treeItems, 5);
  EXPECT_EQ(shown.replaced, 1);
}

TEST_F(LayerCodeCheck, TooLongTextShowsTheLengthMessageWithoutTreeOrCodes) {
  info.InLayerFieldData = QStringLiteral("G+S+UU");  // one more than 5
  EXPECT_TRUE(ShowLayerCodeError(info));
  EXPECT_EQ(shown.error, QStringLiteral("The length of the data field exceeds the maximum length of 5 characters."));
  // UU is not in the dictionary either, yet the length fault is reported and not the tree's error
  // 1. The marked range, 0 to 6, is the whole text.
  EXPECT_EQ(info.ErrorNumber, 8894);
  EXPECT_EQ(info.ErrorStart, 0);
  EXPECT_EQ(info.ErrorLength, 6);
  EXPECT_EQ(shown.treeItems, 0);
  EXPECT_FALSE(shown.codesVisible);
}

TEST_F(LayerCodeCheck, SoilMappingDictionaryNeverShowsTheCodeList) {
  // The tree still offers codes here, so it is this setting alone that hides the list, and the
  // message comes from GetErrorMsgKAB.
  D->Description()->SetIsKA4(true);
  info.InLayerFieldData = QStringLiteral("X");
  EXPECT_TRUE(ShowLayerCodeError(info));
  EXPECT_EQ(shown.error, QStringLiteral("KA: unknown X"));
  EXPECT_FALSE(shown.codesVisible);
}

TEST_F(LayerCodeCheck, NoCodeListWhenTheTreeReportsNone) {
  // With an empty list FillErrorShowList answers false, unlike in the test before, where the
  // setting hides the codes.
  context.AllowedCodes.clear();
  info.InLayerFieldData = QStringLiteral("X");
  EXPECT_TRUE(ShowLayerCodeError(info));
  EXPECT_FALSE(shown.codesVisible);
}

TEST_F(LayerCodeCheck, DictionaryNotLoadedOpensNothing) {
  info.InFieldDictionary = QStringLiteral("OTHER");
  info.InLayerFieldData = QStringLiteral("X");
  EXPECT_FALSE(ShowLayerCodeError(info));
  // The second case: the dictionary name is right again, but there is no context to look it up in.
  SetLayerCodeCheckContext(nullptr);
  info.InFieldDictionary = QStringLiteral("TEST");
  EXPECT_FALSE(ShowLayerCodeError(info));
  EXPECT_FALSE(shown.ran);
}

TEST_F(LayerCodeCheck, TreeOfACorrectEntryWithItsTranslation) {
  picture = QStringLiteral("DLG_BaseEdit_Sep3Quarlo_Tree");
  ShowLayerCodeTree(*D, QStringLiteral("G+S"));
  EXPECT_EQ(shown.caption, QStringLiteral("Tree structure of the input."));
  EXPECT_EQ(shown.heading, QStringLiteral("Text"));
  EXPECT_EQ(shown.error, QStringLiteral("Kies, Sand (1)"));
  EXPECT_FALSE(shown.codesVisible);
  EXPECT_EQ(shown.treeItems, 4);
}

TEST_F(LayerCodeCheck, HintFollowsTheNodeUnderThePointer) {
  // Made directly and not through the modal runner, so the dialog and its tree stay alive while
  // the pointer moves.
  TDLG_Sep3Quarlo d;
  QTreeWidgetItem* faulty = nullptr;
  info.InLayerFieldData = QStringLiteral("G+S");
  d.CheckLayerCode(*D, info.InLayerFieldData, info, faulty);
  EXPECT_EQ(faulty, nullptr);  // correct text
  QTreeWidgetItem* top = d.TV->topLevelItem(0);
  ASSERT_NE(top, nullptr);
  // Child 0 is G, so child 1 is S, whose long name is "Sand".
  d.TVMouseMove(top->child(1));
  EXPECT_EQ(d.TV->toolTip(), QStringLiteral("Sand"));
  const int asked = context.LastTree->HintAsked;
  // A marker text: were the tip set again for the same node, it would be overwritten.
  d.TV->setToolTip(QStringLiteral("unchanged"));
  d.TVMouseMove(top->child(1));  // still the same node: nothing is asked or set
  EXPECT_EQ(context.LastTree->HintAsked, asked);
  EXPECT_EQ(d.TV->toolTip(), QStringLiteral("unchanged"));
  // The end node has the number -1, for which the tree answers an empty text, and that clears the
  // marker.
  d.TVMouseMove(top->child(2));  // a node without a layer code
  EXPECT_EQ(d.TV->toolTip(), QString());
  d.TVMouseMove(nullptr);
  EXPECT_EQ(d.TV->toolTip(), QString());

  // An empty text checks nothing.
  d.CheckLayerCode(*D, QString(), info, faulty);
  EXPECT_EQ(info.ErrorLength, 0);
}
}  // namespace
