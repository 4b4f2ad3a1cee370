// Arbitrary bytes as a class JSON document, loaded into a message entry and into an object
// with every kind and child. Whatever loads must write a document that loads back to an
// object writing the same text.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/TG_StringResources.h"
#include "../tests/objectmodel/FormTestClasses.h"

namespace {

void Check(TG_QuarloClass cls, const QString& text) {
  TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
  try {
    LoadFromClassJSONString(*obj, text);
  } catch (const EQuarloError&) {
    return;
  }
  const QString written = SaveToClassJSONString(*obj);
  TQuarloPtr<TG_Quarlo> again = cls->CreateRoot();
  try {
    LoadFromClassJSONString(*again, written);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (SaveToClassJSONString(*again) != written) std::abort();
  (void)SaveToJSONExportString(*again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    formtest::RegisterFormClasses();
    return true;
  }();
  (void)registered;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  Check(TGClass_StringResourceEntry::StaticClass(), text);
  Check(formtest::TGClass_FormEntry::StaticClass(), text);
  Check(formtest::TGClass_FormProbe::StaticClass(), text);
  return 0;
}
