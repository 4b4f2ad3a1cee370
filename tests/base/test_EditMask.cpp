#include <gtest/gtest.h>

#include "base/FormatSettings.h"
#include "base/Quarlo.EditMask.h"

// The two checks of a text against an edit mask, with the separators of an English and a
// German format-settings value.
TEST(EditMask, SatisfiedAndEmptyTexts) {
  const TFormatSettings en = TFormatSettings::English();
  const TFormatSettings de = TFormatSettings::German();
  struct Case {
    const char* mask;
    const TFormatSettings* fs;
    const char* text;
    bool satisfied;
    bool empty;
  } cases[] = {
      // A date picture: the separator is the user's.
      {"00/00/0000;1;_", &de, "12.12.2024", true, false},
      {"00/00/0000;1;_", &en, "12/12/2024", true, false},
      {"00/00/0000;1;_", &en, "12.12.2024", false, false},
      {"00/00/0000;1;_", &de, "12.1_.2024", false, false},
      {"00/00/0000;1;_", &de, "__.__.____", false, true},
      {"00/00/0000;1;_", &de, "  __.__.____ ", false, true},
      {"00/00/0000;1;_", &de, "", false, true},
      {"00/00/0000;1;_", &de, "12.12.20245", false, false},
      {"00/00/0000;1;_", &de, "12", false, false},
      // Without saved literals the value holds the input positions only.
      {"00/00/0000;0;_", &de, "12122024", true, false},
      {"00/00/0000;0;_", &de, "________", false, true},
      {"00/00/0000;0;_", &de, "12.12.2024", false, false},
      // Optional positions may stay blank or be left out at the end.
      {"!99:99;0; ", &de, "1230", true, false},
      {"!99:99;0; ", &de, "12", true, false},
      {"!99:99;0; ", &de, "12a", false, false},
      {"!99:99;0; ", &de, "    ", true, true},
      // Letters, letters or digits, any character; case marks do not restrict.
      {">LL-000;1;*", &en, "AB-123", true, false},
      {">LL-000;1;*", &en, "ab-123", true, false},
      {">LL-000;1;*", &en, "A1-123", false, false},
      {">LL-000;1;*", &en, "AB-12*", false, false},
      {">LL-000;1;*", &en, "**-***", false, true},
      {"<>aA\\0c;1;_", &en, "x10?", true, false},
      {"<>aA\\0c;1;_", &en, "_?0_", false, false},
      {"<>aA\\0c;1;_", &en, "_x0_", true, false},
      {"<>aA\\0c;1;_", &en, "_x1_", false, false},
      {"###;1;_", &en, "-12", true, false},
      {"###;1;_", &en, "1.2", false, false},
      {"CCC;1;_", &en, "a b", true, false},
      {"CCC;1;_", &en, "a__", false, false},
      // An empty mask takes any text; only a blank text is its empty text.
      {"", &en, "anything", true, false},
      {"", &en, "  ", true, true},
  };
  for (const Case& c : cases) {
    const QString mask = QString::fromLatin1(c.mask), text = QString::fromLatin1(c.text);
    EXPECT_EQ(EditMaskIsSatisfiedBy(mask, text, *c.fs), c.satisfied) << c.mask << " | " << c.text;
    EXPECT_EQ(EditMaskIsEmptyText(mask, text, *c.fs), c.empty) << c.mask << " | " << c.text;
  }
}

TEST(EditMask, EmptyTextPictureAndQtForm) {
  const TEditMask date(QStringLiteral("00/00/0000;1;_"), TFormatSettings::German());
  EXPECT_EQ(date.EmptyText(), QStringLiteral("__.__.____"));
  EXPECT_EQ(date.PictureText(), QStringLiteral("00/00/0000"));
  EXPECT_EQ(date.QtInputMask(), QStringLiteral("99.99.9999;_"));
  EXPECT_TRUE(date.SaveLiterals());
  const TEditMask bare(QStringLiteral("00/00/0000;0"), TFormatSettings::English());
  EXPECT_FALSE(bare.SaveLiterals());
  EXPECT_EQ(bare.EmptyText(), QStringLiteral("________"));
  EXPECT_EQ(bare.EmptyText(true), QStringLiteral("__/__/____"));
  EXPECT_TRUE(bare.IsSatisfiedBy(QStringLiteral("01/02/2003"), true));
  EXPECT_EQ(TEditMask(QString(), u'.', u':').QtInputMask(), QString());
  EXPECT_TRUE(TEditMask(QString(), u'.', u':').IsEmptyMask());
}
