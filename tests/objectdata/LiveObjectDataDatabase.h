#pragma once
// A live database of the tests of the object data access: opened as "LIVE" on the test's
// server, with the system tables, the classes of the object data access and the messages
// in English.
#include <gtest/gtest.h>

#include "../project/LiveDatabaseTest.h"
#include "../support/TestTableStructures.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

// One table of a test's object type.
struct TLiveTableDef {
  const char* Descriptor;
  quint16 TableType;
  QStringList Fields;  // after the fields the table type requires; "NAME:N" numeric, "NAME:B" blob
  quint32 Options = 0;
};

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
  // The object type with these structures in the system definitions, registered in the
  // database as the system registers it (system-table rows, data and defaults tables): a load
  // finds only types the database holds already.
  void SystemType(const char* AType, std::initializer_list<TLiveTableDef> ADefs) {
    TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
    TGClass_ObjectType* type = defs->GetObjectTypes()->AddObjectType(QLatin1String(AType));
    type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QLatin1String(AType));
    QStringList names;
    for (const TLiveTableDef& d : ADefs) {
      AddTestCoreStructure(*defs, QLatin1String(d.Descriptor), d.TableType, d.Options, d.Fields);
      names << QLatin1String(d.Descriptor);
    }
    type->SetCoreTableDescriptors(names);
    FDB->OBJECT_PrepareLinkedObjectTypes(QLatin1String(AType), nullptr, QString(), otrop_WithoutLoadingDictionaries, {},
                                         {});
  }
};
