#pragma once
// Headless pictures of windows, frames and dialogs, so a reviewer can see what a user sees.
#include <QDir>
#include <QPixmap>
#include <QSaveFile>
#include <QString>
#include <QWidget>

#include "support/TestPictureFolder.h"

// Lays out and grabs the widget into <build folder>/pictures/<name>.png; the saved path,
// empty when the picture could not be written. The picture is written beside its place and
// renamed over it, so a test reading it back never sees the half-written file of the same
// test running under another locale at the same moment.
inline QString SaveTestPicture(QWidget& widget, const QString& name) {
  QDir().mkpath(TestPictureFolder());
  widget.ensurePolished();
  if (!widget.isVisible()) widget.adjustSize();
  const QString path = TestPictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QString();
  if (!widget.grab().save(&file, "PNG")) return QString();
  return file.commit() ? path : QString();
}
