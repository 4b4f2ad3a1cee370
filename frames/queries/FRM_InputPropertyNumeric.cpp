/*
 * Builds and runs the edit frame for the numeric settings of an input property: unit, decimals,
 * limits, default, allowed input kinds and profile. SetPropertyClassObject finds the configuration
 * above the property, SetupEdits loads the controls from both, and the change handlers write
 * single values back and end in Written(). Most controls share a few handlers that pass the
 * control's "Tag" number to the property as the field to set. SetState applies what depends on
 * other settings, namely the decimals and the enabled controls, and runs again whenever one of
 * those settings changes.
 */
#include "frames/queries/FRM_InputPropertyNumeric.h"

#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QSpinBox>
#include <limits>

#include "base/Quarlo.Text.h"
#include "frames/queries/DataTypeFrameKit.h"
#include "frames/queries/DataTypeFrameCodes.h"
#include "frames/queries/Frm_Dlg_PropertyValueEnumeration.h"
#include "ground/description/TG_InputProperties.h"
#include "ground/description/TG_KelvorConfig.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
// Caption numbers for ResStr and ResStrColon. QX_Minimum, QX_Maximum and QX_ExcludeValue each
// serve both the hard limits and the warning range.
constexpr quint16 QX_MeasurementUnit = 6317;
constexpr quint16 QX_UnitSystems = 4587;
constexpr quint16 QX_DecimalPoints = 1226;
constexpr quint16 QX_DefaultValue = 5925;
constexpr quint16 QX_WithoutDefault = 4578;
constexpr quint16 QX_Increment = 2262;
constexpr quint16 QX_Enumeration = 2263;
constexpr quint16 QX_DefaultList = 4624;
constexpr quint16 QX_Minimum = 3501;
constexpr quint16 QX_Maximum = 3502;
constexpr quint16 QX_ExcludeValue = 8854;
constexpr quint16 QX_WarningRange = 2248;
constexpr quint16 QX_InputVariants = 4214;
constexpr quint16 QX_Constant = 4215;
constexpr quint16 QX_Values = 4216;
constexpr quint16 QX_Range = 4217;
constexpr quint16 QX_Statistic = 6687;
constexpr quint16 QX_NoValue = 4588;
constexpr quint16 QX_Automatic = 1038;
constexpr quint16 QX_NoVarCount = 4598;
constexpr quint16 QX_InputParameter = 2230;
constexpr quint16 QX_InputProfile = 4347;

// Creates one edit for a real number. ATag must be the number under which the property knows the
// field, because RealChange passes it to SetPVReal unchanged.
QDoubleSpinBox* RealSpin(QWidget* AParent, const QString& AName, int X, int Y, int W, int ATag) {
  auto* e = FrameControl<QDoubleSpinBox>(AParent, AName, X, Y, W, 22);
  // QDoubleSpinBox starts with a range of 0 to 99.99 and clamps what lies outside, so a limit of
  // 1800 would show as 99.99. The lower end is -max(), since min() of a double is the smallest
  // positive normal number.
  e->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
  e->setSingleStep(1);
  // With tracking on, valueChanged comes while the user types, so the property follows each
  // intermediate number and not just the final one.
  e->setKeyboardTracking(true);
  e->setProperty("Tag", ATag);
  return e;
}

// A sorted drop-down list orders its entries as the user reads them: letter case ignored.
constexpr auto ByCaption = [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; };
}  // namespace

TGFRM_InputPropertyNumeric::TGFRM_InputPropertyNumeric(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  AutoClassValid = true;
  FramePanel = MakeFramePanel(540, 440);
  BevelLeft = FrameControl<QFrame>(FramePanel, QStringLiteral("BevelLeft"), 2, 4, 2, 432);
  BevelLeft->setFrameShape(QFrame::VLine);
  BevelLeft->setFrameShadow(QFrame::Sunken);
  PNLeft = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNLeft"), 6, 0, 262, 440);
  PNUnits = FrameControl<TQuarloPanel>(PNLeft, QStringLiteral("PNUnits"), 0, 0, 262, 100);
  LBUnit = FrameLabel(PNUnits, QStringLiteral("LBUnit"), ResStrColon(QX_MeasurementUnit), 6, 8);
  EDUnit = FrameControl<TQuarloEdit>(PNUnits, QStringLiteral("EDUnit"), 6, 24, 250, 22);
  // Takes the same place as EDUnit. SetupEdits shows one of the two, depending on whether a unit
  // configuration exists.
  CboUnitGUID = FrameControl<TQuarloCBDropDownList>(PNUnits, QStringLiteral("CboUnitGUID"), 6, 24, 250, 22);
  LBUSystem = FrameLabel(PNUnits, QStringLiteral("LBUSystem"), ResStrColon(QX_UnitSystems), 6, 52);
  EdUnitsSystems = FrameControl<TQuarloButtonEdit>(PNUnits, QStringLiteral("EdUnitsSystems"), 6, 68, 250, 22);
  EdUnitsSystems->SetButtonGlyph(btglyph_Dictionar);
  EdUnitsSystems->setReadOnly(true);
  EdUnitsSystems->OnButtonClick = [this](QWidget*) { EdUnitsSystemsButtonClick(); };
  EdUnitsSystems->installEventFilter(this);
  PNDecEnum = FrameControl<TQuarloPanel>(PNLeft, QStringLiteral("PNDecEnum"), 0, 100, 262, 340);
  LBDec = FrameLabel(PNDecEnum, QStringLiteral("LBDec"), ResStrColon(QX_DecimalPoints), 6, 6);
  EdDec = FrameControl<QSpinBox>(PNDecEnum, QStringLiteral("EdDec"), 6, 22, 60, 22);
  // The upper limit of 8 also means that the cast to quint8 in EdDecChange cannot lose anything.
  EdDec->setRange(0, 8);
  EdDec->setProperty("Tag", 2);
  LBDef = FrameLabel(PNDecEnum, QStringLiteral("LBDef"), ResStrColon(QX_DefaultValue), 6, 50);
  EdDef = RealSpin(PNDecEnum, QStringLiteral("EdDef"), 6, 66, 92, 7);
  CBWithoutDefault = FrameControl<TQuarloCheckBox>(PNDecEnum, QStringLiteral("CBWithoutDefault"), 102, 67, 150, 20);
  CBWithoutDefault->setText(ResStr(QX_WithoutDefault));
  CBWithoutDefault->adjustSize();
  LBSpin = FrameLabel(PNDecEnum, QStringLiteral("LBSpin"), ResStrColon(QX_Increment), 6, 94);
  EDSpin = RealSpin(PNDecEnum, QStringLiteral("EDSpin"), 6, 110, 120, 8);
  LBEnum = FrameLabel(PNDecEnum, QStringLiteral("LBEnum"), ResStrColon(QX_Enumeration), 6, 138);
  MeEnum = FrameControl<TQuarloMemo>(PNDecEnum, QStringLiteral("MeEnum"), 6, 154, 250, 120);
  MeEnum->setProperty("Tag", 9);
  LBDefList = FrameLabel(PNDecEnum, QStringLiteral("LBDefList"), ResStrColon(QX_DefaultList), 6, 282);
  EDDefList = FrameControl<TQuarloEdit>(PNDecEnum, QStringLiteral("EDDefList"), 6, 298, 250, 22);
  EDDefList->setProperty("Tag", 23);

  PNRight = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNRight"), 272, 0, 268, 440);
  PNMinMax = FrameControl<TQuarloPanel>(PNRight, QStringLiteral("PNMinMax"), 0, 0, 268, 150);
  // Makes one of the four boxes that exclude a limit value itself; the tag tells CheckChange which
  // limit is meant.
  auto exclude = [&](QWidget* AParent, const char* AName, int X, int Y, int ATag) {
    auto* c = FrameControl<TQuarloCheckBox>(AParent, QLatin1String(AName), X, Y, 120, 20);
    c->setText(ResStr(QX_ExcludeValue));
    c->adjustSize();
    c->setProperty("Tag", ATag);
    return c;
  };
  LBMin = FrameLabel(PNMinMax, QStringLiteral("LBMin"), ResStrColon(QX_Minimum), 6, 6);
  EDMin = RealSpin(PNMinMax, QStringLiteral("EDMin"), 6, 22, 124, 3);
  CBMinE = exclude(PNMinMax, "CBMinE", 6, 46, 25);
  LBMax = FrameLabel(PNMinMax, QStringLiteral("LBMax"), ResStrColon(QX_Maximum), 138, 6);
  EDMax = RealSpin(PNMinMax, QStringLiteral("EDMax"), 138, 22, 124, 4);
  CBMaxE = exclude(PNMinMax, "CBMaxE", 130, 46, 26);
  LBWarning = FrameLabel(PNMinMax, QStringLiteral("LBWarning"), ResStrColon(QX_WarningRange), 6, 70);
  LBWarning->setWordWrap(true);
  LBWarning->setGeometry(6, 70, 256, 30);
  LBMinW = FrameLabel(PNMinMax, QStringLiteral("LBMinW"), ResStrColon(QX_Minimum), 6, 100);
  EdMinW = RealSpin(PNMinMax, QStringLiteral("EdMinW"), 6, 116, 124, 5);
  CBWMinE = exclude(PNMinMax, "CBWMinE", 6, 140, 27);
  LBMaxW = FrameLabel(PNMinMax, QStringLiteral("LBMaxW"), ResStrColon(QX_Maximum), 138, 100);
  EdMaxW = RealSpin(PNMinMax, QStringLiteral("EdMaxW"), 138, 116, 124, 6);
  CBWMaxE = exclude(PNMinMax, "CBWMaxE", 130, 140, 28);
  // The panel was created 150 high, but its lower boxes start at 140 and were requested 20 high,
  // so they need about 160. The new height of 164 is also where PNVariant begins.
  PNMinMax->resize(268, 164);

  PNVariant = FrameControl<TQuarloPanel>(PNRight, QStringLiteral("PNVariant"), 0, 164, 268, 186);
  LBInput = FrameLabel(PNVariant, QStringLiteral("LBInput"), ResStrColon(QX_InputVariants), 6, 4);
  int y = 22;
  // Adds one row for an input kind: the box says whether the kind is allowed, the radio button
  // makes it the default. The radio button has no caption of its own and relies on the box beside
  // it. y is captured by reference and grows by 22 per call, so the six rows start at 22, 44, 66,
  // 88, 110 and 132, and y ends at 154 for the box below them.
  auto variant = [&](const char* ABox, const char* ARadio, quint16 ACaption, int ATag, TQuarloCheckBox*& Box,
                     TQuarloRadioButton*& Radio) {
    Radio = FrameControl<TQuarloRadioButton>(PNVariant, QLatin1String(ARadio), 6, y, 20, 20);
    Radio->setProperty("Tag", 10);
    Box = FrameControl<TQuarloCheckBox>(PNVariant, QLatin1String(ABox), 28, y, 140, 20);
    Box->setText(ResStr(ACaption));
    Box->adjustSize();
    Box->setProperty("Tag", ATag);
    y += 22;
  };
  variant("CBConstant", "RBDConstant", QX_Constant, 11, CBConstant, RBDConstant);
  variant("CBList", "RBDList", QX_Values, 12, CBList, RBDList);
  variant("CBIncrement", "RBDIncrement", QX_Range, 13, CBIncrement, RBDIncrement);
  variant("CBStatistic", "RBDStatistic", QX_Statistic, 14, CBStatistic, RBDStatistic);
  // Must follow the statistic row, whose fitted box width and position it uses.
  EDStats = FrameControl<TQuarloEdit>(PNVariant, QStringLiteral("EDStats"), CBStatistic->x() + CBStatistic->width() + 8,
                                      RBDStatistic->y() - 1, 0, 22);
  // Fills the row up to x 262 but never gets narrower than 60. A box 72 wide puts the edit at 28 +
  // 72 + 8 = 108 and gives it 154; a long caption that pushes it to 230 leaves the minimum of 60.
  EDStats->resize(qMax(60, 262 - EDStats->x()), 22);
  EDStats->setProperty("Tag", 15);
  variant("CBNoValue", "RBDNoValue", QX_NoValue, 21, CBNoValue, RBDNoValue);
  variant("CBAuto", "RBDAuto", QX_Automatic, 24, CBAuto, RBDAuto);
  CBNoVarCount = FrameControl<TQuarloCheckBox>(PNVariant, QStringLiteral("CBNoVarCount"), 6, y + 4, 256, 20);
  CBNoVarCount->setText(ResStr(QX_NoVarCount));
  CBNoVarCount->setProperty("Tag", 22);

  PNProfile = FrameControl<TQuarloPanel>(PNRight, QStringLiteral("PNProfile"), 0, 350, 268, 90);
  CBEditProfile = FrameControl<TQuarloCheckBox>(PNProfile, QStringLiteral("CBEditProfile"), 6, 6, 256, 20);
  CBEditProfile->setText(ResStr(QX_InputProfile));
  CBEditProfile->setProperty("Tag", 16);
  LBM = FrameLabel(PNProfile, QStringLiteral("LBM"), ResStrColon(QX_InputParameter), 6, 30);
  CbxProfileParam = FrameControl<TQuarloCBDropDownList>(PNProfile, QStringLiteral("CbxProfileParam"), 6, 46, 256, 22);
  CbxProfileParam->setProperty("Tag", 17);
  EDUnit->setProperty("Tag", 1);
  CboUnitGUID->setProperty("Tag", 19);
  EdUnitsSystems->setProperty("Tag", 20);
  CBWithoutDefault->setProperty("Tag", 18);

  QuarloConnect(EDUnit, &QLineEdit::textChanged, this, [this] { EDUnitChange(); });
  QuarloConnect(CboUnitGUID, &QComboBox::currentIndexChanged, this, [this] { CboUnitGUIDChange(); });
  QuarloConnect(EdDec, &QSpinBox::valueChanged, this, [this] { EdDecChange(); });
  // The six edits share one handler, so the lambda captures the edit itself. RealSpins() may be
  // called only now that all six exist.
  for (QDoubleSpinBox* e : RealSpins())
    QuarloConnect(e, &QDoubleSpinBox::valueChanged, this, [this, e] { RealChange(e); });
  // toggled, unlike clicked, is also raised when code calls setChecked, so loading these boxes
  // reaches CheckChange and is stopped there by InSetup().
  for (TQuarloCheckBox* c : {CBMinE, CBMaxE, CBWMinE, CBWMaxE, CBEditProfile, CBNoVarCount, CBWithoutDefault,
                             CBConstant, CBList, CBIncrement, CBStatistic, CBNoValue, CBAuto})
    QuarloConnect(c, &QAbstractButton::toggled, this, [this, c] { CheckChange(c); });
  QuarloConnect(EDDefList, &QLineEdit::textChanged, this, [this] { TextChange(EDDefList); });
  QuarloConnect(EDStats, &QLineEdit::textChanged, this, [this] { TextChange(EDStats); });
  QuarloConnect(MeEnum, &QPlainTextEdit::textChanged, this, [this] { TextChange(MeEnum); });
  // clicked limits these to user choices; setChecked in SetupEdits does not reach ChooseDefInput.
  for (TQuarloRadioButton* r : {RBDConstant, RBDList, RBDIncrement, RBDStatistic, RBDNoValue, RBDAuto})
    QuarloConnect(r, &QAbstractButton::clicked, this, [this] { ChooseDefInput(); });
  QuarloConnect(CbxProfileParam, &QComboBox::currentIndexChanged, this, [this] { CbxProfileParamChange(); });
}

// Can be null, in which case the handlers and SetupEdits return without touching anything.
TGClass_InputPropertyNumeric* TGFRM_InputPropertyNumeric::Numeric() const {
  return QuarloDynCast<TGClass_InputPropertyNumeric>(FPropQuarlo);
}

// The one list of real-number edits, used both to connect them and to set their decimals. An edit
// left out of it would neither store its value nor follow the decimals setting.
QList<QDoubleSpinBox*> TGFRM_InputPropertyNumeric::RealSpins() const {
  return {EDMin, EDMax, EdMinW, EdMaxW, EdDef, EDSpin};
}

void TGFRM_InputPropertyNumeric::Written() { PropertyChange(PCC_SystemDataEdit); }

// Looks up the configuration among the property's parents. It may be null, so SetupEdits and the
// unit systems button test it before use. It must be set before SetupEdits runs, which otherwise
// would pick the layout by an outdated configuration.
void TGFRM_InputPropertyNumeric::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  Kelvor_Config = ParentAs<TGClass_Kelvor_Config>(AProperty);
}

// Brings decimals, enabled state and visible panels in line with the property. It reads the
// property and not the controls, so a handler must store its value first and call this afterwards.
void TGFRM_InputPropertyNumeric::SetState() {
  TGClass_InputPropertyNumeric* n = Numeric();
  if (!n) return;
  const TFrameSetup setup(FInSetup);
  // setDecimals rounds the shown number and may raise valueChanged: 2.718 at two decimals becomes
  // 2.72. The guard above keeps RealChange from storing the rounded number, so the property still
  // holds 2.718.
  for (QDoubleSpinBox* e : RealSpins()) e->setDecimals(n->Decimals());
  // When ShowDisabled() is true, the enabled states are left as they are.
  if (!ShowDisabled()) {
    RBDNoValue->setEnabled(n->AllowInputTypeNoValue());
    RBDAuto->setEnabled(n->AllowInputTypeAuto());
    RBDConstant->setEnabled(n->AllowInputTypeConstant());
    RBDList->setEnabled(n->AllowInputTypeList());
    RBDIncrement->setEnabled(n->AllowInputTypeIncrement());
    RBDStatistic->setEnabled(n->AllowInputTypeStatistic());
    // The statistic types are of use only when statistic input is allowed, so the edit follows the
    // same flag as its radio button.
    EDStats->setEnabled(n->AllowInputTypeStatistic());
    EdDef->setEnabled(!n->WithoutDefaultValue());
  }
  // For a property that sits below a TGClass_InputPropertyNumerics, profile, input kinds and the
  // choice of having no default are not offered.
  if (ParentAs<TGClass_InputPropertyNumerics>(n)) {
    PNProfile->hide();
    PNVariant->hide();
    CBWithoutDefault->hide();
  }
}

void TGFRM_InputPropertyNumeric::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_InputPropertyNumeric* n = Numeric();
  if (!n) return;
  const TFrameSetup setup(FInSetup);
  // Must come before the values are loaded. A QDoubleSpinBox rounds in setValue to its current
  // decimals, two at first, so 0.1234 would be cut to 0.12 and raising the decimals later would
  // not bring the rest back.
  SetState();
  // Null when the property has no configuration above it or that one holds no units; the unit is
  // then plain text.
  TGClass_Kelvor_UnitConfig* units = Kelvor_Config ? Kelvor_Config->GetKelvor_UnitConfig() : nullptr;
  if (units) {
    // Clearing and refilling moves the current index and raises currentIndexChanged, which only
    // the guard keeps from overwriting the stored unit.
    CboUnitGUID->clear();
    QList<QPair<QString, QString>> entries;
    for (TGClass_Kelvor_Unit* u : ItemsOf<TGClass_Kelvor_Unit>(units->GetKelvorUnits()))
      entries << qMakePair(u->GetUserClassName(), u->GUID());
    // Units whose captions differ only in letter case compare as equal, and the stable sort leaves
    // them in the order of the configuration.
    std::stable_sort(entries.begin(), entries.end(), ByCaption);
    // A blank first row with an empty GUID lets the user take a chosen unit away again.
    CboUnitGUID->addItem(QString(), QString());
    for (const auto& e : entries) CboUnitGUID->addItem(e.first, e.second);
    // An empty GUID selects nothing, where findData would have found the blank row. A GUID that is
    // no longer in the list also ends with no selection, as findData then returns -1.
    CboUnitGUID->setCurrentIndex(n->PropertyUnitGUID().isEmpty() ? -1 : CboUnitGUID->findData(n->PropertyUnitGUID()));
    EdUnitsSystems->setText(units->GetKelvorUnitSystems()->GetKelvorUnitSystemsNames(n->PropertyUnitSystemGUIDs()));
    // The unit list takes the free-text edit's place; the unit systems move beside the range.
    EDUnit->hide();
    CboUnitGUID->show();
    LBUSystem->show();
    EdUnitsSystems->show();
    PNUnits->resize(PNUnits->width(), 100);
    PNDecEnum->move(0, 100);
  } else {
    EDUnit->setText(n->PropertyUnit());
    EDUnit->show();
    CboUnitGUID->hide();
    LBUSystem->hide();
    EdUnitsSystems->hide();
    // Without the unit systems the decimals follow the unit directly.
    PNUnits->resize(PNUnits->width(), 52);
    // Moves up by the 48 that the unit panel gives up, from 100 to 52, and so closes the gap.
    PNDecEnum->move(0, 52);
  }
  EDMin->setValue(n->MinValue());
  EDMax->setValue(n->MaxValue());
  EdMinW->setValue(n->MinValueWarning());
  EdMaxW->setValue(n->MaxValueWarning());
  EdDef->setValue(n->DefaultValue());
  EDSpin->setValue(n->SpinIncrement());
  EdDec->setValue(n->Decimals());
  CBMinE->setChecked(n->MinValueExclude());
  CBMaxE->setChecked(n->MaxValueExclude());
  CBWMinE->setChecked(n->MinValueWarningExclude());
  CBWMaxE->setChecked(n->MaxValueWarningExclude());
  EDDefList->setText(n->DefaultValueList());
  CBWithoutDefault->setChecked(n->WithoutDefaultValue());
  MeEnum->setPlainText(n->Enumeration());
  // These buttons show the default input kind, while the boxes filled below show which kinds are
  // allowed; the two are stored separately.
  switch (n->DefaultInputType()) {
    case ipnt_novalue: RBDNoValue->setChecked(true); break;
    case ipnt_auto: RBDAuto->setChecked(true); break;
    case ipnt_constant: RBDConstant->setChecked(true); break;
    case ipnt_list: RBDList->setChecked(true); break;
    case ipnt_increment: RBDIncrement->setChecked(true); break;
    default: RBDStatistic->setChecked(true); break;
  }
  CBConstant->setChecked(n->AllowInputTypeConstant());
  CBList->setChecked(n->AllowInputTypeList());
  CBIncrement->setChecked(n->AllowInputTypeIncrement());
  CBStatistic->setChecked(n->AllowInputTypeStatistic());
  CBNoValue->setChecked(n->AllowInputTypeNoValue());
  CBAuto->setChecked(n->AllowInputTypeAuto());
  EDStats->setText(n->StatisticTypes());
  CBEditProfile->setChecked(n->EditProfile());
  // Emptied first, because SetupEdits can run more than once on the same frame. Without a
  // configuration the list stays empty.
  CbxProfileParam->clear();
  if (TGClass_InputProperties* params = Kelvor_Config ? Kelvor_Config->GetInputProperties() : nullptr) {
    QList<QPair<QString, TGClass_InputProperty*>> entries;
    for (TGClass_InputProperty* p : params->Parameters()) entries << qMakePair(p->GetUserClassName(), p);
    std::stable_sort(entries.begin(), entries.end(), ByCaption);
    CbxProfileParam->addItem(QString(), QString());
    // Stays -1, meaning no selection, unless a parameter matches below.
    int selected = -1;
    for (const auto& e : entries) {
      CbxProfileParam->addItem(e.first, e.second->PropertyGUID());
      // The test for an empty ProfileParam keeps a parameter without a GUID from matching by
      // accident. The row just added is count() - 1: with the blank row 0 and sorted parameters A,
      // B and C, a match on B is seen when count() is 3 and selects row 2.
      if (!n->ProfileParam().isEmpty() && e.second->PropertyGUID() == n->ProfileParam())
        selected = CbxProfileParam->count() - 1;
    }
    CbxProfileParam->setCurrentIndex(selected);
  }
  CBNoVarCount->setChecked(n->DoNotCountVariations());
}

// Shows the layout without a unit configuration, filled with numbers that fit together: the
// default 1800 equals the minimum, and the enumeration runs from there to the maximum 2400. Only
// controls are set, and the guard keeps the samples out of a property.
void TGFRM_InputPropertyNumeric::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CboUnitGUID->hide();
  LBUSystem->hide();
  EdUnitsSystems->hide();
  EDUnit->show();
  EDUnit->setText(QStringLiteral("h"));
  PNUnits->resize(PNUnits->width(), 52);
  PNDecEnum->move(0, 52);
  EdDec->setValue(0);
  EDMin->setValue(1800);
  EDMax->setValue(2400);
  EdDef->setValue(1800);
  EDSpin->setValue(100);
  MeEnum->setPlainText(QStringLiteral("1800\n2100\n2400"));
}

void TGFRM_InputPropertyNumeric::EDUnitChange() {
  TGClass_InputPropertyNumeric* n = Numeric();
  if (InSetup() || !n) return;
  n->SetPropertyUnit(EDUnit->text().trimmed());
  Written();
}

void TGFRM_InputPropertyNumeric::CboUnitGUIDChange() {
  TGClass_InputPropertyNumeric* n = Numeric();
  if (InSetup() || !n) return;
  // With no current row currentData() is an invalid variant, which toString() turns into an empty
  // GUID, the same result as the blank row.
  n->SetPropertyUnitGUID(CboUnitGUID->currentData().toString());
  // Runs after the GUID is stored, so the owning input property works with the new unit. Without
  // such an owner the step is skipped.
  if (auto* owner = ParentAs<TGClass_InputProperty>(n)) owner->InitializeFieldDefUnit();
  RefreshClassName();
  Written();
}

void TGFRM_InputPropertyNumeric::EdDecChange() {
  TGClass_InputPropertyNumeric* n = Numeric();
  if (InSetup() || !n) return;
  n->SetDecimals(quint8(EdDec->value()));
  // Applies the new number of decimals to the six real-number edits, so it has to follow
  // SetDecimals.
  SetState();
  Written();
}

// One handler for the six real-number edits. An entry in EDMin, tagged 3, becomes SetPVReal(3,
// value), so a changed tag would send the number to another field.
void TGFRM_InputPropertyNumeric::RealChange(QDoubleSpinBox* AEdit) {
  TGClass_InputPropertyNumeric* n = Numeric();
  if (InSetup() || !n) return;
  n->SetPVReal(AEdit->property("Tag").toInt(), AEdit->value());
  Written();
}

void TGFRM_InputPropertyNumeric::CheckChange(TQuarloCheckBox* ABox) {
  TGClass_InputPropertyNumeric* n = Numeric();
  if (InSetup() || !n) return;
  n->SetPVBoolean(ABox->property("Tag").toInt(), ABox->isChecked());
  const int tag = ABox->property("Tag").toInt();
  // Only these boxes affect what is enabled: 18 for the missing default, 11 to 14, 21 and 24 for
  // the allowed input kinds. The profile, counting and exclude boxes have other tags and need no
  // new state.
  if (tag == 18 || (tag >= 11 && tag <= 14) || tag == 21 || tag == 24) SetState();
  Written();
}

// The enumeration is a multi-line memo and no QLineEdit, so it takes its own path and is stored
// with its line breaks and blanks. The line edits are trimmed and stored by tag, 23 for the
// default list and 15 for the statistic types.
void TGFRM_InputPropertyNumeric::TextChange(QWidget* AEdit) {
  TGClass_InputPropertyNumeric* n = Numeric();
  if (InSetup() || !n) return;
  if (AEdit == MeEnum)
    n->SetEnumeration(MeEnum->toPlainText());
  else if (auto* e = qobject_cast<QLineEdit*>(AEdit))
    n->SetPVString(AEdit->property("Tag").toInt(), e->text().trimmed());
  Written();
}

void TGFRM_InputPropertyNumeric::ChooseDefInput() {
  TGClass_InputPropertyNumeric* n = Numeric();
  if (InSetup() || !n) return;
  // The buttons exclude each other, so the first one found checked is the choice, and statistic is
  // what remains. The same fallback is used in SetupEdits when loading.
  const TInputPropertyVariationType type = RBDNoValue->isChecked()     ? ipnt_novalue
                                           : RBDAuto->isChecked()      ? ipnt_auto
                                           : RBDConstant->isChecked()  ? ipnt_constant
                                           : RBDList->isChecked()      ? ipnt_list
                                           : RBDIncrement->isChecked() ? ipnt_increment
                                                                       : ipnt_statistic;
  n->SetDefaultInputType(type);
  Written();
}

void TGFRM_InputPropertyNumeric::CbxProfileParamChange() {
  TGClass_InputPropertyNumeric* n = Numeric();
  if (InSetup() || !n) return;
  // The data of a row is the parameter's GUID, not its caption, so renaming a parameter does not
  // break the link. The blank row stores an empty GUID and thereby removes it.
  n->SetProfileParam(CbxProfileParam->currentData().toString());
  Written();
}

// Lets the user choose the unit systems in which the property applies. One collection starts with
// the systems already stored, the other offers the full set, and the dialog's result is read from
// the first. The two collections serve this call only.
void TGFRM_InputPropertyNumeric::EdUnitsSystemsButtonClick() {
  TGClass_InputPropertyNumeric* n = Numeric();
  TGClass_Kelvor_UnitConfig* units = Kelvor_Config ? Kelvor_Config->GetKelvor_UnitConfig() : nullptr;
  if (InSetup() || !n || !units) return;
  TGClass_Kelvor_UnitSystems* systems = units->GetKelvorUnitSystems();
  auto current = TGClass_QuarloCollection::CreateRoot();
  auto possible = TGClass_QuarloCollection::CreateRoot();
  systems->GetKelvorUnitSystems(n->PropertyUnitSystemGUIDs(), current.get());
  systems->GetKelvorUnitSystems(possible.get());
  const QPoint corner = EdUnitsSystems->mapToGlobal(QPoint(0, EdUnitsSystems->height()));
  if (!ExecutePropertyValueEnumerationDialog(nullptr, current.get(), possible.get(), corner,
                                             EdUnitsSystems->width()))
    return;
  // Reached only after the dialog is confirmed. The property keeps the GUIDs of the chosen
  // systems, not the objects in the temporary collection.
  n->SetPropertyUnitSystemGUIDs(TGClass_Kelvor_UnitSystems::GetKelvorUnitSystemsGUIDs(current.get()));
  {
    // The text is built from the stored GUIDs, so it shows what the property now holds.
    const TFrameSetup setup(FInSetup);
    EdUnitsSystems->setText(systems->GetKelvorUnitSystemsNames(n->PropertyUnitSystemGUIDs()));
  }
  Written();
}

// Entering the unit systems edit acts like pressing its button. The call goes through AfterEvent
// instead of running inside the filter, so the focus event is handed to the base class first.
// Focus that arrives during setup opens nothing.
bool TGFRM_InputPropertyNumeric::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == EdUnitsSystems && UserFocusIn(Event) && !InSetup())
    AfterEvent(this, [this] { EdUnitsSystemsButtonClick(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}
