// The graphic window's exchange and option dialogs: the polyline export and import and the
// layer-boundary import (in its Export menu), the page's projection parameters, the snap
// distance, the join-layers tool options and the preferences (its Options menu); and the
// editor options the window itself follows (the side of the tree and frames).
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QSplitter>
#include <cmath>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/World.h"
#include "graphics/sections/TG_Section.h"
#include "gui/graphics/TG_GraphicEditorView.h"
#include "gui/graphics/TG_GraphicExchangeDialogs.h"
#include "gui/graphics/TG_GraphicOptionDialogs.h"
#include "methods/Meth_GraphicWindow.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Q3BFrame.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_OptionsMenu = 32000;
// The dialogs' captions name their entries.
constexpr quint16 QX_ExportPolylines = 1501, QX_ImportPolylines = 1443, QX_ImportBoundary = 1496,
                  QX_Projection = 1267, QX_Snap = 1481, QX_SectionToolOptions = 3272, QX_Preferences = 1544;

// An entry that opens a dialog ends with an ellipsis.
QString DialogEntryText(quint16 AMessage) {
  QString text = ResStr(AMessage);
  while (text.endsWith(u'.')) text.chop(1);
  return text + QStringLiteral("...");
}
}  // namespace

void TMethGraphicWindow::BuildDialogMenus() {
  const auto add = [this](QMenu* AMenu, const char* AName, bool (TMethGraphicWindow::*ARun)()) {
    QAction* a = AMenu->addAction(QString());
    a->setObjectName(QLatin1String(AName));
    QuarloConnect(a, &QAction::triggered, this, [this, ARun] { (this->*ARun)(); });
    return a;
  };
  FExportMenu->addSeparator();
  FActExportPolylines = add(FExportMenu, "ActExportPolylines", &TMethGraphicWindow::ExportPolylines);
  FActImportPolylines = add(FExportMenu, "ActImportPolylines", &TMethGraphicWindow::ImportPolylines);
  FActImportBoundary = add(FExportMenu, "ActImportBoundary", &TMethGraphicWindow::ImportLayerBoundary);
  // The layer boundary goes onto the document's cross-section; the imports change the
  // document.
  QuarloConnect(FExportMenu, &QMenu::aboutToShow, this, [this] {
    const bool editable = FGraphic && FGraphic->CanEdit();
    FActImportPolylines->setEnabled(editable);
    FActImportBoundary->setEnabled(editable && FGraphic->GetMasterCross());
  });
  FOptionsMenu = FMenuBar->addMenu(QString());
  FOptionsMenu->setObjectName(QStringLiteral("GraphicOptionsMenu"));
  FActProjection = add(FOptionsMenu, "ActProjection", &TMethGraphicWindow::EditProjection);
  FActSnap = add(FOptionsMenu, "ActSnap", &TMethGraphicWindow::EditSnap);
  FActSectionToolOptions = add(FOptionsMenu, "ActSectionToolOptions", &TMethGraphicWindow::EditSectionToolOptions);
  FOptionsMenu->addSeparator();
  FActPreferences = add(FOptionsMenu, "ActPreferences", &TMethGraphicWindow::EditPreferences);
  QuarloConnect(FOptionsMenu, &QMenu::aboutToShow, this,
                [this] { FActProjection->setEnabled(FGraphic && FGraphic->CanEdit()); });
}

void TMethGraphicWindow::DialogCaptions() {
  if (!FOptionsMenu) return;
  FOptionsMenu->setTitle(ResStr(QX_OptionsMenu));
  FActExportPolylines->setText(DialogEntryText(QX_ExportPolylines));
  FActImportPolylines->setText(DialogEntryText(QX_ImportPolylines));
  FActImportBoundary->setText(DialogEntryText(QX_ImportBoundary));
  FActProjection->setText(DialogEntryText(QX_Projection));
  FActSnap->setText(DialogEntryText(QX_Snap));
  FActSectionToolOptions->setText(DialogEntryText(QX_SectionToolOptions));
  FActPreferences->setText(DialogEntryText(QX_Preferences));
}

void TMethGraphicWindow::ApplyPropertyAlign() {
  if (!FEditPanel || !FView) return;
  // 1: the tree and its frames right of the page, else left of it.
  const int panelAt = GraphicOptions().PropertyAlign == 1 ? 1 : 0;
  if (FSplitter->indexOf(FEditPanel) == panelAt) return;
  const QList<int> sizes = FSplitter->sizes();
  FSplitter->insertWidget(panelAt, FEditPanel);
  FSplitter->setStretchFactor(FSplitter->indexOf(FEditPanel), 0);
  FSplitter->setStretchFactor(FSplitter->indexOf(FView), 1);
  if (sizes.size() == 2) FSplitter->setSizes({sizes[1], sizes[0]});
}

void TMethGraphicWindow::AfterImport(bool AImported, quint16 AStep) {
  if (!AImported || !FGraphic) return;
  // The new elements are laid out and drawn; the element list's nodes show them; one undo
  // step.
  FGraphic->SetObjectSortIDs();
  FGraphic->CalcAllDraw();
  FGraphic->IsBadGraph = true;
  FGraphic->StoreToBackStream(ResStr(AStep) + u' ', QX_StepChange);
  RefreshElementNodes();
  if (FView) FView->update();
}

bool TMethGraphicWindow::ExportPolylines() {
  if (!FGraphic) return false;
  TDLG_GRF_ExportPoly dialog(this);
  dialog.QuarloGrafik = FGraphic.get();
  RunQuarloModal(dialog);
  return true;
}

bool TMethGraphicWindow::ImportPolylines() {
  if (!FGraphic || !FGraphic->CanEdit()) return false;
  TDLG_GRF_ImportPoly dialog(this);
  dialog.QuarloGrafik = FGraphic.get();
  // The elements the tree shows stay; a projection changed there moves all of them.
  RunQuarloModal(dialog);
  AfterImport(dialog.WasImported, QX_ImportPolylines);
  return dialog.WasImported;
}

bool TMethGraphicWindow::ImportLayerBoundary() {
  if (!FGraphic || !FGraphic->CanEdit() || !FGraphic->GetMasterCross()) return false;
  TDLG_GRF_ImportGOK dialog(this);
  dialog.QuarloGrafik = FGraphic.get();
  RunQuarloModal(dialog);
  AfterImport(dialog.WasImported, QX_ImportBoundary);
  return dialog.WasImported;
}

bool TMethGraphicWindow::EditProjection() {
  if (!FGraphic || !FGraphic->CanEdit()) return false;
  // The dialog edits a copy of the page, which replaces the page's parameters on OK.
  TGClass_GraphicPage* page = FGraphic->GetGraphicPage();
  TQuarloPtr<TGClass_GraphicPage> copy = TGClass_GraphicPage::CreateRoot();
  copy->AssignClass(page);
  if (!ExecuteProjectionSystemDialog(copy.get())) return false;
  page->AssignClass(copy.get());
  FGraphic->CalcAllWorldCoord();
  FGraphic->CalcAllDraw();
  FGraphic->IsBadGraph = true;
  FGraphic->StoreToBackStream(ResStr(QX_Projection) + u' ', QX_StepChange);
  // The page's frames show the new parameters.
  if (FEditPanel && FEditPanel->FrameHandler()) FEditPanel->FrameHandler()->RefreshPropertyFrameData(0);
  if (FView) FView->update();
  return true;
}

bool TMethGraphicWindow::EditSnap() {
  // The distance in millimetres; the elements snap within it in page units (0.1 mm).
  TDLG_GRF_ObjectSnap dialog(this);
  qint32& distance = ElementEditorOptions().SnapDistance;
  dialog.REAbstand->setValue(int(std::lround(distance / 10.0)));
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  distance = dialog.REAbstand->value() * 10;
  return true;
}

bool TMethGraphicWindow::EditSectionToolOptions() {
  // The dialog keeps and writes the options; the section tool reads them as it joins.
  TDLG_GRF_SectionToolConfig dialog(this);
  return RunQuarloModal(dialog) == QDialog::Accepted;
}

bool TMethGraphicWindow::EditPreferences() {
  TDLG_GRF_Umgebung dialog(this);
  if (FGraphic) {
    dialog.DlgBSCount = FGraphic->GetBackStepCount();
    dialog.DlgBSMemory = qint32(std::min<qint64>(FGraphic->GetBackStepMemory(), INT32_MAX));
  }
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  // Markers, colours, position and anchor points are drawn anew; the tree and its frames
  // stand on the side chosen.
  ApplyPropertyAlign();
  if (FGraphic) FGraphic->CalcAllDraw();
  if (FView) FView->update();
  return true;
}
