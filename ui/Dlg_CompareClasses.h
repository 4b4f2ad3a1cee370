/*
 * Declares the two compare dialogs and the functions that set them up and run them modally. The
 * dialogs borrow the compared objects through plain pointers and own their result trees, example
 * objects and frame handlers. Whoever uses the classes directly fills the public fields first and
 * then calls FormShow, which reads them. The pair dialog reports only accept or reject, and the
 * tree dialog turns an accept into the same run that its own buttons start.
 */
#pragma once
// The compare dialog (two objects of one kind side by side, filtered, with synchronising and
// deleting of nodes; Cancel after any such action gives the destination back its state from
// before the dialog) and the property dialog of one compared pair.

#include <QPoint>
#include <QStringList>
#include <memory>

#include "objectmodel/Quarlo.Compare.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.CompareViews.h"

class QListWidget;
class TQuarloButton;
class TQuarloCaptionPanel;
class TQuarloFrameHandler;
class TQuarloLabel;
class TQuarloListView;
class TQuarloPanel;
class TQuarloSpeedButton;
class TQuarloTransparentPanel;

class TDlg_CompareClasses : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_CompareClasses(QWidget* AOwner = nullptr);
  ~TDlg_CompareClasses() override;

  // Stores the flag without touching the buttons, so set it before FormShow or call
  // UpdateActionButtons afterwards.
  void SetReadOnly(bool AValue) { FIsReadOnly = AValue; }
  void SetHelpCtrlClassMode(bool) override;
  // F1 and the Help button ask for the topic HelpClassID.
  void CallHelp() override;
  // Compares, shows the result and applies the filter (run once before showing).
  void FormShow();
  void BTDiffOptionsClick();
  void SyncSelected();
  void SyncAll();
  void DeleteSelected();
  void DeleteAll();
  // Synchronises the given left result nodes and rebuilds their part of the tree.
  void Run(const QList<TG_Quarlo*>& Nodes);
  void UpdateActionButtons();

  // Left is the destination that gets changed, right the source. Both are borrowed and must
  // outlive the dialog; in help mode they can point to FHelpLeft and FHelpRight.
  TG_Quarlo* LeftClass = nullptr;
  TG_Quarlo* RightClass = nullptr;
  // The view shows nodes of LeftResult, so it must be disconnected before this tree is reset.
  TQuarloPtr<TGClass_QuarloCompareResult> LeftResult;
  TQuarloPtr<TGClass_QuarloCompareResult> RightResult;
  // Raised by the first Run that has nodes and not lowered again.
  bool UserAction = false;
  int HelpClassID = -1;

  // The control pointers have no initial value here; the constructor sets them, and Qt's parent
  // widgets own the controls.
  TQuarloLabel* LBMainTitle;
  TQuarloLabel* LBHintTitle;
  TQuarloLabel* LBOptions;
  TQuarloSpeedButton* BTView_All;
  TQuarloSpeedButton* BTView_AllDiffs;
  TQuarloSpeedButton* BTView_Diffs;
  TQuarloSpeedButton* BTView_New;
  TQuarloLabel* LBDetails;
  TQuarloLabel* LBActions;
  TQuarloSpeedButton* BT_SyncSelected;
  TQuarloSpeedButton* BT_SyncAll;
  TQuarloSpeedButton* BT_DeleteSelected;
  TQuarloSpeedButton* BT_DeleteAll;
  TQuarloSpeedButton* BT_Expand;
  TQuarloSpeedButton* BT_Collapse;
  TQuarloPanel* PNView;
  TQuarloClassCompareView* CompareView;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;

 private:
  void ShowDetails(TG_Quarlo* Node);
  void DeleteNodes(TCollectItemTypes Types);
  bool FIsReadOnly = false;
  bool FIsHelp = false;
  bool FShown = false;
  TQuarloPtr<TG_Quarlo> FHelpLeft, FHelpRight;
};

enum TComparePropertiesDlgOption : quint8 { CmpPropDlg_AllowSynchronize = 1 };
using TComparePropertiesDlgOptions = quint8;  // bits of TComparePropertiesDlgOption

enum TPanelViewType : quint8 { pwt_Prop, pwt_Coll, pwt_Empty };

class TDlg_CompareProperties : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_CompareProperties(QWidget* AOwner = nullptr);
  ~TDlg_CompareProperties() override;

  void FormShow();
  void BT_ActionClick();

  std::unique_ptr<TQuarloFrameHandler> LeftFrameHandler;
  std::unique_ptr<TQuarloFrameHandler> RightFrameHandler;
  QStringList DifferentProperties;
  TComparePropertiesDlgOptions DlgOptions = 0;
  // The left node is required by FormShow; the right one may be null.
  TG_Quarlo* LeftCompareWork = nullptr;
  TG_Quarlo* RightCompareWork = nullptr;
  QString ClassDescription;
  QPoint UICenter;
  // Records what each side shows: property frame, item list or the caption for a missing object.
  TPanelViewType FPanelViewTypeLeft = pwt_Prop;
  TPanelViewType FPanelViewTypeRight = pwt_Prop;

  TQuarloPanel* TopPanel;
  TQuarloLabel* LBComment;
  TQuarloLabel* LBDest;
  TQuarloLabel* LBSource;
  TQuarloPanel* PNProperties;
  TQuarloPanel* PNLeft;
  TQuarloPanel* PNRight;
  TQuarloPanel* PNLeftProps;
  TQuarloPanel* PNRightProps;
  TQuarloCaptionPanel* PNLeftEmpty;
  TQuarloCaptionPanel* PNRightEmpty;
  TQuarloListView* LeftCollView;
  TQuarloListView* RightCollView;
  TQuarloTransparentPanel* TransparentPanel;
  TQuarloSpeedButton* BT_Action;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  // Returning true tells Qt that the focus change is done, so Tab moves nothing. Child widgets
  // pass the request up to their window, so this holds inside the frames too.
  bool focusNextPrevChild(bool) override { return true; }
  void resizeEvent(QResizeEvent* Event) override;
};

bool ExecuteCompareClasses(TG_Quarlo* LeftClass, TG_Quarlo* RightClass, const QString& Caption,
                           const QString& MainTitle, const QString& HintTitle, const QString& LeftCaption,
                           const QString& RightCaption, int HelpClassID, TClassCompareDisplay DisplayMode,
                           bool ReadOnly);
// A true result means the change was confirmed but not yet made; the caller has to make it.
bool ExecuteCompareProperties(TG_Quarlo* LeftCompareWork, TG_Quarlo* RightCompareWork,
                              const QString& ClassDescription, TComparePropertiesDlgOptions DlgOptions);
