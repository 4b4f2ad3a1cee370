// Unit texts and unit definitions from outside: each line "symbol=expression" defines a unit
// of one group, every other line is parsed on its own, and the last two such lines are
// converted into each other. Nothing may crash, hang, raise, or give a conversion whose
// offset and factor are not finite numbers; a parse failure points into its text.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "dictionaries/TG_GUnitSystem.h"

namespace {
void CheckProtocol(const TUnitConversionProtocol& p) {
  if (p.Term.isEmpty()) return;
  if (p.PositionHint < 1 || p.PositionHint > p.Term.size() + 1) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  auto system = TGClass_GUnitSystem::CreateRoot();
  TGClass_GUnitSystem_UnitsGroup* group = system->UnitGroups()->AddGroup();
  QStringList terms;
  int units = 0;
  for (const QString& line : text.split(u'\n')) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0 && units < 64) {
      TGClass_GUnitSystem_Unit* unit = group->Units()->AddUnit();
      unit->SymbolLocalizeStrings()->SetString(gstr_german, line.left(eq));
      unit->SetExpression(line.mid(eq + 1));
      ++units;
    } else if (terms.size() < 16) {
      terms.append(line);
    }
  }
  system->BuildUnitDictionary();

  for (const QString& term : terms) {
    TNodeMathEnv env(system.get());
    TUnitConversionProtocol protocol;
    TNodePtr tree = TNodeBase::Parse(term, env, protocol);
    CheckProtocol(protocol);
    if (tree) {
      TNodePtr copy = tree->Clone();
      if (!copy || !copy->Compare(tree.get())) {
        // Only wildcards and aliases compare differently from their copies; the parser
        // makes neither.
        std::abort();
      }
      (void)NormalizeNode(std::move(copy), env, protocol)->ToString();
    }
  }
  if (terms.size() >= 2) {
    const QString& a = terms[terms.size() - 2];
    const QString& b = terms[terms.size() - 1];
    bool found = false;
    TUnitConversionProtocol protocol;
    auto constant = system->GetConversionFactor(a, b, found, protocol);
    CheckProtocol(protocol);
    if (found != bool(constant)) std::abort();
    if (constant && (!std::isfinite(constant->Offset()) || !std::isfinite(constant->Factor()))) std::abort();
    (void)system->GetDestinationDecimals(a, b, 3);
    QString target = QStringLiteral("1");
    system->Convert(a, b, QStringLiteral("2.5"), target);
  }
  return 0;
}
