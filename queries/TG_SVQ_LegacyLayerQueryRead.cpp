// The reading half of the old layer-query conversion (see TG_SVQ_LegacyLayerQuery.h).
#include "legacy/Quarlo.LegacyQueries.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "queries/TG_SVQ_LegacyLayerQuery.h"

namespace {

template <class T>
QList<T*> ItemsOf(const TSVQ_ObjColl* AColl) {
  QList<T*> out;
  if (!AColl || !AColl->Objekte) return out;
  for (int i = 0; i < AColl->Objekte->Count(); ++i)
    if (T* item = AColl->Objekte->AtAs<T>(i)) out.append(item);
  return out;
}

TLegacySVQSearchDef Def(const TSVQ_SearchDef* D) {
  TLegacySVQSearchDef r;
  if (D) r = {D->SingleDef, D->SingleQuant, D->SingleFZ};
  return r;
}

void IDSets(const TSVQ_ObjColl* AColl, QList<TLegacySVQIDSet>& AOut) {
  for (TSVQ_IDSammlung* s : ItemsOf<TSVQ_IDSammlung>(AColl)) AOut.append({s->ObjID, s->ObjName, s->IDList});
}

}  // namespace

void ReadLegacyLayerQuery(TQuarloStream& S, TLegacySVQLayerQuery& R) {
  std::unique_ptr<TSObject> object;
  {
    const TStreamStringModeScope mode(0);
    object = GetSObject(S);
  }
  auto* old = dynamic_cast<TSVQ_Classification*>(object.get());
  if (!old) RaiseStreamReadError();
  R = TLegacySVQLayerQuery();
  R.ObjectType = old->Descriptor;
  R.SignDesc = old->SignDesc;
  R.TimeStamp = old->ModiTimeStamp;
  for (TSVQ_Clausel* c : ItemsOf<TSVQ_Clausel>(old->CLClausels.get())) {
    TLegacySVQClausel r;
    r.ID = c->ObjID;
    r.Name = c->ObjName;
    r.Field = c->ClauselField;
    r.Def = Def(c->ClauselDef.get());
    r.Tree = c->ClauselTree;
    r.Main = c->ClauselMain;
    r.MainUeb = c->ClauselMainUeb;
    r.MainAuf = c->ClauselMainAuf;
    r.MainMust = Def(c->ClauselMainMust.get());
    r.MainOE = c->ClauselMainOE;
    r.MainOEDef = Def(c->ClauselMainOEDef.get());
    r.Attr = c->ClauselAttr;
    r.AttrMust = Def(c->ClauselAttrMust.get());
    r.AttrOE = c->ClauselAttrOE;
    r.AttrOEDef = Def(c->ClauselAttrOEDef.get());
    R.Clausels.append(r);
  }
  for (TSVQ_Layer* l : ItemsOf<TSVQ_Layer>(old->CLLayers.get())) {
    TLegacySVQLayer r;
    r.ID = l->ObjID;
    r.Name = l->ObjName;
    r.Def = l->LayerDef;
    r.Search = l->LayerSearch;
    r.Sub = l->LayerSub;
    r.SubMust = l->LayerSubMust;
    r.SubOE = l->LayerSubOE;
    r.SubOEDef = l->LayerSubOEDef;
    r.Water = l->LayerWasser;
    r.Sign = {l->LayerSignIdx, l->LayerSignCol, l->LayerSignBCol};
    r.GUID = l->LayerGUID;
    r.Expression = l->LayerExpr;
    R.Layers.append(r);
  }
  for (TSVQ_Paket* p : ItemsOf<TSVQ_Paket>(old->CLPakete.get())) {
    TLegacySVQPaket r;
    r.ID = p->ObjID;
    r.Name = p->ObjName;
    r.LayerList = p->LayerList;
    r.LegeMaechtFest = p->LegeMaechtFest;
    r.MaechtIncZw = p->MaechtIncZw;
    r.MinMaecht = p->MinMaecht;
    r.MaxMaecht = p->MaxMaecht;
    r.UseMaechtEinzel = p->UseMaechtEinzel;
    r.MaechtEinzel = p->MaechtEinzel;
    r.UseMaechtSumme = p->UseMaechtSumme;
    r.MaechtSumme = p->MaechtSumme;
    r.UseAnzahlEinzel = p->UseAnzahlEinzel;
    r.AnzahlEinzel = p->AnzahlEinzel;
    r.StoreyList = p->StockNrList;
    r.Sign = {p->PaketSignIdx, p->PaketSignCol, p->PaketSignBCol};
    r.GUID = p->PaketGUID;
    r.Expression = p->PaketExpr;
    R.Pakete.append(r);
  }
  for (TSVQ_Folge* f : ItemsOf<TSVQ_Folge>(old->CLFolgen.get())) {
    TLegacySVQFolge r;
    r.ID = f->ObjID;
    r.Name = f->ObjName;
    r.PaketList = f->FolgeDef;
    r.TiefenCheck = f->TiefenCheck;
    r.TiefeMin = f->TiefeMin;
    r.TiefeMax = f->TiefeMax;
    r.TiefenBereich = f->TiefenBereich;
    r.Water = f->FolgeWasser;
    r.StoreyList = f->StockNrList;
    r.Sign = {f->FolgeSignIdx, f->FolgeSignCol, f->FolgeSignBCol};
    r.GUID = f->FolgeGUID;
    R.Folgen.append(r);
  }
  IDSets(old->CLKlassen.get(), R.Classifications);
  IDSets(old->CLGenerals.get(), R.Generalisations);
  IDSets(old->CLAbfolgen.get(), R.ProfileTypes);
  for (TSVQ_Calculation* c : ItemsOf<TSVQ_Calculation>(old->CLCalculations.get()))
    R.Calculations.append({c->ObjID, c->ObjName, c->Formel, c->CalcBasis, c->BasisID, c->GeneralID});
}
