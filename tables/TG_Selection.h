#pragma once
// Selections: conditions that pick records. A selection is an expression of the formula
// language in which a field value is written as its name between two "$" signs, and in which
// five clause forms may stand: $F$ [NOT] INTREE (list), $F$ [NOT] HAS (list),
// $F$ [NOT] LIKE 'pattern', $F$ =NULL and $F$ <>NULL. Preparing rewrites each clause into an
// operand named "$§OPCODE_n$"; evaluating puts the record's values and the clauses' truth
// values ("(1=1)" / "(1=0)") in place and lets the formula tree decide.
//
// Record values never become condition syntax: each value goes in as one literal token of
// the formula language (an apostrophe inside a text value stands as the character
// SelectionApostrophe, since the language's text literals hold none), the "%CALC" macros of
// the condition are expanded before the values go in, all operands are put in place in one
// pass (so a value holding another operand's name stays that text), and the error option in
// square brackets is read from the condition alone.

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "base/Quarlo.SQLText.h"  // TQuarloFieldType

class TGClass_FieldDefs;
class TGClass_Record;

enum Tint_OpParamType : quint8 {
  opt_FieldValue = 0,
  opt_InTree,
  opt_Like,
  opt_Has,
  opt_IsNULL,
  opt_IsNotNULL,
};

// The character an apostrophe of a text value becomes inside the prepared condition.
inline constexpr QChar SelectionApostrophe = QChar(0xE027);

// One operand of a prepared selection.
class int_OpParam {
 public:
  Tint_OpParamType OpType = opt_FieldValue;
  // The macro with its "$" signs for a field value; "$§OPCODE_n$" for a clause.
  QString OpName;
  bool OpNot = false;
  int FldIndex = -1;
  TQuarloFieldType FldType = quardft_Text;
  // The pattern of a LIKE clause.
  QString OpValue;
  // INTREE: the codes of the named tree nodes and all nodes below them, compared with letter
  // case significant; nullptr when the field has no definition.
  std::unique_ptr<QSet<QString>> TreeCodes;
  // HAS: the listed patterns.
  std::unique_ptr<QStringList> OpCodeList;
};

struct TSelectionTemplates;

// The operands of one preparation, in the order created; the caller keeps and frees them.
// Beside them it keeps, for the evaluations of many records, the conditions already built
// by the formula tree with the record values as their replaceable leaves: records whose
// values have the same shape (text or plain number at each place, the same clause results,
// the same empty fields) are calculated on that tree with their own values put in.
class TSelectionOperands {
 public:
  TSelectionOperands();
  ~TSelectionOperands();
  TSelectionOperands(const TSelectionOperands&) = delete;
  TSelectionOperands& operator=(const TSelectionOperands&) = delete;

  size_t size() const { return FItems.size(); }
  bool empty() const { return FItems.empty(); }
  const std::unique_ptr<int_OpParam>& operator[](size_t Index) const { return FItems[Index]; }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }
  void push_back(std::unique_ptr<int_OpParam> Op) { FItems.push_back(std::move(Op)); }
  TSelectionTemplates& Templates() const { return *FTemplates; }

 private:
  std::vector<std::unique_ptr<int_OpParam>> FItems;
  std::unique_ptr<TSelectionTemplates> FTemplates;
};

// Whether evaluations use the built trees and the LIKE patterns cut once (on by default);
// off, every evaluation builds the condition text anew and matches each pattern from its
// text. For the checks that both ways agree.
void SetSelectionTemplatesEnabled(bool Enabled);

// Rewrites Selection into the prepared condition and appends its operands. FieldDefs may be
// nullptr (a single value: only "%CELLTEXT" is known, with FieldType as its type).
QString PrepareSelection(const TGClass_FieldDefs* FieldDefs, TQuarloFieldType FieldType,
                         const QString& Selection, TSelectionOperands& Operands);

// Puts the values of Record (or CellText when Record is nullptr) in place and evaluates.
// Reduced receives the condition as handed to the formula tree; with ReducedOnError only when
// the evaluation raises (what a caller that tests many records names in its error message).
// A syntax or calculation error raises EQuarloError unless the condition carries
// "[OnError:Result=false]" or "[OnError:Result=true]".
bool EvaluatePreparedSelection(const QString& Prepared, const TSelectionOperands& Operands,
                               const TGClass_Record* Record, const QString& CellText, QString& Reduced,
                               bool KeepNumericNULL, bool StopAtUnknownField, bool& Incomplete,
                               QChar MultiJoker, QChar SingleJoker, bool ReducedOnError = false);

// The field values a selection reads by field index (an empty text for NULL), from a source
// other than a record: a record's value of a field is read the same way.
class TSelectionValues {
 public:
  virtual ~TSelectionValues() = default;
  virtual QString Value(int FieldIndex) const = 0;
};

// As above, the values read from Values instead of a record's.
bool EvaluatePreparedSelection(const QString& Prepared, const TSelectionOperands& Operands,
                               const TSelectionValues& Values, QString& Reduced, bool KeepNumericNULL,
                               bool StopAtUnknownField, bool& Incomplete, QChar MultiJoker, QChar SingleJoker,
                               bool ReducedOnError = false);

// False for an empty selection, a missing record or missing definitions, and on any error.
bool RecordMatchesSelectionEx(const QString& Selection, const TGClass_Record* Record,
                              const TGClass_FieldDefs* FieldDefs, bool KeepNumericNULL, bool& Incomplete,
                              QChar MultiJoker, QChar SingleJoker);
// With "%" and "_" as wildcards; false whenever the test was incomplete.
bool RecordMatchesSelection(const QString& Selection, const TGClass_Record* Record,
                            const TGClass_FieldDefs* FieldDefs);
// Raises the error of a selection over records that could not be evaluated: the condition
// and, when it is known, the condition as it was handed to the formula tree.
[[noreturn]] void RaiseSelectionError(const QString& Selection, const QString& Reduced);
// The test of one cell value; false when either text is empty and on any error.
bool ValueMatchesSelection(const QString& CellText, const QString& Selection, TQuarloFieldType FieldType,
                           bool KeepNumericNULL, QChar MultiJoker, QChar SingleJoker);
