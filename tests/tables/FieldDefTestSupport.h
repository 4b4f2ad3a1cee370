#pragma once
// What the field definition tests share: the table classes registered, captions in
// English, and an empty field list.
#include <gtest/gtest.h>

#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"

class FieldDefListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    List = TGClass_FieldDefs::CreateRoot();
  }
  TQuarloPtr<TGClass_FieldDefs> List;
};
