/*
 * Lets the user rename a drawing element and move it, or a multiple selection, to another layer.
 * SetPropertyClassObject hands over the object, and SetupEdits then fills the controls while
 * FInSetup is held, so that filling is not mistaken for input. The element frame passes both calls
 * on to its layer and drawing-order sub-frames. The layer button runs a modal list; the chosen
 * number is put into ChgLayer of the layers collection before the change code is announced, so a
 * receiver can read the target there.
 */
#include "frames/elements/FRM_LayerFrames.h"

#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidgetItem>
#include <algorithm>
#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_Layers.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
constexpr quint16 QX_DrawingLayer = 3114, QX_InAnotherLayer = 1609, QX_Layer1 = 1079, QX_ElementName = 3117,
                  QX_ReferencedElement = 3455;
constexpr int W = 360, Margin = 8;
constexpr qint32 kImageActiveLayer = 14, kImageLayerLegend = 11;
// The state images of the layer list, from the program image list: checked for a visible layer,
// unchecked for a hidden one (both in their read-only look).
constexpr qint32 kStateLayerVisible = 3, kStateLayerHidden = 4;

// Draws an item's state image (a number of the program image list) before its picture and text.
class TLayerStateDelegate : public QStyledItemDelegate {
 public:
  explicit TLayerStateDelegate(TQuarloItemView* View) : QStyledItemDelegate(View), FView(View) {}
  // The base class paints picture and text in a rectangle moved right by kQuarloStateImageWidth,
  // and the strip this frees takes the state image. The image is centred vertically: in a row 20
  // high it starts (20 - 16) / 2 = 2 below the top.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The list is flat: the row is the top-level item.
    const QTreeWidgetItem* item = index.parent().isValid() ? nullptr : FView->topLevelItem(index.row());
    // The shift goes into a copy, because the state image is still placed from the unshifted
    // option.rect.
    QStyleOptionViewItem rest = option;
    rest.rect.setLeft(option.rect.left() + kQuarloStateImageWidth);
    // An empty icon skips the drawing but not the indent, so the texts stay aligned.
    const QIcon icon = item && index.column() == 0 ? QuarloPropertyImage(FView->ItemState(item)) : QIcon();
    if (!icon.isNull())
      icon.paint(painter, QRect(option.rect.left() + 1, option.rect.top() + (option.rect.height() - 16) / 2, 16, 16));
    QStyledItemDelegate::paint(painter, rest, index);
  }
  // Asks for the width that paint() takes away on the left; without it the end of a long name
  // would lose that much room. The minimum height of 17 holds the image of 16.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += kQuarloStateImageWidth;
    size.setHeight(qMax(size.height(), 17));
    return size;
  }

 private:
  // Not owned. The view is also the delegate's parent object, so the delegate is deleted with it.
  TQuarloItemView* FView;
};
}  // namespace

// --- the layer dialog -------------------------------------------------------------------------

TGRF_SelectLayer::TGRF_SelectLayer(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 260, 240) {
  LayerView = FrameControl<TQuarloListView>(BorderPanel, QStringLiteral("LayerView"), 4, 4, 252, 188);
  LayerView->setColumnCount(1);
  LayerView->setHeaderHidden(true);
  LayerView->setRootIsDecorated(false);
  LayerView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (PropertyImages) LayerView->setIconSize(QSize(PropertyImages->Width(), PropertyImages->Height()));
  LayerView->setItemDelegate(new TLayerStateDelegate(LayerView));
  QuarloConnect(LayerView, &QTreeWidget::itemDoubleClicked, this, [this] { BtOKClick(); });
}

// Builds the rows from TheGraphic and ActLayer, so both must be set before the call. Without a
// graphic the list stays empty.
void TGRF_SelectLayer::FormActivate() {
  LayerView->clear();
  if (!TheGraphic) return;
  TGClass_Layers* layers = TheGraphic->GetGraphicLayers()->GetLayers();
  LayerView->setUpdatesEnabled(false);
  // The rows follow the order of the collection, so the sort has to come before the loop.
  layers->SortUp(false);
  for (TGClass_Layer* l : layers->Layers()) {
    if (l->GetSectionObjectLayer() || l->GetSitePlanLayer() || l->GetEmbeddedLayoutLayer()) continue;
    QTreeWidgetItem* item = LayerView->AddObject(l->Name(), l);
    LayerView->SetItemState(item, l->GetVisible() ? kStateLayerVisible : kStateLayerHidden);
    // The active layer's picture replaces the layer's own one, while visibility is shown apart
    // from it by the state image; an active hidden layer therefore shows both facts. A negative
    // index leaves the row without a picture.
    const qint32 image = l->Number() == ActLayer ? kImageActiveLayer : l->GetImageIndex();
    if (PropertyImages && image >= 0) item->setIcon(0, PropertyImages->Icon(image));
  }
  LayerView->setUpdatesEnabled(true);
  // -1 means that no layer is to be preselected, and a number the collection does not know is
  // passed over as well.
  if (ActLayer != -1)
    if (TGClass_Layer* l = layers->ByNumber(ActLayer)) LayerView->FindItemByData(l, true, true);
}

// With no layer selected the dialog stays open. Otherwise ActLayer has to be set before done(),
// because ExecuteSelectLayerDialog reads it when the modal run ends.
void TGRF_SelectLayer::BtOKClick() {
  auto* l = QuarloDynCast<TGClass_Layer>(LayerView->SelectedObjectClass(TGClass_Layer::StaticClass()));
  if (!l) return;
  ActLayer = l->Number();
  done(mrOk);
}

// LayerNr is both the preselected layer and the result; it is written after OK and keeps its value
// on any other end. A Width below 120 is raised to 120, which leaves 112 for the list.
bool ExecuteSelectLayerDialog(TGClass_Graphic* Graphic, qint32& LayerNr, QPoint Pos, int Width) {
  auto dlg = std::make_unique<TGRF_SelectLayer>(nullptr);
  dlg->PlaceAt(Pos);
  dlg->resize(qMax(120, Width), dlg->height());
  dlg->LayerView->resize(dlg->width() - 8, dlg->LayerView->height());
  dlg->TheGraphic = Graphic;
  dlg->ActLayer = LayerNr;
  // Called by hand once the graphic and the layer number are in place, since the rows depend on
  // both.
  dlg->FormActivate();
  if (RunQuarloModal(*dlg) != mrOk) return false;
  LayerNr = dlg->ActLayer;
  return true;
}

// --- the layer frame --------------------------------------------------------------------------

TGFRM_OtherLayer::TGFRM_OtherLayer(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 34);
  LBLayer = FrameLabel(FramePanel, QStringLiteral("LBLayer"), ResStrColon(QX_DrawingLayer), Margin, 10);
  Leg1 = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("Leg1"), 110, 8, 16, 16);
  Leg1->SetImageFromImageList(PropertyImages, kImageLayerLegend);
  LBAuf = FrameLabel(FramePanel, QStringLiteral("LBAuf"), QString(), 130, 10);
  BTOtherLayer = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTOtherLayer"), 234, 4, W - 234 - Margin, 26);
  BTOtherLayer->setText(ResStr(QX_InAnotherLayer) + QStringLiteral("..."));
  // The button as wide as its text needs (the German one is longer), the layer's name before it.
  const int button = std::max(W - 234 - Margin, BTOtherLayer->sizeHint().width());
  // The right edge stays fixed and the button grows to the left. W - 234 - Margin gives at least
  // 118; a text needing 140 moves the button to x = 212 and leaves 212 - 4 - 130 = 78 for the
  // layer name.
  BTOtherLayer->setGeometry(W - Margin - button, 4, button, 26);
  LBAuf->resize(BTOtherLayer->x() - 4 - LBAuf->x(), LBAuf->height());
  AdjustToFramePanel();
  QuarloConnect(BTOtherLayer, &QPushButton::clicked, this, [this] { BTOtherLayerClick(); });
}

void TGFRM_OtherLayer::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Cleared first, so that for an object of another kind the button does nothing instead of
  // working on the previous document.
  TheGraphic = nullptr;
  if (QuarloDynCast<TGClass_GraphicElementar>(AProperty)) TheGraphic = ParentAs<TGClass_Graphic>(AProperty);
  else if (auto* multi = QuarloDynCast<TGClass_MultiSelectedObjects>(AProperty)) TheGraphic = multi->GetParentGraphic();
}

void TGFRM_OtherLayer::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  ShowLayerName();
}

// A single element and a multiple selection are asked in different ways; for any other object the
// old text stays.
void TGFRM_OtherLayer::ShowLayerName() {
  if (auto* e = QuarloDynCast<TGClass_GraphicElementar>(FPropQuarlo)) {
    LBAuf->setText(e->GetLayerName(ActLayerNr));
  } else if (auto* multi = QuarloDynCast<TGClass_MultiSelectedObjects>(FPropQuarlo); multi && TheGraphic) {
    LBAuf->setText(multi->GetMultiSelectedLayerName(ActLayerNr));
  }
  // The label ends at the button and may cut a long name, so the tool tip carries it in full.
  LBAuf->setToolTip(LBAuf->text());
}

void TGFRM_OtherLayer::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  LBAuf->setText(ResStr(QX_Layer1));
}

void TGFRM_OtherLayer::BTOtherLayerClick() {
  if (!TheGraphic) return;
  const QPoint pos = mapToGlobal(QPoint(BTOtherLayer->x(), BTOtherLayer->y() + BTOtherLayer->height() + 5));
  // The dialog overwrites ActLayerNr, so the old number is kept to tell a real change from OK on
  // the same layer.
  const qint32 before = ActLayerNr;
  if (ExecuteSelectLayerDialog(TheGraphic, ActLayerNr, pos, width() - 40) && ActLayerNr != before) {
    LBAuf->setText(TheGraphic->LAYER_GetName(ActLayerNr));
    // Must be set before PropertyChange, which passes a code but no layer number.
    TheGraphic->GetGraphicLayers()->GetLayers()->ChgLayer = quint8(ActLayerNr);
    PropertyChange(PCC_MoveToLayer);
  }
}

// --- the element basics -----------------------------------------------------------------------

TGFRM_ElementarBasic::TGFRM_ElementarBasic(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 120);
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_ElementName), Margin, 10);
  // The edit starts at 110, or further right after a long caption: one 120 wide gives x = 136 and
  // an edit width of 216.
  const int x = qMax(110, LBName->width() + 2 * Margin);
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), x, 6, W - x - Margin, 22);
  EDName->installEventFilter(this);
  BV1 = new TQuarloBevel(FramePanel);
  BV1->setObjectName(QStringLiteral("BV1"));
  BV1->setGeometry(Margin, 34, W - 2 * Margin, 2);
  LayerFrame = CreateSubFrame<TGFRM_OtherLayer>(FramePanel, QStringLiteral("SubFrameLayer"), 0, BV1->y() + 2);
  // The panel is cut to the sub-frame's bottom at once, because the next bevel is placed at the
  // panel's current height.
  FramePanel->resize(FramePanel->width(), LayerFrame->BottomEnd());
  BV2 = new TQuarloBevel(FramePanel);
  BV2->setObjectName(QStringLiteral("BV2"));
  BV2->setGeometry(Margin, FramePanel->height(), W - 2 * Margin, 2);
  ZReiheFrame = CreateSubFrame<TGFRM_ZReihenfolge>(FramePanel, QStringLiteral("SubFrameZReihe"), 0, BV2->y() + 2);
  FramePanel->resize(FramePanel->width(), ZReiheFrame->BottomEnd());
  AdjustToFramePanel();
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
}

TGClass_GraphicElementar* TGFRM_ElementarBasic::Element() const {
  return QuarloDynCast<TGClass_GraphicElementar>(FPropQuarlo);
}

void TGFRM_ElementarBasic::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  LayerFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
  ZReiheFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
}

void TGFRM_ElementarBasic::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (TGClass_GraphicElementar* e = Element(); e && e->GetBasic()) {
    // textChanged also fires for setText, so without this guard filling the edit would store the
    // name and announce a change.
    const TFrameSetup setup(FInSetup);
    EDName->setText(e->GetBasic()->ElementName());
    // A name that other elements depend on is locked; EDNameChange then stores nothing, and
    // EDNameEnter tells the user why.
    EDName->setReadOnly(e->Link_HasDependingElements(nullptr));
  }
  LayerFrame->SetupEdits();
  ZReiheFrame->SetupEdits();
}

// Runs at every keystroke. Trailing blanks are cut from the stored name but stay in the edit: on
// the way to "A B" the text "A " is stored as "A", and the user can type on.
void TGFRM_ElementarBasic::EDNameChange() {
  TGClass_GraphicElementar* e = Element();
  if (InSetup() || !e || !e->GetBasic() || EDName->isReadOnly()) return;
  e->GetBasic()->SetElementName(TrimRight(EDName->text()));
  RefreshClassName();
  PropertyChange(PCC_ElementName);
}

// Acts on a locked name only: it collects the depending elements and lists their class names in a
// message.
void TGFRM_ElementarBasic::EDNameEnter() {
  TGClass_GraphicElementar* e = Element();
  if (InSetup() || !e || !EDName->isReadOnly()) return;
  QList<TGClass_GraphicElementar*> depending;
  e->Link_HasDependingElements(&depending);
  QStringList names;
  for (TGClass_GraphicElementar* d : depending) names << d->GetUserClassName();
  const QString crlf = QStringLiteral("\r\n");
  const QString block = crlf + crlf + names.join(crlf) + crlf + crlf;
  ShowMessageTextAt(ResStr(QX_ReferencedElement).replace(QStringLiteral("%s"), block), ResStr(QX_ElementName),
                    mtInformation, GetCenterPos());
  // Takes the focus off the edit, since entering it is what opens this message.
  SetFocusToTreeView();
}

// The message is handed to AfterEvent instead of being opened here, so that no modal box runs
// inside the focus event. The event itself still goes to the base class.
bool TGFRM_ElementarBasic::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == EDName && UserFocusIn(Event)) AfterEvent(this, [this] { EDNameEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}
