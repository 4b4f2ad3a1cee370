#include "tables/Quarlo_FormelTree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Indexed by operator number; functions bind with 5. A lower number binds more weakly.
constexpr int FormulaOperatorPriorities[TQuarlo_FormelTree::OpCount + 1] = {0, 3, 3, 4, 4, 2, 2, 2,
                                                                            2, 2, 2, 0, 0, 1, 5};
constexpr int kFunctionPriority = 5;
constexpr int kFirstFunctionKind = TQuarlo_FormelTree::OpCount + 1;

// Messages of the build error codes 0 to 6.
constexpr quint16 FormulaBuildErrorTexts[] = {
    QX_FormulaNoError,          QX_FormulaOperatorArgCount, QX_FormulaOperatorType,
    QX_FormulaFunctionArgCount, QX_FormulaFunctionType,     QX_FormulaSyntaxError,
    QX_FormulaTooLongOrDeep,
};

bool IsAsciiLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QChar LowerAZ(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 32)) : c;
}

bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// A NaN or infinite result of finite operands is the arithmetic fault the platform raises.
double Checked(double r) {
  if (std::isnan(r)) throw EInvalidOp();
  if (std::isinf(r)) throw EOverflow();
  return r;
}

// 1 / x at a pole raises the division error, as the platform does.
double Reciprocal(double x) {
  if (x == 0) throw EZeroDivide();
  return Checked(1 / x);
}

double Power(double a, double b) {
  if (b == 0) return 1;
  if (a == 0 && b < 0) throw EZeroDivide();
  return Checked(std::pow(a, b));
}

// The number written between the nodes: general form, 15 significant digits, "." (as
// FloatToStrDot writes it; the general form reads only the decimal separator of the settings).
QString NumberText(double v) {
  static const TFormatSettings dot = [] {
    TFormatSettings fs = TFormatSettings::Invariant();
    fs.DecimalSeparator = u'.';
    return fs;
  }();
  return FloatToStrF(v, TFloatFormat::ffGeneral, 15, 0, dot);
}

// The characters ReadNumber hands to from_chars: on the stack up to 64, beyond that on the
// heap (a long digit run of a literal).
class TNumberChars {
 public:
  void operator+=(char c) {
    if (FSize == sizeof FInline && FHeap.empty()) FHeap.assign(FInline, FSize);
    if (!FHeap.empty()) FHeap += c;
    else FInline[FSize] = c;
    ++FSize;
  }
  bool empty() const { return FSize == 0; }
  const char* data() const { return FHeap.empty() ? FInline : FHeap.data(); }
  std::size_t size() const { return FSize; }

 private:
  char FInline[64];
  std::size_t FSize = 0;
  std::string FHeap;
};

// The decimal exponent written after "e" in Plain (from Exponent on), clamped far beyond the
// range of a double.
long long PlainExponent(const char* Chars, std::size_t Size) {
  std::size_t e = 0;
  while (e < Size && Chars[e] != 'e') ++e;
  if (e == Size) return 0;
  std::size_t k = e + 1;
  long long sign = 1;
  if (k < Size && (Chars[k] == '+' || Chars[k] == '-')) sign = Chars[k++] == '-' ? -1 : 1;
  long long exponent = 0;
  for (; k < Size && exponent < 100000000; ++k) exponent = exponent * 10 + (Chars[k] - '0');
  return exponent * sign;
}

// The decimal reading of operand texts: leading blanks skipped, optional sign, digits, "."
// and digits, optional exponent with optional sign; the reading stops at the first character
// that does not fit and keeps what it read. Nothing read is 0. A number beyond the range of a
// double raises EOverflow; one below it reads 0.
double ReadNumber(QStringView t) {
  const qsizetype n = t.size();
  qsizetype i = 0;
  while (i < n && t[i] == u' ') ++i;
  {
    // Most operands are digits with at most one "." and up to 15 significant digits and no
    // exponent: their value is the integer of the digits divided by a power of ten, both
    // exact in a double, so the one rounding of the division is the correct reading.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    qsizetype j = i;
    const bool negative = j < n && t[j] == u'-';
    if (j < n && (t[j] == u'+' || t[j] == u'-')) ++j;
    quint64 mantissa = 0;
    int significant = 0, fraction = 0, digits = 0;
    while (j < n && IsDigit(t[j])) {
      mantissa = mantissa * 10 + (t[j++].unicode() - u'0');
      if (mantissa != 0) ++significant;
      ++digits;
    }
    if (j + 1 < n && t[j] == u'.' && IsDigit(t[j + 1])) {
      ++j;
      while (j < n && IsDigit(t[j])) {
        mantissa = mantissa * 10 + (t[j++].unicode() - u'0');
        if (mantissa != 0) ++significant;
        ++fraction;
        ++digits;
      }
    }
    const bool exponent = j < n && (t[j] == u'E' || t[j] == u'e');
    if (digits == 0) return 0;
    if (!exponent && significant <= 15 && fraction <= 22) {
      const double v = double(mantissa) / kPowers[fraction];
      return negative ? -v : v;
    }
  }
  TNumberChars plain;
  bool negative = false;
  if (i < n && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
  int digits = 0;
  int intDigits = 0;      // integer digits after leading zeros
  int leadingFraction = 0;  // zeros of the fraction before its first other digit (no integer digits)
  bool seenNonZero = false;
  while (i < n && IsDigit(t[i])) {
    const char d = char(t[i++].unicode());
    if (d != '0' || seenNonZero) {
      seenNonZero = true;
      ++intDigits;
      plain += d;
    }
    ++digits;
  }
  if (plain.empty()) plain += '0';
  if (i < n && t[i] == u'.') {
    qsizetype j = i + 1;
    if (j < n && IsDigit(t[j])) {
      plain += '.';
      i = j;
      while (i < n && IsDigit(t[i])) {
        const char d = char(t[i++].unicode());
        if (!seenNonZero) {
          if (d == '0') ++leadingFraction;
          else seenNonZero = true;
        }
        plain += d;
        ++digits;
      }
    }
  }
  if (digits == 0) return 0;
  if (i < n && (t[i] == u'E' || t[i] == u'e')) {
    qsizetype j = i + 1;
    if (j < n && (t[j] == u'+' || t[j] == u'-')) ++j;
    if (j < n && IsDigit(t[j])) {
      plain += 'e';
      for (qsizetype k = i + 1; k < j; ++k) plain += char(t[k].unicode());
      i = j;
      while (i < n && IsDigit(t[i])) plain += char(t[i++].unicode());
    }
  }
  double v = 0;
  const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
  if (ec == std::errc::result_out_of_range) {
    if (!seenNonZero) return 0;
    // The decimal magnitude tells an overflow from an underflow.
    const long long magnitude =
        (intDigits > 0 ? intDigits : -leadingFraction) + PlainExponent(plain.data(), plain.size());
    if (magnitude > 0) throw EOverflow();
    return 0;
  }
  if (ec != std::errc()) return 0;
  (void)ptr;
  return negative ? -v : v;
}

// ReadNumber(NumberText(v)): the number a result becomes on its way to the next node, v
// rounded to 15 significant digits (both zeros read as 0; a result that rounds beyond the
// range of a double raises EOverflow, one that rounds below it reads 0). v is finite.
double RoundedAsWritten(double v) {
  if (v == 0) return 0;
  // Whole numbers of up to 15 digits are written and read back exactly.
  if (std::fabs(v) < 1e15 && v == std::trunc(v)) return v;
  // The digits NumberText writes (DecimalDigits of base/SysFormat.cpp): 15, correctly rounded.
  char buf[64];
  const std::to_chars_result done =
      std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  double r = 0;
  const auto [ptr, ec] = std::from_chars(buf, done.ptr, r);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // "d.dddE+x": one integer digit, so the magnitude is positive from exponent 0 on.
    if (PlainExponent(buf, std::size_t(done.ptr - buf)) >= 0) throw EOverflow();
    return 0;
  }
  return std::signbit(v) ? -r : r;
}

// Trims blanks, then removes brackets that enclose the whole text, as long as they do.
// Brackets inside quotes do not count. Linear in the length of the text.
QString StripOuterBrackets(const QString& Text) {
  const QString t = Trim(Text);
  const qsizetype n = t.size();
  const QChar* d = t.constData();
  if (n < 2 || d[0] != u'(' || d[n - 1] != u')') return t;
  // The closing bracket of every opening one of the leading run, counted from it
  // (inside-quotes state from the start; the removed brackets are no quotes, so the state
  // inside does not change).
  qsizetype lead = 0;
  while (lead < n && d[lead] == u'(') ++lead;
  std::vector<qsizetype> close(size_t(lead), -1);
  std::vector<qsizetype> open;
  bool inQuotes = false;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = d[i].unicode();
    if (c == u'\'') {
      inQuotes = !inQuotes;
    } else if (!inQuotes) {
      if (c == u'(') {
        open.push_back(i);
      } else if (c == u')' && !open.empty()) {
        if (open.back() < lead) close[size_t(open.back())] = i;
        open.pop_back();
      }
    }
  }
  qsizetype l = 0, r = n - 1;
  while (l < r && l < lead && close[size_t(l)] == r) {
    ++l;
    --r;
  }
  return l == 0 ? t : t.mid(l, r - l + 1);
}

// "( " becomes "(" and ") " becomes ")" until none is left.
QString RemoveBlanksAfterBrackets(const QString& Text) {
  QString out;
  out.reserve(Text.size());
  bool afterBracket = false;
  for (const QChar c : Text) {
    if (afterBracket && c == u' ') continue;
    afterBracket = c == u'(' || c == u')';
    out += c;
  }
  return out;
}

// The position of the first "%CALC" at or after from, the letters in any case (A to Z only).
qsizetype IndexOfCalcMacro(const QString& Text, qsizetype from) {
  static const char16_t kWord[] = u"%calc";
  for (qsizetype i = from; i + 5 <= Text.size(); ++i) {
    qsizetype k = 0;
    while (k < 5 && LowerAZ(Text[i + k]) == QChar(kWord[k])) ++k;
    if (k == 5) return i;
  }
  return -1;
}

// The characters in reverse order; a surrogate pair stays one character.
QString ReverseText(const QString& Text) {
  QString out;
  out.reserve(Text.size());
  for (qsizetype i = Text.size(); i > 0;) {
    --i;
    if (i > 0 && Text[i].isLowSurrogate() && Text[i - 1].isHighSurrogate()) {
      out += Text[i - 1];
      out += Text[i];
      --i;
    } else {
      out += Text[i];
    }
  }
  return out;
}

QString StripOneQuote(const QString& Text) {
  qsizetype from = 0, to = Text.size();
  if (to > 0 && Text[0] == u'\'') ++from;
  if (to > from && Text[to - 1] == u'\'') --to;
  return Text.mid(from, to - from);
}

// The truth value of a comparison operator over two numbers (texts: their comparison's
// result against 0).
bool ComparedNumbers(int Operator, double a, double b) {
  switch (Operator) {
    case TQuarlo_FormelTree::opEqual: return a == b;
    case TQuarlo_FormelTree::opLess: return a < b;
    case TQuarlo_FormelTree::opGreater: return a > b;
    case TQuarlo_FormelTree::opNotEqual: return !(a == b);
    case TQuarlo_FormelTree::opLessEqual: return a <= b;
    default: return a >= b;
  }
}

enum TFormulaBuiltIn : int {
  fbNone = 0, fbAbs, fbRound, fbMax, fbMin, fbExp, fbSin, fbCos, fbTan, fbArctan, fbArcsin, fbArccos,
  fbCotan, fbSecant, fbCosecant, fbLn, fbLog, fbSqr, fbSqrt, fbConcat, fbReverse,
};

int BuiltInOf(const QString& Name) {
  static const char* const kNames[] = {"abs",   "round",  "max",    "min",      "exp", "sin", "cos",
                                       "tan",   "arctan", "arcsin", "arccos",   "cotan", "secant",
                                       "cosecant", "ln",  "log",    "sqr",      "sqrt", "concat", "reverse"};
  for (int i = 0; i < int(std::size(kNames)); ++i)
    if (Name == QLatin1String(kNames[i])) return i + 1;
  return fbNone;
}

}  // namespace

quint16 FormulaBuildErrorMessage(qint32 code) {
  if (code >= 0 && code < qint32(std::size(FormulaBuildErrorTexts))) return FormulaBuildErrorTexts[code];
  return QX_FormulaUnknownError;
}

QString FormulaErrorText(quint16 message) { return ResStrLang(message, gstr_german); }

quint16 FormulaCalcErrorMessage(qint32 code) {
  if (code == 0) return QX_FormulaNoCalcError;
  if (code == 1) return QX_FormulaDivisionByZero;
  return QX_FormulaUserDefinedError;
}

// ---------------------------------------------------------------------------------------
// The tree

void TQuarlo_FormelTree::InitRuntime() {
  TGClass_QuarloTree::InitRuntime();
  SetOpNames();
  FunctionList = std::make_unique<TStringList>();
  InitSpezFunctions();
  SetExpression(QString());
}

void TQuarlo_FormelTree::FreeRuntime() {
  FunctionList.reset();
  TGClass_QuarloTree::FreeRuntime();
}

void TQuarlo_FormelTree::SetOpNames() {
  static const char* const kNames[OpCount + 1] = {"",   "+",  "-",  "*",  "/",  "=",  "<",  ">",
                                                  "<>", "<=", ">=", "or", "and", "not", "^"};
  for (int k = 0; k <= OpCount; ++k) OpName[size_t(k)] = QString::fromLatin1(kNames[k]);
}

bool TQuarlo_FormelTree::AddFunction(const QString& Name, const QString& Types) {
  if (Name.isEmpty() || Types.isEmpty()) return false;
  for (const QChar c : Name)
    if (!IsAsciiLetter(c)) return false;
  for (const QChar c : Types)
    if (c != u'z' && c != u's' && c != u'b') return false;
  FunctionList->Add(Name + u' ' + Types);
  return true;
}

void TQuarlo_FormelTree::InitSpezFunctions() {
  FunctionList->Clear();
  static const char* const kBuiltIn[][2] = {
      {"max", "zzz"},     {"min", "zzz"},    {"sin", "zz"},    {"cos", "zz"},      {"tan", "zz"},
      {"arctan", "zz"},   {"arcsin", "zz"},  {"arccos", "zz"}, {"cotan", "zz"},    {"secant", "zz"},
      {"cosecant", "zz"}, {"exp", "zz"},     {"ln", "zz"},     {"log", "zz"},      {"sqr", "zz"},
      {"sqrt", "zz"},     {"abs", "zz"},     {"round", "zz"},  {"concat", "sss"},  {"reverse", "ss"},
  };
  for (const auto& f : kBuiltIn) AddFunction(QString::fromLatin1(f[0]), QString::fromLatin1(f[1]));
}

QString TQuarlo_FormelTree::GetFunctionName(const QString& Entry) {
  const qsizetype blank = Entry.indexOf(u' ');
  return blank < 0 ? QString() : Entry.left(blank);
}

int TQuarlo_FormelTree::GetFunctionArgCount(const QString& Entry) {
  const qsizetype blank = Entry.indexOf(u' ');
  if (blank < 0) return 0;
  return std::max(0, int(Entry.size() - blank - 1) - 1);
}

namespace {
FormulaType TypeOfLetter(QChar c) {
  if (c == u's') return StringType;
  if (c == u'b') return BoolType;
  return NumType;
}
}  // namespace

FormulaType TQuarlo_FormelTree::GetFunctionResultType(const QString& Entry) {
  const qsizetype blank = Entry.indexOf(u' ');
  if (blank < 0 || blank + 1 >= Entry.size()) return NumType;
  return TypeOfLetter(Entry[blank + 1]);
}

FormulaType TQuarlo_FormelTree::GetFunctionArgType(const QString& Entry, int Index) {
  const qsizetype blank = Entry.indexOf(u' ');
  const qsizetype at = blank + 2 + Index;
  if (blank < 0 || Index < 0 || at >= Entry.size()) return NumType;
  return TypeOfLetter(Entry[at]);
}

void TQuarlo_FormelTree::SetBuildError(qint32 Code) {
  FBuildError = Code;
  FBuildErrorText = FormulaErrorText(FormulaBuildErrorMessage(Code));
}

void TQuarlo_FormelTree::SetCalcError(qint32 Code) {
  FCalcError = Code;
  FCalcErrorText = FormulaErrorText(FormulaCalcErrorMessage(Code));
}

void TQuarlo_FormelTree::SetExpression(const QString& Value) {
  if (TGClass_QuarloTreeNodes* items = Items()) items->FreeAll();
  SetCalcError(0);
  FExpression = RemoveBlanksAfterBrackets(Value);
  FResultString.clear();
  FResultBool = false;
  FResultVal = 0;
  BuildTree();
}

void TQuarlo_FormelTree::BuildTree() {
  FPlan.clear();
  FPlanChildren.clear();
  SetBuildError(0);
  if (FExpression.isEmpty()) return;
  if (FExpression.size() > MaxExpressionLength) {
    SetBuildError(6);
    return;
  }
  // The entries are read again only when the list or an operator name changed since the
  // last build.
  bool same = FOpNameSource == OpName && FFunctionSource.size() == size_t(FunctionList->Count());
  for (int i = 0; same && i < FunctionList->Count(); ++i) same = FFunctionSource[size_t(i)] == FunctionList->Strings(i);
  if (!same) ReadFunctionList();
  TGClass_QuarloTreeNodes* items = Items();
  if (!items) return;
  TGClass_QuarloTreeNode* root = items->AddChild(nullptr, StripOuterBrackets(FExpression));
  BuildNode(root, 1);
  if (FBuildError == 0) FExpressionType = CheckNodeType(root);
}

void TQuarlo_FormelTree::ReadFunctionList() {
  FFunctions.clear();
  FFunctionSource.clear();
  FOpNameSource = OpName;
  FFunctions.reserve(size_t(FunctionList->Count()));
  for (int i = 0; i < FunctionList->Count(); ++i) {
    const QString& entry = FunctionList->Strings(i);
    FFunctionSource.push_back(entry);
    TFunctionEntry f;
    f.Name = GetFunctionName(entry);
    f.Result = GetFunctionResultType(entry);
    f.BuiltIn = BuiltInOf(f.Name);
    const int count = GetFunctionArgCount(entry);
    for (int a = 0; a < count; ++a) f.Args.push_back(GetFunctionArgType(entry, a));
    FFunctions.push_back(std::move(f));
  }
  // The kinds (ascending) of the names by their last character, slot 128 for those beyond
  // ASCII.
  std::array<std::vector<int>, 129> bySlot;
  const int kinds = OpCount + int(FFunctions.size());
  for (int k = 1; k <= kinds; ++k) {
    const QString& name = k <= OpCount ? OpName[size_t(k)] : FFunctions[size_t(k - kFirstFunctionKind)].Name;
    if (name.isEmpty()) continue;
    const char16_t last = name.back().unicode();
    bySlot[last < 128 ? last : 128].push_back(k);
  }
  FNameStarts.fill(false);
  for (const QString& name : OpName)
    if (!name.isEmpty()) FNameStarts[NameSlot(name.front())] = true;
  for (const TFunctionEntry& f : FFunctions)
    if (!f.Name.isEmpty()) FNameStarts[NameSlot(f.Name.front())] = true;
  FNameKinds.clear();
  for (size_t slot = 0; slot < bySlot.size(); ++slot) {
    FNameSlots[slot] = int(FNameKinds.size());
    FNameKinds.insert(FNameKinds.end(), bySlot[slot].begin(), bySlot[slot].end());
  }
  FNameSlots[bySlot.size()] = int(FNameKinds.size());
}

bool TQuarlo_FormelTree::MatchesName(const QString& Text, qsizetype S, qsizetype P, const QString& Name,
                                     bool WordBoundary) const {
  const qsizetype n = Text.size();
  const char16_t* t = reinterpret_cast<const char16_t*>(Text.utf16());
  const char16_t* name = reinterpret_cast<const char16_t*>(Name.utf16());
  for (qsizetype i = Name.size() - 1; i >= 0; --i) {
    char16_t c = t[S + i];
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    if (c != name[i]) return false;
  }
  // "<=", ">=" and "<>" are not read as "<", ">" or "=".
  if (P + 1 < n) {
    const char16_t c = t[P], d = t[P + 1];
    if ((c == u'<' || c == u'>') && d == u'=') return false;
    if (c == u'<' && d == u'>') return false;
  }
  if (S > 0) {
    const char16_t c = t[S], b = t[S - 1];
    if (c == u'>' && b == u'<') return false;
    if (c == u'=' && (b == u'<' || b == u'>')) return false;
  }
  if (WordBoundary) {
    if (S > 0 && IsAsciiLetter(QChar(t[S - 1]))) return false;
    if (P + 1 < n && IsAsciiLetter(QChar(t[P + 1]))) return false;
  }
  return true;
}

TQuarlo_FormelTree::TMainOperator TQuarlo_FormelTree::FindMainOperator(const QString& Text) const {
  TMainOperator taken;
  int takenDepth = 0, takenPriority = 0;
  int depth = 0;
  bool inQuotes = false;
  const char16_t* d = reinterpret_cast<const char16_t*>(Text.utf16());
  const int* const kinds = FNameKinds.data();
  for (qsizetype p = Text.size() - 1; p >= 0; --p) {
    if (!inQuotes) {
      // Every name in number order; after a match the scan stands on the match's first
      // character and the names after it are tried there. Only the names that end with the
      // character at the scan position can match.
      int k = 0;
      for (;;) {
        char16_t c = d[p];
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
        const int slot = c < 128 ? c : 128;
        const int* it = kinds + FNameSlots[size_t(slot)];
        const int* const end = kinds + FNameSlots[size_t(slot) + 1];
        while (it != end && *it <= k) ++it;
        if (it == end) break;
        k = *it;
        const QString& name = k <= OpCount ? OpName[size_t(k)] : FFunctions[size_t(k - kFirstFunctionKind)].Name;
        const qsizetype len = name.size();
        if (len > p + 1) continue;
        const qsizetype s = p - len + 1;
        // Word names stand apart from letters; a renamed operator that is a sign does not.
        const bool word = (k > OpCount || k == opOr || k == opAnd || k == opNot) && IsAsciiLetter(name.front());
        if (!MatchesName(Text, s, p, name, word)) continue;
        const int priority = k <= OpCount ? FormulaOperatorPriorities[k] : kFunctionPriority;
        // The weakest-binding name outside brackets, of equal ones the rightmost; an operator
        // of a function's priority left of the function ("2^sqrt(4)") takes its operand.
        const bool take = taken.Kind == 0 || depth < takenDepth ||
                          (depth == takenDepth &&
                           (priority < takenPriority ||
                            (priority == takenPriority && k <= OpCount && taken.Kind > OpCount)));
        if (take) {
          taken.Pos = s;
          taken.Kind = k;
          takenDepth = depth;
          takenPriority = priority;
        }
        p = s;
      }
      if (d[p] == u'(') --depth;
      else if (d[p] == u')') ++depth;
    }
    if (d[p] == u'\'') inQuotes = !inQuotes;
  }
  return taken;
}

void TQuarlo_FormelTree::BuildNode(TGClass_QuarloTreeNode* Node, int Depth) {
  if (FBuildError != 0) return;
  if (Depth > MaxTreeDepth) {
    SetBuildError(6);
    return;
  }
  const QString text = Node->Text();
  const TMainOperator m = FindMainOperator(text);
  if (m.Kind == 0) {
    Node->SetText(StripOuterBrackets(text));
    return;
  }
  TGClass_QuarloTreeNodes* items = Items();
  if (m.Kind >= kFirstFunctionKind) {
    const TFunctionEntry& f = FFunctions[size_t(m.Kind - kFirstFunctionKind)];
    // Text before the name of the call is no part of any operand: a syntax error.
    if (!Trim(text.left(m.Pos)).isEmpty()) {
      SetBuildError(5);
      return;
    }
    Node->SetText(f.Name);
    QString rest = StripOuterBrackets(text.mid(m.Pos + f.Name.size()));
    for (size_t a = 0; a < f.Args.size(); ++a) {
      int level = 0;
      bool inQuotes = false;
      qsizetype cut = 0;
      for (; cut < rest.size(); ++cut) {
        const QChar c = rest[cut];
        if (c == u'\'') inQuotes = !inQuotes;
        else if (inQuotes) continue;
        else if (c == u'(') ++level;
        else if (c == u')') --level;
        else if (c == u'|' && level == 0) break;
      }
      const QString argument = StripOuterBrackets(rest.left(cut));
      rest = cut < rest.size() ? StripOuterBrackets(rest.mid(cut + 1)) : QString();
      if (argument.isEmpty()) {
        SetBuildError(3);
        return;
      }
      BuildNode(items->AddChild(Node, argument), Depth + 1);
      if (FBuildError != 0) return;
    }
    if (!rest.isEmpty()) SetBuildError(3);
    return;
  }
  const int k = m.Kind;
  const QString left = StripOuterBrackets(text.left(m.Pos));
  if (k == opNot && !left.isEmpty()) {
    SetBuildError(1);
    return;
  }
  const QString& name = OpName[size_t(k)];
  Node->SetText(name);
  if (k != opNot && !(k == opMinus && left.isEmpty())) {
    BuildNode(items->AddChild(Node, left), Depth + 1);
    if (FBuildError != 0) return;
  }
  BuildNode(items->AddChild(Node, StripOuterBrackets(text.mid(m.Pos + name.size()))), Depth + 1);
}

namespace {
// Equal texts; the length and the first character decide most comparisons.
bool SameName(const QString& a, const QString& b) {
  return a.size() == b.size() && (a.isEmpty() || (a.front() == b.front() && a == b));
}
}  // namespace

int TQuarlo_FormelTree::OperatorOf(const QString& Text) const {
  if (Text.isEmpty() || !FNameStarts[NameSlot(Text.front())]) return 0;
  for (int k = 1; k <= OpCount; ++k)
    if (SameName(Text, OpName[size_t(k)])) return k;
  return 0;
}

const TQuarlo_FormelTree::TFunctionEntry* TQuarlo_FormelTree::FunctionOf(const QString& Text) const {
  if (Text.isEmpty() || !FNameStarts[NameSlot(Text.front())]) return nullptr;
  for (size_t i = FFunctions.size(); i > 0; --i)
    if (SameName(FFunctions[i - 1].Name, Text)) return &FFunctions[i - 1];
  return nullptr;
}

FormulaType TQuarlo_FormelTree::CheckNodeType(TGClass_QuarloTreeNode* Node) {
  if (FBuildError != 0) return NumType;
  const QString text = Node->Text();
  TGClass_QuarloTreeNodes* children = Node->Items();
  const int count = children ? children->Count() : 0;
  if (const int k = OperatorOf(text)) {
    const bool countOk = k == opNot ? count == 1 : k == opMinus ? (count == 1 || count == 2) : count == 2;
    if (!countOk) {
      SetBuildError(1);
      return NumType;
    }
    const FormulaType a = CheckNodeType(children->Node(0));
    const FormulaType b = count == 2 ? CheckNodeType(children->Node(1)) : NumType;
    switch (k) {
      case opPlus:
      case opMinus:
      case opTimes:
      case opDivide:
        if (a != NumType || b != NumType) SetBuildError(2);
        return NumType;
      case opEqual:
      case opLess:
      case opGreater:
      case opNotEqual:
      case opLessEqual:
      case opGreaterEqual:
        if (a != b) SetBuildError(2);
        return BoolType;
      case opOr:
      case opAnd:
        if (a != BoolType || b != BoolType) SetBuildError(2);
        return BoolType;
      case opNot:
        if (a != BoolType) SetBuildError(2);
        return BoolType;
      default:  // "^"
        return NumType;
    }
  }
  if (const TFunctionEntry* f = FunctionOf(text)) {
    if (size_t(count) != f->Args.size()) {
      SetBuildError(3);
      return f->Result;
    }
    for (int i = 0; i < count; ++i)
      if (CheckNodeType(children->Node(i)) != f->Args[size_t(i)]) SetBuildError(4);
    return f->Result;
  }
  if (text.isEmpty() || text == QStringLiteral("'")) {
    SetBuildError(5);
    return NumType;
  }
  if (text.size() >= 2 && text.front() == u'\'' && text.back() == u'\'' &&
      text.indexOf(u'\'', 1) == text.size() - 1)
    return StringType;
  if (!IsNumberText(text)) {
    SetBuildError(5);
    return NumType;
  }
  // A decimal comma reads as the decimal separator, as everywhere in the stored number forms.
  if (text.contains(u',')) Node->SetText(QString(text).replace(u',', u'.'));
  return NumType;
}

QString TQuarlo_FormelTree::EvaluateNodeText(TGClass_QuarloTreeNode* Node) {
  const QString text = Node->Text();
  TGClass_QuarloTreeNodes* children = Node->Items();
  const int count = children ? children->Count() : 0;
  if (const int k = OperatorOf(text); k != 0 && count > 0) {
    const QString sa = EvaluateNodeText(children->Node(0));
    const double a = ReadNumber(sa);
    QString sb;
    double b = 0;
    if (count >= 2) {
      sb = EvaluateNodeText(children->Node(1));
      b = ReadNumber(sb);
    }
    double r = 0;
    switch (k) {
      case opPlus: r = a + b; break;
      case opMinus: r = count == 1 ? -a : a - b; break;
      case opTimes: r = a * b; break;
      case opDivide:
        if (b == 0) {
          SetCalcError(1);
          return QString();
        }
        r = a / b;
        break;
      case opEqual:
      case opLess:
      case opGreater:
      case opNotEqual:
      case opLessEqual:
      case opGreaterEqual: {
        bool result = false;
        if (sa.startsWith(u'\'')) {
          result = ComparedNumbers(k, QStringView(sa).compare(QStringView(sb), Qt::CaseSensitive), 0);
        } else {
          result = ComparedNumbers(k, a, b);
        }
        r = result ? 1 : 0;
        break;
      }
      case opOr: r = (a == 1 || b == 1) ? 1 : 0; break;
      case opAnd: r = (a == 1 && b == 1) ? 1 : 0; break;
      case opNot: r = 1 - a; break;
      default: r = Power(a, b); break;
    }
    return NumberText(Checked(r));
  }
  if (const TFunctionEntry* f = FunctionOf(text)) {
    std::vector<QString> args;
    args.reserve(size_t(count));
    for (int i = 0; i < count; ++i) args.push_back(EvaluateNodeText(children->Node(i)));
    int error = 0;
    QString r = CalculateFunctionText(f->Name, args, error);
    if (error != 0) SetCalcError(error);
    if (f->Result == StringType) r = u'\'' + r + u'\'';
    return r;
  }
  return text;
}

QString TQuarlo_FormelTree::CalculateFunctionText(const QString& Name, const std::vector<QString>& Args,
                                                  int& Error) const {
  Error = 0;
  const auto arg = [&](size_t i) { return i < Args.size() ? StripOneQuote(Args[i]) : QString(); };
  const auto num = [&](size_t i) { return ReadNumber(arg(i)); };
  const auto is = [&](const char* name) { return Name == QLatin1String(name); };
  if (is("abs")) return NumberText(std::fabs(num(0)));
  if (is("round")) return QString::number(Round(num(0)));
  if (is("max")) return num(0) > num(1) ? arg(0) : arg(1);
  if (is("min")) return num(0) < num(1) ? arg(0) : arg(1);
  if (is("exp")) return NumberText(Checked(std::exp(num(0))));
  if (is("sin")) return NumberText(Checked(std::sin(num(0))));
  if (is("cos")) return NumberText(Checked(std::cos(num(0))));
  if (is("tan")) return NumberText(Checked(std::tan(num(0))));
  if (is("arctan")) return NumberText(Checked(std::atan(num(0))));
  if (is("arcsin")) return NumberText(Checked(std::asin(num(0))));
  if (is("arccos")) return NumberText(Checked(std::acos(num(0))));
  if (is("cotan")) return NumberText(Reciprocal(std::tan(num(0))));
  if (is("secant")) return NumberText(Reciprocal(std::cos(num(0))));
  if (is("cosecant")) return NumberText(Reciprocal(std::sin(num(0))));
  if (is("ln") || is("log")) {
    const double x = num(0);
    if (!(x > 0)) {
      Error = 7;
      return QString();
    }
    return NumberText(Checked(is("ln") ? std::log(x) : std::log10(x)));
  }
  if (is("sqr")) {
    const double x = num(0);
    return NumberText(Checked(x * x));
  }
  if (is("sqrt")) {
    const double x = num(0);
    if (x < 0) {
      Error = 8;
      return QString();
    }
    return NumberText(std::sqrt(x));
  }
  if (is("concat")) return arg(0) + arg(1);
  if (is("reverse")) return ReverseText(arg(0));
  return QString();
}

namespace {

using TValue = TQuarlo_FormelTree::TFormulaValue;

TValue NumberValue(double Number) { return TValue{false, 0, Number, QString()}; }
TValue TextValue(QString Text) { return TValue{true, 0, 0, std::move(Text)}; }

// The number a value reads as, as an operand (a text reads as its leading number).
double NumberOf(const TValue& v) {
  if (!v.IsText || v.Read == 1) return v.Number;
  if (v.Read == 2) throw EOverflow();
  return ReadNumber(v.Text);
}
// The text the value stands for between the nodes.
QString TextOf(const TValue& v) { return v.IsText ? v.Text : NumberText(v.Number); }
// A number as it reaches the next node. One that rounds beyond the range of a double raises
// only where it is read, as its text did: it stays that text.
TValue Written(double r) {
  try {
    return NumberValue(RoundedAsWritten(r));
  } catch (const EOverflow&) {
    TValue v = TextValue(NumberText(r));
    v.Read = 2;
    return v;
  }
}
// An operator or function result (a NaN or infinite one raises at once, as before).
TValue Result(double r) { return Written(Checked(r)); }

}  // namespace

namespace {

// A leaf's value with its number read once (a reading beyond the range of a double is kept
// as the error it raises when an operand is read).
TValue LeafValue(const QString& Text) {
  TValue v = TextValue(Text);
  try {
    v.Number = ReadNumber(Text);
    v.Read = 1;
  } catch (const EOverflow&) {
    v.Read = 2;
  }
  return v;
}

}  // namespace

void TQuarlo_FormelTree::MakePlan() {
  FPlan.clear();
  FPlanChildren.clear();
  TGClass_QuarloTreeNode* root = RootNode();
  if (!root) return;
  // Breadth by breadth: a step's children are consecutive in FPlanChildren.
  std::vector<TGClass_QuarloTreeNode*> nodes{root};
  for (size_t i = 0; i < nodes.size(); ++i) {
    TGClass_QuarloTreeNode* node = nodes[i];
    TPlanStep step;
    step.Node = node;
    const QString text = node->Text();
    TGClass_QuarloTreeNodes* children = node->Items();
    step.Count = children ? children->Count() : 0;
    step.First = int(FPlanChildren.size());
    for (int c = 0; c < step.Count; ++c) {
      FPlanChildren.push_back(int(nodes.size()));
      nodes.push_back(children->Node(c));
    }
    // The kinds as the text path decides them at every node.
    if (const int k = OperatorOf(text); k != 0 && step.Count > 0) step.Operator = k;
    else if (const TFunctionEntry* f = FunctionOf(text)) step.Function = f;
    else step.Leaf = LeafValue(text);
    FPlan.push_back(std::move(step));
  }
}

void TQuarlo_FormelTree::SetLeafText(TGClass_QuarloTreeNode* Leaf, const QString& Text) {
  if (!Leaf) return;
  Leaf->SetText(Text);
  for (TPlanStep& step : FPlan)
    if (step.Node == Leaf) {
      if (!step.Operator && !step.Function) step.Leaf = LeafValue(Text);
      else FPlan.clear();  // no longer a leaf as planned: planned again
      return;
    }
}

int TQuarlo_FormelTree::ValueLeafIndex(TGClass_QuarloTreeNode* Leaf) {
  TGClass_QuarloTreeNode* root = RootNode();
  if (!Leaf || !root || FBuildError != 0) return -1;
  if (FPlan.empty() || FPlan.front().Node != root) MakePlan();
  for (size_t i = 0; i < FPlan.size(); ++i) {
    TPlanStep& step = FPlan[i];
    if (step.Node != Leaf) continue;
    if (step.Operator || step.Function || step.Count != 0) return -1;
    step.Given = true;
    return int(i);
  }
  return -1;
}

void TQuarlo_FormelTree::SetValueLeaf(int Index, QStringView Text) {
  if (Index < 0 || size_t(Index) >= FPlan.size() || !FPlan[size_t(Index)].Given) return;
  TFormulaValue& v = FPlan[size_t(Index)].Leaf;
  // As LeafValue reads a leaf's text.
  v.IsText = true;
  v.Text.truncate(0);
  v.Text.append(Text.data(), Text.size());
  try {
    v.Number = ReadNumber(v.Text);
    v.Read = 1;
  } catch (const EOverflow&) {
    v.Number = 0;
    v.Read = 2;
  }
}

const TQuarlo_FormelTree::TFormulaValue& TQuarlo_FormelTree::EvaluateStep(int Step, TFormulaValue& Scratch) {
  const TPlanStep& step = FPlan[size_t(Step)];
  const int* children = FPlanChildren.data() + step.First;
  const int count = step.Count;
  if (const int k = step.Operator) {
    // Each operand is read as a number as soon as it is calculated, as the text path did.
    TValue sa, sb;
    const TValue& va = EvaluateStep(children[0], sa);
    const double a = NumberOf(va);
    const TValue* vb = &sb;
    double b = 0;
    if (count >= 2) {
      vb = &EvaluateStep(children[1], sb);
      b = NumberOf(*vb);
    }
    switch (k) {
      case opPlus: return Scratch = Result(a + b);
      case opMinus: return Scratch = Result(count == 1 ? -a : a - b);
      case opTimes: return Scratch = Result(a * b);
      case opDivide:
        if (b == 0) {
          SetCalcError(1);
          return Scratch = TextValue(QString());
        }
        return Scratch = Result(a / b);
      case opEqual:
      case opLess:
      case opGreater:
      case opNotEqual:
      case opLessEqual:
      case opGreaterEqual: {
        // Texts compare with their quotes, character by character.
        if (va.IsText && !va.Text.isEmpty() && va.Text.front() == u'\'') {
          const QString tb = count >= 2 ? TextOf(*vb) : QString();
          return Scratch = NumberValue(ComparedNumbers(k, QStringView(va.Text).compare(QStringView(tb), Qt::CaseSensitive), 0) ? 1 : 0);
        }
        return Scratch = NumberValue(ComparedNumbers(k, a, b) ? 1 : 0);
      }
      case opOr: return Scratch = NumberValue((a == 1 || b == 1) ? 1 : 0);
      case opAnd: return Scratch = NumberValue((a == 1 && b == 1) ? 1 : 0);
      case opNot: return Scratch = Result(1 - a);
      default: return Scratch = Result(Power(a, b));
    }
  }
  if (const TFunctionEntry* f = step.Function) {
    std::vector<TValue> args;
    args.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
      TValue scratch;
      args.push_back(EvaluateStep(children[i], scratch));
    }
    int error = 0;
    TValue r = CalculateFunction(*f, args, error);
    if (error != 0) SetCalcError(error);
    if (f->Result == StringType) return Scratch = TextValue(u'\'' + TextOf(r) + u'\'');
    return Scratch = std::move(r);
  }
  return step.Leaf;
}

TQuarlo_FormelTree::TFormulaValue TQuarlo_FormelTree::CalculateFunction(const TFunctionEntry& Function,
                                                                        const std::vector<TFormulaValue>& Args,
                                                                        int& Error) const {
  Error = 0;
  // An argument as the function sees it: a text without its quotes; a missing one is empty.
  const auto arg = [&](size_t i) {
    if (i >= Args.size()) return TextValue(QString());
    return Args[i].IsText ? TextValue(StripOneQuote(Args[i].Text)) : Args[i];
  };
  const auto num = [&](size_t i) { return NumberOf(arg(i)); };
  switch (Function.BuiltIn) {
    case fbAbs: return Written(std::fabs(num(0)));
    case fbRound: return TextValue(QString::number(Round(num(0))));
    case fbMax: return num(0) > num(1) ? arg(0) : arg(1);
    case fbMin: return num(0) < num(1) ? arg(0) : arg(1);
    case fbExp: return Result(std::exp(num(0)));
    case fbSin: return Result(std::sin(num(0)));
    case fbCos: return Result(std::cos(num(0)));
    case fbTan: return Result(std::tan(num(0)));
    case fbArctan: return Result(std::atan(num(0)));
    case fbArcsin: return Result(std::asin(num(0)));
    case fbArccos: return Result(std::acos(num(0)));
    case fbCotan: return Written(Reciprocal(std::tan(num(0))));
    case fbSecant: return Written(Reciprocal(std::cos(num(0))));
    case fbCosecant: return Written(Reciprocal(std::sin(num(0))));
    case fbLn:
    case fbLog: {
      const double x = num(0);
      if (!(x > 0)) {
        Error = 7;
        return TextValue(QString());
      }
      return Result(Function.BuiltIn == fbLn ? std::log(x) : std::log10(x));
    }
    case fbSqr: {
      const double x = num(0);
      return Result(x * x);
    }
    case fbSqrt: {
      const double x = num(0);
      if (x < 0) {
        Error = 8;
        return TextValue(QString());
      }
      return Written(std::sqrt(x));
    }
    case fbConcat: return TextValue(TextOf(arg(0)) + TextOf(arg(1)));
    case fbReverse: return TextValue(ReverseText(TextOf(arg(0))));
    default: return TextValue(QString());
  }
}

void TQuarlo_FormelTree::StoreResult(const QString& Text, double Number) {
  switch (FExpressionType) {
    case NumType: FResultVal = Number; break;
    case StringType: FResultString = Text.size() >= 2 ? Text.mid(1, Text.size() - 2) : QString(); break;
    case BoolType: FResultBool = Number != 0; break;
  }
}

void TQuarlo_FormelTree::Calculate() {
  if (FBuildError != 0 || FExpression.isEmpty()) return;
  TGClass_QuarloTreeNode* root = RootNode();
  if (!root) return;
  if (FPlan.empty() || FPlan.front().Node != root) MakePlan();
#ifndef NDEBUG
  // Node texts change after the first calculation only through SetLeafText; a value leaf's
  // node keeps the text it was built with.
  for (const TPlanStep& step : FPlan)
    Q_ASSERT_X(step.Given || step.Node->Text() == (step.Operator    ? OpName[size_t(step.Operator)]
                                     : step.Function ? step.Function->Name
                                                     : step.Leaf.Text),
               "TQuarlo_FormelTree::Calculate", "a node text changed outside SetLeafText");
#endif
  TValue scratch;
  const TValue& v = EvaluateStep(0, scratch);
  // A text result (quoted) reads as 0 and is not read; a number is not written.
  if (FExpressionType == StringType) StoreResult(TextOf(v), 0);
  else StoreResult(QString(), NumberOf(v));
}

void TQuarlo_FormelTree::CalculateByTexts() {
  if (FBuildError != 0 || FExpression.isEmpty()) return;
  TGClass_QuarloTreeNode* root = RootNode();
  if (!root) return;
  const QString t = EvaluateNodeText(root);
  StoreResult(t, ReadNumber(t));
}

// ---------------------------------------------------------------------------------------
// Front-end routines

bool CalculateFormelValue(const QString& Expression, double& Value) {
  Value = 0;
  try {
    auto tree = TQuarlo_FormelTree::CreateRoot();
    tree->SetExpression(Expression);
    if (tree->BuildError() != 0) return false;
    tree->Calculate();
    if (tree->CalcError() != 0) return false;
    Value = tree->ResultVal();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool CalculateFormelValueMsg(const QString& Expression, double& Value, QString& ErrorText) {
  Value = 0;
  ErrorText.clear();
  try {
    auto tree = TQuarlo_FormelTree::CreateRoot();
    tree->SetExpression(Expression);
    if (tree->BuildError() != 0) {
      ErrorText = tree->BuildErrorText();
      return false;
    }
    tree->Calculate();
    switch (tree->CalcError()) {
      case 0:
        Value = tree->ResultVal();
        return true;
      case 7: ErrorText = ResStr(QX_FormulaNaturalLogPositive); break;
      case 8: ErrorText = ResStr(QX_FormulaSquareRootPositive); break;
      default: ErrorText = tree->CalcErrorText(); break;
    }
    return false;
  } catch (const std::exception& e) {
    ErrorText = ExceptionMessage(e);
    return false;
  }
}

bool CalculateFormelCondition(const QString& Condition) {
  enum { raiseOnError, falseOnError, trueOnError } option = raiseOnError;
  const QString optionText = ExtractLastBracketed(Condition, u'[', u']');
  if (SameText(optionText, u"OnError:Result=false")) option = falseOnError;
  else if (SameText(optionText, u"OnError:Result=true")) option = trueOnError;
  const qsizetype bracket = Condition.indexOf(u'[');
  const QString expression = Trim(bracket < 0 ? Condition : Condition.left(bracket));

  auto tree = TQuarlo_FormelTree::CreateRoot();
  const auto onError = [&](quint16 message) {
    if (option == raiseOnError) throw EQuarloError(message, FormulaErrorText(message), EC_Unknown, -1);
    return option == trueOnError;
  };
  tree->SetExpression(expression);
  if (tree->BuildError() != 0) return onError(FormulaBuildErrorMessage(tree->BuildError()));
  tree->Calculate();
  if (tree->CalcError() != 0) return onError(FormulaCalcErrorMessage(tree->CalcError()));
  return tree->ResultBool();
}

QString CalculateCalcMacro(const QString& Macro, double Factor, bool LocalSeparator) {
  QString body = Macro.mid(5);
  body = TrimLeft(body);
  qsizetype from = 0;
  while (from < body.size() && body[from] == u'[') ++from;
  body = TrimRight(body.mid(from));
  qsizetype to = body.size();
  while (to > 0 && body[to - 1] == u']') --to;
  body = Trim(body.left(to));
  const QString format = SplitMacroFormat(body);
  if (body.isEmpty()) return QString();
  body.replace(u',', u'.');
  body.replace(u'<', u' ');
  double value = 0;
  if (!CalculateFormelValue(body, value)) return QString();
  QString text = LocalSeparator ? FloatToStrLocal(value) : FloatToStrDot(value);
  if (!format.isEmpty()) text = FormatNumberByFormat(text, format, Factor);
  return text;
}

QString ExpandCalcMacros(const QString& Text, double Factor, bool LocalSeparator) {
  QString result = Text;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = IndexOfCalcMacro(result, from);
    if (at < 0) break;
    const qsizetype close = result.indexOf(u']', at);
    if (close < 0) break;
    const QString value = CalculateCalcMacro(result.mid(at, close - at + 1), Factor, LocalSeparator);
    result.replace(at, close - at + 1, value);
    from = at + value.size();
  }
  return result;
}
