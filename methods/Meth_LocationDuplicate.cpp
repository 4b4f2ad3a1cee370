/*
 * Copies an object within its own project, leaving out the data the user unticks. LoadQOMClass
 * finds out what the source holds and builds the option rows from it; on OK the tick boxes become
 * a set of table types to skip, a list of layer versions to remove and option bits for the copy.
 * The object is loaded into memory, changed there and added as a new one, so the source is not
 * written to here. Afterwards the query is refreshed and the copy is selected in the tree.
 */
#include "methods/Meth_LocationDuplicate.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "methods/MethodsHostCommands.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "tables/TG_FormulaOptions.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
inline constexpr quint32 HCM_CopyObjectSelected = 41;
// The two options are separate bits and can be combined: with both rows ticked, OBJECT_Add gets 4
// | 64 = 68.
inline constexpr TGClass_DBData_Object::TAddObjectOptions kDuplicateDocuments = 4;
inline constexpr TGClass_DBData_Object::TAddObjectOptions kDuplicateMeasurements = 64;

// The table types each cleared row leaves out. They include all types AddOptionRows tests for that
// row, and more: the layer row is offered for types 2 and 19 but skips 18 too. A type added to a
// test there belongs in the list here as well.
const std::initializer_list<int> kLayerSkip{2, 18, 19};
const std::initializer_list<int> kWellSkip{3, 4, 5, 6, 7, 8, 15, 26, 27, 28, 29, 30, 31, 32};
const std::initializer_list<int> kSequenceSkip{10, 11};
}  // namespace

TMethLocationDuplicate::TMethLocationDuplicate(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethLocationDuplicate"));
  auto* top = new QVBoxLayout(this);
  LBHelp = new QLabel(this);
  LBHelp->setWordWrap(true);
  top->addWidget(LBHelp);
  OptionsList = new QTreeWidget(this);
  OptionsList->setColumnCount(2);
  // The hidden second column carries the version code of a layer row, which RemovedVersions reads
  // back; the visible caption may be a dictionary text.
  OptionsList->setColumnHidden(1, true);
  OptionsList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  top->addWidget(OptionsList, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = new QPushButton(this);
  ButtonCancel = new QPushButton(this);
  ButtonHelp = new QPushButton(this);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);
  top->addLayout(buttons);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { accept(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(500, 320);
}

void TMethLocationDuplicate::InitLanguageCaptions() {
  setWindowTitle(ResStr(2447));
  LBHelp->setText(ResStr(2981));
  OptionsList->setHeaderLabels({ResStr(6611), QString()});
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
}

void TMethLocationDuplicate::InitMethodForm() {
  MethodImage = 31;
  QOMDB_Object = nullptr;
  Database = nullptr;
  HasINV = HasADC = false;
  FSEP3INTGRPDictionary = nullptr;
  // The dictionary just supplies captions. If it cannot be had, the pointer stays null and the
  // version rows show their bare codes.
  try {
    if (TGClass_DictionaryRegistration* reg = DictionaryRegistrationRoot())
      FSEP3INTGRPDictionary = reg->GetDictionaryByDescriptor(QStringLiteral("S3INTGRP"));
  } catch (...) {
    FSEP3INTGRPDictionary = nullptr;
  }
}

// Rebuilds the option rows. AHas answers whether the object has data of one of the given table
// types, so the same code serves a real object and the help sample. HasINV, HasADC and IsSEP3 have
// to be set before the call. Clearing the list deletes the old items, so all five row pointers are
// replaced here.
void TMethLocationDuplicate::AddOptionRows(const std::function<bool(std::initializer_list<int>)>& AHas) {
  OptionsList->clear();
  auto row = [this](quint16 ACaption, qint32 AImage, bool AEnabled, quint16 ADisabledCaption) {
    // A row without data gets its other caption and is clear and disabled. The later steps read
    // the tick alone, so such a row counts as not wanted.
    auto* it = new QTreeWidgetItem(OptionsList, {ResStr(AEnabled ? ACaption : ADisabledCaption)});
    it->setIcon(0, QuarloPropertyImage(AImage));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, AEnabled ? Qt::Checked : Qt::Unchecked);
    it->setDisabled(!AEnabled);
    return it;
  };
  FOptionNodeMES = row(7374, 122, HasINV, 2978);
  FOptionNodeADC = row(2968, 157, HasADC, 2980);
  // For a SEP3 object this row starts disabled whatever data there is; AddSEP3VersionRows then
  // enables it and puts the versions below it.
  FOptionNodeLayers = row(1158, 491, !IsSEP3 && AHas({2, 19}), 10508);
  FOptionNodeWell = row(10507, 83, AHas({3, 4, 5, 6, 26}), 10509);
  FOptionNodeSND = row(10506, 57, AHas({10}), 10510);
}

// Turns the layer row into a parent with one ticked child per version code, undoing the disabled
// look AddOptionRows gave it.
void TMethLocationDuplicate::AddSEP3VersionRows(const QStringList& ACodes) {
  if (!FOptionNodeLayers) return;
  // takeChildren() hands over ownership of the old rows, so they have to be deleted here.
  qDeleteAll(FOptionNodeLayers->takeChildren());
  FOptionNodeLayers->setText(0, ResStr(1158));
  FOptionNodeLayers->setIcon(0, QuarloPropertyImage(491));
  FOptionNodeLayers->setDisabled(false);
  bool first = false;
  for (const QString& code : ACodes) {
    QString caption;
    if (FSEP3INTGRPDictionary) caption = FSEP3INTGRPDictionary->SEARCH_DefaultLong(code, true);
    // A code the dictionary has no text for is shown as it is.
    if (caption.isEmpty()) caption = code;
    auto* it = new QTreeWidgetItem(FOptionNodeLayers, {caption, code});
    it->setIcon(0, QuarloPropertyImage(23));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, Qt::Checked);
    // This version is ticked and cannot be changed by the user, so RemovedVersions does not list
    // it.
    if (code == QStringLiteral("ERST")) {
      it->setDisabled(true);
      first = true;
    }
  }
  // Without versions the row has no children and is clear, so as it stands the layer tables are
  // skipped.
  FOptionNodeLayers->setCheckState(0, ACodes.isEmpty() ? Qt::Unchecked : Qt::Checked);
  if (first) FOptionNodeLayers->setDisabled(true);
  FOptionNodeLayers->setExpanded(true);
}

bool TMethLocationDuplicate::LoadQOMClass(void* Node) {
  auto* o = QuarloDynCast<TQOMDB_Object>(static_cast<TG_Quarlo*>(Node));
  TGClass_Database* db = o ? o->GetDatabase() : nullptr;
  if (!db) return false;
  QOMDB_Object = o;
  Database = db;
  const QString prj = o->PrivPRJID;
  const qint32 loc = o->PrivLOCID;
  // A failing query is treated as "no data": the row is disabled and the form still opens. The
  // same holds for the table type test below.
  try {
    HasINV = db->INFO_LocationHasINV(prj, loc);
  } catch (...) {
    HasINV = false;
  }
  try {
    HasADC = db->INFO_LocationHasADC(prj, loc);
  } catch (...) {
    HasADC = false;
  }
  const QString type = o->ObjectTypeDecriptor();
  // Has to be known before AddOptionRows, which builds the layer row differently for this type.
  IsSEP3 = type.compare(SEP3ObjectType, Qt::CaseInsensitive) == 0;
  AddOptionRows([&](std::initializer_list<int> ATypes) {
    try {
      return db->INFO_LocationHasDataByTabTypes(prj, type, loc, TabSetOf(ATypes));
    } catch (...) {
      return false;
    }
  });
  if (IsSEP3) {
    TStringList versions;
    auto access = TGClass_DBData_Object::CreateRoot();
    access->OBJECT_ReadSEP3LayerVersions(*db, prj, loc, versions, QString());
    QStringList codes;
    for (int i = 0; i < versions.Count(); ++i) codes << versions.Strings(i);
    AddSEP3VersionRows(codes);
  }
  return true;
}

// Turns the cleared rows into the table types OBJECT_LoadData leaves out. If just the well row is
// clear, the result is 3 to 8, 15 and 26 to 32. A row that was never built skips nothing.
TLTO_TabSet TMethLocationDuplicate::SkippedTableTypes() const {
  TLTO_TabSet skip;
  auto add = [&](std::initializer_list<int> ATypes) {
    for (int t : ATypes) skip.set(t);
  };
  // Only a clear tick box counts: a partly ticked SEP3 layer row keeps the layer tables.
  bool layersClear = FOptionNodeLayers && FOptionNodeLayers->checkState(0) == Qt::Unchecked;
  // With version rows below it, a clear layer row is not enough: one ticked version keeps the
  // layer tables, since that version is stored in them.
  if (layersClear && FOptionNodeLayers->childCount() > 0) {
    layersClear = true;
    for (int i = 0; i < FOptionNodeLayers->childCount(); ++i)
      if (FOptionNodeLayers->child(i)->checkState(0) == Qt::Checked) layersClear = false;
  }
  if (layersClear) add(kLayerSkip);
  if (FOptionNodeWell && FOptionNodeWell->checkState(0) != Qt::Checked) add(kWellSkip);
  if (FOptionNodeSND && FOptionNodeSND->checkState(0) != Qt::Checked) add(kSequenceSkip);
  return skip;
}

// Gives the codes of the unticked version rows. Objects of other types have no such rows, so their
// list is empty.
QStringList TMethLocationDuplicate::RemovedVersions() const {
  QStringList out;
  if (!FOptionNodeLayers) return out;
  for (int i = 0; i < FOptionNodeLayers->childCount(); ++i)
    if (FOptionNodeLayers->child(i)->checkState(0) != Qt::Checked) out << FOptionNodeLayers->child(i)->text(1);
  return out;
}

void TMethLocationDuplicate::ExecuteModalOK(bool& TreeFocus) {
  TreeFocus = true;
  if (!QOMDB_Object || !Database) return;
  // The ids are copied because the node pointer is dropped before the tree is refreshed.
  const QString prj = QOMDB_Object->PrivPRJID;
  const qint32 loc = QOMDB_Object->PrivLOCID;
  // The right to add objects is tested now, when the copy is about to be made; LoadQOMClass does
  // not test it.
  if (!Database->PROJECT_CanAddObjects(prj)) {
    ShowMessageRes(2621, 2447, mtInformation);
    return;
  }
  // The tick boxes are read before the selection in the tree is changed.
  const TLTO_TabSet skip = SkippedTableTypes();
  const QStringList removeVersions = RemovedVersions();
  TreeFocus = false;
  TQOMDB_ObjectQuery* query = QOMDB_Object->GetLocQueryKnoten();
  if (!QOMDB_Object->TrySelectQueryNode() || !query) return;
  TProgressScope progress(quint16(2447), 2);
  auto access = TGClass_DBData_Object::CreateRoot();
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(Database);
  access->OBJECT_LoadData(*Database, *object, prj, loc, TLTO_TabSet(), skip);
  // The long name gets a prefix so the copy can be told from its source: with a prefix "P", "B 01"
  // becomes "P B 01".
  object->GENDATA_SetLongName(ResStr(2362) + u' ' + object->GENDATA_GetLongName());
  if (IsSEP3 && FOptionNodeLayers && FOptionNodeLayers->checkState(0) != Qt::Unchecked && !removeVersions.isEmpty()) {
    TStringList versions;
    versions.AddStrings(removeVersions);
    object->LAYERS_RemoveVersions(versions);
  }
  TGClass_DBData_Object::TAddObjectOptions options = 0;
  if (FOptionNodeADC && FOptionNodeADC->checkState(0) == Qt::Checked) options |= kDuplicateDocuments;
  if (FOptionNodeMES && FOptionNodeMES->checkState(0) == Qt::Checked) options |= kDuplicateMeasurements;
  CopyProjectID = access->OBJECT_Add(Database, *Database, *object, prj, options,
                                     FormulaOption(trecfcopt_ObjectTable) | FormulaOption(trecfcopt_ObjectNewGUIDs), {});
  // The copy's number is read from the object after OBJECT_Add; together with the returned project
  // id it is the key for finding the new node below.
  CopyObjectID = qint32(object->ObjectID());
  // The form lets go of the source node before the refresh, which may rebuild the nodes under the
  // query.
  QOMDB_Object = nullptr;
  SetQOMClassSetting(nullptr);
  // The query is marked as not executed before Refresh, as its earlier result does not contain the
  // copy.
  if (TGClass_GQQuery* q = query->GetObjectQuery()) q->Executed = false;
  query->Refresh(true, false);
  // If the refreshed query has no node for the copy, nothing is selected and no command is posted;
  // the copy exists all the same.
  if (TQOMDB_Object* node = query->GetLocationNode(CopyProjectID, CopyObjectID)) {
    node->TreeViewUI_SelectNode();
    PostHostCommand(HCM_CopyObjectSelected, 0);
  }
}

void TMethLocationDuplicate::SetHelpCtrlClassMode(bool) {
  HasINV = false;
  HasADC = true;
  IsSEP3 = false;
  // Sample rows without an object: the test fails just for the set starting with 3, so the well
  // row is disabled while the layer row (2) and the sequence row (10) are ticked.
  AddOptionRows([](std::initializer_list<int> ATypes) { return *ATypes.begin() != 3; });
}
