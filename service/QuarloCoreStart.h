#pragma once
// The core start-up loader: the program-wide objects of the class library, created in a
// fixed order, loaded from the system library folder and freed again at core stop.
//
// CreateCoreRoots makes the symbol standards table, the application root with its list of
// databases (project/TG_Databases), the structure definition, the
// temporary-file exit list and the standard colour, pen-style and brush-style palettes;
// FreeCoreRoots frees them.
//
// LoadSystemLibrary calls the loaders of the system library itself, in the documented load
// order (the numbers are the steps of that order, 1 to 20; the unnumbered ones belong to the
// step before them):
//    1  the instances the later steps fill, empty: the dictionary registration
//    2  the system library folder must exist (message 5032 otherwise)
//       then the shared unit system (dictionaries/TG_GUnitSystem), read from
//       "QUARLOUNITCONVERSION.SYS" of the configuration folder when the file exists (without
//       it no unit is known and nothing converts; a damaged file raises)
//    3  the system object type definitions (objecttypes/Quarlo.SystemObjectTypeDefinitions)
//       from "LTPDEF.SYS", checked against the system structures, with their input
//       categories, data-sequence types and dynamic units; without the file none
//    4  the list of object type updates (objecttypes/TG_OnlineOTVersions), empty
//  5, 6 the dictionary registration "DICREG.SYS" (dictionaries/TG_DictionaryRegistration),
//       sorted, with the endings of the Russian grammar; the field dictionary link is set here
//       then the ground-description standards of the system object types' ground-description
//       tables, with their dictionaries registered, and the input mask registration
//       "MSKREG.SYS" with the user's mask size setting
//    8  the measurement description "INVDEF.SYS" (measurements/TG_MeasurementDescription),
//       its parameter groups repaired, its parameter identifiers renumbered from 50001 and
//       its dynamic units converted; without the file it holds the built-in data type only
//    9  the method catalogue of the measured values "MESVALEXT.SYS" (an older
//       "METHODEN.SYS" taken over once); a catalogue that cannot be read is left out
//   10  the symbol registry, then the sign registry (they read the system library folder
//       from the core configuration and the sign table of the user-interface language
//       from the symbol standards), the DXF colour table (built in, then "ACAD_COLORS.TXT"),
//       then the user palettes (graphics/primitives/TG_UserPalettes: the "*.PAL" files of
//       the folder in the user's settings)
//   11  the users and groups, then the method restrictions
//   12  the system queries (queries/TG_GQSystemQueries, GlobalSystemQueries): one query per
//       ".QSQ" file below the query definition folder; a file that does not load stays
//       marked in the list
//   13  the geotechnical module configuration "KelvorConfig.set", read when the file exists
//       (a file of another kind or a newer version raises), with its unit mappings
//   14  the grain-size configuration "GrainConf.qxc" (measurements/grainsize/TG_GrainConfig),
//       read when the file exists
//   15  the data-sequence import filters "SONIFLTR.SYS" (an older file converted once), the
//       built-in filters when it cannot be read
//   16  the SEP import filters "IMEXFLTR.SYS" (objects/TG_SEPFilters, SEPFiltersInstance),
//       read when the file exists; a damaged file raises the legacy loader's error
//   17  the layer query registry (queries/TG_SVQ_LayerQueries, GlobalLayerQueries) with the
//       syntax query "<descriptor>.QLS" of every object type that may be created, read from
//       the system library folder when the file exists; a damaged file raises
//   18  the publications (exchange/publication/TG_Publications, GlobalPublications): one per
//       "*.QPC" file of the configuration folder, in path order; a file that does not load
//       (or that other users may change) stays in the list with its error, never offered
//   19  the system paper sizes "PAPERSIZES.SYS" (graphics/pages/TG_SystemPaperSizes), read
//       when the file exists; a missing file leaves the list empty
//   20  the registration events: the dictionary registration asks the system measurement
//       description whether a dictionary is in use, the input mask registration asks the
//       system object type definitions for a mask's translation identifier; the core stop
//       resets both before it frees anything
// A step that raises ends the loading there; FreeSystemLibrary frees what the steps begun
// made (the one that raised included): the registration events first; then the dictionary
// registration, the object type definitions and their updates, the ground-description
// standards, the input mask registration and the measurement description; then the method
// catalogue, the users and groups, the method restrictions, the geotechnical and grain-size
// configurations and the two kinds of import filters; then the registries and the DXF
// colours, the user palettes, then the system queries, the layer queries, the publications
// and the paper sizes, and the unit system last.

#include <QString>
#include <QStringList>
#include <functional>

// The fifteen registration groups of the legacy stream classes in their order
// (legacy/Quarlo.LegacyRegistration), once per process: a second call does nothing.
void RegisterLegacyStreamClasses();

// Creates the symbol standards table, the structure definition and the temporary-file
// exit list.
void CreateCoreRoots();
// Frees what CreateCoreRoots made (the temporary files of the exit list are deleted).
void FreeCoreRoots();
// Raises 5032 (the folder two lines below the sentence) when the system library folder of
// the core configuration is missing; then runs the steps. SystemLibraryLoaded is set last.
void LoadSystemLibrary(bool ProcessMessages);
// Frees what the steps loaded, in the order above; safe after a partial load.
void FreeSystemLibrary();
// Step 20 and its undoing: the events of the system dictionary and input mask registrations
// (each of them set when its registration exists).
void LinkRegistrationEvents();
void UnlinkRegistrationEvents();
// From the end of a complete LoadSystemLibrary to the next FreeSystemLibrary.
bool SystemLibraryLoaded();
// The names of the steps begun and not freed yet, in load order ("EmptyInstances",
// "UnitSystem", "ObjectTypeDefinitions", "ObjectTypeUpdates", "DictionaryRegistration",
// "MeasurementDescription", "MesValueExtensions", "SignAndSymbolRegistries", "UserPalettes",
// "UsersAndGroups", "MethodRestrictions", "SystemQueries", "GrainConfiguration", "SEPFilters", "LayerQueries",
// "Publications", "SystemPaperSizes", "RegistrationEvents").
QStringList SystemLibraryStepsLoaded();
