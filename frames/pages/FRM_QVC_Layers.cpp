/*
 * Lists the graphic's layers that are marked as quick settings and switches their visibility by
 * check boxes. The property serves only as the way to its graphic, whose layers are looked up anew
 * on each use. SetPropertyClassObject fits the height to the number of layers, SetupEdits fills
 * the list, and NodeCheckChanged writes a new check state to the layer, renews the visibility
 * table and informs the frame handler.
 */
#include "frames/pages/FRM_QVC_Layers.h"

#include <QTreeWidgetItem>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_Layers.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloCxTreeList.h"

namespace {
constexpr quint16 QX_DrawingLayer = 3114, QX_Layout = 3032, QX_BoreholeSample = 1064;
constexpr quint16 PCC_Layers = 271;
constexpr int W = 300, RowHeight = 22, Extra = 35, MaxHeight = 169;
}  // namespace

TGFRM_QVC_Layers::TGFRM_QVC_Layers(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, MaxHeight);
  pan_Tree = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Tree"), 0, 0, W, MaxHeight);
  LayerList = FrameControl<TQuarloCxTreeList>(pan_Tree, QStringLiteral("LayerList"), 0, 0, W, MaxHeight);
  LayerList->AddColumn(QX_DrawingLayer, 180);
  LayerList->setRootIsDecorated(false);
  LayerList->SimpleView();
  LayerList->SetCheckGroup(nullptr, true);
  AdjustToFramePanel();
  QuarloConnect(LayerList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int c) {
    // Column 0 holds both the name and the check box; changes in other columns are ignored.
    if (c == 0) NodeCheckChanged(n);
  });
}

TGClass_GraphicLayers* TGFRM_QVC_Layers::GraphicLayers() const {
  auto* g = FPropQuarlo ? static_cast<TGClass_Graphic*>(FPropQuarlo->GetParentClass(TGClass_Graphic::StaticClass()))
                        : nullptr;
  return g ? g->GetGraphicLayers() : nullptr;
}

void TGFRM_QVC_Layers::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_GraphicLayers* layers = GraphicLayers();
  const int count = layers ? layers->GetLayers()->CountQVCLayers() : 0;
  // Three layers give 3 * 22 + 35 = 101 pixels. From seven on, 7 * 22 + 35 = 189 is cut to 169.
  // Without layers 35 remain.
  const int h = qMin(count * RowHeight + Extra, MaxHeight);
  // Panel, tree panel and list were made with the same height and have to be resized together
  // before the frame is fitted to them.
  FramePanel->resize(FramePanel->width(), h);
  pan_Tree->resize(pan_Tree->width(), h);
  LayerList->resize(LayerList->width(), h);
  AdjustToFramePanel();
  if (layers) layers->GetLayers()->CreateVisTab();
}

void TGFRM_QVC_Layers::FillLayerList() {
  TGClass_GraphicLayers* layers = GraphicLayers();
  // Filling sets check states, which reach NodeCheckChanged through itemChanged; the setup block
  // stops them there.
  const TFrameSetup setup(FInSetup);
  LayerList->BeginUpdate();
  LayerList->clear();
  LayerList->SetCheckGroup(nullptr, true);
  if (layers)
    for (TGClass_Layer* l : layers->GetLayers()->Layers()) {
      if (!l->GetQuickSetting()) continue;
      auto* node = new QTreeWidgetItem(LayerList);
      node->setText(0, l->Name());
      // The node refers to its layer, which is how NodeCheckChanged finds the layer to switch.
      SetViewItemObject(node, l);
      LayerList->SetItemImage(node, l->GetImageIndex());
      LayerList->SetChecked(node, l->GetVisible());
    }
  LayerList->EndUpdate();
}

void TGFRM_QVC_Layers::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  FillLayerList();
}

void TGFRM_QVC_Layers::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  LayerList->clear();
  for (quint16 text : {QX_Layout, QX_BoreholeSample}) LayerList->SetChecked(LayerList->AddListBoxText(ResStr(text)), true);
}

void TGFRM_QVC_Layers::NodeCheckChanged(QTreeWidgetItem* Node) {
  // A node without an object, or with one that is not a layer, gives null here and is skipped
  // below.
  auto* layer = Node ? dynamic_cast<TGClass_Layer*>(ViewItemObject(Node)) : nullptr;
  TGClass_GraphicLayers* layers = GraphicLayers();
  // The node's flags changing report a change too: only a new check state counts.
  if (InSetup() || !layer || !layers || layer->GetVisible() == LayerList->IsChecked(Node)) return;
  layer->SetVisible(LayerList->IsChecked(Node));
  // The table is renewed after the layer's new state is set and before the change is posted, so
  // that receivers find both up to date.
  layers->GetLayers()->CreateVisTab();
  PropertyChange(PCC_Layers);
  // The refresh comes last, when layer and table agree; a frame without a handler skips it.
  if (TQuarloFrameHandler* handler = ParentFrameHandler()) handler->RefreshPropertyFrameData(0);
}
