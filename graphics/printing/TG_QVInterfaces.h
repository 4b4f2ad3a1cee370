#pragma once
// What the query-view layouts ask of the windows above them: the object-manager node whose
// objects they show with its favourite layouts, and the thumbnail list's item that waits
// for a layout's load.
#include <QString>

class TGClass_FavouredLayouts;
class TGClass_GQResult;

// The node of the object-manager tree whose objects the query view shows. The navigation
// tree stands above this library: its node class (TQOM_Elementar) implements this.
class IQVObjectManagerNode {
 public:
  virtual ~IQVObjectManagerNode() = default;
  // Adds the node's objects (and those below it) to the result, emptying it first unless
  // AAppend; false when nothing could be added.
  virtual bool AddObjectsToQueryResult(TGClass_GQResult* AResult, bool AAppend) = 0;
  // The favourite layouts the node offers (its query's), or nullptr for none.
  virtual TGClass_FavouredLayouts* GetFavouredLayouts() = 0;
};

// The item of the thumbnail list that waits for a layout's load (the query view's list).
class IQVListItem {
 public:
  virtual ~IQVListItem() = default;
  virtual void SetCaption(const QString& ACaption) = 0;
  virtual void Repaint() = 0;
};
