/*
 * Keeps the runner in a function-local static, so it exists whichever initialiser touches it
 * first; the registered reset empties it.
 */
#include "ui/QuarloModalRun.h"

#include "base/ProcessState.h"

namespace {
TQuarloModalRunner& Runner() {
  static TQuarloModalRunner runner;
  return runner;
}
const bool kReset = RegisterProcessStateReset("modal dialog runner", [] { Runner() = nullptr; });
}  // namespace

void SetQuarloModalRunner(TQuarloModalRunner R) { Runner() = std::move(R); }

int RunQuarloModal(QDialog& Dialog) { return Runner() ? Runner()(Dialog) : Dialog.exec(); }
