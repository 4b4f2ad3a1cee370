#pragma once
// What the picture builders of the object graphics service share: the fields and flags of
// a layer table that every walk reads once, and the filled test of a field.
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace objectgraphics {

struct TLayerTableFields {
  explicit TLayerTableFields(const TGClass_TableStructure& S)
      : NullBased(S.Description()->NullBasedLayers()),
        Components(S.LayerHasComponents()),
        LayerID(S.GetDepthLayerIDFld()),
        Counter(S.GetDepthLayerCntFld()),
        From(S.GetDepthFromFldNr()),
        To(S.GetDepthToFldNr()) {}
  bool NullBased, Components;
  int LayerID, Counter, From, To;
  // The i-th main record (a layer and its components count once), or the i-th record.
  TGClass_Record* Layer(const TGClass_Table& T, int I) const {
    return Components ? T.FindRecord(I, -1, LayerID, Counter) : T.FindRecord(I);
  }
};

inline bool Filled(const TGClass_Record& R, int Field) { return Field >= 0 && !R.GetValue(Field).trimmed().isEmpty(); }

}  // namespace objectgraphics
