/*
 * Shows the available layouts as a tree beside a stack of two pages, the thumbnails of a folder or
 * an editor view of one layout. Choices in the tree arrive in NodeChosen, which calls ShowLayout
 * or ShowFolder; a new object selection comes in through LoadQOMClass or ObjectsChanged. FLayout,
 * FFolder and the editor view point into the objects below FRoot, so FreeRoot drops them before it
 * frees the root. ShowLayout starts with ClearView, so there is at most one editor view at a time.
 */
#include "methods/Meth_QueryView.h"

#include <QAction>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "base/StringList.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "graphics/printing/TG_QVPrint.h"
#include "gui/graphics/QVLayoutThumbList.h"
#include "gui/graphics/TG_GraphicEditorView.h"
#include "methods/MethodFormParts.h"
#include "navigation/DB_TREE.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"

namespace {
constexpr quint16 QX_GraphicPrintingAndEditing = 3606;  // "Graphic printing and editing"
constexpr quint16 QX_AvailableLayouts = 3511;           // "Available layouts"
constexpr quint16 QX_PrintPreview = 10573;              // "Print preview"
constexpr quint16 QX_PrintAll = 11163;                  // "Print all"
constexpr quint16 QX_Excel = 3611;                      // "Excel"
constexpr quint16 QX_Save = 1374;                       // "Save"
constexpr quint16 QX_Edit = 2427;                       // "Edit"

// Without an installed handler this does nothing.
void ShowError(const std::exception& e) {
  if (const auto& show = QuarloUIBridge().UIOnShowException()) show(e);
}
}  // namespace

TMethQueryView::TMethQueryView(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethQueryView"));
  MPositionType = MPS_All;
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  FBar = new QToolBar(this);
  FBar->setObjectName(QStringLiteral("QueryViewBar"));
  FBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Makes a toolbar action that runs a method of this form. Qt does not support exceptions that
  // leave a slot, so they are caught here and shown.
  const auto command = [this](const char* AName, void (TMethQueryView::*ACommand)()) {
    QAction* a = FBar->addAction(QString(), this, [this, ACommand] {
      try {
        (this->*ACommand)();
      } catch (const std::exception& e) {
        ShowError(e);
      }
    });
    a->setObjectName(QLatin1String(AName));
    return a;
  };
  ActionPrint = command("ActionPrint", &TMethQueryView::PrintLayout);
  ActionPrintFolder = command("ActionPrintFolder", &TMethQueryView::PrintFolder);
  ActionExcel = command("ActionExcel", &TMethQueryView::ExportExcel);
  ActionSave = command("ActionSave", &TMethQueryView::SaveLayout);
  FBar->addSeparator();
  // Not made by the helper above, as this action is a switch: its toggled signal, not a click, has
  // to reach ApplyEditMode.
  ActionEdit = FBar->addAction(QString());
  ActionEdit->setObjectName(QStringLiteral("ActionEdit"));
  ActionEdit->setCheckable(true);
  QuarloConnect(ActionEdit, &QAction::toggled, this, [this] { ApplyEditMode(); });
  top->addWidget(FBar);
  FSplitter = new QSplitter(Qt::Horizontal, this);
  FTree = new TQuarloTreeView(FSplitter);
  FTree->setObjectName(QStringLiteral("LayoutTree"));
  FPages = new QStackedWidget(FSplitter);
  FThumbs = new TQVLayoutThumbList(FPages);
  FPages->addWidget(FThumbs);
  FSplitter->addWidget(FTree);
  FSplitter->addWidget(FPages);
  // Index 1 is the page stack, so it takes the extra width when the form grows.
  FSplitter->setStretchFactor(1, 1);
  FSplitter->setSizes({220, 520});
  top->addWidget(FSplitter, 1);
  QuarloConnect(FTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* AItem) {
    try {
      // The item is null when the tree has no current row any more, for example after it was
      // cleared.
      NodeChosen(AItem ? ViewItemQuarlo(AItem) : nullptr);
    } catch (const std::exception& e) {
      ShowError(e);
    }
  });
  // A thumbnail's double click (or Enter) chooses its layout in the tree.
  QuarloConnect(FThumbs, &QListWidget::itemActivated, this, [this](QListWidgetItem* AItem) {
    auto* item = static_cast<TQVLayoutThumbItem*>(AItem);
    TGClass_QVLayout* layout = item ? item->Layout() : nullptr;
    if (!layout) return;
    try {
      if (TGClass_QVLayoutFolder* folder = layout->Folder()) folder->TreeViewUI_ExpandNode(false);
      // Selecting the tree node makes it the current item, and that signal shows the layout
      // through NodeChosen. A layout without a tree node raises no such signal and is shown
      // directly.
      if (layout->TreeViewUI_HasConnection())
        layout->TreeViewUI_SelectNode();
      else
        ShowLayout(layout);
    } catch (const std::exception& e) {
      ShowError(e);
    }
  });
  UpdateActions();
  resize(760, 520);
}

// The child widgets still exist here, because Qt deletes them in the base class destructor, so
// FreeRoot can use the tree and the thumbnails. After DoneMethodForm has run, FRoot is null and
// just the view and the thumbnails are cleared again.
TMethQueryView::~TMethQueryView() { FreeRoot(); }

void TMethQueryView::InitLanguageCaptions() {
  setWindowTitle(ResStr(QX_GraphicPrintingAndEditing));
  FTree->setHeaderLabel(ResStr(QX_AvailableLayouts));
  ActionPrint->setText(ResStr(QX_PrintPreview));
  ActionPrintFolder->setText(ResStr(QX_PrintAll));
  ActionExcel->setText(ResStr(QX_Excel));
  ActionSave->setText(ResStr(QX_Save));
  ActionEdit->setText(ResStr(QX_Edit));
}

void TMethQueryView::DoneMethodForm() { FreeRoot(); }

void TMethQueryView::FreeRoot() {
  ClearView();
  FThumbs->clear();
  FFolder = nullptr;
  if (!FRoot) return;
  // The root's lists, folders and last layout stay for the next query view.
  try {
    // Has to come before the root is freed, since the configuration belongs to it. A failed save
    // is shown and the freeing goes on.
    FRoot->Config()->REGSave(CRG_FullSave);
  } catch (const std::exception& e) {
    ShowError(e);
  }
  // The global root is released through its own function if it is this form's root. If another
  // root has taken its place, that one stays and just this form's root is freed.
  if (QVLayoutsRoot() == FRoot) {
    FreeQVLayoutsRoot();
  } else {
    FRoot->Free();
  }
  // Set to null before the tree is cleared, because clearing can change the current item and so
  // call NodeChosen.
  FRoot = nullptr;
  FTree->clear();
}

bool TMethQueryView::LoadQOMClass(void* Node) {
  auto* node = static_cast<TQOM_Elementar*>(Node);
  if (!node) return false;
  // The root is made on the first call and kept for later ones, which just hand it the new node.
  if (!FRoot) {
    // release() gives up the owning pointer: from here on FreeRoot is responsible for the object.
    FRoot = TGClass_QVLayouts::CreateRoot().release();
    QVLayoutsRoot() = FRoot;
    QStringList errors;
    try {
      // If this throws, the error is shown and the form goes on with what the root holds by then.
      FRoot->PrepareFromConfig(errors);
    } catch (const std::exception& e) {
      ShowError(e);
    }
    FTree->clear();
    FRoot->TreeViewUI_AddRootClassTree(FTree->TreeViewHandler());
    FRoot->TreeViewUI_ExpandNode(false);
    ShowProtocol(errors);
  }
  // A list of its own, so errors of the preparation are not shown a second time.
  QStringList errors;
  try {
    FRoot->QOMSelectionReached(node, false, errors);
  } catch (const std::exception& e) {
    ShowError(e);
  }
  ShowProtocol(errors);
  ObjectsChanged();
  InitLanguageCaptions();
  return true;
}

// An empty list opens no protocol window.
void TMethQueryView::ShowProtocol(const QStringList& AErrors) {
  if (AErrors.isEmpty()) return;
  if (const auto& show = QuarloUIBridge().UIOnShowProtokoll()) {
    TStringList lines;
    for (const QString& line : AErrors) lines.Add(line);
    show(lines, ResStr(QX_AvailableLayouts), QString());
  }
}

// Follows the parent links upwards until it meets the root; a layout taken out of the tree ends at
// a null parent and gives false.
bool TMethQueryView::InTree(TGClass_QVLayout* ALayout) const {
  if (!FRoot || !ALayout) return false;
  for (TG_Quarlo* p = ALayout->ParentQuarlo; p; p = p->ParentQuarlo)
    if (p == FRoot) return true;
  return false;
}

// Pointers to a layout or folder outside the current root are dropped before anything is drawn.
// Without a shown layout the thumbnails stay as they are.
void TMethQueryView::ObjectsChanged() {
  if (FLayout && !InTree(FLayout)) FLayout = nullptr;
  if (FFolder && !(FRoot && FFolder->Root() == FRoot)) FFolder = nullptr;
  if (FLayout) {
    // ShowLayout sets FLayout to null on its way, but it works on its own copy of the pointer and
    // then sets the member again.
    ShowLayout(FLayout);
  } else {
    ClearView();
    UpdateActions();
  }
}

void TMethQueryView::NodeChosen(TG_Quarlo* ANode) {
  if (auto* layout = QuarloDynCast<TGClass_QVLayout>(ANode)) {
    FFolder = layout->Folder();
    ShowLayout(layout);
    return;
  }
  ClearView();
  // Null for a node that is no folder; FolderLayout then finds nothing and the folder print is
  // disabled.
  FFolder = QuarloDynCast<TGClass_QVLayoutFolder>(ANode);
  ShowFolder(FFolder);
}

void TMethQueryView::ShowFolder(TGClass_QVLayoutFolder* AFolder) {
  FThumbs->ShowFolder(AFolder);
  FPages->setCurrentWidget(FThumbs);
  UpdateActions();
}

void TMethQueryView::ClearView() {
  // A layout left is shown as a quick layout again.
  if (FLayout && FLayout->GGraphic && InTree(FLayout)) FLayout->GGraphic->SetIsQuickLayout(true);
  if (FView) {
    // removeWidget just takes the page out of the stack, so the view is deleted separately. FView
    // is a QPointer and becomes null by itself.
    FPages->removeWidget(FView);
    delete FView;
  }
  FLayout = nullptr;
  if (FPages) FPages->setCurrentWidget(FThumbs);
}

void TMethQueryView::ShowLayout(TGClass_QVLayout* ALayout) {
  ClearView();
  if (!ALayout) {
    UpdateActions();
    return;
  }
  // Set even if the layout turns out to have no graphic. The thumbnail page then stays in front,
  // and UpdateActions disables print, export and save.
  FLayout = ALayout;
  // A file layout is read now when its background load has not run yet.
  ALayout->GraphicNeeded();
  if (ALayout->GGraphic) {
    // The layout calculated for the objects from the one the layout starts at.
    ALayout->AssignQVQOMObjects(true);
    if (TGClass_QVLayouts* r = ALayout->Root()) r->Config()->MerkeLastLayout(ALayout);
    // The user edits the layout itself; Save writes it back.
    ALayout->GGraphic->PrepareBackFunction();
    // The view works on the layout's own graphic and not on a copy, so edits in the view are edits
    // of the layout.
    auto* view = new TGraphicEditorView(ALayout->GGraphic.get(), FPages);
    view->setObjectName(QStringLiteral("LayoutView"));
    FView = view;
    FPages->addWidget(view);
    FPages->setCurrentWidget(view);
  }
  // A new view takes over the state of the Edit button, so editing stays on when the user moves to
  // another layout.
  ApplyEditMode();
  UpdateActions();
}

TGClass_QVLayout* TMethQueryView::FolderLayout() const {
  if (FLayout) return FLayout;
  if (!FFolder) return nullptr;
  QList<TGClass_QVLayout*> layouts;
  // The call requires both flags, but their results are not used here.
  bool multi = false, single = false;
  FFolder->FolderObjects()->AddLayoutsToList(layouts, multi, single);
  return layouts.isEmpty() ? nullptr : layouts.first();
}

void TMethQueryView::UpdateActions() {
  const bool shown = FLayout && FLayout->GGraphic;
  ActionPrint->setEnabled(shown);
  ActionExcel->setEnabled(shown);
  // The test of "shown" comes first because FLayout may be null. A layout can be saved if it
  // belongs to a layout list or has a file name.
  ActionSave->setEnabled(shown && (FLayout->IsListLayout() || !FLayout->FileName.isEmpty()));
  ActionPrintFolder->setEnabled(FolderLayout() != nullptr);
}

void TMethQueryView::PrintLayout() {
  if (FLayout && FLayout->GGraphic) QVPrint(*FLayout);
}

void TMethQueryView::PrintFolder() {
  TGClass_QVLayout* layout = FolderLayout();
  if (!layout) return;
  // The folder's layouts that have not been loaded are read before the run.
  if (TGClass_QVLayoutFolder* folder = layout->Folder()) {
    QList<TGClass_QVLayout*> layouts;
    bool multi = false, single = false;
    folder->FolderObjects()->AddLayoutsToList(layouts, multi, single);
    for (TGClass_QVLayout* each : layouts) each->GraphicNeeded();
  }
  QVExecutePrintPreviewLayoutFolder(*layout);
}

void TMethQueryView::ExportExcel() {
  if (FLayout) QVExportReportToExcel(*FLayout);
}

void TMethQueryView::SaveLayout() {
  if (!FLayout || !FLayout->GGraphic) return;
  // A copy is written (the shown layout stays the one the view edits).
  TQuarloPtr<TGClass_Graphic> copy = FLayout->GGraphic->GetCopyOfGraphic(true, false);
  FLayout->SaveQVWork(copy.get(), false);
  // Sets the quick-layout state again from the Edit button after the save.
  ApplyEditMode();
  // The thumbnail shows the saved layout.
  FLayout->CreateRealTimeThumb();
}

TGClass_Graphic* TMethQueryView::WorkGraphic() const { return FLayout ? FLayout->GGraphic.get() : nullptr; }

// Gives null when no view exists.
TGraphicEditorView* TMethQueryView::View() const { return qobject_cast<TGraphicEditorView*>(FView.data()); }

void TMethQueryView::ApplyEditMode() {
  if (!FLayout || !FLayout->GGraphic) return;
  FLayout->GGraphic->SetIsQuickLayout(!ActionEdit->isChecked());
  // Leaving the edit mode also drops the selection, so no element stays marked in the quick
  // layout.
  if (!ActionEdit->isChecked()) FLayout->GGraphic->Q4_ResetAllSelection();
  if (FView) FView->update();
}
