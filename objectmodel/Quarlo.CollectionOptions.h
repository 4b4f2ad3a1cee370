#pragma once
// How a collection class describes itself to the collection machinery and to the
// collection frame: the class of its items, the frame's options and buttons, the limits on
// the item count and the property whose value must be unique among the items.

#include <QFlags>

#include "objectmodel/TG_OBJ.h"

// Behaviour of the collection frame; stored as a bit set, bit n for the value with ordinal n.
enum TCollectionFrameOption : quint16 {
  tcfb_allbuttons = 1u << 0,
  tcfb_onlymovedeletebuttons = 1u << 1,
  tcfb_hidebuttons = 1u << 2,
  tcfb_hideworkbutton = 1u << 3,
  tcfb_selectnewclass = 1u << 4,
  tcfb_addnewclassinstance = 1u << 5,
  tcfb_SpecialButtonSet = 1u << 6,
  tcfb_DisableMultiSelect = 1u << 7,
  tcfb_HideNameInput = 1u << 8,
  tcfb_AddNewClassesUserDialog = 1u << 9,
  tcfb_SearchPanel = 1u << 10,
};
Q_DECLARE_FLAGS(TCollectionFrameOptions, TCollectionFrameOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TCollectionFrameOptions)

// Buttons of the collection frame; stored as a bit set in the same way.
enum TCollectionFrameButton : quint16 {
  tcfbtn_Add = 1u << 0,
  tcfbtn_Insert = 1u << 1,
  tcfbtn_Duplicate = 1u << 2,
  tcfbtn_Delete = 1u << 3,
  tcfbtn_Up = 1u << 4,
  tcfbtn_Down = 1u << 5,
  tcfbtn_Work = 1u << 6,
  tcfbtn_Import = 1u << 7,
  tcfbtn_Export = 1u << 8,
  tcfbtn_ImportCol = 1u << 9,
  tcfbtn_ExportCol = 1u << 10,
};
Q_DECLARE_FLAGS(TCollectionFrameButtons, TCollectionFrameButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TCollectionFrameButtons)

class TCollectionOptions {
 public:
  TCollectionFrameOptions CollectionFrameOption;
  TCollectionFrameButtons CollectionFrameButton;
  TG_QuarloClass CollectionClass = nullptr;  // nullptr: the object is no collection
  TG_PropertyClass PropertyClass = nullptr;  // kind of the items of a property collection
  quint16 PropsMsg = 0;                      // property-change code posted on changes (0: none)
  quint16 HintRes = 0;                       // message number of the hint (0: none)
  quint16 MinItemCount = 0;
  quint16 MaxItemCount = 0;                  // 0: no limit
  bool NeedFullRefresh = false;
  quint8 CheckUniqueProperty = 0;            // item property that must be unique (0: none)
  bool OrderImportant = true;
};
