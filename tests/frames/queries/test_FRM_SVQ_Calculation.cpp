// The calculation, geothermal and result frames: the basis chooses the lists and panels, a
// generalisation offers only its own packets and clears the basis, an unknown basis is kept,
// formulas are trimmed and the result parameters kept as typed.
#include "LayerQueryFramesTestSupport.h"
#include "frames/queries/FRM_SVQ_Calculation.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_Execute.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "ui/Quarlo.EditControls.h"

using namespace lqtest;

namespace {

// The query gets two layers, three packets, two generalisations, one classification and one
// calculation. Expected texts such as "Gravel [2]" depend on each list numbering its items from 1
// in the order they are added, so adding an item earlier or swapping two of them changes the
// expectations of several tests.
class CalculationFrames : public LayerQueryFrames {
 protected:
  void SetUp() override {
    LayerQueryFrames::SetUp();
    // Sand becomes layer 1 and Gravel layer 2.
    for (const char* name : {"Sand", "Gravel"})
      AddItemOf<TGClass_SVQ_Layer>(Query->Definitions()->Layers())->SetLayerName(QString::fromUtf8(name));
    // Sands, Gravels and Clays become packets 1, 2 and 3, the numbers used in the generalisations
    // below.
    for (const char* name : {"Sands", "Gravels", "Clays"})
      AddItemOf<TGClass_SVQ_Paket>(Query->Definitions()->Pakete())->SetPaketName(QString::fromUtf8(name));
    First = Operation(Query->Execute()->Generalisations(), "Coarse", "2,1,9");  // 9: no packet
    Second = Operation(Query->Execute()->Generalisations(), "Fine", "3");
    Operation(Query->Execute()->Classifications(), "All layers", "0");
    Calc = AddItemOf<TGClass_SVQ_Calculation>(Query->Execute()->Calculations());
  }
  // Adds an operation to the given list and reads its identifiers from a text separated by commas.
  // The result is a plain pointer to the new list item, which the caller must not delete.
  static TGClass_SVQ_Operation* Operation(TG_Quarlo* AOperations, const char* AName, const char* AIDs) {
    auto* o = AddItemOf<TGClass_SVQ_Operation>(AOperations);
    o->SetOperationName(QString::fromUtf8(AName));
    o->IDs()->SetSeparatedIDs(QString::fromUtf8(AIDs), u',', false, false);
    return o;
  }
  // Returns the texts in the order shown, so comparing them checks the sorting as well as the
  // content.
  static QStringList Lines(const QComboBox* ACombo) {
    QStringList lines;
    for (int i = 0; i < ACombo->count(); ++i) lines << ACombo->itemText(i);
    return lines;
  }
  // Acts like a choice by the user: setCurrentIndex alone does not emit activated, so the signal
  // is sent afterwards, when the new index is already current.
  static void Choose(QComboBox* ACombo, int AIndex) {
    ACombo->setCurrentIndex(AIndex);
    emit ACombo->activated(AIndex);
  }
  // These three point to items inside the query's lists and are not owned here.
  TGClass_SVQ_Operation* First = nullptr;
  TGClass_SVQ_Operation* Second = nullptr;
  TGClass_SVQ_Calculation* Calc = nullptr;
};

}  // namespace

TEST_F(CalculationFrames, EachFrameIsFoundAndFillingWritesNothing) {
  auto* geo = AddItemOf<TGClass_SVQ_Geothermic>(Query->Execute()->Geothermics());
  auto* layer = ItemAs<TGClass_SVQ_Layer>(Query->Definitions()->Layers(), 0);
  // Taken after the geothermal item has been added, so that only the frames could cause a
  // difference in the bytes compared below.
  const QByteArray before = Query->SaveQuarloClassToBytes();
  EXPECT_TRUE(FrameFor<TGFRM_SVQ_Calculation>(Calc));
  EXPECT_TRUE(FrameFor<TGFRM_SVQ_Geothermic>(geo));
  EXPECT_TRUE(FrameFor<TGFRM_SVQ_ResultParams>(layer->LayerResult()));
  for (const char* name : {"TGFRM_SVQ_Calculation", "TGFRM_SVQ_Geothermic", "TGFRM_SVQ_ResultParams"})
    EXPECT_NE(DataTypeFrameClassByName(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(Query->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(CalculationFrames, AGeneralisationOffersOnlyItsPackets) {
  // All three values are stored before the frame exists, so what the controls show comes from
  // filling alone.
  Calc->SetCalculationBasis(qlc_paket);
  Calc->SetGeneralID(First->OperationID());
  Calc->SetBasisID(1);
  auto frame = FrameFor<TGFRM_SVQ_Calculation>(Calc);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RB2->isChecked());
  EXPECT_TRUE(frame->CB1->isEnabled());
  EXPECT_EQ(Lines(frame->CB1), QStringList({"Coarse [1]", "Fine [2]"}));
  EXPECT_EQ(frame->CB1->currentText(), QStringLiteral("Coarse [1]"));
  // Coarse holds 2, 1 and 9. Packets 2 and 1 give two lines, and Clays is missing because 3 is not
  // among its identifiers.
  EXPECT_EQ(Lines(frame->CB2), QStringList({"Gravels [2]", "Sands [1]"})) << "sorted; 9 has no packet";
  EXPECT_EQ(frame->CB2->currentText(), QStringLiteral("Sands [1]"));
  EXPECT_EQ(frame->LB2->text(), ResStrColon(4538));
  Choose(frame->CB1, 1);
  EXPECT_EQ(Calc->GeneralID(), Second->OperationID());
  // Fine holds only packet 3, so the former basis 1 is no longer on offer and is reset to 0.
  EXPECT_EQ(Calc->BasisID(), 0) << "another generalisation clears the basis";
  EXPECT_EQ(Lines(frame->CB2), QStringList({"Clays [3]"}));
  Choose(frame->CB2, 0);
  // The line has index 0 but the stored value is 3: the identifier counts, not the position in the
  // list.
  EXPECT_EQ(Calc->BasisID(), 3);
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(CalculationFrames, AnUnknownBasisIsKept) {
  Calc->SetCalculationBasis(qlc_layer);
  // Only layers 1 and 2 exist, so 77 has no line to select.
  Calc->SetBasisID(77);
  auto frame = FrameFor<TGFRM_SVQ_Calculation>(Calc);
  ASSERT_TRUE(frame);
  EXPECT_EQ(Lines(frame->CB2), QStringList({"Gravel [2]", "Sand [1]"}));
  EXPECT_EQ(frame->CB2->currentIndex(), -1);
  // With layers as the basis there is no generalisation to choose, so the first list is disabled.
  EXPECT_FALSE(frame->CB1->isEnabled());
  EXPECT_EQ(frame->LB2->text(), ResStrColon(4547));
  // No signal has to be sent by hand here, since setting the text is enough to store the formula.
  frame->EDExp->setText(QStringLiteral("  $%MAECHT@SUM$ "));
  EXPECT_EQ(Calc->Expression(), QStringLiteral("$%MAECHT@SUM$"));
  // Storing the formula must not write the empty selection of the list back as a basis.
  EXPECT_EQ(Calc->BasisID(), 77);
}

TEST_F(CalculationFrames, MultipleClassificationSwapsThePanels) {
  Calc->SetExpression(QStringLiteral("$%COUNT@SUM$"));
  // Layer 2 is Gravel, which is looked for again after the change of panels and back.
  Calc->SetBasisID(2);
  auto frame = FrameFor<TGFRM_SVQ_Calculation>(Calc);
  ASSERT_TRUE(frame);
  // isVisibleTo tells whether the panel would be visible if the frame were shown, so the test
  // needs no open window. isVisible would be false for a frame that is not shown.
  EXPECT_FALSE(frame->PNMultiClass->isVisibleTo(frame.get()));
  frame->RB4->click();
  EXPECT_EQ(Calc->CalculationBasis(), qlc_MultiClassification);
  EXPECT_FALSE(frame->PNOps->isVisibleTo(frame.get()));
  EXPECT_FALSE(frame->PN4->isVisibleTo(frame.get()));
  EXPECT_TRUE(frame->PNMultiClass->isVisibleTo(frame.get()));
  EXPECT_EQ(frame->ClLV->topLevelItemCount(), 1) << "the query's classifications";
  // The text is read into identifiers and joined again, so "1, 2" comes back as "1,2" without the
  // blank.
  frame->EDLList->setText(QStringLiteral("1, 2"));
  EXPECT_EQ(Calc->MultiClassification()->GetSeparatedIDs(u','), QStringLiteral("1,2"));
  // Going back to layers must bring up the formula and the basis again: passing through the
  // multiple classification loses neither.
  frame->RB1->click();
  EXPECT_TRUE(frame->PNOps->isVisibleTo(frame.get()));
  EXPECT_FALSE(frame->PNMultiClass->isVisibleTo(frame.get()));
  EXPECT_EQ(frame->EDExp->text(), QStringLiteral("$%COUNT@SUM$")) << "the stored formula";
  EXPECT_EQ(Calc->BasisID(), 2) << "the basis keeps its identifier";
  EXPECT_EQ(frame->CB2->currentText(), QStringLiteral("Gravel [2]"));
  frame->RB3->click();
  EXPECT_EQ(Calc->CalculationBasis(), qlc_geothermic);
  EXPECT_EQ(frame->LB2->text(), ResStrColon(2153));
}

TEST_F(CalculationFrames, ACalculationOutsideAQueryShowsEmptyLists) {
  // This calculation is a root of its own, so there is no query above it from which lists could be
  // filled.
  auto alone = TGClass_SVQ_Calculation::CreateRoot();
  auto frame = FrameFor<TGFRM_SVQ_Calculation>(alone.get());
  ASSERT_TRUE(frame);
  // Counts cannot be negative, so a sum of 0 proves that each of the three lists is empty.
  EXPECT_EQ(frame->CB1->count() + frame->CB2->count() + frame->ClLV->topLevelItemCount(), 0);
  // Changing the basis fills the lists anew, which has to work without a query too.
  frame->RB2->click();
  EXPECT_EQ(frame->CB1->count(), 0);
}

TEST_F(CalculationFrames, TheGeothermalAndResultFramesStoreTheirFormulas) {
  auto* geo = AddItemOf<TGClass_SVQ_Geothermic>(Query->Execute()->Geothermics());
  geo->SetBasisID(1);
  auto frame = FrameFor<TGFRM_SVQ_Geothermic>(geo);
  ASSERT_TRUE(frame);
  // The geothermal frame offers the classifications: Coarse and Fine, which are generalisations,
  // do not appear.
  EXPECT_EQ(Lines(frame->CB1), QStringList{QStringLiteral("All layers [1]")});
  EXPECT_EQ(frame->CB1->currentIndex(), 0);
  // Trimming takes the line break at the end along with the blanks, while the blanks around the
  // multiplication sign stay.
  frame->MOvWater->setPlainText(QStringLiteral("  $Lf$ * 0.1 \n"));
  frame->MUnWater->setPlainText(QStringLiteral(" $Lf$ * 0.2"));
  frame->MukWater->setPlainText(QStringLiteral("$Lf$ * 0.15  "));
  EXPECT_EQ(geo->ExpressionWithoutWater(), QStringLiteral("$Lf$ * 0.1"));
  EXPECT_EQ(geo->ExpressionWithWater(), QStringLiteral("$Lf$ * 0.2"));
  EXPECT_EQ(geo->ExpressionUnknownWater(), QStringLiteral("$Lf$ * 0.15"));
  frame->EDName->setText(QStringLiteral("Heat  "));
  EXPECT_EQ(geo->GeothermicName(), QStringLiteral("Heat"));
  // The text of the panel contains a placeholder that has to be replaced by the time the frame is
  // filled.
  EXPECT_FALSE(frame->PN4->text().contains(QStringLiteral("%s")));

  // The index counts from 0, unlike the identifiers, so this is the layer Sand with identifier 1.
  TGClass_SVQ_ResultParams* r = ItemAs<TGClass_SVQ_Layer>(Query->Definitions()->Layers(), 0)->LayerResult();
  auto result = FrameFor<TGFRM_SVQ_ResultParams>(r);
  ASSERT_TRUE(result);
  result->EDFormel->setText(QStringLiteral(" $%MAECHT$ * 0.5 "));
  EXPECT_EQ(r->ResultExpression(), QStringLiteral("$%MAECHT$ * 0.5"));
  const QString typed = QStringLiteral("  Lf=1.23\r\nPar1 = 4  \n");
  result->EDParams->setPlainText(typed);
  // Compared with the edit's own text and not with the typed one, because a Qt text edit gives
  // back the typed \r\n as \n.
  EXPECT_EQ(r->ResultParams(), result->EDParams->toPlainText()) << "as typed";
  EXPECT_TRUE(r->ResultParams().startsWith(QStringLiteral("  Lf=1.23")));
  EXPECT_TRUE(r->ResultParams().endsWith(QStringLiteral("4  \n"))) << "line breaks and blanks kept";
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(CalculationFrames, Pictures) {
  Calc->SetCalculationName(QStringLiteral("Thickness of sands"));
  Calc->SetExpression(QStringLiteral("$%MAECHT@SUM$"));
  Pictures<TGFRM_SVQ_Calculation>(Calc, QStringLiteral("TGFRM_SVQ_Calculation"));
  // Changed between the two calls, so that the second picture shows the panel of the multiple
  // classification.
  Calc->SetCalculationBasis(qlc_MultiClassification);
  Pictures<TGFRM_SVQ_Calculation>(Calc, QStringLiteral("TGFRM_SVQ_Calculation-multi"));
  auto* geo = AddItemOf<TGClass_SVQ_Geothermic>(Query->Execute()->Geothermics());
  Pictures<TGFRM_SVQ_Geothermic>(geo, QStringLiteral("TGFRM_SVQ_Geothermic"),
                                 [](TGFRM_SVQ_Geothermic& F) { F.SetHelpCtrlClassMode(true); });
  Pictures<TGFRM_SVQ_ResultParams>(ItemAs<TGClass_SVQ_Layer>(Query->Definitions()->Layers(), 0)->LayerResult(),
                                   QStringLiteral("TGFRM_SVQ_ResultParams"),
                                   [](TGFRM_SVQ_ResultParams& F) { F.SetHelpCtrlClassMode(true); });
}
