#pragma once
// A live database of the tests of the object data access: opened as "LIVE" on the test's
// server, with the system tables, the classes of the object data access and the messages
// in English.
#include <gtest/gtest.h>

#include "../project/LiveDatabaseTest.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"

class LiveObjectDataDatabase : public LiveDatabaseTest {
 protected:
  // False when the test's server is skipped (or the database did not open: a failure).
  bool OpenObjectDataDatabase() {
    OpenLive(QStringLiteral("LIVE"));
    if (IsSkipped()) return false;
    if (!FDB->IsOpen()) {
      ADD_FAILURE() << "the live database did not open";
      return false;
    }
    FDB->STRUCTURE_CheckSystemTables(true);
    RegisterObjectDataClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    return true;
  }
};
