#pragma once
// The system's own controls: every form, frame and dialog places these instead of the plain
// Qt widgets, so that looks and small conveniences are the same everywhere.
//
// The tree and list controls carry model objects in their items through their view
// handlers (ui/Quarlo.TreeViews.h); an item links to its object and never owns it.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <functional>
#include <memory>

#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloConnect.h"

class QLineEdit;
class TStringList;

enum TQuarloPanelStyle : quint8 {
  qps_WithoutBorder,
  qps_Raised,
  qps_Lowered,
  qps_Frame,
  qps_Border,
  qps_StatusBar,
  qps_StatusPanel,
  qps_GroupBox,
  qps_PropertyBox,
  qps_HighlightBorder,
  qps_HighlightPanel,
  qps_Single,
  qps_Component,
  qps_SingleWithoutBottom,
  qps_SingleLight,
};

// Horizontal (and, read as top/centre/bottom, vertical) alignment of a caption.
enum TAlignment : quint8 { taLeftJustify, taRightJustify, taCenter };

enum TQuarloSearchOption : quint8 {
  qso_SearchChildsOnly = 1,
  qso_ClassType = 2,
  qso_ClassData = 4,
  qso_Descriptor = 8,
};
using TQuarloSearchOptions = quint8;  // bits of TQuarloSearchOption

enum TQuarloTraverseTreeOption : quint8 { qtto_TraverseDown = 1, qtto_TraverseUp = 2 };
using TQuarloTraverseTreeOptions = quint8;

// ---------------------------------------------------------------------------------------
// Aligned controls: a control aligned in its parent stands at an edge of what is left of the
// parent's client area, each kind in its turn: the top ones from the top down, the bottom
// ones from the bottom up, then the left and the right ones, and the client ones fill the
// rest; each keeps its margins to its neighbours. Top and bottom controls keep their height,
// left and right ones their width. Among controls of one kind the earlier child comes
// first. The parent places its aligned children again on every resize and whenever one of
// them is shown, hidden or aligned.
enum TQuarloAlign : quint8 { alNone, alTop, alBottom, alLeft, alRight, alClient };
void QuarloAlignWithMargins(QWidget* AControl, TQuarloAlign AAlign, int Left, int Top, int Right, int Bottom);
TQuarloAlign QuarloAlignOf(const QWidget* AControl);
QMargins QuarloAlignMarginsOf(const QWidget* AControl);
// Places the aligned children of AParent now.
void QuarloRealign(QWidget* AParent);

// ---------------------------------------------------------------------------------------

class TQuarloLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TQuarloLabel(QWidget* Parent = nullptr);
  int Tracing() const { return FTracing; }
  void SetTracing(int Value);
  int BottomEnd() const { return y() + height(); }
  int RightEnd() const { return x() + width(); }
  // Caption := message text with a colon; MaxRightEnd := max(MaxRightEnd, RightEnd).
  void CaptionCEnd(quint16 ACaption, int& MaxRightEnd);
  // The rectangle the caption needs within the current width (word wrap when set), with
  // the letter spacing of Tracing; 2 pixels per character more when Tracing is above 0.
  QRect GetRect() const;
  // The look of a label next to a masked edit: font name, size in points and colour.
  void SetMaskEditStyles(const QString& AFontName, int AFontSize, const QColor& AFontColor);
  // Left when Left, else centred when Center, else right (the vertical alignment stays).
  void SetFontClassAlignment(bool Left, bool Center, bool Right);

 private:
  int FTracing = 0;
};

class TQuarloPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TQuarloPanel(QWidget* Parent = nullptr);
  TQuarloPanelStyle PanelStyle() const { return FPanelStyle; }
  void SetPanelStyle(TQuarloPanelStyle Value);
  void ForceColor(const QColor& AColor);
  int BottomEnd() const { return y() + height(); }
  // A picture of the panel's size: its background, then the panel and its children.
  QImage GetImage();
  // Aligned in the parent with these margins (see QuarloAlignWithMargins); the second form
  // also sets the height, the third the colour as well (ForceColor).
  void AlignMargins(TQuarloAlign AAlign, int Left, int Top, int Right, int Bottom);
  void AlignMarginsHeight(TQuarloAlign AAlign, int Left, int Top, int Right, int Bottom, int AHeight);
  void AlignMarginsHeightColor(TQuarloAlign AAlign, int Left, int Top, int Right, int Bottom, int AHeight,
                               const QColor& AColor);
  // The width of the text in the panel's font.
  int TextWidth(const QString& Text) const;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  TQuarloPanelStyle FPanelStyle = qps_WithoutBorder;
};

// A panel with a caption drawn by an inner label, aligned with offsets.
class TQuarloCaptionPanel : public TQuarloPanel {
  Q_OBJECT
 public:
  explicit TQuarloCaptionPanel(QWidget* Parent = nullptr);
  TQuarloLabel* CaptionLabel() const { return FCaptionLabel; }
  QString Caption() const;
  void SetCaption(const QString& Value);
  void SetHAlignment(TAlignment Value);
  void SetVAlignment(TAlignment Value);
  void SetHTextOffset(int Value);
  void SetVTextOffset(int Value);
  void SetWordWrap(bool Value);
  void SetTracing(int Value);
  TAlignment HAlignment() const { return FHAlignment; }
  TAlignment VAlignment() const { return FVAlignment; }
  void AdjustLabel();
  // Only when both alignments are the first value: the panel height fits the caption.
  void AdjustPanelHeight();

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TQuarloLabel* FCaptionLabel;
  TAlignment FHAlignment = taCenter;
  TAlignment FVAlignment = taCenter;
  int FHTextOffset = 0;
  int FVTextOffset = 0;
};

class TQuarloCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit TQuarloCheckBox(QWidget* Parent = nullptr) : QCheckBox(Parent) {}
  void AutoDimension(int ALeft, int ATop, int ATextWidth, const QString& Text);
  int RightEnd() const { return x() + width(); }
};

class TQuarloRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit TQuarloRadioButton(QWidget* Parent = nullptr) : QRadioButton(Parent) {}
};

class TQuarloButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TQuarloButton(QWidget* Parent = nullptr) : QPushButton(Parent) {}
  void SetQuarloImage(qint32 AImageIndex);
  qint32 ImageIndex() const { return FImageIndex; }
  QPoint PopupPos() const;    // bottom-right corner, screen coordinates
  QPoint MessagePos() const;  // middle of the bottom edge, screen coordinates

 private:
  qint32 FImageIndex = -1;
};

// A glyph button: ImageIndex n shows the combined images 2n (enabled) and 2n+1 (disabled).
class TQuarloSpeedButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TQuarloSpeedButton(QWidget* Parent = nullptr);
  void SetImageIndex(qint32 Value);
  qint32 EnabledImageIndex() const { return FEnabledImage; }
  qint32 DisabledImageIndex() const { return FDisabledImage; }
  QPoint PopupPos() const;
  // Position, 24 x 24, image, hint (message number), tag, click handler; a group index
  // other than 0 makes the button one of an exclusive group.
  void QuarloSetup(int ALeft, int ATop, int AGroupIndex, int ATag, quint16 AHint, qint32 AImageIndex,
                   std::function<void()> ClickEvent);
  int Tag() const { return FTag; }
  int GroupIndex() const { return FGroupIndex; }
  // Aligned in the parent with these margins, as the panel.
  void AlignMargins(TQuarloAlign AAlign, int Left, int Top, int Right, int Bottom);

 private:
  qint32 FEnabledImage = -1;
  qint32 FDisabledImage = -1;
  int FTag = 0;
  int FGroupIndex = 0;
};

// The bottom bar with an OK and a Cancel glyph button.
class TQuarloOkCancelPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TQuarloOkCancelPanel(QWidget* Parent = nullptr);
  std::function<void()> OnOkClicked;
  std::function<void()> OnCancelClicked;
  bool OkButtonEnabled() const;
  void SetOkButtonEnabled(bool Value);
  TQuarloSpeedButton* OkButton() const { return FBtn_OK; }
  TQuarloSpeedButton* CancelButton() const { return FBtn_Cancel; }

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TQuarloSpeedButton* FBtn_OK;
  TQuarloSpeedButton* FBtn_Cancel;
};

class TQuarloScrollBox : public QScrollArea {
  Q_OBJECT
 public:
  explicit TQuarloScrollBox(QWidget* Parent = nullptr);
  // The widget that holds the scrolled controls.
  QWidget* Content() const { return widget(); }
};

class TQuarloPopupMenu : public QMenu {
  Q_OBJECT
 public:
  explicit TQuarloPopupMenu(QWidget* Parent = nullptr) : QMenu(Parent) {}
  // A new item named "M" + ATag, under AParentItem (a sub-menu) or at the top level.
  QAction* AddPopupItem(const QString& ACaption, bool AChecked, bool AEnabled, std::function<void()> AOnClickEvent,
                        int ATag, qint32 AImageIndex, QMenu* AParentItem = nullptr);
  QAction* AddSeparatorLine();
  bool HasCheckedItems() const;
  void EnabledStatePopupItem(int ATag, bool AEnabled);
};

QAction* AddNamedMenuItem(QMenu* Menu, const QString& AName, const QString& ACaption, std::function<void()> OnClick);

// ---------------------------------------------------------------------------------------
// Tree view

class TQuarloTreeView : public TQuarloItemView {
  Q_OBJECT
 public:
  explicit TQuarloTreeView(QWidget* Parent = nullptr);
  ~TQuarloTreeView() override;

  TGE_ComCtrlTreeViewHandler* TreeViewHandler() const { return FTreeViewHandler.get(); }
  bool AllowUncheckDisabled = false;
  TQuarloTraverseTreeOptions AutoTraverse = qtto_TraverseDown;
  // Fired after a node's state image was toggled by the user or ToggleNodeState.
  std::function<void(TQuarloTreeView* Sender, QTreeWidgetItem* Node)> OnToggleNodeState;
  // Asked before the selection leaves From for To; False keeps the old selection (the
  // change is rolled back). Not asked for changes the handlers make internally.
  std::function<bool(QTreeWidgetItem* From, QTreeWidgetItem* To)> OnChanging;
  // After the selection changed.
  std::function<void(QTreeWidgetItem* Node)> OnChange;
  std::function<void(QTreeWidgetItem* Node)> OnDblClick;
  // A press of the right button (the node under the mouse, nullptr when none).
  std::function<void(QTreeWidgetItem* Node, const QPoint& GlobalPos)> OnRightMouseDown;

  // The selected node (the current node when it is selected), nullptr when none.
  QTreeWidgetItem* SelectedNode() const;

  // State images: 1 checked, 2 unchecked, 3 checked and disabled, 4 unchecked and disabled.
  void ToggleNodeState(QTreeWidgetItem* Node);

  bool NodeIsObjectClass(QTreeWidgetItem* Node, TG_QuarloClass AObjectClass) const;
  TG_Quarlo* NodeObjectClass(QTreeWidgetItem* Node, TG_QuarloClass AObjectClass) const;
  TG_Quarlo* SelectedObjectClass(TG_QuarloClass AObjectClass) const;
  TG_Quarlo* GetParentClassNode(QTreeWidgetItem* Node, TG_QuarloClass AObjectClass) const;
  QString GetFullItemName(QTreeWidgetItem* Node, QChar Separator) const;
  QTreeWidgetItem* FindNodeByCaption(const QString& ACaption, bool CompleteCaption, bool IgnoreCase) const;
  QTreeWidgetItem* FindChildNodeByCaption(QTreeWidgetItem* ParentNode, const QString& ACaption,
                                          bool CompleteCaption) const;
  QTreeWidgetItem* FindSiblingNodeByCaption(QTreeWidgetItem* Node, const QString& ACaption, bool CompleteCaption,
                                            bool IgnoreCurrentNode) const;
  QTreeWidgetItem* SearchNode(TQuarloSearchOptions SearchOptions, QTreeWidgetItem* ParentNode,
                              TG_QuarloClass AObjectClass, const void* AObjectData,
                              const QString& ASearchString) const;
  // Finds the node whose data is AObjectData and selects it.
  QTreeWidgetItem* SearchNodeByData(const void* AObjectData);
  QPoint NodeMethodPosition(QTreeWidgetItem* Node) const;
  QPoint SelectedNodeMethodPosition() const { return NodeMethodPosition(SelectedNode()); }
  // With a leaf selected: "$" + its descriptor + "$" at the caret of the edit.
  void AddSelectedMacroParameter(QLineEdit* EditComponent) const;
  void FullExpand();
  int CheckedCount() const { return GetStateSelectedCount(nullptr); }
  int GetStateSelectedCount(QTreeWidgetItem* AStartNode) const;

 protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void CurrentNodeRemoved() override;

 private:
  std::unique_ptr<TGE_ComCtrlTreeViewHandler> FTreeViewHandler;
  QTreeWidgetItem* FLastCurrent = nullptr;
  bool FRollingBack = false;
  void CurrentChanged(QTreeWidgetItem* Current, QTreeWidgetItem* Previous);
};

// ---------------------------------------------------------------------------------------
// List view (report style: a caption column and sub-item columns)

class TQuarloListView : public TQuarloItemView {
  Q_OBJECT
 public:
  explicit TQuarloListView(QWidget* Parent = nullptr);
  ~TQuarloListView() override;

  TGE_ComCtrlListViewHandler* ListViewHandler() const { return FListViewHandler.get(); }
  int ColumnToSort = 0;
  // Items show check boxes (CheckAllItems, CheckedCount).
  bool Checkboxes() const { return FCheckboxes; }
  void SetCheckboxes(bool Value);

  QTreeWidgetItem* Item(int Index) const { return topLevelItem(Index); }
  int Count() const { return topLevelItemCount(); }
  QTreeWidgetItem* GetFirstSelected() const;
  int GetFirstSelectedIndex() const;
  int GetLastSelectedIndex() const;
  int GetFirstUnSelectedIndex() const;
  int GetItemsDownIndex() const;
  // -1 when no item is at the viewport point; the index, plus 1 for the last item.
  int GetDragDropDestinationIndex(int X, int Y) const;
  void UnSelectAll();
  QTreeWidgetItem* FindItemByCaption(const QString& ACaption, bool IgnoreCase) const;
  QTreeWidgetItem* SelectItemByCaption(const QString& ACaption);
  QTreeWidgetItem* AddDescItem(const QString& AName, const QString& ADescriptor, void* AData);
  void AddDescItems(const TStringList& List);
  QTreeWidgetItem* FindItemByDesc(const QString& ADesc) const;
  QString GetItemDescByCaption(const QString& ACaption, bool IgnoreCase) const;
  void TrySelectItemByDesc(const QString& ADesc);
  QString SelectedDesc() const;
  bool SelectedDesc(QString& ADesc) const;
  QString SelectedName() const;
  QTreeWidgetItem* AddSimpleItem(const QString& ACaption);
  QTreeWidgetItem* AddObject(const QString& ACaption, TG_Object* AObject);
  QTreeWidgetItem* FindItemByData(const void* Data, bool SelectItem, bool ScrollToItem);
  bool ItemIsObjectClass(QTreeWidgetItem* Item, TG_QuarloClass AObjectClass) const;
  TG_Quarlo* ItemObjectClass(QTreeWidgetItem* Item, TG_QuarloClass AObjectClass) const;
  TG_Quarlo* SelectedObjectClass(TG_QuarloClass AObjectClass) const;
  void CheckAllItems();
  int CheckedCount() const;
  // Sorts by CompareNameID on Column.
  void ExecuteCompareID(int Column);
  // Column 0: captions, case-sensitive; column n > 0: sub-item n - 1 as an integer (no
  // integer: 0), ascending. Negative, zero or positive.
  int CompareNameID(const QTreeWidgetItem* Item1, const QTreeWidgetItem* Item2) const;

 private:
  std::unique_ptr<TGE_ComCtrlListViewHandler> FListViewHandler;
  bool FCheckboxes = false;
};

// A choice list of a selection dialog: one selection, no header, no sorting, no editing,
// with ColumnCount columns, the first AFirstWidth pixels wide.
TQuarloListView* MakeChoiceListView(QWidget* AParent, int AColumnCount, int AFirstWidth);
class QHBoxLayout;
// The right-aligned row of a selection dialog's OK (default, disabled until a choice) and
// Cancel buttons, named "ButtonOk" and "ButtonCancel".
QHBoxLayout* MakeOkCancelRow(QWidget* AParent, TQuarloButton*& AOk, TQuarloButton*& ACancel);
