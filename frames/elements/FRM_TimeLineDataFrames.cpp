/*
 * Builds four property frames for the data side of a time-line series and keeps their controls in
 * step with the edited object. Each constructor lays out its controls and connects their handlers;
 * SetupEdits copies the stored values into the controls, and a handler writes a changed value back
 * and then reports it through PropertyChange. The two directions are kept apart by FInSetup: code
 * that fills controls holds a TFrameSetup, and the handlers give up while InSetup() is true. Each
 * frame reaches its object through a typed accessor on FPropQuarlo, and the result is tested for
 * null before use. Text edits that open a dialog do so from their button and also on receiving
 * focus.
 */
#include "frames/elements/FRM_TimeLineDataFrames.h"

#include <QEvent>

#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_TimeLineSourceLinks.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloImages.h"
#include "frames/elements/TimeLineFrameControls.h"

using namespace timeline_frame_controls;

namespace {
// Message numbers, resolved through ResStr or ResStrColon when a frame is constructed or a dialog
// opens.
constexpr quint16 QX_PointType = 7758, QX_Object = 6546, QX_Filters = 7759, QX_Samples = 7760, QX_Query = 2384,
                  QX_MultiFrame = 2998, QX_ObjectNumber = 3374, QX_LinkedPoints = 3369, QX_PointIndex = 3370,
                  QX_Parameter = 3050, QX_ParameterHint = 3366, QX_MissingAsZero = 5176, QX_DataSource = 3141,
                  QX_Queries = 2991, QX_SeriesListHint = 3428, QX_CalculationType = 3410, QX_IncludeValues = 3417,
                  QX_SameTime = 3429, QX_AllValues = 3430, QX_Series = 3051, QX_UseMeasured = 3408,
                  QX_CalculateStatistic = 3409, QX_TimeInterval = 3397, QX_TimePoint = 3413, QX_ToStart = 3414,
                  QX_ToMiddle = 3415, QX_CalculateTo = 3405, QX_LeftAxis = 3406, QX_RightAxis = 3407,
                  QX_DetailedProtocol = 6196;
// The row order is part of the logic: the aggregation frame casts rows 0 to 4 straight to
// TStatisticMethod and uses the stored enum value as the row when reading back. Reordering these
// messages without the enum would store a different statistic than the one displayed.
constexpr quint16 kAggregationStatistics[] = {3411, 3412, 3432, 3501, 3502, 5746};
// This order is matched by hand in two places of the calculation frame, the kByItem table in the
// constructor and the switch in SetupEdits: mean, sum, minimum, maximum, median. All three must
// change together.
constexpr quint16 kCalculationStatistics[] = {3411, 3412, 3501, 3502, 10007};
// The rows of the calculation's interval list: message, stored unit.
constexpr std::pair<quint16, TTimeRange> kCalculationIntervals[] = {
    {3401, tiaxrt_minutes}, {3389, tiaxrt_hours}, {3390, tiaxrt_days},
    {4142, tiaxrt_weeks},   {3391, tiaxrt_months}, {3392, tiaxrt_years}};
// The code passed to PropertyChange after a stored change.
constexpr quint16 PCC_Chart = 203;
// The class ID finds the series above an aggregation or calculation in the object tree. The image
// index is shared by the query's legend, its edit entry and the selection dialog, so the three
// show the same picture.
constexpr int kTimeLineSerieID = 379, kQueryImage = 90;
constexpr int W = 400, Margin = 8, EditX = 230;

// Numbers start at 1, and the upper limit of 65000 stays below 65535, so the handlers can round
// the value to quint16 without overflow.
TQuarloSpinEdit* IndexEdit(QWidget* Parent, const QString& Name, int Y) {
  auto* e = At<TQuarloSpinEdit>(Parent, Name, EditX, Y, 80, 22);
  e->SetMinValue(1);
  e->SetMaxValue(65000);
  e->SetIncrement(1);
  return e;
}
// An empty Items list gives an empty combo box, which the callers then fill from their own arrays.
// The width runs from EditX to the right margin: 400 - 230 - 8 = 162.
TQuarloComboBox* List(QWidget* Parent, const QString& Name, int Y, std::initializer_list<quint16> Items) {
  auto* l = At<TQuarloComboBox>(Parent, Name, EditX, Y, W - EditX - Margin, 22);
  for (quint16 msg : Items) l->addItem(ResStr(msg));
  return l;
}
}  // namespace

// --- the data source --------------------------------------------------------------------------

TGFRM_QXTimeLineDataSource::TGFRM_QXTimeLineDataSource(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 380);
  GBx_MstArt = Group(FramePanel, QStringLiteral("GBx_MstArt"), ResStr(QX_PointType), 0, 152);
  // Creates one row of the source group, an image with its radio button, and hands the image back
  // through Legend. The button sits 2 pixels lower than the 24-pixel image; rows follow each other
  // every 26 pixels. All four buttons share GBx_MstArt as parent, so Qt treats them as one
  // exclusive group.
  const auto source = [this](const QString& Image, int Index, const QString& Name, quint16 Caption, int Y,
                             TQuarloImage*& Legend) {
    Legend = At<TQuarloImage>(GBx_MstArt, Image, Margin, Y, 24, 24);
    Legend->SetImageFromImageList(PropertyImages, Index);
    return Radio(GBx_MstArt, Name, ResStr(Caption), 36, Y + 2, 200);
  };
  RdB_Location = source(QStringLiteral("Leg1"), 97, QStringLiteral("RdB_Location"), QX_Object, 20, Leg1);
  RdB_Filters = source(QStringLiteral("Leg2"), 41, QStringLiteral("RdB_Filters"), QX_Filters, 46, Leg2);
  RdB_Samples = source(QStringLiteral("Leg3"), 77, QStringLiteral("RdB_Samples"), QX_Samples, 72, Leg3);
  RdB_Query = source(QStringLiteral("Leg4"), kQueryImage, QStringLiteral("RdB_Query"), QX_Query, 98, Leg4);
  EDQuery = At<TQuarloButtonEdit>(GBx_MstArt, QStringLiteral("EDQuery"), 36, 124, W - 8 - 36 - Margin, 22);
  GBMultiFrame = Group(FramePanel, QStringLiteral("GBMultiFrame"), ResStr(QX_MultiFrame), 156, 54);
  LBIndex = FrameLabel(GBMultiFrame, QStringLiteral("LBIndex"), ResStrColon(QX_ObjectNumber), Margin, 26);
  EDIndex = IndexEdit(GBMultiFrame, QStringLiteral("EDIndex"), 22);
  GBINV = Group(FramePanel, QStringLiteral("GBINV"), ResStr(QX_LinkedPoints), 214, 54);
  LBInvIndex = FrameLabel(GBINV, QStringLiteral("LBInvIndex"), ResStrColon(QX_PointIndex), Margin, 26);
  EdINVIndex = IndexEdit(GBINV, QStringLiteral("EdINVIndex"), 22);
  Lab_Formula = FrameLabel(FramePanel, QStringLiteral("Lab_Formula"), ResStrColon(QX_Parameter), Margin, 274);
  LBHint = Wrapped(FramePanel, QStringLiteral("LBHint"), ResStr(QX_ParameterHint), Margin, 292, W - 2 * Margin, 34);
  Edt_Formula = At<TQuarloButtonEdit>(FramePanel, QStringLiteral("Edt_Formula"), Margin, 328, W - 2 * Margin, 22);
  // The formula can't be typed here; it changes only through the macro editor, opened by the
  // button or by the focus event that the filter installed below catches.
  Edt_Formula->setReadOnly(true);
  CBNULLNumericToZero = At<TQuarloCheckBox>(FramePanel, QStringLiteral("CBNULLNumericToZero"), Margin, 356,
                                            W - 2 * Margin);
  CBNULLNumericToZero->setText(ResStr(QX_MissingAsZero));
  AdjustToFramePanel();
  Edt_Formula->installEventFilter(this);
  Edt_Formula->OnButtonClick = [this](QWidget*) { Edt_FormulaEnter(); };
  EDQuery->OnButtonClick = [this](QWidget*) { EDQueryButtonClick(); };
  // clicked is emitted for user actions but not for setChecked, so filling the frame doesn't run
  // this handler.
  for (QRadioButton* b : {RdB_Location, RdB_Filters, RdB_Samples, RdB_Query})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { RdB_SourceTypeClick(); });
  // Unlike clicked, textChanged is also emitted when code sets the text. The InSetup test
  // therefore matters here: without it, loading a data source would write the query back and
  // report a change.
  QuarloConnect(EDQuery, &QLineEdit::textChanged, this, [this] {
    if (TGClass_QXTimeLineDataSource* s = Source(); s && !InSetup()) {
      // Only the part taken from the last pair of square brackets is stored as the query name, not
      // the whole displayed entry.
      s->SetQueryName(ExtractLastBracketed(EDQuery->text(), u'[', u']'));
      PropertyChange(PCC_Chart);
    }
  });
  QuarloConnect(EDIndex, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_QXTimeLineDataSource* s = Source(); s && !InSetup()) {
      s->SetMFrameObjIndex(RoundScaled<quint16>(EDIndex->Value(), 1));
      // The tooltips name the object and the point for the current numbers, so they are renewed as
      // soon as either number is stored.
      UpdateHints();
      PropertyChange(PCC_Chart);
    }
  });
  QuarloConnect(EdINVIndex, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_QXTimeLineDataSource* s = Source(); s && !InSetup()) {
      s->SetINVObjIndex(RoundScaled<quint16>(EdINVIndex->Value(), 1));
      UpdateHints();
      PropertyChange(PCC_Chart);
    }
  });
  QuarloConnect(CBNULLNumericToZero, &QCheckBox::clicked, this, [this] {
    if (TGClass_QXTimeLineDataSource* s = Source(); s && !InSetup()) {
      s->SetNULLNumericToZero(CBNULLNumericToZero->isChecked());
      PropertyChange(PCC_Chart);
    }
  });
}

// Null when no object is set or when it has another type; callers must test the result. The
// accessors of the other frames work the same way.
TGClass_QXTimeLineDataSource* TGFRM_QXTimeLineDataSource::Source() const {
  return QuarloDynCast<TGClass_QXTimeLineDataSource>(FPropQuarlo);
}

// Looks up the graphic element that contains the data source each time the property changes.
// GraphicElementar becomes null without a property or when the parent isn't such an element, and
// the methods using it test for that.
void TGFRM_QXTimeLineDataSource::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  GraphicElementar =
      AProperty ? QuarloDynCast<TGClass_GraphicElementar>(AProperty->GetParentGraphicElementar()) : nullptr;
}

bool TGFRM_QXTimeLineDataSource::eventFilter(QObject* Watched, QEvent* Event) {
  // The macro editor is started through AfterEvent and not from inside the filter, because it
  // opens a dialog while the focus event is still being delivered. The event itself goes on to the
  // base class in any case.
  if (UserFocusIn(Event) && Watched == Edt_Formula) AfterEvent(this, [this] { Edt_FormulaEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// Type 0 is a query, 1 the object, 8 filters and 9 samples. The query edit is usable for 0 only
// and the point number for 8 and 9 only, so type 1 disables both. The object number doesn't depend
// on the type but on whether the element is part of a multi-object frame.
void TGFRM_QXTimeLineDataSource::UpdateEnabling() {
  TGClass_QXTimeLineDataSource* s = Source();
  if (!s) return;
  const int type = s->DataSourceType();
  EDQuery->setEnabled(type == 0);
  for (QWidget* w : std::initializer_list<QWidget*>{GBINV, LBInvIndex, EdINVIndex}) w->setEnabled(type == 8 || type == 9);
  const bool multi = GraphicElementar && GraphicElementar->INFO_IsPartOfMFrame();
  for (QWidget* w : std::initializer_list<QWidget*>{GBMultiFrame, LBIndex, EDIndex}) w->setEnabled(multi);
}

void TGFRM_QXTimeLineDataSource::UpdateHints() {
  TGClass_QXTimeLineDataSource* s = Source();
  // Both strings stay empty without a source or a graphic element, which clears old tooltips
  // instead of leaving them on the controls.
  QString point, object;
  if (s && GraphicElementar) {
    point = GraphicElementar->DATA_GetMessPointNameHint(s->DataSourceType(), s->MFrameObjIndex(), s->INVObjIndex());
    object = GraphicElementar->DATA_GetFrameObjectNameHint(s->MFrameObjIndex());
  }
  EdINVIndex->setToolTip(point);
  GBINV->setToolTip(point);
  EDIndex->setToolTip(object);
  GBMultiFrame->setToolTip(object);
}

void TGFRM_QXTimeLineDataSource::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeLineDataSource* s = Source();
  if (!s) return;
  // Held to the end of the method, so that setting the query text doesn't reach the textChanged
  // handler as if it were user input.
  const TFrameSetup setup(FInSetup);
  switch (s->DataSourceType()) {
    case 0: RdB_Query->setChecked(true); break;
    case 1: RdB_Location->setChecked(true); break;
    case 8: RdB_Filters->setChecked(true); break;
    // Type 9 and every type not listed above are shown as samples. The stored value isn't touched
    // by this; it changes only when a button is clicked.
    default: RdB_Samples->setChecked(true); break;
  }
  SetupTableListEntry(s->QueryName(), kQueryImage, EDQuery, nullptr, 1, {});
  EdINVIndex->SetValue(s->INVObjIndex());
  // The object number belongs to a multi-object frame only; elsewhere the edit keeps its value.
  if (GraphicElementar && GraphicElementar->INFO_IsPartOfMFrame()) EDIndex->SetValue(s->MFrameObjIndex());
  UpdateEnabling();
  UpdateHints();
  Edt_Formula->setText(s->Formula());
  CBNULLNumericToZero->setChecked(s->NULLNumericToZero());
}

// Fills the controls with example values for the help display. They are set under TFrameSetup so
// that none of them is written to a data source.
void TGFRM_QXTimeLineDataSource::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RdB_Filters->setChecked(true);
  EDIndex->SetValue(1);
  EdINVIndex->SetValue(1);
  LBIndex->setEnabled(false);
  EDIndex->setEnabled(false);
  Edt_Formula->setText(QStringLiteral("$WST:WSTABS$"));
}

void TGFRM_QXTimeLineDataSource::RdB_SourceTypeClick() {
  TGClass_QXTimeLineDataSource* s = Source();
  if (InSetup() || !s) return;
  // The reverse of the switch in SetupEdits. Samples has no test of its own: if none of the other
  // three buttons is checked, 9 is stored.
  s->SetDataSourceType(RdB_Location->isChecked() ? 1 : RdB_Filters->isChecked() ? 8 : RdB_Query->isChecked() ? 0 : 9);
  // The new type must be stored first, since both updates read it back from the data source.
  UpdateEnabling();
  UpdateHints();
  s->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Chart);
}

// Deliberately holds no TFrameSetup around the new entry: storing and reporting are left to the
// textChanged handler, which a setup scope would silence. If the edit's text stays the same, Qt
// emits no signal and nothing is reported. Cancelling the dialog leaves everything as it was.
void TGFRM_QXTimeLineDataSource::EDQueryButtonClick() {
  TGClass_QXTimeLineDataSource* s = Source();
  if (InSetup() || !s) return;
  QString table = s->QueryName();
  if (!ExecuteSelectTableDialog(s, 1, kQueryImage, {}, ResStr(QX_DataSource), ResStr(QX_Queries), table,
                                GetCenterPos()))
    return;
  // The edit's change handler stores the query of the new entry.
  SetTableListEntry(table, EDQuery, nullptr);
}

void TGFRM_QXTimeLineDataSource::Edt_FormulaEnter() {
  TGClass_QXTimeLineDataSource* s = Source();
  if (InSetup() || !s) return;
  QString formula = s->Formula();
  bool ok = false;
  {
    // Covers the time the editor is open. A focus event that reaches the edit meanwhile would call
    // this method again, and the InSetup test at the top then ends that call.
    const TFrameSetup setup(FInSetup);
    ok = EditMakroFormula(s, 4, ResStrColon(QX_Parameter) + u' ' + s->GetUserClassName(), tedmt_formel, formula,
                          GetCenterPos());
    if (ok) Edt_Formula->setText(formula);
  }
  if (ok) {
    // Stored after the setup scope has ended, and only after OK; a cancelled editor neither stores
    // nor reports anything.
    s->SetFormula(Edt_Formula->text());
    PropertyChange(PCC_Chart);
  }
  // Runs after a cancel too. Receiving focus is what opens the editor, so the focus is moved off
  // the edit once the editor closes.
  SetFocusToTreeView();
}

// --- the aggregation of other series ----------------------------------------------------------

TGFRM_QXTimeLineAggregation::TGFRM_QXTimeLineAggregation(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 174);
  LBList = Wrapped(FramePanel, QStringLiteral("LBList"), ResStr(QX_SeriesListHint), Margin, 6, W - 2 * Margin, 34);
  EDList = At<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDList"), Margin, 42, W - 2 * Margin, 22);
  EDList->setReadOnly(true);
  LBStatType = FrameLabel(FramePanel, QStringLiteral("LBStatType"), ResStrColon(QX_CalculationType), Margin, 76);
  DRStat = List(FramePanel, QStringLiteral("DRStat"), 72, {});
  for (quint16 msg : kAggregationStatistics) DRStat->addItem(ResStr(msg));
  At<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), 4, 102, W - 8, 2);
  LBTimeMode = FrameLabel(FramePanel, QStringLiteral("LBTimeMode"), ResStrColon(QX_IncludeValues), Margin, 110);
  RBModeDate = Radio(FramePanel, QStringLiteral("RBModeDate"), ResStr(QX_SameTime), Margin + 16, 128, W - 2 * Margin - 16);
  RBModeAll = Radio(FramePanel, QStringLiteral("RBModeAll"), ResStr(QX_AllValues), Margin + 16, 150, W - 2 * Margin - 16);
  // Every line of the hint (three in German), the rest of the frame below it.
  if (const int extra = qMax(0, LBList->heightForWidth(LBList->width()) - LBList->height()); extra > 0) {
    // Taken before the label grows, as it separates the controls to move from the label itself.
    // With the label at 6 and 34 high, its bottom is 39 and the edit at 42 is below it. If the
    // text needs 51 pixels, extra is 17: the edit moves to 59 and the panel grows from 174 to 191.
    const int below = LBList->geometry().bottom();
    for (QWidget* w : FramePanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->y() > below) w->move(w->x(), w->y() + extra);
    LBList->resize(LBList->width(), LBList->height() + extra);
    FramePanel->resize(W, FramePanel->height() + extra);
  }
  // Must follow the resizing above, so that the frame takes the panel's final height.
  AdjustToFramePanel();
  EDList->installEventFilter(this);
  EDList->OnButtonClick = [this](QWidget*) { EDListButtonClick(); };
  QuarloConnect(DRStat, &QComboBox::activated, this, [this] {
    TGClass_QXTimeLineAggregation* a = Aggregation();
    if (InSetup() || !a) return;
    const int item = DRStat->currentIndex();
    // Rows 0 to 4 are the enum values themselves; the sixth row, and also an empty selection (-1),
    // become tsm_Stack.
    a->SetStatisticType(item >= 0 && item <= 4 ? TStatisticMethod(item) : tsm_Stack);
    PropertyChange(PCC_Chart);
    // The series node is rebuilt for every choice in this list, whereas a changed series list
    // needs it only for tsm_Stack.
    RebuildSerieNode();
  });
  for (QRadioButton* b : {RBModeDate, RBModeAll})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] {
      if (TGClass_QXTimeLineAggregation* a = Aggregation(); a && !InSetup()) {
        a->SetAggregationType(RBModeDate->isChecked() ? tlago_EqualTimeStamp : tlago_AllValues);
        PropertyChange(PCC_Chart);
      }
    });
}

TGClass_QXTimeLineAggregation* TGFRM_QXTimeLineAggregation::Aggregation() const {
  return QuarloDynCast<TGClass_QXTimeLineAggregation>(FPropQuarlo);
}

bool TGFRM_QXTimeLineAggregation::eventFilter(QObject* Watched, QEvent* Event) {
  if (UserFocusIn(Event) && Watched == EDList) AfterEvent(this, [this] { EDListEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// Rebuilds the tree from the enclosing series and then selects this aggregation again, so that the
// user stays on the same entry after the rebuild.
void TGFRM_QXTimeLineAggregation::RebuildSerieNode() {
  TGClass_QXTimeLineAggregation* a = Aggregation();
  if (!a) return;
  a->TreeViewUI_RebuildParentClass(kTimeLineSerieID);
  SelectTVNode(a, false);
}

void TGFRM_QXTimeLineAggregation::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeLineAggregation* a = Aggregation();
  if (!a) return;
  const TFrameSetup setup(FInSetup);
  // An aggregation without a source list shows an empty edit.
  EDList->setText(a->SourceSeries() ? a->SourceSeries()->GetSeparatedIDs(u',') : QString());
  // A stored median is not offered here: the list keeps its selection.
  const int type = int(a->StatisticType());
  // The enum value serves directly as the row number, up to and including tsm_Stack. Larger values
  // have no row: apart from the median they fall back to the first one.
  if (type <= int(tsm_Stack)) DRStat->setCurrentIndex(type);
  else if (type != int(tsm_Median)) DRStat->setCurrentIndex(0);
  (a->AggregationType() != tlago_EqualTimeStamp ? RBModeAll : RBModeDate)->setChecked(true);
}

void TGFRM_QXTimeLineAggregation::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDList->setText(QStringLiteral("1,2"));
  DRStat->setCurrentIndex(0);
  RBModeDate->setChecked(true);
}

// Lets the user edit the series numbers as comma-separated text and stores them after OK. Without
// a source list there is nowhere to store them, so the dialog isn't opened.
void TGFRM_QXTimeLineAggregation::EDListButtonClick() {
  TGClass_QXTimeLineAggregation* a = Aggregation();
  if (InSetup() || !a || !a->SourceSeries()) return;
  QString text = EDList->text();
  bool ok = false;
  {
    // Also keeps EDListEnter from opening a second dialog if the edit receives focus while this
    // one is open.
    const TFrameSetup setup(FInSetup);
    ok = ExecuteStringDialog(text, ResStr(QX_Series), false, EDList->mapToGlobal(QPoint(0, 0)), 0);
    if (ok) EDList->setText(text);
  }
  if (!ok) return;
  // Entries that are no whole numbers are left out; the edit shows the numbers stored.
  a->SourceSeries()->SetSeparatedIDs(text, u',', true, false);
  {
    const TFrameSetup setup(FInSetup);
    // Replaces the typed text by what was really stored: after "1,x,3" the edit reads "1,3".
    EDList->setText(a->SourceSeries()->GetSeparatedIDs(u','));
  }
  PropertyChange(PCC_Chart);
  if (a->StatisticType() == tsm_Stack) RebuildSerieNode();
}

// The way in by focus. It moves the focus on to the tree afterwards, even after a cancel, whereas
// a click on the button runs the dialog alone.
void TGFRM_QXTimeLineAggregation::EDListEnter() {
  if (InSetup()) return;
  EDListButtonClick();
  SetFocusToTreeView();
}

// --- the calculation of statistic values ------------------------------------------------------

TGFRM_QXTimeLineCalculation::TGFRM_QXTimeLineCalculation(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 256);
  PNCalc = At<TQuarloPanel>(FramePanel, QStringLiteral("PNCalc"), 0, 0, W, 184);
  RBMes = Radio(PNCalc, QStringLiteral("RBMes"), ResStr(QX_UseMeasured), Margin, 6, W - 2 * Margin);
  RBStat = Radio(PNCalc, QStringLiteral("RBStat"), ResStr(QX_CalculateStatistic), Margin, 28, W - 2 * Margin);
  LBStatType = FrameLabel(PNCalc, QStringLiteral("LBStatType"), ResStrColon(QX_CalculationType), Margin + 16, 58);
  DRStat = List(PNCalc, QStringLiteral("DRStat"), 54, {});
  for (quint16 msg : kCalculationStatistics) DRStat->addItem(ResStr(msg));
  LBTime = FrameLabel(PNCalc, QStringLiteral("LBTime"), ResStrColon(QX_TimeInterval), Margin + 16, 86);
  DRRel = List(PNCalc, QStringLiteral("DRRel"), 82, {});
  for (const auto& [msg, unit] : kCalculationIntervals) DRRel->addItem(ResStr(msg));
  LBTimeMode = FrameLabel(PNCalc, QStringLiteral("LBTimeMode"), ResStrColon(QX_TimePoint), Margin + 16, 112);
  // The two time-point buttons need a parent of their own. Directly on PNCalc they would form one
  // exclusive group with RBMes and RBStat, and choosing a time point would uncheck the calculation
  // type. PNAxis separates the axis buttons in the same way.
  PNTimeMode = At<TQuarloPanel>(PNCalc, QStringLiteral("PNTimeMode"), 0, 128, W, 48);
  RBModeStart = Radio(PNTimeMode, QStringLiteral("RBModeStart"), ResStr(QX_ToStart), Margin + 32, 2, W - 2 * Margin - 32);
  RBModeMiddle = Radio(PNTimeMode, QStringLiteral("RBModeMiddle"), ResStr(QX_ToMiddle), Margin + 32, 24, W - 2 * Margin - 32);
  At<TQuarloBevel>(PNCalc, QStringLiteral("BVCalc"), 4, 180, W - 8, 2);
  PNAxis = At<TQuarloPanel>(FramePanel, QStringLiteral("PNAxis"), 0, 184, W, 72);
  LBAxis = FrameLabel(PNAxis, QStringLiteral("LBAxis"), ResStr(QX_CalculateTo), Margin, 6);
  RBLeft = Radio(PNAxis, QStringLiteral("RBLeft"), ResStr(QX_LeftAxis), Margin + 16, 26, W - 2 * Margin - 16);
  RBRight = Radio(PNAxis, QStringLiteral("RBRight"), ResStr(QX_RightAxis), Margin + 16, 48, W - 2 * Margin - 16);
  AdjustToFramePanel();
  // Connects a group of buttons to one writer. Write runs only with a calculation present and
  // outside setup, and the change is reported after it. It is captured by value because the
  // connections outlive this constructor; the writers passed in capture nothing but this.
  const auto onClick = [this](std::initializer_list<QRadioButton*> Buttons, std::function<void(TGClass_QXTimeLineCalculation&)> Write) {
    for (QRadioButton* b : Buttons)
      QuarloConnect(b, &QRadioButton::clicked, this, [this, Write] {
        if (TGClass_QXTimeLineCalculation* c = Calculation(); c && !InSetup()) {
          Write(*c);
          PropertyChange(PCC_Chart);
        }
      });
  };
  onClick({RBLeft, RBRight}, [this](TGClass_QXTimeLineCalculation& c) {
    c.SetAxisType(RBLeft->isChecked() ? tlca_aLeft : tlca_aRight);
  });
  // Switching between measured values and a statistic also changes which controls are usable and
  // refreshes the tree below the series' graphic, if the calculation has a series and that series
  // has a graphic.
  onClick({RBMes, RBStat}, [this](TGClass_QXTimeLineCalculation& c) {
    c.SetCalcType(RBMes->isChecked() ? tlca_cData : tlca_CStatistic);
    UpdateEnabling();
    auto* serie = QuarloDynCast<TGClass_QXTimeLineSerie>(c.GetParentClass(kTimeLineSerieID));
    if (serie && serie->Graphic()) serie->Graphic()->TreeViewUI_RefreshChildNodes(true);
  });
  onClick({RBModeStart, RBModeMiddle}, [this](TGClass_QXTimeLineCalculation& c) {
    c.SetTimePosType(RBModeStart->isChecked() ? tiaxp_begin : tiaxp_middle);
  });
  QuarloConnect(DRStat, &QComboBox::activated, this, [this] {
    if (TGClass_QXTimeLineCalculation* c = Calculation(); c && !InSetup()) {
      // Translates rows to statistics, because the list leaves out some enum values and a plain
      // cast as in the aggregation frame wouldn't fit. Row 4, for example, is the median. Anything
      // outside the table becomes the mean.
      static constexpr TStatisticMethod kByItem[] = {tsm_Mean, tsm_Sum, tsm_Min, tsm_Max, tsm_Median};
      const int item = DRStat->currentIndex();
      c->SetStatisticType(item >= 0 && item < 5 ? kByItem[item] : tsm_Mean);
      PropertyChange(PCC_Chart);
    }
  });
  QuarloConnect(DRRel, &QComboBox::activated, this, [this] {
    if (TGClass_QXTimeLineCalculation* c = Calculation(); c && !InSetup()) {
      const int item = DRRel->currentIndex();
      // A selection outside the table is ignored: nothing is stored and no change is reported,
      // unlike the statistic list with its fallback.
      if (item < 0 || item >= int(std::size(kCalculationIntervals))) return;
      c->SetTimeRangeType(kCalculationIntervals[item].second);
      PropertyChange(PCC_Chart);
    }
  });
}

TGClass_QXTimeLineCalculation* TGFRM_QXTimeLineCalculation::Calculation() const {
  return QuarloDynCast<TGClass_QXTimeLineCalculation>(FPropQuarlo);
}

void TGFRM_QXTimeLineCalculation::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeLineCalculation* c = Calculation();
  if (!c) return;
  {
    const TFrameSetup setup(FInSetup);
    (c->AxisType() != tlca_aLeft ? RBRight : RBLeft)->setChecked(true);
    (c->CalcType() != tlca_cData ? RBStat : RBMes)->setChecked(true);
    // Differences and batches are not offered here: the list keeps its selection.
    switch (c->StatisticType()) {
      case tsm_Mean: DRStat->setCurrentIndex(0); break;
      case tsm_Sum: DRStat->setCurrentIndex(1); break;
      case tsm_Min: DRStat->setCurrentIndex(2); break;
      case tsm_Max: DRStat->setCurrentIndex(3); break;
      case tsm_Median: DRStat->setCurrentIndex(4); break;
      case tsm_Diff:
      case tsm_Stack: break;
      // Statistics unknown to this list are shown as the mean, the first row.
      default: DRStat->setCurrentIndex(0); break;
    }
    // Searches for the row with the stored unit. If none matches, the list keeps its previous
    // selection.
    for (int i = 0; i < int(std::size(kCalculationIntervals)); ++i)
      if (kCalculationIntervals[i].second == c->TimeRangeType()) {
        DRRel->setCurrentIndex(i);
        break;
      }
    (c->TimePosType() != tiaxp_begin ? RBModeMiddle : RBModeStart)->setChecked(true);
  }
  // Comes last because it reads the state of RBStat, which has just been set above.
  UpdateEnabling();
}

// Goes by the radio button and not by the stored calculation type, so it also works for the help
// display, where no calculation is consulted. The axis choice isn't included, as it applies to
// measured values and statistics alike.
void TGFRM_QXTimeLineCalculation::UpdateEnabling() {
  const bool statistic = RBStat->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LBStatType, DRStat, LBTime, DRRel, LBTimeMode, RBModeStart,
                                                    RBModeMiddle})
    w->setEnabled(statistic);
}

void TGFRM_QXTimeLineCalculation::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RBMes->setChecked(true);
  RBLeft->setChecked(true);
  DRStat->setCurrentIndex(0);
  // Row 3 of kCalculationIntervals, weeks. As RBMes is checked, the UpdateEnabling call below
  // shows the list disabled.
  DRRel->setCurrentIndex(3);
  UpdateEnabling();
}

// --- the protocol of a regression -------------------------------------------------------------

TGFRM_QXTimeLineRegression::TGFRM_QXTimeLineRegression(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 32);
  CB_WriteLogFile = At<TQuarloCheckBox>(FramePanel, QStringLiteral("CB_WriteLogFile"), Margin, 6, W - 2 * Margin);
  CB_WriteLogFile->setText(ResStr(QX_DetailedProtocol));
  AdjustToFramePanel();
  QuarloConnect(CB_WriteLogFile, &QCheckBox::clicked, this, [this] {
    TGClass_QXTimeLineRegression* r = Regression();
    if (InSetup() || !r) return;
    // The choice is stored in any case, even if no protocol can be written at the moment; only the
    // chart's change report depends on that.
    r->SetUseDetailProtocol(CB_WriteLogFile->isChecked());
    // Only a protocol that can be written changes what the chart does.
    if (r->RegressionLogOptions() && r->RegressionLogOptions()->CanLog()) PropertyChange(PCC_Chart);
    // The tree is refreshed whether or not a change was reported, since the option itself has
    // changed.
    r->TreeViewUI_RefreshChildNodes(true);
  });
}

TGClass_QXTimeLineRegression* TGFRM_QXTimeLineRegression::Regression() const {
  return QuarloDynCast<TGClass_QXTimeLineRegression>(FPropQuarlo);
}

void TGFRM_QXTimeLineRegression::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeLineRegression* r = Regression();
  // Without a regression the check box keeps the state it had.
  if (!r) return;
  const TFrameSetup setup(FInSetup);
  CB_WriteLogFile->setChecked(r->UseDetailProtocol());
}
