#pragma once
// The stored definitions (queries and groups) of a database as the object data access asks
// for them: the groups an object delete leaves, the definitions a project copy takes along.
// Each definition is named by its OBJ_ID.
#include "objectdata/TG_DBData_Object.h"

class TStoredDefinitions : public TGClass_DBData_Object::IObjectGroups,
                           public TGClass_DBData_Object::IProjectDefinitionsCopy {
 public:
  QStringList QUERY_LoadInfo(TGClass_Database& ADatabase, const QString& AScope, const QString& ACondition) override;
  std::unique_ptr<TGClass_DBData_Object::IObjectGroup> QUERY_LoadData(TGClass_Database& ADatabase,
                                                                      const QString& AScope,
                                                                      const QString& AItem) override;
  void QUERY_HandleData(TGClass_Database& ADatabase, const QString& AScope, const QString& AItem,
                        TGClass_DBData_Object::IObjectGroup& AGroup) override;
  void QUERY_CopyDEFs(TGClass_Database& ASource, const QStringList& AItems, TGClass_Database& ADestination,
                      const QString& ASourceProjectID, const QString& ADestinationProjectID) override;
};
// The one instance the object data access uses while no test installs its own.
TStoredDefinitions& StoredDefinitions();
