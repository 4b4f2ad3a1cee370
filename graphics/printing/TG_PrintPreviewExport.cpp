/*
 * Turns the pages of a page manager into PDF, PNG or EMF bytes in memory and then writes those
 * bytes to disk. Exports that go page by page share one loop, which shows the progress, draws the
 * snapshot and then calls the command's own step; the export per object walks its jobs itself,
 * because its numbering starts again with each job. For PDF and PNG a page passes through
 * ExportPage, which decides between the stored picture and a new rendering with the numbers
 * wanted. The continuous PDF goes to the chosen file name, while the other commands look for a
 * free name through WriteNewExportFile.
 */
#include "graphics/printing/TG_PrintPreviewExport.h"

#include <QFile>
#include <QFileInfo>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <unistd.h>

#include "base/Quarlo.FileWriter.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "graphics/documents/TG_EMFWriter.h"
#include "graphics/documents/TG_PDFSettings.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Counted in bytes of UTF-8, not in characters: a name of two-byte letters is full after 127 of
// them.
constexpr int kMaxFileNameBytes = 255;

// The division drops the remainder, so 21000 x 29700 becomes 210 x 297 and a width of 21050 is
// also 210.
QPoint PageSizeMM(const TPageInfo& APage) { return QPoint(APage.PageSize.x() / 100, APage.PageSize.y() / 100); }

// AIndex counts from 0: index 0 of 12 reads "1 / 12".
QString PositionText(qint32 AIndex, qint32 ACount) { return QStringLiteral("%1 / %2").arg(AIndex + 1).arg(ACount); }

// Shows the export message and hides the progress again when it goes out of scope.
class TProgressScope {
 public:
  explicit TProgressScope(IPrintPreviewExportView& AView) : FView(AView) {
    FView.ShowProgress(ResStr(2438) + QStringLiteral("..."));
  }
  // Runs during stack unwinding too, so an export that throws does not leave the panel open.
  ~TProgressScope() { FView.HideProgress(); }

 private:
  IPrintPreviewExportView& FView;
};

// The page with its running number: the stored page when it shows that number and count
// already (a layout run for several objects numbers its pages as the continuous export does)
// or when it has no copy, else the page rendered anew.
struct TExportPage {
  // Keeps a newly rendered picture alive while Meta points at it; stays empty when Meta is
  // borrowed from the page manager.
  std::unique_ptr<QPicture> Owned;
  // Null when there is neither a new nor a stored picture, so it has to be tested before use.
  const QPicture* Meta = nullptr;
};

TExportPage ExportPage(TPageManager& AManager, QPaintDevice* ACanvas, qint32 AIndex, qint32 ANumber, qint32 AMax) {
  TExportPage r;
  const TPageInfo& stored = AManager.Page(AIndex);
  if (stored.MetaShowsNumbering(ANumber, AMax)) {
    r.Meta = stored.Meta.get();
    return r;
  }
  r.Owned = AManager.CreateExportMetafile(ACanvas, AIndex, ANumber, AMax);
  // When no new picture was made, the stored one is taken whatever numbers it shows.
  r.Meta = r.Owned ? r.Owned.get() : AManager.Page(AIndex).Meta.get();
  return r;
}

void OutputPage(TQuarloSynPDFDocument& APdf, TPageManager& AManager, qint32 AIndex, qint32 ANumber, qint32 AMax) {
  const TExportPage page = ExportPage(AManager, nullptr, AIndex, ANumber, AMax);
  // A page without a picture outputs nothing here, although the caller has already set up its
  // size.
  if (page.Meta) APdf.OutputMeta(PageSizeMM(AManager.Page(AIndex)), *page.Meta, AManager.Graphic_HasPicture(AIndex));
}

void Snapshot(IPrintPreviewExportView& AView, const TPageInfo& APage) {
  if (APage.Meta) AView.DrawSnapshot(*APage.Meta, APage.PageSize);
}

// Every page in order under the export's progress: its position shown, its snapshot drawn,
// then AExport(index, page, count).
template <class F>
void ForEachExportPage(TPageManager& AManager, IPrintPreviewExportView& AView, F&& AExport) {
  TProgressScope progress(AView);
  // Read once and passed on as the total, so the progress text and the page numbers agree.
  const qint32 n = AManager.Count();
  for (qint32 i = 0; i < n; ++i) {
    // The reference is still in use while AExport runs, so that step must not add, remove or sort
    // pages.
    const TPageInfo& page = AManager.Page(i);
    AView.ShowProgressPage(PositionText(i, n));
    Snapshot(AView, page);
    AExport(i, page, n);
  }
}

}  // namespace

// Width and height are scaled separately, so the picture fills ATarget exactly and may change its
// proportions.
void StretchDrawPicture(QPainter& APainter, const QPicture& APicture, const QRectF& ATarget) {
  const QRect bounds = APicture.boundingRect();
  // Protects the divisions below; a picture without area draws nothing.
  if (bounds.width() <= 0 || bounds.height() <= 0) return;
  APainter.save();
  APainter.setClipRect(ATarget);
  // The three transforms act on a point in reverse order. With bounds at (100, 50) of size 200 x
  // 100 and a target at (0, 0) of size 400 x 400, the point (200, 100) first becomes (100, 50) and
  // then, scaled by 2 and 4, (200, 200).
  APainter.translate(ATarget.topLeft());
  APainter.scale(ATarget.width() / bounds.width(), ATarget.height() / bounds.height());
  APainter.translate(-bounds.topLeft());
  PlayPicture(APainter, APicture);
  APainter.restore();
}

QString ExportFileBase(const QString& AName, int AReserveBytes) {
  QString name = MakeValidFileName(AName);
  for (QChar& c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control) c = QLatin1Char('_');
  if (name.isEmpty()) name = QStringLiteral("_");
  // The default reserve of 16 leaves 239 bytes, a reserve of 40 leaves 215. A negative reserve
  // counts as 0, and the limit does not fall below 1.
  const int limit = qMax(1, kMaxFileNameBytes - qMax(0, AReserveBytes));
  // The size is measured again after each cut because characters differ in their bytes: 120
  // two-byte letters are 240 bytes, so one goes and 238 remain.
  while (name.toUtf8().size() > limit) {
    name.chop(1);
    // A character outside the basic plane takes two QChars. If the cut took its second half, the
    // first half must go as well.
    if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
  }
  return name;
}

QString WriteNewExportFile(const QString& APathBase, const QString& AExtension, const QByteArray& ABytes) {
  for (int n = 0;; ++n) {
    const QString name = n == 0 ? APathBase + AExtension : APathBase + QStringLiteral(" (%1)").arg(n) + AExtension;
    QFile f(name);
    // exists() follows a link, so a link to a missing target would look like a free name;
    // isSymLink() catches it.
    if (QFileInfo(name).exists() || QFileInfo(name).isSymLink()) continue;
    // NewOnly fails when the name came into being meanwhile: the next number then.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (QFileInfo(name).exists() || QFileInfo(name).isSymLink()) continue;
      throw EQuarloError::CreateResFmt(QX_ExportFileNotCreated, {name});
    }
    // flush() hands Qt's buffer to the system and fsync() then has the system store it. The order
    // matters, since fsync() knows nothing of Qt's buffer.
    if (f.write(ABytes) != ABytes.size() || !f.flush() || ::fsync(f.handle()) != 0) {
      f.close();
      f.remove();
      throw EQuarloError::CreateResFmt(QX_ExportFileNotCreated, {name});
    }
    f.close();
    // Closing can fail as well, so the error is read once more before the name is answered.
    if (f.error() != QFileDevice::NoError) {
      f.remove();
      throw EQuarloError::CreateResFmt(QX_ExportFileNotCreated, {name});
    }
    return name;
  }
}

QString PerPageFileBase(const QString& AFolder, const TPageInfo& APage) {
  // Of the 40 bytes reserved, " - Page " takes 8; the rest is for the page number, a " (n)" and
  // the extension. Two pages can share this base, and WriteNewExportFile then numbers them apart.
  return IncludeTrailingPathDelimiter(AFolder) + ExportFileBase(APage.ConnectedTo, 40) + QStringLiteral(" - Page ") +
         QString::number(APage.PageOfLayout);
}

// Pages named "A", "a", "B" give the jobs 0 to 1 and 2 to 2, but "A", "B", "A" give three jobs,
// because only neighbours are joined.
std::vector<TExportJob> BuildExportJobs(const TPageManager& AManager) {
  std::vector<TExportJob> jobs;
  QString previous;
  for (qint32 i = 0; i < AManager.Count(); ++i) {
    const TPageInfo& page = AManager.Page(i);
    if (page.ConnectedTo.isEmpty()) throw EQuarloError::CreateResFmt(QX_MissingConnectedObject, {page.GeneratorName});
    if (jobs.empty() || page.ConnectedTo.compare(previous, Qt::CaseInsensitive) != 0) {
      // A job's end is known when the next job starts; the last one is closed after the loop.
      if (!jobs.empty()) jobs.back().Index_EndPageNumber = i - 1;
      TExportJob job;
      job.Index_StartPageNumber = i;
      job.Title = page.ConnectedTo;
      jobs.push_back(job);
    }
    previous = page.ConnectedTo;
  }
  if (!jobs.empty()) jobs.back().Index_EndPageNumber = AManager.Count() - 1;
  return jobs;
}

QString ExportContinuousPDF(TPageManager& AManager, const QString& AFileName, IPrintPreviewExportView& AView) {
  TQuarloSynPDFDocument pdf;
  pdf.AssignUserPDFSettings();
  ForEachExportPage(AManager, AView, [&](qint32 i, const TPageInfo& page, qint32 n) {
    pdf.SetupPage(PageSizeMM(page).x(), PageSizeMM(page).y());
    // Opened after the first SetupPage, so that the first page's size is set by then.
    if (!pdf.IsOpen()) pdf.BeginDoc();
    OutputPage(pdf, AManager, i, i + 1, n);
  });
  // Without pages the loop has opened nothing, and EndDoc below needs an open document.
  if (!pdf.IsOpen()) pdf.BeginDoc();
  pdf.EndDoc();
  // The file the user chose (and agreed to replace in the save dialog), written whole or not
  // at all; the numbered free names are the per-page commands' rule.
  const QString target = QFileInfo(AFileName).suffix().isEmpty() ? AFileName + QStringLiteral(".PDF") : AFileName;
  TFileWriteOptions options;
  options.ErrorIdent = QX_ExportFileNotCreated;
  WriteWholeFile(target, pdf.ExportPDFBytes(), options);
  return target;
}

QStringList ExportIndividualPDFs(TPageManager& AManager, const QString& AFolder, IPrintPreviewExportView& AView) {
  QStringList files;
  ForEachExportPage(AManager, AView, [&](qint32 i, const TPageInfo& page, qint32 n) {
    TQuarloSynPDFDocument pdf;
    pdf.AssignUserPDFSettings();
    pdf.SetupPage(PageSizeMM(page).x(), PageSizeMM(page).y());
    pdf.BeginDoc();
    // The page keeps its number within the whole run: the third of five files shows 3 and 5.
    OutputPage(pdf, AManager, i, i + 1, n);
    pdf.EndDoc();
    files << WriteNewExportFile(PerPageFileBase(AFolder, page), QStringLiteral(".PDF"), pdf.ExportPDFBytes());
  });
  return files;
}

QStringList ExportPDFPerObject(TPageManager& AManager, const QString& AFolder, IPrintPreviewExportView& AView) {
  // BuildExportJobs joins neighbours only, so the pages of one object must stand together first.
  // The new sort order remains set after the export.
  if (AManager.PageSortType != pst_ByObjectName) {
    AManager.PageSortType = pst_ByObjectName;
    AManager.DoSort();
  }
  // Built before the first file is written, so a page without an object stops the export with
  // nothing on disk.
  const std::vector<TExportJob> jobs = BuildExportJobs(AManager);
  TProgressScope progress(AView);
  QStringList files;
  for (const TExportJob& job : jobs) {
    AView.ShowProgressPage(job.Title);
    TQuarloSynPDFDocument pdf;
    pdf.AssignUserPDFSettings();
    const TPageInfo& first = AManager.Page(job.Index_StartPageNumber);
    pdf.SetupPage(PageSizeMM(first).x(), PageSizeMM(first).y());
    pdf.BeginDoc();
    const qint32 count = job.Index_EndPageNumber - job.Index_StartPageNumber + 1;
    // i walks the page manager and k the job: pages 4 to 6 are numbered 1 to 3 with a count of 3.
    for (qint32 i = job.Index_StartPageNumber, k = 1; i <= job.Index_EndPageNumber; ++i, ++k) {
      const TPageInfo& page = AManager.Page(i);
      Snapshot(AView, page);
      // The first page was already set up before BeginDoc.
      if (k > 1) pdf.SetupPage(PageSizeMM(page).x(), PageSizeMM(page).y());
      OutputPage(pdf, AManager, i, k, count);
    }
    pdf.EndDoc();
    files << WriteNewExportFile(IncludeTrailingPathDelimiter(AFolder) + ExportFileBase(job.Title),
                                QStringLiteral(".PDF"), pdf.ExportPDFBytes());
  }
  return files;
}

QImage RenderPageImage(TPageManager& AManager, qint32 AIndex, qint32 APageNumber, qint32 AMaxPageNumber) {
  const TPageInfo& page = AManager.Page(AIndex);
  // One pixel stands for a tenth of a millimetre: 21000 x 29700 gives 2100 x 2970 pixels. At least
  // one pixel remains for a tiny page.
  const int w = qMax(1, page.PageSize.x() / 10), h = qMax(1, page.PageSize.y() / 10);
  QImage image(w, h, QImage::Format_ARGB32);
  if (image.isNull()) throw EQuarloError::CreateResFmt(31071, {w, h});  // "Out of memory for a %s x %s image."
  image.fill(Qt::white);
  image.setDotsPerMeterX(10000);  // 254 pixels per inch
  image.setDotsPerMeterY(10000);
  {
    const TExportPage meta = ExportPage(AManager, &image, AIndex, APageNumber, AMaxPageNumber);
    // The painter must have ended before the mask is taken from the image, hence the block around
    // it.
    QPainter painter(&image);
    if (meta.Meta) StretchDrawPicture(painter, *meta.Meta, QRectF(0, 0, w, h));
  }
  // White is the transparent colour.
  const QImage mask = image.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor);
  // Only exact white matches the mask, so nearly white pixels stay opaque, while white areas
  // inside the drawing become transparent too.
  image.setAlphaChannel(mask);
  return image;
}

QStringList ExportPNGFiles(TPageManager& AManager, const QString& AFolder, IPrintPreviewExportView& AView) {
  QStringList files;
  ForEachExportPage(AManager, AView, [&](qint32 i, const TPageInfo& page, qint32 n) {
    const QImage image = RenderPageImage(AManager, i, i + 1, n);
    QByteArray bytes;
    {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      if (!image.save(&buffer, "PNG")) throw EQuarloError::CreateRes(31072);  // "The PNG image could not be made."
    }
    // The file name carries the page number within the layout, the picture the running number.
    files << WriteNewExportFile(PerPageFileBase(AFolder, page), QStringLiteral(".PNG"), bytes);
  });
  return files;
}

QStringList ExportEMFFiles(TPageManager& AManager, const QString& AFolder, IPrintPreviewExportView& AView) {
  QStringList files;
  ForEachExportPage(AManager, AView, [&](qint32, const TPageInfo& page, qint32) {
    // A page without a stored picture still yields a file of its size, so the list has one entry
    // for each page.
    const QByteArray bytes = page.Meta ? PictureToEMF(*page.Meta, QSize(page.PageSize.x(), page.PageSize.y()))
                                       : PictureToEMF(QPicture(), QSize(page.PageSize.x(), page.PageSize.y()));
    files << WriteNewExportFile(PerPageFileBase(AFolder, page), QStringLiteral(".EMF"), bytes);
  });
  return files;
}
