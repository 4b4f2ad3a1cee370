#include "objecttypes/Quarlo.SystemLibraryRegistries.h"

#include "base/ProcessState.h"

namespace {
IQuarloGroundDescriptionConfigs* g_groundDescriptionConfigs = nullptr;
IQuarloInputMaskFields* g_inputMaskFields = nullptr;
const bool kReset = RegisterProcessStateReset("objecttypes/Quarlo.SystemLibraryRegistries", [] {
  g_groundDescriptionConfigs = nullptr;
  g_inputMaskFields = nullptr;
});
}  // namespace

void SetSystemGroundDescriptionConfigs(IQuarloGroundDescriptionConfigs* AConfigs) {
  g_groundDescriptionConfigs = AConfigs;
}
IQuarloGroundDescriptionConfigs* SystemGroundDescriptionConfigs() { return g_groundDescriptionConfigs; }
void SetSystemInputMaskFields(IQuarloInputMaskFields* AMasks) { g_inputMaskFields = AMasks; }
IQuarloInputMaskFields* SystemInputMaskFields() { return g_inputMaskFields; }
