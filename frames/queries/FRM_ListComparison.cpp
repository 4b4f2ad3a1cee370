/*
 * Edits a list comparison and its parameters through property frames that work directly on the
 * object in FPropQuarlo. SetupEdits copies the object into the controls while a TFrameSetup guard
 * is held; the change handlers leave at once during setup, and otherwise write to the object and
 * then announce the change. In the base frame the choices depend on each other from top to bottom:
 * data type, list group, list, and the source of the parameters. The fill methods read those keys
 * from the object and not from the controls, so a handler has to store a value before it refills
 * what depends on it.
 */
#include "frames/queries/FRM_ListComparison.h"

#include <QSpinBox>
#include <algorithm>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesPrograms.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_CompList.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_DataType = 6420;
constexpr quint16 QX_ListGroup = 6955;
constexpr quint16 QX_List = 6954;
constexpr quint16 QX_ParameterList = 3700;
constexpr quint16 QX_AutoFrom = 3857;
constexpr quint16 QX_Manual = 7497;
constexpr quint16 QX_AllParameters = 6367;
constexpr quint16 QX_DataSource = 3141;
constexpr quint16 QX_DataTypes = 2380;
constexpr quint16 QX_Sensitivity = 3710;
constexpr quint16 QX_ParameterDisplay = 3704;
constexpr quint16 QX_WhenListAvailable = 3714;
constexpr quint16 QX_OnlyWhenExceeding = 3705;
constexpr quint16 QX_AlwaysShow = 3706;
constexpr quint16 QX_WhenListUnavailable = 3715;
constexpr quint16 QX_Show = 3716;
constexpr quint16 QX_Hide = 3717;
constexpr quint16 QX_ChooseListFirst = 3368;
constexpr quint16 QX_Available = 3718;
constexpr quint16 QX_NotAvailable = 3719;
constexpr quint16 QX_ListComparison = 6186;
constexpr quint16 QX_Parameter = 3050;
constexpr quint16 QX_GroundwaterChemistry = 3551;

// Red marks a parameter that is missing from the list or a base that is not yet chosen; blue marks
// one that was found.
const QString kRed = QStringLiteral("color: rgb(255, 0, 0);");
const QString kBlue = QStringLiteral("color: rgb(0, 0, 255);");

TGClass_MeasurementDescription* Description() { return SystemMeasurementDescriptionObject(); }
}  // namespace

// --- the comparison's base ---------------------------------------------------------------------

TGFRM_ListComparison::TGFRM_ListComparison(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 216);
  // Stands at index 0 of the program list and means that no single program limits the parameters.
  // Cbx_MessprogrammChange compares against this exact text, so both places have to use the same
  // string.
  AllParamsPlaceHolder = QStringLiteral("<") + ResStr(QX_AllParameters) + u'>';
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_DataType), 8, 10);
  Leg1 = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("Leg1"), 8, 30, 20, 20);
  EDTable = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDTable"), 32, 28, 380, 22);
  EDTable->SetButtonGlyph(btglyph_3Dots);
  // The user cannot type a data type. Text set by code still emits textChanged, and that is how a
  // table picked in the dialog reaches EDTableChange.
  EDTable->setReadOnly(true);
  EDTable->OnButtonClick = [this](QWidget*) { EDTableButtonClick(); };
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_ListGroup), 8, 58);
  CBx_GroupList = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBx_GroupList"), 8, 74, 200, 22);
  // Editable, so that a stored group can be shown with setEditText even when the data type no
  // longer lists it.
  CBx_GroupList->setEditable(true);
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), ResStrColon(QX_List), 216, 58);
  CBx_List = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBx_List"), 216, 74, 196, 22);
  CBx_List->setEditable(true);
  LB4 = FrameLabel(FramePanel, QStringLiteral("LB4"), ResStrColon(QX_ParameterList), 8, 108);
  RB_Auto = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB_Auto"), 8, 128, 200, 20);
  RB_Auto->setText(ResStrColon(QX_AutoFrom));
  RB_Auto->adjustSize();
  Cbx_Messprogramm = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("Cbx_Messprogramm"),
                                                   RB_Auto->x() + RB_Auto->width() + 8, 127, 0, 22);
  // The box takes what the radio button's caption leaves and ends at 412 like the fields above it:
  // a caption 150 wide puts it at 8 + 150 + 8 = 166 and makes it 246 wide.
  Cbx_Messprogramm->resize(412 - Cbx_Messprogramm->x(), 22);
  RB_Manuell = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB_Manuell"), 8, 156, 200, 20);
  RB_Manuell->setText(ResStr(QX_Manual));

  // The text and index signals also fire when code changes a control, which is why the handlers
  // test InSetup(). The radio buttons use clicked, which setChecked does not emit.
  QuarloConnect(EDTable, &QLineEdit::textChanged, this, [this] { EDTableChange(); });
  QuarloConnect(CBx_GroupList, &QComboBox::currentTextChanged, this, [this] { CBx_GroupListChange(); });
  QuarloConnect(CBx_List, &QComboBox::currentTextChanged, this, [this] { CBx_ListChange(); });
  QuarloConnect(RB_Auto, &QAbstractButton::clicked, this, [this] { RB_AutoManuellClick(); });
  QuarloConnect(RB_Manuell, &QAbstractButton::clicked, this, [this] { RB_AutoManuellClick(); });
  QuarloConnect(Cbx_Messprogramm, &QComboBox::currentIndexChanged, this, [this] { Cbx_MessprogrammChange(); });
}

TGClass_ListComparison* TGFRM_ListComparison::Comparison() const {
  return QuarloDynCast<TGClass_ListComparison>(FPropQuarlo);
}

// Null when the frame holds no comparison. A non-null result therefore also means that
// Comparison() is not null, and the handlers rely on this when they refresh the tree.
TGClass_ListComparisonBase* TGFRM_ListComparison::Base() const {
  TGClass_ListComparison* c = Comparison();
  return c ? c->Base() : nullptr;
}

// Lists the groups of the object's data type and leaves the box empty if that type is unknown. It
// sets its own guard because EDTableChange calls it outside setup.
void TGFRM_ListComparison::FillGroupList() {
  const TFrameSetup setup(FInSetup);
  CBx_GroupList->clear();
  TGClass_ListComparisonBase* b = Base();
  TGClass_MeasurementDescription* d = Description();
  if (!b || !d) return;
  if (TGClass_MeasurementDataType* t = d->DATATYPE_COMPLEX_FindDataType(b->DataType()))
    for (TGClass_CompListGroup* g : ItemsOf<TGClass_CompListGroup>(t->GetCompareLists())) CBx_GroupList->addItem(g->GroupName());
  // Qt selects the first item added to an empty box. Taking the selection back leaves the text
  // blank until the caller puts in the stored name.
  CBx_GroupList->setCurrentIndex(-1);
}

// Looks the group up by the data type and group name stored in the object, so both must be written
// before the call. An unknown group gives an empty list.
void TGFRM_ListComparison::FillListList() {
  const TFrameSetup setup(FInSetup);
  CBx_List->clear();
  TGClass_ListComparisonBase* b = Base();
  TGClass_MeasurementDescription* d = Description();
  if (!b || !d) return;
  if (TGClass_CompListGroup* g = d->COMPLIST_FindGroup(b->DataType(), b->ListGroup())) {
    QStringList names;
    g->COMPLIST_GetListNames(names);
    CBx_List->addItems(names);
  }
  CBx_List->setCurrentIndex(-1);
}

void TGFRM_ListComparison::UpdateProgramList() {
  const TFrameSetup setup(FInSetup);
  // Set before the early returns, so that the box is disabled for manual parameters even though
  // its entries are left as they are.
  Cbx_Messprogramm->setEnabled(RB_Auto->isChecked());
  TGClass_ListComparisonBase* b = Base();
  TGClass_MeasurementDescription* d = Description();
  if (!RB_Auto->isChecked() || !b || !d) return;
  TGClass_MeasurementDataType* t = d->DATATYPE_COMPLEX_FindDataType(b->DataType());
  if (!t) return;
  QStringList names;
  t->MESPROGRAMS_GetList(names);
  // Sorted as read: letter case ignored.
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return AnsiCompareText(a, b) < 0; });
  Cbx_Messprogramm->clear();
  Cbx_Messprogramm->addItems(names);
  // Inserted after sorting to stay on top. Programs "b" and "A" become the placeholder, "A", "b",
  // so a stored source "b" is found at index 2 and an empty one selects index 0.
  Cbx_Messprogramm->insertItem(0, AllParamsPlaceHolder);
  // A stored program that is no longer listed gives -1: the box shows nothing selected, and the
  // stored name is not touched.
  Cbx_Messprogramm->setCurrentIndex(b->ParameterSource().isEmpty() ? 0 : Cbx_Messprogramm->findText(b->ParameterSource()));
}

void TGFRM_ListComparison::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ListComparisonBase* b = Base();
  if (!b) return;
  const TFrameSetup setup(FInSetup);
  SetupTableListEntry(b->DataType(), 1, EDTable, Leg1, 1, 0);
  // Filling clears the boxes, so the stored names are set only afterwards. Likewise the radio
  // buttons must be set before UpdateProgramList, which reads RB_Auto.
  FillGroupList();
  FillListList();
  CBx_GroupList->setEditText(b->ListGroup());
  CBx_List->setEditText(b->Listname());
  RB_Manuell->setChecked(b->ParameterSourceType() == pms_Manuell);
  RB_Auto->setChecked(b->ParameterSourceType() == pms_Auto);
  UpdateProgramList();
}

void TGFRM_ListComparison::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The guard keeps the sample text from being stored as a data type by EDTableChange.
  const TFrameSetup setup(FInSetup);
  EDTable->setText(ResStr(QX_GroundwaterChemistry) + QStringLiteral(" [WAS]"));
  RB_Auto->setChecked(true);
}

void TGFRM_ListComparison::EDTableChange() {
  TGClass_ListComparisonBase* b = Base();
  if (InSetup() || !b) return;
  // Only the code in the last square brackets is kept: "Groundwater chemistry [WAS]" stores "WAS".
  b->SetDataType(ExtractLastBracketed(EDTable->text(), u'[', u']').trimmed());
  // Group and list belong to the previous data type, so they are emptied before the boxes are
  // filled again.
  b->SetListGroup(QString());
  b->SetListname(QString());
  FillGroupList();
  {
    // Without the guard, emptying the boxes would run the group and list handlers, which would
    // write to the object again and send further change messages.
    const TFrameSetup setup(FInSetup);
    CBx_GroupList->setEditText(QString());
    CBx_List->clear();
    CBx_List->setEditText(QString());
  }
  UpdateProgramList();
  Comparison()->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_ListComparisonChange);
}

void TGFRM_ListComparison::EDTableButtonClick() {
  TGClass_ListComparisonBase* b = Base();
  if (!b) return;
  QString entry = b->DataType();
  if (!ExecuteSelectTableDialog(Comparison(), 1, 1, 0, ResStr(QX_DataSource), ResStr(QX_DataTypes) + u':', entry,
                                GetCenterPos()))
    return;
  // Nothing is written to the object here. When the text of EDTable changes, EDTableChange stores
  // the new type and resets what depends on it; a cancelled dialog has already returned.
  SetTableListEntry(entry, EDTable, Leg1);
}

void TGFRM_ListComparison::CBx_GroupListChange() {
  TGClass_ListComparisonBase* b = Base();
  if (InSetup() || !b) return;
  // Runs on each keystroke as well as on a selection, so a half-typed group name is stored too. It
  // has to be stored first because FillListList searches by it.
  b->SetListGroup(CBx_GroupList->currentText());
  FillListList();
  {
    const TFrameSetup setup(FInSetup);
    // A known group preselects its first list. If typing has so far produced a name that matches
    // no group, the list name becomes empty.
    if (CBx_List->count() > 0)
      CBx_List->setCurrentIndex(0);
    else
      CBx_List->setEditText(QString());
  }
  // The guard above kept CBx_ListChange from running, so the new list name is stored here. Group
  // and list thus go out with one change message.
  b->SetListname(CBx_List->currentText());
  PropertyChange(PCC_ListComparisonChange);
}

void TGFRM_ListComparison::CBx_ListChange() {
  TGClass_ListComparisonBase* b = Base();
  if (InSetup() || !b) return;
  b->SetListname(CBx_List->currentText());
  PropertyChange(PCC_ListComparisonChange);
}

// Serves both radio buttons. Switching to manual only disables the program box; ParameterSource is
// not written here, so UpdateProgramList can look it up again when the user switches back.
void TGFRM_ListComparison::RB_AutoManuellClick() {
  TGClass_ListComparisonBase* b = Base();
  if (InSetup() || !b) return;
  if (RB_Auto->isChecked()) {
    b->SetParameterSourceType(pms_Auto);
    UpdateProgramList();
  } else {
    b->SetParameterSourceType(pms_Manuell);
    Cbx_Messprogramm->setEnabled(false);
  }
  Comparison()->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_ListComparisonChange);
}

void TGFRM_ListComparison::Cbx_MessprogrammChange() {
  TGClass_ListComparisonBase* b = Base();
  // A negative index means that no entry is selected, and then the stored source must stay as it
  // is.
  if (InSetup() || !b || Cbx_Messprogramm->currentIndex() < 0) return;
  const QString text = Cbx_Messprogramm->currentText();
  // The placeholder is stored as an empty string, which UpdateProgramList turns back into index 0.
  // The visible text, which comes from the string resources, never reaches the object.
  b->SetParameterSource(text == AllParamsPlaceHolder ? QString() : text);
  PropertyChange(PCC_ListComparisonChange);
}

// --- sensitivity and view options ------------------------------------------------------------

TGFRM_ListComparisonViewOptions::TGFRM_ListComparisonViewOptions(QWidget* AOwner, int ATop, bool AColonByResStr)
    : TQ3PropertyFrame(AOwner) {
  // All positions count from ATop. The lowest control, PNNil, ends at ATop + 146, which leaves 2
  // pixels: the frame is 156 high for ATop 8 and 226 for ATop 78.
  FramePanel = MakeFramePanel(420, ATop + 148);
  // The two derived frames get their colon in different ways: from ResStrColon, or appended to the
  // plain text.
  auto colon = [&](quint16 AText) { return AColonByResStr ? ResStrColon(AText) : ResStr(AText) + u':'; };
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), colon(QX_Sensitivity), 8, ATop + 4);
  SpinSens = FrameControl<QSpinBox>(FramePanel, QStringLiteral("SpinSens"), LB2->x() + LB2->width() + 8, ATop, 60, 22);
  SpinSens->setRange(1, 100);
  LBProz = FrameLabel(FramePanel, QStringLiteral("LBProz"), QStringLiteral("%"), SpinSens->x() + 64, ATop + 4);
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), colon(QX_ParameterDisplay), 8, ATop + 32);
  LB3->setWordWrap(true);
  LB3->setGeometry(8, ATop + 32, 404, 18);
  LB4 = FrameLabel(FramePanel, QStringLiteral("LB4"), colon(QX_WhenListAvailable), 8, ATop + 56);
  LB5 = FrameLabel(FramePanel, QStringLiteral("LB5"), colon(QX_WhenListUnavailable), 8, ATop + 104);
  // Both pairs of radio buttons in one column, right of the wider caption.
  const int radios = qMax(qMax(LB4->width(), LB5->width()), 120) + 24;
  // A caption narrower than 120 counts as 120, so the column never starts left of 144. Captions 90
  // and 150 wide put it at 150 + 24 = 174.
  RB1 = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB1"), radios, ATop + 54, 180, 20);
  RB1->setText(ResStr(QX_OnlyWhenExceeding));
  RB2 = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB2"), radios, ATop + 76, 180, 20);
  RB2->setText(ResStr(QX_AlwaysShow));
  // Qt makes radio buttons with the same parent exclude each other. The second pair needs its own
  // panel, or choosing RB3 would uncheck RB1 or RB2.
  PNNil = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNNil"), radios, ATop + 100,
                                     180, 46);
  RB3 = FrameControl<TQuarloRadioButton>(PNNil, QStringLiteral("RB3"), 0, 2, 160, 20);
  RB3->setText(ResStr(QX_Show));
  RB4 = FrameControl<TQuarloRadioButton>(PNNil, QStringLiteral("RB4"), 0, 24, 160, 20);
  RB4->setText(ResStr(QX_Hide));
  QuarloConnect(SpinSens, &QSpinBox::valueChanged, this, [this] { SpinSensChange(); });
  QuarloConnect(RB1, &QAbstractButton::clicked, this, [this] { ViewListClick(true); });
  QuarloConnect(RB2, &QAbstractButton::clicked, this, [this] { ViewListClick(false); });
  QuarloConnect(RB3, &QAbstractButton::clicked, this, [this] { ViewNILClick(false); });
  QuarloConnect(RB4, &QAbstractButton::clicked, this, [this] { ViewNILClick(true); });
}

void TGFRM_ListComparisonViewOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (!FPropQuarlo) return;
  const TFrameSetup setup(FInSetup);
  // The spin box limits what it shows to 1 to 100, so a stored 0 appears as 1 without being
  // written back. In byte 3 any value but lcmpAll selects RB1, and in byte 4 any value but
  // lcmpDisplayNILParam selects RB4.
  SpinSens->setValue(FPropQuarlo->GetPVByte(2));
  (FPropQuarlo->GetPVByte(3) != lcmpAll ? RB1 : RB2)->setChecked(true);
  (FPropQuarlo->GetPVByte(4) != lcmpDisplayNILParam ? RB4 : RB3)->setChecked(true);
}

void TGFRM_ListComparisonViewOptions::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  SpinSens->setValue(100);
  RB1->setChecked(true);
  RB4->setChecked(true);
}

void TGFRM_ListComparisonViewOptions::SpinSensChange() {
  if (InSetup() || !FPropQuarlo) return;
  // The bound keeps the value within the range of the spin box, which also fits the byte it is
  // stored in.
  FPropQuarlo->SetPVByte(2, quint8(qBound(1, SpinSens->value(), 100)));
  PropertyChange(PCC_ListComparisonChange);
}

void TGFRM_ListComparisonViewOptions::ViewListClick(bool AExceedingOnly) {
  if (InSetup() || !FPropQuarlo) return;
  const TLCmP_ViewOptListParam value = AExceedingOnly ? lcmpExceeding_only : lcmpAll;
  // The automatic parameters take the choice through their setter. A single parameter keeps it in
  // its own byte 3, the one SetupEdits reads.
  if (auto* a = QuarloDynCast<TGClass_ListComparisonAutoParams>(FPropQuarlo))
    a->SetViewOptListParam(value);  // reaches every entry of its parameters
  else
    FPropQuarlo->SetPVByte(3, quint8(value));
  PropertyChange(PCC_ListComparisonChange);
}

void TGFRM_ListComparisonViewOptions::ViewNILClick(bool AHide) {
  if (InSetup() || !FPropQuarlo) return;
  // RB4 passes true and hides, RB3 passes false and shows. For a single parameter the result goes
  // to byte 4.
  const TLCmp_ViewOptNILParam value = AHide ? lcmpNoDisplayNILParam : lcmpDisplayNILParam;
  if (auto* a = QuarloDynCast<TGClass_ListComparisonAutoParams>(FPropQuarlo))
    a->SetViewOptNILParam(value);
  else
    FPropQuarlo->SetPVByte(4, quint8(value));
  PropertyChange(PCC_ListComparisonChange);
}

TGFRM_ListComparisonAutoParams::TGFRM_ListComparisonAutoParams(QWidget* AOwner)
    : TGFRM_ListComparisonViewOptions(AOwner, 8, false) {}

// --- one manual parameter ------------------------------------------------------------------

TGFRM_ListComparisonParam::TGFRM_ListComparisonParam(QWidget* AOwner)
    : TGFRM_ListComparisonViewOptions(AOwner, 78, true) {
  // The base constructor has already made FramePanel. The edit and the two-line status label fill
  // it down to 72, which is why the shared options start at 78.
  EDParam = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDParam"), 8, 8, 404, 22);
  EDParam->SetButtonGlyph(btglyph_3Dots);
  EDParam->OnButtonClick = [this](QWidget*) { EDParamButtonClick(); };
  LB6 = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LB6"), 8, 36, 404, 36);
  LB6->setWordWrap(true);
  LB6->setText(ResStr(QX_NotAvailable));
  LB6->setStyleSheet(kRed);
  QuarloConnect(EDParam, &QLineEdit::textChanged, this, [this] { EDParamChange(); });
}

TGClass_ListComparisonParam* TGFRM_ListComparisonParam::Param() const {
  return QuarloDynCast<TGClass_ListComparisonParam>(FPropQuarlo);
}

// The availability comes last and is worked out from the object, not from the text just set.
void TGFRM_ListComparisonParam::SetupEdits() {
  TGFRM_ListComparisonViewOptions::SetupEdits();
  TGClass_ListComparisonParam* p = Param();
  if (!p) return;
  {
    const TFrameSetup setup(FInSetup);
    EDParam->setText(p->GetUIMesParamName());
  }
  UpdateAvailability();
}

// Shows the first case that applies: nothing without a comparison, a red prompt while its base is
// incomplete, nothing without a parameter name, and otherwise the result of the search in the
// chosen list.
void TGFRM_ListComparisonParam::UpdateAvailability() {
  TGClass_ListComparisonParam* p = Param();
  auto* comparison = ParentAs<TGClass_ListComparison>(p);
  if (!p || !comparison || !comparison->Base()) {
    LB6->clear();
    return;
  }
  TGClass_ListComparisonBase* b = comparison->Base();
  if (!b->BaseDefined()) {
    LB6->setText(ResStr(QX_ChooseListFirst));
    LB6->setStyleSheet(kRed);
    return;
  }
  if (p->ParameterName().isEmpty()) {
    LB6->clear();
    return;
  }
  // The part after the colon is the field: "WAS:ARS" gives "ARS". The data type for the search
  // comes from the comparison, not from the part before the colon. A name without a colon searches
  // with an empty field.
  const qsizetype colon = p->ParameterName().indexOf(u':');
  const QString field = colon < 0 ? QString() : p->ParameterName().mid(colon + 1);
  const bool found =
      TGClass_ListComparisonParam::GetCompListEntry(b->DataType(), b->ListGroup(), b->Listname(), field) != nullptr;
  LB6->setText(ResStr(found ? QX_Available : QX_NotAvailable));
  LB6->setStyleSheet(found ? kBlue : kRed);
}

void TGFRM_ListComparisonParam::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_ListComparisonViewOptions::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDParam->setText(QStringLiteral("Arsen   [WAS:ARS]"));
  LB6->setText(ResStr(QX_Available));
  LB6->setStyleSheet(kBlue);
}

void TGFRM_ListComparisonParam::EDParamChange() {
  TGClass_ListComparisonParam* p = Param();
  if (InSetup() || !p) return;
  // "Arsen   [WAS:ARS]" stores "WAS:ARS". It must be stored before the calls below, since
  // UpdateAvailability reads the name from the object.
  p->SetParameterName(ExtractLastBracketed(EDParam->text(), u'[', u']').trimmed());
  RefreshClassName();
  UpdateAvailability();
  PropertyChange(PCC_ListComparisonChange);
}

void TGFRM_ListComparisonParam::EDParamButtonClick() {
  TGClass_ListComparisonParam* p = Param();
  if (!p) return;
  auto* comparison = ParentAs<TGClass_ListComparison>(p);
  // While the comparison's base is incomplete the user gets a message instead of the parameter
  // dialog.
  if (comparison && comparison->Base() && !comparison->Base()->BaseDefined()) {
    ShowMessageTextAt(ResStr(QX_ChooseListFirst), ResStr(QX_ListComparison), mtInformation, GetCenterPos());
    return;
  }
  QString text = EDParam->text();
  // Setting the text runs EDParamChange, which stores the name. Cancelling leaves both text and
  // object alone.
  if (EditMakroParameter(p, 1, ResStr(QX_Parameter), text, GetCenterPos())) EDParam->setText(text);
}
