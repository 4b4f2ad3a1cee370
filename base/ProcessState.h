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
// | system code page (1252)       | base/Quarlo.CodePages       | set from a setting at start    |
// | class registry (identifier <-> class name) | objectmodel/TG_OBJ_Registry | TG_Quarlo under 1 from first use; filled at start-up; reset keeps only TG_Quarlo |
// | attached class records (name -> record)    | objectmodel/TG_OBJ_Registry | added as classes register; program facts, never reset |
// | class identifier cache (record -> identifier) | objectmodel/TG_OBJ     | filled as objects are written; each hit checked against the registry |
// | "Now" clock                   | base/Clock                  | system clock; replaced by tests |
// | noted project ids (shorter than six, and six) | base/Codes | empty at start; noted as project parameters take ids; read by every thread under a lock |
// | wait-cursor count, AppliedDpi | base/SignRecords            | count per Begin/End; DPI read on first use |
// | locale date order and pattern | base/StoredDates            | set by InitLocaleDateOrder at start |
// | stream string mode            | objectmodel/Quarlo.Streams  | 3; old-stream readers set 0 for one read |
// | load versions of stream idfs  | objectmodel/Quarlo.Streams  | start at the save versions; set by old-format readers |
// | user settings store, RegistryRootPath | platform/Registry, base/EXT_INIT | file store made at first use; tests install a memory store |
// | zip progress hook, extract limit | base/Quarlo.Zip          | hook set by the progress window; limit 4 GiB unless set |
// | progress sink GAction, cancel flag, window token, transfer abort | base/Quarlo.Progress | GAction set by the first progress window (ui/QXAction) while it lives; flags false |
// | legacy class registry, load versions of the legacy idfs | legacy/Quarlo.LegacyStreams     | empty at start, filled by the converting subsystem; versions as above |
// | class files whose load failed | objectmodel/TG_OBJ_Store    | marked by a failed file load; cleared by a good load or a change of the file |
// | message tables (StringResources) | objectmodel/TG_StringResources | loaded once at start-up; freed at shut-down |
// | UserLanguage, UserDataInputLanguage, UserDataPreviewLanguage, AvailableResourceLanguages, LongHelpShortCutKey | objectmodel/TG_StringResources | German, 0, 0, 0x03F6, F1; set from the locale or the settings at start |
// | JSON attribute and published-property tables | objectmodel/Quarlo.JSON | declared as static data by each class; program facts, never reset |
// | user-interface bridge (callbacks, main form), view warning handler | objectmodel/Quarlo.UIBridge | made at first use; nothing set until the user interface sets it |
// | dialog service                | base/Quarlo.Dialogs         | the no-dialog service until the user interface installs one |
// | exit list of temporary files, program-data folder, maker's environment | base/Quarlo.IOUtils | list from InitTempFileList to DeleteTempFiles; folder set by the core configuration; environment unset |
// | SQL log target, .CON folder hook, driver-open observer | database/QXO_Logger, database/QXO_CORE | none until a program or test installs one |
// | standard colour palette, custom colours of the colour dialog | graphics/primitives/TG_Colors | palette from InitStdColorPalette to FreeStdColorPalette (core start and stop); custom colours 0 at start |
// | colour dialog hook            | gui/graphics/TG_ColorDialog | the Qt colour dialog until a test installs a fake |
// | rich-edit print dialog hook   | gui/graphics/TG_RichEditManager | the Qt print dialog until a test installs its own |
// | standard pen and brush style palettes | graphics/primitives/TG_Styles | from InitStdPenStyles / InitStdBrushStyles to their Free routines (core start and stop) |
// | graphic editor options, WorldPixelTolerance, TwoPixelWorldWide; element editor options | graphics/primitives/World; graphics/elements/TG_GraphicElementar | built-in defaults until the environment dialog sets them; tolerance written by every TWO_System setup |
// | text background switches DrawTextBackgroundRect (true), WhiteIsTransparent (false) | graphics/elements/TG_DrawText | program facts; the borehole columns switch the first off while they draw their texts |
// | object-type look-up of the graphic attribute definitions | graphics/elements/TG_GraphicAttributes | none until the holder of the object-type definitions installs one (service/AttributeObjectTypes) |
// | colour popup's colour dialog hook | ui/QuarloRichEdit | the Qt colour dialog until a test installs its own; the popup lists the standard colour palette (made on first use when no core start made it) |
// | remembered size of the macro text editor | ui/DLG_EditMakro | 600 x 450 at start; written back by every dialog when it closes |
// | symbol registry, sign registry | graphics/primitives/TG_SymbolLib, TG_SignLib | from InitSymbolRegistry / InitSignRegistry to their Free routines (core start step 10 and core stop) |
// | system library folder and UI sign table hooks | graphics/primitives/TG_SignLib | unset until the core start sets them |
// | user palette registry (with the active palette), selected palette entry | graphics/primitives/TG_UserPalettes | from InitUserPalettes to FreeUserPalettes; entry 0 at start |
// | layer-code tree of the dictionaries (SEP3CodeTree), layer-code check context | dictionaries/TG_DictionaryParse, gui/grid/DLG_BaseEdit_Sep3Quarlo | unset until InstallLayerCodeTrees (controller/LayerCodeTrees) sets both at program start |
// | geotechnical unit configuration (KelvorGlobalUnitConfig) | ground/description/TG_KelvorUnits | nullptr until the module configuration sets it |
// | geotechnical module configuration (KelvorConfiguration, "KelvorConfig.set") | ground/description/TG_KelvorConfig | from CreateKelvorConfiguration to FreeKelvorConfiguration (core start step 13 and core stop); sets the unit configuration above while it lives |
// | registry of ground-description standards (UGLConfigs, ".UGL" files) | ground/description/TG_UGLConfigs | made empty on first use; filled by the core start's step and emptied by the core stop; the reset frees it and clears the system's list of configurations when it was that |
// | grain-size configuration (GlobalGrainConfiguration, "GrainConf.qxc") | measurements/grainsize/TG_GrainConfig | from CreateGlobalGrainConfiguration to FreeGlobalGrainConfiguration (core start step 14 and core stop) |
// | system paper sizes ("PAPERSIZES.SYS") | graphics/pages/TG_SystemPaperSizes | from LoadSystemPaperSizes to FreeSystemPaperSizes (core start step 19 and core stop) |
// | shared unit system (GlobalUnitSystem) | dictionaries/TG_GUnitSystem | from CreateGlobalUnitSystem ("QUARLOUNITCONVERSION.SYS" of the configuration folder, core start after the folder check) to the core stop, which frees it last; nullptr before |
// | unit file settings (download, configuration folder, server) | dictionaries/TG_GUnitSystemFile | configuration folder set by the core start; download and server the built-in ones unless a test sets them |
// | system object type definitions ("LTPDEF.SYS") | objecttypes/Quarlo.SystemObjectTypeDefinitions | from LoadSystemObjectTypeDefinitions (core start step 3) to FreeSystemObjectTypeDefinitions (core stop); nullptr before |
// | method definitions (MethodDefinitions), queue of method requests (StartupMethods) | config/QuarloMethods | empty at start; the host fills the definitions at its start and drains the queue when idle |
// | the core start's steps begun, SystemLibraryLoaded, legacy stream groups | service/QuarloCoreStart | steps from LoadSystemLibrary to FreeSystemLibrary; flag set last by a complete load; groups set by the converting subsystem |
// | query-view layouts root (QVLayoutsRoot), loader lock (QVLoaderLock), loader count (QVLoaderCount) | graphics/printing/TG_QVLayouts, TG_QVLoader | root none until the query view's window makes one, freed at the end (reset frees it); the lock lives as long as the process and only loader threads take it; the count is raised and lowered in the user-interface thread (reset: 0) |
// | query-view print preview factory and workbook export hooks | graphics/printing/TG_QVPrint | empty until the widget side sets them |
//
// Later units add their rows (class registry, message tables, UI language, stream string
// mode, progress window, settings root ...).

#include <functional>


// Registers a routine that brings one unit's process-wide state back to its start value.
// Returns true so that a unit can register from a static initialiser.
bool RegisterProcessStateReset(const char* name, std::function<void()> reset);

// Runs every registered reset routine in registration order (tests call it before each test).
void ResetProcessState();

