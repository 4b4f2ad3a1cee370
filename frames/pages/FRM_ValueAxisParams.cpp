/*
 * Edits the scale of a value axis: its division, value range, logarithmic and mirrored display,
 * fixed distance and number format. SetupEdits fills the controls under a setup guard, and the
 * handlers store one setting each and post a redraw, layout or axis change. The range is either
 * the user's, entered in a dialog, or the automatic one of the owning data sequence element, which
 * is then copied into the stored bounds. The limits of the division step follow from the scale
 * type and these bounds, so they are updated after either changes. The number format is offered
 * only for an axis on a data sequence series.
 */
#include "frames/pages/FRM_ValueAxisParams.h"

#include <QFocusEvent>

#include "base/SysFormat.h"
#include "frames/pages/FRM_DLG_SondUserRange.h"
#include "frames/pages/QVC_FrameControls.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_Interval = 1148, QX_UserDefined = 1280, QX_From = 1149, QX_To = 1150, QX_Log = 1282,
                  QX_Mirror = 1305, QX_Distance = 1284, QX_Decimals = 1226, QX_CutDec = 1193, QX_Exponent = 1790;
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Axis = 213;
constexpr int W = 380, Margin = 8, EditX = 240;

// A horizontal rule across the parent, 380 - 2 * 8 = 364 wide. Y counts from the parent's top,
// which is why the rule at the top of PNKomma has 0.
TQuarloBevel* Line(QWidget* AParent, const QString& AName, int Y) {
  auto* b = FrameControl<TQuarloBevel>(AParent, AName, Margin, Y, W - 2 * Margin, 2);
  b->setFrameShape(QFrame::HLine);
  return b;
}
}  // namespace

TGFRM_ValueAxisParams::TGFRM_ValueAxisParams(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 342);
  // The callbacks are matched by position: division mode, step, number of main divisions, number
  // of subdivisions.
  MakeDivisionControls(FramePanel, {.Top = 6, .Margin = Margin, .EditX = EditX, .StepWidth = 120, .StepMaxLength = 20},
                       this,
                       {[this] { RBClick(); }, [this] { REEditChange(); }, [this] { EdAnzahlMainChange(); },
                        [this] { EdHelpChange(); }});
  BV1 = Line(FramePanel, QStringLiteral("BV1"), 102);
  LBRange = FrameLabel(FramePanel, QStringLiteral("LBRange"), ResStrColon(QX_Interval), Margin, 112);
  CBUserRange = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBUserRange"), EditX, 110, 130, 20);
  CBUserRange->setText(ResStr(QX_UserDefined));
  LBv = FrameLabel(FramePanel, QStringLiteral("LBv"), ResStrColon(QX_From), Margin + 20, 140);
  REUserXV = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("REUserXV"), 70, 136, 110, 22);
  LBb = FrameLabel(FramePanel, QStringLiteral("LBb"), ResStrColon(QX_To), 200, 140);
  REUserXB = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("REUserXB"), EditX, 136, 120, 22);
  CBLog = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBLog"), Margin + 20, 164, 160, 20);
  CBLog->setText(ResStr(QX_Log));
  CBSpiegel = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBSpiegel"), EditX, 164, 130, 20);
  CBSpiegel->setText(ResStr(QX_Mirror));
  BV2 = Line(FramePanel, QStringLiteral("BV2"), 190);
  CBAbstand = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAbstand"), Margin, 200, W - 2 * Margin, 20);
  CBAbstand->setText(ResStr(QX_Distance));
  REAbstand = QVCSpinEdit(FramePanel, QStringLiteral("REAbstand"), EditX, 224, 80, 0, 100, 1, 6);
  REAbstand->SetSpinValueType(vtFloat);
  REAbstand->SetFloatDecimals(1);
  LBmm = FrameLabel(FramePanel, QStringLiteral("LBmm"), QStringLiteral("mm"), EditX + 86, 228);
  // The number format has a panel of its own so that it can be hidden as a block. It has to stay
  // the lowest part, since the frame is shortened to its top edge when it is hidden.
  PNKomma = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNKomma"), 0, 252, W, 90);
  BV3 = Line(PNKomma, QStringLiteral("BV3"), 0);
  LBKomma = FrameLabel(PNKomma, QStringLiteral("LBKomma"), ResStrColon(QX_Decimals), Margin, 14);
  EdKomma = QVCSpinEdit(PNKomma, QStringLiteral("EdKomma"), EditX, 10, 60, 0, 8, 1, 1);
  CBCutDec = FrameControl<TQuarloCheckBox>(PNKomma, QStringLiteral("CBCutDec"), Margin, 40, W - 2 * Margin, 20);
  CBCutDec->setText(ResStr(QX_CutDec));
  CBExp = FrameControl<TQuarloCheckBox>(PNKomma, QStringLiteral("CBExp"), Margin, 62, W - 2 * Margin, 20);
  CBExp->setText(ResStr(QX_Exponent));
  AdjustToFramePanel();
  // The bounds are not typed here: entering either edit is caught by eventFilter, which opens the
  // range dialog.
  for (TQuarloEdit* e : {REUserXV, REUserXB}) {
    e->setReadOnly(true);
    e->installEventFilter(this);
  }
  QuarloConnect(CBUserRange, &QCheckBox::clicked, this, [this] { CBUserRangeClick(); });
  QuarloConnect(CBLog, &QCheckBox::clicked, this, [this] { CBLogClick(); });
  QuarloConnect(CBSpiegel, &QCheckBox::clicked, this, [this] { CBSpiegelClick(); });
  QuarloConnect(CBAbstand, &QCheckBox::clicked, this, [this] { CBAbstandClick(); });
  QuarloConnect(REAbstand, &TQuarloSpinEdit::UserChanged, this, [this] { REAbstandChange(); });
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] { EdKommaChange(); });
  // 14 and 16 are the property numbers handed to SetPVBoolean. They must match the properties that
  // SetupEdits reads back through CutDec and UseExponent.
  QuarloConnect(CBCutDec, &QCheckBox::clicked, this, [this](bool c) { OptionClick(14, c); });
  QuarloConnect(CBExp, &QCheckBox::clicked, this, [this](bool c) { OptionClick(16, c); });
}

TGClass_ValueAxisParams* TGFRM_ValueAxisParams::Params() const {
  return QuarloDynCast<TGClass_ValueAxisParams>(FPropQuarlo);
}

// Fits the frame to the kind of axis: 252 + 90 = 342 high with the number format, 252 without. No
// object counts as no series. SetupEdits later asks for the panel's visibility, which is decided
// here.
void TGFRM_ValueAxisParams::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_ValueAxisParams* p = Params();
  const bool series = p && p->IsOnDataSequenceSerie();
  PNKomma->setVisible(series);
  FramePanel->resize(FramePanel->width(), series ? PNKomma->y() + PNKomma->height() : PNKomma->y());
  AdjustToFramePanel();
}

// Both bounds are set to 0 first, so an axis outside a data sequence element answers the range 0
// to 0.
void TGFRM_ValueAxisParams::AutoRange(double& Von, double& Bis) const {
  Von = Bis = 0;
  if (auto* element = ParentAs<TGClass_DrawDataSequence>(FPropQuarlo)) element->GetDataSeqValueRange(Von, Bis);
}

// Writes the automatic range into the edits and also into the object's user bounds. A user range
// switched on later therefore starts from the last automatic values, and UpdateStepLimits can read
// the bounds from the object in both modes.
void TGFRM_ValueAxisParams::TakeAutoRange() {
  TGClass_ValueAxisParams* p = Params();
  if (!p) return;
  double von = 0, bis = 0;
  AutoRange(von, bis);
  REUserXV->setText(FloatToStr(von));
  REUserXB->setText(FloatToStr(bis));
  p->SetUserVon(von);
  p->SetUserBis(bis);
}

// Reads everything from the object and not from the controls, so the changed value has to be
// stored before the call.
void TGFRM_ValueAxisParams::UpdateStepLimits() {
  if (TGClass_ValueAxisParams* p = Params()) SetDivisionStepLimits(p->LogScale(), p->UserRange(), p->UserVon(), p->UserBis());
}

void TGFRM_ValueAxisParams::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ValueAxisParams* p = Params();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  ShowDivision(p->UseAnzahlHaupt(), p->Step(), p->AnzahlHaupt(), p->AnzahlTeil());
  CBUserRange->setChecked(p->UserRange());
  // In automatic mode the stored bounds may be out of date, so they are taken from the data anew.
  // This writes to the object but posts no change.
  if (p->UserRange()) {
    REUserXV->setText(FloatToStr(p->UserVon()));
    REUserXB->setText(FloatToStr(p->UserBis()));
  } else {
    TakeAutoRange();
  }
  // Comes after the range, because TakeAutoRange may just have replaced the bounds it reads.
  UpdateStepLimits();
  CBLog->setChecked(p->LogScale());
  CBSpiegel->setChecked(p->Spiegel());
  // The distance is stored in tenths of a millimetre, and 0 means that none is fixed: 25 shows as
  // 2.5 mm with the box checked, 0 leaves it unchecked and the edit disabled.
  CBAbstand->setChecked(p->UserAbstCMM() > 0);
  REAbstand->SetValue(p->UserAbstCMM() / 10.0);
  REAbstand->setEnabled(p->UserAbstCMM() > 0);
  // isVisibleTo tells whether the panel itself was hidden, even while the frame is not on screen
  // yet; isVisible would be false then.
  if (PNKomma->isVisibleTo(this)) {
    EdKomma->SetValue(p->Decimals());
    CBCutDec->setChecked(p->CutDec());
    CBExp->setChecked(p->UseExponent());
  }
}

void TGFRM_ValueAxisParams::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The demonstration values go to the controls alone. The guard keeps the change handlers from
  // storing them in the object.
  const TFrameSetup setup(FInSetup);
  ShowDivisionDemo();
  EdAnzahlMain->SetValue(5);
  CBUserRange->setChecked(true);
  REUserXV->setText(QStringLiteral("0"));
  REUserXB->setText(QStringLiteral("100"));
  REAbstand->setEnabled(false);
  EdKomma->SetValue(2);
}

bool TGFRM_ValueAxisParams::eventFilter(QObject* Watched, QEvent* Event) {
  if ((Watched == REUserXV || Watched == REUserXB) && UserFocusIn(Event)) {
    // The dialog waits until the focus event has been handled, as opening it inside the filter
    // would nest its event loop in the focus change. The edit is remembered by value because the
    // call runs after this method has returned. The event itself goes on to the base class.
    const bool toField = Watched == REUserXB;
    AfterEvent(this, [this, toField] { EditUserRange(toField); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// Opens the range dialog on copies of the stored values, so a cancel leaves the object's range
// alone. ToField tells the dialog which of the two bounds was entered.
void TGFRM_ValueAxisParams::EditUserRange(bool ToField) {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  double autoVon = 0, autoBis = 0;
  AutoRange(autoVon, autoBis);
  double von = p->UserVon(), bis = p->UserBis();
  bool user = p->UserRange();
  // The dialog's position is just below the range caption, in screen coordinates.
  const QPoint pos = LBRange->mapToGlobal(QPoint(0, LBRange->height() + 5));
  if (ExecuteSondUserRangeDialog(autoVon, autoBis, user, von, bis, ToField, pos)) {
    const TFrameSetup setup(FInSetup);
    // A logarithmic axis has no values at or below 0.
    if (CBLog->isChecked()) {
      if (von < 0) von = 0;
      if (bis < 0) bis = 1;
    }
    p->SetUserVon(von);
    REUserXV->setText(FloatToStr(von));
    p->SetUserBis(bis);
    REUserXB->setText(FloatToStr(bis));
    // The flag comes back from the dialog together with the bounds, so the check box has to be set
    // from it as well.
    p->SetUserRange(user);
    CBUserRange->setChecked(user);
    // Needs the new bounds and the new flag in the object, hence last in the block.
    UpdateStepLimits();
  }
  SetFocusToTreeView();
  // Posted after a cancel too: when CBUserRangeClick led here, the changed range mode is already
  // stored and has not been posted yet.
  PropertyChange(PCC_Axis);
}

void TGFRM_ValueAxisParams::RBClick() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  p->SetUseAnzahlHaupt(RBAnzahl->isChecked());
  // The mode decides which division controls can be used, so their state is renewed after it is
  // stored.
  UpdateDivisionEnabled();
  PropertyChange(PCC_Axis);
}

void TGFRM_ValueAxisParams::REEditChange() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  p->SetStep(REEdit->CheckedValue());
  PropertyChange(PCC_Axis);
}

void TGFRM_ValueAxisParams::EdAnzahlMainChange() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  // The count is kept in a byte, so the spin value is converted through StoredSpinValue and not by
  // a bare cast.
  p->SetAnzahlHaupt(StoredSpinValue<quint8>(EdAnzahlMain));
  PropertyChange(PCC_Axis);
}

void TGFRM_ValueAxisParams::EdHelpChange() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  p->SetAnzahlTeil(StoredSpinValue<quint8>(EdHelp));
  // Subdivisions post only a redraw, unlike the main divisions, which post an axis change.
  PropertyChange(PCC_Redraw);
}

void TGFRM_ValueAxisParams::CBUserRangeClick() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  p->SetUserRange(CBUserRange->isChecked());
  // EditUserRange posts the change itself, so nothing more is done here. It has to be called
  // outside a setup guard, as it returns at once while the flag is up.
  if (p->UserRange()) return EditUserRange(false);
  {
    const TFrameSetup setup(FInSetup);
    // Replaces the user's bounds by the automatic ones; the step limits are then worked out from
    // these.
    TakeAutoRange();
    UpdateStepLimits();
  }
  PropertyChange(PCC_Axis);
}

void TGFRM_ValueAxisParams::CBLogClick() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  p->SetLogScale(CBLog->isChecked());
  // The step limits depend on the scale type, so they are renewed once the new type is stored.
  UpdateStepLimits();
  PropertyChange(PCC_Axis);
}

void TGFRM_ValueAxisParams::CBSpiegelClick() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  p->SetSpiegel(CBSpiegel->isChecked());
  PropertyChange(PCC_Axis);
}

// Switching the fixed distance on stores 10 mm at once.
void TGFRM_ValueAxisParams::CBAbstandClick() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  // Keeps REAbstandChange from storing and posting a second time while the edit is set below.
  const TFrameSetup setup(FInSetup);
  const bool on = CBAbstand->isChecked();
  p->SetUserAbstCMM(on ? 100 : 0);
  // The minimum is in whole millimetres and is moved before the value: switching off has to allow
  // 0 before 0 is set, while switching on starts the range at 1 because a stored 0 means off.
  REAbstand->SetMinValue(on ? 1 : 0);
  REAbstand->SetValue(on ? 10.0 : 0.0);
  REAbstand->setEnabled(on);
  PropertyChange(PCC_Axis);
}

void TGFRM_ValueAxisParams::REAbstandChange() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  // Millimetres to stored tenths, rounded and not cut off: 12.5 becomes 125, and the edit's 100
  // becomes 1000, well within a qint16.
  p->SetUserAbstCMM(RoundScaled<qint16>(REAbstand->CheckedValue(), 10));
  PropertyChange(PCC_Axis);
}

void TGFRM_ValueAxisParams::EdKommaChange() {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  p->SetDecimals(StoredSpinValue<quint8>(EdKomma));
  // The number format changes the labels and not the range or division, so it posts a layout
  // change, as OptionClick does.
  PropertyChange(PCC_Layout);
}

// Serves both number format boxes. The property number is bound where the signal is connected, so
// another yes/no property of the axis needs just one more connection, provided a layout change is
// enough for it.
void TGFRM_ValueAxisParams::OptionClick(int PropID, bool Checked) {
  TGClass_ValueAxisParams* p = Params();
  if (InSetup() || !p) return;
  p->SetPVBoolean(PropID, Checked);
  PropertyChange(PCC_Layout);
}
