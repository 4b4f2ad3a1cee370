// Stored forms, SQL texts and fixed number texts are the same bytes whatever the process
// locale: the same objects are written under the C, a German and a Turkish locale (C
// library and Qt default locale both switched) and must give what the C locale gives.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cmath>
#include <functional>
#include <string>

#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.SQLText.h"
#include "base/SysFormat.h"
#include "objectmodel/FormTestClasses.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
#include "support/TestSupport.h"

using namespace formtest;

namespace {

// Switches the C library's locale, Qt's default locale and the user's format settings
// (German ones, with a decimal comma, for any locale but C) for the length of a scope.
class TProcessLocaleScope {
 public:
  explicit TProcessLocaleScope(const char* name)
      : FOld(std::setlocale(LC_ALL, nullptr)), FOldSettings(FormatSettings()) {
    FActive = std::setlocale(LC_ALL, name) != nullptr;
    if (FActive) QLocale::setDefault(QLocale(QString::fromLatin1(name).section(u'.', 0, 0)));
    SetFormatSettings(std::string(name) == "C" ? TFormatSettings::English() : TFormatSettings::German());
  }
  ~TProcessLocaleScope() {
    std::setlocale(LC_ALL, FOld.c_str());
    QLocale::setDefault(QLocale::system());
    SetFormatSettings(FOldSettings);
  }
  bool Active() const { return FActive; }

 private:
  std::string FOld;
  TFormatSettings FOldSettings;
  bool FActive = false;
};

// Everything written with fixed forms, one text per line.
QByteArray StoredForms() {
  RegisterFormClasses();
  auto p = TGClass_FormProbe::CreateRoot();
  p->SetPVString(1, QStringLiteral("title"));
  p->SetPVReal(7, -1234.56789012);
  p->SetPVTDateTime(8, 45413.5);
  p->SetPVTTime(10, 0.75);
  auto small = TGClass_FormProbe::CreateRoot();
  small->SetPVReal(7, 1e-6);

  QByteArray out;
  auto line = [&out](const QString& s) { out += s.toUtf8() + '\n'; };
  line(QString::fromUtf8(SaveToClassXMLBytes(*p)));
  line(QString::fromUtf8(SaveToClassXMLBytes(*small)));
  {
    const TZoneScope zone("UTC");
    line(SaveToClassJSONString(*p));
  }
  line(FieldValueToSqlLiteral(QStringLiteral(">5"), quardft_Double, false));
  line(FieldValueToSqlLiteral(QStringLiteral("-2.25"), quardft_Double, false));
  line(ReplaceSelectorParam(QStringLiteral("a=%stringparam and b=%numericparam"), sptString, QStringLiteral("x")));
  line(ReplaceSelectorParam(QStringLiteral("b>%numericparam"), sptNumeric, QStringLiteral("2.5")));
  TSummaryStatisticResults r;
  CalculateSummaryStatistic({5, 8, 11}, r);
  for (const char* op : {"min", "max", "mean", "stddev", "count", "sum"})
    line(r.GetCalculatedValue(QString::fromLatin1(op)));
  line(FloatToStrGeneralDot(0.1) + u' ' + FloatToStrGeneralDot(1e20) + u' ' + FloatToStrGeneralDot(-7));
  line(RoundedFloatToStrDot(2.345, 2));
  {
    // Byte sizes are shown to the user with the user's settings: English ones here, so only
    // the process locale could change them.
    const TFormatSettings user = FormatSettings();
    SetFormatSettings(TFormatSettings::English());
    line(FormatByteSize(1536) + u' ' + FormatByteSize(5 * 1024 * 1024));
    SetFormatSettings(user);
  }
  TIniContent ini = TIniContent::FromLines({});
  ini.WriteString(QStringLiteral("Numbers"), QStringLiteral("Value"), FloatToStrGeneralDot(12.5));
  line(QString::fromUtf8(ini.ToBytes()));
  return out;
}

TEST(LocaleIndependence, StoredFormsAreTheSameBytesUnderEveryLocale) {
  QByteArray reference;
  {
    const TProcessLocaleScope c("C");
    reference = StoredForms();
  }
  // What the C locale gives is right in itself.
  EXPECT_TRUE(reference.contains("P07FL=\"-1234.56789012\"")) << reference.toStdString();
  EXPECT_TRUE(reference.contains("P07FL=\"0.000001\"")) << reference.toStdString();
  EXPECT_TRUE(reference.contains("\"Real\": -1234.56789012")) << reference.toStdString();
  EXPECT_TRUE(reference.contains("\n5.0000000001\n-2.25\n")) << reference.toStdString();
  EXPECT_TRUE(reference.contains("a='x' and b=%numericparam\nb>2.5\n")) << reference.toStdString();
  EXPECT_TRUE(reference.contains("\n5\n11\n8\n3\n3\n24\n")) << reference.toStdString();
  EXPECT_TRUE(reference.contains("Value=12.5")) << reference.toStdString();

  for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    const TProcessLocaleScope scope(name);
    if (!scope.Active()) {
      ADD_FAILURE() << name << " is not available: scripts/setup generates it";
      continue;
    }
    EXPECT_EQ(StoredForms().toStdString(), reference.toStdString()) << name;
  }
}

}  // namespace
