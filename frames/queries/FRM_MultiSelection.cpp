/*
 * Provides three frames for a selection of several graphic objects: its layer and drawing order,
 * its group operations and its anchors. The first hands its object on to two sub frames, which do
 * the editing. The other two find the selection through SelectionOf whenever they need it and do
 * nothing without one. The group frame asks the selection what is possible and shows it, and a
 * click merely posts a change code, leaving the operation to the receiver. The anchor frame writes
 * to the selection itself and then posts its code.
 */
#include "frames/queries/FRM_MultiSelection.h"

#include <QButtonGroup>

#include "frames/elements/FRM_BasicRectPos.h"
#include "frames/elements/FRM_LayerFrames.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {

// The selection a frame edits: its own object, or the selection it is a member of.
TGClass_MultiSelectedObjects* SelectionOf(TG_Quarlo* AObject) {
  if (auto* own = QuarloDynCast<TGClass_MultiSelectedObjects>(AObject)) return own;
  // A null object gives null without a parent search, and the callers take null as nothing to
  // edit.
  return AObject ? ParentAs<TGClass_MultiSelectedObjects>(AObject) : nullptr;
}
constexpr quint16 QX_GroupElements = 1529, QX_Ungroup = 1530, QX_LockElements = 1531, QX_UnlockElement = 1532,
                  QX_MergeGroups = 1574, QX_ElementsSelected = 3121, QX_GroupsSelected = 3122,
                  QX_CannotGroup = 3119, QX_IndivisibleElements = 3120, QX_NoGroupSelected = 3123,
                  QX_NoGroupElements = 3124, QX_CannotMerge = 3125, QX_Anchors = 8678, QX_Dynamic = 8693;
constexpr int W = 360, Margin = 8, RowHeight = 44;

// Puts the count in place of "%d" in the message, so "%d selected" with 3 reads "3 selected"; a
// message without the mark comes out unchanged.
QString CountText(quint16 AMessage, qint32 ACount) {
  return ResStr(AMessage).replace(QStringLiteral("%d"), QString::number(ACount));
}
}  // namespace

// --- the selection's layer and drawing order ------------------------------------------------

TGFRM_MultiSelection::TGFRM_MultiSelection(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 80);
  OtherLayerFrame = CreateSubFrame<TGFRM_OtherLayer>(FramePanel, QStringLiteral("SubFrameLayer"), 0, 0);
  // The panel's starting height of 80 is provisional: it is fitted to the layer frame here and to
  // the drawing order frame below.
  FramePanel->resize(FramePanel->width(), OtherLayerFrame->BottomEnd());
  BV1 = new TQuarloBevel(FramePanel);
  BV1->setObjectName(QStringLiteral("BV1"));
  BV1->setGeometry(Margin, OtherLayerFrame->BottomEnd(), W - 2 * Margin, 2);
  // The bevel is 2 pixels high, so the second frame starts directly under it: with the layer frame
  // ending at 70, the bevel is at 70 and this frame at 72.
  ZReiheFrame = CreateSubFrame<TGFRM_ZReihenfolge>(FramePanel, QStringLiteral("SubFrameZReihe"), 0, BV1->y() + 2);
  FramePanel->resize(FramePanel->width(), ZReiheFrame->BottomEnd());
  AdjustToFramePanel();
}

// The sub frames need the same object and handler as this frame; without the forwarding they would
// have nothing to edit and nobody to report to.
void TGFRM_MultiSelection::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  OtherLayerFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
  ZReiheFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
}

void TGFRM_MultiSelection::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  // The base call does not fill the sub frames, so each is filled here, after
  // SetPropertyClassObject has given it the object.
  OtherLayerFrame->SetupEdits();
  ZReiheFrame->SetupEdits();
}

// --- the group operations ---------------------------------------------------------------------

TGFRM_MultiSelectionGroup::TGFRM_MultiSelectionGroup(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The height counts five rows, 5 * 44 + 8 = 228 pixels, so a further entry in the table below
  // needs this factor changed too.
  FramePanel = MakeFramePanel(W, 5 * RowHeight + Margin);
  // One operation as data: object names, caption, image, click method and the addresses of the
  // three fields that receive the finished controls.
  struct TRow {
    const char* Button;
    const char* Label;
    const char* Status;
    quint16 Caption;
    qint32 Image;
    void (TGFRM_MultiSelectionGroup::*Click)();
    TQuarloSpeedButton** ButtonField;
    TQuarloLabel** LabelField;
    TQuarloLabel** StatusField;
  };
  const TRow rows[] = {
      {"btn_Group", "LB1", "LBGroup", QX_GroupElements, 62, &TGFRM_MultiSelectionGroup::btn_GroupClick, &btn_Group,
       &LB1, &LBGroup},
      {"btn_DGroup", "LB2", "LBDGroup", QX_Ungroup, 667, &TGFRM_MultiSelectionGroup::btn_DGroupClick, &btn_DGroup,
       &LB2, &LBDGroup},
      {"btn_Sperre", "LB3", "LBSperre", QX_LockElements, 668, &TGFRM_MultiSelectionGroup::btn_SperreClick,
       &btn_Sperre, &LB3, &LBSperre},
      {"btn_EntSperre", "LB4", "LBEntSperre", QX_UnlockElement, 669, &TGFRM_MultiSelectionGroup::btn_EntSperreClick,
       &btn_EntSperre, &LB4, &LBEntSperre},
      {"btn_Join", "LB5", "LBJoin", QX_MergeGroups, 678, &TGFRM_MultiSelectionGroup::btn_JoinClick, &btn_Join, &LB5,
       &LBJoin},
  };
  int top = Margin;
  for (const TRow& r : rows) {
    auto* button = new TQuarloSpeedButton(FramePanel);
    button->setObjectName(QLatin1String(r.Button));
    // Copied out of the row because the table is local to the constructor; a reference captured by
    // the click function would dangle once the constructor ends.
    const auto click = r.Click;
    button->QuarloSetup(Margin, top + 4, 0, 0, r.Caption, r.Image, [this, click] { (this->*click)(); });
    *r.ButtonField = button;
    TQuarloLabel* label = FrameLabel(FramePanel, QLatin1String(r.Label), ResStr(r.Caption), 42, top + 2);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // Measured again after the font change, since bold text is wider than the text the label was
    // made for.
    label->adjustSize();
    *r.LabelField = label;
    TQuarloLabel* status = FrameLabel(FramePanel, QLatin1String(r.Status), QString(), 42, top + 20);
    // The status label is created empty, so it gets the rest of the row as its width, 360 - 42 - 8
    // = 310 pixels, for the texts that SetupEdits sets later.
    status->resize(W - 42 - Margin, status->height());
    *r.StatusField = status;
    top += RowHeight;
  }
  AdjustToFramePanel();
}

TGClass_MultiSelectedObjects* TGFRM_MultiSelectionGroup::Selection() const {
  return SelectionOf(FPropQuarlo);
}

// Button states and status texts are worked out here and nowhere else in the frame, so it has to
// run again after the selection changes.
void TGFRM_MultiSelectionGroup::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_MultiSelectedObjects* s = Selection();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  const auto show = [](bool Possible, TQuarloSpeedButton* Button, TQuarloLabel* Label, TQuarloLabel* Status,
                       const QString& Text) {
    // Button, caption and status are enabled or greyed together; the status text is set in both
    // cases, because for an impossible operation it gives the reason.
    for (QWidget* w : {static_cast<QWidget*>(Button), static_cast<QWidget*>(Label), static_cast<QWidget*>(Status)})
      w->setEnabled(Possible);
    Status->setText(Text);
  };
  qint32 c = 0;
  bool ok = s->CanCreateGroup(c);
  show(ok, btn_Group, LB1, LBGroup, ok ? CountText(QX_ElementsSelected, c) : ResStr(QX_CannotGroup));
  // The count is cleared before each query, so a number left by the previous one cannot show up in
  // this row.
  c = 0;
  ok = s->CanDestroyGroup(c);
  // The count matters after a refusal too: above 0, groups were found but cannot be divided, while
  // 0 means that no group is selected.
  show(ok, btn_DGroup, LB2, LBDGroup,
       ok ? CountText(QX_GroupsSelected, c) : ResStr(c > 0 ? QX_IndivisibleElements : QX_NoGroupSelected));
  c = 0;
  ok = s->CanDisableGrpElements(c);
  show(ok, btn_Sperre, LB3, LBSperre, ok ? CountText(QX_ElementsSelected, c) : ResStr(QX_NoGroupElements));
  c = 0;
  ok = s->CanEnableGrpElements(c);
  show(ok, btn_EntSperre, LB4, LBEntSperre, ok ? CountText(QX_GroupsSelected, c) : ResStr(QX_NoGroupSelected));
  c = 0;
  ok = s->CanJoinGroups(c);
  show(ok, btn_Join, LB5, LBJoin, ok ? CountText(QX_GroupsSelected, c) : ResStr(QX_CannotMerge));
}

// Changes nothing in the selection. Whether the operation is possible is decided in SetupEdits,
// which disables the button, and is not asked again here.
void TGFRM_MultiSelectionGroup::Announce(quint16 Code) {
  if (InSetup() || !Selection()) return;
  PropertyChange(Code);
}

void TGFRM_MultiSelectionGroup::btn_GroupClick() { Announce(PCC_GroupElements); }
void TGFRM_MultiSelectionGroup::btn_DGroupClick() { Announce(PCC_UngroupElements); }
void TGFRM_MultiSelectionGroup::btn_SperreClick() { Announce(PCC_LockGroupElements); }
void TGFRM_MultiSelectionGroup::btn_EntSperreClick() { Announce(PCC_UnlockGroupElements); }
void TGFRM_MultiSelectionGroup::btn_JoinClick() { Announce(PCC_MergeGroups); }

// --- the anchors ------------------------------------------------------------------------------

TGFRM_MultiSelectionAnchors::TGFRM_MultiSelectionAnchors(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 160);
  GBAnchors = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBAnchors"), Margin, 2, W - 2 * Margin, 150);
  lbl_Anchor = FrameLabel(GBAnchors, QStringLiteral("lbl_Anchor"), ResStrColon(QX_Anchors), 10, 20);
  // The button group is exclusive by Qt's default, so checking one anchor button releases the one
  // checked before; the frame owns it as its parent.
  FAnchorGroup = new QButtonGroup(this);
  MakeAnchorButtons(GBAnchors, 10, 40, FAnchorGroup, SB_Anchor, [this](int i) { SetAnchorTypeFromButton(i); });
  cbx_dynamic = FrameControl<TQuarloCheckBox>(GBAnchors, QStringLiteral("cbx_dynamic"), 10, 122, W - 4 * Margin, 20);
  cbx_dynamic->setText(ResStr(QX_Dynamic));
  // Uses clicked, which Qt does not emit for setChecked, so filling the box in SetupEdits does not
  // come back as a user's choice.
  QuarloConnect(cbx_dynamic, &QCheckBox::clicked, this, [this] { cbx_dynamicClick(); });
  AdjustToFramePanel();
}

TGClass_MultiSelectedObjects* TGFRM_MultiSelectionAnchors::Selection() const {
  return SelectionOf(FPropQuarlo);
}

void TGFRM_MultiSelectionAnchors::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_MultiSelectedObjects* s = Selection();
  // The empty list is ruled out first, because first() must not be called on one.
  if (!s || s->SelectedObjects.isEmpty()) return;
  TGClass_GraphicBasic* first = s->SelectedObjects.first()->GetBasic();
  if (!first) return;
  const TFrameSetup setup(FInSetup);
  // The frame shows the anchors of the first object even if the others differ. The anchor type
  // serves directly as index, so the buttons must stand in the order of the enumeration, 0 to 8.
  SB_Anchor[first->AnchorType()]->setChecked(true);
  cbx_dynamic->setChecked(first->AnchorDynamic());
}

// Turns the checked button back into its type, so button 4 gives the type with value 4; with none
// checked it falls back to at_LeftTop.
TGraphicAnchorType TGFRM_MultiSelectionAnchors::ShownType() const {
  for (int i = 0; i < 9; ++i)
    if (SB_Anchor[i]->isChecked()) return TGraphicAnchorType(i);
  return at_LeftTop;
}

void TGFRM_MultiSelectionAnchors::Apply(TGraphicAnchorType AType) {
  TGClass_MultiSelectedObjects* s = Selection();
  if (InSetup() || !s) return;
  // Type and dynamic flag go to the selection together, so a change of one also applies the shown
  // state of the other. The code is posted afterwards, when the new anchors are set.
  s->SetAnchorType(AType, cbx_dynamic->isChecked());
  PropertyChange(PCC_SelectionAnchors);
}

void TGFRM_MultiSelectionAnchors::SetAnchorTypeFromButton(int AnchorType) { Apply(TGraphicAnchorType(AnchorType)); }
// A click on the check box brings no anchor type with it, so the type is read from the buttons.
void TGFRM_MultiSelectionAnchors::cbx_dynamicClick() { Apply(ShownType()); }
