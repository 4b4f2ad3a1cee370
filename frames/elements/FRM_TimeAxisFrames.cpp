/*
 * Property frames for the divisions and the labels of a time axis, working directly on the edited
 * object. A handler fetches the object from FPropQuarlo, gives up when there is none or the frame
 * is being filled, then calls the setter and posts a change code. SetupEdits goes the other way
 * and fills the controls under a TFrameSetup guard, so that filling stores nothing. The two parts
 * meet in the logarithmic switch, which can also turn the labels of the same axis to relative
 * times.
 */
#include "frames/elements/FRM_TimeAxisFrames.h"

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_TimeRangeFrames.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_NumberOfMainDivisions = 3191, QX_HelpTicks = 1227, QX_Logarithmic = 1282, QX_Mirror = 1305,
                  QX_AskRelativeLabels = 5509, QX_Information = 3876, QX_DrawTextLabels = 1276,
                  QX_AbsoluteTime = 3402, QX_Format = 3376, QX_LabelStartEnd = 3377, QX_RelativeToStart = 3403,
                  QX_Count = 3404, QX_DecimalPoints = 1226;
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202;
constexpr int W = 400, Margin = 8, EditX = 230;

// Makes a spin edit that steps by 1. MaxChars has to leave room for the longest value in the
// range: 2 characters for a maximum of 50, 1 for a maximum of 5.
TQuarloSpinEdit* SpinEdit(QWidget* Parent, const QString& Name, int X, int Y, double Min, double Max, int MaxChars) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, Name, X, Y, 60, 22);
  e->SetMinValue(Min);
  e->SetMaxValue(Max);
  e->SetIncrement(1);
  e->setMaxLength(MaxChars);
  return e;
}
}  // namespace

// --- the divisions ----------------------------------------------------------------------------

TGFRM_QXTimeAxisScale::TGFRM_QXTimeAxisScale(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 114);
  LBMain = FrameLabel(FramePanel, QStringLiteral("LBMain"), ResStr(QX_NumberOfMainDivisions) + QStringLiteral(" (~):"),
                      Margin, 10);
  EdMain = SpinEdit(FramePanel, QStringLiteral("EdMain"), EditX, 6, 2, 50, 2);
  LBHelp = FrameLabel(FramePanel, QStringLiteral("LBHelp"), ResStr(QX_HelpTicks), Margin, 38);
  EdHelp = SpinEdit(FramePanel, QStringLiteral("EdHelp"), EditX, 34, 0, 50, 2);
  FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), 4, 64, W - 8, 2);
  CBLog = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBLog"), Margin, 72, W - 2 * Margin, 20);
  CBLog->setText(ResStr(QX_Logarithmic));
  CBSpiegel = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBSpiegel"), Margin, 92, W - 2 * Margin, 20);
  CBSpiegel->setText(ResStr(QX_Mirror));
  AdjustToFramePanel();
  // Connects a count edit to its setter. The handler captures E, Set and Code by value because
  // these parameters are gone when it runs, and it asks Scale() again on each change because the
  // frame can be given another object later.
  const auto count = [this](TQuarloSpinEdit* E, void (TGClass_QXTimeAxisScale::*Set)(quint8), quint16 Code) {
    QuarloConnect(E, &TQuarloSpinEdit::UserChanged, this, [this, E, Set, Code] {
      TGClass_QXTimeAxisScale* s = Scale();
      if (InSetup() || !s) return;
      (s->*Set)(RoundScaled<quint8>(E->CheckedValue(), 1));
      PropertyChange(Code);
    });
  };
  count(EdMain, &TGClass_QXTimeAxisScale::SetAnzahlHaupt, PCC_Layout);
  count(EdHelp, &TGClass_QXTimeAxisScale::SetAnzahlTeil, PCC_Redraw);
  // The logarithmic box has a method of its own, since its click may ask a question and be taken
  // back.
  QuarloConnect(CBLog, &QCheckBox::clicked, this, [this] { CBLogClick(); });
  QuarloConnect(CBSpiegel, &QCheckBox::clicked, this, [this] {
    TGClass_QXTimeAxisScale* s = Scale();
    if (InSetup() || !s) return;
    s->SetSpiegel(CBSpiegel->isChecked());
    PropertyChange(PCC_Redraw);
  });
}

// Null when the object is of another class, so users of the result test it first.
TGClass_QXTimeAxisScale* TGFRM_QXTimeAxisScale::Scale() const {
  return QuarloDynCast<TGClass_QXTimeAxisScale>(FPropQuarlo);
}

void TGFRM_QXTimeAxisScale::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeAxisScale* s = Scale();
  if (!s) return;
  // Keeps InSetup() true until the end of the method; a change signal raised by the calls below
  // then returns before it reaches a setter.
  const TFrameSetup setup(FInSetup);
  EdMain->SetValue(s->AnzahlHaupt());
  EdHelp->SetValue(s->AnzahlTeil());
  CBLog->setChecked(s->LogScale());
  CBSpiegel->setChecked(s->Spiegel());
}

// Shows sample counts for the help picture. The guard keeps the 10 and the 4 out of an object that
// may be set.
void TGFRM_QXTimeAxisScale::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EdMain->SetValue(10);
  EdHelp->SetValue(4);
}

// Qt has already toggled the box when this runs, so a path that stores nothing has to call
// SetupEdits to bring the box back to the stored value.
void TGFRM_QXTimeAxisScale::CBLogClick() {
  TGClass_QXTimeAxisScale* s = Scale();
  if (InSetup() || !s) return;
  auto* axis = QuarloDynCast<TGClass_QXTimeLineAxis>(s->GetParentClass(TGClass_QXTimeLineAxis::StaticClass()));
  if (!axis) {
    // Only a time-line axis can take a logarithmic scale: the box shows the stored value again.
    SetupEdits();
    return;
  }
  TGClass_QXTimeAxisText* text = axis->AxisText();
  // The question comes only when the scale is switched on while the labels are not relative. With
  // absolute labels, Yes stores relative mode and then the scale; No stores neither and posts
  // nothing. Switching the scale off asks nothing and leaves the label mode as it is.
  if (CBLog->isChecked() && text && text->TextMode() != tatm_relative) {
    if (AskMessageRes(QX_AskRelativeLabels, QX_Information, MsgDlgButtons({mbYes, mbNo}), mbYes, mtInformation) !=
        mrYes) {
      SetupEdits();
      return;
    }
    text->SetTextMode(tatm_relative);
  }
  s->SetLogScale(CBLog->isChecked());
  // One change code covers both the label mode and the scale, and it is posted after both are
  // stored.
  PropertyChange(PCC_Redraw);
}

// --- the labels -------------------------------------------------------------------------------

TGFRM_QXTimeAxisText::TGFRM_QXTimeAxisText(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 196);
  CBDoDraw = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDoDraw"), Margin, 6, W - 2 * Margin, 20);
  CBDoDraw->setText(ResStr(QX_DrawTextLabels));
  FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), 4, 32, W - 8, 2);
  RBModeAbs = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBModeAbs"), Margin, 40, W - 2 * Margin, 20);
  RBModeAbs->setText(ResStr(QX_AbsoluteTime));
  LBFormat = FrameLabel(FramePanel, QStringLiteral("LBFormat"), ResStrColon(QX_Format), Margin + 20, 68);
  EDFormat = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDFormat"), EditX - 80, 64, 160, 22);
  CBDoDrawStartEnd = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDoDrawStartEnd"), Margin + 20, 92,
                                                   W - 2 * Margin - 20, 20);
  CBDoDrawStartEnd->setText(ResStr(QX_LabelStartEnd));
  RBModeRel = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBModeRel"), Margin, 118, W - 2 * Margin, 20);
  RBModeRel->setText(ResStr(QX_RelativeToStart));
  LBC = FrameLabel(FramePanel, QStringLiteral("LBC"), ResStrColon(QX_Count), Margin + 20, 146);
  DRRel = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("DRRel"), EditX - 80, 142, 110, 22);
  // The handler below and SetupEdits translate between list position and time unit with
  // TimeUnitOfIndex and TimeUnitIndex, so these two and the filling function must keep the same
  // order.
  FillTimeUnitList(DRRel);
  LBKomma = FrameLabel(FramePanel, QStringLiteral("LBKomma"), ResStrColon(QX_DecimalPoints), Margin, 174);
  EdKomma = SpinEdit(FramePanel, QStringLiteral("EdKomma"), EditX - 80, 170, 0, 5, 1);
  AdjustToFramePanel();
  QuarloConnect(CBDoDraw, &QCheckBox::clicked, this, [this] {
    if (TGClass_QXTimeAxisText* t = AxisText(); t && !InSetup()) {
      t->SetDoDraw(CBDoDraw->isChecked());
      PropertyChange(PCC_Layout);
    }
  });
  QuarloConnect(CBDoDrawStartEnd, &QCheckBox::clicked, this, [this] {
    if (TGClass_QXTimeAxisText* t = AxisText(); t && !InSetup()) {
      t->SetDoDrawStartEnd(CBDoDrawStartEnd->isChecked());
      PropertyChange(PCC_Layout);
    }
  });
  // The clicked signal comes from the user and not from setChecked. It also comes when the button
  // that is already checked is clicked, and the mode is then stored and posted once more.
  QuarloConnect(RBModeAbs, &QRadioButton::clicked, this, [this] { RBModeClick(); });
  QuarloConnect(RBModeRel, &QRadioButton::clicked, this, [this] { RBModeClick(); });
  // Stores the format at each keystroke. Unlike clicked, textChanged is also emitted by setText,
  // so without the InSetup() test SetupEdits would write the format back and post a change. Only
  // the stored format is trimmed; the edit keeps what was typed.
  QuarloConnect(EDFormat, &QLineEdit::textChanged, this, [this] {
    if (TGClass_QXTimeAxisText* t = AxisText(); t && !InSetup()) {
      t->SetDateTimeFormat(TrimRight(EDFormat->text()));
      PropertyChange(PCC_Layout);
    }
  });
  QuarloConnect(DRRel, &QComboBox::activated, this, [this] {
    if (TGClass_QXTimeAxisText* t = AxisText(); t && !InSetup()) {
      t->SetRelativeMode(TTimeRange(TimeUnitOfIndex(DRRel->currentIndex())));
      PropertyChange(PCC_Layout);
    }
  });
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_QXTimeAxisText* t = AxisText(); t && !InSetup()) {
      t->SetDecimals(RoundScaled<quint8>(EdKomma->Value(), 1));
      PropertyChange(PCC_Layout);
    }
  });
}

TGClass_QXTimeAxisText* TGFRM_QXTimeAxisText::AxisText() const {
  return QuarloDynCast<TGClass_QXTimeAxisText>(FPropQuarlo);
}

void TGFRM_QXTimeAxisText::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeAxisText* t = AxisText();
  if (!t) return;
  {
    const TFrameSetup setup(FInSetup);
    CBDoDraw->setChecked(t->DoDraw());
    (t->TextMode() != tatm_absolute ? RBModeRel : RBModeAbs)->setChecked(true);
    EDFormat->setText(t->DateTimeFormat());
    CBDoDrawStartEnd->setChecked(t->DoDrawStartEnd());
    DRRel->setCurrentIndex(TimeUnitIndex(int(t->RelativeMode())));
    EdKomma->SetValue(t->Decimals());
  }
  // Has to come after the radio buttons are filled, because the enabling follows the checked
  // button and not the stored mode.
  UpdateEnabling();
}

void TGFRM_QXTimeAxisText::UpdateEnabling() {
  TGClass_QXTimeAxisText* t = AxisText();
  // A logarithmic scale goes with relative labels, as CBLogClick of the divisions frame arranges,
  // so the absolute mode and its start and end labels cannot be chosen here.
  if (t && t->IsLogScale()) {
    RBModeAbs->setEnabled(false);
    CBDoDrawStartEnd->setEnabled(false);
    return;
  }
  // Format and start-end box belong to the absolute mode, the unit list to the relative one. The
  // decimals edit takes no part in this.
  const bool absolute = RBModeAbs->isChecked();
  EDFormat->setEnabled(absolute);
  CBDoDrawStartEnd->setEnabled(absolute);
  DRRel->setEnabled(!absolute);
}

// Shows absolute labels with a sample format. The guard matters most for the format text, whose
// textChanged would otherwise store the sample in the object.
void TGFRM_QXTimeAxisText::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBDoDraw->setChecked(true);
  RBModeAbs->setChecked(true);
  EDFormat->setText(QStringLiteral("DD.MM.YYYY"));
  DRRel->setCurrentIndex(2);
  UpdateEnabling();
}

void TGFRM_QXTimeAxisText::RBModeClick() {
  TGClass_QXTimeAxisText* t = AxisText();
  if (InSetup() || !t) return;
  // Both buttons lead here, and Qt has updated their checked state before the signal, so reading
  // one of them is enough. UpdateEnabling reads the same button afterwards.
  t->SetTextMode(RBModeAbs->isChecked() ? tatm_absolute : tatm_relative);
  UpdateEnabling();
  PropertyChange(PCC_Layout);
}
