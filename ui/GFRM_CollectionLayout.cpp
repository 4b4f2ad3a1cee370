/*
 * Works out where the collection frame's buttons stand and which can be seen, and, from the
 * description plus the list's state, which are enabled. Both functions hold no state and touch no
 * widget. The layout starts from defaults that later blocks overwrite, so the order of the blocks
 * decides which option wins. Seeing and enabling are computed apart: a button can come out enabled
 * and still be hidden.
 */
#include "ui/GFRM_CollectionLayout.h"

TCollectionButtonLayout CollectionButtonLayout(const TCollectionOptions& Options) {
  TCollectionButtonLayout l;
  const TCollectionFrameOptions o = Options.CollectionFrameOption;
  for (int b = 0; b < CollectionButtonCount; ++b) {
    l.Slot[b] = b;
    l.Visible[b] = b != cb_Import && b != cb_ImportCol && b != cb_Export;
  }
  if (o & tcfb_onlymovedeletebuttons) {
    l.Slot[cb_Delete] = 0;
    l.Slot[cb_Up] = 1;
    l.Slot[cb_Down] = 2;
    l.Slot[cb_Work] = 3;
    l.Visible[cb_Add] = l.Visible[cb_Insert] = l.Visible[cb_Duplicate] = false;
  } else if (o & tcfb_hidebuttons) {
    l.ButtonPanelVisible = false;
  }
  if (o & tcfb_hideworkbutton) l.Visible[cb_Work] = false;
  if (o & tcfb_SpecialButtonSet) {
    const TCollectionFrameButtons set = Options.CollectionFrameButton;
    l.Visible[cb_Add] = set.testFlag(tcfbtn_Add);
    l.Visible[cb_Insert] = set.testFlag(tcfbtn_Insert);
    l.Visible[cb_Duplicate] = set.testFlag(tcfbtn_Duplicate);
    l.Visible[cb_Delete] = set.testFlag(tcfbtn_Delete);
    l.Visible[cb_Up] = set.testFlag(tcfbtn_Up);
    l.Visible[cb_Down] = set.testFlag(tcfbtn_Down);
    l.Visible[cb_Work] = set.testFlag(tcfbtn_Work);
    l.Visible[cb_Import] = set.testFlag(tcfbtn_Import);
    l.Visible[cb_ImportCol] = set.testFlag(tcfbtn_ImportCol);
    l.Visible[cb_Export] = set.testFlag(tcfbtn_Export) || set.testFlag(tcfbtn_ExportCol);
    // A hidden button gets the number the next visible one takes, so no gap stays. With Add,
    // Delete and Export in the set, these get slots 0, 1 and 2, and the hidden Insert shares slot
    // 1.
    int next = 0;
    for (int b : {cb_Add, cb_Insert, cb_Duplicate, cb_Up, cb_Down, cb_Delete, cb_Work, cb_Import, cb_ImportCol,
                  cb_Export}) {
      l.Slot[b] = next;
      if (l.Visible[b]) ++next;
    }
  }
  // Runs after the special set, so Add and Delete show here even if that set left them out.
  if (Options.MaxItemCount == 1) {
    l.Slot[cb_Add] = 0;
    l.Visible[cb_Add] = true;
    l.Slot[cb_Delete] = 1;
    l.Visible[cb_Delete] = true;
    for (int b : {cb_Insert, cb_Up, cb_Down, cb_Duplicate, cb_Work}) l.Visible[b] = false;
    // Import and export buttons a special set left visible stand below, not on Delete.
    int next = 2;
    for (int b : {cb_Import, cb_ImportCol, cb_Export})
      if (l.Visible[b]) l.Slot[b] = next++;
  }
  l.SearchPanelVisible = o.testFlag(tcfb_SearchPanel);
  return l;
}

std::array<bool, CollectionButtonCount> CollectionButtonStates(const TCollectionOptions& Options,
                                                               const TCollectionListState& s) {
  std::array<bool, CollectionButtonCount> e{};
  if (!s.HasCollectionClass) return e;
  const bool d = s.ShowDisabled;
  e[cb_Add] = e[cb_Insert] = e[cb_Import] = e[cb_ImportCol] = !d;
  // With MinItemCount 2, a list of 2 keeps Delete off and a list of 3 allows it.
  e[cb_Delete] = !d && s.SelectedCount > 0 && s.ItemCount > Options.MinItemCount && s.DeleteAllowed;
  // The end-of-list test counts in single-select lists alone.
  e[cb_Up] = !d && s.SelectedCount >= 1 && s.ItemCount > 1 && !(s.SingleSelect && s.FirstItemSelected);
  e[cb_Down] = !d && s.SelectedCount >= 1 && s.ItemCount > 1 && !(s.SingleSelect && s.LastItemSelected);
  e[cb_Duplicate] = !d && s.SelectedCount == 1;
  const TCollectionFrameButtons set = Options.CollectionFrameButton;
  e[cb_Export] = !d && ((s.SelectedCount > 0 && set.testFlag(tcfbtn_Export)) ||
                        (s.ListCount > 0 && set.testFlag(tcfbtn_ExportCol)));
  // Work ignores the read-only state and takes the flag passed in.
  e[cb_Work] = s.WorkEnabled;
  return e;
}
