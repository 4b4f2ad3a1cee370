/*
 * Exports a vector map layer to a file and previews what that file would hold. The controls are
 * read into one choice, and BuildEGISExportLayer turns layer and choice into a filtered, converted
 * copy; preview and save both go through it. Preview builds run on the thread pool: a new request
 * cancels the one before and raises a generation number, and results return to the user-interface
 * thread through a channel shared with the dialog, where outdated ones are dropped. Saving builds
 * afresh in the calling thread. Until SetSource has supplied a layer, neither preview nor save
 * does anything.
 */
#include "frames/pages/DLG_EGIS_ExportManager.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QThreadPool>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <utility>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "frames/pages/FRM_EGIS_MapDialogs.h"
#include "gis/kit/GISGeo.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloGuardedCalls.h"

namespace {

constexpr quint16 QX_Export = 2438, QX_Save = 1374, QX_ExportFile = 10099, QX_Objects = 1408, QX_All = 10267,
                  QX_Selected = 10259, QX_CurrentMapView = 4213, QX_GeometryType = 10260, QX_Points = 1447,
                  QX_Arcs = 10261, QX_Polygons = 10262, QX_EPSGCode = 5084, QX_EPSGFixed = 10263, QX_Preview = 7976,
                  QX_ExecutedSuccessfully = 1043, QX_Information = 3876;
// The filter lines of the save dialog, in the order offered.
constexpr quint16 ExportFilters[] = {5756, 8520, 8523, 8526, 5003, 1613};
// Positions in VIL_PropertyImages_Classic; ToolIcon uses the same position in the list of disabled
// pictures, so the two lists must stay in step.
constexpr int ImageSave = 447, ImageHelp = 197, ImageInfo = 406;
constexpr double WholePlane = 8.5E307;

// All four sides must reach the limit. An extent that is open on three sides only still filters.
bool IsWholePlane(const TGIS_Extent& E) {
  return E.XMin <= -WholePlane && E.YMin <= -WholePlane && E.XMax >= WholePlane && E.YMax >= WholePlane;
}

// Gives an empty icon while the global image lists do not exist, so the dialog can still be built
// without them.
QIcon ToolIcon(int Index) {
  if (!GLOBAL_Images) return {};
  QIcon icon = GLOBAL_Images->VIL_PropertyImages_Classic.Icon(Index);
  const QImage disabled = GLOBAL_Images->VIL_PropertyImages_Classic_Disabled.Image(Index);
  // Without a disabled picture Qt derives the greyed look from the normal one.
  if (!disabled.isNull()) icon.addPixmap(QPixmap::fromImage(disabled), QIcon::Disabled);
  return icon;
}

// The rectangle as a polygon shape.
TGISShape ExtentShape(const TGIS_Extent& E) {
  TGISShape s;
  s.ShapeType = TGISShapeType::Polygon;
  // The first corner is repeated to close the ring: an extent of 0,0 to 10,5 gives (0,0), (10,0),
  // (10,5), (0,5), (0,0).
  s.Parts = {{QPointF(E.XMin, E.YMin), QPointF(E.XMax, E.YMin), QPointF(E.XMax, E.YMax), QPointF(E.XMin, E.YMax),
              QPointF(E.XMin, E.YMin)}};
  s.Extent = E;
  return s;
}

// Touching counts as overlap: X ranges 0 to 10 and 10 to 20 meet at 10 and pass.
bool Overlap(const TGIS_Extent& A, const TGIS_Extent& B) {
  return A.XMin <= B.XMax && B.XMin <= A.XMax && A.YMin <= B.YMax && B.YMin <= A.YMax;
}

// The extent converted from one system into another: the box of points along its edges; the
// extent as it is when either system is unknown or the conversion fails.
TGIS_Extent ConvertedExtent(const TGIS_Extent& E, qint32 From, qint32 To) {
  if (!NeedsEPSGConversion(From, To)) return E;
  // Straight edges can bow when converted, so the corners alone could miss the widest place. Eight
  // steps give nine places on each edge, 36 points in all with the corners taken twice.
  constexpr int Steps = 8;
  QVector<double> xs, ys;
  for (int i = 0; i <= Steps; ++i) {
    // For X from 0 to 80, step 3 gives fx = 30. Each round adds one point on the bottom, top, left
    // and right edge, in that order.
    const double fx = E.XMin + (E.XMax - E.XMin) * i / Steps, fy = E.YMin + (E.YMax - E.YMin) * i / Steps;
    xs << fx << fx << E.XMin << E.XMax;
    ys << E.YMin << E.YMax << fy << fy;
  }
  if (!ConvertCoordinates2DBatch(From, To, xs.data(), ys.data(), xs.size())) return E;
  TGIS_Extent out{0, 0, 0, 0};
  bool first = true;
  for (qsizetype i = 0; i < xs.size(); ++i) {
    // One point without a finite result gives up the whole conversion, since a box from the
    // remaining points would be too small.
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return E;
    if (first) {
      // The first point seeds the box. Starting from the zeros instead would stretch a box of 500
      // to 600 down to 0.
      out = {xs[i], ys[i], xs[i], ys[i]};
      first = false;
    }
    out.XMin = std::min(out.XMin, xs[i]);
    out.YMin = std::min(out.YMin, ys[i]);
    out.XMax = std::max(out.XMax, xs[i]);
    out.YMax = std::max(out.YMax, ys[i]);
  }
  return out;
}

// A red ring over the demonstration picture.
class TDemoCircle : public QWidget {
 public:
  explicit TDemoCircle(QWidget* AParent) : QWidget(AParent) {
    // Mouse events pass through the ring to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(28, 28);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::red, 2));
    // The inset keeps the two-pixel pen inside the widget, where it would otherwise be cut off at
    // the edge.
    p.drawEllipse(rect().adjusted(2, 2, -2, -2));
  }
};

// The picture the help shows in place of a live preview: boreholes over a plain map, and
// where four of them lie in it.
constexpr int DemoWidth = 360, DemoHeight = 220;
QImage DemoPicture(QList<QPoint>& Marked) {
  TGISViewer viewer;
  auto layer = std::make_shared<TGISLayerVector>();
  layer->Name = layer->Caption = QStringLiteral("Demo");
  layer->Look.BrushColor = QColor(0x20, 0x60, 0xc0);
  layer->Look.MarkerSize = -7;
  const QPointF points[] = {{20, 30}, {35, 70}, {52, 45}, {70, 80}, {82, 25}, {60, 15}, {15, 85}, {90, 60}};
  for (const QPointF& p : points) {
    TGISShape s;
    s.ShapeType = TGISShapeType::Point;
    s.Parts = {{p}};
    s.Extent = {p.x(), p.y(), p.x(), p.y()};
    layer->Shapes.append(s);
  }
  layer->Extent = {0, 0, 100, 100};
  viewer.Add(layer);
  // Size and visible extent must both be set before MapToView is asked, and the picture is
  // rendered at the same size. Otherwise the marked places would not match the boreholes in the
  // picture.
  viewer.SetViewSize(DemoWidth, DemoHeight);
  viewer.SetVisibleExtent({-30, -5, 130, 95});
  Marked.clear();
  // Picks (20,30), (52,45), (70,80) and (60,15), one for each of the four rings the constructor
  // makes.
  for (int i : {0, 2, 3, 5}) Marked.append(viewer.MapToView(points[i]).toPoint());
  return TGISRenderer::RenderExtent(viewer, QSize(DemoWidth, DemoHeight));
}

}  // namespace

// Returns null only when cancelled; if nothing matches the choice, the result is a layer without
// shapes. Throws when an object cannot be converted. It reads no control, so it can run on a pool
// thread, and a null Cancel means the build cannot be stopped.
std::unique_ptr<TGISLayerVector> BuildEGISExportLayer(const TGISLayerVector& Source, const TEGISExportChoice& Choice,
                                                      const std::atomic_bool* Cancel) {
  auto out = std::make_unique<TGISLayerVector>();
  out->Name = out->Caption = QStringLiteral("Export");
  out->Fields = Source.Fields;
  out->Look = Source.Look;
  out->Params = Source.Params;
  out->CodePage = Source.CodePage;
  const qint32 from = Source.EPSG;
  // A chosen code of 0 keeps the system of the source: with a source in 25832, choice 0 gives
  // 25832 and choice 4326 gives 4326.
  const qint32 to = Choice.EPSG > 0 ? Choice.EPSG : Source.EPSG;
  out->EPSG = to;
  const bool convert = NeedsEPSGConversion(from, to);
  const bool whole = IsWholePlane(Choice.Extent);
  const TGISShape window = ExtentShape(Choice.Extent);
  bool firstExtent = true;
  for (qsizetype i = 0; i < Source.Shapes.size(); ++i) {
    // The flag is looked at for shapes 0, 256, 512 and so on, which keeps the check cheap and
    // still ends a large build soon.
    if (Cancel && i % 256 == 0 && Cancel->load()) return nullptr;
    const TGISShape& s = Source.Shapes[i];
    if (Choice.SelectedOnly && !s.IsSelected) continue;
    // Unknown lets all geometry types through.
    if (Choice.ShapeType != TGISShapeType::Unknown && s.ShapeType != Choice.ShapeType) continue;
    if (!whole) {
      // The box is worked out from the points where there are any; the stored one serves only a
      // shape without parts. The window is compared before conversion, so Choice.Extent has to be
      // in the system of the source.
      const TGIS_Extent e = s.Parts.isEmpty() ? s.Extent : GISShapeExtent(s);
      if (!Overlap(e, Choice.Extent)) continue;
      // Overlapping boxes do not prove contact: a line from (0,0) to (10,10) misses a window of X
      // 6 to 9 and Y 1 to 3, though the boxes overlap. For a single point the box test is already
      // exact. Objects that pass are kept whole, not clipped.
      if (s.ShapeType != TGISShapeType::Point && !GISIntersects(s, window)) continue;
    }
    // Work goes on in a copy; changing its points detaches them from the source. Selection and tag
    // are not carried into the export.
    TGISShape copy = s;
    copy.IsSelected = false;
    copy.Tag = 0;
    if (convert) {
      for (QVector<QPointF>& part : copy.Parts) {
        // The converter works in place on separate X and Y arrays, so the points are split here
        // and joined again below.
        QVector<double> xs(part.size()), ys(part.size());
        for (qsizetype k = 0; k < part.size(); ++k) xs[k] = part[k].x(), ys[k] = part[k].y();
        bool ok = ConvertCoordinates2DBatch(from, to, xs.data(), ys.data(), xs.size());
        // Stops at the first point that is not finite. The half-written part does no harm, because
        // the throw below discards the whole result.
        for (qsizetype k = 0; ok && k < part.size(); ++k) {
          ok = std::isfinite(xs[k]) && std::isfinite(ys[k]);
          part[k] = QPointF(xs[k], ys[k]);
        }
        // One failed part ends the whole build, so no file is written with objects silently left
        // out. The message names the object and the target system.
        if (!ok)
          throw EQuarloError::CreateResFmt(QX_ExportObjectNotConvertible, {QString::number(s.Uid), QString::number(to)});
      }
    }
    if (!copy.Parts.isEmpty()) {
      // The extent is taken again after conversion, as the copied one is still in source
      // coordinates.
      const TGIS_Extent& c = copy.Extent = GISShapeExtent(copy);
      const TGIS_Extent& e = out->Extent;
      // The first shape replaces the initial extent and later ones widen it: 0 to 10 followed by 5
      // to 30 gives 0 to 30. The new box is complete before it is assigned, so e may refer to the
      // old one. Shapes without parts are kept but do not count here.
      out->Extent = firstExtent ? c
                                : TGIS_Extent{std::min(e.XMin, c.XMin), std::min(e.YMin, c.YMin),
                                              std::max(e.XMax, c.XMax), std::max(e.YMax, c.YMax)};
      firstExtent = false;
    }
    out->Shapes.append(std::move(copy));
  }
  // Catches a cancel that came after the last check in the loop, so a finished but unwanted layer
  // is not handed on.
  if (Cancel && Cancel->load()) return nullptr;
  return out;
}

// What a build hands its result to: the dialog while it lives. The dialog clears it when it
// goes, under the lock a build holds while it posts, so nothing is posted to a freed dialog.
struct TDlgEGISExportManager::TChannel {
  QMutex Mutex;
  // Null once the dialog is going. Builds read it under Mutex; the constructor sets it without the
  // lock because no build has been started yet.
  TDlgEGISExportManager* Receiver = nullptr;
};

// The channel is held by shared pointer: a running build keeps its own reference and can still
// lock the mutex after the dialog has been freed.
TDlgEGISExportManager::TDlgEGISExportManager(QWidget* AOwner)
    : TQuarloToolDlg(AOwner), FChannel(std::make_shared<TChannel>()) {
  FChannel->Receiver = this;
  setObjectName(QStringLiteral("TDlgEGISExportManager"));
  setWindowFlag(Qt::Tool);
  setSizeGripEnabled(true);
  resize(440, 600);
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);

  Panel_Header = new QWidget(this);
  Panel_Header->setObjectName(QStringLiteral("Panel_Header"));
  auto* header = new QHBoxLayout(Panel_Header);
  header->setContentsMargins(2, 2, 2, 2);
  ControlBar = new QWidget(Panel_Header);
  ControlBar->setObjectName(QStringLiteral("ControlBar"));
  header->addWidget(ControlBar);
  auto* bar = new QHBoxLayout(ControlBar);  // the tool bar takes the control bar's width
  bar->setContentsMargins(0, 0, 0, 0);
  ToolBar = new QToolBar(ControlBar);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setIconSize(QSize(16, 16));
  bar->addWidget(ToolBar);
  TBtn_Save = new QToolButton(ToolBar);
  TBtn_Save->setObjectName(QStringLiteral("TBtn_Save"));
  TBtn_Save->setIcon(ToolIcon(ImageSave));
  ToolBar->addWidget(TBtn_Save);
  TBtn_Help = new QToolButton(ToolBar);
  TBtn_Help->setObjectName(QStringLiteral("TBtn_Help"));
  TBtn_Help->setIcon(ToolIcon(ImageHelp));
  ToolBar->addWidget(TBtn_Help);
  main->addWidget(Panel_Header);

  auto* body = new QWidget(this);
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(8, 6, 8, 8);
  lay->setSpacing(6);
  LB_ExportFile = new TQuarloLabel(body);
  LB_ExportFile->setObjectName(QStringLiteral("LB_ExportFile"));
  lay->addWidget(LB_ExportFile);
  BtnEdit_SaveFileName = new TQuarloButtonEdit(body);
  BtnEdit_SaveFileName->setObjectName(QStringLiteral("BtnEdit_SaveFileName"));
  BtnEdit_SaveFileName->SetButtonGlyph(btglyph_3Dots);
  lay->addWidget(BtnEdit_SaveFileName);
  LB_FormatNote = new TQuarloLabel(body);
  LB_FormatNote->setObjectName(QStringLiteral("LB_FormatNote"));
  LB_FormatNote->setWordWrap(true);
  LB_FormatNote->hide();
  lay->addWidget(LB_FormatNote);

  auto* groups = new QHBoxLayout;
  // A group of three radio buttons, the first checked.
  auto group = [body](const QString& Name, std::initializer_list<const char*> Buttons) {
    auto* box = new TQuarloGroupBox(body);
    box->setObjectName(Name);
    auto* column = new QVBoxLayout(box);
    QList<TQuarloRadioButton*> made;
    for (const char* name : Buttons) {
      // The box is the parent of its buttons. Qt makes radio buttons of one parent exclusive, so
      // the two groups keep independent choices.
      auto* rb = new TQuarloRadioButton(box);
      rb->setObjectName(QString::fromLatin1(name));
      column->addWidget(rb);
      made.append(rb);
    }
    made.first()->setChecked(true);
    return std::pair{box, made};
  };
  // The order of the names fixes the positions read from the list below.
  const auto [set, objects] = group(QStringLiteral("Group_ExportSet"), {"RB_All", "RB_Selected", "RB_VisibleExtent"});
  Group_ExportSet = set;
  RB_All = objects[0];
  RB_Selected = objects[1];
  RB_VisibleExtent = objects[2];
  groups->addWidget(Group_ExportSet, 1);
  const auto [geo, types] = group(QStringLiteral("Group_GeometrieType"), {"RB_Points", "RB_Arcs", "RB_Polygons"});
  Group_GeometrieType = geo;
  RB_Points = types[0];
  RB_Arcs = types[1];
  RB_Polygons = types[2];
  Group_GeometrieType->hide();
  groups->addWidget(Group_GeometrieType, 1);
  lay->addLayout(groups);

  auto* epsg = new QHBoxLayout;
  LB_EPSG = new TQuarloLabel(body);
  LB_EPSG->setObjectName(QStringLiteral("LB_EPSG"));
  epsg->addWidget(LB_EPSG);
  BtnEdit_EPSG = new TQuarloButtonEdit(body);
  BtnEdit_EPSG->setObjectName(QStringLiteral("BtnEdit_EPSG"));
  // The code is not typed; it comes from SetSource, the coordinate system dialog or the help mode.
  BtnEdit_EPSG->setReadOnly(true);
  BtnEdit_EPSG->SetButtonGlyph(btglyph_Dictionar);
  BtnEdit_EPSG->setFixedWidth(120);
  epsg->addWidget(BtnEdit_EPSG);
  IMG_Info = new TQuarloImage(body);
  IMG_Info->setObjectName(QStringLiteral("IMG_Info"));
  if (GLOBAL_Images) IMG_Info->SetImageFromImageList(&GLOBAL_Images->VIL_PropertyImages_Classic, ImageInfo);
  IMG_Info->hide();  // nothing fixes the system of this dialog's exports
  epsg->addWidget(IMG_Info);
  epsg->addStretch(1);
  lay->addLayout(epsg);

  Group_Preview = new TQuarloGroupBox(body);
  Group_Preview->setObjectName(QStringLiteral("Group_Preview"));
  auto* preview = new QVBoxLayout(Group_Preview);
  Panel_GIS = new QWidget(Group_Preview);
  Panel_GIS->setObjectName(QStringLiteral("Panel_GIS"));
  Panel_GIS->setMinimumSize(200, 160);
  Panel_GIS->setAutoFillBackground(true);
  QPalette white = Panel_GIS->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel_GIS->setPalette(white);
  auto* gis = new QVBoxLayout(Panel_GIS);
  gis->setContentsMargins(0, 0, 0, 0);
  Image1 = new QLabel(Panel_GIS);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->hide();
  gis->addWidget(Image1, 0, Qt::AlignCenter);
  for (int i = 1; i <= 4; ++i) {
    // As children of the picture label the rings are placed in picture coordinates, which is what
    // DemoPicture reports.
    auto* circle = new TDemoCircle(Image1);
    circle->setObjectName(QStringLiteral("Shape%1").arg(i));
    circle->hide();
    Shapes.append(circle);
  }
  preview->addWidget(Panel_GIS);
  lay->addWidget(Group_Preview, 1);
  main->addWidget(body, 1);

  QuarloConnect(TBtn_Save, &QToolButton::clicked, this, [this] { TBtn_SaveClick(); });
  QuarloConnect(TBtn_Help, &QToolButton::clicked, this, [this] { CallHelp(); });
  QuarloConnect(BtnEdit_SaveFileName, &QLineEdit::textChanged, this, [this] { UpdateSaveState(); });
  BtnEdit_SaveFileName->OnButtonClick = [this](QWidget*) { BtnEdit_SaveFileNameButtonClick(); };
  BtnEdit_EPSG->OnButtonClick = [this](QWidget*) { BtnEdit_EPSGButtonClick(); };
  // The clicked signal comes from the user, not from setChecked, so checking a button in code
  // starts no preview.
  for (TQuarloRadioButton* rb : {RB_All, RB_Selected, RB_VisibleExtent, RB_Points, RB_Arcs, RB_Polygons})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] { RB_OptionClick(); });
  InitLanguageCaptions();
  UpdateSaveState();
}

TDlgEGISExportManager::~TDlgEGISExportManager() {
  {
    // Waits for a build that is posting at this moment. A build that finishes later finds null and
    // drops its result.
    QMutexLocker lock(&FChannel->Mutex);
    FChannel->Receiver = nullptr;
  }
  // Only asks the build to stop; the destructor does not wait for it, as the build owns everything
  // it uses.
  if (FCancel) FCancel->store(true);
  // Left to Qt, this child window would be destroyed by the base class, after the members that
  // hold its viewer are already gone.
  delete FGIS;  // before the viewer it shows
  FGIS = nullptr;
}

void TDlgEGISExportManager::InitLanguageCaptions() {
  setWindowTitle(ResStr(QX_Export) + QStringLiteral("..."));
  TBtn_Save->setToolTip(ResStr(QX_Save));
  LB_ExportFile->setText(ResStrColon(QX_ExportFile));
  Group_ExportSet->setTitle(ResStrColon(QX_Objects));
  RB_All->setText(ResStr(QX_All));
  RB_Selected->setText(ResStr(QX_Selected));
  RB_VisibleExtent->setText(ResStr(QX_CurrentMapView));
  Group_GeometrieType->setTitle(ResStrColon(QX_GeometryType));
  RB_Points->setText(ResStr(QX_Points));
  RB_Arcs->setText(ResStr(QX_Arcs));
  RB_Polygons->setText(ResStr(QX_Polygons));
  LB_EPSG->setText(ResStrColon(QX_EPSGCode));
  IMG_Info->setToolTip(ResStr(QX_EPSGFixed));
  Group_Preview->setTitle(ResStrColon(QX_Preview));
  // The format note is a resource text too and is renewed here with the other captions.
  UpdateSaveState();
}

// Fills the dialog with example content for the help. The flag is set first, so nothing that
// follows can start a preview build. Switching it off clears only the flag; texts and picture
// stay.
void TDlgEGISExportManager::SetHelpCtrlClassMode(bool Value) {
  FDemoMode = Value;
  if (!Value) return;
  BtnEdit_SaveFileName->setText(QStringLiteral("D:\\Projects\\Atlantis\\GIS-Data\\boreholes.gml"));
  BtnEdit_EPSG->setText(QStringLiteral("4326"));
  QList<QPoint> marked;
  Image1->setPixmap(QPixmap::fromImage(DemoPicture(marked)));
  Image1->setFixedSize(DemoWidth, DemoHeight);
  Image1->show();
  // A ring around each of four boreholes of the picture.
  for (int i = 0; i < Shapes.size() && i < marked.size(); ++i) {
    // Centres the ring on the place: for a ring 28 wide, a borehole at (100,50) puts its corner at
    // (86,36).
    Shapes[i]->move(marked[i] - QPoint(Shapes[i]->width() / 2, Shapes[i]->height() / 2));
    Shapes[i]->show();
  }
}

void TDlgEGISExportManager::SetSource(std::shared_ptr<TGISLayerVector> ALayer, TGISViewer* AViewer) {
  FVectorSource = std::move(ALayer);
  FSourceViewer = AViewer;
  // The system of the map goes before that of the layer: viewer 3857 and layer 4326 give 3857,
  // while a viewer without a code gives 4326. With neither known the field stays empty, which
  // keeps the source system.
  const qint32 code = FSourceViewer && FSourceViewer->EPSG() > 0 ? FSourceViewer->EPSG()
                                                                  : (FVectorSource ? FVectorSource->EPSG : 0);
  BtnEdit_EPSG->setText(code > 0 ? QString::number(code) : QString());
  SetupPreviewMap();
}

bool TDlgEGISExportManager::IsShapeFileTarget() const {
  // Only the last suffix counts, in any case: "roads.SHP" is a shape file, "roads.shp.gml" is not.
  return QFileInfo(BtnEdit_SaveFileName->text()).suffix().compare(u"shp", Qt::CaseInsensitive) == 0;
}

// Empty text, text that is no number and values below 1 all give 0, which the build reads as the
// source system.
qint32 TDlgEGISExportManager::ChosenEPSG() const {
  bool ok = false;
  const qint32 code = BtnEdit_EPSG->text().toInt(&ok);
  return ok && code > 0 ? code : 0;
}

// Gathers the controls into a plain value on the user-interface thread, so that a build never
// touches a widget. The map view is converted into the layer's system, because shapes are compared
// with it before their own conversion.
TEGISExportChoice TDlgEGISExportManager::CurrentChoice() const {
  TEGISExportChoice choice;
  if (RB_VisibleExtent->isChecked() && FSourceViewer && FVectorSource)
    choice.Extent = ConvertedExtent(FSourceViewer->VisibleExtent(), FSourceViewer->EPSG(), FVectorSource->EPSG);
  choice.SelectedOnly = RB_Selected->isChecked();
  // A shape file holds one geometry type, so a type is demanded only for that target; other
  // formats leave the type filter at its default.
  if (IsShapeFileTarget())
    choice.ShapeType = RB_Polygons->isChecked() ? TGISShapeType::Polygon
                       : RB_Arcs->isChecked()   ? TGISShapeType::Arc
                                                : TGISShapeType::Point;
  choice.EPSG = ChosenEPSG();
  return choice;
}

void TDlgEGISExportManager::UpdateSaveState() {
  const QString text = BtnEdit_SaveFileName->text();
  const bool shapeFile = IsShapeFileTarget();
  // Must be read before setVisible changes it. isVisibleTo answers as if the dialog were shown;
  // plain isVisible would be false before show() and report changes that did not happen.
  const bool typeChanged = Group_GeometrieType->isVisibleTo(this) != shapeFile;
  Group_GeometrieType->setVisible(shapeFile);
  const QFileInfo file(text);
  // Needs an absolute path with a file name, in a folder that exists, and not itself a folder. A
  // bare "a.gml" leaves the button disabled.
  TBtn_Save->setEnabled(!text.isEmpty() && file.isAbsolute() && !file.fileName().isEmpty() && !file.isDir() &&
                        QFileInfo(file.absolutePath()).isDir());
  const QString ext = file.suffix().toLower();
  const QString note = ext == u"dxf" ? ResStr(QX_ExportDXFKeepsGeometryOnly)
                       : ext == u"kml" ? ResStr(QX_ExportKMLAlwaysWGS84)
                                       : QString();
  LB_FormatNote->setText(note);
  LB_FormatNote->setVisible(!note.isEmpty());
  // The geometry type filters only a shape file: the preview follows when that changes.
  if (typeChanged) SetupPreviewMap();
}

void TDlgEGISExportManager::BtnEdit_SaveFileNameButtonClick() {
  QStringList filters;
  for (quint16 id : ExportFilters) filters.append(ResStr(id));
  QString name;
  if (!SaveFileDialog(filters, name, QStringLiteral("ExportMapLayer"), false)) return;
  // Setting the text raises textChanged, which brings the save button, note and geometry group up
  // to date.
  BtnEdit_SaveFileName->setText(name);
}

void TDlgEGISExportManager::RB_OptionClick() { SetupPreviewMap(); }

void TDlgEGISExportManager::BtnEdit_EPSGButtonClick() {
  const qint32 start = FSourceViewer ? FSourceViewer->EPSG() : (FVectorSource ? FVectorSource->EPSG : 0);
  qint32 chosen = 0;
  if (EGISCoordinateSystemDialog().Execute(start, chosen, this) && chosen > 0)
    BtnEdit_EPSG->setText(QString::number(chosen));
  // The code field has no change handler of its own, so the preview is requested here.
  SetupPreviewMap();
}

void TDlgEGISExportManager::SetupPreviewMap() {
  if (FDemoMode || !FVectorSource) return;
  // Only requests the stop. The old build may still deliver a result, which the generation number
  // then exposes: if 4 arrives while 5 is current, it is dropped.
  if (FCancel) FCancel->store(true);
  const qint64 generation = ++FGeneration;
  // Every build gets its own flag. Resetting a shared one would revive the build that was just
  // cancelled.
  auto cancel = std::make_shared<std::atomic_bool>(false);
  FCancel = cancel;
  // The build's own copy of the layer: its shapes are shared until either side changes them.
  auto source = std::make_shared<const TGISLayerVector>(*FVectorSource);
  const TEGISExportChoice choice = CurrentChoice();
  auto starts = OnPreviewBuildStarts;
  auto channel = FChannel;
  // The task captures no pointer to the dialog, only copies and shared objects, since the dialog
  // may be closed while it runs.
  QThreadPool::globalInstance()->start([generation, cancel, source, choice, starts, channel] {
    if (starts) starts(generation);
    std::shared_ptr<TGISLayerVector> layer;
    QString error;
    bool cancelled = false;
    try {
      layer = BuildEGISExportLayer(*source, choice, cancel.get());
      // A null layer without an exception means cancelled; a failure also leaves the layer null
      // but sets the error text. PreviewArrived relies on this difference.
      cancelled = !layer;
    } catch (const EQuarloError& e) {
      error = e.Message();
    } catch (const std::exception& e) {
      error = QString::fromLocal8Bit(e.what());
    }
    // The lock is held from the look at Receiver until the call is posted, so the dialog cannot be
    // destroyed in between.
    QMutexLocker lock(&channel->Mutex);
    TDlgEGISExportManager* receiver = channel->Receiver;
    if (!receiver) return;
    // Queued, so PreviewArrived runs in the dialog's thread, where widgets may be changed.
    QuarloInvokeMethod(
        receiver, [receiver, generation, layer, cancelled, error] { receiver->PreviewArrived(generation, layer, cancelled, error); },
        Qt::QueuedConnection);
  });
}

void TDlgEGISExportManager::PreviewArrived(qint64 Generation, std::shared_ptr<TGISLayerVector> Layer, bool Cancelled,
                                           const QString& Error) {
  if (Cancelled) ++FBuildsCancelled;
  // A cancelled or outdated result leaves the shown preview and its error untouched, but its end
  // is still reported.
  if (Cancelled || Generation != FGeneration) {
    emit PreviewBuildEnded(Generation, false);
    return;
  }
  FPreviewError = Error;
  if (!Layer) {
    // The preview of an earlier choice no longer shows what would be written.
    TQuarlo_GisViewerWnd* old = FGIS;
    // The pointer is cleared before the window is deleted, and the viewer and layer go only after
    // the window that uses them.
    FGIS = nullptr;
    delete old;
    FPreviewViewer.reset();
    FPreviewLayer.reset();
    Panel_GIS->setToolTip(Error);
    emit PreviewBuildEnded(Generation, false);
    return;
  }
  Panel_GIS->setToolTip(QString());
  ShowPreview(std::move(Layer));
  FShownGeneration = Generation;
  ++FPreviewsShown;
  emit PreviewShown(Generation);
  emit PreviewBuildEnded(Generation, true);
}

void TDlgEGISExportManager::ShowPreview(std::shared_ptr<TGISLayerVector> Layer) {
  auto viewer = std::make_unique<TGISViewer>();
  viewer->SetEPSG(Layer->EPSG);
  viewer->Add(Layer);
  auto* wnd = new TQuarlo_GisViewerWnd(Panel_GIS);
  wnd->setObjectName(QStringLiteral("GIS"));
  wnd->SetMode(TGISViewerMode::Zoom);
  Panel_GIS->layout()->addWidget(wnd);
  // The window gets a plain pointer; ownership moves to FPreviewViewer at the end of this method.
  wnd->SetViewer(viewer.get());
  // The full extent; a single point or a straight line gets room around it.
  TGIS_Extent e = viewer->FullExtent();
  // Five percent of the longer side, with at least 1 taken as its length: 200 by 100 gets 10 on
  // each side, and a single point gets 0.05, so the view never has zero width or height.
  const double pad = std::max({e.XMax - e.XMin, e.YMax - e.YMin, 1.0}) * 0.05;
  e = {e.XMin - pad, e.YMin - pad, e.XMax + pad, e.YMax + pad};
  viewer->SetVisibleExtent(e);
  wnd->show();
  // The viewer shown before goes here, on the user-interface thread: its window first.
  TQuarlo_GisViewerWnd* old = FGIS;
  FGIS = wnd;
  delete old;
  // This frees the previous viewer, so it has to follow the deletion of the old window.
  FPreviewViewer = std::move(viewer);
  FPreviewLayer = std::move(Layer);
}

void TDlgEGISExportManager::TBtn_SaveClick() {
  if (!FVectorSource || !TBtn_Save->isEnabled()) return;
  const QString path = BtnEdit_SaveFileName->text();
  try {
    // What the controls ask for now (the preview shows the same once its build is in).
    const std::unique_ptr<TGISLayerVector> layer = BuildEGISExportLayer(*FVectorSource, CurrentChoice());
    // Uses the system of the built layer, which is the chosen one, or that of the source if none
    // was chosen.
    GISWriteVectorFile(*layer, path, layer->EPSG);
  } catch (const EQuarloError& e) {
    QStringList lines = e.Errors();
    // Puts the main message ahead of the detailed errors unless it is already among them, so it is
    // not shown twice.
    if (!lines.contains(e.Message())) lines.prepend(e.Message());
    ShowMessageText(lines.join(u'\n'), ResStr(QX_Export), mtError);
    return;
  }
  ShowMessageRes(QX_ExecutedSuccessfully, QX_Information, mtInformation);
}

void TDlgEGISExportManager::keyPressEvent(QKeyEvent* Event) {
  // The key is accepted so that it does not travel on to the parent. close() also triggers the
  // deletion that ShowEGISExportManagerDialog asks for.
  if (Event->key() == Qt::Key_Escape || (Event->key() == Qt::Key_F4 && (Event->modifiers() & Qt::AltModifier))) {
    Event->accept();
    close();
    return;
  }
  TQuarloToolDlg::keyPressEvent(Event);
}

// Returns null, without opening anything, when the layer is not a vector layer. Otherwise the
// dialog deletes itself on closing, so the caller must not delete it or rely on the pointer after
// that.
TDlgEGISExportManager* ShowEGISExportManagerDialog(TGClass_EGIS_LayerElementar& Layer, QWidget* Owner) {
  auto vector = std::dynamic_pointer_cast<TGISLayerVector>(Layer.TatukLayer());
  if (!vector) return nullptr;
  auto* dlg = new TDlgEGISExportManager(Owner);
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  dlg->SetSource(std::move(vector), Layer.GISView());
  dlg->show();
  return dlg;
}
