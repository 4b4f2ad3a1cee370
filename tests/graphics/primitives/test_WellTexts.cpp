// The texts beside a well and its piezometers: the columns of a new well text, which table
// column each text belongs to, the macros decoded as Cyrillic after an 8-bit load, and how
// piezometers are found, hidden and named.
#include <gtest/gtest.h>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_WellTexts.h"

namespace {
// GoogleTest builds a new fixture object for each test, so every test starts with an untouched
// well text and may change its columns freely.
class WellTextsTest : public PrimitivesTest {
 protected:
  TQuarloPtr<TGClass_WellText> text = TGClass_WellText::CreateRoot();
  // The order matters: it is the order of SortID 1 to 5, and the tests count on the filter column
  // being last.
  QList<TGClass_WellTableText*> Columns() const {
    return {text->TextBorehole(), text->TextBackfill(), text->TextWellDesign(), text->TextSpecial(),
            text->TextFilter()};
  }
};

class PiezometersTest : public PrimitivesTest {
 protected:
  // Built anew for each test, so offsets and hidden flags set in one test do not reach another.
  TQuarloPtr<TGClass_Piezometers> piezometers = TGClass_Piezometers::CreateRoot();
};
}  // namespace

TEST_F(WellTextsTest, NewWellTextWritesAllFiveColumnsWithStandardTexts) {
  ASSERT_NE(text->WellTextOptions(), nullptr);
  ASSERT_NE(text->Schriftart(), nullptr);
  ASSERT_NE(text->TextTicks(), nullptr);
  EXPECT_EQ(text->TextTicks()->SortID, 6);
  // Counts along with the columns, from 1 for the borehole to 5 for the filter; the tick settings
  // checked above follow with 6.
  qint32 sortID = 1;
  for (TGClass_WellTableText* column : Columns()) {
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->SortID, sortID++);
    EXPECT_TRUE(column->DrawText());
    EXPECT_EQ(column->TextType(), wtmt_default);
    EXPECT_TRUE(column->TextMacro().isEmpty());
    EXPECT_EQ(column->TickAlign(), 0);
    EXPECT_FALSE(column->UseText()) << "no macro is set";
  }
  // No macro is set at this point, so data texts do not depend on a column having its own text; it
  // is enough that the columns are written and the option is on.
  EXPECT_TRUE(text->DataTextOn());
}

TEST_F(WellTextsTest, ColumnsAreTypedAndNamedByTheirPropertyNumber) {
  struct Case {
    TGClass_WellTableText* column;
    qint32 tabType;
    const char* english;
    const char* german;
  };
  // The types run from 4 to 8 in the same order in which SortID runs from 1 to 5, so each type is
  // the SortID plus 3: the borehole has 1 and 4, the filter 5 and 8.
  const Case cases[] = {{text->TextBorehole(), 4, "Borehole", "Bohrloch"},
                        {text->TextBackfill(), 5, "Backfill", "Verfüllung"},
                        {text->TextWellDesign(), 6, "Well design", "Rohre und Einbau"},
                        {text->TextSpecial(), 7, "Special features", "Sondereinbauten"},
                        {text->TextFilter(), 8, "Filter information", "Filterangaben"}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.column->TabType(), c.tabType);
    UserLanguage = gstr_english;
    EXPECT_EQ(c.column->UserClassName(), QString::fromUtf8(c.english));
    UserLanguage = gstr_german;
    EXPECT_EQ(c.column->UserClassName(), QString::fromUtf8(c.german));
    EXPECT_EQ(c.column->ClassImageIndex(), 34);
    EXPECT_EQ(c.column->ClassChangeMsg(), 203);
  }
  UserLanguage = gstr_english;
  // A column created as a root has no well text above it and so no property number. Its type is
  // then 0, and its name is the one the filter column bears, not an empty string.
  auto alone = TGClass_WellTableText::CreateRoot();
  EXPECT_EQ(alone->TabType(), 0);
  EXPECT_EQ(alone->UserClassName(), QStringLiteral("Filter information"));
  EXPECT_EQ(alone->GetFrameInfoHandler(), nullptr) << "no graphic element owns it";

  EXPECT_EQ(text->UserClassName(), QStringLiteral("Text"));
  EXPECT_EQ(text->ClassImageIndex(), 21);
  EXPECT_EQ(text->ClassChangeMsg(), 203);
  UserLanguage = gstr_german;
  EXPECT_EQ(text->UserClassName(), QStringLiteral("Beschriftung"));
}

TEST_F(WellTextsTest, AColumnUsesItsOwnTextOnlyWhenWrittenWithAMacro) {
  struct Case {
    bool draw;
    const char* macro;
    bool use;
  };
  TGClass_WellTableText* column = text->TextSpecial();
  for (const Case& c : {Case{true, "", false}, Case{true, "#DEPTH#", true}, Case{false, "#DEPTH#", false},
                        Case{false, "", false}}) {
    // One column serves all the cases, so both values are set each time; otherwise a macro left by
    // the case before would decide the result. Only the pair of a written column and a macro that
    // is not empty gives true.
    column->SetDrawText(c.draw);
    column->SetTextMacro(QString::fromUtf8(c.macro));
    EXPECT_EQ(column->UseText(), c.use) << c.draw << " " << c.macro;
  }
}

TEST_F(WellTextsTest, DataTextsNeedTheOptionAndOneWrittenColumn) {
  EXPECT_TRUE(text->DataTextOn());
  // The result is the option combined with "at least one column is written". The steps take the
  // two conditions apart: first all columns go off, then one comes back, then the option goes off
  // while that column is still written.
  for (TGClass_WellTableText* column : Columns()) column->SetDrawText(false);
  EXPECT_FALSE(text->DataTextOn()) << "no column is written";
  text->TextFilter()->SetDrawText(true);
  EXPECT_TRUE(text->DataTextOn()) << "the last column alone is enough";
  // The filter column is still on here, so the false result can come only from the option.
  text->WellTextOptions()->SetDrawData(false);
  EXPECT_FALSE(text->DataTextOn());
}

TEST_F(WellTextsTest, MacrosReadWithARussianFontAreDecodedAsCyrillic) {
  const QByteArray raw("\xcf\xf0\xe8", 3);  // "При" in Windows-1251
  struct Case {
    quint8 streamMode;
    quint8 charSet;
    bool decoded;
  };
  // Decoding needs both conditions: charset 204 and a stream mode other than 3. Modes 0 and 2
  // decode, mode 3 leaves the text as it was read, and charset 1 leaves it alone even in mode 0.
  for (const Case& c : {Case{0, 204, true}, Case{2, 204, true}, Case{3, 204, false}, Case{0, 1, false}}) {
    auto loaded = TGClass_WellText::CreateRoot();
    for (int no = 3; no <= 7; ++no) {
      TG_Quarlo* column = loaded->GetChildObject(no);
      // The placeholder goes in first and the raw bytes are then set beside it. Where no decoding
      // takes place, the column must still show "x", so the two outcomes cannot be confused.
      column->SetPVString(3, QStringLiteral("x"));
      // The cast is not checked at run time, so property 3 of children 3 to 7 has to be a
      // TG_PropertyString.
      static_cast<TG_PropertyString*>(column->FindProperty(3))->SetAnsiValue(raw);
    }
    loaded->Schriftart()->SetFontCharSet(c.charSet);
    {
      // The stream mode holds for this block only, so AfterInitClass has to run inside it. The raw
      // bytes and the font's charset must be in place before that call, because they decide what
      // it does with the macros.
      TStreamStringModeScope mode(c.streamMode);
      loaded->AfterInitClass();
    }
    const QString expected = c.decoded ? QString::fromUtf8("При") : QStringLiteral("x");
    for (int no = 3; no <= 7; ++no)
      EXPECT_EQ(loaded->GetChildObject(no)->GetPVString(3), expected)
          << int(c.streamMode) << " " << int(c.charSet) << " column " << no;
  }
}

TEST_F(PiezometersTest, IndexesOutsideOneToEightGiveTheNinth) {
  EXPECT_TRUE(piezometers->AutoOffsets());
  struct Case {
    qint32 index;
    TGClass_Piezometer* expected;
  };
  // Numbers 1 to 8 give their own piezometer. Anything else, whether 0, negative or above 9, gives
  // the ninth, so the lookup does not return null for a bad index.
  const Case cases[] = {{1, piezometers->Piezometer1()},  {2, piezometers->Piezometer2()},
                        {8, piezometers->Piezometer8()},  {9, piezometers->Piezometer9()},
                        {0, piezometers->Piezometer9()},  {12, piezometers->Piezometer9()},
                        {-1, piezometers->Piezometer9()}, {10, piezometers->Piezometer9()}};
  for (const Case& c : cases) {
    ASSERT_NE(c.expected, nullptr);
    EXPECT_EQ(piezometers->Piezometer(c.index), c.expected) << c.index;
  }
  for (qint32 i = 1; i <= 9; ++i) {
    TGClass_Piezometer* p = piezometers->Piezometer(i);
    // Ident is one higher than the piezometer's number: piezometer 1 has 2 and piezometer 9 has
    // 10. SortID is the number itself.
    EXPECT_EQ(p->Ident(), i + 1);
    EXPECT_EQ(p->SortID, i);
    EXPECT_TRUE(p->DrawPiezometer());
    EXPECT_EQ(p->PiezometerOffset(), 0);
  }
}

TEST_F(PiezometersTest, OnlyPiezometersOneToNineCanBeHidden) {
  for (qint32 i = 0; i <= 12; ++i) EXPECT_FALSE(piezometers->HidePiezometer(i)) << i;
  // The ninth has to be hidden for the cases below to mean anything. Piezometer() answers 0, 10,
  // 12 and -2 with the ninth, so without a range check of its own HidePiezometer would report
  // these indexes as hidden too.
  piezometers->Piezometer9()->SetDrawPiezometer(false);
  piezometers->Piezometer3()->SetDrawPiezometer(false);
  struct Case {
    qint32 index;
    bool hidden;
  };
  for (const Case& c : {Case{3, true}, Case{9, true}, Case{4, false}, Case{12, false}, Case{10, false},
                        Case{0, false}, Case{-2, false}})
    EXPECT_EQ(piezometers->HidePiezometer(c.index), c.hidden) << c.index;
}

TEST_F(PiezometersTest, PiezometersAreNumberedOneToNineInTheirNames) {
  // The name shows the number from 1 to 9 and not the Ident, which would be 4 for this one. The
  // language is not set before these checks, so the test relies on starting in English.
  EXPECT_EQ(piezometers->Piezometer3()->UserClassName(), QStringLiteral("Piezometer number 3"));
  EXPECT_EQ(piezometers->Piezometer1()->UserClassName(), QStringLiteral("Piezometer number 1"));
  EXPECT_EQ(piezometers->Piezometer9()->UserClassName(), QStringLiteral("Piezometer number 9"));
  EXPECT_EQ(piezometers->UserClassName(), QStringLiteral("Piezometers"));
  // Without a parent there is no number to append, and the name ends after the word, with no
  // trailing blank or zero.
  auto alone = TGClass_Piezometer::CreateRoot();
  EXPECT_EQ(alone->UserClassName(), QStringLiteral("Piezometer number")) << "no number of its own";
  UserLanguage = gstr_german;
  EXPECT_EQ(piezometers->Piezometer3()->UserClassName(), QStringLiteral("Rohrtour 3"));
  EXPECT_EQ(piezometers->UserClassName(), QStringLiteral("Rohrtouren"));

  EXPECT_EQ(alone->HelpClassID(), 1359);
  EXPECT_EQ(alone->ClassImageIndex(), 81);
  EXPECT_EQ(piezometers->ClassImageIndex(), 82);
  EXPECT_EQ(alone->ClassChangeMsg(), 203);
  EXPECT_EQ(piezometers->ClassChangeMsg(), 203);
}

TEST_F(PiezometersTest, OffsetsAndHiddenPiezometersSurviveAClassStream) {
  piezometers->SetAutoOffsets(false);
  // The negative value shows that the sign of an offset is kept in the stream.
  piezometers->Piezometer5()->SetPiezometerOffset(-250);
  piezometers->Piezometer9()->SetDrawPiezometer(false);
  auto back = StreamedCopy(piezometers.get());
  EXPECT_FALSE(back->AutoOffsets());
  EXPECT_EQ(back->Piezometer(5)->PiezometerOffset(), -250);
  EXPECT_TRUE(back->HidePiezometer(9));
  // Piezometer 5 had only its offset changed, so it must still be drawn after loading.
  EXPECT_FALSE(back->HidePiezometer(5));
}
