/*
 * Copies projects from one database into another or within the same one, with one form for a
 * single project and another that runs through a database's project nodes. Both hand the writing
 * to CopyProjectAtomically, which creates the project in the target, copies the objects and either
 * commits or takes everything back. LoadQOMClass must have accepted a node before OK has any
 * effect, and the single-project form also reads object types and layer versions when it is first
 * shown. The OK handlers check rights, details that would be lost and colliding identifiers before
 * the first project is written. Creating or removing a project renews the project manager's items,
 * so the navigation nodes are relinked afterwards, on success and on failure.
 */
#include "methods/Meth_ProjectCopy.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "exchange/conversion/TG_DataTypeDiffsCheck.h"
#include "methods/Meth_ProjectCreate.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/TG_ValueLists.h"
#include "objectdata/Quarlo.JoinedTransaction.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/QuarloProjectManagerTools.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ProjectParams.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloModalRun.h"

namespace {
// The measurement data types and parameters the copied object types use in the source,
// compared with the target's (the data-type differences dialog): false stops the copy;
// going on, the copy takes the options as the user left them there.
bool DataTypesAgree(TGClass_Database& ASource, TGClass_Database& ATarget, const QStringList& ATypes,
                    TProjectAddObjectOptions& AOptions) {
  return CheckTargetDataTypeDiffs(ASource, ATarget, ATypes, AOptions);
}

// The project nodes point at the project manager's items, which it renews when a project
// is made or removed.
void RelinkProjectNodes(TQOMDB_Database* ANode) {
  if (!ANode || !ANode->Database()) return;
  TQuarloProjectManager* manager = ANode->Database()->ProjectManager();
  // Items are found again by the project's GUID, not by position. Without a manager or project
  // parameters the node gets a null item, so it doesn't keep a pointer to an item that has been
  // replaced.
  for (TQOMDB_Project* p : ANode->ProjectNodes())
    p->SetItem(manager && p->ProjectParams() ? manager->FindProjectItem(p->ProjectParams()->PrjGUID()) : nullptr);
}

// Gives the list the Qt interface that the forms rely on later, such as contains, sort and
// removeDuplicates; the order of the entries is kept.
QStringList ToList(const TStringList& AList) {
  QStringList out;
  for (int i = 0; i < AList.Count(); ++i) out << AList.Strings(i);
  return out;
}

// The source runs the extended project manager, the target holds projects but its project
// manager has no extended details: the copies would lose theirs.
bool ExtendedDetailsWouldBeLost(const TGClass_Database& ASource, const TGClass_Database& ATarget) {
  // All three conditions must hold. An extended source copied into an empty target passes, as
  // there are no projects there yet; the same source copied into a target with projects and the
  // standard manager is refused.
  return ASource.HasBRASKEProjectManager() && !ATarget.INFO_IsEmptyDatabase() && !ATarget.HasBRASKEProjectManager();
}

// The order of calls is the order of the buttons from left to right. The button belongs to AParent
// and has no caption yet; the caller sets it.
QPushButton* Button(QWidget* AParent, QHBoxLayout* ALayout) {
  auto* b = new QPushButton(AParent);
  ALayout->addWidget(b);
  return b;
}
}  // namespace

// --- the collisions

TDlgShowCopyDiffs::TDlgShowCopyDiffs(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  // There is one button because the dialog just informs: the copy has already been refused when it
  // appears, and there is nothing to choose.
  setObjectName(QStringLiteral("TDlgShowCopyDiffs"));
  auto* top = new QVBoxLayout(this);
  lbl_Hint = new QLabel(ResStr(8770), this);
  lbl_Hint->setWordWrap(true);
  top->addWidget(lbl_Hint);
  OTList = new QTreeWidget(this);
  OTList->setColumnCount(2);
  OTList->setHeaderLabels({ResStr(3564), ResStr(4139)});
  OTList->setRootIsDecorated(false);
  OTList->header()->setSectionResizeMode(QHeaderView::Stretch);
  top->addWidget(OTList, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = Button(this, buttons);
  ButtonOK->setText(ResStr(1651));
  top->addLayout(buttons);
  setWindowTitle(ResStr(8771));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { accept(); });
  resize(420, 320);
}

// Each collision becomes a row with the source's name on the left and the target's on the right.
// Clearing first lets a second call replace the rows, and null entries are skipped without leaving
// an empty row.
void TDlgShowCopyDiffs::FillTV(const TGClass_CopyGUIDsDiffs& ADiffs) {
  OTList->clear();
  for (int i = 0; i < ADiffs.Count(); ++i) {
    TGClass_CopyGUIDsDiff* d = ADiffs.Diff(i);
    if (!d) continue;
    auto* item = new QTreeWidgetItem(OTList, {d->SourceName(), d->DestName()});
    item->setIcon(0, QuarloPropertyImage(d->GetImageIndex()));
  }
}

void ShowCopyDiffsDialog(const TGClass_CopyGUIDsDiffs& ADiffs) {
  TDlgShowCopyDiffs dlg(QApplication::activeWindow());
  dlg.FillTV(ADiffs);
  RunQuarloModal(dlg);
}

// True means that collisions were found and have already been shown, so the caller just returns.
// The run over a whole database passes an empty AProjectID where the single copy passes its
// project's id.
bool CheckCopyGUIDs(TGClass_Database& ASource, TGClass_Database& ATarget, const QString& AProjectID) {
  TQuarloPtr<TGClass_CopyGUIDsDiffs> diffs = TGClass_CopyGUIDsDiffs::CreateRoot();
  ATarget.OBJECT_QuarloGUIDSOK(ASource, *diffs, AProjectID);
  if (diffs->Count() == 0) return false;
  ShowCopyDiffsDialog(*diffs);
  return true;
}

// AParams describes the new project and ASourceProjectID names the one read from; within one
// database the two ids differ, while the run over a whole database passes the same id for both. On
// failure the original exception reaches the caller after the cleanup, and the project items may
// have been renewed by then, so callers relink their nodes in either case.
void CopyProjectAtomically(TGClass_Database& ASource, TGClass_Database& ATarget, const QString& ASourceProjectID,
                           TGClass_ProjectParams& AParams, const QStringList& AObjectTypes,
                           const QStringList& ARemoveLayerVersions, TProjectAddObjectOptions AOptions,
                           bool AExtendDataTypes, bool AReplaceProjectDetails) {
  if (!ATarget.QXODatabase() || !ATarget.IsOpen())
    throw EQuarloError::CreateStr(
        QStringLiteral("The database ") + ATarget.DatabaseName() + QStringLiteral(" is not open."), EC_QXO_Error);
  // The new project and everything copied into it are one transaction of the destination
  // (inside the caller's when one is open), committed at the end, also after a cancel.
  TJoinedTransaction transaction(*ATarget.QXODatabase());
  // Tells the handler below how far the work got: while it is false there is no created project to
  // delete.
  bool created = false;
  try {
    ATarget.PROJECT_Create(AParams);
    created = true;
    // Must come before the objects are copied, so that the target's measurement types can take the
    // source's data when it arrives.
    if (AExtendDataTypes) ATarget.MEASUREMENTS_ExtendObjectsDataTypes(AObjectTypes, ASource, AOptions);
    auto access = TGClass_DBData_Object::CreateRoot();
    access->PROJECT_Copy(ASource, ATarget, ASourceProjectID, AParams.PrjID(), AObjectTypes, ARemoveLayerVersions,
                         AOptions);
    // Works on objects that are already in the target, hence after PROJECT_Copy and still inside
    // the transaction.
    if (AReplaceProjectDetails) access->OBJECT_ReplaceBRASKEGeneralData(ATarget, AParams);
    transaction.Commit();
  } catch (...) {
    // The copy is all or nothing. Rolled back, the rows are gone; the deletion after it
    // takes the project out of the lists in memory (and, where a step committed on its own
    // or the caller's transaction goes on, the rows that stayed).
    transaction.Rollback();
    // When PROJECT_Create itself failed, the rollback is all the cleanup needed and the error goes
    // straight on.
    if (!created) throw;
    // (A registration the rollback took away leaves the deletion nothing to delete: it says
    // so, and the lists are read anew all the same.)
    try {
      // A fresh access object is made because the one used for copying lived inside the try block.
      // Errors of the deletion are swallowed, otherwise they would replace the one that explains
      // the failed copy.
      auto access = TGClass_DBData_Object::CreateRoot();
      access->PROJECT_Delete(ATarget, AParams);
    } catch (...) {
    }
    try {
      // Reads the project list again whether or not the deletion worked. This replaces the
      // manager's items, so nodes that point at them have to be relinked by the caller.
      if (ATarget.ProjectManager()) ATarget.ProjectManager()->Initialize(ATarget.QXODatabase());
    } catch (...) {
    }
    // The inner handlers have ended by now, so this rethrows the error that stopped the copy and
    // not one raised during cleanup.
    throw;
  }
}

// --- one project

TMethProjectCopy::TMethProjectCopy(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  // Builds both faces of the form, GBDefault for the standard details and PNHide for the extended
  // ones; LoadQOMClass later shows one and hides the other. Captions are left to
  // InitLanguageCaptions, apart from the form rows and option nodes that get theirs here.
  setObjectName(QStringLiteral("TMethProjectCopy"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp, &TracingCaption));
  auto* dbRow = new QHBoxLayout;
  LBDB = new QLabel(this);
  DBCBox = new QComboBox(this);
  dbRow->addWidget(LBDB);
  dbRow->addWidget(DBCBox, 1);
  top->addLayout(dbRow);
  GBDefault = new QGroupBox(this);
  auto* form = new QFormLayout(GBDefault);
  EPrjName = new QLineEdit(GBDefault);
  EPrjName->setMaxLength(40);
  EPrjAlias = new QLineEdit(GBDefault);
  EPrjAlias->setMaxLength(40);
  EPrjAutor = new QLineEdit(GBDefault);
  EPrjAutor->setMaxLength(20);
  EPrjID = new QLineEdit(GBDefault);
  EPrjID->setMaxLength(6);
  CBUserPrjID = new QCheckBox(GBDefault);
  Label2 = new QLabel(GBDefault);
  form->addRow(ResStr(2046), EPrjName);
  form->addRow(WithColon(ResStr(2047)), EPrjAlias);
  form->addRow(WithColon(ResStr(2048)), EPrjAutor);
  form->addRow(Label2, EPrjID);
  form->addRow(QString(), CBUserPrjID);
  top->addWidget(GBDefault);
  PNHide = new QWidget(this);
  auto* hide = new QVBoxLayout(PNHide);
  hide->setContentsMargins(0, 0, 0, 0);
  GBBrask = new QGroupBox(PNHide);
  auto* ext = new QFormLayout(GBBrask);
  // The label and edit are passed as references to the member pointers, so the helper can create
  // the widgets and store them in the form's fields.
  auto edit = [&](QLabel*& ALabel, QLineEdit*& AEdit, int AMax) {
    ProjectDictionaryLists::AddTextRow(ext, GBBrask, ALabel, AEdit, AMax);
  };
  auto list = [&](QLabel*& ALabel, QComboBox*& ABox) { ProjectDictionaryLists::AddListRow(ext, GBBrask, ALabel, ABox); };
  edit(LBF_Name, EDF_Name, 40);
  edit(LBF_Report, EDF_Report, 30);
  edit(LBF_Autor, EDF_Autor, 30);
  edit(LBF_Title, EDF_Title, 80);
  list(LBF_GeoPos, EDF_GeoPos);
  list(LBF_BB_Client, EDF_BB_Client);
  edit(LBF_Client, EDF_Client, 80);
  list(LBF_BB_Contr, EDF_BB_Contr);
  list(LBF_BB_LTP, EDF_BB_LTP);
  hide->addWidget(GBBrask);
  top->addWidget(PNHide);
  GpBCopyOptions = new QGroupBox(this);
  auto* opts = new QVBoxLayout(GpBCopyOptions);
  opts->setContentsMargins(8, 7, 8, 7);
  FOptionsTreeList = new QTreeWidget(GpBCopyOptions);
  FOptionsTreeList->setColumnCount(2);
  FOptionsTreeList->setHeaderHidden(true);
  // The hidden second column carries the code of a layer version beside its readable text;
  // ButtonOKClick reads the code back from there.
  FOptionsTreeList->setColumnHidden(1, true);
  opts->addWidget(FOptionsTreeList);
  top->addWidget(GpBCopyOptions, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = Button(this, buttons);
  ButtonCancel = Button(this, buttons);
  ButtonHelp = Button(this, buttons);
  top->addLayout(buttons);
  BuildCopyOptionsTree();
  QuarloConnect(DBCBox, &QComboBox::activated, this, [this] { DBCBoxClick(); });
  // This signal also fires when code changes the selection, which is why FillCopyControls blocks
  // it while it fills and presets the list.
  QuarloConnect(EDF_BB_Client, &QComboBox::currentIndexChanged, this, [this] { EDF_BB_ClientChange(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  // The height includes the extended panel; LoadQOMClass takes the same amount off again when the
  // standard face is shown.
  resize(460, 480 + PNHide->sizeHint().height());
}

// Measurements and documents start checked, and UpdateCopyOptions unchecks documents if the source
// project has none. The versions node stays hidden until a source with layer versions is known.
void TMethProjectCopy::BuildCopyOptionsTree() {
  FOptionsTreeList->clear();
  auto node = [](QTreeWidgetItem* AParent, const QString& AText, qint32 AImage, bool AChecked) {
    auto* it = new QTreeWidgetItem(AParent, {AText});
    it->setIcon(0, QuarloPropertyImage(AImage));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
    return it;
  };
  FOptionNodeData = new QTreeWidgetItem(FOptionsTreeList, {ResStr(8725)});
  FOptionNodeData->setIcon(0, QuarloPropertyImage(230));
  FOptionNodeMES = node(FOptionNodeData, ResStr(2441), 122, true);
  FOptionNodeADC = node(FOptionNodeData, ResStr(2857), 157, true);
  FOptionNodeVersions = node(FOptionNodeData, ResStr(1158), 491, false);
  FOptionNodeVersions->setHidden(true);
  FOptionNodeData->setExpanded(true);
}

void TMethProjectCopy::InitLanguageCaptions() {
  setWindowTitle(ResStr(2358));
  TracingCaption->setText(ResStr(2359));
  LBHelp->setText(ResStr(1695));
  LBDB->setText(ResStr(2361) + u':');
  GBDefault->setTitle(ResStr(2044));
  GBBrask->setTitle(ResStr(2044));
  LBF_Name->setText(WithColon(ResStr(3361)));
  LBF_Report->setText(WithColon(ResStr(3362)));
  LBF_Autor->setText(WithColon(ResStr(2048)));
  LBF_Title->setText(WithColon(ResStr(7742)));
  LBF_GeoPos->setText(WithColon(ResStr(7744)));
  LBF_BB_Client->setText(WithColon(ResStr(7743)));
  // The free client text stands directly below the client list and shares that row's label, so its
  // own stays empty.
  LBF_Client->setText(QString());
  LBF_BB_Contr->setText(QStringLiteral("Contractor:"));
  LBF_BB_LTP->setText(QStringLiteral("LTP Standard:"));
  GpBCopyOptions->setTitle(ResStr(6611));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
  // The row for a project id of the user's own is hidden. As long as the box is unchecked,
  // ButtonOKClick takes a generated id.
  CBUserPrjID->setVisible(false);
  Label2->setVisible(false);
  EPrjID->setVisible(false);
}

void TMethProjectCopy::InitMethodForm() {
  MethodImage = 16;
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage));
  // Used here for the long texts of layer versions. Once DoneMethodForm has released it,
  // UpdateCopyOptions shows the bare codes instead.
  FQuarloObjectTransfer = TGClass_QuarloObjectTransfer::CreateRoot();
  QOMDB_Databases = nullptr;
  DestQOMDB_Database = nullptr;
  SourceDatabase = nullptr;
  // Lets the next show read the source's types and versions again; FormActivate clears the flag.
  FirstActivate = true;
}

void TMethProjectCopy::DoneMethodForm() { FQuarloObjectTransfer.reset(); }

// Climbs from the project node to its database node and on to the databases node. Every check
// comes before the first assignment, so a refused node leaves the form's state as it was.
bool TMethProjectCopy::LoadQOMClass(void* Node) {
  auto* prj = QuarloDynCast<TQOMDB_Project>(static_cast<TG_Quarlo*>(Node));
  if (!prj || !prj->ProjectParams()) return false;
  TQOMDB_Database* db = prj->GetDataBaseKnoten();
  auto* dbs = db ? QuarloDynCast<TQOMDB_Databases>(db->ParentKnoten()) : nullptr;
  if (!dbs || !db->Database()) return false;
  QOMDB_Databases = dbs;
  SourceProjectNode = prj;
  // Has to be set before the face is chosen, since Extended() asks this database.
  SourceDatabase = db->Database();
  ProjectParams = prj->ProjectParams();
  // The standard face leaves the extended one out, and the form is that much shorter.
  if (!Extended()) {
    // isVisibleTo answers for the panel even while the form itself isn't shown yet. Once the panel
    // is hidden it gives 0, so loading a second standard project doesn't shrink the form again:
    // with a hint of 200, 680 becomes 480 and then stays 480.
    const int h = PNHide->isVisibleTo(this) ? PNHide->sizeHint().height() : 0;
    PNHide->setVisible(false);
    GBDefault->setVisible(true);
    resize(width(), height() - h);
  } else {
    PNHide->setVisible(true);
    GBDefault->setVisible(false);
  }
  FillCopyControls();
  return true;
}

// The face depends on the source database alone, not on the chosen target, and is the standard one
// while no source is loaded.
bool TMethProjectCopy::Extended() const { return SourceDatabase && SourceDatabase->HasBRASKEProjectManager(); }

void TMethProjectCopy::FillCopyControls() {
  using namespace ProjectDictionaryLists;
  TQOMDB_Databases* dbs = QOMDB_Databases;
  DBCBox->clear();
  for (TQOMDB_Database* d : dbs->DatabaseNodes()) {
    if (!d->Database()) continue;
    // The caption is for the user; the database name stored as item data is what DBCBoxClick looks
    // the node up by.
    DBCBox->addItem(d->GetUserClassName(), d->Database()->DatabaseName());
    // The source's own database is preselected as the target, compared without regard to case.
    if (d->Database()->DatabaseName().compare(SourceDatabase->DatabaseName(), Qt::CaseInsensitive) == 0) {
      DBCBox->setCurrentIndex(DBCBox->count() - 1);
      // Set by hand because a selection made in code doesn't emit activated, the signal that runs
      // DBCBoxClick.
      DestQOMDB_Database = d;
    }
  }
  if (Extended()) {
    GeoPosDictionary = SourceDatabase->DICTIONARY_LoadDictionary(QStringLiteral("Q1GEOZON"), 0);
    // The RQZZ dictionaries are checked and loaded before the three lists below are filled from
    // them.
    SourceDatabase->DICTIONARY_CheckLoadRQZZDictionaries();
    EDF_GeoPos->clear();
    EDF_GeoPos->addItems(DefaultLongs(GeoPosDictionary));
    EDF_GeoPos->setCurrentIndex(-1);
    {
      // Without the blocker, filling the list would run EDF_BB_ClientChange and write the list's
      // current text into the client field.
      const QSignalBlocker block(EDF_BB_Client);
      FillDictionaryList("RQZZDICL", EDF_BB_Client, RQZZClientDic);
    }
    FillDictionaryList("RQZZDICO", EDF_BB_Contr, RQZZContractorDic);
    FillDictionaryList("RQZZLTP", EDF_BB_LTP, RQZZLTPDic);
    // The proposed name is the source's name with a resource text in front, so that the copy can
    // be told from the original.
    EDF_Name->setText(ResStr(2362) + u' ' + ProjectParams->PrjName());
    EDF_Autor->setText(ProjectParams->PrjAuthor());
    // The stored extended details are optional for the form: if reading one fails, the fields
    // after it keep what they had and the user can still fill them in.
    try {
      EDF_Report->setText(Entry(ProjectParams, 0));
      EDF_Title->setText(Entry(ProjectParams, 1));
      EDF_Client->setText(Entry(ProjectParams, 2));
      ShowLong(EDF_GeoPos, GeoPosDictionary, Entry(ProjectParams, 3));
      if (EDF_BB_Client->isEnabled()) {
        // Blocked again so that presetting the list doesn't overwrite the client text read from
        // the project just above.
        const QSignalBlocker block(EDF_BB_Client);
        ShowLong(EDF_BB_Client, RQZZClientDic, Entry(ProjectParams, 4));
      }
      if (EDF_BB_Contr->isEnabled()) ShowLong(EDF_BB_Contr, RQZZContractorDic, Entry(ProjectParams, 5));
      // Entry 6 is the seventh, so it is read only when the project holds more than six; with
      // exactly six entries the list stays as it was filled.
      const TGClass_StringList* e = ProjectParams->GetEnhancedProjectParams();
      if (EDF_BB_LTP->isEnabled() && e && e->Count() > 6) ShowLong(EDF_BB_LTP, RQZZLTPDic, Entry(ProjectParams, 6));
    } catch (const std::exception&) {
    }
  } else {
    EPrjName->setText(ResStr(2362) + u' ' + ProjectParams->PrjName());
    EPrjAlias->setText(ProjectParams->PrjAlias());
    EPrjAutor->setText(ProjectParams->PrjAuthor());
  }
}

// Takes the chosen client's text over into the free field, then has UpdateCopyOptions lock that
// field for as long as the list shows a client.
void TMethProjectCopy::EDF_BB_ClientChange() {
  EDF_Client->setText(EDF_BB_Client->currentText());
  UpdateCopyOptions();
}

void TMethProjectCopy::DBCBoxClick() {
  if (!QOMDB_Databases) return;
  // If no node is found under that name the target becomes null, and OK then returns without doing
  // anything.
  DestQOMDB_Database = QOMDB_Databases->FindDatabaseByName(DBCBox->currentData().toString());
}

// Qt sends this event on each show; FormActivate makes sure that the reading happens once per
// initialisation.
void TMethProjectCopy::showEvent(QShowEvent* Event) {
  TQuarloMethodForm::showEvent(Event);
  FormActivate();
}

void TMethProjectCopy::FormActivate() {
  // The flag is still set after this return, so a show before a project is loaded doesn't use up
  // the first activation.
  if (!FirstActivate || !SourceDatabase || !ProjectParams) return;
  FirstActivate = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    TStringList types;
    SourceDatabase->OBJECTTYPE_GetObjectTypes(types, ProjectParams->PrjID());
    SourceObjectTypes = ToList(types);
    VersionCodes.clear();
    // Layer versions are read just for projects that contain this object type; for others
    // VersionCodes stays empty and the versions node hidden.
    if (SourceObjectTypes.contains(QStringLiteral("ABDBSEP3"))) {
      TStringList versions;
      auto access = TGClass_DBData_Object::CreateRoot();
      access->OBJECT_ReadSEP3LayerVersions(*SourceDatabase, ProjectParams->PrjID(), -1, versions, QString());
      VersionCodes = ToList(versions);
      // The same version can be reported more than once: B, A, B becomes A, B, giving one check
      // box for each code.
      VersionCodes.sort();
      VersionCodes.removeDuplicates();
    }
    // The table check comes first, so a database without document tables isn't asked about the
    // project's documents.
    SourceObjectsHasDocuments =
        SourceDatabase->HasDocumentTables() && SourceDatabase->INFO_ProjektHasADC(ProjectParams->PrjID());
  } catch (...) {
    // Override cursors are stacked, and one that isn't restored would leave the wait cursor on for
    // the whole application.
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  UpdateCopyOptions();
}

void TMethProjectCopy::UpdateCopyOptions() {
  // The free client text can be edited only while no client is chosen in the list.
  EDF_Client->setEnabled(EDF_BB_Client->currentText().isEmpty());
  if (SourceObjectsHasDocuments) {
    FOptionNodeADC->setDisabled(false);
    FOptionNodeADC->setText(0, ResStr(2857) + QStringLiteral(" (") + ResStr(2970) + u')');
  } else {
    FOptionNodeADC->setDisabled(true);
    // Unchecked as well as disabled, because ButtonOKClick reads the check mark and not whether
    // the node is enabled.
    FOptionNodeADC->setCheckState(0, Qt::Unchecked);
    FOptionNodeADC->setText(0, ResStr(2857) + QStringLiteral(" (") + ResStr(2969) + u')');
  }
  // takeChildren hands over the ownership of the old entries, so they are deleted here; without
  // this step a second call would list every version twice.
  qDeleteAll(FOptionNodeVersions->takeChildren());
  for (const QString& code : VersionCodes) {
    // The version's long text, the code in the hidden column.
    const QString caption = FQuarloObjectTransfer ? FQuarloObjectTransfer->GetVersionLong(code) : code;
    auto* it = new QTreeWidgetItem(FOptionNodeVersions, {caption, code});
    it->setIcon(0, QuarloPropertyImage(23));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, Qt::Checked);
  }
  FOptionNodeVersions->setHidden(VersionCodes.isEmpty());
  if (!VersionCodes.isEmpty()) FOptionNodeVersions->setExpanded(true);
}

// Fills the form with sample values and needs no database or loaded project.
void TMethProjectCopy::SetHelpCtrlClassMode(bool) {
  PNHide->setVisible(false);
  DBCBox->clear();
  DBCBox->addItem(QStringLiteral("DB Quarlo-Database"));
  DBCBox->setCurrentIndex(0);
  EPrjID->setText(QStringLiteral("PRJ002"));
  EPrjName->setText(ResStr(2362) + u' ' + ResStr(2313));
  EPrjAutor->setText(QStringLiteral("A. Sample"));
}

// The checks run from cheap to costly and end before anything is written; each one that fails
// returns with the form still open, so the user can change the input.
void TMethProjectCopy::ButtonOKClick() {
  if (!SourceDatabase || !DestQOMDB_Database || !ProjectParams || !SourceProjectNode) return;
  // Taken before the node is expanded, since expanding may open the database and afterwards the
  // two cases couldn't be told apart. The reload of the measurement tables below depends on it.
  const bool targetWasOpen = DestQOMDB_Database->Database() && DestQOMDB_Database->Database()->IsOpen();
  DestQOMDB_Database->TreeViewUI_ExpandNode(false);
  // Fetched after expanding and checked again: if the database didn't open, the copy ends here
  // without a message.
  TGClass_Database* target = DestQOMDB_Database->Database();
  if (!target || !target->IsOpen()) return;
  const QString targetName = target->DatabaseName();
  // The rights of this moment: copying out of the source, creating in the target.
  if (!SourceDatabase->INFO_StateAllowCopyProject() || !target->INFO_AllowProjectCreate()) {
    ShowMessageResFmt(2623, {targetName}, 2358, mtInformation);
    return;
  }
  const bool copyDocs = FOptionNodeADC->checkState(0) == Qt::Checked;
  const bool copyMes = FOptionNodeMES->checkState(0) == Qt::Checked;
  // Asked when documents are wanted and exist but the target can't use them. The preset answer is
  // No, and Yes goes on with the copy.
  if (SourceObjectsHasDocuments && copyDocs && !target->DOCUMENTS_CanUse() &&
      AskMessage(ResStr(2971), ResStr(2968), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes)
    return;
  // Names are compared without regard to case, so "Geo" and "GEO" count as one database. The
  // result also decides on the collision check and on which GUID the copy gets.
  const bool sameDatabase = targetName.compare(SourceDatabase->DatabaseName(), Qt::CaseInsensitive) == 0;
  if (sameDatabase &&
      AskMessage(ResStr(2553), ResStr(2358), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes)
    return;
  const QString userID = EPrjID->text().trimmed();
  // An id typed by the user must differ from the source project's and from that of any project
  // node found under the databases node.
  if (!userID.isEmpty() &&
      (userID == ProjectParams->PrjID() || QOMDB_Databases->SearchProjektKnoten(userID) != nullptr)) {
    ShowMessageResFmt(1986, {userID}, 2358, mtInformation);
    return;
  }
  if (ExtendedDetailsWouldBeLost(*SourceDatabase, *target)) {
    ShowMessageRes(3294, 2313, mtError);
    return;
  }
  // Both are kept as separate strings because sourceID is still read after the new project is
  // created, when the items behind ProjectParams may have been renewed.
  const QString sourceID = ProjectParams->PrjID();
  const QString sourceGUID = ProjectParams->PrjGUID();
  // Collisions of global identifiers refuse the copy before anything is written.
  if (!sameDatabase && CheckCopyGUIDs(*SourceDatabase, *target, sourceID)) return;
  // The details of the copy; on the extended face the objects may take them over.
  QString name = EPrjName->text(), author = EPrjAutor->text(), alias = EPrjAlias->text();
  // These stay empty on the standard face, which has no fields for them.
  QString geoPos, client, contractor, ltp;
  bool replaceObjectData = false;
  if (Extended()) {
    using namespace ProjectDictionaryLists;
    // The lists show long texts, but the project stores codes, so the selection is translated back
    // through its dictionary. A disabled list leaves its value empty.
    if (GeoPosDictionary && EDF_GeoPos->isEnabled()) geoPos = CodeOf(GeoPosDictionary, EDF_GeoPos->currentText());
    if (EDF_BB_Client->isEnabled()) client = CodeOf(RQZZClientDic, EDF_BB_Client->currentText());
    if (EDF_BB_Contr->isEnabled()) contractor = CodeOf(RQZZContractorDic, EDF_BB_Contr->currentText());
    if (EDF_BB_LTP->isEnabled()) ltp = CodeOf(RQZZLTPDic, EDF_BB_LTP->currentText());
    name = EDF_Name->text();
    author = EDF_Autor->text();
    // The extended face has no alias field, so nothing left in the hidden standard one is carried
    // over.
    alias.clear();
    // Yes writes the new project details into the copied objects too; any other answer leaves the
    // objects' own data as copied.
    replaceObjectData =
        AskMessage(ResStr(3359), ResStr(2358), MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) == mrYes;
  }
  // Gathers what is to be left out, not what is kept: with versions A, B and C and B unchecked,
  // the list is just B. Without version entries it is empty and nothing is removed.
  QStringList removeVersions;
  for (int i = 0; i < FOptionNodeVersions->childCount(); ++i)
    if (FOptionNodeVersions->child(i)->checkState(0) != Qt::Checked) removeVersions << FOptionNodeVersions->child(i)->text(1);
  AddObjectOptions = 0;
  if (copyMes) {
    AddObjectOptions = kCopyMeasurementOptions;
    // A target opened before holds its measurement tables as read then: read them again.
    if (targetWasOpen && !target->INFO_IsEmptyDatabase()) target->MEASUREMENTS_LoadSystemData();
    // May change AddObjectOptions, so the measurement options are set before it and the document
    // option is added after it.
    if (!DataTypesAgree(*SourceDatabase, *target, SourceObjectTypes, AddObjectOptions)) return;
  }
  if (copyDocs && SourceObjectsHasDocuments) AddObjectOptions |= kCopyDocumentsOption;
  auto params = TGClass_ProjectParams::CreateRoot();
  QString error;
  // The user's id counts only when the box is checked and the field isn't blank.
  const QString id = CBUserPrjID->isChecked() && !userID.isEmpty() ? userID : SourceDatabase->PRJMAN_GeneratePrjID();
  const bool extended = Extended();
  // Fills params from the entered details; on failure it supplies the text to show, and no project
  // has been created yet.
  if (!target->PRJMAN_PrepareProjectParams(*params, id, name, author, alias, extended ? EDF_Report->text() : QString(),
                                           extended ? EDF_Title->text() : QString(),
                                           extended ? EDF_Client->text() : QString(), geoPos, client, contractor, ltp,
                                           error)) {
    ShowMessageText(error, ResStr(2006), mtWarning);
    return;
  }
  // Into another database the project keeps its global identifier; within one it gets the
  // new one.
  if (!sameDatabase) params->SetPrjGUID(sourceGUID);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The node must not be used once the copy starts, because creating the project renews the items
  // behind it. The guard at the top also makes a further OK return at once until a project is
  // loaded again.
  SourceProjectNode = nullptr;
  try {
    CopyProjectAtomically(*SourceDatabase, *target, sourceID, *params, SourceObjectTypes, removeVersions,
                          AddObjectOptions, copyMes, replaceObjectData);
  } catch (...) {
    // A failed copy may have renewed the target's project items as well, so the nodes are relinked
    // before the error goes on.
    QApplication::restoreOverrideCursor();
    RelinkProjectNodes(DestQOMDB_Database);
    throw;
  }
  QApplication::restoreOverrideCursor();
  // Set only after a successful copy, so that it names a project that exists in the target.
  CopiedPrjID = params->PrjID();
  // The existing nodes get their renewed items first, then the new project's node is added beside
  // them.
  RelinkProjectNodes(DestQOMDB_Database);
  DestQOMDB_Database->AddProjektNode(params.get());
  accept();
}

// --- every project

TMethProjectCopyAll::TMethProjectCopyAll(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethProjectCopyAll"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp1, &TracingCaption));
  for (QLabel** l : {&LBHelp2, &LBHelp3, &LBDB}) {
    *l = new QLabel(this);
    (*l)->setWordWrap(true);
    top->addWidget(*l);
  }
  DBListView = new TQuarloListView(this);
  DBListView->setHeaderHidden(true);
  DBListView->setColumnCount(1);
  DBListView->setSelectionMode(QAbstractItemView::SingleSelection);
  top->addWidget(DBListView, 1);
  GpBCopyOptions = new QGroupBox(this);
  auto* opts = new QVBoxLayout(GpBCopyOptions);
  CBxLOC = new QCheckBox(GpBCopyOptions);
  CBxMES = new QCheckBox(GpBCopyOptions);
  CBxADC = new QCheckBox(GpBCopyOptions);
  // Shown as a fixed part of the copy: checked and locked, and not read on OK.
  CBxLOC->setChecked(true);
  CBxLOC->setEnabled(false);
  CBxMES->setChecked(true);
  CBxADC->setChecked(true);
  opts->addWidget(CBxLOC);
  opts->addWidget(CBxMES);
  opts->addWidget(CBxADC);
  top->addWidget(GpBCopyOptions);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = Button(this, buttons);
  ButtonCancel = Button(this, buttons);
  ButtonHelp = Button(this, buttons);
  top->addLayout(buttons);
  // Follows the current row, so moving through the list with the keyboard updates the target just
  // as a click does.
  QuarloConnect(DBListView, &QTreeWidget::currentItemChanged, this, [this] { DBListViewChange(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(460, 480);
}

void TMethProjectCopyAll::InitLanguageCaptions() {
  setWindowTitle(ResStr(2558));
  TracingCaption->setText(ResStr(2564));
  LBHelp1->setText(ResStr(2561));
  LBHelp2->setText(ResStr(2562));
  LBHelp3->setText(ResStr(2563));
  LBDB->setText(ResStr(2361) + u':');
  CBxLOC->setText(ResStr(7373));
  CBxMES->setText(ResStr(7374));
  CBxADC->setText(ResStr(2968));
  GpBCopyOptions->setTitle(ResStr(6611));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
}

void TMethProjectCopyAll::InitMethodForm() {
  MethodImage = 61;
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage));
  DBSKnoten = nullptr;
  SourceDB = nullptr;
  DestDB = nullptr;
  // There is no target until a row is chosen; DBListViewChange enables the button.
  ButtonOK->setEnabled(false);
}

// The database nodes belong to the navigation tree and outlive the form, so they must drop their
// links to list items that are about to be destroyed.
TMethProjectCopyAll::~TMethProjectCopyAll() { ReleaseListedDatabases(); }

// A node connected to a different list view keeps its connection, as the handler is compared
// first. Clearing the list before this loop would leave nodes pointing at deleted items.
void TMethProjectCopyAll::ReleaseListedDatabases() {
  // The listed nodes forget their items in this list before it changes or goes.
  if (DBSKnoten)
    for (TQOMDB_Database* d : DBSKnoten->DatabaseNodes())
      if (d->ListViewUI_Handler() == DBListView->ListViewHandler()) d->ListViewUI_ClearConnection();
  DBListView->clear();
}

bool TMethProjectCopyAll::LoadQOMClass(void* Node) {
  auto* db = QuarloDynCast<TQOMDB_Database>(static_cast<TG_Quarlo*>(Node));
  auto* dbs = db ? QuarloDynCast<TQOMDB_Databases>(db->ParentKnoten()) : nullptr;
  if (!dbs || !db->Database()) return false;
  // Must run before DBSKnoten is replaced, because it walks the nodes of the databases node loaded
  // until now.
  ReleaseListedDatabases();
  DBSKnoten = dbs;
  SourceDB = db;
  // Every other database node whose database has a connection, as the databases node lists
  // them.
  dbs->ListViewUI_AddDatabases(DBListView->ListViewHandler(), DatabasesAddOpt(tdbt_AllowPrjCreate),
                               db->Database()->DatabaseName());
  CBxADC->setEnabled(db->Database()->HasDocumentTables());
  // Documents are preset by what the source can offer; choosing a target sets the box again.
  CBxADC->setChecked(db->Database()->HasDocumentTables());
  return true;
}

void TMethProjectCopyAll::DBListViewChange() {
  QTreeWidgetItem* item = DBListView->currentItem();
  TG_Object* listed = item ? ViewItemObject(item) : nullptr;
  // Clearing the list also reports a change, with no current item, and the sample rows of the help
  // mode have no object behind them; both end here.
  if (!listed || !DBSKnoten) return;
  DestDB = QuarloDynCast<TQOMDB_Database>(listed->AsQuarlo());
  const bool docs = SourceDB && SourceDB->Database() && SourceDB->Database()->HasDocumentTables();
  if (DestDB && DestDB->Database() && DestDB->Database()->DOCUMENTS_CanUse()) {
    // Preset only if the source has document tables, though the user may change it once the target
    // can use documents.
    CBxADC->setChecked(docs);
    CBxADC->setEnabled(true);
  } else {
    CBxADC->setChecked(false);
    CBxADC->setEnabled(false);
  }
  ButtonOK->setEnabled(true);
}

void TMethProjectCopyAll::SetHelpCtrlClassMode(bool) {
  ReleaseListedDatabases();
  for (int i = 1; i <= 3; ++i) {
    auto* item = new QTreeWidgetItem(DBListView, {QStringLiteral("Quarlo-Database %1").arg(i)});
    item->setIcon(0, QuarloPropertyImage(25));
  }
}

// Copies the source's projects one by one, each in a CopyProjectAtomically call of its own, so
// those finished before an error or a cancel stay in the target.
void TMethProjectCopyAll::ButtonOKClick() {
  if (!SourceDB || !DestDB || !SourceDB->Database()) return;
  const bool targetWasOpen = DestDB->Database() && DestDB->Database()->IsOpen();
  DestDB->TreeViewUI_ExpandNode(false);
  TGClass_Database* source = SourceDB->Database();
  TGClass_Database* target = DestDB->Database();
  if (!target || !target->IsOpen()) return;
  if (!source->INFO_StateAllowCopyProject() || !target->INFO_AllowProjectCreate()) {
    ShowMessageResFmt(2623, {target->DatabaseName()}, 2558, mtInformation);
    return;
  }
  if (ExtendedDetailsWouldBeLost(*source, *target)) {
    ShowMessageRes(3294, 2313, mtError);
    return;
  }
  CopiedCount = 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor when the method is left by any path, including the early returns and
  // exceptions inside the try block.
  struct TCursor {
    ~TCursor() { QApplication::restoreOverrideCursor(); }
  } cursor;
  // Both databases hold the same project ids after a copy, also after a failed one: both are
  // closed, so that a project is opened from the one database the user opens again.
  auto closeBoth = [this] {
    // Relinked before closing, while both databases still have their project managers to look the
    // items up in.
    RelinkProjectNodes(SourceDB);
    RelinkProjectNodes(DestDB);
    SourceDB->Close();
    DestDB->Close();
  };
  try {
    // Returning here leaves both databases open, as nothing has been copied yet.
    if (CheckCopyGUIDs(*source, *target, QString())) return;
    QStringList types;
    AddObjectOptions = 0;
    if (CBxMES->isChecked()) {
      AddObjectOptions = kCopyMeasurementOptions;
      if (targetWasOpen && !target->INFO_IsEmptyDatabase()) target->MEASUREMENTS_LoadSystemData();
      TStringList all;
      // With an empty project id the types aren't tied to one project, so a single comparison
      // serves the whole run.
      source->OBJECTTYPE_GetObjectTypes(all, QString());
      for (int i = 0; i < all.Count(); ++i) types << all.Strings(i);
      if (!DataTypesAgree(*source, *target, types, AddObjectOptions)) return;
    }
    if (CBxADC->isChecked()) AddObjectOptions |= kCopyDocumentsOption;
    // The parameters first: the nodes go when the project manager renews its items.
    std::vector<TQuarloPtr<TGClass_ProjectParams>> projects;
    for (TQOMDB_Project* p : SourceDB->ProjectNodes()) {
      auto copy = TGClass_ProjectParams::CreateRoot();
      // A copy of its own, independent of the node and its item, so the loop below can go on after
      // the first new project has renewed them.
      copy->AssignClass(p->ProjectParams());
      copy->SetPrjDatabaseName(target->DatabaseName());
      projects.push_back(std::move(copy));
    }
    bool first = true;
    for (TQuarloPtr<TGClass_ProjectParams>& p : projects) {
      // A cancel takes effect between two projects. If the third of three has an id that the
      // target already holds, the first two stay, CopiedCount is 2 and the error closes both
      // databases.
      if (ActionCancelRequested) break;
      // An id the target has already ends the run at this project.
      if (target->GetProjectList() && target->GetProjectList()->FindProjectParams(p->PrjID()))
        throw EQuarloError::CreateResFmt(1986, {p->PrjID()});
      CopyProjectAtomically(*source, *target, p->PrjID(), *p, types, {}, AddObjectOptions,
                            first && CBxMES->isChecked());
      // The list of types covers the whole run, so the target's data types are extended with the
      // first project and not again.
      first = false;
      ++CopiedCount;
    }
    // Query definitions and documents belong to the database and not to one project, so they
    // follow once after the projects and are left out after a cancel.
    if (!ActionCancelRequested) source->QUERY_CopyDatabaseDEFs(target);
    if (!ActionCancelRequested && CBxADC->isChecked() && target->DOCUMENTS_CanUse())
      source->DOCUMENTS_CopyDataBaseADCs(*target);
  } catch (...) {
    closeBoth();
    // Projects copied before the error remain in the target, so the form's result is accepted even
    // though the exception goes on.
    setResult(QDialog::Accepted);
    throw;
  }
  closeBoth();
  // Also reached after a cancel, in which case the number tells how many projects were completed.
  ShowMessageResFmt(2565, {CopiedCount}, 2558, mtInformation);
  accept();
}
