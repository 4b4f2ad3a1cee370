/*
 * Edits the parts of a legend: source, spacings, width and alignment, symbol size and text side, a
 * value range with its sign, and the label macro. SetupEdits loads the controls from the current
 * object while FInSetup is held; the user handlers return early during that time or when the
 * object is not of the expected class. A handler writes the new value into the object first and
 * then announces it, with PropertyChange or, in the range frame, by renewing the class name.
 * Lengths are shown in millimetres and stored in tenths, so loading and storing must keep the same
 * factor of 10.
 */
#include "frames/elements/FRM_LegendFrames.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.ScaledRound.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "frames/elements/FRM_SignFrames.h"
#include "frames/elements/FRM_TextFrames.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "ui/DLG_EditMakro.h"
#include "graphics/elements/TG_Legend.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_MaxSymbolSize = 3864, QX_Width = 1050, QX_Height = 1051, QX_TextAlign = 1818, QX_Top = 1020,
                  QX_Left = 1017, QX_Right = 1019, QX_Bottom = 1021, QX_ValueRange = 2266, QX_And = 2402;
constexpr quint16 PCC_Legend = 202, PCC_LegendMacro = 203;
constexpr quint16 QX_LegendLabel = 3597, QX_Standard = 1128;
constexpr quint16 QX_LegendSource = 3863, QX_Spacing = 3865, QX_Horizontal = 1015, QX_Vertical = 1016,
                  QX_EdgeDistance = 3883, QX_PresetWidth = 2739, QX_Alignment = 1168, QX_Centre = 1018,
                  QX_BreakUp = 2693, QX_BreakUpText = 2696, QX_BreakUpLink = 2700, QX_Proceed = 5839,
                  QX_GraphicElement = 3096, QX_MeasurementGraphic = 1513;
constexpr quint16 PCC_BreakUp = 266;
// A legend with a parent of this class id gets no source panel; see SetupEdits of the options
// frame.
constexpr int kSectionSceneClassId = 221;
constexpr int Margin = 8;

// One decimal matches the stored unit, as 0.1 mm is stored as 1. The default minimum of 1 mm
// serves the symbol sizes; spacings pass 0 because they may vanish.
TQuarloSpinEdit* MillimetreEdit(QWidget* Parent, const QString& Name, int X, int Y, double Min = 1, double Max = 500) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, Name, X, Y, 80, 22);
  e->SetSpinValueType(vtFloat);
  e->SetFloatDecimals(1);
  e->SetIncrement(1);
  e->SetMinValue(Min);
  e->SetMaxValue(Max);
  return e;
}
}  // namespace

// --- source, spacings, width and alignment of a legend ----------------------------------------

TGFRM_LegendOptions::TGFRM_LegendOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 340, GW = W - 2 * Margin;
  FramePanel = MakeFramePanel(W, 400);
  PNLink = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNLink"), 0, 0, W, 60);
  LB1 = FrameControl<TQuarloLabel>(PNLink, QStringLiteral("LB1"), Margin, 4, GW, 20);
  LB1->setWordWrap(true);
  LB1->setText(ResStrColon(QX_LegendSource));
  // The wrapped caption may need several lines, and everything below is placed from its height. A
  // caption 34 high puts the edit at y = 4 + 34 + 2 = 40 and makes the panel 40 + 24 + 4 = 68
  // high.
  LB1->resize(GW, qMax(20, LB1->heightForWidth(GW)));
  EDLinkTo = FrameControl<TQuarloButtonEdit>(PNLink, QStringLiteral("EDLinkTo"), Margin, LB1->y() + LB1->height() + 2,
                                             GW, 24);
  EDLinkTo->SetButtonGlyph(btglyph_3Dots);
  PNLink->resize(W, EDLinkTo->y() + EDLinkTo->height() + 4);
  // Two labelled millimetre edits in a group box below Top; the group's bottom.
  const auto pair = [&](TQuarloGroupBox*& Box, const char* Name, quint16 Title, TQuarloLabel*& LX, const char* LXName,
                        TQuarloSpinEdit*& EX, const char* EXName, TQuarloLabel*& LY, const char* LYName,
                        TQuarloSpinEdit*& EY, const char* EYName, int Top) {
    // The controls are handed back through the reference parameters, which are bound to the
    // frame's members.
    Box = FrameControl<TQuarloGroupBox>(FramePanel, QLatin1String(Name), Margin, Top, GW, 80);
    Box->setTitle(ResStr(Title));
    LX = FrameLabel(Box, QLatin1String(LXName), ResStrColon(QX_Horizontal), 10, 26);
    LY = FrameLabel(Box, QLatin1String(LYName), ResStrColon(QX_Vertical), 10, 52);
    // Both edits start after the wider of the two captions, so they share one column. With
    // captions of 60 and 48 the edits stand at 80 and the unit labels at 166.
    const int ex = qMax(LX->width(), LY->width()) + 20;
    EX = MillimetreEdit(Box, QLatin1String(EXName), ex, 22, 0, 500);
    EY = MillimetreEdit(Box, QLatin1String(EYName), ex, 48, 0, 500);
    FrameLabel(Box, QLatin1String(EXName) + QStringLiteral("mm"), QStringLiteral("mm"), ex + 86, 26);
    FrameLabel(Box, QLatin1String(EYName) + QStringLiteral("mm"), QStringLiteral("mm"), ex + 86, 52);
    return Box->y() + Box->height();
  };
  // Each group box is placed from the bottom returned for the one above, so a taller source
  // caption moves all of them down.
  int y = pair(GBSize, "GBSize", QX_Spacing, LBWideX, "LBWideX", EDWideX, "EDWideX", LBWideY, "LBWideY", EDWideY,
               "EDWideY", PNLink->height() + 2);
  y = pair(GBBorder, "GBBorder", QX_EdgeDistance, LB_RandX, "LB_RandX", EDRandX, "EDRandX", LB_RandY, "LB_RandY",
           EDRandY, "EDRandY", y + 4);
  GBWidth = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBWidth"), Margin, y + 4, GW, 76);
  GBWidth->setTitle(ResStr(QX_Width));
  CBFixedWidth = FrameControl<TQuarloCheckBox>(GBWidth, QStringLiteral("CBFixedWidth"), 10, 22, GW - 20, 20);
  CBFixedWidth->setText(ResStr(QX_PresetWidth));
  LBWidth = FrameLabel(GBWidth, QStringLiteral("LBWidth"), ResStrColon(QX_Width), 28, 50);
  // Lines up with the spacing edits above unless the width caption reaches further right. EDWideX
  // must therefore exist already.
  const int wx = qMax(LBWidth->x() + LBWidth->width() + 8, EDWideX->x());
  EDFWidth = MillimetreEdit(GBWidth, QStringLiteral("EDFWidth"), wx, 46, 10, 5000);
  FrameLabel(GBWidth, QStringLiteral("EDFWidthmm"), QStringLiteral("mm"), wx + 86, 50);
  GBAlign = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBAlign"), Margin,
                                          GBWidth->y() + GBWidth->height() + 4, GW, 50);
  GBAlign->setTitle(ResStr(QX_Alignment));
  // GW is 324, so a third is 304 / 3 = 101 and the buttons stand at 10, 111 and 212.
  const int third = (GW - 20) / 3;
  const auto radio = [&](const char* Name, quint16 Text, int I) {
    auto* b = FrameControl<TQuarloRadioButton>(GBAlign, QLatin1String(Name), 10 + I * third, 22, third, 20);
    b->setText(ResStr(Text));
    return b;
  };
  RB1 = radio("RB1", QX_Left, 0);
  RB2 = radio("RB2", QX_Centre, 1);
  RB3 = radio("RB3", QX_Right, 2);
  BtBreakOff = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BtBreakOff"), Margin,
                                           GBAlign->y() + GBAlign->height() + 8, 0, 26);
  BtBreakOff->setText(ResStr(QX_BreakUp));
  // At least 160 wide, more when the translated text needs it: a size hint of 150 gives 166.
  BtBreakOff->resize(qMax(160, BtBreakOff->sizeHint().width() + 16), 26);
  FramePanel->resize(W, BtBreakOff->y() + BtBreakOff->height() + 6);
  AdjustToFramePanel();

  // SetupEdits reaches this group through the buttons to lift the exclusive choice for a moment.
  // The buttons are connected by clicked, which setChecked does not emit, so loading stores
  // nothing.
  auto* group = new QButtonGroup(this);
  for (TQuarloRadioButton* b : {RB1, RB2, RB3}) {
    group->addButton(b);
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { StoreLegendAlign(); });
  }
  // The numbers are the cases of StoreSpacing, where 6 is taken by the default branch. An edit
  // added here needs its own case there, or it would write the vertical border spacing.
  const std::pair<TQuarloSpinEdit*, int> spacings[] = {{EDWideX, 2}, {EDWideY, 3}, {EDRandX, 5}, {EDRandY, 6}};
  // The init captures copy edit and prop into the lambda, because C++17 does not let a structured
  // binding be captured by its plain name.
  for (auto [edit, prop] : spacings)
    QuarloConnect(edit, &TQuarloSpinEdit::UserChanged, this, [this, edit = edit, prop = prop] { StoreSpacing(edit, prop); });
  QuarloConnect(EDFWidth, &TQuarloSpinEdit::UserChanged, this, [this] {
    TGClass_LegendOptions* o = Options();
    if (InSetup() || !o) return;
    // The edit's maximum of 5000 mm gives 50000, which fits quint16. A maximum above 6553.5 mm
    // would no longer fit.
    o->SetFixedWidth(RoundScaled<quint16>(EDFWidth->CheckedValue(), 10));
    PropertyChange(PCC_Legend);
  });
  QuarloConnect(CBFixedWidth, &QCheckBox::clicked, this, [this] { CBFixedWidthClick(); });
  QuarloConnect(BtBreakOff, &QPushButton::clicked, this, [this] { BtBreakOffClick(); });
  EDLinkTo->OnButtonClick = [this](QWidget*) { EDLinkToChoose(); };
  // The first keystroke opens the dialog; what is typed is never stored itself.
  QuarloConnect(EDLinkTo, &QLineEdit::textEdited, this, [this] { EDLinkToChoose(); });
}

// Cast anew at each call, so no pointer to an earlier object is kept. Callers must expect null.
TGClass_LegendOptions* TGFRM_LegendOptions::Options() const { return QuarloDynCast<TGClass_LegendOptions>(FPropQuarlo); }

void TGFRM_LegendOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_LegendOptions* o = Options();
  if (!o) return;
  // Held to the end of the method, so change handlers set off by the values below return without
  // storing.
  const TFrameSetup setup(FInSetup);
  EDLinkTo->setText(o->DisplaySourceElementName());
  EDWideX->SetValue(o->ElementSpaceX() / 10.0);
  EDWideY->SetValue(o->ElementSpaceY() / 10.0);
  EDRandX->SetValue(o->BorderSpaceX() / 10.0);
  EDRandY->SetValue(o->BorderSpaceY() / 10.0);
  TQuarloRadioButton* const radios[] = {RB1, RB2, RB3};
  // A button group would keep one checked; none stands for a stored value above 2.
  for (TQuarloRadioButton* r : radios) r->group()->setExclusive(false);
  // 0 is left, 1 centre and 2 right. A stored 5 matches none, and all three can end up unchecked
  // because the groups are not exclusive here.
  for (int i = 0; i < 3; ++i) radios[i]->setChecked(o->Align() == i);
  // Has to be switched on again, or the user could check several alignments at once.
  for (TQuarloRadioButton* r : radios) r->group()->setExclusive(true);
  CBFixedWidth->setChecked(o->UseFixedWidth());
  EDFWidth->SetValue(o->FixedWidth() / 10.0);
  // Hides the choice of a source, not the rest: the other groups stay usable.
  PNLink->setVisible(!o->HasAsParent(kSectionSceneClassId));
}

// Shows sample values for the help. They go into the controls under the guard and are not written
// to a legend.
void TGFRM_LegendOptions::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDLinkTo->setText(ResStr(QX_MeasurementGraphic) + u'1');
  EDWideX->SetValue(5);
  EDWideY->SetValue(2);
  EDRandX->SetValue(3);
  EDRandY->SetValue(2);
  RB3->setChecked(true);
}

// PropID comes from the table in the constructor. An entry of 2.5 mm is stored as 25.
void TGFRM_LegendOptions::StoreSpacing(TQuarloSpinEdit* Edit, int PropID) {
  TGClass_LegendOptions* o = Options();
  if (InSetup() || !o) return;
  const qint32 value = RoundScaled<qint32>(Edit->CheckedValue(), 10);
  switch (PropID) {
    case 2: o->SetElementSpaceX(value); break;
    case 3: o->SetElementSpaceY(value); break;
    case 5: o->SetBorderSpaceX(value); break;
    default: o->SetBorderSpaceY(value); break;
  }
  PropertyChange(PCC_Legend);
}

void TGFRM_LegendOptions::StoreLegendAlign() {
  TGClass_LegendOptions* o = Options();
  if (InSetup() || !o) return;
  // Uses the same numbers as the radio array in SetupEdits, so the two must be changed together.
  // Right is also the result when neither of the first two is checked.
  o->SetAlign(RB1->isChecked() ? 0 : RB2->isChecked() ? 1 : 2);
  PropertyChange(PCC_Legend);
}

// Switches the use of the preset width and leaves the width itself alone, so it is still there
// when the box is checked again.
void TGFRM_LegendOptions::CBFixedWidthClick() {
  TGClass_LegendOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetUseFixedWidth(CBFixedWidth->isChecked());
  PropertyChange(PCC_Legend);
}

// Serves the button and the first keystroke alike. The dialog works on a local copy of the name,
// which reaches the legend only after a choice; without a parent element no dialog opens and the
// stored name is put back.
void TGFRM_LegendOptions::EDLinkToChoose() {
  TGClass_LegendOptions* o = Options();
  if (InSetup() || !o) return;
  TG_Quarlo* element = o->GetParentGraphicElementar();
  QString name = o->DisplaySourceElementName();
  const bool chosen =
      element && ExecuteGraphicObjectLinkDialog(
                     name, ResStrColon(QX_GraphicElement),
                     TQL_OTypeSet{QLOT_DrawLog, QLOT_SObjectFrame, QLOT_DrawDataSequence, QLOT_DrawQXChart,
                                  QLOT_DrawReport, QLOT_MObjectFrame, QLOT_SitePlan},
                     element, EDLinkTo->mapToGlobal(QPoint(0, 0)), width() - 20);
  {
    const TFrameSetup setup(FInSetup);
    if (chosen) o->SetDisplaySourceElementName(name);
    // Typed text never stays: the edit shows the dialog's result or the stored name.
    EDLinkTo->setText(o->DisplaySourceElementName());
  }
  // Announced after the guard's block has ended, so that a refresh caused by it does not find the
  // frame still in setup.
  if (chosen) PropertyChange(PCC_Legend);
  SetFocusToTreeView();
}

// Changes nothing in the legend itself. A Yes sends the code, and the breaking up is left to the
// receiver.
void TGFRM_LegendOptions::BtBreakOffClick() {
  if (InSetup() || !Options()) return;
  const QString text = ResStr(QX_BreakUpText) + QStringLiteral("\n\n") + ResStr(QX_BreakUpLink) +
                       QStringLiteral("\n\n") + ResStr(QX_Proceed);
  if (AskMessage(text, ResStr(QX_BreakUp), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) == mrYes)
    PropertyChange(PCC_BreakUp);
}

// --- the size of the legend symbols -----------------------------------------------------------

TGFRM_LegendItemStructure::TGFRM_LegendItemStructure(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 340;
  FramePanel = MakeFramePanel(W, 220);
  GBSize = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBSize"), Margin, 4, W - 2 * Margin, 84);
  GBSize->setTitle(ResStr(QX_MaxSymbolSize));
  LBWideX = FrameLabel(GBSize, QStringLiteral("LBWideX"), ResStrColon(QX_Width), 10, 26);
  LBWideY = FrameLabel(GBSize, QStringLiteral("LBWideY"), ResStrColon(QX_Height), 10, 54);
  const int ex = qMax(LBWideX->width(), LBWideY->width()) + 20;
  EDWideX = MillimetreEdit(GBSize, QStringLiteral("EDWideX"), ex, 22);
  EDWideY = MillimetreEdit(GBSize, QStringLiteral("EDWideY"), ex, 50);
  FrameLabel(GBSize, QStringLiteral("LBmmX"), QStringLiteral("mm"), ex + 86, 26);
  FrameLabel(GBSize, QStringLiteral("LBmmY"), QStringLiteral("mm"), ex + 86, 54);
  GBAlign = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBAlign"), Margin, 96, W - 2 * Margin, 116);
  GBAlign->setTitle(ResStr(QX_TextAlign));
  // Centres a button 20 wide in the box: 324 / 2 - 10 = 152. The left and right ones stand 60 to
  // either side, at 92 and 212, which forms a cross with top and bottom.
  const int cx = GBAlign->width() / 2 - 10;
  const auto place = [&](TQuarloRadioButton*& Button, TQuarloLabel*& Label, const char* Name, quint16 Text, int X,
                         int Y, bool LabelLeft) {
    Button = FrameControl<TQuarloRadioButton>(GBAlign, QStringLiteral("RB_") + QLatin1String(Name), X, Y, 20, 20);
    Label = FrameLabel(GBAlign, QStringLiteral("LB_") + QLatin1String(Name), ResStr(Text), 0, Y + 2);
    // The label can be placed only after it has been made, because a left label is set by its own
    // width: 30 wide beside the button at 92 it starts at 58 and ends 4 before the button.
    Label->move(LabelLeft ? X - Label->width() - 4 : X + 22, Y + 2);
    // The caption is a label of its own and not the button's text, so clicks on it have to be
    // caught by eventFilter.
    Label->installEventFilter(this);
  };
  place(RB_Top, LB_Top, "Top", QX_Top, cx, 22, false);
  place(RB_Left, LB_Left, "Left", QX_Left, cx - 60, 52, true);
  place(RB_Right, LB_Right, "Right", QX_Right, cx + 60, 52, false);
  place(RB_Bottom, LB_Bottom, "Bottom", QX_Bottom, cx, 82, false);
  AdjustToFramePanel();
  auto* group = new QButtonGroup(this);
  for (TQuarloRadioButton* b : {RB_Left, RB_Right, RB_Top, RB_Bottom}) {
    group->addButton(b);
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { StoreTextAlign(); });
  }
  QuarloConnect(EDWideX, &TQuarloSpinEdit::UserChanged, this, [this] { EDWideXChange(); });
  QuarloConnect(EDWideY, &TQuarloSpinEdit::UserChanged, this, [this] { EDWideYChange(); });
}

TGClass_LegendItemStructure* TGFRM_LegendItemStructure::Structure() const {
  return QuarloDynCast<TGClass_LegendItemStructure>(FPropQuarlo);
}

void TGFRM_LegendItemStructure::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_LegendItemStructure* s = Structure();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  EDWideX->SetValue(s->SymbolWidth() / 10.0);
  EDWideY->SetValue(s->SymbolHeight() / 10.0);
  // The order is that of the stored values: 0 left, 1 right, 2 top, 3 bottom. It differs from the
  // legend's alignment, where 1 means centre and 2 right.
  TQuarloRadioButton* const radios[] = {RB_Left, RB_Right, RB_Top, RB_Bottom};
  // The check keeps the index inside the array; for a value above 3 the buttons stay as they were.
  if (s->TextAlign() <= 3) radios[s->TextAlign()]->setChecked(true);
}

void TGFRM_LegendItemStructure::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDWideX->SetValue(5);
  EDWideY->SetValue(5);
  RB_Right->setChecked(true);
}

// Makes the captions work like the buttons they belong to. The event is not consumed and still
// goes to the base class.
bool TGFRM_LegendItemStructure::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonRelease) {
    const std::pair<QObject*, TQuarloRadioButton*> pairs[] = {
        {LB_Left, RB_Left}, {LB_Right, RB_Right}, {LB_Top, RB_Top}, {LB_Bottom, RB_Bottom}};
    for (auto [label, button] : pairs)
      if (Watched == label) {
        button->setChecked(true);
        // setChecked does not emit clicked, so the new side has to be stored by this direct call.
        StoreTextAlign();
      }
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_LegendItemStructure::StoreTextAlign() {
  TGClass_LegendItemStructure* s = Structure();
  if (InSetup() || !s) return;
  // The reverse of the radio array in SetupEdits. Left is the fallback when none of the other
  // three is checked.
  s->SetTextAlign(RB_Right->isChecked() ? 1 : RB_Top->isChecked() ? 2 : RB_Bottom->isChecked() ? 3 : 0);
  PropertyChange(PCC_Legend);
}

void TGFRM_LegendItemStructure::EDWideXChange() {
  TGClass_LegendItemStructure* s = Structure();
  if (InSetup() || !s) return;
  // Stored in tenths of a millimetre, so 5 mm becomes 50; SetupEdits divides by 10 again.
  s->SetSymbolWidth(RoundScaled<qint32>(EDWideX->CheckedValue(), 10));
  PropertyChange(PCC_Legend);
}

void TGFRM_LegendItemStructure::EDWideYChange() {
  TGClass_LegendItemStructure* s = Structure();
  if (InSetup() || !s) return;
  s->SetSymbolHeight(RoundScaled<qint32>(EDWideY->CheckedValue(), 10));
  PropertyChange(PCC_Legend);
}

// --- a value range and its sign ---------------------------------------------------------------

TGFRM_RangeLegendItem::TGFRM_RangeLegendItem(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 340;
  AutoClassValid = true;
  FramePanel = MakeFramePanel(W, 80);
  PNMin = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNMin"), 0, 0, W, 34);
  LB1 = FrameLabel(PNMin, QStringLiteral("LB1"), ResStrColon(QX_ValueRange), Margin, 9);
  // Starts both rows of choices, so the lower and upper conditions stand in the same columns
  // although only the upper row has a caption.
  const int x = LB1->width() + 2 * Margin;
  // Each choice as wide as its mark and text need (">=" and "<=" the widest).
  constexpr int RW = 46;
  const auto radio = [](QWidget* Parent, const char* Name, const char* Text, int X) {
    auto* b = FrameControl<TQuarloRadioButton>(Parent, QLatin1String(Name), X, 6, RW, 22);
    b->setText(QLatin1String(Text));
    return b;
  };
  // "|" stands for no limit on this side, ">" for a limit that is itself excluded and ">=" for one
  // that is included. The second row does the same for the upper end.
  RBMinNo = radio(PNMin, "RBMinNo", "|", x);
  RBMinNe = radio(PNMin, "RBMinNe", ">", x + RW);
  RBMinE = radio(PNMin, "RBMinE", ">=", x + 2 * RW);
  // Follows the three choices of 46 each: with x = 90 they stand at 90, 136 and 182, the edit at
  // 90 + 138 + 6 = 234.
  EDMinValue = FrameControl<TQuarloSpinEdit>(PNMin, QStringLiteral("EDMinValue"), x + 3 * RW + 6, 6, 60, 22);
  LBAnd = FrameLabel(PNMin, QStringLiteral("LBAnd"), ResStr(QX_And), x + 3 * RW + 70, 9);
  LBAnd->move(qMin(LBAnd->x(), W - 2 - LBAnd->width()), 9);  // inside the frame after a long German range caption
  PNMax = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNMax"), 0, 34, W, 36);
  RBMaxNo = radio(PNMax, "RBMaxNo", "|", x);
  RBMaxNe = radio(PNMax, "RBMaxNe", "<", x + RW);
  RBMaxE = radio(PNMax, "RBMaxE", "<=", x + 2 * RW);
  EDMaxValue = FrameControl<TQuarloSpinEdit>(PNMax, QStringLiteral("EDMaxValue"), x + 3 * RW + 6, 6, 60, 22);
  auto* line = FrameControl<QFrame>(PNMax, QStringLiteral("PNMaxLine"), 0, 35, W, 1);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  // These are plain values and not lengths; they are loaded and stored without the factor of 10
  // used by the millimetre edits.
  for (TQuarloSpinEdit* e : {EDMinValue, EDMaxValue}) {
    e->SetSpinValueType(vtFloat);
    e->SetFloatDecimals(2);
    e->SetIncrement(1);
  }
  SignFrame = CreateSubFrame<TGFRM_SimpleVectorSign>(FramePanel, QStringLiteral("SubFrameSign"), 0,
                                                     PNMax->y() + PNMax->height() + 2);
  // The sign frame may be wider than 340, and the panel then grows with it.
  FramePanel->resize(qMax(W, SignFrame->width()), SignFrame->BottomEnd());
  AdjustToFramePanel();
  // One group for each end, since the lower and upper conditions are chosen independently.
  auto* minGroup = new QButtonGroup(this);
  auto* maxGroup = new QButtonGroup(this);
  for (TQuarloRadioButton* b : {RBMinNo, RBMinNe, RBMinE}) {
    minGroup->addButton(b);
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { StartCondClick(); });
  }
  for (TQuarloRadioButton* b : {RBMaxNo, RBMaxNe, RBMaxE}) {
    maxGroup->addButton(b);
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { StopCondClick(); });
  }
  QuarloConnect(EDMinValue, &TQuarloSpinEdit::UserChanged, this, [this] { EDMinValueChange(); });
  QuarloConnect(EDMaxValue, &TQuarloSpinEdit::UserChanged, this, [this] { EDMaxValueChange(); });
}

TGClass_RangeLegendItem* TGFRM_RangeLegendItem::Item() const {
  return QuarloDynCast<TGClass_RangeLegendItem>(FPropQuarlo);
}

// The sub-frame works on the item's sign and not on the item. For an object of another class it
// gets null, so it does not go on editing the sign shown before.
void TGFRM_RangeLegendItem::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_RangeLegendItem* item = Item();
  SignFrame->SetPropertyClassObject(item ? item->Sign() : nullptr, AParentFrameHandler);
}

// Reads the states from the item and not from the buttons, so it must run after a new state has
// been stored.
void TGFRM_RangeLegendItem::UpdateValueEnabling() {
  TGClass_RangeLegendItem* item = Item();
  if (!item) return;
  EDMinValue->setEnabled(item->MinState() != trltc_no);
  EDMaxValue->setEnabled(item->MaxState() != trltc_no);
}

void TGFRM_RangeLegendItem::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_RangeLegendItem* item = Item();
  if (!item) return;
  {
    // The guard covers this frame's own controls and ends with the block, before the sign frame
    // sets up its controls.
    const TFrameSetup setup(FInSetup);
    TQuarloRadioButton* const mins[] = {RBMinNo, RBMinNe, RBMinE};
    TQuarloRadioButton* const maxs[] = {RBMaxNo, RBMaxNe, RBMaxE};
    // The stored state is the index, so the arrays must keep the order of the enum values: no
    // limit, excluded, included. A state above trltc_Equal is passed over and leaves the buttons
    // unchanged.
    if (item->MinState() <= trltc_Equal) mins[item->MinState()]->setChecked(true);
    if (item->MaxState() <= trltc_Equal) maxs[item->MaxState()]->setChecked(true);
    EDMinValue->SetValue(item->MinValue());
    EDMaxValue->SetValue(item->MaxValue());
    UpdateValueEnabling();
  }
  SignFrame->SetupEdits();
}

// The sample reads as a range above 10 and up to and including 50, so it shows one excluded and
// one included limit.
void TGFRM_RangeLegendItem::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  const TFrameSetup setup(FInSetup);
  RBMinNe->setChecked(true);
  RBMaxE->setChecked(true);
  EDMinValue->SetValue(10);
  EDMaxValue->SetValue(50);
  SignFrame->SetHelpCtrlClassMode(HelpCtrlClassMode);
}

void TGFRM_RangeLegendItem::StartCondClick() {
  TGClass_RangeLegendItem* item = Item();
  if (InSetup() || !item) return;
  // The state goes into the item first, because both the enabling and the renewed class name are
  // taken from the object.
  item->SetMinState(RBMinNo->isChecked() ? trltc_no : RBMinNe->isChecked() ? trltc_notEqual : trltc_Equal);
  UpdateValueEnabling();
  RefreshClassName();
}

// Choosing no limit disables the edit but leaves the stored maximum alone, so the number is still
// there when a limit is chosen again.
void TGFRM_RangeLegendItem::StopCondClick() {
  TGClass_RangeLegendItem* item = Item();
  if (InSetup() || !item) return;
  item->SetMaxState(RBMaxNo->isChecked() ? trltc_no : RBMaxNe->isChecked() ? trltc_notEqual : trltc_Equal);
  UpdateValueEnabling();
  RefreshClassName();
}

void TGFRM_RangeLegendItem::EDMinValueChange() {
  TGClass_RangeLegendItem* item = Item();
  if (InSetup() || !item) return;
  // Stored as entered, without scaling; the class name is renewed after it so that it can show the
  // new limit.
  item->SetMinValue(EDMinValue->CheckedValue());
  RefreshClassName();
}

void TGFRM_RangeLegendItem::EDMaxValueChange() {
  TGClass_RangeLegendItem* item = Item();
  if (InSetup() || !item) return;
  item->SetMaxValue(EDMaxValue->CheckedValue());
  RefreshClassName();
}

// --- the legend label -------------------------------------------------------------------------

TGFRM_LegendMacro::TGFRM_LegendMacro(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 340;
  FramePanel = MakeFramePanel(W, 80);
  LBLegend = FrameLabel(FramePanel, QStringLiteral("LBLegend"), ResStrColon(QX_LegendLabel), Margin, 8);
  EDLegend = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDLegend"), Margin, 26, W - 2 * Margin, 24);
  EDLegend->SetButtonGlyph(btglyph_3Dots);
  EDLegend->OnButtonClick = [this](QWidget*) { EDLegendEnter(); };
  // Entering the edit opens the macro dialog just as its button does; the text is not meant to be
  // typed in place.
  EDLegend->installEventFilter(this);
  pan_TRC = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_TRC"), 0, 54, W, 32);
  lbl_TRC = FrameLabel(pan_TRC, QStringLiteral("lbl_TRC"), ResStrColon(QX_Standard), Margin, 8);
  const int x = lbl_TRC->width() + 2 * Margin;
  CBL_TRC = FrameControl<TQuarloCBDropDownList>(pan_TRC, QStringLiteral("CBL_TRC"), x, 4, W - x - Margin, 24);
  // Fits the panel to the translation row: 54 + 32 + 4 = 90 instead of the 80 it was made with.
  FramePanel->resize(W, pan_TRC->y() + pan_TRC->height() + 4);
  AdjustToFramePanel();
  // activated comes from a choice by the user and not from setting the index in code, so
  // SelectTranslation stores nothing.
  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] { CBL_TRCChange(); });
}

TGClass_LegendMacro* TGFRM_LegendMacro::LegendMacro() const { return QuarloDynCast<TGClass_LegendMacro>(FPropQuarlo); }

void TGFRM_LegendMacro::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  const TFrameSetup setup(FInSetup);
  // The list must be filled before SetupEdits selects the stored translation in it, so this is
  // done as soon as the object is handed over.
  FillTranslationList(CBL_TRC);
}

void TGFRM_LegendMacro::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_LegendMacro* m = LegendMacro();
  if (!m) return;
  const TFrameSetup setup(FInSetup);
  EDLegend->setText(m->Macro());
  SelectTranslation(CBL_TRC, m->Translation());
}

// Puts a sample macro into the edit; the macro of the object is not touched.
void TGFRM_LegendMacro::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDLegend->setText(QStringLiteral("$LOCREGHD.LONGNAME$"));
}

bool TGFRM_LegendMacro::eventFilter(QObject* Watched, QEvent* Event) {
  // Entering the edit only schedules the dialog through AfterEvent, so the focus change can finish
  // before a modal window opens.
  if (Watched == EDLegend && UserFocusIn(Event)) AfterEvent(this, [this] { EDLegendEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// The dialog edits a local copy, so cancelling leaves both the macro and the edit as they were. It
// is not opened during setup or without a label object.
void TGFRM_LegendMacro::EDLegendEnter() {
  TGClass_LegendMacro* m = LegendMacro();
  if (InSetup() || !m) return;
  QString macro = m->Macro();
  if (EditMakroFormula(m, 0, ResStr(QX_LegendLabel), tedmt_makro, macro, GetCenterPos())) {
    {
      // While the guard is held, a call that comes back into EDLegendEnter or CBL_TRCChange
      // returns at once. The block ends before PropertyChange, so receivers find the frame ready
      // for input.
      const TFrameSetup setup(FInSetup);
      EDLegend->setText(macro);
      m->SetMacro(macro);
      RefreshClassName();
    }
    PropertyChange(PCC_LegendMacro);
  }
  // Done after cancelling too: the focus leaves the edit, whose focus entry is what opens the
  // dialog.
  SetFocusToTreeView();
}

void TGFRM_LegendMacro::CBL_TRCChange() {
  TGClass_LegendMacro* m = LegendMacro();
  if (InSetup() || !m) return;
  // Changes the translation alone and leaves the macro text as it is; receivers get the same code
  // as for a new macro.
  m->SetTranslation(ChosenTranslation(CBL_TRC));
  PropertyChange(PCC_LegendMacro);
}
