#include "gui/graphics/QVPrintHooks.h"

#include <QPointer>
#include <memory>

#include "graphics/printing/TG_QVLayouts.h"
#include "graphics/printing/TG_QVPrint.h"
#include "gui/graphics/DLG_PrintPreview.h"
#include "gui/graphics/DLG_Print_Excel.h"
#include "gui/graphics/QuarloPrintDialog.h"
#include "queries/TG_GQResult.h"

namespace {

// The preview window as the layout run sees it; the run owns the adapter, the adapter owns
// the window (the window may close itself: the guarded pointer then answers none).
class TQVPrintPreviewWindow final : public IQVPrintPreview {
 public:
  TQVPrintPreviewWindow() : FWindow(new TDlgPrintPreview) { FWindow->ReceivePreviewPages(); }
  ~TQVPrintPreviewWindow() override { delete FWindow.data(); }

  void SetEnabled(bool AEnabled) override {
    if (FWindow) FWindow->setEnabled(AEnabled);
  }
  void ShowNonModal() override {
    if (FWindow) FWindow->show();
  }
  void HidePreview() override {
    if (FWindow) FWindow->hide();
  }
  void ShowModalPreview() override {
    if (FWindow) FWindow->exec();
  }
  void SetQOMData(IQVObjectManagerNode* ANode, TGClass_GQResult* AObjects) override {
    if (!FWindow) return;
    FWindow->PageManager().QOMNode = dynamic_cast<TG_Quarlo*>(ANode);
    FWindow->PageManager().GQResult = AObjects;
  }
  void HandlePageRendered(std::unique_ptr<QPicture> AMetafile, TQuarloPtr<TG_Quarlo> AGraphic, qint32 APageSizeX,
                          qint32 APageSizeY, const QString& AGeneratorName, qint32 APageOfLayout,
                          qint32 AMaxPageOfLayout, const QString& AObjectName, qint32 AObjectIndex) override {
    if (!FWindow) return;
    FWindow->HandlePageRendered(std::move(AMetafile), std::move(AGraphic), APageSizeX, APageSizeY, AGeneratorName,
                                APageOfLayout, AMaxPageOfLayout, AObjectName, AObjectIndex);
  }

 private:
  QPointer<TDlgPrintPreview> FWindow;
};

}  // namespace

void InstallQVPrintHooks() {
  QVPrintPreviewFactory() = [] { return std::make_unique<TQVPrintPreviewWindow>(); };
  QVExcelExport().OptionsDialog = [](qint32 AObjectCount, QString& ATarget) {
    return qint32(ExecutePrintExcelDialog(AObjectCount, ATarget));
  };
  // The window's print commands ask the platform's print dialog.
  InstallPrintDialog();
}
