/*
 * Builds the property pages on which a user sets how a data sequence shows its values, peak
 * values, symbols, links, grid and title. A constructor lays out the controls and connects them,
 * SetupEdits copies the edited object's values into them, and a handler writes one changed
 * property back and reports it through PropertyChange. The pages reach their object by casting the
 * shared FPropQuarlo, so it must be set before SetupEdits has anything to show. Where a page has a
 * font or line part, SetPropertyClassObject passes that part on to an embedded sub frame. Filling
 * runs under a TFrameSetup guard, and the change handlers return while InSetup() holds, so showing
 * a value does not store it again.
 */
#include "frames/elements/FRM_DataSeqValueFrames.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>

#include "base/Quarlo.ScaledRound.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_LineFrames.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
// Ids of the texts, looked up through ResStr, or through ResStrColon where the text heads a box or
// a group.
constexpr quint16 QX_ShowValues = 1295, QX_ShowZeroValues = 1296, QX_InterpretNegative = 1297, QX_Decimals = 1226,
                  QX_Top = 1020, QX_Centre = 1018, QX_Bottom = 1021, QX_Font = 1022, QX_IntermediateLines = 3060,
                  QX_TextOffset = 3364, QX_OptionalMacro = 4625, QX_TextMacro = 1941, QX_ShowPeakValues = 1298,
                  QX_Tags = 1167, QX_SymbolSize = 2599, QX_Width = 1050, QX_Height = 1051, QX_ConnectParams = 2357,
                  QX_LabelDifferences = 3172, QX_DrawBand = 4576, QX_UpperBandBoundary = 4577,
                  QX_GridToEndDepth = 1585, QX_Foreground = 1285, QX_GridWithoutData = 3365, QX_DrawTitle = 1304,
                  QX_RelativePosition = 2471;
// What a handler reports after storing. Offsets and symbol sizes go out as PCC_Redraw, the
// optional macro and the link switch as PCC_Pictures. The switch for drawing values is PCC_Layout
// in the table, label and peak frames but PCC_Redraw in the link frame, so the code belongs to the
// handler and not to the kind of control.
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Pictures = 203;
// Shared by all the frames here: the panel width, the left inset and the column in which the
// decimals boxes stand.
constexpr int W = 420, Margin = 8, EditX = 230;

// A millimetre box of one decimal and step 1 over a stored value in tenths of a millimetre.
TQuarloSpinEdit* MillimetreBox(QWidget* Parent, const QString& Name, int X, int Y, double Min, double Max) {
  // One decimal of a millimetre is exactly one stored unit, so 2.5 in the box and 25 in the object
  // are the same length. One step of the box moves the stored value by 10.
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, Name, X, Y, 80, 22);
  e->SetSpinValueType(vtFloat);
  e->SetFloatDecimals(1);
  e->SetMinValue(Min);
  e->SetMaxValue(Max);
  e->SetIncrement(1);
  return e;
}

// The decimals box: 0 to 5, one digit.
TQuarloSpinEdit* DecimalsBox(QWidget* Parent, int X, int Y) {
  // The limits apply to the stepping and to CheckedValue-style reading; TypedDecimals takes the
  // plain Value(), so the single character allowed below is what keeps a typed number short.
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, QStringLiteral("EdKomma"), X, Y, 60, 22);
  e->SetMinValue(0);
  e->SetMaxValue(5);
  e->SetIncrement(1);
  e->setMaxLength(1);
  return e;
}

// The typed number of decimals, not held to the box's range, only to the stored byte.
quint8 TypedDecimals(const TQuarloSpinEdit* Box) { return RoundScaled<quint8>(Box->Value(), 1); }

// A box's millimetres as stored tenths, held to the box's range and the stored type.
qint16 Tenths(const TQuarloSpinEdit* Box) { return RoundScaled<qint16>(Box->CheckedValue(), 10); }

TQuarloCheckBox* CheckBox(QWidget* Parent, const QString& Name, const QString& Text, int X, int Y) {
  // The box runs to the right margin whatever its indent: at X 8 it is 420 - 8 - 8 = 404 wide, at
  // X 24 it is 388. Long texts therefore have the whole row.
  auto* c = FrameControl<TQuarloCheckBox>(Parent, Name, X, Y, W - X - Margin, 20);
  c->setText(Text);
  return c;
}

TQuarloBevel* Bevel(QWidget* Parent, const QString& Name, int Y) {
  // The width is the parent's at the moment of the call, and a later resize of the panel does not
  // carry the line along.
  auto* b = FrameControl<TQuarloBevel>(Parent, Name, 0, Y, Parent->width(), 2);
  b->setFrameShape(QFrame::HLine);
  b->setFrameShadow(QFrame::Sunken);
  return b;
}

// Gives the Y for a sub frame under its heading, with a gap of 2. A label at 136 that is 16 high
// gives 154, so the layout follows the real height of the label.
int BelowLabel(const QWidget* Label) { return Label->y() + Label->height() + 2; }

// The "X:" and "Y:" boxes of an offset or a size in one row at Y, from X on.
void OffsetRow(QWidget* Parent, int X, int Y, const QString& XText, const QString& YText, double Min, double Max,
               TQuarloLabel*& LBX, TQuarloSpinEdit*& EDX, TQuarloLabel*& LBY, TQuarloSpinEdit*& EDY) {
  // The boxes are 80 wide and the columns are fixed offsets from X. With X 24 the first box covers
  // 80 to 160, the second label starts at 174 and the second box covers 230 to 310. The labels sit
  // 4 lower than the boxes to line up with the text in them. The four pointers are handed back
  // through the reference parameters.
  LBX = FrameLabel(Parent, QStringLiteral("LBX"), XText, X, Y + 4);
  EDX = MillimetreBox(Parent, QStringLiteral("EDX"), X + 56, Y, Min, Max);
  LBY = FrameLabel(Parent, QStringLiteral("LBY"), YText, X + 150, Y + 4);
  EDY = MillimetreBox(Parent, QStringLiteral("EDY"), X + 206, Y, Min, Max);
}
}  // namespace

// --- the values as a table column ---------------------------------------------------------------

TGFRM_DataSeqTable::TGFRM_DataSeqTable(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The height is only a start value. The panel grows below as each sub frame reports where it
  // ends, because the heights of the font and line frames are not known here.
  FramePanel = MakeFramePanel(W, 200);
  CBDrawValues = CheckBox(FramePanel, QStringLiteral("CBDrawValues"), ResStr(QX_ShowValues), Margin, 6);
  CBUseNullValues = CheckBox(FramePanel, QStringLiteral("CBUseNullValues"), ResStr(QX_ShowZeroValues), Margin, 28);
  CBInterpretValues =
      CheckBox(FramePanel, QStringLiteral("CBInterpretValues"), ResStr(QX_InterpretNegative), Margin, 50);
  CBUseDecimals = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBUseDecimals"), Margin, 76, 200, 20);
  CBUseDecimals->setText(ResStrColon(QX_Decimals));
  EdKomma = DecimalsBox(FramePanel, EditX, 74);
  RBTop = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBTop"), Margin, 104, 120, 20);
  RBTop->setText(ResStr(QX_Top));
  RBCenter = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBCenter"), Margin + 130, 104, 120, 20);
  RBCenter->setText(ResStr(QX_Centre));
  RBBottom = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBBottom"), Margin + 260, 104, 120, 20);
  RBBottom->setText(ResStr(QX_Bottom));
  // The group is exclusive, so checking one button clears the other two. SetupEdits relies on this
  // and checks just the button that fits the stored alignment.
  auto* align = new QButtonGroup(this);
  for (TQuarloRadioButton* b : {RBTop, RBCenter, RBBottom}) align->addButton(b);
  BV1 = Bevel(FramePanel, QStringLiteral("BV1"), 130);
  LBFont = FrameLabel(FramePanel, QStringLiteral("LBFont"), ResStrColon(QX_Font), Margin, 136);
  FontFrame = CreateSubFrame<TGFRM_FontBasicOpaque>(FramePanel, QStringLiteral("SubFrameFont"), 0, BelowLabel(LBFont));
  FramePanel->resize(FramePanel->width(), FontFrame->BottomEnd());
  BV1->resize(FramePanel->width(), BV1->height());
  // The second separator goes to the present lower edge of the panel, which is the end of the font
  // frame. It must therefore come after the resize above and before the next one, which makes room
  // for the line and its sub frame.
  BV2 = Bevel(FramePanel, QStringLiteral("BV2"), FramePanel->height());
  LBLine1 = FrameLabel(FramePanel, QStringLiteral("LBLine1"), ResStrColon(QX_IntermediateLines), Margin, BV2->y() + 9);
  ZWLineFrame = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameLine"), 0, BelowLabel(LBLine1));
  FramePanel->resize(FramePanel->width(), ZWLineFrame->BottomEnd());
  // Comes last, once the panel has its final height, so that the frame takes over the finished
  // size.
  AdjustToFramePanel();
  QuarloConnect(CBDrawValues, &QCheckBox::clicked, this, [this] { CBDrawValuesClick(); });
  QuarloConnect(CBUseNullValues, &QCheckBox::clicked, this, [this] { CBUseNullValuesClick(); });
  QuarloConnect(CBInterpretValues, &QCheckBox::clicked, this, [this] { CBInterpretValuesClick(); });
  QuarloConnect(CBUseDecimals, &QCheckBox::clicked, this, [this] { CBUseDecimalsClick(); });
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] { EdKommaChange(); });
  // All three buttons share one handler, which reads the group's state instead of being told which
  // button was pressed.
  for (TQuarloRadioButton* b : {RBTop, RBCenter, RBBottom})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { VertAlignClick(); });
}

// Null when the edited object is not a table; the callers test for that before using it.
TGClass_DataSeqTable* TGFRM_DataSeqTable::Table() const { return QuarloDynCast<TGClass_DataSeqTable>(FPropQuarlo); }

// The base call comes first because Table() reads FPropQuarlo. The sub frames then edit the
// table's own font and intermediate line, and get null if there is no table, so they do not keep
// the parts of an earlier object.
void TGFRM_DataSeqTable::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_DataSeqTable* t = Table();
  FontFrame->SetPropertyClassObject(t ? t->Schriftart() : nullptr, AParentFrameHandler);
  ZWLineFrame->SetPropertyClassObject(t ? t->Zwischenlinie() : nullptr, AParentFrameHandler);
}

// The stored alignment 1 checks the top button, 2 the bottom one, and any other value the centre.
// The two sub frames are filled outside the guard and also when there is no table, since they work
// on objects of their own.
void TGFRM_DataSeqTable::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (TGClass_DataSeqTable* t = Table()) {
    const TFrameSetup setup(FInSetup);
    CBDrawValues->setChecked(t->DrawValues());
    CBUseNullValues->setChecked(t->UseNullValues());
    CBInterpretValues->setChecked(t->InterpretValues());
    CBUseDecimals->setChecked(t->UseDecimals());
    EdKomma->SetValue(t->Decimals());
    // Follows the stored switch, so the number stays visible but cannot be changed while the table
    // does not use it.
    EdKomma->setEnabled(t->UseDecimals());
    (t->VerticalTextAlign() == 1 ? RBTop : t->VerticalTextAlign() == 2 ? RBBottom : RBCenter)->setChecked(true);
  }
  FontFrame->SetupEdits();
  ZWLineFrame->SetupEdits();
}

void TGFRM_DataSeqTable::CBDrawValuesClick() {
  TGClass_DataSeqTable* t = Table();
  if (InSetup() || !t) return;
  t->SetDrawValues(CBDrawValues->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqTable::CBUseNullValuesClick() {
  TGClass_DataSeqTable* t = Table();
  if (InSetup() || !t) return;
  t->SetUseNullValues(CBUseNullValues->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqTable::CBInterpretValuesClick() {
  TGClass_DataSeqTable* t = Table();
  if (InSetup() || !t) return;
  t->SetInterpretValues(CBInterpretValues->isChecked());
  PropertyChange(PCC_Layout);
}

// The decimals box is enabled here as well as in SetupEdits, as nothing in this handler fills the
// frame again. Its number is left alone, so switching off and on keeps it.
void TGFRM_DataSeqTable::CBUseDecimalsClick() {
  TGClass_DataSeqTable* t = Table();
  if (InSetup() || !t) return;
  t->SetUseDecimals(CBUseDecimals->isChecked());
  EdKomma->setEnabled(CBUseDecimals->isChecked());
  PropertyChange(PCC_Layout);
}

// Stores the number as typed, without holding it to the 0 to 5 of the box.
void TGFRM_DataSeqTable::EdKommaChange() {
  TGClass_DataSeqTable* t = Table();
  if (InSetup() || !t) return;
  t->SetDecimals(TypedDecimals(EdKomma));
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqTable::VertAlignClick() {
  TGClass_DataSeqTable* t = Table();
  if (InSetup() || !t) return;
  // The counterpart of the choice in SetupEdits: 1 for top, 2 for bottom, 0 for the centre. Both
  // places must keep the same codes, or the frame would show another alignment than the one just
  // chosen.
  t->SetVerticalTextAlign(RBTop->isChecked() ? 1 : RBBottom->isChecked() ? 2 : 0);
  PropertyChange(PCC_Redraw);
}

// --- the values as labels beside the symbols -----------------------------------------------------

TGFRM_DataSeqSingleValues::TGFRM_DataSeqSingleValues(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 200);
  CBDrawValues = CheckBox(FramePanel, QStringLiteral("CBDrawValues"), ResStr(QX_ShowValues), Margin, 6);
  LBO = FrameLabel(FramePanel, QStringLiteral("LBO"), ResStrColon(QX_TextOffset), Margin, 32);
  // Offsets may go both ways: -50 to 50 mm, which is -500 to 500 in the stored tenths.
  OffsetRow(FramePanel, Margin + 16, 50, QStringLiteral("X:"), QStringLiteral("Y:"), -50, 50, LBX, EDX, LBY, EDY);
  CBUseDecimals = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBUseDecimals"), Margin, 84, 200, 20);
  CBUseDecimals->setText(ResStrColon(QX_Decimals));
  EdKomma = DecimalsBox(FramePanel, EditX, 82);
  LBOptM = FrameLabel(FramePanel, QStringLiteral("LBOptM"), ResStrColon(QX_OptionalMacro), Margin, 112);
  EDOptM = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDOptM"), Margin, 130, W - 2 * Margin, 22);
  // The text changes only through the macro dialog; the box just shows the result.
  EDOptM->setReadOnly(true);
  LBFont = FrameLabel(FramePanel, QStringLiteral("LBFont"), ResStrColon(QX_Font), Margin, 162);
  FontFrame = CreateSubFrame<TGFRM_FontBasicOpaque>(FramePanel, QStringLiteral("SubFrameFont"), 0, BelowLabel(LBFont));
  FramePanel->resize(FramePanel->width(), FontFrame->y() + FontFrame->height());
  AdjustToFramePanel();
  QuarloConnect(CBDrawValues, &QCheckBox::clicked, this, [this] { CBDrawValuesClick(); });
  QuarloConnect(EDX, &TQuarloSpinEdit::UserChanged, this, [this] { EDXChange(); });
  QuarloConnect(EDY, &TQuarloSpinEdit::UserChanged, this, [this] { EDYChange(); });
  QuarloConnect(CBUseDecimals, &QCheckBox::clicked, this, [this] { CBUseDecimalsClick(); });
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] { EdKommaChange(); });
  // The button calls the dialog directly, while entering the box comes through the event filter.
  // Both ways end in EDOptMButtonClick.
  EDOptM->OnButtonClick = [this](QWidget*) { EDOptMButtonClick(); };
  EDOptM->installEventFilter(this);
}

// Entering the macro box opens its dialog. The call is handed to AfterEvent and not made inside
// the filter, so the dialog does not run in the middle of the focus change. The event itself is
// not swallowed but goes on to the base class.
bool TGFRM_DataSeqSingleValues::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == EDOptM && UserFocusIn(Event)) AfterEvent(this, [this] { EDOptMEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

TGClass_DataSeqTable* TGFRM_DataSeqSingleValues::Table() const {
  return QuarloDynCast<TGClass_DataSeqTable>(FPropQuarlo);
}

// Also false without a table, so callers need no null test of their own to disable the macro
// controls.
bool TGFRM_DataSeqSingleValues::MacroAllowed() const {
  TGClass_DataSeqTable* t = Table();
  return t && t->OptionalMacroAllowed();
}

void TGFRM_DataSeqSingleValues::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_DataSeqTable* t = Table();
  FontFrame->SetPropertyClassObject(t ? t->Schriftart() : nullptr, AParentFrameHandler);
}

// Offsets are divided by 10.0 and not by 10, since whole-number division would turn a stored 25
// into 2 instead of 2.5.
void TGFRM_DataSeqSingleValues::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (TGClass_DataSeqTable* t = Table()) {
    const TFrameSetup setup(FInSetup);
    CBDrawValues->setChecked(t->DrawValues());
    EDX->SetValue(t->TextOffsetX() / 10.0);
    EDY->SetValue(t->TextOffsetY() / 10.0);
    CBUseDecimals->setChecked(t->UseDecimals());
    EdKomma->SetValue(t->Decimals());
    EdKomma->setEnabled(t->UseDecimals());
    EDOptM->setText(t->OptionalMacro());
  }
  // Stands outside the block above so that the label and the box are also disabled when there is
  // no table.
  LBOptM->setEnabled(MacroAllowed());
  EDOptM->setEnabled(MacroAllowed());
  FontFrame->SetupEdits();
}

void TGFRM_DataSeqSingleValues::CBDrawValuesClick() {
  TGClass_DataSeqTable* t = Table();
  if (InSetup() || !t) return;
  t->SetDrawValues(CBDrawValues->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqSingleValues::EDXChange() {
  TGClass_DataSeqTable* t = Table();
  if (InSetup() || !t) return;
  // Tenths reads the box held to its range: 2.5 becomes 25, and the limit of 50 becomes 500.
  t->SetTextOffsetX(Tenths(EDX));
  PropertyChange(PCC_Redraw);
}

void TGFRM_DataSeqSingleValues::EDYChange() {
  TGClass_DataSeqTable* t = Table();
  if (InSetup() || !t) return;
  t->SetTextOffsetY(Tenths(EDY));
  PropertyChange(PCC_Redraw);
}

void TGFRM_DataSeqSingleValues::CBUseDecimalsClick() {
  TGClass_DataSeqTable* t = Table();
  if (InSetup() || !t) return;
  t->SetUseDecimals(CBUseDecimals->isChecked());
  EdKomma->setEnabled(CBUseDecimals->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqSingleValues::EdKommaChange() {
  TGClass_DataSeqTable* t = Table();
  if (InSetup() || !t) return;
  t->SetDecimals(TypedDecimals(EdKomma));
  PropertyChange(PCC_Layout);
}

// Works on a copy of the macro. If EditMakroFormula returns false, the function leaves before
// anything is shown, stored or reported.
void TGFRM_DataSeqSingleValues::EDOptMButtonClick() {
  TGClass_DataSeqTable* t = Table();
  if (!t || !MacroAllowed()) return;
  QString macro = t->OptionalMacro();
  if (!EditMakroFormula(t, 11, ResStr(QX_TextMacro), tedmt_formel, macro, GetCenterPos())) return;
  {
    // The guard covers only the change of the text and ends with the inner block. Storing and
    // reporting below then run as an ordinary user change, not as part of a setup.
    const TFrameSetup setup(FInSetup);
    EDOptM->setText(macro);
  }
  t->SetOptionalMacro(macro);
  PropertyChange(PCC_Pictures);
}

// The focus leaves the box whether or not the dialog was confirmed. The box is read-only and
// entering it is what opens the dialog, so resting there would serve no purpose, and the next
// entry counts as a new one.
void TGFRM_DataSeqSingleValues::EDOptMEnter() {
  if (InSetup()) return;
  EDOptMButtonClick();
  SetFocusToTreeView();
}

// --- the peak values ----------------------------------------------------------------------------

TGFRM_DataSeqPeakValues::TGFRM_DataSeqPeakValues(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 100);
  CBDrawValues = CheckBox(FramePanel, QStringLiteral("CBDrawValues"), ResStr(QX_ShowPeakValues), Margin, 6);
  LBFont = FrameLabel(FramePanel, QStringLiteral("LBFont"), ResStr(QX_Font) + u':', Margin, 32);
  FontFrame = CreateSubFrame<TGFRM_FontBasic>(FramePanel, QStringLiteral("SubFrameFont"), 0, BelowLabel(LBFont));
  // The separator, the label and the line frame are placed from the panel height set here, so
  // these steps have to keep their order.
  FramePanel->resize(FramePanel->width(), FontFrame->BottomEnd());
  BV2 = Bevel(FramePanel, QStringLiteral("BV2"), FramePanel->height());
  LBLine = FrameLabel(FramePanel, QStringLiteral("LBLine"), ResStr(QX_Tags) + u':', Margin, BV2->y() + 12);
  LineFrame = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameLine"), 0, BelowLabel(LBLine));
  FramePanel->resize(FramePanel->width(), LineFrame->BottomEnd());
  AdjustToFramePanel();
  QuarloConnect(CBDrawValues, &QCheckBox::clicked, this, [this] { CBDrawValuesClick(); });
}

TGClass_DataSeqPeakValues* TGFRM_DataSeqPeakValues::PeakValues() const {
  return QuarloDynCast<TGClass_DataSeqPeakValues>(FPropQuarlo);
}

// Hands on the font of the peak values and the line for their tags; both sub frames get null when
// the object is not of this class.
void TGFRM_DataSeqPeakValues::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_DataSeqPeakValues* p = PeakValues();
  FontFrame->SetPropertyClassObject(p ? p->Schriftart() : nullptr, AParentFrameHandler);
  LineFrame->SetPropertyClassObject(p ? p->Anstrich() : nullptr, AParentFrameHandler);
}

void TGFRM_DataSeqPeakValues::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (TGClass_DataSeqPeakValues* p = PeakValues()) {
    const TFrameSetup setup(FInSetup);
    CBDrawValues->setChecked(p->DrawValues());
  }
  FontFrame->SetupEdits();
  LineFrame->SetupEdits();
}

void TGFRM_DataSeqPeakValues::CBDrawValuesClick() {
  TGClass_DataSeqPeakValues* p = PeakValues();
  if (InSetup() || !p) return;
  p->SetDrawValues(CBDrawValues->isChecked());
  PropertyChange(PCC_Layout);
}

// --- the symbol size ----------------------------------------------------------------------------

TGFRM_DataSeqSymbol::TGFRM_DataSeqSymbol(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 56);
  LBS = FrameLabel(FramePanel, QStringLiteral("LBS"), ResStr(QX_SymbolSize) + QStringLiteral(" (mm):"), Margin, 6);
  // Unlike the text offsets, a size cannot be negative: the range is 0 to 50 mm, stored as 0 to
  // 500.
  OffsetRow(FramePanel, Margin + 16, 26, ResStr(QX_Width) + u':', ResStr(QX_Height) + u':', 0, 50, LBX, EDX, LBY,
            EDY);
  AdjustToFramePanel();
  QuarloConnect(EDX, &TQuarloSpinEdit::UserChanged, this, [this] { EDXChange(); });
  QuarloConnect(EDY, &TQuarloSpinEdit::UserChanged, this, [this] { EDYChange(); });
}

TGClass_DataSeqSymbol* TGFRM_DataSeqSymbol::Symbol() const {
  return QuarloDynCast<TGClass_DataSeqSymbol>(FPropQuarlo);
}

void TGFRM_DataSeqSymbol::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DataSeqSymbol* s = Symbol();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  EDX->SetValue(s->XWide() / 10.0);
  EDY->SetValue(s->YWide() / 10.0);
}

// Shows a sample size of 2 by 2 mm. The guard keeps the change handlers from storing it in a
// symbol that may be set.
void TGFRM_DataSeqSymbol::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDX->SetValue(2);
  EDY->SetValue(2);
}

void TGFRM_DataSeqSymbol::EDXChange() {
  TGClass_DataSeqSymbol* s = Symbol();
  if (InSetup() || !s) return;
  s->SetXWide(Tenths(EDX));
  PropertyChange(PCC_Redraw);
}

void TGFRM_DataSeqSymbol::EDYChange() {
  TGClass_DataSeqSymbol* s = Symbol();
  if (InSetup() || !s) return;
  s->SetYWide(Tenths(EDY));
  PropertyChange(PCC_Redraw);
}

// --- the link to other parameters, or the band -------------------------------------------------

TGFRM_DataSeqLink::TGFRM_DataSeqLink(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // Laid out in the form with labelled differences, 82 high. ApplyForm changes it once an object
  // is filled in.
  FramePanel = MakeFramePanel(W, 82);
  CBLink = CheckBox(FramePanel, QStringLiteral("CBLink"), ResStr(QX_ConnectParams), Margin, 6);
  CBValues = CheckBox(FramePanel, QStringLiteral("CBValues"), ResStr(QX_LabelDifferences), Margin + 16, 30);
  LBKomma = FrameLabel(FramePanel, QStringLiteral("LBKomma"), ResStrColon(QX_Decimals), Margin + 16, 58);
  EdKomma = DecimalsBox(FramePanel, EditX, 54);
  AdjustToFramePanel();
  QuarloConnect(CBLink, &QCheckBox::clicked, this, [this] { CBLinkClick(); });
  QuarloConnect(CBValues, &QCheckBox::clicked, this, [this] { CBValuesClick(); });
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] { EdKommaChange(); });
}

TGClass_DataSeqLink* TGFRM_DataSeqLink::Link() const { return QuarloDynCast<TGClass_DataSeqLink>(FPropQuarlo); }

// The link does not know its own form; the graphic above it in the object tree decides. Without an
// object or without such a parent the answer is false, and the frame keeps the form for linked
// parameters.
bool TGFRM_DataSeqLink::DrawsBand() const {
  const auto* g = FPropQuarlo ? QuarloDynCast<TGClass_DataSeqGraphic>(
                                    FPropQuarlo->GetParentClass(TGClass_DataSeqGraphic::StaticClass()))
                              : nullptr;
  return g && g->LinkAsBand();
}

// Switches one set of controls between two forms. Text, place, visibility and height are set for
// both cases, so the frame can change back and forth as it is reused for other objects.
void TGFRM_DataSeqLink::ApplyForm(bool Band) {
  CBValues->setVisible(!Band);
  EdKomma->setVisible(!Band);
  CBLink->setText(ResStr(Band ? QX_DrawBand : QX_ConnectParams));
  // The same label serves twice: as the heading of the decimals box, or in the band form as a note
  // in brackets. Its size is adjusted afterwards because the two texts differ in length.
  LBKomma->setText(Band ? u'(' + ResStr(QX_UpperBandBoundary) + u')' : ResStrColon(QX_Decimals));
  LBKomma->adjustSize();
  // In the band form the note moves into the row of the hidden check box, at X 8 and Y 30.
  // Otherwise it returns to its place from the constructor, X 24 and Y 58.
  LBKomma->move(Band ? CBLink->x() : Margin + 16, Band ? CBValues->y() : 58);
  // The band form has no labelling row: the frame ends below the note.
  FramePanel->resize(FramePanel->width(), Band ? 56 : 82);
  AdjustToFramePanel();
}

// UpdateControlStates reads the check box, so it has to follow the line that sets it. Without a
// link the function returns early and the form stays as it last was.
void TGFRM_DataSeqLink::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DataSeqLink* l = Link();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  CBLink->setChecked(l->UseLink());
  CBValues->setChecked(l->DrawValues());
  EdKomma->SetValue(l->AnzahlKomma());
  UpdateControlStates();
  // The form follows the serie's drawing type each time the frame is filled.
  ApplyForm(DrawsBand());
}

// Takes the state from the check box and not from the object, which lets it serve the help mode
// too. The decimals depend on the link switch alone, not on whether the differences are labelled.
void TGFRM_DataSeqLink::UpdateControlStates() {
  const bool link = CBLink->isChecked();
  CBValues->setEnabled(link);
  LBKomma->setEnabled(link);
  EdKomma->setEnabled(link);
}

// Checks both boxes so that every control below them appears enabled. The guard keeps this out of
// the link object.
void TGFRM_DataSeqLink::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBLink->setChecked(true);
  CBValues->setChecked(true);
  UpdateControlStates();
}

// The switch is stored before the tree refreshes the child nodes, so the refresh already meets the
// new state. Only then are the dependent controls and the drawing brought up to date.
void TGFRM_DataSeqLink::CBLinkClick() {
  TGClass_DataSeqLink* l = Link();
  if (InSetup() || !l) return;
  l->SetUseLink(CBLink->isChecked());
  l->TreeViewUI_RefreshChildNodes(true);
  UpdateControlStates();
  PropertyChange(PCC_Pictures);
}

// Refreshes the child nodes as the link switch does, again after storing, but reports the smaller
// PCC_Redraw.
void TGFRM_DataSeqLink::CBValuesClick() {
  TGClass_DataSeqLink* l = Link();
  if (InSetup() || !l) return;
  l->SetDrawValues(CBValues->isChecked());
  l->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Redraw);
}

void TGFRM_DataSeqLink::EdKommaChange() {
  TGClass_DataSeqLink* l = Link();
  if (InSetup() || !l) return;
  l->SetAnzahlKomma(TypedDecimals(EdKomma));
  PropertyChange(PCC_Redraw);
}

// --- the grid of the element ----------------------------------------------------------------

TGFRM_DataSeqGrid::TGFRM_DataSeqGrid(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 76);
  CBEndtiefe = CheckBox(FramePanel, QStringLiteral("CBEndtiefe"), ResStr(QX_GridToEndDepth), Margin, 6);
  CBVordergrund = CheckBox(FramePanel, QStringLiteral("CBVordergrund"), ResStr(QX_Foreground), Margin, 28);
  CBDrawWithOutData = CheckBox(FramePanel, QStringLiteral("CBDrawWithOutData"), ResStr(QX_GridWithoutData), Margin, 50);
  AdjustToFramePanel();
  QuarloConnect(CBEndtiefe, &QCheckBox::clicked, this, [this] { CBEndtiefeClick(); });
  QuarloConnect(CBVordergrund, &QCheckBox::clicked, this, [this] { CBVordergrundClick(); });
  QuarloConnect(CBDrawWithOutData, &QCheckBox::clicked, this, [this] { CBDrawWithOutDataClick(); });
}

TGClass_DataSeqGrid* TGFRM_DataSeqGrid::Grid() const { return QuarloDynCast<TGClass_DataSeqGrid>(FPropQuarlo); }

void TGFRM_DataSeqGrid::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DataSeqGrid* g = Grid();
  if (!g) return;
  const TFrameSetup setup(FInSetup);
  CBEndtiefe->setChecked(g->BisEndtiefe());
  CBVordergrund->setChecked(g->Vordergrund());
  CBDrawWithOutData->setChecked(g->DrawWithOutData());
}

void TGFRM_DataSeqGrid::CBEndtiefeClick() {
  TGClass_DataSeqGrid* g = Grid();
  if (InSetup() || !g) return;
  g->SetBisEndtiefe(CBEndtiefe->isChecked());
  PropertyChange(PCC_Redraw);
}

void TGFRM_DataSeqGrid::CBVordergrundClick() {
  TGClass_DataSeqGrid* g = Grid();
  if (InSetup() || !g) return;
  g->SetVordergrund(CBVordergrund->isChecked());
  PropertyChange(PCC_Redraw);
}

// The one switch of this frame that reports PCC_Layout; the other two ask for PCC_Redraw.
void TGFRM_DataSeqGrid::CBDrawWithOutDataClick() {
  TGClass_DataSeqGrid* g = Grid();
  if (InSetup() || !g) return;
  g->SetDrawWithOutData(CBDrawWithOutData->isChecked());
  PropertyChange(PCC_Layout);
}

// --- the title of the element -----------------------------------------------------------------

TGFRM_DataSeqCaption::TGFRM_DataSeqCaption(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 100);
  CBDrawCaption = CheckBox(FramePanel, QStringLiteral("CBDrawCaption"), ResStr(QX_DrawTitle), Margin, 6);
  LBS = FrameLabel(FramePanel, QStringLiteral("LBS"), ResStrColon(QX_RelativePosition), Margin, 32);
  // A title may be moved much further than a label: 500 mm either way, or 5000 in stored tenths,
  // which still fits the 16-bit value Tenths returns.
  OffsetRow(FramePanel, Margin + 16, 50, QStringLiteral("X:"), QStringLiteral("Y:"), -500, 500, LBX, EDX, LBY, EDY);
  // Placed from the finished Y box, so OffsetRow has to run first. With the box at 230 and 80 wide
  // the unit stands at 316, and 54 is the height of the row's labels.
  LBMM = FrameLabel(FramePanel, QStringLiteral("LBMM"), QStringLiteral("mm"), EDY->x() + EDY->width() + 6, 54);
  LBFont = FrameLabel(FramePanel, QStringLiteral("LBFont"), ResStrColon(QX_Font), Margin, 82);
  FontFrame = CreateSubFrame<TGFRM_Font>(FramePanel, QStringLiteral("SubFrameFont"), 0, BelowLabel(LBFont));
  FramePanel->resize(FramePanel->width(), FontFrame->BottomEnd());
  AdjustToFramePanel();
  QuarloConnect(CBDrawCaption, &QCheckBox::clicked, this, [this] { CBDrawCaptionClick(); });
  QuarloConnect(EDX, &TQuarloSpinEdit::UserChanged, this, [this] { EDXChange(); });
  QuarloConnect(EDY, &TQuarloSpinEdit::UserChanged, this, [this] { EDYChange(); });
}

TGClass_DataSeqCaption* TGFRM_DataSeqCaption::Caption() const {
  return QuarloDynCast<TGClass_DataSeqCaption>(FPropQuarlo);
}

// The sub frame edits the font of the title itself, or nothing when the object is not a title.
void TGFRM_DataSeqCaption::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_DataSeqCaption* c = Caption();
  FontFrame->SetPropertyClassObject(c ? c->GetSchriftart() : nullptr, AParentFrameHandler);
}

void TGFRM_DataSeqCaption::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (TGClass_DataSeqCaption* c = Caption()) {
    const TFrameSetup setup(FInSetup);
    CBDrawCaption->setChecked(c->DrawCaption());
    EDX->SetValue(c->XOffset() / 10.0);
    EDY->SetValue(c->YOffset() / 10.0);
  }
  FontFrame->SetupEdits();
}

// Only the check box gets a sample state; the offset boxes keep what they last showed.
void TGFRM_DataSeqCaption::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBDrawCaption->setChecked(true);
}

void TGFRM_DataSeqCaption::CBDrawCaptionClick() {
  TGClass_DataSeqCaption* c = Caption();
  if (InSetup() || !c) return;
  c->SetDrawCaption(CBDrawCaption->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqCaption::EDXChange() {
  TGClass_DataSeqCaption* c = Caption();
  if (InSetup() || !c) return;
  c->SetXOffset(Tenths(EDX));
  PropertyChange(PCC_Redraw);
}

// The sign is kept on the way to the object: -12.5 in the box is stored as -125, and SetupEdits
// shows it as -12.5 again.
void TGFRM_DataSeqCaption::EDYChange() {
  TGClass_DataSeqCaption* c = Caption();
  if (InSetup() || !c) return;
  c->SetYOffset(Tenths(EDY));
  PropertyChange(PCC_Redraw);
}
