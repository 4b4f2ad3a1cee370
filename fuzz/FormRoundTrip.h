#pragma once
// The round trip of the class forms' fuzz targets: whatever loads must write a document
// that loads back to an object writing the same.
#include <array>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "objectmodel/TG_StringResources.h"
#include "../tests/forms/EveryFolder.h"
#include "../tests/objectmodel/FormTestClasses.h"

// Loads input into a new object of cls; when it loads, writes that object, loads the
// writing into a second object and aborts unless it loads and writes the same. Answers the
// second object, or nullptr when input did not load.
template <class TInput, class TLoad, class TSave>
TQuarloPtr<TG_Quarlo> CheckFormRoundTrip(TG_QuarloClass cls, const TInput& input, TLoad load, TSave save) {
  TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
  try {
    load(*obj, input);
  } catch (const EQuarloError&) {
    return nullptr;
  }
  const auto written = save(*obj);
  TQuarloPtr<TG_Quarlo> again = cls->CreateRoot();
  try {
    load(*again, written);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (save(*again) != written) std::abort();
  return again;
}

// Registers the form test classes once, and answers the classes each input goes into:
// a message entry and objects with every kind and child.
inline const std::array<TG_QuarloClass, 3>& FormFuzzClasses() {
  static const std::array<TG_QuarloClass, 3> classes = [] {
    RegisterEveryFolder();
    formtest::RegisterFormClasses();
    return std::array<TG_QuarloClass, 3>{TGClass_StringResourceEntry::StaticClass(),
                                         formtest::TGClass_FormEntry::StaticClass(),
                                         formtest::TGClass_FormProbe::StaticClass()};
  }();
  return classes;
}

// The registered, built class stored under the name a document gives it (its name after
// "TGClass_"); nullptr for any other name. The stored forms' fixtures are seeds: each
// loads into its own class.
inline TG_QuarloClass DocumentClass(const QString& storedName) {
  (void)FormFuzzClasses();
  if (storedName.isEmpty()) return nullptr;
  const TG_ClassRegistryEntry* e = QuarloClassRegistry().EntryByName(QStringLiteral("TGClass_") + storedName);
  TG_QuarloClass cls = e ? QuarloClassRegistry().GetQuarloClass(e->QuarloClassGUID) : nullptr;
  return cls && cls->Construct ? cls : nullptr;
}
