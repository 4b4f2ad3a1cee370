#pragma once
// The quick-view list: one item per layout of the query-view layout tree, each showing the
// layout's thumbnail under its name. A file layout is loaded in the background when its
// item is made (TGClass_QVLayout::ExecuteGraphicLoader); until the load has ended the item
// shows "Please wait", then the layout's end of load sets the item's caption to "_" and
// repaints it, and the list draws the layout's thumbnail and name for it.
//
// The list shows layouts of a tree that outlives it: ShowLayouts with another set, Clear or
// the list's end let the layouts forget their items (a deferred load is dropped).
#include <QList>
#include <QListWidget>

#include "graphics/printing/TG_QVInterfaces.h"

class TGClass_QVLayout;
class TGClass_QVLayoutFolder;

class TQVLayoutThumbItem : public QListWidgetItem, public IQVListItem {
 public:
  TQVLayoutThumbItem(TGClass_QVLayout* ALayout, QListWidget* AList);
  ~TQVLayoutThumbItem() override;
  TGClass_QVLayout* Layout() const { return FLayout; }
  QString Caption() const { return FCaption; }
  // "_": the layout is ready and the list draws it; any other text stands as it is.
  void SetCaption(const QString& ACaption) override;
  void Repaint() override;

 private:
  TGClass_QVLayout* FLayout;
  QString FCaption;
};

class TQVLayoutThumbList : public QListWidget {
  Q_OBJECT
 public:
  explicit TQVLayoutThumbList(QWidget* Parent = nullptr);
  ~TQVLayoutThumbList() override;
  // One item per layout, in order; the layouts that still load get a waiting item.
  void ShowLayouts(const QList<TGClass_QVLayout*>& ALayouts);
  // The direct layouts of the folder.
  void ShowFolder(TGClass_QVLayoutFolder* AFolder);
  TQVLayoutThumbItem* ThumbItem(int ARow) const;
};
