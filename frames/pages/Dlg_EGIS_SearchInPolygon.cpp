/*
 * Searches a map's layers for the objects that lie inside the united polygons of another layer,
 * optionally widened by a buffer. SetupEdits binds the dialog to a map, fills both lists, restores
 * the stored options and starts a first preview. The controls lead through OnRebuild or
 * SpinEdit_BufferChange to RunSearch, which in preview mode draws into the dialog's own small
 * viewer and in execute mode also selects the objects found on the map. FInSetup keeps
 * programmatic control changes from starting searches, and FInSearch keeps a search from starting
 * inside another. ShowSearchInPolygonDialog creates or reuses the dialog and hooks it to the map's
 * selection event.
 */
#include "frames/pages/Dlg_EGIS_SearchInPolygon.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "gis/kit/GISExtentUnion.h"
#include "gis/kit/GISGeo.h"
#include "gis/kit/GISViewerLock.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/TG_EGIS_Layers.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "gis/tools/EGIS_PolygonSearch.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloImages.h"

namespace {
// The QX_ numbers are resolved through ResStr, the k...Image numbers are indexes into
// PropertyImages.
constexpr quint16 QX_HelpText = 10172;
constexpr quint16 QX_QuarloLayer = 3835;
constexpr quint16 QX_PolygonLayer = 10174;
constexpr quint16 QX_Selection = 4891;
constexpr quint16 QX_Condition = 1948;
constexpr quint16 QX_Buffer = 10173;
constexpr quint16 QX_AutoRefresh = 10153;
constexpr quint16 QX_SelectObjects = 10175;
constexpr quint16 QX_Help = 2684;
constexpr quint16 QX_Matches = 5009;
constexpr quint16 QX_NoPolygon = 10150;
constexpr quint16 QX_Boreholes = 3802;
constexpr int kRefreshImage = 191;
constexpr int kFailedImage = 420;
constexpr int kFoundImage = 364;

// Names under which the options are stored; renaming one loses the value users have saved. Layer1
// is the polygon layer (Cbx_BaseLayer) and Layer2 the layer whose objects are searched
// (Cbx_QuarloLayer), the reverse of their order on the form.
const QString kLayer1 = QStringLiteral("TopoSearchLayer1");
const QString kLayer2 = QStringLiteral("TopoSearchLayer2");
const QString kUseBuffer = QStringLiteral("TopoSearchUseBuffer");
const QString kAutoRefresh = QStringLiteral("TopoSearchAutoRefresh");
const QString kBuffer = QStringLiteral("TopoSearchBuffer");
const QString kInput = QStringLiteral("TopoSearchInput");

QString Key() { return QString::fromLatin1(kSearchInPolygonKey); }
QString Section() { return QString::fromLatin1(kSearchInPolygonSection); }

// The hourglass for the length of a scope, restored also when it is left by an error.
class TWaitCursor {
 public:
  // Qt keeps override cursors on a stack, so each set needs exactly one restore; copying is
  // deleted because a copy would restore twice.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// A failure of the GIS layer during a search started by a control reaches the user as an error
// box (it cannot leave through the event loop); the search has ended and zoomed the preview.
void Shown(const std::function<void()>& AStep) {
  try {
    AStep();
  } catch (const std::exception& e) {
    // Unwinding has already run TSearchEnd when this box opens, so FInSearch is false again and
    // events handled while the box is up can start a new search.
    ShowMessageText(ExceptionMessage(e), QString(), mtError);
  }
}

// GISAddToExtent gets the first flag along with the extent; an empty list leaves it true, so AAny
// comes back false and the returned extent must not be used.
TGIS_Extent ExtentOfShapes(const QList<TGISShape>& AShapes, bool& AAny) {
  TGIS_Extent e;
  bool first = true;
  for (const TGISShape& s : AShapes) GISAddToExtent(e, GISShapeExtent(s), first);
  AAny = !first;
  return e;
}
}  // namespace

// Builds the form, then the preview viewer, then the connections. The initial states are set
// before anything is connected, so they trigger no search.
TDlgEGISSearchInPolygon::TDlgEGISSearchInPolygon(QWidget* AOwner) : TQuarloToolDlg(AOwner) {
  setObjectName(QStringLiteral("TDlgEGISSearchInPolygon"));
  setWindowFlag(Qt::Tool, true);
  setWindowTitle(QString());
  resize(420, 640);
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);

  Panel_Top = new TQuarloPanel(this);
  Panel_Top->setObjectName(QStringLiteral("Panel_Top"));
  Panel_Top->setAutoFillBackground(true);
  QPalette white = Panel_Top->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel_Top->setPalette(white);
  auto* top = new QVBoxLayout(Panel_Top);
  top->setContentsMargins(10, 8, 10, 8);
  LB_QuarloHelpText = new TQuarloLabel(Panel_Top);
  LB_QuarloHelpText->setObjectName(QStringLiteral("LB_QuarloHelpText"));
  LB_QuarloHelpText->setWordWrap(true);
  top->addWidget(LB_QuarloHelpText);
  main->addWidget(Panel_Top);

  Panel_Main = new TQuarloPanel(this);
  Panel_Main->setObjectName(QStringLiteral("Panel_Main"));
  auto* grid = new QGridLayout(Panel_Main);
  grid->setContentsMargins(10, 8, 10, 8);
  grid->setColumnStretch(1, 1);
  // Each grid row is closed by the row++ of its last widget; a label and its edit share a row
  // because the label uses row without advancing it.
  int row = 0;
  LB_QuarloLayer = new TQuarloLabel(Panel_Main);
  LB_QuarloLayer->setObjectName(QStringLiteral("LB_QuarloLayer"));
  Cbx_QuarloLayer = new TQuarloCBDropDownList(Panel_Main);
  Cbx_QuarloLayer->setObjectName(QStringLiteral("Cbx_QuarloLayer"));
  grid->addWidget(LB_QuarloLayer, row, 0);
  grid->addWidget(Cbx_QuarloLayer, row++, 1, 1, 3);
  QuarloBevel1 = new TQuarloBevel(Panel_Main);
  QuarloBevel1->setObjectName(QStringLiteral("QuarloBevel1"));
  QuarloBevel1->setFixedHeight(2);
  grid->addWidget(QuarloBevel1, row++, 0, 1, 4);
  LB_PolygonLayer = new TQuarloLabel(Panel_Main);
  LB_PolygonLayer->setObjectName(QStringLiteral("LB_PolygonLayer"));
  Cbx_BaseLayer = new TQuarloCBDropDownList(Panel_Main);
  Cbx_BaseLayer->setObjectName(QStringLiteral("Cbx_BaseLayer"));
  grid->addWidget(LB_PolygonLayer, row, 0);
  grid->addWidget(Cbx_BaseLayer, row++, 1, 1, 3);
  RB_PolygonSelected = new TQuarloRadioButton(Panel_Main);
  RB_PolygonSelected->setObjectName(QStringLiteral("RB_PolygonSelected"));
  RB_PolygonSelected->setChecked(true);
  grid->addWidget(RB_PolygonSelected, row++, 1, 1, 3);
  RB_PolygonCondition = new TQuarloRadioButton(Panel_Main);
  RB_PolygonCondition->setObjectName(QStringLiteral("RB_PolygonCondition"));
  grid->addWidget(RB_PolygonCondition, row++, 1, 1, 3);
  Memo_PolygonCondition = new TQuarloMemo(Panel_Main);
  Memo_PolygonCondition->setObjectName(QStringLiteral("Memo_PolygonCondition"));
  Memo_PolygonCondition->setFixedHeight(52);
  grid->addWidget(Memo_PolygonCondition, row, 1, 1, 2);
  Btn_RefreshCondition = new TQuarloButton(Panel_Main);
  Btn_RefreshCondition->setObjectName(QStringLiteral("Btn_RefreshCondition"));
  Btn_RefreshCondition->setFixedSize(28, 28);
  if (PropertyImages) Btn_RefreshCondition->setIcon(PropertyImages->Icon(kRefreshImage));
  grid->addWidget(Btn_RefreshCondition, row++, 3, Qt::AlignTop);
  Check_UseBuffer = new TQuarloCheckBox(Panel_Main);
  Check_UseBuffer->setObjectName(QStringLiteral("Check_UseBuffer"));
  SpinEdit_Buffer = new TQuarloSpinEdit(Panel_Main);
  SpinEdit_Buffer->setObjectName(QStringLiteral("SpinEdit_Buffer"));
  SpinEdit_Buffer->SetSpinValueType(vtInteger);
  SpinEdit_Buffer->SetIncrement(1);
  SpinEdit_Buffer->SetIntValue(0);
  SpinEdit_Buffer->setFixedWidth(100);
  LB_MapUnit = new TQuarloLabel(Panel_Main);
  LB_MapUnit->setObjectName(QStringLiteral("LB_MapUnit"));
  auto* buffer = new QHBoxLayout;
  buffer->addWidget(SpinEdit_Buffer);
  buffer->addWidget(LB_MapUnit);
  buffer->addStretch(1);
  grid->addWidget(Check_UseBuffer, row, 0);
  grid->addLayout(buffer, row++, 1, 1, 3);
  Check_AutoRefresh = new TQuarloCheckBox(Panel_Main);
  Check_AutoRefresh->setObjectName(QStringLiteral("Check_AutoRefresh"));
  grid->addWidget(Check_AutoRefresh, row++, 0, 1, 4);
  Panel_PreviewGIS = new TQuarloPanel(Panel_Main);
  Panel_PreviewGIS->setObjectName(QStringLiteral("Panel_PreviewGIS"));
  Panel_PreviewGIS->setFrameShape(QFrame::StyledPanel);
  Panel_PreviewGIS->setMinimumHeight(240);
  auto* preview = new QVBoxLayout(Panel_PreviewGIS);
  preview->setContentsMargins(1, 1, 1, 1);
  FGISDemo = new TQuarlo_GisViewerWnd(Panel_PreviewGIS);
  FGISDemo->setObjectName(QStringLiteral("FGISDemo"));
  preview->addWidget(FGISDemo);
  grid->addWidget(Panel_PreviewGIS, row, 0, 1, 4);
  grid->setRowStretch(row, 1);
  main->addWidget(Panel_Main, 1);

  Panel_Bottom = new TQuarloPanel(this);
  Panel_Bottom->setObjectName(QStringLiteral("Panel_Bottom"));
  auto* bottom = new QVBoxLayout(Panel_Bottom);
  bottom->setContentsMargins(10, 4, 10, 4);
  auto* buttons = new QHBoxLayout;
  Btn_Execute = new TQuarloButton(Panel_Bottom);
  Btn_Execute->setObjectName(QStringLiteral("Btn_Execute"));
  Btn_Execute->setDefault(true);
  Btn_Help = new TQuarloButton(Panel_Bottom);
  Btn_Help->setObjectName(QStringLiteral("Btn_Help"));
  buttons->addWidget(Btn_Execute);
  buttons->addStretch(1);
  buttons->addWidget(Btn_Help);
  bottom->addLayout(buttons);
  Panel_StatusBar = new TQuarloPanel(Panel_Bottom);
  Panel_StatusBar->setObjectName(QStringLiteral("Panel_StatusBar"));
  Panel_StatusBar->setFrameShape(QFrame::StyledPanel);
  auto* status = new QHBoxLayout(Panel_StatusBar);
  status->setContentsMargins(4, 2, 4, 2);
  Img_State = new TQuarloImage(Panel_StatusBar);
  Img_State->setObjectName(QStringLiteral("Img_State"));
  Img_State->setFixedSize(16, 16);
  LB_ProcessInfo = new TQuarloLabel(Panel_StatusBar);
  LB_ProcessInfo->setObjectName(QStringLiteral("LB_ProcessInfo"));
  LB_ProcessInfo->setMinimumHeight(18);
  status->addWidget(Img_State);
  status->addWidget(LB_ProcessInfo, 1);
  bottom->addWidget(Panel_StatusBar);
  main->addWidget(Panel_Bottom);

  // The dialog owns the viewer and FGISDemo merely displays it, which is why the destructor has to
  // detach it.
  FPreview = std::make_unique<TGISViewer>();
  FGISDemo->SetViewer(FPreview.get());

  // currentIndexChanged also fires when code changes a list, so OnRebuild must test FInSetup;
  // clicked fires for the user's clicks and not for setChecked.
  const auto rebuild = [this] { Shown([this] { OnRebuild(); }); };
  QuarloConnect(Cbx_QuarloLayer, &QComboBox::currentIndexChanged, this, rebuild);
  QuarloConnect(Cbx_BaseLayer, &QComboBox::currentIndexChanged, this, rebuild);
  QuarloConnect(RB_PolygonSelected, &QRadioButton::clicked, this, rebuild);
  QuarloConnect(RB_PolygonCondition, &QRadioButton::clicked, this, rebuild);
  QuarloConnect(Check_UseBuffer, &QCheckBox::clicked, this, rebuild);
  QuarloConnect(Check_AutoRefresh, &QCheckBox::clicked, this, rebuild);
  // Typing in the condition memo starts nothing by itself; this button brings an edited condition
  // into the preview.
  QuarloConnect(Btn_RefreshCondition, &QPushButton::clicked, this, rebuild);
  QuarloConnect(SpinEdit_Buffer, &TQuarloSpinEdit::UserChanged, this, [this] { Shown([this] { SpinEdit_BufferChange(); }); });
  QuarloConnect(Btn_Execute, &QPushButton::clicked, this, [this] {
    // RunSearch does not look at FInSetup, so the test has to be made here.
    if (!FInSetup) Shown([this] { RunSearch(TSearchMode::Execute); });
  });
  QuarloConnect(Btn_Help, &QPushButton::clicked, this, [this] { CallHelp(); });
  InitLanguageCaptions();
  // No map is set yet, so ChosenLayer yields nullptr and the execute button starts disabled.
  UpdateControls();
}

TDlgEGISSearchInPolygon::~TDlgEGISSearchInPolygon() {
  // From here on ChosenLayer and hideEvent behave as for a dialog without a map.
  FQuarloMap = nullptr;
  // The member FPreview is destroyed before the child widgets, which go with the QWidget base;
  // without this the window would still point at a freed viewer.
  FGISDemo->SetViewer(nullptr);
  // The two layers exist only after SetupEdits has run once, hence the lookup before each delete.
  for (const char* name : {kSearchInPolygonPreviewLayer, kSearchInPolygonObjectsLayer})
    if (FPreview->Get(QString::fromLatin1(name))) FPreview->Delete(QString::fromLatin1(name));
}

void TDlgEGISSearchInPolygon::InitLanguageCaptions() {
  LB_QuarloHelpText->setText(ResStr(QX_HelpText));
  LB_QuarloLayer->setText(ResStrColon(QX_QuarloLayer));
  LB_PolygonLayer->setText(ResStrColon(QX_PolygonLayer));
  RB_PolygonSelected->setText(ResStr(QX_Selection));
  RB_PolygonCondition->setText(ResStr(QX_Condition));
  Check_UseBuffer->setText(ResStr(QX_Buffer));
  Check_AutoRefresh->setText(ResStr(QX_AutoRefresh));
  Btn_Execute->setText(ResStr(QX_SelectObjects));
  Btn_Help->setText(ResStr(QX_Help));
}

// Borrowed from the viewer, which keeps the layer; nullptr before the first SetupEdits, so callers
// test the result.
TGISLayerVector* TDlgEGISSearchInPolygon::PreviewLayer() const {
  return dynamic_cast<TGISLayerVector*>(FPreview->Get(QString::fromLatin1(kSearchInPolygonPreviewLayer)).get());
}

TGISLayerVector* TDlgEGISSearchInPolygon::PreviewObjectsLayer() const {
  return dynamic_cast<TGISLayerVector*>(FPreview->Get(QString::fromLatin1(kSearchInPolygonObjectsLayer)).get());
}

TGClass_EGIS_LayerElementarVector* TDlgEGISSearchInPolygon::ChosenLayer(const TQuarloCBDropDownList* AList) const {
  if (!FQuarloMap || AList->currentIndex() < 0) return nullptr;
  // The list stores the address as a void pointer made from TG_Quarlo*, so it must be read back as
  // that same type. It is only compared, not dereferenced, until it is found among the map's
  // layers.
  auto* chosen = static_cast<TG_Quarlo*>(AList->currentData().value<void*>());
  // Only a layer the map still holds: one removed since the lists were filled is no choice.
  TGClass_EGIS_Layers* layers = FQuarloMap->EGIS_Layers();
  for (qint32 i = 0; i < layers->LayerCount(); ++i)
    if (layers->LayerAt(i) == chosen) return QuarloDynCast<TGClass_EGIS_LayerElementarVector>(chosen);
  return nullptr;
}

// The order matters: FillLists needs FQuarloMap, LoadSettings picks entries by name from the
// filled lists, and UpdateControls judges the final choice. It can be called again for another
// map; a null map gives empty lists, no unit and EPSG 0.
void TDlgEGISSearchInPolygon::SetupEdits(TGClass_EGIS_Map* AMap, QPoint APoint) {
  {
    // Filling the lists and restoring the settings emit change signals; with the flag held until
    // the end of this block OnRebuild ignores them, and one search follows instead of several.
    const TFrameSetup setup(FInSetup);
    move(APoint);
    FQuarloMap = AMap;
    const qint32 epsg = AMap ? qint32(AMap->MapSettings()->EPSGCode()) : 0;
    // The preview layers are created once and reused by later calls; just their EPSG code is
    // renewed below.
    if (FPreview->Items().isEmpty()) {
      auto layer = std::make_shared<TGISLayerVector>();
      layer->Name = layer->Caption = QString::fromLatin1(kSearchInPolygonPreviewLayer);
      layer->Look.Transparency = 80;
      layer->Look.BrushColor = QColor(0x9c, 0xc3, 0xe6);
      layer->Look.PenColor = QColor(0, 0, 0);
      layer->Look.PenWidth = -2;
      FPreview->Add(layer);
      auto objects = std::make_shared<TGISLayerVector>();
      objects->Name = objects->Caption = QString::fromLatin1(kSearchInPolygonObjectsLayer);
      objects->Look.BrushColor = QColor(0xd0, 0x30, 0x20);
      objects->Look.PenColor = QColor(0, 0, 0);
      objects->Look.PenWidth = -2;
      objects->Look.MarkerSize = -8;
      FPreview->Add(objects);
    }
    LB_MapUnit->setText(AMap ? AMap->GetMapUnits() : QString());
    FillLists();
    LoadSettings();
    if (FPreview->EPSG() != epsg) FPreview->SetEPSG(epsg);
    for (TGISLayerVector* layer : {PreviewLayer(), PreviewObjectsLayer()})
      if (layer) layer->EPSG = epsg;
    UpdateControls();
  }
  // Does nothing unless automatic refresh was restored as ticked. It is not wrapped in Shown, so
  // an error that RunSearch does not handle itself goes on to the caller.
  RunSearch(TSearchMode::Preview);
}

// One map layer may appear in both lists. Clearing comes before the null test, so that no entry of
// a previous map remains.
void TDlgEGISSearchInPolygon::FillLists() {
  Cbx_QuarloLayer->clear();
  Cbx_BaseLayer->clear();
  if (!FQuarloMap) return;
  TGClass_EGIS_Layers* layers = FQuarloMap->EGIS_Layers();
  for (qint32 i = 0; i < layers->LayerCount(); ++i) {
    TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i);
    if (!layer) continue;
    // The step through TG_Quarlo* fixes the address that ChosenLayer compares; casting straight
    // from the derived class could store a different one.
    const QVariant item = QVariant::fromValue(static_cast<void*>(static_cast<TG_Quarlo*>(layer)));
    if (layer->IsQuarloQueryLayer()) Cbx_QuarloLayer->addItem(layer->DisplayName(), item);
    auto* vector = QuarloDynCast<TGClass_EGIS_LayerElementarVector>(layer);
    if (!vector || !layer->IsVectorLayer()) continue;
    // A query layer qualifies as polygon source only when it contains WKT geometry.
    if (auto* query = QuarloDynCast<TGClass_EGIS_LayerQuery>(layer); query && !query->ContainsWKTGeometry()) continue;
    // Line layers are offered too, since a buffer turns lines into an area; UpdateControls keeps
    // them from being executed without one.
    if (vector->HasPolygons() || vector->HasLines()) Cbx_BaseLayer->addItem(layer->DisplayName(), item);
  }
}

void TDlgEGISSearchInPolygon::LoadSettings() {
  // A stored name that is no longer in the list leaves the current entry alone. MatchFixedString
  // compares the whole text without regard to case.
  const auto select = [](TQuarloCBDropDownList* AList, const QString& AName) {
    const int index = AList->findText(AName, Qt::MatchFixedString);
    if (index >= 0) AList->setCurrentIndex(index);
  };
  select(Cbx_BaseLayer, RegReadString(Key(), Section(), kLayer1, QString()));
  select(Cbx_QuarloLayer, RegReadString(Key(), Section(), kLayer2, QString()));
  Check_UseBuffer->setChecked(RegReadInteger(Key(), Section(), kUseBuffer, 0) == 1);
  Check_AutoRefresh->setChecked(RegReadInteger(Key(), Section(), kAutoRefresh, 0) == 1);
  SpinEdit_Buffer->SetIntValue(RegReadInteger(Key(), Section(), kBuffer, 0));
  // 0 stands for the selected polygons and 1 for the condition, as SaveSettings writes them; with
  // another value the radio buttons stay as they are.
  const qint32 input = RegReadInteger(Key(), Section(), kInput, 0);
  if (input == 0) RB_PolygonSelected->setChecked(true);
  else if (input == 1) RB_PolygonCondition->setChecked(true);
}

// Called at the start of an executed search, so options tried out in previews alone are not
// stored.
void TDlgEGISSearchInPolygon::SaveSettings() const {
  RegWriteString(Key(), Section(), kLayer1, Cbx_BaseLayer->currentText());
  RegWriteString(Key(), Section(), kLayer2, Cbx_QuarloLayer->currentText());
  RegWriteInteger(Key(), Section(), kUseBuffer, Check_UseBuffer->isChecked() ? 1 : 0);
  RegWriteInteger(Key(), Section(), kAutoRefresh, Check_AutoRefresh->isChecked() ? 1 : 0);
  RegWriteInteger(Key(), Section(), kBuffer, SpinEdit_Buffer->IntValue());
  RegWriteInteger(Key(), Section(), kInput, RB_PolygonSelected->isChecked() ? 0 : 1);
}

void TDlgEGISSearchInPolygon::UpdateControls() {
  const bool condition = RB_PolygonCondition->isChecked();
  Memo_PolygonCondition->setEnabled(condition);
  Btn_RefreshCondition->setEnabled(condition);
  // The button serves the preview, which runs only with automatic refresh, so it is hidden
  // otherwise.
  Btn_RefreshCondition->setVisible(Check_AutoRefresh->isChecked());
  const TGClass_EGIS_LayerElementarVector* base = ChosenLayer(Cbx_BaseLayer);
  // Lines enclose no area of their own: a layer with lines only can be executed with the buffer
  // ticked at 25, but not with it ticked at 0 or unticked. Polygons need no buffer.
  const bool buffered = Check_UseBuffer->isChecked() && SpinEdit_Buffer->IntValue() > 0;
  Btn_Execute->setEnabled(base && (base->HasPolygons() || (base->HasLines() && buffered)));
}

void TDlgEGISSearchInPolygon::OnRebuild() {
  if (FInSetup) return;
  UpdateControls();
  RunSearch(TSearchMode::Preview);
}

void TDlgEGISSearchInPolygon::SpinEdit_BufferChange() {
  if (FInSetup) return;
  UpdateControls();
  // Without the tick the distance does not enter the search, so the preview is still right.
  if (Check_UseBuffer->isChecked()) RunSearch(TSearchMode::Preview);
}

// Called from the handler that ShowSearchInPolygonDialog installs on the map; a hidden dialog does
// not follow the selection.
void TDlgEGISSearchInPolygon::MapSelectionChanged() {
  if (isVisible()) Shown([this] { RunSearch(TSearchMode::Preview); });
}

void TDlgEGISSearchInPolygon::ShowState(int AImageIndex, const QString& AText) {
  Img_State->SetImageFromImageList(PropertyImages, AImageIndex);
  LB_ProcessInfo->setText(AText);
}

// Clears the preview, unites the chosen polygons, widens them if asked, then collects the objects
// inside. Execute differs from Preview in three ways: it runs without automatic refresh, stores
// the settings, and selects the objects found on the map.
void TDlgEGISSearchInPolygon::RunSearch(TSearchMode AMode) {
  // Executing fires the map's selection event below, which comes back here through
  // MapSelectionChanged; this return ends that loop and protects the result being built.
  if (FInSearch) return;
  // Leaving before the clearing keeps the last result on show when automatic refresh is off.
  if (AMode == TSearchMode::Preview && !Check_AutoRefresh->isChecked()) return;
  if (AMode == TSearchMode::Execute) SaveSettings();
  FInSearch = true;
  // Whatever happens below, the preview shows what it holds and a next search may start.
  struct TSearchEnd {
    TDlgEGISSearchInPolygon* Dlg;
    ~TSearchEnd() {
      Dlg->ZoomPreview();
      Dlg->FInSearch = false;
    }
  } end{this};
  // -1 marks a search that ended before counting, as opposed to 0 for one that found nothing.
  FLastFound = -1;
  TGISLayerVector* preview = PreviewLayer();
  TGISLayerVector* previewObjects = PreviewObjectsLayer();
  if (preview) preview->Shapes.clear();
  if (previewObjects) previewObjects->Shapes.clear();
  FGISDemo->update();

  TGClass_EGIS_LayerElementarVector* base = ChosenLayer(Cbx_BaseLayer);
  TGClass_EGIS_LayerElementarVector* objects = ChosenLayer(Cbx_QuarloLayer);
  TGISLayerVector* polygons = base ? base->AsVectorLayer() : nullptr;
  TGISLayerVector* candidates = objects ? objects->AsVectorLayer() : nullptr;
  if (!polygons || !candidates || !preview || !previewObjects) return;

  std::optional<TGISShape> united;
  const TPolygonSearchScope scope =
      RB_PolygonSelected->isChecked() ? TPolygonSearchScope::Selected : TPolygonSearchScope::Condition;
  // Only EQuarloError is turned into a status text here; other exceptions pass on to the caller,
  // with TSearchEnd still run.
  try {
    united = EGISUniteSearchPolygons(*polygons, scope, Memo_PolygonCondition->toPlainText());
  } catch (const EQuarloError& e) {
    // A condition that is not valid chooses no polygon: its reason in the status line.
    ShowState(kFailedImage, e.Message());
    return;
  }
  if (!united) {
    ShowState(kFailedImage, ResStr(QX_NoPolygon));
    return;
  }
  // Numbered across both preview layers: with a buffer the polygon gets 1, the buffered area 2 and
  // the first object found 3.
  qint64 uid = 0;
  // Takes the shape by value, so dropping its attributes and flags changes the preview's copy and
  // not the source layer. The extent is recomputed from the geometry.
  const auto addTo = [&uid](TGISLayerVector* ALayer, TGISShape AShape) {
    AShape.Uid = ++uid;
    AShape.Values.clear();
    AShape.IsSelected = false;
    AShape.IsHidden = false;
    AShape.Extent = GISShapeExtent(AShape);
    ALayer->Shapes.append(std::move(AShape));
  };
  addTo(preview, *united);
  // Without a buffer the united polygon itself is the search area.
  std::optional<TGISShape> area = united;
  if (Check_UseBuffer->isChecked()) {
    // If no buffer results, area is empty: the search below is skipped and the status reports 0
    // matches, while the polygon stays visible in the preview.
    area = GISBuffer(*united, double(SpinEdit_Buffer->IntValue()));
    if (area) addTo(preview, *area);
  }

  qsizetype found = 0;
  // The wait cursor and both viewer locks last for this block alone, so they are released before
  // the selection event is fired.
  if (area) {
    const TWaitCursor wait;
    const TViewerLock lockMap(FQuarloMap->GISView());
    const TViewerLock lockPreview(FPreview.get());
    const QList<qsizetype> inside = EGISShapesInsideArea(*area, *candidates);
    found = inside.size();
    for (qsizetype index : inside) {
      // The preview receives a copy, whereas SelectShape gets the shape of the source layer
      // itself. No call here deselects objects that were selected before.
      addTo(previewObjects, candidates->Shapes[index]);
      if (AMode == TSearchMode::Execute) objects->SelectShape(candidates->Shapes[index], true);
    }
  }
  FLastFound = qint32(found);
  // Fired once after the loop instead of per object, and not at all when nothing was found.
  if (AMode == TSearchMode::Execute && found > 0) FQuarloMap->FireMapSelectionChanged();
  ShowState(kFoundImage, QString::number(found) + u' ' + ResStr(QX_Matches));
}

// Frames the polygon and its buffer; the objects found do not influence the view. With no polygon
// the view stays where it was and is merely repainted.
void TDlgEGISSearchInPolygon::ZoomPreview() {
  TGISLayerVector* preview = PreviewLayer();
  TGISLayerVector* previewObjects = PreviewObjectsLayer();
  if (!preview || !previewObjects) return;
  bool any = false, anyObject = false;
  TGIS_Extent e = ExtentOfShapes(preview->Shapes, any);
  const TGIS_Extent objects = ExtentOfShapes(previewObjects->Shapes, anyObject);
  if (anyObject) previewObjects->Extent = objects;
  if (any) {
    preview->Extent = e;
    // Zoomed out to 0.8 of the content's zoom; one point alone gets a unit around it.
    const double cx = (e.XMin + e.XMax) / 2, cy = (e.YMin + e.YMax) / 2;
    // Dividing the half width by 0.8 makes the content fill 80 percent: X from 0 to 100 gives 50 /
    // 0.8 = 62.5, so -12.5 to 112.5 is shown. A single point is raised to 0.5 first, giving 0.625
    // each way, so the extent is never zero wide.
    const double hw = std::max((e.XMax - e.XMin) / 2, 0.5) / 0.8, hh = std::max((e.YMax - e.YMin) / 2, 0.5) / 0.8;
    // The view takes the window's present size before the extent is set; a window without width or
    // height counts as 1 pixel.
    FPreview->SetViewSize(std::max(FGISDemo->width(), 1), std::max(FGISDemo->height(), 1), FPreview->Dpi());
    FPreview->SetVisibleExtent({cx - hw, cy - hh, cx + hw, cy + hh});
  }
  FGISDemo->update();
}

// Fills the controls with sample values when help mode is turned on. The sample entries carry no
// layer pointer, so ChosenLayer finds none and the execute button goes disabled.
void TDlgEGISSearchInPolygon::SetHelpCtrlClassMode(bool AHelpCtrlClassMode) {
  TQuarloToolDlg::SetHelpCtrlClassMode(AHelpCtrlClassMode);
  if (!AHelpCtrlClassMode) return;
  // Clearing and filling the lists would otherwise start OnRebuild with half the samples in place.
  const TFrameSetup setup(FInSetup);
  Cbx_BaseLayer->clear();
  Cbx_BaseLayer->addItem(QStringLiteral("Zones"));
  Cbx_QuarloLayer->clear();
  Cbx_QuarloLayer->addItem(ResStr(QX_Boreholes));
  Check_AutoRefresh->setChecked(false);
  RB_PolygonCondition->setChecked(true);
  Memo_PolygonCondition->setPlainText(QStringLiteral("AreaID = 51"));
  Check_UseBuffer->setChecked(true);
  SpinEdit_Buffer->SetIntValue(25);
  UpdateControls();
}

void TDlgEGISSearchInPolygon::keyPressEvent(QKeyEvent* AEvent) {
  const bool altF4 = AEvent->key() == Qt::Key_F4 && (AEvent->modifiers() & Qt::AltModifier);
  if (altF4 || AEvent->key() == Qt::Key_Escape) {
    // Hiding instead of destroying keeps the dialog for the next ShowSearchInPolygonDialog call.
    hide();
    AEvent->accept();
    return;
  }
  TQuarloToolDlg::keyPressEvent(AEvent);
}

void TDlgEGISSearchInPolygon::hideEvent(QHideEvent* AEvent) {
  TQuarloToolDlg::hideEvent(AEvent);
  // Runs however the dialog gets hidden, by key or by code, and is skipped while no map is set.
  if (FQuarloMap) FQuarloMap->LayerHostInvalidate();
}

TDlgEGISSearchInPolygon* ShowSearchInPolygonDialog(TGClass_EGIS_Map* AMap, QPoint APoint, QWidget* AOwner) {
  // A QPointer turns null when the dialog is deleted, so the next call without an owner creates a
  // new one.
  static QPointer<TDlgEGISSearchInPolygon> unowned;
  TDlgEGISSearchInPolygon* dlg = nullptr;
  if (AOwner) {
    // One dialog per owner: looking at direct children only keeps a dialog belonging to a nested
    // widget from being taken.
    dlg = AOwner->findChild<TDlgEGISSearchInPolygon*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dlg) dlg = new TDlgEGISSearchInPolygon(AOwner);
  } else {
    if (!unowned) unowned = new TDlgEGISSearchInPolygon(nullptr);
    dlg = unowned;
  }
  // The map's selection changes reach the dialog after the host's own handler, once per map.
  if (AMap && dlg->property("QuarloHookedMap").value<void*>() != AMap) {
    dlg->setProperty("QuarloHookedMap", QVariant::fromValue(static_cast<void*>(AMap)));
    // The handler stays on the map and may outlive the dialog; the guard then reads null and just
    // the previous handler runs.
    const QPointer<TDlgEGISSearchInPolygon> guard(dlg);
    // The capture copies the present handler before the assignment replaces it, which chains the
    // two.
    AMap->OnMapSelectionChanged = [previous = AMap->OnMapSelectionChanged, guard, AMap] {
      if (previous) previous();
      // After the dialog has been set up for a different map, events of this one no longer refresh
      // it.
      if (guard && guard->QuarloMap() == AMap) guard->MapSelectionChanged();
    };
  }
  // The lists and the first preview are ready before the window appears; RunSearch does not
  // require it to be visible.
  dlg->SetupEdits(AMap, APoint);
  dlg->show();
  dlg->raise();
  return dlg;
}
