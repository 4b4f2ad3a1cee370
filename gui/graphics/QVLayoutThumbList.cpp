/*
 * Lists layouts as thumbnails and keeps each item in step with its layout's load. ShowLayouts
 * hands the new item to the layout, which may call SetCaption and Repaint on it later. Item and
 * layout refer to each other, so the item's destructor breaks the link from the layout's side.
 */
#include "gui/graphics/QVLayoutThumbList.h"

#include <QIcon>
#include <QPixmap>

#include "graphics/printing/TG_QVLayouts.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// The thumbnail box of the quick view (graphics/documents/TG_GraphicThumbs.cpp).
constexpr int kThumbWidth = 240;
constexpr int kThumbHeight = 200;
const QString kReady = QStringLiteral("_");
}  // namespace

TQVLayoutThumbItem::TQVLayoutThumbItem(TGClass_QVLayout* ALayout, QListWidget* AList)
    : QListWidgetItem(AList), FLayout(ALayout) {
  setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

TQVLayoutThumbItem::~TQVLayoutThumbItem() {
  // The layout may point to a newer item by now; then this one must leave that link alone.
  if (FLayout && FLayout->QVListItem == this) FLayout->RemoveFromListItem();
}

void TQVLayoutThumbItem::SetCaption(const QString& ACaption) { FCaption = ACaption; }

void TQVLayoutThumbItem::Repaint() {
  if (FCaption != kReady || !FLayout) {
    setText(FCaption);
    setIcon(QIcon());
    return;
  }
  setText(FLayout->GetUserClassName());
  setToolTip(FLayout->LoadException);
  // Without a usable thumbnail the item keeps its name and gets an empty icon; a load error is in
  // the tooltip.
  const QImage* thumb = FLayout->ThumbNeeded();
  setIcon(thumb && !thumb->isNull() ? QIcon(QPixmap::fromImage(*thumb)) : QIcon());
}

TQVLayoutThumbList::TQVLayoutThumbList(QWidget* Parent) : QListWidget(Parent) {
  setObjectName(QStringLiteral("TQVLayoutThumbList"));
  setViewMode(QListView::IconMode);
  setIconSize(QSize(kThumbWidth, kThumbHeight));
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setWordWrap(true);
  setSpacing(6);
}

TQVLayoutThumbList::~TQVLayoutThumbList() { clear(); }

void TQVLayoutThumbList::ShowLayouts(const QList<TGClass_QVLayout*>& ALayouts) {
  // The old items go first, so a layout that is in both sets lets go of its old item before it
  // gets a new one.
  clear();
  for (TGClass_QVLayout* l : ALayouts) {
    if (!l) continue;
    auto* item = new TQVLayoutThumbItem(l, this);
    // 0: the graphic is there (or its load failed); else the layout tells the item.
    if (l->ExecuteGraphicLoader(item) == 0) {
      item->SetCaption(kReady);
    } else {
      item->SetCaption(ResStr(QX_QVPleaseWait));
    }
    item->Repaint();
  }
}

void TQVLayoutThumbList::ShowFolder(TGClass_QVLayoutFolder* AFolder) {
  QList<TGClass_QVLayout*> layouts;
  if (AFolder) {
    bool multi = false, single = false;
    AFolder->FolderObjects()->AddLayoutsToList(layouts, multi, single);
  }
  ShowLayouts(layouts);
}

// Gives nullptr for a row outside the list. The static cast rests on the list holding nothing but
// TQVLayoutThumbItem.
TQVLayoutThumbItem* TQVLayoutThumbList::ThumbItem(int ARow) const { return static_cast<TQVLayoutThumbItem*>(item(ARow)); }
