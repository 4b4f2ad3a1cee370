#pragma once
// Headless pictures of windows, frames and dialogs, so a reviewer can see what a user sees.
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "support/TestPictureFolder.h"

// Lays out and grabs the widget into <build folder>/pictures/<name>.png; the saved path,
// empty when the picture could not be written.
inline QString SaveTestPicture(QWidget& widget, const QString& name) {
  QDir().mkpath(TestPictureFolder());
  widget.ensurePolished();
  if (!widget.isVisible()) widget.adjustSize();
  const QString path = TestPictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
  return widget.grab().save(path) ? path : QString();
}
