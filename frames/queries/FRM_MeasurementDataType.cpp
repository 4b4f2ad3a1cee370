/*
 * Edits a measurement data type and, in a second smaller frame, the load options of one. Both
 * frames work the same way: SetupEdits copies the object held in FPropQuarlo into the controls,
 * and the change handlers write single values back and then report a change code to the
 * surrounding program. Filling a control can fire the same signals as the user does, so filling
 * code holds a TFrameSetup on FInSetup and the handlers return while InSetup() is true. The data
 * type's options are bits of one mask, shown partly as a check tree and partly as two radio
 * buttons. Its links to measurement point types are kept through the parent description, which is
 * why a changed descriptor leads to a complete refill.
 */
#include "frames/queries/FRM_MeasurementDataType.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSpinBox>
#include <algorithm>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "frames/queries/DataTypeFrameCodes.h"
#include "frames/queries/DataTypeFrameKit.h"
#include "frames/queries/FRM_ObjectTypeSystem.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "measurements/TG_MesPrograms.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
// Resource ids for ResStr, ResStrColon and the column captions. They are kept as numbers so that
// the text is looked up when a control is built.
constexpr quint16 QX_Name = 2051;
constexpr quint16 QX_DataType = 7068;
constexpr quint16 QX_ShortName = 7097;
constexpr quint16 QX_ShortNameThree = 7049;
constexpr quint16 QX_Error = 2787;
constexpr quint16 QX_DataModel = 6408;
constexpr quint16 QX_SDM = 5212;
constexpr quint16 QX_LDM = 5213;
constexpr quint16 QX_SortingCriteria = 2042;
constexpr quint16 QX_OrderField = 5897;
constexpr quint16 QX_SortDecreasing = 1960;
constexpr quint16 QX_Shortcut = 7538;
constexpr quint16 QX_Options = 7081;
constexpr quint16 QX_LocationPointType = 7074;
constexpr quint16 QX_SampleDate = 1944;
constexpr quint16 QX_SampleTime = 1945;
constexpr quint16 QX_MeasurementPointType = 7907;
constexpr quint16 QX_PointAssignment = 6509;
constexpr quint16 QX_Properties = 2494;
constexpr quint16 QX_Object = 6546;
constexpr quint16 QX_Filters = 7759;
constexpr quint16 QX_Samples = 7760;
constexpr quint16 QX_Translations = 1880;
constexpr quint16 QX_Borehole = 1345;
constexpr quint16 QX_Filter = 5098;
constexpr quint16 QX_SamplesDemo = 1069;
constexpr quint16 QX_UseTimeLineRuler = 3449;
constexpr quint16 QX_InitRecCount = 3451;
constexpr quint16 QX_BuildMesFrequency = 4396;

// Holds the option's bit number plus one, and 0 on a group heading. Bit 0 is a real option, so it
// is stored as 1 and stays distinguishable from a heading or from an item without data, which also
// reads as 0.
constexpr int kBitRole = Qt::UserRole + 71;
// Holds the TGClass_MeasurementInvType of a row as a bare void pointer. The row does not own it,
// and it must be cast back to exactly that type.
constexpr int kInvTypeRole = Qt::UserRole + 72;

// One line of the options tree. Bit counts from 0 in the mask returned by Options(), and Caption
// and Second are resource ids.
struct TOptionItem {
  int Bit;
  quint16 Caption;
  quint16 Second;  // joined with "/" when not 0
  bool LaboratoryOnly;
};
struct TOptionGroup {
  quint16 Caption;
  qint32 Image;
  std::vector<TOptionItem> Items;
};
// The fixed layout of the options tree, built once on the first call. A bit may appear in one
// place only, because OptionNode stops at the first match. Bit 2 is absent here because the two
// data model radio buttons edit it.
const std::vector<TOptionGroup>& OptionGroups() {
  static const std::vector<TOptionGroup> groups = {
      {8605, 207, {{6, 7848, 0, false}, {5, 7846, QX_SampleTime, false}, {10, 7855, 0, false}, {18, 8163, 0, false}}},
      {8604, 505, {{11, 7890, 0, false}, {14, 6038, 0, true}, {17, 8435, 0, false}}},
      {2324, 25, {{9, 2612, 0, false}, {20, 3327, 0, false}}},
      {8606, 46, {{0, 7059, 0, false}, {4, 7075, 0, false}, {15, 4636, 0, false}, {19, 6181, 0, false},
                  {12, 9307, 0, false}}},
  };
  return groups;
}

// The field name a line of a field list carries in its last brackets.
QString LastBracketText(const QString& AText) { return ExtractLastBracketed(AText, u'[', u']').trimmed(); }

// Reads one bit of the option mask: with Options() equal to 36 (binary 100100), bits 2 and 5 give
// true and the others false. ABit must lie within the width of the mask.
bool Bit(const TGClass_MeasurementDataType& AType, int ABit) { return (AType.Options() >> ABit) & 1u; }

// Maps 1 to the object text and 2 to the filters text; any other value falls through to the
// samples text.
QString RegTypeText(int ARegType) {
  return ResStr(ARegType == 1 ? QX_Object : ARegType == 2 ? QX_Filters : QX_Samples);
}
}  // namespace

// --- the data type -------------------------------------------------------------------------

TGFRM_MeasurementDataType::TGFRM_MeasurementDataType(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  // The frame's validity is the data type's own check (name, three-letter descriptor ...).
  AutoClassValid = true;
  FramePanel = MakeFramePanel(600, 520);
  pan_Top = MakeNoSystemRightsPanel(FramePanel, QStringLiteral("pan_Top"), 600);
  img_NoSystemRights = pan_Top->findChild<TQuarloImage*>(QStringLiteral("img_NoSystemRights"));
  lbl_NoSystemRights = pan_Top->findChild<TQuarloLabel*>(QStringLiteral("lbl_NoSystemRights"));
  // Common vertical offset of the group boxes, so that the whole layout can be moved down
  // together.
  const int top = 0;
  GBName = FrameControl<QGroupBox>(FramePanel, QStringLiteral("GBName"), 8, top + 4, 272, 108);
  GBName->setTitle(ResStr(QX_Name));
  lbl_Name = FrameLabel(GBName, QStringLiteral("lbl_Name"), ResStrColon(QX_DataType), 10, 22);
  lbl_Name->setProperty("Tag", 2);
  tbx_Name = FrameControl<TQuarloButtonEdit>(GBName, QStringLiteral("tbx_Name"), 10, 38, 252, 22);
  tbx_Name->SetButtonGlyph(btglyph_3Dots);
  tbx_Name->setProperty("Tag", 2);
  tbx_Name->OnButtonClick = [this](QWidget*) { tbx_NameButtonClick(); };
  lbl_Descriptor = FrameLabel(GBName, QStringLiteral("lbl_Descriptor"), ResStrColon(QX_ShortName), 10, 64);
  lbl_Descriptor->setProperty("Tag", 1);
  tbx_Descriptor = FrameControl<TQuarloMaskEdit>(GBName, QStringLiteral("tbx_Descriptor"), 10, 80, 60, 22);
  // The mask has three positions; tbx_DescriptorExit checks separately that three characters
  // remain after trimming.
  tbx_Descriptor->SetEditMask(QStringLiteral("AAA;0; "));
  tbx_Descriptor->SetCharCase(ecUpperCase);
  tbx_Descriptor->FValidateMessage = ResStr(QX_ShortNameThree);
  tbx_Descriptor->setProperty("Tag", 1);
  tbx_Descriptor->installEventFilter(this);

  grp_Datenmodell = FrameControl<QGroupBox>(FramePanel, QStringLiteral("grp_Datenmodell"), 288, top + 4, 304, 50);
  grp_Datenmodell->setTitle(ResStr(QX_DataModel));
  rbt_SDM = FrameControl<TQuarloRadioButton>(grp_Datenmodell, QStringLiteral("rbt_SDM"), 10, 22, 110, 20);
  rbt_SDM->setText(ResStr(QX_SDM));
  rbt_LDM = FrameControl<TQuarloRadioButton>(grp_Datenmodell, QStringLiteral("rbt_LDM"), 130, 22, 110, 20);
  rbt_LDM->setText(ResStr(QX_LDM));
  GBKey = FrameControl<QGroupBox>(FramePanel, QStringLiteral("GBKey"), 288, top + 58, 304, 54);
  GBKey->setTitle(ResStr(QX_Shortcut));
  CmB_CTRL = FrameControl<TQuarloCBDropDownList>(GBKey, QStringLiteral("CmB_CTRL"), 10, 22, 130, 22);
  // The order of these entries is a rule: SetupEdits and CmB_CTRLChange use the bare indexes 0 for
  // no keys, 1 for CTRL+SHIFT and 2 for ALT+SHIFT.
  CmB_CTRL->addItems({QString(), QStringLiteral("CTRL+SHIFT"), QStringLiteral("ALT+SHIFT")});
  CmB_CTRL->setCurrentIndex(0);
  CmB_Char = FrameControl<TQuarloCBDropDownList>(GBKey, QStringLiteral("CmB_Char"), 148, 22, 60, 22);
  // The empty first entry stands for no letter, so A has index 1 and Z index 26.
  CmB_Char->addItem(QString());
  for (char c = 'A'; c <= 'Z'; ++c) CmB_Char->addItem(QString(QLatin1Char(c)));
  CmB_Char->setCurrentIndex(0);

  GBSort = FrameControl<QGroupBox>(FramePanel, QStringLiteral("GBSort"), 8, top + 116, 584, 76);
  GBSort->setTitle(ResStr(QX_SortingCriteria));
  Lab_SortField = FrameLabel(GBSort, QStringLiteral("Lab_SortField"), ResStrColon(QX_OrderField), 10, 22);
  Lab_SortField->setProperty("Tag", 14);
  CmB_SortField = FrameControl<TQuarloCBDropDownList>(GBSort, QStringLiteral("CmB_SortField"), 10, 40, 340, 22);
  CmB_SortField->setProperty("Tag", 14);
  CBx_SortDown = FrameControl<TQuarloCheckBox>(GBSort, QStringLiteral("CBx_SortDown"), 362, 41, 170, 20);
  CBx_SortDown->setText(ResStr(QX_SortDecreasing));
  CBx_SortDown->setProperty("Tag", 15);

  GBOpt = FrameControl<QGroupBox>(FramePanel, QStringLiteral("GBOpt"), 8, top + 196, 268, 320);
  GBOpt->setTitle(ResStr(QX_Options));
  pan_Options = FrameControl<TQuarloPanel>(GBOpt, QStringLiteral("pan_Options"), 6, 20, 256, 294);
  OptionsList = FrameControl<TQuarloCxTreeList>(pan_Options, QStringLiteral("OptionsList"), 0, 0, 256, 294);
  OptionsList->AlignMargins(pan_Options, 0, 0, 0, 0);
  OptionsList->AddColumn(QX_Properties);
  OptionsList->header()->setStretchLastSection(true);
  OptionsList->SimpleView();
  OptionsList->SetCheckGroup(nullptr, true);

  GBInv = FrameControl<QGroupBox>(FramePanel, QStringLiteral("GBInv"), 284, top + 196, 308, 320);
  GBInv->setTitle(ResStr(QX_LocationPointType));
  pan_InvTypes = FrameControl<TQuarloPanel>(GBInv, QStringLiteral("pan_InvTypes"), 6, 20, 296, 294);
  InvTypesList = FrameControl<TQuarloCxTreeList>(pan_InvTypes, QStringLiteral("InvTypesList"), 0, 0, 296, 294);
  InvTypesList->AlignMargins(pan_InvTypes, 0, 0, 0, 0);
  InvTypesList->AddColumn(QX_ShortName, 45, csoAscending);
  InvTypesList->AddColumn(QX_MeasurementPointType);
  InvTypesList->AddColumn(QX_PointAssignment, 90);
  // Each column as wide as its caption at least (the short name column holds the check box
  // and the image beside the descriptor); the type's name takes the rest.
  InvTypesList->header()->setStretchLastSection(false);
  InvTypesList->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  InvTypesList->setColumnWidth(0, InvTypesList->header()->sectionSizeHint(0) + 30);
  InvTypesList->setColumnWidth(2, 90);
  InvTypesList->setRootIsDecorated(false);
  InvTypesList->SimpleView();
  InvTypesList->SetCheckGroup(nullptr, true);
  InvTypesList->setSelectionMode(QAbstractItemView::ExtendedSelection);

  // The list entry for the default order, sample date plus sample time. It is kept as a member
  // because SetupEdits inserts it and CmB_SortFieldChange recognises it by comparing the text,
  // storing an empty sort field for it.
  SortEntryText = QStringLiteral("%1 [SMPDATE] + %2 [SMPTIME]").arg(ResStr(QX_SampleDate), ResStr(QX_SampleTime));

  // textChanged and currentIndexChanged also fire when code sets the value, so these handlers
  // depend on the InSetup() test. The clicked signal of the buttons comes from user action and not
  // from setChecked.
  QuarloConnect(tbx_Name, &QLineEdit::textChanged, this, [this] { tbx_NameChange(); });
  QuarloConnect(tbx_Descriptor, &QLineEdit::textChanged, this, [this] { tbx_DescriptorChange(); });
  QuarloConnect(rbt_SDM, &QAbstractButton::clicked, this, [this] { rbt_LDMClick(); });
  QuarloConnect(rbt_LDM, &QAbstractButton::clicked, this, [this] { rbt_LDMClick(); });
  QuarloConnect(CmB_SortField, &QComboBox::currentIndexChanged, this, [this] { CmB_SortFieldChange(); });
  QuarloConnect(CBx_SortDown, &QAbstractButton::clicked, this, [this] { CBx_SortDownClick(); });
  QuarloConnect(CmB_CTRL, &QComboBox::currentIndexChanged, this, [this] { CmB_CTRLChange(); });
  QuarloConnect(CmB_Char, &QComboBox::currentIndexChanged, this, [this] { CmB_CharChange(); });
  // itemChanged reports a change of any item data, not just of the check mark. The column test
  // drops changes in other columns; the handlers have to sort out the rest.
  QuarloConnect(OptionsList, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* node, int column) { if (column == 0) OnNodeCheckChangedOptions(node); });
  QuarloConnect(InvTypesList, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* node, int column) { if (column == 0) OnNodeCheckChanged(node); });
  QuarloConnect(InvTypesList, &QTreeWidget::itemDoubleClicked, this, [this] { OnNodeDblClick(); });
  InvTypesList->installEventFilter(this);
}

// Gives nullptr when the frame holds no object or one of another class, so the callers test the
// result before using it.
TGClass_MeasurementDataType* TGFRM_MeasurementDataType::DataType() const {
  return QuarloDynCast<TGClass_MeasurementDataType>(FPropQuarlo);
}

// The description that the data type belongs to, found through its parents. It can be missing, and
// the code that needs it then skips its work on the point types.
TGClass_MeasurementDescription* TGFRM_MeasurementDataType::Description() const {
  return ParentAs<TGClass_MeasurementDescription>(FPropQuarlo);
}

void TGFRM_MeasurementDataType::Written(quint16 ACode) { PropertyChange(ACode); }

void TGFRM_MeasurementDataType::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // The mark belongs to the object shown before. Left set, it would make tbx_DescriptorExit check
  // a descriptor the user has not touched in the new object.
  FDescriptorEdited = false;
  // A new data type (no descriptor yet) records a timestamp.
  if (TGClass_MeasurementDataType* t = DataType(); t && t->Descriptor().isEmpty()) t->SetItemOption(3, 18, true);
}

// Searches the two levels of the tree for the node of a bit. The result is nullptr when the tree
// has no such node, for example bit 14 while the laboratory function is off, so callers must test
// it.
QTreeWidgetItem* TGFRM_MeasurementDataType::OptionNode(int ABit) const {
  for (int g = 0; g < OptionsList->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = OptionsList->topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i)
      if (group->child(i)->data(0, kBitRole).toInt() == ABit + 1) return group->child(i);
  }
  return nullptr;
}

// Rebuilds the tree from the option mask. With AEditMode false it shows the bare options,
// unchecked and unlocked, which the help mode uses. Clearing the tree deletes the old nodes, so no
// node pointer may be kept across a call.
void TGFRM_MeasurementDataType::BuildOptionsTree(bool AEditMode) {
  const TFrameSetup setup(FInSetup);
  TGClass_MeasurementDataType* t = DataType();
  OptionsList->clear();
  const bool laboratory = LaboratoryFunctionOn();
  for (const TOptionGroup& g : OptionGroups()) {
    auto* group = new QTreeWidgetItem(OptionsList);
    group->setText(0, ResStr(g.Caption));
    OptionsList->SetItemImage(group, g.Image);
    OptionsList->SetCheckGroup(group, true);
    group->setData(0, kBitRole, 0);
    for (const TOptionItem& item : g.Items) {
      // A skipped option keeps its stored bit, since a bit is written only when its own node
      // changes.
      if (item.LaboratoryOnly && !laboratory) continue;
      QString caption = ResStr(item.Caption);
      // Bit 5 is such a case: its line reads as text 7846, a slash and the text for the sample
      // time.
      if (item.Second) caption += QStringLiteral("/") + ResStr(item.Second);
      auto* node = new QTreeWidgetItem(group);
      node->setText(0, caption);
      node->setData(0, kBitRole, item.Bit + 1);
      OptionsList->SetChecked(node, AEditMode && t && Bit(*t, item.Bit));
    }
  }
  if (AEditMode && t) {
    // Options lock one another: with bit 5 set, the nodes of 10 and 18 are disabled; with 5 clear
    // and 10 set, just 18 is. Locking affects the node alone, and the stored bit keeps its value.
    if (QTreeWidgetItem* n = OptionNode(10)) OptionsList->SetNodeEnabled(n, !Bit(*t, 5));
    if (QTreeWidgetItem* n = OptionNode(18)) OptionsList->SetNodeEnabled(n, !Bit(*t, 5) && !Bit(*t, 10));
    // These two are shown with their state but cannot be changed by the user here.
    for (int bit : {12, 9})
      if (QTreeWidgetItem* n = OptionNode(bit)) OptionsList->SetNodeEnabled(n, false);
  }
  OptionsList->expandAll();
}

void TGFRM_MeasurementDataType::BuildInvTypesList() {
  const TFrameSetup setup(FInSetup);
  // Emptied before the checks below, so that rows of an earlier object do not remain when there is
  // no data type or description.
  InvTypesList->clear();
  TGClass_MeasurementDataType* t = DataType();
  TGClass_MeasurementDescription* d = Description();
  if (!t || !d) return;
  // Has to run before the loop reads GetInvTypes(), so that point types this call adds to the
  // description get a row as well.
  if (TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions()) d->INVTYPES_AddObjectsInvTypes(*defs);
  for (TGClass_MeasurementInvType* inv : ItemsOf<TGClass_MeasurementInvType>(d->GetInvTypes())) {
    auto* node = new QTreeWidgetItem(InvTypesList);
    node->setText(0, inv->Descriptor());
    node->setText(1, inv->DisplayNameCLDefault());
    node->setText(2, RegTypeText(int(inv->GetRegTyp())));
    InvTypesList->SetItemImage(node, inv->GetImageIndex());
    node->setData(0, kInvTypeRole, QVariant::fromValue<void*>(inv));
    // The link is looked up by descriptor text, not by object. After the descriptor changes, the
    // check marks must therefore be worked out again.
    InvTypesList->SetChecked(node, inv->HasDataType(t->Descriptor()));
  }
}

// Fills the whole frame from the data type and may be called again at any time, as the name and
// descriptor handlers do. Without a data type the controls stay as they are.
void TGFRM_MeasurementDataType::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_MeasurementDataType* t = DataType();
  if (!t) return;
  const TFrameSetup setup(FInSetup);
  tbx_Name->setText(t->GetDisplayNameCLDefault());
  tbx_Descriptor->setText(t->Descriptor());
  // Bit 2 holds the data model: clear selects the first button, set the second.
  rbt_SDM->setChecked(!Bit(*t, 2));
  rbt_LDM->setChecked(Bit(*t, 2));
  BuildOptionsTree(true);
  // A sub data type has neither its own point types nor a shortcut to edit, so those controls are
  // hidden and the point type list is not built.
  const bool sub = t->INFO_IsSubDatType();
  pan_InvTypes->setVisible(!sub);
  GBInv->setVisible(!sub);
  if (!sub) BuildInvTypesList();
  CmB_CTRL->setVisible(!sub);
  CmB_Char->setVisible(!sub);
  TGClass_ShortCut* key = t->GetShortCut();
  if (!sub && key) CmB_CTRL->setCurrentIndex(key->Ctrl() ? 1 : key->Alt() ? 2 : 0);
  // findText gives -1 for a letter that is not in the list, which leaves the box without a
  // selection.
  CmB_Char->setCurrentIndex(key ? CmB_Char->findText(key->Letter()) : -1);
  CmB_SortField->clear();
  auto defs = TGClass_FieldDefs::CreateRoot();
  t->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs, dtfltp_CompleteTable);
  QStringList names;
  defs->GetFieldNamesExt(names, TLTO_BuildFieldListOptions(0));
  // Sorted as read: letter case ignored.
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return AnsiCompareText(a, b) < 0; });
  // Inserted after the sort so that the default order stays at index 0; the search below relies on
  // this and starts at 1.
  names.insert(0, SortEntryText);
  CmB_SortField->addItems(names);
  // Index 0 also remains when the stored field matches no line. That changes just the display,
  // since the guard keeps the selection from being written back. A line such as "Depth [DEPTH]" is
  // found by a stored "Depth [DEPTH]" as well as by "DEPTH".
  int sortIndex = 0;
  if (!t->SortField().isEmpty())
    for (int i = 1; i < names.size(); ++i)
      // The whole line as stored; a bare field name as stored before selects its line too.
      if (names[i] == t->SortField() || LastBracketText(names[i]) == t->SortField()) sortIndex = i;
  CmB_SortField->setCurrentIndex(sortIndex);
  CBx_SortDown->setChecked(t->SortFieldDown());
  ApplyEditRights();
  // Compare highlighting: the data model.
  const QString red = QStringLiteral("color: rgb(255, 0, 0);");
  bool differs = false;
  if (ShowCompareFrame() && t->Compare_CompareInfo())
    if (auto* other = QuarloDynCast<TGClass_MeasurementDataType>(t->Compare_CompareInfo()->CompareClass()))
      differs = Bit(*t, 2) != Bit(*other, 2);
  // The empty style sheet matters too: it takes away the red of an earlier fill once the two
  // models agree.
  rbt_SDM->setStyleSheet(differs ? red : QString());
  rbt_LDM->setStyleSheet(differs ? red : QString());
}

// Locks the input controls and shows the notice panel when the data type may not be edited; a
// missing data type counts as not editable. Most handlers ask INFO_FrameCanEdit() again before
// they write.
void TGFRM_MeasurementDataType::ApplyEditRights() {
  TGClass_MeasurementDataType* t = DataType();
  const bool edit = t && t->INFO_FrameCanEdit();
  pan_Top->setVisible(!edit);
  for (QWidget* w : std::initializer_list<QWidget*>{tbx_Name, tbx_Descriptor, InvTypesList, OptionsList, rbt_LDM,
                                                    rbt_SDM, CmB_SortField, CmB_Char, CmB_CTRL, CBx_SortDown})
    w->setEnabled(edit);
}

void TGFRM_MeasurementDataType::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Keeps the sample values below from being written into a data type through the change handlers.
  const TFrameSetup setup(FInSetup);
  tbx_Name->setText(QStringLiteral("Test"));
  tbx_Descriptor->setText(QStringLiteral("TST"));
  rbt_SDM->setChecked(true);
  BuildOptionsTree(false);
  InvTypesList->clear();
  struct TDemo {
    const char* Desc;
    quint16 Name;
    qint32 Image;
    int RegType;
    bool Checked;
  };
  // The sample rows carry no pointer under kInvTypeRole, so OnNodeCheckChanged and OnNodeDblClick
  // find null there and return.
  for (const TDemo& d : {TDemo{"BRG", QX_Borehole, 97, 1, false}, TDemo{"FIL", QX_Filter, 41, 2, false},
                         TDemo{"PRB", QX_SamplesDemo, 77, 3, true}}) {
    auto* node = new QTreeWidgetItem(InvTypesList);
    node->setText(0, QLatin1String(d.Desc));
    node->setText(1, ResStr(d.Name));
    node->setText(2, RegTypeText(d.RegType));
    InvTypesList->SetItemImage(node, d.Image);
    InvTypesList->SetChecked(node, d.Checked);
  }
}

void TGFRM_MeasurementDataType::tbx_NameChange() {
  TGClass_MeasurementDataType* t = DataType();
  if (InSetup() || !t || !t->INFO_FrameCanEdit()) return;
  // Runs on each change of the text and stores it trimmed, while the edit keeps what was typed. A
  // blank typed between two words therefore does not disappear under the cursor.
  t->GetDisplayName_LocalizeStrings()->SetUIString(tbx_Name->text().trimmed());
  RefreshClassName();
  Written(PCC_SystemDataNameEdit);
}

void TGFRM_MeasurementDataType::tbx_NameButtonClick() {
  TGClass_MeasurementDataType* t = DataType();
  if (InSetup() || !t || !t->INFO_FrameCanEdit()) return;
  // Places the dialog 11 pixels in from the left edge of the edit and 13 below its lower edge.
  const QPoint corner = tbx_Name->mapToGlobal(QPoint(11, tbx_Name->height() + 13));
  EditLocalizeStrings(ResStr(QX_Translations), t->GetDisplayName_LocalizeStrings(), corner);
  RefreshClassName();
  Written(PCC_SystemDataNameEdit);
  // The dialog works on the strings of the data type itself, so the edit must be filled again to
  // show the current name.
  SetupEdits();
}

// Stores the descriptor on each change, even while it is still incomplete. The length is checked
// later, when the edit loses the focus.
void TGFRM_MeasurementDataType::tbx_DescriptorChange() {
  TGClass_MeasurementDataType* t = DataType();
  if (InSetup() || !t || !t->INFO_FrameCanEdit()) return;
  t->SetDescriptor(tbx_Descriptor->text().trimmed().toUpper());
  FDescriptorEdited = true;
  if (TGClass_MeasurementDescription* d = Description()) {
    // Comes after SetDescriptor so that the description is tidied against the new descriptor.
    // SetupEdits below then sets the check marks of the point types anew.
    d->INVTYPES_RemoveUselessDataTypes();
    Written(PCC_SystemDataEdit);
    // SetupEdits calls setText, which moves the cursor. Without saving and restoring it, typing in
    // the middle of the descriptor would continue at the wrong place.
    const int cursor = tbx_Descriptor->cursorPosition();
    SetupEdits();
    tbx_Descriptor->setCursorPosition(cursor);
    return;
  }
  Written(PCC_SystemDataEdit);
}

void TGFRM_MeasurementDataType::rbt_LDMClick() {
  TGClass_MeasurementDataType* t = DataType();
  if (InSetup() || !t || !t->INFO_FrameCanEdit()) return;
  // Both radio buttons lead here, and the state of this one alone decides the bit, so it does not
  // matter which was clicked.
  t->SetItemOption(3, 2, rbt_LDM->isChecked());
  Written(PCC_SystemDataEdit);
}

void TGFRM_MeasurementDataType::CmB_SortFieldChange() {
  TGClass_MeasurementDataType* t = DataType();
  if (InSetup() || !t || !t->INFO_FrameCanEdit()) return;
  const QString text = CmB_SortField->currentText();
  // The whole line is stored: the loader of the records reads the field name in its last brackets.
  t->SetSortField(text == SortEntryText ? QString() : text);
  Written(PCC_SystemDataEdit);
}

void TGFRM_MeasurementDataType::CBx_SortDownClick() {
  TGClass_MeasurementDataType* t = DataType();
  if (InSetup() || !t || !t->INFO_FrameCanEdit()) return;
  t->SetSortFieldDown(CBx_SortDown->isChecked());
  Written(PCC_SystemDataEdit);
}

void TGFRM_MeasurementDataType::CmB_CTRLChange() {
  TGClass_MeasurementDataType* t = DataType();
  if (InSetup() || !t || !t->GetShortCut() || !t->INFO_FrameCanEdit()) return;
  TGClass_ShortCut* key = t->GetShortCut();
  const int index = CmB_CTRL->currentIndex();
  // Shift goes with both combinations: index 1 gives Shift and Ctrl, index 2 Shift and Alt, index
  // 0 clears all three. The letter is stored separately and stays as it is.
  key->SetShift(index == 1 || index == 2);
  key->SetCtrl(index == 1);
  key->SetAlt(index == 2);
  Written(PCC_SystemDataEdit);
}

void TGFRM_MeasurementDataType::CmB_CharChange() {
  TGClass_MeasurementDataType* t = DataType();
  if (InSetup() || !t || !t->GetShortCut() || !t->INFO_FrameCanEdit()) return;
  t->GetShortCut()->SetLetter(CmB_Char->currentText());
  Written(PCC_SystemDataEdit);
}

void TGFRM_MeasurementDataType::OnNodeCheckChangedOptions(QTreeWidgetItem* ANode) {
  TGClass_MeasurementDataType* t = DataType();
  if (InSetup() || !t || !ANode) return;
  const int data = ANode->data(0, kBitRole).toInt();
  // Group headings carry 0 and are ignored here; the mask is changed through the option nodes.
  if (data < 1 || !t->INFO_FrameCanEdit()) return;
  const int bit = data - 1;
  const bool checked = ANode->checkState(0) == Qt::Checked;
  // Ends the call when the signal came from something other than the check mark, such as a new
  // text or enabled state, so no false change is reported.
  if (Bit(*t, bit) == checked) return;
  t->SetItemOption(3, bit, checked);
  Written(PCC_SystemDataEdit);
  // Just these two bits lock other nodes, so the tree needs rebuilding for them alone.
  if (bit == 5 || bit == 10) {
    // The tree is rebuilt after the signal has returned: the node is still in use here.
    QuarloInvokeMethod(this, [this] { BuildOptionsTree(true); }, Qt::QueuedConnection);
    if (bit == 5) t->TreeViewUI_RefreshChildNodes(true);
  }
}

void TGFRM_MeasurementDataType::OnNodeCheckChanged(QTreeWidgetItem* ANode) {
  TGClass_MeasurementDataType* t = DataType();
  TGClass_MeasurementDescription* d = Description();
  if (InSetup() || !t || !d || !ANode || !t->INFO_FrameCanEdit()) return;
  auto* inv = static_cast<TGClass_MeasurementInvType*>(ANode->data(0, kInvTypeRole).value<void*>());
  if (!inv) return;
  // The link is changed through the description, which is given both sides, and not on the data
  // type or the point type directly.
  if (ANode->checkState(0) == Qt::Checked)
    d->DATATYPE_COMPLEX_AddInvType(t, inv);
  else
    d->DATATYPE_COMPLEX_DeleteInvType(t, inv);
  Written(PCC_SystemDataEdit);
}

void TGFRM_MeasurementDataType::OnNodeDblClick() {
  const QList<QTreeWidgetItem*> selected = InvTypesList->selectedItems();
  // The list allows several selected rows, but a name can be edited for one row at a time.
  if (selected.size() != 1) return;
  QTreeWidgetItem* node = selected.first();
  auto* inv = static_cast<TGClass_MeasurementInvType*>(node->data(0, kInvTypeRole).value<void*>());
  if (!inv || !inv->DisplayName_LocalizeStrings()) return;
  // The name in its own language first, so that the translations hold it.
  inv->DisplayName_LocalizeStrings()->SetString(TResourceLanguage(inv->GetLanguageID()), inv->DisplayNameCLDefault());
  if (EditLocalizeStrings(ResStr(QX_Translations), inv->DisplayName_LocalizeStrings(), InvTypesList->PopupPos(1))) {
    // The row is updated in place under the guard, so the list is not rebuilt and the selection
    // stays.
    const TFrameSetup setup(FInSetup);
    node->setText(1, inv->DisplayNameCLDefault());
    Written(PCC_SystemDataEdit);
  }
}

// Returns true when there is nothing to check or the descriptor is accepted, false when it is
// refused. "ABC" passes; "AB" followed by a blank trims to two characters and is refused. After a
// refusal FDescriptorEdited stays set, so the next attempt to leave is checked again.
// FInDescriptorExit stops a second check while the message, which itself moves the focus, is open.
bool TGFRM_MeasurementDataType::tbx_DescriptorExit() {
  if (InSetup() || FInDescriptorExit || !FDescriptorEdited || !tbx_Descriptor->isEnabled()) return true;
  if (tbx_Descriptor->ValidateEdit() && tbx_Descriptor->text().trimmed().size() == 3) {
    FDescriptorEdited = false;
    return true;
  }
  // Fewer than three characters: refused, and the edit keeps the focus.
  const TFrameSetup exiting(FInDescriptorExit);
  ShowMessageTextAt(ResStr(QX_ShortNameThree), ResStr(QX_Error), mtError, GetCenterPos());
  tbx_Descriptor->setFocus(Qt::OtherFocusReason);
  return false;
}

bool TGFRM_MeasurementDataType::eventFilter(QObject* Watched, QEvent* Event) {
  // Leaving the descriptor (not a switch to another window) checks it.
  if (Watched == tbx_Descriptor && Event->type() == QEvent::FocusOut) {
    // The check is queued because it may open a message and set the focus, which should not happen
    // in the middle of a focus change. Returning false lets the edit handle the event itself as
    // well.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      QuarloInvokeMethod(this, [this] { tbx_DescriptorExit(); }, Qt::QueuedConnection);
    return false;
  }
  // F2 on the inventory types renames the selected one, as a double-click does.
  if (Watched == InvTypesList && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F2) {
    OnNodeDblClick();
    // Marks the key as handled, so the list does not act on F2 itself.
    return true;
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// --- the load options ----------------------------------------------------------------------

TGFRM_MeasurementDataTypeLoadOptions::TGFRM_MeasurementDataTypeLoadOptions(QWidget* AOwner)
    : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(460, 92);
  CBUseTimeLineRuler = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBUseTimeLineRuler"), 8, 8, 440, 20);
  CBUseTimeLineRuler->setText(ResStr(QX_UseTimeLineRuler));
  LBInitRecCount = FrameLabel(FramePanel, QStringLiteral("LBInitRecCount"), ResStrColon(QX_InitRecCount), 8, 38);
  EDInitRecCount = FrameControl<QSpinBox>(FramePanel, QStringLiteral("EDInitRecCount"),
                                          LBInitRecCount->x() + LBInitRecCount->width() + 10, 34, 80, 22);
  // The upper limit is the largest qint16, the type in which EDInitRecCountChange stores the
  // count.
  EDInitRecCount->setRange(10, 32767);
  EDInitRecCount->setSingleStep(1000);
  CBBuildMesFrequency = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBBuildMesFrequency"), 8, 64, 440, 20);
  CBBuildMesFrequency->setText(ResStr(QX_BuildMesFrequency));
  // The spin box starts after its label, whose width depends on the text. With a label 400 wide it
  // starts at 418 and right is 506, so panel and frame grow from 460 to 506; with 300, right is
  // 406 and the width stays.
  const int right = EDInitRecCount->x() + EDInitRecCount->width() + 8;
  if (right > FramePanel->width()) {
    FramePanel->resize(right, FramePanel->height());
    resize(right, height());
  }
  QuarloConnect(CBUseTimeLineRuler, &QAbstractButton::clicked, this, [this] { CBUseTimeLineRulerClick(); });
  QuarloConnect(EDInitRecCount, &QSpinBox::valueChanged, this, [this] { EDInitRecCountChange(); });
  QuarloConnect(CBBuildMesFrequency, &QAbstractButton::clicked, this, [this] { CBBuildMesFrequencyClick(); });
}

TGClass_MeasurementDataTypeLoadOptions* TGFRM_MeasurementDataTypeLoadOptions::Options() const {
  return QuarloDynCast<TGClass_MeasurementDataTypeLoadOptions>(FPropQuarlo);
}

void TGFRM_MeasurementDataTypeLoadOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_MeasurementDataTypeLoadOptions* o = Options();
  if (!o) return;
  const TFrameSetup setup(FInSetup);
  CBUseTimeLineRuler->setChecked(o->UseTimeLineRuler());
  // The spin box limits the value to its range: a stored 5 is shown as 10. Under the guard this
  // does not change the stored number.
  EDInitRecCount->setValue(o->InitiallyRecordCount());
  CBBuildMesFrequency->setChecked(o->BuildMesFrequency());
  SetEnabling();
}

// The record count and the frequency option can be edited only while the time line ruler is on.
// Switching it off greys them but keeps their values, so they are back when it is switched on
// again.
void TGFRM_MeasurementDataTypeLoadOptions::SetEnabling() {
  const TFrameSetup setup(FInSetup);
  const bool on = CBUseTimeLineRuler->isChecked();
  CBBuildMesFrequency->setEnabled(on);
  EDInitRecCount->setEnabled(on);
}

void TGFRM_MeasurementDataTypeLoadOptions::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Setting the count fires valueChanged, and the guard keeps the sample number out of any load
  // options the frame holds.
  const TFrameSetup setup(FInSetup);
  CBUseTimeLineRuler->setChecked(true);
  CBBuildMesFrequency->setChecked(true);
  EDInitRecCount->setValue(5000);
}

void TGFRM_MeasurementDataTypeLoadOptions::CBUseTimeLineRulerClick() {
  TGClass_MeasurementDataTypeLoadOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetUseTimeLineRuler(CBUseTimeLineRuler->isChecked());
  SetEnabling();
  PropertyChange(PCC_SystemDataEdit);
}

void TGFRM_MeasurementDataTypeLoadOptions::EDInitRecCountChange() {
  TGClass_MeasurementDataTypeLoadOptions* o = Options();
  if (InSetup() || !o) return;
  // Repeats the limits of the spin box so that the narrowing cast cannot wrap: 40000 would become
  // 32767 here, whereas the bare cast would give -25536.
  o->SetInitiallyRecordCount(qint16(qBound(10, EDInitRecCount->value(), 32767)));
  PropertyChange(PCC_SystemDataEdit);
}

void TGFRM_MeasurementDataTypeLoadOptions::CBBuildMesFrequencyClick() {
  TGClass_MeasurementDataTypeLoadOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetBuildMesFrequency(CBBuildMesFrequency->isChecked());
  PropertyChange(PCC_SystemDataEdit);
}
