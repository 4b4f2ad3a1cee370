// The drag handling of the lists that move their entries themselves: a drag over the list is
// taken or refused as the list's owner says, a drop reaches the owner with the view's own move
// suppressed, and every other event is left to the caller.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>

#include "ui/QuarloListDrag.h"

namespace {
struct TDragCalls {
  int Asked = 0, Dropped = 0;
  bool Accept = false;
  bool Handle(QEvent* AEvent) {
    return HandleListDragEvent(
        AEvent,
        [this](QDropEvent*) {
          ++Asked;
          return Accept;
        },
        [this](QDropEvent*) { ++Dropped; });
  }
};

constexpr Qt::DropActions kActions = Qt::CopyAction | Qt::MoveAction;
}  // namespace

TEST(ListDrag, DragOverIsTakenOrRefusedAsTheOwnerSays) {
  QMimeData data;
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    QDragEnterEvent enter(QPoint(4, 4), kActions, &data, Qt::LeftButton, Qt::NoModifier);
    QDragMoveEvent move(QPoint(6, 6), kActions, &data, Qt::LeftButton, Qt::NoModifier);
    TDragCalls calls;
    calls.Accept = accept;
    for (QDropEvent* e : {static_cast<QDropEvent*>(&enter), static_cast<QDropEvent*>(&move)}) {
      // A refusal must clear an acceptance, a taking must set it.
      e->setAccepted(!accept);
      EXPECT_TRUE(calls.Handle(e));
      EXPECT_EQ(e->isAccepted(), accept);
      if (accept) {
        EXPECT_EQ(e->dropAction(), e->proposedAction());
      }
    }
    EXPECT_EQ(calls.Asked, 2);
    EXPECT_EQ(calls.Dropped, 0);
  }
}

TEST(ListDrag, DropReachesTheOwnerAndTheViewMovesNothing) {
  QMimeData data;
  QDropEvent drop(QPointF(5, 5), kActions, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setDropAction(Qt::MoveAction);
  TDragCalls calls;
  EXPECT_TRUE(calls.Handle(&drop));
  EXPECT_EQ(calls.Dropped, 1);
  EXPECT_EQ(calls.Asked, 0);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);
}

TEST(ListDrag, OtherEventsAreLeftToTheCaller) {
  QEvent leave(QEvent::DragLeave);
  QEvent resize(QEvent::Resize);
  TDragCalls calls;
  calls.Accept = true;
  for (QEvent* e : {&leave, &resize}) {
    e->setAccepted(false);
    EXPECT_FALSE(calls.Handle(e));
    EXPECT_FALSE(e->isAccepted());
  }
  EXPECT_EQ(calls.Asked, 0);
  EXPECT_EQ(calls.Dropped, 0);
}
