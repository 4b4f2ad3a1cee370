#include "tables/TG_Selection.h"

#include <QVarLengthArray>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"

namespace {

enum TClauseKind { ckInTree, ckHas, ckLike, ckIsNull, ckIsNotNull };

struct TClauseKeyword {
  const char16_t* Word;
  Tint_OpParamType Type;
};
const TClauseKeyword kKeywords[] = {
    {u"INTREE", opt_InTree}, {u"HAS", opt_Has},        {u"LIKE", opt_Like},
    {u"=NULL", opt_IsNULL},  {u"<>NULL", opt_IsNotNULL},
};

void FindField(const TGClass_FieldDefs* FieldDefs, TQuarloFieldType FieldType, const QString& Name,
               int_OpParam& Op) {
  if (FieldDefs) {
    Op.FldIndex = FieldDefs->FindFieldIndex(Name);
    if (const TGClass_FieldDef* def = FieldDefs->Field(Op.FldIndex)) Op.FldType = def->FieldType();
  } else if (SameText(Name, u"%CELLTEXT")) {
    Op.FldIndex = 0;
    Op.FldType = FieldType;
  }
}

// The codes of the listed tree nodes and all nodes below them.
void CollectTreeCodes(const TGClass_FieldDefs& FieldDefs, int FldIndex, const TStringList& Codes,
                      QSet<QString>& Target) {
  const QString desc = FieldDefs.GetFieldDictionaryDesc(FldIndex);
  if (desc.isEmpty()) return;
  TGClass_Dictionary* dictionary = LoadedDictionaryByDescriptor(desc);
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!dictionary && registration) dictionary = registration->LoadStreamDictionary(desc);
  if (!dictionary || !dictionary->TREE_HasTree()) return;
  for (int i = 0; i < Codes.Count(); ++i) {
    TGClass_DictionaryTreeNode* node = dictionary->TREE_GetTreeNodeByCode(Codes[i]);
    if (!node) continue;
    TDictionaryCodeList found;
    dictionary->TREE_GetTreeNodeCodes(node, found);
    for (const TGClass_DictionaryCode* code : found) Target.insert(code->Code());
  }
}

// The start of a placeholder of value k: U+E000, the decimal index, U+E001.
constexpr char16_t kHoleOpen = 0xE000;
constexpr char16_t kHoleClose = 0xE001;

QString Hole(int Index) { return QChar(kHoleOpen) + QString::number(Index) + QChar(kHoleClose); }

// Text with every placeholder replaced by its literal, in one pass.
QString FillHoles(const QString& Text, const QStringList& Literals) {
  QString out;
  out.reserve(Text.size());
  for (qsizetype i = 0; i < Text.size(); ++i) {
    if (Text[i] == QChar(kHoleOpen)) {
      const qsizetype close = Text.indexOf(QChar(kHoleClose), i + 1);
      bool ok = false;
      const int k = close > i ? QStringView(Text).mid(i + 1, close - i - 1).toInt(&ok) : -1;
      if (ok && k >= 0 && k < Literals.size()) {
        out += Literals[k];
        i = close;
        continue;
      }
    }
    out += Text[i];
  }
  return out;
}

// The "%CALC" macros of a text whose values are still placeholders, each expanded with its
// values put in; the extent of each macro is fixed before any value goes in.
QString ExpandCalcMacrosWithHoles(const QString& Text, const QStringList& Literals) {
  const QString upper = UpperCase(Text);
  if (!upper.contains(QLatin1String("%CALC"))) return Text;
  QString out;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = upper.indexOf(QLatin1String("%CALC"), from);
    if (at < 0) break;
    const qsizetype close = upper.indexOf(u']', at);
    if (close < 0) break;
    out += QStringView(Text).mid(from, at - from);
    out += CalculateCalcMacro(FillHoles(Text.mid(at, close - at + 1), Literals), 1.0, false);
    from = close + 1;
  }
  out += QStringView(Text).mid(from);
  return out;
}

bool IsPlainNumber(const QString& Text);

// The literal of a field value (the value non-empty or KeepNumericNULL). Plain numbers and
// texts are written here directly, as FieldValueToSqlLiteral writes them.
QString ValueLiteral(const QString& Value, TQuarloFieldType FieldType, bool KeepNumericNULL) {
  const bool apostrophe = Value.contains(u'\'');
  if (IsNumericFieldType(FieldType) && !apostrophe && IsPlainNumber(Value)) return Value;
  QString value = Value;
  if (apostrophe) value.replace(u'\'', SelectionApostrophe);
  if (!IsNumericFieldType(FieldType) && FieldType != quardft_Date && FieldType != quardft_TimeStamp) {
    // Made in one piece: this runs once for every record and text field a selection reads.
    QString quoted;
    quoted.reserve(value.size() + 2);
    quoted.append(u'\'').append(value).append(u'\'');
    return quoted;
  }
  return FieldValueToSqlLiteral(value, FieldType, KeepNumericNULL);
}

// The formula tree's verdict on Expression with the error option of the condition.
bool EvaluateCondition(const QString& Expression, const QString& Option) {
  enum { raiseOnError, falseOnError, trueOnError } option = raiseOnError;
  if (SameText(Option, u"OnError:Result=false")) option = falseOnError;
  else if (SameText(Option, u"OnError:Result=true")) option = trueOnError;
  auto tree = TQuarlo_FormelTree::CreateRoot();
  const auto onError = [&](quint16 message) {
    if (option == raiseOnError) throw EQuarloError::CreateRes(message);
    return option == trueOnError;
  };
  tree->SetExpression(Trim(Expression));
  if (tree->BuildError() != 0) return onError(FormulaBuildErrorMessage(tree->BuildError()));
  tree->Calculate();
  if (tree->CalcError() != 0) return onError(FormulaCalcErrorMessage(tree->CalcError()));
  return tree->ResultBool();
}

bool gTemplatesEnabled = true;

// A plain unsigned number: digits with an optional "." part (what stands as one number leaf
// of the tree, whatever its digits).
bool IsPlainNumber(const QString& Text) {
  qsizetype i = 0;
  const qsizetype n = Text.size();
  const qsizetype digits = [&] {
    qsizetype k = i;
    while (k < n && Text[k].unicode() >= u'0' && Text[k].unicode() <= u'9') ++k;
    return k;
  }();
  if (digits == 0) return false;
  i = digits;
  if (i == n) return true;
  if (Text[i] != u'.') return false;
  ++i;
  const qsizetype from = i;
  while (i < n && Text[i].unicode() >= u'0' && Text[i].unicode() <= u'9') ++i;
  return i == n && i > from;
}

// A plain number the built trees take as a number leaf: one short enough to be read within
// the range of a double (a longer one is the condition text's syntax error).
bool IsTreeNumber(const QString& Text) { return Text.size() <= 300 && IsPlainNumber(Text); }

}  // namespace

// A LIKE clause's pattern cut once at its run characters: the piece before the first and the
// piece after the last; patterns with pieces between them are matched by WildcardMatch.
// Letter case is significant, as in WildcardMatch's case-sensitive match.
struct TLikePlan {
  QString Pattern;
  QChar Multi, Single;
  bool Made = false;
  bool HeadAndTail = false;  // no piece between the first and the last run character
  bool HasRun = false;
  qsizetype HeadSize = 0, TailFrom = 0;

  void Make(const QString& APattern, QChar AMulti, QChar ASingle) {
    Pattern = APattern;
    Multi = AMulti;
    Single = ASingle;
    Made = true;
    HasRun = Multi != Single && Pattern.contains(Multi);
    HeadAndTail = true;
    if (!HasRun) return;
    HeadSize = Pattern.indexOf(Multi);
    const qsizetype lastRun = Pattern.lastIndexOf(Multi);
    TailFrom = lastRun + 1;
    // Read through a view: the pattern stays shared with the operand's (see Fits).
    const QStringView pattern(Pattern);
    for (qsizetype i = HeadSize; i <= lastRun; ++i)
      if (pattern[i] != Multi) HeadAndTail = false;
  }
  bool Fits(const QString& APattern, QChar AMulti, QChar ASingle) const {
    return Made && Multi == AMulti && Single == ASingle && Pattern.isSharedWith(APattern);
  }
  // Piece stands at At of Text (each single character takes any one).
  bool PieceAt(QStringView Piece, QStringView Text, qsizetype At) const {
    for (qsizetype i = 0; i < Piece.size(); ++i)
      if (Piece[i] != Single && Piece[i] != Text[At + i]) return false;
    return true;
  }
  bool Matches(const QString& Text) const {
    if (!HeadAndTail) return WildcardMatch(Text, Pattern, Multi, Single, true);
    const QStringView t(Text);
    if (!HasRun) return t.size() == Pattern.size() && PieceAt(Pattern, t, 0);
    const QStringView head = QStringView(Pattern).left(HeadSize);
    const QStringView tail = QStringView(Pattern).mid(TailFrom);
    const qsizetype end = t.size() - tail.size();
    return end >= head.size() && PieceAt(head, t, 0) && PieceAt(tail, t, end);
  }
};

// One condition shape built once: the tree and, per value place, the leaves that hold it.
// The tree's value leaves of each operand place: a field value's literal or, for a clause,
// the right side of "(1=1)" / "(1=0)".
struct TSelectionTemplate {
  TQuarloPtr<TQuarlo_FormelTree> Tree;
  std::vector<std::vector<int>> Leaves;
  bool Built = false;
  bool Usable = false;
};
struct TSelectionTemplates {
  std::map<QString, std::unique_ptr<TSelectionTemplate>> Shapes;
  // The shape of the last evaluation, kept while it is in Shapes.
  TSelectionTemplate* LastShape = nullptr;
  QString LastKey;
  // The prepared condition the pieces were made for: text pieces, each followed by the
  // operand that stands after it (-1 after the last piece).
  QString Prepared;
  size_t OperandCount = 0;
  bool HasPieces = false;
  bool HasCalc = false;
  std::vector<std::pair<QString, int>> Pieces;
  // The text of a value leaf as it is made for one record (kept: no new memory per record).
  QString LeafText;
  // The LIKE clauses' patterns, by operand.
  std::vector<TLikePlan> Likes;
};

TSelectionOperands::TSelectionOperands() : FTemplates(std::make_unique<TSelectionTemplates>()) {}
TSelectionOperands::~TSelectionOperands() = default;

void SetSelectionTemplatesEnabled(bool Enabled) { gTemplatesEnabled = Enabled; }

namespace {

void CollectLeaves(TGClass_QuarloTreeNode* Node, std::vector<TGClass_QuarloTreeNode*>& Leaves) {
  TGClass_QuarloTreeNodes* children = Node->Items();
  const int count = children ? children->Count() : 0;
  if (count == 0) Leaves.push_back(Node);
  for (int i = 0; i < count; ++i) CollectLeaves(children->Node(i), Leaves);
}

}  // namespace

QString PrepareSelection(const TGClass_FieldDefs* FieldDefs, TQuarloFieldType FieldType,
                         const QString& Selection, TSelectionOperands& Operands) {
  QString work = Selection;
  int counter = 0;
  for (const TClauseKeyword& kw : kKeywords) {
    const QString keyword = QString::fromUtf16(kw.Word);
    for (;;) {
      const QString upper = UpperCase(work);
      const qsizetype at = upper.indexOf(keyword);
      if (at < 0) break;
      const qsizetype close = at > 0 ? upper.lastIndexOf(u'$', at - 1) : -1;
      const qsizetype open = close > 0 ? upper.lastIndexOf(u'$', close - 1) : -1;
      if (close < 0 || open < 0) break;
      const QString fieldName = upper.mid(open + 1, close - open - 1);
      const int afterKeyword = int(at + keyword.size());
      TStringList list;
      QString pattern;
      int end = -1;
      bool read = true;
      if (kw.Type == opt_InTree || kw.Type == opt_Has) read = ParseValueListAt(work, afterKeyword, 0, list, end);
      else if (kw.Type == opt_Like) read = ReadQuotedAt(work, afterKeyword, 0, pattern, end);
      else end = afterKeyword - 1;
      if (!read || end < 0) break;

      auto op = std::make_unique<int_OpParam>();
      op->OpType = kw.Type;
      op->OpNot = upper.mid(close + 1, at - close - 1).contains(QLatin1String("NOT"));
      op->OpName = QStringLiteral("$\u00A7OPCODE_") + QString::number(++counter) + u'$';
      op->OpValue = pattern;
      FindField(FieldDefs, FieldType, fieldName, *op);
      const QString clause = work.mid(open, end - open + 1);
      if (kw.Type == opt_InTree && FieldDefs && FieldDefs->Field(op->FldIndex)) {
        op->TreeCodes = std::make_unique<QSet<QString>>();
        CollectTreeCodes(*FieldDefs, op->FldIndex, list, *op->TreeCodes);
      } else if (kw.Type == opt_Has) {
        op->OpCodeList = std::make_unique<QStringList>();
        for (int i = 0; i < list.Count(); ++i) op->OpCodeList->append(list[i]);
      }
      work = ReplaceAllIgnoreCase(work, clause, op->OpName);
      Operands.push_back(std::move(op));
    }
  }

  QStringList macros;
  ExtractDollarMacros(work, macros, nullptr, false, true, true);
  for (const QString& macro : macros) {
    const QString upperMacro = UpperCase(macro);
    const bool named = std::any_of(Operands.begin(), Operands.end(), [&](const auto& op) {
      return UpperCase(op->OpName) == upperMacro;
    });
    if (named) continue;
    auto op = std::make_unique<int_OpParam>();
    op->OpType = opt_FieldValue;
    op->OpName = macro;
    FindField(FieldDefs, FieldType, Trim(UpperCase(QString(macro).replace(u'$', u' '))), *op);
    Operands.push_back(std::move(op));
  }
  return work;
}

namespace {

// What stands at an operand's place for one record: its name left in place ('U'), a clause
// result ('T' true, 'F' false), an empty field ('E' of a text or date field, 'e' of another)
// or the value's literal ('L'). A literal is made from the value only when the condition's
// text is needed: the built trees read a plain number ('N') or a text field's value ('Q')
// from the value itself.
struct TOperandPlace {
  char16_t Kind = u'U';
  char16_t Shape = 0;  // 'N' or 'Q' when known from the value, 0 when the literal decides
  bool HasLiteral = false;
  QString Value;
  QString Literal;
};

// The text leaf of a text value: in quotes, each apostrophe as SelectionApostrophe (with
// MapApostrophes), the blanks after its brackets removed as the whole text has them removed.
void MakeQuotedLeaf(QStringView Body, bool MapApostrophes, QString& Out) {
  Out.truncate(0);
  Out.append(u'\'');
  const bool plain = std::none_of(Body.begin(), Body.end(), [](QChar c) {
    return c == u'(' || c == u')' || c == u'\'';
  });
  if (plain) {
    Out.append(Body.data(), Body.size());
  } else {
    bool afterBracket = false;
    for (const QChar c : Body) {
      if (afterBracket && c == u' ') continue;
      afterBracket = c == u'(' || c == u')';
      Out.append(MapApostrophes && c == u'\'' ? SelectionApostrophe : c);
    }
  }
  Out.append(u'\'');
}

QString PlaceText(const TOperandPlace& Place) {
  switch (Place.Kind) {
    case u'T': return QStringLiteral("(1=1)");
    case u'F': return QStringLiteral("(1=0)");
    case u'E': return QStringLiteral("(1=0) and '0'");
    case u'e': return QStringLiteral("(1=0) and 0");
    default: return Place.Literal;
  }
}

// A literal that stands as one text leaf: quotes at both ends and nowhere else.
bool IsQuotedLiteral(const QString& Literal) {
  return Literal.size() >= 2 && Literal.front() == u'\'' && Literal.back() == u'\'' &&
         Literal.indexOf(u'\'', 1) == Literal.size() - 1;
}

}  // namespace

namespace {

// A record's values as a selection reads them.
class TRecordValues final : public TSelectionValues {
 public:
  explicit TRecordValues(const TGClass_Record& ARecord) : FRecord(ARecord) {}
  QString Value(int FieldIndex) const override { return FRecord.GetValue(FieldIndex); }

 private:
  const TGClass_Record& FRecord;
};

// The evaluation over Record's values, or CellText's where Record is nullptr.
bool EvaluateSelection(const QString& Prepared, const TSelectionOperands& Operands, const TSelectionValues* Record,
                       const QString& CellText, QString& Reduced, bool KeepNumericNULL, bool StopAtUnknownField,
                       bool& Incomplete, QChar MultiJoker, QChar SingleJoker, bool ReducedOnError) {
  // Asked for on an error only, Reduced stays the prepared condition between the records.
  if (!ReducedOnError || !Reduced.isSharedWith(Prepared)) Reduced = Prepared;
  Incomplete = false;
  const bool hadDollar = Prepared.contains(u'$');
  const auto valueOf = [&](const int_OpParam& op) {
    return Record ? Record->Value(op.FldIndex) : CellText;
  };
  const size_t count = Operands.size();
  QVarLengthArray<TOperandPlace, 8> places;
  places.resize(qsizetype(count));
  for (size_t k = 0; k < count; ++k) {
    const int_OpParam& op = *Operands[k];
    TOperandPlace& place = places[qsizetype(k)];
    if (op.FldIndex == -1) {
      Incomplete = true;
      if (StopAtUnknownField && hadDollar) return false;
      continue;
    }
    bool truth = false;
    switch (op.OpType) {
      case opt_FieldValue: {
        QString value = valueOf(op);
        if (Record && value.isEmpty()) {
          // An empty field stands as a literal of its kind's form, so that a comparison with
          // it is false rather than a mismatch of operand types: quoted for every kind whose
          // values go in quoted (text, date, time stamp, memo, ...), a number for numbers.
          place.Kind = IsNumericFieldType(op.FldType) ? u'e' : u'E';
        } else {
          place.Kind = u'L';
          // What ValueLiteral makes of these, known without making it.
          if (IsNumericFieldType(op.FldType)) {
            if (IsTreeNumber(value)) place.Shape = u'N';
          } else if (op.FldType != quardft_Date && op.FldType != quardft_TimeStamp) {
            place.Shape = u'Q';
          }
          place.Value = std::move(value);
        }
        continue;
      }
      case opt_InTree: {
        if (!Record || !op.TreeCodes) continue;
        const QString value = valueOf(op);
        if (value.isEmpty()) {
          Incomplete = true;
          truth = false;
        } else {
          truth = op.TreeCodes->contains(value);
        }
        if (op.OpNot) truth = !truth;
        break;
      }
      case opt_Has: {
        if (!op.OpCodeList) continue;
        const QString value = valueOf(op);
        if (value.isEmpty()) {
          Incomplete = true;
          truth = false;
        } else {
          TStringList patterns;
          for (const QString& p : *op.OpCodeList) patterns.Add(p);
          truth = TextMatchesAnyPattern(value, patterns);
        }
        if (op.OpNot) truth = !truth;
        break;
      }
      case opt_Like: {
        const QString value = valueOf(op);
        if (value.isEmpty()) Incomplete = true;
        if (gTemplatesEnabled) {
          std::vector<TLikePlan>& likes = Operands.Templates().Likes;
          if (likes.size() < count) likes.resize(count);
          TLikePlan& like = likes[k];
          if (!like.Fits(op.OpValue, MultiJoker, SingleJoker)) like.Make(op.OpValue, MultiJoker, SingleJoker);
          truth = like.Matches(value);
        } else {
          truth = WildcardMatch(value, op.OpValue, MultiJoker, SingleJoker, true);
        }
        if (op.OpNot) truth = !truth;
        break;
      }
      case opt_IsNULL: truth = valueOf(op).isEmpty(); break;
      case opt_IsNotNULL: truth = !valueOf(op).isEmpty(); break;
    }
    place.Kind = truth ? u'T' : u'F';
  }
  // The literals of the values, made where the condition's text is needed.
  const auto makeLiterals = [&] {
    for (size_t k = 0; k < count; ++k) {
      TOperandPlace& place = places[qsizetype(k)];
      if (place.Kind != u'L' || place.HasLiteral) continue;
      place.Literal = ValueLiteral(place.Value, Operands[k]->FldType, KeepNumericNULL);
      place.HasLiteral = true;
    }
  };

  TSelectionTemplates& templates = Operands.Templates();
  // The same prepared text as before (the one kept, shared) is known without comparing it.
  const bool samePrepared = templates.HasPieces && ((templates.Prepared.constData() == Prepared.constData() &&
                                                     templates.Prepared.size() == Prepared.size()) ||
                                                    templates.Prepared == Prepared);
  if (!samePrepared || templates.OperandCount != count) {
    // The condition cut once into text pieces and operand places (names compared without
    // regard to letter case, the first operand of the list that fits a place wins).
    templates.Shapes.clear();
    templates.LastShape = nullptr;
    templates.Pieces.clear();
    templates.Prepared = Prepared;
    templates.OperandCount = count;
    templates.HasPieces = true;
    templates.HasCalc = UpperCase(Prepared).contains(QLatin1String("%CALC"));
    std::vector<QString> upperNames(count);
    for (size_t k = 0; k < count; ++k) upperNames[k] = UpperCase(Operands[k]->OpName);
    const QString upper = UpperCase(Prepared);
    QString piece;
    for (qsizetype i = 0; i < Prepared.size();) {
      int hit = -1;
      if (Prepared[i] == u'$')
        for (size_t k = 0; k < count && hit < 0; ++k)
          if (!upperNames[k].isEmpty() && QStringView(upper).mid(i, upperNames[k].size()) == upperNames[k])
            hit = int(k);
      if (hit < 0) {
        piece += Prepared[i++];
        continue;
      }
      templates.Pieces.emplace_back(piece, hit);
      piece.clear();
      i += upperNames[size_t(hit)].size();
    }
    templates.Pieces.emplace_back(piece, -1);
  }
  // The condition with each replaced operand's text (Use) and the others' names in place.
  const auto assemble = [&](const auto& Use) {
    QString out;
    out.reserve(Prepared.size() + 16 * qsizetype(count));
    for (const auto& [text, k] : templates.Pieces) {
      out += text;
      if (k < 0) continue;
      if (places[k].Kind != u'U') out += Use(size_t(k));
      else out += Operands[size_t(k)]->OpName;
    }
    return out;
  };
  const auto reduced = [&] {
    makeLiterals();
    return assemble([&](size_t k) { return PlaceText(places[qsizetype(k)]); });
  };
  // The condition as text, values as placeholders until the "%CALC" macros of the condition
  // are expanded; the error option comes from the condition's own text, never from a value.
  const auto byText = [&] {
    makeLiterals();
    QStringList literals;
    std::vector<QString> holes(count);
    for (size_t k = 0; k < count; ++k) {
      if (places[qsizetype(k)].Kind != u'L') continue;
      holes[k] = Hole(int(literals.size()));
      literals.append(places[qsizetype(k)].Literal);
    }
    QString holed = assemble([&](size_t k) { return holes[k].isEmpty() ? PlaceText(places[qsizetype(k)]) : holes[k]; });
    if (templates.HasCalc || !gTemplatesEnabled) {
      holed = ExpandCalcMacrosWithHoles(holed, literals);
      Reduced = FillHoles(holed, literals);
    } else {
      Reduced = reduced();
    }
    const QString option = ExtractLastBracketed(holed, u'[', u']');
    const qsizetype bracket = holed.indexOf(u'[');
    return EvaluateCondition(FillHoles(bracket < 0 ? holed : holed.left(bracket), literals), option);
  };
  if (templates.HasCalc || !gTemplatesEnabled) return byText();

  // The shape of this record: per operand a clause ('C'), an empty-field text, the kind of
  // literal or a name left in place. Records of one shape share one built tree whose value
  // leaves take each record's literals and clause results.
  QVarLengthArray<char16_t, 16> key;
  key.resize(qsizetype(count));
  for (size_t k = 0; k < count; ++k) {
    TOperandPlace& place = places[qsizetype(k)];
    if (place.Kind == u'T' || place.Kind == u'F') {
      key[qsizetype(k)] = u'C';
    } else if (place.Kind != u'L') {
      key[qsizetype(k)] = place.Kind;
    } else if (place.Shape) {
      key[qsizetype(k)] = place.Shape;
    } else {
      place.Literal = ValueLiteral(place.Value, Operands[k]->FldType, KeepNumericNULL);
      place.HasLiteral = true;
      if (IsQuotedLiteral(place.Literal)) key[qsizetype(k)] = u'Q';
      else if (IsTreeNumber(place.Literal)) key[qsizetype(k)] = u'N';
      else return byText();
    }
  }
  if (!ReducedOnError) Reduced = reduced();
  const QStringView shapeKey(key.data(), key.size());
  TSelectionTemplate* shape = templates.LastShape;
  if (!shape || QStringView(templates.LastKey) != shapeKey) {
    auto found = templates.Shapes.find(shapeKey.toString());
    if (found == templates.Shapes.end()) {
      // A shape seen once is only noted: a single evaluation gains nothing from a kept tree.
      if (templates.Shapes.size() >= 64) templates.Shapes.clear();
      templates.Shapes.emplace(shapeKey.toString(), std::make_unique<TSelectionTemplate>());
      templates.LastShape = nullptr;
      return byText();
    }
    shape = found->second.get();
    templates.LastShape = shape;
    templates.LastKey = found->first;
  }
  const auto forget = [&] {
    templates.Shapes.erase(templates.LastKey);
    templates.LastShape = nullptr;
  };
  if (!shape->Built) {
    shape->Built = true;
    // Numbers that stand for the values and clause results while the tree is built; a shape
    // whose condition holds one of them as a constant is left to the text.
    std::vector<QString> standIns(count);
    for (size_t k = 0; k < count; ++k) {
      const char16_t kind = key[qsizetype(k)];
      if (kind == u'Q') standIns[k] = QStringLiteral("'\uE002%1'").arg(k);
      else if (kind == u'N') standIns[k] = QStringLiteral("7770%1.25").arg(k);
      else if (kind == u'C') standIns[k] = QStringLiteral("7771%1.75").arg(k);
    }
    QString text = assemble([&](size_t k) {
      if (key[qsizetype(k)] == u'C') return QStringLiteral("(1=") + standIns[k] + u')';
      return places[qsizetype(k)].Kind == u'L' ? standIns[k] : PlaceText(places[qsizetype(k)]);
    });
    if (const qsizetype bracket = text.indexOf(u'['); bracket >= 0) text.truncate(bracket);
    shape->Tree = TQuarlo_FormelTree::CreateRoot();
    shape->Tree->SetExpression(Trim(text));
    if (shape->Tree->BuildError() == 0 && shape->Tree->RootNode()) {
      std::vector<TGClass_QuarloTreeNode*> leaves;
      CollectLeaves(shape->Tree->RootNode(), leaves);
      shape->Leaves.resize(count);
      shape->Usable = true;
      for (TGClass_QuarloTreeNode* leaf : leaves)
        for (size_t k = 0; k < count; ++k)
          if (!standIns[k].isEmpty() && leaf->Text() == standIns[k]) {
            const int index = shape->Tree->ValueLeafIndex(leaf);
            if (index < 0) shape->Usable = false;
            shape->Leaves[k].push_back(index);
          }
      // Every place must be found as often as it stands in the text, and nowhere else.
      for (size_t k = 0; k < count; ++k)
        if (!standIns[k].isEmpty() && (qsizetype(shape->Leaves[k].size()) != text.count(standIns[k]) ||
                                       shape->Leaves[k].empty() || Prepared.contains(standIns[k])))
          shape->Usable = false;
    }
  }
  if (!shape->Usable) return byText();
  QString& leafText = templates.LeafText;
  for (size_t k = 0; k < count; ++k) {
    const TOperandPlace& place = places[qsizetype(k)];
    QStringView value;
    switch (key[qsizetype(k)]) {
      case u'C': value = place.Kind == u'T' ? QStringView(u"1") : QStringView(u"0"); break;
      case u'N': value = place.HasLiteral ? place.Literal : place.Value; break;
      case u'Q':
        // A text leaf is read with the blanks after its brackets removed, as the whole text is.
        if (place.HasLiteral) MakeQuotedLeaf(QStringView(place.Literal).mid(1, place.Literal.size() - 2), false, leafText);
        else MakeQuotedLeaf(place.Value, true, leafText);
        value = leafText;
        break;
      default: continue;
    }
    for (const int leaf : shape->Leaves[k]) shape->Tree->SetValueLeaf(leaf, value);
  }
  bool calcError = false;
  try {
    shape->Tree->Calculate();
    calcError = shape->Tree->CalcError() != 0;
  } catch (...) {
    if (ReducedOnError) Reduced = reduced();
    forget();
    throw;
  }
  if (!calcError) return shape->Tree->ExpressionType() == BoolType && shape->Tree->ResultBool();
  // The text reports the error; this tree keeps it and is built again.
  forget();
  return byText();
}

}  // namespace

bool EvaluatePreparedSelection(const QString& Prepared, const TSelectionOperands& Operands,
                               const TGClass_Record* Record, const QString& CellText, QString& Reduced,
                               bool KeepNumericNULL, bool StopAtUnknownField, bool& Incomplete,
                               QChar MultiJoker, QChar SingleJoker, bool ReducedOnError) {
  if (!Record)
    return EvaluateSelection(Prepared, Operands, nullptr, CellText, Reduced, KeepNumericNULL, StopAtUnknownField,
                             Incomplete, MultiJoker, SingleJoker, ReducedOnError);
  const TRecordValues values(*Record);
  return EvaluateSelection(Prepared, Operands, &values, CellText, Reduced, KeepNumericNULL, StopAtUnknownField,
                           Incomplete, MultiJoker, SingleJoker, ReducedOnError);
}

bool EvaluatePreparedSelection(const QString& Prepared, const TSelectionOperands& Operands,
                               const TSelectionValues& Values, QString& Reduced, bool KeepNumericNULL,
                               bool StopAtUnknownField, bool& Incomplete, QChar MultiJoker, QChar SingleJoker,
                               bool ReducedOnError) {
  return EvaluateSelection(Prepared, Operands, &Values, QString(), Reduced, KeepNumericNULL, StopAtUnknownField,
                           Incomplete, MultiJoker, SingleJoker, ReducedOnError);
}

bool RecordMatchesSelectionEx(const QString& Selection, const TGClass_Record* Record,
                              const TGClass_FieldDefs* FieldDefs, bool KeepNumericNULL, bool& Incomplete,
                              QChar MultiJoker, QChar SingleJoker) {
  if (Selection.isEmpty() || !Record || !FieldDefs) return false;
  try {
    TSelectionOperands operands;
    const QString prepared = PrepareSelection(FieldDefs, quardft_Text, Selection, operands);
    QString reduced;
    return EvaluatePreparedSelection(prepared, operands, Record, QString(), reduced, KeepNumericNULL, true,
                                     Incomplete, MultiJoker, SingleJoker);
  } catch (...) {
    return false;
  }
}

bool RecordMatchesSelection(const QString& Selection, const TGClass_Record* Record,
                            const TGClass_FieldDefs* FieldDefs) {
  bool incomplete = false;
  const bool result = RecordMatchesSelectionEx(Selection, Record, FieldDefs, false, incomplete, u'%', u'_');
  return result && !incomplete;
}

bool ValueMatchesSelection(const QString& CellText, const QString& Selection, TQuarloFieldType FieldType,
                           bool KeepNumericNULL, QChar MultiJoker, QChar SingleJoker) {
  if (CellText.isEmpty() || Selection.isEmpty()) return false;
  try {
    TSelectionOperands operands;
    const QString prepared = PrepareSelection(nullptr, FieldType, Selection, operands);
    QString reduced;
    bool incomplete = false;
    return EvaluatePreparedSelection(prepared, operands, nullptr, CellText, reduced, KeepNumericNULL, true,
                                     incomplete, MultiJoker, SingleJoker);
  } catch (...) {
    return false;
  }
}
