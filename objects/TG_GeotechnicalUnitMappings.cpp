#include "objects/TG_GeotechnicalUnitMappings.h"

#include "ground/description/TG_KelvorConfig.h"

namespace {
class TKelvorUnitMappings final : public IQuarloGeotechnicalUnitMappings {
 public:
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) override {
    if (TGClass_Kelvor_Config* config = KelvorConfiguration()) config->CopyUnitSystem(ASourceGUID, ADestGUID);
  }
  void RemoveUnitSystem(const QString& AGUID) override {
    if (TGClass_Kelvor_Config* config = KelvorConfiguration()) config->RemoveUnitSystem(AGUID);
  }
};
}  // namespace

IQuarloGeotechnicalUnitMappings* KelvorGeotechnicalUnitMappings() {
  static TKelvorUnitMappings mappings;
  return &mappings;
}
