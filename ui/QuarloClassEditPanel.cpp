#include "ui/QuarloClassEditPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_ClassPreviewOptions.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Q3BFrame.h"

namespace {

constexpr quint16 kMsgNoSyntaxErrors = 1642;
constexpr quint16 kMsgInputControl = 1635;

// The preview area: white, with the root object's edit preview drawn into it.
class TPreviewBox : public QWidget {
 public:
  TPreviewBox(QWidget* parent, TQuarloFrameHandler* handler) : QWidget(parent), FHandler(handler) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (TG_Quarlo* root = FHandler->PropertyObject())
      root->DrawClassEditPreview(&p, rect(), TTG_ClassPreviewOptions{tgcpro_EditPreview});
  }

 private:
  TQuarloFrameHandler* FHandler;
};

}  // namespace

TQuarloClassEditPanel::TQuarloClassEditPanel(QWidget* AOwner)
    : TQuarloPanel(AOwner), FFrameHandler(std::make_unique<TQuarloFrameHandler>()) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setHandleWidth(3);
  Splitter->setChildrenCollapsible(false);
  layout->addWidget(Splitter);

  PropertyPanel = new TQuarloPanel(Splitter);
  PropertyPanel->setObjectName(QStringLiteral("PropertyPanel"));
  PropertyPanel->setMinimumWidth(100);
  auto* left = new QVBoxLayout(PropertyPanel);
  left->setContentsMargins(0, 0, 0, 0);
  PropertyTV = new TQuarloTreeView(PropertyPanel);
  PropertyTV->setFrameShape(QFrame::NoFrame);
  // Node texts stand whole: the column takes the widest text and the tree scrolls sideways.
  PropertyTV->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  PropertyTV->header()->setStretchLastSection(false);
  PropertyTV->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  left->addWidget(PropertyTV, 1);
  PreviewPanel = new TQuarloPanel(PropertyPanel);
  PreviewPanel->SetPanelStyle(qps_Frame);
  auto* previewLayout = new QVBoxLayout(PreviewPanel);
  previewLayout->setContentsMargins(2, 2, 2, 2);
  PreviewBox = new TPreviewBox(PreviewPanel, FFrameHandler.get());
  previewLayout->addWidget(PreviewBox);
  left->addWidget(PreviewPanel);
  PreviewPanel->hide();

  FramePanel = new TQuarloPanel(Splitter);
  FramePanel->setObjectName(QStringLiteral("FramePanel"));
  auto* right = new QVBoxLayout(FramePanel);
  right->setContentsMargins(0, 0, 0, 0);
  FrameBox = new TQuarloScrollBox(FramePanel);
  right->addWidget(FrameBox);
  auto* stack = new QVBoxLayout(FrameBox->Content());
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  stack->addStretch(1);

  Splitter->setStretchFactor(1, 1);
  SetPropertyPanelWidth(290);
}

TQuarloClassEditPanel::~TQuarloClassEditPanel() {
  FFrameHandler->SetPropertyObject(nullptr);
  FFrameHandler->DoneTreeViewLink();
}

void TQuarloClassEditPanel::InitLink(QObject* MsgHandler, QEvent::Type MsgIdent, bool AutoExpand) {
  FFrameHandler->InitTreeViewLink(PropertyTV, FramePanel, FrameBox);
  FFrameHandler->SetAutoExpand(AutoExpand);
  FFrameHandler->MsgHandler = MsgHandler;
  FFrameHandler->MsgIdent = MsgIdent;
}

void TQuarloClassEditPanel::PrepareEditOptions(TPropertyEditOptions EditOptions) {
  ShowStateImages = EditOptions & EditOptionBit(tprop_ShowStateImages);
  PropertyTV->SetShowStateImages(ShowStateImages);
  if (ShowStateImages) {
    PropertyTV->OnToggleNodeState = [this](TQuarloTreeView*, QTreeWidgetItem* node) { PropertyTVToggleNodeState(node); };
    PropertyTV->AllowUncheckDisabled = EditOptions & EditOptionBit(tprop_AllowUncheckDisabled);
  }
  FFrameHandler->ShowDisabled = EditOptions & EditOptionBit(tprop_ShowDisabled);
  FFrameHandler->ChangingValidate = !(EditOptions & EditOptionBit(trpop_CheckValidOKOnly));
}

void TQuarloClassEditPanel::InitClassConnection(TG_Quarlo* PropertyObject) {
  FFrameHandler->SetPropertyObject(PropertyObject);
  if (PropertyObject && PropertyObject->HasClassEditPreview()) {
    SetPreviewVisible(true);
    FFrameHandler->ClassEditPreview = PreviewBox;
  }
}

void TQuarloClassEditPanel::ClearClassConnection() { FFrameHandler->SetPropertyObject(nullptr); }

void TQuarloClassEditPanel::SetEditMode(bool EditMode) { FFrameHandler->SetFrameEditMode(EditMode); }

void TQuarloClassEditPanel::CheckExpandNode(TG_Quarlo* AClass) {
  if (AClass) {
    AClass->TreeViewUI_ExpandNode(false);
    AClass->TreeViewUI_SelectNode();
    return;
  }
  if (PropertyTV->topLevelItemCount() == 0) return;
  QTreeWidgetItem* first = PropertyTV->topLevelItem(0);
  PropertyTV->ExpandItem(first, false);
  PropertyTV->setCurrentItem(first);
}

void TQuarloClassEditPanel::SetPropertyPanelWidth(int Value) {
  QList<int> sizes = Splitter->sizes();
  const int total = std::max(width(), Value + 200);
  Splitter->setSizes({Value, total - Value});
  PropertyPanel->resize(Value, PropertyPanel->height());
}

void TQuarloClassEditPanel::GetStateIndexes() {
  if (ShowStateImages && FFrameHandler->PropertyObject()) FFrameHandler->PropertyObject()->TreeViewUI_GetStateIndexes();
}

void TQuarloClassEditPanel::AlignVertical() { Splitter->setOrientation(Qt::Vertical); }

void TQuarloClassEditPanel::CheckSyntax() {
  if (FFrameHandler->CheckValid()) {
    ShowMessageRes(kMsgNoSyntaxErrors, kMsgInputControl, mtInformation);
    return;
  }
  FFrameHandler->ShowValidMsg(true);
}

void TQuarloClassEditPanel::ScrollFrameBox(int Y) {
  QScrollBar* bar = FrameBox->verticalScrollBar();
  bar->setValue(bar->value() + Y);
}

void TQuarloClassEditPanel::SetClassTreeVisible(bool Value) {
  PropertyPanel->setVisible(Value);
  PropertyTV->setVisible(Value);
  Splitter->handle(1)->setVisible(Value);
}

void TQuarloClassEditPanel::SetPropertyPanelHeight(int Value) {
  PropertyPanel->resize(PropertyPanel->width(), std::max(0, Value));
  if (PreviewVisible()) PreviewPanel->setFixedHeight(std::max(20, PropertyPanel->height() / 2));
}

bool TQuarloClassEditPanel::PreviewVisible() const { return !PreviewPanel->isHidden(); }

void TQuarloClassEditPanel::SetPreviewVisible(bool Value) {
  PreviewPanel->setVisible(Value);
  PreviewPanel->setFixedHeight(std::max(20, PropertyPanel->height() / 2));
}

QRect TQuarloClassEditPanel::FrameBoxScreenRectangle() const {
  return QRect(FrameBox->viewport()->mapToGlobal(QPoint(0, 0)), FrameBox->viewport()->size());
}

void TQuarloClassEditPanel::PropertyTVToggleNodeState(QTreeWidgetItem* Node) {
  TG_Quarlo* root = FFrameHandler->PropertyObject();
  if (!ShowStateImages || !root) return;
  root->TreeViewUI_ToggleNodeState(ViewItemQuarlo(Node), PropertyTV->ItemState(Node));
}
