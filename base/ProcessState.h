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
// | stream string mode            | objectmodel/Quarlo.Streams  | 3; old-stream readers set 0 for one read |
// | load versions of stream idfs  | objectmodel/Quarlo.Streams  | start at the save versions; set by old-format readers |
//
// Later units add their rows (class registry, message tables, UI language, stream string
// mode, progress window, settings root ...).

#include <functional>


// Registers a routine that brings one unit's process-wide state back to its start value.
// Returns true so that a unit can register from a static initialiser.
bool RegisterProcessStateReset(const char* name, std::function<void()> reset);

// Runs every registered reset routine in registration order (tests call it before each test).
void ResetProcessState();

