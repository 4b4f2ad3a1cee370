/*
 * Lets the user fill, inspect and prune the objects of one section and choose how their
 * coordinates are transformed. SetCurrentSection attaches a section, fills the controls from it
 * and rebuilds map and list; FormHide writes the view back into the section and lets go of it. In
 * between, the control handlers write straight into the section's parameters and then bring map
 * and labels up to date. FInSetup is the flag they share: while it is set, changes made to the
 * controls by code are not taken for user input.
 */
#include "methods/Tool_CrossSection_Objects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "methods/DLG_SelectEPSGCode.h"
#include "methods/MethodsHostCommands.h"
#include "methods/Tool_CrossSection_Drag.h"
#include "navigation/DB_TREE.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.WindowMessages.h"

namespace {
// The order here is the order in the combo box. Entries are found again by their caption and not
// by index, so two modes whose captions differ only in case would both read back as the first of
// them.
constexpr TCoordinateHandlingMode kModes[] = {chm_None,       chm_Meridian6,  chm_Meridian9,
                                              chm_Meridian12, chm_Meridian15, chm_UseEPSG};
}  // namespace

TTool_CrossSection_Objects::TTool_CrossSection_Objects(QWidget* AOwner) : TTool_PlanObjectsForm(AOwner, 800, 600) {
  setObjectName(QStringLiteral("TTool_CrossSection_Objects"));
  spd_Line = AddToolButton(QStringLiteral("spd_Line"), 2776, false, 167);
  spd_Scales = AddToolButton(QStringLiteral("spd_Scales"), 3862, false, 80);
  spd_Scenes = AddToolButton(QStringLiteral("spd_Scenes"), 3652, false, 43);
  spd_Help = AddToolButton(QStringLiteral("spd_Help"), 3005, false, 197);
  // The lambda reads FCurrentSection at the time of the call and so follows a change of section.
  // It has no null check of its own; AddQueryResultObjects returns early without a section.
  AddQueryResultObject = [this](TGClass_GQResult* AResult, TGClass_GQResultObject* AObject) {
    return FCurrentSection->AddQueryResult(AResult, AObject);
  };
  // This call has to come first: it sets ST1_CBSued and the caption labels, which are connected
  // and given texts further down, and its layout supplies the parent for the other widgets.
  QVBoxLayout* right =
      BuildObjectsFace(360, ST1_CBSued, ST1LBCaption, C2, ST1LBListe, [this] { btn_BTDeleteClick(); });
  QWidget* rightPanel = right->parentWidget();
  auto* values = new QGridLayout;
  ST1LBXn = new QLabel(QStringLiteral("X:"), rightPanel);
  ST1LBYn = new QLabel(QStringLiteral("Y:"), rightPanel);
  ST1LBHn = new QLabel(rightPanel);
  ST1LBETn = new QLabel(rightPanel);
  ST1LBX = new QLabel(rightPanel);
  ST1LBY = new QLabel(rightPanel);
  ST1LBH = new QLabel(rightPanel);
  ST1LBET = new QLabel(rightPanel);
  int row = 0;
  for (auto [n, v] : {std::pair{ST1LBXn, ST1LBX}, std::pair{ST1LBYn, ST1LBY}, std::pair{ST1LBHn, ST1LBH},
                      std::pair{ST1LBETn, ST1LBET}}) {
    values->addWidget(n, row, 0);
    // The row advances only after the value is placed, so a name and its value share a row: X
    // takes row 0 with columns 0 and 1, Y takes row 1.
    values->addWidget(v, row++, 1);
  }
  values->setColumnStretch(1, 1);

  Group_CoordinateHandling = new QGroupBox(rightPanel);
  auto* coords = new QGridLayout(Group_CoordinateHandling);
  Cbx_CoordHandlingMethod = new QComboBox(Group_CoordinateHandling);
  Cbx_CoordHandlingMethod->setObjectName(QStringLiteral("Cbx_CoordHandlingMethod"));
  LB_SectionCoordinateSystem = new QLabel(Group_CoordinateHandling);
  BtnEdit_EPSG = new TQuarloButtonEdit(Group_CoordinateHandling);
  BtnEdit_EPSG->setObjectName(QStringLiteral("BtnEdit_EPSG"));
  BtnEdit_EPSG->setReadOnly(true);
  coords->addWidget(Cbx_CoordHandlingMethod, 0, 0, 1, 2);
  coords->addWidget(LB_SectionCoordinateSystem, 1, 0);
  coords->addWidget(BtnEdit_EPSG, 1, 1);
  LB_Faktor = new QLabel(rightPanel);
  LB_Faktor->setWordWrap(true);
  ST4REFaktor = new TQuarloSpinEdit(rightPanel);
  ST4REFaktor->SetSpinValueType(vtFloat);
  ST4REFaktor->SetFloatDecimals(6);
  ST4REFaktor->SetIncrement(1);
  ST4REFaktor->SetMinValue(1e-08);
  ST4REFaktor->SetMaxValue(10000000);
  right->addLayout(values);
  right->addWidget(Group_CoordinateHandling);
  right->addWidget(LB_Faktor);
  right->addWidget(ST4REFaktor);

  // clicked comes only from the user, so setChecked in the fill methods does not trigger it. The
  // combo box signal in the next line also fires when code changes the index, which is why its
  // handler depends on FInSetup.
  QuarloConnect(ST1_CBSued, &QCheckBox::clicked, this, [this] { ST1_CBSuedClick(); });
  QuarloConnect(Cbx_CoordHandlingMethod, &QComboBox::currentIndexChanged, this, [this] { Cbx_CoordHandlingMethodChange(); });
  BtnEdit_EPSG->OnButtonClick = [this](QWidget*) { BtnEdit_EPSGButtonClick(); };
  QuarloConnect(ST4REFaktor, &TQuarloSpinEdit::UserChanged, this, [this] { ST4REFaktorChange(); });
  QuarloConnect(spd_Line, &QToolButton::clicked, this, [this] { ChangeTool(2); });
  QuarloConnect(spd_Scales, &QToolButton::clicked, this, [this] { ChangeTool(3); });
  QuarloConnect(spd_Scenes, &QToolButton::clicked, this, [this] { ChangeTool(4); });
  QuarloConnect(spd_Help, &QToolButton::clicked, this, [] { PostHostCommand(AM_HelpTopic, 7396); });
  SetActPntType(tmt_Zeiger);
  // Needs all widgets in place, since it writes a text to nearly every one of them and fills the
  // combo box.
  InitLanguageCaptions();
  UpdateDeleteButton();
}

// The list is disconnected here because this class's overrides, ObjectCollection among them, are
// no longer reached once a base destructor runs.
TTool_CrossSection_Objects::~TTool_CrossSection_Objects() { ConnectObjectList(false); }

void TTool_CrossSection_Objects::InitLanguageCaptions() {
  setWindowTitle(ResStr(2382) + QStringLiteral(": ") + ResStr(1408));
  InitPlanViewHints();
  spd_Line->setToolTip(ResStr(2776));
  spd_Scales->setToolTip(ResStr(3862) + QStringLiteral(" / ") + ResStr(1256));
  spd_Scenes->setToolTip(ResStr(3652));
  spd_Help->setToolTip(ResStr(3005));
  ST1LBCaption->setText(ResStr(1321));
  C2->setText(ResStr(4289));
  ST1LBListe->setText(ResStr(1322) + u':');
  btn_BTDelete->setText(ResStr(1324));
  ST1LBHn->setText(ResStr(1327));
  ST1LBETn->setText(ResStr(1328));
  ST1_CBSued->setText(ResStr(1587));
  LB_Faktor->setText(ResStr(3522));
  Group_CoordinateHandling->setTitle(ResStr(10133) + u':');
  LB_SectionCoordinateSystem->setText(ResStr(10135) + u':');
  // The old value is put back instead of a plain false, so that a caller already in setup stays in
  // setup.
  const bool setup = FInSetup;
  FInSetup = true;
  FillCoordHandlingItems();
  FInSetup = setup;
  for (QLabel* l : {ST1LBX, ST1LBY, ST1LBH, ST1LBET}) l->clear();
}

void TTool_CrossSection_Objects::SetHelpCtrlClassMode(bool AMode) {
  TTool_PlanViewForm::SetHelpCtrlClassMode(AMode);
  // Keeps the displayed 1 from being written to a section as its coordinate factor.
  FInSetup = true;
  ST4REFaktor->SetValue(1);
  FInSetup = false;
}

// Changes the section the window works on. A null section only drops the pointer and leaves the
// controls as they were; with HasModel then false, the map is no longer painted and mouse input is
// ignored.
void TTool_CrossSection_Objects::SetCurrentSection(TGClass_Section* ASection) {
  // Must run while FCurrentSection still holds the old section, because ObjectCollection answers
  // from that pointer.
  if (FCurrentSection != ASection) ConnectObjectList(false);
  FInSetup = true;
  FCurrentSection = ASection;
  if (!ASection) {
    FInSetup = false;
    return;
  }
  SetGraphicMessageReceiver(GraphicMessageWindowOf(ASection));
  RestoreBounds(ASection->ToolScreenRect);
  ST4REFaktor->SetValue(ASection->SectionParams()->CoordFactor());
  FillCoordinateControls();
  // Same order as in RetransformObjects: first the coordinates, then the map. The scroll position
  // follows once the map is computed.
  ASection->TransformCoordinates();
  ASection->CalcMap();
  RestoreScroll(ASection->MapScrollX, ASection->MapScrollY);
  FInSetup = false;
  RefreshObjectList();
}

// Stores scroll position and window bounds before the pointer is cleared. A second call, such as
// the hide event after a direct call, finds no section and cannot overwrite the stored view.
void TTool_CrossSection_Objects::FormHide() {
  if (!FCurrentSection) return;
  StoreView(FCurrentSection->MapScrollX, FCurrentSection->MapScrollY, FCurrentSection->ToolScreenRect);
  ConnectObjectList(false);
  FCurrentSection = nullptr;
}

void TTool_CrossSection_Objects::hideEvent(QHideEvent* AEvent) {
  FormHide();
  TTool_PlanViewForm::hideEvent(AEvent);
}

// Refills the list in the current language. Clearing and adding items moves the current index and
// so emits change signals; callers therefore set FInSetup first, as InitLanguageCaptions and
// FillCoordinateControls do. Without a section the former text is looked up again; if the language
// has changed and it is not found, findText gives -1 and std::max turns that into 0, the first
// mode.
void TTool_CrossSection_Objects::FillCoordHandlingItems() {
  const QString current = Cbx_CoordHandlingMethod->currentText();
  Cbx_CoordHandlingMethod->clear();
  for (TCoordinateHandlingMode m : kModes) Cbx_CoordHandlingMethod->addItem(ResStr(CoordinateHandlingModeCaption(m)));
  if (FCurrentSection)
    SelectCoordHandlingItem(FCurrentSection->SectionParams()->GetCoordinateHandlingMode());
  else
    Cbx_CoordHandlingMethod->setCurrentIndex(std::max(0, Cbx_CoordHandlingMethod->findText(current)));
}

void TTool_CrossSection_Objects::SelectCoordHandlingItem(TCoordinateHandlingMode AMode) {
  // MatchFixedString ignores case, as SelectedCoordHandlingMode does. A mode that has no entry
  // gives index -1, which leaves nothing selected.
  Cbx_CoordHandlingMethod->setCurrentIndex(
      Cbx_CoordHandlingMethod->findText(ResStr(CoordinateHandlingModeCaption(AMode)), Qt::MatchFixedString));
}

TCoordinateHandlingMode TTool_CrossSection_Objects::SelectedCoordHandlingMode() const {
  const QString text = Cbx_CoordHandlingMethod->currentText();
  for (TCoordinateHandlingMode m : kModes)
    if (text.compare(ResStr(CoordinateHandlingModeCaption(m)), Qt::CaseInsensitive) == 0) return m;
  return chm_None;
}

// Brings the coordinate controls in line with the section. SetCurrentSection calls it in the
// middle of its own setup, so the flag is saved and restored here too.
void TTool_CrossSection_Objects::FillCoordinateControls() {
  if (!FCurrentSection) return;
  const bool setup = FInSetup;
  FInSetup = true;
  TGClass_SectionParams* p = FCurrentSection->SectionParams();
  FillCoordHandlingItems();
  ST1_CBSued->setVisible(p->GetCoordinateHandlingMode() != chm_UseEPSG);
  ST1_CBSued->setChecked(p->SouthernHemisphere());
  BtnEdit_EPSG->setText(QString::number(p->EPSG()));
  UpdateEPSGControls();
  FInSetup = setup;
}

// Decides by the mode stored in the section, not by the combo box, so a new mode must be stored
// before this is called.
void TTool_CrossSection_Objects::UpdateEPSGControls() {
  const bool epsg = FCurrentSection && FCurrentSection->SectionParams()->GetCoordinateHandlingMode() == chm_UseEPSG;
  BtnEdit_EPSG->setVisible(epsg);
  LB_SectionCoordinateSystem->setVisible(epsg);
}

void TTool_CrossSection_Objects::Cbx_CoordHandlingMethodChange() {
  if (FInSetup || !FCurrentSection) return;
  TGClass_SectionParams* p = FCurrentSection->SectionParams();
  ST1_CBSued->setVisible(true);
  const TCoordinateHandlingMode mode = SelectedCoordHandlingMode();
  if (mode == p->GetCoordinateHandlingMode()) return;
  p->SetCoordinateHandlingMode(mode);
  // An EPSG system goes without the hemisphere flag. It is cleared in the section by hand, because
  // setChecked emits no clicked and ST1_CBSuedClick does not run. Going back to another mode later
  // starts with the flag off.
  if (mode == chm_UseEPSG) {
    p->SetSouthernHemisphere(false);
    ST1_CBSued->setChecked(false);
    ST1_CBSued->setVisible(false);
  }
  UpdateEPSGControls();
  RetransformObjects();
}

void TTool_CrossSection_Objects::RetransformObjects() {
  if (!FCurrentSection) return;
  FCurrentSection->TransformCoordinates();
  FCurrentSection->CalcMap();
  ST1Map->update();
  // The labels show the calculated coordinates in brackets, and these are out of date after a
  // transformation.
  ShowSelectedObjectValues();
}

void TTool_CrossSection_Objects::BtnEdit_EPSGButtonClick() {
  if (FInSetup || !FCurrentSection) return;
  qint32 code = 0;
  // If the dialog yields no code, section, field and map stay as they were.
  if (!SelectEPSGCode(10135, true, code)) return;
  FCurrentSection->SectionParams()->SetEPSG(code);
  BtnEdit_EPSG->setText(QString::number(code));
  RetransformObjects();
}

// Hands the factor to the section and reports a changed dimension; the plan view's map is not
// recomputed here.
void TTool_CrossSection_Objects::ST4REFaktorChange() {
  if (FInSetup || !FCurrentSection) return;
  FCurrentSection->SectionParams()->SetCoordFactor(ST4REFaktor->Value());
  FCurrentSection->SectionDimensionChanged(socfl_DimensionChanged);
}

void TTool_CrossSection_Objects::ST1_CBSuedClick() {
  if (FInSetup || !FCurrentSection) return;
  FCurrentSection->SectionParams()->SetSouthernHemisphere(ST1_CBSued->isChecked());
  // Only the map is computed anew; unlike a change of mode or EPSG code, this does not run
  // TransformCoordinates.
  FCurrentSection->CalcMap();
  ST1Map->update();
}

// Narrows the list's selection to section objects, keeping its order; entries of another type are
// dropped.
QList<TGClass_SectionObject*> TTool_CrossSection_Objects::SelectedObjects() const {
  QList<TGClass_SectionObject*> out;
  for (TG_Quarlo* o : SelectedListObjects())
    if (auto* s = QuarloDynCast<TGClass_SectionObject>(o)) out << s;
  return out;
}

void TTool_CrossSection_Objects::SelectObject(TGClass_SectionObject* AObject, bool AScroll) {
  SelectListObject(AObject, AScroll);
}

void TTool_CrossSection_Objects::ShowSelectedObjectValues() {
  const QList<TGClass_SectionObject*> s = SelectedObjects();
  if (s.isEmpty()) {
    for (QLabel* l : {ST1LBX, ST1LBY, ST1LBH, ST1LBET}) l->clear();
    return;
  }
  // With several rows selected, the values are those of the first one. X and Y show the stored
  // coordinate with the calculated one in brackets.
  TGClass_SectionObject* o = s.first();
  ST1LBX->setText(FloatToStrFixed(o->XCoord(), 5) + QStringLiteral(" (") + FloatToStrFixed(o->XCalcCoord(), 5) + u')');
  ST1LBY->setText(FloatToStrFixed(o->YCoord(), 5) + QStringLiteral(" (") + FloatToStrFixed(o->YCalcCoord(), 5) + u')');
  ST1LBH->setText(FloatToStrFixed(o->ZCoordB(), 3));
  ST1LBET->setText(FloatToStrFixed(o->ZCoordE(), 3));
}

// Works in two passes: first it asks and collects, then it deletes. Objects with spt_none go
// without a question. A "no" spares just that object: of three selected with one refused, two are
// deleted.
void TTool_CrossSection_Objects::btn_BTDeleteClick() {
  if (!FCurrentSection) return;
  const QList<TGClass_SectionObject*> selected = SelectedObjects();
  if (selected.isEmpty()) return;
  bool changed = false;
  QList<TGClass_SectionObject*> remove;
  for (TGClass_SectionObject* o : selected) {
    if (o->PositionType() != spt_none &&
        AskMessageResFmt(4290, {o->LongName()}, 1324, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes)
      continue;
    remove << o;
  }
  if (remove.isEmpty()) return;
  // The list is cut off before objects are freed, so it does not follow each single removal;
  // RefreshObjectList rebuilds it once at the end.
  ConnectObjectList(false);
  for (TGClass_SectionObject* o : remove) {
    if (o->PositionType() == spt_direct) {
      // Section points survive the object they refer to. Each point that matches in both project
      // and location ID loses the reference and gets location ID -1.
      for (TGClass_SectionPoint* p : ItemsOf<TGClass_SectionPoint>(FCurrentSection->SectionPoints()))
        if (p->ProjectID() == o->ProjectID() && p->LocationID() == o->LocationID()) {
          p->SetProjectID(QString());
          p->SetLocationID(-1);
        }
      changed = true;
    }
    if (o->PositionType() == spt_projection) changed = true;
    // Needs the object alive, so it comes before FreeMySelf. After the loop the pointers in both
    // local lists are stale and must not be used.
    FCurrentSection->CheckRemoveGraphicObjects(o);
    o->FreeMySelf();
  }
  FCurrentSection->CalcMap();
  RefreshObjectList();
  // Reported last, when map and list no longer hold the freed objects, and only if a direct or
  // projected object was among them.
  if (changed) FCurrentSection->SectionObjectsChanged(socfl_DeleteObject);
}

// Counts only the calls that returned an object: of five entries with one null and two that yield
// nothing, the result is 2. A cancel ends the loop but keeps what has been added so far.
int TTool_CrossSection_Objects::AddQueryResultObjects(TGClass_GQResult* AResult,
                                                      const QList<TGClass_GQResultObject*>& AObjects) {
  if (!FCurrentSection || !AResult) return 0;
  int added = 0;
  for (TGClass_GQResultObject* r : AObjects) {
    if (ActionCancelRequested) break;
    if (!r) continue;
    if (GAction) GAction->SetActionTxtInc(r->VisName());
    if (AddQueryResultObject(AResult, r)) ++added;
  }
  return added;
}

// MapZoom works on scroll bar structs, while the form passes plain positions. They are wrapped for
// the call and the new positions copied back for ZoomAt to apply.
void TTool_CrossSection_Objects::ModelZoom(bool AZoomIn, const QPoint& AMapPoint, qint32& AHor, qint32 AHorMax,
                                           qint32& AVer, qint32 AVerMax) {
  TSectionMapScrollBar hor{AHor, AHorMax}, ver{AVer, AVerMax};
  FCurrentSection->MapZoom(AZoomIn ? ZoomIn : ZoomOut, AMapPoint, hor, ver);
  AHor = hor.Position;
  AVer = ver.Position;
}

void TTool_CrossSection_Objects::ModelResetZoom() { FCurrentSection->MapScaleFactor = 1; }

void TTool_CrossSection_Objects::PaintMap(QPainter& APainter, int AWidth, int AHeight) {
  const QSize box(AWidth, AHeight);
  FCurrentSection->ClearMap(APainter, box);
  // An empty section ends with the cleared background, without a frame.
  if (FCurrentSection->SectionObjects()->Count() == 0) return;
  FCurrentSection->DrawMapFrame(OffsetX(), OffsetY(), APainter, box);
  FCurrentSection->DrawMapObjects(OffsetX(), OffsetY(), APainter, box);
}

void TTool_CrossSection_Objects::ToolMouseDown(QMouseEvent*, const QPoint& AMapPoint) {
  // The form deals with zoom and pan itself, but the drawing tools also arrive here and are turned
  // away.
  if (ActPntType() != tmt_Zeiger) return;
  ObjectClicked(FCurrentSection->SectionObjects()->FirstInRect(AMapPoint, 3), true);
}

TG_Quarlo* TTool_CrossSection_Objects::ObjectCollection() const {
  return FCurrentSection ? FCurrentSection->SectionObjects() : nullptr;
}

QList<TG_Quarlo*> TTool_CrossSection_Objects::CollectionObjects() const {
  QList<TG_Quarlo*> out;
  if (FCurrentSection)
    for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(FCurrentSection->SectionObjects())) out << o;
  return out;
}

QPoint TTool_CrossSection_Objects::ObjectMapPoint(TG_Quarlo* AObject) const {
  // The cast is unchecked, so only objects from this section's collection, as CollectionObjects
  // returns them, may be passed.
  auto* o = static_cast<TGClass_SectionObject*>(AObject);
  return {o->MapPapX, o->MapPapY};
}

// The count is not needed, since map and list are rebuilt as a whole. There must be a section.
void TTool_CrossSection_Objects::ObjectsAdded(qsizetype) {
  FCurrentSection->CalcMap();
  RefreshObjectList();
}
