#pragma once
// What a copy into a database changes in memory beside its rows. After a failure the caches
// of the destination are dropped (they are read again when needed: a registry item or a
// checked table structure may name rows or tables a rollback took away); where the copy's
// own transaction was rolled back, the project ids it added to the project are taken back.

#include <QString>

#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ObjectRegistry.h"
#include "project/TG_ProjectParams.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_TableStructure.h"

class TDestinationMemory {
 public:
  TDestinationMemory(TGClass_Database& ADestination, const QString& AProjectID)
      : FDestination(ADestination), FProjectID(AProjectID) {
    Take();
  }
  // ARolledBack: the rows written since this memory was taken are gone.
  void Forget(bool ARolledBack) {
    try {
      TGClass_ProjectParams* listed = Listed();
      if (TGClass_ObjectRegistry* registry = FDestination.ObjectRegistry()) {
        registry->DeleteProject(FProjectID);
        if (listed && !listed->PrjGUID().isEmpty()) registry->DeleteProject(listed->PrjGUID());
      }
      if (TGClass_ObjectTypeDefinitions* definitions = FDestination.ObjectTypeDefinitions())
        for (TGClass_TableStructure* structure : definitions->DefinitionsCoreStructures())
          structure->StructurePhysicalChecked = false;
      if (!ARolledBack || !listed) return;
      listed->PrjIDs()->SetText(FListedIDs);
      if (TGClass_DatabaseProjectsCache* projects = FDestination.GetDatabaseProjectsCache())
        if (TGClass_DatabaseProject* open = projects->FindProject(FProjectID))
          if (TGClass_ProjectParams* params = open->GetProjectParams(); params && params != listed)
            params->PrjIDs()->SetText(FListedIDs);
    } catch (...) {
    }
  }
  // The memory taken again now: a later Forget(true) takes back what came after this.
  void Take() {
    if (TGClass_ProjectParams* listed = Listed()) FListedIDs = listed->PrjIDs()->Text();
  }

 private:
  TGClass_ProjectParams* Listed() const {
    return FDestination.ProjectList() ? FDestination.ProjectList()->FindProjectParams(FProjectID) : nullptr;
  }
  TGClass_Database& FDestination;
  QString FProjectID;
  QString FListedIDs;
};
