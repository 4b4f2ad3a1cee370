#pragma once
// The class tables and messages every query test needs.
#include <gtest/gtest.h>

#include "base/StringList.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/QueryClasses.h"

class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterQueryClasses();
  }
};

// The lines of a list joined by "|", for comparisons that print readably.
inline QString ListOf(const TStringList& AList) { return AList.ToStringList().join(u'|'); }
#include "support/TestSupport.h"
