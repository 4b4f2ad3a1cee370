/*
 * Builds a tree of database, project, generator, result type and result, and lets the user check
 * the results an analysis is to use. Fill makes one entry in DatabaseResults for each result and
 * stores its pointer in the result's node. Check changes flow from the tree into the entries'
 * StateIndex, and ButtonOKClick copies the entries with state 1 into the analysis. The caller has
 * to set Results, AnalyseExecute and CurrentProjectID before Fill, as ShowSelectAnalysisResults
 * does. FInSetup mutes the change handler while the tree is being built.
 */
#include "gui/ground/DLG_KelvorSelectAnalysisResults.h"

#include <QLabel>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "base/Quarlo.Progress.h"
#include "ground/analysis/TG_KelvorResultList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_AnalysisResults = 5281;
constexpr quint16 QX_SelectExistingResults = 5282;
constexpr quint16 QX_PleaseWait = 1997;

// The images of the tree's nodes.
constexpr qint32 ImageDatabase = 25;
constexpr qint32 ImageProject = 99;
constexpr qint32 ImageGenerator = 97;
constexpr qint32 ImageResultType = 235;
constexpr qint32 ImageResult = 97;

// The entry a result node points to.
constexpr int EntryRole = Qt::UserRole + 1;

// Makes the grouping nodes below the root. Qt items are user-checkable by default, so the flag is
// removed here; result nodes are created without this helper and keep it.
QTreeWidgetItem* AddNode(QTreeWidgetItem* Parent, const QString& Text, qint32 AImage) {
  auto* node = new QTreeWidgetItem(Parent, QStringList{Text});
  node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
  node->setIcon(0, QuarloPropertyImage(AImage));
  return node;
}

// Returns nullptr for a node without an entry: missing data converts to 0. That is how grouping
// nodes are told from results.
TGClass_KelvorO_Analyse_ExeResult* EntryOf(const QTreeWidgetItem* Node) {
  return reinterpret_cast<TGClass_KelvorO_Analyse_ExeResult*>(Node->data(0, EntryRole).value<quintptr>());
}

// Appends the nodes that carry an entry, depth first, whatever level they stand on.
void CollectLeaves(QTreeWidgetItem* Node, QList<QTreeWidgetItem*>& Leaves) {
  if (EntryOf(Node)) Leaves << Node;
  for (int i = 0; i < Node->childCount(); ++i) CollectLeaves(Node->child(i), Leaves);
}
}  // namespace

// Nothing here may read Results or AnalyseExecute, since the caller assigns them after
// construction. The tree is empty and OK disabled until Fill has run.
TDlgKelvorSelectAnalysisResults::TDlgKelvorSelectAnalysisResults(QWidget* AOwner)
    : TQuarloDlgForm(AOwner), DatabaseResults(TGClass_KelvorO_Analyse_ExeResults::CreateRoot()) {
  setObjectName(QStringLiteral("DlgKelvorSelectAnalysisResults"));
  setWindowTitle(ResStr(QX_AnalysisResults));
  setMinimumSize(420, 420);
  resize(420, 480);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PNResults = new TQuarloPanel(this);
  PNResults->setObjectName(QStringLiteral("PNResults"));
  layout->addWidget(PNResults, 1);
  LB1 = new QLabel(ResStrColon(QX_SelectExistingResults), PNResults);
  LB1->setObjectName(QStringLiteral("LB1"));
  LB1->setGeometry(8, 8, 400, 18);
  AnalysisResultsView = new TQuarloCxTreeList(PNResults);
  AnalysisResultsView->setObjectName(QStringLiteral("AnalysisResultsView"));
  AnalysisResultsView->AlignMargins(PNResults, 8, 30, 8, 5);
  AnalysisResultsView->AddColumn(QX_AnalysisResults);
  AnalysisResultsView->SimpleView();
  AnalysisResultsView->SetCheckGroup(nullptr, false);
  PNBottom = new TQuarloPanel(this);
  PNBottom->setObjectName(QStringLiteral("PNBottom"));
  PNBottom->setFixedHeight(40);
  layout->addWidget(PNBottom);
  auto* buttons = new QHBoxLayout(PNBottom);
  buttons->setContentsMargins(8, 6, 8, 8);
  buttons->addStretch(1);
  ButtonOK = new TQuarloButton(PNBottom);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonOK->setEnabled(false);
  ButtonCancel = new TQuarloButton(PNBottom);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setText(ResStr(QX_Cancel));
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlgKelvorSelectAnalysisResults::ButtonOKClick);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // itemChanged also fires for icons, data and checks set by code, so Fill triggers it many times;
  // the handler relies on FInSetup to ignore those calls.
  QuarloConnect(AnalysisResultsView, &QTreeWidget::itemChanged, this, [this] { OnNodeCheckChanged(); });
}

void TDlgKelvorSelectAnalysisResults::Fill() {
  FInSetup = true;
  // The nodes go before DatabaseResults is replaced, because they hold raw pointers to its
  // entries. CurrentProjectNode pointed into the old tree and is reset with it.
  AnalysisResultsView->clear();
  CurrentProjectNode = nullptr;
  DatabaseResults = TGClass_KelvorO_Analyse_ExeResults::CreateRoot();
  if (!Results || !AnalyseExecute) {
    FInSetup = false;
    return;
  }
  QStringList types;
  // These type GUIDs are handed to ResultRows for each project.
  AnalyseExecute->GetKelvorO_Analyses()->GetPostProcessingResultAnalysisTypesGuids(types);
  TGClass_Kelvor_Config* config = KelvorConfiguration();
  AnalysisResultsView->setUpdatesEnabled(false);
  auto* root = new QTreeWidgetItem(AnalysisResultsView, QStringList{Results->DatabaseName()});
  root->setIcon(0, QuarloPropertyImage(ImageDatabase));
  const QList<TKelvorProjectEntry> projects = Results->Projects();
  {
  // The inner block ends the progress display before the tree is shown again.
  TProgressScope progress(QX_PleaseWait, qint32(projects.size()) + 1, qxaOpt_AllowCancel);
  for (const TKelvorProjectEntry& project : projects) {
    // Cancel in the progress window stops the listing; the projects read so far stay.
    if (ActionCancelRequested) break;
    QTreeWidgetItem* projectNode = AddNode(root, project.Name, ImageProject);
    TProgressScope::Step(project.Name);
    // Project ids match without regard to case.
    if (project.ID.compare(CurrentProjectID, Qt::CaseInsensitive) == 0) CurrentProjectNode = projectNode;
    QTreeWidgetItem* generatorNode = nullptr;
    QTreeWidgetItem* typeNode = nullptr;
    QString lastInvID, lastType;
    // Needed for a first row whose InvID is empty: it would equal the empty lastInvID and leave
    // generatorNode null.
    bool first = true;
    for (const TKelvorResultListRow& row : Results->ResultRows(project.ID, types)) {
      // Grouping compares a row only with the one before it, so rows of one generator must be
      // adjacent. InvIDs A, A, B, A would give three generator nodes.
      if (first || row.InvID != lastInvID) {
        generatorNode = AddNode(projectNode, row.LongName, ImageGenerator);
        // Forces a new type node below the new generator, even when its first row has the same
        // type as the previous row.
        typeNode = nullptr;
        lastType.clear();
      }
      if (!typeNode || row.AnTypeGUID != lastType) {
        // Without a configuration or a matching analysis the node shows the type's GUID instead of
        // a name.
        TGClass_Kelvor_Analyse* type =
            config && config->GetKelvor_Analyses() ? config->GetKelvor_Analyses()->FindAnalyse(row.AnTypeGUID) : nullptr;
        typeNode = AddNode(generatorNode, type ? type->Name() : row.AnTypeGUID, ImageResultType);
        AnalysisResultsView->SetCheckGroup(typeNode, true);
      }
      first = false;
      lastInvID = row.InvID;
      lastType = row.AnTypeGUID;
      auto* entry = AddItemOf<TGClass_KelvorO_Analyse_ExeResult>(DatabaseResults.get());
      entry->SetResultAnalysisGUID(row.ObjectGUID);
      entry->SetResultAnalysisTypeGUID(row.AnTypeGUID);
      entry->SetResultAnalysisName(row.ResObjName);
      // A result counts as chosen when its GUID is among the analysis's present results. Node and
      // entry both get this state, so they agree from the start.
      bool chosen = false;
      for (TGClass_KelvorO_Analyse_ExeResult* r : AnalyseExecute->GetPostProcExeResults()->Results())
        chosen = chosen || r->ResultAnalysisGUID() == row.ObjectGUID;
      entry->StateIndex = chosen ? 1 : -1;
      auto* node = new QTreeWidgetItem(typeNode, QStringList{row.ResObjName});
      node->setIcon(0, QuarloPropertyImage(ImageResult));
      // The node does not own the entry; it is valid only as long as DatabaseResults keeps it.
      node->setData(0, EntryRole, QVariant::fromValue(quintptr(entry)));
      AnalysisResultsView->SetChecked(node, chosen);
    }
  }
  }
  AnalysisResultsView->setUpdatesEnabled(true);
  root->setExpanded(true);
  // CurrentProjectNode stays null when the project is not listed, for example after a cancel
  // before it was reached.
  if (CurrentProjectNode) {
    AnalysisResultsView->expandRecursively(AnalysisResultsView->indexFromItem(CurrentProjectNode));
    AnalysisResultsView->setCurrentItem(CurrentProjectNode);
  }
  // Must be cleared before the call below, which would otherwise return at once and not set OK for
  // the results checked beforehand.
  FInSetup = false;
  OnNodeCheckChanged();
}

// Reads the checks of the whole tree again instead of the changed node alone, so a change that
// affects several nodes is covered too.
void TDlgKelvorSelectAnalysisResults::OnNodeCheckChanged() {
  if (FInSetup) return;
  QList<QTreeWidgetItem*> leaves;
  for (int i = 0; i < AnalysisResultsView->topLevelItemCount(); ++i)
    CollectLeaves(AnalysisResultsView->topLevelItem(i), leaves);
  for (QTreeWidgetItem* leaf : leaves) EntryOf(leaf)->StateIndex = AnalysisResultsView->IsChecked(leaf) ? 1 : -1;
  ButtonOK->setEnabled(DatabaseResults->CountSelected() > 0);
}

void TDlgKelvorSelectAnalysisResults::ButtonOKClick() {
  // Brings StateIndex up to date with the tree before it decides what is copied.
  OnNodeCheckChanged();
  if (AnalyseExecute) {
    TGClass_KelvorO_Analyse_ExeResults* chosen = AnalyseExecute->GetPostProcExeResults();
    // The old choice is removed first, then copies are added: the entries themselves belong to the
    // dialog and end with it. Results chosen earlier but not listed in the tree are therefore
    // dropped.
    for (TGClass_KelvorO_Analyse_ExeResult* r : chosen->Results()) chosen->FreeCollectionItem(r);
    for (TGClass_KelvorO_Analyse_ExeResult* r : DatabaseResults->Results())
      if (r->StateIndex == 1) chosen->AddClassCopyToCollection(r);
  }
  accept();
}

bool ShowSelectAnalysisResults(IKelvorResultList& AResults, const QString& ProjectID,
                               TGClass_KelvorO_AnalyseExecute* AnalyseExecute) {
  TDlgKelvorSelectAnalysisResults dialog;
  dialog.Results = &AResults;
  dialog.AnalyseExecute = AnalyseExecute;
  dialog.CurrentProjectID = ProjectID;
  dialog.Fill();
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  // Runs only after OK, when the new choice is already stored in the analysis.
  if (AnalyseExecute) AnalyseExecute->RefreshPostProcsOnSVObject();
  return true;
}

// Has to run before the selection is first requested through the registered function.
void InstallKelvorResultSelection() { SetKelvorResultSelection(ShowSelectAnalysisResults); }
