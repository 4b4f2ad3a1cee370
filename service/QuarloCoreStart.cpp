#include <memory>
#include "service/QuarloCoreStart.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "project/TG_Databases.h"
#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/SignRecords.h"
#include "config/TG_MethodRestrictions.h"
#include "config/TG_QuarloConfig.h"
#include "service/TG_StructureDefinition.h"
#include "config/TG_TranslationTypes.h"
#include "config/TG_UsersAndGroups.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "graphics/pages/TG_SystemPaperSizes.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/GraphicOptionsSettings.h"
#include "graphics/primitives/World.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/TG_UserPalettes.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_UGLConfigs.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "objects/TG_GeotechnicalUnitMappings.h"
#include "objects/TG_SEPFilters.h"
#include "objects/TG_UnitSystems.h"
#include "objecttypes/Quarlo.SystemLibraryRegistries.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_OnlineOTVersions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "exchange/publication/TG_ACADColors.h"
#include "objecttypes/TG_DataSeqImportFilterDefs.h"
#include "exchange/publication/TG_Publications.h"
#include "queries/TG_GQSystemQueries.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "service/AttributeObjectTypes.h"

namespace {

inline constexpr quint16 QX_SyslibFolderMissing = 5032;

// The order in which FreeSystemLibrary frees what the steps made: the registrations and
// configurations first, then the sign and symbol registries and the user palettes, then
// the paper sizes, and last the shared unit system, which the objects freed before may
// still convert through.
// The registration events go first, while both sides of each still exist.
enum TFreeRank { FreeLinks, FreeRegistrations, FreeConfigurations, FreeRegistries, FreePalettes, FreeLists, FreeUnits };

// A step begun: its name, what frees it and when.
struct TLoadedStep {
  QString Name;
  void (*Free)();
  TFreeRank Rank;
};
std::vector<TLoadedStep> g_loaded;  // in load order
bool g_systemLibraryLoaded = false;
bool g_legacyRegistered = false;

const bool g_reset = RegisterProcessStateReset("controller/QuarloCoreStart", [] {
  g_loaded.clear();
  g_systemLibraryLoaded = false;
  g_legacyRegistered = false;
});

// Runs one step of the load. Its free is kept before it loads, so a step that raises part
// of the way is undone with those before it.
template <class TLoad>
void RunStep(const char* Name, const TLoad& Load, void (*Free)(), TFreeRank Rank, bool ProcessMessages) {
  g_loaded.push_back({QString::fromLatin1(Name), Free, Rank});
  Load();
  if (ProcessMessages) ::ProcessMessages();
}

void FreeUnitSystem() { SetGlobalUnitSystem({}); }

void FreeGroundDescriptionConfigs() {
  if (IQuarloGroundDescriptionConfigs* configs = SystemGroundDescriptionConfigs()) configs->FreeAll();
}

void FreeSignAndSymbolRegistries() {
  FreeSymbolRegistry();
  FreeSignRegistry();
}

}  // namespace

void RegisterLegacyStreamClasses() {
  if (g_legacyRegistered) return;
  RegisterLegacyStreamGroups();
  g_legacyRegistered = true;
}

void CreateCoreRoots() {
  CreateTranslationTypesInstance();
  CreateQuarloApplicationInstance();
  CreateStructureDefinitionInstance();
  InitTempFileList();
  InitStdColorPalette();
  InitStdPenStyles();
  InitStdBrushStyles();
}

void FreeCoreRoots() {
  FreeStructureDefinitionInstance();
  FreeQuarloApplicationInstance();
  DeleteTempFiles();
  FreeStdColorPalette();
  FreeStdPenStyles();
  FreeStdBrushStyles();
  FreeTranslationTypesInstance();
}

void LoadSystemLibrary(bool ProcessMessages) {
  // 1: the instances the later steps load, empty.
  RunStep("EmptyInstances", [] { CreateDictionaryRegistrationRoot(); }, FreeDictionaryRegistrationRoot,
          FreeRegistrations, false);
  // 2: the system library folder must exist.
  const TGClass_QuarloConfig* config = QuarloConfig();
  const QString syslib = config ? config->GetConfigSystem()->SyslibFolder : QString();
  if (syslib.isEmpty() || !QFileInfo(syslib).isDir())
    throw EQuarloError::CreateResFmt(QX_SyslibFolderMissing, {QStringLiteral("\r\n\r\n") + syslib});
  // The shared unit system, before anything whose field definitions convert units: created
  // and read from "QUARLOUNITCONVERSION.SYS" of the configuration folder when the file is
  // there (without it the system knows no units); a damaged file ends the load.
  const QString configFolder = config->GetConfigSystem()->GetConfigFolder();
  RunStep("UnitSystem",
          [&] {
            SetUnitFileConfigFolder(configFolder);
            CreateGlobalUnitSystem(configFolder);
          },
          FreeUnitSystem, FreeUnits, ProcessMessages);
  // 3: the system object type definitions from "LTPDEF.SYS" (a missing file ends the load,
  // as every system library the installation or export of object types writes holds one),
  // their structure checks, input categories, data-sequence types and dynamic units; freed
  // after the dictionary registration.
  // The graphic attributes look their object types up in them while they are loaded.
  RunStep("ObjectTypeDefinitions",
          [&] {
            LoadSystemObjectTypeDefinitions(syslib);
            static std::unique_ptr<TObjectTypeAttributeLookUp> lookUp;
            lookUp = std::make_unique<TObjectTypeAttributeLookUp>(*SystemObjectTypeDefinitions());
            SetAttributeObjectTypes(lookUp.get());
          },
          [] {
            SetAttributeObjectTypes(nullptr);
            FreeSystemObjectTypeDefinitions();
          },
          FreeRegistrations, ProcessMessages);
  // 4: the list of object type updates, empty; the online check of the object types fills it.
  RunStep("ObjectTypeUpdates", [] { SetSystemObjectTypeUpdates(TGClass_ObjectTypeUpdates::CreateRoot()); },
          [] { SetSystemObjectTypeUpdates(nullptr); }, FreeRegistrations, ProcessMessages);
  // 5 and 6: the dictionary registration, sorted, and the endings of the Russian grammar.
  RunStep("DictionaryRegistration", [&] { LoadDictionaryRegistration(syslib); }, nullptr, FreeRegistrations,
          ProcessMessages);
  // The ground-description standards of the ground-description tables of the system object
  // types, into the registry of standards (or the system list of configurations set before),
  // with the users' style choices and the standards' dictionaries registered and sorted in.
  RunStep("GroundDescriptionConfigs",
          [&] {
            if (const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions())
              LoadGroundDescriptionConfigs(*definitions, IncludeTrailingPathDelimiter(syslib));
          },
          FreeGroundDescriptionConfigs, FreeRegistrations, ProcessMessages);
  // The input mask registration from "MSKREG.SYS" (a missing file ends the load), its
  // translation identifiers answered by the system object type definitions; the user's
  // mask size setting with it.
  RunStep("InputMaskRegistration",
          [&] {
            ReadMaskEditDimension();
            LoadSystemInputMaskRegistration(syslib);
          },
          FreeSystemInputMaskRegistration, FreeRegistrations, ProcessMessages);
  // 8: the measurement description from "INVDEF.SYS" (a missing file ends the load), its
  // parameter groups repaired, its parameter identifiers renumbered and its dynamic units
  // converted.
  RunStep("MeasurementDescription", [&] { StartSystemMeasurementDescription(IncludeTrailingPathDelimiter(syslib)); },
          FreeSystemMeasurementDescription, FreeRegistrations, ProcessMessages);
  // 9: the method catalogue of the measured values from "MESVALEXT.SYS" (with the methods
  // of an older "METHODEN.SYS" taken over once); a catalogue that cannot be read is left
  // out and the load goes on.
  RunStep("MesValueExtensions",
          [] {
            try {
              LoadMesValueExtensions();
            } catch (const std::exception&) {
              FreeMesValueExtensions();
            }
          },
          FreeMesValueExtensions, FreeConfigurations, ProcessMessages);
  // 10: the symbol and sign registries, the DXF colour table (built in, then
  // "ACAD_COLORS.TXT" of the system library folder), then the user palettes. The user's
  // graphic editor options (undo limits, markers, colours) are read from the same settings
  // key as the default sign library.
  RunStep("SignAndSymbolRegistries",
          [] {
            InitSymbolRegistry();
            InitSignRegistry();
            LoadGraphicOptions();
          },
          FreeSignAndSymbolRegistries, FreeRegistries, false);
  RunStep("ACADColors", [&] { InitACADColors(syslib); }, DoneACADColors, FreeRegistries, false);
  RunStep("UserPalettes", InitUserPalettes, FreeUserPalettes, FreePalettes, ProcessMessages);
  // 11: the users and groups and the method restrictions.
  RunStep("UsersAndGroups", [] { CreateUsersAndGroupsInstance()->LoadConfigFile(); }, FreeUsersAndGroupsInstance,
          FreeConfigurations, false);
  RunStep("MethodRestrictions", [] { CreateMethodRestrictionConfigInstance()->LoadConfigFile(); },
          FreeMethodRestrictionConfigInstance, FreeConfigurations, ProcessMessages);
  // 12: the system queries, one per ".QSQ" file below the query definition folder.
  RunStep("SystemQueries", LoadGlobalSystemQueries, FreeGlobalSystemQueries, FreeLists, ProcessMessages);
  // 13: the geotechnical module configuration, read from "KelvorConfig.set" when the file
  // exists (a file of another kind or a newer version ends the load), its field units
  // prepared and its two dictionaries published.
  RunStep("KelvorConfiguration", [] { LoadKelvorConfiguration(); SetGeotechnicalUnitMappings(KelvorGeotechnicalUnitMappings()); },
          [] { SetGeotechnicalUnitMappings(nullptr); FreeKelvorConfiguration(); }, FreeConfigurations, ProcessMessages);
  // 14: the grain-size configuration, read from "GrainConf.qxc" when the file exists.
  RunStep("GrainConfiguration", [] { CreateGlobalGrainConfiguration()->LoadConfigFile(); },
          FreeGlobalGrainConfiguration, FreeConfigurations, ProcessMessages);
  // 15: the data-sequence import filters from "SONIFLTR.SYS" (an older file converted once),
  // the built-in filters when it cannot be read.
  RunStep("DataSeqImportFilters", [&] { StartDataSeqImportFiltersDefs(syslib); }, FreeDataSeqImportFiltersDefs,
          FreeConfigurations, ProcessMessages);
  // 16: the SEP import filters from "IMEXFLTR.SYS" (legacy objects, read with string mode 0
  // and mode 3 afterwards); a missing or damaged file ends the load.
  RunStep("SEPFilters", [&] { SetSEPFiltersInstance(LoadSEPFilters(syslib)); }, FreeSEPFiltersInstance,
          FreeConfigurations, ProcessMessages);
  // 17: the layer query registry with the syntax query "<descriptor>.QLS" of every object
  // type that may be created, from the system library folder; a damaged file ends the load.
  RunStep("LayerQueries", LoadGlobalLayerQueries, FreeGlobalLayerQueries, FreeLists, ProcessMessages);
  // 18: the publications, one per "*.QPC" file of the configuration folder; a file that does
  // not load stays in the list with its error and is never offered.
  RunStep("Publications", LoadGlobalPublications, FreeGlobalPublications, FreeLists, ProcessMessages);
  // 19: the system paper sizes, read from "PAPERSIZES.SYS" when the file exists.
  RunStep("SystemPaperSizes", [&] { LoadSystemPaperSizes(syslib); }, FreeSystemPaperSizes, FreeLists,
          ProcessMessages);
  // 20: the registrations' events, linked last, when both sides of each exist.
  RunStep("RegistrationEvents", LinkRegistrationEvents, UnlinkRegistrationEvents, FreeLinks, false);
  g_systemLibraryLoaded = true;
}

void FreeSystemLibrary() {
  g_systemLibraryLoaded = false;
  std::vector<TLoadedStep> steps;
  steps.swap(g_loaded);
  std::stable_sort(steps.begin(), steps.end(),
                   [](const TLoadedStep& a, const TLoadedStep& b) { return a.Rank < b.Rank; });
  for (const TLoadedStep& step : steps)
    if (step.Free) step.Free();
  // The user unit systems are read from the system library on first use.
  FreeGlobalUnitSystemsHolder();
}

void LinkRegistrationEvents() {
  if (TGClass_DictionaryRegistration* dictionaries = DictionaryRegistrationRoot())
    InstallMeasurementDictionaryUsedEvent(*dictionaries);
  if (TGClass_InputMaskRegistration* masks = SystemInputMaskRegistration())
    masks->OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID = [](const QString& ALink) {
      const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
      return definitions ? definitions->FindMaskTranslationID(ALink) : -1;
    };
}

void UnlinkRegistrationEvents() {
  if (TGClass_DictionaryRegistration* dictionaries = DictionaryRegistrationRoot())
    dictionaries->OnGLOBAL_MeasurementDescription_DictionaryUsed = nullptr;
  if (TGClass_InputMaskRegistration* masks = SystemInputMaskRegistration())
    masks->OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID = nullptr;
}

bool SystemLibraryLoaded() { return g_systemLibraryLoaded; }

QStringList SystemLibraryStepsLoaded() {
  QStringList names;
  for (const TLoadedStep& step : g_loaded) names << step.Name;
  return names;
}
