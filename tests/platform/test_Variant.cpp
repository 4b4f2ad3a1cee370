/*
 * Checks how a variant converts between numbers, text, dates, Booleans and byte arrays, and when
 * two variants count as the same value. Integers that are too wide are cut to their low bits,
 * while text, Null and floating-point values that do not fit raise EVariantError. The longer case
 * tables run in loops that name the current case in a trace, so a failure shows which entry caused
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Variant.h"
#include "support/TestSupport.h"

TEST(TVariant, NarrowingKeepsTheLowBits) {
  // 300 is 256 + 44, so the low byte is 44. Likewise 70000 - 65536 gives 4464, and the low 32 bits
  // of 0x1FFFFFFFF are all ones, which reads as -1.
  EXPECT_EQ(TVariant(qint32(300)).AsByte(), 44);
  EXPECT_EQ(TVariant(qint32(-1)).AsUInt16(), 65535);
  EXPECT_EQ(TVariant(qint32(70000)).AsInt16(), 4464);
  EXPECT_EQ(TVariant(qint64(0x1FFFFFFFFLL)).AsInt32(), -1);
  EXPECT_EQ(TVariant(std::numeric_limits<quint64>::max()).AsInt64(), -1);
  // Widening a negative number extends its sign, so all 64 bits are set.
  EXPECT_EQ(TVariant(qint32(-1)).AsUInt64(), std::numeric_limits<quint64>::max());
}

TEST(TVariant, ToText) {
  // Doubles print in short form: 0.00001 stays plain but 1E-7 takes an exponent, and fifteen
  // digits stay plain where 1E15 does not. Dates count in days with the time as the fraction, so
  // 45000.5 is noon, and a whole day prints without a time.
  const std::pair<TVariant, const char*> cases[] = {
      {TVariant(), ""},
      {TVariant(true), "True"},
      {TVariant(quint8(255)), "255"},
      {TVariant(qint16(-5)), "-5"},
      {TVariant(std::numeric_limits<quint64>::max()), "18446744073709551615"},
      {TVariant(0.1), "0.1"},
      {TVariant(1234.5), "1234.5"},
      {TVariant(1e-7), "1E-7"},
      {TVariant(0.00001), "0.00001"},
      {TVariant(1e15), "1E15"},
      {TVariant(123456789012345.0), "123456789012345"},
      {TVariant(-2.5e-20), "-2.5E-20"},
      {TVariant(std::numeric_limits<double>::quiet_NaN()), "NAN"},
      {TVariant::FromDateTime(45000.0), "2023-03-15"},
      {TVariant::FromDateTime(45000.5), "2023-03-15 12:00:00"},
  };
  for (const auto& [v, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(v.AsString(), QString::fromLatin1(text));
  }
}

TEST(TVariant, FromText) {
  EXPECT_EQ(TVariant(QStringLiteral(" 42 ")).AsInt32(), 42);
  EXPECT_EQ(TVariant(QStringLiteral("-7")).AsInt64(), -7);
  // It takes both cases to prove the rule: rounding halves up would turn 2.5 into 3, and cutting
  // off the fraction would turn 3.5 into 3.
  EXPECT_EQ(TVariant(QStringLiteral("2.5")).AsInt32(), 2);   // halves to even
  EXPECT_EQ(TVariant(QStringLiteral("3.5")).AsInt32(), 4);
  // This number is above the signed 64-bit range, so the text cannot be read by way of qint64.
  EXPECT_EQ(TVariant(QStringLiteral("18446744073709551615")).AsUInt64(),
            std::numeric_limits<quint64>::max());
  EXPECT_DOUBLE_EQ(TVariant(QStringLiteral("1.5E3")).AsDouble(), 1500.0);
  EXPECT_TRUE(TVariant(QStringLiteral("true")).AsBoolean());
  EXPECT_FALSE(TVariant(QStringLiteral("FALSE")).AsBoolean());
  EXPECT_TRUE(TVariant(QStringLiteral("2")).AsBoolean());
  EXPECT_DOUBLE_EQ(TVariant(QStringLiteral("2023-03-15 12:00:00")).AsDateTime(), 45000.5);
  // Text for a date may also be a plain day number; the fraction .25 is six in the morning.
  EXPECT_DOUBLE_EQ(TVariant(QStringLiteral("45000.25")).AsDateTime(), 45000.25);
}

TEST(TVariant, ConversionsNeverDependOnTheLocale) {
  // A German decimal comma is no number in stored texts.
  EXPECT_THROW(TVariant(QStringLiteral("1,5")).AsDouble(), EVariantError);
  // Reading only up to the comma would give 1, so the whole text has to be a number.
  EXPECT_THROW(TVariant(QStringLiteral("1.000,5")).AsDouble(), EVariantError);
}

TEST(TVariant, FailedConversionsRaise) {
  // Each conversion is wrapped in a function so that it runs inside EXPECT_THROW and not while the
  // table is built. The date 2023-02-30 is well formed but no real day, and 1e999 must raise
  // instead of turning into infinity.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"text to int", [] { TVariant(QStringLiteral("abc")).AsInt32(); }},
      {"empty text to int", [] { TVariant(QStringLiteral("")).AsInt32(); }},
      {"text to Boolean", [] { TVariant(QStringLiteral("yes")).AsBoolean(); }},
      {"Null to text", [] { TVariant::Null().AsString(); }},
      {"Null to int", [] { TVariant::Null().AsInt32(); }},
      {"NaN to int", [] { TVariant(std::numeric_limits<double>::quiet_NaN()).AsInt32(); }},
      {"huge double to int", [] { TVariant(1e300).AsInt64(); }},
      {"infinity to uint64", [] { TVariant(std::numeric_limits<double>::infinity()).AsUInt64(); }},
      {"bad date text", [] { TVariant(QStringLiteral("2023-02-30")).AsDateTime(); }},
      {"number beyond double", [] { TVariant(QStringLiteral("1e999")).AsDouble(); }},
  };
  for (const auto& [name, f] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(f(), EVariantError);
  }
}

TEST(TVariant, EmptyAndBooleanAsNumbers) {
  // An empty variant reads as zero and False, unlike Null, which raises when converted to a
  // number.
  EXPECT_EQ(TVariant().AsInt32(), 0);
  EXPECT_FALSE(TVariant().AsBoolean());
  // True becomes -1, not 1, so code that does sums with Booleans must allow for the sign.
  EXPECT_EQ(TVariant(true).AsInt32(), -1);
  EXPECT_TRUE(TVariant(std::numeric_limits<double>::quiet_NaN()).AsBoolean());
}

TEST(TVariant, SameValue) {
  EXPECT_TRUE(TVariant(quint8(1)) == TVariant(qint32(1)));
  EXPECT_TRUE(TVariant(qint32(2)) == TVariant(2.0));
  // Both sides hold the same 64 bits, so comparing them after a cast to qint64 would wrongly make
  // them equal.
  EXPECT_FALSE(TVariant(std::numeric_limits<quint64>::max()) == TVariant(qint64(-1)));
  EXPECT_FALSE(TVariant(QStringLiteral("1")) == TVariant(qint32(1)));
  EXPECT_TRUE(TVariant(QStringLiteral("a")) == TVariant(QStringLiteral("a")));
  EXPECT_FALSE(TVariant(QStringLiteral("a")) == TVariant(QStringLiteral("A")));
  EXPECT_TRUE(TVariant::Null() == TVariant::Null());
  EXPECT_FALSE(TVariant::Null() == TVariant());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Differs from plain double comparison, where NaN is unequal even to itself.
  EXPECT_TRUE(TVariant(nan) == TVariant(nan));
}

// A byte array keeps its bytes, converts to no other kind and is the same value only as
// another array of the same bytes.
TEST(TVariant, ByteArrayKind) {
  // The length is explicit because the array begins with a zero byte. The z can follow \xFF
  // directly because it is no hex digit and so ends the escape.
  const QByteArray bytes("\x00\x01\xFFz", 4);
  const TVariant v = TVariant::FromByteArray(bytes);
  EXPECT_EQ(v.VarType(), TVarType::varByteArray);
  EXPECT_TRUE(v.IsByteArray());
  EXPECT_FALSE(v.IsNumeric());
  EXPECT_EQ(v.AsByteArray(), bytes);
  EXPECT_EQ(VarTypeName(v.VarType()), QStringLiteral("Array Byte"));
  EXPECT_THROW(v.AsInt64(), EVariantError);
  EXPECT_THROW(v.AsUInt64(), EVariantError);
  EXPECT_THROW(v.AsDouble(), EVariantError);
  EXPECT_THROW(v.AsDateTime(), EVariantError);
  EXPECT_THROW(v.AsBoolean(), EVariantError);
  EXPECT_THROW(v.AsString(), EVariantError);
  EXPECT_THROW(TVariant("abc").AsByteArray(), EVariantError);
  EXPECT_THROW(TVariant(qint32(1)).AsByteArray(), EVariantError);
  // An empty variant gives an empty array, whereas text and numbers raise.
  EXPECT_EQ(TVariant().AsByteArray(), QByteArray());
  EXPECT_TRUE(v.SameValue(TVariant::FromByteArray(bytes)));
  EXPECT_FALSE(v.SameValue(TVariant::FromByteArray(bytes.left(3))));
  EXPECT_FALSE(v.SameValue(TVariant("\x01")));
  EXPECT_FALSE(TVariant(qint32(0)).SameValue(TVariant::FromByteArray(QByteArray())));
  // Although an empty variant converts to an empty array, the two are not the same value.
  EXPECT_FALSE(TVariant::FromByteArray(QByteArray()).SameValue(TVariant()));
}
