#pragma once
// The formatting engines of the original run-time library: `Format` placeholders and
// `FloatToStrF`. Their output is part of stored texts and messages, so they follow the
// original's rules rather than printf's or QString::arg's.

#include <QList>
#include <QString>
#include <initializer_list>
#include <variant>

#include "base/FormatSettings.h"

// One argument of `Format` (the original's "array of const" element).
class TVarRec {
 public:
  TVarRec(int v) : v_(qint64(v)) {}
  TVarRec(unsigned v) : v_(qint64(v)) {}
  TVarRec(long v) : v_(qint64(v)) {}
  TVarRec(long long v) : v_(qint64(v)) {}
  TVarRec(unsigned long v) : v_(quint64(v)) {}
  TVarRec(unsigned long long v) : v_(quint64(v)) {}
  TVarRec(double v) : v_(v) {}
  TVarRec(bool v) : v_(v) {}
  TVarRec(const QString& v) : v_(v) {}
  TVarRec(const char* v) : v_(QString::fromUtf8(v)) {}
  TVarRec(QChar v) : v_(QString(v)) {}

  bool IsInteger() const { return std::holds_alternative<qint64>(v_) || std::holds_alternative<quint64>(v_); }
  bool IsUnsigned() const { return std::holds_alternative<quint64>(v_); }
  bool IsFloat() const { return std::holds_alternative<double>(v_); }
  bool IsString() const { return std::holds_alternative<QString>(v_); }
  bool IsBoolean() const { return std::holds_alternative<bool>(v_); }
  qint64 AsInt64() const;
  quint64 AsUInt64() const;
  double AsDouble() const;
  const QString& AsString() const { return std::get<QString>(v_); }
  bool AsBoolean() const { return std::get<bool>(v_); }

 private:
  std::variant<qint64, quint64, double, bool, QString> v_;
};

using TVarRecs = QList<TVarRec>;

// Raised by `Format` for a placeholder that does not fit its argument (the original's
// conversion error). Carries the format text.
class EFormatError : public std::exception {
 public:
  explicit EFormatError(QString format);
  const char* what() const noexcept override { return what_.constData(); }
  const QString& FormatText() const { return format_; }

 private:
  QString format_;
  QByteArray what_;
};

// "%" [index ":"] ["-"] [width] ["." precision] type, with the types d u e f g n m p s x
// and "*" for width or precision taken from the arguments; "%%" is a percent sign.
QString Format(const QString& format, const TVarRecs& args);
QString Format(const QString& format, const TVarRecs& args, const TFormatSettings& settings);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// The original's FloatToStrF: Precision significant digits (1..18; 15 is a double's),
// Digits as each format gives it (decimals, or minimum exponent digits).
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// FloatToStr: general format with 15 significant digits ("1E-7", "0.1", "1234.5").
QString FloatToStr(double value, const TFormatSettings& settings);
QString FloatToStr(double value);
