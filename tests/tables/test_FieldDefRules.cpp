// One field definition: types and options, names, formats and value checks, imported
// column names, and the dictionary rules of the input checks (through the dictionary
// registration).
#include <gtest/gtest.h>

#include "FieldDefTestSupport.h"

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/StringList.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "platform/Variant.h"
#include "support/TestSupport.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "tables/TG_FieldDefs.h"

namespace {
class FieldDefRules : public FieldDefListTest {
 protected:
  // Each call appends to the fixture's List, so the entry a test adds first is the one at index 0.
  // Names may repeat; several tests add more than one field called F or DT.
  TGClass_FieldDef* Add(const char* name, const char* type, int len, int dec) {
    return List->AddField(QString::fromLatin1(name), QString::fromLatin1(type), len, dec);
  }
};

// The number settings of the tables of cases: English and German.
struct TLocale {
  const char* Name;
  TFormatSettings Settings;
};
const TLocale kLocales[] = {{"English", TFormatSettings::English()}, {"German", TFormatSettings::German()}};
// A number text written with "." in the locale's decimal separator.
QString Local(const char* text, const TFormatSettings& fs) {
  // Replaces every point in the text, so a case may use "." only as the decimal separator and
  // never to group digits. With a comma as separator "-12.4" becomes "-12,4", while a text without
  // a point such as "12345" stays as it is.
  return QString::fromLatin1(text).replace(QLatin1Char('.'), fs.DecimalSeparator);
}

}  // namespace

TEST_F(FieldDefRules, TypesLettersAndDescriptions) {
  // An empty type letter reads as 'C' and derives to a text field, yet IsCharField() denies it.
  // The two queries therefore cannot stand in for each other.
  TGClass_FieldDef* empty = Add("E", "", 10, 0);
  EXPECT_EQ(empty->Field_TypeC(), QLatin1Char('C'));
  EXPECT_EQ(empty->FieldTypeType(), quardft_Text);
  EXPECT_FALSE(empty->IsCharField());
  // The letter N alone does not decide the type: ten places without decimals still make an
  // integer, eleven make a double.
  EXPECT_TRUE(Add("I", "N", 10, 0)->IsIntField());
  EXPECT_TRUE(Add("D", "N", 11, 0)->IsDouble());

  TGClass_FieldDef* f = Add("F", "C", 30, 0);
  f->SetField_Dic(QStringLiteral("DIC"));
  // Setting the type replaces letter, length, decimals and format together. The text of length 30
  // becomes N with 20 places, 4 decimals and the format "20.4", so a length set before this call
  // is lost.
  f->SetFieldTypeType(quardft_Double);
  EXPECT_EQ(f->Field_Type(), QStringLiteral("N"));
  EXPECT_EQ(f->Field_Len(), 20);
  EXPECT_EQ(f->Field_Dec(), 4);
  EXPECT_EQ(f->Field_Fmt(), QStringLiteral("20.4"));
  EXPECT_EQ(f->FieldTypeDescription(), QStringLiteral("N (20:4)"));
  EXPECT_EQ(f->Field_Dic(), QStringLiteral("DIC"));  // the type setter keeps the dictionary
  // Type names are accepted in lower case, while FieldTypeName() below answers with the spelling
  // of the list, "Integer".
  f->SetFieldTypeName(QStringLiteral("integer"));
  EXPECT_EQ(f->FieldTypeType(), quardft_Int);
  EXPECT_TRUE(f->Field_Dic().isEmpty());  // only a text keeps its dictionary
  EXPECT_EQ(f->FieldTypeName(), QStringLiteral("Integer"));
  QStringList names;
  // The list offers names for six types; the blob and unknown types have none here.
  TGClass_FieldDef::BuildFieldTypesList(names);
  EXPECT_EQ(names, (QStringList{"Text", "Integer", "Double", "Date", "Timestamp", "Memo"}));

  // The number is padded with zeros to five digits but never cut: 42 gives LAB00042, and the six
  // digits of 123456 are written in full.
  f->SetParam_ID(42);
  EXPECT_EQ(f->GetParamDesc(QStringLiteral("LAB")), QStringLiteral("LAB00042"));
  f->SetParam_ID(123456);
  EXPECT_EQ(f->GetParamDesc(QStringLiteral("LAB")), QStringLiteral("LAB123456"));
  EXPECT_EQ(TGClass_FieldDef::GetOptionName(14), QStringLiteral("Read only"));
  // An option number without a name gives an empty text and does not throw.
  EXPECT_TRUE(TGClass_FieldDef::GetOptionName(3).isEmpty());
}

TEST_F(FieldDefRules, OptionsAndTheirSecondNames) {
  TGClass_FieldDef* f = Add("smpdate", "D", 10, 0);
  // The option bit is not set; WithoutChangeProtocol() answers true because of the field's name,
  // here even in lower case. The field OTHER with the same type and length shows that the date
  // type is not the reason. Code that asks HasOption() alone misses this rule.
  EXPECT_FALSE(f->HasOption(FieldOpt::WithoutChangeProtocol));
  EXPECT_TRUE(f->WithoutChangeProtocol());
  EXPECT_FALSE(Add("OTHER", "D", 10, 0)->WithoutChangeProtocol());
  // The setter and the getter carry different names but share one setting, so changing one of them
  // changes the other. The next pair works the same way.
  f->SetDictionaryOneCodeOnly(true);
  EXPECT_TRUE(f->DictionaryEditLongText());
  f->SetDictionaryEditLongQuery(true);
  EXPECT_TRUE(f->DictionaryCodeToDB());

  TGClass_FieldDef* d = Add("DIC", "C", 20, 0);
  d->SetField_Dic(QStringLiteral("LIST"));
  // The three input types are set one after the other on the same field, so a bit left over from
  // an earlier type would show up as a wrong answer.
  d->SetDictionaryInputType(TVQK_SingleNorm);
  EXPECT_EQ(d->DictionaryInputType(), TVQK_SingleNorm);
  d->SetDictionaryInputType(TVQK_Single);
  EXPECT_EQ(d->DictionaryInputType(), TVQK_Single);
  d->SetDictionaryInputType(TVKK_NoEditC);
  // The mask cuts out the four bits 6, 7, 17 and 18 that hold the input type. Bits 6 and 17 must
  // be set, 64 + 131072 = 131136, and bits 7 and 18 must be clear, whatever the two types before
  // had set.
  EXPECT_EQ(d->Field_Opt() & ((1u << 6) | (1u << 7) | (1u << 17) | (1u << 18)), (1u << 6) | (1u << 17));
}

TEST_F(FieldDefRules, LoadClearsTheNoValidationBitAndMigratesTheCaption) {
  TGClass_FieldDef* f = Add("A", "N", 12, 3);
  // The flag is set before saving so that its absence after the reload proves the clearing. The
  // unit gets trailing blanks for the same reason: "m  " has to come back as "m".
  f->SetNoInputValidation(true);
  f->SetField_Unit(QStringLiteral("m  "));
  f->SetField_LongPlain(QStringLiteral("Old caption"));
  // Emptying the caption list leaves the plain caption as the only one, which is the condition for
  // the migration. Each FreeI() has to shorten the list, or the loop would not end.
  TGClass_LocalizeStrings* texts = f->Field_LongLocalizeStrings();
  while (texts->Count() > 0) texts->FreeI(texts->Item(0));
  // Clears the format that adding the field had set, so the "12.3" found after loading must have
  // been built again from length 12 and 3 decimals.
  f->SetField_Fmt(QString());
  auto loaded = TGClass_FieldDefs::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(List->SaveQuarloClassToBytes()));
  const TGClass_FieldDef* g = loaded->Field(0);
  EXPECT_FALSE(g->NoInputValidation());
  EXPECT_EQ(g->Field_Unit(), QStringLiteral("m"));
  EXPECT_EQ(g->Field_Fmt(), QStringLiteral("12.3"));
  EXPECT_EQ(g->Field_Long(), QStringLiteral("Old caption"));
  // The migrated caption is filed under gstr_automatic and not under a particular language.
  EXPECT_EQ(g->Field_LongLocalizeStrings()->GetString(gstr_automatic), QStringLiteral("Old caption"));
  QStringList exported;
  // The call needs a non-const object, while g points to const. The cast is valid because the
  // field inside the loaded list is not itself const.
  const_cast<TGClass_FieldDef*>(g)->GetJSONExportPropertyNames(exported);
  EXPECT_EQ(exported.size(), 14);
  EXPECT_EQ(exported.last(), QStringLiteral("Field_ParameterViews"));
}

// The old caption moves into a caption list that holds no text, also when the list carries
// entries without text; a list with a text in any language keeps what it has.
TEST_F(FieldDefRules, LoadMigratesTheCaptionIntoACaptionListWithoutText) {
  const struct {
    const char* Name;
    const char* EnglishText;  // nullptr: no entry at all
    const char* Expected;
  } cases[] = {{"empty entry", "", "Old caption"}, {"no entry", nullptr, "Old caption"}, {"text", "Depth", "Depth"}};
  for (const auto& c : cases) {
    auto source = TGClass_FieldDefs::CreateRoot();
    TGClass_FieldDef* f = source->AddField(QStringLiteral("A"), QStringLiteral("C"), 10, 0);
    f->SetField_LongPlain(QStringLiteral("Old caption"));
    TGClass_LocalizeStrings* texts = f->Field_LongLocalizeStrings();
    while (texts->Count() > 0) texts->FreeI(texts->Item(0));
    // nullptr adds no entry, whereas "" adds an English entry that holds no text. Both must count
    // as a list without text, so a test of Count() alone would not be enough to decide on the
    // migration.
    if (c.EnglishText) texts->AddString(gstr_english, QString::fromLatin1(c.EnglishText));
    auto loaded = TGClass_FieldDefs::CreateRoot();
    ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(source->SaveQuarloClassToBytes())) << c.Name;
    const TGClass_FieldDef* g = loaded->Field(0);
    EXPECT_EQ(g->Field_Long(), QString::fromLatin1(c.Expected)) << c.Name;
    // For "Depth" the automatic entry has to stay empty. Otherwise the old caption would have been
    // added beside the text that is kept, which Field_Long() alone might not reveal.
    EXPECT_EQ(g->Field_LongLocalizeStrings()->GetString(gstr_automatic),
              c.EnglishText && *c.EnglishText ? QString() : QStringLiteral("Old caption"))
        << c.Name;
  }
}

TEST_F(FieldDefRules, StorageTextsOfValues) {
  for (const TLocale& l : kLocales) {
    // The active number settings change, but the expected texts below do not: the storage form has
    // to be the same under both, with a point as separator.
    SetFormatSettings(l.Settings);
    // Neither an exponent nor rounding to the field's 4 decimals may appear: 1.5e-7 is written out
    // as 0.00000015.
    EXPECT_EQ(Add("D", "N", 20, 4)->ValueToStorageText(TVariant(1.5e-7)), QStringLiteral("0.00000015")) << l.Name;
    EXPECT_EQ(Add("T", "C", 20, 0)->ValueToStorageText(TVariant(QStringLiteral("a,b"))), QStringLiteral("a,b"));
    // A date value of 0 stands for no date and is stored as an empty text.
    EXPECT_EQ(Add("DT", "D", 10, 0)->ValueToStorageText(TVariant(0.0)), QString());
    // Dates are day counts: 45000 days after 30.12.1899 is 15.03.2023.
    EXPECT_EQ(Add("DT", "D", 10, 0)->ValueToStorageText(TVariant(45000.0)), QStringLiteral("15.03.2023"));
  }
}

TEST_F(FieldDefRules, BasicPropertiesOfTheDefinition) {
  // The rows sit on both sides of the limits. A text passes with 254 and fails with 0 or 255; a
  // number passes with 20 places and 10 decimals and fails with 21 places or 11 decimals. The memo
  // passes with length 0, which a text may not have.
  const struct {
    const char* Type;
    int Len, Dec;
    quint16 Error;  // 0: passes
  } cases[] = {{"C", 255, 0, 1899}, {"C", 254, 0, 0},  {"C", 0, 0, 1899},  {"N", 21, 0, 1898},
               {"N", 20, 10, 0},    {"N", 20, 11, 1898}, {"X", 10, 0, 1897}, {"M", 0, 0, 0}};
  for (const auto& c : cases) {
    TGClass_FieldDef* f = Add("F", c.Type, c.Len, c.Dec);
    EXPECT_EQ(ErrorOf([&] { f->CheckBasicProperties(); }), c.Error) << c.Type << c.Len << "," << c.Dec;
    // The silent variant must give the same verdict for every row, only as a bool and without
    // throwing.
    EXPECT_EQ(f->CheckBasicPropertiesSilent(), c.Error == 0);
  }
  TGClass_FieldDef* text = Add("F", "C", 255, 0);
  // ErrorOf() yields just the code, so the exception is caught by hand to read its category and
  // its two texts: the first names the offending length, the last contains resource text 1900.
  // FAIL() ends the test if nothing is thrown.
  try {
    text->CheckBasicProperties();
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
    ASSERT_EQ(e.Errors().size(), 2);
    EXPECT_TRUE(e.Errors().last().contains(ResStr(1900)));
    EXPECT_TRUE(e.Errors().first().contains(QStringLiteral("(255)")));
  }
  // Type and length are valid here, so the error can only come from the empty name.
  EXPECT_EQ(ErrorOf([&] { Add("", "C", 10, 0)->CheckBasicProperties(); }), 1896);
}

TEST_F(FieldDefRules, FormatsOfNumbersAndTexts) {
  TGClass_FieldDef* f = Add("F", "N", 20, 4);
  f->SetField_Fmt(QStringLiteral("12.2"));
  // More decimals widen the whole format, so the places before the point are kept: 12 - 2 - 1 = 9
  // before the call and 13 - 3 - 1 = 9 after it.
  f->SetField_FmtDecimals(3);
  EXPECT_EQ(f->Field_Fmt(), QStringLiteral("13.3"));
  f->SetField_Fmt(QStringLiteral("12.2"));
  // The width is built from the digits before the point, the point and the decimals: 5 + 1 + 2 =
  // 8, hence "8.2".
  f->SetField_FmtMaxDigits(5);
  EXPECT_EQ(f->Field_Fmt(), QStringLiteral("8.2"));
  f->SetField_Fmt(QString());
  // Without a format the digits come from the field itself: 20 places - 4 decimals - 1 for the
  // point = 15.
  EXPECT_EQ(f->Field_FmtMaxDigits(), 15);
  f->SetField_Fmt(QStringLiteral("12"));
  // The format "12" has no decimals part. The display query takes that as 0, while
  // Field_FmtDecimals() falls back to the 4 decimals of the field, so the two may differ for one
  // format.
  EXPECT_EQ(f->GetDatabaseUnitDisplayDecimals(), 0);
  EXPECT_EQ(f->Field_FmtDecimals(), 4);
  EXPECT_TRUE(Add("I", "N", 10, 0)->Field_Fmt().isEmpty());
  qint32 len = 0, decimals = 0;
  f->SetField_Fmt(QStringLiteral("10.3"));
  // For the system unit both numbers come from the format "10.3". With the user's unit, further
  // down, the length is the field's own 20 and the decimals are those of UserEditUnitDecimals.
  f->GetNumericSettings(FieldUnitSystemUnit, QString(), len, decimals);
  EXPECT_EQ(len, 10);
  EXPECT_EQ(decimals, 3);
  f->UserEditUnitSymbol = QStringLiteral("cm");
  f->UserEditUnitDecimals = 1;
  f->GetNumericSettings(FieldAllowUserEditUnit, QString(), len, decimals);
  EXPECT_EQ(len, 20);
  EXPECT_EQ(decimals, 1);
}

TEST_F(FieldDefRules, ValuesAreCheckedInTheUsersNumberSettings) {
  TGClass_FieldDef* n = Add("N", "N", 6, 2);
  TGClass_FieldDef* i = Add("I", "N", 4, 0);
  for (const TLocale& l : kLocales) {
    // For N 6,2 the separator counts as a place, which leaves 6 - 2 - 1 = 3 digits before it:
    // "123.45" fits, and "1234.5" fails although it is just as long. "12345" has no separator and
    // passes with five digits. The integer field reports decimals (7774) and too many digits
    // (7772) separately.
    const struct {
      TGClass_FieldDef* Field;
      const char* Value;  // "." stands for the locale's separator
      quint16 Error;
    } cases[] = {{n, "123.45", 0}, {n, "1234.5", 7773}, {n, "12345", 0}, {n, "12.345", 7773},
                 {n, "abc", 7773}, {i, "1.5", 7774},    {i, "12345", 7772}, {i, "1234", 0}};
    for (const auto& c : cases) {
      QString error;
      // The text is written with the same settings that are handed to the check; that is why one
      // table of cases serves both locales.
      const bool ok = c.Field->CheckValue(Local(c.Value, l.Settings), error, l.Settings);
      EXPECT_EQ(ok, c.Error == 0) << l.Name << " " << c.Value;
      if (c.Error) {
        EXPECT_FALSE(error.isEmpty());
      }
      // The message has to name the limits of the field that was checked, 6 and 2 for n.
      if (c.Error == 7773) {
        EXPECT_EQ(error, ResStrFmt(7773, {int(c.Field->Field_Len()), int(c.Field->Field_Dec())}));
      }
    }
    QString error;
    EXPECT_FALSE(Add("T", "C", 3, 0)->CheckValue(QStringLiteral("abcd"), error, l.Settings));
    EXPECT_EQ(error, ResStrFmt(7771, {3}));
  }
}

TEST_F(FieldDefRules, FloatAndRangeInputChecks) {
  TGClass_FieldDef* f = Add("F", "N", 5, 1);  // 3 characters before the point, 1 after
  // The options are built by this call from the field's type, length and decimals. They are
  // dereferenced right after, so the pointer is asserted first.
  f->PrepareValidationOptions();
  ASSERT_TRUE(f->ValidateOptions);
  EXPECT_EQ(f->ValidateOptions->ValidateType(), VRealV);
  EXPECT_EQ(f->ValidateOptions->ValidateFloatMaxPre(), 3);
  for (const TLocale& l : kLocales) {
    // The sign takes one of the 3 places before the point: "-123.4" needs four and fails, "-12.4"
    // needs three and passes. "1.25" has one decimal too many, and the exponent form "1e2" counts
    // as a number.
    const struct {
      const char* Content;
      bool Valid;
    } cases[] = {{"-123.4", false}, {"-12.4", true}, {"999.9", true}, {"1.25", false}, {"x", false}, {"1e2", true}};
    for (const auto& c : cases) {
      // A new info for each case, so that an empty message really comes from this check and not
      // from the one before.
      TTG_ValidInfo info;
      EXPECT_EQ(f->ValidateFloat(Local(c.Content, l.Settings), info, l.Settings), c.Valid) << l.Name << c.Content;
      EXPECT_EQ(info.ErrorMessage.isEmpty(), c.Valid);
      if (!c.Valid) {
        EXPECT_EQ(info.ErrorMessage, ResStrFmt(8895, {3, 1}));
      }
    }
  }
  // With a minimum set, the same refusal is reported by another text that carries both ranges, 1
  // to 3 places before the point and 0 to 1 after it. "1.25" still fails for its second decimal,
  // since one digit before the point meets the minimum.
  f->ValidateOptions->SetValidateFloatMinPre(1);
  TTG_ValidInfo withMinimum;
  EXPECT_FALSE(f->ValidateFloat(QStringLiteral("1.25"), withMinimum, TFormatSettings::English()));
  EXPECT_EQ(withMinimum.ErrorMessage, ResStrFmt(1640, {1, 3, 0, 1}));

  // N with 10 places and no decimals is an integer, so it gets the range check and not the float
  // check.
  TGClass_FieldDef* r = Add("R", "N", 10, 0);
  r->PrepareValidationOptions();
  EXPECT_EQ(r->ValidateOptions->ValidateType(), VRangeV);
  TTG_ValidInfo info;
  // No range has been set yet, so even -5000 passes; decimals are refused all the same, with a
  // message of their own.
  EXPECT_TRUE(r->ValidateRange(QStringLiteral("-5000"), info));
  EXPECT_FALSE(r->ValidateRange(QStringLiteral("1.5"), info));
  EXPECT_EQ(info.ErrorMessage, ResStr(8897));
  r->ValidateOptions->SetValidateRangeMin(1);
  r->ValidateOptions->SetValidateRangeMax(9);
  TTG_ValidInfo range;
  // Both bounds have to be set for this case: 10 lies just above the maximum 9, and the message
  // names 1 and 9.
  EXPECT_FALSE(r->ValidateRange(QStringLiteral("10"), range));
  EXPECT_EQ(range.ErrorMessage, ResStrFmt(1639, {1, 9}));
}

TEST_F(FieldDefRules, InputChecksOfDictionaryFieldsGoThroughTheRegistration) {
  TGClass_FieldDef* list = Add("L", "C", 20, 0);
  list->SetField_Dic(QStringLiteral("%IMDLIST"));
  list->SetDictionaryInputType(TVKK_EditK);
  TGClass_FieldDef* far = Add("G", "C", 20, 0);
  far->SetField_Dic(QStringLiteral("%IMDFAR"));
  // Without the registration no dictionary can be used.
  list->PrepareValidationOptions();
  // A field whose dictionary cannot be reached turns read-only instead of accepting unchecked
  // codes.
  EXPECT_TRUE(list->ValidateOptions->ValidateDictionaryMissing());
  EXPECT_TRUE(list->ValidateOptions->ValidateFieldIsReadOnly());

  // A registration where "%IMDLIST" is loaded and usable; "%IMDFAR" it does not know.
  const QStringList lines{QStringLiteral("S\tSand"), QStringLiteral("C\tClay")};
  // Each line holds a code, a tab and the long text. Sand stands before Clay on purpose, so the
  // order found later cannot simply be that of the input.
  CreateDictionaryRegistrationRoot()->CreateInMemDic(QStringLiteral("%IMDLIST"), QStringLiteral("List"), 1, &lines);
  // The options are a snapshot. They have to be rebuilt before the new dictionary shows up in
  // them.
  list->PrepareValidationOptions();
  // The reference is bound after the rebuild and no longer used after the next one; the later
  // checks go through ValidateOptions again.
  const TGClass_FieldValidate& v = *list->ValidateOptions;
  EXPECT_EQ(v.ValidateType(), VDictComboV);
  EXPECT_FALSE(v.ValidateDictionaryMissing());
  EXPECT_TRUE(v.ValidateAllowLookupEdit());
  EXPECT_EQ(v.ValidateMaxLength(), 20);
  // Two dictionary lines give three items because an empty choice comes first. The count is
  // asserted since the items are then read by index.
  ASSERT_EQ(v.DictionaryLongItems().Count(), 3);
  EXPECT_EQ(v.DictionaryLongItems()[0], QString());
  EXPECT_EQ(v.DictionaryLongItems()[1], QStringLiteral("Clay"));  // in the order of the codes
  EXPECT_EQ(v.DictionaryLongItems()[2], QStringLiteral("Sand"));
  // A registration alone is not enough: a dictionary it does not know is still reported as
  // missing.
  far->PrepareValidationOptions();
  EXPECT_TRUE(far->ValidateOptions->ValidateDictionaryMissing());
  list->SetDictionaryInputType(TVQK_Multi);
  // Clearing the flag does not make the field editable; with TVQK_Multi the rebuilt options still
  // report it as read-only.
  list->SetIsReadOnly(false);
  list->PrepareValidationOptions();
  EXPECT_EQ(list->ValidateOptions->ValidateType(), VDictV);
  EXPECT_TRUE(list->ValidateOptions->ValidateFieldIsReadOnly());
  EXPECT_EQ(list->ValidateOptions->DictionaryLongItems().Count(), 0);  // reset on every rebuild
}

TEST_F(FieldDefRules, FieldNamesAndReservedNames) {
  // A valid name consists of capital letters A to Z, digits and underscores, does not begin with a
  // digit and has 1 to 10 characters: "ABCDEFGHIJ" has ten and passes, one more letter fails.
  const struct {
    const char* Name;
    bool Valid;
  } cases[] = {{"DEPTH2", true}, {"depth2", false}, {"2DEPTH", false}, {"DEPTH-2", false},
               {"ABCDEFGHIJK", false}, {"ABCDEFGHIJ", true}, {"", false}, {"A_B", true}, {"ÄB", false}};
  // The names are read as UTF-8 because of the umlaut, which takes two bytes in the literal.
  for (const auto& c : cases) EXPECT_EQ(IsValidFieldNameText(QString::fromUtf8(c.Name)), c.Valid) << c.Name;
  EXPECT_EQ(ReservedFieldNames().size(), 900);
  EXPECT_EQ(SystemFieldNames().size(), 12);
  // Two different questions: SMPDATE is taken as a field name but is not a reserved object name,
  // while "Select" is one, in any case of letters.
  TGClass_FieldDef* f = Add("SMPDATE", "D", 10, 0);
  EXPECT_TRUE(f->HasReservedName());
  EXPECT_FALSE(f->HasReservedNameObject());
  EXPECT_TRUE(Add("Select", "C", 10, 0)->HasReservedNameObject());
  // The hyphen rules this text out as a field name, yet it is found as reserved; the lookup does
  // not apply the spelling rule first.
  EXPECT_TRUE(IsReservedFieldName(QStringLiteral("END-EXEC")));
}

TEST_F(FieldDefRules, ImportedColumnNamesReachSqlOnlyWhenValid) {
  TGClass_FieldDef* depth = Add("Depth [m]", "N", 10, 2);
  // The bracketed part moves into the unit and the blank before it goes too, so "Depth [m]"
  // becomes "Depth" with unit "m".
  depth->DetectImportUnit();
  EXPECT_EQ(depth->Field_Name(), QStringLiteral("Depth"));
  EXPECT_EQ(depth->Field_Unit(), QStringLiteral("m"));
  TGClass_FieldDef* twice = Add("A[1][2]", "N", 10, 2);
  // With two pairs of brackets it is unclear which one is the unit, so name and unit stay
  // untouched.
  twice->DetectImportUnit();
  EXPECT_EQ(twice->Field_Name(), QStringLiteral("A[1][2]"));
  EXPECT_TRUE(twice->Field_Unit().isEmpty());

  // A header that would change the statement is refused before SQL is built.
  auto imported = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* hostile = imported->AddField(QStringLiteral("x; DROP [m]"), QStringLiteral("N"), 10, 2);
  imported->DetectImportUnits();
  // Detecting the unit only splits the header; it does not repair the name. Validity has to be
  // checked separately afterwards.
  EXPECT_EQ(hostile->Field_Name(), QStringLiteral("x; DROP"));
  EXPECT_FALSE(hostile->IsValidFieldName());
  try {
    imported->CheckValidFieldNames();
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 30321);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("x; DROP")));
  }
  // Building the field list makes its own check and throws another code, so it does not depend on
  // CheckValidFieldNames() having been called.
  EXPECT_EQ(ErrorOf([&] { imported->GetSQLFieldList(); }), 30041);
  // The checks read the current name each time, so a rename is enough to make both calls succeed.
  hostile->SetField_Name(QStringLiteral("DEPTH"));
  EXPECT_NO_THROW(imported->CheckValidFieldNames());
  EXPECT_EQ(imported->GetSQLFieldList(), QStringLiteral("DEPTH"));
}

TEST_F(FieldDefRules, QueriesOfNamesLabsAndProperties) {
  TGClass_FieldDef* f = Add("TAB:DEPTH", "N", 10, 2);
  EXPECT_TRUE(f->IsDEPTHField());
  EXPECT_EQ(f->GetFieldNameAfterDoppelpunkt(), QStringLiteral("DEPTH"));
  // Lab names are separated by commas, blanks around them do not count and case is ignored, so
  // "LABB" finds "labB" behind the blank entry.
  f->SetField_Lab(QStringLiteral("LabA, ,labB"));
  EXPECT_TRUE(f->IsAssigned2Lab(QStringLiteral("LABB")));
  EXPECT_FALSE(f->IsAssigned2Lab(QStringLiteral("C")));
  EXPECT_TRUE(f->HasLabDefaults());
  f->SetField_Prp(QStringLiteral("Color=red\r\n%Hidden=1\r\nColor=blue"));
  // The leading "%" of the query is ignored here, and the first of two equal names wins: red, not
  // blue. HasProperty() in the next line treats "%" as part of the name and so finds nothing for
  // "%Color"; both ignore case.
  EXPECT_EQ(f->GetProperty(QStringLiteral("%color")), QStringLiteral("red"));
  EXPECT_FALSE(f->HasProperty(QStringLiteral("%Color")));
  EXPECT_TRUE(f->HasProperty(QStringLiteral("%hidden")));
  EXPECT_EQ(f->GetPropertyNames(), (QStringList{"Color", "%Hidden"}));
  EXPECT_TRUE(Add("INVID", "C", 16, 0)->IsIDField());
  // Unlike the lab and property lookups, this one is case-sensitive.
  EXPECT_FALSE(Add("invid", "C", 16, 0)->IsIDField());
}

// A double (the letter "N" with decimals or more than ten places) without a format gets
// "length.decimals"; any other type, and a double with a format, keep theirs.
TEST_F(FieldDefRules, TheDefaultFormatIsADoublesOnly) {
  struct TCase {
    const char* Type;
    int Len, Dec;
    const char* Before;
    const char* After;
  };
  // With 11 places and no decimals N is a double and gets "11.0"; with 10 it is an integer and
  // gets nothing. A lower-case "n" is not the number letter, and an existing "8.2" is not replaced
  // by "12.3".
  const TCase cases[] = {
      {"N", 12, 3, "", "12.3"}, {"N", 12, 4, "", "12.4"}, {"N", 11, 0, "", "11.0"}, {"N", 10, 0, "", ""},
      {"N", 8, 2, "", "8.2"},   {"N", 12, 3, "", "12.3"},
      {"N", 12, 3, "8.2", "8.2"}, {"C", 12, 3, "", ""},   {"n", 12, 3, "", ""},  {"", 12, 3, "", ""},
      {"D", 10, 0, "", ""},      {"S", 20, 10, "", ""},   {"M", 0, 0, "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Type << " " << c.Len << "." << c.Dec << " '" << c.Before << "'");
    // The field starts as a text and is changed through the setters, because adding it as N 12,3
    // would already give it the format "12.3". The format is set last, so Before is what
    // SetDefaultDoubleFormat() finds.
    TGClass_FieldDef* f = Add("F", "C", 10, 0);
    f->SetField_Type(QString::fromLatin1(c.Type));
    f->SetField_Len(c.Len);
    f->SetField_Dec(c.Dec);
    f->SetField_Fmt(QString::fromLatin1(c.Before));
    f->SetDefaultDoubleFormat();
    EXPECT_EQ(f->Field_Fmt(), QString::fromLatin1(c.After));
  }
}
