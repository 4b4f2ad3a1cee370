#pragma once
// Process-wide state of the class library, all of it used from the UI thread only.
//
// Every unit that keeps state for the whole process lists it here with its owner and
// lifetime, and registers a reset routine so that each test starts from a clean state.
//
// | state                         | owner (unit)                | lifetime                       |
// |-------------------------------|-----------------------------|--------------------------------|
// | format settings (locale)      | base/FormatSettings         | built at start, replaced by the language switch |
// | message lookup hook           | base/EXT_EXC                | set when the message tables load |
// | user settings store, RegistryRootPath | platform/Registry, base/EXT_INIT | file store made at first use; tests install a memory store |
// | zip progress hook, extract limit | base/Quarlo.Zip          | hook set by the progress window; limit 4 GiB unless set |
//
// Later units add their rows (class registry, message tables, UI language, stream string
// mode, progress window, settings root ...).

#include <functional>


// Registers a routine that brings one unit's process-wide state back to its start value.
// Returns true so that a unit can register from a static initialiser.
bool RegisterProcessStateReset(const char* name, std::function<void()> reset);

// Runs every registered reset routine in registration order (tests call it before each test).
void ResetProcessState();

