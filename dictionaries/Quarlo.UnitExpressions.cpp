/*
 * Parses the text of a unit expression into a tree of nodes and reduces the tree to a normal form
 * in which equal units cancel and numbers and offset-factor maps merge. TNodeBase::Parse builds
 * the tree with TUnitParser; NormalizeNode drives each node's own Normalize, and a TUnit parses
 * its definition there, so the two phases alternate until base units remain. Parents own their
 * children, which point back without owning. Normalising consumes the node passed in, so only the
 * returned pointer may be used afterwards. Counters in the environment and the protocol span the
 * nested calls and stop runaway definitions.
 */
#include "dictionaries/Quarlo.UnitExpressions.h"

#include <cmath>

#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"

// A class counts as inheriting from itself; a null argument gives false.
bool TNodeClassRecord::InheritsFrom(const TNodeClassRecord* other) const {
  for (const TNodeClassRecord* r = this; r; r = r->Parent)
    if (r == other) return true;
  return false;
}

TNodeClass TNodeBase::StaticClass() {
  static const TNodeClassRecord record{"TNodeBase", nullptr, nullptr};
  return &record;
}

// The name is compared with case, so "makeaffine" is no function.
TNodeClass TNodeMathEnv::FindFunction(const QString& name) {
  if (name == QLatin1String("MakeAffine")) return TAffineFunction::StaticClass();
  return nullptr;
}

TNodePtr NormalizeNode(TNodePtr node, TNodeMathEnv& env, TUnitConversionProtocol& protocol) {
  // Once a limit is hit, later calls return their node unchanged, and the recursion unwinds with a
  // tree that is whole but not fully reduced. Nothing in here resets Exhausted, so a new run needs
  // it cleared.
  if (env.Exhausted) return node;
  if (++env.NormalizeSteps > kMaxNormalizeSteps || env.NormalizeDepth >= kMaxNormalizeDepth) {
    env.Exhausted = true;
    return node;
  }
  // Lowers the depth again on each way out, including an exception.
  struct Depth {
    int& d;
    explicit Depth(int& depth) : d(depth) { ++d; }
    ~Depth() { --d; }
  } depth(env.NormalizeDepth);
  // The node's address is taken first because ownership moves into the call: Normalize gets the
  // owner of its own object as self and may return it, or return another node and let this one be
  // destroyed.
  TNodeBase* raw = node.get();
  return raw->Normalize(std::move(node), env, protocol);
}

// ---------------------------------------------------------------------------------------
// Tree editing

TNodePtr TNodeBase::Normalize(TNodePtr self, TNodeMathEnv&, TUnitConversionProtocol&) {
  return self;
}

QString TNodeBase::ToString() const {
  QString s = ClassName() + u'(';
  for (size_t i = 0; i < children_.size(); ++i) {
    if (i > 0) s += QLatin1String(", ");
    s += children_[i]->ToString();
  }
  return s + u')';
}

// The node must not be null. The returned pointer is borrowed and stays valid while the node
// remains in the tree.
TNodeBase* TNodeBase::AddChild(TNodePtr node) {
  node->parent_ = this;
  children_.push_back(std::move(node));
  return children_.back().get();
}

// The index is not checked; it must lie between 0 and the child count.
TNodeBase* TNodeBase::InsertChild(int index, TNodePtr node) {
  node->parent_ = this;
  auto it = children_.insert(children_.begin() + index, std::move(node));
  return it->get();
}

TNodePtr TNodeBase::DetachChild(int index) {
  // at() throws for an index out of range, before anything is changed. The erase below then moves
  // later children down by one, which is why callers detach index 0 repeatedly.
  TNodePtr node = std::move(children_.at(size_t(index)));
  children_.erase(children_.begin() + index);
  node->parent_ = nullptr;
  return node;
}

TNodePtr TNodeBase::RemoveChild(TNodeBase* node) {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == node) return DetachChild(int(i));
  return nullptr;
}

// Puts the new node into this node's slot, so the order among the siblings stays, and returns
// ownership of this node. Without a parent, or with a null argument, nothing changes and the
// argument comes back.
TNodePtr TNodeBase::ReplaceWith(TNodePtr node) {
  TNodeBase* parent = parent_;
  if (!parent || !node) return node;
  for (TNodePtr& slot : parent->children_) {
    if (slot.get() != this) continue;
    node->parent_ = parent;
    std::swap(slot, node);  // node now owns this node
    parent_ = nullptr;
    return node;
  }
  return node;
}

void TNodeBase::NormalizeChildren(TNodeMathEnv& env, TUnitConversionProtocol& protocol) {
  for (TNodePtr& child : children_) {
    // The parent is read before the child is moved away, since Normalize may return a node that
    // was detached or newly made and has no parent. While the child is being normalised its slot
    // here is null.
    TNodeBase* parent = child->parent_;
    child = NormalizeNode(std::move(child), env, protocol);
    child->parent_ = parent;
  }
}

// ---------------------------------------------------------------------------------------
// Comparison and copies

namespace {

// Each child of a finds a partner in b (first equal one not taken yet), and none of b is left.
bool SameChildMultiset(const std::vector<TNodePtr>& a, const std::vector<TNodePtr>& b) {
  // Order does not matter: m*s equals s*m. A partner is removed once taken, so m*m does not equal
  // m*s although both m find an m on the other side.
  std::vector<const TNodeBase*> rest;
  rest.reserve(b.size());
  for (const TNodePtr& n : b) rest.push_back(n.get());
  for (const TNodePtr& child : a) {
    auto it = rest.begin();
    while (it != rest.end() && !child->Compare(*it)) ++it;
    if (it == rest.end()) return false;
    rest.erase(it);
  }
  return rest.empty();
}

template <class T>
TNodePtr CloneWithChildren(const TNodeBase& source) {
  auto copy = std::make_unique<T>();
  for (const TNodePtr& child : source.Children()) copy->AddChild(child->Clone());
  return copy;
}

}  // namespace

bool TFunction::Compare(const TNodeBase* other) const { return other && other->IsA(ClassType()); }
TNodePtr TFunction::Clone() const {
  // A class without a Construct function cannot be copied this way and gives null.
  TNodePtr copy(ClassType()->Construct ? ClassType()->Construct() : nullptr);
  if (!copy) return nullptr;
  for (const TNodePtr& child : children_) copy->AddChild(child->Clone());
  return copy;
}

bool TProduct::Compare(const TNodeBase* other) const {
  const TProduct* o = NodeAs<TProduct>(other);
  return o && o->children_.size() == children_.size() && SameChildMultiset(children_, o->children_);
}
TNodePtr TProduct::Clone() const { return CloneWithChildren<TProduct>(*this); }

TDivision::TDivision(TNodePtr dividend, TNodePtr divisor) {
  AddChild(std::move(dividend));
  AddChild(std::move(divisor));
}
bool TDivision::Compare(const TNodeBase* other) const {
  const TDivision* o = NodeAs<TDivision>(other);
  return o && ChildCount() == 2 && o->ChildCount() == 2 && Dividend()->Compare(o->Dividend()) &&
         Divisor()->Compare(o->Divisor());
}
TNodePtr TDivision::Clone() const { return CloneWithChildren<TDivision>(*this); }

TSum::TSum(TNodePtr arg1, TNodePtr arg2) {
  AddChild(std::move(arg1));
  AddChild(std::move(arg2));
}
bool TSum::Compare(const TNodeBase* other) const {
  const TSum* o = NodeAs<TSum>(other);
  return o && SameChildMultiset(children_, o->children_);
}
TNodePtr TSum::Clone() const { return CloneWithChildren<TSum>(*this); }

TPower::TPower(TNodePtr base, TNodePtr exponent) {
  AddChild(std::move(base));
  AddChild(std::move(exponent));
}
bool TPower::Compare(const TNodeBase* other) const {
  const TPower* o = NodeAs<TPower>(other);
  return o && ChildCount() == 2 && o->ChildCount() == 2 && Base()->Compare(o->Base()) &&
         Exponent()->Compare(o->Exponent());
}
TNodePtr TPower::Clone() const { return CloneWithChildren<TPower>(*this); }

bool TConstant::Compare(const TNodeBase* other) const {
  const TConstant* o = NodeAs<TConstant>(other);
  // Exact comparison without tolerance; a NaN does not equal even itself.
  return o && o->value_ == value_;
}
TNodePtr TConstant::Clone() const { return std::make_unique<TConstant>(value_); }
QString TConstant::ToString() const { return FloatToStr(value_); }

bool TUnit::Compare(const TNodeBase* other) const {
  const TUnit* o = NodeAs<TUnit>(other);
  // Only the name counts, not the definition. Units known by two symbols compare equal only after
  // Normalize has replaced the name by the key.
  return o && o->unitName_ == unitName_;
}
TNodePtr TUnit::Clone() const { return std::make_unique<TUnit>(unitName_, expression_); }

bool TWildcard::Compare(const TNodeBase* other) const {
  if (!other) return false;
  // Matches by class, including derived classes, and remembers the node without owning it. An
  // empty support list matches nothing, and a failed comparison leaves the earlier match in place.
  for (TNodeClass cls : supportList_)
    if (other->ClassType()->InheritsFrom(cls)) {
      match_ = other;
      return true;
    }
  return false;
}
TNodePtr TWildcard::Clone() const {
  auto copy = std::make_unique<TWildcard>();
  copy->supportList_ = supportList_;
  return copy;
}

bool TAlias::Compare(const TNodeBase* other) const { return alias_ && alias_->Compare(other); }
// Copies the target, not the alias, so the copy no longer depends on the borrowed pointer.
TNodePtr TAlias::Clone() const { return alias_ ? alias_->Clone() : std::make_unique<TAlias>(); }

bool TAffineFunction::Compare(const TNodeBase* other) const {
  return NodeAs<TAffineFunction>(other) != nullptr;
}
TNodePtr TAffineFunction::Clone() const { return CloneWithChildren<TAffineFunction>(*this); }

bool TAffineConstant::Compare(const TNodeBase* other) const {
  const TAffineConstant* o = NodeAs<TAffineConstant>(other);
  return o && o->offset_ == offset_ && o->factor_ == factor_;
}
TNodePtr TAffineConstant::Clone() const { return std::make_unique<TAffineConstant>(offset_, factor_); }

// The map is x -> (x + offset) * factor. It changes nothing only with offset 0 and factor 1, each
// within 1e-12.
bool TAffineConstant::HasTransformation() const {
  // A NaN fails every comparison, so it counts as different.
  const bool offsetZero = std::fabs(offset_) <= 1e-12;
  const bool factorOne = std::fabs(factor_ - 1.0) <= 1e-12;
  return !(offsetZero && factorOne);
}

// Applies this map first and arg second: ((x + o1) * f1 + o2) * f2 = (x + o1 + o2 / f1) * (f1 *
// f2). With offset 0, factor 2 followed by offset 10, factor 3 the result is offset 5, factor 6; x
// = 1 gives 36 either way. The offset must be computed first because it needs the old factor,
// which must not be 0.
void TAffineConstant::Multiply(const TAffineConstant& arg) {
  offset_ = offset_ + arg.offset_ / factor_;
  factor_ = factor_ * arg.factor_;
}

// A number after the map scales its result, (x + o) * f * c, so the offset stays.
void TAffineConstant::Multiply(const TConstant& arg) { factor_ = factor_ * arg.Value(); }

void TAffineConstant::Invert() {
  // Solves y = (x + o) * f for x, giving (y - o * f) * (1 / f). Offset -32 and factor 0.5 become
  // offset 16 and factor 2: 100 maps to 34, and 34 back to 100. The old factor is needed here, so
  // this line precedes the next.
  offset_ = -factor_ * offset_;
  factor_ = 1.0 / factor_;
}

// Offset 5 and factor 2 give "x->(x+5)*2"; a negative offset brings its own sign. The tests are
// exact, unlike those of HasTransformation.
QString TAffineConstant::ToString() const {
  QString s = QStringLiteral("x->");
  if (offset_ != 0) s += u'(';
  s += u'x';
  if (offset_ > 0) s += u'+';
  if (offset_ != 0) s += FloatToStr(offset_) + u')';
  if (factor_ != 1) s += u'*' + FloatToStr(factor_);
  return s;
}

// ---------------------------------------------------------------------------------------
// Flattening

void TNodeBase::FlattenSameClass() {
  // The children are flattened first, so a child lifted below holds none of this class itself and
  // the index can jump over what it brought. In a*(b*c)*d the inner product at index 1 is replaced
  // by b and c, and the loop goes on at index 3 with d. Order is kept because affine maps depend
  // on it.
  for (TNodePtr& child : children_) child->Flatten();
  for (size_t i = 0; i < children_.size();) {
    if (!children_[i]->IsA(ClassType())) {
      ++i;
      continue;
    }
    TNodePtr inner = DetachChild(int(i));
    const int n = inner->ChildCount();
    for (int k = 0; k < n; ++k) InsertChild(int(i) + k, inner->DetachChild(0));
    i += size_t(n);
  }
}

void TProduct::Flatten() { FlattenSameClass(); }
void TSum::Flatten() { FlattenSameClass(); }

// ---------------------------------------------------------------------------------------
// Normal form

TNodePtr TUnit::Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol) {
  // The first unit that stopped the expansion is kept for the report; units met later stay
  // unexpanded.
  if (!env.StoppedAtUnit.isEmpty()) return self;
  // With A defined as 2*B and B as 3*A, each expansion opens the next one. The depth bounds such a
  // chain, and the lookup count bounds definitions that branch widely without going deep.
  if (env.ExpansionDepth >= kMaxUnitExpansionDepth ||
      protocol.SearchLoopCount >= kMaxUnitSymbolLookups) {
    // A cyclic or runaway definition: stop expanding; the conversion reports it.
    env.StoppedAtUnit = unitName_;
    return self;
  }
  // A unit named by a second symbol is the unit of its key: both cancel against each other.
  if (env.symbols) {
    const QString key = env.symbols->SymbolKey(unitName_);
    if (!key.isEmpty()) unitName_ = key;
  }
  TNodePtr parsed = Parse(expression_, env, protocol);
  if (!parsed) return self;  // a base unit (or an expression that does not parse)
  // The definition names the unit itself, which makes it a base unit; expanding it again would
  // never end.
  if (parsed->Compare(this)) return parsed;
  if (const TUnit* unit = NodeAs<TUnit>(parsed.get());
      unit && env.symbols && env.symbols->SymbolKey(unit->unitName_) == unitName_)
    return self;  // the expression names the unit itself under its other symbol
  // Raised only around the definition's own normalisation, so it measures how deeply definitions
  // are nested and not how many units an expression holds.
  ++env.ExpansionDepth;
  TNodePtr result = NormalizeNode(std::move(parsed), env, protocol);
  --env.ExpansionDepth;
  return result;
}

TNodePtr TAffineFunction::Normalize(TNodePtr self, TNodeMathEnv& env,
                                    TUnitConversionProtocol& protocol) {
  NormalizeChildren(env, protocol);
  if (ChildCount() == 2) {
    const TConstant* offset = NodeAs<TConstant>(Child(0));
    const TConstant* factor = NodeAs<TConstant>(Child(1));
    // The arguments are offset, then factor: MakeAffine(10,2) maps 1 to 22. A call with another
    // number of arguments, or with one that did not reduce to a number, stays as it is.
    if (offset && factor) return std::make_unique<TAffineConstant>(offset->Value(), factor->Value());
  }
  return self;
}

TNodePtr TDivision::Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol) {
  if (ChildCount() != 2) return self;
  NormalizeChildren(env, protocol);
  // Rewrites a / b as a * b ^ -1, so that TProduct alone has to cancel units. Both calls use index
  // 0 because the divisor moves up once the dividend is gone.
  TNodePtr dividend = DetachChild(0);
  TNodePtr divisor = DetachChild(0);
  auto product = std::make_unique<TProduct>();
  product->Multiply(std::move(dividend));
  product->Multiply(std::make_unique<TPower>(std::move(divisor), std::make_unique<TConstant>(-1)));
  // Destroys this node; no member may be used after this line.
  self.reset();
  return NormalizeNode(std::move(product), env, protocol);
}

TNodePtr TSum::Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol) {
  NormalizeChildren(env, protocol);
  Flatten();
  double sum = 0;
  bool hasConstant = false;
  for (size_t i = 0; i < children_.size();) {
    if (const TConstant* c = NodeAs<TConstant>(children_[i].get())) {
      sum += c->Value();
      hasConstant = true;
      DetachChild(int(i));
    } else {
      ++i;
    }
  }
  // One number stands for the constants, at the front: 2 + m + 3 becomes 5 + m. A sum of 0 is kept
  // as well, so that an exponent of 1 + -1 becomes 0 and TPower can turn the power into 1.
  if (hasConstant) InsertChild(0, std::make_unique<TConstant>(sum));
  if (ChildCount() == 1) return DetachChild(0);
  return self;
}

// Tries the rules in a fixed order on children that are already normal; a power that fits none,
// such as m ^ 2 of a base unit, stays.
TNodePtr TPower::Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol) {
  if (ChildCount() != 2) return self;
  NormalizeChildren(env, protocol);
  const TConstant* base = NodeAs<TConstant>(Base());
  const TConstant* exponent = NodeAs<TConstant>(Exponent());
  if (base && exponent) return std::make_unique<TConstant>(std::pow(base->Value(), exponent->Value()));
  // The inverse of an affine map is again an affine map, which lets a division by such a unit
  // merge in TProduct. Other exponents, apart from 0 and 1, leave the power of a map standing.
  if (exponent && exponent->Value() == -1)
    if (const TAffineConstant* affine = NodeAs<TAffineConstant>(Base())) {
      auto inverted = std::make_unique<TAffineConstant>(affine->Offset(), affine->Factor());
      inverted->Invert();
      return inverted;
    }
  if (exponent && exponent->Value() == 0) return std::make_unique<TConstant>(1);
  if (exponent && exponent->Value() == 1) return DetachChild(0);
  if (TPower* inner = NodeAs<TPower>(Base()); inner && inner->ChildCount() == 2) {
    // (b ^ a) ^ e = b ^ (a * e)
    TNodePtr a = inner->DetachChild(1);
    TNodePtr e = DetachChild(1);
    auto product = std::make_unique<TProduct>();
    product->Multiply(std::move(a));
    product->Multiply(std::move(e));
    // For (m ^ 2) ^ 3 the inner power becomes m ^ (2 * 3) and is then reduced to m ^ 6. It is
    // detached from this node before it is normalised, as this node is given up.
    inner->AddChild(std::move(product));
    TNodePtr innerOwned = DetachChild(0);
    return NormalizeNode(std::move(innerOwned), env, protocol);
  }
  if (NodeAs<TProduct>(Base())) {
    // (f1 * ... * fn) ^ e = f1 ^ e * ... * fn ^ e
    TNodePtr product = DetachChild(0);
    TNodePtr e = DetachChild(0);
    const int n = product->ChildCount();
    // Counts down so that the original exponent, still needed for cloning, is moved only into the
    // last factor handled, index 0. Each factor goes back to its own place.
    for (int i = n - 1; i >= 0; --i) {
      TNodePtr exp = i == 0 ? std::move(e) : e->Clone();
      TNodePtr factor = product->DetachChild(i);
      product->InsertChild(i, std::make_unique<TPower>(std::move(factor), std::move(exp)));
    }
    // The product was normalised as the base and has already gathered equal bases; only the new
    // powers need reducing.
    product->NormalizeChildren(env, protocol);
    return product;
  }
  return self;
}

// Groups factors of equal base and turns each group into base ^ (sum of exponents), in the order
// of first appearance. m * s * m ^ 2 becomes m ^ (1 + 2) * s ^ (1). The sums are left unreduced,
// so the caller must normalise the children afterwards.
void TProduct::CollectPowers() {
  std::vector<TNodePtr> result;
  // The pattern matches a power of the aliased base with whatever exponent; a bare factor is
  // matched by the direct comparison in the loop and counts with exponent 1.
  auto pattern = std::make_unique<TPower>(std::make_unique<TAlias>(), std::make_unique<TWildcard>());
  TAlias* alias = static_cast<TAlias*>(pattern->Base());
  static_cast<TWildcard*>(pattern->Exponent())->AddSupport(TNodeBase::StaticClass());
  auto exponentOf = [](const TNodeBase* node) -> TNodePtr {
    if (const TPower* p = NodeAs<TPower>(node); p && p->ChildCount() == 2) return p->Exponent()->Clone();
    return std::make_unique<TConstant>(1);
  };
  while (!children_.empty()) {
    TNodePtr first = DetachChild(0);
    const TPower* firstPower = NodeAs<TPower>(first.get());
    const TNodeBase* base = firstPower && firstPower->ChildCount() == 2 ? firstPower->Base() : first.get();
    alias->SetTarget(base);
    auto exponents = std::make_unique<TSum>();
    exponents->Add(exponentOf(first.get()));
    for (size_t i = 0; i < children_.size();) {
      const TNodeBase* candidate = children_[i].get();
      if (base->Compare(candidate) || pattern->Compare(candidate)) {
        exponents->Add(exponentOf(candidate));
        DetachChild(int(i));
      } else {
        ++i;
      }
    }
    // The base belongs to first, which ends with this round, so the result gets a copy.
    result.push_back(std::make_unique<TPower>(base->Clone(), std::move(exponents)));
  }
  // The last target has been destroyed with its round, so the borrowed pointer is dropped.
  alias->SetTarget(nullptr);
  for (TNodePtr& node : result) AddChild(std::move(node));
}

TNodePtr TProduct::Normalize(TNodePtr self, TNodeMathEnv& env, TUnitConversionProtocol& protocol) {
  NormalizeChildren(env, protocol);
  Flatten();
  CollectPowers();
  // The second pass reduces the collected powers: with base units, (s * m) / m gives s ^ 1 and m ^
  // 0, that is s and 1.
  NormalizeChildren(env, protocol);
  // Numbers and affine constants are maps of the value applied in child order (the source's
  // before the destination's): a number c is x -> x * c. Without an affine constant they
  // multiply to one number.
  double c = 1;
  bool hasNumber = false;
  TNodePtr affine;
  for (size_t i = 0; i < children_.size();) {
    TNodeBase* child = children_[i].get();
    if (const TConstant* constant = NodeAs<TConstant>(child)) {
      if (affine)
        static_cast<TAffineConstant*>(affine.get())->Multiply(*constant);
      else
        c *= constant->Value();
      hasNumber = true;
      DetachChild(int(i));
    } else if (const TAffineConstant* a = NodeAs<TAffineConstant>(child)) {
      if (!affine) {
        // The numbers before it scale the value first: x -> x * c, then the map.
        affine = std::make_unique<TAffineConstant>(0, c);
        // A number 2 before the map with offset 10 and factor 3 gives offset 5 and factor 6.
        static_cast<TAffineConstant*>(affine.get())->Multiply(*a);
      } else {
        static_cast<TAffineConstant*>(affine.get())->Multiply(*a);
      }
      DetachChild(int(i));
    } else {
      ++i;
    }
  }
  if (affine)
    InsertChild(0, std::move(affine));
  else if (hasNumber)
    InsertChild(0, std::make_unique<TConstant>(c));
  // The single factor left replaces the product. Where a number and units remain, the number stays
  // in front even if it is 1, so (s * m) / m ends as 1 * s.
  if (ChildCount() == 1) return DetachChild(0);
  return self;
}

// ---------------------------------------------------------------------------------------
// Parser. Positions are 0-based indexes into the whole text here; the protocol gets them
// 1-based. A range is [start, end).

namespace {

// These characters end a name. "-" and "," make no operator node, so a symbol containing one can
// only be found by the lookup of the whole text.
bool IsDelimiter(QChar c) {
  switch (c.unicode()) {
    case '(': case ')': case '*': case '+': case ',': case '-': case '/': case '^':
      return true;
    default:
      return false;
  }
}

TNodePtr OperatorNode(QChar c) {
  switch (c.unicode()) {
    case '^': return std::make_unique<TPower>();
    case '*': return std::make_unique<TProduct>();
    case '/': return std::make_unique<TDivision>();
    case '+': return std::make_unique<TSum>();
    default: return nullptr;
  }
}

int PrecedenceOf(const TNodeBase* node) {
  // The cast is unchecked: only nodes made by OperatorNode may come here. ParseRange keeps to
  // this, since the result of a bracket has no parent until it becomes an operand.
  return static_cast<const TOperatorFunction*>(node)->Precedence();
}

// A decimal number with "." as separator and an optional exponent of E and digits.
bool ReadNumber(const QString& name, double& value) {
  const qsizetype n = name.size();
  qsizetype i = 0;
  int mantissaDigits = 0;
  while (i < n && name[i].isDigit() && name[i].unicode() < 128) ++i, ++mantissaDigits;
  if (i < n && name[i] == u'.') {
    ++i;
    while (i < n && name[i].unicode() >= '0' && name[i].unicode() <= '9') ++i, ++mantissaDigits;
  }
  // Digits may stand on either side of the point, but at least one is needed.
  if (mantissaDigits == 0) return false;
  if (i < n && (name[i] == u'E' || name[i] == u'e')) {
    ++i;
    const qsizetype start = i;
    while (i < n && name[i].unicode() >= '0' && name[i].unicode() <= '9') ++i;
    // The exponent takes no sign: "1E3" is 1000, while in "1E-3" the name ends at "-" and the
    // remaining "1E" is refused.
    if (i == start) return false;
  }
  if (i != n) return false;
  bool ok = false;
  value = name.toDouble(&ok);  // C locale: "." only
  return ok && std::isfinite(value);
}

// Reads one text by recursive descent over index ranges. It keeps references to the text, the
// environment and the protocol, which must outlive it.
class TUnitParser {
 public:
  TUnitParser(const QString& text, TNodeMathEnv& env, TUnitConversionProtocol& protocol)
      : FText(text), FEnv(env), FProtocol(protocol) {}

  TNodePtr ParseRange(int start, int end);

 private:
  // An operand with the operator that follows it. A null Operator means that the range ended after
  // the operand.
  struct Step {
    TNodePtr Operand;
    TNodePtr Operator;
    int Next = 0;
  };

  int SkipBlanks(int p, int end) const {
    while (p < end && FText[p] == u' ') ++p;
    return p;
  }
  // The name from p: up to the next delimiter or the range end, trimmed; nameEnd is where
  // it stops.
  QString ReadName(int p, int end, int& nameEnd) const {
    // Blanks inside a name belong to it, so "sq m*2" gives "sq m". nameEnd is the delimiter's
    // position, not the trimmed end.
    int i = p;
    while (i < end && !IsDelimiter(FText[i])) ++i;
    nameEnd = i;
    int a = p, b = i;
    while (a < b && FText[a].unicode() <= ' ') ++a;
    while (b > a && FText[b - 1].unicode() <= ' ') --b;
    return FText.mid(a, b - a);
  }
  // The index of the ")" matching the "(" at open, before end; -1 when none.
  int MatchingBracket(int open, int end) const {
    int depth = 0;
    for (int i = open; i < end; ++i) {
      if (FText[i] == u'(') ++depth;
      else if (FText[i] == u')' && --depth == 0) return i;
    }
    return -1;
  }
  bool Lookup(const QString& symbol, QString& expression) {
    // Counted even when nothing is found; TUnit::Normalize compares this total with its limit.
    ++FProtocol.SearchLoopCount;
    return FEnv.symbols && FEnv.symbols->GetSymbolExpression(symbol, expression);
  }
  bool ParseStep(int p, int end, Step& step);
  TNodePtr ParseOperand(int q, int end, int& operandEnd);
  void Fail(int p) {
    // Enclosing steps fail after inner ones and overwrite their message, so the report shows the
    // outermost step. For "2*(3+)" the inner failure at "3+" is replaced by one at "(3+)",
    // position 3.
    if (FFatal) return;
    FProtocol.Reason = ResStrFmt(QX_UnitLiteralExpected, {FText.mid(p)});
    FProtocol.Term = FText;
    FProtocol.PositionHint = p + 1;
  }
  void FailFatal(int p) {
    if (FFatal) return;
    FFatal = true;
    FProtocol.Reason = ResStr(QX_UnitExpressionTooComplex);
    FProtocol.Term = FText;
    FProtocol.PositionHint = p + 1;
  }

  const QString& FText;
  TNodeMathEnv& FEnv;
  TUnitConversionProtocol& FProtocol;
  int FDepth = 0;
  bool FFatal = false;  // a bound was passed: outer steps keep that message
};

TNodePtr TUnitParser::ParseRange(int start, int end) {
  // Bounds the recursion through brackets and call arguments.
  if (FDepth >= kMaxUnitExpressionNesting) {
    FailFatal(start);
    return nullptr;
  }
  ++FDepth;
  TNodePtr root;
  TNodeBase* current = nullptr;  // the current operator
  int p = start;
  bool failed = false;
  while (p < end) {
    Step step;
    if (!ParseStep(p, end, step)) {
      failed = true;
      break;
    }
    p = step.Next;
    if (!step.Operator) {
      if (current)
        current->AddChild(std::move(step.Operand));
      else if (!root)
        root = std::move(step.Operand);
      continue;
    }
    TNodeBase* op = step.Operator.get();
    // A stronger operator takes the operand for itself and hangs below the current one. If "*"
    // ranks above "+", 2+3*4 first gives +(2), then +(2, *(3)), and the final operand 4 completes
    // the inner node.
    if (!current || PrecedenceOf(op) > PrecedenceOf(current)) {
      op->AddChild(std::move(step.Operand));
      if (current)
        current->AddChild(std::move(step.Operator));
      else
        root = std::move(step.Operator);
      current = op;
      continue;
    }
    // An operator of equal or lower rank first lets the current one take the operand, then wraps
    // what is finished. 8/4/2 becomes (8/4)/2, so equal ranks group from the left.
    current->AddChild(std::move(step.Operand));
    TNodeBase* node = current;
    while (node->Parent() && PrecedenceOf(node->Parent()) >= PrecedenceOf(op)) node = node->Parent();
    if (node->Parent()) {
      // The new operator takes the finished subtree's slot and then adopts that subtree as its
      // first child. With "*" above "+", 2+3*4*5 becomes 2+((3*4)*5).
      op->AddChild(node->ReplaceWith(std::move(step.Operator)));
    } else {
      op->AddChild(std::move(root));
      root = std::move(step.Operator);
    }
    current = op;
  }
  --FDepth;
  if (failed) return nullptr;
  return root;
}

bool TUnitParser::ParseStep(int p, int end, Step& step) {
  const int q = SkipBlanks(p, end);
  int operandEnd = q;
  TNodePtr operand = q < end ? ParseOperand(q, end, operandEnd) : nullptr;
  if (!operand) {
    Fail(p);
    return false;
  }
  int r = SkipBlanks(operandEnd, end);
  if (r < end) {
    TNodePtr op = OperatorNode(FText[r]);
    if (op) {
      r = SkipBlanks(r + 1, end);
      // An operator needs text after it, so "m*" fails here and no operator node is left without
      // its right operand.
      if (r < end) {
        step.Operand = std::move(operand);
        step.Operator = std::move(op);
        step.Next = r;
        return true;
      }
    }
    Fail(p);
    return false;
  }
  step.Operand = std::move(operand);
  step.Next = r;
  return true;
}

TNodePtr TUnitParser::ParseOperand(int q, int end, int& operandEnd) {
  if (FFatal) return nullptr;
  // 1. bracket
  if (FText[q] == u'(') {
    const int close = MatchingBracket(q, end);
    // A bracket that is unclosed or does not parse is not final: the whole text may still be a
    // known symbol.
    if (close >= 0) {
      TNodePtr inner = ParseRange(q + 1, close);
      if (inner) {
        operandEnd = close + 1;
        return inner;
      }
    }
  }
  // Asked again because parsing the bracket may have passed the nesting limit.
  if (FFatal) return nullptr;
  // 2. unit: the whole text, then a name
  QString expression;
  // Finds symbols that contain delimiters, such as one written "m-s". A symbol defined as its own
  // text is refused here, so that it is split into names instead of leading back to itself.
  if (Lookup(FText, expression) && !SameText(expression, FText)) {
    operandEnd = end;
    return std::make_unique<TUnit>(FText, expression);
  }
  int nameEnd = q;
  const QString name = ReadName(q, end, nameEnd);
  // Symbols come before numbers, so a unit whose name looks like a number is found as a unit.
  if (!name.isEmpty() && Lookup(name, expression)) {
    operandEnd = nameEnd;
    return std::make_unique<TUnit>(name, expression);
  }
  // 3. number
  double value = 0;
  if (ReadNumber(name, value)) {
    operandEnd = nameEnd;
    return std::make_unique<TConstant>(value);
  }
  // 4. call
  TNodeClass function = FEnv.functions ? FEnv.functions->FindFunction(name) : nullptr;
  if (!function || nameEnd >= end || FText[nameEnd] != u'(') return nullptr;
  const int close = MatchingBracket(nameEnd, end);
  if (close < 0) return nullptr;
  std::vector<TNodePtr> arguments;
  // Empty brackets are accepted and give a call without arguments.
  if (close > nameEnd + 1) {
    int pieceStart = nameEnd + 1;
    for (int i = nameEnd + 1; i <= close; ++i) {
      // The closing bracket ends the last piece as a comma ends the others. In "MakeAffine(1,)"
      // that piece is empty and the call fails.
      if (i < close && FText[i] != u',') continue;
      if (i == pieceStart) return nullptr;  // an empty piece
      TNodePtr argument = ParseRange(pieceStart, i);
      if (!argument) return nullptr;
      arguments.push_back(std::move(argument));
      pieceStart = i + 1;
    }
  }
  TNodePtr node = TFactoryFunction::Create(function);
  for (TNodePtr& argument : arguments) node->AddChild(std::move(argument));
  operandEnd = close + 1;
  return node;
}

}  // namespace

TNodePtr TNodeBase::Parse(const QString& str, TNodeMathEnv& env, TUnitConversionProtocol& protocol) {
  // No expression is the normal case of a base unit, so null is returned without a message in the
  // protocol.
  if (str.isEmpty()) return nullptr;
  if (str.size() > kMaxUnitExpressionLength) {
    protocol.Reason = ResStr(QX_UnitExpressionTooComplex);
    protocol.Term = str;
    // Points at the first character beyond the permitted length.
    protocol.PositionHint = kMaxUnitExpressionLength + 1;
    return nullptr;
  }
  TUnitParser parser(str, env, protocol);
  return parser.ParseRange(0, int(str.size()));
}
