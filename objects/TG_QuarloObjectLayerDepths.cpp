// The check of an edited layer depth: between the neighbouring layers, not negative,
// within the drilled end depth, and components within their main layer.
#include <cmath>
#include <limits>

#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_QuarloObject.h"

namespace {

// An empty depth lies below any number.
double DepthOrLowest(const TGClass_Record* ARecord, int AField) {
  if (!ARecord || AField < 0 || ARecord->GetValueEmpty(AField)) return -std::numeric_limits<double>::infinity();
  return ARecord->GetValueReal(AField);
}

QString TwoDecimals(double AValue) { return FloatToStrF(AValue, TFloatFormat::ffFixed, 15, 2); }

void Fail(TTG_ValidInfo& AInfo, int AField, const QString& AMessage) {
  AInfo.IsValid = false;
  AInfo.InFieldIndex = AField;
  AInfo.ErrorMessage = AMessage;
}

}  // namespace

void TGClass_QuarloObject::Edit_ValidateLayerDepths(const TGClass_TableStructure* ValidateStructure,
                                                    const TGClass_Record* ValidateRecord,
                                                    const TGClass_IDList* Fields, TTG_ValidInfo& ValidInfo,
                                                    const TGClass_Record* AStoredRecord) {
  if (!ValidateStructure || !ValidateRecord || !Fields) return;
  const int fromField = ValidateStructure->GetDepthFromFldNr();
  const int toField = ValidateStructure->GetDepthToFldNr();
  const bool edited = (fromField >= 0 && Fields->HasID(static_cast<quint32>(fromField))) ||
                      (toField >= 0 && Fields->HasID(static_cast<quint32>(toField)));
  if (!edited) return;
  const TGClass_Record* stored = AStoredRecord ? AStoredRecord : ValidateRecord;
  TGClass_Table* table = stored->OwnerTable();
  if (!table) return;
  const TGClass_TableDescription* description = ValidateStructure->Description();
  const bool components = ValidateStructure->LayerHasComponents();
  const int idField = ValidateStructure->GetDepthLayerIDFld();
  const int cntField = ValidateStructure->GetDepthLayerCntFld();
  const qint32 layerID = idField >= 0 ? ValidateRecord->GetValueInt(idField) : 0;
  const QString tabDesc = table->TableDescriptor();

  if (components && ValidateRecord->GetValueInt(cntField) != 0) {
    double from = 0, to = 0;
    LAYERS_GetMainFromTo(table, layerID, QString(), from, to);
    const auto outside = [&](int AField) {
      if (AField < 0 || ValidateRecord->GetValueEmpty(AField)) return false;
      const double d = ValidateRecord->GetValueReal(AField);
      return d < from || d > to;
    };
    if (outside(toField)) Fail(ValidInfo, toField, ResStr(1876));
    else if (outside(fromField)) Fail(ValidInfo, fromField, ResStr(1876));
    return;
  }

  const TGClass_Record* previous = nullptr;
  const TGClass_Record* next = nullptr;
  if (components) {
    int n = -1;
    if (table->FindMainRecord(layerID, idField, cntField, n)) {
      previous = table->FindRecord(n - 1, -1, idField, cntField);
      next = table->FindRecord(n + 1, -1, idField, cntField);
    }
  } else {
    const int index = stored->RecordIndex();
    if (index > 0) previous = table->GetRecord(index - 1);
    if (index >= 0 && index + 1 < table->RecordCount()) next = table->GetRecord(index + 1);
  }

  const double d = DepthOrLowest(ValidateRecord, toField);
  const bool negativeAllowed = description->AllowNegativeLayerDepth();
  if (d < 0 && !negativeAllowed) return Fail(ValidInfo, toField, ResStr(1865));
  if (d == 0 && !description->NullBasedLayers() && !negativeAllowed) return Fail(ValidInfo, toField, ResStr(1845));
  if (previous && !(d > DepthOrLowest(previous, toField))) return Fail(ValidInfo, toField, ResStr(1845));
  if (next && !(d < DepthOrLowest(next, toField))) return Fail(ValidInfo, toField, ResStr(1863));

  const QString type = ObjectDescriptor();
  if (SameText(type, u"ABDBSEP3") || SameText(type, u"ABDBHLUG") || SameText(type, u"ALGBRLP") ||
      SameText(type, u"DABOGEOA")) {
    const double endDepth = GENDATA_GetEndDepth();
    if (endDepth < d) return Fail(ValidInfo, toField, ResStrFmt(2597, {TwoDecimals(endDepth)}));
  }

  double minDepth = 0, maxDepth = 0;
  if (components && LAYERS_GetSubMinMax(tabDesc, layerID, minDepth, maxDepth) && (maxDepth > d || minDepth > d)) {
    const QString deepest = TwoDecimals(std::max(minDepth, maxDepth));
    Fail(ValidInfo, toField, ResStrFmt(2605, {deepest, deepest}));
  }
}
