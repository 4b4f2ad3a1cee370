#pragma once
// The locale format settings: one immutable value for the process, built from the system
// locale at start and replaced by the language switch. A routine that needs other settings
// takes a changed copy; nothing changes the process-wide value for the length of a call.

#include <QChar>
#include <QString>
#include <array>

struct TFormatSettings {
  QString CurrencyString;
  quint8 CurrencyFormat = 0;
  quint8 NegCurrFormat = 0;
  quint8 CurrencyDecimals = 2;
  QChar ThousandSeparator = u',';
  QChar DecimalSeparator = u'.';
  QChar DateSeparator = u'/';
  QChar TimeSeparator = u':';
  QChar ListSeparator = u',';
  QString ShortDateFormat;
  QString LongDateFormat;
  QString ShortTimeFormat;
  QString LongTimeFormat;
  QString TimeAMString;
  QString TimePMString;
  std::array<QString, 12> ShortMonthNames;
  std::array<QString, 12> LongMonthNames;
  std::array<QString, 7> ShortDayNames;  // Sunday first
  std::array<QString, 7> LongDayNames;
  quint16 TwoDigitYearCenturyWindow = 50;

  // Fixed values for tests and for stored texts that must not depend on the user's locale.
  static TFormatSettings English();  // en-US
  static TFormatSettings German();   // de-DE
  static TFormatSettings Invariant();
  // Built from the system locale (QLocale::system()).
  static TFormatSettings FromSystemLocale();
};

// The process-wide settings. Built from the system locale on first use.
const TFormatSettings& FormatSettings();
// The process-wide settings with "." as the decimal separator (the stored number form), kept
// beside them: a reference stays valid until the next SetFormatSettings.
const TFormatSettings& DotFormatSettings();
// Replaces the process-wide settings (the language switch, and tests).
void SetFormatSettings(const TFormatSettings& settings);
