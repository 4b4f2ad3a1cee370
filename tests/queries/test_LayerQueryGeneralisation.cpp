// Generalisation of classified layers into packets: the temporary classification, the
// packet list, joining, storeys with their thickness and intercalation rules, the storey
// filter and the packet expression.
#include <gtest/gtest.h>

#include "queries/LayerQueryTestSupport.h"
#include "queries/TG_SVQ_ResultLayers.h"
#include "tables/TG_TableStructure.h"

using namespace SVQ_ResultLayers;

namespace {

// Input for Fill. Depths run downwards, so HG is the smaller number and LG the larger one.
struct TLayer {
  double HG, LG;
  quint16 Class;  // the true layer classification; 0: none
};

// Each test sets rules on Sands, fills Schichten from the top down, and compares the strings that
// Run returns. The tests count on the IDs 1, 2 and 3 for Sand, Gravel and Clay and on packet ID 1
// for Sands, so a layer or packet added earlier in SetUp would shift every expected value.
class LayerQueryGeneralisation : public LayerQueryTest {
 protected:
  void SetUp() override {
    LayerQueryTest::SetUp();
    Sand = AddLayer("Sand", "$1:");
    Gravel = AddLayer("Gravel", "$1:");
    Clay = AddLayer("Clay", "$1:");
    Sands = AddPaket("Sands", "1,2");
    // This operation selects packet 1 only, so clay is foreign to it.
    Generalisation = AddOperation(Query->Execute()->Generalisations(), "g", "1");
    Structure = TGClass_TableStructure::CreateRoot();
  }
  void Fill(std::initializer_list<TLayer> ALayers) {
    // Frees the layers of an earlier call, so a second Fill starts from an empty profile.
    Schichten.Schichten.FreeAll();
    for (const TLayer& l : ALayers) {
      auto* m = new TSVO_QMSchicht;
      m->SetHGLG(l.HG, l.LG);
      // Class 0 leaves CalculatedLayers empty, which makes the layer unclassified.
      if (l.Class) {
        auto* c = new TSVQ_CalculatedSingleLayer;
        c->LayerID = l.Class;
        c->LayerTrue = true;
        m->MSchicht.CalcLay.CalculatedLayers.Add(c);
      }
      Schichten.Schichten.Add(m);
    }
  }
  // Each result layer as "top-bottom:packet/storey".
  QStringList Result() const {
    QStringList out;
    // Packet 0 means the layer belongs to no packet. The storey number is printed even then,
    // because a filtered storey can keep its number.
    for (const TSVO_QMSchicht* m : Schichten.Schichten.List())
      out << QStringLiteral("%1-%2:%3/%4").arg(m->MSchicht.HG).arg(m->MSchicht.LG).arg(m->MSchicht.PaketID).arg(m->MSchicht.StockNr);
    return out;
  }
  QStringList Run() {
    // Has to come before GeneraliseLayers, because it also prepares the packets: storey counters
    // return to 0 and expression parameters are collected.
    Query->MakeClassificationFromGeneralisation(1);
    Query->GeneraliseLayers(1, *Structure, Schichten);
    return Result();
  }
  TGClass_SVQ_Layer *Sand = nullptr, *Gravel = nullptr, *Clay = nullptr;
  TGClass_SVQ_Paket* Sands = nullptr;
  TGClass_SVQ_Operation* Generalisation = nullptr;
  TQuarloPtr<TGClass_TableStructure> Structure;
  TSVO_QSchichten Schichten;
};

}  // namespace

TEST_F(LayerQueryGeneralisation, TheTemporaryClassificationAndThePacketList) {
  AddPaket("Clays", "3");
  Sands->PaketResult()->SetResultExpression(QStringLiteral("$%COUNT$ * 2"));
  // A leftover counter, so that the reset to 0 checked below is visible.
  Sands->ActStockNr = 7;
  const qsizetype before = Query->Execute()->Classifications()->Count();
  TGClass_SVQ_Operation* temporary = Query->MakeClassificationFromGeneralisation(1);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(Query->Execute()->Classifications()->Count(), before) << "a run-time operation, never stored";
  EXPECT_EQ(Query->RunOperationCount(), 1);
  EXPECT_EQ(Query->FindClassification(temporary->OperationID()), temporary);
  // The packet's layer IDs, not the packet ID 1 that the generalisation lists.
  EXPECT_EQ(temporary->IDs()->GetSeparatedIDs(u','), QStringLiteral("1,2"));
  EXPECT_EQ(Sands->ActStockNr, 0) << "prepared";
  EXPECT_EQ(Sands->ExprParams.Count(), 1);
  EXPECT_EQ(Query->MakeClassificationFromGeneralisation(9), nullptr);

  // The ID 0 selects every packet, so the layers of Sands and Clays are put together as 1,2,3.
  TGClass_SVQ_Operation* all = AddOperation(Query->Execute()->Generalisations(), "all", "0");
  TGClass_SVQ_Operation* temporaryAll = Query->MakeClassificationFromGeneralisation(all->OperationID());
  EXPECT_EQ(temporaryAll->IDs()->GetSeparatedIDs(u','), QStringLiteral("1,2,3"));
  Query->PrepareGeneralPakete(all->OperationID());
  EXPECT_EQ(Query->GeneralPakete, (QList<qint32>{1, 2}));
}

TEST_F(LayerQueryGeneralisation, AdjacentLayersOfAPacketBecomeOneStorey) {
  // Sand 0-1 and gravel 1-3 share packet 1 and join to 0-3. Clay at 3-4 ends that run, so the sand
  // below opens storey 2.
  Fill({{0, 1, 1}, {1, 3, 2}, {3, 4, 3}, {4, 6, 1}});
  EXPECT_EQ(Run(), (QStringList{"0-3:1/1", "3-4:0/0", "4-6:1/2"})) << "without intercalation settings no foreign layer is spanned";
}

TEST_F(LayerQueryGeneralisation, ACountOfOneSpansOneForeignLayerButNotTwo) {
  Sands->PaketGeneral()->SetUseAnzahlEinzel(true);
  Sands->PaketGeneral()->SetAnzahlEinzel(1);
  // The clay at 1-2 uses up the single permitted intercalation. The clay at 3-4 would be the
  // second within the same storey, so the storey ends at 3.
  Fill({{0, 1, 1}, {1, 2, 3}, {2, 3, 1}, {3, 4, 3}, {4, 5, 1}});
  EXPECT_EQ(Run(), (QStringList{"0-3:1/1", "3-4:0/0", "4-5:1/2"}));
}

TEST_F(LayerQueryGeneralisation, ARunBelowTheLeastThicknessIsReleased) {
  Sands->PaketThickness()->SetLegeMaechtFest(true);
  Sands->PaketThickness()->SetMinMaecht(2.5);
  Sands->PaketThickness()->SetMaxMaecht(100);
  // The sand at 1-2 is 1 thick, less than 2.5, and loses its packet. The gravel is 3 thick and
  // still gets storey 1, so a released run uses up no number.
  Fill({{0, 1, 3}, {1, 2, 1}, {2, 3, 3}, {3, 6, 2}});
  EXPECT_EQ(Run(), (QStringList{"0-3:0/0", "3-6:1/1"})) << "the released layer joins the unassigned neighbours";
}

TEST_F(LayerQueryGeneralisation, AStoreyListKeepsOnlyTheAdmittedOccurrences) {
  // Only occurrence 2 is admitted. The first loses its packet but has already been counted, hence
  // 0/1 above and 1/2 below.
  Sands->PaketStockwerk()->StockwerkList()->AddID(2);
  Fill({{0, 1, 1}, {1, 2, 3}, {2, 4, 2}});
  EXPECT_EQ(Run(), (QStringList{"0-2:0/1", "2-4:1/2"}));
}

TEST_F(LayerQueryGeneralisation, ThePercentCountMacroCountsTheMergedLayersOfThePacket) {
  Sands->PaketGeneral()->SetUseAnzahlEinzel(true);
  Sands->PaketGeneral()->SetAnzahlEinzel(1);
  Sands->PaketResult()->SetResultExpression(QStringLiteral("$%COUNT$ * 10"));
  Fill({{0, 1, 1}, {1, 2, 3}, {2, 3, 2}});
  EXPECT_EQ(Run(), QStringList{QStringLiteral("0-3:1/1")});
  // GeneraliseLayers works on Schichten in place, so entry 0 is now the joined layer 0-3.
  const TSVO_QSSchicht& layer = Schichten.Schichten.At(0)->MSchicht;
  EXPECT_FALSE(layer.PaketExprError);
  EXPECT_EQ(layer.PaketExprValue, 20) << "two layers of the packet; the intercalation is not counted";
}
