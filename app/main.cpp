// QuarloServiceController [--picture FILE] [--quit-after SECONDS]: the controller of the
// service's configuration and HTTP server.
//
// --picture FILE     saves a picture of the window after the first synchronisation and one
//                    poll, and ends
//                    (for machines without a display; boxes are answered without showing).
// --info-picture F   with --picture: then saves a picture of the information box too.
// --language en|de   the window's language, in place of the one the server's
//                    configuration names.
// --admin-port N     the service's admin port, in place of the one of the ini file.
// --quit-after N     ends the program after N seconds (a bound for unattended runs).
// --config-folder D  reads and saves the service configuration in D instead of the
//                    program's folder.
#include <QApplication>
#include <QDir>
#include <QPicture>
#include <QTimer>
#include <cstdio>

#include "controller/ControllerPicture.h"
#include "controller/ProgramControls.h"
#include "controller/QuarloErrorDisplay.h"
#include "controller/QuarloServiceController_U.h"
#include "exchange/import/QuarloObjectConversion.h"
#include "graphics/dataseq/TG_TimeLineSourceLinks.h"
#include "graphics/documents/TG_EMFWriter.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/printing/TG_UngenerateSignTables.h"
#include "gui/exchange/Dlg_ShowDataTypeDiffs.h"
#include "gui/graphics/QVPrintHooks.h"
#include "gui/ground/DLG_KelvorSelectAnalysisResults.h"
#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QXAction.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloQtDialogs.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
QString OptionValue(const QStringList& Args, const QString& Name) {
  const qsizetype at = Args.indexOf(Name);
  return at > 0 && at + 1 < Args.size() ? Args[at + 1] : QString();
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QuarloServiceController"));
  QApplication::setApplicationVersion(QStringLiteral(QUARLO_CONTROLLER_VERSION));
  const QStringList args = QApplication::arguments();
  const QString picture = OptionValue(args, QStringLiteral("--picture"));
  const QString configFolder = OptionValue(args, QStringLiteral("--config-folder"));
  const QString infoPicture = OptionValue(args, QStringLiteral("--info-picture"));
  const QString language = OptionValue(args, QStringLiteral("--language"));
  bool portOk = false;
  const uint adminPort = OptionValue(args, QStringLiteral("--admin-port")).toUInt(&portOk);
  bool quitOk = false;
  const int quitAfter = OptionValue(args, QStringLiteral("--quit-after")).toInt(&quitOk);

  InitControllerGlobals();
  // Offscreen nobody could answer a box: the picture run keeps the no-dialog service.
  if (picture.isEmpty()) InstallQtDialogs();
  CreateGlobalImages();
  // Old pictures of missing image-list files show the image lists' picture for missing files
  // (its pixels at 96 per inch, in hundredths of a millimetre).
  if (const QPicture* missing = GLOBAL_Images->MissingFileImage(); missing && !missing->isNull()) {
    const QRect r = missing->boundingRect();
    LegacyMissingFilePicture() = PictureToEMF(*missing, QSize(r.width() * 2540 / 96, r.height() * 2540 / 96));
  }
  // The choice of earlier results of a post-processing analysis opens its dialog.
  InstallKelvorResultSelection();
  // The query-view layouts print into the print preview window and ask the workbook options.
  InstallQVPrintHooks();
  // The polyline import reads the sign table of a line file from the Access database beside it.
  InstallUngenerateSignTableOpener();
  // The frames and forms of every library, which the help pictures too.
  RegisterProgramControls();
  // The object transfer converts through the layer-description conversion.
  static TQuarloObjectConversion objectConversion;
  SetObjectConversion(&objectConversion);
  // The data-type differences of a copy are shown by their dialog.
  RegisterDataTypeDiffsDialog();
  // A regression's detail logs go to the existing folder its document names; a relative
  // name is taken below the user's home folder.
  SetRegressionLogRoot(QDir::homePath());
  int result = 0;
  {
    TQuarloServiceController_Main window(configFolder);
    // The main form of the program: it receives the commands of the project databases.
    auto* commands = new TDatabaseCommandReceiver(&window);
    // A database whose object types need an update stays closed; the user is told why.
    commands->SetObjectTypeUpdate([](const QString& AName) {
      ShowMessageText(ResStrFmt(8797, {AName}), QString(), mtError);
    });
    // The shared progress window, after the main window; hidden until an action starts.
    TGAction progress;
    if (portOk && adminPort > 0 && adminPort < 65536) window.SetAdminPort(quint16(adminPort));
    if (language == QLatin1String("en")) window.SetStartLanguage(gstr_english);
    if (language == QLatin1String("de")) window.SetStartLanguage(gstr_german);
    window.show();
    if (!picture.isEmpty()) {
      // The first synchronisation is queued by the show; the picture waits until it and one
      // poll after it are over, so that the service's messages and requests are in it.
      SaveControllerPictures(window, picture, infoPicture, [&](bool saved) {
        std::printf(saved ? "Picture of the window saved to %s%s%s\n" : "Could not save the picture to %s%s%s\n",
                    qPrintable(picture), infoPicture.isEmpty() ? "" : " and ", qPrintable(infoPicture));
        std::fflush(stdout);
        QApplication::exit(saved ? 0 : 1);
      });
    }
    if (quitOk && quitAfter > 0)
      QuarloSingleShot(quitAfter * 1000, &window, [] {
        std::printf("Ending after the time given by --quit-after.\n");
        std::fflush(stdout);
        QApplication::exit(0);
      });
    result = QApplication::exec();
  }
  FreeStringResources();
  return result;
}
