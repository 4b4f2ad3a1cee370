#pragma once
// The property frame of the shape-file export: the hint of the mode, a preview of the layer
// the method builds in a GIS viewer and its attribute table. The layer is built once, when
// the frame is first set up; the run is allowed only when there is a layer.
#include <QAbstractTableModel>
#include <QPointer>
#include <memory>

#include "gis/kit/GISKit.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QTabWidget;
class QTableView;
class TGClass_PublicationMethodExportSHP;
class TQuarlo_GisViewerWnd;

// The attribute table of a vector layer: five system columns (GIS_UID, GIS_SELECTED,
// GIS_HIDDEN, GIS_AREA, GIS_LENGTH), then the layer's fields, one row per shape whose extent
// meets the extent it was opened for.
class TGISLayerDataSet : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int SystemColumns = 5;
  using QAbstractTableModel::QAbstractTableModel;
  void Open(const std::shared_ptr<TGISLayer>& ALayer, const TGIS_Extent& AExtent);
  void Close();
  bool Active() const { return FLayer != nullptr; }
  int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;

 private:
  std::shared_ptr<TGISLayer> FLayer;
  QList<qsizetype> FRows;
  const TGISLayerVector* Vector() const { return static_cast<const TGISLayerVector*>(FLayer.get()); }
};

class TGFRM_PublicationMethodExportSHP : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationMethodExportSHP(QWidget* AOwner);
  ~TGFRM_PublicationMethodExportSHP() override;
  void SetupEdits() override;
  // The help's picture of the top panel ("TopPanel"): the hint of the export of points.
  void SetHelpCtrlClassMode(bool AMode) override;

  TQuarloPanel* TopPanel;
  TQuarloLabel* LBHint;
  TQuarloPanel* PanelMain;
  TQuarloLabel* LB_ProcessPreview;
  QTabWidget* PageControl;
  QWidget* Tab_Preview;
  QWidget* Tab_Data;
  QTableView* DBGrid1;
  TGISLayerDataSet* DataSource1;
  TQuarlo_GisViewerWnd* GISWindow;
  TGISViewer* GIS() const { return FGIS.get(); }
  bool FirstUpdate() const { return FFirstUpdate; }

  // The first idle moment after creation: the whole map redrawn, zoomed to its full extent
  // and then to 0.95 of it; later calls do nothing.
  void ApplicationEvents1Idle();

 private:
  TGClass_PublicationMethodExportSHP* Method() const;
  void BuildPreview();
  std::unique_ptr<TGISViewer> FGIS;
  bool FFirstUpdate = true;
};

void RegisterShapeExportFrames(TQuarloFrameClasses& Registry);
