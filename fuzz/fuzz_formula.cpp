// Arbitrary text as a formula, as it comes from stored calculation formulas, plausibility
// conditions and object texts. A first byte 0x01 switches to the German format settings. The
// tree must build without raising, end in a known build error or calculate; a calculation
// may raise only the arithmetic errors; a number result is finite, a repeated calculation
// gives the same results, and the front-end routines and the "%CALC" expansion raise nothing
// they are not allowed to.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/FormatSettings.h"
#include "base/SysErrors.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/Quarlo_FormelTree.h"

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

bool IsArithmeticError(const EQuarloError& e) {
  return dynamic_cast<const EOverflow*>(&e) || dynamic_cast<const EInvalidOp*>(&e) ||
         dynamic_cast<const EZeroDivide*>(&e);
}

// Calculates and reports whether an arithmetic error was raised; any other failure stops.
bool CalculateChecked(TQuarlo_FormelTree& tree) {
  try {
    tree.Calculate();
    return false;
  } catch (const EQuarloError& e) {
    if (!IsArithmeticError(e)) std::abort();
    return true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 40000) return 0;
  Init();
  bool german = false;
  if (size > 0 && data[0] == 1) {
    german = true;
    ++data;
    --size;
  }
  SetFormatSettings(german ? TFormatSettings::German() : TFormatSettings::English());
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

  auto tree = TQuarlo_FormelTree::CreateRoot();
  tree->SetExpression(text);
  const qint32 error = tree->BuildError();
  if (error < 0 || error > 6) std::abort();
  if (tree->BuildErrorText() != FormulaErrorText(FormulaBuildErrorMessage(error))) std::abort();
  if (error == 0 && !tree->Expression().isEmpty()) {
    if (!tree->RootNode()) std::abort();
    const bool raised = CalculateChecked(*tree);
    if (!raised) {
      const double value = tree->ResultVal();
      const QString textResult = tree->ResultString();
      const bool truth = tree->ResultBool();
      const qint32 calcError = tree->CalcError();
      if (!std::isfinite(value)) std::abort();
      if (calcError != 0 && calcError != 1 && calcError != 7 && calcError != 8) std::abort();
      if (CalculateChecked(*tree)) std::abort();
      if (tree->ResultVal() != value || tree->ResultString() != textResult || tree->ResultBool() != truth ||
          tree->CalcError() != calcError)
        std::abort();
    }
  }

  // The text calculation the typed one replaced gives the same to the last bit, the same
  // calculation error and the same raised error.
  if (error == 0 && !tree->Expression().isEmpty()) {
    auto typed = TQuarlo_FormelTree::CreateRoot();
    auto texts = TQuarlo_FormelTree::CreateRoot();
    typed->SetExpression(text);
    texts->SetExpression(text);
    const auto outcome = [](TQuarlo_FormelTree& t, bool typedPath) {
      int raised = 0;
      try {
        if (typedPath) t.Calculate();
        else t.CalculateByTexts();
      } catch (const EOverflow&) {
        raised = 1;
      } catch (const EInvalidOp&) {
        raised = 2;
      } catch (const EZeroDivide&) {
        raised = 3;
      }
      return raised;
    };
    if (outcome(*typed, true) != outcome(*texts, false)) std::abort();
    const double a = typed->ResultVal(), b = texts->ResultVal();
    if (typed->CalcError() != texts->CalcError() || typed->ResultString() != texts->ResultString() ||
        typed->ResultBool() != texts->ResultBool() || std::memcmp(&a, &b, sizeof(double)) != 0)
      std::abort();
  }

  // The front-end routines make trees of their own; the condition and the macros only where
  // the text has what they look for.
  double value = 0;
  QString message;
  const bool ok = CalculateFormelValueMsg(text, value, message);
  if (ok == !message.isEmpty() || !std::isfinite(value)) std::abort();
  if (ok && (error != 0 || value != tree->ResultVal())) std::abort();
  if (text.contains(u'[')) {
    try {
      (void)CalculateFormelCondition(text);
    } catch (const EQuarloError&) {
    }
  }
  if (text.contains(u'%')) (void)ExpandCalcMacros(text, 1, german);
  return 0;
}
