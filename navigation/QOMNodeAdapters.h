#pragma once
// A navigation node as the comparison of two databases sees it (IQuarloCompareNode): an
// object node gives its name, project and object number, an object-query node its executed
// query's result objects; every other node is of no kind for the comparison. A small value
// made where it is needed (the map actions' adapter is kept by its node instead:
// TQOM_Elementar::MapActionNode, DB_TREE.h).

#include "exchange/conversion/TG_QuarloCompareProcessing.h"
#include "graphics/documents/TG_ProjectLocations.h"

class TQOM_Elementar;
class TQOMDB_Databases;

class TQOMCompareNode final : public IQuarloCompareNode {
 public:
  explicit TQOMCompareNode(TQOM_Elementar* ANode) : FNode(ANode) {}
  TGClass_Database* GetDatabase() const override;
  TCompareNodeKind CompareNodeKind() const override;
  QString NodeName() const override;
  QString PRJ_ID() const override;
  qint32 LOC_ID() const override;
  // The node's query is taken (and run when it has not run yet) as the tree does.
  bool QueryExecuted() const override;
  QList<TCompareQueryObject> QueryObjects() const override;

 private:
  TQOM_Elementar* FNode;
};

// The locations of a project as a databases node of the tree lists them, for the choice list
// of a single-object frame (IQuarloProjectLocations): the project must be open among the
// application's databases and shown under the database node of its name; its node and its
// locations folder are opened one level, and the folder's all-objects query runs when it has
// not run yet. The host that shows the tree installs one with SetProjectLocationsSource.
class TQOMProjectLocations final : public IQuarloProjectLocations {
 public:
  explicit TQOMProjectLocations(TQOMDB_Databases* ADatabases) : FDatabases(ADatabases) {}
  TGClass_GQQuery* ProjectLocationQuery(TGClass_ProjectParams* AParams) override;

 private:
  TQOMDB_Databases* FDatabases;  // not owned
};
