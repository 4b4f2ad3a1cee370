// The drawing-layer frame on the layers of a graphic: the refused actions with their
// messages, deleting a layer with elements, the current layer, the embedded-layout layer's
// buttons, the properties dialog's name check and the advanced columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidgetItem>
#include <memory>

#include "base/FakeDialogs.h"
#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/pages/FRM_Layers.h"
#include "frames/pages/FRM_PageParams.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "frames/pages/PageFrames.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_Layers.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloCxTreeList.h"

using namespace element_frames_test;

namespace {

// Every test starts from a graphic loaded from a stored form whose own layers are replaced by four
// known ones, so names, counts and order can be checked exactly. A test drives the frame that
// MakeFrame binds to the graphic's layers, then reads the outcome in three places: the layer
// objects, the codes recorded by Host and the messages recorded by Boxes.
class LayersFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Graphic = TGClass_Graphic::CreateRoot();
    LoadFormFixture(*Graphic, QStringLiteral("TGClass_Graphic"));
    Layers = Graphic->GetGraphicLayers()->GetLayers();
    // The layers that come with the loaded form go first; the tests compare the whole collection
    // with the four names added below.
    for (TGClass_Layer* l : Layers->Layers()) Layers->DeleteLayer(l->Number());
    TGClass_Layer* base = Layers->AddNewLayer(QStringLiteral("Base"));
    base->SetVisible(true);
    // The current layer has to be a visible one, and it is Base so that Full and Hidden stay free
    // to be hidden, renamed or deleted.
    Graphic->GetGraphicLayers()->SetActLayer(base->Number());
    Full = Layers->AddNewLayer(QStringLiteral("Full"));
    Full->SetVisible(true);
    Hidden = Layers->AddNewLayer(QStringLiteral("Hidden"));
    Hidden->SetVisible(false);
    Emb = Layers->AddNewLayer(QStringLiteral("Emb"));
    // This flag sets Emb apart: its buttons are disabled and the tree lists it after the ordinary
    // layers, whatever its name.
    Emb->SetEmbeddedLayoutLayer(true);
    for (int i = 0; i < 3; ++i) {
      auto* r = AddItemOf<TGClass_DrawRectangle>(Graphic->GetGraphicObjects());
      // The first argument becomes 100, 400 and 700, the last puts each rectangle on Full. That
      // gives Full the count of 3 which the delete question and the objects column show.
      r->SetBasicProperties(100 + 300 * i, 100, 200, 200, Full->Number());
    }
  }
  void TearDown() override {
    // Queued follow-ups run here, while Graphic and Host still exist; left in the queue they would
    // run after the members are destroyed.
    RunPosted();
    // Pictures switches the language, and the variable outlives the fixture, so English is
    // restored for the next test.
    UserLanguage = gstr_english;
  }
  // Builds the frame the way the tests need it: checks that the registry picks this class for the
  // graphic's layers, binds the object and the recording host, and fills the controls. The caller
  // owns the frame. Layers changed after this call are not part of what SetupEdits has shown.
  std::unique_ptr<TGFRM_Layers> MakeFrame() {
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    EXPECT_EQ(classes.FindClass(Graphic->GetGraphicLayers(), nullptr), FrameClassOf<TGFRM_Layers>());
    auto frame = std::make_unique<TGFRM_Layers>(nullptr);
    frame->SetPropertyClassObject(Graphic->GetGraphicLayers(), &Host.Handler);
    frame->SetupEdits();
    // Drops whatever the setup recorded, so that the codes a test compares come from its own
    // actions.
    Host.Clear();
    return frame;
  }
  // Leaves exactly one node selected. The frame's buttons and DeleteClick work on the selection,
  // so tests call this before them.
  void Select(TGFRM_Layers& Frame, const TGClass_Layer* Layer) {
    Frame.TreeLayers->clearSelection();
    QTreeWidgetItem* n = Frame.NodeOf(Layer);
    // A fatal assertion needs a function returning void, and it leaves only Select: the calling
    // test goes on after a failure here.
    ASSERT_NE(n, nullptr);
    n->setSelected(true);
  }
  // ObjCount is a stored figure, so the graphic recounts before it is read. A number that belongs
  // to no layer gives 0, the same as an empty layer.
  int ObjectsOn(qint32 Number) {
    Graphic->CountLayerElements();
    TGClass_Layer* l = Layers->ByNumber(Number);
    return l ? l->ObjCount : 0;
  }
  TQuarloPtr<TGClass_Graphic> Graphic;
  TGClass_Layers* Layers = nullptr;
  // Plain pointers to layers of the graphic; the fixture deletes none of them. Once a test has
  // deleted a layer, its pointer must not be used any more.
  TGClass_Layer *Full = nullptr, *Hidden = nullptr, *Emb = nullptr;
  TFrameHost Host;
  TFakeDialogs Boxes;
};

// The limit is checked before the properties dialog opens: the user gets message 1089 at once and
// is not first asked for a name. The loop starts at the fixture's 4 layers and adds L4 to L254,
// which makes 255.
TEST_F(LayersFrame, TheTwoHundredFiftySixthLayerIsRefused) {
  while (Layers->Layers().size() < 255) Layers->AddNewLayer(QStringLiteral("L%1").arg(Layers->Layers().size()));
  auto frame = MakeFrame();
  bool asked = false;
  // Stands ready in case a dialog opens after all: it is then noted and cancelled, so the test
  // fails on the flag below instead of waiting for input.
  TModalAnswer answer([&](QDialog&) {
    asked = true;
    return int(mrCancel);
  });
  frame->AddClick();
  EXPECT_FALSE(asked);
  ASSERT_EQ(Boxes.Messages.size(), 1);
  // Both sides go through simplified(), which turns line breaks and runs of spaces into single
  // spaces, so the wrapping of the message does not matter.
  EXPECT_EQ(Boxes.Messages[0].Text.simplified(), ResStr(1089).simplified());
  EXPECT_EQ(Layers->Layers().size(), 255);
}

// Deleting a layer of 3 elements asks twice; No to the second keeps layer and elements.
TEST_F(LayersFrame, DeletingALayerWithElements) {
  auto frame = MakeFrame();
  EXPECT_EQ(frame->NodeOf(Full)->text(4), QStringLiteral("3"));
  Select(*frame, Full);
  // The answers are used in the order of the questions: Yes to deleting the layer, No to deleting
  // it with its elements.
  Boxes.MessageAnswers = {mrYes, mrNo};
  frame->DeleteClick();
  ASSERT_EQ(Boxes.Messages.size(), 2);
  EXPECT_TRUE(Boxes.Messages[1].Text.simplified().contains(QStringLiteral("'Full' contains 3")));
  EXPECT_NE(Layers->FindLayer(QStringLiteral("Full")), nullptr);
  // A refused deletion must not report a change to the host.
  EXPECT_TRUE(Host.Codes().isEmpty());
  Boxes.MessageAnswers = {mrYes, mrYes};
  // The number is read now because Full no longer points to a layer after the next click.
  const qint32 number = Full->Number();
  // No new Select is needed: the refusal has left Full selected, and this click works on that
  // selection.
  frame->DeleteClick();
  EXPECT_EQ(Layers->FindLayer(QStringLiteral("Full")), nullptr);
  EXPECT_EQ(ObjectsOn(number), 0);
  EXPECT_EQ(Host.Codes(), QList<qint64>{271});
}

// Unchecking the current layer is undone by the frame: the check mark returns, the layer stays
// visible, message 3111 appears and nothing is posted. The same step on Full, which is not
// current, goes through and posts 271 once.
TEST_F(LayersFrame, TheCurrentLayerStaysVisible) {
  auto frame = MakeFrame();
  TGClass_Layer* current = Layers->ByNumber(Graphic->GetGraphicLayers()->ActLayer());
  QTreeWidgetItem* node = frame->NodeOf(current);
  node->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(node->checkState(0), Qt::Checked);
  EXPECT_TRUE(current->GetVisible());
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(Boxes.Messages[0].Text.simplified(), ResStr(3111).simplified());
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->NodeOf(Full)->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(Full->GetVisible());
  EXPECT_EQ(Host.Codes(), QList<qint64>{271});
}

// The follow-up of a visibility change is queued: a frame freed before it runs is not touched.
TEST_F(LayersFrame, AFrameFreedAfterAVisibilityChange) {
  auto frame = MakeFrame();
  frame->NodeOf(Full)->setCheckState(0, Qt::Unchecked);
  // The frame has to go before RunPosted. The other way round the follow-up would find a living
  // frame and the test would show nothing.
  frame.reset();
  RunPosted();
  EXPECT_FALSE(Full->GetVisible());
}

// A double click in column 0 asks to make the layer current. For Hidden it is refused with message
// 1093; for the visible Full it sets ActLayer and moves the current layer's image to that node.
TEST_F(LayersFrame, AnInvisibleLayerCannotBecomeCurrent) {
  auto frame = MakeFrame();
  Select(*frame, Hidden);
  frame->DoubleClick(frame->NodeOf(Hidden), 0);
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(Boxes.Messages[0].Text.simplified(), ResStr(1093).simplified());
  EXPECT_NE(Graphic->GetGraphicLayers()->ActLayer(), Hidden->Number());
  Select(*frame, Full);
  frame->DoubleClick(frame->NodeOf(Full), 0);
  EXPECT_EQ(Graphic->GetGraphicLayers()->ActLayer(), Full->Number());
  EXPECT_EQ(frame->TreeLayers->ItemImage(frame->NodeOf(Full)), 14);
}

// The buttons follow the selection, not a fixed state: with Emb selected it can only be zoomed to,
// and choosing Full afterwards enables deleting and making current again.
TEST_F(LayersFrame, EmbeddedLayoutLayerButtons) {
  auto frame = MakeFrame();
  Select(*frame, Emb);
  // The casts give the braced list one element type, which the loop needs when the buttons are of
  // different classes.
  for (QWidget* b : {static_cast<QWidget*>(frame->SB_Delete), static_cast<QWidget*>(frame->SB_Rename),
                     static_cast<QWidget*>(frame->SB_ActLayer), static_cast<QWidget*>(frame->SB_Forward),
                     static_cast<QWidget*>(frame->SB_Backward)})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(frame->SB_Zoom->isEnabled());
  Select(*frame, Full);
  EXPECT_TRUE(frame->SB_Delete->isEnabled());
  EXPECT_TRUE(frame->SB_ActLayer->isEnabled());
}

// A new layer named like an existing one (in any letter case) is refused with 1090.
TEST_F(LayersFrame, NewLayerNamedLikeAnother) {
  auto frame = MakeFrame();
  const qsizetype before = Layers->Layers().size();
  // One run of the dialog covers both cases: "full" clashes with Full and OK leaves the dialog
  // open, then "Fresh" is accepted and closes it. The result stays 0 as long as OK has not been
  // accepted.
  TModalAnswer answer([&](QDialog& d) {
    auto& dlg = static_cast<TGRF_LayerProperties&>(d);
    dlg.EdName->setText(QStringLiteral("full"));
    ClickOK(dlg);
    EXPECT_EQ(d.result(), 0) << "the dialog stays open";
    dlg.EdName->setText(QStringLiteral("Fresh"));
    ClickOK(dlg);
    return d.result();
  });
  frame->AddClick();
  // A single message shows that only the first name was refused; the single 270 below shows that
  // only the second one added a layer.
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(Boxes.Messages[0].Text.simplified(), ResStr(1090).simplified());
  EXPECT_EQ(Layers->Layers().size(), before + 1);
  EXPECT_NE(Layers->FindLayer(QStringLiteral("Fresh")), nullptr);
  EXPECT_EQ(Host.Codes(), QList<qint64>{270});
}

// By name Hidden belongs after Full and Agenda before Base, so the rename has to move the layer to
// the front of the collection and of the tree. The object itself stays the same, which is why the
// pointer Hidden is still good afterwards.
TEST_F(LayersFrame, ARenamedLayerTakesItsPlaceInTheLayerCollection) {
  auto frame = MakeFrame();
  Select(*frame, Hidden);
  TModalAnswer answer([&](QDialog& d) {
    auto& dlg = static_cast<TGRF_LayerProperties&>(d);
    dlg.EdName->setText(QStringLiteral("Agenda"));
    ClickOK(dlg);
    return d.result();
  });
  frame->SB_Rename->click();
  EXPECT_EQ(Hidden->Name(), QStringLiteral("Agenda"));
  // Two lists, because the orders differ: Emb stands before Full in the collection but after it in
  // the tree.
  QStringList stored, shown;
  for (TGClass_Layer* l : Layers->Layers()) stored << l->Name();
  for (QTreeWidgetItem* n : AllViewItems(frame->TreeLayers)) shown << n->text(0);
  // The collection (what the document stores) in name order, as the tree shows it.
  EXPECT_EQ(stored, (QStringList{"Agenda", "Base", "Emb", "Full"}));
  EXPECT_EQ(shown, (QStringList{"Agenda", "Base", "Full", "Emb"})) << "ordinary layers before the snippet's";
  EXPECT_EQ(Host.Codes(), QList<qint64>{272});
}

// Column 1 is shown only in advanced mode, while the objects column 4 is there from the start. A
// double click in column 1 switches NoPrinter of that layer, and the cell then holds -1, the value
// for a layer that is not printed.
TEST_F(LayersFrame, AdvancedColumnsAndToggles) {
  auto frame = MakeFrame();
  EXPECT_TRUE(frame->TreeLayers->isColumnHidden(1));
  EXPECT_FALSE(frame->TreeLayers->isColumnHidden(4));
  frame->AdvancedClick();
  EXPECT_FALSE(frame->TreeLayers->isColumnHidden(1));
  Select(*frame, Full);
  frame->DoubleClick(frame->NodeOf(Full), 1);
  EXPECT_TRUE(Full->GetNoPrinter());
  EXPECT_EQ(LayerCellValue(frame->NodeOf(Full), 1), -1);
  EXPECT_EQ(Host.Codes(), QList<qint64>{293});
}

// A click on SB_Advanced toggles the mode; the hidden SB_NotAdvanced (down at start) takes
// the other state, so the button shows the mode. Each cell names its column as its hint (the
// objects column only in advanced mode), asked as the view asks, at the cell.
TEST_F(LayersFrame, TheAdvancedButtonPairAndTheCellHints) {
  auto frame = MakeFrame();
  // The tree needs a size and has to be on screen, since the hints are asked at positions inside
  // its cells.
  frame->resize(400, 400);
  frame->show();
  EXPECT_TRUE(frame->SB_NotAdvanced->isHidden());
  EXPECT_TRUE(frame->SB_NotAdvanced->isChecked());
  EXPECT_FALSE(frame->SB_Advanced->isChecked());
  // Asks for the hint as a resting mouse would: a tooltip event at a point 4 pixels into the
  // column and halfway down Full's row. An empty string means that no hint appeared.
  auto hintAt = [&](int Column) {
    QTreeWidgetItem* node = frame->NodeOf(Full);
    const QRect cell = frame->TreeLayers->visualItemRect(node);
    const int x = frame->TreeLayers->header()->sectionViewportPosition(Column) + 4;
    const QPoint at(x, cell.center().y());
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, frame->TreeLayers->viewport()->mapToGlobal(at));
    // Item views answer tooltip events that arrive at their viewport, so the event goes there and
    // its position is in viewport coordinates.
    QApplication::sendEvent(frame->TreeLayers->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(hintAt(0), QString());
  EXPECT_EQ(hintAt(4), QString()) << "the objects hint only in advanced mode";
  frame->SB_Advanced->click();
  EXPECT_TRUE(frame->SB_Advanced->isChecked());
  EXPECT_FALSE(frame->SB_NotAdvanced->isChecked());
  EXPECT_FALSE(frame->TreeLayers->isColumnHidden(1));
  const std::pair<int, quint16> hints[] = {{1, 2615}, {2, 4136}, {3, 3623}, {4, 1408}};
  for (const auto& [column, message] : hints) EXPECT_EQ(hintAt(column), ResStr(message)) << column;
  frame->SB_Advanced->click();
  EXPECT_FALSE(frame->SB_Advanced->isChecked());
  EXPECT_TRUE(frame->SB_NotAdvanced->isChecked());
  EXPECT_TRUE(frame->TreeLayers->isColumnHidden(1));
  // Switching the mode changes only what the frame shows, so the host hears nothing.
  EXPECT_TRUE(Host.Codes().isEmpty());
  QToolTip::hideText();
}

// The help picture: two checked sample layers, "Layout" the current one with all three
// marks and 10 objects, "Borehole log" without quick setting and 5 objects, in advanced mode.
TEST_F(LayersFrame, HelpDemonstration) {
  // No object is bound here: the two rows come from the help mode itself and not from the
  // fixture's four layers.
  TGFRM_Layers frame(nullptr);
  frame.SetHelpCtrlClassMode(true);
  ASSERT_EQ(frame.TreeLayers->topLevelItemCount(), 2);
  struct TRow {
    quint16 Name;
    int Quick;
    const char* Objects;
  };
  // Message number of the name, value of the quick-setting cell and object count for each row; -1
  // stands for a layer without quick setting.
  const TRow rows[] = {{3032, 2, "10"}, {1064, -1, "5"}};
  for (int i = 0; i < 2; ++i) {
    QTreeWidgetItem* n = frame.TreeLayers->topLevelItem(i);
    EXPECT_EQ(n->text(0), ResStr(rows[i].Name));
    EXPECT_TRUE(frame.TreeLayers->IsChecked(n));
    EXPECT_EQ(LayerCellValue(n, 1), 0);
    EXPECT_EQ(LayerCellValue(n, 2), 1);
    EXPECT_EQ(LayerCellValue(n, 3), rows[i].Quick);
    EXPECT_EQ(n->text(4), QLatin1String(rows[i].Objects));
  }
  EXPECT_FALSE(frame.TreeLayers->topLevelItem(0)->icon(0).isNull()) << "the current layer's image";
  EXPECT_FALSE(frame.TreeLayers->isColumnHidden(1));
  EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("TGFRM_Layers_help")).isEmpty());
}

TEST_F(LayersFrame, Pictures) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    // Set before the frame and the dialog are built, so that texts chosen during their
    // construction are in this language. The suffix keeps the pictures of the two languages apart.
    UserLanguage = language;
    auto frame = MakeFrame();
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_Layers_") + QLatin1String(suffix)).isEmpty());
    TGRF_LayerProperties dlg(nullptr);
    dlg.EdName->setText(QStringLiteral("Full"));
    EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("TGRF_LayerProperties_") + QLatin1String(suffix)).isEmpty());
  }
}

// The picture of the documentation: the page and the drawing-layer frames of one loaded layout.
TEST_F(LayersFrame, PageAndLayerFramesPicture) {
  // The stored form holds sample values: the layout gets an A4 page first.
  TGClass_PaperSize* a4 = Graphic->GetGraphicPage()->GetPageParams()->GetPaperSize();
  a4->SetName(QStringLiteral("A4"));
  // A4 in centimetres, 21 by 29.7.
  a4->SetWidth(21);
  a4->SetHeight(29.7);
  a4->SetIsUserDefined(false);
  // Both frames are children of this widget, which deletes them and puts them into one picture.
  QWidget holder;
  auto* page = new TGFRM_PageParams(&holder);
  // Without a host, as this test only takes a picture and checks no codes.
  page->SetPropertyClassObject(Graphic->GetGraphicPage()->GetPageParams(), nullptr);
  page->SetupEdits();
  auto* layers = new TGFRM_Layers(&holder);
  layers->SetPropertyClassObject(Graphic->GetGraphicLayers(), nullptr);
  layers->SetupEdits();
  page->move(0, 0);
  // The layer frame starts 8 pixels to the right of the page frame; the holder then ends at its
  // right edge and is as high as the taller of the two.
  layers->move(page->width() + 8, 0);
  holder.resize(layers->x() + layers->width(), qMax(page->height(), layers->height()));
  EXPECT_FALSE(SaveTestPicture(holder, QStringLiteral("page-and-layer-frames")).isEmpty());
}

}  // namespace
