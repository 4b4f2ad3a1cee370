#pragma once
// What an object frame asks of a node of the database navigation tree dropped onto it (the
// tree's nodes lie in a library above the documents and answer this interface): the node's
// kind, its project, its location and measuring point, the query it came from, and the
// objects it stands for.

#include <QString>

#include "objectmodel/TG_OBJ.h"

class TGClass_GQResult;
class TGClass_ProjectParams;

enum TFrameDataNodeKind : quint8 { fdn_Other = 0, fdn_Database = 1, fdn_Project = 2, fdn_Object = 3, fdn_MesPoint = 4 };

// Where a node of the tree is dropped: a single-object frame, a multi-object frame or a
// query-view layout.
enum TQOMDragDropDest : quint8 { tqomdd_SingleFrame = 0, tqomdd_MultiFrame = 1, tqomdd_QVLayout = 2 };

class IQuarloFrameDataNode {
 public:
  static constexpr const char* IID = "{6F0C2E51-93A4-4B8E-A1D2-5C7E9B04F3A6}";
  virtual ~IQuarloFrameDataNode() = default;
  virtual TFrameDataNodeKind FrameNodeKind() = 0;
  // Whether the node may be dropped onto that destination; none by default.
  virtual bool CanDragDrop(TQOMDragDropDest /*DragDropDest*/) { return false; }
  // The node's project (for a database node: its database name); nullptr when none.
  virtual TGClass_ProjectParams* FrameNodeProjectParams() = 0;
  virtual qint32 FrameNodeLocationID() = 0;
  virtual QString FrameNodeINVID() = 0;
  // The single query the node came from; nullptr when none.
  virtual TG_Quarlo* FrameNodeParentSingleQuery() = 0;
  // Adds the node's objects and their projects to AResult (after emptying it unless
  // AAppend); whether any object was added.
  virtual bool FrameNodeAddObjectsToQueryResult(TGClass_GQResult* AResult, bool AAppend) = 0;
};
