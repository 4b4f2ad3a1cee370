/*
 * Keeps the two system registries that the object type definitions reach through interfaces. An
 * installed mask source answers first; without one, an adapter serves the system input mask
 * registration. The adapter turns a list name into mask descriptors, fetches the masks and
 * searches them in order.
 */
#include "objecttypes/Quarlo.SystemLibraryRegistries.h"

#include "base/ProcessState.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskRegistration.h"

namespace {
IQuarloGroundDescriptionConfigs* g_groundDescriptionConfigs = nullptr;
IQuarloInputMaskFields* g_inputMaskFields = nullptr;
// Both pointers are only forgotten, not deleted, because the registries are owned elsewhere.
const bool kReset = RegisterProcessStateReset("objecttypes/Quarlo.SystemLibraryRegistries", [] {
  g_groundDescriptionConfigs = nullptr;
  g_inputMaskFields = nullptr;
});

// The system input mask registration through the interface.
class TSystemInputMaskFields : public IQuarloInputMaskFields {
 public:
  bool HasMaskList(const QString& AList) const override {
    const TGClass_InputMaskRegistration* r = SystemInputMaskRegistration();
    return r && r->FindMaskList(AList);
  }
  void LoadMaskList(const QString& AList) override {
    // Mask() is called for its loading effect; its result is not needed.
    for (const QString& descriptor : Descriptors(AList)) Mask(descriptor);
  }
  bool FindEditItem(const QString& AList, const QString& AFieldName, TVAL_VType& AValidationType,
                    TVAL_InpFldType& ADictionaryInputType) override {
    for (const QString& descriptor : Descriptors(AList)) {
      const TGClass_Mask* mask = Mask(descriptor);
      const TGClass_MaskItem_Edit* item = mask ? mask->FindItem_Edit(AFieldName) : nullptr;
      // A missing mask or one without the field hands over to the next, so the first match in list
      // order decides. When nothing matches, both output parameters keep the caller's values.
      if (!item) continue;
      AValidationType = item->GetValidationType();
      const TGClass_MaskItem_EditValidDictionary* dictionary = item->EditValidDictionary();
      ADictionaryInputType = dictionary ? dictionary->GetDictionaryInputType() : TV_NoDict;
      return true;
    }
    return false;
  }

 private:
  static QStringList Descriptors(const QString& AList) {
    QStringList list;
    const TGClass_InputMaskRegistration* r = SystemInputMaskRegistration();
    const TGClass_InputMaskList* masks = r ? r->FindMaskList(AList) : nullptr;
    // An unknown list gives no descriptors, so the callers' loops simply do not run.
    if (!masks) return list;
    for (qsizetype i = 0; i < masks->MaskDescriptors()->Count(); ++i) list << masks->MaskDescriptors()->GetString(i);
    return list;
  }
  // The loaded mask, loaded when needed; nullptr when it cannot be had.
  static TGClass_Mask* Mask(const QString& ADescriptor) {
    TGClass_InputMaskRegistration* r = SystemInputMaskRegistration();
    if (!r) return nullptr;
    if (TGClass_Mask* loaded = r->FindLoadQuarloMask(ADescriptor)) return loaded;
    try {
      return r->LoadQuarloMask(ADescriptor);
    } catch (const std::exception&) {
      return nullptr;  // a mask that cannot be loaded is passed over
    }
  }
};
}  // namespace

void SetSystemGroundDescriptionConfigs(IQuarloGroundDescriptionConfigs* AConfigs) {
  g_groundDescriptionConfigs = AConfigs;
}
IQuarloGroundDescriptionConfigs* SystemGroundDescriptionConfigs() { return g_groundDescriptionConfigs; }
void SetSystemInputMaskFields(IQuarloInputMaskFields* AMasks) { g_inputMaskFields = AMasks; }
IQuarloInputMaskFields* SystemInputMaskFields() {
  if (g_inputMaskFields) return g_inputMaskFields;
  // The adapter has no state and asks for the registration on every call, so one static object
  // keeps working when the registration is replaced.
  static TSystemInputMaskFields system;
  return SystemInputMaskRegistration() ? &system : nullptr;
}
