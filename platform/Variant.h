#pragma once
// The variant: a tagged value that keeps the kind of what it holds (integer width and
// signedness, double, date-time, text, Boolean, Null, Empty, byte array)
// and converts between kinds by fixed rules that never depend on the locale:
// - integers narrow by keeping their low bits (300 as a byte is 44);
// - a double becomes an integer by rounding halves to the even neighbour; NaN, infinity
//   and values beyond 64 bits cannot be converted;
// - texts are read as decimal numbers with "." (blanks around them allowed), as "True" or
//   "False" for Booleans (letters A to Z without regard to case), and date-times as
//   "yyyy-MM-dd[ hh:mm:ss[.zzz]]" or as a number of days;
// - True is -1 and False 0 as a number; a number is True when it is not 0;
// - Empty reads as 0, "" or False; Null converts to nothing;
// - a byte array (lower bound 0) converts to no other kind and no other kind to it, except
//   Empty, which reads as an empty array; two arrays are the same value when their bytes are.
// A conversion that fails raises EVariantError.

#include <QByteArray>
#include <QString>
#include <exception>

#include "platform/DateTime.h"

enum class TVarType : quint8 {
  varEmpty,
  varNull,
  varBoolean,
  varByte,      // unsigned 8-bit
  varSmallint,  // signed 16-bit
  varInteger,   // signed 32-bit
  varWord,      // unsigned 16-bit
  varLongWord,  // unsigned 32-bit
  varUInt64,
  varInt64,
  varDouble,
  varDate,  // a double of days since 30 December 1899, a kind of its own
  varString,
  varByteArray,  // an array of bytes with lower bound 0
};

// The variant conversion error.
class EVariantError : public std::exception {
 public:
  EVariantError(TVarType from, TVarType to);
  const char* what() const noexcept override { return FWhat.constData(); }
  TVarType FromType() const { return FFrom; }
  TVarType ToType() const { return FTo; }

 private:
  TVarType FFrom;
  TVarType FTo;
  QByteArray FWhat;
};

class TVariant {
 public:
  TVariant() = default;  // Empty
  TVariant(bool v) : FType(TVarType::varBoolean) { FData.b = v; }
  TVariant(quint8 v) : FType(TVarType::varByte) { FData.u = v; }
  TVariant(qint16 v) : FType(TVarType::varSmallint) { FData.i = v; }
  TVariant(qint32 v) : FType(TVarType::varInteger) { FData.i = v; }
  TVariant(quint16 v) : FType(TVarType::varWord) { FData.u = v; }
  TVariant(quint32 v) : FType(TVarType::varLongWord) { FData.u = v; }
  TVariant(quint64 v) : FType(TVarType::varUInt64) { FData.u = v; }
  TVariant(qint64 v) : FType(TVarType::varInt64) { FData.i = v; }
  TVariant(double v) : FType(TVarType::varDouble) { FData.d = v; }
  TVariant(const QString& v) : FType(TVarType::varString), FText(v) {}
  TVariant(const char* v) : FType(TVarType::varString), FText(QString::fromUtf8(v)) {}

  static TVariant Null();
  static TVariant FromDateTime(TDateTime v);
  static TVariant FromByteArray(const QByteArray& v);

  TVarType VarType() const { return FType; }
  bool IsEmpty() const { return FType == TVarType::varEmpty; }
  bool IsNull() const { return FType == TVarType::varNull; }
  bool IsOrdinal() const;  // an integer kind or Boolean
  bool IsFloat() const { return FType == TVarType::varDouble || FType == TVarType::varDate; }
  bool IsNumeric() const { return IsOrdinal() || IsFloat(); }
  bool IsString() const { return FType == TVarType::varString; }
  bool IsByteArray() const { return FType == TVarType::varByteArray; }

  // Conversions (EVariantError when the value does not convert).
  qint64 AsInt64() const;
  quint64 AsUInt64() const;
  qint32 AsInt32() const { return qint32(quint32(AsInt64())); }
  quint32 AsUInt32() const { return quint32(AsInt64()); }
  qint16 AsInt16() const { return qint16(quint16(AsInt32())); }
  quint16 AsUInt16() const { return quint16(AsInt32()); }
  quint8 AsByte() const { return quint8(AsInt32()); }
  double AsDouble() const;
  TDateTime AsDateTime() const;
  bool AsBoolean() const;
  QString AsString() const;
  // The bytes of a byte array (indexes 0 to the high bound); Empty gives none.
  QByteArray AsByteArray() const;

  // The same value: numbers (and Booleans, dates) by value across kinds, texts exactly,
  // Empty and Null only with their own kind. A NaN equals another NaN.
  bool SameValue(const TVariant& other) const;
  bool operator==(const TVariant& other) const { return SameValue(other); }

 private:
  TVarType FType = TVarType::varEmpty;
  union {
    qint64 i;
    quint64 u;
    double d;
    bool b;
  } FData{0};
  QString FText;
  QByteArray FBytes;
};

// The kind's name ("Byte", "Integer", "String", "Array Byte" ...).
QString VarTypeName(TVarType type);

// Locale-independent number texts of the variant: a double with up to 15 significant digits,
// "." as decimal point, and the exponent form "1E-7" below 0.00001 and from 1E15 on.
QString VarFloatToStr(double value);
