// The form container: forms shown inside it, kept when replaced, and the transition that
// paints over them; method forms shown through it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/KeyTyping.h"
#include "ui/Q3BForm.h"
#include "ui/QuarloFormContainer.h"

namespace {

// Runs what was posted, deferred deletions included.
void RunPostedEvents() {
  // processEvents leaves deferred deletions pending while no event loop is running, as in these
  // tests, so they are sent explicitly. The null receiver means all objects.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// A form with a coloured face, so that pictures tell the forms apart.
QWidget* MakeForm(const QString& text, const QColor& colour, QSize size) {
  auto* form = new QWidget;
  form->resize(size);
  // Without this a child widget lets its parent's background show through, and the colour set
  // below would not be seen.
  form->setAutoFillBackground(true);
  QPalette p = form->palette();
  p.setColor(QPalette::Window, colour);
  form->setPalette(p);
  auto* layout = new QVBoxLayout(form);
  layout->addWidget(new QLabel(text, form), 0, Qt::AlignCenter);
  // The form has no parent yet. The caller owns it until a container shows it and takes it over.
  return form;
}

// Gives each test a container of 300 by 200 and two forms of 120 by 80. ShowForm makes a form a
// child of the container, which then deletes it; a form that a test never shows has to be deleted
// by that test.
class FormContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The switch is global and one test turns it off, so it is set before and after each test.
    SetTransitionEffectsEnabled(true);
    container.resize(300, 200);
    first = MakeForm("first", QColor(200, 230, 255), QSize(120, 80));
    second = MakeForm("second", QColor(255, 230, 200), QSize(120, 80));
  }
  void TearDown() override {
    SetTransitionEffectsEnabled(true);
    // Pending events run here, while the container still exists; members are destroyed only after
    // TearDown.
    RunPostedEvents();
  }
  TQuarloFormContainer container;
  QWidget* first;
  QWidget* second;
};

}  // namespace

TEST_F(FormContainerTest, FormsFillOrCentreAndTheFormBeforeIsKept) {
  container.ShowForm(first, qtrn_None, true);
  EXPECT_EQ(container.CurrentForm(), first);
  EXPECT_EQ(first->parentWidget(), &container);
  EXPECT_EQ(first->geometry(), container.rect());
  container.ShowForm(second, qtrn_Fade, false);  // the container is hidden: no transition
  EXPECT_FALSE(container.TransitionRunning());
  // Centred in 300 by 200: (300 - 120) / 2 = 90 and (200 - 80) / 2 = 60. After the resize to 400
  // by 300 the same sum gives 140 and 110.
  EXPECT_EQ(second->geometry(), QRect(90, 60, 120, 80));
  // isVisible would be false for both forms as long as the container is hidden; isVisibleTo asks
  // only about the form's own state.
  EXPECT_TRUE(second->isVisibleTo(&container));
  EXPECT_FALSE(first->isVisibleTo(&container));  // hidden, not freed
  EXPECT_EQ(first->parentWidget(), &container);
  container.show();
  container.resize(400, 300);
  EXPECT_EQ(second->geometry(), QRect(140, 110, 120, 80));
  container.ShowForm(first, qtrn_None, true);
  EXPECT_EQ(first->geometry(), container.rect());
}

TEST_F(FormContainerTest, TheTransitionPaintsOverFormsAlreadyInPlace) {
  container.show();
  container.ShowForm(first, qtrn_None, true);
  EXPECT_FALSE(container.TransitionRunning());
  for (TQuarloTransition kind : {qtrn_Fade, qtrn_SlideLeft, qtrn_SlideRight}) {
    // Each pass takes the form not on show, so every kind of transition really replaces one form
    // by another.
    QWidget* next = container.CurrentForm() == first ? second : first;
    container.ShowForm(next, kind, true);
    // This has to stop the test on failure, because the next line uses the overlay.
    ASSERT_TRUE(container.TransitionRunning()) << int(kind);
    EXPECT_EQ(container.Overlay()->Kind(), kind);
    // The form is in its final state at once; nothing waits for the picture.
    EXPECT_EQ(container.CurrentForm(), next);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->geometry(), container.rect());
    container.FinishTransition();
    EXPECT_FALSE(container.TransitionRunning());
  }
}

TEST_F(FormContainerTest, AClickAKeyOrTheNextFormSkipsTheTransition) {
  container.show();
  container.ShowForm(first, qtrn_None, true);

  container.ShowForm(second, qtrn_Fade, true);
  ASSERT_TRUE(container.TransitionRunning());
  const QPointF middle = container.Overlay()->rect().center();
  QMouseEvent press(QEvent::MouseButtonPress, middle, container.Overlay()->mapToGlobal(middle), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(container.Overlay(), &press);
  EXPECT_FALSE(container.TransitionRunning());

  container.ShowForm(first, qtrn_SlideLeft, true);
  ASSERT_TRUE(container.TransitionRunning());
  // The key goes to the incoming form and not to the overlay, and must end the transition all the
  // same.
  PressKey(first, Qt::Key_A, "a");
  EXPECT_FALSE(container.TransitionRunning());

  container.ShowForm(second, qtrn_Fade, true);
  // The pointer is kept only to compare addresses; the overlay behind it must not be used once the
  // next form is shown.
  TQuarloTransitionOverlay* running = container.Overlay();
  container.ShowForm(first, qtrn_Fade, true);  // the first transition ends, a new one starts
  EXPECT_NE(container.Overlay(), running);
  EXPECT_FALSE(second->isVisibleTo(&container));
  container.FinishTransition();

  SetTransitionEffectsEnabled(false);
  container.ShowForm(second, qtrn_Fade, true);
  EXPECT_FALSE(container.TransitionRunning());
  EXPECT_EQ(container.CurrentForm(), second);
}

TEST_F(FormContainerTest, MethodFormsShowInTheProgramsContainer) {
  struct TMethod : TQuarloMethodForm {};
  auto* filling = new TMethod;
  // This form is to fill the container, whereas the other keeps its default position type and is
  // centred at its own size.
  filling->MPositionType = MPS_All;
  auto* centred = new TMethod;
  centred->resize(100, 50);

  filling->ShowEffectForm(qtrn_None);  // no container: a window of its own
  EXPECT_TRUE(filling->isWindow());
  EXPECT_TRUE(filling->isVisible());
  filling->hide();

  SetQuarloFormContainer(&container);
  container.show();
  filling->ShowEffectForm(qtrn_Fade);
  EXPECT_FALSE(filling->isWindow());
  EXPECT_EQ(filling->geometry(), container.rect());
  container.FinishTransition();
  centred->BringMeToFront();  // without a transition
  EXPECT_FALSE(container.TransitionRunning());
  EXPECT_EQ(container.CurrentForm(), centred);
  // (300 - 100) / 2 = 100 and (200 - 50) / 2 = 75.
  EXPECT_EQ(centred->geometry(), QRect(100, 75, 100, 50));
  EXPECT_FALSE(filling->isVisible());
  // The registration is global and the container belongs to the fixture, so it is withdrawn before
  // the container is destroyed; later tests would otherwise reach a dead object.
  SetQuarloFormContainer(nullptr);
  RunPostedEvents();
  // Neither form was shown here, so neither has a parent to delete it. The two method forms are
  // left to the container.
  delete first;
  delete second;
}

TEST_F(FormContainerTest, Pictures) {
  container.show();
  container.ShowForm(first, qtrn_None, true);
  container.ShowForm(second, qtrn_SlideLeft, false);
  ASSERT_TRUE(container.TransitionRunning());
  // The progress is set by hand and the picture taken before any event is processed, so the
  // running animation cannot move it on.
  container.Overlay()->SetProgress(0.5);  // half way
  EXPECT_FALSE(SaveTestPicture(container, "ui_form_container_transition").isEmpty());
  container.FinishTransition();
  // Pending deletions run first, so that the second picture shows the container at rest.
  RunPostedEvents();
  EXPECT_FALSE(SaveTestPicture(container, "ui_form_container").isEmpty());
}
