#pragma once
// The core start-up loader: the program-wide objects of the class library, created in a
// fixed order, loaded from the system library folder and freed again at core stop.
//
// The subsystems that own system library objects (object types, dictionaries, masks,
// measurement descriptions, queries ...) join through a seam: each registers a step with
// its place in the load order, what it loads and what it frees. What is built here runs
// its own steps (the users and groups).

#include <QString>
#include <functional>

// One step of the system library: Load gets the system library folder (with trailing
// delimiter). Steps run in ascending Order (the numbers of the documented load order, 1 to
// 21); a step that raises ends the loading there.
struct TSystemLibraryStep {
  int Order = 0;
  QString Name;
  std::function<void(const QString& SyslibFolder)> Load;
  std::function<void()> Free;
};
// A step of the same name replaces the one registered before.
void RegisterSystemLibraryStep(const TSystemLibraryStep& Step);
// Registers the loading of the dictionary registration (dictionaries/TG_DictionaryRegistration)
// as step 5 of the system library load (with the sorting and the endings of step 6) and sets
// the field dictionary link; a program calls it once at start-up.
void RegisterDictionaryRegistrationStep();

// The fifteen registration groups of the legacy stream classes, in their order; the
// converting subsystem fills them. RegisterLegacyStreamClasses runs the filled ones once.
inline constexpr int LegacyStreamGroupCount = 15;
QString LegacyStreamGroupName(int Group);  // 1 .. 15
void SetLegacyStreamGroupRegistration(int Group, std::function<void()> Register);
void RegisterLegacyStreamClasses();

// Creates the symbol standards table, the structure definition and the temporary-file
// exit list.
void CreateCoreRoots();
// Frees what CreateCoreRoots made (the temporary files of the exit list are deleted).
void FreeCoreRoots();
// Raises 5032 (the folder two lines below the sentence) when the system library folder of
// the core configuration is missing; then runs the steps. SystemLibraryLoaded is set last.
void LoadSystemLibrary(bool ProcessMessages);
// Frees what the steps loaded, last loaded first; safe after a partial load.
void FreeSystemLibrary();
bool SystemLibraryLoaded();
