#pragma once
// The form container: the area of the main window in which method forms are shown, one at
// a time. Showing a form keeps the one shown before (hidden, not freed) and may play a short
// transition: a picture of the old form turns into a picture of the new one over it. The
// forms are in their final place and state from the start; the transition only paints on
// top, ends by itself after TransitionDuration, at a click or key, or when asked
// (FinishTransition). With effects switched off (SetTransitionEffectsEnabled) or a hidden
// container, forms are shown at once.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

enum TQuarloTransition : quint8 {
  qtrn_None,        // shown at once
  qtrn_Fade,        // the new form fades in over the old
  qtrn_SlideLeft,   // the new form comes in from the right
  qtrn_SlideRight,  // the new form comes in from the left
};

// How long a transition plays, in milliseconds.
inline constexpr int TransitionDuration = 250;

// Paints one transition from the picture of the old form to that of the new one.
class TQuarloTransitionOverlay : public QWidget {
  Q_OBJECT
 public:
  TQuarloTransitionOverlay(QWidget* Parent, const QPixmap& From, const QPixmap& To, TQuarloTransition Kind);
  TQuarloTransition Kind() const { return FKind; }
  qreal Progress() const { return FProgress; }
  // 0: the old picture; 1: the new one.
  void SetProgress(qreal Value);

 signals:
  // A click on the transition asks to skip it.
  void SkipRequested();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;

 private:
  QPixmap FFrom, FTo;
  TQuarloTransition FKind;
  qreal FProgress = 0;
};

class TQuarloFormContainer : public QWidget {
  Q_OBJECT
 public:
  explicit TQuarloFormContainer(QWidget* Parent = nullptr);
  ~TQuarloFormContainer() override;

  // Shows AForm inside the container, filling it (Fill) or centred at its own size; the
  // form shown before stays as it is, hidden. A running transition is finished first.
  void ShowForm(QWidget* AForm, TQuarloTransition Transition, bool Fill);
  QWidget* CurrentForm() const { return FCurrent; }
  bool TransitionRunning() const { return FOverlay != nullptr; }
  TQuarloTransitionOverlay* Overlay() const { return FOverlay; }
  // Ends a running transition at once (nothing when none runs).
  void FinishTransition();

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void PlaceCurrent();
  QPointer<QWidget> FCurrent;
  bool FFill = true;
  QPointer<TQuarloTransitionOverlay> FOverlay;
  QPointer<QVariantAnimation> FAnimation;
};

// The program's form container; nullptr when the program has none (forms then show as
// windows of their own).
TQuarloFormContainer* QuarloFormContainer();
void SetQuarloFormContainer(TQuarloFormContainer* Container);

// Transitions on (the default) or off for the whole program.
bool TransitionEffectsEnabled();
void SetTransitionEffectsEnabled(bool Value);
