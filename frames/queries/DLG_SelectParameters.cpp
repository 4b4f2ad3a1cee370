/*
 * Lets the user check parameters in a tree and turns the check marks into a reduced data type or a
 * list of field names. The Execute functions first put a copy of the data type into
 * MeasurementDataTypes and set the preselection, then run the dialog; its first showEvent builds
 * the tree and applies the preselection. The nodes point at the objects in MeasurementDataTypes,
 * so that list must outlive them. Loading a file and preselecting share ApplySelection, while OK
 * and saving read the check marks back. PreselectList decides the mode: when set, OK fills it,
 * otherwise OK reduces MeasurementDataTypes itself.
 */
#include "frames/queries/DLG_SelectParameters.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1560;
constexpr quint16 QX_Search = 5002;
constexpr quint16 QX_SaveSelection = 8341;
constexpr quint16 QX_LoadSelection = 8343;
constexpr quint16 QX_Parameter = 6462;
constexpr quint16 QX_DatabaseFieldName = 3470;
constexpr quint16 QX_MeasurementUnit = 6317;
constexpr quint16 QX_SelectionFilter = 8333;  // "Quarlo parameter selection (*.qps)|*.QPS"

constexpr qint32 kImageDataType = 111;
constexpr qint32 kImageGroup = 381;
constexpr qint32 kImageParameter = 110;
// The column numbers follow the order of the AddColumn calls in the constructor; the search uses
// them too, so both change together.
constexpr int kColName = 0;
constexpr int kColField = 1;
constexpr int kColUnit = 2;

bool IsParameterNode(const TQuarloCxTreeList& ATree, QTreeWidgetItem* ANode) {
  return ATree.NodeIsObjectClass(ANode, TGClass_FieldDef::StaticClass());
}

TGClass_FieldDef* NodeParameter(const TQuarloCxTreeList& ATree, QTreeWidgetItem* ANode) {
  return static_cast<TGClass_FieldDef*>(ATree.NodeObjectClass(ANode, TGClass_FieldDef::StaticClass()));
}

// The nearest node at or above ANode that carries a data type.
TGClass_MeasurementDataType* NodeDataType(const TQuarloCxTreeList& ATree, QTreeWidgetItem* ANode) {
  // From a parameter node the walk passes its group and ends at the data type node; a data type
  // node finds itself at the first step.
  for (QTreeWidgetItem* n = ANode; n; n = n->parent())
    if (TG_Quarlo* o = ATree.NodeObjectClass(n, TGClass_MeasurementDataType::StaticClass()))
      return static_cast<TGClass_MeasurementDataType*>(o);
  return nullptr;
}

// A checked node whose children carry check boxes; checking it checks them all.
QTreeWidgetItem* AddGroupNode(TQuarloCxTreeList& ATree, QTreeWidgetItem* AParent, TG_Quarlo* AObject,
                              const QString& AName, const QString& AField, qint32 AImage) {
  auto* node = new QTreeWidgetItem();
  SetViewItemObject(node, AObject);
  ATree.SetItemImage(node, AImage);
  node->setText(kColName, AName);
  node->setText(kColField, AField);
  if (AParent)
    AParent->addChild(node);
  else
    ATree.addTopLevelItem(node);
  ATree.SetCheckGroup(node, true);
  // With ItemIsAutoTristate Qt derives the state of a node with children from them: 2 of 3 checked
  // shows as partial. The code that applies a selection therefore sets parameter nodes alone and
  // leaves groups and data types to follow.
  node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
  node->setCheckState(0, Qt::Checked);
  return node;
}

// Makes a group or data type node visible again; its parameters keep their own hidden state.
void ShowNodesWithChildren(const TQuarloCxTreeList& ATree, QTreeWidgetItem* ANode) {
  if (ANode->childCount() > 0) ANode->setHidden(false);
  (void)ATree;
}
}  // namespace

TDlgSelectParameters::TDlgSelectParameters(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgSelectParameters"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(560, 520);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  pan_Top = new TQuarloPanel(this);
  pan_Top->setObjectName(QStringLiteral("pan_Top"));
  auto* top = new QVBoxLayout(pan_Top);
  top->setContentsMargins(8, 8, 8, 2);
  Lbl = new TQuarloLabel(pan_Top);
  Lbl->setObjectName(QStringLiteral("Lbl"));
  Lbl->setWordWrap(true);
  top->addWidget(Lbl);
  auto* search = new QHBoxLayout();
  LBSearch = new TQuarloLabel(pan_Top);
  LBSearch->setObjectName(QStringLiteral("LBSearch"));
  LBSearch->setText(ResStrColon(QX_Search));
  EDSearch = new TQuarloEdit(pan_Top);
  EDSearch->setObjectName(QStringLiteral("EDSearch"));
  search->addWidget(LBSearch);
  search->addWidget(EDSearch, 1);
  top->addLayout(search);
  layout->addWidget(pan_Top);

  pan_Center = new TQuarloPanel(this);
  pan_Center->setObjectName(QStringLiteral("pan_Center"));
  auto* center = new QVBoxLayout(pan_Center);
  center->setContentsMargins(6, 6, 6, 6);
  FQuarloCxTree = new TQuarloCxTreeList(this);
  FQuarloCxTree->setObjectName(QStringLiteral("FQuarloCxTree"));
  FQuarloCxTree->SimpleView();
  FQuarloCxTree->AddColumn(QX_Parameter, 300);
  FQuarloCxTree->AddColumn(QX_DatabaseFieldName, 100);
  FQuarloCxTree->AddColumn(QX_MeasurementUnit, 80);
  FQuarloCxTree->header()->setStretchLastSection(true);
  // A column keeps its width where its caption fits and grows to the caption where it does
  // not (longer captions in other languages); the dialog is wide enough for every column.
  int columns = 0;
  for (int i = 0; i < FQuarloCxTree->columnCount(); ++i) {
    const int width = qMax(FQuarloCxTree->columnWidth(i), FQuarloCxTree->header()->sectionSizeHint(i));
    FQuarloCxTree->setColumnWidth(i, width);
    columns += width;
  }
  center->addWidget(FQuarloCxTree);
  layout->addWidget(pan_Center, 1);

  pan_Bottom = new TQuarloPanel(this);
  pan_Bottom->setObjectName(QStringLiteral("pan_Bottom"));
  auto* bottom = new QHBoxLayout(pan_Bottom);
  bottom->setContentsMargins(8, 4, 8, 8);
  auto button = [&](const char* AName, quint16 ACaption) {
    auto* b = new TQuarloButton(pan_Bottom);
    b->setObjectName(QLatin1String(AName));
    b->setText(ResStr(ACaption));
    return b;
  };
  btn_Load = button("btn_Load", QX_LoadSelection);
  btn_Save = button("btn_Save", QX_SaveSelection);
  ButtonOK = button("ButtonOK", QX_OK);
  ButtonOK->setDefault(true);
  ButtonCancel = button("ButtonCancel", QX_Cancel);
  bottom->addWidget(btn_Load);
  bottom->addWidget(btn_Save);
  bottom->addStretch(1);
  bottom->addWidget(ButtonOK);
  bottom->addWidget(ButtonCancel);
  layout->addWidget(pan_Bottom);
  // Room for the columns, the tree's frame and scroll bar and the panel's margins.
  const int treeRoom = columns + FQuarloCxTree->frameWidth() * 2 +
                       FQuarloCxTree->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
  // The 12 is the center panel's left and right margin of 6 each. With columns of 480, a frame of
  // 1 and a scroll bar of 17 the sum is 511 and the start width of 560 stays; columns of 600 give
  // 631 and the dialog grows.
  setMinimumWidth(treeRoom);
  if (width() < treeRoom) resize(treeRoom, height());

  // The list starts empty and is filled by the caller between construction and the first show,
  // which is why the tree is not built here.
  MeasurementDataTypes = TGClass_MeasurementDataTypes::CreateRoot();

  QuarloConnect(EDSearch, &QLineEdit::textChanged, this, [this] { EDSearchChange(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
  QuarloConnect(btn_Load, &QPushButton::clicked, this, [this] { btn_LoadClick(); });
  QuarloConnect(btn_Save, &QPushButton::clicked, this, [this] { btn_SaveClick(); });
}

// Members are destroyed before the base class deletes the child widgets, so without this call the
// list would be released while the tree still had nodes pointing into it.
TDlgSelectParameters::~TDlgSelectParameters() {
  // The tree's nodes point into the list: they go first.
  FQuarloCxTree->clear();
}

void TDlgSelectParameters::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  // A dialog can get further show events, for example after being minimized. Building the tree
  // again would check every parameter and lose the user's choice.
  if (FShown) return;
  FShown = true;
  btn_Save->setVisible(WithLoad);
  btn_Load->setVisible(WithLoad);
  BuildSelectionTree();
  ApplyPreselection();
}

void TDlgSelectParameters::ApplyPreselection() {
  // Without a preselection all parameters stay checked, as BuildSelectionTree leaves them. Only
  // the pointers are tested, so an empty PreselectList still counts as a preselection; it also
  // takes precedence over the data type when both are set.
  if (MeasurementDataTypes->Count() == 0 || (!PreselectList && !PreSelectMeasurementDataType)) return;
  // The preselection is worked out on a copy because the tree nodes point at the objects in
  // MeasurementDataTypes, which must stay complete for the user to check more parameters.
  TQuarloPtr<TGClass_MeasurementDataTypes> local = TGClass_MeasurementDataTypes::CreateRoot();
  local->AssignClass(MeasurementDataTypes.get());
  TGClass_MeasurementDataType* first = local->DataType(0);
  if (PreselectList)
    first->MESPARAM_DATTYPE_ReduceOnFieldList(*PreselectList);
  else
    first->AssignClass(PreSelectMeasurementDataType);
  ApplySelection(*local);
}

// Starts from scratch with all parameters checked, so earlier check marks are lost; a caller that
// wants another selection applies it afterwards.
void TDlgSelectParameters::BuildSelectionTree() {
  TViewBatch batch(FQuarloCxTree);
  FQuarloCxTree->clear();
  FQuarloCxTree->SetCheckGroup(nullptr, true);
  const bool filtered = !FSearchCondition.isEmpty();
  for (TGClass_MeasurementDataType* dataType : ItemsOf<TGClass_MeasurementDataType>(MeasurementDataTypes.get())) {
    QTreeWidgetItem* typeNode = AddGroupNode(*FQuarloCxTree, nullptr, dataType, dataType->GetDisplayNameCLDefault(),
                                             QString(), kImageDataType);
    TGClass_MeasurementParameterGroups* groups = dataType->MeasurementParameterGroups();
    if (!groups) continue;
    for (TGClass_MeasurementParameterGroup* group : ItemsOf<TGClass_MeasurementParameterGroup>(groups)) {
      // A group without parameters gets no node, while a data type without groups still shows as a
      // single node.
      if (group->ParamCount() == 0) continue;
      QTreeWidgetItem* groupNode = AddGroupNode(*FQuarloCxTree, typeNode, group, group->DisplayNameCLDefault(),
                                                group->Descriptor(), kImageGroup);
      bool anyVisible = false;
      for (int i = 0; i < group->ParamCount(); ++i) {
        TGClass_FieldDef* param = group->Param(i);
        auto* node = new QTreeWidgetItem();
        SetViewItemObject(node, param);
        FQuarloCxTree->SetItemImage(node, kImageParameter);
        node->setText(kColName, param->Field_Long());
        node->setText(kColField, param->Field_Name());
        node->setText(kColUnit, param->Field_Unit());
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        // The node joins the tree before setHidden is called, since Qt ignores that call on an
        // item outside a tree widget. For the same reason AddGroupNode attaches the data type and
        // group nodes at once.
        groupNode->addChild(node);
        node->setCheckState(0, Qt::Checked);
        const bool visible = !filtered || node->text(kColName).contains(FSearchCondition, Qt::CaseInsensitive) ||
                             node->text(kColField).contains(FSearchCondition, Qt::CaseInsensitive);
        node->setHidden(!visible);
        anyVisible = anyVisible || visible;
      }
      // A group disappears when none of its parameters matches, for example 0 of 5; the data type
      // node above it stays visible.
      if (filtered) groupNode->setHidden(!anyVisible);
    }
  }
  FQuarloCxTree->expandAll();
}

QList<QTreeWidgetItem*> TDlgSelectParameters::ParameterNodes() const {
  QList<QTreeWidgetItem*> out;
  for (QTreeWidgetItem* node : AllViewItems(FQuarloCxTree))
    if (IsParameterNode(*FQuarloCxTree, node)) out << node;
  return out;
}

void TDlgSelectParameters::ApplySelection(const TGClass_MeasurementDataTypes& AList) {
  TViewBatch batch(FQuarloCxTree);
  for (QTreeWidgetItem* node : AllViewItems(FQuarloCxTree)) {
    if (TGClass_FieldDef* param = NodeParameter(*FQuarloCxTree, node)) {
      // AList holds other objects than the tree, so the match goes by the data type's descriptor
      // and the field name. A parameter whose data type is missing from AList ends up unchecked,
      // so the new selection replaces the old one and is not merged with it.
      bool checked = false;
      if (TGClass_MeasurementDataType* own = NodeDataType(*FQuarloCxTree, node))
        if (TGClass_MeasurementDataType* other = AList.FindDataType(own->Descriptor()))
          checked = other->MESPARAM_DATTYPE_HasField(param->Field_Name());
      node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    } else {
      ShowNodesWithChildren(*FQuarloCxTree, node);
    }
  }
}

void TDlgSelectParameters::CollectCheckedFieldNames() {
  if (!PreselectList) return;
  // The starting names are dropped first. A field name that is checked in two groups enters the
  // list twice.
  PreselectList->clear();
  for (QTreeWidgetItem* node : AllViewItems(FQuarloCxTree)) {
    if (TGClass_FieldDef* param = NodeParameter(*FQuarloCxTree, node)) {
      if (node->checkState(0) == Qt::Checked) *PreselectList << param->Field_Name();
    } else {
      ShowNodesWithChildren(*FQuarloCxTree, node);
    }
  }
}

void TDlgSelectParameters::ReduceOnCheckedParameters(TGClass_MeasurementDataTypes& AList) {
  for (int i = 0; i < FQuarloCxTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* typeNode = FQuarloCxTree->topLevelItem(i);
    TGClass_MeasurementDataType* own = NodeDataType(*FQuarloCxTree, typeNode);
    if (!own) continue;
    // The checked parameters are gathered before the target is cleared, because on OK AList is
    // MeasurementDataTypes itself and the nodes point at the very parameters being replaced.
    TQuarloPtr<TGClass_FieldDefs> fields = TGClass_FieldDefs::CreateRoot();
    std::function<void(QTreeWidgetItem*)> collect = [&](QTreeWidgetItem* n) {
      for (int c = 0; c < n->childCount(); ++c) {
        QTreeWidgetItem* child = n->child(c);
        if (TGClass_FieldDef* param = NodeParameter(*FQuarloCxTree, child)) {
          // The check mark alone counts: a parameter hidden by the search is still taken when it
          // is checked.
          if (child->checkState(0) == Qt::Checked) fields->AddClassCopyToCollection(param);
        } else {
          collect(child);
        }
      }
    };
    collect(typeNode);
    TGClass_MeasurementDataType* target = AList.FindDataType(own->Descriptor());
    // A data type of the tree that AList lacks is skipped, and one that AList alone holds is left
    // untouched.
    if (!target) continue;
    target->MESPARAM_DATTYPE_ClearAllParameters();
    target->MESPARAM_DATTYPE_AddFieldDefs(*fields);
  }
}

void TDlgSelectParameters::EDSearchChange() {
  FSearchCondition = EDSearch->text().trimmed();
  // Works on the existing nodes instead of calling BuildSelectionTree, which would check all
  // parameters again at each keystroke.
  FQuarloCxTree->SetVisibleNodes(FSearchCondition, TGClass_FieldDef::ClassID, {kColName, kColField});
  FQuarloCxTree->expandAll();
}

void TDlgSelectParameters::ButtonOKClick() {
  // In list mode MeasurementDataTypes stays complete and the answer is in PreselectList; otherwise
  // the reduced list is the answer, which the Execute function reads after the dialog closes.
  if (PreselectList)
    CollectCheckedFieldNames();
  else
    ReduceOnCheckedParameters(*MeasurementDataTypes);
  accept();
}

void TDlgSelectParameters::ButtonCancelClick() { reject(); }

void TDlgSelectParameters::LoadSelectionFile(const QString& AFileName) {
  TQuarloPtr<TGClass_MeasurementDataTypes> loaded = LoadParameterSelectionFile(AFileName);
  // Fields of the file that the tree does not show have no effect, since the loop runs over the
  // tree's nodes.
  ApplySelection(*loaded);
}

void TDlgSelectParameters::SaveSelectionFile(const QString& AFileName) {
  TQuarloPtr<TGClass_MeasurementDataTypes> copy = TGClass_MeasurementDataTypes::CreateRoot();
  copy->AssignClass(MeasurementDataTypes.get());
  // The reduction goes into a copy because the dialog stays open after saving and its nodes still
  // need the full list.
  ReduceOnCheckedParameters(*copy);
  SaveParameterSelectionFile(*copy, AFileName);
}

void TDlgSelectParameters::btn_LoadClick() {
  QString fileName;
  if (!OpenFileDialog(ResStr(QX_SelectionFilter), fileName, QString())) return;
  LoadSelectionFile(fileName);
}

void TDlgSelectParameters::btn_SaveClick() {
  QString fileName;
  if (!SaveFileDialogFilter(ResStr(QX_SelectionFilter), fileName, QString(), false)) return;
  SaveSelectionFile(fileName);
}

namespace {
bool RunSelection(TDlgSelectParameters& ADialog, const QString& ACaption, const QString& AText, bool AWithLoad) {
  ADialog.MoveToParentCenter();
  ADialog.setWindowTitle(ACaption);
  ADialog.Lbl->setText(AText);
  // Must be set before the modal run, as showEvent reads it once to show or hide the load and save
  // buttons.
  ADialog.WithLoad = AWithLoad;
  return RunQuarloModal(ADialog) == QDialog::Accepted;
}
}  // namespace

bool ExecuteSelectParametersDialog(const QString& ACaption, const QString& AText,
                                   TGClass_MeasurementDataType& ADataType, TGClass_MeasurementDataType* APreSelect,
                                   bool AWithLoad) {
  TDlgSelectParameters dialog;
  dialog.PreSelectMeasurementDataType = APreSelect;
  dialog.MeasurementDataTypes->AddClassCopyToCollection(&ADataType);
  if (!RunSelection(dialog, ACaption, AText, AWithLoad)) return false;
  // Entry 0 is the copy added above, by now reduced by ButtonOKClick; on Cancel the caller's data
  // type is not written.
  ADataType.AssignClass(dialog.MeasurementDataTypes->DataType(0));
  return true;
}

bool ExecuteSelectParameterListDialog(const QString& ACaption, const QString& AText,
                                      const TGClass_MeasurementDataType& ADataType, QStringList& AFieldList,
                                      bool AWithLoad) {
  TDlgSelectParameters dialog;
  // The dialog answers into a copy: Cancel leaves the caller's list as it was.
  QStringList list = AFieldList;
  dialog.PreselectList = &list;
  dialog.MeasurementDataTypes->AddClassCopyToCollection(const_cast<TGClass_MeasurementDataType*>(&ADataType));
  if (!RunSelection(dialog, ACaption, AText, AWithLoad)) return false;
  AFieldList = list;
  return true;
}
