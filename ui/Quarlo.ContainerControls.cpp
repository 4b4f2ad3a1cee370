/*
 * Sets up the container controls that need more than their Qt base class gives, among them a page
 * control that makes and finds its own kind of page and an image label that remembers which list
 * picture it shows.
 */
#include "ui/Quarlo.ContainerControls.h"

#include <QFontInfo>

#include "ui/QuarloImages.h"

TQuarloBevel::TQuarloBevel(QWidget* Parent) : QFrame(Parent) {
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Sunken);
}

TQuarloTransparentPanel::TQuarloTransparentPanel(QWidget* Parent) : QWidget(Parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
}

void TQuarloTransparentPanel::paintEvent(QPaintEvent*) {}

TQuarloTabSheet* TQuarloPageControl::GetQuarloPage(int Index) const {
  return qobject_cast<TQuarloTabSheet*>(widget(Index));
}

TQuarloTabSheet* TQuarloPageControl::AddPage(const QString& ACaption) {
  auto* page = new TQuarloTabSheet(this);
  addTab(page, ACaption);
  return page;
}

int TQuarloPageControl::FontSize() const { return QFontInfo(font()).pixelSize(); }

TQuarloImage::TQuarloImage(QWidget* Parent) : QLabel(Parent) { setAlignment(Qt::AlignCenter); }

void TQuarloImage::SetImageFromImageList(const TQuarloImageList* AImageList, int AIndex) {
  clear();
  // Cleared before the check, so a missing list or an index outside it leaves an empty label with
  // ImageIndex at -1.
  FImageIndex = -1;
  if (AImageList && AIndex >= 0 && AIndex < AImageList->Count()) {
    setPixmap(AImageList->Pixmap(AIndex));
    FImageIndex = AIndex;
  }
  update();
}
