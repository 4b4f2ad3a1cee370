// The reading half of the old layer-query conversion (see TG_SVQ_LegacyLayerQuery.h).
#include "legacy/Quarlo.LegacyQueries.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "queries/TG_SVQ_LegacyLayerQuery.h"

namespace {

// Wrappers are skipped when AtAs gives null, so the result can be shorter than Count(). A null
// collection, or one without its Objekte list, reads as empty, which lets the callers pass members
// that were never filled. The pointers are borrowed and go stale once the old object is freed.
template <class T>
QList<T*> ItemsOf(const TSVQ_ObjColl* AColl) {
  QList<T*> out;
  if (!AColl || !AColl->Objekte) return out;
  for (int i = 0; i < AColl->Objekte->Count(); ++i)
    if (T* item = AColl->Objekte->AtAs<T>(i)) out.append(item);
  return out;
}

// A null D gives a default-constructed record, so optional definitions need no test at the call.
TLegacySVQSearchDef Def(const TSVQ_SearchDef* D) {
  TLegacySVQSearchDef r;
  if (D) r = {D->SingleDef, D->SingleQuant, D->SingleFZ};
  return r;
}

// The items of an old collection in their order, each with its identifier and name and the
// fields AFill copies.
template <class TOld, class TNew, class TFill>
void TakeItems(const TSVQ_ObjColl* AColl, QList<TNew>& AOut, TFill AFill) {
  // TOld can't be deduced from the untyped collection, so callers name it; the other two types
  // follow from the arguments.
  for (const TOld* o : ItemsOf<TOld>(AColl)) {
    TNew r;
    r.ID = o->ObjID;
    r.Name = o->ObjName;
    AFill(*o, r);
    AOut.append(r);
  }
}

// Three collections of the old object hold the same item class, so one conversion serves them all.
void IDSets(const TSVQ_ObjColl* AColl, QList<TLegacySVQIDSet>& AOut) {
  TakeItems<TSVQ_IDSammlung>(AColl, AOut, [](const TSVQ_IDSammlung& s, TLegacySVQIDSet& r) { r.IDList = s.IDList; });
}

}  // namespace

// Reads one object from S and copies its contents into R. The old object lives only until the
// return, and R is left as it was when the read fails.
void ReadLegacyLayerQuery(TQuarloStream& S, TLegacySVQLayerQuery& R) {
  std::unique_ptr<TSObject> object;
  {
    // The inner block ends the life of the mode object right after GetSObject; the object pointer
    // is declared outside because it has to outlive the block.
    const TStreamStringModeScope mode(0);
    object = GetSObject(S);
  }
  // The cast is null both for no object and for one of another class, so both end in the same read
  // error.
  auto* old = dynamic_cast<TSVQ_Classification*>(object.get());
  if (!old) RaiseStreamReadError();
  // TakeItems only appends, so a reused R would keep its former items without this reset.
  R = TLegacySVQLayerQuery();
  R.ObjectType = old->Descriptor;
  R.SignDesc = old->SignDesc;
  R.TimeStamp = old->ModiTimeStamp;
  TakeItems<TSVQ_Clausel>(old->CLClausels.get(), R.Clausels, [](const TSVQ_Clausel& c, TLegacySVQClausel& r) {
    r.Field = c.ClauselField;
    // Definitions are held by pointer in the old clause and may be null, which Def() absorbs.
    r.Def = Def(c.ClauselDef.get());
    r.Tree = c.ClauselTree;
    r.Main = c.ClauselMain;
    r.MainUeb = c.ClauselMainUeb;
    r.MainAuf = c.ClauselMainAuf;
    r.MainMust = Def(c.ClauselMainMust.get());
    r.MainOE = c.ClauselMainOE;
    r.MainOEDef = Def(c.ClauselMainOEDef.get());
    r.Attr = c.ClauselAttr;
    r.AttrMust = Def(c.ClauselAttrMust.get());
    r.AttrOE = c.ClauselAttrOE;
    r.AttrOEDef = Def(c.ClauselAttrOEDef.get());
  });
  TakeItems<TSVQ_Layer>(old->CLLayers.get(), R.Layers, [](const TSVQ_Layer& l, TLegacySVQLayer& r) {
    r.Def = l.LayerDef;
    r.Search = l.LayerSearch;
    r.Sub = l.LayerSub;
    r.SubMust = l.LayerSubMust;
    r.SubOE = l.LayerSubOE;
    r.SubOEDef = l.LayerSubOEDef;
    r.Water = l.LayerWasser;
    // Index, sign colour, back colour: packets and sequences below use the same order.
    r.Sign = {l.LayerSignIdx, l.LayerSignCol, l.LayerSignBCol};
    r.GUID = l.LayerGUID;
    r.Expression = l.LayerExpr;
  });
  TakeItems<TSVQ_Paket>(old->CLPakete.get(), R.Pakete, [](const TSVQ_Paket& p, TLegacySVQPaket& r) {
    r.LayerList = p.LayerList;
    r.LegeMaechtFest = p.LegeMaechtFest;
    r.MaechtIncZw = p.MaechtIncZw;
    r.MinMaecht = p.MinMaecht;
    r.MaxMaecht = p.MaxMaecht;
    r.UseMaechtEinzel = p.UseMaechtEinzel;
    r.MaechtEinzel = p.MaechtEinzel;
    r.UseMaechtSumme = p.UseMaechtSumme;
    r.MaechtSumme = p.MaechtSumme;
    r.UseAnzahlEinzel = p.UseAnzahlEinzel;
    r.AnzahlEinzel = p.AnzahlEinzel;
    r.StoreyList = p.StockNrList;
    r.Sign = {p.PaketSignIdx, p.PaketSignCol, p.PaketSignBCol};
    r.GUID = p.PaketGUID;
    r.Expression = p.PaketExpr;
  });
  TakeItems<TSVQ_Folge>(old->CLFolgen.get(), R.Folgen, [](const TSVQ_Folge& f, TLegacySVQFolge& r) {
    // The packet list of a sequence is stored under FolgeDef in the old class.
    r.PaketList = f.FolgeDef;
    r.TiefenCheck = f.TiefenCheck;
    r.TiefeMin = f.TiefeMin;
    r.TiefeMax = f.TiefeMax;
    r.TiefenBereich = f.TiefenBereich;
    r.Water = f.FolgeWasser;
    r.StoreyList = f.StockNrList;
    r.Sign = {f.FolgeSignIdx, f.FolgeSignCol, f.FolgeSignBCol};
    r.GUID = f.FolgeGUID;
  });
  IDSets(old->CLKlassen.get(), R.Classifications);
  IDSets(old->CLGenerals.get(), R.Generalisations);
  IDSets(old->CLAbfolgen.get(), R.ProfileTypes);
  TakeItems<TSVQ_Calculation>(old->CLCalculations.get(), R.Calculations,
                              [](const TSVQ_Calculation& c, TLegacySVQCalculation& r) {
                                r.Formula = c.Formel;
                                r.Basis = c.CalcBasis;
                                r.BasisID = c.BasisID;
                                r.GeneralID = c.GeneralID;
                              });
}
