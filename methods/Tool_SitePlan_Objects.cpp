/*
 * Edits the objects, the meridian, the hemisphere and the map frame of one site plan.
 * SetCurrentSitePlan binds the plan and fills the controls; hiding the window stores the view in
 * the plan and unbinds it. The handlers of the meridian, hemisphere and frame controls return at
 * once without a plan or while FInSetup is set. They write to the plan's Params or have the plan
 * refit its frame, then repaint the map and tell the plan the kind of change through a
 * CheckSitePlan call.
 */
#include "methods/Tool_SitePlan_Objects.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.Progress.h"
#include "graphics/sections/TG_SitePlan.h"
#include "methods/MethodsHostCommands.h"
#include "methods/Tool_CrossSection_Drag.h"
#include "navigation/DB_TREE.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.WindowMessages.h"

namespace {
// The index is also the button id in MeridianGroup and the position in MeridianItems, so this
// table and the loops up to 5 must change together. Index 2, for example, is the button for 9
// degrees.
constexpr double kMeridians[] = {0, 6, 9, 12, 15};

TQuarloSpinEdit* RealEdit(QWidget* AParent, quint8 ADecimals, double AStep, double AMin, double AMax) {
  auto* e = new TQuarloSpinEdit(AParent);
  e->SetSpinValueType(vtFloat);
  e->SetFloatDecimals(ADecimals);
  e->SetIncrement(AStep);
  e->SetMinValue(AMin);
  e->SetMaxValue(AMax);
  e->SetUseAutoSpinIncrement(true);
  return e;
}
}  // namespace

TTool_SitePlan_Objects::TTool_SitePlan_Objects(QWidget* AOwner) : TTool_PlanObjectsForm(AOwner, 800, 700) {
  setObjectName(QStringLiteral("TTool_SitePlan_Objects"));
  spd_Scales = AddToolButton(QStringLiteral("spd_Scales"), 1120, false, 80);
  spd_Scenes = AddToolButton(QStringLiteral("spd_Scenes"), 3654, false, 43);
  spd_Help = AddToolButton(QStringLiteral("spd_Help"), 3005, false, 197);
  QVBoxLayout* right =
      BuildObjectsFace(400, ST1_CBSued, ST1LBCaption, C2, ST1LBListe, [this] { btn_BTDeleteClick(); });
  ST1LBX = new QLabel(this);
  ST1LBY = new QLabel(this);
  for (QWidget* w : {ST1LBX, ST1LBY}) right->addWidget(w);

  ST1RGMeridian = new QGroupBox(this);
  auto* meridian = new QHBoxLayout(ST1RGMeridian);
  MeridianGroup = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    auto* b = new QRadioButton(ST1RGMeridian);
    b->setText(i == 0 ? QStringLiteral("No") : QStringLiteral("%1\u00B0").arg(kMeridians[i]));
    MeridianGroup->addButton(b, i);
    MeridianItems << b;
    meridian->addWidget(b);
  }
  right->addWidget(ST1RGMeridian);
  GBFactor = new QGroupBox(this);
  auto* factor = new QHBoxLayout(GBFactor);
  EDCFact = RealEdit(GBFactor, 6, 1, 1e-08, 10000000);
  factor->addWidget(EDCFact);
  right->addWidget(GBFactor);

  GBCoords = new QGroupBox(this);
  auto* coords = new QGridLayout(GBCoords);
  RBUser = new QRadioButton(GBCoords);
  RBAuto = new QRadioButton(GBCoords);
  coords->addWidget(RBUser, 0, 0, 1, 2);
  coords->addWidget(RBAuto, 0, 2, 1, 2);
  LBX1 = new QLabel(GBCoords);
  LBY1 = new QLabel(GBCoords);
  LBX2 = new QLabel(GBCoords);
  LBY2 = new QLabel(GBCoords);
  REX1 = RealEdit(GBCoords, 3, 100, 0, 0);
  REY1 = RealEdit(GBCoords, 3, 100, 0, 0);
  REX2 = RealEdit(GBCoords, 3, 100, 0, 0);
  REY2 = RealEdit(GBCoords, 3, 100, 0, 0);
  for (TQuarloSpinEdit* e : {REX1, REY1, REX2, REY2}) e->setMaxLength(20);
  coords->addWidget(LBX1, 1, 0);
  coords->addWidget(REX1, 1, 1);
  coords->addWidget(LBX2, 1, 2);
  coords->addWidget(REX2, 1, 3);
  coords->addWidget(LBY1, 2, 0);
  coords->addWidget(REY1, 2, 1);
  coords->addWidget(LBY2, 2, 2);
  coords->addWidget(REY2, 2, 3);
  CBR = new QCheckBox(GBCoords);
  EDR = RealEdit(GBCoords, 2, 10, 0, 100000000);
  coords->addWidget(CBR, 3, 0, 1, 2);
  coords->addWidget(EDR, 3, 2);
  btn_SetMax = new QPushButton(GBCoords);
  coords->addWidget(btn_SetMax, 4, 0, 1, 4);
  right->addWidget(GBCoords);

  QuarloConnect(MeridianGroup, &QButtonGroup::idClicked, this, [this](int AId) { ST1RGMeridianClick(AId); });
  QuarloConnect(ST1_CBSued, &QCheckBox::clicked, this, [this] { ST1_CBSuedClick(); });
  for (TQuarloSpinEdit* e : {EDR, REX1, REY1, REX2, REY2, EDCFact})
    QuarloConnect(e, &TQuarloSpinEdit::UserChanged, this, [this, e] { OnFrameCoordsChanged(e); });
  QuarloConnect(CBR, &QCheckBox::clicked, this, [this] { OnFrameCoordsChanged(CBR); });
  QuarloConnect(btn_SetMax, &QPushButton::clicked, this, [this] { btn_SetMaxClick(); });
  QuarloConnect(RBUser, &QRadioButton::clicked, this, [this] { ChooseAutoFrame(); });
  QuarloConnect(RBAuto, &QRadioButton::clicked, this, [this] { ChooseAutoFrame(); });
  QuarloConnect(spd_Scales, &QToolButton::clicked, this, [this] { PostChangeTool(38, 1); });
  QuarloConnect(spd_Scenes, &QToolButton::clicked, this, [this] { PostChangeTool(38, 2); });
  QuarloConnect(spd_Help, &QToolButton::clicked, this, [] { PostHostCommand(AM_HelpTopic, 7434); });
  SetActPntType(tmt_Zeiger);
  InitLanguageCaptions();
  UpdateDeleteButton();
}

// The disconnecting must happen here: ObjectCollection() and CollectionObjects() are pure virtual
// in the base, so the base destructor could no longer reach the plan through them. Once hiding has
// unbound the plan, this does nothing.
TTool_SitePlan_Objects::~TTool_SitePlan_Objects() { ConnectObjectList(false); }

void TTool_SitePlan_Objects::InitLanguageCaptions() {
  setWindowTitle(ResStr(2397) + QStringLiteral(": ") + ResStr(1408));
  InitPlanViewHints();
  spd_Scales->setToolTip(ResStr(1120) + QStringLiteral(" / ") + ResStr(1256));
  spd_Scenes->setToolTip(ResStr(3654));
  spd_Help->setToolTip(ResStr(3005));
  LBX1->setText(ResStr(5934) + QStringLiteral(" X:"));
  LBY1->setText(ResStr(5934) + QStringLiteral(" Y:"));
  LBX2->setText(ResStr(4082) + QStringLiteral(" X:"));
  LBY2->setText(ResStr(4082) + QStringLiteral(" Y:"));
  btn_SetMax->setText(ResStr(1451));
  CBR->setText(ResStr(1452));
  GBCoords->setTitle(ResStr(1450));
  ST1LBCaption->setText(ResStr(1439));
  C2->setText(ResStr(4289));
  ST1LBListe->setText(ResStr(1322) + u':');
  btn_BTDelete->setText(ResStr(1324));
  ST1RGMeridian->setTitle(ResStr(1325));
  MeridianItems[0]->setText(ResStr(1326));
  ST1_CBSued->setText(ResStr(1587));
  GBFactor->setTitle(ResStr(3522));
  RBUser->setText(ResStr(1219));
  RBAuto->setText(ResStr(1038));
  ST1LBX->clear();
  ST1LBY->clear();
}

// Fills the controls with sample values, so that the form shows something without a plan. The
// argument is not used.
void TTool_SitePlan_Objects::SetHelpCtrlClassMode(bool) {
  FInSetup = true;
  MeridianItems[0]->setChecked(true);
  EDCFact->SetValue(1);
  CBR->setChecked(true);
  EDR->SetValue(100);
  REX1->SetValue(0);
  REX2->SetValue(1000);
  REY1->SetValue(0);
  REY2->SetValue(1000);
  RBUser->setChecked(true);
  FInSetup = false;
}

// The list is disconnected while FCurrentSitePlan still names the old plan, since
// ConnectObjectList finds the objects through it. For the same plan that step is left to
// RefreshObjectList at the end. Null only unbinds, and the controls are not filled.
void TTool_SitePlan_Objects::SetCurrentSitePlan(TGClass_SitePlan* APlan) {
  if (FCurrentSitePlan != APlan) ConnectObjectList(false);
  FInSetup = true;
  FCurrentSitePlan = APlan;
  if (!APlan) {
    FInSetup = false;
    return;
  }
  SetGraphicMessageReceiver(GraphicMessageWindowOf(APlan));
  RestoreBounds(APlan->ToolScreenRect);
  EDCFact->SetValue(APlan->Params()->CoordFactor());
  FillMeridianControls();
  FillFrameControls();
  RestoreScroll(APlan->MapScrollX, APlan->MapScrollY);
  FInSetup = false;
  RefreshObjectList();
}

// The list is disconnected before the pointer is cleared; in the other order ConnectObjectList
// would find no collection and the objects would stay connected. A second call finds no plan and
// returns.
void TTool_SitePlan_Objects::FormHide() {
  if (!FCurrentSitePlan) return;
  StoreView(FCurrentSitePlan->MapScrollX, FCurrentSitePlan->MapScrollY, FCurrentSitePlan->ToolScreenRect);
  ConnectObjectList(false);
  FCurrentSitePlan = nullptr;
}

void TTool_SitePlan_Objects::hideEvent(QHideEvent* AEvent) {
  FormHide();
  TTool_PlanViewForm::hideEvent(AEvent);
}

void TTool_SitePlan_Objects::FillMeridianControls() {
  if (!FCurrentSitePlan) return;
  const bool setup = FInSetup;
  FInSetup = true;
  const double m = FCurrentSitePlan->Params()->Meridian();
  // Only an exact match checks a button: 9 checks the one at index 2, and a value outside the
  // table checks none.
  for (int i = 0; i < 5; ++i)
    if (m == kMeridians[i]) MeridianItems[i]->setChecked(true);
  ST1_CBSued->setChecked(FCurrentSitePlan->Params()->SouthernHemisphere());
  FInSetup = setup;
}

// The limits and btn_SetMax are enabled only while the frame is not automatic; the two rounding
// controls follow AllowRoundCorners() instead. Saving and restoring FInSetup lets
// SetCurrentSitePlan call this in the middle of its own setup.
void TTool_SitePlan_Objects::FillFrameControls() {
  if (!FCurrentSitePlan) return;
  const bool setup = FInSetup;
  FInSetup = true;
  TGClass_SitePlanParams* p = FCurrentSitePlan->Params();
  REX1->SetValue(p->MinRP());
  REY1->SetValue(p->MinHP());
  REX2->SetValue(p->MaxRP());
  REY2->SetValue(p->MaxHP());
  (p->AutoFrame() ? RBAuto : RBUser)->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{REX1, REY1, REX2, REY2, btn_SetMax}) w->setEnabled(!p->AutoFrame());
  CBR->setChecked(p->RoundMapLimits());
  EDR->SetValue(p->RoundStep());
  const bool round = FCurrentSitePlan->AllowRoundCorners();
  CBR->setEnabled(round);
  EDR->setEnabled(round);
  FInSetup = setup;
}

QList<TGClass_SitePlanObject*> TTool_SitePlan_Objects::SelectedObjects() const {
  QList<TGClass_SitePlanObject*> out;
  for (TG_Quarlo* o : SelectedListObjects())
    if (auto* s = QuarloDynCast<TGClass_SitePlanObject>(o)) out << s;
  return out;
}

// Does not set FInSetup itself, so outside a setup the list's selection signal refreshes the
// button, the values and the map.
void TTool_SitePlan_Objects::SelectObject(TGClass_SitePlanObject* AObject, bool AScroll) {
  SelectListObject(AObject, AScroll);
}

void TTool_SitePlan_Objects::ShowSelectedObjectValues() {
  const QList<TGClass_SitePlanObject*> s = SelectedObjects();
  if (s.isEmpty()) {
    ST1LBX->clear();
    ST1LBY->clear();
    return;
  }
  // With several objects selected, only the first in list order is shown, the calculated
  // coordinate in parentheses.
  TGClass_SitePlanObject* o = s.first();
  ST1LBX->setText(FloatToStrFixed(o->XCoord(), 5) + QStringLiteral(" (") + FloatToStrFixed(o->XCalcCoord(), 5) + u')');
  ST1LBY->setText(FloatToStrFixed(o->YCoord(), 5) + QStringLiteral(" (") + FloatToStrFixed(o->YCalcCoord(), 5) + u')');
}


// The new meridian must be stored before TransGauss() runs, and the frame is fitted to the objects
// only after that. This happens whether or not the frame is automatic, so limits typed by hand are
// replaced. Choosing the meridian already set changes nothing.
void TTool_SitePlan_Objects::ST1RGMeridianClick(int AIndex) {
  if (!FCurrentSitePlan || FInSetup || AIndex < 0 || AIndex > 4) return;
  TGClass_SitePlanParams* p = FCurrentSitePlan->Params();
  if (kMeridians[AIndex] == p->Meridian()) return;
  p->SetMeridian(kMeridians[AIndex]);
  FCurrentSitePlan->TransGauss();
  FCurrentSitePlan->Objects()->HandleObjectsChange();
  FCurrentSitePlan->SetFrameToObjectMax();
  FillFrameControls();
  ST1Map->update();
  ShowSelectedObjectValues();
  FCurrentSitePlan->CheckSitePlanObjects(sitecfl_ChangeMeridian);
}

void TTool_SitePlan_Objects::ST1_CBSuedClick() {
  if (!FCurrentSitePlan || FInSetup) return;
  FCurrentSitePlan->Params()->SetSouthernHemisphere(ST1_CBSued->isChecked());
  FCurrentSitePlan->CheckSitePlanPositions(sitecfl_ChangeHemisphere);
  ST1Map->update();
}

// One handler serves all frame controls, and the sender decides which value is stored: the X edits
// hold the RP limits, the Y edits the HP limits.
void TTool_SitePlan_Objects::OnFrameCoordsChanged(QObject* ASender) {
  if (!FCurrentSitePlan || FInSetup) return;
  TGClass_SitePlanParams* p = FCurrentSitePlan->Params();
  if (ASender == CBR) p->SetRoundMapLimits(CBR->isChecked());
  if (ASender == EDR) p->SetRoundStep(EDR->Value());
  if (ASender == REX1) p->SetMinRP(REX1->Value());
  if (ASender == REY1) p->SetMinHP(REY1->Value());
  if (ASender == REX2) p->SetMaxRP(REX2->Value());
  if (ASender == REY2) p->SetMaxHP(REY2->Value());
  if (ASender == EDCFact) p->SetCoordFactor(EDCFact->Value());
  bool refill = false;
  // A maximum at or below its minimum is moved to one above it, so that the frame keeps a positive
  // size: MinRP 500 with MaxRP 400 gives MaxRP 501. The minimum wins even if the maximum was the
  // value just entered, and the refill shows the corrected number.
  if (p->MaxHP() <= p->MinHP()) {
    p->SetMaxHP(p->MinHP() + 1);
    refill = true;
  }
  if (p->MaxRP() <= p->MinRP()) {
    p->SetMaxRP(p->MinRP() + 1);
    refill = true;
  }
  if (refill) FillFrameControls();
  FCurrentSitePlan->FrameChanged();
  ST1Map->update();
  FCurrentSitePlan->CheckSitePlanObjects(sitecfl_CoordFrame);
}

// Fits the frame to the objects once and leaves the choice between user and automatic frame as it
// is.
void TTool_SitePlan_Objects::btn_SetMaxClick() {
  if (!FCurrentSitePlan || FInSetup) return;
  FCurrentSitePlan->SetFrameToObjectMax();
  ST1Map->update();
  FillFrameControls();
  FCurrentSitePlan->CheckSitePlanObjects(sitecfl_CoordFrame);
}

// Both radio buttons come here, and the state of RBAuto alone decides. Going back to the user's
// frame does not fit it again; the refill then enables the limit edits.
void TTool_SitePlan_Objects::ChooseAutoFrame() {
  if (!FCurrentSitePlan || FInSetup) return;
  FCurrentSitePlan->Params()->SetAutoFrame(RBAuto->isChecked());
  if (FCurrentSitePlan->Params()->AutoFrame()) FCurrentSitePlan->SetFrameToObjectMax();
  ST1Map->update();
  FillFrameControls();
  FCurrentSitePlan->CheckSitePlanObjects(sitecfl_CoordFrame);
}

void TTool_SitePlan_Objects::btn_BTDeleteClick() {
  if (!FCurrentSitePlan) return;
  // Taken before the list is disconnected, since that clears the list and the selection with it.
  const QList<TGClass_SitePlanObject*> selected = SelectedObjects();
  if (selected.isEmpty()) return;
  bool finalRemoved = false;
  // The list must let go of the objects before FreeMySelf() ends them; RefreshObjectList builds it
  // again from those that remain.
  ConnectObjectList(false);
  for (TGClass_SitePlanObject* o : selected) {
    // The scene graphics are handled first, because the object must not be used after
    // FreeMySelf().
    if (o->IsInFinalPlan) {
      FCurrentSitePlan->CheckRemoveSceneGraphicObjects(o);
      finalRemoved = true;
    }
    o->FreeMySelf();
  }
  RefreshObjectList();
  FCurrentSitePlan->Objects()->HandleObjectsChange();
  // With an automatic frame, removing objects can move the limits, so the frame is fitted again
  // and the check for a changed frame takes the place of the one for deleted objects. Otherwise
  // the plan is checked only if a deleted object was in the final plan.
  if (FCurrentSitePlan->Params()->AutoFrame()) {
    FCurrentSitePlan->SetFrameToObjectMax();
    FillFrameControls();
    ST1Map->update();
    FCurrentSitePlan->CheckSitePlanObjects(sitecfl_CoordFrame);
    return;
  }
  ST1Map->update();
  if (finalRemoved) FCurrentSitePlan->CheckSitePlanObjects(sitecfl_DeleteObjects);
}

// A cancel is noticed before the next object, so what was added so far stays and is counted. Only
// locations are taken, and one counts as present when both its project and its location ID match.
// An object whose project the result cannot name is skipped without an error.
int TTool_SitePlan_Objects::AddQueryResultObjects(TGClass_GQResult* AResult,
                                                  const QList<TGClass_GQResultObject*>& AObjects) {
  if (!FCurrentSitePlan || !AResult) return 0;
  int added = 0;
  for (TGClass_GQResultObject* r : AObjects) {
    if (ActionCancelRequested) break;
    if (!r || r->ObjectType() != tmofot_location) continue;
    if (FCurrentSitePlan->Objects()->ReturnBrg(r->PRJID(), r->LocationID())) continue;
    TGClass_ProjectParams* project = AResult->Projects()->FindProjectParams(r->PRJID());
    if (!project) continue;
    // The test is needed because AddNode opens no progress window for a single result object.
    if (GAction) GAction->SetActionTxtInc(r->VisName());
    if (FCurrentSitePlan->AddSitePlanObject(project, r->LocationID())) ++added;
  }
  return added;
}

void TTool_SitePlan_Objects::ModelZoom(bool AZoomIn, const QPoint& AMapPoint, qint32& AHor, qint32 AHorMax,
                                       qint32& AVer, qint32 AVerMax) {
  FCurrentSitePlan->MapZoom(AZoomIn ? spmt_ZoomIn : spmt_ZoomOut, AMapPoint, AHor, AHorMax, AVer, AVerMax);
}

void TTool_SitePlan_Objects::ModelResetZoom() { FCurrentSitePlan->MapScaleFactor = 1; }

// The plan must be set. One without objects is only cleared, with no frame; otherwise the frame is
// drawn first, so that the objects lie over it.
void TTool_SitePlan_Objects::PaintMap(QPainter& APainter, int AWidth, int AHeight) {
  FCurrentSitePlan->ClearMap(APainter, AWidth, AHeight);
  if (FCurrentSitePlan->Objects()->Count() == 0) return;
  FCurrentSitePlan->DrawMapFrame(OffsetX(), OffsetY(), APainter, AWidth, AHeight);
  FCurrentSitePlan->DrawMapObjects(OffsetX(), OffsetY(), APainter, AWidth, AHeight);
}

// When nothing is hit, ObjectClicked gets null and leaves the selection alone. The index that
// FirstInRect hands back is not used.
void TTool_SitePlan_Objects::ToolMouseDown(QMouseEvent*, const QPoint& AMapPoint) {
  if (ActPntType() != tmt_Zeiger) return;
  qint32 index = -1;
  ObjectClicked(FCurrentSitePlan->Objects()->FirstInRect(AMapPoint, 3, index), false);
}


TG_Quarlo* TTool_SitePlan_Objects::ObjectCollection() const {
  return FCurrentSitePlan ? FCurrentSitePlan->Objects() : nullptr;
}

QList<TG_Quarlo*> TTool_SitePlan_Objects::CollectionObjects() const {
  QList<TG_Quarlo*> out;
  if (FCurrentSitePlan)
    for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(FCurrentSitePlan->Objects())) out << o;
  return out;
}

QPoint TTool_SitePlan_Objects::ObjectMapPoint(TG_Quarlo* AObject) const {
  // The cast needs no test, because CollectionObjects() hands out only objects of this type.
  auto* o = static_cast<TGClass_SitePlanObject*>(AObject);
  return {o->MapPapX, o->MapPapY};
}

// The first objects set the frame even when it is not automatic: with none before and 5 added it
// is fitted, with 3 before and 5 added it stays unless AutoFrame is on. The list is rebuilt in
// both cases, since the new objects have no items yet.
void TTool_SitePlan_Objects::ObjectsAdded(qsizetype ACountBefore) {
  FCurrentSitePlan->Objects()->HandleObjectsChange();
  if (ACountBefore == 0 || FCurrentSitePlan->Params()->AutoFrame()) {
    FCurrentSitePlan->SetFrameToObjectMax();
    FillFrameControls();
  }
  RefreshObjectList();
  FCurrentSitePlan->CheckSitePlanObjects(sitecfl_AddObjects);
}
