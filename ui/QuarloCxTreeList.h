#pragma once
// The system's standard multi-column list and tree control: a plain list box, a check list
// box, a two-column name/descriptor list, or a tree built from a generic persistent tree.
// Persistent objects fill it through its list-view handler. It keeps no settings; only the
// set of expanded nodes can be taken out and put back across a rebuild.

#include <QHash>
#include <QList>
#include <memory>

#include "objectmodel/TG_OBJ.h"
#include "ui/Quarlo.TreeViews.h"

class TGClass_QuarloTree;
class TGClass_QuarloTreeNode;

enum TQuarloTreeBuildOption : quint8 {
  qtbo_SimpleText = 0,
  qtbo_NameDescriptor = 1,
  qtbo_CASNumber = 2,
  qtbo_DescFirstDelimiter = 3,
  qtbo_DescTab = 4,
  qtbo_Unit = 5,
  qtbo_CheckGroup = 6,
};

class TQuarloTreeBuildOptions {
 public:
  constexpr TQuarloTreeBuildOptions() = default;
  constexpr TQuarloTreeBuildOptions(std::initializer_list<TQuarloTreeBuildOption> options) {
    for (TQuarloTreeBuildOption o : options) FBits = quint8(FBits | (1u << o));
  }
  constexpr bool Contains(TQuarloTreeBuildOption o) const { return FBits & (1u << o); }
  constexpr quint8 Bits() const { return FBits; }

 private:
  quint8 FBits = 0;
};

enum TQuarloColumnSortOrder : quint8 { csoNone, csoAscending, csoDescending };


class QPainter;

class TQuarloCxTreeList : public TQuarloItemView {
  Q_OBJECT
 public:
  explicit TQuarloCxTreeList(QWidget* Parent = nullptr);
  ~TQuarloCxTreeList() override;

  TGE_DevExListViewHandler* ListViewHandler() const { return FListViewHandler.get(); }

  // Placed client-aligned in AParent with these margins.
  void AlignMargins(QWidget* AParent, int Left, int Top, int Right, int Bottom);
  // Read-only viewing: no editing, no column moving.
  void SimpleView();
  QTreeWidgetItem* CreateItem() const override;
  // For custom-drawn cells: image ImageIndex of the shared property image list, enabled, at
  // (left + 4, top + 2) of VisibleRect; nothing without the list or for an index outside it.
  static void DrawPropertyImage(QPainter& ACanvas, const QRect& VisibleRect, qint32 ImageIndex);
  void SetFrameEditMode(bool EditMode) { setEnabled(EditMode); }

  // Columns (each returns the new column's index). A width of -1 keeps the default.
  int AddColumn(const QString& ColumnCaption, int ColumnWidth = -1);
  int AddColumn(quint16 ColumnCaption, int ColumnWidth = -1);
  int AddColumn(quint16 ColumnCaption, int ColumnWidth, TQuarloColumnSortOrder ColumnSortType);
  // A column whose cell value i shows image Images[i] (SetImageCellValue).
  int AddImageColumn(const QString& ColumnCaption, int ColumnWidth, const QList<qint32>& Images);
  int AddImageColumn(quint16 ColumnCaption, int ColumnWidth, const QList<qint32>& Images);
  void SetImageCellValue(QTreeWidgetItem* Node, int Column, int Value);
  int ImageCellValue(const QTreeWidgetItem* Node, int Column) const;
  // An index outside the columns changes nothing.
  void ChangeColumnName(int ColumnIndex, const QString& ColumnCaption);
  void ChangeColumnName(int ColumnIndex, quint16 ColumnCaption);
  // Exact and case-sensitive; -1 when none.
  int IndexOfColumnName(const QString& AColumnCaption) const;

  // Prepared forms.
  int PrepareAsListBox(quint16 ColumnCaption, TQuarloColumnSortOrder ColumnSortType);
  int PrepareAsCheckListBox(quint16 ColumnCaption, TQuarloColumnSortOrder ColumnSortType);
  int PrepareAsDescriptorList(quint16 NameColumnCaption, quint16 DescColumnCaption);
  void SetListBoxColumnCaption(quint16 ColumnCaption) { ChangeColumnName(0, ColumnCaption); }

  // Filling.
  void AddListBoxItems(TG_Quarlo* CollectionClass);
  QTreeWidgetItem* AddListBoxItem(TG_Quarlo* CollectionItem);
  QTreeWidgetItem* AddListBoxText(const QString& Value);
  QTreeWidgetItem* AddItem();
  QTreeWidgetItem* AddChildQuarloClass(QTreeWidgetItem* Parent, TG_Quarlo* QuarloClass, const QList<int>& Properties);
  QTreeWidgetItem* AddCheckItem(QTreeWidgetItem* AParent, quint16 ACaption, qint32 AImageIndex, bool AChecked);
  void BuildFromQuarloClass(TG_Quarlo* AQuarloClass);
  void BuildFromQuarloTree(TGClass_QuarloTree* QuarloTree, TQuarloTreeBuildOptions Options);
  QTreeWidgetItem* AddQuarloTreeNode(TGClass_QuarloTreeNode* QuarloTreeNode, QTreeWidgetItem* ParentNode,
                                     TQuarloTreeBuildOptions Options);
  QTreeWidgetItem* AddQuarloTreeNodeClass(TGClass_QuarloTreeNode* QuarloTreeNode, QTreeWidgetItem* ParentNode,
                                          TQuarloTreeBuildOptions Options);

  // Queries.
  QTreeWidgetItem* Selected() const;  // exactly one node selected, else nullptr
  QString SelectedDescriptor() const;
  bool NodeIsObjectClass(QTreeWidgetItem* Node, TG_QuarloClass AObjectClass) const;
  TG_Quarlo* NodeObjectClass(QTreeWidgetItem* Node, TG_QuarloClass AObjectClass) const;
  TG_Quarlo* SelectedObjectClass(TG_QuarloClass AObjectClass) const;
  QTreeWidgetItem* FindNode(const QString& SearchText, int Column, TStringSearchType SearchType) const;
  bool HasCheckedLeaf() const;
  int CheckedCount() const;
  QPoint PopupPos(int Column) const;

  // Check boxes and enabled state of nodes.
  bool IsChecked(const QTreeWidgetItem* Node) const;
  void SetChecked(QTreeWidgetItem* Node, bool Value);
  // A node's own enabled state (a disabled parent also greys its children on screen).
  bool NodeEnabled(const QTreeWidgetItem* Node) const;
  void SetNodeEnabled(QTreeWidgetItem* Node, bool Value);
  // The children of Node (nullptr: the top-level nodes) show check boxes.
  void SetCheckGroup(QTreeWidgetItem* Node, bool Value);
  bool IsCheckGroup(const QTreeWidgetItem* Node) const;
  // At least one visible child, or the has-children mark.
  bool ReportsChildren(const QTreeWidgetItem* Node) const;

  // Expansion and filtering.
  void GetExpandedNodes(QStringList& AList) const;
  void SetExpandedNodes(const QStringList& ANodeList);
  void SetVisibleNodes(const QString& ASearchString, int AClassType, const QList<int>& AColumnIndex);
  void RemoveUselessParents();

 private:
  std::unique_ptr<TGE_DevExListViewHandler> FListViewHandler;
  bool FRootCheckGroup = false;
  // Set by SimpleView: the nodes sort without regard to case, in the user's locale.
  bool FCaseInsensitive = false;
  QHash<int, QList<qint32>> FImageColumns;
  friend class TQuarloCxTreeListNode;
  void PrepareNewChild(QTreeWidgetItem* Parent, QTreeWidgetItem* Child);
  void ApplySort(int Column, TQuarloColumnSortOrder Order);
};
