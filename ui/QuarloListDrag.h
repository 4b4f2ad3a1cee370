#pragma once
// The drag handling that the lists moving their entries through their own model share: the
// list view's own item move never runs, the list's owner decides and moves.
#include <functional>

class QDropEvent;
class QEvent;

// For a drag entering or moving over the list: taken with its proposed action when AAccepts
// says so, else refused. For a drop: its action is set to none and it is accepted (the view
// moves nothing), then ADrop handles it. True for these three events (they are then handled),
// false for every other event, which is left as it is.
bool HandleListDragEvent(QEvent* AEvent, const std::function<bool(QDropEvent*)>& AAccepts,
                         const std::function<void(QDropEvent*)>& ADrop);
