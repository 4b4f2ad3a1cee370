/*
 * Drives the macro editor dialog without a user: a test installs a modal runner that acts on the
 * open dialog, then calls an entry function such as EditMakroFormula and checks what it hands
 * back. The runner has to be installed first, because the entry function opens the dialog and
 * passes it to the runner before it returns. The field tree comes from a small sample object, so
 * its labels, short names and image numbers decide the expected texts. The tests cover insertion,
 * preselection, the result format per mode, searching, cancelling and the window size.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSplitter>
#include <QTextCursor>

#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_QuarloTree.h"
#include "support/TestPictures.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImageNames.h"
#include "ui/QuarloModalRun.h"
#include "ui/QuarloRichEdit.h"
#include "graphics/primitives/QuarloRtf.h"
#include "ui/UiTestSupport.h"

// An object that offers a small field tree:
//   Soil
//     Water content [W]   (PR_Parameter)
//     Density [RHO]       (image 5)
//   Markers
//     Depth [-> depth]
//     Layer [Layer code]
class TGClass_UiFields : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UiFields, TG_Quarlo)
 public:
  // Offers the same tree for any PropID and merely records the number. Groups are the two nodes
  // without a parent and with an empty short name; the short name of a leaf is what ends up in a
  // macro, so RHO becomes $RHO$.
  bool BuildParameterTree(TG_Quarlo*, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override {
    LastPropID = PropID;
    auto* soil = Tree->AddNameDescriptorNode(nullptr, QStringLiteral("Soil"), QString(), 3, nullptr);
    // PR_Parameter instead of a plain image number changes the result in tedmt_formelparam mode:
    // this leaf yields $W$, while Density with image 5 yields RHO.
    Tree->AddNameDescriptorNode(soil, QStringLiteral("Water content"), QStringLiteral("W"), PR_Parameter, nullptr);
    Tree->AddNameDescriptorNode(soil, QStringLiteral("Density"), QStringLiteral("RHO"), 5, nullptr);
    auto* markers = Tree->AddNameDescriptorNode(nullptr, QStringLiteral("Markers"), QString(), 3, nullptr);
    // The arrow belongs to the short name. EditMakroSndParameter answers "-> depth" for this leaf,
    // but the long name "Density" for a leaf without the arrow.
    Tree->AddNameDescriptorNode(markers, QStringLiteral("Depth"), QStringLiteral("-> depth"), 5, nullptr);
    Tree->AddNameDescriptorNode(markers, QStringLiteral("Layer"), QStringLiteral("Layer code"), 5, nullptr);
    InfoHint = QStringLiteral("fields of the sample");
    return true;
  }
  // Starts at -1, a value no test passes, so a matching number proves that the call reached this
  // object.
  int LastPropID = -1;

 protected:
  TGClass_UiFields() = default;
};

namespace {

class EditMakroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
    fields = TGClass_UiFields::StaticClass()->CreateRoot();
  }
  // The runner outlives the test body unless it is reset, and several actions capture locals of
  // their test by reference. Left installed, it would hold dangling references.
  void TearDown() override { SetQuarloModalRunner(nullptr); }

  // Runs Action on the open dialog and answers its result.
  void OnDialog(std::function<void(TGFRM_DLG_EditMakro&)> Action) {
    // Installs the runner and returns at once; nothing runs until an entry function opens a
    // dialog. Action is therefore captured by value, as the parameter is gone by then.
    SetQuarloModalRunner([Action](QDialog& d) {
      // The cast to a reference throws std::bad_cast if a different dialog opens, so a wrong
      // dialog cannot pass unnoticed.
      auto& dialog = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
      Action(dialog);
      // Clicking OK or Cancel inside Action has already set the result; this passes it on as the
      // answer of the modal run.
      return dialog.result();
    });
  }
  static QTreeWidgetItem* Node(TGFRM_DLG_EditMakro& d, const QString& longName) {
    return d.FParameterList->FindNode(longName, 0, stst_IgnoreCase);
  }
  // The node must not be null, as it is dereferenced here; a misspelt field name in a test ends in
  // a crash, not in a failed check.
  static void SelectNode(TGFRM_DLG_EditMakro& d, QTreeWidgetItem* node) {
    d.FParameterList->clearSelection();
    d.FParameterList->setCurrentItem(node);
    node->setSelected(true);
  }
  // With nothing selected the answer is a null string, which the preselection test reads as "no
  // match".
  static QString Selected(TGFRM_DLG_EditMakro& d) {
    QTreeWidgetItem* n = d.FParameterList->Selected();
    return n ? n->text(0) : QString();
  }

  TQuarloPtr<TG_Quarlo> fields;
};

TEST_F(EditMakroTest, FormulaModeInsertsMacrosAtTheCaret) {
  OnDialog([](TGFRM_DLG_EditMakro& d) {
    EXPECT_TRUE(d.RTFPanel->isHidden());
    EXPECT_FALSE(d.MemoPanel->isHidden());
    EXPECT_FALSE(d.ButtonHelp->isHidden());
    EXPECT_EQ(d.LBInfo->text(), QStringLiteral("fields of the sample"));
    // textCursor() returns a copy, so the moved cursor has to be set back. Without that the macro
    // would not go behind "1 + ".
    QTextCursor c = d.Makro->textCursor();
    c.movePosition(QTextCursor::End);
    d.Makro->setTextCursor(c);
    // A double-click on a group does nothing.
    SelectNode(d, Node(d, QStringLiteral("Soil")));
    d.OnNodeDblClick();
    EXPECT_EQ(d.Makro->toPlainText(), QStringLiteral("1 + "));
    SelectNode(d, Node(d, QStringLiteral("Density")));
    d.OnNodeDblClick();
    EXPECT_EQ(d.Makro->toPlainText(), QStringLiteral("1 + $RHO$"));
    // Blanks typed behind the macro give OK something to strip: "1 + $RHO$   " comes back as "1 +
    // $RHO$".
    d.Makro->InsertText(QStringLiteral("   "));
    d.FParameterList->expandAll();
    d.show();
    SaveTestPicture(d, QStringLiteral("DLG_EditMakro_Formula"));
    d.ButtonOK->click();
  });
  QString text = QStringLiteral("1 + ");
  ASSERT_TRUE(EditMakroFormula(fields.get(), 17, QStringLiteral("Formula"), tedmt_formel, text, QPoint(300, 300)));
  EXPECT_EQ(text, QStringLiteral("1 + $RHO$"));  // trailing blanks removed
  EXPECT_EQ(static_cast<TGClass_UiFields*>(fields.get())->LastPropID, 17);
}

TEST_F(EditMakroTest, CancelWritesNothing) {
  OnDialog([](TGFRM_DLG_EditMakro& d) {
    // The edit differs from the caller's text before Cancel, so an unwanted write-back would turn
    // "old" into "changed".
    d.Makro->setPlainText(QStringLiteral("changed"));
    d.ButtonCancel->click();
  });
  QString text = QStringLiteral("old");
  EXPECT_FALSE(EditMakroFormula(fields.get(), 1, QString(), tedmt_selection, text, QPoint()));
  EXPECT_EQ(text, QStringLiteral("old"));
}

TEST_F(EditMakroTest, FormattedMacroReturnsRtf) {
  OnDialog([](TGFRM_DLG_EditMakro& d) {
    EXPECT_TRUE(d.MemoPanel->isHidden());
    EXPECT_FALSE(d.RTFPanel->isHidden());
    EXPECT_EQ(d.FRTFFrame->RichEdit()->toPlainText(), QStringLiteral("Sample"));
    QTextCursor c = d.FRTFFrame->RichEdit()->textCursor();
    c.movePosition(QTextCursor::End);
    d.FRTFFrame->RichEdit()->setTextCursor(c);
    SelectNode(d, Node(d, QStringLiteral("Water content")));
    d.OnNodeDblClick();
    // isVisible() is true only once the window itself is shown, so show() has to precede the next
    // checks.
    d.show();
    EXPECT_TRUE(d.FRTFFrame->RichEdit()->isVisible());
    EXPECT_GT(d.FRTFFrame->RichEdit()->height(), 50);
    SaveTestPicture(d, QStringLiteral("DLG_EditMakro_Rtf"));
    d.ButtonOK->click();
  });
  // The input is already RTF, yet the editor must show plain "Sample". With $W$ inserted at the
  // end, the returned RTF reads "Sample$W$" as plain text.
  QString text = RtfBytesToString(WriteRtf(TRtfDocument::FromPlainText(QStringLiteral("Sample"))));
  ASSERT_TRUE(EditMakroFormulaWithOptions(fields.get(), 1, QString(), tedmt_makro, {tedmo_rtf}, text, QPoint()));
  EXPECT_TRUE(IsRtfText(text));
  EXPECT_EQ(RtfOrPlainToPlainText(text), QStringLiteral("Sample$W$"));
}

TEST_F(EditMakroTest, PreselectionByMode) {
  struct Case {
    TEditMacroType type;
    QString text;
    QString selected;
  };
  // Matching ignores case and depends on the mode. For "x * $rho$ + 1" the part between the dollar
  // signs, rho, finds the short name RHO and so selects Density.
  const Case cases[] = {
      {tedmt_sndparam, QStringLiteral("-> depth"), QStringLiteral("Depth")},    // by column 1
      {tedmt_sndparam, QStringLiteral("density"), QStringLiteral("Density")},  // by column 0
      {tedmt_formelparam, QStringLiteral("x * $rho$ + 1"), QStringLiteral("Density")},
      {tedmt_formelparam, QStringLiteral("w"), QStringLiteral("Water content")},  // no "$": the whole text
      {tedmt_paramdesc, QStringLiteral("Layer [layer code]"), QStringLiteral("Layer")},
      {tedmt_simpleparam, QStringLiteral("nothing like it"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QString seen;
    bool okEnabled = false;
    // Capturing by reference is fine here because EditMakroFormula runs the action within the same
    // pass of the loop.
    OnDialog([&](TGFRM_DLG_EditMakro& d) {
      seen = Selected(d);
      okEnabled = d.ButtonOK->isEnabled();
      EXPECT_TRUE(d.ButtonHelp->isHidden());
      EXPECT_TRUE(d.MemoPanel->isHidden());
      d.ButtonCancel->click();
    });
    // The entry function takes the text by reference and the cases are const, so it gets a copy.
    QString text = c.text;
    EditMakroFormula(fields.get(), 1, QString(), c.type, text, QPoint());
    EXPECT_EQ(seen, c.selected);
    // OK follows the preselection: a dialog that opens without a match opens with OK disabled.
    EXPECT_EQ(okEnabled, !c.selected.isEmpty());
  }
}

TEST_F(EditMakroTest, ResultsOfTheFieldModes) {
  struct Case {
    TEditMacroType type;
    QString field;
    QString result;
  };
  // One field gives different texts by mode: Density becomes RHO, [RHO] or its own long name.
  const Case cases[] = {
      {tedmt_formelparam, QStringLiteral("Water content"), QStringLiteral("$W$")},  // PR_Parameter
      {tedmt_formelparam, QStringLiteral("Density"), QStringLiteral("RHO")},
      {tedmt_paramdesc, QStringLiteral("Density"), QStringLiteral("[RHO]")},
      {tedmt_simpleparam, QStringLiteral("Density"), QStringLiteral("RHO")},
      {tedmt_sndparam, QStringLiteral("Density"), QStringLiteral("Density")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result.toStdString());
    OnDialog([&](TGFRM_DLG_EditMakro& d) {
      // A group enables no OK and its double-click does nothing.
      SelectNode(d, Node(d, QStringLiteral("Soil")));
      EXPECT_FALSE(d.ButtonOK->isEnabled());
      d.OnNodeDblClick();
      EXPECT_NE(d.result(), QDialog::Accepted);
      SelectNode(d, Node(d, c.field));
      EXPECT_TRUE(d.ButtonOK->isEnabled());
      // No button is pressed in this test, so the double-click on a leaf alone must accept the
      // dialog.
      d.OnNodeDblClick();
    });
    QString text, longName, shortName, parentShort, parentLong;
    ASSERT_TRUE(ExecuteEditMakro(fields.get(), 1, QString(), QString(), c.type, {}, text, longName, shortName,
                                 parentShort, parentLong, QPoint()));
    EXPECT_EQ(text, c.result);
    // The long name is handed back in the same form in each of these modes, however the text is
    // formatted.
    EXPECT_EQ(longName, c.field);
  }
}

TEST_F(EditMakroTest, SndAndParameterEntryRoutines) {
  OnDialog([](TGFRM_DLG_EditMakro& d) {
    SelectNode(d, Node(d, QStringLiteral("Depth")));
    d.ButtonOK->click();
  });
  QString text;
  ASSERT_TRUE(EditMakroSndParameter(fields.get(), 1, QString(), text, QPoint()));
  EXPECT_EQ(text, QStringLiteral("-> depth"));  // a marked entry: its short name
  OnDialog([](TGFRM_DLG_EditMakro& d) {
    SelectNode(d, Node(d, QStringLiteral("Density")));
    d.ButtonOK->click();
  });
  // The variable still holds "-> depth" from the first run, so this also shows that an old text is
  // replaced.
  ASSERT_TRUE(EditMakroSndParameter(fields.get(), 1, QString(), text, QPoint()));
  EXPECT_EQ(text, QStringLiteral("Density"));

  QString shown;
  OnDialog([&](TGFRM_DLG_EditMakro& d) {
    shown = Selected(d);
    SelectNode(d, Node(d, QStringLiteral("Water content")));
    d.ButtonOK->click();
  });
  // The blanks around RHO must not hinder the preselection. The result is written with three
  // blanks before the bracket and none inside it.
  QString field = QStringLiteral("Density   [ RHO ]");
  ASSERT_TRUE(EditMakroParameter(fields.get(), 1, QString(), field, QPoint()));
  EXPECT_EQ(shown, QStringLiteral("Density"));
  EXPECT_EQ(field, QStringLiteral("Water content   [W]"));

  OnDialog([](TGFRM_DLG_EditMakro& d) { d.ButtonCancel->click(); });
  // Cancel yields an empty string; the comparison does not tell a null string from an empty one.
  EXPECT_EQ(SelectMakroSimpleParameter(fields.get(), 1, QString(), QPoint()), QString());
}

TEST_F(EditMakroTest, SearchFiltersLeavesAndHidesEmptyGroups) {
  OnDialog([](TGFRM_DLG_EditMakro& d) {
    // Collapsed first, so that an expanded Soil afterwards can only be the work of the search.
    d.FParameterList->collapseAll();
    // RHO occurs in the short name of Density and not in its label, so the filter has to look at
    // both columns. Markers disappears because neither of its leaves matches.
    d.EDSearch->setText(QStringLiteral("RHO"));
    EXPECT_FALSE(Node(d, QStringLiteral("Density"))->isHidden());
    EXPECT_TRUE(Node(d, QStringLiteral("Water content"))->isHidden());
    EXPECT_TRUE(Node(d, QStringLiteral("Markers"))->isHidden());
    EXPECT_TRUE(Node(d, QStringLiteral("Soil"))->isExpanded());
    d.show();
    SaveTestPicture(d, QStringLiteral("DLG_EditMakro_Search"));
    // Only blanks: everything shows again and nothing is expanded.
    d.FParameterList->collapseAll();
    d.EDSearch->setText(QStringLiteral("   "));
    for (QTreeWidgetItem* n : AllViewItems(d.FParameterList)) EXPECT_FALSE(n->isHidden());
    EXPECT_FALSE(Node(d, QStringLiteral("Soil"))->isExpanded());
    d.ButtonCancel->click();
  });
  QString text;
  EditMakroFormula(fields.get(), 1, QString(), tedmt_simpleparam, text, QPoint());
}

TEST_F(EditMakroTest, TheSecondDialogOpensAtTheFirstOnesSize) {
  OnDialog([](TGFRM_DLG_EditMakro& d) {
    // The size before any change; the resize below must differ from it, or the second dialog would
    // prove nothing.
    EXPECT_EQ(d.size(), QSize(600, 450));
    d.resize(700, 520);
    d.ButtonCancel->click();
  });
  QString text;
  EditMakroFormula(fields.get(), 1, QString(), tedmt_formel, text, QPoint());
  QSize second, minimum;
  OnDialog([&](TGFRM_DLG_EditMakro& d) {
    second = d.size();
    minimum = d.minimumSize();
    d.ButtonCancel->click();
  });
  EditMakroFormula(fields.get(), 1, QString(), tedmt_formel, text, QPoint());
  EXPECT_EQ(second, QSize(700, 520));
  // The size taken over also becomes the minimum, so the second dialog cannot be made smaller than
  // 700 by 520.
  EXPECT_EQ(minimum, QSize(700, 520));
}

}  // namespace
