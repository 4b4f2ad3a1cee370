/*
 * Imports data sequences from files, either as new objects or into the objects of an existing
 * query. LoadQOMClass picks the mode from the node: a query means update, an objects folder or
 * database means new objects. File choice, import filter and object type or link field are kept in
 * members, and UpdateControlStates derives the buttons from them. The OK button has
 * PrepareImportFilter set up the filter and passes it with FList to the import engine; the check
 * button runs the update path without a filter and shows a protocol. InitMethodForm must come
 * before LoadQOMClass, because it creates the link field list that the latter fills.
 */
#include "methods/Meth_Import_Son2Loc.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "methods/DLG_BaseEdit_RostBaseLine.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "methods/MethodFormParts.h"
#include "methods/TG_QueryMethod_ImportDataSequences.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_DataSeqImportFilter.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloCxTreeList.h"

namespace {
constexpr quint16 MsgCaption = 2586;        // "Import data sequences"
constexpr quint16 MsgUpdateCaption = 4035;  // "Update data sequences"
constexpr quint16 MsgNotSelected = 2454;
constexpr quint16 MsgImported = 2456;
constexpr quint16 MsgAsciiFilter = 2206;
constexpr quint16 MsgPIDFilter = 9091;
constexpr quint16 MsgProtocol = 6634;
constexpr qint32 MethodImage = 67;
// Upper limit both for the spin edit and for the clamp in PrepareImportFilter; it has to fit the
// qint16 used there.
constexpr int MaxReduction = 250;
// Descriptor of the filter with special handling: ApplyImportFilter narrows its files to *.PID,
// and PrepareImportFilter asks for a base line.
const QString kRost = QStringLiteral("ROSTSOND");

QString PathWithDelimiter(const QString& AFolder) {
  QString f = QDir::fromNativeSeparators(AFolder);
  // NewDir hands this folder to the file search. An empty name stays empty, so it never turns into
  // the root "/".
  if (!f.isEmpty() && !f.endsWith(u'/')) f += u'/';
  return f;
}

// "Long name[FIELD]" split in its two parts.
QString FieldOfLine(const QString& ALine) {
  const qsizetype open = ALine.lastIndexOf(u'[');
  if (open < 0 || !ALine.endsWith(u']')) return ALine;
  // For "Long name[FIELD]" the bracket is at 9 and the size is 16, so 16 - 9 - 2 = 5 characters
  // from index 10 give "FIELD". The last bracket counts, so "A [m][F]" gives "F". A line without a
  // closing bracket at its end is returned whole.
  return ALine.mid(open + 1, ALine.size() - open - 2);
}
QString LongOfLine(const QString& ALine) {
  const qsizetype open = ALine.lastIndexOf(u'[');
  // The counterpart of FieldOfLine: "A [m][F]" gives "A [m]". Blanks before the bracket are
  // trimmed away.
  return open < 0 ? ALine : ALine.left(open).trimmed();
}

// Used for the object types and the filters alike. Both put the descriptor in column 1, where
// Select and the selection handlers look for it.
TQuarloListView* NewTwoColumnList(QWidget* AParent) {
  auto* view = new TQuarloListView(AParent);
  view->setColumnCount(2);
  view->setHeaderHidden(true);
  view->setRootIsDecorated(false);
  view->setColumnWidth(0, 300);
  view->setColumnWidth(1, 85);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  return view;
}
}  // namespace

// Shared by the whole process and returned by reference so that it can be assigned. While it is
// set, BTFilesClick asks it and opens no dialog.
TDataSeqChooseFilesHook& DataSeqChooseFilesHook() {
  static TDataSeqChooseFilesHook hook;
  return hook;
}

TMethImportSon2Loc::TMethImportSon2Loc(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethImportSon2Loc"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp, &TracingCaption));

  GBWhat = NewMethodFileChoice(this, {&BTFiles, &BTDir}, LBAuswahl, LBSelected);
  top->addWidget(GBWhat);

  pnNewObjects = new QWidget(this);
  auto* newLayout = new QVBoxLayout(pnNewObjects);
  newLayout->setContentsMargins(0, 0, 0, 0);
  GBInTo = new QGroupBox(pnNewObjects);
  auto* into = new QVBoxLayout(GBInTo);
  DescView = NewTwoColumnList(GBInTo);
  into->addWidget(DescView);
  newLayout->addWidget(GBInTo);
  top->addWidget(pnNewObjects, 1);

  // Takes turns with pnNewObjects: SetupImportTypeLayout shows one of the two and hides the other,
  // while the filter panel below serves both modes.
  pnUpdateObjects = new QWidget(this);
  auto* updateLayout = new QVBoxLayout(pnUpdateObjects);
  updateLayout->setContentsMargins(0, 0, 0, 0);
  gbUpdate = new QGroupBox(pnUpdateObjects);
  updateLayout->addWidget(gbUpdate);
  top->addWidget(pnUpdateObjects, 1);

  pnFilter = new QWidget(this);
  auto* filterLayout = new QVBoxLayout(pnFilter);
  filterLayout->setContentsMargins(0, 0, 0, 0);
  GBFilt = new QGroupBox(pnFilter);
  auto* filt = new QVBoxLayout(GBFilt);
  FltDesc = NewTwoColumnList(GBFilt);
  filt->addWidget(FltDesc);
  auto* reduction = new QHBoxLayout;
  LBR = new QLabel(GBFilt);
  REReduk = new TQuarloSpinEdit(GBFilt);
  REReduk->setObjectName(QStringLiteral("REReduk"));
  REReduk->SetSpinValueType(vtInteger);
  REReduk->SetIncrement(1);
  // Zero may be entered; PrepareImportFilter then works with a UsedReduction of 1.
  REReduk->SetMinValue(0);
  REReduk->SetMaxValue(MaxReduction);
  REReduk->setMaxLength(3);
  REReduk->setFixedWidth(70);
  REReduk->SetIntValue(1);
  reduction->addWidget(LBR);
  reduction->addWidget(REReduk);
  reduction->addStretch();
  filt->addLayout(reduction);
  filterLayout->addWidget(GBFilt);
  top->addWidget(pnFilter, 1);

  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  ButtonOK->setDefault(true);

  // Only created here. InitMethodForm places these three controls in the layout, below the link
  // field list that it creates first.
  BtCheckObjectLink = new QPushButton(gbUpdate);
  RBOverwriteExisting = new QRadioButton(gbUpdate);
  RBKeepExisting = new QRadioButton(gbUpdate);
  // The two radio buttons share a parent and so exclude each other. Overwriting is the preset.
  RBOverwriteExisting->setChecked(true);

  QuarloConnect(BTFiles, &QPushButton::clicked, this, [this] { BTFilesClick(); });
  QuarloConnect(BTDir, &QPushButton::clicked, this, [this] { BTDirClick(); });
  QuarloConnect(DescView, &QTreeWidget::currentItemChanged, this, [this] { DescViewSelectItem(); });
  QuarloConnect(FltDesc, &QTreeWidget::currentItemChanged, this, [this] { FltDescSelectItem(); });
  QuarloConnect(BtCheckObjectLink, &QPushButton::clicked, this, [this] { BtCheckObjectLinkClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  // Closes with 2, which differs from both QDialog::Rejected (0) and QDialog::Accepted (1).
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(500, 560);
}

TMethImportSon2Loc::~TMethImportSon2Loc() = default;

void TMethImportSon2Loc::InitLanguageCaptions() {
  setWindowTitle(ResStr(MsgCaption));
  TracingCaption->setText(ResStr(2587));
  LBHelp->setText(ResStr(2588));
  GBWhat->setTitle(ResStr(2452));
  BTFiles->setText(ResStr(2189));
  BTDir->setText(ResStr(2190));
  LBAuswahl->setText(ResStr(2453) + u':');
  LBSelected->setText(ResStr(MsgNotSelected));
  GBInTo->setTitle(ResStr(2589));
  GBFilt->setTitle(ResStr(2581));
  gbUpdate->setTitle(ResStr(4140));
  BtCheckObjectLink->setText(ResStr(4045));
  RBOverwriteExisting->setText(ResStr(4046));
  RBKeepExisting->setText(ResStr(4072));
  LBR->setText(ResStr(2245));
  ButtonOK->setText(ResStr(1688));
  ButtonCancel->setText(ResStr(1659));
  ButtonHelp->setText(ResStr(2684));
  // The texts above are those for new objects, so in update mode the title, caption and help line
  // have to be replaced again.
  if (ImportDataSeqType == ImportDataSeq_UpdateObjects) SetupImportTypeLayout();
}

void TMethImportSon2Loc::InitMethodForm() {
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage));
  FList.clear();
  CurrentQuery = nullptr;
  Choose = 0;
  ImpDesc.clear();
  ImpFilt.clear();
  UpdateControlStates();
  // Until a filter is picked every file name is accepted; ApplyImportFilter adjusts both values
  // later.
  FFilter = ResStr(MsgAsciiFilter);
  FileMask = QStringLiteral("*.*");
  ObjectLinkFieldName.clear();
  // Built on the first call only. A second pass would add another list and another button row to
  // the group box.
  if (!ObjectLinkVarList) {
    ObjectLinkVarList = new TQuarloCxTreeList(gbUpdate);
    ObjectLinkVarList->setObjectName(QStringLiteral("ObjectLinkVarList"));
    ObjectLinkVarList->AlignMargins(gbUpdate, 8, 6, 8, 8);
    ObjectLinkVarList->PrepareAsDescriptorList(6301, 6947);
    ObjectLinkVarList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cast is unchecked and the constructor gives gbUpdate no layout, so this line relies on
    // the list set-up above having provided a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(gbUpdate->layout());
    auto* row = new QHBoxLayout;
    row->addWidget(BtCheckObjectLink);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(RBOverwriteExisting);
    layout->addWidget(RBKeepExisting);
    QuarloConnect(ObjectLinkVarList, &QTreeWidget::itemSelectionChanged, this, [this] { ObjectLinkVarListSelectionChanged(); });
  }
}

void TMethImportSon2Loc::DoneMethodForm() { FList.clear(); }

void TMethImportSon2Loc::FillTypeList() {
  // Keeps DescViewSelectItem from running while the list is rebuilt; ImpDesc must survive for the
  // reselection at the end.
  DescView->blockSignals(true);
  DescView->clear();
  if (TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions())
    if (TGClass_ObjectTypes* types = defs->GetObjectTypes())
      for (int i = 0; i < types->Count(); ++i) {
        auto* t = dynamic_cast<TGClass_ObjectType*>(types->At(i));
        // Types that do not allow creating objects are left out, since the chosen type is used for
        // new ones.
        if (!t || !t->GetCanCreate()) continue;
        QString name = defs->ObjectTypeDisplayNameUILocalized(t->Descriptor());
        // A type without a localized name is listed under its descriptor, so its row is not blank.
        if (name.isEmpty()) name = t->Descriptor();
        new QTreeWidgetItem(DescView, {name, t->Descriptor()});
      }
  DescView->sortItems(0, Qt::AscendingOrder);
  DescView->blockSignals(false);
  // Runs with signals on again, so the handler takes over the restored type and refreshes the
  // buttons.
  if (!ImpDesc.isEmpty()) Select(DescView, ImpDesc);
}

void TMethImportSon2Loc::FillLinkFields() {
  ObjectLinkVarList->blockSignals(true);
  ObjectLinkVarList->clear();
  // Field names already listed. A field found in several types appears once, whatever its case,
  // with the long name from the first type that has it.
  QStringList seen;
  if (TGClass_ObjectTypeDefinitions* defs = CurrentDatabase ? CurrentDatabase->ObjectTypeDefinitions() : nullptr)
    if (TGClass_ObjectTypes* types = defs->GetObjectTypes())
      for (int i = 0; i < types->Count(); ++i) {
        auto* t = dynamic_cast<TGClass_ObjectType*>(types->At(i));
        if (!t) continue;
        QStringList fields;
        // Delivers lines of the form "Long name[FIELD]", which the two helpers split into the
        // columns below.
        defs->GetFieldNamesExt(t->Descriptor(), TabSetOf({1}), fields, LtoBit(lbtvo_TextFieldsOnly), 2);
        for (const QString& f : fields) {
          const QString field = FieldOfLine(f);
          if (seen.contains(field, Qt::CaseInsensitive)) continue;
          seen << field;
          QTreeWidgetItem* item = ObjectLinkVarList->AddItem();
          item->setText(0, LongOfLine(f));
          item->setText(1, field);
        }
      }
  ObjectLinkVarList->sortItems(0, Qt::AscendingOrder);
  ObjectLinkVarList->blockSignals(false);
  if (!ObjectLinkFieldName.isEmpty()) SelectLinkField(ObjectLinkFieldName);
}

void TMethImportSon2Loc::SetupFilters() {
  FltDesc->blockSignals(true);
  FltDesc->clear();
  if (TGClass_DataSeqImportFilters* filters = DataSeqImportFilterDefinitions())
    for (TG_Object* o : filters->Items()) {
      auto* f = QuarloDynCast<TGClass_DataSeqImportFilter>(o->AsQuarlo());
      // Free filters are not offered, nor are entries that are not import filters.
      if (!f || f->IsFreeFilter()) continue;
      new QTreeWidgetItem(FltDesc, {f->DisplayName() + QStringLiteral(" [") + f->Descriptor() + u']', f->Descriptor()});
    }
  FltDesc->sortItems(0, Qt::AscendingOrder);
  FltDesc->blockSignals(false);
  // Restoring the filter runs FltDescSelectItem, which resets the reduction to the filter's own
  // and, for a folder choice, reads the folder again.
  if (!ImpFilt.isEmpty()) Select(FltDesc, ImpFilt);
}

bool TMethImportSon2Loc::LoadQOMClass(void* Node) {
  // The static cast trusts the caller to pass a TG_Quarlo; null and foreign node types are then
  // refused by the checks that follow.
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(Node));
  if (!node) return false;
  TGClass_Database* db = node->GetDatabase();
  if (!db) return false;
  if (auto* query = QuarloDynCast<TQOMDB_ObjectQuery>(node)) {
    CurrentDatabase = db;
    CurrentQuery = query;
    ImportDataSeqType = ImportDataSeq_UpdateObjects;
    FillLinkFields();
  } else if (QuarloDynCast<TQOMDB_Objects>(node) || QuarloDynCast<TQOMDB_Database>(node)) {
    CurrentDatabase = db;
    CurrentQuery = nullptr;
    ImportDataSeqType = ImportDataSeq_NewObjects;
    FillTypeList();
  } else {
    // Reached before a member has been changed, so an unsuitable node leaves the form as it was.
    return false;
  }
  CurrentNode = node;
  // Needs ImportDataSeqType from the branch above, as does the final UpdateControlStates, which
  // applies different conditions in each mode.
  SetupImportTypeLayout();
  SetupFilters();
  UpdateControlStates();
  return true;
}

void TMethImportSon2Loc::SetHelpCtrlClassMode(bool ANewObjects) {
  // The help's mode 2 pictures the update of data sequences.
  if (property("HelpCtrlClassMode").toInt() == 2) ANewObjects = false;
  SetupFilters();
  ImportDataSeqType = ANewObjects ? ImportDataSeq_NewObjects : ImportDataSeq_UpdateObjects;
  SetupImportTypeLayout();
  if (ANewObjects) FillTypeList();
  // Written last, because the reselections above can run UpdateControlStates, which would replace
  // this sample path.
  LBSelected->setText(QStringLiteral("C:\\ASCIIDATA\\"));
}

void TMethImportSon2Loc::SetupImportTypeLayout() {
  const bool update = ImportDataSeqType == ImportDataSeq_UpdateObjects;
  if (update) {
    setWindowTitle(ResStr(MsgUpdateCaption));
    TracingCaption->setText(ResStr(MsgUpdateCaption));
    LBHelp->setText(ResStr(4073) + u' ' + ResStr(4074) + u' ' + ResStr(4075));
  } else {
    setWindowTitle(ResStr(MsgCaption));
    TracingCaption->setText(ResStr(2587));
    LBHelp->setText(ResStr(2588));
  }
  pnUpdateObjects->setVisible(update);
  pnNewObjects->setVisible(!update);
}

void TMethImportSon2Loc::ApplyImportFilter() {
  TGClass_DataSeqImportFilters* filters = DataSeqImportFilterDefinitions();
  TGClass_DataSeqImportFilter* filter = filters ? filters->FilterByDescriptor(ImpFilt) : nullptr;
  // An unknown or empty descriptor leaves the file mask and the reduction unchanged.
  if (!filter) return;
  if (SameText(ImpFilt, kRost)) {
    FFilter = ResStr(MsgPIDFilter);
    FileMask = QStringLiteral("*.PID");
  } else {
    FFilter = ResStr(MsgAsciiFilter);
    FileMask = QStringLiteral("*.*");
  }
  // Replaces whatever number was typed before. Filters with a reduction of 0 or less show 1.
  REReduk->SetIntValue(filter->Reduction() < 1 ? 1 : filter->Reduction());
}

void TMethImportSon2Loc::UpdateControlStates() {
  // Choose is 1 for single files, 2 for a folder and 0 for none. The dots after the first file
  // appear even if it is the only one.
  switch (Choose) {
    case 1:
      LBSelected->setText(QDir::toNativeSeparators(FList.value(0)) + QStringLiteral("  ..."));
      break;
    case 2:
      LBSelected->setText(QDir::toNativeSeparators(AnDir));
      break;
    default:
      LBSelected->setText(ResStr(MsgNotSelected));
  }
  if (ImportDataSeqType == ImportDataSeq_UpdateObjects) {
    ButtonOK->setEnabled(Choose != 0 && !ObjectLinkFieldName.isEmpty() && !ImpFilt.isEmpty());
    // The link check reads files and compares the link field but takes no import filter, so
    // ImpFilt is not required here as it is for the OK button.
    BtCheckObjectLink->setEnabled(Choose != 0 && !ObjectLinkFieldName.isEmpty());
  } else {
    ButtonOK->setEnabled(Choose != 0 && !ImpDesc.isEmpty() && !ImpFilt.isEmpty());
    BtCheckObjectLink->setEnabled(false);
  }
}

void TMethImportSon2Loc::BTFilesClick() {
  QStringList files;
  bool ok = false;
  if (DataSeqChooseFilesHook()) {
    ok = DataSeqChooseFilesHook()(FFilter, files);
  } else {
    const qsizetype bar = FFilter.indexOf(u'|');
    const QString patterns = bar < 0 ? FFilter : FFilter.mid(bar + 1);
    // Rewrites "Text|*.a;*.b" as "Text (*.a *.b)", the form Qt's dialog expects.
    const QString nameFilter = (bar < 0 ? QString() : FFilter.left(bar)) + QStringLiteral(" (") +
                               QString(patterns).replace(u';', u' ') + u')';
    files = QFileDialog::getOpenFileNames(this, windowTitle(), AnDir, nameFilter);
    ok = !files.isEmpty();
  }
  // A cancelled dialog keeps the earlier files. A confirmed one replaces them, and if none of the
  // names is an existing file the choice becomes empty.
  if (ok) {
    QStringList existing;
    for (const QString& f : files)
      if (QFileInfo(f).isFile()) existing << f;
    FList = existing;
    Choose = FList.isEmpty() ? 0 : 1;
  }
  UpdateControlStates();
}

void TMethImportSon2Loc::BTDirClick() {
  QString folder = AnDir;
  if (SelectFolderDialogDefault(ResStr(1658), folder, QStringLiteral("ImportDataSequences"))) {
    AnDir = PathWithDelimiter(folder);
    NewDir();
  }
  UpdateControlStates();
}

// Reads AnDir with the current FileMask. Called for a newly chosen folder and again when the
// filter changes, since the mask may then differ.
void TMethImportSon2Loc::NewDir() {
  TStringList found;
  FindFiles(AnDir, FileMask, found, false);
  FList.clear();
  for (int i = 0; i < found.Count(); ++i) FList << found.Strings(i);
  Choose = FList.isEmpty() ? 0 : 2;
}

void TMethImportSon2Loc::DescViewSelectItem() {
  if (QTreeWidgetItem* item = DescView->currentItem()) ImpDesc = item->text(1);
  UpdateControlStates();
}

void TMethImportSon2Loc::FltDescSelectItem() {
  if (QTreeWidgetItem* item = FltDesc->currentItem()) ImpFilt = item->text(1);
  ApplyImportFilter();
  // Must follow ApplyImportFilter, which sets the mask: changing to ROSTSOND cuts a folder's list
  // down to its *.PID files. Files picked singly are not filtered again.
  if (Choose == 2) NewDir();
  UpdateControlStates();
}

void TMethImportSon2Loc::ObjectLinkVarListSelectionChanged() {
  // An empty descriptor disables both the OK and the check button in update mode.
  ObjectLinkFieldName = ObjectLinkVarList->SelectedDescriptor();
  UpdateControlStates();
}

void TMethImportSon2Loc::ButtonOKClick() {
  try {
    if (ImportDataSeqType == ImportDataSeq_UpdateObjects)
      UpdateObjects(false);
    else
      ImportNewObjects();
  } catch (const std::exception& e) {
    // After an error the chosen files remain, because both import methods clear them only as their
    // last steps.
    ShowImportError(e);
  }
  UpdateControlStates();
}

void TMethImportSon2Loc::BtCheckObjectLinkClick() {
  try {
    // True asks for the check alone: no filter is prepared and the result is shown as a protocol.
    UpdateObjects(true);
  } catch (const std::exception& e) {
    ShowImportError(e);
  }
  UpdateControlStates();
}

// Returns the filter ready for a run, or null if it is unknown or the base line dialog was
// cancelled; both callers then stop without a message. The object belongs to the filter
// definitions and is shared, so the run's settings are written anew each time.
TGClass_DataSeqImportFilter* TMethImportSon2Loc::PrepareImportFilter() {
  TGClass_DataSeqImportFilters* filters = DataSeqImportFilterDefinitions();
  TGClass_DataSeqImportFilter* filter = filters ? filters->FilterByDescriptor(ImpFilt) : nullptr;
  if (!filter) return nullptr;
  if (SameText(filter->Descriptor(), kRost)) {
    // Starts from 0.5 on every run, so a value entered earlier is not carried over.
    filter->RostBaseLine = 0.5;
    const QPoint centre = mapToGlobal(rect().center());
    if (!ExecuteRostBaseLineDialog(filter->RostBaseLine, centre)) return nullptr;
  }
  // The clamp comes before the narrowing cast: 300 becomes 250 and -5 becomes 0, both within
  // qint16.
  filter->SetReduction(qint16(qBound(0, REReduk->IntValue(), MaxReduction)));
  // The factor for this run is never below 1, even if 0 was entered.
  filter->UsedReduction = filter->Reduction() < 1 ? 1 : filter->Reduction();
  return filter;
}

void TMethImportSon2Loc::ImportNewObjects() {
  TGClass_DataSeqImportFilter* filter = PrepareImportFilter();
  if (!filter || !CurrentDatabase || !CurrentNode) return;
  TGClass_DatabaseProject* project = CurrentNode->GetProjekt();
  // Date and time in the name tell the groups of separate imports apart.
  const QString name = ResStr(1597) + u' ' +
                       FormatDateTime(FormatSettings().ShortDateFormat + u' ' + FormatSettings().LongTimeFormat, Now());
  TQuarloPtr<TGClass_GQQuery> group = TGClass_GQQuery::CreateRoot();
  group->SetQueryResultType(gqqrt_loc);
  group->SetQueryExecuteType(gqqet_group);
  group->SetQueryName(name);
  TGClass_QueryMethod_ImportDataSequences engine;
  // If this throws, everything below is skipped: no group is added to the node and the file choice
  // stays. A node without a project passes an empty project ID.
  engine.ExecuteImportNewObjects(*CurrentDatabase, group.get(), FList,
                                 project ? project->GetDatabaseProject_ProjectID() : QString(), ImpDesc, *filter);
  // The group joins the node's stored queries once the import is through; the project's
  // folders then show the new objects' type.
  LastGroupNode = CurrentNode->AddObjectsQuery(group.get());
  if (TQOMDB_Project* projectNode = CurrentNode->GetProjektKnoten()) projectNode->CheckForNewLTP(ImpDesc);
  ShowMessageRes(MsgImported, MsgCaption, mtInformation);
  // Type and filter stay selected; just the files have to be chosen anew for the next import.
  Choose = 0;
  FList.clear();
  UpdateControlStates();
}

void TMethImportSon2Loc::UpdateObjects(bool ACheckOnly) {
  TGClass_GQQuery* query = CurrentQuery ? CurrentQuery->ExecutedObjectQueryNeeded() : nullptr;
  // Tested after the query has been fetched, so a cancel requested during that call ends the
  // update before any file is touched.
  if (!query || ActionCancelRequested) return;
  // Stays null for a check, and the engine is given that null pointer in place of a filter.
  TGClass_DataSeqImportFilter* filter = nullptr;
  if (!ACheckOnly) {
    filter = PrepareImportFilter();
    if (!filter) return;
    // Set on every update, because the shared filter object would otherwise keep the mode of an
    // earlier run.
    filter->ImportDataSeqMode = RBKeepExisting->isChecked() ? idsqm_KeepExisting : idsqm_OverwriteExisting;
  }
  QStringList protocol;
  TGClass_QueryMethod_ImportDataSequences engine;
  // CurrentDatabase is dereferenced without a test; LoadQOMClass sets it together with
  // CurrentQuery, which was checked above.
  engine.ExecuteUpdateObjects(*CurrentDatabase, *query, FList, filter, protocol, ObjectLinkFieldName);
  if (ACheckOnly) {
    QString label = ResStr(MsgProtocol);
    // Adds the colon only where the resource text lacks one, so it is never doubled.
    if (!label.endsWith(u':')) label += u':';
    ShowProtocolDialog(protocol, ResStr(MsgProtocol), label);
    // Leaves before the reset below, so the files just checked can be imported next with the OK
    // button.
    return;
  }
  ShowMessageRes(MsgImported, MsgUpdateCaption, mtInformation);
  FList.clear();
  Choose = 0;
  UpdateControlStates();
}

QStringList TMethImportSon2Loc::ListedTypes() const {
  QStringList out;
  for (int i = 0; i < DescView->Count(); ++i) out << DescView->Item(i)->text(1);
  return out;
}

// Returns the display text with the descriptor in brackets, unlike ListedTypes and
// ListedLinkFields, which return the bare keys of column 1.
QStringList TMethImportSon2Loc::ListedFilters() const {
  QStringList out;
  for (int i = 0; i < FltDesc->Count(); ++i) out << FltDesc->Item(i)->text(0);
  return out;
}

QStringList TMethImportSon2Loc::ListedLinkFields() const {
  QStringList out;
  for (int i = 0; i < ObjectLinkVarList->topLevelItemCount(); ++i) out << ObjectLinkVarList->topLevelItem(i)->text(1);
  return out;
}

// Ignores case, and the handler then stores the listed spelling. ADescriptor may refer to ImpDesc
// or ImpFilt itself, which setCurrentItem changes through that handler, so it must not be read
// after the match.
bool TMethImportSon2Loc::Select(TQuarloListView* AView, const QString& ADescriptor) {
  for (int i = 0; i < AView->Count(); ++i)
    if (AView->Item(i)->text(1).compare(ADescriptor, Qt::CaseInsensitive) == 0) {
      AView->setCurrentItem(AView->Item(i));
      AView->Item(i)->setSelected(true);
      return true;
    }
  return false;
}

// Compares with case, unlike Select. The list reports itemSelectionChanged, so the selection
// itself is changed here and not just the current item.
bool TMethImportSon2Loc::SelectLinkField(const QString& AField) {
  for (int i = 0; i < ObjectLinkVarList->topLevelItemCount(); ++i)
    if (ObjectLinkVarList->topLevelItem(i)->text(1) == AField) {
      // Drops any other selected row first. This can run the handler and empty
      // ObjectLinkFieldName, which AField may refer to; the comparison is finished by then.
      ObjectLinkVarList->clearSelection();
      ObjectLinkVarList->topLevelItem(i)->setSelected(true);
      return true;
    }
  return false;
}
