#pragma once
// The formula language: one expression text parsed into a tree of operator, function and
// literal nodes, its types checked, and a number, a text or a truth value calculated. The
// language has no variables: callers put literal values in place of field and parameter
// placeholders before they hand a text over.
//
// Values travel between the nodes typed: an operator or function result is a number rounded
// to the 15 significant digits the tree has always written between its nodes (so every
// intermediate number is rounded as before, and each result is the one the written text
// gave), a literal or a text is its text with its quotes. A number becomes text only where a
// result leaves the tree as one. Number texts are written and read by the system's own
// routines, never through the process locale.
//
// Parsing never raises: every problem is a build error with its text. Division by zero, the
// logarithm of a number that is not positive and the square root of a negative number are
// calculation errors. Any other arithmetic fault (an overflow such as exp(1000), an invalid
// operation such as arcsin(2), a pole such as cotan(0)) raises EOverflow, EInvalidOp or
// EZeroDivide (base/SysErrors.h) out of Calculate.
//
// Bad input: an expression longer than MaxExpressionLength characters, or one whose tree
// would be deeper than MaxTreeDepth levels, is build error 6 and builds no tree, so neither a
// long text nor deep nesting can exhaust the stack or run for long.

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "base/StringList.h"
#include "objectmodel/TG_QuarloTree.h"

enum FormulaType : quint8 { NumType = 0, StringType = 1, BoolType = 2 };

// Messages of the build errors (code 0 to 6, then "unknown") and of the calculation errors.
inline constexpr quint16 QX_FormulaNoError = 19500;                // kein Fehler
inline constexpr quint16 QX_FormulaOperatorArgCount = 19501;       // code 1
inline constexpr quint16 QX_FormulaOperatorType = 19502;           // code 2
inline constexpr quint16 QX_FormulaFunctionArgCount = 19503;       // code 3
inline constexpr quint16 QX_FormulaFunctionType = 19504;           // code 4
inline constexpr quint16 QX_FormulaSyntaxError = 19505;            // code 5
inline constexpr quint16 QX_FormulaTooLongOrDeep = 19506;          // code 6
inline constexpr quint16 QX_FormulaUnknownError = 19507;           // any other code
inline constexpr quint16 QX_FormulaNoCalcError = 19508;            // kein Berechnungsfehler
inline constexpr quint16 QX_FormulaDivisionByZero = 19509;         // calculation error 1
inline constexpr quint16 QX_FormulaUserDefinedError = 19510;       // calculation errors of functions
inline constexpr quint16 QX_FormulaNaturalLogPositive = 7525;      // calculation error 7
inline constexpr quint16 QX_FormulaSquareRootPositive = 7526;      // calculation error 8

// The message of a build error code / of a calculation error code.
quint16 FormulaBuildErrorMessage(qint32 code);
quint16 FormulaCalcErrorMessage(qint32 code);
// The tree's own error texts are the German ones in every user-interface language.
QString FormulaErrorText(quint16 message);

class TQuarlo_FormelTree : public TGClass_QuarloTree {
  QUARLO_CLASS(TQuarlo_FormelTree, TGClass_QuarloTree)

 public:
  // Operator numbers 1 to 14 (OpName and the priority table are indexed by them).
  enum : int {
    opPlus = 1, opMinus, opTimes, opDivide, opEqual, opLess, opGreater, opNotEqual,
    opLessEqual, opGreaterEqual, opOr, opAnd, opNot, opPower,
  };
  static constexpr int OpCount = 14;
  static constexpr int MaxExpressionLength = 32768;
  static constexpr int MaxTreeDepth = 512;

  // A value between the nodes: a number, or a text as the tree writes it (a literal, a text
  // result with its quotes, the empty text of a failed step).
  struct TFormulaValue {
    bool IsText = false;
    // For a text: 1 when Number holds what it reads as, 2 when it reads beyond the range of a
    // double (EOverflow), 0 when not read yet.
    quint8 Read = 0;
    double Number = 0;
    QString Text;
  };

  void InitRuntime() override;
  void FreeRuntime() override;
  // Fills OpName; a derived parser renames the operators here (their priorities stay).
  virtual void SetOpNames();

  QString Expression() const { return FExpression; }
  // Normalises, stores and builds the tree; resets the results and the calculation error.
  void SetExpression(const QString& Value);
  FormulaType ExpressionType() const { return FExpressionType; }
  qint32 BuildError() const { return FBuildError; }
  QString BuildErrorText() const { return FBuildErrorText; }
  qint32 CalcError() const { return FCalcError; }
  QString CalcErrorText() const { return FCalcErrorText; }
  QString ResultString() const { return FResultString; }
  bool ResultBool() const { return FResultBool; }
  double ResultVal() const { return FResultVal; }

  // Calculates the built tree into ResultVal, ResultString or ResultBool by ExpressionType;
  // nothing with a build error or an empty expression. Raises the arithmetic errors above.
  // The first calculation after a build reads the node texts and kinds once; later ones see
  // the texts as they were then, except those given through SetLeafText or SetValueLeaf.
  void Calculate();
  // Gives a leaf of the built tree (a node without children) a new text for the following
  // calculations: a caller that calculates one tree for many values puts them in here.
  void SetLeafText(TGClass_QuarloTreeNode* Leaf, const QString& Text);
  // A leaf of the built tree whose value a caller gives before each calculation without
  // touching its node (a tree calculated for many values): its index for SetValueLeaf, or -1
  // when Leaf is no leaf of the tree. The indices hold until the tree is built again or a
  // node text is set through SetLeafText.
  int ValueLeafIndex(TGClass_QuarloTreeNode* Leaf);
  // The value leaf Index reads as the literal Text for the following calculations (the
  // leaf's own text storage rewritten in place: no new memory once it is large enough).
  void SetValueLeaf(int Index, QStringView Text);
  // The same calculation with every value written as its text between the nodes, as the
  // tree calculated before its values were typed; kept for the test that both agree.
  void CalculateByTexts();
  // Appends "Name Types": Name of A-Z and a-z only, Types of "z" (number), "s" (text) and
  // "b" (truth value), the result type first; false and nothing added otherwise.
  bool AddFunction(const QString& Name, const QString& Types);
  // Empties FunctionList and declares the built-in functions.
  void InitSpezFunctions();

  // One entry per declared function: the name, one blank, the type letters.
  std::unique_ptr<TStringList> FunctionList;
  // The operator names, OpName[1] to OpName[14] (OpName[0] is unused).
  std::array<QString, OpCount + 1> OpName;

  // Readers of a function list entry.
  static QString GetFunctionName(const QString& Entry);
  static int GetFunctionArgCount(const QString& Entry);
  static FormulaType GetFunctionResultType(const QString& Entry);
  static FormulaType GetFunctionArgType(const QString& Entry, int Index);  // Index from 0

 protected:
  TQuarlo_FormelTree() = default;

  // The steps of building and calculating, for a derived parser. A function entry as the
  // build reads it (taken from FunctionList when a build starts).
  struct TFunctionEntry {
    QString Name;
    FormulaType Result = NumType;
    std::vector<FormulaType> Args;
    int BuiltIn = 0;  // the built-in routine of the name (TFormulaBuiltIn), 0 for none
  };
  struct TMainOperator {
    qsizetype Pos = -1;  // the first character of the name
    int Kind = 0;        // 0 none, 1-14 operator, 15 and up function entry 0, 1, ...
  };

  void BuildTree();
  void ReadFunctionList();
  void BuildNode(TGClass_QuarloTreeNode* Node, int Depth);
  TMainOperator FindMainOperator(const QString& Text) const;
  bool MatchesName(const QString& Text, qsizetype S, qsizetype P, const QString& Name,
                   bool WordBoundary) const;
  FormulaType CheckNodeType(TGClass_QuarloTreeNode* Node);
  // The built tree as the calculation walks it: per node its kind, its children (indices
  // into FPlanChildren) and, for a leaf, its value; made at the first calculation.
  struct TPlanStep {
    TGClass_QuarloTreeNode* Node = nullptr;
    int Operator = 0;                          // 1-14, or 0
    const TFunctionEntry* Function = nullptr;  // a function call
    int First = 0, Count = 0;
    TFormulaValue Leaf;
    bool Given = false;  // a value leaf: its node keeps the text of the build
  };
  void MakePlan();
  // The value of a step: a leaf's own, else Scratch filled.
  const TFormulaValue& EvaluateStep(int Step, TFormulaValue& Scratch);
  TFormulaValue CalculateFunction(const TFunctionEntry& Function, const std::vector<TFormulaValue>& Args, int& Error) const;
  QString EvaluateNodeText(TGClass_QuarloTreeNode* Node);
  QString CalculateFunctionText(const QString& Name, const std::vector<QString>& Args, int& Error) const;
  void StoreResult(const QString& Text, double Number);
  void SetBuildError(qint32 Code);
  void SetCalcError(qint32 Code);
  int OperatorOf(const QString& Text) const;                    // 0 when no operator name
  const TFunctionEntry* FunctionOf(const QString& Text) const;  // the last entry of the name

 private:
  QString FExpression;
  FormulaType FExpressionType = NumType;
  qint32 FBuildError = 0;
  QString FBuildErrorText;
  qint32 FCalcError = 0;
  QString FCalcErrorText;
  QString FResultString;
  bool FResultBool = false;
  double FResultVal = 0;
  std::vector<TFunctionEntry> FFunctions;
  std::vector<TPlanStep> FPlan;
  std::vector<int> FPlanChildren;
  // The function list lines and operator names the name tables were made from.
  std::vector<QString> FFunctionSource;
  std::array<QString, OpCount + 1> FOpNameSource;
  // The kinds (1-14 operators, 15 and up functions) of the names, ascending within the slot
  // of their last character (0-127, 128 for any other); slot i is FNameKinds[FNameSlots[i]]
  // up to FNameKinds[FNameSlots[i + 1]].
  std::vector<int> FNameKinds;
  std::array<int, 130> FNameSlots{};
  // Whether an operator or function name starts with the character of the slot (0-127, 128
  // for any other): a node text that starts otherwise names neither.
  std::array<bool, 129> FNameStarts{};
  static size_t NameSlot(QChar c) { return c.unicode() < 128 ? c.unicode() : 128; }
};

// Front-end routines; each makes a tree of its own for the one call.
// True with the number when neither a build nor a calculation error occurred and nothing was
// raised; a text or truth-value expression answers true with 0. Value is 0 on false.
bool CalculateFormelValue(const QString& Expression, double& Value);
// As CalculateFormelValue; ErrorText gets the build error text, message 7525 or 7526 for
// calculation errors 7 and 8, any other calculation error's text, or the message of what was
// raised.
bool CalculateFormelValueMsg(const QString& Expression, double& Value, QString& ErrorText);
// The truth value of Condition. The text inside its last square brackets is the error
// option: "OnError:Result=false" / "OnError:Result=true" (case ignored) answer false / true
// on a build or calculation error; without one such an error raises EQuarloError with the
// error's message. Arithmetic errors always pass to the caller.
bool CalculateFormelCondition(const QString& Condition);
// Text with every "%CALC[expression]" (the word in any case) replaced by its value.
QString ExpandCalcMacros(const QString& Text, double Factor, bool LocalSeparator);
// The formatted value of one macro "%CALC[expression format]", or "" when it cannot be
// calculated.
QString CalculateCalcMacro(const QString& Macro, double Factor, bool LocalSeparator);
