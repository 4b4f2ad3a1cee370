/*
 * Holds one process-wide flag behind a getter and setter; a registered reset callback turns it on
 * again.
 */
#include "base/SpellCheckSwitch.h"

#include "base/ProcessState.h"

namespace {
bool g_spellCheckEnabled = true;
const bool g_registered = RegisterProcessStateReset("SpellCheckEnabled", [] { g_spellCheckEnabled = true; });
}  // namespace

bool SpellCheckEnabled() { return g_spellCheckEnabled; }
void SetSpellCheckEnabled(bool AValue) { g_spellCheckEnabled = AValue; }
