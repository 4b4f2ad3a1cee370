#include "gis/tools/EGISAttributeQuery.h"

#include <QRegularExpression>
#include <cmath>

#include "base/EXT_EXC.h"

enum class TOp { Or, And, Not, Eq, Ne, Lt, Gt, Le, Ge, Like, IsNull, In, Field, Literal };

struct TGISAttributeQuery::TNode {
  TOp Op = TOp::Literal;
  std::vector<int> Args{};
  int Field = -1;
  QVariant Value{};
  bool Negated = false;
};

namespace {

constexpr int kMaxDepth = 64;
constexpr qsizetype kMaxLength = 64 * 1024;

enum class TTok { End, Ident, QuotedIdent, Number, Text, Op, LParen, RParen, Comma };

struct TToken {
  TTok Kind = TTok::End;
  QString Text;
  qsizetype Pos = 0;
};

class TParser {
 public:
  TParser(const QString& text, const TGISLayerVector& layer, std::vector<TGISAttributeQuery::TNode>& nodes)
      : FText(text), FLayer(layer), FNodes(nodes) {
    Next();
  }

  int Parse() {
    const int root = Or(0);
    if (FTok.Kind != TTok::End) Fail(QStringLiteral("unexpected \"%1\"").arg(FTok.Text));
    return root;
  }

 private:
  [[noreturn]] void Fail(const QString& why) const {
    throw EQuarloError::CreateResFmt(QX_GISConditionInvalid, {FText.left(200), why});
  }

  bool IsKeyword(const char* word) const {
    return FTok.Kind == TTok::Ident && FTok.Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
  }

  void Next() {
    while (FPos < FText.size() && FText[FPos].isSpace()) ++FPos;
    FTok = {TTok::End, QString(), FPos};
    if (FPos >= FText.size()) return;
    const QChar c = FText[FPos];
    if (c == u'(' || c == u')' || c == u',') {
      FTok = {c == u'(' ? TTok::LParen : c == u')' ? TTok::RParen : TTok::Comma, QString(c), FPos};
      ++FPos;
      return;
    }
    if (c == u'\'') {
      QString value;
      qsizetype i = FPos + 1;
      for (;; ++i) {
        if (i >= FText.size()) Fail(QStringLiteral("a text is not closed"));
        if (FText[i] == u'\'') {
          if (i + 1 < FText.size() && FText[i + 1] == u'\'') {
            value += u'\'';
            ++i;
            continue;
          }
          break;
        }
        value += FText[i];
      }
      FTok = {TTok::Text, value, FPos};
      FPos = i + 1;
      return;
    }
    if (c == u'"' || c == u'[') {
      const QChar close = c == u'"' ? u'"' : u']';
      const qsizetype end = FText.indexOf(close, FPos + 1);
      if (end < 0) Fail(QStringLiteral("a field name is not closed"));
      FTok = {TTok::QuotedIdent, FText.mid(FPos + 1, end - FPos - 1), FPos};
      FPos = end + 1;
      return;
    }
    if (c.isDigit() || (c == u'.' && FPos + 1 < FText.size() && FText[FPos + 1].isDigit())) {
      qsizetype i = FPos;
      while (i < FText.size() && (FText[i].isDigit() || FText[i] == u'.')) ++i;
      if (i < FText.size() && (FText[i] == u'e' || FText[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < FText.size() && (FText[j] == u'+' || FText[j] == u'-')) ++j;
        if (j < FText.size() && FText[j].isDigit()) {
          i = j;
          while (i < FText.size() && FText[i].isDigit()) ++i;
        }
      }
      FTok = {TTok::Number, FText.mid(FPos, i - FPos), FPos};
      FPos = i;
      return;
    }
    if (c.isLetter() || c == u'_') {
      qsizetype i = FPos;
      while (i < FText.size() && (FText[i].isLetterOrNumber() || FText[i] == u'_' || FText[i] == u'.')) ++i;
      FTok = {TTok::Ident, FText.mid(FPos, i - FPos), FPos};
      FPos = i;
      return;
    }
    for (const char* op : {"<>", "!=", "<=", ">=", "=", "<", ">", "-"}) {
      if (FText.mid(FPos).startsWith(QLatin1String(op))) {
        FTok = {TTok::Op, QString::fromLatin1(op), FPos};
        FPos += qsizetype(qstrlen(op));
        return;
      }
    }
    Fail(QStringLiteral("unexpected \"%1\"").arg(c));
  }

  int Add(TGISAttributeQuery::TNode node) {
    FNodes.push_back(std::move(node));
    return int(FNodes.size() - 1);
  }

  void Deeper(int depth) const {
    if (depth > kMaxDepth) Fail(QStringLiteral("nested too deeply"));
  }

  int Or(int depth) {
    Deeper(depth);
    int left = And(depth + 1);
    while (IsKeyword("OR")) {
      Next();
      const int right = And(depth + 1);
      left = Add({TOp::Or, {left, right}});
    }
    return left;
  }

  int And(int depth) {
    Deeper(depth);
    int left = Not(depth + 1);
    while (IsKeyword("AND")) {
      Next();
      const int right = Not(depth + 1);
      left = Add({TOp::And, {left, right}});
    }
    return left;
  }

  int Not(int depth) {
    Deeper(depth);
    if (IsKeyword("NOT")) {
      Next();
      const int arg = Not(depth + 1);
      return Add({TOp::Not, {arg}});
    }
    return Comparison(depth + 1);
  }

  int Comparison(int depth) {
    Deeper(depth);
    const int left = Primary(depth + 1);
    if (FTok.Kind == TTok::Op) {
      static const QHash<QString, TOp> ops{{"=", TOp::Eq}, {"<>", TOp::Ne}, {"!=", TOp::Ne}, {"<", TOp::Lt},
                                           {">", TOp::Gt}, {"<=", TOp::Le}, {">=", TOp::Ge}};
      if (!ops.contains(FTok.Text)) Fail(QStringLiteral("unexpected \"%1\"").arg(FTok.Text));
      const TOp op = ops.value(FTok.Text);
      Next();
      const int right = Primary(depth + 1);
      return Add({op, {left, right}});
    }
    bool negated = false;
    if (IsKeyword("NOT")) {
      negated = true;
      Next();
      if (!IsKeyword("LIKE") && !IsKeyword("IN")) Fail(QStringLiteral("LIKE or IN expected after NOT"));
    }
    if (IsKeyword("LIKE")) {
      Next();
      const int right = Primary(depth + 1);
      TGISAttributeQuery::TNode n{TOp::Like, {left, right}};
      n.Negated = negated;
      return Add(std::move(n));
    }
    if (IsKeyword("IN")) {
      Next();
      if (FTok.Kind != TTok::LParen) Fail(QStringLiteral("( expected after IN"));
      Next();
      TGISAttributeQuery::TNode n{TOp::In, {left}};
      n.Negated = negated;
      for (;;) {
        n.Args.push_back(Primary(depth + 1));
        if (FTok.Kind == TTok::Comma) {
          Next();
          continue;
        }
        if (FTok.Kind != TTok::RParen) Fail(QStringLiteral(") expected"));
        Next();
        break;
      }
      return Add(std::move(n));
    }
    if (IsKeyword("IS")) {
      Next();
      TGISAttributeQuery::TNode n{TOp::IsNull, {left}};
      if (IsKeyword("NOT")) {
        n.Negated = true;
        Next();
      }
      if (!IsKeyword("NULL")) Fail(QStringLiteral("NULL expected after IS"));
      Next();
      return Add(std::move(n));
    }
    // A plain value stands for itself being true (a Boolean field).
    return left;
  }

  int Primary(int depth) {
    Deeper(depth);
    switch (FTok.Kind) {
      case TTok::LParen: {
        Next();
        const int inner = Or(depth + 1);
        if (FTok.Kind != TTok::RParen) Fail(QStringLiteral(") expected"));
        Next();
        return inner;
      }
      case TTok::Number: {
        bool ok = false;
        const double v = FTok.Text.toDouble(&ok);
        if (!ok || !std::isfinite(v)) Fail(QStringLiteral("\"%1\" is no number").arg(FTok.Text));
        Next();
        TGISAttributeQuery::TNode n{TOp::Literal};
        n.Value = v;
        return Add(std::move(n));
      }
      case TTok::Op:
        if (FTok.Text == u"-") {
          Next();
          if (FTok.Kind != TTok::Number) Fail(QStringLiteral("a number expected after -"));
          const double v = -FTok.Text.toDouble();
          Next();
          TGISAttributeQuery::TNode n{TOp::Literal};
          n.Value = v;
          return Add(std::move(n));
        }
        break;
      case TTok::Text: {
        TGISAttributeQuery::TNode n{TOp::Literal};
        n.Value = FTok.Text;
        Next();
        return Add(std::move(n));
      }
      case TTok::Ident:
        if (IsKeyword("NULL")) {
          Next();
          return Add({TOp::Literal});
        }
        if (IsKeyword("TRUE") || IsKeyword("FALSE")) {
          TGISAttributeQuery::TNode n{TOp::Literal};
          n.Value = IsKeyword("TRUE");
          Next();
          return Add(std::move(n));
        }
        [[fallthrough]];
      case TTok::QuotedIdent: {
        const qint32 field = FLayer.FieldIndex(FTok.Text);
        if (field < 0) throw EQuarloError::CreateResFmt(QX_GISConditionField, {FLayer.Caption, FTok.Text});
        Next();
        TGISAttributeQuery::TNode n{TOp::Field};
        n.Field = field;
        return Add(std::move(n));
      }
      default:
        break;
    }
    Fail(FTok.Kind == TTok::End ? QStringLiteral("the condition ends too early")
                                : QStringLiteral("unexpected \"%1\"").arg(FTok.Text));
  }

  const QString& FText;
  const TGISLayerVector& FLayer;
  std::vector<TGISAttributeQuery::TNode>& FNodes;
  qsizetype FPos = 0;
  TToken FTok;
};

bool IsNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
      return true;
    default:
      return false;
  }
}

bool Missing(const QVariant& v) { return !v.isValid() || v.isNull(); }

// -2 when the two cannot be compared.
int Compare(const QVariant& a, const QVariant& b) {
  if (Missing(a) || Missing(b)) return -2;
  if (IsNumber(a) || IsNumber(b)) {
    bool oa = true, ob = true;
    const double x = IsNumber(a) ? a.toDouble() : a.toString().trimmed().toDouble(&oa);
    const double y = IsNumber(b) ? b.toDouble() : b.toString().trimmed().toDouble(&ob);
    if (!oa || !ob) return -2;
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime) {
    const QString s = a.typeId() == QMetaType::QDate ? a.toDate().toString(Qt::ISODate)
                                                      : a.toDateTime().toString(Qt::ISODate);
    return s.compare(b.toString());
  }
  const int c = a.toString().compare(b.toString(), Qt::CaseSensitive);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool Like(const QString& value, const QString& pattern) {
  // Two-row matching of % and _ without regard to case, no regular expression built from input.
  const QString v = value.toCaseFolded(), p = pattern.toCaseFolded();
  qsizetype vi = 0, pi = 0, star = -1, mark = 0;
  while (vi < v.size()) {
    if (pi < p.size() && (p[pi] == u'_' || p[pi] == v[vi])) {
      ++vi;
      ++pi;
    } else if (pi < p.size() && p[pi] == u'%') {
      star = pi++;
      mark = vi;
    } else if (star >= 0) {
      pi = star + 1;
      vi = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == u'%') ++pi;
  return pi == p.size();
}

}  // namespace

TGISAttributeQuery::TGISAttributeQuery(const QString& ACondition, const TGISLayerVector& ALayer) {
  const QString text = ACondition.trimmed();
  if (text.isEmpty()) return;
  if (text.size() > kMaxLength)
    throw EQuarloError::CreateResFmt(QX_GISConditionInvalid, {text.left(200), QStringLiteral("too long")});
  TParser parser(text, ALayer, FNodes);
  FRoot = parser.Parse();
}

TGISAttributeQuery::~TGISAttributeQuery() = default;
TGISAttributeQuery::TGISAttributeQuery(TGISAttributeQuery&&) noexcept = default;
TGISAttributeQuery& TGISAttributeQuery::operator=(TGISAttributeQuery&&) noexcept = default;

QString TGISAttributeQuery::QuotedLiteral(const QString& AText) {
  QString s = AText;
  s.replace(u'\'', QStringLiteral("''"));
  return u'\'' + s + u'\'';
}

bool TGISAttributeQuery::Matches(const TGISShape& AShape) const {
  if (FRoot < 0) return true;
  // Evaluated bottom-up: every node's arguments come before it, so one pass over the nodes
  // gives every value without recursion.
  std::vector<QVariant> values(FNodes.size());
  for (size_t i = 0; i < FNodes.size(); ++i) {
    const TNode& n = FNodes[i];
    auto arg = [&](size_t k) -> const QVariant& { return values[size_t(n.Args[k])]; };
    auto truth = [&](size_t k) { return !Missing(arg(k)) && arg(k).toBool(); };
    switch (n.Op) {
      case TOp::Literal:
        values[i] = n.Value;
        break;
      case TOp::Field:
        values[i] = AShape.Values.value(n.Field);
        break;
      case TOp::Or:
        values[i] = truth(0) || truth(1);
        break;
      case TOp::And:
        values[i] = truth(0) && truth(1);
        break;
      case TOp::Not:
        values[i] = !truth(0);
        break;
      case TOp::Eq:
      case TOp::Ne:
      case TOp::Lt:
      case TOp::Gt:
      case TOp::Le:
      case TOp::Ge: {
        const int c = Compare(arg(0), arg(1));
        bool r = false;
        if (c != -2) {
          switch (n.Op) {
            case TOp::Eq: r = c == 0; break;
            case TOp::Ne: r = c != 0; break;
            case TOp::Lt: r = c < 0; break;
            case TOp::Gt: r = c > 0; break;
            case TOp::Le: r = c <= 0; break;
            default: r = c >= 0; break;
          }
        }
        values[i] = r;
        break;
      }
      case TOp::Like:
        values[i] = !Missing(arg(0)) && !Missing(arg(1)) && (Like(arg(0).toString(), arg(1).toString()) != n.Negated);
        break;
      case TOp::IsNull:
        values[i] = Missing(arg(0)) != n.Negated;
        break;
      case TOp::In: {
        bool found = false;
        for (size_t k = 1; k < n.Args.size() && !found; ++k) found = Compare(arg(0), arg(k)) == 0;
        values[i] = !Missing(arg(0)) && (found != n.Negated);
        break;
      }
    }
  }
  const QVariant& result = values[size_t(FRoot)];
  return !Missing(result) && result.toBool();
}
