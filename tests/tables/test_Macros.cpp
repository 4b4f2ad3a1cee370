// Macros and their parameters: finding and splitting the "$" parameters, the value of a
// parameter as it enters its macro (missing, empty and default values, detection limits,
// texts before and after, values that are no number), the final texts of formula and
// condition macros, and the macro list.
#include <gtest/gtest.h>

#include "FieldDefTestSupport.h"
#include "tables/TG_Macro.h"

namespace {
class Macros : public FieldDefListTest {
 protected:
  void SetUp() override {
    FieldDefListTest::SetUp();
    List = TGClass_Macros::CreateRoot();
  }
  // CheckAddMacro hands back the existing macro for a text already in the list and null for an
  // empty text, so Text must not be empty here. Preparing a macro that was prepared before adds no
  // parameters.
  TGClass_Macro* Add(const char* Text, TMacroType Type = mpmact_Numeric) {
    TGClass_Macro* m = List->CheckAddMacro(QString::fromUtf8(Text), Type);
    m->PrepareMacroParameters();
    return m;
  }
  // The field name is F in each definition, so names such as FLD0#A in the condition test come
  // from the parameter and not from here. With NegativeAllowed false a minus sign marks a
  // detection limit.
  static void SetDef(TGClass_MacroParameter* p, TQuarloFieldType Type, bool NegativeAllowed = true) {
    p->ParameterDef()->SetField_Name(QStringLiteral("F"));
    p->ParameterDef()->SetFieldTypeType(Type);
    p->ParameterDef()->SetMesParamNegativeAllowed(NegativeAllowed);
  }
  TQuarloPtr<TGClass_Macros> List;
};
}  // namespace

TEST_F(Macros, ParametersAreFoundAndSplit) {
  // Text after @ or ~, or between <# and >, becomes the format, and its letter chooses
  // ParsedFormat: R(2) does, while the lower-case r(2) keeps its text but sets no format. Square
  // brackets before and after the name hold the texts around the value. In %COND[...] the # signs
  // turn into $, and the name that remains still carries its MAX> operator. Two dollar signs with
  // nothing between them count as a parameter without a name, whereas a single one opens nothing.
  const struct Case {
    const char* Text;
    int Count;
    const char* Relation;  // of the first parameter
    const char* Name;
    const char* Before;
    const char* After;
    const char* Format;
    const char* Condition;
    TMacroParameterFormat ParsedFormat;
  } cases[] = {
      {"$A$+$A$*2", 1, "$A$", "A", "", "", "", "", mpfmt_without},
      {"$a$+$A$", 2, "$a$", "a", "", "", "", "", mpfmt_without},
      {"$%PI$*2", 1, "$%PI$", "%PI", "", "", "", "", mpfmt_without},
      {"$X@D(12,5)$", 1, "$X@D(12,5)$", "X", "", "", "D(12,5)", "", mpfmt_UseDefaultValue},
      {"$X@B(0.5)$", 1, "$X@B(0.5)$", "X", "", "", "B(0.5)", "", mpfmt_CalcDetectionLimit},
      {"$X@R(2)$", 1, "$X@R(2)$", "X", "", "", "R(2)", "", mpfmt_DictionaryRecode},
      {"$X@r(2)$", 1, "$X@r(2)$", "X", "", "", "r(2)", "", mpfmt_without},
      {"$X<#O>$", 1, "$X<#O>$", "X", "", "", "O", "", mpfmt_OriginalValue},
      {"$X~M$", 1, "$X~M$", "X", "", "", "M", "", mpfmt_CalcMean},
      {"$[d=]DEPTH[ m]$", 1, "$[d=]DEPTH[ m]$", "DEPTH", "d=", " m", "", "", mpfmt_without},
      {"$%COND[#LAYER#>2]MAX>DEPTH$", 1, "$%COND[#LAYER#>2]MAX>DEPTH$", "MAX>DEPTH", "", "", "", "$LAYER$>2",
       mpfmt_without},
      {"$$+1", 1, "$$", "", "", "", "", "", mpfmt_without},
      {"$A+1", 0, "", "", "", "", "", "", mpfmt_without},
      {"", 0, "", "", "", "", "", "", mpfmt_without},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    auto m = TGClass_Macro::CreateRoot();
    m->SetMacro(QString::fromUtf8(c.Text));
    m->PrepareMacroParameters();
    m->PrepareMacroParameters();  // a second call adds nothing
    TGClass_MacroParameters* ps = m->MacroParameters();
    ASSERT_EQ(ps->Count(), c.Count);
    if (!c.Count) continue;
    TGClass_MacroParameter* p = ps->MacroParameter(0);
    EXPECT_EQ(p->ParameterRelation(), QString::fromUtf8(c.Relation));
    EXPECT_EQ(p->Parameter(), QString::fromUtf8(c.Name));
    EXPECT_EQ(p->TextBefore(), QString::fromUtf8(c.Before));
    EXPECT_EQ(p->TextAfter(), QString::fromUtf8(c.After));
    EXPECT_EQ(p->Format(), QString::fromUtf8(c.Format));
    EXPECT_EQ(p->RecordCondition(), QString::fromUtf8(c.Condition));
    EXPECT_EQ(p->ParameterFormat(), c.ParsedFormat);
  }
}

TEST_F(Macros, TwoLetterCasesAreTwoParametersButOneReference) {
  TGClass_Macro* m = Add("$a$+$A$");
  TGClass_MacroParameters* ps = m->MacroParameters();
  ASSERT_EQ(ps->Count(), 2);
  // Splitting keeps the two spellings apart, but comparison and search ignore the letter case: the
  // search for A returns the first entry, which was written as a.
  EXPECT_TRUE(ps->MacroParameter(0)->IsSameMacroParameter(ps->MacroParameter(1)));
  EXPECT_EQ(ps->FindMacroParameter(QStringLiteral("A")), ps->MacroParameter(0));
  // A different record condition is another parameter.
  TGClass_Macro* c = Add("$%COND[#L#=1]A$+$A$");
  EXPECT_FALSE(c->MacroParameters()->MacroParameter(0)->IsSameMacroParameter(c->MacroParameters()->MacroParameter(1)));
}

TEST_F(Macros, AParameterWrittenTwiceIsReplacedAtBothPlaces) {
  TGClass_Macro* m = Add("$A$+$A$*2");
  TGClass_MacroParameter* p = m->MacroParameters()->MacroParameter(0);
  p->SetParameterType(mpaty_RecordStructure);
  SetDef(p, quardft_Double);
  p->SetRecordValueFromString(QStringLiteral("3"));
  // FormatValues has to run before BuildFinalMacro, which inserts the formatted texts. The single
  // parameter stands for two places, so $A$+$A$*2 becomes 3+3*2.
  m->FormatValues();
  m->BuildFinalMacro();
  EXPECT_EQ(m->FinalMacro(), QStringLiteral("3+3*2"));
}

TEST_F(Macros, ValuesAsTheyEnterTheirMacro) {
  // What a parameter without a value becomes depends on the macro: 0 in a numeric one, so the
  // expression stays complete, and nothing in a text or condition, where the texts in brackets
  // vanish too. A negative number gets brackets in a numeric macro, which keeps its sign apart
  // from an operator before it. Where negatives are not allowed, -99 and -66 turn the state into
  // empty, while -2 is a detection limit: B(0.5) makes it 2 * 0.5 = 1.
  const struct Case {
    const char* Name;
    TMacroType MacroType;
    const char* Text;
    TQuarloFieldType FieldType;
    bool NegativeAllowed;
    TMacroParameterState State;
    const char* Value;
    bool Below;
    const char* Final;
    TMacroParameterState StateAfter;
  } cases[] = {
      {"numeric missing", mpmact_Numeric, "$A$", quardft_Double, true, mpast_ParameterMissing, "", false, "0",
       mpast_ParameterMissing},
      {"numeric unfilled", mpmact_Numeric, "$A$", quardft_Double, true, mpast_undefined, "", false, "0",
       mpast_undefined},
      {"numeric empty", mpmact_Numeric, "$A$", quardft_Double, true, mpast_EmptyValue, "", false, "0",
       mpast_EmptyValue},
      {"numeric negative bracketed", mpmact_Numeric, "$A$", quardft_Double, true, mpast_RecordValue, "-3", false,
       "(-3)", mpast_RecordValue},
      {"numeric value", mpmact_Numeric, "$A$", quardft_Double, true, mpast_RecordValue, " 2.5 ", false, "2.5",
       mpast_RecordValue},
      {"text missing", mpmact_Text, "$[a=]A[ m]$", quardft_Double, true, mpast_ParameterMissing, "", false, "",
       mpast_ParameterMissing},
      {"text empty drops before and after", mpmact_Text, "$[a=]A[ m]$", quardft_Double, true, mpast_EmptyValue,
       "", false, "", mpast_EmptyValue},
      {"text negative unchanged", mpmact_Text, "$[a=]A[ m]$", quardft_Double, true, mpast_RecordValue, "-3", false,
       "a=-3 m", mpast_RecordValue},
      {"condition missing", mpmact_Condition, "$A$", quardft_Double, true, mpast_ParameterMissing, "", false, "",
       mpast_ParameterMissing},
      {"-99 without negatives is empty", mpmact_Numeric, "$A$", quardft_Double, false, mpast_RecordValue, "-99",
       false, "0", mpast_EmptyValue},
      {"-66 without negatives is empty", mpmact_Numeric, "$A$", quardft_Double, false, mpast_RecordValue, "-66",
       false, "0", mpast_EmptyValue},
      {"-99 with negatives stays", mpmact_Numeric, "$A$", quardft_Double, true, mpast_RecordValue, "-99", false,
       "(-99)", mpast_RecordValue},
      {"default 12,5", mpmact_Numeric, "$A@D(12,5)$", quardft_Double, true, mpast_EmptyValue, "", false, "12.5",
       mpast_EmptyValue},
      {"default without brackets", mpmact_Numeric, "$A@D$", quardft_Double, true, mpast_EmptyValue, "", false, "0",
       mpast_EmptyValue},
      {"B(0.5) on -2", mpmact_Numeric, "$A@B(0.5)$", quardft_Double, false, mpast_RecordValue, "-2", false, "1",
       mpast_RecordValue},
      {"B(0.5) on a flagged 2", mpmact_Numeric, "$A@B(0.5)$", quardft_Double, false, mpast_RecordValue, "2", true,
       "1", mpast_RecordValue},
      {"flagged 2 negated", mpmact_Numeric, "$A$", quardft_Double, false, mpast_RecordValue, "2", true, "(-2)",
       mpast_RecordValue},
      {"B(1/3) twelve digits", mpmact_Numeric, "$A@B(0.333333333333333)$", quardft_Double, false,
       mpast_RecordValue, "-3", false, "1", mpast_RecordValue},
      // A value that is no number would become formula syntax: it counts as missing.
      // A text that is no number enters as "0" and counts as an empty value.
      {"formula text in a numeric macro", mpmact_Numeric, "$A$", quardft_Text, true, mpast_RecordValue,
       "1)*(1000", false, "0", mpast_EmptyValue},
      {"function call in a numeric macro", mpmact_Numeric, "$A$", quardft_Text, true, mpast_RecordValue,
       "SQRT(4)", false, "0", mpast_EmptyValue},
      {"formula as default in a numeric macro", mpmact_Numeric, "$A@D(1+1)$", quardft_Text, true,
       mpast_EmptyValue, "", false, "0", mpast_EmptyValue},
      {"text value in a text macro", mpmact_Text, "$A$", quardft_Text, true, mpast_RecordValue, "Sand", false,
       "Sand", mpast_RecordValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto m = TGClass_Macro::CreateRoot();
    m->SetMacro(QString::fromUtf8(c.Text));
    m->SetMacroType(c.MacroType);
    m->PrepareMacroParameters();
    TGClass_MacroParameter* p = m->MacroParameters()->MacroParameter(0);
    ASSERT_NE(p, nullptr);
    p->SetParameterType(mpaty_DataType);
    SetDef(p, c.FieldType, c.NegativeAllowed);
    // Below marks the number as a detection limit without a minus sign, so a flagged 2 is handled
    // like -2.
    p->SetRecordValueFromValue(QString::fromUtf8(c.Value), c.Below);
    // Set after the value, because giving a value can set a state by itself, as an empty string
    // does in AParameterWithoutOwnerFormatsAsNumeric. In the reverse order the state under test
    // could be overwritten.
    p->SetParameterState(c.State);
    p->FormatValue();
    // For B(1/3) the product 3 * 0.333333333333333 is 0.999999999999999, and rounding to twelve
    // digits makes it 1. A default value fills the text but leaves the state empty.
    EXPECT_EQ(p->FinalValue(), QString::fromUtf8(c.Final));
    EXPECT_EQ(p->ParameterState(), c.StateAfter);
  }
}

TEST_F(Macros, AnExponentIsExpandedForAFieldEditedWithExponents) {
  TGClass_Macro* m = Add("$A$*2");
  TGClass_MacroParameter* p = m->MacroParameters()->MacroParameter(0);
  p->SetParameterType(mpaty_RecordStructure);
  SetDef(p, quardft_Double);
  // Through this flag 1.5E3 is written out as 1500. FinalValue holds the parameter alone, so the
  // *2 of the macro does not show in it.
  p->ParameterDef()->SetEditExponent(true);
  p->SetRecordValueFromString(QStringLiteral("1.5E3"));
  p->FormatValue();
  EXPECT_EQ(p->FinalValue(), QStringLiteral("1500"));
}

TEST_F(Macros, AParameterWithoutOwnerFormatsAsNumeric) {
  // No macro holds this parameter, so there is no macro type to go by and the numeric rules apply:
  // brackets around -4 and 0 for an empty value.
  auto p = TGClass_MacroParameter::CreateRoot();
  p->SetRecordValueFromString(QStringLiteral("-4"));
  p->FormatValue();
  EXPECT_EQ(p->FinalValue(), QStringLiteral("(-4)"));
  p->SetRecordValueFromString(QString());
  EXPECT_EQ(p->ParameterState(), mpast_EmptyValue);
  p->FormatValue();
  EXPECT_EQ(p->FinalValue(), QStringLiteral("0"));
}

TEST_F(Macros, DetectionLimitsOfAParameterList) {
  TGClass_Macro* m = Add("$A$+$B$+$C$");
  TGClass_MacroParameters* ps = m->MacroParameters();
  // Two detection limits and an empty value: the empty one does not count against
  // HasOnlyDetectionLimits, though HasParametersState still finds it.
  const char* values[] = {"-0.5", "-2", ""};
  for (int i = 0; i < 3; ++i) {
    TGClass_MacroParameter* p = ps->MacroParameter(i);
    p->SetParameterType(mpaty_DataType);
    SetDef(p, quardft_Double, false);
    p->SetRecordValueFromString(QString::fromLatin1(values[i]));
  }
  m->FormatValues();
  EXPECT_TRUE(ps->HasOnlyDetectionLimits());
  // Minimum and maximum are taken over the signed numbers, so the limit 2 is the minimum as -2 and
  // the limit 0.5 the maximum as -0.5.
  EXPECT_DOUBLE_EQ(ps->GetMinBelowDetectionValue(), -2);
  EXPECT_DOUBLE_EQ(ps->GetMaxBelowDetectionValue(), -0.5);
  EXPECT_TRUE(ps->HasParametersState(mpast_EmptyValue));
  // A value above the limit ends "only detection limits".
  ps->MacroParameter(2)->SetRecordValueFromString(QStringLiteral("4"));
  m->FormatValues();
  EXPECT_FALSE(ps->HasOnlyDetectionLimits());
  // A below-limit value computed with B counts neither as a limit nor in the sums.
  TGClass_Macro* b = Add("$A@B(0.5)$");
  TGClass_MacroParameter* p = b->MacroParameters()->MacroParameter(0);
  p->SetParameterType(mpaty_DataType);
  SetDef(p, quardft_Double, false);
  p->SetRecordValueFromString(QStringLiteral("-2"));
  b->FormatValues();
  EXPECT_FALSE(b->MacroParameters()->HasOnlyDetectionLimits());
  EXPECT_DOUBLE_EQ(b->MacroParameters()->GetMinBelowDetectionValue(), 0);
  EXPECT_DOUBLE_EQ(b->MacroParameters()->GetMaxBelowDetectionValue(), 0);
}

TEST_F(Macros, AConditionIsBuiltOverFieldsOfItsOwnRecord) {
  TGClass_Macro* m = Add("$A$>1 AND $COUNT>B$<2 AND $A$<9", mpmact_Condition);
  TGClass_MacroParameters* ps = m->MacroParameters();
  ASSERT_EQ(ps->Count(), 2);
  SetDef(ps->MacroParameter(0), quardft_Double);
  ps->MacroParameter(0)->SetRecordValueFromString(QStringLiteral("1.5"));
  SetDef(ps->MacroParameter(1), quardft_Text);
  // The count overrides the field type: B is a text field, but its selection field becomes an
  // integer, since a number of records is compared with 2.
  ps->MacroParameter(1)->SetStatisticType(mpstat_Count);
  ps->MacroParameter(1)->SetRecordValueFromString(QStringLiteral("3"));
  m->FormatValues();
  m->BuildFinalMacro();
  // The values do not go into the condition text. A parameter becomes a field named FLD, its
  // index, # and its name; the text refers to that field, and the values 1.5 and 3 go to the
  // selection record at the same index. Both places of A refer to FLD0#A, because A is one
  // parameter.
  EXPECT_EQ(m->FinalMacro(), QStringLiteral("$FLD0#A$>1 AND $FLD1#COUNT>B$<2 AND $FLD0#A$<9"));
  TGClass_FieldDefs* defs = m->SelectionFieldDefs();
  ASSERT_EQ(defs->Count(), 2);
  EXPECT_EQ(defs->Field(0)->Field_Name(), QStringLiteral("FLD0#A"));
  EXPECT_EQ(defs->Field(0)->FieldType(), quardft_Double);
  EXPECT_EQ(defs->Field(1)->Field_Name(), QStringLiteral("FLD1#COUNT>B"));
  EXPECT_EQ(defs->Field(1)->FieldType(), quardft_Int);
  EXPECT_EQ(m->SelectionRecord()->GetValue(0), QStringLiteral("1.5"));
  EXPECT_EQ(m->SelectionRecord()->GetValue(1), QStringLiteral("3"));
  // A second build starts from an empty record and field list.
  m->BuildFinalMacro();
  EXPECT_EQ(defs->Count(), 2);
}

TEST_F(Macros, CalculationTexts) {
  // The leading §T> does not appear in the calculation text. The comma in 1,5 stays, because a
  // text value is taken over as written.
  TGClass_Macro* t = Add("§T>$A$ m", mpmact_Text);
  TGClass_MacroParameter* p = t->MacroParameters()->MacroParameter(0);
  SetDef(p, quardft_Text);
  p->SetParameterType(mpaty_RecordStructure);
  p->SetRecordValueFromString(QStringLiteral("1,5"));
  t->FormatValues();
  t->BuildFinalMacro();
  EXPECT_EQ(t->CalculationMacro(), QStringLiteral("1,5 m"));
  TGClass_Macro* n = Add("ROUND($A$,2)");
  n->BuildFinalMacro();
  EXPECT_EQ(n->CalculationMacro(), QStringLiteral("ROUND(.2)"));  // unformatted: the value is empty
  // Until now the value was empty and left nothing in its place. Formatting turns the unfilled
  // parameter into 0, as in the table of ValuesAsTheyEnterTheirMacro.
  n->FormatValues();
  n->BuildFinalMacro();
  EXPECT_EQ(n->CalculationMacro(), QStringLiteral("ROUND(0.2)"));
}

TEST_F(Macros, StatisticOperators) {
  // Operator names are read in any letter case. MEDIAN is not among them, and an unknown name
  // leaves the type as it was.
  const struct Case {
    const char* Text;
    TMacroStatisticType Type;
  } cases[] = {{"MIN", mpstat_Min},     {"max", mpstat_Max},        {"Sum", mpstat_Sum},
               {"COUNT", mpstat_Count}, {"MEAN", mpstat_Mean},      {"stddev", mpstat_StdDev},
               {"VARIANCE", mpstat_Variance}, {"VarianceCoeff", mpstat_VarianceCoeff}, {"MEDIAN", mpstat_Sum}};
  auto p = TGClass_MacroParameter::CreateRoot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    // One parameter serves all cases and still holds VarianceCoeff from the case before. Sum is
    // set first, so finding Sum afterwards proves that MEDIAN changed nothing.
    if (QByteArray(c.Text) == "MEDIAN") p->SetStatisticType(mpstat_Sum);
    p->DetectStatisticType(QString::fromLatin1(c.Text));
    EXPECT_EQ(p->StatisticType(), c.Type);
  }
}

TEST_F(Macros, TheMacroList) {
  EXPECT_EQ(List->CheckAddMacro(QString(), mpmact_Numeric), nullptr);
  TGClass_Macro* a = Add("$A$+1");
  // The text alone is the key: this call asks for a text macro but gets the numeric one back with
  // its type unchanged.
  EXPECT_EQ(List->CheckAddMacro(QStringLiteral("$A$+1"), mpmact_Text), a);
  EXPECT_EQ(a->MacroType(), mpmact_Numeric);
  // Macro texts are compared with their letter case, parameter names without: $a$+1 is not found
  // here, while c finds the parameter C below.
  EXPECT_EQ(List->FindMacro(QStringLiteral("$a$+1")), nullptr);
  TGClass_Macro* b = Add("$B$", mpmact_Text);
  SetDef(b->MacroParameters()->MacroParameter(0), quardft_Text);
  TGClass_Macro* c = Add("$C$*2");
  SetDef(c->MacroParameters()->MacroParameter(0), quardft_Double);
  EXPECT_TRUE(List->HasMacroParameter(QStringLiteral("c")));
  EXPECT_FALSE(List->HasMacroParameter(QStringLiteral("D")));

  // The parsed state of one reference reaches every macro that holds the parameter.
  auto parsed = TGClass_MacroParameter::CreateRoot();
  // The lower-case b reaches the parameter of $B$. The macro $A$+1 does not hold this parameter
  // and keeps its index -1.
  parsed->SetParameter(QStringLiteral("b"));
  parsed->SetParameterState(mpast_ParameterMissing);
  parsed->SetParameterType(mpaty_RecordStructure);
  parsed->SetParameterIndex(4);
  parsed->ParameterDef()->SetFieldTypeType(quardft_Text);
  List->SetParsingInfo(parsed.get());
  EXPECT_EQ(b->MacroParameters()->MacroParameter(0)->ParameterIndex(), 4);
  EXPECT_EQ(a->MacroParameters()->MacroParameter(0)->ParameterIndex(), -1);
  // The same object is used again, so C also gets the missing state that was set for B.
  parsed->SetParameter(QStringLiteral("C"));
  parsed->ParameterDef()->SetFieldTypeType(quardft_Double);
  List->SetParsingInfo(parsed.get());
  EXPECT_EQ(c->MacroParameters()->MacroParameter(0)->ParameterState(), mpast_ParameterMissing);

  // References that no macro holds any longer are freed.
  auto refs = TGClass_MacroParameters::CreateRoot();
  refs->AddMacroParameter()->SetParameter(QStringLiteral("A"));
  refs->AddMacroParameter()->SetParameter(QStringLiteral("Z"));
  List->RemoveUselessParameterReferences(refs.get());
  ASSERT_EQ(refs->Count(), 1);
  EXPECT_EQ(refs->MacroParameter(0)->Parameter(), QStringLiteral("A"));

  // The text macro over a text field stays; the numeric one goes.
  List->RemoveMacrosByState(mpast_ParameterMissing, true);
  EXPECT_EQ(List->Count(), 2);
  EXPECT_NE(List->FindMacro(QStringLiteral("$B$")), nullptr);
  EXPECT_EQ(List->FindMacro(QStringLiteral("$C$*2")), nullptr);
  // $B$ got this type from the parsed reference and is removed by it; $A$+1 was given none.
  List->RemoveMacrosByType(mpaty_RecordStructure);
  EXPECT_EQ(List->Count(), 1);
  EXPECT_EQ(List->MacroAt(0), a);
}

TEST_F(Macros, ParametersRemovedByStateKeepTextFieldsWhenAsked) {
  TGClass_Macro* m = Add("$A$+$B$+$C$");
  TGClass_MacroParameters* ps = m->MacroParameters();
  SetDef(ps->MacroParameter(0), quardft_Text);
  SetDef(ps->MacroParameter(1), quardft_Double);
  // Marks all three, then the next line takes C out again, which leaves A as a missing text field
  // and B as a missing number.
  for (int i = 0; i < 3; ++i) ps->MacroParameter(i)->SetParameterState(mpast_ParameterMissing);
  ps->MacroParameter(2)->SetParameterState(mpast_RecordValue);
  ps->MacroParameter(2)->SetParameterFormat(mpfmt_CalcMean);
  EXPECT_TRUE(ps->HasTextParameter());
  EXPECT_TRUE(List->HasMacroParametersFormat(mpfmt_CalcMean));
  // The true spares the text field A, so B alone goes; the later call with false removes A as
  // well. C stays both times because its state is a record value.
  ps->RemoveParametersByState(mpast_ParameterMissing, true);
  ASSERT_EQ(ps->Count(), 2);
  EXPECT_EQ(ps->MacroParameter(0)->Parameter(), QStringLiteral("A"));
  ps->RemoveParametersByState(mpast_ParameterMissing, false);
  ASSERT_EQ(ps->Count(), 1);
  EXPECT_EQ(ps->MacroParameter(0)->Parameter(), QStringLiteral("C"));
}
