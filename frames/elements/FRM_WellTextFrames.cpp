/*
 * Builds four property frames for the well element and ties their controls to the model object
 * held in FPropQuarlo. Constructors place and connect the controls; SetupEdits copies model values
 * into them while a TFrameSetup guard is active. A user's edit runs the other way, through a
 * setter and then PropertyChange with a code. Handlers that store a value return early during
 * setup, so filling a frame does not write back to the model. SetHelpCtrlClassMode shows sample
 * values under the same guard. EnableControls takes its conditions from the model, so handlers
 * store first and call it afterwards.
 */
#include "frames/elements/FRM_WellTextFrames.h"

#include <QComboBox>

#include "base/Quarlo.ScaledRound.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_SampleFrames.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "graphics/primitives/TG_WellTexts.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_AutoSpacing = 1570, QX_DrawWellDesign = 3023, QX_PiezoDistance = 1571, QX_ShowText = 1129,
                  QX_Depth = 1130, QX_ToDatum = 1131, QX_AdjustInclination = 5819, QX_ElementProperties = 3247,
                  QX_Standard = 1128, QX_DepthAlignment = 10501, QX_Automatic = 1038, QX_Top = 1020,
                  QX_Centre = 1018, QX_Bottom = 1021, QX_Font = 1022, QX_Type = 1071, QX_StandardType = 3238,
                  QX_User = 1163, QX_Build = 3138, QX_TextMacro = 1941, QX_TextTag = 1138, QX_AutomaticTag = 1139,
                  QX_Border = 1140, QX_Centered = 1141;
// Handed to Bind or PropertyChange with an edit to say what kind of change it was: the depth and
// data switches send PCC_Layout, while the standard, the alignment and the macro send
// PCC_Pictures.
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Pictures = 203;
constexpr qint32 kFilterText = 8;
// Panels are W wide with Margin kept free on both sides, so a separator line is 420 - 2 * 8 = 404
// wide. EditX is the left edge of the second column.
constexpr int W = 420, Margin = 8, EditX = 170;

// Takes finished text rather than a resource number, because callers choose between ResStr and
// ResStrColon.
TQuarloCheckBox* Check(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int Width) {
  auto* c = FrameControl<TQuarloCheckBox>(Parent, Name, X, Y, Width, 20);
  c->setText(Caption);
  return c;
}

TQuarloRadioButton* Radio(QWidget* Parent, const QString& Name, quint16 Caption, int X, int Y, int Width) {
  auto* r = FrameControl<TQuarloRadioButton>(Parent, Name, X, Y, Width, 20);
  r->setText(ResStr(Caption));
  return r;
}

TQuarloBevel* Line(QWidget* Parent, const QString& Name, int Y) {
  auto* b = FrameControl<TQuarloBevel>(Parent, Name, Margin, Y, W - 2 * Margin, 2);
  b->setFrameShape(QFrame::HLine);
  return b;
}
}  // namespace

// --- the piezometers -------------------------------------------------------------------------------------

TGFRM_WellPiezometers::TGFRM_WellPiezometers(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 34);
  CBAutoRTDist = Check(FramePanel, QStringLiteral("CBAutoRTDist"), ResStr(QX_AutoSpacing), Margin, 8, W - 2 * Margin);
  AdjustToFramePanel();
  Bind(CBAutoRTDist, 1, PCC_Redraw);
}

// Leaving help mode changes nothing here; the sample state is set only on entering it.
void TGFRM_WellPiezometers::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBAutoRTDist->setChecked(true);
}

TGFRM_WellPiezo::TGFRM_WellPiezo(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 80);
  CBDrawRT = Check(FramePanel, QStringLiteral("CBDrawRT"), ResStr(QX_DrawWellDesign), Margin, 8, W - 2 * Margin);
  LBAbst = FrameLabel(FramePanel, QStringLiteral("LBAbst"), ResStr(QX_PiezoDistance), Margin, 38);
  // The order matters: with wrapping on and the width fixed at 230, adjustSize can grow the label
  // only downwards, and the panel height below relies on the result.
  LBAbst->setWordWrap(true);
  LBAbst->setFixedWidth(EditX + 60);
  LBAbst->adjustSize();
  EDAbst = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDAbst"), EditX + 80, 38, 80, 22);
  EDAbst->SetSpinValueType(vtFloat);
  EDAbst->SetFloatDecimals(1);
  EDAbst->SetMinValue(-200);
  EDAbst->SetMaxValue(200);
  EDAbst->SetIncrement(1);
  // The spin edit ends at 38 + 22 = 60, so that is the least content height. A label 16 high ends
  // at 54 and gives a panel of 70; one 48 high ends at 86 and gives 96.
  FramePanel->resize(W, std::max(LBAbst->y() + LBAbst->height(), 60) + 10);
  AdjustToFramePanel();
  Bind(CBDrawRT, 1, PCC_Pictures);
  QuarloConnect(EDAbst, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Piezometer()) return;
    // The model keeps the offset as an integer in tenths: 12.5 is stored as 125. The limits of
    // -200 and 200 become -2000 and 2000, well inside qint16.
    Piezometer()->SetPiezometerOffset(RoundScaled<qint16>(EDAbst->CheckedValue(), 10));
    PropertyChange(PCC_Redraw);
  });
}

TGClass_Piezometer* TGFRM_WellPiezo::Piezometer() const { return QuarloDynCast<TGClass_Piezometer>(FPropQuarlo); }

void TGFRM_WellPiezo::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (!Piezometer()) return;
  const TFrameSetup setup(FInSetup);
  // Reverses the scaling of the UserChanged handler. The divisor must be floating point, or an
  // integer 125 would show as 12 instead of 12.5.
  EDAbst->SetValue(Piezometer()->PiezometerOffset() / 10.0);
}

void TGFRM_WellPiezo::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBDrawRT->setChecked(true);
}

// --- the well text ------------------------------------------------------------------------------------------

TGFRM_WellText::TGFRM_WellText(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 240);
  LBLeftText = FrameLabel(FramePanel, QStringLiteral("LBLeftText"), ResStrColon(QX_ShowText), Margin, 8);
  CBDepth = Check(FramePanel, QStringLiteral("CBDepth"), ResStr(QX_Depth), Margin, 28, 150);
  CBDepthAbs = Check(FramePanel, QStringLiteral("CBDepthAbs"), ResStr(QX_ToDatum), EditX, 28, W - EditX - Margin);
  CBAngle = Check(FramePanel, QStringLiteral("CBAngle"), ResStr(QX_AdjustInclination), Margin + 20, 50, 250);
  CBData = Check(FramePanel, QStringLiteral("CBData"), ResStr(QX_ElementProperties), Margin, 72, 250);
  Line(FramePanel, QStringLiteral("BV2"), 98);
  LBNorm = FrameLabel(FramePanel, QStringLiteral("LBNorm"), ResStrColon(QX_Standard), Margin, 109);
  CBL_TRC = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CBL_TRC"), EditX, 106, W - EditX - Margin, 22);
  LBSelNorm = FrameLabel(FramePanel, QStringLiteral("LBSelNorm"), QString(), EditX, 130);
  Line(FramePanel, QStringLiteral("BV1"), 150);
  LBAusr = FrameLabel(FramePanel, QStringLiteral("LBAusr"), ResStrColon(QX_DepthAlignment), Margin, 158);
  RBAlignAuto = Radio(FramePanel, QStringLiteral("RBAlignAuto"), QX_Automatic, Margin, 178, 108);
  RBTop = Radio(FramePanel, QStringLiteral("RBTop"), QX_Top, Margin + 110, 178, 80);
  RBCenter = Radio(FramePanel, QStringLiteral("RBCenter"), QX_Centre, Margin + 200, 178, 90);
  RBBottom = Radio(FramePanel, QStringLiteral("RBBottom"), QX_Bottom, Margin + 300, 178, 90);
  Line(FramePanel, QStringLiteral("QuarloBevel1"), 204);
  LBFont = FrameLabel(FramePanel, QStringLiteral("LBFont"), ResStrColon(QX_Font), Margin, 212);
  // The font frame starts right under its caption, and the panel then takes its height from where
  // that frame ends; the 240 given at creation is only provisional.
  FontFrame = CreateSubFrame<TGFRM_FontBasic>(FramePanel, QStringLiteral("SubFrameFont"), 0, LBFont->y() + LBFont->height());
  FramePanel->resize(W, FontFrame->BottomEnd());
  AdjustToFramePanel();

  // Connects a check box to one bool setter of the text options. Box, Set and Code are captured by
  // value because they are gone when the click arrives, while Text() is looked up at each click,
  // so the handler follows the object currently shown.
  auto flag = [this](TQuarloCheckBox* Box, void (TGClass_WellTextOptions::*Set)(bool), quint16 Code) {
    QuarloConnect(Box, &QAbstractButton::clicked, this, [this, Box, Set, Code] {
      if (InSetup() || !Text()) return;
      (Text()->WellTextOptions()->*Set)(Box->isChecked());
      // Must follow the setter: switching the depth on or off decides whether CBDepthAbs and
      // CBAngle are usable, and that is read from the model.
      EnableControls();
      PropertyChange(Code);
    });
  };
  flag(CBDepth, &TGClass_WellTextOptions::SetDrawDepth, PCC_Layout);
  flag(CBDepthAbs, &TGClass_WellTextOptions::SetAbsoluteDepth, PCC_Layout);
  flag(CBAngle, &TGClass_WellTextOptions::SetUseObjectAngle, PCC_Pictures);
  flag(CBData, &TGClass_WellTextOptions::SetDrawData, PCC_Layout);
  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] {
    if (InSetup() || !Text() || CBL_TRC->currentIndex() < 0) return;
    TGClass_WellTextOptions* o = Text()->WellTextOptions();
    // Stores the number kept as item data, not the list position, so the order of the list may
    // change without altering what is saved.
    o->SetTextTRC(quint8(CBL_TRC->currentData().toInt()));
    ShowCurrentStandard(LBSelNorm, CBL_TRC, o->TextTRC(), CurrentObject);
    PropertyChange(PCC_Pictures);
  });
  // Uses clicked, which setChecked does not emit, and needs one handler for all four because it
  // looks up which button ended up checked.
  for (TQuarloRadioButton* rb : {RBAlignAuto, RBTop, RBCenter, RBBottom})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] { RBTopClick(); });
}

TGClass_WellText* TGFRM_WellText::Text() const { return QuarloDynCast<TGClass_WellText>(FPropQuarlo); }

bool TGFRM_WellText::ElementUsesAngles() const { return ParentElementar && ParentElementar->UseAngleInGraphic(); }

// The base call comes first because Text() reads FPropQuarlo. With a null property the parent
// element, the current object and the font frame's object all become null.
void TGFRM_WellText::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  ParentElementar =
      AProperty ? QuarloDynCast<TGClass_GraphicElementar>(AProperty->GetParentGraphicElementar()) : nullptr;
  CurrentObject = ParentElementar ? ParentElementar->DATA_GetObject(0) : nullptr;
  FontFrame->SetPropertyClassObject(Text() ? Text()->Schriftart() : nullptr, AParentFrameHandler);
}

void TGFRM_WellText::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_WellText* t = Text();
  if (t) {
    TGClass_WellTextOptions* o = t->WellTextOptions();
    const TFrameSetup setup(FInSetup);
    CBDepth->setChecked(o->DrawDepth());
    CBDepthAbs->setChecked(o->AbsoluteDepth());
    // An element that uses angles shows the box checked even if the option itself is off. This
    // affects the display only: the stored option stays as it was, and EnableControls locks the
    // box.
    CBAngle->setChecked(o->UseObjectAngle() || ElementUsesAngles());
    (o->DepthAlign() == da_Top ? RBTop : o->DepthAlign() == da_Center ? RBCenter
                                       : o->DepthAlign() == da_Bottom ? RBBottom : RBAlignAuto)
        ->setChecked(true);
    CBData->setChecked(o->DrawData());
    ShowStandard(CBL_TRC, o->TextTRC());
    ShowCurrentStandard(LBSelNorm, CBL_TRC, o->TextTRC(), CurrentObject);
    EnableControls();
  }
  // Runs even without a well text, so the font frame also refreshes after its object was set to
  // null.
  FontFrame->SetupEdits();
}

void TGFRM_WellText::EnableControls() {
  TGClass_WellText* t = Text();
  // Includes the enabled state of CBDepth itself, so its dependents stay locked when it is locked.
  // With depths drawn and an element that uses angles, CBDepthAbs is enabled and CBAngle is not.
  const bool depth = CBDepth->isEnabled() && t && t->WellTextOptions()->DrawDepth();
  CBDepthAbs->setEnabled(depth);
  CBAngle->setEnabled(depth && !ElementUsesAngles());
}

void TGFRM_WellText::RBTopClick() {
  TGClass_WellText* t = Text();
  if (InSetup() || !t) return;
  // Automatic is the fallback when none of the other three is checked.
  t->WellTextOptions()->SetDepthAlign(RBTop->isChecked() ? da_Top : RBBottom->isChecked() ? da_Bottom
                                                         : RBCenter->isChecked()   ? da_Center
                                                                                     : da_Automatic);
  PropertyChange(PCC_Pictures);
}

void TGFRM_WellText::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBDepth->setChecked(true);
  CBData->setChecked(true);
  CBL_TRC->SetQuarloHelpText(ResStr(QX_Automatic));
  LBSelNorm->clear();
}

// --- a table text --------------------------------------------------------------------------------------------

TGFRM_WellTableText::TGFRM_WellTableText(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 206);
  GBArt = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBArt"), Margin, 4, W - 2 * Margin, 70);
  GBArt->setTitle(ResStr(QX_Type));
  CBDrawText = Check(GBArt, QStringLiteral("CBDrawText"), ResStrColon(QX_ShowText), 10, 22, 200);
  RBDefault = Radio(GBArt, QStringLiteral("RBDefault"), QX_StandardType, 10, 44, 150);
  RBUser = Radio(GBArt, QStringLiteral("RBUser"), QX_User, 170, 44, 150);
  TextMemo = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("TextMemo"), Margin, 80, W - 2 * Margin, 56);
  BTCreate = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTCreate"), W - Margin - 110, 140, 110, 24);
  BTCreate->setText(ResStr(QX_Build) + QStringLiteral("..."));
  GBAlign = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBAlign"), Margin, 168, W - 2 * Margin, 48);
  GBAlign->setTitle(ResStr(QX_TextTag));
  RBAAuto = Radio(GBAlign, QStringLiteral("RBAAuto"), QX_AutomaticTag, 10, 22, 120);
  RBARand = Radio(GBAlign, QStringLiteral("RBARand"), QX_Border, 140, 22, 120);
  RBAMitte = Radio(GBAlign, QStringLiteral("RBAMitte"), QX_Centered, 270, 22, 120);
  // Fits the panel to the last group box: 168 + 48 + 6 = 222, replacing the provisional 206.
  FramePanel->resize(W, GBAlign->y() + GBAlign->height() + 6);
  AdjustToFramePanel();
  Bind(CBDrawText, 1, PCC_Pictures);
  // Type and alignment buttons sit in separate group boxes, so Qt keeps each set exclusive on its
  // own and choosing a type leaves the alignment alone.
  for (TQuarloRadioButton* rb : {RBDefault, RBUser}) QuarloConnect(rb, &QAbstractButton::clicked, this, [this] { RBTypeClick(); });
  for (TQuarloRadioButton* rb : {RBAAuto, RBARand, RBAMitte})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] { RBAlignClick(); });
  // textChanged also fires on setPlainText, so the InSetup test is what stops a mere display of
  // the macro from being stored and reported as an edit.
  QuarloConnect(TextMemo, &QPlainTextEdit::textChanged, this, [this] {
    if (InSetup() || !TableText()) return;
    TableText()->SetTextMacro(MemoToMacro(TextMemo->toPlainText()));
    PropertyChange(PCC_Pictures);
  });
  QuarloConnect(BTCreate, &QAbstractButton::clicked, this, [this] { BTCreateClick(); });
}

TGClass_WellTableText* TGFRM_WellTableText::TableText() const {
  return QuarloDynCast<TGClass_WellTableText>(FPropQuarlo);
}

void TGFRM_WellTableText::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_WellTableText* t = TableText();
  if (!t) return;
  const TFrameSetup setup(FInSetup);
  (t->TextType() == wtmt_user ? RBUser : RBDefault)->setChecked(true);
  TextMemo->setPlainText(MacroToMemo(t->TextMacro()));
  (t->TickAlign() == 1 ? RBAMitte : t->TickAlign() == 2 ? RBARand : RBAAuto)->setChecked(true);
  EnableControls();
}

void TGFRM_WellTableText::EnableControls() {
  TGClass_WellTableText* t = TableText();
  const bool user = t && t->TextType() == wtmt_user;
  TextMemo->setEnabled(user);
  BTCreate->setEnabled(user);
  // The tag choice is locked only for the table text of type kFilterText; with no object it stays
  // enabled.
  const bool tag = !t || t->TabType() != kFilterText;
  // The casts give the braced list a single element type, since the pointers belong to different
  // classes.
  for (QWidget* w : {static_cast<QWidget*>(GBAlign), static_cast<QWidget*>(RBAAuto), static_cast<QWidget*>(RBARand),
                     static_cast<QWidget*>(RBAMitte)})
    w->setEnabled(tag);
}

// Switching to the standard type lets the enclosing well replace the macro, then shows the result.
// Switching to the user type keeps the present macro as a starting point and unlocks the memo.
void TGFRM_WellTableText::RBTypeClick() {
  TGClass_WellTableText* t = TableText();
  if (InSetup() || !t) return;
  t->SetTextType(RBDefault->isChecked() ? wtmt_default : wtmt_user);
  if (t->TextType() != wtmt_user) {
    // Without this guard, setPlainText below would run the textChanged handler and store the macro
    // a second time.
    const TFrameSetup setup(FInSetup);
    if (auto* well = QuarloDynCast<TGClass_DrawWell>(t->GetParentClass(TGClass_DrawWell::StaticClass())))
      well->SetDefaultTextMacro(*t);
    TextMemo->setPlainText(MacroToMemo(t->TextMacro()));
  }
  EnableControls();
  PropertyChange(PCC_Pictures);
}

void TGFRM_WellTableText::RBAlignClick() {
  TGClass_WellTableText* t = TableText();
  if (InSetup() || !t) return;
  // Must mirror SetupEdits: 0 is automatic, 1 centred and 2 border. SetupEdits shows any other
  // number as automatic.
  t->SetTickAlign(RBAAuto->isChecked() ? 0 : RBARand->isChecked() ? 2 : 1);
  PropertyChange(PCC_Pictures);
}

void TGFRM_WellTableText::BTCreateClick() {
  TGClass_WellTableText* t = TableText();
  if (!t) return;
  QString text = TextMemo->toPlainText();
  // The dialog edits a local copy, so a false result leaves everything as it was. On success the
  // memo is filled without a setup guard on purpose: its textChanged handler then stores the macro
  // and reports the change.
  if (EditMakroFormula(t, 3, ResStr(QX_TextMacro), tedmt_makro, text, GetCenterPos())) TextMemo->setPlainText(text);
}

void TGFRM_WellTableText::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBDrawText->setChecked(true);
  RBDefault->setChecked(true);
  // Placeholder for display; the guard keeps it from reaching the macro of a table text.
  TextMemo->setPlainText(QStringLiteral("$MACRO$"));
  TextMemo->setEnabled(false);
  RBAAuto->setChecked(true);
}
