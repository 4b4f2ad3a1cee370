#pragma once
// Unit expressions: the tree of numbers, unit symbols, operators and the function
// `MakeAffine` that a unit text is parsed into, the math environment that carries the symbol
// and function look-ups, the parser, and the normal form that reduces the quotient of two
// units to a number or an affine constant.
//
// Ownership: a node owns its children. `Normalize` consumes the node it is given and returns
// the normal form (the same node changed in place, or a replacement); a caller that must keep
// a tree normalises a `Clone` of it.
//
// Bounds: a text given to `Parse` holds at most kMaxUnitExpressionLength characters and
// brackets nest at most kMaxUnitExpressionNesting deep; one conversion expands units at most
// kMaxUnitExpansionDepth deep and makes at most kMaxUnitSymbolLookups symbol look-ups; one
// normalisation takes at most kMaxNormalizeSteps steps, nested at most kMaxNormalizeDepth deep
// (each pass normalises the children of a product twice, so alternating sums and products
// would otherwise cost time exponential in their depth). Past a bound the parse fails or the
// normalisation stops, with a message in the protocol; a cyclic unit definition therefore
// ends in a message, never in a hang.

#include <QString>
#include <memory>
#include <vector>

inline constexpr int kMaxUnitExpressionLength = 1024;
inline constexpr int kMaxUnitExpressionNesting = 64;
inline constexpr int kMaxUnitExpansionDepth = 32;
inline constexpr int kMaxUnitSymbolLookups = 4096;
inline constexpr int kMaxNormalizeSteps = 10000;
inline constexpr int kMaxNormalizeDepth = 400;

// Message numbers of the unit expressions.
inline constexpr quint16 QX_UnitLiteralExpected = 19800;     // "... '%s' erhalten."
inline constexpr quint16 QX_UnitNoConversion = 19801;        // "... von '%s' nach '%s' ... Rest: '%s'"
inline constexpr quint16 QX_UnitDefinitionTooDeep = 19802;   // cyclic or too deep unit definition
inline constexpr quint16 QX_UnitExpressionTooComplex = 19803;  // nesting or length bound
inline constexpr quint16 QX_UnitFactorNotFinite = 19804;     // conversion gives no finite number

enum TUnitConversionResult : quint8 {
  Success = 0,
  FailedParsing = 1,
  FailedConverting = 2,
  InternalError = 3,
};

// Why a conversion was not found; owned by the caller.
struct TUnitConversionProtocol {
  QString Reason;
  TUnitConversionResult Code = Success;
  QString Term;
  int PositionHint = 0;      // 1-based position in Term
  int SearchLoopCount = 0;   // symbol look-ups of one conversion
};

// Where the parser finds unit symbols (the unit system implements it).
class SymbolSource {
 public:
  virtual ~SymbolSource() = default;
  virtual bool IsKnownSymbol(const QString& symbol) = 0;
  virtual bool GetSymbolExpression(const QString& symbol, QString& expression) = 0;
  // The key of the unit a symbol names (a unit known under a second symbol answers with its
  // first); the symbol itself when it has no other key.
  virtual QString SymbolKey(const QString& symbol) { return symbol; }
};

class TNodeBase;
using TNodePtr = std::unique_ptr<TNodeBase>;

// A node class: its exact name, its parent class and a constructor of an empty node.
struct TNodeClassRecord {
  const char* Name;
  const TNodeClassRecord* Parent;
  TNodeBase* (*Construct)();
  bool InheritsFrom(const TNodeClassRecord* other) const;
};
using TNodeClass = const TNodeClassRecord*;

// Where the parser finds functions (the math environment implements it).
class IFunctionSource {
 public:
  virtual ~IFunctionSource() = default;
  virtual TNodeClass FindFunction(const QString& name) = 0;
};

class TNodeMathEnv : public IFunctionSource {
 public:
  explicit TNodeMathEnv(SymbolSource* symbols) : symbols(symbols) {}
  SymbolSource* symbols;
  IFunctionSource* functions = this;
  // Only "MakeAffine", matched exactly.
  TNodeClass FindFunction(const QString& name) override;

  // Expansion state of one normalisation: the current depth, and the unit at which the
  // expansion stopped at a bound (empty while none did).
  int ExpansionDepth = 0;
  QString StoppedAtUnit;
  // Steps and nesting of the normalisation; Exhausted once a bound was passed (every further
  // step then returns its node unchanged).
  int NormalizeSteps = 0;
  int NormalizeDepth = 0;
  bool Exhausted = false;
};

#define QUARLO_NODE_CLASS(Cls, ParentCls)                                              \
 public:                                                                               \
  static TNodeClass StaticClass() {                                                    \
    static const TNodeClassRecord record{#Cls, ParentCls::StaticClass(),               \
                                         []() -> TNodeBase* { return new Cls(); }};    \
    return &record;                                                                    \
  }                                                                                    \
  TNodeClass ClassType() const override { return StaticClass(); }

class TNodeBase {
 public:
  virtual ~TNodeBase() = default;
  TNodeBase(const TNodeBase&) = delete;
  TNodeBase& operator=(const TNodeBase&) = delete;

  static TNodeClass StaticClass();
  virtual TNodeClass ClassType() const { return StaticClass(); }
  QString ClassName() const { return QString::fromLatin1(ClassType()->Name); }
  // Exactly of class cls (not a descendant).
  bool IsA(TNodeClass cls) const { return ClassType() == cls; }

  TNodeBase* Parent() const { return parent_; }
  const std::vector<TNodePtr>& Children() const { return children_; }
  int ChildCount() const { return int(children_.size()); }
  TNodeBase* Child(int index) const { return children_.at(size_t(index)).get(); }

  // --- the virtual operations
  virtual bool Compare(const TNodeBase* other) const = 0;
  virtual TNodePtr Clone() const = 0;
  // self is this node, owned by the call; returns the normal form.
  virtual TNodePtr Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol);
  virtual void Flatten() {}
  virtual QString ToString() const;

  // --- tree editing
  TNodeBase* AddChild(TNodePtr node);
  TNodeBase* InsertChild(int index, TNodePtr node);
  TNodePtr DetachChild(int index);
  TNodePtr RemoveChild(TNodeBase* node);
  // With a parent: node takes this node's place in the parent's child list and gets its
  // parent; this node, its parent cleared, is handed back to the caller. Without a parent
  // nothing changes and node is handed back.
  TNodePtr ReplaceWith(TNodePtr node);
  // Replaces each child, in order, by its normal form.
  void NormalizeChildren(TNodeMathEnv& env, TUnitConversionProtocol& protocol);

  // Parses the whole of str; nullptr for an empty text (no message) or a failure (message
  // in protocol: Reason, Term, PositionHint). Adds one to SearchLoopCount per look-up.
  static TNodePtr Parse(const QString& str, TNodeMathEnv& env, TUnitConversionProtocol& protocol);

 protected:
  TNodeBase() = default;
  // Flattening of a product or sum: children of this node's own class give way to their
  // children, in their order (each child flattened first).
  void FlattenSameClass();
  TNodeBase* parent_ = nullptr;
  std::vector<TNodePtr> children_;
};

// Normalises an owned node (calls its Normalize with itself).
TNodePtr NormalizeNode(TNodePtr node, TNodeMathEnv& env, TUnitConversionProtocol& protocol);

class TFunction : public TNodeBase {
  QUARLO_NODE_CLASS(TFunction, TNodeBase)
 public:
  bool Compare(const TNodeBase* other) const override;
  TNodePtr Clone() const override;

 protected:
  TFunction() = default;
};

class TFactoryFunction : public TFunction {
  QUARLO_NODE_CLASS(TFactoryFunction, TFunction)
 public:
  // The virtual constructor: a new empty node of the class.
  static TNodePtr Create(TNodeClass cls) { return TNodePtr(cls->Construct()); }

 protected:
  TFactoryFunction() = default;
};

class TOperatorFunction : public TFunction {
  QUARLO_NODE_CLASS(TOperatorFunction, TFunction)
 public:
  virtual int GetPrecedence() const { return 0; }
  int Precedence() const { return GetPrecedence(); }

 protected:
  TOperatorFunction() = default;
};

class TProduct : public TOperatorFunction {
  QUARLO_NODE_CLASS(TProduct, TOperatorFunction)
 public:
  TProduct() = default;
  int GetPrecedence() const override { return 8; }
  void Multiply(TNodePtr factor) { AddChild(std::move(factor)); }
  bool Compare(const TNodeBase* other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol) override;
  void Flatten() override;

 private:
  void CollectPowers();
};

class TDivision : public TOperatorFunction {
  QUARLO_NODE_CLASS(TDivision, TOperatorFunction)
 public:
  TDivision() = default;
  TDivision(TNodePtr dividend, TNodePtr divisor);
  int GetPrecedence() const override { return 8; }
  TNodeBase* Dividend() const { return Child(0); }
  TNodeBase* Divisor() const { return Child(1); }
  bool Compare(const TNodeBase* other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol) override;
};

class TSum : public TOperatorFunction {
  QUARLO_NODE_CLASS(TSum, TOperatorFunction)
 public:
  TSum() = default;
  TSum(TNodePtr arg1, TNodePtr arg2);
  int GetPrecedence() const override { return 5; }
  void Add(TNodePtr elem) { AddChild(std::move(elem)); }
  bool Compare(const TNodeBase* other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol) override;
  void Flatten() override;
};

class TPower : public TOperatorFunction {
  QUARLO_NODE_CLASS(TPower, TOperatorFunction)
 public:
  TPower() = default;
  TPower(TNodePtr base, TNodePtr exponent);
  int GetPrecedence() const override { return 10; }
  TNodeBase* Base() const { return Child(0); }
  TNodeBase* Exponent() const { return Child(1); }
  bool Compare(const TNodeBase* other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol) override;
};

class TConstant : public TNodeBase {
  QUARLO_NODE_CLASS(TConstant, TNodeBase)
 public:
  TConstant() = default;
  explicit TConstant(double constant) : value_(constant) {}
  double Value() const { return value_; }
  bool Compare(const TNodeBase* other) const override;
  TNodePtr Clone() const override;
  QString ToString() const override;

 private:
  double value_ = 0;
};

class TUnit : public TNodeBase {
  QUARLO_NODE_CLASS(TUnit, TNodeBase)
 public:
  TUnit() = default;
  TUnit(const QString& name, const QString& expression) : unitName_(name), expression_(expression) {}
  const QString& UnitName() const { return unitName_; }
  const QString& Expression() const { return expression_; }
  bool Compare(const TNodeBase* other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol) override;
  QString ToString() const override { return unitName_; }

 private:
  QString unitName_;
  QString expression_;
};

class TWildcard : public TNodeBase {
  QUARLO_NODE_CLASS(TWildcard, TNodeBase)
 public:
  TWildcard() = default;
  void AddSupport(TNodeClass arg) { supportList_.push_back(arg); }
  // The node matched last (not owned).
  const TNodeBase* Match() const { return match_; }
  bool Compare(const TNodeBase* other) const override;
  TNodePtr Clone() const override;

 private:
  std::vector<TNodeClass> supportList_;
  mutable const TNodeBase* match_ = nullptr;
};

class TAlias : public TNodeBase {
  QUARLO_NODE_CLASS(TAlias, TNodeBase)
 public:
  TAlias() = default;
  explicit TAlias(const TNodeBase* other) : alias_(other) {}
  const TNodeBase* Target() const { return alias_; }
  void SetTarget(const TNodeBase* value) { alias_ = value; }
  bool Compare(const TNodeBase* other) const override;
  TNodePtr Clone() const override;

 private:
  const TNodeBase* alias_ = nullptr;  // not owned
};

class TAffineFunction : public TFactoryFunction {
  QUARLO_NODE_CLASS(TAffineFunction, TFactoryFunction)
 public:
  TAffineFunction() = default;
  bool Compare(const TNodeBase* other) const override;
  TNodePtr Clone() const override;
  TNodePtr Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol) override;
};

// The map x -> (x + Offset) * Factor.
class TAffineConstant : public TNodeBase {
  QUARLO_NODE_CLASS(TAffineConstant, TNodeBase)
 public:
  TAffineConstant() = default;
  TAffineConstant(double offset, double factor) : offset_(offset), factor_(factor) {}
  double Offset() const { return offset_; }
  double Factor() const { return factor_; }
  // Offset differs from 0 or Factor from 1 by more than 1e-12; a NaN counts as different.
  bool HasTransformation() const;
  // Composes: this map first, arg second.
  void Multiply(const TAffineConstant& arg);
  // Scales the result by the number.
  void Multiply(const TConstant& arg);
  void Invert();
  double Transform(double arg) const { return (arg + offset_) * factor_; }
  bool Compare(const TNodeBase* other) const override;
  TNodePtr Clone() const override;
  QString ToString() const override;

 private:
  double offset_ = 0;
  double factor_ = 1;
};

// A typed view of a node known or tested to be exactly of class T; nullptr otherwise.
template <class T>
T* NodeAs(TNodeBase* node) {
  return node && node->IsA(T::StaticClass()) ? static_cast<T*>(node) : nullptr;
}
template <class T>
const T* NodeAs(const TNodeBase* node) {
  return node && node->IsA(T::StaticClass()) ? static_cast<const T*>(node) : nullptr;
}
