#pragma once
// The information box of the controller: the versions of the controller and of the service,
// and whether the controller is connected, in white over a picture of ground layers.
#include <QPixmap>
#include <QString>

#include "ui/Q3BForm.h"

class TQuarloLabel;

class TAbout : public TQuarloDlgForm {
  Q_OBJECT
 public:
  static constexpr int FixedWidth = 762;
  static constexpr int FixedHeight = 442;

  explicit TAbout(QWidget* AOwner = nullptr);

  // Filled by the caller before the box is shown.
  QString ServerVersion;
  bool Connected = false;

  // Fills the version and connection labels from the fields and the program's file version.
  void FormShow();

  TQuarloLabel* LB_QuarloServiceController;
  TQuarloLabel* LB_ControllerVersion;
  TQuarloLabel* QuarloLabel1;
  TQuarloLabel* LB_ServerVersion;
  TQuarloLabel* LB_Connected;

  // The picture behind the labels (drawn, so the box needs no artwork file).
  static QPixmap BackgroundPicture();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

 private:
  QPixmap FPicture;
};

// Creates the box, fills it, shows it modally (through RunQuarloModal) and frees it.
// The box is centred on AOwner (the main window) when one is given.
void ShowServiceControllerInfo(const QString& AServerVersion, bool AConnected, QWidget* AOwner = nullptr);
