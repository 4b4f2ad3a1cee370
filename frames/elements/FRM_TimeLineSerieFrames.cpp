/*
 * Builds four property pages that edit a series of a time-line chart, its graphic, its batch and a
 * fixed default line, and write user input straight into the edited object. A page finds its
 * object by casting the inherited FPropQuarlo, and its handlers do nothing when that cast gives
 * null. SetupEdits carries values from object to controls under a TFrameSetup guard on FInSetup;
 * the handlers carry them back and leave at once while InSetup() holds, so filling a page is not
 * taken for input. A handler stores the value first, then updates dependent controls or tree
 * nodes, and calls PropertyChange last, so whoever reacts finds the new state.
 */
#include "frames/elements/FRM_TimeLineSerieFrames.h"

#include <QButtonGroup>
#include <QEvent>

#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "frames/elements/FRM_LineFrames.h"
#include "frames/elements/FRM_TimeAxisDialogs.h"
#include "frames/elements/FRM_TimeRangeFrames.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloImages.h"
#include "frames/elements/TimeLineFrameControls.h"

using namespace timeline_frame_controls;

namespace {
// Keys for ResStr and ResStrColon. Some are shared between pages: QX_DrawBeyond labels a box for
// bars and one for the batch, and QX_OnlyByInterruption serves both bars and symbols, so another
// number here changes the caption in both places.
constexpr quint16 QX_SeriesName = 7761, QX_SeriesType = 3422, QX_OriginalData = 3423, QX_Aggregation = 3424,
                  QX_DefaultLine = 3425, QX_Regression = 6215, QX_Generator = 10156, QX_Limit = 10176,
                  QX_TimeInterval = 3397, QX_UseTimePeriod = 1124, QX_StartTime = 3393, QX_EndTime = 3396,
                  QX_Curve = 1289, QX_Draw = 1179, QX_StepPlot = 8983, QX_DrawToEnd = 8990, QX_BreakNull = 1998,
                  QX_BreakCurve = 3435, QX_BarChart = 1290, QX_DrawBeyond = 5751, QX_ColumnWidth = 3431,
                  QX_Millimetres = 5303, QX_XOffset = 10517, QX_OnlyByInterruption = 3436, QX_Symbols = 2557,
                  QX_Legend = 1335, QX_ShowInLegend = 1811, QX_Batch = 5746, QX_Columns = 5749, QX_ToHundred = 5747,
                  QX_RealValues = 5750, QX_Areas = 3457, QX_Bar = 8721, QX_BarWidth = 8722, QX_BarSpacing = 8723,
                  QX_DrawLine = 5752, QX_ValueShown = 3426, QX_CalculateTo = 3405, QX_LeftAxis = 3406,
                  QX_RightAxis = 3407;
// Codes handed to PropertyChange. On these pages the type, the time window, the break settings,
// the legend and the axis report PCC_Chart, most drawing switches and sizes report PCC_Redraw, and
// PCC_Name goes with the series name.
constexpr quint16 PCC_Redraw = 201, PCC_Chart = 203, PCC_Name = 293;
// W is the panel width from which the widths of the controls are worked out, and EditX is the
// column where number fields start, right of their captions.
constexpr int W = 400, Margin = 8, EditX = 230;

// Creates a number field of 80 by 22 that steps by 1. With Decimals at 0 the value type of the
// control stays as it is; above 0 it becomes a float field with that many decimals. The count is
// narrowed to quint8, so it has to stay below 256.
TQuarloSpinEdit* Spin(QWidget* Parent, const QString& Name, int X, int Y, double Min, double Max, int Decimals) {
  auto* e = At<TQuarloSpinEdit>(Parent, Name, X, Y, 80, 22);
  e->SetMinValue(Min);
  e->SetMaxValue(Max);
  e->SetIncrement(1);
  if (Decimals > 0) {
    e->SetSpinValueType(vtFloat);
    e->SetFloatDecimals(quint8(Decimals));
  }
  return e;
}
// Joins a caption and the unit text with a space and adds no colon; the batch page appends one
// itself where it wants it.
QString Mm(quint16 Caption) { return ResStr(Caption) + u' ' + ResStr(QX_Millimetres); }
}  // namespace

// --- the series -------------------------------------------------------------------------------

TGFRM_QXTimeLineSerie::TGFRM_QXTimeLineSerie(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_SeriesName), Margin, 10);
  EDName = At<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), 150, 6, W - 150 - Margin, 22);
  GBType = Group(FramePanel, QStringLiteral("GBType"), ResStr(QX_SeriesType), 34, 156);
  // Inner width for the rows of a group: 400 - 8 - 2 * 8 = 376.
  const int rw = W - 8 - 2 * Margin;
  RBData = Radio(GBType, QStringLiteral("RBData"), ResStr(QX_OriginalData), Margin, 20, rw);
  RBAgg = Radio(GBType, QStringLiteral("RBAgg"), ResStr(QX_Aggregation), Margin, 42, rw);
  RBFix = Radio(GBType, QStringLiteral("RBFix"), ResStr(QX_DefaultLine), Margin, 64, rw);
  RBRegression = Radio(GBType, QStringLiteral("RBRegression"), ResStr(QX_Regression), Margin, 86, rw);
  RBGenerator = Radio(GBType, QStringLiteral("RBGenerator"), ResStr(QX_Generator), Margin, 108, rw);
  RBCheckedFixedLine = Radio(GBType, QStringLiteral("RBCheckedFixedLine"), ResStr(QX_Limit), Margin, 130, rw);
  // The type group covers 34 to 190, this one 194 to 296, within a panel of 300. A further row in
  // the type group therefore means moving this group and raising the panel height as well.
  GBTimeRange = Group(FramePanel, QStringLiteral("GBTimeRange"), ResStr(QX_TimeInterval), 194, 102);
  CBUseRange = Check(GBTimeRange, QStringLiteral("CBUseRange"), ResStr(QX_UseTimePeriod), Margin, 20, rw);
  LBStartDate = FrameLabel(GBTimeRange, QStringLiteral("LBStartDate"), ResStrColon(QX_StartTime), Margin, 50);
  EdVon = At<TQuarloButtonEdit>(GBTimeRange, QStringLiteral("EdVon"), 146, 46, 200, 22);
  LBEndDate = FrameLabel(GBTimeRange, QStringLiteral("LBEndDate"), ResStrColon(QX_EndTime), Margin, 76);
  EdBis = At<TQuarloButtonEdit>(GBTimeRange, QStringLiteral("EdBis"), 146, 72, 200, 22);
  // Dates cannot be typed. The text is formatted from the stored value, and the event filter makes
  // entering the field open the date dialog, just as its button does.
  for (TQuarloButtonEdit* e : {EdVon, EdBis}) {
    e->setReadOnly(true);
    e->SetButtonGlyph(btglyph_3Dots);
    e->installEventFilter(this);
  }
  AdjustToFramePanel();
  EdVon->OnButtonClick = [this](QWidget*) { EdVonButtonClick(); };
  EdBis->OnButtonClick = [this](QWidget*) { EdBisButtonClick(); };
  // textChanged also fires when code calls setText, so the InSetup test matters here: without it
  // SetupEdits would write the caption back and report a change. Trailing blanks are cut from the
  // stored caption, while the field keeps the text as typed, so a blank between two words can be
  // entered.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] {
    if (TGClass_QXTimeLineSerie* s = Serie(); s && !InSetup()) {
      s->SetUserCaption(TrimRight(EDName->text()));
      RefreshClassName();
      PropertyChange(PCC_Name);
    }
  });
  // One handler serves the six buttons and reads their state itself. clicked does not fire on
  // setChecked, but it does fire when the user clicks the button that is already checked, in which
  // case the same type is stored and reported again.
  for (QRadioButton* b : {RBData, RBAgg, RBFix, RBRegression, RBGenerator, RBCheckedFixedLine})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { RBTypeClick(); });
  // The time window is a separate object that may be null, so it is tested along with the series.
  // The two date fields follow the box at once, without a full SetupEdits.
  QuarloConnect(CBUseRange, &QCheckBox::clicked, this, [this] {
    TGClass_QXTimeLineSerie* s = Serie();
    if (InSetup() || !s || !s->TimeRange()) return;
    s->TimeRange()->SetUseTimeRange(CBUseRange->isChecked());
    EdVon->setEnabled(CBUseRange->isChecked());
    EdBis->setEnabled(CBUseRange->isChecked());
    PropertyChange(PCC_Chart);
  });
}

// Casts anew on every call and keeps no pointer, so the result matches the object the page holds
// at that moment. Null means there is no series to edit, and callers must test for it.
TGClass_QXTimeLineSerie* TGFRM_QXTimeLineSerie::Serie() const { return QuarloDynCast<TGClass_QXTimeLineSerie>(FPropQuarlo); }

// Turns a user's focus entry into a date field into a date dialog. PickDate goes through
// AfterEvent instead of being called here, since a modal dialog inside the focus event would hold
// up its processing. Which field was entered is copied into the lambda as a bool, and the event
// itself still goes on to the base class.
bool TGFRM_QXTimeLineSerie::eventFilter(QObject* Watched, QEvent* Event) {
  if (UserFocusIn(Event) && (Watched == EdVon || Watched == EdBis)) {
    const bool start = Watched == EdVon;
    AfterEvent(this, [this, start] { PickDate(start); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// Fills the page from the series. Without a series the controls keep what they show. The guard
// lives until the end of the method, so the setText calls do not come back through the textChanged
// handler.
void TGFRM_QXTimeLineSerie::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeLineSerie* s = Serie();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  EDName->setText(s->UserCaption());
  // The default branch takes qxtlsFixedLine as well as a type without a button here. It mirrors
  // RBTypeClick, whose last alternative is also qxtlsFixedLine; a new type needs a branch in both
  // methods.
  switch (int(s->SerieType())) {
    case qxtlsData: RBData->setChecked(true); break;
    case qxtlsAggregation: RBAgg->setChecked(true); break;
    case qxtlsRegression: RBRegression->setChecked(true); break;
    case qxtlsGenerator: RBGenerator->setChecked(true); break;
    case qxtlsCheckedFixedLine: RBCheckedFixedLine->setChecked(true); break;
    default: RBFix->setChecked(true); break;
  }
  // The stored dates are shown even when the window is switched off; being off merely disables the
  // two fields, so the dates are still there when it is switched on again.
  if (TGClass_QXTimeLineSerieTimeRange* r = s->TimeRange()) {
    CBUseRange->setChecked(r->UseTimeRange());
    EdVon->setText(DateTimeToLocaleText(r->StartAbsolute()));
    EdBis->setText(DateTimeToLocaleText(r->EndAbsolute()));
  }
  // Has to follow the block above, because it reads the box that was just set.
  EdVon->setEnabled(CBUseRange->isChecked());
  EdBis->setEnabled(CBUseRange->isChecked());
}

// Puts a sample state into the controls and leaves the series alone; the guard keeps the handlers
// quiet meanwhile.
void TGFRM_QXTimeLineSerie::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RBData->setChecked(true);
}

// Stores the type that belongs to the checked button. The type is set before the child nodes are
// refreshed, so the refresh already works on the new type, and the change is reported after both.
void TGFRM_QXTimeLineSerie::RBTypeClick() {
  TGClass_QXTimeLineSerie* s = Serie();
  if (InSetup() || !s) return;
  // RBFix is not asked for by name: when none of the other five is checked, the result is
  // qxtlsFixedLine.
  s->SetSerieType(RBData->isChecked()              ? qxtlsData
                  : RBAgg->isChecked()             ? qxtlsAggregation
                  : RBRegression->isChecked()      ? qxtlsRegression
                  : RBGenerator->isChecked()       ? qxtlsGenerator
                  : RBCheckedFixedLine->isChecked() ? qxtlsCheckedFixedLine
                                                    : qxtlsFixedLine);
  s->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Chart);
}

// Lets the user change one end of the window, the start for true and the end for false. The dialog
// receives the stored value and hands the chosen one back in the same variable. On cancel the
// series, the text and the listeners are left untouched.
void TGFRM_QXTimeLineSerie::PickDate(bool Start) {
  TGClass_QXTimeLineSerie* s = Serie();
  TGClass_QXTimeLineSerieTimeRange* r = s ? s->TimeRange() : nullptr;
  if (InSetup() || !r) return;
  TQuarloButtonEdit* edit = Start ? EdVon : EdBis;
  TDateTime value = Start ? r->StartAbsolute() : r->EndAbsolute();
  bool ok = false;
  {
    // The guard spans the dialog because focus can return to the date field when the dialog
    // closes; a PickDate started meanwhile returns at its InSetup test. The block ends before
    // PropertyChange, so the report goes out with the guard released, which is why ok is declared
    // outside.
    const TFrameSetup setup(FInSetup);
    // pos() is relative to the parent, so the parent has to map it to the screen. Mapping it
    // through the field itself would add the field's offset twice.
    ok = ExecuteTimeAxisTimeDialog(value, edit->parentWidget()->mapToGlobal(edit->pos()));
    if (ok) {
      Start ? r->SetStartAbsolute(value) : r->SetEndAbsolute(value);
      edit->setText(DateTimeToLocaleText(value));
    }
  }
  if (ok) PropertyChange(PCC_Chart);
}

// --- the graphic of a series ------------------------------------------------------------------

TGFRM_QXTimeLineGraphic::TGFRM_QXTimeLineGraphic(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The four groups are stacked with gaps of 4: 0 to 174, 178 to 306, 310 to 380 and 384 to 432. A
  // change to one height shifts the groups below it and the panel height given here.
  FramePanel = MakeFramePanel(W, 432);
  const QString draw = ResStr(QX_Draw);
  const int gw = W - 8 - 2 * Margin;
  GBCurve = Group(FramePanel, QStringLiteral("GBCurve"), ResStr(QX_Curve), 0, 174);
  CBDrawCurve = Check(GBCurve, QStringLiteral("CBDrawCurve"), draw, Margin, 20, gw);
  CBDrawStair = Check(GBCurve, QStringLiteral("CBDrawStair"), ResStr(QX_StepPlot), Margin, 42, gw);
  CBDrawToEndOfChart = Check(GBCurve, QStringLiteral("CBDrawToEndOfChart"), ResStr(QX_DrawToEnd), Margin, 64, gw);
  CBBreakNull = Check(GBCurve, QStringLiteral("CBBreakNull"), ResStr(QX_BreakNull), Margin, 86, gw);
  // The box has no text of its own, because a check box does not wrap its caption. A wrapping
  // label beside it, 32 high, carries the text instead, so the two must be enabled together.
  CBBreakC = Check(GBCurve, QStringLiteral("CBBreakC"), QString(), Margin, 110, 20);
  LBBreak = Wrapped(GBCurve, QStringLiteral("LBBreak"), ResStr(QX_BreakCurve), 30, 109, gw - 24, 32);
  // Whole numbers from 1 to 65000; the length limit of 5 is just enough for the digits of the
  // upper bound.
  EDBreakValue = Spin(GBCurve, QStringLiteral("EDBreakValue"), 30, 144, 1, 65000, 0);
  EDBreakValue->setMaxLength(5);
  DRBreakTime = At<TQuarloComboBox>(GBCurve, QStringLiteral("DRBreakTime"), 116, 144, 110, 22);
  // The entries stand in a fixed order. The handler turns the chosen position into a unit with
  // TimeUnitOfIndex, and SetupEdits goes the other way with TimeUnitIndex, so a new entry has to
  // be known to both.
  FillTimeUnitList(DRBreakTime);
  GBBar = Group(FramePanel, QStringLiteral("GBBar"), ResStr(QX_BarChart), 178, 128);
  CBDrawBar = Check(GBBar, QStringLiteral("CBDrawBar"), draw, Margin, 20, 130);
  CBBarComplete = Check(GBBar, QStringLiteral("CBBarComplete"), ResStr(QX_DrawBeyond), 150, 20, gw - 142);
  LBBarWide = FrameLabel(GBBar, QStringLiteral("LBBarWide"), Mm(QX_ColumnWidth), Margin, 48);
  EDBarWide = Spin(GBBar, QStringLiteral("EDBarWide"), EditX, 44, 0, 100, 1);
  lbl_BarXOffset = FrameLabel(GBBar, QStringLiteral("lbl_BarXOffset"), Mm(QX_XOffset), Margin, 74);
  tbx_BarXOffset = Spin(GBBar, QStringLiteral("tbx_BarXOffset"), EditX, 70, 0, 0, 1);
  CBBarBreak = Check(GBBar, QStringLiteral("CBBarBreak"), QString(), Margin, 100, 20);
  LBBarBreak = Wrapped(GBBar, QStringLiteral("LBBarBreak"), ResStr(QX_OnlyByInterruption), 30, 101, gw - 24, 20);
  GBSymbols = Group(FramePanel, QStringLiteral("GBSymbols"), ResStr(QX_Symbols), 310, 70);
  CBDrawSymbols = Check(GBSymbols, QStringLiteral("CBDrawSymbols"), draw, Margin, 20, gw);
  CBSymbolsBreak = Check(GBSymbols, QStringLiteral("CBSymbolsBreak"), QString(), Margin, 44, 20);
  LBSymbolsBreak = Wrapped(GBSymbols, QStringLiteral("LBSymbolsBreak"), ResStr(QX_OnlyByInterruption), 30, 45, gw - 24, 20);
  GBLegend = Group(FramePanel, QStringLiteral("GBLegend"), ResStr(QX_Legend), 384, 48);
  CBLegend = Check(GBLegend, QStringLiteral("CBLegend"), ResStr(QX_ShowInLegend), Margin, 20, gw);
  AdjustToFramePanel();
  using TSet = void (TGClass_QXTimeLineGraphic::*)(bool);
  // Wires a check box to a bool setter of the graphic given as a member pointer. Enabling asks for
  // the dependent controls to be updated, Rebuild for the child nodes in the tree to be refreshed,
  // and Code is what gets reported.
  const auto flag = [this](QAbstractButton* B, TSet Set, quint16 Code, bool Enabling, bool Rebuild) {
    // Everything is captured by value, since the parameters of flag are long gone when a click
    // arrives.
    QuarloConnect(B, &QAbstractButton::clicked, this, [this, B, Set, Code, Enabling, Rebuild] {
      TGClass_QXTimeLineGraphic* g = Graphic();
      if (InSetup() || !g) return;
      (g->*Set)(B->isChecked());
      // Must come after the setter: UpdateEnabling asks the graphic whether it is visible, and
      // that answer should take the new value into account.
      if (Enabling) UpdateEnabling();
      if (Rebuild) g->TreeViewUI_RefreshChildNodes(true);
      PropertyChange(Code);
    });
  };
  // The three switches that draw curve, bars or symbols pass true twice: other controls depend on
  // them and the tree nodes are refreshed. CBBreakC also governs other controls but leaves the
  // tree alone.
  flag(CBDrawCurve, &TGClass_QXTimeLineGraphic::SetDrawCurve, PCC_Redraw, true, true);
  flag(CBDrawStair, &TGClass_QXTimeLineGraphic::SetDrawStair, PCC_Redraw, false, false);
  flag(CBDrawToEndOfChart, &TGClass_QXTimeLineGraphic::SetDrawToEndOfChart, PCC_Redraw, false, false);
  flag(CBBreakNull, &TGClass_QXTimeLineGraphic::SetBreakCurveNULLValues, PCC_Chart, false, false);
  flag(CBBreakC, &TGClass_QXTimeLineGraphic::SetBreakCurve, PCC_Chart, true, false);
  flag(CBDrawBar, &TGClass_QXTimeLineGraphic::SetDrawBar, PCC_Redraw, true, true);
  flag(CBBarComplete, &TGClass_QXTimeLineGraphic::SetBarComplete, PCC_Redraw, false, false);
  flag(CBBarBreak, &TGClass_QXTimeLineGraphic::SetBarBreakOnly, PCC_Redraw, false, false);
  flag(CBDrawSymbols, &TGClass_QXTimeLineGraphic::SetDrawSymbols, PCC_Redraw, true, true);
  flag(CBSymbolsBreak, &TGClass_QXTimeLineGraphic::SetSymbolsBreakOnly, PCC_Redraw, false, false);
  flag(CBLegend, &TGClass_QXTimeLineGraphic::SetShowInLegend, PCC_Chart, false, false);
  // The scale of 1 stores the number as entered, rounded to a whole quint32, unlike the millimetre
  // fields below.
  QuarloConnect(EDBreakValue, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_QXTimeLineGraphic* g = Graphic(); g && !InSetup()) {
      g->SetBreakCurveValue(RoundScaled<quint32>(EDBreakValue->CheckedValue(), 1));
      PropertyChange(PCC_Chart);
    }
  });
  QuarloConnect(DRBreakTime, &QComboBox::activated, this, [this] {
    if (TGClass_QXTimeLineGraphic* g = Graphic(); g && !InSetup()) {
      g->SetBreakCurveTime(TTimeRange(TimeUnitOfIndex(DRBreakTime->currentIndex())));
      PropertyChange(PCC_Chart);
    }
  });
  // The field shows millimetres with one decimal while the graphic keeps tenths. An entry of 2.5
  // is scaled by 10 and stored as 25; the upper limit of 100 becomes 1000, which fits a quint16.
  QuarloConnect(EDBarWide, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_QXTimeLineGraphic* g = Graphic(); g && !InSetup()) {
      g->SetBarWide(RoundScaled<quint16>(EDBarWide->CheckedValue(), 10));
      PropertyChange(PCC_Redraw);
    }
  });
  // Tenths of a millimetre again, but stored in a signed type, which could also carry a shift
  // below zero.
  QuarloConnect(tbx_BarXOffset, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_QXTimeLineGraphic* g = Graphic(); g && !InSetup()) {
      g->SetBarXOffset(RoundScaled<qint32>(tbx_BarXOffset->CheckedValue(), 10));
      PropertyChange(PCC_Redraw);
    }
  });
}

TGClass_QXTimeLineGraphic* TGFRM_QXTimeLineGraphic::Graphic() const {
  return QuarloDynCast<TGClass_QXTimeLineGraphic>(FPropQuarlo);
}

// Fills the page from the graphic. The guard covers the assignments alone; UpdateEnabling runs
// afterwards, when the boxes it reads have their final state.
void TGFRM_QXTimeLineGraphic::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeLineGraphic* g = Graphic();
  if (!g) return;
  {
    const TFrameSetup setup(FInSetup);
    CBDrawCurve->setChecked(g->DrawCurve());
    CBDrawStair->setChecked(g->DrawStair());
    CBDrawToEndOfChart->setChecked(g->DrawToEndOfChart());
    CBBreakNull->setChecked(g->BreakCurveNULLValues());
    CBBreakC->setChecked(g->BreakCurve());
    EDBreakValue->SetValue(g->BreakCurveValue());
    DRBreakTime->setCurrentIndex(TimeUnitIndex(int(g->BreakCurveTime())));
    CBDrawBar->setChecked(g->DrawBar());
    CBBarComplete->setChecked(g->BarComplete());
    // Dividing by 10.0 rather than 10 keeps the decimal: a stored 25 shows as 2.5, where integer
    // division would give 2.
    EDBarWide->SetValue(g->BarWide() / 10.0);
    tbx_BarXOffset->SetValue(g->BarXOffset() / 10.0);
    CBBarBreak->setChecked(g->BarBreakOnly());
    CBDrawSymbols->setChecked(g->DrawSymbols());
    CBSymbolsBreak->setChecked(g->SymbolsBreakOnly());
    CBLegend->setChecked(g->ShowInLegend());
  }
  UpdateEnabling();
}

// Works from the check marks on the page, not from the stored flags, so the boxes have to be
// filled before it is called. With the curve off and CBBreakC checked, for example, the break
// value and its unit are disabled although the check mark stays.
void TGFRM_QXTimeLineGraphic::UpdateEnabling() {
  const bool curve = CBDrawCurve->isChecked(), breaks = CBBreakC->isChecked(), bars = CBDrawBar->isChecked();
  // The list type is spelled out because the braces mix different widget classes, from which no
  // common element type could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{CBDrawStair, CBBreakC, LBBreak}) w->setEnabled(curve);
  EDBreakValue->setEnabled(curve && breaks);
  DRBreakTime->setEnabled(curve && breaks);
  for (QWidget* w : std::initializer_list<QWidget*>{LBBarWide, EDBarWide, CBBarComplete, CBBarBreak, LBBarBreak,
                                                    lbl_BarXOffset, tbx_BarXOffset})
    w->setEnabled(bars);
  CBSymbolsBreak->setEnabled(CBDrawSymbols->isChecked() && breaks);
  LBSymbolsBreak->setEnabled(CBDrawSymbols->isChecked() && breaks);
  // The legend box is the exception that depends on the object: it is enabled when there is a
  // graphic and that graphic reports itself visible.
  TGClass_QXTimeLineGraphic* g = Graphic();
  CBLegend->setEnabled(g && g->IsVisible());
}

// Fills the page with sample values, such as a break value of 2 with the third entry of the unit
// list. UpdateEnabling is not called, so the controls to be greyed are listed here by hand.
void TGFRM_QXTimeLineGraphic::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBDrawCurve->setChecked(true);
  EDBreakValue->SetValue(2);
  DRBreakTime->setCurrentIndex(2);
  EDBarWide->SetValue(5);
  for (QWidget* w : std::initializer_list<QWidget*>{EDBreakValue, DRBreakTime, LBBarWide, EDBarWide, CBBarBreak,
                                                    LBBarBreak, CBSymbolsBreak, LBSymbolsBreak})
    w->setEnabled(false);
  CBLegend->setChecked(true);
}

// --- the batch of an aggregation --------------------------------------------------------------

TGFRM_QXTimeLineStackGraphic::TGFRM_QXTimeLineStackGraphic(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 356);
  QString drawTitle = ResStr(QX_Draw);
  // The resource text is also used unchanged for boxes on the graphic page, so the capital is set
  // on this local copy. The test for an empty text comes first, since there would be no first
  // character to access.
  if (!drawTitle.isEmpty()) drawTitle[0] = drawTitle[0].toUpper();
  const int gw = W - 8 - 2 * Margin;
  GBStack = Group(FramePanel, QStringLiteral("GBStack"), drawTitle, 0, 70);
  CBDrawStack = Check(GBStack, QStringLiteral("CBDrawStack"), drawTitle, Margin, 20, gw);
  CBStackComplete = Check(GBStack, QStringLiteral("CBStackComplete"), ResStr(QX_DrawBeyond), Margin, 42, gw);
  GBStackTypes = Group(FramePanel, QStringLiteral("GBStackTypes"), ResStr(QX_Batch), 74, 156);
  // Places a 24 by 24 picture from the shared PropertyImages list beside a radio button; Index is
  // the position in that list.
  const auto image = [](QWidget* Parent, const QString& Name, int Index, int X, int Y) {
    auto* i = At<TQuarloImage>(Parent, Name, X, Y, 24, 24);
    i->SetImageFromImageList(PropertyImages, Index);
    return i;
  };
  lbl_Stack = FrameLabel(GBStackTypes, QStringLiteral("lbl_Stack"), ResStr(QX_Columns), Margin, 20);
  ImagePercent = image(GBStackTypes, QStringLiteral("ImagePercent"), 280, Margin, 38);
  RdB_Percent = Radio(GBStackTypes, QStringLiteral("RdB_Percent"), ResStr(QX_ToHundred), 36, 40, 150);
  ImageStack = image(GBStackTypes, QStringLiteral("ImageStack"), 281, 196, 38);
  RdB_Stack = Radio(GBStackTypes, QStringLiteral("RdB_Stack"), ResStr(QX_RealValues), 224, 40, 150);
  LBStackWide = FrameLabel(GBStackTypes, QStringLiteral("LBStackWide"), Mm(QX_ColumnWidth) + u':', 36, 72);
  EDStackWide = Spin(GBStackTypes, QStringLiteral("EDStackWide"), EditX, 68, 0, 100, 1);
  lbl_StackTrend = FrameLabel(GBStackTypes, QStringLiteral("lbl_StackTrend"), ResStr(QX_Areas), Margin, 100);
  ImagePercentTrend = image(GBStackTypes, QStringLiteral("ImagePercentTrend"), 278, Margin, 118);
  RdB_PercentTrend = Radio(GBStackTypes, QStringLiteral("RdB_PercentTrend"), ResStr(QX_ToHundred), 36, 120, 150);
  ImageStackTrend = image(GBStackTypes, QStringLiteral("ImageStackTrend"), 279, 196, 118);
  RdB_StackTrend = Radio(GBStackTypes, QStringLiteral("RdB_StackTrend"), ResStr(QX_RealValues), 224, 120, 150);
  GBBar = Group(FramePanel, QStringLiteral("GBBar"), ResStr(QX_Bar), 234, 122);
  lbl_Bar = FrameLabel(GBBar, QStringLiteral("lbl_Bar"), ResStr(QX_Bar), Margin, 20);
  ImageBar = image(GBBar, QStringLiteral("ImageBar"), 519, Margin, 38);
  rdb_Bar = Radio(GBBar, QStringLiteral("rdb_Bar"), ResStr(QX_Bar), 36, 40, 150);
  lbl_BarWidth = FrameLabel(GBBar, QStringLiteral("lbl_BarWidth"), Mm(QX_BarWidth) + u':', 36, 72);
  EDBarWidth = Spin(GBBar, QStringLiteral("EDBarWidth"), EditX, 68, 0, 100, 1);
  lbl_BarSpacing = FrameLabel(GBBar, QStringLiteral("lbl_BarSpacing"), Mm(QX_BarSpacing) + u':', 36, 98);
  EDBarSpacing = Spin(GBBar, QStringLiteral("EDBarSpacing"), EditX, 94, 0, 100, 1);
  AdjustToFramePanel();
  // The five types are one choice across the two groups.
  auto* types = new QButtonGroup(this);
  // The position in this list is the value of the batch type: i goes to StackTypeClick, which
  // casts it to TQXTimeLineStackGraphicType. SetupEdits holds the same list for the way back, so
  // the two must keep the same order, and that order must be the one of the enum.
  const QList<TQuarloRadioButton*> buttons = {RdB_Percent, RdB_PercentTrend, RdB_Stack, RdB_StackTrend, rdb_Bar};
  for (int i = 0; i < buttons.size(); ++i) {
    // Qt makes radio buttons exclude one another by themselves just among children of the same
    // parent. rdb_Bar sits in another group box, so without the button group it could be checked
    // together with one of the other four.
    types->addButton(buttons[i], i);
    QuarloConnect(buttons[i], &QRadioButton::clicked, this, [this, i] { StackTypeClick(i); });
  }
  // Switching the batch on or off affects nearly the whole page, so SetupEdits reloads it and
  // updates the enabling before the tree nodes are refreshed.
  QuarloConnect(CBDrawStack, &QCheckBox::clicked, this, [this] {
    TGClass_QXTimeLineStackGraphic* s = Stack();
    if (InSetup() || !s) return;
    s->SetDrawStack(CBDrawStack->isChecked());
    SetupEdits();
    s->TreeViewUI_RefreshChildNodes(true);
    PropertyChange(PCC_Redraw);
  });
  QuarloConnect(CBStackComplete, &QCheckBox::clicked, this, [this] {
    if (TGClass_QXTimeLineStackGraphic* s = Stack(); s && !InSetup()) {
      s->SetStackComplete(CBStackComplete->isChecked());
      PropertyChange(PCC_Redraw);
    }
  });
  // The three widths of this page are kept in tenths of a millimetre, as on the graphic page: 5.0
  // in the field is 50 in the object.
  QuarloConnect(EDStackWide, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_QXTimeLineStackGraphic* s = Stack(); s && !InSetup()) {
      s->SetStackWide(RoundScaled<quint16>(EDStackWide->CheckedValue(), 10));
      PropertyChange(PCC_Redraw);
    }
  });
  QuarloConnect(EDBarWidth, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_QXTimeLineStackGraphic* s = Stack(); s && !InSetup()) {
      s->SetBarWidth(RoundScaled<qint32>(EDBarWidth->CheckedValue(), 10));
      PropertyChange(PCC_Redraw);
    }
  });
  QuarloConnect(EDBarSpacing, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_QXTimeLineStackGraphic* s = Stack(); s && !InSetup()) {
      s->SetBarSpacing(RoundScaled<qint32>(EDBarSpacing->CheckedValue(), 10));
      PropertyChange(PCC_Redraw);
    }
  });
}

TGClass_QXTimeLineStackGraphic* TGFRM_QXTimeLineStackGraphic::Stack() const {
  return QuarloDynCast<TGClass_QXTimeLineStackGraphic>(FPropQuarlo);
}

// Loads the batch under the guard and then derives the enabling from the loaded controls. Also
// called by the handlers here when a change affects several controls.
void TGFRM_QXTimeLineStackGraphic::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeLineStackGraphic* s = Stack();
  if (!s) return;
  {
    const TFrameSetup setup(FInSetup);
    CBDrawStack->setChecked(s->DrawStack());
    EDStackWide->SetValue(s->StackWide() / 10.0);
    EDBarWidth->SetValue(s->BarWidth() / 10.0);
    EDBarSpacing->SetValue(s->BarSpacing() / 10.0);
    CBStackComplete->setChecked(s->StackComplete());
    const QList<TQuarloRadioButton*> buttons = {RdB_Percent, RdB_PercentTrend, RdB_Stack, RdB_StackTrend, rdb_Bar};
    // A type past the end of the list checks no button and leaves the earlier choice standing,
    // instead of reading beyond the list. With five buttons, 4 selects rdb_Bar and 5 selects
    // nothing.
    if (int(s->StackGraphicType()) < buttons.size()) buttons[int(s->StackGraphicType())]->setChecked(true);
  }
  UpdateEnabling();
}

// Needs the radio buttons to be set already. The column width applies to the two column types, so
// it is off for the area types and for bars, while width and spacing of bars go with rdb_Bar.
void TGFRM_QXTimeLineStackGraphic::UpdateEnabling() {
  const bool draw = CBDrawStack->isChecked();
  GBStackTypes->setEnabled(draw);
  GBBar->setEnabled(draw);
  EDStackWide->setEnabled(draw && (RdB_Percent->isChecked() || RdB_Stack->isChecked()));
  EDBarWidth->setEnabled(draw && rdb_Bar->isChecked());
  EDBarSpacing->setEnabled(draw && rdb_Bar->isChecked());
}

void TGFRM_QXTimeLineStackGraphic::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBDrawStack->setChecked(true);
  EDStackWide->SetValue(5);
  RdB_Percent->setEnabled(true);
}

// AType is the position of the clicked button in the constructor's list. The old type is read
// before the new one is stored, because the Y axes depend on the step from one to the other.
void TGFRM_QXTimeLineStackGraphic::StackTypeClick(int AType) {
  TGClass_QXTimeLineStackGraphic* s = Stack();
  if (InSetup() || !s) return;
  const int old = int(s->StackGraphicType());
  const auto percent = [](int T) { return T == qxtsPercent || T == qxtsPercentTrend; };
  const auto real = [](int T) { return T == qxtsStack || T == qxtsStackTrend; };
  // The axes belong to the enclosing chart parameters. If there are none among the parents, the
  // scaling is skipped and the type still changes.
  if (auto* params = QuarloDynCast<TGClass_QXChartParams>(s->GetParentClass(TGClass_QXChartParams::StaticClass()))) {
    // Going from qxtsStack to qxtsPercent passes false, going back passes true. Between
    // qxtsPercent and qxtsPercentTrend neither branch runs, as the axes already suit a percent
    // type.
    if (percent(AType) && real(old)) params->SetTimeLineYAxisScaleForStackPercent(false);
    else if (!percent(AType) && percent(old)) params->SetTimeLineYAxisScaleForStackPercent(true);
  }
  s->SetStackGraphicType(TQXTimeLineStackGraphicType(AType));
  // Reloads the page so that the width and spacing fields fit the new type; the guard inside it
  // stops this from counting as another click.
  SetupEdits();
  PropertyChange(PCC_Chart);
}

// --- a fixed default line ---------------------------------------------------------------------

TGFRM_QXTimeLineFixedLine::TGFRM_QXTimeLineFixedLine(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The height of 200 is provisional. It is replaced further down, once the bottom of the embedded
  // line page is known.
  FramePanel = MakeFramePanel(W, 200);
  CB_Show = Check(FramePanel, QStringLiteral("CB_Show"), ResStr(QX_DrawLine), Margin, 6, W - 2 * Margin);
  CB_Legend = Check(FramePanel, QStringLiteral("CB_Legend"), ResStr(QX_ShowInLegend), Margin, 28, W - 2 * Margin);
  LBValue = FrameLabel(FramePanel, QStringLiteral("LBValue"), ResStrColon(QX_ValueShown), Margin, 58);
  // Four decimals need more room than Spin gives, so the field is widened from 80 to 120 and ends
  // at 350 of 400. The step of 1 set by Spin is replaced by 10.
  VEdit = Spin(FramePanel, QStringLiteral("VEdit"), EditX, 54, 0, 0, 4);
  VEdit->setFixedWidth(120);
  VEdit->SetIncrement(10);
  LBAxis = FrameLabel(FramePanel, QStringLiteral("LBAxis"), ResStr(QX_CalculateTo), Margin, 86);
  RBLeft = Radio(FramePanel, QStringLiteral("RBLeft"), ResStr(QX_LeftAxis), Margin + 16, 106, 170);
  RBRight = Radio(FramePanel, QStringLiteral("RBRight"), ResStr(QX_RightAxis), 200, 106, 190);
  auto* bv1 = At<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), 4, 134, W - 8, 2);
  // The line page starts just under the bevel: 134 + 2 + 1 = 137.
  LineFrame = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameLine"), 0, bv1->y() + bv1->height() + 1);
  // Has to precede AdjustToFramePanel, so that the frame is fitted to the final panel height and
  // not to the provisional one.
  FramePanel->resize(FramePanel->width(), LineFrame->BottomEnd());
  AdjustToFramePanel();
  // The value is stored as entered, without the factor of 10 used for the millimetre fields.
  QuarloConnect(VEdit, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_QXTimeLineFixedLine* f = FixedLine(); f && !InSetup()) {
      f->SetFixedValue(VEdit->Value());
      PropertyChange(PCC_Chart);
    }
  });
  for (QRadioButton* b : {RBLeft, RBRight})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] {
      if (TGClass_QXTimeLineFixedLine* f = FixedLine(); f && !InSetup()) {
        f->SetAxisType(RBLeft->isChecked() ? tlca_aLeft : tlca_aRight);
        PropertyChange(PCC_Chart);
      }
    });
  // A line that is not drawn cannot be put into the legend from here. The state is read back from
  // the object after the setter, the same source SetupEdits uses.
  QuarloConnect(CB_Show, &QCheckBox::clicked, this, [this] {
    if (TGClass_QXTimeLineFixedLine* f = FixedLine(); f && !InSetup()) {
      f->SetShowLine(CB_Show->isChecked());
      CB_Legend->setEnabled(f->ShowLine());
      PropertyChange(PCC_Redraw);
    }
  });
  QuarloConnect(CB_Legend, &QCheckBox::clicked, this, [this] {
    if (TGClass_QXTimeLineFixedLine* f = FixedLine(); f && !InSetup()) {
      f->SetShowInLegend(CB_Legend->isChecked());
      PropertyChange(PCC_Chart);
    }
  });
}

TGClass_QXTimeLineFixedLine* TGFRM_QXTimeLineFixedLine::FixedLine() const {
  return QuarloDynCast<TGClass_QXTimeLineFixedLine>(FPropQuarlo);
}

// Passes the line of the fixed line on to the embedded page. The base call comes first because
// FixedLine() reads the object it sets. For an object of another class the embedded page gets
// null, so it does not go on editing the previous line.
void TGFRM_QXTimeLineFixedLine::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_QXTimeLineFixedLine* f = FixedLine();
  LineFrame->SetPropertyClassObject(f ? f->Line() : nullptr, AParentFrameHandler);
}

// Fills the page and then the embedded line page, which has its own controls and is refreshed even
// when there is no fixed line. An axis other than tlca_aLeft shows as the right one.
void TGFRM_QXTimeLineFixedLine::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (TGClass_QXTimeLineFixedLine* f = FixedLine()) {
    const TFrameSetup setup(FInSetup);
    VEdit->SetValue(f->FixedValue());
    (f->AxisType() != tlca_aLeft ? RBRight : RBLeft)->setChecked(true);
    CB_Show->setChecked(f->ShowLine());
    CB_Legend->setChecked(f->ShowInLegend());
    CB_Legend->setEnabled(f->ShowLine());
  }
  LineFrame->SetupEdits();
}

// Shows a sample line on the left axis with the value 32.1; the fixed line itself is not changed.
void TGFRM_QXTimeLineFixedLine::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  VEdit->SetValue(32.1);
  RBLeft->setChecked(true);
  CB_Show->setChecked(true);
  CB_Legend->setChecked(true);
}
