/*
 * Connects three edit forms to the parts of a system query's configuration. In each form
 * SetupEdits fills the controls under a setup guard, and the signal handlers wired in the
 * constructor store an edit first and then post the change. The method lists pass through one
 * reader that serves both the validation image and the storing, so the two agree on what is valid.
 * Two of the forms also compare their object with a counterpart and colour what differs, which has
 * to follow the storing because stored values are compared.
 */
#include "gui/queries/FRM_GQConfig.h"

#include <cmath>

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "gui/queries/QueryFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_GQConfig.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_RequiredObjectTypes = 3478;
constexpr quint16 QX_Conditions = 2147;
constexpr quint16 QX_AllowExpandingChildNodes = 5813;
constexpr quint16 QX_ExtendedObjectView = 5815;
constexpr quint16 QX_AvailableMethods = 4877;
constexpr quint16 QX_ForQuery = 1062;
constexpr quint16 QX_ForResults = 1091;
constexpr quint16 QX_QueryBeneathObjectType = 3479;
constexpr quint16 QX_Database = 2324;
constexpr quint16 QX_DatabaseQueries = 3481;
constexpr quint16 QX_Project = 2084;
constexpr quint16 QX_ProjectQueries = 3482;
constexpr quint16 QX_Object = 2385;
constexpr quint16 QX_MeasurementPoint = 6681;
constexpr quint16 QX_ObjectTypeLimitations = 3480;
constexpr quint16 QX_OnlyWithResults = 3504;
constexpr quint16 QX_SortingOrder = 3506;
constexpr quint16 QX_WholeNumbersOnly = 8897;
// The upper limit is used twice, for the spin edit's range and for the clamp before storing, so
// both change together here.
constexpr int kSortOrderMax = 1000000;
// The style sheet for a control whose value differs from the compared object; an empty style sheet
// takes it off again.
const QString kRed = QueryFrameDifferenceStyle();

// Writes identifiers in the form ReadMethodList reads back: 3, 7 and 12 become "3,7,12", and an
// empty list becomes an empty text. The list must exist, as it is used without a test.
QString IDListText(const TGClass_IDList* AList) {
  QStringList ids;
  for (qsizetype i = 0; i < AList->Count(); ++i) ids << QString::number(AList->GetID(i));
  return ids.join(u',');
}
}  // namespace

// Tells "nothing entered" from "not readable": an empty text gives an empty list that counts as a
// result, while std::nullopt stands for a bad piece alone. A caller has to test the optional
// itself and not whether the list is empty.
std::optional<QList<quint32>> ReadMethodList(const QString& AText) {
  QList<quint32> ids;
  for (const QString& piece : AText.split(u',')) {
    const QString p = Trim(piece);
    if (p.isEmpty()) continue;
    bool ok = false;
    const quint32 id = p.toUInt(&ok, 10);
    // One bad piece drops the whole result: "3, 7x" gives nothing, although 3 was already read.
    // "-1" and 4294967296 fail here too, as toUInt reports both as not convertible.
    if (!ok) return std::nullopt;
    ids << id;
  }
  return ids;
}

// ---------------------------------------------------------------------------------------
// The required object types and conditions

TGFRM_GQConfig::TGFRM_GQConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 130);
  LBLocTypes = FrameLabel(FramePanel, QStringLiteral("LBLocTypes"),
                          ResStr(QX_RequiredObjectTypes) + QStringLiteral(" / ") + ResStrColon(QX_Conditions), 8, 8);
  EDLocTypes = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("EDLocTypes"), 8, 26, 404, 96);
  EDLocTypes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // QPlainTextEdit emits textChanged for setPlainText as well, so the InSetup() test is what keeps
  // a fill from being stored as an edit.
  QuarloConnect(EDLocTypes, &QPlainTextEdit::textChanged, this, [this] {
    TGClass_GQConfig* c = Config();
    if (InSetup() || !c) return;
    c->QueryConditions()->SetText(Trim(EDLocTypes->toPlainText()));
    // Compares the stored texts, so it has to come after SetText. Typing can remove a difference
    // or make one, hence the new marking at each change.
    MarkDifferences();
    PropertyChange(GQQueryChangeMsg);
  });
}

TGClass_GQConfig* TGFRM_GQConfig::Config() const { return QuarloDynCast<TGClass_GQConfig>(FPropQuarlo); }

void TGFRM_GQConfig::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  {
    const TFrameSetup setup(FInSetup);
    if (TGClass_GQConfig* c = Config()) EDLocTypes->setPlainText(c->QueryConditions()->Text());
  }
  // Stands outside the guard's block, after the fill, and also runs without a configuration, where
  // it just clears an old mark.
  MarkDifferences();
}

void TGFRM_GQConfig::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDLocTypes->setPlainText(QStringLiteral("LOCTYPE=ENISOBOR"));
}

void TGFRM_GQConfig::MarkDifferences() {
  // The mark is taken off first, so that each early return below leaves the memo unmarked. A mark
  // from an earlier object or text would otherwise remain.
  EDLocTypes->setStyleSheet(QString());
  TGClass_GQConfig* c = Config();
  if (!c || !ShowCompareFrame() || !c->Compare_CompareInfo()) return;
  // The counterpart may be absent or of another class; the cast then gives null and nothing is
  // marked.
  auto* other = QuarloDynCast<TGClass_GQConfig>(c->Compare_CompareInfo()->CompareClass());
  if (other && other->QueryConditions()->Text() != c->QueryConditions()->Text()) EDLocTypes->setStyleSheet(kRed);
}

// ---------------------------------------------------------------------------------------
// The object manager's options

TGFRM_GQConfigQOM::TGFRM_GQConfigQOM(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 206);
  CBAllowOpenChildNodes = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAllowOpenChildNodes"), 8, 8, 18, 18);
  LBG = Tagged(WrappedLabel(FramePanel, QStringLiteral("LBG"), ResStr(QX_AllowExpandingChildNodes), 30, 8, 382, 34), 1);
  CBDetailsForChildsNodes =
      FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDetailsForChildsNodes"), 8, 48, 18, 18);
  LBD = Tagged(WrappedLabel(FramePanel, QStringLiteral("LBD"), ResStr(QX_ExtendedObjectView), 30, 48, 382, 34), 2);
  GBMethods = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBMethods"), 8, 86, 404, 114);
  GBMethods->setTitle(ResStr(QX_AvailableMethods));
  LBQ = Tagged(FrameLabel(GBMethods, QStringLiteral("LBQ"), ResStrColon(QX_ForQuery), 10, 22), 3);
  EDListQ = FrameControl<TQuarloEdit>(GBMethods, QStringLiteral("EDListQ"), 10, 38, 360, 22);
  LBR = Tagged(FrameLabel(GBMethods, QStringLiteral("LBR"), ResStrColon(QX_ForResults), 10, 64), 4);
  EDListR = FrameControl<TQuarloEdit>(GBMethods, QStringLiteral("EDListR"), 10, 80, 360, 22);
  // A readable text leaves the image and hint as they were handed in; only an unreadable one sets
  // them. An empty edit counts as readable and shows no image from here.
  for (TQuarloEdit* e : {EDListQ, EDListR})
    e->Notify()->SetOnRefreshValidationImage([](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) {
      if (ReadMethodList(AText)) return;
      AImageIndex = GQMethodListInvalidImage;
      AHint = ResStr(QX_WholeNumbersOnly);
    });

  QuarloConnect(CBAllowOpenChildNodes, &QAbstractButton::clicked, this, [this] {
    TGClass_GQConfigQOM* c = ConfigQOM();
    if (InSetup() || !c) return;
    c->SetAllowOpenChildNodes(CBAllowOpenChildNodes->isChecked());
    PropertyChange(GQQueryChangeMsg);
  });
  QuarloConnect(CBDetailsForChildsNodes, &QAbstractButton::clicked, this, [this] {
    TGClass_GQConfigQOM* c = ConfigQOM();
    if (InSetup() || !c) return;
    c->SetDetailsForChildsNodes(CBDetailsForChildsNodes->isChecked());
    PropertyChange(GQQueryChangeMsg);
  });
  // The configuration is tested here because the list to change is taken from it; ListChange
  // itself receives a list that exists.
  QuarloConnect(EDListQ, &TQuarloCustomEdit::TextChanged, this, [this] {
    if (TGClass_GQConfigQOM* c = ConfigQOM()) ListChange(EDListQ, c->MethodListQuery());
  });
  QuarloConnect(EDListR, &TQuarloCustomEdit::TextChanged, this, [this] {
    if (TGClass_GQConfigQOM* c = ConfigQOM()) ListChange(EDListR, c->MethodListResultObjects());
  });
}

TGClass_GQConfigQOM* TGFRM_GQConfigQOM::ConfigQOM() const { return QuarloDynCast<TGClass_GQConfigQOM>(FPropQuarlo); }

// Replaces the stored list as a whole and is shared by both edits. While a user types "3,x" on the
// way to another text, the list of the last readable text stays in force and no change is posted.
void TGFRM_GQConfigQOM::ListChange(TQuarloEdit* AEdit, TGClass_IDList* AList) {
  if (InSetup()) return;
  const std::optional<QList<quint32>> ids = ReadMethodList(AEdit->text());
  if (!ids) return;  // the validation image says why; the stored list stays
  // Emptying comes only after the text was read completely, so a failed read cannot leave a
  // half-filled list. An emptied edit gets this far as well and leaves the list empty.
  AList->FreeAll();
  for (quint32 id : *ids) AList->AddID(id);
  PropertyChange(GQQueryChangeMsg);
}

void TGFRM_GQConfigQOM::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Must stand before the first setText, since the edits' change signals lead to ListChange, which
  // would empty and refill the very list being shown.
  const TFrameSetup setup(FInSetup);
  TGClass_GQConfigQOM* c = ConfigQOM();
  if (!c) return;
  CBAllowOpenChildNodes->setChecked(c->AllowOpenChildNodes());
  CBDetailsForChildsNodes->setChecked(c->DetailsForChildsNodes());
  // Shows the stored identifiers and not the text once typed: after "3, 7,,12" the next fill shows
  // "3,7,12".
  EDListQ->setText(IDListText(c->MethodListQuery()));
  EDListR->setText(IDListText(c->MethodListResultObjects()));
}

void TGFRM_GQConfigQOM::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBAllowOpenChildNodes->setChecked(true);
  CBDetailsForChildsNodes->setChecked(true);
}

// ---------------------------------------------------------------------------------------
// The node kind of an executable query

TGFRM_GQConfigSysExecute::TGFRM_GQConfigSysExecute(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 304);
  GBNodeType = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBNodeType"), 8, 4, 404, 94);
  GBNodeType->setTitle(ResStrColon(QX_QueryBeneathObjectType));
  // The position in this table is the node type value that is stored, and NodeButton uses the same
  // order. Moving an entry in one place alone would give a button the caption of another type.
  const quint16 captions[6] = {QX_Database, QX_DatabaseQueries, QX_Project,
                               QX_ProjectQueries, QX_Object, QX_MeasurementPoint};
  // Holds the addresses of the members, so the loop below fills RB1 to RB6 themselves and not
  // copies.
  TQuarloRadioButton** buttons[6] = {&RB1, &RB2, &RB3, &RB4, &RB5, &RB6};
  // Lays the buttons out in two columns and three rows. For i = 3 the column is 3 % 2 = 1 and the
  // row 3 / 2 = 1, which puts RB4 at x = 10 + 196 = 206 and y = 22 + 22 = 44.
  for (int i = 0; i < 6; ++i) {
    *buttons[i] = FrameControl<TQuarloRadioButton>(GBNodeType, QStringLiteral("RB%1").arg(i + 1), 10 + (i % 2) * 196,
                                                   22 + (i / 2) * 22, 190, 20);
    (*buttons[i])->setText(ResStr(captions[i]));
    QuarloConnect(*buttons[i], &QAbstractButton::clicked, this, [this] { RBNodeClick(); });
  }
  LBCondition = FrameLabel(FramePanel, QStringLiteral("LBCondition"), ResStrColon(QX_ObjectTypeLimitations), 8, 106);
  EDCondition = Tagged(FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("EDCondition"), 8, 124, 404, 80), 2);
  EDCondition->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CBResE = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBResE"), 8, 212, 18, 18);
  LBE = Tagged(WrappedLabel(FramePanel, QStringLiteral("LBE"), ResStr(QX_OnlyWithResults), 30, 212, 382, 34), 3);
  LBSo = Tagged(WrappedLabel(FramePanel, QStringLiteral("LBSo"), ResStrColon(QX_SortingOrder), 8, 256, 250, 36), 4);
  EDSortOrder = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDSortOrder"), 266, 256, 146, 22);
  EDSortOrder->SetSpinValueType(vtInteger);
  EDSortOrder->SetMinValue(0);
  EDSortOrder->SetMaxValue(kSortOrderMax);
  EDSortOrder->SetIncrement(1);

  QuarloConnect(EDCondition, &QPlainTextEdit::textChanged, this, [this] {
    TGClass_GQConfigSysExecute* c = SysExecute();
    if (InSetup() || !c) return;
    // Blanks and line ends around the conditions are dropped on storing, while the memo keeps what
    // was typed until the next fill.
    c->NodeConditions()->SetText(Trim(EDCondition->toPlainText()));
    PropertyChange(GQQueryChangeMsg);
  });
  QuarloConnect(CBResE, &QAbstractButton::clicked, this, [this] {
    TGClass_GQConfigSysExecute* c = SysExecute();
    if (InSetup() || !c) return;
    c->SetOnlyIfResultsExists(CBResE->isChecked());
    PropertyChange(GQQueryChangeMsg);
  });
  QuarloConnect(EDSortOrder, &TQuarloSpinEdit::UserChanged, this, [this] {
    TGClass_GQConfigSysExecute* c = SysExecute();
    if (InSetup() || !c) return;
    // Limits the value before the conversion, so the cast to qint32 stays in range: 2000000 would
    // become 1000000 and -3 would become 0. Rounding follows, so 2.5 is stored as 2 and 3.5 as 4.
    const double limited = std::clamp(EDSortOrder->Value(), 0.0, double(kSortOrderMax));
    c->SetOrderID(qint32(std::nearbyint(limited)));  // halves to the even neighbour
    PropertyChange(GQQueryChangeMsg);
  });
}

TGClass_GQConfigSysExecute* TGFRM_GQConfigSysExecute::SysExecute() const {
  return QuarloDynCast<TGClass_GQConfigSysExecute>(FPropQuarlo);
}

// Gives null for a value outside 0 to 5, so a type that comes from a stored object has to be
// tested before the button is used.
TQuarloRadioButton* TGFRM_GQConfigSysExecute::NodeButton(int AValue) const {
  TQuarloRadioButton* const buttons[6] = {RB1, RB2, RB3, RB4, RB5, RB6};
  return AValue >= 0 && AValue < 6 ? buttons[AValue] : nullptr;
}

void TGFRM_GQConfigSysExecute::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  {
    const TFrameSetup setup(FInSetup);
    TGClass_GQConfigSysExecute* c = SysExecute();
    // Leaves the whole method, not just the block, so without a configuration the marks are not
    // touched either.
    if (!c) return;
    // Types 0 to 4 have their own button and every other value shows as RB6. An unexpected 9 thus
    // selects RB6 but stays stored as 9 until a button is clicked.
    const int type = int(c->ParentNodeType());
    (type >= 0 && type <= 4 ? NodeButton(type) : RB6)->setChecked(true);
    EDCondition->setPlainText(c->NodeConditions()->Text());
    CBResE->setChecked(c->OnlyIfResultsExists());
    EDSortOrder->SetValue(c->OrderID());
  }
  MarkDifferences();
}

void TGFRM_GQConfigSysExecute::RBNodeClick() {
  TGClass_GQConfigSysExecute* c = SysExecute();
  if (InSetup() || !c) return;
  // The search covers the first five buttons only. If none of them is checked, the type stays 5,
  // the value of RB6.
  int type = 5;
  for (int i = 0; i < 5; ++i)
    if (NodeButton(i)->isChecked()) {
      type = i;
      break;
    }
  c->SetParentNodeType(TGQ_QueryParentNodeType(type));
  MarkDifferences();
  PropertyChange(GQQueryChangeMsg);
}

void TGFRM_GQConfigSysExecute::MarkDifferences() {
  // The indexes 0 to 5 all have a button, so no test for null is needed here, unlike in the loop
  // at the end.
  for (int i = 0; i < 6; ++i) NodeButton(i)->setStyleSheet(QString());
  TGClass_GQConfigSysExecute* c = SysExecute();
  if (!c || !ShowCompareFrame() || !c->Compare_CompareInfo()) return;
  auto* other = QuarloDynCast<TGClass_GQConfigSysExecute>(c->Compare_CompareInfo()->CompareClass());
  if (!other || other->ParentNodeType() == c->ParentNodeType()) return;
  // Marks both choices, this object's and the counterpart's. With type 1 here and 4 there, RB2 and
  // RB5 turn red, so the other value can be read off without opening it. A type without a button
  // is passed over.
  for (int type : {int(c->ParentNodeType()), int(other->ParentNodeType())})
    if (TQuarloRadioButton* b = NodeButton(type)) b->setStyleSheet(kRed);
}
