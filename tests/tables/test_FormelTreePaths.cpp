// The typed calculation of the formula tree against the text calculation it replaced: every
// formula of the test fixtures and of the formula corpus, the literal texts of the formula
// tests, and 100,000 generated expressions (every operator and function, empty values as
// conditions write them, division by zero and the other calculation errors, numbers near
// 1e15 and 1e-15, both decimal separators of the input) give the same build error, the same
// calculation error, the same raised error and the same result to the last bit, under the
// English and the German format settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <charconv>
#include <cstdint>
#include <random>
#include <typeinfo>

#include "base/FormatSettings.h"
#include "base/SysErrors.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/Quarlo_FormelTree.h"

namespace {

// Everything a calculation leaves, as one text.
QString Outcome(TQuarlo_FormelTree& Tree, bool Typed) {
  QString raised;
  try {
    if (Typed) Tree.Calculate();
    else Tree.CalculateByTexts();
  } catch (const std::exception& e) {
    raised = QString::fromLatin1(typeid(e).name());
  }
  char bits[32];
  const double v = Tree.ResultVal();
  const auto end = std::to_chars(bits, bits + sizeof bits, v).ptr;  // shortest: equal texts, equal bits
  return QStringLiteral("type %1 calc %2 raised %3 value %4%5 text [%6] bool %7")
      .arg(int(Tree.ExpressionType()))
      .arg(Tree.CalcError())
      .arg(raised, std::signbit(v) ? QStringLiteral("-") : QString(),
           QString::fromLatin1(bits, int(end - bits)), Tree.ResultString())
      .arg(Tree.ResultBool() ? 1 : 0);
}

// The outcome of both ways (build errors compared too); false after a difference. Built
// tells whether the expression built.
// SetExpression starts a tree afresh (results and errors reset), so two trees serve all.
struct TTrees {
  TQuarloPtr<TQuarlo_FormelTree> Typed = TQuarlo_FormelTree::CreateRoot();
  TQuarloPtr<TQuarlo_FormelTree> Texts = TQuarlo_FormelTree::CreateRoot();
};

bool SameOutcome(TTrees& Trees, const QString& Expression, bool& Built) {
  TQuarlo_FormelTree* typed = Trees.Typed.get();
  TQuarlo_FormelTree* texts = Trees.Texts.get();
  typed->SetExpression(Expression);
  texts->SetExpression(Expression);
  Built = typed->BuildError() == 0;
  EXPECT_EQ(typed->BuildError(), texts->BuildError()) << Expression.toStdString();
  const QString a = Outcome(*typed, true);
  const QString b = Outcome(*texts, false);
  EXPECT_EQ(a, b) << "expression: " << Expression.toStdString();
  return typed->BuildError() == texts->BuildError() && a == b;
}

// Random choices that are the same on every machine (the distributions of the standard
// library are not).
class TChooser {
 public:
  explicit TChooser(std::uint32_t Seed) : FEngine(Seed) {}
  int Below(int n) { return int(FEngine() % std::uint32_t(n)); }
  bool OneIn(int n) { return Below(n) == 0; }

 private:
  std::mt19937 FEngine;
};

const char* const kNumbers[] = {
    "0", "1", "2", "3", "10", "0.5", "1.5", "1,5", "2,25", "0.1", "0.2", "0,3", "007.50", "12.000",
    "999999999999999", "1000000000000000", "1000000000000001", "999999999999999.9", "123456789012345.6",
    "1E15", "1E14", "9.99999999999999E14", "1E16", "0.000000000000001", "0.0000000000000009",
    "1E-15", "1E15", "9.99999999999999", "0.333333333333333", "1234567,891", "1E300", "1E308", "1E-300",
    "1.7976931348623157E308", "4.9E-324", "1E400", "0.00000000000000000000000001", "123456789012345678901234567890",
    "3.14159265358979323846", "2.718281828459045", "0", "0.0", "00", "1e5", "2E3", "5E0"};

const char* const kTexts[] = {"''", "'a'", "'ab'", "'a '", "'B'", "'abc'", "'1,5'", "'x y'", "'0'", "'Sand'"};
const char* const kNumberFunctions[] = {"abs", "round", "exp", "sin", "cos", "tan", "arctan", "arcsin", "arccos",
                                        "cotan", "secant", "cosecant", "ln", "log", "sqr", "sqrt"};
const char* const kArithmetic[] = {"+", "-", "*", "/", "^"};
const char* const kComparisons[] = {"=", "<", ">", "<>", "<=", ">="};

QString Latin(const char* s) { return QString::fromLatin1(s); }

QString Bracketed(const QString& s) { return u'(' + s + u')'; }

QString Expression(TChooser& c, int Type, int Depth);

QString NumberExpression(TChooser& c, int Depth) {
  if (Depth <= 0 || c.OneIn(4)) {
    switch (c.Below(8)) {
      case 0: return QStringLiteral("(1=0) and 0");  // an empty numeric field in a condition
      case 1: return QString::number(c.Below(2000) - 1000) + u'.' + QString::number(c.Below(1000));
      case 2: return QStringLiteral("1/0");
      default: return Latin(kNumbers[c.Below(int(std::size(kNumbers)))]);
    }
  }
  switch (c.Below(7)) {
    case 0:
    case 1:
    case 2:
      return Bracketed(NumberExpression(c, Depth - 1)) + Latin(kArithmetic[c.Below(5)]) +
             Bracketed(NumberExpression(c, Depth - 1));
    case 3: return u'-' + Bracketed(NumberExpression(c, Depth - 1));
    case 4:
      return Latin(c.OneIn(2) ? "max" : "min") + u'(' + NumberExpression(c, Depth - 1) + u'|' +
             NumberExpression(c, Depth - 1) + u')';
    case 5: return Latin(kNumberFunctions[c.Below(int(std::size(kNumberFunctions)))]) + Bracketed(NumberExpression(c, Depth - 1));
    default: return Latin("2^") + Bracketed(Expression(c, 1, Depth - 1));  // "^" takes any type
  }
}

QString TextExpression(TChooser& c, int Depth) {
  if (Depth <= 0 || c.OneIn(3)) return Latin(kTexts[c.Below(int(std::size(kTexts)))]);
  if (c.OneIn(2)) return QStringLiteral("reverse(") + TextExpression(c, Depth - 1) + u')';
  return QStringLiteral("concat(") + TextExpression(c, Depth - 1) + u'|' + TextExpression(c, Depth - 1) + u')';
}

QString BoolExpression(TChooser& c, int Depth) {
  if (Depth <= 0 || c.OneIn(3)) {
    if (c.OneIn(5)) return QStringLiteral("(1=0) and '0'=''");  // an empty text field
    const bool texts = c.OneIn(3);
    const QString a = texts ? TextExpression(c, Depth - 1) : NumberExpression(c, Depth - 1);
    const QString b = texts ? TextExpression(c, Depth - 1) : NumberExpression(c, Depth - 1);
    return Bracketed(a) + Latin(kComparisons[c.Below(6)]) + Bracketed(b);
  }
  switch (c.Below(4)) {
    case 0: return Bracketed(BoolExpression(c, Depth - 1)) + QStringLiteral(" and ") + Bracketed(BoolExpression(c, Depth - 1));
    case 1: return Bracketed(BoolExpression(c, Depth - 1)) + QStringLiteral(" or ") + Bracketed(BoolExpression(c, Depth - 1));
    case 2: return QStringLiteral("not") + Bracketed(BoolExpression(c, Depth - 1));
    default: return Bracketed(BoolExpression(c, Depth - 1)) + u'=' + Bracketed(BoolExpression(c, Depth - 1));
  }
}

QString Expression(TChooser& c, int Type, int Depth) {
  switch (Type) {
    case 0: return NumberExpression(c, Depth);
    case 1: return TextExpression(c, Depth);
    default: return BoolExpression(c, Depth);
  }
}

// Files of a folder, one expression each.
QStringList FilesOf(const QString& Folder) {
  QStringList out;
  const QDir dir(Folder);
  for (const QString& name : dir.entryList(QDir::Files)) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) {
      QByteArray bytes = f.readAll();
      if (!bytes.isEmpty() && bytes[0] == 1) bytes.remove(0, 1);  // the corpus's German switch
      out << QString::fromUtf8(bytes);
    }
  }
  return out;
}

// The values of every "Formula..." key of the stored-form fixtures.
void CollectFormulas(const QJsonValue& v, QStringList& Out) {
  if (v.isArray()) {
    for (const QJsonValue& e : v.toArray()) CollectFormulas(e, Out);
  } else if (v.isObject()) {
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
      if (it.key().contains(QLatin1String("Formula"), Qt::CaseInsensitive) && it.value().isString())
        Out << it.value().toString();
      CollectFormulas(it.value(), Out);
    }
  }
}

QStringList FixtureFormulas() {
  QStringList out;
  QDir forms(FixturePath(QStringLiteral("forms")));
  for (const QString& cls : forms.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile f(forms.filePath(cls + QStringLiteral("/object.json")));
    if (f.open(QIODevice::ReadOnly)) CollectFormulas(QJsonDocument::fromJson(f.readAll()).object(), out);
  }
  return out;
}

// The string literals of the formula tests' source: their expressions, results and more.
QStringList TestLiterals() {
  QStringList out;
  QFile f(FixturePath(QStringLiteral("../tables/test_FormelTree.cpp")));
  if (!f.open(QIODevice::ReadOnly)) return out;
  static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
  const QString source = QString::fromUtf8(f.readAll());
  for (auto it = literal.globalMatch(source); it.hasNext();) out << it.next().captured(1);
  return out;
}

class FormelTreePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
  void TearDown() override { SetFormatSettings(TFormatSettings::English()); }
};

}  // namespace

TEST_F(FormelTreePaths, StoredAndTestFormulasCalculateAsByTexts) {
  QStringList all = FixtureFormulas();
  const qsizetype fixtures = all.size();
  const QStringList corpus = FilesOf(FixturePath(QStringLiteral("../../fuzz/corpus/formula")));
  const QStringList literals = TestLiterals();
  ASSERT_GT(fixtures, 0);
  ASSERT_GT(corpus.size(), 10);
  ASSERT_GT(literals.size(), 100);
  all << corpus << literals;
  for (const TFormatSettings& settings : {TFormatSettings::English(), TFormatSettings::German()}) {
    SetFormatSettings(settings);
    bool built = false;
    TTrees trees;
    for (const QString& e : all)
      if (!SameOutcome(trees, e, built)) return;
  }
}

// 100,000 generated expressions in four runs of their own, so that no one test program runs
// for long under the sanitizers on a busy machine.
class GeneratedFormelTreePaths : public FormelTreePaths, public ::testing::WithParamInterface<int> {};

TEST_P(GeneratedFormelTreePaths, CalculateAsByTexts) {
  constexpr int kPerRun = 25000;
  TChooser c(20261228 + GetParam());
  TTrees trees;
  int built = 0;
  for (int i = 0; i < kPerRun; ++i) {
    SetFormatSettings(i % 2 == 0 ? TFormatSettings::English() : TFormatSettings::German());
    const QString e = Expression(c, c.Below(3), 1 + c.Below(4));
    bool ok = false;
    if (!SameOutcome(trees, e, ok)) return;
    if (ok) ++built;
  }
  // Most of them are formulas that build (the rest compare their build errors).
  EXPECT_GT(built, kPerRun * 6 / 10);
}

INSTANTIATE_TEST_SUITE_P(Runs, GeneratedFormelTreePaths, ::testing::Range(0, 4));
