/*
 * Keeps the reset routines in one list and runs them in turn; entries are added but never removed.
 */
#include "base/ProcessState.h"

#include <utility>
#include <vector>

namespace {
struct ResetEntry {
  const char* name;
  std::function<void()> reset;
};
std::vector<ResetEntry>& Resets() {
  // Made on first call, so static initialisers of other units can register in any order.
  static std::vector<ResetEntry> resets;
  return resets;
}
}  // namespace

bool RegisterProcessStateReset(const char* name, std::function<void()> reset) {
  Resets().push_back({name, std::move(reset)});
  return true;
}

void ResetProcessState() {
  for (auto& entry : Resets()) entry.reset();
}

