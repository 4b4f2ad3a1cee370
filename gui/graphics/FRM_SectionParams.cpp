/*
 * Builds four property frames of a cross-section and moves values between their controls and the
 * section's settings: scales and position, the look of the horizontal scale, the labelling, and
 * the elevation options. A constructor lays out the controls and then connects them; SetupEdits
 * copies the object into the controls while FInSetup is held. From then on a user's change runs a
 * handler, which returns if InSetup() is true or its object is absent, and otherwise writes to the
 * object and posts a change code through PropertyChange. Many controls also signal when code sets
 * them, so code that fills them needs that guard, or loading would write back and post changes.
 */
#include "gui/graphics/FRM_SectionParams.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>

#include "base/NumberText.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionParams.h"
#include "graphics/sections/TG_SectionSceneParams.h"
#include "graphics/sections/TG_SitePlanGraphic.h"
#include "project/TG_ProjectParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
// The codes differ by what was edited: 228 for scales, position and the absolute height field, 233
// for the labelling, 234 for the look of the horizontal scale and 225 for the angle and cut
// settings. A handler that posts the wrong one tells the host about a different kind of change.
constexpr quint16 SEC_Changed = 228;
constexpr quint16 SEC_NameChanged = 293;
constexpr quint16 SEC_LabelChanged = 233;
constexpr quint16 SEC_ScaleChanged = 234;
constexpr quint16 SEC_ElevationChanged = 225;
constexpr int Margin = 8;

// The box keeps Margin free on both sides, so W = 360 gives a box 344 wide at x = 8. Controls
// placed inside use coordinates relative to the box, not to the panel.
QGroupBox* Group(QWidget* AParent, const QString& AName, quint16 AText, int Y, int W, int H) {
  auto* g = FrameControl<QGroupBox>(AParent, AName, Margin, Y, W - 2 * Margin, H);
  g->setTitle(ResStr(AText));
  return g;
}

// Qt makes radio buttons with the same parent exclusive, so AParent decides which buttons form one
// choice. Two independent choices need two parents.
TQuarloRadioButton* Radio(QWidget* AParent, const QString& AName, const QString& AText, int X, int Y, int W = 150) {
  auto* r = FrameControl<TQuarloRadioButton>(AParent, AName, X, Y, W, 22);
  r->setText(AText);
  return r;
}

// The empty test must come first, because AText[0] needs a character to exist. The rest of the
// text keeps its case.
QString FirstUpper(QString AText) {
  if (!AText.isEmpty()) AText[0] = AText[0].toUpper();
  return AText;
}

// Lengths arrive in hundredths of a centimetre: 2970 is shown as 29.7. The second decimal is
// rounded away for display only.
QString Cm(double AHundredthsOfCm) { return FloatToStrFixed(AHundredthsOfCm / 100.0, 1); }
}  // namespace

// Decimals picks the value type as well as the precision: 0 makes an integer edit, anything above
// it a float edit. A MaxLength of 0 leaves the control's own length limit as it is.
TQuarloSpinEdit* SectionFrameSpin(QWidget* AParent, const QString& AName, int X, int Y, int W, int Decimals,
                                  double Step, double Min, double Max, int MaxLength) {
  auto* e = FrameControl<TQuarloSpinEdit>(AParent, AName, X, Y, W, 22);
  e->SetSpinValueType(Decimals > 0 ? vtFloat : vtInteger);
  e->SetFloatDecimals(quint8(Decimals));
  e->SetIncrement(Step);
  e->SetMinValue(Min);
  e->SetMaxValue(Max);
  if (MaxLength > 0) e->setMaxLength(MaxLength);
  return e;
}

qint32 SectionTenthsOfWholeMM(double AMillimetres) { return qint32(std::nearbyint(AMillimetres)) * 10; }

// --- scales and position ------------------------------------------------------------------

TGFRM_SectionParams::TGFRM_SectionParams(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 360;
  // The height of 300 is provisional. Each group is placed from the bottom edge of the one before
  // it, and the panel gets its real height from the last group further down.
  FramePanel = MakeFramePanel(W, 300);
  GBS = Group(FramePanel, QStringLiteral("GBS"), 3862, 4, W, 138);
  ST4LBHorscale = FrameLabel(GBS, QStringLiteral("ST4LBHorscale"), ResStr(1122), 10, 24);
  ST4Lb1a = FrameLabel(GBS, QStringLiteral("ST4Lb1a"), QStringLiteral("1:"), 100, 24);
  ST4REHorScale = SectionFrameSpin(GBS, QStringLiteral("ST4REHorScale"), 118, 20, 100, 0, 100, 1, 100000000, 9);
  ST4LBSLC = FrameLabel(GBS, QStringLiteral("ST4LBSLC"), QString(), 224, 24);
  ST4LBVerScale = FrameLabel(GBS, QStringLiteral("ST4LBVerScale"), ResStr(1121), 10, 52);
  ST4Lb1b = FrameLabel(GBS, QStringLiteral("ST4Lb1b"), QStringLiteral("1:"), 100, 52);
  ST4REVerScale = SectionFrameSpin(GBS, QStringLiteral("ST4REVerScale"), 118, 48, 100, 0, 10, 1, 100000000, 9);
  ST4LBSHC = FrameLabel(GBS, QStringLiteral("ST4LBSHC"), QString(), 224, 52);
  CBAltS = FrameControl<TQuarloCheckBox>(GBS, QStringLiteral("CBAltS"), 10, 80, 18, 22);
  LBAltS = FrameLabel(GBS, QStringLiteral("LBAltS"), ResStrColon(2196), 30, 84);
  // The caption is a separate label beside an empty check box, so its clicks have to be caught by
  // eventFilter and passed on.
  LBAltS->installEventFilter(this);
  Label1 = FrameLabel(GBS, QStringLiteral("Label1"), QStringLiteral("1:"), 100, 110);
  REScaleAlt = SectionFrameSpin(GBS, QStringLiteral("REScaleAlt"), 118, 106, 100, 0, 10, 1, 100000000, 7);

  GBP = Group(FramePanel, QStringLiteral("GBP"), 1256, GBS->y() + GBS->height() + 6, W, 56);
  ST4LBPosX = FrameLabel(GBP, QStringLiteral("ST4LBPosX"), QStringLiteral("X:"), 10, 26);
  ST4REPosX = SectionFrameSpin(GBP, QStringLiteral("ST4REPosX"), 30, 22, 90, 2, 1, 0, 0, 8);
  ST4Lbcm1 = FrameLabel(GBP, QStringLiteral("ST4Lbcm1"), QStringLiteral("cm"), 124, 26);
  ST4LBPosY = FrameLabel(GBP, QStringLiteral("ST4LBPosY"), QStringLiteral("Y:"), 170, 26);
  ST4REPosY = SectionFrameSpin(GBP, QStringLiteral("ST4REPosY"), 190, 22, 90, 2, 1, 0, 0, 8);
  ST4Lbcm2 = FrameLabel(GBP, QStringLiteral("ST4Lbcm2"), QStringLiteral("cm"), 284, 26);

  GBPage = Group(FramePanel, QStringLiteral("GBPage"), 1047, GBP->y() + GBP->height() + 6, W, 80);
  ST4Min = FrameLabel(GBPage, QStringLiteral("ST4Min"), ResStr(1364), 10, 26);
  ST4LBMinT = FrameLabel(GBPage, QStringLiteral("ST4LBMinT"), QString(), 60, 26);
  CBKPage = FrameControl<TQuarloCheckBox>(GBPage, QStringLiteral("CBKPage"), 10, 50, W - 40, 22);
  CBKPage->setText(ResStr(1368));
  FramePanel->resize(W, GBPage->y() + GBPage->height() + 6);
  AdjustToFramePanel();

  // Connected last, so that building the controls cannot reach a handler. textChanged also fires
  // when code sets the text, whereas clicked does not fire on setChecked; the edits are therefore
  // what makes the setup guard necessary.
  QuarloConnect(ST4REHorScale, &QLineEdit::textChanged, this, [this] { HorScaleChange(); });
  QuarloConnect(ST4REVerScale, &QLineEdit::textChanged, this, [this] { VerScaleChange(); });
  QuarloConnect(CBAltS, &QCheckBox::clicked, this, [this] { AltScaleClick(); });
  QuarloConnect(REScaleAlt, &QLineEdit::textChanged, this, [this] { AltScaleChange(); });
  QuarloConnect(ST4REPosX, &QLineEdit::textChanged, this, [this] { PosChange(false); });
  QuarloConnect(ST4REPosY, &QLineEdit::textChanged, this, [this] { PosChange(true); });
  QuarloConnect(CBKPage, &QCheckBox::clicked, this, [this] { CBKPageClick(); });
}

bool TGFRM_SectionParams::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // A click on the label toggles its check box.
  if (AWatched == LBAltS && AEvent->type() == QEvent::MouseButtonRelease && CBAltS->isEnabled()) {
    // click() is used rather than setChecked() because it emits clicked, which runs AltScaleClick
    // and so stores the new state. Returning true ends the handling of the mouse event here.
    CBAltS->click();
    return true;
  }
  return TQ3PropertyFrame::eventFilter(AWatched, AEvent);
}

// The cast is made anew on each call, so the result follows the object currently set in the frame.
// It is null when there is none or it has another type, which is why callers test it.
TGClass_SectionParams* TGFRM_SectionParams::Params() const { return QuarloDynCast<TGClass_SectionParams>(FPropQuarlo); }

TGClass_Section* TGFRM_SectionParams::Section() const { return ParentAs<TGClass_Section>(Params()); }

// W and H are in hundredths of a centimetre. Index 0 to 5 names a row of the paper table, 6 means
// larger than A0 and shows the measured size itself, and any other index gives the text 1371. For
// landscape the row's sides are swapped: a row of width 2970 and height 4200 reads 42.0 x 29.7 cm.
QString TGFRM_SectionParams::MinFormatText(qint32 W, qint32 H) {
  qint32 index = 0;
  bool landscape = false;
  FindDINPaperFormat(W, H, index, landscape);
  if (index >= 0 && index <= 5) {
    const TPaperFormatRow& row = PaperFormatTable[size_t(index)];
    const qint32 first = landscape ? row.Height : row.Width, second = landscape ? row.Width : row.Height;
    return QString::fromLatin1(row.Name) + QStringLiteral(" ") + ResStr(landscape ? 1373 : 1372) +
           QStringLiteral(" ( ") + Cm(first) + QStringLiteral(" x ") + Cm(second) + QStringLiteral(" cm )");
  }
  if (index == 6) return QStringLiteral(">A0 ( ") + Cm(W) + QStringLiteral(" x ") + Cm(H) + QStringLiteral(" cm )");
  return ResStr(1371);
}

// Shows values derived from the section: its length and height beside the two scales, and the
// smallest paper format that goes with them. Only labels are written, so no setup guard is needed.
// Without adjustSize a label would keep the width of its former text and could cut off a longer
// one.
void TGFRM_SectionParams::ShowSize() {
  TGClass_Section* s = Section();
  if (!s) return;
  const qint32 w = s->SchnittLCMM, h = s->SchnittHCMM;
  ST4LBSLC->setText(QStringLiteral(" = ") + Cm(w) + QStringLiteral(" cm"));
  ST4LBSHC->setText(QStringLiteral(" = ") + Cm(h) + QStringLiteral(" cm"));
  ST4LBSLC->adjustSize();
  ST4LBSHC->adjustSize();
  ST4LBMinT->setText(MinFormatText(w, h));
  ST4LBMinT->adjustSize();
}

// Reads the object and not the check box, so a handler must store the new state before calling
// this. When no section is found, the page controls keep the state they have.
void TGFRM_SectionParams::EnableControls() {
  TGClass_SectionParams* p = Params();
  if (!p) return;
  REScaleAlt->setEnabled(p->UseGroundLevelScale());
  if (TGClass_Section* s = Section()) {
    const bool page = s->AllowPreparePage();
    CBKPage->setEnabled(page);
    ST4Min->setEnabled(page);
    ST4LBMinT->setEnabled(page);
  }
}

void TGFRM_SectionParams::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Held until the method ends, so the SetValue calls below do not come back through
  // HorScaleChange, AltScaleChange and the others as if the user had typed.
  const TFrameSetup setup(FInSetup);
  TGClass_SectionParams* p = Params();
  if (!p) return;
  // The edit takes whole numbers, so the scale is rounded for display. The object keeps its exact
  // value until the user changes the text.
  ST4REHorScale->SetValue(std::nearbyint(p->HorizontalScale()));
  ST4REVerScale->SetValue(p->ScaleParams()->Scale());
  CBAltS->setChecked(p->UseGroundLevelScale());
  REScaleAlt->SetValue(p->GroundLevelScale());
  // The position is stored in hundredths of a centimetre and edited in centimetres: 250 is shown
  // as 2.5. PosChange does the reverse, and both must use the same factor.
  ST4REPosX->SetValue(p->XPosition() / 100.0);
  ST4REPosY->SetValue(p->YPosition() / 100.0);
  CBKPage->setChecked(p->KonfigurePage());
  ShowSize();
  EnableControls();
}

void TGFRM_SectionParams::RefreshPropertyFrameData(int Param) {
  TQ3PropertyFrame::RefreshPropertyFrameData(Param);
  // For the code 8 only the derived labels are renewed here; the edits are left alone, so text
  // being typed is not replaced.
  if (Param == 8) ShowSize();
}

// Fills the controls with sample values for the help display. The guard keeps the samples out of a
// property object that may be set. Switching the mode off restores nothing here; the real values
// return with the next SetupEdits.
void TGFRM_SectionParams::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  ST4REHorScale->SetValue(25000);
  ST4REVerScale->SetValue(100);
  REScaleAlt->SetValue(100);
  REScaleAlt->setEnabled(false);
  ST4REPosX->SetValue(4);
  ST4REPosY->SetValue(5);
  CBKPage->setChecked(true);
  ST4LBMinT->setText(QStringLiteral("A3"));
  ST4LBMinT->adjustSize();
}

// Runs on each change of the text, so typing 500 stores and posts a change for every digit, not
// once at the end.
void TGFRM_SectionParams::HorScaleChange() {
  TGClass_SectionParams* p = Params();
  if (InSetup() || !p) return;
  p->SetHorizontalScale(ST4REHorScale->CheckedValue());
  PropertyChange(SEC_Changed);
}

void TGFRM_SectionParams::VerScaleChange() {
  TGClass_SectionParams* p = Params();
  if (InSetup() || !p) return;
  const quint32 scale = quint32(std::nearbyint(ST4REVerScale->CheckedValue()));
  p->ScaleParams()->SetScale(scale);
  // Without a ground level scale of its own, that edit mirrors the vertical scale: typing 200
  // shows 200 in both. The guard stops the mirrored text from running AltScaleChange, which would
  // store 200 as the ground level scale and post a second change.
  if (!p->UseGroundLevelScale()) {
    const TFrameSetup setup(FInSetup);
    REScaleAlt->SetValue(scale);
  }
  PropertyChange(SEC_Changed);
}

void TGFRM_SectionParams::AltScaleClick() {
  TGClass_SectionParams* p = Params();
  if (InSetup() || !p) return;
  p->SetUseGroundLevelScale(CBAltS->isChecked());
  // Must follow the store above, since EnableControls takes the state of the scale edit from the
  // object.
  EnableControls();
  PropertyChange(SEC_Changed);
}

void TGFRM_SectionParams::AltScaleChange() {
  TGClass_SectionParams* p = Params();
  if (InSetup() || !p) return;
  p->SetGroundLevelScale(quint32(std::nearbyint(REScaleAlt->CheckedValue())));
  PropertyChange(SEC_Changed);
}

void TGFRM_SectionParams::PosChange(bool AY) {
  TGClass_SectionParams* p = Params();
  if (InSetup() || !p) return;
  const double cm = (AY ? ST4REPosY : ST4REPosX)->Value();
  // Converts to hundredths of a centimetre, so 12.34 becomes 1234. The limits apply before the
  // cast because converting a double outside the range of qint32 is undefined in C++.
  const qint32 v = qint32(qBound(-2147483647.0, std::nearbyint(cm * 100.0), 2147483647.0));
  if (AY)
    p->SetYPosition(v);
  else
    p->SetXPosition(v);
  PropertyChange(SEC_Changed);
}

void TGFRM_SectionParams::CBKPageClick() {
  TGClass_SectionParams* p = Params();
  if (InSetup() || !p) return;
  p->SetKonfigurePage(CBKPage->isChecked());
  // The state is read back from the object after the store. Switching the page layout on posts
  // 228, switching it off posts 293.
  PropertyChange(p->KonfigurePage() ? SEC_Changed : SEC_NameChanged);
}

// --- the horizontal scale's look -------------------------------------------------------------

TGFRM_SectionHorScaleGraphic::TGFRM_SectionHorScaleGraphic(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 340;
  FramePanel = MakeFramePanel(W, 300);
  // Each choice has its own group box, which keeps the four sets of radio buttons independent of
  // one another.
  GBDiv = Group(FramePanel, QStringLiteral("GBDiv"), 4706, 4, W, 50);
  RBDiv1 = Radio(GBDiv, QStringLiteral("RBDiv1"), QStringLiteral("1"), 12, 20, 60);
  RBDiv2 = Radio(GBDiv, QStringLiteral("RBDiv2"), QStringLiteral("2"), 92, 20, 60);
  RBDiv4 = Radio(GBDiv, QStringLiteral("RBDiv4"), QStringLiteral("4"), 172, 20, 60);
  GBStyle = Group(FramePanel, QStringLiteral("GBStyle"), 3300, GBDiv->y() + GBDiv->height() + 4, W, 80);
  // The style buttons carry no text; the label beside each one draws the style with line and block
  // characters.
  RBStyleSimple = Radio(GBStyle, QStringLiteral("RBStyleSimple"), QString(), 12, 22, 20);
  Im1 = FrameLabel(GBStyle, QStringLiteral("Im1"), QStringLiteral("|\u2014\u2014|\u2014\u2014|"), 34, 24);
  RBStyleRectangles = Radio(GBStyle, QStringLiteral("RBStyleRectangles"), QString(), 12, 48, 20);
  Im2 = FrameLabel(GBStyle, QStringLiteral("Im2"),
                   QStringLiteral("\u2588\u2588\u2591\u2591\u2588\u2588\u2591\u2591"), 34, 50);
  EDRectH = SectionFrameSpin(GBStyle, QStringLiteral("EDRectH"), 180, 46, 60, 1, 1, 0, 5, 3);
  LB1mm = FrameLabel(GBStyle, QStringLiteral("LB1mm"), QStringLiteral("mm"), 246, 50);
  GBLPos = Group(FramePanel, QStringLiteral("GBLPos"), 6380, GBStyle->y() + GBStyle->height() + 4, W, 76);
  RBLTop = Radio(GBLPos, QStringLiteral("RBLTop"), FirstUpper(ResStr(1020)), 12, 20, 120);
  RBLBot = Radio(GBLPos, QStringLiteral("RBLBot"), FirstUpper(ResStr(1021)), 140, 20, 120);
  LBTickL = FrameLabel(GBLPos, QStringLiteral("LBTickL"), ResStrColon(1167), 12, 50);
  EDTickL = SectionFrameSpin(GBLPos, QStringLiteral("EDTickL"), 180, 46, 60, 1, 1, 0, 5, 3);
  LB2mm = FrameLabel(GBLPos, QStringLiteral("LB2mm"), QStringLiteral("mm"), 246, 50);
  GBUnit = Group(FramePanel, QStringLiteral("GBUnit"), 6968, GBLPos->y() + GBLPos->height() + 4, W, 76);
  RBUnitAuto = Radio(GBUnit, QStringLiteral("RBUnitAuto"), ResStr(1038), 12, 20, 120);
  LBAuto = FrameLabel(GBUnit, QStringLiteral("LBAuto"), QString(), 140, 24);
  RBUnitMan = Radio(GBUnit, QStringLiteral("RBUnitMan"), FirstUpper(ResStr(7497)), 12, 46, 120);
  EDUnit = FrameControl<QLineEdit>(GBUnit, QStringLiteral("EDUnit"), 140, 46, 100, 22);
  FramePanel->resize(W, GBUnit->y() + GBUnit->height() + 6);
  AdjustToFramePanel();

  // Only the button the user clicks emits clicked, not the one that loses its check, so a handler
  // shared by the group runs once per choice.
  for (TQuarloRadioButton* r : {RBDiv1, RBDiv2, RBDiv4})
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { DivisionsClick(); });
  for (TQuarloRadioButton* r : {RBStyleSimple, RBStyleRectangles})
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { StyleClick(); });
  for (TQuarloRadioButton* r : {RBLTop, RBLBot}) QuarloConnect(r, &QRadioButton::clicked, this, [this] { LabelPosClick(); });
  for (TQuarloRadioButton* r : {RBUnitAuto, RBUnitMan})
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { UnitTypeClick(); });
  QuarloConnect(EDRectH, &QLineEdit::textChanged, this, [this] { RectHeightChange(); });
  QuarloConnect(EDTickL, &QLineEdit::textChanged, this, [this] { TickLengthChange(); });
  QuarloConnect(EDUnit, &QLineEdit::textChanged, this, [this] { UnitChange(); });
}

TGClass_SectionHorScaleGraphic* TGFRM_SectionHorScaleGraphic::Scale() const {
  return QuarloDynCast<TGClass_SectionHorScaleGraphic>(FPropQuarlo);
}

void TGFRM_SectionHorScaleGraphic::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_SectionHorScaleGraphic* g = Scale();
  if (!g) return;
  // Any count other than 1 or 2 is shown as 4, in line with DivisionsClick, which stores 4 when
  // neither of the first two buttons is checked.
  const qint16 d = g->Divisions();
  (d == 1 ? RBDiv1 : d == 2 ? RBDiv2 : RBDiv4)->setChecked(true);
  (g->ScaleStyle() != 0 ? RBStyleRectangles : RBStyleSimple)->setChecked(true);
  // Stored in tenths of a millimetre, shown in millimetres: 25 appears as 2.5. The way back goes
  // through SectionTenthsOfWholeMM and keeps whole millimetres only, so an edited value of 3.4 is
  // stored as 30.
  EDRectH->SetValue(g->RectangleHeight() / 10.0);
  (g->LabelPos() != 0 ? RBLBot : RBLTop)->setChecked(true);
  EDTickL->SetValue(g->TickLength() / 10.0);
  // The EPSG number is shown only for the automatic unit; a manual unit has a dash in its place.
  if (g->UnitType() != 0) {
    RBUnitMan->setChecked(true);
    LBAuto->setText(QStringLiteral("EPSG: -"));
  } else {
    RBUnitAuto->setChecked(true);
    LBAuto->setText(QStringLiteral("EPSG: ") + QString::number(g->SectionEPSG));
  }
  LBAuto->adjustSize();
  EDUnit->setText(g->UnitSymbol());
  // The unit mode is shown, not chosen here.
  if (RBUnitAuto->isChecked()) {
    RBUnitMan->setEnabled(false);
    EDUnit->setEnabled(false);
  } else {
    RBUnitAuto->setEnabled(false);
  }
}

// Shows a sample with one division, rectangles, labels on top and the manual unit "m". The guard
// is needed for EDUnit, whose setText would otherwise store "m" in the object; the radio buttons
// do not signal clicked when set from code. The two millimetre edits keep their contents.
void TGFRM_SectionHorScaleGraphic::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RBDiv1->setChecked(true);
  RBStyleRectangles->setChecked(true);
  RBLTop->setChecked(true);
  RBUnitMan->setChecked(true);
  LBAuto->setText(QString());
  EDUnit->setText(QStringLiteral("m"));
}

void TGFRM_SectionHorScaleGraphic::DivisionsClick() {
  TGClass_SectionHorScaleGraphic* g = Scale();
  if (InSetup() || !g) return;
  g->SetDivisions(RBDiv1->isChecked() ? 1 : RBDiv2->isChecked() ? 2 : 4);
  PropertyChange(SEC_ScaleChanged);
}

void TGFRM_SectionHorScaleGraphic::StyleClick() {
  TGClass_SectionHorScaleGraphic* g = Scale();
  if (InSetup() || !g) return;
  g->SetScaleStyle(RBStyleSimple->isChecked() ? shscales_simple : shscales_rectangles);
  PropertyChange(SEC_ScaleChanged);
}

void TGFRM_SectionHorScaleGraphic::RectHeightChange() {
  TGClass_SectionHorScaleGraphic* g = Scale();
  if (InSetup() || !g) return;
  g->SetRectangleHeight(qint16(SectionTenthsOfWholeMM(EDRectH->CheckedValue())));
  PropertyChange(SEC_ScaleChanged);
}

void TGFRM_SectionHorScaleGraphic::LabelPosClick() {
  TGClass_SectionHorScaleGraphic* g = Scale();
  if (InSetup() || !g) return;
  g->SetLabelPos(RBLTop->isChecked() ? shscalel_top : shscalel_bottom);
  PropertyChange(SEC_ScaleChanged);
}

void TGFRM_SectionHorScaleGraphic::TickLengthChange() {
  TGClass_SectionHorScaleGraphic* g = Scale();
  if (InSetup() || !g) return;
  g->SetTickLength(qint16(SectionTenthsOfWholeMM(EDTickL->CheckedValue())));
  PropertyChange(SEC_ScaleChanged);
}

// SetupEdits disables the button of the other mode, so a click after it stores the mode already in
// force. The label and the enabled states are not renewed here.
void TGFRM_SectionHorScaleGraphic::UnitTypeClick() {
  TGClass_SectionHorScaleGraphic* g = Scale();
  if (InSetup() || !g) return;
  g->SetUnitType(RBUnitAuto->isChecked() ? shscalelu_auto : shscalelu_manual);
  PropertyChange(SEC_ScaleChanged);
}

void TGFRM_SectionHorScaleGraphic::UnitChange() {
  TGClass_SectionHorScaleGraphic* g = Scale();
  if (InSetup() || !g) return;
  // Spaces at the ends are dropped in the stored symbol only. The edit is not rewritten, so the
  // cursor stays put while the user types.
  g->SetUnitSymbol(EDUnit->text().trimmed());
  PropertyChange(SEC_ScaleChanged);
}

// --- the labelling of the distance ruler -----------------------------------------------------

TGFRM_SectionObjectInfoOptions::TGFRM_SectionObjectInfoOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 360, X = 100;
  FramePanel = MakeFramePanel(W, 160);
  LBCaption = FrameLabel(FramePanel, QStringLiteral("LBCaption"), ResStrColon(3171), Margin, 12);
  EDCaption = FrameControl<QLineEdit>(FramePanel, QStringLiteral("EDCaption"), X, 8, W - X - Margin, 22);
  LBMacro = FrameLabel(FramePanel, QStringLiteral("LBMacro"), ResStrColon(5935), Margin, 40);
  EDMacro = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDMacro"), X, 36, W - X - Margin, 22);
  EDMacro->SetButtonGlyph(btglyph_3Dots);
  LBNorm = FrameLabel(FramePanel, QStringLiteral("LBNorm"), ResStrColon(1128), Margin, 68);
  CBL_TRC = FrameControl<QComboBox>(FramePanel, QStringLiteral("CBL_TRC"), X, 64, W - X - Margin, 22);
  LBPos = FrameLabel(FramePanel, QStringLiteral("LBPos"), ResStrColon(1256), Margin, 96);
  // Both buttons sit directly on the panel and are its only radio buttons, so they exclude each
  // other without a group box. Another pair on this panel would join the same choice.
  RBBelow = Radio(FramePanel, QStringLiteral("RBBelow"), ResStr(8840), X, 92, W - X - Margin);
  RBBetween = Radio(FramePanel, QStringLiteral("RBBetween"), ResStr(8841), X, 116, W - X - Margin);
  // The last button starts at 116 and is 22 high; with the margin of 8 the panel ends at 146. A
  // new row below needs this number changed by hand.
  FramePanel->resize(W, 146);
  AdjustToFramePanel();

  QuarloConnect(EDCaption, &QLineEdit::textChanged, this, [this] { CaptionChange(); });
  QuarloConnect(EDMacro, &QLineEdit::textChanged, this, [this] { MacroChange(); });
  EDMacro->OnButtonClick = [this](QWidget*) { MacroButtonClick(); };
  QuarloConnect(CBL_TRC, &QComboBox::currentIndexChanged, this, [this] { TRCChange(); });
  for (TQuarloRadioButton* r : {RBBelow, RBBetween})
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { PositionClick(); });
}

TGClass_SectionObjectInfoOptions* TGFRM_SectionObjectInfoOptions::Options() const {
  return QuarloDynCast<TGClass_SectionObjectInfoOptions>(FPropQuarlo);
}

// Loads the caption, macro, standard and position under the guard. Refilling the combo box changes
// its current index several times, and each change would otherwise reach TRCChange and overwrite
// the stored standard.
void TGFRM_SectionObjectInfoOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_SectionObjectInfoOptions* o = Options();
  if (!o) return;
  EDCaption->setText(o->TextCaption());
  EDMacro->setText(o->TextMacro());
  // The standards, sorted by name after the automatic entry; each item carries its number.
  CBL_TRC->clear();
  if (TGClass_TranslationTypes* types = TranslationTypesInstance()) {
    TStringList names;
    types->GetTypeNamesAuto(names);
    QList<QPair<QString, int>> items;
    for (int i = 0; i < names.Count(); ++i) {
      auto* t = static_cast<TGClass_TranslationType*>(names.Objects(i));
      // An entry without an object gets the number 0. The number travels with the name through the
      // sort, so the selection depends on it and not on the position in the list.
      items.append({names[i], t ? int(t->TranslationID()) : 0});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& A, const auto& B) { return A.first.localeAwareCompare(B.first) < 0; });
    for (const auto& [name, id] : items) CBL_TRC->addItem(name, id);
  }
  // findData answers -1 when the stored number is not in the list or the list is empty. The box
  // then shows no selection and the object keeps its number.
  CBL_TRC->setCurrentIndex(CBL_TRC->findData(int(o->TranslateTRC())));
  (o->TextPositionType() != 0 ? RBBetween : RBBelow)->setChecked(true);
}

void TGFRM_SectionObjectInfoOptions::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  EDCaption->setText(ResStr(1360));
  EDMacro->setText(QStringLiteral("$SHORTNAME$"));
  RBBelow->setChecked(true);
}

void TGFRM_SectionObjectInfoOptions::CaptionChange() {
  TGClass_SectionObjectInfoOptions* o = Options();
  if (InSetup() || !o) return;
  // The caption is stored exactly as typed, spaces at the ends included, unlike the macro, which
  // is trimmed.
  o->SetTextCaption(EDCaption->text());
  PropertyChange(SEC_LabelChanged);
}

void TGFRM_SectionObjectInfoOptions::MacroChange() {
  TGClass_SectionObjectInfoOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetTextMacro(EDMacro->text().trimmed());
  PropertyChange(SEC_LabelChanged);
}

// The dialog works on a copy of the text, so cancelling changes nothing. On acceptance setText
// emits textChanged, and MacroChange stores the macro and posts the change; doing it here too
// would post twice. An unchanged text emits no signal and posts nothing.
void TGFRM_SectionObjectInfoOptions::MacroButtonClick() {
  TGClass_SectionObjectInfoOptions* o = Options();
  if (InSetup() || !o) return;
  QString macro = EDMacro->text();
  if (EditMakroFormula(o, 1, ResStr(1941), tedmt_makro, macro, GetCenterPos())) EDMacro->setText(macro);
}

void TGFRM_SectionObjectInfoOptions::TRCChange() {
  TGClass_SectionObjectInfoOptions* o = Options();
  // An index below 0 means that nothing is selected. Its data would convert to 0, so without this
  // test clearing the selection would store the standard with number 0.
  if (InSetup() || !o || CBL_TRC->currentIndex() < 0) return;
  o->SetTranslateTRC(quint8(CBL_TRC->currentData().toInt()));
  PropertyChange(SEC_LabelChanged);
}

void TGFRM_SectionObjectInfoOptions::PositionClick() {
  TGClass_SectionObjectInfoOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetTextPositionType(RBBelow->isChecked() ? spoitp_BelowObject : spoitp_BetweenObjects);
  PropertyChange(SEC_LabelChanged);
}

// --- the elevation settings ------------------------------------------------------------------

TGFRM_SectionElevationOptions::TGFRM_SectionElevationOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 360;
  FramePanel = MakeFramePanel(W, 320);
  GBNN = Group(FramePanel, QStringLiteral("GBNN"), 2606, 4, W, 110);
  LBNN = FrameLabel(GBNN, QStringLiteral("LBNN"), ResStr(2197), 12, 20);
  LBNN->setWordWrap(true);
  // The width has to be fixed before adjustSize, so that the height is measured for the wrapped
  // text. The combo box and the height of the group follow from it, which leaves room for a longer
  // translation.
  LBNN->setFixedWidth(W - 2 * Margin - 24);
  LBNN->adjustSize();
  NNFields = FrameControl<QComboBox>(GBNN, QStringLiteral("NNFields"), 12, LBNN->y() + LBNN->height() + 6,
                                     W - 2 * Margin - 24, 22);
  GBNN->resize(GBNN->width(), NNFields->y() + NNFields->height() + 10);
  GBA = Group(FramePanel, QStringLiteral("GBA"), 5821, GBNN->y() + GBNN->height() + 4, W, 80);
  UseAngle = FrameControl<TQuarloCheckBox>(GBA, QStringLiteral("UseAngle"), 12, 20, W - 2 * Margin - 16, 22);
  UseAngle->setText(ResStr(5827));
  LBA = FrameLabel(GBA, QStringLiteral("LBA"), ResStrColon(5821), 12, 52);
  CBAngle = FrameControl<QComboBox>(GBA, QStringLiteral("CBAngle"), 110, 48, W - 2 * Margin - 122, 22);
  // Editable, so a field that is not in the list can be typed. currentTextChanged, connected
  // below, covers both typing and picking an entry.
  CBAngle->setEditable(true);
  GBH = Group(FramePanel, QStringLiteral("GBH"), 1243, GBA->y() + GBA->height() + 4, W, 144);
  CBCut = FrameControl<TQuarloCheckBox>(GBH, QStringLiteral("CBCut"), 12, 20, W - 2 * Margin - 16, 22);
  CBCut->setText(ResStr(1583));
  LBBei = FrameLabel(GBH, QStringLiteral("LBBei"), ResStr(1584), 32, 50);
  EDCut = SectionFrameSpin(GBH, QStringLiteral("EDCut"), 70, 46, 100, 2, 1, 0, 0, 0);
  auto* bevel = FrameControl<QFrame>(GBH, QStringLiteral("BV1"), 12, 76, W - 2 * Margin - 24, 2);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  CBCutGOK = FrameControl<TQuarloCheckBox>(GBH, QStringLiteral("CBCutGOK"), 12, 84, W - 2 * Margin - 16, 22);
  CBCutGOK->setText(ResStr(4701));
  EDCutGOK = SectionFrameSpin(GBH, QStringLiteral("EDCutGOK"), 70, 110, 100, 2, 1, 0, 100000, 0);
  FramePanel->resize(W, GBH->y() + GBH->height() + 6);
  AdjustToFramePanel();

  QuarloConnect(NNFields, &QComboBox::currentIndexChanged, this, [this] { NNFieldsChange(); });
  QuarloConnect(UseAngle, &QCheckBox::clicked, this, [this] { UseAngleClick(); });
  QuarloConnect(CBAngle, &QComboBox::currentTextChanged, this, [this] { AngleChange(); });
  QuarloConnect(CBCut, &QCheckBox::clicked, this, [this] { CutClick(); });
  QuarloConnect(EDCut, &QLineEdit::textChanged, this, [this] { CutChange(); });
  QuarloConnect(CBCutGOK, &QCheckBox::clicked, this, [this] { CutGOKClick(); });
  QuarloConnect(EDCutGOK, &QLineEdit::textChanged, this, [this] { CutGOKChange(); });
}

// Finds the section from the property and keeps it in the frame. SetupEdits and the handlers work
// on this member and do nothing while it is null, so this call has to come before SetupEdits.
void TGFRM_SectionElevationOptions::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  Section = ParentAs<TGClass_Section>(AProperty);
}

// Takes the text between the last '[' and the last ']': "Level [ABS]" gives ABS, and "Depth [m]
// [D1]" gives D1. A missing bracket, or a last ']' that stands before the last '[', gives an empty
// string.
QString TGFRM_SectionElevationOptions::BracketedName(const QString& AEntry) {
  const qsizetype open = AEntry.lastIndexOf(u'[');
  const qsizetype close = AEntry.lastIndexOf(u']');
  return open >= 0 && close > open ? AEntry.mid(open + 1, close - open - 1) : QString();
}

// Asks the section's parent, through the site plan interface, for the fields in the database of
// the first project; further projects are not consulted. The list stays empty without a section,
// without a project or when the parent lacks the interface.
QStringList TGFRM_SectionElevationOptions::SectionFieldNames(TGClass_Section* ASection) {
  QStringList names;
  if (!ASection) return names;
  const QList<TGClass_ProjectParams*> projects = ASection->ProjectList()->Projects();
  IQuarloSitePlanGraphic* g = nullptr;
  if (!projects.isEmpty() && ASection->ParentSupports(g) && g)
    g->SITEPLAN_GetGenDataFieldNames(projects.first()->PrjDatabaseName(), names);
  return names;
}

void TGFRM_SectionElevationOptions::FillFieldLists(const QStringList& AFieldNames) {
  if (!Section) return;
  // SetupEdits calls this method before it takes its own guard, so this one is needed: clearing
  // and filling the boxes would otherwise store passing selections as the section's fields.
  const TFrameSetup setup(FInSetup);
  TGClass_SectionParams* p = Section->SectionParams();
  QStringList sorted = AFieldNames;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QString& A, const QString& B) { return A.localeAwareCompare(B) < 0; });
  NNFields->clear();
  // The blank first entry lets the user choose no field. It also matches an empty stored name,
  // because BracketedName answers an empty string for it.
  NNFields->addItem(QString());
  NNFields->addItems(sorted);
  // The first entry whose bracketed name equals the stored one wins. Without a match the index
  // stays -1 and the box shows no selection, while the stored name remains.
  int found = -1;
  for (int i = 0; i < NNFields->count() && found < 0; ++i)
    if (BracketedName(NNFields->itemText(i)) == p->CalculateAbsoluteVar()) found = i;
  NNFields->setCurrentIndex(found);
  CBAngle->clear();
  CBAngle->addItems(sorted);
  // Must come after addItems: filling an empty combo box selects its first entry and puts that
  // text into the edit. The stored field is shown even when the list does not contain it.
  CBAngle->setEditText(p->ScaleParams()->AngleField());
}

void TGFRM_SectionElevationOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (!Section) return;
  FillFieldLists(SectionFieldNames(Section));
  const TFrameSetup setup(FInSetup);
  TGClass_SectionParams* p = Section->SectionParams();
  UseAngle->setChecked(p->ScaleParams()->UseAngleInGraphic());
  CBCut->setChecked(p->CutAbsolute());
  EDCut->SetValue(p->CutAbsoluteValue());
  // A cut value can be edited only while its check box is set. CutClick and CutGOKClick apply the
  // same rule after a click.
  EDCut->setEnabled(CBCut->isChecked());
  CBCutGOK->setChecked(p->CutGOK());
  EDCutGOK->SetValue(p->CutGOKValue());
  EDCutGOK->setEnabled(CBCutGOK->isChecked());
}

void TGFRM_SectionElevationOptions::NNFieldsChange() {
  if (InSetup() || !Section) return;
  const int i = NNFields->currentIndex();
  // Only the name inside the brackets is stored, so picking "Level [ABS]" stores ABS. The blank
  // entry and no selection both store an empty name.
  Section->SectionParams()->SetCalculateAbsoluteVar(i < 0 ? QString() : BracketedName(NNFields->itemText(i)));
  PropertyChange(SEC_Changed);
}

void TGFRM_SectionElevationOptions::UseAngleClick() {
  if (InSetup() || !Section) return;
  Section->SectionParams()->ScaleParams()->SetUseAngleInGraphic(UseAngle->isChecked());
  PropertyChange(SEC_ElevationChanged);
}

void TGFRM_SectionElevationOptions::AngleChange() {
  if (InSetup() || !Section) return;
  // Stores the whole trimmed text, brackets included, unlike the absolute height field.
  // FillFieldLists puts it back into the edit unchanged, so the two must stay in step.
  Section->SectionParams()->ScaleParams()->SetAngleField(CBAngle->currentText().trimmed());
  PropertyChange(SEC_ElevationChanged);
}

// Switching the cut off only disables its edit. The value stays in the object and applies again
// when the box is checked.
void TGFRM_SectionElevationOptions::CutClick() {
  if (InSetup() || !Section) return;
  Section->SectionParams()->SetCutAbsolute(CBCut->isChecked());
  EDCut->setEnabled(CBCut->isChecked());
  PropertyChange(SEC_ElevationChanged);
}

void TGFRM_SectionElevationOptions::CutChange() {
  if (InSetup() || !Section) return;
  Section->SectionParams()->SetCutAbsoluteValue(EDCut->Value());
  PropertyChange(SEC_ElevationChanged);
}

// Works like CutClick for the second cut, with its own flag and value, so the two cuts can be on
// at the same time.
void TGFRM_SectionElevationOptions::CutGOKClick() {
  if (InSetup() || !Section) return;
  Section->SectionParams()->SetCutGOK(CBCutGOK->isChecked());
  EDCutGOK->setEnabled(CBCutGOK->isChecked());
  PropertyChange(SEC_ElevationChanged);
}

void TGFRM_SectionElevationOptions::CutGOKChange() {
  if (InSetup() || !Section) return;
  Section->SectionParams()->SetCutGOKValue(EDCutGOK->Value());
  PropertyChange(SEC_ElevationChanged);
}
