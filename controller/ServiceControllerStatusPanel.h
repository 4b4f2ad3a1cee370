#pragma once
// The HTTP server state as the controller sees it, and the three-field status strip at the
// bottom of the controller's main window.

#include <functional>
#include <vector>

#include "ui/Quarlo.Controls.h"

class QLabel;

// Observers of Running and of Stopped are told each time Running is set, also when the
// value did not change (Running's first, then Stopped's).
class THTTPControllerStatus {
 public:
  using TObserver = std::function<void(bool)>;
  THTTPControllerStatus();

  bool Running() const { return FRunning; }
  void SetRunning(bool Value);
  bool Stopped() const { return !FRunning; }
  void ObserveRunning(TObserver Observer) { FRunningObservers.push_back(std::move(Observer)); }
  void ObserveStopped(TObserver Observer) { FStoppedObservers.push_back(std::move(Observer)); }

  // A saved or pending edit needs a restart of the HTTP server; tells no one.
  bool RestartNeeded = false;

 private:
  bool FRunning = false;
  std::vector<TObserver> FRunningObservers;
  std::vector<TObserver> FStoppedObservers;
};

class TServiceControllerStatusPanel : public TQuarloPanel {
  Q_OBJECT
 public:
  explicit TServiceControllerStatusPanel(QWidget* AOwner = nullptr);

  // Sets the three fields from the state; the log-file field asks the service root's HTTP
  // server whether its log folder is usable.
  void UpdateStatusDisplay(const THTTPControllerStatus& AServerStatus);
  // Every field shows "not connected".
  void DisableStatusDisplay();
  // The sign beside the fields that the window waits for the service.
  void SetWaitingForService(bool Waiting);
  bool WaitingForService() const;
  QString WaitingText() const;

  QString RunningStateText() const;
  QString RestartText() const;
  QString LogFileText() const;
  int RunningStateImage() const { return FRunningImage; }
  int RestartImage() const { return FRestartImage; }
  int LogFileImage() const { return FLogFileImage; }

 private:
  struct TField {
    TQuarloPanel* Panel = nullptr;
    QLabel* Icon = nullptr;
    QLabel* Label = nullptr;
    int DesignWidth = 0;  // the field's width; a longer text widens it
  };
  TField MakeField(int Width);
  void ShowField(TField& Field, int& ImageStore, int Image, quint16 Message);

  TField FRunningState, FRestart, FLogFile;
  QLabel* FWaiting = nullptr;
  int FRunningImage = -1, FRestartImage = -1, FLogFileImage = -1;
};
