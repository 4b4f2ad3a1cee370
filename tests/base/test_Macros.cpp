#include <gtest/gtest.h>

#include "base/Quarlo.TextMacros.h"
#include "support/TestSupport.h"

namespace {
struct TParsed {
  bool ok;
  QString name, table, unit, format, condition;
  bool percent;
};
TParsed Parse(const QString& macro) {
  TParsed p;
  p.ok = ParseDollarMacro(macro, p.name, p.table, p.unit, p.format, p.condition, p.percent);
  return p;
}
}  // namespace

TEST(TextMacros, ParseDollarMacro) {
  const struct {
    const char* macro;
    bool ok;
    const char *name, *table, *unit, *format, *condition;
    bool percent;
  } cases[] = {
      {"$%TOTAL$", true, "TOTAL", "", "", "", "", true},
      {"$$", false, "", "", "", "", "", false},
      {"$", false, "", "", "", "", "", false},
      {"$[LOC]DEPTH[m]$", true, "DEPTH", "LOC", "m", "", "", false},
      {"$DEPTH @0.00$", true, "DEPTH", "", "", "0.00", "", false},
      {"$DEPTH~2.1$", true, "DEPTH", "", "", "~2.1", "", false},
      {"$SUM(~X)$", true, "SUM(~X)", "", "", "", "", false},
      {"$~X$", true, "~X", "", "", "", "", false},
      {"$VAL <#0.0> rest$", true, "VAL", "", "", "<#0.0>", "", false},
      {"$VAL<#0.0$", true, "VAL", "", "", "", "", false},
      {"$%COND[#LAYER#>2][LOC]DEPTH~2.1[m]$", true, "DEPTH", "LOC", "m", "~2.1", "$LAYER$>2", false},
      {"$%cond[[#A#]=1]NAME$", true, "NAME", "", "", "", "[$A$]=1", false},
      {"$%COND[#A#>1$", true, "COND[#A#>1", "", "", "", "", true},  // unmatched: no condition
      {"$%COND[#A#]$", false, "", "", "", "", "$A$", false},
      {"$X>DS:Y[1]$", true, "X>DS:Y[1]", "", "", "", "", false},
      {"$[LOC]$", false, "", "LOC", "", "", "", false},
  };
  for (const auto& c : cases) {
    const TParsed p = Parse(c.macro);
    EXPECT_EQ(p.ok, c.ok) << c.macro;
    EXPECT_EQ(p.name, c.name) << c.macro;
    EXPECT_EQ(p.table, c.table) << c.macro;
    EXPECT_EQ(p.unit, c.unit) << c.macro;
    EXPECT_EQ(p.format, c.format) << c.macro;
    EXPECT_EQ(p.condition, c.condition) << c.macro;
    EXPECT_EQ(p.percent, c.percent) << c.macro;
  }
}

TEST(TextMacros, ListAndExtract) {
  QStringList list{"stale"};
  ListDollarMacros("Depth $DEPTH$ m, $NAME$", list);
  EXPECT_EQ(list, (QStringList{"$DEPTH$", "$NAME$"}));
  ListDollarMacros("cost 5$", list);
  EXPECT_TRUE(list.isEmpty());
  ListDollarMacros("$A$ and $LOC.NAME$ then $B", list);  // an unmatched "$" ends the search
  EXPECT_EQ(list, (QStringList{"$A$", "$NAME$"}));

  QStringList tables;
  ExtractDollarMacros("$LOC.NAME$ $SUM(X).Y$ $%P.Q$ $A.B%LCVALUE$ $bad$$A$", list, &tables, true, false, false);
  EXPECT_EQ(list, (QStringList{"NAME", "Y", "%P.Q", "A.B%LCVALUE", "bad", "A"}));
  EXPECT_EQ(tables, (QStringList{"LOC", "SUM"}));
  ExtractDollarMacros("$LOC.NAME$ $LOC.NAME$", list, nullptr, true, true, true);
  EXPECT_EQ(list, (QStringList{"$LOC.NAME$", "$LOC.NAME$"}));

  QStringList added{"x"};
  AddDollarMacros("$[T]N[m]$", added, true);
  AddDollarMacros("$[T]N[m]$", added, false);
  EXPECT_EQ(added, (QStringList{"x", "N", "[T]N[m]"}));
}

TEST(TextMacros, TablesAndCodes) {
  QStringList list;
  ListDollarMacroTableCodes("$LOC:NAME$ and $LOC:DEPTH$ $AB:C$ $SMPL:X$", list);
  EXPECT_EQ(list, QStringList{"LOC"});
  list.clear();
  ListDollarMacroTables("$loc:name$ $LOC:NAME$ $x$", list);
  EXPECT_EQ(list, (QStringList{"LOC.NAME", "X"}));
  QStringList target{"A.B"};
  AddUniqueColonToDot({"A:B", "C:D", "C.D"}, target);
  EXPECT_EQ(target, (QStringList{"A.B", "C.D"}));
}

TEST(TextMacros, ReplaceDollarMacros) {
  const QStringList values{"DEPTH=12.5", "%TOTAL=7", "EMPTY=", "NAME=B1"};
  EXPECT_EQ(ReplaceDollarMacros("Depth: $DEPTH$", values), "Depth: 12.5");
  EXPECT_EQ(ReplaceDollarMacros("$DEPTH$ and $depth$", values), "12.5 and 12.5");
  EXPECT_EQ(ReplaceDollarMacros("x $EMPTY$ y", values), "x $EMPTY$ y");
  EXPECT_EQ(ReplaceDollarMacros("$%TOTAL$ of $TOTAL$", values), "7 of $TOTAL$");
  EXPECT_EQ(ReplaceDollarMacros("$LOC.NAME$", values), "$LOC.NAME$");  // split names stay
  EXPECT_EQ(ReplaceDollarMacros("a\r\nb $NAME$\n", values), "a\rb B1");
}

TEST(TextMacros, SmallRoutines) {
  EXPECT_TRUE(IsDollarEnclosed("$A$"));
  EXPECT_FALSE(IsDollarEnclosed("$A$B$"));
  EXPECT_FALSE(IsDollarEnclosed("A$"));
  EXPECT_FALSE(IsDollarEnclosed("$"));
  EXPECT_EQ(RemoveTextAndDollars("$Loc.Name$ loc.x", "LOC."), "Name x");
  EXPECT_EQ(RemoveTextAndDollars("$a$", ""), "a");
  EXPECT_EQ(ApplyMacronMacro("A", "%MACRON"), QString("A") + QChar(0x0304));
  EXPECT_EQ(ApplyMacronMacro("AB", "%macron"), QString("A") + QChar(0x035E) + "B");
  EXPECT_EQ(ApplyMacronMacro("ABC", "%MACRON"), QString("A") + QChar(0x035E) + "B" + QChar(0x035E) + "C");
  EXPECT_EQ(ApplyMacronMacro("A", ""), "A");
  EXPECT_EQ(ApplyMacronMacro("A", " m"), "A m");
  EXPECT_EQ(ApplyMacronMacro("", "%MACRON"), "");
  EXPECT_EQ(ParSmpIdCondition(12), "($PARSMPID$=12)");
  EXPECT_EQ(ParSmpIdCondition(-3), "($PARSMPID$=-3)");
}
