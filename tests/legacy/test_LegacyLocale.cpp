// The six-byte reals of the legacy streams read the same under every process locale (the
// rounding goes through fixed-point text, which must not take the user's decimal sign).
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <string>

#include "base/FormatSettings.h"
#include "base/SysFormat.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

double ReadRealOf(const QByteArray& ABytes) {
  TQuarloStream s(ABytes);
  TSReader reader(s);
  return ReadReal(reader);
}

TEST(LegacyLocale, RealsReadTheSameUnderEveryLocale) {
  // 1.5 (exponent byte 129, fraction 0x40...) and -0.1 as the old writer rounded it.
  const QByteArray onePointFive("\x81\x00\x00\x00\x00\x40", 6);
  const QByteArray minusTenth("\x7D\xCD\xCC\xCC\xCC\xCC", 6);
  const double a = ReadRealOf(onePointFive);
  const double b = ReadRealOf(minusTenth);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, -0.1);
  const std::string old = std::setlocale(LC_ALL, nullptr);
  const TFormatSettings oldSettings = FormatSettings();
  for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    if (!std::setlocale(LC_ALL, name)) {
      ADD_FAILURE() << name << " is not available: scripts/setup generates it";
      continue;
    }
    QLocale::setDefault(QLocale(QString::fromLatin1(name).section(u'.', 0, 0)));
    SetFormatSettings(TFormatSettings::German());
    EXPECT_EQ(ReadRealOf(onePointFive), a) << name;
    EXPECT_EQ(ReadRealOf(minusTenth), b) << name;
  }
  std::setlocale(LC_ALL, old.c_str());
  QLocale::setDefault(QLocale::system());
  SetFormatSettings(oldSettings);
}

}  // namespace
