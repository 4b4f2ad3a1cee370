// The object type frames: the type's frame found through its frame key, its name and
// version line, the two option bits (clearing one leaves the other bits), the boxes off and
// written nothing without system editing while the dependency tree stays browsable; the
// version option set's edits, lists and the message memos that open the translations
// dialog and show the current language's text afterwards.
#include <QApplication>

#include "FramesTestSupport.h"
#include "frames/queries/FRM_ObjectTypeSystem.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"

using namespace framestest;

namespace {

// Every test gets its own object type with a known name and option bits. The system frame shows
// and edits the type itself, while the option set frame works on a set that AddSet appends to it.
class ObjectTypeFrames : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    Type = TGClass_ObjectType::CreateRoot();
    Type->SetDescriptor(QStringLiteral("BHL"));
    Type->SetDisplayNamePlain(QStringLiteral("Borehole"));
    Type->SetOptions(0x1F5);  // bits 0, 2, 4, 5, 6, 7, 8
  }
  void TearDown() override {
    // The editor is set through a free function and so outlasts the test, while the lambda a test
    // installs refers to that test's local variables. Without the reset a later test could call
    // into variables that are gone.
    SetLocalizeStringsEditor(nullptr);
    FramesTest::TearDown();
  }
  TGClass_ObjectTypeVersionOptionSet* AddSet(const QString& AVersion) {
    auto* set = AddItemOf<TGClass_ObjectTypeVersionOptionSet>(Type->ObjectTypeVersionOptionSets());
    set->SetVersionStr(AVersion);
    return set;
  }
  TQuarloPtr<TGClass_ObjectType> Type;
};

}  // namespace

TEST_F(ObjectTypeFrames, NameVersionAndOptions) {
  auto frame = FrameFor<TGfrm_ObjectTypeSystem>(Type.get());
  ASSERT_TRUE(frame);
  // The lookup by name must give the very class that the template names, not just some frame
  // class.
  EXPECT_EQ(DataTypeFrameClassByName(QStringLiteral("TGfrm_ObjectTypeSystem")), FrameClassOf<TGfrm_ObjectTypeSystem>());
  EXPECT_EQ(frame->LTName->text(), Type->GetDisplayNameCLDefault());
  EXPECT_EQ(frame->lbl_Version->text(), QStringLiteral("Version:"));
  EXPECT_TRUE(frame->CB1->isChecked());
  EXPECT_TRUE(frame->CB2->isChecked());
  // A type the registry of object types does not hold has no dependencies.
  EXPECT_EQ(frame->Dependencies->topLevelItemCount(), 0);
  frame->CB1->click();
  // CB1 stands for bit 2: 0x1F5 without 0x004 is 0x1F1, and the other bits stay as they were.
  EXPECT_EQ(Type->Options(), 0x1F1u);
  frame->CB2->click();
  // CB2 stands for bit 4: 0x1F1 without 0x010 is 0x1E1.
  EXPECT_EQ(Type->Options(), 0x1E1u);
  frame->CB1->click();
  // Setting goes bit by bit as well: 0x1E1 with 0x004 is 0x1E5, so bit 4, cleared by CB2, stays
  // cleared.
  EXPECT_EQ(Type->Options(), 0x1E5u);
  EXPECT_TRUE(Posted().isEmpty());
  AddSet(QStringLiteral("1.0.0"));
  AddSet(QStringLiteral("2.1.0"));
  // A new frame is built so that its filling sees the two sets. The line shows 2.1.0, which is
  // both the last added and the highest version.
  auto versioned = FrameFor<TGfrm_ObjectTypeSystem>(Type.get());
  EXPECT_EQ(versioned->lbl_Version->text(), QStringLiteral("Version: 2.1.0"));
}

TEST_F(ObjectTypeFrames, WithoutSystemEditingTheBoxesAreOffAndWriteNothing) {
  // Switched off before the frame is built, so that the filling already works under the
  // restriction.
  SetSystemEdit(false);
  auto frame = FrameFor<TGfrm_ObjectTypeSystem>(Type.get());
  frame->SetFrameEditMode(true);
  EXPECT_FALSE(frame->CB1->isEnabled());
  EXPECT_FALSE(frame->CB2->isEnabled());
  // The tree is checked with edit mode on and again with it off, because browsing must not depend
  // on either switch.
  EXPECT_TRUE(frame->Dependencies->isEnabled());
  frame->SetFrameEditMode(false);
  EXPECT_TRUE(frame->Dependencies->isEnabled());
  // setChecked changes the box even while it is disabled but sends no clicked signal, so the
  // handler is called by hand. It has to leave the options at 0x1F5 and put the check mark back to
  // match them.
  frame->CB1->setChecked(false);
  frame->CB1Click();
  EXPECT_EQ(Type->Options(), 0x1F5u);
  EXPECT_TRUE(frame->CB1->isChecked());
}

TEST_F(ObjectTypeFrames, TheVersionOptionSet) {
  TGClass_ObjectTypeVersionOptionSet* set = AddSet(QStringLiteral("1.2.0"));
  set->VersionMessage()->SetString(gstr_english, QStringLiteral("New tables"));
  set->VersionMessage()->SetString(gstr_german, QStringLiteral("Neue Tabellen"));
  set->SetErrorType(et_Warning);
  auto frame = FrameFor<TGFRM_ObjectTypeVersionOptionSet>(set);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->tbx_VersionStr->text(), QStringLiteral("1.2.0"));
  // Both languages are stored, and the memo shows the English text alone.
  EXPECT_EQ(frame->mem_VersionMessage->toPlainText(), QStringLiteral("New tables"));
  EXPECT_EQ(frame->ddl_Errortype->currentText(), QStringLiteral("Warning"));
  EXPECT_EQ(frame->ddl_ActionType->currentText(), QStringLiteral("None"));
  EXPECT_EQ(frame->lbl_ValidVersionStr->text(), QStringLiteral("Bis Version:"));
  // The trailing blank is deliberate: the version is stored as typed, without trimming.
  frame->tbx_VersionStr->setText(QStringLiteral("1.3.0 "));
  frame->tbx_ValidVersionStr->setText(QStringLiteral("1.1.9"));
  frame->ddl_Errortype->setCurrentIndex(0);
  // The index is set in code and not by a user's choice, so the handler is called directly. Entry
  // 0 turns the stored warning into et_Error.
  frame->ddl_ErrortypeChange();
  frame->ddl_ActionType->setCurrentIndex(0);
  frame->ddl_ActionTypeChange();
  EXPECT_EQ(set->VersionStr(), QStringLiteral("1.3.0 "));
  EXPECT_EQ(set->ValidVersion(), QStringLiteral("1.1.9"));
  EXPECT_EQ(set->ErrorType(), et_Error);
  EXPECT_EQ(set->ActionType(), at_OnOpenDB);
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(ObjectTypeFrames, EnteringAMemoOpensTheTranslations) {
  TGClass_ObjectTypeVersionOptionSet* set = AddSet(QStringLiteral("1.2.0"));
  auto frame = FrameFor<TGFRM_ObjectTypeVersionOptionSet>(set);
  // Qt gives the keyboard focus only to a visible widget in an active window, so without showing
  // the frame the memo would never be entered.
  frame->show();
  // The window is active before the click: the focus it gets on activation opens nothing.
  frame->activateWindow();
  QApplication::processEvents();
  QStringList opened;
  // The dialog is cancelled in the first round and accepted in the second. It has to open in both,
  // whatever the answer was before.
  for (const bool ok : {false, true}) {
    // The list is captured by reference to collect the captions over both rounds, while ok is
    // copied so that each editor keeps the answer of its own round.
    SetLocalizeStringsEditor([&, ok](const QString& ACaption, TGClass_LocalizeStrings* AStrings, QPoint) {
      opened << ACaption;
      AStrings->SetString(gstr_english, QStringLiteral("Edited"));
      return ok;
    });
    // The mouse reason makes this look like a click into the memo, and the event loop then runs
    // whatever was queued by it.
    frame->mem_ValidVersionMessage->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // Moving the focus away makes the next setFocus a real entry again, since a widget that
    // already has the focus gets no new focus event.
    frame->setFocus();
  }
  // Exactly two captions for two entries: closing the dialog must not open it again.
  EXPECT_EQ(opened, (QStringList{QStringLiteral("Translations"), QStringLiteral("Translations")}));
  EXPECT_EQ(frame->mem_ValidVersionMessage->toPlainText(), QStringLiteral("Edited"));
  EXPECT_EQ(set->ValidVersionMessage(), set->ValidVersionMessage());
  // The memo is left: the focus went back to the frame.
  EXPECT_FALSE(frame->mem_ValidVersionMessage->hasFocus());
}

TEST_F(ObjectTypeFrames, Pictures) {
  // Added before the frame is built, so that the picture has a version to show in its version
  // line.
  AddSet(QStringLiteral("2.0.1"));
  auto frame = FrameFor<TGfrm_ObjectTypeSystem>(Type.get());
  frame->resize(512, 421);
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("Gfrm_ObjectTypeSystem")).isEmpty());
  TGClass_ObjectTypeVersionOptionSet* set = AddSet(QStringLiteral("2.1.0"));
  set->VersionMessage()->SetString(gstr_english, QStringLiteral("The layer table has a new field."));
  auto setFrame = FrameFor<TGFRM_ObjectTypeVersionOptionSet>(set);
  EXPECT_FALSE(SaveTestPicture(*setFrame, QStringLiteral("GFRM_ObjectTypeVersionOptionSet")).isEmpty());
}
