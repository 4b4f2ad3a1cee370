#pragma once
// The values of an object's items kept for comparing: a drawing routine that resolves what an
// object's values give once (a symbol's shape writers, a sign outline's pens and colours) keeps
// a copy of the object and these marks of the copy's items, and uses what it resolved for as
// long as the live object still matches them: the same items in the same order, children of the
// same class with the same items, and the same values. Nothing else tells a routine that a
// value changed (properties are written by editors, loads, pastes and code alike).
#include <QString>
#include <vector>

class TG_Property;
class TG_Quarlo;

// What one item of the values was when they were marked, in the order a walk over the values
// meets them (a child's own items follow its mark): its kind and number, and its value
// (integers and texts held here, other kinds in the kept copy). Comparing the values with
// these marks reads the live items only.
struct TItemMark {
  enum class TValue : quint8 { Empty, Child, Int32, Word16, Byte, Int16, Word32, String, Other, Never };
  TValue Value = TValue::Empty;
  quint8 Ident = 0;
  const void* Kind = nullptr;  // the property kind or the child's class
  qsizetype Count = 0;         // a child's number of items
  qint64 Number = 0;
  QString Text;
  const TG_Property* Copy = nullptr;  // TValue::Other: the property of the kept copy
};

class TKeptValues {
 public:
  // Marks the items of AValues, which the caller keeps alive and unchanged while it compares
  // with the marks (values other than integers and texts are compared with its properties).
  void Take(const TG_Quarlo& AValues);
  // Whether ALive has the items and values marked.
  bool Matches(const TG_Quarlo& ALive) const;
  void Clear() { FMarks.clear(); }
  bool IsEmpty() const { return FMarks.empty(); }

 private:
  std::vector<TItemMark> FMarks;
};
