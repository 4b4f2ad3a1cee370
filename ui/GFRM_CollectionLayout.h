#pragma once
// Which buttons the collection frame shows, where, and which are enabled: plain functions of
// the collection description and the list's state, so the rules are testable without a frame.

#include <array>

#include "objectmodel/Quarlo.CollectionOptions.h"

// The ten buttons in the order of their slots in the design.
enum TCollectionButton : int {
  cb_Add,
  cb_Insert,
  cb_Duplicate,
  cb_Delete,
  cb_Up,
  cb_Down,
  cb_Work,
  cb_Import,
  cb_ImportCol,
  cb_Export,
};
inline constexpr int CollectionButtonCount = 10;

struct TCollectionButtonLayout {
  std::array<bool, CollectionButtonCount> Visible{};
  std::array<int, CollectionButtonCount> Slot{};  // index into the design positions
  bool ButtonPanelVisible = true;
  bool SearchPanelVisible = false;
};

// The layout for a collection description, applied in the frame's order (move-and-delete set
// or hidden panel, hidden Work, the special button set, the single-item layout, search).
TCollectionButtonLayout CollectionButtonLayout(const TCollectionOptions& Options);

// What the enabled states depend on.
struct TCollectionListState {
  bool HasCollectionClass = false;
  bool ShowDisabled = false;   // the frame is shown read-only
  int SelectedCount = 0;       // S
  int ItemCount = 0;           // N, the edited object's Count
  int ListCount = 0;           // items in the list
  bool SingleSelect = false;
  bool FirstItemSelected = false;  // in a single-select list: the selected item is the first
  bool LastItemSelected = false;   // ... the last
  bool DeleteAllowed = true;       // every selected item may be deleted
  bool WorkEnabled = true;         // Work keeps its state
};

std::array<bool, CollectionButtonCount> CollectionButtonStates(const TCollectionOptions& Options,
                                                               const TCollectionListState& State);
