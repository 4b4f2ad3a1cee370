/*
 * Walks the results of an object query in index order and gives a caller's callback one loaded
 * object at a time. The loader is separate, so a single result can be loaded exactly as the loop
 * does it. Both take the data access object by reference, and the loop makes one and keeps it for
 * the whole run.
 */
#include "methods/QueryMethodObjectLoop.h"

#include "base/Quarlo.Progress.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"

TQuarloPtr<TGClass_QuarloObject> LoadQueryMethodObject(TGClass_Database& ADatabase, TGClass_DBData_Object& AAccess,
                                                        const TGClass_GQResultObject& AResult,
                                                        const TLTO_TabSet& ALoadTabs, bool AAllTables) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
  // With AAllTables set, ALoadTabs is not looked at, so callers may pass an empty set.
  if (AAllTables)
    AAccess.OBJECT_LoadData(ADatabase, *object, AResult.PRJID(), AResult.LocationID());
  else
    AAccess.OBJECT_LoadData(ADatabase, *object, AResult.PRJID(), AResult.LocationID(), ALoadTabs, TLTO_TabSet(), 0,
                            QString());
  return object;
}

bool RunQueryMethodObjectLoop(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery, quint16 ACaption,
                              const TLTO_TabSet& ALoadTabs, bool AAllTables,
                              const std::function<void(TQueryMethodStep&)>& AStep) {
  const int count = AGQQuery.ObjectCount();
  // Stopped when the scope is left, by a failure too.
  TProgressScope progress(ACaption, count, qxaOpt_AllowCancel);
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  for (int i = 0; i < count; ++i) {
    TGClass_GQResultObject* result = AGQQuery.ObjectAt(i);
    // A missing result is passed over without a progress step or a callback.
    if (!result) continue;
    TProgressScope::Step(result->VisName());
    if (ActionCancelRequested) return false;
    // Freed at the end of the step, also when the step fails.
    TQuarloPtr<TGClass_QuarloObject> object = LoadQueryMethodObject(ADatabase, *access, *result, ALoadTabs, AAllTables);
    // The step holds only references, and the object dies with this iteration, so a callback must
    // not keep them.
    TQueryMethodStep step{*object, *result, *access};
    AStep(step);
  }
  // Also reached for a query with no objects.
  return true;
}
