// The condition frame of a where tree: the registry finds it for a condition, filling it
// changes and posts nothing, edits reach the condition and post 306, the parameter controls
// follow the condition text, and a new default value drops the run values of the whole tree.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "gui/queries/FRM_GQAnd.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/QueryClasses.h"
#include "queries/TG_GQSingleQuery.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "support/PropertyChangeReceiver.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"

namespace {

using quarlo_test::RunPosted;
using quarlo_test::TChangeReceiver;

// Gives each test a where tree with two conditions in separate groups and a frame filled from the
// first. The frame edits Edited; Other is there to show what an edit does to the rest of the tree.
// The frame comes from the registry, as in the program, and its messages end in receiver.
class GQAndFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterQueryClasses();
    Query = TGClass_GQSingleQuery::CreateRoot();
    TGClass_GQOr* group = Query->Where()->AddOr();
    Edited = group->AddAnd(QStringLiteral("LOC.X"), QStringLiteral(">=1000"), true);
    // This condition holds the parameter mark :? from the start, while the edited one gets it only
    // when a test types it.
    Other = Query->Where()->AddOr()->AddAnd(QStringLiteral("LOC.Y"), QStringLiteral("= :?"), true);
    handler.MsgHandler = &receiver;
    handler.MsgIdent = QuarloPropertyChangeMessage();
    TQuarloFrameClasses classes;
    RegisterQueryFrames(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(Edited, nullptr);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, QueryFrameClassByName(QStringLiteral("TGFRM_GQAnd")));
    frame.reset(static_cast<TGFRM_GQAnd*>(cls->Create(nullptr)));
    frame->SetPropertyClassObject(Edited, &handler);
    frame->SetupEdits();
    // Delivers what filling may have posted, so that an empty code list in the first test means
    // something.
    RunPosted();
  }
  void TearDown() override {
    // The frame goes before the last messages are delivered, while the receiver and the query it
    // worked on still exist.
    frame.reset();
    RunPosted();
  }
  // Owns the whole tree; Edited and Other point into it.
  TQuarloPtr<TGClass_GQSingleQuery> Query;
  TGClass_GQAnd* Edited = nullptr;
  TGClass_GQAnd* Other = nullptr;
  TQuarloFrameHandler handler;
  TChangeReceiver receiver;
  std::unique_ptr<TGFRM_GQAnd> frame;
};

}  // namespace

TEST_F(GQAndFrame, FillingShowsTheConditionAndPostsNothing) {
  EXPECT_EQ(frame->EDFieldName->text(), QStringLiteral("LOC.X"));
  EXPECT_EQ(frame->EDCondition->text(), QStringLiteral(">=1000"));
  EXPECT_TRUE(frame->CBParamRequired->isChecked());
  // Checked but not enabled: the condition >=1000 has no :?, so there is no parameter to require
  // or to give a default.
  EXPECT_FALSE(frame->CBParamRequired->isEnabled());
  EXPECT_FALSE(frame->EDDefaultValue->isEnabled());
  EXPECT_EQ(frame->LBFieldName->text(), QStringLiteral("Database field name:"));
  EXPECT_TRUE(frame->LBFormat->text().startsWith(QStringLiteral("Format:\r\n\r\nNumeric:\t\t9.87\r\n")));
  EXPECT_TRUE(receiver.Codes.isEmpty());
  EXPECT_EQ(Edited->FieldName(), QStringLiteral("LOC.X"));
}

TEST_F(GQAndFrame, ParameterControlsFollowTheConditionText) {
  // The blanks around the text are cut before it is stored, and the :? in it turns the parameter
  // controls on. The distance itself also needs its box checked.
  frame->EDCondition->setText(QStringLiteral(" = :? "));
  EXPECT_EQ(Edited->Condition(), QStringLiteral("= :?"));
  EXPECT_TRUE(frame->CBParamRequired->isEnabled());
  EXPECT_TRUE(frame->CBDistance->isEnabled());
  EXPECT_TRUE(frame->EDDefaultValue->isEnabled());
  EXPECT_FALSE(frame->EDDistance->isEnabled());
  frame->CBDistance->click();
  EXPECT_TRUE(Edited->AddDistanceValue());
  EXPECT_TRUE(frame->EDDistance->isEnabled());
  // Without :? the box is disabled but keeps its check, and the distance field follows the check
  // alone.
  frame->EDCondition->setText(QStringLiteral(">1"));
  EXPECT_FALSE(frame->CBDistance->isEnabled());
  EXPECT_TRUE(frame->EDDistance->isEnabled()) << "stays enabled while the interval box is checked";
  // click() does nothing on a disabled button, so the box is enabled by hand to reach its handler.
  frame->CBParamRequired->setEnabled(true);
  frame->CBParamRequired->click();
  EXPECT_FALSE(Edited->ParamRequired());
  RunPosted();
  // One code for each edit: condition, interval box, condition, required box. Enabling a control
  // posts none.
  EXPECT_EQ(receiver.Codes, QList<qint64>({306, 306, 306, 306}));
}

TEST_F(GQAndFrame, FieldNamesAreTrimmedAndDefaultsKeepTheirBlanks) {
  frame->EDFieldName->setText(QStringLiteral("  LOC.Z  "));
  EXPECT_EQ(Edited->FieldName(), QStringLiteral("LOC.Z"));
  EXPECT_EQ(Edited->GetUserClassName(), QStringLiteral("LOC.Z >=1000"));
  frame->EDDistance->SetValue(2.5);
  // Emitted by hand, as setting the value from code is not the user's edit. Both lines together
  // make one of the three codes counted at the end.
  emit frame->EDDistance->UserChanged();
  EXPECT_EQ(Edited->DistanceValue(), 2.5);
  // A new default value drops the run values of every condition of the tree.
  for (TGClass_GQAnd* a : {Edited, Other}) {
    // Any text will do here; it only has to be there, so that finding it empty later proves that
    // it was dropped.
    a->RuntimeParam = QStringLiteral("r");
    a->FinalCondition = QStringLiteral("f");
  }
  frame->EDDefaultValue->setText(QStringLiteral(" 7 "));
  EXPECT_EQ(Edited->DefaultValue(), QStringLiteral(" 7 "));
  for (TGClass_GQAnd* a : {Edited, Other}) {
    EXPECT_TRUE(a->RuntimeParam.isEmpty());
    EXPECT_TRUE(a->FinalCondition.isEmpty());
  }
  RunPosted();
  // Field name, distance and default value. Dropping the run values of two conditions adds no
  // code.
  EXPECT_EQ(receiver.Codes.size(), 3);
}

TEST_F(GQAndFrame, Pictures) {
  frame->EDCondition->setText(QStringLiteral("= :?"));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("FRM_GQAnd")).isEmpty());
  // In help mode the frame has no condition behind it and shows a sample of its own.
  auto help = std::make_unique<TGFRM_GQAnd>(nullptr);
  help->SetHelpCtrlClassMode(true);
  EXPECT_EQ(help->EDFieldName->text(), QStringLiteral("QUARLO_LOC_LOCREG.XCOORD"));
  EXPECT_FALSE(SaveTestPicture(*help, QStringLiteral("FRM_GQAnd_Help")).isEmpty());
}
