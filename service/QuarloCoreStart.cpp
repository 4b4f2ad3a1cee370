#include "service/QuarloCoreStart.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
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
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "tables/Quarlo.FieldDictionaryInput.h"

namespace {

inline constexpr quint16 QX_SyslibFolderMissing = 5032;

std::vector<TSystemLibraryStep>& Steps() {
  static std::vector<TSystemLibraryStep> steps;
  return steps;
}
std::vector<TSystemLibraryStep> g_loaded;  // copies, in load order
bool g_systemLibraryLoaded = false;
std::function<void()> g_legacyGroups[LegacyStreamGroupCount];
bool g_legacyRegistered = false;

const char* const kLegacyGroupNames[LegacyStreamGroupCount] = {
    "collection",        "validators",      "object-type definitions", "descriptors and masks",
    "mask entries",      "object lists",    "queries",                 "dictionaries",
    "measurement types", "component lists", "selections",              "document tree",
    "symbols",           "graphics and values", "layer queries"};

// The symbol and sign registries (step 10 of the load order; they find the system library
// folder and the sign table of the user-interface language through their hooks), then the
// users and groups and the method restrictions (step 11).
const bool g_builtinSteps = [] {
  RegisterSystemLibraryStep({10, QStringLiteral("SignAndSymbolRegistries"),
                             [](const QString&) {
                               SetSystemLibraryFolderHook([] {
                                 const TGClass_QuarloConfig* config = QuarloConfig();
                                 return config ? config->GetConfigSystem()->SyslibFolder : QString();
                               });
                               SetUILanguageSignTableHook([] {
                                 const TGClass_TranslationTypes* types = TranslationTypesInstance();
                                 return types ? types->GetCurrentUILanguageSignTable() : QString();
                               });
                               InitSymbolRegistry();
                               InitSignRegistry();
                             },
                             [] {
                               FreeSymbolRegistry();
                               FreeSignRegistry();
                             }});
  RegisterSystemLibraryStep({11, QStringLiteral("UsersAndGroups"),
                             [](const QString&) {
                               CreateUsersAndGroupsInstance()->LoadConfigFile();
                             },
                             [] { FreeUsersAndGroupsInstance(); }});
  RegisterSystemLibraryStep({11, QStringLiteral("MethodRestrictions"),
                             [](const QString&) {
                               CreateMethodRestrictionConfigInstance()->LoadConfigFile();
                             },
                             [] { FreeMethodRestrictionConfigInstance(); }});
  return true;
}();

const bool g_reset = RegisterProcessStateReset("controller/QuarloCoreStart", [] {
  g_loaded.clear();
  g_systemLibraryLoaded = false;
  g_legacyRegistered = false;
});

}  // namespace

void RegisterSystemLibraryStep(const TSystemLibraryStep& Step) {
  auto& steps = Steps();
  auto it = std::find_if(steps.begin(), steps.end(), [&](const TSystemLibraryStep& s) { return s.Name == Step.Name; });
  if (it != steps.end()) *it = Step;
  else steps.push_back(Step);
  std::stable_sort(steps.begin(), steps.end(),
                   [](const TSystemLibraryStep& a, const TSystemLibraryStep& b) { return a.Order < b.Order; });
}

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
  for (const TSystemLibraryStep& step : Steps()) {
    g_loaded.push_back(step);
    if (step.Load) step.Load(syslib);
    if (ProcessMessages) ::ProcessMessages();
  }
  g_systemLibraryLoaded = true;
}

void FreeSystemLibrary() {
  while (!g_loaded.empty()) {
    const TSystemLibraryStep step = g_loaded.back();
    g_loaded.pop_back();
    if (step.Free) step.Free();
  }
}

bool SystemLibraryLoaded() { return g_systemLibraryLoaded; }

void RegisterDictionaryRegistrationStep() {
  RegisterSystemLibraryStep({5, QStringLiteral("DictionaryRegistration"),
                             [](const QString& SyslibFolder) { LoadDictionaryRegistration(SyslibFolder); },
                             [] { FreeDictionaryRegistrationRoot(); }});
}
