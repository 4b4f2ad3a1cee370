#pragma once
// The compare view: the left result tree of a comparison as a three-column tree list
// (destination, details symbol, source), coloured by compare state, with a state filter,
// the collecting of nodes to synchronise or delete, and two optional strips of tool
// buttons. The view compares nothing itself.

#include <QList>
#include <functional>
#include <memory>

#include "objectmodel/Quarlo.Compare.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloCxTreeList.h"

class TGE_DevExTreeViewHandler;
class TQuarloClassCompareView;

enum TClassCompareDisplay : quint8 { ccmpstd_All, ccmpstd_AllDiffs, ccmpstd_Diffs, ccmpstd_New };

enum TCollectItemType : quint8 { Colit_Selected = 1, Colit_ToolState = 2 };
using TCollectItemTypes = quint8;  // bits of TCollectItemType

using TCompareViewToolClick = std::function<void(QObject* Sender, int ToolButtonTag)>;
using TCompareViewShowDetails = std::function<void(QObject* Sender, TG_Quarlo* QuarloClass)>;

// Whether a node in State shows under the filter.
bool CompareStatePasses(TClassCompareDisplay Display, TClassCompareState State);

// The strip of the two filter buttons and the back button, with a caption.
class TCompareHeader : public TQuarloPanel {
  Q_OBJECT
 public:
  explicit TCompareHeader(QWidget* Parent = nullptr);
  TQuarloSpeedButton* FDiffsButton;
  TQuarloSpeedButton* FAllButton;
  TQuarloSpeedButton* FBackButton;
  TQuarloLabel* FHeaderCaption;
  TCompareViewToolClick FOnToolClick;
};

// The strip of the action buttons, with a caption.
class TCompareTools : public TQuarloPanel {
  Q_OBJECT
 public:
  explicit TCompareTools(QWidget* Parent = nullptr);
  TQuarloSpeedButton* FUpdateSelectedButton;
  TQuarloSpeedButton* FUpdateAllButton;
  TQuarloSpeedButton* FUpdateAssignButton;
  TQuarloSpeedButton* FDeleteSelectedButton;
  TQuarloSpeedButton* FDeleteAllButton;
  TQuarloSpeedButton* FAddDestButton;
  TQuarloSpeedButton* FDeleteDestButton;
  TQuarloLabel* FToolsCaption;
  TCompareViewToolClick FOnToolClick;
};

// The tree list of the view (its index look-up is needed for drawing).
class TCompareTreeList : public TQuarloCxTreeList {
  Q_OBJECT
 public:
  using TQuarloCxTreeList::TQuarloCxTreeList;
  using QTreeWidget::indexFromItem;
  using QTreeWidget::itemFromIndex;
};

class TQuarloClassCompareView : public TQuarloPanel {
  Q_OBJECT
 public:
  explicit TQuarloClassCompareView(QWidget* AOwner = nullptr);
  ~TQuarloClassCompareView() override;

  TG_Quarlo* CompareClass() const { return FCompareClass; }
  TCompareTreeList* TreeList() const { return FTreeList; }
  TCompareHeader* CompareHeader() const { return FCompareHeader; }
  TCompareTools* CompareTools() const { return FCompareTools; }

  void InitClassConnection(TG_Quarlo* AQuarloClass);
  void ClearClassConnection();
  void BeginUpdate();
  void EndUpdate();
  void Expand();
  void Collapse();
  void Clear();
  TG_Quarlo* GetSelectedObjectClass(TG_QuarloClass AObjectClass) const;
  // Collects qualifying nodes' objects into ASyncClasses (when given, not owning); True
  // when at least one qualifies.
  bool GetSyncClasses(QList<TG_Quarlo*>* ASyncClasses, TCollectItemTypes ACollectItemTypes,
                      TClassCompareStates AStates) const;
  void CheckDisplayOption();
  TClassCompareDisplay ClassCompareDisplay() const { return FClassCompareDisplay; }
  void SetClassCompareDisplay(TClassCompareDisplay Value);
  void SetToolsVisibility(const QList<int>& ATools);
  bool ToolEnabled(int AToolTag) const;
  void SetToolHint(int AToolTag, const QString& AToolHint);
  QString GetToolHint(int AToolTag) const;
  void SetToolImage(int AToolTag, qint32 APR_Image);
  void SetToolCaption(TClassCompareState ACompareState, const QString& AToolCaption);
  void SetToolStates();
  // Uses the tool with that tag as a click on its button would.
  void UseTool(int AToolTag);
  TQuarloSpeedButton* ToolButton(int AToolTag) const;

  QString LeftCaption() const;
  void SetLeftCaption(const QString& Value);
  QString RightCaption() const;
  void SetRightCaption(const QString& Value);
  bool ShowHeaderPanel() const;
  void SetShowHeaderPanel(bool Value);
  bool ShowToolsPanel() const;
  void SetShowToolsPanel(bool Value);
  QString HeaderCaption() const;
  void SetHeaderCaption(const QString& Value);
  bool SupportsDragDrop() const;
  void SetSupportsDragDrop(bool Value);
  bool DrawSimpleRootNode = false;
  bool VisibleItemsOnly = false;

  std::function<void()> OnSelectionChanged;
  std::function<void()> OnToolStateChanged;
  TCompareViewShowDetails OnShowDetails;
  TCompareViewToolClick OnToolClick;
  TCompareViewToolClick OnExecuteUpdate;

  // The object whose details a click in column 1 (or a double click on a leaf) shows;
  // nullptr when none.
  TG_Quarlo* DetailsObject() const;
  // Drawing of one cell (used by the view's delegate): text, font, colours and image.
  struct TCellLook {
    QString Text;
    QColor TextColor;
    bool Bold = false;
    bool Italic = false;
    QColor Background;
    qint32 Image = -1;
    int Indent = 0;
  };
  TCellLook CellLook(QTreeWidgetItem* Item, int Column) const;
  static QColor StateColor(TClassCompareState State);
  static qint32 DetailsImage(TClassCompareState State);

  // How a node's object stands, for drawing, filtering, collecting and dragging. A plain
  // object: its compare record (own state and its counterpart's), no element. A view of
  // another library's compare tree overrides it for the elements it knows.
  struct TNodeStates {
    TClassCompareState Own = ccmpst_Unknown;
    TClassCompareState Other = ccmpst_Unknown;
    bool Element = false;        // an element of that tree: states of its own, actions
    bool Background = false;     // drawn on BackgroundColor
    QColor BackgroundColor;
  };
  virtual TNodeStates NodeStates(TG_Quarlo* AObject) const;
  // Before an action tool (4 to 8) is carried out: marks the elements for it. The view has
  // none of its own.
  virtual void MarkCompareElements(int /*AToolTag*/) {}
  // The drag from the right column to the left: the press must have been in column 2,
  // exactly one node selected, an element in state 3, 4 or 6, dropped on itself in column 0.
  bool DragAccepted(QTreeWidgetItem* ATarget, int AColumn) const;
  // The drop: tool 8 for the view's root object, 4 for state 3 or 6, 6 for state 4.
  void DropSelected();
  void SetPressedColumn(int AColumn) { FPressedColumn = AColumn; }

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ToolClicked(QObject* Sender);
  void AlignColumns();
  QList<QTreeWidgetItem*> NodesLookedAt() const;
  TG_Quarlo* FCompareClass = nullptr;
  TQuarloPanel* FTreeListPanel;
  TCompareTreeList* FTreeList;
  std::unique_ptr<TGE_DevExTreeViewHandler> FTreeListHandler;
  TCompareHeader* FCompareHeader;
  TCompareTools* FCompareTools;
  TClassCompareDisplay FClassCompareDisplay = ccmpstd_All;
  int FPressedColumn = -1;  // the column of the last mouse press (2: a drag source)
};
