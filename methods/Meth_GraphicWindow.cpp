#include "methods/Meth_GraphicWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/sections/TG_Section.h"
#include "frames/elements/FRM_BasicRectPos.h"
#include "frames/elements/FRM_LayerFrames.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "gui/graphics/TG_GraphicEditorView.h"
#include "methods/Tool_CrossSection_Host.h"
#include "navigation/DB_TREE.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloClassEditPanel.h"

namespace {
constexpr quint16 MSG_GraphicPrintingAndEditing = 3606;
}  // namespace

TMethGraphicWindow::TMethGraphicWindow(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethGraphicWindow"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(2);
  FSplitter = new QSplitter(Qt::Horizontal, this);
  FEditPanel = new TQuarloClassEditPanel(FSplitter);
  FEditPanel->SetClassTreeVisible(true);
  FSplitter->addWidget(FEditPanel);
  top->addWidget(FSplitter, 1);
  FStatus = new QLabel(this);
  FStatus->setObjectName(QStringLiteral("LBStatus"));
  FStatus->setContentsMargins(4, 0, 4, 2);
  top->addWidget(FStatus);
  resize(1000, 640);
}

TMethGraphicWindow::~TMethGraphicWindow() { DoneMethodForm(); }

void TMethGraphicWindow::InitMethodForm() {
  // The window takes the whole form container.
  MPositionType = MPS_All;
  FEditPanel->InitLink(this, QuarloPropertyChangeMessage(), true);
}

void TMethGraphicWindow::DoneMethodForm() {
  // The tools, the frames and the view refer to the graphic: they go first.
  FSectionHost.reset();
  if (FEditPanel) FEditPanel->ClearClassConnection();
  delete FView;
  FView = nullptr;
  FFollowed = nullptr;
  FGraphic.reset();
}

void TMethGraphicWindow::InitLanguageCaptions() {
  const QString caption = ResStr(MSG_GraphicPrintingAndEditing);
  setWindowTitle(FDocumentName.isEmpty() ? caption : caption + QStringLiteral(": ") + FDocumentName);
}

bool TMethGraphicWindow::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(Node));
  TGClass_DocumentItem* shown = nullptr;
  TGClass_Database* db = nullptr;
  if (!node || !node->ADCCanOpenInDocumentMethod(CWT_GrfMain, shown, db) || shown->ADC_ID() <= 0) return false;
  // The document is read afresh, so that the node's item keeps what it had.
  TQuarloPtr<TGClass_DocumentItem> document = db->DOCUMENTS_ReadDocumentItem(shown->ADC_ID());
  if (!document) return false;
  TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
  try {
    db->DOCUMENTS_ReadDocumentData(*document, true);
    if (!document->ADC_DATA || document->ADC_DATA->Size() == 0) throw EQuarloError::CreateRes(2886);
    document->ADC_DATA->SetPosition(0);
    graphic->LoadQuarloClassFromStream(*document->ADC_DATA);
    graphic->CALC_Initialization();
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_GraphicUnableToOpen, {document->ADC_NAME()}, EC_IOError);
  }
  DoneMethodForm();
  FGraphic = std::move(graphic);
  FDatabaseName = db->DatabaseName();
  FDocumentID = document->ADC_ID();
  FDocumentName = document->ADC_NAME();
  // Edits of the window can be undone.
  FGraphic->PrepareBackFunction();
  FView = new TGraphicEditorView(FGraphic.get(), FSplitter);
  FView->setObjectName(QStringLiteral("GraphicView"));
  FSplitter->addWidget(FView);
  FSplitter->setStretchFactor(1, 1);
  // The tree and the frames beside it take a little over half, the page the rest.
  FSplitter->setSizes({600, 400});
  QuarloConnect(FView, &TGraphicEditorView::StatusTextChanged, FStatus, &QLabel::setText);
  QuarloConnect(FView, &TGraphicEditorView::GraphicMessage, this, &TMethGraphicWindow::GraphicMessage);
  // Undo, redo, delete, paste and clone free elements or replace the document's objects:
  // the tree and the frames let go of the old ones first and show the new ones after.
  QuarloConnect(FView, &TGraphicEditorView::ElementsReplacing, this, [this] {
    FFollowed = nullptr;
    FEditPanel->ClearClassConnection();
  });
  QuarloConnect(FView, &TGraphicEditorView::ElementsReplaced, this, [this] {
    FEditPanel->InitClassConnection(FGraphic.get());
    FEditPanel->CheckExpandNode(nullptr);
    FollowSelection();
  });
  FSectionHost = std::make_unique<TCrossSectionToolHost>(FGraphic.get(), this);
  FEditPanel->InitClassConnection(FGraphic.get());
  FEditPanel->SetPropertyPanelWidth(230);
  FEditPanel->CheckExpandNode(nullptr);
  FStatus->clear();
  InitLanguageCaptions();
  return true;
}

bool TMethGraphicWindow::ADCUsedInMethod(const QString& DatabaseName, qint32 DocumentID) {
  return FGraphic && DocumentID == FDocumentID && DatabaseName.compare(FDatabaseName, Qt::CaseInsensitive) == 0;
}

void TMethGraphicWindow::GraphicMessage(quint32 ACode, qint32) {
  if (ACode == gmc_Selection || ACode == gmc_SelectionRefresh || ACode == gmc_ElementInserted) FollowSelection();
}

void TMethGraphicWindow::FollowSelection() {
  if (!FGraphic) return;
  TGClass_GraphicElementar* selected = FGraphic->Q4_SelectedElement;
  if (!selected || selected == FFollowed) return;
  FFollowed = selected;
  // The top-level elements show below the element tree's node once it is expanded; an
  // element the tree does not show (a member of a closed group) leaves the tree as it is.
  TGClass_GraphicObjects* tree = FGraphic->GetGraphicObjects();
  if (tree->TreeViewUI_HasConnection() && !tree->TreeViewUI_NodeIsExpanded()) tree->TreeViewUI_ExpandNode(false);
  if (selected->TreeViewUI_HasConnection()) FEditPanel->CheckExpandNode(selected);
}

bool TMethGraphicWindow::event(QEvent* AEvent) {
  if (AEvent->type() == QuarloPropertyChangeMessage()) {
    // The frames' changes: the section frame's start and close go to the section tools.
    if (FSectionHost) QCoreApplication::sendEvent(FSectionHost.get(), AEvent);
    const qint64 code = static_cast<TQuarloWindowMessage*>(AEvent)->LParam();
    if (code == PCC_BringToFront || code == PCC_SendToBack) ArrangeFrameObject(code == PCC_BringToFront);
    ApplyElementCode(code);
    if (FView) FView->update();
    return true;
  }
  return TQuarloMethodForm::event(AEvent);
}

void TMethGraphicWindow::ArrangeFrameObject(bool AToFront) {
  // The drawing order of the frame's object: a section's elements move to the front or back.
  TG_Quarlo* sender = FEditPanel && FEditPanel->FrameHandler() ? FEditPanel->FrameHandler()->FrameSenderClass : nullptr;
  auto* section = QuarloDynCast<TGClass_Section>(sender);
  if (!FGraphic || !section) return;
  IQuarloSection* link = FGraphic->SECTION_LinkOf(section);
  if (!link) return;
  FGraphic->SECTION_Arange(link, AToFront);
}

bool TMethGraphicWindow::ApplyElementCode(qint64 Code) {
  if (!FGraphic) return false;
  TGClass_GraphicElementar* selected = FGraphic->Q4_SelectedElement;
  switch (Code) {
    case PCC_PositionRect:
      if (selected) {
        // The frame left the new rectangle as the record's points; a line takes them as its
        // ends, any other element moves and scales from its own points to them.
        TQL_ObjPKoord& record = FGraphic->GetGraphicPage()->ObjPosPoint;
        const qint32 x1 = record.ObjPointX1, y1 = record.ObjPointY1, x2 = record.ObjPointX2, y2 = record.ObjPointY2;
        if (!QuarloDynCast<TGClass_DrawLine>(selected)) selected->SetPosPoint(1, 0, 0, 0);
        TQL_ObjPKoord position = record;
        position.NewPointX1 = x1;
        position.NewPointY1 = y1;
        position.NewPointX2 = x2;
        position.NewPointY2 = y2;
        FGraphic->CorrectPosChanging(selected, position);
        FGraphic->ChangeObjKoord(selected, position);
      }
      break;
    case PCC_PositionFixAll: FGraphic->FixSelectedObjects(true); break;
    case PCC_PositionUnFix: FGraphic->UnFixSelectedObjects(true); break;
    case PCC_PositionFixPart:
    case PCC_PositionPreview: break;
    case PCC_MoveToLayer: FGraphic->SetNewLayerForSelectedObjects(FGraphic->GetGraphicLayers()->GetLayers()->ChgLayer); break;
    default: return false;
  }
  if (FView) FView->update();
  return true;
}
