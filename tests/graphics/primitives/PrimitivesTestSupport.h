#pragma once
// Shared set-up of the graphic primitive tests: registered classes, message tables in a
// chosen language, and a class stream round trip.
#include <gtest/gtest.h>

#include "graphics/primitives/GraphicPrimitiveClasses.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"

class PrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicPrimitiveClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
  void TearDown() override { FreeStringResources(); }
};

// The object written as a class stream and read back into a new object of its class.
template <class T>
TQuarloPtr<T> StreamedCopy(T* source) {
  TQuarloStream out;
  source->SaveQuarloClassToStream(out);
  TQuarloStream in(out.Bytes());
  TQuarloPtr<T> back = T::CreateRoot();
  back->LoadQuarloClassFromStream(in);
  return back;
}
