#pragma once
// The legend of the map window: one row per layer of the viewer (in the viewer's order, a
// layer hidden from legends left out) with its items under it, each with the sample picture
// the map's dynamic legend draws for it. The map refreshes it whenever its layers or groups
// change (IEGISMapLegend).
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "gis/map/TG_EGIS_Map.h"

class TGISViewer;

class TQuarlo_GisLegend : public QTreeWidget, public IEGISMapLegend {
  Q_OBJECT
 public:
  explicit TQuarlo_GisLegend(QWidget* AOwner = nullptr);
  // The viewer whose layers the legend shows (not owned); nullptr empties it.
  void ConnectViewer(TGISViewer* AViewer);
  // The legend as built last (its layers, items and pictures).
  const TQuarloEGISLegend& Legend() const { return FLegend; }

  // IEGISMapLegend
  void Legend_UpdateControl() override;
  // In a splitter beside the map: its pane widened so that the open entries show whole
  // (at most half of the splitter).
  void FitToEntries();
  // The menu of a layer's row (its right button or the menu key): "Zoom to layer" hands the
  // viewer layer's name to OnZoomToLayer. Shown without waiting (popup); nullptr while none
  // is open.
  std::function<void(const QString& ALayerName)> OnZoomToLayer;
  QMenu* LayerMenu() const { return FMenu; }
  // The viewer layer's name of a row of a layer (or of one of its items); empty elsewhere.
  static QString LayerNameOf(const QTreeWidgetItem* AItem);
  // Shows the layer menu of the row at a point of the viewport; false off a layer's row.
  bool ShowLayerMenu(const QPoint& AViewportPos);

  // Shown unless the map hid it (while it reloads a layer); the window's own visibility
  // follows.
  bool LegendVisible() const override { return FLegendVisible; }
  void SetLegendVisible(bool Value) override {
    FLegendVisible = Value;
    setVisible(Value);
  }

 private:
  void contextMenuEvent(QContextMenuEvent* Event) override;
  TGISViewer* FViewer = nullptr;
  QPointer<QMenu> FMenu;
  TQuarloEGISLegend FLegend;
  bool FLegendVisible = true;
};
