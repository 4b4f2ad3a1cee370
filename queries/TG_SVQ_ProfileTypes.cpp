// Layer packet sequences (profile types): the generalised layers of one object are searched,
// from the top down, for the successions of packets a sequence lists (0 standing for a gap);
// a matched succession becomes one layer carrying the sequence and its storey number, layers
// outside any sequence are joined where they meet.
#include <algorithm>
#include <memory>
#include <set>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "queries/TG_SVQ_ResultLayers.h"

using namespace SVQ_ResultLayers;

namespace {

// The sequences of a profile type: every sequence (single ID 0) in collection order, else
// those of its ID list that exist, in list order.
QList<TGClass_SVQ_Folge*> FolgenOf(const TGClass_SVQ_LayerQuery& AQuery, const TGClass_SVQ_Operation& AProfileType) {
  if (AProfileType.OperationID0()) return ItemsOf<TGClass_SVQ_Folge>(AQuery.Definitions()->Folgen()).ToList();
  QList<TGClass_SVQ_Folge*> folgen;
  for (qsizetype i = 0; i < AProfileType.IDs()->Count(); ++i)
    if (TGClass_SVQ_Folge* f = AQuery.FindFolge(qint32(AProfileType.IDs()->GetID(i)))) folgen << f;
  return folgen;
}

// The first main layer's index past a succession of AFolge's packets starting at AHead;
// -1 when the layers do not follow the sequence.
qsizetype MatchedEnd(const TGClass_SVQ_Folge& AFolge, const QList<TSVO_QMSchicht*>& ALayers, qsizetype AHead) {
  const TGClass_IDList* entries = AFolge.PaketList();
  const qsizetype n = entries->Count();
  qsizetype pos = AHead;
  for (qsizetype e = 0; e < n; ++e) {
    if (pos >= ALayers.size()) return -1;
    const quint32 entry = entries->GetID(e);
    if (entry != 0) {
      if (ALayers[pos]->MSchicht.PaketID != entry) return -1;
      ++pos;
      continue;
    }
    // A gap: nothing is taken when the next entry already stands here; otherwise every layer
    // of a packet the sequence does not name (a layer without packet ends the gap, 0 being
    // an entry itself).
    if (e + 1 < n && entries->GetID(e + 1) == ALayers[pos]->MSchicht.PaketID) continue;
    while (pos < ALayers.size() && !entries->HasID(ALayers[pos]->MSchicht.PaketID)) ++pos;
  }
  return pos;
}

// Whether the depth and groundwater settings of AFolge admit a succession from ATop to
// ABottom.
bool FolgeAdmits(const TGClass_SVQ_Folge& AFolge, double ATop, double ABottom, double AGroundWaterLevel) {
  const TGClass_SVQ_FolgeDepth* depth = AFolge.FolgeDepth();
  if (depth->TiefenCheck()) {
    const auto inRange = [depth](double x) { return depth->TiefeMin() <= x && x <= depth->TiefeMax(); };
    switch (depth->TiefenBereich()) {
      case qlf_begin:
        if (!inRange(ATop)) return false;
        break;
      case qlf_end:
        if (!inRange(ABottom)) return false;
        break;
      default:
        if (!inRange(ATop) || !inRange(ABottom)) return false;
        break;
    }
  }
  switch (AFolge.FolgeGroundWater()->GroundWater()) {
    case qlw_oben: return ABottom <= AGroundWaterLevel;
    case qlw_unten: return ATop >= AGroundWaterLevel;
    case qlw_zwischen: return ATop <= AGroundWaterLevel && AGroundWaterLevel <= ABottom;
    default: return true;
  }
}

}  // namespace

TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::MakeGeneralisationFromProfileType(qint32 AnID,
                                                                                 TGClass_IDList& FolgeIDs) {
  const TGClass_SVQ_Operation* profileType = FindProfileType(AnID);
  if (!profileType) return nullptr;
  std::set<quint32> pakete;
  for (const TGClass_SVQ_Folge* folge : FolgenOf(*this, *profileType)) {
    FolgeIDs.AddID(folge->FolgeID());
    for (qsizetype i = 0; i < folge->PaketList()->Count(); ++i) pakete.insert(folge->PaketList()->GetID(i));
  }
  qint32 id = 1;
  while (FindGeneralisation(id)) ++id;
  TQuarloPtr<TGClass_SVQ_Operation> generalisation = TGClass_SVQ_Operation::CreateRoot();
  generalisation->SetOperationID(quint16(id));
  for (quint32 paket : pakete) generalisation->IDs()->AddID(paket);
  FRunGeneralisations.push_back(std::move(generalisation));
  return FRunGeneralisations.back().get();
}

void TGClass_SVQ_LayerQuery::FreeRunGeneralisation(const TGClass_SVQ_Operation* AOperation) {
  for (auto it = FRunGeneralisations.begin(); it != FRunGeneralisations.end(); ++it)
    if (it->get() == AOperation) {
      FRunGeneralisations.erase(it);
      return;
    }
}

void TGClass_SVQ_LayerQuery::MatchFolge(const TGClass_IDList& FolgeIDs, TSVO_QSchichten& Schichten,
                                        TSVO_QSchichten& Matched) {
  auto& list = Schichten.Schichten;
  TSVO_QSSchicht& head = list.At(0)->MSchicht;
  const auto moveHead = [&] {
    Matched.Schichten.Add(list.At(0));
    list.AtDelete(0);
  };
  head.FolgeID = 0;
  if (head.PaketID == 0) return moveHead();
  for (qsizetype f = 0; f < FolgeIDs.Count(); ++f) {
    TGClass_SVQ_Folge* folge = FindFolge(qint32(FolgeIDs.GetID(f)));
    if (!folge) throw EQuarloError::CreateStr(QStringLiteral("SVQ: sequence of a profile type missing"));
    const qsizetype end = MatchedEnd(*folge, list.List(), 0);
    if (end <= 0) continue;
    const TSVO_QSSchicht& last = list.At(end - 1)->MSchicht;
    if (!FolgeAdmits(*folge, head.HG, last.LG, FQuarloObjectInfo.GroundWaterLevel)) continue;
    head.FolgeID = folge->FolgeID();
    head.StockNr = ++folge->ActStockNr;
    head.LG = last.LG;
    head.RangeLG = last.RangeLG;
    for (qsizetype i = 1; i < end; ++i) list.AtFree(1);
    return moveHead();
  }
  moveHead();
}

TSVQ_ClassError TGClass_SVQ_LayerQuery::ExecuteProfileType(qint32 AnID, TGClass_Table& Table, bool UseRange, double Von,
                                                           double Bis, bool Auto, TSVO_QSchichten& Schichten) {
  if (!FindProfileType(AnID)) return qlqce_opid;
  for (TGClass_SVQ_Folge* folge : ItemsOf<TGClass_SVQ_Folge>(Definitions()->Folgen())) folge->ActStockNr = 0;
  TQuarloPtr<TGClass_IDList> folgeIDs = TGClass_IDList::CreateRoot();
  TGClass_SVQ_Operation* temporary = MakeGeneralisationFromProfileType(AnID, *folgeIDs);
  TSVQ_ClassError result = qlqce_OK;
  try {
    result = ExecuteGeneralisation(qint32(temporary->OperationID()), Table, UseRange, Von, Bis, Auto, Schichten);
  } catch (...) {
    FreeRunGeneralisation(temporary);
    throw;
  }
  FreeRunGeneralisation(temporary);
  if (!SVQRunHasResults(result) || Schichten.Schichten.Count() == 0) return result;

  TSVO_QSchichten matched;
  while (Schichten.Schichten.Count() > 0) MatchFolge(*folgeIDs, Schichten, matched);
  Schichten.AddFrom(matched);

  auto& list = Schichten.Schichten;
  // Storeys the sequence does not admit are released.
  for (TSVO_QMSchicht* m : list.List()) {
    TSVO_QSSchicht& layer = m->MSchicht;
    const TGClass_SVQ_Folge* folge = layer.FolgeID ? FindFolge(layer.FolgeID) : nullptr;
    const TGClass_IDList* admitted = folge ? folge->FolgeStockwerk()->StockwerkList() : nullptr;
    if (admitted && admitted->Count() > 0 && !admitted->HasID(quint32(layer.StockNr))) layer.FolgeID = 0;
  }
  // Neighbouring layers outside any sequence are joined; sequence layers never are.
  for (qsizetype i = 1; i < list.Count();) {
    TSVO_QSSchicht& kept = list.At(i - 1)->MSchicht;
    const TSVO_QSSchicht& next = list.At(i)->MSchicht;
    if (kept.FolgeID != 0 || next.FolgeID != 0) {
      ++i;
      continue;
    }
    kept.LG = next.LG;
    kept.RangeLG = next.RangeLG;
    list.AtFree(i);
  }
  return result;
}
