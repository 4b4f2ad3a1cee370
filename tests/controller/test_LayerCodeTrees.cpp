// The layer-code tree behind the dictionaries and the layer-code check dialog, as the program
// installs it: the dialog shows the real tree, the error and the codes allowed at the fault.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTreeWidgetItemIterator>

#include "base/FakeDialogs.h"
#include "base/ProcessState.h"
#include "controller/LayerCodeTrees.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/SEP3TestSupport.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace {

// Feeds layer codes to the check dialog and compares what it displayed. The fixture's SetUp
// installs the layer-code tree and a modal runner that copies the error text, the code list, the
// selected item and the indented tree into a TShownDialog and then accepts, so the tests can check
// plain data after the dialog has closed. The last test needs no dialog and asks a syntax tree
// directly.
struct TShownDialog {
  bool ran = false;
  QString error;
  QString selected;
  QStringList codes;
  bool codesVisible = false;
  QStringList tree;  // every item, "  " per level
};

class LayerCodeTrees : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    CreateGlobalImages();
    UserLanguage = gstr_english;
    InstallLayerCodeTrees();
    SetQuarloModalRunner([this](QDialog& dialog) {
      auto& d = dynamic_cast<TDLG_Sep3Quarlo&>(dialog);
      shown.ran = true;
      shown.error = d.LSyn1->text();
      // isVisibleTo tells whether the list would be seen once the dialog is shown, so the answer
      // does not depend on the dialog being on the screen.
      shown.codesVisible = d.LBCodes->isVisibleTo(&d);
      for (int i = 0; i < d.LBCodes->count(); ++i) shown.codes << d.LBCodes->item(i)->text();
      shown.selected = d.TV->currentItem() ? d.TV->currentItem()->text(0) : QString();
      for (QTreeWidgetItemIterator it(d.TV); *it; ++it) {
        // The level is the number of parents: a top item gets no indent, an item with two parents
        // gets four blanks.
        int level = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++level;
        shown.tree << QString(level * 2, u' ') + (*it)->text(0);
      }
      // Saved when the test has set a name before it opens the dialog.
      if (!picture.isEmpty()) SaveTestPicture(d, picture);
      return int(QDialog::Accepted);
    });
  }
  void TearDown() override { SetQuarloModalRunner(nullptr); }
  TFakeTranslationTypes Standards;
  TFakeDialogs dialogs;
  TLayerDictionaries L;
  TShownDialog shown;
  QString picture;
};

// Looks for the two marker characters of SEP3Chars, which must not appear in the texts shown to
// the user.
bool HasControlCharacters(const QStringList& texts) {
  for (const QString& t : texts)
    if (t.contains(SEP3Chars::Att) || t.contains(SEP3Chars::Blank)) return true;
  return false;
}

TEST_F(LayerCodeTrees, TheProgramStartSetsBothAndTheResetClearsThem) {
  EXPECT_NE(SEP3CodeTree(), nullptr);
  EXPECT_NE(LayerCodeCheckContext(), nullptr);
  // The descriptor is in lower case here and in capitals in the other tests: the lookup must not
  // depend on case.
  EXPECT_EQ(LayerCodeCheckContext()->DictionaryByDescriptor(QStringLiteral("s3petro")), L.Petro);
  ResetProcessState();
  EXPECT_EQ(SEP3CodeTree(), nullptr);
  EXPECT_EQ(LayerCodeCheckContext(), nullptr);
}

TEST_F(LayerCodeTrees, TheCheckDialogShowsTheTreeTheErrorAndTheAllowedCodes) {
  TTG_ValidInfo info;
  info.InFieldDictionary = QStringLiteral("S3PETRO");
  info.InFieldLongName = QStringLiteral("Petrography");
  // The first part, G(fs), gives G with fs below it; the second, G-u, gives G and u side by side.
  // The fault lies in the second part: u is the item selected, and the message names G.
  info.InLayerFieldData = QStringLiteral("G(fs),G-u");
  picture = QStringLiteral("DLG_BaseEdit_Sep3Quarlo_LayerCodeTree");
  ASSERT_TRUE(ShowLayerCodeError(info));
  EXPECT_EQ(info.ErrorNumber, 4018);
  EXPECT_EQ(shown.error, ResStrFmt(4018, {TVarRec(QStringLiteral("G"))}) + QStringLiteral("\n\n") + ResStr(4019));
  EXPECT_EQ(shown.selected, QStringLiteral("u"));
  EXPECT_TRUE(shown.codesVisible);
  // The list holds what may stand at the fault: sand is offered, while silt, the u that was
  // entered, is not.
  EXPECT_TRUE(shown.codes.contains(QStringLiteral("sand (s)")));
  EXPECT_FALSE(shown.codes.contains(QStringLiteral("silt (u)")));
  EXPECT_EQ(shown.tree, QStringList({ResStr(4041), QStringLiteral("  ") + ResStr(4042), QStringLiteral("    G"),
                                     QStringLiteral("      ") + ResStr(4044), QStringLiteral("        fs"),
                                     QStringLiteral("    ") + ResStr(4043), QStringLiteral("      G"),
                                     QStringLiteral("      u")}));
  EXPECT_FALSE(HasControlCharacters(shown.tree));
}

TEST_F(LayerCodeTrees, TheTreeOfACorrectEntryWithItsTranslation) {
  picture = QStringLiteral("DLG_BaseEdit_Sep3Quarlo_LayerCodeTranslation");
  ShowLayerCodeTree(*L.Petro, QStringLiteral("G,s(0.5)"));
  ASSERT_TRUE(shown.ran);
  // The decimal sign may be a comma or a point, so commas are turned into points before comparing.
  // This also changes a comma between the two words, hence gravel.sand.
  EXPECT_EQ(shown.error.replace(u',', u'.'), QStringLiteral("gravel.sand 0.5m"));
  EXPECT_FALSE(HasControlCharacters(shown.tree));
  EXPECT_EQ(shown.tree.size(), 6);
}

TEST_F(LayerCodeTrees, TheHintOfANodeIsItsClearTextAndMarkersHaveNone) {
  auto tree = CreateLayerCodeSyntaxTree();
  TTG_ValidInfo info;
  EXPECT_EQ(tree->CheckSyntax(QStringLiteral("S3PETRO"), false, QStringLiteral("G?,s( 0.5)"), info), 0)
      << "a blank fails the delimiter check at the root";
  // Called before the nodes are read, so that their texts are in the form meant for display.
  tree->ReplaceNodeChars();
  const std::vector<TLayerCodeTreeNode> nodes = tree->TreeNodes();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].Text, ResStr(4041));
  EXPECT_EQ(tree->NodeRetranslation(0), QString());
  EXPECT_EQ(tree->NodeRetranslation(1), QString()) << "the enumeration";
  // Index 2 is the node of G?, after the root (0) and the enumeration (1); its question mark is
  // kept in the clear text. An index past the last node, such as 99, gives an empty text.
  EXPECT_EQ(tree->NodeRetranslation(2), QStringLiteral("gravel?"));
  EXPECT_EQ(tree->NodeRetranslation(99), QString());
}

}  // namespace
