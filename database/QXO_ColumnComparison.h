#pragma once
// Where a date value stands in SQL text as the right side of a comparison of a column, so
// that the comparison can become one over the value's day
// (TQXODatabase::QXO_DayRangeCondition).
#include <QString>

// A value macro at AAt (length ALength) of ASQL that stands as the right side of a
// comparison of a column: "name op macro", with the name a plain or qualified column name and
// op one of the operators of TQXODatabase::QXO_DayRangeCondition, nothing but blanks between
// them, and nothing that calculates with the name or the macro around it. AStart gets where
// the name begins, AOperand the name and AOperator the operator.
bool SQLColumnComparisonBefore(const QString& ASQL, qsizetype AAt, qsizetype ALength, qsizetype& AStart,
                               QString& AOperand, QString& AOperator);
