/*
 * Edits the scale, the depth interval and the page break of a scale parameter object. SetupEdits
 * fills the controls, SetStatus enables or disables those that exclude each other, and the
 * handlers store a change and report it with PropertyChange. The interval and break fields are
 * read-only: entering one opens a dialog through eventFilter, and the dialog's result is written
 * to the object and the fields together. The handlers return while InSetup() holds, which matters
 * because filling the list of fields also emits change signals. With an automatic interval, the
 * end depth is taken from the graphic group around the object and written into the object even
 * while the frame is being filled.
 */
#include "frames/pages/FRM_ScaleParams.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <cmath>

#include "base/NumberText.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_DLG_PageWrap.h"
#include "frames/pages/FRM_DLG_ScaleRange.h"
#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_Scale = 1120, QX_PaperUnit = 10417, QX_Cm = 4333, QX_FitToPage = 1147, QX_AutoCorrect = 3083,
                  QX_ReadFrom = 2560, QX_Interval = 1148, QX_From = 1149, QX_To = 1150, QX_Automatic = 1146,
                  QX_NewPage = 3052, QX_UserDefined = 1280, QX_At = 3053, QX_AutoOptimize = 3211,
                  QX_DynamicGround = 4124, QX_DeclarationIn = 10418;
// PCC_Range reports changes of the depth interval, PCC_Scale those of the scale, the options and
// the page break.
constexpr quint16 PCC_Scale = 206, PCC_Range = 207;
constexpr int W = 380, Margin = 8, EditX = 150;

// Two decimals, for display only: the dialogs start from the object's numbers, so the rounding
// here never reaches the stored depths.
QString Depth(double AValue) { return FloatToStrFixed(AValue, 2); }

}  // namespace

TGFRM_ScaleParams::TGFRM_ScaleParams(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 316);
  const int gw = W - 2 * Margin;
  grp_Scale = FrameControl<QGroupBox>(FramePanel, QStringLiteral("grp_Scale"), Margin, 4, gw, 132);
  grp_Scale->setTitle(ResStr(QX_Scale));
  lbl_ScalePaperUnit = FrameLabel(grp_Scale, QStringLiteral("lbl_ScalePaperUnit"), ResStr(QX_PaperUnit), 10, 24);
  ddl_ScalePaperUnit = FrameControl<TQuarloCBDropDownList>(grp_Scale, QStringLiteral("ddl_ScalePaperUnit"), EditX, 20, 70, 22);
  // The item texts are themselves the symbols that are stored and later searched with findText, so
  // they must not be translated.
  ddl_ScalePaperUnit->addItems({QStringLiteral("cm"), QStringLiteral("in")});
  LBScale = FrameLabel(grp_Scale, QStringLiteral("LBScale"), ResStr(QX_Scale), 10, 52);
  FrameLabel(grp_Scale, QStringLiteral("LB1"), QStringLiteral("1 :"), EditX - 24, 52);
  REScale = QVCSpinEdit(grp_Scale, QStringLiteral("REScale"), EditX, 48, 100, 1, 1000000, 10, 7);
  lbl_cm = FrameLabel(grp_Scale, QStringLiteral("lbl_cm"), ResStr(QX_Cm), EditX + 106, 52);
  CBFitToPage = FrameControl<TQuarloCheckBox>(grp_Scale, QStringLiteral("CBFitToPage"), 10, 76, 160, 20);
  CBFitToPage->setText(ResStr(QX_FitToPage));
  CBAutoScale = FrameControl<TQuarloCheckBox>(grp_Scale, QStringLiteral("CBAutoScale"), 180, 76, gw - 190, 20);
  CBAutoScale->setText(ResStr(QX_AutoCorrect));
  LBRead = FrameLabel(grp_Scale, QStringLiteral("LBRead"), ResStrColon(QX_ReadFrom), 10, 104);
  CBHeadFields = FrameControl<TQuarloCBDropDown>(grp_Scale, QStringLiteral("CBHeadFields"), EditX, 100, gw - EditX - 10, 22);
  // Editable, so that a field name missing from the list can still be typed, and a stored one
  // still be shown.
  CBHeadFields->setEditable(true);
  grp_Depth = FrameControl<QGroupBox>(FramePanel, QStringLiteral("grp_Depth"), Margin, 140, gw, 172);
  LBRange = FrameLabel(grp_Depth, QStringLiteral("LBRange"), ResStrColon(QX_Interval), 10, 12);
  LBVon = FrameLabel(grp_Depth, QStringLiteral("LBVon"), ResStrColon(QX_From), 30, 36);
  REVon = FrameControl<TQuarloEdit>(grp_Depth, QStringLiteral("REVon"), 80, 32, 90, 22);
  LBBis = FrameLabel(grp_Depth, QStringLiteral("LBBis"), ResStrColon(QX_To), 184, 36);
  REBis = FrameControl<TQuarloEdit>(grp_Depth, QStringLiteral("REBis"), 230, 32, 90, 22);
  CBAutoRange = FrameControl<TQuarloCheckBox>(grp_Depth, QStringLiteral("CBAutoRange"), 80, 58, 200, 20);
  CBAutoRange->setText(ResStr(QX_Automatic));
  BV2 = FrameControl<TQuarloBevel>(grp_Depth, QStringLiteral("BV2"), 10, 82, gw - 20, 2);
  BV2->setFrameShape(QFrame::HLine);
  LBBreak = FrameLabel(grp_Depth, QStringLiteral("LBBreak"), ResStrColon(QX_NewPage), 10, 90);
  CBUserBreak = FrameControl<TQuarloCheckBox>(grp_Depth, QStringLiteral("CBUserBreak"), 30, 110, 140, 20);
  CBUserBreak->setText(ResStr(QX_UserDefined));
  LBBei = FrameLabel(grp_Depth, QStringLiteral("LBBei"), ResStrColon(QX_At), 184, 112);
  REBreak = FrameControl<TQuarloEdit>(grp_Depth, QStringLiteral("REBreak"), 230, 108, 90, 22);
  CBAutoBreak = FrameControl<TQuarloCheckBox>(grp_Depth, QStringLiteral("CBAutoBreak"), 30, 132, gw - 40, 20);
  CBAutoBreak->setText(ResStr(QX_AutoOptimize));
  BV4 = FrameControl<TQuarloBevel>(grp_Depth, QStringLiteral("BV4"), 10, 158, gw - 20, 2);
  BV4->setFrameShape(QFrame::HLine);
  CBNullBase = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBNullBase"), Margin + 10, 290, gw - 20, 20);
  CBNullBase->setText(ResStr(QX_DynamicGround));
  // Hidden: the start at the data sequence and the unit of the depths.
  CBStartDS = FrameControl<TQuarloCheckBox>(grp_Depth, QStringLiteral("CBStartDS"), 230, 58, 90, 20);
  CBStartDS->setText(QStringLiteral("BEG 01"));
  CBStartDS->hide();
  lbl_DepthUnit = FrameLabel(grp_Depth, QStringLiteral("lbl_DepthUnit"), ResStr(QX_DeclarationIn), 200, 12);
  ddl_ScaleUnit = FrameControl<TQuarloCBDropDownList>(grp_Depth, QStringLiteral("ddl_ScaleUnit"), 290, 8, 60, 22);
  for (TScaleUnit unit : {su_cm, su_m, su_in, su_ft}) ddl_ScaleUnit->addItem(ScaleUnitName(unit));
  lbl_DepthUnit1 = FrameLabel(grp_Depth, QStringLiteral("lbl_DepthUnit1"), QString(), 172, 36);
  lbl_DepthUnit2 = FrameLabel(grp_Depth, QStringLiteral("lbl_DepthUnit2"), QString(), 322, 36);
  lbl_DepthUnit3 = FrameLabel(grp_Depth, QStringLiteral("lbl_DepthUnit3"), QString(), 322, 112);
  grp_Depth->resize(gw, 164);
  BV4->move(10, 158);
  // Replaces the position given at creation, now that the group has its final height: 140 + 164 +
  // 4 = 308. The panel then ends at 308 + 20 + 6 = 334.
  CBNullBase->move(Margin + 10, grp_Depth->y() + grp_Depth->height() + 4);
  FramePanel->resize(W, CBNullBase->y() + CBNullBase->height() + 6);
  AdjustToFramePanel();
  REScale->installEventFilter(this);
  for (TQuarloEdit* e : {REVon, REBis, REBreak}) {
    // The texts cannot be typed. The filter installed with this turns entering a field into
    // opening its dialog.
    e->setReadOnly(true);
    e->installEventFilter(this);
  }
  QuarloConnect(REScale, &TQuarloSpinEdit::UserChanged, this, [this] { REScaleChange(); });
  QuarloConnect(CBAutoScale, &QCheckBox::clicked, this, [this](bool c) { OptionClick(2, c); });
  QuarloConnect(CBFitToPage, &QCheckBox::clicked, this, [this](bool c) { OptionClick(3, c); });
  QuarloConnect(CBAutoBreak, &QCheckBox::clicked, this, [this](bool c) { OptionClick(10, c); });
  QuarloConnect(CBNullBase, &QCheckBox::clicked, this, [this](bool c) { OptionClick(15, c); });
  // Qt emits this signal for typing and also for clear, addItems and setCurrentText, so the
  // handler depends on the setup state while the list is filled.
  QuarloConnect(CBHeadFields, &QComboBox::currentTextChanged, this, [this] { CBHeadFieldsChange(); });
  QuarloConnect(CBAutoRange, &QCheckBox::clicked, this, [this] { CBAutoRangeClick(); });
  QuarloConnect(CBUserBreak, &QCheckBox::clicked, this, [this] { CBUserBreakClick(); });
  // activated comes only from a choice by the user, not from setCurrentIndex.
  QuarloConnect(ddl_ScalePaperUnit, &QComboBox::activated, this, [this] { ddl_ScalePaperUnitChange(); });
  QuarloConnect(ddl_ScaleUnit, &QComboBox::activated, this, [this] { ddl_ScaleUnitChange(); });
  QuarloConnect(CBStartDS, &QCheckBox::clicked, this, [this] { CBStartDSClick(); });
}

TGClass_ScaleParams* TGFRM_ScaleParams::Params() const { return QuarloDynCast<TGClass_ScaleParams>(FPropQuarlo); }

void TGFRM_ScaleParams::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Looks for the loaded object behind the graphic element that owns the parameters. If either
  // step finds nothing, CurrentObject is null and FillHeadFields leaves the list alone.
  auto* element = AProperty ? dynamic_cast<TGClass_GraphicElementar*>(AProperty->GetParentGraphicElementar()) : nullptr;
  CurrentObject = element ? dynamic_cast<TGClass_LoadedQuarloObject*>(element->DATA_GetObject()) : nullptr;
  // Repeated for each new property, so the depth unit controls stay out of sight although
  // SetupEdits goes on filling them.
  for (QWidget* w : std::initializer_list<QWidget*>{lbl_DepthUnit, lbl_DepthUnit1, lbl_DepthUnit2, lbl_DepthUnit3,
                                                    ddl_ScaleUnit})
    w->hide();
}

void TGFRM_ScaleParams::ShowDepthUnit() {
  // With no unit selected the three labels become empty.
  const QString unit = ddl_ScaleUnit->currentIndex() >= 0 ? ddl_ScaleUnit->currentText() : QString();
  for (TQuarloLabel* l : {lbl_DepthUnit1, lbl_DepthUnit2, lbl_DepthUnit3}) {
    l->setText(unit);
    // The labels were created without text, so they have to be sized again for the unit.
    l->adjustSize();
  }
}

// Without a loaded object the list keeps its items.
void TGFRM_ScaleParams::FillHeadFields() {
  TGClass_ObjectTypeDefinitions* defs = CurrentObject ? CurrentObject->QuarloObjectDefinitions() : nullptr;
  if (!defs) return;
  QStringList names;
  TLTO_TabSet tabs;
  tabs.set(1);  // the general data
  defs->GetFieldNamesExt(CurrentObject->ObjectDescriptor(), tabs, names,
                         LtoBit(lbtvo_FieldNames) | LtoBit(lbtvo_FieldNamesDollar), 0);
  names.sort(Qt::CaseInsensitive);
  // Clearing and filling change the combo's current text. Call this only in the setup state, or
  // CBHeadFieldsChange would store the passing text as the scale field, and set the wanted text
  // afterwards, as SetupEdits does.
  CBHeadFields->clear();
  CBHeadFields->addItems(names);
}

// The end depth for an automatic interval, taken from the group that contains the parameters; 0 if
// there is no such group.
double TGFRM_ScaleParams::AutoBis() const {
  auto* group = ParentAs<TGClass_GraphicGroup>(FPropQuarlo);
  return group ? group->GetMaxTiefeParams() : 0;
}

// Changes the object as well as the edit, but reports nothing: that is left to the caller. With a
// fixed interval it does nothing, so a depth set by the user is kept.
void TGFRM_ScaleParams::ShowAutoBis() {
  TGClass_ScaleParams* p = Params();
  if (!p || !p->AutoRange()) return;
  const double to = AutoBis();
  REBis->setText(Depth(to));
  p->SetRangeTo(to);
}

// Reads the object's flags and not the check boxes, so it has to be called after the setters. A
// scale field outranks the manual scale and its two options; a page break of either kind locks
// those two options.
void TGFRM_ScaleParams::SetStatus() {
  TGClass_ScaleParams* p = Params();
  if (!p) return;
  if (!p->ScaleField().isEmpty()) {
    // The scale comes from the data.
    for (QWidget* w : {static_cast<QWidget*>(REScale), static_cast<QWidget*>(CBAutoScale),
                       static_cast<QWidget*>(CBFitToPage)})
      w->setEnabled(false);
  } else {
    // With no scale field, fitting to the page locks the number alone. With a page break and no
    // fitting, the number stays editable while both options are locked.
    REScale->setEnabled(!p->FitToPage());
    const bool breaks = p->UserBreak() || p->AutoBreak();
    CBAutoScale->setEnabled(!breaks);
    CBFitToPage->setEnabled(!breaks);
  }
  // The two kinds of page break exclude each other: while one is on, the box of the other is
  // disabled. With both off, either can be chosen.
  CBUserBreak->setEnabled(!p->AutoBreak());
  CBAutoBreak->setEnabled(!p->UserBreak());
  REScale->SetIncrement(10);
}

void TGFRM_ScaleParams::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ScaleParams* p = Params();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  REScale->SetValue(p->Scale());
  CBAutoScale->setChecked(p->AutoScale());
  CBFitToPage->setChecked(p->FitToPage());
  FillHeadFields();
  // Has to follow FillHeadFields, which replaces the items and with them the current text.
  CBHeadFields->setCurrentText(p->ScaleField());
  REVon->setText(Depth(p->RangeFrom()));
  REBis->setText(Depth(p->RangeTo()));
  CBAutoRange->setChecked(p->AutoRange());
  CBStartDS->setChecked(p->StartOnDataSequence());
  // A unit the list does not offer shows none selected.
  ddl_ScaleUnit->setCurrentIndex(ddl_ScaleUnit->findText(p->ScaleUnitSymbol()));
  // findText gives -1 for a symbol the list lacks; the combo then shows nothing, and the stored
  // symbol is kept until the user picks one.
  ddl_ScalePaperUnit->setCurrentIndex(ddl_ScalePaperUnit->findText(p->ScalePaperUnitSymbol()));
  // Has to come after the stored end depth was shown, since it replaces both the text and the
  // stored value when the interval is automatic.
  ShowAutoBis();
  CBUserBreak->setChecked(p->UserBreak());
  REBreak->setText(Depth(p->UserBreakBy()));
  REBreak->setEnabled(p->UserBreak());
  CBAutoBreak->setChecked(p->AutoBreak());
  CBNullBase->setChecked(p->MoveNullBase());
  ShowDepthUnit();
  SetStatus();
}

void TGFRM_ScaleParams::RefreshPropertyFrameData(int Param) {
  TQ3PropertyFrame::RefreshPropertyFrameData(Param);
  // Only the value 2 fills the controls again; others get the base class handling alone.
  if (Param == 2) SetupEdits();
}

void TGFRM_ScaleParams::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Fixed samples follow: a scale of 100, an automatic interval from 0 to 8 and a break depth of
  // 5. The object is not touched here.
  const TFrameSetup setup(FInSetup);
  REScale->SetValue(100);
  CBAutoScale->setChecked(true);
  REVon->setText(Depth(0));
  REBis->setText(Depth(8));
  REVon->setEnabled(false);
  REBis->setEnabled(false);
  CBAutoRange->setChecked(true);
  REBreak->setText(Depth(5));
  REBreak->setEnabled(false);
  ddl_ScalePaperUnit->setCurrentIndex(0);
  ddl_ScaleUnit->setCurrentIndex(0);
  ShowDepthUnit();
}

// The scale is changed by its spin buttons or, on a click, the number dialog: entering the
// edit hands the focus back to the tree.
bool TGFRM_ScaleParams::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == REScale && Event->type() == QEvent::MouseButtonRelease) REScaleClick();
  if (Watched == REScale && Event->type() == QEvent::FocusIn) SetFocusToTreeView();
  if (UserFocusIn(Event)) {
    // The dialog waits until the focus event is done. Opened right here, its modal loop would run
    // in the middle of the focus change.
    if (Watched == REVon) AfterEvent(this, [this] { EditRange(false); });
    else if (Watched == REBis) AfterEvent(this, [this] { EditRange(true); });
    else if (Watched == REBreak) AfterEvent(this, [this] { EditPageBreak(); });
  }
  // The event is passed on even when it opened a dialog, so the edits still get their normal
  // handling.
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_ScaleParams::REScaleChange() {
  TGClass_ScaleParams* p = Params();
  if (InSetup() || !p) return;
  p->SetScale(StoredSpinValue<quint32>(REScale));
  PropertyChange(PCC_Scale);
}

void TGFRM_ScaleParams::REScaleClick() {
  TGClass_ScaleParams* p = Params();
  if (InSetup() || !p) return;
  // The number dialog works on a double copy; the scale is stored as a whole number, and only
  // after OK.
  double value = p->Scale();
  if (ExecuteNumberDialogAtControl(value, ResStr(QX_Scale), REScale)) {
    p->SetScale(RoundScaled<quint32>(value, 1));
    // The dialog does not change the edit itself, so the frame is filled again from the object.
    // SetupEdits holds its own setup state, so the new number is not stored a second time.
    SetupEdits();
    PropertyChange(PCC_Scale);
  }
  SetFocusToTreeView();
}

void TGFRM_ScaleParams::OptionClick(int PropID, bool Checked) {
  TGClass_ScaleParams* p = Params();
  if (InSetup() || !p) return;
  // PropID is the number given where the box is connected: 2 automatic correction, 3 fit to page,
  // 10 automatic break, 15 the dynamic base.
  p->SetPVBoolean(PropID, Checked);
  // After the write, because one option can lock others: switching 10 on disables CBUserBreak,
  // CBAutoScale and CBFitToPage.
  SetStatus();
  PropertyChange(PCC_Scale);
}

void TGFRM_ScaleParams::CBHeadFieldsChange() {
  TGClass_ScaleParams* p = Params();
  if (InSetup() || !p) return;
  // A text of blanks alone becomes empty. That means no scale field, and SetStatus then releases
  // the scale controls again as far as the other options allow.
  p->SetScaleField(CBHeadFields->currentText().trimmed());
  SetStatus();
  PropertyChange(PCC_Scale);
}

void TGFRM_ScaleParams::CBAutoRangeClick() {
  TGClass_ScaleParams* p = Params();
  if (InSetup() || !p) return;
  p->SetAutoRange(CBAutoRange->isChecked());
  // Switching the automatic off asks for the interval at once. EditRange stores and reports the
  // result itself, and its dialog may also bring the automatic back.
  if (!p->AutoRange()) return EditRange(false);
  {
    const TFrameSetup setup(FInSetup);
    REVon->setText(Depth(0));
    // An automatic interval starts at 0 and ends at the group's depth: with a depth of 12.5 the
    // fields show 0 and 12.5, each with two decimals.
    p->SetRangeFrom(0);
    ShowAutoBis();
  }
  PropertyChange(PCC_Range);
}

// ToField tells the dialog which end was entered: false for the from depth, true for the to depth.
void TGFRM_ScaleParams::EditRange(bool ToField) {
  TGClass_ScaleParams* p = Params();
  if (InSetup() || !p) return;
  double from = p->RangeFrom(), to = p->RangeTo();
  bool automatic = p->AutoRange();
  // The dialog opens 5 pixels below the interval caption, in screen coordinates.
  const QPoint pos = LBRange->mapToGlobal(QPoint(0, LBRange->height() + 5));
  ExecuteScaleRangeDialog(AutoBis(), automatic, from, to, ToField, pos);
  {
    // On cancel the values come back as they were: they are written all the same.
    const TFrameSetup setup(FInSetup);
    p->SetRangeFrom(from);
    p->SetRangeTo(to);
    p->SetAutoRange(automatic);
    REVon->setText(Depth(from));
    REBis->setText(Depth(to));
    CBAutoRange->setChecked(automatic);
  }
  PropertyChange(PCC_Range);
  SetFocusToTreeView();
}

void TGFRM_ScaleParams::CBUserBreakClick() {
  TGClass_ScaleParams* p = Params();
  if (InSetup() || !p) return;
  // Set before the dialog opens: EditPageBreak reads this flag as the dialog's starting state and
  // takes it back if the user cancels without a depth.
  p->SetUserBreak(CBUserBreak->isChecked());
  if (p->UserBreak()) {
    REBreak->setEnabled(true);
    EditPageBreak();
  } else {
    {
      const TFrameSetup setup(FInSetup);
      // Switching the break off also forgets its depth. The next time it is switched on,
      // cancelling the dialog finds 0 and leaves the break off.
      p->SetUserBreakBy(0);
      REBreak->setText(Depth(0));
      REBreak->setEnabled(false);
    }
    PropertyChange(PCC_Scale);
  }
  SetStatus();
}

void TGFRM_ScaleParams::EditPageBreak() {
  TGClass_ScaleParams* p = Params();
  if (InSetup() || !p) return;
  bool wrap = p->UserBreak();
  double by = p->UserBreakBy();
  const QPoint pos = LBBreak->mapToGlobal(QPoint(0, LBBreak->height() + 5));
  {
    // Held while the dialog is open too, so a handler called in the meantime returns at its
    // InSetup() test and no second dialog appears.
    const TFrameSetup setup(FInSetup);
    // OK stores the flag and the depth together. Cancelling with a depth of 5 already stored
    // changes nothing; cancelling with 0 removes the flag that CBUserBreakClick has just set.
    if (ExecutePageWrapDialog(wrap, by, pos)) {
      p->SetUserBreak(wrap);
      CBUserBreak->setChecked(wrap);
      p->SetUserBreakBy(by);
      REBreak->setText(Depth(by));
      REBreak->setEnabled(wrap);
      PropertyChange(PCC_Scale);
    } else if (p->UserBreakBy() == 0) {
      // No depth yet: a cancelled page break leaves the user-defined break off.
      p->SetUserBreak(false);
      CBUserBreak->setChecked(false);
      REBreak->setEnabled(false);
    }
    // Needed on either outcome, since the break flag decides which options are locked.
    SetStatus();
  }
  SetFocusToTreeView();
}

void TGFRM_ScaleParams::ddl_ScalePaperUnitChange() {
  TGClass_ScaleParams* p = Params();
  // An index below 0 means that no unit is selected, so there is no symbol to store.
  if (InSetup() || !p || ddl_ScalePaperUnit->currentIndex() < 0) return;
  p->SetScalePaperUnitSymbol(ddl_ScalePaperUnit->currentText());
  SetStatus();
  PropertyChange(PCC_Scale);
}

void TGFRM_ScaleParams::ddl_ScaleUnitChange() {
  TGClass_ScaleParams* p = Params();
  if (InSetup() || !p || ddl_ScaleUnit->currentIndex() < 0) return;
  p->SetScaleUnitSymbol(ddl_ScaleUnit->currentText());
  ShowDepthUnit();
  // The unit counts as a scale change only with an automatic interval and no user-defined break.
  // With the automatic off, or with a user-defined break on, it is reported as a change of the
  // interval.
  PropertyChange(p->AutoRange() && !p->UserBreak() ? PCC_Scale : PCC_Range);
}

void TGFRM_ScaleParams::CBStartDSClick() {
  TGClass_ScaleParams* p = Params();
  if (InSetup() || !p) return;
  p->SetStartOnDataSequence(CBStartDS->isChecked());
  // Switching the start at the data sequence off makes the interval automatic; switching it on
  // leaves that flag alone.
  if (!p->StartOnDataSequence()) p->SetAutoRange(true);
  PropertyChange(PCC_Range);
}
