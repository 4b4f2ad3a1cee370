/*
 * Shows what a shape-file export will contain before it runs, as a map and as an attribute table.
 * SetupEdits hangs in the run's events and calls BuildPreview, which lets the method build its
 * layer into the frame's own viewer FGIS and opens the same layer in TGISLayerDataSet.
 * ApplicationEvents1Idle zooms the map once, as soon as the viewer has items and the event loop is
 * idle. The viewer belongs to the frame, but the window and the method's map also point to it, so
 * the destructor detaches both before FGIS is destroyed.
 */
#include "gui/exchange/FRM_PublicationMethodExportSHP.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "base/Quarlo.Dialogs.h"
#include "exchange/publication/TG_SHPExport.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
constexpr quint16 QX_CreatePreview = 10086;
constexpr quint16 QX_Preview = 7976;
constexpr quint16 QX_AttributeTable = 5058;
constexpr quint16 QX_HintPoints = 5755;
constexpr quint16 QX_HintLines = 8457;
constexpr quint16 QX_Note = 3189;
// Half the width of the extent that takes in every shape. From -8.5e307 to 8.5e307 is 1.7e308,
// which still fits in a double (largest about 1.8e308), so the width of the extent stays finite.
constexpr double kWholeExtent = 8.5e307;

// The comparisons include the borders: 0..10 and 10..20 meet on an axis because they share 10.
// Both axes must overlap.
bool Meets(const TGIS_Extent& A, const TGIS_Extent& B) {
  return A.XMin <= B.XMax && B.XMin <= A.XMax && A.YMin <= B.YMax && B.YMin <= A.YMax;
}

// Adds the distances between neighbouring points: (0,0), (3,4), (3,10) gives 5 + 6 = 11. With
// fewer than two points the loop does not run and the length is 0.
double PartLength(const QVector<QPointF>& APart) {
  double length = 0;
  for (qsizetype i = 1; i < APart.size(); ++i) length += std::hypot(APart[i].x() - APart[i - 1].x(), APart[i].y() - APart[i - 1].y());
  return length;
}

// The shoelace formula: the cross products of neighbouring points add up to twice the signed area.
// For (0,0), (4,0), (4,3) they are 0, 12 and 0, so the area is 6.
double PartArea(const QVector<QPointF>& APart) {
  double twice = 0;
  for (qsizetype i = 0; i < APart.size(); ++i) {
    const QPointF& a = APart[i];
    // The modulo joins the last point to the first. A ring that already repeats its first point
    // gives the same area, because the cross product of a point with itself is 0. An empty part
    // never gets here, so there is no modulo by zero.
    const QPointF& b = APart[(i + 1) % APart.size()];
    twice += a.x() * b.y() - b.x() * a.y();
  }
  // The sign tells only the direction in which the ring runs, so it is dropped.
  return std::abs(twice) / 2;
}
}  // namespace

// --- the attribute table ------------------------------------------------------------------

void TGISLayerDataSet::Open(const std::shared_ptr<TGISLayer>& ALayer, const TGIS_Extent& AExtent) {
  beginResetModel();
  // Vector() casts without a check, so a layer that is null or not a vector layer must never be
  // kept here. For such a layer the model is left empty, with no rows and no columns.
  FLayer = ALayer && ALayer->IsVector() ? ALayer : nullptr;
  // The rows are indexes into the layer's Shapes, not copies. They hold only as long as that list
  // keeps its order and length; after a change the layer has to be opened again.
  FRows.clear();
  if (FLayer)
    for (qsizetype i = 0; i < Vector()->Shapes.size(); ++i)
      if (Meets(Vector()->Shapes[i].Extent, AExtent)) FRows << i;
  endResetModel();
}

void TGISLayerDataSet::Close() {
  beginResetModel();
  // Gives up the model's share of the layer. The rows go with it inside the same reset, so a view
  // cannot ask for a row of a layer that is no longer held.
  FLayer.reset();
  FRows.clear();
  endResetModel();
}

// A table has no child rows, so a valid parent gets 0, as Qt expects of a table model.
int TGISLayerDataSet::rowCount(const QModelIndex& AParent) const { return AParent.isValid() ? 0 : int(FRows.size()); }

int TGISLayerDataSet::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() || !FLayer ? 0 : SystemColumns + int(Vector()->Fields.size());
}

QVariant TGISLayerDataSet::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
  if (ARole != Qt::DisplayRole || AOrientation != Qt::Horizontal || !FLayer) return {};
  static const char* const system[SystemColumns] = {"GIS_UID", "GIS_SELECTED", "GIS_HIDDEN", "GIS_AREA", "GIS_LENGTH"};
  if (ASection < SystemColumns) return QString::fromLatin1(system[ASection]);
  // The layer's fields follow the system columns: section 5 is field 0, section 7 is field 2. A
  // section past the last field gets an empty header.
  const qsizetype field = ASection - SystemColumns;
  return field < Vector()->Fields.size() ? QVariant(Vector()->Fields[field].Name) : QVariant();
}

QVariant TGISLayerDataSet::data(const QModelIndex& AIndex, int ARole) const {
  // The row is checked before it is used as an index into FRows, and that entry in turn leads to
  // the shape.
  if (!FLayer || ARole != Qt::DisplayRole || AIndex.row() < 0 || AIndex.row() >= FRows.size()) return {};
  const TGISShape& shape = Vector()->Shapes[FRows[AIndex.row()]];
  switch (AIndex.column()) {
    case 0:
      return shape.Uid;
    case 1:
      return shape.IsSelected;
    case 2:
      return shape.IsHidden;
    // Computed from the points at each request. Shapes other than polygons show 0.
    case 3: {
      double area = 0;
      if (shape.ShapeType == TGISShapeType::Polygon)
        for (const auto& part : shape.Parts) area += PartArea(part);
      return area;
    }
    // Lines and polygons get the sum over their parts; points show 0.
    case 4: {
      double length = 0;
      if (shape.ShapeType == TGISShapeType::Arc || shape.ShapeType == TGISShapeType::Polygon)
        for (const auto& part : shape.Parts) length += PartLength(part);
      return length;
    }
    default: {
      const qsizetype field = AIndex.column() - SystemColumns;
      // A shape may carry fewer values than the layer has fields; the missing ones show as empty
      // cells.
      if (field >= shape.Values.size()) return QVariant();
      const QVariant& value = shape.Values[field];
      // Numbers in full (coordinates need more than six digits).
      if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
      return value;
    }
  }
}

// --- the frame ----------------------------------------------------------------------------

TGFRM_PublicationMethodExportSHP::TGFRM_PublicationMethodExportSHP(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  setMinimumSize(520, 420);
  auto* frameLayout = new QVBoxLayout(this);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  frameLayout->setSpacing(0);
  TopPanel = new TQuarloPanel(this);
  TopPanel->setObjectName(QStringLiteral("TopPanel"));
  TopPanel->setFixedHeight(41);
  auto* topLayout = new QVBoxLayout(TopPanel);
  topLayout->setContentsMargins(8, 4, 8, 4);
  LBHint = new TQuarloLabel(TopPanel);
  LBHint->setObjectName(QStringLiteral("LBHint"));
  LBHint->setWordWrap(true);
  topLayout->addWidget(LBHint);
  frameLayout->addWidget(TopPanel);

  PanelMain = new TQuarloPanel(this);
  PanelMain->setObjectName(QStringLiteral("PanelMain"));
  auto* mainLayout = new QVBoxLayout(PanelMain);
  mainLayout->setContentsMargins(4, 4, 4, 4);
  LB_ProcessPreview = new TQuarloLabel(PanelMain);
  LB_ProcessPreview->setObjectName(QStringLiteral("LB_ProcessPreview"));
  LB_ProcessPreview->setText(ResStr(QX_CreatePreview));
  LB_ProcessPreview->setAlignment(Qt::AlignCenter);
  // Takes the place of the pages only while BuildPreview works.
  LB_ProcessPreview->hide();
  mainLayout->addWidget(LB_ProcessPreview);
  PageControl = new QTabWidget(PanelMain);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  Tab_Preview = new QWidget;
  Tab_Preview->setObjectName(QStringLiteral("Tab_Preview"));
  Tab_Data = new QWidget;
  Tab_Data->setObjectName(QStringLiteral("Tab_Data"));
  PageControl->addTab(Tab_Preview, ResStr(QX_Preview));
  PageControl->addTab(Tab_Data, ResStr(QX_AttributeTable));
  PageControl->setCurrentWidget(Tab_Preview);
  mainLayout->addWidget(PageControl);
  frameLayout->addWidget(PanelMain, 1);

  // The viewer fills the preview page, with a single border; its model holds shared layers.
  FGIS = std::make_unique<TGISViewer>();
  auto* previewLayout = new QVBoxLayout(Tab_Preview);
  previewLayout->setContentsMargins(0, 0, 0, 0);
  auto* border = new QFrame(Tab_Preview);
  border->setFrameShape(QFrame::Box);
  border->setLineWidth(1);
  auto* borderLayout = new QVBoxLayout(border);
  borderLayout->setContentsMargins(1, 1, 1, 1);
  GISWindow = new TQuarlo_GisViewerWnd(border);
  GISWindow->setObjectName(QStringLiteral("GIS"));
  // The window gets a plain pointer; FGIS stays the owner.
  GISWindow->SetViewer(FGIS.get());
  borderLayout->addWidget(GISWindow);
  previewLayout->addWidget(border);

  auto* dataLayout = new QVBoxLayout(Tab_Data);
  dataLayout->setContentsMargins(0, 0, 0, 0);
  DBGrid1 = new QTableView(Tab_Data);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DataSource1 = new TGISLayerDataSet(this);
  DBGrid1->setModel(DataSource1);
  DBGrid1->verticalHeader()->hide();
  dataLayout->addWidget(DBGrid1);

  // The first idle moment of the event loop.
  QuarloSingleShot(0, this, [this] { ApplicationEvents1Idle(); });
}

TGFRM_PublicationMethodExportSHP::~TGFRM_PublicationMethodExportSHP() {
  // The members, FGIS among them, are destroyed right after this body, but the child widgets live
  // until the QWidget destructor runs. The table and the window therefore have to let go of the
  // layer, the map and the viewer here.
  DataSource1->Close();
  GISWindow->SetMap(nullptr);
  GISWindow->SetViewer(nullptr);
  if (TGClass_PublicationMethodExportSHP* m = Method()) {
    m->OnBeforeExecute = nullptr;
    m->OnAfterExecute = nullptr;
    // The method's map stays bound to this viewer no longer.
    if (m->QuarloMap && m->QuarloMap->GISView() == FGIS.get()) m->QuarloMap->SetGISView(nullptr);
  }
}

// Needs no method: the picture gets the text for points whatever would be exported. Switching the
// mode off restores nothing here.
void TGFRM_PublicationMethodExportSHP::SetHelpCtrlClassMode(bool AMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(AMode);
  if (!AMode) return;
  LBHint->setText(ResStr(QX_HintPoints));
  // Never shown: the frame takes its least size and lays its panels out for the picture.
  resize(minimumSize());
  layout()->activate();
}

TGClass_PublicationMethodExportSHP* TGFRM_PublicationMethodExportSHP::Method() const {
  return QuarloDynCast<TGClass_PublicationMethodExportSHP>(FPropQuarlo);
}

void TGFRM_PublicationMethodExportSHP::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_PublicationMethodExportSHP* m = Method();
  if (!m) return;
  // This handler and the next capture nothing of the frame and work from the sender alone. Without
  // a built layer the run is refused.
  m->OnBeforeExecute = [](TGClass_PublicationMethod* Sender, bool& CanExecute) {
    auto* shp = QuarloDynCast<TGClass_PublicationMethodExportSHP>(Sender);
    CanExecute = shp && shp->ResultLayer && shp->ResultLayer->TatukLayer();
  };
  m->OnAfterExecute = [](TGClass_PublicationMethod* Sender) {
    auto* shp = QuarloDynCast<TGClass_PublicationMethodExportSHP>(Sender);
    // The message appears only after a successful export and never in automation mode, where
    // nobody is there to close the box.
    if (shp && !shp->InAutomationMode() && shp->ExportOK) ShowMessageRes(QX_SHPWritten, QX_Note, mtInformation);
  };
  LBHint->setText(ResStr(m->ProduceMode == prod_Lines ? QX_HintLines : QX_HintPoints));
  BuildPreview();
}

// Expects a method; SetupEdits has checked it. The layer is built only while the viewer is empty,
// so a second set-up keeps the map and just fills the table again.
void TGFRM_PublicationMethodExportSHP::BuildPreview() {
  TGClass_PublicationMethodExportSHP* m = Method();
  PageControl->hide();
  LB_ProcessPreview->show();
  // Swaps the label for the pages again on every way out, also when CreateLayer throws.
  struct TShowPages {
    TGFRM_PublicationMethodExportSHP* F;
    ~TShowPages() {
      F->PageControl->show();
      F->LB_ProcessPreview->hide();
    }
  } pages{this};
  // Lets the label be painted before the layer is built. The idle call queued by the constructor
  // may run here too; it finds no items and returns, which is why another one is queued at the
  // end.
  QCoreApplication::processEvents();
  if (FGIS->Items().isEmpty()) m->CreateLayer(FGIS.get());
  GISWindow->SetMap(m->QuarloMap.get());
  if (m->ResultLayer && m->ResultLayer->TatukLayer()) {
    DataSource1->Open(m->ResultLayer->TatukLayer(), TGIS_Extent{-kWholeExtent, -kWholeExtent, kWholeExtent, kWholeExtent});
    // The columns exist only once the model holds a layer, so they can be hidden only after Open.
    // The user sees just the layer's own fields.
    for (int c = 0; c < TGISLayerDataSet::SystemColumns; ++c) DBGrid1->setColumnHidden(c, true);
  }
  if (FFirstUpdate) QuarloSingleShot(0, this, [this] { ApplicationEvents1Idle(); });
}

void TGFRM_PublicationMethodExportSHP::ApplicationEvents1Idle() {
  // An idle moment before the layer is built (the preview lets the event loop run) waits for
  // the next one.
  if (!FFirstUpdate || FGIS->Items().isEmpty()) return;
  const TGIS_Extent full = FGIS->FullExtent();
  // The viewer must know the window's size before it is given an extent; a window without a size
  // is left out.
  if (GISWindow->width() > 0 && GISWindow->height() > 0) FGIS->SetViewSize(GISWindow->width(), GISWindow->height());
  FGIS->SetVisibleExtent(full);
  // Then 0.95 of that zoom: the extent grown by 1/0.95 about its centre.
  const double cx = (full.XMin + full.XMax) / 2, cy = (full.YMin + full.YMax) / 2;
  // An extent of 0 to 190 has its centre at 95 and half a width of 95. Divided by 0.95 that is
  // 100, so the map shows -5 to 195.
  const double hw = (full.XMax - full.XMin) / 2 / 0.95, hh = (full.YMax - full.YMin) / 2 / 0.95;
  // A single point has neither width nor height, so the extent set above stays. A straight
  // vertical or horizontal line still passes, as one of the two is above 0.
  if (hw > 0 || hh > 0) FGIS->SetVisibleExtent(TGIS_Extent{cx - hw, cy - hh, cx + hw, cy + hh});
  GISWindow->update();
  // Cleared only after the zoom is done, so calls that came too early do not use up the one
  // update.
  FFirstUpdate = false;
}

void RegisterShapeExportFrames(TQuarloFrameClasses& Registry) {
  Registry.Register<TGFRM_PublicationMethodExportSHP>(TGClass_PublicationMethodExportSHP::StaticClass());
}
