#pragma once
// Plain numbers read fast: an optional minus, digits and (for a decimal) at most one decimal
// point or comma followed by digits ("12", "-0.25", "4,5"), read without making new texts.
// Any other form (blanks, "<" or ">", exponents, signs elsewhere, more than 40 characters)
// answers false and is left to the caller's general reading, which gives the same value for
// the plain forms.

#include <QString>
#include <QtGlobal>

bool PlainDecimalOf(const QString& AText, double& AValue);
bool PlainIntegerOf(const QString& AText, qint32& AValue);
