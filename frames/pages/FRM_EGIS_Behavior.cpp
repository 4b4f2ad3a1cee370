/*
 * Four property frames that edit map behaviour objects in place, without an OK step: a user action
 * goes from the control straight into a setter of the object. Each frame finds its object by
 * casting FPropQuarlo and leaves the controls and the object alone when that gives null.
 * SetupEdits copies the object into the controls with a TFrameSetup in scope, and the handlers
 * return while InSetup() holds, so that filling a control is not taken for user input. Some
 * changes are also announced through PropertyChange, others are only stored.
 */
#include "frames/pages/FRM_EGIS_Behavior.h"

#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Scalebar = 8145, QX_AntiAlias = 8170, QX_FlashQOM = 8175, QX_InvertWheel = 11150,
                  QX_SelectIn = 4956, QX_Color = 1031, QX_OutlineOnly = 5036, QX_ZoomLevel = 8166,
                  QX_UseFlash = 8167, QX_UseSelect = 8168, QX_UseZoom = 8169, QX_FieldName = 3470,
                  QX_EnableQuickSearch = 8165;
constexpr quint16 PCC_MapBehaviour = 308;
constexpr int Margin = 8;

TQuarloCheckBox* Check(QWidget* Parent, const char* Name, quint16 Caption, int Y, int W = 300) {
  auto* c = FrameControl<TQuarloCheckBox>(Parent, QLatin1String(Name), Margin, Y, W, 22);
  c->setText(ResStr(Caption));
  return c;
}
// Selects the field of that name (case aside); an unknown name leaves nothing selected.
void SelectFieldName(TQuarloCBDropDownList& List, const QString& Name) {
  // findText with MatchFixedString and no MatchCaseSensitive ignores case, so "shortname" finds
  // "SHORTNAME". When it finds no row, index -1 clears whatever selection the list still had from
  // before.
  List.SetTextExt(Name, false);
  if (List.findText(Name, Qt::MatchFixedString) < 0) List.setCurrentIndex(-1);
}
}  // namespace

// --- behaviour --------------------------------------------------------------------------------

TGFRM_EGIS_Behavior::TGFRM_EGIS_Behavior(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(470, 86);
  CB_ShowScalebar = Check(FramePanel, "CB_ShowScalebar", QX_Scalebar, 8, 454);
  CB_AntiAlias = Check(FramePanel, "CB_AntiAlias", QX_AntiAlias, 8, 454);
  // The box shares its position with CB_ShowScalebar, so the two cannot be visible together.
  // Though hidden, it is still wired below and filled in SetupEdits.
  CB_AntiAlias->setVisible(false);
  CB_FlashOnQOMHit = Check(FramePanel, "CB_FlashOnQOMHit", QX_FlashQOM, 32, 454);
  CB_InvertMouseWheel = Check(FramePanel, "CB_InvertMouseWheel", QX_InvertWheel, 56, 454);
  AdjustToFramePanel();
  // Ties a box to the setter it drives and to the code announced after a change; a code of 0 means
  // the change is stored without a notice.
  struct Row {
    TQuarloCheckBox* Box;
    void (TGClass_EGIS_Behavior::*Set)(bool);
    quint16 Code;
  };
  // The handler captures r by value, because the list of rows is gone by the time a click arrives.
  for (const Row& r : {Row{CB_ShowScalebar, &TGClass_EGIS_Behavior::SetShowScalebar, PCC_MapBehaviour},
                       Row{CB_AntiAlias, &TGClass_EGIS_Behavior::SetAntiAliasing, 0},
                       Row{CB_FlashOnQOMHit, &TGClass_EGIS_Behavior::SetFlashOnQOMHit, 0},
                       Row{CB_InvertMouseWheel, &TGClass_EGIS_Behavior::SetInvertMouseWheel, PCC_MapBehaviour}})
    QuarloConnect(r.Box, &QAbstractButton::clicked, this, [this, r] {
      // Looked up at each click and not captured, so the handler follows whatever object
      // FPropQuarlo refers to at that moment.
      TGClass_EGIS_Behavior* b = Behavior();
      if (InSetup() || !b) return;
      (b->*r.Set)(r.Box->isChecked());
      // Sent after the setter, so that a receiver reading the object finds the new state.
      if (r.Code) PropertyChange(r.Code);
    });
}

TGClass_EGIS_Behavior* TGFRM_EGIS_Behavior::Behavior() const { return QuarloDynCast<TGClass_EGIS_Behavior>(FPropQuarlo); }

void TGFRM_EGIS_Behavior::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_Behavior* b = Behavior();
  if (!b) return;
  // setChecked does not emit clicked, so the boxes would not write back even without this; it
  // keeps the frame to the same rule as those with combo boxes.
  const TFrameSetup setup(FInSetup);
  CB_ShowScalebar->setChecked(b->ShowScalebar());
  CB_AntiAlias->setChecked(b->AntiAliasing());
  CB_FlashOnQOMHit->setChecked(b->FlashOnQOMHit());
  CB_InvertMouseWheel->setChecked(b->InvertMouseWheel());
}

void TGFRM_EGIS_Behavior::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // Shows a sample state in the control only; no setter of the object is called.
  CB_ShowScalebar->setChecked(true);
}

// --- selection --------------------------------------------------------------------------------

TGFRM_EGIS_BehaviorSelection::TGFRM_EGIS_BehaviorSelection(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(340, 100);
  LB_SelectIn = FrameLabel(FramePanel, QStringLiteral("LB_SelectIn"), ResStrColon(QX_SelectIn), Margin, 12);
  LB_SelColor = FrameLabel(FramePanel, QStringLiteral("LB_SelColor"), ResStrColon(QX_Color), Margin, 42);
  // Both fields start 10 pixels right of the wider label, so captions of differing length fit.
  // With labels ending at 90 and 70, x is 100 and the fields are 340 - 100 - 8 = 232 wide.
  const int x = std::max(LB_SelectIn->x() + LB_SelectIn->width(), LB_SelColor->x() + LB_SelColor->width()) + 10;
  CB_SelectableLayers =
      FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CB_SelectableLayers"), x, 8, 340 - x - Margin, 24);
  ColorBox = FrameControl<TQuarloGDIComboBox>(FramePanel, QStringLiteral("ColorBox"), x, 38, 340 - x - Margin, 24);
  ColorBox->SetGDIStyle(sbsColor);
  ColorBox->SetCustomColorStyle(true);
  ColorBox->SetColTab(QString());
  Check_SelectionOutlineOnly = Check(FramePanel, "Check_SelectionOutlineOnly", QX_OutlineOnly, 70, 324);
  AdjustToFramePanel();
  // Unlike clicked, currentIndexChanged is also emitted when code changes the row, so this handler
  // depends on the InSetup() check.
  QuarloConnect(CB_SelectableLayers, &QComboBox::currentIndexChanged, this, [this] { CB_SelectableLayersChange(); });
  QuarloConnect(ColorBox, &TQuarloGDIComboBox::UserChanged, this, [this] { ColorBoxChange(); });
  QuarloConnect(Check_SelectionOutlineOnly, &QAbstractButton::clicked, this, [this] {
    TGClass_EGIS_BehaviorSelection* s = Selection();
    if (InSetup() || !s) return;
    s->SetShowOnlySelectionOutline(Check_SelectionOutlineOnly->isChecked());
    PropertyChange(PCC_MapBehaviour);
  });
}

TGClass_EGIS_BehaviorSelection* TGFRM_EGIS_BehaviorSelection::Selection() const {
  return QuarloDynCast<TGClass_EGIS_BehaviorSelection>(FPropQuarlo);
}

void TGFRM_EGIS_BehaviorSelection::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_BehaviorSelection* s = Selection();
  if (!s) return;
  // Has to be in place before the list is touched: adding items to an empty combo box selects row
  // 0, and without the guard the handler would store that row as the target mode.
  const TFrameSetup setup(FInSetup);
  QStringList targets;
  // The rows are rebuilt on each setup, and the index set below refers to this order, so the list
  // has to be filled first.
  TGClass_EGIS_BehaviorSelection::FillSelectionTargets(targets);
  CB_SelectableLayers->clear();
  CB_SelectableLayers->addItems(targets);
  CB_SelectableLayers->setCurrentIndex(s->GetCurrentTargetModeIndex());
  ColorBox->SetGDIColor(TColorRef(s->Color()));
  Check_SelectionOutlineOnly->setChecked(s->ShowOnlySelectionOutline());
}

void TGFRM_EGIS_BehaviorSelection::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  ColorBox->SetGDIIndex(3);
}

// Filling the list is no choice: a mode that matches no row stays as it is stored.
void TGFRM_EGIS_BehaviorSelection::CB_SelectableLayersChange() {
  TGClass_EGIS_BehaviorSelection* s = Selection();
  if (InSetup() || !s || CB_SelectableLayers->currentIndex() < 0) return;
  // The mode is found by the text of the row and not by its index, so the rows have to keep the
  // texts FillSelectionTargets supplied.
  s->SetTargetMode(TGClass_EGIS_BehaviorSelection::GetTargetModeEnumByName(CB_SelectableLayers->currentText()));
}

void TGFRM_EGIS_BehaviorSelection::ColorBoxChange() {
  TGClass_EGIS_BehaviorSelection* s = Selection();
  if (InSetup() || !s) return;
  // The reverse of the TColorRef conversion in SetupEdits, so a colour that is shown and chosen
  // again keeps its value.
  s->SetColor(qint32(ColorBox->GDIColor()));
  PropertyChange(PCC_MapBehaviour);
}

// --- quick search behaviour -------------------------------------------------------------------

TGFRM_EGIS_BehaviorQuickSearch::TGFRM_EGIS_BehaviorQuickSearch(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(300, 112);
  // Set 20 pixels further in than the boxes, below CB_UseZoom, which switches the spin edit beside
  // it.
  LB_ZoomLevel = FrameLabel(FramePanel, QStringLiteral("LB_ZoomLevel"), ResStr(QX_ZoomLevel), Margin + 20, 86);
  CB_UseFlash = Check(FramePanel, "CB_UseFlash", QX_UseFlash, 8, 284);
  CB_UseSelect = Check(FramePanel, "CB_UseSelect", QX_UseSelect, 32, 284);
  CB_UseZoom = Check(FramePanel, "CB_UseZoom", QX_UseZoom, 56, 284);
  const int x = LB_ZoomLevel->x() + LB_ZoomLevel->width() + 10;
  Spin_ZoomLevel = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("Spin_ZoomLevel"), x, 82, 70, 22);
  Spin_ZoomLevel->SetSpinValueType(vtInteger);
  Spin_ZoomLevel->SetIncrement(1);
  Spin_ZoomLevel->SetMinValue(0);
  Spin_ZoomLevel->SetMaxValue(100);
  AdjustToFramePanel();
  struct Row {
    TQuarloCheckBox* Box;
    void (TGClass_EGIS_BehaviorQuickSearch::*Set)(bool);
  };
  for (const Row& r : {Row{CB_UseFlash, &TGClass_EGIS_BehaviorQuickSearch::SetUseFlash},
                       Row{CB_UseSelect, &TGClass_EGIS_BehaviorQuickSearch::SetUseSelect},
                       Row{CB_UseZoom, &TGClass_EGIS_BehaviorQuickSearch::SetUseZoom}})
    QuarloConnect(r.Box, &QAbstractButton::clicked, this, [this, r] {
      TGClass_EGIS_BehaviorQuickSearch* q = QuickSearch();
      if (InSetup() || !q) return;
      (q->*r.Set)(r.Box->isChecked());
      // Runs after a click on any of the three boxes; for the flash and select boxes it just
      // repeats the present state.
      Spin_ZoomLevel->setEnabled(CB_UseZoom->isChecked());
    });
  // Text that is no number counts as the minimum, 0.
  QuarloConnect(Spin_ZoomLevel, &TQuarloSpinEdit::UserChanged, this, [this] {
    TGClass_EGIS_BehaviorQuickSearch* q = QuickSearch();
    if (InSetup() || !q) return;
    // The cast keeps only the low 8 bits, so the limits of 0 to 100 set in the constructor matter:
    // 300 would become 44.
    q->SetZoomPercent(quint8(Spin_ZoomLevel->CheckedIntValue()));
  });
}

TGClass_EGIS_BehaviorQuickSearch* TGFRM_EGIS_BehaviorQuickSearch::QuickSearch() const {
  return QuarloDynCast<TGClass_EGIS_BehaviorQuickSearch>(FPropQuarlo);
}

void TGFRM_EGIS_BehaviorQuickSearch::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_BehaviorQuickSearch* q = QuickSearch();
  if (!q) return;
  const TFrameSetup setup(FInSetup);
  CB_UseFlash->setChecked(q->UseFlash());
  CB_UseSelect->setChecked(q->UseSelect());
  CB_UseZoom->setChecked(q->UseZoom());
  Spin_ZoomLevel->SetIntValue(q->ZoomPercent());
  // Reads the box, so it has to come after the box is filled. The click handler applies the same
  // rule.
  Spin_ZoomLevel->setEnabled(CB_UseZoom->isChecked());
}

void TGFRM_EGIS_BehaviorQuickSearch::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CB_UseFlash->setChecked(true);
  CB_UseZoom->setChecked(true);
  CB_UseSelect->setChecked(false);
  Spin_ZoomLevel->SetIntValue(75);
}

// --- quick search of a layer ------------------------------------------------------------------

TGFRM_EGIS_QuickSearchParams::TGFRM_EGIS_QuickSearchParams(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(300, 92);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_FieldName), Margin, 8);
  CB1 = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CB1"), Margin, 28, 284, 24);
  Check1 = Check(FramePanel, "Check1", QX_EnableQuickSearch, 60, 284);
  AdjustToFramePanel();
  QuarloConnect(CB1, &QComboBox::currentIndexChanged, this, [this] { CB1Change(); });
  QuarloConnect(Check1, &QAbstractButton::clicked, this, [this] { Check1Click(); });
}

TGClass_EGIS_QuickSearchParams* TGFRM_EGIS_QuickSearchParams::Params() const {
  return QuarloDynCast<TGClass_EGIS_QuickSearchParams>(FPropQuarlo);
}

void TGFRM_EGIS_QuickSearchParams::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_QuickSearchParams* p = Params();
  if (!p) return;
  // Clearing and filling CB1 emits currentIndexChanged, and without the guard the first field of
  // the layer would be stored as the search field.
  const TFrameSetup setup(FInSetup);
  CB1->clear();
  // Without a layer the list stays empty and nothing is selected, but the object keeps its stored
  // field name.
  if (TGClass_EGIS_LayerElementarVector* layer = p->QuickSearchLayer()) {
    QStringList fields;
    layer->GetFieldNames(fields);
    CB1->addItems(fields);
  }
  Check1->setChecked(p->UseQuickSearch());
  // Has to follow addItems, since only a name already in the list can be selected. A stored field
  // the layer does not list appears as no selection and is not overwritten.
  SelectFieldName(*CB1, p->SearchField());
  CB1->setEnabled(Check1->isChecked());
}

void TGFRM_EGIS_QuickSearchParams::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  Check1->setChecked(true);
  // Selected only if the list filled earlier holds such a field; otherwise the list shows no
  // selection.
  SelectFieldName(*CB1, QStringLiteral("SHORTNAME"));
  CB1->setEnabled(true);
}

void TGFRM_EGIS_QuickSearchParams::CB1Change() {
  TGClass_EGIS_QuickSearchParams* p = Params();
  // An index below 0 means no row is selected; storing then would replace the search field with an
  // empty text.
  if (InSetup() || !p || CB1->currentIndex() < 0) return;
  p->SetSearchField(CB1->currentText());
}

void TGFRM_EGIS_QuickSearchParams::Check1Click() {
  TGClass_EGIS_QuickSearchParams* p = Params();
  if (InSetup() || !p) return;
  // Switching the search off only disables the list. The chosen field stays in the object and is
  // there again when the search is switched back on.
  CB1->setEnabled(Check1->isChecked());
  p->SetUseQuickSearch(Check1->isChecked());
}
