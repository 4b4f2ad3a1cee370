// The element basics: the name (read-only with an explanation while other elements refer to
// the element), the layer of an element or a multiple selection with the layer dialog, and
// the drawing order buttons.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>

#include "ElementFrameTestSupport.h"
#include "base/FakeDialogs.h"
#include "frames/elements/FRM_LayerFrames.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/pages/TG_Layers.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/Quarlo.EditControls.h"

#include <QPixmap>
#include "ui/Quarlo.ViewImages.h"

using namespace element_frames_test;

namespace {

// Each test gets a new graphic with five named layers and two rectangles, A on layer 1 and B on
// layer 2. Host collects the codes that the frames post, so a test can compare exactly what an
// action caused. A and B are plain pointers to elements created in the object list of Graphic and
// are not deleted here.
class LayerFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Graphic = TGClass_Graphic::CreateRoot();
    TGClass_Layers* layers = Graphic->GetGraphicLayers()->GetLayers();
    // The names run against the numbers: sorted by name, Alpha (2) comes before Zeta (1), so a row
    // taken for a layer number shows up as a wrong result.
    layers->Layers().first()->SetName(QStringLiteral("Zeta"));  // number 1
    layers->AddNewLayer(QStringLiteral("Alpha"));                  // number 2
    layers->AddNewLayer(QStringLiteral("Mid"))->SetSitePlanLayer(true);
    layers->AddNewLayer(QStringLiteral("Sect"))->SetSectionObjectLayer(true);
    layers->AddNewLayer(QStringLiteral("Emb"))->SetEmbeddedLayoutLayer(true);
    A = AddItemOf<TGClass_DrawRectangle>(Graphic->GetGraphicObjects());
    A->SetBasicProperties(100, 100, 200, 200, 1);
    B = AddItemOf<TGClass_DrawRectangle>(Graphic->GetGraphicObjects());
    B->SetBasicProperties(400, 100, 200, 200, 2);
  }
  // Links are followed inside a group: an element named "Source" and a legend that names it.
  void AddReferencedElement(TGClass_DrawRectangle*& ASource, TGClass_DrawGraphicLegend*& ALegend) {
    auto* group = AddItemOf<TGClass_GraphicGroup>(Graphic->GetGraphicObjects());
    group->SetBasicProperties(0, 0, 1000, 1000, 1);
    ASource = AddItemOf<TGClass_DrawRectangle>(group->GroupObjects());
    ASource->SetBasicProperties(100, 100, 200, 200, 1);
    ASource->GetBasic()->SetElementName(QStringLiteral("Source"));
    ALegend = AddItemOf<TGClass_DrawGraphicLegend>(group->GroupObjects());
    ALegend->SetBasicProperties(700, 100, 200, 200, 1);
    // A failed ASSERT leaves only this helper, so it returns void, hands the elements out by
    // reference, and its callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_NE(ALegend->Options(), nullptr);
    // The legend stores the compare name as it is at this moment, so the rectangle gets its name
    // first.
    ALegend->Options()->SetSourceElementName(ASource->GetLink_CompareName());
    ASSERT_TRUE(ASource->Link_HasDependingElements(nullptr));
  }
  TQuarloPtr<TGClass_Graphic> Graphic;
  TGClass_DrawRectangle* A = nullptr;
  TGClass_DrawRectangle* B = nullptr;
  TFrameHost Host;
  TFakeDialogs Boxes;
};

}  // namespace

// Two runs on the same graphic: one picks a layer by its row, the other is cancelled. The lambda
// works on the modal dialog while ExecuteSelectLayerDialog waits, so its checks run before those
// that follow the call.
TEST_F(LayerFrames, TheDialogSortsByNameAndListsOnlyUserLayers) {
  QStringList listed;
  TModalAnswer answer([&](QDialog& d) {
    auto& dlg = static_cast<TGRF_SelectLayer&>(d);
    for (int i = 0; i < dlg.LayerView->Count(); ++i) listed << dlg.LayerView->Item(i)->text(0);
    EXPECT_TRUE(dlg.LayerView->Item(1)->isSelected()) << "the current layer (Zeta, 1)";
    dlg.LayerView->clearSelection();
    ClickOK(dlg);
    EXPECT_EQ(d.result(), 0) << "no selection: OK does nothing";
    EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("TGRF_SelectLayer")).isEmpty());
    // The first OK left the result at 0, so the same dialog can go on: with row 0 selected the
    // second OK ends it.
    dlg.LayerView->Item(0)->setSelected(true);
    ClickOK(dlg);
    return d.result();
  });
  qint32 nr = 1;
  EXPECT_TRUE(ExecuteSelectLayerDialog(Graphic.get(), nr, QPoint(), 200));
  EXPECT_EQ(listed, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zeta")}));
  // Row 0 is Alpha, whose number is 2: nr receives the number of the layer, not its row.
  EXPECT_EQ(nr, 2);
  QStringList order;
  // The dialog call has also reordered the layer list itself: Mid was added after Zeta and now
  // stands before it, although the dialog does not list Mid.
  for (TGClass_Layer* l : Graphic->GetGraphicLayers()->GetLayers()->Layers()) order << l->Name();
  EXPECT_EQ(order.first(), QStringLiteral("Alpha")) << "the document keeps the name order";
  EXPECT_LT(order.indexOf(QStringLiteral("Mid")), order.indexOf(QStringLiteral("Zeta")));
  TModalAnswer cancel([](QDialog&) { return int(mrCancel); });
  EXPECT_FALSE(ExecuteSelectLayerDialog(Graphic.get(), nr, QPoint(), 200));
  EXPECT_EQ(nr, 2);
}

// Each layer shows its visibility as a state image of the program image list: 3 (checked) for a
// visible layer, 4 (unchecked) for a hidden one, drawn before the name.
TEST_F(LayerFrames, TheDialogDrawsTheVisibilityStateImages) {
  Graphic->GetGraphicLayers()->GetLayers()->ByNumber(1)->SetVisible(false);  // Zeta
  const auto solid = [](QColor c) {
    QPixmap p(16, 16);
    p.fill(c);
    return QIcon(p);
  };
  SetQuarloImageProvider([&](qint32 i) {
    return i == 3 ? solid(Qt::red) : i == 4 ? solid(Qt::blue) : QIcon();
  });
  QList<QRgb> seen;
  QList<qint32> states;
  TModalAnswer answer([&](QDialog& d) {
    auto& dlg = static_cast<TGRF_SelectLayer&>(d);
    // Zeta starts selected because nr is 1. Without a selection its row is drawn plain, so the
    // sampled colour is that of the state image and not of a highlight.
    dlg.LayerView->clearSelection();
    const QImage shot = dlg.LayerView->viewport()->grab().toImage();
    for (int i = 0; i < dlg.LayerView->Count(); ++i) {
      QTreeWidgetItem* item = dlg.LayerView->Item(i);
      states << dlg.LayerView->ItemState(item);
      EXPECT_FALSE(item->data(0, Qt::CheckStateRole).isValid()) << "no second check box";
      const QRect r = dlg.LayerView->visualItemRect(item);
      // The point lies 9 pixels right of the row's left edge at half its height, inside the 16
      // pixel wide image. The mask drops the alpha byte: 0xFFFF0000 for opaque red becomes
      // 0xFF0000.
      seen << (shot.pixel(r.left() + 9, r.center().y()) & 0xFFFFFFu);
    }
    EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("TGRF_SelectLayer_States")).isEmpty());
    return int(mrCancel);
  });
  qint32 nr = 1;
  EXPECT_FALSE(ExecuteSelectLayerDialog(Graphic.get(), nr, QPoint(), 200));
  // The provider refers to the local lambda solid, so it has to be removed before this test
  // returns; otherwise a later drawing would call into a dead object.
  SetQuarloImageProvider(nullptr);
  EXPECT_EQ(states, (QList<qint32>{3, 4})) << "Alpha visible, Zeta hidden";
  EXPECT_EQ(seen, (QList<QRgb>{0xFF0000u, 0x0000FFu}));
}

// The rectangles lie on layers 1 and 2, so the frame first shows no single layer; a choice in the
// dialog then counts for the whole selection and is announced once.
TEST_F(LayerFrames, AMultiSelectionOnTwoLayersMovesToTheChosenOne) {
  TQuarloPtr<TGClass_MultiSelectedObjects> multi = TGClass_MultiSelectedObjects::CreateRoot();
  multi->SelectedObjects = {A, B};
  // The frame is a part of the multi-selection frame: found by name, not for the selection.
  {
    TQuarloFrameClasses classes;
    RegisterElementFrames(classes);
    EXPECT_EQ(classes.FindClass(multi.get(), multi.get()), nullptr);
  }
  ASSERT_EQ(ElementFrameClassByName(QStringLiteral("TGFRM_OtherLayer")), FrameClassOf<TGFRM_OtherLayer>());
  std::unique_ptr<TGFRM_OtherLayer> frame(
      static_cast<TGFRM_OtherLayer*>(FrameClassOf<TGFRM_OtherLayer>()->Create(nullptr)));
  // The object and the handler are attached first, since SetupEdits fills the edits from that
  // object.
  frame->SetPropertyClassObject(multi.get(), &Host.Handler);
  frame->SetupEdits();
  EXPECT_EQ(frame->LBAuf->text(), QStringLiteral("on different layers"));
  EXPECT_EQ(frame->ActLayerNr, -1);
  EXPECT_TRUE(Host.Codes().isEmpty());
  TModalAnswer choose2([](QDialog& d) {
    auto& dlg = static_cast<TGRF_SelectLayer&>(d);
    dlg.LayerView->Item(0)->setSelected(true);  // Alpha, number 2
    ClickOK(dlg);
    return d.result();
  });
  frame->BTOtherLayer->click();
  EXPECT_EQ(Host.Codes(), QList<qint64>{274});
  // The chosen number is left in ChgLayer of the layer list when code 274 is posted; the layers of
  // A and B themselves are not checked here.
  EXPECT_EQ(Graphic->GetGraphicLayers()->GetLayers()->ChgLayer, 2);
  EXPECT_EQ(frame->LBAuf->text(), QStringLiteral("Alpha"));
  // The same layer again posts nothing.
  Host.Clear();
  frame->BTOtherLayer->click();
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_OtherLayer")).isEmpty());
}

TEST_F(LayerFrames, ElementBasicsNameLayerAndOrder) {
  auto frame = MakeRegisteredFrame<TGFRM_ElementarBasic>(A, A, "TGFRM_ElementarBasic", Host);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->LayerFrame->LBAuf->text(), QStringLiteral("Zeta"));
  EXPECT_EQ(frame->LayerFrame->objectName(), QStringLiteral("SubFrameLayer"));
  EXPECT_EQ(frame->ZReiheFrame->objectName(), QStringLiteral("SubFrameZReihe"));
  EXPECT_GT(frame->ZReiheFrame->y(), frame->LayerFrame->BottomEnd());
  // One setText is one change: the trailing blanks are cut before the name is stored, and 208 is
  // posted once.
  frame->EDName->setText(QStringLiteral("Box 1  "));
  EXPECT_EQ(A->GetBasic()->ElementName(), QStringLiteral("Box 1"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{208});
  // Bring to front posts also while the frame is being filled.
  struct TFillingOrder : TGFRM_ZReihenfolge {
    using TGFRM_ZReihenfolge::TGFRM_ZReihenfolge;
    // FInSetup is a member that the derived struct can reach; setting it by hand keeps the frame
    // in the filling state across both clicks.
    void SetFilling(bool Value) { FInSetup = Value; }
  } order(nullptr);
  order.SetPropertyClassObject(A, &Host.Handler);
  order.SetFilling(true);
  Host.Clear();
  order.BtVor->click();
  order.BtNach->click();
  EXPECT_EQ(Host.Codes(), (QList<qint64>{256, 257}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_ElementarBasic")).isEmpty());
}

TEST_F(LayerFrames, AReferencedElementKeepsItsNameAndSaysWhy) {
  TGClass_DrawRectangle* source = nullptr;
  TGClass_DrawGraphicLegend* legend = nullptr;
  ASSERT_NO_FATAL_FAILURE(AddReferencedElement(source, legend));
  TGFRM_ElementarBasic frame(nullptr);
  frame.SetPropertyClassObject(source, &Host.Handler);
  frame.SetupEdits();
  EXPECT_TRUE(frame.EDName->isReadOnly());
  // Called directly, which tests the text without any focus event; the next test covers the focus.
  frame.EDNameEnter();
  ASSERT_EQ(Boxes.Messages.size(), 1);
  // The box wraps long lines: compared with the line breaks as blanks.
  const QString text = QString(Boxes.Messages[0].Text).replace(u'\r', u' ').replace(u'\n', u' ').simplified();
  EXPECT_TRUE(text.startsWith(QStringLiteral("The following graphic elements have references to this element:")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(legend->GetUserClassName().simplified()));
  EXPECT_TRUE(text.endsWith(QStringLiteral("Hence changing the element name is not allowed.")));
  // Taken from the raw message, because text has had its line breaks replaced by blanks.
  EXPECT_TRUE(Boxes.Messages[0].Text.contains(QStringLiteral("\n\n")) ||
              Boxes.Messages[0].Text.contains(QStringLiteral("\r\n\r\n")))
      << "an empty line before the names";
  EXPECT_EQ(Boxes.Messages[0].Caption, QStringLiteral("Element name"));
  // In Qt setText changes a read-only edit too, so it is the frame that has to keep the new text
  // from the element.
  frame.EDName->setText(QStringLiteral("Other"));  // read-only: nothing reaches the element
  EXPECT_EQ(source->GetBasic()->ElementName(), QStringLiteral("Source"));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// The read-only name of a referenced element says why on the user's click, Tab or Backtab
// only, after the focus event; the focus coming back from the closed box, from a window
// activated again or moved by the program shows none (the box would show itself again).
TEST_F(LayerFrames, AReferencedNameSaysWhyOnTheUsersFocusOnly) {
  TGClass_DrawRectangle* source = nullptr;
  TGClass_DrawGraphicLegend* legend = nullptr;
  ASSERT_NO_FATAL_FAILURE(AddReferencedElement(source, legend));
  TGFRM_ElementarBasic frame(nullptr);
  frame.SetPropertyClassObject(source, &Host.Handler);
  frame.SetupEdits();
  ASSERT_TRUE(frame.EDName->isReadOnly());
  ExpectEntryOpensOnUsersFocusOnly(frame.EDName, [this] { return int(Boxes.Messages.size()); });
  EXPECT_TRUE(Host.Codes().isEmpty());
}
