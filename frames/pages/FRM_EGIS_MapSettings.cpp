/*
 * Builds and runs two property frames, one for a map's settings and one for the view it opens on.
 * SetupEdits copies the bound object's values into the controls, and the handlers write each user
 * change straight back, so there is no separate apply step. The bound object is looked up through
 * FPropQuarlo on every call, and the map is found by walking up from it. Handlers do nothing while
 * InSetup() holds or no object of the expected class is bound, which keeps loading from being
 * taken for editing.
 */
#include "frames/pages/FRM_EGIS_MapSettings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frames/pages/FRM_EGIS_MapDialogs.h"
#include "gis/kit/GISKit.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"

namespace {
constexpr quint16 QX_HideQOM = 4940, QX_AutoShowPortal = 4943, QX_Portal = 5914, QX_LayerCache = 10354,
                  QX_Decimals = 5080, QX_Status = 8125, QX_Layer = 3834, QX_Type = 2854, QX_LoadTime = 8126,
                  QX_TotalTime = 8452, QX_EPSG = 5084, QX_FullMap = 4855, QX_Custom = 4721, QX_MapCenter = 8174,
                  QX_Scale = 1120, QX_TakeFromMap = 5051;
constexpr quint16 PCC_MapSystem = 310;
constexpr qint32 kLayerRowImage = 210;
constexpr int Margin = 8;

TQuarloCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption) {
  auto* c = new TQuarloCheckBox(Parent);
  c->setObjectName(QLatin1String(Name));
  c->setText(Caption);
  return c;
}

// Accepts null, so callers can pass the result of Settings() or StartView() untested, and gives
// null when no map lies above the object. The static_cast relies on GetParentClass returning only
// an object of the class it was asked for.
TGClass_EGIS_Map* MapAbove(const TG_Quarlo* Object) {
  return Object ? static_cast<TGClass_EGIS_Map*>(Object->GetParentClass(TGClass_EGIS_Map::StaticClass())) : nullptr;
}
}  // namespace

// --- map settings -----------------------------------------------------------------------------

TGFRM_EGIS_MapSettings::TGFRM_EGIS_MapSettings(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  AutoClassValid = true;
  FramePanel = MakeFramePanel(460, 400);
  auto* layout = new QVBoxLayout(FramePanel);
  layout->setContentsMargins(0, 0, 0, 0);
  Panel_Top = new TQuarloPanel(FramePanel);
  Panel_Top->setObjectName(QStringLiteral("Panel_Top"));
  auto* top = new QVBoxLayout(Panel_Top);
  top->setContentsMargins(Margin, Margin, Margin, 0);
  Cbx_HideQOMOnMapLoad = Check(Panel_Top, "Cbx_HideQOMOnMapLoad", ResStr(QX_HideQOM));
  Cbx_AutoShowPortal = Check(Panel_Top, "Cbx_AutoShowPortal", QString());
  LB_AutoShowPortal = new TQuarloLabel(Panel_Top);
  LB_AutoShowPortal->setObjectName(QStringLiteral("LB_AutoShowPortal"));
  LB_AutoShowPortal->setText(ResStr(QX_AutoShowPortal));
  LB_AutoShowPortal->setWordWrap(true);
  // The caption sits in a label of its own because a Qt check box doesn't wrap its text. The label
  // emits no clicked signal, so mouse releases on it reach this frame through eventFilter.
  LB_AutoShowPortal->installEventFilter(this);
  auto* portalRow = new QHBoxLayout;
  portalRow->addWidget(Cbx_AutoShowPortal);
  portalRow->addWidget(LB_AutoShowPortal, 1);
  Cbx_UseMapInPortalServer = Check(Panel_Top, "Cbx_UseMapInPortalServer", ResStr(QX_Portal));
  Cbx_UseLayerCache = Check(Panel_Top, "Cbx_UseLayerCache", ResStr(QX_LayerCache));
  LB_Decimals = FrameLabel(Panel_Top, QStringLiteral("LB_Decimals"), ResStr(QX_Decimals), 0, 0);
  SpinEdit_Decimals = new TQuarloSpinEdit(Panel_Top);
  SpinEdit_Decimals->setObjectName(QStringLiteral("SpinEdit_Decimals"));
  SpinEdit_Decimals->SetSpinValueType(vtInteger);
  SpinEdit_Decimals->SetIncrement(1);
  SpinEdit_Decimals->SetMinValue(0);
  // The range matches the quint8 the value is cast to when it is stored: 255 still fits, while 256
  // would wrap to 0. Widening it means changing the type of the stored property as well.
  SpinEdit_Decimals->SetMaxValue(255);
  SpinEdit_Decimals->setFixedWidth(70);
  auto* decimalsRow = new QHBoxLayout;
  decimalsRow->addWidget(LB_Decimals);
  decimalsRow->addWidget(SpinEdit_Decimals);
  decimalsRow->addStretch(1);
  LB_LoadStatus = FrameLabel(Panel_Top, QStringLiteral("LB_LoadStatus"), ResStrColon(QX_Status), 0, 0);
  top->addWidget(Cbx_HideQOMOnMapLoad);
  top->addLayout(portalRow);
  top->addWidget(Cbx_UseMapInPortalServer);
  top->addWidget(Cbx_UseLayerCache);
  top->addLayout(decimalsRow);
  top->addWidget(LB_LoadStatus);

  Panel_Info = new TQuarloPanel(FramePanel);
  Panel_Info->setObjectName(QStringLiteral("Panel_Info"));
  auto* info = new QVBoxLayout(Panel_Info);
  info->setContentsMargins(6, 0, 6, 0);
  FInfoList = new TQuarloCxTreeList(Panel_Info);
  FInfoList->setObjectName(QStringLiteral("FInfoList"));
  FInfoList->setRootIsDecorated(false);
  FInfoList->AddColumn(QX_Layer, 200);
  FInfoList->AddColumn(QX_Type, 70);
  FInfoList->AddColumn(QX_LoadTime, 100);
  FInfoList->SimpleView();
  info->addWidget(FInfoList);

  Panel_Bottom = new TQuarloPanel(FramePanel);
  Panel_Bottom->setObjectName(QStringLiteral("Panel_Bottom"));
  auto* bottom = new QVBoxLayout(Panel_Bottom);
  bottom->setContentsMargins(Margin, 4, Margin, Margin);
  LB_TotalTime = FrameLabel(Panel_Bottom, QStringLiteral("LB_TotalTime"), QString(), 0, 0);
  LB_EPSG = FrameLabel(Panel_Bottom, QStringLiteral("LB_EPSG"), ResStrColon(QX_EPSG), 0, 0);
  BtnEdit_EPSG = new TQuarloButtonEdit(Panel_Bottom);
  BtnEdit_EPSG->setObjectName(QStringLiteral("BtnEdit_EPSG"));
  // The code can't be typed in; the button's dialog is the one way to change it here, so the text
  // shows only codes read from the settings object.
  BtnEdit_EPSG->setReadOnly(true);
  BtnEdit_EPSG->setFixedWidth(120);
  BtnEdit_EPSG->OnButtonClick = [this](QWidget*) { BtnEdit_EPSGButtonClick(); };
  auto* epsgRow = new QHBoxLayout;
  epsgRow->addWidget(LB_EPSG);
  epsgRow->addWidget(BtnEdit_EPSG);
  epsgRow->addStretch(1);
  bottom->addWidget(LB_TotalTime);
  bottom->addLayout(epsgRow);

  layout->addWidget(Panel_Top);
  // The stretch factor gives the layer list the spare height, while the panels above and below it
  // have no stretch.
  layout->addWidget(Panel_Info, 1);
  layout->addWidget(Panel_Bottom);

  // The connections come last because they need the controls to exist. The clicked signal is not
  // emitted by setChecked, so loading a check box doesn't trigger its handler; the InSetup() test
  // covers the remaining cases.
  QuarloConnect(Cbx_HideQOMOnMapLoad, &QAbstractButton::clicked, this, [this] {
    if (TGClass_EGIS_MapSettings* s = Settings(); s && !InSetup()) s->SetHideQOMOnMapLoad(Cbx_HideQOMOnMapLoad->isChecked());
  });
  QuarloConnect(Cbx_AutoShowPortal, &QAbstractButton::clicked, this, [this] { Cbx_AutoShowPortalClick(); });
  QuarloConnect(SpinEdit_Decimals, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_EGIS_MapSettings* s = Settings(); s && !InSetup())
      s->SetCoordDisplayDecimals(quint8(SpinEdit_Decimals->CheckedIntValue()));
  });
  QuarloConnect(Cbx_UseMapInPortalServer, &QAbstractButton::clicked, this, [this] { Cbx_UseMapInPortalServerClick(); });
  QuarloConnect(Cbx_UseLayerCache, &QAbstractButton::clicked, this, [this] {
    if (TGClass_EGIS_MapSettings* s = Settings(); s && !InSetup()) s->SetUseLayerCache(Cbx_UseLayerCache->isChecked());
  });
}

// The cast is repeated on each call instead of being cached, so handlers work on the object bound
// at that moment. Callers have to test for null.
TGClass_EGIS_MapSettings* TGFRM_EGIS_MapSettings::Settings() const {
  return QuarloDynCast<TGClass_EGIS_MapSettings>(FPropQuarlo);
}

TGClass_EGIS_Map* TGFRM_EGIS_MapSettings::ParentMap() const { return MapAbove(Settings()); }

// Returning true ends the handling of the release, so the label itself doesn't receive it.
// Everything else must go on to the base class, or its own filtering would be lost.
bool TGFRM_EGIS_MapSettings::eventFilter(QObject* Watched, QEvent* Event) {
  // A click on the label stores the box's state as it stands.
  if (Watched == LB_AutoShowPortal && Event->type() == QEvent::MouseButtonRelease) {
    Cbx_AutoShowPortalClick();
    return true;
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_EGIS_MapSettings::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_MapSettings* s = Settings();
  if (!s) return;
  // Lives until the end of the method and marks the frame as being in setup, so handlers set off
  // by the assignments below return without writing to the object.
  const TFrameSetup setup(FInSetup);
  Cbx_HideQOMOnMapLoad->setChecked(s->HideQOMOnMapLoad());
  Cbx_AutoShowPortal->setChecked(s->AutoShowPortalDisplay());
  SpinEdit_Decimals->SetIntValue(s->CoordDisplayDecimals());
  BtnEdit_EPSG->setText(QString::number(s->EPSGCode()));
  if (TGClass_EGIS_Map* map = ParentMap()) {
    QList<QStringList> rows;
    const QString total = map->GetMapLoadInfos(&rows);
    // SetupEdits can run more than once, so old rows are removed first; otherwise each run would
    // append the layers again. Without a map above the settings, the list and the total keep what
    // they showed before.
    FInfoList->clear();
    for (const QStringList& row : rows) {
      QTreeWidgetItem* item = FInfoList->AddItem();
      // Bounded by both the three columns and the row's own length: a row with two texts leaves
      // the load time blank, and a fourth text is ignored.
      for (int c = 0; c < 3 && c < row.size(); ++c) item->setText(c, row[c]);
      item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
      if (PropertyImages) item->setIcon(0, PropertyImages->Icon(kLayerRowImage));
    }
    LB_TotalTime->setText(ResStrFmt(QX_TotalTime, {total}));
    LB_TotalTime->adjustSize();
  }
  Cbx_UseMapInPortalServer->setChecked(s->UseMapInPortalServer());
  Cbx_UseLayerCache->setChecked(s->UseLayerCache());
}

// Fills in a fixed display state without touching any settings object. The flag is only passed on
// to the base class and doesn't alter what is set here.
void TGFRM_EGIS_MapSettings::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  Cbx_HideQOMOnMapLoad->setChecked(false);
}

void TGFRM_EGIS_MapSettings::Cbx_AutoShowPortalClick() {
  TGClass_EGIS_MapSettings* s = Settings();
  if (InSetup() || !s) return;
  s->SetAutoShowPortalDisplay(Cbx_AutoShowPortal->isChecked());
}

void TGFRM_EGIS_MapSettings::Cbx_UseMapInPortalServerClick() {
  TGClass_EGIS_MapSettings* s = Settings();
  if (InSetup() || !s) return;
  s->SetUseMapInPortalServer(Cbx_UseMapInPortalServer->isChecked());
  // The new value must be stored before these two calls, so that the rebuilt child nodes and the
  // validity check are based on it.
  s->TreeViewUI_RefreshChildNodes(true);
  CheckClassValid(true);
}

void TGFRM_EGIS_MapSettings::BtnEdit_EPSGButtonClick() {
  TGClass_EGIS_MapSettings* s = Settings();
  TGClass_EGIS_Map* map = ParentMap();
  if (InSetup() || !s || !map) return;
  // The dialog starts from the live view's coordinate system if the map has a view, and from the
  // stored code otherwise. The two can differ, so the preselected entry need not match the text in
  // the edit.
  const qint32 current = map->GISView() ? map->GISView()->EPSG() : qint32(s->EPSGCode());
  qint32 chosen = 0;
  if (!EGISCoordinateSystemDialog().Execute(current, chosen, this)) return;
  // Negative choices are stored as 0. Without the clamp, -1 would turn into 4294967295 in the
  // unsigned cast.
  s->SetEPSGCode(quint32(std::max(0, chosen)));
  // Reads the code back from the object, so the edit shows what was really stored. The change is
  // announced only after that; a cancelled dialog has already returned and announces nothing.
  BtnEdit_EPSG->setText(QString::number(s->EPSGCode()));
  PropertyChange(PCC_MapSystem);
}

// --- start view -------------------------------------------------------------------------------

TGFRM_EGIS_MapStartView::TGFRM_EGIS_MapStartView(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(320, 200);
  CB_FullScreen = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("CB_FullScreen"), Margin, 8, 300, 22);
  CB_FullScreen->setText(ResStr(QX_FullMap));
  CB_UserDefined = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("CB_UserDefined"), Margin, 32, 300, 22);
  CB_UserDefined->setText(ResStr(QX_Custom));
  Group1 = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group1"), Margin, 58, 304, 134);
  LB_MapCenter = FrameLabel(Group1, QStringLiteral("LB_MapCenter"), ResStrColon(QX_MapCenter), 10, 10);
  LB_X = FrameLabel(Group1, QStringLiteral("LB_X"), QStringLiteral("X:"), 10, 36);
  LB_Y = FrameLabel(Group1, QStringLiteral("LB_Y"), QStringLiteral("Y:"), 10, 64);
  LB_Scale = FrameLabel(Group1, QStringLiteral("LB_Scale"), ResStrColon(QX_Scale), 10, 100);
  // Aligns the edits behind the scale caption, whose width depends on the language. With the label
  // at 10 and 45 wide, x is 63 and the edits start at 83; a width of 15 would give 33, so the
  // minimum of 40 applies and they start at 60.
  const int x = std::max(40, LB_Scale->x() + LB_Scale->width() + 8);
  LB_1 = FrameLabel(Group1, QStringLiteral("LB_1"), QStringLiteral("1:"), x, 100);
  Spin_X = FrameControl<TQuarloSpinEdit>(Group1, QStringLiteral("Spin_X"), x + 20, 32, 150, 22);
  Spin_Y = FrameControl<TQuarloSpinEdit>(Group1, QStringLiteral("Spin_Y"), x + 20, 60, 150, 22);
  Spin_Scale = FrameControl<TQuarloSpinEdit>(Group1, QStringLiteral("Spin_Scale"), x + 20, 96, 100, 22);
  for (TQuarloSpinEdit* e : {Spin_X, Spin_Y}) {
    e->SetSpinValueType(vtFloat);
    e->SetIncrement(1);
  }
  Spin_Scale->SetSpinValueType(vtInteger);
  Spin_Scale->SetIncrement(1);
  Btn_TakeFromMap = new TQuarloButton(Group1);
  Btn_TakeFromMap->setObjectName(QStringLiteral("Btn_TakeFromMap"));
  Btn_TakeFromMap->setText(ResStr(QX_TakeFromMap));
  // The button must have its final size before it is moved, since its left edge is worked out from
  // its width: in a group 304 wide, a button of 90 lands at 206, leaving 8 at the right.
  Btn_TakeFromMap->adjustSize();
  Btn_TakeFromMap->move(Group1->width() - Btn_TakeFromMap->width() - 8, 8);
  AdjustToFramePanel();
  QuarloConnect(CB_FullScreen, &QAbstractButton::clicked, this, [this] { CB_StartTypeClick(); });
  QuarloConnect(CB_UserDefined, &QAbstractButton::clicked, this, [this] { CB_StartTypeClick(); });
  QuarloConnect(Spin_X, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_EGIS_MapStartView* v = StartView(); v && !InSetup()) v->SetCenterX(Spin_X->Value());
  });
  QuarloConnect(Spin_Y, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_EGIS_MapStartView* v = StartView(); v && !InSetup()) v->SetCenterY(Spin_Y->Value());
  });
  QuarloConnect(Spin_Scale, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_EGIS_MapStartView* v = StartView(); v && !InSetup()) v->SetScaleValue(Spin_Scale->IntValue());
  });
  QuarloConnect(Btn_TakeFromMap, &QAbstractButton::clicked, this, [this] { Btn_TakeFromMapClick(); });
}

TGClass_EGIS_MapStartView* TGFRM_EGIS_MapStartView::StartView() const {
  return QuarloDynCast<TGClass_EGIS_MapStartView>(FPropQuarlo);
}

TGClass_EGIS_Map* TGFRM_EGIS_MapStartView::ParentMap() const { return MapAbove(StartView()); }

// The button is a child of Group1, so Qt keeps it disabled while the group is, whatever is set on
// it here. With the group enabled, it also needs a view holding at least one item. If there is no
// map, its own state stays unchanged.
void TGFRM_EGIS_MapStartView::UpdateEnabling() {
  Group1->setEnabled(CB_UserDefined->isChecked());
  if (TGClass_EGIS_Map* map = ParentMap())
    Btn_TakeFromMap->setEnabled(map->GISView() && !map->GISView()->Items().isEmpty());
}

void TGFRM_EGIS_MapStartView::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_MapStartView* v = StartView();
  if (!v) return;
  const TFrameSetup setup(FInSetup);
  CB_FullScreen->setChecked(v->GetStartViewType() == svt_FullExtent);
  CB_UserDefined->setChecked(v->GetStartViewType() == svt_Userdefined);
  // Decimals are set before the values, so the coordinates are entered with the map's precision
  // already in place. If the map or its settings are missing, the edits keep the decimals they
  // had.
  if (TGClass_EGIS_Map* map = ParentMap())
    if (TGClass_EGIS_MapSettings* s = map->MapSettings())
      for (TQuarloSpinEdit* e : {Spin_X, Spin_Y}) e->SetFloatDecimals(s->CoordDisplayDecimals());
  Spin_X->SetValue(v->CenterX());
  Spin_Y->SetValue(v->CenterY());
  Spin_Scale->SetIntValue(v->ScaleValue());
  UpdateEnabling();
}

void TGFRM_EGIS_MapStartView::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CB_UserDefined->setChecked(true);
  // Three decimals are enough to show both sample coordinates in full. The samples go only into
  // the controls; no start view is written.
  for (TQuarloSpinEdit* e : {Spin_X, Spin_Y}) e->SetFloatDecimals(3);
  Spin_X->SetValue(123.456);
  Spin_Y->SetValue(654.321);
  Spin_Scale->SetIntValue(25000);
  Group1->setEnabled(true);
}

void TGFRM_EGIS_MapStartView::CB_StartTypeClick() {
  TGClass_EGIS_MapStartView* v = StartView();
  if (InSetup() || !v) return;
  // Testing one button is enough, as the two radio buttons are the only choices: anything other
  // than the full extent counts as user-defined. The enabling is refreshed afterwards from the
  // same buttons.
  v->SetStartViewType(CB_FullScreen->isChecked() ? svt_FullExtent : svt_Userdefined);
  UpdateEnabling();
}

void TGFRM_EGIS_MapStartView::Btn_TakeFromMapClick() {
  TGClass_EGIS_MapStartView* v = StartView();
  TGClass_EGIS_Map* map = ParentMap();
  if (InSetup() || !v || !map || !map->GISView()) return;
  const TGISViewer& viewer = *map->GISView();
  const TGIS_Extent& e = viewer.VisibleExtent();
  // The centre is the midpoint of the visible extent: XMin 100 and XMax 300 give x = 200.
  const double x = (e.XMin + e.XMax) / 2, y = (e.YMin + e.YMax) / 2;
  const QString text = viewer.ScaleAsText();
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  bool ok = false;
  // Takes the number after the first colon, so "1:25000" gives 25000. A text without a colon
  // becomes an empty string, for which toInt reports failure, as it does for a fraction such as
  // "1:2500.5".
  const qint32 scale = (colon < 0 ? QString() : text.mid(colon + 1)).trimmed().toInt(&ok);
  if (!ok) return;
  Spin_X->SetValue(x);
  Spin_Y->SetValue(y);
  Spin_Scale->SetIntValue(scale);
  // The object is written directly here, so storing doesn't depend on the edits reporting the
  // values set above as user changes.
  v->SetCenterX(x);
  v->SetCenterY(y);
  v->SetScaleValue(scale);
}
