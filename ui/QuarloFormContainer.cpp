/*
 * Shows one form at a time and plays the change between two forms as a painting laid over them.
 * ShowForm puts the new form in place first, then covers it with an overlay holding a picture of
 * each state, and an animation feeds the overlay its progress. The end of the animation, a click,
 * a key, the next ShowForm and the destructor all end in FinishTransition, which is the one place
 * that takes the overlay, animation and key filter down.
 */
#include "ui/QuarloFormContainer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

#include "ui/QuarloConnect.h"

namespace {

QPointer<TQuarloFormContainer> gContainer;
bool gEffects = true;

}  // namespace

TQuarloFormContainer* QuarloFormContainer() { return gContainer; }
void SetQuarloFormContainer(TQuarloFormContainer* Container) { gContainer = Container; }
bool TransitionEffectsEnabled() { return gEffects; }
void SetTransitionEffectsEnabled(bool Value) { gEffects = Value; }

// --- TQuarloTransitionOverlay ----------------------------------------------------------------

TQuarloTransitionOverlay::TQuarloTransitionOverlay(QWidget* Parent, const QPixmap& From, const QPixmap& To,
                                                   TQuarloTransition Kind)
    : QWidget(Parent), FFrom(From), FTo(To), FKind(Kind) {
  // Qt no longer clears the background with this attribute, so paintEvent has to cover the whole
  // area itself; its fillRect does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(Parent->rect());
}

void TQuarloTransitionOverlay::SetProgress(qreal Value) {
  FProgress = std::clamp(Value, 0.0, 1.0);
  update();
}

void TQuarloTransitionOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const int w = width();
  switch (FKind) {
    case qtrn_SlideLeft:
    case qtrn_SlideRight: {
      const int shift = int(w * FProgress);
      const int dir = FKind == qtrn_SlideLeft ? -1 : 1;
      // The pictures move side by side: sliding left with w = 400 and progress 0.25, the old one
      // is at -100 and the new one at 300.
      p.drawPixmap(dir * shift, 0, FFrom);
      p.drawPixmap(dir * shift - dir * w, 0, FTo);
      break;
    }
    default:
      p.drawPixmap(0, 0, FFrom);
      p.setOpacity(FProgress);
      p.drawPixmap(0, 0, FTo);
      break;
  }
}

void TQuarloTransitionOverlay::mousePressEvent(QMouseEvent* Event) {
  Event->accept();
  emit SkipRequested();
}

// --- TQuarloFormContainer --------------------------------------------------------------------

TQuarloFormContainer::TQuarloFormContainer(QWidget* Parent) : QWidget(Parent) {}

TQuarloFormContainer::~TQuarloFormContainer() {
  FinishTransition();
  if (gContainer == this) gContainer = nullptr;
}

void TQuarloFormContainer::PlaceCurrent() {
  if (!FCurrent) return;
  if (FFill) {
    FCurrent->setGeometry(rect());
    return;
  }
  QRect r(QPoint(0, 0), FCurrent->size());
  r.moveCenter(rect().center());
  FCurrent->setGeometry(r);
}

void TQuarloFormContainer::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  PlaceCurrent();
  if (FOverlay) FOverlay->setGeometry(rect());
}

void TQuarloFormContainer::ShowForm(QWidget* AForm, TQuarloTransition Transition, bool Fill) {
  FinishTransition();
  if (!AForm) return;
  QPixmap from;
  const bool animate = Transition != qtrn_None && gEffects && isVisible() && !size().isEmpty();
  // Taken before anything changes, while the old form is still the one on view.
  if (animate) from = grab();
  QWidget* old = FCurrent;
  if (AForm->parentWidget() != this || AForm->isWindow()) AForm->setParent(this, Qt::Widget);
  FCurrent = AForm;
  FFill = Fill;
  PlaceCurrent();
  AForm->show();
  AForm->raise();
  // Showing the current form again must not hide it, hence the second test.
  if (old && old != AForm) old->hide();
  if (!animate) return;

  // Installed on the application, since the key may be meant for any widget; eventFilter sees it
  // first.
  qApp->installEventFilter(this);
  // This second grab() runs after the old form is hidden and before the overlay exists, so neither
  // is in the picture.
  FOverlay = new TQuarloTransitionOverlay(this, from, grab(), Transition);
  QuarloConnect(FOverlay, &TQuarloTransitionOverlay::SkipRequested, this, &TQuarloFormContainer::FinishTransition);
  FOverlay->show();
  FOverlay->raise();
  FAnimation = new QVariantAnimation(this);
  FAnimation->setStartValue(0.0);
  FAnimation->setEndValue(1.0);
  FAnimation->setDuration(TransitionDuration);
  QuarloConnect(FAnimation, &QVariantAnimation::valueChanged, FOverlay,
          [overlay = FOverlay](const QVariant& v) { overlay->SetProgress(v.toReal()); });
  QuarloConnect(FAnimation, &QVariantAnimation::finished, this, &TQuarloFormContainer::FinishTransition);
  FAnimation->start();
}

void TQuarloFormContainer::FinishTransition() {
  if (FAnimation) {
    // Cut off before stop(), so that the finished signal cannot lead back into this method.
    FAnimation->disconnect(this);
    FAnimation->stop();
    // Deleted later, not at once: this method may be running inside a signal of the animation or a
    // mouse event of the overlay.
    FAnimation->deleteLater();
    FAnimation = nullptr;
  }
  if (FOverlay) {
    FOverlay->hide();
    FOverlay->deleteLater();
    FOverlay = nullptr;
  }
  if (qApp) qApp->removeEventFilter(this);
}

bool TQuarloFormContainer::eventFilter(QObject* Watched, QEvent* Event) {
  // A key while a transition plays skips it; the key goes on to where it was going.
  if (Event->type() == QEvent::KeyPress && FOverlay) FinishTransition();
  return QWidget::eventFilter(Watched, Event);
}
