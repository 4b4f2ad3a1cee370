// Arbitrary rule texts and record values through the macro parser, as they come from stored
// calculation formulas, plausibility rules and edited records. The first byte chooses the
// format settings (bit 0: German) and whether the input is a rule text (bit 1 clear) or a
// record value (bit 1 set). A rule text is calculated as a formula, as a text formula, as a
// condition, as a rule with its message and as one formula text; a value goes into fixed
// formulas and conditions. Nothing may raise but EQuarloError, states stay in their range,
// a value written between apostrophes always enters as one text literal, and a value never
// changes what a condition tests.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

void Init() {
  static const bool done = [] {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    return true;
  }();
  (void)done;
}

// A table of the fields INVID, A, B (numbers), T (text), DEST (number), TDEST (text), DEPTH,
// and one record in it.
struct TFixture {
  TQuarloPtr<TGClass_Table> Table = TGClass_Table::CreateRoot();
  TGClass_Record* Record = nullptr;
  explicit TFixture(const QString& TValue) {
    TGClass_FieldDefs* defs = Table->TableStructure()->FieldDefs();
    defs->AddTextFieldDef(QStringLiteral("INVID"), 40);
    defs->AddDoubleFieldDef(QStringLiteral("A"));
    defs->AddDoubleFieldDef(QStringLiteral("B"))->SetMesParamNegativeAllowed(true);
    defs->AddTextFieldDef(QStringLiteral("T"), 200);
    defs->AddDoubleFieldDef(QStringLiteral("DEST"));
    defs->AddTextFieldDef(QStringLiteral("TDEST"), 200);
    defs->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    for (const char* id : {"P1", "P2"}) {
      TGClass_Record* r = Table->AppendRecord();
      r->SetValue(0, QString::fromLatin1(id));
      r->SetValue(1, QStringLiteral("3"));
      r->SetValue(2, QStringLiteral("-2"));
    }
    Record = Table->GetRecord(0);
    Record->SetValue(3, TValue);
  }
};

void CheckFormulas(const TGClass_MacroParser& Parser) {
  for (int i = 0; i < Parser.Formulas()->Count(); ++i) {
    const TGClass_CalcFormula* f = Parser.Formulas()->CalcFormula(i);
    if (f->CalculationState > tfcalcs_CalculatedNotLastValid) std::abort();
    if (f->CalculationState == tfcalcs_CalculatedError && f->CalculationError.isEmpty()) std::abort();
  }
}

void RunRuleText(const QString& Text) {
  TFixture fixture(QStringLiteral("abc"));
  auto formulas = TGClass_CalcFormulas::CreateRoot();
  for (const bool text : {false, true}) {
    TGClass_CalcFormula* f = formulas->AddCalcFormula();
    f->SetFormula(Text);
    f->SetDestination(text ? QStringLiteral("TDEST") : QStringLiteral("DEST"));
    f->SetProvideText(text);
    f->SetActive(true);
    f->SetOverwrite(true);
  }
  TGClass_CalcFormula* conditional = formulas->AddCalcFormula();
  conditional->SetFormula(QStringLiteral("$A$+1"));
  conditional->SetCondition(Text);
  conditional->SetDestination(QStringLiteral("DEST"));
  conditional->SetActive(true);
  auto parser = TGClass_MacroParser::CreateRoot();
  parser->CalculateRecordFormulas(formulas.get(), fixture.Record, -1);
  CheckFormulas(*parser);

  auto rules = TGClass_Plausibilities::CreateRoot();
  TGClass_Plausibility* rule = rules->AddPlausibility();
  rule->SetFormula(Text);
  rule->SetMessageMacro(Text);
  try {
    parser->InitializePlausibilities(rules.get(), PlausiTypeBit(pt_Error));
    parser->CalculateRecordPlausibilities(fixture.Record, PlausibilityOption(tplclcopt_DontCalcEmptyParameters));
    TTG_ValidInfo info;
    parser->SetPlausibilityValidInfo(info);
  } catch (const EQuarloError&) {
  }
  bool ok = false;
  try {
    (void)CalculateRecordFormulaValue(Text, fixture.Record, fixture.Table->TableStructure()->FieldDefs(), ok, 0);
  } catch (const EQuarloError&) {
  }
}

void RunValue(const QString& Value) {
  TFixture fixture(Value);
  // Written between apostrophes, the value is one text literal.
  auto parser = TGClass_MacroParser::CreateRoot();
  TGClass_CalcFormula* f = parser->InitializeSingleFormula(QStringLiteral("'$T$'"), false);
  parser->CalculateSingleFormula(f, fixture.Record);
  const TGClass_Macro* m = parser->Macros()->MacroAt(0);
  if (!m) std::abort();
  const QString final = m->FinalMacro();
  if (final.size() < 2 || final.front() != u'\'' || final.back() != u'\'' || final.indexOf(u'\'', 1) != final.size() - 1)
    std::abort();
  auto tree = TQuarlo_FormelTree::CreateRoot();
  tree->SetExpression(final);
  if (tree->BuildError() != 0 || tree->ExpressionType() != StringType) std::abort();
  // Without apostrophes a text enters a numeric formula only as a number or as 0.
  auto formulas = TGClass_CalcFormulas::CreateRoot();
  TGClass_CalcFormula* sum = formulas->AddCalcFormula();
  sum->SetFormula(QStringLiteral("$A$+$T$*0"));
  sum->SetDestination(QStringLiteral("DEST"));
  sum->SetActive(true);
  sum->SetOverwrite(true);
  parser->CalculateRecordFormulas(formulas.get(), fixture.Record, -1);
  CheckFormulas(*parser);
  const TGClass_CalcFormula* done = parser->Formulas()->CalcFormula(0);
  if (done && done->CalculationState == tfcalcs_Calculated && fixture.Record->GetValue(4) != QLatin1String("3"))
    std::abort();
  // A condition on the value holds only for that very value.
  auto rules = TGClass_Plausibilities::CreateRoot();
  TGClass_Plausibility* rule = rules->AddPlausibility();
  rule->SetFormula(QStringLiteral("$T$='no such value'"));
  rule->SetPlausiMode(pm_Plausible);
  parser->InitializePlausibilities(rules.get(), PlausiTypeBit(pt_Error));
  parser->CalculateRecordPlausibilities(fixture.Record, 0);
  const TGClass_Plausibility* checked = parser->Plausibilities()->Rule(0);
  if (checked && checked->PlausiState == pstate_Calculated && checked->IsPlausible &&
      Value != QLatin1String("no such value"))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 40000) return 0;
  Init();
  const uint8_t mode = data[0];
  ++data;
  --size;
  SetFormatSettings((mode & 1) ? TFormatSettings::German() : TFormatSettings::English());
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    if (mode & 2) RunValue(text);
    else RunRuleText(text);
  } catch (const EQuarloError&) {
    // Refused input (too long, too many parameters) is a clear error; anything else is not.
  }
  return 0;
}
