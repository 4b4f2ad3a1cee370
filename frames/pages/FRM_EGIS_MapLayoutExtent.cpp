/*
 * Edits which part of the world a map shows on paper: automatic limits, a user rectangle or a user
 * centre, together with the scale. Three radio buttons choose the mode, and SetStatus shows the
 * one panel that belongs to it. A handler stores its value in the extent object, has
 * ApplyKeptScale rescale the picture where the limits changed, and then calls PropertyChange.
 * SetPropertyClassObject looks up the parent picture and the map info, either of which can be
 * nullptr. Filling controls from code runs under a TFrameSetup, so that the handlers don't store
 * the values again.
 */
#include "frames/pages/FRM_EGIS_MapLayoutExtent.h"

#include <QMetaObject>

#include "base/Quarlo.Dialogs.h"
#include "base/SysFormat.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_DLG_IntegerSpin.h"
#include "frames/pages/MapFrameControls.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_DocumentItem.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloGuardedCalls.h"

using namespace map_frame_controls;

namespace {
constexpr quint16 QX_Scale = 1120, QX_Keep = 4122, QX_Limits = 1450, QX_Auto = 1954, QX_User = 1280,
                  QX_UserCentered = 4202, QX_Min = 5934, QX_Max = 4082, QX_SetMax = 1451, QX_Round = 1452,
                  QX_MapCenter = 8174, QX_ReadFrom = 2560, QX_Fields = 1143, QX_TooLarge = 4083;
// Codes for PropertyChange: PCC_NoRecalc goes out when only the keep box was clicked, PCC_Scaled
// after a new scale was applied to the picture, and PCC_Extent for all other changes.
constexpr quint16 PCC_Extent = 202, PCC_Scaled = 291, PCC_NoRecalc = 293;
constexpr qint32 kMaxPaper = 100000;  // 10 m in tenths of a millimetre
constexpr int W = 360, Margin = 8;

// Sets no limits, as map coordinates may be negative or large. The rounding steps EDR and EDR1 get
// theirs in the constructor.
TQuarloSpinEdit* FloatSpin(QWidget* Parent, const char* Name, int X, int Y, int Wd, quint8 Decimals, double Inc) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, QLatin1String(Name), X, Y, Wd, 22);
  e->SetSpinValueType(vtFloat);
  e->SetFloatDecimals(Decimals);
  e->SetIncrement(Inc);
  return e;
}

TQuarloPanel* MakePanel(QWidget* Parent, const char* Name, int Y, int H) {
  auto* p = FrameControl<TQuarloPanel>(Parent, QLatin1String(Name), 0, Y, W, H);
  return p;
}

// Three decimals, so 2000 reads 2000.000 where the format settings use a point.
QString Fixed3(double V) { return FloatToStrF(V, TFloatFormat::ffFixed, 18, 3, FormatSettings()); }
}  // namespace

TGFRM_EGIS_MapLayoutExtent::TGFRM_EGIS_MapLayoutExtent(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  ExecAsDialogMsg = PCC_Extent;
  FramePanel = MakeFramePanel(W, 272);
  PNScale = MakePanel(FramePanel, "PNScale", 0, 60);
  LBScale = FrameLabel(PNScale, QStringLiteral("LBScale"), ResStr(QX_Scale), Margin, 10);
  // The scale edit moves to the right if the translated caption needs more than the usual 70
  // pixels.
  const int sx = std::max(70, LBScale->x() + LBScale->width() + 8);
  LB1 = FrameLabel(PNScale, QStringLiteral("LB1"), QStringLiteral("1:"), sx, 10);
  REScale = FrameControl<TQuarloSpinEdit>(PNScale, QStringLiteral("REScale"), sx + 20, 6, 110, 22);
  REScale->SetMinValue(1);
  REScale->SetMaxValue(10000000);
  REScale->SetIncrement(10);
  REScale->setMaxLength(10);
  REScale->installEventFilter(this);
  CBKeep = FrameControl<TQuarloCheckBox>(PNScale, QStringLiteral("CBKeep"), Margin, 34, W - 2 * Margin, 22);
  CBKeep->setText(ResStr(QX_Keep));

  PNChoose = MakePanel(FramePanel, "PNChoose", 60, 74);
  LBFrame = FrameLabel(PNChoose, QStringLiteral("LBFrame"), ResStrColon(QX_Limits), Margin, 6);
  RB1 = FrameControl<TQuarloRadioButton>(PNChoose, QStringLiteral("RB1"), Margin, 26, 108, 22);
  RB1->setText(ResStr(QX_Auto));
  RB2 = FrameControl<TQuarloRadioButton>(PNChoose, QStringLiteral("RB2"), 120, 26, W - 128, 22);
  RB2->setText(ResStr(QX_User));
  RB3 = FrameControl<TQuarloRadioButton>(PNChoose, QStringLiteral("RB3"), Margin, 48, W - 2 * Margin, 22);
  RB3->setText(ResStr(QX_UserCentered));

  // The three panels made below lie on top of each other at the same place in PNFrame; SetStatus
  // makes sure that just one is visible.
  PNFrame = MakePanel(FramePanel, "PNFrame", 134, 138);
  // The user-defined rectangle.
  PNUserExtend = MakePanel(PNFrame, "PNUserExtend", 0, 138);
  LBX1 = FrameLabel(PNUserExtend, QStringLiteral("LBX1"), ResStr(QX_Min) + QStringLiteral(" X:"), Margin, 8);
  LBY1 = FrameLabel(PNUserExtend, QStringLiteral("LBY1"), ResStr(QX_Min) + QStringLiteral(" Y:"), Margin, 36);
  LBX2 = FrameLabel(PNUserExtend, QStringLiteral("LBX2"), ResStr(QX_Max) + QStringLiteral(" X:"), 184, 8);
  LBY2 = FrameLabel(PNUserExtend, QStringLiteral("LBY2"), ResStr(QX_Max) + QStringLiteral(" Y:"), 184, 36);
  REX1 = FloatSpin(PNUserExtend, "REX1", 62, 4, 114, 3, 1);
  REY1 = FloatSpin(PNUserExtend, "REY1", 62, 32, 114, 3, 1);
  REX2 = FloatSpin(PNUserExtend, "REX2", 238, 4, 114, 3, 1);
  REY2 = FloatSpin(PNUserExtend, "REY2", 238, 32, 114, 3, 1);
  for (TQuarloSpinEdit* e : {REX1, REY1, REX2, REY2}) e->setMaxLength(20);
  BTSetMax = FrameControl<TQuarloButton>(PNUserExtend, QStringLiteral("BTSetMax"), Margin, 62, 160, 24);
  BTSetMax->setText(ResStr(QX_SetMax));
  // CBR and EDR have twins, CBR1 and EDR1, on the automatic panel. Both pairs show the same stored
  // values, and RoundClick and RoundStepChange keep them alike.
  CBR = FrameControl<TQuarloCheckBox>(PNUserExtend, QStringLiteral("CBR"), Margin, 94, 200, 22);
  CBR->setText(ResStr(QX_Round));
  EDR = FloatSpin(PNUserExtend, "EDR", 238, 94, 114, 2, 10);
  // The automatic limits: the printable rectangle.
  PNAutoExtend = MakePanel(PNFrame, "PNAutoExtend", 0, 138);
  LBX = FrameLabel(PNAutoExtend, QStringLiteral("LBX"), QStringLiteral("X:"), Margin, 8);
  LBY = FrameLabel(PNAutoExtend, QStringLiteral("LBY"), QStringLiteral("Y:"), Margin, 32);
  LBVXMin = FrameLabel(PNAutoExtend, QStringLiteral("LBVXMin"), QString(), 40, 8);
  LBVYMin = FrameLabel(PNAutoExtend, QStringLiteral("LBVYMin"), QString(), 40, 32);
  LBVXMax = FrameLabel(PNAutoExtend, QStringLiteral("LBVXMax"), QString(), 200, 8);
  LBVYMax = FrameLabel(PNAutoExtend, QStringLiteral("LBVYMax"), QString(), 200, 32);
  CBR1 = FrameControl<TQuarloCheckBox>(PNAutoExtend, QStringLiteral("CBR1"), Margin, 60, 200, 22);
  CBR1->setText(ResStr(QX_Round));
  EDR1 = FloatSpin(PNAutoExtend, "EDR1", 238, 60, 114, 2, 10);
  // The twins must share their limits, or a step entered in one might not fit the other.
  for (TQuarloSpinEdit* e : {EDR, EDR1}) {
    e->SetMinValue(0);
    e->SetMaxValue(100000000);
  }
  // The user-defined centre.
  PNUserCenter = MakePanel(PNFrame, "PNUserCenter", 0, 138);
  LBCenter = FrameLabel(PNUserCenter, QStringLiteral("LBCenter"), ResStrColon(QX_MapCenter), Margin, 4);
  LBXC = FrameLabel(PNUserCenter, QStringLiteral("LBXC"), QStringLiteral("X:"), Margin, 28);
  LBYC = FrameLabel(PNUserCenter, QStringLiteral("LBYC"), QStringLiteral("Y:"), 184, 28);
  REXC = FloatSpin(PNUserCenter, "REXC", 30, 24, 146, 3, 100);
  REYC = FloatSpin(PNUserCenter, "REYC", 206, 24, 146, 3, 100);
  for (TQuarloSpinEdit* e : {REXC, REYC}) e->setMaxLength(20);
  LBRead = FrameLabel(PNUserCenter, QStringLiteral("LBRead"), ResStrColon(QX_ReadFrom), Margin, 54);
  LBRX = FrameLabel(PNUserCenter, QStringLiteral("LBRX"), QStringLiteral("X:"), Margin, 78);
  LBRY = FrameLabel(PNUserCenter, QStringLiteral("LBRY"), QStringLiteral("Y:"), 184, 78);
  LBEPSG = FrameLabel(PNUserCenter, QStringLiteral("LBEPSG"), QStringLiteral("EPSG:"), Margin, 108);
  EDXMacro = FrameControl<TQuarloButtonEdit>(PNUserCenter, QStringLiteral("EDXMacro"), 30, 74, 146, 22);
  EDYMacro = FrameControl<TQuarloButtonEdit>(PNUserCenter, QStringLiteral("EDYMacro"), 206, 74, 146, 22);
  EDEPSGMacro = FrameControl<TQuarloButtonEdit>(PNUserCenter, QStringLiteral("EDEPSGMacro"), 56, 104, 120, 22);
  AdjustToFramePanel();

  // Only stores the flag; the scale itself is applied by ApplyKeptScale when the limits next
  // change.
  QuarloConnect(CBKeep, &QAbstractButton::clicked, this, [this] {
    if (TGClass_EGIS_MapLayoutExtent* e = Extent(); e && !InSetup()) {
      e->SetKeepScale(CBKeep->isChecked());
      PropertyChange(PCC_NoRecalc);
    }
  });
  // One handler for all three, as it reads the state of the buttons and not which one was clicked.
  for (TQuarloRadioButton* rb : {RB1, RB2, RB3}) QuarloConnect(rb, &QAbstractButton::clicked, this, [this] { OnChooseClick(); });
  for (TQuarloSpinEdit* e : {REX1, REY1, REX2, REY2})
    QuarloConnect(e, &TQuarloSpinEdit::UserChanged, this, [this] { UserExtentChanged(); });
  QuarloConnect(BTSetMax, &QAbstractButton::clicked, this, [this] { BTSetMaxClick(); });
  QuarloConnect(CBR, &QAbstractButton::clicked, this, [this] { RoundClick(false); });
  QuarloConnect(CBR1, &QAbstractButton::clicked, this, [this] { RoundClick(true); });
  QuarloConnect(EDR, &TQuarloSpinEdit::UserChanged, this, [this] { RoundStepChange(false); });
  QuarloConnect(EDR1, &TQuarloSpinEdit::UserChanged, this, [this] { RoundStepChange(true); });
  // ApplyKeptScale isn't called for the centre coordinates: in this mode SetStatus disables the
  // keep box.
  QuarloConnect(REXC, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_EGIS_MapLayoutExtent* e = Extent(); e && !InSetup()) {
      e->SetCenterX(REXC->Value());
      PropertyChange(PCC_Extent);
    }
  });
  QuarloConnect(REYC, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (TGClass_EGIS_MapLayoutExtent* e = Extent(); e && !InSetup()) {
      e->SetCenterY(REYC->Value());
      PropertyChange(PCC_Extent);
    }
  });
  struct Macro {
    TQuarloButtonEdit* Edit;
    int Ident;
    const char* Axis;
  };
  // The property numbers 14, 15 and 16 and the axis texts appear again in eventFilter and must
  // stay the same in both places.
  for (const Macro& m : {Macro{EDXMacro, 14, "X "}, Macro{EDYMacro, 15, "Y "}, Macro{EDEPSGMacro, 16, "EPSG "}}) {
    m.Edit->SetButtonGlyph(btglyph_3Dots);
    m.Edit->installEventFilter(this);
    // Unlike clicked, textChanged is also emitted when code calls setText. The InSetup() test is
    // therefore what keeps SetupEdits from storing the texts again, and MacroEnter counts on this
    // handler to store its result.
    QuarloConnect(m.Edit, &QLineEdit::textChanged, this, [this, m] {
      if (TGClass_EGIS_MapLayoutExtent* e = Extent(); e && !InSetup()) {
        e->SetPVString(m.Ident, m.Edit->text().trimmed());
        PropertyChange(PCC_Extent);
      }
    });
    // The button opens the same dialog as entering the edit does.
    m.Edit->OnButtonClick = [this, m](QWidget*) { MacroEnter(m.Edit, m.Ident, QLatin1String(m.Axis)); };
  }
}

TGClass_EGIS_MapLayoutExtent* TGFRM_EGIS_MapLayoutExtent::Extent() const {
  return QuarloDynCast<TGClass_EGIS_MapLayoutExtent>(FPropQuarlo);
}

void TGFRM_EGIS_MapLayoutExtent::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  // Must run first, since Extent() reads the object that the base class takes over.
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_EGIS_MapLayoutExtent* e = Extent();
  // Looked up anew for every object, so that no pointer to the previous object's picture or map
  // info is left behind. Both become nullptr when the object is no map extent.
  ParentPic = e ? QuarloDynCast<TGClass_DrawVarPicture>(e->GetParentClass(TGClass_DrawVarPicture::StaticClass())) : nullptr;
  EGISMapInfo = e ? e->GetEGISMapInfo() : nullptr;
}

// Entering the scale or a macro edit (mouse or Tab) opens its dialog after the focus event.
bool TGFRM_EGIS_MapLayoutExtent::eventFilter(QObject* Watched, QEvent* Event) {
  if (UserFocusIn(Event)) {
    if (Watched == REScale) AfterEvent(this, [this] { REScaleEnter(); });
    if (Watched == EDXMacro) AfterEvent(this, [this] { MacroEnter(EDXMacro, 14, QStringLiteral("X ")); });
    if (Watched == EDYMacro) AfterEvent(this, [this] { MacroEnter(EDYMacro, 15, QStringLiteral("Y ")); });
    if (Watched == EDEPSGMacro) AfterEvent(this, [this] { MacroEnter(EDEPSGMacro, 16, QStringLiteral("EPSG ")); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_EGIS_MapLayoutExtent::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_MapLayoutExtent* e = Extent();
  if (!e) return;
  const TFrameSetup setup(FInSetup);
  CBKeep->setChecked(e->KeepScale());
  RB2->setChecked(e->UseUserExtent());
  // The user rectangle wins: if both flags are set, RB2 is checked and RB3 is not. With neither
  // set it is RB1, so exactly one condition of the three holds.
  RB3->setChecked(!e->UseUserExtent() && e->UseUserCenter());
  RB1->setChecked(!e->UseUserExtent() && !e->UseUserCenter());
  double increment = 1;
  // Without map info the scale and the printable limits keep what they showed, and the step of the
  // coordinate edits stays 1.
  if (EGISMapInfo) {
    REScale->SetValue(EGISMapInfo->MapScale());
    const TGIS_Extent p = EGISMapInfo->PRINT_MapExtent();
    LBVXMin->setText(Fixed3(p.XMin));
    LBVYMin->setText(Fixed3(p.YMin));
    LBVXMax->setText(Fixed3(p.XMax));
    LBVYMax->setText(Fixed3(p.YMax));
    for (TQuarloLabel* l : {LBVXMin, LBVYMin, LBVXMax, LBVYMax}) l->adjustSize();
    // The step of the arrows follows the scale, so that one click moves the limits by an amount
    // that suits the map.
    increment = MapExtentIncrement(EGISMapInfo->MapScale());
  }
  REX1->SetValue(e->UserXMin());
  REY1->SetValue(e->UserYMin());
  REX2->SetValue(e->UserXMax());
  REY2->SetValue(e->UserYMax());
  for (TQuarloSpinEdit* s : {REX1, REY1, REX2, REY2}) s->SetIncrement(increment);
  CBR->setChecked(e->RoundMapLimits());
  CBR1->setChecked(e->RoundMapLimits());
  EDR->SetValue(e->RoundStep());
  EDR1->SetValue(e->RoundStep());
  // Left out while RefreshPropertyFrameData runs, so a refresh doesn't overwrite a centre or macro
  // text the user is working on.
  if (!RefreshPosEvent) {
    REXC->SetValue(e->CenterX());
    REYC->SetValue(e->CenterY());
    EDXMacro->setText(e->XCoordMacro());
    EDYMacro->setText(e->YCoordMacro());
    EDEPSGMacro->setText(e->EPSGMacro());
  }
  // Comes after the radio buttons are set, because the visible panel is taken from them.
  SetStatus();
}

void TGFRM_EGIS_MapLayoutExtent::RefreshPropertyFrameData(int Param) {
  TQ3PropertyFrame::RefreshPropertyFrameData(Param);
  // Only parameter 1 refills the controls; other values are left to the base class.
  if (Param != 1) return;
  // Set only around this one call: a normal SetupEdits must fill the centre and macro edits as
  // well.
  RefreshPosEvent = true;
  SetupEdits();
  RefreshPosEvent = false;
}

// Shows the automatic panel with sample numbers. The panels are switched directly here, as
// SetStatus would go by the radio buttons, and RB1 is checked only at the end.
void TGFRM_EGIS_MapLayoutExtent::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  PNUserCenter->hide();
  PNUserExtend->hide();
  PNAutoExtend->show();
  REScale->SetValue(25000);
  LBVXMin->setText(QStringLiteral("0"));
  LBVYMin->setText(QStringLiteral("0"));
  LBVXMax->setText(QStringLiteral("2000"));
  LBVYMax->setText(QStringLiteral("5000"));
  for (TQuarloLabel* l : {LBVXMin, LBVYMin, LBVXMax, LBVYMax}) l->adjustSize();
  EDR1->SetValue(100);
  CBR1->setChecked(true);
  RB1->setChecked(true);
}

void TGFRM_EGIS_MapLayoutExtent::SetStatus() {
  PNAutoExtend->setVisible(RB1->isChecked());
  PNUserExtend->setVisible(RB2->isChecked());
  PNUserCenter->setVisible(RB3->isChecked());
  // With a user centre the scale is stored in the extent itself by REScaleEnter, so there is
  // nothing to keep.
  CBKeep->setEnabled(!RB3->isChecked());
}

// Brings the map back to the scale shown in REScale after its limits changed. Callers store the
// new limits first, and the map info is refreshed before the scaling so that it reflects them.
// Does nothing if the keep flag is off or the picture or map info is missing.
void TGFRM_EGIS_MapLayoutExtent::ApplyKeptScale() {
  TGClass_EGIS_MapLayoutExtent* e = Extent();
  if (!ParentPic || !EGISMapInfo || !e || !e->KeepScale()) return;
  ParentPic->EGIS_RefreshMapInfo();
  ParentPic->EGIS_ScaleMap(REScale->Value());
}

// A scale whose map would need more than 10 m of paper is refused; the old one stays.
void TGFRM_EGIS_MapLayoutExtent::REScaleEnter() {
  TGClass_EGIS_MapLayoutExtent* e = Extent();
  if (InSetup() || !e || !EGISMapInfo) return;
  double scale = REScale->Value();
  const QPoint at = ScreenPosOf(this, REScale);
  // The dialog has the same limits as the edit, 1 to 10000000. On cancel nothing is stored and
  // only the focus moves.
  if (ExecuteRealDialog(scale, ResStrColon(QX_Scale), QStringLiteral("1 :"), 1, 10000000, 0, 100, at)) {
    if (e->UseUserCenter()) {
      // With a user centre the scale goes to the extent alone: the paper size isn't tested and the
      // picture isn't scaled here.
      e->SetCenterScale(scale);
      const TFrameSetup setup(FInSetup);
      REScale->SetValue(scale);
      PropertyChange(PCC_Extent);
    } else {
      qint32 w = 0, h = 0;
      EGISMapInfo->CalculateScaleSize(scale, w, h);
      // Sizes are in tenths of a millimetre, and exactly 10 m is still accepted. A width of 120000
      // is refused and reported as 120000 / 10000 = 12 m; the whole-number division drops any
      // fraction of a metre.
      if (w > kMaxPaper || h > kMaxPaper) {
        const QString size = QString::number(w / 10000) + QStringLiteral("m : ") + QString::number(h / 10000) +
                             QLatin1Char('m');
        ShowMessageText(ResStrFmt(QX_TooLarge, {size, QStringLiteral("10m")}), ResStr(QX_Scale), mtError);
      } else {
        if (ParentPic) ParentPic->EGIS_ScaleMap(scale);
        const TFrameSetup setup(FInSetup);
        REScale->SetValue(scale);
        // Entering a scale also turns keeping it on. Flag and box are set separately, because
        // setChecked doesn't emit clicked and so never reaches the handler that stores the flag.
        e->SetKeepScale(true);
        CBKeep->setChecked(true);
        PropertyChange(PCC_Scaled);
      }
    }
  }
  // Reached after OK, refusal and cancel alike, so that the next click on the edit counts as a new
  // entry.
  SetFocusToTreeView();
}

void TGFRM_EGIS_MapLayoutExtent::OnChooseClick() {
  TGClass_EGIS_MapLayoutExtent* e = Extent();
  if (InSetup() || !e) return;
  // Both flags are written each time, so choosing RB1 clears them both.
  e->SetUseUserExtent(RB2->isChecked());
  e->SetUseUserCenter(RB3->isChecked());
  if (e->UseUserCenter()) {
    // May move the centre, so the coordinates are read back and shown afterwards. The guard keeps
    // the two edits from storing them again.
    e->AdjustUserCenter();
    const TFrameSetup setup(FInSetup);
    REXC->SetValue(e->CenterX());
    REYC->SetValue(e->CenterY());
  } else {
    ApplyKeptScale();
  }
  SetStatus();
  PropertyChange(PCC_Extent);
}

// Whichever edit changed, all four values are stored together, in the order X min, Y min, X max, Y
// max.
void TGFRM_EGIS_MapLayoutExtent::UserExtentChanged() {
  TGClass_EGIS_MapLayoutExtent* e = Extent();
  if (InSetup() || !e) return;
  e->SetUserExtent({REX1->Value(), REY1->Value(), REX2->Value(), REY2->Value()});
  ApplyKeptScale();
  PropertyChange(PCC_Extent);
}

void TGFRM_EGIS_MapLayoutExtent::BTSetMaxClick() {
  TGClass_EGIS_MapLayoutExtent* e = Extent();
  if (InSetup() || !e) return;
  // Without map info there are no printable limits to copy, and only the change code is sent.
  if (EGISMapInfo) {
    const TGIS_Extent p = EGISMapInfo->PRINT_MapExtent();
    {
      // All four edits are filled under the guard and the rectangle is stored once below. Without
      // it UserExtentChanged could store a mix of old and new corners.
      const TFrameSetup setup(FInSetup);
      REX1->SetValue(p.XMin);
      REY1->SetValue(p.YMin);
      REX2->SetValue(p.XMax);
      REY2->SetValue(p.YMax);
    }
    e->SetUserExtent(p);
    ApplyKeptScale();
  }
  PropertyChange(PCC_Extent);
}

// Second tells which twin was clicked: true for CBR1 on the automatic panel, false for CBR. The
// flag is stored once and the other box is brought into line.
void TGFRM_EGIS_MapLayoutExtent::RoundClick(bool Second) {
  TGClass_EGIS_MapLayoutExtent* e = Extent();
  if (InSetup() || !e) return;
  const bool on = (Second ? CBR1 : CBR)->isChecked();
  e->SetRoundMapLimits(on);
  {
    const TFrameSetup setup(FInSetup);
    (Second ? CBR : CBR1)->setChecked(on);
  }
  SetStatus();
  ApplyKeptScale();
  PropertyChange(PCC_Extent);
}

// Works like RoundClick for the step: the edit the user changed is read, and its twin gets the
// same value under the guard, so that it doesn't answer with a second change.
void TGFRM_EGIS_MapLayoutExtent::RoundStepChange(bool Second) {
  TGClass_EGIS_MapLayoutExtent* e = Extent();
  if (InSetup() || !e) return;
  const double step = (Second ? EDR1 : EDR)->CheckedValue();
  e->SetRoundStep(step);
  {
    const TFrameSetup setup(FInSetup);
    (Second ? EDR : EDR1)->SetValue(step);
  }
  SetStatus();
  ApplyKeptScale();
  PropertyChange(PCC_Extent);
}

// The dialog starts with the text now in the edit. On OK, setText triggers the textChanged
// handler, which trims and stores the text and sends PCC_Extent; this works only because no
// TFrameSetup is held here. If the text stays the same, Qt emits nothing and nothing is stored.
void TGFRM_EGIS_MapLayoutExtent::MacroEnter(TQuarloButtonEdit* Edit, int PropertyIdent, const QString& Axis) {
  TGClass_EGIS_MapLayoutExtent* e = Extent();
  if (InSetup() || !e) return;
  QString macro = Edit->text();
  if (EditMakroWithLabel(e, PropertyIdent, Axis + ResStrColon(QX_ReadFrom), ResStrColon(QX_Fields), tedmt_makro, macro,
                         GetCenterPos()))
    Edit->setText(macro);
  SetFocusToTreeView();
}
