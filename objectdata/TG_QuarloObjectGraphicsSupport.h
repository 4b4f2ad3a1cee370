#pragma once
// What the picture builders of the object graphics service share: the fields and flags of
// a layer table that every walk reads once, the range test of a ground-description layer and
// the filled test of a field.
#include "base/Ext_math.h"
#include "ground/description/TG_UGL_Model.h"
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
  // The same with the table's records at hand (a walk asks for them once, not per record).
  TGClass_Record* Layer(const TGClass_Table& T, const TGClass_TableData& AData, int I) const {
    if (Components) return T.FindRecord(I, -1, LayerID, Counter);
    return I >= 0 && I < AData.RecordCount() ? AData.Record(I) : nullptr;
  }
};

// Whether a main layer of a ground description is drawn, and the depths it is drawn with:
// the whole layer with the automatic range, else its overlap with a range that is not empty.
inline bool GroundLayerInGraphic(const TGClass_UGL_Layer& ALayer, bool AAuto, double AVon, double ABis, double& ATop,
                                 double& ABottom) {
  if (AAuto) {
    ATop = ALayer.Top();
    ABottom = ALayer.Bottom();
    return true;
  }
  if (!(ABis > AVon)) return false;
  return IntervalOverlap(ALayer.Top(), ALayer.Bottom(), AVon, ABis, ATop, ABottom);
}

inline bool Filled(const TGClass_Record& R, int Field) { return Field >= 0 && !R.GetValue(Field).trimmed().isEmpty(); }

}  // namespace objectgraphics
