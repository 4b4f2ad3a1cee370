#pragma once
// The editing context of one location: the location object as the input-mask editor holds it
// while a user edits it. It answers, field by field and record by record, what may be edited,
// which codes a code list offers, what else changes with a field, whether a record is valid,
// which category version to show and how data-sequence tables are prepared. It loads and
// saves nothing itself. User-interface thread only.

#include "objects/TG_QuarloObject.h"

class TGClass_QuarloEditObject : public TGClass_QuarloObject {
  QUARLO_CLASS(TGClass_QuarloEditObject, TGClass_QuarloObject)
 public:
  static constexpr quint16 ClassID = 1452;

  // --- editability, code lists, insert, post, code scan, plausibility, masks, field changes
  // (TG_QuarloEditObject.cpp, TG_QuarloEditObjectChange.cpp)
  // --- end of editability and field changes

  // --- record validation, category versions and data-sequence tables
  // (TG_QuarloEditObjectValidate.cpp, TG_QuarloEditObjectVersions.cpp)
  // --- end of record validation and category versions

 protected:
  TGClass_QuarloEditObject() = default;

  // --- private parts of editability and field changes
  // --- end of private parts of editability and field changes
  // --- private parts of record validation and category versions
  // --- end of private parts of record validation and category versions
};
