// Arbitrary bytes as a class XML document, loaded into a message entry and into an object
// with every kind and child. Whatever loads must write a document that loads to the same
// object and writes the same bytes.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "../tests/objectmodel/FormTestClasses.h"

namespace {

void Check(TG_QuarloClass cls, const QByteArray& bytes) {
  TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
  try {
    LoadFromClassXMLBytes(*obj, bytes);
  } catch (const EQuarloError&) {
    return;
  }
  const QByteArray written = SaveToClassXMLBytes(*obj);
  TQuarloPtr<TG_Quarlo> again = cls->CreateRoot();
  try {
    LoadFromClassXMLBytes(*again, written);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (SaveToClassXMLBytes(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    formtest::RegisterFormClasses();
    return true;
  }();
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  Check(TGClass_StringResourceEntry::StaticClass(), bytes);
  Check(formtest::TGClass_FormEntry::StaticClass(), bytes);
  Check(formtest::TGClass_FormProbe::StaticClass(), bytes);
  return 0;
}
