/*
 * Passes a lambda to the shared object loop, which calls it with one step per result object. The
 * lambda looks up the layer tables through the object's data structures, checks them and adds an
 * object with errors to the other query's result. The count is captured by reference and read once
 * the loop has returned.
 */
#include "methods/TG_QueryMethod_ValidateLayerData.h"

#include "methods/QueryMethodObjectLoop.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 MsgCaption = 1635;  // "Input control"
}

int TGClass_QueryMethod_ValidateLayerData::Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery,
                                                   TGClass_GQQuery& AInvalidObjects, TStrings* AErrorLog) {
  int invalid = 0;
  const TLTO_TabSet tabs = TabSetOf({1, 2, 18, 19});
  RunQueryMethodObjectLoop(ADatabase, AGQQuery, MsgCaption, tabs, false, [&](TQueryMethodStep& AStep) {
    TGClass_QuarloObject& object = AStep.Object;
    bool valid = true;
    // LAYERS_CheckSyntax gives -1 for a table without errors. The loops go on after a bad table so
    // that the log receives the errors of the remaining ones too.
    for (TGClass_TableStructure* s : object.ObjectTypeDataStructures(2))
      if (TGClass_Table* t = object.TABLES_FindTable(s->StructureDescriptor()))
        if (object.LAYERS_CheckSyntax(t, AErrorLog) != -1) valid = false;
    // The category tables are the same for every layer-description structure: checked once, so
    // that an error is logged once.
    if (!object.ObjectTypeDataStructures(19).isEmpty())
      for (TGClass_Table* t : object.CATTABS_CategorieTables(CatT_LayerDescription))
        if (t && object.LAYERS_CheckSyntax(t, AErrorLog) != -1) valid = false;
    // This leaves only the lambda, so the loop goes on with the next object.
    if (valid) return;
    AGQQuery.AddResultObject(&AStep.Result, AInvalidObjects.QueryResult());
    ++invalid;
  });
  return invalid;
}
