// The layer-description splitter: codes and separators of a SEP1 text, joining them again,
// the main-rock correction, the transition rules, the previous code of an enumeration and
// the deletion of a run of codes; and the run statistic's reset.
#include <gtest/gtest.h>

#include "exchange/conversion/LayerDescriptionSplitter.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

class Splitter : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    S.UppersList() << QStringLiteral("G") << QStringLiteral("S");
    S.LowersList() << QStringLiteral("g") << QStringLiteral("s");
  }
  TLayerDescriptionSplitter S;
};

TEST_F(Splitter, SplitsIntoCodesAndDelimitersAndJoinsBack) {
  S.SetText(QStringLiteral("G,fs(ms)"));
  EXPECT_EQ(S.Codes(), QStringList({"G", "fs", "ms", ""}));
  EXPECT_EQ(S.Delimiters(), QStringList({",", "(", ")"}));
  EXPECT_EQ(S.GetText(), QStringLiteral("G,fs(ms)"));
  EXPECT_EQ(S.Semikolon(), -1);

  for (const char* text : {"G;S,u-x(fs)", ",G", "G-", "a;b;c", "(G)"}) {
    S.SetText(QString::fromLatin1(text));
    EXPECT_EQ(S.GetText(), QString::fromLatin1(text)) << text;
  }

  S.SetText(QString());
  EXPECT_TRUE(S.Codes().isEmpty());
  EXPECT_EQ(S.GetText(), QString());

  S.SetText(QStringLiteral("a;b;c"));
  EXPECT_EQ(S.Semikolon(), 1);

  S.SetUseBrackets(false);
  S.SetText(QStringLiteral("fs(ms)"));
  EXPECT_EQ(S.Codes(), QStringList({"fs(ms)"}));
}

TEST_F(Splitter, MainRockCorrection) {
  QStringList actions;
  S.SetText(QStringLiteral("g;S"));
  EXPECT_TRUE(S.CheckMainRock(actions));
  EXPECT_EQ(S.GetText(), QStringLiteral("G;s"));
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0], ResStrFmt(9122, {QStringLiteral("g"), QStringLiteral("G")}));
  EXPECT_EQ(actions[1], ResStrFmt(9271, {QStringLiteral("S"), QStringLiteral("s")}));
  // The German-only texts come back in every language.
  EXPECT_TRUE(actions[0].startsWith(QStringLiteral("Der Schl\u00fcssel 'g'")));

  actions.clear();
  S.SetText(QStringLiteral("g,s"));
  EXPECT_TRUE(S.CheckMainRock(actions));
  EXPECT_EQ(S.GetText(), QStringLiteral("G,s"));
  EXPECT_EQ(actions.size(), 1);

  // After the ";" the walk stops at the first code that is no main rock.
  actions.clear();
  S.SetText(QStringLiteral("G;x,S"));
  EXPECT_FALSE(S.CheckMainRock(actions));
  EXPECT_EQ(S.GetText(), QStringLiteral("G;x,S"));
  EXPECT_TRUE(actions.isEmpty());
}

TEST_F(Splitter, TransitionRules) {
  QStringList actions;
  struct Case {
    const char* In;
    const char* Out;
  };
  const Case cases[] = {
      {"U10-2", "U10-U02"},     // only the digits 1 to 9 are stripped
      {"U1-2", "U1-U2"},
      {"Z:l:-x", "duh(x)"},
      {"Z:l:x", "du(x)"},
      {"Z:l:a-b", "du(a-b)"},
      {"Z:FL:a-b", "Z:FL(a-b)"},
      {"Z:Fl:a", "Z:Fl(a)"},
      {"P:G-S", "P:G-P:S"},
      {"P:G-S:x", "P:G-S:x"},
  };
  for (const Case& c : cases) {
    S.SetText(QString::fromLatin1(c.In));
    S.CheckUebergang(actions);
    EXPECT_EQ(S.GetText(), QString::fromLatin1(c.Out)) << c.In;
  }
  S.SetText(QStringLiteral("U10-2"));
  EXPECT_TRUE(S.CheckUebergang(actions));
  EXPECT_EQ(S.Codes(), QStringList({"U10", "U02"}));
  S.SetText(QStringLiteral("Z:l:-x"));
  S.CheckUebergang(actions);
  EXPECT_EQ(S.Codes(), QStringList({"duh(", "x)"}));
  EXPECT_EQ(S.Delimiters(), QStringList({""}));
  S.SetText(QStringLiteral("G,S"));
  EXPECT_FALSE(S.CheckUebergang(actions));
  EXPECT_TRUE(actions.isEmpty());
}

TEST_F(Splitter, PreviousCodeOfAnEnumeration) {
  S.SetText(QStringLiteral("G,voe,S"));
  EXPECT_EQ(S.FindPreviousInAufz(QStringLiteral("S")), QStringLiteral("G"));
  EXPECT_EQ(S.FindPreviousInAufz(QStringLiteral("G")), QString());
  EXPECT_EQ(S.FindPreviousInAufz(QStringLiteral("X")), QString());
  S.SetText(QStringLiteral("G-S"));
  EXPECT_EQ(S.FindPreviousInAufz(QStringLiteral("S")), QString());
  S.SetText(QStringLiteral("voe,S"));
  EXPECT_EQ(S.FindPreviousInAufz(QStringLiteral("S")), QString());
}

TEST_F(Splitter, DeleteRange) {
  S.SetText(QStringLiteral("a,b,c,d"));
  S.DeleteRange(QStringLiteral("b"), QStringLiteral("d"));
  EXPECT_EQ(S.GetText(), QStringLiteral("a,d"));

  S.SetText(QStringLiteral("a,b,c,d"));
  S.DeleteRange(QStringLiteral("b"), QStringLiteral("ldsDelOnlyOne"));
  EXPECT_EQ(S.GetText(), QStringLiteral("a,c,d"));

  // A bracket opened inside the run hides the end code until it closes.
  S.SetText(QStringLiteral("a,b,(c,d),d"));
  S.DeleteRange(QStringLiteral("b"), QStringLiteral("d"));
  EXPECT_EQ(S.GetText(), QStringLiteral("a,d"));

  // One code left: no separators.
  S.SetText(QStringLiteral("a,b"));
  S.DeleteRange(QStringLiteral("b"), QStringLiteral("ldsDelOnlyOne"));
  EXPECT_EQ(S.GetText(), QStringLiteral("a"));

  // An absent first code changes nothing; the first code at position 0.
  S.SetText(QStringLiteral("a,b,c"));
  S.DeleteRange(QStringLiteral("x"), QStringLiteral("c"));
  EXPECT_EQ(S.GetText(), QStringLiteral("a,b,c"));
  S.DeleteRange(QStringLiteral("a"), QStringLiteral("c"));
  EXPECT_EQ(S.GetText(), QStringLiteral("c"));
}

// Deleting one code: its separator goes, a bracket around it alone goes with it, and the
// codes on either side keep the separator that stood between them.
TEST_F(Splitter, DeleteOnlyOneKeepsTheSeparatorOfItsNeighbours) {
  struct TCase {
    const char* Text;
    const char* Code;
    const char* Result;
  };
  const TCase cases[] = {
      {"a,b,c,d", "b", "a,c,d"}, {"a,b", "b", "a"},          {"b,c", "b", "c"},
      {"a,b,,c", "b", "a,c"},    {"a(b),c", "b", "a,c"},     {"a(b);c", "b", "a;c"},
      {"a(b)-c", "b", "a-c"},    {"x,a(b),c", "b", "x,a,c"}, {"a,(b),c", "b", "a,c"},
      {"(b),c", "b", "c"},       {"a(b)", "b", "a"},         {"x,a(b)", "b", "x,a"},
      {"a(b),c", "x", "a(b),c"},
  };
  for (const TCase& c : cases) {
    S.SetText(QString::fromLatin1(c.Text));
    S.DeleteRange(QString::fromLatin1(c.Code), QStringLiteral("ldsDelOnlyOne"));
    EXPECT_EQ(S.GetText(), QString::fromLatin1(c.Result)) << c.Text << " without " << c.Code;
  }
}

TEST(LayerStatistic, ResetKeepsTheLayerState) {
  TLayerStatistic st;
  EXPECT_FALSE(st.HasHauptError());
  st.LayerCnt = st.SubLayerCnt = st.succLayerCnt = st.succSubLayerCnt = st.ErrLayerCnt = st.ErrSubLayerCnt = 3;
  st.HSErrCode = 1853;
  st.PethHCount = 2;
  st.MainRock = QStringLiteral("G");
  st.PetCodes << QStringLiteral("G");
  st.ObjectCount = 5;
  st.PrjStart = 45000.5;
  EXPECT_TRUE(st.HasHauptError());
  st.Reset();
  EXPECT_EQ(st.LayerCnt + st.SubLayerCnt + st.succLayerCnt + st.succSubLayerCnt + st.ErrLayerCnt +
                st.ErrSubLayerCnt + st.HSErrCode + st.ObjectCount,
            0);
  EXPECT_EQ(st.PrjStart, 0);
  EXPECT_EQ(st.PethHCount, 2);
  EXPECT_EQ(st.MainRock, QStringLiteral("G"));
  EXPECT_EQ(st.PetCodes.size(), 1);

  // A copy keeps the layer state (the map cache's registry entry, linked into the same
  // program, is another class: test_MapCacheBesideConversion.cpp).
  st.SubSchichtError << QStringLiteral("sub-layer 2");
  const QList<TLayerStatistic> copies{st, st};
  EXPECT_EQ(copies[1].MainRock, QStringLiteral("G"));
  EXPECT_EQ(copies[1].SubSchichtError, QStringList{QStringLiteral("sub-layer 2")});
}

}  // namespace
