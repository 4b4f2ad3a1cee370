#include "tables/TG_Selection.h"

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

// The codes of the listed tree nodes and all nodes below them, sorted ascending.
void CollectTreeCodes(const TGClass_FieldDefs& FieldDefs, int FldIndex, const TStringList& Codes,
                      QStringList& Target) {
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
    for (const TGClass_DictionaryCode* code : found) Target.append(code->Code());
  }
  std::sort(Target.begin(), Target.end());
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

// The literal of a field value (the value non-empty or KeepNumericNULL).
QString ValueLiteral(const QString& Value, TQuarloFieldType FieldType, bool KeepNumericNULL) {
  QString value = Value;
  value.replace(u'\'', SelectionApostrophe);
  QString literal = FieldValueToSqlLiteral(value, FieldType, KeepNumericNULL);
  return literal;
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
        op->TreeCodes = std::make_unique<QStringList>();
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

bool EvaluatePreparedSelection(const QString& Prepared, const TSelectionOperands& Operands,
                               const TGClass_Record* Record, const QString& CellText, QString& Reduced,
                               bool KeepNumericNULL, bool StopAtUnknownField, bool& Incomplete,
                               QChar MultiJoker, QChar SingleJoker) {
  Reduced = Prepared;
  Incomplete = false;
  const bool hadDollar = Prepared.contains(u'$');
  const auto valueOf = [&](const int_OpParam& op) {
    return Record ? Record->GetValue(op.FldIndex) : CellText;
  };
  // The replacement of each operand; an operand without one keeps its name in the text.
  std::vector<QString> replacement(Operands.size());
  std::vector<bool> replaced(Operands.size(), false);
  QStringList literals;
  for (size_t k = 0; k < Operands.size(); ++k) {
    const int_OpParam& op = *Operands[k];
    if (op.FldIndex == -1) {
      Incomplete = true;
      if (StopAtUnknownField && hadDollar) return false;
      continue;
    }
    bool truth = false;
    switch (op.OpType) {
      case opt_FieldValue: {
        const QString value = valueOf(op);
        if (Record && value.isEmpty()) {
          const bool quoted = op.FldType == quardft_Text || op.FldType == quardft_Date;
          replacement[k] = quoted ? QStringLiteral("(1=0) and '0'") : QStringLiteral("(1=0) and 0");
        } else {
          replacement[k] = Hole(int(literals.size()));
          literals.append(ValueLiteral(value, op.FldType, KeepNumericNULL));
        }
        replaced[k] = true;
        continue;
      }
      case opt_InTree: {
        if (!Record || !op.TreeCodes) continue;
        const QString value = valueOf(op);
        if (value.isEmpty()) {
          Incomplete = true;
          truth = false;
        } else {
          truth = std::binary_search(op.TreeCodes->cbegin(), op.TreeCodes->cend(), value);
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
        truth = WildcardMatch(value, op.OpValue, MultiJoker, SingleJoker, true);
        if (op.OpNot) truth = !truth;
        break;
      }
      case opt_IsNULL: truth = valueOf(op).isEmpty(); break;
      case opt_IsNotNULL: truth = !valueOf(op).isEmpty(); break;
    }
    replacement[k] = truth ? QStringLiteral("(1=1)") : QStringLiteral("(1=0)");
    replaced[k] = true;
  }

  // One pass over the condition: each operand name (letter case ignored) gets its
  // replacement; field values stand as placeholders until the "%CALC" macros are expanded.
  std::vector<QString> upperNames(Operands.size());
  for (size_t k = 0; k < Operands.size(); ++k) upperNames[k] = UpperCase(Operands[k]->OpName);
  const QString upper = UpperCase(Prepared);
  QString holed;
  holed.reserve(Prepared.size());
  for (qsizetype i = 0; i < Prepared.size();) {
    bool hit = false;
    if (Prepared[i] == u'$') {
      for (size_t k = 0; k < Operands.size(); ++k) {
        if (!replaced[k] || upperNames[k].isEmpty()) continue;
        if (QStringView(upper).mid(i, upperNames[k].size()) == upperNames[k]) {
          holed += replacement[k];
          i += upperNames[k].size();
          hit = true;
          break;
        }
      }
    }
    if (!hit) holed += Prepared[i++];
  }
  holed = ExpandCalcMacrosWithHoles(holed, literals);

  // The error option comes from the condition's own text, never from a value.
  const QString option = ExtractLastBracketed(holed, u'[', u']');
  const qsizetype bracket = holed.indexOf(u'[');
  const QString expression = FillHoles(bracket < 0 ? holed : holed.left(bracket), literals);
  Reduced = FillHoles(holed, literals);
  return EvaluateCondition(expression, option);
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
