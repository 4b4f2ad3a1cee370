#pragma once
// Start-up registration of the classes of the dictionaries and the unit system.

// Runs the controller's registration (RegisterControllerClasses), then attaches every class
// this folder builds to its row of the identifier tables. Safe to run again.
void RegisterDictionaryClasses();
