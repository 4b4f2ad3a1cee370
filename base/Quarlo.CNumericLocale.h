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

// The outside libraries of the map and of the coordinate systems (the format library, the
// coordinate library) compare names without regard to case and read numbers through the C
// library, which folds case as the process locale says: on a Turkish system "I" folds to a
// dotless "ı", so a table "site" is not found as "SITE". For the life of this guard the
// calling thread folds case and reads numbers as in "C.UTF-8"; its other categories
// (messages, collation, dates) stay what they were, and other threads and the process
// locale keep theirs. A guard inside another one of the same thread costs nothing.
class TCLibraryLocaleScope {
 public:
  TCLibraryLocaleScope() {
    if (Depth()++ > 0) return;
    locale_t base = duplocale(uselocale(locale_t(nullptr)));
    if (!base) return;
    constexpr int mask = LC_CTYPE_MASK | LC_NUMERIC_MASK;
    // newlocale takes the base over when it succeeds and leaves it alone when it fails.
    FOwn = newlocale(mask, "C.UTF-8", base);
    if (!FOwn) FOwn = newlocale(mask, "C", base);
    if (!FOwn) {
      freelocale(base);
      return;
    }
    FOld = uselocale(FOwn);
  }
  ~TCLibraryLocaleScope() {
    --Depth();
    if (!FOwn) return;
    uselocale(FOld);
    freelocale(FOwn);
  }
  TCLibraryLocaleScope(const TCLibraryLocaleScope&) = delete;
  TCLibraryLocaleScope& operator=(const TCLibraryLocaleScope&) = delete;

 private:
  static int& Depth() {
    thread_local int depth = 0;
    return depth;
  }
  locale_t FOwn = locale_t(nullptr);
  locale_t FOld = LC_GLOBAL_LOCALE;
};
