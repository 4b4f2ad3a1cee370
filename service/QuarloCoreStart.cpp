#include "service/QuarloCoreStart.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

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
#include "graphics/pages/TG_SystemPaperSizes.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "measurements/grainsize/TG_GrainConfig.h"

namespace {

inline constexpr quint16 QX_SyslibFolderMissing = 5032;

// A step begun: its name and what frees it.
struct TLoadedStep {
  QString Name;
  void (*Free)();
};
std::vector<TLoadedStep> g_loaded;  // in load order
bool g_systemLibraryLoaded = false;
std::function<void()> g_legacyGroups[LegacyStreamGroupCount];
bool g_legacyRegistered = false;

const char* const kLegacyGroupNames[LegacyStreamGroupCount] = {
    "collection",        "validators",      "object-type definitions", "descriptors and masks",
    "mask entries",      "object lists",    "queries",                 "dictionaries",
    "measurement types", "component lists", "selections",              "document tree",
    "symbols",           "graphics and values", "layer queries"};

const bool g_reset = RegisterProcessStateReset("controller/QuarloCoreStart", [] {
  g_loaded.clear();
  g_systemLibraryLoaded = false;
  g_legacyRegistered = false;
});

// Runs one step of the load. Its free is kept before it loads, so a step that raises part
// of the way is undone with those before it.
template <class TLoad>
void RunStep(const char* Name, const TLoad& Load, void (*Free)(), bool ProcessMessages) {
  g_loaded.push_back({QString::fromLatin1(Name), Free});
  Load();
  if (ProcessMessages) ::ProcessMessages();
}

void FreeSignAndSymbolRegistries() {
  FreeSymbolRegistry();
  FreeSignRegistry();
}

}  // namespace

QString LegacyStreamGroupName(int Group) {
  return Group >= 1 && Group <= LegacyStreamGroupCount ? QString::fromLatin1(kLegacyGroupNames[Group - 1]) : QString();
}

void SetLegacyStreamGroupRegistration(int Group, std::function<void()> Register) {
  if (Group >= 1 && Group <= LegacyStreamGroupCount) g_legacyGroups[Group - 1] = std::move(Register);
}

void RegisterLegacyStreamClasses() {
  if (g_legacyRegistered) return;
  for (const auto& group : g_legacyGroups)
    if (group) group();
  g_legacyRegistered = true;
}

void CreateCoreRoots() {
  CreateTranslationTypesInstance();
  CreateStructureDefinitionInstance();
  InitTempFileList();
}

void FreeCoreRoots() {
  FreeStructureDefinitionInstance();
  DeleteTempFiles();
  FreeTranslationTypesInstance();
}

void LoadSystemLibrary(bool ProcessMessages) {
  const TGClass_QuarloConfig* config = QuarloConfig();
  const QString syslib = config ? config->GetConfigSystem()->SyslibFolder : QString();
  if (syslib.isEmpty() || !QFileInfo(syslib).isDir())
    throw EQuarloError::CreateResFmt(QX_SyslibFolderMissing, {QStringLiteral("\r\n\r\n") + syslib});
  // 5 and 6: the dictionary registration, sorted, and the endings of the Russian grammar.
  RunStep("DictionaryRegistration", [&] { LoadDictionaryRegistration(syslib); }, FreeDictionaryRegistrationRoot,
          ProcessMessages);
  // 10: the symbol and sign registries.
  RunStep("SignAndSymbolRegistries",
          [] {
            InitSymbolRegistry();
            InitSignRegistry();
          },
          FreeSignAndSymbolRegistries, ProcessMessages);
  // 11: the users and groups and the method restrictions.
  RunStep("UsersAndGroups", [] { CreateUsersAndGroupsInstance()->LoadConfigFile(); }, FreeUsersAndGroupsInstance,
          ProcessMessages);
  RunStep("MethodRestrictions", [] { CreateMethodRestrictionConfigInstance()->LoadConfigFile(); },
          FreeMethodRestrictionConfigInstance, ProcessMessages);
  // 14: the grain-size configuration, read from "GrainConf.qxc" when the file exists.
  RunStep("GrainConfiguration", [] { CreateGlobalGrainConfiguration()->LoadConfigFile(); },
          FreeGlobalGrainConfiguration, ProcessMessages);
  // 19: the system paper sizes, read from "PAPERSIZES.SYS" when the file exists.
  RunStep("SystemPaperSizes", [&] { LoadSystemPaperSizes(syslib); }, FreeSystemPaperSizes, ProcessMessages);
  g_systemLibraryLoaded = true;
}

void FreeSystemLibrary() {
  g_systemLibraryLoaded = false;
  while (!g_loaded.empty()) {
    const TLoadedStep step = g_loaded.back();
    g_loaded.pop_back();
    if (step.Free) step.Free();
  }
}

bool SystemLibraryLoaded() { return g_systemLibraryLoaded; }

QStringList SystemLibraryStepsLoaded() {
  QStringList names;
  for (const TLoadedStep& step : g_loaded) names << step.Name;
  return names;
}
