// SQL commands and their parameters: the command for a provider, the duplicate-provider
// rule, the input of parameters (field types, in-memory dictionaries of possible entries),
// the value checks, the text form of the values and the bound form of a run; and the export
// option records.
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_ExportOptions.h"
#include "exchange/publication/TG_SQLExecute.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"

namespace {

// Fixture for one set of parameters. Tests add parameters with default values, call
// PrepareSQLParamsInput to turn these into input values, then check or insert them, and end with
// ReleaseSQLParamsInput.
class SQLParams : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterPublicationClasses();
    // The dictionary registration is shared by the whole process, so it is created only if an
    // earlier test has not done so.
    if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
  }
  // Created together with the fixture object, which is before SetUp runs, and new for each test.
  TQuarloPtr<TGClass_SQLParamsDef> Defs = TGClass_SQLParamsDef::CreateRoot();
  // AExt is the part after the type's prefix: a string parameter with "NAME" is written
  // %STRINGPARAMNAME in a statement. The value is only a default until the input is prepared.
  TGClass_SQLParam* Add(TSQLParamType AType, const char* AExt, const char* AValue) {
    TGClass_SQLParam* p = Defs->SQLParams()->AddParam(AType, QString::fromLatin1(AExt));
    p->SetDefaultValue(QString::fromUtf8(AValue));
    return p;
  }
};

TEST_F(SQLParams, FindCommandTakesTheProviderThenAllDatabasesElseNone) {
  auto commands = TGClass_SQLCommands::CreateRoot();
  commands->AddCommand(ProviderType_MSAccess, QStringLiteral("ACCESS"));
  // A command for another database is never used as a substitute, so the result is null and a
  // caller has to check for it.
  EXPECT_EQ(commands->FindCommand(ProviderType_PostGre), nullptr);
  commands->AddCommand(ProviderType_Unknown, QStringLiteral("ALL"));
  // The exact provider wins over the command for all databases, although both would fit.
  EXPECT_EQ(commands->FindCommand(ProviderType_MSAccess)->SQL(), QStringLiteral("ACCESS"));
  for (TQXO_ProviderType t : {ProviderType_PostGre, ProviderType_MySQL, ProviderType_SQLite, ProviderType_Unknown})
    EXPECT_EQ(commands->FindCommand(t)->SQL(), QStringLiteral("ALL")) << int(t);
  EXPECT_EQ(commands->FindCommand(ProviderType_MSAccess)->GetUserClassName(), QStringLiteral("Microsoft Access"));
  // SQLite has no command of its own, so the caption is that of the general command it falls back
  // to.
  EXPECT_EQ(commands->FindCommand(ProviderType_SQLite)->GetUserClassName(), ResStr(2381));
}

TEST_F(SQLParams, ASecondCommandForOneProviderIsInvalid) {
  auto commands = TGClass_SQLCommands::CreateRoot();
  TGClass_SQLCommand* first = commands->AddCommand(ProviderType_PostGre, QStringLiteral("A"));
  TTG_ValidInfo info;
  // Valid while it is the only one: the rule compares a command with the others in its list.
  EXPECT_TRUE(first->ClassIsValid(first, info));
  TGClass_SQLCommand* second = commands->AddCommand(ProviderType_PostGre, QStringLiteral("B"));
  EXPECT_FALSE(second->ClassIsValid(second, info));
  EXPECT_EQ(info.ErrorMessage, ResStr(2654));
  // A command outside any list has nothing to be compared with, and the check must cope with the
  // missing owner.
  auto lone = TGClass_SQLCommand::CreateRoot();
  TTG_ValidInfo alone;
  EXPECT_TRUE(lone->ClassIsValid(lone.get(), alone));
}

TEST_F(SQLParams, TextFormFollowsDefinitionOrderCaseAndLiterals) {
  // A is defined before AB, and its full name is the beginning of AB's full name. Since parameters
  // are replaced in the order of definition, "never" does not appear in the result.
  Add(SQLParamType_String, "A", "x");
  Add(SQLParamType_String, "AB", "never");
  Add(SQLParamType_Numeric, "DEPTH", "12,5");
  Add(SQLParamType_String, "NAME", "it's");
  Add(SQLParamType_Numeric, "", "99");  // no name part: ignored everywhere
  // Until this call the parameters have only defaults; it sets the input values that are inserted
  // below.
  PrepareSQLParamsInput(Defs.get(), nullptr, nullptr);
  const QString sql = AssignSQLParamsDef(
      QStringLiteral("SELECT %STRINGPARAMAB, %numericparamdepth, %STRINGPARAMNAME, %NUMERICPARAM FROM T"), Defs.get(),
      nullptr);
  // A is replaced inside AB first; the name with a decimal comma becomes a point; the
  // apostrophe is doubled; the bare prefix stays.
  EXPECT_EQ(sql, QStringLiteral("SELECT 'x'B, 12.5, 'it''s', %NUMERICPARAM FROM T"));
  ReleaseSQLParamsInput(Defs.get());
}

TEST_F(SQLParams, BoundFormKeepsValuesOutOfTheText) {
  // The value contains apostrophes and SQL words, so the result would look quite different if it
  // were put into the text.
  Add(SQLParamType_String, "NAME", "x' OR '1'='1");
  Add(SQLParamType_Numeric, "DEPTH", "3,25");
  Add(SQLParamType_Date, "DAY", "31.12.2024");
  PrepareSQLParamsInput(Defs.get(), nullptr, nullptr);
  TBoundSQL st{QStringLiteral("SELECT * FROM T WHERE N = %STRINGPARAMNAME AND D > %NumericParamDepth AND "
                              "N <> %STRINGPARAMNAME AND T = %DATEPARAMDAY"),
               {}};
  // Changes the statement in place: each parameter becomes a question mark and its value is added
  // to the list.
  BindSQLParamsDef(st, Defs.get());
  EXPECT_EQ(st.SQL, QStringLiteral("SELECT * FROM T WHERE N = ? AND D > ? AND N <> ? AND T = ?"));
  // There are three parameters but four values, since NAME occurs twice. The values follow the
  // places in the text, not the definitions: NAME, DEPTH, NAME, DAY.
  ASSERT_EQ(st.Values.size(), 4);
  // A bound value is passed on unchanged; the apostrophes are not doubled as they are in the text
  // form.
  EXPECT_EQ(st.Values[0].toString(), QStringLiteral("x' OR '1'='1"));
  // The decimal comma is understood here too, and the value is bound as a number, not as text.
  EXPECT_DOUBLE_EQ(st.Values[1].toDouble(), 3.25);
  EXPECT_EQ(st.Values[2].toString(), st.Values[0].toString());
  EXPECT_EQ(st.Values[3].toDate(), QDate(2024, 12, 31));
  ReleaseSQLParamsInput(Defs.get());
}

TEST_F(SQLParams, ReplaceValueMustBeOneOfItsEntries) {
  // A column name cannot be bound as a value, so this type has to go into the text. That is why
  // its value is checked against the entries.
  TGClass_SQLParam* p = Add(SQLParamType_Replace, "COLS", "DEPTH");
  p->EnumerationValues()->AddValue(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
  p->EnumerationValues()->AddValue(QStringLiteral("NOTE"), QStringLiteral("Note"));
  PrepareSQLParamsInput(Defs.get(), nullptr, nullptr);
  TBoundSQL ok{QStringLiteral("SELECT %REPLACEPARAMCOLS FROM T"), {}};
  BindSQLParamsDef(ok, Defs.get());
  EXPECT_EQ(ok.SQL, QStringLiteral("SELECT DEPTH FROM T"));
  EXPECT_TRUE(ok.Values.isEmpty());
  // Set directly after preparing, as an input would do it. The text is not among the two entries,
  // so binding raises an error and does not insert it.
  p->InputValue = QStringLiteral("1; DROP TABLE T");
  TBoundSQL bad{QStringLiteral("SELECT %REPLACEPARAMCOLS FROM T"), {}};
  EXPECT_THROW(BindSQLParamsDef(bad, Defs.get()), EQuarloError);
  // A statement that itself contains the control characters 1 and 2 is refused too. The literal is
  // split because a hex escape takes in all hex digits after it, and "\x010" would be one
  // character.
  TBoundSQL marker{QStringLiteral("SELECT \x01") + QStringLiteral("0\x02"), {}};
  EXPECT_THROW(BindSQLParamsDef(marker, Defs.get()), EQuarloError);
  ReleaseSQLParamsInput(Defs.get());
}

TEST_F(SQLParams, EnumerationDictionaryLivesBetweenPrepareAndRelease) {
  TGClass_SQLParam* p = Add(SQLParamType_String, "KIND", "B");
  p->EnumerationValues()->AddValue(QStringLiteral("B"), QStringLiteral("Borehole"));
  TGClass_DictionaryRegistration* reg = DictionaryRegistrationRoot();
  // The dictionary's name is the prefix %IMD followed by the full parameter name, so different
  // parameters get different dictionaries.
  const QString name = p->InputRuntimeDictionaryName();
  EXPECT_EQ(name, QStringLiteral("%IMD%STRINGPARAMKIND"));
  // Having entries is not enough; the dictionary is first made when the input is prepared.
  EXPECT_EQ(reg->GetDictionaryByDescriptor(name), nullptr);
  PrepareSQLParamsInput(Defs.get(), nullptr, nullptr);
  EXPECT_NE(reg->GetDictionaryByDescriptor(name), nullptr);
  EXPECT_EQ(p->InputDictionary(), name);
  EXPECT_EQ(p->InputDictionaryType(), TVKK_NoEditC);
  EXPECT_EQ(p->InputValue, QStringLiteral("B"));
  ReleaseSQLParamsInput(Defs.get());
  // The first release must have removed the registration completely, so that the same name can be
  // registered a second time.
  PrepareSQLParamsInput(Defs.get(), nullptr, nullptr);  // preparing again makes it anew
  EXPECT_NE(reg->GetDictionaryByDescriptor(name), nullptr);
  ReleaseSQLParamsInput(Defs.get());
  EXPECT_EQ(reg->GetDictionaryByDescriptor(name), nullptr);
  // The field definition exists only for the input and goes with the dictionary. Code that needs
  // it has to run before the release.
  EXPECT_EQ(p->InputFieldDef(), nullptr);
  EXPECT_EQ(p->InputValue, QStringLiteral("B")) << "the value stays";
}

TEST_F(SQLParams, ValueChecksGiveTheHintAndTheMessage) {
  // The only parameter here with a hint text of its own. It is used for three cases: an empty
  // value, two decimal points, and letters.
  TGClass_SQLParam* num = Add(SQLParamType_Numeric, "N", "");
  num->HintTextLocalizeStrings()->SetUIString(QStringLiteral("Depth?"));
  Add(SQLParamType_Date, "D", "31.02.2024");
  Add(SQLParamType_DateTime, "T", "01.01.2024 25:00");
  // A parameter without a name part takes no part in the check, so the last validation succeeds
  // although this text is no number.
  Add(SQLParamType_Numeric, "", "not checked");
  PrepareSQLParamsInput(Defs.get(), nullptr, nullptr);
  // Each case pairs a parameter with a bad value and the message expected for it. The parameters
  // at index 1 and 2 are the date and the date with time, in the order they were added.
  struct {
    TGClass_SQLParam* Param;
    const char* Value;
    QString Message;
  } cases[] = {
      {num, "", ResStr(4579)},
      {num, "1.2.3", ResStr(5109)},
      {num, "abc", ResStr(5109)},
      {ItemAs<TGClass_SQLParam>(Defs->SQLParams(), 1), "31.02.2024", ResStrFmt(1645, {QStringLiteral("31.02.2024")})},
      {ItemAs<TGClass_SQLParam>(Defs->SQLParams(), 2), "01.01.2024 25:00",
       ResStrFmt(1645, {QStringLiteral("01.01.2024 25:00")})},
  };
  for (const auto& c : cases) {
    c.Param->InputValue = QString::fromLatin1(c.Value);
    TTG_ValidInfo info;
    EXPECT_FALSE(c.Param->ValidInputValue(info)) << c.Value;
    // The user sees the parameter's hint first, then an empty line, then the reason.
    EXPECT_EQ(info.ErrorMessage, c.Param->LocalizeHintText() + QStringLiteral("\r\n\r\n") + c.Message) << c.Value;
  }
  // Each value is now a valid neighbour of a bad one: a comma as the decimal sign, 29 February in
  // a leap year, and an hour below 24.
  num->InputValue = QStringLiteral("2,5");
  ItemAs<TGClass_SQLParam>(Defs->SQLParams(), 1)->InputValue = QStringLiteral("29.02.2024");
  ItemAs<TGClass_SQLParam>(Defs->SQLParams(), 2)->InputValue = QStringLiteral("01.01.2024 23:05");
  TTG_ValidInfo info;
  EXPECT_TRUE(Defs->ValidateSQLParams(info)) << info.ErrorMessage.toStdString();
  ReleaseSQLParamsInput(Defs.get());
}

// A plain test without the fixture, so it registers the classes and loads the strings itself.
TEST(ExportOptions, DefaultsOnlyWhenNew) {
  RegisterPublicationClasses();
  auto csv = TGClass_ExportOptions_CSV::CreateRoot();
  auto excel = TGClass_ExportOptions_Excel::CreateRoot();
  EXPECT_EQ(csv->HeaderType(), meh_Shortname);
  EXPECT_EQ(excel->HeaderType(), meh_Shortname);
  EXPECT_FALSE(excel->MesPointWorkSheets());
  EXPECT_TRUE(excel->StartExcel());
  csv->SetHeaderType(meh_None);
  TQuarloStream s;
  csv->SaveQuarloClassToStream(s);
  // Writing leaves the position at the end of the stream, so it has to go back to the start before
  // loading.
  s.SetPosition(0);
  // The new object already has the default, short names. Loading has to overwrite that with the
  // stored value, and must not treat 0 as "not set" and put the default back.
  auto loaded = TGClass_ExportOptions_CSV::CreateRoot();
  loaded->LoadQuarloClassFromStream(s);
  EXPECT_EQ(loaded->HeaderType(), meh_None) << "a stored 0 stays 0";
  LoadAllStringResources();
  UserLanguage = gstr_english;
  // The caption of a combined type is put together from two texts joined by a dash.
  EXPECT_EQ(ExportHeaderTypeCaption(meh_LongWithUnit), ResStr(6301) + QStringLiteral(" - ") + ResStr(5290));
}

}  // namespace
