// The formula language: operators and priorities, functions, literals, build and calculation
// errors with their texts, the arithmetic faults, the limits of length and depth, the
// front-end routines and the "%CALC" macros, each table run under an English and a German
// format-settings value.
#include <gtest/gtest.h>

#include <functional>

#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/SysErrors.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/Quarlo_FormelTree.h"

namespace {

class FormelTree : public ::testing::Test {
 protected:
  // UserLanguage is global and two tests change it, so it is set back to English before each test.
  // The tree is new each time, which also drops functions added by another test.
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Tree = TQuarlo_FormelTree::CreateRoot();
  }
  TQuarloPtr<TQuarlo_FormelTree> Tree;
};

// One run of a case table; the name serves only to tell the runs apart in a failure message.
struct TLocale {
  const char* Name;
  TFormatSettings Settings;
};
const TLocale kLocales[] = {{"English", TFormatSettings::English()}, {"German", TFormatSettings::German()}};

// The result of a calculated tree as one text: a number in the stored form, a text in
// quotes, a truth value as true/false.
QString ResultOf(const TQuarlo_FormelTree& t) {
  // Only the result that belongs to the expression type is read. Numbers are written with a dot
  // under any format settings, so one expected text serves both runs.
  switch (t.ExpressionType()) {
    case NumType: return FloatToStrDot(t.ResultVal());
    // The quotes keep a text result apart from a number: concat could give '7' where a sum gives
    // 7.
    case StringType: return u'\'' + t.ResultString() + u'\'';
    case BoolType: return t.ResultBool() ? QStringLiteral("true") : QStringLiteral("false");
  }
  return {};
}

QString Repeat(const char* part, int n) {
  QString s;
  for (int i = 0; i < n; ++i) s += QString::fromLatin1(part);
  return s;
}

// A parser that renames operators, as a derived language does; the priorities stay.
class TRenamedFormelTree : public TQuarlo_FormelTree {
  QUARLO_CLASS(TRenamedFormelTree, TQuarlo_FormelTree)
 public:
  void SetOpNames() override {
    // The base fills in all names first, so operators not renamed here, such as "^" and "<", keep
    // theirs. Without this call they would have no name to be found by.
    TQuarlo_FormelTree::SetOpNames();
    OpName[opPlus] = QStringLiteral("&");
    OpName[opTimes] = QStringLiteral("mal");
    OpName[opAnd] = QStringLiteral("und");
  }

 protected:
  TRenamedFormelTree() = default;
};

}  // namespace

TEST_F(FormelTree, ExpressionsOfTheLanguage) {
  // Splitting at the rightmost of equal operators makes them group to the left: "2^3^2" is (2^3)^2
  // = 64 and "10-4-3" is 3. Values pass between nodes as text with 15 digits, so 1/3 becomes
  // 0.333333333333333 and times 3 gives 0.999999999999999, not 1.
  const struct Case {
    const char* Expression;
    // The build errors used here are 1 for a wrong operand count, 2 for a wrong operand type, 3
    // and 4 for the same two faults in a function call, and 5 for a syntax error; 0 means built.
    qint32 BuildError;
    const char* Result;  // when built: the result as ResultOf writes it
    // 1 stands for division by zero, 7 for a logarithm and 8 for a square root outside its range.
    // Such an error does not stop the calculation: the faulty step gives 0 and the rest goes on,
    // so "(1/0)+1" has the result 1 and the error 1.
    qint32 CalcError = 0;
  } cases[] = {
      // Priorities: of equal ones the rightmost splits first.
      {"1+2*3", 0, "7"},
      {"(1+2)*3", 0, "9"},
      {"10-4-3", 0, "3"},
      {"2^3^2", 0, "64"},
      {"-3+5", 0, "2"},
      {"8/4/2", 0, "1"},
      {"2*(-3)", 0, "-6"},
      {"2*-3", 5, nullptr},  // the "-" splits first and leaves "2*"
      {"1E5", 0, "100000"},
      {"1E-5", 5, nullptr},  // the "-" splits the literal
      {"1/3*3", 0, "0.999999999999999"},  // every value is a text of 15 digits
      {"0.1+0.2", 0, "0.3"},
      {"1.5+1", 0, "2.5"},
      {"1,5+1", 0, "2.5"},  // a decimal comma reads as the decimal separator
      {"((((1))))", 0, "1"},
      {"( 1 + 2) * 3", 0, "9"},
      // Comparisons and truth values.
      {"1<2 and 2<3", 0, "true"},
      {"1<2 AND 3<2", 0, "false"},
      {"not(1=2)", 0, "true"},
      {"not 1=2", 0, "true"},
      {"not 1", 2, nullptr},
      {"2<=2", 0, "true"},
      {"3>=4", 0, "false"},
      {"1<>2", 0, "true"},
      {"2>1 or 1>2", 0, "true"},
      {"(1=1)=(2=2)", 0, "true"},
      {"'abc'='abc'", 0, "true"},
      {"'a'<'b'", 0, "true"},
      {"'a'<'ab'", 0, "true"},
      {"'B'<'a'", 0, "true"},  // code unit order, case counts
      {"'a'=1", 2, nullptr},
      {"'a'+1", 2, nullptr},
      {"1=1 or 1/0=1", 0, "true", 1},  // both operands are calculated
      // Functions.
      {"max(1.50|1)", 0, "1.5"},
      {"min(2|2)", 0, "2"},
      {"MAX(1|2)", 0, "2"},
      {"Max(3|1)+1", 0, "4"},
      {"xmax(1|2)", 5, nullptr},  // the letter before the name hides the function
      {"max(1)", 3, nullptr},
      {"max(1|2|3)", 3, nullptr},
      {"max(1||2)", 3, nullptr},
      {"max('a'|1)", 4, nullptr},
      {"not(max('a'|1))", 2, nullptr},  // the operator's rule replaces the function's error
      {"max((1|2))", 0, "2"},
      {"concat('ab'|'cd')", 0, "'abcd'"},
      {"concat('a|b'|'c')", 0, "'a|bc'"},
      {"concat('1/2'|'x')", 0, "'1/2x'"},
      {"concat('(a)'|')')", 0, "'(a))'"},
      {"reverse('abc')", 0, "'cba'"},
      {"concat(1|'a')", 4, nullptr},
      {"abs(-2.5)", 0, "2.5"},
      {"round(2.5)", 0, "2"},
      {"round(3.5)", 0, "4"},
      {"round(-2.5)", 0, "-2"},
      {"sqr(3)", 0, "9"},
      {"sqrt(16)", 0, "4"},
      {"log(1000)", 0, "3"},
      {"ln(1)", 0, "0"},
      {"exp(0)", 0, "1"},
      {"exp(-1000)", 0, "0"},
      {"sin(0)+cos(0)", 0, "1"},
      {"arctan(1)*4", 0, "3.14159265358979"},
      {"2^sqrt(4)", 0, "4"},  // the operator takes the function as its operand
      {"sqrt(4)^2", 0, "4"},
      {"1 max(1|2)", 5, nullptr},  // text before a call is no operand
      {"ln(0)", 0, "0", 7},
      {"log(-1)", 0, "0", 7},
      {"sqrt(-4)", 0, "0", 8},
      {"1/0", 0, "0", 1},
      {"(1/0)+1", 0, "1", 1},
      // Leaves.
      {"", 0, "0"},
      {" ", 5, nullptr},
      {"'", 5, nullptr},
      {"abc", 5, nullptr},
      {"1+", 5, nullptr},
      {"+1", 5, nullptr},
      {"1E400", 5, nullptr},
      {"'a'b'", 5, nullptr},
      {"1 not 2", 1, nullptr},
  };
  for (const TLocale& l : kLocales) {
    // The settings are global. The same expected results hold for both runs, so neither parsing
    // nor the passing of values as text may depend on the decimal separator.
    SetFormatSettings(l.Settings);
    for (const Case& c : cases) {
      const QString what = QString::fromLatin1(c.Expression) + u' ' + QString::fromLatin1(l.Name);
      // The same tree takes all cases in turn, so an error or result left over from the previous
      // expression would show up here.
      Tree->SetExpression(QString::fromLatin1(c.Expression));
      EXPECT_EQ(Tree->BuildError(), c.BuildError) << qPrintable(what);
      EXPECT_EQ(Tree->BuildErrorText(), FormulaErrorText(FormulaBuildErrorMessage(c.BuildError))) << qPrintable(what);
      // A failed build leaves no result to compare, and its error text has already been checked.
      if (c.BuildError != 0) continue;
      Tree->Calculate();
      EXPECT_EQ(ResultOf(*Tree), QString::fromLatin1(c.Result)) << qPrintable(what);
      EXPECT_EQ(Tree->CalcError(), c.CalcError) << qPrintable(what);
      EXPECT_EQ(Tree->CalcErrorText(), FormulaErrorText(FormulaCalcErrorMessage(c.CalcError))) << qPrintable(what);
    }
  }
}

TEST_F(FormelTree, ArithmeticFaultsRaiseAndTheFrontEndsAnswerFalse) {
  const struct Case {
    const char* Expression;
    // EXPECT_THROW needs the exception type when the test is compiled, so the row holds a small
    // function and not a value.
    std::function<void(TQuarlo_FormelTree&)> Raises;
  } cases[] = {
      {"exp(1000)", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EOverflow); }},
      {"arcsin(2)", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EInvalidOp); }},
      {"arccos(-2)", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EInvalidOp); }},
      {"1E308*10", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EOverflow); }},
      {"sqr(1E200)", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EOverflow); }},
      {"(0-8)^(1/3)", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EInvalidOp); }},
      {"0^(0-1)", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EZeroDivide); }},
      {"cotan(0)", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EZeroDivide); }},
      {"cosecant(0)", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EZeroDivide); }},
      {"round(1E300)", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EInvalidOp); }},
      // 1.7976931348623157E308 is written with 15 digits as 1.79769313486232E308, beyond a double.
      {"1.7976931348623157E308*1+0", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EOverflow); }},
      {"exp(1000)>1 and 1=1", [](TQuarlo_FormelTree& t) { EXPECT_THROW(t.Calculate(), EOverflow); }},
  };
  for (const TLocale& l : kLocales) {
    SetFormatSettings(l.Settings);
    for (const Case& c : cases) {
      const QString expression = QString::fromLatin1(c.Expression);
      Tree->SetExpression(expression);
      // These expressions are well formed; the fault appears only while calculating. The ASSERT
      // stops the test if that no longer holds, because the checks below would then pass for the
      // wrong reason.
      ASSERT_EQ(Tree->BuildError(), 0) << c.Expression;
      // Unlike 1/0 or ln(0), which are recorded in CalcError, these faults leave Calculate as
      // exceptions. "1E308*10" would be 1E309, beyond a double, and "0^(0-1)" divides by zero
      // inside the power.
      c.Raises(*Tree);
      // The 5 shows that the front end overwrites the value with 0 on failure and does not leave
      // the caller's number standing.
      double v = 5;
      EXPECT_FALSE(CalculateFormelValue(expression, v)) << c.Expression;
      EXPECT_EQ(v, 0);
      QString error;
      EXPECT_FALSE(CalculateFormelValueMsg(expression, v, error)) << c.Expression;
      EXPECT_FALSE(error.isEmpty()) << c.Expression;
    }
  }
  QString error;
  double v = 0;
  EXPECT_FALSE(CalculateFormelValueMsg(QStringLiteral("exp(1000)"), v, error));
  // For a raised fault the front end passes on the exception's own message, not one of the tree's
  // error texts.
  EXPECT_EQ(error, EOverflow().Message());
  // The condition lets an arithmetic error pass even with an error option.
  EXPECT_THROW(CalculateFormelCondition(QStringLiteral("exp(1000)>1 [OnError:Result=true]")), EOverflow);
}

// The tree's build and calculation error texts are the German ones whatever the user's language.
TEST_F(FormelTree, ErrorTextsAreTheGermanOnesInEveryLanguage) {
  const struct {
    const char* Expression;
    const char* BuildText;
    // Null where the expression does not build, since there is no calculation to report on.
    const char* CalcText;
  } cases[] = {
      {"1+1", "kein Fehler", "kein Berechnungsfehler"},
      {"1 not 2", "falsche Argumentzahl bei Operator", nullptr},
      {"'a'+1", "falscher Typ bei Operator", nullptr},
      {"max(1)", "falsche Argumentzahl bei Funktion", nullptr},
      {"max('a'|1)", "falscher Typ bei Funktion", nullptr},
      {"2*-3", "Syntax-Fehler", nullptr},
      {"1/0", "kein Fehler", "Division durch Null"},
      {"ln(0)", "kein Fehler", "benutzerdefinierter Fehler"},
      {"sqrt(-1)", "kein Fehler", "benutzerdefinierter Fehler"},
  };
  // Three languages are tried on the same tree, so a text looked up by UserLanguage would differ
  // in at least one of them.
  for (TResourceLanguage language : {gstr_english, gstr_german, gstr_turkish}) {
    UserLanguage = language;
    Tree->SetExpression(QStringLiteral("1+1"));
    // The text is available before Calculate has run, because a new expression starts with
    // calculation error 0.
    EXPECT_EQ(Tree->CalcErrorText(), QStringLiteral("kein Berechnungsfehler")) << int(language);
    for (const auto& c : cases) {
      Tree->SetExpression(QString::fromLatin1(c.Expression));
      EXPECT_EQ(Tree->BuildErrorText(), QString::fromUtf8(c.BuildText)) << c.Expression << ' ' << int(language);
      if (!c.CalcText) continue;
      Tree->Calculate();
      // ln(0) and sqrt(-1) have different error numbers but share one text here; the wording for
      // each case comes from CalculateFormelValueMsg.
      EXPECT_EQ(Tree->CalcErrorText(), QString::fromUtf8(c.CalcText)) << c.Expression << ' ' << int(language);
    }
    // Numbers outside the known range, on either side, map to a text for an unknown error.
    EXPECT_EQ(FormulaErrorText(FormulaBuildErrorMessage(99)), QStringLiteral("unbekannter Fehler"));
    EXPECT_EQ(FormulaErrorText(FormulaBuildErrorMessage(-1)), QStringLiteral("unbekannter Fehler"));
  }
}

TEST_F(FormelTree, TheTreeHoldsOperatorsFunctionsAndLiterals) {
  Tree->SetExpression(QStringLiteral("( 1 + 2) * max(3|4)"));
  // The blank after "(" and the one after ")" are dropped, while those around "+" and after "*"
  // stay. Code that compares expressions must use this stored form and not the text it passed in.
  EXPECT_EQ(Tree->Expression(), QStringLiteral("(1 + 2)* max(3|4)"));  // blanks after brackets go
  ASSERT_EQ(Tree->BuildError(), 0);
  TGClass_QuarloTreeNode* root = Tree->RootNode();
  ASSERT_NE(root, nullptr);
  // The top level holds a single node, the operator that splits last in evaluation; its operands
  // hang below it.
  EXPECT_EQ(Tree->Items()->Count(), 1);
  EXPECT_EQ(root->Text(), QStringLiteral("*"));
  ASSERT_EQ(root->Items()->Count(), 2);
  TGClass_QuarloTreeNode* plus = root->Items()->Node(0);
  TGClass_QuarloTreeNode* max = root->Items()->Node(1);
  EXPECT_EQ(plus->Text(), QStringLiteral("+"));
  EXPECT_EQ(max->Text(), QStringLiteral("max"));
  ASSERT_EQ(plus->Items()->Count(), 2);
  // The operand is stored without the blank that followed it in the expression.
  EXPECT_EQ(plus->Items()->Node(0)->Text(), QStringLiteral("1"));
  EXPECT_EQ(plus->Items()->Node(1)->Text(), QStringLiteral("2"));
  ASSERT_EQ(max->Items()->Count(), 2);
  EXPECT_EQ(max->Items()->Node(1)->Text(), QStringLiteral("4"));
  // The type is known once the tree is built, before any calculation.
  EXPECT_EQ(Tree->ExpressionType(), NumType);

  // Negation has one operand; "not" has only its right one.
  Tree->SetExpression(QStringLiteral("-2"));
  // The root is fetched again after each SetExpression, since the nodes of the previous expression
  // cannot be relied on.
  ASSERT_EQ(Tree->RootNode()->Items()->Count(), 1);
  Tree->SetExpression(QStringLiteral("not(1=1)"));
  EXPECT_EQ(Tree->ExpressionType(), BoolType);
  ASSERT_EQ(Tree->RootNode()->Items()->Count(), 1);
  // The brackets leave no node of their own: the comparison is the direct child of "not".
  EXPECT_EQ(Tree->RootNode()->Items()->Node(0)->Text(), QStringLiteral("="));

  // Results and the calculation error reset with each expression; Calculate repeats.
  Tree->SetExpression(QStringLiteral("1/0"));
  Tree->Calculate();
  EXPECT_EQ(Tree->CalcError(), 1);
  Tree->SetExpression(QStringLiteral("concat('a'|'b')"));
  EXPECT_EQ(Tree->CalcError(), 0);
  Tree->Calculate();
  // The second run must start afresh; results that piled up would give "abab".
  Tree->Calculate();
  EXPECT_EQ(Tree->ResultString(), QStringLiteral("ab"));
  EXPECT_EQ(Tree->ExpressionType(), StringType);
  Tree->SetExpression(QStringLiteral("2"));
  EXPECT_EQ(Tree->ResultString(), QString());
  // Setting an expression clears the results but does not calculate, so the value stays 0 until
  // Calculate makes it 2.
  EXPECT_EQ(Tree->ResultVal(), 0);
  Tree->Calculate();
  EXPECT_EQ(Tree->ResultVal(), 2);
  // An empty expression builds nothing and keeps the type.
  Tree->SetExpression(QString());
  EXPECT_EQ(Tree->Items()->Count(), 0);
  EXPECT_EQ(Tree->ExpressionType(), NumType);
  // Calculating without any node is allowed and gives 0.
  Tree->Calculate();
  EXPECT_EQ(Tree->ResultVal(), 0);
}

TEST_F(FormelTree, FunctionListAndAddFunction) {
  // An entry is a name, a blank and type letters: the first letter is the result, the others are
  // the arguments, with z for a number, s for a text and b for a truth value. "max zzz" thus takes
  // two numbers and gives one.
  ASSERT_EQ(Tree->FunctionList->Count(), 20);
  EXPECT_EQ(Tree->FunctionList->Strings(0), QStringLiteral("max zzz"));
  EXPECT_EQ(Tree->FunctionList->Strings(18), QStringLiteral("concat sss"));
  EXPECT_EQ(Tree->FunctionList->Strings(19), QStringLiteral("reverse ss"));
  EXPECT_EQ(TQuarlo_FormelTree::GetFunctionName(QStringLiteral("concat sss")), QStringLiteral("concat"));
  // The count is the number of type letters less the one for the result: "sss" has 2 arguments,
  // "z" has none.
  EXPECT_EQ(TQuarlo_FormelTree::GetFunctionArgCount(QStringLiteral("concat sss")), 2);
  EXPECT_EQ(TQuarlo_FormelTree::GetFunctionArgCount(QStringLiteral("pi z")), 0);
  EXPECT_EQ(TQuarlo_FormelTree::GetFunctionResultType(QStringLiteral("is bzs")), BoolType);
  EXPECT_EQ(TQuarlo_FormelTree::GetFunctionArgType(QStringLiteral("is bzs"), 0), NumType);
  // Argument 1 is the third letter, because the result letter comes first and arguments count from
  // 0.
  EXPECT_EQ(TQuarlo_FormelTree::GetFunctionArgType(QStringLiteral("is bzs"), 1), StringType);
  // Reading is lenient, and an unknown letter is taken as a number. AddFunction is strict and
  // refuses the same letter.
  EXPECT_EQ(TQuarlo_FormelTree::GetFunctionArgType(QStringLiteral("is bzx"), 1), NumType);

  const struct {
    const char* Name;
    const char* Types;
    // A name needs at least one character and may hold plain letters only, so digits, "_" and the
    // umlaut below are refused. The types need at least the result letter, in lower case.
    bool Added;
  } adds[] = {{"twice", "zz", true}, {"twice", "zz", true}, {"", "z", false},    {"f", "", false},
              {"f1", "z", false},    {"f_g", "z", false},   {"f", "zx", false},  {"f", "Z", false},
              {"greet", "ss", true}, {"pi", "z", true},     {"Big", "zz", true}, {"same", "bzz", true}};
  for (const auto& a : adds)
    EXPECT_EQ(Tree->AddFunction(QString::fromLatin1(a.Name), QString::fromLatin1(a.Types)), a.Added) << a.Name;
  EXPECT_FALSE(Tree->AddFunction(QString::fromUtf8("gr\u00fc\u00df"), QStringLiteral("z")));
  // Six additions were accepted on top of the 20 built-in functions. The repeated "twice" counts
  // as well, since a duplicate is not filtered out.
  EXPECT_EQ(Tree->FunctionList->Count(), 26);
  EXPECT_EQ(Tree->FunctionList->Strings(20), QStringLiteral("twice zz"));

  // Declared functions without a calculation of their own give the empty text.
  const struct {
    // The empty text of such a function reads as 0, as '' or as false, depending on its result
    // type, so "twice(2)+1" is 1. "Big" was accepted above, yet neither spelling of the call finds
    // it; a callable name has to be in lower case. A function without arguments works with or
    // without brackets.
    const char* Expression;
    qint32 BuildError;
    const char* Result;
  } cases[] = {{"twice(2)+1", 0, "1"},    {"greet('x')", 0, "''"},    {"pi", 0, "0"},
               {"pi()", 0, "0"},          {"pi(1)", 3, nullptr},      {"same(1|2)", 0, "false"},
               {"Big(1)", 5, nullptr},    {"big(1)", 5, nullptr},     {"twice('a')", 4, nullptr}};
  for (const auto& c : cases) {
    Tree->SetExpression(QString::fromLatin1(c.Expression));
    EXPECT_EQ(Tree->BuildError(), c.BuildError) << c.Expression;
    if (c.BuildError != 0) continue;
    Tree->Calculate();
    EXPECT_EQ(ResultOf(*Tree), QString::fromLatin1(c.Result)) << c.Expression;
  }
  // Setting up the functions again drops the added ones and does not append the built-in ones a
  // second time.
  Tree->InitSpezFunctions();
  EXPECT_EQ(Tree->FunctionList->Count(), 20);
}

TEST_F(FormelTree, ADerivedLanguageRenamesOperators) {
  auto tree = TRenamedFormelTree::CreateRoot();
  // The new names are there right after CreateRoot, so SetOpNames runs on the finished object; a
  // virtual call from the base constructor would not reach the override.
  EXPECT_EQ(tree->OpName[TQuarlo_FormelTree::opPlus], QStringLiteral("&"));
  // Renaming replaces a name: "+" is no operator any more and "1+2" ends in a syntax error. Word
  // operators match in any case and need no blanks, as in "1mal2". "&" still binds more weakly
  // than "mal", so "1&2 mal 3" is 7.
  const struct {
    const char* Expression;
    qint32 BuildError;
    const char* Result;
  } cases[] = {{"1&2 mal 3", 0, "7"}, {"(1&2)mal 3", 0, "9"}, {"1<2 UND 2<3", 0, "true"},
               {"1+2", 5, nullptr},   {"1mal2", 0, "2"},      {"2^3^2", 0, "64"}};
  for (const auto& c : cases) {
    tree->SetExpression(QString::fromLatin1(c.Expression));
    EXPECT_EQ(tree->BuildError(), c.BuildError) << c.Expression;
    if (c.BuildError != 0) continue;
    tree->Calculate();
    EXPECT_EQ(ResultOf(*tree), QString::fromLatin1(c.Result)) << c.Expression;
  }
}

TEST_F(FormelTree, LongAndDeepExpressionsEndInABuildError) {
  // Error 6 stands for both limits, length and depth. A chain of equal operators grows one level
  // per operator, so 400 additions fit into 512 levels and 600 do not. The length is checked
  // before the syntax: 20000 open brackets are a syntax error, 40000 are too long.
  const struct Case {
    QString Expression;
    qint32 BuildError;
    // Null with build error 0 marks the text of exactly the longest allowed length, two quotes
    // included. Only its build is checked.
    const char* Result;
  } cases[] = {
      {Repeat("(", 10000) + u'1' + Repeat(")", 10000), 0, "1"},  // brackets alone add no level
      {u'1' + Repeat("+1", 400), 0, "401"},
      {u'1' + Repeat("+1", 600), 6, nullptr},
      // 511 negations and the literal: 512 levels.
      {Repeat("-(", 511) + u'1' + Repeat(")", 511), 0, "-1"},
      {Repeat("-(", 512) + u'1' + Repeat(")", 512), 6, nullptr},
      {Repeat("not(", 300) + QStringLiteral("1=1") + Repeat(")", 300), 0, "true"},
      {Repeat("max(1|", 520) + u'1' + Repeat(")", 520), 6, nullptr},
      {u'\'' + QString(TQuarlo_FormelTree::MaxExpressionLength - 2, u'a') + u'\'', 0, nullptr},
      {u'\'' + QString(TQuarlo_FormelTree::MaxExpressionLength - 1, u'a') + u'\'', 6, nullptr},
      {Repeat("1+", 20000) + u'1', 6, nullptr},
      {Repeat("(", 20000), 5, nullptr},
      {Repeat("(", 40000), 6, nullptr},
  };
  for (const Case& c : cases) {
    Tree->SetExpression(c.Expression);
    // The message shows the first 20 characters, as some of these expressions run to tens of
    // thousands.
    EXPECT_EQ(Tree->BuildError(), c.BuildError) << qPrintable(c.Expression.left(20));
    if (c.BuildError != 0 || !c.Result) continue;
    Tree->Calculate();
    EXPECT_EQ(ResultOf(*Tree), QString::fromLatin1(c.Result)) << qPrintable(c.Expression.left(20));
  }
  Tree->SetExpression(u'1' + Repeat("+1", 600));
  EXPECT_EQ(Tree->BuildErrorText(), QStringLiteral("Der Ausdruck ist zu lang oder zu tief verschachtelt"));
}

TEST_F(FormelTree, FrontEndRoutines) {
  for (const TLocale& l : kLocales) {
    SetFormatSettings(l.Settings);
    // For ln(0) and sqrt(-4) the message names the actual fault, while the tree's own error text
    // is the same general one for both.
    const struct {
      const char* Expression;
      bool Answer;
      double Value;
      const char* Error;  // CalculateFormelValueMsg; nullptr: none
    } values[] = {
        {"1+2*3", true, 7, nullptr},
        {"1/3*3", true, 0.999999999999999, nullptr},
        {"", true, 0, nullptr},
        {"'a'", true, 0, nullptr},  // a text or truth value answers 0
        {"1=1", true, 0, nullptr},
        {"1/0", false, 0, "Division durch Null"},
        {"2*-3", false, 0, "Syntax-Fehler"},
        {"ln(0)", false, 0, "Natural log is only defined for positve numbers"},
        {"sqrt(-4)", false, 0, "Square roots are only definable for positve numbers"},
        {"arcsin(2)", false, 0, "Invalid floating point operation"},
    };
    for (const auto& c : values) {
      // The -1 shows that the value is written in every case. Since 0 can be a real result, a text
      // or a failure, a caller must look at the return value to tell whether the calculation
      // worked.
      double v = -1;
      EXPECT_EQ(CalculateFormelValue(QString::fromLatin1(c.Expression), v), c.Answer) << c.Expression;
      EXPECT_EQ(v, c.Value) << c.Expression;
      // The old text must be gone after a success, so an empty message means no error.
      QString error = QStringLiteral("old");
      v = -1;
      EXPECT_EQ(CalculateFormelValueMsg(QString::fromLatin1(c.Expression), v, error), c.Answer) << c.Expression;
      EXPECT_EQ(v, c.Value) << c.Expression;
      EXPECT_EQ(error, c.Error ? QString::fromLatin1(c.Error) : QString()) << c.Expression << ' ' << l.Name;
    }
  }
}

TEST_F(FormelTree, ConditionsAndTheirErrorOption) {
  // The option applies only when a build or calculation error occurred, and then replaces the
  // result: "1/0=1" would compare 0 with 1 and be false, but Result=true makes it true. For
  // "'a'<>'b'" without an error, Result=false is ignored. Its spelling ignores case.
  const struct {
    const char* Condition;
    int Answer;  // 0 false, 1 true, -1 raises with Message
    const char* Message = nullptr;
  } cases[] = {
      {"1<2", 1},
      {"1>2", 0},
      {"1+1", 0},  // no truth value
      {"'a'<>'b' [OnError:Result=false]", 1},
      {"1/0=1 [OnError:Result=true]", 1},
      {"1/0=1 [onerror:result=TRUE]", 1},
      {"1/0=1 [OnError:Result=false]", 0},
      {"1/0=1", -1, "Division durch Null"},
      {"1/0=1 [other]", -1, "Division durch Null"},
      {"2*-3=1 [OnError:Result=true]", 1},
      {"2*-3=1", -1, "Syntax-Fehler"},
      {"[OnError:Result=true]", 0},  // an empty expression is no error and no truth value
      {"1=1 [x] [OnError:Result=false]", 1},
      {"1/0=1 [[a] OnError:Result=true]", -1, "Division durch Null"},
  };
  for (const TLocale& l : kLocales) {
    SetFormatSettings(l.Settings);
    for (const auto& c : cases) {
      const QString condition = QString::fromLatin1(c.Condition);
      if (c.Answer >= 0) {
        EXPECT_EQ(CalculateFormelCondition(condition), c.Answer == 1) << c.Condition;
        continue;
      }
      try {
        CalculateFormelCondition(condition);
        // Without this line a condition that raises nothing would pass unnoticed, because the
        // check of the message sits in the handler.
        ADD_FAILURE() << c.Condition << " did not raise";
      } catch (const EQuarloError& e) {
        EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message)) << c.Condition;
      }
    }
  }
  UserLanguage = gstr_german;
  try {
    CalculateFormelCondition(QStringLiteral("1/0=1"));
    ADD_FAILURE() << "did not raise";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Division durch Null"));
    // The error number lets a caller recognise the fault without comparing texts. The message is
    // the same as under English.
    EXPECT_EQ(e.QXError(), QX_FormulaDivisionByZero);
  }
}

TEST_F(FormelTree, CalcMacros) {
  for (const TLocale& l : kLocales) {
    SetFormatSettings(l.Settings);
    // The separator is taken from the active settings, so the expected texts follow each run.
    const QString dec = QString(l.Settings.DecimalSeparator);
    // The macro name ignores case, and blanks before and inside the brackets are allowed. A
    // calculation that fails leaves an empty text, while a macro without a closing bracket stays
    // as written. In the nested case the content is "%CALC[1", which fails, so only the last "]"
    // remains. "@2" asks for two decimals, and 2.5 is then written with the local separator even
    // when Local is false.
    const struct {
      const char* Text;
      bool Local;
      QString Expanded;
    } cases[] = {
        {"Depth: %CALC[10+2.5]m", false, QStringLiteral("Depth: 12.5m")},
        {"Depth: %CALC[10+2.5]m", true, QStringLiteral("Depth: 12") + dec + QStringLiteral("5m")},
        {"%calc[1,5*2] and %Calc [ 2*3 ] !", false, QStringLiteral("3 and 6 !")},
        {"a %CALC[1/0]b", false, QStringLiteral("a b")},
        {"a %CALC[]b", false, QStringLiteral("a b")},
        {"a %CALC[1+1", false, QStringLiteral("a %CALC[1+1")},
        {"%CALC[1+1] %CALC[2", false, QStringLiteral("2 %CALC[2")},
        {"%CALC[%CALC[1]]", false, QStringLiteral("]")},  // the first "]" ends the macro
        {"%CALC[1/3]", false, QStringLiteral("0.333333333333333")},
        {"%CALC[10/4@2]", false, QStringLiteral("2") + dec + QStringLiteral("50")},  // the shared formatter
        {"no macro", false, QStringLiteral("no macro")},
    };
    for (const auto& c : cases)
      EXPECT_EQ(ExpandCalcMacros(QString::fromLatin1(c.Text), 1, c.Local), c.Expanded) << c.Text << ' ' << l.Name;
    // The routine for a single macro also accepts doubled brackets and a trailing blank.
    EXPECT_EQ(CalculateCalcMacro(QStringLiteral("%CALC [[ 4*2 ]] "), 1, false), QStringLiteral("8"));
    // The overflow that Calculate raises ends here as an empty text, so expanding a longer text is
    // not broken off by one faulty macro.
    EXPECT_EQ(CalculateCalcMacro(QStringLiteral("%CALC[exp(1000)]"), 1, false), QString());
    EXPECT_EQ(CalculateCalcMacro(QStringLiteral("%CALC"), 1, false), QString());
  }
}
