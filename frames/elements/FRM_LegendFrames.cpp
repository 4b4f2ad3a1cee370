#include "frames/elements/FRM_LegendFrames.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>

#include "base/Quarlo.ScaledRound.h"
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

namespace {
constexpr quint16 QX_MaxSymbolSize = 3864, QX_Width = 1050, QX_Height = 1051, QX_TextAlign = 1818, QX_Top = 1020,
                  QX_Left = 1017, QX_Right = 1019, QX_Bottom = 1021, QX_ValueRange = 2266, QX_And = 2402;
constexpr quint16 PCC_Legend = 202, PCC_LegendMacro = 203;
constexpr quint16 QX_LegendLabel = 3597, QX_Standard = 1128;
constexpr int Margin = 8;

TQuarloSpinEdit* MillimetreEdit(QWidget* Parent, const QString& Name, int X, int Y) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, Name, X, Y, 80, 22);
  e->SetSpinValueType(vtFloat);
  e->SetFloatDecimals(1);
  e->SetIncrement(1);
  e->SetMinValue(1);
  e->SetMaxValue(500);
  return e;
}
}  // namespace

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
  const int cx = GBAlign->width() / 2 - 10;
  const auto place = [&](TQuarloRadioButton*& Button, TQuarloLabel*& Label, const char* Name, quint16 Text, int X,
                         int Y, bool LabelLeft) {
    Button = FrameControl<TQuarloRadioButton>(GBAlign, QStringLiteral("RB_") + QLatin1String(Name), X, Y, 20, 20);
    Label = FrameLabel(GBAlign, QStringLiteral("LB_") + QLatin1String(Name), ResStr(Text), 0, Y + 2);
    Label->move(LabelLeft ? X - Label->width() - 4 : X + 22, Y + 2);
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
    connect(b, &QRadioButton::clicked, this, [this] { StoreTextAlign(); });
  }
  connect(EDWideX, &TQuarloSpinEdit::UserChanged, this, [this] { EDWideXChange(); });
  connect(EDWideY, &TQuarloSpinEdit::UserChanged, this, [this] { EDWideYChange(); });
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
  TQuarloRadioButton* const radios[] = {RB_Left, RB_Right, RB_Top, RB_Bottom};
  if (s->TextAlign() <= 3) radios[s->TextAlign()]->setChecked(true);
}

void TGFRM_LegendItemStructure::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDWideX->SetValue(5);
  EDWideY->SetValue(5);
  RB_Right->setChecked(true);
}

bool TGFRM_LegendItemStructure::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonRelease) {
    const std::pair<QObject*, TQuarloRadioButton*> pairs[] = {
        {LB_Left, RB_Left}, {LB_Right, RB_Right}, {LB_Top, RB_Top}, {LB_Bottom, RB_Bottom}};
    for (auto [label, button] : pairs)
      if (Watched == label) {
        button->setChecked(true);
        StoreTextAlign();
      }
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_LegendItemStructure::StoreTextAlign() {
  TGClass_LegendItemStructure* s = Structure();
  if (InSetup() || !s) return;
  s->SetTextAlign(RB_Right->isChecked() ? 1 : RB_Top->isChecked() ? 2 : RB_Bottom->isChecked() ? 3 : 0);
  PropertyChange(PCC_Legend);
}

void TGFRM_LegendItemStructure::EDWideXChange() {
  TGClass_LegendItemStructure* s = Structure();
  if (InSetup() || !s) return;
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
  const int x = LB1->width() + 2 * Margin;
  const auto radio = [](QWidget* Parent, const char* Name, const char* Text, int X) {
    auto* b = FrameControl<TQuarloRadioButton>(Parent, QLatin1String(Name), X, 6, 40, 22);
    b->setText(QLatin1String(Text));
    return b;
  };
  RBMinNo = radio(PNMin, "RBMinNo", "|", x);
  RBMinNe = radio(PNMin, "RBMinNe", ">", x + 40);
  RBMinE = radio(PNMin, "RBMinE", ">=", x + 80);
  EDMinValue = FrameControl<TQuarloSpinEdit>(PNMin, QStringLiteral("EDMinValue"), x + 128, 6, 76, 22);
  LBAnd = FrameLabel(PNMin, QStringLiteral("LBAnd"), ResStr(QX_And), x + 210, 9);
  PNMax = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNMax"), 0, 34, W, 36);
  RBMaxNo = radio(PNMax, "RBMaxNo", "|", x);
  RBMaxNe = radio(PNMax, "RBMaxNe", "<", x + 40);
  RBMaxE = radio(PNMax, "RBMaxE", "<=", x + 80);
  EDMaxValue = FrameControl<TQuarloSpinEdit>(PNMax, QStringLiteral("EDMaxValue"), x + 128, 6, 76, 22);
  auto* line = FrameControl<QFrame>(PNMax, QStringLiteral("PNMaxLine"), 0, 35, W, 1);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  for (TQuarloSpinEdit* e : {EDMinValue, EDMaxValue}) {
    e->SetSpinValueType(vtFloat);
    e->SetFloatDecimals(2);
    e->SetIncrement(1);
  }
  SignFrame = CreateSubFrame<TGFRM_SimpleVectorSign>(FramePanel, QStringLiteral("SubFrameSign"), 0,
                                                     PNMax->y() + PNMax->height() + 2);
  FramePanel->resize(qMax(W, SignFrame->width()), SignFrame->BottomEnd());
  AdjustToFramePanel();
  auto* minGroup = new QButtonGroup(this);
  auto* maxGroup = new QButtonGroup(this);
  for (TQuarloRadioButton* b : {RBMinNo, RBMinNe, RBMinE}) {
    minGroup->addButton(b);
    connect(b, &QRadioButton::clicked, this, [this] { StartCondClick(); });
  }
  for (TQuarloRadioButton* b : {RBMaxNo, RBMaxNe, RBMaxE}) {
    maxGroup->addButton(b);
    connect(b, &QRadioButton::clicked, this, [this] { StopCondClick(); });
  }
  connect(EDMinValue, &TQuarloSpinEdit::UserChanged, this, [this] { EDMinValueChange(); });
  connect(EDMaxValue, &TQuarloSpinEdit::UserChanged, this, [this] { EDMaxValueChange(); });
}

TGClass_RangeLegendItem* TGFRM_RangeLegendItem::Item() const {
  return QuarloDynCast<TGClass_RangeLegendItem>(FPropQuarlo);
}

void TGFRM_RangeLegendItem::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_RangeLegendItem* item = Item();
  SignFrame->SetPropertyClassObject(item ? item->Sign() : nullptr, AParentFrameHandler);
}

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
    const TFrameSetup setup(FInSetup);
    TQuarloRadioButton* const mins[] = {RBMinNo, RBMinNe, RBMinE};
    TQuarloRadioButton* const maxs[] = {RBMaxNo, RBMaxNe, RBMaxE};
    if (item->MinState() <= trltc_Equal) mins[item->MinState()]->setChecked(true);
    if (item->MaxState() <= trltc_Equal) maxs[item->MaxState()]->setChecked(true);
    EDMinValue->SetValue(item->MinValue());
    EDMaxValue->SetValue(item->MaxValue());
    UpdateValueEnabling();
  }
  SignFrame->SetupEdits();
}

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
  item->SetMinState(RBMinNo->isChecked() ? trltc_no : RBMinNe->isChecked() ? trltc_notEqual : trltc_Equal);
  UpdateValueEnabling();
  RefreshClassName();
}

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
  EDLegend->installEventFilter(this);
  pan_TRC = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_TRC"), 0, 54, W, 32);
  lbl_TRC = FrameLabel(pan_TRC, QStringLiteral("lbl_TRC"), ResStrColon(QX_Standard), Margin, 8);
  const int x = lbl_TRC->width() + 2 * Margin;
  CBL_TRC = FrameControl<TQuarloCBDropDownList>(pan_TRC, QStringLiteral("CBL_TRC"), x, 4, W - x - Margin, 24);
  FramePanel->resize(W, pan_TRC->y() + pan_TRC->height() + 4);
  AdjustToFramePanel();
  connect(CBL_TRC, &QComboBox::activated, this, [this] { CBL_TRCChange(); });
}

TGClass_LegendMacro* TGFRM_LegendMacro::LegendMacro() const { return QuarloDynCast<TGClass_LegendMacro>(FPropQuarlo); }

void TGFRM_LegendMacro::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  const TFrameSetup setup(FInSetup);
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

void TGFRM_LegendMacro::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDLegend->setText(QStringLiteral("$LOCREGHD.LONGNAME$"));
}

bool TGFRM_LegendMacro::eventFilter(QObject* Watched, QEvent* Event) {
  // Entering the box by mouse or key opens the editor; a window that activates does not.
  if (Watched == EDLegend && Event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
    if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
      EDLegendEnter();
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_LegendMacro::EDLegendEnter() {
  TGClass_LegendMacro* m = LegendMacro();
  if (InSetup() || !m) return;
  QString macro = m->Macro();
  if (EditMakroFormula(m, 0, ResStr(QX_LegendLabel), tedmt_makro, macro, GetCenterPos())) {
    {
      const TFrameSetup setup(FInSetup);
      EDLegend->setText(macro);
      m->SetMacro(macro);
      RefreshClassName();
    }
    PropertyChange(PCC_LegendMacro);
  }
  SetFocusToTreeView();
}

void TGFRM_LegendMacro::CBL_TRCChange() {
  TGClass_LegendMacro* m = LegendMacro();
  if (InSetup() || !m) return;
  m->SetTranslation(ChosenTranslation(CBL_TRC));
  PropertyChange(PCC_LegendMacro);
}
