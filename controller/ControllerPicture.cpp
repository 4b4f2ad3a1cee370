#include "controller/ControllerPicture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "controller/QuarloServiceController_U.h"
#include "ui/QuarloModalRun.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
// How often the window is looked at while it talks to the service.
constexpr int LookAgainMs = 20;

struct TPictureRun {
  QPointer<TQuarloServiceController_Main> Window;
  QString FileName;
  QString InfoFileName;
  std::function<void(bool)> Done;
  bool Polled = false;
};

void Step(std::shared_ptr<TPictureRun> Run);

void Later(std::shared_ptr<TPictureRun> Run, int Ms) {
  if (!Run->Window) return;
  QuarloSingleShot(Ms, Run->Window.data(), [Run] { Step(Run); });
}

void Step(std::shared_ptr<TPictureRun> Run) {
  TQuarloServiceController_Main* window = Run->Window.data();
  if (!window) return;
  // Inside a call the window still waits for the service: look again when it is over.
  if (!window->FirstSynchronisationOver() || window->InServiceCall()) {
    Later(Run, LookAgainMs);
    return;
  }
  if (!Run->Polled) {
    Run->Polled = true;
    window->StatusTimerTimer();
    Later(Run, 0);
    return;
  }
  QCoreApplication::processEvents();  // lays out what the poll changed
  bool saved = window->grab().save(Run->FileName);
  if (!Run->InfoFileName.isEmpty()) {
    bool shown = false;
    SetQuarloModalRunner([&](QDialog& Box) {
      shown = true;
      saved = Box.grab().save(Run->InfoFileName) && saved;
      return int(QDialog::Accepted);
    });
    window->TBtn_InfoClick();
    SetQuarloModalRunner(nullptr);
    saved = saved && shown;
  }
  Run->Done(saved);
}
}  // namespace

void SaveControllerPictures(TQuarloServiceController_Main& Window, const QString& FileName,
                            const QString& InfoFileName, std::function<void(bool Saved)> Done) {
  auto run = std::make_shared<TPictureRun>();
  run->Window = &Window;
  run->FileName = FileName;
  run->InfoFileName = InfoFileName;
  run->Done = std::move(Done);
  Later(run, 0);
}
