// The graphic window's outputs of the shown graphic: the picture and drawing files chosen
// through the picture export options (PNG, JPEG, BMP, EMF at the editor's metafile scale,
// PDF, DXF with the editor's DXF options) and the system print frame of the selected
// rectangle onto the clipboard.
#include <QDialog>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include <cmath>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicDXF.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/printing/TG_GraphicPrint.h"
#include "gui/graphics/TG_GraphicEditorView.h"
#include "gui/graphics/TG_GraphicOptionDialogs.h"
#include "methods/Meth_GraphicWindow.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloModalRun.h"

namespace {
// The file filter and extension of each format.
struct TExportFile {
  TQL_ExportFileType Type;
  quint16 Filter;
  const char* Ext;
};
constexpr TExportFile kExportFiles[] = {{eft_PNG, 4908, "png"}, {eft_JPG, 2640, "jpg"}, {eft_BMP, 1565, "bmp"},
                                        {eft_EMF, 2904, "emf"}, {eft_PDF, 10064, "pdf"}, {eft_DXF, 1613, "dxf"}};

// The scale of metafile output: the editor's metafile scale when it is to be used (a scale
// that is no positive number counts as 1).
double MetaFileScale() {
  const TGraphicOptions& o = GraphicOptions();
  return o.UseScale && std::isfinite(o.Scale) && o.Scale > 0 ? o.Scale : 1.0;
}
}  // namespace

bool TMethGraphicWindow::ExportShownGraphic() {
  if (!FGraphic) return false;
  TDLG_GRF_ExportBild options(this);
  options.WorkEP = ExportParams();
  // The resolution counts over the longer page side; the editor exports at its own DPI.
  options.WorkEP.CurMaxSize = FGraphic->GetMaxExtend();
  options.WorkEP.PortalResolution = -1;
  if (RunQuarloModal(options) != QDialog::Accepted) return false;
  ExportParams() = options.WorkEP;
  const TQL_ExportFileType type = options.WorkEP.FileType;
  const TExportFile* file = nullptr;
  for (const TExportFile& f : kExportFiles)
    if (f.Type == type) file = &f;
  if (!file) return false;
  TFileDialogRequest request;
  request.Filters << ResStr(file->Filter);
  request.DefaultExt = QString::fromLatin1(file->Ext);
  request.FileName = FDocumentName;
  if (!QuarloDialogs().SaveFileName(request) || request.FileName.isEmpty()) return false;
  switch (type) {
    case eft_PNG: FGraphic->WriteToPNG(request.FileName); break;
    case eft_JPG: FGraphic->WriteToJPG(request.FileName); break;
    case eft_BMP: FGraphic->WriteToBMP(request.FileName); break;
    case eft_EMF: WriteToEMF(*FGraphic, request.FileName, MetaFileScale()); break;
    case eft_DXF: {
      const TDXFExportSettings& dxf = DXFExportSettings();
      WriteToDXF(*FGraphic, request.FileName, {dxf.BlockStructure, dxf.RemoveSolids, dxf.Scale});
      break;
    }
    case eft_PDF: FGraphic->WriteToPDF(request.FileName); break;
    default: return false;
  }
  return true;
}

bool TMethGraphicWindow::CopySystemPrintFrame() {
  if (!FGraphic) return false;
  auto* rectangle = dynamic_cast<TGClass_DrawRectangle*>(FGraphic->Q4_SelectedElement);
  if (!rectangle) return false;
  const bool made = !PrintSystemFrame(*FGraphic, rectangle).isNull();
  if (FView) FView->update();
  return made;
}
