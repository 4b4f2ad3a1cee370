#pragma once

#include <clocale>
#include <locale.h>

// The C library prints and reads numbers with the decimal separator of the process locale:
// on a German system "2.5" comes out as "2,5". Libraries that write numbers through printf
// (the spreadsheet writer, for one) must see the C number format, so for the life of this
// guard the calling thread alone uses it; other threads and the process locale keep theirs.
class TCNumericLocaleScope {
 public:
  TCNumericLocaleScope() : FC(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr))) {
    if (FC) FOld = uselocale(FC);
  }
  ~TCNumericLocaleScope() {
    if (!FC) return;
    uselocale(FOld);
    freelocale(FC);
  }
  TCNumericLocaleScope(const TCNumericLocaleScope&) = delete;
  TCNumericLocaleScope& operator=(const TCNumericLocaleScope&) = delete;

 private:
  locale_t FC;
  locale_t FOld = LC_GLOBAL_LOCALE;
};
