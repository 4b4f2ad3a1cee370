#pragma once
// The hook through which the core start and the object-type installation tell the object
// manager's tree that the system library changed. The window that shows the tree sets it
// while it lives and clears it when it goes; without it nothing is told.

#include <QtGlobal>
#include <functional>

enum class TSystemTreeChange : quint8 { CoreReloaded, ObjectTypesInstalled };
using TSystemTreeHook = std::function<void(TSystemTreeChange)>;

// An empty hook clears it.
void SetSystemTreeHook(TSystemTreeHook AHook);
// Runs the hook; false when none is set.
bool NotifySystemTree(TSystemTreeChange AChange);
