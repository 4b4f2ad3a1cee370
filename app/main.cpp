// QuarloServiceController [--picture FILE]: the controller of the service's configuration
// and HTTP server. With --picture it saves a picture of the window after the first
// synchronisation and ends (for machines without a display).
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "controller/QuarloServiceClasses.h"
#include "controller/QuarloServiceController_U.h"
#include "controller/ServiceFrames.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloQtDialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QuarloServiceController"));
  QString picture;
  const QStringList args = QApplication::arguments();
  const qsizetype at = args.indexOf(QStringLiteral("--picture"));
  if (at > 0 && at + 1 < args.size()) picture = args[at + 1];

  RegisterControllerClasses();
  RegisterServiceFrames(QuarloFrameClasses());
  LoadAllStringResources();
  // Offscreen nobody could answer a box: the picture run keeps the no-dialog service.
  if (picture.isEmpty()) InstallQtDialogs();
  CreateGlobalImages();
  int result = 0;
  {
    TQuarloServiceController_Main window;
    window.show();
    if (!picture.isEmpty()) {
      // The first synchronisation is queued by the show; this runs after it.
      QTimer::singleShot(0, &window, [&] {
        const bool saved = window.grab().save(picture);
        std::printf(saved ? "Picture of the window saved to %s\n" : "Could not save the picture to %s\n",
                    qPrintable(picture));
        std::fflush(stdout);
        QApplication::exit(saved ? 0 : 1);
      });
    }
    result = QApplication::exec();
  }
  FreeStringResources();
  return result;
}
