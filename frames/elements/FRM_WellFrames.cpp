/*
 * Provides the property panels for a drawn well: its data source, its graphic, its line types and
 * its horizontal scale, plus a small line width panel that the line types panel embeds for the
 * casing. The panels share one pattern: SetPropertyClassObject binds the object, SetupEdits shows
 * its values under a TFrameSetup guard, and the handlers write a user's change back and report it
 * with PropertyChange. Handlers leave early during setup or without a matching object. Several
 * values are shown in other units than they are stored in, so the conversions in SetupEdits and in
 * the handlers must stay exact counterparts.
 */
#include "frames/elements/FRM_WellFrames.h"

#include <QComboBox>
#include <QEvent>
#include <cmath>

#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_LineFrames.h"
#include "frames/elements/FRM_SampleFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/columns/well/TG_WellParams.h"
#include "graphics/elements/TG_ElementDataTypes.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_Version = 2806, QX_Automatic = 1038,
                  QX_Presentation = 1127, QX_DrawColor = 1125, QX_DrawCasing = 10498, QX_SpecialFeatures = 3022,
                  QX_DrawBorehole = 3021, QX_UseBLCODE = 10500, QX_DrawBackfill = 10499, QX_FillThickness = 1512,
                  QX_PrintoutOnly = 3092, QX_WallThickness = 1126, QX_BoreholeLine = 3244, QX_CasingLine = 1196,
                  QX_CenterLine = 10405, QX_DrawLine = 5752, QX_Pixel = 2639, QX_Scale = 1120,
                  QX_ConstantWidth = 1426, QX_CentrePresentation = 3168, QX_NotToScale = 3245;
// The code tells the receiver what kind of change was made, so a new control has to choose the one
// that fits its effect on the drawing.
constexpr quint16 PCC_Redraw = 201, PCC_Pictures = 203, PCC_HorScale = 212, PCC_NoRecalc = 293;
constexpr int W = 420, Margin = 8, EditX = 170;

// Finds the graphic element an option object belongs to; a null object or a parent of another
// class gives null, which the callers have to expect.
TGClass_GraphicElementar* ElementOf(TG_Quarlo* Object) {
  return Object ? QuarloDynCast<TGClass_GraphicElementar>(Object->GetParentGraphicElementar()) : nullptr;
}

// The number of decimals also decides the value type: 0 makes an integer field, read with
// CheckedIntValue, and more makes a float field, read with CheckedValue.
TQuarloSpinEdit* Spin(QWidget* Parent, const QString& Name, int X, int Y, int Width, double Min, double Max,
                      quint8 Decimals, double Step) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, Name, X, Y, Width, 22);
  e->SetSpinValueType(Decimals > 0 ? vtFloat : vtInteger);
  e->SetFloatDecimals(Decimals);
  e->SetMinValue(Min);
  e->SetMaxValue(Max);
  e->SetIncrement(Step);
  return e;
}

// The box runs from X to the right margin: at X = 8 it is 404 wide, and at the indented X = 28 it
// is 384.
TQuarloCheckBox* Check(QWidget* Parent, const QString& Name, quint16 Caption, int X, int Y) {
  auto* c = FrameControl<TQuarloCheckBox>(Parent, Name, X, Y, W - X - Margin, 20);
  c->setText(ResStr(Caption));
  return c;
}
}  // namespace

// --- the data source ------------------------------------------------------------------------------------

TGFRM_WellDataSource::TGFRM_WellDataSource(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 102);
  LBTab = FrameLabel(FramePanel, QStringLiteral("LBTab"), ResStrColon(QX_Version), Margin, 11);
  CBSources = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("CBSources"), EditX, 8, W - EditX - Margin, 22);
  // Make returns the three controls as a small bundle. The frame keeps the pointers and puts the
  // bundle together again whenever it calls Show or ShowHint.
  const TMultiObjectControls multi = TMultiObjectControls::Make(FramePanel, 38, W - 2 * Margin, EditX);
  GBMultiFrame = multi.Group;
  LBIndex = multi.Label;
  EDIndex = multi.Index;
  AdjustToFramePanel();
  // The signal also comes when code fills or clears the list, so SetupEdits has to hold its guard
  // for as long as it changes the box.
  QuarloConnect(CBSources, &QComboBox::currentTextChanged, this, [this] { CBSourcesChange(); });
  QuarloConnect(EDIndex, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Options()) return;
    Options()->SetMFrameObjIndex(quint16(EDIndex->CheckedIntValue()));
    // Comes after the index is stored, because the hint is made from the object's index and not
    // from the field.
    SetObjektHint();
    PropertyChange(PCC_Pictures);
  });
}

TGClass_WellSourceOptions* TGFRM_WellDataSource::Options() const {
  return QuarloDynCast<TGClass_WellSourceOptions>(FPropQuarlo);
}

void TGFRM_WellDataSource::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Kept for SetupEdits and the hint, so the object has to be bound before either of them runs.
  GraphicElementar = ElementOf(AProperty);
}

void TGFRM_WellDataSource::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_WellSourceOptions* o = Options();
  if (!o) return;
  const TFrameSetup setup(FInSetup);
  if (GraphicElementar) {
    TTableNameChoice choice;
    // The element supplies the entries and the position of the one that matches the stored number.
    GraphicElementar->SetWellDataTabName(choice, QString::number(o->WellSource_Intv()));
    CBSources->clear();
    // Entries with equal text are added once, so positions in the box can differ from those in
    // choice. With A, A, B and ItemIndex 2 the box holds A, B; looking up the text B gives the
    // right index 1.
    for (int i = 0; i < choice.Items.Count(); ++i)
      if (CBSources->findText(choice.Items[i]) < 0) CBSources->addItem(choice.Items[i]);
    // A stored number no entry carries (as -1) selects nothing: the box is empty.
    CBSources->setCurrentIndex(choice.ItemIndex >= 0 ? CBSources->findText(choice.Items[choice.ItemIndex]) : -1);
    if (CBSources->currentIndex() < 0) CBSources->setEditText(QString());
  }
  TMultiObjectControls{GBMultiFrame, LBIndex, EDIndex}.Show(GraphicElementar, o->MFrameObjIndex());
}

// Splits an entry into name and number: "Main [3]" stores the name "Main" and 3, "Main [x]" stores
// "Main" and -1. Text without a bracketed part, or with empty brackets, stores an empty name and
// -1, which selects no entry when the panel is filled again.
void TGFRM_WellDataSource::CBSourcesChange() {
  TGClass_WellSourceOptions* o = Options();
  if (InSetup() || !o) return;
  const QString text = CBSources->currentText();
  const QString bracketed = ExtractLastBracketed(text, u'[', u']');
  if (!bracketed.isEmpty()) {
    o->SetWellSource_VersionName(TrimRight(TextBeforeChar(text, u'[', true)));
    bool ok = false;
    const int number = bracketed.trimmed().toInt(&ok);
    o->SetWellSource_Intv(ok ? number : -1);
  } else {
    o->SetWellSource_VersionName(QString());
    o->SetWellSource_Intv(-1);
  }
  PropertyChange(PCC_Pictures);
}

void TGFRM_WellDataSource::SetObjektHint() {
  // Returns quietly without an object, since the index shown in the hint is read from it.
  if (Options()) TMultiObjectControls{GBMultiFrame, LBIndex, EDIndex}.ShowHint(GraphicElementar, Options()->MFrameObjIndex());
}

void TGFRM_WellDataSource::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // Keeps CBSourcesChange from storing the help text as a source, should an object be bound.
  const TFrameSetup setup(FInSetup);
  CBSources->SetQuarloHelpText(ResStr(QX_Automatic));
}

// --- the graphic ------------------------------------------------------------------------------------------

TGFRM_WellGraphic::TGFRM_WellGraphic(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 248);
  LBNorm = FrameLabel(FramePanel, QStringLiteral("LBNorm"), ResStrColon(QX_Presentation), Margin, 11);
  CBL_TRC = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CBL_TRC"), EditX, 8, W - EditX - Margin, 22);
  LBSelNorm = FrameLabel(FramePanel, QStringLiteral("LBSelNorm"), QString(), EditX, 32);
  CBDrawColors = Check(FramePanel, QStringLiteral("CBDrawColors"), QX_DrawColor, Margin, 52);
  cbx_DrawCasing = Check(FramePanel, QStringLiteral("cbx_DrawCasing"), QX_DrawCasing, Margin, 74);
  CBDrawSpecialCasing = Check(FramePanel, QStringLiteral("CBDrawSpecialCasing"), QX_SpecialFeatures, Margin, 96);
  CBDrawBorehole = Check(FramePanel, QStringLiteral("CBDrawBorehole"), QX_DrawBorehole, Margin, 118);
  // Indented under the borehole box because it can only be used while that one is checked.
  cbx_UseBLCODE = Check(FramePanel, QStringLiteral("cbx_UseBLCODE"), QX_UseBLCODE, Margin + 20, 140);
  cbx_DrawBackfill = Check(FramePanel, QStringLiteral("cbx_DrawBackfill"), QX_DrawBackfill, Margin, 162);
  WithLabel = FrameLabel(FramePanel, QStringLiteral("WithLabel"), ResStrColon(QX_FillThickness), Margin, 191);
  // The field shows 1 to 50 while the object holds 0 to 49; see the shift by one in the handler
  // and in SetupEdits.
  EdWidth = Spin(FramePanel, QStringLiteral("EdWidth"), EditX + 60, 188, 48, 1, 50, 0, 1);
  // Room for the German "(nur für den Ausdruck)" before the frame's edge.
  LBDruck = FrameLabel(FramePanel, QStringLiteral("LBDruck"), ResStr(QX_PrintoutOnly), EditX + 112, 191);
  CBDrawCasingWall = Check(FramePanel, QStringLiteral("CBDrawCasingWall"), QX_WallThickness, Margin, 220);
  AdjustToFramePanel();

  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] { CBL_TRCChange(); });
  // Connects a check box to one setter of the options and to the code to report. The inner lambda
  // captures by value, since Box, Set and Code are gone when the constructor returns, and asks
  // Options() at each click because the panel can be bound to another object later.
  auto flag = [this](TQuarloCheckBox* Box, void (TGClass_WellGraphicOptions::*Set)(bool), quint16 Code) {
    QuarloConnect(Box, &QAbstractButton::clicked, this, [this, Box, Set, Code] {
      if (InSetup() || !Options()) return;
      (Options()->*Set)(Box->isChecked());
      // Runs for every box, though only a click on CBDrawBorehole can change the result.
      cbx_UseBLCODE->setEnabled(CBDrawBorehole->isChecked());
      PropertyChange(Code);
    });
  };
  // Colours and wall thickness report a plain redraw; the other flags report PCC_Pictures.
  flag(CBDrawColors, &TGClass_WellGraphicOptions::SetDrawColors, PCC_Redraw);
  flag(cbx_DrawCasing, &TGClass_WellGraphicOptions::SetDrawCasing, PCC_Pictures);
  flag(CBDrawSpecialCasing, &TGClass_WellGraphicOptions::SetDrawSpecialCasing, PCC_Pictures);
  flag(CBDrawBorehole, &TGClass_WellGraphicOptions::SetDrawBorehole, PCC_Pictures);
  flag(cbx_UseBLCODE, &TGClass_WellGraphicOptions::SetUseBLCODE, PCC_Pictures);
  flag(cbx_DrawBackfill, &TGClass_WellGraphicOptions::SetDrawBackfill, PCC_Pictures);
  flag(CBDrawCasingWall, &TGClass_WellGraphicOptions::SetDrawWallThickness, PCC_Redraw);
  QuarloConnect(EdWidth, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Options()) return;
    // A shown width of 1 is stored as 0 and 50 as 49; the lower limit of the field keeps the
    // subtraction from going below zero.
    Options()->SetSignPenWidth(quint8(EdWidth->CheckedIntValue() - 1));
    PropertyChange(PCC_NoRecalc);
  });
}

TGClass_WellGraphicOptions* TGFRM_WellGraphic::Options() const {
  return QuarloDynCast<TGClass_WellGraphicOptions>(FPropQuarlo);
}

void TGFRM_WellGraphic::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_GraphicElementar* e = ElementOf(AProperty);
  // The first object of the element is used to show which standard is in effect; without an
  // element it is null.
  CurrentObject = e ? e->DATA_GetObject(0) : nullptr;
}

void TGFRM_WellGraphic::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_WellGraphicOptions* o = Options();
  if (!o) return;
  const TFrameSetup setup(FInSetup);
  ShowStandard(CBL_TRC, o->WellTRC());
  // Fills the line below the list for the current object, so it needs CurrentObject from
  // SetPropertyClassObject.
  ShowCurrentStandard(LBSelNorm, CBL_TRC, o->WellTRC(), CurrentObject);
  CBDrawColors->setChecked(o->DrawColors());
  cbx_DrawCasing->setChecked(o->DrawCasing());
  CBDrawSpecialCasing->setChecked(o->DrawSpecialCasing());
  CBDrawBorehole->setChecked(o->DrawBorehole());
  cbx_UseBLCODE->setChecked(o->UseBLCODE());
  cbx_DrawBackfill->setChecked(o->DrawBackfill());
  CBDrawCasingWall->setChecked(o->DrawWallThickness());
  EdWidth->SetIntValue(o->SignPenWidth() + 1);
  // Needed here as well, because setChecked does not send the clicked signal that otherwise
  // updates this state.
  cbx_UseBLCODE->setEnabled(CBDrawBorehole->isChecked());
}

void TGFRM_WellGraphic::CBL_TRCChange() {
  TGClass_WellGraphicOptions* o = Options();
  // An index below 0 means that no entry is chosen, and the stored standard is left alone.
  if (InSetup() || !o || CBL_TRC->currentIndex() < 0) return;
  const int id = ChosenStandardWithLibraries(CBL_TRC);
  o->SetWellTRC(quint8(id));
  // Runs after the setter, as it reads the standard back from the options.
  ShowCurrentStandard(LBSelNorm, CBL_TRC, o->WellTRC(), CurrentObject);
  PropertyChange(PCC_Pictures);
}

void TGFRM_WellGraphic::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // The check boxes below react to clicked only, but the guard covers every control of the panel,
  // so samples are never taken for input.
  const TFrameSetup setup(FInSetup);
  CBL_TRC->SetQuarloHelpText(ResStr(QX_Automatic));
  LBSelNorm->clear();
  for (TQuarloCheckBox* c : {CBDrawColors, CBDrawBorehole, CBDrawSpecialCasing}) c->setChecked(true);
}

// --- the line width -----------------------------------------------------------------------------------------

TGFRM_BasicLineWide::TGFRM_BasicLineWide(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 34);
  RBMM = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBMM"), Margin, 8, 50, 20);
  RBMM->setText(QStringLiteral("mm"));
  // In millimetres with two decimals; the object keeps hundredths, so 0.01 to 50 becomes 1 to 5000
  // and fits in 16 bits.
  EdWidthHMM = Spin(FramePanel, QStringLiteral("EdWidthHMM"), Margin + 54, 6, 80, 0.01, 50, 2, 0.1);
  RBPixel = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBPixel"), 170, 8, 80, 20);
  RBPixel->setText(ResStr(QX_Pixel));
  EdWidthPixel = Spin(FramePanel, QStringLiteral("EdWidthPixel"), 254, 6, 60, 1, 50, 0, 1);
  AdjustToFramePanel();
  // Both buttons share a handler that looks at RBMM alone, the two being exclusive within the
  // panel.
  for (TQuarloRadioButton* rb : {RBMM, RBPixel}) QuarloConnect(rb, &QAbstractButton::clicked, this, [this] { RBMMClick(); });
  QuarloConnect(EdWidthHMM, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Line()) return;
    // Millimetres to hundredths: 0.35 is stored as 35, and SetupEdits divides by 100.0 to show it
    // again.
    Line()->SetWidthHMM(RoundScaled<quint16>(EdWidthHMM->CheckedValue(), 100));
    PropertyChange(PCC_Redraw);
  });
  QuarloConnect(EdWidthPixel, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Line()) return;
    Line()->SetWidth(quint8(EdWidthPixel->CheckedIntValue() - 1));
    PropertyChange(PCC_Redraw);
  });
}

TGClass_Line* TGFRM_BasicLineWide::Line() const { return QuarloDynCast<TGClass_Line>(FPropQuarlo); }

// Only the field of the chosen unit can be edited, and without a line neither can. The choice
// comes from the object, so callers set ExtendedPen first.
void TGFRM_BasicLineWide::Enable() {
  const bool mm = Line() && Line()->ExtendedPen();
  EdWidthHMM->setEnabled(mm);
  EdWidthPixel->setEnabled(Line() && !mm);
}

void TGFRM_BasicLineWide::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_Line* l = Line();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  (l->ExtendedPen() ? RBMM : RBPixel)->setChecked(true);
  // Both widths are filled whichever unit is active, so switching the unit shows the other stored
  // width at once: 250 appears as 2.50 mm, a pixel width of 0 as 1.
  EdWidthHMM->SetValue(l->WidthHMM() / 100.0);
  EdWidthPixel->SetIntValue(l->Width() + 1);
  Enable();
}

void TGFRM_BasicLineWide::RBMMClick() {
  TGClass_Line* l = Line();
  if (InSetup() || !l) return;
  l->SetExtendedPen(RBMM->isChecked());
  // Must follow SetExtendedPen, since it reads the unit back from the line.
  Enable();
  PropertyChange(PCC_Redraw);
}

// --- the line types ------------------------------------------------------------------------------------------

TGFRM_WellGraphicLines::TGFRM_WellGraphicLines(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 100);
  LBBLine = FrameLabel(FramePanel, QStringLiteral("LBBLine"), ResStrColon(QX_BoreholeLine), Margin, 6);
  // Each block is placed from the bottom of the one above, so the order of creation is the order
  // on screen, and a label or sub frame that grows pushes the rest down.
  SubFrameBLine = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameBLine"), 0,
                                                      LBBLine->y() + LBBLine->height());
  // The panel grows with each sub frame, and AdjustToFramePanel at the end takes over the final
  // height.
  FramePanel->resize(W, SubFrameBLine->BottomEnd());
  BV1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), Margin, SubFrameBLine->BottomEnd(), W - 2 * Margin, 2);
  BV1->setFrameShape(QFrame::HLine);
  LBRLine = FrameLabel(FramePanel, QStringLiteral("LBRLine"), ResStrColon(QX_CasingLine), Margin, BV1->y() + 10);
  SubFrameRLine = CreateSubFrame<TGFRM_BasicLineWide>(FramePanel, QStringLiteral("SubFrameRLine"), 0,
                                                      LBRLine->y() + LBRLine->height());
  FramePanel->resize(W, SubFrameRLine->BottomEnd());
  BV2 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV2"), Margin, SubFrameRLine->BottomEnd(), W - 2 * Margin, 2);
  BV2->setFrameShape(QFrame::HLine);
  lbl_CenterLine =
      FrameLabel(FramePanel, QStringLiteral("lbl_CenterLine"), ResStrColon(QX_CenterLine), Margin, BV2->y() + 10);
  cbx_DrawCenterLine = Check(FramePanel, QStringLiteral("cbx_DrawCenterLine"), QX_DrawLine, Margin,
                             lbl_CenterLine->y() + lbl_CenterLine->height() + 10);
  // Replaces the caption set by Check with the same text followed by a colon, as it leads to the
  // line options below it.
  cbx_DrawCenterLine->setText(ResStrColon(QX_DrawLine));
  CenterLine = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameCenterLine"), 0,
                                                   cbx_DrawCenterLine->y() + cbx_DrawCenterLine->height());
  FramePanel->resize(W, CenterLine->BottomEnd());
  AdjustToFramePanel();
  QuarloConnect(cbx_DrawCenterLine, &QAbstractButton::clicked, this, [this] {
    if (InSetup() || !Lines()) return;
    Lines()->SetDrawCenterLine(cbx_DrawCenterLine->isChecked());
    PropertyChange(PCC_Redraw);
  });
}

TGClass_WellGraphicLines* TGFRM_WellGraphicLines::Lines() const {
  return QuarloDynCast<TGClass_WellGraphicLines>(FPropQuarlo);
}

void TGFRM_WellGraphicLines::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_WellGraphicLines* l = Lines();
  // Each sub frame edits its own line object directly. Without a lines object they are given null,
  // so that none keeps pointing at the line of the previous one.
  SubFrameBLine->SetPropertyClassObject(l ? l->BoreholeLineOptions() : nullptr, AParentFrameHandler);
  SubFrameRLine->SetPropertyClassObject(l ? l->CasingLineOptions() : nullptr, AParentFrameHandler);
  CenterLine->SetPropertyClassObject(l ? l->CenterLineOptions() : nullptr, AParentFrameHandler);
}

void TGFRM_WellGraphicLines::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // The sub frames are filled before the check for l, so they are refreshed even when this panel
  // has no object; each looks after its own binding and setup state.
  SubFrameBLine->SetupEdits();
  SubFrameRLine->SetupEdits();
  CenterLine->SetupEdits();
  TGClass_WellGraphicLines* l = Lines();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  cbx_DrawCenterLine->setChecked(l->DrawCenterLine());
}

// --- the horizontal scale -----------------------------------------------------------------------------------

TGFRM_WellHorScale::TGFRM_WellHorScale(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 150);
  LBScale = FrameLabel(FramePanel, QStringLiteral("LBScale"), ResStr(QX_Scale), Margin, 11);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), QStringLiteral("1:"), EditX - 16, 11);
  REScale = Spin(FramePanel, QStringLiteral("REScale"), EditX, 8, 80, 1, 1000, 0, 1);
  CBConst = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBConst"), Margin, 38, EditX - Margin - 4, 20);
  CBConst->setText(ResStrColon(QX_ConstantWidth));
  REConstWide = Spin(FramePanel, QStringLiteral("REConstWide"), EditX, 36, 80, 1, 250, 1, 1);
  LBmm = FrameLabel(FramePanel, QStringLiteral("LBmm"), QStringLiteral("mm"), EditX + 86, 39);
  CBCenter = Check(FramePanel, QStringLiteral("CBCenter"), QX_CentrePresentation, Margin, 66);
  LBPer = FrameLabel(FramePanel, QStringLiteral("LBPer"), ResStrColon(QX_NotToScale), Margin, 94);
  LBPer->setWordWrap(true);
  // With a margin of 8 and EditX at 170 the label is 154 wide; a longer text wraps and makes it
  // higher instead of running under the field.
  LBPer->setFixedWidth(EditX - Margin - 8);
  LBPer->adjustSize();
  EdPerc = Spin(FramePanel, QStringLiteral("EdPerc"), EditX, 96, 80, -500, 500, 0, 1);
  LBP = FrameLabel(FramePanel, QStringLiteral("LBP"), QStringLiteral("%"), EditX + 86, 99);
  // The taller of label and field sets the height. The field ends at 96 + 22 = 118, which gives
  // 126; a label wrapped down to 130 gives 138.
  FramePanel->resize(W, std::max(LBPer->y() + LBPer->height(), EdPerc->y() + EdPerc->height()) + 8);
  AdjustToFramePanel();
  // Focus set by the user opens the number dialog, while the spin buttons still report through
  // UserChanged.
  REScale->installEventFilter(this);
  QuarloConnect(REScale, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Scale()) return;
    Scale()->SetScale(quint16(REScale->CheckedIntValue()));
    PropertyChange(PCC_HorScale);
  });
  QuarloConnect(CBConst, &QAbstractButton::clicked, this, [this] {
    if (InSetup() || !Scale()) return;
    Scale()->SetUseConstantWide(CBConst->isChecked());
    // Has to come after the setter, because the state is read from the object.
    SetStatus();
    PropertyChange(PCC_HorScale);
  });
  // The typed value is rounded to whole millimetres first and only then turned into tenths: 12.6
  // becomes 13 and is stored as 130. The upper limit of 250 gives 2500, well within 16 bits.
  QuarloConnect(REConstWide, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Scale()) return;
    // Whole millimetres, stored in tenths.
    Scale()->SetConstantWide(RoundScaled<quint16>(RoundScaled<qint32>(REConstWide->CheckedValue(), 1), 10));
    PropertyChange(PCC_HorScale);
  });
  QuarloConnect(CBCenter, &QAbstractButton::clicked, this, [this] {
    if (InSetup() || !Scale()) return;
    Scale()->SetUseCenterAxis(CBCenter->isChecked());
    PropertyChange(PCC_NoRecalc);
  });
  QuarloConnect(EdPerc, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Scale()) return;
    // The percentage may be negative, from -500 to 500, hence the signed 16-bit type.
    Scale()->SetBoreHolePercent(qint16(EdPerc->CheckedIntValue()));
    PropertyChange(PCC_HorScale);
  });
}

TGClass_WellHorScale* TGFRM_WellHorScale::Scale() const { return QuarloDynCast<TGClass_WellHorScale>(FPropQuarlo); }

void TGFRM_WellHorScale::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_WellHorScale* s = Scale();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  REScale->SetIntValue(s->Scale());
  CBConst->setChecked(s->UseConstantWide());
  REConstWide->SetValue(s->ConstantWide() / 10);
  CBCenter->setChecked(s->UseCenterAxis());
  EdPerc->SetIntValue(s->BoreHolePercent());
  // Keeps the parameters as they are when the panel is filled, the state that later edits are
  // compared with. Filling the panel again after an edit would replace that state by the edited
  // one.
  s->SaveParams();
  SetStatus();
}

// With a constant width the scale cannot be edited, and without an object the field is disabled
// too.
void TGFRM_WellHorScale::SetStatus() { REScale->setEnabled(Scale() && !Scale()->UseConstantWide()); }

void TGFRM_WellHorScale::REScaleEnter() {
  TGClass_WellHorScale* s = Scale();
  if (InSetup() || !s) return;
  // Rounded because the scale is a whole number, so the dialog starts with the value the field
  // shows.
  double value = std::round(REScale->Value());
  if (ExecuteNumberDialogAtControl(value, ResStr(QX_Scale), REScale)) {
    s->SetScale(RoundScaled<quint16>(value, 1));
    // Only the field shows the new scale: the saved parameters stay those before the edit,
    // so that the receiver of the change moves the element round its axis, as after the
    // spin box.
    {
      const TFrameSetup setup(FInSetup);
      REScale->SetIntValue(s->Scale());
    }
    PropertyChange(PCC_HorScale);
  }
  // Also done after Cancel: the field gives up the focus, so entering it again brings a new focus
  // event and opens the dialog once more.
  SetFocusToTreeView();
}

bool TGFRM_WellHorScale::eventFilter(QObject* Watched, QEvent* Event) {
  // The dialog is modal and moves the focus, so it is left to AfterEvent and the focus event goes
  // on to the base class first.
  if (Watched == REScale && UserFocusIn(Event)) AfterEvent(this, [this] { REScaleEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_WellHorScale::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // Sample figures for the help view only; under the guard they are not written to a bound object.
  const TFrameSetup setup(FInSetup);
  REScale->SetIntValue(10);
  REConstWide->SetValue(20);
  EdPerc->SetIntValue(0);
}
