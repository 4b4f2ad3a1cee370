// Every frame of the element registry destroyed while it is a window of its own with the focus
// in one of its edits: the edit loses the focus while the frame's parts are already gone, and
// no handler of the frame may run then (the sanitizers watch the member calls).
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>
#include <memory>

#include "ElementFrameTestSupport.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"

namespace {
using namespace element_frames_test;

class FrameTeardown : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PrepareElementFrameTests(); }
};

bool IsEdit(QWidget* W) {
  return qobject_cast<QLineEdit*>(W) || qobject_cast<QAbstractSpinBox*>(W) || qobject_cast<QPlainTextEdit*>(W) ||
         qobject_cast<QTextEdit*>(W);
}

// The edits of a frame shown as a window that can take the focus, in the order of the tree.
QList<QWidget*> FocusableEdits(QWidget* AFrame) {
  QList<QWidget*> edits;
  for (QWidget* w : AFrame->findChildren<QWidget*>())
    if (IsEdit(w) && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) edits << w;
  return edits;
}

TEST_F(FrameTeardown, EveryFrameDestroyedAsAWindowWithTheFocusInEachEdit) {
  TQuarloFrameClasses classes;
  RegisterElementFrames(classes);
  QSet<TQ3PropertyFrameClass> seen;
  int frames = 0, focused = 0;
  for (const auto& entry : classes.Items()) {
    if (!entry.TheFrame || seen.contains(entry.TheFrame)) continue;
    seen.insert(entry.TheFrame);
    SCOPED_TRACE(entry.TheFrame->Name);
    qsizetype edits = 0;
    for (qsizetype i = 0; i == 0 || i < edits; ++i) {
      std::unique_ptr<TQ3PropertyFrame> frame(entry.TheFrame->Create(nullptr));
      frame->show();
      QApplication::setActiveWindow(frame.get());
      const QList<QWidget*> all = FocusableEdits(frame.get());
      edits = all.size();
      if (i < edits) {
        all[i]->setFocus(Qt::OtherFocusReason);
        if (QApplication::focusWidget() == all[i]) ++focused;
      }
      QCoreApplication::processEvents();
      frame.reset();  // destroyed with the focus inside
      RunPosted();
    }
    ++frames;
  }
  EXPECT_GT(frames, 20);
  EXPECT_GT(focused, 20) << "the edits took the focus";
}

}  // namespace
