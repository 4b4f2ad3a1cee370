/*
 * Property frames for a time-line axis, a value axis and a calculated line of a time-line chart.
 * User changes go straight to the object and post a change code, while filling runs under a
 * TFrameSetup guard that makes the handlers return. The calculated-line frame also holds a line
 * sub-frame, to which it passes the line object and the call to SetupEdits. Its type list depends
 * on whether the object lies below a time-line series, so types are matched by their displayed
 * name and not by list position.
 */
#include "frames/elements/FRM_TimeLineAxisFrames.h"

#include <QEvent>

#include "frames/elements/FRM_LineFrames.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "frames/elements/TimeLineFrameControls.h"

namespace {
constexpr quint16 QX_Labelling = 6380, QX_DrawUpperAxis = 3466, QX_SampleDate = 1944, QX_DrawAxis = 3399,
                  QX_DrawTicks = 3400, QX_DrawLine = 5752, QX_ShowInLegend = 1811, QX_CalculationType = 3410,
                  QX_IncludeValues = 3417, QX_AllValues = 3418, QX_LegendLabel = 3597, QX_OnlyPeriod = 3419,
                  QX_OnlyRange = 4673, QX_DataSourceMacro = 3165;
// Message numbers of the calculation names, in the order of the TtlsLine values: the value of a
// type is used as the index into the names loaded from here. A new type needs its name at the
// matching place.
constexpr quint16 kLineTypeNames[] = {6152, 6149, 6148, 3437, 6150, 1425, 1428, 1430, 1431, 1432, 4849};
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Chart = 203;
// Class number by which the calculated-line frame looks for a series among the parents of its
// object.
constexpr int kTimeLineSerieID = 379;
constexpr int W = 400, Margin = 8, EditX = 150;

TQuarloCheckBox* CheckBoxAt(QWidget* Parent, const QString& Name, quint16 Caption, int Y) {
  auto* b = FrameControl<TQuarloCheckBox>(Parent, Name, Margin, Y, W - 2 * Margin, 20);
  b->setText(ResStr(Caption));
  return b;
}
}  // namespace

// --- the time axis ----------------------------------------------------------------------------

TGFRM_QXTimeLineAxis::TGFRM_QXTimeLineAxis(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 62);
  LBTitle = FrameLabel(FramePanel, QStringLiteral("LBTitle"), ResStrColon(QX_Labelling), Margin, 10);
  EdTitle = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EdTitle"), EditX, 6, W - EditX - Margin, 22);
  CBDrawUpperAxis = CheckBoxAt(FramePanel, QStringLiteral("CBDrawUpperAxis"), QX_DrawUpperAxis, 36);
  AdjustToFramePanel();
  // Runs at each change of the text, so the title in the chart follows the typing. It also runs on
  // setText, which is why the InSetup() test is needed.
  QuarloConnect(EdTitle, &QLineEdit::textChanged, this, [this] {
    if (TGClass_QXTimeLineAxis* a = Axis(); a && !InSetup()) {
      a->SetTitle(EdTitle->text());
      PropertyChange(PCC_Layout);
    }
  });
  QuarloConnect(CBDrawUpperAxis, &QCheckBox::clicked, this, [this] {
    if (TGClass_QXTimeLineAxis* a = Axis(); a && !InSetup()) {
      a->SetDrawUpperAxis(CBDrawUpperAxis->isChecked());
      PropertyChange(PCC_Redraw);
    }
  });
}

TGClass_QXTimeLineAxis* TGFRM_QXTimeLineAxis::Axis() const { return QuarloDynCast<TGClass_QXTimeLineAxis>(FPropQuarlo); }

void TGFRM_QXTimeLineAxis::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeLineAxis* a = Axis();
  if (!a) return;
  // Without this guard setText would raise textChanged and the title just read would be stored
  // again and posted as a change.
  const TFrameSetup setup(FInSetup);
  EdTitle->setText(a->Title());
  CBDrawUpperAxis->setChecked(a->DrawUpperAxis());
}

// Puts a sample title into the edit; the guard keeps it out of the axis object.
void TGFRM_QXTimeLineAxis::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EdTitle->setText(ResStr(QX_SampleDate));
}

// --- a value axis -----------------------------------------------------------------------------

TGFRM_QXTimeLineYAxis::TGFRM_QXTimeLineYAxis(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 88);
  CBDrawAxis = CheckBoxAt(FramePanel, QStringLiteral("CBDrawAxis"), QX_DrawAxis, 6);
  CBDrawTicks = CheckBoxAt(FramePanel, QStringLiteral("CBDrawTicks"), QX_DrawTicks, 28);
  FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), 4, 54, W - 8, 2);
  LBTitle = FrameLabel(FramePanel, QStringLiteral("LBTitle"), ResStrColon(QX_Labelling), Margin, 66);
  EdTitle = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EdTitle"), EditX, 62, W - EditX - Margin, 22);
  AdjustToFramePanel();
  QuarloConnect(CBDrawAxis, &QCheckBox::clicked, this, [this] {
    if (TGClass_QXTimeLineYAxis* a = Axis(); a && !InSetup()) {
      a->SetDrawAxis(CBDrawAxis->isChecked());
      PropertyChange(PCC_Redraw);
    }
  });
  QuarloConnect(CBDrawTicks, &QCheckBox::clicked, this, [this] {
    if (TGClass_QXTimeLineYAxis* a = Axis(); a && !InSetup()) {
      a->SetDrawTicks(CBDrawTicks->isChecked());
      PropertyChange(PCC_Layout);
    }
  });
  QuarloConnect(EdTitle, &QLineEdit::textChanged, this, [this] {
    if (TGClass_QXTimeLineYAxis* a = Axis(); a && !InSetup()) {
      a->SetTitle(EdTitle->text());
      PropertyChange(PCC_Layout);
    }
  });
}

TGClass_QXTimeLineYAxis* TGFRM_QXTimeLineYAxis::Axis() const {
  return QuarloDynCast<TGClass_QXTimeLineYAxis>(FPropQuarlo);
}

void TGFRM_QXTimeLineYAxis::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeLineYAxis* a = Axis();
  if (!a) return;
  const TFrameSetup setup(FInSetup);
  CBDrawAxis->setChecked(a->DrawAxis());
  CBDrawTicks->setChecked(a->DrawTicks());
  EdTitle->setText(a->Title());
}

// Needs no object: the two boxes are ticked for the help picture, and nothing is stored.
void TGFRM_QXTimeLineYAxis::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBDrawAxis->setChecked(true);
  CBDrawTicks->setChecked(true);
}

// --- a calculated line ------------------------------------------------------------------------

TGFRM_QXTimeLineSpecial::TGFRM_QXTimeLineSpecial(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 260);
  CB_Show = CheckBoxAt(FramePanel, QStringLiteral("CB_Show"), QX_DrawLine, 6);
  CB_Legend = CheckBoxAt(FramePanel, QStringLiteral("CB_Legend"), QX_ShowInLegend, 28);
  LBType = FrameLabel(FramePanel, QStringLiteral("LBType"), ResStrColon(QX_CalculationType), Margin, 58);
  DRType = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("DRType"), EditX, 54, W - EditX - Margin, 22);
  EDMacro = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDMacro"), EditX, 80, W - EditX - Margin, 22);
  // The macro cannot be typed here; its text changes through the formula editor that
  // EDMacroButtonClick opens.
  EDMacro->setReadOnly(true);
  LBCalc = FrameLabel(FramePanel, QStringLiteral("LBCalc"), ResStrColon(QX_IncludeValues), Margin, 110);
  // Gets its caption in SetupEdits, because the wording depends on where the calculated line
  // belongs.
  RBShow = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBShow"), Margin + 16, 128, W - 2 * Margin - 16, 20);
  RBFull = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBFull"), Margin + 16, 150, W - 2 * Margin - 16, 20);
  RBFull->setText(ResStr(QX_AllValues));
  FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV2"), 4, 176, W - 8, 2);
  LBL = FrameLabel(FramePanel, QStringLiteral("LBL"), ResStrColon(QX_LegendLabel), Margin, 188);
  EDLT = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDLT"), EditX, 184, W - EditX - Margin, 22);
  auto* bv1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), 4, 212, W - 8, 2);
  // Starts one pixel below the bevel: with top 212 and height 2 that is 215.
  LineFrame = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameLine"), 0, bv1->y() + bv1->height() + 1);
  // The height of 260 given above is provisional. The panel must end with the sub-frame before
  // AdjustToFramePanel is called.
  FramePanel->resize(FramePanel->width(), LineFrame->BottomEnd());
  AdjustToFramePanel();
  // Loaded once and kept for the life of the frame, as filling the type list, selecting an entry
  // and reading the choice all look names up here.
  for (quint16 msg : kLineTypeNames) SLineTypeNames << ResStr(msg);
  // Two ways lead to the formula editor: the focus entering the edit, seen by the event filter,
  // and the button inside it.
  EDMacro->installEventFilter(this);
  EDMacro->OnButtonClick = [this](QWidget*) { EDMacroButtonClick(); };
  QuarloConnect(DRType, &QComboBox::activated, this, [this] { DRTypeChange(); });
  QuarloConnect(RBShow, &QRadioButton::clicked, this, [this] { OnRangeClick(); });
  QuarloConnect(RBFull, &QRadioButton::clicked, this, [this] { OnRangeClick(); });
  QuarloConnect(EDLT, &QLineEdit::textChanged, this, [this] {
    if (TGClass_QXTimeLineSpecial* s = Special(); s && !InSetup()) {
      s->SetLegendText(EDLT->text());
      PropertyChange(PCC_Chart);
    }
  });
  QuarloConnect(CB_Show, &QCheckBox::clicked, this, [this] {
    if (TGClass_QXTimeLineSpecial* s = Special(); s && !InSetup()) {
      s->SetShowLine(CB_Show->isChecked());
      // The legend box can be used only while the line is drawn. Its tick and the stored legend
      // setting stay, so they count again when the line is switched back on.
      CB_Legend->setEnabled(s->ShowLine());
      PropertyChange(PCC_Chart);
    }
  });
  QuarloConnect(CB_Legend, &QCheckBox::clicked, this, [this] {
    if (TGClass_QXTimeLineSpecial* s = Special(); s && !InSetup()) {
      s->SetShowInLegend(CB_Legend->isChecked());
      PropertyChange(PCC_Chart);
    }
  });
}

TGClass_QXTimeLineSpecial* TGFRM_QXTimeLineSpecial::Special() const {
  return QuarloDynCast<TGClass_QXTimeLineSpecial>(FPropQuarlo);
}

// Null without an object or when no time-line series is among its parents.
TGClass_QXTimeLineSerie* TGFRM_QXTimeLineSpecial::Serie() const {
  return FPropQuarlo ? QuarloDynCast<TGClass_QXTimeLineSerie>(FPropQuarlo->GetParentClass(kTimeLineSerieID)) : nullptr;
}

// Besides taking the object, passes its line on to the sub-frame, or null when the object is no
// calculated line, and builds the type list that fits the object. SetupEdits selects from this
// list, so the list has to be there first.
void TGFRM_QXTimeLineSpecial::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_QXTimeLineSpecial* s = Special();
  LineFrame->SetPropertyClassObject(s ? s->Line() : nullptr, AParentFrameHandler);
  // Must be set before the list is built, and SetupEdits later takes the caption of RBShow from
  // it.
  IsOnTimeLineSerie = AProperty && AProperty->HasAsParent(kTimeLineSerieID);
  const TFrameSetup setup(FInSetup);
  DRType->clear();
  // A series offers all eleven types, other parents nine, without the weighted average and the
  // macro. The same type can thus stand at different positions: the maximum is at index 3 on a
  // series and at index 2 elsewhere. The minimum and the mean keep 0 and 1 in both lists.
  QList<TtlsLine> order = {tlsl_min, tlsl_mean};
  if (IsOnTimeLineSerie) order << tlsl_weightedAvarage;
  order << tlsl_max << tlsl_median;
  if (IsOnTimeLineSerie) order << tlsl_macro;
  order << tlsl_TrendLinear << tlsl_TrendExponentiell << tlsl_TrendLogarithmisch << tlsl_TrendPolynomisch2
        << tlsl_TrendPolynomisch3;
  for (TtlsLine t : order) DRType->addItem(SLineTypeNames.value(int(t)));
}

bool TGFRM_QXTimeLineSpecial::eventFilter(QObject* Watched, QEvent* Event) {
  // The editor is opened through AfterEvent and not from within the focus event, which is first
  // passed on to the base class and finished.
  if (UserFocusIn(Event) && Watched == EDMacro) AfterEvent(this, [this] { EDMacroButtonClick(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_QXTimeLineSpecial::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeLineSpecial* s = Special();
  if (s) {
    const TFrameSetup setup(FInSetup);
    // Looks for the name of the stored type, since its value says nothing about the list position.
    const int item = DRType->findText(SLineTypeNames.value(int(s->SLineType())));
    // A type that this list does not offer, such as the macro outside a series, shows as the mean,
    // which is entry 1 of both lists. The object keeps its type.
    DRType->setCurrentIndex(item >= 0 ? item : 1);
    (s->CalcTimeRange() != tlslo_show ? RBFull : RBShow)->setChecked(true);
    EDMacro->setText(s->Macro());
    EDLT->setText(s->LegendText());
    CB_Show->setChecked(s->ShowLine());
    CB_Legend->setChecked(s->ShowInLegend());
    CB_Legend->setEnabled(s->ShowLine());
    RBShow->setText(ResStr(IsOnTimeLineSerie ? QX_OnlyPeriod : QX_OnlyRange));
  }
  // Also called without an object: this method tests for that itself, and the sub-frame was given
  // null for its line.
  UpdateEnabling();
  LineFrame->SetupEdits();
}

void TGFRM_QXTimeLineSpecial::UpdateEnabling() {
  TGClass_QXTimeLineSpecial* s = Special();
  TGClass_QXTimeLineSerie* serie = Serie();
  if (!s || !serie) return;
  // A macro replaces the choice of included values, so the macro edit and the range buttons are
  // enabled in turn. The macro type alone is not enough: on a series whose kind is not qxtlsData
  // the macro edit stays disabled and the range buttons stay usable.
  const bool macro = s->SLineType() == tlsl_macro && serie->SerieType() == qxtlsData;
  EDMacro->setEnabled(macro);
  // The element type is spelled out because a label and radio buttons share no deduced pointer
  // type.
  for (QWidget* w : std::initializer_list<QWidget*>{LBCalc, RBShow, RBFull}) w->setEnabled(!macro);
}

void TGFRM_QXTimeLineSpecial::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  DRType->setCurrentIndex(1);
  RBShow->setChecked(true);
  CB_Show->setChecked(true);
  CB_Legend->setChecked(true);
}

void TGFRM_QXTimeLineSpecial::DRTypeChange() {
  TGClass_QXTimeLineSpecial* s = Special();
  if (InSetup() || !s) return;
  // Turns the chosen text back into the type value by its place among all names, not by its place
  // in the list. The names must therefore differ from one another in each language. A text that is
  // not found gives the mean.
  const int value = SLineTypeNames.indexOf(DRType->currentText());
  s->SetSLineType(TtlsLine(value >= 0 ? value : int(tlsl_mean)));
  UpdateEnabling();
  // The name and the child nodes are refreshed only after the new type is stored, so that they can
  // reflect it.
  RefreshClassName();
  s->TreeViewUI_RefreshChildNodes(false);
  PropertyChange(PCC_Chart);
}

void TGFRM_QXTimeLineSpecial::OnRangeClick() {
  TGClass_QXTimeLineSpecial* s = Special();
  if (InSetup() || !s) return;
  s->SetCalcTimeRange(RBShow->isChecked() ? tlslo_show : tlslo_full);
  RefreshClassName();
  PropertyChange(PCC_Chart);
}

// Lets the user edit a copy of the macro. After OK the text goes to the edit and the object and a
// change is posted; after Cancel both keep the old macro.
void TGFRM_QXTimeLineSpecial::EDMacroButtonClick() {
  TGClass_QXTimeLineSpecial* s = Special();
  if (InSetup() || !s) return;
  QString macro = s->Macro();
  bool ok = false;
  {
    // Stays in force while the editor is open, so a second call of this method returns at its
    // InSetup() test and no second editor opens. It ends with the block, before the macro is
    // stored and posted.
    const TFrameSetup setup(FInSetup);
    ok = EditMakroFormula(s, 4, ResStrColon(QX_DataSourceMacro) + u' ' + s->GetUserClassName(), tedmt_formel, macro,
                          GetCenterPos());
    if (ok) EDMacro->setText(macro);
  }
  if (ok) {
    s->SetMacro(EDMacro->text());
    PropertyChange(PCC_Chart);
  }
  // Done after Cancel as well. With the focus out of the macro edit, the next click into it is a
  // new focus entry and opens the editor again.
  SetFocusToTreeView();
}
