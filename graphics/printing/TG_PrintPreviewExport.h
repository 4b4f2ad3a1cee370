#pragma once
// The export commands of the print preview, as functions over its page manager: one
// continuous PDF, one PDF per page, one PDF per object, PNG images, EMF files. Every command
// walks the pages in their list order and renders each page again (CreateExportMetafile), so
// the page numbers follow the preview's order; the EMF files hold the stored pages.
//
// File names made from object names are made safe first (ExportFileBase), and every file is
// created anew: an existing file is never replaced; " (1)", " (2)" ... go before the
// extension. The window shows progress and the snapshot through IPrintPreviewExportView.

#include <QPicture>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "graphics/printing/TG_PageManager.h"

class QPainter;

inline constexpr quint16 QX_MissingConnectedObject = 11191;  // "Missing connected object for the layout: %s"
inline constexpr quint16 QX_ExportFinished = 10426;          // "Export finished"
inline constexpr quint16 QX_ExportFileNotCreated = 20581;    // "The export file %s could not be created."

// What the commands show while they run; every member may do nothing.
class IPrintPreviewExportView {
 public:
  virtual ~IPrintPreviewExportView() = default;
  // The progress panel with its message; hidden again by HideProgress.
  virtual void ShowProgress(const QString& AMessage) = 0;
  virtual void ShowProgressPage(const QString& AText) = 0;
  virtual void HideProgress() = 0;
  // The page drawn into the snapshot preview (sizes in hundredths of a millimetre).
  virtual void DrawSnapshot(const QPicture& AMeta, QPoint APageSize) = 0;
};

// The recorded page stretched over ATarget of the painter.
void StretchDrawPicture(QPainter& APainter, const QPicture& APicture, const QRectF& ATarget);

// A name made fit for a file name: the characters file names do not allow (MakeValidFileName:
// "?<>|\"'*.,/\\:;" and so "..") and every control character (NUL included) become "_"; an
// empty name becomes "_"; cut (at a character boundary) so that the name with AReserveBytes
// more bytes stays within 255 bytes of UTF-8.
QString ExportFileBase(const QString& AName, int AReserveBytes = 16);
// APathBase + AExtension, else APathBase + " (n)" + AExtension with the first n that names
// no existing file, created exclusively and filled with ABytes; the name written. A file
// that cannot be created or written raises EQuarloError 20581 (a partly written file is
// removed).
QString WriteNewExportFile(const QString& APathBase, const QString& AExtension, const QByteArray& ABytes);
// The folder with a trailing delimiter, the safe object name, " - Page " and the page number.
QString PerPageFileBase(const QString& AFolder, const TPageInfo& APage);

// The jobs of the export per object: pages next to each other whose object names agree
// other than in case form one job titled with its first page's name. A page without an
// object raises EQuarloError 11191 with its layout's name.
std::vector<TExportJob> BuildExportJobs(const TPageManager& AManager);

// Each answers the files written, in order.
QString ExportContinuousPDF(TPageManager& AManager, const QString& AFileName, IPrintPreviewExportView& AView);
QStringList ExportIndividualPDFs(TPageManager& AManager, const QString& AFolder, IPrintPreviewExportView& AView);
// Sorts by object name first when another sort is set (the recorded pages are not rebuilt).
QStringList ExportPDFPerObject(TPageManager& AManager, const QString& AFolder, IPrintPreviewExportView& AView);
// PageSize div 10 pixels across and down (254 pixels per inch); white is transparent.
QStringList ExportPNGFiles(TPageManager& AManager, const QString& AFolder, IPrintPreviewExportView& AView);
// The stored pages unchanged as enhanced metafiles, each over its page size (their page
// numbers those of their last rendering).
QStringList ExportEMFFiles(TPageManager& AManager, const QString& AFolder, IPrintPreviewExportView& AView);

// The PNG image of one page as the PNG export renders it.
QImage RenderPageImage(TPageManager& AManager, qint32 AIndex, qint32 APageNumber, qint32 AMaxPageNumber);
