// The plausibility report at run time: every record of a summary table tested against the
// rules, the rules' messages written into fields of their own, and the records filtered by
// the presentation.

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "base/StringList.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Selection.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The options of the general-data expansion of a rule's condition.
constexpr TSVO_TransOpts kFormulaTransOpts = TSVO_TransOpts(40);

// Removes at most one dollar sign at each end: "$PH$" becomes "PH". A lone "$" becomes empty,
// which Prepare leaves out.
QString WithoutDollars(const QString& AMacro) {
  QString v = AMacro;
  if (v.startsWith(u'$')) v.remove(0, 1);
  if (v.endsWith(u'$')) v.chop(1);
  return v;
}

// The field a variable such as PH(-1) reads: the text before its first "(", trimmed right.
QString BaseFieldName(const QString& AVariable) {
  // "PH (-1)" gives "PH", and a name without a bracket is returned whole apart from trailing
  // blanks. "(-1)" gives an empty name, which AddPlausiFields has to rule out before its lookup.
  const qsizetype bracket = AVariable.indexOf(u'(');
  QString base = bracket < 0 ? AVariable : AVariable.left(bracket);
  while (!base.isEmpty() && base.back().isSpace()) base.chop(1);
  return base;
}

// The work of one test run over a table (the calculator's own copy).
class TPlausiRun {
 public:
  TPlausiRun(TGClass_PlausiCalculator& ACalculator, TGClass_QuarloObject* AQuarloObject, TGClass_Table& ATable)
      : FCalc(ACalculator), FTable(ATable), FObject(AQuarloObject) {
    // Expanding formulas and messages needs an object, so a run without one creates its own empty
    // root and keeps it alive in FOwnObject. An object passed in is only borrowed and must outlive
    // the run.
    if (!FObject) {
      FOwnObject = TGClass_QuarloObject::CreateRoot();
      FObject = FOwnObject.get();
    }
    FRules = Rules();
  }

  // Must run once before any rule is evaluated, because it sets the DestFieldIndex of the rules.
  // Its steps build on each other: the variable list decides which fields are added, and the
  // fields must exist before shifted values can be written into them.
  void Prepare() {
    QStringList all;
    if (TGClass_Plausibilities* rules = FCalc.Plausibilities()) rules->CalcAllMacroVariables(all);
    FCalc.AllMacroVariables.clear();
    for (const QString& m : all) {
      const QString v = WithoutDollars(m);
      if (!v.isEmpty() && !FCalc.AllMacroVariables.contains(v)) FCalc.AllMacroVariables.append(v);
    }
    std::sort(FCalc.AllMacroVariables.begin(), FCalc.AllMacroVariables.end());
    AddPlausiFields();
    FillShiftedVariables();
  }

  // Only general data is filled in here and no record is involved, so one expanded text serves all
  // records of a table.
  QString ExpandedFormula(TGClass_Plausibility* ARule) {
    return FObject->TRANSLATE_GeneralData(ARule->Formula(), 0, QString(), kFormulaTransOpts);
  }

  // True: the record is plausible under the rule. An implausible record gets the message.
  bool EvaluatePlausiOnRecord(TGClass_Record* ARecord, TGClass_Plausibility* ARule, const QString& AFormula) {
    bool unknown = false;
    const bool condition = RecordMatchesSelectionEx(AFormula, ARecord, Defs(), false, unknown, u'%', u'_');
    // undecidable also when a field the condition names is empty in this record
    if (!unknown) unknown = NamesAnEmptyField(ARecord, AFormula);
    bool plausible = true;
    // In pm_Plausible mode the condition describes good records, and an undecidable one gets the
    // benefit of the doubt. In pm_UnPlausible mode it describes bad records, so only a condition
    // that came out true marks the record and the unknown flag plays no part.
    switch (ARule->PlausiMode()) {
      case pm_Plausible:
        plausible = condition || unknown;
        break;
      case pm_UnPlausible:
        plausible = !condition;
        break;
    }
    // General macros are expanded first and the record's values second, on the result. A plausible
    // record is not written to, so its message field stays empty, which is what HasMessage tests.
    if (!plausible && ARule->DestFieldIndex >= 0) {
      const QString general = FObject->TRANSLATE_GeneralData(ARule->MessageMacro(), 0, QString(), TSVO_TransOpts(0));
      const QString message =
          FObject->TRANSLATE_RecordData(general, 0, QString(), ARecord, FTable.TableStructure(), TSVO_TransOpts(0));
      ARecord->SetValue(ARule->DestFieldIndex, message);
    }
    return plausible;
  }

  void FilterByPresentation(TPlausiPresentation APresentation) {
    if (APresentation == pp_ShowAll) return;
    int i = 0;
    // The index moves on only when a record is kept. After deleting record 2, the former record 3
    // stands at 2 and must be tested next.
    while (i < FTable.RecordCount()) {
      const bool hasMessage = HasMessage(FTable.GetRecord(i));
      const bool remove = APresentation == pp_ShowImplausible ? !hasMessage : hasMessage;
      if (remove)
        FTable.DeleteRecord(i);
      else
        ++i;
    }
  }

  const QList<TGClass_Plausibility*>& RuleList() const { return FRules; }

 private:
  TGClass_FieldDefs* Defs() const { return FTable.TableStructure()->FieldDefs(); }

  QList<TGClass_Plausibility*> Rules() const {
    QList<TGClass_Plausibility*> list;
    if (TGClass_Plausibilities* rules = FCalc.Plausibilities())
      for (int i = 0; i < rules->RuleCount(); ++i) list.append(rules->Rule(i));
    return list;
  }

  void AddPlausiFields() {
    TGClass_FieldDefs* defs = Defs();
    for (const QString& v : FCalc.AllMacroVariables) {
      // A plain variable such as "PH" that is already a field needs no column. "PH(-1)" gets one
      // when "PH" exists; otherwise it is passed over, and FillShiftedVariables skips it too.
      if (defs->FindFieldIndex(v) >= 0) continue;
      const QString base = BaseFieldName(v);
      TGClass_FieldDef* source = base.isEmpty() ? nullptr : defs->FindFieldDef(base);
      if (!source) continue;
      TGClass_FieldDef* copy = defs->AddTextFieldDef(v, 1);
      // AssignClass takes over the source's definition including its name, so the variable's own
      // name has to be set again afterwards.
      copy->AssignClass(source);
      copy->SetField_Name(v);
    }
    for (int i = 0; i < FRules.size(); ++i) {
      defs->AddTextFieldDef(TGClass_PlausiCalculator::MessageFieldName(i, FRules.at(i)->Name()), 254);
      // Relies on the new field being the last one. Message fields are added after the variable
      // fields, so no later addition in Prepare moves these indexes.
      FRules.at(i)->DestFieldIndex = defs->Count() - 1;
    }
  }

  void FillShiftedVariables() {
    if (FCalc.AllMacroVariables.isEmpty()) return;
    TGClass_FieldDefs* defs = Defs();
    const int count = FTable.RecordCount();
    for (int i = 0; i < count; ++i) {
      TGClass_Record* record = FTable.GetRecord(i);
      for (const QString& v : FCalc.AllMacroVariables) {
        // With 5 records and i = 2, "PH(-1)" reads record 1, "PH(~)" and "PH(+~)" read record 4,
        // and "PH(-~)" reads record 0. A number is relative to the current record, while the tilde
        // forms are absolute.
        const QString shift = ExtractLastBracketed(v, u'(', u')');
        if (shift.isEmpty()) continue;
        int source = 0;
        if (shift == QStringLiteral("~") || shift == QStringLiteral("+~"))
          source = count - 1;
        else if (shift == QStringLiteral("-~"))
          source = 0;
        else
          source = i + StrToIntOrZero(shift);
        // For record 0 a shift of -1 points before the table. The field then stays empty, and
        // NamesAnEmptyField makes a condition on it undecidable.
        if (source < 0 || source >= count) continue;
        const int baseField = defs->FindFieldIndex(BaseFieldName(v));
        const int destField = defs->FindFieldIndex(v);
        if (baseField < 0 || destField < 0) continue;
        record->SetValue(destField, FTable.GetRecord(source)->GetValue(baseField));
      }
    }
  }

  // A name that is no field of the table counts like an empty value. A formula without macros
  // gives false.
  bool NamesAnEmptyField(const TGClass_Record* ARecord, const QString& AFormula) const {
    QStringList names;
    ExtractDollarMacros(AFormula, names, nullptr, false, false, true);
    for (const QString& name : names) {
      const int index = Defs()->FindFieldIndex(name);
      if (index < 0 || ARecord->GetValue(index).isEmpty()) return true;
    }
    return false;
  }

  // Goes by the stored text, not by the rule's outcome: a message that expands to nothing counts
  // as no message for the filter.
  bool HasMessage(const TGClass_Record* ARecord) const {
    for (const TGClass_Plausibility* rule : FRules)
      if (rule->DestFieldIndex >= 0 && !ARecord->GetValue(rule->DestFieldIndex).isEmpty()) return true;
    return false;
  }

  TGClass_PlausiCalculator& FCalc;
  TGClass_Table& FTable;
  TGClass_QuarloObject* FObject;
  TQuarloPtr<TGClass_QuarloObject> FOwnObject;
  QList<TGClass_Plausibility*> FRules;
};

// The run adds fields, writes values and deletes records, so it needs a table of its own. A null
// source gives a new table with nothing assigned to it.
TQuarloPtr<TGClass_Table> CopyOfTable(const TGClass_Table* ASource) {
  TQuarloPtr<TGClass_Table> copy = TGClass_Table::CreateRoot();
  if (ASource) copy->AssignClass(const_cast<TGClass_Table*>(ASource));
  return copy;
}

}  // namespace

void TGClass_PlausiCalculator::InitRuntime() {
  TG_Quarlo::InitRuntime();
  AllMacroVariables.clear();
}

void TGClass_PlausiCalculator::FreeRuntime() {
  AllMacroVariables.clear();
  TG_Quarlo::FreeRuntime();
}

// Position 0 and the name "Limit" give "%P0_Limit". The position keeps rules of equal name apart.
// AddPlausiFields and BuildPlausiCalculatorParameters both use this method, so the names offered
// in the tree match the fields of the calculated table.
QString TGClass_PlausiCalculator::MessageFieldName(int APosition, const QString& AName) {
  return QStringLiteral("%P") + QString::number(APosition) + u'_' + AName;
}

void TGClass_PlausiCalculator::BuildPlausiCalculatorParameters(TGClass_QuarloTree* Tree) const {
  if (!Tree) return;
  TGClass_QuarloTreeNode* root = Tree->AddNameDescriptorNode(nullptr, ResStr(5766), QStringLiteral("CALCPARS"), 285, nullptr);
  TGClass_Plausibilities* rules = Plausibilities();
  if (!rules) return;
  for (int i = 0; i < rules->RuleCount(); ++i)
    Tree->AddNameDescriptorNode(root, rules->Rule(i)->Name(), MessageFieldName(i, rules->Rule(i)->Name()), 284, nullptr);
}

TQuarloPtr<TGClass_Table> TGClass_PlausiCalculator::CalculatePlausis(TGClass_QuarloObject* QuarloObject,
                                                                   const TGClass_Table* ADataTable) {
  TQuarloPtr<TGClass_Table> table = CopyOfTable(ADataTable);
  TPlausiRun run(*this, QuarloObject, *table);
  run.Prepare();
  for (TGClass_Plausibility* rule : run.RuleList()) {
    const QString formula = run.ExpandedFormula(rule);
    // IsPlausible is overwritten for each record and ends up with the result of the last one. The
    // result for a single record is found in its message fields.
    for (int r = 0; r < table->RecordCount(); ++r) rule->IsPlausible = run.EvaluatePlausiOnRecord(table->GetRecord(r), rule, formula);
  }
  // Filtering has to come last, since shifted variables and all rules work on the complete set of
  // records.
  run.FilterByPresentation(PlausiPresentation());
  return table;
}

void TGClass_PlausiCalculator::CalculatePlausisOnSingleDS(TGClass_QuarloObject* AQuarloObject,
                                                          const TGClass_Table* ADataTable, const TGClass_Record* ADS,
                                                          TStringList& AList) {
  AList.Clear();
  if (!ADataTable || !ADS) return;
  int index = -1;
  // Compares addresses, so ADS must be one of ADataTable's own records; an equal copy is not found
  // and leaves the list empty.
  for (int r = 0; r < ADataTable->RecordCount(); ++r)
    if (ADataTable->GetRecord(r) == ADS) index = r;
  if (index < 0) return;
  // The whole table is copied although one record is tested, because shifted variables read its
  // neighbours. The index found above selects the matching record in the copy, and no presentation
  // filter runs that could move it.
  TQuarloPtr<TGClass_Table> table = CopyOfTable(ADataTable);
  TPlausiRun run(*this, AQuarloObject, *table);
  run.Prepare();
  TGClass_Record* record = table->GetRecord(index);
  for (TGClass_Plausibility* rule : run.RuleList()) {
    rule->IsPlausible = run.EvaluatePlausiOnRecord(record, rule, run.ExpandedFormula(rule));
    // Each violated rule adds one line: the message just written into the record, with the rule as
    // the line's object.
    if (!rule->IsPlausible) AList.AddObject(record->GetValue(rule->DestFieldIndex), rule);
  }
}
