#include "service/QuarloSystemTreeNotify.h"

namespace {
TSystemTreeHook& Hook() {
  static TSystemTreeHook hook;
  return hook;
}
}  // namespace

void SetSystemTreeHook(TSystemTreeHook AHook) { Hook() = std::move(AHook); }

bool NotifySystemTree(TSystemTreeChange AChange) {
  // A copy: the hook may clear itself while it runs.
  const TSystemTreeHook hook = Hook();
  if (!hook) return false;
  hook(AChange);
  return true;
}
