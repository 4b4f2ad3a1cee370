#pragma once
// The generic collection frame and its two dialogs.
//
// TGFRM_Collection lists the child items of one collection object and offers buttons to add,
// insert, duplicate, delete, move, import, export and edit them. The edited object steers it
// entirely through its collection description (GetCollectionClassInfo) and the collection
// hooks of the root class; the frame knows no concrete class. TFRMDLG_NewCollectionItem lets
// the user pick the class (or a prepared sample) of a new item; TGRF_ManCollection edits a
// copy of a collection in an embedded frame and writes it back only on OK.

#include <QPoint>
#include <array>
#include <memory>
#include <vector>

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "ui/GFRM_CollectionLayout.h"
#include "ui/Q3BForm.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TQuarloEdit;

class TGFRM_Collection : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_Collection(QWidget* AOwner = nullptr);
  ~TGFRM_Collection() override;

  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupOptions();
  void SetupEdits() override;
  void SetFrameEditMode(bool EditMode) override;
  void SetHelpCtrlClassMode(bool Mode) override;
  void SetStatus();
  // Adds one item as the Add button does; the new item, or nullptr when none was added.
  TG_Quarlo* AddNewElement(QPoint PopupPos);
  void RefreshTree();

  // The buttons' click handlers.
  void SB_AddClick();
  void SB_InsertClick();
  void SB_DuplicateClick();
  void SB_DeleteClick();
  void SB_UpClick();
  void SB_DownClick();
  void SB_WorkClick();
  void SB_ImportClick();
  void SB_ImportColClick();
  void SB_ExportClick();

  // Moving by drag and drop inside the list: whether a drag from Source may drop on the list
  // (the list itself, the frame editable, the button panel with Up and Down on show), and
  // the drop at Pos (list viewport coordinates), which moves the selected items before the
  // item there (after it, for the last item). True when something moved.
  bool SeriesViewDragOver(const QObject* Source) const;
  bool SeriesViewDragDrop(QPoint Pos);

  TQuarloSpeedButton* Button(TCollectionButton B) const { return FButtons[B]; }
  // The design positions of the ten slots.
  const std::array<int, CollectionButtonCount>& ButtonTopPositions() const { return FButtonTopPositions; }

  TQuarloPanel* FramePanel;
  TQuarloPanel* PNSearch;
  QLabel* ImSearch;
  TQuarloEdit* EdSearch;
  TQuarloPanel* PNList;
  TQuarloListView* SeriesView;
  TQuarloLabel* LBHint;
  TQuarloPanel* PNBt;
  TQuarloSpeedButton *SB_Add, *SB_Insert, *SB_Duplicate, *SB_Delete, *SB_Up, *SB_Down, *SB_Work, *SB_Import,
      *SB_ImportCol, *SB_Export;

  bool DoRefresh = true;
  TCollectionOptions CollectionOptions;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  bool CapacityReached();
  void ShowNewItem(TG_Quarlo* Item);
  bool ButtonUsable(TCollectionButton B) const;
  void EdSearchChange();
  void SeriesViewDblClick(QTreeWidgetItem* Item);

  std::array<int, CollectionButtonCount> FButtonTopPositions{};
  std::array<TQuarloSpeedButton*, CollectionButtonCount> FButtons{};
};

// --- new-item dialog ----------------------------------------------------------------------------

class TFRMDLG_NewCollectionItem : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TFRMDLG_NewCollectionItem(QWidget* AOwner = nullptr);
  ~TFRMDLG_NewCollectionItem() override;

  // Fills the list with the collection's samples (once); the first is selected.
  void Prepare();
  // OK: needs a selected item; takes the class (or, in instance mode, the sample).
  void OKClick();

  TQuarloLabel* LBCaption;
  TQuarloListView* LVClasses;
  TQuarloOkCancelPanel* OkCancelPanel;

  TG_Quarlo* TheCollection = nullptr;
  TG_QuarloClass ResultClass = nullptr;
  bool ReturnInstance = false;
  TQuarloPtr<TG_Quarlo> ResultInstance;

 protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  std::vector<TQuarloPtr<TG_Quarlo>> FSamples;
  bool FPrepared = false;
};

// --- collection dialog ---------------------------------------------------------------------------

class TGRF_ManCollection : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TGRF_ManCollection(QWidget* AOwner = nullptr);
  ~TGRF_ManCollection() override;
  // Gives the frame the copy and builds it (once).
  void Prepare();

  TQuarloPanel* PNFrame;
  TQuarloOkCancelPanel* OkCancelPanel;
  TG_Quarlo* TheCollection = nullptr;  // the copy, owned by the caller
  TGFRM_Collection* CollectionFrame;

 protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  // The dialog sees every key before the widget that has the focus.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // Clears the list selection for a character key; true where the key closed the dialog.
  bool PreviewKey(QKeyEvent* Event);
  bool FPrepared = false;
};

// True and the chosen class on OK; the dialog's upper left corner at LeftTop.
bool ExecuteNewCollectionItemDialog(TG_Quarlo* TheCollection, QPoint LeftTop, TG_QuarloClass& ResultClass);
// The chosen sample (owned by the caller); nullptr on cancel.
TQuarloPtr<TG_Quarlo> ExecuteNewCollectionInstanceDialog(TG_Quarlo* TheCollection, QPoint LeftTop);
// Edits a copy of TheCollection; on OK the copy is assigned back and True returned.
bool ExecuteCollectionDialog(TG_Quarlo* TheCollection, QPoint LeftTop, int Width, int Height);
