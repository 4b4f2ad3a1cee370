// Dictionary input of a field: the input types in the option word, their names, the
// conversion between database and control, and the validation of content.
#include <gtest/gtest.h>

#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "SoilDictionaryTestSupport.h"
#include "support/TestSupport.h"

namespace {

// These four bits together encode the input type. Masking with them lets a test compare the whole
// combination and leave other options aside.
constexpr quint32 kBits = FieldOpt::DictionaryDropDown | FieldOpt::DictionaryOneCodeOnly |
                          FieldOpt::DictionaryCodeToDB | FieldOpt::DictionaryRecodeDefaultText;

// Sets up a text field SOIL tied to the dictionary %IMDSOIL, in which the tests use G ("Kies") and
// S ("Sand", standard text "Sa"). Tests set the input type themselves.
class FieldDictionaryInput : public ::testing::Test {
 protected:
  void SetUp() override {
    Reg = RegistrationWithSoilDictionary(QStringLiteral(","));
    Fields = TGClass_FieldDefs::CreateRoot();
    Field = Fields->AddTextFieldDef(QStringLiteral("SOIL"), 20);
    Field->SetField_Long(QStringLiteral("Soil"));
    Field->SetField_Dic(QStringLiteral("%IMDSOIL"));
  }
  // Validates a content under an input type; the edit content is returned through Edit.
  bool Validate(TVAL_InpFldType type, const QString& content, bool stored, QString* message = nullptr) {
    // The validation options are prepared from the field's settings, so this order matters: input
    // type first, then the options, then the validation.
    Field->SetDictionaryInputType(type);
    Field->PrepareValidationOptions();
    TTG_ValidInfo info;
    // Edit is emptied so that a text left by an earlier case cannot pass for the result of this
    // one.
    Edit.clear();
    DictionaryContentValidate(*Field, content, stored, info, Edit);
    if (message) *message = info.ErrorMessage;
    return info.IsValid;
  }
  TGClass_DictionaryRegistration* Reg = nullptr;
  TQuarloPtr<TGClass_FieldDefs> Fields;
  TGClass_FieldDef* Field = nullptr;
  QString Edit;
};

}  // namespace

TEST_F(FieldDictionaryInput, InputTypesInTheOptionWord) {
  Field->SetField_Opt(1u << 1);  // an unrelated bit stays
  Field->SetDictionaryInputType(TVQK_SingleNorm);
  EXPECT_EQ(Field->DictionaryInputType(), TVQK_SingleNorm);
  // Going from SingleNorm to Single must clear the recode bit. A setter that merely added bits
  // would leave the field at SingleNorm.
  Field->SetDictionaryInputType(TVQK_Single);
  EXPECT_EQ(Field->DictionaryInputType(), TVQK_Single);
  EXPECT_FALSE(Field->HasOption(FieldOpt::DictionaryRecodeDefaultText));
  Field->SetDictionaryInputType(TVKK_NoEditC);
  // The equality also proves that the one-code and recode bits are off, not just that the two
  // expected bits are on.
  EXPECT_EQ(Field->Field_Opt() & kBits, FieldOpt::DictionaryDropDown | FieldOpt::DictionaryCodeToDB);
  EXPECT_TRUE(Field->HasOption(1u << 1));
  // Without a dictionary the type reads 0 and the bits stay.
  Field->SetDictionaryInputType(TVKK_EditK);
  // The option word is saved while the dictionary is still set, to show that removing the
  // dictionary changes the reading but not the bits.
  const quint32 opt = Field->Field_Opt();
  Field->SetField_Dic(QString());
  EXPECT_EQ(Field->DictionaryInputType(), TV_NoDict);
  EXPECT_EQ(Field->Field_Opt(), opt);
}

TEST_F(FieldDictionaryInput, DescriptionsOfTheInputTypes) {
  QStringList list;
  BuildDictionaryInputTypeList(list);
  ASSERT_EQ(list.size(), 8);
  // The list positions are part of what is checked: a new input type placed in between would shift
  // them.
  EXPECT_EQ(list[0], QStringLiteral("One code, Display code"));
  EXPECT_EQ(list[3], QStringLiteral("One code/Standard, Display long text of code"));
  EXPECT_EQ(DictionaryInputTypeDescription(TV_NoDict), QStringLiteral("-"));
  SetDictionaryInputTypeFromDescription(*Field, QStringLiteral("list of choices, code to database"));
  EXPECT_EQ(Field->DictionaryInputType(), TVKK_NoEditC);
  // An unknown description is ignored, and the type set just before remains.
  SetDictionaryInputTypeFromDescription(*Field, QStringLiteral("no such type"));
  EXPECT_EQ(Field->DictionaryInputType(), TVKK_NoEditC);
}

TEST_F(FieldDictionaryInput, ContentBetweenDatabaseAndControl) {
  struct TCase {
    TVAL_InpFldType type;
    const char* stored;
    const char* shown;
  };
  // The type decides whether the control shows the code or its long text: G stays "G" for
  // TVQC_Single and becomes "Kies" for TVQK_Single. SingleNorm also shows the long text, not the
  // standard text. A code missing from the dictionary, as X, passes unchanged in both directions.
  for (const TCase& c : {TCase{TVQC_Single, "G", "G"}, TCase{TVQK_Single, "G", "Kies"},
                         TCase{TVQK_SingleNorm, "S", "Sand"}, TCase{TVQK_Multi, "G,S", "Kies, Sand"},
                         TCase{TVKK_NoEditC, "S", "Sand"}, TCase{TVQK_Single, "X", "X"}}) {
    SCOPED_TRACE(c.stored);
    Field->SetDictionaryInputType(c.type);
    Field->PrepareValidationOptions();
    EXPECT_EQ(DictionaryContentToControl(*Field, QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown));
    // For several codes just the way to the control is checked, where a blank follows the comma:
    // "G,S" becomes "Kies, Sand".
    if (c.type != TVQK_Multi) {
      EXPECT_EQ(DictionaryContentFromControl(*Field, QString::fromUtf8(c.shown)), QString::fromUtf8(c.stored));
    }
  }
  // Not loaded: unchanged.
  Field->SetDictionaryInputType(TVQK_Single);
  // The field still names the dictionary after this. Callers of DICT_GetDictionary must therefore
  // expect nullptr even when a descriptor is set.
  Reg->UnLoadDictionary(QStringLiteral("%IMDSOIL"));
  EXPECT_EQ(DictionaryContentToControl(*Field, QStringLiteral("G")), QStringLiteral("G"));
  EXPECT_EQ(DICT_GetDictionary(*Field), nullptr);
}

TEST_F(FieldDictionaryInput, ValidationByInputType) {
  struct TCase {
    TVAL_InpFldType type;
    const char* content;
    bool stored;
    bool valid;
    const char* edit;
  };
  // "stored" tells whether the content comes from the database or from the control. It matters for
  // TVKK_NoEditC, which stores the code but shows the text. "Sa" passes for SingleNorm, where the
  // edit content becomes "Sand", and fails for Single, which does not recode standard texts.
  const TCase cases[] = {
      {TVQC_Single, "G", false, true, ""},
      {TVQC_Single, "Q", false, false, ""},
      {TVQK_SingleNorm, "Sa", false, true, "Sand"},  // a standard text stands for its code
      {TVQK_Single, "Sa", false, false, ""},
      {TVKK_NoEditK, "Kies", false, true, ""},
      {TVKK_NoEditK, "Lehm", false, false, ""},  // not in the list
      {TVKK_EditK, "Lehm", false, true, ""},     // suggestions only
      {TVKK_NoEditC, "G", true, true, ""},
      {TVKK_NoEditC, "Q", true, false, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.content) + " type " + std::to_string(c.type));
    QString message;
    EXPECT_EQ(Validate(c.type, QString::fromUtf8(c.content), c.stored, &message), c.valid);
    EXPECT_EQ(Edit, QString::fromUtf8(c.edit));
    // A message must be present exactly when the content is refused, so a rejection without an
    // explanation fails as well.
    EXPECT_EQ(message.isEmpty(), c.valid);
  }
}

// Stored content of a list of choices with the code to the database: the code must exist
// under the field's query restriction (its leading text and class nodes); the input category
// of the restriction marks a code elsewhere but rejects none.
TEST_F(FieldDictionaryInput, StoredCodeOfAListOfChoicesIsLookedUpUnderTheRestriction) {
  struct TCase {
    const char* content;
    const char* startsWith;
    const char* category;
    bool valid;
  };
  // G under the leading text "S" is refused although the dictionary has it, while S passes. G with
  // category A passes too, in spite of its own category B.
  const TCase cases[] = {{"G", "", "", true}, {"G", "S", "", false}, {"S", "S", "", true},
                         {"G", "", "A", true}, {"Q", "", "", false}};
  // Gives G a category that differs from the A asked for below. Without it the category row would
  // not test a mismatch.
  Reg->GetDictionaryByDescriptor(QStringLiteral("%IMDSOIL"))
      ->Codes()
      ->SEARCH_SearchCode(QStringLiteral("G"), false)
      ->SetCodeCategories(QStringLiteral("B"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.content) + " starts " + c.startsWith + " category " + c.category);
    Field->SetDictionaryInputType(TVKK_NoEditC);
    Field->PrepareValidationOptions();
    // The restriction travels in the info object and must be filled before the call. The fixture's
    // Validate makes its own info, so this test does the steps itself.
    TTG_ValidInfo info;
    info.InFieldDictionaryRestriction->CodeStartsWith = QString::fromLatin1(c.startsWith);
    info.InFieldDictionaryRestriction->InputCategory = QString::fromLatin1(c.category);
    Edit.clear();
    DictionaryContentValidate(*Field, QString::fromLatin1(c.content), true, info, Edit);
    EXPECT_EQ(info.IsValid, c.valid);
    if (!c.valid) {
      // Compares just the end of the message, so text may stand before the resource string that
      // names the dictionary.
      EXPECT_TRUE(info.ErrorMessage.endsWith(ResStrFmt(1641, {QStringLiteral("%IMDSOIL")})));
    }
  }
}

TEST_F(FieldDictionaryInput, MissingDictionaryIsNotValidatedAndSpellCheckFollowsTheType) {
  Field->SetField_Dic(QStringLiteral("NOTLOADED"));
  // Content cannot be checked against a dictionary that is not loaded, so it is accepted. The
  // missing dictionary shows up in the validation options instead, which Validate has just
  // prepared.
  EXPECT_TRUE(Validate(TVQC_Single, QStringLiteral("anything"), false));
  EXPECT_TRUE(Field->ValidateOptions->ValidateDictionaryMissing());
  Field->SetField_Dic(QStringLiteral("%IMDSOIL"));
  for (TVAL_InpFldType t : {TVQC_Single, TVQC_Multi, TVKK_NoEditC, TVKK_NoEditK}) {
    Field->SetDictionaryInputType(t);
    EXPECT_TRUE(SupportSpellChecker(*Field)) << int(t);
  }
  // TVKK_EditK takes free text with suggestions, and it is the one type tried here without the
  // spell checker.
  Field->SetDictionaryInputType(TVKK_EditK);
  Field->PrepareValidationOptions();
  EXPECT_FALSE(SupportSpellChecker(*Field));
  QString desc;
  // The descriptor is returned through the second argument.
  EXPECT_TRUE(DICT_HasLoadedDictionary(*Field, desc));
  EXPECT_EQ(desc, QStringLiteral("%IMDSOIL"));
}
