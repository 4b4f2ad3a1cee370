// Printing a query-view layout into the print preview and exporting its reports.
#include "graphics/printing/TG_QVPrint.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "graphics/documents/TG_GraphicExports.h"
#include "graphics/printing/Quarlo.Print.h"
#include "graphics/printing/TG_GraphicPrint.h"
#include "graphics/printing/TG_PrintPreviewExport.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "objectmodel/TG_StringResources.h"

namespace {

TQVPrintPreviewFactory& Factory() {
  static TQVPrintPreviewFactory factory;
  return factory;
}

// Gives 0 without a root, so the loops over the objects do not run and never reach QOMObjects() of
// the layout, which raises an error in that case.
qint32 ObjectCount(TGClass_QVLayout& L) {
  TGClass_QVLayouts* r = L.Root();
  return r ? r->QOMObjects()->Objects()->Count() : 0;
}

TPageInformation& PageInfo(TGClass_Graphic& G) { return G.GetGraphicPage()->PageInformation; }

// Points the preview's page receiver at the window for as long as it lives.
class TRenderHandler {
 public:
  // These scopes must not be nested: the destructor clears the receiver and does not put an
  // earlier one back. AWindow is not owned and has to outlive the handler.
  explicit TRenderHandler(IQVPrintPreview* AWindow) {
    SetPrintPreviewReceiver([AWindow](std::unique_ptr<QPicture> M, TQuarloPtr<TG_Quarlo> G, qint32 X, qint32 Y,
                                      const QString& N, qint32 P, qint32 MP, const QString& O, qint32 I) {
      if (AWindow) AWindow->HandlePageRendered(std::move(M), std::move(G), X, Y, N, P, MP, O, I);
    });
  }
  ~TRenderHandler() { SetPrintPreviewReceiver(nullptr); }
  TRenderHandler(const TRenderHandler&) = delete;
  TRenderHandler& operator=(const TRenderHandler&) = delete;
};

// The single-object rendering of one layout into the window, from its page starts.
void RenderSingleObjects(TGClass_QVLayout& L, IQVPrintPreview* AWindow) {
  TGClass_Graphic& G = *L.GGraphic;
  TQuarloPrinter& printer = QuarloPrinter();
  const qint32 n = ObjectCount(L);
  // A cancel request is looked at before each object, so an object whose printing has begun is not
  // cut off by this loop.
  for (qint32 i = 0; i < n && !printer.CancelPrintPreview; ++i) {
    L.ObjectStartIndex = i;
    L.AssignQVQOMObjects(true);
    // This can only be asked after AssignQVQOMObjects has given object i to the graphic; an object
    // that leaves no valid ones is passed over without output.
    if (PageInfo(G).QVPrint_ValidQOMObjects == 0) continue;
    // The start comes from the counting pass of QVExecutePrintPreviewLayout. The folder print has
    // no such pass, so the list may be shorter than the object count; the page start then stays as
    // it is.
    if (i < L.PageStartsAtPerObject->Count()) PageInfo(G).FFolderPageStartsAt = qint32(L.PageStartsAtPerObject->GetID(i));
    const TRenderHandler handler(AWindow);
    TGClass_GQResultObject* object = L.QOMObjects()->Objects()->Object(i);
    PrintPreviewGraph(G, &printer, object ? object->VisName() : QString(), L.ObjectStartIndex);
  }
  PageInfo(G).FFolderMaxPage = 0;
}

void RenderMultiObject(TGClass_QVLayout& L, IQVPrintPreview* AWindow) {
  TGClass_Graphic& G = *L.GGraphic;
  L.ObjectStartIndex = 0;
  L.AssignQVQOMObjects(false);
  // The guard puts the page total back to 0 even when printing throws, so it does not carry over
  // into a later print of the same graphic.
  const auto reset = qScopeGuard([&] { PageInfo(G).FFolderMaxPage = 0; });
  const TRenderHandler handler(AWindow);
  PrintPreviewGraph(G, &QuarloPrinter(), QString(), 0);
}

void GiveQOMData(TGClass_QVLayout& L, IQVPrintPreview& W) {
  TGClass_QVLayouts* r = L.Root();
  W.SetQOMData(r ? r->QOMNode : nullptr, r ? r->QOMObjects() : nullptr);
}

}  // namespace

TQVPrintPreviewFactory& QVPrintPreviewFactory() { return Factory(); }

// The global function needs its "::" here, since the plain name would find the member of the same
// name. OptionsDialog is not set here, and without it QVExportReportToExcel does nothing for
// layouts without multi-object frames.
TQVExcelExport::TQVExcelExport()
    : ExportExcel([](TGClass_Graphic& AGraphic, qint32 AMode, TExcelAdapter* AWorkbook, qint32 ARow,
                     const QString& AFileName) { return ::ExportExcel(AGraphic, AMode, AWorkbook, ARow, AFileName, false); }),
      ShowExcelFile([](TExcelAdapter& AWorkbook, const QString& AFileName) { AWorkbook.CheckShowExcelFile(AFileName); }) {}

TQVExcelExport& QVExcelExport() {
  static TQVExcelExport hooks;
  return hooks;
}

// An existing file as target stands for its folder: with "C:/Out/Sum.XLSX" on disk the result lies
// in "C:/Out". A path that does not exist is taken as a folder name as it stands.
QString QVExcelObjectFileName(const QString& ATarget, const QString& ANames) {
  QString folder = QDir::fromNativeSeparators(ATarget);
  const QFileInfo info(folder);
  if (info.exists() && !info.isDir()) folder = info.absolutePath();
  return IncludeTrailingPathDelimiter(folder) + ExportFileBase(ANames, 5) + QStringLiteral(".XLSX");
}

void QVPrint(TGClass_QVLayout& ALayout) { QVExecutePrintPreviewLayout(ALayout); }

// Works in two passes, because the total and each object's first page must be known before the
// first page is rendered. The window stays disabled during both and is enabled just before the
// modal display.
void QVExecutePrintPreviewLayout(TGClass_QVLayout& L) {
  if (!Factory()) return;
  std::unique_ptr<IQVPrintPreview> window = Factory()();
  if (!window) return;
  L.FDlgPrintPreview = window.get();
  // Declared after the window, so it runs while the window still exists, on early returns and
  // exceptions too; the layout is never left with a dangling FDlgPrintPreview.
  const auto freeWindow = qScopeGuard([&] {
    window->SetEnabled(true);
    L.FDlgPrintPreview = nullptr;
    if (L.GGraphic) L.GGraphic->Q4_ActPrnPage = 1;
  });
  window->SetEnabled(false);
  window->ShowNonModal();
  if (!L.GGraphic) return;
  GiveQOMData(L, *window);
  TGClass_Graphic& G = *L.GGraphic;
  // Counting pass.
  qint32 total = 0;
  PageInfo(G).FFolderPageStartsAt = 0;
  // With multi-object frames one assignment covers the whole selection, so there is a single page
  // count; otherwise the objects are assigned and counted one by one.
  const bool multi = L.HasMFrame();
  if (multi) {
    L.ObjectStartIndex = 0;
    L.AssignQVQOMObjects(false);
    PageInfo(G).FFolderPageStartsAt = total;
    total += PageInfo(G).PageCount;
  } else {
    const qint32 n = ObjectCount(L);
    const TProgressScope progress(QX_QVPrintPreview, n);
    for (qint32 i = 0; i < n; ++i) {
      if (GAction) GAction->IncProgressPosition();
      // Drops the starts of an earlier print. With no objects the old list stays, but then the
      // rendering loop does not run either.
      if (i == 0) L.PageStartsAtPerObject->FreeAll();
      L.ObjectStartIndex = i;
      L.AssignQVQOMObjects(true);
      // Stores the total before this object's pages are added: objects with 2, 3 and 1 pages start
      // at 0, 2 and 5, and the total ends at 6. PageCount is read after the assignment because it
      // has to reflect object i.
      L.PageStartsAtPerObject->AddID(quint32(total));
      total += PageInfo(G).PageCount;
    }
  }
  PageInfo(G).FFolderMaxPage = total;
  // Rendering pass.
  if (multi)
    RenderMultiObject(L, window.get());
  else
    RenderSingleObjects(L, window.get());
  window->HidePreview();
  window->SetEnabled(true);
  window->ShowModalPreview();
}

// Prints the direct layouts of the folder of L, not those of sub folders, into one shared window.
// Only L gets FDlgPrintPreview, and layouts whose graphic is not loaded are left out.
void QVExecutePrintPreviewLayoutFolder(TGClass_QVLayout& L) {
  TGClass_QVLayoutFolder* folder = L.Folder();
  if (!folder || !Factory()) return;
  QList<TGClass_QVLayout*> layouts;
  bool multi = false, single = false;
  folder->FolderObjects()->AddLayoutsToList(layouts, multi, single);
  if (layouts.isEmpty()) return;
  std::unique_ptr<IQVPrintPreview> window = Factory()();
  if (!window) return;
  L.FDlgPrintPreview = window.get();
  const auto freeWindow = qScopeGuard([&] { L.FDlgPrintPreview = nullptr; });
  window->ShowNonModal();
  GiveQOMData(L, *window);
  for (TGClass_QVLayout* each : layouts) {
    if (!each->GGraphic) continue;
    if (each->HasMFrame()) {
      RenderMultiObject(*each, window.get());
    } else {
      RenderSingleObjects(*each, window.get());
      each->GGraphic->Q4_ActPrnPage = 1;
    }
  }
  window->HidePreview();
  window->ShowModalPreview();
}

void QVExportReportToExcel(TGClass_QVLayout& L) {
  TGClass_QVLayoutFolder* folder = L.Folder();
  if (!folder) return;
  if (folder->LayoutFolderType == qvlft_report) {
    ShowMessageRes(QX_QVNoExcelForReports, QX_QVExport, mtInformation);
    return;
  }
  if (!L.GGraphic || L.GGraphic->Q4_CountElementsByType(QLOT_DrawReport) == 0) {
    ShowMessageRes(QX_QVNoReportsInLayout, QX_QVExport, mtInformation);
    return;
  }
  TQVExcelExport& hooks = QVExcelExport();
  if (!hooks.ExportExcel) return;
  TGClass_Graphic& G = *L.GGraphic;
  const bool multi = L.HasMFrame();
  // Mode 1 exports the whole selection in one call, mode 2 puts the objects one after the other
  // into one workbook, and mode 3 writes a file per object and needs no shared workbook.
  qint32 mode = 1;
  QString target;
  if (multi) {
    if (!SaveFileDialogFilter(ResStr(QX_QVExcelFilter), target, QStringLiteral("ExportExcelReports"), false)) return;
  } else {
    if (!hooks.OptionsDialog) return;
    mode = hooks.OptionsDialog(ObjectCount(L), target);
    // Any other answer of the dialog ends the export before a workbook is made.
    if (mode != 2 && mode != 3) return;
  }
  qint32 row = 0;
  std::unique_ptr<TExcelAdapter> workbook;
  if (mode != 3) workbook = std::make_unique<TExcelAdapter>();
  // Modes 1 and 2 write and open the workbook however the export ends (an error of the
  // export passes on afterwards).
  auto finish = [&] {
    // In mode 3 there is no workbook, so nothing is left to save or show.
    if (!workbook) return;
    const QString written = workbook->SaveToFile(target);
    if (hooks.ShowExcelFile) hooks.ShowExcelFile(*workbook, written);
  };
  try {
    if (multi) {
      hooks.ExportExcel(G, 1, workbook.get(), row, target);
    } else {
      const qint32 n = ObjectCount(L);
      const TProgressScope progress(QX_QVExport, n + 1, qxaOpt_AllowCancel);
      for (qint32 i = 0; i < n; ++i) {
        TGClass_GQResultObject* object = L.QOMObjects()->Objects()->Object(i);
        TProgressScope::Step(object ? object->VisName() : QString());
        // Leaves only the loop: finish() still runs, so in mode 2 the objects exported so far are
        // saved and shown.
        if (ActionCancelRequested && ActionRunning) break;
        QString token;
        ActionWindowToken(true, token);
        const auto release = qScopeGuard([&] { ActionWindowToken(false, token); });
        L.ObjectStartIndex = i;
        // The returned text names the file in mode 3. In mode 2 the returned row is passed to the
        // next call: if the first object returns 12, the second is exported with row 12.
        const QString names = L.AssignQVQOMObjects(false);
        if (mode == 3)
          hooks.ExportExcel(G, 3, nullptr, row, QVExcelObjectFileName(target, names));
        else
          row = hooks.ExportExcel(G, 2, workbook.get(), row, target);
      }
    }
  } catch (...) {
    try {
      // A second error while saving is swallowed, so the caller gets the error that broke the
      // export.
      finish();
    } catch (...) {
    }
    throw;
  }
  finish();
}
