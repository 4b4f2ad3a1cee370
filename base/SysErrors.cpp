/*
 * Builds the conversion and floating-point errors with their fixed texts, quoting the rejected
 * input as it stands.
 */
#include "base/SysErrors.h"

EConvertError EConvertError::InvalidFloat(const QString& text) {
  // The opening quote is a character of its own and the closing one starts the literal, so the
  // input abc gives 'abc' is not a valid floating point value.
  return EConvertError(u'\'' + text + QStringLiteral("' is not a valid floating point value"));
}

EConvertError EConvertError::InvalidDate(const QString& text) {
  return EConvertError(u'\'' + text + QStringLiteral("' is not a valid date"));
}

EConvertError EConvertError::InvalidTime(const QString& text) {
  return EConvertError(u'\'' + text + QStringLiteral("' is not a valid time"));
}

EConvertError EConvertError::InvalidEncode() {
  return EConvertError(QStringLiteral("Invalid argument to date encode"));
}

EInvalidOp::EInvalidOp()
    : EQuarloError(0, QStringLiteral("Invalid floating point operation"), EC_ValidationError, -1) {}

EOverflow::EOverflow() : EQuarloError(0, QStringLiteral("Floating point overflow"), EC_ValidationError, -1) {}

EZeroDivide::EZeroDivide()
    : EQuarloError(0, QStringLiteral("Floating point division by zero"), EC_ValidationError, -1) {}
