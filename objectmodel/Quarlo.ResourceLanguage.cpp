#include "base/ProcessState.h"
#include "objectmodel/TG_StringResources.h"

namespace {
TTranslationTypeLanguageHook g_hook = nullptr;
const bool g_reset = RegisterProcessStateReset("objectmodel/Quarlo.ResourceLanguage", [] { g_hook = nullptr; });
}  // namespace

void SetTranslationTypeLanguageHook(TTranslationTypeLanguageHook Hook) { g_hook = Hook; }

TResourceLanguage TG_Quarlo::ResourceLanguage() {
  return g_hook ? g_hook(GetLanguageID()) : gstr_german;
}
