// The frame of a document import standard: filling writes nothing, edits reach the standard,
// the default moves to this standard only inside a collection, the type is the item index,
// the test on the example shows its entries, the warning follows an upper-case escape, and
// pictures of the frame and its help form.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_DocumentImportRegEx.h"
#include "gui/exchange/FRM_DocumentImportRegExStandard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/QuarloImages.h"

namespace {

// Sets up a collection of two import standards, the first one marked as default and the second one
// open in the frame. The frame comes from the registered frame classes and is bound and filled
// before each test. Standards keeps both alive, and First and Edited only point to them; First is
// there so that a moved default can be seen on both sides.
class RegExStandardFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterPublicationClasses();
    Standards = TGClass_DocumentImportRegExStandards::CreateRoot();
    First = AddItemOf<TGClass_DocumentImportRegExStandard>(Standards.get());
    First->SetIsDefault(true);
    Edited = AddItemOf<TGClass_DocumentImportRegExStandard>(Standards.get());
    Edited->SetName(QStringLiteral("Depth"));
    // In the example, [^_]+ takes "Bohrung 1" with its blank, the first depth group takes "00.00"
    // and the last one "2.00".
    Edited->SetRegEx(QStringLiteral(R"(^(?<ObjectName>[^_]+)_(?<DepthFrom>\d+\.\d+)-(?<DepthTo>\d+\.*\d*)$)"));
    Edited->SetExample(QStringLiteral("Bohrung 1_00.00-2.00"));
    TQuarloFrameClasses classes;
    RegisterDocumentImportFrames(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(Edited, nullptr);
    ASSERT_NE(cls, nullptr);
    Frame.reset(static_cast<TGFRM_DocumentImportRegExStandard*>(cls->Create(nullptr)));
    Frame->SetPropertyClassObject(Edited, nullptr);
    Frame->SetupEdits();
  }
  void TearDown() override {
    // The hook is static and its lambda refers to a local list of the test, so it is cleared
    // before the next test.
    TGFRM_DocumentImportRegExStandard::SetPreviewShow(nullptr);
    Frame.reset();
    QCoreApplication::sendPostedEvents();
  }
  TQuarloPtr<TGClass_DocumentImportRegExStandards> Standards;
  TGClass_DocumentImportRegExStandard* First = nullptr;
  TGClass_DocumentImportRegExStandard* Edited = nullptr;
  std::unique_ptr<TGFRM_DocumentImportRegExStandard> Frame;
};

TEST_F(RegExStandardFrame, FillingEditingAndTheDefault) {
  EXPECT_EQ(Frame->tbx_Name->text(), QStringLiteral("Depth"));
  EXPECT_EQ(Frame->lbl_Name->text(), QStringLiteral("Name:"));
  EXPECT_EQ(Frame->lbl_Type->text(), ResStr(2854)) << "the type's caption stands without a colon";
  EXPECT_EQ(Frame->dd_Type->count(), 2);
  EXPECT_EQ(Frame->dd_Type->itemText(1), QStringLiteral("General documents"));
  // isHidden() asks for the label's own state; isVisible() would be false here in any case,
  // because the frame is never shown.
  EXPECT_TRUE(Frame->lbl_Warning->isHidden());
  Frame->tbx_Name->setText(QStringLiteral("Depth 2"));
  EXPECT_EQ(Edited->Name(), QStringLiteral("Depth 2"));
  // The position in the list is the stored type, so index 1 gives dirs_standard and the order of
  // the items must not change.
  Frame->dd_Type->setCurrentIndex(1);
  EXPECT_EQ(Edited->DIRSType(), dirs_standard);
  // \D is the upper-case escape that has to bring up the warning.
  Frame->mem_RegEx->setPlainText(QStringLiteral(R"(^(?<objectname>\D+)-(?<suffix>.*)$)"));
  EXPECT_FALSE(Frame->lbl_Warning->isHidden());
  EXPECT_TRUE(Frame->lbl_Warning->text().contains(QStringLiteral("\\D reads as \\d")))
      << Frame->lbl_Warning->text().toStdString();
  // Ticking moves the default here; unticking writes nothing.
  Frame->cbx_Default->click();
  EXPECT_TRUE(Edited->IsDefault());
  EXPECT_FALSE(First->IsDefault());
  // The box was just ticked, so this click would untick it. First has already lost the default,
  // and the frame keeps it on this standard and shows the tick again.
  Frame->cbx_Default->click();
  EXPECT_TRUE(Edited->IsDefault());
  EXPECT_TRUE(Frame->cbx_Default->isChecked());
}

TEST_F(RegExStandardFrame, TheTestShowsTheEntriesOfTheExample) {
  QStringList shown;
  // Takes the place of the preview and notes the name and both depths of each entry. The parameter
  // keys are in upper case, although the groups in the expression are called DepthFrom and
  // DepthTo.
  TGFRM_DocumentImportRegExStandard::SetPreviewShow([&](TGClass_DocImportDepths& AEntries) {
    for (TGClass_DocImportDepth* e : AEntries.Entries())
      shown << e->ObjectName() + u' ' + e->Params.value(QStringLiteral("DEPTHFROM")) + u' ' +
                   e->Params.value(QStringLiteral("DEPTHTO"));
  });
  Frame->Btn_Info->click();
  // One example gives one entry. The start depth keeps its text "00.00", while the end depth
  // arrives as "2".
  EXPECT_EQ(shown, QStringList{QStringLiteral("Bohrung 1 00.00 2")});
}

TEST_F(RegExStandardFrame, Pictures) {
  // The \D makes the warning appear, so the picture shows the frame with it.
  Frame->mem_RegEx->setPlainText(QStringLiteral(R"(^(?<ObjectName>\D+)_(?<DepthFrom>\d+)$)"));
  EXPECT_FALSE(SaveTestPicture(*Frame, QStringLiteral("FRM_DocumentImportRegExStandard")).isEmpty());
  std::unique_ptr<TGFRM_DocumentImportRegExStandard> help(new TGFRM_DocumentImportRegExStandard(nullptr));
  help->SetHelpCtrlClassMode(true);
  // The help frame has no standard bound to it; its sample example merely has the same text as the
  // one in the fixture.
  EXPECT_EQ(help->tbx_Example->text(), QStringLiteral("Bohrung 1_00.00-2.00"));
  EXPECT_FALSE(SaveTestPicture(*help, QStringLiteral("FRM_DocumentImportRegExStandard_Help")).isEmpty());
}

}  // namespace
