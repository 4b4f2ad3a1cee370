#pragma once
// Printing a query-view layout for all selected objects into the print preview, every
// layout of its folder, and the workbook export of its report elements.
//
// A layout with a multi-object frame shows all objects at once and is rendered once; one
// with single-object frames is rendered once per object, its pages numbered on from
// object to object (a counting pass first, then the rendering pass).
//
// The preview window and the dialogs are widgets and stand above this library; they are
// reached through the hooks below, which the widget side sets at start-up:
// - QVPrintPreviewFactory: makes the print preview window (the preview window of the
//   print-preview widgets implements IQVPrintPreview);
// - QVExcelExport: the export options dialog (the workbook options dialog answers mode 2
//   with a file or 3 with a folder). The graphic's workbook export of its report elements
//   and the opening of the written file are the document's and the workbook's own unless
//   replaced.
// Without a preview window or an options dialog the operation does nothing.

#include <QPicture>
#include <QString>
#include <functional>
#include <memory>

#include "graphics/documents/TG_Graphic.h"

class TExcelAdapter;
class TGClass_QVLayout;
class IQVObjectManagerNode;
class TGClass_GQResult;

// Message numbers.
inline constexpr quint16 QX_QVPrintPreview = 10573;       // "Print preview"
inline constexpr quint16 QX_QVExport = 2438;              // "Export"
inline constexpr quint16 QX_QVNoExcelForReports = 3614;   // "The Excel export function is not available for reports"
inline constexpr quint16 QX_QVNoReportsInLayout = 3613;   // "The layout does not contain any reports ..."
inline constexpr quint16 QX_QVExcelFilter = 8844;         // "MS Excel 2007 file|*.xlsx"

// The print preview window as the layout run sees it.
class IQVPrintPreview {
 public:
  virtual ~IQVPrintPreview() = default;
  virtual void SetEnabled(bool AEnabled) = 0;
  // Shown without modal state, so that pages appear while they are rendered.
  virtual void ShowNonModal() = 0;
  virtual void HidePreview() = 0;
  // Modal; printing and exporting the pages happen there. Returns when it is closed.
  virtual void ShowModalPreview() = 0;
  // The page manager's object-manager node and selected objects (node none without root).
  virtual void SetQOMData(IQVObjectManagerNode* ANode, TGClass_GQResult* AObjects) = 0;
  // One rendered page.
  virtual void HandlePageRendered(std::unique_ptr<QPicture> AMetafile, TQuarloPtr<TG_Quarlo> AGraphic,
                                  qint32 APageSizeX, qint32 APageSizeY, const QString& AGeneratorName,
                                  qint32 APageOfLayout, qint32 AMaxPageOfLayout, const QString& AObjectName,
                                  qint32 AObjectIndex) = 0;
};
using TQVPrintPreviewFactory = std::function<std::unique_ptr<IQVPrintPreview>()>;
TQVPrintPreviewFactory& QVPrintPreviewFactory();

// The workbook export.
struct TQVExcelExport {
  // No options dialog; the export of the graphic (ExportExcel of its document exports) and
  // the workbook's CheckShowExcelFile.
  TQVExcelExport();
  // The options dialog of a single-object layout, for ObjectCount objects: 2 with a file or
  // 3 with a folder in ATarget; 0 when cancelled.
  std::function<qint32(qint32 AObjectCount, QString& ATarget)> OptionsDialog;
  // The graphic's report elements into the workbook (modes 1, 2) or into a workbook of its
  // own written to AFileName (mode 3, AWorkbook none); mode 2 returns the next free row.
  std::function<qint32(TGClass_Graphic& AGraphic, qint32 AMode, TExcelAdapter* AWorkbook, qint32 ARow,
                       const QString& AFileName)>
      ExportExcel;
  // Opens a written workbook with the program the system associates with it.
  std::function<void(TExcelAdapter& AWorkbook, const QString& AFileName)> ShowExcelFile;
};
TQVExcelExport& QVExcelExport();

// The operations of a layout (user-interface thread; they return when the modal window or
// the export has ended).
void QVPrint(TGClass_QVLayout& ALayout);
void QVExecutePrintPreviewLayout(TGClass_QVLayout& ALayout);
void QVExecutePrintPreviewLayoutFolder(TGClass_QVLayout& ALayout);
void QVExportReportToExcel(TGClass_QVLayout& ALayout);
// The workbook file of one object in mode 3: the folder, the names with every character a
// file name may not hold as "_", and ".XLSX". A target that is an existing file is never
// taken as the folder (its folder is).
QString QVExcelObjectFileName(const QString& ATarget, const QString& ANames);
