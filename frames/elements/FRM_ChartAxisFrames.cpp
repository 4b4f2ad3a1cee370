/*
 * Builds three property frames for the axes of a chart: the scale of a value axis, the two labels
 * of a Stiff chart's X axis, and the parameter of an XY chart's axis. SetPropertyClassObject takes
 * over the edited object, SetupEdits copies its values into the controls, and each control's
 * handler writes one value back and reports it through PropertyChange. Filling runs under a
 * TFrameSetup on FInSetup, and the handlers return while InSetup() holds or no matching object is
 * set, so showing a value does not store it again. The user range and the macros are edited in
 * dialogs, opened after the focus event that asks for them has ended.
 */
#include "frames/elements/FRM_ChartAxisFrames.h"

#include <QButtonGroup>
#include <QEvent>

#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "frames/elements/FRM_QXChartParameterFrames.h"
#include "frames/elements/FRM_TimeAxisDialogs.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "frames/elements/TimeLineFrameControls.h"

namespace {
// Text numbers for ResStr and ResStrColon; a number has to match its entry in the string
// resources, or a control gets the wrong caption.
constexpr quint16 QX_Automatic = 1139, QX_UserDefined = 1280, QX_Round = 5933, QX_Min = 5934,
                  QX_Interval = 1148, QX_From = 1149, QX_To = 1150, QX_Logarithmic = 1282, QX_Mirror = 1305,
                  QX_DecimalPoints = 1226, QX_CutDecimals = 1193, QX_ThousandsSeparator = 3037, QX_Labelling = 6380,
                  QX_Right = 1019, QX_Left = 1017, QX_Draw = 1179, QX_Bottom = 1021, QX_Top = 1020,
                  QX_Parameter = 3050, QX_ParameterHint = 3366, QX_RecordCategories = 4665,
                  QX_CategoriesLabel = 4666, QX_Angle = 1202, QX_DistanceFormula = 4667, QX_TextMacro = 1941,
                  QX_Formula = 6948;
// Codes for PropertyChange. Here 203 goes with changes to the scale, the main division, the
// categories and the formulas, 202 with titles, number format, drawn sides and label angle, and
// 201 only with SetAnzahlTeil.
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Chart = 203;
// Class numbers for the parent lookups HasAsParent and GetParentClass.
constexpr int kCircleChartID = 1152, kBoxplotID = 1416, kHistogramID = 1419, kChartAxisID = 349;
// Pixel layout shared by the three frames. A control over the full width gets W - 2 * Margin = 400
// - 16 = 384, and one that starts at EditX gets 400 - 230 - 8 = 162.
constexpr int W = 400, Margin = 8, EditX = 230;

// At least one digit before the point and at most five after it: 100 gives 100, 0.1234567 gives
// 0.12346. The rounded text is display only; EditUserRange starts from the stored doubles, so the
// rounding does not find its way back into the axis.
QString RangeText(double Value) { return FormatFloat(QStringLiteral("0.#####"), Value); }
}  // namespace

// --- the scale of a value axis ------------------------------------------------------------------

TGFRM_QXChartAxisScale::TGFRM_QXChartAxisScale(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 290);
  LBRange = FrameLabel(FramePanel, QStringLiteral("LBRange"), ResStrColon(QX_Interval), Margin, 6);
  RBAuto = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBAuto"), Margin, 24, 118, 20);
  RBAuto->setText(ResStr(QX_Automatic));
  CBRound = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBRound"), 130, 24, 96, 20);
  CBRound->setText(ResStr(QX_Round));
  LMin = FrameLabel(FramePanel, QStringLiteral("LMin"), ResStrColon(QX_Min), 232, 27);
  EDMinPercent = AxisSpinEdit(FramePanel, QStringLiteral("EDMinPercent"), 290, 23, 56, 0, 20, 2);
  LBP = FrameLabel(FramePanel, QStringLiteral("LBP"), QStringLiteral("%"), 352, 27);
  // Room for the German "Benutzerdefiniert" before the range.
  RBUser = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBUser"), Margin, 50, 130, 20);
  RBUser->setText(ResStr(QX_UserDefined));
  LBv = FrameLabel(FramePanel, QStringLiteral("LBv"), ResStrColon(QX_From), 142, 53);
  REUserXV = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("REUserXV"), 182, 49, 80, 22);
  LBb = FrameLabel(FramePanel, QStringLiteral("LBb"), ResStrColon(QX_To), 268, 53);
  REUserXB = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("REUserXB"), 300, 49, 80, 22);
  for (TQuarloEdit* e : {REUserXV, REUserXB}) {
    // The two range edits only display. The event filter installed here turns a focus-in into the
    // range dialog, which is the way to change them.
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->installEventFilter(this);
  }
  CBLog = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBLog"), Margin, 80, 180, 20);
  CBLog->setText(ResStr(QX_Logarithmic));
  CBSpiegel = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBSpiegel"), 200, 80, 190, 20);
  CBSpiegel->setText(ResStr(QX_Mirror));
  // A byte of the axis from a spin edit (the edit read when the user changes it), then Code.
  const auto byteWriter = [this](TQuarloSpinEdit* const& E, void (TGClass_ValueAxisParams::*Set)(quint8), quint16 Code,
                                 bool Checked) {
    // E is captured by reference to the frame's member, not as a pointer value: for EdAnzahlMain
    // and EdHelp the handler is made before MakeDivisionControls has run, so a copied pointer
    // would be the one from before the edit existed. The member lives as long as the frame, which
    // keeps the reference valid.
    return [this, &E, Set, Code, Checked] {
      TGClass_ValueAxisParams* p = Params();
      if (InSetup() || !p) return;
      (p->*Set)(RoundScaled<quint8>(Checked ? E->CheckedValue() : E->Value(), 1));
      PropertyChange(Code);
    };
  };
  // The step is handed on unrounded, so it does not go through byteWriter. CheckedValue holds it
  // to the limits that UpdateStepLimits has set for the current range.
  const auto storeStep = [this] {
    TGClass_ValueAxisParams* p = Params();
    if (InSetup() || !p) return;
    p->SetStep(REEdit->CheckedValue());
    PropertyChange(PCC_Chart);
  };
  // The radio buttons and edits of the division come from this call, so it has to stand before the
  // button groups below, which already use RBMain and RBAnzahl.
  MakeDivisionControls(FramePanel, {.Top = 108, .Margin = Margin, .EditX = EditX, .StepWidth = 110, .BelowStep = 2},
                       this,
                       {[this] { RBMainClick(); }, storeStep,
                        byteWriter(EdAnzahlMain, &TGClass_ValueAxisParams::SetAnzahlHaupt, PCC_Chart, true),
                        byteWriter(EdHelp, &TGClass_ValueAxisParams::SetAnzahlTeil, PCC_Redraw, true)});
  LBKomma = FrameLabel(FramePanel, QStringLiteral("LBKomma"), ResStrColon(QX_DecimalPoints), Margin, 210);
  EdKomma = AxisSpinEdit(FramePanel, QStringLiteral("EdKomma"), EditX, 206, 60, 0, 5, 1);
  CBCutDec = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBCutDec"), Margin, 236, W - 2 * Margin, 20);
  CBCutDec->setText(ResStr(QX_CutDecimals));
  CBUseTh = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBUseTh"), Margin, 260, W - 2 * Margin, 20);
  CBUseTh->setText(ResStr(QX_ThousandsSeparator));
  // The range pair and the division pair are two choices in one panel.
  for (auto pair : {std::pair{RBAuto, RBUser}, std::pair{RBMain, RBAnzahl}}) {
    // Radio buttons with the same parent exclude one another by default. Without a group for each
    // pair, a click on RBAnzahl would also uncheck RBUser and so upset the range choice. The frame
    // is the parent of the groups and deletes them.
    auto* group = new QButtonGroup(this);
    group->addButton(pair.first);
    group->addButton(pair.second);
  }
  AdjustToFramePanel();
  ExecAsDialogMsg = PCC_Chart;
  // Qt sends clicked for a user's click but not for setChecked, so filling the frame does not come
  // through here. Both buttons share one slot, which reads the state from RBUser.
  QuarloConnect(RBAuto, &QRadioButton::clicked, this, [this] { RBRangeClick(); });
  QuarloConnect(RBUser, &QRadioButton::clicked, this, [this] { RBRangeClick(); });
  QuarloConnect(CBRound, &QCheckBox::clicked, this, [this] { CBRoundClick(); });
  QuarloConnect(CBLog, &QCheckBox::clicked, this, [this] { CBLogClick(); });
  // Ties a check box to a bool setter and the code to report. The button exists by now, so it can
  // be captured by value, unlike the edits in byteWriter.
  const auto write = [this](QAbstractButton* B, void (TGClass_ValueAxisParams::*Set)(bool), quint16 Code) {
    QuarloConnect(B, &QAbstractButton::clicked, this, [this, B, Set, Code] {
      TGClass_ValueAxisParams* p = Params();
      if (InSetup() || !p) return;
      (p->*Set)(B->isChecked());
      PropertyChange(Code);
    });
  };
  write(CBSpiegel, &TGClass_ValueAxisParams::SetSpiegel, PCC_Chart);
  write(CBCutDec, &TGClass_ValueAxisParams::SetCutDec, PCC_Layout);
  write(CBUseTh, &TGClass_ValueAxisParams::SetUseThousandSeparator, PCC_Layout);
  const auto writeByte = [this, &byteWriter](TQuarloSpinEdit* const& E, void (TGClass_ValueAxisParams::*Set)(quint8),
                                            quint16 Code, bool Checked) {
    QuarloConnect(E, &TQuarloSpinEdit::UserChanged, this, byteWriter(E, Set, Code, Checked));
  };
  writeByte(EDMinPercent, &TGClass_ValueAxisParams::SetRoundPercent, PCC_Chart, true);
  // The decimals take the typed value, not held to the box's range (only to the stored byte).
  writeByte(EdKomma, &TGClass_ValueAxisParams::SetDecimals, PCC_Layout, false);
}

// Gives null when no object is set or when it is not a value axis parameter. Callers have to test
// the result before using it.
TGClass_ValueAxisParams* TGFRM_QXChartAxisScale::Params() const {
  return QuarloDynCast<TGClass_ValueAxisParams>(FPropQuarlo);
}

// Sets what the chart type allows: no mirror box in a circle chart, and mirror and logarithmic
// greyed in a box plot or histogram. Each call sets all three states anew, so nothing is left over
// from the object shown before. A null object counts as neither type and leaves the boxes visible
// and enabled.
void TGFRM_QXChartAxisScale::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  const bool circle = AProperty && AProperty->HasAsParent(kCircleChartID);
  const bool statistic = AProperty && (AProperty->HasAsParent(kBoxplotID) || AProperty->HasAsParent(kHistogramID));
  CBSpiegel->setVisible(!circle);
  CBSpiegel->setEnabled(!statistic);
  CBLog->setEnabled(!statistic);
}

bool TGFRM_QXChartAxisScale::eventFilter(QObject* Watched, QEvent* Event) {
  if (UserFocusIn(Event) && (Watched == REUserXV || Watched == REUserXB) && !InSetup()) {
    // 0 stands for the lower end and 1 for the upper; the dialog gets it as the field that was
    // entered.
    const quint8 field = Watched == REUserXV ? 0 : 1;
    // The dialog waits until the focus event is over, because opening it inside the filter would
    // run it in the middle of Qt's focus change. The event itself still goes on to the base class.
    AfterEvent(this, [this, field] { EditUserRange(field); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_QXChartAxisScale::ShowUserRange() {
  TGClass_ValueAxisParams* p = Params();
  if (!p) return;
  REUserXV->setText(RangeText(p->UserVon()));
  REUserXB->setText(RangeText(p->UserBis()));
}

void TGFRM_QXChartAxisScale::UpdateStepLimits() {
  // The limits depend on the logarithmic flag, the range choice and both range ends. Code that
  // changes one of these four has to call this afterwards, as RBRangeClick, CBLogClick and
  // EditUserRange do.
  if (TGClass_ValueAxisParams* p = Params()) SetDivisionStepLimits(p->LogScale(), p->UserRange(), p->UserVon(), p->UserBis());
}

// Works from the buttons, not from the object, so they must be set before the call. The percent
// edit needs both automatic and rounding: with automatic on and CBRound off it is grey, and with a
// user range CBRound is grey as well.
void TGFRM_QXChartAxisScale::UpdateRangeControls() {
  const bool user = RBUser->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LBv, REUserXV, LBb, REUserXB}) w->setEnabled(user);
  CBRound->setEnabled(RBAuto->isChecked());
  const bool percent = RBAuto->isChecked() && CBRound->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EDMinPercent, LMin, LBP}) w->setEnabled(percent);
}

void TGFRM_QXChartAxisScale::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ValueAxisParams* p = Params();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  (p->UserRange() ? RBUser : RBAuto)->setChecked(true);
  CBRound->setChecked(p->RoundAuto());
  EDMinPercent->SetValue(p->RoundPercent());
  ShowUserRange();
  // Comes before ShowDivision, so that the stored step goes into an edit that already has the
  // limits of this axis and not those of the one shown before.
  UpdateStepLimits();
  CBLog->setChecked(p->LogScale());
  CBSpiegel->setChecked(p->Spiegel());
  // Put in as text and not through SetValue, in keeping with the handler, which reads the typed
  // value without the box's range of 0 to 5: a stored 7 goes in as 7.
  EdKomma->setText(QString::number(p->Decimals()));
  CBCutDec->setChecked(p->CutDec());
  CBUseTh->setChecked(p->UseThousandSeparator());
  ShowDivision(p->UseAnzahlHaupt(), p->Step(), p->AnzahlHaupt(), p->AnzahlTeil());
  UpdateRangeControls();
}

void TGFRM_QXChartAxisScale::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The sample values below are for the help picture only; under setup the handlers ignore them
  // and the edited object keeps its own.
  const TFrameSetup setup(FInSetup);
  RBAuto->setChecked(true);
  CBRound->setChecked(true);
  EDMinPercent->SetValue(5);
  REUserXV->setText(RangeText(0));
  REUserXB->setText(RangeText(100));
  // UpdateRangeControls is not called here, so the edits of the user range are greyed by hand to
  // match the automatic choice.
  REUserXV->setEnabled(false);
  REUserXB->setEnabled(false);
  ShowDivisionDemo();
  EdHelp->SetValue(4);
  EdKomma->SetValue(2);
}

void TGFRM_QXChartAxisScale::EditUserRange(quint8 Field) {
  TGClass_ValueAxisParams* p = Params();
  if (!p) return;
  double from = p->UserVon(), to = p->UserBis();
  const QPoint pos = FramePanel->mapToGlobal(QPoint(RBUser->x(), RBUser->geometry().bottom() + 2));
  if (ExecuteRangeDialog(from, to, Field, pos)) {
    const TFrameSetup setup(FInSetup);
    // A logarithmic axis has no place for values below 0.
    if (CBLog->isChecked()) {
      // With the box checked, a range of -5 to -2 becomes 0 to 1. The upper end gets 1 and not 0,
      // so that the two ends do not fall together. A 0 that was typed is kept.
      if (from < 0) from = 0;
      if (to < 0) to = 1;
    }
    p->SetUserVon(from);
    p->SetUserBis(to);
    ShowUserRange();
    UpdateStepLimits();
  }
  // Takes the focus off the range edit, so that the next click on it is a new focus-in and opens
  // the dialog again. This is done after Cancel too.
  SetFocusToTreeView();
  PropertyChange(PCC_Chart);
}

void TGFRM_QXChartAxisScale::RBRangeClick() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  // The pair stands for one flag: true for RBUser, false for RBAuto. The flag is stored first
  // because UpdateStepLimits reads it back from the object.
  p->SetUserRange(RBUser->isChecked());
  UpdateStepLimits();
  UpdateRangeControls();
  p->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Chart);
}

void TGFRM_QXChartAxisScale::CBRoundClick() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  p->SetRoundAuto(CBRound->isChecked());
  UpdateRangeControls();
  PropertyChange(PCC_Chart);
}

void TGFRM_QXChartAxisScale::CBLogClick() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  p->SetLogScale(CBLog->isChecked());
  UpdateRangeControls();
  UpdateStepLimits();
  PropertyChange(PCC_Chart);
}

void TGFRM_QXChartAxisScale::RBMainClick() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  // One flag for the pair: true when the division is given by a number of parts (RBAnzahl), false
  // when it is given by the step (RBMain).
  p->SetUseAnzahlHaupt(RBAnzahl->isChecked());
  UpdateDivisionEnabled();
  PropertyChange(PCC_Chart);
}

// --- the labels of a Stiff chart's X axis -----------------------------------------------------

TGFRM_QXStiffChartXAxisParameter::TGFRM_QXStiffChartXAxisParameter(QWidget* AOwner) : TChartParameterFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 112);
  lbl_Left = FrameLabel(FramePanel, QStringLiteral("lbl_Left"),
                        ResStr(QX_Labelling) + u' ' + ResStrColon(QX_Left), Margin, 10);
  tbx_Left = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_Left"), 160, 6, W - 160 - Margin, 22);
  lbl_Right = FrameLabel(FramePanel, QStringLiteral("lbl_Right"),
                         ResStr(QX_Labelling) + u' ' + ResStrColon(QX_Right), Margin, 38);
  tbx_Right = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_Right"), 160, 34, W - 160 - Margin, 22);
  PNDraw = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNDraw"), 0, 62, W, 50);
  LBDraw = FrameLabel(PNDraw, QStringLiteral("LBDraw"), ResStrColon(QX_Draw), Margin, 6);
  CBLB = FrameControl<TQuarloCheckBox>(PNDraw, QStringLiteral("CBLB"), Margin, 24, 150, 20);
  CBLB->setText(ResStr(QX_Bottom));
  CBRT = FrameControl<TQuarloCheckBox>(PNDraw, QStringLiteral("CBRT"), 160, 24, 150, 20);
  CBRT->setText(ResStr(QX_Top));
  AdjustToFramePanel();
  // Unlike clicked, textChanged is also sent when the program calls setText. The InSetup test is
  // therefore what keeps SetupEdits from storing the texts again and reporting a change.
  QuarloConnect(tbx_Left, &QLineEdit::textChanged, this, [this] {
    if (TGClass_QXChartParameter* p = Parameter(); p && !InSetup()) {
      p->SetTitleStiffLeft(tbx_Left->text());
      PropertyChange(PCC_Layout);
    }
  });
  QuarloConnect(tbx_Right, &QLineEdit::textChanged, this, [this] {
    if (TGClass_QXChartParameter* p = Parameter(); p && !InSetup()) {
      // The right label is the parameter's ordinary title; only the left one has a field of its
      // own.
      p->SetTitle(tbx_Right->text());
      PropertyChange(PCC_Layout);
    }
  });
  ConnectDrawSides(CBLB, CBRT);
}

// Used by both parameter frames. The result can be null, and the callers test it before each use.
TGClass_QXChartParameter* TChartParameterFrame::Parameter() const {
  return TGFRM_QXChartParameter::EditedParameter(FPropQuarlo);
}

// Serves both frames with a pair of side boxes. The pointers are copied into the handlers, so the
// boxes must have been created before this is called.
void TChartParameterFrame::ConnectDrawSides(TQuarloCheckBox* LeftBottom, TQuarloCheckBox* RightTop) {
  QuarloConnect(LeftBottom, &QCheckBox::clicked, this, [this, LeftBottom] {
    if (TGClass_QXChartParameter* p = Parameter(); p && !InSetup()) {
      p->SetDrawLeftBottom(LeftBottom->isChecked());
      PropertyChange(PCC_Layout);
    }
  });
  QuarloConnect(RightTop, &QCheckBox::clicked, this, [this, RightTop] {
    if (TGClass_QXChartParameter* p = Parameter(); p && !InSetup()) {
      p->SetDrawRightTop(RightTop->isChecked());
      PropertyChange(PCC_Layout);
    }
  });
}

void TGFRM_QXStiffChartXAxisParameter::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXChartParameter* p = Parameter();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  tbx_Right->setText(p->Title());
  tbx_Left->setText(p->TitleStiffLeft());
  // The whole panel disappears when the parameter has no choice of sides; the two boxes are filled
  // all the same.
  PNDraw->setVisible(p->HasAxisDrawOption());
  CBLB->setChecked(p->DrawLeftBottom());
  CBRT->setChecked(p->DrawRightTop());
}

void TGFRM_QXStiffChartXAxisParameter::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Sample labels for the help picture; setup keeps the textChanged handlers from writing them
  // into the parameter.
  const TFrameSetup setup(FInSetup);
  tbx_Left->setText(QStringLiteral("Kationen"));
  tbx_Right->setText(QStringLiteral("Anionen"));
}

// --- the parameter of an XY chart's axis ------------------------------------------------------

TGFRM_QXXYChartXAxisParameter::TGFRM_QXXYChartXAxisParameter(QWidget* AOwner) : TChartParameterFrame(AOwner) {
  // Three panels stacked without gaps: PNBasic from 0 to 116, PNKat to 240 and PNDraw to 290, the
  // full height. A change to one height moves the tops of the panels below it.
  FramePanel = MakeFramePanel(W, 290);
  PNBasic = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNBasic"), 0, 0, W, 116);
  Lab_Formula = FrameLabel(PNBasic, QStringLiteral("Lab_Formula"), ResStrColon(QX_Parameter), Margin, 6);
  LBHint = FrameLabel(PNBasic, QStringLiteral("LBHint"), ResStr(QX_ParameterHint), Margin, 24);
  LBHint->setWordWrap(true);
  LBHint->setGeometry(Margin, 24, W - 2 * Margin, 34);
  Edt_Formula = FrameControl<TQuarloButtonEdit>(PNBasic, QStringLiteral("Edt_Formula"), Margin, 60, W - 2 * Margin, 22);
  Lab_ShowName = FrameLabel(PNBasic, QStringLiteral("Lab_ShowName"), ResStrColon(QX_Labelling), Margin, 92);
  Edt_ShowName = FrameControl<TQuarloEdit>(PNBasic, QStringLiteral("Edt_ShowName"), 120, 88, W - 120 - Margin, 22);
  PNKat = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNKat"), 0, 116, W, 124);
  FrameControl<TQuarloBevel>(PNKat, QStringLiteral("BVKat"), 4, 2, W - 8, 2);
  CBKat = FrameControl<TQuarloCheckBox>(PNKat, QStringLiteral("CBKat"), Margin, 8, W - 2 * Margin, 20);
  CBKat->setText(ResStr(QX_RecordCategories));
  LBKatLabel = FrameLabel(PNKat, QStringLiteral("LBKatLabel"), ResStrColon(QX_CategoriesLabel), Margin + 16, 34);
  EDKatLabel = FrameControl<TQuarloButtonEdit>(PNKat, QStringLiteral("EDKatLabel"), EditX, 30, W - EditX - Margin, 22);
  LBAngle = FrameLabel(PNKat, QStringLiteral("LBAngle"), ResStrColon(QX_Angle), Margin + 16, 60);
  // Whole degrees from 0 to 359, in steps of 5 by the arrows; the parameter stores tenths.
  EdAngle = AxisSpinEdit(PNKat, QStringLiteral("EdAngle"), EditX, 56, 60, 0, 359, 3);
  EdAngle->SetIncrement(5);
  LBDistance = FrameLabel(PNKat, QStringLiteral("LBDistance"), ResStrColon(QX_DistanceFormula), Margin + 16, 82);
  EDDistance = FrameControl<TQuarloButtonEdit>(PNKat, QStringLiteral("EDDistance"), Margin + 16, 98,
                                               W - 2 * Margin - 16, 22);
  PNDraw = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNDraw"), 0, 240, W, 50);
  FrameControl<TQuarloBevel>(PNDraw, QStringLiteral("BVDraw"), 4, 2, W - 8, 2);
  LBDraw = FrameLabel(PNDraw, QStringLiteral("LBDraw"), ResStrColon(QX_Draw), Margin, 8);
  // The two boxes get no text here, because it depends on the axis: SetupEdits writes bottom and
  // top for an X axis, left and right otherwise.
  CBLB = FrameControl<TQuarloCheckBox>(PNDraw, QStringLiteral("CBLB"), Margin, 26, 150, 20);
  CBRT = FrameControl<TQuarloCheckBox>(PNDraw, QStringLiteral("CBRT"), 160, 26, 150, 20);
  AdjustToFramePanel();
  for (TQuarloButtonEdit* e : {Edt_Formula, EDKatLabel, EDDistance}) e->installEventFilter(this);
  // The formula changes only through the macro dialog. The other two button edits stay writable,
  // and their textChanged handlers store what is typed as well as what the dialog returns.
  Edt_Formula->setReadOnly(true);
  Edt_Formula->OnButtonClick = [this](QWidget*) { Edt_FormulaEnter(); };
  EDKatLabel->OnButtonClick = [this](QWidget*) { EDKatLabelEnter(); };
  EDDistance->OnButtonClick = [this](QWidget*) { EDDistanceEnter(); };
  QuarloConnect(Edt_ShowName, &QLineEdit::textChanged, this, [this] {
    if (TGClass_QXChartParameter* p = Parameter(); p && !InSetup()) {
      p->SetTitle(Edt_ShowName->text());
      RefreshClassName();
      PropertyChange(PCC_Layout);
    }
  });
  QuarloConnect(CBKat, &QCheckBox::clicked, this, [this] {
    TGClass_QXChartParameter* p = Parameter();
    if (InSetup() || !p) return;
    p->SetRecordsBuildXCategories(CBKat->isChecked());
    // Reads the flag from the parameter and not from the box, so it has to follow the setter.
    UpdateEnabling();
    if (TG_Quarlo* axis = p->GetParentClass(kChartAxisID)) axis->TreeViewUI_RefreshChildNodes(false);
    PropertyChange(PCC_Chart);
  });
  QuarloConnect(EDKatLabel, &QLineEdit::textChanged, this, [this] {
    if (TGClass_QXChartParameter* p = Parameter(); p && !InSetup()) {
      // Only the stored text loses its trailing blanks; the edit keeps them, so a blank between
      // two words can still be typed.
      p->SetCategoriesLabel(TrimRight(EDKatLabel->text()));
      PropertyChange(PCC_Chart);
    }
  });
  QuarloConnect(EDDistance, &QLineEdit::textChanged, this, [this] {
    if (TGClass_QXChartParameter* p = Parameter(); p && !InSetup()) {
      p->SetDistanceFormula(TrimRight(EDDistance->text()));
      PropertyChange(PCC_Chart);
    }
  });
  QuarloConnect(EdAngle, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_QXChartParameter* p = Parameter(); p && !InSetup()) {
      // Scaled to tenths of a degree: 45 is stored as 450, and the largest entry, 359, as 3590,
      // well within 16 bits. SetupEdits divides by 10 again.
      p->SetFontAngle(RoundScaled<quint16>(EdAngle->CheckedValue(), 10));
      PropertyChange(PCC_Layout);
    }
  });
  ConnectDrawSides(CBLB, CBRT);
}


bool TGFRM_QXXYChartXAxisParameter::eventFilter(QObject* Watched, QEvent* Event) {
  // The dialogs run with setup switched on, so a focus-in that reaches an edit while one is open
  // does not ask for a second.
  if (UserFocusIn(Event) && !InSetup()) {
    if (Watched == Edt_Formula) AfterEvent(this, [this] { Edt_FormulaEnter(); });
    else if (Watched == EDKatLabel) AfterEvent(this, [this] { EDKatLabelEnter(); });
    else if (Watched == EDDistance) AfterEvent(this, [this] { EDDistanceEnter(); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_QXXYChartXAxisParameter::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXChartParameter* p = Parameter();
  if (!p) return;
  {
    const TFrameSetup setup(FInSetup);
    Edt_ShowName->setText(p->Title());
    Edt_Formula->setText(p->Formula());
    PNDraw->setVisible(p->HasAxisDrawOption());
    CBLB->setChecked(p->DrawLeftBottom());
    CBRT->setChecked(p->DrawRightTop());
    CBLB->setText(ResStr(p->IsXAxis() ? QX_Bottom : QX_Left));
    CBRT->setText(ResStr(p->IsXAxis() ? QX_Top : QX_Right));
    CBKat->setChecked(p->RecordsBuildXCategories());
    EDKatLabel->setText(p->CategoriesLabel());
    EDDistance->setText(p->DistanceFormula());
    EdAngle->SetValue(p->FontAngle() / 10);
  }
  UpdateEnabling();
}

// Formula and record categories exclude each other: with categories on, the formula is locked and
// label, distance and angle are open, otherwise the reverse. Without a parameter the formula side
// is the open one.
void TGFRM_QXXYChartXAxisParameter::UpdateEnabling() {
  TGClass_QXChartParameter* p = Parameter();
  const bool categories = p && p->RecordsBuildXCategories();
  Edt_Formula->setEnabled(!categories);
  for (QWidget* w : std::initializer_list<QWidget*>{EDKatLabel, EDDistance, EdAngle}) w->setEnabled(categories);
}

void TGFRM_QXXYChartXAxisParameter::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  Edt_Formula->setText(QStringLiteral("$WAS:NO3$"));
  Edt_ShowName->setText(QStringLiteral("Nitrat"));
}

void TGFRM_QXXYChartXAxisParameter::Edt_FormulaEnter() {
  TGClass_QXChartParameter* p = Parameter();
  // Focus and button can both ask for the dialog on a single click. The call that arrives while
  // the dialog is open finds setup switched on and returns.
  if (InSetup() || !p) return;
  // The dialog works on a copy, so Cancel leaves both the parameter and the edit as they were.
  QString formula = p->Formula();
  bool ok = false;
  {
    const TFrameSetup setup(FInSetup);
    ok = EditMakroFormula(p, 1, ResStrColon(QX_Parameter) + u' ' + p->GetUserClassName(), tedmt_formel, formula,
                          GetCenterPos());
    if (ok) Edt_Formula->setText(formula);
  }
  if (ok) {
    // Edt_Formula has no textChanged handler, so the result is stored and reported here, after
    // setup has ended.
    p->SetFormula(Edt_Formula->text());
    PropertyChange(PCC_Chart);
  }
  SetFocusToTreeView();
}

// Shared by the two writable macro edits. It starts from the text in the edit and leaves storing
// to that edit's handler, so the final setText must stay outside the setup block: inside it the
// handler would return and the macro would be lost. An OK without a change sends nothing, since
// textChanged needs a different text.
void TGFRM_QXXYChartXAxisParameter::EditMacroInto(TQuarloButtonEdit* Edit, int PropID, const QString& Caption) {
  TGClass_QXChartParameter* p = Parameter();
  if (InSetup() || !p) return;
  QString macro = Edit->text();
  bool ok = false;
  {
    const TFrameSetup setup(FInSetup);
    ok = EditMakroFormula(p, PropID, Caption, tedmt_formel, macro, GetCenterPos());
  }
  // The edit's own change handler stores the result.
  if (ok) Edit->setText(macro);
}

// The numbers 6 here, 7 for the distance and 1 for the formula tell EditMakroFormula which
// property of the parameter is edited, so each caller needs its own.
void TGFRM_QXXYChartXAxisParameter::EDKatLabelEnter() { EditMacroInto(EDKatLabel, 6, ResStr(QX_TextMacro)); }

void TGFRM_QXXYChartXAxisParameter::EDDistanceEnter() { EditMacroInto(EDDistance, 7, ResStr(QX_Formula)); }
