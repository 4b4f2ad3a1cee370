// The unit expression parser and the normal form of unit expression trees.
#include <gtest/gtest.h>

#include <QHash>
#include <cmath>

#include "base/FormatSettings.h"
#include "dictionaries/Quarlo.UnitExpressions.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// Symbols with their expressions; counts nothing itself (the parser counts look-ups).
class TMapSymbols : public SymbolSource {
 public:
  // Maps a symbol to its expression; an empty expression marks a base unit. Keys are
  // case-sensitive.
  QHash<QString, QString> Map;
  bool IsKnownSymbol(const QString& s) override { return Map.contains(s); }
  bool GetSymbolExpression(const QString& s, QString& e) override {
    // An unknown symbol leaves the caller's expression untouched.
    if (!Map.contains(s)) return false;
    e = Map.value(s);
    return true;
  }
};

class UnitExpressions : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_german;
    // Printed numbers follow the global decimal separator, and the expected texts use the dot.
    // Setting it before each test also undoes the comma that one test below switches to.
    TFormatSettings dot = FormatSettings();
    dot.DecimalSeparator = u'.';
    SetFormatSettings(dot);
    for (const char* base : {"m", "s", "kg", "K", "a", "b", "c", "d"}) Symbols.Map.insert(base, "");
    Symbols.Map.insert("km", "1000*m");
  }
  // Writes into the fixture's shared Protocol, so a test that checks reason, position or look-up
  // count resets it before each parse.
  TNodePtr Parse(const QString& text) { return TNodeBase::Parse(text, Env, Protocol); }
  // The normal form of text, as text.
  QString Normal(const QString& text) {
    // A failed parse becomes a marker text, which makes the comparison in the calling test fail
    // readably instead of dereferencing a null tree.
    TNodePtr tree = Parse(text);
    if (!tree) return QStringLiteral("<no tree>");
    TNodeMathEnv env(&Symbols);
    // Normalising takes ownership of the parsed tree and returns the resulting one, so the input
    // must not be used afterwards. Here symbols are replaced by their expressions, which Parse
    // alone does not do.
    return NormalizeNode(std::move(tree), env, Protocol)->ToString();
  }

  TMapSymbols Symbols;
  // Holds a pointer to Symbols, so entries that a test adds later are seen by the next parse.
  TNodeMathEnv Env{&Symbols};
  TUnitConversionProtocol Protocol;
};

}  // namespace

TEST_F(UnitExpressions, ParsesToTheTreesOfPrecedenceAndLeftAssociation) {
  // All binary operators associate to the left, the power included: "a^b^c" is (a^b)^c.
  // Parentheses shape the tree but leave no node of their own, and "km" stays a symbol, since its
  // expression is not expanded while parsing.
  const struct {
    const char* text;
    const char* tree;
  } cases[] = {
      {"m", "m"},
      {"  m  ", "m"},
      {"(m)", "m"},
      {"1000 * m", "TProduct(1000, m)"},
      {"m^2*s", "TProduct(TPower(m, 2), s)"},
      {"kg*m/s^2", "TDivision(TProduct(kg, m), TPower(s, 2))"},
      {"a+b*c*d", "TSum(a, TProduct(TProduct(b, c), d))"},
      {"a*b+c", "TSum(TProduct(a, b), c)"},
      {"a/b*c", "TProduct(TDivision(a, b), c)"},
      {"a^b^c", "TPower(TPower(a, b), c)"},
      {"a*b*c", "TProduct(TProduct(a, b), c)"},
      {"a+b*c*d+m", "TSum(TSum(a, TProduct(TProduct(b, c), d)), m)"},
      {"(a+b)*c", "TProduct(TSum(a, b), c)"},
      {"MakeAffine(273.15, 1)*K", "TProduct(TAffineFunction(273.15, 1), K)"},
      {"MakeAffine (1,2)", "TAffineFunction(1, 2)"},
      {"2.5E3", "2500"},
      {"km", "km"},
  };
  for (const auto& c : cases) {
    TNodePtr tree = Parse(QString::fromUtf8(c.text));
    ASSERT_TRUE(tree) << c.text << ": " << Protocol.Reason.toStdString();
    EXPECT_EQ(tree->ToString(), QString::fromUtf8(c.tree)) << c.text;
  }
}

TEST_F(UnitExpressions, FailuresGiveTheGermanReasonWithTheTextFromTheFailingStep) {
  // The position counts characters from 1 and marks where the failing step began, with the rest of
  // the text from there. In "m*x" the unknown "x" is at 3, whereas "m*" is reported from 1 because
  // the step as a whole fails.
  const struct {
    const char* text;
    int position;
    const char* rest;
  } cases[] = {
      {"makeaffine(1,2)", 1, "makeaffine(1,2)"},  // function names are case-sensitive
      {"MakeAffine(-273.15,1)", 1, "MakeAffine(-273.15,1)"},  // the outermost step reports
      {"MakeAffine(273.15,1", 1, "MakeAffine(273.15,1"},
      {"m*", 1, "m*"},
      {"m s", 1, "m s"},
      {"(m) s", 1, "(m) s"},
      {"m)", 1, "m)"},
      {"m*x", 3, "x"},
      {"m * -1", 5, "-1"},  // the step after the operator starts past its blanks
      {"   ", 1, "   "},
      {"m,s", 1, "m,s"},
      {"1e", 1, "1e"},
      {"m+", 1, "m+"},
  };
  for (const auto& c : cases) {
    // Without the reset, a reason left by the previous case could satisfy the checks of this one.
    Protocol = {};
    EXPECT_FALSE(Parse(QString::fromUtf8(c.text))) << c.text;
    EXPECT_EQ(Protocol.Reason, QStringLiteral("Literal oder Literal und Operator erwartet, '") +
                                   QString::fromUtf8(c.rest) + QStringLiteral("' erhalten."))
        << c.text;
    EXPECT_EQ(Protocol.Term, QString::fromUtf8(c.text));
    EXPECT_EQ(Protocol.PositionHint, c.position) << c.text;
    EXPECT_EQ(Protocol.Code, Success) << "the parser leaves the code alone";
  }
  Protocol = {};
  EXPECT_FALSE(Parse(QString()));
  EXPECT_TRUE(Protocol.Reason.isEmpty()) << "an empty text gives no tree and no message";
}

TEST_F(UnitExpressions, ASymbolWithDelimitersStandsAloneUnlessItsExpressionIsItsOwnText) {
  // The expression deliberately differs from metres per second. A single unit node therefore
  // proves that the whole text was looked up before being split at the slash.
  Symbols.Map.insert("m/s", "m*s^2");
  TNodePtr tree = Parse(QStringLiteral("m/s"));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->ToString(), QStringLiteral("m/s"));
  EXPECT_TRUE(NodeAs<TUnit>(tree.get()));

  // Replaces the entry under the same key. The comparison of symbol and expression ignores letter
  // case, so "M/S" counts as the symbol's own text and the parser splits it into m and s.
  Symbols.Map.insert("m/s", "M/S");  // the same text in other letter case
  tree = Parse(QStringLiteral("m/s"));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->ToString(), QStringLiteral("TDivision(m, s)"));
}

TEST_F(UnitExpressions, CountsTwoLookupsPerOperandOrOneWhenNoNameOrWholeText) {
  const struct {
    const char* text;
    // The counts pin how much searching a parse does: "m" is settled by one look-up of the whole
    // text, while "m*s" has two operands with two look-ups each, 4 in all.
    int lookups;
  } cases[] = {{"m", 1}, {"m*s", 4}, {"(m)", 2}, {"1000*m", 4}, {"MakeAffine(1,2)", 6}};
  for (const auto& c : cases) {
    Protocol = {};
    ASSERT_TRUE(Parse(QString::fromUtf8(c.text))) << c.text;
    EXPECT_EQ(Protocol.SearchLoopCount, c.lookups) << c.text;
  }
  Symbols.Map.insert("m", "m");  // a base unit whose expression is its own symbol
  Protocol = {};
  ASSERT_TRUE(Parse(QStringLiteral("m")));
  EXPECT_EQ(Protocol.SearchLoopCount, 2) << "the whole text is not taken: its expression is itself";
}

TEST_F(UnitExpressions, NormalFormsReduceQuotientsOfEqualKinds) {
  // Quotients become products with a power of -1, and equal bases then cancel: "(m^2)^3/m^6" has
  // exponents 6-6 = 0 and gives 1, and "m/km" is 1/1000. A sum is not divided term by term, so
  // "(m+m)/m" remains. An affine function turns into a constant with two numeric arguments; one
  // argument or a symbol leaves it as it is.
  const struct {
    const char* text;
    const char* normal;
  } cases[] = {
      {"m/m", "1"},
      {"m/km", "0.001"},
      {"km/m", "1000"},
      {"(m^2)^3/m^6", "1"},
      {"(2*m)^2/m^2", "4"},
      {"2*2", "4"},
      {"MakeAffine(273.15,1)", "x->(x+273.15)"},
      {"MakeAffine(1)", "TAffineFunction(1)"},
      {"MakeAffine(m,1)", "TAffineFunction(m, 1)"},
      {"(m+m)/m", "TProduct(TSum(m, m), TPower(m, -1))"},
      {"m/s", "TProduct(m, TPower(s, -1))"},
      {"1+2", "3"},
      {"2^10", "1024"},
  };
  for (const auto& c : cases) {
    Protocol = {};
    EXPECT_EQ(Normal(QString::fromUtf8(c.text)), QString::fromUtf8(c.normal)) << c.text;
  }
}

TEST_F(UnitExpressions, AffineConstantsInvertComposeScaleAndPrint) {
  TAffineConstant celsius(273.15, 1);
  // The inverse of x+273.15 is x-273.15, so the offset changes its sign and the factor 1 stays.
  celsius.Invert();
  EXPECT_DOUBLE_EQ(celsius.Offset(), -273.15);
  EXPECT_DOUBLE_EQ(celsius.Factor(), 1);

  TAffineConstant toFahrenheit(273.15, 1);
  // Multiplying applies this transformation first and the argument second:
  // ((x+273.15)-255.3722)*1.8. With a first factor of 1 the offsets add up to 17.7778, and 100
  // becomes (100+17.7778)*1.8 = 212.
  toFahrenheit.Multiply(TAffineConstant(-255.37222222222223, 1.8));
  EXPECT_NEAR(toFahrenheit.Offset(), 17.7777777778, 1e-9);
  EXPECT_DOUBLE_EQ(toFahrenheit.Factor(), 1.8);
  EXPECT_NEAR(toFahrenheit.Transform(100), 212, 1e-9);

  TAffineConstant scaled(273.15, 1);
  // A plain constant scales the factor alone; the offset is still added before scaling.
  scaled.Multiply(TConstant(1000));
  EXPECT_DOUBLE_EQ(scaled.Offset(), 273.15);
  EXPECT_DOUBLE_EQ(scaled.Factor(), 1000);

  const struct {
    double offset, factor;
    const char* text;
    // Whether the constant differs from the identity x->x. Deviations as small as 1e-13 in offset
    // and factor are treated as rounding noise.
    bool transforms;
  } cases[] = {{273.15, 1, "x->(x+273.15)", true},
               {-32, 0.5, "x->(x-32)*0.5", true},
               {0, 1000, "x->x*1000", true},
               {0, 1, "x->x", false},
               {1e-13, 1 + 1e-13, "x->(x+1E-13)*1", false}};
  for (const auto& c : cases) {
    TAffineConstant a(c.offset, c.factor);
    EXPECT_EQ(a.HasTransformation(), c.transforms) << c.text;
    // For the tiny-offset row the text serves as a label for failures; its printed form is not
    // compared.
    if (c.offset != 1e-13) {
      EXPECT_EQ(a.ToString(), QString::fromUtf8(c.text));
    }
  }
  EXPECT_TRUE(TAffineConstant(std::nan(""), 1).HasTransformation()) << "a NaN counts as different";
}

TEST_F(UnitExpressions, ConstantsPrintWithTheCurrentDecimalSeparator) {
  TFormatSettings german = FormatSettings();
  german.DecimalSeparator = u',';
  SetFormatSettings(german);
  // The separator affects the factor 0,5, while the whole number 32 prints without one.
  EXPECT_EQ(TAffineConstant(-32, 0.5).ToString(), QStringLiteral("x->(x-32)*0,5"));
  EXPECT_EQ(TConstant(0.25).ToString(), QStringLiteral("0,25"));
}

TEST_F(UnitExpressions, ProductsAndSumsCompareAsMultisets) {
  // Operand order is ignored for products and sums but counts for quotients. "a*a" against "a*b"
  // checks that a factor is matched once: testing mere presence would find both a's on the other
  // side.
  const struct {
    const char* left;
    const char* right;
    bool equal;
  } cases[] = {{"a*b", "b*a", true},   {"a*b", "a*c", false}, {"a*a", "a*b", false},
               {"a+b", "b+a", true},   {"a^2", "a^2", true},  {"a^2", "a^3", false},
               {"a/b", "b/a", false},  {"2", "2", true},      {"a", "b", false}};
  for (const auto& c : cases) {
    TNodePtr left = Parse(QString::fromUtf8(c.left));
    TNodePtr right = Parse(QString::fromUtf8(c.right));
    ASSERT_TRUE(left && right) << c.left << " " << c.right;
    // Flattened so that "a*b" is one product of two factors.
    left->Flatten();
    right->Flatten();
    EXPECT_EQ(left->Compare(right.get()), c.equal) << c.left << " vs " << c.right;
  }
}

// A node put in another's place takes its parent and position; the replaced node comes back
// detached. A node without a parent is left as it is and the given node comes back.
TEST_F(UnitExpressions, ReplaceWithPutsTheNodeInThePlaceOfTheReplacedOne) {
  TNodePtr product = Parse(QStringLiteral("a*b*c"));
  ASSERT_TRUE(product);
  // The parser nests to the left, as (a*b)*c, where child 1 would be c. Flattening yields one
  // product of three factors, so child 1 is b.
  product->Flatten();
  TNodeBase* b = product->Child(1);
  TNodePtr replacement = std::make_unique<TConstant>(2);
  // The raw pointer is taken before ownership moves into the tree, since the smart pointer is
  // empty afterwards.
  TNodeBase* two = replacement.get();
  TNodePtr replaced = b->ReplaceWith(std::move(replacement));
  // Ownership of the replaced node comes back to the caller, which keeps the pointer b valid for
  // the checks that follow.
  ASSERT_EQ(replaced.get(), b);
  EXPECT_EQ(replaced->Parent(), nullptr);
  EXPECT_EQ(two->Parent(), product.get());
  EXPECT_EQ(product->ToString(), QStringLiteral("TProduct(a, 2, c)"));
  TNodePtr lone = std::make_unique<TConstant>(3);
  TNodeBase* three = lone.get();
  // The detached b has no parent and thus no place to hand over, so the offered node is returned
  // and b is unchanged.
  TNodePtr back = replaced->ReplaceWith(std::move(lone));
  EXPECT_EQ(back.get(), three);
  EXPECT_EQ(back->Parent(), nullptr);
  EXPECT_EQ(replaced->ToString(), QStringLiteral("b"));
}

TEST_F(UnitExpressions, ClonesAreEqualAndIndependent) {
  for (const char* text : {"MakeAffine(273.15,1)*K", "a+b*c*d", "(m^2)^3/m^6"}) {
    TNodePtr tree = Parse(QString::fromUtf8(text));
    ASSERT_TRUE(tree);
    TNodePtr copy = tree->Clone();
    EXPECT_EQ(copy->ToString(), tree->ToString());
    // Destroying the original before reading the copy again shows that the two share no nodes.
    tree.reset();
    EXPECT_FALSE(copy->ToString().isEmpty());
  }
}

TEST_F(UnitExpressions, DeepNestingAndLongTextsEndInAClearMessage) {
  // 200 levels must be refused and the 20 levels at the end accepted, so the nesting limit lies
  // somewhere between. A bounded depth keeps the recursion from exhausting the stack.
  const QString deep = QString(200, u'(') + u'm' + QString(200, u')');
  EXPECT_FALSE(Parse(deep));
  EXPECT_EQ(Protocol.Reason, ResStr(QX_UnitExpressionTooComplex));
  EXPECT_FALSE(Protocol.Reason.isEmpty());

  Protocol = {};
  // Grows by two characters until the length first exceeds the limit. The text has no parentheses,
  // so it is length that is tested here, not nesting of brackets.
  QString longText = QStringLiteral("m");
  while (longText.size() <= kMaxUnitExpressionLength) longText += QStringLiteral("*m");
  EXPECT_FALSE(Parse(longText));
  EXPECT_EQ(Protocol.Reason, ResStr(QX_UnitExpressionTooComplex));

  Protocol = {};
  const QString shallow = QString(20, u'(') + u'm' + QString(20, u')');
  EXPECT_TRUE(Parse(shallow)) << "moderate nesting still parses";
}

TEST_F(UnitExpressions, HugeNumbersAndExponentsDoNotParseOrStayFinite) {
  // The literal exceeds the range of a double and is rejected while parsing. In "10^400" both
  // numbers are ordinary, so the overflow arises when the power is calculated.
  EXPECT_FALSE(Parse(QStringLiteral("1e999999*m"))) << "a number that overflows is no number";
  Protocol = {};
  // 10^400 overflows only when normalised; the conversion layer refuses the infinite result.
  EXPECT_EQ(Normal(QStringLiteral("10^400")), QStringLiteral("INF"));
}
