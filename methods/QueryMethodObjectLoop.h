#pragma once
// The object loop that the query methods share: the result objects of an executed object
// query one after the other, each loaded from the project database with the table types the
// method needs, handed to the method's step and freed, so that one object is in memory at a
// time. The shared progress window shows the object names and its Cancel ends the loop before
// the next object is loaded. A failure in a step ends the run at once: the objects saved before
// stay saved, the later ones are not touched, the progress stops and the error reaches the
// caller. Nothing here shows a message.

#include <QtGlobal>
#include <functional>

#include "objectmodel/TG_OBJ.h"
#include "objecttypes/TG_ObjectTypeServices.h"

class TGClass_Database;
class TGClass_DBData_Object;
class TGClass_GQQuery;
class TGClass_GQResultObject;
class TGClass_QuarloObject;

struct TQueryMethodStep {
  TGClass_QuarloObject& Object;
  TGClass_GQResultObject& Result;
  // The one data access object of the run (for saving).
  TGClass_DBData_Object& Access;
};

// Runs AStep for every result object of AGQQuery, progress captioned by message ACaption.
// ALoadTabs are the table types loaded; AAllTables loads every table instead. False when
// Cancel ended the loop before the last object.
// One result object of the loop loaded as the loop loads it (an object freed with the pointer).
TQuarloPtr<TGClass_QuarloObject> LoadQueryMethodObject(TGClass_Database& ADatabase, TGClass_DBData_Object& AAccess,
                                                        const TGClass_GQResultObject& AResult,
                                                        const TLTO_TabSet& ALoadTabs, bool AAllTables);

bool RunQueryMethodObjectLoop(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery, quint16 ACaption,
                              const TLTO_TabSet& ALoadTabs, bool AAllTables,
                              const std::function<void(TQueryMethodStep&)>& AStep);
