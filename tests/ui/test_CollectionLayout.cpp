/*
 * Checks the rules behind the collection frame's buttons without building a widget. One function
 * turns the collection's options into visible buttons and their slots, the other turns options
 * plus the state of the list into enabled buttons. Both tests run through a table and write each
 * result as a line of button names, so a failed case shows the whole set at once.
 */
#include <gtest/gtest.h>

#include "ui/GFRM_CollectionLayout.h"

namespace {

// The visible buttons with their slots, e.g. "Add@0 Delete@1".
std::string Shown(const TCollectionButtonLayout& l) {
  // Indexed by button number, so the names must stand in the order of the button enumeration.
  static const char* const names[] = {"Add", "Insert", "Duplicate", "Delete", "Up",
                                      "Down", "Work", "Import", "ImportCol", "Export"};
  std::string s;
  // The outer loop runs over the slots, so the text follows the position on screen. Hidden buttons
  // are skipped whatever slot they hold.
  for (int slot = 0; slot < CollectionButtonCount; ++slot)
    for (int b = 0; b < CollectionButtonCount; ++b)
      if (l.Visible[b] && l.Slot[b] == slot) s += (s.empty() ? "" : " ") + std::string(names[b]) + "@" + std::to_string(slot);
  return s;
}

std::string Enabled(const std::array<bool, CollectionButtonCount>& e) {
  static const char* const names[] = {"Add", "Insert", "Duplicate", "Delete", "Up",
                                      "Down", "Work", "Import", "ImportCol", "Export"};
  std::string s;
  // Lists the buttons by number, since enabling has nothing to do with slots.
  for (int b = 0; b < CollectionButtonCount; ++b)
    if (e[b]) s += (s.empty() ? "" : " ") + std::string(names[b]);
  return s;
}

}  // namespace

TEST(CollectionLayout, ButtonsAndSlotsByOptions) {
  struct Case {
    TCollectionFrameOptions options;
    TCollectionFrameButtons buttons;
    quint16 maxItems;
    const char* shown;
    bool panel;
  };
  // Visible buttons close up without gaps: when Add, Insert and Duplicate go, Delete moves from
  // slot 3 to 0. Hiding the buttons hides the panel but leaves the layout as it was. In a special
  // set Delete follows Up and Down, and either export flag shows the one Export button. With a
  // limit of one item, Add and Delete take slots 0 and 1, Work goes and a chosen Export follows in
  // slot 2.
  const Case cases[] = {
      {{}, {}, 0, "Add@0 Insert@1 Duplicate@2 Delete@3 Up@4 Down@5 Work@6", true},
      {tcfb_hideworkbutton, {}, 0, "Add@0 Insert@1 Duplicate@2 Delete@3 Up@4 Down@5", true},
      {tcfb_onlymovedeletebuttons, {}, 0, "Delete@0 Up@1 Down@2 Work@3", true},
      {tcfb_hidebuttons, {}, 0, "Add@0 Insert@1 Duplicate@2 Delete@3 Up@4 Down@5 Work@6", false},
      {{}, {}, 1, "Add@0 Delete@1", true},
      {tcfb_SpecialButtonSet, tcfbtn_Add | tcfbtn_Delete | tcfbtn_ExportCol, 0, "Add@0 Delete@1 Export@2", true},
      {tcfb_SpecialButtonSet, tcfbtn_Up | tcfbtn_Down | tcfbtn_Delete | tcfbtn_Import, 0,
       "Up@0 Down@1 Delete@2 Import@3", true},
      // The special set is applied after the move-and-delete layout and decides.
      {tcfb_onlymovedeletebuttons | tcfb_SpecialButtonSet, tcfbtn_Add | tcfbtn_Work, 0, "Add@0 Work@1", true},
      // The special set also overrides a hidden Work; the single-item layout comes last.
      {tcfb_hideworkbutton | tcfb_SpecialButtonSet, tcfbtn_Work, 0, "Work@0", true},
      {tcfb_SpecialButtonSet, tcfbtn_Work | tcfbtn_Export, 1, "Add@0 Delete@1 Export@2", true},
  };
  for (const Case& c : cases) {
    TCollectionOptions o;
    o.CollectionFrameOption = c.options;
    o.CollectionFrameButton = c.buttons;
    o.MaxItemCount = c.maxItems;
    const TCollectionButtonLayout l = CollectionButtonLayout(o);
    EXPECT_EQ(Shown(l), c.shown) << c.shown;
    EXPECT_EQ(l.ButtonPanelVisible, c.panel) << c.shown;
    EXPECT_FALSE(l.SearchPanelVisible);
  }
  // The search panel depends on its own option, which no case in the table sets.
  TCollectionOptions search;
  search.CollectionFrameOption = tcfb_SearchPanel;
  EXPECT_TRUE(CollectionButtonLayout(search).SearchPanelVisible);
}

TEST(CollectionLayout, EnabledStates) {
  struct Case {
    const char* name;
    TCollectionFrameButtons buttons;
    quint16 minItems;
    TCollectionListState state;
    const char* enabled;
  };
  // Builds a state from the few values that vary. The class is present and the list shows as many
  // rows as the collection has items.
  auto st = [](int selected, int count, bool single = false, bool first = false, bool last = false) {
    TCollectionListState s;
    s.HasCollectionClass = true;
    s.SelectedCount = selected;
    s.ItemCount = count;
    s.ListCount = count;
    s.SingleSelect = single;
    s.FirstItemSelected = first;
    s.LastItemSelected = last;
    return s;
  };
  // This state and the next two differ from "one selected" in a single field, so a different
  // result comes from that field.
  TCollectionListState noClass = st(1, 3);
  noClass.HasCollectionClass = false;
  TCollectionListState disabled = st(1, 3);
  disabled.ShowDisabled = true;
  TCollectionListState refused = st(1, 3);
  refused.DeleteAllowed = false;
  TCollectionListState workOff = st(0, 0);
  workOff.WorkEnabled = false;
  // Duplicate needs exactly one selected item. Delete needs a selection and more items than the
  // minimum: with a minimum of 2, three items allow it and two don't. Up and Down need a selection
  // and at least two items; being first or last blocks them just in a single-select list.
  // Exporting the collection needs an item in it, exporting the selection a selected one.
  // Read-only leaves Work alone, and a Work button that is off stays off.
  const Case cases[] = {
      {"nothing selected", {}, 0, st(0, 3), "Add Insert Work Import ImportCol"},
      {"one selected", {}, 0, st(1, 3), "Add Insert Duplicate Delete Up Down Work Import ImportCol"},
      {"two selected", {}, 0, st(2, 3), "Add Insert Delete Up Down Work Import ImportCol"},
      {"single item", {}, 0, st(1, 1), "Add Insert Duplicate Delete Work Import ImportCol"},
      {"minimum reached", {}, 2, st(1, 2), "Add Insert Duplicate Up Down Work Import ImportCol"},
      {"above minimum", {}, 2, st(1, 3), "Add Insert Duplicate Delete Up Down Work Import ImportCol"},
      {"single-select last", {}, 0, st(1, 3, true, false, true), "Add Insert Duplicate Delete Up Work Import ImportCol"},
      {"single-select first", {}, 0, st(1, 3, true, true, false), "Add Insert Duplicate Delete Down Work Import ImportCol"},
      {"multi-select last", {}, 0, st(1, 3, false, false, true), "Add Insert Duplicate Delete Up Down Work Import ImportCol"},
      {"export selection", tcfbtn_Export, 0, st(0, 3), "Add Insert Work Import ImportCol"},
      {"export collection", tcfbtn_ExportCol, 0, st(0, 3), "Add Insert Work Import ImportCol Export"},
      {"export empty", tcfbtn_ExportCol, 0, st(0, 0), "Add Insert Work Import ImportCol"},
      {"no class", {}, 0, noClass, ""},
      {"read-only", tcfbtn_ExportCol, 0, disabled, "Work"},
      {"delete refused", {}, 0, refused, "Add Insert Duplicate Up Down Work Import ImportCol"},
      {"work keeps its state", {}, 0, workOff, "Add Insert Import ImportCol"},
  };
  for (const Case& c : cases) {
    TCollectionOptions o;
    o.CollectionFrameButton = c.buttons;
    o.MinItemCount = c.minItems;
    EXPECT_EQ(Enabled(CollectionButtonStates(o, c.state)), c.enabled) << c.name;
  }
}
