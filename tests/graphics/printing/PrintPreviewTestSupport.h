#pragma once
// Stand-ins of the print preview's tests: a page-number field that shows the page number and
// page count as the page texts read them (the preview's numbering while the page information
// asks for it, else the run's; "PAGE 3 OF 5 LAYOUT 1", with the page of the layout drawn), on
// a document of a chosen number of pages, counting its drawings; and pages rendered through
// PrintPreviewGraph into a receiver.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "graphics/documents/DocumentTestSupport.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/printing/TG_GraphicPrint.h"
#include "graphics/printing/TG_PageManager.h"
#include "platform/DeviceContext.h"

namespace doctest {

class TGClass_PageNumberField : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_PageNumberField, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  QString GetUserClassName() override { return QStringLiteral("PageNumberField"); }
  qint32 CALC_GetPageCount() override { return Pages; }
  void DrawToDevice(TDeviceContext* DC, TG_Quarlo* Parent, const TWO_System& World,
                    const TQL_DrawOptions& Options) override {
    (void)Parent, (void)Options;
    const TGClass_GraphicPage* page = GetGraphicPage();
    if (!page || !DC) return;
    ++Draws;
    const TPageInformation& info = page->PageInformation;
    const QString text = QStringLiteral("PAGE %1 OF %2 LAYOUT %3")
                             .arg(info.GetPageNumber())
                             .arg(info.GetTotalPageCount())
                             .arg(info.CurrentPage);
    TGdiFont font;
    font.Height = -qMax(8, World.ConWS(60));  // 6 mm
    DC->SelectFont(font);
    DC->TextOut(World.ConWX(GetBasic()->XPos()), World.ConWY(GetBasic()->YPos()), text);
  }
  static inline qint32 Pages = 2;
  // The fields drawn so far (into pages, exports and pictures).
  static inline int Draws = 0;

 protected:
  TGClass_PageNumberField() = default;
};

inline void RegisterPrintPreviewTestClasses() {
  RegisterQuarloClassTable({{TGClass_PageNumberField::StaticClass(), QuarloNoForms, 60860}});
}

// What ImageMagick's identify answers for a picture ("2100x2970"); empty without it.
inline QString IdentifySize(const QString& AFile) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("identify"));
  if (exe.isEmpty()) return {};
  QProcess p;
  p.start(exe, {QStringLiteral("-format"), QStringLiteral("%wx%h"), AFile});
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The page count pdfinfo reads; -1 without it.
inline int PdfInfoPages(const QString& AFile) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (exe.isEmpty()) return -1;
  QProcess p;
  p.start(exe, {AFile});
  if (!p.waitForFinished(60000)) return -1;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
    if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

// The text of one page (1-based) as pdftotext reads it; null without it.
inline QString PdfPageText(const QString& AFile, int APage) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (exe.isEmpty()) return {};
  QProcess p;
  p.start(exe, {QStringLiteral("-f"), QString::number(APage), QStringLiteral("-l"), QString::number(APage),
                QStringLiteral("-raw"), AFile, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// A document with a frame rectangle and the page-number field, APages pages of AWidth x
// AHeight tenths of a millimetre, described as ADescription.
inline void PreparePreviewDocument(TGClass_Graphic& AGraphic, const QString& ADescription, qint32 APages,
                                   qint32 AWidth = 2100, qint32 AHeight = 2970) {
  TGClass_PageNumberField::Pages = APages;
  AGraphic.SetDescription(ADescription);
  AGraphic.GetGraphicPage()->GetPageParams()->SetPageSizeX(AWidth);
  AGraphic.GetGraphicPage()->GetPageParams()->SetPageSizeY(AHeight);
  auto* frame = AddItemOf<TGClass_DrawRectangle>(AGraphic.GetGraphicObjects());
  frame->GetBasic()->SetLayer(1);
  frame->SetElementPosition(100, 100, AWidth - 200, AHeight - 200);
  auto* field = AddItemOf<TGClass_PageNumberField>(AGraphic.GetGraphicObjects());
  field->GetBasic()->SetLayer(1);
  field->SetElementPosition(300, 300, 1200, 200);
  AGraphic.CALC_Initialization();
  AGraphic.SetGRLPagesC();  // the page count from the elements, as a layout's assignment does
}

}  // namespace doctest
