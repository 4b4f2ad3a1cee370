#pragma once
// The locations of a project as the navigation tree shows them, for the choice list of a
// single-object frame's settings: the tree lies above the documents and answers through this
// interface (the program installs its tree's answer; unset, no list is offered).
#include "objectmodel/TG_OBJ.h"

class TGClass_GQQuery;
class TGClass_ProjectParams;

class IQuarloProjectLocations {
 public:
  virtual ~IQuarloProjectLocations() = default;
  // The executed location query of the project named by the database name and project id of
  // AParams, as the tree lists it (the project's node and its locations folder opened one
  // level); nullptr when the project is not open or the tree has no such node, folder or
  // query. The query stays the tree's.
  virtual TGClass_GQQuery* ProjectLocationQuery(TGClass_ProjectParams* AParams) = 0;
};

namespace quarlo_detail {
inline IQuarloProjectLocations*& ProjectLocationsSlot() {
  static IQuarloProjectLocations* source = nullptr;
  return source;
}
}  // namespace quarlo_detail

// The source the program installed (not owned); nullptr when none.
inline IQuarloProjectLocations* ProjectLocationsSource() { return quarlo_detail::ProjectLocationsSlot(); }
inline void SetProjectLocationsSource(IQuarloProjectLocations* ASource) { quarlo_detail::ProjectLocationsSlot() = ASource; }
