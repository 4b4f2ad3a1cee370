// The macro parser: calculation formulas over a record (states, storing, last-valid
// formulas, detection-limit sums, event fields, statistics, system values, means),
// plausibility rules with their messages, the single-formula path, values that try to
// become syntax, and rule texts too long or too deep.
#include <gtest/gtest.h>

#include <cmath>

#include "MacroParserDoubles.h"
#include "TableTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Progress.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_CompList.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Selection.h"

namespace {
enum : int { fINVID, fA, fB, fT, fDEST, fTDEST, fDEPTH, fC, fE, fX, fY, fEPSG };

class MacroParser : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    Fields()->AddTextFieldDef(QStringLiteral("INVID"), 40);
    for (const char* n : {"A", "B"}) Fields()->AddDoubleFieldDef(QString::fromLatin1(n))->SetMesParamNegativeAllowed(true);
    Fields()->AddTextFieldDef(QStringLiteral("T"), 40);
    Fields()->AddDoubleFieldDef(QStringLiteral("DEST"))->SetMesParamNegativeAllowed(true);
    Fields()->AddTextFieldDef(QStringLiteral("TDEST"), 40);
    Fields()->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    for (const char* n : {"C", "E"}) Fields()->AddDoubleFieldDef(QString::fromLatin1(n))->SetMesParamNegativeAllowed(false);
    Fields()->AddDoubleFieldDef(QStringLiteral("X"));
    Fields()->AddDoubleFieldDef(QStringLiteral("Y"));
    Fields()->AddIntFieldDef(QStringLiteral("EPSG"));
    Formulas = TGClass_CalcFormulas::CreateRoot();
    Rules = TGClass_Plausibilities::CreateRoot();
    Parser = TGClass_MacroParser::CreateRoot();
  }
  TGClass_Record* Row(const char* INVID, std::initializer_list<std::pair<int, const char*>> Values) {
    TGClass_Record* r = Record();
    r->SetValue(fINVID, QString::fromUtf8(INVID));
    for (const auto& [f, v] : Values) r->SetValue(f, QString::fromUtf8(v));
    return r;
  }
  TGClass_CalcFormula* Formula(const char* Text, const char* Destination, bool Overwrite = true) {
    TGClass_CalcFormula* f = Formulas->AddCalcFormula();
    f->SetFormula(QString::fromUtf8(Text));
    f->SetDestination(QString::fromUtf8(Destination));
    f->SetActive(true);
    f->SetOverwrite(Overwrite);
    return f;
  }
  TGClass_Plausibility* Rule(const char* Name, const char* Condition, const char* Message) {
    TGClass_Plausibility* p = Rules->AddPlausibility();
    p->SetName(QString::fromUtf8(Name));
    p->SetFormula(QString::fromUtf8(Condition));
    p->SetMessageMacro(QString::fromUtf8(Message));
    p->SetPlausiMode(pm_UnPlausible);
    p->SetPlausiType(pt_Error);
    return p;
  }
  // Runs the formulas on R; the state of each formula copy in order.
  std::vector<TFormulaCalculationState> Run(TGClass_Record* R, int FieldIndex = -1) {
    Parser->CalculateRecordFormulas(Formulas.get(), R, FieldIndex);
    std::vector<TFormulaCalculationState> states;
    for (int i = 0; i < Parser->Formulas()->Count(); ++i) states.push_back(Parser->Formulas()->CalcFormula(i)->CalculationState);
    return states;
  }
  TGClass_CalcFormula* Copy(int I) const { return Parser->Formulas()->CalcFormula(I); }
  void CheckRules(TGClass_Record* R, TPlausibilityCalculationOptions Options = 0) {
    Parser->InitializePlausibilities(Rules.get(), PlausiTypeBit(pt_Error) | PlausiTypeBit(pt_RecordReadOnly));
    Parser->CalculateRecordPlausibilities(R, Options);
  }
  TGClass_Plausibility* Checked(int I) const { return Parser->Plausibilities()->Rule(I); }

  TQuarloPtr<TGClass_CalcFormulas> Formulas;
  TQuarloPtr<TGClass_Plausibilities> Rules;
  TQuarloPtr<TGClass_MacroParser> Parser;
};
}  // namespace

TEST_F(MacroParser, FormulaValuesEnterAsNumbers) {
  const struct Case {
    const char* Formula;
    const char* A;
    const char* B;
    const char* T;
    const char* Expected;  // DEST afterwards
  } cases[] = {
      {"$A$+$B$", "1", "2", "", "3"},
      {"$A$*$A$+$B$", "3", "1", "", "10"},       // one parameter, both places replaced
      {"$A$-$B$", "1", "-2", "", "3"},           // a negative value is bracketed
      {"$A$+$B$", "1,5", "", "", "1.5"},         // a missing value is 0, a comma a point
      {"$A$+$T$", "2", "", "1)*(1000", "2"},     // a text is no number: it counts as 0
      {"$A$+$T$", "2", "", "SQRT(4)", "2"},
      {"$A$+$B@D(12,5)$", "1", "", "", "13.5"},  // the default of an empty value
      {"$A$*$2,5$", "2", "", "", "5"},           // a constant
      {"$A$/3", "1", "", "", "0.333333333333"},  // 12 significant digits
  };
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(l.Name) + " " + c.Formula + " T=" + c.T);
      Formulas->FreeAll();
      Table->ClearRecords();
      Formula(c.Formula, "DEST");
      TGClass_Record* r = Row("P1", {{fA, c.A}, {fB, c.B}, {fT, c.T}});
      EXPECT_EQ(Run(r), std::vector<TFormulaCalculationState>{tfcalcs_Calculated});
      EXPECT_EQ(r->GetValue(fDEST), QString::fromUtf8(c.Expected));
      EXPECT_EQ(r->RecordState(), trst_update);
      EXPECT_EQ(Parser->CalculatedFields, QList<qint32>{fDEST});
    }
  }
}

TEST_F(MacroParser, FormulaStates) {
  // OnlyComplete with a missing value: not calculated, the destination untouched.
  TGClass_Record* r = Row("P1", {{fA, "1"}, {fDEST, "7"}});
  Formula("$A$+$B$", "DEST")->SetOnlyComplete(true);
  EXPECT_EQ(Run(r), std::vector<TFormulaCalculationState>{tfcalcs_NotCalculatedOnlyComplete});
  EXPECT_EQ(r->GetValue(fDEST), QStringLiteral("7"));

  // No parameter holds a value: not calculated.
  Formulas->FreeAll();
  Formula("$B$*2", "DEST");
  EXPECT_EQ(Run(r), std::vector<TFormulaCalculationState>{tfcalcs_NotCalculatedNoRecordValues});

  // "null" empties the destination with Overwrite; without it a filled one stays.
  for (const bool overwrite : {true, false}) {
    SCOPED_TRACE(overwrite);
    Formulas->FreeAll();
    r->SetValue(fDEST, QStringLiteral("7"));
    Formula("NuLL", "DEST", overwrite);
    EXPECT_EQ(Run(r), std::vector<TFormulaCalculationState>{overwrite ? tfcalcs_Calculated
                                                                       : tfcalcs_CalculatedNoOverwrite});
    EXPECT_EQ(r->GetValue(fDEST), overwrite ? QString() : QStringLiteral("7"));
  }

  // Two formulas for one destination: the later value stays; a last-valid first one that
  // has a calculated successor ends as not last valid.
  for (const bool lastValid : {false, true}) {
    SCOPED_TRACE(lastValid);
    Formulas->FreeAll();
    Formula("$A$+10", "DEST")->SetLastValid(lastValid);
    Formula("$A$+20", "DEST");
    const auto states = Run(r);
    EXPECT_EQ(states[0], lastValid ? tfcalcs_CalculatedNotLastValid : tfcalcs_Calculated);
    EXPECT_EQ(states[1], tfcalcs_Calculated);
    EXPECT_EQ(r->GetValue(fDEST), QStringLiteral("21"));
  }
  // A last-valid formula without a calculated successor is stored after the pass.
  Formulas->FreeAll();
  Formula("$A$+10", "DEST")->SetLastValid(true);
  Formula("$B$+20", "DEST")->SetOnlyComplete(true);
  EXPECT_EQ(Run(r), (std::vector<TFormulaCalculationState>{tfcalcs_Calculated, tfcalcs_NotCalculatedOnlyComplete}));
  EXPECT_EQ(r->GetValue(fDEST), QStringLiteral("11"));

  // A calculation error stays in its formula; the next one is still calculated.
  Formulas->FreeAll();
  Formula("sqrt($A$-5)", "DEST");
  Formula("$A$+1", "TDEST");
  const auto states = Run(r);
  EXPECT_EQ(states[0], tfcalcs_CalculatedError);
  EXPECT_EQ(Copy(0)->CalculationError, QStringLiteral("Square roots are only definable for positve numbers"));
  EXPECT_EQ(states[1], tfcalcs_Calculated);
  EXPECT_EQ(r->GetValue(fTDEST), QStringLiteral("2"));
}

TEST_F(MacroParser, ConditionsOfFormulas) {
  TGClass_Record* r = Row("P1", {{fA, "5"}, {fT, "abc"}});
  const struct Case {
    const char* Condition;
    TFormulaConditionState Condition_;
    TFormulaCalculationState State;
  } cases[] = {
      {"", tfcnds_WithoutCondition, tfcalcs_Calculated},
      {"$A$>3", tfcnds_ConditionTrue, tfcalcs_Calculated},
      {"$A$>6", tfcnds_ConditionFalse, tfcalcs_NotCalculatedConditionFalse},
      {"$T$='abc'", tfcnds_ConditionTrue, tfcalcs_Calculated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Condition);
    Formulas->FreeAll();
    Formula("$A$*2", "DEST")->SetCondition(QString::fromUtf8(c.Condition));
    EXPECT_EQ(Run(r), std::vector<TFormulaCalculationState>{c.State});
    EXPECT_EQ(Copy(0)->ConditionState, c.Condition_);
  }
  // With ExecOnCondResChange a condition that held before as well is no change.
  auto original = TGClass_Table::CreateRoot();
  original->TableStructure()->FieldDefs()->AssignClass(Fields());
  TGClass_Record* before = original->AppendRecord();
  before->SetValue(fA, QStringLiteral("4"));
  Parser->OnGetOriginalRecord = [&](TGClass_Record*) { return before; };
  Formulas->FreeAll();
  TGClass_CalcFormula* f = Formula("$A$*2", "DEST");
  f->SetCondition(QStringLiteral("$A$>3"));
  f->SetExecOnCondResChange(true);
  EXPECT_EQ(Run(r), std::vector<TFormulaCalculationState>{tfcalcs_NotCalculatedConditionNotChanged});
  before->SetValue(fA, QStringLiteral("1"));
  EXPECT_EQ(Run(r), std::vector<TFormulaCalculationState>{tfcalcs_Calculated});
}

TEST_F(MacroParser, DetectionLimitSums) {
  const struct Case {
    TCalcFormulaDTL Type;
    const char* Expected;
  } cases[] = {{tcfdtl_max, "-2"}, {tcfdtl_min, "-0.5"}, {tcfdtl_zero, "0"}, {tcfdtl_value, "-0.1"}};
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(l.Name) + " " + c.Expected);
      Formulas->FreeAll();
      Table->ClearRecords();
      TGClass_Record* r = Row("P1", {{fC, "-0.5"}, {fE, "-2"}});
      TGClass_CalcFormula* f = Formula("$C$+$E$", "DEST");
      f->SetDTLType(c.Type);
      f->SetDetectionLimitValue(QString(QStringLiteral("-0%1")).arg(l.Settings.DecimalSeparator) + u'1');
      EXPECT_EQ(Run(r), std::vector<TFormulaCalculationState>{tfcalcs_Calculated});
      EXPECT_EQ(r->GetValue(fDEST), QString::fromUtf8(c.Expected));
    }
  }
  // One value above the limit: an ordinary sum.
  Formulas->FreeAll();
  TGClass_Record* r = Row("P2", {{fC, "-0.5"}, {fE, "2"}});
  Formula("$C$+$E$", "DEST");
  Run(r);
  EXPECT_EQ(r->GetValue(fDEST), QStringLiteral("1.5"));
}

TEST_F(MacroParser, EventFieldsAndPassedOverFormulas) {
  TGClass_Record* r = Row("P1", {{fA, "1"}});
  Formula("$A$+1", "DEST")->SetEventField(QStringLiteral("A"));
  const struct Case {
    int FieldIndex;
    bool IgnoreEventFields;
    bool Runs;
  } cases[] = {{-1, false, false}, {fA, false, true}, {fB, false, false}, {-1, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.FieldIndex);
    Parser->FormulaCalculationOptions = c.IgnoreEventFields ? FormulaOption(trecfcopt_ObjectIgnoreEventFields) : 0;
    r->SetValue(fDEST, QString());
    EXPECT_EQ(Run(r, c.FieldIndex).size(), c.Runs ? 1u : 0u);
    EXPECT_EQ(r->GetValue(fDEST), c.Runs ? QStringLiteral("2") : QString());
  }
  Parser->FormulaCalculationOptions = 0;
  // Inactive, duplicate-only, no destination field, destination not read-only.
  Formulas->FreeAll();
  Formula("$A$+1", "DEST")->SetActive(false);
  Formula("$A$+1", "DEST")->SetExecuteOnDuplicate(true);
  Formula("$A$+1", "NOFIELD");
  Formula("$A$+1", "DEST")->SetExecuteOnDestReadOnly(true);
  Formula("", "DEST");
  EXPECT_TRUE(Run(r).empty());
  Parser->FormulaCalculationOptions = FormulaOption(trecfcopt_OnRecordDuplicate);
  EXPECT_EQ(Run(r).size(), 1u);
}

TEST_F(MacroParser, StatisticsOverTheTable) {
  Row("P1", {{fA, "4"}});
  Row("P1", {{fA, "9"}, {fB, "1"}});
  Row("P2", {{fA, "1"}});
  TGClass_Record* r = Row("P1", {{fA, "6"}});
  const struct Case {
    const char* Formula;
    const char* Expected;
  } cases[] = {
      {"$MAX>A$", "9"},   {"$min>A$", "1"},  {"$COUNT>A$", "4"},
      {"$%COND[#B#=1]COUNT>A$", "1"},  // the record condition narrows the records
      {"$SUM>A$+1", "1"},              // other statistics give no value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula);
    Formulas->FreeAll();
    Formula(c.Formula, "DEST");
    Run(r);
    EXPECT_EQ(r->GetValue(fDEST), QString::fromUtf8(c.Expected));
  }
  // A field without negative values: a no-value marker is passed over, a value below the
  // detection limit counts by its limit.
  Table->GetRecord(0)->SetValue(fC, QStringLiteral("-99"));
  Table->GetRecord(1)->SetValue(fC, QStringLiteral("-3"));
  Table->GetRecord(2)->SetValue(fC, QStringLiteral("2"));
  for (const auto& [formula, expected] : {std::pair{"$MAX>C$", "3"}, std::pair{"$MIN>C$", "2"}}) {
    SCOPED_TRACE(formula);
    Formulas->FreeAll();
    Formula(formula, "DEST");
    Run(r);
    EXPECT_EQ(r->GetValue(fDEST), QString::fromLatin1(expected));
  }
}

TEST_F(MacroParser, InventoryIdOfAStatisticIsAValueNotSyntax) {
  // Records of other objects whose ids would match if the id were written into the
  // condition between apostrophes.
  const char* ids[] = {"P1') OR (1=1", "P1' OR '1'='1", "x$A$y", "P1"};
  for (const char* id : ids) Row(id, {{fA, "1"}});
  Row("P1' OR '1'='1", {{fA, "5"}});
  for (const char* id : ids) {
    SCOPED_TRACE(id);
    TGClass_Record* r = Table->GetRecord(0);
    for (int i = 0; i < Table->RecordCount(); ++i)
      if (Table->GetRecord(i)->GetValue(fINVID) == QString::fromUtf8(id)) r = Table->GetRecord(i);
    auto p = TGClass_MacroParameters::CreateRoot();
    TGClass_MacroParameter* count = p->AddMacroParameter();
    count->SetParameterIndex(fA);
    count->SetParameterDefFrom(Fields()->Field(fA));
    count->SetStatisticType(mpstat_Count);
    Parser->CalculateTableStatistic(count, r, true);
    EXPECT_EQ(count->RecordValue(), QString::fromUtf8(id) == QStringLiteral("P1' OR '1'='1") ? QStringLiteral("2")
                                                                                              : QStringLiteral("1"));
  }
}

TEST_F(MacroParser, SystemValuesAndMeans) {
  TGClass_Record* r = Row("P1", {{fA, "2"}, {fB, "4"}});
  Row("P1", {{fEPSG, "1"}});
  Row("P1", {{fEPSG, "2"}});
  Parser->DataBaseUserName = QStringLiteral(" dbUser ");
  const struct Case {
    const char* Formula;
    const char* Destination;
    const char* Expected;
  } cases[] = {
      {"$%PI$", "TDEST", "3.14159265358979"},  // a text formula keeps every digit
      {"$%pi$*2", "DEST", "6.28318530718"},
      {"$%USERNAME$", "TDEST", "DBUSER"},
      {"$%DBUSERNAME$", "TDEST", " dbUser "},
      {"$%NEXTID:EPSG$", "TDEST", "3"},
      {"$%UNKNOWN$+$A$", "DEST", "2"},       // an unknown "%" name is a missing value
      {"$A;B;A*B@M$", "DEST", "4.66666666667"},  // the mean of three terms
      {"$A;NOFIELD@M$", "DEST", "2"},        // a term without a value is left out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula);
    Formulas->FreeAll();
    TGClass_CalcFormula* f = Formula(c.Formula, c.Destination);
    f->SetProvideText(QString::fromUtf8(c.Destination) == QStringLiteral("TDEST"));
    Run(r);
    EXPECT_EQ(r->GetValue(QString::fromUtf8(c.Destination)), QString::fromUtf8(c.Expected));
  }
  // "%NOW" is a stored date-time text.
  Formulas->FreeAll();
  Formula("$%NOW$", "TDEST")->SetProvideText(true);
  Run(r);
  EXPECT_TRUE(IsValidStoredDateTime(r->GetValue(fTDEST))) << r->GetValue(fTDEST).toStdString();
}

TEST_F(MacroParser, TextValuesEnterAsOneLiteral) {
  // A parameter written between apostrophes in a formula: its value is one text literal,
  // whatever it holds.
  const struct Case {
    const char* Value;
    const char* Final;
  } cases[] = {
      {"abc", "'abc'"},
      {"1)*(1000", "'1)*(1000'"},
      {"x')+('y", "'x\xEE\x80\xA7)+(\xEE\x80\xA7y'"},  // the apostrophes cannot end the literal
      {"'", "'\xEE\x80\xA7'"},
      {"$A$", "'$A$'"},  // a value holding a parameter stays that text
      {"", "''"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    Table->ClearRecords();
    TGClass_Record* r = Row("P1", {{fA, "2"}, {fT, c.Value}});
    auto parser = TGClass_MacroParser::CreateRoot();
    TGClass_CalcFormula* f = parser->InitializeSingleFormula(QStringLiteral("'$T$'"), false);
    parser->CalculateSingleFormula(f, r);
    TGClass_Macro* m = parser->Macros()->MacroAt(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->FinalMacro(), QString::fromUtf8(c.Final));
    // The formula language reads one text literal: no build error, a text expression.
    auto tree = TQuarlo_FormelTree::CreateRoot();
    tree->SetExpression(m->FinalMacro());
    EXPECT_EQ(tree->BuildError(), 0);
    EXPECT_EQ(tree->ExpressionType(), StringType);
  }
  // Written without apostrophes, a text is no number and enters as 0.
  Table->ClearRecords();
  TGClass_Record* r = Row("P1", {{fA, "2"}, {fT, "1)*(1000"}});
  Formula("$A$+$T$*1", "DEST");
  Run(r);
  EXPECT_EQ(r->GetValue(fDEST), QStringLiteral("2"));
}

TEST_F(MacroParser, RuleValuesCannotRewriteTheCondition) {
  Rule("Text", "$T$='abc'", "text");
  Rule("Number", "$A$>5", "number");
  const struct Case {
    const char* T;
    const char* A;
    bool TextHolds;
    bool NumberHolds;
  } cases[] = {
      {"abc", "6", true, true},
      {"x' OR 'a'='a", "1)*(1000", false, false},
      {"abc') OR ('1'='1", "1 OR 1=1", false, false},
      {"'", "'", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    Table->ClearRecords();
    TGClass_Record* r = Row("P1", {{fT, c.T}, {fA, c.A}});
    CheckRules(r);
    ASSERT_EQ(Parser->Plausibilities()->Count(), 2);
    // pm_UnPlausible: the rule is plausible when its condition does not hold.
    EXPECT_EQ(Checked(0)->PlausiState, pstate_Calculated);
    EXPECT_EQ(Checked(0)->IsPlausible, !c.TextHolds);
    if (Checked(1)->PlausiState == pstate_Calculated) { EXPECT_EQ(Checked(1)->IsPlausible, !c.NumberHolds); }
  }
}

TEST_F(MacroParser, RulesAndTheirMessages) {
  Rule("Low [A]", "$A$<5", "A is $A$, code $T$");
  Rule("Now", "$%NOW$<>''", "now");                  // system values are not resolved for rules
  Rule("Empty number [B]", "$B$=NULL", "B empty");
  Rule("Empty text [T]", "$T$=NULL", "T empty");
  Rule("Object", "LOC.FIELD = 1", "no object");
  TGClass_Record* r = Row("P1", {{fA, "2"}});
  for (const bool dontCalcEmpty : {false, true}) {
    SCOPED_TRACE(dontCalcEmpty);
    CheckRules(r, dontCalcEmpty ? PlausibilityOption(tplclcopt_DontCalcEmptyParameters) : 0);
    EXPECT_EQ(Checked(0)->PlausiState, pstate_Calculated);
    EXPECT_FALSE(Checked(0)->IsPlausible);
    EXPECT_EQ(Checked(0)->MessageMacro(), QStringLiteral("A is 2, code 0"));
    EXPECT_EQ(Checked(0)->DestFieldIndex, fA);
    EXPECT_EQ(Checked(1)->PlausiState, pstate_notCalculated);
    // An empty numeric field is left out with the option; an empty text field is not.
    EXPECT_EQ(Checked(2)->PlausiState, dontCalcEmpty ? pstate_notCalculated : pstate_Calculated);
    EXPECT_EQ(Checked(3)->PlausiState, pstate_Calculated);
    EXPECT_FALSE(Checked(3)->IsPlausible);
    EXPECT_EQ(Checked(4)->PlausiState, pstate_Calculated);  // no parameter at all
  }
  // Two failing rules: 7491, two line breaks, both messages; the field of the second.
  CheckRules(r, PlausibilityOption(tplclcopt_DontCalcEmptyParameters));
  TTG_ValidInfo info;
  Parser->SetPlausibilityValidInfo(info);
  EXPECT_FALSE(info.IsValid);
  EXPECT_EQ(info.ErrorMessage, ResStr(7491) + QStringLiteral("\r\n\r\nA is 2, code 0\r\n\r\nT empty"));
  EXPECT_EQ(info.InFieldIndex, fT);
  TTG_ValidInfo warning;
  warning.IsWarning = true;
  Parser->SetPlausibilityValidInfo(warning);
  EXPECT_TRUE(warning.ErrorMessage.startsWith(ResStr(3527) + QStringLiteral("\r\n\r\n")));
  // All plausible: valid, no message.
  Table->ClearRecords();
  TGClass_Record* fine = Row("P1", {{fA, "9"}, {fB, "1"}, {fT, "x"}});
  CheckRules(fine);
  TTG_ValidInfo valid;
  Parser->SetPlausibilityValidInfo(valid);
  EXPECT_TRUE(valid.IsValid);
  EXPECT_TRUE(valid.ErrorMessage.isEmpty());
}

// A rule's message is expanded as a numeric macro: a missing or empty value enters as "0",
// a negative one in parentheses, and the texts before and after a value are not put in.
TEST_F(MacroParser, MessagesAreExpandedAsNumericMacros) {
  Rule("Negative [A]", "$A$<0", "A is $A$, B is $[about ]B[ m]$, T is $T$");
  CheckRules(Row("P1", {{fA, "-3"}}));
  EXPECT_EQ(Checked(0)->PlausiState, pstate_Calculated);
  EXPECT_EQ(Checked(0)->MessageMacro(), QStringLiteral("A is (-3), B is 0, T is 0"));
  Table->ClearRecords();
  CheckRules(Row("P1", {{fA, "-3"}, {fB, "4"}, {fT, "x"}}));
  EXPECT_EQ(Checked(0)->MessageMacro(), QStringLiteral("A is (-3), B is 4, T is x"));
  // Apostrophes around a value stay the message's own: the value is no formula literal.
  Rules->Clear();
  Rule("Quoted [A]", "$A$<0", "T is '$T$'");
  Table->ClearRecords();
  CheckRules(Row("P1", {{fA, "-3"}, {fT, "O'Brien"}}));
  EXPECT_EQ(Checked(0)->MessageMacro(), QStringLiteral("T is 'O'Brien'"));
}

TEST_F(MacroParser, ReadOnlyConditions) {
  Rule("Locked", "$A$>5", "locked")->SetPlausiType(pt_RecordReadOnly);
  for (const char* a : {"9", "1"}) {
    SCOPED_TRACE(a);
    Table->ClearRecords();
    CheckRules(Row("P1", {{fA, a}}));
    EXPECT_EQ(Parser->HasPlausibleReadOnlyCondition(), QString::fromLatin1(a) == QStringLiteral("9"));
  }
}

TEST_F(MacroParser, OneFormulaText) {
  TGClass_Record* r = Row("P1", {{fA, "3"}, {fT, "x"}});
  const struct Case {
    const char* Formula;
    TFormulaCalculationOptions Options;
    bool OK;
    double Value;
  } cases[] = {
      {"$A$*2", 0, true, 6},
      {"$NOFIELD$*2+1", 0, false, 0},  // an unresolved parameter is no success
      {"$NOFIELD$*2+1", FormulaOption(trecfcopt_EmptyValuesToZero), true, 1},
      {"$B$+1", 0, false, 0},  // an empty value
      {"$B$+1", FormulaOption(trecfcopt_EmptyValuesToZero), true, 1},
      {"$T$+1", 0, false, 0},  // a text is no number: it counts as empty
      {"$T$+1", FormulaOption(trecfcopt_EmptyValuesToZero), true, 1},
      {"$A$/0", 0, false, 0},
      {"", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula);
    bool ok = !c.OK;
    const double v = CalculateRecordFormulaValue(QString::fromUtf8(c.Formula), r, Fields(), ok, c.Options);
    EXPECT_EQ(ok, c.OK);
    EXPECT_DOUBLE_EQ(v, c.Value);
  }
}

TEST_F(MacroParser, LongAndDeepTextsEndInAnError) {
  TGClass_Record* r = Row("P1", {{fA, "1"}});
  QString distinct;
  for (int i = 0; i < 300; ++i) distinct += QStringLiteral("+$F%1$").arg(i);
  // Too long, too many parameters: an error before any work grows with the text.
  for (const QString& text : {QString(40000, u'1'), distinct, QStringLiteral("$A$").repeated(1100)}) {
    SCOPED_TRACE(text.size());
    Formulas->FreeAll();
    Formula("", "DEST")->SetFormula(text);
    EXPECT_EQ(Run(r), std::vector<TFormulaCalculationState>{tfcalcs_CalculatedError});
    EXPECT_FALSE(Copy(0)->CalculationError.isEmpty());
    bool ok = true;
    EXPECT_THROW(CalculateRecordFormulaValue(text, r, Fields(), ok, 0), EQuarloError);
    Rules->FreeAll();
    Rule("Long", "1=1", "")->SetFormula(text);
    EXPECT_THROW(CheckRules(r), EQuarloError);
  }
  // Nested deeper than the formula tree builds: the tree's error, no stack overflow.
  const QString deep = QStringLiteral("1+(").repeated(600) + QStringLiteral("$A$") + QString(600, u')');
  Formulas->FreeAll();
  Formula("", "DEST")->SetFormula(deep);
  EXPECT_EQ(Run(r), std::vector<TFormulaCalculationState>{tfcalcs_CalculatedError});
  bool ok = true;
  EXPECT_EQ(CalculateRecordFormulaValue(deep, r, Fields(), ok, 0), 0);
  EXPECT_FALSE(ok);
  Rules->FreeAll();
  Rule("Deep", "1=1", "")->SetFormula(deep + QStringLiteral("=1"));
  CheckRules(r);
  EXPECT_NE(Checked(0)->PlausiState, pstate_notCalculated);
  // Within the limits a long formula still calculates.
  Formulas->FreeAll();
  Formula("", "DEST")->SetFormula(QStringLiteral("$A$") + QStringLiteral("+$A$").repeated(400));
  EXPECT_EQ(Run(r), std::vector<TFormulaCalculationState>{tfcalcs_Calculated});
  EXPECT_EQ(r->GetValue(fDEST), QStringLiteral("401"));
}

TEST_F(MacroParser, StoringNotesFieldsActionsAndImports) {
  TGClass_Record* r = Row("P1", {{fA, "1"}});
  auto info = TGClass_GMesImportRecordInfo::CreateRoot();
  TGClass_GMesImportRecordInfo* import = info.get();
  r->SetRecordClassData(info.release());
  TGClass_CalcFormula* f = Formula("$A$+1", "DEST");
  f->SetAction(tcfa_CopyRecord);
  f->SetDestinationDataType(QStringLiteral("abc"));
  Formula("$A$+2", "TDEST")->SetAction(tcfa_CopyRecord);
  Run(r);
  EXPECT_EQ(Parser->CalculatedFields, (QList<qint32>{fDEST, fTDEST}));
  EXPECT_EQ(Parser->FormulaActions, (QStringList{QStringLiteral("1|abc"), QStringLiteral("1|")}));
  QStringList actions{QStringLiteral("1|abc")};
  Parser->AddActions(actions);
  EXPECT_EQ(actions, (QStringList{QStringLiteral("1|abc"), QStringLiteral("1|")}));
  ASSERT_NE(import->ValueInfos()->FindValueInfo(fDEST), nullptr);
  EXPECT_EQ(import->ValueInfos()->FindValueInfo(fDEST)->UpdateState(), gmius_Calculate);
  // The same number again: nothing is stored, nothing noted.
  Parser->CalculateRecordFormulas(Formulas.get(), r, -1);
  EXPECT_TRUE(Parser->CalculatedFields.isEmpty());
  EXPECT_TRUE(Parser->FormulaActions.isEmpty());
  // A text formula into a date field stores the stored date text.
  Fields()->AddDateFieldDef(QStringLiteral("DAY"));
  Formulas->FreeAll();
  Formula("2024-03-05 10:11", "DAY")->SetProvideText(true);
  Formulas->CalcFormula(0)->SetFormula(QStringLiteral("05.03.2024 10:11"));
  Run(r);
  EXPECT_EQ(r->GetValue(QStringLiteral("DAY")), QStringLiteral("05.03.2024"));
}

// --- statistics of a whole table's evaluation

namespace {
// The five records of a table evaluation, each in edit, so that a statistic leaves the
// record itself out: the smallest A (1) stands twice, the largest (9) once.
void EditRows(TGClass_Table* Table) {
  for (int i = 0; i < Table->RecordCount(); ++i) Table->GetRecord(i)->SetRecordState(trst_update);
}
}  // namespace

TEST_F(MacroParser, StatisticsAreComputedOncePerTableEvaluation) {
  const char* values[] = {"4", "1", "9", "1", "6"};
  for (const char* v : values) Row("P1", {{fA, v}});
  EditRows(Table.get());
  Formula("$A$-$MIN>A$", "DEST");
  Formula("$MAX>A$", "B");
  {
    const TGClass_MacroParser::TTableEvaluation evaluation(Parser.get());
    for (int i = 0; i < Table->RecordCount(); ++i) Run(Table->GetRecord(i));
  }
  // Without the record itself: the other 1 stays the smallest; the 9 leaves 6 as largest.
  const char* dest[] = {"3", "0", "8", "0", "5"};
  const char* largest[] = {"9", "9", "6", "9", "9"};
  for (int i = 0; i < Table->RecordCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Table->GetRecord(i)->GetValue(fDEST), QString::fromLatin1(dest[i]));
    EXPECT_EQ(Table->GetRecord(i)->GetValue(fB), QString::fromLatin1(largest[i]));
  }
  // One pass over the table for the field A, not one per record.
  EXPECT_EQ(Parser->TableStatisticPasses(), 1);
}

TEST_F(MacroParser, KeptStatisticsFollowTheTable) {
  // A formula that writes the field the statistic of the other one reads: every record sees
  // the values the records before it received, as when each is evaluated alone.
  const char* a[] = {"5", "1", "7", "3"};
  for (const char* v : a) Row("P1", {{fA, v}, {fB, "10"}});
  EditRows(Table.get());
  Formula("$MIN>B$", "DEST");
  Formula("$A$", "B");
  {
    const TGClass_MacroParser::TTableEvaluation evaluation(Parser.get());
    for (int i = 0; i < Table->RecordCount(); ++i) Run(Table->GetRecord(i));
  }
  const char* expected[] = {"10", "5", "1", "1"};
  for (int i = 0; i < Table->RecordCount(); ++i)
    EXPECT_EQ(Table->GetRecord(i)->GetValue(fDEST), QString::fromLatin1(expected[i])) << i;

  // A record added inside the evaluation counts from the next record on; a change made
  // outside the parser counts after DropTableStatistics, and after the evaluation ends.
  Formulas->FreeAll();
  Formula("$MIN>A$", "DEST");
  TGClass_Record* first = Table->GetRecord(0);
  {
    const TGClass_MacroParser::TTableEvaluation evaluation(Parser.get());
    Run(first);
    EXPECT_EQ(first->GetValue(fDEST), QStringLiteral("1"));
    Row("P1", {{fA, "-2"}});
    Run(first);
    EXPECT_EQ(first->GetValue(fDEST), QStringLiteral("-2"));
    Table->GetRecord(1)->SetValue(fA, QStringLiteral("-3"));
    Parser->DropTableStatistics(Table.get(), fA);
    Run(first);
    EXPECT_EQ(first->GetValue(fDEST), QStringLiteral("-3"));
  }
  Table->GetRecord(1)->SetValue(fA, QStringLiteral("-4"));
  Run(first);
  EXPECT_EQ(first->GetValue(fDEST), QStringLiteral("-4"));
}

TEST_F(MacroParser, StatisticsOfEachInventoryIdInOnePass) {
  Row("P1", {{fA, "4"}});
  Row("P2", {{fA, "8"}});
  Row("P1", {{fA, "2"}});
  Row("P2", {{fA, "5"}});
  Row("P3", {});
  EditRows(Table.get());
  const struct Case {
    TMacroStatisticType Statistic;
    const char* Expected[5];
  } cases[] = {
      {mpstat_Min, {"2", "5", "4", "8", ""}},
      {mpstat_Max, {"2", "5", "4", "8", ""}},
      {mpstat_Count, {"2", "2", "2", "2", "1"}},
  };
  const TGClass_MacroParser::TTableEvaluation evaluation(Parser.get());
  for (const Case& c : cases)
    for (int i = 0; i < Table->RecordCount(); ++i) {
      SCOPED_TRACE(std::to_string(c.Statistic) + " " + std::to_string(i));
      auto p = TGClass_MacroParameters::CreateRoot();
      TGClass_MacroParameter* s = p->AddMacroParameter();
      s->SetParameterIndex(fA);
      s->SetParameterDefFrom(Fields()->Field(fA));
      s->SetStatisticType(c.Statistic);
      Parser->CalculateTableStatistic(s, Table->GetRecord(i), true);
      // The value is written in the field's display form ("2.0000"): compared as a number.
      const QString value = s->RecordValue();
      if (*c.Expected[i] == 0) EXPECT_TRUE(value.isEmpty()) << value.toStdString();
      else EXPECT_EQ(QString(value).replace(u',', u'.').toDouble(), QString::fromLatin1(c.Expected[i]).toDouble());
    }
  EXPECT_EQ(Parser->TableStatisticPasses(), 1);
}

// --- system values of the measurement subsystem, the progress window

TEST_F(MacroParser, IonBalanceClassesAndDirectoryUser) {
  TGClass_Record* r = Row("P1", {{fA, "15"}});
  auto group = TGClass_CompListGroup::CreateRoot();
  group->SetGroupName(QStringLiteral("Water"));
  group->CompLists()->AddList(QStringLiteral("Class A"), QStringLiteral("A"))->CompListFields()->AddField(
      QStringLiteral("A"), 10, QString());
  group->CompLists()->AddList(QStringLiteral("Class B"), QStringLiteral("B"))->CompListFields()->AddField(
      QStringLiteral("A"), 20, QString());
  QString askedType, askedGroup;
  Parser->DataTypeDescriptor = QStringLiteral("WAS");
  Parser->OnFindCompListGroup = [&](const QString& Type, const QString& Name) -> const TGClass_CompListGroup* {
    askedType = Type;
    askedGroup = Name;
    return Name.compare(QStringLiteral("water"), Qt::CaseInsensitive) == 0 ? group.get() : nullptr;
  };
  const TGClass_FieldDefs* balanceFields = nullptr;
  Parser->OnGetIonBalance = [&](const TGClass_FieldDefs* Defs, const TGClass_Record* R, double& Value) {
    balanceFields = Defs;
    Value = R->GetValueReal(fA) / 3;
    return true;
  };
  const struct Case {
    const char* Formula;
    const char* Destination;
    const char* Expected;
  } cases[] = {
      {"$%IONB$", "DEST", "5.01"}, {"$%ionb$*3", "DEST", "15.03"},  // rounded to two decimals
      {"$%LCCLASS:Water$", "TDEST", "B"}, {"$%LCCLASS:None$", "TDEST", ""},
  };
  r->SetValue(fA, QStringLiteral("15.02"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula);
    Formulas->FreeAll();
    r->SetValue(fDEST, QString());
    r->SetValue(fTDEST, QStringLiteral("old"));
    Formula(c.Formula, c.Destination)->SetProvideText(QString::fromUtf8(c.Destination) == QStringLiteral("TDEST"));
    Run(r);
    EXPECT_EQ(r->GetValue(QString::fromUtf8(c.Destination)), QString::fromUtf8(c.Expected));
  }
  EXPECT_EQ(askedType, QStringLiteral("WAS"));
  EXPECT_EQ(askedGroup, QStringLiteral("None"));
  EXPECT_EQ(balanceFields, Fields());
  // The directory-service user name as the settings keep it.
  Formulas->FreeAll();
  Formula("$%ADSUSERNAME$", "TDEST")->SetProvideText(true);
  Run(r);
  EXPECT_EQ(r->GetValue(fTDEST), GetActiveDSUserName());
  // Without the measurement subsystem the ion balance is missing: OnlyComplete leaves the
  // destination as it is.
  Parser->OnGetIonBalance = nullptr;
  Formulas->FreeAll();
  r->SetValue(fDEST, QStringLiteral("7"));
  Formula("$%IONB$", "DEST")->SetOnlyComplete(true);
  EXPECT_EQ(Run(r), std::vector{tfcalcs_NotCalculatedOnlyComplete});
  EXPECT_EQ(r->GetValue(fDEST), QStringLiteral("7"));
}

TEST_F(MacroParser, RulesHoldTheProgressWindowWhileTheyRun) {
  TGClass_Record* r = Row("P1", {{fA, "2"}});
  Rule("R", "$A@O$>1", "m");
  bool claimedDuring = false;
  bool fail = false;
  Parser->OnGetOriginalRecord = [&](TGClass_Record*) -> TGClass_Record* {
    claimedDuring = ActionTokenClaimed;
    if (fail) throw EQuarloError::CreateStr(QStringLiteral("original record unreadable"));
    return nullptr;
  };
  ASSERT_FALSE(ActionTokenClaimed);
  CheckRules(r);
  EXPECT_TRUE(claimedDuring);
  EXPECT_FALSE(ActionTokenClaimed);
  // Released after an error too.
  fail = true;
  claimedDuring = false;
  EXPECT_THROW(CheckRules(r), EQuarloError);
  EXPECT_TRUE(claimedDuring);
  EXPECT_FALSE(ActionTokenClaimed);
  // A claim of someone else is left in force.
  QString token;
  ActionWindowToken(true, token);
  fail = false;
  CheckRules(r);
  EXPECT_TRUE(ActionTokenClaimed);
  EXPECT_EQ(ActionToken, token);
  ActionWindowToken(false, token);
  EXPECT_FALSE(ActionTokenClaimed);
}

TEST_F(MacroParser, RecodingThroughALoadedDictionary) {
  struct TRegistration {
    TGClass_DictionaryRegistration* Root = CreateDictionaryRegistrationRoot();
    ~TRegistration() { FreeDictionaryRegistrationRoot(); }
  } registration;
  const QStringList lines{QStringLiteral("SA\tSand\t2,5|7"), QStringLiteral("TO\tTon\t4")};
  registration.Root->CreateInMemDic(QStringLiteral("%IMDSOIL"), QStringLiteral("Soil"), 1, &lines);
  Fields()->Field(fT)->SetField_Dic(QStringLiteral("%IMDSOIL"));
  TGClass_Record* r = Row("P1", {{fT, "TO"}});
  const struct Case {
    const char* Code;
    const char* Formula;
    const char* Destination;
    const char* Expected;
  } cases[] = {
      {"TO", "$T@R$*2", "DEST", "8"},         // the code's standard text, as a number
      {"SA", "$T@R(1)$*2", "DEST", "5"},      // the first part of the standard text, "," read as "."
      {"SA", "$T@R(2)$+1", "DEST", "8"},
      {"SA", "$T@R$", "TDEST", "2.5|7"},      // a text formula takes the whole text
      // An unknown code has no standard text; without R the code itself enters, no number:
      // both count as empty, and the formula that needs complete values is left out.
      {"XX", "$T@R$+1", "DEST", "old"},
      {"TO", "$T$+1", "DEST", "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Code) + " " + c.Formula);
    Formulas->FreeAll();
    r->SetValue(fT, QString::fromUtf8(c.Code));
    r->SetValue(fDEST, QStringLiteral("old"));
    r->SetValue(fTDEST, QStringLiteral("old"));
    TGClass_CalcFormula* f = Formula(c.Formula, c.Destination);
    f->SetProvideText(QString::fromUtf8(c.Destination) == QStringLiteral("TDEST"));
    f->SetOnlyComplete(true);
    Run(r);
    EXPECT_EQ(r->GetValue(QString::fromUtf8(c.Destination)), QString::fromUtf8(c.Expected));
  }
}
