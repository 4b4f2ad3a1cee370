#pragma once

#include <clocale>
#include <locale.h>

// The C library prints and reads numbers with the decimal separator of the process locale:
// on a German system "2.5" comes out as "2,5". Libraries that write numbers through printf
// (the spreadsheet writer, for one) must see the C number format, so for the life of this
// guard the calling thread alone uses it; other threads and the process locale keep theirs.
class TCNumericLocaleScope {
 public:
  // Made from the thread's current locale, so that only the numbers change (a base of none
  // would set every other category to "C" too, the character set among them).
  TCNumericLocaleScope() {
    locale_t base = duplocale(uselocale(locale_t(nullptr)));
    if (!base) return;
    // newlocale takes the base over when it succeeds and leaves it alone when it fails.
    FC = newlocale(LC_NUMERIC_MASK, "C", base);
    if (!FC) {
      freelocale(base);
      return;
    }
    FOld = uselocale(FC);
  }
  ~TCNumericLocaleScope() {
    if (!FC) return;
    uselocale(FOld);
    freelocale(FC);
  }
  TCNumericLocaleScope(const TCNumericLocaleScope&) = delete;
  TCNumericLocaleScope& operator=(const TCNumericLocaleScope&) = delete;

 private:
  locale_t FC = locale_t(nullptr);
  locale_t FOld = LC_GLOBAL_LOCALE;
};

// The outside libraries of the map and of the coordinate systems (the format library, the
// coordinate library) compare names without regard to case and read numbers through the C
// library, which folds case as the process locale says: on a Turkish system "I" folds to a
// dotless "ı", so a table "site" is not found as "SITE". For the life of this guard the
// calling thread folds case and reads numbers as in "C.UTF-8"; its other categories
// (messages, collation, dates) stay those of the process, and other threads and the process
// locale keep theirs. The format library also keeps its formats by names folded when they
// are registered: every call into it in this program holds the guard, so that they are
// registered once and found under one folding. Each thread makes its locale once (finding
// "C.UTF-8" takes a while), so a guard costs next to nothing; one inside another of the
// same thread does nothing.
class TCLibraryLocaleScope {
 public:
  TCLibraryLocaleScope() {
    if (Depth()++ > 0) return;
    const locale_t current = uselocale(locale_t(nullptr));
    locale_t own = locale_t(nullptr);
    if (current == LC_GLOBAL_LOCALE) {
      TCache& cache = Cache();
      if (!cache.Own) cache.Own = Make(current);
      own = cache.Own;
    } else {
      // A thread that runs with a locale of its own: a locale made from it for this guard.
      own = FFresh = Make(current);
    }
    if (own) FOld = uselocale(own);
  }
  ~TCLibraryLocaleScope() {
    if (--Depth() > 0) return;
    if (FOld) uselocale(FOld);
    if (FFresh) freelocale(FFresh);
  }
  TCLibraryLocaleScope(const TCLibraryLocaleScope&) = delete;
  TCLibraryLocaleScope& operator=(const TCLibraryLocaleScope&) = delete;

 private:
  struct TCache {
    locale_t Own = locale_t(nullptr);
    ~TCache() {
      if (Own) freelocale(Own);
    }
  };
  static TCache& Cache() {
    thread_local TCache cache;
    return cache;
  }
  static int& Depth() {
    thread_local int depth = 0;
    return depth;
  }
  // The locale From with the case folding and numbers of "C.UTF-8" (of "C" where that is
  // missing); null when neither can be made.
  static locale_t Make(locale_t From) {
    locale_t base = duplocale(From);
    if (!base) return locale_t(nullptr);
    constexpr int mask = LC_CTYPE_MASK | LC_NUMERIC_MASK;
    // newlocale takes the base over when it succeeds and leaves it alone when it fails.
    locale_t made = newlocale(mask, "C.UTF-8", base);
    if (!made) made = newlocale(mask, "C", base);
    if (!made) freelocale(base);
    return made;
  }
  locale_t FOld = locale_t(nullptr);
  locale_t FFresh = locale_t(nullptr);
};
