#pragma once
// Shared set-up of the user-interface tests: message tables, image lists, a clock the test
// moves by hand.
#include <QString>

#include "base/Clock.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloImages.h"

// Loads what the windows need (the message tables are reset before each test).
inline void PrepareUi() {
  if (!StringResources()) LoadAllStringResources();
  CreateGlobalImages();
}

// A clock standing still until the test moves it.
class TManualClock {
 public:
  TManualClock() {
    SetNowClock([this] { return FNow; });
  }
  ~TManualClock() { SetNowClock({}); }
  void AdvanceMs(qint64 ms) { FNow += double(ms) / 86400000.0; }
  void AdvanceSeconds(qint64 s) { AdvanceMs(s * 1000); }

 private:
  TDateTime FNow = 46000.5;
};
