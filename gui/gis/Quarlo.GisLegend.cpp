#include "gui/gis/Quarlo.GisLegend.h"

#include <QFont>
#include <QHeaderView>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSplitter>
#include <algorithm>

#include "gis/kit/GISKit.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.TreeWidth.h"
#include "ui/QuarloConnect.h"

namespace {
constexpr quint16 QX_ZoomToLayer = 32161;  // "Zoom to layer"
constexpr int kLayerNameRole = Qt::UserRole + 1;
}  // namespace

TQuarlo_GisLegend::TQuarlo_GisLegend(QWidget* AOwner) : QTreeWidget(AOwner) {
  setObjectName(QStringLiteral("GisLegend"));
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setIconSize(QSize(FLegend.ImageWidth(), FLegend.ImageHeight()));
  setSelectionMode(QAbstractItemView::NoSelection);
  header()->setStretchLastSection(true);
}

void TQuarlo_GisLegend::ConnectViewer(TGISViewer* AViewer) {
  FViewer = AViewer;
  Legend_UpdateControl();
}

void TQuarlo_GisLegend::Legend_UpdateControl() {
  clear();
  FLegend.Layers.clear();
  FLegend.ImageList.clear();
  if (!FViewer) return;
  FLegend.RebuildLegend(*FViewer);
  for (const TLegendLayer& layer : std::as_const(FLegend.Layers)) {
    auto* top = new QTreeWidgetItem(this, {layer.DisplayName});
    top->setData(0, kLayerNameRole, layer.LayerName);
    QFont bold = top->font(0);
    bold.setBold(true);
    top->setFont(0, bold);
    top->setCheckState(0, layer.Active ? Qt::Checked : Qt::Unchecked);
    const auto pictureOf = [this](const TLegendItem& AItem) {
      const bool picture = AItem.ImageIndex >= 0 && AItem.ImageIndex < FLegend.ImageList.size();
      return picture ? QIcon(QPixmap::fromImage(FLegend.ImageList[AItem.ImageIndex])) : QIcon();
    };
    // A layer drawn one way without a legend text shows that sample on its own row (no
    // nameless row under it); other items without a text take the layer's name.
    if (layer.LegendItems.size() == 1 && layer.LegendItems.first().Caption.isEmpty()) {
      top->setIcon(0, pictureOf(layer.LegendItems.first()));
    } else {
      for (const TLegendItem& item : layer.LegendItems) {
        const QIcon picture = pictureOf(item);
        if (picture.isNull() && item.Caption.isEmpty()) continue;  // nothing to show: no empty row
        auto* row = new QTreeWidgetItem(top, {item.Caption.isEmpty() ? layer.DisplayName : item.Caption});
        row->setIcon(0, picture);
      }
    }
    top->setExpanded(layer.LayerExpanded);
  }
  FitToEntries();
}

void TQuarlo_GisLegend::FitToEntries() {
  // Beside the map in a splitter, the legend takes the room its entries need, up to half.
  auto* split = qobject_cast<QSplitter*>(parentWidget());
  if (!split || split->count() < 2 || split->indexOf(this) != 0) return;
  QList<int> sizes = split->sizes();
  const int total = sizes[0] + sizes[1];
  const int needed = std::min(TreeLabelsWidth(this, true), total / 2);
  if (total <= 0 || needed <= sizes[0]) return;
  split->setSizes({needed, total - needed});
}

QString TQuarlo_GisLegend::LayerNameOf(const QTreeWidgetItem* AItem) {
  while (AItem && AItem->parent()) AItem = AItem->parent();
  return AItem ? AItem->data(0, kLayerNameRole).toString() : QString();
}

bool TQuarlo_GisLegend::ShowLayerMenu(const QPoint& AViewportPos) {
  const QString name = LayerNameOf(itemAt(AViewportPos));
  if (name.isEmpty()) return false;
  delete FMenu;
  FMenu = new QMenu(this);
  FMenu->setObjectName(QStringLiteral("GisLegendLayerMenu"));
  FMenu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* zoom = FMenu->addAction(ResStr(QX_ZoomToLayer));
  zoom->setObjectName(QStringLiteral("ZoomToLayer"));
  // The menu goes when it closes: the call runs after the menu has gone.
  QuarloConnect(zoom, &QAction::triggered, this, [this, name] {
    if (OnZoomToLayer) OnZoomToLayer(name);
  });
  FMenu->popup(viewport()->mapToGlobal(AViewportPos));
  return true;
}

void TQuarlo_GisLegend::contextMenuEvent(QContextMenuEvent* Event) {
  // The event of a mouse button comes from the viewport, in its coordinates.
  const QPoint at = Event->reason() == QContextMenuEvent::Mouse
                        ? Event->pos()
                        : (currentItem() ? visualItemRect(currentItem()).center() : QPoint(-1, -1));
  if (ShowLayerMenu(at)) Event->accept();
  else QTreeWidget::contextMenuEvent(Event);
}
