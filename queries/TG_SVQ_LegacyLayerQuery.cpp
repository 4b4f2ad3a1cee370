// The filling half of the old layer-query conversion (see TG_SVQ_LegacyLayerQuery.h).
#include "queries/TG_SVQ_LegacyLayerQuery.h"

#include "graphics/primitives/TG_Sign.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_SVQ_Clausel.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_Execute.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "queries/TG_SVQ_LayerQuery.h"

namespace {

// Copies a legacy record into an existing layer query, field by field, after the head texts and
// the time stamp. The small helpers each convert one recurring piece: a search definition, an
// identifier list, an enumeration number, a sign or a set of operations. Each target collection is
// emptied before its items are added, so that nothing of the query's earlier content mixes with
// the converted items. References between clauses, layers, packets, sequences and operations
// travel as plain identifiers, and nothing here looks one up or checks that its target exists.
void Empty(TG_Quarlo* AList) {
  while (AList && AList->Count() > 0) AList->AtFree(0);
}

// The three texts go over unchanged; without a target object the old definition is dropped
// silently.
void Def(const TLegacySVQSearchDef& AOld, TGClass_SVQ_SearchDef* ADef) {
  if (!ADef) return;
  ADef->SetSingleDef(AOld.Def);
  ADef->SetSingleQuant(AOld.Quant);
  ADef->SetSingleFZ(AOld.FZ);
}

// A list of identifiers written with commas (semicolons and blanks taken as commas too).
void IDs(const QString& AText, TGClass_IDList* AList) {
  if (!AList) return;
  // Works on a copy because the record is constant. Each character is replaced on its own, so "3;
  // 7" becomes "3,,7", with an empty entry between the two numbers.
  QString text = AText;
  text.replace(u';', u',');
  text.replace(u' ', u',');
  AList->SetSeparatedIDs(text, u',', true, false);
}

// An enumeration value within 0..AMax; another keeps the current value.
template <class E, class Setter>
void SetEnum(quint8 AValue, quint8 AMax, Setter ASet) {
  // The number is compared before the cast, so no value beyond the caller's limit reaches the
  // setter. The limits are written out at each call and must be adjusted there if an enumeration
  // grows.
  if (AValue <= AMax) ASet(E(AValue));
}

// The sign description is one text for the whole record; only index and colours differ from item
// to item.
void Sign(const QString& ASignDesc, const TLegacySVQSign& AOld, TGClass_GraphicSign* ASign) {
  if (ASign) ASign->SetVectorSign(ASignDesc, AOld.Index, AOld.Color, AOld.BackColor, -1);
}

void Operations(const QList<TLegacySVQIDSet>& AOld, TG_Quarlo* AList) {
  Empty(AList);
  for (const TLegacySVQIDSet& s : AOld) {
    auto* op = AddItemOf<TGClass_SVQ_Operation>(AList);
    op->SetOperationID(s.ID);
    op->SetOperationName(s.Name);
    IDs(s.IDList, op->IDs());
  }
}

}  // namespace

void AssignLegacyLayerQuery(const TLegacySVQLayerQuery& R, TGClass_SVQ_LayerQuery& Q) {
  Q.SetObjectTypeDesc(R.ObjectType);
  Q.SetSignDesc(R.SignDesc);
  Q.SetModifyTimeStamp(R.TimeStamp);
  TGClass_SVQ_Definitions* defs = Q.Definitions();
  Empty(defs->Clausels());
  for (const TLegacySVQClausel& c : R.Clausels) {
    auto* n = AddItemOf<TGClass_SVQ_Clausel>(defs->Clausels());
    // Identifiers are kept as stored, not renumbered: layer conditions are copied as text and name
    // their clauses by tokens such as "$12:", which would otherwise point to another clause.
    n->SetClauselID(c.ID);
    n->SetClauselName(c.Name);
    n->SetClauselField(c.Field);
    Def(c.Def, n->ClauselDef());
    // With the limit 2, a stored 3 leaves the new clause at the position it was created with.
    SetEnum<TSVQ_CodePosTree>(c.Tree, 2, [&](TSVQ_CodePosTree v) { n->ClauselTreePos()->SetClauselTreePosition(v); });
    TGClass_SVQ_ClauselTransition* t = n->ClauselTransition();
    SetEnum<TSVQ_CodePosMain>(c.Main, 3, [&](TSVQ_CodePosMain v) { t->SetClauselTransition(v); });
    // The old record holds these switches as bytes; any value other than 0 counts as true.
    t->SetAllowTransition(c.MainUeb != 0);
    t->SetAllowSequence(c.MainAuf != 0);
    Def(c.MainMust, t->ClauselMainMust());
    SetEnum<TSVQ_CodePosOnlyExcl>(c.MainOE, 1, [&](TSVQ_CodePosOnlyExcl v) { t->SetClauselMainOE(v); });
    Def(c.MainOEDef, t->ClauselMainOEDef());
    TGClass_SVQ_ClauselAttributes* a = n->ClauselAttributes();
    SetEnum<TSVQ_CodePosAttr>(c.Attr, 3, [&](TSVQ_CodePosAttr v) { a->SetClauselAttributes(v); });
    Def(c.AttrMust, a->ClauselAttrMust());
    SetEnum<TSVQ_CodePosOnlyExcl>(c.AttrOE, 1, [&](TSVQ_CodePosOnlyExcl v) { a->SetClauselAttrOE(v); });
    Def(c.AttrOEDef, a->ClauselAttrOEDef());
  }
  Empty(defs->Layers());
  for (const TLegacySVQLayer& l : R.Layers) {
    auto* n = AddItemOf<TGClass_SVQ_Layer>(defs->Layers());
    n->SetLayerID(l.ID);
    n->SetLayerName(l.Name);
    n->SetLayerDef(l.Def);
    TGClass_SVQ_LayerSearch* s = n->LayerSearch();
    SetEnum<TSVQ_LayerSearch>(l.Search, 2, [&](TSVQ_LayerSearch v) { s->SetLayerSearch(v); });
    SetEnum<TSVQ_LayerSub>(l.Sub, 3, [&](TSVQ_LayerSub v) { s->SetLayerSub(v); });
    IDs(l.SubMust, s->LayerSubMust());
    SetEnum<TSVQ_LayerSubOnlyExcl>(l.SubOE, 1, [&](TSVQ_LayerSubOnlyExcl v) { s->SetLayerSubOE(v); });
    IDs(l.SubOEDef, s->LayerSubOEDef());
    SetEnum<TSVQ_GrundWasser>(l.Water, 3, [&](TSVQ_GrundWasser v) { n->LayerGroundWater()->SetGroundWater(v); });
    Sign(R.SignDesc, l.Sign, n->LayerSign());
    // The cast keeps the 32 bits of the signed number: a stored -1 becomes 4294967295.
    n->LayerResult()->SetResultGUID(quint32(l.GUID));
    n->LayerResult()->SetResultExpression(l.Expression);
  }
  Empty(defs->Pakete());
  for (const TLegacySVQPaket& p : R.Pakete) {
    auto* n = AddItemOf<TGClass_SVQ_Paket>(defs->Pakete());
    n->SetPaketID(p.ID);
    n->SetPaketName(p.Name);
    IDs(p.LayerList, n->LayerList());
    TGClass_SVQ_PaketThickness* t = n->PaketThickness();
    t->SetLegeMaechtFest(p.LegeMaechtFest);
    t->SetMaechtIncZw(p.MaechtIncZw);
    t->SetMinMaecht(p.MinMaecht);
    t->SetMaxMaecht(p.MaxMaecht);
    TGClass_SVQ_PaketGeneral* g = n->PaketGeneral();
    // Switches and their values are copied independently, so a value survives even while its
    // switch is off.
    g->SetUseMaechtEinzel(p.UseMaechtEinzel);
    g->SetMaechtEinzel(p.MaechtEinzel);
    g->SetUseMaechtSumme(p.UseMaechtSumme);
    g->SetMaechtSumme(p.MaechtSumme);
    g->SetUseAnzahlEinzel(p.UseAnzahlEinzel);
    g->SetAnzahlEinzel(p.AnzahlEinzel);
    IDs(p.StoreyList, n->PaketStockwerk()->StockwerkList());
    Sign(R.SignDesc, p.Sign, n->PaketSign());
    n->PaketResult()->SetResultGUID(quint32(p.GUID));
    n->PaketResult()->SetResultExpression(p.Expression);
  }
  Empty(defs->Folgen());
  for (const TLegacySVQFolge& f : R.Folgen) {
    auto* n = AddItemOf<TGClass_SVQ_Folge>(defs->Folgen());
    n->SetFolgeID(f.ID);
    n->SetFolgeName(f.Name);
    IDs(f.PaketList, n->PaketList());
    TGClass_SVQ_FolgeDepth* d = n->FolgeDepth();
    d->SetTiefenCheck(f.TiefenCheck);
    d->SetTiefeMin(f.TiefeMin);
    d->SetTiefeMax(f.TiefeMax);
    SetEnum<TSVQ_FolgenTiefe>(f.TiefenBereich, 2, [&](TSVQ_FolgenTiefe v) { d->SetTiefenBereich(v); });
    SetEnum<TSVQ_GrundWasser>(f.Water, 3, [&](TSVQ_GrundWasser v) { n->FolgeGroundWater()->SetGroundWater(v); });
    IDs(f.StoreyList, n->FolgeStockwerk()->StockwerkList());
    Sign(R.SignDesc, f.Sign, n->FolgeSign());
    n->FolgeResult()->SetResultGUID(quint32(f.GUID));
  }
  TGClass_SVQ_Execute* exec = Q.Execute();
  // Classifications, generalisations and profile types share one record shape, but their lists
  // name different things: layer classifications, packets and sequences respectively.
  Operations(R.Classifications, exec->Classifications());
  Operations(R.Generalisations, exec->Generalisations());
  Operations(R.ProfileTypes, exec->ProfileTypes());
  Empty(exec->Calculations());
  for (const TLegacySVQCalculation& c : R.Calculations) {
    auto* n = AddItemOf<TGClass_SVQ_Calculation>(exec->Calculations());
    n->SetCalculationID(c.ID);
    n->SetCalculationName(c.Name);
    SetEnum<TSVQ_CalcBasis>(c.Basis, 3, [&](TSVQ_CalcBasis v) { n->SetCalculationBasis(v); });
    // The record holds this reference signed although item identifiers are unsigned 16-bit
    // numbers; the cast restores the upper half, so -25536 becomes 40000.
    n->SetBasisID(quint16(c.BasisID));
    n->SetGeneralID(quint16(c.GeneralID));
    n->SetExpression(c.Formula);
  }
}
