// The guards that give one thread the C library's number format (and, for the map's outside
// libraries, its case folding) without touching the thread's other categories or the
// process locale. The test program runs under C, German and Turkish system locales.
#include <gtest/gtest.h>

#include <langinfo.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "base/Quarlo.CNumericLocale.h"

namespace {

std::string Printed(double AValue) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", AValue);
  return text;
}

std::string CodeSet() { return nl_langinfo(CODESET); }

std::string Folded(char AChar) {
  return std::string(1, char(std::tolower(static_cast<unsigned char>(AChar))));
}

}  // namespace

TEST(CLocaleScopes, NumbersComeInTheCFormatAndTheCharacterSetStays) {
  const std::string before = Printed(2.5), codeSet = CodeSet();
  {
    const TCNumericLocaleScope numbers;
    EXPECT_EQ(Printed(2.5), "2.5");
    EXPECT_EQ(CodeSet(), codeSet) << "only the numbers change";
    {
      const TCNumericLocaleScope inner;
      EXPECT_EQ(Printed(2.5), "2.5");
    }
    EXPECT_EQ(Printed(2.5), "2.5");
  }
  EXPECT_EQ(Printed(2.5), before) << "the thread's own format comes back";
  EXPECT_EQ(CodeSet(), codeSet);
}

TEST(CLocaleScopes, TheLibraryScopeFoldsCaseAsC) {
  const std::string before = Printed(2.5);
  {
    const TCLibraryLocaleScope library;
    EXPECT_EQ(Printed(2.5), "2.5");
    EXPECT_EQ(Folded('I'), "i");
    EXPECT_EQ(CodeSet(), "UTF-8");
  }
  EXPECT_EQ(Printed(2.5), before);
}
