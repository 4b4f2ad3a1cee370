/*
 * Builds the property frames that edit a chart parameter, its box plot whisker width, a Schoeller
 * chart's options and a measurement frequency condition. Each frame creates its controls in the
 * constructor, looks up the edited object by casting FPropQuarlo on demand, and copies its values
 * into the controls in SetupEdits. User changes go the other way: a handler stores the control's
 * value in the object and then calls PropertyChange with a code for the kind of update. A
 * TFrameSetup on FInSetup marks the time in which controls are filled by program, and the handlers
 * return early while InSetup() holds. The parameter frame also hosts the box plot frame as a
 * sub-frame and restacks its panels whenever their visibility may have changed.
 */
#include "frames/elements/FRM_QXChartParameterFrames.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>

#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_RegressionSettings.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
constexpr quint16 QX_Labelling = 6380, QX_Parameter = 3050, QX_ParameterHint = 3366, QX_Draw = 1179,
                  QX_Left = 1017, QX_Right = 1019, QX_Bottom = 1021, QX_Top = 1020, QX_WhiskerWidth = 10479;
constexpr quint16 QX_StartOnAxis = 5611, QX_EndOnAxis = 5612, QX_Text = 1118, QX_XAxis = 1279, QX_YAxis = 1275;
constexpr quint16 QX_TakeFrequency = 1419, QX_FrequencyHint = 1421, QX_And = 2402;
// The position in this list is the combo box index, so order and length must agree with the range
// 0 to 4 accepted by TimeUnitIndex and TimeUnitOfIndex.
constexpr quint16 QX_TimeUnits[] = {3401, 3389, 3390, 3391, 3392};
// Codes passed to PropertyChange. Here 201 follows whisker width and axis text changes, 202 the
// title and the drawn axis sides, and 203 the formula, the Schoeller switches and every frequency
// setting.
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Pictures = 203;
constexpr int W = 380, Margin = 8;

// Adds the entries in array order without item data; callers translate between index and stored
// unit with the two functions below.
TQuarloComboBox* TimeUnitList(QWidget* Panel, const QString& Name, int X, int Y) {
  auto* c = FrameControl<TQuarloComboBox>(Panel, Name, X, Y, 110, 22);
  for (quint16 msg : QX_TimeUnits) c->addItem(ResStr(msg));
  return c;
}
}  // namespace

// A stored value outside the list falls back to entry 3, so the combo box is never given an index
// without an entry: 4 stays 4, while 7 or -1 gives 3.
int TimeUnitIndex(int Stored) { return Stored >= 0 && Stored <= 4 ? Stored : 3; }
// The reverse mapping. Index 3 and everything outside the list give 3, including the -1 that a
// combo box reports when nothing is selected.
quint8 TimeUnitOfIndex(int Index) { return Index == 0 || Index == 1 || Index == 2 || Index == 4 ? quint8(Index) : 3; }

// --- the whisker width ------------------------------------------------------------------------

TGfrm_ChartParameterOptions_Boxplot::TGfrm_ChartParameterOptions_Boxplot(QWidget* AOwner)
    : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 34);
  lbl_Label = FrameLabel(FramePanel, QStringLiteral("lbl_Label"), ResStr(QX_WhiskerWidth), Margin, 8);
  // The field starts at x = 250 unless a long translated caption needs more room: a caption 200
  // wide ends at 208 and leaves it at 250, one 260 wide moves it to 8 + 260 + 8 = 276.
  tbx_WhiskerWidth = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("tbx_WhiskerWidth"),
                                                   std::max(lbl_Label->x() + lbl_Label->width() + 8, 250), 4, 70, 22);
  lbl_Percent = FrameLabel(FramePanel, QStringLiteral("lbl_Percent"), QStringLiteral("%"),
                           tbx_WhiskerWidth->x() + tbx_WhiskerWidth->width() + 4, 8);
  QuarloConnect(tbx_WhiskerWidth, &TQuarloSpinEdit::UserChanged, this, [this] { tbx_WhiskerWidthChange(); });
  AdjustToFramePanel();
}

// Gives nullptr when the frame's object is not of this class; SetupEdits and the change handler
// test for that before using it.
TGClass_ChartParameterOptions_Boxplot* TGfrm_ChartParameterOptions_Boxplot::Options() const {
  return QuarloDynCast<TGClass_ChartParameterOptions_Boxplot>(FPropQuarlo);
}

void TGfrm_ChartParameterOptions_Boxplot::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ChartParameterOptions_Boxplot* o = Options();
  if (!o) return;
  // Stays in force to the end of the method, so filling the field is not taken for user input by
  // tbx_WhiskerWidthChange.
  const TFrameSetup setup(FInSetup);
  tbx_WhiskerWidth->SetIntValue(o->WhiskerWidth());
}

void TGfrm_ChartParameterOptions_Boxplot::tbx_WhiskerWidthChange() {
  TGClass_ChartParameterOptions_Boxplot* o = Options();
  if (InSetup() || !o) return;
  // Caps the stored width at 100 percent: an input of 150 is stored as 100.
  o->SetWhiskerWidth(std::min(tbx_WhiskerWidth->IntValue(), 100));
  PropertyChange(PCC_Redraw);
}

// --- the chart parameter ----------------------------------------------------------------------

TGFRM_QXChartParameter::TGFRM_QXChartParameter(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 150);
  PNBasic = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNBasic"), 0, 0, W, 92);
  pan_ShowName = FrameControl<TQuarloPanel>(PNBasic, QStringLiteral("pan_ShowName"), 0, 0, W, 30);
  Lab_ShowName = FrameLabel(pan_ShowName, QStringLiteral("Lab_ShowName"), ResStrColon(QX_Labelling), Margin, 8);
  Edt_ShowName = FrameControl<TQuarloEdit>(pan_ShowName, QStringLiteral("Edt_ShowName"), 110, 4, W - 110 - Margin, 22);
  Lab_Formula = FrameLabel(PNBasic, QStringLiteral("Lab_Formula"), ResStrColon(QX_Parameter), Margin, 38);
  Edt_Formula = FrameControl<TQuarloButtonEdit>(PNBasic, QStringLiteral("Edt_Formula"), 110, 34, W - 110 - Margin, 22);
  LBHint = FrameLabel(PNBasic, QStringLiteral("LBHint"), ResStr(QX_ParameterHint), Margin, 60);
  LBHint->setWordWrap(true);
  // A word-wrapped label needs a fixed width to break its lines; this gives it the panel width
  // less both margins, 364 pixels, and room for 30 pixels of text height.
  LBHint->setGeometry(Margin, 60, W - 2 * Margin, 30);
  PNDraw = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNDraw"), 0, 92, W, 28);
  LBDraw = FrameLabel(PNDraw, QStringLiteral("LBDraw"), ResStrColon(QX_Draw), Margin, 6);
  CBLB = FrameControl<TQuarloCheckBox>(PNDraw, QStringLiteral("CBLB"), 110, 4, 120, 20);
  CBLB->setText(ResStr(QX_Left));
  CBRT = FrameControl<TQuarloCheckBox>(PNDraw, QStringLiteral("CBRT"), 240, 4, 120, 20);
  CBRT->setText(ResStr(QX_Right));
  pan_BoxplotOptions = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_BoxplotOptions"), 0, 120, W, 34);
  BoxplotOptionsFrame = CreateSubFrame<TGfrm_ChartParameterOptions_Boxplot>(
      pan_BoxplotOptions, QStringLiteral("BoxplotoptionsFrame"), 0, 0);
  // The sub-frame fills its panel (the caption-panel offsets of ClientAlignFramePanel do not apply).
  BoxplotOptionsFrame->setGeometry(pan_BoxplotOptions->rect());
  // Hidden until SetPropertyClassObject finds a box plot parameter, so the Relayout at the end of
  // the constructor leaves no gap for it.
  pan_BoxplotOptions->hide();
  QuarloConnect(Edt_ShowName, &QLineEdit::textChanged, this, [this] { Edt_ShowNameChange(); });
  // The button and the focus-in caught by the event filter both lead to Edt_FormulaEnter, so the
  // formula is edited in the dialog whichever way the user reaches the field.
  Edt_Formula->OnButtonClick = [this](QWidget*) { Edt_FormulaEnter(); };
  Edt_Formula->installEventFilter(this);
  QuarloConnect(CBLB, &QCheckBox::clicked, this, [this] { CBLBClick(); });
  QuarloConnect(CBRT, &QCheckBox::clicked, this, [this] { CBRTClick(); });
  Relayout();
}

// Finds the parameter behind whatever object the tree hands over. An axis, a circle axis, a
// histogram and a box plot each own their parameter and are asked for it; any other object must
// itself be a parameter, otherwise the result is nullptr.
TGClass_QXChartParameter* TGFRM_QXChartParameter::EditedParameter(TG_Quarlo* AObject) {
  if (auto* axis = QuarloDynCast<TGClass_QXChartAxis>(AObject)) return axis->ChartParameter();
  if (auto* circle = QuarloDynCast<TGClass_QXChartAxisCircle>(AObject)) return circle->ChartParameter();
  if (auto* histogram = QuarloDynCast<TGClass_QXChartHistogram>(AObject)) return histogram->QXChartParameter();
  if (auto* boxplot = QuarloDynCast<TGClass_QXChartBoxplot>(AObject)) {
    const QList<TGClass_QXChartParameter*> params =
        boxplot->QXChartParameters() ? boxplot->QXChartParameters()->Params() : QList<TGClass_QXChartParameter*>();
    // A box plot holds a list of parameters and the first one stands for it here; a missing or
    // empty list yields nullptr, which the callers treat as nothing to edit.
    return params.isEmpty() ? nullptr : params.first();
  }
  return QuarloDynCast<TGClass_QXChartParameter>(AObject);
}

TGClass_QXChartParameter* TGFRM_QXChartParameter::Parameter() const { return EditedParameter(FPropQuarlo); }

// Stacks the visible panels from top to bottom and fits the frame to them. With the name row (30
// high) and the draw row (28), PNBasic becomes 30 + 62 = 92 high, PNDraw sits at 92 and the frame
// panel ends at 120 + 4 = 124.
void TGFRM_QXChartParameter::Relayout() {
  int y = 0;
  // isHidden() reports the panel's own hide state. isVisible() would also be false while the frame
  // itself is not yet shown, and the layout would then drop every row.
  if (!pan_ShowName->isHidden()) {
    pan_ShowName->move(0, 0);
    y = pan_ShowName->height();
  }
  // Offsets are counted from the end of the name row: the formula field lies at 34 below a visible
  // name row and at 4 without it, with the hint at 60 or 30.
  for (QWidget* w : {static_cast<QWidget*>(Lab_Formula), static_cast<QWidget*>(Edt_Formula),
                     static_cast<QWidget*>(LBHint)})
    w->move(w->x(), y + (w == Lab_Formula ? 8 : w == Edt_Formula ? 4 : 30));
  PNBasic->resize(PNBasic->width(), y + 62);
  int bottom = PNBasic->height();
  if (!PNDraw->isHidden()) {
    PNDraw->move(0, bottom);
    bottom += PNDraw->height();
  }
  if (!pan_BoxplotOptions->isHidden()) {
    pan_BoxplotOptions->move(0, bottom);
    bottom += pan_BoxplotOptions->height();
  }
  FramePanel->resize(FramePanel->width(), bottom + 4);
  AdjustToFramePanel();
}

// The base call comes first because Parameter() resolves FPropQuarlo. The sub-frame gets the
// options object of the same parameter, or nullptr when there is none, and the panels are then
// shown to suit the kind of parameter.
void TGFRM_QXChartParameter::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_QXChartParameter* p = Parameter();
  BoxplotOptionsFrame->SetPropertyClassObject(p ? p->ChartParameterOptions_Boxplot() : nullptr, AParentFrameHandler);
  // Circle and histogram parameters have no editable title here; without a parameter the row stays
  // visible.
  pan_ShowName->setVisible(!(p && (p->IsCircle() || p->IsHistogram())));
  const bool boxplot = p && p->IsBoxplot();
  pan_BoxplotOptions->setVisible(boxplot);
  // Only hides the row for a box plot. For other parameters SetupEdits decides, since that depends
  // on HasAxisDrawOption().
  if (boxplot) PNDraw->hide();
  Relayout();
}

// Without a parameter the controls keep their contents and the layout is left alone.
void TGFRM_QXChartParameter::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXChartParameter* p = Parameter();
  if (!p) return;
  {
    // Needed above all for Edt_ShowName: QLineEdit emits textChanged for setText too, so without
    // the guard loading a title would store it again and post a layout change.
    const TFrameSetup setup(FInSetup);
    Edt_ShowName->setText(p->Title());
    Edt_Formula->setText(p->Formula());
    PNDraw->setVisible(p->HasAxisDrawOption() && !p->IsBoxplot());
    CBLB->setChecked(p->DrawLeftBottom());
    CBRT->setChecked(p->DrawRightTop());
    // The same two switches serve both axis directions, so their captions follow the axis: bottom
    // and top for an X axis, left and right otherwise.
    CBLB->setText(ResStr(p->IsXAxis() ? QX_Bottom : QX_Left));
    CBRT->setText(ResStr(p->IsXAxis() ? QX_Top : QX_Right));
  }
  // The sub-frame is a frame of its own and loads its field under its own setup guard, so this
  // call can stand outside the block above.
  if (p->IsBoxplot()) BoxplotOptionsFrame->SetupEdits();
  // PNDraw may just have been shown or hidden, so the stacking is computed again.
  Relayout();
}

void TGFRM_QXChartParameter::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The sample texts below are for display only; the guard keeps Edt_ShowNameChange from writing
  // the sample title into an edited object.
  const TFrameSetup setup(FInSetup);
  Edt_Formula->setText(QStringLiteral("$WAS:NO3$"));
  Edt_ShowName->setText(QStringLiteral("Nitrat"));
}

// Runs on every change of the text, so the title is stored keystroke by keystroke.
// RefreshClassName follows SetTitle so that it works with the new title.
void TGFRM_QXChartParameter::Edt_ShowNameChange() {
  TGClass_QXChartParameter* p = Parameter();
  if (InSetup() || !p) return;
  p->SetTitle(Edt_ShowName->text());
  RefreshClassName();
  PropertyChange(PCC_Layout);
}

// Passes the opening of the formula dialog to AfterEvent instead of running it inside the filter,
// and still hands the event to the base class, so the focus change is processed normally.
bool TGFRM_QXChartParameter::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Edt_Formula && UserFocusIn(Event)) AfterEvent(this, [this] { Edt_FormulaEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// Edits a local copy of the formula in the dialog. Only when the dialog reports success are the
// field and the parameter updated and the change posted; otherwise both keep the old formula.
void TGFRM_QXChartParameter::Edt_FormulaEnter() {
  TGClass_QXChartParameter* p = Parameter();
  if (InSetup() || !p) return;
  QString formula = p->Formula();
  if (EditMakroFormula(p, 1, ResStrColonBlank(QX_Parameter) + p->GetUserClassName(), tedmt_formel, formula,
                       GetCenterPos())) {
    {
      const TFrameSetup setup(FInSetup);
      Edt_Formula->setText(formula);
    }
    p->SetFormula(Edt_Formula->text());
    PropertyChange(PCC_Pictures);
  }
  // Runs after success and cancel alike. The focus must leave the field, because gaining focus is
  // what opens the dialog.
  SetFocusToTreeView();
}

void TGFRM_QXChartParameter::CBLBClick() {
  TGClass_QXChartParameter* p = Parameter();
  if (InSetup() || !p) return;
  p->SetDrawLeftBottom(CBLB->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_QXChartParameter::CBRTClick() {
  TGClass_QXChartParameter* p = Parameter();
  if (InSetup() || !p) return;
  p->SetDrawRightTop(CBRT->isChecked());
  PropertyChange(PCC_Layout);
}

// --- the Schoeller chart ----------------------------------------------------------------------

TGFRM_QXChartSchoeller::TGFRM_QXChartSchoeller(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 112);
  cbx_StartOnAxis = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_StartOnAxis"), Margin, 4, W - 16, 20);
  cbx_StartOnAxis->setText(ResStr(QX_StartOnAxis));
  cbx_EndOnAxis = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_EndOnAxis"), Margin, 28, W - 16, 20);
  cbx_EndOnAxis->setText(ResStr(QX_EndOnAxis));
  lbl_XAchse = FrameLabel(FramePanel, QStringLiteral("lbl_XAchse"), ResStr(QX_Text) + u' ' + ResStrColon(QX_XAxis),
                          Margin, 60);
  tbx_XAchse = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_XAchse"), 130, 56, W - 130 - Margin, 22);
  lbl_YAchse = FrameLabel(FramePanel, QStringLiteral("lbl_YAchse"), ResStr(QX_Text) + u' ' + ResStrColon(QX_YAxis),
                          Margin, 88);
  tbx_YAchse = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_YAchse"), 130, 84, W - 130 - Margin, 22);
  QuarloConnect(cbx_StartOnAxis, &QCheckBox::clicked, this, [this] { cbx_StartOnAxisClick(); });
  QuarloConnect(cbx_EndOnAxis, &QCheckBox::clicked, this, [this] { cbx_EndOnAxisClick(); });
  // textChanged also fires when SetupEdits fills the field, hence the InSetup() test; the object
  // is looked up at each change because the frame can be given another one.
  QuarloConnect(tbx_XAchse, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Schoeller()) return;
    Schoeller()->SetXAxisLabel(tbx_XAchse->text());
    PropertyChange(PCC_Redraw);
  });
  QuarloConnect(tbx_YAchse, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Schoeller()) return;
    Schoeller()->SetYAxisLabel(tbx_YAchse->text());
    PropertyChange(PCC_Redraw);
  });
  AdjustToFramePanel();
}

TGClass_QXChartSchoeller* TGFRM_QXChartSchoeller::Schoeller() const {
  return QuarloDynCast<TGClass_QXChartSchoeller>(FPropQuarlo);
}

void TGFRM_QXChartSchoeller::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXChartSchoeller* s = Schoeller();
  if (!s) return;
  // Covers both text fields, whose textChanged handlers would otherwise write the loaded labels
  // back and request a redraw for each.
  const TFrameSetup setup(FInSetup);
  cbx_StartOnAxis->setChecked(s->StartOnAxis());
  cbx_EndOnAxis->setChecked(s->EndOnAxis());
  tbx_XAchse->setText(s->XAxisLabel());
  tbx_YAchse->setText(s->YAxisLabel());
}

void TGFRM_QXChartSchoeller::cbx_StartOnAxisClick() {
  TGClass_QXChartSchoeller* s = Schoeller();
  if (InSetup() || !s) return;
  s->SetStartOnAxis(cbx_StartOnAxis->isChecked());
  // Called after the switch is stored, so that SetXAxis works with the new setting; the change is
  // posted last, when the axis is up to date.
  s->SetXAxis();
  PropertyChange(PCC_Pictures);
}

// Follows the same order as the start switch: store, SetXAxis, then post.
void TGFRM_QXChartSchoeller::cbx_EndOnAxisClick() {
  TGClass_QXChartSchoeller* s = Schoeller();
  if (InSetup() || !s) return;
  s->SetEndOnAxis(cbx_EndOnAxis->isChecked());
  s->SetXAxis();
  PropertyChange(PCC_Pictures);
}

// --- the measurement frequency ----------------------------------------------------------------

TGFRM_QXMesFrequency::TGFRM_QXMesFrequency(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 140);
  CBCheckFre = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBCheckFre"), Margin, 4, W - 16, 20);
  CBCheckFre->setText(ResStr(QX_TakeFrequency));
  LBHint = FrameLabel(FramePanel, QStringLiteral("LBHint"), ResStr(QX_FrequencyHint), Margin, 28);
  LBHint->setWordWrap(true);
  LBHint->setGeometry(Margin, 28, W - 2 * Margin, 34);
  RBStartG = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBStartG"), Margin + 12, 70, 44, 20);
  RBStartG->setText(QStringLiteral(">"));
  RBStartE = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBStartE"), Margin + 58, 70, 50, 20);
  RBStartE->setText(QStringLiteral(">="));
  EDStartValue = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDStartValue"), 130, 68, 80, 22);
  EDStartValue->SetMinValue(0);
  EDStartValue->SetMaxValue(65000);
  // Five characters are enough for the largest permitted value, 65000.
  EDStartValue->setMaxLength(5);
  DRStartType = TimeUnitList(FramePanel, QStringLiteral("DRStartType"), 220, 68);
  LBAnd = FrameLabel(FramePanel, QStringLiteral("LBAnd"), ResStr(QX_And), Margin + 12, 96);
  RBStopL = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBStopL"), Margin + 12, 114, 44, 20);
  RBStopL->setText(QStringLiteral("<"));
  RBStopE = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBStopE"), Margin + 58, 114, 50, 20);
  RBStopE->setText(QStringLiteral("<="));
  EDStopValue = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDStopValue"), 130, 112, 80, 22);
  // The upper bound starts at 1, while the lower bound may be 0.
  EDStopValue->SetMinValue(1);
  EDStopValue->SetMaxValue(65000);
  EDStopValue->setMaxLength(5);
  DRStopType = TimeUnitList(FramePanel, QStringLiteral("DRStopType"), 220, 112);
  // All four radio buttons share FramePanel as parent, and Qt makes sibling radio buttons
  // exclusive among themselves. The two groups separate them; without them choosing "<=" would
  // clear the choice between ">" and ">=". The frame owns both groups.
  auto* start = new QButtonGroup(this);
  start->addButton(RBStartG);
  start->addButton(RBStartE);
  auto* stop = new QButtonGroup(this);
  stop->addButton(RBStopL);
  stop->addButton(RBStopE);
  QuarloConnect(CBCheckFre, &QCheckBox::clicked, this, [this] { CBCheckFreClick(); });
  QuarloConnect(RBStartG, &QRadioButton::clicked, this, [this] { StartCondClick(); });
  QuarloConnect(RBStartE, &QRadioButton::clicked, this, [this] { StartCondClick(); });
  QuarloConnect(RBStopL, &QRadioButton::clicked, this, [this] { StopCondClick(); });
  QuarloConnect(RBStopE, &QRadioButton::clicked, this, [this] { StopCondClick(); });
  QuarloConnect(EDStartValue, &TQuarloSpinEdit::UserChanged, this, [this] { EDStartValueChange(); });
  QuarloConnect(EDStopValue, &TQuarloSpinEdit::UserChanged, this, [this] { EDStopValueChange(); });
  // activated is emitted only for a choice by the user, not for setCurrentIndex, and also when the
  // current entry is picked again; the handler then stores the same unit and posts once more.
  QuarloConnect(DRStartType, &QComboBox::activated, this, [this] { DRStartTypeChange(); });
  QuarloConnect(DRStopType, &QComboBox::activated, this, [this] { DRStopTypeChange(); });
  AdjustToFramePanel();
}

TGClass_QXMesFrequency* TGFRM_QXMesFrequency::Frequency() const {
  return QuarloDynCast<TGClass_QXMesFrequency>(FPropQuarlo);
}

// Loads the condition under the guard, then adjusts the enabling, which depends on the check box
// state just loaded.
void TGFRM_QXMesFrequency::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXMesFrequency* f = Frequency();
  if (!f) return;
  {
    const TFrameSetup setup(FInSetup);
    CBCheckFre->setChecked(f->CheckMesFrequency());
    (f->StartGreaterEqual() ? RBStartE : RBStartG)->setChecked(true);
    EDStartValue->SetValue(f->StartValue());
    // A stored unit outside 0 to 4 is shown as entry 3; the object keeps its own value until the
    // user picks an entry.
    DRStartType->setCurrentIndex(TimeUnitIndex(int(f->StartTimeType())));
    (f->StopLessEqual() ? RBStopE : RBStopL)->setChecked(true);
    EDStopValue->SetValue(f->StopValue());
    DRStopType->setCurrentIndex(TimeUnitIndex(int(f->StopTimeType())));
  }
  UpdateEnabling();
}

// Reads the check box rather than the object, so it also works in help mode, where no frequency
// object is needed. It must therefore run after the box has been set.
void TGFRM_QXMesFrequency::UpdateEnabling() {
  const bool on = CBCheckFre->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(RBStartE), static_cast<QWidget*>(RBStartG),
                     static_cast<QWidget*>(EDStartValue), static_cast<QWidget*>(DRStartType),
                     static_cast<QWidget*>(RBStopL), static_cast<QWidget*>(RBStopE),
                     static_cast<QWidget*>(EDStopValue), static_cast<QWidget*>(DRStopType)})
    w->setEnabled(on);
}

void TGFRM_QXMesFrequency::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The example condition set below, with ">" at the start and "<=" at the end, goes to the
  // controls alone and is not stored in an object.
  const TFrameSetup setup(FInSetup);
  CBCheckFre->setChecked(true);
  RBStartG->setChecked(true);
  RBStopE->setChecked(true);
  DRStartType->setCurrentIndex(2);
  DRStopType->setCurrentIndex(3);
  UpdateEnabling();
}

// The bounds keep their stored values when the check is switched off; their controls are merely
// disabled.
void TGFRM_QXMesFrequency::CBCheckFreClick() {
  TGClass_QXMesFrequency* f = Frequency();
  if (InSetup() || !f) return;
  f->SetCheckMesFrequency(CBCheckFre->isChecked());
  UpdateEnabling();
  PropertyChange(PCC_Pictures);
}

// Serves both start buttons. Reading RBStartE alone is enough because the group is exclusive: ">="
// stores true, ">" stores false.
void TGFRM_QXMesFrequency::StartCondClick() {
  TGClass_QXMesFrequency* f = Frequency();
  if (InSetup() || !f) return;
  f->SetStartGreaterEqual(RBStartE->isChecked());
  PropertyChange(PCC_Pictures);
}

// Serves both stop buttons in the same way: "<=" stores true, "<" stores false.
void TGFRM_QXMesFrequency::StopCondClick() {
  TGClass_QXMesFrequency* f = Frequency();
  if (InSetup() || !f) return;
  f->SetStopLessEqual(RBStopE->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_QXMesFrequency::EDStartValueChange() {
  TGClass_QXMesFrequency* f = Frequency();
  if (InSetup() || !f) return;
  // The clamp must come before the cast: a negative value would wrap around in quint32, -1
  // becoming 4294967295, whereas here it is stored as 0.
  f->SetStartValue(quint32(std::max(EDStartValue->IntValue(), 0)));
  PropertyChange(PCC_Pictures);
}

void TGFRM_QXMesFrequency::EDStopValueChange() {
  TGClass_QXMesFrequency* f = Frequency();
  if (InSetup() || !f) return;
  // Clamped before the unsigned cast for the same reason as the start value.
  f->SetStopValue(quint32(std::max(EDStopValue->IntValue(), 0)));
  PropertyChange(PCC_Pictures);
}

void TGFRM_QXMesFrequency::DRStartTypeChange() {
  TGClass_QXMesFrequency* f = Frequency();
  if (InSetup() || !f) return;
  // The index goes through TimeUnitOfIndex before the cast to TTimeRange, so only 0 to 4 can reach
  // the object; with no entry selected, -1 becomes 3.
  f->SetStartTimeType(TTimeRange(TimeUnitOfIndex(DRStartType->currentIndex())));
  PropertyChange(PCC_Pictures);
}

// Converts the stop unit in the same way; start and stop units are independent of each other, and
// no check compares the two bounds here.
void TGFRM_QXMesFrequency::DRStopTypeChange() {
  TGClass_QXMesFrequency* f = Frequency();
  if (InSetup() || !f) return;
  f->SetStopTimeType(TTimeRange(TimeUnitOfIndex(DRStopType->currentIndex())));
  PropertyChange(PCC_Pictures);
}
