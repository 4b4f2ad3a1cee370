/*
 * Edits the scale, size and page position of a site plan in one of two modes: the user gives the
 * scale, or gives width and height and the plan calculates the scale. The parameters object holds
 * the entered values, while the parent plan supplies the laid-out size and does the calculation,
 * so most handlers store a value, let the plan recalculate and then refresh labels. Lengths are
 * kept as whole hundredths of a centimetre and shown in centimetres. Changes made by the frame
 * itself are wrapped in TFrameSetup, which makes the handlers return early. The radio buttons
 * decide which input panel is visible, so they must be set before UpdateVisibility runs.
 */
#include "gui/graphics/FRM_SitePlanParams.h"

#include <QGroupBox>
#include <cmath>

#include "base/NumberText.h"
#include "base/Quarlo.ScaledRound.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "gui/graphics/FRM_SectionParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Size = 3045, QX_DefineScale = 4702, QX_DefineSize = 4703, QX_Width = 1050, QX_Height = 1051,
                  QX_RoundScale = 4705, QX_Scale = 1120, QX_Position = 1256, QX_PaperSize = 1047,
                  QX_AutoPage = 1368, QX_Min = 1364;
constexpr quint16 PCC_Plan = 235, PCC_NoRecalc = 293;
constexpr int W = 360, Margin = 8;

QGroupBox* Group(QWidget* AParent, const QString& AName, const QString& AText, int Y, int H) {
  auto* g = FrameControl<QGroupBox>(AParent, AName, Margin, Y, W - 2 * Margin, H);
  g->setTitle(AText);
  return g;
}
// One decimal is shown: 2970 gives 29.7.
QString Cm(double AHundredthsOfCm) { return FloatToStrFixed(AHundredthsOfCm / 100.0, 1); }
}  // namespace

TGFRM_SitePlanParams::TGFRM_SitePlanParams(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 330);
  GBSize = Group(FramePanel, QStringLiteral("GBSize"), ResStr(QX_Size), 4, 72);
  RBSizeScale = FrameControl<TQuarloRadioButton>(GBSize, QStringLiteral("RBSizeScale"), 12, 20, 300, 22);
  RBSizeScale->setText(ResStr(QX_DefineScale));
  RBSizePaper = FrameControl<TQuarloRadioButton>(GBSize, QStringLiteral("RBSizePaper"), 12, 44, 300, 22);
  RBSizePaper->setText(ResStr(QX_DefineSize));
  PNInput = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNInput"), 0, 80, W, 250);
  GBS = Group(PNInput, QStringLiteral("GBS"), ResStr(QX_DefineScale), 0, 110);
  const int pw = W - 2 * Margin - 4;
  // PNScale and PNSize take the same rectangle inside GBS; UpdateVisibility shows the one that
  // belongs to the chosen mode.
  PNScale = FrameControl<TQuarloPanel>(GBS, QStringLiteral("PNScale"), 2, 18, pw, 88);
  FrameLabel(PNScale, QStringLiteral("LB1"), QStringLiteral("1:"), 10, 8);
  EdMapScale = SectionFrameSpin(PNScale, QStringLiteral("EdMapScale"), 30, 4, 120, 0, 100, 1, 100000000, 9);
  EdMapScale->SetUseAutoSpinIncrement(true);
  LBX = FrameLabel(PNScale, QStringLiteral("LBX"), ResStr(QX_Width), 10, 38);
  ST4LBSLC = FrameLabel(PNScale, QStringLiteral("ST4LBSLC"), QString(), 90, 38);
  LBY = FrameLabel(PNScale, QStringLiteral("LBY"), ResStr(QX_Height), 10, 62);
  ST4LBSHC = FrameLabel(PNScale, QStringLiteral("ST4LBSHC"), QString(), 90, 62);
  PNSize = FrameControl<TQuarloPanel>(GBS, QStringLiteral("PNSize"), 2, 18, pw, 88);
  LBB = FrameLabel(PNSize, QStringLiteral("LBB"), ResStrColon(QX_Width), 10, 8);
  EDWidth = SectionFrameSpin(PNSize, QStringLiteral("EDWidth"), 130, 4, 90, 2, 1, 1, 100000, 8);
  FrameLabel(PNSize, QStringLiteral("LBcmW"), QStringLiteral("cm"), 226, 8);
  LBH = FrameLabel(PNSize, QStringLiteral("LBH"), ResStrColon(QX_Height), 10, 32);
  EDHeight = SectionFrameSpin(PNSize, QStringLiteral("EDHeight"), 130, 28, 90, 2, 1, 1, 100000, 8);
  FrameLabel(PNSize, QStringLiteral("LBcmH"), QStringLiteral("cm"), 226, 32);
  LBC = FrameLabel(PNSize, QStringLiteral("LBC"), ResStrColon(QX_RoundScale), 10, 58);
  EDSConstrains = FrameControl<TQuarloEdit>(PNSize, QStringLiteral("EDSConstrains"), 130, 54, 90, 22);
  LM = FrameLabel(PNSize, QStringLiteral("LM"), ResStrColon(QX_Scale), 230, 58);
  // Placed after the measured width of the caption before it, because that text comes from the
  // resources and its length varies.
  LBSizeScale = FrameLabel(PNSize, QStringLiteral("LBSizeScale"), QString(), 230 + LM->width() + 4, 58);
  GBPosScale = Group(PNInput, QStringLiteral("GBPosScale"), ResStr(QX_Position), 114, 56);
  FrameLabel(GBPosScale, QStringLiteral("LBPosX"), QStringLiteral("X:"), 10, 26);
  ST4REPosX = SectionFrameSpin(GBPosScale, QStringLiteral("ST4REPosX"), 30, 22, 90, 2, 1, 0, 0, 8);
  FrameLabel(GBPosScale, QStringLiteral("LBcmX"), QStringLiteral("cm"), 124, 26);
  FrameLabel(GBPosScale, QStringLiteral("LBPosY"), QStringLiteral("Y:"), 170, 26);
  ST4REPosY = SectionFrameSpin(GBPosScale, QStringLiteral("ST4REPosY"), 190, 22, 90, 2, 1, 0, 0, 8);
  FrameLabel(GBPosScale, QStringLiteral("LBcmY"), QStringLiteral("cm"), 284, 26);
  GBPage = Group(PNInput, QStringLiteral("GBPage"), ResStr(QX_PaperSize), 174, 72);
  CBKPage = FrameControl<TQuarloCheckBox>(GBPage, QStringLiteral("CBKPage"), 10, 20, W - 40, 22);
  CBKPage->setText(ResStr(QX_AutoPage));
  ST4Min = FrameLabel(GBPage, QStringLiteral("ST4Min"), ResStr(QX_Min), 10, 48);
  ST4LBMinT = FrameLabel(GBPage, QStringLiteral("ST4LBMinT"), QString(), 60, 48);
  AdjustToFramePanel();
  QuarloConnect(RBSizeScale, &QRadioButton::clicked, this, [this] { ModeClick(); });
  QuarloConnect(RBSizePaper, &QRadioButton::clicked, this, [this] { ModeClick(); });
  EdMapScale->FOnScaleValueChanged = [this] { EdMapScaleConfirmed(); };
  QuarloConnect(EDWidth, &TQuarloSpinEdit::UserChanged, this, [this] { MapSizeChange(true); });
  QuarloConnect(EDHeight, &TQuarloSpinEdit::UserChanged, this, [this] { MapSizeChange(false); });
  QuarloConnect(EDSConstrains, &QLineEdit::textChanged, this, [this] { EDSConstrainsChange(); });
  QuarloConnect(ST4REPosX, &TQuarloSpinEdit::UserChanged, this, [this] { PosChange(true); });
  QuarloConnect(ST4REPosY, &TQuarloSpinEdit::UserChanged, this, [this] { PosChange(false); });
  QuarloConnect(CBKPage, &QCheckBox::clicked, this, [this] { CBKPageClick(); });
}

// Gives nullptr when the frame holds no site plan parameters; the callers test for that before
// they use it.
TGClass_SitePlanParams* TGFRM_SitePlanParams::Params() const {
  return QuarloDynCast<TGClass_SitePlanParams>(FPropQuarlo);
}

void TGFRM_SitePlanParams::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Kept so that the handlers need not search for the plan each time. It can be nullptr, so each
  // use is guarded.
  ParentSitePlan = ParentAs<TGClass_SitePlan>(AProperty);
}

void TGFRM_SitePlanParams::ShowScaleLabel() {
  if (TGClass_SitePlanParams* p = Params()) {
    // Only the label is rounded, the stored scale is not: 24999.6 is shown as 1: 25000.
    LBSizeScale->setText(QStringLiteral("1: ") + QString::number(qint64(std::nearbyint(p->MapScale()))));
    LBSizeScale->adjustSize();
  }
}

void TGFRM_SitePlanParams::ShowSize() {
  TGClass_SitePlanParams* p = Params();
  if (!p || !ParentSitePlan) return;
  // The laid-out size comes from the plan, not from the entered MapSizeX and MapSizeY, so it is
  // valid in both modes.
  const qint32 w = ParentSitePlan->PlanLCMM, h = ParentSitePlan->PlanHCMM;
  ST4LBSLC->setText(QStringLiteral(" = ") + Cm(w) + QStringLiteral(" cm"));
  ST4LBSHC->setText(QStringLiteral(" = ") + Cm(h) + QStringLiteral(" cm"));
  ST4LBSLC->adjustSize();
  ST4LBSHC->adjustSize();
  // The plan as placed: its position counts towards the format it needs.
  QString text = TGFRM_SectionParams::MinFormatText(p->XPosition() + w, p->YPosition() + h);
  // Beyond A0 no format name helps, so the plan's own size is shown, without its position: 13000
  // by 9000 hundredths gives >A0 ( 130.0 x 90.0 cm ).
  if (text.startsWith(QLatin1String(">A0")))
    text = QStringLiteral(">A0 ( ") + Cm(w) + QStringLiteral(" x ") + Cm(h) + QStringLiteral(" cm )");
  ST4LBMinT->setText(text);
  ST4LBMinT->adjustSize();
}

void TGFRM_SitePlanParams::UpdateVisibility() {
  // Follows the radio buttons and not the parameters, so a caller has to check the right button
  // first.
  PNScale->setVisible(RBSizeScale->isChecked());
  PNSize->setVisible(RBSizePaper->isChecked());
  if (ParentSitePlan) {
    // The page controls can be used only while the plan allows the page to be prepared; without a
    // parent plan they keep their state.
    const bool page = ParentSitePlan->AllowPreparePage();
    CBKPage->setEnabled(page);
    ST4Min->setEnabled(page);
    ST4LBMinT->setEnabled(page);
  }
}

void TGFRM_SitePlanParams::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SitePlanParams* p = Params();
  if (!p) return;
  {
    // Without the guard, filling EDSConstrains would emit textChanged, and merely showing the
    // frame would store the text, recalculate the scale and post a change.
    const TFrameSetup setup(FInSetup);
    (p->DefineMapSize() ? RBSizePaper : RBSizeScale)->setChecked(true);
    GBS->setTitle(ResStr(p->DefineMapSize() ? QX_DefineSize : QX_DefineScale));
    EdMapScale->SetValue(std::nearbyint(p->MapScale()));
    // Hundredths of a centimetre become centimetres: 550 is shown as 5.5.
    ST4REPosX->SetValue(p->XPosition() / 100.0);
    ST4REPosY->SetValue(p->YPosition() / 100.0);
    EDWidth->SetValue(p->MapSizeX() / 100.0);
    EDHeight->SetValue(p->MapSizeY() / 100.0);
    EDSConstrains->setText(p->MapScaleConstrains());
    CBKPage->setChecked(p->KonfigurePage());
    ShowScaleLabel();
    ShowSize();
  }
  // Comes after the block because it reads the radio button checked there.
  UpdateVisibility();
}

void TGFRM_SitePlanParams::RefreshPropertyFrameData(int Param) {
  TQ3PropertyFrame::RefreshPropertyFrameData(Param);
  if (Param == 9) ShowSize();
}

void TGFRM_SitePlanParams::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The sample values go into the controls alone; under the guard no handler passes them on to the
  // parameters.
  const TFrameSetup setup(FInSetup);
  EdMapScale->SetValue(25000);
  ST4REPosX->SetValue(5);
  ST4REPosY->SetValue(10);
  CBKPage->setChecked(true);
  RBSizeScale->setChecked(true);
  PNScale->show();
  PNSize->hide();
}

// Defining width and height takes the plan's present size as the defined one.
void TGFRM_SitePlanParams::ModeClick() {
  TGClass_SitePlanParams* p = Params();
  if (InSetup() || !p || !ParentSitePlan) return;
  {
    // The fields are filled by code below, and the guard keeps their handlers from treating that
    // as user input.
    const TFrameSetup setup(FInSetup);
    if (RBSizePaper->isChecked()) {
      GBS->setTitle(ResStr(QX_DefineSize));
      p->SetDefineMapSize(true);
      // A plan laid out at 4200 by 2970 starts this mode with 42 and 29.7 cm in the fields, so the
      // switch itself asks for no other size.
      p->SetMapSizeX(ParentSitePlan->PlanLCMM);
      p->SetMapSizeY(ParentSitePlan->PlanHCMM);
      EDWidth->SetValue(p->MapSizeX() / 100.0);
      EDHeight->SetValue(p->MapSizeY() / 100.0);
      // Needs the mode and both lengths in place, as the scale is worked out from them; the label
      // is written afterwards to show the result.
      ParentSitePlan->CalculateAutoScale();
      ShowScaleLabel();
    } else {
      GBS->setTitle(ResStr(QX_DefineScale));
      p->SetDefineMapSize(false);
      // The scale field was not updated while sizes were being entered, so it takes over the scale
      // the parameters now hold.
      EdMapScale->SetValue(std::nearbyint(p->MapScale()));
    }
    ShowSize();
    PropertyChange(PCC_Plan);
  }
  UpdateVisibility();
}

void TGFRM_SitePlanParams::EdMapScaleConfirmed() {
  TGClass_SitePlanParams* p = Params();
  if (InSetup() || !p) return;
  p->SetMapScale(EdMapScale->CheckedValue());
  // The size labels are not touched here; they are rewritten when ShowSize runs, for instance
  // through RefreshPropertyFrameData with 9.
  PropertyChange(PCC_Plan);
}

void TGFRM_SitePlanParams::MapSizeChange(bool Width) {
  TGClass_SitePlanParams* p = Params();
  if (InSetup() || !p) return;
  // Rounds instead of cutting off, since 29.7 has no exact binary form and the product could fall
  // just below 2970.
  const qint32 v = RoundScaled<qint32>((Width ? EDWidth : EDHeight)->CheckedValue(), 100);
  // One handler serves both fields; only the edited length is stored, and the new scale is then
  // calculated from the pair.
  Width ? p->SetMapSizeX(v) : p->SetMapSizeY(v);
  if (ParentSitePlan) ParentSitePlan->CalculateAutoScale();
  ShowScaleLabel();
  PropertyChange(PCC_Plan);
}

void TGFRM_SitePlanParams::EDSConstrainsChange() {
  TGClass_SitePlanParams* p = Params();
  if (InSetup() || !p) return;
  // Runs on every change of the text, so half-typed input reaches the parameters too. Blanks at
  // both ends are dropped from the stored text but stay in the field.
  p->SetMapScaleConstrains(EDSConstrains->text().trimmed());
  if (ParentSitePlan) ParentSitePlan->CalculateAutoScale();
  ShowScaleLabel();
  PropertyChange(PCC_Plan);
}

void TGFRM_SitePlanParams::PosChange(bool X) {
  TGClass_SitePlanParams* p = Params();
  if (InSetup() || !p) return;
  const qint32 v = RoundScaled<qint32>((X ? ST4REPosX : ST4REPosY)->Value(), 100);
  if (ParentSitePlan) {
    // The plan takes both coordinates together, so the one not edited is passed on unchanged: X
    // set to 5.5 with Y at 1000 gives (550, 1000).
    X ? ParentSitePlan->SetSitePlanPosition(v, p->YPosition()) : ParentSitePlan->SetSitePlanPosition(p->XPosition(), v);
    // The smallest format depends on the position, so moving the plan can change it although its
    // size stays the same.
    ShowSize();
  }
  PropertyChange(PCC_NoRecalc);
}

void TGFRM_SitePlanParams::CBKPageClick() {
  TGClass_SitePlanParams* p = Params();
  if (InSetup() || !p) return;
  p->SetKonfigurePage(CBKPage->isChecked());
  // Switching the automatic layout on posts 235, switching it off posts 293.
  PropertyChange(p->KonfigurePage() ? PCC_Plan : PCC_NoRecalc);
}
