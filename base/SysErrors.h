#pragma once
// The run-time library's own failures, raised by the formatting, conversion and rounding
// engines. They are EQuarloError values (number 0) so that every caller that catches the
// system's errors catches these too; their texts are the run-time library's, not message
// numbers of the system.

#include "base/EXT_EXC.h"

// A text that is no number, date or time where one is required.
class EConvertError : public EQuarloError {
 public:
  explicit EConvertError(const QString& msg) : EQuarloError(0, msg, EC_ValidationError, -1) {}
  // "'%s' is not a valid floating point value"
  static EConvertError InvalidFloat(const QString& text);
  // "'%s' is not a valid date" / "... time" / "Invalid argument to date encode"
  static EConvertError InvalidDate(const QString& text);
  static EConvertError InvalidTime(const QString& text);
  static EConvertError InvalidEncode();
};

// An invalid floating-point operation: a NaN or infinite value, or one out of range, where an
// integer is required.
class EInvalidOp : public EQuarloError {
 public:
  EInvalidOp();
};

// A floating-point result too large for a double ("Floating point overflow").
class EOverflow : public EQuarloError {
 public:
  EOverflow();
};

// A floating-point division by zero, also at the pole of a function ("Floating point division
// by zero").
class EZeroDivide : public EQuarloError {
 public:
  EZeroDivide();
};
