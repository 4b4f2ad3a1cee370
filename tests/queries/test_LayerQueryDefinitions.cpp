// Layer query definitions and execution settings: packet limits, sequence lists, identifiers,
// result formulas, links between classifications, the validity messages of both, and the
// operation lists.
#include <gtest/gtest.h>

#include "queries/LayerQueryTestSupport.h"

namespace {
// Builds layers, packets, sequences, operations and calculations in a fresh query and checks what
// each reports about itself. Invalid returns the message of the first rule an item breaks, or an
// empty text, so most tests start from a broken item and repair it step by step. Items refer to
// one another by number within their own collection, and in several lists 0 has a special meaning.
// Name, list and link functions are checked on the same small queries.
class LayerQueryDefinitions : public LayerQueryTest {};
}  // namespace

TEST_F(LayerQueryDefinitions, PacketThicknessAndInterbedding) {
  TGClass_SVQ_Paket* p = AddPaket("p", "1");
  EXPECT_TRUE(p->IsPaketMaxMaechtOK(1e9)) << "without fixed limits any thickness passes";
  EXPECT_TRUE(p->IsPaketMinMaechtOK(-1));
  // The limits count only from here on. Both ends belong to the range: 2 and 5 pass, 1.9999 and
  // 5.0001 do not.
  p->PaketThickness()->SetLegeMaechtFest(true);
  p->PaketThickness()->SetMinMaecht(2);
  p->PaketThickness()->SetMaxMaecht(5);
  EXPECT_TRUE(p->IsPaketMaxMaechtOK(5));
  EXPECT_FALSE(p->IsPaketMaxMaechtOK(5.0001));
  EXPECT_TRUE(p->IsPaketMinMaechtOK(2));
  EXPECT_FALSE(p->IsPaketMinMaechtOK(1.9999));
  EXPECT_EQ(Invalid(p->PaketThickness()), QString()) << "equal bounds are valid";
  p->PaketThickness()->SetMinMaecht(6);
  // The minimum of 6 now lies above the maximum of 5.
  EXPECT_EQ(Invalid(p->PaketThickness()), ResStr(4492));

  TGClass_SVQ_PaketGeneral* g = p->PaketGeneral();
  EXPECT_FALSE(p->AllowEinSchalt());
  EXPECT_EQ(Invalid(g), QString());
  // One of these switches is enough to allow interbedding, but a switch that is on also needs its
  // value. The count is still unset here, so the group is invalid.
  g->SetUseAnzahlEinzel(true);
  EXPECT_TRUE(p->AllowEinSchalt());
  EXPECT_EQ(Invalid(g), ResStr(4498));
  g->SetAnzahlEinzel(2);
  g->SetUseMaechtSumme(true);
  // The count of 2 is accepted now, and the same message comes back for the thickness sum, which
  // was switched on without a value.
  EXPECT_EQ(Invalid(g), ResStr(4498));
  g->SetMaechtSumme(0.5);
  EXPECT_EQ(Invalid(g), QString());
}

TEST_F(LayerQueryDefinitions, SequenceListsAndValidity) {
  AddLayer("l", "$1:");
  AddPaket("p1", "1");
  AddPaket("p2", "1");
  AddPaket("p3", "1");
  const struct {
    // A 0 may stand between two packets but not at either end, and one packet alone makes no
    // sequence: "3,0,1" is valid, "0,3,1" and "3,1,0" give 4514, and "3" gives 4513.
    const char* List;
    quint16 Message;  // 0: valid
  } cases[] = {{"3,0,1", 0}, {"0,3,1", 4514}, {"3,1,0", 4514}, {"3", 4513}, {"", 4513}};
  TGClass_SVQ_Folge* f = AddFolge("f", "");
  for (const auto& c : cases) {
    // The sequence is shared by the rows, so its list is emptied before the next identifiers are
    // set.
    f->PaketList()->FreeAll();
    f->PaketList()->SetSeparatedIDs(U8(c.List), u',', false, false);
    EXPECT_EQ(Invalid(f), c.Message ? ResStr(c.Message) : QString()) << c.List;
  }
  f->SetFolgeName(QString());
  // The packet list is empty after the last row, yet the message is about the name, so the name is
  // checked first.
  EXPECT_EQ(Invalid(f), ResStr(1643));
  TGClass_SVQ_FolgeDepth* d = f->FolgeDepth();
  d->SetTiefenCheck(true);
  d->SetTiefeMin(10);
  d->SetTiefeMax(5);
  EXPECT_EQ(Invalid(d), ResStr(4511));
  d->SetTiefeMax(10);
  // A minimum equal to the maximum is accepted, here 10 and 10.
  EXPECT_EQ(Invalid(d), QString());
}

TEST_F(LayerQueryDefinitions, IdentifiersFillTheFirstGap) {
  for (const char* n : {"a", "b", "c", "d"}) AddLayer(n, "$1:");
  Query->FindLayer(3)->RemoveFromCollection();
  // Of 1 to 4 the 3 was removed, so the new layer takes 3 and not 5. The collections below count
  // on their own and start at 1 whatever the number of layers.
  EXPECT_EQ(AddLayer("e", "$1:")->LayerID(), 3);
  EXPECT_EQ(AddPaket("p", "1")->PaketID(), 1);
  EXPECT_EQ(AddFolge("f", "1,1")->FolgeID(), 1);
  auto* calc = AddItemOf<TGClass_SVQ_Calculation>(Query->Execute()->Calculations());
  EXPECT_EQ(calc->CalculationID(), 1);
  EXPECT_EQ(AddItemOf<TGClass_SVQ_Geothermic>(Query->Execute()->Geothermics())->GeothermicID(), 1);
}

TEST_F(LayerQueryDefinitions, CalculateFormelPutsInTheResultParameters) {
  TGClass_SVQ_Layer* l = AddLayer("l", "$1:");
  // Names are matched in any letter case, a decimal comma is accepted and a line without "=" is
  // passed over. $A$*2 gives 1.5*2 = 3, and $b$+$A$ gives 4+1.5 = 5.5.
  l->LayerResult()->SetResultParams(U8("a=1,5\r\nB=4\r\nnoequals"));
  // Starting from true shows that a successful calculation clears the flag itself.
  bool error = true;
  EXPECT_DOUBLE_EQ(l->CalculateFormel(U8("$A$*2"), nullptr, error), 3.0);
  EXPECT_FALSE(error);
  EXPECT_DOUBLE_EQ(l->CalculateFormel(U8("$b$+$A$"), nullptr, error), 5.5);
  l->CalculateFormel(U8("$C$*2"), nullptr, error);
  EXPECT_TRUE(error) << "an unknown parameter leaves a formula that cannot be evaluated";
}

TEST_F(LayerQueryDefinitions, LinksAndValidity) {
  TGClass_SVQ_Layer* l = AddLayer("", "");
  l->LayerSearch()->LayerSubOEDef()->AddID(7);
  // A link is a number in one of the layer's lists. No layer 7 has to exist, and the layer's own
  // number 1 does not count as a link.
  EXPECT_TRUE(l->HasLinkToThisLayerID(7));
  EXPECT_FALSE(l->HasLinkToThisLayerID(1));
  EXPECT_TRUE(Query->Definitions()->Layers()->HasLinkToThisLayerID(7));
  EXPECT_EQ(Invalid(l), ResStr(1643));
  l->SetLayerName(U8("l"));
  EXPECT_EQ(Invalid(l), ResStr(4109));
  TGClass_SVQ_Paket* p = AddPaket("p", "");
  EXPECT_EQ(Invalid(p), ResStr(4463));
  p->LayerList()->AddID(1);
  EXPECT_TRUE(Query->Definitions()->Pakete()->HasLinkToThisLayerID(1));
  EXPECT_EQ(l->GetUserClassName(), U8("l"));
  // An item without a name shows a general resource text in its place.
  EXPECT_EQ(AddLayer("", "x")->GetUserClassName(), ResStr(3469));
}

TEST_F(LayerQueryDefinitions, OperationsByTheirCollection) {
  TGClass_SVQ_Execute* e = Query->Execute();
  TGClass_SVQ_Operation* general = AddOperation(e->Generalisations(), "g", "");
  TGClass_SVQ_Operation* profile = AddOperation(e->ProfileTypes(), "p", "");
  TGClass_SVQ_Operation* classification = AddOperation(e->Classifications(), "c", "");
  // The three operations are of one class, and each gives its own message for an empty list, so
  // the collection an operation lies in decides how it is checked.
  EXPECT_EQ(Invalid(general), ResStr(4474));
  EXPECT_EQ(Invalid(profile), ResStr(4510));
  EXPECT_EQ(Invalid(classification), ResStr(4397));
  EXPECT_EQ(general->GetImageIndex(), 327);
  EXPECT_EQ(profile->GetImageIndex(), 252);
  classification->IDs()->AddID(0);
  EXPECT_TRUE(classification->OperationID0());
  EXPECT_EQ(Invalid(classification), QString()) << "the single 0 stands for all classifications";
  classification->IDs()->AddID(3);
  EXPECT_FALSE(classification->OperationID0());
  // The 0 has its special meaning only when it stands alone. In "0,3" both numbers are looked up
  // as layers, and this query has none.
  EXPECT_EQ(Invalid(classification), ResStr(4395)) << "0 with others is no longer all";
  classification->SetOperationName(QString());
  EXPECT_EQ(Invalid(classification), ResStr(1643));
  EXPECT_EQ(classification->GetUserClassName(), ResStr(3321));
}

TEST_F(LayerQueryDefinitions, CalculationRules) {
  auto* c = AddItemOf<TGClass_SVQ_Calculation>(Query->Execute()->Calculations());
  const struct {
    const char* Name;
    TSVQ_CalcBasis Basis;
    // A packet basis needs both numbers: without GeneralID it gives 4565, without BasisID 4540. A
    // layer basis needs BasisID alone, and qlc_MultiClassification needs neither of them nor an
    // expression, but a filled list in Multi.
    quint16 BasisID, GeneralID;
    const char* Expression;
    const char* Multi;
    quint16 Message;
  } cases[] = {
      {"", qlc_layer, 1, 0, "x", "", 1643},
      {"c", qlc_paket, 1, 0, "x", "", 4565},
      {"c", qlc_paket, 0, 2, "x", "", 4540},
      {"c", qlc_geothermic, 0, 0, "x", "", 4540},
      {"c", qlc_layer, 0, 0, "x", "", 4564},
      {"c", qlc_layer, 1, 0, "", "", 4541},
      {"c", qlc_layer, 1, 0, "$THICK$", "", 0},
      {"c", qlc_MultiClassification, 0, 0, "", "", 8383},
      {"c", qlc_MultiClassification, 0, 0, "", "1,2", 0},
  };
  for (const auto& k : cases) {
    c->SetCalculationName(U8(k.Name));
    c->SetCalculationBasis(k.Basis);
    c->SetBasisID(k.BasisID);
    c->SetGeneralID(k.GeneralID);
    c->SetExpression(U8(k.Expression));
    // Emptied first so that identifiers of an earlier row cannot make a later one valid.
    c->MultiClassification()->FreeAll();
    c->MultiClassification()->SetSeparatedIDs(U8(k.Multi), u',', false, false);
    EXPECT_EQ(Invalid(c), k.Message ? ResStr(k.Message) : QString()) << k.Name << int(k.Basis) << k.BasisID;
  }
}

TEST_F(LayerQueryDefinitions, OperationLists) {
  TGClass_SVQ_Execute* e = Query->Execute();
  AddOperation(e->Classifications(), "Clay", "1");
  // The second operation is renumbered to 3, so the list text shows that the brackets hold the
  // identifier and not the position.
  AddOperation(e->Classifications(), "Sands", "2")->SetOperationID(3);
  TStringList list;
  e->Classifications()->GetOperationList(list);
  EXPECT_EQ(ListOf(list), U8("Clay [1]|Sands [3]"));
  auto* normal = AddItemOf<TGClass_SVQ_Calculation>(e->Calculations());
  normal->SetCalculationName(U8("Thickness"));
  auto* multi = AddItemOf<TGClass_SVQ_Calculation>(e->Calculations());
  multi->SetCalculationName(U8("Mixed"));
  // The first calculation keeps its default basis and so counts as normal. Only this one moves to
  // the multi-classification list.
  multi->SetCalculationBasis(qlc_MultiClassification);
  const struct {
    TSVQ_CalculationBasis Basis;
    const char* Lines;
  } cases[] = {{qlcb_all, "Thickness [1]|Mixed [2]"}, {qlcb_normal, "Thickness [1]"},
               {qlcb_MultiClassifications, "Mixed [2]"}};
  for (const auto& k : cases) {
    list.Clear();
    e->Calculations()->GetOperationList(list, k.Basis);
    EXPECT_EQ(ListOf(list), U8(k.Lines)) << int(k.Basis);
  }
  auto* geo = AddItemOf<TGClass_SVQ_Geothermic>(e->Geothermics());
  geo->SetGeothermicName(U8("Heat"));
  list.Clear();
  e->Geothermics()->GetOperationList(list);
  EXPECT_EQ(ListOf(list), U8("Heat [1]"));
  EXPECT_EQ(geo->GetUserClassName(), U8("Heat [1]"));
}
