/*
 * Keeps the program's current number, date and currency settings and supplies ready-made English,
 * German and invariant sets. The current settings are created from the system locale on first use
 * and held beside a copy that uses a decimal point. Setting new ones replaces both together, so
 * the two accessors agree. A process state reset drops the pair, and the next access reads the
 * system locale again.
 */
#include "base/FormatSettings.h"

#include <QLocale>
#include <memory>

#include "base/ProcessState.h"

namespace {
// QLocale counts months from 1, while the name arrays start at 0.
void FillNames(TFormatSettings& fs, const QLocale& loc) {
  for (int m = 1; m <= 12; ++m) {
    fs.ShortMonthNames[m - 1] = loc.monthName(m, QLocale::ShortFormat);
    fs.LongMonthNames[m - 1] = loc.monthName(m, QLocale::LongFormat);
  }
  // QLocale counts Monday as 1 and Sunday as 7; the settings start with Sunday.
  for (int d = 0; d < 7; ++d) {
    const int qtDay = d == 0 ? 7 : d;
    fs.ShortDayNames[d] = loc.dayName(qtDay, QLocale::ShortFormat);
    fs.LongDayNames[d] = loc.dayName(qtDay, QLocale::LongFormat);
  }
}

// The settings and their copy with "." as the decimal separator, replaced together.
struct TCurrentSettings {
  explicit TCurrentSettings(const TFormatSettings& ASettings) : Plain(ASettings), Dot(ASettings) {
    Dot.DecimalSeparator = u'.';
  }
  TFormatSettings Plain;
  TFormatSettings Dot;
};

// A static inside a function is created at the first call, so it exists even when another file's
// initializer asks for settings early.
std::unique_ptr<TCurrentSettings>& Current() {
  static std::unique_ptr<TCurrentSettings> current;
  return current;
}

const TCurrentSettings& CurrentSettings() {
  auto& current = Current();
  if (!current) current = std::make_unique<TCurrentSettings>(TFormatSettings::FromSystemLocale());
  return *current;
}

// The constant exists for the side effect of its initializer, which registers the reset while
// statics are being set up.
const bool registered = RegisterProcessStateReset("FormatSettings", [] { Current().reset(); });
}  // namespace

TFormatSettings TFormatSettings::English() {
  TFormatSettings fs;
  fs.CurrencyString = QStringLiteral("$");
  fs.ThousandSeparator = u',';
  fs.DecimalSeparator = u'.';
  fs.DateSeparator = u'/';
  fs.TimeSeparator = u':';
  fs.ListSeparator = u',';
  fs.ShortDateFormat = QStringLiteral("M/d/yyyy");
  fs.LongDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
  // Minutes are written nn in these formats, since M stands for the month.
  fs.ShortTimeFormat = QStringLiteral("h:nn AMPM");
  fs.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
  fs.TimeAMString = QStringLiteral("AM");
  fs.TimePMString = QStringLiteral("PM");
  FillNames(fs, QLocale(QLocale::English, QLocale::UnitedStates));
  return fs;
}

TFormatSettings TFormatSettings::German() {
  TFormatSettings fs;
  fs.CurrencyString = QStringLiteral("\u20AC");
  fs.CurrencyFormat = 3;
  fs.NegCurrFormat = 8;
  fs.ThousandSeparator = u'.';
  fs.DecimalSeparator = u',';
  fs.DateSeparator = u'.';
  fs.TimeSeparator = u':';
  fs.ListSeparator = u';';
  fs.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
  fs.LongDateFormat = QStringLiteral("dddd, d. MMMM yyyy");
  fs.ShortTimeFormat = QStringLiteral("hh:nn");
  fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
  FillNames(fs, QLocale(QLocale::German, QLocale::Germany));
  return fs;
}

// The separators are not set here and keep the defaults of TFormatSettings.
TFormatSettings TFormatSettings::Invariant() {
  TFormatSettings fs;
  fs.CurrencyString = QStringLiteral("\u00A4");
  fs.ShortDateFormat = QStringLiteral("MM/dd/yyyy");
  fs.LongDateFormat = QStringLiteral("dddd, dd MMMMM yyyy HH:mm:ss");
  fs.ShortTimeFormat = QStringLiteral("HH:mm");
  fs.LongTimeFormat = QStringLiteral("HH:mm:ss");
  fs.TimeAMString = QStringLiteral("AM");
  fs.TimePMString = QStringLiteral("PM");
  FillNames(fs, QLocale::c());
  return fs;
}

// German in any country takes the complete German set, and the C locale the English one. Other
// languages get their own separators and names but keep the English formats and currency: a French
// system shows French month names in the order M/d/yyyy.
TFormatSettings TFormatSettings::FromSystemLocale() {
  const QLocale loc = QLocale::system();
  if (loc.language() == QLocale::German) return German();
  if (loc.language() == QLocale::C) return English();
  TFormatSettings fs = English();
  fs.DecimalSeparator = loc.decimalPoint().isEmpty() ? QChar(u'.') : loc.decimalPoint().at(0);
  fs.ThousandSeparator = loc.groupSeparator().isEmpty() ? QChar(u',') : loc.groupSeparator().at(0);
  FillNames(fs, loc);
  return fs;
}

// The reference is valid until the next SetFormatSettings or reset, which destroys the object
// behind it; callers that need the values longer must copy them.
const TFormatSettings& FormatSettings() { return CurrentSettings().Plain; }

const TFormatSettings& DotFormatSettings() { return CurrentSettings().Dot; }

// The new pair is built before the old one is released, so passing the result of FormatSettings()
// itself works. Called before the first access, this keeps the system locale from being read.
void SetFormatSettings(const TFormatSettings& settings) {
  Current() = std::make_unique<TCurrentSettings>(settings);
}
