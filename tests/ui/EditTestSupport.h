#pragma once
// Shared set-up of the edit control tests: the number format of a locale and a counter of
// the beeps the edits give.
#include "base/FormatSettings.h"
#include "ui/QuarloCxEdit.h"

namespace edittest {

enum Locale { English, German };

inline void UseLocale(Locale l) {
  SetFormatSettings(l == German ? TFormatSettings::German() : TFormatSettings::English());
}

// Counts the beeps of the edits.
struct BeepCounter {
  BeepCounter() { SetEditBeepHandler([this] { ++count; }); }
  ~BeepCounter() { SetEditBeepHandler({}); }
  int count = 0;
};

}  // namespace edittest
