// The frame of an SQL parameter: found by the registry for its class and by name, posting no
// code; the type prefixes in their order (a stored type the list cannot show selects the
// first); name, field and hint stored trimmed, the default as typed; a name or field that
// could not stand in SQL shows image 93 and the stored value stays.
#include "FramesTestSupport.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_SQLExecute.h"
#include "frames/queries/FRM_SQLParam.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"

using namespace framestest;

namespace {

// Each test starts from a fresh parameter of string type with the name part OLD and the field
// LOC_NAME. A refused edit can therefore be recognised by one of these two texts still being
// stored.
class SQLParamFrame : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    RegisterPublicationClasses();
    Param = TGClass_SQLParam::CreateRoot();
    Param->SetParamType(SQLParamType_String);
    Param->SetParamExt(QStringLiteral("OLD"));
    Param->SetQuarloFieldName(QStringLiteral("LOC_NAME"));
  }
  // Owns the parameter. The tests hand out only the plain pointer from get(), and a frame local to
  // a test body is destroyed before this member is.
  TQuarloPtr<TGClass_SQLParam> Param;
};

// QLineEdit::setText does not emit textEdited, so the signal that real typing would cause is sent
// by hand. It carries the text untrimmed, which leaves the trimming to the frame.
void Type(QLineEdit* AEdit, const QString& AText) {
  AEdit->setText(AText);
  emit AEdit->textEdited(AText);
}

}  // namespace

TEST_F(SQLParamFrame, IsFoundForItsClassAndByNameAndShowsTheParameter) {
  TQuarloFrameClasses classes;
  RegisterDataTypeFrames(classes);
  TQ3PropertyFrameClass byClass = classes.FindClass(Param.get(), nullptr);
  // Has to hold before the next comparison means anything, because two failed lookups would also
  // compare equal.
  ASSERT_NE(byClass, nullptr);
  EXPECT_EQ(byClass, DataTypeFrameClassByName(QStringLiteral("TGFRM_SQLParam")));
  auto frame = FrameFor<TGFRM_SQLParam>(Param.get());
  ASSERT_NE(frame, nullptr);
  QStringList items;
  for (int i = 0; i < frame->CBNamePrefix->count(); ++i) items << frame->CBNamePrefix->itemText(i);
  EXPECT_EQ(items, QStringList({"%NUMERICPARAM", "%STRINGPARAM", "%DATEPARAM", "%DATETIMEPARAM", "%REPLACEPARAM"}));
  // SetUp stored the string type, and %STRINGPARAM is the second line.
  EXPECT_EQ(frame->CBNamePrefix->currentIndex(), 1);
  EXPECT_EQ(frame->EDName->text(), QStringLiteral("OLD"));
  EXPECT_EQ(frame->EDField->text(), QStringLiteral("LOC_NAME"));
  EXPECT_EQ(frame->LBField->text(), QStringLiteral("Quarlo-Database field name:"));
  EXPECT_TRUE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SQLParam")).size() > 0);
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(SQLParamFrame, AStoredTypeTheListCannotShowSelectsTheFirst) {
  // The list has five lines, indexes 0 to 4, so 9 matches none of them.
  Param->SetParamType(static_cast<TSQLParamType>(9));
  auto frame = FrameFor<TGFRM_SQLParam>(Param.get());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->CBNamePrefix->currentIndex(), 0);
}

TEST_F(SQLParamFrame, EditsStoreTrimmedTextsAndPostNoCode) {
  auto frame = FrameFor<TGFRM_SQLParam>(Param.get());
  ASSERT_NE(frame, nullptr);
  frame->CBNamePrefix->setCurrentIndex(2);
  // QComboBox emits activated only for a choice by the user, not for setCurrentIndex.
  emit frame->CBNamePrefix->activated(2);
  Type(frame->EDName, QStringLiteral("  DEPTH_1  "));
  Type(frame->EDField, QStringLiteral(" LOC_DEPTH "));
  Type(frame->EDHint, QStringLiteral("  Depth  "));
  Type(frame->EDDefault, QStringLiteral(" 2.5 "));
  // Index 2 is the line %DATEPARAM.
  EXPECT_EQ(Param->ParamType(), SQLParamType_Date);
  EXPECT_EQ(Param->ParamExt(), QStringLiteral("DEPTH_1"));
  EXPECT_EQ(Param->QuarloFieldName(), QStringLiteral("LOC_DEPTH"));
  EXPECT_EQ(Param->GetHintTextLocalizeStrings()->GetString(UserLanguage), QStringLiteral("Depth"));
  // Blanks may belong to a default value, so this is the one text here that keeps them.
  EXPECT_EQ(Param->DefaultValue(), QStringLiteral(" 2.5 "));
  // Joined from the prefix of the type, the trimmed name part and the field: %DATEPARAM, DEPTH_1,
  // then a colon and LOC_DEPTH.
  EXPECT_EQ(Param->GetUserClassName(), QStringLiteral("%DATEPARAMDEPTH_1 : LOC_DEPTH"));
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(SQLParamFrame, ANameThatCouldNotStandInSQLShowsImage93AndKeepsTheStoredValue) {
  struct TCase {
    const char* Name;
    const char* Field;
  };
  // The rows try a blank, a semicolon, a quote with dashes, and a hyphen or double quotes.
  const TCase cases[] = {
      {"A B", "LOC NAME"},
      {"X;DROP", "LOC;DROP TABLE LOC"},
      {"X'--", "LOC'--"},
      {"N-1", "\"LOC\""},
  };
  auto frame = FrameFor<TGFRM_SQLParam>(Param.get());
  ASSERT_NE(frame, nullptr);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Type(frame->EDName, QString::fromLatin1(c.Name));
    EXPECT_EQ(frame->EDName->Notify()->ImageIndex(), SQLParamRefusedImage);
    // One frame serves all rows, so a single accepted text would also show in the rounds after it.
    EXPECT_EQ(Param->ParamExt(), QStringLiteral("OLD"));
    Type(frame->EDField, QString::fromLatin1(c.Field));
    EXPECT_EQ(frame->EDField->Notify()->ImageIndex(), SQLParamRefusedImage);
    EXPECT_FALSE(frame->EDField->Notify()->Hint().isEmpty());
    EXPECT_EQ(Param->QuarloFieldName(), QStringLiteral("LOC_NAME"));
  }
  // A valid name after four refusals must take the image away (-1) and be stored, without a new
  // frame being needed.
  Type(frame->EDName, QStringLiteral("NEW_2"));
  EXPECT_EQ(frame->EDName->Notify()->ImageIndex(), -1);
  EXPECT_EQ(Param->ParamExt(), QStringLiteral("NEW_2"));
}
