// Selections: the clause forms rewritten into operands, the values of a record put in place
// and the condition decided by the formula tree; values that look like condition syntax.
#include <gtest/gtest.h>

#include <ostream>
#include <typeinfo>

#include "RecordTestSupport.h"
#include "base/EXT_EXC.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "tables/TG_Selection.h"

namespace {
// Gives the tests a table with five fields of different kinds and one empty record. The conditions
// run through Matches or Evaluate, which differ in how they treat errors.
class Selections : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    // The tests address fields by the numbers noted here, so a new field belongs at the end.
    // Fields added inside a test start at 5.
    Fields()->AddTextFieldDef(QStringLiteral("NAME"), 40);   // 0
    Fields()->AddDoubleFieldDef(QStringLiteral("DEPTH"));    // 1
    Fields()->AddTextFieldDef(QStringLiteral("SOIL"), 40);   // 2
    Fields()->AddIntFieldDef(QStringLiteral("COUNT"));       // 3
    Fields()->AddTextFieldDef(QStringLiteral("OTHER"), 40);  // 4
    // Ties the field to a dictionary by name; the dictionary itself is supplied by the tests that
    // use INTREE.
    Fields()->Field(2)->SetField_Dic(QStringLiteral("SOILS"));
    Rec = Record();
  }
  // Answers false for a condition that fails or stays incomplete, so a false result here does not
  // show that the condition was understood. Evaluate lets the exception through.
  bool Matches(const char* Selection) { return RecordMatchesSelection(QString::fromUtf8(Selection), Rec, Fields()); }
  // EvaluatePreparedSelection as a table selection calls it.
  bool Evaluate(const char* Selection, bool* Incomplete = nullptr, QString* Reduced = nullptr) {
    TSelectionOperands ops;
    const QString prepared = PrepareSelection(Fields(), quardft_Text, QString::fromUtf8(Selection), ops);
    QString reduced;
    bool incomplete = false;
    const bool r = EvaluatePreparedSelection(prepared, ops, Rec, QString(), reduced, false, false, incomplete,
                                             u'%', u'_');
    if (Incomplete) *Incomplete = incomplete;
    if (Reduced) *Reduced = reduced;
    return r;
  }
  // An empty text removes the value, which is how the tests make a field NULL again.
  void Set(int Field, const char* Value) { Rec->SetValue(Field, QString::fromUtf8(Value)); }
  TGClass_Record* Rec = nullptr;
};

struct Case {
  const char* Selection;
  bool Expected;
};
}  // namespace

TEST_F(Selections, AnEmptyNumericFieldFailsEveryComparisonButIsNull) {
  // Logic here has two values, unlike SQL: a comparison with an empty field is false, not unknown,
  // so putting "not" before it gives true. Even $NAME$ = '' fails; =NULL is the way to ask for an
  // empty field.
  const Case cases[] = {{"$DEPTH$ = 0", false},      {"$DEPTH$ < 5", false},   {"$DEPTH$ > -5", false},
                        {"$DEPTH$ <> 5", false},     {"$DEPTH$ <= 5", false},  {"$DEPTH$ >= -5", false},
                        {"$COUNT$ = 0", false},      {"$NAME$ = ''", false},   {"$DEPTH$ =NULL", true},
                        {"$DEPTH$ <>NULL", false},   {"$depth$ =null", true},  {"not ($DEPTH$ > 5)", true}};
  for (const Case& c : cases) EXPECT_EQ(Matches(c.Selection), c.Expected) << c.Selection;
  Set(1, "7.5");
  const Case filled[] = {{"$DEPTH$ > 5", true}, {"$DEPTH$ = 7.5", true}, {"$DEPTH$ =NULL", false},
                         {"$DEPTH$ <>NULL", true}, {"$DEPTH$ NOT =NULL", false}};
  for (const Case& c : filled) EXPECT_EQ(Matches(c.Selection), c.Expected) << c.Selection;
}

// Every kind whose values go in quoted stands quoted when empty: a comparison with an empty
// time stamp or memo is false (as with an empty text or date), not an operand type error that
// would fail the whole selection; filled, they compare as before.
TEST_F(Selections, AnEmptyFieldOfAQuotedKindFailsItsComparisonsWithoutAnError) {
  // Added after the record was made; the record takes values for the new fields all the same.
  Fields()->AddTimeStampFieldDef(QStringLiteral("TAKEN"));  // 5
  Fields()->AddMemoFieldDef(QStringLiteral("NOTE"));        // 6
  Fields()->AddDateFieldDef(QStringLiteral("DAY"));         // 7
  // In the last case the first half is false and the second true. An error raised by the first
  // would have lost the whole answer.
  const Case empty[] = {{"$TAKEN$ = '20260102103000'", false}, {"$TAKEN$ < '20260102103000'", false},
                        {"$NOTE$ = 'wet'", false},             {"$NOTE$ <> 'wet'", false},
                        {"$DAY$ = '20260102'", false},         {"$TAKEN$ =NULL", true},
                        {"not ($NOTE$ = 'wet')", true},        {"($NOTE$ = 'wet') or ($COUNT$ =NULL)", true}};
  for (const Case& c : empty) {
    // Evaluate is used because Matches would turn an exception into false, the very result most of
    // these rows expect.
    EXPECT_NO_THROW(EXPECT_EQ(Evaluate(c.Selection), c.Expected) << c.Selection) << c.Selection;
  }
  // The cell holds the stored form, day first, while a condition writes the same moment as
  // 20260102103000.
  Set(5, "02.01.2026 10:30:00");
  Set(6, "wet");
  const Case filled[] = {{"$NOTE$ = 'wet'", true}, {"$NOTE$ <> 'wet'", false}, {"$TAKEN$ =NULL", false}};
  for (const Case& c : filled) EXPECT_EQ(Evaluate(c.Selection), c.Expected) << c.Selection;
}

// A date field keeps the plain literal of its day in a selection: the day is found whether
// the cell holds the date alone or with a time of day, with every comparison.
TEST_F(Selections, ADateFieldFindsItsDayStoredDateOnlyOrWithItsTime) {
  Fields()->AddDateFieldDef(QStringLiteral("DAY"));  // 5
  const Case cases[] = {{"$DAY$ = '20260102'", true},   {"$DAY$ <> '20260102'", false}, {"$DAY$ < '20260102'", false},
                        {"$DAY$ <= '20260102'", true},  {"$DAY$ > '20260102'", false},  {"$DAY$ >= '20260102'", true},
                        {"$DAY$ < '20260103'", true},   {"$DAY$ > '20260101'", true},   {"$DAY$ = '20260103'", false},
                        {"$DAY$ >= '20260103'", false}, {"$DAY$ <= '20260101'", false}};
  // The time of day must not count: 23:59:59 on the 2nd still equals '20260102', is not greater
  // than it and is less than '20260103'.
  for (const char* stored : {"02.01.2026", "02.01.2026 00:00:00", "02.01.2026 10:30:00", "02.01.2026 23:59:59"}) {
    Set(5, stored);
    for (const Case& c : cases) EXPECT_EQ(Evaluate(c.Selection), c.Expected) << stored << ": " << c.Selection;
  }
}

TEST_F(Selections, ValuesGoInAsLiteralsOfTheirFieldType) {
  Set(0, "Sand");
  // A depth with a ">" sign counts as lying just above its number: greater than 10, not equal to
  // 10, yet less than 10.000001.
  Set(1, ">10");
  Set(3, "4");
  const Case cases[] = {{"$DEPTH$ > 10", true},        {"$DEPTH$ = 10", false},     {"$DEPTH$ < 10.000001", true},
                        {"$NAME$ = 'Sand'", true},     {"$NAME$ = 'sand'", false},  {"$COUNT$ * 2 = 8", true},
                        {"($NAME$ = 'Sand') and ($COUNT$ > 3)", true}};
  for (const Case& c : cases) EXPECT_EQ(Matches(c.Selection), c.Expected) << c.Selection;
  Set(1, "2,5");
  EXPECT_TRUE(Matches("$DEPTH$ = 2.5")) << "a decimal comma reads as the separator";
}

TEST_F(Selections, LikeAndHasMatchWithLetterCaseSignificant) {
  Set(0, "Sandstone");
  // HAS splits the cell at its commas and ignores blanks around the parts, giving B2, A1 and C.
  // One match with one listed pattern is enough, but it has to cover the whole part: 'A_' finds A1
  // and 'A' does not.
  Set(4, "B2, A1 ,C");
  const Case cases[] = {{"$NAME$ LIKE 'Sand%'", true},     {"$NAME$ like 'Sand%'", true},
                        {"$NAME$ LIKE 'sand%'", false},    {"$NAME$ LIKE 'S_ndstone'", true},
                        {"$NAME$ NOT LIKE 'Sand%'", false}, {"$OTHER$ HAS ('A_')", true},
                        {"$OTHER$ HAS 'X,C'", true},       {"$OTHER$ HAS ('a_')", false},
                        {"$OTHER$ NOT HAS ('A_')", false}, {"$OTHER$ HAS ('A')", false}};
  for (const Case& c : cases) EXPECT_EQ(Matches(c.Selection), c.Expected) << c.Selection;
}

// Clauses are numbered by keyword and not by place in the text: HAS first, then LIKE, then =NULL.
// The HAS clause stands fourth and still gets number 1, while the two LIKE clauses keep their
// order among themselves.
TEST_F(Selections, PreparingNumbersTheClausesInKeywordOrder) {
  TSelectionOperands ops;
  const QString prepared =
      PrepareSelection(Fields(), quardft_Text, QStringLiteral("($NAME$ LIKE 'a%') or ($NAME$ LIKE 'b%') or ($SOIL$ =NULL) "
                                                              "or ($OTHER$ HAS ('x')) or ($DEPTH$ > 1)"),
                       ops);
  // Clause number n belongs to ops[n - 1]. The plain comparison keeps its field name in the text,
  // and its operand follows after those of the clauses.
  EXPECT_EQ(prepared, QStringLiteral("($\u00A7OPCODE_2$) or ($\u00A7OPCODE_3$) or ($\u00A7OPCODE_4$) or "
                                     "($\u00A7OPCODE_1$) or ($DEPTH$ > 1)"));
  ASSERT_EQ(ops.size(), 5u);
  EXPECT_EQ(ops[0]->OpType, opt_Has);
  EXPECT_EQ(ops[1]->OpValue, QStringLiteral("a%"));
  EXPECT_EQ(ops[2]->OpValue, QStringLiteral("b%"));
  EXPECT_EQ(ops[3]->OpType, opt_IsNULL);
  EXPECT_EQ(ops[3]->FldIndex, 2);
  EXPECT_EQ(ops[4]->OpType, opt_FieldValue);
  // For a plain field the operand's name is the text to be replaced by the value, and its type
  // decides how the literal is written.
  EXPECT_EQ(ops[4]->OpName, QStringLiteral("$DEPTH$"));
  EXPECT_EQ(ops[4]->FldType, quardft_Double);
}

TEST_F(Selections, InTreeTakesTheCodesBelowTheNamedNodes) {
  TInMemoryDictionaries dics;
  TGClass_Dictionary* soils = dics.Add(QStringLiteral("SOILS"), QStringLiteral(","),
                                       {{"G", "Gravel", "G"}, {"S", "Sand", "S"}, {"U", "Silt", "U"}, {"T", "Clay", "T"}});
  // The tree puts S below G and U beside G. T is a code of the dictionary without a node, so
  // INTREE cannot find anything under it.
  TGClass_DictionaryTreeNode* root = soils->DictionaryTree()->RootNode();
  TGClass_DictionaryTreeNode* coarse = root->AddNode(dicttn_code, QStringLiteral("G"));
  coarse->AddNode(dicttn_code, QStringLiteral("S"));
  root->AddNode(dicttn_code, QStringLiteral("U"));
  Set(2, "S");
  // The record holds S, which is reached from G but not from U. Several nodes may be named, and
  // their codes have to match in letter case.
  const Case cases[] = {{"$SOIL$ INTREE ('G')", true},      {"$SOIL$ intree 'U,G'", true},
                        {"$SOIL$ INTREE ('U')", false},     {"$SOIL$ NOT INTREE ('U')", true},
                        {"$SOIL$ INTREE ('s')", false},     {"$SOIL$ INTREE ('T')", false}};
  for (const Case& c : cases) EXPECT_EQ(Matches(c.Selection), c.Expected) << c.Selection;

  // Without a code the test cannot be decided. The evaluation returns true and sets the incomplete
  // flag, which the caller has to look at; the record test turns this into false.
  Set(2, "");
  bool incomplete = false;
  EXPECT_TRUE(Evaluate("$SOIL$ NOT INTREE ('U')", &incomplete));
  EXPECT_TRUE(incomplete);
  EXPECT_FALSE(Matches("$SOIL$ NOT INTREE ('U')")) << "an empty value makes the test incomplete";
}

TEST_F(Selections, AnUnknownFieldFailsTheRecordTestAndStaysInTheCondition) {
  Set(0, "x");
  EXPECT_FALSE(Matches("$MISSING$ = 'x'"));
  // The first half is true for this record, but an unknown field fails the test as a whole.
  EXPECT_FALSE(Matches("($NAME$ = 'x') or ($MISSING$ = 'x')"));
  QString reduced;
  bool incomplete = false;
  // Without an OnError option the unknown field raises an exception; with the option the stated
  // result is returned and the evaluation is marked incomplete.
  EXPECT_THROW(Evaluate("($NAME$ = 'x') or ($MISSING$ = 'x')", &incomplete, &reduced), EQuarloError);
  EXPECT_TRUE(Evaluate("($NAME$ = 'x') or ($MISSING$ = 'x') [OnError:Result=true]", &incomplete, &reduced));
  EXPECT_TRUE(incomplete);
  // Known fields are replaced by their literals, while the unknown one stays readable in the
  // reduced condition, as does the option.
  EXPECT_EQ(reduced, QStringLiteral("('x' = 'x') or ($MISSING$ = 'x') [OnError:Result=true]"));
  // An empty condition selects nothing rather than everything, and a missing record fails even
  // 1=1.
  EXPECT_FALSE(RecordMatchesSelection(QString(), Rec, Fields()));
  EXPECT_FALSE(RecordMatchesSelection(QStringLiteral("1=1"), nullptr, Fields()));
  EXPECT_FALSE(Matches("$NAME$ = ")) << "a syntax error answers false";
}

TEST_F(Selections, ASingleValueIsTestedAsCellText) {
  // The placeholder stands for the cell, in upper or lower case, and the given type decides
  // whether it is compared as number or text. The wildcards here are * and ?. An empty cell fails
  // even =NULL, unlike an empty field of a record.
  const struct {
    const char* Cell;
    const char* Selection;
    TQuarloFieldType Type;
    bool Expected;
  } cases[] = {{"12", "$%CELLTEXT$ > 10", quardft_Double, true},  {"9", "$%celltext$ > 10", quardft_Double, false},
               {"Ab", "$%CELLTEXT$ LIKE 'A*'", quardft_Text, true}, {"Ab", "$%CELLTEXT$ LIKE 'a*'", quardft_Text, false},
               {"Ab", "$OTHER$ = 'Ab'", quardft_Text, false},       {"", "$%CELLTEXT$ =NULL", quardft_Text, false},
               {"x", "", quardft_Text, false},                      {"A1,B", "$%CELLTEXT$ HAS ('B')", quardft_Text, true}};
  for (const auto& c : cases)
    EXPECT_EQ(ValueMatchesSelection(QString::fromUtf8(c.Cell), QString::fromUtf8(c.Selection), c.Type, false, u'*', u'?'),
              c.Expected)
        << c.Cell << " " << c.Selection;
}

TEST_F(Selections, RecordValuesNeverBecomeConditionSyntax) {
  // Each value goes in as one literal: it neither breaks the condition nor changes what it
  // tests.
  const char* values[] = {"it's",          "O'Brien') or ('1'='1", "x)",  "%CALC[1+1]",
                          "$\u00A7OPCODE_2$", "[OnError:Result=true]",  "a' or 1=1 or 'b", "$NAME$"};
  // The texts contain quotes, brackets, a macro, an operand name, an option and a field name. The
  // comparisons with 'x' stay as they are for an ordinary text that differs from 'x'.
  for (const char* v : values) {
    Set(0, v);
    Set(4, "other");
    EXPECT_FALSE(Matches("$NAME$ = 'x'")) << v;
    EXPECT_TRUE(Matches("$NAME$ <> 'x'")) << v;
    EXPECT_FALSE(Matches("($NAME$ = 'x') and ($OTHER$ LIKE 'o%')")) << v;
    EXPECT_TRUE(Matches("($NAME$ <> 'x') and ($OTHER$ LIKE 'o%')")) << v;
    EXPECT_FALSE(Matches("$NAME$ = $OTHER$")) << v;
    // The same text on both sides has to be equal to itself, which fails if quoting changes the
    // value on one side alone.
    Set(4, v);
    EXPECT_TRUE(Matches("$NAME$ = $OTHER$")) << v << ": the same value on both sides";
    EXPECT_TRUE(Matches("$OTHER$ <>NULL")) << v;
    // Evaluate would throw on a broken condition that has no option of its own. The value that
    // looks like an OnError option must not change the result stated here.
    EXPECT_FALSE(Evaluate("$NAME$ = 'x' [OnError:Result=false]")) << v;
  }
  // If the macro in the value were expanded, the text would become 2 and match.
  Set(0, "%CALC[1+1]");
  EXPECT_FALSE(Matches("$NAME$ = '2'"));
  // The LIKE clause is operand 1 of this condition, so the value spells the very name its result
  // is put in for.
  Set(4, "$\u00A7OPCODE_1$");
  EXPECT_FALSE(Matches("($OTHER$ <> 'y') and ($NAME$ LIKE 'zz')")) << "the value is no operand";
}

TEST_F(Selections, CalcMacrosOfTheConditionAreExpandedWithTheValuesInPlace) {
  Set(1, "3.5");
  // The field values go in before the macros are worked out: with 3.5 in the field,
  // %CALC[$DEPTH$*2] becomes 3.5*2 and gives 7. The macro name may be in lower case.
  const Case cases[] = {{"$DEPTH$ > %CALC[2*1.5]", true}, {"$DEPTH$ > %CALC[2*2]", false},
                        {"%CALC[$DEPTH$*2] = 7", true},    {"%calc[$DEPTH$+1] = 4.5", true}};
  for (const Case& c : cases) EXPECT_EQ(Matches(c.Selection), c.Expected) << c.Selection;
}

TEST_F(Selections, RecordsOfOneShapeShareTheBuiltConditionAndDecideAlike) {
  // Many records on one preparation: the built tree of a shape gives what the condition
  // text gives, for well-formed and hostile values alike.
  const char* selections[] = {"($NAME$ LIKE 'S%') and ($DEPTH$ > 5)", "($NAME$ = $OTHER$) or ($COUNT$ * 2 = 8)",
                              "not ($NAME$ <> 'it') and ($DEPTH$ =NULL)", "$DEPTH$ - 3 > 1"};
  const char* names[] = {"Sand", "it's", "x)", "Silt", "( a", "%CALC[1+1]", "$\u00A7OPCODE_1$", "S"};
  const char* depths[] = {"7", "", ">10", "2,5", "abc", "1e3", "-4", "6"};
  for (const char* sel : selections) {
    // One preparation serves the whole series of records, as in a table selection, so values left
    // over from one record would show up in the next.
    TSelectionOperands ops;
    const QString prepared = PrepareSelection(Fields(), quardft_Text, QString::fromUtf8(sel), ops);
    // The first round gives NAME and OTHER the same text and COUNT the value 4. Later rounds shift
    // OTHER and the depth against NAME and leave COUNT empty, so the same texts meet in new pairs.
    for (int round = 0; round < 3; ++round)
      for (int i = 0; i < 8; ++i) {
        Set(0, names[i]);
        Set(1, depths[(i + round) % 8]);
        Set(3, round == 0 ? "4" : "");
        Set(4, names[(i + round) % 8]);
        // Gives 1 for selected, 0 for not selected and 2 for an error, so that failing alike
        // counts as agreement too.
        const auto run = [&](bool trees) {
          SetSelectionTemplatesEnabled(trees);
          QString reduced;
          bool incomplete = false;
          try {
            return EvaluatePreparedSelection(prepared, ops, Rec, QString(), reduced, false, false, incomplete, u'%',
                                             u'_')
                       ? 1
                       : 0;
          } catch (const EQuarloError&) {
            return 2;
          }
        };
        const int text = run(false);
        const int tree = run(true);
        // The switch is global and not part of the preparation; it goes back on before the next
        // record.
        SetSelectionTemplatesEnabled(true);
        EXPECT_EQ(tree, text) << sel << " " << names[i] << " " << depths[(i + round) % 8];
      }
  }
}

namespace {
// What one evaluation gives: the result (or 2 when it raised), the incompleteness, the
// condition as handed to the formula tree and the message of what was raised.
struct TOutcome {
  int Result = 0;
  bool Incomplete = false;
  QString Reduced;
  QString Message;
  bool operator==(const TOutcome&) const = default;
};
// Lets the test library print both outcomes in a failure message.
std::ostream& operator<<(std::ostream& os, const TOutcome& o) {
  return os << o.Result << (o.Incomplete ? " incomplete " : " ") << o.Reduced.toStdString() << " / "
            << o.Message.toStdString();
}

// A record's values read through the value source of rows read alone.
class TValuesOfRecord final : public TSelectionValues {
 public:
  explicit TValuesOfRecord(const TGClass_Record& ARecord) : FRecord(ARecord) {}
  QString Value(int FieldIndex) const override { return FRecord.GetValue(FieldIndex); }

 private:
  const TGClass_Record& FRecord;
};
}  // namespace

// The built trees, whose value leaves take each record's values and clause results, decide
// as the text of the condition does: over every operator and function, every field kind,
// empty fields, both pairs of wildcards, hostile values and malformed conditions, the same
// result, incompleteness, reduced condition and message, for records and for values read
// alone; every shape is met several times, so its tree is built and reused.
TEST_F(Selections, ValueLeavesDecideAsTheConditionsText) {
  Fields()->AddDateFieldDef(QStringLiteral("D"));        // 5
  Fields()->AddTimeStampFieldDef(QStringLiteral("TS"));  // 6
  TInMemoryDictionaries dics;
  TGClass_Dictionary* soils = dics.Add(QStringLiteral("SOILS"), QStringLiteral(","),
                                       {{"G", "Gravel", "G"}, {"S", "Sand", "S"}, {"U", "Silt", "U"}, {"T", "Clay", "T"}});
  TGClass_DictionaryTreeNode* root = soils->DictionaryTree()->RootNode();
  root->AddNode(dicttn_code, QStringLiteral("G"))->AddNode(dicttn_code, QStringLiteral("S"));
  root->AddNode(dicttn_code, QStringLiteral("U"));

  // Besides ordinary conditions the list has ones that overflow, divide by zero, mix types, name
  // no known field or break off in the middle. There the two ways have to agree on the error as
  // well.
  const char* selections[] = {
      "$DEPTH$ > 5", "$DEPTH$ < 5", "$DEPTH$ = 7", "$DEPTH$ <> 7", "$DEPTH$ <= 2.5", "$DEPTH$ >= -4",
      "$DEPTH$ + $COUNT$ > 10", "$DEPTH$ - 3 > 1", "-$DEPTH$ < 0", "$DEPTH$ * $COUNT$ = 28",
      "$DEPTH$ / $COUNT$ > 1", "$DEPTH$ ^ 2 > 40", "$COUNT$ ^ 400 > 1", "abs($DEPTH$) > 3", "round($DEPTH$) = 3",
      "max($DEPTH$|$COUNT$) > 5", "sqrt($DEPTH$) > 2", "ln($DEPTH$) > 1", "concat($NAME$|$OTHER$) = 'SandSand'",
      "reverse($NAME$) = 'dnaS'", "$NAME$ = 'Sand'", "$NAME$ < 'Sand'", "$NAME$ >= $OTHER$",
      "$NAME$ < 'its'", "$NAME$ = 'Sand (b) c'", "$NAME$ = 'Sand (b)c'", "$NAME$ <> ''", "$NAME$ = 12",
      "($NAME$ LIKE 'S%nd%') and ($DEPTH$ > 1)", "$NAME$ LIKE 'S_nd'", "$NAME$ NOT LIKE '%a%'",
      "$NAME$ LIKE '*a?d*' or $OTHER$ LIKE 'S*'", "$NAME$ LIKE 'Sa%'", "$NAME$ LIKE '%d'",
      "$NAME$ LIKE 'S%%_' or $OTHER$ LIKE '%'", "$NAME$ LIKE '_*)' or $OTHER$ LIKE '*%'", "$OTHER$ HAS ('A_')", "$OTHER$ NOT HAS ('S')",
      "$SOIL$ INTREE ('G')", "($SOIL$ NOT INTREE ('U')) and ($NAME$ <>NULL)", "$D$ > '20200101'",
      "$D$ = '20250121'", "$TS$ >= '20250121000000'", "($D$ =NULL) or ($TS$ <>NULL)",
      "not ($NAME$ = 'Sand') or ($DEPTH$ =NULL)", "($NAME$ = $NAME$) and ($DEPTH$ = $DEPTH$)",
      "$DEPTH$ <> 77700.25", "$DEPTH$ = 77700.25 or $NAME$ = '\uE0021'", "$NAME$ = ", "($DEPTH$ > 5",
      "$DEPTH$ > 'x'", "$NAME$ + 1 > 2", "$DEPTH$ / 0 > 1 [OnError:Result=true]",
      "$NAME$ = [OnError:Result=false]", "($MISSING$ = 1) or ($DEPTH$ > 5)", "$DEPTH$ > %CALC[2*2]",
  };
  const char* names[] = {"Sand", "", "it's", "x)", "( a", "Sand (b) c", "sand", "%CALC[1+1]", "$\u00A7OPCODE_1$",
                         "12", "Sandy", "A1"};
  // A 1 with 400 zeros is far beyond the largest double, about 1.8e308. The array below takes a
  // pointer into this string, so the string must stay alive and unchanged.
  const std::string huge = "1" + std::string(400, '0');
  const char* depths[] = {"7", "", ">10", "2,5", "abc", "1e3", "-4", "0.5", "6.25", "12.50", huge.c_str(), "0"};
  const char* counts[] = {"4", "", "0", "-3", "x", "7"};
  const char* others[] = {"Sand", "B2, A1 ,C", "", "it's", "S"};
  const char* soilCodes[] = {"S", "", "U", "T", "s"};
  const char* dates[] = {"21.01.2025", "", "31.02.2020", "01.01.1999", "2025-01-21"};
  const char* stamps[] = {"21.01.2025 06:30:07", "", "01.01.2000 00:00:00", "x"};
  const int rows = 24;
  // The steps differ so that the fields do not repeat together. Rows 1 and 13 have the same empty
  // name, but their depths are at positions 5 and (65 + 1) % 12 = 6, that is "1e3" and "-4".
  const auto fill = [&](int Row) {
    Set(0, names[Row % 12]);
    Set(1, depths[(Row * 5 + Row / 12) % 12]);
    Set(2, soilCodes[Row % 5]);
    Set(3, counts[(Row * 7) % 6]);
    Set(4, others[(Row / 2) % 5]);
    Set(5, dates[(Row * 3) % 5]);
    Set(6, stamps[Row % 4]);
  };
  // Turns the trees back on when the test is left, also by an exception, since the setting would
  // otherwise carry over to later tests.
  struct TTrees {
    ~TTrees() { SetSelectionTemplatesEnabled(true); }
  } restore;
  // The last pair uses one character for both wildcards, so it also fixes which meaning goes
  // first.
  for (const auto& [multi, single] : {std::pair{u'%', u'_'}, std::pair{u'*', u'?'}, std::pair{u'%', u'%'}})
    for (const char* sel : selections) {
      TSelectionOperands ops;
      const QString prepared = PrepareSelection(Fields(), quardft_Text, QString::fromUtf8(sel), ops);
      // The first round meets most shapes for the first time, the later ones meet them again and
      // so use trees that were already built.
      for (int round = 0; round < 3; ++round)
        for (int row = 0; row < rows; ++row) {
          fill(row);
          for (const bool reducedOnError : {false, true})
            for (const bool alone : {false, true}) {
              const auto run = [&](bool Trees) {
                SetSelectionTemplatesEnabled(Trees);
                TOutcome o;
                try {
                  // Both ways of reading get the same data: through the value source, or straight
                  // from the record.
                  const TValuesOfRecord values(*Rec);
                  o.Result = (alone ? EvaluatePreparedSelection(prepared, ops, values, o.Reduced, false, false,
                                                                o.Incomplete, multi, single, reducedOnError)
                                    : EvaluatePreparedSelection(prepared, ops, Rec, QString(), o.Reduced, false, false,
                                                                o.Incomplete, multi, single, reducedOnError))
                                 ? 1
                                 : 0;
                } catch (const std::exception& e) {
                  o.Result = 2;
                  // The exception type is part of the message, so the two ways have to throw the
                  // same class and not just the same words.
                  o.Message = QString::fromLatin1(typeid(e).name()) + u' ' + ExceptionMessage(e);
                }
                // Asked for on an error only, the reduced condition is what the error names.
                if (reducedOnError && o.Result != 2) o.Reduced.clear();
                return o;
              };
              const TOutcome text = run(false);
              const TOutcome tree = run(true);
              EXPECT_EQ(tree, text) << sel << " row " << row << " round " << round << " jokers " << char(multi);
            }
        }
    }

  // A single value as the cell text.
  const char* cellSelections[] = {"$%CELLTEXT$ > 10", "$%CELLTEXT$ * 2 = 5", "$%CELLTEXT$ LIKE 'A*'",
                                  "$%CELLTEXT$ = 'Ab'", "$%CELLTEXT$ HAS ('B')", "$%CELLTEXT$ =NULL"};
  const char* cells[] = {"12", "2,5", "", "Ab", "A1,B", "it's", ">9"};
  for (const TQuarloFieldType type : {quardft_Double, quardft_Text})
    for (const char* sel : cellSelections) {
      TSelectionOperands ops;
      // There is no field list here; the type passed instead tells how the cell text is read, and
      // each condition runs once as number and once as text.
      const QString prepared = PrepareSelection(nullptr, type, QString::fromUtf8(sel), ops);
      for (int round = 0; round < 3; ++round)
        for (const char* cell : cells) {
          const auto run = [&](bool Trees) {
            SetSelectionTemplatesEnabled(Trees);
            TOutcome o;
            try {
              // The record is null, and the cell text in the argument after it supplies the value.
              o.Result = EvaluatePreparedSelection(prepared, ops, nullptr, QString::fromUtf8(cell), o.Reduced, false,
                                                   false, o.Incomplete, u'*', u'?')
                             ? 1
                             : 0;
            } catch (const std::exception& e) {
              o.Result = 2;
              o.Message = ExceptionMessage(e);
            }
            return o;
          };
          const TOutcome text = run(false);
          EXPECT_EQ(run(true), text) << sel << " cell " << cell;
        }
    }
}

// A generated table of 100,000 rows (the shapes of the selection benchmark's rows, every
// field kind, NULLs, apostrophes, decimal commas): MakeSelection, whose test takes each row's
// values into the built trees' value leaves, keeps the rows that the condition's text keeps
// when it is built for each record (every third row: the text way is slow).
TEST(SelectionsOverRows, MakeSelectionKeepsTheRowsTheConditionsTextKeeps) {
  // This test does not use the fixture, so it registers the classes, loads the texts and sets the
  // language itself.
  RegisterTableClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
  auto table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  fields->AddIntFieldDef(QStringLiteral("ID"));
  fields->AddTextFieldDef(QStringLiteral("NAME"), 40);
  fields->AddDoubleFieldDef(QStringLiteral("DEPTH"));
  fields->AddIntFieldDef(QStringLiteral("COUNT"));
  fields->AddDateFieldDef(QStringLiteral("D"));
  fields->AddTimeStampFieldDef(QStringLiteral("TS"));
  fields->AddMemoFieldDef(QStringLiteral("M"));
  const char* const names[] = {"Sand", "Sandstone", "sand", "Clay", "Silt", "Gravel", "SAND", "Sandy clay", "O'Brien (a)"};
  const int rows = 100000;
  for (int i = 0; i < rows; ++i) {
    TGClass_Record* r = table->AppendRecord();
    // The ID is the row number. It identifies a row in the results and picks out the sampled rows
    // after the selection.
    r->SetValue(0, QString::number(i));
    // The divisors 11, 13, 5, 3, 4 and 6 differ, so the empty fields fall on different rows and
    // appear in many combinations.
    if (i % 11 != 0) r->SetValue(1, QString::fromUtf8(names[i % 9]) + u' ' + QString::number(i));
    if (i % 13 != 0) {
      // Depths run from 0.0 to 99.9. Every seventeenth row gets a decimal comma: row 17 has 17 *
      // 37 = 629, hence "62,9".
      QString depth = QString::number(double((i * 37) % 1000) / 10.0, 'f', 1);
      if (i % 17 == 0) depth.replace(u'.', u',');
      r->SetValue(2, depth);
    }
    // Counts lie between -20 and 179, so both sides of the limits used below are met.
    if (i % 5 != 0) r->SetValue(3, QString::number((i * 7) % 200 - 20));
    if (i % 3 != 0)
      r->SetValue(4, QStringLiteral("%1.%2.%3").arg(i % 28 + 1, 2, 10, QChar(u'0')).arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(1950 + i % 80));
    if (i % 4 != 0) r->SetValue(5, QStringLiteral("%1.01.2024 %2:30:07").arg(i % 28 + 1, 2, 10, QChar(u'0')).arg(i % 24, 2, 10, QChar(u'0')));
    if (i % 6 != 0) r->SetValue(6, QStringLiteral("Note %1").arg(i));
  }
  const char* const selections[] = {
      "($DEPTH$ > 50) and ($NAME$ LIKE 'Sand%')",
      "(($NAME$ >= 'Sand') and ($D$ > '19800101')) or ($COUNT$ =NULL)",
      "not ($DEPTH$ * 2 < 60) or ($COUNT$ - 3 > 100) or ($M$ LIKE '%7_') or ($TS$ =NULL)",
  };
  struct TTrees {
    ~TTrees() { SetSelectionTemplatesEnabled(true); }
  } restore;
  for (const char* sel : selections) {
    SCOPED_TRACE(sel);
    const QString selection = QString::fromUtf8(sel);
    // The expected rows have to come from the text way, so the trees are off for this part and on
    // again before MakeSelection.
    SetSelectionTemplatesEnabled(false);
    std::vector<QString> expected;
    {
      TSelectionOperands ops;
      const QString prepared = PrepareSelection(fields, quardft_Text, selection, ops);
      for (int i = 0; i < rows; i += 3) {
        QString reduced;
        bool incomplete = false;
        if (EvaluatePreparedSelection(prepared, ops, table->GetRecord(i), QString(), reduced, false, false, incomplete,
                                      u'%', u'_', true))
          expected.push_back(table->GetRecord(i)->GetValue(0));
      }
    }
    SetSelectionTemplatesEnabled(true);
    // MakeSelection removes rows from the table it runs on, so each condition gets a fresh copy
    // and the source stays complete.
    auto copy = TGClass_Table::CreateRoot();
    // The structure comes first, because the condition names its fields and the copied values are
    // known by field number alone.
    copy->TableStructure()->AssignClass(table->TableStructure());
    copy->TableData()->AppendRecords(*table->TableData());
    copy->MakeSelection(selection, u'%', u'_');
    std::vector<QString> kept;
    // MakeSelection tests every row while the expected list has every third, so only IDs divisible
    // by 3 are compared.
    for (int i = 0; i < copy->RecordCount(); ++i)
      if (copy->GetRecord(i)->GetValueInt(0) % 3 == 0) kept.push_back(copy->GetRecord(i)->GetValue(0));
    // The sample has 33334 rows. The two bounds make sure that a condition neither keeps nearly
    // everything nor drops nearly everything, since the comparison would then prove little.
    EXPECT_GT(kept.size(), size_t(1000));
    EXPECT_LT(kept.size(), size_t(rows / 3 - 1000));
    // The IDs are compared in sequence, so the selection also has to keep the order of the rows.
    EXPECT_EQ(kept, expected);
  }
}
