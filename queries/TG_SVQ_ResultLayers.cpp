/*
 * Turns table records into main layers with sub-layers, settles which of their classifications
 * count, and reduces them to results, signs and text fields. AddLayerRecord builds the layers with
 * their depths; once the CalcLay entries are filled, ApplyClassificationRules clears LayerTrue on
 * those that may not count. The class result, the class sign and the true-layer tests read these
 * flags, so rules applied later would not show in them. Packet and sequence results rest on
 * GenDetails, copies of earlier results. Layers and details are handed between collections by
 * pointer, and the giving side is then emptied.
 */
#include "queries/TG_SVQ_ResultLayers.h"

#include <algorithm>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

#include "ground/description/TG_UGL_Model.h"
#include "graphics/primitives/TG_Sign.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace SVQ_ResultLayers {

// Reserves one block for the header and ACount items behind it. The limit is checked by division
// because the product itself could wrap round; a size of zero is refused first, as it would be the
// divisor.
TSVQ_RoomHeader* TSVQ_RoomHeader::Create(qsizetype ACount, size_t AItemSize) {
  if (AItemSize == 0 || size_t(ACount) > (std::numeric_limits<size_t>::max() - sizeof(TSVQ_RoomHeader)) / AItemSize)
    throw std::bad_alloc();
  void* p = ::operator new(sizeof(TSVQ_RoomHeader) + size_t(ACount) * AItemSize);
  // Only the header is constructed. The space behind it stays raw memory until someone builds
  // items there.
  auto* room = new (p) TSVQ_RoomHeader;
  room->Size = ACount;
  return room;
}

// Counterpart of Create: the header was built by placement new, so it is destroyed by hand before
// the raw block is released. Items in the block are not destroyed here, and ARoom must not be
// null.
void TSVQ_RoomHeader::Free(TSVQ_RoomHeader* ARoom) {
  ARoom->~TSVQ_RoomHeader();
  ::operator delete(static_cast<void*>(ARoom));
}

// Counted afresh on each call, because ApplyClassificationRules can clear flags later.
qint32 TSVQ_CalculatedLayers::TrueCount() const {
  qint32 n = 0;
  for (const TSVQ_CalculatedSingleLayer* l : CalculatedLayers.List())
    if (l->LayerTrue) ++n;
  return n;
}

// The first true entry in list order supplies the result. With none true, only the record and the
// depths are set and the rest keeps its defaults.
void TSVO_QSSchicht::GetExecuteResult(TSVO_QLQExecuteResult& R) const {
  R = TSVO_QLQExecuteResult{};
  R.PLayerRecord = PLayerRecord;
  R.SHG = HG;
  R.SLG = LG;
  for (const TSVQ_CalculatedSingleLayer* l : CalcLay.CalculatedLayers.List()) {
    if (!l->LayerTrue) continue;
    R.MainID = l->LayerID;
    // With true entries 3 and 7, MainID is 3 and Unique is false.
    R.Unique = CalcLay.TrueCount() == 1;
    R.ExprValue = l->ExprValue;
    R.ExprError = l->ExprErr;
    break;
  }
}

namespace {
// An empty collection counts as unique.
bool AllDetailsUnique(const TQuarloObjectCollectionBase<TSVO_QLQExeResult>& ADetails) {
  for (const TSVO_QLQExeResult* d : ADetails.List())
    if (!d->QLQExecuteResult.Unique) return false;
  return true;
}
}  // namespace

// R is not reset here as in GetExecuteResult: its PLayerRecord keeps the value it came with, since
// a packet can cover several records.
void TSVO_QSSchicht::GetGeneralResult(TSVO_QLQExecuteResult& R) const {
  R.MainID = PaketID;
  R.SHG = HG;
  R.SLG = LG;
  R.Unique = AllDetailsUnique(GenDetails);
  R.ExprValue = PaketExprValue;
  R.ExprError = PaketExprError;
}

// A sequence has no expression, so the value is 0 with the error flag set. A layer outside any
// sequence counts as unique whatever its details say.
void TSVO_QSSchicht::GetFolgeResult(TSVO_QLQExecuteResult& R) const {
  R.MainID = FolgeID;
  R.SHG = HG;
  R.SLG = LG;
  R.Unique = FolgeID == 0 || AllDetailsUnique(GenDetails);
  R.ExprValue = 0;
  R.ExprError = true;
}

// The detail is a snapshot, so later changes to Source don't reach it.
void TSVO_QSSchicht::AddExecuteResultToGenDetails(const TSVO_QSSchicht& Source) {
  auto* detail = new TSVO_QLQExeResult;
  Source.GetExecuteResult(detail->QLQExecuteResult);
  GenDetails.Add(detail);
}

void TSVO_QSSchicht::AddGeneralResultToGenDetails(const TSVO_QSSchicht& Source) {
  auto* detail = new TSVO_QLQExeResult;
  Source.GetGeneralResult(detail->QLQExecuteResult);
  GenDetails.Add(detail);
}

void TSVO_QSSchicht::MoveGenDetails(TSVO_QSSchicht& Source) {
  // Moving onto itself would append to the list being walked and then empty it.
  if (&Source == this) return;
  for (TSVO_QLQExeResult* d : Source.GenDetails.List()) GenDetails.Add(d);
  // The details now belong to this layer; the source only lets go of its pointers.
  Source.GenDetails.DeleteAll();
}

// Collects one value from each detail whose MainID the packet lists, appending to DetailValues. A
// field number other than -1 takes precedence over ValueType and reads the detail's record,
// skipping details without one. With AbsAnsatz 100 and a detail from 2 to 5, types 2, 15, 16, 17
// and 18 give 3, 2, 5, 98 and 95.
void TSVO_QSSchicht::GetGenDetailValues(const TGClass_SVQ_Paket& APaket, qint32 ValueType, qint32 FldNr,
                                        double AbsAnsatz, QList<double>& DetailValues) const {
  const TGClass_IDList* layers = APaket.LayerList();
  for (const TSVO_QLQExeResult* d : GenDetails.List()) {
    const TSVO_QLQExecuteResult& r = d->QLQExecuteResult;
    if (!layers || !layers->HasID(r.MainID)) continue;
    if (FldNr != -1) {
      if (r.PLayerRecord) DetailValues.append(r.PLayerRecord->GetValueReal(FldNr));
      continue;
    }
    switch (ValueType) {
      case 2: DetailValues.append(r.SLG - r.SHG); break;
      case 15: DetailValues.append(r.SHG); break;
      case 16: DetailValues.append(r.SLG); break;
      case 17: DetailValues.append(AbsAnsatz - r.SHG); break;
      case 18: DetailValues.append(AbsAnsatz - r.SLG); break;
      case 38: DetailValues.append(r.ExprValue); break;
      default: break;
    }
  }
}

// The format is compared without regard to case, and an unknown one takes the first value. For 2,
// 4 and 9, SUM gives 15, MEAN 5, MIN 2, MAX 9 and anything else 2. An empty list gives 0, which
// also keeps MEAN from dividing by zero.
double TSVO_QSSchicht::CalcGenDetailValue(const QList<double>& DetailValues, const QString& AFormat) {
  if (DetailValues.isEmpty()) return 0;
  const QString format = AFormat.toUpper();
  if (format == QLatin1String("MEAN") || format == QLatin1String("SUM")) {
    double sum = 0;
    for (double v : DetailValues) sum += v;
    return format == QLatin1String("SUM") ? sum : sum / double(DetailValues.size());
  }
  if (format == QLatin1String("MIN")) {
    double m = 1.7e38;
    for (double v : DetailValues) m = std::min(m, v);
    return m;
  }
  if (format == QLatin1String("MAX")) {
    double m = -1.7e38;
    for (double v : DetailValues) m = std::max(m, v);
    return m;
  }
  return DetailValues.first();
}

bool TSVO_QSSchicht::IsOneTrueLayerIDInList(const TGClass_IDList& LayerIDs) const {
  for (const TSVQ_CalculatedSingleLayer* l : CalcLay.CalculatedLayers.List())
    if (l->LayerTrue && LayerIDs.HasID(l->LayerID)) return true;
  return false;
}

// A layer without a true entry fails, although nothing contradicts the list; that is what the any
// flag is for.
bool TSVO_QSSchicht::AllTrueLayerIDsInList(const TGClass_IDList& LayerIDs) const {
  bool any = false;
  for (const TSVQ_CalculatedSingleLayer* l : CalcLay.CalculatedLayers.List()) {
    if (!l->LayerTrue) continue;
    if (!LayerIDs.HasID(l->LayerID)) return false;
    any = true;
  }
  return any;
}

// Picks the same entry as GetExecuteResult. Null means that no entry is true or that the query
// doesn't know the ID.
TGClass_SVQ_Layer* TSVO_QSSchicht::FirstTrueLayer(const TGClass_SVQ_LayerQuery& AClass) const {
  for (const TSVQ_CalculatedSingleLayer* l : CalcLay.CalculatedLayers.List())
    if (l->LayerTrue) return AClass.FindLayer(l->LayerID);
  return nullptr;
}

void TSVO_QSSchicht::AddOneStyle(qint32 RSchraff, quint32 RSignC, quint32 RBackC, TLayerSign& ResultSign) {
  // MainSigns is filled up to four entries; further styles are dropped silently.
  if (ResultSign.MainSignsC >= 4) return;
  TCodeSignRef& entry = ResultSign.MainSigns[ResultSign.MainSignsC++];
  entry.Index = RSchraff;
  // Provisional: the share depends on the final number of signs, which MakeResultSign knows.
  entry.Quantity = 1;
  entry.SignColor = RSignC;
  entry.BackColor = RBackC;
}

// Call this after the last AddOneStyle. The row is chosen by the number of signs, so three signs
// get 3, 4 and 4; the clamp keeps the index inside the table.
void TSVO_QSSchicht::MakeResultSign(TLayerSign& ResultSign) {
  static const quint8 kQuantities[5][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {3, 3, 0, 0}, {3, 4, 4, 0}, {4, 4, 4, 4}};
  const qint32 n = std::clamp(ResultSign.MainSignsC, 0, 4);
  for (qint32 i = 0; i < n; ++i) ResultSign.MainSigns[i].Quantity = kQuantities[n][i];
}

// A null sign adds nothing, so callers can pass a missing one. A sign without colours is drawn
// with 0 on 0xFFFFFF.
void TSVO_QSSchicht::AddOneStyle(const TGClass_GraphicSign* ASign, TLayerSign& ResultSign) {
  if (!ASign) return;
  const TGClass_SignColors* colors = ASign->Colors();
  AddOneStyle(ASign->MainSignIndex(), colors ? quint32(colors->SignColor()) : 0u,
              colors ? quint32(colors->BackColor()) : 0xFFFFFFu, ResultSign);
}

namespace {

// IDs 3 and 7 added in turn read "3; 7".
void AppendJoined(TGClass_Record& ARecord, int AField, const QString& AText) {
  const QString old = ARecord.GetValue(AField);
  ARecord.SetValue(AField, old.isEmpty() ? AText : old + QStringLiteral("; ") + AText);
}

// Fields 3 to 7 of a result row: top, bottom, their elevations below AbsAnsatz, thickness.
void FillDepthFields(const TSVO_QSSchicht& ALayer, double AbsAnsatz, TGClass_Record& QLQParams) {
  // Clearing comes first: fields 0 to 2 then stay empty if the caller has no packet, sequence or
  // value for them.
  QLQParams.Clear();
  QLQParams.SetValueReal(3, ALayer.HG, 2);
  QLQParams.SetValueReal(4, ALayer.LG, 2);
  // With AbsAnsatz 100, a layer from 2 to 5 gets the elevations 98 and 95 and the thickness 3.
  QLQParams.SetValueReal(5, AbsAnsatz - ALayer.HG, 2);
  QLQParams.SetValueReal(6, AbsAnsatz - ALayer.LG, 2);
  QLQParams.SetValueReal(7, ALayer.LG - ALayer.HG, 2);
}

}  // namespace

// Although const, this changes the layer's record: the fields n, n + 1 and n + 2 behind the
// defined ones take the IDs, the names and the value. Without a record the sign stays empty.
void TSVO_QSSchicht::GetClassSign(const TGClass_SVQ_LayerQuery& AClass, const TGClass_TableStructure& TabStructure,
                                  TLayerSign& ResultSign) const {
  ResultSign = TLayerSign{};
  if (!PLayerRecord) return;
  TGClass_Record& record = *PLayerRecord;
  const int n = TabStructure.FieldDefs()->Count();
  // AppendJoined adds to what it finds, so a second run would otherwise repeat the texts of the
  // first.
  for (int f = n; f <= n + 2; ++f) record.SetValue(f, QString());
  for (const TSVQ_CalculatedSingleLayer* l : CalcLay.CalculatedLayers.List()) {
    if (!l->LayerTrue) continue;
    const TGClass_SVQ_Layer* layer = AClass.FindLayer(l->LayerID);
    if (!layer) continue;
    AddOneStyle(layer->LayerSign(), ResultSign);
    AppendJoined(record, n, QString::number(layer->LayerID()));
    AppendJoined(record, n + 1, layer->LayerName());
    if (ResultSign.MainSignsC == 1) record.SetValueReal(n + 2, l->ExprValue, 4);
  }
  // A record's tag is always an object of the object model or nothing; the layers of a
  // ground description carry their description.
  if (auto* description = QuarloDynCast<TGClass_UGL_Description>(static_cast<TG_Quarlo*>(record.QuarloTag))) {
    // Read back from the record, so the description shows the same joined texts.
    description->QLQ_ID = record.GetValue(n);
    description->QLQ_NAME = record.GetValue(n + 1);
    description->QLQ_RESULT = record.GetValue(n + 2);
  }
  MakeResultSign(ResultSign);
}

// A layer without a packet, or with one the query doesn't know, still gets its depth fields, but
// an empty sign.
void TSVO_QSSchicht::GetGeneralSign(const TGClass_SVQ_LayerQuery& AClass, TLayerSign& ResultSign, double AbsAnsatz,
                                    TGClass_Record& QLQParams) const {
  ResultSign = TLayerSign{};
  FillDepthFields(*this, AbsAnsatz, QLQParams);
  if (const TGClass_SVQ_Paket* paket = PaketID != 0 ? AClass.FindPaket(PaketID) : nullptr) {
    AddOneStyle(paket->PaketSign(), ResultSign);
    QLQParams.SetValue(0, QString::number(paket->PaketID()));
    QLQParams.SetValue(1, paket->PaketName());
    QLQParams.SetValueReal(2, PaketExprValue, 4);
  }
  MakeResultSign(ResultSign);
}

// Field 2 stays as cleared, since a sequence has no value to show.
void TSVO_QSSchicht::GetFolgeSign(const TGClass_SVQ_LayerQuery& AClass, TLayerSign& ResultSign, double AbsAnsatz,
                                  TGClass_Record& QLQParams) const {
  ResultSign = TLayerSign{};
  FillDepthFields(*this, AbsAnsatz, QLQParams);
  if (const TGClass_SVQ_Folge* folge = FolgeID != 0 ? AClass.FindFolge(FolgeID) : nullptr) {
    AddOneStyle(folge->FolgeSign(), ResultSign);
    QLQParams.SetValue(0, QString::number(folge->FolgeID()));
    QLQParams.SetValue(1, folge->FolgeName());
  }
  MakeResultSign(ResultSign);
}

void TSVO_QSSchicht::GetGeothermicSign(const TGClass_SVQ_Geothermic* UsedGeothermic, TLayerSign& ResultSign,
                                       double AbsAnsatz, TGClass_Record& QLQParams) const {
  ResultSign = TLayerSign{};
  FillDepthFields(*this, AbsAnsatz, QLQParams);
  QLQParams.SetValueReal(2, GeothermicValueText, 4);
  // The legend is searched with GeothermicValue, while the row shows GeothermicValueText. Without
  // a legend, or after an error, the row is still filled and the sign stays empty.
  if (!GeothermicValueError && UsedGeothermic && UsedGeothermic->Legend())
    AddOneStyle(UsedGeothermic->Legend()->FindLegendSign(GeothermicValue), ResultSign);
  MakeResultSign(ResultSign);
}

// Sets the depths and the range together, so the range spans the whole layer.
void TSVO_QMSchicht::SetHGLG(double ahg, double alg) {
  MSchicht.HG = MSchicht.RangeHG = ahg;
  MSchicht.LG = MSchicht.RangeLG = alg;
}

// Appends the layers in their order and leaves NewSchichten empty. Handing over the collection to
// itself would lose every layer, hence the test.
void TSVO_QSchichten::AddFrom(TSVO_QSchichten& NewSchichten) {
  if (&NewSchichten == this) return;
  for (TSVO_QMSchicht* s : NewSchichten.Schichten.List()) Schichten.Add(s);
  NewSchichten.Schichten.DeleteAll();
}

void AddLayerRecord(const TGClass_Table& ATable, TGClass_Record* ARecord, double RangeFrom, double RangeTo,
                    bool UseRange, TSVO_QSchichten& Schichten) {
  // The depth fields are looked up on each call, and -1 stands for no index hint; a caller with
  // many records can look the fields up once and use the longer form.
  AddLayerRecord(ATable, ATable.LayerDepthFields(), ARecord, -1, RangeFrom, RangeTo, UseRange, Schichten);
}

// Adds one main layer for ARecord, which must not be null, and gathers its components from the
// whole table as sub-layers.
void AddLayerRecord(const TGClass_Table& ATable, const TLayerDepthFields& AFields,
                    TGClass_Record* ARecord, int AIndexHint, double RangeFrom, double RangeTo, bool UseRange,
                    TSVO_QSchichten& Schichten, TSVQ_LayerRoom* ARoom, TLayerDepthMemo* AMemo) {
  TSVO_QMSchicht* main = ARoom ? ARoom->Take() : new TSVO_QMSchicht;
  Schichten.Schichten.Add(main);
  TSVO_QSSchicht& m = main->MSchicht;
  m.PLayerRecord = ARecord;
  m.RECID = ARecord->RecordID;
  ATable.GetLayerTopBottom(ARecord, AIndexHint, AFields, m.HG, m.LG, m.HGTCalc, m.LGTCalc, AMemo);
  // The main layer takes a given range as it stands, while the sub-layers below are cut to it.
  m.RangeHG = UseRange ? RangeFrom : m.HG;
  m.RangeLG = UseRange ? RangeTo : m.LG;
  m.IsSub = false;

  if (!AFields.Components) return;
  const int idFld = AFields.LayerID;
  const int cntFld = AFields.LayerCnt;
  if (idFld < 0 || cntFld < 0) return;
  // A count other than 0 marks a component record. Passed on its own, it becomes a main entry
  // flagged IsSub and gathers no sub-layers.
  if (ARecord->GetValueInt(cntFld) != 0) {
    m.IsSub = true;
    return;
  }
  const int fromFld = AFields.From;
  const int toFld = AFields.To;
  const qint32 layerID = ARecord->GetValueInt(idFld);
  // Components are recognised by the shared layer ID and a count other than 0, not by their
  // position, so every record is looked at.
  for (int i = 0; i < ATable.RecordCount(); ++i) {
    TGClass_Record* r = ATable.GetRecord(i);
    if (r == ARecord || r->GetValueInt(idFld) != layerID || r->GetValueInt(cntFld) == 0) continue;
    auto* sub = new TSVO_QSSchicht;
    sub->PLayerRecord = r;
    sub->RECID = r->RecordID;
    // A blank depth is inherited from the main layer and flagged as calculated. In a main layer
    // from 1 to 4, a component with only a lower depth of 2 runs from 1 to 2 with HGTCalc set.
    const bool hasFrom = fromFld >= 0 && !r->GetValue(fromFld).trimmed().isEmpty();
    const bool hasTo = toFld >= 0 && !r->GetValue(toFld).trimmed().isEmpty();
    sub->HG = hasFrom ? r->GetValueReal(fromFld) : m.HG;
    sub->HGTCalc = !hasFrom;
    sub->LG = hasTo ? r->GetValueReal(toFld) : m.LG;
    sub->LGTCalc = !hasTo;
    // With a range from 2 to 10, a sub-layer from 4 to 12 is cut to 4 to 10.
    sub->RangeHG = UseRange ? std::max(RangeFrom, sub->HG) : sub->HG;
    sub->RangeLG = UseRange ? std::min(RangeTo, sub->LG) : sub->LG;
    sub->IsSub = true;
    main->SubSchichten.Add(sub);
  }
}

namespace {

// Whether a true layer classification of a main layer keeps to its sub-layer rule.
bool SubLayersAgree(const TGClass_SVQ_LayerSearch& ARule, const TSVO_QMSchicht& AMain) {
  const qsizetype subs = AMain.SubSchichten.Count();
  // qsu_egal and qsu_ohne decide at once; the other two go on to the ID lists, qsu_must only if
  // there are sub-layers.
  switch (ARule.LayerSub()) {
    case qsu_egal: return true;
    case qsu_ohne: return subs == 0;
    case qsu_must:
      if (subs == 0) return false;
      break;
    case qsu_can: break;
  }
  const TGClass_IDList* must = ARule.LayerSubMust();
  // One sub-layer with one of these IDs is enough. Without sub-layers nothing is found, so a
  // filled list fails even under qsu_can.
  if (must && must->Count() > 0) {
    bool found = false;
    for (const TSVO_QSSchicht* sub : AMain.SubSchichten.List()) found = found || sub->IsOneTrueLayerIDInList(*must);
    if (!found) return false;
  }
  const TGClass_IDList* oe = ARule.LayerSubOEDef();
  if (!oe || oe->Count() == 0 || subs == 0) return true;
  for (const TSVO_QSSchicht* sub : AMain.SubSchichten.List()) {
    // qsu_only wants the true IDs of each sub-layer all listed and at least one of them; qsu_excl
    // wants none listed. With 3 and 5 listed, a sub-layer true for 3 and 7 fails either way.
    if (ARule.LayerSubOE() == qsu_only && !sub->AllTrueLayerIDsInList(*oe)) return false;
    if (ARule.LayerSubOE() == qsu_excl && sub->IsOneTrueLayerIDInList(*oe)) return false;
  }
  return true;
}

}  // namespace

void ApplyClassificationRules(const TGClass_SVQ_LayerQuery& AQuery, qint32 AnID, TSVO_QSchichten& Schichten) {
  // The reported IDs when the classification does not report every layer classification,
  // read once (TGClass_IDList::HasID).
  const TGClass_SVQ_Operation* classification = AQuery.FindClassification(AnID);
  // An unknown classification counts as not listed, so only the sub-layer rules apply to it.
  const bool listed = classification && !classification->OperationID0() && classification->IDs();
  std::vector<quint32> ids;
  if (listed) {
    const TGClass_IDList* list = classification->IDs();
    ids.reserve(size_t(list->Count()));
    for (qsizetype i = 0; i < list->Count(); ++i) ids.push_back(list->GetID(i));
  }
  // The sub-layer rule of a layer classification that has one to test (nullptr for none).
  const auto ruleToTest = [](const TGClass_SVQ_Layer* ALayer) -> const TGClass_SVQ_LayerSearch* {
    const TGClass_SVQ_LayerSearch* rule = ALayer ? ALayer->LayerSearch() : nullptr;
    // A rule for sub-layers only, or one indifferent to them, can't reject a main layer, so it is
    // treated like no rule.
    return rule && (rule->LayerSearch() == qls_subonly || rule->LayerSub() == qsu_egal) ? nullptr : rule;
  };
  // With every layer classification reported and none with a rule to test, nothing changes.
  if (!listed) {
    bool rules = false;
    for (const TGClass_SVQ_Layer* layer : ItemsOf<TGClass_SVQ_Layer>(AQuery.Definitions()->Layers()))
      rules = rules || ruleToTest(layer);
    if (!rules) return;
  }
  // Flags are only ever cleared, so an entry that was false stays false.
  const auto falseUnlessListed = [&ids](TSVO_QSSchicht& ALayer) {
    for (TSVQ_CalculatedSingleLayer* l : ALayer.CalcLay.CalculatedLayers.List())
      if (l->LayerTrue && std::find(ids.begin(), ids.end(), quint32(l->LayerID)) == ids.end()) l->LayerTrue = false;
  };
  // The sub-layer rule of each identifier's layer classification, looked up once for all
  // layers: nullptr when there is none to test.
  QHash<quint16, const TGClass_SVQ_LayerSearch*> byID;
  // One layer at a time: its sub-layer rules read its own sub-layers' entries before the
  // reported IDs are applied to them.
  for (TSVO_QMSchicht* main : Schichten.Schichten.List()) {
    // An entry that is itself a component has no sub-layers to test a rule on.
    if (!main->MSchicht.IsSub)
      for (TSVQ_CalculatedSingleLayer* l : main->MSchicht.CalcLay.CalculatedLayers.List()) {
        if (!l->LayerTrue) continue;
        auto found = byID.constFind(l->LayerID);
        // A null result is stored too, so an ID without a rule is also looked up just once.
        if (found == byID.cend()) found = byID.insert(l->LayerID, ruleToTest(AQuery.FindLayer(l->LayerID)));
        if (const TGClass_SVQ_LayerSearch* rule = *found; rule && !SubLayersAgree(*rule, *main)) l->LayerTrue = false;
      }
    // The IDs must come after the rules. If only 3 is reported and its rule demands a sub-layer
    // true for 8, clearing 8 first would make 3 fail as well.
    if (!listed) continue;
    falseUnlessListed(main->MSchicht);
    for (TSVO_QSSchicht* sub : main->SubSchichten.List()) falseUnlessListed(*sub);
  }
}

}  // namespace SVQ_ResultLayers
