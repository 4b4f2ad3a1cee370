#pragma once
// The attribute conditions of the map (selection by condition, the map search, the scope of
// a layer, the topology sources), evaluated on the shapes of a layer in memory: a condition
// never reaches a database or any other interpreter.
//
// Syntax, keywords without regard to case: comparisons (= <> != < > <= >=), LIKE with % and
// _ (without regard to case), IS [NOT] NULL, [NOT] IN (v, ...), AND, OR, NOT and
// parentheses; field names plain, in double quotes or in brackets; numbers with a decimal
// point; texts in single quotes, a quote inside doubled (''). Texts compare with case,
// numbers as numbers; a comparison with a missing value is false.
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "gis/kit/GISKit.h"

// "The condition %s is not valid: %s"
inline constexpr quint16 QX_GISConditionInvalid = 19571;
// "The layer %s has no field %s."
inline constexpr quint16 QX_GISConditionField = 19572;

class TGISAttributeQuery {
 public:
  // Parses the condition against the layer's fields; EQuarloError 19571 or 19572. An empty
  // condition matches every shape.
  TGISAttributeQuery(const QString& ACondition, const TGISLayerVector& ALayer);
  ~TGISAttributeQuery();
  TGISAttributeQuery(TGISAttributeQuery&&) noexcept;
  TGISAttributeQuery& operator=(TGISAttributeQuery&&) noexcept;

  bool IsEmpty() const { return FRoot < 0; }
  bool Matches(const TGISShape& AShape) const;

  // A text as a literal of a condition: in single quotes, inner quotes doubled.
  static QString QuotedLiteral(const QString& AText);

  struct TNode;

 private:
  std::vector<TNode> FNodes;
  int FRoot = -1;
};
