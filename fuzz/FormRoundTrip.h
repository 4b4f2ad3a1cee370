#pragma once
// The round trip of the class forms' fuzz targets: whatever loads must write a document
// that loads back to an object writing the same.
#include <array>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "objectmodel/TG_StringResources.h"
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
    formtest::RegisterFormClasses();
    return std::array<TG_QuarloClass, 3>{TGClass_StringResourceEntry::StaticClass(),
                                         formtest::TGClass_FormEntry::StaticClass(),
                                         formtest::TGClass_FormProbe::StaticClass()};
  }();
  return classes;
}
