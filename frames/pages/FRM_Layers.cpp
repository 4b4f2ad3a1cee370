/*
 * Manages the layers of a graphic: a check list for their visibility, buttons for the operations
 * on them, and a popup dialog for the properties of one layer. LayerList() is the collection of
 * layers, while GraphicLayers() around it holds the current layer and the layer numbers left for
 * ordering and zooming. Handlers change these objects, update the tree and then post a PCC code.
 * The rows hold pointers to the layers, so the tree is refilled after layers were added or
 * deleted, and CreateVisTab runs after additions, property edits and visibility changes.
 */
#include "frames/pages/FRM_Layers.h"

#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QTreeWidgetItem>
#include <algorithm>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_Layers.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
constexpr quint16 QX_NewLayer = 1088, QX_Delete = 1086, QX_SetCurrent = 3104, QX_Properties = 2494,
                  QX_ToFront = 1535, QX_ToBack = 1536, QX_ZoomToLayer = 4461, QX_Extended = 1433,
                  QX_Viewable = 3105, QX_Current = 3106, QX_ElementCount = 3107, QX_AllLayers = 3110,
                  QX_ColName = 2051, QX_Objects = 1408, QX_Name = 1087, QX_DrawOn = 4135, QX_Screen = 4136,
                  QX_Printer = 2615, QX_QuickSetting = 3623, QX_NameRequired = 1643, QX_LayerCaption = 3114,
                  QX_NameExists = 1090, QX_NoMoreLayers = 1089, QX_New = 1084, QX_CurrentNotDeleted = 3108,
                  QX_SectionNotDeleted = 4291, QX_SitePlanNotDeleted = 4348, QX_ReallyDelete = 3109,
                  QX_Confirmation = 1732, QX_LayerHasElements = 1607, QX_InvisibleNotCurrent = 1093,
                  QX_DrawingLayer = 1083, QX_CurrentNotInvisible = 3111, QX_DemoLayout = 3032, QX_DemoBoreholeLog = 1064;
constexpr quint16 kPagesTexts[] = {2088, 2089, 2090, 2091, 2093, 2096};
constexpr quint16 PCC_Forward = 258, PCC_Backward = 259, PCC_Zoom = 267, PCC_NewLayer = 270, PCC_Layers = 271,
                  PCC_LayerProps = 272, PCC_AllLayers = 273, PCC_NoRecalc = 293;
constexpr int kCurrentImage = 14, kMaxLayers = 255;
// The index is also the cell value that SetCell stores: 0 belongs to column 1, 1 to column 2 and 2
// to column 3.
constexpr int kColumnImages[] = {195, 354, 189};  // printer, screen, quick setting
constexpr int W = 330, Margin = 8;

// True for the cross-section, site-plan and embedded-layout layers. Such a layer cannot be edited
// in the properties dialog or become the current one.
bool IsSpecial(const TGClass_Layer* L) {
  return L->GetSectionObjectLayer() || L->GetSitePlanLayer() || L->GetEmbeddedLayoutLayer();
}

// The value of an image column: 0, 1 or 2 show their image, -1 none.
void SetCell(QTreeWidgetItem* Node, int Column, int Value) {
  // The value is stored next to the icon so that LayerCellValue can read the state back, which an
  // icon alone does not allow.
  Node->setData(Column, Qt::UserRole, Value);
  Node->setIcon(Column, Value < 0 ? QIcon() : QuarloPropertyImage(kColumnImages[Value]));
}
}  // namespace

// Meaningful for columns 1 to 3 only, the ones SetCell fills; a column without a stored value
// gives 0, the same as a shown printer image.
int LayerCellValue(const QTreeWidgetItem* Node, int Column) { return Node->data(Column, Qt::UserRole).toInt(); }

// --- the properties of one layer ------------------------------------------------------------

TGRF_LayerProperties::TGRF_LayerProperties(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 300, 190) {
  L1 = FrameLabel(BorderPanel, QStringLiteral("L1"), ResStrColon(QX_Name), Margin, Margin);
  EdName = FrameControl<TQuarloEdit>(BorderPanel, QStringLiteral("EdName"), Margin, 26, 300 - 2 * Margin, 22);
  EdName->setMaxLength(1024);
  L2 = FrameLabel(BorderPanel, QStringLiteral("L2"), ResStrColon(QX_DrawOn), Margin, 56);
  CBScreen = FrameControl<TQuarloCheckBox>(BorderPanel, QStringLiteral("CBScreen"), Margin, 74, 130, 20);
  CBScreen->setText(ResStr(QX_Screen));
  CBPrinter = FrameControl<TQuarloCheckBox>(BorderPanel, QStringLiteral("CBPrinter"), 150, 74, 140, 20);
  CBPrinter->setText(ResStr(QX_Printer));
  CBPages = FrameControl<TQuarloCBDropDownList>(BorderPanel, QStringLiteral("CBPages"), Margin, 98,
                                                300 - 2 * Margin, 22);
  // The position in this list is the stored value: BtOKClick casts the index to
  // TLayerPageVisibility and the dialog is preset with the same number. The texts therefore have
  // to stay in the order of that enumeration.
  for (quint16 id : kPagesTexts) CBPages->addItem(ResStr(id));
  CBQuickSetting = FrameControl<TQuarloCheckBox>(BorderPanel, QStringLiteral("CBQuickSetting"), Margin, 126,
                                                 300 - 2 * Margin, 20);
  CBQuickSetting->setText(ResStr(QX_QuickSetting));
}

// Checks everything before the first write. The two error paths return without calling the base
// method, so the dialog stays open with the user's input and the layer is unchanged.
void TGRF_LayerProperties::BtOKClick() {
  const QString name = EdName->text();
  if (name.isEmpty()) {
    ShowMessageRes(QX_NameRequired, QX_LayerCaption, mtError);
    return;
  }
  qint32 number = 0;
  // An unchanged name is not looked up, as it would find the edited layer itself: "Wells" may stay
  // "Wells", but changing it to an existing "Roads" is refused. The number found is not used.
  if (name != OldName && Layers && Layers->NumberByName(name, number)) {
    ShowMessageRes(QX_NameExists, QX_LayerCaption, mtError);
    return;
  }
  if (CurrentLayer) {
    CurrentLayer->SetName(name);
    // The boxes ask where to draw, the layer stores where not to draw, so both values are inverted
    // here and when the dialog is filled.
    CurrentLayer->SetNoScreen(!CBScreen->isChecked());
    CurrentLayer->SetNoPrinter(!CBPrinter->isChecked());
    // currentIndex() is -1 while nothing is chosen; max turns that into the first entry.
    CurrentLayer->SetPageVisibility(TLayerPageVisibility(std::max(0, CBPages->currentIndex())));
    CurrentLayer->SetQuickSetting(CBQuickSetting->isChecked());
  }
  TQuarloPopupValueDlg::BtOKClick();
}

// ALayer must not be null. It is written only by an accepted OK, so a caller that wants to decide
// later passes a temporary layer, as AddClick does. ALayers serves the check for duplicate names,
// which is skipped when it is null.
bool ExecuteLayerPropertiesDialog(TGClass_Layers* ALayers, TGClass_Layer* ALayer, QPoint APos) {
  auto dlg = std::make_unique<TGRF_LayerProperties>(nullptr);
  dlg->PlaceAt(APos);
  dlg->Layers = ALayers;
  dlg->CurrentLayer = ALayer;
  dlg->EdName->setText(ALayer->Name());
  // The name at opening, which BtOKClick compares with to recognise an unchanged one.
  dlg->OldName = ALayer->Name();
  dlg->CBScreen->setChecked(!ALayer->GetNoScreen());
  dlg->CBPrinter->setChecked(!ALayer->GetNoPrinter());
  dlg->CBPages->setCurrentIndex(int(ALayer->GetPageVisibility()));
  dlg->CBQuickSetting->setChecked(ALayer->GetQuickSetting());
  return RunQuarloModal(*dlg) == mrOk;
}

// --- the layer frame -----------------------------------------------------------------------

TGFRM_Layers::TGFRM_Layers(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // 250 for the list panel and 80 for the legend below it.
  FramePanel = MakeFramePanel(W, 330);
  LVPanel = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("LVPanel"), 0, 0, W, 250);
  TreeLayers = FrameControl<TQuarloCxTreeList>(LVPanel, QStringLiteral("TreeLayers"), 6, 11, W - 6 - 35, 250 - 17);
  TreeLayers->SimpleView();
  TreeLayers->setRootIsDecorated(false);
  TreeLayers->setSelectionMode(QAbstractItemView::ExtendedSelection);
  TreeLayers->AddColumn(ResStr(QX_ColName), 140);
  // Columns 1 to 3 have no title; they carry an image from kColumnImages in the header, shifted by
  // one because column 0 is the name.
  for (int i = 0; i < 3; ++i) TreeLayers->AddColumn(QString(), 25);
  TreeLayers->AddColumn(ResStr(QX_Objects), 50);
  for (int i = 0; i < 3; ++i) TreeLayers->headerItem()->setIcon(i + 1, QuarloPropertyImage(kColumnImages[i]));
  const quint16 hints[] = {QX_Printer, QX_Screen, QX_QuickSetting};
  for (int i = 0; i < 3; ++i) TreeLayers->headerItem()->setToolTip(i + 1, ResStr(hints[i]));
  TreeLayers->headerItem()->setToolTip(4, ResStr(QX_Objects));
  // Each cell names its column as its hint (CellHint).
  TreeLayers->viewport()->installEventFilter(this);
  const int bx = W - 30;
  // Creates a button of the right-hand strip. Group 0 is the default for plain buttons; the two
  // buttons of the extended mode share group 1.
  auto button = [&](const char* Name, int Y, quint16 Hint, qint32 Image, std::function<void()> Click, int Group = 0) {
    auto* b = FrameControl<TQuarloSpeedButton>(LVPanel, QString::fromLatin1(Name), bx, Y, 24, 24);
    b->QuarloSetup(bx, Y, Group, 0, Hint, Image, std::move(Click));
    return b;
  };
  SB_Add = button("SB_Add", 11, QX_NewLayer, 154, [this] { AddClick(); });
  SB_Delete = button("SB_Delete", 37, QX_Delete, 93, [this] { DeleteClick(); });
  SB_ActLayer = button("SB_ActLayer", 63, QX_SetCurrent, 14, [this] { SetActiveLayer(true); });
  SB_Rename = button("SB_Rename", 89, QX_Properties, 33, [this] { RenameClick(); });
  SB_Forward = button("SB_Forward", 115, QX_ToFront, 663, [this] { OrderClick(true); });
  SB_Backward = button("SB_Backward", 141, QX_ToBack, 664, [this] { OrderClick(false); });
  SB_Zoom = button("SB_Zoom", 167, QX_ZoomToLayer, 570, [this] { ZoomClick(); });
  // SB_Advanced and the hidden SB_NotAdvanced form one group; SB_NotAdvanced is down at start.
  SB_Advanced = button("SB_Advanced", 193, QX_Extended, 45, [this] { AdvancedClick(); }, 1);
  SB_NotAdvanced = button("SB_NotAdvanced", 219, QX_Extended, 45, nullptr, 1);
  SB_NotAdvanced->setChecked(true);
  SB_NotAdvanced->hide();
  LegPanel = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("LegPanel"), 0, 250, W, 80);
  auto legend = [&](const char* Name, int Y, qint32 Image, const QString& Sample, quint16 Text) {
    // An entry explains either an image or, with a negative Image, a sample text such as the 47
    // for the element count.
    auto* img = FrameControl<TQuarloLabel>(LegPanel, QString::fromLatin1(Name) + QStringLiteral("Img"), Margin, Y, 20, 16);
    if (Image >= 0) img->setPixmap(QuarloPropertyImage(Image).pixmap(16, 16));
    else img->setText(Sample);
    return FrameLabel(LegPanel, QString::fromLatin1(Name), ResStr(Text), Margin + 26, Y);
  };
  LBLeg1 = legend("LBLeg1", 2, 17, QString(), QX_Viewable);
  LBLeg2 = legend("LBLeg2", 20, kCurrentImage, QString(), QX_Current);
  LBLeg3 = legend("LBLeg3", 38, -1, QStringLiteral("47"), QX_ElementCount);
  CBAllLayers = FrameControl<TQuarloCheckBox>(LegPanel, QStringLiteral("CBAllLayers"), Margin, 58, W - 2 * Margin, 20);
  CBAllLayers->setText(ResStr(QX_AllLayers));
  AdjustToFramePanel();
  // Matches the start state of the button pair, in which SB_NotAdvanced is down.
  ShowAdvancedColumns(false);
  // Images, cell values and counts raise itemChanged as well; only column 0 has the check box.
  QuarloConnect(TreeLayers, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int c) {
    if (c == 0) NodeCheckChanged(n);
  });
  QuarloConnect(TreeLayers, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!InSetup()) SetStatus();
  });
  QuarloConnect(TreeLayers, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n, int c) { DoubleClick(n, c); });
  QuarloConnect(CBAllLayers, &QAbstractButton::clicked, this, [this] { CBAllLayersClick(); });
}

TGClass_GraphicLayers* TGFRM_Layers::GraphicLayers() const {
  return QuarloDynCast<TGClass_GraphicLayers>(FPropQuarlo);
}

// Null without a fitting object; the handlers that change the collection test for it.
TGClass_Layers* TGFRM_Layers::LayerList() const {
  TGClass_GraphicLayers* g = GraphicLayers();
  return g ? g->GetLayers() : nullptr;
}

void TGFRM_Layers::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TheGraphic = AProperty ? static_cast<TGClass_Graphic*>(AProperty->GetParentClass(TGClass_Graphic::StaticClass()))
                         : nullptr;
  // Counted before the tree is filled, because the rows show ObjCount and DeleteClick asks its
  // second question by it.
  if (TheGraphic) TheGraphic->CountLayerElements();
  // Also runs without an object: FillLayerTree then just clears the rows of the previous one.
  FillLayerTree();
}

// Sets the controls around the list but does not refill it; the rows come from
// SetPropertyClassObject and from the handlers that change the layers.
void TGFRM_Layers::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GraphicLayers* g = GraphicLayers();
  if (!g) return;
  const TFrameSetup setup(FInSetup);
  CBAllLayers->setChecked(g->UseAllLayers());
  SetStatus();
  ShowAdvancedColumns(SB_Advanced->isChecked());
}

// Repaints what can change while a row exists, but not its name or check box. It raises
// itemChanged, so callers hold a TFrameSetup.
void TGFRM_Layers::ShowNodeValues(QTreeWidgetItem* Node, const TGClass_Layer* Layer) {
  TGClass_GraphicLayers* g = GraphicLayers();
  const bool current = g && Layer->Number() == g->ActLayer();
  // The mark of the current layer replaces the layer's own image. The const_cast is there because
  // GetImageIndex is not a const method.
  TreeLayers->SetItemImage(Node, current ? kCurrentImage : const_cast<TGClass_Layer*>(Layer)->GetImageIndex());
  SetCell(Node, 1, Layer->GetNoPrinter() ? -1 : 0);
  SetCell(Node, 2, Layer->GetNoScreen() ? -1 : 1);
  SetCell(Node, 3, Layer->GetQuickSetting() ? 2 : -1);
  Node->setText(4, QString::number(Layer->ObjCount));
}

void TGFRM_Layers::FillLayerTree() {
  TGClass_Layers* layers = LayerList();
  const TFrameSetup setup(FInSetup);
  TreeLayers->BeginUpdate();
  TreeLayers->clear();
  if (layers) {
    // The collection itself is sorted by name, so that the stored order is the one shown.
    layers->SortByName();
    QList<TGClass_Layer*> sorted = layers->Layers();
    // Ordinary layers first, then the cross-section, site-plan and embedded-layout ones.
    auto pass = [](const TGClass_Layer* L) {
      // The tests run from the last group to the first, so a layer with more than one of these
      // marks lands in the later group.
      if (L->GetEmbeddedLayoutLayer()) return 3;
      if (L->GetSitePlanLayer()) return 2;
      if (L->GetSectionObjectLayer()) return 1;
      return 0;
    };
    // The sort must be stable, or the order by name inside a group would be lost. A (site plan), B
    // (ordinary) and C (cross-section) become B, C, A.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](TGClass_Layer* a, TGClass_Layer* b) { return pass(a) < pass(b); });
    for (TGClass_Layer* layer : sorted) {
      auto* node = new QTreeWidgetItem(TreeLayers);
      node->setText(0, layer->Name());
      // Links the row to its layer; SelectedLayer, NodeOf and the handlers find the layer through
      // this.
      SetViewItemObject(node, layer);
      TreeLayers->SetChecked(node, layer->GetVisible());
      ShowNodeValues(node, layer);
    }
  }
  TreeLayers->EndUpdate();
}

// The name and the element count, columns 0 and 4, stay visible in both modes.
void TGFRM_Layers::ShowAdvancedColumns(bool Advanced) {
  for (int c = 1; c <= 3; ++c) TreeLayers->setColumnHidden(c, !Advanced);
}

// Gives a layer only when exactly one row is selected, and null for none or several, so callers
// need no test of their own for an ambiguous selection.
TGClass_Layer* TGFRM_Layers::SelectedLayer() const {
  const QList<QTreeWidgetItem*> sel = TreeLayers->selectedItems();
  return sel.size() == 1 ? QuarloDynCast<TGClass_Layer>(ViewItemQuarlo(sel.first())) : nullptr;
}

// Finds the row of a layer again after FillLayerTree, which has replaced all the nodes; older node
// pointers are no longer valid then.
QTreeWidgetItem* TGFRM_Layers::NodeOf(const TGClass_Layer* Layer) const {
  for (QTreeWidgetItem* n : AllViewItems(TreeLayers))
    if (ViewItemObject(n) == Layer) return n;
  return nullptr;
}

void TGFRM_Layers::SetStatus() {
  TGClass_Layer* l = SelectedLayer();
  TGClass_GraphicLayers* g = GraphicLayers();
  // A single cross-section layer leaves only the two order buttons and the zoom enabled, an
  // embedded-layout layer only the zoom. The current layer cannot be made current again.
  const bool special = l && IsSpecial(l);
  SB_Delete->setEnabled(l && !special);
  SB_Rename->setEnabled(l && !special);
  SB_ActLayer->setEnabled(l && !special && g && l->Number() != g->ActLayer());
  SB_Forward->setEnabled(l && !l->GetEmbeddedLayoutLayer());
  SB_Backward->setEnabled(l && !l->GetEmbeddedLayoutLayer());
  SB_Zoom->setEnabled(l != nullptr);
}

void TGFRM_Layers::RefreshObjectsTree() {
  if (TheGraphic && TheGraphic->GetGraphicObjects()) TheGraphic->GetGraphicObjects()->TreeViewUI_RefreshChildNodes(false);
}

void TGFRM_Layers::AddClick() {
  TGClass_Layers* layers = LayerList();
  if (InSetup() || !layers) return;
  // With 255 layers present the request ends here, before the dialog asks for a name.
  if (layers->Layers().size() >= kMaxLayers) {
    ShowMessageRes(QX_NoMoreLayers, QX_NewLayer, mtWarning);
    return;
  }
  // The dialog writes into this temporary layer, so cancelling leaves the collection untouched.
  // The real layer is created only after OK and takes over the name, the options and the page
  // visibility.
  TQuarloPtr<TGClass_Layer> temp = TGClass_Layer::CreateRoot();
  temp->SetName(ResStr(QX_New));
  if (!ExecuteLayerPropertiesDialog(layers, temp.get(), SB_Add->PopupPos())) return;
  TGClass_Layer* layer = layers->AddNewLayer(temp->Name());
  if (!layer) return;
  layer->SetOptions(temp->Options());
  layer->SetPageVisibility(temp->GetPageVisibility());
  layers->CreateVisTab();
  FillLayerTree();
  // Selects the new row, which also updates the buttons, since the setup guard of FillLayerTree
  // has ended by now.
  if (QTreeWidgetItem* n = NodeOf(layer)) TreeLayers->setCurrentItem(n);
  TreeLayers->setFocus();
  PropertyChange(PCC_NewLayer);
}

void TGFRM_Layers::DeleteClick() {
  TGClass_Layers* layers = LayerList();
  TGClass_GraphicLayers* g = GraphicLayers();
  if (InSetup() || !layers || !g) return;
  // The layers are collected first, in the order shown, and the deletion works on this list
  // instead of on the rows.
  QList<TGClass_Layer*> selected;
  for (QTreeWidgetItem* n : AllViewItems(TreeLayers))
    if (n->isSelected())
      if (auto* l = QuarloDynCast<TGClass_Layer>(ViewItemQuarlo(n))) selected << l;
  if (selected.isEmpty()) return;
  // All selected layers are checked before the first is deleted. A single refusal ends the whole
  // request: with the current layer and an ordinary one selected, neither is deleted.
  for (TGClass_Layer* l : selected) {
    quint16 refusal = 0;
    if (l->Number() == g->ActLayer()) refusal = QX_CurrentNotDeleted;
    else if (l->GetSectionObjectLayer()) refusal = QX_SectionNotDeleted;
    else if (l->GetSitePlanLayer()) refusal = QX_SitePlanNotDeleted;
    if (refusal) {
      ShowMessageRes(refusal, QX_Delete, mtInformation);
      return;
    }
  }
  if (AskMessageRes(QX_ReallyDelete, QX_Confirmation, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes)
    return;
  bool deleted = false;
  // A layer with elements gets a question of its own; answering No keeps that layer and goes on
  // with the next one.
  for (TGClass_Layer* l : selected) {
    if (l->ObjCount >= 1) {
      if (AskMessageResFmt(QX_LayerHasElements, {l->Name(), l->ObjCount}, QX_Confirmation,
                           MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes)
        continue;
      // The elements go before their layer, while its number still identifies them.
      if (TheGraphic) TheGraphic->OBJECTS_DeleteByLayer(l->Number());
    }
    layers->DeleteLayer(l->Number());
    deleted = true;
  }
  // If each layer was kept, nothing is refreshed or reported.
  if (!deleted) return;
  FillLayerTree();
  RefreshObjectsTree();
  PropertyChange(PCC_Layers);
}

void TGFRM_Layers::RenameClick() {
  TGClass_Layer* l = SelectedLayer();
  TGClass_Layers* layers = LayerList();
  if (InSetup() || !l || !layers || IsSpecial(l)) return;
  // The dialog edits the layer itself; after a cancel it is as before and no change is posted.
  if (!ExecuteLayerPropertiesDialog(layers, l, SB_Rename->PopupPos())) return;
  layers->CreateVisTab();
  // The list is sorted by name, so a renamed layer can move to another row; NodeOf finds it there.
  FillLayerTree();
  if (QTreeWidgetItem* n = NodeOf(l)) TreeLayers->setCurrentItem(n);
  PropertyChange(PCC_LayerProps);
}

void TGFRM_Layers::SetActiveLayer(bool Warn) {
  TGClass_Layer* l = SelectedLayer();
  TGClass_GraphicLayers* g = GraphicLayers();
  if (InSetup() || !l || !g || IsSpecial(l) || l->Number() == g->ActLayer()) return;
  // The current layer has to be visible. This is one half of the rule; NodeCheckChanged keeps the
  // other by refusing to hide the current layer.
  if (!l->GetVisible()) {
    if (Warn) ShowMessageRes(QX_InvisibleNotCurrent, QX_DrawingLayer, mtWarning);
    return;
  }
  g->SetActLayer(l->Number());
  {
    const TFrameSetup setup(FInSetup);
    // Every row is repainted, because the previous current layer has to lose its mark as well as
    // the new one gain it.
    for (QTreeWidgetItem* n : AllViewItems(TreeLayers))
      if (auto* layer = QuarloDynCast<TGClass_Layer>(ViewItemQuarlo(n))) ShowNodeValues(n, layer);
  }
  PropertyChange(PCC_Layers);
  SetStatus();
}

void TGFRM_Layers::OrderClick(bool Forward) {
  TGClass_Layer* l = SelectedLayer();
  TGClass_GraphicLayers* g = GraphicLayers();
  if (InSetup() || !l || !g) return;
  // Nothing is reordered here: the layer's number is left in GraphicLayers() and the PCC code
  // tells the direction. The number must be set before the code is posted.
  g->SelectedLayer = l->Number();
  PropertyChange(Forward ? PCC_Forward : PCC_Backward);
}

void TGFRM_Layers::ZoomClick() {
  TGClass_Layer* l = SelectedLayer();
  TGClass_GraphicLayers* g = GraphicLayers();
  if (InSetup() || !l || !g) return;
  // Like OrderClick, leaves the number for the receiver of PCC_Zoom and changes no layer.
  g->ZoomToLayer = l->Number();
  PropertyChange(PCC_Zoom);
}

void TGFRM_Layers::AdvancedClick() {
  if (InSetup()) return;
  // The mode is kept in FIsAdvanced because a grouped button stays down when it is clicked again.
  // From false, a click shows the columns and leaves SB_Advanced down; the next click finds true,
  // checks SB_NotAdvanced and hides the columns.
  const bool old = FIsAdvanced;
  FIsAdvanced = !FIsAdvanced;
  // Down again, the hidden partner releases SB_Advanced: the button shows the mode.
  SB_NotAdvanced->setChecked(old);
  ShowAdvancedColumns(FIsAdvanced);
}

QString TGFRM_Layers::CellHint(int Column) const {
  switch (Column) {
    case 1: return ResStr(QX_Printer);
    case 2: return ResStr(QX_Screen);
    case 3: return ResStr(QX_QuickSetting);
    // The element count has a hint only in the extended mode; the name column has none, and an
    // empty result makes eventFilter hide the tip.
    case 4: return FIsAdvanced ? ResStr(QX_Objects) : QString();
    default: return {};
  }
}

void TGFRM_Layers::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  TreeLayers->clear();
  struct TDemo {
    quint16 Name;
    int QuickSetting, Objects;
    qint32 Image;
  };
  // QuickSetting is a cell value, 2 for the image and -1 for none. The rows have no layer behind
  // them, so clicks on them change nothing.
  for (const TDemo& d : {TDemo{QX_DemoLayout, 2, 10, kCurrentImage}, TDemo{QX_DemoBoreholeLog, -1, 5, -1}}) {
    auto* node = new QTreeWidgetItem(TreeLayers);
    node->setText(0, ResStr(d.Name));
    TreeLayers->SetChecked(node, true);
    TreeLayers->SetItemImage(node, d.Image);
    SetCell(node, 1, 0);
    SetCell(node, 2, 1);
    SetCell(node, 3, d.QuickSetting);
    node->setText(4, QString::number(d.Objects));
  }
  ShowAdvancedColumns(true);
}

bool TGFRM_Layers::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == TreeLayers->viewport() && Event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(Event);
    const QModelIndex index = TreeLayers->indexAt(help->pos());
    // Below the last row the index is invalid, which gives an empty hint and removes a tip still
    // on screen. The cell rectangle passed to showText makes the tip disappear once the mouse
    // leaves that cell.
    const QString hint = index.isValid() ? CellHint(index.column()) : QString();
    if (hint.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), hint, TreeLayers->viewport(), TreeLayers->visualRect(index));
    return true;
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_Layers::NodeCheckChanged(QTreeWidgetItem* Node) {
  auto* l = QuarloDynCast<TGClass_Layer>(ViewItemQuarlo(Node));
  TGClass_GraphicLayers* g = GraphicLayers();
  if (InSetup() || !l || !g) return;
  const bool checked = TreeLayers->IsChecked(Node);
  // Setting the image of column 0 arrives here too; with the check state equal to the layer's
  // there is nothing to do.
  if (checked == l->GetVisible()) return;
  if (!checked && l->Number() == g->ActLayer()) {
    {
      const TFrameSetup setup(FInSetup);
      // The check mark is restored before the message appears, so the row is right while the box
      // is open. The inner block ends the setup guard before that.
      TreeLayers->SetChecked(Node, true);
    }
    ShowMessageRes(QX_CurrentNotInvisible, QX_DrawingLayer, mtWarning);
    return;
  }
  l->SetVisible(checked);
  // Rebuilt after SetVisible and before the change is posted, so that receivers work with the new
  // visibility.
  if (TGClass_Layers* layers = LayerList()) layers->CreateVisTab();
  RefreshObjectsTree();
  if (TheGraphic && l->GetEmbeddedLayoutLayer()) TheGraphic->LAYOUTSNIPPETS_LayerOptionChanged(l);
  PropertyChange(PCC_Layers);
  // The host may rebuild its panel on the change and free this frame: the follow-up runs
  // queued, and only while the frame still exists (no nested event loop here).
  QPointer<TGFRM_Layers> self(this);
  QuarloInvokeMethod(
      TreeLayers, [self] { if (self) self->SetStatus(); }, Qt::QueuedConnection);
}

void TGFRM_Layers::DoubleClick(QTreeWidgetItem* Node, int Column) {
  auto* l = Node ? QuarloDynCast<TGClass_Layer>(ViewItemQuarlo(Node)) : nullptr;
  if (InSetup() || !l) return;
  // The name and the count make the layer current, as SB_ActLayer does; the three image columns
  // toggle their own property, also for special layers.
  if (Column == 0 || Column == 4) {
    SetActiveLayer(true);
    return;
  }
  if (Column < 1 || Column > 3) return;
  if (Column == 1) l->SetNoPrinter(!l->GetNoPrinter());
  if (Column == 2) l->SetNoScreen(!l->GetNoScreen());
  if (Column == 3) l->SetQuickSetting(!l->GetQuickSetting());
  {
    // The repaint also sets the image in column 0, which would otherwise reach NodeCheckChanged.
    const TFrameSetup setup(FInSetup);
    ShowNodeValues(Node, l);
  }
  if (TheGraphic && l->GetEmbeddedLayoutLayer()) TheGraphic->LAYOUTSNIPPETS_LayerOptionChanged(l);
  PropertyChange(PCC_NoRecalc);
}

void TGFRM_Layers::CBAllLayersClick() {
  TGClass_GraphicLayers* g = GraphicLayers();
  if (InSetup() || !g) return;
  g->SetUseAllLayers(CBAllLayers->isChecked());
  PropertyChange(PCC_AllLayers);
}
