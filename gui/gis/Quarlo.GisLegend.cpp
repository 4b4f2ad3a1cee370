#include "gui/gis/Quarlo.GisLegend.h"

#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>

#include "gis/kit/GISKit.h"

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
    QFont bold = top->font(0);
    bold.setBold(true);
    top->setFont(0, bold);
    top->setCheckState(0, layer.Active ? Qt::Checked : Qt::Unchecked);
    for (const TLegendItem& item : layer.LegendItems) {
      const bool picture = item.ImageIndex >= 0 && item.ImageIndex < FLegend.ImageList.size();
      if (!picture && item.Caption.isEmpty()) continue;  // nothing to show: no empty row
      auto* row = new QTreeWidgetItem(top, {item.Caption});
      if (picture) row->setIcon(0, QIcon(QPixmap::fromImage(FLegend.ImageList[item.ImageIndex])));
    }
    top->setExpanded(layer.LayerExpanded);
  }
}
