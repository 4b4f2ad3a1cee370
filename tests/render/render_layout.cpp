// Writes a layout as PNG and PDF in a process with only a QGuiApplication: the rendering of
// documents needs no widget. The layout is saved, loaded again into a new document and
// written; the program checks what it wrote and answers 0 when all is well.
//
//   render_layout OUTPUT_FOLDER

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

#include "base/EXT_EXC.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "objectmodel/TG_StringResources.h"

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "render_layout: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 2) return Fail("usage: render_layout OUTPUT_FOLDER");
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  try {
    RegisterGraphicDocumentClasses();
    LoadAllStringResources();
    QTemporaryDir dir;
    const QString layoutFile = dir.filePath(QStringLiteral("sheet.QLO"));
    {
      TQuarloPtr<TGClass_Graphic> layout = TGClass_Graphic::CreateRoot();
      layout->SetIsLayout(true);
      TGClass_GraphicObjects* top = layout->GetGraphicObjects();
      layout->OBJECTS_AddRectangle(top, 200, 200, 1700, 2570, 1, nullptr);
      layout->OBJECTS_AddText(top, 300, 300, 1, QStringLiteral("Quarlo layout"), 0, nullptr);
      layout->OBJECTS_AddLine(top, 200, 600, 1700, 0, 1, nullptr);
      layout->SaveToFile(layoutFile);
    }
    TQuarloPtr<TGClass_Graphic> layout = TGClass_Graphic::CreateRoot();
    layout->LoadFromFileExt(layoutFile);
    if (!layout->IsLayout() || layout->GetGraphicObjects()->ElementCount() != 3) return Fail("the layout did not load");
    const QString png = out + QStringLiteral("/render-layout.png");
    const QString pdf = out + QStringLiteral("/render-layout.pdf");
    QFile::remove(pdf);
    layout->WriteToPNG(png);
    layout->WriteToPDF(pdf);
    const QImage image(png);
    if (image.size() != QSize(707, 1000)) return Fail("the PNG file is not 707 x 1000 pixels");
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly) || !f.read(5).startsWith("%PDF-")) return Fail("the PDF file was not written");
  } catch (const EQuarloError& e) {
    std::fprintf(stderr, "render_layout: %s\n", qPrintable(e.Message()));
    return 1;
  }
  std::printf("render_layout: wrote %s\n", qPrintable(out));
  return 0;
}
