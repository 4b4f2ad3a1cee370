#pragma once
// The argument list of `Format` (base/SysFormat.h) and of the messages raised with
// arguments (base/EXT_EXC.h), without the formatter itself.

#include <QList>
#include <QString>
#include <variant>

// One argument of `Format` (an element of its argument list).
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
