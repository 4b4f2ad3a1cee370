#pragma once
// The core start-up loader: the program-wide objects of the class library, created in a
// fixed order, loaded from the system library folder and freed again at core stop.
//
// LoadSystemLibrary calls the loaders of the system library itself, in the documented load
// order (the numbers are the steps of that order, 1 to 21; the steps of subsystems that are
// not built yet are not there):
//    5  the dictionary registration "DICREG.SYS" (dictionaries/TG_DictionaryRegistration),
//       with the sorting and the endings of step 6; the field dictionary link is set here
//   10  the symbol registry, then the sign registry (they read the system library folder
//       from the core configuration and the sign table of the user-interface language
//       from the symbol standards)
//   11  the users and groups, then the method restrictions
//   19  the system paper sizes "PAPERSIZES.SYS" (graphics/pages/TG_SystemPaperSizes), read
//       when the file exists; a missing file leaves the list empty
// A step that raises ends the loading there; FreeSystemLibrary frees the steps begun, the
// last one first (the one that raised included).

#include <QString>
#include <QStringList>
#include <functional>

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
// From the end of a complete LoadSystemLibrary to the next FreeSystemLibrary.
bool SystemLibraryLoaded();
// The names of the steps begun and not freed yet, in load order ("DictionaryRegistration",
// "SignAndSymbolRegistries", "UsersAndGroups", "MethodRestrictions", "SystemPaperSizes").
QStringList SystemLibraryStepsLoaded();
